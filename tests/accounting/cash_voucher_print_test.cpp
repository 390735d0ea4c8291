// Cash vouchers on the voucher form: the rows written for each kind (sides, 序,
// the cash row, blank rows to whole pages), the selection, the sheets laid out,
// and two stations printing at once.

#include "accounting/cash_voucher_lists.h"
#include "accounting/cash_voucher_print.h"
#include "accounting/voucher_layouts.h"
#include "accounting/voucher_store.h"
#include "core/rocdate.h"
#include "db/schema.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace accounting;

namespace {

// A voucher of `lines` lines of 100 each, numbered as given; none: a header alone, as older
// data left one (the save stores no voucher without a line).
void cashVoucher(CashKind kind, const QString& number, int lines) {
    // The header goes in by a plain INSERT because SaveCashVoucher refuses a voucher that has no
    // line. Its stored total of 0 is what rows() later expects in the cash row, "1:1101:0:".
    if (lines == 0) {
        db::exec(
            QStringLiteral(R"(INSERT INTO %1 ("傳票單號", "異動日期", "合計") VALUES (?, '1151217', '0'))")
                .arg(db::ident(CashVoucherTables(kind).header)),
            {number});
        return;
    }
    CashVoucherSave s;
    // A number given here is kept as typed and no serial is drawn, so a test can select the
    // voucher by the same number it passed in.
    s.number = number;
    s.date = QStringLiteral("1151217");
    // Counting from 1 makes the first line's text 第1行, which rows() checks, and the voucher's
    // total lines × 100: 8 lines give the 800 that sheetsOverTwoPages() looks for on the page.
    for (int i = 1; i <= lines; ++i)
        s.lines << CashLineCells{QStringLiteral("6201"),     QStringLiteral("薪資"),
                                 QStringLiteral("100"),      QStringLiteral("61"),
                                 QStringLiteral("營業費用"), QStringLiteral("第%1行").arg(i)};
    SaveCashVoucher(kind, s);
}

// Reads the work table itself, not what the fill returned, so a test can hold one against the
// other. A cash row of 300 on the credit side comes out as "4:1101::300" and a blank fifth row as
// "5:::". Sorting by number and 序 gives the comparison a fixed order.
QStringList workRows() {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "序", "會計科目", "借方金額", "貸方金額" FROM %1
        ORDER BY "傳票號碼", "序")")
                               .arg(db::workTable(QStringLiteral("傳票報表"))));
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(q.value(0).toString(), db::text(q, 1), db::text(q, 2), db::text(q, 3));
    return out;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name ending in _data, and QFETCH
// reads that row's values. The checks go from the rows written, through the rows returned, to the
// texts on the finished pages.
class CashVoucherPrintTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Qt calls this before each test and before each data row. The rows of one test store
    // 11512170001 again and again, and a taken number is refused, so they depend on the base class
    // starting each row without the vouchers of the one before.
    void init();
    void rows_data();
    void rows();
    void selection_data();
    void selection();
    void sheetsOverTwoPages_data();
    void sheetsOverTwoPages();
    void twoStationsPrintAtOnce();
    void listRows_data();
    void listRows();
    void listLayout_data();
    void listLayout();
};

void CashVoucherPrintTest::init() {
    // The base init has to come first, since the chart and the company row are written into the
    // database it prepares. The company row holds two different names, so the check for 甲印刷廠 in
    // rows() would notice a print that took 請款名稱 instead.
    DbTestCase::init();
    testsupport::loadTestChart();
    db::exec(QStringLiteral(
        R"(INSERT INTO "公司基本資料" ("公司名稱", "請款名稱") VALUES ('甲印刷廠', '甲請款'))"));
}

