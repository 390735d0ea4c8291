/*
 * Lays out the general journal and the cash book, and makes the amount, date and heading texts
 * they print. Each report hands its section table, control table and rows to the report base when
 * constructed; reportStart then sets the page and resets the running figures, and format fills in
 * each section as it comes up. Bound fields take their text from the row, while the others are
 * filled by name in format. Totals and the running balance grow as Detail sections are formatted,
 * so the footer figures depend on the detail rows having gone through first, in order and once
 * each.
 */
#include "accounting/ledger_reports.h"

#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/decimal.h"
#include "report/format.h"

using namespace report;

namespace accounting {

namespace {

// GroupHeader1 has no group field, so it spans the whole run: its header repeats on every page and
// its footer carries the totals. GroupHeader2 breaks on key值, one voucher per group. It has no
// height of its own and exists for its footer, where LineVoucher rules off the voucher.
const SectionDef kJournalSections[] = {
    {"GroupHeader1", GroupHeader, 2175, "", RepeatOnEveryPage},
    {"GroupHeader2", GroupHeader, 0, "key值"},
    {"Detail", Detail, 360},
    {"GroupFooter2", GroupFooter, 15},
    {"GroupFooter1", GroupFooter, 465},
};

// A column's heading label, its rule and its detail field share the same left and width, so moving
// a column means changing all three. The totals are wider than their columns but end on the same
// right edge: 7920 + 1800 and 8730 + 990 both give 9720. Fields without a bind name are filled by
// format, which looks them up by these names.
const ControlDef kJournalControls[] = {
    // section       name           kind   left  top   width height font         align   bind
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 10710, 540, "標楷體 20", Center},
    {"GroupHeader1", "lbl標題", Label, 4230, 540, 2430, 540, "標楷體 18", Center, "普通日記帳"},
    {"GroupHeader1", "lbl頁次", Label, 8910, 1215, 1080, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 9990, 1215, 900, 270, "", Left},
    {"GroupHeader1", "lbl傳票日期", Label, 90, 1485, 1080, 270, "", Left, "傳票日期："},
    {"GroupHeader1", "txt日期_起", Field, 1080, 1485, 810, 270, "", Center},
    {"GroupHeader1", "lbl至", Label, 1890, 1485, 270, 270, "", Center, "～"},
    {"GroupHeader1", "txt日期_末", Field, 2160, 1485, 810, 270, "", Center},
    {"GroupHeader1", "lbl印表日期", Label, 8910, 1485, 1080, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 9990, 1485, 915, 270, "", Left},
    {"GroupHeader1", "Line1", Line, 90, 1800, 10710, 0, "", Left, "", "", 3},
    {"GroupHeader1", "lbl日期", Label, 90, 1875, 810, 270, "", Center, "日　期"},
    {"GroupHeader1", "lbl傳票號碼", Label, 945, 1875, 1080, 270, "", Center, "傳票號碼"},
    {"GroupHeader1", "lbl類別", Label, 2070, 1875, 450, 270, "", Center, "類別"},
    {"GroupHeader1", "lbl會計科目", Label, 2565, 1875, 990, 270, "", Center, "會計科目"},
    {"GroupHeader1", "lbl科目名稱", Label, 3600, 1875, 2250, 270, "", Center, "科　目　名　稱"},
    {"GroupHeader1", "lbl說明", Label, 5895, 1875, 2790, 270, "", Center, "說　　　　明"},
    {"GroupHeader1", "lbl借方金額", Label, 8730, 1875, 990, 270, "", Center, "借方金額"},
    {"GroupHeader1", "lbl貸方金額", Label, 9810, 1875, 990, 270, "", Center, "貸方金額"},
    {"GroupHeader1", "Rule1", Line, 90, 2160, 810, 0},
    {"GroupHeader1", "Rule2", Line, 945, 2160, 1080, 0},
    {"GroupHeader1", "Rule3", Line, 2070, 2160, 450, 0},
    {"GroupHeader1", "Rule4", Line, 2565, 2160, 990, 0},
    {"GroupHeader1", "Rule5", Line, 3600, 2160, 2250, 0},
    {"GroupHeader1", "Rule6", Line, 5895, 2160, 2790, 0},
    {"GroupHeader1", "Rule7", Line, 8730, 2160, 990, 0},
    {"GroupHeader1", "Rule8", Line, 9810, 2160, 990, 0},
    {"Detail", "txt傳票日期", Field, 90, 75, 810, 270, "", Center, "日期", "###/##/##"},
    {"Detail", "txt傳票號碼", Field, 945, 75, 1080, 270, "", Center, "傳票單號"},
    {"Detail", "txt類別", Field, 2070, 75, 450, 270, "", Center, "類別1"},
    {"Detail", "txt會計科目", Field, 2565, 75, 990, 270, "", Left, "會計科目"},
    {"Detail", "txt科目名稱", Field, 3600, 75, 2250, 270, "", Left, "科目名稱"},
    {"Detail", "txt摘要", Field, 5895, 75, 2790, 270, "", Left, "說明"},
    {"Detail", "txt借方金額", Field, 8730, 75, 990, 270, "", Right, "借方金額", "#,##0"},
    {"Detail", "txt貸方金額", Field, 9810, 75, 990, 270, "", Right, "貸方金額", "#,##0"},
    {"GroupFooter2", "LineVoucher", Line, 90, 0, 10710, 0},
    {"GroupFooter1", "lbl合計", Label, 90, 90, 1350, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt借方合計", Field, 7920, 90, 1800, 270, "新細明體 11", Right},
    {"GroupFooter1", "txt貸方合計", Field, 9720, 90, 1080, 270, "新細明體 11", Right},
    {"GroupFooter1", "LineEnd", Line, 90, 450, 10710, 0, "", Left, "", "", 3},
};

// There is no voucher group here; each row is ruled off by LineRow in Detail. The header height of
// 2265 includes the opening row, and format changes it page by page.
const SectionDef kCashBookSections[] = {
    {"GroupHeader1", GroupHeader, 2265, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},
    {"GroupFooter1", GroupFooter, 495},
};

// The 對方科目 heading spans two detail fields, the account code and its name, from 90 to 4500. The
// three amount fields in Detail have no bind name on purpose: format swaps the two sides and works
// out the balance, so binding them to the stored columns would print the wrong side.
const ControlDef kCashBookControls[] = {
    // section       name           kind   left  top   width height font         align   bind
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 14490, 540, "標楷體 20", Center},
    {"GroupHeader1", "lbl標題", Label, 6120, 540, 2430, 540, "標楷體 18", Center, "現 金 帳"},
    {"GroupHeader1", "lbl頁次", Label, 12510, 945, 1170, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 13590, 945, 1005, 270, "", Left},
    {"GroupHeader1", "lbl起迄日期", Label, 90, 1215, 1170, 270, "", Left, "起迄日期："},
    {"GroupHeader1", "txt日期_起", Field, 1170, 1215, 900, 270, "", Center},
    {"GroupHeader1", "lbl至", Label, 2070, 1215, 270, 270, "", Center, "～"},
    {"GroupHeader1", "txt日期_末", Field, 2340, 1215, 900, 270, "", Center},
    {"GroupHeader1", "lbl印表日期", Label, 12510, 1215, 1170, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 13575, 1215, 1005, 270, "", Left},
    {"GroupHeader1", "Line1", Line, 90, 1530, 14490, 0, "", Left, "", "", 3},
    {"GroupHeader1", "lbl對方科目", Label, 90, 1605, 4410, 270, "", Center, "　對　　　方　　　科　　　目"},
    {"GroupHeader1", "lbl傳票日期", Label, 4545, 1605, 990, 270, "", Center, "傳票日期"},
    {"GroupHeader1", "lbl傳票單號", Label, 5580, 1605, 1260, 270, "", Center, "傳票單號"},
    {"GroupHeader1", "lbl說明", Label, 6885, 1605, 4050, 270, "", Center, "說　　　　　　明"},
    {"GroupHeader1", "lbl借方金額", Label, 10980, 1605, 1170, 270, "", Center, "借方金額"},
    {"GroupHeader1", "lbl貸方金額", Label, 12195, 1605, 1170, 270, "", Center, "貸方金額"},
    {"GroupHeader1", "lbl餘額", Label, 13410, 1605, 1170, 270, "", Center, "餘　額"},
    {"GroupHeader1", "Rule1", Line, 90, 1890, 4410, 0},
    {"GroupHeader1", "Rule2", Line, 4545, 1890, 990, 0},
    {"GroupHeader1", "Rule3", Line, 5580, 1890, 1260, 0},
    {"GroupHeader1", "Rule4", Line, 6885, 1890, 4050, 0},
    {"GroupHeader1", "Rule5", Line, 10980, 1890, 1170, 0},
    {"GroupHeader1", "Rule6", Line, 12195, 1890, 1170, 0},
    {"GroupHeader1", "Rule7", Line, 13410, 1890, 1170, 0},
    {"GroupHeader1", "lbl期初", Label, 90, 1935, 4410, 270, "", Center, "期　 　　　　　初"},
    {"GroupHeader1", "txt期初金額", Field, 13410, 1935, 1170, 270, "", Right},
    {"GroupHeader1", "Line期初", Line, 90, 2250, 14490, 0},
    {"Detail", "txt會計科目", Field, 90, 60, 1170, 270, "", Left, "會計科目"},
    {"Detail", "txt科目名稱", Field, 1350, 60, 3150, 270, "", Left, "科目名稱"},
    {"Detail", "txt傳票日期", Field, 4545, 60, 990, 270, "", Center, "日期", "###/##/##"},
    {"Detail", "txt傳票號碼", Field, 5580, 60, 1260, 270, "", Center, "傳票單號"},
    {"Detail", "txt摘要", Field, 6885, 60, 4050, 270, "", Left, "說明"},
    {"Detail", "txt借方金額", Field, 10980, 60, 1170, 270, "", Right},
    {"Detail", "txt貸方金額", Field, 12195, 60, 1170, 270, "", Right},
    {"Detail", "txt餘額", Field, 13410, 60, 1170, 270, "", Right},
    {"Detail", "LineRow", Line, 90, 405, 14490, 0},
    {"GroupFooter1", "lbl合計", Label, 90, 90, 1350, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt借方合計", Field, 10980, 75, 1170, 360, "新細明體 12", Right},
    {"GroupFooter1", "txt貸方合計", Field, 12195, 75, 1170, 360, "新細明體 12", Right},
    {"GroupFooter1", "LineEnd", Line, 90, 450, 14490, 0, "", Left, "", "", 3},
};

} // namespace

// The fallback serves a value that decimalFromDouble cannot turn into a decimal; it is also cut to
// four places, so both paths give the same precision. For example, 12.34567 goes on to be
// formatted as 12.3457.
QString LedgerAmountText(double value) {
    // Rounded to four places on the figure's digits, never the double's binary value.
    const auto d = db::decimalFromDouble(value);
    if (!d) return core::FormatAmountText(QString::number(value, 'f', 4));
    return core::FormatAmountText(db::decimalText(db::decimalRound(*d, 4)));
}

// Both paths round to four places; only the type doing the rounding differs, so a very large sum
// still prints instead of failing.
QString LedgerAmountText(const core::Exact& value) {
    const auto d = value.decimal();
    if (!d) return core::FormatAmountText(value.rounded(4).text()); // past what a decimal holds
    return core::FormatAmountText(db::decimalText(db::decimalRound(*d, 4)));
}

// A blank date gives an empty text, not a mask with bare slashes. The date 1130105 prints as
// 113/01/05.
QString LedgerHeadingDate(const QString& rocDate) {
    if (rocDate.trimmed().isEmpty()) return {};
    return formatValue(rocDate.trimmed(), QStringLiteral("###/##/##"));
}

// Names the section lacks are skipped, which lets one call serve differing layouts; a misspelt
// control name therefore just stays blank, with no error. It has to be called each time a heading
// is formatted, since the page number changes.
void FillLedgerHeading(Section& heading, const LedgerRange& range, int pageNumber) {
    // Each layout names its heading fields its own way and some leave the print date out.
    const auto set = [&heading](std::initializer_list<const char*> names, const QString& text) {
        for (const char* name : names)
            if (Control* c = heading.find(QString::fromUtf8(name))) c->text = text;
    };
    set({"txt公司名稱"}, range.CompanyName);
    set({"txt日期_起"}, LedgerHeadingDate(range.PrintDateFrom));
    set({"txt日期_末"}, LedgerHeadingDate(range.PrintDateTo));
    set({"txt印表日期", "txt列表日期"}, core::TodayRocSlashed());
    set({"txt頁次", "fld頁次"}, QString::number(pageNumber));
}

JournalReport::JournalReport(const db::ListRows& rows, const LedgerRange& range) : range_(range) {
    define(kJournalSections, kJournalControls, "新細明體 10");
    setRows(rows.columns, rows.rows);
}

void JournalReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
    // What format builds up is reset here rather than in the constructor, so running the same
    // report again does not add to the totals of the run before.
    previousKey_.clear();
    first_ = true;
    totals_ = ColumnSums(kJournalAmounts);
}

void JournalReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        FillLedgerHeading(s, range_, pageNumber());
    } else if (s.name == u"Detail") {
        // Date, number and kind on a voucher's first line only, also across pages.
        const QString key = value(QStringLiteral("傳票單號")).toString().trimmed() + u'\x1f' +
                            value(QStringLiteral("類別")).toString().trimmed();
        // Compares with the row just before only, so it relies on JournalRows keeping a voucher's
        // lines together. The separator in the key keeps number 12 with kind 3 apart from number 1
        // with kind 23. Rows with keys A, A, B show, hide and show the three fields; visibility is
        // set both ways because a field hidden for one row must come back for the next voucher.
        const bool firstLine = first_ || key != previousKey_;
        first_ = false;
        previousKey_ = key;
        for (const char* name : {"txt傳票日期", "txt傳票號碼", "txt類別"})
            s[QString::fromUtf8(name)].visible = firstLine;
        // Each line shows only the side that carries an amount.
        const double debit = db::val(value(QStringLiteral("借方金額")));
        // The doubles serve only to test for zero. The totals below are summed from the row's own
        // values through ColumnSums, so no binary rounding gets into them.
        const double credit = db::val(value(QStringLiteral("貸方金額")));
        if (debit == 0) s[QStringLiteral("txt借方金額")].text.clear();
        if (credit == 0) s[QStringLiteral("txt貸方金額")].text.clear();
        // Reads the row's values, not the field texts, which by now may be cleared or rounded for
        // print. Each call counts one row.
        totals_.add([this](const QString& column) { return value(column); });
    } else if (s.name == u"GroupFooter1") {
        // Positions follow kJournalAmounts: 0 is 借方金額 and 1 is 貸方金額. Reordering that list would
        // swap the printed totals.
        s[QStringLiteral("txt借方合計")].text = formatNumber(totals_.at(0), QStringLiteral("#,##0"));
        s[QStringLiteral("txt貸方合計")].text = formatNumber(totals_.at(1), QStringLiteral("#,##0"));
    }
}

