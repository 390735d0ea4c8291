#include "testdb.h"

#include "app/schemas.h"
#include "db/open.h"
#include "db/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>

namespace testsupport {

namespace {

std::unique_ptr<QTemporaryDir> g_dir;
bool g_templateReady = false;
QStringList g_pgDatabases;
int g_emptySerial = 0;

QString pgName(const QString& suffix) {
    return QStringLiteral("zanthe_t%1_%2").arg(QCoreApplication::applicationPid()).arg(suffix);
}

void prepareTemplate() {
    if (g_templateReady) return;
    app::registerSchemas(db::registry());
    db::Settings s = serverSettings();
    if (s.backend == db::Backend::SQLite) {
        s.sqliteFile = QDir(scratchDir()).filePath(QStringLiteral("template.db"));
        db::openDatabase(s, db::registry());
        db::closeConnection();
    } else {
        s.database = pgName(QStringLiteral("tpl"));
        db::dropPostgresDatabase(s, s.database);
        g_pgDatabases << s.database;
        db::openDatabase(s, db::registry());
        db::closeConnection();
    }
    g_templateReady = true;
}

// PostgreSQL: a new database per test cost a second or more (the server copies
// and later removes every file of the schema). Instead one case database is made
// from the template per process and put back to the template's rows before each
// test: every table emptied, the rows a new database holds copied back from a
// side schema, the sequences reset; all in one round trip. A test that changed
// the schema itself (the catalogue's fingerprint differs) gets a new database.
const QString kResetConnection = QStringLiteral("zanthe_test_reset");
const QString kSeedSchema = QStringLiteral("zanthe_seed");

struct PgCase {
    bool ready = false;
    QString fingerprint;
    QString resetSql;
};
PgCase g_pgCase;

QSqlQuery resetRun(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(kResetConnection, false));
    if (!q.exec(sql)) {
        const QSqlError e = q.lastError();
        throw db::Error(QStringLiteral("test database reset failed"), e.text() + u'\n' + sql,
                        e.nativeErrorCode());
    }
    return q;
}

// Tables, columns, defaults, views, functions, constraints and triggers of the
// public schema; rows, sequences and other sessions' temporary tables left out.
QString catalogueFingerprint() {
    QSqlQuery q = resetRun(QStringLiteral(R"(
SELECT md5(string_agg(x, '|' ORDER BY x)) FROM (
  SELECT c.relkind::text || ' ' || c.relname::text || ' ' || COALESCE((
      SELECT string_agg(a.attname::text || ' ' || a.atttypid::text || ' ' || a.attnotnull::text || ' ' ||
                        COALESCE(pg_get_expr(d.adbin, d.adrelid), ''), ',' ORDER BY a.attnum)
      FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
      WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped), '') ||
    CASE WHEN c.relkind = 'v' THEN md5(pg_get_viewdef(c.oid)) ELSE '' END AS x
  FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace
  UNION ALL
  SELECT 'f ' || p.proname::text || '(' || pg_get_function_identity_arguments(p.oid) || ') ' || md5(p.prosrc)
  FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace
  UNION ALL
  SELECT 'c ' || conname::text || ' ' || conrelid::regclass::text || ' ' || pg_get_constraintdef(oid)
  FROM pg_constraint WHERE connamespace = 'public'::regnamespace
  UNION ALL
  SELECT 't ' || tgname::text || ' ' || tgrelid::regclass::text FROM pg_trigger t
  JOIN pg_class c ON c.oid = t.tgrelid WHERE NOT t.tgisinternal AND c.relnamespace = 'public'::regnamespace
) s)"));
    return q.next() ? q.value(0).toString() : QString();
}

void closeResetConnection() {
    if (QSqlDatabase::contains(kResetConnection)) {
        QSqlDatabase::database(kResetConnection, false).close();
        QSqlDatabase::removeDatabase(kResetConnection);
    }
}

// Makes the case database from the template and learns how to put it back.
void makePgCase(const db::Settings& server) {
    closeResetConnection();
    g_pgCase = {};
    const QString name = pgName(QStringLiteral("case"));
    db::dropPostgresDatabase(server, name);
    db::createPostgresDatabase(server, name, pgName(QStringLiteral("tpl")));
    if (!g_pgDatabases.contains(name)) g_pgDatabases << name;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kResetConnection);
        d.setHostName(server.host);
        d.setPort(server.port);
        d.setDatabaseName(name);
        d.setUserName(server.user);
        d.setPassword(server.password);
        if (!d.open()) throw db::Error(QStringLiteral("no test database"), d.lastError().text());
    }
    // A test that left a transaction open elsewhere must not hang the next one.
    resetRun(QStringLiteral("SET lock_timeout = '10s'"));
    resetRun(QStringLiteral("CREATE SCHEMA ") + db::ident(kSeedSchema));
    QStringList tables;
    for (QSqlQuery q =
             resetRun(QStringLiteral("SELECT relname FROM pg_class WHERE relnamespace = "
                                     "'public'::regnamespace AND relkind IN ('r', 'p') ORDER BY relname"));
         q.next();)
        tables << q.value(0).toString();
    QStringList sql{QStringLiteral("BEGIN")};
    for (const QString& t : tables) {
        const QString table = QStringLiteral("public.") + db::ident(t);
        sql << QStringLiteral("DELETE FROM ") + table;
        QSqlQuery rows = resetRun(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table));
        if (!rows.next()) continue;
        const QString seed = db::ident(kSeedSchema) + u'.' + db::ident(t);
        resetRun(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(seed, table));
        sql << QStringLiteral("INSERT INTO %1 OVERRIDING SYSTEM VALUE SELECT * FROM %2").arg(table, seed);
    }
    QStringList sequences;
    for (QSqlQuery q =
             resetRun(QStringLiteral("SELECT sequencename, start_value, last_value FROM pg_sequences "
                                     "WHERE schemaname = 'public'"));
         q.next();) {
        const QString seq = QStringLiteral("'public.%1'")
                                .arg(db::ident(q.value(0).toString()).replace(u'\'', QStringLiteral("''")));
        sequences << (q.value(2).isNull()
                          ? QStringLiteral("setval(%1, %2, false)").arg(seq, q.value(1).toString())
                          : QStringLiteral("setval(%1, %2, true)").arg(seq, q.value(2).toString()));
    }
    if (!sequences.isEmpty()) sql << QStringLiteral("SELECT ") + sequences.join(QStringLiteral(", "));
    sql << QStringLiteral("COMMIT");
    g_pgCase.resetSql = sql.join(QStringLiteral(";\n"));
    g_pgCase.fingerprint = catalogueFingerprint();
    g_pgCase.ready = true;
}

