// Creating and upgrading databases, and opening them from the settings.

#include "db/open.h"
#include "db/schema.h"
#include "small_schema.h"
#include "testdb.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// The keys of 客戶資料 as the database orders them, and literals as its own default orders them.
QStringList keysInOrder(const QString& sql) {
    // Nothing is sorted here: the rows come out as the query gives them, so a comparison tests the
    // database's own order.
    QSqlQuery q = db::exec(sql);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Codes whose order by their characters' codes differs from a language's: letter case, a mark, a
// digit, a fullwidth letter, the private-use area and a character beyond U+FFFF.
const QStringList kOrderedCodes{QStringLiteral("a1"),     QStringLiteral("B1"),     QStringLiteral("_1"),
                                QStringLiteral("1a"),     QStringLiteral("\uFF21"), QStringLiteral("\uE000"),
                                QStringLiteral("\U0001F600"), QStringLiteral("A1"), QStringLiteral("中")};

} // namespace

// Runs SchemaRegistry directly on the test connection, each test from an emptied database. A
// registry holds what a program version knows, while installedVersion() is static and reads what
// the database holds; playing an older or newer program therefore takes just a second registry on
// the same connection.
class SchemaRegistryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The error is caught so that a database that cannot be reached or emptied fails the test with
    // its text; Qt Test then skips the test function instead of running it on leftovers.
    void init() {
        try {
            testsupport::emptyDatabase();
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.text()));
        }
    }
    void cleanup() { db::closeConnection(); }

    void createsNewDatabase();
    void upgradesPreviousVersion();
    void refusesNewerDatabase();
    void failedCreationLeavesNothing();
};

void SchemaRegistryTest::createsNewDatabase() {
    db::SchemaRegistry r;
    addVersion1(r);
    // 0 stands for a database without a schema, the state failedCreationLeavesNothing() must come
    // back to.
    QCOMPARE(db::SchemaRegistry::installedVersion(), 0);
    QVERIFY(r.ensure());
    QCOMPARE(db::SchemaRegistry::installedVersion(), 1);
    // Needs both the seeded customer 0000 and 客戶金額, so one read proves that the schema and its
    // seed were made.
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"金額\" FROM \"客戶金額\" WHERE \"客戶代號\" = '0000'")).toDouble(), 1.5);
    QVERIFY(!r.ensure()); // nothing to do the second time
}

// An older program creates the database and stores C001, then a newer registry upgrades it in
// place. The customer must survive, so two rows remain at the end: the seeded 0000 and C001.
void SchemaRegistryTest::upgradesPreviousVersion() {
    {
        db::SchemaRegistry v1;
        addVersion1(v1);
        v1.ensure();
        db::exec(QStringLiteral(
                     "INSERT INTO \"客戶資料\" (\"客戶代號\", \"客戶名稱\", \"金額\") VALUES (?, ?, ?)"),
                 {QStringLiteral("C001"), QStringLiteral("大同"), QStringLiteral("20")});
    }
    db::SchemaRegistry v2;
    addVersion2(v2);
    QCOMPARE(v2.latestVersion(), 2);
    // ensure() returns true for a creation alone; an upgrade gives false like a database already
    // up to date, so installedVersion() has to show that it happened.
    QVERIFY(!v2.ensure());
    QCOMPARE(db::SchemaRegistry::installedVersion(), 2);
    // The row was written before the upgrade, yet it has a 簡稱 equal to its stored name: the
    // upgrade serves old rows too, not just new ones.
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"簡稱\" FROM \"客戶金額\" WHERE \"客戶代號\" = ?"),
                        {QStringLiteral("C001")})
                 .toString(),
             QStringLiteral("大同"));
    // No id is given: the database numbers the row itself, starting at 1 on either backend.
    db::exec(QStringLiteral("INSERT INTO \"客戶銀行\" (\"客戶代號\") VALUES (?)"), {QStringLiteral("C001")});
    QCOMPARE(db::scalar(QStringLiteral("SELECT id FROM \"客戶銀行\"")).toInt(), 1);
    // No seed rows again on upgrade.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\"")).toInt(), 2);
}

