// The two statement views on the backend under test, the statement query of a
// request over them, and the customer boxes the print windows resolve.

#include "billing/statement_store.h"
#include "lookups/party_box.h"
#include "statement_fixtures.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>

using namespace statementfixtures;
using billing::StatementRequest;
using billing::StatementWork;

// Loads a small set of orders into the database under test and checks what the two statement
// views, the query behind a StatementRequest and the customer boxes make of it. statementScene()
// is the shared data, and rowKeys() shortens a result to order tails so that expected lists stay
// readable. A slot ending in _data fills a table, and the slot of the same name runs once for each
// of its rows. The expected lists hold only if no orders are left from an earlier run. The macro
// lets the test tables carry a request inside a QVariant.
Q_DECLARE_METATYPE(billing::StatementRequest)

namespace {

// Four printing-work orders of C1 (one billed, one without finish date, one a month
// later), one of C2, one whose customer row is gone; two finishing jobs.
void statementScene() {
    // The figures are picked so that each filter cuts a different row. 1140105001 has an extra
    // line (加印), hence two rows, 5001/0 and 5001/1. 1140103001 is billed, 1140210001 falls in
    // month 11402, and X9 is deliberately given no customer.
    addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    addCustomer({QStringLiteral("C2"), QStringLiteral("乙")});
    Order o1 = simpleOrder(QStringLiteral("1140105001"), QStringLiteral("C1"), QStringLiteral("11401"),
                           QStringLiteral("1140105"), 100);
    o1.finished = QStringLiteral("1140120");
    // B on the earlier order and A on the later one make the customer order number sort against
    // the order date, so the two orderings cannot be taken for each other.
    o1.customerNo = QStringLiteral("B");
    o1.lines << Line{QStringLiteral("加印"), QStringLiteral("500"), QStringLiteral("張"), QStringLiteral("2"),
                     QStringLiteral("1000")};
    addOrder(o1);
    Order o2 = simpleOrder(QStringLiteral("1140108001"), QStringLiteral("C1"), QStringLiteral("11401"),
                           QStringLiteral("1140108"), 200);
    o2.customerNo = QStringLiteral("A");
    addOrder(o2);
    Order o3 = simpleOrder(QStringLiteral("1140103001"), QStringLiteral("C1"), QStringLiteral("11401"),
                           QStringLiteral("1140103"), 300);
    o3.billed = QStringLiteral("V");
    addOrder(o3);
    addOrder(simpleOrder(QStringLiteral("1140210001"), QStringLiteral("C1"), QStringLiteral("11402"),
                         QStringLiteral("1140210"), 400));
    addOrder(simpleOrder(QStringLiteral("1140115001"), QStringLiteral("C2"), QStringLiteral("11401"),
                         QStringLiteral("1140115"), 500));
    addOrder(simpleOrder(QStringLiteral("1140116001"), QStringLiteral("X9"), QStringLiteral("11401"),
                         QStringLiteral("1140116"), 600));
    // These tails, 7002 and 1002, belong to no printing order, so a row read from the wrong view
    // shows up at once in the key list.
    addFinishingJob(QStringLiteral("1140107002"), QStringLiteral("C1"), QStringLiteral("11401"),
                    QStringLiteral("1140107"), 700);
    addFinishingJob(QStringLiteral("1140211002"), QStringLiteral("C2"), QStringLiteral("11402"),
                    QStringLiteral("1140211"), 800);
}

// "order-tail/序" per row, "order-tail" for finishing work.
QStringList rowKeys(const db::ListRows& rows) {
    // Columns are found by heading, so the keys survive a column being moved. Finishing rows have
    // no 序: indexOf() gives -1 and the tail stands alone, "1140107002" becoming "7002", while a
    // printing line becomes "5001/1".
    const int order = int(rows.columns.indexOf(QStringLiteral("訂單單號")));
    const int seq = int(rows.columns.indexOf(QStringLiteral("序")));
    QStringList out;
    for (const QVariantList& r : rows.rows)
        out << (seq < 0 ? r[order].toString().right(4)
                        : r[order].toString().right(4) + QLatin1Char('/') + r[seq].toString());
    return out;
}

} // namespace

class StatementViewsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void columnContract_data();
    void columnContract();
    void lineWithoutCustomerRow();
    void statementRows_data();
    void statementRows();
    void findBoxCustomer_data();
    void findBoxCustomer();
    void boxAtPrintTime();
};

void StatementViewsTest::columnContract_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("customerColumn");
    QTest::addColumn<int>("monthColumn");
    QTest::newRow("printing work") << "代工請款明細" << billing::kPrintingCustomerColumn
                                   << billing::kPrintingMonthColumn;
    QTest::newRow("finishing work") << "頭手請款明細" << billing::kFinishingCustomerColumn
                                    << billing::kFinishingMonthColumn;
}

// The layouts look ahead by position: the two columns must stay where they are.
void StatementViewsTest::columnContract() {
    QFETCH(QString, view);
    QFETCH(int, customerColumn);
    QFETCH(int, monthColumn);
    // No order is loaded, because the record of a SELECT carries its field names even when no row
    // comes back. A view name cannot be bound as a parameter, so it goes into the text through
    // db::ident().
    QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1").arg(db::ident(view)));
    const QSqlRecord rec = q.record();
    QCOMPARE(rec.fieldName(customerColumn), QStringLiteral("客戶代號"));
    QCOMPARE(rec.fieldName(monthColumn), QStringLiteral("請款年月"));
    // These are looked for by name, so they may move but not vanish or be renamed. The lists
    // differ because printing lines are also asked for paper kinds, colour and totals.
    const QStringList needed =
        view == QStringLiteral("代工請款明細")
            ? QStringList{"訂單單號", "接單日期",  "完工日期",  "下單號碼", "列印順序", "序",     "開數1",
                          "品名",     "印件名稱2", "數量",      "單位",     "單價",     "正反色", "台數",
                          "小計",     "請款",      "客戶全銜",  "郵遞區號", "通訊地址", "聯絡人", "電話1",
                          "傳真號碼", "統一編號",  "收款方式",  "發票稅率", "公司",     "合計",   "稅額",
                          "總計",     "用紙種類1", "用紙種類2", "成品數量", "顏色"}
            : QStringList{"訂單單號", "接單日期", "完工日期", "印件名稱", "數量",     "單位",   "單價",
                          "小計",     "備註",     "客戶全銜", "郵遞區號", "通訊地址", "聯絡人", "電話1",
                          "傳真號碼", "統一編號", "公司",     "發票稅率", "收款方式"};
    for (const QString& column : needed)
        QVERIFY2(rec.indexOf(column) >= 0, qPrintable(column));
}

// An inner join to the customers would drop this line and its 600 from the statement. It has to
// stay, with its code, though nothing is known of the customer.
void StatementViewsTest::lineWithoutCustomerRow() {
    statementScene();
    QSqlQuery q = db::exec(QStringLiteral(
        R"(SELECT "客戶代號", "客戶全銜", "小計" FROM "代工請款明細" WHERE "訂單單號" = '1140116001')"));
    QVERIFY(q.next());
    QCOMPARE(db::text(q, 0), QStringLiteral("X9"));
    // NULL, not empty text, marks the customer that was not found.
    QVERIFY(q.value(1).isNull());
    QCOMPARE(db::text(q, 2), QStringLiteral("600"));
}

