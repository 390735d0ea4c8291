// The accounts rebuild: billing lines from the orders, the receivable and payable
// ledgers from the monthly totals and the recorded receipts and payments, all or nothing.

#include "billing/receivable_rebuild.h"
#include "db/db.h"
#include "db/schema.h"
#include "maintenance/accounts_rebuild.h"
#include "maintenance_testkit.h"
#include "scripted_messages.h"
#include "stations.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QAtomicInt>
#include <QProgressBar>
#include <QSqlRecord>
#include <QTest>

using namespace mtest;

namespace {

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Missing values at the end become NULL: order("O2") with two values fills the name and the unit
// and pads four columns. The customer comes last, so most orders here have none.
void order(const QString& no, const QVariantList& values = {}) {
    QVariantList v{no};
    v << values;
    while (v.size() < 7)
        v << QVariant();
    insert(S("訂單作業"),
           {S("訂單單號"), S("印件名稱1"), S("單位"), S("色數正"), S("色數反"), S("台數"), S("客戶代號")}, v);
}

// Unlike order(), nothing is padded: exactly eight values have to follow the order number. 計價數量2
// carries the unit, such as 令, despite its name.
void pricing(const QString& no, const QVariantList& values) {
    insert(S("訂單印工"),
           {S("訂單單號"), S("計價數量1"), S("計價數量2"), S("單價"), S("正色"), S("反色"), S("台數"),
            S("印工小計"), S("請款年月")},
           QVariantList{no} + values);
}

// 品名|數量|單位|單價|正反色|台數|小計|列印順序|序|類別 of the order's lines, by 列印順序 and 序.
QStringList lines(const QString& no) {
    QSqlQuery q = db::exec(
        S(R"(SELECT "品名", "數量", "單位", "單價", "正反色", "台數", "小計", "列印順序", "序", "類別"
                                FROM "請款明細表" WHERE "訂單單號" = ? ORDER BY "列印順序", "序")"),
        {no});
    QStringList out;
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < 10; ++i)
            f << (q.value(i).isNull() ? S("<null>") : q.value(i).toString());
        out << f.join(u'|');
    }
    return out;
}

// 代號|月|金額 of a ledger, sorted.
QStringList ledger(const QString& table, const QString& code, const QString& amount) {
    // Table and column names cannot be bound as parameters, so they are quoted with db::ident. The
    // amount goes through a double, which makes 950 read the same whichever way a backend writes
    // its decimals.
    QSqlQuery q = db::exec(S("SELECT %1, \"請款年月\", %2 FROM %3 ORDER BY 1, 2")
                               .arg(db::ident(code), db::ident(amount), db::ident(table)));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' +
                   QString::number(q.value(2).toDouble());
    return out;
}
QStringList receivables() {
    return ledger(S("請款銷帳單"), S("客戶代號"), S("已收金額"));
}
QStringList payables() {
    return ledger(S("付款銷帳單"), S("廠商代號"), S("已付金額"));
}

// Every row of the five written tables, for before/after comparisons.
QStringList allWritten() {
    QStringList out;
    for (const char* t : {"請款明細表", "請款銷帳單", "付款銷帳單"}) {
        QSqlQuery q = db::exec(S("SELECT * FROM %1").arg(db::ident(S(t))));
        QStringList rows;
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < q.record().count(); ++i)
                f << q.value(i).toString();
            rows << f.join(u'|');
        }
        // The SELECT has no ORDER BY, so the rows are sorted here; otherwise equal content could
        // compare as different.
        rows.sort();
        out << S(t) + u':' + rows.join(u';');
    }
    // The work tables enter with their row count alone. db::workTable gives the name to use for
    // this connection's own copy.
    for (const char* w : {"收款銷帳資料_暫存", "付款銷帳資料_暫存"})
        out << S(w) + u':' +
                   QString::number(db::scalar(S("SELECT COUNT(*) FROM %1").arg(db::workTable(S(w)))).toInt());
    return out;
}

