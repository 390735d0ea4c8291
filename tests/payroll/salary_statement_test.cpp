// The salary statements: the three selections over the payroll query, the custom column
// headings, the transfer list's account choices, the layouts' pages and the workbook.

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "payroll/salary_statement_layouts.h"
#include "payroll/salary_statement_workbook.h"
#include "report/format.h"
#include "report/page.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"
#include "xlsx_layout_reader.h"
#include "xlsx_reader.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace payroll;

namespace {

// The default account is a null QVariant. An empty string and a string of blanks are different
// stored values, and the transfer list has to treat the three alike.
void employee(const QString& code, const QString& name, const QVariant& account = QVariant(),
              const QString& left = QString()) {
    testsupport::insertRow(QStringLiteral("員工資料"),
                           QStringList{"員工代號", "員工姓名", "轉帳帳號", "離職日期"},
                           QVariantList{code, name, account, left});
}

// A pay record; `extra` sets further amount or text columns.
void pay(const QString& date, const QString& code, double net, const QVariantHash& extra = {}) {
    // The amounts agree with one another: a net pay of 100 gives a basic pay of 1100, additions of
    // 1600 and deductions of 1500, and 1600 - 1500 is 100 again.
    QStringList cols{"薪資單號", "薪資月份", "員工代號", "本薪",
                     "職務加給", "加項合計", "減項合計", "實發金額"};
    QVariantList vals{date + code, date, code, net + 1000, 500.0, net + 1500, 1500.0, net};
    // The hash has no fixed order, but name and value are appended together and so stay paired. A
    // key must not repeat a column listed above, or the insert would name it twice.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        cols << it.key();
        vals << it.value();
    }
    testsupport::insertRow(QStringLiteral("發薪資料"), cols, vals);
}

// E001 to E004 paid on 1040705 and 1040805, E003 departed, E005 never paid.
void shop() {
    // The four paid employees cover the account cases: E001 has one, E002 has NULL, E003 has
    // blanks and E004 an empty string.
    employee(QStringLiteral("E001"), QStringLiteral("王一"), QStringLiteral("0123-456"));
    employee(QStringLiteral("E002"), QStringLiteral("李二"));
    employee(QStringLiteral("E003"), QStringLiteral("陳三"), QStringLiteral("   "),
             QStringLiteral("1040901"));
    employee(QStringLiteral("E004"), QStringLiteral("林四"), QStringLiteral(""));
    employee(QStringLiteral("E005"), QStringLiteral("張五"), QStringLiteral("999"));
    // Net pay tells employee and month apart: E002 gets 30200 in July and 30210 in August.
    for (const QString& d : {QStringLiteral("1040705"), QStringLiteral("1040805")})
        for (int i = 1; i <= 4; ++i)
            pay(d, QStringLiteral("E00%1").arg(i), 30000 + i * 100 + (d == u"1040805" ? 10 : 0));
    // An extra pay date for one employee makes the two sort orders differ: by date it comes after
    // E004's July record, by code before E003's.
    pay(QStringLiteral("1040725"), QStringLiteral("E002"), 500);
}

// Keeps the order in which the query returns its rows, so comparing with a list checks the sorting
// as well as the selection.
QStringList keys(const StatementSelect& s, const QString& first = QStringLiteral("薪資單號")) {
    QSqlQuery q = db::exec(s.sql, s.args);
    QStringList out;
    while (q.next())
        out << q.value(first).toString();
    return out;
}

// Reads one column of a page from the texts whose left edge is exactly x, in the order they were
// placed. Pages count from 1 here, as they are printed, hence the - 1.
QStringList textsAt(const report::Document& doc, int page, int x) {
    QStringList out;
    for (const report::Item& it : doc.pages.at(page - 1).items)
        if (it.type == report::Item::Text && it.x == x) out << it.text;
    return out;
}

// The item's whole text must match. A figure of 30,000 is not found inside 130,000, and a page
// number has to be an item of its own.
bool hasText(const report::Document& doc, int page, const QString& text) {
    const auto& items = doc.pages.at(page - 1).items;
    return std::any_of(items.begin(), items.end(), [&](const report::Item& it) {
        return it.type == report::Item::Text && it.text == text;
    });
}

// The comparison counts as 1 or 0, so n grows by one for a matching text.
int countText(const report::Document& doc, const QString& text) {
    int n = 0;
    for (const report::Page& p : doc.pages)
        for (const report::Item& it : p.items)
            n += it.type == report::Item::Text && it.text == text;
    return n;
}

// Call this after the pay records are in, because StatementItemTitles looks at the amounts held
// within the bounds to choose the headings. The bounds are set before the titles for the same
// reason. The month stays empty, which gives the title without a month.
StatementOptions options(StatementKind kind, const QString& from, const QString& to) {
    StatementOptions o;
    o.kind = kind;
    o.bounds = {from, to, {}, {}};
    o.company = QStringLiteral("大成印刷");
    o.titles = StatementItemTitles({}, o.bounds);
    return o;
}

// Left edges of the statement columns on the page (margin 300).
constexpr int kAmountLeft = 300 + 14280 + 30; // 實發金額
// The page margin, the column's left edge and an inset of 30 add up to 2480. textsAt compares
// exactly, so a moved column has to be followed here.
constexpr int kNameLeft = 300 + 2150 + 30;    // 員工姓名
constexpr int kItem1Left = 300 + 8290 + 30;   // 加項1元 and its heading

} // namespace

class SalaryStatementTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { report::setDefaultPaper(report::A4); }
    void init() {
        DbTestCase::init();
        // Fixes the print date the layouts show: 2015 less 1911 is year 104, so 20 August prints
        // as 104/08/20.
        core::setTodayForTests(QDate(2015, 8, 20));
    }
    void cleanup() {
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    void selection_data() {
        // Kinds are passed as numbers and cast: 0 is the monthly statement, 1 the annual and 2 the
        // personal one. An empty code leaves that end of the range open.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("codeFrom");
        QTest::addColumn<QString>("codeTo");
        QTest::addColumn<QStringList>("expected");
        // clang-format off
        QTest::newRow("月報 by date, then code") << 0 << "1040705" << "1040725" << "" << ""
            << QStringList{"1040705E001", "1040705E002", "1040705E003", "1040705E004", "1040725E002"};
        // E002's three dates come together before E003's first, whereas the monthly order above
        // puts 1040725E002 last.
        QTest::newRow("個人年報 by code, then date") << 2 << "1040705" << "1040805" << "E002" << "E003"
            << QStringList{"1040705E002", "1040725E002", "1040805E002", "1040705E003", "1040805E003"};
        // E003 has a departure date of 1040901 and is still listed for pay received before it.
        QTest::newRow("departed employee bounds") << 0 << "1040805" << "1040805" << "E003" << "E003"
            << QStringList{"1040805E003"};
        QTest::newRow("upper code open") << 0 << "1040805" << "1040805" << "E004" << ""
            << QStringList{"1040805E004"};
        // As text, 10408 sorts before 1040805, so a bare month works as a lower bound. 1040899 is
        // no real day but sorts after the days of August.
        QTest::newRow("first bound a month") << 0 << "10408" << "1040899" << "E001" << "E001"
            << QStringList{"1040805E001"};
        // Compared as plain text, 1040725 would sort after 10407 and drop out, so a month as the
        // upper bound has to be widened to its end. The lower bound of 1040706 shuts out the
        // records of the 5th.
        QTest::newRow("last bound a month takes the whole month") << 0 << "1040706" << "10407" << "" << "E002"
            << QStringList{"1040725E002"};
        // The rows come from pay records, so an employee without one is missing even when the code
        // range names him.
        QTest::newRow("unpaid employee nowhere") << 2 << "1040101" << "1041231" << "E005" << "E005" << QStringList{};
        QTest::newRow("no record in the dates") << 0 << "1040901" << "1041231" << "" << "" << QStringList{};
        // clang-format on
    }
    void selection() {
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, codeFrom);
        QFETCH(QString, codeTo);
        QFETCH(QStringList, expected);
        shop();
        const StatementBounds b{from, to, codeFrom, codeTo};
        QCOMPARE(keys(SelectStatement(StatementKind(kind), b)), expected);
        // The quick check for rows has to agree with the full selection, the empty cases included.
        QCOMPARE(StatementHasRows(b), !expected.isEmpty());
    }

    // 年報 sums every amount column of the employee's 月報 rows.
    void annualSumsMatchMonthly() {
        shop();
        // Fractional amounts in two columns that shop leaves unset, so that the comparison does
        // not rest on whole figures alone.
        pay(QStringLiteral("1040905"), QStringLiteral("E001"), 1234.5,
            {{"加班費1時", 3.5}, {"事假2", 250.0}});
        const StatementBounds b{QStringLiteral("1040101"), QStringLiteral("1041231"), {}, {}};
        // Employee code to column to sum, built from the monthly rows. A new entry starts at 0 and
        // a NULL amount reads as 0, so unset columns add nothing.
        QHash<QString, QHash<QString, double>> expected;
        QSqlQuery m = db::exec(SelectStatement(StatementKind::Monthly, b).sql,
                               SelectStatement(StatementKind::Monthly, b).args);
        while (m.next())
            for (const QString& c : StatementSumColumns())
                expected[m.value("員工代號").toString()][c] += m.value(c).toDouble();
        const StatementSelect a = SelectStatement(StatementKind::Annual, b);
        QSqlQuery q = db::exec(a.sql, a.args);
        QStringList codes;
        while (q.next()) {
            const QString code = q.value(0).toString();
            codes << code;
            QCOMPARE(q.value(1).toString(), expected.contains(code) ? q.value(1).toString() : QString());
            QCOMPARE(q.record().count(), 30);
            // Code and name come first in the annual query, so sum column i stands at i + 2. The
            // query must keep its columns in the order of StatementSumColumns.
            for (int i = 0; i < StatementSumColumns().size(); ++i)
                QCOMPARE(q.value(i + 2).toDouble(), expected[code][StatementSumColumns()[i]]);
        }
        // E005 has an employee row but no pay record, and so gets no annual line.
        QCOMPARE(codes, (QStringList{"E001", "E002", "E003", "E004"}));
        QCOMPARE(expected["E001"]["實發金額"], 30110.0 + 30100.0 + 1234.5);
    }

    // A name passed in wins over the one stored with the record. Without it a heading appears only
    // if an amount is held: the stored name with its blanks trimmed, or else the general word for
    // a custom addition.
    void itemTitles_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("named item") << "交通費" << QVariant("舊名") << 0.0 << "交通費";
        QTest::newRow("unnamed, no amount") << "" << QVariant("舊名") << 0.0 << "";
        QTest::newRow("unnamed, amount, stored name") << "" << QVariant(" 舊名 ") << 300.0 << "舊名";
        QTest::newRow("unnamed, amount, no stored name") << "" << QVariant() << 300.0 << "自訂加項";
    }
    void itemTitles() {
        QFETCH(QString, named);
        QFETCH(QVariant, stored);
        QFETCH(double, amount);
        QFETCH(QString, expected);
        employee(QStringLiteral("E001"), QStringLiteral("王一"));
        // The deduction of 7 has no stored name, which makes the third heading the general word
        // for a custom deduction in all four cases.
        pay(QStringLiteral("1040805"), QStringLiteral("E001"), 100,
            {{"加項2", stored}, {"加項2元", amount}, {"減項1元", 7.0}});
        PayItemNames n;
        n.addition2 = named;
        const StatementTitles t =
            StatementItemTitles(n, {QStringLiteral("1040801"), QStringLiteral("1040831"), {}, {}});
        // The titles count from 0 with the additions first: item[0] is the first addition, item[1]
        // the second and item[2] the first deduction. The first addition has neither name nor
        // amount and stays empty.
        QCOMPARE(t.item[1], expected);
        QCOMPARE(t.item[0], QString());
        QCOMPARE(t.item[2], QStringLiteral("自訂減項"));
        // Outside the dates nothing is held.
        QCOMPARE(
            StatementItemTitles(n, {QStringLiteral("1040901"), QStringLiteral("1040931"), {}, {}}).item[2],
            QString());
    }

    // The numbers are cast to TransferAccounts: 0 lists employees with an account, 1 those without
    // and 2 both.
    void transferAccounts_data() {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("有帳號") << 0 << QStringList{"E001"};
        QTest::newRow("無帳號: NULL, blank and empty") << 1 << QStringList{"E002", "E003", "E004"};
        QTest::newRow("全部") << 2 << QStringList{"E001", "E002", "E003", "E004"};
    }
    void transferAccounts() {
        QFETCH(int, accounts);
        QFETCH(QStringList, expected);
        shop();
        pay(QStringLiteral("1040805"), QStringLiteral("E999"), 10); // no employee row: never listed
        // The blanks around the date must be trimmed, or no pay date would equal it.
        QCOMPARE(keys(SelectTransferList(QStringLiteral(" 1040805 "), TransferAccounts(accounts)),
                      QStringLiteral("員工代號")),
                 expected);
        QVERIFY(TransferListHasRows(QStringLiteral("1040805"), TransferAccounts(accounts)));
        // A month is looked up as typed.
        QVERIFY(!TransferListHasRows(QStringLiteral("10408"), TransferAccounts(accounts)));
    }

    void titles_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("title");
        QTest::newRow("月報 with month") << 0 << "10407"
                                         << "大成印刷 104年7月 薪資狀況表";
        QTest::newRow("月報 without month") << 0 << ""
                                            << "大成印刷　薪資狀況表";
        // A month is given but left out, since only the monthly title shows one. Without a month,
        // company and title are parted by one full-width space; with it, by ordinary spaces.
        QTest::newRow("年報") << 1 << "10407"
                              << "大成印刷　薪資狀況表(年報)";
        QTest::newRow("個人年報") << 2 << ""
                                  << "大成印刷　個人薪資年報";
    }
    void titles() {
        QFETCH(int, kind);
        QFETCH(QString, month);
        QFETCH(QString, title);
        // No records are needed, because the title is made from kind, month and company alone.
        StatementOptions o;
        o.kind = StatementKind(kind);
        o.month = month;
        o.company = QStringLiteral("大成印刷");
        QCOMPARE(SalaryStatementReport::titleOf(o), title);
    }

    // Thirty records run over three pages numbered 1 to 3; totals and signatures once at the end.
    void monthlyPagesAndTotals() {
        // No employee rows are added, and the statement still lists and totals these records. The
        // transfer list differs: it leaves out pay without an employee row. The number is padded
        // to three digits, so 7 becomes E007.
        for (int i = 1; i <= 30; ++i)
            pay(QStringLiteral("1040805"), QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0')), 1000);
        SalaryStatementReport r(
            options(StatementKind::Monthly, QStringLiteral("1040805"), QStringLiteral("1040805")));
        const report::Document doc = r.run();
        QCOMPARE(doc.pages.size(), 3);
        // The statement is landscape although the default paper is A4 upright; the columns reach
        // past 14000.
        QVERIFY(doc.pages[0].width > doc.pages[0].height);
        for (int p = 1; p <= 3; ++p) {
            QVERIFY(hasText(doc, p, QStringLiteral("大成印刷　薪資狀況表")));
            QVERIFY(hasText(doc, p, QString::number(p)));
            QVERIFY(hasText(doc, p, QStringLiteral("104/08/20")));
        }
        QCOMPARE(countText(doc, QStringLiteral("合　計")), 1);
        QCOMPARE(countText(doc, QStringLiteral("董事長：")), 1);
        // Thirty net pays of 1000 add up on the last page.
        QVERIFY(hasText(doc, 3, QStringLiteral("30,000")));
        QVERIFY(hasText(doc, 3, QStringLiteral("經　辦：")));
        QVERIFY(!hasText(doc, 1, QStringLiteral("發薪日期："))); // no period line
        // The first column holds more than the dates, so the comparison stops after the first two
        // texts.
        QCOMPARE(textsAt(doc, 1, 300 + 30).mid(0, 2), (QStringList{"104/08/05", "104/08/05"}));
    }

    // A row and a total past 15 digits that a double still holds whole print every digit.
    void wholeFiguresPrintEveryDigit() {
        employee(QStringLiteral("E001"), QStringLiteral("王一"));
        employee(QStringLiteral("E002"), QStringLiteral("李二"));
        const QStringList cols{"薪資單號", "薪資月份", "員工代號", "實發金額"};
        // Inserted directly as text, since pay would add 1000 to the figure for other columns.
        // Both figures have 16 digits and lie below 2 to the power 53, so a double holds them
        // exactly.
        testsupport::insertRow(QStringLiteral("發薪資料"), cols,
                               QVariantList{"1040805E001", "1040805", "E001", "1000000000377999"});
        testsupport::insertRow(QStringLiteral("發薪資料"), cols,
                               QVariantList{"1040805E002", "1040805", "E002", "1000000000000001"});
        SalaryStatementReport r(
            options(StatementKind::Monthly, QStringLiteral("1040805"), QStringLiteral("1040805")));
        const report::Document doc = r.run();
        // Cut to 15 significant digits, this figure would print as 1,000,000,000,378,000. The
        // total below is the two figures added to the last unit.
        QVERIFY(hasText(doc, 1, QStringLiteral("1,000,000,000,377,999")));
        QVERIFY(hasText(doc, 1, QStringLiteral("2,000,000,000,378,000")));
    }

    // Each employee on pages of his own numbered from 1, the totals after his records.
    void personalPagesPerEmployee() {
        employee(QStringLiteral("E001"), QStringLiteral("王一"));
        employee(QStringLiteral("E002"), QStringLiteral("李二"));
        // Twelve months from 1040105 to 1041205 overflow one page, so E001 takes two pages and
        // E002, with one record, the third. Only January carries a remark.
        for (int m = 1; m <= 12; ++m)
            pay(QStringLiteral("104%1").arg(m, 2, 10, QLatin1Char('0')) + QStringLiteral("05"),
                QStringLiteral("E001"), 100, {{"備註", m == 1 ? QStringLiteral("年初") : QString()}});
        pay(QStringLiteral("1040105"), QStringLiteral("E002"), 50);
        SalaryStatementReport r(
            options(StatementKind::Personal, QStringLiteral("1040105"), QStringLiteral("1041205")));
        const report::Document doc = r.run();
        QCOMPARE(doc.pages.size(), 3);
        const QString pageNumbers[3] = {"1", "2", "1"};
        for (int p = 1; p <= 3; ++p) {
            QVERIFY(hasText(doc, p, QStringLiteral("大成印刷　個人薪資年報")));
            // The number starts again at 1 with the next employee, giving 1, 2, 1. value(0) yields
            // an empty string if nothing stands there, so a missing number fails the comparison
            // instead of stopping the run.
            QCOMPARE(textsAt(doc, p, 300 + 13760).value(0), pageNumbers[p - 1]);
        }
        QVERIFY(hasText(doc, 1, QStringLiteral("E001  王一")));
        QVERIFY(hasText(doc, 2, QStringLiteral("E001  王一")));
        QVERIFY(hasText(doc, 3, QStringLiteral("E002  李二")));
        // The totals wait for the employee's last record, so they are missing from the first of
        // his two pages.
        QVERIFY(!hasText(doc, 1, QStringLiteral("合　計")));
        QVERIFY(hasText(doc, 2, QStringLiteral("合　計")));
        QVERIFY(hasText(doc, 2, QStringLiteral("1,200")));
        QVERIFY(hasText(doc, 3, QStringLiteral("合　計")));
        QVERIFY(hasText(doc, 1, QStringLiteral("年初")));
        // The remark label prints for each record even when the remark is empty: twelve for E001
        // and one for E002.
        QCOMPARE(countText(doc, QStringLiteral("備註：")), 13);
        QCOMPARE(countText(doc, QStringLiteral("董事長：")), 0);
    }

    // 年報: no date column, the period line, one line per employee.
    void annualLayout() {
        shop();
        // The upper bound is a bare month. The selection takes in the whole of August, and the
        // period line prints it without a day.
        SalaryStatementReport r(
            options(StatementKind::Annual, QStringLiteral("1040705"), QStringLiteral("10408")));
        const report::Document doc = r.run();
        QCOMPARE(doc.pages.size(), 1);
        QVERIFY(hasText(doc, 1, QStringLiteral("104 年 7 月 5 日")));
        QVERIFY(hasText(doc, 1, QStringLiteral("104 年 8 月")));
        // E002 has three records and still one line; the lines follow the employee codes.
        QCOMPARE(textsAt(doc, 1, kNameLeft), (QStringList{"王一", "李二", "陳三", "林四"}));
        QVERIFY(!hasText(doc, 1, QStringLiteral("發薪日期")));
        // E002: 30200 + 500 + 30210.
        QCOMPARE(textsAt(doc, 1, kAmountLeft).value(1), QStringLiteral("60,910"));
    }

    // A pay date of a year below 100, and a custom column without a title but with amounts.
    void dateAndUntitledColumn() {
        employee(QStringLiteral("E001"), QStringLiteral("王一"));
        // The year is stored with three digits so that text comparison sorts it properly, and the
        // leading zero is dropped in print. The heading comes from the name stored with the
        // amount.
        pay(QStringLiteral("0991205"), QStringLiteral("E001"), 100,
            {{"加項1", QStringLiteral("獎金")}, {"加項1元", 2500.0}});
        // An amount of 0 does not count as held, so the second addition gets no heading from this
        // record.
        pay(QStringLiteral("0991205"), QStringLiteral("E002"), 100, {{"加項2元", 0.0}});
        StatementOptions o =
            options(StatementKind::Monthly, QStringLiteral("0991201"), QStringLiteral("09912"));
        const report::Document doc = SalaryStatementReport(o).run();
        QCOMPARE(textsAt(doc, 1, 300 + 30).value(0), QStringLiteral("99/12/05"));
        // The heading is placed at the column's edge without the inset of 30, at 8590, while the
        // amounts below stand at 8620.
        QCOMPARE(textsAt(doc, 1, kItem1Left - 30).value(0), QStringLiteral("獎金"));
        QVERIFY(textsAt(doc, 1, kItem1Left).contains(QStringLiteral("2,500")));
        QCOMPARE(textsAt(doc, 1, kItem1Left).count(QStringLiteral("2,500")), 2); // the row and the total
        // Named away: the heading and the amounts print nothing.
        o.titles.item[0].clear();
        // The amounts depend on the title: with an empty heading the stored 2,500 is left out of
        // the row and the total alike.
        const report::Document blank = SalaryStatementReport(o).run();
        QVERIFY(!hasText(blank, 1, QStringLiteral("2,500")));
    }

    void transferLayout() {
        shop();
        report::Document doc =
            SalaryTransferReport(QStringLiteral("1040805"), TransferAccounts::All, QStringLiteral("大成印刷"))
                .run();
        QCOMPARE(doc.pages.size(), 1);
        // The transfer list is upright, unlike the statement.
        QVERIFY(doc.pages[0].width < doc.pages[0].height);
        QVERIFY(hasText(doc, 1, QStringLiteral("104 年 8 月 5 日")));
        QVERIFY(hasText(doc, 1, QStringLiteral("104/08/20")));
        QVERIFY(hasText(doc, 1, QStringLiteral("0123-456")));
        // The last text in this column is the number of employees listed.
        QCOMPARE(textsAt(doc, 1, 300 + 2700).last(), QStringLiteral("4"));
        // The August net pays are 30110, 30210, 30310 and 30410, which add up to 121,040.
        QCOMPARE(textsAt(doc, 1, 300 + 7830).last(), QStringLiteral("121,040"));
        // Forty lines: the heading on each page with its number; the count once at the end.
        for (int i = 10; i < 50; ++i) {
            // Codes run from F010 to F049. The account must not be blank, because the list below
            // asks for employees with one.
            employee(QStringLiteral("F0%1").arg(i), QStringLiteral("員%1").arg(i), QStringLiteral("7"));
            pay(QStringLiteral("1041205"), QStringLiteral("F0%1").arg(i), 10);
        }
        doc = SalaryTransferReport(QStringLiteral("1041205"), TransferAccounts::With,
                                   QStringLiteral("大成印刷"))
                  .run();
        QVERIFY(doc.pages.size() >= 2);
        for (int p = 1; p <= doc.pages.size(); ++p) {
            QVERIFY(hasText(doc, p, QStringLiteral("薪資轉帳明細表")));
            QCOMPARE(textsAt(doc, p, 300 + 8730).value(0), QString::number(p));
        }
        QCOMPARE(countText(doc, QStringLiteral("總　　計：")), 1);
        QCOMPARE(textsAt(doc, int(doc.pages.size()), 300 + 2700).last(), QStringLiteral("40"));
        // A month: the year and month only.
        pay(QStringLiteral("10412"), QStringLiteral("E001"), 10);
        doc = SalaryTransferReport(QStringLiteral("10412"), TransferAccounts::All, {}).run();
        QVERIFY(hasText(doc, 1, QStringLiteral("104 年 12 月")));
    }

    // Net pays of a and b on a half unit or adding past 15 digits: the statement's and the
    // transfer list's totals are their sum to units; the workbook's totals are their sum.
    void totalsOnTheDigits() {
        for (const auto& [a, b] : testsupport::printedTotalPairs(0)) {
            // Both tables are emptied on each pass. Otherwise the records of the previous pair
            // would join the totals, under the same record numbers.
            db::exec(QStringLiteral(R"(DELETE FROM "發薪資料")"));
            db::exec(QStringLiteral(R"(DELETE FROM "員工資料")"));
            employee(QStringLiteral("E001"), QStringLiteral("王一"));
            employee(QStringLiteral("E002"), QStringLiteral("李二"));
            pay(QStringLiteral("1040805"), QStringLiteral("E001"), a.toDouble());
            pay(QStringLiteral("1040805"), QStringLiteral("E002"), b.toDouble());
            // The expected sum is worked out from the figures as text rather than by adding the
            // doubles the records hold. The pair's name is attached to both sides of the
            // comparisons, so a failure tells which pair it was.
            const QString sum = testsupport::figureSum(a, b), name = a + QStringLiteral(", ") + b;
            const StatementOptions o =
                options(StatementKind::Monthly, QStringLiteral("1040805"), QStringLiteral("1040805"));
            const report::Document doc = SalaryStatementReport(o).run();
            const QString shown = report::formatValue(sum, QStringLiteral("#,##0")) + u' ' + name;
            // The total is the last text in the net pay column of the last page.
            QCOMPARE(textsAt(doc, doc.pages.size(), kAmountLeft)
                             .value(textsAt(doc, doc.pages.size(), kAmountLeft).size() - 1) +
                         u' ' + name,
                     shown);
            const report::Document transfer =
                SalaryTransferReport(QStringLiteral("1040805"), TransferAccounts::All, {}).run();
            QCOMPARE(textsAt(transfer, 1, 300 + 7830).value(0) + u' ' + name, shown);
        }
        // The workbook keeps a total as shown, at its own places up to four: net pays of a and
        // −b that nearly cancel to three or four places.
        int written = 0;
        for (const auto& [a, b] : testsupport::nearlyCancellingPairs()) {
            const QString difference = testsupport::figureDifference(a, b);
            // A difference without a decimal point has no second section, which gives 0 places,
            // and the pair is passed over.
            const int places = int(difference.section(u'.', 1).size());
            // The counter moves only for a pair with three or four places, because the test stops
            // at its first half otherwise. So up to 25 fitting pairs are written, and unsuitable
            // ones do not use up the allowance.
            if ((places != 3 && places != 4) || ++written > 25) continue;
            db::exec(QStringLiteral(R"(DELETE FROM "發薪資料")"));
            db::exec(QStringLiteral(R"(DELETE FROM "員工資料")"));
            employee(QStringLiteral("E001"), QStringLiteral("王一"));
            employee(QStringLiteral("E002"), QStringLiteral("李二"));
            pay(QStringLiteral("1040805"), QStringLiteral("E001"), a.toDouble());
            // The second pay is stored negative, so that the total of the two is a less b.
            pay(QStringLiteral("1040805"), QStringLiteral("E002"), -b.toDouble());
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("s.xlsx"));
            StatementOptions w =
                options(StatementKind::Monthly, QStringLiteral("1040805"), QStringLiteral("1040805"));
            w.month = QStringLiteral("10408");
            QCOMPARE(WriteSalaryStatementWorkbook(path, w), 2);
            const xlsxtest::Book book(path);
            // Records start at row 6 and take two rows each, so two of them put the totals at row
            // 10. Column Q is the net pay.
            QCOMPARE(book.number(QStringLiteral("Q10")), difference.toDouble());
        }
    }

    // 年報: a year's pay past 15 digits, and pays at the 15-digit limit whose sums pass them.
    // Each pay is "code month figure", the figure standing as 本薪, 加項合計, 減項合計 (printed
    // under it) and 實發金額: every row prints its employee's sum, the 合計 row the sum of the
    // rows, to the last digit.
    void annualTotalsAreTheirRows_data() {
        QTest::addColumn<QStringList>("pays");
        // E001's year comes to 999999999990123 + 85000 = 1000000000075123, which has 16 digits,
        // beside three employees at 170000.
        QStringList issue{"E001 1040105 999999999990123", "E001 1040205 85000"};
        for (const char* code : {"E002", "E003", "E004"})
            for (const char* month : {"1040105", "1040205"})
                issue << QStringLiteral("%1 %2 85000").arg(code, month);
        QTest::newRow("a year past 15 digits beside pays of 85,000") << issue;
        QTest::newRow("whole pays at the limit") << QStringList{
            "E001 1040105 999999999999999", "E001 1040205 999999999999999", "E001 1040305 999999999999997",
            "E002 1040105 999999999999998", "E002 1040205 1234"};
        // Eleven pays of 99999999999999.9 make 1099999999999998.9. Rows rounded to units before
        // adding would give 1100000000000000, so the total has to come from the unrounded sums.
        QStringList tenths;
        for (int i = 1; i <= 11; ++i)
            tenths << QStringLiteral("E%1 1040105 99999999999999.9").arg(i, 3, 10, QLatin1Char('0'));
        QTest::newRow("tenths at the limit adding past it") << tenths;
    }
    void annualTotalsAreTheirRows() {
        QFETCH(QStringList, pays);
        // A sorted map, so the expected figures come out by employee code, the order of the
        // statement's lines.
        QMap<QString, QString> rows; // code -> the year's sum
        for (const QString& p : pays) {
            const QStringList f = p.split(u' ');
            // This check has to come before the code enters rows on the next line; it keeps an
            // employee with several pays from being inserted again.
            if (!rows.contains(f[0])) employee(f[0], QStringLiteral("員") + f[0]);
            rows[f[0]] = testsupport::figureSum(rows.value(f[0], QStringLiteral("0")), f[2]);
            testsupport::insertRow(
                QStringLiteral("發薪資料"),
                QStringList{"薪資單號", "薪資月份", "員工代號", "本薪", "加項合計", "減項合計", "實發金額"},
                QVariantList{f[1] + f[0], f[1], f[0], f[2].toDouble(), f[2].toDouble(), f[2].toDouble(),
                             f[2].toDouble()});
        }
        QStringList expected;
        QString total = QStringLiteral("0");
        for (const QString& sum : rows) {
            expected << report::formatValue(sum, QStringLiteral("#,##0"));
            total = testsupport::figureSum(total, sum);
        }
        expected << report::formatValue(total, QStringLiteral("#,##0"));
        const report::Document doc =
            SalaryStatementReport(
                options(StatementKind::Annual, QStringLiteral("1040101"), QStringLiteral("1041231")))
                .run();
        // The additions and deductions share one column position, one printed under the other. As
        // both hold the same figure here, each sum is expected twice in a row.
        QStringList twice; // 加項合計 over 減項合計
        for (const QString& e : expected)
            twice << e << e;
        for (const auto& [column, left, texts] : {std::tuple{"本薪", 300 + 3250 + 30, expected},
                                                  {"加項合計", 300 + 13330 + 30, twice},
                                                  {"實發金額", kAmountLeft, expected}}) {
            // Collected over all pages, since the lines need not fit on one.
            QStringList printed;
            for (int p = 1; p <= doc.pages.size(); ++p)
                printed << textsAt(doc, p, left);
            // The column's name is attached to both sides, so a failure shows which of the three
            // it was.
            QCOMPARE(printed.join(u' ') + u' ' + QString::fromUtf8(column),
                     texts.join(u' ') + u' ' + QString::fromUtf8(column));
        }
    }

    // The workbook's 合計 of 本薪 is the sum of its cells as they read back, to the nearest
    // double: whole and two-place pays at the 15-digit limit adding past it.
    void workbookTotalIsItsCells_data() {
        QTest::addColumn<QStringList>("pays");
        // The sum is 2000000000001231, one digit longer than the largest of its parts.
        QTest::newRow("whole, adding to 16 digits")
            << QStringList{"999999999999999", "999999999999998", "1234"};
        // The exact sum is 1000131312495973.99. Doubles of this size lie 0.125 apart, so the
        // nearest one is the whole number ending in 974.
        QTest::newRow("cents, adding to a whole double") << QStringList{"999999999999999", "131312495974.99"};
        // The sum is 1009999999999999.5, which a double holds exactly.
        QTest::newRow("cents, adding to a half")
            << QStringList{"999999999999999", "9999999999999.99", "0.51"};
        // The sum is -1009999999999999.25, again held exactly, this time with the sign turned.
        QTest::newRow("cents below, adding past 15 digits")
            << QStringList{"-999999999999999", "-9999999999999.99", "-0.26"};
    }
    void workbookTotalIsItsCells() {
        QFETCH(QStringList, pays);
        for (int i = 0; i < pays.size(); ++i) {
            const QString code = QStringLiteral("E%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            employee(code, QStringLiteral("員%1").arg(i + 1));
            // Inserted directly, because pay would store the figure plus 1000 as the basic pay.
            testsupport::insertRow(QStringLiteral("發薪資料"),
                                   QStringList{"薪資單號", "薪資月份", "員工代號", "本薪"},
                                   QVariantList{"1040805" + code, "1040805", code, pays[i].toDouble()});
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.xlsx"));
        QCOMPARE(WriteSalaryStatementWorkbook(path, options(StatementKind::Monthly, QStringLiteral("1040805"),
                                                            QStringLiteral("1040805"))),
                 int(pays.size()));
        const xlsxtest::Book b(path);
        QString cells = QStringLiteral("0");
        for (int i = 0; i < pays.size(); ++i) {
            // A record's basic pay stands on the first of its two rows: D6, D8, D10 and so on.
            // This holds for the first block, which has room for eleven records.
            const QString ref = QStringLiteral("D%1").arg(6 + 2 * i);
            QVERIFY2(b.isNumber(ref), qPrintable(ref));
            // Adds the cells as the file holds them rather than the pays put in, so the total is
            // measured against what a reader of the sheet sees.
            cells = testsupport::figureSum(cells, b.text(ref));
        }
        const QString total = QStringLiteral("D%1").arg(6 + 2 * pays.size());
        QVERIFY(b.isNumber(total));
        // Three decimals write out the eighths in which doubles of this size move, so a total one
        // step off is caught. The exact sum is attached to both sides for the failure message.
        QCOMPARE(QString::number(b.number(total), 'f', 3) + u' ' + cells,
                 QString::number(cells.toDouble(), 'f', 3) + u' ' + cells);
    }

    // A block has 28 rows and begins with five of headings. Eleven records fill rows 6 to 27 and
    // put the totals at 28; the twelfth starts a new block at 29, stands at 34 and 35, and puts
    // the totals at 36.
    void workbookBlocks_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("totalRow");
        QTest::addColumn<int>("pages");
        QTest::newRow("one record") << 1 << 8 << 1;
        QTest::newRow("a full block") << 11 << 28 << 1;
        QTest::newRow("a second block") << 12 << 36 << 2;
    }
    void workbookBlocks() {
        QFETCH(int, records);
        QFETCH(int, totalRow);
        QFETCH(int, pages);
        for (int i = 1; i <= records; ++i) {
            const QString code = QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0'));
            employee(code, QStringLiteral("員%1").arg(i));
            // The first amount belongs to the first record alone, so its total equals that one
            // cell. The second repeats in each record, with more places than are shown.
            pay(QStringLiteral("0990805"), code, 1000 + i,
                {{"事假2", i == 1 ? 1234.5 : 0.0}, {"減項1元", 0.123456}});
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.xlsx"));
        StatementOptions o =
            options(StatementKind::Monthly, QStringLiteral("0990801"), QStringLiteral("09908"));
        o.month = QStringLiteral("09908");
        // Set after options has chosen the headings from the records, so this name replaces the
        // empty one and also makes the column show its amounts.
        o.titles.item[0] = QStringLiteral("交通");
        QCOMPARE(WriteSalaryStatementWorkbook(path, o), records);
        const xlsxtest::Layout x(path);
        QCOMPARE(x.cells.value("A1"), QStringLiteral("大成印刷　99年8月　薪資狀況表"));
        QVERIFY(x.merges.contains(QStringLiteral("A1:Q1")));
        QCOMPARE(x.heights.value(1), 23.0);
        QCOMPARE(x.cells.value("P2"), QStringLiteral("頁　　次： 1"));
        QCOMPARE(x.cells.value("P3"), QStringLiteral("印表日期：104/08/20"));
        QCOMPARE(x.cells.value("A4"), QStringLiteral("發薪日期"));
        QCOMPARE(x.cells.value("J4"), QStringLiteral("交通"));
        QCOMPARE(x.cells.value("N5"), QStringLiteral("自訂減項")); // unnamed, amounts held
        QCOMPARE(x.cells.value("E5"), QStringLiteral("遲到扣"));
        QCOMPARE(x.top("A4"), QStringLiteral("medium"));
        QCOMPARE(x.bottom("Q5"), QStringLiteral("thin"));
        QCOMPARE(x.align("C4"), QStringLiteral("center"));
        // The first record.
        QCOMPARE(x.cells.value("A6"), QStringLiteral("99/08/05"));
        QCOMPARE(x.cells.value("B6"), QStringLiteral("E001"));
        QCOMPARE(x.cells.value("C6"), QStringLiteral("員1"));
        // Amounts are numbers stored and shown as the statement shows them; texts stay text.
        const xlsxtest::Book b(path);
        // The first record fills rows 6 and 7. Its net pay is 1001 and its basic pay 2001.
        // 0.123456 is stored as 0.12, and the format follows the places left, from none to two.
        const QList<std::tuple<const char*, double, const char*>> amounts = {
            {"D6", 2001, "#,##0"},    {"Q6", 1001, "#,##0"}, {"J7", 1234.5, "#,##0.0"},
            {"N7", 0.12, "#,##0.00"}, {"L7", 0, "#,##0"},    {"J6", 0, "#,##0"}};
        for (const auto& [ref, value, format] : amounts) {
            QVERIFY2(b.isNumber(ref), ref);
            QCOMPARE(b.number(ref), value);
            QCOMPARE(b.format(ref), QString::fromLatin1(format));
        }
        for (const char* ref : {"A6", "B6", "C6", "A4", "J4"})
            QVERIFY2(b.isText(ref), ref);
        // J6 above has no amount either but shows 0, because its column was given a name.
        QVERIFY(!x.cells.contains("K6")); // unnamed and never held: blank
        QCOMPARE(x.bottom("A7"), QStringLiteral("thin"));
        if (records >= 12) {
            QCOMPARE(x.cells.value("A29"), x.cells.value("A1"));
            QCOMPARE(x.cells.value("P30"), QStringLiteral("頁　　次： 2"));
            QCOMPARE(x.cells.value("B34"), QStringLiteral("E012"));
        }
        // The eleventh record starts at row 6 + 2 * 10 = 26, the last place in the first block.
        if (records == 11) QCOMPARE(x.cells.value("B26"), QStringLiteral("E011"));
        QCOMPARE(x.cells.value(QStringLiteral("A%1").arg(totalRow)), QStringLiteral("合　計"));
        double net = 0;
        for (int i = 1; i <= records; ++i)
            net += 1000 + i;
        const QString netTotal = QStringLiteral("Q%1").arg(totalRow);
        QVERIFY(b.isNumber(netTotal));
        QCOMPARE(b.number(netTotal), net);
        QCOMPARE(b.format(netTotal), QStringLiteral("#,##0"));
        // With twelve records the range from Q6 to Q35 runs through the second block's headings,
        // and the sum must still come to 12,078.
        QCOMPARE(b.sum(QStringLiteral("Q"), 6, totalRow - 1), net); // a spreadsheet's SUM agrees
        QCOMPARE(b.number(QStringLiteral("J%1").arg(totalRow + 1)), 1234.5);
        // The sum of the unrounded values, shown (and stored) to two places.
        const QString deductionTotal = QStringLiteral("N%1").arg(totalRow + 1);
        // Eleven records give 1.358016 and so 1.36, whereas adding the cells rounded to 0.12 would
        // give 1.32.
        QCOMPARE(b.number(deductionTotal), core::RoundHalfAway(0.123456 * records, 2));
        QCOMPARE(b.format(deductionTotal), QStringLiteral("#,##0.00"));
        QCOMPARE(x.top(QStringLiteral("A%1").arg(totalRow)), QStringLiteral("thin"));
        QCOMPARE(x.bottom(QStringLiteral("Q%1").arg(totalRow + 1)), QStringLiteral("medium"));
        QCOMPARE(x.align(QStringLiteral("D%1").arg(totalRow)), QStringLiteral("right"));
        // The totals take two rows like a record, and the signatures follow straight after.
        const int sig = totalRow + 2;
        QCOMPARE(x.cells.value(QStringLiteral("A%1").arg(sig)), QStringLiteral(" 董事長："));
        QCOMPARE(x.cells.value(QStringLiteral("N%1").arg(sig)), QStringLiteral("經　辦："));
        QVERIFY(x.merges.contains(QStringLiteral("A%1:B%1").arg(sig)));
        QVERIFY(x.merges.contains(QStringLiteral("D%1:E%1").arg(sig)));
        QVERIFY(x.merges.contains(QStringLiteral("I%1:J%1").arg(sig)));
        QVERIFY(x.merges.contains(QStringLiteral("N%1:O%1").arg(sig)));
        // A block's page number stands on its second row: P2 for the first and P30 for the second.
        // The check below makes sure that no further block was begun.
        QCOMPARE(x.cells.value(QStringLiteral("P%1").arg(28 * (pages - 1) + 2)),
                 QStringLiteral("頁　　次： %1").arg(pages));
        QVERIFY(!x.cells.contains(QStringLiteral("P%1").arg(28 * pages + 2)));
        // Widths, page set-up.
        QVERIFY(qAbs(x.widths.value(1) - 8.71) < 0.3);
        QVERIFY(qAbs(x.widths.value(5) - 7.71) < 0.3);
        QVERIFY(qAbs(x.widths.value(17) - 9.71) < 0.3);
        QCOMPARE(x.setup.value("orientation").toString(), QStringLiteral("landscape"));
        QCOMPARE(x.setup.value("paperSize").toString(), QStringLiteral("9"));
        QVERIFY(qAbs(x.margins.value("left").toDouble() - 0.3937) < 0.001);
        QCOMPARE(x.margins.value("header").toDouble(), 0.0);
    }

    // Nothing matched: no file is made and one standing there is left alone.
    void workbookWithoutRows() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.xlsx"));
        QFile f(path);
        // The old content marks the file. It is closed before the export runs, so what is read
        // back afterwards is what stood on disk.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        // The result is the number of records written, so 0 tells the caller that there was
        // nothing to export.
        QCOMPARE(WriteSalaryStatementWorkbook(path, options(StatementKind::Monthly, "1040101", "1041231")),
                 0);
        QFile back(path);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("old"));
    }
};

ZANTHE_TEST_CLASS(SalaryStatementTest)
#include "salary_statement_test.moc"
