// The maintenance runs that take every customer's lock (the order data check, the
// accounts rebuild, history deletion) run again when a wait between two stations ends in
// a deadlock, as the saves do: the clerk is never told to try again.

#include "maintenance/accounts_rebuild_store.h"
#include "maintenance/history_deletion.h"
#include "maintenance/order_data_check.h"
#include "db/numbering.h"
#include "maintenance_testkit.h"
#include "masters/customer_lock.h"
#include "stations.h"
#include "testmain.h"

#include <QAtomicInt>
#include <QDir>
#include <QSemaphore>
#include <QTest>
#include <QThread>

using mtest::insert;
using mtest::s;

namespace {

const QString kDeadlockWords = QStringLiteral("另一工作站正在儲存相同的資料");

// What each run said: its failures' texts, empty when it went through.
QString checkOrdersRun() {
    QStringList out;
    for (const maintenance::StepFailure& f : maintenance::CheckOrderData({}, {}).failures)
        out << f.title + QStringLiteral(": ") + f.text;
    return out.join(u'\n');
}

QString rebuildAccountsRun() {
    try {
        maintenance::RebuildAccounts();
    } catch (const db::Error& e) {
        return e.text();
    }
    return {};
}

QString deleteHistoryRun() {
    const QString copy = QDir(testsupport::scratchDir()).filePath(QStringLiteral("deadlock-copy.db"));
    const maintenance::DestructiveResult r = maintenance::DeleteHistory(
        QStringLiteral("10405"), QStringLiteral("boss"), copy, [](const QString&) { return true; });
    return r.kind == maintenance::DestructiveResult::Done ? QString() : r.message;
}

} // namespace

class MaintenanceDeadlockTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void deadlockRunsAgain_data();
    void deadlockRunsAgain();
};

void MaintenanceDeadlockTest::deadlockRunsAgain_data() {
    QTest::addColumn<QString>("run");
    QTest::newRow("order data check") << "check";
    QTest::newRow("accounts rebuild") << "rebuild";
    QTest::newRow("history deletion") << "history";
}

// Another station has moved an order to another customer and, before its commit, asks for
// the two customers' lock while this station's run, holding every customer's lock, waits
// for that order's row. The server ends the run's wait, which came first, as a deadlock;
// the run goes again once the other station is done, and the order is as it moved. (On a
// loaded server the other station's wait may be the one ended; it goes again too.)
void MaintenanceDeadlockTest::deadlockRunsAgain() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL)
        QSKIP("SQLite's write lock lets no two stations wait on each other");
    QFETCH(QString, run);
    insert(s(u"使用者資料"), {s(u"使用者"), s(u"管理者")}, {QStringLiteral("boss"), QStringLiteral("Y")});
    for (const char* code : {"C1", "C2"})
        insert(s(u"客戶資料"), {s(u"客戶代號"), s(u"客戶簡稱")},
               {QString::fromUtf8(code), QStringLiteral("甲")});
    // An old order the history deletion takes and whose paper figures the check fills.
    insert(s(u"訂單作業"),
           {s(u"訂單單號"), s(u"客戶代號"), s(u"接單日期"), s(u"用紙數量1"), s(u"用紙令數"), s(u"用紙張數"),
            s(u"實數"), s(u"放數")},
           {QStringLiteral("104010001"), QStringLiteral("C1"), QStringLiteral("1040101"), 1000.0, 0, 0,
            QString(), QString()});
    const int running = testsupport::serverProcess();
    QSemaphore moved;
    QString otherFailure;
    QThread* other = QThread::create([&] {
        bool first = true;
        try {
            // Runs again on a deadlock as every save does: the server's check may end this
            // side's wait instead of the run's when the run's own check came before the cycle.
            db::retryOnCollision([&] {
                db::Transaction tx;
                db::exec(QStringLiteral(
                    R"(UPDATE "訂單作業" SET "客戶代號" = 'C2' WHERE "訂單單號" = '104010001')"));
                if (first) {
                    first = false;
                    moved.release();
                    if (!testsupport::waitUntilBlocking(running, [] { return false; }))
                        throw db::Error(QStringLiteral("the run never waited for the order"));
                }
                masters::LockCustomers({QStringLiteral("C1"), QStringLiteral("C2")});
                tx.commit();
            });
        } catch (const db::Error& e) {
            otherFailure = e.text();
        }
        db::closeConnection();
    });
    testsupport::noteTwoStations();
    other->start();
    moved.acquire();
    const QString said = run == u"check"     ? checkOrdersRun()
                         : run == u"rebuild" ? rebuildAccountsRun()
                                             : deleteHistoryRun();
    other->wait();
    delete other;
    QCOMPARE(otherFailure, QString());
    QVERIFY2(!said.contains(kDeadlockWords), qPrintable(said));
    QCOMPARE(said, QString());
    const QVariant customer = db::scalar(QStringLiteral(R"(SELECT "客戶代號" FROM "訂單作業")"));
    QVERIFY(!customer.isValid() || customer.toString() == QStringLiteral("C2"));
}

ZANTHE_TEST_CLASS(MaintenanceDeadlockTest)
#include "maintenance_deadlock_test.moc"
