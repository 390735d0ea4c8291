/*
 * Lays out the invoice form and runs a print from choice to marking. One control table describes
 * the base design, and the InvoiceFormLayout constructor moves, renames and adds controls to turn
 * it into the variant asked for. While the report runs, format fills the texts for each band and
 * counts detail rows to decide where a form ends. RunInvoicePrint ties this together: it prepares
 * the rows, builds the layout, hands the document to the caller's send function and marks the
 * invoices only when send returns true.
 */
#include "invoices/invoice_form_layout.h"

#include "core/text.h"

using namespace report;

namespace invoices {

namespace {

// rpt發票列印作業; the other three variants move and rename from it.
const SectionDef kInvoiceFormSections[] = {
    {"PageHeader", PageHeader, 2180},
    {"Detail", Detail, 630},
    {"PageFooter", PageFooter, 0},
};

// The four numbers are left, top, width and height. Detail controls from Label8 down start at 810
// or lower, below the 630 of an ordinary row; they fit only in the 2250 that format gives the last
// row of a form, where the lowest line ends at 1995 + 225 = 2220. Names are looked up as strings
// in the constructor and in format, so a name changed here must change there too.
const ControlDef kInvoiceFormControls[] = {
    {"PageHeader", "fld公司名稱", Field, 90, 495, 3600, 255, "新細明體 11", Center},
    {"PageHeader", "lbl公司統編", Label, 630, 735, 720, 225, "", Left, "統編:"},
    {"PageHeader", "fld統一編號", Field, 1080, 735, 765, 225},
    {"PageHeader", "Label11", Label, 1870, 735, 630, 225, "", Left, "TEL:"},
    {"PageHeader", "fld電話", Field, 2295, 735, 1395, 225},
    {"PageHeader", "fld公司地址", Field, 90, 960, 3600, 255, "", Center},
    {"PageHeader", "fld建檔日期", Field, 630, 1170, 855, 225},
    {"PageHeader", "fld建檔時間", Field, 1530, 1170, 480, 225},
    {"PageHeader", "Label13", Label, 630, 1360, 810, 225, "", Left, "統一編號:"},
    {"PageHeader", "fld客戶統一編號", Field, 1440, 1360, 855, 225},
    {"PageHeader", "fld課稅別", Field, 2340, 1360, 870, 225},
    {"PageHeader", "fld客戶全銜", Field, 630, 1575, 3060, 225, "", Left, "", "", 1, PartyName},
    {"Detail", "lbl_D", Label, 90, 0, 90, 630, "", Left, "", "", 1, Hidden},
    {"Detail", "lbl_PF", Label, 0, 0, 90, 2250, "", Left, "", "", 1, Hidden},
    {"Detail", "fld發票品名", Field, 180, 0, 3330, 225, "新細明體 10"},
    {"Detail", "lbl數量", Label, 180, 210, 630, 225, "新細明體 10", Left, "數量:"},
    {"Detail", "fld數量", Field, 720, 210, 900, 225, "新細明體 10", Right},
    {"Detail", "lbl單價", Label, 1710, 210, 450, 225, "新細明體 10", Left, "單價:"},
    {"Detail", "fld單價", Field, 2160, 210, 1080, 225, "新細明體 10", Right},
    {"Detail", "lbl金額", Label, 1710, 420, 450, 225, "新細明體 10", Left, "金額:"},
    {"Detail", "fld金額", Field, 2160, 420, 1080, 225, "新細明體 10", Right},
    {"Detail", "lbl元", Label, 3240, 420, 270, 225, "新細明體 10", Center, "元"},
    {"Detail", "Label8", Label, 180, 810, 630, 225, "新細明體 10", Left, "備註:"},
    {"Detail", "fld備註1", Field, 720, 810, 2790, 225, "新細明體 10"},
    {"Detail", "fld備註2", Field, 720, 1020, 2790, 225, "新細明體 10"},
    {"Detail", "fld備註3", Field, 720, 1230, 2790, 225, "新細明體 10"},
    {"Detail", "fld合計", Field, 1710, 1575, 1530, 225, "新細明體 11", Right},
    {"Detail", "Label5", Label, 3240, 1575, 270, 225, "新細明體 11", Center, "元"},
    {"Detail", "fld稅額", Field, 1710, 1785, 1530, 225, "新細明體 11", Right},
    {"Detail", "Label6", Label, 3240, 1785, 270, 225, "新細明體 11", Center, "元"},
    {"Detail", "fld總計", Field, 1710, 1995, 1530, 225, "新細明體 11", Right},
    {"Detail", "Label7", Label, 3240, 1995, 270, 225, "新細明體 11", Center, "元"},
};

// What the form's fourth row adds under its item: remarks and totals.
const char* const kFormFootControls[] = {"Label8", "fld備註1", "fld備註2", "fld備註3", "fld合計",
                                         "Label5", "fld稅額",  "Label6",   "fld總計",  "Label7",
                                         "Label9", "Label10",  "Label11"};
// What a blank row leaves out.
const char* const kItemCaptionControls[] = {"lbl數量", "lbl單價", "lbl金額", "lbl元", "fld金額"};

// A negative width or height keeps the size from the table, so callers can move a control without
// repeating its size.
void place(Section& s, const QString& name, int left, int top, int width = -1, int height = -1) {
    Control& c = s[name];
    c.move(left, top);
    if (width >= 0) c.width = width;
    if (height >= 0) c.height = height;
}

// From here on the control answers to its new name only. Code that still uses the old name has to
// run before this.
void rename(Section& s, const QString& from, const QString& to) {
    s[from].name = to;
}

// Holds one variant of the form, fixed at construction by two independent switches: the newer
// family and the two-line company name. The row counter makes format depend on being called once
// for each detail row, in order.
class InvoiceFormLayout : public Report {
public:
    InvoiceFormLayout(bool newer, bool twoLine, Letterhead letterhead, int top, int left,
                      QString halfSheetPaper)
        : newer_(newer), letterhead_(std::move(letterhead)), top_(top), left_(left),
          halfSheetPaper_(std::move(halfSheetPaper)) {
        // Loads the base design. The section lookups and adjustments below work on the controls
        // this creates, so it comes first.
        define(kInvoiceFormSections, kInvoiceFormControls, "新細明體 9");
        Section& head = section(QStringLiteral("PageHeader"));
        Section& detail = section(QStringLiteral("Detail"));
        // The name box grows from 255 to 435, and the rows under it move down by the same 180: 735
        // to 915 and 960 to 1140. The customer name stays at 1575, so the two rows between have to
        // fold into one. This block uses the table's names and must run before the renames for the
        // newer family.
        if (twoLine) {
            Control& name = head[QStringLiteral("fld公司名稱")];
            name.height = 435;
            name.font.size = 9;
            name.wordWrap = true;
            for (const char* c : {"lbl公司統編", "fld統一編號", "Label11", "fld電話"})
                head[QString::fromUtf8(c)].top = 915;
            head[QStringLiteral("fld公司地址")].top = 1140;
            // Date, time, the buyer's tax number and the tax class share one row: each
            // keeps its own span, so no two run together.
            place(head, QStringLiteral("fld建檔日期"), 630, 1365, 810);
            // The spans on this row follow one another: the date ends at 630 + 810 = 1440, the
            // time runs from 1485 to 1935, the caption from 1980 to 2430, the tax number from 2430
            // to 3195, and the tax class starts at 3240.
            place(head, QStringLiteral("fld建檔時間"), 1485, 1365, 450);
            place(head, QStringLiteral("Label13"), 1980, 1365, 450);
            // The shorter caption goes with the width cut from 810 to 450.
            head[QStringLiteral("Label13")].text = QStringLiteral("統號:");
            place(head, QStringLiteral("fld客戶統一編號"), 2430, 1365, 765);
            place(head, QStringLiteral("fld課稅別"), 3240, 1365, 450);
        }
        if (newer) {
            rename(head, QStringLiteral("lbl公司統編"), QStringLiteral("Label1"));
            rename(head, QStringLiteral("Label11"), QStringLiteral("Label2"));
            rename(head, QStringLiteral("Label13"), QStringLiteral("Label3"));
            head[QStringLiteral("Label2")].left = 1875;
            // These small shifts, 735 to 750 and 1360 to 1375, apply to the one-line design only.
            // With two lines the tops set above stay as they are.
            if (!twoLine) {
                for (const char* c : {"Label1", "fld統一編號", "Label2", "fld電話"})
                    head[QString::fromUtf8(c)].top = 750;
                for (const char* c : {"Label3", "fld客戶統一編號", "fld課稅別"})
                    head[QString::fromUtf8(c)].top = 1375;
                head[QStringLiteral("fld客戶統一編號")].width = 900;
            }
            // A copy, not a reference: the original stays beside the amount at 420, and the second
            // one is placed at 210, where the unit price field ends at 2160 + 1080 = 3240.
            Control yuan = detail[QStringLiteral("lbl元")];
            yuan.name = QStringLiteral("lblTXTZ");
            yuan.move(3240, 210);
            detail.controls << yuan;
            // These names belong to the detail section. Label11 was also a header name until it
            // was renamed above, but each section is searched on its own.
            rename(detail, QStringLiteral("Label5"), QStringLiteral("Label9"));
            rename(detail, QStringLiteral("Label6"), QStringLiteral("Label10"));
            rename(detail, QStringLiteral("Label7"), QStringLiteral("Label11"));
        }
    }

protected:
    void reportStart() override {
        // Restarts the count, so that a second run of the same layout again ends its first form on
        // the fourth row.
        row_ = 0;
        page.landscape = false;
        // Only the newer layouts read the half-sheet paper setting; the older keep the half-letter sheet.
        page.setHalfSheet(newer_ ? halfSheetPaper_ : QString());
        page.setMargins(left_, top_, 0, 0);
    }

