/*
 * Builds the printable envelopes, labels and post-office list, each as a report::Report made by
 * CreateMailLayout(). Every constructor defines the bands and fields and sets the query from
 * MailingRecordSql(); reportStart() then sets paper, margins and width, and format() replaces the
 * texts that are not plain column values. Fields bind to the customer column names, which the
 * query also uses for vendors. The _xp envelopes and labels set their paper again at each page
 * start, through the same helper reportStart() uses.
 */
#include "mailing/bulk_mail_reports.h"

#include "core/rocdate.h"

namespace mailing {

namespace {

using namespace report;

// Envelopes: one addressee block per page.
const SectionDef kOlderEnvelopeSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 4815, "客戶代號"},
    {"Detail", Detail, 0},
    {"GroupFooter1", GroupFooter, 0},
    {"PageFooter", PageFooter, 0},
};
// Here each record is a detail band, where the older envelopes group by 客戶代號 and leave the detail
// at height 0. The height of 4500 just holds the lowest field of the horizontal form, whose
// contact ends at 3960 + 540 = 4500.
const SectionDef kXpEnvelopeSections[] = {
    {"PageHeader", PageHeader, 0},
    {"Detail", Detail, 4500},
    {"PageFooter", PageFooter, 0},
};

// Field rectangles (left, top, width, height) of one envelope layout.
struct EnvelopeForm {
    // Left plus width must stay within the page.printWidth that reportStart() sets. Most fields
    // end at 11160, such as 1260 + 9900, under 11475; the address of the older vertical form ends
    // at 2340 + 9900 = 12240 and needs that form's 12255.
    int zip[4], address[4], name[4], contact[4];
    bool vertical, xp;
};

// The two horizontal forms differ only in the width of the postal code, 2520 against 5850. The two
// vertical ones differ in the place of postal code and address.
EnvelopeForm envelopeForm(MailLayout layout) {
    switch (layout) {
    case MailLayout::VerticalEnvelope:
        return {{2340, 360, 5850, 540}, {2340, 900, 9900, 900}, {2340, 2610, 8820, 540}, {4500, 3330, 6660, 540}, true,
                false};
    case MailLayout::HorizontalEnvelope:
        return {{1260, 1620, 2520, 540}, {1260, 2250, 9900, 810}, {2340, 3240, 8820, 540}, {4500, 3960, 6660, 540},
                false, false};
    case MailLayout::VerticalEnvelopeXp:
        return {{1260, 990, 5850, 540}, {1260, 1620, 9900, 810}, {2340, 2610, 8820, 540}, {4500, 3330, 6660, 540}, true,
                true};
    // HorizontalEnvelopeXp lands here; CreateMailLayout() sends this class no layout but the four
    // envelopes.
    default:
        return {{1260, 1620, 5850, 540}, {1260, 2250, 9900, 810}, {2340, 3240, 8820, 540}, {4500, 3960, 6660, 540},
                false, true};
    }
}

