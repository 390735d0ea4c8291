/*
 * Takes a text snapshot of the database objects whose names start with a prefix, so that two
 * states of a database can be compared. shopObjects fills a map from a label such as "rows " plus
 * a name to the text found, reading sqlite_master on SQLite and the PostgreSQL catalogs otherwise.
 * descriptionDifferences then sets two such maps side by side. The same state must give the same
 * texts, so rows are ordered in the query or sorted afterwards.
 */
#include "shop_objects.h"

#include "db/db.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace testsupport {

namespace {

// One text per row, fields joined by " | "; a null becomes "<null>" so that it differs from an
// empty string. shopObjects splits some rows at that separator again.
QStringList rowsOf(const QString& sql, const QVariantList& args = {}) {
    QStringList out;
    for (QSqlQuery q = db::exec(sql, args); q.next();) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << fields.join(QStringLiteral(" | "));
    }
    return out;
}

// `relation` goes into the SQL as it stands, so callers pass it quoted already. The SELECT
// promises no order; sorting the finished texts makes two reads of the same rows equal.
QString sortedRows(const QString& relation) {
    QStringList rows = rowsOf(QStringLiteral("SELECT * FROM %1").arg(relation));
    rows.sort();
    return rows.join(u'\n');
}

} // namespace

QMap<QString, QString> shopObjects(const QString& prefix) {
    QMap<QString, QString> out;
    const QString like = prefix + u'%';
    if (db::backend() == db::Backend::SQLite) {
        for (const QString& row :
             rowsOf(QStringLiteral("SELECT type || ' ' || name FROM sqlite_master WHERE name LIKE ? "
                                   "ORDER BY 1"),
                    {like})) {
            // Section 1 runs to the end, so a name with blanks stays whole: "table a b" gives "a
            // b".
            const QString name = row.section(u' ', 1);
            out.insert(row, db::scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {name})
                                .toString());
            if (row.startsWith(QLatin1String("view ")) || row.startsWith(QLatin1String("table ")))
                out.insert(QStringLiteral("rows ") + name, sortedRows(db::ident(name)));
        }
        return out;
    }
    // Read under one path, whatever the connection's: a name of another schema than the program's
    // schema-qualified in a definition.
    const QString path = db::scalar(QStringLiteral("SELECT current_setting('search_path')")).toString();
    // The false makes the setting last for the session rather than the transaction, which is why
    // the old path is put back before returning.
    db::execRaw(QStringLiteral(
        "SELECT set_config('search_path', 'pg_catalog, ' || quote_ident(current_schema()), false)"));
    // The escaped underscore is literal: pg_toast is left out, a schema called pgdata is not.
    const QString system = QStringLiteral(
        "n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_%'");
    // Plain views come whatever their name, since rights, rules or triggers may have been given to
    // them; tables and materialized views must match the prefix.
    for (const QString& row :
         rowsOf(QStringLiteral(
                    R"(SELECT c.oid, c.relkind, quote_ident(n.nspname) || '.' || quote_ident(c.relname)
            FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE %1 AND c.relkind IN ('r', 'v', 'm') AND (c.relname LIKE ? OR c.relkind = 'v') ORDER BY 3)")
                    .arg(system),
                {like})) {
        const QStringList f = row.split(QStringLiteral(" | "));
        const QVariantList id{f.at(0).toLongLong()};
        const QString name = f.at(2);
        // quote_ident adds quotes only where a name needs them, so they are removed before the
        // comparison: public."x_Total" is compared as x_Total.
        const bool shops = name.section(u'.', 1).remove(u'"').startsWith(prefix);
        // What the shop gave any view: rights and comments.
        QStringList rights =
            rowsOf(QStringLiteral("SELECT pg_get_userbyid(a.grantee), a.privilege_type, a.is_grantable "
                                  "FROM pg_class c, aclexplode(c.relacl) a WHERE c.oid = ? ORDER BY 1, 2"),
                   id);
        rights +=
            rowsOf(QStringLiteral(
                       "SELECT a.attname, pg_get_userbyid(x.grantee), x.privilege_type FROM pg_attribute a, "
                       "aclexplode(a.attacl) x WHERE a.attrelid = ? ORDER BY 1, 2, 3"),
                   id);
        rights += rowsOf(QStringLiteral("SELECT 'comment', obj_description(?::oid, 'pg_class')"), id);
        rights += rowsOf(
            QStringLiteral("SELECT a.attname, col_description(a.attrelid, a.attnum) FROM pg_attribute a "
                           "WHERE a.attrelid = ? AND a.attnum > 0 AND col_description(a.attrelid, a.attnum) "
                           "IS NOT NULL ORDER BY a.attnum"),
            id);
        // _RETURN holds the view's own query. Without it, the "given" text of a view outside the
        // prefix does not change with its definition.
        rights += rowsOf(
            QStringLiteral("SELECT pg_get_ruledef(oid), obj_description(oid, 'pg_rewrite') FROM pg_rewrite "
                           "WHERE ev_class = ? AND rulename <> '_RETURN' ORDER BY rulename"),
            id);
        rights +=
            rowsOf(QStringLiteral(
                       "SELECT pg_get_triggerdef(oid), obj_description(oid, 'pg_trigger') FROM pg_trigger "
                       "WHERE tgrelid = ? AND NOT tgisinternal ORDER BY tgname"),
                   id);
        out.insert(QStringLiteral("given ") + name, rights.join(u'\n'));
        if (!shops) continue;
        QStringList described = rowsOf(
            QStringLiteral("SELECT c.relkind, pg_get_userbyid(c.relowner), c.reloptions, c.relispopulated, "
                           "CASE WHEN c.relkind IN ('v', 'm') THEN pg_get_viewdef(c.oid) END FROM pg_class c "
                           "WHERE c.oid = ?"),
            id);
        described += rowsOf(
            QStringLiteral("SELECT pg_get_indexdef(indexrelid), obj_description(indexrelid, 'pg_class') "
                           "FROM pg_index WHERE indrelid = ? ORDER BY 1"),
            id);
        // Dropped columns keep their pg_attribute row and system columns have a negative attnum,
        // so both are filtered out; the left join keeps columns without a default.
        described += rowsOf(
            QStringLiteral(
                "SELECT a.attname, format_type(a.atttypid, a.atttypmod), pg_get_expr(d.adbin, d.adrelid) "
                "FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                "WHERE a.attrelid = ? AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
            id);
        out.insert(QStringLiteral("object ") + name, described.join(u'\n'));
        // PostgreSQL refuses to read a materialized view that is not populated, so such a view
        // gets no "rows" entry.
        if (f.at(1) != u"m" ||
            db::scalar(QStringLiteral("SELECT relispopulated FROM pg_class WHERE oid = ?"), id).toBool())
            out.insert(QStringLiteral("rows ") + name, sortedRows(name));
    }
    // The shop's rules on any table.
    for (const QString& row : rowsOf(QStringLiteral("SELECT r.rulename, pg_get_ruledef(r.oid), "
                                                    "obj_description(r.oid, 'pg_rewrite') FROM pg_rewrite r "
                                                    "WHERE r.rulename LIKE ? ORDER BY 1"),
                                     {like}))
        out.insert(QStringLiteral("rule ") + row.section(QStringLiteral(" | "), 0, 0), row);
    db::exec(QStringLiteral("SELECT set_config('search_path', ?, false)"), {path});
    return out;
}

QStringList descriptionDifferences(const QMap<QString, QString>& now,
                                   const QMap<QString, QString>& expected) {
    QStringList out;
    // The three texts go in through one arg call, so a "%1" inside a definition or a row stays as
    // it is. Keys found just in `now` follow in the second loop, and an empty result means the
    // maps are equal.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (!now.contains(it.key()))
            out << QStringLiteral("missing ") + it.key();
        else if (now.value(it.key()) != it.value())
            out << QStringLiteral("%1:\n  now      %2\n  expected %3")
                       .arg(it.key(), now.value(it.key()), it.value());
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!expected.contains(it.key())) out << QStringLiteral("left over ") + it.key();
    return out;
}

} // namespace testsupport
