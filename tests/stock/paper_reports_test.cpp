// The stock list and the movement report: the rows the work table gives, opening
// balances on the run's own connection, and what the layouts print where.

#include "core/rocdate.h"
#include "db/db.h"
#include "stations.h"
#include "stock/paper_issue.h"
#include "stock/paper_report_store.h"
#include "stock/paper_reports.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using stock::PaperReportFilter;

namespace {

void reportCustomer(const QString& code, const QString& shortName) {
    testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱"},
                           QStringList{code, shortName});
}

// category, name, size, weight, customer
void reportKind(const QString& code, const QStringList& k, const QString& reams, const QString& sheets,
          const QString& quantity) {
    // The three stock columns are stored as passed and nothing here works them out from receipts
    // and issues. A test that needs a kind's stock has to give all three figures itself, in step
    // with each other: 150 sheets go in as "0", "150", "150".
    testsupport::insertRow(QStringLiteral("紙品資料"),
                           QStringList{"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "庫存令數",
                                       "庫存張數", "庫存數量"},
                           QStringList{code, k[0], k[1], k[2], k[3], k[4], reams, sheets, quantity});
}

// Takes the quantity in sheets and lets ReamsOf fill the ream and sheet columns, so the three
// always agree: 1250 is stored as 2 reams, 250 sheets and 1250. QString::number keeps six
// significant digits, so test quantities should stay below a million.
void receipt(const QString& code, const QString& date, const QStringList& k, double sheets) {
    const stock::Reams r = stock::ReamsOf(sheets);
    testsupport::insertRow(QStringLiteral("紙品入庫"),
                           QStringList{"入庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號",
                                       "入庫令數", "入庫張數", "入庫數量"},
                           QStringList{code, date, k[0], k[1], k[2], k[3], k[4], QString::number(r.reams),
                                       QString::number(r.sheets), QString::number(sheets)});
}

// The quantity is given and stored as a positive number; the minus sign appears first in the rows
// of the report. An empty customer goes in as a null value here, while reportKind and receipt
// store the empty text, so the report has to bring both forms together under one kind.
void issue(const QString& code, const QString& date, const QStringList& k, double sheets,
           const QString& order = {}) {
    const stock::Reams r = stock::ReamsOf(sheets);
    testsupport::insertRow(QStringLiteral("紙品出庫"),
                           QStringList{"出庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號",
                                       "出庫令數", "出庫張數", "出庫數量", "訂單單號"},
                           QVariantList{code, date, k[0], k[1], k[2], k[3], k[4].isEmpty() ? QVariant() : k[4],
                                        QString::number(r.reams), QString::number(r.sheets),
                                        QString::number(sheets), order});
}

// The lists are read by position: category, name, size, weight, customer. The second and third
// kinds differ in the customer alone, so a lookup that left the customer out would mix up their
// movements and openings.
const QStringList kCompany{"公司紙", "道林紙", "全開", "80", ""};
const QStringList kOldOnly{"客戶紙", "銅版紙", "菊全", "100", "A"};
const QStringList kCustomer{"客戶紙", "銅版紙", "菊全", "100", "B"};

// Company paper: 1000 before the range, 1250 in, 1100 out for an order; customer A's
// paper moved only before the range; customer B's: 250 out.
void shopMonth() {
    reportCustomer("A", "大同");
    reportCustomer("B", "遠東");
    reportKind("P1", kCompany, "0", "150", "150");
    reportKind("P2", kOldOnly, "1", "0", "500");
    reportKind("P3", kCustomer, "0", "-250", "-250");
    // The order is there for its number: the first December issue names it, and the report takes
    // the customer's order number and the item name from this row.
    testsupport::insertRow(QStringLiteral("訂單作業"), QStringList{"訂單單號", "下單號碼", "印件名稱1"},
                           QStringList{"A11512001", "PO-9", "型錄"});
    receipt("1151100001", "1151125", kCompany, 1000);
    receipt("1151100002", "1151101", kOldOnly, 500);
    receipt("1151200001", "1151205", kCompany, 1250);
    // Receipts and issues are numbered apart, so this issue has the same code as the receipt above
    // it. Tests that look at codes see 1151200001 twice.
    issue("1151200001", "1151210", kCompany, 1100, "A11512001"); // stored with no customer
    issue("1151200002", "1151215", kCustomer, 250);
}

