#pragma once
// Code routines every master shares: proposing the code of a new record, and the
// carriers of a code (registered with the schema registry) — a changed code is
// carried into them, a delete is refused while they use it, and a save storing a
// code in one requires its master's row.

#include "db/db.h"
#include "db/schema.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace masters {

// How a master proposes the code of a new record: the highest code's leading
// non-digits stay and the serial after them counts on by number (C999 -> C1000,
// and C1000 counts above C999), drawn by db::NextSerial.
struct CodeRule {
    QString emptyTableCode;     // proposed on an empty table ("0001"); empty: none
    int keyLength = 0;          // >0: never a code longer than this nor one in use (then empty, to type)
    bool digitlessAsIs = false; // a highest code without digits is proposed as it is
    bool continuesLetterTail = false; // A12B goes on as A013 unless a serial of A is higher
    int prefixWidth = 3;              // digits of the first serial of a given prefix
};

// The proposal for a new record of `table` keyed by `column`. With a non-null
// `prefix` (a phrase category "A-"), the next serial of that prefix.
QString ProposeCode(const QString& table, const QString& column, const CodeRule& rule,
                    const QString& prefix = QString());

using Carriers = std::vector<db::CodeCarrier>;
// The carriers of a master table, from db::registry().
Carriers CarriersOf(const QString& master);

// Rewrites oldCode to newCode in every carrier, and the name where a carrier keeps
// one and newName is not null. Runs inside the caller's transaction when there is
// one, else in its own; any failure rolls everything back.
void CarryCodeChange(const Carriers& carriers, const QString& oldCode, const QString& newCode,
                     const QString& newName = QString());

// The first refusing carrier (in registration order) holding `code`.
std::optional<db::CodeCarrier> FirstCarrierUsing(const Carriers& carriers, const QString& code);

// A delete refused because other records use the code: the using carrier's caption
// followed by `text`, or empty when none uses it.
QString InUseRefusal(const Carriers& carriers, const QString& code, const QString& text);

// Deletes `table`'s row of `code` and the rows of the carriers that go with it,
// inside the caller's transaction.
void DeleteWithCarriers(const QString& table, const QString& keyColumn, const Carriers& carriers,
                        const QString& code);

// The existence check of every writer of a carrier of a master other than the
// customer's (whose lock and check are masters::LockedCustomers): the codes among
// `codes` (trimmed; empty ones and repeats left out) that name no row of `master`, a
// code master of db::registry(). The rows found stay held until the caller's transaction
// ends, against a change of their code and a delete, which hold the row first (saveMaster,
// removeMaster): a save racing one waits for it, then finds the code gone, and one the
// change waits for is seen by the carriers. One statement.
QStringList MissingCodes(const QString& master, const QStringList& codes);

// What every store says of a code its master has no row of, the window having read it: the
// master's noun and the code, "可能已被其他使用者更改…或刪除", and what was not saved (`document`);
// `row` > 0 names the line first ("第2列"). A window refuses a code naming nothing in its own
// box or cell before its save, in its own words.
QString MissingCodeMessage(const QString& master, const QString& code, const QString& document, int row = 0);

// A save that would store a code naming no row of its master; nothing was written.
// The message names the code and what was not saved (MissingCodeMessage).
class CodeMissing : public db::Error {
public:
    CodeMissing(const QString& master, const QString& code, const QString& document);
    QString code() const { return code_; }

private:
    QString code_;
};

// MissingCodes, refusing with CodeMissing naming the first missing code (in the order
// given) and `document` (廠商發票登錄, 付款單…) as what was not saved. A window looks a code
// up before its save and refuses one naming nothing in its own box: a code the store finds
// missing is one that was there when the window read it.
void RequireCodes(const QString& master, const QStringList& codes, const QString& document);

// Lines stored under a code of `master` (a material issue's, a purchase's): a line that holds
// something (`filled`) but no code is refused naming its row (counted from 1) and `document`.
// A wholly blank line passes.
void RequireLineCode(const QString& master, int row, const QString& code, bool filled,
                     const QString& document);

} // namespace masters