CashBookReport::CashBookReport(const db::ListRows& rows, const LedgerRange& range,
                               const core::Exact& openingBalance)
    : range_(range), opening_(openingBalance) {
    define(kCashBookSections, kCashBookControls, "新細明體 11");
    setRows(rows.columns, rows.rows);
}

void CashBookReport::reportStart() {
    page.landscape = true;
    page.setMargins(300, 400, 200, 1000);
    // The balance starts from a copy; opening_ itself stays unchanged because the heading prints
    // it.
    CashBalance = opening_;
    received_ = paid_ = core::Exact();
}

void CashBookReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        FillLedgerHeading(s, range_, pageNumber());
        // The opening row stands on the first page only.
        const bool first = pageNumber() == 1;
        // Later pages drop the opening row and the space it takes: 1905 ends just below the column
        // rules at 1890, while the opening row starts at 1935. Height and visibility must change
        // together, or hidden controls would leave a gap or visible ones would fall outside the
        // section.
        s.height = first ? 2265 : 1905;
        for (const char* name : {"lbl期初", "txt期初金額", "Line期初"})
            s[QString::fromUtf8(name)].visible = first;
        s[QStringLiteral("txt期初金額")].text = LedgerAmountText(opening_);
    } else if (s.name == u"Detail") {
        // Each row names the account on the other side of the cash entry, so the sides are
        // reversed: a credit there is cash received and prints in the cash book's debit column, a
        // debit is cash paid and prints under credit. CashOpeningBalance uses the same sign, 貸方金額
        // − 借方金額, so the two must be changed together.
        const core::Exact received = core::Exact::stored(value(QStringLiteral("貸方金額")));
        const core::Exact paid = core::Exact::stored(value(QStringLiteral("借方金額")));
        s[QStringLiteral("txt借方金額")].text = received.isZero() ? QString() : LedgerAmountText(received);
        s[QStringLiteral("txt貸方金額")].text = paid.isZero() ? QString() : LedgerAmountText(paid);
        // Updated before the balance is printed, so each row shows the cash after its own entry.
        // From an opening of 1000, a row with 貸方金額 300 prints 1300, and the next with 借方金額 200
        // prints 1100. A zero amount is left blank above, but a zero balance is still printed.
        CashBalance += received - paid;
        received_ += received;
        paid_ += paid;
        s[QStringLiteral("txt餘額")].text = LedgerAmountText(CashBalance);
    } else if (s.name == u"GroupFooter1") {
        // Received goes under debit and paid under credit, matching the detail rows. Opening plus
        // the first total minus the second equals the last balance printed: 1000 + 300 − 200 =
        // 1100.
        s[QStringLiteral("txt借方合計")].text = LedgerAmountText(received_);
        s[QStringLiteral("txt貸方合計")].text = LedgerAmountText(paid_);
    }
}

} // namespace accounting
