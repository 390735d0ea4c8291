#pragma once
// A customer's lock: every transaction that writes what a customer's statements and
// ledger are made of (orders and their billing, pricing, contract jobs, receipts,
// allowances, invoices, the customer's code and tax rate, the rebuilds) takes it first,
// before it reads anything it writes from, for every customer it touches. Two stations
// saving for one customer then run one after the other, each seeing the other's commit;
// statements read without it. Under the lock the save then requires the customers it
// writes a document under to exist: a code another station changed or deleted
// meanwhile, or one that never was a customer's, stops the save whole.

#include "db/db.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace masters {

// Locks `codes` (trimmed; empty ones and repeats left out) in code order until the
// caller's transaction ends, so two stations never wait on each other in a circle.
// PostgreSQL: transaction advisory locks, under a shared lock that LockAllCustomers
// takes alone, all in one statement; SQLite's saving transaction already holds the
// database's write lock. Throws db::Error outside a transaction.
void LockCustomers(const QStringList& codes);

// Locks every customer at once, for the steps that rewrite many customers' figures
// (rebuilds, the order data check, history deletion, conversion): taken first in
// their transaction, it waits for every customer's saves under way and holds off new
// ones until the commit.
void LockAllCustomers();

// A save that would store a document under a customer code that no customer has;
// nothing was written. The message names the code and what was not saved.
class CustomerMissing : public db::Error {
public:
    CustomerMissing(const QString& code, const QString& document);
    QString code() const { return code_; }

private:
    QString code_;
};

// What may stand in a document's customer code beside a customer's: the allowance
// certificate's seller and buyer may be vendors.
enum class OrVendor { No, Yes };

class LockedCustomers;

// Locks the customers a document's row and its save touch: those `codeColumns` of
// `table` hold on the row whose `keyColumn` is `key` (none when it is empty or not
// stored) and `others` (the customers the save writes). The row is read, its customers
// locked with the others, and read again under the lock, with whether each customer is
// stored, until nothing new turns up: that last read is the existence check, so it
// costs no statement of its own. Table and column names are the system's own.
LockedCustomers LockCustomersOfRow(const QString& table, const QString& keyColumn, const QString& key,
                                   const QStringList& others,
                                   const QStringList& codeColumns = {QStringLiteral("客戶代號")});

// The customers a lock holds, each as read under the lock.
class LockedCustomers {
public:
    // The existence check of every writer of a customer's documents: each of `codes`
    // (trimmed; empty ones left out) must be a stored customer (or vendor, with
    // OrVendor::Yes), else CustomerMissing naming the first that is not, with
    // `document` (收款, 訂單, 發票…) as what was not saved. The codes are ones the lock
    // holds; another is a fault of the caller (db::Error).
    void require(const QStringList& codes, const QString& document, OrVendor orVendor = OrVendor::No) const;
    // The same for the customers the locked row holds (an order's, for the steps that
    // bill it).
    void requireRow(const QString& document) const;
    // The short name of a stored customer among them; empty otherwise.
    QString shortName(const QString& code) const;

private:
    friend LockedCustomers LockCustomersOfRow(const QString&, const QString&, const QString&,
                                              const QStringList&, const QStringList&);
    QHash<QString, std::optional<QString>> stored_; // code → short name when a customer has it
    QStringList row_;                               // the row's codes, as read last
};

} // namespace masters
