// Two stations drawing proposed numbers at the same moment, save after save:
// customer codes, order numbers and voucher numbers of one date. Each save runs
// once (inside an outer transaction nothing retries), so a number taken twice
// would show as a refusal; none may be refused, repeated or lost.

#include "accounting/voucher_store.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "masters/customer_store.h"
#include "orders/order_save.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QMutex>
#include <QSet>
#include <QTest>
#include <barrier>
#include <functional>

namespace {

// Saves PostgreSQL runs per station; SQLite serialises its writers anyway.
int savesPerStation() {
    return testsupport::testBackend() == db::Backend::PostgreSQL ? 1000 : 100;
}

struct Tally {
    QStringList numbers;
    QStringList refusals;
};

// Runs `save` savesPerStation() times on each of two stations, both starting
// every save together; each save is one attempt.
Tally twoStations(const std::function<QString()>& save) {
    const int n = savesPerStation();
    std::barrier aligned(2);
    QMutex lock;
    Tally tally;
    testsupport::runTwoStations([&](int) {
        QStringList drawn;
        for (int i = 0; i < n; ++i) {
            aligned.arrive_and_wait();
            try {
                db::Transaction once; // joined by the save: no retry inside it
                const QString number = save();
                once.commit();
                drawn << number;
            } catch (const db::Error& e) {
                QMutexLocker l(&lock);
                tally.refusals << e.text();
            }
        }
        QMutexLocker l(&lock);
        tally.numbers += drawn;
        return QStringList{};
    });
    return tally;
}

int rows(const QString& table) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(table))).toInt();
}

} // namespace

class NumberingStationsTest : public testsupport::DbTestCase {
    Q_OBJECT

    void check(const Tally& t, const QString& table, int before) {
        const int n = savesPerStation();
        QCOMPARE(t.refusals.mid(0, 3), QStringList{});
        QCOMPARE(t.numbers.size(), 2 * n);
        QCOMPARE(QSet<QString>(t.numbers.begin(), t.numbers.end()).size(), 2 * n);
        QCOMPARE(rows(table) - before, 2 * n);
    }

private Q_SLOTS:
    void init() {
        DbTestCase::init();
        core::setTodayForTests(QDate(2026, 12, 17));
    }
    void cleanup() {
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    void proposedCustomerCodes() {
        const int before = rows(QStringLiteral("客戶資料"));
        db::closeConnection();
        const Tally t = twoStations([] {
            masters::Customer c = masters::NewCustomerDefaults(QStringLiteral("1151217"));
            c.客戶簡稱 = QStringLiteral("客戶");
            return masters::SaveCustomer(c, {}, nullptr, true).客戶代號;
        });
        check(t, QStringLiteral("客戶資料"), before);
    }

    void newOrderNumbers() {
        testsupport::insertRow(QStringLiteral("客戶資料"), {"客戶代號", "客戶簡稱", "發票稅率"},
                               QVariantList{"C1", "ABC", 5.0});
        db::closeConnection();
        const Tally t = twoStations([] {
            orders::OrderSaveRequest r;
            r.write.kind = orders::OrderWrite::New;
            r.write.fields.接單日期 = QStringLiteral("1151217");
            r.write.fields.客戶代號 = QStringLiteral("C1");
            r.write.fields.印件名稱1 = QStringLiteral("型錄");
            r.write.fields.台數 = QStringLiteral("1");
            r.locks = {"0", "0", "admin", ""};
            return orders::SaveOrderRecord(r);
        });
        check(t, QStringLiteral("訂單作業"), 0);
        for (const QString& no : t.numbers)
            QVERIFY2(no.startsWith(QLatin1String("11512")), qPrintable(no));
    }

    void vouchersOfOneDate() {
        testsupport::loadTestChart();
        db::closeConnection();
        const Tally t = twoStations([] {
            accounting::VoucherSave s;
            s.date = QStringLiteral("1151217");
            const auto side = [](const QString& code, const QString& amount) {
                return QStringList{code, QStringLiteral("任意"), amount, QStringLiteral("銷X"), QStringLiteral("說明")};
            };
            s.lines = {side(QStringLiteral("1101"), QStringLiteral("500")) + side({}, QStringLiteral("0")),
                       side({}, QStringLiteral("0")) + side(QStringLiteral("4101"), QStringLiteral("500"))};
            return accounting::SaveHandVoucher(s);
        });
        check(t, QStringLiteral("轉帳傳票作業"), 0);
        for (const QString& id : t.numbers)
            QVERIFY2(id.startsWith(QLatin1String("1151217")) && id.size() == 11, qPrintable(id));
    }
};

ZANTHE_TEST_CLASS(NumberingStationsTest)
#include "numbering_stations_test.moc"
