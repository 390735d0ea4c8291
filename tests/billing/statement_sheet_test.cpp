// The statement sheet writer on fixture lines, read back from the written file: paging around
// the foot's fit boundary, page numbers per statement, order cells on an order's first line,
// the column-A texts, the options, the 千車 rule, text cells, the foot's tax, and the look.

#include "billing/statement_export_sheet.h"
#include "core/money.h"
#include "statement_workbook_reader.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"
#include "xlsx_reader.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using billing::StatementRequest;
using billing::StatementSheetKind;
using billing::StatementSheetLine;
using billing::StatementSheetWriter;
using stmttest::StatementBook;

// QTest::addColumn and QFETCH carry the kind through Qt's meta-type system, so the type is
// declared to it here. The macro has to stand at global scope, outside the unnamed namespace
// below, and ahead of the first test that uses the kind as a column.
Q_DECLARE_METATYPE(billing::StatementSheetKind)

namespace {

// The amount is a plain input and is not computed from the other fields: quantity 2 at unit price
// 50 matches the default of 100, but a test that passes another amount leaves both as they are.
// With tax rate 5, a statement of one default line has total 100, tax 5 and grand total 105, the
// figures headAndFoot expects.
StatementSheetLine sheetLine(const QString& customer, const QString& order, const QString& amount = "100") {
    StatementSheetLine l;
    l.customerCode = customer;
    l.billingMonth = QStringLiteral("11408");
    l.orderNo = order;
    l.date = QStringLiteral("1140815");
    l.size = QStringLiteral("16K");
    // The customer's own order number follows the order, so O1 gives PO-O1. A test can therefore
    // tell from the text alone which line and which of the two number fields a cell came from.
    l.customerOrderNo = QStringLiteral("PO-") + order;
    l.itemName = QStringLiteral("型錄");
    l.itemName2 = QStringLiteral("內頁");
    l.quantity = QStringLiteral("2");
    l.unit = QStringLiteral("令");
    l.unitPrice = QStringLiteral("50");
    l.colours = QStringLiteral("4+4");
    l.plates = QStringLiteral("3");
    l.amount = amount;
    l.remark = QStringLiteral("急件");
    l.customerName = QStringLiteral("客戶") + customer + QStringLiteral("股份有限公司");
    l.zipCode = QStringLiteral("100");
    l.address = QStringLiteral("台北市中正路1號");
    l.contact = QStringLiteral("王小明");
    l.phone = QStringLiteral("02-23456789");
    l.fax = QStringLiteral("02-23456780");
    // Company 1 selects the first letterhead of sheetRequest. Tests that need the second one
    // overwrite this field after the call.
    l.company = QStringLiteral("1");
    l.taxRate = QStringLiteral("5");
    l.paymentMethod = QStringLiteral("月結30天");
    l.taxId = QStringLiteral("04567890");
    return l;
}

// A request with the options off, large type and both letterheads.
StatementRequest sheetRequest() {
    StatementRequest p;
    // Type size matters to one layout: with largeType false, table 2 writes the whole order number
    // in column A. Tests that compare the short form rely on this default of true.
    p.largeType = true;
    p.first = {QStringLiteral("甲印刷廠"), QStringLiteral("台北市一路1號"), QStringLiteral("02-1111"),
               QStringLiteral("02-1112")};
    // The two profiles differ in name, address, phone and fax, so a letterhead that mixes fields
    // from both cannot match either expected line.
    p.second = {QStringLiteral("乙印刷廠"), QStringLiteral("新北市二路2號"), QStringLiteral("02-2221"),
                QStringLiteral("02-2222")};
    p.remark = QStringLiteral("請於月底前付款");
    p.systemText = QStringLiteral("本公司保留權利");
    return p;
}

// Runs the writer end to end and reads the result back from disk, so the tests judge the stored
// file and not the writer's state. Lines go in the order given, because the writer starts
// statements and orders by comparing neighbours, and their order decides the layout.
StatementBook written(StatementSheetKind kind, const StatementRequest& r,
                      const QVector<StatementSheetLine>& lines) {
    // The directory lives for the whole run and each call writes the same file name again. A
    // returned book's path therefore names the latest workbook written. A test that reopens the
    // file by path must do so before it calls this function again.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stmt.xlsx"));
    office::Workbook book(path);
    StatementSheetWriter w(book.addSheet(QStringLiteral("Sheet1")), kind, r);
    for (const StatementSheetLine& l : lines)
        w.add(l);
    // A call to add carries no sign that its line is the last one, so the closing statement is
    // completed here. This has to come before save, or the file would be stored without what
    // finish still writes.
    w.finish();
    book.save();
    return StatementBook(path);
}

// Gives each line an order number of its own, padded to five digits: i = 0 becomes O00001 and i =
// 34 becomes O00035. As no two neighbours share an order, each line is an order's first line, and
// its column A is filled.
QVector<StatementSheetLine> orderLines(const QString& customer, int count) {
    QVector<StatementSheetLine> lines;
    for (int i = 0; i < count; ++i)
        lines << sheetLine(customer, QStringLiteral("O%1").arg(i + 1, 5, 10, QLatin1Char('0')));
    return lines;
}

// Column letter of the page number, the grand total and the last column of each kind.
QString pageColumn(StatementSheetKind k) {
    // Table 2 keeps its page number in K although its last column is L, so this cannot be replaced
    // by lastColumn. Table 2-1 takes the K branch in both functions.
    return k == StatementSheetKind::Finishing ? QStringLiteral("I") : QStringLiteral("K");
}
QString lastColumn(StatementSheetKind k) {
    return k == StatementSheetKind::Table2      ? QStringLiteral("L")
           : k == StatementSheetKind::Finishing ? QStringLiteral("I")
                                                : QStringLiteral("K");
}

// Excel's stored width of a column `characters` wide (a 7-pixel digit, 5 pixels padding).
double storedWidth(double characters) {
    // Whole pixels come first, then the width is cut down to a 256th of a character. For 9
    // characters: 63 + 5 = 68 pixels, 68 / 7 × 256 = 2486.86, floored to 2486, and 2486 / 256 =
    // 9.7109375. Rounding to nearest instead of flooring would give 2487 and miss the stored
    // value.
    const int pixels = int(characters * 7 + 0.5) + 5;
    return std::floor(pixels / 7.0 * 256) / 256;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the slot of the same name; the pairing rests on the names alone. Slots without such a partner
// run once. Because Q_OBJECT stands in a .cpp file, the generated .moc has to be included at the
// end of it.
class StatementSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paging_data();
    void paging();
    void headAndFoot_data();
    void headAndFoot();
    void letterheadByCompany_data();
    void letterheadByCompany();
    void orderCellsOnFirstLine_data();
    void orderCellsOnFirstLine();
    void columnA_data();
    void columnA();
    void options();
    void thousandRunRule_data();
    void thousandRunRule();
    void textCellsKeepLeadingZeros();
    void table2_1HasNoColumnL();
    void finishingColumns();
    void footTax_data();
    void footTax();
    void footTotalOnTheDigits();
    void widthsHeightsAndPageSetup_data();
    void widthsHeightsAndPageSetup();
};

// A page is a block of 41 rows: 7 head rows, then 34 rows for lines and foot. The foot needs 3
// rows together, so it fits below at most 31 lines. The rows step over that limit and over the
// full page, and each ends with the row where the next statement's block begins.
void StatementSheetTest::paging_data() {
    QTest::addColumn<StatementSheetKind>("kind");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("lastLineRow");
    QTest::addColumn<int>("footRow");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("nextStatementRow");
    const QList<std::pair<const char*, StatementSheetKind>> kinds = {{"table 1", StatementSheetKind::Table1},
                                                                     {"table 2", StatementSheetKind::Table2}};
    for (const auto& [name, kind] : kinds) {
        const QByteArray n(name);
        // One line at row 8 puts the foot at row 9, yet the next statement starts at row 42: a
        // short page still takes its full 41 rows.
        QTest::newRow(n + ", 1 line") << kind << 1 << 8 << 9 << 1 << 42;
        QTest::newRow(n + ", 31 lines: foot on the last three rows") << kind << 31 << 38 << 39 << 1 << 42;
        QTest::newRow(n + ", 32 lines: foot alone under a second head") << kind << 32 << 39 << 49 << 2 << 83;
        QTest::newRow(n + ", 34 lines: the page full, foot on the next") << kind << 34 << 41 << 49 << 2 << 83;
        QTest::newRow(n + ", 35 lines: a line on the next page") << kind << 35 << 49 << 50 << 2 << 83;
    }
    QTest::newRow("finishing, 33 lines") << StatementSheetKind::Finishing << 33 << 40 << 49 << 2 << 83;
}

// Writes one statement of the given length and a second one for another customer, then checks line
// rows, foot, page heads and the start of the second statement against the expected rows.
void StatementSheetTest::paging() {
    QFETCH(StatementSheetKind, kind);
    QFETCH(int, lines);
    QFETCH(int, lastLineRow);
    QFETCH(int, footRow);
    QFETCH(int, pages);
    QFETCH(int, nextStatementRow);
    QVector<StatementSheetLine> rows = orderLines(QStringLiteral("C1"), lines);
    StatementSheetLine second = sheetLine(QStringLiteral("C2"), QStringLiteral("X9"));
    // The second customer also gets the second letterhead. This shows that the letterhead is
    // chosen afresh for a new statement and is not carried over from the first one.
    second.company = QStringLiteral("2");
    rows << second;
    const StatementBook b = written(kind, sheetRequest(), rows);
    const QString amountCol =
        kind == StatementSheetKind::Finishing ? QStringLiteral("H") : QStringLiteral("K");
    const QString pageCol = pageColumn(kind);

    // Lines: the last one where expected, none on a head's or a foot's row.
    QList<int> lineRows;
    // Finds line rows by their numeric amount. The offset (r - 1) % 41 is 0 for a block's first
    // row and 7 for its first line row, so the bound drops the page number that the tables keep in
    // column K. Finishing holds its grand total in H, the amount column, and the test on column A
    // drops that foot row.
    for (int r : b.rowsWithValue(amountCol))
        if ((r - 1) % 41 >= 7 && b.cell(amountCol + QString::number(r)).number &&
            b.text(QStringLiteral("A%1").arg(r)) != QStringLiteral("合　　計:"))
            lineRows << r;
    // The extra one is the second customer's single line. A line lost or written twice at a page
    // break would change this count.
    QCOMPARE(lineRows.size(), lines + 1);
    QCOMPARE(lineRows[lines - 1], lastLineRow);

    // The foot after the last line, with the statement's total.
    QCOMPARE(b.text(QStringLiteral("A%1").arg(footRow)), QStringLiteral("合　　計:"));
    // The total is checked as a numeric cell before its value is compared, as text that looks like
    // 3100 would not add up in a spreadsheet.
    QVERIFY(b.cell(QStringLiteral("B%1").arg(footRow)).number);
    QCOMPARE(b.number(QStringLiteral("B%1").arg(footRow)), double(lines * 100));
    QCOMPARE(b.text(QStringLiteral("A%1").arg(footRow + 1)), QStringLiteral("收款方式:"));
    QCOMPARE(b.text(QStringLiteral("A%1").arg(footRow + 2)), QStringLiteral("請於月底前付款"));
    // States the fit rule apart from the table of expected rows: foot row 39 gives 38 + 3 = 41 and
    // passes, while row 40 would give 42. It guards new data rows as well.
    QVERIFY((footRow - 1) % 41 + 3 <= 41);

    // Each page of the statement under its own head, numbered from 1.
    for (int p = 1; p <= pages; ++p) {
        // First row of page p: 1 for page 1 and 42 for page 2. Within the block the title is at
        // offset 2, the customer code at 3 and the page number at 4.
        const int top = 41 * (p - 1) + 1;
        QCOMPARE(b.text(QStringLiteral("A%1").arg(top + 2)), QStringLiteral("請款明細表"));
        QCOMPARE(b.number(pageCol + QString::number(top + 4)), double(p));
        QCOMPARE(b.text(QStringLiteral("B%1").arg(top + 3)), QStringLiteral("C1"));
    }
    // The next statement on a new block, page 1 again, its own customer and letterhead.
    QCOMPARE(b.text(QStringLiteral("A%1").arg(nextStatementRow)), QStringLiteral("乙印刷廠"));
    QCOMPARE(b.text(QStringLiteral("B%1").arg(nextStatementRow + 3)), QStringLiteral("C2"));
    QCOMPARE(b.number(pageCol + QString::number(nextStatementRow + 4)), 1.0);
    // The second statement's line is the last amount found, on the eighth row of its own block:
    // for a start at 83 that is row 90.
    QCOMPARE(lineRows.last(), nextStatementRow + 7);
    QCOMPARE(b.text(QStringLiteral("A%1").arg(nextStatementRow + 8)), QStringLiteral("合　　計:"));
    QCOMPARE(b.text(QStringLiteral("B%1").arg(nextStatementRow + 8)), QStringLiteral("100"));
    // The sheet ends with the third foot row of the last statement. Its block is not filled up
    // with further rows.
    QCOMPARE(b.lastRow(), nextStatementRow + 10);
    // Between the first foot and the next block, column A has to be empty. When the foot ends
    // exactly on the block's end, as with 31 lines (42 up to but not including 42), the loop has
    // nothing to check.
    for (int r = footRow + 3; r < nextStatementRow; ++r)
        QVERIFY2(!b.rowsWithValue(QStringLiteral("A")).contains(r), qPrintable(QString::number(r)));
}

// Expected cells are written as ref=value, for a statement with a single line: head in rows 1 to
// 7, the line at row 8, foot in rows 9 to 11. The billing month 11408 is expected as 114年8月,
// without the leading zero of the month.
void StatementSheetTest::headAndFoot_data() {
    QTest::addColumn<StatementSheetKind>("kind");
    QTest::addColumn<QStringList>("head5");  // cells of head row 5: ref=value
    QTest::addColumn<QStringList>("head6");  // head row 6
    QTest::addColumn<QStringList>("head7");  // the column captions
    QTest::addColumn<QStringList>("foot");   // foot rows 1 and 2 (rows 9, 10)
    QTest::addColumn<QStringList>("merges"); // every merge of the first page
    QTest::addColumn<QString>("grandCell");
    QTest::addColumn<QStringList>("centred"); // cells centred on the foot rows
    QTest::addColumn<QStringList>("leftAligned");

    QTest::newRow("table 1") << StatementSheetKind::Table1
                             << QStringList{"A5=通訊地址:", "B5=100 台北市中正路1號", "I5=頁　　次:", "K5=1"}
                             << QStringList{"A6=聯  絡  人:", "B6=王小明",    "C6=聯絡電話:",
                                            "D6=02-23456789", "F6=傳真號碼:", "G6=02-23456780",
                                            "I6=請款年月:",   "K6=114年8月"}
                             << QStringList{"A7=日期-單號", "B7=品　　名", "D7=客戶單號", "E7=尺寸",
                                            "F7=數量",      "G7=單位",     "H7=單價",     "I7=正+反",
                                            "J7=台",        "K7=金額"}
                             << QStringList{"A9=合　　計:",  "B9=100",      "D9=稅　　額:",  "E9=5",
                                            "H9=總　　計:",  "I9=105",      "A10=收款方式:", "B10=月結30天",
                                            "D10=統一編號:", "E10=04567890"}
                             << QStringList{"A1:K1", "A2:K2", "A3:K3", "C4:K4",   "B5:H5",   "I5:J5", "D6:E6",
                                            "G6:H6", "I6:J6", "B7:C7", "A11:G11", "H11:K11", "I9:K9"}
                             << "I9" << QStringList{"A9", "A10", "D9", "D10", "H9", "H10"}
                             << QStringList{"B9", "E9", "E10", "I9", "A11", "H11", "B4", "K5", "C4"};
    // Here the item name spans B to D, so the tax label and tax id label move to E and their
    // values to F. The cells expected as centred are still D9 and D10, while E9 and E10 are
    // expected as left aligned.
    QTest::newRow("table 2") << StatementSheetKind::Table2
                             << QStringList{"A5=通訊地址:", "B5=100 台北市中正路1號", "I5=頁　　次:", "K5=1"}
                             << QStringList{"A6=聯  絡  人:", "B6=王小明",    "C6=聯絡電話:",
                                            "D6=02-23456789", "F6=傳真號碼:", "G6=02-23456780",
                                            "I6=請款年月:",   "K6=114年8月"}
                             << QStringList{"A7=單  號", "B7=品　　　　名", "E7=尺寸", "F7=數量", "G7=單位",
                                            "H7=單價",   "I7=正+反",        "J7=台",   "K7=金額", "L7=備註"}
                             << QStringList{"A9=合　　計:",  "B9=100",      "E9=稅　　額:",  "F9=5",
                                            "H9=總　　計:",  "I9=105",      "A10=收款方式:", "B10=月結30天",
                                            "E10=統一編號:", "F10=04567890"}
                             << QStringList{"A1:L1",   "A2:L2",   "A3:L3", "C4:L4", "B5:H5",
                                            "I5:J5",   "D6:E6",   "G6:H6", "I6:J6", "B7:D7",
                                            "A11:G11", "H11:K11", "F9:G9", "I9:K9", "F10:G10"}
                             << "I9" << QStringList{"A9", "A10", "D9", "D10", "H9", "H10"}
                             << QStringList{"B9", "E9", "E10", "F9", "F10", "I9", "A11", "H11"};
    // Finishing has nine columns, so page number and month are in I, the right-hand part of the
    // foot begins at G, and the grand total is in H.
    QTest::newRow("finishing")
        << StatementSheetKind::Finishing
        << QStringList{"A5=通訊地址:", "B5=100 台北市中正路1號", "H5=頁　　次:", "I5=1"}
        << QStringList{"A6=聯  絡  人:", "B6=王小明",      "C6=聯絡電話:", "D6=02-23456789",
                       "E6=傳真號碼:",   "F6=02-23456780", "H6=請款年月:", "I6=114年8月"}
        << QStringList{"A7=訂單單號", "B7=日　期", "C7=品　　　　名", "E7=數量",
                       "F7=單位",     "G7=單價",   "H7=小計",         "I7=備註"}
        << QStringList{"A9=合　　計:", "B9=100",        "D9=稅　　額:", "E9=5",          "G9=總　　計:",
                       "H9=105",       "A10=收款方式:", "B10=月結30天", "D10=統一編號:", "E10=04567890"}
        << QStringList{"A1:I1", "A2:I2", "A3:I3", "C4:I4", "B5:G5", "F6:G6", "C7:D7", "A11:F11", "G11:I11"}
        << "H9" << QStringList{"A9", "A10", "D9", "D10", "G9", "G10"}
        << QStringList{"B9", "E9", "A11", "G11", "I5"};
}

void StatementSheetTest::headAndFoot() {
    QFETCH(StatementSheetKind, kind);
    QFETCH(QStringList, head5);
    QFETCH(QStringList, head6);
    QFETCH(QStringList, head7);
    QFETCH(QStringList, foot);
    QFETCH(QStringList, merges);
    QFETCH(QString, grandCell);
    QFETCH(QStringList, centred);
    QFETCH(QStringList, leftAligned);
    // The code 0012 has leading zeros, so a cell stored as a number would come back as 12 and fail
    // the check on B4.
    const StatementBook b =
        written(kind, sheetRequest(), {sheetLine(QStringLiteral("0012"), QStringLiteral("O1"))});
    const QString last = lastColumn(kind);

    QCOMPARE(b.text("A1"), QStringLiteral("甲印刷廠"));
    QCOMPARE(b.text("A2"), QStringLiteral("台北市一路1號　TEL：02-1111　FAX：02-1112"));
    QCOMPARE(b.text("A3"), QStringLiteral("請款明細表"));
    const QList<std::tuple<QString, QString, double, bool, double>> titles = {
        {"A1", "標楷體", 20, true, 23}, {"A2", "新細明體", 10, false, 16.5}, {"A3", "標楷體", 18, true, 21}};
    // Each title row carries its own font, size, weight and row height. Size and height have to
    // change together, or a taller letterhead would no longer match its row.
    for (const auto& [ref, font, size, bold, height] : titles) {
        QCOMPARE(b.cell(ref).font, font);
        QCOMPARE(b.cell(ref).size, size);
        QCOMPARE(b.cell(ref).bold, bold);
        QCOMPARE(b.cell(ref).align, QStringLiteral("center"));
        QCOMPARE(b.height(StatementBook::rowOf(ref)), height);
    }
    QCOMPARE(b.text("A4"), QStringLiteral("客戶名稱:"));
    QCOMPARE(b.text("B4"), QStringLiteral("0012"));
    QCOMPARE(b.text("C4"), QStringLiteral("[ 客戶0012股份有限公司 ]"));
    for (const QStringList& row : {head5, head6, head7, foot})
        for (const QString& c : row) {
            // The reference is what stands before the first equals sign and the value is the whole
            // rest, so a value may itself contain that sign.
            const QString ref = c.section(u'=', 0, 0), value = c.section(u'=', 1);
            QCOMPARE(b.text(ref), value);
        }
    QVERIFY(b.cell(pageColumn(kind) + "5").number);
    // Walks the columns by character code, which works because the last column is a single letter,
    // I, K or L. Borders are checked in each column, since a rule across the table consists of one
    // border per cell and a gap would show in print.
    for (QChar c = u'A'; c <= last[0]; c = QChar(c.unicode() + 1)) {
        QCOMPARE(b.cell(QString(c) + "7").align, QStringLiteral("center"));
        QCOMPARE(b.cell(QString(c) + "6").bottom, QStringLiteral("medium"));
        QCOMPARE(b.cell(QString(c) + "7").bottom, QStringLiteral("thin"));
        QCOMPARE(b.cell(QString(c) + "9").top, QStringLiteral("medium"));
        QCOMPARE(b.cell(QString(c) + "10").bottom, QStringLiteral("medium"));
        QVERIFY(b.cell(QString(c) + "11").bottom.isEmpty());
    }
    // The order in which merges are stored carries no meaning, so both lists are sorted first.
    // Comparing the whole lists also catches a merge that nobody expects, which a search for each
    // expected one would miss.
    QStringList gotMerges = b.merges, wantMerges = merges;
    gotMerges.sort();
    wantMerges.sort();
    QCOMPARE(gotMerges, wantMerges);
    for (const QString& ref : centred)
        QCOMPARE(b.cell(ref).align, QStringLiteral("center"));
    for (const QString& ref : leftAligned)
        QVERIFY2(b.cell(ref).align == u"left", qPrintable(ref));
    QCOMPARE(b.cell(grandCell).font, QStringLiteral("新細明體"));
    QCOMPARE(b.cell(grandCell).size, 14.0);
    QVERIFY(b.cell(grandCell).bold);
    QCOMPARE(b.cell("A11").size, 11.0);
    QCOMPARE(b.cell(kind == StatementSheetKind::Finishing ? "G11" : "H11").size, 10.0);
    QCOMPARE(b.text(kind == StatementSheetKind::Finishing ? "G11" : "H11"), QStringLiteral("本公司保留權利"));
    // Every cell written is centred vertically.
    for (auto it = b.cells.begin(); it != b.cells.end(); ++it)
        if (it->styled) QVERIFY2(it->valign == u"center", qPrintable(it.key()));
}

// Company 2 alone selects the second profile. An empty value or an unknown one such as 3 falls
// back to the first, so a statement still gets a letterhead.
void StatementSheetTest::letterheadByCompany_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::newRow("1: first profile") << "1"
                                      << "甲印刷廠"
                                      << "台北市一路1號　TEL：02-1111　FAX：02-1112";
    QTest::newRow("2: second profile") << "2"
                                       << "乙印刷廠"
                                       << "新北市二路2號　TEL：02-2221　FAX：02-2222";
    QTest::newRow("empty: first profile") << ""
                                          << "甲印刷廠"
                                          << "台北市一路1號　TEL：02-1111　FAX：02-1112";
    QTest::newRow("3: first profile") << "3"
                                      << "甲印刷廠"
                                      << "台北市一路1號　TEL：02-1111　FAX：02-1112";
}

