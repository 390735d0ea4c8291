/*
 * Checks at the start whether the program's role can work in the current PostgreSQL schema, and
 * refuses with the commands that would mend it. refuseWhatTheRoleCannotDo() runs the search path
 * check first and alone, because the later queries filter on current_schema(), which must not be
 * null. The installed version then decides whether tables are to be built or upgraded, and so how
 * strict the ownership check is and whether the other two run. Their findings are gathered and
 * thrown as one Error.
 */
#include "db/start_refusals.h"

#include "db/functions.h"
#include "db/kept_views.h"
#include "db/server_commands.h"

#include <QMap>

namespace db {

namespace {

using Refusal = StartRefusal;

// A search path naming no schema there is leaves the program nowhere to find or build its tables.
void refuseSearchPathOfNoSchema(const Settings& s) {
    // current_schema() is null when the path yields no usable schema. The subquery looks for the
    // version table in all schemas, so that books lying off the path are found; of several, the
    // first by name is taken.
    QSqlQuery q =
        exec(QStringLiteral("SELECT current_schema() IS NULL, current_setting('search_path'), current_user, "
                            "(SELECT n.nspname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
                            "n.oid = c.relnamespace "
                            " WHERE c.relname = ? AND c.relkind IN ('r', 'p') ORDER BY n.nspname LIMIT 1)"),
             {QString::fromLatin1(kVersionTable)});
    if (!q.next() || !q.value(0).toBool()) return;
    const QString path = q.value(1).toString(), role = q.value(2).toString(), books = q.value(3).toString();
    const QString shownPath = path.trimmed().isEmpty() ? QStringLiteral("空白") : path;
    // Books exist, so the path is pointed at their schema; creating a schema from the path instead
    // would give the program an empty one.
    if (!books.isEmpty())
        throw Error(refusalText(
            {{QStringLiteral("資料庫「%1」的 search_path (%2) 沒有指到任何存在的結構描述 (schema)，"
                             "程式找不到放在結構描述「%3」中的帳冊，程式沒有寫入任何資料。")
                  .arg(s.database, shownPath, books),
              administratorStatement(QStringLiteral("ALTER ROLE %1 IN DATABASE %2 SET search_path = %3")
                                         .arg(ident(role), ident(s.database), ident(books)))}}));
    // PostgreSQL reserves names beginning with pg_, and CREATE SCHEMA would refuse them. For the
    // path pg_x, sales the name taken is sales.
    QString first;
    for (const QString& schema : searchPathSchemas(path, role))
        if (!schema.startsWith(QLatin1String("pg_"))) {
            first = schema;
            break;
        }
    // CREATE SCHEMA acts on the connected database, so s.database is passed to psql; ALTER ROLE
    // names its database itself and can run from the maintenance database.
    const QString command =
        first.isEmpty()
            ? administratorStatement(QStringLiteral("ALTER ROLE %1 IN DATABASE %2 SET search_path = public")
                                         .arg(ident(role), ident(s.database)))
            : administratorStatement(
                  QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2").arg(ident(first), ident(role)),
                  s.database);
    throw Error(refusalText({{QStringLiteral("資料庫「%1」的 search_path (%2) 沒有指到任何存在的結構描述 (schema)，"
                                             "程式無法在其中建立資料表，程式沒有寫入任何資料。")
                                  .arg(s.database, shownPath),
                              command}}));
}

// The program's tables, views and functions in its schema that belong to a role whose rights the
// program's role does not have (books restored by the server's administrator with --no-owner): all
// of them where an upgrade must change them, else those it may not use.
std::optional<Refusal> objectsOfAnotherOwner(const Settings& s, const SchemaRegistry& registry,
                                             bool upgrading) {
    QStringList relations = registry.tableNames() + registry.viewNames();
    relations << QString::fromLatin1(kVersionTable);
    // Returns only objects whose owner's rights the role lacks: pg_has_role() with USAGE also
    // holds for the role itself and for roles it inherits from. A view is usable with SELECT
    // alone, a table only with SELECT, INSERT, UPDATE and DELETE together.
    QSqlQuery q =
        exec(QStringLiteral(R"(SELECT pg_catalog.pg_get_userbyid(o.owner), o.name, o.usable, current_user,
            current_schema()
        FROM (SELECT c.relowner AS owner, c.relname::text AS name,
                     CASE WHEN c.relkind IN ('v', 'm') THEN has_table_privilege(c.oid, 'SELECT')
                          ELSE has_table_privilege(c.oid, 'SELECT') AND has_table_privilege(c.oid, 'INSERT')
                               AND has_table_privilege(c.oid, 'UPDATE') AND has_table_privilege(c.oid, 'DELETE')
                     END AS usable
              FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
              WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'm')
                AND c.relname::text = ANY (string_to_array(?, chr(10)))
              UNION ALL
              SELECT p.proowner, p.proname::text, has_function_privilege(p.oid, 'EXECUTE')
              FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
              WHERE n.nspname = current_schema() AND p.proname::text = ANY (string_to_array(?, chr(10)))) o
        WHERE NOT pg_has_role(current_user, o.owner, 'USAGE')
        ORDER BY 1, 2)"),
             {relations.join(u'\n'), postgresFunctionNames().join(u'\n')});
    QMap<QString, QStringList> byOwner;
    QString role, schema;
    bool unusable = false;
    while (q.next()) {
        role = q.value(3).toString();
        schema = q.value(4).toString();
        // Altering an object takes its owner's rights, so an upgrade counts usable objects too. If
        // table a is usable and b is not, a plain start reports b, an upgrade both.
        if (!upgrading && q.value(2).toBool()) continue;
        byOwner[q.value(0).toString()] << q.value(1).toString();
        unusable = unusable || !q.value(2).toBool();
    }
    if (byOwner.isEmpty()) return std::nullopt;

