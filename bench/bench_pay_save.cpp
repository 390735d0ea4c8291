// Saving the pay records of one pay date, one after another with their salary
// vouchers, as the pay window does: 2,000 employees, 10,000 other vouchers around
// the voucher date (7,900 on it, so the 2,000 new ones still fit its four-digit
// serial), < 20 ms a save on average, on SQLite and PostgreSQL.
//   zanthe_bench_pay_save [--small]

#include "accounting/posting.h"
#include "bench_support.h"
#include "db/db.h"
#include "payroll/pay_rules.h"
#include "payroll/pay_store.h"
#include "shop_year.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

int run(const char* backend, const bench::ShopYearSize& size) {
    testsupport::freshDatabase();
    bench::GeneratePayroll(size);
    // The pay date after the generated ones; its covered month's last day is the voucher date.
    const QString payDate = QStringLiteral("%1").arg(size.rocYear + 1, 3, 10, QLatin1Char('0')) + QStringLiteral("0105");
    const QString voucherDate = payroll::CoveredMonth(payDate)->voucherDate;
    bench::GenerateVouchersOn(voucherDate, 7900 * size.employees / 2000);
    bench::GenerateVouchersOn(voucherDate.left(5) + QStringLiteral("01"), 2100 * size.employees / 2000);
    if (db::backend() == db::Backend::PostgreSQL) db::execRaw(QStringLiteral("ANALYZE"));
    std::printf("%-11s   %-42s %9d\n", backend, "vouchers in the journal",
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")).toInt());

    payroll::PayRecord r;
    for (const QString& f : payroll::PayRecordFields())
        r.insert(f, payroll::IsPayNumberField(f) ? QStringLiteral("0") : QString());
    r[QStringLiteral("薪資月份")] = payDate;
    r[QStringLiteral("日月薪")] = QStringLiteral("月薪");
    r[QStringLiteral("應到天數")] = r[QStringLiteral("實到天數")] = QStringLiteral("31");
    r[QStringLiteral("傳票日期")] = voucherDate;
    r[QStringLiteral("借方會計科目")] = QStringLiteral("6201");
    r[QStringLiteral("借方科目名稱")] = QStringLiteral("薪資");
    r[QStringLiteral("貸方會計科目")] = QStringLiteral("1102");
    r[QStringLiteral("貸方科目名稱")] = QStringLiteral("銀行存款");
    // What one committed write costs on this disk, the floor under every save.
    {
        QElapsedTimer c;
        c.start();
        for (int i = 0; i < 200; ++i) {
            db::Transaction tx;
            db::exec(QStringLiteral(R"(DELETE FROM "發薪設定")"));
            db::exec(QStringLiteral(R"(INSERT INTO "發薪設定" ("上邊界", "左邊界") VALUES (?, ?))"), {i, i});
            tx.commit();
        }
        std::printf("%-11s   %-42s %9.1f ms\n", backend, "a one-row commit alone (mean)", double(c.elapsed()) / 200);
    }
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < size.employees; ++i) {
        const QString pay = QString::number(26000 + (i % 40) * 500);
        r[QStringLiteral("員工代號")] = bench::EmployeeCode(i);
        r[QStringLiteral("本薪")] = r[QStringLiteral("加項合計")] = r[QStringLiteral("實發金額")] = pay;
        payroll::SavePayRecord(r, QStringLiteral("員工%1").arg(i + 1), QString(), nullptr);
    }
    const double perSave = double(t.elapsed()) / size.employees;
    const bool ok = bench::Figure(backend, "save a pay record with its voucher (mean)", perSave, 20);
    const auto last = accounting::ReadPostedVoucher(QStringLiteral("薪") + payDate + bench::EmployeeCode(size.employees - 1));
    std::printf("%-11s   %-42s %9s\n", backend, "last salary voucher", last ? qPrintable(last->id) : "none");
    db::closeConnection();
    return ok && last ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ShopYearSize size;
    size.employees = 2000;
    size.payYears = 1;
    if (app.arguments().contains(QStringLiteral("--small"))) size.employees /= 10;
    return bench::OnBothBackends([&](const char* backend) { return run(backend, size); });
}
