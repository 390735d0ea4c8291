/*
 * Builds the printed material lists as rosters: a static layout places the controls, the store's
 * selection supplies SQL and arguments, and an onDetail handler fills what a plain field binding
 * does not. The stock list is a bare Roster with a small handler. The two issue reports share one
 * class that also carries a running total from row to row and writes it in the footer. Handlers
 * and layouts meet only by control name, so a control renamed in a layout must be renamed in the
 * code that fills it.
 */
#include "stock/material_reports.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "report/format.h"

using namespace report;

namespace stock::materials {

namespace {

// A material's quantities take two decimals (an issue's, a purchase's): shown where they have them.
const QString kQuantity = QStringLiteral("#,##0.##");
// The stock takes any number: the list prints every decimal it holds.
constexpr const char* kStockQuantity = report::kEveryDecimal;

// The page settings shared by the three layouts. Callers pass static arrays, so a view of them
// kept in the static layout stays valid for the whole run.
RosterLayout materialLayoutOf(std::span<const SectionDef> sections, std::span<const ControlDef> controls) {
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
}

// Each detail column repeats the left and width of its heading, so the two are moved together. The
// columns fill the 11000 of the rules: the last one starts at 9950 and is 1050 wide. The price is
// a Label without a binding because StockListReport writes its text row by row.
const RosterLayout& stockListLayout() {
    static const SectionDef sections[] = {
        {"GroupHeader1", GroupHeader, 2340, "", RepeatOnEveryPage},
        {"Detail", Detail, 360},
        {"GroupFooter1", GroupFooter, 480},
    };
    static const ControlDef controls[] = {
        // section       name            kind   left  top   width  height font         align   binding format
        {"GroupHeader1", "txt公司名稱", Label, 0, 0, 11000, 540, "標楷體 20", Center},
        {"GroupHeader1", "lblTitle", Label, 3700, 540, 3600, 480, "標楷體 18", Center, "材料庫存明細表"},
        {"GroupHeader1", "lbl頁次", Label, 8800, 1080, 1260, 330, "", Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Label, 10060, 1080, 900, 330},
        {"GroupHeader1", "lbl代號", Label, 0, 1440, 1680, 330, "", Left, "材料代號起迄："},
        {"GroupHeader1", "txt代號1", Label, 1680, 1440, 2100, 330},
        {"GroupHeader1", "lbl至", Label, 3780, 1440, 300, 330, "", Center, "～"},
        {"GroupHeader1", "txt代號2", Label, 4080, 1440, 2100, 330},
        {"GroupHeader1", "lbl印表日期", Label, 8800, 1440, 1260, 330, "", Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Label, 10060, 1440, 900, 330},
        {"GroupHeader1", "Line1", Line, 0, 1840, 11000, 0},
        {"GroupHeader1", "lbl材料代號", Label, 0, 1900, 1900, 330, "", Left, "材  料  代  號"},
        {"GroupHeader1", "lbl材料名稱", Label, 1950, 1900, 3700, 330, "", Left, "材　　料　　名　　稱"},
        {"GroupHeader1", "lbl單價", Label, 5700, 1900, 1000, 330, "", Right, "單　價"},
        {"GroupHeader1", "lbl庫存數量", Label, 6750, 1900, 1100, 330, "", Right, "庫存數量"},
        {"GroupHeader1", "lbl單位", Label, 7950, 1900, 600, 330, "", Left, "單位"},
        {"GroupHeader1", "lbl廠商", Label, 8600, 1900, 1300, 330, "", Left, "廠　商"},
        {"GroupHeader1", "lbl類別", Label, 9950, 1900, 1050, 330, "", Left, "類　別"},
        {"GroupHeader1", "Line2", Line, 0, 2280, 11000, 0},
        {"Detail", "txt材料代號", Field, 0, 15, 1900, 330, "", Left, "材料代號"},
        {"Detail", "txt材料名稱", Field, 1950, 15, 3700, 330, "", Left, "材料名稱"},
        {"Detail", "txt單價", Label, 5700, 15, 1000, 330, "", Right},
        {"Detail", "txt庫存數量", Field, 6750, 15, 1100, 330, "", Right, "庫存數量", kStockQuantity},
        {"Detail", "txt單位", Field, 7950, 15, 600, 330, "", Left, "單位"},
        {"Detail", "txt廠商簡稱", Field, 8600, 15, 1300, 330, "", Left, "廠商簡稱"},
        {"Detail", "txt類別", Field, 9950, 15, 1050, 330, "", Left, "類別"},
        {"GroupFooter1", "Line3", Line, 0, 30, 11000, 0},
        {"GroupFooter1", "lbl合計", Label, 0, 90, 1260, 330, "", Left, "合　　計："},
        {"GroupFooter1", "txt筆數", Label, 1260, 90, 800, 330, "", Center},
        {"GroupFooter1", "lbl件", Label, 2060, 90, 360, 330, "", Left, "件"},
    };
    static const RosterLayout layout = materialLayoutOf(sections, controls);
    return layout;
}

// The issue reports' heading and totals; the detail columns differ.
const SectionDef kIssueSections[] = {
    {"GroupHeader1", GroupHeader, 2340, "", RepeatOnEveryPage},
    {"Detail", Detail, 360},
    {"GroupFooter1", GroupFooter, 540},
};

// A macro, so that both issue layouts can splice the same entries into their own arrays. It ends
// without a comma, which the user adds. The two rules at 1840 and 2280 enclose the column titles
// each layout places at 1900 (1900 + 330 = 2230).
#define ISSUE_HEADING(title)                                                                               \
    {"GroupHeader1", "txt公司名稱", Label, 0, 0, 11000, 540, "標楷體 20", Center},                         \
        {"GroupHeader1", "lblTitle", Label, 3700, 540, 3600, 480, "標楷體 18", Center, title},             \
        {"GroupHeader1", "lbl頁次", Label, 8800, 1080, 1260, 330, "", Left, "頁　　次："},                   \
        {"GroupHeader1", "txt頁次", Label, 10060, 1080, 900, 330},                                        \
        {"GroupHeader1", "lbl日期", Label, 0, 1440, 1200, 330, "", Left, "出庫日期："},                     \
        {"GroupHeader1", "txt日期1", Label, 1200, 1440, 1100, 330},                                       \
        {"GroupHeader1", "lbl至", Label, 2300, 1440, 300, 330, "", Center, "～"},                          \
        {"GroupHeader1", "txt日期2", Label, 2600, 1440, 1100, 330},                                       \
        {"GroupHeader1", "lbl印表日期", Label, 8800, 1440, 1260, 330, "", Left, "印表日期："},              \
        {"GroupHeader1", "txt印表日期", Label, 10060, 1440, 900, 330},                                    \
        {"GroupHeader1", "Line1", Line, 0, 1840, 11000, 0}, {"GroupHeader1", "Line2", Line, 0, 2280, 11000, 0}

// The number and date are bound fields that IssueReport hides on repeated rows; the quantity and
// the footer's Field1 are unbound and get their text from IssueReport. Field1 ends at 450, just
// above the closing rule at 480.
const RosterLayout& issueDetailLayout() {
    static const ControlDef controls[] = {
        ISSUE_HEADING("材料出庫明細表"),
        {"GroupHeader1", "lbl出庫單號", Label, 0, 1900, 1300, 330, "", Center, "出庫單號"},
        {"GroupHeader1", "lbl日期欄", Label, 1350, 1900, 1100, 330, "", Center, "日  期"},
        {"GroupHeader1", "lbl材料代號", Label, 2500, 1900, 2000, 330, "", Center, "材  料  代  號"},
        {"GroupHeader1", "lbl材料名稱", Label, 4550, 1900, 4800, 330, "", Center, "材　　　料　　　名　　　稱"},
        {"GroupHeader1", "lbl數量", Label, 9400, 1900, 1600, 330, "", Center, "數　量"},
        {"Detail", "txt出庫單號", Field, 0, 15, 1300, 330, "", Center, "出庫單號"},
        {"Detail", "txt日期", Field, 1350, 15, 1100, 330, "", Center, "日期", "###/##/##"},
        {"Detail", "txt材料代號", Field, 2500, 15, 2000, 330, "", Left, "材料代號"},
        {"Detail", "txt材料名稱", Field, 4550, 15, 4800, 330, "", Left, "材料名稱"},
        {"Detail", "txt數量", Label, 9400, 15, 1600, 330, "", Right},
        {"GroupFooter1", "lbl合計", Label, 0, 90, 1260, 330, "", Left, "合　　計："},
        {"GroupFooter1", "txt筆數", Label, 1260, 90, 800, 330, "", Center},
        {"GroupFooter1", "lbl件", Label, 2060, 90, 360, 330, "", Left, "件"},
        {"GroupFooter1", "Field1", Label, 9000, 60, 2000, 390, "新細明體 14", Right},
        {"GroupFooter1", "Line3", Line, 0, 480, 11000, 0},
    };
    static const RosterLayout layout = materialLayoutOf(kIssueSections, controls);
    return layout;
}

// Has no number or date control in its detail band, so it must be used with `detail` false. Line4
// at 350 in a band 360 high draws a rule under each material.
const RosterLayout& issueSummaryLayout() {
    static const ControlDef controls[] = {
        ISSUE_HEADING("材料出庫彙總表"),
        {"GroupHeader1", "lbl材料代號", Label, 0, 1900, 2400, 330, "", Center, "材  料  代  號"},
        {"GroupHeader1", "lbl材料名稱", Label, 2450, 1900, 6300, 330, "", Center, "材　　　料　　　名　　　稱"},
        {"GroupHeader1", "lbl數量", Label, 8800, 1900, 2200, 330, "", Center, "數　量"},
        {"Detail", "txt材料代號", Field, 0, 15, 2400, 330, "", Left, "材料代號"},
        {"Detail", "txt材料名稱", Field, 2450, 15, 6300, 330, "", Left, "材料名稱"},
        {"Detail", "txt數量", Label, 8800, 15, 2200, 330, "", Right},
        {"Detail", "Line4", Line, 0, 350, 11000, 0},
        {"GroupFooter1", "lbl合計", Label, 0, 90, 1260, 330, "", Left, "合　　計："},
        {"GroupFooter1", "txt筆數", Label, 1260, 90, 800, 330, "", Center},
        {"GroupFooter1", "lbl件", Label, 2060, 90, 360, 330, "", Left, "件"},
        {"GroupFooter1", "Field1", Label, 8800, 60, 2200, 390, "新細明體 14", Right},
        {"GroupFooter1", "Line3", Line, 0, 480, 11000, 0},
    };
    static const RosterLayout layout = materialLayoutOf(kIssueSections, controls);
    return layout;
}

// An issue report: the heading's dates, quantities grouped with the two decimals an issue
// takes where they have them, their sum at the end;
// the detail report prints an issue's number and date on its first line only.
class IssueReport : public Roster {
public:
    // Heading texts and query are settled here, once per report object. The handler captures
    // `this`, so the object must stay where it was built; the factories below hand it out by
    // unique_ptr.
    IssueReport(const RosterLayout& layout, const IssueReportFilter& f, const QString& company, bool detail)
        : Roster(layout, {company, core::TodayRocSlashed()}), detail_(detail) {
        auto& heading = section(QStringLiteral("GroupHeader1"));
        heading[QStringLiteral("txt日期1")].text = formatValue(f.dateFrom.trimmed(), QStringLiteral("###/##/##"));
        // An empty to-date is shown as the highest date, 999/99/99, to read as an open range. Only
        // the heading is changed: the selection gets the filter as it came.
        heading[QStringLiteral("txt日期2")].text = formatValue(
            f.dateTo.trimmed().isEmpty() ? QStringLiteral("9999999") : f.dateTo.trimmed(), QStringLiteral("###/##/##"));
        const IssueSelection s = detail ? IssueDetailSelect(f) : IssueSummarySelect(f);
        setQuery(s.sql, s.args);
        onDetail = [this](Section& d, const Record& row) {
            // The quantity is read twice: as a double for the printed text, and as an Exact for
            // the total, where doubles would drift (0.1 + 0.2 gives 0.30000000000000004).
            const double quantity = db::val(row.value(QStringLiteral("數量")));
            sum_ += core::Exact::stored(row.value(QStringLiteral("數量")));
            d[QStringLiteral("txt數量")].text = formatNumber(quantity, kQuantity);
            // The summary leaves here, as its layout has none of the controls set below.
            if (!detail_) return;
            const QString number = row.value(QStringLiteral("出庫單號")).toString().trimmed();
            // Compares with the row before only, so an issue's rows must arrive together: A, A, B
            // prints A, blank, B. Visibility is set on every detail row, so a new issue shows its
            // number again after a hidden one.
            const bool first = number != previous_;
            previous_ = number;
            d[QStringLiteral("txt出庫單號")].visible = first;
            d[QStringLiteral("txt日期")].visible = first;
        };
    }

protected:
    // Clears what the previous run left behind. If one object ran twice without this, a total of
    // 30 would print as 60, and a report of a single issue would lose its number on the first
    // line.
    void reportStart() override {
        Roster::reportStart();
        sum_ = core::Exact();
        previous_.clear();
    }
    // The total is written when the footer is formatted, after the detail rows have been added to
    // sum_; set in the constructor it would still be zero.
    void format(Section& s) override {
        Roster::format(s);
        if (s.name == u"GroupFooter1") s[QStringLiteral("Field1")].text = formatNumber(sum_, kQuantity);
    }

private:
    bool detail_;
    core::Exact sum_; // on the digits
    QString previous_;
};

} // namespace

// For a single material both ends of the heading range show its code, so M1 prints as M1 ～ M1.
// Otherwise the range prints as the filter holds it, including any "z" the caller has filled
// codeTo up with.
std::unique_ptr<Report> StockListReport(const StockListFilter& f, const QString& companyName) {
    auto r = std::make_unique<Roster>(stockListLayout(), RosterTexts{companyName, core::TodayRocSlashed()});
    auto& heading = r->section(QStringLiteral("GroupHeader1"));
    heading[QStringLiteral("txt代號1")].text = f.code ? *f.code : f.codeFrom.trimmed();
    heading[QStringLiteral("txt代號2")].text = f.code ? *f.code : f.codeTo;
    const Selection s = StockListSelect(f);
    r->setQuery(s.sql, s.args);
    // Captures nothing, so it does not depend on the filter, which may be gone by the time the
    // report runs.
    r->onDetail = [](Section& d, const Record& row) {
        d[QStringLiteral("txt單價")].text =
            core::FormatAmountText(core::TrimmedText(row.value(QStringLiteral("單價"))));
    };
    return r;
}

// Layout and flag belong together: true selects the issue lines and makes the handler reach for
// the number and date controls, which this layout has.
std::unique_ptr<Report> IssueDetailReport(const IssueReportFilter& f, const QString& companyName) {
    return std::make_unique<IssueReport>(issueDetailLayout(), f, companyName, true);
}

std::unique_ptr<Report> IssueSummaryReport(const IssueReportFilter& f, const QString& companyName) {
    return std::make_unique<IssueReport>(issueSummaryLayout(), f, companyName, false);
}

} // namespace stock::materials