    void format(Section& s) override {
        if (s.band == PageHeader) {
            s[QStringLiteral("fld公司名稱")].text = letterhead_.name;
            s[QStringLiteral("fld統一編號")].text = letterhead_.taxId;
            s[QStringLiteral("fld電話")].text = letterhead_.phone;
            s[QStringLiteral("fld公司地址")].text = letterhead_.address;
            s[QStringLiteral("fld建檔日期")].text = cell(QStringLiteral("建檔日期"));
            s[QStringLiteral("fld建檔時間")].text = cell(QStringLiteral("建檔時間"));
            s[QStringLiteral("fld客戶統一編號")].text = cell(QStringLiteral("統一編號"));
            s[QStringLiteral("fld課稅別")].text = cell(QStringLiteral("課稅別"));
            s[QStringLiteral("fld客戶全銜")].text = cell(QStringLiteral("客戶全銜"));
            return;
        }
        // Other bands leave before the counter, so only detail rows are counted.
        if (s.band != Detail) return;
        // The count alone decides where a form ends; nothing here compares invoice numbers. The
        // rows therefore have to arrive in full groups of kFormRows, padded with blank ones. A
        // short group would push the totals of every later form onto the wrong row.
        ++row_;
        // The fourth row of a form is tall and carries the remarks and totals; the
        // page ends after it.
        const bool formEnd = row_ % kFormRows == 0;
        s.height = formEnd ? 2250 : 630;
        s.newPageAfter = formEnd;
        // The list holds the names of both families, such as Label5 and Label9. It uses find with
        // a null test because some of them are absent from any one variant.
        for (const char* c : kFormFootControls)
            if (Control* f = s.find(QString::fromUtf8(c))) f->visible = formEnd;
        // A row without an item name is filler. Its captions and amount are hidden, since money()
        // puts "$ " in front even when there is no figure.
        const bool blank = cell(QStringLiteral("發票品名")).isEmpty();
        for (const char* c : kItemCaptionControls)
            s[QString::fromUtf8(c)].visible = !blank;
        // This control exists only in the newer family, so the test protects the lookup. It is
        // blanked through its text, not its visibility.
        if (newer_) s[QStringLiteral("lblTXTZ")].text = blank ? QString() : QStringLiteral("元");
        s[QStringLiteral("fld發票品名")].text = cell(QStringLiteral("發票品名"));
        s[QStringLiteral("fld數量")].text =
            core::FormatAmountText(core::ValueText(value(QStringLiteral("數量"))));
        s[QStringLiteral("fld單價")].text =
            core::FormatAmountText(core::ValueText(value(QStringLiteral("單價"))));
        s[QStringLiteral("fld金額")].text = money(QStringLiteral("金額"));
        s[QStringLiteral("fld備註1")].text = cell(QStringLiteral("備註1"));
        s[QStringLiteral("fld備註2")].text = cell(QStringLiteral("備註2"));
        s[QStringLiteral("fld備註3")].text = cell(QStringLiteral("備註3"));
        // The totals are filled on each row but show only on the last row of a form, through the
        // visibility set above. That row must therefore carry the invoice's totals and remarks,
        // even when it is a blank one.
        s[QStringLiteral("fld合計")].text = money(QStringLiteral("合計"));
        s[QStringLiteral("fld稅額")].text = money(QStringLiteral("稅額"));
        s[QStringLiteral("fld總計")].text = money(QStringLiteral("總計"));
    }

private:
    QString cell(const QString& column) const { return core::TrimmedText(value(column)); }
    QString money(const QString& column) const {
        return QStringLiteral("$ ") + core::FormatAmountText(core::ValueText(value(column)));
    }

