/*
 * Reads, checks, saves, deletes, lists and selects for print the rows of any master table,
 * building each SQL statement from a MasterDescription. A record travels as a map of column to
 * text: readMaster turns a row into that text, checkMaster judges it as typed, and saveMaster
 * turns it back into bound values. Field order in the description ties column lists to values, so
 * the statements and the position-based reads depend on it. Saves and deletes open their own
 * transaction and lock before they judge stored rows. A refused input comes back as a Refusal,
 * while stale rows and codes in use are thrown.
 */
#include "masters/master_table.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/numbering.h"
#include "db/schema.h"
#include "db/text_rule.h"
#include "masters/customer_lock.h"

#include <QSqlQuery>

namespace masters {

namespace {

QString q(const QString& name) {
    return db::ident(name);
}

// The order is a contract: readMaster picks values out by position and insertRow pairs this list
// with stored(), so all three must walk d.fields the same way.
QString columnList(const MasterDescription& d) {
    QStringList cols;
    for (const MasterField& f : d.fields)
        cols << q(f.column);
    return cols.join(QStringLiteral(", "));
}

// NULL becomes an empty text, so a NULL and an empty text compare as equal when a save looks for
// changes made meanwhile.
QString shown(const MasterField& f, const QVariant& v) {
    if (v.isNull()) return {};
    if (f.kind == FieldKind::Number) return core::AmountText(db::val(v));
    return core::TrimmedText(v);
}

// Trimmed texts, numbers as their plain decimal text; an empty box is an empty text, not NULL.
// `corrected`: the running totals hold the decimal figures an edit worked out, every digit kept.
QVariantList stored(const MasterDescription& d, const MasterRecord& r, bool corrected = false) {
    QVariantList out;
    for (const MasterField& f : d.fields) {
        const QString text = r.value(f.column).trimmed();
        // A corrected total was already written as decimal text by saveOnce, so it is bound as it
        // stands instead of being read again as typed input.
        if (f.kind == FieldKind::Number && !(corrected && f.keptOnEdit))
            out << core::StrictNumberText(text, f.column,
                                          core::NegativeUnderKeyMode(f.keyMode())); // "12.5", "0"
        else
            out << text;
    }
    return out;
}

// The first number field that holds no number, or a negative its box could not take.
// A field holding a control character no box takes, whoever brought the record.
// A name a lookup shows beside its code is the master's whose code that is: one the master
// holds so is refused naming the master's field (db::checkMasterCopy).
std::optional<Refusal> refuseControlCharacters(const MasterDescription& d, const MasterRecord& r) {
    // Lookup names are judged before the whole record, so that a bad name copied from a master is
    // reported with that master's field. The general check below would name only this table's
    // column. Masters are matched to the field by the name of their code column.
    for (const MasterField& f : d.fields) {
        if (f.kind != FieldKind::LookupCode || f.shows.isEmpty()) continue;
        for (const auto& [master, code] : db::registry().codeMasters()) {
            if (code != f.column) continue;
            try {
                db::checkMasterCopy(d.table, f.shows, r.value(f.shows), master, r.value(f.column), f.shows);
            } catch (const db::CopiedTextRefused& e) {
                return Refusal{f.shows, e.text()};
            }
        }
    }
    QStringList columns;
    QVariantList values;
    for (const MasterField& f : d.fields) {
        columns << f.column;
        values << r.value(f.column);
    }
    if (const auto column = db::controlCharacterColumn(d.table, columns, values))
        return Refusal{*column, db::controlCharacterMessage(*column)};
    return std::nullopt;
}

// Stops at the first bad field in field order. The exception is turned into a Refusal so that a
// typing mistake reaches the caller as a message for one box.
std::optional<Refusal> refuseBadNumbers(const MasterDescription& d, const MasterRecord& r) {
    for (const MasterField& f : d.fields) {
        if (f.kind != FieldKind::Number) continue;
        try {
            core::StrictNumber(r.value(f.column), f.column, core::NegativeUnderKeyMode(f.keyMode()));
        } catch (const core::AmountRefused& e) {
            return Refusal{f.column, e.message()};
        }
    }
    return std::nullopt;
}

} // namespace

QString MasterField::boxName() const {
    if (!name.isEmpty()) return name;
    return (kind == FieldKind::Choice ? QStringLiteral("cbo") : QStringLiteral("txt")) + column;
}

// An explicit 0 counts as set: a Number field with keys 0 gets mode 0, not 4. The mode also
// decides whether a save accepts a negative, so changing it alters more than the typing.
int MasterField::keyMode() const {
    if (keys >= 0) return keys;
    switch (kind) {
    case FieldKind::Date:
    case FieldKind::Digits:
        return 1;
    case FieldKind::Number:
        return 4;
    default:
        return 0;
    }
}

// The pointer leads into this description's own list and holds only while that list is unchanged.
// key() dereferences the result directly, so keyColumn has to be one of the fields.
const MasterField* MasterDescription::field(const QString& column) const {
    const int i = indexOf(column);
    return i < 0 ? nullptr : &fields[i];
}

// An exact match on the column; if two fields shared a column, the first would be found.
int MasterDescription::indexOf(const QString& column) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].column == column) return i;
    return -1;
}

