/*
 * Lays out and fills two printed reports: the quotation sheet, with or without unit prices, and
 * the list of quotations. Static tables give each section its controls; a control that names a
 * column takes its text from the row, and the rest get theirs in format(). The sheet is fed from
 * outside through 取得欲列印陣列資料, while the list reads its own rows in its constructor. Both keep
 * running state (row_, or count_ and total_) that reportStart() resets and the Detail branch of
 * format() advances, so Detail must be formatted once per row and in row order.
 */
#include "quotes/quote_reports.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "report/format.h"

namespace quotes {

namespace {

using report::Box;
using report::Center;
using report::Field;
using report::Label;
using report::Left;
using report::Line;
using report::Right;

// Height of an ordinary Detail row and of the row that also carries the foot block. A full page
// takes 14 x 420 + 4770 = 10650 below the heading. The foot height must reach past the lowest
// control, the signature box, which ends at 4140 + 540 = 4680.
constexpr int kRowHeight = 420, kFootHeight = 4770;

// Controls shared by both sheets; the line columns differ and are added per layout.
const report::SectionDef kSheetSections[] = {
    {"PageHeader", report::PageHeader, 3975},
    {"Detail", report::Detail, kRowHeight},
    {"PageFooter", report::PageFooter, 0},
};

// Opening entries of both layout tables. The foot block is not a section of its own: its controls
// sit in Detail, below the row at tops from 430, and format() hides them on ordinary rows.
// fld公司地址, fld報價日期, fld合計 and fld稅額 name no column because format() writes them. The frame runs
// from 90 to 90 + 10890 = 10980, where the right-hand lines stand, so a change of width has to
// move both.
#define QUOTE_SHEET_COMMON                                                                                   \
    {"PageHeader", "fld公司名稱", Field, 90, 0, 10890, 540, "標楷體 20", Center, "公司名稱"},                \
        {"PageHeader", "fld公司地址", Field, 90, 540, 10890, 270, "新細明體 11", Center},                    \
        {"PageHeader", "報價單", Label, 4500, 900, 2070, 540, "標楷體 18", Center, "報 價 單"},              \
        {"PageHeader", "lbl訂購數量", Label, 8460, 1395, 1260, 360, "新細明體 12", Left, "訂購數量："},      \
        {"PageHeader", "fld訂購數量", Field, 9720, 1395, 1260, 360, "新細明體 12", Left, "訂購數量"},        \
        {"PageHeader", "Label40", Label, 90, 1755, 1080, 360, "新細明體 14", Center, "客戶："},              \
        {"PageHeader", "fld客戶名稱", Field, 990, 1710, 7380, 360, "新細明體 16", Left, "客戶全銜", "", 1,   \
         report::PartyName},                                                                                 \
        {"PageHeader", "Label13", Label, 8460, 1755, 1260, 360, "新細明體 12", Left, "報價日期："},          \
        {"PageHeader", "fld報價日期", Field, 9720, 1755, 1260, 360, "新細明體 12", Left},                    \
        {"PageHeader", "Label18", Label, 90, 2250, 1260, 360, "新細明體 14", Center, "印件名稱"},            \
        {"PageHeader", "fld印件名稱", Field, 1440, 2250, 3960, 360, "新細明體 14", Left, "印件名稱"},        \
        {"PageHeader", "Label41", Label, 5400, 2250, 1260, 360, "新細明體 14", Center, "聯  絡  人"},        \
        {"PageHeader", "fld聯絡人", Field, 6750, 2250, 4230, 360, "新細明體 14", Left, "聯絡人"},            \
        {"PageHeader", "Label20", Label, 90, 2700, 1260, 360, "新細明體 14", Center, "成品規格"},            \
        {"PageHeader", "fld成品規格", Field, 1440, 2700, 3960, 360, "新細明體 14", Left, "成品規格"},        \
        {"PageHeader", "Label36", Label, 5400, 2700, 1260, 360, "新細明體 14", Center, "報價單號"},          \
        {"PageHeader", "fld報價單號", Field, 6750, 2700, 4230, 360, "新細明體 14", Left, "報價單號"},        \
        {"PageHeader", "Label16", Label, 90, 3150, 1260, 360, "新細明體 14", Center, "聯絡電話"},            \
        {"PageHeader", "fld聯絡電話", Field, 1440, 3150, 3960, 360, "新細明體 14", Left, "聯絡電話"},        \
        {"PageHeader", "Label17", Label, 5400, 3150, 1260, 360, "新細明體 14", Center, "傳真電話"},          \
        {"PageHeader", "fld傳真電話", Field, 6750, 3150, 4230, 360, "新細明體 14", Left, "傳真電話"},        \
        {"PageHeader", "LineBoxTop", Line, 90, 2160, 10890, 0},                                              \
        {"PageHeader", "LineBoxLeft", Line, 90, 2160, 0, 1980},                                              \
        {"PageHeader", "LineBoxRight", Line, 10980, 2160, 0, 1980},                                          \
        {"PageHeader", "LineRow1", Line, 90, 2610, 10890, 0},                                                \
        {"PageHeader", "LineRow2", Line, 90, 3060, 10890, 0},                                                \
        {"PageHeader", "LineRow3", Line, 90, 3510, 10890, 0},                                                \
        {"PageHeader", "LineCol1", Line, 1350, 2160, 0, 1350},                                               \
        {"PageHeader", "LineCol2", Line, 5400, 2160, 0, 1350},                                               \
        {"PageHeader", "LineCol3", Line, 6660, 2160, 0, 1350},                                               \
        {"Detail", "lbl_D", Label, 0, 0, 0, kRowHeight}, {"Detail", "line_D", Line, 90, 0, 0, 450},          \
        {"Detail", "line_DR", Line, 10980, 0, 0, 450}, {"Detail", "line", Line, 90, 375, 10890, 0},          \
        {"Detail", "fld內容", Field, 180, 45, 3960, 270, "新細明體 12", Left, "內容"},                       \
        {"Detail", "Label22", Label, 180, 540, 1260, 270, "新細明體 12", Left, "備        註："},            \
        {"Detail", "fld備註", Field,           1440, 540, 8820, 2340, "新細明體 12", Left, "備註",           \
         "",       1,         report::WordWrap},                                                             \
        {"Detail", "Label23", Label, 213, 3260, 1204, 354, "新細明體 14", Left, "總金額："},                 \
        {"Detail", "Label24", Label, 8190, 3060, 720, 270, "新細明體 12", Center, "金額"},                   \
        {"Detail", "Label26", Label, 8910, 3060, 540, 270, "新細明體 12", Left, "NT$"},                      \
        {"Detail", "fld合計", Field, 9450, 3030, 1440, 360, "新細明體 14", Right},                           \
        {"Detail", "Label25", Label, 8190, 3500, 720, 270, "新細明體 12", Center, "稅額"},                   \
        {"Detail", "Label27", Label, 8910, 3500, 540, 270, "新細明體 12", Left, "NT$"},                      \
        {"Detail", "fld稅額", Field, 9450, 3465, 1440, 375, "新細明體 14", Right},                           \
        {"Detail", "Label28", Label, 105, 4260, 1155, 360, "新細明體 12", Center, "主     管"},              \
        {"Detail", "Label29", Label, 4140, 4260, 1080, 360, "新細明體 12", Center, "審     核"},             \
        {"Detail", "Label30", Label, 7650, 4260, 1065, 360, "新細明體 12", Center, "業     務"},             \
        {"Detail", "FootTop", Line, 90, 430, 10890, 0}, {"Detail", "FootLeft", Line, 90, 450, 0, 3420},      \
        {"Detail", "FootRight", Line, 10980, 450, 0, 3420},                                                  \
        {"Detail", "FootRemark", Line, 90, 2970, 10890, 0},                                                  \
        {"Detail", "FootAmountLeft", Line, 8190, 2970, 0, 900},                                              \
        {"Detail", "FootAmountMid", Line, 8910, 2970, 0, 900},                                               \
        {"Detail", "FootAmountRow", Line, 8190, 3420, 2790, 0},                                              \
        {"Detail", "FootBottom", Line, 90, 3870, 10890, 0},                                                  \
        {"Detail", "SignBox", Box, 90, 4140, 10890, 540}, {"Detail", "Sign1", Line, 1260, 4140, 0, 540},     \
        {"Detail", "Sign2", Line, 4140, 4140, 0, 540}, {"Detail", "Sign3", Line, 5220, 4140, 0, 540},        \
        {"Detail", "Sign4", Line, 7650, 4140, 0, 540}, {                                                     \
        "Detail", "Sign5", Line, 8730, 4140, 0, 540                                                          \
    }

// Adds the six line columns, the last ending at 9630 + 1260 = 10890, inside the frame line at
// 10980. Headings, underlines and Detail fields are separate entries, so moving a column means
// changing all three. The unit price has an optional third decimal, in line with the three
// decimals kQuoteColumns gives 單價. fld總計 names no column; format() composes its text.
const report::ControlDef kPricedSheet[] = {
    QUOTE_SHEET_COMMON,
    {"PageHeader", "Field1", Label, 180, 3600, 3960, 300, "新細明體 12", Center, "內　　　　　　　　　容"},
    {"PageHeader", "Field2", Label, 4230, 3600, 1800, 300, "新細明體 12", Center, "規          格"},
    {"PageHeader", "Field3", Label, 6120, 3600, 1260, 300, "新細明體 12", Center, "數　量"},
    {"PageHeader", "Field4", Label, 7470, 3600, 720, 300, "新細明體 12", Center, "單 位"},
    {"PageHeader", "Field5", Label, 8280, 3600, 1260, 300, "新細明體 12", Center, "單　價"},
    {"PageHeader", "Field6", Label, 9630, 3600, 1260, 300, "新細明體 12", Center, "金　額"},
    {"PageHeader", "Under1", Line, 180, 3960, 3960, 0},
    {"PageHeader", "Under2", Line, 4230, 3960, 1800, 0},
    {"PageHeader", "Under3", Line, 6120, 3960, 1260, 0},
    {"PageHeader", "Under4", Line, 7470, 3960, 720, 0},
    {"PageHeader", "Under5", Line, 8280, 3960, 1260, 0},
    {"PageHeader", "Under6", Line, 9630, 3960, 1260, 0},
    {"Detail", "fld規格", Field, 4230, 45, 1800, 270, "新細明體 12", Left, "規格"},
    {"Detail", "fld數量", Field, 6120, 45, 1260, 270, "新細明體 12", Right, "數量", "###,###,##0.00"},
    {"Detail", "fld單位", Field, 7560, 45, 630, 270, "新細明體 12", Left, "單位"},
    {"Detail", "fld單價", Field, 8280, 45, 1260, 270, "新細明體 12", Right, "單價", "###,###,##0.00#"},
    {"Detail", "fld金額", Field, 9630, 45, 1260, 270, "新細明體 12", Right, "金額", "#,##0"},
    {"Detail", "fld總計", Field, 1350, 3240, 6750, 375, "新細明體 16 bold", Left},
};

// The same sheet without 單價: its width goes to the other columns, which still end at 9450 + 1440 =
// 10890. The rows fed in carry the unit price all the same; it is merely not laid out. Field5,
// Under5 and fld單價 do not exist here, so format() must not address them by name.
const report::ControlDef kUnpricedSheet[] = {
    QUOTE_SHEET_COMMON,
    {"PageHeader", "Field1", Label, 180, 3600, 4590, 300, "新細明體 12", Center, "內　　　　　　　　　容"},
    {"PageHeader", "Field2", Label, 4860, 3600, 2160, 300, "新細明體 12", Center, "規          格"},
    {"PageHeader", "Field3", Label, 7110, 3600, 1440, 300, "新細明體 12", Center, "數        量"},
    {"PageHeader", "Field4", Label, 8640, 3600, 720, 300, "新細明體 12", Center, "單 位"},
    {"PageHeader", "Field6", Label, 9450, 3600, 1440, 300, "新細明體 12", Center, "金        額"},
    {"PageHeader", "Under1", Line, 180, 3960, 4590, 0},
    {"PageHeader", "Under2", Line, 4860, 3960, 2160, 0},
    {"PageHeader", "Under3", Line, 7110, 3960, 1440, 0},
    {"PageHeader", "Under4", Line, 8640, 3960, 720, 0},
    {"PageHeader", "Under6", Line, 9450, 3960, 1440, 0},
    {"Detail", "fld規格", Field, 4860, 45, 2160, 270, "新細明體 12", Left, "規格"},
    {"Detail", "fld數量", Field, 7110, 45, 1440, 270, "新細明體 12", Right, "數量", "###,###,##0.00"},
    {"Detail", "fld單位", Field, 8730, 45, 630, 270, "新細明體 12", Left, "單位"},
    {"Detail", "fld金額", Field, 9450, 45, 1440, 270, "新細明體 12", Right, "金額", "#,##0"},
    {"Detail", "fld總計", Field, 1350, 3240, 6660, 375, "新細明體 16 bold", Left},
};
#undef QUOTE_SHEET_COMMON

// Controls of the foot block: shown on the 15th row of a page only.
bool inFootBlock(const report::Control& c) {
    // Meant for Detail controls only, since heading controls also have tops beyond 430. The
    // ordinary row uses tops 0, 45 and 375, and the foot starts with FootTop at 430, so a new row
    // control must stay above 430 or it will show on foot rows alone. For example, the row rule at
    // 375 gives false and the remark label at 540 gives true.
    return c.top >= 430 && c.name != u"line_D" && c.name != u"line_DR" && c.name != u"lbl_D";
}

QString wholeAmount(const QVariant& v) {
    return report::formatNumber(db::val(v), QStringLiteral("###,###,##0"));
}

} // namespace

// Cuts from the right, so the year may have two or three digits: "1130105" gives "113/01/05" and
// "991231" gives "99/12/31". The pass through toInt() drops the year's leading zeros. Text under
// five characters has no year in front of its last four and is returned trimmed but otherwise
// unchanged, which also keeps an empty date empty.
QString SlashedRocDate(const QString& roc) {
    const QString d = roc.trimmed();
    if (d.size() < 5) return d;
    return QString::number(d.left(d.size() - 4).toInt()) + u'/' + d.mid(d.size() - 4, 2) + u'/' + d.right(2);
}

// The choice of table fixes the layout for the life of the object; format() serves both because it
// only touches controls that the two tables share.
QuoteSheet::QuoteSheet(bool withPrices) : withPrices_(withPrices) {
    if (withPrices)
        define(kSheetSections, kPricedSheet, "新細明體 12");
    else
        define(kSheetSections, kUnpricedSheet, "新細明體 12");
    page.printWidth = withPrices ? 11040 : 11025;
}

// Must be called before the report runs. The base class gets the rows for the controls bound to a
// column, and rows_ keeps them for access by position and for looking one row ahead. Both must
// hold the same rows in the same order, or row_ would point at a different row than the bound
// controls show.
void QuoteSheet::取得欲列印陣列資料(const db::ListRows& rows) {
    rows_ = rows.rows;
    setRows(rows.columns, rows.rows);
}

void QuoteSheet::reportStart() {
    // format() counts rows itself, so a second run of the same object would start beyond the data
    // without this reset.
    row_ = 0;
    page.landscape = false;
    page.setMargins(400, 400, 200, 0);
}

// row_ is the index of the Detail row that comes next. The page heading reads it without advancing
// it, so it describes the first row of its page, provided the heading is formatted before that
// row.
void QuoteSheet::format(report::Section& s) {
    // Columns by position, as 報價單查詢 fixes them.
    const int r = row_;
    // Gives an empty string for a row or column out of range, so looking at row r + 1 needs no
    // check of its own and short rows print blanks.
    const auto at = [this](int row, int col) {
        return row >= 0 && row < rows_.size() && col < rows_[row].size() ? core::TrimmedText(rows_[row][col])
                                                                         : QString();
    };
    if (s.name == u"PageHeader") {
        // Positions 1, 2 and 3 are the company's address, telephone and fax in the SELECT of
        // PrepareQuotePrint(). Reordering that SELECT silently changes what is printed here and in
        // the amounts below.
        s["fld公司地址"].text =
            at(r, 1) + QStringLiteral("　TEL：") + at(r, 2) + QStringLiteral("　FAX：") + at(r, 3);
        s["fld報價日期"].text = SlashedRocDate(at(r, 6));
        // Tests the text already in the control, which comes from the bound column. Only "0" hides
        // the caption and the value together; an empty text leaves both visible.
        const bool showQuantity = s["fld訂購數量"].text.trimmed() != u"0";
        s["lbl訂購數量"].visible = showQuantity;
        s["fld訂購數量"].visible = showQuantity;
        return;
    }
    if (s.name != u"Detail") return;
    // True for r = 14, 29, 44 and so on. This relies on PrepareQuotePrint() padding each quotation
    // to a multiple of kSheetLines; otherwise a quotation would begin in the middle of a page and
    // the foot would close the wrong one.
    const bool foot = (r + 1) % kSheetLines == 0;
    // Height and visibility are set on every row, not just on foot rows, so that the row after a
    // foot goes back to 420 with the foot controls hidden.
    s.height = foot ? kFootHeight : kRowHeight;
    for (report::Control& c : s.controls)
        if (inFootBlock(c)) c.visible = foot;
    // On the foot row FootTop at 430 closes the table, so the row's own rule at 375 is left out.
    s["line"].visible = !foot;
    // The totals belong to the quotation and are repeated on each of its rows, so any row can
    // supply them. They are written on every row but seen only where the foot is visible.
    s["fld合計"].text = wholeAmount(at(r, 20));
    s["fld稅額"].text = wholeAmount(at(r, 21));
    s["fld總計"].text = QStringLiteral("NT$ ") + wholeAmount(at(r, 22)) + QStringLiteral(" 元整");
    // A quotation of 20 lines is padded to 30 rows. At r = 14 the next row has the same number in
    // column 5, so the foot gets marks; at r = 29 the next row has another number or does not
    // exist, and the amounts stay.
    const bool last = r + 1 >= rows_.size();
    // The same quotation goes on overleaf: marks instead of its amounts.
    if (foot && !last && at(r + 1, 5) == at(r, 5)) {
        s["fld合計"].text = QStringLiteral("***********");
        s["fld稅額"].text = QStringLiteral("***********");
        s["fld總計"].text = QStringLiteral("接  下  頁");
    }
    // The last row asks for no new page, which would otherwise add an empty sheet at the end.
    s.newPageAfter = foot && !last;
    // Done in the Detail branch alone; advancing in the heading as well would skip a row on each
    // page.
    ++row_;
}

// --- the list ---

namespace {

// The titles and column headings sit in a group header marked to repeat on every page, while the
// page header and footer have no height. The totals go in the group footer, after the rows.
const report::SectionDef kListSections[] = {
    {"PageHeader", report::PageHeader, 0},
    {"GroupHeader1", report::GroupHeader, 2175, "", report::RepeatOnEveryPage},
    {"Detail", report::Detail, 420},
    {"GroupFooter1", report::GroupFooter, 495},
    {"PageFooter", report::PageFooter, 0},
};

// Each column appears as heading (h), underline (u) and Detail field with the same left edge and
// width, so the three must be changed together. txt報價日期 and txt成交單價 name no column because
// format() shapes their text first.
const report::ControlDef kListControls[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10710, 540, "標楷體 20", Center},
    {"GroupHeader1", "lbl報表", Label, 4050, 540, 2790, 540, "標楷體 18", Center, "", "", 1, report::Border},
    {"GroupHeader1", "lbl頁次", Label, 8730, 1215, 1275, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 9795, 1215, 1005, 270, "", Left, "{page}"},
    {"GroupHeader1", "lbl報價日期", Label, 90, 1485, 1290, 270, "", Left, "報價日期："},
    {"GroupHeader1", "txt報價日期_起", Label, 1170, 1485, 900, 270, "", Center},
    {"GroupHeader1", "lbl至", Label, 2070, 1485, 270, 270, "", Center, "～"},
    {"GroupHeader1", "txt報價日期_末", Label, 2340, 1485, 900, 270, "", Center},
    {"GroupHeader1", "lbl印表日期", Label, 8730, 1485, 1275, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 9795, 1485, 1005, 270, "", Left},
    {"GroupHeader1", "LineTop", Line, 90, 1800, 10710, 0},
    {"GroupHeader1", "h1", Label, 90, 1860, 1080, 270, "", Center, "報價單號"},
    {"GroupHeader1", "h2", Label, 1215, 1860, 630, 270, "", Center, "日期"},
    {"GroupHeader1", "h3", Label, 1890, 1860, 1080, 270, "", Center, "客　戶"},
    {"GroupHeader1", "h4", Label, 3015, 1860, 3420, 270, "", Center, "印　　 件　　 名　　 稱"},
    {"GroupHeader1", "h5", Label, 6480, 1860, 900, 270, "", Center, "訂購數量"},
    {"GroupHeader1", "h6", Label, 7425, 1860, 900, 270, "", Center, "成交單價"},
    {"GroupHeader1", "h7", Label, 8370, 1860, 900, 270, "", Center, "成交總價"},
    {"GroupHeader1", "h8", Label, 9315, 1860, 1485, 270, "", Center, "聯 絡 電 話"},
    {"GroupHeader1", "u1", Line, 90, 2160, 1080, 0},
    {"GroupHeader1", "u2", Line, 1215, 2160, 630, 0},
    {"GroupHeader1", "u3", Line, 1890, 2160, 1080, 0},
    {"GroupHeader1", "u4", Line, 3015, 2160, 3420, 0},
    {"GroupHeader1", "u5", Line, 6480, 2160, 900, 0},
    {"GroupHeader1", "u6", Line, 7425, 2160, 900, 0},
    {"GroupHeader1", "u7", Line, 8370, 2160, 900, 0},
    {"GroupHeader1", "u8", Line, 9315, 2160, 1485, 0},
    {"Detail", "txt報價單號", Field, 90, 75, 1080, 270, "", Center, "報價單號"},
    {"Detail", "txt報價日期", Field, 1215, 75, 630, 270, "", Center},
    {"Detail", "txt客戶簡稱", Field, 1890, 75, 1080, 270, "", Left, "客戶簡稱"},
    {"Detail", "txt印件名稱", Field, 3015, 75, 3420, 270, "", Left, "印件名稱"},
    {"Detail", "txt數量", Field, 6480, 75, 900, 270, "", Right, "數量", "#,##0"},
    {"Detail", "txt成交單價", Field, 7425, 75, 900, 270, "", Right},
    {"Detail", "txt成交總價", Field, 8370, 75, 900, 270, "", Right, "成交總價", "#,##0"},
    {"Detail", "txt聯絡電話", Field, 9315, 75, 1485, 270, "", Left, "聯絡電話"},
    {"Detail", "LineRow", Line, 90, 405, 10710, 0},
    {"GroupFooter1", "lbl合計", Label, 90, 90, 1260, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1170, 90, 540, 270, "", Center},
    {"GroupFooter1", "lbl件", Label, 1710, 90, 360, 270, "", Center, "件"},
    {"GroupFooter1", "txt成交總價合計", Label, 7380, 60, 1890, 360, "新細明體 12", Right},
    {"GroupFooter1", "LineFoot", Line, 90, 450, 10710, 0},
};

} // namespace