// A month billed to a customer through finishing work.
void billedContract(const QString& no, const QString& customer, const QString& month, double amount) {
    order(no, {S("件"), QVariant(), QVariant(), QVariant(), QVariant(), customer});
    insert(S("訂單頭手"), {S("訂單單號"), S("請款年月"), S("小計")}, {no, month, amount});
}

void receipt(const QString& no, const QString& customer, const QString& month, double paid,
             double allowance) {
    if (!db::scalar(S(R"(SELECT 1 FROM "收款銷帳資料" WHERE "銷帳單號" = ?)"), {no}).isValid())
        insert(S("收款銷帳資料"), {S("銷帳單號"), S("客戶代號")}, {no, customer});
    const int n = db::scalar(S(R"(SELECT COUNT(*) FROM "收款銷帳明細" WHERE "銷帳單號" = ?)"), {no}).toInt();
    insert(S("收款銷帳明細"), {S("銷帳單號"), S("序"), S("請款年月"), S("本次沖帳"), S("折讓金額")},
           {no, n + 1, month, paid, allowance});
}

void vendorCost(const QString& no, const QString& vendor, const QString& month, double amount) {
    insert(S("訂單明細"), {S("訂單單號"), S("廠商代號"), S("請款年月"), S("金額")},
           {no, vendor, month, amount});
}

// The same header rule as in receipt(): the first call for a number decides the vendor. The detail
// lines carry no 序.
void payment(const QString& no, const QString& vendor, const QString& month, double paid, double allowance) {
    if (!db::scalar(S(R"(SELECT 1 FROM "付款銷帳資料" WHERE "付款單號" = ?)"), {no}).isValid())
        insert(S("付款銷帳資料"), {S("付款單號"), S("廠商代號")}, {no, vendor});
    insert(S("付款銷帳明細"), {S("付款單號"), S("請款年月"), S("本次沖帳"), S("折讓金額")},
           {no, month, paid, allowance});
}

// The customer and vendor the fixtures' documents name, for the cases whose stations save.
void fixtureParties() {
    insert(S("客戶資料"), {S("客戶代號"), S("客戶簡稱")}, {S("C01"), S("甲")});
    insert(S("廠商資料"), {S("廠商代號"), S("廠商簡稱")}, {S("V01"), S("乙")});
}

// Some of everything, for the all-or-nothing cases.
void shopFixture() {
    // A1 has no customer, so the ledgers come from B1 alone: C01 has 600 + 10 = 610 received and
    // V01 has 300 paid. A1 gives three billing lines, its own, the 另收 and the 收項, and B1 gives
    // one, four in all.
    order(S("A1"), {S("海報"), S("張"), S("4"), S("1"), S("2")});
    pricing(S("A1"), {S("1000"), S("令"), S("3.5"), 4, 0, 2, 3500.0, S("11401")});
    insert(S("訂單另收"), {S("訂單單號"), S("序"), S("內容"), S("小計")}, {S("A1"), 1, S("打孔"), 100.0});
    insert(S("訂單收項"), {S("訂單單號"), S("序"), S("品名"), S("小計")}, {S("A1"), 1, S("運費"), 50.0});
    billedContract(S("B1"), S("C01"), S("11401"), 1000);
    receipt(S("R1"), S("C01"), S("11401"), 600, 10);
    vendorCost(S("B1"), S("V01"), S("11401"), 800);
    payment(S("P1"), S("V01"), S("11401"), 300, 0);
}

} // namespace

class AccountsRebuildTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void orderLine_data();
    void orderLine();
    void olderSecondPricingRowGivesOneLine();
    void extraChargeAndChargeItemLines();
    void receivableLedger();
    void payableLedger();
    void failureAtAnyStepChangesNothing_data();
    void failureAtAnyStepChangesNothing();
    void secondRebuildGivesTheSameTables();
    void receiptSavedDuringRebuildWaits();
    void stationsRefillTheirOwnWorkTables();
    void windowAsksRunsAndReports();
};