// A list that is too short leaves the remaining columns as empty texts, and surplus values are
// ignored.
MasterRecord MasterDescription::record(const QStringList& valuesInFieldOrder) const {
    MasterRecord r;
    for (int i = 0; i < fields.size(); ++i)
        r.insert(fields[i].column, valuesInFieldOrder.value(i));
    return r;
}

QStringList MasterDescription::values(const MasterRecord& record) const {
    QStringList out;
    for (const MasterField& f : fields)
        out << record.value(f.column);
    return out;
}

// Marks the edit of a row that no longer exists, as opposed to one that is still there but was
// changed.
QString RowGoneMessage() {
    return QStringLiteral("此筆資料已被其他使用者刪除或更改代號, 請重新讀取!");
}

db::RecordOrder masterRecordOrder(const MasterDescription& d) {
    return {d.table, d.keyColumn, d.recordOrder};
}

// NULL sorts together with the empty text, and the key comes last to settle ties. With a record
// order of A and the key B the clause is COALESCE(A, ''), B.
QStringList masterCodes(const MasterDescription& d) {
    QStringList terms;
    for (const QString& c : d.recordOrder)
        terms << QStringLiteral("COALESCE(%1, '')").arg(q(c));
    terms << q(d.keyColumn);
    QSqlQuery query = db::exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                   .arg(q(d.keyColumn), q(d.table), terms.join(QStringLiteral(", "))));
    QStringList codes;
    while (query.next())
        codes << query.value(0).toString().trimmed();
    return codes;
}

// With a prefix length of 2, a prefix field holding "ABC" proposes the next code under "AB". While
// that field is blank there is no proposal, and the empty result tells saveOnce to keep the code
// already shown.
QString proposeMasterCode(const MasterDescription& d, const MasterRecord& r) {
    if (d.codePrefixColumn.isEmpty()) return ProposeCode(d.table, d.keyColumn, d.code);
    const QString prefix = r.value(d.codePrefixColumn).trimmed().left(d.codePrefixLength);
    if (prefix.isEmpty()) return {};
    return ProposeCode(d.table, d.keyColumn, d.code, prefix);
}

// The lock lasts until the surrounding transaction ends, so `locked` is of use only to a caller
// that has one open.
std::optional<MasterRecord> readMaster(const MasterDescription& d, const QString& code, bool locked) {
    QSqlQuery query = db::exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columnList(d), q(d.table), q(d.keyColumn)) +
            (locked ? db::forUpdate() : QString()),
        {code.trimmed()});
    if (!query.next()) return std::nullopt;
    MasterRecord r;
    for (int i = 0; i < d.fields.size(); ++i)
        r.insert(d.fields[i].column, shown(d.fields[i], query.value(i)));
    return r;
}

// For example "990101" becomes "0990101". A date column the record lacks is added to it.
void padMasterDates(const MasterDescription& d, MasterRecord& r) {
    for (const MasterField& f : d.fields) {
        if (f.kind != FieldKind::Date) continue;
        QString text = r.value(f.column);
        core::PadRocDate(text, 0);
        r[f.column] = text;
    }
}

// The first refusal ends the check, so the user sees one message at a time. The description's own
// check runs after the required fields and can count on those being filled.
std::optional<Refusal> checkMaster(const MasterDescription& d, const MasterRecord& r) {
    if (auto refusal = refuseControlCharacters(d, r)) return refusal;
    for (const QString& name : d.required)
        if (r.value(name).trimmed().isEmpty()) return Refusal{name, d.requiredMessage, false};
    if (d.check)
        if (std::optional<Refusal> refusal = d.check(r)) return refusal;
    for (const QString& name : d.checkedDates)
        if (core::CheckRocDate(r.value(name).trimmed()) != 0)
            return Refusal{
                name,
                (d.dateMessage.isEmpty() ? QStringLiteral("「%1」日期輸入錯誤!") : d.dateMessage).arg(name),
                true};
    return refuseBadNumbers(d, r);
}

