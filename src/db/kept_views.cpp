/*
 * Carries views and rules that others built on the program's PostgreSQL relations through an
 * upgrade that has to drop and remake what lies beneath them. Reading the catalogue turns each
 * such object into ready SQL, sorted so that an object follows what it rests on. A check then
 * tells whether the program's role could make them again, before anything is dropped. Dropping
 * walks the list backwards and making again walks it forwards, acting as the owner where that is
 * another role. What was added to the program's own views is collected apart and put back onto the
 * new views. The temporary search path and role changes count on one surrounding transaction.
 */
#include "db/kept_views.h"

#include "db/db.h"
#include "db/server_commands.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

namespace db {

namespace {

// The catalogue's words are read and the objects made again under a search path of pg_catalog and the
// program's schema alone: a name of any other schema then comes schema-qualified in a definition, and
// reads alike whoever makes it again ("$user" would name the owner's schema). The program's functions
// find each other in its schema.
class ProgramSchemaPath {
public:
    // The old path is read in the initializer, before the body replaces it. The last argument of
    // set_config, true, limits the change to the current transaction; outside one it would end
    // with the statement itself and later queries would not see it.
    explicit ProgramSchemaPath(const QString& schema)
        : path_(scalar(QStringLiteral("SELECT current_setting('search_path')")).toString()) {
        exec(QStringLiteral("SELECT pg_catalog.set_config('search_path', 'pg_catalog, ' || "
                            "pg_catalog.quote_ident(?), true)"),
             {schema});
    }
    ~ProgramSchemaPath() {
        try {
            exec(QStringLiteral("SELECT pg_catalog.set_config('search_path', ?, true)"), {path_});
        } catch (const Error&) {
            // the transaction failed already: its end puts the path back
        }
    }
    ProgramSchemaPath(const ProgramSchemaPath&) = delete;
    ProgramSchemaPath& operator=(const ProgramSchemaPath&) = delete;

private:
    // The search path as it stood before, put back by the destructor.
    QString path_;
};

// Builds an array literal such as {16401,16407}, which travels as one text parameter and is cast
// by ?::oid[]. An empty list gives {}, which matches no row.
QString oidArray(const QList<qint64>& oids) {
    QStringList out;
    for (qint64 o : oids)
        out << QString::number(o);
    return u'{' + out.join(u',') + u'}';
}

// Quotes both parts separately, so the result can stand in a statement or be given to to_regclass,
// which parses quoted names.
QString qualified(const QString& schema, const QString& name) {
    return ident(schema) + u'.' + ident(name);
}

// The privilege that lets the program's role act as another (SET ROLE): from PostgreSQL 16 a
// membership may withhold it.
QString setRolePrivilege() {
    // Version 16 reports 160000 or more. Older servers do not know 'SET' as a privilege of
    // pg_has_role, so they are asked for 'MEMBER'.
    return scalar(QStringLiteral("SHOW server_version_num")).toInt() >= 160000 ? QStringLiteral("SET")
                                                                               : QStringLiteral("MEMBER");
}

// The queries turn grantee 0, meaning everyone, into an empty string. PUBLIC is a keyword here and
// must stay unquoted, since in quotes it would name a role.
QString grantee(const QSqlQuery& q, int column) {
    return q.value(column).toString().isEmpty() ? QStringLiteral("PUBLIC")
                                                : ident(q.value(column).toString());
}

// The rights on a relation, its columns' rights and comments, and its own comment, as statements.
void rightsAndComments(qint64 oid, const QString& name, const QString& commentKind, const QString& owner,
                       std::vector<KeptObjects::Statement>& out) {
    const QVariantList id{oid};
    // A NULL relacl means the rights were never changed from the default, which a newly made
    // relation has anyway, so no statement is needed. Once it is set, the list replaces the
    // default completely.
    if (scalar(QStringLiteral("SELECT 1 FROM pg_class WHERE oid = ? AND relacl IS NOT NULL"), id).isValid()) {
        // Made again, the owner holds its usual rights: those it gave up are taken back first.
        out.push_back({QStringLiteral("REVOKE ALL ON TABLE %1 FROM %2").arg(name, ident(owner)), {}});
        // These grants still work after the REVOKE above, because an owner can grant rights on its
        // relation even when it holds none itself.
        for (QSqlQuery q = exec(
                 QStringLiteral("SELECT CASE WHEN a.grantee = 0 THEN '' ELSE pg_get_userbyid(a.grantee) END, "
                                "a.privilege_type, a.is_grantable FROM pg_class c, aclexplode(c.relacl) a "
                                "WHERE c.oid = ? ORDER BY 1, 2"),
                 id);
             q.next();)
            out.push_back({QStringLiteral("GRANT %1 ON TABLE %2 TO %3%4")
                               .arg(q.value(1).toString(), name, grantee(q, 0),
                                    q.value(2).toBool() ? QStringLiteral(" WITH GRANT OPTION") : QString()),
                           {}});
    }
    // Column rights are stored apart from the relation's. The column's name goes along as the
    // statement's second member, so that makeAgain() can leave the statement out when a new
    // program view lacks that column.
    for (QSqlQuery q = exec(
             QStringLiteral(
                 "SELECT a.attname, CASE WHEN x.grantee = 0 THEN '' ELSE pg_get_userbyid(x.grantee) END, "
                 "x.privilege_type, x.is_grantable FROM pg_attribute a, aclexplode(a.attacl) x "
                 "WHERE a.attrelid = ? AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum, 2, 3"),
             id);
         q.next();)
        out.push_back({QStringLiteral("GRANT %1 (%2) ON TABLE %3 TO %4%5")
                           .arg(q.value(2).toString(), ident(q.value(0).toString()), name, grantee(q, 1),
                                q.value(3).toBool() ? QStringLiteral(" WITH GRANT OPTION") : QString()),
                       q.value(0).toString()});
    // The driver's NULL means there is no comment.
    if (const QVariant c = scalar(QStringLiteral("SELECT obj_description(?::oid, 'pg_class')"), id);
        !c.isNull())
        out.push_back(
            {QStringLiteral("COMMENT ON %1 %2 IS %3").arg(commentKind, name, sqlLiteral(c.toString())), {}});
    for (QSqlQuery q = exec(
             QStringLiteral("SELECT a.attname, col_description(a.attrelid, a.attnum) FROM pg_attribute a "
                            "WHERE a.attrelid = ? AND a.attnum > 0 AND NOT a.attisdropped "
                            "AND col_description(a.attrelid, a.attnum) IS NOT NULL ORDER BY a.attnum"),
             id);
         q.next();)
        out.push_back({QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3")
                           .arg(name, ident(q.value(0).toString()), sqlLiteral(q.value(1).toString())),
                       q.value(0).toString()});
}

// A view's column defaults, its rules beside the one that makes it a view, and its triggers.
void defaultsRulesAndTriggers(qint64 oid, const QString& name, std::vector<KeptObjects::Statement>& out) {
    const QVariantList id{oid};
    // Defaults belong to a view's columns when rows are inserted through it; they are no part of
    // its SELECT, so remaking the view would lose them.
    for (QSqlQuery q =
             exec(QStringLiteral("SELECT a.attname, pg_get_expr(d.adbin, d.adrelid) FROM pg_attrdef d "
                                 "JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum "
                                 "WHERE d.adrelid = ? ORDER BY a.attnum"),
                  id);
         q.next();)
        out.push_back({QStringLiteral("ALTER VIEW %1 ALTER COLUMN %2 SET DEFAULT %3")
                           .arg(name, ident(q.value(0).toString()), q.value(1).toString()),
                       q.value(0).toString()});
    // Each by its definition, then its comment: the query gives definition, name and comment.
    const std::pair<const char*, QString> held[] = {
        {"RULE", QStringLiteral("SELECT pg_get_ruledef(r.oid), r.rulename, obj_description(r.oid, 'pg_rewrite') "
                                "FROM pg_rewrite r WHERE r.ev_class = ? AND r.rulename <> '_RETURN' ORDER BY r.oid")},
        {"TRIGGER", QStringLiteral("SELECT pg_get_triggerdef(t.oid), t.tgname, obj_description(t.oid, 'pg_trigger') "
                                   "FROM pg_trigger t WHERE t.tgrelid = ? AND NOT t.tgisinternal ORDER BY t.oid")},
    };
    // '_RETURN' is the rule that holds the view's own SELECT, which CREATE VIEW makes by itself,
    // and internal triggers are made by the server, so both are left out of the queries.
    for (const auto& [kind, sql] : held)
        for (QSqlQuery q = exec(sql, id); q.next();) {
            // The definition goes in before its comment, which needs the rule or trigger to exist.
            out.push_back({q.value(0).toString(), {}});
            if (!q.value(2).isNull())
                out.push_back({QStringLiteral("COMMENT ON %1 %2 ON %3 IS %4")
                                   .arg(QLatin1String(kind), ident(q.value(1).toString()), name,
                                        sqlLiteral(q.value(2).toString())),
                               {}});
        }
}

// Runs `fn` as the object's owner where the program's role is another.
template <typename Fn> void asOwner(const KeptObjects::Object& o, Fn fn) {
    // Acting as the owner makes that role the owner of whatever is created, so no change of
    // ownership has to follow. If fn throws, RESET ROLE is not reached; PostgreSQL takes the SET
    // ROLE back when the transaction is rolled back.
    if (o.ours) {
        fn();
        return;
    }
    execRaw(QStringLiteral("SET ROLE %1").arg(ident(o.owner)));
    fn();
    execRaw(QStringLiteral("RESET ROLE"));
}

// Whether the view made again has `column`.
bool hasColumn(const QString& view, const QString& column) {
    // `view` is a quoted, schema-qualified name for to_regclass, but `column` is compared with the
    // catalogue as it is and must come unquoted. A view that does not exist gives NULL, hence no
    // row and false.
    return scalar(QStringLiteral("SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(?) AND attname = ? "
                                 "AND attnum > 0 AND NOT attisdropped"),
                  {view, column})
        .isValid();
}

} // namespace

// Reads everything before the upgrade changes it, as the catalogue forgets a view's text and
// rights once it is dropped. On a backend other than PostgreSQL the result is empty, and drop()
// then has nothing to run.
KeptObjects KeptObjects::read(const QStringList& tables, const QStringList& views) {
    KeptObjects out;
    if (backend() != Backend::PostgreSQL) return out;
    // This has to be asked before the path changes below: with pg_catalog named first,
    // current_schema() would answer pg_catalog.
    const QString schema = scalar(QStringLiteral("SELECT current_schema()")).toString();
    out.schema_ = schema;
    const QString privilege = setRolePrivilege();
    const ProgramSchemaPath path(schema);

    // The program's relations, and the shop's views resting on them, each with what it rests on.
    QList<qint64> base, programViewOids;
    // Names go over as one parameter, joined by newlines and split by the server. `base` gets the
    // tables and views found, while programViewOids gets just the plain views named in `views`.
    for (QSqlQuery q =
             exec(QStringLiteral(
                      "SELECT c.oid, c.relkind = 'v' AND c.relname::text = ANY (string_to_array(?, chr(10))) "
                      "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                      "WHERE n.nspname = ? AND c.relkind IN ('r', 'p', 'v', 'm') "
                      "AND c.relname::text = ANY (string_to_array(?, chr(10)))"),
                  {views.join(u'\n'), schema, (tables + views).join(u'\n')});
         q.next();) {
        base << q.value(0).toLongLong();
        if (q.value(1).toBool()) programViewOids << q.value(0).toLongLong();
    }
    if (base.isEmpty()) return out;
    // A view depends on a relation through its rewrite rule, so the dependency runs from
    // pg_rewrite to pg_class. The text is shared by three queries, so that they agree on what
    // resting on a relation means.
    const QString rests = QStringLiteral(
        "d.classid = 'pg_rewrite'::regclass AND d.refclassid = 'pg_class'::regclass AND d.deptype = 'n'");
    // The first half finds the views directly on the program's relations, the second climbs from
    // those. With a view A on a program table and B on A, it yields A, then B. UNION drops
    // repeated rows, so the climb ends even when views are reached by several ways or in a circle.
    QSqlQuery q = exec(QStringLiteral(R"(WITH RECURSIVE kept(oid) AS (
            SELECT r.ev_class FROM pg_depend d JOIN pg_rewrite r ON r.oid = d.objid
            WHERE %1 AND r.rulename = '_RETURN' AND d.refobjid = ANY (?::oid[]) AND NOT r.ev_class = ANY (?::oid[])
            UNION
            SELECT r.ev_class FROM kept k JOIN pg_depend d ON d.refobjid = k.oid JOIN pg_rewrite r ON r.oid = d.objid
            WHERE %1 AND r.rulename = '_RETURN' AND r.ev_class <> k.oid)
        SELECT c.oid, c.relkind, n.nspname, c.relname, pg_get_userbyid(c.relowner), o.rolsuper,
               c.relowner = (SELECT oid FROM pg_roles WHERE rolname = current_user),
               pg_has_role(current_user, c.relowner, ?), has_schema_privilege(c.relowner, n.oid, 'CREATE'),
               has_schema_privilege(n.oid, 'CREATE'), pg_get_viewdef(c.oid), array_to_string(c.reloptions, ', '),
               c.relispopulated, (SELECT t.spcname FROM pg_tablespace t WHERE t.oid = c.reltablespace)
        FROM (SELECT DISTINCT oid FROM kept) k JOIN pg_class c ON c.oid = k.oid
        JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_roles o ON o.oid = c.relowner
        ORDER BY c.oid)")
                           .arg(rests),
                       {oidArray(base), oidArray(base), privilege});
    // Objects are kept by oid until their order is known; keptOids remembers the query's order,
    // which a hash does not.
    QHash<qint64, Object> found;
    QList<qint64> keptOids;
    while (q.next()) {
        Object o;
        const qint64 oid = q.value(0).toLongLong();
        const bool materialized = q.value(1).toString() == u"m";
        o.kind = materialized ? QStringLiteral("MATERIALIZED VIEW") : QStringLiteral("VIEW");
        o.schema = q.value(2).toString();
        // `name` is quoted for use in statements, `shown` is the plain form for messages to a
        // person.
        o.name = qualified(o.schema, q.value(3).toString());
        o.shown = o.schema + u'.' + q.value(3).toString();
        o.owner = q.value(4).toString();
        o.ownerIsSuperuser = q.value(5).toBool();
        o.ours = q.value(6).toBool();
        o.mayBecomeOwner = q.value(7).toBool();
        o.ownerMayCreate = q.value(8).toBool();
        o.weMayCreate = q.value(9).toBool();
        // pg_get_viewdef ends its text with a semicolon, which must go because WITH DATA may still
        // follow.
        QString definition = q.value(10).toString().trimmed();
        if (definition.endsWith(u';')) definition.chop(1);
        const QString options = q.value(11).toString();
        o.create = QStringLiteral("CREATE %1 %2").arg(o.kind, o.name);
        // Options read like security_barrier=true and go back inside the parentheses as they are.
        if (!options.isEmpty()) o.create += QStringLiteral(" WITH (%1)").arg(options);
        // The subquery finds no tablespace when the view lies in the database's default one, so
        // the clause is left out then.
        if (materialized && !q.value(13).isNull())
            o.create += QStringLiteral(" TABLESPACE ") + ident(q.value(13).toString());
        o.create += QStringLiteral(" AS ") + definition;
        // Keeps the state it was in: a materialized view never filled stays unfilled, while a
        // filled one is computed again from the upgraded tables.
        if (materialized)
            o.create += q.value(12).toBool() ? QStringLiteral(" WITH DATA") : QStringLiteral(" WITH NO DATA");
        o.drop = QStringLiteral("DROP %1 %2").arg(o.kind, o.name);
        found.insert(oid, o);
        keptOids << oid;
    }
    for (qint64 oid : keptOids) {
        Object& o = found[oid];
        // Dropping a materialized view takes its indexes along, so their definitions are stored to
        // run after it. Each is followed by its comment, if it has one.
        if (o.kind == u"MATERIALIZED VIEW")
            for (QSqlQuery i =
                     exec(QStringLiteral("SELECT pg_get_indexdef(x.indexrelid), n.nspname, c.relname, "
                                         "obj_description(x.indexrelid, 'pg_class') FROM pg_index x "
                                         "JOIN pg_class c ON c.oid = x.indexrelid JOIN pg_namespace n ON "
                                         "n.oid = c.relnamespace WHERE x.indrelid = ? ORDER BY x.indexrelid"),
                          {oid});
                 i.next();) {
                o.after.push_back({i.value(0).toString(), {}});
                if (!i.value(3).isNull())
                    o.after.push_back({QStringLiteral("COMMENT ON INDEX %1 IS %2")
                                           .arg(qualified(i.value(1).toString(), i.value(2).toString()),
                                                sqlLiteral(i.value(3).toString())),
                                       {}});
            }
        rightsAndComments(oid, o.name, o.kind, o.owner, o.after);
        defaultsRulesAndTriggers(oid, o.name, o.after);
    }

