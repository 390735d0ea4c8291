/*
 * Proposes codes for new master records and keeps the tables that store a code in step with its
 * master. ProposeCode works out prefix and width from the highest code and lets db::NextSerial
 * count. Changes and deletes walk a list of carriers, whose settings decide whether a table is
 * rewritten, blocks the delete or loses its rows too. Saves go through RequireCodes, which builds
 * on MissingCodes and throws when a master row is gone.
 */
#include "masters/codes.h"

#include "db/db.h"
#include "db/numbering.h"

#include <QSqlQuery>

namespace masters {

namespace {

// Only the overflow becomes an empty code; other database errors pass on to the caller.
QString nextOrEmpty(db::SerialRule r) {
    try {
        return db::NextSerial(r);
    } catch (const db::SerialOverflow&) {
        return {}; // cutting it to the box would land on a code already taken
    }
}

} // namespace

QString ProposeCode(const QString& table, const QString& column, const CodeRule& rule,
                    const QString& prefix) {
    db::SerialRule serial;
    serial.table = table;
    serial.column = column;
    serial.prefix = prefix;
    serial.width = rule.prefixWidth;
    serial.grows = true;
    serial.maxLength = rule.keyLength;
    // The test is for null, not empty: an empty but non-null prefix also takes this path, with
    // prefixWidth digits.
    if (!prefix.isNull()) return nextOrEmpty(serial);

    // The prefix comes from the highest code: held before it is read.
    db::LockSerials(table, column);
    // MAX on a text column compares as text, so C999 ranks above C1000. That does no harm, as this
    // code supplies only the prefix and width, not the number.
    const QString highest =
        db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(db::ident(column), db::ident(table)))
            .toString()
            .trimmed();
    if (highest.isEmpty()) return rule.emptyTableCode;
    qsizetype first = 0;
    while (first < highest.size() && !highest[first].isDigit())
        ++first;
    // Without digits, first stands at the end: the code is returned unchanged, or else becomes the
    // whole prefix of a serial at least one digit wide.
    if (first == highest.size() && rule.digitlessAsIs) return highest;
    serial.prefix = highest.left(first);
    // The width counts everything after the prefix, trailing letters included: A12B gives prefix A
    // and width 3.
    serial.width = int(qMax<qsizetype>(highest.size() - first, 1));
    QString code = nextOrEmpty(serial);
    qsizetype digits = 0;
    while (first + digits < highest.size() && highest[first + digits].isDigit())
        ++digits;
    if (rule.continuesLetterTail && digits > 0 && first + digits < highest.size()) {
        // A12B is no serial of its own: its leading number goes on unless a serial of A is higher.
        const qulonglong n = highest.mid(first, digits).toULongLong() + 1;
        // For A12B, n is 13. If the serials of A stop at A004, the proposal A005 is lower and
        // becomes A013; if A020 exists, A021 stays. The letter tail leaves room for a carry, so
        // A99B gives A100 and the result never outgrows the highest code.
        if (code.mid(first).toULongLong() < n)
            code = serial.prefix + QString::number(n).rightJustified(serial.width, u'0');
    }
    // The letter-tail step builds its code without asking NextSerial, so the code may already be
    // taken; an empty result leaves it to the user.
    if (rule.keyLength > 0 && !code.isEmpty() &&
        db::scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(db::ident(table), db::ident(column)),
                   {code})
            .isValid())
        return {};
    return code;
}

Carriers CarriersOf(const QString& master) {
    return db::registry().carriersOf(master);
}

void CarryCodeChange(const Carriers& carriers, const QString& oldCode, const QString& newCode,
                     const QString& newName) {
    db::Transaction tx;
    for (const db::CodeCarrier& c : carriers) {
        const QString table = db::ident(c.table);
        const QString code = db::ident(c.codeColumn);
        // A carrier with a name column is written even when the code is unchanged, so a mere
        // renaming reaches its copies. A null newName leaves names alone, while an empty non-null
        // one blanks them.
        if (!c.nameColumn.isEmpty() && !newName.isNull())
            db::exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ?")
                         .arg(table, code, db::ident(c.nameColumn)),
                     {newCode, newName, oldCode});
        else if (newCode != oldCode)
            db::exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, code),
                     {newCode, oldCode});
    }
    tx.commit();
}

