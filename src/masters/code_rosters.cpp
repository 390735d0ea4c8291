/*
 * Lays out and fills the printed rosters of banks, phrases and products. Each roster pairs a
 * static table of positioned controls with a query that TableRosterSelect builds from the master's
 * description and the print range. The constructors pass the layout, company name and print date
 * down to the shared Roster, then set the query. Callers that know a roster only by name go
 * through CreateCodeRoster.
 */
#include "masters/code_rosters.h"

#include "core/rocdate.h"
#include "masters/bank_store.h"
#include "masters/phrase_store.h"
#include "masters/product_store.h"
#include "report/format.h"

using namespace report;

namespace masters {

namespace {
// Shared by the bank and product rosters. The heights have to hold the lowest control of each
// section: the heading's underlines lie at 2270 of 2280, the row line at 450 of 465 and the footer
// line at 450 of 525. A control moved further down needs a taller section here, which changes both
// rosters.
const SectionDef kSections[] = {
    {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"Detail", Detail, 465},
    {"GroupFooter1", GroupFooter, 525},
};

// Heading, page and count controls as every code roster names them.
RosterLayout codeLayout(std::span<const SectionDef> sections, std::span<const ControlDef> controls, int left) {
    // A std::span does not own its elements, so the callers pass static arrays, which live as long
    // as the static layouts built from them.
    RosterLayout l;
    l.sections = sections;
    l.controls = controls;
    l.defaultFont = "新細明體 11";
    l.leftMargin = left;
    l.topMargin = 400;
    l.rightMargin = 200;
    l.bottomMargin = 1000;
    // Refers to a control by name, so each control table has to keep a label called txt印表日期; all
    // three have it in GroupHeader1.
    l.dateControl = "txt印表日期";
    return l;
}

} // namespace

// The print date is taken when the roster is constructed, not when a page is drawn, so one roster
// carries one date even if it is printed past midnight.
CodeRoster::CodeRoster(const RosterLayout& layout, const QString& companyName)
    : Roster(layout, {companyName, core::TodayRocSlashed()}) {}

namespace {
const RosterLayout& bankRosterLayout() {
    // Heading, underline and field of a column have to be moved together, since nothing ties them
    // but their numbers. 銀行名稱 starts at 2160 and is 5670 wide, so it ends at 7830, 90 before 帳號 at
    // 7920. The code field is inset by 90 but is 90 narrower than its heading, so both end at
    // 2070. The last column ends at 7920 + 2880 = 10800, as do the full-width lines (360 + 10440).
    static const ControlDef controls[] = {
        // section       name            kind   left  top   width  height font         align   binding
        {"GroupHeader1", "txt公司名稱", Label, 360, 0, 10440, 540, "標楷體 20", Center},
        {"GroupHeader1", "lblTitle", Label, 4050, 540, 3060, 540, "標楷體 20", Center, "銀行名冊資料表"},
        {"GroupHeader1", "lbl印表日期", Label, 360, 1425, 1260, 355, "", Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Label, 1620, 1425, 1080, 355},
        {"GroupHeader1", "lbl頁次", Label, 8820, 1425, 1260, 355, "", Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Label, 10080, 1425, 720, 355},
        {"GroupHeader1", "Line1", Line, 360, 1815, 10440, 0},
        {"GroupHeader1", "lbl銀行代號", Label, 360, 1905, 1710, 355, "", Left, "銀  行  代  號"},
        {"GroupHeader1", "lbl銀行名稱", Label, 2160, 1905, 5670, 355, "", Left,
         "銀　　　　　行　　　　　名　　　　　稱"},
        {"GroupHeader1", "lbl帳號", Label, 7920, 1905, 2880, 355, "", Left, "帳　　　　　　號"},
        {"GroupHeader1", "Line2", Line, 360, 2270, 1710, 0},
        {"GroupHeader1", "Line3", Line, 2160, 2270, 5670, 0},
        {"GroupHeader1", "Line4", Line, 7920, 2270, 2880, 0},
        {"Detail", "txt銀行代號", Field, 450, 75, 1620, 355, "", Left, "銀行代號"},
        {"Detail", "txt銀行名稱", Field, 2160, 75, 5670, 355, "", Left, "銀行名稱"},
        {"Detail", "txt帳號", Field, 7920, 75, 2880, 355, "", Left, "帳號"},
        {"Detail", "Line5", Line, 360, 450, 10440, 0},
        {"GroupFooter1", "lbl合計", Label, 360, 60, 1260, 355, "", Left, "合　　計："},
        {"GroupFooter1", "txt筆數", Label, 1620, 60, 630, 355},
        {"GroupFooter1", "lbl件", Label, 2250, 60, 360, 355, "", Left, "件"},
        {"GroupFooter1", "Line6", Line, 360, 450, 10440, 0},
    };
    static const RosterLayout layout = codeLayout(kSections, controls, 300);
    return layout;
}
} // namespace

BankRoster::BankRoster(const QString& from, const QString& to, const QString& companyName)
    : CodeRoster(bankRosterLayout(), companyName) {
    // The select takes every column of the table, and the Field controls above name the columns
    // they print. A renamed column therefore has to be changed in the control table too.
    const RosterSelect s = TableRosterSelect(BankTable(), from, to);
    // Text and arguments come from the same RosterSelect and belong together: the number of
    // placeholders depends on the range, one for a single code, none for all rows, two for
    // from..to.
    setQuery(s.sql, s.args);
}

namespace {
const RosterLayout& phraseRosterLayout() {
    // Phrases use lower rows than the other two rosters, 420 against 465, so they need their own
    // sections. The fields end at 75 + 315 = 390 and the row line lies at 405, which still fits.
    static const SectionDef sections[] = {
        {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
        {"Detail", Detail, 420},
        {"GroupFooter1", GroupFooter, 495},
    };
    // Four columns with gaps of 90 between them: 類別 ends at 90 + 1710 = 1800 and 代號 starts at
    // 1890. The last, 備註, ends at 7290 + 3420 = 10710, where the full-width lines end as well (90
    // + 10620).
    static const ControlDef controls[] = {
        // section       name            kind   left  top   width  height font         align   binding
        {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10620, 540, "標楷體 20", Center},
        {"GroupHeader1", "lblTitle", Label, 3960, 540, 2970, 540, "標楷體 20", Center, "片語名冊資料表"},
        {"GroupHeader1", "lbl印表日期", Label, 90, 1425, 1260, 360, "", Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Label, 1350, 1425, 1170, 360},
        {"GroupHeader1", "lbl頁次", Label, 8640, 1425, 1260, 360, "", Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Label, 9900, 1425, 810, 360},
        {"GroupHeader1", "Line1", Line, 90, 1815, 10620, 0},
        {"GroupHeader1", "lbl類別", Label, 90, 1905, 1710, 360, "", Left, "類　　別"},
        {"GroupHeader1", "lbl代號", Label, 1890, 1905, 1530, 360, "", Left, "代　　號"},
        {"GroupHeader1", "lbl內容", Label, 3510, 1905, 3690, 360, "", Left, "內　　　　　　　　容"},
        {"GroupHeader1", "lbl備註", Label, 7290, 1905, 3420, 360, "", Left, "備　　　　　　註"},
        {"GroupHeader1", "Line2", Line, 90, 2265, 1710, 0},
        {"GroupHeader1", "Line3", Line, 1890, 2265, 1530, 0},
        {"GroupHeader1", "Line4", Line, 3510, 2265, 3690, 0},
        {"GroupHeader1", "Line5", Line, 7290, 2265, 3420, 0},
        {"Detail", "txt類別", Field, 90, 75, 1710, 315, "", Left, "類別"},
        {"Detail", "txt代號", Field, 1890, 75, 1530, 315, "", Left, "代號"},
        {"Detail", "txt內容", Field, 3510, 75, 3690, 315, "", Left, "內容"},
        {"Detail", "txt備註", Field, 7290, 75, 3420, 315, "", Left, "備註"},
        {"Detail", "Line6", Line, 90, 405, 10620, 0},
        {"GroupFooter1", "lbl合計", Label, 90, 90, 1260, 360, "", Left, "合　　計："},
        {"GroupFooter1", "txt筆數", Label, 1350, 90, 630, 360},
        {"GroupFooter1", "lbl件", Label, 1980, 90, 360, 360, "", Left, "件"},
        {"GroupFooter1", "Line7", Line, 90, 450, 10620, 0},
    };
    static const RosterLayout layout = codeLayout(sections, controls, 400);
    return layout;
}
} // namespace

PhraseRoster::PhraseRoster(const QString& from, const QString& to, const QString& companyName)
    : CodeRoster(phraseRosterLayout(), companyName) {
    // The range applies to the key column of PhraseTable, which need not be the first column
    // printed.
    const RosterSelect s = TableRosterSelect(PhraseTable(), from, to);
    setQuery(s.sql, s.args);
}

namespace {
const RosterLayout& productRosterLayout() {
    // 單價 is right-aligned in both heading and field, with the same left and width, so the prices
    // end under the heading's right edge at 9360 + 1440 = 10800. The date and price fields are the
    // ones here that carry a format as last value; the others print without one.
    static const ControlDef controls[] = {
        // section       name            kind   left  top   width  height font         align   binding format
        {"GroupHeader1", "txt公司名稱", Label, 180, 0, 10620, 540, "標楷體 20", Center},
        {"GroupHeader1", "lblTitle", Label, 3960, 540, 2970, 540, "標楷體 20", Center, "品名名冊資料表"},
        {"GroupHeader1", "lbl印表日期", Label, 180, 1425, 1260, 355, "", Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Label, 1440, 1425, 1170, 355},
        {"GroupHeader1", "lbl頁次", Label, 8640, 1425, 1260, 355, "", Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Label, 9900, 1425, 900, 355},
        {"GroupHeader1", "Line1", Line, 180, 1815, 10620, 0},
        {"GroupHeader1", "lbl品名代號", Label, 180, 1905, 2160, 355, "", Left, "品   名   代   號"},
        {"GroupHeader1", "lbl建檔日期", Label, 2430, 1905, 1170, 355, "", Left, "建檔日期"},
        {"GroupHeader1", "lbl發票品名", Label, 3690, 1905, 5580, 355, "", Left,
         "發　　　　　票　　　　　品　　　　　名"},
        {"GroupHeader1", "lbl單價", Label, 9360, 1905, 1440, 355, "", Right, "單　　價"},
        {"GroupHeader1", "Line2", Line, 180, 2270, 2160, 0},
        {"GroupHeader1", "Line3", Line, 2430, 2270, 1170, 0},
        {"GroupHeader1", "Line4", Line, 3690, 2270, 5580, 0},
        {"GroupHeader1", "Line5", Line, 9360, 2270, 1440, 0},
        {"Detail", "txt品名代號", Field, 180, 75, 2160, 355, "", Left, "品名代號"},
        {"Detail", "txt建檔日期", Field, 2430, 75, 1170, 355, "", Left, "建檔日期", "###/##/##"},
        {"Detail", "txt發票品名", Field, 3690, 75, 5580, 355, "", Left, "發票品名"},
        {"Detail", "txt單價", Field, 9360, 75, 1440, 355, "", Right, "單價", report::kTwoOrEveryDecimal},
        {"Detail", "Line6", Line, 180, 450, 10620, 0},
        {"GroupFooter1", "lbl合計", Label, 180, 60, 1260, 355, "", Left, "合　　計："},
        {"GroupFooter1", "txt筆數", Label, 1440, 60, 630, 355},
        {"GroupFooter1", "lbl件", Label, 2070, 60, 360, 355, "", Left, "件"},
        {"GroupFooter1", "Line7", Line, 180, 450, 10620, 0},
    };
    // The shared sections fit because the lowest controls lie where the bank roster has them: 2270
    // in the heading and 450 in row and footer.
    static const RosterLayout layout = codeLayout(kSections, controls, 400);
    return layout;
}
} // namespace

ProductRoster::ProductRoster(const QString& from, const QString& to, const QString& companyName)
    : CodeRoster(productRosterLayout(), companyName) {
    const RosterSelect s = TableRosterSelect(ProductTable(), from, to);
    setQuery(s.sql, s.args);
}

std::unique_ptr<Report> CreateCodeRoster(const QString& name, const QString& from, const QString& to,
                                         const QString& companyName) {
    // The comparison is exact, and from and to are handed on untouched, so the special values of
    // the print range are interpreted in TableRosterSelect alone. A new roster needs a branch here
    // before a window can open it by name.
    if (name == u"rpt銀行名冊資料表") return std::make_unique<BankRoster>(from, to, companyName);
    if (name == u"rpt片語名冊資料表") return std::make_unique<PhraseRoster>(from, to, companyName);
    if (name == u"rpt品名名冊資料表") return std::make_unique<ProductRoster>(from, to, companyName);
    // Callers have to test for this before using the report.
    return nullptr;
}

} // namespace masters
