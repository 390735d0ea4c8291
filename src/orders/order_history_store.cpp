/*
 * Builds the SQL text and the bound values of the order lists; apart from SelectionHasRows,
 * nothing here runs a query. Each builder collects conditions and values in two lists that grow in
 * step, joins the conditions with AND and returns both as one OrderSelection. The placeholders are
 * positional, so a value has to be appended in the order its condition appears in the text.
 * Conditions name the tables by the aliases o and c, which the FROM clause of each query using
 * them must keep.
 */
#include "orders/order_history_store.h"

#include "core/money.h"
#include "core/text.h"
#include "db/db.h"

#include <QStringList>

namespace orders {

namespace {
// Adds the condition and its value together or neither, which keeps the placeholders matched.
// `column` goes into the SQL as it stands, so it must be a fixed expression, not something typed.
void contains(QStringList& where, QVariantList& args, const QString& column, const QString& text) {
    if (text.isEmpty()) return;
    where << db::like(column);
    args << db::likeContains(text);
}

// The neutral condition keeps the WHERE clause valid when the list is empty.
QString conditions(const QStringList& where) {
    return where.isEmpty() ? QStringLiteral("1 = 1") : where.join(QStringLiteral(" AND "));
}

void historyConditions(const OrderHistoryFilter& f, QStringList& where, QVariantList& args) {
    where << QStringLiteral(R"(o."接單日期" BETWEEN ? AND ?)");
    // Dates are compared as texts, and an order with a NULL date falls outside every range.
    args << f.dateFrom << f.dateTo;
    if (!f.customer.isEmpty()) {
        where << QStringLiteral("(%1 OR %2)")
                     .arg(db::like(QStringLiteral(R"(o."客戶代號")")),
                          db::like(QStringLiteral(R"(c."客戶簡稱")")));
        // One typed text fills two placeholders, code and short name, so it is bound twice.
        args << db::likeContains(f.customer) << db::likeContains(f.customer);
    }
    contains(where, args, QStringLiteral(R"(o."印件名稱1")"), f.item);
    contains(where, args, QStringLiteral(R"(o."版號")"), f.plate);
}
} // namespace

// The inner join leaves out an order whose customer code has no customer row, while the left join
// keeps one without printing-work lines. An order with two such lines is listed twice, a NULL
// billing month sorting first.
OrderSelection OrderHistoryQuery(const OrderHistoryFilter& f) {
    QStringList where;
    QVariantList args;
    historyConditions(f, where, args);
    // Only what the list and the workbook show: a year is a hundred thousand lines.
    return {
        QStringLiteral(
            R"(SELECT o."訂單單號", c."客戶簡稱", o."印件名稱1", o."印件名稱2", o."用紙種類1", o."用紙種類2",
                                     o."開數1", o."色數正", o."色數反", o."台數", p."單價", o."用紙數量1", o."開數2"
                              FROM "訂單作業" o JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                              LEFT JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號"
                              WHERE %1 ORDER BY %2, COALESCE(p."請款年月", ''))")
            .arg(conditions(where), f.byCustomer ? QStringLiteral(R"(o."客戶代號", o."訂單單號")")
                                                 : QStringLiteral(R"(o."訂單單號")")),
        args};
}

// 訂單印工 is not joined, as its lines would multiply the count. The list is ordered by customer code
// whatever byCustomer says.
OrderSelection PrintItemSummaryQuery(const OrderHistoryFilter& f) {
    QStringList where;
    QVariantList args;
    historyConditions(f, where, args);
    // Every order counts once, whatever its printing-work lines; a NULL item still counts.
    return {QStringLiteral(R"(SELECT o."客戶代號", c."客戶全銜", o."印件名稱1", COUNT(*) AS "筆數"
                              FROM "訂單作業" o JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                              WHERE %1 GROUP BY o."客戶代號", c."客戶全銜", o."印件名稱1"
                              ORDER BY o."客戶代號", COALESCE(o."印件名稱1", ''))")
                .arg(conditions(where)),
            args};
}

OrderSelection PlateKeepingQuery(const PlateKeepingFilter& f) {
    QStringList where;
    QVariantList args;
    where << db::like(QStringLiteral(R"(o."版務")"));
    args << db::likeContains(f.keep);
    where << QStringLiteral(R"(o."接單日期" BETWEEN ? AND ?)")
          << QStringLiteral(R"(o."客戶代號" BETWEEN ? AND ?)");
    // Follows the order of the two ranges appended above: the dates, then the customer codes,
    // after the 版務 text already bound.
    args << f.dateFrom << f.dateTo << f.codeFrom << f.codeTo;
    return {
        QStringLiteral(
            R"(SELECT o."訂單單號", o."接單日期", o."客戶代號", c."客戶簡稱", o."印件名稱1", o."印件名稱2",
                                     o."開數1", o."版別說明", o."色數正", o."色數反", o."台數", o."版號"
                              FROM "訂單作業" o JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                              WHERE %1 ORDER BY %2)")
            .arg(conditions(where), f.byCustomer ? QStringLiteral(R"(o."客戶代號", o."訂單單號")")
                                                 : QStringLiteral(R"(o."訂單單號")")),
        args};
}

OrderSelection UnpricedAuditQuery(const UnpricedFilter& f) {
    QStringList where;
    QVariantList args;
    if (!f.customer.isEmpty()) {
        where << QStringLiteral("(%1 OR %2)")
                     .arg(db::like(QStringLiteral(R"(o."客戶代號")")),
                          db::like(QStringLiteral(R"(c."客戶簡稱")")));
        // The code must begin with the text while the short name may hold it anywhere: "A1" finds
        // code "A12" but not code "BA1".
        args << db::likePrefix(f.customer) << db::likeContains(f.customer);
    }
    // A range on the order date says nothing about finishing, so that case also asks for a finish
    // date. With the range on the finish date, a NULL one already fails the comparison.
    if (f.byOrderDate) {
        where << QStringLiteral(R"(o."接單日期" BETWEEN ? AND ?)")
              << QStringLiteral(R"(COALESCE(TRIM(o."完工日期"), '') <> '')");
    } else {
        where << QStringLiteral(R"(o."完工日期" BETWEEN ? AND ?)");
    }
    // Either branch above adds exactly one range, so one append serves both. The conditions that
    // follow carry no placeholders and need no values.
    args << f.dateFrom << f.dateTo;
    // A missing amount counts 0, so an unpriced order with no amounts is not passed over.
    if (f.mode == u"印工") {
        where << QStringLiteral(R"(o."項目" = '印工')")
              << QStringLiteral(R"(val(o."印工小計") + val(o."另收小計1") + val(o."另收小計2") = 0)")
              << QStringLiteral(R"(COALESCE(TRIM(o."印工批價"), '') IN ('', 'N'))");
    } else {
        where << QStringLiteral(R"(o."項目" = '加工')") << QStringLiteral(R"(val(o."頭手小計") = 0)")
              << QStringLiteral(R"(COALESCE(TRIM(o."頭手批價"), '') IN ('', 'N'))");
    }
    // Any mode other than 印工 took the finishing-work conditions. A zero amount and a blank or N
    // mark are both required: an order with a subtotal of 500 and no mark is not listed, nor is
    // one at 0 with another mark.
    return {
        QStringLiteral(
            R"(SELECT o."訂單單號", o."接單日期", o."客戶代號", c."客戶簡稱", o."印件名稱1", o."印件名稱2",
                                     o."開數1", o."色數正", o."色數反", o."台數", o."用紙種類1", o."用紙種類2"
                              FROM "訂單作業" o JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                              WHERE %1 ORDER BY o."客戶代號", o."訂單單號")")
            .arg(conditions(where)),
        args};
}

// The column is one of two fixed names, as a column name cannot be bound; only the two bounds are.
OrderSelection OrderAuditQuery(const OrderAuditFilter& f) {
    return {QStringLiteral(R"(SELECT * FROM "訂單稽核表" WHERE %1 BETWEEN ? AND ?
                              ORDER BY COALESCE("接單日期", ''), "訂單單號")")
                .arg(f.byMonth ? QStringLiteral(R"("請款年月")") : QStringLiteral(R"("接單日期")")),
            {f.from, f.to}};
}

// The inner LIMIT 1 spares counting a long list, and COUNT always returns a row, so the answer is
// 0 or 1. The selection is embedded once, so its own values fit unchanged.
bool SelectionHasRows(const OrderSelection& s) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM (%1) x LIMIT 1) y").arg(s.sql),
                      s.args)
               .toInt() > 0;
}

// 1001 sheets × 1 piece over 2 forms is 500.5 and gives 501. A NULL counts as 0, so missing forms
// leave the product undivided, and 0.5 forms do not double it.
double FinishedQuantity(const QVariant& sheets, const QVariant& pieces, const QVariant& forms) {
    auto number = [](const QVariant& v) {
        return v.isNull() ? 0.0 : core::LeadingNumber(core::TrimmedText(v));
    };
    const double t = number(forms);
    double q = number(sheets) * number(pieces);
    if (t >= 1) q /= t;
    return core::RoundHalfAway(q, 0);
}

} // namespace orders
