#pragma once
// The layouts of the order history, plate-keeping and audit reports. Each runs the
// selection of its filter itself; the heading band repeats on every page and counts
// the pages.

#include "core/exact.h"
#include "orders/order_history_store.h"
#include "report/report.h"

namespace production {

// rpt歷史工單明細表: one line per order and printing-work line, the number of lines at the end.
class OrderHistoryReport : public report::Report {
public:
    OrderHistoryReport(const orders::OrderHistoryFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    orders::OrderHistoryFilter filter_;
    QString company_;
    int PageNo = 0, ItemCount = 0;
};

// rpt歷史品名彙總表: per customer its print items with their order counts; every customer
// starts a page and numbers its own pages.
class PrintItemSummaryReport : public report::Report {
public:
    PrintItemSummaryReport(const orders::OrderHistoryFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    QString company_;
    QString CurrentCustomer;
    int PageNo = 0, ItemCount = 0;
    bool started_ = false;
};

// rpt留版明細表.
class PlateKeepingReport : public report::Report {
public:
    PlateKeepingReport(const orders::PlateKeepingFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    orders::PlateKeepingFilter filter_;
    QString company_;
    int PageNo = 0, ItemCount = 0;
};

// rpt訂單稽核表: the printing amounts and the extra charges, each with its total.
class OrderAuditReport : public report::Report {
public:
    OrderAuditReport(const orders::OrderAuditFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    orders::OrderAuditFilter filter_;
    QString company_;
    int PageNo = 0, ItemCount = 0;
    core::Exact PrintTotal, ExtraChargeTotal; // on the digits
};

// rpt未批價稽核表: the mode beside the title.
class UnpricedAuditReport : public report::Report {
public:
    UnpricedAuditReport(const orders::UnpricedFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    orders::UnpricedFilter filter_;
    QString company_;
    int PageNo = 0, ItemCount = 0;
};

// "###/##/##" of a 7-digit date and "###/##" of a 5-digit month; empty stays empty.
QString SlashedDate(const QString& date);
QString SlashedMonth(const QString& month);

} // namespace production
