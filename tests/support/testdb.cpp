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
        s.database = pgName(QStringLiteral("case"));
        db::dropPostgresDatabase(s, s.database);
        db::createPostgresDatabase(s, s.database, pgName(QStringLiteral("tpl")));
        if (!g_pgDatabases.contains(s.database)) g_pgDatabases << s.database;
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
    for (const QString& c : columns) quoted << db::ident(c);
    db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(db::ident(table), quoted.join(u','), QStringList(values.size(), QStringLiteral("?")).join(u',')),
             values);
}

void insertRow(const QString& table, const QStringList& columns, const QStringList& values) {
    QVariantList v;
    for (const QString& s : values) v << s;
    insertRow(table, columns, v);
}

SecondRow insertTwice(const QString& table, const QStringList& columns, const QStringList& first,
                      const QStringList& second) {
    insertRow(table, columns, first);
    SecondRow r;
    try {
        insertRow(table, columns, second);
        r.text = QStringLiteral("the duplicate was stored");
    } catch (const db::Error& e) {
        r.refused = true;
        r.duplicateKey = db::isDuplicateKey(e);
        r.text = e.text();
    }
    return r;
}

QStringList columnsOf(const QString& table) {
    const QString name = db::registry().workTableNames().contains(table) ? db::workTable(table) : db::ident(table);
    const QSqlRecord rec = db::connection().record(name.mid(1, name.size() - 2));
    QStringList out;
    for (int i = 0; i < rec.count(); ++i) out << rec.fieldName(i);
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
}

} // namespace testsupport
