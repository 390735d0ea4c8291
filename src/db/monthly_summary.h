#pragma once
// The queries of the monthly summaries per party (customers billed, vendors to pay):
// one row per party and month from a monthly view, and the ranking of the parties by
// their summed pre-tax 合計 over the range. Months and codes are compared as text;
// an empty upper bound is open ("99999", ten "z"); every bound is a bound value.

#include <QString>
#include <QVariantList>

namespace db {

struct MonthlySummarySource {
    QString view;           // 每月請款_印工, 每月付款_採購 …
    QString codeColumn;     // 客戶代號 / 廠商代號
    QString fullNameColumn; // 客戶全銜 / 廠商全銜
};

struct MonthlySummaryRange {
    QString monthFrom, monthTo; // 5-digit ROC months
    QString codeFrom, codeTo;
    bool byTotal = false; // within a month: numeric 合計 descending, then code
};

// Every column of the view in print order: month, then (by total) code.
QString monthlySummarySql(const MonthlySummarySource& src, const MonthlySummaryRange& r, QVariantList& args);
// code, full name, 金額 = Σ val(合計); only positive sums, largest first, equal sums by code.
QString rankingSql(const MonthlySummarySource& src, const MonthlySummaryRange& r, QVariantList& args);
// The selection's check: a row of the list, or a ranked party.
bool monthlySummaryHasRows(const MonthlySummarySource& src, const MonthlySummaryRange& r, bool ranking);

} // namespace db