void StatementSheetTest::letterheadByCompany() {
    QFETCH(QString, company);
    QFETCH(QString, name);
    QFETCH(QString, address);
    StatementSheetLine l = sheetLine(QStringLiteral("C1"), QStringLiteral("O1"));
    l.company = company;
    const StatementBook b = written(StatementSheetKind::Table1, sheetRequest(), {l});
    QCOMPARE(b.text("A1"), name);
    QCOMPARE(b.text("A2"), address);
}

// Each string lists column letters, one character per column. Table 2 has L among the order cells
// because that column repeats the customer's order number. Columns that may be empty, such as C in
// the tables, are in neither list.
void StatementSheetTest::orderCellsOnFirstLine_data() {
    QTest::addColumn<StatementSheetKind>("kind");
    QTest::addColumn<QString>("orderCells"); // filled on an order's first line only
    QTest::addColumn<QString>("everyLine");  // filled on every line
    QTest::newRow("table 1") << StatementSheetKind::Table1 << "ADE"
                             << "BFGHIJK";
    QTest::newRow("table 2") << StatementSheetKind::Table2 << "ADEL"
                             << "BFGHIJK";
    QTest::newRow("table 2-1") << StatementSheetKind::Table2_1 << "ADE"
                               << "BFGHIJK";
    QTest::newRow("finishing") << StatementSheetKind::Finishing << "AB"
                               << "CEFGHI";
}