void AccountsRebuildTest::orderLine_data() {
    QTest::addColumn<QVariantList>("orderValues");   // 印件名稱1, 單位, 色數正, 色數反, 台數
    QTest::addColumn<QVariantList>("pricingValues"); // empty: no pricing row
    QTest::addColumn<QString>("expected");
    const QVariantList none;
    // Without a pricing row the quantity, the unit price and the subtotal stay NULL, as the order
    // has no values for them; unit, colours and 台數 come from the order.
    QTest::newRow("no pricing: the order's values") << QVariantList{S("書"), S("本"), S("4"), S("1"), S("3")}
                                                    << none << S("書|<null>|本|<null>|4+1|3|<null>|1|0|訂單");
    QTest::newRow("pricing values win")
        << QVariantList{S("書"), S("本"), S("4"), S("1"), S("3")}
        << QVariantList{S("500"), S("令"), S("2.5"), 2, 0, 1.5, 1250.0, S("11401")}
        << S("書|500|令|2.5|2+0|1.5|1250|1|0|訂單");
    // A unit made up of blanks counts as missing, so the order's 本 is used, while the other
    // pricing values still win.
    QTest::newRow("blank unit falls back")
        << QVariantList{S("書"), S("本"), S("4"), S("1"), S("3")}
        << QVariantList{S("500"), S("   "), S("2"), 2, 2, 1, 100.0, S("11401")}
        << S("書|500|本|2|2+2|1|100|1|0|訂單");
    // Each missing number falls back on its own, and the order's text is taken with its blanks: "
    // 4 " and "1 " join to " 4 +1 ". The unit " 令 " is not blank, so it stays as stored.
    QTest::newRow("missing pricing numbers fall back, stored text untrimmed")
        << QVariantList{S("書"), S("本"), S(" 4 "), S("1 "), S(" 3")}
        << QVariantList{S("500"), S(" 令 "), S("2"), QVariant(), QVariant(), QVariant(), 100.0, S("11401")}
        << S("書|500| 令 |2| 4 +1 | 3|100|1|0|訂單");
    // The plus sign is written even when both colours are NULL, so the field is "+" and not NULL.
    QTest::newRow("colours missing on both sides")
        << QVariantList{S("書"), QVariant(), QVariant(), QVariant(), QVariant()} << none
        << S("書|<null>|<null>|<null>|+|<null>|<null>|1|0|訂單");
}

void AccountsRebuildTest::orderLine() {
    QFETCH(QVariantList, orderValues);
    QFETCH(QVariantList, pricingValues);
    QFETCH(QString, expected);
    order(S("O1"), orderValues);
    if (!pricingValues.isEmpty()) pricing(S("O1"), pricingValues);
    maintenance::RebuildAccounts();
    QCOMPARE(lines(S("O1")), QStringList{expected});
}

void AccountsRebuildTest::olderSecondPricingRowGivesOneLine() {
    // Two pricing rows must not double the line. The values come from the second, which has both
    // the later month and the later insert; this case does not tell which of the two decides.
    order(S("O2"), {S("卡"), S("張")});
    pricing(S("O2"), {S("10"), S("張"), S("1"), 1, 0, 1, 10.0, S("11312")});
    pricing(S("O2"), {S("20"), S("張"), S("2"), 1, 1, 1, 40.0, S("11401")});
    maintenance::RebuildAccounts();
    QCOMPARE(lines(S("O2")), QStringList{S("卡|20|張|2|1+1|1|40|1|0|訂單")});
}

