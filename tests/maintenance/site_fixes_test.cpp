// The paper stock rebuild, its site variant and the pay-slip margins; two stations
// running the check, and the rebuild racing a paper issue.

#include "maintenance/order_data_check.h"
#include "maintenance/site_fixes.h"
#include "maintenance_testkit.h"
#include "stations.h"
#include "stock/paper_movement_store.h"
#include "testmain.h"

#include <QTest>

using namespace admin;
using namespace maintenance;
using namespace mtest;

namespace {

// Shared by addKind and addSitePaper, which append their own stock columns to it. The values each
// helper passes must keep this order, because they are paired with the columns by position.
const QStringList kKindColumns{"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號"};

// Size and weight are fixed, so the kinds made here differ by code, category, name and customer
// alone. The default stock of 99 is written to all three stock columns, so a row the rebuild left
// alone reads 99/99/99 and cannot be mistaken for a rebuilt one.
void addKind(const QString& code, const QString& category, const QString& name, const QVariant& customer,
             const QString& stock = QStringLiteral("99")) {
    insert("紙品資料", kKindColumns + QStringList{"庫存數量", "庫存令數", "庫存張數"},
           {code, category, name, "31*43", "80", customer, stock, stock, stock});
}

// A movement carries its own number and not the code of a paper kind, so the rebuild has to match
// it by description: category, name, size, weight and customer. Size and weight therefore repeat
// the constants of addKind; change them in one helper alone and no movement finds its kind.
// Quantity is text so that a case can pass a fraction such as 1000.5.
void addMovement(bool receipt, const QString& code, const QString& category, const QString& name,
                 const QVariant& customer, const QString& quantity) {
    insert(receipt ? "紙品入庫" : "紙品出庫",
           {receipt ? "入庫代號" : "出庫代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號",
            receipt ? "入庫數量" : "出庫數量"},
           {code, category, name, "31*43", "80", customer, quantity});
}

// Joins the stock as reams/sheets/quantity, so one comparison covers all three columns. In SQL a
// null part makes the whole joined value null, so a stock column left unset shows up as a
// mismatch, not as a zero.
QString stockOf(const QString& code) {
    return db::scalar(
               R"(SELECT "庫存令數" || '/' || "庫存張數" || '/' || "庫存數量" FROM "紙品資料" WHERE "紙品代號" = ?)",
               {code})
        .toString();
}

// Rows made here are alike in everything but the code, which lets sitePaper create two kinds that
// one receipt fits equally well. Reams and sheets are left out of the insert, so the rebuild has
// to fill them from nothing.
void addSitePaper(const QString& code) {
    insert("紙品資料", kKindColumns + QStringList{"庫存數量"},
           {code, "公司紙", "150線光柵", "71*51(平51)", "0.26", "", "5"});
}

bool onPostgresql() {
    return testsupport::testBackend() == db::Backend::PostgreSQL;
}

} // namespace

// Most tests seed kinds and movements, run one maintenance routine and read the stored stock back
// through stockOf. The last two run two stations against the same database and are skipped on
// other backends; they check the state left behind, since the interleaving differs from run to
// run.
class SiteFixesTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void rebuild_data();
    void rebuild();
    void rebuildFailureKeepsEveryStock();
    void sitePaper_data();
    void sitePaper();
    void sitePaySlipMargins();
    void twoStationsCheckAtOnce();
    void rebuildRacingAnIssue();
};

void SiteFixesTest::rebuild_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QVariant>("kindCustomer");
    QTest::addColumn<QVariant>("movementCustomer");
    QTest::addColumn<QStringList>("receipts");
    QTest::addColumn<QStringList>("issues");
    // A ream is 500 sheets here: 1250 gives 2 reams and 250 sheets. A shortage carries its sign
    // into both parts, so 250 - 1000 = -750 becomes -1 and -250, not -2 and 250.
    QTest::addColumn<QString>("expected"); // reams/sheets/quantity
    // The null variant and the empty text are different values to the database, and the two rows
    // that cross them need both.
    const QVariant null, empty(QStringLiteral(""));
    const QString c = QStringLiteral("客戶紙"), own = QStringLiteral("公司紙");
    QTest::newRow("no movements") << c << QVariant("K1") << QVariant("K1") << QStringList{} << QStringList{}
                                  << "0/0/0";
    QTest::newRow("1250 received") << c << QVariant("K1") << QVariant("K1") << QStringList{"1000", "250"}
                                   << QStringList{} << "2/250/1250";
    QTest::newRow("750 short") << c << QVariant("K1") << QVariant("K1") << QStringList{"250"}
                               << QStringList{"1000"} << "-1/-250/-750";
    // Reams and sheets come from the quantity rounded to a whole sheet, while the quantity itself
    // keeps its fraction. A half goes to the even neighbour: 1000.5 becomes 1000, so 2/0, and
    // 1001.5 below becomes 1002, so 2/2.
    QTest::newRow("half to even, down")
        << c << QVariant("K1") << QVariant("K1") << QStringList{"1000.5"} << QStringList{} << "2/0/1000.5";
    QTest::newRow("half to even, up")
        << c << QVariant("K1") << QVariant("K1") << QStringList{"1001.5"} << QStringList{} << "2/2/1001.5";
    QTest::newRow("null code counts for an empty one")
        << c << empty << null << QStringList{"600"} << QStringList{"100"} << "1/0/500";
    QTest::newRow("empty code counts for a null one")
        << c << null << empty << QStringList{"600"} << QStringList{} << "1/100/600";
    QTest::newRow("padded code") << c << QVariant("K1") << QVariant(" K1 ") << QStringList{"600"}
                                 << QStringList{} << "1/100/600";
    QTest::newRow("another customer's paper")
        << c << QVariant("K1") << QVariant("K2") << QStringList{"600"} << QStringList{} << "0/0/0";
    // For this category the customer code takes no part in the match: 600 - 50 = 550 is counted
    // although the movement names K9 and the kind names nobody.
    QTest::newRow("own paper whatever the code")
        << own << empty << QVariant("K9") << QStringList{"600"} << QStringList{"50"} << "1/50/550";
}

