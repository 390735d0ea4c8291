/*
 * Deletes an order and the rows that hang on its number, in one transaction that may be run again
 * from its start after a collision. Locks and refusals are judged first, then vouchers and paper
 * issues are undone, then the order's rows and the headers they leave empty are removed. The
 * billing read near the start is handed on at the end, and a throw at any step comes before the
 * commit.
 */
#include "orders/order_delete.h"

#include "db/numbering.h"
#include "orders/order_guard.h"
#include "orders/order_postings.h"
#include "orders/order_references.h"
#include "stock/paper_issue.h"

namespace orders {

namespace {

// Keys of the headers the order's lines hang under, read before the lines go.
QStringList orderHeaderKeys(const QString& lineTable, const QString& keyColumn, const QString& orderNo) {
    QStringList keys;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT DISTINCT %1 FROM %2 WHERE "訂單單號" = ?)")
                               .arg(db::ident(keyColumn), db::ident(lineTable)),
                           {orderNo});
    while (q.next())
        keys << q.value(0).toString();
    return keys;
}

// A header left without lines goes with them; headers of other orders stay.
void deleteEmptiedHeaders(const QString& headerTable, const QString& lineTable, const QString& keyColumn,
                          const QStringList& keys) {
    const QString k = db::ident(keyColumn);
    // The key is bound twice, for the header and for the subquery, where the bare column name
    // means the line table's. If a schedule holds lines of orders A and B, deleting A still finds
    // B's line and the header stays.
    for (const QString& key : keys)
        db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND NOT EXISTS (SELECT 1 FROM %3 WHERE %2 = ?)")
                     .arg(db::ident(headerTable), k, db::ident(lineTable)),
                 {key, key});
}

void deleteOrderOnce(const QString& no, const OrderLockInputs& locks) {
    db::Transaction tx;
    LockOrderCustomers(no);
    // A lock that applies throws by itself; a false `found` means the order is no longer stored.
    if (!CheckOrderLocks(no, DeleteLockRules(), locks).found)
        throw db::StaleRecord(QStringLiteral("此筆訂單已被其他使用者刪除!"));
    RefuseSettledOrder(no, SettledAction::Delete);
    // Read while the order's rows still exist, since StoreOrderBilling needs these figures after
    // they are gone.
    const OrderBilling billed = ReadOrderBilling(no);
    for (const QString& t : OrderDeleteBlockingTables())
        if (db::scalar(QStringLiteral(R"(SELECT 1 FROM %1 WHERE "訂單單號" = ?)").arg(db::ident(t)), {no})
                .isValid())
            throw OrderDeleteBlocked();

    // Vouchers first: an audited one stops the delete before anything moves.
    RemoveOrderVouchers(no);
    // Cancelled one by one through the stock code, so that each issue's paper is given back, which
    // deleting rows alone would not do.
    for (const stock::PaperIssue& issue : stock::ReadIssuesOfOrder(no))
        stock::CancelIssue(issue.issueNumber);

    const QStringList schedules = orderHeaderKeys(QStringLiteral("排程明細"), QStringLiteral("排程單號"), no);
    const QStringList receipts = orderHeaderKeys(QStringLiteral("收紙收版明細"), QStringLiteral("單號"), no);
    for (const QString& t : OrderDeletedTables())
        db::exec(QStringLiteral(R"(DELETE FROM %1 WHERE "訂單單號" = ?)").arg(db::ident(t)), {no});
    // Only after the lines are deleted: before that, NOT EXISTS would find this order's own lines
    // and keep the header.
    deleteEmptiedHeaders(QStringLiteral("排程資料"), QStringLiteral("排程明細"), QStringLiteral("排程單號"),
                         schedules);
    deleteEmptiedHeaders(QStringLiteral("收紙收版資料"), QStringLiteral("收紙收版明細"),
                         QStringLiteral("單號"), receipts);
    StoreOrderBilling(billed, SettledAction::Delete);
    tx.commit();
}

} // namespace

void DeleteOrderRecord(const QString& orderNo, const OrderLockInputs& locks) {
    const QString no = orderNo.trimmed();
    // A retry repeats the whole function, so it must keep its effects inside the transaction and
    // read everything afresh.
    db::retryOnCollision([&] { deleteOrderOnce(no, locks); });
}

} // namespace orders