std::optional<db::CodeCarrier> FirstCarrierUsing(const Carriers& carriers, const QString& code) {
    for (const db::CodeCarrier& c : carriers) {
        if (c.use != db::CodeCarrier::RefusesDelete) continue;
        const QVariant hit = db::scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                            .arg(db::ident(c.table), db::ident(c.codeColumn)),
                                        {code});
        // A query without a row gives an invalid QVariant, so validity alone tells whether the
        // code is used.
        if (hit.isValid()) return c;
    }
    return std::nullopt;
}

QString InUseRefusal(const Carriers& carriers, const QString& code, const QString& text) {
    const std::optional<db::CodeCarrier> c = FirstCarrierUsing(carriers, code.trimmed());
    return c ? c->caption + text : QString();
}

// Refusing carriers are not looked at here, so InUseRefusal has to be asked first. No transaction
// is opened either: the caller's must span all the deletes, or a failure midway leaves carrier
// rows without their master.
void DeleteWithCarriers(const QString& table, const QString& keyColumn, const Carriers& carriers,
                        const QString& code) {
    db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::ident(table), db::ident(keyColumn)),
             {code});
    for (const db::CodeCarrier& c : carriers)
        if (c.use == db::CodeCarrier::GoesWithDelete)
            db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                         .arg(db::ident(c.table), db::ident(c.codeColumn)),
                     {code});
}

namespace {

// Keeps the order of first appearance, which decides the code RequireCodes names.
QStringList codesToFind(const QStringList& codes) {
    QStringList out;
    for (const QString& c : codes)
        if (!c.trimmed().isEmpty() && !out.contains(c.trimmed())) out << c.trimmed();
    return out;
}

QString codeColumnOf(const QString& master) {
    const QString column = db::registry().codeColumnOf(master);
    if (column.isEmpty()) throw db::Error(QStringLiteral("「%1」不是代號主檔。").arg(master));
    return column;
}

} // namespace

QStringList MissingCodes(const QString& master, const QStringList& codes) {
    const QStringList wanted = codesToFind(codes);
    // With nothing to look up it returns before any SQL, as IN () with an empty list would be a
    // syntax error.
    if (wanted.isEmpty()) return {};
    const QString column = db::ident(codeColumnOf(master));
    // One placeholder is made per distinct code, so three codes give IN (?,?,?).
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)")
                .arg(column, db::ident(master), QStringList(wanted.size(), QStringLiteral("?")).join(u',')) +
            db::forKeyShare(),
        QVariantList(wanted.cbegin(), wanted.cend()));
    QStringList found;
    while (q.next())
        found << db::text(q, 0);
    QStringList missing;
    for (const QString& c : wanted)
        if (!found.contains(c)) missing << c;
    return missing;
}

QString MissingCodeMessage(const QString& master, const QString& code, const QString& document, int row) {
    const QString noun = db::registry().nounOf(master);
    // The three texts go in with a single arg call, so a percent sign inside a code is not taken
    // for a placeholder.
    return (row > 0 ? QStringLiteral("第%1列").arg(row) : QString()) +
           QStringLiteral("%1「%2」已不存在, 可能已被其他使用者更改%1代號或刪除, %3沒有儲存, 請重新讀取%1!")
               .arg(noun, code, document);
}

CodeMissing::CodeMissing(const QString& master, const QString& code, const QString& document)
    : db::Error(MissingCodeMessage(master, code, document)), code_(code) {}

void RequireLineCode(const QString& master, int row, const QString& code, bool filled,
                     const QString& document) {
    if (!filled || !code.trimmed().isEmpty()) return;
    // The row fills %1 first; the second arg call then fills %2 and %3.
    throw db::Error(QStringLiteral("第%1列沒有%2代號, %3沒有儲存!")
                        .arg(row)
                        .arg(db::registry().nounOf(master), document));
}

// Throws for the first missing code only, even if several are gone.
void RequireCodes(const QString& master, const QStringList& codes, const QString& document) {
    if (const QStringList missing = MissingCodes(master, codes); !missing.isEmpty())
        throw CodeMissing(master, missing.first(), document);
}

} // namespace masters
