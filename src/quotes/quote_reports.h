#pragma once
// The quotation sheets rpt報價單 (with unit prices) and rpt報價單_不印單價, fed the print
// rows of 報價單查詢, and the won / not-won list rpt報價明細表.

#include "core/exact.h"
#include "db/list_rows.h"
#include "quotes/quote_store.h"
#include "report/report.h"

namespace quotes {

// 15 line rows to a page; the 15th carries the foot block and, unless it is the last row,
// asks for a new page. A continued quotation shows marks instead of its amounts.
class QuoteSheet : public report::Report {
public:
    explicit QuoteSheet(bool withPrices);
    void 取得欲列印陣列資料(const db::ListRows& rows);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    bool withPrices_;
    QVector<QVariantList> rows_;
    int row_ = 0;
};

// The list of won (OpenMode "已成交明細表") or not-won quotations in a date and customer range.
class QuoteListReport : public report::Report {
public:
    QuoteListReport(const QString& openMode, const QuoteListRange& range, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    QString title_, company_, dateFrom_, dateTo_;
    int count_ = 0;
    core::Exact total_; // on the digits
};

// A 7-digit ROC date as year/month/day without the year's leading zeros ("0991231" -> "99/12/31").
QString SlashedRocDate(const QString& roc);

} // namespace quotes