// Only the existence of a row matters: an invalid result means no row matched. A blank text is
// compared like any other, and stored() writes blanks as empty texts, so a second blank one is a
// repeat.
std::optional<Refusal> repeatsOnAdd(const MasterDescription& d, const MasterRecord& r) {
    if (d.uniqueOnAdd.isEmpty()) return std::nullopt;
    const QVariant hit =
        db::scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(q(d.table), q(d.uniqueOnAdd)),
                   {r.value(d.uniqueOnAdd).trimmed()});
    if (!hit.isValid()) return std::nullopt;
    return Refusal{d.uniqueOnAdd, d.uniqueOnAddMessage, true};
}

namespace {

// The record without its running totals, which others post to while it is shown.
MasterRecord comparedPart(const MasterDescription& d, MasterRecord r) {
    // Works on its own copy. Without this step a stock posting made while the record was open
    // would make the save fail as changed meanwhile.
    for (const MasterField& f : d.fields)
        if (f.keptOnEdit) r.remove(f.column);
    return r;
}

// Opens no transaction of its own; it takes part in the caller's. One mark per field keeps the
// marks level with the values from stored().
void insertRow(const MasterDescription& d, const MasterRecord& r) {
    QStringList marks;
    for (int i = 0; i < d.fields.size(); ++i)
        marks << QStringLiteral("?");
    db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(q(d.table), columnList(d), marks.join(QStringLiteral(", "))),
             stored(d, r));
}

// The customers the record names (a customer's paper kind), locked as every writer of a
// customer's documents locks them, first in its transaction.
std::optional<LockedCustomers> lockRecordCustomers(const MasterDescription& d, const MasterRecord& r,
                                                   const QString& oldCode) {
    // No result means that no column of this table carries a customer code. requireRecordCodes
    // goes by the same registry list, so it dereferences the locked customers only when there are
    // some.
    QStringList columns;
    for (const db::CodeCarrier& c : db::registry().allCarriers())
        if (c.table == d.table && c.master == u"客戶資料") columns << c.codeColumn;
    if (columns.isEmpty()) return std::nullopt;
    QStringList codes;
    for (const QString& column : std::as_const(columns))
        codes << r.value(column);
    return LockCustomersOfRow(d.table, d.keyColumn, oldCode, codes, columns);
}

// Every code the record stores in a column carrying another master's code must name a
// row of that master.
void requireRecordCodes(const MasterDescription& d, const MasterRecord& r,
                        const std::optional<LockedCustomers>& customers) {
    // Checks the values as they will be written, not as typed. A carrier column that is not among
    // the description's fields is passed over.
    const QVariantList values = stored(d, r);
    for (const db::CodeCarrier& c : db::registry().allCarriers()) {
        const int i = d.indexOf(c.codeColumn);
        if (c.table != d.table || i < 0) continue;
        const QString code = values.at(i).toString();
        if (c.master == u"客戶資料")
            customers->require({code}, d.caption);
        else
            RequireCodes(c.master, {code}, d.caption);
    }
}

