// A customer's statement figures under two stations. Station B's step keeps its
// transaction open while station A's step of the same customer runs: A must wait for
// B (the customer's lock), and once both committed every 前期未收 agrees with the
// history, every stored month figure with the whole recompute, and each step's own
// rows are there. On PostgreSQL (READ COMMITTED) A's reads would otherwise miss B's
// work; SQLite serialises its writers, so there the same rows run one after the other.

#include "db/db.h"
#include "orders/order_save.h"
#include "receivable_figures.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <atomic>
#include <barrier>

namespace {

using namespace receivable;

const QStringList kMonths{QStringLiteral("11401"), QStringLiteral("11402"), QStringLiteral("11403"),
                          QStringLiteral("11404"), QStringLiteral("11405")};
const QStringList kCustomers{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C9")};

QString billingMonthOf(const QString& no) {
    return db::scalar(QStringLiteral(R"(SELECT "請款年月" FROM "訂單印工" WHERE "訂單單號" = ?)"), {no})
        .toString()
        .trimmed();
}

// The order window's save of a stored order under another customer.
void moveOrderTo(const QString& no, const QString& customer) {
    orders::OrderSaveRequest r;
    r.write.kind = orders::OrderWrite::Update;
    r.write.shownOrderNumber = no;
    auto& f = r.write.fields;
    f.訂單單號 = no;
    f.接單日期 = QStringLiteral("1140101");
    f.客戶代號 = customer;
    f.印件名稱1 = QStringLiteral("型錄");
    f.開數1 = QStringLiteral("菊8K");
    f.台數 = QStringLiteral("1");
    r.billingMonth = billingMonthOf(no);
    r.locks = kAdmin;
    orders::SaveOrderRecord(r);
}

void renameCustomer(const QString& from, const QString& to) {
    masters::Customer c;
    if (!masters::ReadCustomer(from, c)) throw db::StaleRecord();
    c.客戶代號 = to;
    masters::SaveCustomer(c, from);
}

// The code C1 goes by now: C9 once a step renamed it.
QString currentCodeOfC1() {
    return db::scalar(QStringLiteral(R"(SELECT 1 FROM "客戶資料" WHERE "客戶代號" = 'C1')")).isValid()
               ? QStringLiteral("C1")
               : QStringLiteral("C9");
}

QString receiptOfFixture() {
    return db::scalar(QStringLiteral(R"(SELECT MIN("銷帳單號") FROM "收款銷帳資料")")).toString().trimmed();
}

enum class Kind { Price, Receipt, DeleteReceipt, ContractJob, OrderCustomer, RenameCustomer };

// One station's step: what it is done on (an order or C1's month) and with what.
struct StationStep {
    Kind kind = Kind::Price;
    QString order, amount, month, customer;
    QString date = kToday; // a receipt's: another day draws another number
};

// Runs the step as its store's save; a receipt's number back.
QString run(const StationStep& s, const QString& fixtureReceipt) {
    switch (s.kind) {
    case Kind::Price:
        price(s.order, s.amount, s.month);
        return {};
    case Kind::Receipt: {
        const QString n = receive(QStringLiteral("C1"), s.month, s.amount.toDouble(), 0, s.date);
        if (n.isEmpty()) throw db::Error(QStringLiteral("「%1」月沒有未收金額。").arg(s.month));
        return n;
    }
    case Kind::DeleteReceipt:
        billing::DeleteReceipt(fixtureReceipt);
        return {};
    case Kind::ContractJob:
        contractJob(s.order, s.amount, s.month);
        return {};
    case Kind::OrderCustomer:
        moveOrderTo(s.order, s.customer);
        return {};
    case Kind::RenameCustomer:
        renameCustomer(QStringLiteral("C1"), s.customer);
        return {};
    }
    return {};
}

// What of the step's own work is not in the database after both committed.
QStringList missingOf(const StationStep& s, const QString& result, const QString& fixtureReceipt) {
    QStringList out;
    const auto expect = [&](const QString& what, const QVariant& stored, const QString& wanted) {
        const QString got = stored.toString().trimmed();
        if (got != wanted) out << QStringLiteral("%1: %2, not %3").arg(what, got, wanted);
    };
    const auto amount = [](const QVariant& v) { return QString::number(db::val(v)); };
    switch (s.kind) {
    case Kind::Price:
        expect(s.order + QStringLiteral(" billing month"), billingMonthOf(s.order), s.month);
        expect(s.order + QStringLiteral(" billed"),
               amount(db::scalar(
                   QStringLiteral(R"(SELECT SUM(val("小計")) FROM "請款明細表" WHERE "訂單單號" = ?)"),
                   {s.order})),
               s.amount);
        break;
    case Kind::Receipt:
        expect(QStringLiteral("receipt ") + result + QStringLiteral(" customer"),
               db::scalar(QStringLiteral(R"(SELECT "客戶代號" FROM "收款銷帳資料" WHERE "銷帳單號" = ?)"),
                          {result}),
               currentCodeOfC1());
        expect(
            QStringLiteral("receipt ") + result + QStringLiteral(" applied"),
            amount(db::scalar(
                QStringLiteral(
                    R"(SELECT SUM("本次沖帳") FROM "收款銷帳明細" WHERE "銷帳單號" = ? AND "請款年月" = ?)"),
                {result, s.month})),
            s.amount);
        break;
    case Kind::DeleteReceipt:
        expect(QStringLiteral("receipt ") + fixtureReceipt + QStringLiteral(" lines left"),
               db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "收款銷帳明細" WHERE "銷帳單號" = ?)"),
                          {fixtureReceipt}),
               QStringLiteral("0"));
        break;
    case Kind::ContractJob:
        expect(s.order + QStringLiteral(" contract job month"),
               db::scalar(QStringLiteral(R"(SELECT "請款年月" FROM "訂單頭手" WHERE "訂單單號" = ?)"),
                          {s.order}),
               s.month);
        expect(s.order + QStringLiteral(" contract job"),
               amount(db::scalar(QStringLiteral(R"(SELECT "小計" FROM "訂單頭手" WHERE "訂單單號" = ?)"),
                                 {s.order})),
               s.amount);
        break;
    case Kind::OrderCustomer:
        expect(s.order + QStringLiteral(" customer"),
               db::scalar(QStringLiteral(R"(SELECT "客戶代號" FROM "訂單作業" WHERE "訂單單號" = ?)"),
                          {s.order}),
               s.customer);
        break;
    case Kind::RenameCustomer:
        for (const char* table : {"客戶資料", "訂單作業", "收款銷帳資料", "請款銷帳單"})
            expect(QStringLiteral("rows of C1 in ") + QString::fromUtf8(table),
                   db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM %1 WHERE "客戶代號" = 'C1')")
                                  .arg(db::ident(QString::fromUtf8(table)))),
                   QStringLiteral("0"));
        expect(QStringLiteral("customer ") + s.customer,
               db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "客戶資料" WHERE "客戶代號" = ?)"),
                          {s.customer}),
               QStringLiteral("1"));
        break;
    }
    return out;
}

