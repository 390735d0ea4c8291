/*
 * Reads and prints the list of cash receipts or cash payments, sorted by date or by voucher
 * number. The query and the report are separate steps: the caller fetches the rows and passes them
 * in with the same kind, order and selection, which the report uses only for its title and range
 * heading. During a run, reportStart clears the running values, each detail line updates them, and
 * the footer prints the count and sum. The rows must keep the order of the query, because repeated
 * voucher numbers are recognised by comparing neighbouring lines.
 */
#include "accounting/cash_voucher_lists.h"

#include "core/rocdate.h"
#include "db/db.h"
#include "report/format.h"

#include <QSqlQuery>

using namespace report;

namespace accounting {

namespace {

// The header names no group field, so the whole list is one group: headings repeat on each page,
// and the footer with the totals closes the list.
const SectionDef kCashListSections[] = {
    {"GroupHeader1", GroupHeader, 2175, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},
    {"GroupFooter1", GroupFooter, 495},
};

// Detail fields share left edge and width with their heading label and rule, 45 apart: 90 + 1260 =
// 1350, and the next column starts at 1395. Move all three together. Fields without a binding get
// their text in format.
const ControlDef kCashListControls[] = {
    // section       name           kind   left  top   width height font         align   bind
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 10620, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 3870, 540, 3150, 540, "標楷體 18", Center},
    {"GroupHeader1", "Label29", Label, 8640, 1215, 1080, 270, "", Left, "頁       次："},
    {"GroupHeader1", "txt頁次", Field, 9720, 1215, 990, 270, "", Left},
    {"GroupHeader1", "lbl起迄", Label, 90, 1485, 1170, 270, "", Left, "單號起迄："},
    {"GroupHeader1", "txt代號1", Field, 1170, 1485, 1260, 270, "", Center},
    {"GroupHeader1", "Label17", Label, 2430, 1485, 270, 270, "", Center, "～"},
    {"GroupHeader1", "txt代號2", Field, 2700, 1485, 1260, 270, "", Center},
    {"GroupHeader1", "Label9", Label, 8640, 1485, 1170, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt列表日期", Field, 9720, 1485, 990, 270, "", Left},
    {"GroupHeader1", "LineHeavy", Line, 90, 1800, 10635, 0, "", Left, "", "", 3},
    {"GroupHeader1", "Label2", Label, 90, 1875, 1260, 270, "", Center, "傳票單號"},
    {"GroupHeader1", "Label3", Label, 1395, 1875, 900, 270, "", Center, "日    期"},
    {"GroupHeader1", "Label4", Label, 2340, 1875, 1080, 270, "", Center, "代　號"},
    {"GroupHeader1", "Label5", Label, 3465, 1875, 2880, 270, "", Center, "科　　　　　目"},
    {"GroupHeader1", "Label6", Label, 6390, 1875, 3195, 270, "", Center, "說　　　　　明"},
    {"GroupHeader1", "Label7", Label, 9630, 1875, 1080, 270, "", Center, "金    額"},
    {"GroupHeader1", "Rule2", Line, 90, 2160, 1260, 0},
    {"GroupHeader1", "Rule3", Line, 1395, 2160, 900, 0},
    {"GroupHeader1", "Rule4", Line, 2340, 2160, 1080, 0},
    {"GroupHeader1", "Rule5", Line, 3465, 2160, 2880, 0},
    {"GroupHeader1", "Rule6", Line, 6390, 2160, 3195, 0},
    {"GroupHeader1", "Rule7", Line, 9630, 2160, 1080, 0},
    {"Detail", "txt傳票單號", Field, 90, 75, 1260, 270, "", Center, "傳票單號"},
    {"Detail", "txt異動日期", Field, 1395, 75, 900, 270, "", Center, "異動日期", "###/##/##"},
    {"Detail", "txt會計科目", Field, 2340, 75, 1080, 270, "", Left, "會計科目"},
    {"Detail", "txt科目名稱", Field, 3465, 75, 2880, 270, "", Left, "科目名稱"},
    {"Detail", "txt說明", Field, 6390, 75, 3195, 270, "", Left, "說明"},
    {"Detail", "txt金額", Field, 9630, 75, 1080, 270, "", Right, "金額", "#,##0"},
    {"Detail", "LineRow", Line, 90, 405, 10635, 0},
    {"GroupFooter1", "LineTop", Line, 90, 0, 10635, 0},
    {"GroupFooter1", "Label10", Label, 90, 90, 1260, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Field, 1170, 90, 810, 270, "", Center},
    {"GroupFooter1", "Label11", Label, 1980, 90, 540, 270, "", Left, "件"},
    {"GroupFooter1", "txt合計", Field, 8640, 75, 2100, 360, "新細明體 12", Right},
    {"GroupFooter1", "LineBottom", Line, 90, 450, 10635, 0, "", Left, "", "", 3},
};

// A range end as the heading prints it: a date through ###/##/##, other text as it is.
QString rangeText(const QString& text, bool date) {
    // The parse only tests whether the text is a number; the text itself is formatted. 1130520
    // prints as 113/05/20, while the row of z that stands for an open end is no number and stays
    // as it is.
    if (!date || text.isEmpty()) return text;
    bool number = false;
    text.toLongLong(&number);
    return number ? formatValue(text, QStringLiteral("###/##/##")) : text;
}

} // namespace

QString CashVoucherListTitle(CashKind kind) {
    return kind == CashKind::Receipt ? QStringLiteral("現金收入明細表") : QStringLiteral("現金支出明細表");
}

// The order decides both the sort and the column the selection applies to: dates for the list by
// date, voucher numbers otherwise. With the choice All no condition and no argument is added.
db::ListRows CashVoucherListRows(CashKind kind, CashListOrder order, const CashPrintSelection& selection) {
    const QString view =
        kind == CashKind::Receipt ? QStringLiteral("現金收入表") : QStringLiteral("現金支出表");
    const QString key =
        order == CashListOrder::ByDate ? QStringLiteral(R"("異動日期")") : QStringLiteral(R"("傳票單號")");
    const auto bound = [](const QString& k) { return k.trimmed(); };
    QString where;
    QVariantList args;
    if (selection.choice == VoucherPrintChoice::Single) {
        where = QStringLiteral(" WHERE %1 = ?").arg(key);
        args << bound(selection.single);
    } else if (selection.choice == VoucherPrintChoice::Range) {
        where = QStringLiteral(" WHERE %1 >= ? AND %1 <= ?").arg(key);
        // Both ends are included. The condition names the key twice from one %1 and has two
        // placeholders, so the lower bound must be added first.
        args << bound(selection.from) << bound(selection.to);
    }
    // Both orders keep the lines of a voucher together and in sequence, as long as they share a
    // date in the list by date. Format depends on this to print the number once.
    const QString orderBy = order == CashListOrder::ByDate
                                ? QStringLiteral(R"( ORDER BY "異動日期", "傳票單號", "序")")
                                : QStringLiteral(R"( ORDER BY "傳票單號", "序")");
    // A view name cannot be a bound value, so it is quoted as an identifier; the selection's
    // values go in as arguments.
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "傳票單號", "異動日期", "序", "會計科目", "科目名稱", "說明", "金額"
        FROM %1)")
                         .arg(db::ident(view)) +
                     where + orderBy,
                 args);
    return db::ListRows::fromQuery(q);
}

