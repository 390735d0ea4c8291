/*
 * Supplies two printed code lists, one of summary phrases and one of accounts, as a fixed page
 * layout plus a query for each. A layout function builds its tables once and hands out a
 * reference, which the roster's constructor passes to masters::CodeRoster before setting the SQL
 * and its arguments. Bound fields take their text from the query's columns by name. The account
 * list also installs a hook that writes and places the debit or credit mark on each line.
 */
#include "accounting/ledger_rosters.h"

#include "accounting/ledger_store.h"

using namespace report;

namespace accounting {

namespace {
// The static locals are built on the first call and live until the program ends, so the returned
// reference stays valid for every roster made from it.
const RosterLayout& summaryRosterLayout() {
    static const SectionDef sections[] = {
        {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
        {"Detail", Detail, 465},
        {"GroupFooter1", GroupFooter, 600},
    };
    // The Field bindings must match column names of the query set in SummaryRoster. txt公司名稱,
    // txt印表日期, txt頁次 and txt筆數 are labels without text or binding, and nothing in this file fills
    // them.
    static const ControlDef controls[] = {
        // section       name            kind   left  top   width  height font         align   binding
        {"GroupHeader1", "txt公司名稱", Label, 180, 0, 10350, 540, "標楷體 20", Center},
        {"GroupHeader1", "lblTitle", Label, 3870, 540, 3060, 540, "標楷體 20", Center, "摘要說明資料表"},
        {"GroupHeader1", "lbl印表日期", Label, 180, 1425, 1260, 360, "", Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Label, 1440, 1425, 1170, 360},
        {"GroupHeader1", "lbl頁次", Label, 8460, 1425, 1260, 360, "", Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Label, 9720, 1425, 810, 360},
        {"GroupHeader1", "Line1", Line, 180, 1815, 10350, 0},
        {"GroupHeader1", "lbl代號", Label, 180, 1905, 1260, 360, "", Left, "代　號"},
        {"GroupHeader1", "lbl摘要說明", Label, 1530, 1905, 5040, 360, "", Left, "摘　　　要　　　說　　　明"},
        {"GroupHeader1", "lbl備註", Label, 6660, 1905, 3870, 360, "", Left, "備　　　　　　　　註"},
        {"GroupHeader1", "Line2", Line, 180, 2265, 1260, 0},
        {"GroupHeader1", "Line3", Line, 1530, 2265, 5040, 0},
        {"GroupHeader1", "Line4", Line, 6660, 2265, 3870, 0},
        {"Detail", "txt代號", Field, 180, 75, 1260, 360, "", Left, "代號"},
        {"Detail", "txt摘要說明", Field, 1530, 75, 5040, 360, "", Left, "摘要說明"},
        {"Detail", "txt備註", Field, 6660, 75, 3870, 360, "", Left, "備註"},
        {"Detail", "Line5", Line, 180, 450, 10350, 0},
        {"GroupFooter1", "lbl合計", Label, 180, 90, 1260, 360, "", Left, "合　　計："},
        {"GroupFooter1", "txt筆數", Label, 1440, 90, 630, 360},
        {"GroupFooter1", "lbl件", Label, 2070, 90, 360, 360, "", Left, "件"},
        {"GroupFooter1", "Line6", Line, 180, 540, 10350, 0},
    };
    // The lambda can use sections and controls without capturing them because they are static; as
    // plain locals they would not be reachable here and would end with the call.
    static const RosterLayout layout = [] {
        RosterLayout l;
        l.sections = sections;
        l.controls = controls;
        l.defaultFont = "新細明體 12";
        l.leftMargin = 400;
        l.topMargin = 400;
        l.rightMargin = 200;
        l.bottomMargin = 1000;
        // Names a control by its string, so it has to change together with the txt印表日期 entry in
        // the table above.
        l.dateControl = "txt印表日期";
        return l;
    }();
    return layout;
}

// Built once in the same way as the summary layout, but with its own columns and a left margin of
// 300 instead of 400.
const RosterLayout& accountRosterLayout() {
    static const SectionDef sections[] = {
        {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
        {"Detail", Detail, 465},
        {"GroupFooter1", GroupFooter, 600},
    };
    // txt借貸 is an unbound label 540 wide, half of the 1080 wide 借／貸 column. Its text and final
    // position come from the onDetail hook in AccountRoster, so the left value of 9630 is only a
    // starting point.
    static const ControlDef controls[] = {
        // section       name            kind   left  top   width  height font         align   binding
        {"GroupHeader1", "txt公司名稱", Label, 630, 0, 10080, 540, "標楷體 20", Center},
        {"GroupHeader1", "lblTitle", Label, 4140, 540, 3060, 540, "標楷體 20", Center, "會計科目資料表"},
        {"GroupHeader1", "lbl印表日期", Label, 630, 1425, 1260, 360, "", Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Label, 1890, 1425, 1170, 360},
        {"GroupHeader1", "lbl頁次", Label, 8640, 1425, 1260, 360, "", Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Label, 9900, 1425, 810, 360},
        {"GroupHeader1", "Line1", Line, 630, 1815, 10080, 0},
        {"GroupHeader1", "lbl會計科目", Label, 630, 1905, 1530, 360, "", Left, "會 計 科 目"},
        {"GroupHeader1", "lbl科目名稱", Label, 2430, 1905, 3870, 360, "", Left, "科　　目　　名　　稱"},
        {"GroupHeader1", "lbl科目分類", Label, 6660, 1905, 2700, 360, "", Left, "科　目　分　類"},
        {"GroupHeader1", "lbl借貸", Label, 9630, 1905, 1080, 360, "", Center, "借／貸"},
        {"GroupHeader1", "Line2", Line, 630, 2265, 1530, 0},
        {"GroupHeader1", "Line3", Line, 2430, 2265, 3870, 0},
        {"GroupHeader1", "Line4", Line, 6660, 2265, 2700, 0},
        {"GroupHeader1", "Line5", Line, 9630, 2265, 1080, 0},
        {"Detail", "txt會計科目", Field, 630, 75, 1530, 360, "", Left, "會計科目"},
        {"Detail", "txt科目名稱", Field, 2430, 75, 3870, 360, "", Left, "科目名稱"},
        {"Detail", "txt分類代號", Field, 6660, 75, 540, 360, "", Left, "分類代號"},
        {"Detail", "txt科目分類", Field, 7200, 75, 2160, 360, "", Left, "科目分類"},
        {"Detail", "txt借貸", Label, 9630, 75, 540, 360, "", Center},
        {"Detail", "Line6", Line, 630, 450, 10080, 0},
        {"GroupFooter1", "lbl合計", Label, 630, 90, 1260, 360, "", Left, "合　　計："},
        {"GroupFooter1", "txt筆數", Label, 1890, 90, 630, 360},
        {"GroupFooter1", "lbl件", Label, 2520, 90, 360, 360, "", Left, "件"},
        {"GroupFooter1", "Line7", Line, 630, 540, 10080, 0},
    };
    static const RosterLayout layout = [] {
        RosterLayout l;
        l.sections = sections;
        l.controls = controls;
        l.defaultFont = "新細明體 12";
        l.leftMargin = 300;
        l.topMargin = 400;
        l.rightMargin = 200;
        l.bottomMargin = 1000;
        l.dateControl = "txt印表日期";
        return l;
    }();
    return layout;
}
} // namespace

// The base class receives the finished layout first; the query and the line hook are added in the
// body.
AccountRoster::AccountRoster(const AccountRosterFilters& filters, const QString& companyName)
    : masters::CodeRoster(accountRosterLayout(), companyName) {
    const masters::RosterSelect s = AccountRosterSelect(filters);
    setQuery(s.sql, s.args);
    // The hook captures nothing and works only on the section and row passed to it, so it holds no
    // pointer back to the roster.
    onDetail = [](Section& d, const Record& row) {
        Control& side = d[QStringLiteral("txt借貸")];
        // Any value other than 借方 after trimming, an empty one included, prints as 貸.
        const bool debit = row.value(QStringLiteral("借貸")).toString().trimmed() == u"借方";
        side.text = debit ? QStringLiteral("借") : QStringLiteral("貸");
        // The column runs from 9630 to 10710, so its right half begins at 9630 + 540 = 10170. The
        // position is set for both sides, so a debit line after a credit line moves back to the
        // left.
        side.left = debit ? 9630 : 10170;
    };
}

// No onDetail hook is needed here, as the three printed columns are all bound directly to the
// query.
SummaryRoster::SummaryRoster(const QString& from, const QString& to, const QString& companyName)
    : masters::CodeRoster(summaryRosterLayout(), companyName) {
    // The range is passed on as given; TableRosterSelect turns it into the SQL and the arguments,
    // which belong together and are set in one call.
    const masters::RosterSelect s = masters::TableRosterSelect(SummaryTable(), from, to);
    setQuery(s.sql, s.args);
}

} // namespace accounting
