#include "accounting/ledger_rosters.h"

#include "accounting/ledger_store.h"

using namespace report;

namespace accounting {

namespace {
const RosterLayout& summaryRosterLayout() {
    static const SectionDef sections[] = {
        {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
        {"Detail", Detail, 465},
        {"GroupFooter1", GroupFooter, 600},
    };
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
    static const RosterLayout layout = [] {
        RosterLayout l;
        l.sections = sections;
        l.controls = controls;
        l.defaultFont = "新細明體 12";
        l.leftMargin = 400;
        l.topMargin = 400;
        l.rightMargin = 200;
        l.bottomMargin = 1000;
        l.dateControl = "txt印表日期";
        return l;
    }();
    return layout;
}
} // namespace

SummaryRoster::SummaryRoster(const QString& from, const QString& to, const QString& companyName)
    : masters::CodeRoster(summaryRosterLayout(), companyName) {
    const masters::RosterSelect s = masters::TableRosterSelect(SummaryTable(), from, to);
    setQuery(s.sql, s.args);
}

} // namespace accounting