// One class serves four envelope forms. band_ names the band that carries the addressee, and the
// constructor and format() must use the same one, or the contact would print without its closing
// words.
class EnvelopeReport : public Report {
public:
    EnvelopeReport(MailLayout layout, const MailPrintParams& p) : layout_(layout), halfSheetPaper_(p.halfSheetPaper) {
        const EnvelopeForm f = envelopeForm(layout);
        xp_ = f.xp;
        band_ = xp_ ? QStringLiteral("Detail") : QStringLiteral("GroupHeader1");
        // The control table below holds raw pointers into this array, so it has to live until
        // define() has run.
        const QByteArray band = band_.toUtf8();
        // On Windows a face name led by @ is the sideways form of an East Asian font, for text
        // that reads downwards once the sheet is turned.
        const char* face18 = f.vertical ? "@新細明體 18" : "新細明體 18";
        const char* face22 = f.vertical ? "@新細明體 22" : "新細明體 22";
        const ControlDef controls[] = {
            {band.constData(), "txt郵遞區號", Field, f.zip[0], f.zip[1], f.zip[2], f.zip[3], face18, Left, "郵遞區號"},
            {band.constData(), "txt通訊地址", Field, f.address[0], f.address[1], f.address[2], f.address[3], face18,
             Left, "通訊地址"},
            {band.constData(), "txt客戶全銜", Field, f.name[0], f.name[1], f.name[2], f.name[3], face22, Left,
             "客戶全銜"},
            {band.constData(), "txt聯絡人", Field, f.contact[0], f.contact[1], f.contact[2], f.contact[3], face18, Left,
             "聯絡人"},
        };
        if (xp_) {
            define(kXpEnvelopeSections, controls);
        } else {
            define(kOlderEnvelopeSections, controls);
            if (layout == MailLayout::VerticalEnvelope) {
                // Shorter than the 4815 of the shared table, yet still below the lowest field, the
                // contact, which ends at 3330 + 540 = 3870.
                section(QStringLiteral("GroupHeader1")).height = 4485;
                section(QStringLiteral("GroupFooter1")).newPageAfter = true;
            } else {
                // A page for each envelope, as a break after its detail band gives, without
                // the blank page such a break leaves after the last one.
                section(QStringLiteral("GroupHeader1")).newPageBefore = true;
            }
        }
        setQuery(MailingRecordSql(p.party, p.addressOrder));
    }

protected:
    // The _xp forms lie upright on the half sheet; the older ones lie across an envelope size of
    // their own, with different margins and widths.
    void reportStart() override {
        if (xp_) {
            setXpPaper();
            page.printWidth = 11475;
            return;
        }
        page.landscape = true;
        if (layout_ == MailLayout::VerticalEnvelope) {
            page.paper = EnvelopeChou3;
            page.setMargins(400, 400, 200, 0);
            page.printWidth = 12255;
        } else {
            page.paper = EnvelopeDL;
            page.setMargins(300, 500, 200, 500);
            page.printWidth = 11475;
        }
    }
    // The form's own size again for every page, as the printer may have been set otherwise.
    void pageStart() override {
        if (xp_) setXpPaper();
    }
    // Adds the polite closing to a contact's name. A contact that is empty or only blanks is left
    // as bound, so the closing is never printed alone.
    void format(Section& s) override {
        if (s.name != band_) return;
        const QString contact = value(QStringLiteral("聯絡人")).toString().trimmed();
        if (!contact.isEmpty()) s[QStringLiteral("txt聯絡人")].text = contact + QStringLiteral("  先生／小姐　啟");
    }

private:
    // Shared by reportStart() and pageStart(), so the first page and later ones cannot come to
    // differ in size or margins.
    void setXpPaper() {
        page.setHalfSheet(halfSheetPaper_);
        page.landscape = false;
        page.setMargins(400, 400, 200, 0);
    }
    MailLayout layout_;
    QString halfSheetPaper_, band_;
    bool xp_ = false;
};

// Address labels: one per detail band, on a roll, an A4 sheet of two across, or four a page.
const SectionDef kLabelSections[] = {
    {"PageHeader", PageHeader, 0},
    {"Detail", Detail, 1410},
    {"PageFooter", PageFooter, 0},
};