QuoteListReport::QuoteListReport(const QString& openMode, const QuoteListRange& range,
                                 const QString& companyName)
    : title_(openMode), company_(companyName) {
    define(kListSections, kListControls, "新細明體 11");
    // The same open end that QuoteListRows() uses for an empty date, so the printed range agrees
    // with the rows selected.
    const QString to = range.dateTo.trimmed().isEmpty() ? QStringLiteral("9999999") : range.dateTo.trimmed();
    // The date goes through a number, which drops the year's leading zero: "0991231" becomes
    // 991231 and prints as "99/12/31".
    dateFrom_ = report::formatNumber(db::val(range.dateFrom), QStringLiteral("###/##/##"));
    dateTo_ = report::formatNumber(db::val(to), QStringLiteral("###/##/##"));
    // The query runs at construction, so the report prints the data as it stood then, however late
    // it is printed.
    const db::ListRows rows = QuoteListRows(range);
    setRows(rows.columns, rows.rows);
}

void QuoteListReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
    // The count and the sum build up while Detail rows are formatted; without the reset a second
    // run would add to the first.
    count_ = 0;
    total_ = core::Exact();
}

void QuoteListReport::format(report::Section& s) {
    if (s.name == u"GroupHeader1") {
        s["txt公司名稱"].text = company_;
        s["lbl報表"].text = title_;
        s["txt報價日期_起"].text = dateFrom_;
        s["txt報價日期_末"].text = dateTo_;
        s["txt印表日期"].text = core::TodayRocSlashed();
    } else if (s.name == u"Detail") {
        // Only month and day fit the column: "1130105" becomes "113/01/05" and its last five
        // characters give "01/05". A blank date is tested on the raw value and printed blank,
        // because its numeric form would no longer show that it was empty.
        const QString date =
            report::formatNumber(db::val(value(QStringLiteral("報價日期"))), QStringLiteral("###/##/##"));
        s["txt報價日期"].text =
            value(QStringLiteral("報價日期")).toString().trimmed().isEmpty() ? QString() : date.right(5);
        s["txt成交單價"].text =
            core::FormatAmountText(core::AmountText(db::val(value(QStringLiteral("成交單價")))));
        ++count_;
        // Adds the stored value as core::Exact, not as a double, so a long list collects no binary
        // rounding error. The footer is right only after each row has passed here once.
        total_ += core::Exact::stored(value(QStringLiteral("成交總價")));
    } else if (s.name == u"GroupFooter1") {
        s["txt筆數"].text = QString::number(count_);
        s["txt成交總價合計"].text = report::formatNumber(total_, QStringLiteral("#,##0"));
    }
}

} // namespace quotes
