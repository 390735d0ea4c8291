/*
 * Chooses the workbook layout for a statement request and writes its lines to a spreadsheet file,
 * either straight from the query or from rows already held in memory. Both sources reach the same
 * sheet writer as two callables, one that steps to the next row and one that reads a column of the
 * current row. The source must already stand on its first row when the writer starts. An export
 * with no layout or no rows returns 0 before a workbook is opened; otherwise the writer's line
 * count is returned.
 */
#include "billing/statement_export.h"

#include "billing/statement_store.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "office/desktop.h"

#include <QDir>
#include <QSqlRecord>
#include <functional>

namespace billing {

// The kind of work decides before the table number: finishing work with table 2 still gives
// Finishing. Leaving out the customer's order number matters for table 2 only, so table 1 with
// that option stays Table1. Other table numbers give None, which both export functions answer with
// 0.
StatementExportKind StatementExportFor(const StatementRequest& r) {
    if (r.work == StatementWork::Finishing) return StatementExportKind::Finishing;
    if (r.table == 1) return StatementExportKind::Table1;
    if (r.table == 2)
        return r.withoutCustomerOrderNo ? StatementExportKind::Table2_1 : StatementExportKind::Table2;
    return StatementExportKind::None;
}

// The default branch serves Table1 and also None, so a title comes back for every kind.
QString StatementExportErrorTitle(StatementExportKind kind) {
    switch (kind) {
    case StatementExportKind::Table2:
        return QStringLiteral("表二轉Excel錯誤");
    case StatementExportKind::Table2_1:
        return QStringLiteral("表二之一轉Excel錯誤");
    case StatementExportKind::Finishing:
        return QStringLiteral("頭手轉Excel錯誤");
    default:
        return QStringLiteral("表一轉Excel錯誤");
    }
}

// Only proposes a path; no folder or file is created here.
QString DefaultStatementExportPath() {
    return QDir(office::defaultFolder())
        .filePath(QStringLiteral("請款明細表-") + core::TodayRoc() + QStringLiteral(".xlsx"));
}

namespace {

// The sheet of an export, fed row by row from `next` until it returns false.
int writeStatementSheet(const StatementRequest& request, StatementExportKind kind, const QStringList& columns,
                        const std::function<bool()>& next, const std::function<QVariant(int)>& value,
                        const QString& path) {
    // Columns are found by name, once per export, so their order in the source does not matter. A
    // name the source lacks gives -1, which becomes an empty field further down. Printing lines,
    // for example, have 品名 but no 備註, so their remark stays empty.
    const auto col = [&](const QString& name) { return int(columns.indexOf(name)); };
    const int code = col(QStringLiteral("客戶代號")), month = col(QStringLiteral("請款年月")),
              order = col(QStringLiteral("訂單單號")), date = col(request.dateColumn()),
              size = col(QStringLiteral("開數1")), customerOrder = col(QStringLiteral("下單號碼")),
              item = col(request.work == StatementWork::Finishing ? QStringLiteral("印件名稱")
                                                                  : QStringLiteral("品名")),
              item2 = col(QStringLiteral("印件名稱2")), remark = col(QStringLiteral("備註")),
              qty = col(QStringLiteral("數量")), unit = col(QStringLiteral("單位")),
              price = col(QStringLiteral("單價")), colours = col(QStringLiteral("正反色")),
              plates = col(QStringLiteral("台數")), amount = col(QStringLiteral("小計")),
              name = col(QStringLiteral("客戶全銜")), zip = col(QStringLiteral("郵遞區號")),
              address = col(QStringLiteral("通訊地址")), contact = col(QStringLiteral("聯絡人")),
              phone = col(QStringLiteral("電話1")), fax = col(QStringLiteral("傳真號碼")),
              company = col(QStringLiteral("公司")), rate = col(QStringLiteral("發票稅率")),
              payment = col(QStringLiteral("收款方式")), taxId = col(QStringLiteral("統一編號"));

    office::Workbook book(path); // built beside `path`, renamed in by save()
    // The last branch takes any kind not named above it. None cannot arrive here, because both
    // callers return on it first.
    StatementSheetWriter writer(book.addSheet(QStringLiteral("Sheet1")),
                                kind == StatementExportKind::Table1     ? StatementSheetKind::Table1
                                : kind == StatementExportKind::Table2   ? StatementSheetKind::Table2
                                : kind == StatementExportKind::Table2_1 ? StatementSheetKind::Table2_1
                                                                        : StatementSheetKind::Finishing,
                                request);
    // The body runs before next() is first called, since the caller has already moved to the first
    // row. Testing next() at the top would drop that row, and an empty source must not get this
    // far.
    do {
        const auto at = [&](int i) { return i < 0 ? QString() : core::ValueText(value(i)); };
        StatementSheetLine l;
        l.customerCode = at(code);
        l.billingMonth = at(month);
        l.orderNo = at(order);
        l.date = at(date);
        l.size = at(size);
        l.customerOrderNo = at(customerOrder);
        l.itemName = at(item);
        l.itemName2 = at(item2);
        l.remark = at(remark);
        l.quantity = at(qty);
        l.unit = at(unit);
        l.unitPrice = at(price);
        l.colours = at(colours);
        l.plates = at(plates);
        l.amount = at(amount);
        l.customerName = at(name);
        l.zipCode = at(zip);
        l.address = at(address);
        l.contact = at(contact);
        l.phone = at(phone);
        l.fax = at(fax);
        l.company = at(company);
        l.taxRate = at(rate);
        l.paymentMethod = at(payment);
        l.taxId = at(taxId);
        writer.add(l);
    } while (next());
    // Comes after the last line and before save(), so that whatever it adds to the sheet is part
    // of the saved book.
    writer.finish();
    book.save();
    return writer.lines();
}

} // namespace

int ExportStatementWorkbook(const StatementRequest& request, StatementExportKind kind, const QString& path) {
    if (kind == StatementExportKind::None) return 0;
    // Read row by row as the sheet is written: a month's lines are never all in memory.
    QSqlQuery q = StatementQuery(request);
    // This step both tests for an empty result and moves to the first row, which the sheet loop
    // then writes without stepping again.
    if (!q.next()) return 0; // the file is not touched
    const QSqlRecord rec = q.record();
    QStringList columns;
    for (int i = 0; i < rec.count(); ++i)
        columns << rec.fieldName(i);
    // The lambdas hold q by reference and are used only during this call, so the query outlives
    // them.
    return writeStatementSheet(
        request, kind, columns, [&] { return q.next(); }, [&](int i) { return q.value(i); }, path);
}

int ExportStatementRows(const StatementRequest& request, StatementExportKind kind, const db::ListRows& rows,
                        const QString& path) {
    if (kind == StatementExportKind::None) return 0;
    if (rows.rows.isEmpty()) return 0; // the file is not touched
    qsizetype at = 0;
    // Both lambdas share one index, which starts on row 0. With three rows, next() moves it to 1
    // and 2 and then returns false at 3, so each row is written once and value() is not asked for
    // row 3.
    return writeStatementSheet(
        request, kind, rows.columns, [&] { return ++at < rows.rows.size(); },
        [&](int i) { return rows.rows[at].value(i); }, path);
}

} // namespace billing
