// The maintenance window's data work: stamps, compaction and backup, the
// password change, the half-sheet paper and the service pass code.

#include "admin/installation_settings.h"
#include "admin/passwords.h"
#include "admin/users_store.h"
#include "core/stations.h"
#include "db/db.h"
#include "db/sqlite_files.h"
#include "maintenance/maintenance_store.h"
#include "maintenance_testkit.h"
#include "report/report.h"
#include "testdb.h"
#include "testmain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QTest>

using namespace admin;
using namespace maintenance;
using mtest::onSqlite;
using mtest::rowsInFile;

namespace {

// A file that cannot be opened gives an empty array, which no readable file does: SHA-256 returns
// 32 bytes even for empty content.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

int count(const QString& table) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(table))).toInt();
}

// Rows that leave free pages behind once deleted, so compaction has work.
void fillAndThinOut() {
    // One transaction covers both steps. 400 rows of 300 characters go in and all but code 7 come
    // out again, so the tests below can expect a count of 1 in 摘要資料.
    db::Transaction tx;
    for (int i = 0; i < 400; ++i)
        testsupport::insertRow(QStringLiteral("摘要資料"),
                               {QStringLiteral("代號"), QStringLiteral("摘要說明")},
                               QStringList{QString::number(i), QString(300, u'x')});
    db::exec(QStringLiteral(R"(DELETE FROM "摘要資料" WHERE "代號" <> '7')"));
    tx.commit();
}

void registerOtherStation() {
    testsupport::insertRow(QStringLiteral("SYSUSER"), {QStringLiteral("ID"), QStringLiteral("USER")},
                           QStringList{QStringLiteral("other-pc\\clerk"), QStringLiteral("amy")});
}

} // namespace

class MaintenanceStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function, also after one that a failed check left early.
    // The fault hook refers to local variables of the test that set it, so it must be gone before
    // the file functions run again. This method hides the one of the base class, which therefore
    // has to be called by name.
    void cleanup() {
        db::setSqliteFileFaultForTests({});
        testsupport::DbTestCase::cleanup();
    }
    void stampsKeepWhatIsNotGiven();
    void stampsCarryTheSystemsTime_data();
    void stampsCarryTheSystemsTime();
    void companyAndHistoryFlag();
    void defaultBackupPath_data();
    void defaultBackupPath();
    void compactionKeepsRowsAndShrinks();
    void backupOpensWithTheSameRows();
    void failureMidwayTouchesNothing_data();
    void failureMidwayTouchesNothing();
    void refusedWhileAnotherStationIsLoggedIn();
    void serverKeepsPostgresql();
    void passwordChange_data();
    void passwordChange();
    void emptyNewPasswordRefused();
    void halfSheetRoundTrip();
    void servicePassCode_data();
    void servicePassCode();
};

void MaintenanceStoreTest::stampsKeepWhatIsNotGiven() {
    // The table starts without a row, so the first save must create it and the other three must
    // change it; the count is still 1 at the end.
    QCOMPARE(count(QStringLiteral("系統資料")), 0);
    // The arguments are the backup, compaction and deletion stamps, and a null string leaves its
    // stamp alone. After the four calls b1 and d1 stand as they were saved, and c2 has replaced
    // c1. The blanks around " b1 " are gone when it is loaded.
    SaveLastRunTimes(QStringLiteral(" b1 "), {}, {});
    SaveLastRunTimes({}, QStringLiteral("c1"), {});
    SaveLastRunTimes({}, {}, QStringLiteral("d1"));
    SaveLastRunTimes({}, QStringLiteral("c2"), {});
    QCOMPARE(count(QStringLiteral("系統資料")), 1);
    const LastRunTimes t = LoadLastRunTimes();
    QCOMPARE(t.backup, QStringLiteral("b1"));
    QCOMPARE(t.compaction, QStringLiteral("c2"));
    QCOMPARE(t.deletion, QStringLiteral("d1"));
    QVERIFY(LastRunStamp(QStringLiteral("PC1"), QDateTime(QDate(2025, 3, 4), QTime(14, 5, 6)))
                .startsWith(QStringLiteral("[PC1] 2025/03/04  ")));
}

