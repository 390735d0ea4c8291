#include "testdb.h"

#include "books_scan.h"
#include "code_scan.h"

#include "app/schemas.h"
#include "db/open.h"
#include "db/record_order.h"
#include "db/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace testsupport {

namespace {

std::unique_ptr<QTemporaryDir> g_dir;
bool g_templateReady = false;
QString g_pgTemplate;
QStringList g_pgDatabases;
int g_emptySerial = 0;

QString pgName(const QString& suffix) {
    return QStringLiteral("zanthe_t%1_%2").arg(QCoreApplication::applicationPid()).arg(suffix);
}

// PostgreSQL: a new database per test cost a second or more (the server copies
// and later removes every file of the schema). Instead a test process takes one
// case database made from the template and puts it back to the template's state
// before each test with one call of the reset function the template carries:
// every table emptied, the rows a new database holds copied back from the side
// schema, the sequences set back. A test that changed the schema itself gets a
// new copy of the template (the function refuses to reset it).
//
// Under ctest the template is shared by the run and so are the case databases:
// each process takes a free one (an advisory lock held while it runs, so a
// crashed process frees its database) instead of making and dropping its own.
const QString kResetConnection = QStringLiteral("zanthe_test_reset");
const QString kPoolConnection = QStringLiteral("zanthe_test_pool");
const QString kSeedSchema = QStringLiteral("zanthe_seed");
constexpr int kPoolSize = 64;

QString seedName(const QString& object) {
    return db::ident(kSeedSchema) + u'.' + db::ident(object);
}

QString dollarQuoted(const QString& body) {
    return QStringLiteral("$zanthe$\n") + body + QStringLiteral("\n$zanthe$");
}

// Changes to the public schema's tables, columns, defaults, views, functions,
// constraints, triggers, indexes, sequences and types, told by the catalogue rows
// that describe them: a change adds rows or new versions of rows, each stamped
// with a transaction newer than any row here when the template was made, or takes
// rows away; either moves the count or the sum of the stamps. A copy of the
// template has the same rows, stamps and all. Rows, sequence values and temporary
// tables are left out. Used where the test role may not watch schema changes.
const QString kCatalogueStamp = QStringLiteral(R"(
SELECT count(*) || ' ' || COALESCE(sum(x::text::bigint), 0) FROM (
  SELECT xmin AS x FROM pg_class WHERE relnamespace = 'public'::regnamespace
  UNION ALL SELECT t.xmin FROM pg_attribute t JOIN pg_class c ON c.oid = t.attrelid
    WHERE c.relnamespace = 'public'::regnamespace
  UNION ALL SELECT t.xmin FROM pg_attrdef t JOIN pg_class c ON c.oid = t.adrelid
    WHERE c.relnamespace = 'public'::regnamespace
  UNION ALL SELECT t.xmin FROM pg_index t JOIN pg_class c ON c.oid = t.indrelid
    WHERE c.relnamespace = 'public'::regnamespace
  UNION ALL SELECT t.xmin FROM pg_rewrite t JOIN pg_class c ON c.oid = t.ev_class
    WHERE c.relnamespace = 'public'::regnamespace
  UNION ALL SELECT t.xmin FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid
    WHERE c.relnamespace = 'public'::regnamespace
  UNION ALL SELECT t.xmin FROM pg_sequence t JOIN pg_class c ON c.oid = t.seqrelid
    WHERE c.relnamespace = 'public'::regnamespace
  UNION ALL SELECT xmin FROM pg_constraint WHERE connamespace = 'public'::regnamespace
  UNION ALL SELECT xmin FROM pg_proc WHERE pronamespace = 'public'::regnamespace
  UNION ALL SELECT xmin FROM pg_type WHERE typnamespace = 'public'::regnamespace
) s)");

// What a changed schema is. With the right to, event triggers (made last, by
// watchSchemaChanges) see every change outside temporary tables as it happens: a
// table, index, view, sequence, function or trigger a test made itself (its object id
// newer than any of the template's) is noted with the statement that drops it again,
// which the reset runs; any other change is noted as one. Without the right, the
// catalogue stamp differs from the template's, and every change counts.
bool canWatchSchema() {
    return db::scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")).toBool();
}

QString schemaChangedTest() {
    if (!canWatchSchema()) {
        const QString stamp = db::scalar(kCatalogueStamp).toString();
        return QStringLiteral("(%1) IS DISTINCT FROM '%2'").arg(kCatalogueStamp, stamp);
    }
    db::execRaw(QStringLiteral("CREATE TABLE %1 (seen INTEGER)").arg(seedName(QStringLiteral("changes"))));
    return QStringLiteral("EXISTS (SELECT 1 FROM %1)").arg(seedName(QStringLiteral("changes")));
}

// The function that drops what tests made; it finds nothing to drop without the watch.
void makeDropAdded() {
    QString body = QStringLiteral("BEGIN END");
    if (canWatchSchema()) {
        db::execRaw(QStringLiteral("CREATE TABLE %1 (id SERIAL, statement TEXT)")
                        .arg(seedName(QStringLiteral("added"))));
        body =
            QStringLiteral(
                "DECLARE d text;\nBEGIN\nFOR d IN SELECT statement FROM %1 ORDER BY id LOOP EXECUTE d; END "
                "LOOP;\nDELETE FROM %1;\nEND")
                .arg(seedName(QStringLiteral("added")));
    }
    db::execRaw(QStringLiteral("CREATE FUNCTION %1() RETURNS void LANGUAGE plpgsql AS %2")
                    .arg(seedName(QStringLiteral("drop_added")), dollarQuoted(body)));
}

void watchSchemaChanges() {
    if (!canWatchSchema()) return;
    // Every object made from here on has a newer id than this table, barring a wrap of
    // the server's counter, which makes new objects count as changes.
    const QString newer =
        QStringLiteral("> %1::oid")
            .arg(db::scalar(
                     QStringLiteral("SELECT '%1'::regclass::oid").arg(seedName(QStringLiteral("added"))))
                     .toString());
    const QString note = QStringLiteral("INSERT INTO %1 VALUES (1)").arg(seedName(QStringLiteral("changes")));
    const QList<std::pair<QString, QString>> watches{
        {QStringLiteral("ddl_command_end"),
         QStringLiteral(
             "DECLARE r record;\nBEGIN\nFOR r IN SELECT * FROM pg_event_trigger_ddl_commands() WHERE "
             "schema_name IS DISTINCT FROM 'pg_temp' LOOP\n"
             "IF NOT (r.objid %1 AND r.object_type IN ('table', 'index', 'sequence', 'view', "
             "'materialized view', 'function', 'trigger')) THEN %2;\n"
             "ELSIF starts_with(r.command_tag, 'CREATE ') THEN INSERT INTO %3 (statement) VALUES "
             "(format('DROP %s IF EXISTS %s CASCADE', r.object_type, r.object_identity));\n"
             "END IF;\nEND LOOP;\nEND")
             .arg(newer, note, seedName(QStringLiteral("added")))},
        {QStringLiteral("sql_drop"),
         QStringLiteral(
             "BEGIN IF EXISTS (SELECT 1 FROM pg_event_trigger_dropped_objects() WHERE NOT is_temporary "
             "AND NOT objid %1) THEN %2; END IF; END")
             .arg(newer, note)}};
    // Functions first: a trigger made before the second function would note it.
    for (const auto& [event, body] : watches)
        db::execRaw(QStringLiteral("CREATE FUNCTION %1() RETURNS event_trigger LANGUAGE plpgsql AS %2")
                        .arg(seedName(QStringLiteral("note_") + event), dollarQuoted(body)));
    for (const auto& [event, body] : watches)
        db::execRaw(QStringLiteral("CREATE EVENT TRIGGER %1 ON %2 EXECUTE FUNCTION %3()")
                        .arg(db::ident(QStringLiteral("zanthe_seed_") + event), event,
                             seedName(QStringLiteral("note_") + event)));
}

using Sql = std::function<QSqlQuery(const QString&)>;

// Copies the rows the public tables hold now into tables of the same names in schema
// `aside`, and answers the statements that put them and the sequences back.
QString copyRowsAside(const Sql& sql, const QString& aside) {
    QStringList tables;
    for (QSqlQuery q =
             sql(QStringLiteral("SELECT relname FROM pg_class WHERE relnamespace = "
                                "'public'::regnamespace AND relkind IN ('r', 'p') ORDER BY relname"));
         q.next();)
        tables << q.value(0).toString();
    QStringList body;
    for (const QString& t : std::as_const(tables)) {
        const QString table = QStringLiteral("public.") + db::ident(t);
        body << QStringLiteral("DELETE FROM ") + table;
        if (!sql(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table)).next()) continue;
        const QString copy = db::ident(aside) + u'.' + db::ident(t);
        sql(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(copy, table));
        body << QStringLiteral("INSERT INTO %1 OVERRIDING SYSTEM VALUE SELECT * FROM %2").arg(table, copy);
    }
    QStringList sequences;
    for (QSqlQuery q = sql(QStringLiteral("SELECT sequencename, start_value, last_value FROM pg_sequences "
                                          "WHERE schemaname = 'public'"));
         q.next();) {
        const QString seq = QStringLiteral("'public.%1'")
                                .arg(db::ident(q.value(0).toString()).replace(u'\'', QStringLiteral("''")));
        sequences << (q.value(2).isNull()
                          ? QStringLiteral("setval(%1, %2, false)").arg(seq, q.value(1).toString())
                          : QStringLiteral("setval(%1, %2, true)").arg(seq, q.value(2).toString()));
    }
    if (!sequences.isEmpty()) body << QStringLiteral("PERFORM ") + sequences.join(QStringLiteral(", "));
    return body.join(QStringLiteral(";\n"));
}

