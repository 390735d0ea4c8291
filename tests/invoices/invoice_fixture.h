/*
 * Seeds the invoice tables with fixed rows through testsupport::insertRow, so a test knows every
 * figure it later expects. The helpers are independent: none checks that a customer, product or
 * range exists, so a test adds the ones its query needs. Header and line amounts are not tied
 * together either; addInvoice stores the Row as given. typedInvoice differs in that it writes
 * nothing and returns an invoice in memory, with totals worked out by ComputeInvoiceTotals.
 */
#pragma once
// Customers, products, ranges and invoices written straight into a test database.

#include "invoices/invoice_store.h"
#include "testdb.h"

#include <QStringList>

namespace invoicetest {

// An empty fullName is built from the short one: 甲公司 is stored with the full name 甲公司股份有限公司.
inline void addCustomer(const QString& code, const QString& shortName,
                        const QString& taxId = QStringLiteral("12345678"), const QString& fullName = {}) {
    testsupport::insertRow(
        QStringLiteral("客戶資料"),
        {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("客戶全銜"),
         QStringLiteral("統一編號"), QStringLiteral("電話1")},
        QStringList{code, shortName,
                    fullName.isEmpty() ? shortName + QStringLiteral("股份有限公司") : fullName, taxId,
                    QStringLiteral("02-1234567")});
}

inline void addProduct(const QString& code, const QString& name, double price) {
    testsupport::insertRow(QStringLiteral("品名資料"),
                           {QStringLiteral("品名代號"), QStringLiteral("發票品名"), QStringLiteral("單價")},
                           QVariantList{code, name, price});
}

// Only the first number of a range is stored; no last number or length goes into the row.
inline void addRange(const QString& period, const QString& first, int order) {
    testsupport::insertRow(QStringLiteral("發票月份資料"),
                           {QStringLiteral("發票月份"), QStringLiteral("發票號碼"), QStringLiteral("序")},
                           QVariantList{period, first, order});
}

// The default amounts agree (1000 + 50 = 1050), but setting net alone does not move tax or total.
// The number has no default and must be set, since it ties the lines to their header.
struct Row {
    QString number, period = QStringLiteral("1150708"), date = QStringLiteral("115-07-15"),
                    customer = QStringLiteral("C001");
    QString voided = QStringLiteral("N"), taxClass = QStringLiteral("應稅"), printed = QStringLiteral("N");
    double net = 1000, tax = 50, total = 1050;
    QString time = QStringLiteral("09:00");
    int lines = 1;
};

// An invoice header with `lines` lines of 1 × 100.
inline void addInvoice(const Row& r) {
    testsupport::insertRow(
        QStringLiteral("發票列印作業"),
        {QStringLiteral("發票號碼"), QStringLiteral("建檔日期"), QStringLiteral("發票月份"),
         QStringLiteral("建檔時間"), QStringLiteral("客戶代號"), QStringLiteral("統一編號"),
         QStringLiteral("課稅別"), QStringLiteral("作廢"), QStringLiteral("合計"), QStringLiteral("稅額"),
         QStringLiteral("總計"), QStringLiteral("備註1"), QStringLiteral("內稅"), QStringLiteral("列印")},
        QVariantList{r.number, r.date, r.period, r.time, r.customer, QStringLiteral("12345678"), r.taxClass,
                     r.voided, r.net, r.tax, r.total, QStringLiteral("備註一"), QStringLiteral("0"),
                     r.printed});
    // Codes and sequence run from 1: P1, P2 and so on. Three lines add to 300 while the header
    // keeps its own net, and lines = 0 leaves a header without any lines.
    for (int i = 1; i <= r.lines; ++i)
        testsupport::insertRow(QStringLiteral("發票明細"),
                               {QStringLiteral("品名代號"), QStringLiteral("發票品名"),
                                QStringLiteral("數量"), QStringLiteral("單價"), QStringLiteral("金額"),
                                QStringLiteral("序"), QStringLiteral("發票號碼")},
                               QVariantList{QStringLiteral("P%1").arg(i), QStringLiteral("品名%1").arg(i),
                                            1.0, 100.0, 100.0, i, r.number});
}

inline void addInvoice(const QString& number, const QString& period = QStringLiteral("1150708"),
                       const QString& voided = QStringLiteral("N")) {
    Row r;
    r.number = number;
    r.period = period;
    r.voided = voided;
    addInvoice(r);
}

// A new invoice as the entry page would hand it over.
inline invoices::Invoice typedInvoice(const QString& number, double amount = 1000) {
    invoices::Invoice inv;
    inv.number = number;
    inv.date = QStringLiteral("115-07-15");
    inv.period = QStringLiteral("1150708");
    inv.time = QStringLiteral("10:30");
    inv.customerCode = QStringLiteral("C001");
    inv.taxId = QStringLiteral("12345678");
    inv.lines = {{QStringLiteral("P1"), QStringLiteral("名片"), 1, amount, amount}};
    // The tax class is the one a new Invoice starts with, so the totals match the class the
    // returned invoice carries.
    const invoices::InvoiceTotals t =
        invoices::ComputeInvoiceTotals(inv.taxClass, false, core::Exact(amount));
    inv.net = t.net.toDouble(), inv.tax = t.tax.toDouble(), inv.total = t.total.toDouble();
    return inv;
}

} // namespace invoicetest
