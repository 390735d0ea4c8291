/*
 * Builds one fixed table of export jobs, each a display name, a source path and a callback that
 * takes the path to write to. Building the table exports nothing: a callback fills in its options
 * and calls its export routine only when a caller runs it, so the shop's data has to be in place
 * by that call and not before. The ranges are set wide open, so that the stored rows and not the
 * options decide what a workbook holds. A caller walks the list, gives each job a path and reads
 * `figures` to know whether amounts can be expected.
 */
#pragma once
// Every workbook the program writes, each through the routine its window calls, on a small
// shop with a company profile and kept plates: for the tests that go through all of them.

#include "billing/ar_monthly_export.h"
#include "billing/statement_export.h"
#include "maintenance/receivables_workbook.h"
#include "masters/customer_rosters.h"
#include "masters/vendor_staff_reports.h"
#include "payables/payment_detail_reports.h"
#include "payables/payment_totals_reports.h"
#include "payroll/salary_statement_workbook.h"
#include "production/daily_store.h"
#include "production/daily_workbook.h"
#include "production/order_list_workbooks.h"
#include "quotes/quote_export.h"
#include "quotes/quote_store.h"
#include "stock/purchase_print_reports.h"
#include "stock/purchase_print_store.h"

#include <QList>
#include <QString>
#include <functional>