    // Made in the order they rest on each other.
    QHash<qint64, QSet<qint64>> restsOn;
    // Both ends are limited to the kept views: the program's own relations stand again before
    // makeAgain() uses this order, so they need no place in it.
    for (QSqlQuery e =
             exec(QStringLiteral("SELECT DISTINCT r.ev_class, d.refobjid FROM pg_rewrite r JOIN pg_depend d "
                                 "ON d.objid = r.oid WHERE %1 AND r.rulename = '_RETURN' "
                                 "AND r.ev_class = ANY (?::oid[]) AND d.refobjid = ANY (?::oid[]) "
                                 "AND d.refobjid <> r.ev_class")
                      .arg(rests),
                  {oidArray(keptOids), oidArray(keptOids)});
         e.next();)
        restsOn[e.value(0).toLongLong()].insert(e.value(1).toLongLong());
    QSet<qint64> made;
    // Oid order is not enough, because CREATE OR REPLACE VIEW can make an older view rest on a
    // newer one. If view 10 rests on view 20, the first pass skips 10 and takes 20, and the second
    // takes 10.
    while (made.size() < keptOids.size()) {
        const qsizetype before = made.size();
        for (qint64 oid : keptOids) {
            if (made.contains(oid)) continue;
            const QSet<qint64> needs = restsOn.value(oid);
            if (std::all_of(needs.cbegin(), needs.cend(), [&](qint64 n) { return made.contains(n); })) {
                out.objects_.push_back(found.value(oid));
                made.insert(oid);
            }
        }
        // A pass that adds nothing means that the views left wait for each other; without this
        // check the loop would never end.
        if (made.size() == before)
            throw Error(QStringLiteral("本程式以外的檢視彼此依賴成環，無法依序重建。"));
    }