// A function body that refuses (false, changing nothing) once the schema was changed,
// else runs `restore`.
QString restoreBody(const QString& restore) {
    const QString refuse =
        QStringLiteral("IF %1() THEN RETURN false; END IF;").arg(seedName(QStringLiteral("changed")));
    return dollarQuoted(QStringLiteral("BEGIN\n%1\nPERFORM %2();\n%1\n%3;\nRETURN true;\nEND")
                            .arg(refuse, seedName(QStringLiteral("drop_added")), restore));
}

QSqlDatabase openPg(const db::Settings& server, const QString& connection, const QString& database);
void closePg(const QString& connection);
QSqlQuery run(const QString& connection, const QString& sql, const QVariantList& args = {});

// A database as an administrator makes it beforehand (`options`: CREATE DATABASE's locale words;
// none: the server's own default, ICU zh-TW on the test run's server).
void makeDatabase(const QString& name, const QString& options) {
    runAsAdministrator(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' %2").arg(db::ident(name), options));
}

// The schema in database `name`, a copy of its first rows in the side schema, and
// the function that puts a copy of it back: zanthe_seed.reset() answers false,
// changing nothing, when the schema was changed.
void buildPgTemplate(db::Settings s, const QString& name) {
    s.database = name;
    db::dropPostgresDatabase(s, name);
    // Made beforehand in the server's default, as a shop's administrator makes it: every case runs on
    // a database whose default collation is not the program's.
    makeDatabase(name, {});
    db::openDatabase(s, db::registry());
    try {
        db::execRaw(QStringLiteral("CREATE SCHEMA ") + db::ident(kSeedSchema));
        const QString restore = copyRowsAside([](const QString& sql) { return db::exec(sql); }, kSeedSchema);
        db::execRaw(QStringLiteral("CREATE FUNCTION %1() RETURNS boolean LANGUAGE sql AS %2")
                        .arg(seedName(QStringLiteral("changed")),
                             dollarQuoted(QStringLiteral("SELECT ") + schemaChangedTest())));
        makeDropAdded();
        db::execRaw(QStringLiteral("CREATE FUNCTION %1() RETURNS boolean LANGUAGE plpgsql AS %2")
                        .arg(seedName(QStringLiteral("reset")), restoreBody(restore)));
        watchSchemaChanges();
    } catch (...) {
        db::closeConnection();
        throw;
    }
    db::closeConnection();
}

void prepareTemplate() {
    if (g_templateReady) return;
    app::registerSchemas(db::registry());
    db::Settings s = serverSettings();
    if (s.backend == db::Backend::SQLite) {
        s.sqliteFile = QDir(scratchDir()).filePath(QStringLiteral("template.db"));
        db::openDatabase(s, db::registry());
        db::closeConnection();
    } else if (!sharedTemplateName().isEmpty()) {
        g_pgTemplate = sharedTemplateName();
    } else {
        g_pgTemplate = pgName(QStringLiteral("tpl"));
        g_pgDatabases << g_pgTemplate;
        buildPgTemplate(s, g_pgTemplate);
    }
    g_templateReady = true;
}

QString g_pgCase;   // the case database this process uses; empty until it has one
bool g_pgCaseLeft = false; // its reset connection closed by leaveCaseDatabase()
QString g_snapshot; // whose rows seededDatabase() kept aside; empty when none

void copySqliteFile(const QString& from, const QString& to) {
    const QDir dir(scratchDir());
    QFile::remove(dir.filePath(to));
    if (!QFile::copy(dir.filePath(from), dir.filePath(to))) qFatal("cannot copy a test database file");
}

QSqlDatabase openPg(const db::Settings& server, const QString& connection, const QString& database) {
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    d.setHostName(server.host);
    d.setPort(server.port);
    d.setDatabaseName(database);
    d.setUserName(server.user);
    d.setPassword(server.password);
    if (!d.open()) throw db::Error(QStringLiteral("no test database"), d.lastError().text());
    return d;
}

void closePg(const QString& connection) {
    if (QSqlDatabase::contains(connection)) {
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }
}

QSqlQuery run(const QString& connection, const QString& sql, const QVariantList& args) {
    QSqlQuery q(QSqlDatabase::database(connection, false));
    bool ok = args.isEmpty() ? q.exec(sql) : q.prepare(sql);
    for (const QVariant& v : args)
        q.addBindValue(v);
    if (!ok || (!args.isEmpty() && !q.exec())) {
        const QSqlError e = q.lastError();
        throw db::Error(QStringLiteral("test database reset failed"), e.text() + u'\n' + sql,
                        e.nativeErrorCode());
    }
    return q;
}

// The case database's name: a free one of the shared pool, or this process's own.
QString caseName(const db::Settings& server) {
    const QString own = pgName(QStringLiteral("case"));
    if (g_pgTemplate != sharedTemplateName()) {
        g_pgDatabases << own;
        return own;
    }
    if (!QSqlDatabase::contains(kPoolConnection)) openPg(server, kPoolConnection, QStringLiteral("postgres"));
    for (int slot = 0; slot < kPoolSize; ++slot) {
        QSqlQuery q = run(kPoolConnection, QStringLiteral("SELECT pg_try_advisory_lock(hashtext(?), ?)"),
                          {g_pgTemplate, slot});
        if (q.next() && q.value(0).toBool()) return QStringLiteral("%1_case%2").arg(g_pgTemplate).arg(slot);
    }
    closePg(kPoolConnection);
    g_pgDatabases << own;
    return own;
}

// Puts the open case database back; false when it cannot be (its schema was changed).
bool resetPgCase() {
    try {
        QSqlQuery q =
            run(kResetConnection, QStringLiteral("SELECT %1()").arg(seedName(QStringLiteral("reset"))));
        if (q.next() && q.value(0).toBool()) return true;
    } catch (const db::Error& e) {
        qWarning("%s", qPrintable(e.text()));
    }
    closePg(kResetConnection);
    return false;
}

void openPgCase(const db::Settings& server) {
    openPg(server, kResetConnection, g_pgCase);
    // A test that left a transaction open elsewhere must not hang the next one.
    run(kResetConnection, QStringLiteral("SET lock_timeout = '10s'"));
}

// Opens the case database, making it from the template when it is missing or its
// schema was changed, and puts it back to the template's state.
void preparePgCase(const db::Settings& server) {
    const auto reopened = [&] {
        try {
            openPgCase(server);
            return resetPgCase();
        } catch (const db::Error&) {
            closePg(kResetConnection); // there is none yet
            return false;
        }
    };
    if (QSqlDatabase::contains(kResetConnection)) {
        if (resetPgCase()) return;
    } else if (std::exchange(g_pgCaseLeft, false)) {
        if (reopened()) return;
    } else if (g_pgCase.isEmpty()) {
        g_pgCase = caseName(server);
        // One left by an earlier process of the run is used as it is, once put back.
        if (!g_pgDatabases.contains(g_pgCase) && reopened()) return;
    }
    db::dropPostgresDatabase(server, g_pgCase);
    db::createPostgresDatabase(server, g_pgCase, g_pgTemplate);
    openPgCase(server);
}

// PostgreSQL: rows kept aside by seededDatabase() are temporary tables of the reset
// connection, beside a temporary function that puts them back. They go with the
// connection, which is closed when a test changed the schema.
const QString kRestoreSnapshot = QStringLiteral("pg_temp.zanthe_restore");

void takePgSnapshot() {
    run(kResetConnection, QStringLiteral("DISCARD TEMP"));
    const QString restore = copyRowsAside([](const QString& sql) { return run(kResetConnection, sql); },
                                          QStringLiteral("pg_temp"));
    run(kResetConnection, QStringLiteral("CREATE FUNCTION %1() RETURNS boolean LANGUAGE plpgsql AS %2")
                              .arg(kRestoreSnapshot, restoreBody(restore)));
}

bool restorePgSnapshot() {
    if (!QSqlDatabase::contains(kResetConnection)) return false;
    try {
        QSqlQuery q = run(kResetConnection, QStringLiteral("SELECT %1()").arg(kRestoreSnapshot));
        return q.next() && q.value(0).toBool();
    } catch (const db::Error& e) {
        qWarning("%s", qPrintable(e.text()));
    }
    return false;
}

// Drops the shared template and the case databases made from it.
void dropSharedDatabases(const db::Settings& server) {
    const QString tpl = sharedTemplateName();
    QStringList names{tpl};
    openPg(server, kPoolConnection, QStringLiteral("postgres"));
    for (QSqlQuery q = run(kPoolConnection,
                           QStringLiteral("SELECT datname FROM pg_database WHERE starts_with(datname, ?)"),
                           {tpl + QStringLiteral("_case")});
         q.next();)
        names << q.value(0).toString();
    closePg(kPoolConnection);
    for (const QString& name : std::as_const(names))
        db::dropPostgresDatabase(server, name);
}

} // namespace