// Dates are ROC texts of year, month and day: 1151201 is 1 December of year 115, which is 2026.
// The from-date also decides which movements count into the opening balance.
PaperReportFilter december() {
    PaperReportFilter f;
    f.dateFrom = QStringLiteral("1151201");
    f.dateTo = QStringLiteral("1151231");
    return f;
}

// The work table has to be filled before MovementRows reads it, and the same filter goes to all
// three steps, so that rows, openings and the printed dates speak of one range.
report::Document movementReport(const PaperReportFilter& f, bool inReams) {
    stock::FillMovementWorkTable(f);
    const db::ListRows rows = stock::MovementRows(f);
    return stock::MovementReport(rows, stock::OpeningBalances(f), {inReams, f.dateFrom, f.dateTo, "大興印刷"})->run();
}

// The texts from the first kind line to the report's end.
QStringList body(const report::Document& d) {
    // Cuts off the title and column headings, whose last text is 總異動量. Were that text missing,
    // indexOf would give -1 and the whole page would come back, so a comparison would fail with
    // everything in view.
    QStringList t = d.texts(1);
    return t.mid(t.indexOf(QStringLiteral("總異動量")) + 1);
}

} // namespace

// The tests insert the same codes again and compare exact row counts, so each of them, and each
// data row, has to start on empty tables.
class PaperReportsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { core::setTodayForTests(QDate(2026, 12, 17)); }
    void cleanupTestCase() { testsupport::pinTestDay(); }

    void openingCaption_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("caption");
        // The caption names the day before the from-date, worked out on the calendar: 1150301 goes
        // back to 28 February because 2026 is no leap year, and 0991201 loses its leading zero.
        // With no from-date there is no such day, and a general caption stands in.
        QTest::newRow("no from-date") << "" << "期初庫存:";
        QTest::newRow("across a year end") << "1150101" << "114/12/31 庫存:";
        QTest::newRow("end of February") << "1150301" << "115/02/28 庫存:";
        QTest::newRow("two-digit year") << "0991201" << "99/11/30 庫存:";
    }
    void openingCaption() {
        QFETCH(QString, from);
        QTEST(stock::OpeningCaption(from), "caption");
    }

    void movementRowsAndOpenings() {
        shopMonth();
        const PaperReportFilter f = december();
        stock::FillMovementWorkTable(f);
        const db::ListRows rows = stock::MovementRows(f);
        // Customer A's paper moved only before the range: not listed.
        QCOMPARE(rows.rows.size(), 3);
        QCOMPARE(rows.rows[0].value(6).toString(), QStringLiteral("1151200001"));
        QCOMPARE(rows.rows[0].value(7).toString(), QStringLiteral("入庫"));
        // Issues come out of the work table negative: 1100 stored, -1100 here. Adding up the
        // column therefore gives the net movement.
        QCOMPARE(rows.rows[1].value(11).toDouble(), -1100.0);
        QCOMPARE(rows.rows[1].value(12).toString(), QStringLiteral("PO-9"));
        QCOMPARE(rows.rows[1].value(13).toString(), QStringLiteral("型錄"));
        QCOMPARE(rows.rows[1].value(15).toString(), QStringLiteral("150")); // the kind's stock now
        QCOMPARE(rows.rows[2].value(5).toString(), QStringLiteral("遠東"));
        const QHash<QString, double> openings = stock::OpeningBalances(f);
        QCOMPARE(openings.value(stock::MovementKindKey(rows.rows[0])), 1000.0);
        // QHash::value gives 0.0 for a key it does not hold, so this passes whether customer B's
        // kind is absent or stored as zero. It would fail if customer A's 500 sheets of the same
        // paper were counted in.
        QCOMPARE(openings.value(stock::MovementKindKey(rows.rows[2])), 0.0);

        PaperReportFilter open = f;
        open.dateFrom.clear();
        // Filling again replaces the rows of the first run: the count below is 5, the three of
        // December and the two of November, not 8. Nothing lies before an open range, so there are
        // no openings.
        stock::FillMovementWorkTable(open);
        QCOMPARE(stock::MovementRows(open).rows.size(), 5);
        QVERIFY(stock::OpeningBalances(open).isEmpty());
    }

    void movementFilters_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("customerText");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<int>("rows");
        QTest::newRow("no filter") << "" << "" << "" << 3;
        // The customer text is matched against the code or the end of the short name: 東 finds 遠東,
        // while 遠 finds nothing.
        QTest::newRow("customer code at the end") << "" << "B" << "" << 1;
        QTest::newRow("short name at the end") << "" << "東" << "" << 1;
        QTest::newRow("short name not at the end") << "" << "遠" << "" << 0;
        QTest::newRow("category fragment") << "客戶" << "" << "" << 1;
        QTest::newRow("weight contains") << "" << "" << "8" << 2;
    }
    void movementFilters() {
        shopMonth();
        PaperReportFilter f = december();
        QFETCH(QString, category);
        QFETCH(QString, customerText);
        QFETCH(QString, weight);
        f.category = category;
        f.customer = customerText;
        f.weight = weight;
        stock::FillMovementWorkTable(f);
        QTEST(int(stock::MovementRows(f).rows.size()), "rows");
    }

    void sheetsLayout() {
        shopMonth();
        const report::Document d = movementReport(december(), false);
        QCOMPARE(d.pages.size(), 1);
        const QStringList t = d.texts(1);
        QVERIFY(t.contains(QStringLiteral("大興印刷　紙品異動表")));
        QVERIFY(t.contains(QStringLiteral("115/12/01")));
        QVERIFY(t.contains(QStringLiteral("115/12/31")));
        // Reams and sheets each carry the sign, so -1100 prints as -2 and -100. A kind's net
        // stands on its last movement only: 1250 - 1100 = 150. The end line gives the sheets
        // issued without a sign, 1100 + 250 = 1350 or 2 reams 350, and the net of all rows, 1250 -
        // 1350 = -100.
        QCOMPARE(body(d), (QStringList{
                              // company paper: stock now, opening 1000 sheets
                              "公司紙", "道林紙", "全開", "80", "115/11/30 庫存:", "0", "令", "150", "張", "2", "令",
                              "0", "張",
                              // receipt, no total yet
                              "入庫", "115/12/05", "2", "令", "250", "張",
                              // issue for the order, with the kind's net movement
                              "出庫", "115/12/10", "PO-9", "型錄", "-2", "令", "-100", "張", "0", "令", "150", "張",
                              // customer B's paper
                              "遠東", "銅版紙", "菊全", "100", "115/11/30 庫存:", "0", "令", "-250", "張", "0", "令",
                              "0", "張", "出庫", "115/12/15", "0", "令", "-250", "張", "0", "令", "-250", "張",
                              // the end: count, sheets issued, net total
                              "合　　計：", "3", "件", "使用量：", "2 令 350 張", "0", "令", "-100", "張"}));
    }

    void reamLayout() {
        shopMonth();
        const report::Document d = movementReport(december(), true);
        // The same figures divided by 500: stock 150 gives 0.3, the issue of 1100 gives -2.2, the
        // sheets issued 1350 / 500 = 2.7 and the net -100 / 500 = -0.2.
        QCOMPARE(body(d), (QStringList{"公司紙", "道林紙", "全開", "80", "115/11/30 庫存:", "0.3", "令", "2", "令",
                                       "入庫", "115/12/05", "2.5", "令",
                                       "出庫", "115/12/10", "PO-9", "型錄", "-2.2", "令", "0.3", "令",
                                       "遠東", "銅版紙", "菊全", "100", "115/11/30 庫存:", "-0.5", "令", "0", "令",
                                       "出庫", "115/12/15", "-0.5", "令", "-0.5", "令",
                                       "合　　計：", "3", "件", "使用量：", "2.7令", "-0.2", "令"}));
    }

    void emptyFromDate() {
        shopMonth();
        PaperReportFilter f = december();
        f.dateFrom.clear();
        const QStringList t = movementReport(f, false).texts(1);
        // Without a lower bound customer A's receipt of November is listed too, so there are three
        // kinds and three captions.
        QCOMPARE(t.count(QStringLiteral("期初庫存:")), 3);
        QVERIFY(!t.contains(QStringLiteral("115/11/30 庫存:")));
    }

    // Two stations run the movement report at once: each prints its own rows.
    void twoStationsKeepTheirRows() {
        shopMonth();
        const QStringList results = testsupport::runTwoStations([](int which) {
            PaperReportFilter f = december();
            f.category = which == 0 ? QStringLiteral("公司紙") : QStringLiteral("客戶紙");
            QStringList seen;
            // Filling and reading are repeated so that the two stations overlap. Should one
            // station's fill touch the other's rows, some round would read a different list of
            // codes.
            for (int round = 0; round < 20; ++round) {
                stock::FillMovementWorkTable(f);
                const db::ListRows rows = stock::MovementRows(f);
                QStringList codes;
                for (const QVariantList& row : rows.rows)
                    codes << row.value(6).toString();
                seen << codes.join(u',');
            }
            // Twenty equal rounds shrink to one text, so the result below holds exactly one entry
            // for each station. The company entry has its code twice, for the receipt and the
            // issue of the same number.
            seen.removeDuplicates();
            return seen;
        });
        QCOMPARE(results, (QStringList{"1151200001,1151200001", "1151200002"}));
    }

    void stockList_data() {
        QTest::addColumn<bool>("positiveOnly");
        QTest::addColumn<QString>("customerText");
        QTest::addColumn<QStringList>("lines"); // customer column of each line
        QTest::newRow("every kind, company paper first") << false << "" << QStringList{"公司紙", "大同", "遠東"};
        QTest::newRow("stock above 0 only") << true << "" << QStringList{"公司紙", "大同"};
        // The stock list finds the text anywhere in the short name, so 遠 gives a line here
        // although the movement report finds none by it.
        QTest::newRow("customer anywhere in the short name") << false << "遠" << QStringList{"遠東"};
    }
    void stockList() {
        shopMonth();
        PaperReportFilter f;
        QFETCH(bool, positiveOnly);
        QFETCH(QString, customerText);
        f.positiveStockOnly = positiveOnly;
        f.customer = customerText;
        const db::ListRows rows = stock::StockListRows(f);
        const report::Document d = stock::StockListReport(rows, QStringLiteral("大興印刷"))->run();
        const QStringList t = d.texts(1);
        QCOMPARE(t.value(0), QStringLiteral("大興印刷"));
        QCOMPARE(t.value(1), QStringLiteral("紙品庫存明細表"));
        QFETCH(QStringList, lines);
        QStringList customers;
        for (const QString& c : {"公司紙", "大同", "遠東"})
            if (t.contains(c)) customers << c;
        QCOMPARE(customers, lines);
        // Everything from the total caption on is compared, so the count has to match the lines
        // and nothing may be printed after it.
        const qsizetype end = t.indexOf(QStringLiteral("合　　計："));
        QCOMPARE(t.mid(end), (QStringList{"合　　計：", QString::number(lines.size()), "件"}));
    }
};

ZANTHE_TEST_CLASS(PaperReportsTest)
#include "paper_reports_test.moc"
