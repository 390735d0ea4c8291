#pragma once
// Numbers several stations allocate: order, voucher and receipt numbers, master
// codes. The next serial is read inside the saving transaction under a lock of
// its prefix, so a second station drawing from the same prefix waits until the
// first has stored its number and then draws the one after it. A unique key on
// the number still catches a typed number another station took first;
// retryOnCollision then runs the whole save again.

#include "db/db.h"

#include <QString>
#include <QVariantList>

namespace db {

// How the serial after a prefix is counted: codes are prefix + digits; tails that
// are not all digits are ignored; serials compare as numbers (C1000 above C999).
struct SerialRule {
    QString table;
    QString column;
    QString prefix;          // a date "1151217", a month "11512", a code prefix "C"
    int width = 4;           // digits of the first serial, and of every serial unless `grows`
    bool grows = false;      // the serial keeps the highest code's digit count and may gain one (999 -> 1000)
    int maxLength = 0;       // longest whole code the column takes; 0: no limit
    QString extraWhere;      // fixed SQL of the caller narrowing the rows (never user text)
    QVariantList extraArgs;  // values bound to extraWhere's ?
    QString caption;         // what is numbered, for the overflow message ("訂單編號")
};

// The serial could not be had: it would outgrow its width or the column.
class SerialOverflow : public Error {
public:
    using Error::Error;
};

// Holds the numbers of `table`.`column` that start with `prefix` for the rest of
// the caller's transaction: a second station asking for the same lock waits until
// this transaction ends. PostgreSQL: a transaction-scoped advisory lock keyed by
// table, column and prefix; SQLite: the write lock its transaction took at BEGIN
// IMMEDIATE. Outside a transaction it does nothing (a proposal for the screen).
// A path that reads the highest number before it knows its prefix takes the lock
// with an empty prefix first.
void LockSerials(const QString& table, const QString& column, const QString& prefix = QString());

// The next free code of the rule, read inside the caller's transaction by a key
// range on the column (not by reading every code), under LockSerials of its
// prefix. Without `grows` only tails of exactly `width` digits are serials of
// the rule. Throws SerialOverflow, never returns a widened or empty number.
QString NextSerial(const SerialRule& rule);

// A failure that running the whole transaction again may cure: a duplicate key
// (a typed number another station stored first), a deadlock or serialization
// failure (PostgreSQL), a busy or locked database (SQLite).
bool isRetryable(const Error& e);

// Runs `save` (a whole transaction, opened and committed inside it) and runs it
// again when it failed as isRetryable says, at most `attempts` times in all; the
// last failure is rethrown. Call it outside any transaction.
template <class Save>
auto retryOnCollision(Save&& save, int attempts = 5) -> decltype(save()) {
    for (int i = 1;; ++i) {
        try {
            return save();
        } catch (const Error& e) {
            if (i >= attempts || !isRetryable(e) || inTransaction()) throw;
        }
    }
}

} // namespace db