void StatementSheetTest::orderCellsOnFirstLine() {
    QFETCH(StatementSheetKind, kind);
    QFETCH(QString, orderCells);
    QFETCH(QString, everyLine);
    // O1 of 3 lines; O2 between O1's lines; O1 again (begins again); 33 more lines of O3 so
    // that O3 continues onto a second page; then C2 whose first order is also O3.
    QVector<StatementSheetLine> rows;
    // The order number is compared with the line before and not with the whole statement: the
    // second run of O1 at row 12 counts as a new order and has its cells filled again.
    const QStringList orders = {"O1", "O1", "O1", "O2", "O1"};
    for (const QString& o : orders)
        rows << sheetLine(QStringLiteral("C1"), o);
    // With the 5 lines before, this makes 38 lines: 34 on page 1 and 4 on page 2. O3 begins at row
    // 13 and continues at row 49, where its order cells must stay empty, as a page break does not
    // begin an order again.
    for (int i = 0; i < 33; ++i)
        rows << sheetLine(QStringLiteral("C1"), QStringLiteral("O3"));
    // The same order number follows directly, but under another customer. The new statement must
    // fill the order cells again, which fails if the writer remembers the last order across
    // statements.
    rows << sheetLine(QStringLiteral("C2"), QStringLiteral("O3"));
    const StatementBook b = written(kind, sheetRequest(), rows);
    // Line rows: 8 … 41 on page 1 (34 lines), 49 … 52 on page 2, then C2's first line.
    QList<int> firstLines = {8, 11, 12, 13}; // O1, O2, O1 again, O3
    const int c2Row = 41 * 2 + 8;            // the foot of C1 fits on page 2 (rows 53 … 55)
    firstLines << c2Row;
    QList<int> lineRows;
    for (int r = 8; r <= 41; ++r)
        lineRows << r;
    for (int r = 49; r <= 52; ++r)
        lineRows << r;
    lineRows << c2Row;
    // For an order cell the condition holds in two cases: filled on a first line, or empty on any
    // other line. The remaining columns must have text on each of these rows, including continued
    // orders.
    for (int r : lineRows) {
        for (QChar c : orderCells)
            QVERIFY2(b.text(QString(c) + QString::number(r)).isEmpty() != firstLines.contains(r),
                     qPrintable(QString(c) + QString::number(r)));
        for (QChar c : everyLine)
            QVERIFY2(!b.text(QString(c) + QString::number(r)).isEmpty(),
                     qPrintable(QString(c) + QString::number(r)));
    }
}