void AccountsRebuildTest::extraChargeAndChargeItemLines() {
    order(S("O3"), {S("冊")});
    // The front colour without a back colour gives "1+". The lines print in the order 1 for the
    // order, 2 for 另收 and 3 for 收項, and 序 is copied from the source row.
    insert(S("訂單另收"),
           {S("訂單單號"), S("序"), S("內容"), S("數量"), S("單位"), S("單價"), S("正色"), S("反色"),
            S("台數"), S("小計")},
           {S("O3"), 2, S("燙金"), 100.0, S("張"), 1.5, 1.0, QVariant(), 2.0, 150.0});
    // A charge item has no colours and no 台數 of its own: its line shows empty text and 0, not
    // NULL.
    insert(S("訂單收項"), {S("訂單單號"), S("序"), S("品名"), S("數量"), S("單位"), S("單價"), S("小計")},
           {S("O3"), 1, S("運費"), 1.0, S("趟"), 300.0, 300.0});
    maintenance::RebuildAccounts();
    QCOMPARE(lines(S("O3")),
             (QStringList{S("冊|<null>|<null>|<null>|+|<null>|<null>|1|0|訂單"),
                          S("燙金|100|張|1.5|1+|2|150|2|2|另收"), S("運費|1|趟|300||0|300|3|1|收項")}));
}

void AccountsRebuildTest::receivableLedger() {
    billedContract(S("K1"), S("C01"), S("11401"), 1000);
    billedContract(S("K2"), S("C01 "), S("11401"), 500); // the same customer, stored with a blank
    billedContract(S("K3"), S("C02"), S("11402"), 700);
    billedContract(S("K4"), S("C03"), S("11402"), 100);
    receipt(S("R1"), S("C01"), S("11401"), 600, 0);
    receipt(S("R2"), S(" C01"), S("11401 "), 300, 50); // a second receipt, with an allowance
    receipt(S("R3"), S("C02"), S("11402"), 200, 0);
    receipt(S("R3"), S("C02"), S("11403"), 999, 0); // a month without billing: no row, not counted
    receipt(S("R4"), S("C09"), S("11402"), 5, 0);   // a customer billed nothing
    maintenance::RebuildAccounts();
    // C01 is one row although its code and month are stored with stray blanks: 600 + 300 received
    // + 50 allowance = 950. The amount billed does not appear. C03 has no receipt and still gets a
    // row, with 0.
    QCOMPARE(receivables(), (QStringList{S("C01|11401|950"), S("C02|11402|200"), S("C03|11402|0")}));
}

void AccountsRebuildTest::payableLedger() {
    vendorCost(S("K1"), S("V01"), S("11401"), 1000);
    vendorCost(S("K2"), S("V01 "), S("11401"), 200);
    vendorCost(S("K3"), S("V02"), S("11402"), 300);
    payment(S("P1"), S("V01"), S("11401"), 400, 0);
    payment(S("P2"), S("V01 "), S(" 11401"), 100, 20);
    payment(S("P3"), S("V02"), S("11405"), 50, 0);
    maintenance::RebuildAccounts();
    // V01 adds up to 400 + 100 + 20 = 520 across two spellings of its code. The payment of V02 is
    // for 11405, a month without costs, so its 11402 row stays at 0.
    QCOMPARE(payables(), (QStringList{S("V01|11401|520"), S("V02|11402|0")}));
}

void AccountsRebuildTest::failureAtAnyStepChangesNothing_data() {
    QTest::addColumn<int>("failingStep");
    // The rows follow the step constant, so a step added to the rebuild is covered once the
    // constant is raised.
    for (int step = 1; step <= maintenance::kAccountsRebuildSteps; ++step)
        QTest::newRow(qPrintable(QString::number(step))) << step;
}

