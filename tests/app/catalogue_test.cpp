// The table of functions: what each icon and menu item needs and opens, and
// the version text.

#include "app/catalogue.h"
#include "app/main_screen.h"
#include "app/version.h"
#include "core/rights.h"
#include "testmain.h"

#include <QSet>
#include <QTest>

using namespace app;

// Exercises the catalogue from three sides: by group name and icon slot, by menu item name, and as
// one list walked entry by entry. The refusal slot then joins it to core::kRightGroups, where an
// entry's rightGroup picks a text of the user's rights and its position picks the character read
// there. Each slot ending in _data fills the rows that Qt Test hands to the slot of the same name,
// one run per row. The last tests cover how a version is written out and that the built-in one
// matches the macro ZANTHE_TEST_VERSION.
class CatalogueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupCaptionLists();
    void everyEntryIsComplete();
    void refusal_data();
    void refusal();
    void versionText_data();
    void versionText();
    void versionComesFromTheBuild();
};

void CatalogueTest::groupCaptionLists() {
    // Filled captions per group, in the order of groupNames(). With 2 functions, five of the first
    // seven captions must be empty, since 7 - 2 = 5.
    const int functions[8] = {6, 5, 7, 5, 6, 6, 4, 2};
    for (int g = 0; g < 8; ++g) {
        const QStringList c = groupCaptions(groupNames()[g]);
        QCOMPARE(c.size(), 8);
        QCOMPARE(c[7], QStringLiteral("離開"));
        QCOMPARE(int(c.mid(0, 7).count(QString())), 7 - functions[g]);
        // Together with the count above this proves that the blanks come last: with 6 functions
        // slots 0 to 5 are filled, so the one blank is slot 6.
        for (int i = 0; i < functions[g]; ++i) QVERIFY2(!c[i].isEmpty(), qPrintable(groupNames()[g]));
    }
    // A name that is no group still gives eight captions, but here even the eighth is empty.
    QCOMPARE(groupCaptions(QString()), QStringList(8));
    QCOMPARE(groupCaptions(QStringLiteral("基本資料"))[5], QStringLiteral("手機發簡訊"));
    QCOMPARE(iconEntry(QStringLiteral("基本資料"), 5)->windowName, QStringLiteral("frm手機簡訊作業"));
    QCOMPARE(iconEntry(QStringLiteral("報價作業"), 2)->openMode, QStringLiteral("未成交明細表"));
    // Two icons may share a window; openMode is what tells them apart.
    QCOMPARE(iconEntry(QStringLiteral("報價作業"), 1)->windowName, iconEntry(QStringLiteral("報價作業"), 2)->windowName);
}

void CatalogueTest::everyEntryIsComplete() {
    QSet<QString> items;
    for (const auto& e : functionCatalogue()) {
        QVERIFY2(e.windowName.startsWith(QStringLiteral("frm")), qPrintable(e.caption));
        if (e.itemName.isEmpty()) {
            QVERIFY(e.slot >= 0 && e.slot < 7);
            // Positions count from 1 and slots from 0, so slot 2 reads the third character.
            QCOMPARE(e.position, e.slot + 1);
            QCOMPARE(e.rightGroup, groupRightIndex(e.menu));
        } else {
            // menuEntry() is given nothing but the item name, so a second entry of that name could
            // not be told from the first.
            QVERIFY2(!items.contains(e.itemName), qPrintable(e.itemName));
            items.insert(e.itemName);
            // A menu item's character lies within what the user editor writes for its group.
            if (e.rightGroup >= 0)
                QVERIFY2(e.position >= 1 && e.position <= core::kRightGroups[size_t(e.rightGroup)].functions,
                         qPrintable(e.itemName));
        }
    }
    QCOMPARE(menuEntry(QStringLiteral("m品名基本資料"))->position, 6);
    QCOMPARE(menuEntry(QStringLiteral("m發票營業額總表"))->position, 10);
    QCOMPARE(menuEntry(QStringLiteral("m手機簡訊設定"))->position, 9);
    QCOMPARE(menuEntry(QStringLiteral("m總分類帳"))->position, 2);
    QCOMPARE(menuEntry(QStringLiteral("m每月付款總表"))->openMode, QStringLiteral("加工"));
    QVERIFY(menuEntry(QStringLiteral("m業績統計表"))->openMode.isEmpty());
    QVERIFY(menuEntry(QStringLiteral("m關於系統"))->modal);
    QCOMPARE(menuEntry(QStringLiteral("m關於系統"))->rightGroup, -1);
}

void CatalogueTest::refusal_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("refused");
    QTest::newRow("character is 1") << "應收帳款" << 2 << "1111111" << false;
    QTest::newRow("character is 0") << "應收帳款" << 2 << "1101111" << true;
    QTest::newRow("other characters 0") << "應收帳款" << 2 << "0010000" << false;
    QTest::newRow("character is 2") << "應收帳款" << 0 << "2" << false;
    QTest::newRow("empty text") << "應收帳款" << 0 << "" << true;
    // Slot 2 needs a third character and "11" has two; a missing character refuses just as a 0
    // does.
    QTest::newRow("character missing") << "應收帳款" << 2 << "11" << true;
    QTest::newRow("last character present") << "應收帳款" << 6 << "1111111" << false;
    QTest::newRow("administrator") << "其它作業" << 1 << QString(20, u'1') << false;
}

void CatalogueTest::refusal() {
    QFETCH(QString, group);
    QFETCH(int, slot);
    QFETCH(QString, detail);
    QFETCH(bool, refused);
    core::UserRightsChannel rights;
    const FunctionEntry* e = iconEntry(group, slot);
    QVERIFY(e);
    rights.*core::kRightGroups[size_t(e->rightGroup)].detail = detail;
    QCOMPARE(FunctionRefused(*e, rights), refused);
    // Another group's text has no say.
    core::UserRightsChannel others;
    // The other groups grant everything here, so reading a wrong group's text would turn the
    // refused rows into allowed ones.
    for (const auto& g : core::kRightGroups) others.*g.detail = QString(20, u'1');
    others.*core::kRightGroups[size_t(e->rightGroup)].detail = detail;
    QCOMPARE(FunctionRefused(*e, others), refused);
}

void CatalogueTest::versionText_data() {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("number");
    QTest::newRow("plain") << 104 << 8 << 19 << "104.8.19";
    QTest::newRow("zeros") << 1 << 0 << 0 << "1.0.0";
}

void CatalogueTest::versionText() {
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, number);
    const Version v{major, minor, revision};
    QCOMPARE(versionNumber(v), number);
    // The app:: is needed because this slot has the same name and hides the function.
    QCOMPARE(app::versionText(v), QStringLiteral("Vorq_W  v") + number);
    QCOMPARE(versionLabel(v), QStringLiteral("Vorq_W  v") + number + QStringLiteral("  "));
}

void CatalogueTest::versionComesFromTheBuild() { QCOMPARE(versionNumber(), QStringLiteral(ZANTHE_TEST_VERSION)); }

ZANTHE_TEST_CLASS(CatalogueTest)
#include "catalogue_test.moc"