// The database stands at version 2 and the registry knows 1. It must throw rather than run an
// older program on tables it does not know.
void SchemaRegistryTest::refusesNewerDatabase() {
    db::SchemaRegistry v2;
    addVersion2(v2);
    v2.ensure();
    db::SchemaRegistry v1;
    addVersion1(v1);
    QVERIFY_THROWS_EXCEPTION(db::Error, v1.ensure());
}

void SchemaRegistryTest::failedCreationLeavesNothing() {
    db::SchemaRegistry r;
    addVersion1(r);
    // This seed fails because its table does not exist. Version 0 and the missing 客戶資料 then show
    // that tables, seed rows and version are saved together or not at all.
    r.seed([] { db::execRaw(QStringLiteral("INSERT INTO no_such_table VALUES (1)")); });
    QVERIFY_THROWS_EXCEPTION(db::Error, r.ensure());
    QCOMPARE(db::SchemaRegistry::installedVersion(), 0);
    QVERIFY(!db::tableExists(QStringLiteral("客戶資料")));
}

// Takes the whole way from settings to an open database: creating it, building the schema in an
// empty one, and refusing one that is unusable or another program's. The connection is shared
// through db, so a test that changes to other settings or drops its database closes it first. File
// tests work in a temporary folder; server tests use a database named after the process id, so
// that runs side by side do not meet, and skip themselves on the other backend.
class OpenDatabaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { db::closeConnection(); }
    void createsSqliteFileOnFirstOpen();
    void badSettingsNameTheProblem_data();
    void badSettingsNameTheProblem();
    void failedSqliteCreationLeavesNoFile();
    void unreachableServer();
    void serverRefusalsSayWhatToDo_data();
    void serverRefusalsSayWhatToDo();
    void missingRoleNamesTheCommand();
    void postgresDatabaseCreatedWithByteOrder();
    void foreignSqliteFileIsRefused_data();
    void foreignSqliteFileIsRefused();
    void emptySqliteFileGetsTheSchema();
    void foreignPostgresDatabaseIsRefused();
    void databaseOfAnyTextOrderOpens_data();
    void databaseOfAnyTextOrderOpens();
    void databaseOfAnotherOwnerNamesTheCommand();
};

void OpenDatabaseTest::createsSqliteFileOnFirstOpen() {
    QTemporaryDir dir;
    db::Settings s;
    // Just the file is set, so this also relies on SQLite being the default backend.
    s.sqliteFile = dir.filePath(QStringLiteral("Zanthe.db"));
    db::SchemaRegistry r;
    addVersion1(r);
    QVERIFY(db::openDatabase(s, r).created);
    QVERIFY(QFile::exists(s.sqliteFile));
    // A file ending in .new would be a leftover of the creation; only the finished database may
    // remain.
    QVERIFY(!QFile::exists(s.sqliteFile + QStringLiteral(".new")));
    // Closed so that the second open has to read the file. It must report nothing created and
    // still find one customer, so the seed did not run again.
    db::closeConnection();
    QVERIFY(!db::openDatabase(s, r).created);
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\"")).toInt(), 1);
}

void OpenDatabaseTest::badSettingsNameTheProblem_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("mentioned"); // {ini}: the settings file's own path
    QTest::newRow("unknown backend") << QByteArray("[database]\nbackend=access\n") << QStringLiteral("access");
    QTest::newRow("bad port") << QByteArray("[database]\nbackend=postgresql\nport=abc\n") << QStringLiteral("abc");
    QTest::newRow("missing folder") << QByteArray("[database]\nbackend=sqlite\nfile=/no/such/folder/Z.db\n")
                                    << QStringLiteral("/no/such/folder");
    // The same bytes on every run: 13, 180, 91 and so on. As 167 is odd, each value from 0 to 255
    // comes up twice in 512 bytes, zero bytes and line breaks among them.
    QByteArray garbage(512, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 167 + 13) % 256);
    QTest::newRow("binary garbage") << garbage << QStringLiteral("{ini}");
    // An empty settings file is an error, not a request for the defaults; otherwise a damaged file
    // would quietly open another database.
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("{ini}");
    QTest::newRow("no database section") << QByteArray("[General]\nbackend=postgresql\n") << QStringLiteral("{ini}");
}

