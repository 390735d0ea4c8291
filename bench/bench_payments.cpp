// Vendor payments among 300 vendors, 100,000 purchases, 20,000 payments and about a
// million voucher lines: one vendor's open months over two years (< 100 ms), a 12-line
// payment saved and deleted (< 50 ms each, each moving its ledger rows and voucher);
// the payment window opening on the newest payment (< 200 ms), the default query
// (< 200 ms) and one vendor's open months into the sheet (< 150 ms); on SQLite and
// PostgreSQL.

#include "bench_support.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "payables/payment_store.h"
#include "payables/payment_window.h"
#include "shop_year.h"
#include "testdb.h"
#include "ui/code_field.h"
#include "ui/messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <cstdio>

namespace {

namespace p = payables;

using bench::Figure;

// Twelve months of a vendor as lines: its open months first, then settled ones written off by 0.
QVector<p::PaymentLine> twelveLines(const QString& vendor) {
    QVector<p::PaymentLine> lines = p::OpenPaymentMonths(vendor);
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "請款年月" FROM "付款銷帳單" WHERE "廠商代號" = ?
                                             ORDER BY "請款年月")"),
                           {vendor});
    while (lines.size() < 12 && q.next()) {
        p::PaymentLine l;
        l.month = db::text(q, 0);
        bool listed = false;
        for (const p::PaymentLine& o : lines)
            listed = listed || o.month == l.month;
        if (!listed) lines << l;
    }
    return lines;
}

int run(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    size.orders = 3000;
    size.receipts = 0;
    size.vouchers = 95000; // with the purchases' vouchers about a million lines
    size.materials = 20000;
    size.purchases = 100000;
    size.purchaseLines = 500000;
    size.payments = 20000;
    QElapsedTimer t;
    t.start();
    bench::GenerateShopYear(size);
    db::execRaw(QStringLiteral("ANALYZE"));
    std::printf("%-11s %-44s %10.1f s\n", backend, "generate the year", double(t.elapsed()) / 1000);
    std::printf("%-11s %-44s %10lld\n", backend, "  (payments)",
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "付款銷帳資料")")).toLongLong());
    core::setTodayForTests(QDate(2026, 12, 28));
    ui::setMessageHandler([](const ui::Message&) { return true; });

    bool ok = true;
    int round = 0, open = 0;
    ok &= Figure(backend, "one vendor's open months", bench::MedianMs(5, [&] {
                     open = int(p::OpenPaymentMonths(bench::VendorCode(7 + 13 * round++)).size());
                 }),
                 100);
    const QString vendor = bench::VendorCode(11);
    QStringList numbers;
    ok &= Figure(backend, "12-line payment saved", bench::MedianMs(5, [&] {
                     p::PaymentSave s;
                     s.payment.number = s.proposedNumber = p::NewPaymentNumber();
                     s.payment.vendor = vendor;
                     s.payment.date = core::TodayRoc();
                     s.payment.lines = twelveLines(vendor);
                     s.payment.cash = 12;
                     for (p::PaymentLine& l : s.payment.lines)
                         if (l.open >= 1 && s.payment.cash > p::AppliedTotal(s.payment.lines)) l.applied = 1;
                     if (p::AppliedTotal(s.payment.lines) == 0) s.payment.lines[0].allowance = 0, s.payment.cash = 0;
                     numbers << p::SavePayment(s);
                 }),
                 50);
    ok &= Figure(backend, "12-line payment deleted",
                 bench::MedianMs(5, [&] { p::DeletePayment(numbers.takeLast()); }), 50);

    ok &= Figure(backend, "window opening on the newest payment", bench::MedianMs(3, [&] {
                     p::PaymentWindow w;
                     w.EditRecord();
                 }),
                 200);
    int rows = 0;
    ok &= Figure(backend, "default query", bench::MedianMs(3, [&] {
                     rows = int(p::QueryPayments(0, {}, core::TodayMinus60Roc().left(5) + QStringLiteral("01"),
                                                 core::MonthEndRoc())
                                    .rows.size());
                 }),
                 200);
    std::printf("%-11s %-44s %10d\n", backend, "  (rows of the default query)", rows);
    p::PaymentWindow w;
    w.AddRecord();
    ok &= Figure(backend, "open months into the sheet", bench::MedianMs(5, [&] {
                     w.vendorField()->box()->setText(bench::VendorCode(5 + 7 * round++));
                     w.LoadOpenMonths();
                 }),
                 150);
    return ok ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, run);
}
