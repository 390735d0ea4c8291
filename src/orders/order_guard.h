#pragma once
// The guards every save of a stored order goes through, inside its transaction:
// the order as the window or dialog loaded it is compared with the stored rows
// (db::StaleRecord when another station saved or deleted it meanwhile), an
// order whose billing a receipt settled or an invoice names keeps its billing,
// and no step takes from a month billing that money received already covers.

#include "db/db.h"
#include "db/text_rule.h"
#include "masters/customer_lock.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace orders {

// The order's rows in one detail table, by the columns a window writes there;
// no columns: every column but 訂單單號.
struct OrderRows {
    QString table;
    QStringList columns;
};

// What a window or dialog compares: columns of the order row and the order's
// rows in detail tables. Names come from the callers' fixed lists.
struct OrderScope {
    QStringList columns;
    QVector<OrderRows> tables;
};

// The stored state of an order within a scope, as texts.
struct OrderSnapshot {
    bool found = false;  // the order row is stored
    QStringList columns; // trimmed texts, in the scope's order
    QStringList rows;    // each detail row as one text, sorted
    bool operator==(const OrderSnapshot&) const = default;
    // The value of one column of the scope; empty when it is not in it.
    QString column(const OrderScope& scope, const QString& name) const;
    void setColumn(const OrderScope& scope, const QString& name, const QString& value);
};

OrderSnapshot ReadOrderSnapshot(const QString& orderNo, const OrderScope& scope);

// Inside the saving transaction, before anything is written: the stored order
// read locked and compared with `asLoaded`. Nothing happens for a null
// asLoaded or one taken when the order was not stored. The order gone throws
// db::StaleRecord with the deleted wording, a difference db::StaleRecord().
void GuardOrderSnapshot(const QString& orderNo, const OrderScope& scope, const OrderSnapshot* asLoaded);
// After the save's writes, inside its transaction: the window's copy becomes
// what is now stored under `orderNo`, so its next save compares with it.
void RetakeOrderSnapshot(const QString& orderNo, const OrderScope& scope, OrderSnapshot* asLoaded);

// The order's billing is settled by a receipt or named by an invoice; nothing
// was written. message() names the receipt or the invoice.
class OrderSettled : public db::Error {
public:
    using db::Error::Error;
};

// What is refused of a settled order, in the message's words.
enum class SettledAction { Delete, Renumber, ChangeBilling, ChangeCustomer };

// The receipt that settled the order's billing (the order marked 請款 "V"), the
// invoice its printing-work pricing names, or the allowance certificate naming
// that invoice; empty when none.
QString SettledOrderReason(const QString& orderNo, SettledAction action);
// Inside the caller's transaction: throws OrderSettled for such an order.
void RefuseSettledOrder(const QString& orderNo, SettledAction action);

// First in every transaction that changes what an order bills or settles, before the
// order is read: the customer lock (masters::LockCustomersOfRow) of the order's stored
// customer and of `others` (the customer a save writes the order under). A step that
// bills the order then requires its customer (requireRow), the order's save the one
// it writes (require).
masters::LockedCustomers LockOrderCustomers(const QString& orderNo, const QStringList& others = {});

// The customer's billing months an order bills into (its printing-work pricing
// and its contract job), each with what the month was billed, read inside a
// step's transaction before the step writes.
struct OrderBilling {
    QString orderNo; // the order's number now: a step that renumbers it sets the new one
    QString customer;
    QStringList months;     // ascending
    QVector<double> billed; // per month, tax included
};
OrderBilling ReadOrderBilling(const QString& orderNo);
// After the step's writes, inside its transaction: stores the billed figures of the
// months of `before` and of the months the order bills now, for their customers
// (billing::StoreBilledMonths); then throws OrderSettled, naming the month's newest
// receipt, when a month of `before` is now billed less and its receipts and
// allowances exceed what it is still billed, so a step never leaves an open amount
// below zero. Each month's ledger row is locked before its billing is read again:
// two stations' steps on one month are judged one after the other, and a receipt
// of the month waits for the commit.
void StoreOrderBilling(const OrderBilling& before, SettledAction action);

// A field of the order as the order window captions it, where a step that copies its stored
// text into another row refuses one the rule does not take (db::checkCopiedText):
// 訂單「A1130001」的「印件名稱」.
db::TextPlace OrderTextPlace(const QString& orderNo, const QString& caption);

} // namespace orders