void MaintenanceStoreTest::stampsCarryTheSystemsTime_data() {
    // The afternoon and midnight rows would read 03 and 12 on a 12-hour clock. The morning row
    // checks the leading zeros, and two blanks stand between date and time.
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("stamp");
    QTest::newRow("afternoon") << QTime(15, 4, 5) << "[OFFICE2] 2015/06/01  15:04:05";
    QTest::newRow("morning") << QTime(9, 5, 0) << "[OFFICE2] 2015/06/01  09:05:00";
    QTest::newRow("just after midnight") << QTime(0, 0, 1) << "[OFFICE2] 2015/06/01  00:00:01";
    QTest::newRow("noon") << QTime(12, 30, 0) << "[OFFICE2] 2015/06/01  12:30:00";
}

// The 24-hour clock of the system; only the logged-in list writes AM/PM.
void MaintenanceStoreTest::stampsCarryTheSystemsTime() {
    QFETCH(QTime, time);
    QFETCH(QString, stamp);
    QCOMPARE(LastRunStamp(QStringLiteral("OFFICE2"), QDateTime(QDate(2015, 6, 1), time)), stamp);
}

void MaintenanceStoreTest::companyAndHistoryFlag() {
    // Without a company row the flag reads as false. The row then holds both texts with blanks
    // around them: the name must come back trimmed, and " 1 " must still count as set.
    QVERIFY(!LoadLastRunTimes().historyDeleted);
    testsupport::insertRow(QStringLiteral("公司基本資料"),
                           {QStringLiteral("公司名稱"), QStringLiteral("執行過歷史刪除")},
                           QStringList{QStringLiteral(" 大華印刷 "), QStringLiteral(" 1 ")});
    const LastRunTimes t = LoadLastRunTimes();
    QCOMPARE(t.companyName, QStringLiteral("大華印刷"));
    QVERIFY(t.historyDeleted);
}

void MaintenanceStoreTest::defaultBackupPath_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("path");
    // The file name is the first four characters of the company, a dash and the date text:
    // 大華印刷有限公司 gives 大華印刷-1140304.db. A shorter name is used whole, and an empty one leaves the
    // dash in front.
    QTest::newRow("long name") << "大華印刷有限公司"
                               << "/docs/大華印刷-1140304.db";
    QTest::newRow("two characters") << "大華"
                                    << "/docs/大華-1140304.db";
    QTest::newRow("no name") << ""
                             << "/docs/-1140304.db";
    // Left as it is, the "/" would act as a folder separator and point to /docs/A/B-1140304.db.
    QTest::newRow("separator in the name") << "A/B"
                                           << "/docs/A_B-1140304.db";
}

void MaintenanceStoreTest::defaultBackupPath() {
    QFETCH(QString, company);
    QFETCH(QString, path);
    QCOMPARE(DefaultBackupPath(QStringLiteral("/docs"), company, QStringLiteral("1140304")), path);
}

void MaintenanceStoreTest::compactionKeepsRowsAndShrinks() {
    if (!onSqlite()) QSKIP("a PostgreSQL server keeps its own files");
    fillAndThinOut();
    // Closing the connection first lets SQLite finish its writes to the main file before the size
    // is taken. The calls after it open a new one.
    db::closeConnection();
    const QString live = db::settings().sqliteFile;
    const qint64 before = QFileInfo(live).size();
    const MaintenanceResult r = CompactDatabase();
    QVERIFY2(r.kind == MaintenanceResult::Done, qPrintable(r.message));
    QVERIFY(QFileInfo(live).size() <= before);
    QCOMPARE(count(QStringLiteral("摘要資料")), 1);
    QVERIFY(count(QStringLiteral("會計科目資料")) > 0);
    QCOMPARE(LoadLastRunTimes().compaction, r.compactionStamp);
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^\[.+\] \d{4}/\d\d/\d\d  \d\d:\d\d:\d\d$)"))
                 .match(r.compactionStamp)
                 .hasMatch(),
             qPrintable(r.compactionStamp));
    QVERIFY(!QFile::exists(live + QStringLiteral(".tmp")));
    QVERIFY(!QFile::exists(live + QStringLiteral(".bak")));
}

