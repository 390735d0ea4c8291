/*
 * Builds the printouts for overtime, leave and lateness records. MakeAttendanceLayout pairs a
 * FrameDef table with a sort order and a layout class; AttendanceFrame turns the table into
 * sections and controls and sets the query. During the run its format() numbers pages, counts
 * lines and calls the subclass to fill cells and totals. Lists group by employee, sheets by pay
 * date and then employee, so the sort order must begin with those same columns. Totals grow line
 * by line, print in the employee footer and are then cleared. The leave application form stands
 * apart with fixed controls of its own.
 */
#include "payroll/attendance_layouts.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "report/format.h"

#include <QDate>
#include <cmath>
#include <optional>
#include <vector>

using namespace report;

namespace payroll {

// Named rather than anonymous: the area's files share one unity translation unit.
namespace attendance_layout {

// Query columns, read through value() and used as sort keys. The frame's group sections spell 員工代號
// and 發薪月份 out again as literals, so a renamed column has to change in both places.
const QString kCode = QStringLiteral("員工代號");
const QString kName = QStringLiteral("員工姓名");
const QString kPay = QStringLiteral("發薪月份");

// Kinds are told apart by address, so k must be the very object overtimeKind() returns. A copy
// would fail this test and isLeave alike and be laid out as lateness.
bool isOvertime(const AttendanceKind& k) {
    return &k == &overtimeKind();
}
bool isLeave(const AttendanceKind& k) {
    return &k == &leaveKind();
}

QString trimmed(const QVariant& v) {
    return core::TrimmedText(v);
}

// A column of a list or sheet: its caption over the line and its field (none for the
// signing column); a caption may span several fields (`captionWidth`).
struct Column {
    // Serves both as the heading label's text and as its control name.
    const char* caption;
    const char* name; // detail control; nullptr for a caption without a field
    const char* bind; // bound column; "" = filled while formatting
    int left, width;
    const char* format = "";
    Align align = Left;
    // 0 means the field's own width. The leave list sets 2160 to span four controls: days 810, 天
    // 270, hours 810 and 時 270.
    int captionWidth = 0;
};

// A label or line beside the columns: day and hour units, the footers.
using Extra = ControlDef;

// The measurements and controls in which one printout differs from the others. The frame's
// constructor reads it and keeps only the sheet flag.
struct FrameDef {
    const char* title;
    int titleLeft, titleWidth;
    bool sheet;          // confirmation sheet: grouped by pay date, employee blocks
    int pageLeft = 8370; // "頁　　次：" and "印表日期："
    // A list needs 420 for its detail because the frame draws a rule at 405 under each line; the
    // sheets have no such rule and use 405.
    int detailHeight, footerHeight;
    std::vector<Column> columns;
    // A footer control gives its section as "Footer", since the section's real name depends on the
    // sheet flag; the constructor puts the real one in.
    std::vector<Extra> extras; // detail units and footer controls
};

// The frame every list and sheet shares: the heading block on every page, the
// captions, the detail line and the footers.
class AttendanceFrame : public Report {
public:
    // The order must start with the group columns: 員工代號 for a list, 發薪月份 and then 員工代號 for a
    // sheet. Otherwise one employee's lines would be scattered over several groups, each with its
    // own footer and total.
    AttendanceFrame(const FrameDef& def, const AttendanceKind& k, const AttendanceLayoutParams& p,
                    const QStringList& order)
        : sheet_(def.sheet), company_(p.companyName) {
        std::vector<SectionDef> sections;
        // The employee's totals sit in the inner group's footer on a sheet, but in the only
        // group's footer on a list. format() makes the same choice by name, so the two must change
        // together.
        const char* footer = def.sheet ? "GroupFooter2" : "GroupFooter1";
        if (def.sheet) {
            // GroupHeader2 has no height and prints nothing; it is there to break the group at
            // each employee so that GroupFooter2 follows. The page break hangs on the outer
            // footer, so employees of one pay date share pages and the next pay date starts a new
            // one.
            sections = {{"GroupHeader1", GroupHeader, 2280, "發薪月份", RepeatOnEveryPage},
                        {"GroupHeader2", GroupHeader, 0, "員工代號"},
                        {"Detail", Detail, def.detailHeight},
                        {"GroupFooter2", GroupFooter, def.footerHeight},
                        {"GroupFooter1", GroupFooter, 0, "", NewPageAfter}};
        } else {
            // With a single group the page break follows the employee's totals, so each employee
            // starts on a new page.
            sections = {{"GroupHeader1", GroupHeader, 2280, "員工代號", RepeatOnEveryPage},
                        {"Detail", Detail, def.detailHeight},
                        {"GroupFooter1", GroupFooter, def.footerHeight, "", NewPageAfter}};
        }
        // The values start 1260 right of their labels. With pageLeft 8370 that is 9630, and a
        // width of 1080 ends them at 10710, flush with the heading rule (90 + 10620).
        const int p2 = def.pageLeft + 1260;
        std::vector<ControlDef> c = {
            {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10620, 540, "標楷體 20", Center},
            {"GroupHeader1", "Label1", Label, def.titleLeft, 540, def.titleWidth, 540, "標楷體 18", Center,
             def.title, "", 1, Border},
            {"GroupHeader1", "lbl頁次", Label, def.pageLeft, 1080, 1260, 300, "", Left, "頁　　次："},
            {"GroupHeader1", "txt頁次", Label, p2, 1080, 1080, 300},
            {"GroupHeader1", "lbl印表日期", Label, def.pageLeft, 1425, 1260, 300, "", Left, "印表日期："},
            {"GroupHeader1", "txt印表日期", Label, p2, 1425, 1080, 300},
            {"GroupHeader1", "Line1", Line, 90, 1815, 10620, 0},
        };
        if (def.sheet) {
            c.push_back({"GroupHeader1", "lbl發薪日期", Label, 90, 1425, 1260, 300, "", Left, "發薪日期："});
            c.push_back({"GroupHeader1", "txt發薪月份", Field, 1350, 1425, 1440, 300, "", Left, "發薪月份",
                         "###/##/##"});
        } else {
            c.push_back({"GroupHeader1", "lbl員工姓名", Label, 90, 1425, 1260, 300, "", Left, "員工姓名："});
            c.push_back({"GroupHeader1", "txt員工代號", Field, 1350, 1425, 1080, 300, "", Left, "員工代號"});
            c.push_back({"GroupHeader1", "txt員工姓名", Field, 2430, 1425, 1350, 300, "", Left, "員工姓名"});
        }
        for (const Column& col : def.columns) {
            const int w = col.captionWidth ? col.captionWidth : col.width;
            c.push_back(
                {"GroupHeader1", col.caption, Label, col.left, 1905, w, 300, "", Center, col.caption});
            c.push_back({"GroupHeader1", "", Line, col.left, 2265, w, 0});
            // The signing column has no field name, so it gets a caption and an underline but
            // nothing in the detail.
            if (col.name)
                c.push_back({"Detail", col.name, Field, col.left, 60, col.width, 300, "", col.align, col.bind,
                             col.format});
        }
        // The lists rule every line; the sheets rule only the employee footer's top.
        if (def.sheet)
            c.push_back({footer, "LineTop", Line, 90, 0, 10620, 0});
        else
            c.push_back({"Detail", "LineDetail", Line, 90, 405, 10620, 0});
        c.push_back({footer, "lbl合計", Label, 90, 90, 1260, 300, "", Left, "合　　計："});
        c.push_back({footer, "txt筆數", Label, 1350, 90, 630, 300, "", Center});
        c.push_back({footer, "lbl件", Label, 1980, 90, 360, 300, "", Left, "件"});
        c.push_back({footer, "LineFooter", Line, 90, 450, 10620, 0});
        // Taken by value because the section name is rewritten, while the FrameDef is a shared
        // constant that later reports read again.
        for (Extra e : def.extras) {
            // Wrapping in QByteArray compares the characters; a bare == on two char pointers would
            // compare addresses.
            if (QByteArray(e.section) == "Footer") e.section = footer;
            c.push_back(e);
        }
        define(sections, c, "新細明體 12");
        page.setMargins(400, 400, 400, 1000);
        const AttendanceSelect s = SelectAttendance(k, p.selection, order);
        setQuery(s.sql, s.args);
    }

protected:
    // Clears everything format() carries from line to line, so that a second run of the same
    // layout starts again at page 1 with empty totals.
    void reportStart() override {
        page.landscape = false;
        pageNo_ = 0;
        lastKey_.reset();
        lastCode_.reset();
        blockLines_ = 0;
        lines_ = 0;
        printDate_ = core::TodayRocSlashed();
        resetTotals();
    }