// The work table's rows of one voucher: 序:code:debit:credit.
void CashVoucherPrintTest::rows_data() {
    QTest::addColumn<CashKind>("kind");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("expected");
    // Builds the expected account lines: n rows whose 序 starts at `from`, with 100 on the credit
    // side for a receipt and on the debit side for an expense. lines(2, 3, true) gives 序 2, 3 and
    // 4, not 2 to 3.
    auto lines = [](int from, int n, bool credit) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << QStringLiteral("%1:6201:%2:%3").arg(from + i).arg(credit ? "" : "100", credit ? "100" : "");
        return l;
    };
    // Both ends count here, unlike the row count taken by `lines`: blanks(5, 8) gives the four
    // rows 5, 6, 7 and 8.
    auto blanks = [](int from, int to) {
        QStringList l;
        for (int i = from; i <= to; ++i)
            l << QStringLiteral("%1:::").arg(i);
        return l;
    };
    // An expense lists its lines first and closes with the cash row holding the total on the
    // credit side. Three lines and the cash row make 4 rows, so 4 blank ones fill the page of 8.
    QTest::newRow("expense, 3 lines")
        << CashKind::Expense << 3 << lines(1, 3, false) + QStringList{"4:1101::300"} + blanks(5, 8);
    // Seven lines and the cash row fill the 8 rows exactly, so no blank row and no second page may
    // follow.
    QTest::newRow("expense, 7 lines: one page")
        << CashKind::Expense << 7 << lines(1, 7, false) + QStringList{"8:1101::700"};
    // One line more pushes the cash row to 序 9, and the voucher is then padded to 16, the end of
    // its second page.
    QTest::newRow("expense, 8 lines: two pages")
        << CashKind::Expense << 8 << lines(1, 8, false) + QStringList{"9:1101::800"} + blanks(10, 16);
    // A receipt turns the order round: the cash row comes first with the total as debit, and the
    // account lines follow from 序 2 on the credit side.
    QTest::newRow("receipt, 3 lines")
        << CashKind::Receipt << 3 << QStringList{"1:1101:300:"} + lines(2, 3, true) + blanks(5, 8);
    QTest::newRow("receipt, 7 lines")
        << CashKind::Receipt << 7 << QStringList{"1:1101:700:"} + lines(2, 7, true);
    // With no line at all the cash row is still written, with the header's total of 0, and the
    // page is filled up behind it.
    QTest::newRow("receipt without lines")
        << CashKind::Receipt << 0 << QStringList{"1:1101:0:"} + blanks(2, 8);
    // A line stored without an account still prints its amount (-1: one line, code emptied).
    QTest::newRow("expense line without a code")
        << CashKind::Expense << -1 << QStringList{"1::100:", "2:1101::100"} + blanks(3, 8);
}

void CashVoucherPrintTest::rows() {
    QFETCH(CashKind, kind);
    QFETCH(int, lines);
    QFETCH(QStringList, expected);
    cashVoucher(kind, QStringLiteral("11512170001"), qAbs(lines));
    // The save refuses a line without an account, so the code is emptied after the voucher is
    // stored. The table named is the expense one, so a negative count works for that kind only.
    // Setting `lines` back to 1 makes the total checked below 100.
    if (lines < 0) {
        db::exec(QStringLiteral(R"(UPDATE "現金支出明細" SET "會計科目" = '')"));
        lines = 1;
    }
    // The key of a single voucher is the second field of the selection; the two fields after it
    // are the ends of a range and stay empty here.
    const QVector<QStringList> printed =
        FillCashVoucherPrint(kind, {VoucherPrintChoice::Single, QStringLiteral("11512170001"), {}, {}});
    QCOMPARE(workRows(), expected);
    // The returned rows and the work table must agree in number, blank rows included.
    QCOMPARE(printed.size(), expected.size());
    const QString total = QString::number(lines * 100);
    for (const QStringList& r : printed) {
        QCOMPARE(r.size(), 13);
        // Company, number, date and both totals on every row, blank rows too.
        QCOMPARE(r[0], QStringLiteral("甲印刷廠"));
        QCOMPARE(r[4], QStringLiteral("11512170001"));
        QCOMPARE(r[5], QStringLiteral("1151217"));
        QCOMPARE(r[11], total);
        QCOMPARE(r[12], total);
    }
    // Columns 6 to 10 are the code, the name, the description, the debit and the credit. The
    // expense check starts at column 7 and leaves the code out, so it also holds for the line
    // whose code was emptied; that line still has its name 薪資.
    const QStringList& first = printed.first();
    if (kind == CashKind::Receipt)
        QCOMPARE(first.mid(6, 5), (QStringList{"1101", "現金", "", total, ""}));
    else if (lines > 0)
        QCOMPARE(first.mid(7, 4), (QStringList{"薪資", "第1行", "100", ""}));
}

