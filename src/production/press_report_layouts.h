#pragma once
// The daily press report's printed documents: the daily sheet, portrait (rpt工作日報表)
// or landscape (rpt工作日報表_橫印), fed the rows of production::dailySheetRows, and the
// detail list (rpt工作日報明細表) reading the view 工作日報明細表 itself.

#include "core/exact.h"
#include "db/list_rows.h"
#include "production/press_report_print_store.h"
#include "report/report.h"

namespace production {

class DailySheetLayout : public report::Report {
public:
    // `rows` as dailySheetRows gives them; every report fills whole pages of `linesPerPage`.
    DailySheetLayout(const db::ListRows& rows, bool landscape, int linesPerPage, const QString& companyName);

    static constexpr int kLineBand = 455, kFooterBand = 2700;

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    QString cell(int row, int column) const;

    QVector<QVariantList> rows_;
    bool landscape_;
    int lines_;
    QString company_;
    int counter_ = 0;     // the next row to lay out
    int pageNumber_ = 1;  // page within the current report
};

class DetailListLayout : public report::Report {
public:
    DetailListLayout(const DetailListFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    DetailListFilter filter_;
    QString company_;
    int headings_ = 0, lines_ = 0;
    core::Exact amount_, extra_, impressions_; // on the digits
};

} // namespace production