    void format(Section& s) override {
        if (s.name == u"GroupHeader1") {
            // Pages count per employee (lists) or per pay date (sheets); the sheets learn
            // the pay date from their lines, so a page of a pay date's footers counts on.
            const QString key = trimmed(value(sheet_ ? kPay : kCode));
            // On a sheet a changed pay date restarts at 1 but is not stored here; the first detail
            // line stores it. Until then lastKey_ still holds the previous date. A list stores its
            // employee at once, so that employee's next page gets 2.
            if (!lastKey_ || *lastKey_ != key) {
                if (!sheet_) lastKey_ = key;
                pageNo_ = 1;
            } else {
                ++pageNo_;
            }
            // Applies to a sheet's very first heading, when there is no earlier key. Without it a
            // second heading before the first line would start at 1 again.
            if (sheet_ && !lastKey_) lastKey_ = key;
            s[QStringLiteral("txt公司名稱")].text = company_;
            s[QStringLiteral("txt頁次")].text = QString::number(pageNo_);
            s[QStringLiteral("txt印表日期")].text = printDate_;
        } else if (s.name == u"Detail") {
            // Counting and adding happen while a line is formatted, so the totals hold only if
            // each line passes through here once.
            ++lines_;
            if (sheet_) {
                const QString code = trimmed(value(kCode)), pay = trimmed(value(kPay));
                // The pay date is compared too: an employee who ends one date and begins the next
                // starts a new block and is named again. lastKey_ can be dereferenced because it
                // is set together with lastCode_, and a missing lastCode_ ends the test first.
                if (!lastCode_ || *lastCode_ != code || *lastKey_ != pay) {
                    lastCode_ = code;
                    lastKey_ = pay;
                    blockLines_ = 1;
                } else {
                    ++blockLines_;
                }
                // Code and name show only on a block's first line. A page heading does not touch
                // blockLines_, so a block that runs over to a new page is not named again there.
                for (const QString& n : {QStringLiteral("txt員工代號"), QStringLiteral("txt員工姓名")})
                    s[n].visible = blockLines_ == 1;
            }
            detail(s);
        } else if (s.name == (sheet_ ? u"GroupFooter2" : u"GroupFooter1")) {
            // The count and the subclass totals must be written before they are cleared, as the
            // next employee's lines start adding right after this footer.
            s[QStringLiteral("txt筆數")].text = QString::number(lines_);
            footer(s);
            lines_ = 0;
            resetTotals();
        }
    }

