// The daily finished-work list: the quantity column, which orders and extra lines the
// selection keeps, the layout's lines and totals, and the dialog handing it on.

#include "core/rocdate.h"
#include "db/db.h"
#include "db/schema.h"
#include "figure_pairs.h"
#include "production/daily_window.h"
#include "production/daily_workbook.h"
#include "report/deliver.h"
#include "report/format.h"
#include "report/page.h"
#include "scripted_messages.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/export_dialog.h"
#include "ui/report_dialog.h"
#include "xlsx_reader.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

using namespace production;
using testsupport::insertRow;

namespace {
// Each order made here has 2 in 開數2, colours 4 and 1, and 3000 本 finished; callers vary the rest.
// Sheets go to 用紙數量1 and forms to 台數. The finish date is a QVariant, so that an empty text and a
// null can both be stored for an unfinished order.
void finishedOrder(const QString& no, const QString& customer, const QVariant& done, const QString& date,
                   const QVariant& sheets, const QVariant& forms, const QVariant& amount) {
    insertRow(QStringLiteral("訂單作業"),
              QStringList{"訂單單號", "接單日期", "客戶代號", "完工日期", "印件名稱1", "開數1", "開數2", "用紙數量1",
                          "台數", "色數正", "色數反", "印工小計", "完工數量2", "單位"},
              QVariantList{no, date, customer, done, QStringLiteral("月刊"), QStringLiteral("菊8"), "2", sheets, forms,
                           "4", "1", amount, 3000, QStringLiteral("本")});
}

// Gives one text per selected row, in the order the query returns them, so comparing the list
// checks the sorting as well as the choice. A null 序 leaves nothing after the slash: an order
// without lines reads "104080002/". The query relies on the work table, so RefillDailyLines has to
// run with the same filter first.
QStringList listed(const DailyFilter& f) {
    const SqlQuery q = DailyQuery(f);
    QSqlQuery rows = db::exec(q.sql, q.args);
    QStringList out;
    while (rows.next()) {
        const QVariant seq = rows.value(QStringLiteral("序"));
        out << rows.value(QStringLiteral("訂單單號")).toString() + u'/' + (seq.isNull() ? QString() : seq.toString());
    }
    return out;
}
} // namespace

