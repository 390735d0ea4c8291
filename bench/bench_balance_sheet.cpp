// The balance sheet of a shop's year (orders' sales vouchers, hand transfer and cash
// vouchers): its figures read and each form laid out in < 2 s on SQLite and PostgreSQL.
//   zanthe_bench_balance_sheet [--small]

#include "accounting/balance_sheet.h"
#include "accounting/balance_sheet_store.h"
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
    const double limit = 2000;
    // What the window does: the probe, the figures read, then the sheet laid out.
    for (bool accountForm : {false, true}) {
        BalanceSheetFigures f;
        int pages = 0;
        const double ms = bench::MedianMs(3, [&] {
            if (!HasBalanceSheetLines(whole)) return;
            f = BalanceSheetOf(whole);
            pages =
                int(MakeBalanceSheet(f, QStringLiteral("大成印刷"), accountForm, false)->run().pages.size());
        });
        const int rows = int(f.assets.rows.size() + f.liabilities.rows.size() + f.equity.rows.size());
        std::printf(
            "%-11s %-44s %9.3f ms  %4d rows %2d pages, assets %.0f = %.0f  (limit %g ms%s)\n", backend,
            accountForm ? "account form computed and laid out" : "report form computed and laid out", ms,
            rows, pages, f.totalAssets, f.totalLiabilitiesAndEquity, limit, ms <= limit ? "" : ", OVER");
        if (ms > limit) status = 2;
    }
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
