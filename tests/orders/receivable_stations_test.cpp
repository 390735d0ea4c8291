// A customer's statement figures under two stations. Station B's step keeps its
// transaction open while station A's step of the same customer runs: A must wait for
// B (the customer's lock), and once both committed every 前期未收 agrees with the
// history, every stored month figure with the whole recompute, and each step's own
// rows are there. On PostgreSQL (READ COMMITTED) A's reads would otherwise miss B's
// work; SQLite lets one writer in at a time, so there A waits for B's write lock. Then a
// seeded run of two stations at their natural timing.

#include "billing/allowance_store.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "invoices/invoice_store.h"
#include "invoices/register_store.h"
#include "orders/extra_charges_store.h"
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
#include <cmath>
#include <optional>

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

enum class Kind {
    Price,
    Receipt,
    DeleteReceipt,
    ContractJob,
    OrderCustomer,
    RenameCustomer,
    DeleteCustomer,
    // A document of `customer` as a window that looked the customer up earlier saves it.
    NewOrder,
    ExtraCharges,
    PricingFlag, // the order taken out of its printing-work billing, or (an order left out) back in
    Invoice,
    RegisterEntry,
    Certificate,
    ReceiptAsShown,
    StatementNotes
};

// One station's step: what it is done on (an order or C1's month) and with what.
struct StationStep {
    Kind kind = Kind::Price;
    QString order, amount, month, customer;
    QString date = kToday; // a receipt's: another day draws another number
};

// A new order of the customer, priced `amount` into `month`.
void newOrder(const StationStep& s) {
    orders::OrderSaveRequest r;
    r.write.kind = orders::OrderWrite::New;
    auto& f = r.write.fields;
    f.訂單單號 = s.order;
    f.接單日期 = QStringLiteral("1140201");
    f.客戶代號 = s.customer;
    f.印件名稱1 = QStringLiteral("型錄");
    f.開數1 = QStringLiteral("菊8K");
    f.台數 = QStringLiteral("1");
    r.locks = kAdmin;
    orders::SaveOrderRecord(r);
    price(s.order, s.amount, s.month);
}

void extraCharges(const StationStep& s) {
    orders::SaveExtraCharges(
        orders::ExtraCharges::Receipts, s.order,
        {{QStringLiteral("運費"), QStringLiteral("1"), QStringLiteral("式"), s.amount, s.amount}}, kToday,
        kAdmin);
}

void invoiceOf(const StationStep& s) {
    invoices::Invoice inv;
    inv.number = QStringLiteral("AB12345678");
    inv.date = QStringLiteral("114-04-30");
    inv.period = core::InvoicePeriodOf(QStringLiteral("114/04/30"));
    inv.time = QStringLiteral("09:00");
    inv.customerCode = s.customer;
    inv.taxId = QStringLiteral("12345678");
    inv.billingMonth = s.month;
    inv.net = s.amount.toDouble();
    inv.tax = core::TaxOf(inv.net, 5);
    inv.total = inv.net + inv.tax;
    inv.lines = {{QStringLiteral("P1"), QStringLiteral("印刷"), 1, inv.net, inv.net}};
    invoices::SaveNewInvoice(inv, {});
}

void registerEntryOf(const StationStep& s) {
    invoices::RegisterEntry e;
    e.number = QStringLiteral("CD12345678");
    e.date = QStringLiteral("1140430");
    e.partyCode = s.customer;
    e.partyName = s.customer + QStringLiteral("印刷");
    e.amount = s.amount.toDouble();
    e.tax = core::TaxOf(e.amount, 5);
    e.total = e.amount + e.tax;
    invoices::saveEntry(invoices::customerRegister(), e);
}

// An allowance on the customer's invoice of the month, the customer as the seller the
// certificate keeps under 客戶代號.
void certificateOf(const StationStep& s) {
    billing::Certificate c;
    c.日期 = kToday;
    c.party[0] = {s.customer, s.customer + QStringLiteral("印刷"), {}, {}, QStringLiteral("12345678")};
    c.作業人員代號 = QStringLiteral("E1");
    c.作業人員 = QStringLiteral("王小明");
    billing::CertificateLine l;
    l.聯式 = QStringLiteral("3");
    l.年 = QStringLiteral("114");
    l.月 = QStringLiteral("04");
    l.日 = QStringLiteral("30");
    l.字軌 = QStringLiteral("AB");
    l.號碼 = QStringLiteral("12345678");
    l.品名 = QStringLiteral("印刷");
    l.數量 = 1;
    l.單價 = l.金額 = s.amount.toDouble();
    l.應稅 = QStringLiteral("V");
    l.稅額 = billing::CertificateLineTax(core::Exact(l.金額), l.應稅).toDouble();
    c.lines << l;
    billing::saveCertificate(c);
}

