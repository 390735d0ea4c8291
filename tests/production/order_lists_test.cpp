// The order history, plate-keeping and audit reports: their layouts' pages, the two
// workbooks read back, and the dialogs handing their filters on.

#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "production/order_list_reports.h"
#include "production/order_list_windows.h"
#include "production/order_list_workbooks.h"
#include "report/deliver.h"
#include "report/format.h"
#include "report/page.h"
#include "scripted_messages.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/export_dialog.h"
#include "window_helpers.h"
#include "xlsx_layout_reader.h"
#include "xlsx_reader.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace production;
using testsupport::insertRow;

namespace {
// The defaults give 1000 sheets × 4 ÷ 3 forms, printed as 1,333. The item is named after the last
// two digits of the order number and the plate after the last three: 091080001 gives 月刊01 and
// P001. Numbers that end in the same two digits share an item name, which matters wherever names
// are grouped.
void order(const QString& no, const QString& customer, const QString& date, const QVariant& item2 = QString(),
           const QVariant& forms = QStringLiteral("3"), const QVariant& keep = QStringLiteral("留版")) {
    insertRow(
        QStringLiteral("訂單作業"),
        QStringList{"訂單單號", "接單日期", "客戶代號", "印件名稱1", "印件名稱2", "用紙種類1", "用紙種類2",
                    "開數1", "開數2", "用紙數量1", "色數正", "色數反", "台數", "版號", "版務", "版別說明"},
        QVariantList{no, date, customer, QStringLiteral("月刊") + no.right(2), item2, "80", "道林", "菊8",
                     "4", 1000, "4", "1", forms, "P" + no.right(3), keep, QStringLiteral("CTP")});
}

// Finds the first text item on the page that equals the whole text, for checks on its width. It
// gives nullptr when there is none, so ask for texts that the page is sure to hold.
const report::Item* textItem(const report::Page& page, const QString& text) {
    for (const report::Item& it : page.items)
        if (it.type == report::Item::Text && it.text == text) return &it;
    return nullptr;
}

// Finds the first row whose column A begins with the text. Rows count from 1, so 0 means that none
// of the first 200 matches.
int rowOf(const xlsxtest::Book& b, const QString& startsWith) {
    for (int r = 1; r <= 200; ++r)
        if (b.text(QStringLiteral("A%1").arg(r)).startsWith(startsWith)) return r;
    return 0;
}
} // namespace

