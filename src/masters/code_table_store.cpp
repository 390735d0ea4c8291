/*
 * Reads, checks and writes the rows of any code table from its CodeTableDef, so one set of
 * functions serves every such master. Table and column names from the definition are quoted into
 * the SQL text, while values travel as bound arguments. The order of def.fields ties everything
 * together: column lists, value lists and placeholders all follow it. Saving takes CheckTableRow
 * first and then an insert or update, as the writing functions do not validate. The list and
 * roster queries share the same definition.
 */
#include "masters/code_table_store.h"

#include "core/rocdate.h"
#include "db/db.h"
#include "masters/codes.h"

#include <QSqlQuery>

namespace masters {

namespace {

QString q(const QString& name) {
    return db::ident(name);
}

// ReadTableRow and InsertTableRow match values to columns by position, so this order has to stay
// that of def.fields.
QString columnList(const CodeTableDef& def) {
    QStringList cols;
    for (const CodeField& f : def.fields)
        cols << q(f.column);
    return cols.join(QStringLiteral(", "));
}

QString shown(const CodeField& f, const QVariant& v) {
    if (v.isNull()) return {};
    // Fifteen significant digits hide the binary tail of a double: 0.1 shows as 0.1 and 12.50 as
    // 12.5. From 1e15 on, the text turns to exponent form.
    if (f.kind == FieldKind::Number) return QString::number(db::val(v), 'g', 15);
    return v.toString().trimmed();
}

QVariantList stored(const CodeTableDef& def, const QStringList& values) {
    QVariantList out;
    for (int i = 0; i < def.fields.size(); ++i) {
        // A list shorter than the fields is filled up with empty values, so there is one argument
        // for each placeholder.
        const QString v = i < values.size() ? values[i].trimmed() : QString();
        if (def.fields[i].kind == FieldKind::Number)
            out << db::val(v);
        else
            out << v;
    }
    return out;
}

} // namespace

int CodeTableDef::indexOf(const QString& column) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].column == column) return i;
    return -1;
}

QString RowGoneMessage() {
    return QStringLiteral("此筆資料已被其他使用者刪除或更改代號, 請重新讀取!");
}

QStringList TableCodes(const CodeTableDef& def) {
    const QString key = q(def.key().column);
    QSqlQuery r = db::exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(key, q(def.table)));
    QStringList codes;
    while (r.next())
        codes << r.value(0).toString().trimmed();
    return codes;
}

QString NewestTableCode(const CodeTableDef& def) {
    // MAX over an empty table is NULL, which becomes an empty string here; ProposeTableCode takes
    // that as the sign that no code exists yet.
    return db::scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(q(def.key().column), q(def.table)))
        .toString()
        .trimmed();
}

bool ReadTableRow(const CodeTableDef& def, const QString& code, QStringList& values) {
    QSqlQuery r = db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(columnList(def), q(def.table), q(def.key().column)),
                           {code.trimmed()});
    if (!r.next()) return false;
    // Cleared only once the row is found, so a false result leaves the caller's values as they
    // were.
    values.clear();
    for (int i = 0; i < def.fields.size(); ++i)
        values << shown(def.fields[i], r.value(i));
    return true;
}

QString ProposeTableCode(const CodeTableDef& def) {
    const QString highest = NewestTableCode(def);
    if (highest.isEmpty()) return def.emptyTableCode;
    // Splits the highest code at its first digit: A012 gives prefix A and width 3, 0009 an empty
    // prefix and width 4. A code without digits, such as ABC, is all prefix and gets a serial of
    // width 1.
    int first = 0;
    while (first < highest.size() && !highest[first].isDigit())
        ++first;
    const QString prefix = highest.left(first);
    const int width = first < highest.size() ? int(highest.size()) - first : 1;
    const QString code = NextSerialCodeIn(def.table, def.key().column, prefix, width);
    // Cutting an overlong proposal to the box would land on a code already taken.
    if (def.key().maxLength > 0 && code.size() > def.key().maxLength) return {};
    // A row found means the proposed code is already in use; the empty result then tells the
    // caller there is no proposal.
    if (db::scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(q(def.table), q(def.key().column)),
                   {code})
            .isValid())
        return {};
    return code;
}

