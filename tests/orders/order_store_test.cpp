// The order record's write, its load, the moves between orders and the numbers
// of orders, paper issues and vouchers, on a fresh database per case.

#include "accounting/posting.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/bulk_insert.h"
#include "db/db.h"
#include "db/numbering.h"
#include "figure_pairs.h"
#include "orders/order_load.h"
#include "orders/order_numbers.h"
#include "orders/order_record.h"
#include "stock/paper_stock.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using testsupport::insertRow;

namespace {

// Fills in the number column alone, so a case that needs other columns of the order must write
// them itself.
void addOrders(const QStringList& numbers) {
    for (const QString& n : numbers)
        insertRow(QStringLiteral("訂單作業"), {QStringLiteral("訂單單號")}, QStringList{n});
}

// The number is bound as a parameter, but a column name cannot be, so it goes into the text
// through db::ident. A missing order gives an invalid QVariant, while an empty column of an
// existing order gives a null one. isNull() is true for both, so a check that the row is gone must
// use isValid().
QVariant stored(const QString& number, const QString& column) {
    return db::scalar(
        QStringLiteral(R"(SELECT %1 FROM "訂單作業" WHERE "訂單單號" = ?)").arg(db::ident(column)), {number});
}

// The shared screen input. 訂單單號 stays empty so that a write draws a number unless the case sets
// one. The spaces around PO-7 and in the first remark, and the unset 色數反, are there for the checks
// on trimming and on blank figures. Changing a quantity here also changes the derived figures that
// the write and update cases expect.
orders::OrderFields typedOrder() {
    orders::OrderFields f;
    f.接單日期 = QStringLiteral("1040819");
    f.下單號碼 = QStringLiteral(" PO-7 ");
    f.客戶代號 = QStringLiteral("C001");
    f.印件名稱1 = QStringLiteral("型錄");
    f.項目 = QStringLiteral("印工");
    f.用紙數量1 = QStringLiteral("1250");
    f.用紙數量2 = QStringLiteral("250");
    f.開數2 = QStringLiteral("2");
    f.色數正 = QStringLiteral("4");
    f.台數 = QStringLiteral("2");
    f.車別 = QStringLiteral("A");
    f.完工數量1 = QStringLiteral("令　數");
    f.完工數量2 = QStringLiteral("1.25");
    f.單位 = QStringLiteral("令");
    f.備註 = {QStringLiteral("  indented  "), {}, {}, {}, {}};
    f.版號 = QStringLiteral("P-9");
    return f;
}

} // namespace

