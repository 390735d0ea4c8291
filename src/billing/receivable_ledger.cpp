#include "billing/receivable_ledger.h"

#include "db/db.h"

namespace billing {

void EnsureReceivableRow(const QString& customer, const QString& month) {
    const QString c = customer.trimmed(), m = month.trimmed();
    if (c.isEmpty() || m.isEmpty()) return;
    db::exec(QStringLiteral(R"(INSERT INTO "請款銷帳單" ("客戶代號", "請款年月", "已收金額")
        SELECT ?, ?, 0 WHERE NOT EXISTS (SELECT 1 FROM "請款銷帳單" WHERE "客戶代號" = ? AND "請款年月" = ?))"),
             {c, m, c, m});
}

} // namespace billing