db::Backend testBackend() {
    const QByteArray v = qgetenv("ZANTHE_TEST_DB").trimmed().toLower();
    return v == "postgresql" ? db::Backend::PostgreSQL : db::Backend::SQLite;
}

db::Settings serverSettings() {
    db::Settings s;
    s.backend = testBackend();
    s.host = qEnvironmentVariable("ZANTHE_TEST_PG_HOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariable("ZANTHE_TEST_PG_PORT", QStringLiteral("5432")).toInt();
    s.user = qEnvironmentVariable("ZANTHE_TEST_PG_USER", QStringLiteral("zanthe"));
    s.password = qEnvironmentVariable("ZANTHE_TEST_PG_PASSWORD", QStringLiteral("zanthe"));
    s.database = QStringLiteral("postgres");
    s.sqliteFile = QDir(scratchDir()).filePath(QStringLiteral("case.db"));
    return s;
}

void runAsAdministrator(const QString& sql) {
    const QString connection = QStringLiteral("zanthe_test_administrator");
    openPg(serverSettings(), connection, QStringLiteral("postgres"));
    try {
        run(connection, sql);
    } catch (...) {
        closePg(connection);
        throw;
    }
    closePg(connection);
}

QString sharedTemplateName() {
    return qEnvironmentVariable("ZANTHE_TEST_PG_TEMPLATE").trimmed();
}

void makeSharedTemplate() {
    if (testBackend() != db::Backend::PostgreSQL || sharedTemplateName().isEmpty()) return;
    app::registerSchemas(db::registry());
    // Case databases an interrupted run left hold an older schema.
    dropSharedDatabases(serverSettings());
    buildPgTemplate(serverSettings(), sharedTemplateName());
}

void dropSharedTemplate() {
    if (testBackend() != db::Backend::PostgreSQL || sharedTemplateName().isEmpty()) return;
    dropSharedDatabases(serverSettings());
}

QString scratchDir() {
    if (!g_dir) {
        g_dir = std::make_unique<QTemporaryDir>();
        if (!g_dir->isValid()) qFatal("no temporary folder for the test databases");
    }
    return g_dir->path();
}

void freshDatabase() {
    db::closeConnection();
    prepareTemplate();
    db::Settings s = serverSettings();
    if (s.backend == db::Backend::SQLite) {
        copySqliteFile(QStringLiteral("template.db"), s.sqliteFile);
    } else {
        preparePgCase(s);
        s.database = g_pgCase;
    }
    db::configure(s);
}

void seededDatabase(const QString& name, const std::function<void()>& seed) {
    db::closeConnection();
    db::Settings s = serverSettings();
    const QString kept = QDir(scratchDir()).filePath(QStringLiteral("snapshot.db"));
    if (g_snapshot == name) {
        if (s.backend == db::Backend::SQLite) {
            copySqliteFile(kept, s.sqliteFile);
            db::configure(s);
            return;
        }
        if (restorePgSnapshot()) {
            s.database = g_pgCase;
            db::configure(s);
            return;
        }
    }
    g_snapshot.clear();
    freshDatabase();
    seed();
    db::closeConnection();
    if (s.backend == db::Backend::SQLite)
        copySqliteFile(s.sqliteFile, kept);
    else
        takePgSnapshot();
    g_snapshot = name;
}

void emptyDatabase(const QString& localeOptions) {
    db::closeConnection();
    db::Settings s = serverSettings();
    ++g_emptySerial;
    if (s.backend == db::Backend::SQLite) {
        s.sqliteFile = QDir(scratchDir()).filePath(QStringLiteral("empty%1.db").arg(g_emptySerial));
        QFile::remove(s.sqliteFile);
    } else {
        s.database = pgName(QStringLiteral("empty"));
        db::dropPostgresDatabase(s, s.database);
        makeDatabase(s.database, localeOptions);
        if (!g_pgDatabases.contains(s.database)) g_pgDatabases << s.database;
    }
    db::configure(s);
}

namespace {

// The statements of a plain dump: split at a semicolon ending a line outside quotes;
// comments and psql's own commands left out.
QStringList dumpStatements(const QString& dump) {
    QStringList out;
    QString current;
    bool quoted = false;
    QString dollar; // the open $tag$, empty when none
    for (const QString& line : dump.split(u'\n')) {
        if (!quoted && dollar.isEmpty() && current.trimmed().isEmpty() &&
            (line.startsWith(QLatin1String("--")) || line.startsWith(u'\\') || line.trimmed().isEmpty()))
            continue;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (!dollar.isEmpty()) {
                if (QStringView(line).mid(i).startsWith(dollar)) {
                    i += dollar.size() - 1;
                    dollar.clear();
                }
            } else if (quoted) {
                if (c == u'\'') quoted = false; // a doubled quote closes and opens again
            } else if (c == u'\'') {
                quoted = true;
            } else if (c == u'$') {
                const qsizetype end = line.indexOf(u'$', i + 1);
                if (end > i) {
                    dollar = line.mid(i, end - i + 1);
                    i = end;
                }
            }
        }
        current += line + u'\n';
        if (!quoted && dollar.isEmpty() && line.trimmed().endsWith(u';')) {
            out << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

} // namespace

void databaseFromFixture(const QString& sqliteFile, const QString& pgDump, const QString& localeOptions) {
    db::closeConnection();
    if (testBackend() == db::Backend::SQLite) {
        db::Settings s = serverSettings();
        ++g_emptySerial;
        s.sqliteFile = QDir(scratchDir()).filePath(QStringLiteral("fixture%1.db").arg(g_emptySerial));
        QFile::remove(s.sqliteFile);
        if (!QFile::copy(sqliteFile, s.sqliteFile)) qFatal("cannot copy the fixture %s", qPrintable(sqliteFile));
        QFile::setPermissions(s.sqliteFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db::configure(s);
        return;
    }
    QFile file(pgDump);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the fixture %s", qPrintable(pgDump));
    const QStringList statements = dumpStatements(QString::fromUtf8(file.readAll()));
    emptyDatabase(localeOptions);
    for (const QString& sql : statements) db::execRaw(sql);
    db::configure(db::settings()); // a new connection: the dump emptied the search path
}

void insertRow(const QString& table, const QStringList& columns, const QVariantList& values) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << db::ident(c);
    db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(db::ident(table), quoted.join(u','),
                      QStringList(values.size(), QStringLiteral("?")).join(u',')),
             values);
}

void insertRow(const QString& table, const QStringList& columns, const QStringList& values) {
    QVariantList v;
    for (const QString& s : values)
        v << s;
    insertRow(table, columns, v);
}

WriteOutcome tryWrite(const std::function<void()>& write) {
    WriteOutcome r;
    try {
        write();
    } catch (const db::Error& e) {
        r.refused = true;
        r.duplicateKey = db::isDuplicateKey(e);
        r.text = e.text();
    }
    return r;
}

bool insertRefusedAsDuplicate(const QString& table, const QStringList& columns, const QVariantList& values) {
    const WriteOutcome r = tryWrite([&] { insertRow(table, columns, values); });
    if (r.refused && !r.duplicateKey)
        throw db::Error(QStringLiteral("insert into %1 failed").arg(table), r.text);
    return r.refused;
}

SecondRow insertTwice(const QString& table, const QStringList& columns, const QStringList& first,
                      const QStringList& second) {
    insertRow(table, columns, first);
    SecondRow r = tryWrite([&] { insertRow(table, columns, second); });
    if (!r.refused) r.text = QStringLiteral("the duplicate was stored");
    return r;
}

QStringList byCodePoints(QStringList codes) {
    std::sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) {
        const QList<uint> x = a.toUcs4(), y = b.toUcs4();
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
    });
    return codes;
}