// Two customers at 5 %: C1 billed in 11402 (A1 600, A2 1000), 11403 (A1's contract job
// 333) and 11404 (A3 2000), 500 of 11402 received; C2 billed 810 in 11401.
void smallShop() {
    testsupport::loadTestChart();
    customer(QStringLiteral("C1"), QStringLiteral("5"));
    customer(QStringLiteral("C2"), QStringLiteral("5"));
    for (const auto& [no, c] : {std::pair{"A1", "C1"}, {"A2", "C1"}, {"A3", "C1"}, {"B1", "C2"}})
        order(QString::fromLatin1(no), QString::fromLatin1(c));
    price(QStringLiteral("A1"), QStringLiteral("600"), QStringLiteral("11402"));
    price(QStringLiteral("A2"), QStringLiteral("1000"), QStringLiteral("11402"));
    price(QStringLiteral("A3"), QStringLiteral("2000"), QStringLiteral("11404"));
    price(QStringLiteral("B1"), QStringLiteral("810"), QStringLiteral("11401"));
    contractJob(QStringLiteral("A1"), QStringLiteral("333"), QStringLiteral("11403"));
    receive(QStringLiteral("C1"), QStringLiteral("11402"), 500);
}

// The figures against the history and the recompute, once no station writes.
QStringList figureProblems() {
    return mismatchesOfRuns(kCustomers, kMonths) + ledgerAgainstRecompute();
}

// What the user may be shown: no English (a server's own words, "deadlock", "ERROR").
bool chinese(const QString& text) {
    static const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
    return !english.match(text).hasMatch();
}

struct Interleaved {
    QString bResult, aResult, aRefusal;
    bool waited = false; // A was seen waiting for B's transaction
};