// Points the case database back to the template's state.
void resetPgCase(const db::Settings& server) {
    if (g_pgCase.ready) {
        try {
            if (catalogueFingerprint() == g_pgCase.fingerprint) {
                resetRun(g_pgCase.resetSql);
                return;
            }
        } catch (const db::Error& e) {
            qWarning("%s", qPrintable(e.text()));
        }
    }
    makePgCase(server);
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
        const QString templ = QDir(scratchDir()).filePath(QStringLiteral("template.db"));
        QFile::remove(s.sqliteFile);
        if (!QFile::copy(templ, s.sqliteFile)) qFatal("cannot copy the template database");
    } else {
        resetPgCase(s);
        s.database = pgName(QStringLiteral("case"));
    }
    db::configure(s);
}

void emptyDatabase() {
    db::closeConnection();
    db::Settings s = serverSettings();
    ++g_emptySerial;
    if (s.backend == db::Backend::SQLite) {
        s.sqliteFile = QDir(scratchDir()).filePath(QStringLiteral("empty%1.db").arg(g_emptySerial));
        QFile::remove(s.sqliteFile);
    } else {
        s.database = pgName(QStringLiteral("empty"));
        db::dropPostgresDatabase(s, s.database);
        db::createPostgresDatabase(s, s.database);
        if (!g_pgDatabases.contains(s.database)) g_pgDatabases << s.database;
    }
    db::configure(s);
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

QStringList columnsOf(const QString& table) {
    const QString name =
        db::registry().workTableNames().contains(table) ? db::workTable(table) : db::ident(table);
    const QSqlRecord rec = db::connection().record(name.mid(1, name.size() - 2));
    QStringList out;
    for (int i = 0; i < rec.count(); ++i)
        out << rec.fieldName(i);
    return out;
}

void DbTestCase::init() {
    try {
        freshDatabase();
    } catch (const db::Error& e) {
        QFAIL(qPrintable(QStringLiteral("no test database: ") + e.text()));
    }
}

void cleanupDatabases() {
    db::closeConnection();
    closeResetConnection();
    g_pgCase = {};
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