// One attempt at a save. The single commit stands at the very end, so each refusal or exception
// before it leaves without committing.
std::optional<Refusal> saveOnce(const MasterDescription& d, const MasterRecord& record,
                                const QString& oldCode, const SaveOptions& options) {
    db::Transaction tx;
    // These two checks are repeated for callers that did not go through checkMaster. Required
    // fields, d.check and the dates are not looked at here.
    if (auto refusal = refuseControlCharacters(d, record)) return refusal;
    if (auto refusal = refuseBadNumbers(d, record)) return refusal;
    MasterRecord r = record;
    // The codes of other masters the record holds come first, before its own row: a change
    // of one of them carries into this table, and it and this save wait for each other.
    requireRecordCodes(d, r, lockRecordCustomers(d, r, oldCode.trimmed()));
    if (oldCode.isEmpty()) {
        if (auto refusal = repeatsOnAdd(d, r)) return refusal;
        // On an add this runs before a code is drawn, so the rule may see an empty key or only the
        // proposal shown.
        if (d.checkInSave)
            if (auto refusal = d.checkInSave(r, std::nullopt)) return refusal;
        // A proposal that cannot be drawn again keeps the one shown: never an empty code.
        if (options.drawCode)
            if (const QString drawn = proposeMasterCode(d, r); !drawn.isEmpty()) r[d.keyColumn] = drawn;
        // Fills only a key that is still blank, so a typed code or the one proposed just above
        // wins.
        if (d.drawCode && r.value(d.keyColumn).trimmed().isEmpty()) r[d.keyColumn] = d.drawCode();
        for (const MasterField& f : d.fields)
            if (f.keptOnEdit && r.value(f.column).trimmed().isEmpty()) r[f.column] = f.initial;
        insertRow(d, r);
    } else {
        // Holding the row from here on keeps postings from changing the totals between their
        // reading below and the UPDATE.
        const std::optional<MasterRecord> now = readMaster(d, oldCode, true);
        if (!now) throw db::StaleRecord(RowGoneMessage());
        // Both sides are compared as shown texts, column by column. asLoaded should therefore be a
        // record as readMaster gave it, since a column lacking there counts as a change.
        if (options.asLoaded && comparedPart(d, *now) != comparedPart(d, *options.asLoaded))
            throw db::StaleRecord();
        // Example: loaded 10, typed 12, and a posting has since brought the stored figure to 7;
        // the result is 7 + (12 - 10) = 9. Without asLoaded the difference is zero and the stored
        // figure stays.
        for (const MasterField& f : d.fields) {
            if (!f.keptOnEdit) continue;
            const QString& c = f.column;
            // Read as refuseBadNumbers judged it; the stored figure as it stands, to its last
            // digit (the row is held), as the stock routines read it: the correction is worked
            // out in decimal.
            const core::Exact typed = core::Exact::leading(core::StrictNumberText(r.value(c), c)),
                              before = options.asLoaded ? core::Exact::leading(options.asLoaded->value(c)) : typed,
                              current = core::Exact::leading(core::ValueText(db::scalar(
                                  QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(q(c), q(d.table), q(d.keyColumn)),
                                  {oldCode.trimmed()})));
            r[c] = core::AmountText(current + (typed - before));
        }
        // Runs after the totals are corrected, so the rule judges the figures that will be
        // written, next to the row as it was.
        if (d.checkInSave)
            if (auto refusal = d.checkInSave(r, now)) return refusal;
        const QString code = r.value(d.keyColumn).trimmed();
        if (d.carryCode && code != oldCode.trimmed()) d.carryCode(oldCode.trimmed(), code);
        // Called even when the code is unchanged, because the name may have changed and carriers
        // can hold a copy of it.
        CarryCodeChange(CarriersOf(d.table), oldCode.trimmed(), code,
                        d.nameColumn.isEmpty() ? QString() : r.value(d.nameColumn).trimmed());
        // The key is among the columns set, so a new code is written by this same statement. The
        // row is therefore found by the old code, bound last.
        QStringList sets;
        for (const MasterField& f : d.fields)
            sets << q(f.column) + QStringLiteral(" = ?");
        QVariantList values = stored(d, r, true);
        values << oldCode.trimmed();
        db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                     .arg(q(d.table), sets.join(QStringLiteral(", ")), q(d.keyColumn)),
                 values);
    }
    // Read back under the new key and before the commit, so the caller gets the record in its
    // stored form, with drawn code and corrected totals.
    if (options.saved) *options.saved = readMaster(d, r.value(d.keyColumn)).value_or(MasterRecord());
    tx.commit();
    return std::nullopt;
}

} // namespace

// The retry needs a fresh transaction for each attempt, so it is left out when the caller already
// has one open; a taken code then reaches the caller as an error. An add that brings a code is
// tried once.
std::optional<Refusal> saveMaster(const MasterDescription& d, const MasterRecord& record,
                                  const QString& oldCode, const SaveOptions& options) {
    // A drawn code that another station took first is drawn again in a new transaction.
    if (oldCode.isEmpty() && d.drawCode && record.value(d.keyColumn).trimmed().isEmpty() &&
        !db::inTransaction())
        return db::retryOnCollision([&] { return saveOnce(d, record, oldCode, options); });
    return saveOnce(d, record, oldCode, options);
}

