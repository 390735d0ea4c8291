#include "maintenance/accounts_rebuild_store.h"

#include "billing/receivable_rebuild.h"
#include "db/db.h"
#include "db/locks.h"
#include "db/numbering.h"
#include "masters/customer_lock.h"
#include "orders/billing_lines_rebuild.h"
#include "payables/payable_rebuild.h"

namespace maintenance {

void RebuildAccounts(const std::function<void(int)>& progress) {
    // A wait between two stations that ends in a deadlock runs the rebuild again.
    db::retryOnCollision([&] {
        db::Transaction tx;
        // Every customer's saves first (they take the customer lock before any table), so
        // the table locks below never wait on a save that waits on them.
        masters::LockAllCustomers();
        // A receipt, payment or order saved meanwhile would change a row this
        // rebuild deletes and lose its amount: such saves wait for the commit.
        db::lockTablesAgainstWriters(
            {QStringLiteral("訂單作業"), QStringLiteral("訂單印工"), QStringLiteral("訂單另收"),
             QStringLiteral("訂單收項"), QStringLiteral("請款明細表"), QStringLiteral("收款銷帳資料"),
             QStringLiteral("收款銷帳明細"), QStringLiteral("請款銷帳單"), QStringLiteral("付款銷帳資料"),
             QStringLiteral("付款銷帳明細"), QStringLiteral("付款銷帳單")});
        orders::RebuildBillingLines(progress);
        billing::RebuildReceivableLedger(progress);
        payables::RebuildPayableLedger(progress);
        tx.commit();
    });
}

} // namespace maintenance