// `from` serves twice, as the key of a single choice and as the start of a range. Numbers compare
// as text, so a row of z lies after the digits, and 11601 lies after 11512180001 because the third
// character 6 is above 5.
void CashVoucherPrintTest::selection_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("vouchers");
    QTest::newRow("single") << int(VoucherPrintChoice::Single) << "11512170002"
                            << "" << QStringList{"11512170002"};
    QTest::newRow("range to the end") << int(VoucherPrintChoice::Range) << "11512170002"
                                      << "zzzzzzzzzzz" << QStringList{"11512170002", "11512180001"};
    QTest::newRow("range, both ends") << int(VoucherPrintChoice::Range) << "11512170001"
                                      << "11512170002" << QStringList{"11512170001", "11512170002"};
    // An empty key must select nothing; it does not mean all vouchers.
    QTest::newRow("empty single key") << int(VoucherPrintChoice::Single) << ""
                                      << "" << QStringList{};
    QTest::newRow("range with none") << int(VoucherPrintChoice::Range) << "11601"
                                     << "11612" << QStringList{};
    // Ends given the wrong way round give an empty print and are not swapped.
    QTest::newRow("start after end") << int(VoucherPrintChoice::Range) << "2"
                                     << "1" << QStringList{};
}

void CashVoucherPrintTest::selection() {
    QFETCH(int, choice);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, vouchers);
    for (const char* n : {"11512170001", "11512170002", "11512180001"})
        cashVoucher(CashKind::Expense, QString::fromUtf8(n), 1);
    cashVoucher(CashKind::Receipt, QStringLiteral("11512170003"), 1); // another kind's table
    // The same value goes into the key and the range start, and the choice decides which of them
    // is used.
    const QVector<QStringList> rows =
        FillCashVoucherPrint(CashKind::Expense, {VoucherPrintChoice(choice), from, from, to});
    // A voucher covers several rows, so its number from column 4 is taken once, when first met.
    // That leaves the vouchers in print order for the comparison.
    QStringList got;
    for (const QStringList& r : rows)
        if (!got.contains(r[4])) got << r[4];
    QCOMPARE(got, vouchers);
    // Each voucher has one line and a cash row, which fit on one page, so it takes exactly one
    // page of rows. For an empty selection the work table must be empty as well.
    QCOMPARE(workRows().size(), vouchers.size() * kCashVoucherLinesPerPage);
}

// A voucher of 8 lines runs over two pages: "********" on the first, the totals on the second.
void CashVoucherPrintTest::sheetsOverTwoPages_data() {
    QTest::addColumn<CashKind>("kind");
    QTest::addColumn<bool>("dotMatrix");
    QTest::newRow("expense, ink-jet") << CashKind::Expense << false;
    QTest::newRow("receipt, dot matrix") << CashKind::Receipt << true;
}

// The first voucher has 8 lines and a cash row, 9 rows padded to 16; the second has 2 rows padded
// to 8. That gives the 24 rows and 3 pages checked below. An empty start and an end of "z" take in
// both.
void CashVoucherPrintTest::sheetsOverTwoPages() {
    QFETCH(CashKind, kind);
    QFETCH(bool, dotMatrix);
    cashVoucher(kind, QStringLiteral("11512170001"), 8);
    cashVoucher(kind, QStringLiteral("11512170002"), 1);
    const QVector<QStringList> rows =
        FillCashVoucherPrint(kind, {VoucherPrintChoice::Range, {}, {}, QStringLiteral("z")});
    QCOMPARE(rows.size(), 24);
    VoucherSheetOptions options;
    options.title = CashVoucherTitle(kind);
    options.halfSheet = dotMatrix;
    const report::Document doc = VoucherSheetReport(VoucherSheet::Format1, rows, options).run();
    QCOMPARE(doc.pages.size(), 3);
    const QStringList p1 = doc.texts(1), p2 = doc.texts(2), p3 = doc.texts(3);
    QVERIFY(p1.contains(kind == CashKind::Receipt ? QStringLiteral("現收傳票") : QStringLiteral("現支傳票")));
    QVERIFY(p1.contains(QStringLiteral("甲印刷廠")) && p1.contains(QStringLiteral("11512170001")));
    // texts() gives a list, so count() and contains() match whole texts, not parts of one. The two
    // hits are the debit and the credit total, held back until the voucher's last page.
    QCOMPARE(p1.count(QStringLiteral("********")), 2);
    // The page number counts within a voucher: " 2" on the second page, and " 1" again on the
    // third, where the next voucher starts.
    QVERIFY(p2.contains(QStringLiteral(" 2")) && !p2.contains(QStringLiteral("********")));
    // The expense's cash row is its ninth row and so falls on the second page, where its 800 joins
    // the two totals. A receipt has its cash row on the first page, which the count of 1101 below
    // confirms.
    QCOMPARE(p2.count(QStringLiteral("800")), 2 + (kind == CashKind::Expense ? 1 : 0)); // totals (+ cash row)
    QVERIFY(p2.contains(QStringLiteral("115/12/17")));
    QVERIFY(p3.contains(QStringLiteral(" 1")) && p3.contains(QStringLiteral("11512170002")));
    QCOMPARE(p1.count(QStringLiteral("1101")), kind == CashKind::Receipt ? 1 : 0);
    // Only the dot matrix case asks for the half sheet, so the page must have this size there and
    // a different one for the ink-jet.
    QCOMPARE(doc.pages[0].width == 12240 && doc.pages[0].height == 7920, dotMatrix);
}