// The short form joins month and day with the last four characters of the order number: 1140815
// and A11400012 give 0815-0012. Small type switches to the whole order number in table 2, but not
// in table 1 or table 2-1.
void StatementSheetTest::columnA_data() {
    QTest::addColumn<StatementSheetKind>("kind");
    QTest::addColumn<bool>("smallType");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("a");
    const auto t1 = StatementSheetKind::Table1, t2 = StatementSheetKind::Table2,
               t21 = StatementSheetKind::Table2_1;
    QTest::newRow("table 1: month-day and the order's last four") << t1 << false << "1140815"
                                                                  << "A11400012"
                                                                  << "0815-0012";
    // Without a date, two full-width blanks take the place of the four digits, so the hyphen and
    // the order digits keep their position in the column.
    QTest::newRow("table 1: empty date") << t1 << false << ""
                                         << "A11400012"
                                         << "　　-0012";
    // An order number shorter than four characters is used as it is, without padding: 12 gives
    // 0815-12.
    QTest::newRow("table 1: short order number whole") << t1 << false << "1140815"
                                                       << "12"
                                                       << "0815-12";
    QTest::newRow("table 1: small type changes nothing") << t1 << true << "1140815"
                                                         << "A11400012"
                                                         << "0815-0012";
    QTest::newRow("table 2: large type") << t2 << false << "1140815"
                                         << "A11400012"
                                         << "0815-0012";
    QTest::newRow("table 2: small type, the whole number") << t2 << true << "1140815"
                                                           << "A11400012"
                                                           << "A11400012";
    QTest::newRow("table 2: small type, empty date") << t2 << true << ""
                                                     << "A11400012"
                                                     << "A11400012";
    QTest::newRow("table 2-1: small type, still short") << t21 << true << "1140815"
                                                        << "A11400012"
                                                        << "0815-0012";
    QTest::newRow("table 2-1: empty date") << t21 << false << ""
                                           << "A11400012"
                                           << "　　-0012";
}