namespace testsupport {

// Filled by position in braces, so the order of the members matters. `figures` stands last with a
// default: an entry that leaves it out counts as showing amounts, and one that shows none has to
// end with an explicit false.
struct WorkbookWriter {
    QString name;
    QString source; // the file of src/ that writes it
    std::function<void(const QString& path)> write;
    bool figures = true; // the workbook shows amounts or quantities (the rosters show none)
};

// The list is made on the first call and lives until the program ends, so references to it and its
// entries stay valid. Being an inline function, it gives every source file that includes it the
// same list. The loops below unfold into 22 entries in a fixed order.
inline const QList<WorkbookWriter>& workbookWriters() {
    // The callbacks outlive this builder, so they capture by value. `company` goes when the
    // builder returns and a loop's `kind` or `mode` when its loop ends; captured by reference,
    // either would dangle by the time a test runs the callback.
    static const QList<WorkbookWriter> list = [] {
        QList<WorkbookWriter> w;
        const QString company = QStringLiteral("大成印刷");
        for (const QString& kind : {QStringLiteral("印工"), QStringLiteral("加工")})
            w.append({QStringLiteral("每月請款總表 ") + kind, QStringLiteral("billing/ar_monthly_export.cpp"),
                      [=](const QString& path) {
                          billing::MonthlySummaryFilter f;
                          f.kind = kind;
                          // The lowest and highest month a five-digit month text can give, 01 in
                          // year 000 to 12 in year 999, so no month is left out by the range.
                          f.monthFrom = QStringLiteral("00001");
                          f.monthTo = QStringLiteral("99912");
                          billing::ExportMonthlySummary(f, company, path);
                      }});
        // The names are plain char texts because QStringLiteral takes only a literal, hence the
        // fromUtf8 below. Only `kind` is used inside the callback, and capturing a structured
        // binding this way needs C++20.
        for (auto [kind, name] : {std::pair{billing::StatementExportKind::Table1, "表1"},
                                  std::pair{billing::StatementExportKind::Table2, "表2"},
                                  std::pair{billing::StatementExportKind::Table2_1, "表2_1"},
                                  std::pair{billing::StatementExportKind::Finishing, "加工"}})
            w.append({QStringLiteral("請款明細表 ") + QString::fromUtf8(name),
                      QStringLiteral("billing/statement_export.cpp"), [=](const QString& path) {
                          billing::StatementRequest r;
                          // Four kinds share two table numbers. Table1 gives 1 and the others give
                          // 2; Table2_1 is then told apart by withoutCustomerOrderNo and Finishing
                          // by its work. A kind added to the loop falls to table 2 unless it is
                          // handled here.
                          r.table = kind == billing::StatementExportKind::Table1 ? 1 : 2;
                          r.withoutCustomerOrderNo = kind == billing::StatementExportKind::Table2_1;
                          if (kind == billing::StatementExportKind::Finishing)
                              r.work = billing::StatementWork::Finishing;
                          // Set outright so that statements already billed are exported too.
                          r.unbilledOnly = false;
                          billing::ExportStatementWorkbook(r, kind, path);
                      }});
        w.append({QStringLiteral("QUELM明細表"), QStringLiteral("maintenance/receivables_workbook.cpp"),
                  [](const QString& path) { maintenance::WriteReceivablesWorkbook(path); }});
        w.append({QStringLiteral("客戶名冊"), QStringLiteral("masters/customer_rosters.cpp"),
                  [=](const QString& path) {
                      // The range runs from an empty code to ten z's, which in plain character
                      // order stand above any code of digits and ASCII letters. The date is a
                      // fixed text, so the callback passes the same one whatever day it runs.
                      masters::ExportCustomerRoster(path, QStringLiteral("印地址"), false,
                                                    {QString(), QStringLiteral("zzzzzzzzzz"), {}, {}, {}},
                                                    company, QStringLiteral("115/08/15"));
                  },
                  false});
        for (bool vendor : {true, false})
            w.append({vendor ? QStringLiteral("廠商名冊") : QStringLiteral("業務名冊"),
                      QStringLiteral("masters/vendor_staff_reports.cpp"),
                      [=](const QString& path) {
                          // One request serves both rosters; only the `vendor` flag passed beside
                          // it chooses between them. The range has an upper end alone, and its
                          // start keeps the default.
                          masters::RosterRequest r;
                          r.selection.rangeTo = QStringLiteral("zzzzzzzzzz");
                          r.addressOption = QStringLiteral("印地址");
                          r.company = company;
                          masters::exportRosterWorkbook(vendor, r, path);
                      },
                      false});
        for (const QString& mode : {QStringLiteral("採購"), QStringLiteral("加工")})
            w.append({QStringLiteral("應付明細表 ") + mode,
                      QStringLiteral("payables/payment_detail_export.cpp"), [=](const QString& path) {
                          payables::PayablesDetailOptions o;
                          o.mode = mode;
                          // True for the 採購 run and false for the 加工 run, so the two entries
                          // differ in this option as well as in the mode.
                          o.withProcessing = mode == QStringLiteral("採購");
                          o.monthFrom = QStringLiteral("00001");
                          o.monthTo = QStringLiteral("99912");
                          o.companyName = company;
                          payables::ExportPayablesDetail(o, path);
                      }});
        for (const QString& kind : {QStringLiteral("採購"), QStringLiteral("加工"), QStringLiteral("全部")})
            w.append({QStringLiteral("每月付款總表 ") + kind,
                      QStringLiteral("payables/payment_totals_reports.cpp"), [=](const QString& path) {
                          payables::MonthlyTotalsOptions o;
                          o.kind = kind;
                          // Only the first month is set here; the rest of the range keeps the
                          // default of the options.
                          o.monthFrom = QStringLiteral("00001");
                          o.companyName = company;
                          payables::ExportMonthlyTotals(o, path);
                      }});
        w.append({QStringLiteral("薪資狀況表"), QStringLiteral("payroll/salary_statement_workbook.cpp"),
                  [=](const QString& path) {
                      payroll::StatementOptions o;
                      o.bounds = {QStringLiteral("0000101"), QStringLiteral("9991231"), {}, {}};
                      o.company = company;
                      payroll::WriteSalaryStatementWorkbook(path, o);
                  }});
        w.append({QStringLiteral("工作日報表"), QStringLiteral("production/daily_workbook.cpp"),
                  [=](const QString& path) {
                      production::DailyFilter f;
                      f.dateFrom = QStringLiteral("0000101");
                      // Refilled on every run, ahead of the writing and with the same filter. Keep
                      // the two calls in this order and on one `f`, or the workbook may be written
                      // from lines gathered for something else.
                      production::RefillDailyLines(f);
                      production::WriteDailyWorkbook(path, f, company);
                  }});
        w.append({QStringLiteral("訂單歷史"), QStringLiteral("production/order_list_workbooks.cpp"),
                  [=](const QString& path) {
                      production::WriteOrderHistoryWorkbook(
                          path, {QStringLiteral("0000101"), QStringLiteral("9991231")}, company);
                  }});
        w.append({QStringLiteral("留版"), QStringLiteral("production/order_list_workbooks.cpp"),
                  [=](const QString& path) {
                      // The upper end is all nines, not a calendar day; as text it stands above
                      // 9991231, the last day the order history asks for.
                      orders::PlateKeepingFilter f{QStringLiteral("0000101"), QStringLiteral("9999999")};
                      production::WritePlateKeepingWorkbook(path, f, company);
                  },
                  false});
        for (bool prices : {true, false})
            w.append({prices ? QStringLiteral("報價單") : QStringLiteral("報價單 不印單價"),
                      QStringLiteral("quotes/quote_export.cpp"), [=](const QString& path) {
                          // The quotes are gathered inside the callback, so each run takes those
                          // stored at that moment. Both entries print all of them and differ only
                          // in the `prices` flag.
                          quotes::ExportQuotes(quotes::PrepareQuotePrint({quotes::PrintChoice::All}), prices,
                                               path);
                      }});
        w.append({QStringLiteral("採購單"), QStringLiteral("stock/purchase_order_workbook.cpp"),
                  [](const QString& path) {
                      stock::purchases::PurchasePrintOptions o;
                      o.range = stock::purchases::PurchaseRange::All;
                      o.dateFrom = QStringLiteral("0000101");
                      o.dateTo = QStringLiteral("9999999");
                      o.codeTo = QString(15, u'z');
                      // The same options go to the gathering of the rows and to the writing, so
                      // the workbook is told the very selection its rows were made with.
                      stock::purchases::WritePurchaseOrderWorkbook(
                          path, stock::purchases::FillPurchaseOrderRows(o), o);
                  }});
        return w;
    }();
    return list;
}

} // namespace testsupport
