// The trial balance, the general ledger and the subsidiary ledger layouts.

#include "accounting/ledger_reports.h"

#include "db/db.h"
#include "report/format.h"

using namespace report;

namespace accounting {

namespace {

// The header is set to repeat on every page, so format sees it again for each page and can put the
// current page number in it. Each height has to hold its lowest control: in Detail a field starts
// at 75 and is 360 high, ending at 435 within the 450.
const SectionDef kTrialSections[] = {
    {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"Detail", Detail, 450},
    {"GroupFooter1", GroupFooter, 615},
};

// The six amount fields in Detail and the six in GroupFooter1 have no bound column;
// TrialBalanceReport::format finds them by name. Those names are built from kTrialBalanceAmounts
// as "txt" plus the column, with 合計 added in the footer, so a field renamed here no longer matches
// the name built there.
const ControlDef kTrialControls[] = {
    // section       name           kind   left  top   width height font         align   bind
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 14580, 540, "標楷體 20", Center},
    {"GroupHeader1", "lbl標題", Label, 6120, 540, 2520, 540, "標楷體 18", Center, "試 算 表"},
    {"GroupHeader1", "lbl頁次", Label, 12330, 1080, 1260, 360, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 13590, 1080, 1080, 360, "", Left},
    {"GroupHeader1", "lbl傳票日期", Label, 90, 1425, 1260, 360, "", Left, "傳票日期："},
    {"GroupHeader1", "txt日期_起", Field, 1350, 1425, 990, 360, "", Center},
    {"GroupHeader1", "lbl至", Label, 2340, 1425, 360, 360, "", Center, "～"},
    {"GroupHeader1", "txt日期_末", Field, 2700, 1425, 990, 360, "", Center},
    {"GroupHeader1", "lbl印表日期", Label, 12330, 1425, 1275, 360, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 13575, 1425, 1095, 360, "", Left},
    {"GroupHeader1", "Line1", Line, 90, 1815, 14580, 0, "", Left, "", "", 3},
    {"GroupHeader1", "lbl會計科目", Label, 90, 1905, 1170, 360, "", Center, "會計科目"},
    {"GroupHeader1", "lbl科目名稱", Label, 1305, 1905, 3375, 360, "", Center, "科　目　名　稱"},
    {"GroupHeader1", "lbl期初借方", Label, 4725, 1905, 1620, 360, "", Center, "期初借方金額"},
    {"GroupHeader1", "lbl期初貸方", Label, 6390, 1905, 1620, 360, "", Center, "期初貸方金額"},
    {"GroupHeader1", "lbl本期借方", Label, 8055, 1905, 1620, 360, "", Center, "本期借方金額"},
    {"GroupHeader1", "lbl本期貸方", Label, 9720, 1905, 1620, 360, "", Center, "本期貸方金額"},
    {"GroupHeader1", "lbl期末借方", Label, 11385, 1905, 1620, 360, "", Center, "期末借方金額"},
    {"GroupHeader1", "lbl期末貸方", Label, 13050, 1905, 1620, 360, "", Center, "期末貸方金額"},
    {"GroupHeader1", "Rule1", Line, 90, 2265, 1170, 0},
    {"GroupHeader1", "Rule2", Line, 1305, 2265, 3375, 0},
    {"GroupHeader1", "Rule3", Line, 4725, 2265, 1620, 0},
    {"GroupHeader1", "Rule4", Line, 6390, 2265, 1620, 0},
    {"GroupHeader1", "Rule5", Line, 8055, 2265, 1620, 0},
    {"GroupHeader1", "Rule6", Line, 9720, 2265, 1620, 0},
    {"GroupHeader1", "Rule7", Line, 11385, 2265, 1620, 0},
    {"GroupHeader1", "Rule8", Line, 13050, 2265, 1620, 0},
    {"Detail", "txt會計科目", Field, 90, 75, 1170, 360, "", Left, "會計科目"},
    {"Detail", "txt科目名稱", Field, 1305, 75, 3375, 360, "", Left, "科目名稱"},
    {"Detail", "txt期初借方", Field, 4725, 75, 1620, 360, "", Right},
    {"Detail", "txt期初貸方", Field, 6390, 75, 1620, 360, "", Right},
    {"Detail", "txt本期借方", Field, 8055, 75, 1620, 360, "", Right},
    {"Detail", "txt本期貸方", Field, 9720, 75, 1620, 360, "", Right},
    {"Detail", "txt期末借方", Field, 11385, 75, 1620, 360, "", Right},
    {"Detail", "txt期末貸方", Field, 13050, 75, 1620, 360, "", Right},
    {"GroupFooter1", "LineTop", Line, 90, 0, 14580, 0},
    {"GroupFooter1", "lbl合計", Label, 90, 90, 1350, 360, "", Center, "合　　計："},
    {"GroupFooter1", "txt期初借方合計", Field, 4725, 90, 1620, 360, "", Right},
    {"GroupFooter1", "txt期初貸方合計", Field, 6390, 90, 1620, 360, "", Right},
    {"GroupFooter1", "txt本期借方合計", Field, 8055, 90, 1620, 360, "", Right},
    {"GroupFooter1", "txt本期貸方合計", Field, 9720, 90, 1620, 360, "", Right},
    {"GroupFooter1", "txt期末借方合計", Field, 11385, 90, 1620, 360, "", Right},
    {"GroupFooter1", "txt期末貸方合計", Field, 13050, 90, 1620, 360, "", Right},
    {"GroupFooter1", "LineEnd", Line, 90, 540, 14580, 0},
};

// LineRow sits at 405 inside the 420 high Detail, so each account line is closed by its own rule;
// moving it below 420 would put it outside the section.
const SectionDef kGeneralSections[] = {
    {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},
    {"GroupFooter1", GroupFooter, 510},
};

// Only the account code and name are bound to columns. The amounts are filled in by
// GeneralLedgerReport::format, where txt餘額 stands under the heading 期末餘額. The last column ends at
// 9315 + 1485 = 10800, the same right edge as the long rules (90 + 10710), so a change of one
// width has to be balanced across the row.
const ControlDef kGeneralControls[] = {
    // section       name           kind   left  top   width height font         align   bind
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 10710, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 4230, 540, 2415, 540, "標楷體 18", Center, "總分類帳"},
    {"GroupHeader1", "Label29", Label, 8370, 1080, 1260, 360, "", Center, "頁       次："},
    {"GroupHeader1", "fld頁次", Field, 9630, 1080, 1170, 360, "", Left},
    {"GroupHeader1", "Label35", Label, 90, 1425, 1260, 360, "", Left, "傳票日期："},
    {"GroupHeader1", "txt日期_起", Field, 1350, 1425, 990, 360, "", Center},
    {"GroupHeader1", "Label36", Label, 2340, 1425, 360, 360, "", Center, "～"},
    {"GroupHeader1", "txt日期_末", Field, 2700, 1425, 990, 360, "", Center},
    {"GroupHeader1", "Label9", Label, 8370, 1425, 1260, 360, "", Left, "印表日期："},
    {"GroupHeader1", "txt列表日期", Field, 9630, 1425, 1170, 360, "", Left},
    {"GroupHeader1", "Line1", Line, 90, 1815, 10710, 0, "", Left, "", "", 3},
    {"GroupHeader1", "lbl代號", Label, 90, 1905, 1350, 360, "", Center, "代　號"},
    {"GroupHeader1", "lbl科目", Label, 1485, 1905, 3330, 360, "", Center, "科　　　　目"},
    {"GroupHeader1", "lbl期初餘額", Label, 4860, 1905, 1440, 360, "", Center, "期初餘額"},
    {"GroupHeader1", "lbl借方金額", Label, 6345, 1905, 1440, 360, "", Center, "借方金額"},
    {"GroupHeader1", "lbl貸方金額", Label, 7830, 1905, 1440, 360, "", Center, "貸方金額"},
    {"GroupHeader1", "lbl期末餘額", Label, 9315, 1905, 1485, 360, "", Center, "期末餘額"},
    {"GroupHeader1", "Rule1", Line, 90, 2265, 1350, 0},
    {"GroupHeader1", "Rule2", Line, 1485, 2265, 3330, 0},
    {"GroupHeader1", "Rule3", Line, 4860, 2265, 1440, 0},
    {"GroupHeader1", "Rule4", Line, 6345, 2265, 1440, 0},
    {"GroupHeader1", "Rule5", Line, 7830, 2265, 1440, 0},
    {"GroupHeader1", "Rule6", Line, 9315, 2265, 1485, 0},
    {"Detail", "txt會計科目", Field, 90, 75, 1350, 315, "", Left, "會計科目"},
    {"Detail", "txt科目名稱", Field, 1485, 75, 3330, 315, "", Left, "科目名稱"},
    {"Detail", "txt期初餘額", Field, 4860, 75, 1440, 315, "", Right},
    {"Detail", "txt借方金額", Field, 6345, 75, 1440, 315, "", Right},
    {"Detail", "txt貸方金額", Field, 7830, 75, 1440, 315, "", Right},
    {"Detail", "txt餘額", Field, 9315, 75, 1485, 315, "", Right},
    {"Detail", "LineRow", Line, 90, 405, 10710, 0},
    {"GroupFooter1", "LineTop", Line, 90, 0, 10710, 0, "", Left, "", "", 2},
    {"GroupFooter1", "Label10", Label, 90, 90, 1260, 360, "", Left, "合　　計："},
    {"GroupFooter1", "txt期初餘額合計", Field, 4860, 90, 1440, 360, "", Right},
    {"GroupFooter1", "txt借方金額合計", Field, 6345, 90, 1440, 360, "", Right},
    {"GroupFooter1", "txt貸方金額合計", Field, 7830, 90, 1440, 360, "", Right},
    {"GroupFooter1", "txt餘額合計", Field, 9315, 90, 1485, 360, "", Right},
    {"GroupFooter1", "LineEnd", Line, 90, 450, 10710, 0, "", Left, "", "", 3},
};