// Serves three kinds of label, each vertical or horizontal: the _xp form when xp_ is set, the A4
// sheet when a4_ is set, and the roll when neither is. No layout sets both.
class LabelReport : public Report {
public:
    LabelReport(MailLayout layout, const MailPrintParams& p) : layout_(layout), labelLayout_(p.labelLayout) {
        const bool vertical = layout == MailLayout::VerticalLabel || layout == MailLayout::VerticalLabelA4 ||
                              layout == MailLayout::VerticalLabelXp;
        xp_ = layout == MailLayout::VerticalLabelXp || layout == MailLayout::HorizontalLabelXp;
        a4_ = layout == MailLayout::VerticalLabelA4 || layout == MailLayout::HorizontalLabelA4;
        const char* face = vertical ? "@新細明體" : "新細明體";
        const QByteArray address = QByteArray(face) + " 12", name = QByteArray(face) + (xp_ ? " 13" : " 14");
        // Two labels lie side by side on A4, so each has half of the 10800 print width: 630 + 4770
        // = 5400. On the roll 630 + 5670 = 6300 stays within 6360.
        const int width = a4_ ? 4770 : 5670;
        // The name prints through fld客戶全銜, which is bound to no column and gets its text in
        // format(). txt客戶全銜 is bound to the column but hidden in the same place.
        const ControlDef roll[] = {
            {"Detail", "txt郵遞區號", Field, 630, 45, 1800, 360, "新細明體 12", Left, "郵遞區號"},
            {"Detail", "txt通訊地址", Field, 630, 360, width, 450, address.constData(), Left, "通訊地址"},
            {"Detail", "fld客戶全銜", Field, 630, 810, width, 360, name.constData()},
            {"Detail", "txt客戶全銜", Field, 630, 810, width, 360, "", Left, "客戶全銜", "", 1, Hidden},
        };
        // The _xp form sits further right and lower than the roll. Its right edge is 720 + 5670 =
        // 6390, within the print width of 6420.
        const ControlDef form[] = {
            {"Detail", "txt郵遞區號", Field, 720, 360, 1800, 360, "新細明體 12", Left, "郵遞區號"},
            {"Detail", "txt通訊地址", Field, 720, 675, 5670, 540, address.constData(), Left, "通訊地址"},
            {"Detail", "fld客戶全銜", Field, 720, 1215, 5670, 360, name.constData()},
            {"Detail", "txt客戶全銜", Field, 720, 1215, 5670, 360, "", Left, "客戶全銜", "", 1, Hidden},
        };
        if (xp_)
            define(kLabelSections, form);
        else
            define(kLabelSections, roll);
        Section& detail = section(QStringLiteral("Detail"));
        if (a4_) {
            detail.height = 1440;
            detail.columns = 2;
        }
        setQuery(MailingRecordSql(p.party, p.addressOrder));
    }

protected:
    // For the roll, setCustom() gets 7704 and 2160 under code "1", 7712 and 2175 under "3", and
    // 7712 and 2160 under any other code.
    void reportStart() override {
        page.landscape = false;
        if (a4_) {
            page.paper = PrinterDefault;
            page.setMargins(300, 400, 200, 500);
            page.printWidth = 10800;
        } else if (xp_) {
            // The shared table's 1410 is too low for this form, whose name ends at 1215 + 360 =
            // 1575. Four bands of 2140 take 8560 of the 8660 paper height, which gives four labels
            // a page.
            section(QStringLiteral("Detail")).height = 2140;
            setXpPaper();
            page.printWidth = 6420;
        } else {
            // The roll's label pitch and width follow the printer model.
            page.setCustom(labelLayout_ == u"1" ? 7704 : 7712, labelLayout_ == u"3" ? 2175 : 2160);
            page.setMargins(600, 300, 0, 0);
            page.printWidth = 6360;
        }
    }
    void pageStart() override {
        if (xp_) setXpPaper();
    }
    // The closing word is added to every name, after two plain spaces on the _xp form and one
    // full-width space elsewhere.
    void format(Section& s) override {
        if (s.name != u"Detail") return;
        s[QStringLiteral("fld客戶全銜")].text =
            value(QStringLiteral("客戶全銜")).toString() + (xp_ ? QStringLiteral("  收") : QStringLiteral("　收"));
    }

private:
    // Only the vertical form takes the margin of 100; the width and height are given outright
    // beside the paper kind.
    void setXpPaper() {
        page.paper = EnvelopePrc5;
        page.paperWidth = 7800;
        page.paperHeight = 8660;
        page.setMargins(0, layout_ == MailLayout::VerticalLabelXp ? 100 : 0, 0, 0);
    }
    MailLayout layout_;
    QString labelLayout_;
    bool xp_ = false, a4_ = false;
};

// The post-office list: the heading on every page, a numbered row per addressee, the total.
const SectionDef kListSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2175, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},
    {"GroupFooter1", GroupFooter, 510},
    {"PageFooter", PageFooter, 0},
};

// Tops that differ between the two twins: heading rows 1 to 3, column headings, row fields.
struct ListTops {
    // The _xp list sets the three heading rows 45 lower than its twin, the column headings 30
    // lower and the row fields 15 lower.
    int row1, row2, row3, headings, fields;
};