// A cash print and a transfer voucher print at once: each reads only its own rows.
void CashVoucherPrintTest::twoStationsPrintAtOnce() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    // Three lines and a cash row are padded to 8 rows, so 30 vouchers give 240 rows. The letter C
    // in front of the number marks a row as belonging to a cash voucher.
    for (int i = 1; i <= 30; ++i)
        cashVoucher(CashKind::Expense, QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), 3);
    for (int i = 1; i <= 30; ++i) {
        VoucherSave s;
        s.id = QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'));
        s.date = QStringLiteral("1151217");
        // One line has its account and 50 in the first five cells, the other in the last five. The
        // two lines take one page of 8 rows, so this print also comes to 240 rows and differs from
        // the other by the letter T.
        s.lines = {{"1101", "", "50", "", "", "", "", "", "", ""},
                   {"", "", "", "", "", "4101", "", "50", "", ""}};
        SaveHandVoucher(s);
    }
    const QStringList seen = testsupport::runTwoStations([](int station) {
        QStringList firsts;
        // Each station prints five times over, which gives the two prints repeated chances to
        // overlap.
        for (int round = 0; round < 5; ++round) {
            const QVector<QStringList> rows =
                station == 0 ? FillCashVoucherPrint(CashKind::Expense, {VoucherPrintChoice::All, {}, {}, {}})
                             : FillTransferVoucherPrint(VoucherPrintChoice::All, {}, {}, {}, 8);
            // Collects the first letter of the voucher number in each row. A print that picked up
            // the other station's rows would show two letters, or a row count other than 240.
            QSet<QChar> kinds;
            for (const QStringList& r : rows)
                kinds.insert(r[4].at(0));
            firsts << QStringLiteral("%1:%2:%3")
                          .arg(station)
                          .arg(rows.size())
                          .arg(QStringList(kinds.begin(), kinds.end()).join(QString()));
        }
        return firsts;
    });
    // The five results of station 0 come first, then the five of station 1.
    QCOMPARE(seen.size(), 10);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(seen[i], QStringLiteral("0:240:C"));
        QCOMPARE(seen[5 + i], QStringLiteral("1:240:T"));
    }
}

namespace {

// Three vouchers over two dates: 11512170001 (2 lines), 11512170002 (1), 11512180001 (3).
void listFixture(CashKind kind = CashKind::Expense) {
    const auto save = [kind](const QString& number, const QString& date, const QStringList& amounts) {
        CashVoucherSave s;
        s.number = number;
        s.date = date;
        for (const QString& a : amounts)
            s.lines << CashLineCells{QStringLiteral("6201"), QStringLiteral("薪資"),     a,
                                     QStringLiteral("61"),   QStringLiteral("營業費用"), number.right(1)};
        SaveCashVoucher(kind, s);
    };
    // This voucher is stored first, and its number begins with 1151218 while its date is 1151216.
    // It is therefore last by number and first by date, which lets the tests tell the two orders
    // apart, and either of them from the order of storing.
    save(QStringLiteral("11512180001"), QStringLiteral("1151216"), {"1000", "2000", "3000"});
    save(QStringLiteral("11512170001"), QStringLiteral("1151217"), {"10", "20"});
    save(QStringLiteral("11512170002"), QStringLiteral("1151217"), {"5"});
}

} // namespace