void OpenDatabaseTest::badSettingsNameTheProblem() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, mentioned);
    QTemporaryDir dir;
    const QString iniPath = dir.filePath(QStringLiteral("zanthe.ini"));
    // Read before the next line puts the real path in place of the marker.
    const bool unreadableFile = mentioned == QLatin1String("{ini}");
    mentioned.replace(QStringLiteral("{ini}"), iniPath);
    QFile f(iniPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(ini);
    f.close();
    db::SchemaRegistry r;
    addVersion1(r);
    // Either call may refuse: load() for what the file says, openDatabase() for what it leads to,
    // such as the missing folder. The test accepts both, as long as the message names the problem.
    try {
        const db::Settings s = db::Settings::load(iniPath, dir.path());
        db::openDatabase(s, r);
        QFAIL("bad settings accepted");
    } catch (const db::Error& e) {
        QVERIFY2(e.text().contains(mentioned), qPrintable(e.text()));
        if (unreadableFile) QVERIFY2(!e.text().contains(u'\n'), qPrintable(e.text())); // one line
    }
    // The temporary folder is also the one handed to load(), so a database created there in spite
    // of the error would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("zanthe.ini")});
}

void OpenDatabaseTest::failedSqliteCreationLeavesNoFile() {
    QTemporaryDir dir;
    db::Settings s;
    s.sqliteFile = dir.filePath(QStringLiteral("Zanthe.db"));
    db::SchemaRegistry r;
    addVersion1(r);
    // Throws while the new database is being filled, the latest moment for a creation to fail.
    // Neither the database nor a partial file may stay, or the next start would find it.
    r.seed([] { throw db::Error(QStringLiteral("預設資料失敗")); });
    QVERIFY_THROWS_EXCEPTION(db::Error, db::openDatabase(s, r));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A file standing where the folder should be: unusable for root as well.
    const QString blocked = dir.filePath(QStringLiteral("data"));
    QFile block(blocked);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    s.sqliteFile = QDir(blocked).filePath(QStringLiteral("Zanthe.db"));
    // A registry without the failing seed, so that the failure below can come from the path alone.
    db::SchemaRegistry plain;
    addVersion1(plain);
    try {
        db::openDatabase(s, plain);
        QFAIL("unusable folder accepted");
    } catch (const db::Error& e) {
        QVERIFY2(e.text().contains(blocked), qPrintable(e.text()));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("data")});
}

void OpenDatabaseTest::unreachableServer() {
    db::Settings s;
    s.backend = db::Backend::PostgreSQL;
    s.host = QStringLiteral("127.0.0.1");
    // Hardly any machine listens on port 1, so the connection is refused at once. The registry can
    // stay empty because the start never gets as far as a schema.
    s.port = 1;
    db::SchemaRegistry r;
    try {
        db::openDatabase(s, r);
        QFAIL("unreachable server accepted");
    } catch (const db::Error& e) {
        // Checks message(), the program's own words, so that address and advice do not merely come
        // from the driver's text.
        QVERIFY2(e.message().contains(QStringLiteral("127.0.0.1:1")), qPrintable(e.text()));
        QVERIFY2(e.message().contains(QStringLiteral("請確認資料庫伺服器已啟動")), qPrintable(e.text()));
    }
}

// Causes the user can mend get an instruction in place of the server's English words; for an
// unknown cause those words are kept, being the only clue.
void OpenDatabaseTest::serverRefusalsSayWhatToDo_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("told");       // part of the message
    QTest::addColumn<bool>("keepsServers"); // the server's own words follow
    QTest::newRow("no role") << "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  role \"zanthe\" does not exist"
                             << "sudo -u postgres createuser --createdb --pwprompt zanthe" << false;
    QTest::newRow("wrong password")
        << "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password authentication failed for user \"zanthe\""
        << "zanthe.ini 的 password" << false;
    QTest::newRow("no server") << "connection to server at \"127.0.0.1\", port 5432 failed: Connection refused"
                               << "請確認資料庫伺服器已啟動" << false;
    QTest::newRow("anything else") << "FATAL:  too many connections" << "無法連接資料庫伺服器 127.0.0.1:5432" << true;
}