    // The shop's rules elsewhere that rest on the program's relations or on those views: made after them.
    const QList<qint64> restingOn = base + keptOids;
    // Rules on kept views and on the program's views are excluded, since they are already gathered
    // with those views and would be made twice. What remains are rules on other relations whose
    // actions or conditions mention one of these.
    for (QSqlQuery r =
             exec(QStringLiteral(R"(SELECT r.oid, pg_get_ruledef(r.oid), r.rulename, n.nspname, c.relname,
                pg_get_userbyid(c.relowner), o.rolsuper, c.relowner = (SELECT oid FROM pg_roles WHERE rolname = current_user),
                pg_has_role(current_user, c.relowner, ?), obj_description(r.oid, 'pg_rewrite')
            FROM pg_rewrite r JOIN pg_class c ON c.oid = r.ev_class JOIN pg_namespace n ON n.oid = c.relnamespace
            JOIN pg_roles o ON o.oid = c.relowner
            WHERE r.rulename <> '_RETURN' AND NOT r.ev_class = ANY (?::oid[]) AND NOT r.ev_class = ANY (?::oid[])
              AND EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = r.oid AND %1 AND d.refobjid = ANY (?::oid[]))
            ORDER BY r.oid)")
                      .arg(rests),
                  {privilege, oidArray(keptOids), oidArray(programViewOids), oidArray(restingOn)});
         r.next();) {
        // ownerMayCreate and weMayCreate are not filled in: making a rule needs no CREATE right on
        // the schema, and whatCannotBeMadeAgain() reads them for views alone.
        Object o;
        o.kind = QStringLiteral("RULE");
        o.schema = r.value(3).toString();
        // For a rule, `name` is the relation it sits on, and the owner is that relation's owner,
        // as a rule has none of its own.
        o.name = qualified(o.schema, r.value(4).toString());
        o.shown = r.value(2).toString() + QStringLiteral(" ON ") + o.schema + u'.' + r.value(4).toString();
        o.owner = r.value(5).toString();
        o.ownerIsSuperuser = r.value(6).toBool();
        o.ours = r.value(7).toBool();
        o.mayBecomeOwner = r.value(8).toBool();
        o.drop = QStringLiteral("DROP RULE %1 ON %2").arg(ident(r.value(2).toString()), o.name);
        o.create = r.value(1).toString();
        if (!r.value(9).isNull())
            o.after.push_back(
                {QStringLiteral("COMMENT ON RULE %1 ON %2 IS %3")
                     .arg(ident(r.value(2).toString()), o.name, sqlLiteral(r.value(9).toString())),
                 {}});
        // Rules come after every view in the list, so they are made last and, as drop() goes
        // backwards, dropped first.
        out.objects_.push_back(o);
    }

    // What the shop gave the program's own views, which the upgrade drops and makes anew.
    std::vector<std::pair<qint64, Object>> programViews;
    // The conditions match what the two helpers below collect: rights, comments, column rights,
    // defaults, rules and triggers.
    for (QSqlQuery v = exec(
             // Only those the shop gave anything: most were given nothing.
             QStringLiteral(R"(SELECT c.oid, n.nspname, c.relname, pg_get_userbyid(c.relowner) FROM pg_class c
                 JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = ANY (?::oid[])
                   AND (c.relacl IS NOT NULL OR obj_description(c.oid, 'pg_class') IS NOT NULL
                        OR EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attnum > 0
                                   AND (a.attacl IS NOT NULL OR col_description(c.oid, a.attnum) IS NOT NULL))
                        OR EXISTS (SELECT 1 FROM pg_attrdef d WHERE d.adrelid = c.oid)
                        OR EXISTS (SELECT 1 FROM pg_rewrite r WHERE r.ev_class = c.oid AND r.rulename <> '_RETURN')
                        OR EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = c.oid AND NOT t.tgisinternal))
                 ORDER BY c.oid)"),
             {oidArray(programViewOids)});
         v.next();) {
        // No create or drop text is set, because the upgrade itself handles these views and only
        // the statements in `after` are run for them.
        Object o;
        o.schema = v.value(1).toString();
        o.name = qualified(o.schema, v.value(2).toString());
        o.shown = o.schema + u'.' + v.value(2).toString();
        o.owner = v.value(3).toString();
        o.ours = true;
        programViews.emplace_back(v.value(0).toLongLong(), o);
    }
    // Statements naming a column keep its name, since the new version of the view may lack it.
    for (auto& [oid, o] : programViews) {
        rightsAndComments(oid, o.name, QStringLiteral("VIEW"), o.owner, o.after);
        defaultsRulesAndTriggers(oid, o.name, o.after);
        if (!o.after.empty()) out.programViews_.push_back(o);
    }
    return out;
}