void MaintenanceStoreTest::backupOpensWithTheSameRows() {
    if (!onSqlite()) QSKIP("a PostgreSQL server keeps its own files");
    fillAndThinOut();
    const QString backup = QDir(testsupport::scratchDir()).filePath(QStringLiteral("backup.db"));
    QFile old(backup);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Text that is no SQLite database is in the way, so the rows can be read back only if the
    // backup replaced the file as a whole.
    old.write("an older backup");
    old.close();
    const MaintenanceResult r = BackupDatabase(backup);
    QVERIFY2(r.kind == MaintenanceResult::Done, qPrintable(r.message));
    // rowsInFile reads the backup by its path while count asks the live database, so the check
    // after this one compares the two files.
    QCOMPARE(rowsInFile(backup, QStringLiteral("摘要資料")), 1);
    QCOMPARE(rowsInFile(backup, QStringLiteral("會計科目資料")), count(QStringLiteral("會計科目資料")));
    const LastRunTimes t = LoadLastRunTimes();
    QCOMPARE(t.backup, r.backupStamp);
    QCOMPARE(t.compaction, r.compactionStamp);
    QVERIFY(!r.backupStamp.isEmpty() && !r.compactionStamp.isEmpty());
}

void MaintenanceStoreTest::failureMidwayTouchesNothing_data() {
    QTest::addColumn<int>("failingRun");
    QTest::addColumn<bool>("copied");
    // The backup writes its copy first, then compacts in place.
    QTest::newRow("backup copy") << 1 << false;
    // With run 2 failing, the copy is already in place: the new backup and its stamp must stay,
    // and just the compaction is missing. With run 1 failing, neither file may change.
    QTest::newRow("in-place compaction") << 2 << true;
}

void MaintenanceStoreTest::failureMidwayTouchesNothing() {
    QFETCH(int, failingRun);
    QFETCH(bool, copied);
    if (!onSqlite()) QSKIP("a PostgreSQL server keeps its own files");
    fillAndThinOut();
    db::closeConnection();
    const QString live = db::settings().sqliteFile;
    const QByteArray liveBefore = fileHash(live);
    const QString backup = QDir(testsupport::scratchDir()).filePath(QStringLiteral("old-backup.db"));
    QFile::remove(backup);
    QVERIFY(QFile::copy(live, backup));
    const QByteArray backupBefore = fileHash(backup);
    int runs = 0;
    // Each call counts one run, and returning false makes that run fail. With failingRun 2 the
    // first call compares 1 != 2 and lets the run pass; the second compares 2 != 2 and stops it.
    db::setSqliteFileFaultForTests([&] { return ++runs != failingRun; });

    const MaintenanceResult r = BackupDatabase(backup);
    QCOMPARE(r.kind, MaintenanceResult::Failed);
    QVERIFY(!r.message.isEmpty());
    // Both sides are bool: when no copy was made the old backup must keep its hash, and when one
    // was made the hash must differ.
    QCOMPARE(fileHash(backup) == backupBefore, !copied);
    // Only the backup stamp of a copy made reaches the live file.
    QCOMPARE(fileHash(live) == liveBefore, !copied);
    QCOMPARE(count(QStringLiteral("摘要資料")), 1);
    QCOMPARE(LoadLastRunTimes().backup.isEmpty(), !copied);
    QVERIFY(!QFile::exists(backup + QStringLiteral(".tmp")));
    QVERIFY(!QFile::exists(live + QStringLiteral(".tmp")));
}

void MaintenanceStoreTest::refusedWhileAnotherStationIsLoggedIn() {
    if (!onSqlite()) QSKIP("a PostgreSQL server keeps its own files");
    testsupport::insertRow(QStringLiteral("SYSUSER"), {QStringLiteral("ID"), QStringLiteral("USER")},
                           QStringList{core::CurrentStationId(), QStringLiteral("boss")});
    // The entry of this station is in the table by now and must not count as another one, or
    // nobody could compact while logged in.
    QVERIFY(OtherLoggedInStations().isEmpty());
    registerOtherStation();
    db::closeConnection();
    const QByteArray before = fileHash(db::settings().sqliteFile);
    const QString backup = QDir(testsupport::scratchDir()).filePath(QStringLiteral("refused.db"));
    QFile::remove(backup);
    // Both calls run while the list is built, before the first check. The message must name the
    // station that is in the way.
    for (const MaintenanceResult& r : {CompactDatabase(), BackupDatabase(backup)}) {
        QCOMPARE(r.kind, MaintenanceResult::Refused);
        QVERIFY(r.message.contains(QStringLiteral("other-pc")));
    }
    // The connection is closed again so that the hash covers finished writes. An equal hash shows
    // that a refusal does not leave a stamp either.
    db::closeConnection();
    QCOMPARE(fileHash(db::settings().sqliteFile), before);
    QVERIFY(!QFile::exists(backup));
}

