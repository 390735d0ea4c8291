/*
 * Describes the payables reports as tables of sections and controls, and supplies the code that
 * fills what the tables leave open. The report by month has two layouts, both run by the shared
 * PartyMonthsReport, which gets a layout's tables together with the control and column names to
 * use. The notes report is a Roster of its own that writes the date range into the heading and
 * adds up the cheque amounts as the detail lines are formatted. Controls are found by name, so a
 * name in a table and the same name in the code have to change together.
 */
#include "payables/payables_reports.h"

#include "core/rocdate.h"
#include "db/db.h"
#include "report/format.h"

using namespace report;

namespace payables {

namespace {

// --- payables by month ---

const SectionDef kAgeSections1[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"GroupHeader2", GroupHeader, 0, "廠商代號"},
    {"Detail", Detail, 405},
    {"GroupFooter2", GroupFooter, 15},
    {"GroupFooter1", GroupFooter, 495},
    {"PageFooter", PageFooter, 0},
};
// Uses the section names of the first layout, which AGE_TITLE and the names in ageNames() rely on.
// The differing heights follow from the controls: the heading ends at 2175, just below the caption
// lines at 2160, where layout 1 has its lines at 2265 and ends at 2280.
const SectionDef kAgeSections2[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2175, "", RepeatOnEveryPage},
    {"GroupHeader2", GroupHeader, 0, "廠商代號"},
    {"Detail", Detail, 405},
    {"GroupFooter2", GroupFooter, 15},
    {"GroupFooter1", GroupFooter, 510},
    {"PageFooter", PageFooter, 0},
};

// The five controls both layouts share, at the same positions. The last entry ends without a
// comma, so the macro is written in a table like a single entry followed by a comma. Line6 lies at
// 450 in GroupFooter1, so that section has to stay higher than this in both layouts (495 and 510).
#define AGE_TITLE                                                                                            \
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10620, 540, "標楷體 20", Center},                          \
        {"GroupHeader1", "Label1",         Label, 3870, 540,   3060, 540, "標楷體 18",                       \
         Center,         "應付帳齡分析表", "",    1,    Border},                                             \
        {"GroupHeader1", "lbl付款", Label, 7110, 630, 1275, 450, "標楷體 16", Left},                         \
        {"GroupFooter2", "Line2", Line, 90, 0, 10620, 0}, {                                                  \
        "GroupFooter1", "Line6", Line, 90, 450, 10620, 0, "", Left, "", "", 3                                \
    }