// The group key is the account, and the footer's NewPageAfter makes the next account begin on a
// new page. Rows have to arrive with an account's lines together: an account that came back after
// another one would be taken as new, with page 1 and a fresh balance. The 2700 is the height with
// the opening line; format lowers it where that line is not shown.
const SectionDef kSubsidiarySections[] = {
    {"GroupHeader1", GroupHeader, 2700, "會計科目", RepeatOnEveryPage},
    {"Detail", Detail, 360},
    {"GroupFooter1", GroupFooter, 570, "", NewPageAfter},
};

// txt說明 and txt貸方說明 take up the same rectangle and both start hidden; format shows at most one of
// them per line, otherwise the two texts would print over each other. Label24 and txt期初餘額 form the
// opening line at 2340, below the column rules at 2270, so the header can be cut off above them.
const ControlDef kSubsidiaryControls[] = {
    // section       name           kind   left  top   width height font         align   bind
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 10710, 540, "標楷體 20", Center},
    {"GroupHeader1", "lbl表名", Label, 4230, 540, 2430, 540, "標楷體 18", Center, "明細分類帳"},
    {"GroupHeader1", "Label10", Label, 90, 1425, 1260, 360, "", Left, "傳票日期："},
    {"GroupHeader1", "txt日期_起", Field, 1350, 1425, 990, 360, "", Center},
    {"GroupHeader1", "Label15", Label, 2340, 1425, 360, 360, "", Center, "～"},
    {"GroupHeader1", "txt日期_末", Field, 2700, 1425, 990, 360, "", Center},
    {"GroupHeader1", "lbl會計科目", Label, 4500, 1425, 1260, 360, "", Left, "會計科目："},
    {"GroupHeader1", "txt科目", Field, 5760, 1425, 3690, 360, "新細明體 12 bold", Left},
    {"GroupHeader1", "Label19", Label, 9450, 1425, 810, 360, "", Left, "頁次："},
    {"GroupHeader1", "txt頁次", Field, 10260, 1425, 540, 360, "", Left},
    {"GroupHeader1", "Line1", Line, 90, 1815, 10710, 0, "", Left, "", "", 3},
    {"GroupHeader1", "lbl傳票號碼", Label, 90, 1905, 1440, 360, "", Center, "傳票號碼"},
    {"GroupHeader1", "lbl傳票日期", Label, 1575, 1905, 1080, 360, "", Center, "傳票日期"},
    {"GroupHeader1", "lbl摘要", Label, 2700, 1905, 3600, 360, "", Center, "摘　　　　　　要"},
    {"GroupHeader1", "lbl借方金額", Label, 6345, 1905, 1350, 360, "", Center, "借方金額"},
    {"GroupHeader1", "lbl貸方金額", Label, 7740, 1905, 1350, 360, "", Center, "貸方金額"},
    {"GroupHeader1", "lbl餘額", Label, 9135, 1905, 1665, 360, "", Center, "餘　　額"},
    {"GroupHeader1", "Rule1", Line, 90, 2270, 1440, 0},
    {"GroupHeader1", "Rule2", Line, 1575, 2270, 1080, 0},
    {"GroupHeader1", "Rule3", Line, 2700, 2270, 3600, 0},
    {"GroupHeader1", "Rule4", Line, 6345, 2270, 1350, 0},
    {"GroupHeader1", "Rule5", Line, 7740, 2270, 1350, 0},
    {"GroupHeader1", "Rule6", Line, 9135, 2270, 1665, 0},
    {"GroupHeader1", "Label24", Label, 90, 2340, 2700, 360, "", Center, "期　　　　初"},
    {"GroupHeader1", "txt期初餘額", Field, 9135, 2340, 1665, 360, "", Right},
    {"Detail", "txt傳票號碼", Field, 90, 45, 1440, 300, "", Center, "傳票單號"},
    {"Detail", "txt傳票日期", Field, 1575, 45, 1080, 300, "", Center, "日期", "###/##/##"},
    {"Detail", "txt說明", Field, 2700, 45, 3600, 300, "", Left, "說明", "", 1, Hidden},
    {"Detail", "txt貸方說明", Field, 2700, 45, 3600, 300, "", Left, "貸方說明", "", 1, Hidden},
    {"Detail", "txt借方金額", Field, 6345, 45, 1350, 300, "", Right},
    {"Detail", "txt貸方金額", Field, 7740, 45, 1350, 300, "", Right},
    {"Detail", "txt餘額", Field, 9135, 45, 1665, 300, "", Right},
    {"GroupFooter1", "LineTop", Line, 90, 0, 10710, 0, "", Left, "", "", 3},
    {"GroupFooter1", "Label20", Label, 90, 90, 1350, 360, "", Center, "合　　計："},
    {"GroupFooter1", "txt借方金額合計", Field, 6345, 90, 1350, 360, "新細明體 14", Right},
    {"GroupFooter1", "txt貸方金額合計", Field, 7740, 90, 1350, 360, "新細明體 14", Right},
    {"GroupFooter1", "txt餘額1", Field, 9135, 90, 1665, 360, "新細明體 14 bold", Right},
    {"GroupFooter1", "LineEnd", Line, 90, 540, 10710, 0, "", Left, "", "", 3},
};

