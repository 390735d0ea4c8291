/*
 * Builds the receivables list from one query over 未收款明細表 and prints it as one line per customer
 * and month, with totals in the last footer. ReceivableRows turns the filter into that query and
 * hands the rows to the caller, who can stop when there are none and otherwise passes them to
 * ReceivablesReport. The report only picks a control table and names the sections, controls and
 * columns; PartyMonthsReport does the run. Filter, rows and control table must agree on the
 * layout, because each layout joins its own extra columns.
 */
#include "billing/ar_receivables.h"

#include "core/selection.h"
#include "db/db.h"

using namespace report;

namespace billing {

// The statement is put together from four parts: the extra columns, the join that finds the latest
// receipt, the join that fetches its details, and the state condition. Both joins are LEFT, so a
// month without a matching receipt keeps its line, with NULL in the extra columns. A state other
// than the three tested, such as 全部, adds no condition. A comparison with NULL is not true, so a
// row whose tested amount is NULL is left out.
db::ListRows ReceivableRows(const ReceivablesFilter& f) {
    QString state;
    if (f.state == QStringLiteral("已收款"))
        state = QStringLiteral(R"( AND u."未收金額" = 0)");
    else if (f.state == QStringLiteral("未收款"))
        state = QStringLiteral(R"( AND u."未收金額" > 0)");
    else if (f.state == QStringLiteral("折讓"))
        state = QStringLiteral(R"( AND u."折讓" > 0)");
    // The latest receipt (highest number) of the customer that allowed (layout 1) or
    // paid (layout 2) on the month, found for all rows at once rather than per row.
    const bool cheque = f.layout == 2;
    // k holds one row per customer and month: the highest 銷帳單號 among the lines whose chosen column
    // is not 0, NULL counting as 0. Say receipt 101 paid 500 on a month without an allowance, and
    // receipt 102 paid 0 but allowed 50: layout 2 takes 101, layout 1 takes 102. The inner month
    // range repeats the outer one, so months that could not be joined are not grouped at all.
    const QString latest = QStringLiteral(R"sql(
        LEFT JOIN (SELECT r."客戶代號", l."請款年月", MAX(r."銷帳單號") AS "銷帳單號"
                   FROM "收款銷帳明細" l JOIN "收款銷帳資料" r ON r."銷帳單號" = l."銷帳單號"
                   WHERE COALESCE(l.%1, 0) <> 0 AND l."請款年月" BETWEEN ? AND ?
                   GROUP BY r."客戶代號", l."請款年月") k
               ON k."客戶代號" = u."客戶代號" AND k."請款年月" = u."請款年月")sql")
                               .arg(cheque ? QStringLiteral("\"本次沖帳\"") : QStringLiteral("\"折讓金額\""));
    // A receipt writes a month off on one line, so the join adds no rows.
    const QString columns = cheque ? QStringLiteral(R"sql(, kr."支票號碼", kr."到期日")sql")
                                   : QStringLiteral(R"sql(, kl."折讓理由")sql");
    // Layout 2 needs only the receipt itself, as both its columns are in 收款銷帳資料. Layout 1 goes
    // back to the receipt's line and so must match the month as well as the number, since one
    // receipt can write off several months. A second matching line would print the month twice.
    const QString chequeJoin =
        cheque ? QStringLiteral(R"sql( LEFT JOIN "收款銷帳資料" kr ON kr."銷帳單號" = k."銷帳單號")sql")
               : QStringLiteral(R"sql( LEFT JOIN "收款銷帳明細" kl ON kl."銷帳單號" = k."銷帳單號"
                     AND kl."請款年月" = k."請款年月" AND COALESCE(kl."折讓金額", 0) <> 0)sql");
    // An empty upper bound is opened for the customer code alone, further down; the month bounds
    // go in as given, so the caller has to supply both.
    const QString from = core::BoundText(f.monthFrom), to = core::BoundText(f.monthTo);
    // The values bind by position in the finished text. The join at %2 stands before the outer
    // WHERE, so its two months come first: 10407 to 10408 binds as 10407, 10408, 10407, 10408 and
    // then the two customer codes. The single arg call with four texts replaces the markers in one
    // pass, so a percent sign inside an inserted part is left alone.
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT u.*%1 FROM "未收款明細表" u%2%3
            WHERE u."請款年月" BETWEEN ? AND ? AND u."客戶代號" BETWEEN ? AND ?%4
            ORDER BY u."客戶代號", u."請款年月")")
            .arg(columns, latest, chequeJoin, state),
        {from, to, from, to, core::BoundText(f.customerFrom),
         core::BoundText(f.customerTo).isEmpty() ? core::kOpenCodeEnd : core::BoundText(f.customerTo)});
    return db::ListRows::fromQuery(q);
}

