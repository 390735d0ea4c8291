/*
 * Lays out two lists that share one report class: the receipts (收款銷帳明細表) and the allowances
 * (收款銷帳折讓表). filter.allowanceList picks the section and control tables, the amount column to sum
 * and the date controls to fill. The constructor fetches the rows; during a run reportStart clears
 * the sum, onDetail adds each row to it and format prints it in the footer. Controls are addressed
 * by name, so the tables and the code that fills them must change together.
 */
#include "billing/receipt_reports.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "report/format.h"

using namespace report;

namespace billing {

namespace {

// Each section ends 15 units below its closing line: the heading's Line2 at 2160 in a height of
// 2175, the detail's Line3 at 405 in 420, the footer's Line4 at 480 in 495. Moving a line means
// adjusting the height here too.
const SectionDef kReceiptListSections[] = {
    {"GroupHeader1", GroupHeader, 2175, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},
    {"GroupFooter1", GroupFooter, 495},
};

// The same margin of 15 holds here: lines at 2250, 450 and 570 in heights of 2280 less 15 more for
// the heading, 465 and 585.
const SectionDef kReceiptAllowanceSections[] = {
    {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"Detail", Detail, 465},
    {"GroupFooter1", GroupFooter, 585},
};

// The heading both lists share, down to Line1; only the title differs. lbl起迄, txt日期1 and txt日期2
// have no text here because format fills them from the filter. The last entry has no trailing
// comma, so the place of use supplies it.
#define RECEIPT_LIST_HEADING(title)                                                                          \
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10620, 540, "標楷體 20", Center},                          \
        {"GroupHeader1", "lblTitle", Label, 3870, 540, 3060, 540, "標楷體 20", Center, title},               \
        {"GroupHeader1", "lbl頁次", Label, 8370, 1080, 1260, 355, "", Left, "頁　　次："},                   \
        {"GroupHeader1", "txt頁次", Label, 9630, 1080, 1080, 355},                                           \
        {"GroupHeader1", "lbl起迄", Label, 90, 1440, 1260, 355},                                             \
        {"GroupHeader1", "txt日期1", Label, 1350, 1440, 1260, 355},                                          \
        {"GroupHeader1", "lbl至", Label, 2610, 1440, 360, 355, "", Center, "～"},                            \
        {"GroupHeader1", "txt日期2", Label, 2970, 1440, 1260, 355},                                          \
        {"GroupHeader1", "lbl印表日期", Label, 8370, 1440, 1260, 355, "", Left, "印表日期："},               \
        {"GroupHeader1", "txt印表日期", Label, 9630, 1440, 1080, 355}, {                                     \
        "GroupHeader1", "Line1", Line, 90, 1800, 10620, 0                                                    \
    }

// Columns stand 45 units apart, and a detail field has the left edge and width of its heading:
// 收款單號 starts at 90 and is 1080 wide, so the next column starts at 90 + 1080 + 45 = 1215. The last
// one ends at 9720 + 990 = 10710, where the ruled lines end. Widening one column therefore shifts
// those after it. txt日期 and txt到期日 name no source column, since onDetail writes them with slashes.
const ControlDef kReceiptListControls[] = {
    RECEIPT_LIST_HEADING("收款銷帳明細表"),
    {"GroupHeader1", "lbl銷帳單號", Label, 90, 1860, 1080, 300, "", Left, "收款單號"},
    {"GroupHeader1", "lbl日期", Label, 1215, 1860, 900, 300, "", Left, "收款日期"},
    {"GroupHeader1", "lbl客戶", Label, 2160, 1860, 1080, 300, "", Left, "客   戶"},
    {"GroupHeader1", "lbl支票號碼", Label, 3285, 1860, 1260, 300, "", Left, "支 票 號 碼"},
    {"GroupHeader1", "lbl支票金額", Label, 4590, 1860, 990, 300, "", Right, "支票金額"},
    {"GroupHeader1", "lbl現金", Label, 5625, 1860, 990, 300, "", Right, "現    金"},
    {"GroupHeader1", "lbl到期日", Label, 6660, 1860, 900, 300, "", Left, "到期日"},
    {"GroupHeader1", "lbl入帳銀行", Label, 7605, 1860, 2070, 300, "", Left, "入   帳   銀   行"},
    {"GroupHeader1", "lbl合計", Label, 9720, 1860, 990, 300, "", Right, "合    計"},
    {"GroupHeader1", "Line2", Line, 90, 2160, 10620, 0},
    {"Detail", "txt銷帳單號", Field, 90, 60, 1080, 300, "", Left, "銷帳單號"},
    {"Detail", "txt日期", Field, 1215, 60, 900, 300},
    {"Detail", "txt客戶簡稱", Field, 2160, 60, 1080, 300, "", Left, "客戶簡稱"},
    {"Detail", "txt支票號碼", Field, 3285, 60, 1260, 300, "", Left, "支票號碼"},
    {"Detail", "txt支票金額", Field, 4590, 60, 990, 300, "", Right, "支票金額", "#,##0"},
    {"Detail", "txt現金", Field, 5625, 60, 990, 300, "", Right, "現金", "#,##0"},
    {"Detail", "txt到期日", Field, 6660, 60, 900, 300},
    {"Detail", "txt入帳銀行", Field, 7605, 60, 2070, 300, "", Left, "入帳銀行"},
    {"Detail", "txt合計", Field, 9720, 60, 990, 300, "", Right, "合計", "#,##0"},
    {"Detail", "Line3", Line, 90, 405, 10620, 0},
    {"GroupFooter1", "lbl合計件", Label, 90, 60, 1080, 355, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1170, 60, 630, 355, "", Right},
    {"GroupFooter1", "lbl件", Label, 1800, 60, 360, 355, "", Left, "件"},
    {"GroupFooter1", "txt金額合計", Label, 7920, 60, 2790, 355, "", Right},
    {"GroupFooter1", "Line4", Line, 90, 480, 10620, 0},
};

// The 客戶 heading spans two fields set edge to edge: code from 90 to 1170 and short name from 1170
// to 2610. The other columns keep the 45 unit gap. txt請款年月 names no source column because onDetail
// fills it.
const ControlDef kReceiptAllowanceControls[] = {
    RECEIPT_LIST_HEADING("收款銷帳折讓表"),
    {"GroupHeader1", "lbl客戶", Label, 90, 1905, 2520, 300, "", Left, "客   　 戶"},
    {"GroupHeader1", "lbl請款年月", Label, 2655, 1905, 1080, 300, "", Left, "請款年月"},
    {"GroupHeader1", "lbl單號", Label, 3780, 1905, 1350, 300, "", Left, "單　號"},
    {"GroupHeader1", "lbl說明", Label, 5175, 1905, 4140, 300, "", Left, "說　　　　　　　明"},
    {"GroupHeader1", "lbl金額", Label, 9360, 1905, 1350, 300, "", Right, "金　額"},
    {"GroupHeader1", "Line2", Line, 90, 2250, 10620, 0},
    {"Detail", "txt客戶代號", Field, 90, 75, 1080, 300, "", Left, "客戶代號"},
    {"Detail", "txt客戶簡稱", Field, 1170, 75, 1440, 300, "", Left, "客戶簡稱"},
    {"Detail", "txt請款年月", Field, 2655, 75, 1080, 300},
    {"Detail", "txt單號", Field, 3780, 75, 1350, 300, "", Left, "單號"},
    {"Detail", "txt說明", Field, 5175, 75, 4140, 300, "", Left, "說明"},
    {"Detail", "txt金額", Field, 9360, 75, 1350, 300, "", Right, "金額", "#,##0"},
    {"Detail", "Line3", Line, 90, 450, 10620, 0},
    {"GroupFooter1", "lbl合計件", Label, 90, 60, 1260, 355, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1350, 60, 630, 355, "", Right},
    {"GroupFooter1", "lbl件", Label, 1980, 60, 360, 355, "", Left, "件"},
    {"GroupFooter1", "txt金額合計", Label, 7920, 60, 2790, 355, "", Right},
    {"GroupFooter1", "Line4", Line, 90, 570, 10620, 0},
};

#undef RECEIPT_LIST_HEADING

// Sections and controls are chosen as a pair, as their heights and positions belong together.
// Margins, font and the print date control are common to both; txt印表日期 comes from the shared
// heading, so it exists in either table.
RosterLayout receiptListLayout(bool allowanceList) {
    RosterLayout l;
    if (allowanceList) {
        l.sections = kReceiptAllowanceSections;
        l.controls = kReceiptAllowanceControls;
    } else {
        l.sections = kReceiptListSections;
        l.controls = kReceiptListControls;
    }
    l.defaultFont = "新細明體 10";
    l.leftMargin = 400;
    l.topMargin = 400;
    l.rightMargin = 200;
    l.bottomMargin = 1000;
    l.dateControl = "txt印表日期";
    return l;
}

} // namespace

