#pragma once
// A customer's lock: every transaction that writes what a customer's statements and
// ledger are made of (orders' billing, pricing, contract jobs, receipts, allowances,
// invoices, the customer's code and tax rate, the rebuilds) takes it first, before it
// reads anything it writes from, for every customer it touches. Two stations saving
// for one customer then run one after the other, each seeing the other's commit;
// statements read without it.

#include <QString>
#include <QStringList>
#include <functional>

namespace masters {

// Locks `codes` (trimmed; empty ones and repeats left out) in code order until the
// caller's transaction ends, so two stations never wait on each other in a circle.
// PostgreSQL: transaction advisory locks, under a shared lock that LockAllCustomers
// takes alone; SQLite's saving transaction already holds the database's write lock.
// Throws db::Error outside a transaction.
void LockCustomers(const QStringList& codes);

// Locks every customer at once, for the steps that rewrite many customers' figures
// (rebuilds, the order data check, history deletion, conversion): taken first in
// their transaction, it waits for every customer's saves under way and holds off new
// ones until the commit.
void LockAllCustomers();

// Locks the customers `read` names where they are stored rows another station may
// change meanwhile (an order's customer, a receipt's): read, locked, and read again
// under the lock until nothing new turns up.
void LockCustomersOf(const std::function<QStringList()>& read);

// The same for a document's row: the customers `codeColumns` of `table` hold on the row
// whose `keyColumn` is `key` (none when it is empty or not stored), with `others` (the
// customers the save writes). Table and column names are the system's own.
void LockCustomersOfRow(const QString& table, const QString& keyColumn, const QString& key,
                        const QStringList& others,
                        const QStringList& codeColumns = {QStringLiteral("客戶代號")});

} // namespace masters