void SiteFixesTest::rebuild() {
    QFETCH(QString, category);
    QFETCH(QVariant, kindCustomer);
    QFETCH(QVariant, movementCustomer);
    QFETCH(QStringList, receipts);
    QFETCH(QStringList, issues);
    QFETCH(QString, expected);
    addKind("P1", category, "道林", kindCustomer);
    // P2 differs from P1 by name, so its 99s must fall to zero: a kind without movements is reset
    // too, and P1's movements do not spill over.
    addKind("P2", category, "銅版", kindCustomer); // no movements of its own
    // One counter runs through receipts and issues, so no movement number repeats within a case.
    int n = 0;
    for (const QString& q : receipts)
        addMovement(true, QString::number(++n), category, "道林", movementCustomer, q);
    for (const QString& q : issues)
        addMovement(false, QString::number(++n), category, "道林", movementCustomer, q);
    maintenance::RebuildPaperStock();
    QCOMPARE(stockOf("P1"), expected);
    QCOMPARE(stockOf("P2"), QStringLiteral("0/0/0"));
    // The recount of a single kind must agree with the full rebuild. The expected quantity is the
    // third part of the text, so "-1/-250/-750" yields -750.
    QCOMPARE(stock::RecountPaperStock("P1"), db::val(expected.section(u'/', 2)));
}

void SiteFixesTest::rebuildFailureKeepsEveryStock() {
    addKind("P1", "客戶紙", "道林", "K1");
    addMovement(true, "1", "客戶紙", "道林", "K1", "1250");
    {
        // The inner block ends the life of the forced failure before the stock is read back.
        FailStep fail(QStringLiteral("紙品重整"));
        QVERIFY_THROWS_EXCEPTION(db::Error, maintenance::RebuildPaperStock());
    }
    // A finished rebuild would have left 2/250/1250. The untouched 99s show that nothing of the
    // failed run was kept.
    QCOMPARE(stockOf("P1"), QStringLiteral("99/99/99"));
}

void SiteFixesTest::sitePaper_data() {
    QTest::addColumn<int>("kinds");
    QTest::addColumn<QString>("expected");
    // With no kinds the comparing loop does not run, so the expected text of this row is never
    // looked at.
    QTest::newRow("none") << 0 << "";
    QTest::newRow("one") << 1 << "1/100/600";
    // When two kinds fit the same receipt, neither is given the 600 sheets and both end at zero.
    // Crediting each would count the paper twice.
    QTest::newRow("two") << 2 << "0/0/0";
}

