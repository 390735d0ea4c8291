#pragma once
// The records that hang on an order's number, declared once: the tables whose
// rows a renumbering carries over, the tables a delete clears and those that
// block it, and the tables carried over by a step of their own. A test holds
// every permanent table with 訂單單號 to these lists.

#include <QString>
#include <QStringList>

namespace orders {

// Tables whose 訂單單號 a renumbering rewrites, in the order it runs.
const QStringList& RenumberedOrderTables();
// Tables carried over by a step of their own: billing lines and the
// outsourced-work header by RefreshOrderReferences, the issue row by the
// paper issue, the order row itself by its write.
const QStringList& OrderTablesWithOwnStep();
// Tables whose rows keep an order from being deleted, tested in this order.
const QStringList& OrderDeleteBlockingTables();
// Tables cleared of the order's rows by a delete, in this order (the paper
// issue rows go with their give-back, the vouchers by their keys).
const QStringList& OrderDeletedTables();

// Inside the save's transaction: every row of the renumbered tables under
// `oldNo` is moved to `newNo`.
void RenumberOrderRows(const QString& oldNo, const QString& newNo);

// Inside the save's transaction: the order's vouchers get the new key, the
// finish date as DATE and descriptions with the customer's short name; the
// printing-work billing line and the outsourced-work header take the job
// title; every billing line takes the new number. An audited voucher that this
// would change stops the save (accounting::PostingRefused).
struct OrderReferenceTexts {
    QString finishDate, customer, customerShortName, jobTitle;
};
void RefreshOrderReferences(const QString& oldNo, const QString& newNo, const OrderReferenceTexts& texts);

} // namespace orders