    // Hooks for the subclasses. detail() fills unbound cells and adds to the totals, footer()
    // writes them, and resetTotals() clears them at the start and after each employee footer. A
    // total left out of resetTotals() would run on into the next employee.
    virtual void detail(Section&) {}
    virtual void footer(Section&) {}
    virtual void resetTotals() {}

private:
    bool sheet_;
    QString company_, printDate_;
    int pageNo_ = 0, blockLines_ = 0, lines_ = 0;
    // Unset means that no line has been seen yet, which an empty string could not say, as a record
    // may have an empty employee code.
    std::optional<QString> lastKey_, lastCode_;
};

// ---------------------------------------------------------------- overtime

QString clockText(const QVariant& hour, const QVariant& minute) {
    // Both parts empty give an empty cell instead of a lone colon. The parts are not padded: 8 and
    // 5 give 8：5, and an hour without a minute gives 8：.
    const QString h = trimmed(hour), m = trimmed(minute);
    return h.isEmpty() && m.isEmpty() ? QString() : h + QStringLiteral("：") + m;
}

// Start and end time are each stored as two columns, so their cells are unbound and put together
// here; the minutes and hours of a line are bound and print by themselves.
class OvertimeLayout : public AttendanceFrame {
public:
    using AttendanceFrame::AttendanceFrame;

protected:
    void detail(Section& s) override {
        s[QStringLiteral("txt開始時間")].text =
            clockText(value(QStringLiteral("開始時")), value(QStringLiteral("開始分")));
        s[QStringLiteral("txt結束時間")].text =
            clockText(value(QStringLiteral("結束時")), value(QStringLiteral("結束分")));
        // Added from the stored value, not from the formatted cell, whose thousands comma would
        // get in the way.
        minutes_ += core::LeadingNumber(trimmed(value(QStringLiteral("加班時間"))));
    }
    // Hours from the minutes total, whatever the lines' hours add up to.
    void footer(Section& s) override {
        s[QStringLiteral("txt加班時間合計")].text = formatNumber(minutes_, QStringLiteral("#,##0"));
        // Three lines of 50 minutes, stored as 0.83 hours each, would add up to 2.49; 150 / 60
        // prints 2.50.
        s[QStringLiteral("txt加班工時合計")].text = formatNumber(minutes_ / 60.0, QStringLiteral("#,##0.00"));
    }
    void resetTotals() override { minutes_ = 0; }

private:
    double minutes_ = 0;
};

// The hours total starts 90 further left than its column but ends at the same edge (6570 + 1710 =
// 6660 + 1620 = 8280), so the larger bold figures stay aligned on the right.
const FrameDef& overtimeList() {
    // Built on the first call and then shared, so the reference stays valid for as long as the
    // program runs. The frame looks cells up by control name, so these names must match those in
    // detail() and footer().
    static const FrameDef d{
        .title = "加班明細表",
        .titleLeft = 4140,
        .titleWidth = 2520,
        .sheet = false,
        .pageLeft = 8370,
        .detailHeight = 420,
        .footerHeight = 495,
        .columns = {{"發薪日期", "txt發薪月份", "發薪月份", 90, 1080, "###/##/##", Center},
                    {"加班日期", "txt加班日期", "加班日期", 1260, 1080, "###/##/##", Center},
                    {"開始時間", "txt開始時間", "", 2430, 1170, "", Center},
                    {"結束時間", "txt結束時間", "", 3690, 1170, "", Center},
                    {"加班時間(分)", "txt加班時間", "加班時間", 4950, 1620, "#,##0", Right},
                    {"加班工時(時)", "txt加班工時", "加班工時", 6660, 1620, "#,##0.00", Right},
                    {"備　　　註", "txt備註", "備註", 8370, 2340}},
        .extras = {{"Footer", "txt加班時間合計", Label, 4950, 60, 1620, 360, "新細明體 14 bold", Right},
                   {"Footer", "txt加班工時合計", Label, 6570, 60, 1710, 360, "新細明體 14 bold", Right}}};
    return d;
}

// Carries the same time and total controls as the list, because OvertimeLayout writes to both.
// Employee code and name are columns here, as one page holds several employees.
const FrameDef& overtimeSheet() {
    static const FrameDef d{
        .title = "每日加班確認單",
        .titleLeft = 3870,
        .titleWidth = 3060,
        .sheet = true,
        .pageLeft = 8370,
        .detailHeight = 405,
        .footerHeight = 480,
        .columns = {{"員工代號", "txt員工代號", "員工代號", 90, 1080},
                    {"員工姓名", "txt員工姓名", "員工姓名", 1260, 1170},
                    {"加班日期", "txt加班日期", "加班日期", 2520, 1080, "###/##/##", Center},
                    {"開始時間", "txt開始時間", "", 3690, 1080, "", Center},
                    {"結束時間", "txt結束時間", "", 4860, 1080, "", Center},
                    {"加班時間(分)", "txt加班時間", "加班時間", 6030, 1530, "#,##0", Right},
                    {"加班工時(時)", "txt加班工時", "加班工時", 7650, 1530, "#,##0.00", Right},
                    {"確　　認", nullptr, "", 9270, 1440}},
        .extras = {{"Footer", "txt加班時間合計", Label, 6030, 60, 1530, 360, "新細明體 14 bold", Right},
                   {"Footer", "txt加班工時合計", Label, 7650, 60, 1530, 360, "新細明體 14 bold", Right}}};
    return d;
}

// ---------------------------------------------------------------- leave

class LeaveLayout : public AttendanceFrame {
public:
    using AttendanceFrame::AttendanceFrame;

protected:
    // Each line shows its days and hours as recorded, even with eight hours or more; only the
    // footer turns hours into days.
    void detail(Section& s) override {
        const QString days = trimmed(value(QStringLiteral("請假工時1")));
        const QString hours = trimmed(value(QStringLiteral("請假工時2")));
        s[QStringLiteral("txt請假工時1")].text = core::FormatAmountText(days);
        s[QStringLiteral("txt請假工時2")].text = core::FormatAmountText(hours);
        // Days and hours are summed separately in exact decimals. Binary doubles would let
        // fractions such as 0.1 drift and could leave a sum just under the 8 hours that make a
        // day.
        days_ += core::Exact::leading(days);
        hours_ += core::Exact::leading(hours);
    }
    void footer(Section& s) override {
        // Lines of 1 day 5 hours and 0 days 6 hours add up to 1 day 11 hours and print as 2 days 3
        // hours.
        const LeaveTotal t = CarryLeaveHours(days_, hours_);
        s[QStringLiteral("txt天數")].text = t.days;
        s[QStringLiteral("txt時數")].text = t.hours;
    }
    void resetTotals() override { days_ = hours_ = core::Exact(); }

private:
    core::Exact days_, hours_; // on the digits
};

// The hours cell and the unit labels are extras, since a column holds one field only. They lie
// under the one wide caption, which runs from 4230 to 6390.
const FrameDef& leaveList() {
    static const FrameDef d{
        .title = "請假明細表",
        .titleLeft = 4230,
        .titleWidth = 2340,
        .sheet = false,
        .pageLeft = 8280,
        .detailHeight = 420,
        .footerHeight = 480,
        .columns = {{"發薪日期", "txt發薪月份", "發薪月份", 90, 1170, "###/##/##", Center},
                    {"請假日期", "txt請假日期", "請假日期", 1440, 1170, "###/##/##", Center},
                    {"請假類別", "txt請假類別", "請假類別", 2790, 1260},
                    {"請  假   工  時", "txt請假工時1", "", 4230, 810, "", Center, 2160},
                    {"說　　　　　明", "txt請假原因", "請假原因", 6570, 4140}},
        .extras = {{"Detail", "txt請假工時2", Field, 5310, 60, 810, 300, "", Center},
                   {"Detail", "lbl天", Label, 5040, 60, 270, 300, "", Left, "天"},
                   {"Detail", "lbl時", Label, 6120, 60, 270, 300, "", Left, "時"},
                   {"Footer", "txt天數", Label, 4230, 90, 810, 300, "", Center},
                   {"Footer", "lbl天1", Label, 5040, 90, 270, 300, "", Left, "天"},
                   {"Footer", "txt時數", Label, 5310, 90, 810, 300, "", Center},
                   {"Footer", "lbl時1", Label, 6120, 90, 270, 300, "", Left, "時"}}};
    return d;
}

const FrameDef& leaveSheet() {
    static const FrameDef d{
        .title = "每日請假確認單",
        .titleLeft = 3870,
        .titleWidth = 3060,
        .sheet = true,
        .pageLeft = 8370,
        .detailHeight = 405,
        .footerHeight = 510,
        .columns = {{"員工代號", "txt員工代號", "員工代號", 90, 1080},
                    {"員工姓名", "txt員工姓名", "員工姓名", 1260, 1170},
                    {"請假日期", "txt請假日期", "請假日期", 2520, 1080, "###/##/##", Center},
                    {"請假類別", "txt請假類別", "請假類別", 3690, 1170},
                    {"請假工時", "txt請假工時1", "", 4950, 630, "", Center, 1980},
                    {"說　　　明", "txt請假原因", "請假原因", 7020, 2610},
                    {"確　認", nullptr, "", 9720, 990}},
        .extras = {{"Detail", "txt請假工時2", Field, 5940, 60, 630, 300, "", Center},
                   {"Detail", "lbl天", Label, 5580, 60, 360, 300, "", Left, "天"},
                   {"Detail", "lbl時", Label, 6570, 60, 360, 300, "", Left, "時"},
                   {"Footer", "txt天數", Label, 4950, 90, 630, 300, "", Center},
                   {"Footer", "lbl天1", Label, 5580, 90, 360, 300, "", Left, "天"},
                   {"Footer", "txt時數", Label, 5940, 90, 630, 300, "", Center},
                   {"Footer", "lbl時1", Label, 6570, 90, 360, 300, "", Left, "時"}}};
    return d;
}

// The application form: a record per page, half-Letter for the dot-matrix printer.
class LeaveFormLayout : public Report {
public:
    // Takes no kind or sort order, as it only ever prints leave. Company name and paper choice are
    // kept for the run, because the control tables below are shared between instances.
    explicit LeaveFormLayout(const AttendanceLayoutParams& p) : company_(p.companyName), half_(p.halfSheet) {
        // Grouping by 請假單號 with a page break after the group footer gives each form its own page.
        // The tables are static, so nothing that varies from one report to the next may be put in
        // them.
        static const SectionDef sections[] = {
            {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 1800, "請假單號"},
            {"Detail", Detail, 5010},      {"GroupFooter1", GroupFooter, 0, "", NewPageAfter},
            {"PageFooter", PageFooter, 0},
        };
        static const ControlDef controls[] = {
            // section      name            kind   left  top   width  height font                align binding
            {"GroupHeader1", "txt公司名稱", Label, 180, 0, 10530, 540, "標楷體 20", Center},
            {"GroupHeader1", "Label1", Label, 4230, 540, 2430, 540, "標楷體 18", Center, "請　假　單", "", 1,
             Border},
            {"GroupHeader1", "lbl發薪日期", Label, 270, 1260, 1620, 390, "新細明體 16 bold", Left,
             "發薪日期："},
            {"GroupHeader1", "txt發薪月份", Field, 1890, 1260, 1800, 390, "", Left, "發薪月份", "###/##/##"},
            {"GroupHeader1", "lbl請假單號", Label, 7290, 1260, 1710, 390, "新細明體 16 bold", Left,
             "請假單號："},
            {"GroupHeader1", "txt請假單號", Field, 9000, 1260, 1710, 390, "", Left, "請假單號"},
            {"Detail", "Box1", Box, 180, 0, 10530, 3600},
            {"Detail", "Line1", Line, 180, 720, 10530, 0},
            {"Detail", "Line2", Line, 180, 1440, 10530, 0},
            {"Detail", "Line3", Line, 180, 2160, 10530, 0},
            {"Detail", "Line4", Line, 180, 2880, 10530, 0},
            {"Detail", "Line5", Line, 1800, 0, 0, 3600},
            {"Detail", "lbl員工姓名", Label, 270, 180, 1440, 390, "新細明體 16 bold", Center, "員工姓名"},
            {"Detail", "txt員工代號", Label, 1980, 180, 8640, 390},
            {"Detail", "txt員工姓名", Field, 1980, 180, 1440, 390, "", Left, "員工姓名", "", 1, Hidden},
            {"Detail", "lbl請假日期", Label, 270, 900, 1440, 390, "新細明體 16 bold", Center, "請假日期"},
            {"Detail", "txt請假日期", Label, 1980, 900, 8640, 390},
            {"Detail", "lbl請假類別", Label, 270, 1620, 1440, 390, "新細明體 16 bold", Center, "請假類別"},
            {"Detail", "txt請假類別", Field, 1980, 1620, 8640, 390, "", Left, "請假類別"},
            {"Detail", "lbl請假工時", Label, 270, 2340, 1440, 390, "新細明體 16 bold", Center, "請假工時"},
            {"Detail", "txt請假工時1", Label, 1980, 2340, 1080, 390, "", Center},
            {"Detail", "lbl天", Label, 3060, 2340, 450, 390, "", Left, "天"},
            {"Detail", "txt請假工時2", Label, 3600, 2340, 1080, 390, "", Center},
            {"Detail", "lbl時", Label, 4680, 2340, 450, 390, "", Left, "時"},
            {"Detail", "lbl說明", Label, 270, 3060, 1440, 390, "新細明體 16 bold", Center, "說　　明"},
            {"Detail", "txt請假原因", Field, 1980, 3060, 8640, 390, "", Left, "請假原因"},
            {"Detail", "Line6", Line, 180, 3780, 10530, 0},
            {"Detail", "Line7", Line, 180, 4950, 10530, 0},
            {"Detail", "Line8", Line, 180, 3780, 0, 1170},
            {"Detail", "Line9", Line, 1800, 3780, 0, 1170},
            {"Detail", "Line10", Line, 5400, 3780, 0, 1170},
            {"Detail", "Line11", Line, 7020, 3780, 0, 1170},
            {"Detail", "Line12", Line, 10710, 3780, 0, 1170},
            {"Detail", "lbl主管", Label, 270, 4170, 1440, 390, "新細明體 16 bold", Center, "主　　管"},
            {"Detail", "lbl審核", Label, 5490, 4170, 1440, 390, "新細明體 16 bold", Center, "審　　核"},
        };
        define(sections, controls, "新細明體 16");
        // Sorted by the group column, so that the records of one form number stand together.
        const AttendanceSelect s = SelectAttendance(leaveKind(), p.selection, {QStringLiteral("請假單號")});
        setQuery(s.sql, s.args);
    }

protected:
    void reportStart() override {
        // Back to defaults first; done later, this would wipe the orientation, paper and margins
        // set below.
        page = PageSetup{};
        page.landscape = false;
        if (half_) page.setHalfLetter(); // else the printer's own paper
        page.setMargins(400, 400, 400, 0);
    }
    void format(Section& s) override {
        if (s.name == u"GroupHeader1") s[QStringLiteral("txt公司名稱")].text = company_;
        // What follows looks up controls that exist only in the detail, so the other sections must
        // leave here.
        if (s.name != u"Detail") return;
        // Code and name share one wide label, joined by a full-width space. The name's own field
        // lies at the same spot and is hidden, or the two would print over each other.
        s[QStringLiteral("txt員工代號")].text =
            trimmed(value(kCode)) + QStringLiteral("　") + trimmed(value(kName));
        s[QStringLiteral("txt請假日期")].text = LeaveFormDate(trimmed(value(QStringLiteral("請假日期"))));
        s[QStringLiteral("txt請假工時1")].text =
            core::FormatAmountText(trimmed(value(QStringLiteral("請假工時1"))));
        s[QStringLiteral("txt請假工時2")].text =
            core::FormatAmountText(trimmed(value(QStringLiteral("請假工時2"))));
    }

private:
    QString company_;
    bool half_;
};

// ---------------------------------------------------------------- lateness

class LatenessLayout : public AttendanceFrame {
public:
    // The kind is fixed to lateness, so only the sort order comes from outside. The sheet argument
    // must agree with def.sheet: the frame groups by the one, the total is formatted by the other.
    LatenessLayout(const FrameDef& def, const AttendanceLayoutParams& p, const QStringList& order, bool sheet)
        : AttendanceFrame(def, latenessKind(), p, order), sheet_(sheet) {}

protected:
    void detail(Section&) override {
        // Every cell of a lateness line is bound, so there is only the total to add up.
        minutes_ += core::LeadingNumber(trimmed(value(QStringLiteral("遲到時間"))));
    }
    void footer(Section& s) override {
        // A total of 1250 minutes prints as 1,250 on the list and as 1250 on the sheet.
        s[QStringLiteral("txt遲到時間合計")].text =
            formatNumber(minutes_, sheet_ ? QStringLiteral("0") : QStringLiteral("#,##0"));
    }
    void resetTotals() override { minutes_ = 0; }

private:
    // The frame's member of the same name is private and cannot be read from here.
    bool sheet_;
    double minutes_ = 0;
};

// The list has no signing column, so the remark takes the rest of the width: 4860 + 5850 reaches
// the right edge at 10710.
const FrameDef& latenessList() {
    static const FrameDef d{
        .title = "遲到明細表",
        .titleLeft = 4140,
        .titleWidth = 2520,
        .sheet = false,
        .pageLeft = 8370,
        .detailHeight = 420,
        .footerHeight = 510,
        .columns = {{"發薪日期", "txt發薪月份", "發薪月份", 90, 1170, "###/##/##", Center},
                    {"遲到日期", "txt遲到日期", "遲到日期", 1530, 1170, "###/##/##", Center},
                    {"遲到時間(分)", "txt遲到時間", "遲到時間", 2970, 1620, "#,##0", Right},
                    {"備　　　　　　　　　　註", "txt備註", "備註", 4860, 5850}},
        .extras = {{"Footer", "txt遲到時間合計", Label, 2970, 60, 1620, 360, "新細明體 14 bold", Right}}};
    return d;
}

// The remark stops at 9180 to leave room for the signing column, which runs from 9270 to 10710.
const FrameDef& latenessSheet() {
    static const FrameDef d{
        .title = "每日遲到確認單",
        .titleLeft = 3870,
        .titleWidth = 3060,
        .sheet = true,
        .pageLeft = 8370,
        .detailHeight = 405,
        .footerHeight = 495,
        .columns = {{"員工代號", "txt員工代號", "員工代號", 90, 1080},
                    {"員工姓名", "txt員工姓名", "員工姓名", 1260, 1440},
                    {"遲到日期", "txt加班日期", "遲到日期", 2790, 1170, "###/##/##", Center},
                    {"遲到時間(分)", "txt遲到時間", "遲到時間", 4050, 1440, "#,##0", Right},
                    {"備　　　　　　註", "txt備註", "備註", 5580, 3600},
                    {"確　　認", nullptr, "", 9270, 1440}},
        .extras = {{"Footer", "txt遲到時間合計", Label, 4050, 60, 1440, 360, "新細明體 14 bold", Right}}};
    return d;
}

// The first flag wins, and the second counts only when the first is false. Sheets need the pay
// date first, lists the employee. The key column comes last to settle the order of records that
// share a date.
QStringList order(const AttendanceKind& k, bool byPayDateFirst, bool payDateInList) {
    if (byPayDateFirst) return {kPay, kCode, k.dateColumn, k.keyColumn};
    if (payDateInList) return {kCode, kPay, k.dateColumn, k.keyColumn};
    return {kCode, k.dateColumn, k.keyColumn};
}

} // namespace attendance_layout

namespace L = attendance_layout;

// A caption's position is the choice number MakeAttendanceLayout takes: for leave, 0 is the form,
// 1 the list and 2 the sheet. A new or moved caption must be matched there. Any kind that is
// neither overtime nor leave gets the lateness captions.
QStringList AttendanceReportCaptions(const AttendanceKind& k) {
    if (L::isOvertime(k)) return {QStringLiteral("加班明細表"), QStringLiteral("加班確認單")};
    if (L::isLeave(k))
        return {QStringLiteral("請假單"), QStringLiteral("請假明細表"), QStringLiteral("請假確認單")};
    return {QStringLiteral("遲到明細表"), QStringLiteral("遲到確認單")};
}

QString AttendanceLayoutName(const AttendanceKind& k, int choice) {
    const QStringList captions = AttendanceReportCaptions(k);
    // The choice is held within the captions: with leave's three, 7 becomes 2 and -1 becomes 0, so
    // the name never ends up as a bare "rpt".
    return QStringLiteral("rpt") + captions.value(qBound(0, choice, int(captions.size()) - 1));
}

// Table, sort order and class have to fit together: the class writes to controls the table must
// define, and the order must begin with the columns the table's sheet flag groups by. The last
// branch for each kind takes every remaining choice.
std::unique_ptr<Report> MakeAttendanceLayout(const AttendanceKind& k, int choice,
                                             const AttendanceLayoutParams& p) {
    if (L::isOvertime(k)) {
        if (choice == 0)
            return std::make_unique<L::OvertimeLayout>(L::overtimeList(), k, p, L::order(k, false, false));
        return std::make_unique<L::OvertimeLayout>(L::overtimeSheet(), k, p, L::order(k, true, false));
    }
    if (L::isLeave(k)) {
        if (choice == 0) return std::make_unique<L::LeaveFormLayout>(p);
        if (choice == 1)
            return std::make_unique<L::LeaveLayout>(L::leaveList(), k, p, L::order(k, false, true));
        return std::make_unique<L::LeaveLayout>(L::leaveSheet(), k, p, L::order(k, true, false));
    }
    if (choice == 0)
        return std::make_unique<L::LatenessLayout>(L::latenessList(), p, L::order(k, false, true), false);
    return std::make_unique<L::LatenessLayout>(L::latenessSheet(), p, L::order(k, true, false), true);
}

LeaveTotal CarryLeaveHours(const core::Exact& days, const core::Exact& hours) {
    // Below 8 there is nothing to carry and both amounts pass through, so 7.5 stays 7.5; exactly 8
    // goes on and becomes a day.
    if (hours < core::Exact(8.0)) return {core::AmountText(days), core::AmountText(hours)};
    const QString h = core::AmountText(hours);
    const qsizetype point = h.indexOf(u'.');
    // The whole hours in eights, on the digits; the rest keeps the hours' decimals.
    const core::Exact whole = core::Exact::leading(point < 0 ? h : h.left(point)), eight(8.0);
    core::Exact carried = whole.over(eight, 0);
    // The division to no decimals may round up: 21 / 8 is 2.625 and can come back as 3. As 3 * 8 =
    // 24 is more than 21, one is taken off; otherwise the remaining hours would be negative.
    if (carried * eight > whole) carried -= core::Exact(1.0);
    const QString rest = core::AmountText(whole - carried * eight);
    // The decimals are appended as text, point included, so they come out just as AmountText wrote
    // them.
    return {core::AmountText(carried + days), point < 0 ? rest : rest + h.mid(point)};
}

// Writes the date out with year, month, day and weekday. Text that is no valid date gives an empty
// string, and the form's date cell then stays blank.
QString LeaveFormDate(const QString& rocDate) {
    const QDate d = core::DateOfRoc(rocDate.trimmed());
    if (!d.isValid()) return {};
    static const char* const weekdays[] = {"一", "二", "三", "四", "五", "六", "日"};
    // The ROC year is the Gregorian year less 1911, so 2024 prints as 113. dayOfWeek() runs from 1
    // for Monday to 7 for Sunday, hence the - 1 into a table that starts with Monday.
    return QStringLiteral("%1 年 %2 月 %3 日   ( %4 )")
        .arg(d.year() - 1911)
        .arg(d.month())
        .arg(d.day())
        .arg(QString::fromUtf8(weekdays[d.dayOfWeek() - 1]));
}

} // namespace payroll