// Seven digits become a date and five a month: 1130215 gives 113/02/15 and 11302 gives 113/02.
// Anything else, such as an empty text, six digits or a text already slashed, comes back trimmed
// but otherwise unchanged. Only length and digits are tested, not whether the date exists.
QString SlashedRocText(const QString& text) {
    const QString t = text.trimmed();
    bool digits = !t.isEmpty();
    for (QChar c : t)
        digits = digits && c.isDigit();
    if (!digits || (t.size() != 7 && t.size() != 5)) return t;
    return t.size() == 7 ? t.left(3) + u'/' + t.mid(3, 2) + u'/' + t.mid(5) : t.left(3) + u'/' + t.mid(3);
}

ReceiptListReport::ReceiptListReport(const ReceiptListFilter& filter, const QString& companyName)
    : Roster(receiptListLayout(filter.allowanceList), {companyName, core::TodayRocSlashed()}),
      filter_(filter) {
    const db::ListRows rows = ReceiptListRows(filter);
    setRows(rows.columns, rows.rows);
    const QString amount = filter.allowanceList ? QStringLiteral("金額") : QStringLiteral("合計");
    const bool dates = !filter.allowanceList;
    // amount and dates are captured by value, since the handler runs after the constructor's
    // locals are gone. The dates flag also keeps it to controls that the chosen table has: txt日期
    // and txt到期日 exist only in the receipt list, txt請款年月 only in the allowance list.
    onDetail = [this, amount, dates](Section& d, const Record& row) {
        AmountTotal += core::Exact::stored(row.value(amount));
        if (dates) {
            d[QStringLiteral("txt日期")].text = SlashedRocText(row.value(QStringLiteral("日期")).toString());
            d[QStringLiteral("txt到期日")].text =
                SlashedRocText(row.value(QStringLiteral("到期日")).toString());
        } else {
            d[QStringLiteral("txt請款年月")].text =
                SlashedRocText(row.value(QStringLiteral("請款年月")).toString());
        }
    };
}