// Gives the controls of either list: the sender's block, then a caption and a rule per column,
// then the row and the total. Only the tops in t vary, so a change to anything else shows in both
// lists.
std::vector<ControlDef> listControls(const ListTops& t) {
    const char* g = "GroupHeader1";
    std::vector<ControlDef> c = {
        {g, "Label1", Label, 3960, 90, 2970, 540, "標楷體 18", Center, "大宗郵件明細表", "", 1, Border},
        {g, "Label16", Label, 90, t.row1, 1170, 270, "", Center, "種　　類："},
        {g, "Label14", Label, 7830, t.row1, 1170, 270, "", Center, "頁　　次："},
        {g, "txt頁次", Field, 9000, t.row1, 1080, 270},
        {g, "Label15", Label, 90, t.row2, 1170, 270, "", Center, "寄  件  人："},
        {g, "txt公司名稱", Field, 1260, t.row2, 6570, 270},
        {g, "Label6", Label, 7830, t.row2, 1170, 270, "", Center, "寄件日期："},
        {g, "txt印表日期", Field, 9000, t.row2, 1080, 270},
        {g, "Label17", Label, 90, t.row3, 1170, 270, "", Center, "詳細地址："},
        {g, "txt公司地址", Field, 1260, t.row3, 6570, 270},
        {g, "Label18", Label, 7830, t.row3, 1170, 270, "", Center, "電話號碼："},
        {g, "txt電話", Field, 9000, t.row3, 1800, 270},
        {g, "Line4", Line, 90, 1800, 10710, 0, "", Left, "", "", 3},
    };
    // One column of the heading with the rule beneath it. lineFrom and lineTo are end points while
    // a Line control takes a length, so Line10 becomes 2355 - 645 = 1710 wide.
    struct Heading {
        const char *label, *caption, *line;
        int left, width, lineFrom, lineTo;
        Align align;
    };
    static const Heading headings[] = {
        {"Label2", "序號", "Line3", 90, 495, 90, 585, Center},
        {"Label10", "掛 號 號 碼", "Line10", 630, 1710, 645, 2355, Center},
        {"Label3", "收件人姓名", "Line8", 2385, 1170, 2385, 3555, Center},
        {"Label13", "寄　達　地　址", "Line13", 3600, 4275, 3600, 7875, Left},
        {"Label11", "回執", "Line11", 7920, 495, 7920, 8415, Center},
        {"Label12", "航空", "Line12", 8460, 495, 8460, 8955, Center},
        {"Label19", "印刷物", "Line14", 9000, 720, 9000, 9720, Center},
        {"Label20", "重量", "Line15", 9765, 495, 9765, 10260, Center},
        {"Label21", "郵資", "Line16", 10305, 495, 10305, 10800, Center},
    };
    for (const Heading& h : headings) {
        c.push_back({g, h.label, Label, h.left, t.headings, h.width, 270, "", h.align, h.caption});
        c.push_back({g, h.line, Line, h.lineFrom, 2160, h.lineTo - h.lineFrom, 0});
    }
    // The address runs from 3600 to 10800, beneath the headings from 回執 to 郵資, which have no field
    // in the row. The postal code is bound but hidden; format() puts it before the address. The
    // row's lefts repeat those of the headings table, so a column has to be moved in both.
    const std::vector<ControlDef> rest = {
        {"Detail", "txt序號", Field, 90, t.fields, 495, 270, "", Center},
        {"Detail", "txt掛號號碼", Field, 630, t.fields, 1710, 270},
        {"Detail", "txt客戶簡稱", Field, 2385, t.fields, 1170, 270, "", Left, "客戶簡稱"},
        {"Detail", "txt通訊地址", Field, 3600, t.fields, 7200, 270, "", Left, "通訊地址"},
        {"Detail", "txt郵遞區號", Field, 2790, 540, 1080, 270, "", Left, "郵遞區號", "", 1, Hidden},
        {"Detail", "Line2", Line, 90, 405, 10710, 0},
        {"GroupFooter1", "Line5", Line, 90, 450, 10710, 0, "", Left, "", "", 3},
        {"GroupFooter1", "Label22", Label, 90, 90, 1170, 270, "", Center, "合　　計："},
        {"GroupFooter1", "txt筆數", Field, 1260, 90, 630, 270, "", Center},
        {"GroupFooter1", "Label23", Label, 1890, 90, 285, 270, "", Center, "件"},
    };
    c.insert(c.end(), rest.begin(), rest.end());
    return c;
}