void StatementSheetTest::columnA() {
    QFETCH(StatementSheetKind, kind);
    QFETCH(bool, smallType);
    QFETCH(QString, date);
    QFETCH(QString, order);
    QFETCH(QString, a);
    StatementRequest p = sheetRequest();
    p.largeType = !smallType;
    StatementSheetLine l = sheetLine(QStringLiteral("C1"), order);
    l.date = date;
    // The same line is added twice, so row 9 is the second line of one order and its column A has
    // to be empty.
    const StatementBook b = written(kind, p, {l, l});
    QCOMPARE(b.text("A8"), a);
    QVERIFY(!b.cell("A8").number);
    // Either form is accepted, a cell that is absent or a styled cell without text, because both
    // look the same on the sheet.
    QVERIFY(!b.has("A9") || b.text("A9").isEmpty()); // the order's second line
}

void StatementSheetTest::options() {
    const QVector<StatementSheetLine> two = {sheetLine("C1", "O1"), sheetLine("C1", "O2")};
    {
        // Without the customer's order number, column D is free in table 1. The item name caption
        // then spans B to D instead of B to C, and the cells below take the name's left alignment.
        StatementRequest p = sheetRequest();
        p.withoutCustomerOrderNo = true;
        const StatementBook b = written(StatementSheetKind::Table1, p, two);
        QCOMPARE(b.text("B7"), QStringLiteral("品　　　　名"));
        QVERIFY(b.merged("B7:D7"));
        QVERIFY(!b.merged("B7:C7"));
        QVERIFY(b.text("D7").isEmpty());
        QVERIFY(b.text("D8").isEmpty() && b.text("D9").isEmpty());
        for (const char* ref : {"B8", "C8", "D8"})
            QCOMPARE(b.cell(ref).align, QStringLiteral("left"));
    }
    {
        // In table 2 the second item name is in column D, and this option empties it. L is checked
        // as well, to show that the customer's order number stays. Switching the option back then
        // has to bring the second name back.
        StatementRequest p = sheetRequest();
        p.noSmallName = true;
        const StatementBook b = written(StatementSheetKind::Table2, p, two);
        QVERIFY(b.text("D8").isEmpty() && b.text("D9").isEmpty());
        QCOMPARE(b.text("L8"), QStringLiteral("PO-O1"));
        p.noSmallName = false;
        QCOMPARE(written(StatementSheetKind::Table2, p, two).text("D9"), QStringLiteral("內頁"));
    }
    for (StatementSheetKind kind : {StatementSheetKind::Table1, StatementSheetKind::Table2}) {
        StatementRequest p = sheetRequest();
        const QString last = lastColumn(kind);
        // 35 lines fill page 1 (rows 8 to 41) and put one line on page 2 at row 49. The rows
        // checked are thus the first line, the line before the block's end and a line after the
        // page break.
        const StatementBook ruled = written(kind, p, orderLines("C1", 35));
        for (int r : {8, 40, 49})
            QCOMPARE(ruled.cell(QStringLiteral("%1%2").arg(last).arg(r)).bottom, QStringLiteral("thin"));
        QVERIFY(ruled.cell("A41").bottom.isEmpty()); // a block's last row
        QVERIFY(ruled.cell(last + "41").bottom.isEmpty());
        p.noSeparator = true;
        const StatementBook plain = written(kind, p, orderLines("C1", 35));
        for (int r : {8, 40, 49})
            QVERIFY(plain.cell(QStringLiteral("A%1").arg(r)).bottom.isEmpty());
        // The option removes the rules between lines, while the one below the captions belongs to
        // the head and has to remain.
        QCOMPARE(plain.cell("A7").bottom, QStringLiteral("thin")); // the head's own rule stays
    }
}

