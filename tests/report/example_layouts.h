#pragma once
// Two small layouts that show how a layout is written, used by the report tests.

#include "report/report.h"

namespace examples {

// One card of labelled fields per row, fed by an array; title and page number in the page header.
class CardRoster : public report::Report {
public:
    CardRoster();
    static QStringList columns();

protected:
    void format(report::Section& s) override;
};

// One line per row under a heading repeated on every page, a count once at the end,
// "第 N 頁，共 M 頁" at the foot of every page. Rows: 代號, 名稱, 金額, 日期.
class AmountList : public report::Report {
public:
    explicit AmountList(QString companyName);
    int headerCount = 0; // formats of the heading (once per page)
    int rowCount = 0;

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    QString companyName_;
};

} // namespace examples