void SiteFixesTest::sitePaper() {
    QFETCH(int, kinds);
    QFETCH(QString, expected);
    for (int i = 0; i < kinds; ++i)
        addSitePaper(QStringLiteral("S%1").arg(i));
    // Shares the category but not the description of the site paper, so its stock has to survive
    // the site rebuild as it stands.
    addKind("OTHER", "公司紙", "道林", "");
    // The receipt holds a null customer where the kind holds an empty one; the case with one kind
    // passes only if the two are matched.
    insert("紙品入庫", {"入庫代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "入庫數量"},
           {"R1", "公司紙", "150線光柵", "71*51(平51)", "0.26", QVariant(), "600"});
    RebuildSitePaperStock();
    for (int i = 0; i < kinds; ++i)
        QCOMPARE(stockOf(QStringLiteral("S%1").arg(i)), expected);
    QCOMPARE(stockOf("OTHER"), QStringLiteral("99/99/99"));
}

void SiteFixesTest::sitePaySlipMargins() {
    FixSitePaySlipMargins();
    QCOMPARE(db::scalar(R"(SELECT "上邊界" || '/' || "左邊界" FROM "發薪設定")").toString(),
             QStringLiteral("800/400"));
    // Stands for a margin set by the user. The second run must neither write 800 over it nor add
    // another row, so the fix can be repeated at will.
    db::exec(R"(UPDATE "發薪設定" SET "上邊界" = '1')");
    FixSitePaySlipMargins();
    QCOMPARE(rows("發薪設定"), 1);
    QCOMPARE(db::scalar(R"(SELECT "上邊界" FROM "發薪設定")").toString(), QStringLiteral("1"));
}

void SiteFixesTest::twoStationsCheckAtOnce() {
    if (!onPostgresql()) QSKIP("two connections at once: PostgreSQL");
    setProfile("Acme", "");
    insert("訂單作業", {"訂單單號"}, {"A#1"});
    insert("訂單明細", {"訂單單號"}, {"A#1"});
    insert("訂單作業", {"訂單單號", "項目"}, {"O1", "頭手"});
    insert("客戶資料", {"客戶代號", "通訊地址"}, {"C1", "台北縣板橋市"});
    // The test's own connection is closed before the stations start; the reads after the run
    // follow on from their work.
    db::closeConnection();
    // Each station hands back the numbers of the fixes it ran, plus a text for each failure. A
    // failure therefore turns up as an extra entry in the joined list and breaks the comparison
    // below.
    const QStringList ran = testsupport::runTwoStations([](int) {
        const OrderDataCheckReport r = CheckOrderData("Acme", {});
        QStringList out;
        for (const StepFailure& f : r.failures)
            out << f.title + f.text;
        for (int n : r.fixesRun)
            out << QString::number(n);
        return out;
    });
    QStringList sorted = ran;
    // Which station gets which fix is a matter of timing, so the list is sorted first. Exactly 1
    // to 5 means that each fix ran once across both stations: a fix done twice would show its
    // number twice.
    sorted.sort();
    QCOMPARE(sorted, (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(marker(), QStringLiteral("111111"));
    QCOMPARE(rows("訂單作業"), 1);
    QCOMPARE(rows("訂單明細"), 0);
    QCOMPARE(value("客戶資料", "通訊地址", "客戶代號", "C1").toString(), s(u"新北市板橋區"));
}

void SiteFixesTest::rebuildRacingAnIssue() {
    if (!onPostgresql()) QSKIP("two connections at once: PostgreSQL");
    testsupport::insertRow(QStringLiteral("客戶資料"),
                           {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱")},
                           QStringList{QStringLiteral("K1"), QStringLiteral("甲")}); // whose paper it is
    // Twenty kinds with 100000 sheets each give the rebuild enough rows to overlap with the
    // issues, and far more paper than the issues take.
    for (int k = 0; k < 20; ++k) {
        addKind(QStringLiteral("P%1").arg(k), "客戶紙", QStringLiteral("紙%1").arg(k), "K1", "0");
        addMovement(true, QStringLiteral("R%1").arg(k), "客戶紙", QStringLiteral("紙%1").arg(k), "K1",
                    "100000");
    }
    maintenance::RebuildPaperStock();
    db::closeConnection();
    const QStringList out = testsupport::runTwoStations([](int which) {
        QStringList failures;
        for (int round = 0; round < 15; ++round) {
            if (which == 0) {
                maintenance::RebuildPaperStock();
                continue;
            }
            stock::PaperMovement m;
            m.date = QStringLiteral("1151217");
            // Fifteen rounds touch 紙0 to 紙14 once each, with quantities from 10 to 24. The other
            // five kinds see no issue.
            m.kind = {QStringLiteral("客戶紙"), QStringLiteral("紙%1").arg(round % 20),
                      QStringLiteral("31*43"), QStringLiteral("80"), QStringLiteral("K1")};
            m.quantity.total = QString::number(10 + round);
            if (const auto refusal = stock::SaveMovement(stock::Movement::Issue, m, {}))
                failures << refusal->message;
        }
        return failures;
    });
    QVERIFY2(out.isEmpty(), qPrintable(out.join(u'\n')));
    for (int k = 0; k < 20; ++k) {
        const QString code = QStringLiteral("P%1").arg(k);
        // Guards against a lost update. If the rebuild summed 紙3 before its issue of 13 and wrote
        // afterwards, the stock would say 100000 while the movements add up to 99987.
        QCOMPARE(db::val(value("紙品資料", "庫存數量", "紙品代號", code)), stock::RecountPaperStock(code));
    }
}

ZANTHE_TEST_CLASS(SiteFixesTest)
#include "site_fixes_test.moc"
