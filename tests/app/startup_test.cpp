// Starting the program: the second instance and a missing display.

#include "testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondInstanceEndsSilently();
    void noDisplaySaysSoAndFails();

private:
    static QString program() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zanthe")); }
};

void StartupTest::secondInstanceEndsSilently() {
    QLockFile running(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zanthe.lock")));
    QVERIFY(running.tryLock(1000));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program(), {});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
    QVERIFY(!QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Zanthe.db.new"))));
}

void StartupTest::noDisplaySaysSoAndFails() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(v));
    p.setProcessEnvironment(env);
    p.start(program(), {});
    QVERIFY(p.waitForFinished(20000));
    QVERIFY(p.exitCode() != 0);
    const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    QCOMPARE(err.count(u'\n'), 0);
    QVERIFY(err.contains(QStringLiteral("DISPLAY")));
}

ZANTHE_TEST_CLASS(StartupTest)
#include "startup_test.moc"