// With the setting on, a quantity above 0 and below 1 in the unit 千車 is shown as 1. The rows
// surround that range: 0 and -0.5 stay, 1.2 stays, and another unit, the setting off or the
// finishing sheet leave 0.5 unchanged.
void StatementSheetTest::thousandRunRule_data() {
    QTest::addColumn<StatementSheetKind>("kind");
    QTest::addColumn<bool>("rule");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("shown");
    const auto t1 = StatementSheetKind::Table1, t2 = StatementSheetKind::Table2;
    QTest::newRow("0.5 千車 counts as one") << t1 << true << "千車"
                                            << "0.5" << 1.0;
    // The blanks around the unit are intended: the unit has to be recognised even when it is
    // stored with spaces at its ends.
    QTest::newRow("table 2 too") << t2 << true << " 千車 "
                                 << "0.5" << 1.0;
    QTest::newRow("zero stays") << t1 << true << "千車"
                                << "0" << 0.0;
    QTest::newRow("negative stays") << t2 << true << "千車"
                                    << "-0.5" << -0.5;
    QTest::newRow("1.2 stays") << t1 << true << "千車"
                               << "1.2" << 1.2;
    QTest::newRow("another unit") << t1 << true << "令"
                                  << "0.5" << 0.5;
    QTest::newRow("setting off") << t2 << false << "千車"
                                 << "0.5" << 0.5;
    QTest::newRow("finishing never") << StatementSheetKind::Finishing << true << "千車"
                                     << "0.5" << 0.5;
}

void StatementSheetTest::thousandRunRule() {
    QFETCH(StatementSheetKind, kind);
    QFETCH(bool, rule);
    QFETCH(QString, unit);
    QFETCH(QString, quantity);
    QFETCH(double, shown);
    StatementRequest p = sheetRequest();
    p.thousandRunsAtLeastOne = rule;
    StatementSheetLine l = sheetLine("C1", "O1", "250");
    l.unit = unit;
    l.quantity = quantity;
    const StatementBook b = written(kind, p, {l});
    const bool fin = kind == StatementSheetKind::Finishing;
    QCOMPARE(b.number(fin ? "E8" : "F8"), shown);
    // The amount of 250 would not agree with a quantity of 1 at price 50. Both the line and the
    // foot have to show the stored amount, so the rule touches the quantity cell and nothing that
    // is summed.
    QCOMPARE(b.number(fin ? "H8" : "K8"), 250.0); // the amount is never changed
    QCOMPARE(b.text("B9"), QStringLiteral("250"));
}

void StatementSheetTest::textCellsKeepLeadingZeros() {
    StatementSheetLine l = sheetLine("0012", "O1");
    l.phone = QStringLiteral("0223456789");
    l.fax = QStringLiteral("0223456780");
    l.contact = QStringLiteral("007");
    l.unit = QStringLiteral("01");
    l.colours = QStringLiteral("04");
    l.customerOrderNo = QStringLiteral("000123");
    l.amount = QStringLiteral("1,200"); // stored with separators: read whole
    const StatementBook b = written(StatementSheetKind::Table1, sheetRequest(), {l});
    // Codes, phone numbers and ids consist of digits but are not quantities. Stored as numbers
    // they would lose their zeros: 000123 would become 123, and 0223456789 would lose its area
    // code's first digit.
    const QStringList texts = {"B4=0012", "B6=007", "D6=0223456789", "G6=0223456780",
                               "G8=01",   "I8=04",  "D8=000123",     "E10=04567890"};
    for (const QString& c : texts) {
        const QString ref = c.section(u'=', 0, 0);
        QCOMPARE(b.text(ref), c.section(u'=', 1));
        QVERIFY2(!b.cell(ref).number, qPrintable(ref));
        // The value must be text by its cell type. A leading apostrophe, as typed by hand in a
        // spreadsheet, would become part of the stored text here.
        QVERIFY(!b.text(ref).startsWith(u'\''));
    }
    for (const char* ref : {"F8", "H8", "J8", "K8"})
        QVERIFY2(b.cell(ref).number, qPrintable(ref));
    QCOMPARE(b.number("K8"), 1200.0);
    QCOMPARE(b.number("B9"), 1200.0);
}

void StatementSheetTest::table2_1HasNoColumnL() {
    StatementRequest p = sheetRequest();
    p.largeType = false;
    p.withoutCustomerOrderNo = true;
    // 40 lines make two pages, so the second head at row 42 is covered too. Cells, merges, widths
    // and column styles are each searched for L, since any one of them would extend the sheet
    // beyond K.
    const StatementBook b = written(StatementSheetKind::Table2_1, p, orderLines("C1", 40));
    for (auto it = b.cells.begin(); it != b.cells.end(); ++it)
        QVERIFY2(StatementBook::columnOf(it.key()) != u"L", qPrintable(it.key()));
    for (const QString& m : b.merges)
        QVERIFY2(!m.contains(u'L'), qPrintable(m));
    // Columns are numbered from 1 in these maps, so 12 is L.
    QVERIFY(!b.widths.contains(12));
    QVERIFY(!b.columnLooks.contains(12));
    QVERIFY(b.merged("A1:K1") && b.merged("C4:K4") && b.merged("A42:K42"));
    // Row 41 ends the block and has no separator, while row 40 has one. This is the same rule as
    // in table 1 and table 2.
    QCOMPARE(b.cell("K41").bottom, QString());
    QCOMPARE(b.cell("K40").bottom, QStringLiteral("thin"));
    QCOMPARE(b.text("K7"), QStringLiteral("金額"));
}

