/*
 * Lays out memos for printing in two designs that share one report class and differ only in their
 * section and control tables. CreateMemoLayout picks the tables, and the constructor turns the
 * print range into the query that feeds them. Rows reach the page through the source column named
 * in a control, while the print date and company name are filled in as each page header is
 * formatted.
 */
#include "mailing/memo_reports.h"

#include "core/rocdate.h"

namespace mailing {

namespace {

using namespace report;

class MemoReport : public Report {
public:
    MemoReport(std::span<const SectionDef> sections, std::span<const ControlDef> controls,
               const MemoPrintRange& range, QString company)
        : company_(std::move(company)) {
        // The font given here serves the controls whose own font is "", as in most of the memo
        // sheet.
        define(sections, controls, "新細明體 12");
        const MemoPrintSql q = MemoPrintQuery(range);
        setQuery(q.sql, q.args);
    }

protected:
    void reportStart() override {
        page.paper = PrinterDefault;
        page.landscape = false;
        page.setMargins(300, 400, 200, 300);
    }
    // Sets the two header texts that come from outside the query; the other sections print from
    // their columns.
    void format(Section& s) override {
        if (s.band != PageHeader) return;
        // Indexed directly because both control tables place this field in their page header; a
        // new layout has to carry it too.
        s[QStringLiteral("txt列表日期")].text = core::TodayRocSlashed();
        // The announcement has no such control, so find gives null there and the name is skipped.
        if (Control* c = s.find(QStringLiteral("txt公司名稱"))) c->text = company_;
    }

private:
    QString company_;
};

// No page break is asked for: the 12165 Detail under a 1890 header takes up the page, and a
// shorter one could let two memos share it.
const SectionDef kAnnouncementSections[] = {
    {"PageHeader", PageHeader, 1890},
    {"Detail", Detail, 12165},
    {"PageFooter", PageFooter, 0},
};
const ControlDef kAnnouncementControls[] = {
    {"PageHeader", "Label1", Label, 3960, 180, 3510, 900, "標楷體 36 bold", Center, "公　告"},
    {"PageHeader", "txt列表日期", Field, 8910, 1440, 1620, 450, "新細明體 18 bold", Center},
    {"Detail", "Line3", Line, 720, 0, 10080, 0},
    {"Detail", "txt摘要", Field, 990, 360, 9540, 4680, "新細明體 14", Left, "摘要", "", 1, WordWrap},
    {"Detail", "Line4", Line, 720, 5490, 10080, 0},
    {"Detail", "Label4", Label, 900, 5850, 1260, 360, "新細明體 14", Left, "對　象："},
    {"Detail", "txt對象", Field, 2160, 5850, 8640, 360, "新細明體 14", Left, "對象"},
};

const SectionDef kSheetSections[] = {
    {"PageHeader", PageHeader, 1800},
    {"Detail", Detail, 12585},
    {"PageFooter", PageFooter, 0},
};
// The source names must match the columns MemoPrintQuery selects. The date mask turns 1130105 into
// 113/01/05.
const ControlDef kSheetControls[] = {
    {"PageHeader", "txt公司名稱", Field, 720, 0, 10080, 540, "標楷體 20", Center},
    {"PageHeader", "Label1", Label, 4320, 540, 2880, 540, "標楷體 18", Center, "備忘錄資料表"},
    {"PageHeader", "Label21", Label, 900, 1440, 1260, 360, "", Left, "印表日期："},
    {"PageHeader", "txt列表日期", Field, 2160, 1440, 1350, 360},
    {"Detail", "Line3", Line, 720, 0, 10080, 0},
    {"Detail", "Label2", Label, 900, 270, 1260, 360, "", Left, "代　　號："},
    {"Detail", "txt代號", Field, 2160, 270, 3690, 360, "", Left, "代號"},
    {"Detail", "Label3", Label, 900, 990, 1260, 360, "", Left, "日　　期："},
    {"Detail", "txt日期", Field, 2160, 990, 3690, 360, "", Left, "日期", "###/##/##"},
    {"Detail", "Label4", Label, 900, 1710, 1260, 360, "", Left, "對　　象："},
    {"Detail", "txt對象", Field, 2160, 1710, 8280, 360, "", Left, "對象"},
    {"Detail", "Label20", Label, 900, 2430, 1260, 360, "", Left, "摘　　要："},
    {"Detail", "txt摘要", Field, 2160, 2430, 8280, 2970, "", Left, "摘要", "", 1, WordWrap},
    {"Detail", "Line2", Line, 720, 12240, 10080, 0},
};

} // namespace

// A layout other than Announcement gives the memo sheet.
std::unique_ptr<report::Report> CreateMemoLayout(MemoLayout layout, const MemoPrintRange& range,
                                                 const QString& companyName) {
    if (layout == MemoLayout::Announcement)
        return std::make_unique<MemoReport>(kAnnouncementSections, kAnnouncementControls, range, companyName);
    return std::make_unique<MemoReport>(kSheetSections, kSheetControls, range, companyName);
}

} // namespace mailing
