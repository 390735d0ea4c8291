/*
 * Lays out and fills the three printed employee lists. Each report passes a static layout, the
 * company name and today's date to the Roster base, then sets the query that the list store builds
 * from its filter. Fields in the Detail section name the column they print. Only the leave
 * statement adds work of its own: it sums three day columns as the rows pass, and writes the year
 * and the totals into labels by name. Layout tables and code therefore meet through control names,
 * which must change together.
 */
#include "payroll/employee_reports.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"

using namespace report;

namespace payroll {

namespace {

// Shares the margins and the date label between the three layouts. Spans own nothing, so the
// arrays passed in must outlive the layout; the callers keep them static for that reason.
RosterLayout portrait(std::span<const SectionDef> sections, std::span<const ControlDef> controls,
                      const char* font) {
    RosterLayout l;
    l.sections = sections;
    l.controls = controls;
    l.defaultFont = font;
    l.leftMargin = 400;
    l.topMargin = 400;
    l.rightMargin = 200;
    l.bottomMargin = 1000;
    // Found by name, so each control table needs a label called exactly this.
    l.dateControl = "txt印表日期";
    return l;
}

// Heading, underline and field of a column share left and width, with 45 between columns: the code
// column runs from 90 to 990 and the name starts at 1035. The last column ends at 5895 + 4905 =
// 10800, as do the full-width lines at 90 + 10710. Moving a column means changing all three of its
// entries.
const RosterLayout& rosterLayout() {
    // Each height must hold the lowest control of its section: the Detail line lies at 360 within
    // 375, the footer line at 450 within 495.
    static const SectionDef sections[] = {
        {"GroupHeader1", GroupHeader, 2085, "", RepeatOnEveryPage},
        {"Detail", Detail, 375},
        {"GroupFooter1", GroupFooter, 495},
    };
    static const ControlDef controls[] = {
        // section       name            kind   left  top   width  height font         align   binding
        {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10710, 540, "標楷體 20", Center},
        {"GroupHeader1", "lblTitle", Label, 3780, 540, 3240, 495, "標楷體 18", Center, "人事名冊資料表"},
        {"GroupHeader1", "lbl印表日期", Label, 90, 1305, 1080, 270, "", Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Label, 1170, 1305, 1170, 270},
        {"GroupHeader1", "lbl頁次", Label, 8910, 1305, 1080, 270, "", Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Label, 9990, 1305, 810, 270},
        {"GroupHeader1", "Line1", Line, 90, 1665, 10710, 0},
        {"GroupHeader1", "lbl員工代號", Label, 90, 1755, 900, 270, "", Left, "員工代號"},
        {"GroupHeader1", "lbl員工姓名", Label, 1035, 1755, 990, 270, "", Left, "員工姓名"},
        {"GroupHeader1", "lbl身份證號", Label, 2070, 1755, 1170, 270, "", Left, "身份證字號"},
        {"GroupHeader1", "lbl聯絡電話", Label, 3285, 1755, 1350, 270, "", Left, "聯  絡  電  話"},
        {"GroupHeader1", "lbl行動電話", Label, 4680, 1755, 1170, 270, "", Left, "行 動 電 話"},
        {"GroupHeader1", "lbl通訊地址", Label, 5895, 1755, 4905, 270, "", Left,
         "通　　　　訊　　　　地　　　　址"},
        {"GroupHeader1", "Line2", Line, 90, 2040, 900, 0},
        {"GroupHeader1", "Line3", Line, 1035, 2040, 990, 0},
        {"GroupHeader1", "Line4", Line, 2070, 2040, 1170, 0},
        {"GroupHeader1", "Line5", Line, 3285, 2040, 1350, 0},
        {"GroupHeader1", "Line6", Line, 4680, 2040, 1170, 0},
        {"GroupHeader1", "Line7", Line, 5895, 2040, 4905, 0},
        {"Detail", "txt員工代號", Field, 90, 45, 900, 270, "", Left, "員工代號"},
        {"Detail", "txt員工姓名", Field, 1035, 45, 990, 270, "", Left, "員工姓名"},
        {"Detail", "txt身份證號", Field, 2070, 45, 1170, 270, "", Left, "身份證號"},
        {"Detail", "txt聯絡電話", Field, 3285, 45, 1350, 270, "", Left, "聯絡電話"},
        {"Detail", "txt行動電話", Field, 4680, 45, 1170, 270, "", Left, "行動電話"},
        {"Detail", "txt通訊地址", Field, 5895, 45, 4905, 270, "", Left, "通訊地址"},
        {"Detail", "Line8", Line, 90, 360, 10710, 0},
        {"GroupFooter1", "lbl合計", Label, 90, 90, 1080, 270, "", Left, "合　　計："},
        {"GroupFooter1", "txt筆數", Label, 1170, 90, 630, 270},
        {"GroupFooter1", "lbl件", Label, 1800, 90, 360, 270, "", Left, "件"},
        {"GroupFooter1", "Line9", Line, 90, 450, 10710, 0},
    };
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for every report.
    static const RosterLayout layout = portrait(sections, controls, "新細明體 10");
    return layout;
}

// Columns stand 180 apart: the code column ends at 180 + 1350 = 1530 and the name starts at 1710.
// The three totals in the footer repeat the left and width of their day columns (5580, 7380 and
// 9180, each 1620 wide) and are right-aligned like them, so each sum stands under its figures.
const RosterLayout& leaveLayout() {
    static const SectionDef sections[] = {
        {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
        {"Detail", Detail, 465},
        {"GroupFooter1", GroupFooter, 600},
    };
    // txt年度 and the three footer labels ending in 1 have no text here;
    // LeaveStatementReport::format fills them by these names. The trailing 1 tells a total from
    // the Detail field of the same column.
    static const ControlDef controls[] = {
        // section       name            kind   left  top   width  height font         align   binding format
        {"GroupHeader1", "txt公司名稱", Label, 180, 0, 10620, 540, "標楷體 20", Center},
        {"GroupHeader1", "lblTitle", Label, 4050, 540, 2700, 495, "標楷體 18", Center, "特休明細表"},
        {"GroupHeader1", "lbl年度", Label, 180, 1395, 1080, 330, "新細明體 12", Left, "年　度："},
        {"GroupHeader1", "txt年度", Label, 1260, 1395, 1260, 330, "新細明體 12"},
        {"GroupHeader1", "lbl頁次", Label, 8460, 1035, 1260, 330, "新細明體 12", Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Label, 9720, 1035, 1080, 330, "新細明體 12"},
        {"GroupHeader1", "lbl印表日期", Label, 8460, 1395, 1260, 330, "新細明體 12", Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Label, 9720, 1395, 1080, 330, "新細明體 12"},
        {"GroupHeader1", "Line1", Line, 180, 1800, 10620, 0},
        {"GroupHeader1", "lbl員工代號", Label, 180, 1890, 1350, 330, "", Left, "員工代號"},
        {"GroupHeader1", "lbl員工姓名", Label, 1710, 1890, 2250, 330, "", Left, "員  工  姓  名"},
        {"GroupHeader1", "lbl到職日期", Label, 4140, 1890, 1260, 330, "", Left, "到職日期"},
        {"GroupHeader1", "lbl特休天數", Label, 5580, 1890, 1620, 330, "", Right, "特休天數"},
        {"GroupHeader1", "lbl已休天數", Label, 7380, 1890, 1620, 330, "", Right, "已休天數"},
        {"GroupHeader1", "lbl剩餘天數", Label, 9180, 1890, 1620, 330, "", Right, "剩餘天數"},
        {"GroupHeader1", "Line2", Line, 180, 2235, 1350, 0},
        {"GroupHeader1", "Line3", Line, 1710, 2235, 2250, 0},
        {"GroupHeader1", "Line4", Line, 4140, 2235, 1260, 0},
        {"GroupHeader1", "Line5", Line, 5580, 2235, 1620, 0},
        {"GroupHeader1", "Line6", Line, 7380, 2235, 1620, 0},
        {"GroupHeader1", "Line7", Line, 9180, 2235, 1620, 0},
        {"Detail", "txt員工代號", Field, 180, 60, 1350, 330, "", Left, "員工代號"},
        {"Detail", "txt員工姓名", Field, 1710, 60, 2250, 330, "", Left, "員工姓名"},
        {"Detail", "txt到職日期", Field, 4140, 60, 1260, 330, "", Left, "到職日期", "###/##/##"},
        {"Detail", "txt特休天數", Field, 5580, 60, 1620, 330, "", Right, "特休天數"},
        {"Detail", "txt已休天數", Field, 7380, 60, 1620, 330, "", Right, "已休天數"},
        {"Detail", "txt剩餘天數", Field, 9180, 60, 1620, 330, "", Right, "剩餘天數"},
        {"Detail", "Line8", Line, 180, 450, 10620, 0},
        {"GroupFooter1", "lbl合計", Label, 180, 90, 1260, 330, "新細明體 12", Left, "合　　計："},
        {"GroupFooter1", "txt筆數", Label, 1440, 90, 720, 330, "新細明體 12"},
        {"GroupFooter1", "lbl件", Label, 2160, 90, 360, 330, "新細明體 12", Left, "件"},
        {"GroupFooter1", "txt特休天數1", Label, 5580, 90, 1620, 390, "新細明體 16 bold", Right},
        {"GroupFooter1", "txt已休天數1", Label, 7380, 90, 1620, 390, "新細明體 16 bold", Right},
        {"GroupFooter1", "txt剩餘天數1", Label, 9180, 90, 1620, 390, "新細明體 16 bold", Right},
        {"GroupFooter1", "Line9", Line, 180, 570, 10620, 0},
    };
    static const RosterLayout layout = portrait(sections, controls, "新細明體 14");
    return layout;
}

// The birth date leads because the selection sorts by its month-day first. The footer has a count
// in persons and no sums, so BirthdayReport needs no row handler.
const RosterLayout& birthdayLayout() {
    // The footer is 30 lower than the leave statement's, as its closing line lies at 540 and not
    // at 570.
    static const SectionDef sections[] = {
        {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
        {"Detail", Detail, 465},
        {"GroupFooter1", GroupFooter, 570},
    };
    static const ControlDef controls[] = {
        // section       name            kind   left  top   width  height font         align   binding format
        {"GroupHeader1", "txt公司名稱", Label, 180, 0, 10620, 540, "標楷體 20", Center},
        {"GroupHeader1", "lblTitle", Label, 4050, 540, 2700, 495, "標楷體 18", Center, "壽星明細表"},
        {"GroupHeader1", "lbl印表日期", Label, 180, 1395, 1260, 330, "新細明體 12", Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Label, 1440, 1395, 1260, 330, "新細明體 12"},
        {"GroupHeader1", "lbl頁次", Label, 8460, 1395, 1260, 330, "新細明體 12", Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Label, 9720, 1395, 1080, 330, "新細明體 12"},
        {"GroupHeader1", "Line1", Line, 180, 1800, 10620, 0},
        {"GroupHeader1", "lbl出生日期", Label, 180, 1890, 1620, 330, "", Left, "出生日期"},
        {"GroupHeader1", "lbl員工代號", Label, 1980, 1890, 1800, 330, "", Left, "員工代號"},
        {"GroupHeader1", "lbl員工姓名", Label, 3960, 1890, 2070, 330, "", Left, "員工姓名"},
        {"GroupHeader1", "lbl到職日期", Label, 6210, 1890, 1620, 330, "", Left, "到職日期"},
        {"GroupHeader1", "lbl聯絡電話", Label, 8010, 1890, 2790, 330, "", Left, "聯   絡   電   話"},
        {"GroupHeader1", "Line2", Line, 180, 2235, 1620, 0},
        {"GroupHeader1", "Line3", Line, 1980, 2235, 1800, 0},
        {"GroupHeader1", "Line4", Line, 3960, 2235, 2070, 0},
        {"GroupHeader1", "Line5", Line, 6210, 2235, 1620, 0},
        {"GroupHeader1", "Line6", Line, 8010, 2235, 2790, 0},
        {"Detail", "txt出生日期", Field, 180, 60, 1620, 330, "", Left, "出生日期", "###/##/##"},
        {"Detail", "txt員工代號", Field, 1980, 60, 1800, 330, "", Left, "員工代號"},
        {"Detail", "txt員工姓名", Field, 3960, 60, 2070, 330, "", Left, "員工姓名"},
        {"Detail", "txt到職日期", Field, 6210, 60, 1620, 330, "", Left, "到職日期", "###/##/##"},
        {"Detail", "txt聯絡電話", Field, 8010, 60, 2790, 330, "", Left, "聯絡電話"},
        {"Detail", "Line7", Line, 180, 450, 10620, 0},
        {"GroupFooter1", "lbl合計", Label, 180, 90, 1260, 330, "新細明體 12", Left, "合　　計："},
        {"GroupFooter1", "txt筆數", Label, 1440, 90, 720, 330, "新細明體 12"},
        {"GroupFooter1", "lbl人", Label, 2160, 90, 360, 330, "新細明體 12", Left, "人"},
        {"GroupFooter1", "Line8", Line, 180, 540, 10620, 0},
    };
    static const RosterLayout layout = portrait(sections, controls, "新細明體 14");
    return layout;
}

// A day count as the statement prints it: the stored text, blank when it counts 0.
QString dayText(const QVariant& v) {
    // The number decides whether anything prints, but the stored text is what prints, so a value
    // is not reformatted on its way to paper.
    return db::val(v) == 0 ? QString() : core::TrimmedText(v);
}

QString total(const core::Exact& days) {
    // Unlike dayText this makes no test for zero: a sum of 0 still goes through AmountText.
    return core::AmountText(days);
}

} // namespace

// The print date is taken here, at construction, so a report kept open past midnight still carries
// the day it was made.
EmployeeRosterReport::EmployeeRosterReport(const RosterRange& range, const QString& companyName)
    : Roster(rosterLayout(), {companyName, core::TodayRocSlashed()}) {
    const ListSelect s = EmployeeRoster(range);
    setQuery(s.sql, s.args);
}

// The filter is used up here: the year becomes the heading text and the rest goes into the query,
// so another range or status needs a new report object.
LeaveStatementReport::LeaveStatementReport(const LeaveStatementFilter& filter, const QString& companyName)
    : Roster(leaveLayout(), {companyName, core::TodayRocSlashed()}) {
    // The year without leading zeros: 099 prints as 99.
    year_ = QString::number(qint64(db::val(filter.year))) + QStringLiteral(" 年");
    const ListSelect s = LeaveStatement(filter);
    setQuery(s.sql, s.args);
    // Runs for each detail row. The handler holds this object's address, so the report must stay
    // where it was built for as long as rows can arrive.
    onDetail = [this](Section& d, const Record& row) {
        // Sums take the stored values, not the printed texts, so a cell left blank for 0 changes
        // nothing. Rows of 7, 10.5 and 14 days add up to 31.5.
        granted += core::Exact::stored(row.value(QStringLiteral("特休天數")));
        taken += core::Exact::stored(row.value(QStringLiteral("已休天數")));
        remaining += core::Exact::stored(row.value(QStringLiteral("剩餘天數")));
        // The control name is "txt" plus the column name, as in txt特休天數, so a Detail field renamed
        // in the layout would no longer be reached.
        for (const char* c : {"特休天數", "已休天數", "剩餘天數"})
            d[QStringLiteral("txt") + QString::fromUtf8(c)].text = dayText(row.value(QString::fromUtf8(c)));
    };
}

// Clears the sums for each run. Without this, a preview followed by a print of the same object
// would carry on from the first result and show 63 where 31.5 is right.
void LeaveStatementReport::reportStart() {
    Roster::reportStart();
    granted = taken = remaining = core::Exact();
}

// The base fills its own part first, then the year and the sums are added. The section name is
// tested because these labels exist in one section only.
void LeaveStatementReport::format(Section& s) {
    Roster::format(s);
    if (s.name == u"GroupHeader1") s[QStringLiteral("txt年度")].text = year_;
    // The sums are complete only after the last row has passed through onDetail, so they belong in
    // the closing footer and not in the page heading.
    if (s.name == u"GroupFooter1") {
        s[QStringLiteral("txt特休天數1")].text = total(granted);
        s[QStringLiteral("txt已休天數1")].text = total(taken);
        s[QStringLiteral("txt剩餘天數1")].text = total(remaining);
    }
}

// The bounds are used as given. Their text order matches the calendar only as four digits MMDD:
// "0301" to "0331" selects March, whatever the year of birth.
BirthdayReport::BirthdayReport(const QString& from, const QString& to, const QString& companyName)
    : Roster(birthdayLayout(), {companyName, core::TodayRocSlashed()}) {
    const ListSelect s = BirthdayList(from, to);
    setQuery(s.sql, s.args);
}

} // namespace payroll
