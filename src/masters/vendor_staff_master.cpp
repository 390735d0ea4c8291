/*
 * Reads, checks, saves, deletes and lists the records of any table that a MasterDescription
 * describes. SQL is put together from the description's table and column names, while values are
 * bound to placeholders. An edit runs padMasterDates, then checkMaster, then saveMaster, since
 * saving does not repeat the checks of required fields and dates. Saving and removing each work in
 * one transaction, so the record and the tables that copy its code change together.
 */
#include "masters/vendor_staff_master.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"

namespace masters {

namespace {
// Names cannot be bound as parameters, so they are quoted as identifiers; many of them are
// Chinese.
QString q(const char* name) {
    return db::ident(QString::fromUtf8(name));
}
QString str(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

// The pointer leads into the description's own vector and lasts as long as that does; an unknown
// name gives null.
const MasterField* MasterDescription::field(const QString& name) const {
    for (const MasterField& f : fields)
        if (str(f.name) == name) return &f;
    return nullptr;
}

QStringList masterCodes(const MasterDescription& d) {
    QSqlQuery query =
        db::exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(q(d.keyColumn), q(d.table)));
    QStringList codes;
    while (query.next())
        codes << query.value(0).toString().trimmed();
    return codes;
}

// Highest means last in the database's text order, not by number. An empty table gives an empty
// text.
QString newestMasterCode(const MasterDescription& d) {
    return db::scalar(
               QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1").arg(q(d.keyColumn), q(d.table)))
        .toString()
        .trimmed();
}

QString proposeMasterCode(const MasterDescription& d) {
    const QString highest = newestMasterCode(d);
    if (highest.isEmpty()) return {};
    // For a highest code "V0012" this stops at 1, giving the prefix "V" and a width of 4. A code
    // without digits is all prefix, with width 0.
    qsizetype digit = 0;
    while (digit < highest.size() && !highest[digit].isDigit())
        ++digit;
    // The serial part of the highest code sets the width when no code of that prefix is all digits after it.
    return NextSerialCodeIn(str(d.table), str(d.keyColumn), highest.left(digit), int(highest.size() - digit));
}

// The columns are selected in the order of the fields, so value i of the row belongs to field i.
std::optional<MasterRecord> readMaster(const MasterDescription& d, const QString& code) {
    QStringList columns;
    for (const MasterField& f : d.fields)
        columns << q(f.name);
    QSqlQuery query = db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                   .arg(columns.join(QStringLiteral(", ")), q(d.table), q(d.keyColumn)),
                               {code.trimmed()});
    if (!query.next()) return std::nullopt;
    MasterRecord r;
    for (int i = 0; i < int(d.fields.size()); ++i) {
        const QVariant v = query.value(i);
        QString text;
        // A NULL leaves the text empty but the field still gets its entry. A number is written
        // without idle decimals: 5.0 reads "5".
        if (!v.isNull())
            text = d.fields[size_t(i)].kind == FieldKind::Number ? QString::number(v.toDouble())
                                                                 : v.toString().trimmed();
        r.insert(str(d.fields[size_t(i)].name), text);
    }
    return r;
}

// Works on the record in place and comes before checkMaster, so that the dates are checked and
// stored in their padded form.
void padMasterDates(const MasterDescription& d, MasterRecord& r) {
    for (const MasterField& f : d.fields) {
        if (f.kind != FieldKind::Date) continue;
        QString text = r.value(str(f.name));
        core::PadRocDate(text, 0);
        r[str(f.name)] = text;
    }
}

// Stops at the first problem, required fields before dates. An empty field is reported as an
// error, a wrong date as a warning.
std::optional<MasterProblem> checkMaster(const MasterDescription& d, const MasterRecord& r) {
    for (const QString& name : d.required)
        if (r.value(name).trimmed().isEmpty()) return MasterProblem{name, d.requiredMessage, false};
    for (const QString& name : d.checkedDates)
        if (core::CheckRocDate(r.value(name)) != 0)
            return MasterProblem{name, QStringLiteral("「%1」日期輸入錯誤!").arg(name), true};
    return std::nullopt;
}

std::optional<MasterProblem> repeatsOnAdd(const MasterDescription& d, const MasterRecord& r) {
    if (!d.uniqueOnAdd) return std::nullopt;
    // The query selects a constant, so a valid result means just that some row has this value.
    const QVariant hit =
        db::scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(q(d.table), q(d.uniqueOnAdd)),
                   {r.value(str(d.uniqueOnAdd)).trimmed()});
    if (!hit.isValid()) return std::nullopt;
    return MasterProblem{str(d.uniqueOnAdd), d.uniqueOnAddMessage, true};
}

std::optional<MasterProblem> saveMaster(const MasterDescription& d, const MasterRecord& r,
                                        const QString& oldCode) {
    QStringList columns;
    QVariantList values;
    for (const MasterField& f : d.fields) {
        columns << q(f.name);
        const QString text = r.value(str(f.name)).trimmed();
        if (f.kind == FieldKind::Number)
            values << core::LeadingNumber(text);
        else
            values << (text.isNull() ? QStringLiteral("") : text); // an empty box is an empty text, not NULL
    }
    const QString code = r.value(str(d.keyColumn)).trimmed();
    // The transaction opens before the repeat check and the code change, so that both belong to
    // the same unit as the write that follows.
    db::Transaction tx;
    if (oldCode.isEmpty()) {
        if (auto problem = repeatsOnAdd(d, r)) return problem;
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(q(d.table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 values);
    } else {
        // The old code is still needed here to find the rows that copy it; the name goes along
        // even when the code stays the same.
        CarryCodeChange(d.carriers, oldCode, code, r.value(str(d.nameColumn)).trimmed());
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = ?");
        // Bound last, for the WHERE. The key column is among the SET columns, so changing A01 to
        // A02 sets A02 where the key is still A01.
        values << oldCode;
        QSqlQuery update = db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                        .arg(q(d.table), sets.join(QStringLiteral(", ")), q(d.keyColumn)),
                                    values);
        // Another station may have deleted the record meanwhile: nothing is carried then either.
        if (update.numRowsAffected() == 0)
            throw db::Error(QStringLiteral("%1「%2」已不存在, 無法更新!").arg(str(d.keyCaption), oldCode));
    }
    tx.commit();
    return std::nullopt;
}

QString masterInUse(const MasterDescription& d, const QString& code) {
    // The count must not exceed the number of carriers, as first() requires; carriers after it do
    // not stop a delete.
    const QString table =
        FirstCarrierUsing(d.carriers.first(size_t(d.carriersSearchedOnDelete)), code.trimmed());
    if (table.isEmpty()) return {};
    for (const CarrierLabel& l : d.refusalLabels)
        if (str(l.table) == table) return str(l.label) + d.refusalText;
    return d.refusalText;
}

void removeMaster(const MasterDescription& d, const QString& code) {
    db::Transaction tx;
    // Asked inside the transaction and before the first DELETE, so a refusal leaves nothing
    // changed.
    const QString refusal = masterInUse(d, code);
    if (!refusal.isEmpty()) throw MasterInUse(refusal);
    db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(d.table), q(d.keyColumn)), {code.trimmed()});
    for (const CodeCarrier& c : d.deletedWith)
        db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(c.table), q(c.codeColumn)),
                 {code.trimmed()});
    tx.commit();
}

db::ListRows queryMasters(const MasterDescription& d, int condition, const QString& text) {
    // An unknown condition falls back to the first, so a description needs at least one.
    if (condition < 0 || condition >= int(d.conditions.size())) condition = 0;
    const MasterQueryCondition& c = d.conditions[size_t(condition)];
    QStringList columns;
    for (const MasterListColumn& l : d.listColumns)
        columns << QStringLiteral("%1 AS %2").arg(q(l.column), q(l.header));
    const QString pattern = c.prefix ? db::likePrefix(text.trimmed()) : db::likeContains(text.trimmed());
    // LIKE on a NULL is never true, so without COALESCE a record with a missing value would drop
    // out of the list even for an empty search text.
    QSqlQuery query =
        db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                     .arg(columns.join(QStringLiteral(", ")), q(d.table),
                          db::like(QStringLiteral("COALESCE(%1, '')").arg(q(c.column))), q(d.keyColumn)),
                 {pattern});
    return db::ListRows::fromQuery(query);
}

} // namespace masters
