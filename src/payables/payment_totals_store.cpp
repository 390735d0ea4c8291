/*
 * Turns the chosen options into a source view and a range for the shared monthly summary queries,
 * so that the lists, the ranking and the row check read the same view for a given kind.
 */
#include "payables/payment_totals_store.h"

namespace payables {

namespace {
db::MonthlySummaryRange range(const MonthlyTotalsOptions& o) {
    // Filled by position: the first four values are all strings, so a swapped pair would still
    // compile.
    return {o.monthFrom, o.monthTo, o.vendorFrom, o.vendorTo, o.byTotal};
}
} // namespace

QString MonthlyTotalsKind(const QString& mode, bool withProcessing) {
    // The flag is ignored for 加工; with 採購 it decides between 全部 and 採購.
    if (mode == QStringLiteral("加工")) return mode;
    return withProcessing ? QStringLiteral("全部") : QStringLiteral("採購");
}

QString MonthlyTotalsView(const QString& kind) {
    if (kind == QStringLiteral("加工")) return QStringLiteral("每月付款_頭手");
    if (kind == QStringLiteral("採購")) return QStringLiteral("每月付款_採購");
    return QStringLiteral("每月付款");
}

db::MonthlySummarySource MonthlyTotalsSource(const QString& kind) {
    return {MonthlyTotalsView(kind), QStringLiteral("廠商代號"), QStringLiteral("廠商全銜")};
}

QString MonthlyTotalsSql(const MonthlyTotalsOptions& o, QVariantList& args) {
    return db::monthlySummarySql(MonthlyTotalsSource(o.kind), range(o), args);
}

QString VendorCostRankingSql(const MonthlyTotalsOptions& o, QVariantList& args) {
    return db::rankingSql(MonthlyTotalsSource(o.kind), range(o), args);
}

bool MonthlyTotalsHaveRows(const MonthlyTotalsOptions& o, bool ranking) {
    return db::monthlySummaryHasRows(MonthlyTotalsSource(o.kind), range(o), ranking);
}

} // namespace payables
