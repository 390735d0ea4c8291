#pragma once
// Numbers several stations allocate: order, voucher and receipt numbers, master
// codes. The next serial is read inside the saving transaction, and a unique key
// on the number catches a second station that took it first; retryOnCollision
// then runs the whole save again with a fresh number.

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

// The next free code of the rule, read inside the caller's transaction by a key
// range on the column (not by reading every code). Without `grows` only tails of
// exactly `width` digits are serials of the rule. Throws SerialOverflow, never
// returns a widened or empty number.
QString NextSerial(const SerialRule& rule);

// Runs `save` (a whole transaction, opened and committed inside it) and runs it
// again when it failed on a duplicate key, at most `attempts` times in all; the
// last failure is rethrown. Call it outside any transaction.
template <class Save>
auto retryOnCollision(Save&& save, int attempts = 5) -> decltype(save()) {
    for (int i = 1;; ++i) {
        try {
            return save();
        } catch (const Error& e) {
            if (i >= attempts || !isDuplicateKey(e) || inTransaction()) throw;
        }
    }
}

} // namespace db