// A stored figure, or a total or running balance worked out on its digits.
template <typename Figure> QString whole(const Figure& value) {
    // Rounding happens only in the printed text. Three lines of 0.4 each print as 0 while their
    // total of 1.2 prints as 1, so a printed total can differ from the sum of the printed lines.
    return formatNumber(value, QStringLiteral("#,##0"));
}

} // namespace

// The rows need the columns named in the bindings as well as those listed in kTrialBalanceAmounts,
// since format reads the latter by name.
TrialBalanceReport::TrialBalanceReport(const db::ListRows& rows, const LedgerRange& range) : range_(range) {
    define(kTrialSections, kTrialControls, "新細明體 12");
    setRows(rows.columns, rows.rows);
}

// The totals live in the report object and grow with each detail line, so they are rebuilt here; a
// report started again would otherwise add its rows to the sums of the run before.
void TrialBalanceReport::reportStart() {
    page.landscape = true;
    page.setMargins(400, 400, 200, 500);
    totals_ = ColumnSums(kTrialBalanceAmounts);
}

// Called with one section at a time and told apart by name, so the strings compared here must stay
// equal to those in kTrialSections. The footer relies on the details having been formatted before
// it, because the totals are gathered there.
void TrialBalanceReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        FillLedgerHeading(s, range_, pageNumber());
    } else if (s.name == u"Detail") {
        // One list of column names drives both reading and printing: 期初借方 is read from the row and
        // goes to the control txt期初借方.
        for (const QString& column : kTrialBalanceAmounts)
            s[QStringLiteral("txt") + column].text = LedgerAmountText(db::val(value(column)));
        // The sums get the stored value itself, not the double converted for printing. Each row
        // must pass through here once, as a second pass would count it twice.
        totals_.add([this](const QString& column) { return value(column); });
    } else if (s.name == u"GroupFooter1") {
        // The name and the sum come from the same index, so column 期初借方 fills txt期初借方合計 whatever
        // the order of the list.
        for (qsizetype i = 0; i < totals_.size(); ++i)
            s[QStringLiteral("txt%1合計").arg(totals_.column(i))].text = LedgerAmountText(totals_.at(i));
    }
}