// Returns nothing when every object can be made again. Otherwise it names the blocked ones and
// gathers the statements an administrator can run to unblock them. It changes nothing itself and
// relies on the rights found by read().
std::optional<StartRefusal> KeptObjects::whatCannotBeMadeAgain(const QString& database) const {
    if (objects_.empty()) return std::nullopt;
    QStringList named, statements;
    QSet<QString> granted;
    const QString role = scalar(QStringLiteral("SELECT current_user")).toString();
    for (const Object& o : objects_) {
        const bool view = o.kind != u"RULE";
        // The one who makes it again: its owner, unless it must be given to the program's role.
        const bool given = !o.ours && !o.mayBecomeOwner && o.ownerIsSuperuser;
        const bool ownerBlocks = !o.ours && !o.mayBecomeOwner;
        // The role that runs CREATE needs the right to create in the schema: the program's role if
        // the object is handed over, its present owner otherwise.
        const bool schemaBlocks = view && (given ? !o.weMayCreate : !o.ownerMayCreate);
        if (!ownerBlocks && !schemaBlocks) continue;
        const QString what = o.kind == u"VIEW"                ? QStringLiteral("檢視")
                             : o.kind == u"MATERIALIZED VIEW" ? QStringLiteral("具體化檢視")
                                                              : QStringLiteral("規則");
        named << QStringLiteral("  %1 %2 (擁有者「%3」)").arg(what, o.shown, o.owner);
        if (ownerBlocks) {
            if (given) {
                // For a rule this changes the owner of the relation beneath it. ALTER TABLE serves
                // there whatever that relation is, as PostgreSQL accepts it for views too.
                statements << QStringLiteral("ALTER %1 %2 OWNER TO %3")
                                  .arg(view ? o.kind : QStringLiteral("TABLE"), o.name, ident(role));
            } else if (!granted.contains(o.owner)) {
                // One membership covers everything that owner has: three blocked views of one role
                // are all named, but lead to a single GRANT.
                granted.insert(o.owner);
                statements << QStringLiteral("GRANT %1 TO %2").arg(ident(o.owner), ident(role));
            }
        }
        if (schemaBlocks) {
            const QString maker = given ? role : o.owner;
            const QString grant =
                QStringLiteral("GRANT USAGE, CREATE ON SCHEMA %1 TO %2").arg(ident(o.schema), ident(maker));
            // Several views in one schema with the same maker produce the same text, so a repeat
            // is left out.
            if (!statements.contains(grant)) statements << grant;
        }
    }
    if (named.isEmpty()) return std::nullopt;
    StartRefusal r;
    r.said = QStringLiteral(
                 "資料庫「%1」中有本程式以外的檢視或規則建在本程式的資料表或檢視上。更新時程式必須先移除、"
                 "再依原樣 (擁有者、權限與註解) 重建它們，但資料庫使用者「%2」無法重建下列這些，"
                 "程式沒有寫入任何資料：\n%3\n"
                 "下列指令讓「%2」能重建它們 (屬於資料庫管理者的，交給「%2」)。")
                 .arg(database, role, named.join(u'\n'));
    r.command = administratorStatement(statements.join(QStringLiteral("; ")), database);
    return r;
}

