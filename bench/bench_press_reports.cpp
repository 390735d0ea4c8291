// Daily press reports of a shop's year (3,600 reports, 40,000 lines, 200,000 orders): the
// detail list of the year laid out (< 3 s), the daily sheets of one month filled and laid
// out (< 2 s), and one 30-line report loaded and saved (< 30 ms each), on SQLite and
// PostgreSQL.   zanthe_bench_press_reports [--small]

#include "bench_support.h"
#include "db/db.h"
#include "production/press_report_layouts.h"
#include "production/press_report_print_store.h"
#include "production/press_report_rules.h"
#include "production/press_report_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Exit code shared by both backends. It goes from 0 to 2 on the first figure over its limit and is
// not reset, so a miss on one backend survives a good run on the other.
int status = 0;

// Prints one figure and records a miss in status. A time equal to the limit still passes: 30 ms
// against 30 is fine, 30.001 is marked OVER.
void report(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit, ms <= limit ? "" : ", OVER");
    if (ms > limit) status = 2;
}

void run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    QElapsedTimer gen;
    gen.start();
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    bench::GeneratePressReports(size);
    std::printf("%-11s %-44s %9.3f ms\n", backend, "generate masters, orders, press reports",
                double(gen.nsecsElapsed()) / 1e6);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));

    // Day 31 closes the range whatever the last month's length, since the bounds are text.
    const QStringList months = bench::OrderMonths(size);
    const QString first = months.first() + QStringLiteral("01"), last = months.last() + QStringLiteral("31");
    int pages = 0;
    // Reads the rows without layout, to show how much of the next figure is the query. The loop is
    // needed because rows may be fetched only as next() is called; pages is a mere counter here,
    // overwritten by the layout step.
    report(backend, "detail list of the year, rows read", bench::MedianMs(3, [&] {
               const production::DetailListQuery q = production::detailListQuery({first, last, {}, {}});
               QSqlQuery rows = db::exec(q.sql, q.args);
               while (rows.next()) ++pages;
           }),
           3000);
    report(backend, "detail list of the year, laid out", bench::MedianMs(3, [&] {
               production::DetailListLayout list({first, last, {}, {}}, QStringLiteral("甲印刷"));
               pages = int(list.run().pages.size());
           }),
           3000);
    std::printf("%-11s   %-42s %9d pages\n", backend, "detail list", pages);

    // The middle of the list: with 12 months, index 6, the seventh.
    const QString month = months.at(months.size() / 2);
    // Report numbers are the month plus four digits, so 0000 to 9999 takes in the whole month.
    const production::DailySheetChoice choice{production::DailySheetChoice::Range, {}, month + QStringLiteral("0000"),
                                              month + QStringLiteral("9999")};
    report(backend, "daily sheets of a month, filled and laid out", bench::MedianMs(3, [&] {
               // The rows are filled before they are read back for the layout, with the same
               // choice and the same lines per sheet.
               const int rows = production::fillDailySheetRows(choice, production::kPortraitLines);
               production::DailySheetLayout sheet(production::dailySheetRows(choice), false,
                                                  production::kPortraitLines, QStringLiteral("甲印刷"));
               pages = int(sheet.run().pages.size());
               Q_UNUSED(rows);
           }),
           2000);
    std::printf("%-11s   %-42s %9d pages\n", backend, "daily sheets of the month", pages);

    // A report of 30 lines, saved once, then read and saved again as the window does.
    production::PressReport r = *production::readPressReport(month + QStringLiteral("0001"));
    // A number of its own keeps the generated report untouched and gives the load step a fixed
    // key.
    r.工作單號 = QStringLiteral("BENCH1");
    // Pads with copies of the first line: 11 lines get 19 more, while 30 or more stay as they are.
    // value() returns a copy, so appending to the list it came from is sound.
    while (r.lines.size() < 30)
        r.lines << r.lines.value(0, QStringList(production::kPressColumns));
    production::PressReport stored = production::savePressReport(r);
    report(backend, "load of a 30-line report",
           bench::MedianMs(21, [&] { stored = *production::readPressReport(QStringLiteral("BENCH1")); }), 30);
    // Passes the stored report as the previous state too, which makes this an edit. The result
    // replaces stored, so the next round starts from what was last saved.
    report(backend, "save of a 30-line report (edit)",
           bench::MedianMs(21, [&] { stored = production::savePressReport(stored, &stored); }), 30);
    // Both backends run in this process, so the connection is closed before the next one starts.
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::ShopYearSize size;
    size.orders = 200000;
    size.pressReports = 3600;
    size.pressLines = 40000;
    // Cuts the data to a tenth, such as 20,000 orders and 360 reports; the limits stay the same.
    if (app.arguments().contains(QStringLiteral("--small"))) {
        size.orders /= 10, size.customers /= 10;
        size.pressReports /= 10, size.pressLines /= 10;
    }
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
    // A failure reported by the backend runner comes first; otherwise status tells whether a limit
    // was missed.
    return result ? result : status;
}