// `from` and `to` are voucher numbers when the list is by number and dates when it is by date.
// Within a voucher the lines follow 序 in both orders.
void CashVoucherPrintTest::listRows_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("listed"); // number/序
    QTest::newRow("by number, all") << int(CashListOrder::ByNumber) << int(VoucherPrintChoice::All) << ""
                                    << "" << QStringList{"11512170001/1", "11512170001/2", "11512170002/1",
                                                         "11512180001/1", "11512180001/2", "11512180001/3"};
    QTest::newRow("by date, all") << int(CashListOrder::ByDate) << int(VoucherPrintChoice::All) << ""
                                  << "" << QStringList{"11512180001/1", "11512180001/2", "11512180001/3",
                                                       "11512170001/1", "11512170001/2", "11512170002/1"};
    QTest::newRow("by date, one date")
        << int(CashListOrder::ByDate) << int(VoucherPrintChoice::Single) << "1151217"
        << "" << QStringList{"11512170001/1", "11512170001/2", "11512170002/1"};
    QTest::newRow("by number, range")
        << int(CashListOrder::ByNumber) << int(VoucherPrintChoice::Range) << "11512170002"
        << "zzzzzzzzzzz" << QStringList{"11512170002/1", "11512180001/1", "11512180001/2", "11512180001/3"};
    QTest::newRow("by number, one number")
        << int(CashListOrder::ByNumber) << int(VoucherPrintChoice::Single) << "11512170002"
        << "" << QStringList{"11512170002/1"};
    QTest::newRow("by date, range with none")
        << int(CashListOrder::ByDate) << int(VoucherPrintChoice::Range) << "1160101"
        << "1161231" << QStringList{};
}

void CashVoucherPrintTest::listRows() {
    QFETCH(int, order);
    QFETCH(int, choice);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, listed);
    listFixture();
    listFixture(CashKind::Receipt); // the other kind's view stays apart
    // Both kinds hold the same numbers after the two fixtures, so one receipt line is removed. The
    // expense list must still show 11512170002/1.
    db::exec(QStringLiteral(R"(DELETE FROM "現金收入明細" WHERE "傳票單號" = '11512170002')"));
    const db::ListRows rows = CashVoucherListRows(CashKind::Expense, CashListOrder(order),
                                                  {VoucherPrintChoice(choice), from, from, to});
    QCOMPARE(rows.columns,
             (QStringList{"傳票單號", "異動日期", "序", "會計科目", "科目名稱", "說明", "金額"}));
    // Column 0 is the number and column 2 the 序, so the second line of the first voucher reads
    // "11512170001/2".
    QStringList got;
    for (const QVariantList& r : rows.rows)
        got << r[0].toString() + u'/' + r[2].toString();
    QCOMPARE(got, listed);
}

// The heading on every page with its range, the number and date on a voucher's first
// line only, the count of lines and the grand total at the end.
void CashVoucherPrintTest::listLayout_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("rangeFrom");
    QTest::addColumn<QString>("rangeTo");
    QTest::newRow("by number, range") << int(CashListOrder::ByNumber) << int(VoucherPrintChoice::Range) << "1"
                                      << "單號起迄："
                                      << "1"
                                      << "zzzzzzzzzzz";
    // A date in the heading is written with slashes, and a single choice shows its one key at both
    // ends of the range.
    QTest::newRow("by date, one date")
        << int(CashListOrder::ByDate) << int(VoucherPrintChoice::Single) << "1151217"
        << "日期起迄："
        << "115/12/17"
        << "115/12/17";
    // With everything chosen there is no start, and the end is printed as it was given, even
    // though it is not a date.
    QTest::newRow("by date, all") << int(CashListOrder::ByDate) << int(VoucherPrintChoice::All) << ""
                                  << "日期起迄："
                                  << ""
                                  << "zzzzzzzzzzz";
}