// Caption, underline and field of a column share left edge and width, with a gap of 45 to the next
// column: 應付金額 starts at 4905 and is 1170 wide, so it ends at 6075 and 已付金額 starts at 6120. The 廠商
// caption spans two fields, 1080 + 1170 = 2250. The totals are wider than their columns but keep
// the right edge, as 4545 + 1530 = 6075 shows. The total of 未付金額 stands under 未付總計, not under its
// own column. txt小計 is a Label with no data column, so its text has to come from code.
const ControlDef kAgeControls1[] = {
    AGE_TITLE,
    {"GroupHeader1", "Label18", Label, 90, 1425, 1260, 360, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 1350, 1425, 1170, 360},
    {"GroupHeader1", "Label19", Label, 8730, 1425, 1260, 360, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 9990, 1425, 720, 360},
    {"GroupHeader1", "Line4", Line, 90, 1815, 10620, 0, "", Left, "", "", 3},
    {"GroupHeader1", "Label20", Label, 90, 1905, 810, 360, "", Center, "付款月"},
    {"GroupHeader1", "Label3", Label, 945, 1905, 2250, 360, "", Left, "廠　　商"},
    {"GroupHeader1", "Label4", Label, 3240, 1905, 1620, 360, "", Center, "聯 絡 電 話"},
    {"GroupHeader1", "Label15", Label, 4905, 1905, 1170, 360, "", Center, "應付金額"},
    {"GroupHeader1", "Label5", Label, 6120, 1905, 1170, 360, "", Center, "已付金額"},
    {"GroupHeader1", "Label12", Label, 7335, 1905, 1170, 360, "", Center, "未付金額"},
    {"GroupHeader1", "Label13", Label, 8550, 1905, 900, 360, "", Center, "折  讓"},
    {"GroupHeader1", "Label21", Label, 9495, 1905, 1215, 360, "", Center, "未付總計"},
    {"GroupHeader1", "Line15", Line, 90, 2265, 810, 0},
    {"GroupHeader1", "Line8", Line, 945, 2265, 2250, 0},
    {"GroupHeader1", "Line9", Line, 3240, 2265, 1620, 0},
    {"GroupHeader1", "Line14", Line, 4905, 2265, 1170, 0},
    {"GroupHeader1", "Line11", Line, 6120, 2265, 1170, 0},
    {"GroupHeader1", "Line12", Line, 7335, 2265, 1170, 0},
    {"GroupHeader1", "Line13", Line, 8550, 2265, 900, 0},
    {"GroupHeader1", "Line16", Line, 9495, 2265, 1215, 0},
    {"Detail", "txt請款年月", Field, 90, 75, 810, 315, "", Center, "請款年月", "###/##"},
    {"Detail", "txt廠商代號", Field, 945, 75, 1080, 315, "", Left, "廠商代號"},
    {"Detail", "txt廠商簡稱", Field, 2025, 75, 1170, 315, "", Left, "廠商簡稱"},
    {"Detail", "txt電話1", Field, 3240, 75, 1620, 315, "", Left, "電話1"},
    {"Detail", "txt應付金額", Field, 4905, 75, 1170, 315, "", Right, "應付金額", "#,##0"},
    {"Detail", "txt已付金額", Field, 6120, 75, 1170, 315, "", Right, "已付金額", "#,##0"},
    {"Detail", "txt未付金額", Field, 7335, 75, 1170, 315, "", Right, "未付金額", "#,##0"},
    {"Detail", "txt折讓", Field, 8550, 75, 900, 315, "", Right, "折讓", "#,##0"},
    {"Detail", "txt小計", Label, 9495, 60, 1215, 315, "新細明體 14", Right},
    {"GroupFooter1", "Label14", Label, 90, 90, 1260, 360, "", Left, "合　　計："},
    {"GroupFooter1", "txt應付金額合計", Label, 4545, 90, 1530, 360, "", Right},
    {"GroupFooter1", "txt已付金額合計", Label, 6120, 90, 1170, 360, "", Right},
    {"GroupFooter1", "txt折讓合計", Label, 7650, 90, 1800, 360, "", Right},
    {"GroupFooter1", "txt未付金額合計", Label, 9495, 60, 1215, 360, "新細明體 14", Right},
};

