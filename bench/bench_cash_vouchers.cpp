// Cash vouchers of a shop's year (20,000 expense and 6,000 receipt vouchers of one to
// six lines): a save of a new voucher and a navigation step (< 50 ms each), the
// default query page of the last months (< 1 s), every expense voucher of the year
// printed on the voucher form (< 5 s) and the year's list by date (< 3 s), laid out,
// on SQLite and PostgreSQL.
//   zanthe_bench_cash_vouchers [--small]

#include "accounting/cash_voucher_lists.h"
#include "accounting/cash_voucher_print.h"
#include "accounting/cash_voucher_store.h"
#include "accounting/voucher_layouts.h"
#include "bench_support.h"
#include "db/db.h"
#include "shop_year.h"
#include "testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

int status = 0;

void report(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit,
                ms <= limit ? "" : ", OVER");
    if (ms > limit) status = 2;
}

void run(const char* backend, const bench::ShopYearSize& size) {
    using namespace accounting;
    testsupport::freshDatabase();
    QElapsedTimer gen;
    gen.start();
    bench::GenerateCashVouchers(size);
    std::printf("%-11s %-44s %9.3f ms\n", backend, "generate the year's cash vouchers",
                double(gen.nsecsElapsed()) / 1e6);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));

    const QString year = QStringLiteral("%1").arg(size.rocYear, 3, 10, QLatin1Char('0'));
    // A new voucher of three lines on a busy day, its number drawn at the save.
    CashVoucherSave s;
    s.date = year + QStringLiteral("1215");
    for (const char* code : {"6202", "6203", "6204"})
        s.lines << CashLineCells{QString::fromLatin1(code),  QStringLiteral("科目"),
                                 QStringLiteral("1200"),     QStringLiteral("61"),
                                 QStringLiteral("營業費用"), QStringLiteral("雜支")};
    report(backend, "save of a new three-line expense voucher",
           bench::MedianMs(21, [&] { SaveCashVoucher(CashKind::Expense, s); }), 50);

    // A step as the window takes it: the neighbour's number, then the voucher read.
    QString shown = db::lastKey(CashVoucherRecordOrder(CashKind::Expense));
    report(backend, "previous voucher, number and voucher read",
           bench::MedianMs(21,
                           [&] {
                               shown = db::keyBefore(CashVoucherRecordOrder(CashKind::Expense), shown);
                               ReadCashVoucher(CashKind::Expense, shown);
                           }),
           50);

    // The first list of the query page: every line from the first of the month two
    // months back to the end of the month (the year's last three months here).
    int rows = 0;
    report(backend, "query page, three months of expense lines",
           bench::MedianMs(5,
                           [&] {
                               rows = int(QueryCashVouchers(CashKind::Expense, 0, {},
                                                            year + QStringLiteral("1001"),
                                                            year + QStringLiteral("1231"))
                                              .rows.size());
                           }),
           1000);
    std::printf("%-11s   %-42s %9d rows\n", backend, "query page", rows);

    // Every expense voucher of the year on the voucher form: work table, rows, sheets.
    int pages = 0;
    report(backend, "year's expense vouchers printed (laid out)",
           bench::MedianMs(
               1,
               [&] {
                   const QVector<QStringList> printed =
                       FillCashVoucherPrint(CashKind::Expense, {VoucherPrintChoice::All, {}, {}, {}});
                   VoucherSheetOptions options;
                   options.title = CashVoucherTitle(CashKind::Expense);
                   pages =
                       int(VoucherSheetReport(VoucherSheet::Format1, printed, options).run().pages.size());
               }),
           5000);
    std::printf("%-11s   %-42s %9d pages\n", backend, "vouchers", pages);
    // The year's list by date.
    report(backend, "year's expense list by date (laid out)",
           bench::MedianMs(1,
                           [&] {
                               const CashPrintSelection all{VoucherPrintChoice::All, {}, {}, {}};
                               const db::ListRows list =
                                   CashVoucherListRows(CashKind::Expense, CashListOrder::ByDate, all);
                               pages = int(CashVoucherListReport(CashKind::Expense, CashListOrder::ByDate,
                                                                 all, list, QStringLiteral("甲印刷廠"))
                                               .run()
                                               .pages.size());
                           }),
           3000);
    std::printf("%-11s   %-42s %9d pages\n", backend, "list by date", pages);
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::ShopYearSize size;
    size.cashExpenses = 20000;
    size.cashReceipts = 6000;
    if (app.arguments().contains(QStringLiteral("--small"))) size.cashExpenses /= 10, size.cashReceipts /= 10;
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend, size);
        return 0;
    });
    return result ? result : status;
}
