// The employee pick list, the employee query page's list, the roster's selection, the
// annual-leave statement and the birthday list: selections and page models.

#include "core/rocdate.h"
#include "db/db.h"
#include "leave_fixture.h"
#include "lookups/lookup_store.h"
#include "masters/master_table.h"
#include "payroll/employee_lists_store.h"
#include "payroll/employee_reports.h"
#include "payroll/employee_store.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace payroll;
using testsupport::entitlement;

namespace {

// code, name, date left (nullptr: no value), birth date, joined, id, phone
void person(const char* code, const char* name, const char* left = nullptr, const char* born = nullptr,
            const char* phone = nullptr) {
    // nullptr becomes a null value in the database and "" an empty text. The tests use both on
    // purpose, since a selection must treat an employee with either as having no date left or no
    // birth date.
    auto v = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
    testsupport::insertRow(QStringLiteral("員工資料"),
                           QStringList{"員工代號", "員工姓名", "離職日期", "出生日期", "聯絡電話", "到職日期", "月薪"},
                           QVariantList{v(code), v(name), v(left), v(born), v(phone), QStringLiteral("1000301"),
                                        QStringLiteral("30000")});
}

// A column number outside the row gives an empty text instead of a crash, and surrounding blanks
// are trimmed off before the comparison.
QStringList column(const db::ListRows& rows, int c = 0) {
    QStringList out;
    for (const QVariantList& r : rows.rows)
        out << r.value(c).toString().trimmed();
    return out;
}

// The code's column is found by its name because the selections don't share one column order. Rows
// keep their order, so comparing the result checks the sorting too.
QStringList codes(const ListSelect& s) {
    const db::ListRows rows = ReadRows(s);
    return column(rows, int(rows.columns.indexOf(QStringLiteral("員工代號"))));
}

// E1 has no date left and E10 an empty one; both are active. E15 is the departed one, with a name
// that begins with E1, so a search that forgot to leave out the departed would find it by code and
// by name.
void lookupStaff() {
    person("E1", "王一", nullptr);
    person("E10", "王二", "");
    person("E123", "李三", nullptr);
    // The date left, 1100101, lies after the test day 1040815: a date left counts as departed even
    // when it is still ahead.
    person("E15", "E1離", "1100101");
    person("F1", "陳四", nullptr);
}

// Pages are counted from 1, as printed. The text must match in full, so the size of the result
// tells how often a heading or label stands on the page.
QVector<report::Item> textsNamed(const report::Document& doc, int page, const QString& text) {
    QVector<report::Item> out;
    for (const report::Item& it : doc.pages.at(page - 1).items)
        if (it.type == report::Item::Text && it.text == text) out << it;
    return out;
}

// Reads one printed column by the exact left edge of its texts, in the order they were put on the
// page: the heading first, then the lines, then the total.
QStringList textsAt(const report::Document& doc, int page, int x) {
    QStringList out;
    for (const report::Item& it : doc.pages.at(page - 1).items)
        if (it.type == report::Item::Text && it.x == x) out << it.text;
    return out;
}

} // namespace