namespace {

// GroupHeader1 names no column, so it spans the whole list and carries the headings onto every
// page. GroupHeader2 has no height and only starts a group per 客戶代號, which GroupFooter2 closes
// with a line. This needs each customer's rows to be adjacent, as the ORDER BY in ReceivableRows
// leaves them.
const SectionDef kReceivableSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"GroupHeader2", GroupHeader, 0, "客戶代號"},
    {"Detail", Detail, 360},
    {"GroupFooter2", GroupFooter, 30},
    {"GroupFooter1", GroupFooter, 540},
    {"PageFooter", PageFooter, 0},
};

// The controls common to both layouts. The last entry has no comma after it; the table that uses
// the macro adds it. Lines are 11100 wide and the last column of either layout ends there: 10035 +
// 1065 in layout 1, 9945 + 1155 in layout 2. Labels without a text are filled in by name during
// the run.
#define RECEIVABLE_HEADING                                                                                   \
    {"GroupHeader1", "txt公司名稱", Label, 0, 0, 11100, 540, "標楷體 20", Center},                           \
        {"GroupHeader1", "Label1", Label, 3870, 570, 3060, 450, "標楷體 18", Center, "應收帳齡分析表"},      \
        {"GroupHeader1", "lbl收款", Label, 7020, 630, 1260, 400, "標楷體 16", Left},                         \
        {"GroupHeader1", "lbl印表日期", Label, 0, 1200, 1260, 300, "", Left, "印表日期："},                  \
        {"GroupHeader1", "txt印表日期", Label, 1260, 1200, 1260, 300},                                       \
        {"GroupHeader1", "lbl頁次", Label, 8820, 1200, 1260, 300, "", Left, "頁　　次："},                   \
        {"GroupHeader1", "txt頁次", Label, 10080, 1200, 1020, 300},                                          \
        {"GroupHeader1", "Line1", Line, 0, 1620, 11100, 0},                                                  \
        {"Detail", "fld請款年月", Field, 0, 0, 0, 0, "", Left, "請款年月", "", 1, Hidden},                   \
        {"GroupFooter2", "Line9", Line, 0, 15, 11100, 0},                                                    \
        {"GroupFooter1", "lbl合計", Label, 0, 90, 1260, 330, "", Left, "合　　計："}, {                      \
        "GroupFooter1", "Line8", Line, 0, 480, 11100, 0                                                      \
    }

