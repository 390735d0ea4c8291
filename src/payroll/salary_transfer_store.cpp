/*
 * Builds the transfer list's SQL from one shared selection, so the check for rows and the list
 * itself filter alike.
 */
#include "payroll/salary_transfer_store.h"

#include "core/selection.h"
#include "db/db.h"

#include <QSqlQuery>

namespace payroll {

namespace {
// Returned without ORDER BY or LIMIT so that each caller can append its own ending. All adds no
// account condition. The single placeholder is the pay date, bound by the callers.
QString selection(TransferAccounts accounts) {
    QString sql = QStringLiteral(
        R"(SELECT p."薪資單號", p."薪資月份", p."員工代號", e."員工姓名", e."轉帳帳號", p."實發金額")"
        R"( FROM "員工資料" e INNER JOIN "發薪資料" p ON p."員工代號" = e."員工代號" WHERE p."薪資月份" = ?)");
    // NULL, empty and blank accounts all count as none.
    if (accounts == TransferAccounts::With)
        sql += QStringLiteral(R"( AND COALESCE(TRIM(e."轉帳帳號"), '') <> '')");
    else if (accounts == TransferAccounts::Without)
        sql += QStringLiteral(R"( AND COALESCE(TRIM(e."轉帳帳號"), '') = '')");
    return sql;
}
} // namespace

StatementSelect SelectTransferList(const QString& payDate, TransferAccounts accounts) {
    return {selection(accounts) + QStringLiteral(R"( ORDER BY p."員工代號")"), {core::BoundText(payDate)}};
}

bool TransferListHasRows(const QString& payDate, TransferAccounts accounts) {
    return db::exec(selection(accounts) + QStringLiteral(" LIMIT 1"), {core::BoundText(payDate)}).next();
}

} // namespace payroll