// QtTest runs init and cleanup around each test function and each data row. Only the customers and
// the company are shared; each test adds the orders it needs.
class OrderListsTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2015, 8, 15));
        // The short and the full name differ, so a check can tell which one a report prints: the
        // item summary shows 甲印刷股份有限公司, the audit list 甲印刷.
        const QStringList cols{"客戶代號", "客戶簡稱", "客戶全銜"};
        insertRow("客戶資料", cols, QStringList{"A01", "甲印刷", "甲印刷股份有限公司"});
        insertRow("客戶資料", cols, QStringList{"B02", "乙出版", "乙出版社"});
        insertRow("公司基本資料", QStringList{"公司名稱"}, QStringList{"大華印刷廠"});
    }
    void cleanup() {
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }

    void historyLayout() {
        order("091080001", "A01", "1040801"); // two printing-work lines
        order("091080002", "B02", "1040802", "精裝", "12.25");
        // Each printing work gives the order a line of its own. Two works on 091080001 and none on
        // 091080002 make three lines, and the total counts lines, not orders.
        insertRow("訂單印工", QStringList{"訂單單號", "單價", "請款年月"},
                  QStringList{"091080001", "1234.5", "10408"});
        insertRow("訂單印工", QStringList{"訂單單號", "單價", "請款年月"},
                  QStringList{"091080001", "2", "10409"});
        OrderHistoryReport r({"1040801", "9999999"}, QStringLiteral("大華印刷廠"));
        const report::Document d = r.run();
        QCOMPARE(d.pages.size(), 1);
        const QStringList t = d.texts(1);
        for (const char* s : {"大華印刷廠", "歷史工單明細表", "104/08/01", "999/99/99", "104/08/15", "1,333",
                              "1,234.5", "12.25", "80", "合　　計：", "件", "091080002"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        QCOMPARE(t.count(QStringLiteral("091080001")), 2);
        QVERIFY(t.contains(QStringLiteral("3"))); // three lines
        // The first name widens where there is no second part.
        QCOMPARE(textItem(d.pages[0], QStringLiteral("月刊01"))->w, 3150);
        // The second name 精裝 needs room beside the first, so the first keeps its narrower width.
        QCOMPARE(textItem(d.pages[0], QStringLiteral("月刊02"))->w, 2610);
    }

    // Forty orders don't fit one page. Title, column headings and page number must be repeated on
    // the second, and the total may stand on the last page alone.
    void historyPages() {
        for (int i = 0; i < 40; ++i)
            order(QStringLiteral("1040800%1").arg(i + 10), "A01", "1040803");
        OrderHistoryReport r({"1040801", "1040831"}, QStringLiteral("大華印刷廠"));
        const report::Document d = r.run();
        QCOMPARE(d.pages.size(), 2);
        for (int p = 1; p <= 2; ++p) {
            const QStringList t = d.texts(p);
            QVERIFY(t.contains(QStringLiteral("歷史工單明細表")));
            QVERIFY(t.contains(QStringLiteral("訂單單號")));
            // The page number is the text right after its label, so the check depends on the order
            // in which the layout places its texts.
            QCOMPARE(t.at(t.indexOf(QStringLiteral("頁　　次：")) + 1), QString::number(p));
        }
        QVERIFY(!d.texts(1).contains(QStringLiteral("合　　計：")));
        const QStringList last = d.texts(2);
        QCOMPARE(last.at(last.indexOf(QStringLiteral("合　　計：")) + 1), QStringLiteral("40"));
    }

    // The summary groups orders by item name under each customer. A new customer begins a new
    // page, and the page number starts again at 1.
    void summaryNumbersPagesPerCustomer() {
        for (int i = 0; i < 3; ++i)
            order(QStringLiteral("1040800%1").arg(i + 10), "A01", "1040803");
        order("104080020", "A01", "1040803"); // a second order of 月刊20 counts in its line
        // Inserted directly, because order() would name it 月刊99. Sharing the name 月刊10 with order
        // 104080010, it gives A01 five orders but four names.
        insertRow("訂單作業", QStringList{"訂單單號", "接單日期", "客戶代號", "印件名稱1", "版號"},
                  QVariantList{"104080099", "1040804", "A01", QStringLiteral("月刊10"), "X"});
        // The numbers end in 30 to 69, so B02 has forty different names and runs over to a second
        // page.
        for (int i = 0; i < 40; ++i)
            order(QStringLiteral("1040801%1").arg(i + 30), "B02", "1040805");
        PrintItemSummaryReport r({"1040801", "1040831"}, QStringLiteral("大華印刷廠"));
        const report::Document d = r.run();
        QCOMPARE(d.pages.size(), 3);
        auto pageNo = [&](int p) {
            const QStringList t = d.texts(p);
            return t.at(t.indexOf(QStringLiteral("頁　　次：")) + 1);
        };
        QCOMPARE(pageNo(1), QStringLiteral("1"));
        QVERIFY(d.texts(1).contains(QStringLiteral("A01　甲印刷股份有限公司")));
        QVERIFY(d.texts(1).contains(QStringLiteral("2"))); // 月刊10 twice
        const QStringList a = d.texts(1);
        QCOMPARE(a.at(a.indexOf(QStringLiteral("合　　計：")) + 1), QStringLiteral("4")); // names, not orders
        QCOMPARE(pageNo(2), QStringLiteral("1"));
        QVERIFY(d.texts(2).contains(QStringLiteral("B02　乙出版社")));
        // This is the third page of the document but the second of B02, so the number must not
        // follow the document's page count.
        QCOMPARE(pageNo(3), QStringLiteral("2"));
        QVERIFY(d.texts(3).contains(QStringLiteral("B02　乙出版社")));
        const QStringList b = d.texts(3);
        QCOMPARE(b.at(b.indexOf(QStringLiteral("合　　計：")) + 1), QStringLiteral("40"));
    }

    void plateKeepingLayout() {
        order("104080001", "A01", "1040801");
        order("104080002", "B02", "1040802", "精裝");
        // 不留 in 版務 keeps the order out, although its date and customer are in range. Its plate
        // P003 may not appear, and the total stays at 2.
        order("104080003", "B02", "1040802", QString(), "1", QStringLiteral("不留"));
        orders::PlateKeepingFilter f{"1040801", "1040831", "A01", "B02"};
        PlateKeepingReport r(f, QStringLiteral("大華印刷廠"));
        const report::Document d = r.run();
        const QStringList t = d.texts(1);
        for (const char* s : {"留版明細表", "104/08/01", "104/08/31", "P001", "P002", "CTP", "版　號"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        QVERIFY(!t.contains(QStringLiteral("P003")));
        QCOMPARE(t.at(t.indexOf(QStringLiteral("合　　計：")) + 1), QStringLiteral("2"));
        // As in the history layout, the first name is wider when there is no second part.
        QCOMPARE(textItem(d.pages[0], QStringLiteral("月刊01"))->w, 3735);
        QCOMPARE(textItem(d.pages[0], QStringLiteral("月刊02"))->w, 3060);
    }

    // The same two orders are selected once by order date and once by billing month. The months
    // are written as five digits, ROC year and month, and both ends of the range belong to it.
    void auditTotals_data() {
        QTest::addColumn<bool>("byMonth");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("heading");
        QTest::newRow("by order date") << false << "1040801"
                                       << "9999999" << QStringList{"接單日期：", "104/08/01", "999/99/99"};
        QTest::newRow("by month") << true << "10408"
                                  << "10409" << QStringList{"請款年月：", "104/08", "104/09"};
    }
    void auditTotals() {
        QFETCH(bool, byMonth);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, heading);
        const QStringList cols{"訂單單號", "接單日期",  "客戶代號", "印件名稱1",
                               "印工小計", "另收小計1", "另收小計2"};
        // One of the two extra amounts is null in each order, and must count as 0: 30 + null
        // prints 30, null + 5 prints 5, and the total is 35. A null that spread through the sum
        // would blank the figure.
        insertRow("訂單作業", cols,
                  QVariantList{"104080001", "1040801", "A01", "月刊", 1200, 30, QVariant()});
        insertRow("訂單作業", cols, QVariantList{"104080002", "1040802", "B02", "DM", 800, QVariant(), 5});
        insertRow("訂單印工", QStringList{"訂單單號", "請款年月"}, QStringList{"104080001", "10408"});
        insertRow("訂單印工", QStringList{"訂單單號", "請款年月"}, QStringList{"104080002", "10409"});
        OrderAuditReport r({byMonth, from, to}, QStringLiteral("大華印刷廠"));
        const QStringList t = r.run().texts(1);
        for (const QString& h : heading)
            QVERIFY2(t.contains(h), qPrintable(h));
        // In the row by order date the heading holds no months, so 104/08 and 104/09 can come only
        // from the orders' own lines.
        for (const char* s : {"1,200", "30", "5", "2,000", "35", "104/08/01", "104/08", "104/09", "甲印刷"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        QCOMPARE(t.at(t.indexOf(QStringLiteral("合　　計：")) + 1), QStringLiteral("2"));
    }

    // Figures a and b on a half unit or adding past 15 digits: an order's extras of a and b
    // print a + b, and so do the printing total over orders of a and b and the extras' total, to
    // units.
    void auditTotalsOnTheDigits_data() { testsupport::addPairRows(testsupport::printedTotalPairs(0)); }
    void auditTotalsOnTheDigits() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        const QStringList cols{"訂單單號", "接單日期",  "客戶代號", "印件名稱1",
                               "印工小計", "另收小計1", "另收小計2"};
        // Q1 carries a as its printing amount and both figures as extras; Q2 has b as its printing
        // amount and no extras. The printing total thus adds across two orders and the extras'
        // total within one, and both must give a + b.
        insertRow("訂單作業", cols,
                  QVariantList{"Q1", "1040801", "A01", "月刊", a.toDouble(), a.toDouble(), b.toDouble()});
        insertRow("訂單作業", cols,
                  QVariantList{"Q2", "1040802", "B02", "DM", b.toDouble(), QVariant(), QVariant()});
        const QStringList t =
            OrderAuditReport({false, QStringLiteral("1040801"), QStringLiteral("1040831")}, {})
                .run()
                .texts(1);
        const QString sum = report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0"));
        // The text before Q2 is the last one of Q1's line, its extras. value() returns an empty
        // text for a place outside the list, so a missing Q2 fails the comparison instead of
        // stopping the program.
        QCOMPARE(t.value(t.indexOf(QStringLiteral("Q2")) - 1), sum);
        // Five texts from the label: count, 件, printing total and extras' total come after it.
        QCOMPARE(t.mid(t.indexOf(QStringLiteral("合　　計：")), 5),
                 (QStringList{"合　　計：", "2", "件", sum, sum}));
    }

    // The mode selects orders by 項目 and the date range works on the finish date. The back colour
    // is null here and prints as 0, giving "4+0", and the end date left at its default prints as
    // 999/99/99.
    void unpricedModeAndColours() {
        insertRow("訂單作業",
                  QStringList{"訂單單號", "接單日期", "完工日期", "客戶代號", "項目", "印件名稱1", "色數正",
                              "色數反"},
                  QVariantList{"104080001", "1040801", "1040810", "A01", "加工", "月刊", "4", QVariant()});
        orders::UnpricedFilter f;
        f.mode = QStringLiteral("加工");
        f.dateFrom = QStringLiteral("1040801");
        UnpricedAuditReport r(f, QStringLiteral("大華印刷廠"));
        const report::Document d = r.run();
        const QStringList t = d.texts(1);
        for (const char* s :
             {"未批價稽核表", "加工", "完工日期：", "104/08/01", "999/99/99", "4+0", "甲印刷"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        QCOMPARE(textItem(d.pages[0], QStringLiteral("月刊"))->w, 4230);
    }

    void historyWorkbookBlocks_data() {
        QTest::addColumn<int>("orders");
        QTest::addColumn<int>("totalRow");
        // Five heading rows and 32 lines fill rows 1 to 37, with the total in row 38. One more
        // order leaves row 38 empty and opens a block at row 39, whose headings end at row 43; its
        // line is in row 44 and the total in row 45.
        QTest::newRow("one full block") << 32 << 38;
        QTest::newRow("second block opened") << 33 << 45;
    }
    void historyWorkbookBlocks() {
        QFETCH(int, orders);
        QFETCH(int, totalRow);
        for (int i = 0; i < orders; ++i)
            order(QStringLiteral("0910800%1").arg(i + 10), "A01", "1040803");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.xlsx"));
        // The writer returns the number of lines it wrote, here one per order, since none has
        // printing work.
        QCOMPARE(WriteOrderHistoryWorkbook(path, {"1040801", "1040831"}, QStringLiteral("大華印刷廠")),
                 orders);
        xlsxtest::Book b(path);
        QCOMPARE(b.text("A1"), QStringLiteral("大華印刷廠"));
        QCOMPARE(b.text("A2"), QStringLiteral("歷史工單明細表"));
        QCOMPARE(b.text("G3"), QStringLiteral("頁　　次：1"));
        QCOMPARE(b.text("A4"), QStringLiteral("接單日期：104/08/01 ～ 104/08/31"));
        QCOMPARE(b.text("G4"), QStringLiteral("印表日期：104/08/15"));
        QCOMPARE(b.text("C5"), QStringLiteral("印　件　名　稱"));
        QCOMPARE(b.text("A6"), QStringLiteral("091080010")); // kept as text, leading zero and all
        QVERIFY(b.isText("A6"));
        QCOMPARE(b.text("D6"), QStringLiteral("80 P 道林"));
        QCOMPARE(b.text("F6"), QStringLiteral("4 + 1"));
        // 1000 × 4 ÷ 3 is rounded and given its comma before it is written, so the cell holds text
        // and not a number.
        QCOMPARE(b.text("H6"), QStringLiteral("1,333"));
        QVERIFY(b.isText("H6"));
        // The 32nd line, the last that fits the first block: 6 + 31 = 37, and the number ends in
        // 10 + 31 = 41.
        QCOMPARE(b.text("A37"), QStringLiteral("091080041"));
        QCOMPARE(rowOf(b, QStringLiteral("合　　計：")), totalRow);
        QCOMPARE(b.text(QStringLiteral("A%1").arg(totalRow)), QStringLiteral("合　　計：%1 件").arg(orders));
        // Written in the compact markup, lines apart: every cell as written before.
        const QString fullPath = dir.filePath(QStringLiteral("full.xlsx"));
        WriteOrderHistoryWorkbook(fullPath, {"1040801", "1040831"}, QStringLiteral("大華印刷廠"),
                                  {office::CellMarkup::Full, false});
        const xlsxtest::Book full(fullPath);
        // The cell references are compared first. With equal sets, going through one workbook's
        // cells covers the other's as well.
        QCOMPARE(b.cells.keys(), full.cells.keys());
        for (auto it = full.cells.cbegin(); it != full.cells.cend(); ++it)
            QVERIFY2(b.cell(it.key()) == *it, qPrintable(it.key()));
        QCOMPARE(xlsxtest::Layout(fullPath).heights, xlsxtest::Layout(path).heights);
        const xlsxtest::Layout l(path);
        for (const char* m : {"A1:I1", "A2:I2", "G3:I3", "A4:C4"})
            QVERIFY2(l.merges.contains(QString::fromUtf8(m)), m);
        QVERIFY(l.merges.contains(QStringLiteral("A%1:B%1").arg(totalRow)));
        const double widths[] = {9.5, 8, 24, 12, 9, 8, 5, 7, 7};
        for (int c = 0; c < 9; ++c)
            QVERIFY2(qAbs(l.widths.value(c + 1) - widths[c]) < 0.8, // the writer adds its padding
                     qPrintable(QStringLiteral("%1: %2").arg(c + 1).arg(l.widths.value(c + 1))));
        QCOMPARE(l.top(QStringLiteral("A5")), QStringLiteral("medium"));
        QCOMPARE(l.bottom(QStringLiteral("I5")), QStringLiteral("thin"));
        QCOMPARE(l.bottom(QStringLiteral("I6")), QStringLiteral("thin"));
        QCOMPARE(l.bottom(QStringLiteral("I%1").arg(totalRow)), QStringLiteral("medium"));
        QCOMPARE(l.align(QStringLiteral("F6")), QStringLiteral("center"));
        QCOMPARE(l.align(QStringLiteral("H6")), QStringLiteral("right"));
        QCOMPARE(l.heights.value(1), 23.0);
        // Margins are stored in inches: 1 cm ÷ 2.54 = 0.3937.
        QVERIFY(qAbs(l.margins.value(QLatin1String("left")).toDouble() - 0.3937) < 0.001);
        // With 33 orders the second block must repeat title, merged cells and row height, and
        // count on to page 2.
        if (orders == 33) {
            QCOMPARE(b.cell("A38").type, xlsxtest::Cell::Missing);
            QCOMPARE(b.text("A39"), QStringLiteral("大華印刷廠"));
            QCOMPARE(b.text("G41"), QStringLiteral("頁　　次：2"));
            QCOMPARE(b.text("A43"), QStringLiteral("訂單單號"));
            QCOMPARE(b.text("A44"), QStringLiteral("091080042"));
            QVERIFY(l.merges.contains(QStringLiteral("A39:I39")));
            QCOMPARE(l.heights.value(39), 23.0);
        }
    }

    // A year is read on one thread and written on another, in batches of lines: over several
    // batches (each used again once written), every cell is as the one-thread writer makes it,
    // blanks around a text trimmed and empty texts left empty.
    void historyWorkbookOverManyBatches() {
        {
            // One transaction covers all 1300 inserts instead of one for each, and it is committed
            // before the writer starts to read.
            db::Transaction t;
            // The index is padded to seven digits, so the numbers run from 090000000 to 090001299
            // and sort as they were made. Every third order has a second name with blanks around
            // it, every seventh a null 台數, and the others 0 to 4 forms, so zero, null and ordinary
            // values are spread over the batches.
            for (int i = 0; i < 1300; ++i)
                order(QStringLiteral("09%1").arg(i, 7, 10, QLatin1Char('0')), "A01", "1040803",
                      i % 3 == 0 ? QVariant(QStringLiteral("  精裝 %1 ").arg(i)) : QVariant(QString()),
                      i % 7 == 0 ? QVariant() : QVariant(QString::number(i % 5)));
            t.commit();
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.xlsx"));
        const QString fullPath = dir.filePath(QStringLiteral("full.xlsx"));
        QCOMPARE(WriteOrderHistoryWorkbook(path, {"1040801", "1040831"}, QStringLiteral("大華印刷廠")), 1300);
        QCOMPARE(WriteOrderHistoryWorkbook(fullPath, {"1040801", "1040831"}, QStringLiteral("大華印刷廠"),
                                           {office::CellMarkup::Full, false}),
                 1300);
        const xlsxtest::Book b(path), full(fullPath);
        // Both workbooks must have the same cells. A batch lost, doubled or written out of turn
        // would change the references or the values compared below.
        QCOMPARE(b.cells.keys(), full.cells.keys());
        for (auto it = full.cells.cbegin(); it != full.cells.cend(); ++it)
            QVERIFY2(b.cell(it.key()) == *it, qPrintable(it.key()));
        // The blanks before 精裝 and after the 0 are gone, and the one inside the name is kept.
        // Order 1 has no second name, so the next row shows the first alone.
        QCOMPARE(b.text("C6"), QStringLiteral("月刊00精裝 0"));
        QCOMPARE(b.text("C7"), QStringLiteral("月刊01"));
    }

    void plateWorkbookAndFailedExport() {
        order("091080001", "A01", "1040801");
        order("091080002", "B02", "1040802", "精裝");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plates.xlsx"));
        // The customer range is left at its default, so orders of both A01 and B02 are selected.
        orders::PlateKeepingFilter f{"1040801", "9999999"};
        f.byCustomer = true;
        QCOMPARE(WritePlateKeepingWorkbook(path, f, QStringLiteral("大華印刷廠")), 2);
        {
            xlsxtest::Book b(path);
            QCOMPARE(b.text("A2"), QStringLiteral("留版明細表"));
            QCOMPARE(b.text("F3"), QStringLiteral("頁　　次：1"));
            QCOMPARE(b.text("A4"), QStringLiteral("接單日期：104/08/01 ～ 999/99/99"));
            QCOMPARE(b.text("F4"), QStringLiteral("印表日期：104/08/15"));
            QCOMPARE(b.text("C7"), QStringLiteral("月刊02精裝"));
            QCOMPARE(b.text("E6"), QStringLiteral("4 + 1"));
            QCOMPARE(b.text("G6"), QStringLiteral("P001"));
            // Two lines in rows 6 and 7, then the total directly below: the block isn't filled up
            // with empty rows.
            QCOMPARE(b.text("A8"), QStringLiteral("合　　計：2 件"));
            const xlsxtest::Layout l(path);
            QVERIFY(l.merges.contains(QStringLiteral("F3:G3")));
            QVERIFY(l.merges.contains(QStringLiteral("F4:G4")));
            QCOMPARE(l.bottom(QStringLiteral("G8")), QStringLiteral("medium"));
            QVERIFY(qAbs(l.widths.value(3) - 28) < 0.75);
        }
        // Nothing in range, or a failing selection: the earlier workbook stays as it was.
        f.dateFrom = QStringLiteral("1050101");
        // 0 means that no line was found. The path already holds the plate workbook, which the
        // last check of this test reads again.
        QCOMPARE(WritePlateKeepingWorkbook(path, f, QString()), 0);
        // With its table renamed, the next selection on 訂單作業 throws. This comes last because
        // nothing after it may read orders.
        db::exec(QStringLiteral(R"(ALTER TABLE "訂單作業" RENAME TO "訂單作業_舊")"));
        QVERIFY_THROWS_EXCEPTION(std::exception, WriteOrderHistoryWorkbook(path, {}, QString()));
        // Both calls were given this same path, so the plate list's total in A8 shows that neither
        // the empty nor the failing one replaced the file.
        QCOMPARE(xlsxtest::Book(path).text("A8"), QStringLiteral("合　　計：2 件"));
    }

    // Follows one dialog through both of its reports, the export, the refusal to replace a file
    // and an empty selection. The count of delivered documents carries on from step to step.
    void historyDialog() {
        order("091080001", "A01", "1040801");
        ScriptedMessages msg;
        QList<report::Document> shown;
        report::setDeliveryForTests([&](const report::Document& d, bool, QWidget*) { shown << d; });
        std::unique_ptr<ui::ReportDialog> d(createOrderHistoryDialog());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QCOMPARE(d->windowTitle(), QStringLiteral("歷史工單明細"));
        QCOMPARE(d->box(QStringLiteral("txt接單日期_起"))->text(), QStringLiteral("1040801"));
        QCOMPARE(d->box(QStringLiteral("txt接單日期_末"))->text(), QStringLiteral("1040831"));
        testsupport::screenshot(d.get(), QStringLiteral("order_history_dialog.png"));
        auto* excel = d->findChild<QPushButton*>(QStringLiteral("ssc轉Excel檔"));
        auto* sort = d->findChild<QWidget*>(QStringLiteral("pic排序"));
        QVERIFY(sort);
        // The summary: no workbook, no sort.
        d->option(QStringLiteral("sopt選擇報表"), 1)->click();
        QVERIFY(!excel->isEnabled());
        QVERIFY(!sort->isVisible());
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("歷史品名彙總表")));
        d->option(QStringLiteral("sopt選擇報表"), 0)->click();
        QVERIFY(excel->isEnabled() && excel->isVisible());
        QVERIFY(sort->isVisible());
        // The plate is stored as P001. The lower-case part p0 still finds it, so the search
        // ignores case and accepts a part of the number.
        d->box(QStringLiteral("txt版號"))->setText(QStringLiteral("p0"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[1].texts(1).contains(QStringLiteral("歷史工單明細表")));
        // 轉Excel檔 opens the export window, which writes where it is told.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.xlsx"));
        QString opened;
        // Set before the click, because the click doesn't return while the modal export window is
        // open; the function runs inside that window's event loop. The title is kept in a variable
        // and compared once the window has closed.
        QTimer::singleShot(0, [&] {
            auto* e = qobject_cast<ui::ExportDialog*>(QApplication::activeModalWidget());
            if (!e) return;
            opened = e->windowTitle();
            testsupport::screenshot(e, QStringLiteral("order_history_export.png"));
            // The suggested file name ends in the day pinned in init, 1040815.
            QVERIFY(e->pathBox()->text().endsWith(QStringLiteral("歷史工單明細-1040815.xlsx")));
            e->pathBox()->setText(path);
            e->start();
            e->reject();
        });
        QTest::mouseClick(excel, Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("歷史工單轉Excel"));
        QCOMPARE(xlsxtest::Book(path).text("A6"), QStringLiteral("091080001"));
        QCOMPARE(msg.shown.last().title, QStringLiteral("轉Excel成功"));
        // Again to the same file: replaced only when the user agrees.
        const QDateTime written = QFileInfo(path).lastModified();
        // The next question is answered with no.
        msg.answers = {false};
        QTimer::singleShot(0, [&] {
            auto* e = qobject_cast<ui::ExportDialog*>(QApplication::activeModalWidget());
            if (!e) return;
            e->pathBox()->setText(path);
            e->start();
            e->reject();
        });
        QTest::mouseClick(excel, Qt::LeftButton);
        QCOMPARE(msg.shown.last().title, QStringLiteral("詢問"));
        QVERIFY(msg.shown.last().text.contains(path));
        // An unchanged time of last modification shows that the file wasn't written again.
        QCOMPARE(QFileInfo(path).lastModified(), written);
        // Nothing in range: told so, nothing shown.
        d->box(QStringLiteral("txt版號"))->setText(QStringLiteral("%"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(msg.shown.last().text, QStringLiteral("查無任何資料!"));
        report::setDeliveryForTests({});
    }

    void unpricedDialogTakesItsMode() {
        // The order's 項目 is 加工, so the list for 印工 has to come up empty and the one for 加工 has to
        // find it.
        insertRow("訂單作業", QStringList{"訂單單號", "接單日期", "完工日期", "客戶代號", "項目"},
                  QVariantList{"104080001", "1040801", "1040810", "A01", "加工"});
        ScriptedMessages msg;
        QList<report::Document> shown;
        report::setDeliveryForTests([&](const report::Document& d, bool, QWidget*) { shown << d; });
        std::unique_ptr<UnpricedAuditDialog> d(createUnpricedAuditDialog(QStringLiteral("印工")));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QCOMPARE(d->windowTitle(), QStringLiteral("未批價稽核表-印工"));
        testsupport::screenshot(d.get(), QStringLiteral("unpriced_audit_dialog.png"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(msg.shown.last().text, QStringLiteral("查無任何資料!"));
        // Opened again from the 加工 menu: caption and list follow together.
        app::state().OpenMode.OpenMode = QStringLiteral("加工");
        d->reopened();
        QCOMPARE(d->windowTitle(), QStringLiteral("未批價稽核表-加工"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("加工")));
        // The state outlives this test and isn't part of what init sets up, so the mode is cleared
        // here.
        app::state().OpenMode.OpenMode.clear();
        report::setDeliveryForTests({});
    }

    void plateAndAuditDialogs() {
        order("104080001", "A01", "1040801");
        insertRow("訂單印工", QStringList{"訂單單號", "請款年月"}, QStringList{"104080001", "10408"});
        ScriptedMessages msg;
        QList<report::Document> shown;
        report::setDeliveryForTests([&](const report::Document& d, bool, QWidget*) { shown << d; });
        std::unique_ptr<ui::ReportDialog> plate(createPlateKeepingDialog());
        plate->show();
        QVERIFY(QTest::qWaitForWindowExposed(plate.get()));
        // The range opens on all customers, their short names beside the codes.
        QCOMPARE(plate->box(QStringLiteral("txt客戶代號(0)"))->text(), QStringLiteral("A01"));
        QCOMPARE(plate->box(QStringLiteral("txt客戶代號(1)"))->text(), QStringLiteral("B02"));
        testsupport::screenshot(plate.get(), QStringLiteral("plate_keeping_dialog.png"));
        QTest::mouseClick(plate->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("P001")));
        // A code no customer has stops, naming it, instead of opening that end.
        plate->box(QStringLiteral("txt客戶代號(0)"))->setText(QStringLiteral("Q99"));
        QTest::mouseClick(plate->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        // The count stays at 1: the unknown code stopped the preview before any document was made.
        QCOMPARE(shown.size(), 1);
        QVERIFY(msg.shown.last().text.contains(QStringLiteral("Q99")));

        std::unique_ptr<ui::ReportDialog> audit(createOrderAuditDialog());
        audit->show();
        QVERIFY(QTest::qWaitForWindowExposed(audit.get()));
        QCOMPARE(audit->box(QStringLiteral("txt日期_起"))->text(), QStringLiteral("1040801"));
        QCOMPARE(audit->box(QStringLiteral("txt年月_起"))->text(), QStringLiteral("10408"));
        QCOMPARE(audit->box(QStringLiteral("txt年月_末"))->text(), QStringLiteral("10408"));
        testsupport::screenshot(audit.get(), QStringLiteral("order_audit_dialog.png"));
        // Option 1 switches from order dates to billing months, and from then on the month boxes
        // must be filled.
        audit->option(QStringLiteral("sopt日期"), 1)->click();
        audit->box(QStringLiteral("txt年月_末"))->clear();
        QTest::mouseClick(audit->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(msg.shown.last().text, QStringLiteral("「請款年月」日期輸入錯誤!"));
        audit->box(QStringLiteral("txt年月_末"))->setText(QStringLiteral("10408"));
        QTest::mouseClick(audit->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        // One document came from the plate dialog and one from this one, so the click with the
        // empty month delivered nothing.
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[1].texts(1).contains(QStringLiteral("請款年月：")));
        report::setDeliveryForTests({});
    }
};

// As the class is declared in this source file, moc's output has to be included below for its
// slots to be found.
ZANTHE_TEST_CLASS(OrderListsTest)
#include "order_lists_test.moc"
