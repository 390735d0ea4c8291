// The company profiles and the letterhead read from them.

#include "admin/company_store.h"
#include "db/db.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace admin;

// Saves company profiles and checks them by loading them back, by direct SQL on the tables, and
// through the letterhead readers. Profile 1 lives in 公司基本資料 and profile 2 in 公司基本資料1. The cases
// count on tables that start without a profile row. The letterhead case gives the two profiles
// different texts, so a wrong source shows up as a wrong value.
class CompanyProfileTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void firstSaveCreatesOneRowThenUpdates_data();
    void firstSaveCreatesOneRowThenUpdates();
    void nullColumnsReadAsEmpty();
    void letterheadTakesTheRightName();
};

void CompanyProfileTest::firstSaveCreatesOneRowThenUpdates_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("first profile") << 1;
    QTest::newRow("second profile") << 2;
}

void CompanyProfileTest::firstSaveCreatesOneRowThenUpdates() {
    QFETCH(int, which);
    const QString table = which == 1 ? QStringLiteral("\"公司基本資料\"") : QStringLiteral("\"公司基本資料1\"");
    // With no row stored, loading yields empty fields instead of failing.
    QCOMPARE(LoadCompanyProfile(which).公司名稱, QString());
    CompanyProfile p;
    p.公司名稱 = QStringLiteral("  大同印刷有限公司 ");
    // The apostrophe would end an SQL text built by joining strings; the number has to come back
    // unchanged.
    p.電話 = QStringLiteral("02-1234'5678");
    SaveCompanyProfile(which, p);
    p.公司名稱 = QStringLiteral("新名稱");
    SaveCompanyProfile(which, p);
    // Two saves must leave one row; a save that inserted each time would give 2.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), 1);
    const CompanyProfile back = LoadCompanyProfile(which);
    QCOMPARE(back.公司名稱, QStringLiteral("新名稱"));
    QCOMPARE(back.電話, QStringLiteral("02-1234'5678"));
    QCOMPARE(back.傳真, QString());
    if (which == 1) QCOMPARE(db::scalar(QStringLiteral("SELECT \"重整\" FROM \"公司基本資料\"")).toString(), QStringLiteral("Y"));
}

void CompanyProfileTest::nullColumnsReadAsEmpty() {
    db::exec(QStringLiteral("INSERT INTO \"公司基本資料\" (\"公司名稱\") VALUES (NULL)"));
    const CompanyProfile p = LoadCompanyProfile(1);
    QVERIFY(p.公司名稱.isEmpty() && p.系統設定.isEmpty());
    SaveCompanyProfile(1, p);
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"公司名稱\" FROM \"公司基本資料\"")).toString(), QString());
    // toString() turns NULL into an empty text, so the compare above passes either way. isNull()
    // shows that the save replaced the NULL with a stored empty text.
    QVERIFY(!db::scalar(QStringLiteral("SELECT \"公司名稱\" FROM \"公司基本資料\"")).isNull());
}

void CompanyProfileTest::letterheadTakesTheRightName() {
    CompanyProfile first;
    first.公司名稱 = QStringLiteral("大同印刷");
    first.請款名稱 = QStringLiteral("大同印刷有限公司");
    first.統一編號 = QStringLiteral("12345678");
    first.系統設定 = QStringLiteral("信用額度說明");
    SaveCompanyProfile(1, first);
    CompanyProfile second;
    second.請款名稱 = QStringLiteral("二廠");
    second.傳真 = QStringLiteral("02-999");
    SaveCompanyProfile(2, second);

    core::CompanyLetterheadChannel l;
    ReadCompanyLetterhead(l, true);
    QCOMPARE(l.CompanyName, QStringLiteral("大同印刷有限公司"));
    // The same channel is filled again, so the second read must overwrite the name: true takes
    // 請款名稱, false takes 公司名稱.
    ReadCompanyLetterhead(l, false);
    QCOMPARE(l.CompanyName, QStringLiteral("大同印刷"));
    QCOMPARE(l.CompanyTaxId, QStringLiteral("12345678"));
    ReadBillingLetterhead(l);
    QCOMPARE(l.BillingName, QStringLiteral("二廠"));
    QCOMPARE(l.BillingFax, QStringLiteral("02-999"));
    // The setting text comes from profile 1 although name and fax come from profile 2, whose 系統設定
    // was left empty.
    QCOMPARE(l.BillingSettingText, QStringLiteral("信用額度說明"));
}

ZANTHE_TEST_CLASS(CompanyProfileTest)
#include "company_test.moc"