// Has the cheque number and due date where layout 1 has the telephone, so the other columns are
// narrower; the last one still ends at 9540 + 1170 = 10710, the right end of the rules. Moving a
// column means moving its caption, underline, field and total together. The due date field is the
// exception to the shared edges: it runs from 4410 to 5310, 45 beyond its caption on either side.
// The hidden fld請款年月 has no size and carries the month without the "###/##" mask that txt請款年月
// applies.
const ControlDef kAgeControls2[] = {
    AGE_TITLE,
    {"GroupHeader1", "Label18", Label, 90, 1485, 1080, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 1170, 1485, 1170, 270},
    {"GroupHeader1", "Label19", Label, 8910, 1485, 1260, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 10170, 1485, 540, 270},
    {"GroupHeader1", "Line4", Line, 90, 1800, 10620, 0, "", Left, "", "", 3},
    {"GroupHeader1", "Label20", Label, 90, 1860, 720, 270, "", Center, "付款月"},
    {"GroupHeader1", "Label3", Label, 855, 1860, 2160, 270, "", Left, "廠　　商"},
    {"GroupHeader1", "Label4", Label, 3060, 1860, 1350, 270, "", Center, "支票號碼"},
    {"GroupHeader1", "Label22", Label, 4455, 1860, 810, 270, "", Center, "到期日"},
    {"GroupHeader1", "Label15", Label, 5310, 1860, 1080, 270, "", Center, "應付金額"},
    {"GroupHeader1", "Label5", Label, 6435, 1860, 1080, 270, "", Center, "已付金額"},
    {"GroupHeader1", "Label12", Label, 7560, 1860, 1080, 270, "", Center, "未付金額"},
    {"GroupHeader1", "Label13", Label, 8685, 1860, 810, 270, "", Center, "折  讓"},
    {"GroupHeader1", "Label21", Label, 9540, 1860, 1170, 270, "", Center, "未付總計"},
    {"GroupHeader1", "Line15", Line, 90, 2160, 720, 0},
    {"GroupHeader1", "Line8", Line, 855, 2160, 2160, 0},
    {"GroupHeader1", "Line9", Line, 3060, 2160, 1350, 0},
    {"GroupHeader1", "Line17", Line, 4455, 2160, 810, 0},
    {"GroupHeader1", "Line14", Line, 5310, 2160, 1080, 0},
    {"GroupHeader1", "Line11", Line, 6435, 2160, 1080, 0},
    {"GroupHeader1", "Line12", Line, 7560, 2160, 1080, 0},
    {"GroupHeader1", "Line13", Line, 8685, 2160, 810, 0},
    {"GroupHeader1", "Line16", Line, 9540, 2160, 1170, 0},
    {"Detail", "txt請款年月", Field, 90, 75, 720, 270, "", Center, "請款年月", "###/##"},
    {"Detail", "fld請款年月", Field, 0, 0, 0, 0, "", Left, "請款年月", "", 1, Hidden},
    {"Detail", "txt廠商代號", Field, 855, 75, 990, 270, "", Left, "廠商代號"},
    {"Detail", "txt廠商簡稱", Field, 1845, 75, 1170, 270, "", Left, "廠商簡稱"},
    {"Detail", "txt支票號碼", Field, 3060, 75, 1350, 270, "", Left, "支票號碼"},
    {"Detail", "txt到期日", Field, 4410, 75, 900, 270, "", Center, "到期日", "###/##/##"},
    {"Detail", "txt應付金額", Field, 5310, 75, 1080, 270, "", Right, "應付金額", "#,##0"},
    {"Detail", "txt已付金額", Field, 6435, 75, 1080, 270, "", Right, "已付金額", "#,##0"},
    {"Detail", "txt未付金額", Field, 7560, 75, 1080, 270, "", Right, "未付金額", "#,##0"},
    {"Detail", "txt折讓", Field, 8685, 75, 810, 270, "", Right, "折讓", "#,##0"},
    {"Detail", "txt小計", Label, 9540, 60, 1170, 270, "新細明體 12", Right},
    {"GroupFooter1", "Label14", Label, 90, 90, 1260, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt應付金額合計", Label, 4860, 90, 1530, 270, "", Right},
    {"GroupFooter1", "txt已付金額合計", Label, 6435, 90, 1080, 270, "", Right},
    {"GroupFooter1", "txt折讓合計", Label, 8100, 90, 1395, 270, "", Right},
    {"GroupFooter1", "txt未付金額合計", Label, 9540, 60, 1170, 270, "新細明體 12", Right},
};

#undef AGE_TITLE

// Tells the shared report which columns and controls of these tables to work with. The names are
// plain strings, so a misspelt one is not noticed when compiling.
report::PartyMonthsNames ageNames(int layout) {
    report::PartyMonthsNames n;
    n.code = QStringLiteral("廠商代號");
    n.stateLabel = QStringLiteral("lbl付款");
    n.open = QStringLiteral("未付金額");
    n.paid = QStringLiteral("已付金額");
    n.firstLineOnly = {QStringLiteral("txt廠商代號"), QStringLiteral("txt廠商簡稱")};
    // The controls of layout 2 include no telephone field, so the name is added only for the other
    // layout.
    if (layout != 2) n.firstLineOnly << QStringLiteral("txt電話1");
    // sumColumns and sumControls are parallel lists: the third column, 折讓, goes with the third
    // control, txt折讓合計. An entry added to or moved in one needs the same change in the other.
    n.sumColumns = {QStringLiteral("應付金額"), QStringLiteral("已付金額"), QStringLiteral("折讓"),
                    QStringLiteral("未付金額")};
    n.sumControls = {QStringLiteral("txt應付金額合計"), QStringLiteral("txt已付金額合計"),
                     QStringLiteral("txt折讓合計"), QStringLiteral("txt未付金額合計")};
    return n;
}

// --- notes payable ---

const SectionDef kNotesSections[] = {
    {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},       {"GroupFooter1", GroupFooter, 900},
    {"PageFooter", PageFooter, 0},
};

// The columns follow the same scheme as in the tables above, with a gap of 45 between them. The
// amount total ends at 5625 + 2025 = 7650, the right edge of the 金額 column. In the footer the
// signature captions reach 540 + 360 = 900, the full height of the section, so anything placed
// lower needs a higher section. lbl日期, both range dates and the total have no text here;
// NotesPayableReport::format() fills them in.
const ControlDef kNotesControls[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10620, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 3870, 540, 3060, 540, "標楷體 18", Center, "應付票據明細表", "", 1,
     Border},
    {"GroupHeader1", "Label22", Label, 8280, 1065, 1260, 360, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 9540, 1065, 1170, 360},
    {"GroupHeader1", "lbl日期", Label, 90, 1425, 1440, 360},
    {"GroupHeader1", "txt到期日_起", Label, 1530, 1425, 1170, 360},
    {"GroupHeader1", "Label20", Label, 2700, 1425, 360, 360, "", Center, "～"},
    {"GroupHeader1", "txt到期日_末", Label, 3060, 1425, 1170, 360},
    {"GroupHeader1", "Label9", Label, 8280, 1425, 1260, 360, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 9540, 1425, 1170, 360},
    {"GroupHeader1", "Line1", Line, 90, 1815, 10620, 0},
    {"GroupHeader1", "Label2", Label, 90, 1905, 1080, 360, "", Center, "廠商代號"},
    {"GroupHeader1", "Label3", Label, 1215, 1905, 3960, 360, "", Left,
     "廠　                               商"},
    {"GroupHeader1", "Label4", Label, 5220, 1905, 1035, 360, "", Center, "到 期 日"},
    {"GroupHeader1", "Label5", Label, 6300, 1905, 1350, 360, "", Center, "金　額"},
    {"GroupHeader1", "Label6", Label, 7695, 1905, 1890, 360, "", Center, "支  票  號  碼"},
    {"GroupHeader1", "Label7", Label, 9630, 1905, 1080, 360, "", Center, "銀    行"},
    {"GroupHeader1", "Line2", Line, 90, 2265, 1080, 0},
    {"GroupHeader1", "Line3", Line, 1215, 2265, 3960, 0},
    {"GroupHeader1", "Line4", Line, 5220, 2265, 1035, 0},
    {"GroupHeader1", "Line5", Line, 6300, 2265, 1350, 0},
    {"GroupHeader1", "Line6", Line, 7695, 2265, 1890, 0},
    {"GroupHeader1", "Line7", Line, 9630, 2265, 1080, 0},
    {"Detail", "txt廠商代號", Field, 90, 75, 1080, 315, "", Left, "廠商代號"},
    {"Detail", "txt廠商全銜", Field, 1215, 75, 3960, 315, "", Left, "廠商全銜"},
    {"Detail", "txt到期日", Field, 5220, 75, 1035, 315, "", Center, "到期日", "###/##/##"},
    {"Detail", "txt支票金額", Field, 6300, 75, 1350, 315, "", Right, "支票金額", "#,##0"},
    {"Detail", "txt支票號碼", Field, 7695, 75, 1890, 315, "", Left, "支票號碼"},
    {"Detail", "txt付款銀行", Field, 9630, 75, 1080, 315, "", Left, "付款銀行"},
    {"Detail", "Line8", Line, 90, 405, 10620, 0},
    {"GroupFooter1", "Label10", Label, 90, 90, 1260, 360, "", Left, "合　　計："},
    {"GroupFooter1", "txt支票金額合計", Label, 5625, 90, 2025, 360, "新細明體 14", Right},
    {"GroupFooter1", "Line9", Line, 90, 450, 10620, 0},
    {"GroupFooter1", "Label11", Label, 90, 540, 1260, 360, "", Left, "主管："},
    {"GroupFooter1", "Label12", Label, 3630, 540, 1260, 360, "", Left, "覆核："},
    {"GroupFooter1", "Label13", Label, 7200, 540, 1260, 360, "", Left, "經辦："},
};

} // namespace

