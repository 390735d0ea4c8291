/*
 * Draws a certificate as four copies of one layout inside a single group header band, then fills
 * the band for each certificate. The constructor places the controls by drawCopy, looks up the
 * positions of those filled later, and loads the print rows. At layout time format writes the date
 * and the tax number digits into all copies, has FillCertificateLines query the lines into copy A,
 * and repeats those cells in B, C and D. The two halves share only the position arrays, so control
 * names and column order must agree between them.
 */
#include "billing/allowance_form.h"

#include "core/money.h"
#include "core/text.h"
#include "db/db.h"

#include <QHash>

namespace billing {

namespace {

using report::Align;
using report::Control;

// Indexed by copy, 0 to 3, like kCopyOffset and the other tables of four; the letter keeps control
// names of different copies apart.
const char16_t kCopyLetter[4] = {u'A', u'B', u'C', u'D'};

// The name goes into control names and the caption is what prints, so a caption can be respaced
// without disturbing the position lookup. Positions are in twips from the form's left edge.
struct FormColumn {
    const char16_t* name;
    const char16_t* caption;
    int left, width;
    Align align;
    bool amount;
};
// The order here is the last index of cell_ and the order of texts in FillCertificateLines; moving
// a column means moving it there as well.
const FormColumn kFormColumns[14] = {
    {u"聯式", u"聯式", 135, 285, Align::Center, false},
    {u"年", u"年", 420, 345, Align::Center, false},
    {u"月", u"月", 750, 285, Align::Center, false},
    {u"日", u"日", 1035, 285, Align::Center, false},
    {u"字軌", u"字軌", 1320, 570, Align::Center, false},
    {u"號碼", u"號     碼", 1890, 1050, Align::Center, false},
    {u"品名", u"品         名", 2955, 2400, Align::Left, false},
    {u"數量", u"數  量", 5355, 840, Align::Right, true},
    {u"單價", u"單    價", 6270, 765, Align::Right, true},
    {u"金額", u"金　　　額", 7095, 1500, Align::Right, true},
    {u"稅額", u"營業稅額", 8670, 1065, Align::Right, true},
    {u"應稅", u"應稅", 9780, 285, Align::Center, false},
    {u"零稅率", u"零稅率", 10065, 285, Align::Center, false},
    {u"免稅", u"免稅", 10350, 285, Align::Center, false},
};
// Measured from the top of a copy; drawCopy adds the copy's offset.
const int kRowTops[5] = {2745, 3180, 3615, 4035, 4455};

// Bound fields of each copy, in this order.
enum BoundField { SellerName, SellerAddress, BuyerName, BuyerTaxId, BuyerAddress, Total, TaxTotal };
// Indexed by copy, then by BoundField, so a new enumerator needs a name at the same place in all
// four rows.
const char16_t* const kBoundNames[4][7] = {
    {u"fld賣方全銜", u"fld賣方所在地址", u"fld買方全銜", u"fld買方統一編號", u"fld買方地址", u"Field43",
     u"Field44"},
    {u"Field153", u"Field154", u"Field155", u"Field156", u"Field157", u"Field158", u"Field159"},
    {u"Field169", u"Field170", u"Field171", u"Field172", u"Field173", u"Field174", u"Field175"},
    {u"Field185", u"Field186", u"Field187", u"Field188", u"Field189", u"Field190", u"Field191"},
};
const char16_t* const kCopyNames[4] = {u"第一聯", u"第二聯", u"第三聯", u"第四聯"};
const char16_t* const kCopyNotes[4] = {u"交付原銷貨人作為銷項稅額之扣減憑證。", u"交付原銷貨人作為記帳憑證。",
                                       u"由進貨人作為進項稅額之扣減憑證。", u"由進貨人作為記帳憑證。"};

// Copy 1, row 3 of 品名 gives txt品名B3. The column name in the middle keeps it distinct from the
// digit box txtB3.
QString cellName(const FormColumn& c, int copy, int row) {
    return QStringLiteral("txt") + QString::fromUtf16(c.name) + QChar(kCopyLetter[copy]) +
           QString::number(row);
}

// One character a line, for the captions that stand upright.
QString upright(const QString& text) {
    // Only the ordinary space is dropped, since it would otherwise take a line of its own: 零稅率
    // becomes three lines, and a caption padded with ordinary spaces is closed up.
    QStringList chars;
    for (QChar c : text)
        if (c != u' ') chars << QString(c);
    return chars.join(u'\n');
}

// The last argument means two things: for a Field it is the data column to bind, for other kinds
// the text to print.
Control formControl(const QString& name, report::Kind kind, int left, int top, int width, int height,
                    const QString& font, Align align = Align::Left, const QString& text = {}) {
    Control c;
    c.name = name;
    c.kind = kind;
    c.left = left, c.top = top, c.width = width, c.height = height;
    c.font = report::Font::parse(font);
    c.align = align;
    if (kind == report::Field)
        c.field = text;
    else
        c.text = text;
    c.wordWrap = text.contains(u'\n'); // upright captions: one character a line
    return c;
}

// The test is for exact zero, so a small fraction still goes through the formatter and does not
// become a blank cell.
QString amountCellText(double v) {
    return v == 0 ? QString() : core::FormatAmountText(core::AmountText(v));
}

} // namespace

AllowanceForm::AllowanceForm(const CertificateRange& range) {
    // The whole certificate lives in the group header, one per 流水單號. Detail and footer have no
    // height: rows of the group add nothing to the page, and the footer serves only to force the
    // page break.
    static const report::SectionDef sections[] = {
        {"GroupHeader1", report::GroupHeader, kBandHeight, "流水單號"},
        {"Detail", report::Detail, 0},
        {"GroupFooter1", report::GroupFooter, 0, "", report::NewPageAfter},
    };
    define(sections, {}, "新細明體 10");
    page.paper = report::A4;
    page.landscape = false;
    page.setMargins(200, 500, 200, 500);
    // The rightmost controls, the upright captions outside the frame, end at 10719 + 284 = 11003
    // and so stay within this width.
    page.printWidth = 11130;
    report::Section& band = section(QStringLiteral("GroupHeader1"));
    for (int copy = 0; copy < 4; ++copy)
        drawCopy(band, copy);
    // Hidden sources of the digit boxes and of the certificate number.
    Control tax = formControl(QStringLiteral("fld賣方統一編號"), report::Field, 0, 0, 0, 0, {}, Align::Left,
                              QStringLiteral("統一編號"));
    // Not printed, but format reads the text of both controls, so they must be bound fields of the
    // band like the visible ones.
    tax.visible = false;
    Control number = formControl(QStringLiteral("fld單據號碼"), report::Field, 0, 0, 0, 0, {}, Align::Left,
                                 QStringLiteral("流水單號"));
    number.visible = false;
    band.controls << tax << number;
    // Positions are taken only after the last control is added; inserting or removing one
    // afterwards would shift them. A name that is not found gives 0, the position of the first
    // control, so the names looked up below must match those built in drawCopy exactly.
    QHash<QString, int> at;
    for (int i = 0; i < band.controls.size(); ++i)
        at.insert(band.controls[i].name, i);
    for (int copy = 0; copy < 4; ++copy) {
        // Rows count from 1 in the names and from 0 in the array: txt年A1 is found for
        // cell_[0][0][1].
        for (int row = 1; row <= 5; ++row)
            for (int c = 0; c < 14; ++c)
                cell_[copy][row - 1][c] = at.value(cellName(kFormColumns[c], copy, row));
        for (int b = 1; b <= 8; ++b)
            box_[copy][b - 1] = at.value(QStringLiteral("txt%1%2").arg(QChar(kCopyLetter[copy])).arg(b));
        date_[copy] = at.value(QStringLiteral("fld日期%1").arg(copy + 1));
    }
    taxSource_ = at.value(QStringLiteral("fld賣方統一編號"));
    numberSource_ = at.value(QStringLiteral("fld單據號碼"));
    // Read whole: the line routine queries while the form is laid out, which a pending
    // row-by-row read on the same PostgreSQL connection would not survive.
    const db::ListRows rows = certificatePrintRows(range);
    setRows(rows.columns, rows.rows);
}

// Coordinates are written as for copy A and moved down by dy. The three helpers add it themselves;
// controls appended directly must add it to their top.
void AllowanceForm::drawCopy(report::Section& band, int copy) {
    const int dy = kCopyOffset[copy];
    QVector<Control>& out = band.controls;
    auto label = [&](const QString& text, int l, int t, int w, int h, const char* font,
                     Align a = Align::Left) {
        // The list grows with each control appended, so its current size makes the name unique
        // without a counter.
        out << formControl(QStringLiteral("lbl%1_%2").arg(QChar(kCopyLetter[copy])).arg(out.size()),
                           report::Label, l, t + dy, w, h, QString::fromUtf8(font), a, text);
    };
    // Takes two end points, while a control holds a corner and a size; a vertical rule therefore
    // has width 0 and a horizontal one height 0.
    auto line = [&](int x1, int y1, int x2, int y2) {
        out << formControl(QStringLiteral("Line%1_%2").arg(QChar(kCopyLetter[copy])).arg(out.size()),
                           report::Line, x1, y1 + dy, x2 - x1, y2 - y1, {});
    };
    // The copies bind the same columns under different control names; the name comes from
    // kBoundNames, the data from the column argument.
    auto field = [&](BoundField which, int l, int t, int w, int h, const char* font, Align a,
                     const char* column, const char* format = "") {
        Control c = formControl(QString::fromUtf16(kBoundNames[copy][which]), report::Field, l, t + dy, w, h,
                                QString::fromUtf8(font), a, QString::fromUtf8(column));
        c.format = QString::fromUtf8(format);
        // An address may take a second line; the names, the tax number and the totals print on
        // one, fitted to the box (a name or a figure smaller rather than cut, or broken in two).
        c.wordWrap = which == SellerAddress || which == BuyerAddress;
        c.partyName = which == SellerName || which == BuyerName;
        out << c;
    };

    // Seller block: the issuer of the original invoice.
    out << formControl(QStringLiteral("Box%1").arg(QChar(kCopyLetter[copy])), report::Box, 135, 735 + dy,
                       5220, 1159, {});
    label(upright(QStringLiteral("原開立銷貨")), 180, 735, 255, 1140, "新細明體 8", Align::Center);
    label(upright(QStringLiteral("發票單位")), 390, 750, 255, 1125, "新細明體 8", Align::Center);
    label(QStringLiteral("營利事業"), 660, 780, 840, 210, "新細明體 8", Align::Center);
    label(QStringLiteral("統一編號"), 660, 960, 840, 210, "新細明體 8", Align::Center);
    label(QStringLiteral("名      稱"), 660, 1200, 840, 270, "新細明體 8", Align::Center);
    label(QStringLiteral("營  業  所"), 660, 1515, 840, 180, "新細明體 8", Align::Center);
    label(QStringLiteral("在  地  址"), 660, 1680, 840, 210, "新細明體 8", Align::Center);
    // The seller frame ends at 735 + 1159 = 1894, which is also the top of the line table, so
    // these rules run down to the shared edge.
    line(645, 735, 645, 1894);
    line(1500, 735, 1500, 1894);
    line(645, 1170, 5355, 1170);
    line(645, 1470, 5355, 1470);
    // Eight boxes of 480 from 1500 end at 5340, just inside the frame's right edge at 5355. They
    // are labels without text because format writes one character into each.
    for (int box = 1; box <= 8; ++box) {
        out << formControl(QStringLiteral("txt%1%2").arg(QChar(kCopyLetter[copy])).arg(box), report::Label,
                           1500 + 480 * (box - 1), 750 + dy, 480, 405, QStringLiteral("Arial 11 bold"),
                           Align::Center);
        // The first box already has the rule at 1500 on its left, so only boxes 2 to 8 draw a
        // divider.
        if (box > 1) line(1500 + 480 * (box - 1), 735, 1500 + 480 * (box - 1), 1170);
    }
    // Columns without a suffix describe the seller; the buyer block below binds the same names
    // ending in 1.
    field(SellerName, 1515, 1200, 3810, 285, "新細明體 9", Align::Left, "客戶全銜");
    field(SellerAddress, 1515, 1500, 3810, 405, "新細明體 9", Align::Left, "客戶地址");

    // Title and date line.
    label(QStringLiteral("營業人"), 5640, 945, 1110, 480, "標楷體 16", Align::Center);
    // The two alternatives stand one above the other, between the words of the title that belong
    // to both.
    label(QStringLiteral("銷貨退回"), 6750, 735, 1545, 480, "標楷體 16", Align::Center);
    label(QStringLiteral("進貨退出"), 6750, 1095, 1545, 480, "標楷體 16", Align::Center);
    label(QStringLiteral("或折讓證明單"), 8220, 945, 2130, 480, "標楷體 16", Align::Center);
    // Bound to 日期, but format replaces the text with the written-out date. The number in the name
    // is copy + 1, as the constructor expects.
    out << formControl(QStringLiteral("fld日期%1").arg(copy + 1), report::Field, 5640, 1545 + dy, 4650, 285,
                       QStringLiteral("新細明體 10"), Align::Center, QStringLiteral("日期"));

    // Line table.
    out << formControl(QStringLiteral("Grid%1").arg(QChar(kCopyLetter[copy])), report::Box, 142, 1894 + dy,
                       10629 - 142, 5294 - 1894, {});
    label(QStringLiteral("開    立   發   票"), 135, 1930, 2805, 285, "新細明體 9", Align::Center);
    label(QStringLiteral("退        貨        或        折        讓        內        容"), 2940, 1930, 6840,
          285, "新細明體 9", Align::Center);
    label(QStringLiteral("課稅別(V)"), 9780, 1930, 855, 285, "新細明體 9", Align::Center);
    // From the top: below the group headings, below the captions, then below each of the five
    // rows. The last, 4871, opens the totals row, which the frame closes at 5294.
    for (int y : {2178, 2745, 3170, 3595, 4035, 4460, 4871})
        line(142, y, 10629, y);
    // Column borders; those left of 金額, 營業稅額 and the tax classes run through the totals row.
    const struct {
        // Borders at 2940 and 9765 start at 1894 because they also separate the group headings;
        // the others start under those headings at 2178. A bottom of 4871 stops above the totals
        // row, leaving room for its wide caption.
        int x, top, bottom;
    } borders[] = {{420, 2178, 4871},  {750, 2178, 4871},  {1035, 2178, 4871}, {1320, 2178, 4871},
                   {1890, 2178, 4871}, {2940, 1894, 4871}, {5355, 2178, 4871}, {6240, 2178, 4871},
                   {7080, 2178, 5294}, {8655, 2178, 5294}, {9765, 1894, 5294}, {10050, 2178, 5294},
                   {10335, 2178, 5294}};
    for (const auto& b : borders)
        line(b.x, b.top, b.x, b.bottom);
    for (const FormColumn& c : kFormColumns) {
        const QString caption = QString::fromUtf16(c.caption);
        // This caption needs two lines of different size, so it gets two labels, at 2220 and 2400,
        // within the heading row from 2178 to 2745.
        if (QStringView(c.name) == u"金額") {
            label(caption, c.left, 2220, c.width, 180, "新細明體 9", Align::Center);
            label(QStringLiteral("(不含稅之進貨額)"), c.left, 2400, c.width, 180, "新細明體 8",
                  Align::Center);
        } else {
            // 零稅率 in a column of 285 is stood upright at size 8. 年 in 345 is a single character
            // and stays as it is at size 9, and 號碼 in 1050 is wide enough to print across.
            const bool narrow = c.width < 400 && caption.size() > 1;
            Control cap = formControl(
                QStringLiteral("lbl%1%2").arg(QString::fromUtf16(c.name)).arg(QChar(kCopyLetter[copy])),
                report::Label, c.left, 2175 + dy, c.width, 570,
                QStringLiteral("新細明體 %1").arg(narrow ? 8 : 9), Align::Center,
                narrow ? upright(caption) : caption);
            out << cap;
        }
        // The cells are created empty, as labels rather than bound fields, because a certificate
        // is one band while its lines come from a separate query.
        for (int row = 1; row <= 5; ++row)
            out << formControl(cellName(c, copy, row), report::Label, c.left, kRowTops[row - 1] + dy, c.width,
                               420, QStringLiteral("新細明體 10"), c.align);
    }
    label(QStringLiteral("合　　　　　　計"), 195, 4950, 6840, 330, "新細明體 10", Align::Center);
    // Both totals are read from the print rows, not added up from the lines shown. Their left
    // edges, 7095 and 8670, are those of the 金額 and 稅額 columns above.
    field(Total, 7095, 4950, 1500, 330, "新細明體 10", Align::Right, "合計", "#,##0");
    field(TaxTotal, 8670, 4950, 1065, 330, "新細明體 10", Align::Right, "稅額合計", "#,##0");

    // Buyer block, unruled.
    label(QStringLiteral("原進貨營業人(或原買受人)"), 142, 5581, 3118, 425, "新細明體 10");
    label(QStringLiteral("名稱: "), 2551, 5581, 709, 425, "新細明體 10", Align::Right);
    field(BuyerName, 3260, 5581, 5400, 425, "新細明體 10", Align::Left, "客戶全銜1");
    label(QStringLiteral("(蓋章)"), 9071, 5581, 709, 425, "新細明體 10");
    label(QStringLiteral("營利事業統一編號: "), 142, 6006, 3118, 425, "新細明體 10", Align::Right);
    // The buyer's number prints as one bound field, so format has no digit boxes to fill here.
    field(BuyerTaxId, 3260, 5976, 5400, 425, "Arial 11", Align::Left, "統一編號1");
    label(QStringLiteral("地址: "), 142, 6431, 3118, 425, "新細明體 10", Align::Right);
    field(BuyerAddress, 3260, 6431, 6750, 425, "新細明體 10", Align::Left, "客戶地址1");

    // The copy's name and where it goes, upright outside the frame.
    label(upright(QString::fromUtf16(kCopyNames[copy])), 10719, 1894, 284, 709, "新細明體 9", Align::Center);
    label(QStringLiteral(":"), 10719, 2588, 284, 283, "新細明體 9", Align::Center);
    // The lowest edge of a copy: 2865 + 4095 = 6960. For copy D that is 24585 + 6960 = 31545,
    // exactly kBandHeight, so lengthening this column means raising the band height too.
    label(upright(QString::fromUtf16(kCopyNotes[copy])), 10719, 2865, 284, 4095, "新細明體 9", Align::Center);
}

void AllowanceForm::FillCertificateLines(report::Section& band, const QString& number) {
    // Cleared before the query, so rows without a line, and all five after a failed read, are
    // blank even if the band still holds an earlier certificate's text.
    for (int row = 0; row < 5; ++row)
        for (int c = 0; c < 14; ++c)
            band.controls[cell_[0][row][c]].text.clear();
    QVector<CertificateLine> lines;
    try {
        lines = certificatePrintLines(number);
    } catch (const db::Error& e) {
        // The handler is optional, and calling an empty std::function would throw. The error goes
        // no further, so the rest of the form still prints.
        if (onLineError) onLineError(e.text());
        return;
    }
    // With three lines, rows 4 and 5 stay blank; with seven, the last two are not printed.
    for (int row = 1; row <= qMin<qsizetype>(5, lines.size()); ++row) {
        const CertificateLine& l = lines[row - 1];
        // Same order as kFormColumns, since the index chooses the cell.
        const QString texts[14] = {l.聯式,
                                   l.年,
                                   l.月,
                                   l.日,
                                   l.字軌,
                                   l.號碼,
                                   l.品名,
                                   amountCellText(l.數量),
                                   amountCellText(l.單價),
                                   amountCellText(l.金額),
                                   amountCellText(l.稅額),
                                   l.應稅,
                                   l.零稅率,
                                   l.免稅};
        for (int c = 0; c < 14; ++c)
            band.controls[cell_[0][row - 1][c]].text = texts[c].trimmed();
    }
}

// Runs on a band whose fields are already bound, since it reads the tax number and certificate
// number from their controls. The other sections have nothing to fill.
void AllowanceForm::format(report::Section& s) {
    if (s.name != u"GroupHeader1") return;
    QVector<Control>& c = s.controls;
    // Expected as three digits of year, two of month and two of day: 0980305 prints year 98, month
    // 03, day 05. Only the year goes through toInt and loses its leading zero. A blank date leaves
    // the field empty instead of printing the words around it.
    const QString date = value(QStringLiteral("日期")).toString().trimmed();
    for (int copy = 0; copy < 4; ++copy)
        c[date_[copy]].text = date.isEmpty() ? QString()
                                             : QStringLiteral("中華民國 %1 年 %2 月 %3 日")
                                                   .arg(date.left(3).toInt())
                                                   .arg(date.mid(3, 2), date.right(2));
    // The bound value as stored, untrimmed: one character a box.
    const QString taxId = c[taxSource_].text;
    // A number shorter than eight characters leaves the last boxes empty, a longer one is cut
    // after the eighth, and a leading blank keeps its box, moving the digits right.
    for (int copy = 0; copy < 4; ++copy)
        for (int box = 0; box < 8; ++box)
            c[box_[copy][box]].text = box < taxId.size() ? QString(taxId[box]) : QString();
    // The lines are queried once per certificate, into copy A only. This has to come before the
    // loop below, which would otherwise repeat cells not yet filled.
    FillCertificateLines(s, c[numberSource_].text.trimmed());
    for (int copy = 1; copy < 4; ++copy)
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 14; ++col)
                c[cell_[copy][row][col]].text = c[cell_[0][row][col]].text;
}

} // namespace billing