// Besides the printed columns the rows must carry 期初餘額1, which has no control and is read only for
// the total line.
GeneralLedgerReport::GeneralLedgerReport(const db::ListRows& rows, const LedgerRange& range) : range_(range) {
    define(kGeneralSections, kGeneralControls, "新細明體 12");
    setRows(rows.columns, rows.rows);
}

// All three sums go back to zero, since format only ever adds to them.
void GeneralLedgerReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
    opening_ = debit_ = credit_ = core::Exact();
}

// The detail branch prints the row's figures and also collects the sums that the footer branch
// prints, so the footer has to come after the last row.
void GeneralLedgerReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        FillLedgerHeading(s, range_, pageNumber());
    } else if (s.name == u"Detail") {
        s[QStringLiteral("txt期初餘額")].text = LedgerAmountText(db::val(value(QStringLiteral("期初餘額"))));
        s[QStringLiteral("txt借方金額")].text = LedgerAmountText(db::val(value(QStringLiteral("借方金額"))));
        s[QStringLiteral("txt貸方金額")].text = LedgerAmountText(db::val(value(QStringLiteral("貸方金額"))));
        // An account's ending balance is taken from the row as stored; only the total line works
        // out an ending figure of its own.
        s[QStringLiteral("txt餘額")].text = LedgerAmountText(db::val(value(QStringLiteral("餘額"))));
        // The line prints 期初餘額 but the total adds 期初餘額1, the opening with debits positive. With a
        // debit account opening at 800 and a credit account at 500, the total must be 800 - 500 =
        // 300; adding the printed figures would give 1300.
        opening_ += core::Exact::stored(value(QStringLiteral("期初餘額1")));
        debit_ += core::Exact::stored(value(QStringLiteral("借方金額")));
        credit_ += core::Exact::stored(value(QStringLiteral("貸方金額")));
    } else if (s.name == u"GroupFooter1") {
        s[QStringLiteral("txt期初餘額合計")].text = LedgerAmountText(opening_);
        s[QStringLiteral("txt借方金額合計")].text = LedgerAmountText(debit_);
        s[QStringLiteral("txt貸方金額合計")].text = LedgerAmountText(credit_);
        // With an opening total of 300, debits of 200 and credits of 150 this prints 350. It is
        // not a sum of the 餘額 column, whose figures are not accumulated anywhere.
        s[QStringLiteral("txt餘額合計")].text = LedgerAmountText(opening_ + debit_ - credit_);
    }
}