    // The command covers every owner found, while the text shows at most three object names beside
    // the full count.
    QStringList owners, named, regroles;
    qsizetype count = 0;
    for (auto it = byOwner.cbegin(); it != byOwner.cend(); ++it) {
        owners << QStringLiteral("「%1」").arg(it.key());
        // The cast to regrole reads its text as an identifier, so ident() goes inside the literal:
        // without double quotes a role Amy would be read as amy. The same holds for regnamespace
        // below.
        regroles << sqlLiteral(ident(it.key())) + QStringLiteral("::regrole");
        count += it.value().size();
        for (const QString& n : it.value())
            if (named.size() < 3) named << n;
    }
    const QString ownersText = owners.join(QStringLiteral("、"));
    const QString nameSpace = sqlLiteral(ident(schema)) + QStringLiteral("::regnamespace");
    // The role is a plain name in a literal, because format() quotes it with %I; ident() here
    // would quote it twice. r.name takes %s, since regclass and regprocedure print already quoted.
    const QString to = sqlLiteral(role),
                  among = QStringLiteral("ARRAY[%1]").arg(regroles.join(QStringLiteral(", ")));
    // What those roles own in the schema goes to the program's role: a sequence or index with its table.
    QString body =
        QStringLiteral(
            "DECLARE r record; BEGIN "
            "FOR r IN SELECT c.oid::regclass AS name, CASE c.relkind WHEN 'v' THEN 'VIEW' "
            "WHEN 'm' THEN 'MATERIALIZED VIEW' WHEN 'S' THEN 'SEQUENCE' WHEN 'f' THEN 'FOREIGN TABLE' "
            "ELSE 'TABLE' END AS kind FROM pg_class c WHERE c.relnamespace = %1 AND c.relowner = ANY (%2) "
            "AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f') AND NOT EXISTS (SELECT 1 FROM pg_depend d "
            "WHERE d.classid = 'pg_class'::regclass AND d.objid = c.oid AND d.deptype IN ('a', 'i')) "
            "LOOP EXECUTE format('ALTER %s %s OWNER TO %I', r.kind, r.name, %3); END LOOP; "
            "FOR r IN SELECT p.oid::regprocedure AS name FROM pg_proc p WHERE p.pronamespace = %1 "
            "AND p.proowner = ANY (%2) LOOP EXECUTE format('ALTER ROUTINE %s OWNER TO %I', r.name, %3); END "
            "LOOP; "
            "END")
            .arg(nameSpace, among, to);
    // The DO body ends where its dollar tag next occurs, and a name inside could hold that text.
    // If the body contains $zanthe$, then $zanthe1$ is tried, and so on until one is absent.
    QString tag = QStringLiteral("$zanthe$");
    for (int i = 1; body.contains(tag); ++i)
        tag = QStringLiteral("$zanthe%1$").arg(i);
    Refusal r;
    r.said = QStringLiteral("資料庫「%1」中本程式的資料表或函式屬於%2 (共 %3 個，例如 %4)，"
                            "資料庫使用者「%5」不能%6它們，程式沒有寫入任何資料。"
                            "帳冊由資料庫管理者以 pg_restore --no-owner 還原時就是如此。\n"
                            "下列指令把結構描述「%7」中屬於%2的資料表、檢視、序列與函式交給「%5」。")
                 .arg(s.database, ownersText, QString::number(count), named.join(QStringLiteral("、")), role,
                      unusable ? QStringLiteral("使用") : QStringLiteral("更新"), schema);
    r.command = administratorStatement(QStringLiteral("DO ") + tag + body + tag, s.database);
    return r;
}

// From PostgreSQL 15 only a database's owner may create in its schema public: a database the server's
// administrator made and owns, or a schema whose right to create was withheld, leaves the role unable
// to build.
std::optional<Refusal> noRightToBuild(const Settings& s) {
    // On a server without the role pg_database_owner the last subquery is null, and COALESCE turns
    // the comparison into false.
    QSqlQuery q = exec(QStringLiteral(
        R"(SELECT has_schema_privilege(n.oid, 'CREATE') AND has_schema_privilege(n.oid, 'USAGE'),
            pg_catalog.pg_get_userbyid(d.datdba), current_user, n.nspname, pg_catalog.pg_get_userbyid(n.nspowner),
            COALESCE(n.nspowner = (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = 'pg_database_owner'), false)
        FROM pg_catalog.pg_database d, pg_catalog.pg_namespace n
        WHERE d.datname = current_database() AND n.nspname = current_schema())"));
    if (!q.next() || q.value(0).toBool()) return std::nullopt;
    const QString owner = q.value(1).toString(), role = q.value(2).toString(), schema = q.value(3).toString(),
                  schemaOwner = q.value(4).toString();
    const bool schemaOfTheOwner = q.value(5).toBool();
    Refusal r;
    // A database's owner is implicitly a member of pg_database_owner, so handing over the database
    // brings the schema's rights with it. Otherwise the GRANT below is offered on the schema
    // itself.
    if (owner != role && schemaOfTheOwner) {
        r.said = QStringLiteral("資料庫「%1」的擁有者是「%2」，資料庫使用者「%3」不能在其中建立或更新資料表，"
                                "程式沒有寫入任何資料。\n資料庫必須屬於「%3」。")
                     .arg(s.database, owner, role);
        r.command = administratorStatement(
            QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(ident(s.database), ident(role)));
        return r;
    }
    r.said = (owner == role
                  ? QStringLiteral("資料庫使用者「%3」是資料庫「%1」的擁有者，但沒有在其結構描述「%2」中"
                                   "建立資料表的權限 (結構描述的擁有者是「%4」)，")
                  : QStringLiteral("資料庫使用者「%3」沒有在資料庫「%1」的結構描述「%2」中建立資料表的權限 "
                                   "(結構描述的擁有者是「%4」)，")) +
             QStringLiteral("不能在其中建立或更新資料表，程式沒有寫入任何資料。");
    // All four values go in with one call: with chained calls, a database named x%2 would have its
    // own %2 replaced.
    r.said = r.said.arg(s.database, schema, role, schemaOwner);
    r.command = administratorStatement(
        QStringLiteral("GRANT USAGE, CREATE ON SCHEMA %1 TO %2").arg(ident(schema), ident(role)), s.database);
    return r;
}

} // namespace

// Unquoted names are trimmed and their A to Z lowered, quoted ones are kept exactly, and $user
// becomes the role. For role amy, the setting "$user", Public, "A""b" gives amy, public and A"b.
// The schemas listed need not exist.
QStringList searchPathSchemas(const QString& setting, const QString& role) {
    QStringList out;
    QString name;
    bool quoted = false, inQuotes = false;
    const auto take = [&] {
        const QString n = quoted ? name : name.trimmed();
        // An unquoted blank, as from an empty setting, gives no entry, but "" gives an empty one.
        if (!quoted && n.isEmpty()) return;
        QString read = n;
        if (!quoted)
            for (qsizetype i = 0; i < read.size(); ++i)
                if (const char16_t c = read.at(i).unicode(); c >= u'A' && c <= u'Z')
                    read[i] = QChar(c + (u'a' - u'A'));
        out << (read == QLatin1String("$user") ? role : read);
    };
    for (qsizetype i = 0; i < setting.size(); ++i) {
        const QChar c = setting.at(i);
        if (inQuotes) {
            // A doubled quote stands for one; the extra ++i skips its second half, which would
            // otherwise close the name.
            if (c == u'"' && i + 1 < setting.size() && setting.at(i + 1) == u'"') {
                name += c;
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                name += c;
            }
        } else if (c == u'"') {
            // Drops the blanks between comma and opening quote, since take() does not trim a
            // quoted name.
            name = name.trimmed();
            inQuotes = quoted = true;
        } else if (c == u',') {
            take();
            name.clear();
            quoted = false;
        } else if (!(quoted && c.isSpace())) {
            name += c;
        }
    }
    take();
    return out;
}

void refuseWhatTheRoleCannotDo(const Settings& s, const SchemaRegistry& registry) {
    refuseSearchPathOfNoSchema(s);
    // The version is read only where the role may read it; one it may not is refused below.
    const bool versionReadable =
        !scalar(
             QStringLiteral("SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
                            "c.relnamespace WHERE n.nspname = current_schema() AND c.relname = ? "
                            "AND NOT has_table_privilege(c.oid, 'SELECT')"),
             {QString::fromLatin1(kVersionTable)})
             .isValid();
    // -1 marks a version the role may not read. It counts as building, so the ownership check
    // lists usable objects as well, and it differs from 0, which lets the kept objects be checked.
    const int installed = versionReadable ? SchemaRegistry::installedVersion() : -1;
    // A database another program's tables fill is refused as that program's (SchemaRegistry::ensure()).
    if (installed == 0 && !SchemaRegistry::foreignTables().isEmpty()) return;
    const bool building = installed < registry.latestVersion();
    QList<Refusal> refusals;
    if (auto r = objectsOfAnotherOwner(s, registry, building)) refusals << *r;
    // With the version up to date nothing is created, so a missing CREATE right is no reason to
    // refuse.
    if (building)
        if (auto r = noRightToBuild(s)) refusals << *r;
    // Said here with the rest; the upgrade judges it again under its lock.
    if (building && installed != 0) { // -1: books there, their version unreadable
        const Transaction reading;    // left without a commit: it reads only
        if (auto r = KeptObjects::read(registry.tableNames() << QString::fromLatin1(kVersionTable),
                                       registry.viewNames())
                         .whatCannotBeMadeAgain(s.database))
            refusals << *r;
    }
    if (!refusals.isEmpty()) throw Error(refusalText(refusals));
}

} // namespace db