// The selections run on a handful of staff rows, and the codes they return are compared in order.
// The reports are run into a report::Document, where texts are looked up by content or by left
// edge, so page layout is checked without a printer. Rows are inserted by each test itself,
// because the expected lists name every employee that should appear.
class EmployeeListsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        DbTestCase::init();
        // This is 1040815, the date printed as 104/08/15 in the page headings.
        core::setTodayForTests(QDate(2015, 8, 15));
    }
    void cleanup() {
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    // The text is matched against the beginning of code or name among active employees. When none
    // of them matches, the whole active list comes instead of an empty one: "E1" gives three,
    // while "E15" matches just the departed employee and so gives all four active.
    void lookupList_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QStringList active{"E1", "E10", "E123", "F1"};
        QTest::newRow("empty lists every active") << "" << active;
        QTest::newRow("code prefix") << "E1" << QStringList{"E1", "E10", "E123"};
        QTest::newRow("letter case ignored") << "e12" << QStringList{"E123"};
        QTest::newRow("name prefix") << "王" << QStringList{"E1", "E10"};
        QTest::newRow("inside the name is no prefix") << "一" << active;
        QTest::newRow("only a departed matches") << "E15" << active;
        QTest::newRow("departed by name") << "E1離" << active;
        QTest::newRow("nobody matches") << "ZZ" << active;
        // As a wildcard the underscore would find E10 and E123. Taken literally it matches nobody,
        // and the full list shows that.
        QTest::newRow("underscore is literal") << "E1_" << active;
        QTest::newRow("percent is literal") << "%" << active;
    }
    void lookupList() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        lookupStaff();
        QCOMPARE(column(lookups::findEmployees(text)), expected);
    }

    void lookupRowsCarryTheirColumns() {
        lookupStaff();
        const db::ListRows rows = lookups::findEmployees(QStringLiteral("E1"));
        // The list and the employee row share one set of columns, so cells can be read by the same
        // positions in both.
        QCOMPARE(rows.columns, EmployeeRowColumns());
        QCOMPARE(rows.columns.size(), 23);
        const QVariantList first = rows.rows.first();
        QCOMPARE(first.value(3).toString(), QStringLiteral("30000")); // 月薪
        // person() gives no daily wage, and the missing value reads as an empty text, not as 0.
        QVERIFY(first.value(4).toString().isEmpty());                  // 日薪 without value
    }

    // Showing everyone when nothing matches is limited to active staff: with a single departed
    // employee the list stays empty.
    void lookupWithNoActiveEmployee() {
        person("X1", "甲", "1040101");
        QVERIFY(lookups::findEmployees(QString()).rows.isEmpty());
    }

    // Unlike the pick list, this search also finds the departed, ignores blanks around the text
    // and has no fallback: "E12" is just the beginning of E123 and gives no employee, as does an
    // empty text.
    void exactCodeOrName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("code") << "E10" << "E10";
        QTest::newRow("name") << "李三" << "E123";
        QTest::newRow("trimmed") << "  E1 " << "E1";
        QTest::newRow("departed still found") << "E15" << "E15";
        QTest::newRow("a prefix is not exact") << "E12" << "";
        QTest::newRow("empty") << "" << "";
    }
    void exactCodeOrName() {
        QFETCH(QString, text);
        QFETCH(QString, code);
        lookupStaff();
        const std::optional<EmployeeRow> r = FindEmployeeByCodeOrName(text);
        // No employee is compared as an empty code, so a data row with "" expects that nobody is
        // found.
        QCOMPARE(r ? r->code() : QString(), code);
        if (r) QCOMPARE(r->cells.size(), 23);
    }

    // Here the text may stand anywhere in the chosen column and departed staff are included: "1"
    // finds F1 and E15 too. The condition number picks the column: 0 code, 1 name, 2 id, 3 phone,
    // 5 address.
    void queryPage_data() {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("code contains") << 0 << "1" << QStringList{"E1", "E10", "E123", "E15", "F1"};
        QTest::newRow("name contains") << 1 << "三" << QStringList{"E123"};
        QTest::newRow("name, letters any case") << 1 << "e1" << QStringList{"E15"};
        // An empty text is contained in every phone number but not in a missing one, so just the
        // two employees with a phone are listed.
        QTest::newRow("phone empty text skips no value") << 3 << "" << QStringList{"E1", "E10"};
        QTest::newRow("phone contains") << 3 << "22" << QStringList{"E10"};
        QTest::newRow("percent literal") << 3 << "%" << QStringList{};
        // person() fills in neither id nor address, so even an empty text finds nobody by them.
        QTest::newRow("id empty: none has one") << 2 << "" << QStringList{};
        QTest::newRow("address empty") << 5 << "" << QStringList{};
    }
    void queryPage() {
        QFETCH(int, condition);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        person("E1", "王一", nullptr, nullptr, "02-1111");
        person("E10", "王二", nullptr, nullptr, "02-2222");
        person("E123", "李三");
        person("E15", "E1離", "1100101");
        person("F1", "陳四");
        const db::ListRows rows = masters::queryMasters(employeeMaster(), condition, text);
        QCOMPARE(rows.columns.size(), 8);
        QCOMPARE(rows.columns.last(), QStringLiteral("H員工代號"));
        // The last of the eight columns, at position 7, holds the code that tells the rows apart.
        QCOMPARE(column(rows, 7), expected);
    }

    // A start of -8 means the single code given as the end, and -9 means everybody. Any other
    // start is the lower bound of a code range, with both bounds included. Departed employees are
    // kept in all three cases.
    void rosterSelection_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("single") << "-8" << "E10" << QStringList{"E10"};
        QTest::newRow("single departed") << "-8" << "E15" << QStringList{"E15"};
        QTest::newRow("all, departed too") << "-9" << "" << QStringList{"E1", "E10", "E123", "E15", "F1"};
        // Codes compare as text, character by character: E10, E123 and E15 all sort before E2,
        // while E1 sorts before E10 and falls out.
        QTest::newRow("range in text order") << "E10" << "E2" << QStringList{"E10", "E123", "E15"};
        // Ten z's sort behind the codes used here and so leave the range open at the top.
        QTest::newRow("range to ten z") << "E123" << "zzzzzzzzzz" << QStringList{"E123", "E15", "F1"};
        QTest::newRow("reversed finds nothing") << "F1" << "E1" << QStringList{};
    }
    void rosterSelection() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        lookupStaff();
        QCOMPARE(codes(EmployeeRoster({from, to})), expected);
        // HasRows() has to agree with the selection itself, for a departed employee and for a
        // reversed range as well.
        QCOMPARE(HasRows(EmployeeRoster({from, to})), !expected.isEmpty());
    }

    // Status 0 lists everyone with days granted, 1 those who have taken some, 2 those who have
    // some left. A5 has taken 0.5 and its days left are empty, so it appears under 1 and not under
    // 2.
    void leaveStatement_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << "104" << "" << "" << 0 << QStringList{"A1", "A2", "A3", "A5"};
        QTest::newRow("taken") << "104" << "" << "" << 1 << QStringList{"A2", "A5"};
        QTest::newRow("left") << "104" << "" << "" << 2 << QStringList{"A1", "A3"};
        QTest::newRow("code range") << "104" << "A2" << "A3" << 0 << QStringList{"A2", "A3"};
        QTest::newRow("reversed range") << "104" << "A3" << "A2" << 0 << QStringList{};
        // The year is compared as text, so 99 doesn't find the row stored as 099.
        QTest::newRow("year as text: 099") << "099" << "" << "" << 0 << QStringList{"A1"};
        QTest::newRow("year as text: 99") << "99" << "" << "" << 0 << QStringList{};
    }
    void leaveStatement() {
        QFETCH(QString, year);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, status);
        QFETCH(QStringList, expected);
        person("A1", "甲");
        person("A2", "乙");
        person("A3", "丙");
        person("A4", "丁");
        person("A5", "戊");
        // A6 is left out of all lists for its date left, although it has 7 days granted.
        person("A6", "己", "1040601");
        entitlement("A1", "104", "7", "", "7");
        // The figures are stored as text but judged by value: "0.000" days left is zero, so A2
        // isn't listed under status 2.
        entitlement("A2", "104", "7.5", "7.5", "0.000");
        // The blanks around 2.5 must not keep A3 from counting as having days left.
        entitlement("A3", "104", "3", "0", " 2.5 ");
        entitlement("A4", "104", "0.000", "1", "1"); // nothing granted: never listed
        entitlement("A5", "104", "10", "0.5", "");
        entitlement("A6", "104", "7", "1", "6"); // departed
        entitlement("A1", "099", "5", "", "5");
        QCOMPARE(codes(LeaveStatement({year, from, to, status})), expected);
    }

    void birthdays_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        // Month and day sort first, then the birth year, then the code. B3 of year 065 comes
        // before B2 and B4 of year 070 on the 15th, and B1 comes last with the 31st although it
        // has the earliest year. B5 has the same birthday but is departed.
        QTest::newRow("one month, same day by year then code")
            << "0801" << "0831" << QStringList{"B3", "B2", "B4", "B1"};
        QTest::newRow("month end bound included") << "0831" << "0831" << QStringList{"B1"};
        // Year 073 is 1984, a leap year, so the stored 0730229 is a real date.
        QTest::newRow("leap day") << "0229" << "0229" << QStringList{"B6"};
        QTest::newRow("february to march") << "0201" << "0301" << QStringList{"B6", "B7"};
        QTest::newRow("reversed across the year end") << "1201" << "0131" << QStringList{};
    }
    void birthdays() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        person("B1", "一", nullptr, "0640831");
        person("B2", "二", nullptr, "0700815");
        person("B3", "三", nullptr, "0650815");
        person("B4", "四", "", "0700815");
        person("B5", "五", "1040101", "0700815"); // departed
        person("B6", "六", nullptr, "0730229");
        person("B7", "七", nullptr, "0800301");
        person("B8", "八", nullptr, nullptr); // no birth date
        person("B9", "九", nullptr, "");
        // B8 without a birth date and B9 with an empty one fit no range.
        QCOMPARE(codes(BirthdayList(from, to)), expected);
    }

    // Four digits are required, the month first. No year is given, so 0229 is valid while 0230 and
    // 0431 are not in any year.
    void monthDay_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("0801") << "0801" << true;
        QTest::newRow("0229") << "0229" << true;
        QTest::newRow("0230") << "0230" << false;
        QTest::newRow("0431") << "0431" << false;
        QTest::newRow("1231") << "1231" << true;
        QTest::newRow("1301") << "1301" << false;
        QTest::newRow("0000") << "0000" << false;
        QTest::newRow("short") << "801" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "08a1" << false;
    }
    void monthDay() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsMonthDay(text), valid);
    }

    // Heading on every page with its page number; the count once, after the last line.
    void rosterPages() {
        // Seventy lines are meant to overflow a single page, which the page count below confirms.
        // The codes are padded to three digits, E001 to E070, so that text order is also number
        // order.
        for (int i = 1; i <= 70; ++i)
            testsupport::insertRow(QStringLiteral("員工資料"), QStringList{"員工代號", "員工姓名", "通訊地址"},
                                   QStringList{QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0')),
                                               QStringLiteral("員工%1").arg(i), QStringLiteral("台北市")});
        EmployeeRosterReport r({QStringLiteral("-9"), QString()}, QStringLiteral("大成印刷"));
        const report::Document doc = r.run();
        QCOMPARE(doc.rows, 70);
        QVERIFY(doc.pages.size() >= 2);
        // The page margins. Positions on the page are written as margin plus the place inside the
        // print area.
        const int left = 400, top = 400;
        for (int p = 1; p <= doc.pages.size(); ++p) {
            QCOMPARE(textsNamed(doc, p, "大成印刷").size(), 1);
            QCOMPARE(textsNamed(doc, p, "人事名冊資料表").size(), 1);
            QCOMPARE(textsNamed(doc, p, "104/08/15").size(), 1);
            // Comparing the whole list shows that the page number is the one text at this position
            // on each page.
            QCOMPARE(textsAt(doc, p, left + 9990), QStringList{QString::number(p)});
        }
        // The first line of the list starts 2085 below the top margin, and its text another 45
        // down. If E001 were missing, value(0) would give an empty item and the comparison would
        // fail without a crash.
        QCOMPARE(textsNamed(doc, 1, "E001").value(0).rect(), QRect(left + 90, top + 2085 + 45, 900, 270));
        QCOMPARE(textsNamed(doc, 1, "台北市").value(0).x, left + 5895);
        const int last = doc.pages.size();
        QCOMPARE(textsNamed(doc, last, "合　　計：").size(), 1);
        // Page 1 may carry the total just when it is also the last page.
        QCOMPARE(textsNamed(doc, 1, "合　　計：").size(), last == 1 ? 1 : 0);
        // The count is the last text put at this position, after the cells of the lines above it.
        QCOMPARE(textsAt(doc, last, left + 1170).last(), QStringLiteral("70"));
    }

    void rosterSingle() {
        lookupStaff();
        // An employee picked by code is printed even when departed, and the count below the list
        // is then 1.
        EmployeeRosterReport r({QStringLiteral("-8"), QStringLiteral("E15")}, QString());
        const report::Document doc = r.run();
        QCOMPARE(doc.rows, 1);
        QCOMPARE(textsAt(doc, 1, 400 + 1170).last(), QStringLiteral("1"));
    }

    // Zero days print blank; the totals count every row; the year prints without zeros.
    void leaveStatementPage() {
        person("A1", "甲");
        person("A2", "乙");
        entitlement("A1", "099", "7", "", "7");
        entitlement("A2", "099", "7.5", "7.5", "0.000");
        LeaveStatementReport r({QStringLiteral("099"), QString(), QString(), 0}, QStringLiteral("大成印刷"));
        const report::Document doc = r.run();
        QCOMPARE(doc.rows, 2);
        const int left = 400;
        // The year is stored and selected as 099 but printed as 99.
        QCOMPARE(textsNamed(doc, 1, "99 年").size(), 1);
        QCOMPARE(textsNamed(doc, 1, "特休明細表").size(), 1);
        // Heading, the two lines and the total: 7 + 7.5 = 14.5.
        QCOMPARE(textsAt(doc, 1, left + 5580), (QStringList{"特休天數", "7", "7.5", "14.5"}));
        // A1 took nothing and A2 has nothing left: those cells print nothing.
        QCOMPARE(textsAt(doc, 1, left + 7380), (QStringList{"已休天數", "7.5", "7.5"}));
        // A2's 0.000 days left print nothing, so the 7 of A1 is followed at once by the total 7.
        QCOMPARE(textsAt(doc, 1, left + 9180), (QStringList{"剩餘天數", "7", "7"}));
        // Position 0 is the heading, so 1 is A1's line. The joining date 1000301 from person() is
        // printed with slashes.
        QCOMPARE(textsAt(doc, 1, left + 4140).value(1), QStringLiteral("100/03/01"));
        QCOMPARE(textsAt(doc, 1, left + 1440).last(), QStringLiteral("2"));
    }

    // Granted days of a and −b that nearly cancel: the total is the decimal result, every digit.
    void leaveStatementTotalOnTheDigits() {
        person("A1", "甲");
        person("A2", "乙");
        // Such pairs show rounding: binary floating point may lose the last digits when two close
        // figures are subtracted, and the total must keep them.
        for (const auto& [a, b] : testsupport::nearlyCancellingPairs(10)) {
            // The rows of the previous pair have to go first, or they would be added into this
            // total.
            db::exec(QStringLiteral(R"(DELETE FROM "員工特休")"));
            entitlement("A1", "099", a, "", "");
            // 0 - b gives the negative of b as text, so the report's sum comes to a - b.
            entitlement("A2", "099", testsupport::figureDifference(QStringLiteral("0"), b), "", "");
            LeaveStatementReport r({QStringLiteral("099"), QString(), QString(), 0},
                                   QStringLiteral("大成印刷"));
            const report::Document doc = r.run();
            // The total stands last in the column on the last page.
            const QStringList column = textsAt(doc, doc.pages.size(), 400 + 5580);
            // Both figures are appended to each side, so a failure shows which pair caused it.
            QCOMPARE(column.value(column.size() - 1) + u' ' + a + u' ' + b,
                     testsupport::figureDifference(a, b) + u' ' + a + u' ' + b);
        }
    }

    // B2, born on the 15th, is printed before B1, born on the 31st, although B1 is six years
    // older.
    void birthdayPage() {
        person("B1", "一", nullptr, "0640831", "02-1");
        person("B2", "二", nullptr, "0700815");
        BirthdayReport r(QStringLiteral("0801"), QStringLiteral("0831"), QStringLiteral("大成印刷"));
        const report::Document doc = r.run();
        const int left = 400;
        QCOMPARE(textsAt(doc, 1, left + 1980), (QStringList{"員工代號", "B2", "B1"}));
        // The birth date 0700815 loses the leading zero of its year and gets slashes.
        QCOMPARE(textsNamed(doc, 1, "70/08/15").value(0).x, left + 180);
        QCOMPARE(textsNamed(doc, 1, "64/08/31").value(0).x, left + 180);
        QCOMPARE(textsNamed(doc, 1, "02-1").value(0).x, left + 8010);
        // The last text at this position is the number of people listed.
        QCOMPARE(textsAt(doc, 1, left + 1440).last(), QStringLiteral("2"));
        QCOMPARE(textsNamed(doc, 1, "人").size(), 1);
        // On this page the number 1 is the sole text at this position.
        QCOMPARE(textsAt(doc, 1, left + 9720), QStringList{"1"});
    }
};

ZANTHE_TEST_CLASS(EmployeeListsTest)
#include "employee_lists_test.moc"
