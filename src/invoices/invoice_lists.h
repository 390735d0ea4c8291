#pragma once
// The daily and monthly invoice lists (rpt依單號排發票明細 …3) and the invoice
// turnover totals (發票營業額總表): their selections as bound queries, the
// turnover work table, and their layouts.

#include "report/report.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace invoices {

struct BoundQuery {
    QString sql;
    QVariantList args;
};

// The conditions of a list window; empty upper bounds reach past every value.
struct InvoiceListFilter {
    bool monthly = false; // by 發票月份, else by 建檔日期
    QString from, to;     // dates YYY-MM-DD or periods YYYMMmm
    QString numberFrom, numberTo, customerFrom, customerTo;
    bool includeVoid = false;
    bool byCustomer = false;
    bool withItems = false;  // one row per invoice line
    bool withRemark = false; // 備註1 instead of the buyer's tax number
    // The bounds as the list binds them (sentinels for empty upper bounds).
    QString upperDate() const;
    QString upperNumber() const;
    QString upperCustomer() const;
};
BoundQuery InvoiceListQuery(const InvoiceListFilter& filter);
int InvoiceListRowCount(const InvoiceListFilter& filter);
QString InvoiceListLayoutName(const InvoiceListFilter& filter);
// "發票日報明細" or "發票月報明細".
QString InvoiceListTitle(const InvoiceListFilter& filter);
std::unique_ptr<report::Report> MakeInvoiceListLayout(const InvoiceListFilter& filter,
                                                      const QString& companyName);

struct TurnoverFilter {
    QString from, to;       // 建檔日期 range
    bool rollUp = false;    // sub-customer codes ("C01-2") into their main customer
    bool perPeriod = false; // a section per invoice period
    bool byTotal = false;   // largest total first, else by customer code
};
// Fills this connection's 發票列印作業_tmp (one transaction) and returns the
// number of summary rows.
int FillTurnover(const TurnoverFilter& filter);
BoundQuery TurnoverSummaryQuery(const TurnoverFilter& filter);
std::unique_ptr<report::Report> MakeTurnoverLayout(const TurnoverFilter& filter, const QString& companyName);

} // namespace invoices
