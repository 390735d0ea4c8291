/*
 * Prints a register's entries as a ruled table with a heading, one line per entry and a closing
 * line of sums. Two static tables describe the page in customer wording; RegisterReport hands them
 * to Roster, then overwrites the title, heading and party column from the RegisterKind and sets
 * the query that registerSelection builds from the filter. During a run the three sums are zeroed
 * at the start, added to by the detail band and written out by the footer band, so the footer must
 * be formatted after the last entry. showRegisterReport chooses between previewing a finished run
 * and printing straight from the report object.
 */
#include "invoices/register_reports.h"

#include "core/exact.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "report/format.h"
#include "report/output.h"
#include "report/preview.h"
#include "report/roster.h"
#include "ui/modal.h"

using namespace report;

namespace invoices {

namespace {

// Shared by the company name's box, the full-width rules and the layout's print width, so these
// change together. The columns have to stay inside it: the last one starts at 8280 and is 2430
// wide, ending at 10710.
constexpr int kRegisterPrintWidth = 10725;

// The controls below name their section by these texts and RegisterReport looks sections up by
// them, so a rename has to reach all three places. Each height must hold the band's lowest
// control: the detail rule at 405 sits in a band of 420, the footer rule at 480 in one of 495.
const SectionDef kRegisterSections[] = {
    {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},
    {"GroupFooter1", GroupFooter, 495},
};

// Written for the customer register; the vendor's title, heading and party column are set
// after the tables are read.
const ControlDef kRegisterControls[] = {
    // section       name           kind   left  top   width  height font            align   bind / caption
    // format
    {"GroupHeader1", "txt公司名稱", Field, 0, 0, kRegisterPrintWidth, 450, "標楷體 16 bold", Center},
    {"GroupHeader1", "Label1", Label, 3240, 480, 4245, 450, "標楷體 18 bold", Center, "客戶發票明細表"},
    {"GroupHeader1", "lbl發票日期", Label, 90, 1080, 1080, 300, "", Left, "發票日期："},
    {"GroupHeader1", "txt日期1", Field, 1170, 1080, 1000, 300, "", Left},
    {"GroupHeader1", "lbl至", Label, 2190, 1080, 240, 300, "", Center, "～"},
    {"GroupHeader1", "txt日期2", Field, 2430, 1080, 1000, 300, "", Left},
    {"GroupHeader1", "lbl頁次", Label, 8280, 1080, 1080, 300, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 9360, 1080, 1000, 300, "", Left},
    {"GroupHeader1", "lbl印表日期", Label, 8280, 1380, 1080, 300, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 9360, 1380, 1300, 300, "", Left},
    {"GroupHeader1", "Line1", Line, 0, 1740, kRegisterPrintWidth, 0, "", Left, "", "", 2},
    {"GroupHeader1", "lbl發票號碼", Label, 90, 1815, 1620, 300, "", Center, "發 票 號 碼"},
    {"GroupHeader1", "lbl發票日期欄", Label, 1755, 1815, 1080, 300, "", Center, "發票日期"},
    {"GroupHeader1", "lbl對象", Label, 2880, 1815, 1530, 300, "", Center, "客　　戶"},
    {"GroupHeader1", "lbl金額", Label, 4455, 1815, 1260, 300, "", Center, "金　額"},
    {"GroupHeader1", "lbl發票稅額", Label, 5760, 1815, 1170, 300, "", Center, "發票稅額"},
    {"GroupHeader1", "lbl發票總額", Label, 6975, 1815, 1260, 300, "", Center, "發票總額"},
    {"GroupHeader1", "lbl說明", Label, 8280, 1815, 2430, 300, "", Center, "說　　　　明"},
    {"GroupHeader1", "Line2", Line, 90, 2175, 1620, 0},
    {"GroupHeader1", "Line3", Line, 1755, 2175, 1080, 0},
    {"GroupHeader1", "Line4", Line, 2880, 2175, 1530, 0},
    {"GroupHeader1", "Line5", Line, 4455, 2175, 1260, 0},
    {"GroupHeader1", "Line6", Line, 5760, 2175, 1170, 0},
    {"GroupHeader1", "Line7", Line, 6975, 2175, 1260, 0},
    {"GroupHeader1", "Line8", Line, 8280, 2175, 2430, 0},
    {"Detail", "txt發票號碼", Field, 90, 60, 1620, 300, "", Left, "發票號碼"},
    {"Detail", "txt發票日期", Field, 1755, 60, 1080, 300, "", Center, "發票日期", "###/##/##"},
    {"Detail", "txt客戶簡稱", Field, 2880, 60, 1530, 300, "", Left, "客戶簡稱"},
    {"Detail", "txt金額", Field, 4455, 60, 1260, 300, "", Right, "金額", "#,##0"},
    {"Detail", "txt發票稅額", Field, 5760, 60, 1170, 300, "", Right, "發票稅額", "#,##0"},
    {"Detail", "txt發票總額", Field, 6975, 60, 1260, 300, "", Right, "發票總額", "#,##0"},
    {"Detail", "txt說明", Field, 8280, 60, 2430, 300, "", Left, "說明"},
    {"Detail", "Line9", Line, 0, 405, kRegisterPrintWidth, 0},
    {"GroupFooter1", "lbl合計", Label, 90, 90, 1260, 300, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Field, 1350, 90, 630, 300, "", Right},
    {"GroupFooter1", "lbl件", Label, 1980, 90, 300, 300, "", Left, "件"},
    {"GroupFooter1", "Field2", Field, 4185, 90, 1530, 300, "", Right},
    {"GroupFooter1", "Field3", Field, 5715, 90, 1215, 300, "", Right},
    {"GroupFooter1", "Field4", Field, 6930, 90, 1305, 300, "", Right},
    {"GroupFooter1", "Line10", Line, 0, 480, kRegisterPrintWidth, 0},
};

RosterLayout registerLayout() {
    RosterLayout l;
    l.sections = kRegisterSections;
    l.controls = kRegisterControls;
    l.defaultFont = "新細明體 10";
    l.leftMargin = 400, l.topMargin = 400, l.rightMargin = 200, l.bottomMargin = 1000;
    l.printWidth = kRegisterPrintWidth;
    l.dateControl = "txt印表日期";
    return l;
}

class RegisterReport : public Roster {
public:
    // The filter is copied because format still needs its dates while the report runs, when the
    // caller's reference may be gone.
    RegisterReport(const RegisterKind& k, const RegisterFilter& f, const QString& company,
                   const QString& printDate)
        : Roster(registerLayout(), {company.trimmed(), printDate}), filter_(f) {
        Section& header = section(QStringLiteral("GroupHeader1"));
        header[QStringLiteral("Label1")].text = k.reportTitle;
        header[QStringLiteral("lbl對象")].text = k.reportHeading;
        // For vendors this turns txt客戶簡稱 into txt廠商簡稱, bound to 廠商簡稱, the column that
        // registerColumns selects for them. The lookup by the table's name has to come before the
        // rename. For customers both assignments change nothing.
        Control& party = section(QStringLiteral("Detail"))[QStringLiteral("txt客戶簡稱")];
        party.name = QStringLiteral("txt") + k.partyName;
        party.field = k.partyName;
        const RegisterSelect s = registerSelection(k, f);
        setQuery(s.sql, s.args);
    }

protected:
    // The sums restart with each run, so running the same report object again does not add to the
    // previous totals.
    void reportStart() override {
        Roster::reportStart();
        amount_ = tax_ = total_ = core::Exact();
    }
    void format(Section& s) override {
        Roster::format(s);
        if (s.band == GroupHeader) {
            // The heading band repeats on every page and gets the same dates each time. A range
            // starting at 1130401 shows 113/04/01. For a single entry or the whole register
            // printFilter leaves the start empty and the end at 9999999.
            s[QStringLiteral("txt日期1")].text = formatValue(filter_.dateFrom, QStringLiteral("###/##/##"));
            s[QStringLiteral("txt日期2")].text = formatValue(filter_.dateTo, QStringLiteral("###/##/##"));
        } else if (s.band == Detail) {
            // The totals are right as long as this band is formatted once per entry; a second pass
            // over the same entry would count it twice.
            amount_ += core::Exact::stored(value(QStringLiteral("金額")));
            tax_ += core::Exact::stored(value(QStringLiteral("發票稅額")));
            total_ += core::Exact::stored(value(QStringLiteral("發票總額")));
        } else if (s.band == GroupFooter) {
            const QString pattern = QStringLiteral("#,##0");
            // The sum boxes are wider than the columns above but share their right edges, so the
            // digits line up: Field2 ends at 4185 + 1530 = 5715, as txt金額 does at 4455 + 1260.
            // Keep this when moving a column.
            s[QStringLiteral("Field2")].text = formatNumber(amount_, pattern);
            s[QStringLiteral("Field3")].text = formatNumber(tax_, pattern);
            s[QStringLiteral("Field4")].text = formatNumber(total_, pattern);
        }
    }

private:
    RegisterFilter filter_;
    core::Exact amount_, tax_, total_; // on the digits
};

} // namespace

std::unique_ptr<Report> makeRegisterReport(const RegisterKind& k, const RegisterFilter& f,
                                           const QString& company, const QString& printDate) {
    return std::make_unique<RegisterReport>(k, f, company, printDate);
}

void showRegisterReport(const RegisterKind& k, const RegisterFilter& f, const QString& company, bool preview,
                        QWidget* parent) {
    // The print date is fixed here once for the whole report. The report object lives until this
    // function returns, past both the modal preview and the printing.
    std::unique_ptr<Report> r = makeRegisterReport(k, f, company, core::TodayRocSlashed());
    if (preview) {
        ui::runModal(PreviewWindow(r->run(), parent, k.reportTitle));
    } else {
        // Printed a page at a time: a whole year's register never sits in memory.
        printWithDialog(*r, parent, k.reportTitle);
    }
}

} // namespace invoices