// Numbers pages and rows while formatting, so the figures rest on the order in which the bands are
// formatted. The whole parameter set is copied because format() needs the company texts and the
// first number long after construction.
class MailListReport : public Report {
public:
    MailListReport(bool xp, const MailPrintParams& p) : p_(p) {
        const std::vector<ControlDef> controls =
            listControls(xp ? ListTops{945, 1215, 1485, 1890, 90} : ListTops{900, 1170, 1440, 1860, 75});
        define(kListSections, controls, "新細明體 11");
        setQuery(MailingRecordSql(p.party, p.addressOrder));
    }

protected:
    void reportStart() override {
        page.paper = PrinterDefault;
        page.landscape = false;
        page.setMargins(400, 400, 200, 1000);
        page.printWidth = 10815;
        // Starting from 0 here, not only at construction, lets the same report object run again
        // with pages and rows numbered from 1.
        pageNo_ = 0;
        serial_ = 0;
    }
    void format(Section& s) override {
        if (s.name == u"GroupHeader1") {
            // The band is marked RepeatOnEveryPage, so counting its appearances counts the pages;
            // without that mark the number would stay at 1.
            ++pageNo_;
            s[QStringLiteral("txt公司名稱")].text = p_.companyName;
            s[QStringLiteral("txt公司地址")].text = p_.companyAddress;
            s[QStringLiteral("txt電話")].text = p_.companyPhone;
            s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
            s[QStringLiteral("txt頁次")].text = QString::number(pageNo_);
        } else if (s.name == u"Detail") {
            // A postal code "100" goes before the address with one space. If the address is blank
            // the outer trim leaves "100"; with no postal code the bound address stands.
            const QString zip = value(QStringLiteral("郵遞區號")).toString().trimmed();
            if (!zip.isEmpty())
                s[QStringLiteral("txt通訊地址")].text =
                    (zip + u' ' + value(QStringLiteral("通訊地址")).toString().trimmed()).trimmed();
            // Raised before use, so the first row is 1 and takes the first registration number
            // itself, as RegistrationNumber() counts rows from 1.
            ++serial_;
            s[QStringLiteral("txt序號")].text = QString::number(serial_);
            s[QStringLiteral("txt掛號號碼")].text = RegistrationNumber(p_.firstNumber, serial_);
        } else if (s.name == u"GroupFooter1") {
            // The footer comes after the last row, so the serial number reached is the number of
            // items.
            s[QStringLiteral("txt筆數")].text = QString::number(serial_);
        }
    }

private:
    MailPrintParams p_;
    qint64 pageNo_ = 0, serial_ = 0;
};

} // namespace

// The caller owns the report. Each class copies what it needs from params, so params may go once
// this returns. The query text is also fixed here, so a change of party or order needs a new
// report.
std::unique_ptr<report::Report> CreateMailLayout(MailLayout layout, const MailPrintParams& params) {
    switch (layout) {
    case MailLayout::VerticalEnvelope:
    case MailLayout::HorizontalEnvelope:
    case MailLayout::VerticalEnvelopeXp:
    case MailLayout::HorizontalEnvelopeXp: return std::make_unique<EnvelopeReport>(layout, params);
    case MailLayout::VerticalLabel:
    case MailLayout::HorizontalLabel:
    case MailLayout::VerticalLabelA4:
    case MailLayout::HorizontalLabelA4:
    case MailLayout::VerticalLabelXp:
    case MailLayout::HorizontalLabelXp: return std::make_unique<LabelReport>(layout, params);
    case MailLayout::ListXp: return std::make_unique<MailListReport>(true, params);
    case MailLayout::List: return std::make_unique<MailListReport>(false, params);
    }
    // Reached only by a value outside the enum, so a caller that casts a number to MailLayout has
    // to test for null.
    return nullptr;
}

} // namespace mailing