// Only a column absent from the record gets the initial value; one present but empty stays empty.
void appendMaster(const MasterDescription& d, const MasterRecord& record) {
    MasterRecord r = record;
    for (const MasterField& f : d.fields)
        if (!r.contains(f.column)) r[f.column] = f.initial == u"today" ? core::TodayRoc() : f.initial;
    insertRow(d, r);
}

QString masterInUse(const MasterDescription& d, const QString& code) {
    return InUseRefusal(CarriersOf(d.table), code, d.refusalText);
}

void removeMaster(const MasterDescription& d, const QString& code) {
    db::Transaction tx;
    // Held first: a save storing the code under way finishes before the carriers are
    // searched, and one coming after finds the code gone.
    readMaster(d, code, true);
    QString refusal = masterInUse(d, code);
    // The description's own rule is asked only when no carrier objects, and it is skipped when the
    // row is already gone.
    if (refusal.isEmpty() && d.deleteRefusal)
        if (const std::optional<MasterRecord> now = readMaster(d, code)) refusal = d.deleteRefusal(*now);
    if (!refusal.isEmpty()) throw MasterInUse(refusal);
    // The carriers were searched under the lock taken above, in this same transaction, so that
    // answer still holds when the rows are deleted.
    DeleteWithCarriers(d.table, d.keyColumn, CarriersOf(d.table), code.trimmed());
    tx.commit();
}

// A condition index outside the list, such as -1, means no filter, whatever the text says.
db::ListRows queryMasters(const MasterDescription& d, int condition, const QString& text,
                          const QStringList& orderBy) {
    QStringList cols;
    // The heading becomes the column's alias, so the result set itself carries the titles of the
    // list.
    for (const MasterListColumn& l : d.listColumns)
        cols << QStringLiteral("%1 AS %2").arg(q(l.column), q(l.header.isEmpty() ? l.column : l.header));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), q(d.table));
    QVariantList args;
    const QString t = text.trimmed();
    if (condition >= 0 && condition < d.conditions.size() && !t.isEmpty()) {
        const MasterCondition& c = d.conditions[condition];
        sql += QStringLiteral(" WHERE ") + db::like(QStringLiteral("COALESCE(%1, '')").arg(q(c.column)));
        args << (c.match == Match::Prefix ? db::likePrefix(t) : db::likeContains(t));
    } else if (condition >= 0 && condition < d.conditions.size() && d.emptyConditionSkipsNull) {
        // Reached with an empty text only. It drops rows holding NULL, while rows holding an empty
        // text are still listed.
        sql += QStringLiteral(" WHERE %1 IS NOT NULL").arg(q(d.conditions[condition].column));
    }
    QStringList order;
    for (const QString& c : orderBy.isEmpty() ? QStringList{d.keyColumn} : orderBy)
        order << q(c);
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    QSqlQuery query = db::exec(sql, args);
    return db::ListRows::fromQuery(query);
}

namespace {
// The print range's condition: "-8" one key, "-9" every row, else from..to.
QString rangeWhere(const MasterDescription& d, const QString& from, const QString& to, QVariantList& args) {
    // Values are appended in the order of the question marks, so the caller must bind `args` with
    // nothing put in between. From "A01" to "A05" binds both ends, "-8" binds only `to`, and "-9"
    // binds nothing.
    const QString key = q(d.keyColumn);
    if (from == QStringLiteral("-8")) {
        args << to;
        return QStringLiteral(" WHERE %1 = ?").arg(key);
    }
    if (from == QStringLiteral("-9")) return {};
    args << from << to;
    return QStringLiteral(" WHERE %1 >= ? AND %1 <= ?").arg(key);
}
} // namespace

// Takes all columns of the table, including those the description does not list as fields. A
// single row by key needs no ordering.
RosterSelect TableRosterSelect(const MasterDescription& d, const QString& from, const QString& to) {
    RosterSelect s;
    s.sql = QStringLiteral("SELECT * FROM %1").arg(q(d.table)) + rangeWhere(d, from, to, s.args);
    if (from != QStringLiteral("-8")) s.sql += QStringLiteral(" ORDER BY ") + q(d.keyColumn);
    return s;
}

// Shares rangeWhere with the selection above, so the count and the printed rows follow the same
// range rules.
int TableRosterCount(const MasterDescription& d, const QString& from, const QString& to) {
    QVariantList args;
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM %1").arg(q(d.table)) + rangeWhere(d, from, to, args);
    return db::scalar(sql, args).toInt();
}

} // namespace masters
