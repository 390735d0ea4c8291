// Bulk mail over 20,000 customers: the list by code range and by a billing month (< 1 s
// each), saving 5,000 marked rows (< 1 s), and 5,000 addressees laid out as A4 labels
// (< 3 s), as vertical envelopes, a page each (< 5 s), and as the post-office list
// (< 2 s), pages streamed so memory stays flat; on SQLite and PostgreSQL.
//   zanthe_bench_bulk_mail [--small]

#include "bench_support.h"
#include "db/db.h"
#include "mailing/bulk_mail_reports.h"
#include "mailing/bulk_mail_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <cstdio>

namespace {

// Goes from 0 to 2 at the first figure over its limit and is never reset, so a miss on one backend
// is not hidden by good figures on the next.
int status = 0;

// A time equal to the limit still passes; only a greater one sets status.
void report(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit,
                ms <= limit ? "" : ", OVER");
    if (ms > limit) status = 2;
}

// The steps depend on their order: masters and orders feed the two lists, and the save stores the
// addressees that the layouts then print. The addressees must not outnumber the generated
// customers, since their codes are counted up from the same zero.
void run(const char* backend, const bench::ShopYearSize& size, int addressees) {
    using namespace mailing;
    testsupport::freshDatabase();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));

    int rows = 0;
    report(backend, "list by code range, every customer",
           bench::MedianMs(5,
                           [&] {
                               // Codes count from 0, so 20,000 customers end at number 19,999. The
                               // empty last argument leaves out the billing month that the second
                               // list passes.
                               rows = int(BuildMailList(MailParty::Customer, bench::CustomerCode(0),
                                                        bench::CustomerCode(size.customers - 1), {})
                                              .size());
                           }),
           1000);
    std::printf("%-11s   %-42s %9d rows\n", backend, "listed", rows);
    // With rocYear 115 this is 11506, June of the generated year.
    const QString month = QString::number(size.rocYear) + QStringLiteral("06");
    report(backend, "list by a billing month",
           bench::MedianMs(5,
                           [&] {
                               rows = int(BuildMailList(MailParty::Customer, bench::CustomerCode(0),
                                                        bench::CustomerCode(size.customers - 1), month)
                                              .size());
                           }),
           1000);
    std::printf("%-11s   %-42s %9d rows\n", backend, "billed in the month", rows);

    QVector<QStringList> grid;
    // Each row holds five cells: the code, two left empty, a contact name and the V that marks the
    // row.
    for (int i = 0; i < addressees; ++i)
        grid << QStringList{bench::CustomerCode(i), QString(), QString(), QStringLiteral("聯絡人%1").arg(i),
                            QStringLiteral("V")};
    // Every pass saves the same grid, so the layouts below find the same addressees whichever pass
    // came last.
    report(backend, "save of the marked rows", bench::MedianMs(5, [&] { SaveMailList(grid, int(grid.size())); }),
           1000);

    MailPrintParams p;
    p.firstNumber = QStringLiteral("000001");
    p.companyName = QStringLiteral("大成印刷");
    const struct {
        MailLayout layout;
        const char* what;
        double limit;
    } layouts[] = {
        {MailLayout::VerticalLabelA4, "A4 labels laid out", 3000},
        {MailLayout::VerticalEnvelope, "vertical envelopes laid out", 5000},
        {MailLayout::ListXp, "post-office list laid out", 2000},
    };
    for (const auto& l : layouts) {
        report::Report::Tally tally;
        // The layout is created anew in each pass and asked only for its tally, so no finished
        // document is kept. The tally is copied out because the report itself is gone at the end
        // of the expression.
        report(backend, l.what, bench::MedianMs(3, [&] { tally = CreateMailLayout(l.layout, p)->count(); }), l.limit);
        std::printf("%-11s   %-42s %9d pages\n", backend, "", tally.pages);
    }
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is constructed, which is when Qt reads it. An empty value is
    // replaced as well as a missing one.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv); // the layouts measure text with the printing faces
    bench::ShopYearSize size;
    size.customers = 20000;
    int addressees = 5000;
    // Customers, orders and addressees shrink together, to 2,000 customers and 500 addressees,
    // while the limits stay as they are.
    if (app.arguments().contains(QStringLiteral("--small"))) {
        size.customers /= 10;
        size.orders /= 10;
        addressees /= 10;
    }
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size, addressees);
        return 0;
    });
    // A nonzero result from the helper takes precedence; otherwise the exit code is 2 if a limit
    // was missed, as the callback itself returns 0 even then.
    return result ? result : status;
}
