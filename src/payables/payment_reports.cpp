/*
 * Lays out and fills the cheques, the payment list and the sign-back slips. Each constructor
 * defines sections and controls, sets the page and hands the shared selection to the report. Most
 * columns are bound by name in the control tables, and the format overrides fill controls that
 * have no binding, so the names in both places must agree. The cheque report takes its positions
 * from a table with one entry per form, and the list report also sums a total row by row for its
 * footer.
 */
#include "payables/payment_reports.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "report/format.h"

#include <vector>

using namespace report;

namespace payables {

namespace {

// --- cheques ---

struct ChequeField {
    int left, top, width;
    const char* font;
    Align align;
};

// A bank's cheque form: where each printed field lies from the top left of the
// cheque band, the hidden fields, and whether the margins are the stored ones.
struct ChequeLayout {
    ChequeForm form;
    const char* caption; // the preview's and the PDF's title
    ChequeField year, month, day, payee, amount, figures;
    int dueLeft, dueTop, numberLeft, numberTop;
    bool fixedMargins;   // top 180, left 200 instead of the stored margins
    bool alwaysCapitals; // the amount line ignores the style
};

// The entries are filled by position: six printed fields, the places of the hidden due date and
// payment number, then the two flags. A member added to ChequeLayout needs its value at the same
// place in each entry. The first entry is also the fallback of chequeLayout.
const ChequeLayout kChequeLayouts[] = {
    {ChequeForm::Cathay, "支票-國泰世華銀行",
     {6480, 0, 450, "新細明體 12", Center}, {7065, 0, 360, "新細明體 12", Center},
     {7605, 0, 360, "新細明體 12", Center}, {2880, 630, 6480, "新細明體 12", Left},
     {2880, 1035, 6480, "新細明體 16", Left}, {2430, 1620, 6930, "新細明體 12", Left},
     2340, 0, 1080, 0, false, false},
    {ChequeForm::Sme, "支票-台灣中小企銀",
     {7020, 0, 540, "新細明體 12", Left}, {7605, 0, 360, "新細明體 12", Left},
     {8190, 0, 360, "新細明體 12", Left}, {2610, 405, 6570, "新細明體 12", Left},
     {2610, 810, 6570, "新細明體 16", Left}, {2610, 1350, 6570, "新細明體 12", Left},
     2340, 0, 1080, 0, false, false},
    {ChequeForm::Esun, "支票-玉山銀行",
     {6795, 45, 540, "新細明體 12", Left}, {7425, 45, 360, "新細明體 12", Left},
     {7920, 45, 360, "新細明體 12", Left}, {2250, 315, 6570, "新細明體 12", Left},
     {2250, 810, 6570, "新細明體 16", Left}, {2250, 1260, 6570, "新細明體 12", Left},
     2340, 0, 1080, 0, false, false},
    {ChequeForm::Plain, "支票",
     {4425, 0, 360, "新細明體 12", Left}, {5040, 0, 360, "新細明體 12", Left},
     {5625, 0, 360, "新細明體 12", Left}, {2520, 585, 3600, "新細明體 12", Left},
     {2520, 1080, 6570, "新細明體 14", Left}, {6750, 540, 2250, "新細明體 14", Left},
     6480, 0, 1710, 180, true, true},
};

// Returns a reference into the static table, so it stays valid for as long as the program runs. A
// form without an entry gets the first one, Cathay.
const ChequeLayout& chequeLayout(ChequeForm form) {
    for (const ChequeLayout& l : kChequeLayouts)
        if (l.form == form) return l;
    return kChequeLayouts[0];
}

// Grouping by payment number with a page break after an empty footer puts each payment on a page
// of its own. Header and footer have no height, so the detail band starts at the top margin.
const SectionDef kChequeSections[] = {
    {"GroupHeader1", GroupHeader, 0, "付款單號"},
    {"Detail", Detail, 2460},
    {"GroupFooter1", GroupFooter, 0, "", NewPageAfter},
};

// Built at run time because the positions depend on the form. Year, month, day and the amount line
// get no column here; ChequeReport::format writes them by these control names.
std::vector<ControlDef> chequeControls(const ChequeLayout& l) {
    const int h = 360;
    auto field = [h](const char* name, const ChequeField& f, const char* bind = "", const char* format = "") {
        return ControlDef{"Detail", name, Field, f.left, f.top, f.width, h, f.font, f.align, bind, format};
    };
    return {
        {"Detail", "txt到期日", Field, l.dueLeft, l.dueTop, 1080, h, "新細明體 12", Left, "到期日", "", 1, Hidden},
        {"Detail", "txt付款單號", Field, l.numberLeft, l.numberTop, 1080, h, "新細明體 12", Left, "付款單號", "", 1,
         Hidden},
        field("txt年", l.year),
        field("txt月", l.month),
        field("txt日", l.day),
        field("txt廠商全銜", l.payee, "廠商全銜"),
        field("txt金額", l.amount),
        field("txt支票金額", l.figures, "支票金額", "#,##0"),
    };
}

// --- the payment list ---

const SectionDef kListSections[] = {
    {"GroupHeader1", GroupHeader, 1365, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},
    {"GroupFooter1", GroupFooter, 510},
};

// One call makes three controls: the heading, the rule under it and the detail field. They share
// `left` and `width`, so a column moves as a whole. `field` is glued to "lbl", "ln" and "txt" by
// the preprocessor and must therefore be a string literal.
#define LIST_COLUMN(heading, field, column, format, align, left, width)                                    \
    {"GroupHeader1", "lbl" field, Label, left, 1050, width, 270, "", Center, heading},                     \
        {"GroupHeader1", "ln" field, Line, left, 1350, width, 0},                                          \
        {"Detail", "txt" field, Field, left, 75, width, 270, "", align, column, format}

// PaymentListReport::format fills lbl起迄, txt日期1, txt日期2 and txt合計總計 by name. The columns end at
// 13680 + 900 = 14580, the same right edge as the rules, 90 + 14490; a wider column has to take
// its room from the others.
const ControlDef kListControls[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 14490, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label24", Label, 12510, 450, 1260, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 13590, 450, 990, 270},
    {"GroupHeader1", "lbl起迄", Label, 90, 675, 1170, 270},
    {"GroupHeader1", "txt日期1", Label, 1170, 675, 1170, 270, "", Center},
    {"GroupHeader1", "Label18", Label, 2340, 675, 270, 270, "", Left, "～"},
    {"GroupHeader1", "txt日期2", Label, 2610, 675, 1170, 270, "", Center},
    {"GroupHeader1", "Label20", Label, 12510, 720, 1260, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 13590, 720, 990, 270},
    {"GroupHeader1", "Line1", Line, 90, 990, 14490, 0},
    LIST_COLUMN("付款單號", "付款單號", "付款單號", "", Center, 90, 1080),
    LIST_COLUMN("廠商代號", "廠商代號", "廠商代號", "", Left, 1215, 990),
    LIST_COLUMN("廠　　商　　全　　銜", "廠商全銜", "廠商全銜", "", Left, 2250, 2790),
    LIST_COLUMN("付款日", "日期", "日期", "###/##/##", Center, 5085, 900),
    LIST_COLUMN("支 票 號 碼", "支票號碼", "支票號碼", "", Left, 6030, 1350),
    LIST_COLUMN("支票金額", "支票金額", "支票金額", "#,##0", Right, 7425, 990),
    LIST_COLUMN("現    金", "現金", "現金", "#,##0", Right, 8460, 990),
    LIST_COLUMN("到期日", "到期日", "到期日", "###/##/##", Center, 9495, 900),
    LIST_COLUMN("付   款   銀   行", "付款銀行", "付款銀行", "", Left, 10440, 2160),
    LIST_COLUMN("合    計", "合計", "合計", "#,##0", Right, 12645, 990),
    LIST_COLUMN("付款年月", "請款年月", "請款年月", "###/##", Center, 13680, 900),
    {"Detail", "Line2", Line, 90, 405, 14490, 0},
    {"GroupFooter1", "Label合計", Label, 90, 90, 1080, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1170, 90, 720, 270, "", Center},
    {"GroupFooter1", "Label件", Label, 1890, 90, 360, 270, "", Left, "件"},
    {"GroupFooter1", "txt合計總計", Label, 10845, 75, 2790, 360, "新細明體 12", Right},
    {"GroupFooter1", "Line3", Line, 90, 450, 14490, 0},
};

#undef LIST_COLUMN

// The print width of 14640 leaves 60 beyond the right edge of the controls at 14580. dateControl
// must name a control of kListControls.
RosterLayout paymentListLayout() {
    RosterLayout l;
    l.sections = kListSections;
    l.controls = kListControls;
    l.defaultFont = "新細明體 11";
    l.landscape = true;
    l.leftMargin = 400;
    l.topMargin = 400;
    l.rightMargin = 200;
    l.bottomMargin = 500;
    l.printWidth = 14640;
    l.companySuffix = " － 付款銷帳明細表";
    l.dateControl = "txt印表日期";
    return l;
}

// --- the sign-back slip ---

const SectionDef kSlipSections[] = {
    {"GroupHeader1", GroupHeader, 990, "付款單號"},
    {"Detail", Detail, 5535},
    {"GroupFooter1", GroupFooter, 0, "", NewPageAfter},
};

// A row of the slip: label and value at `top` (the row band's top) + 180, 18 pt values + 135.
#define SLIP_LABEL(name, left, rowTop, caption) \
    {"Detail", name, Label, left, rowTop + 180, 1260, 360, "新細明體 14", Center, caption}
// `points` is pasted into the font name as text, so it has to be a plain number and not an
// expression. With rowTop 1440 and 14 points the value lies at 1620 in "新細明體 14"; with 18 points
// it would lie at 1575.
#define SLIP_VALUE(name, left, width, rowTop, points, bind, format)                                        \
    {"Detail", name, Field, left, rowTop + (points == 18 ? 135 : 180), width, 360, "新細明體 " #points, Left, bind, format}

// The row tops given to the macros, 0, 720, 1440, 2160 and 4770, are also the places of the box's
// top and of the horizontal lines, so a row and its line have to move together. Line7 and Line8
// split the upper four rows and stop at 2880, which leaves the signing area undivided; Line9 and
// Line10 take up the same two columns again for the phone row.
const ControlDef kSlipControls[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10710, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label6", Label, 8460, 630, 1260, 360, "新細明體 12", Center, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 9720, 630, 1080, 360, "新細明體 12"},
    {"Detail", "Shape1", Box, 90, 0, 10710, 5490},
    {"Detail", "Line1", Line, 90, 720, 10710, 0},
    {"Detail", "Line2", Line, 90, 1440, 10710, 0},
    {"Detail", "Line3", Line, 90, 2160, 10710, 0},
    {"Detail", "Line4", Line, 90, 2880, 10710, 0},
    {"Detail", "Line5", Line, 90, 4770, 10710, 0},
    {"Detail", "Line6", Line, 1530, 0, 0, 5490},
    {"Detail", "Line7", Line, 5400, 0, 0, 2880},
    {"Detail", "Line8", Line, 6840, 0, 0, 2880},
    {"Detail", "Line9", Line, 5400, 4785, 0, 705},
    {"Detail", "Line10", Line, 6840, 4785, 0, 705},
    SLIP_LABEL("Label1", 180, 0, "廠商名稱"),
    SLIP_VALUE("txt廠商簡稱", 1620, 3690, 0, 18, "", ""),
    SLIP_LABEL("Label2", 5490, 0, "現        金"),
    SLIP_VALUE("txt現金", 6930, 3780, 0, 18, "現金", "#,##0"),
    SLIP_LABEL("Label3", 180, 720, "支票金額"),
    SLIP_VALUE("txt支票金額", 1620, 3690, 720, 18, "支票金額", "#,##0"),
    SLIP_LABEL("Label4", 5490, 720, "支票號碼"),
    SLIP_VALUE("txt支票號碼", 6930, 3780, 720, 14, "支票號碼", ""),
    SLIP_LABEL("Label5", 180, 1440, "到  期  日"),
    SLIP_VALUE("txt到期日", 1620, 3690, 1440, 14, "到期日", "###/##/##"),
    SLIP_LABEL("Label7", 5490, 1440, "付款銀行"),
    SLIP_VALUE("txt付款銀行", 6930, 3780, 1440, 14, "付款銀行", ""),
    SLIP_LABEL("Label8", 180, 2160, "付款年月"),
    SLIP_VALUE("txt請款年月", 1620, 3690, 2160, 14, "請款年月", "###/##"),
    SLIP_LABEL("Label9", 5490, 2160, "付款單號"),
    SLIP_VALUE("txt付款單號", 6930, 3780, 2160, 14, "付款單號", ""),
    {"Detail", "Label10", Label, 540, 2970, 540, 360, "新細明體 16", Center, "廠"},
    {"Detail", "Label11", Label, 540, 3420, 540, 360, "新細明體 16", Center, "商"},
    {"Detail", "Label12", Label, 540, 3870, 540, 360, "新細明體 16", Center, "回"},
    {"Detail", "Label13", Label, 540, 4320, 540, 360, "新細明體 16", Center, "簽"},
    SLIP_LABEL("Label14", 180, 4770, "ＴＥＬ"),
    {"Detail", "txtTEL", Field, 1620, 4950, 3690, 360, "新細明體 16", Center},
    SLIP_LABEL("Label15", 5490, 4770, "ＦＡＸ"),
    {"Detail", "txtFAX", Field, 6930, 4950, 3780, 360, "新細明體 16", Center},
    {"Detail", "txt廠商代號", Field, 1530, 2880, 1080, 360, "新細明體 14", Left, "廠商代號", "", 1, Hidden},
};

#undef SLIP_LABEL
#undef SLIP_VALUE

// Passes the text and its values on as one pair, since the values fit only the question marks of
// that text.
void selectRows(Report& r, const PaymentPrintOptions& options) {
    const PaymentSelection s = PaymentPrintSelection(options);
    r.setQuery(s.sql, s.args);
}

} // namespace

// The length after trimming decides how many characters belong to the year: "991231" has six, so
// two go to the year and the result is 99, 12, 31. An empty or partly typed date leaves the three
// boxes blank instead of printing a wrong split.
std::array<QString, 3> ChequeDateBoxes(const QString& dueDate) {
    const QString t = dueDate.trimmed();
    const int y = t.size() == 7 ? 3 : t.size() == 6 ? 2 : 0;
    if (y == 0) return {};
    // The detour over a number is what drops the leading zeros: "05" becomes "5".
    auto number = [](const QString& part) { return QString::number(qint64(core::LeadingNumber(part))); };
    return {number(t.left(y)), number(t.mid(y, 2)), number(t.mid(y + 2, 2))};
}

QString ChequeAmountLine(double amount, ChequeStyle style) {
    if (style == ChequeStyle::Figures)
        return QStringLiteral("$ ") + formatNumber(amount, QStringLiteral("###,###,##0")) + QStringLiteral(" ※");
    // Cheque amounts are whole dollars; a fraction would only come from outside the window.
    return core::AmountToCapitals(core::AmountText(core::RoundHalfAway(amount, 0)));
}

QString ChequeReport::caption(ChequeForm form) {
    return QString::fromUtf8(chequeLayout(form).caption);
}

// The style is settled here, once for the whole run: the plain form writes capitals even when the
// options ask for figures. format reads style_ for each cheque.
ChequeReport::ChequeReport(const PaymentPrintOptions& options) {
    const ChequeLayout& l = chequeLayout(options.form);
    style_ = l.alwaysCapitals ? ChequeStyle::Capitals : options.style;
    const std::vector<ControlDef> controls = chequeControls(l);
    define(kChequeSections, controls, "新細明體 12");
    page.landscape = false;
    // setMargins takes the left margin before the top one. A form with fixed margins ignores what
    // the user entered.
    if (l.fixedMargins)
        page.setMargins(200, 180, 100, 500);
    else
        page.setMargins(options.marginLeft, options.marginTop, 100, 500);
    page.printWidth = 9735;
    selectRows(*this, options);
}

// Fills what a column binding can't give: the due date split into three boxes and the amount line.
// The amount thus appears twice on a cheque, here in style_ and in txt支票金額 in digits through its
// binding.
void ChequeReport::format(Section& s) {
    if (s.band != Detail) return;
    const auto boxes = ChequeDateBoxes(value(QStringLiteral("到期日")).toString());
    s[QStringLiteral("txt年")].text = boxes[0];
    s[QStringLiteral("txt月")].text = boxes[1];
    s[QStringLiteral("txt日")].text = boxes[2];
    s[QStringLiteral("txt金額")].text = ChequeAmountLine(db::val(value(QStringLiteral("支票金額"))), style_);
}

// The base gets its layout, the company name and the date of construction before anything else is
// set up. The options are copied because format needs the range after the constructor has
// returned. The handler captures `this`, so the report must stay at its address while it can still
// run.
PaymentListReport::PaymentListReport(const PaymentPrintOptions& options)
    : Roster(paymentListLayout(), {options.letterhead.CompanyName, core::TodayRocSlashed()}), options_(options) {
    selectRows(*this, options);
    onDetail = [this](Section&, const Record& row) {
        // Adds the stored total of each detail row as decimal digits, so a long list gathers no
        // binary rounding error before the footer prints it.
        AmountTotal += core::Exact::stored(row.value(QStringLiteral("合計")));
    };
}

// Sets the sum back to zero at the start of a run; otherwise a report started a second time would
// add its rows to the earlier total.
void PaymentListReport::reportStart() {
    Roster::reportStart();
    AmountTotal = core::Exact();
}

// The base formats its own controls first, then the range or the total is added.
void PaymentListReport::format(Section& s) {
    Roster::format(s);
    if (s.name == QLatin1String("GroupHeader1")) {
        // The same upper bound as in the query, so the heading states the range that was really
        // used. With payment numbers and an open end it shows "zzzzzzzzzz".
        const QString to = options_.upperBound();
        if (options_.byDate) {
            s[QStringLiteral("lbl起迄")].text = QStringLiteral("日期起迄：");
            s[QStringLiteral("txt日期1")].text = formatValue(options_.from.trimmed(), QStringLiteral("###/##/##"));
            s[QStringLiteral("txt日期2")].text = formatValue(to, QStringLiteral("###/##/##"));
        } else {
            s[QStringLiteral("lbl起迄")].text = QStringLiteral("單號起迄：");
            s[QStringLiteral("txt日期1")].text = options_.from.trimmed();
            s[QStringLiteral("txt日期2")].text = to;
        }
    } else if (s.name == QLatin1String("GroupFooter1")) {
        // The footer is formatted after the detail rows, when the sum is complete.
        s[QStringLiteral("txt合計總計")].text = formatNumber(AmountTotal, QStringLiteral("#,##0"));
    }
}

// The half sheet changes the paper; the margins and the layout are the same for both sizes. The
// options are kept for the letterhead that format prints.
PayablesSlipReport::PayablesSlipReport(const PaymentPrintOptions& options) : options_(options) {
    define(kSlipSections, kSlipControls, "新細明體 14");
    page.landscape = false;
    if (options.halfSheet) page.setHalfLetter();
    page.setMargins(400, 600, 200, 0);
    page.printWidth = 10845;
    selectRows(*this, options);
}

// The company name and the print date go into the group header, so they appear on each slip. The
// detail band gets the controls that combine columns or come from the letterhead.
void PayablesSlipReport::format(Section& s) {
    const auto& letterhead = options_.letterhead;
    if (s.name == QLatin1String("GroupHeader1")) {
        s[QStringLiteral("txt公司名稱")].text = letterhead.CompanyName + QStringLiteral("　應付帳款簽回條");
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
    } else if (s.band == Detail) {
        // Short name and code share one control: a vendor "ABC" with code "V01" prints as "ABC
        // (V01)". Both are trimmed, so padding in a column doesn't widen the gap.
        s[QStringLiteral("txt廠商簡稱")].text = value(QStringLiteral("廠商簡稱")).toString().trimmed() +
                                                QStringLiteral(" (") +
                                                value(QStringLiteral("廠商代號")).toString().trimmed() + u')';
        // Phone and fax come from the letterhead of the company that pays, not from the vendor's
        // row.
        s[QStringLiteral("txtTEL")].text = letterhead.CompanyPhone;
        s[QStringLiteral("txtFAX")].text = letterhead.CompanyFax;
    }
}

} // namespace payables