// Meant to be called before drop(), so that a refusal leaves the database untouched.
void KeptObjects::refuseWhatCannotBeMadeAgain(const QString& database) const {
    if (const auto r = whatCannotBeMadeAgain(database)) throw Error(refusalText({*r}));
}

// Backwards, so that what rests on a view goes before the view itself. The statements have no
// CASCADE: if something outside the list still rests on an object, PostgreSQL refuses the drop
// instead of silently removing it.
void KeptObjects::drop() const {
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        asOwner(*it, [&] { execRaw(it->drop); });
}

// Runs after the upgrade has made the program's relations anew, in the same transaction as drop().
void KeptObjects::makeAgain() const {
    if (isEmpty()) return;
    // The same path as in read(): the stored definitions leave out the schema for names found on
    // it, so under another path they could fail or find a different relation.
    const ProgramSchemaPath path(schema_);
    // Puts the object's name in front of a failure and passes on the driver's text, code and
    // statement. That nothing was written holds once the caller rolls the transaction back.
    const auto made = [](const Object& o, const std::function<void()>& make) {
        try {
            make();
        } catch (const Error& e) {
            throw Error(QStringLiteral("「%1」在更新後無法依原樣重建，程式沒有寫入任何資料。").arg(o.shown),
                        e.driverText(), e.nativeCode(), e.statement());
        }
    };
    for (const Object& o : objects_)
        made(o, [&] {
            // Creation and the statements after it run in one turn as the owner, who may grant
            // rights and comment on its own object. No column check is needed, since the view
            // returns with its own stored definition.
            asOwner(o, [&] {
                execRaw(o.create);
                for (const Statement& s : o.after)
                    execRaw(s.sql);
            });
        });
    // After the loop above, because a rule on a program view may mention one of the views made
    // there.
    for (const Object& o : programViews_)
        made(o, [&] {
            // A view the program no longer makes keeps nothing.
            if (scalar(QStringLiteral("SELECT to_regclass(?)"), {o.name}).isNull()) return;
            // A statement with no column runs in any case; one for a column the new view dropped
            // is passed over, as it would fail and abort the upgrade.
            for (const Statement& s : o.after)
                if (s.column.isEmpty() || hasColumn(o.name, s.column)) execRaw(s.sql);
        });
}

} // namespace db
