/*
 * Turns a request's open ends and date choice into the texts the statement query binds and sorts
 * by, and picks the letterhead for a row's company.
 */
#include "billing/statement_request.h"

namespace billing {

QString StatementRequest::dateUpper() const {
    if (!dateTo.trimmed().isEmpty()) return dateTo.trimmed();
    // Bounds compare as text, so month "10408" also sorts below "9999999".
    return work == StatementWork::Finishing ? QStringLiteral("99999") : QStringLiteral("9999999");
}

QString StatementRequest::customerUpper() const {
    return customerTo.trimmed().isEmpty() ? QStringLiteral("zzzzzzzzzz") : customerTo.trimmed();
}

QString StatementRequest::dateColumn() const {
    return byFinishDate ? QStringLiteral("完工日期") : QStringLiteral("接單日期");
}

const Letterhead& letterheadFor(const StatementRequest& request, const QString& company) {
    return company.trimmed() == QLatin1String("2") ? request.second : request.first;
}

} // namespace billing
