// The Access reader against real Access files of both formats, with and without a
// database password.

#include "access_fixtures.h"
#include "damaged_access.h"
#include "legacy/mdb_reader.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using legacy::MdbError;
using legacy::MdbReader;

namespace {
QString fixture(const char* name) {
    return testsupport::accessFixture(QString::fromUtf8(name));
}
} // namespace

class MdbReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ZANTHE_NEED_FIXTURE(fixture("jet4-access2000-types.mdb")); }
    void listsTablesAndColumns_data();
    void listsTablesAndColumns();
    void readsRowsAsText_data();
    void readsRowsAsText();
    void emptyDatabaseHasNoTables();
    void unknownTableIsAnError();
    void password_data();
    void password();
    void notAnAccessFile();
    void damagedFileEndsWithAMessage_data() { damaged_access::addRows(); }
    void damagedFileEndsWithAMessage();
};

void MdbReaderTest::listsTablesAndColumns_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("jet");
    QTest::newRow("Jet 4") << "jet4-access2000-types.mdb" << 4;
    QTest::newRow("Jet 3") << "jet3-access97-types.mdb" << 3;
}

void MdbReaderTest::listsTablesAndColumns() {
    QFETCH(QString, file);
    QFETCH(int, jet);
    MdbReader mdb(fixture(file.toUtf8().constData()));
    QCOMPARE(mdb.jetVersion(), jet);
    QCOMPARE(mdb.tables(), (QStringList{"Table1", "Table2", "Table3", "Table4"}));
    QVERIFY(mdb.hasTable("Table1"));
    QVERIFY(!mdb.hasTable("MSysObjects"));
    QCOMPARE(mdb.columns("Table1"), (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I"}));
}

void MdbReaderTest::readsRowsAsText_data() {
    listsTablesAndColumns_data();
}

void MdbReaderTest::readsRowsAsText() {
    QFETCH(QString, file);
    MdbReader mdb(fixture(file.toUtf8().constData()));
    const QVector<QStringList> rows = mdb.rows("Table1");
    QCOMPARE(rows.size(), 2);
    QStringList full;
    for (const QStringList& r : rows)
        if (r.value(0) == "abcdefg") full = r;
    QCOMPARE(full.size(), 9);
    QCOMPARE(full.mid(0, 5), (QStringList{"abcdefg", "hijklmnop", "2", "222", "333333333"}));
    QCOMPARE(full[5].toDouble(), 444.555); // double
    QVERIFY(full[6].startsWith("1974/09/21"));
    QCOMPARE(full[7].toDouble(), 3.5); // currency
    QCOMPARE(full[8], QStringLiteral("1"));
}

void MdbReaderTest::emptyDatabaseHasNoTables() {
    MdbReader mdb(fixture("jet4-access2000-empty.mdb"));
    QVERIFY(mdb.tables().isEmpty());
}

void MdbReaderTest::unknownTableIsAnError() {
    MdbReader mdb(fixture("jet4-access2000-numeric.mdb"));
    QCOMPARE(mdb.tables(), QStringList{"test"});
    QVERIFY_THROWS_EXCEPTION(MdbError, mdb.rows("客戶單價資料"));
    QVERIFY_THROWS_EXCEPTION(MdbError, mdb.columns("客戶單價資料"));
}

void MdbReaderTest::password_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("opens");
    QTest::newRow("none given") << "" << false;
    QTest::newRow("wrong") << "qtw5081" << false;
    QTest::newRow("right") << "password" << true;
}

void MdbReaderTest::password() {
    QFETCH(QString, given);
    QFETCH(bool, opens);
    const QString path = fixture("jet4-access2000-with-password.mdb");
    QCOMPARE(MdbReader::storedPassword(path), QStringLiteral("password"));
    QCOMPARE(MdbReader::storedPassword(fixture("jet4-access2000-types.mdb")), QString());
    QCOMPARE(MdbReader::storedPassword(fixture("jet3-access97-types.mdb")), QString());
    if (!opens) {
        try {
            MdbReader mdb(path, given);
            QFAIL("opened with the wrong password");
        } catch (const MdbError& e) {
            QVERIFY(e.message().contains(QStringLiteral("密碼")));
        }
        return;
    }
    MdbReader mdb(path, given);
    const QVector<QStringList> rows = mdb.rows("Table1");
    QVERIFY(rows.size() >= 3);
    QCOMPARE(rows[0], (QStringList{"1", "One"}));
    QCOMPARE(rows[2], (QStringList{"3", "Three"}));
}

void MdbReaderTest::notAnAccessFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.mdb");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    QVERIFY_THROWS_EXCEPTION(MdbError, MdbReader{path});
    QVERIFY_THROWS_EXCEPTION(MdbError, MdbReader{dir.filePath("missing.mdb")});
}

void MdbReaderTest::damagedFileEndsWithAMessage() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = damaged_access::writeCopy(file, kind, dir.path());
    QVERIFY(!path.isEmpty());
    // Whatever libmdb makes of it, the reader ends soon: read in full, or refused with a message.
    QElapsedTimer clock;
    clock.start();
    QString message;
    try {
        MdbReader mdb(path, MdbReader::storedPassword(path));
        for (const QString& t : mdb.tables()) {
            mdb.columns(t);
            mdb.rows(t);
        }
    } catch (const MdbError& e) {
        message = e.message();
    }
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    if (kind == QLatin1String("catalogue loop"))
        QCOMPARE(message, QStringLiteral("無法讀取 Access 資料庫 %1：檔案已損壞。").arg(path));
    if (!message.isEmpty()) QVERIFY2(message.contains(path) || message.contains(u'表'), qPrintable(message));
}

ZANTHE_TEST_CLASS(MdbReaderTest)
#include "mdb_reader_test.moc"