void StatementSheetTest::finishingColumns() {
    StatementSheetLine l = sheetLine("C1", "F11400001", "1500");
    l.date = QStringLiteral("1140820");
    l.itemName = QStringLiteral(" 燙金 ");
    l.quantity = QStringLiteral("3");
    l.unit = QStringLiteral("張");
    l.unitPrice = QStringLiteral("500");
    // Adding one line twice gives rows 8 and 9 of a single order and the foot at row 10: 1500 +
    // 1500 = 3000, tax 150, grand total 3150.
    const StatementBook b = written(StatementSheetKind::Finishing, sheetRequest(), {l, l});
    QCOMPARE(b.text("A8"), QStringLiteral("F11400001"));
    QVERIFY(!b.cell("A8").number);
    // Finishing shows the date as stored, in a column of its own, and the whole order number
    // beside it. The short form of the tables is not used here.
    QCOMPARE(b.text("B8"), QStringLiteral("1140820"));
    QVERIFY(!b.cell("B8").number);
    // The blanks at both ends are part of the expected text, so trimming the name would break this
    // check.
    QCOMPARE(b.text("C8"), QStringLiteral(" 燙金 ")); // as stored
    QVERIFY(b.text("D8").isEmpty());
    QCOMPARE(b.number("E8"), 3.0);
    QCOMPARE(b.text("F8"), QStringLiteral("張"));
    QCOMPARE(b.number("G8"), 500.0);
    QCOMPARE(b.number("H8"), 1500.0);
    QCOMPARE(b.text("I8"), QStringLiteral("急件"));
    QVERIFY(b.text("A9").isEmpty() && b.text("B9").isEmpty());
    for (const char* ref : {"B8", "C8", "D8", "I8"})
        QCOMPARE(b.cell(ref).align, QStringLiteral("left"));
    QCOMPARE(b.number("B10"), 3000.0);
    QCOMPARE(b.number("H10"), 3150.0);
    QVERIFY(!b.has("J8"));
}

// Figures are whole units with halves rounded away from zero, and the grand total is the shown
// total plus the shown tax. For 1234 at 5 the tax is 61.7, shown as 62, and 1,234 + 62 = 1,296.
void StatementSheetTest::footTax_data() {
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("grand");
    QTest::newRow("1234 at 5") << QStringList{"1000", "234"} << "5"
                               << "1,234"
                               << "62"
                               << "1,296";
    QTest::newRow("1000 at 5") << QStringList{"1000"} << "5"
                               << "1,000"
                               << "50"
                               << "1,050";
    QTest::newRow("1009: 50.45 below the half") << QStringList{"1009"} << "5"
                                                << "1,009"
                                                << "50"
                                                << "1,059";
    // The tax is exactly 50.50 and goes up to 51. Rounding halves to the even number would give
    // 50, so this row together with 1009 fixes the rule on both sides of the half.
    QTest::newRow("1010: 50.50 on the half") << QStringList{"1010"} << "5"
                                             << "1,010"
                                             << "51"
                                             << "1,061";
    QTest::newRow("12345: 617.25") << QStringList{"12345"} << "5"
                                   << "12,345"
                                   << "617"
                                   << "12,962";
    // The total 1000.5 is shown as 1,001 and the tax of about 50.03 as 50. The grand total of
    // 1,051 agrees with the two figures printed beside it.
    QTest::newRow("fractional total") << QStringList{"1000.5"} << "5"
                                      << "1,001"
                                      << "50"
                                      << "1,051";
    QTest::newRow("fractional total below the half") << QStringList{"1000", "0.4"} << "5"
                                                     << "1,000"
                                                     << "50"
                                                     << "1,050";
    // Rounding away from zero makes a credit the mirror image of a charge: -1000.5 becomes -1,001.
    // Rounding halves upwards would give -1,000 here.
    QTest::newRow("negative fractional total mirrors") << QStringList{"-1000.5"} << "5"
                                                       << "-1,001"
                                                       << "-50"
                                                       << "-1,051";
    QTest::newRow("zero rate") << QStringList{"1234"} << "0"
                               << "1,234"
                               << "0"
                               << "1,234";
    // An empty rate counts as zero tax. The tax cell still shows 0 and is not left blank.
    QTest::newRow("empty rate") << QStringList{"1234"} << ""
                                << "1,234"
                                << "0"
                                << "1,234";
    QTest::newRow("zero total") << QStringList{"0"} << "5"
                                << "0"
                                << "0"
                                << "0";
    QTest::newRow("negative total mirrors") << QStringList{"-1010"} << "5"
                                            << "-1,010"
                                            << "-51"
                                            << "-1,061";
    // The tax is taken once on the statement's sum, not line by line: 5000 - 1990 = 3010, 5
    // percent is 150.5, shown as 151. Rounding per line would give 250 - 100 = 150.
    QTest::newRow("credit line in a statement") << QStringList{"5000", "-1990"} << "5"
                                                << "3,010"
                                                << "151"
                                                << "3,161";
    QTest::newRow("millions") << QStringList{"123456789"} << "5"
                              << "123,456,789"
                              << "6,172,839"
                              << "129,629,628";
}

// Lines of a and b on a half unit, and lines adding past 15 digits: the foot's total is their
// sum, not the doubles' sum beside it nor its first 15 digits.
void StatementSheetTest::footTotalOnTheDigits() {
    auto pairs = testsupport::halfOfLastPlacePairs(0);
    // The exact sum is 1000000000000000.6, which rounds to 1000000000000001, a figure of 16
    // digits. Cut to 15 significant digits first, it would end in 0 instead of 1.
    pairs.emplace_back(QStringLiteral("999999999999999"), QStringLiteral("1.6"));
    for (const auto& [a, b] : pairs) {
        QVector<StatementSheetLine> rows{sheetLine("C1", QStringLiteral("O1"), a),
                                         sheetLine("C1", QStringLiteral("O2"), b)};
        // With no tax the grand total equals the total, so both foot cells can be compared with
        // the same rounded sum.
        for (StatementSheetLine& l : rows)
            l.taxRate = QStringLiteral("0");
        const StatementBook book = written(StatementSheetKind::Table1, sheetRequest(), rows);
        const xlsxtest::Book x(book.path);
        const QString sum = testsupport::figureSum(a, b);
        // The exact sum is appended to both sides. It does not affect the comparison, but a
        // failure then prints the figures that led to it.
        QCOMPARE(x.text(QStringLiteral("B10")) + u' ' + sum, core::RoundHalfAwayText(sum, 0) + u' ' + sum);
        QCOMPARE(x.text(QStringLiteral("I10")) + u' ' + sum, core::RoundHalfAwayText(sum, 0) + u' ' + sum);
    }
}