// withOpening decides two things in format: whether an account's balance starts from its stored
// opening or from zero, and whether the opening line is shown.
SubsidiaryLedgerReport::SubsidiaryLedgerReport(const db::ListRows& rows, const LedgerRange& range, bool withOpening)
    : range_(range), withOpening_(withOpening) {
    define(kSubsidiarySections, kSubsidiaryControls, "新細明體 12");
    setRows(rows.columns, rows.rows);
}

// Clears what format carries from one section to the next: the account last headed, its page
// count, the balance, the totals and the choice of text.
void SubsidiaryLedgerReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
    previousAccount_.clear();
    // Zero means that no header has been formatted yet. It makes the first header a first page
    // even if its account is blank and therefore equal to the cleared previousAccount_.
    AccountPageNumber = 0;
    LedgerRunningBalance = core::Exact();
    debit_ = credit_ = core::Exact();
    showCreditText_ = textChosen_ = false;
}

// The header branch sets up an account, the detail branch moves its balance and totals, and the
// footer prints them. The header must come before the account's first line, because a line added
// earlier would be wiped by the reset.
void SubsidiaryLedgerReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        const QString account = value(QStringLiteral("會計科目")).toString().trimmed();
        // The comparison needs the previous account, so previousAccount_ may be overwritten only
        // after it. An account on its third page goes on to 4; when the account changes, the
        // number returns to 1.
        const bool firstPage = AccountPageNumber == 0 || account != previousAccount_;
        previousAccount_ = account;
        AccountPageNumber = firstPage ? 1 : AccountPageNumber + 1;
        // Passes the page count within the account, where the other two ledgers pass the report's
        // own pageNumber().
        FillLedgerHeading(s, range_, AccountPageNumber);
        s[QStringLiteral("txt科目")].text =
            account + u' ' + value(QStringLiteral("科目名稱")).toString().trimmed();
        // The reset is limited to the first page, because the header repeats: on a continuation
        // page the balance and totals must carry on from the lines already printed.
        if (firstPage) {
            LedgerRunningBalance =
                withOpening_ ? core::Exact::stored(value(QStringLiteral("期初餘額"))) : core::Exact();
            debit_ = credit_ = core::Exact();
        }
        // The opening line only on an account's first page, and only in 表1.
        const bool opening = withOpening_ && firstPage;
        // The opening line covers 2340 to 2700, so 2280 ends the header just below the column
        // rules at 2270. Height and visibility are assigned in both cases, so a continuation page
        // does not depend on what the account's first page left behind.
        s.height = opening ? 2700 : 2280;
        s[QStringLiteral("Label24")].visible = opening;
        s[QStringLiteral("txt期初餘額")].visible = opening;
        // At this point the running balance equals the opening balance on a first page. On later
        // pages it has moved on, but the field is hidden there.
        s[QStringLiteral("txt期初餘額")].text = LedgerAmountText(LedgerRunningBalance);
    } else if (s.name == u"Detail") {
        // These doubles serve only the tests and the printed cell; the balance and totals use the
        // exact values read further down.
        const double debit = db::val(value(QStringLiteral("借方金額")));
        const double credit = db::val(value(QStringLiteral("貸方金額")));
        // The kind is tested before the amounts, so a cash line keeps its own text even with a
        // credit amount. A line of another kind with neither amount above zero changes nothing and
        // follows the choice of the line before it.
        const QString kind = value(QStringLiteral("類別")).toString().trimmed();
        // A cash line or a debit shows its own text; a transfer credit its credit text.
        if (kind == u"1.現收" || kind == u"2.現支" || debit > 0) {
            showCreditText_ = false;
            textChosen_ = true;
        } else if (credit > 0) {
            showCreditText_ = true;
            textChosen_ = true;
        }
        // Until a first line has made a choice, textChosen_ is false and both texts stay hidden;
        // afterwards exactly one of them is visible.
        s[QStringLiteral("txt說明")].visible = textChosen_ && !showCreditText_;
        s[QStringLiteral("txt貸方說明")].visible = textChosen_ && showCreditText_;
        // Only an exact zero leaves the cell blank; an amount of 0.3 still prints, as 0.
        s[QStringLiteral("txt借方金額")].text = debit == 0 ? QString() : whole(debit);
        s[QStringLiteral("txt貸方金額")].text = credit == 0 ? QString() : whole(credit);
        // Only 借方 counts as the debit side; any other value, an empty one included, is treated as
        // the credit side.
        const bool debitSide = value(QStringLiteral("借貸")).toString().trimmed() == u"借方";
        const core::Exact d = core::Exact::stored(value(QStringLiteral("借方金額"))),
                          c = core::Exact::stored(value(QStringLiteral("貸方金額")));
        // The balance grows on the account's normal side. From 1000, a debit of 300 gives 1300 on
        // a debit account and 700 on a credit account.
        LedgerRunningBalance += debitSide ? d - c : c - d;
        debit_ += d;
        credit_ += c;
        // Printed after the line has been added, so it includes that line; a balance of zero shows
        // as 0, unlike the blank amount cells.
        s[QStringLiteral("txt餘額")].text = whole(LedgerRunningBalance);
    } else if (s.name == u"GroupFooter1") {
        s[QStringLiteral("txt借方金額合計")].text = whole(debit_);
        s[QStringLiteral("txt貸方金額合計")].text = whole(credit_);
        // This repeats the balance of the account's last line. The values are not cleared here;
        // the next account's header does that.
        s[QStringLiteral("txt餘額1")].text = whole(LedgerRunningBalance);
    }
}

} // namespace accounting