void AccountsRebuildTest::failureAtAnyStepChangesNothing() {
    QFETCH(int, failingStep);
    shopFixture();
    // Stale content the rebuild would replace.
    insert(S("請款明細表"), {S("訂單單號"), S("類別"), S("品名")}, {S("舊"), S("訂單"), S("舊的")});
    insert(S("請款銷帳單"), {S("客戶代號"), S("請款年月"), S("已收金額")}, {S("C77"), S("11301"), 5.0});
    insert(S("付款銷帳單"), {S("廠商代號"), S("請款年月"), S("已付金額")}, {S("V77"), S("11301"), 6.0});
    // Fills the customer work table too, so that its row count belongs to the state that has to
    // come back.
    billing::RefillCustomerMonthTotals();
    const QStringList before = allWritten();
    try {
        // The callback throws from inside the rebuild, which stands in for a database error at
        // that step. The error must reach the caller unchanged after everything written so far is
        // rolled back.
        maintenance::RebuildAccounts([failingStep](int step) {
            if (step == failingStep) throw db::Error(S("injected failure"));
        });
        QFAIL("the failure did not come through");
    } catch (const db::Error& e) {
        QCOMPARE(e.message(), S("injected failure"));
    }
    QCOMPARE(allWritten(), before);
    // A transaction left open would take in the next statements on this connection.
    QVERIFY(!db::inTransaction());
}

void AccountsRebuildTest::secondRebuildGivesTheSameTables() {
    shopFixture();
    QList<int> steps;
    maintenance::RebuildAccounts([&steps](int step) { steps << step; });
    // Each step reports once, and the last report carries the full count, as the progress bar
    // needs to reach its end.
    QCOMPARE(steps.size(), maintenance::kAccountsRebuildSteps);
    QCOMPARE(steps.last(), maintenance::kAccountsRebuildSteps);
    const QStringList first = allWritten();
    QCOMPARE(receivables(), QStringList{S("C01|11401|610")});
    QCOMPARE(payables(), QStringList{S("V01|11401|300")});
    // The second run starts from tables that are already filled, so it would show amounts being
    // added to the old ones or lines being written twice.
    maintenance::RebuildAccounts();
    QCOMPARE(allWritten(), first);
}

void AccountsRebuildTest::receiptSavedDuringRebuildWaits() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    shopFixture();
    fixtureParties();
    db::closeConnection();
    // The three atomics are the handshake: the first tells B that the rebuild is under way,
    // receiptProcess tells A which server process to watch, and receiptDone tells A that B has
    // committed.
    QAtomicInt rebuildAtStep{0};
    QAtomicInt receiptDone{0};
    QAtomicInt receiptProcess{0};
    // Starts as true so that the case fails if the rebuild never gets to step 10. Station A alone
    // writes it, and it is read after both stations have ended.
    bool receiptFinishedBeforeCommit = true;
    // Station A rebuilds and lingers at step 10 until station B, saving a receipt line
    // meanwhile, either waits for it or is done.
    const QStringList results = testsupport::runTwoStations([&](int station) -> QStringList {
        if (station == 0) {
            maintenance::RebuildAccounts([&](int step) {
                if (step == 10) {
                    rebuildAtStep = 10;
                    // Zero means that B has not yet published its server process; waiting on it
                    // would watch nothing.
                    while (receiptProcess.loadAcquire() == 0)
                        QThread::msleep(2);
                    testsupport::waitUntilBlocking(receiptProcess.loadAcquire(),
                                                   [&] { return receiptDone.loadAcquire() == 1; });
                    // Taken while A's transaction is still open, so a receipt already done at this
                    // point was not held back by the rebuild.
                    receiptFinishedBeforeCommit = receiptDone.loadAcquire() == 1;
                }
            });
            return {S("A")};
        }
        // Published before B starts to wait for A; the other way round, each would wait for the
        // other.
        receiptProcess = testsupport::serverProcess();
        while (rebuildAtStep.loadAcquire() != 10)
            QThread::msleep(10);
        db::Transaction tx;
        receipt(S("R9"), S("C01"), S("11401"), 100, 0);
        // Adds to the amount in the ledger, as opposed to setting it. Having waited for A, it must
        // work on the rebuilt row: 610 + 100 = 710.
        db::exec(S(R"(UPDATE "請款銷帳單" SET "已收金額" = "已收金額" + 100
                      WHERE "客戶代號" = 'C01' AND "請款年月" = '11401')"));
        tx.commit();
        receiptDone = 1;
        return {S("B")};
    });
    QCOMPARE(results, (QStringList{S("A"), S("B")}));
    QVERIFY(!receiptFinishedBeforeCommit);
    const QStringList afterBoth = receivables();
    QCOMPARE(afterBoth, QStringList{S("C01|11401|710")});
    // Another rebuild counts the new receipt from its own line, 600 + 10 + 100 = 710, so the
    // ledger and the receipts agree. Had B's update been lost, the first check would show 610.
    maintenance::RebuildAccounts();
    QCOMPARE(receivables(), afterBoth);
}

