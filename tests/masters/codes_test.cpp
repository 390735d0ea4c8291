// Serial proposals and carrying a changed code into its carrier tables.

#include "db/db.h"
#include "masters/codes.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>
#include <array>

class MasterCodesTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void nextSerial_data();
    void nextSerial();
    void nextSerialReadsOnlyItsPrefix();
    void codeChangeReachesEveryCarrier();
    void codeChangeRollsBackOnFailure();
};

void MasterCodesTest::nextSerial_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded") << QStringList{"C0098", "C0099"} << "C" << "C0100";
    QTest::newRow("no prefix") << QStringList{"0150", "0001"} << "" << "0151";
    QTest::newRow("grows") << QStringList{"999"} << "" << "1000";
    QTest::newRow("numeric not text order") << QStringList{"C999", "C1000"} << "C" << "C1001";
    QTest::newRow("empty table") << QStringList{} << "" << "0001";
    QTest::newRow("other prefixes ignored") << QStringList{"V0099", "S0500", "V12A"} << "V" << "V0100";
    QTest::newRow("dash prefix") << QStringList{"J-009", "A-100"} << "J-" << "J-010";
    QTest::newRow("blanks around") << QStringList{" A99 "} << "A" << "A100";
}

void MasterCodesTest::nextSerial() {
    QFETCH(QStringList, codes);
    QFETCH(QString, prefix);
    QFETCH(QString, expected);
    QCOMPARE(masters::NextSerialCode(codes, prefix, 4), expected);
}

void MasterCodesTest::nextSerialReadsOnlyItsPrefix() {
    for (const char* code : {"V0099", "V0100", "X9999"})
        testsupport::insertRow(QStringLiteral("廠商資料"), QStringList{"廠商代號"}, QStringList{QString::fromUtf8(code)});
    QCOMPARE(masters::NextSerialCodeIn(QStringLiteral("廠商資料"), QStringLiteral("廠商代號"), QStringLiteral("V"), 4),
             QStringLiteral("V0101"));
    QCOMPARE(masters::NextSerialCodeIn(QStringLiteral("廠商資料"), QStringLiteral("廠商代號"), QStringLiteral("Q"), 4),
             QStringLiteral("Q0001"));
}

namespace {
constexpr std::array<masters::CodeCarrier, 2> kCarriers{{
    {"報價作業", "客戶代號"},
    {"客戶發票登錄", "客戶代號", "客戶簡稱"},
}};
}

void MasterCodesTest::codeChangeReachesEveryCarrier() {
    testsupport::insertRow(QStringLiteral("報價作業"), QStringList{"報價單號", "客戶代號"}, QStringList{"Q1", "C1"});
    testsupport::insertRow(QStringLiteral("客戶發票登錄"), QStringList{"發票號碼", "客戶代號"}, QStringList{"AB12345678", "C1"});
    QCOMPARE(masters::FirstCarrierUsing(kCarriers, QStringLiteral("C1")), QStringLiteral("報價作業"));
    masters::CarryCodeChange(kCarriers, QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("新名"));
    QCOMPARE(masters::FirstCarrierUsing(kCarriers, QStringLiteral("C1")), QString());
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"客戶代號\" FROM \"報價作業\"")).toString(), QStringLiteral("C2"));
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"客戶簡稱\" FROM \"客戶發票登錄\"")).toString(), QStringLiteral("新名"));
}

void MasterCodesTest::codeChangeRollsBackOnFailure() {
    testsupport::insertRow(QStringLiteral("報價作業"), QStringList{"報價單號", "客戶代號"}, QStringList{"Q1", "C1"});
    constexpr std::array<masters::CodeCarrier, 2> broken{{{"報價作業", "客戶代號"}, {"報價作業", "沒有這欄"}}};
    QVERIFY_THROWS_EXCEPTION(db::Error, masters::CarryCodeChange(broken, QStringLiteral("C1"), QStringLiteral("C2")));
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"客戶代號\" FROM \"報價作業\"")).toString(), QStringLiteral("C1"));
}

ZANTHE_TEST_CLASS(MasterCodesTest)
#include "codes_test.moc"