void MaintenanceStoreTest::serverKeepsPostgresql() {
    if (onSqlite()) QSKIP("PostgreSQL only");
    fillAndThinOut();
    const QString backup = QDir(testsupport::scratchDir()).filePath(QStringLiteral("pg.db"));
    const MaintenanceResult compact = CompactDatabase();
    const MaintenanceResult dump = BackupDatabase(backup);
    // Neither call may act on the server's data: no backup file appears, no stamp row is written
    // and the remaining row stays. The backup's message points to pg_dump instead.
    QCOMPARE(compact.kind, MaintenanceResult::ServerKept);
    QCOMPARE(dump.kind, MaintenanceResult::ServerKept);
    QVERIFY(dump.message.contains(QStringLiteral("pg_dump")));
    QVERIFY(!QFile::exists(backup));
    QCOMPARE(count(QStringLiteral("系統資料")), 0);
    QCOMPARE(count(QStringLiteral("摘要資料")), 1);
}

// The name is matched without regard to case, the password with it: AMY passes, PW does not. With
// no stored password any old one is accepted, and an unknown user gets PasswordWrong, the same as
// a bad password.
void MaintenanceStoreTest::passwordChange_data() {
    QTest::addColumn<QVariant>("stored"); // clear text, hashed below; null for none
    QTest::addColumn<QString>("loggedInAs");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<int>("result");
    QTest::newRow("right old password") << QVariant(QStringLiteral("pw")) << "amy"
                                        << "pw" << int(PasswordChanged);
    QTest::newRow("name in other case") << QVariant(QStringLiteral("pw")) << "AMY"
                                        << "pw" << int(PasswordChanged);
    QTest::newRow("wrong old password") << QVariant(QStringLiteral("pw")) << "amy"
                                        << "PW" << int(PasswordWrong);
    QTest::newRow("no stored password") << QVariant() << "amy"
                                        << "anything" << int(PasswordChanged);
    QTest::newRow("user gone") << QVariant(QStringLiteral("pw")) << "bob"
                               << "pw" << int(PasswordWrong);
}

void MaintenanceStoreTest::passwordChange() {
    QFETCH(QVariant, stored);
    QFETCH(QString, loggedInAs);
    QFETCH(QString, oldPassword);
    QFETCH(int, result);
    // The null keeps the string type, so the insert still binds a text parameter with NULL as its
    // value. Hashing an empty text instead would store a password where the row asks for none.
    const QVariant hashed = stored.isNull() ? QVariant(QMetaType::fromType<QString>())
                                            : QVariant(MakeStoredPassword(stored.toString()));
    testsupport::insertRow(QStringLiteral("使用者資料"), {QStringLiteral("使用者"), QStringLiteral("密碼")},
                           QVariantList{QStringLiteral("amy"), hashed});
    QCOMPARE(ChangeUserPassword(loggedInAs, oldPassword, QStringLiteral("new one")), result);
    // Reads amy's row in each case, not the row of loggedInAs, so the case with bob shows that a
    // failed change leaves the other user alone.
    const QString now =
        db::scalar(QStringLiteral(R"(SELECT "密碼" FROM "使用者資料" WHERE "使用者" = 'amy')")).toString();
    core::State state;
    if (result == PasswordChanged) {
        QVERIFY(IsHashedPassword(now));
        QCOMPARE(CheckUserPassword(QStringLiteral("amy"), QStringLiteral("new one"), state), int(LoginOk));
        if (!stored.isNull())
            QCOMPARE(CheckUserPassword(QStringLiteral("amy"), stored.toString(), state), int(LoginFailed));
    } else {
        QCOMPARE(now, hashed.toString());
    }
}

void MaintenanceStoreTest::emptyNewPasswordRefused() {
    testsupport::insertRow(QStringLiteral("使用者資料"), {QStringLiteral("使用者"), QStringLiteral("密碼")},
                           QStringList{QStringLiteral("amy"), MakeStoredPassword(QStringLiteral("pw"))});
    // A null string and one of blanks both count as empty. They are refused by an exception, not
    // by a result code, and the login below shows that the old password still works.
    for (const QString& empty : {QString(), QStringLiteral("   ")})
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 ChangeUserPassword(QStringLiteral("amy"), QStringLiteral("pw"), empty));
    core::State state;
    QCOMPARE(CheckUserPassword(QStringLiteral("amy"), QStringLiteral("pw"), state), int(LoginOk));
}