// Sections, controls and names have to belong to the same layout, so each branch picks all three.
// A `layout` other than 2 gets layout 1. The more crowded layout 2 is set one point smaller, 11
// against 12. The caller owns the report and still has to run it.
std::unique_ptr<report::PartyMonthsReport> PayablesAgeReport(int layout, const db::ListRows& rows,
                                                             const QString& stateWord,
                                                             const QString& companyName) {
    if (layout == 2)
        return std::make_unique<report::PartyMonthsReport>(kAgeSections2, kAgeControls2, "新細明體 11",
                                                           ageNames(2), rows, stateWord, companyName);
    return std::make_unique<report::PartyMonthsReport>(kAgeSections1, kAgeControls1, "新細明體 12",
                                                       ageNames(1), rows, stateWord, companyName);
}

namespace {

// A free function because the result is an argument of the base constructor, evaluated before any
// member of NotesPayableReport exists. It refers to the static tables above.
report::RosterLayout notesLayout() {
    report::RosterLayout l;
    l.sections = kNotesSections;
    l.controls = kNotesControls;
    l.leftMargin = 400;
    l.topMargin = 400;
    l.rightMargin = 200;
    l.bottomMargin = 1000;
    l.dateControl = "txt印表日期";
    l.countControl = ""; // the footer sums the amounts instead
    return l;
}

} // namespace

