// Repairing the database file: compaction into a copy that replaces the file,
// and the original left alone whenever something goes wrong.

#include "app/repair.h"
#include "testdb.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

namespace {
// A connection of the test's own on a file.
struct Connection {
    // A name of its own for each connection, because Qt keeps connections in one registry by name
    // and adding a second under the same name would replace the first.
    QString name = QUuid::createUuid().toString();
    explicit Connection(const QString& path) {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        d.open();
    }
    // The handle used to close is a temporary, gone before removeDatabase runs; Qt warns when a
    // connection is removed while a handle or query still uses it.
    ~Connection() {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlQuery run(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(name, false));
        q.exec(sql);
        return q;
    }
};

// A new directory for each call, so a .tmp or .bak found beside the file can only come from the
// test that asked for it. The file itself is not created.
QString fileIn(const char* name) {
    const QString dir = QDir(testsupport::scratchDir()).filePath(QUuid::createUuid().toString(QUuid::Id128));
    QDir().mkpath(dir);
    return QDir(dir).filePath(QString::fromLatin1(name));
}

QByteArray contents(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

class RepairTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void compactsAndKeepsTheData();
    void notADatabaseStaysAsItWas();
    void refusedWhileAnotherProgramWrites();
    void missingFile();
};

void RepairTest::compactsAndKeepsTheData() {
    const QString path = fileIn("Zanthe.db");
    {
        // The inner block closes this connection before the file is measured and compacted.
        Connection c(path);
        c.run(QStringLiteral("CREATE TABLE \"客戶\" (\"名稱\" TEXT)"));
        c.run(QStringLiteral("INSERT INTO \"客戶\" VALUES ('甲'), ('乙')"));
        c.run(QStringLiteral("CREATE TABLE big (x TEXT)"));
        // 2000 rows of 100 random bytes as hex, 200 characters each, come to about 400,000
        // characters. Dropping the table leaves its pages free inside the file, which gives
        // compaction something to shrink.
        c.run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                             "INSERT INTO big SELECT hex(randomblob(100)) FROM n"));
        c.run(QStringLiteral("DROP TABLE big"));
    }
    const qint64 before = QFileInfo(path).size();
    QString error;
    QCOMPARE(app::CompactSqliteFile(path, &error), 0);
    QVERIFY(error.isEmpty());
    QVERIFY(QFileInfo(path).size() < before);
    QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));
    QVERIFY(!QFile::exists(path + QStringLiteral(".bak")));
    Connection c(path);
    // Declared after the connection, the query is destroyed before it.
    QSqlQuery q = c.run(QStringLiteral("SELECT COUNT(*) FROM \"客戶\""));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
}

void RepairTest::notADatabaseStaysAsItWas() {
    const QString path = fileIn("Zanthe.db");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QByteArray junk(8192, 'x');
    f.write(junk);
    f.close();
    QString error;
    QCOMPARE(app::CompactSqliteFile(path, &error), 9);
    QVERIFY(!error.isEmpty());
    QCOMPARE(contents(path), junk);
    QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));
}

void RepairTest::refusedWhileAnotherProgramWrites() {
    const QString path = fileIn("Zanthe.db");
    Connection other(path);
    other.run(QStringLiteral("CREATE TABLE t (x TEXT)"));
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write.
    other.run(QStringLiteral("BEGIN IMMEDIATE"));
    other.run(QStringLiteral("INSERT INTO t VALUES ('a')"));
    const QByteArray was = contents(path);
    QString error;
    QCOMPARE(app::CompactSqliteFile(path, &error), 9);
    // Junk and a missing file return 9 as well, so the wording tells this refusal apart.
    QVERIFY(error.contains(QStringLiteral("其他工作站")));
    QCOMPARE(contents(path), was);
    other.run(QStringLiteral("COMMIT"));
}

void RepairTest::missingFile() {
    QString error;
    // The directory exists and only the file is missing.
    QCOMPARE(app::CompactSqliteFile(fileIn("none.db"), &error), 9);
    QVERIFY(!error.isEmpty());
}

ZANTHE_TEST_CLASS(RepairTest)
#include "repair_test.moc"