void OpenDatabaseTest::serverRefusalsSayWhatToDo() {
    QFETCH(QString, server);
    QFETCH(QString, told);
    QFETCH(bool, keepsServers);
    db::Settings s;
    s.backend = db::Backend::PostgreSQL;
    // The error is built by hand and no server is asked, so this runs on both backends.
    const db::Error e = db::postgresConnectError(s, QSqlError(QStringLiteral("QPSQL: Unable to connect"), server,
                                                               QSqlError::ConnectionError));
    QVERIFY2(e.message().contains(told), qPrintable(e.message()));
    QCOMPARE(e.text().contains(server), keepsServers);
}

void OpenDatabaseTest::missingRoleNamesTheCommand() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("PostgreSQL only");
    db::Settings s = testsupport::serverSettings();
    // The same case as "no role" above, but with the words of a real server, which may differ from
    // the text written there.
    s.user = QStringLiteral("zanthe_no_such_role");
    db::SchemaRegistry r;
    try {
        db::openDatabase(s, r);
        QFAIL("a missing role was accepted");
    } catch (const db::Error& e) {
        QVERIFY2(e.text().contains(QStringLiteral("createuser --createdb --pwprompt zanthe_no_such_role")),
                 qPrintable(e.text()));
        QVERIFY2(!e.text().contains(QStringLiteral("does not exist")), qPrintable(e.text()));
    }
}

void OpenDatabaseTest::postgresDatabaseCreatedWithByteOrder() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("PostgreSQL only");
    db::Settings s = testsupport::serverSettings();
    s.database = QStringLiteral("zanthe_t%1_open").arg(QCoreApplication::applicationPid());
    // Clears what a broken run with the same process id left, since created must be true below.
    // Dropping a database that does not exist has to be harmless.
    db::dropPostgresDatabase(s, s.database);
    db::SchemaRegistry r;
    addVersion1(r);
    QVERIFY(db::openDatabase(s, r).created);
    // PostgreSQL fixes a database's collation when it is created, so it must be right from the
    // start.
    QCOMPARE(db::scalar(QStringLiteral("SELECT datcollate FROM pg_database WHERE datname = current_database()")).toString(),
             QStringLiteral("C"));
    // On a server whose default provider is ICU (the test run's), the provider had to be named.
    if (db::scalar(QStringLiteral("SHOW server_version_num")).toInt() >= 150000)
        QCOMPARE(db::scalar(QStringLiteral("SELECT datlocprovider FROM pg_database WHERE datname = current_database()"))
                     .toString(),
                 QStringLiteral("c"));
    // Codes 42, 5F and 61 in hexadecimal give B, _, a. A language's order would put a before B.
    QCOMPARE(keysInOrder(QStringLiteral("SELECT x FROM (VALUES ('a'), ('B'), ('_')) v(x) ORDER BY x")),
             (QStringList{QStringLiteral("B"), QStringLiteral("_"), QStringLiteral("a")}));
    db::exec(QStringLiteral("INSERT INTO \"客戶資料\" VALUES ('a', 'a', ''), ('B', 'B', ''), ('_', '_', '')"));
    QSqlQuery q = db::exec(QStringLiteral("SELECT \"客戶代號\" FROM \"客戶資料\" ORDER BY \"客戶代號\""));
    QStringList order;
    while (q.next()) order << q.value(0).toString();
    // The seeded 0000 comes first, as digits (30 hexadecimal) stand before letters.
    QCOMPARE(order, (QStringList{QStringLiteral("0000"), QStringLiteral("B"), QStringLiteral("_"), QStringLiteral("a")}));
    // PostgreSQL does not drop a database that still has a session in it, so the connection goes
    // first.
    db::closeConnection();
    db::dropPostgresDatabase(s, s.database);
}

