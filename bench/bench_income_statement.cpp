// The income statement of a shop's year (orders' sales vouchers, hand transfer and
// cash vouchers, the monthly interest on classes 71 and 81): its figures and section
// rows computed and the statement laid out in < 2 s on SQLite and PostgreSQL.
//   zanthe_bench_income_statement [--small]

#include "accounting/income_statement.h"
#include "accounting/statement_store.h"
#include "bench_support.h"
#include "db/db.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

int status = 0;

void run(const char* backend, const bench::ShopYearSize& size) {
    using namespace accounting;
    testsupport::freshDatabase();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    bench::GenerateVouchers(size);
    bench::GenerateCashVouchers(size);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));

    const QString year = QStringLiteral("%1").arg(size.rocYear, 3, 10, QLatin1Char('0'));
    const StatementPeriod whole{year + QStringLiteral("01"), year + QStringLiteral("12")};
    IncomeStatementFigures f;
    const double ms = bench::MedianMs(3, [&] { f = IncomeStatementOf(whole, true); });
    int rows = 0;
    for (const auto& section : f.sections)
        rows += int(section.size());
    const double limit = 2000;
    std::printf("%-11s %-44s %9.3f ms  %6d rows, profit %.0f  (limit %g ms%s)\n", backend,
                "income statement of the year computed", ms, rows, f.profit.profit, limit,
                ms <= limit ? "" : ", OVER");
    if (ms > limit) status = 2;
    // What the window does: the probe, the figures read, then the statement laid out.
    int pages = 0;
    const double laid = bench::MedianMs(3, [&] {
        if (!HasIncomeStatementLines(whole)) return;
        f = IncomeStatementOf(whole, true);
        pages = int(IncomeStatementReport(f, QStringLiteral("大成印刷"), false).run().pages.size());
    });
    std::printf("%-11s %-44s %9.3f ms  %6d pages  (limit %g ms%s)\n", backend,
                "income statement computed and laid out", laid, pages, limit, laid <= limit ? "" : ", OVER");
    if (laid > limit) status = 2;
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bench::ShopYearSize size = bench::BooksYearSize(app.arguments().contains(QStringLiteral("--small")));
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
    return result ? result : status;
}
