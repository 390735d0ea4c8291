#pragma once
// The salary statement layouts (月報, 年報, 個人年報) and the salary transfer list. Each
// runs its own store selection with the options it is given.

#include "core/exact.h"
#include "payroll/salary_statement_store.h"
#include "payroll/salary_transfer_store.h"
#include "report/report.h"

namespace payroll {

struct StatementOptions {
    StatementKind kind = StatementKind::Monthly;
    StatementBounds bounds;
    QString month; // 5-digit month of the 月報 title; may be empty
    QString company;
    StatementTitles titles; // headings of the custom columns; empty prints the column blank
};

class SalaryStatementReport : public report::Report {
public:
    explicit SalaryStatementReport(StatementOptions options);
    // The heading: the company name and the statement's own title, which also names its file.
    static QString titleOf(const StatementOptions& o);
    static QString documentTitle(const StatementOptions& o);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    StatementOptions o_;
    int pageCount_ = 0;
    QString currentEmployee_;
    QHash<QString, core::Exact> totals_; // on the digits
};

class SalaryTransferReport : public report::Report {
public:
    SalaryTransferReport(const QString& payDate, TransferAccounts accounts, const QString& company);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    QString payDate_, company_;
    int pageCount_ = 0, rowCount_ = 0;
    core::Exact total_; // on the digits
};

} // namespace payroll