QStringList keysByCodePoints(const db::RecordOrder& o) {
    QStringList terms;
    for (const QString& c : o.columns)
        terms << QStringLiteral("COALESCE(%1, '')").arg(db::ident(c));
    terms << db::ident(o.key);
    QSqlQuery q =
        db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IS NOT NULL AND %3 <> ''")
                         .arg(terms.join(QStringLiteral(", ")), db::ident(o.table), db::ident(o.key)) +
                     (o.where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(o.where)),
                 o.whereValues);
    // U+0000, below every character, parts a row's texts, so the joined texts order as the rows do.
    QStringList rows;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < terms.size(); ++i)
            row << q.value(i).toString();
        rows << row.join(QChar(0));
    }
    QStringList keys;
    for (const QString& row : byCodePoints(rows))
        keys << row.section(QChar(0), -1);
    return keys;
}

QStringList columnsOf(const QString& table) {
    const QString name =
        db::registry().workTableNames().contains(table) ? db::workTable(table) : db::ident(table);
    const QSqlRecord rec = db::connection().record(name.mid(1, name.size() - 2));
    QStringList out;
    for (int i = 0; i < rec.count(); ++i)
        out << rec.fieldName(i);
    return out;
}

void DbTestCase::cleanup() {
    QStringList expected;
    const QStringList booksExpected = takeBooksExpected();
    if (takeTwoStations(expected)) {
        QStringList found, books;
        try {
            found = codesNamingNoMaster();
        } catch (const db::Error& e) {
            found << QStringLiteral("the scan failed: ") + e.text();
        }
        try {
            books = booksOutOfBalance();
        } catch (const db::Error& e) {
            books << QStringLiteral("the scan failed: ") + e.text();
        }
        for (const QString& e : std::as_const(expected))
            found.removeAll(e);
        for (const QString& e : booksExpected)
            books.removeAll(e);
        db::closeConnection();
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("codes naming no row of their master after two "
                                                            "stations:\n") +
                                             found.join(u'\n')));
        QVERIFY2(books.isEmpty(), qPrintable(QStringLiteral("books out of balance after two stations:\n") +
                                             books.join(u'\n')));
        return;
    }
    db::closeConnection();
}

void DbTestCase::init() {
    try {
        freshDatabase();
    } catch (const db::Error& e) {
        QFAIL(qPrintable(QStringLiteral("no test database: ") + e.text()));
    }
}

void leaveCaseDatabase() {
    if (!QSqlDatabase::contains(kResetConnection)) return;
    closePg(kResetConnection);
    g_pgCaseLeft = true;
}

void cleanupDatabases() {
    db::closeConnection();
    closePg(kResetConnection);
    closePg(kPoolConnection);
    g_pgCase.clear();
    g_snapshot.clear();
    const db::Settings s = serverSettings();
    if (s.backend == db::Backend::PostgreSQL) {
        for (const QString& name : std::as_const(g_pgDatabases)) {
            try {
                db::dropPostgresDatabase(s, name);
            } catch (const db::Error& e) {
                qWarning("%s", qPrintable(e.text()));
            }
        }
    }
    g_pgDatabases.clear();
    g_dir.reset();
    // A later run in this process (the bench switches backend) prepares its own template.
    g_templateReady = false;
}

} // namespace testsupport