// QtTest calls init before and cleanup after each test function, and again for each data row, so
// each case begins with the five orders below. A test that adds orders either moves to September,
// out of reach of these, or counts them into its expected totals.
class DailyFinishedTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    // This slot hides the base class's init, so the base has to be called by hand, and before the
    // first insert.
    void init() {
        testsupport::DbTestCase::init();
        // 2015 is year 104 in the ROC calendar (2015 − 1911), so today is 1040815. The dialog's
        // opening range of 1040801 to 1040831 follows from this day.
        core::setTodayForTests(QDate(2015, 8, 15));
        core::setTimeForTests(QTime(14, 5));
        insertRow("客戶資料", QStringList{"客戶代號", "客戶簡稱"}, QStringList{"A01", "甲印刷"});
        insertRow("客戶資料", QStringList{"客戶代號", "客戶簡稱"}, QStringList{"B02", "乙出版"});
        insertRow("公司基本資料", QStringList{"公司名稱"}, QStringList{"大華印刷廠"});
        // Finish dates put the three finished orders in the sequence 2, 1, 3, order dates in 1, 3,
        // 2 and customer codes in 1, 2, 3. Each sort option therefore has its own expected
        // sequence, and a sort on the wrong column shows up.
        finishedOrder("104080001", "A01", "1040810", "1040801", 1000, "2", 5000);
        finishedOrder("104080002", "B02", "1040805", "1040803", 250, "1", 0);
        finishedOrder("104080003", "Z99", "1040812", "1040802", 500, "", 700); // no customer row
        // An unfinished order can hold an empty text here and a null in the next one. The
        // selection has to turn away both; a condition that covers one kind would let the other
        // into the list.
        finishedOrder("104080004", "A01", "", "1040801", 500, "", 100);        // not finished
        finishedOrder("104080005", "A01", QVariant(), "1040801", 500, "", 100); // not finished
        // Stored under number 2, while the 運費 below has number 1, yet the workbook test expects 打孔
        // above 運費. The kind of line decides its place before the stored number does.
        insertRow("訂單另收", QStringList{"訂單單號", "序", "內容", "正色", "反色", "台數", "數量", "單位", "單價", "小計"},
                  QVariantList{"104080001", 2, "打孔", 0, 1, 0, 100, "張", 1.5, 150});
        // Price and amount are 0, and the line is still expected in the list, the layout and the
        // workbook: a zero amount doesn't drop a line.
        insertRow("訂單收項", QStringList{"訂單單號", "序", "品名", "數量", "單位", "單價", "小計"},
                  QVariantList{"104080001", 1, "運費", 1, "趟", 0, 0});
        insertRow("訂單另收", QStringList{"訂單單號", "序", "內容", "數量", "小計"},
                  QVariantList{"104080003", 1, "上光", 1, 50});
    }
    // The day and time were set through core's own test hooks, so they are put back here, before
    // the base class cleans up its part.
    void cleanup() {
        testsupport::pinTestDay();
        core::setTimeForTests({});
        testsupport::DbTestCase::cleanup();
    }

    // Option 0 gives reams: sheets ÷ 500 ÷ forms. Option 1 gives sheets × pieces ÷ forms. Option 2
    // gives the billed quantity with its unit, or the finished quantity when nothing is billed.
    // The numeric value feeds a total, and it stays 0 for option 2, whose units can differ from
    // order to order.
    void quantity_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("sheets");
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("forms");
        QTest::addColumn<QString>("billed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("reams") << 0 << "1000" << "" << "1" << "" << "2 令" << 2.0;
        QTest::newRow("reams by two forms") << 0 << "1000" << "" << "2" << "" << "1 令" << 1.0;
        // Empty forms count as one: 250 ÷ 500 = 0.5. Without that rule an order with no 台數 would
        // divide by zero.
        QTest::newRow("reams half") << 0 << "250" << "" << "" << "" << "0.5 令" << 0.5;
        QTest::newRow("reams rounded twice") << 0 << "250" << "" << "2" << "" << "0.25 令" << 0.25;
        // No sheets gives an empty text, not "0 令", so the column stays blank.
        QTest::newRow("reams none") << 0 << "" << "" << "2" << "" << "" << 0.0;
        QTest::newRow("sheets") << 1 << "1000" << "4" << "1" << "" << "4000 車" << 4000.0;
        // 1000 × 4 ÷ 3 = 1333.333…, cut to two decimals in the text and in the value alike.
        QTest::newRow("sheets by three forms") << 1 << "1000" << "4" << "3" << "" << "1333.33 車" << 1333.33;
        // A stored zero is treated like an empty 台數: 250 × 2 ÷ 1 = 500.
        QTest::newRow("sheets forms zero") << 1 << "250" << "2" << "0" << "" << "500 車" << 500.0;
        // The billed text "12.50" loses its closing zero, and the unit follows without the blank
        // that 令 and 車 have before them.
        QTest::newRow("billed") << 2 << "1000" << "4" << "1" << "12.50" << "12.5千" << 0.0;
        QTest::newRow("finished instead") << 2 << "1000" << "4" << "1" << "" << "3000本" << 0.0;
    }
    void quantity() {
        QFETCH(int, option);
        QFETCH(QString, sheets);
        QFETCH(QString, pieces);
        QFETCH(QString, forms);
        QFETCH(QString, billed);
        QFETCH(QString, text);
        QFETCH(double, value);
        // The billed unit, the finished quantity and its unit are the same in each row, so a row
        // picks between "千" and "3000本" just by filling or emptying the billed column.
        const DailyQuantity q = DailyQuantityOf(option, sheets, pieces, forms, billed, QStringLiteral("千"),
                                                QStringLiteral("3000"), QStringLiteral("本"));
        QCOMPARE(q.text, text);
        // QCOMPARE allows doubles a relative difference of about one in 10^12. An unrounded
        // 1333.3333 would therefore fail against 1333.33, which makes this a check of the rounding
        // too.
        QCOMPARE(q.value, value);
    }

    void selection_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("rows");
        // Lines by their sequence numbers; an order without lines once; unfinished never.
        QTest::newRow("month by finish") << "1040801" << "1040831" << "" << 0
                                         << QStringList{"104080002/", "104080001/1", "104080001/2", "104080003/"};
        // The end 9999999 sorts after any seven-digit ROC date and so leaves the range open, as an
        // empty start does in the rows below.
        QTest::newRow("by order date") << "1040801" << "9999999" << "" << 1
                                       << QStringList{"104080001/1", "104080001/2", "104080003/", "104080002/"};
        QTest::newRow("by customer") << "" << "9999999" << "" << 2
                                     << QStringList{"104080001/1", "104080001/2", "104080002/", "104080003/"};
        // The text is looked for inside the customer's name as well: 出版 finds 乙出版, whose code is
        // B02.
        QTest::newRow("customer name part") << "" << "9999999" << "出版" << 0 << QStringList{"104080002/"};
        // The range applies to the finish date. Order 104080001 was taken on 1040801, outside the
        // range, and is kept because it was finished on 1040810; the others were finished on
        // 1040805 and 1040812.
        QTest::newRow("range") << "1040806" << "1040811" << "" << 0 << QStringList{"104080001/1", "104080001/2"};
    }
    void selection() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, customer);
        QFETCH(int, sort);
        QFETCH(QStringList, rows);
        DailyFilter f;
        f.dateFrom = from;
        f.dateTo = to;
        f.customer.text = customer;
        f.sort = sort;
        // Fills the work table with the lines of the orders that f selects. The list and the count
        // below are taken after it, with the same filter.
        RefillDailyLines(f);
        QCOMPARE(listed(f), rows);
        // An order appears once per line in the list but once in the count. For the whole month,
        // four rows hold three different orders, and the set brings the expected figure down to 3.
        QSet<QString> orders;
        for (const QString& row : rows)
            orders << row.section(u'/', 0, 0);
        QCOMPARE(DailyOrderCount(f), int(orders.size()));
    }

    // The finished orders alone, each once with its latest-billed price, the customer's name
    // empty when the customer row is gone.
    void finishedOrdersView() {
        // Two billing months for one order: a plain join would return the order twice. One row is
        // expected, with the price 3 and quantity 1200 of month 10409.
        insertRow(QStringLiteral("訂單印工"), QStringList{"訂單單號", "請款年月", "單價", "計價數量1"},
                  QVariantList{"104080001", "10408", 2.5, 1000});
        insertRow(QStringLiteral("訂單印工"), QStringList{"訂單單號", "請款年月", "單價", "計價數量1"},
                  QVariantList{"104080001", "10409", 3, 1200});
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "訂單單號", "客戶簡稱", "單價", "計價數量1", "計價數量2", "下單號碼",
                                                 "用紙種類1", "完工數量2" FROM "每日完工明細表_1" ORDER BY "訂單單號")"));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(),
                                                     db::text(q, 2), db::text(q, 3));
        // The trailing blanks count. Order 104080002 has a name but no printing work, so two
        // separators remain; 104080003 lacks the name too, so three remain.
        QCOMPARE(rows, (QStringList{"104080001 甲印刷 3 1200", "104080002 乙出版  ", "104080003   "}));
    }

    // Proves that a refill empties the work table first, even when the new filter brings no lines
    // of its own.
    void refillReplacesLines() {
        DailyFilter f;
        f.dateFrom = QStringLiteral("1040801");
        RefillDailyLines(f);
        const QString work = db::workTable(QStringLiteral("每日完工明細_暫存"));
        // Just the two lines of 104080001 are there. The 上光 line of 104080003 isn't, because its
        // customer has no row.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(work)).toInt(), 2);
        // 乙 selects order 104080002, which has no extra lines. Anything above 0 below would be
        // left over from the first refill.
        f.customer.text = QStringLiteral("乙");
        RefillDailyLines(f);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(work)).toInt(), 0);
    }

    void layoutLinesAndTotals() {
        DailyFilter f;
        f.dateFrom = QStringLiteral("1040801");
        f.dateTo = QStringLiteral("9999999");
        RefillDailyLines(f);
        DailyReport r(f, QStringLiteral("大華印刷廠"));
        const report::Document d = r.run();
        // The list holds the texts of page 1, and contains() matches a whole text. "150" would not
        // be found inside "5,150", so each check needs the text exactly as printed.
        const QStringList t = d.texts(1);
        QVERIFY(t.contains(QStringLiteral("大華印刷廠－每日完工明細表")));
        QVERIFY(t.contains(QStringLiteral("999/99/99")));
        QVERIFY(t.contains(QStringLiteral("08/01"))); // order date cut to month and day
        QVERIFY(t.contains(QStringLiteral("4+1")));
        QVERIFY(t.contains(QStringLiteral("0+1")));   // extra charge's colours
        QVERIFY(t.contains(QStringLiteral("1 令")));  // 1000 sheets over two forms
        QVERIFY(t.contains(QStringLiteral("0.5 令")));
        QVERIFY(t.contains(QStringLiteral("運費")));
        QVERIFY(t.contains(QStringLiteral("5,000")));
        QVERIFY(t.contains(QStringLiteral("2.5 令"))); // 1 + 0.5 + 1 (order 3)
        // 5000 + 150 + 0 + 700; order 3's extra charge stays out, its customer is unknown
        QVERIFY(t.contains(QStringLiteral("5,850")));
        QVERIFY(t.contains(QStringLiteral("3")));      // orders counted once
        QVERIFY(t.contains(QStringLiteral("工務")));
    }

    // An order's work of a and another's extra line of b, on a half unit or adding past 15
    // digits: the 合計 is a + b to units; and
    // two orders of 9,999,999,999,999.99 reams: the reams total every digit of their sum.
    void layoutTotalsOnTheDigits_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<double>("sheets");
        QTest::addColumn<QString>("reams");
        // With 500 sheets and one form each order comes to one ream, so the two orders total 2 令
        // whatever the amounts are.
        for (const auto& p : testsupport::printedTotalPairs(0))
            QTest::newRow(qPrintable(testsupport::pairName(p))) << p.first << p.second << 500.0 << "2 令";
        // 4999999999999995 is below 2^53, so a double holds it exactly, and ÷ 500 gives
        // 9999999999999.99. The total has 16 digits; printed with 15 it would turn into
        // 20000000000000.
        QTest::newRow("reams past 15 digits") << "1"
                                              << "2" << 4999999999999995.0 << "19999999999999.98 令";
    }
    void layoutTotalsOnTheDigits() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(double, sheets);
        QFETCH(QString, reams);
        finishedOrder("104090001", "A01", "1040910", "1040901", sheets, "1", a.toDouble());
        // The work amount is 0 here and b sits on the extra line alone, so the total comes out
        // right only if both kinds of amount are added.
        finishedOrder("104090002", "B02", "1040911", "1040901", sheets, "1", 0);
        insertRow("訂單另收", QStringList{"訂單單號", "序", "內容", "數量", "小計"},
                  QVariantList{"104090002", 1, "上光", 1, b.toDouble()});
        DailyFilter f;
        f.dateFrom = QStringLiteral("1040901");
        f.dateTo = QStringLiteral("1040930");
        RefillDailyLines(f);
        const QStringList t = DailyReport(f, QStringLiteral("大華印刷廠")).run().texts(1);
        // The total's texts follow one another on the page: label, order count, 件, reams, amount.
        // Reading five from the label ties each figure to its place. The expected amount is added
        // from the decimal texts, not from doubles.
        QCOMPARE(t.mid(t.indexOf(QStringLiteral("合　　計：")), 5),
                 (QStringList{"合　　計：", "2", "件", reams,
                              report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0"))}));
    }

    // Leaving out the amounts changes other columns too: the finish date is printed with its year,
    // and 客戶單號 appears. Quantities and the reams total stay.
    void layoutWithoutAmounts() {
        DailyFilter f;
        f.dateFrom = QStringLiteral("1040801");
        f.noAmounts = true;
        RefillDailyLines(f);
        DailyReport r(f, QStringLiteral("大華印刷廠"));
        const QStringList t = r.run().texts(1);
        QVERIFY(t.contains(QStringLiteral("104/08/10"))); // the whole finish date
        QVERIFY(t.contains(QStringLiteral("100 張")));
        QVERIFY(t.contains(QStringLiteral("2.5 令")));
        QVERIFY(t.contains(QStringLiteral("客戶單號")));
        // These are an order's amount, the extra line's amount and unit price, the total and the
        // column heading, so a figure left in any of these places is caught.
        for (const QString& amount : {QStringLiteral("5,000"), QStringLiteral("150"), QStringLiteral("1.5"),
                                      QStringLiteral("5,850"), QStringLiteral("金 額")})
            QVERIFY2(!t.contains(amount), qPrintable(amount));
    }

    void workbookBlocksAndTotals() {
        // 30 more orders of one line each: 65 lines cross into the third block.
        for (int i = 10; i < 40; ++i) {
            // Finished on 1040820, after the orders from init, so these sort behind them. Each
            // adds one ream and 10 + 10 to the amounts: 30 reams and 600 in all.
            finishedOrder(QStringLiteral("1040800%1").arg(i), "B02", "1040820", "1040819", 500, "1", 10);
            insertRow("訂單收項", QStringList{"訂單單號", "序", "品名", "數量", "單位", "單價", "小計"},
                      QVariantList{QStringLiteral("1040800%1").arg(i), 1, "運費", 2, "趟", 5, 10});
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("daily.xlsx"));
        DailyFilter f;
        f.dateFrom = QStringLiteral("1040801");
        RefillDailyLines(f);
        QVERIFY(WriteDailyWorkbook(path, f, QStringLiteral("大華印刷廠")));
        xlsxtest::Book b(path);
        // A block takes 29 rows: four of headings, 24 lines and a spare one. The second therefore
        // begins at row 30, with its page number in row 31, and the third at row 59.
        QCOMPARE(b.text("A1"), QStringLiteral("大華印刷廠－每日完工明細表"));
        QCOMPARE(b.text("A3"), QStringLiteral("完工日期：104/08/01 ～ 999/99/99"));
        QCOMPARE(b.text("K2"), QStringLiteral("頁　　次：1"));
        QCOMPARE(b.text("A5"), QStringLiteral("104080002")); // finished first
        QCOMPARE(b.text("B5"), QStringLiteral("08/03"));
        QCOMPARE(b.text("J5"), QStringLiteral("0.5 令"));
        // Row 5 holds order 104080002 and row 6 order 104080001, whose two extra lines follow in
        // rows 7 and 8.
        QCOMPARE(b.text("E7"), QStringLiteral("打孔"));      // extra charges before billing items
        QCOMPARE(b.text("H7"), QStringLiteral("0+1"));
        // Colours centred and quantities right-aligned on every line; the whole sheet
        // vertically centred, cells with a look of their own too.
        for (const char* ref : {"H5", "H7"})
            QCOMPARE(b.cell(ref).halign, QStringLiteral("center"));
        for (const char* ref : {"J5", "J8"})
            QCOMPARE(b.cell(ref).halign, QStringLiteral("right"));
        for (const char* ref : {"A1", "K2", "A4", "A5", "E7", "J8"})
            QVERIFY2(b.cell(ref).valign == u"center", ref);
        QCOMPARE(b.text("E8"), QStringLiteral("運費"));
        QVERIFY(!b.isNumber("I8"));                          // a billing item has no forms
        QCOMPARE(b.cell("A29").type, xlsxtest::Cell::Missing); // the spare row
        QCOMPARE(b.text("K31"), QStringLiteral("頁　　次：2"));
        QCOMPARE(b.text("D33"), QStringLiteral("完工"));
        // The line may be an order, with its number in column A, or an extra line, with its text
        // in column E. Either one proves that the block goes on.
        QVERIFY(!b.text("A34").isEmpty() || !b.text("E34").isEmpty()); // the 25th line
        int total = 0;
        for (int r = 1; r <= 100; ++r)
            if (b.text(QStringLiteral("A%1").arg(r)).startsWith(QStringLiteral("合　　計："))) total = r;
        QCOMPARE(total, 80); // 33 orders and 32 lines: 24 + 24 + 17 from row 63, the total right below
        QCOMPARE(b.text(QStringLiteral("A%1").arg(total)), QStringLiteral("合　　計：33 件"));
        QCOMPARE(b.number(QStringLiteral("L%1").arg(total)), 5850.0 + 600);
        QCOMPARE(b.text(QStringLiteral("J%1").arg(total)), QStringLiteral("32.5 令"));
        // Without amounts: no price or amount anywhere, the right box from I.
        f.noAmounts = true;
        QVERIFY(WriteDailyWorkbook(path, f, QStringLiteral("大華印刷廠")));
        xlsxtest::Book plain(path);
        QCOMPARE(plain.text("I2"), QStringLiteral("頁　　次：1"));
        QCOMPARE(plain.sum(QStringLiteral("L"), 1, 200), 0.0);
        // Nothing in range: the file is left alone.
        f.dateFrom = QStringLiteral("1050101");
        // The writer returns false when there is nothing to write, and the earlier workbook has to
        // be there afterwards.
        QVERIFY(!WriteDailyWorkbook(path, f, QString()));
        QVERIFY(QFile::exists(path));
    }

    // The workbook's 合計 of amounts is the sum of its amount cells as they read back, to the
    // nearest double, not the doubles' sum beside it (98765432.1 - 98765432 is 0.0999999940395355).
    void workbookTotalIsItsCells() {
        finishedOrder("104090001", "A01", "1040910", "1040901", 500, "1", 98765432.1);
        finishedOrder("104090002", "B02", "1040911", "1040901", 500, "1", -98765432.0);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("daily.xlsx"));
        DailyFilter f;
        f.dateFrom = QStringLiteral("1040901");
        f.dateTo = QStringLiteral("1040930");
        RefillDailyLines(f);
        QVERIFY(WriteDailyWorkbook(path, f, QStringLiteral("大華印刷廠")));
        const xlsxtest::Book b(path);
        QString cells = QStringLiteral("0");
        int total = 0;
        // The loop ends at the total row, before its own column L could be added to the sum of the
        // lines above it.
        for (int r = 5; r <= 30 && total == 0; ++r) {
            if (b.text(QStringLiteral("A%1").arg(r)).startsWith(QStringLiteral("合　　計：")))
                total = r;
            else if (b.isNumber(QStringLiteral("L%1").arg(r)))
                cells = testsupport::figureSum(cells, b.text(QStringLiteral("L%1").arg(r)));
        }
        QVERIFY(total > 0);
        // Fixes the expected sum as such. Without it, the comparison below would also pass if no
        // amount cell had been read and both sides were 0.
        QCOMPARE(cells, QStringLiteral("0.1"));
        QCOMPARE(b.number(QStringLiteral("L%1").arg(total)), cells.toDouble());
    }

    void dialogPreviews() {
        ScriptedMessages msg;
        QList<report::Document> shown;
        // Documents land in the list instead of a preview, so the test can count them and read
        // their texts after each click.
        report::setDeliveryForTests([&](const report::Document& d, bool, QWidget*) { shown << d; });
        std::unique_ptr<ui::ReportDialog> d(createDailyFinishedDialog());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QCOMPARE(d->box(QStringLiteral("txt日期_起"))->text(), QStringLiteral("1040801"));
        QCOMPARE(d->box(QStringLiteral("txt日期_末"))->text(), QStringLiteral("1040831"));
        d->option(QStringLiteral("sopt數量"), 1)->setChecked(true);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("1000 車"))); // 1000 × 2 ÷ 2
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("5,000")));
        d->check(QStringLiteral("schk金額"))->setChecked(true);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(shown.size(), 2);
        QVERIFY(!shown[1].texts(1).contains(QStringLiteral("5,000")));
        // 轉Excel檔 opens the export window, which writes the workbook where it is told.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("daily.xlsx"));
        bool opened = false;
        // The export window is modal, and the click below doesn't return until it closes. The
        // timer is therefore set first and fires inside the window's own event loop. If no such
        // window opens, opened stays false and the check after the click fails.
        QTimer::singleShot(0, [&] {
            auto* e = qobject_cast<ui::ExportDialog*>(QApplication::activeModalWidget());
            if (!e) return;
            opened = e->objectName() == u"frm每日完工轉Excel";
            e->pathBox()->setText(path);
            e->start();
            // Closes the window, which ends its loop and lets the click return.
            e->reject();
        });
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ssc轉Excel檔")), Qt::LeftButton);
        QVERIFY(opened);
        QCOMPARE(xlsxtest::Book(path).text("A1"), QStringLiteral("大華印刷廠－每日完工明細表"));
        // Nothing in range: told so, nothing shown.
        d->box(QStringLiteral("txt日期_起"))->setText(QStringLiteral("1050101"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        // The count is still 2 from the earlier previews, so this click delivered no document.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
        // The callback refers to the local list, so it is taken off while that list still exists.
        report::setDeliveryForTests({});
    }
};

// The class with Q_OBJECT is declared in a source file, not a header, so moc's output has to be
// included here for its slots to be known.
ZANTHE_TEST_CLASS(DailyFinishedTest)
#include "daily_test.moc"
