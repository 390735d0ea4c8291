#pragma once
// The behaviour the monthly summaries of customers and of vendors share, whatever
// their geometry: a heading group on the month (`txt請款年月`, hidden and bound)
// repeated on every page with 頁次 restarting at 1 per month and the month in words,
// one line per party, the month's count and three sums over all its lines; and the
// ranking of parties by an amount over a month range with dense ranks and serials.
//
// A layout defines its sections and controls, then its query; the handlers fill
// the controls by these names where the layout has them: txt公司名稱, lbl種類,
// fld請款年月, txt頁次, txt印表日期 (or fld印表日期), txt筆數, Field2 / Field1 /
// txt總金額 (sums of 合計 / 稅額 / 總計); the ranking txt日期_起, txt日期_末,
// txt序號, txt名次 and Field1 (sum of 金額).

#include "core/exact.h"
#include "report/report.h"

#include <QString>

namespace report {

class MonthlySummaryReport : public Report {
public:
    MonthlySummaryReport(QString kind, QString companyName);

    QString CurrentMonth;
    int MonthPage = 0;
    int MonthRowCount = 0;

protected:
    void reportStart() override;
    void format(Section& s) override;

private:
    QString kind_, company_;
    core::Exact sum合計_, sum稅額_, sum總計_; // on the digits
};

class RankingReport : public Report {
public:
    // Months as the selection gave them (5-digit ROC), printed "###/##".
    RankingReport(QString kind, QString companyName, QString monthFrom, QString monthTo);

    double PreviousAmount = 0;
    int RankNo = 0, SerialNo = 0, PageNo = 0;

protected:
    void reportStart() override;
    void format(Section& s) override;

private:
    QString kind_, company_, from_, to_;
    core::Exact total_; // on the digits
};

} // namespace report
