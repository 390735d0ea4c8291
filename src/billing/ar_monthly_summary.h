#pragma once
// The monthly billing summary: per billing month the customers billed with
// 合計, 稅額 and 總計, in three layouts (rpt每月請款總表_1_xp … _3_xp), and the
// customer turnover ranking over the range (rpt營業額排行榜_xp).

#include "report/monthly_summary.h"

#include <QString>

namespace billing {

struct MonthlySummaryFilter {
    QString kind = QStringLiteral("印工"); // "印工" or "加工": which monthly billing view
    QString monthFrom, monthTo;            // 5-digit ROC months, compared as text
    QString customerFrom, customerTo;      // empty upper bound: open
    bool byTotal = false;                  // 依合計: numeric 合計 descending within a month
};

// 每月請款_印工 or 每月請款_頭手.
QString MonthlySummaryView(const QString& kind);
// The summary's rows in print order (every column of the view).
QString MonthlySummarySql(const MonthlySummaryFilter& f, QVariantList& args);
// One row per customer with a positive sum: 客戶代號, 客戶全銜, 金額; largest first.
QString TurnoverRankingSql(const MonthlySummaryFilter& f, QVariantList& args);
// The window's check before a layout or the export opens.
bool MonthlySummaryHasRows(const MonthlySummaryFilter& f, bool ranking);

// Top and bottom margins of the summary layouts (twips): 請款單設定 when it has a row,
// else 400 and 1000.
struct SummaryMargins {
    int top = 400, bottom = 1000;
};
SummaryMargins ReadSummaryMargins();

class MonthlySummaryReport : public report::MonthlySummaryReport {
public:
    // layout 1, 2 or 3
    MonthlySummaryReport(int layout, const MonthlySummaryFilter& filter, const QString& companyName,
                         SummaryMargins margins = {});
};

class TurnoverRankingReport : public report::RankingReport {
public:
    TurnoverRankingReport(const MonthlySummaryFilter& filter, const QString& companyName);
};

} // namespace billing