    bool newer_;
    Letterhead letterhead_;
    int top_, left_;
    QString halfSheetPaper_;
    // Detail rows formatted so far in this run, across all forms; it does not go back to 0 at a
    // new page.
    int row_ = 0;
};

} // namespace

// Builds the variant name from the same two tests that shape the layout. A name of 20 characters
// with family "2" gives rpt發票列印作業1_xp, and one of 19 with family "1" gives the plain rpt發票列印作業.
QString InvoiceFormLayoutName(const QString& family, const QString& companyName) {
    const bool twoLine = companyName.size() >= 20;
    return QStringLiteral("rpt發票列印作業") + (twoLine ? QStringLiteral("1") : QString()) +
           (family == u"2" ? QStringLiteral("_xp") : QString());
}

std::unique_ptr<report::Report> MakeInvoiceFormLayout(const InvoicePrintRun& run,
                                                      const InvoiceMargins& margins,
                                                      const Letterhead& letterhead,
                                                      const QString& halfSheetPaper) {
    // Judged on the name as stored, before SplitCompanyName changes the text. The limit of 20 has
    // to match the one in InvoiceFormLayoutName, or the reported name and the printed form would
    // disagree.
    const bool twoLine = letterhead.name.size() >= 20;
    Letterhead shown = letterhead;
    shown.name = SplitCompanyName(letterhead.name);
    auto layout = std::make_unique<InvoiceFormLayout>(margins.family == u"2", twoLine, shown,
                                                      MarginTwips(margins.top, 400),
                                                      MarginTwips(margins.left, 200), halfSheetPaper);
    layout->setRows(InvoiceFormColumns(), run.rows);
    return layout;
}

InvoicePrintResult RunInvoicePrint(const PrintChoice& choice, const QString& station,
                                   const QString& halfSheetPaper,
                                   const std::function<bool(const report::Document&)>& send) {
    // The numbers are fixed at this point and the same list is marked at the end, so an invoice
    // entered while the preview is open is not marked. An empty list returns before margins or
    // letterhead are read. Nothing is caught here, so an exception from any step goes to the
    // caller.
    const InvoicePrintRun run = PrepareInvoicePrint(choice);
    if (run.numbers.isEmpty()) return InvoicePrintResult::NothingFound;
    auto layout = MakeInvoiceFormLayout(run, LoadInvoiceMargins(station), ReadLetterhead(), halfSheetPaper);
    const report::Document doc = layout->run();
    // A false from send, such as a preview closed without printing, leaves the invoices unmarked,
    // so they can be printed later.
    if (!send(doc)) return InvoicePrintResult::NotPrinted;
    MarkInvoicesPrinted(run.numbers);
    return InvoicePrintResult::Printed;
}

} // namespace invoices
