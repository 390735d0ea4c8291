// The gateway account: the sealed password, old plain rows, the two keys, a failed save
// keeping the old row, two stations saving at once; and the notice text.

#include "db/db.h"
#include "mailing/sms_common.h"
#include "mailing/sms_store.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace mailing;

namespace {
// A null setting writes no "sms/key", which leaves SmsKey to derive the key; other text is stored
// first. The sync puts the file on disk before SmsKey gets its path.
QByteArray keyOf(const QTemporaryDir& dir, const char* name, const QString& setting) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QSettings ini(path, QSettings::IniFormat);
    if (!setting.isNull()) ini.setValue(QStringLiteral("sms/key"), setting);
    ini.sync();
    return SmsKey(path);
}
int rows() {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"手機簡訊設定\"")).toInt();
}
// Reads the column directly, past ReadSmsAccount, to see the text as stored. There is no WHERE or
// ORDER BY, so the answer means something only while the table holds one row.
QString storedPassword() {
    return db::scalar(QStringLiteral("SELECT \"密碼\" FROM \"手機簡訊設定\"")).toString();
}
} // namespace

// The directory lives as long as the test object, so an ini file outlasts the case that wrote it.
// Each call that stores a key uses its own file name, which keeps that key out of the other cases.
class SmsStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
    QTemporaryDir dir;
    QByteArray key;

private Q_SLOTS:
    // The base init has to run first, because the key is derived from a setting of the database it
    // prepares.
    void init() {
        DbTestCase::init();
        key = keyOf(dir, "a.ini", QString()); // derived from this database's password setting
    }
    void sealedRoundTrip();
    void plainRowAndWrongKey();
    void keys();
    void failedSaveKeepsTheOldRow();
    void twoStationsLeaveOneRow();
};

void SmsStoreTest::sealedRoundTrip() {
    QCOMPARE(ReadSmsAccount(key), SmsAccount{});
    // Two leftover rows, so the count of 1 below shows that a save replaces the whole content of
    // the table.
    testsupport::insertRow(QStringLiteral("手機簡訊設定"), {"帳號", "密碼"}, QStringList{"old", "x"});
    testsupport::insertRow(QStringLiteral("手機簡訊設定"), {"帳號", "密碼"}, QStringList{"older", "y"});
    // Blanks at both ends of the name and the password are dropped, and the quote must survive the
    // trip through SQL.
    SaveSmsAccount({QStringLiteral(" zir01 "), QStringLiteral(" pw'1 ")}, key);
    QCOMPARE(rows(), 1);
    QVERIFY(storedPassword().startsWith(QStringLiteral("zs1:")));
    QVERIFY(!storedPassword().contains(QStringLiteral("pw'1")));
    QCOMPARE(ReadSmsAccount(key), (SmsAccount{QStringLiteral("zir01"), QStringLiteral("pw'1")}));
    const QString first = storedPassword();
    QVERIFY(SealPassword(QStringLiteral("pw'1"), key) != first); // a new nonce each time
    SaveSmsAccount({QStringLiteral("zir01"), QStringLiteral("pw'1")}, key);
    QCOMPARE(storedPassword(), first); // the same password saved again: the row as it was
    SaveSmsAccount({QStringLiteral("zir01"), QStringLiteral("pw'2")}, key);
    QVERIFY(storedPassword() != first);
    QCOMPARE(ReadSmsAccount(key).密碼, QStringLiteral("pw'2"));
    // Empty values are accepted and read back as an empty account, the same result as from a table
    // without rows.
    SaveSmsAccount({QString(), QString()}, key);
    QCOMPARE(ReadSmsAccount(key), SmsAccount{});
}

void SmsStoreTest::plainRowAndWrongKey() {
    testsupport::insertRow(QStringLiteral("手機簡訊設定"), {"帳號", "密碼"},
                           QStringList{" acct ", " plain8 "});
    // Without the "zs1:" prefix the text counts as a plain password and comes back trimmed instead
    // of being refused.
    QCOMPARE(ReadSmsAccount(key), (SmsAccount{QStringLiteral("acct"), QStringLiteral("plain8")}));
    SaveSmsAccount({QStringLiteral("acct"), QStringLiteral("secret")}, key);
    // Only the password is sealed: the wrong key loses it, while the account name still reads.
    const QByteArray other = keyOf(dir, "b.ini", QStringLiteral("another installation"));
    QCOMPARE(ReadSmsAccount(other).密碼, QString()); // never the sealed text itself
    QCOMPARE(ReadSmsAccount(other).帳號, QStringLiteral("acct"));
}