// A receipt of the customer's month as its window listed the month before.
QString receiptAsShown(const StationStep& s) {
    billing::ReceiptSave r;
    r.proposedNumber = billing::ProposeReceiptNumber(s.date);
    r.receipt.number = r.proposedNumber;
    r.receipt.customer = s.customer;
    r.receipt.date = s.date;
    r.receipt.cash = s.amount.toDouble();
    billing::ReceiptLine l;
    l.month = s.month;
    l.billed = l.open = 1600;
    l.applied = r.receipt.cash;
    r.receipt.lines = {l};
    return billing::SaveReceipt(r);
}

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
    case Kind::DeleteCustomer:
        masters::DeleteCustomer(s.customer);
        return {};
    case Kind::NewOrder:
        newOrder(s);
        return {};
    case Kind::ExtraCharges:
        extraCharges(s);
        return {};
    case Kind::PricingFlag:
        orders::SavePricingFlag(s.order, orders::PricingFlag::Printing,
                                !*orders::ReadPricingFlag(s.order, orders::PricingFlag::Printing), kAdmin);
        return {};
    case Kind::Invoice:
        invoiceOf(s);
        return {};
    case Kind::RegisterEntry:
        registerEntryOf(s);
        return {};
    case Kind::Certificate:
        certificateOf(s);
        return {};
    case Kind::ReceiptAsShown:
        return receiptAsShown(s);
    case Kind::StatementNotes:
        billing::SaveStatementNotes(s.customer, {{s.month, QStringLiteral("本月說明")}});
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
    case Kind::ExtraCharges:
        expect(s.order + QStringLiteral(" extra charges"),
               amount(db::scalar(QStringLiteral(R"(SELECT "另收小計1" FROM "訂單作業" WHERE "訂單單號" = ?)"),
                                 {s.order})),
               s.amount);
        break;
    case Kind::DeleteCustomer:
        expect(QStringLiteral("customer ") + s.customer,
               db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "客戶資料" WHERE "客戶代號" = ?)"),
                          {s.customer}),
               QStringLiteral("0"));
        break;
    case Kind::PricingFlag:
        expect(s.order + QStringLiteral(" taken out of its billing"),
               db::scalar(QStringLiteral(R"(SELECT "印工批價" FROM "訂單作業" WHERE "訂單單號" = ?)"),
                          {s.order}),
               QStringLiteral("Y"));
        break;
    case Kind::NewOrder: // saved only under a customer that is there: judged by the caller
    case Kind::Invoice:
    case Kind::RegisterEntry:
    case Kind::Certificate:
    case Kind::ReceiptAsShown:
    case Kind::StatementNotes:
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
    testsupport::insertRow(
        QStringLiteral("業務資料"), {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱")},
        QStringList{QStringLiteral("E1"), QStringLiteral("王小明")}); // the certificates' clerk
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

// --- the seeded run ---

int roundsOfRun() {
    const int n = qEnvironmentVariableIntValue("ZANTHE_STATIONS_ROUNDS");
    return n > 0 ? n : 200;
}

quint32 seedOfRun() {
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("ZANTHE_STATIONS_SEED").toUInt(&ok);
    return ok ? seed : 11404;
}

double billedAmountOf(const QString& no) {
    return db::val(db::scalar(
        QStringLiteral(R"(SELECT SUM(val("小計")) FROM "請款明細表" WHERE "訂單單號" = ?)"), {no}));
}

QStringList receiptsOf(const QString& customer) {
    QStringList out;
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "銷帳單號" FROM "收款銷帳資料" WHERE "客戶代號" = ?)"), {customer});
    while (q.next())
        out << db::text(q, 0);
    return out;
}

// A receipt of C1 as its window loaded it, its first line's write-off lowered to a
// random part of it.
void editReceipt(const QString& number, QRandomGenerator& rng) {
    const std::optional<billing::Receipt> loaded = billing::LoadReceipt(number);
    if (!loaded || loaded->lines.isEmpty()) return;
    billing::ReceiptSave s;
    s.receipt = *loaded;
    s.receipt.lines[0].applied = rng.bounded(int(std::max(0.0, loaded->lines[0].applied)) + 1);
    s.receipt.cash = billing::AppliedTotal(s.receipt.lines) - s.receipt.cheque;
    s.storedNumber = number;
    s.asLoaded = loaded;
    billing::SaveReceipt(s);
}

