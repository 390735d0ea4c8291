/*
 * Checks the core text and platform helpers against fixed expectations: Windows version numbers to
 * names, the host name, and Big5 conversion both ways. The table-driven tests take rows from the
 * _data slot of the same name, which Qt Test runs first. The Big5 rows drive encoding, decoding
 * and length together, so the three must agree on each text; characters or bytes that don't
 * convert have their own tests.
 */
#include "core/big5.h"
#include "core/platform.h"
#include "testmain.h"

#include <QSysInfo>
#include <QTest>

class PlatformTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsNames_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("name");
        QTest::newRow("95") << 1 << 4 << 0 << "Windows 95";
        QTest::newRow("98") << 1 << 4 << 10 << "Windows 98";
        // An empty name is the expected result for numbers with no known name, as in the 5.3 and
        // 10.0 rows; platform 0 gives "Failed" instead.
        QTest::newRow("9x minor 90") << 1 << 4 << 90 << "";
        QTest::newRow("NT 3.51") << 2 << 3 << 51 << "Windows NT 3.51";
        QTest::newRow("NT 4") << 2 << 4 << 0 << "Windows NT 4.0";
        QTest::newRow("2000") << 2 << 5 << 0 << "Windows 2000";
        QTest::newRow("XP") << 2 << 5 << 1 << "Windows XP";
        QTest::newRow("2003") << 2 << 5 << 2 << "Windows 2003";
        QTest::newRow("5.3") << 2 << 5 << 3 << "";
        QTest::newRow("6.1 is Vista") << 2 << 6 << 1 << "Windows Vista";
        QTest::newRow("10.0") << 2 << 10 << 0 << "";
        QTest::newRow("no record") << 0 << 0 << 0 << "Failed";
    }
    void windowsNames() {
        QFETCH(int, platform);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, name);
        QCOMPARE(core::windowsNameFor(platform, major, minor), name);
    }

    void stationNameIsTheHostName() {
        const QString name = core::GetStationName();
        QCOMPARE(name, QSysInfo::machineHostName());
        QVERIFY(!name.contains(QChar(0)));
        QVERIFY(core::GetWindowsName() != QStringLiteral("Windows Vista"));
    }

    void big5_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "ABC 123" << QByteArray("ABC 123");
        QTest::newRow("chinese") << "中文" << QByteArray("\xA4\xA4\xA4\xE5");
        QTest::newRow("mixed") << "A中" << QByteArray("A\xA4\xA4");
        // The second byte, 0x40, is '@' in ASCII, so decoding must take bytes in pairs after a
        // lead byte.
        QTest::newRow("full-width space") << "　" << QByteArray("\xA1\x40");
        QTest::newRow("empty") << "" << QByteArray();
    }
    void big5() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(core::toBig5(text), bytes);
        QCOMPARE(core::fromBig5(bytes), text);
        // The length counts bytes, not characters: "A中" is 1 + 2 = 3.
        QCOMPARE(core::big5Length(text), int(bytes.size()));
    }

    // The byte literal is split after \xFF because a hex escape would otherwise take in the
    // letters A and B.
    void big5Unconvertible() {
        // A character Big5 lacks (an emoji, outside the BMP) is one '?'; the rest survives.
        QCOMPARE(core::toBig5(QStringLiteral("甲😀乙")), QByteArray("\xA5\xD2?\xA4\x41"));
        // A broken byte pair reads as U+FFFD, and the text after it still comes through.
        const QString back = core::fromBig5(QByteArray("\xA4\xA4\xFF"
                                                       "AB"));
        QVERIFY2(back.startsWith(QStringLiteral("中")) && back.endsWith(QStringLiteral("AB")),
                 qPrintable(back));
        QVERIFY(back.contains(QChar(0xFFFD)));
    }

    // Each character Big5 lacks is named, a byte-order mark and one past U+FFFF too.
    void big5LackingNamesEachCharacter() {
        // é occurs twice but is listed once, in order of first appearance; U+2000B, two UTF-16
        // units, comes back as one value.
        QCOMPARE(core::big5Lacking(QStringLiteral("é前\uFEFF後\U0002000B\uFFFEé")),
                 (QList<char32_t>{0xE9, 0xFEFF, 0x2000B, 0xFFFE}));
    }
};

ZANTHE_TEST_CLASS(PlatformTest)
#include "platform_test.moc"