namespace {
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // The marker keeps a missing file apart from an empty one, so a deleted file cannot compare
    // equal to the bytes read before.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Runs statements on a file of another program's, on a connection of its own.
void runOnFile(const QString& path, const QStringList& statements) {
    const QString name = QStringLiteral("other-program");
    {
        // A named connection leaves the program's own alone. The inner block ends the database
        // handle and the query before removeDatabase(), which otherwise warns that the connection
        // is still in use.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        QVERIFY(d.open());
        QSqlQuery q(d);
        for (const QString& sql : statements)
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Opening the settings' database is refused as another program's, the message naming it.
void refusedAsForeign(const db::Settings& s, const QStringList& named) {
    db::SchemaRegistry r;
    addVersion1(r);
    try {
        db::openDatabase(s, r);
        QFAIL("another program's database was opened");
    } catch (const db::ForeignDatabase& e) {
        // Just db::ForeignDatabase is caught: a refusal for another reason, such as a file that
        // cannot be read, does not count.
        QVERIFY2(e.text().contains(QStringLiteral("不是本系統的資料庫")), qPrintable(e.text()));
        for (const QString& n : named)
            QVERIFY2(e.text().contains(n), qPrintable(e.text()));
    }
    // Lets go of the database after the refusal, so that callers can compare the file's bytes or
    // connect anew.
    db::closeConnection();
}
} // namespace

void OpenDatabaseTest::foreignSqliteFileIsRefused_data() {
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QString>("named");
    QTest::newRow("a table with rows")
        << QStringList{QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"),
                       QStringLiteral("INSERT INTO notes (body) VALUES ('買牛奶')")}
        << QStringLiteral("notes");
    // A table called like one of ours does not make the database ours, and having no rows does not
    // make it free to build in.
    QTest::newRow("an empty table of our name")
        << QStringList{QStringLiteral("CREATE TABLE \"客戶資料\" (\"客戶代號\" TEXT)")}
        << QStringLiteral("客戶資料");
    QTest::newRow("a view alone") << QStringList{QStringLiteral(
                                         "CREATE VIEW today AS SELECT date('now') AS d")}
                                  << QStringLiteral("today");
}

void OpenDatabaseTest::foreignSqliteFileIsRefused() {
    QFETCH(QStringList, made);
    QFETCH(QString, named);
    QTemporaryDir dir;
    db::Settings s;
    s.sqliteFile = dir.filePath(QStringLiteral("notes.sqlite"));
    runOnFile(s.sqliteFile, made);
    // Whole bytes are compared, not just tables, so even a change in the file's header during the
    // check would be noticed.
    const QByteArray before = fileBytes(s.sqliteFile);
    refusedAsForeign(s, {s.sqliteFile, named});
    QCOMPARE(fileBytes(s.sqliteFile), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("notes.sqlite")});
}

void OpenDatabaseTest::emptySqliteFileGetsTheSchema() {
    QTemporaryDir dir;
    db::Settings s;
    // An empty file, and a database another tool made that holds nothing yet.
    for (const QString& name : {QStringLiteral("empty.db"), QStringLiteral("blank.db")}) {
        s.sqliteFile = dir.filePath(name);
        if (name == u"empty.db") {
            QFile f(s.sqliteFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            // Setting user_version makes SQLite write its header, which gives a file of some size
            // without a table. The 7 must not be taken for a newer schema version, which would be
            // refused.
            runOnFile(s.sqliteFile, {QStringLiteral("PRAGMA user_version = 7")});
            QVERIFY(QFileInfo(s.sqliteFile).size() > 0);
        }
        db::SchemaRegistry r;
        addVersion1(r);
        db::openDatabase(s, r);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\"")).toInt(), 1);
        db::closeConnection();
    }
}