void SmsStoreTest::keys() {
    QCOMPARE(key.size(), 32);
    QCOMPARE(keyOf(dir, "c.ini", QString()), key); // derived: the same on every station
    // The key follows the setting's text and not the file: d.ini and e.ini agree on "k-1", while
    // "k-2" in f.ini gives another.
    const QByteArray set = keyOf(dir, "d.ini", QStringLiteral("k-1"));
    QVERIFY(set != key);
    QCOMPARE(keyOf(dir, "e.ini", QStringLiteral("k-1")), set);
    QVERIFY(keyOf(dir, "f.ini", QStringLiteral("k-2")) != set);
    QCOMPARE(OpenPassword(SealPassword(QStringLiteral("密碼"), set), set),
             std::optional<QString>(QStringLiteral("密碼")));
    // The prefix marks the text as sealed but it does not open; nullopt keeps that apart from an
    // empty password.
    QCOMPARE(OpenPassword(QStringLiteral("zs1:AAAA"), set), std::nullopt);
}

void SmsStoreTest::failedSaveKeepsTheOldRow() {
    SaveSmsAccount({QStringLiteral("keep"), QStringLiteral("kept")}, key);
    // The trigger refuses every INSERT but no other statement, so a save that first removes the
    // old row fails halfway. SQLite keeps the body inside the trigger; PostgreSQL needs a function
    // for it.
    if (db::backend() == db::Backend::SQLite) {
        db::execRaw(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"手機簡訊設定\" "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        db::execRaw(
            QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                           "END $$ LANGUAGE plpgsql"));
        db::execRaw(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"手機簡訊設定\" "
                                   "FOR EACH ROW EXECUTE FUNCTION refuse()"));
    }
    QVERIFY_THROWS_EXCEPTION(db::Error, SaveSmsAccount({QStringLiteral("new"), QStringLiteral("new")}, key));
    QCOMPARE(ReadSmsAccount(key), (SmsAccount{QStringLiteral("keep"), QStringLiteral("kept")}));
}

void SmsStoreTest::twoStationsLeaveOneRow() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    const QByteArray k = key;
    // Each station writes its own matching pair, s0/p0 or s1/p1, ten times over so that the saves
    // can overlap.
    const QStringList results = testsupport::runTwoStations([k](int which) {
        for (int i = 0; i < 10; ++i)
            SaveSmsAccount({QStringLiteral("s%1").arg(which), QStringLiteral("p%1").arg(which)}, k);
        const SmsAccount seen = ReadSmsAccount(k);
        return QStringList{seen.帳號 + u'/' + seen.密碼};
    });
    QCOMPARE(rows(), 1);
    const SmsAccount a = ReadSmsAccount(key);
    // For "s1", mid(1) is "1" and the password must be "p1"; s1 beside p0 would be a row mixed
    // from two saves.
    QVERIFY2(a.帳號.size() == 2 && a.密碼 == u'p' + a.帳號.mid(1), qPrintable(a.帳號 + u'/' + a.密碼));
    // A station may read the other's account after its own last save, but it has to be a whole
    // pair.
    for (const QString& r : results)
        QVERIFY2(r == u"s0/p0" || r == u"s1/p1", qPrintable(r));
}

class NoticeTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // notice() fixes the day at 2015-05-03, so the rows vary the time and the names. 12:00 already
    // counts as 下午 and 11:59 still as 上午, while the hour stays on the 24-hour clock, as in 00:30.
    void notice_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("expected");
        const QString tail = QStringLiteral("若有問題可來電查詢(02-2345)。");
        QTest::newRow("afternoon, 24-hour clock")
            << "ABCD"
            << "名片" << QTime(14, 5)
            << "您好，我是ABCD，您的印件【名片】於5月3日下午14:05 已經完成！" + tail;
        QTest::newRow("just after midnight")
            << "大榮"
            << "DM" << QTime(0, 30) << "您好，我是大榮，您的印件【DM】於5月3日上午00:30 已經完成！" + tail;
        QTest::newRow("noon") << ""
                              << "" << QTime(12, 0)
                              << "您好，我是，您的印件【】於5月3日下午12:00 已經完成！" + tail;
        QTest::newRow("before noon") << "大榮"
                                     << "卡" << QTime(11, 59)
                                     << "您好，我是大榮，您的印件【卡】於5月3日上午11:59 已經完成！" + tail;
    }
    void notice() {
        QFETCH(QString, company);
        QFETCH(QString, job);
        QFETCH(QTime, time);
        QFETCH(QString, expected);
        QCOMPARE(NoticeText(QStringLiteral("訂單"), company, job, QStringLiteral("02-2345"),
                            QDateTime(QDate(2015, 5, 3), time)),
                 expected);
    }
};

ZANTHE_TEST_CLASS(SmsStoreTest)
ZANTHE_TEST_CLASS(NoticeTextTest)
#include "sms_store_test.moc"