CashVoucherListReport::CashVoucherListReport(CashKind kind, CashListOrder order,
                                             const CashPrintSelection& selection, const db::ListRows& rows,
                                             const QString& companyName)
    : order_(order), company_(companyName) {
    define(kCashListSections, kCashListControls, "新細明體 11");
    section(QStringLiteral("GroupHeader1"))[QStringLiteral("Label1")].text = CashVoucherListTitle(kind);
    // These ends are for the heading only and take no part in the query. A single choice shows the
    // same value on both sides; All leaves the start empty and shows eleven z as the end.
    switch (selection.choice) {
    case VoucherPrintChoice::Single:
        from_ = to_ = selection.single.trimmed();
        break;
    case VoucherPrintChoice::All:
        to_ = QString(11, u'z');
        break;
    case VoucherPrintChoice::Range:
        from_ = selection.from.trimmed();
        to_ = selection.to.trimmed();
        break;
    }
    // Columns go in under their query names, which the Detail bindings and the value lookups in
    // format use. Renaming one in the query means renaming it there too.
    setRows(rows.columns, rows.rows);
}

// Clears the running values, so that running the same report again does not add to the earlier
// count and sum.
void CashVoucherListReport::reportStart() {
    page.landscape = false;
    page.setMargins(400, 400, 200, 1000);
    previousNumber_.clear();
    lines_ = 0;
    total_ = core::Exact();
}

// The Detail branch changes state, so the count and sum hold only if it runs once for each row, in
// row order, before the footer.
void CashVoucherListReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        const bool byDate = order_ == CashListOrder::ByDate;
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("lbl起迄")].text =
            byDate ? QStringLiteral("日期起迄：") : QStringLiteral("單號起迄：");
        s[QStringLiteral("txt代號1")].text = rangeText(from_, byDate);
        s[QStringLiteral("txt代號2")].text = rangeText(to_, byDate);
        s[QStringLiteral("txt列表日期")].text = core::TodayRocSlashed();
        s[QStringLiteral("txt頁次")].text = QString::number(pageNumber());
    } else if (s.name == u"Detail") {
        // A voucher's number and date print on its first line only.
        const QString number = value(QStringLiteral("傳票單號")).toString().trimmed();
        const bool first = lines_ == 0 || number != previousNumber_;
        previousNumber_ = number;
        s[QStringLiteral("txt傳票單號")].visible = first;
        s[QStringLiteral("txt異動日期")].visible = first;
        ++lines_;
        // Adds the stored amounts, not the printed ones, so rounding happens once: three lines of
        // 0.4 sum to 1.2 and the total prints 1.
        total_ += core::Exact::stored(value(QStringLiteral("金額")));
    } else if (s.name == u"GroupFooter1") {
        // Counts detail lines, not vouchers: one voucher with three lines adds 3.
        s[QStringLiteral("txt筆數")].text = QString::number(lines_);
        s[QStringLiteral("txt合計")].text = formatNumber(total_, QStringLiteral("#,##0"));
    }
}

} // namespace accounting