// B's step with its transaction held open; A's step meanwhile on a station of its own;
// B commits once A is seen waiting for it (or finished without), then A finishes.
Interleaved interleave(const StationStep& b, const StationStep& a, const QString& fixtureReceipt) {
    const bool pg = testsupport::testBackend() == db::Backend::PostgreSQL;
    Interleaved out;
    std::atomic<int> aServer{0};
    std::atomic<bool> aDone{false};
    db::Transaction held;
    out.bResult = run(b, fixtureReceipt);
    QThread* station = QThread::create([&] {
        try {
            aServer = pg ? testsupport::serverProcess() : -1;
            out.aResult = run(a, fixtureReceipt);
        } catch (const db::Error& e) {
            out.aRefusal = e.text();
        }
        db::closeConnection();
        aDone = true;
    });
    station->start();
    if (pg) {
        while (aServer == 0 && !aDone)
            QThread::msleep(1);
        out.waited = testsupport::waitUntilBlocking(aServer, [&] { return aDone.load(); });
    } else {
        // A's BEGIN IMMEDIATE waits for the write lock B holds (up to the busy timeout).
        QThread::msleep(300);
        out.waited = !aDone;
    }
    held.commit();
    if (!station->wait(60000)) qFatal("station A did not finish");
    delete station;
    return out;
}

StationStep priced(const char* order, const char* amount, const char* month) {
    return {
        Kind::Price, QString::fromLatin1(order), QString::fromLatin1(amount), QString::fromLatin1(month), {}};
}
StationStep receipt(const char* amount, const char* month, const QString& date = kToday) {
    return {Kind::Receipt, {}, QString::fromLatin1(amount), QString::fromLatin1(month), {}, date};
}

} // namespace

Q_DECLARE_METATYPE(StationStep)

class ReceivableStationsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void bWaitedFor_data() {
        QTest::addColumn<StationStep>("b");
        QTest::addColumn<StationStep>("a");
        // A customer renamed under a receipt may refuse the receipt (its customer is gone).
        QTest::addColumn<bool>("aMayBeRefused");
        QTest::newRow("repriced in 11404 | receipt of 11402")
            << priced("A3", "2400", "11404") << receipt("300", "11402") << false;
        QTest::newRow("repriced in 11402 | another order moved out of 11402")
            << priced("A1", "900", "11402") << priced("A2", "1000", "11403") << false;
        // Receipts of two days: a number taken twice would rerun A's save after B's commit.
        QTest::newRow("receipt of 11404 | receipt of 11402")
            << receipt("200", "11404") << receipt("300", "11402", QStringLiteral("1140521")) << false;
        QTest::newRow("order to another customer | receipt")
            << StationStep{Kind::OrderCustomer, QStringLiteral("A3"), {}, {}, QStringLiteral("C2")}
            << receipt("300", "11402") << false;
        QTest::newRow("customer code changed | receipt of it")
            << StationStep{Kind::RenameCustomer, {}, {}, {}, QStringLiteral("C9")} << receipt("300", "11402")
            << true;
        QTest::newRow("contract job | receipt deleted")
            << StationStep{Kind::ContractJob,
                           QStringLiteral("A3"),
                           QStringLiteral("500"),
                           QStringLiteral("11404"),
                           {}}
            << StationStep{Kind::DeleteReceipt, {}, {}, {}, {}} << false;
        QTest::newRow("order moved out of 11402 | repriced in 11402")
            << priced("A1", "600", "11404") << priced("A2", "1300", "11402") << false;
        QTest::newRow("repriced in 11402 | order moved out of 11402")
            << priced("A2", "1300", "11402") << priced("A1", "600", "11404") << false;
        // B's rows and A's do not meet: only the customer's lock makes A wait.
        QTest::newRow("order moved to the next month | repriced in 11404")
            << priced("A1", "600", "11403") << priced("A3", "2400", "11404") << false;
    }

    void bWaitedFor() {
        QFETCH(StationStep, b);
        QFETCH(StationStep, a);
        QFETCH(bool, aMayBeRefused);
        smallShop();
        const QString fixtureReceipt = receiptOfFixture();
        QVERIFY(!fixtureReceipt.isEmpty());
        QCOMPARE(figureProblems(), QStringList());
        const Interleaved i = interleave(b, a, fixtureReceipt);
        QStringList problems;
        if (!i.waited) problems << QStringLiteral("station A did not wait for station B");
        if (!i.aRefusal.isEmpty() && (!aMayBeRefused || !chinese(i.aRefusal)))
            problems << QStringLiteral("station A refused: ") + i.aRefusal;
        problems += figureProblems();
        problems += missingOf(b, i.bResult, fixtureReceipt);
        if (i.aRefusal.isEmpty())
            problems += missingOf(a, i.aResult, fixtureReceipt);
        else if (db::val(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "收款銷帳資料")"))) != 1)
            problems << QStringLiteral("station A refused, yet its receipt is stored");
        problems.removeDuplicates(); // the runs of one statement repeat its mismatch
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

ZANTHE_TEST_CLASS(ReceivableStationsTest)
#include "receivable_stations_test.moc"
