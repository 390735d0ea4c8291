// What the attendance print panels select, and the seven layouts' pages: headings on
// every page, page numbers per employee and per pay date, counts and totals per group,
// the hour carry, the application form.

#include "core/rocdate.h"
#include "db/db.h"
#include "payroll/attendance_layouts.h"
#include "payroll/attendance_print.h"
#include "report/page.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>
#include <algorithm>

using namespace payroll;

namespace {

// Fills the attendance tables through small insert helpers, then checks either the record numbers
// a selection yields or the texts placed on the pages of a finished report. The selection tests go
// through selected(), and the page tests go through run() and read the document back with
// textsAt() and count(). Page positions are given relative to the left offset declared here, so a
// column is recognised by its x alone. The current day is fixed before each test because it is
// printed in the headings.
const int kLeft = 400, kTop = 400;

// The stored hours are a constant 9.99 that fits neither the minutes nor the clock times, so a
// total taken from the wrong column shows at once. The default clock spans 2.5 hours whatever
// minutes are passed. A clock list shorter than four leaves the remaining parts empty.
void overtime(const QString& number, const QString& code, const QString& name, const QString& date,
              const QString& pay, const QString& minutes,
              const QStringList& clock = {"18", "00", "20", "30"}) {
    testsupport::insertRow(QStringLiteral("加班資料"),
                           QStringList{"加班單號", "員工代號", "員工姓名", "加班日期", "發薪月份", "開始時",
                                       "開始分", "結束時", "結束分", "加班時間", "加班工時", "備註"},
                           QStringList{number, code, name, date, pay, clock.value(0), clock.value(1),
                                       clock.value(2), clock.value(3), minutes, QStringLiteral("9.99"),
                                       QString()});
}

// The kind is a QVariant so that a record can be stored with a NULL kind, which the selection
// treats differently from an empty text. Days go to the first of the two numbered columns and
// hours to the second.
void leave(const QString& number, const QString& code, const QString& name, const QString& date,
           const QString& pay, const QVariant& kind, const QString& days, const QString& hours) {
    testsupport::insertRow(
        QStringLiteral("請假資料"),
        QStringList{"請假單號", "員工代號", "員工姓名", "請假日期", "發薪月份", "請假類別", "請假工時1",
                    "請假工時2", "請假原因"},
        QVariantList{number, code, name, date, pay, kind, days, hours, QStringLiteral("家事")});
}

void lateness(const QString& number, const QString& code, const QString& name, const QString& date,
              const QString& pay, const QString& minutes) {
    testsupport::insertRow(
        QStringLiteral("遲到資料"),
        QStringList{"遲到單號", "員工代號", "員工姓名", "遲到日期", "發薪月份", "遲到時間", "備註"},
        QStringList{number, code, name, date, pay, minutes, QString()});
}

// The index is the "table" column of selection_data(). Anything other than 0 or 1 gives lateness.
const AttendanceKind& kindOf(int i) {
    return i == 0 ? overtimeKind() : i == 1 ? leaveKind() : latenessKind();
}

// Asks for the key column alone and returns the numbers in the order the query delivers them, so
// comparisons with the result are sensitive to order.
QStringList selected(const AttendanceKind& k, const AttendancePrintSelection& s) {
    const AttendanceSelect sel = SelectAttendance(k, s, {k.keyColumn});
    QSqlQuery q = db::exec(sel.sql, sel.args);
    QStringList out;
    while (q.next())
        out << db::text(q, 0);
    return out;
}

// Pages count from 1. Whatever shares the exact x is returned in document order, be it title,
// caption, line value or total, which is why callers skip leading entries with mid() or take
// value(0) or last().
QStringList textsAt(const report::Document& doc, int page, int x) {
    QStringList out;
    for (const report::Item& it : doc.pages.at(page - 1).items)
        if (it.type == report::Item::Text && it.x == kLeft + x) out << it.text;
    return out;
}

// Matches whole texts only: looking for "1,000" does not count "31,000".
int count(const report::Document& doc, int page, const QString& text) {
    const auto& items = doc.pages.at(page - 1).items;
    return int(std::count_if(items.begin(), items.end(), [&](const report::Item& it) {
        return it.type == report::Item::Text && it.text == text;
    }));
}

report::Document run(const AttendanceKind& k, int choice, AttendancePrintSelection s = {},
                     bool half = false) {
    // A span without a first date becomes a print of all records, so tests can pass an empty
    // selection. A span with only a last date would be widened too, so test that case through
    // selected() instead.
    if (s.range == AttendancePrintSelection::Span && s.dateFrom.isEmpty())
        s.range = AttendancePrintSelection::All;
    AttendanceLayoutParams p{s, QStringLiteral("大成印刷"), half};
    // The choice counts from 0 within each kind: list and confirmation sheet for overtime and
    // lateness; form, list and sheet for leave.
    return MakeAttendanceLayout(k, choice, p)->run();
}

} // namespace

class AttendancePrintTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Page sizes and the number of lines per page follow from the default paper, so it is fixed
    // before any report runs.
    void initTestCase() { report::setDefaultPaper(report::A4); }
    void init() {
        // This slot hides the base class's slot of the same name, so Qt calls only this one and
        // the base must be called by hand. The same holds for cleanup().
        DbTestCase::init();
        // Headings show this day as 104/12/20, since the ROC year is 2015 − 1911 = 104.
        core::setTodayForTests(QDate(2015, 12, 20));
    }
    void cleanup() {
        // The day set in init() must not carry over into tests that expect the usual one.
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    // table 0 overtime, 1 leave, 2 lateness; the numbers selected.
    void selection_data() {
        QTest::addColumn<int>("table");
        // 0 selects by number, 1 selects everything and 2 applies the dates, employee and kind.
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"N1", "N2", "N3", "N4"};
        // clang-format off
        QTest::newRow("single record") << 0 << 0 << "N2" << "" << "" << "" << "" << QStringList{"N2"};
        // An empty number selects nothing; it is not taken as "no condition".
        QTest::newRow("single without record") << 0 << 0 << "" << "" << "" << "" << "" << QStringList{};
        QTest::newRow("all ignores the range") << 2 << 1 << "N1" << "1049901" << "1049902" << "X" << "" << all;
        // All four records come back, including N4 with its NULL kind, because neither the date
        // nor the typed kind is applied.
        QTest::newRow("all leave, any kind") << 1 << 1 << "" << "1049901" << "" << "" << "曠" << all;
        // N1 and N3 lie exactly on the two bounds, 1041201 and 1041215; N4 on 1041231 falls
        // outside.
        QTest::newRow("dates both included") << 0 << 2 << "" << "1041201" << "1041215" << "" << ""
                                             << QStringList{"N1", "N2", "N3"};
        QTest::newRow("empty last date: no bound") << 0 << 2 << "" << "1041215" << "" << "" << ""
                                                    << QStringList{"N3", "N4"};
        QTest::newRow("empty last date on leave") << 1 << 2 << "" << "1041215" << "" << "" << ""
                                                   << QStringList{"N3"};
        QTest::newRow("empty first date") << 2 << 2 << "" << "" << "1041201" << "" << "" << QStringList{"N1"};
        // Reversed dates give an empty result and are not swapped.
        QTest::newRow("first after last") << 2 << 2 << "" << "1041231" << "1041201" << "" << "" << QStringList{};
        // Overtime matches the employee text from the start of the code or name, whereas the
        // lateness and leave rows below match it anywhere inside. "E1" finds E10 and E11.
        QTest::newRow("overtime: code begins") << 0 << 2 << "" << "" << "" << "E1" << "" << QStringList{"N1", "N3"};
        QTest::newRow("overtime: name begins") << 0 << 2 << "" << "" << "" << "王" << "" << QStringList{"N1", "N3"};
        QTest::newRow("overtime: inside the name no match") << 0 << 2 << "" << "" << "" << "大" << ""
                                                            << QStringList{};
        QTest::newRow("lateness: inside the name") << 2 << 2 << "" << "" << "" << "大" << ""
                                                   << QStringList{"N1", "N3"};
        QTest::newRow("leave: inside the code") << 1 << 2 << "" << "" << "" << "20" << "" << QStringList{"N2"};
        // Taken as a LIKE wildcard, the sign would match all four records; no code or name
        // contains it, so nothing is expected.
        QTest::newRow("percent typed is literal") << 2 << 2 << "" << "" << "" << "%" << "" << QStringList{};
        // The quote has to reach the query as data. Only N4, O'Neil, contains it.
        QTest::newRow("apostrophe is literal") << 2 << 2 << "" << "" << "" << "O'" << "" << QStringList{"N4"};
        // The text occurs in 事假 and 特休假 but not in 曠職, which leaves out N3, and N4 has no kind to
        // match.
        QTest::newRow("kind text inside kinds") << 1 << 2 << "" << "" << "" << "" << "假" << QStringList{"N1", "N2"};
        QTest::newRow("typed kind") << 1 << 2 << "" << "" << "" << "" << "特休" << QStringList{"N2"};
        // With nothing typed in the kind field, a span still drops N4: a NULL kind does not match
        // even an empty text. Printing all is the way to include it.
        QTest::newRow("empty kind: no NULL kinds") << 1 << 2 << "" << "" << "" << "" << ""
                                                   << QStringList{"N1", "N2", "N3"};
        // clang-format on
    }
    void selection() {
        QFETCH(int, table);
        QFETCH(int, range);
        QFETCH(QString, number);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, employee);
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        // The four arrays run in parallel, one index per record. Codes E10 and E11 belong to the
        // two names beginning with 王, so filtering by code or by name finds the same pair, N1 and
        // N3.
        const QString dates[] = {"1041201", "1041210", "1041215", "1041231"};
        const QString codes[] = {"E10", "E20", "E11", "E30"};
        const QString names[] = {"王大明", "李小華", "王大同", "O'Neil"};
        const QVariant kinds[] = {QStringLiteral("事假"), QStringLiteral("特休假"), QStringLiteral("曠職"),
                                  QVariant()};
        // Only the table under test is filled. The rows expect their numbers in this order, N1 to
        // N4.
        for (int i = 0; i < 4; ++i) {
            const QString n = QStringLiteral("N%1").arg(i + 1);
            if (table == 0) overtime(n, codes[i], names[i], dates[i], "1050105", "60");
            if (table == 1) leave(n, codes[i], names[i], dates[i], "1050105", kinds[i], "1", "");
            if (table == 2) lateness(n, codes[i], names[i], dates[i], "1050105", "5");
        }
        // The leave "empty last date" row: N4 has no kind, so only N3 is left after the 15th.
        AttendancePrintSelection s{range, number, from, to, employee, kind};
        QCOMPARE(selected(kindOf(table), s), expected);
        // The check for rows must agree with the select itself, or a print could be refused
        // although records exist, or started without any.
        QCOMPARE(AttendanceSelectionHasRows(kindOf(table), s), !expected.isEmpty());
    }

    // Eight hours make one day. 1 day and 10 hours become 2 days and 2 hours, and 2 days and 8.5
    // hours become 3 days and 0.5 hours.
    void carry_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("hours");
        QTest::addColumn<QString>("shownDays");
        QTest::addColumn<QString>("shownHours");
        QTest::newRow("10 hours carry a day") << 1.0 << 10.0 << "2"
                                              << "2";
        QTest::newRow("7.5 hours stay") << 0.0 << 7.5 << "0"
                                        << "7.5";
        QTest::newRow("8.5 hours") << 2.0 << 8.5 << "3"
                                   << "0.5";
        // An exact multiple of eight leaves "0" hours, not 8 hours or an empty text.
        QTest::newRow("16 hours") << 0.0 << 16.0 << "2"
                                  << "0";
        QTest::newRow("10.5 hours") << 0.0 << 10.5 << "1"
                                    << "2.5";
        // The carry goes one way only: the half day stays in the days and is not turned into 4
        // hours.
        QTest::newRow("half days") << 1.5 << 0.0 << "1.5"
                                   << "0";
    }
    void carry() {
        QFETCH(double, days);
        QFETCH(double, hours);
        const LeaveTotal t = CarryLeaveHours(core::Exact(days), core::Exact(hours));
        // QTEST compares with the column of that name as text, so the written form counts too:
        // "2", not "2.0".
        QTEST(t.days, "shownDays");
        QTEST(t.hours, "shownHours");
    }

    void formDate_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shown");
        // ROC 104 is 2015, and 5 April 2015 was a Sunday. Month and day lose their leading zeros.
        QTest::newRow("a Sunday") << "1040405"
                                  << "104 年 4 月 5 日   ( 日 )";
        // The stored year has three digits, 099, but prints as 99. That is 2010, whose last day
        // was a Friday.
        QTest::newRow("year below 100") << "0991231"
                                        << "99 年 12 月 31 日   ( 五 )";
        // February has no 30th, so the form shows an empty text instead of a shifted date.
        QTest::newRow("no such day") << "1040230"
                                     << "";
    }
    void formDate() {
        QFETCH(QString, date);
        QTEST(LeaveFormDate(date), "shown");
    }

    // Each employee starts a page and page 1; a second page counts on; hours come from
    // the minutes total, not from the lines' hours.
    void overtimeListPages() {
        // 35 lines are more than one page holds, so E001 runs on to a second page and E002 begins
        // the third.
        for (int i = 1; i <= 35; ++i)
            overtime(QStringLiteral("1041201%1").arg(i, 3, 10, QLatin1Char('0')), "E001", "王大明", "1041201",
                     "1050105", "30");
        overtime("1041202001", "E002", "李小華", "1041202", "1050105", "150", {"", "", "18", ""});
        const report::Document doc = run(overtimeKind(), 0);
        QCOMPARE(doc.rows, 36);
        QCOMPARE(doc.pages.size(), 3);
        // The third page starts again at 1 because the employee changes there.
        const QStringList pages{"1", "2", "1"};
        for (int p = 1; p <= 3; ++p) {
            QCOMPARE(count(doc, p, "大成印刷"), 1);
            QCOMPARE(count(doc, p, "加班明細表"), 1);
            QCOMPARE(count(doc, p, "104/12/20"), 1);
            QCOMPARE(textsAt(doc, p, 9630).value(0), pages[p - 1]);
        }
        QCOMPARE(textsAt(doc, 1, 1350).value(0), QStringLiteral("E001"));
        QCOMPARE(textsAt(doc, 3, 1350).value(0), QStringLiteral("E002"));
        QCOMPARE(textsAt(doc, 3, 2430).value(0), QStringLiteral("李小華"));
        // The totals belong to the end of the employee, so page 1, which the lines overrun, has no
        // footer.
        QCOMPARE(count(doc, 1, "合　　計："), 0);
        QCOMPARE(textsAt(doc, 2, 1350).last(), QStringLiteral("35"));
        // 35 × 30 = 1,050 minutes, and 1,050 / 60 = 17.50 hours. Adding the stored 9.99 of each
        // line would give 349.65.
        QCOMPARE(textsAt(doc, 2, 4950).last(), QStringLiteral("1,050"));
        QCOMPARE(textsAt(doc, 2, 6570).last(), QStringLiteral("17.50"));
        // Blank start time; an end hour alone keeps its colon.
        QCOMPARE(textsAt(doc, 3, 2430).size(), 2); // name and the caption only
        // The end time was entered as hour 18 with no minutes.
        QVERIFY(textsAt(doc, 3, 3690).contains(QStringLiteral("18：")));
        // Past the caption stand E002's single line and the footer total, both 150 minutes, or
        // 2.50 hours.
        QCOMPARE(textsAt(doc, 3, 4950).mid(1), (QStringList{"150", "150"}));
        QCOMPARE(textsAt(doc, 3, 6570).last(), QStringLiteral("2.50"));
        QCOMPARE(textsAt(doc, 1, 1260).value(1), QStringLiteral("104/12/01"));
    }

    // 31 lines fill a page; the footer goes on a page of its own under the heading.
    void headingOnPageWithoutLines() {
        // Each line carries 1000 minutes so that a line shows "1,000" and the total "31,000".
        // Finding no "1,000" on page 2 then proves that no line moved there with the footer.
        for (int i = 1; i <= 31; ++i)
            lateness(QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')), "E001", "王大明", "1041201",
                     "1050105", "1000");
        const report::Document doc = run(latenessKind(), 0);
        QCOMPARE(doc.pages.size(), 2);
        QCOMPARE(count(doc, 2, "遲到明細表"), 1);
        QCOMPARE(count(doc, 2, "E001"), 1);
        QCOMPARE(textsAt(doc, 2, 9630).value(0), QStringLiteral("2"));
        QCOMPARE(count(doc, 2, "1,000"), 0);
        QCOMPARE(textsAt(doc, 2, 1350).last(), QStringLiteral("31"));
        QCOMPARE(textsAt(doc, 2, 2970).last(), QStringLiteral("31,000"));
    }

    // A pay date per page run; code and name on an employee's first line only, also
    // across a page; the employee's count and minutes in its footer.
    void confirmationSheetPages() {
        // 40 lines of one employee and pay date overrun the first page, which exercises both the
        // repeated heading and the unrepeated employee code.
        for (int i = 1; i <= 40; ++i)
            lateness(QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), "E001", "王大明", "0991201",
                     "0990105", "5");
        lateness("B001", "E002", "李小華", "0991202", "0990105", "12");
        lateness("B002", "E002", "李小華", "0991203", "0990105", "1000");
        // The same employee under a later pay date: this must open a new page, restart the page
        // number and print the code again. The pay dates pass from year 099 to 100, so the printed
        // year changes from two digits to three.
        lateness("C001", "E001", "王大明", "0991204", "1000105", "7");
        const report::Document doc = run(latenessKind(), 1);
        QCOMPARE(doc.rows, 43);
        QCOMPARE(doc.pages.size(), 3);
        QCOMPARE(textsAt(doc, 1, 1350).value(0), QStringLiteral("99/01/05"));
        QCOMPARE(textsAt(doc, 2, 1350).value(0), QStringLiteral("99/01/05"));
        QCOMPARE(textsAt(doc, 3, 1350).value(0), QStringLiteral("100/01/05"));
        QCOMPARE(textsAt(doc, 1, 9630).value(0), QStringLiteral("1"));
        QCOMPARE(textsAt(doc, 2, 9630).value(0), QStringLiteral("2"));
        QCOMPARE(textsAt(doc, 3, 9630).value(0), QStringLiteral("1"));
        // Codes: E001 once on page 1, not again on page 2; E002 on page 2; E001 again on page 3.
        QCOMPARE(textsAt(doc, 1, 90).count(QStringLiteral("E001")), 1);
        QCOMPARE(textsAt(doc, 2, 90).count(QStringLiteral("E001")), 0);
        QCOMPARE(textsAt(doc, 2, 90).count(QStringLiteral("E002")), 1);
        QCOMPARE(textsAt(doc, 3, 90).count(QStringLiteral("E001")), 1);
        // The first date on page 2 is E001's, as E002 starts on 99/12/02. So E001's lines do
        // continue here, and the missing code is not due to missing lines.
        QCOMPARE(textsAt(doc, 2, 2790).value(1), QStringLiteral("99/12/01"));
        // Footers: E001 40 lines 200 minutes; E002 2 lines 1012 (format "0"); E001 1 line 7.
        QCOMPARE(count(doc, 2, "40"), 1);
        QCOMPARE(count(doc, 2, "200"), 1);
        // 12 + 1000 minutes: the footer prints the sum without a separator, while the line itself
        // shows "1,000".
        QCOMPARE(count(doc, 2, "1012"), 1);
        QCOMPARE(count(doc, 2, "1,000"), 1);
        QCOMPARE(count(doc, 3, "合　　計："), 1);
        QCOMPARE(textsAt(doc, 3, 4050).last(), QStringLiteral("7"));
        QCOMPARE(count(doc, 3, "每日遲到確認單"), 1);
    }

    void overtimeSheetBlocks() {
        // All four records share one pay date, so both employees stand on one page as separate
        // blocks.
        overtime("1", "E001", "王大明", "1041201", "1050105", "60");
        overtime("2", "E001", "王大明", "1041202", "1050105", "90");
        overtime("3", "E001", "王大明", "1041203", "1050105", "30");
        overtime("4", "E002", "李小華", "1041201", "1050105", "45");
        const report::Document doc = run(overtimeKind(), 1);
        QCOMPARE(doc.pages.size(), 1);
        // The first two texts at this x belong to the heading. After them E001 appears once for
        // its three lines, followed directly by the total caption.
        QCOMPARE(textsAt(doc, 1, 90).mid(2, 3), (QStringList{"員工代號", "E001", "合　　計："}));
        QCOMPARE(textsAt(doc, 1, 1260).count(QStringLiteral("王大明")), 1);
        // Lines and totals alternate by block: 60 + 90 + 30 = 180 for E001, then 45 and its total
        // 45 for E002.
        QCOMPARE(textsAt(doc, 1, 6030).mid(1), (QStringList{"60", "90", "30", "180", "45", "45"}));
        // The lines print the stored 9.99, but the totals come from the minutes: 180 / 60 = 3.00
        // and 45 / 60 = 0.75.
        QCOMPARE(textsAt(doc, 1, 7650).mid(1), (QStringList{"9.99", "9.99", "9.99", "3.00", "9.99", "0.75"}));
        QCOMPARE(textsAt(doc, 1, 1350).mid(1), (QStringList{"3", "1"}));
        QCOMPARE(count(doc, 1, "確　　認"), 1);
    }

    // Whole days carried from 8 hours; each employee's count.
    void leaveListAndSheet() {
        // E001 has 1 day and 4 + 6 = 10 hours, which carries to 2 days and 2 hours. E002's 7.5
        // hours stay below a day.
        leave("1", "E001", "王大明", "1041201", "1050105", "事假", "1", "4");
        leave("2", "E001", "王大明", "1041202", "1050105", "病假", "0", "6");
        // The days are entered with a thousands separator, so the total has to read the text as
        // 1000 and not stop at the comma.
        leave("3", "E002", "李小華", "1041203", "1050105", "特休假", "1,000", "7.5");
        const report::Document list = run(leaveKind(), 1);
        // The list gives each employee a page numbered from 1, whereas the sheet further down
        // groups by pay date and fits both on one.
        QCOMPARE(list.pages.size(), 2);
        QCOMPARE(count(list, 1, "請假明細表"), 1);
        QCOMPARE(textsAt(list, 1, 9540).value(0), QStringLiteral("1"));
        QCOMPARE(textsAt(list, 2, 9540).value(0), QStringLiteral("1"));
        // The title stands at the same left as the days column.
        QCOMPARE(textsAt(list, 1, 4230).mid(2), (QStringList{"1", "0", "2"}));
        QCOMPARE(textsAt(list, 1, 5310).mid(0), (QStringList{"4", "6", "2"}));
        QCOMPARE(textsAt(list, 1, 1350).last(), QStringLiteral("2"));
        QCOMPARE(textsAt(list, 2, 1350).last(), QStringLiteral("1"));
        // The line keeps its separator and the total drops it.
        QCOMPARE(textsAt(list, 2, 4230).mid(2), (QStringList{"1,000", "1000"}));
        QCOMPARE(textsAt(list, 2, 5310), (QStringList{"7.5", "7.5"}));

        const report::Document sheet = run(leaveKind(), 2);
        QCOMPARE(sheet.pages.size(), 1);
        QCOMPARE(count(sheet, 1, "每日請假確認單"), 1);
        // The same lines and carried totals as in the list, now on one page with one caption to
        // skip.
        QCOMPARE(textsAt(sheet, 1, 4950).mid(1), (QStringList{"1", "0", "2", "1,000", "1000"}));
        QCOMPARE(textsAt(sheet, 1, 5940), (QStringList{"4", "6", "2", "7.5", "7.5"}));
    }

    // An employee's days of a and −b that nearly cancel: the list's total is the decimal result.
    void leaveListTotalOnTheDigits() {
        // The counter runs on across the pairs, so no record number is used twice.
        int n = 0;
        for (const auto& [a, b] : testsupport::nearlyCancellingPairs(10)) {
            // Each pair is totalled alone; records left from the previous pair would enter the
            // sum.
            db::exec(QStringLiteral(R"(DELETE FROM "請假資料")"));
            // Negated as decimal text, so the test adds no binary rounding of its own. In doubles
            // 0.3 − 0.2 gives 0.09999999999999998, the kind of remainder the total must not show.
            const QString minusB = testsupport::figureDifference(QStringLiteral("0"), b);
            leave(QString::number(++n), "E001", "王大明", "1041201", "1050105", "事假", a, "0");
            leave(QString::number(++n), "E001", "王大明", "1041202", "1050105", "事假", minusB, "0");
            const report::Document list = run(leaveKind(), 1);
            // The total is the last text in the days column of the last page. Both records have 0
            // hours, so no carried day alters it.
            const QStringList days = textsAt(list, list.pages.size(), 4230);
            // Both sides carry a and b, so a failure message names the pair. value() gives an
            // empty text when the column is empty, which fails the comparison where last() would
            // be invalid.
            QCOMPARE(days.value(days.size() - 1) + u' ' + a + u' ' + b,
                     testsupport::figureDifference(a, b) + u' ' + a + u' ' + b);
        }
    }

    void leaveForm() {
        leave("1040405001", "E001", "王大明", "1040405", "1040505", "事假", "1", "4");
        // Empty days must not keep the form from printing; this record gives the second page.
        leave("1040406001", "E002", "李小華", "1040406", "1040505", "病假", "", "2");
        // Each leave record gets a page of its own. With the half flag set, the page is 12240 by
        // 7920, which is 8.5 by 5.5 inches at 1440 units to the inch.
        const report::Document half = run(leaveKind(), 0, {}, true);
        QCOMPARE(half.pages.size(), 2);
        QCOMPARE(half.pages[0].width, 12240);
        QCOMPARE(half.pages[0].height, 7920);
        QCOMPARE(count(half, 1, "104 年 4 月 5 日   ( 日 )"), 1);
        // Code and name are one text joined by a full-width space, so an ordinary space here would
        // find nothing.
        QCOMPARE(count(half, 1, "E001　王大明"), 1);
        QCOMPARE(count(half, 1, "104/05/05"), 1);
        QCOMPARE(count(half, 1, "1040405001"), 1);
        QCOMPARE(count(half, 1, "大成印刷"), 1);
        QCOMPARE(count(half, 2, "E002　李小華"), 1);
        QCOMPARE(count(half, 2, "主　　管"), 1);
        const report::Document plain = run(leaveKind(), 0, {}, false);
        QCOMPARE(plain.pages.size(), 2);
        QCOMPARE(plain.pages[0].paper, 0); // the printer's own paper
        // Without the half flag the page takes its height from the default set in initTestCase():
        // A4 is 297 mm high, and 297 / 25.4 × 1440 rounds to 16838.
        QCOMPARE(plain.pages[0].height, 16838);
    }
};

ZANTHE_TEST_CLASS(AttendancePrintTest)
#include "attendance_print_test.moc"
