#include "maintenance/receivables_workbook_store.h"

#include "billing/receivable_ledger.h"
#include "db/db.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace maintenance {

std::vector<UnpaidCustomer> LoadUnpaidCustomers() {
    // Summed on the amounts' digits, month by month, as 訂單未銷明細 lists them.
    const QHash<QString, core::Exact> unpaid = billing::UnpaidByCustomer();
    QHash<QString, QString> names;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號", "客戶簡稱" FROM "客戶資料")"));
    while (q.next())
        names.insert(db::text(q, 0), db::text(q, 1));
    std::vector<UnpaidCustomer> out;
    for (auto it = unpaid.cbegin(); it != unpaid.cend(); ++it)
        if (!it.value().isZero()) out.push_back({it.key(), names.value(it.key()), it.value().toDouble()});
    // By code, in the database's order of texts.
    std::sort(out.begin(), out.end(), [](const UnpaidCustomer& a, const UnpaidCustomer& b) {
        return a.code.toUtf8() < b.code.toUtf8();
    });
    return out;
}

} // namespace maintenance