// Runs the order code against real tables: a case inserts rows or writes an order through
// orders::WriteOrderRecord, then reads columns back with stored() or loads the record with
// orders::LoadOrderRecord. Rows put in directly stand for data that other parts of the program
// wrote. The expected numbers depend on the test day, so the cases that draw numbers set it first.
// The day, the settings and the connection outlive a single case, which is why cleanup() resets
// them.
class OrderStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, also when one has failed.
    // Without it, a day set by a number case would carry over into the next case.
    void cleanup() {
        testsupport::pinTestDay();
        app::state().SystemSettings = {};
        db::closeConnection();
    }

    // The two settings pick the form of the number. With setting4 "0" or empty the serial runs per
    // month, as 10408 plus four digits. With "1" and "1" it runs per day, as 1040819 plus two
    // digits. With setting4 "1" and setting4_1 "0" or empty, the number is counted up from the
    // existing ones.
    void orderNumbers_data() {
        QTest::addColumn<QString>("setting4");
        QTest::addColumn<QString>("setting4_1");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected"); // "!": refused
        // Today is 19 August 2015: ROC 1040819.
        QTest::newRow("month: first") << "0"
                                      << "1" << QStringList{"104070099"} << "104080001";
        // The highest serial counts, not the first free one: 1 and 7 give 8, and 2 to 6 stay
        // unused.
        QTest::newRow("month: next, gap kept") << "0"
                                               << "1" << QStringList{"104080001", "104080007"} << "104080008";
        // As text 10408100 sorts above 104080999, because 1 follows 0 after the shared 10408. By
        // value 999 beats 100, so the next serial is 1000.
        QTest::newRow("month: by value, not text")
            << ""
            << "" << QStringList{"104080999", "10408100"} << "104081000";
        // A number drawn in the day form also begins with 10408. Its rest, 1902, is read as a
        // month serial, so the next one is 1903 and not 0004.
        QTest::newRow("month counts day numbers")
            << "0"
            << "1" << QStringList{"104080003", "104081902"} << "104081903";
        // What follows 10408 is letters in one and five digits in the other, so neither counts as
        // a serial and the month starts at 0001.
        QTest::newRow("month: other forms ignored")
            << "0"
            << "1" << QStringList{"10408ABCD", "1040800012"} << "104080001";
        // 9999 is the last four-digit serial. The next would need a fifth digit, so the call
        // throws instead of widening the number.
        QTest::newRow("month: overflow refused") << "0"
                                                 << "1" << QStringList{"104089999"} << "!";
        QTest::newRow("day: first") << "1"
                                    << "1" << QStringList{"104081801"} << "104081901";
        QTest::newRow("day: next") << "1"
                                   << "1" << QStringList{"104081901", "104081905"} << "104081906";
        // The day form has two digits, so it is already full at 99.
        QTest::newRow("day: overflow refused") << "1"
                                               << "1" << QStringList{"104081999"} << "!";
        // The prefix ORD and the width of four are kept: 0099 becomes 0100.
        QTest::newRow("free: counted up") << "1"
                                          << "0" << QStringList{"ORD0099", "ORD0012"} << "ORD0100";
        QTest::newRow("free: digits only") << "1"
                                           << "" << QStringList{"104081901"} << "104081902";
        // The digits 12 become 13 and the trailing B is dropped. Zero padding fills its place, so
        // the number keeps its four characters.
        QTest::newRow("free: letters after digits") << "1"
                                                    << "0" << QStringList{"A12B"} << "A013";
        QTest::newRow("free: highest serial of prefix") << "1"
                                                        << "0" << QStringList{"Q0999", "Q1000"} << "Q1001";
        // With no order to count up from, there is neither a prefix nor a width, so the call
        // throws rather than invent a first number.
        QTest::newRow("free: empty table refused") << "1"
                                                   << "0" << QStringList{} << "!";
        QTest::newRow("free: no digit refused") << "1"
                                                << "0" << QStringList{"ABC"} << "!";
        // 99 plus 1 does not fit the two places after ORD, and the width is never extended.
        QTest::newRow("free: overflow refused") << "1"
                                                << "0" << QStringList{"ORD99"} << "!";
    }
    // Runs once per data row. The day is set before the call because both dated forms take their
    // prefix from it.
    void orderNumbers() {
        QFETCH(QString, setting4);
        QFETCH(QString, setting4_1);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        core::setTodayForTests(QDate(2015, 8, 19));
        addOrders(existing);
        // The refused rows leave here, since a call that throws has no number to compare.
        if (expected == QStringLiteral("!")) {
            QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, orders::NewOrderNumber(setting4, setting4_1));
            return;
        }
        QCOMPARE(orders::NewOrderNumber(setting4, setting4_1), expected);
    }

    // Both serials have four digits but differ in prefix. Paper issues count within the ROC month
    // of the test day, vouchers within the date passed in, whatever today is.
    void issueAndVoucherNumbers() {
        core::setTodayForTests(QDate(2015, 8, 19));
        QCOMPARE(stock::NewIssueNumber(), QStringLiteral("104080001"));
        // The July number 42 is higher than August's 10 but does not count, so the next issue is
        // 0011.
        for (const char* n : {"104070042", "104080009", "104080010"})
            insertRow(QStringLiteral("紙品出庫"), {QStringLiteral("出庫代號")},
                      QStringList{QString::fromUtf8(n)});
        QCOMPARE(stock::NewIssueNumber(), QStringLiteral("104080011"));

        // The date is trimmed before it becomes the prefix. No voucher has been stored yet, so
        // asking for a number does not itself reserve it.
        QCOMPARE(accounting::NewVoucherId(QStringLiteral(" 1040819 ")), QStringLiteral("10408190001"));
        insertRow(QStringLiteral("轉帳傳票作業"), {QStringLiteral("ID"), QStringLiteral("DATE")},
                  QStringList{QStringLiteral("10408190004"), QStringLiteral("1040819")});
        QCOMPARE(accounting::NewVoucherId(QStringLiteral("1040819")), QStringLiteral("10408190005"));
        // Another date starts again at 0001, although the day before has reached 0004.
        QCOMPARE(accounting::NewVoucherId(QStringLiteral("1040820")), QStringLiteral("10408200001"));
    }

    // Covers how a paper is matched: category, name, size and weight must agree, and for 客戶紙 the
    // customer as well. An empty result means no such paper, which differs from a stock of zero.
    // The fallback of -1 keeps the two apart in the comparisons.
    void paperStock() {
        insertRow(QStringLiteral("紙品資料"),
                  {QStringLiteral("紙品代號"), QStringLiteral("類別"), QStringLiteral("紙品名稱"),
                   QStringLiteral("紙品尺寸"), QStringLiteral("磅數"), QStringLiteral("庫存數量"),
                   QStringLiteral("客戶代號")},
                  QStringList{"P1", "公司紙", "銅版", "全開", "120", "1500", ""});
        insertRow(QStringLiteral("紙品資料"),
                  {QStringLiteral("紙品代號"), QStringLiteral("類別"), QStringLiteral("紙品名稱"),
                   QStringLiteral("紙品尺寸"), QStringLiteral("磅數"), QStringLiteral("庫存數量"),
                   QStringLiteral("客戶代號")},
                  QStringList{"P2", "客戶紙", "銅版", "全開", "120", "", "C001"});
        // The customer X does not matter for 公司紙, whose row has no customer.
        QCOMPARE(stock::LookupPaperStock("公司紙", "銅版", "全開", "120", "X").value_or(-1), 1500.0);
        // The empty 庫存數量 reads as 0. The paper is found, so the result is not empty.
        QCOMPARE(stock::LookupPaperStock("客戶紙", "銅版", "全開", "120", "C001").value_or(-1), 0.0);
        QVERIFY(!stock::LookupPaperStock("客戶紙", "銅版", "全開", "120", "C002"));
        QVERIFY(!stock::LookupPaperStock("公司紙", "銅版", "全開", "150", ""));
        QVERIFY(!stock::LookupPaperStock("其他", "銅版", "全開", "120", ""));
    }

    // Checks what a first write derives from the screen input, what it trims and which columns it
    // leaves NULL for later steps.
    void newOrderWritesCreationValues() {
        core::setTodayForTests(QDate(2015, 8, 19));
        orders::OrderWriteRequest r;
        r.fields = typedOrder();
        const QString number = orders::WriteOrderRecord(r);
        QCOMPARE(number, QStringLiteral("104080001"));
        QCOMPARE(stored(number, "下單號碼").toString(), QStringLiteral("PO-7"));
        // 1250 and 250 make 1500 sheets, which is exactly 3 reams of 500 with 0 sheets left over.
        QCOMPARE(stored(number, "用紙令數").toInt(), 3);
        QCOMPARE(stored(number, "用紙張數").toInt(), 0);
        // Twice the 1250 of 用紙數量1; the 250 of 用紙數量2 is not part of it.
        QCOMPARE(stored(number, "車數").toInt(), 2500);
        QCOMPARE(stored(number, "實數").toString(), QStringLiteral("1.25"));
        QCOMPARE(stored(number, "放數").toString(), QStringLiteral("0.25"));
        QCOMPARE(stored(number, "色數正").toString(), QStringLiteral("4"));
        QCOMPARE(stored(number, "色數反").toString(), QStringLiteral("0")); // left blank
        // Remarks lose their trailing spaces but keep the leading ones, unlike 下單號碼, which is
        // trimmed at both ends.
        QCOMPARE(stored(number, "備註1").toString(), QStringLiteral("  indented"));
        // These must be NULL rather than empty text. 版號 is among them although typedOrder() fills
        // in P-9: a new order does not take it over, while a copy does.
        for (const char* c : {"紙到", "版到", "看印", "審單", "請款", "版號", "出庫代號"})
            QVERIFY2(stored(number, QString::fromUtf8(c)).isNull(), c);
        QCOMPARE(stored(number, "印工批價").toString(), QStringLiteral("N"));
        QCOMPARE(stored(number, "頭手批價").toString(), QStringLiteral("N"));
        QCOMPARE(stored(number, "印工小計").toDouble(), 0.0);
        QCOMPARE(stored(number, "來紙單位").toString(), QStringLiteral("車"));

        // A typed number is kept; no number is drawn for it.
        r.fields.訂單單號 = QStringLiteral("X-1");
        QCOMPARE(orders::WriteOrderRecord(r), QStringLiteral("X-1"));
        // Writing the same number again must fail on the key instead of replacing the stored
        // order. tryWrite catches the failure and reports its kind.
        r.fields.訂單單號 = QStringLiteral("X-1");
        QVERIFY(testsupport::tryWrite([&] { orders::WriteOrderRecord(r); }).duplicateKey);
    }

    // Incoming paper can be entered before the order has a number, under a temporary key. Writing
    // the order moves the rows of its own key to the new number and takes over their unit. The
    // second TMP row stands for another entry still in progress and must stay where it is.
    void incomingPaperMovesOnceWithItsUnit() {
        const QStringList cols{QStringLiteral("訂單單號"), QStringLiteral("單位")};
        insertRow(QStringLiteral("訂單來紙"), cols, QStringList{"TMP123456", "本"});
        insertRow(QStringLiteral("訂單來紙"), cols, QStringList{"TMP654321", "車"});
        orders::OrderWriteRequest r;
        r.fields = typedOrder();
        r.fields.訂單單號 = QStringLiteral("A1");
        r.tempKey = QStringLiteral("TMP123456");
        orders::WriteOrderRecord(r);
        // 本 comes from the moved row; an order without incoming paper gets 車.
        QCOMPARE(stored("A1", "來紙單位").toString(), QStringLiteral("本"));
        QCOMPARE(
            db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單來紙" WHERE "訂單單號" = 'A1')")).toInt(),
            1);
        QCOMPARE(
            db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單來紙" WHERE "訂單單號" = 'TMP654321')"))
                .toInt(),
            1);
        // A new order without a temporary key takes none of the waiting rows.
        r.fields.訂單單號 = QStringLiteral("A2");
        r.tempKey.clear();
        orders::WriteOrderRecord(r);
        QCOMPARE(stored("A2", "來紙單位").toString(), QStringLiteral("車"));
    }

    void copyTakesNewValues_data() {
        QTest::addColumn<QString>("setting12");
        QTest::addColumn<QString>("customerOrder");
        QTest::newRow("Setting12 1 keeps it") << "1"
                                              << "PO-7";
        QTest::newRow("Setting12 0 empties it") << "0"
                                                << "";
    }
    // A copy is a new order made from the request's fields, with its own number and date. It links
    // back to its source but starts without the source's completion date, check mark and prices.
    void copyTakesNewValues() {
        QFETCH(QString, setting12);
        QFETCH(QString, customerOrder);
        orders::OrderWriteRequest r;
        r.fields = typedOrder();
        r.fields.訂單單號 = QStringLiteral("S1");
        // Set only so that the copy has a completion date to drop.
        r.fields.完工日期 = QStringLiteral("1040820");
        orders::WriteOrderRecord(r);
        // Puts a subtotal and a check mark on the source that the request knows nothing of, so the
        // checks below can tell whether the copy picked them up from the table.
        db::exec(QStringLiteral(
            R"(UPDATE "訂單作業" SET "印工小計" = 900, "審單" = 'V' WHERE "訂單單號" = 'S1')"));

        // The request is reused, so 訂單單號 is still S1. It now names the source and ends up in the
        // copy's 前單單號.
        r.kind = orders::OrderWrite::Copy;
        r.copyNumber = QStringLiteral(" S2 ");
        r.copyDate = QStringLiteral("1040901");
        r.setting12 = setting12;
        QCOMPARE(orders::WriteOrderRecord(r), QStringLiteral("S2"));
        QCOMPARE(stored("S2", "接單日期").toString(), QStringLiteral("1040901"));
        QCOMPARE(stored("S2", "下單號碼").toString(), customerOrder);
        QVERIFY(stored("S2", "完工日期").isNull());
        QCOMPARE(stored("S2", "前單單號").toString(), QStringLiteral("S1"));
        // P-9 comes from the request's fields, since the write of S1 as a new order left its own
        // 版號 NULL.
        QCOMPARE(stored("S2", "版號").toString(), QStringLiteral("P-9"));
        QCOMPARE(stored("S2", "印工小計").toDouble(), 0.0);
        QVERIFY(stored("S2", "審單").isNull());
        QCOMPARE(stored("S1", "審單").toString(), QStringLiteral("V")); // the source stays
    }

    // An update writes the screen's fields and must leave alone the columns that other parts of
    // the program fill, here a subtotal and a check mark.
    void updateKeepsOtherWritersFields() {
        orders::OrderWriteRequest r;
        r.fields = typedOrder();
        r.fields.訂單單號 = QStringLiteral("U1");
        orders::WriteOrderRecord(r);
        db::exec(QStringLiteral(
            R"(UPDATE "訂單作業" SET "印工小計" = 900, "審單" = 'V' WHERE "訂單單號" = 'U1')"));
        r.kind = orders::OrderWrite::Update;
        // The row is found by the number that was shown, not by the one in the fields. That is
        // what lets a changed number rename the order instead of adding a second one.
        r.shownOrderNumber = QStringLiteral("U1");
        r.fields.訂單單號 = QStringLiteral("U9"); // renumbered on screen
        r.fields.用紙數量1 = QStringLiteral("500");
        orders::WriteOrderRecord(r);
        QVERIFY(!stored("U1", "訂單單號").isValid());
        // 500 and 250 make 750 sheets: one full ream of 500, so the derived figure follows the new
        // quantity.
        QCOMPARE(stored("U9", "用紙令數").toInt(), 1);
        QCOMPARE(stored("U9", "印工小計").toDouble(), 900.0);
        QCOMPARE(stored("U9", "審單").toString(), QStringLiteral("V"));

        // No row has this number, as when the order was deleted meanwhile. The write throws
        // instead of inserting it anew.
        r.shownOrderNumber = QStringLiteral("GONE");
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, orders::WriteOrderRecord(r));
    }

    // Loads a sparse order and checks how unset columns appear, which texts are trimmed and what
    // comes from the customer row.
    void loadShowsStoredOrder() {
        insertRow(QStringLiteral("客戶資料"),
                  {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("發票稅率"),
                   QStringLiteral("結帳日"), QStringLiteral("現金折扣率")},
                  QVariantList{"C001", "大華", 5.0, "25", "98"});
        insertRow(QStringLiteral("訂單作業"),
                  {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("備註1"),
                   QStringLiteral("開數2"), QStringLiteral("審單"), QStringLiteral("看印"),
                   QStringLiteral("出庫代號")},
                  QStringList{"L1", "C001", "  lead", "", " V ", "v", "104080001"});
        const auto o = orders::LoadOrderRecord(QStringLiteral("  L1 "), {});
        QVERIFY(o);
        QCOMPARE(o->fields.訂單單號, QStringLiteral("L1"));
        QCOMPARE(o->客戶簡稱, QStringLiteral("大華"));
        // The rate is stored as a percentage and loaded as a fraction, 5.0 to 0.05, whereas the
        // discount below stays at 98.
        QCOMPARE(o->PickedNumber, 0.05);
        QCOMPARE(o->PickedText, QStringLiteral("25"));
        QCOMPARE(o->PricePercent, 98.0);
        // Unset figures show as 0, and so do the detail totals of an order without detail rows.
        // 開數2 was stored as empty text and stays empty.
        for (const QString& shown :
             {o->fields.用紙數量1, o->fields.用紙數量2, o->fields.色數正, o->fields.色數反, o->fields.台數,
              o->fields.完工數量2, o->印工小計, o->另收小計1, o->另收小計2, o->頭手小計, o->明細合計,
              o->明細稅額, o->明細總計})
            QCOMPARE(shown, QStringLiteral("0"));
        QCOMPARE(o->fields.開數2, QString());
        QCOMPARE(o->fields.備註[0], QStringLiteral("  lead"));
        QCOMPARE(o->審單, QStringLiteral("V"));
        QCOMPARE(o->出庫代號, QStringLiteral("104080001"));
        // The row sets neither 請款 nor 紙到, so other columns can light this mark too.
        QVERIFY(o->marks.紙版);
        QVERIFY(!o->marks.加工 && !o->marks.批價 && !o->marks.樣本 && !o->marks.預交 && !o->marks.耗時);
        QVERIFY(o->請款年月.isEmpty() && o->印工台數.isEmpty() && o->印工數量.isEmpty());
        QVERIFY(!orders::LoadOrderRecord(QStringLiteral("L2"), {}));
    }

    // A customer code without a customer row must not make the order vanish: it loads with its
    // code, an empty short name and a rate of 0.
    void loadWithoutCustomerRow() {
        insertRow(QStringLiteral("訂單作業"), {QStringLiteral("訂單單號"), QStringLiteral("客戶代號")},
                  QStringList{"L1", "GONE"});
        const auto o = orders::LoadOrderRecord(QStringLiteral("L1"), {});
        QVERIFY(o);
        QCOMPARE(o->fields.客戶代號, QStringLiteral("GONE"));
        QVERIFY(o->客戶簡稱.isEmpty());
        QCOMPARE(o->PickedNumber, 0.0);
    }

    // The extra charges shown beside an order are its two subtotals summed in decimal: over pairs
    // of figures of every split that a number column holds, the caption shows the exact sum, or
    // nothing when the sum is not above 0.
    void extraLabelSumsInDecimal() {
        std::vector<std::pair<QString, QString>> pairs;
        for (const auto& [a, b] : testsupport::figurePairs())
            if (!core::PastNumberColumn(a) && !core::PastNumberColumn(b)) pairs.emplace_back(a, b);
        {
            // One transaction holds the bulk insert. The rows are finished before the commit, and
            // the block ends before the first load.
            db::Transaction tx;
            db::RowInserter rows(QStringLiteral("訂單作業"), {"訂單單號", "另收小計1", "另收小計2"},
                                 {"TEXT", "DOUBLE PRECISION", "DOUBLE PRECISION"});
            for (size_t i = 0; i < pairs.size(); ++i)
                rows.add({QStringLiteral("X%1").arg(i), pairs[i].first.toDouble(), pairs[i].second.toDouble()});
            rows.finish();
            tx.commit();
        }
        // Wrong pairs are collected rather than failing at the first, so the message can give the
        // total and up to five samples.
        QStringList wrong;
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto o = orders::LoadOrderRecord(QStringLiteral("X%1").arg(i), {true, false});
            QVERIFY(o);
            const QString sum = testsupport::figureSum(pairs[i].first, pairs[i].second);
            // A negative or zero sum leaves the caption empty, without even the 另收= prefix.
            const QString shown =
                sum.startsWith(u'-') || sum == u"0" ? QString() : QStringLiteral("另收= ") + sum;
            if (o->另收Label != shown) wrong << QStringLiteral("(%1, %2): %3").arg(pairs[i].first, pairs[i].second, o->另收Label);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 wrong, e.g. %3")
                                                 .arg(wrong.size())
                                                 .arg(pairs.size())
                                                 .arg(wrong.mid(0, 5).join(QStringLiteral("; ")))));
    }

    void loadPriceLabels_data() {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("setting5");
        QTest::addColumn<QString>("printing");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("unitPrice");
        QTest::newRow("right and Setting5") << true << true << "印工= 1500"
                                            << "另收= 250.5"
                                            << "單價= 1.5";
        QTest::newRow("right only") << true << false << "印工= 1500"
                                    << "另收= 250.5"
                                    << "";
        QTest::newRow("no right") << false << true << ""
                                  << ""
                                  << "";
    }
    // The first flag is the right to see prices and the second is Setting5. The unit price needs
    // both, the two subtotals only the right. 另收 adds 200 and 50.5 to 250.5.
    void loadPriceLabels() {
        QFETCH(bool, right);
        QFETCH(bool, setting5);
        insertRow(QStringLiteral("訂單作業"),
                  {QStringLiteral("訂單單號"), QStringLiteral("印工小計"), QStringLiteral("另收小計1"),
                   QStringLiteral("另收小計2")},
                  QVariantList{"L1", 1500.0, 200.0, 50.5});
        insertRow(QStringLiteral("訂單印工"),
                  {QStringLiteral("訂單單號"), QStringLiteral("請款年月"), QStringLiteral("台數"),
                   QStringLiteral("計價數量1"), QStringLiteral("單價")},
                  QVariantList{"L1", "10408", 2.0, "3000", "1.5"});
        const auto o = orders::LoadOrderRecord(QStringLiteral("L1"), {right, setting5});
        QVERIFY(o);
        QTEST(o->印工Label, "printing");
        QTEST(o->另收Label, "extra");
        QTEST(o->單價Label, "unitPrice");
        QCOMPARE(o->marks.批價, right);
        // Billing month, sets and quantity are loaded with or without the right to prices.
        QCOMPARE(o->請款年月, QStringLiteral("10408"));
        QCOMPARE(o->印工台數, QStringLiteral("2"));
        QCOMPARE(o->印工數量, QStringLiteral("3000"));
    }

    void loadMarkLines_data() {
        QTest::addColumn<QString>("column"); // a column of 訂單作業, or a table holding a row of the order
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("mark");
        QTest::newRow("頭手小計") << "頭手小計"
                                  << "120"
                                  << "加工";
        QTest::newRow("訂單明細 row") << "訂單明細"
                                      << ""
                                      << "加工";
        QTest::newRow("樣本") << "樣本"
                              << "x"
                              << "樣本";
        QTest::newRow("成品數量") << "成品數量"
                                  << "5"
                                  << "樣本";
        QTest::newRow("版號") << "版號"
                              << "P1"
                              << "樣本";
        QTest::newRow("預交日期") << "預交日期"
                                  << "1040901"
                                  << "預交";
        QTest::newRow("廠商4") << "廠商4"
                               << "x"
                               << "預交";
        QTest::newRow("加工製程1") << "加工製程1"
                                   << "x"
                                   << "預交";
        QTest::newRow("請款 V") << "請款"
                                << "V"
                                << "紙版";
        QTest::newRow("紙到 V") << "紙到"
                                << "V"
                                << "紙版";
        QTest::newRow("下車量說明3") << "下車量說明3"
                                     << "x"
                                     << "耗時";
        QTest::newRow("訂單耗時 row") << "訂單耗時"
                                      << ""
                                      << "耗時";
    }
    // Stores one value, or one row in a side table, and expects exactly one mark to light. This
    // also catches a column that lights a second mark by mistake.
    void loadMarkLines() {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, mark);
        // An empty value means that the column entry is a table name: the order is added bare and
        // the side table gets a row with its number.
        if (value.isEmpty()) {
            addOrders({QStringLiteral("L1")});
            insertRow(column, {QStringLiteral("訂單單號")}, QStringList{QStringLiteral("L1")});
        } else {
            // 頭手小計 is a number column, so its value is bound as a double; the others are bound as
            // text.
            insertRow(QStringLiteral("訂單作業"), {QStringLiteral("訂單單號"), column},
                      column == QStringLiteral("頭手小計") ? QVariantList{"L1", value.toDouble()}
                                                           : QVariantList{"L1", value});
        }
        // Both price flags are on, yet 批價 must stay dark, because no row here stores a printing or
        // extra charge.
        const auto o = orders::LoadOrderRecord(QStringLiteral("L1"), {true, true});
        QVERIFY(o);
        const QMap<QString, bool> marks{{"加工", o->marks.加工}, {"批價", o->marks.批價},
                                        {"樣本", o->marks.樣本}, {"預交", o->marks.預交},
                                        {"紙版", o->marks.紙版}, {"耗時", o->marks.耗時}};
        for (auto it = marks.begin(); it != marks.end(); ++it)
            QVERIFY2(it.value() == (it.key() == mark), qPrintable(it.key()));
    }

    void loadIncomingPaper_data() {
        QTest::addColumn<int>("byReams");
        QTest::addColumn<int>("byPieces");
        QTest::addColumn<double>("reams");
        QTest::addColumn<double>("spare");
        QTest::addColumn<double>("pieces");
        QTest::addColumn<double>("perSheet");
        QTest::addColumn<double>("plateSets");
        QTest::addColumn<double>("value1");
        QTest::addColumn<double>("value2");
        // A ream is 500 sheets: 2.5 reams give 1250, and the spare 0.1 gives 50.
        QTest::newRow("by reams") << 1 << 0 << 2.5 << 0.1 << 0.0 << 0.0 << 0.0 << 1250.0 << 50.0;
        // A 開數 of 0 and a 台數 below 1 both count as 1, so nothing is divided by zero and 1000
        // pieces stay 1000.
        QTest::newRow("by pieces, 開數 0, 台數 below 1")
            << 0 << 1 << 0.0 << 0.0 << 1000.0 << 0.0 << 0.5 << 1000.0 << 0.0;
        // 1000 pieces times 2, divided by 8 per sheet, is 250.
        QTest::newRow("by pieces, 開數 8, 台數 2")
            << 0 << 1 << 0.0 << 0.0 << 1000.0 << 8.0 << 2.0 << 250.0 << 0.0;
        // With neither flag set both values are 0, even though the quantities are filled in.
        QTest::newRow("neither") << 0 << 0 << 2.5 << 0.1 << 1000.0 << 8.0 << 2.0 << 0.0 << 0.0;
    }
    void loadIncomingPaper() {
        QFETCH(int, byReams);
        QFETCH(int, byPieces);
        QFETCH(double, reams);
        QFETCH(double, spare);
        QFETCH(double, pieces);
        QFETCH(double, perSheet);
        QFETCH(double, plateSets);
        addOrders({QStringLiteral("L1")});
        insertRow(QStringLiteral("訂單來紙"),
                  {"訂單單號", "令數", "成品", "用紙令數", "來紙放數", "成品數量", "開數", "台數"},
                  QVariantList{"L1", byReams, byPieces, reams, spare, pieces, perSheet, plateSets});
        const auto o = orders::LoadOrderRecord(QStringLiteral("L1"), {});
        QVERIFY(o);
        QTEST(o->PaperInValue1, "value1");
        QTEST(o->PaperInValue2, "value2");
    }

    // Keys are ordered as text, so the last key need not be the highest number. An empty string
    // means there is no record in that direction, and stepping past either end does not wrap
    // round.
    void navigationSteps() {
        QVERIFY(db::firstKey(orders::OrderRecordOrder()).isEmpty());
        QVERIFY(db::lastKey(orders::OrderRecordOrder()).isEmpty());
        QVERIFY(db::keyAfter(orders::OrderRecordOrder(), QStringLiteral("A")).isEmpty());
        // Text order: ...10000 sorts before ...9999.
        addOrders({"104089999", "1040810000", "104070001"});
        QCOMPARE(db::firstKey(orders::OrderRecordOrder()), QStringLiteral("104070001"));
        QCOMPARE(db::lastKey(orders::OrderRecordOrder()), QStringLiteral("104089999"));
        QCOMPARE(db::keyAfter(orders::OrderRecordOrder(), QStringLiteral("104070001")), QStringLiteral("1040810000"));
        QCOMPARE(db::keyAfter(orders::OrderRecordOrder(), QStringLiteral("1040810000")), QStringLiteral("104089999"));
        QVERIFY(db::keyAfter(orders::OrderRecordOrder(), QStringLiteral("104089999")).isEmpty());
        QVERIFY(db::keyBefore(orders::OrderRecordOrder(), QStringLiteral("104070001")).isEmpty());
        QCOMPARE(db::keyBefore(orders::OrderRecordOrder(), QStringLiteral("104089999")), QStringLiteral("1040810000"));
        // From a number another station deleted: its neighbours either way.
        QCOMPARE(db::keyAfter(orders::OrderRecordOrder(), QStringLiteral("104080500")), QStringLiteral("1040810000"));
        QCOMPARE(db::keyBefore(orders::OrderRecordOrder(), QStringLiteral("104080500")), QStringLiteral("104070001"));
    }

    // Covers the phrase table behind the drop-down lists, the default remarks and the temporary
    // keys.
    void lookups() {
        const QStringList cols{QStringLiteral("代號"), QStringLiteral("類別"), QStringLiteral("內容"),
                               QStringLiteral("備註")};
        insertRow(QStringLiteral("片語資料"), cols, QStringList{"002", "D-開數", "8開", "8"});
        // Has the same 內容 as the row above, but a lower 代號 and another category. The lookup takes
        // this one whatever its category, and its 0 is raised to 1; the row above would have given
        // 8.
        insertRow(QStringLiteral("片語資料"), cols, QStringList{"001", "X-其他", "8開", " 0 "});
        insertRow(QStringLiteral("片語資料"), cols, QStringList{"003", "D-開數", "16開", " 16 "});
        insertRow(QStringLiteral("片語資料"), cols, QStringList{"004", "J-車別", "B", ""});
        insertRow(QStringLiteral("片語資料"), cols, QStringList{"005", "D-開數", "菊", "abc"});
        QCOMPARE(orders::LookupPiecesPerSheet(QStringLiteral("8開")).value_or("?"),
                 QStringLiteral("1")); // lowest 代號
        QCOMPARE(orders::LookupPiecesPerSheet(QStringLiteral("16開")).value_or("?"), QStringLiteral("16"));
        // abc is not a number and also falls back to 1. An unknown phrase gives an empty result
        // instead.
        QCOMPARE(orders::LookupPiecesPerSheet(QStringLiteral("菊")).value_or("?"), QStringLiteral("1"));
        QVERIFY(!orders::LookupPiecesPerSheet(QStringLiteral("全開")));

        const auto lists = orders::FillPhraseLists();
        // The lists do filter by category, so 8開 appears once, and they follow 代號. A blank entry
        // comes first, even in a list without phrases.
        QCOMPARE(lists.開數, (QStringList{"", "8開", "16開", "菊"}));
        QCOMPARE(lists.車別, (QStringList{"", "B"}));
        QCOMPARE(lists.印名, QStringList{""});

        // Without a row of defaults the result is empty, so a caller must test it before reading a
        // remark.
        QVERIFY(!orders::LoadDefaultRemarks());
        insertRow(QStringLiteral("訂單備註預設"), {QStringLiteral("備註1"), QStringLiteral("備註2")},
                  QStringList{" 一", "二"});
        QCOMPARE(orders::LoadDefaultRemarks()->at(0), QStringLiteral(" 一"));

        const QString key = orders::NewTemporaryOrderKey();
        // Six digits with a first digit above 0, so the number part runs from 100000 to 999999.
        QVERIFY(QRegularExpression(QStringLiteral("^TMP[1-9][0-9]{5}$")).match(key).hasMatch());
    }
};

ZANTHE_TEST_CLASS(OrderStoreTest)
#include "order_store_test.moc"