void OpenDatabaseTest::foreignPostgresDatabaseIsRefused() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("PostgreSQL only");
    db::Settings s = testsupport::serverSettings();
    s.database = QStringLiteral("zanthe_t%1_foreign").arg(QCoreApplication::applicationPid());
    db::dropPostgresDatabase(s, s.database);
    db::createPostgresDatabase(s, s.database);
    // Lists relations of every schema but the system's, indexes and sequences included, and counts
    // the functions in public, which pg_class does not hold. Equal lists before and after show
    // that the refused start built nothing.
    const auto objects = [] {
        QSqlQuery q = db::exec(QStringLiteral(
            "SELECT n.nspname || '.' || c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = "
            "c.relnamespace "
            "WHERE n.nspname NOT IN ('pg_catalog', 'information_schema', 'pg_toast') ORDER BY 1"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        q = db::exec(
            QStringLiteral("SELECT COUNT(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                           "WHERE n.nspname = 'public'"));
        q.next();
        out << QStringLiteral("functions: %1").arg(q.value(0).toInt());
        return out;
    };
    db::configure(s);
    // The table lies outside public, so a check that looked at public alone would take the
    // database for empty and build in it.
    db::execRaw(QStringLiteral("CREATE SCHEMA ledger"));
    db::execRaw(QStringLiteral("CREATE TABLE ledger.entries (id SERIAL PRIMARY KEY, amount NUMERIC)"));
    const QStringList before = objects();
    db::closeConnection();
    refusedAsForeign(s, {s.database, QStringLiteral("ledger.entries")});
    db::configure(s);
    QCOMPARE(objects(), before);
    db::closeConnection();
    db::dropPostgresDatabase(s, s.database);
}

// The names say which library orders the text and by which language; the last row leaves the
// choice to the server.
void OpenDatabaseTest::databaseOfAnyTextOrderOpens_data() {
    QTest::addColumn<QString>("locale"); // CREATE DATABASE's locale options
    QTest::newRow("ICU zh-TW") << QStringLiteral("LOCALE_PROVIDER icu ICU_LOCALE 'zh-TW' LOCALE 'C'");
    QTest::newRow("ICU und") << QStringLiteral("LOCALE_PROVIDER icu ICU_LOCALE 'und' LOCALE 'C'");
    QTest::newRow("libc zh_TW.UTF-8") << QStringLiteral("LOCALE_PROVIDER libc LOCALE 'zh_TW.UTF-8'");
    QTest::newRow("libc C.UTF8") << QStringLiteral("LOCALE_PROVIDER libc LOCALE 'C.UTF8'");
    QTest::newRow("POSIX") << QStringLiteral("LOCALE_PROVIDER libc LOCALE 'POSIX'");
    QTest::newRow("server's default") << QString();
}

// A database made beforehand by another hand, of whatever collation: the program builds in it, and its
// codes order by their characters' codes as on SQLite, in a column's own order, against a literal
// and among several columns.
void OpenDatabaseTest::databaseOfAnyTextOrderOpens() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("PostgreSQL only");
    QFETCH(QString, locale);
    db::Settings s = testsupport::serverSettings();
    s.database = QStringLiteral("zanthe_t%1_collation").arg(QCoreApplication::applicationPid());
    db::dropPostgresDatabase(s, s.database);
    // Created by hand because the program would choose the collation C itself. PostgreSQL accepts
    // a locale other than the template's only when copying template0.
    testsupport::runAsAdministrator(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' %2")
                                        .arg(db::ident(s.database), locale));
    db::SchemaRegistry r;
    addVersion1(r);
    // The schema is built, yet created is false: it tells whether the database itself was made,
    // unlike the result of SchemaRegistry::ensure().
    QVERIFY(!db::openDatabase(s, r).created);
    QVERIFY(db::tableExists(QStringLiteral("客戶資料")));
    // Removes the seeded customer, so the table holds just the codes compared.
    db::exec(QStringLiteral("DELETE FROM \"客戶資料\""));
    for (const QString& code : kOrderedCodes)
        db::exec(QStringLiteral("INSERT INTO \"客戶資料\" (\"客戶代號\", \"客戶名稱\", \"金額\") VALUES (?, ?, '')"),
                 {code, code});
    const QStringList expected = testsupport::byCodePoints(kOrderedCodes);
    QCOMPARE(keysInOrder(QStringLiteral("SELECT \"客戶代號\" FROM \"客戶資料\" ORDER BY \"客戶代號\"")), expected);
    // Sorting by an expression instead of the bare column: the order must carry over, with no
    // index on the column to supply it.
    QCOMPARE(keysInOrder(QStringLiteral("SELECT \"客戶代號\" FROM \"客戶資料\" ORDER BY \"客戶名稱\" || ''")), expected);
    // The UNION mixes the column with a literal, and the empty text sorts before every code.
    QCOMPARE(keysInOrder(QStringLiteral("SELECT COALESCE(\"客戶名稱\", '') FROM \"客戶資料\" UNION "
                                        "SELECT '' ORDER BY 1")),
             QStringList{QString()} + expected);
    // Name and code are equal in each row, so the second condition removes nothing; it is there to
    // compare two columns. Past B1 come _1, a1, 中, U+E000, U+FF21 and U+1F600.
    const QStringList after = keysInOrder(QStringLiteral("SELECT \"客戶代號\" FROM \"客戶資料\" WHERE \"客戶代號\" > 'B1' "
                                                         "AND \"客戶名稱\" >= \"客戶代號\" ORDER BY 1"));
    QCOMPARE(after, expected.mid(expected.indexOf(QStringLiteral("B1")) + 1));
    db::closeConnection();
    db::dropPostgresDatabase(s, s.database);
}

// The server's administrator made the database for the program's role, owning it himself: the role may
// not build in it (PostgreSQL 15 on). The start is refused naming the role that must own it and the
// command that gives it, nothing written; after that command it opens.
void OpenDatabaseTest::databaseOfAnotherOwnerNamesTheCommand() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("PostgreSQL only");
    const db::Settings admin = testsupport::serverSettings();
    db::Settings s = admin;
    s.user = QStringLiteral("zanthe_t%1_clerk").arg(QCoreApplication::applicationPid());
    s.database = QStringLiteral("zanthe_t%1_owned").arg(QCoreApplication::applicationPid());
    // The database goes before the role, because PostgreSQL refuses to drop a role that still owns
    // one.
    db::dropPostgresDatabase(admin, s.database);
    testsupport::runAsAdministrator(QStringLiteral("DROP ROLE IF EXISTS %1").arg(db::ident(s.user)));
    testsupport::runAsAdministrator(
        QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB PASSWORD %2").arg(db::ident(s.user), QStringLiteral("'zanthe'")));
    s.password = QStringLiteral("zanthe");
    testsupport::runAsAdministrator(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(db::ident(s.database)));
    // Runs on each way out, a skip or a failed check included. Errors are caught and only logged,
    // since an exception leaving the guard's destructor would end the whole test program.
    const auto cleanUp = qScopeGuard([&] {
        db::closeConnection();
        try {
            db::dropPostgresDatabase(admin, s.database);
            testsupport::runAsAdministrator(QStringLiteral("DROP ROLE IF EXISTS %1").arg(db::ident(s.user)));
        } catch (const db::Error& e) {
            qWarning("%s", qPrintable(e.text()));
        }
    });
    // Connects as the new role, which also proves that it can log in; the refusal below is then
    // about ownership, not the password.
    const int server = [&] {
        db::configure(s);
        const int v = db::scalar(QStringLiteral("SHOW server_version_num")).toInt();
        db::closeConnection();
        return v;
    }();
    if (server < 150000) QSKIP("before PostgreSQL 15 every role may build in schema public");
    db::SchemaRegistry r;
    addVersion1(r);
    const QString command = QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(db::ident(s.database), db::ident(s.user));
    try {
        db::openDatabase(s, r);
        QFAIL("a database the role may not build in was opened");
    } catch (const db::Error& e) {
        // The message has to hold the whole command, the role that needs the database and the role
        // that owns it now.
        for (const QString& n : {command, s.user, admin.user})
            QVERIFY2(e.text().contains(n), qPrintable(e.text()));
        // No driver text: the program explains the case in its own words instead of passing on a
        // failed CREATE.
        QVERIFY2(e.driverText().isEmpty(), qPrintable(e.driverText()));
    }
    db::closeConnection();
    // configure() connects without building anything, so the count shows what the refused start
    // left: no table, index or sequence.
    db::configure(s);
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                       "c.relnamespace WHERE n.nspname = 'public'"))
                 .toInt(),
             0);
    db::closeConnection();
    testsupport::runAsAdministrator(command);
    // Runs the very command the message gave, so the advice itself is tested. The database existed
    // already, hence created is false, and the one customer shows that the schema and its seed
    // were built now.
    QVERIFY(!db::openDatabase(s, r).created);
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\"")).toInt(), 1);
}

ZANTHE_TEST_CLASS(SchemaRegistryTest)
ZANTHE_TEST_CLASS(OpenDatabaseTest)
#include "schema_test.moc"