// One random step of a station on C1 (and the orders it may hand to C2), chosen from
// what the station reads first, as its window would: C1 goes by C9 while a step has
// renamed it, and the other station may rename it between that read and the save.
// `what` says what it tries, first.
void randomStep(QRandomGenerator& rng, QString& what) {
    static const QStringList orders{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
    const QString no = orders[rng.bounded(int(orders.size()))];
    const QString month = kMonths[rng.bounded(int(kMonths.size()))];
    const QString amount = QString::number(100 * (1 + rng.bounded(30)));
    const QString c1 = currentCodeOfC1();
    switch (rng.bounded(8)) {
    case 0:
        what = QStringLiteral("reprice ") + no;
        price(no, amount, billingMonthOf(no));
        return;
    case 1:
        what = QStringLiteral("move ") + no + u' ' + month;
        price(no, QString::number(billedAmountOf(no)), month);
        return;
    case 2: {
        QVector<billing::ReceiptLine> open;
        for (const billing::ReceiptLine& l : billing::OpenMonths(c1))
            if (l.open >= 2) open << l;
        if (open.isEmpty()) {
            what = QStringLiteral("nothing open");
            return;
        }
        const billing::ReceiptLine& l = open[rng.bounded(int(open.size()))];
        what = QStringLiteral("receipt ") + l.month;
        // Never the whole month: a month paid in full settles its orders for good.
        receive(c1, l.month, std::min(std::floor(l.open) - 1, 50.0 * (1 + rng.bounded(6))));
        return;
    }
    case 3:
    case 4: {
        const QStringList receipts = receiptsOf(c1);
        if (receipts.isEmpty()) {
            what = QStringLiteral("no receipt");
            return;
        }
        const QString n = receipts[rng.bounded(int(receipts.size()))];
        if (rng.bounded(2) == 0) {
            what = QStringLiteral("edit ") + n;
            editReceipt(n, rng);
            return;
        }
        what = QStringLiteral("delete ") + n;
        billing::DeleteReceipt(n);
        return;
    }
    case 5:
        what = QStringLiteral("contract job ") + no + u' ' + month;
        contractJob(no, QString::number(50 * (1 + rng.bounded(10))), month);
        return;
    case 6: {
        const QString to = c1 == u"C1" ? QStringLiteral("C9") : QStringLiteral("C1");
        what = QStringLiteral("rename ") + c1 + u' ' + to;
        renameCustomer(c1, to);
        return;
    }
    default: {
        const QString now =
            db::scalar(QStringLiteral(R"(SELECT "客戶代號" FROM "訂單作業" WHERE "訂單單號" = ?)"), {no})
                .toString()
                .trimmed();
        what = QStringLiteral("customer of ") + no;
        moveOrderTo(no, now == c1 ? QStringLiteral("C2") : c1);
        return;
    }
    }
}

// What the user was shown, by kind: a busy database may be met (and is counted), a
// refusal in Chinese is the store's answer; a deadlock or English is a fault.
struct Shown {
    QMap<QString, int> refusals, busy; // by their words, figures left out
    QStringList faults;
    int committed = 0;
    void add(const db::Error& e) {
        const QString text = e.text(), code = e.nativeCode();
        if (code == u"40P01" || code == u"40001" || !chinese(text))
            faults << QStringLiteral("(%1) %2").arg(code, text);
        else if (code == u"55P03" || code == u"5" || code == u"6" || text.contains(QStringLiteral("使用中")))
            ++busy[kind(text)];
        else
            ++refusals[kind(text.section(u'\n', 0, 0))];
    }
    static QString kind(QString text) {
        static const QRegularExpression figure(QStringLiteral("[0-9]+"));
        return text.replace(figure, QStringLiteral("#"));
    }
};

struct Rounds {
    Shown shown;
    QStringList wrong; // the first round whose figures are wrong, and what its steps were
    int done = 0;
};

// `rounds` rounds of two stations started together, each doing a random step; after
// each round, with both stations idle, the figures against the history and the recompute.
Rounds twoStationRounds(int rounds, quint32 seed) {
    QMutex lock;
    Rounds out;
    Shown& shown = out.shown;
    QStringList& wrong = out.wrong;
    QStringList steps[2];
    std::atomic<bool> stop{false};
    std::atomic<int> round{0};
    std::barrier start(2);
    auto check = [&]() noexcept {
        try {
            QStringList problems = figureProblems() + testsupport::codesNamingNoMaster();
            problems.removeDuplicates();
            if (!problems.isEmpty()) {
                wrong << QStringLiteral("round %1 (%2 ∥ %3):")
                             .arg(round.load())
                             .arg(steps[0].join(u','), steps[1].join(u','))
                      << problems;
                stop = true;
            }
        } catch (const db::Error& e) {
            wrong << QStringLiteral("round %1: the check failed: %2").arg(round.load()).arg(e.text());
            stop = true;
        }
        ++round;
        steps[0].clear();
        steps[1].clear();
    };
    std::barrier done(2, check);
    testsupport::runTwoStations(
        [&](int which) {
            QRandomGenerator rng(seed * 2 + quint32(which));
            while (!stop && round < rounds) {
                start.arrive_and_wait();
                QString what;
                try {
                    randomStep(rng, what);
                    steps[which] << what;
                    QMutexLocker l(&lock);
                    ++shown.committed;
                } catch (const db::Error& e) {
                    steps[which] << what + QStringLiteral(" refused");
                    QMutexLocker l(&lock);
                    shown.add(e);
                } catch (const std::exception& e) {
                    steps[which] << what + QStringLiteral(" failed");
                    QMutexLocker l(&lock);
                    shown.faults << what + QStringLiteral(": ") + QString::fromUtf8(e.what());
                }
                done.arrive_and_wait();
            }
            return QStringList{};
        },
        std::max(120000, rounds * 1000));

    out.done = round;
    return out;
}

// A step of A's on a document of `customer` (C1 while B renames it, or a code that never
// was a customer's) and whether its store refuses it: an order's pricing, extra charges
// and contract job bill the customer the order is stored under, so C1's order followed
// the rename and is billed under C9, while an order left under a missing code is not
// billed at all.
struct DocumentCase {
    const char* name;
    Kind kind;
    const char* order;
    bool refusedUnderRename;
};
const DocumentCase kDocumentCases[] = {
    {"new order priced 400 into 11402", Kind::NewOrder, "N1", true},
    {"order moved to it", Kind::OrderCustomer, "B1", true},
    {"pricing of its order", Kind::Price, "A2", false},
    {"extra charges of its order", Kind::ExtraCharges, "A2", false},
    {"its order's pricing mark", Kind::PricingFlag, "A2", false},
    {"contract job of its order", Kind::ContractJob, "A2", false},
    {"invoice of 11404", Kind::Invoice, "", true},
    {"invoice register entry", Kind::RegisterEntry, "", true},
    {"allowance certificate on its invoice", Kind::Certificate, "", true},
    {"receipt of 11402", Kind::ReceiptAsShown, "", true},
    {"statement notes", Kind::StatementNotes, "", true},
};

StationStep priced(const char* order, const char* amount, const char* month) {
    return {
        Kind::Price, QString::fromLatin1(order), QString::fromLatin1(amount), QString::fromLatin1(month), {}};
}
StationStep receipt(const char* amount, const char* month, const QString& date = kToday) {
    return {Kind::Receipt, {}, QString::fromLatin1(amount), QString::fromLatin1(month), {}, date};
}

} // namespace