void StatementSheetTest::footTax() {
    QFETCH(QStringList, amounts);
    QFETCH(QString, rate);
    QFETCH(QString, total);
    QFETCH(QString, tax);
    QFETCH(QString, grand);
    for (StatementSheetKind kind : {StatementSheetKind::Table1, StatementSheetKind::Table2,
                                    StatementSheetKind::Table2_1, StatementSheetKind::Finishing}) {
        QVector<StatementSheetLine> rows;
        for (int i = 0; i < amounts.size(); ++i) {
            StatementSheetLine l = sheetLine("C1", QStringLiteral("O%1").arg(i), amounts[i]);
            // The later lines carry a rate of 99, so a writer that took the rate from the last
            // line, or line by line, would give a visibly different tax.
            l.taxRate = i == 0 ? rate : QStringLiteral("99"); // the statement's first line counts
            rows << l;
        }
        const StatementBook b = written(kind, sheetRequest(), rows);
        // Lines start at row 8, so the foot follows at 8 plus their number: two amounts are at
        // rows 8 and 9, and the foot is at row 10.
        const int f = 8 + int(amounts.size());
        const QString taxCol =
            kind == StatementSheetKind::Table2 || kind == StatementSheetKind::Table2_1 ? "F" : "E";
        const QString grandCol = kind == StatementSheetKind::Finishing ? "H" : "I";
        // Numbers a spreadsheet adds up, shown in whole units with separators and stored as
        // the whole number shown.
        const xlsxtest::Book x(b.path);
        const QList<std::pair<QString, QString>> foot = {{QStringLiteral("B%1").arg(f), total},
                                                         {taxCol + QString::number(f), tax},
                                                         {grandCol + QString::number(f), grand}};
        for (const auto& [ref, shown] : foot) {
            // Separators come from the number format and not from the stored text. The cell must
            // hold 1234 while a reader sees 1,234, hence the commas are removed from the expected
            // figure before comparing.
            QVERIFY2(x.isNumber(ref), qPrintable(ref));
            QCOMPARE(x.format(ref), QStringLiteral("#,##0"));
            QCOMPARE(x.text(ref), QString(shown).remove(u','));
        }
        const QString amountCol = kind == StatementSheetKind::Finishing ? "H" : "K";
        // Anyone summing the amount column must arrive at the printed total after rounding. The
        // range ends at f - 1, because in finishing the grand total is in the same column on row
        // f.
        QCOMPARE(core::RoundHalfAway(x.sum(amountCol, 8, f - 1), 0), x.number(QStringLiteral("B%1").arg(f)));
        // The stored values have to add up exactly, not merely look right: a stored fraction
        // hidden by the format would make total plus tax differ from the grand total.
        QCOMPARE(x.number(QStringLiteral("B%1").arg(f)) + x.number(taxCol + QString::number(f)),
                 x.number(grandCol + QString::number(f)));
    }
}

// Widths are listed in characters from column A on. The length of each list is checked too, so it
// also fixes the number of columns: 11, 12, 11 and 9.
void StatementSheetTest::widthsHeightsAndPageSetup_data() {
    QTest::addColumn<StatementSheetKind>("kind");
    QTest::addColumn<QVector<double>>("widths");
    QTest::newRow("table 1") << StatementSheetKind::Table1
                             << QVector<double>{9, 9, 9, 9, 9, 9, 5, 9, 7, 3, 9};
    QTest::newRow("table 2") << StatementSheetKind::Table2
                             << QVector<double>{9, 9, 9, 5, 9, 9, 4, 9, 5, 3, 8, 8};
    QTest::newRow("table 2-1") << StatementSheetKind::Table2_1
                               << QVector<double>{9, 9, 9, 9, 9, 9, 4, 9, 7, 3, 11};
    QTest::newRow("finishing") << StatementSheetKind::Finishing << QVector<double>{9, 9, 9, 9, 9, 5, 9, 9, 9};
}

void StatementSheetTest::widthsHeightsAndPageSetup() {
    QFETCH(StatementSheetKind, kind);
    QFETCH(QVector<double>, widths);
    // 40 lines give two blocks, with heads at rows 1 and 42, so the row heights can be checked
    // again after a page break.
    const StatementBook b = written(kind, sheetRequest(), orderLines("C1", 40));
    QCOMPARE(b.widths.size(), widths.size());
    for (int c = 0; c < widths.size(); ++c) {
        QCOMPARE(b.widths.value(c + 1), storedWidth(widths[c]));
        QVERIFY(b.columnLooks.value(c + 1));
    }
    QCOMPARE(b.defaultHeight, 20.0);
    for (int top : {1, 42}) {
        QCOMPARE(b.height(top), 23.0);
        QCOMPARE(b.height(top + 1), 16.5);
        QCOMPARE(b.height(top + 2), 21.0);
        // Covers the rest of the block after its three title rows. On page 2 the lines end at row
        // 54 and the foot at 57, but the rows down to 82 must have the same height as well, so
        // that a page keeps its full length.
        for (int r = top + 3; r < top + 41; ++r)
            QCOMPARE(b.height(r), 20.0);
    }
    // Paper size 9 is A4 in the spreadsheet format. Margins are stored in inches, and 0.3937 is
    // one centimetre; the small tolerance allows for the decimal text in the file. Header and
    // footer margins are expected as exactly zero.
    QCOMPARE(b.setup.value(QLatin1String("paperSize")).toInt(), 9);
    QCOMPARE(b.setup.value(QLatin1String("orientation")).toString(), QStringLiteral("portrait"));
    for (const char* m : {"left", "right", "top", "bottom"})
        QVERIFY(qAbs(b.margins.value(QLatin1String(m)).toDouble() - 0.393700787401575) < 1e-6);
    QCOMPARE(b.margins.value(QLatin1String("header")).toDouble(), 0.0);
    QCOMPARE(b.margins.value(QLatin1String("footer")).toDouble(), 0.0);
}

ZANTHE_TEST_CLASS(StatementSheetTest)
#include "statement_sheet_test.moc"