void MaintenanceStoreTest::halfSheetRoundTrip() {
    // Starts as true, so the check below proves that the call itself set it to false.
    bool found = true;
    QCOMPARE(LoadHalfSheetPaper(&found), QString());
    QVERIFY(!found);
    SaveHalfSheetPaper(QStringLiteral("11"));
    SaveHalfSheetPaper(QStringLiteral("13"));
    QCOMPARE(count(QStringLiteral("印表機設定")), 1);
    QCOMPARE(LoadHalfSheetPaper(&found), QStringLiteral("13"));
    QVERIFY(found);
    core::SystemSettingsChannel login;
    LoadSystemSettings(login);
    QCOMPARE(login.HalfSheetPaper, QStringLiteral("13"));

    // The stored code is the paper the half sheet prints on; it is still laid out on the half sheet.
    report::PageSetup page;
    page.setHalfSheet(LoadHalfSheetPaper());
    QCOMPARE(page.printedPaper(), int(report::B5));
    // With 1440 twips to the inch this is 8.5 by 5.5 inches. The layout keeps that size, while
    // putOnPaper gives the printed page the size of B5.
    QCOMPARE(page.size(), QSize(12240, 7920));
    report::Page printed;
    page.putOnPaper(printed);
    QCOMPARE(printed.paper, int(report::B5));
    QCOMPARE(QSize(printed.width, printed.height), report::paperSizeTwips(report::B5));
    // A null, an unknown number and a text that is no number all fall back to the half sheet
    // itself. The page still holds B5 from above, so putOnPaper must overwrite both its paper and
    // its size.
    for (const QString& none : {QString(), QStringLiteral("999"), QStringLiteral("A5")}) {
        report::PageSetup halfLetter;
        halfLetter.setHalfSheet(none);
        QCOMPARE(halfLetter.printedPaper(), int(report::CustomPaper));
        halfLetter.putOnPaper(printed);
        QCOMPARE(printed.paper, int(report::CustomPaper));
        QCOMPARE(QSize(printed.width, printed.height), QSize(12240, 7920));
    }

    SaveHalfSheetPaper(QString());
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "印表機設定" WHERE "半張紙" = '')")).toInt(),
             1);
}

// The typed code is compared exactly, so a blank after it or another case is refused. A code of
// the installation's own takes the place of the standard one, which then no longer works. A
// setting that is not a hash matches nothing, not even the same text typed in.
void MaintenanceStoreTest::servicePassCode_data() {
    QTest::addColumn<QString>("setting"); // the ini value; "-" for none, "hash:x" for the hash of x
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("standard code") << "-"
                                   << "qtwn5081" << true;
    QTest::newRow("standard code, blank after") << "-"
                                                << "qtwn5081 " << false;
    QTest::newRow("standard code, capitals") << "-"
                                             << "QTWN5081" << false;
    QTest::newRow("empty") << "-"
                           << "" << false;
    QTest::newRow("own code") << "hash:abcd1234"
                              << "abcd1234" << true;
    QTest::newRow("own code set, standard typed") << "hash:abcd1234"
                                                  << "qtwn5081" << false;
    QTest::newRow("clear text setting is no code") << "abcd1234"
                                                   << "abcd1234" << false;
}

void MaintenanceStoreTest::servicePassCode() {
    QFETCH(QString, setting);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    const QString ini = QDir(testsupport::scratchDir()).filePath(QStringLiteral("pass.ini"));
    // Cases marked "-" write no file, so one left by an earlier case has to go, or they would read
    // its code.
    QFile::remove(ini);
    if (setting.startsWith(QLatin1String("raw:"))) {
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QString hash = setting.size() > 4 ? MakeStoredPassword(setting.mid(4)) : QString();
        f.write(QStringLiteral("[maintenance]\nservice_pass_code=%1\n").arg(hash).toUtf8());
    } else if (setting != QLatin1String("-")) {
        // QSettings writes its changes to the file at the latest when it is destroyed. The object
        // ends with this block, so the value is on disk before ServicePassCodeMatches reads it.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("maintenance/service_pass_code"),
                   setting.startsWith(QLatin1String("hash:")) ? MakeStoredPassword(setting.mid(5)) : setting);
    }
    QCOMPARE(ServicePassCodeMatches(typed, ini), accepted);
}

ZANTHE_TEST_CLASS(MaintenanceStoreTest)
#include "maintenance_test.moc"
