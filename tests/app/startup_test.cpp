// Starting the program: the second instance, a missing or unreachable display, Qt's Chinese catalogue, the
// program's locale, a database file of another program's.

#include "app/startup.h"
#include "db/db.h"
#include "scripted_messages.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondInstanceEndsSilently();
    void noDisplaySaysSoAndFails_data();
    void noDisplaySaysSoAndFails();
    void standardButtonsSpeakChinese();
    void taiwanLocaleLeavesTheEnvironment();
    void anotherProgramsDatabaseIsRefused();

private:
    static QString program() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zanthe")); }
};

void StartupTest::secondInstanceEndsSilently() {
    // A copy of the program in a folder of its own, so the lock is not the one of a Zanthe
    // started by scripts/run beside the real program.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("zanthe"));
    QVERIFY(QFile::copy(program(), copy));
    QVERIFY(QFile::setPermissions(copy, QFile::permissions(program())));
    QLockFile running(dir.filePath(QStringLiteral("zanthe.lock")));
    QVERIFY(running.tryLock(1000));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(copy, {});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("zanthe"), QStringLiteral("zanthe.lock")}));
}

// Without a display, or with one that names no running server, the program prints its one
// line and ends plainly: no abort, none of Qt's English lines.
void StartupTest::noDisplaySaysSoAndFails_data() {
    QTest::addColumn<QString>("display");
    QTest::newRow("no DISPLAY") << QString();
    int n = 5999;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
        ++n;
    QTest::newRow("a DISPLAY of no running server") << QStringLiteral(":%1").arg(n);
}

void StartupTest::noDisplaySaysSoAndFails() {
    QFETCH(QString, display);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(v));
    if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(program(), {});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
             QStringLiteral(
                 "zanthe: 找不到可用的顯示器 (DISPLAY 未設定，或沒有執行中的顯示伺服器)，無法開啟視窗。\n"));
}

void StartupTest::standardButtonsSpeakChinese() {
    QVERIFY2(app::installQtTranslations(),
             "qtbase_zh_TW missing: scripts/setup installs qt6-translations-l10n");
    QMessageBox box(QMessageBox::Question, QStringLiteral("詢問"), QStringLiteral("是否儲存？"),
                    QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No);
    // What the button shows: the catalogue adds a key mnemonic, "是(&Y)".
    const auto shown = [&](QMessageBox::StandardButton b) {
        return box.button(b)->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(u'&');
    };
    QCOMPARE(shown(QMessageBox::Ok), QStringLiteral("確定"));
    QCOMPARE(shown(QMessageBox::Yes), QStringLiteral("是"));
    QCOMPARE(shown(QMessageBox::No), QStringLiteral("否"));
}

// The program speaks Traditional Chinese (Taiwan) through Qt's locale alone: the environment
// it hands on and the C library's locale stay the user's (zh_TW.UTF-8 need not be generated).
void StartupTest::taiwanLocaleLeavesTheEnvironment() {
    const QLocale before;
    const QByteArray all = qgetenv("LC_ALL"), lang = qgetenv("LANG"), time = qgetenv("LC_TIME");
    app::useTaiwanLocale();
    const QString name = QLocale().name();
    const QString month = QLocale().monthName(12);
    QLocale::setDefault(before);
    QCOMPARE(name, QStringLiteral("zh_TW"));
    QCOMPARE(month, QStringLiteral("12月"));
    QCOMPARE(qgetenv("LC_ALL"), all);
    QCOMPARE(qgetenv("LANG"), lang);
    QCOMPARE(qgetenv("LC_TIME"), time);
}

// zanthe.ini's file naming another program's SQLite database: the start says so, naming the
// file, and leaves it as it was; none of the system's tables is made in it.
void StartupTest::anotherProgramsDatabaseIsRefused() {
    QTemporaryDir dir;
    db::Settings s;
    s.sqliteFile = dir.filePath(QStringLiteral("notes.sqlite"));
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        d.setDatabaseName(s.sqliteFile);
        QVERIFY(d.open());
        QSqlQuery q(d);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO notes (body) VALUES ('call the printer')")));
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QFile file(s.sqliteFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ScriptedMessages messages;
    QVERIFY(!app::OpenShopDatabase(s));
    db::closeConnection();
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.last().contains(s.sqliteFile), qPrintable(messages.last()));
    QVERIFY2(messages.last().contains(QStringLiteral("不是本系統的資料庫")), qPrintable(messages.last()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("notes.sqlite")});
}

ZANTHE_TEST_CLASS(StartupTest)
#include "startup_test.moc"