// The sum starts from zero with each run, so running the same report object again does not add to
// the earlier total.
void ReceiptListReport::reportStart() {
    Roster::reportStart();
    AmountTotal = core::Exact();
}

void ReceiptListReport::format(Section& s) {
    Roster::format(s);
    if (s.name == QLatin1String("GroupHeader1")) {
        // A blank upper bound is replaced by the value of OpenUpperBound, so the heading prints an
        // actual end to the range. The section repeats on every page, and its range texts depend
        // on the filter alone, so they are the same throughout.
        const QString to = filter_.to.trimmed().isEmpty() ? OpenUpperBound(filter_) : filter_.to.trimmed();
        // A selection by number prints its bounds as they are, merely trimmed; a selection by
        // range prints them as dates or months. SlashedRocText trims for itself, so from needs no
        // trimming there.
        if (!filter_.byRange) {
            s[QStringLiteral("lbl起迄")].text = QStringLiteral("銷帳單號：");
            s[QStringLiteral("txt日期1")].text = filter_.from.trimmed();
            s[QStringLiteral("txt日期2")].text = to;
        } else {
            s[QStringLiteral("lbl起迄")].text =
                filter_.allowanceList ? QStringLiteral("請款年月：") : QStringLiteral("收款日期：");
            s[QStringLiteral("txt日期1")].text = SlashedRocText(filter_.from);
            s[QStringLiteral("txt日期2")].text = SlashedRocText(to);
        }
    } else if (s.name == QLatin1String("GroupFooter1")) {
        // The footer follows the detail rows, so by now onDetail has added them to the sum.
        s[QStringLiteral("txt金額合計")].text = report::formatNumber(AmountTotal, QStringLiteral("#,##0"));
    }
}

} // namespace billing