void StatementViewsTest::statementRows_data() {
    QTest::addColumn<StatementRequest>("request");
    QTest::addColumn<QStringList>("keys");
    // Sets the dates and leaves the rest at the request's defaults. The first case expects the
    // billed 3001 to be absent without asking for it, so unbilledOnly starts out true.
    const auto req = [](bool byMonth, const QString& from, const QString& to) {
        StatementRequest r;
        r.byMonth = byMonth;
        r.dateFrom = from;
        r.dateTo = to;
        return r;
    };
    // Rows come customer by customer, then by date: the first 5001 and 8001 are C1's, the second
    // 5001 is C2's order 1140115001, and 6001 belongs to X9.
    StatementRequest r = req(true, "11401", "11401");
    QTest::newRow("month, unbilled, by order date")
        << r << QStringList{"5001/0", "5001/1", "8001/0", "5001/0", "6001/0"};
    r.unbilledOnly = false;
    QTest::newRow("month, billed too")
        << r << QStringList{"3001/0", "5001/0", "5001/1", "8001/0", "5001/0", "6001/0"};
    // Built afresh, or unbilledOnly = false from the case above would carry over.
    r = req(true, "11401", "11401");
    r.byFinishDate = true;
    // The sort works within a customer: C1's 8001, without a finish date, moves ahead of 5001,
    // finished 1140120, while C2 and X9 stay behind C1.
    QTest::newRow("by finish date: an empty one first")
        << r << QStringList{"8001/0", "5001/0", "5001/1", "5001/0", "6001/0"};
    r = req(true, "11401", "11401");
    r.byCustomerOrderNo = true;
    QTest::newRow("by customer order number")
        << r << QStringList{"8001/0", "5001/0", "5001/1", "5001/0", "6001/0"};
    // An empty upper end sets no limit, which lets in 0001 of month 11402. It lands after C1's
    // January orders and before C2's.
    QTest::newRow("open upper month")
        << req(true, "11401", "") << QStringList{"5001/0", "5001/1", "8001/0", "0001/0", "5001/0", "6001/0"};
    QTest::newRow("order dates of January, unbilled")
        << req(false, "1140101", "1140131") << QStringList{"5001/0", "5001/1", "8001/0", "5001/0", "6001/0"};
    QTest::newRow("open upper date") << req(false, "1140201", "") << QStringList{"0001/0"};
    QTest::newRow("both dates open") << req(false, "", "") << QStringList{"5001/0", "5001/1", "8001/0",
                                                                          "0001/0", "5001/0", "6001/0"};
    r = req(true, "11401", "11402");
    r.customerFrom = r.customerTo = QStringLiteral("C1");
    QTest::newRow("one customer") << r << QStringList{"5001/0", "5001/1", "8001/0", "0001/0"};
    // With customerTo cleared, codes from C2 upwards are taken. X9 counts too, although no
    // customer row bears that code.
    r.customerFrom = QStringLiteral("C2");
    r.customerTo.clear();
    QTest::newRow("customers from C2 on") << r << QStringList{"5001/0", "6001/0"};
    r = req(true, "11402", "11401");
    QTest::newRow("start after end") << r << QStringList{};
    r = req(true, "11401", "11402");
    r.work = StatementWork::Finishing;
    QTest::newRow("finishing work") << r << QStringList{"7002", "1002"};
    // r is still the finishing request from month 11401 on; C2 as the lower end drops C1's 7002.
    r.dateTo.clear();
    r.customerFrom = QStringLiteral("C2");
    QTest::newRow("finishing work, open upper month") << r << QStringList{"1002"};
}

void StatementViewsTest::statementRows() {
    QFETCH(StatementRequest, request);
    QFETCH(QStringList, keys);
    statementScene();
    const db::ListRows rows = billing::StatementRows(request);
    QCOMPARE(rowKeys(rows), keys);
    // A month run reads the lines from the month's pricing rows: the view's columns and
    // rows to the value.
    if (request.work == StatementWork::Printing && request.byMonth) {
        // The same selection put straight to the view. BETWEEN needs a value at both ends, so
        // dateUpper() and customerUpper() supply one where the request leaves the end open. A null
        // lower code is passed as empty text, since a NULL bound would match no row. ? = 0
        // switches the billed filter off, and COALESCE counts a NULL 請款 as unbilled like an empty
        // one.
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT * FROM "代工請款明細" WHERE "請款年月" BETWEEN ? AND ?
            AND "客戶代號" BETWEEN ? AND ? AND (? = 0 OR COALESCE("請款", '') = ''))"),
                               {request.dateFrom, request.dateUpper(),
                                request.customerFrom.isNull() ? QStringLiteral("") : request.customerFrom,
                                request.customerUpper(), request.unbilledOnly ? 1 : 0});
        const db::ListRows view = db::ListRows::fromQuery(q);
        QCOMPARE(rows.columns, view.columns);
        // The view is read without ORDER BY, so only size and membership are compared; the order
        // was settled by the keys above.
        QCOMPARE(rows.rows.size(), view.rows.size());
        for (const QVariantList& row : rows.rows)
            QVERIFY(view.rows.contains(row));
    }
}