// Keeps its own copy of the filter, since format() needs the dates and the kind of date later,
// while the report runs. The print date is taken here, at construction, not at the run.
NotesPayableReport::NotesPayableReport(const NotesPayableFilter& filter, const db::ListRows& rows,
                                       const QString& companyName)
    : Roster(notesLayout(), {companyName, core::TodayRocSlashed()}), filter_(filter) {
    setRows(rows.columns, rows.rows);
}

// Clears the total at the start of a run; otherwise a second run of the same object would add its
// cheques to the total of the first.
void NotesPayableReport::reportStart() {
    Roster::reportStart();
    total_ = core::Exact();
}

// Called for one section at a time, after the base class has done its part. The heading gets its
// range, a detail line adds its cheque and the footer prints the sum. The total is right only if
// each row's Detail is formatted once in a run and GroupFooter1 after the last of them.
void NotesPayableReport::format(Section& s) {
    Roster::format(s);
    if (s.name == QLatin1String("GroupHeader1")) {
        // An empty upper end is shown as the value that stands for open, so the heading reads
        // 999/99/99, while 1130131 reads 113/01/31. The lower end has no such replacement.
        const QString to = filter_.dateTo.trimmed();
        s[QStringLiteral("txt到期日_起")].text =
            formatValue(filter_.dateFrom.trimmed(), QStringLiteral("###/##/##"));
        s[QStringLiteral("txt到期日_末")].text =
            formatValue(to.isEmpty() ? QStringLiteral("9999999") : to, QStringLiteral("###/##/##"));
        s[QStringLiteral("lbl日期")].text = NotesPayableRangeCaption(filter_);
    } else if (s.name == QLatin1String("Detail")) {
        // Summed from the stored value as core::Exact, not as a double, so that fractions do not
        // gather rounding errors over many cheques.
        total_ += core::Exact::stored(value(QStringLiteral("支票金額")));
    } else if (s.name == QLatin1String("GroupFooter1")) {
        s[QStringLiteral("txt支票金額合計")].text = formatNumber(total_, QStringLiteral("#,##0"));
    }
}

} // namespace payables
