#pragma once
// The notes receivable list (rpt應收票據明細): the cheques received, by receipt
// date or by due date, a page group per deposit bank with its count and total.

#include "core/exact.h"
#include "report/report.h"

namespace billing {

struct NotesReceivableFilter {
    bool byDueDate = false;   // 到期日 instead of the receipt's 日期
    QString dateFrom, dateTo; // 7-digit ROC dates; empty upper bound: open
    QString bank;             // part of 入帳銀行; empty: every receipt that has a bank
};

// "收款票據明細表" or "支票到期明細表".
QString NotesReceivableTitle(const NotesReceivableFilter& f);
// The cheques ordered by bank, due date and customer, each with 請款月: the latest
// month its receipt wrote something off.
QString NotesReceivableSql(const NotesReceivableFilter& f, QVariantList& args);
bool NotesReceivableHasRows(const NotesReceivableFilter& f);

class NotesReceivableReport : public report::Report {
public:
    NotesReceivableReport(const NotesReceivableFilter& filter, const QString& companyName);

    QString CurrentBank;
    int BankPage = 0;
    int BankCount = 0;

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    NotesReceivableFilter filter_;
    QString company_;
    core::Exact bankTotal_; // on the digits
    bool started_ = false;
};

} // namespace billing