void StatementViewsTest::findBoxCustomer_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("code") << " C2 "
                          << "C2";
    QTest::newRow("exact short name") << "乙"
                                      << "C2";
    // The test gives C3 the short name "C1", so this text fits customer C1 by code and C3 by name.
    QTest::newRow("a code wins over a short name") << "C1"
                                                   << "C1";
    // Short names are matched whole: nobody is called 甲乙, though it contains two of them.
    QTest::newRow("part of a name") << "甲乙"
                                    << "";
    QTest::newRow("the standard price list") << "0000"
                                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void StatementViewsTest::findBoxCustomer() {
    QFETCH(QString, text);
    QFETCH(QString, code);
    addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    addCustomer({QStringLiteral("C2"), QStringLiteral("乙")});
    addCustomer({QStringLiteral("C3"), QStringLiteral("C1")});
    const auto found = lookups::findBoxCustomer(text);
    // Finding nobody is written as an empty code, and a null QString compares equal to "".
    QCOMPARE(found ? found->code : QString(), code);
}

void StatementViewsTest::boxAtPrintTime() {
    addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    addCustomer({QStringLiteral("C2"), QStringLiteral("乙")});
    QWidget w;
    auto* edit = new QLineEdit(&w);
    ui::setBoxLength(edit, 10);
    auto* label = new QLabel(&w);
    lookups::CustomerBox box(edit, label);
    auto* edit2 = new QLineEdit(&w);
    lookups::CustomerBox box2(edit2, new QLabel(&w));
    // An untouched pair of boxes is filled with the first and last code on file, so it covers both
    // customers.
    QVERIFY(lookups::CustomerBox::fillRange(box, box2));
    QCOMPARE(edit->text(), QStringLiteral("C1"));
    QCOMPARE(edit2->text(), QStringLiteral("C2"));

    // A short name left in the box is turned into its code at print time, and the same call brings
    // the label up to date.
    edit->setText(QStringLiteral("乙"));
    QCOMPARE(box.resolveForPrint(), std::optional<QString>(QStringLiteral("C2")));
    QCOMPARE(label->text(), QStringLiteral("乙"));
    edit->clear();
    // An empty box is a valid answer, an optional holding empty text. It must be told apart from
    // nullopt, which means the box was refused.
    QCOMPARE(box.resolveForPrint(), std::optional<QString>(QString()));

    QStringList shown;
    // Messages are gathered as "title:text" instead of opening a box that would wait for somebody
    // to close it.
    const auto old = ui::setMessageHandler([&](const ui::Message& m) {
        shown << m.title + QLatin1Char(':') + m.text;
        return true;
    });
    edit->setText(QStringLiteral("NOBODY"));
    QCOMPARE(box.resolveForPrint(), std::nullopt);
    QCOMPARE(shown, QStringList{QStringLiteral("訊息:查無此客戶: NOBODY")});
    QCOMPARE(edit->text(), QStringLiteral("NOBODY"));

    // A code typed past the box is held whole and meets the one answer of every code box.
    shown.clear();
    edit->clear();
    // Sent key by key so that the box's own input handling runs: small letters arrive as capitals.
    // NOBODY12345 has 11 characters, one more than the length of 10 set above.
    QTest::keyClicks(edit, QStringLiteral("nobody12345"));
    QCOMPARE(edit->text(), QStringLiteral("NOBODY12345"));
    QCOMPARE(box.resolveForPrint(), std::nullopt);
    ui::setMessageHandler(old);
    // One message and no second: the length is what gets reported, not 查無此客戶 as well.
    QCOMPARE(shown, QStringList{QStringLiteral("訊息:「客戶代號」最多只可輸入10個字!")});
    QCOMPARE(edit->text(), QStringLiteral("NOBODY12345"));
}

ZANTHE_TEST_CLASS(StatementViewsTest)
#include "statement_views_test.moc"