// Layout 1: the phone number and the reason of the latest allowance.
const ControlDef kReceivableControls1[] = {
    RECEIVABLE_HEADING,
    {"GroupHeader1", "lblh1", Label, 0, 1740, 720, 300, "新細明體 11", Center, "請款月"},
    {"GroupHeader1", "lblh2", Label, 810, 1740, 2430, 300, "新細明體 11", Center, "客　　戶"},
    {"GroupHeader1", "lblh3", Label, 3285, 1740, 1350, 300, "新細明體 11", Center, "聯 絡 電 話"},
    {"GroupHeader1", "lblh4", Label, 4680, 1740, 1080, 300, "新細明體 11", Center, "應收金額"},
    {"GroupHeader1", "lblh5", Label, 5805, 1740, 1080, 300, "新細明體 11", Center, "已收金額"},
    {"GroupHeader1", "lblh6", Label, 6930, 1740, 1080, 300, "新細明體 11", Center, "未收金額"},
    {"GroupHeader1", "lblh7", Label, 8055, 1740, 810, 300, "新細明體 11", Center, "折  讓"},
    {"GroupHeader1", "lblh8", Label, 8910, 1740, 1080, 300, "新細明體 11", Center, "折讓理由"},
    {"GroupHeader1", "lblh9", Label, 10035, 1740, 1065, 300, "新細明體 11", Center, "未收總計"},
    {"GroupHeader1", "LineH", Line, 0, 2100, 11100, 0},
    {"Detail", "txt請款年月", Field, 0, 30, 720, 300, "新細明體 11", Center, "請款年月", "###/##"},
    {"Detail", "txt客戶代號", Field, 810, 30, 900, 300, "新細明體 11", Left, "客戶代號"},
    {"Detail", "txt客戶簡稱", Field, 1755, 30, 1485, 300, "新細明體 11", Left, "客戶簡稱"},
    {"Detail", "txt電話1", Field, 3285, 30, 1350, 300, "新細明體 11", Left, "電話1"},
    {"Detail", "txt應收金額", Field, 4680, 30, 1080, 300, "新細明體 11", Right, "應收金額", "#,##0"},
    {"Detail", "txt已收金額", Field, 5805, 30, 1080, 300, "新細明體 11", Right, "已收金額", "#,##0"},
    {"Detail", "txt未收金額", Field, 6930, 30, 1080, 300, "新細明體 11", Right, "未收金額", "#,##0"},
    {"Detail", "txt折讓", Field, 8055, 30, 810, 300, "新細明體 11", Right, "折讓", "#,##0"},
    {"Detail", "txt折讓理由", Field, 8910, 30, 1080, 300, "新細明體 11", Left, "折讓理由"},
    {"Detail", "txt小計", Label, 10035, 30, 1065, 300, "新細明體 12", Right},
    {"GroupFooter1", "sum應收金額", Label, 3780, 90, 1980, 330, "新細明體 11", Right},
    {"GroupFooter1", "sum已收金額", Label, 5805, 90, 1080, 330, "新細明體 11", Right},
    {"GroupFooter1", "sum折讓", Label, 7560, 90, 1305, 330, "新細明體 11", Right},
    {"GroupFooter1", "sum未收金額", Label, 9000, 90, 2100, 330, "新細明體 12", Right},
};