RowProblem CheckTableRow(const CodeTableDef& def, const QStringList& values) {
    // Blank required fields are reported before bad dates, and only the first problem found is
    // returned. A required column that is not among the fields is passed over, while a value
    // missing from a short list counts as blank.
    for (const QString& column : def.required) {
        const int i = def.indexOf(column);
        if (i >= 0 && (i >= values.size() || values[i].trimmed().isEmpty()))
            return {def.requiredMessage, column, false};
    }
    for (int i = 0; i < def.fields.size(); ++i) {
        const CodeField& f = def.fields[i];
        if (f.kind != FieldKind::Date || i >= values.size()) continue;
        if (core::CheckRocDate(values[i].trimmed()) != 0) {
            // The label ends in a colon for the window; without it, 建檔日期: reads 「建檔日期」 in the
            // message.
            QString caption = f.label;
            caption.remove(QLatin1Char(':'));
            return {QStringLiteral("「") + caption + QStringLiteral("」日期輸入錯誤!"), f.column, true};
        }
    }
    return {};
}

void InsertTableRow(const CodeTableDef& def, const QStringList& values) {
    QStringList marks;
    for (int i = 0; i < def.fields.size(); ++i)
        marks << QStringLiteral("?");
    db::Transaction tx;
    db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(q(def.table), columnList(def), marks.join(QStringLiteral(", "))),
             stored(def, values));
    tx.commit();
}

void UpdateTableRow(const CodeTableDef& def, const QString& oldCode, const QStringList& values) {
    QStringList sets;
    // The key column is among those set, so a changed code renames the row; the old code is
    // therefore needed to find it.
    for (const CodeField& f : def.fields)
        sets << q(f.column) + QStringLiteral(" = ?");
    QVariantList args = stored(def, values);
    // Has to come last, because the WHERE placeholder follows those of the SET list.
    args << oldCode.trimmed();
    db::Transaction tx;
    QSqlQuery r = db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                               .arg(q(def.table), sets.join(QStringLiteral(", ")), q(def.key().column)),
                           args);
    // No row matched the old code, so the save is refused before the commit instead of passing for
    // a success.
    if (r.numRowsAffected() == 0) throw db::Error(RowGoneMessage());
    tx.commit();
}

void DeleteTableRow(const CodeTableDef& def, const QString& code) {
    db::Transaction tx;
    // Unlike an update, deleting a code that is already gone is no error: no row matches and the
    // commit goes through.
    db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(def.table), q(def.key().column)),
             {code.trimmed()});
    tx.commit();
}

db::ListRows QueryTableRows(const CodeTableDef& def, int condition, const QString& text) {
    const QString key = def.key().column;
    QStringList cols;
    for (const ListColumn& c : def.listColumns)
        cols << q(c.column);
    // The key is added once more under its name with H in front, so each listed row can be traced
    // to its code whatever columns are shown.
    cols << q(key) + QStringLiteral(" AS ") + q(QStringLiteral("H") + key);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), q(def.table));
    QVariantList args;
    const QString t = text.trimmed();
    // A condition outside the list or a blank search text leaves out the WHERE, so the whole table
    // is listed.
    if (condition >= 0 && condition < def.conditions.size() && !t.isEmpty()) {
        const CodeCondition& c = def.conditions[condition];
        sql += QStringLiteral(" WHERE ") + db::like(q(c.column));
        args << (c.match == Match::Prefix ? db::likePrefix(t) : db::likeContains(t));
    }
    sql += QStringLiteral(" ORDER BY ") + q(key);
    QSqlQuery r = db::exec(sql, args);
    return db::ListRows::fromQuery(r);
}

namespace {
// The print range's condition: "-8" one key, "-9" every row, else from..to.
QString rangeWhere(const CodeTableDef& def, const QString& from, const QString& to, QVariantList& args) {
    const QString key = q(def.key().column);
    // With -8 the wanted code is in to, not in from: -8 and 0003 select the row 0003.
    if (from == QStringLiteral("-8")) {
        args << to;
        return QStringLiteral(" WHERE %1 = ?").arg(key);
    }
    if (from == QStringLiteral("-9")) return {};
    // Both ends belong to the range, and the order of the two arguments follows the placeholders.
    args << from << to;
    return QStringLiteral(" WHERE %1 >= ? AND %1 <= ?").arg(key);
}
} // namespace

RosterSelect TableRosterSelect(const CodeTableDef& def, const QString& from, const QString& to) {
    RosterSelect s;
    s.sql = QStringLiteral("SELECT * FROM %1").arg(q(def.table)) + rangeWhere(def, from, to, s.args);
    if (from != QStringLiteral("-8")) s.sql += QStringLiteral(" ORDER BY ") + q(def.key().column);
    return s;
}

int TableRosterCount(const CodeTableDef& def, const QString& from, const QString& to) {
    QVariantList args;
    // Uses the same condition as TableRosterSelect, so the count agrees with the rows the roster
    // would select.
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM %1").arg(q(def.table)) + rangeWhere(def, from, to, args);
    return db::scalar(sql, args).toInt();
}

} // namespace masters