Q_DECLARE_METATYPE(StationStep)
Q_DECLARE_METATYPE(std::optional<StationStep>)

class ReceivableStationsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void aWaitsForB_data() {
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

    void aWaitsForB() {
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

    // A document saved for a customer code that no customer has by the time it is stored:
    // B's change of C1 to C9 held open while A saves under C1, or on one station a code
    // that never existed (an order left under it by older data for the steps that bill
    // an order). Nothing comes to stand under a missing code, and a refusal names it.
    void documentUnderMissingCode_data() {
        QTest::addColumn<StationStep>("a");
        QTest::addColumn<std::optional<StationStep>>("b"); // held open while A saves; none: one station
        QTest::addColumn<bool>("refused");
        const StationStep rename{Kind::RenameCustomer, {}, {}, {}, QStringLiteral("C9")};
        // C3 has no documents yet, so it can be deleted.
        const StationStep deletion{Kind::DeleteCustomer, {}, {}, {}, QStringLiteral("C3")};
        for (const DocumentCase& c : kDocumentCases)
            for (const int way : {0, 1, 2}) {
                const bool billsAnOrder = QByteArray(c.order) == "A2";
                if (way == 1 && billsAnOrder) continue; // C3 has no order, and one would keep it
                const QString code = QStringList{"C1", "C3", "NOPE"}[way];
                StationStep a{c.kind, QString::fromLatin1(c.order), QStringLiteral("400"),
                              c.kind == Kind::Invoice ? QStringLiteral("11404") : QStringLiteral("11402"),
                              code};
                if (way == 2 && billsAnOrder) a.order = QStringLiteral("X9");
                const char* how[] = {"C1 renamed meanwhile", "C3 deleted meanwhile", "a code never there"};
                QTest::newRow(qPrintable(QStringLiteral("%1 | %2").arg(QString::fromLatin1(c.name),
                                                                       QString::fromLatin1(how[way]))))
                    << a
                    << (way == 0   ? std::optional(rename)
                        : way == 1 ? std::optional(deletion)
                                   : std::nullopt)
                    << (c.refusedUnderRename || way != 0);
            }
    }

    void documentUnderMissingCode() {
        QFETCH(StationStep, a);
        QFETCH(std::optional<StationStep>, b);
        QFETCH(bool, refused);
        smallShop();
        customer(QStringLiteral("C3"), QStringLiteral("5"));
        if (!b) order(QStringLiteral("X9"), a.customer);
        if (!b && a.kind == Kind::PricingFlag) {
            // Priced in 11402 and left out of the billing: the mark's change would bill it.
            db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "印工批價" = 'Y' WHERE "訂單單號" = 'X9')"));
            testsupport::insertRow(QStringLiteral("訂單印工"),
                                   {QStringLiteral("訂單單號"), QStringLiteral("請款年月")},
                                   QStringList{QStringLiteral("X9"), QStringLiteral("11402")});
            testsupport::insertRow(
                QStringLiteral("請款明細表"),
                {QStringLiteral("訂單單號"), QStringLiteral("類別"), QStringLiteral("序"),
                 QStringLiteral("小計")},
                QVariantList{QStringLiteral("X9"), QStringLiteral("訂單"), 1, QStringLiteral("400")});
        }
        const QString fixtureReceipt = receiptOfFixture();
        const QStringList before = testsupport::codesNamingNoMaster();
        testsupport::expectCodesNamingNoMaster(before); // X9 under NOPE, as older data left it

        QString refusal;
        QStringList problems;
        if (b) {
            const Interleaved i = interleave(*b, a, fixtureReceipt);
            if (!i.waited) problems << QStringLiteral("station A did not wait for station B");
            refusal = i.aRefusal;
            problems += missingOf(*b, i.bResult, fixtureReceipt);
        } else {
            try {
                run(a, fixtureReceipt);
            } catch (const db::Error& e) {
                refusal = e.text();
            }
        }
        const QString named = QStringLiteral("客戶「%1」已不存在").arg(a.customer);
        if (refused && !refusal.startsWith(named))
            problems << QStringLiteral("A's save was not refused naming %1: %2").arg(a.customer, refusal);
        if (!refused && !refusal.isEmpty()) problems << QStringLiteral("A's save was refused: ") + refusal;
        if (!refused && refusal.isEmpty()) problems += missingOf(a, {}, fixtureReceipt);
        const QStringList after = testsupport::codesNamingNoMaster();
        if (after != before)
            problems << QStringLiteral("under missing codes, before: %1; after: %2")
                            .arg(before.join(u','), after.join(u','));
        problems += figureProblems();
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Two stations at their natural timing, started together each round, each doing a
    // random step on C1; the figures checked after every round.
    void seededRounds() {
        const int rounds = roundsOfRun();
        const quint32 seed = seedOfRun();
        qInfo("%d rounds, seed %u (ZANTHE_STATIONS_ROUNDS, ZANTHE_STATIONS_SEED)", rounds, seed);
        smallShop();
        QCOMPARE(figureProblems(), QStringList());
        db::closeConnection();

        const Rounds r = twoStationRounds(rounds, seed);
        const Shown& shown = r.shown;
        qInfo("%d steps done", shown.committed);
        for (auto it = shown.refusals.cbegin(); it != shown.refusals.cend(); ++it)
            qInfo("refused %d×: %s", it.value(), qPrintable(it.key()));
        for (auto it = shown.busy.cbegin(); it != shown.busy.cend(); ++it)
            qInfo("busy %d×: %s", it.value(), qPrintable(it.key()));
        QVERIFY2(shown.faults.isEmpty(), qPrintable(shown.faults.join(u'\n')));
        QVERIFY2(r.wrong.isEmpty(), qPrintable(r.wrong.join(u'\n')));
        QCOMPARE(r.done, rounds);
    }
};

ZANTHE_TEST_CLASS(ReceivableStationsTest)
#include "receivable_stations_test.moc"