// Layout 2: the cheque of the latest receipt that paid on the month.
const ControlDef kReceivableControls2[] = {
    RECEIVABLE_HEADING,
    {"GroupHeader1", "lblh1", Label, 0, 1740, 720, 300, "新細明體 11", Center, "請款月"},
    {"GroupHeader1", "lblh2", Label, 810, 1740, 2430, 300, "新細明體 11", Center, "客　　戶"},
    {"GroupHeader1", "lblh3", Label, 3285, 1740, 1260, 300, "新細明體 11", Center, "支票號碼"},
    {"GroupHeader1", "lblh4", Label, 4590, 1740, 900, 300, "新細明體 11", Center, "到期日"},
    {"GroupHeader1", "lblh5", Label, 5535, 1740, 1170, 300, "新細明體 11", Center, "應收金額"},
    {"GroupHeader1", "lblh6", Label, 6750, 1740, 1170, 300, "新細明體 11", Center, "已收金額"},
    {"GroupHeader1", "lblh7", Label, 7965, 1740, 1080, 300, "新細明體 11", Center, "未收金額"},
    {"GroupHeader1", "lblh8", Label, 9090, 1740, 810, 300, "新細明體 11", Center, "折  讓"},
    {"GroupHeader1", "lblh9", Label, 9945, 1740, 1155, 300, "新細明體 11", Center, "未收總計"},
    {"GroupHeader1", "LineH", Line, 0, 2100, 11100, 0},
    {"Detail", "txt請款年月", Field, 0, 30, 720, 300, "新細明體 11", Center, "請款年月", "###/##"},
    {"Detail", "txt客戶代號", Field, 810, 30, 900, 300, "新細明體 11", Left, "客戶代號"},
    {"Detail", "txt客戶簡稱", Field, 1755, 30, 1485, 300, "新細明體 11", Left, "客戶簡稱"},
    {"Detail", "txt支票號碼", Field, 3285, 30, 1260, 300, "新細明體 11", Left, "支票號碼"},
    {"Detail", "txt到期日", Field, 4590, 30, 900, 300, "新細明體 11", Center, "到期日", "###/##/##"},
    {"Detail", "txt應收金額", Field, 5535, 30, 1170, 300, "新細明體 11", Right, "應收金額", "#,##0"},
    {"Detail", "txt已收金額", Field, 6750, 30, 1170, 300, "新細明體 11", Right, "已收金額", "#,##0"},
    {"Detail", "txt未收金額", Field, 7965, 30, 1080, 300, "新細明體 11", Right, "未收金額", "#,##0"},
    {"Detail", "txt折讓", Field, 9090, 30, 810, 300, "新細明體 11", Right, "折讓", "#,##0"},
    {"Detail", "txt小計", Label, 9945, 30, 1155, 300, "新細明體 12", Right},
    {"GroupFooter1", "sum應收金額", Label, 4500, 90, 2205, 330, "新細明體 11", Right},
    {"GroupFooter1", "sum已收金額", Label, 6750, 90, 1170, 330, "新細明體 11", Right},
    {"GroupFooter1", "sum折讓", Label, 8595, 90, 1305, 330, "新細明體 11", Right},
    {"GroupFooter1", "sum未收金額", Label, 9945, 90, 1155, 330, "新細明體 12", Right},
};

#undef RECEIVABLE_HEADING

// One set of names serves both control tables, so a control renamed in a table must be renamed
// here too. txt電話1 exists in layout 1 only.
report::PartyMonthsNames receivableNames() {
    report::PartyMonthsNames n;
    n.code = QStringLiteral("客戶代號");
    n.stateLabel = QStringLiteral("lbl收款");
    n.open = QStringLiteral("未收金額");
    n.paid = QStringLiteral("已收金額");
    n.firstLineOnly = {QStringLiteral("txt客戶代號"), QStringLiteral("txt客戶簡稱"),
                       QStringLiteral("txt電話1")};
    // sumColumns and sumControls are parallel lists: the column at a position is totalled into the
    // control at the same position, so both must be extended or reordered together.
    n.sumColumns = {QStringLiteral("應收金額"), QStringLiteral("已收金額"), QStringLiteral("折讓"),
                    QStringLiteral("未收金額")};
    n.sumControls = {QStringLiteral("sum應收金額"), QStringLiteral("sum已收金額"), QStringLiteral("sum折讓"),
                     QStringLiteral("sum未收金額")};
    return n;
}

} // namespace

// Any layout but 2 gives the first table, the same test as in ReceivableRows. The filter must be
// the one the rows were read with: the first table has a field on 折讓理由, the second on 支票號碼 and
// 到期日, and the rows carry only one of these sets. The explicit spans keep each table's length,
// which a plain pointer would lose.
ReceivablesReport::ReceivablesReport(const ReceivablesFilter& filter, const db::ListRows& rows,
                                     const QString& companyName)
    : PartyMonthsReport(kReceivableSections,
                        filter.layout == 2 ? std::span<const ControlDef>(kReceivableControls2)
                                           : std::span<const ControlDef>(kReceivableControls1),
                        "新細明體 11", receivableNames(), rows, filter.state, companyName) {}

} // namespace billing
