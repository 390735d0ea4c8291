/*
 * Lays out two voucher sheets from rows of text prepared elsewhere. A table of controls fixes each
 * sheet's geometry; the constructor picks one and hands the base report a list of row indexes, by
 * which the formatting step looks each row up. Paging rests on row position alone: with N lines
 * per page, each Nth row is drawn tall, closes the grid with totals and signatures, and breaks the
 * page unless it is the last. This is right only when the rows arrive grouped by voucher and
 * padded to whole pages.
 */
#include "accounting/voucher_layouts.h"

#include "core/text.h"
#include "db/db.h"

using namespace report;

namespace accounting {

namespace {

// Position of each column in the rows handed over.
enum {
    // These follow the column order of the thirteen-column rows, where positions 1 to 3 carry
    // nothing used here. The names after kDate run on from 6 to 12, so a column added to the query
    // has to be matched here.
    kCompany = 0,
    kNumber = 4,
    kDate = 5,
    kCode,
    kName,
    kText,
    kDebit,
    kCredit,
    kDebitTotal,
    kCreditTotal
};

// Controls of the tall row (totals and signatures), hidden on ordinary rows.
bool onTallRowOnly(const QString& name) {
    // The prefix ties this to the tables below: a control that ordinary rows show too must not
    // start with "tall".
    return name.startsWith(u"tall");
}

// The grid is drawn in pieces, so x positions must agree between sections: V1 to V6 and D1 to D6
// share 90, 1620, 4950, 8100, 9450 and 10800. The tall row carries on where an ordinary row ends,
// its verticals running from 405 down 495 to the closing rule at 900. The voucher date spans the
// first two columns there, so no vertical stands at 1620.
const ControlDef kSheet1[] = {
    // section     name            kind   left top  width height font        align   bind
    {"PageHeader", "fld公司名稱", Field, 90, 0, 10710, 540, "標楷體 20", Center},
    {"PageHeader", "lbl抬頭", Field, 4320, 540, 2250, 540, "標楷體 16", Center},
    {"PageHeader", "lbl傳票號碼", Label, 90, 1215, 1260, 300, "", Left, "傳票號碼："},
    {"PageHeader", "fld傳票號碼", Field, 1350, 1215, 2340, 300, "新細明體 14"},
    {"PageHeader", "lbl頁次", Label, 9450, 1215, 810, 300, "", Left, "頁次："},
    {"PageHeader", "fld頁次", Field, 10260, 1215, 540, 300},
    {"PageHeader", "LineTop", Line, 90, 1530, 10710, 0},
    {"PageHeader", "LineBottom", Line, 90, 2025, 10710, 0},
    {"PageHeader", "V1", Line, 90, 1530, 0, 495},
    {"PageHeader", "V2", Line, 1620, 1530, 0, 495},
    {"PageHeader", "V3", Line, 4950, 1530, 0, 495},
    {"PageHeader", "V4", Line, 8100, 1530, 0, 495},
    {"PageHeader", "V5", Line, 9450, 1530, 0, 495},
    {"PageHeader", "V6", Line, 10800, 1530, 0, 495},
    {"PageHeader", "lbl會計科目", Label, 90, 1665, 1530, 300, "", Center, "會 計 科 目"},
    {"PageHeader", "lbl科目名稱", Label, 1620, 1665, 3330, 300, "", Center, "科　　目　　名　　稱"},
    {"PageHeader", "lbl摘要", Label, 4950, 1665, 3150, 300, "", Center, "摘　　　　要"},
    {"PageHeader", "lbl借方金額", Label, 8100, 1665, 1350, 300, "", Center, "借方金額"},
    {"PageHeader", "lbl貸方金額", Label, 9450, 1665, 1350, 300, "", Center, "貸方金額"},
    {"Detail", "fld會計科目", Field, 180, 75, 1440, 315},
    {"Detail", "fld科目名稱", Field, 1710, 75, 3240, 315},
    {"Detail", "fld摘要", Field, 5040, 75, 3060, 315},
    {"Detail", "fld借方金額", Field, 8100, 75, 1260, 315, "", Right},
    {"Detail", "fld貸方金額", Field, 9450, 75, 1260, 315, "", Right},
    {"Detail", "D1", Line, 90, 0, 0, 405},
    {"Detail", "D2", Line, 1620, 0, 0, 405},
    {"Detail", "D3", Line, 4950, 0, 0, 405},
    {"Detail", "D4", Line, 8100, 0, 0, 405},
    {"Detail", "D5", Line, 9450, 0, 0, 405},
    {"Detail", "D6", Line, 10800, 0, 0, 405},
    {"Detail", "LineRow", Line, 90, 405, 10710, 0},
    {"Detail", "tallV1", Line, 90, 405, 0, 495},
    {"Detail", "tallV2", Line, 4950, 405, 0, 495},
    {"Detail", "tallV3", Line, 8100, 405, 0, 495},
    {"Detail", "tallV4", Line, 9450, 405, 0, 495},
    {"Detail", "tallV5", Line, 10800, 405, 0, 495},
    {"Detail", "tallClose", Line, 90, 900, 10710, 0},
    {"Detail", "tallfld傳票日期", Field, 180, 540, 4680, 315, "新細明體 14", Center},
    {"Detail", "tall合計", Label, 5040, 540, 2970, 315, "", Center, "合　　　　計"},
    {"Detail", "tallfld借方合計", Field, 8100, 540, 1260, 315, "新細明體 14", Right},
    {"Detail", "tallfld貸方合計", Field, 9450, 540, 1260, 315, "新細明體 14", Right},
    {"Detail", "tall主管", Label, 180, 1170, 900, 300, "", Left, "主管："},
    {"Detail", "tall審核", Label, 4140, 1170, 900, 300, "", Left, "審核："},
    {"Detail", "tall製票", Label, 8100, 1170, 900, 300, "", Left, "製票："},
    {"Detail", "tallS1a", Line, 1080, 1530, 1755, 0},
    {"Detail", "tallS1b", Line, 1080, 1575, 1755, 0},
    {"Detail", "tallS2a", Line, 5040, 1530, 1755, 0},
    {"Detail", "tallS2b", Line, 5040, 1575, 1755, 0},
    {"Detail", "tallS3a", Line, 9000, 1530, 1755, 0},
    {"Detail", "tallS3b", Line, 9000, 1575, 1755, 0},
};

// Ordinary rows have no rule beneath them on this sheet. The verticals drop 330 on each row and
// 570 more on a tall one, meeting the closing rule at 900. The total label fills 180 to 8010, so
// the verticals at 1620 and 4950 end at 330.
const ControlDef kSheet2[] = {
    // Centred on the page and clear of the page number on its right.
    {"PageHeader", "fld公司名稱", Field, 2790, 0, 5310, 540, "標楷體 20", Center},
    {"PageHeader", "lbl頁次", Label, 8100, 120, 1080, 300, "", Left, "頁　　次:"},
    {"PageHeader", "fld頁次", Field, 9180, 120, 540, 300},
    {"PageHeader", "lbl傳票號碼", Label, 90, 765, 1260, 300, "", Left, "傳票號碼："},
    {"PageHeader", "fld傳票號碼", Field, 1350, 765, 2340, 300, "新細明體 14"},
    {"PageHeader", "lbl傳票日期", Label, 8460, 765, 1260, 300, "", Left, "傳票日期："},
    {"PageHeader", "fld傳票日期", Field, 9720, 765, 1080, 300},
    {"PageHeader", "LineTop", Line, 90, 1080, 10710, 0},
    {"PageHeader", "LineBottom", Line, 90, 1530, 10710, 0},
    {"PageHeader", "V1", Line, 90, 1080, 0, 450},
    {"PageHeader", "V2", Line, 1620, 1080, 0, 450},
    {"PageHeader", "V3", Line, 4950, 1080, 0, 450},
    {"PageHeader", "V4", Line, 8100, 1080, 0, 450},
    {"PageHeader", "V5", Line, 9450, 1080, 0, 450},
    {"PageHeader", "V6", Line, 10800, 1080, 0, 450},
    {"PageHeader", "lbl會計科目", Label, 90, 1170, 1530, 300, "", Center, "會 計 科 目"},
    {"PageHeader", "lbl科目名稱", Label, 1620, 1170, 3330, 300, "", Center, "科　　目　　名　　稱"},
    {"PageHeader", "lbl摘要", Label, 4950, 1170, 3150, 300, "", Center, "摘　　　　要"},
    {"PageHeader", "lbl借方金額", Label, 8100, 1170, 1350, 300, "", Center, "借方金額"},
    {"PageHeader", "lbl貸方金額", Label, 9450, 1170, 1350, 300, "", Center, "貸方金額"},
    {"Detail", "fld會計科目", Field, 180, 30, 1440, 300},
    {"Detail", "fld科目名稱", Field, 1710, 30, 3240, 300},
    {"Detail", "fld摘要", Field, 5040, 30, 3060, 300},
    {"Detail", "fld借方金額", Field, 8100, 30, 1260, 300, "", Right},
    {"Detail", "fld貸方金額", Field, 9450, 30, 1260, 300, "", Right},
    {"Detail", "D1", Line, 90, 0, 0, 330},
    {"Detail", "D2", Line, 1620, 0, 0, 330},
    {"Detail", "D3", Line, 4950, 0, 0, 330},
    {"Detail", "D4", Line, 8100, 0, 0, 330},
    {"Detail", "D5", Line, 9450, 0, 0, 330},
    {"Detail", "D6", Line, 10800, 0, 0, 330},
    {"Detail", "tallLineRow", Line, 90, 420, 10710, 0},
    {"Detail", "tallV1", Line, 90, 330, 0, 570},
    {"Detail", "tallV4", Line, 8100, 330, 0, 570},
    {"Detail", "tallV5", Line, 9450, 330, 0, 570},
    {"Detail", "tallV6", Line, 10800, 330, 0, 570},
    {"Detail", "tallClose", Line, 90, 900, 10710, 0},
    {"Detail", "tall合計", Label, 180, 540, 7830, 315, "", Center, "合　　　　　　　　　　　　計"},
    {"Detail", "tallfld借方合計", Field, 8100, 540, 1260, 315, "新細明體 14", Right},
    {"Detail", "tallfld貸方合計", Field, 9450, 540, 1260, 315, "新細明體 14", Right},
    {"Detail", "tall主管", Label, 180, 1125, 900, 300, "", Left, "主管："},
    {"Detail", "tall審核", Label, 4140, 1125, 900, 300, "", Left, "審核："},
    {"Detail", "tall製票", Label, 8100, 1125, 900, 300, "", Left, "製票："},
    {"Detail", "tallS1a", Line, 1080, 1470, 1755, 0},
    {"Detail", "tallS1b", Line, 1080, 1515, 1755, 0},
    {"Detail", "tallS2a", Line, 5040, 1470, 1755, 0},
    {"Detail", "tallS2b", Line, 5040, 1515, 1755, 0},
    {"Detail", "tallS3a", Line, 9000, 1470, 1755, 0},
    {"Detail", "tallS3b", Line, 9000, 1515, 1755, 0},
};

const SectionDef kSheet1Sections[] = {{"PageHeader", PageHeader, 2070}, {"Detail", Detail, 405}};
const SectionDef kSheet2Sections[] = {{"PageHeader", PageHeader, 1575}, {"Detail", Detail, 330}};

// "1040512" prints 104/05/12.
QString slashedDate(const QString& date) {
    const QString d = date.trimmed();
    if (d.isEmpty()) return {};
    // Below five characters nothing would remain for the year in front of month and day, so such
    // text prints as it is. Counting from the right lets the year have any length: "990512" gives
    // 99/05/12.
    if (d.size() < 5) return d;
    return d.left(d.size() - 4) + u'/' + d.mid(d.size() - 4, 2) + u'/' + d.right(2);
}

QString amountOrEmpty(const QString& text) {
    return db::val(text) == 0 ? QString() : core::FormatAmountText(text.trimmed());
}

} // namespace

VoucherSheetReport::VoucherSheetReport(VoucherSheet sheet, const QVector<QStringList>& rows,
                                       const VoucherSheetOptions& options)
    : sheet_(sheet), options_(options), rows_(rows) {
    if (sheet == VoucherSheet::Format1)
        define(kSheet1Sections, kSheet1);
    else
        define(kSheet2Sections, kSheet2);
    // The loop below and format() both divide by this value, so zero or a negative count becomes
    // one line per page.
    options_.linesPerPage = qMax(1, options_.linesPerPage);
    int start = 0;
    for (int i = 0; i < rows_.size(); ++i) {
        // Page numbers restart with each voucher. With 8 lines per page and a first voucher of 16
        // rows, rows 0 to 7 get page 1, rows 8 to 15 page 2, and row 16 opens the next voucher at
        // page 1 again. The test on i comes first because row 0 has no predecessor.
        if (i == 0 || rows_[i].value(kNumber) != rows_[i - 1].value(kNumber)) start = i;
        pageOf_ << (i - start) / options_.linesPerPage + 1;
    }
    QVector<QVariantList> index;
    for (int i = 0; i < rows_.size(); ++i)
        index << QVariantList{i};
    // Only the index goes to the base report; the texts stay in rows_ and format() fetches them by
    // it.
    setRows({QStringLiteral("row")}, index);
}

void VoucherSheetReport::reportStart() {
    page.landscape = false;
    // Only 傳票格式2 reads the half-sheet paper setting; 傳票格式1 stays on the half-letter sheet.
    if (options_.halfSheet)
        page.setHalfSheet(sheet_ == VoucherSheet::Format2 ? options_.halfSheetPaper : QString());
    page.setMargins(400, 400, 200, 0);
}

void VoucherSheetReport::format(Section& s) {
    const int r = value(QStringLiteral("row")).toInt();
    if (r < 0 || r >= rows_.size()) return;
    const QStringList& row = rows_[r];
    const int N = options_.linesPerPage;
    // Counted over all rows, not within the voucher: with N = 8, rows 7, 15 and 23 are tall. A
    // voucher that did not fill its pages would push the totals of those after it off their last
    // row.
    const bool tall = (r + 1) % N == 0;
    if (s.band == PageHeader) {
        s[QStringLiteral("fld公司名稱")].text =
            sheet_ == VoucherSheet::Format1 ? row.value(kCompany)
                                            : row.value(kCompany) + QStringLiteral("－") + options_.title;
        // Controls that only one sheet has are fetched with find() and tested; those named in both
        // tables are indexed directly. The second sheet has no separate title control, so its
        // title is joined to the company name above.
        if (Control* title = s.find(QStringLiteral("lbl抬頭"))) title->text = options_.title;
        s[QStringLiteral("fld傳票號碼")].text = row.value(kNumber);
        s[QStringLiteral("fld頁次")].text = u' ' + QString::number(pageOf_[r]);
        if (Control* date = s.find(QStringLiteral("fld傳票日期"))) date->text = slashedDate(row.value(kDate));
        return;
    }
    if (s.band != Detail) return;
    const bool tallHeight = tall;
    // The height has to take in the lowest signature line: 1575 within 1620 on the first sheet,
    // 1515 within 1530 on the second.
    s.height = tallHeight ? (sheet_ == VoucherSheet::Format1 ? 1620 : 1530)
                          : (sheet_ == VoucherSheet::Format1 ? 405 : 330);
    for (Control& c : s.controls)
        if (onTallRowOnly(c.name)) c.visible = tallHeight;
    const bool debit = db::val(row.value(kDebit)) != 0;
    s[QStringLiteral("fld會計科目")].text = row.value(kCode);
    s[QStringLiteral("fld科目名稱")].text = row.value(kName);
    s[QStringLiteral("fld摘要")].text = row.value(kText);
    // Credit sides (and sides without an amount) print indented.
    s[QStringLiteral("fld會計科目")].left = debit ? 180 : 360;
    s[QStringLiteral("fld科目名稱")].left = debit ? 1710 : 1980;
    s[QStringLiteral("fld借方金額")].text = debit ? amountOrEmpty(row.value(kDebit)) : QString();
    s[QStringLiteral("fld貸方金額")].text = amountOrEmpty(row.value(kCredit));
    // True when the voucher goes on to another page. Of 16 rows at 8 per page, row 7 prints stars
    // and row 15 the totals. Both fields are filled on ordinary rows too, where they stay hidden.
    const bool runsOn = tall && r + 1 < rows_.size() && rows_[r + 1].value(kNumber) == row.value(kNumber);
    const QString stars = QStringLiteral("********");
    s[QStringLiteral("tallfld借方合計")].text =
        runsOn ? stars : core::FormatAmountText(row.value(kDebitTotal));
    s[QStringLiteral("tallfld貸方合計")].text =
        runsOn ? stars : core::FormatAmountText(row.value(kCreditTotal));
    if (Control* date = s.find(QStringLiteral("tallfld傳票日期"))) date->text = slashedDate(row.value(kDate));
    s.newPageAfter = tall && r + 1 < rows_.size();
}

} // namespace accounting
