// The payment prints over a shop's year of 20,000 vendor payments: a month's cheques
// (about 500) laid out (< 1 s), the year's payment list (< 3 s) and a month's sign-back
// slips (< 2 s); on SQLite and PostgreSQL.

#include "bench_support.h"
#include "db/db.h"
#include "payables/payment_reports.h"
#include "report/page.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

namespace {

namespace p = payables;

using bench::Figure;

// Builds the options shared by the three prints, which differ just in document and date range. The
// cheque style and letterhead are set for all of them, so the figures are taken under the same
// settings.
p::PaymentPrintOptions byDates(p::PaymentDocument document, const QString& from, const QString& to) {
    p::PaymentPrintOptions o;
    o.document = document;
    o.byDate = true;
    o.from = from;
    o.to = to;
    o.style = p::ChequeStyle::Capitals;
    o.letterhead.CompanyName = QStringLiteral("合興印刷");
    o.letterhead.CompanyPhone = QStringLiteral("02-1234567");
    return o;
}

// Generates the year, looks up a busy month in the data, then times the three prints. The month is
// queried because the cheque figure needs a range of known size, which a fixed month could not
// promise. Returns 2 if a limit was missed.
int run(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    size.orders = 3000;
    size.receipts = 0;
    size.vouchers = 0;
    size.materials = 20000;
    size.purchases = 100000;
    size.purchaseLines = 300000;
    size.payments = 20000;
    QElapsedTimer t;
    t.start();
    bench::GenerateShopYear(size);
    db::execRaw(QStringLiteral("ANALYZE"));
    std::printf("%-11s %-44s %10.1f s\n", backend, "generate the year", double(t.elapsed()) / 1000);
    std::printf("%-11s %-44s %10lld\n", backend, "  (payments)",
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "付款銷帳資料")")).toLongLong());

    // The busiest month, and the day its 500th cheque falls on.
    const QString month =
        db::scalar(QStringLiteral(R"(SELECT SUBSTR("日期", 1, 5) AS m FROM "付款銷帳資料" GROUP BY SUBSTR("日期", 1, 5)
                                      ORDER BY COUNT(*) DESC, m)"))
            .toString();
    // month holds five characters, three for the ROC year and two for the month, so appending 01
    // and 31 gives text bounds such as 1150301 and 1150331. Day 31 also serves shorter months, as
    // the dates are compared as strings. The date order is what lets the loop below count up to a
    // day.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "日期" FROM "付款銷帳資料" WHERE "日期" BETWEEN ? AND ?
                                             AND "支票金額" > 0 ORDER BY "日期")"),
                           {month + QStringLiteral("01"), month + QStringLiteral("31")});
    // Stays at the month's end when the month has fewer than 500 cheques.
    QString chequeTo = month + QStringLiteral("31");
    // i counts from 0, so 499 is the 500th cheque. Its date becomes an inclusive upper bound: if
    // it falls on the 18th, the other cheques of the 18th are in the range too, and the count can
    // pass 500.
    for (int i = 0; q.next(); ++i)
        if (i == 499) chequeTo = q.value(0).toString();

    bool ok = true;
    int pages = 0;
    // Starts from the first of the month and ends on the day found above, not at the month's end.
    ok &= Figure(backend, "a month's cheques laid out", bench::MedianMs(3, [&] {
                     p::ChequeReport r(byDates(p::PaymentDocument::Cheques, month + QStringLiteral("01"), chequeTo));
                     pages = int(r.run().pages.size());
                 }),
                 1000);
    std::printf("%-11s %-44s %10d\n", backend, "  (cheques)", pages);
    ok &= Figure(backend, "the year's payment list laid out", bench::MedianMs(3, [&] {
                     p::PaymentListReport r(byDates(p::PaymentDocument::List, {}, {}));
                     pages = int(r.run().pages.size());
                 }),
                 3000);
    std::printf("%-11s %-44s %10d\n", backend, "  (list pages)", pages);
    // Takes the whole month, so it can cover more payments than the cheque figure.
    ok &= Figure(backend, "a month's sign-back slips laid out", bench::MedianMs(3, [&] {
                     p::PayablesSlipReport r(
                         byDates(p::PaymentDocument::Slips, month + QStringLiteral("01"), month + QStringLiteral("31")));
                     pages = int(r.run().pages.size());
                 }),
                 2000);
    std::printf("%-11s %-44s %10d\n", backend, "  (slips)", pages);
    return ok ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::OnBothBackendsInChildren(argc, argv, run);
}