void CashVoucherPrintTest::listLayout() {
    QFETCH(int, order);
    QFETCH(int, choice);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, rangeFrom);
    QFETCH(QString, rangeTo);
    // The print date on the pages comes from this day: 2026 less 1911 is the year 115, hence the
    // 115/12/20 expected on each page.
    core::setTodayForTests(QDate(2026, 12, 20));
    // 1151217: 40 vouchers of 2 lines (80 lines, several pages); one more on 1151218.
    for (int i = 1; i <= 40; ++i) {
        CashVoucherSave s;
        s.number = QStringLiteral("1151217%1").arg(i, 4, 10, QLatin1Char('0'));
        s.date = QStringLiteral("1151217");
        // Each voucher comes to 1,234, so the 40 of them make 49,360. With the later voucher of
        // 100 the grand total is 49,460.
        for (const char* a : {"1000", "234"})
            s.lines << CashLineCells{QStringLiteral("6201"),     QStringLiteral("薪資"),
                                     QString::fromLatin1(a),     QStringLiteral("61"),
                                     QStringLiteral("營業費用"), QStringLiteral("說明")};
        SaveCashVoucher(CashKind::Receipt, s);
    }
    CashVoucherSave later;
    later.number = QStringLiteral("11512180001");
    later.date = QStringLiteral("1151218");
    later.lines << CashLineCells{QStringLiteral("6201"), {}, QStringLiteral("100"), {}, {}, {}};
    SaveCashVoucher(CashKind::Receipt, later);
    const CashPrintSelection selection{VoucherPrintChoice(choice), key, key, QStringLiteral("zzzzzzzzzzz")};
    const db::ListRows rows = CashVoucherListRows(CashKind::Receipt, CashListOrder(order), selection);
    // Only the single date leaves out the voucher of 1151218; the other two choices take in all 81
    // lines.
    const int lines = choice == int(VoucherPrintChoice::Single) ? 80 : 81;
    QCOMPARE(rows.rows.size(), lines);
    const report::Document doc = CashVoucherListReport(CashKind::Receipt, CashListOrder(order), selection,
                                                       rows, QStringLiteral("甲印刷廠"))
                                     .run();
    // The document has been run by now, so its pages keep the day set above.
    testsupport::pinTestDay();
    QVERIFY(doc.pages.size() >= 2);
    int numbers = 0;
    for (int p = 1; p <= doc.pages.size(); ++p) {
        const QStringList t = doc.texts(p);
        QVERIFY(t.contains(QStringLiteral("甲印刷廠")) && t.contains(QStringLiteral("現金收入明細表")));
        QVERIFY(t.contains(caption));
        QVERIFY2((rangeFrom.isEmpty() || t.contains(rangeFrom)) && t.contains(rangeTo),
                 qPrintable(t.join(u'|')));
        QVERIFY(t.contains(QString::number(p)));
        QVERIFY(t.contains(QStringLiteral("115/12/20")));
        // Counts the first and the last of the 40 vouchers over all pages. Each has two lines, so
        // a number repeated on the second line would give 4 instead of 2.
        numbers += int(t.count(QStringLiteral("11512170001"))) + int(t.count(QStringLiteral("11512170040")));
        for (const QString& x : t)
            if (x.startsWith(QStringLiteral("1151217")) && x.size() == 11)
                QVERIFY(x != QStringLiteral("1151217"));
    }
    QCOMPARE(numbers, 2); // each voucher's number on its first line only
    const QStringList first = doc.texts(1);
    QVERIFY(first.contains(QStringLiteral("115/12/17")));
    QVERIFY(first.contains(QStringLiteral("1,000")));
    const QStringList last = doc.texts(int(doc.pages.size()));
    QVERIFY(last.contains(QStringLiteral("合　　計：")));
    // The count at the end is of lines, not vouchers: 80 or 81, not 40 or 41.
    QVERIFY(last.contains(QString::number(lines)));
    QVERIFY(last.contains(choice == int(VoucherPrintChoice::Single) ? QStringLiteral("49,360")
                                                                    : QStringLiteral("49,460")));
}

// The class is declared with Q_OBJECT inside a .cpp, so the .moc made from this file has to be
// included after it for its slots to be found and linked.
ZANTHE_TEST_CLASS(CashVoucherPrintTest)
#include "cash_voucher_print_test.moc"