void AccountsRebuildTest::stationsRefillTheirOwnWorkTables() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    billedContract(S("K1"), S("C01"), S("11401"), 1000);
    fixtureParties();
    db::closeConnection();
    // Goes from 0 to 1 when A has filled its table and to 2 when B has emptied its own, so A
    // counts after B's DELETE has run.
    QAtomicInt filled{0};
    const QStringList counts = testsupport::runTwoStations([&](int station) -> QStringList {
        db::Transaction tx;
        if (station == 0) {
            billing::RefillCustomerMonthTotals();
            filled = 1;
            // Station B empties and refills its own while A still reads.
            while (filled.loadAcquire() != 2)
                QThread::msleep(10);
        } else {
            while (filled.loadAcquire() != 1)
                QThread::msleep(10);
            // The same logical name leads each station to its own table, so this DELETE must not
            // touch A's row: A counts 1 and B counts 0.
            db::exec(S("DELETE FROM %1").arg(db::workTable(S("收款銷帳資料_暫存"))));
            filled = 2;
        }
        const int n =
            db::scalar(S("SELECT COUNT(*) FROM %1").arg(db::workTable(S("收款銷帳資料_暫存")))).toInt();
        tx.commit();
        return {QString::number(n)};
    });
    QCOMPARE(counts, (QStringList{S("1"), S("0")}));
}

void AccountsRebuildTest::windowAsksRunsAndReports() {
    shopFixture();
    const QString question = S("執行前請先確認其他人都離開本系統,確定執行帳款重整?");
    {
        ScriptedMessages declined;
        // With "no" the dialog must stop after the question, before it writes a single billing
        // line.
        declined.answers = {false};
        maintenance::AccountsRebuildDialog d;
        testsupport::screenshot(&d, S("accounts_rebuild.png"));
        d.RebuildAccounts();
        QCOMPARE(declined.texts(), QStringList{question});
        QCOMPARE(mtest::rows(S("請款明細表")), 0);
    }
    {
        // No answer is scripted, and the rebuild goes ahead, so an unscripted question counts as
        // confirmed.
        ScriptedMessages yes;
        maintenance::AccountsRebuildDialog d;
        d.RebuildAccounts();
        QCOMPARE(yes.texts(), (QStringList{question, S("帳款重整完畢!")}));
        QCOMPARE(yes.lastTitle(), S("資料儲存"));
        QCOMPARE(d.findChild<QProgressBar*>(S("ProgressBar1"))->value(), 100);
        // Three lines for A1 and one for B1, from the fixture.
        QCOMPARE(mtest::rows(S("請款明細表")), 4);
    }
    {
        // Removing a source table makes the rebuild fail with a real database error. PostgreSQL
        // needs CASCADE to drop a table that other objects depend on.
        db::execRaw(S(R"(DROP TABLE "訂單收項")") +
                    (testsupport::testBackend() == db::Backend::PostgreSQL ? S(" CASCADE") : QString()));
        ScriptedMessages failed;
        maintenance::AccountsRebuildDialog d;
        d.RebuildAccounts();
        QCOMPARE(failed.lastTitle(), S("帳款重整錯誤"));
        // The four lines of the earlier run are still there, so the failed rebuild took back
        // whatever it had already replaced.
        QCOMPARE(mtest::rows(S("請款明細表")), 4);
    }
}

ZANTHE_TEST_CLASS(AccountsRebuildTest)
#include "accounts_rebuild_test.moc"
