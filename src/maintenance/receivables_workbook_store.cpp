#include "maintenance/receivables_workbook_store.h"

#include "db/db.h"

namespace maintenance {

std::vector<UnpaidCustomer> LoadUnpaidCustomers() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號", "客戶簡稱", SUM("未收金額") AS "未收金額"
                                             FROM "訂單未銷明細"
                                             GROUP BY "客戶代號", "客戶簡稱"
                                             HAVING SUM("未收金額") <> 0
                                             ORDER BY "客戶代號")"));
    std::vector<UnpaidCustomer> out;
    while (q.next())
        out.push_back({db::text(q, 0), db::text(q, 1), db::val(q.value(2))});
    return out;
}

} // namespace maintenance
