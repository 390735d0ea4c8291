// The vendor lookup of the payment window: vendors with payables still open.

#include "fixtures.h"
#include "payables/payables_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace payables;
using namespace payables_fixtures;

// Enters five vendors whose accounts differ in one respect each, runs the lookup with a typed text
// and compares the vendor codes found. The data slot supplies the text and the expected codes, and
// the records are the same for each row, so differences in the result come from the text alone.
class VendorBalanceLookupTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void vendorsWithBalance_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("codes");
        QTest::newRow("empty text: every open vendor once") << ""
                                                            << "V2,V3,V4";
        // The character occurs only in V2's name, so V3 and V4 drop out although they are open.
        QTest::newRow("text narrows") << "訂"
                                      << "V2";
        // Only V1's name contains this character, and V1 is settled. With no open vendor matching,
        // the lookup returns the full open list instead of an empty one.
        QTest::newRow("settled vendor matching falls back") << "紙"
                                                            << "V2,V3,V4";
        QTest::newRow("case-insensitive code") << "v4"
                                               << "V4";
    }
    void vendorsWithBalance() {
        QFETCH(QString, text);
        QFETCH(QString, codes);
        namedVendor(QStringLiteral("V1"), QStringLiteral("紙行"), 0);
        namedVendor(QStringLiteral("V2"), QStringLiteral("裝訂"), 0);
        namedVendor(QStringLiteral("V3"), QStringLiteral("溢付"), 0);
        namedVendor(QStringLiteral("V4"), QStringLiteral("兩月"), 0);
        // V5 gets no purchase, outsourced work or payment below, so it must stay out of each
        // result.
        namedVendor(QStringLiteral("V5"), QStringLiteral("沒帳"), 0);
        purchase(QStringLiteral("P1"), QStringLiteral("V1"), QStringLiteral("11301"), 100, 5);
        // 100 + 5 − 105 leaves nothing open, which makes V1 the settled vendor.
        paid(QStringLiteral("V1"), QStringLiteral("11301"), 105);
        outsourced(QStringLiteral("A1"), 1, QStringLiteral("V2"), QStringLiteral("11301"), 300);
        purchase(QStringLiteral("P3"), QStringLiteral("V3"), QStringLiteral("11302"), 100, 0);
        // 100 − 150 = −50, so being listed depends on a balance other than zero, not on one above
        // it.
        paid(QStringLiteral("V3"), QStringLiteral("11302"), 150); // overpaid: still listed
        purchase(QStringLiteral("P4"), QStringLiteral("V4"), QStringLiteral("11301"), 10, 0);
        // A second month for V4, from the other source of payables, shows that months are merged
        // into one entry per vendor.
        outsourced(QStringLiteral("A4"), 1, QStringLiteral("V4"), QStringLiteral("11302"), 20);
        const db::ListRows rows = findVendorsWithBalance(text);
        QStringList found;
        for (const QVariantList& row : rows.rows)
            found << row.value(0).toString();
        // Joining the codes checks their order and any repeats as well as which vendors were
        // found.
        QCOMPARE(found.join(u','), codes);
        QCOMPARE(rows.columns, QString::fromUtf8("廠商代號,廠商簡稱,聯絡電話,發票稅率").split(u','));
    }
};

ZANTHE_TEST_CLASS(VendorBalanceLookupTest)
#include "vendor_balance_lookup_test.moc"
