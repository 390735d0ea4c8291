#pragma once
// The income statement (rpt損益表, and rpt損益表1 with reduced spacing) and its ten
// section layouts (rpt營業收入明細 … rpt營業外費用明細 and their "1" twins). The
// figures are read by the store before the layout runs and handed to it: the layouts
// read no database and no process-wide value.

#include "accounting/statement_store.h"
#include "report/report.h"

namespace accounting {

// The accounts of one profit class, one row each: code, name and the signed amount.
// Both bands are hidden when there is no row, so the frame holding it shrinks away.
class IncomeSectionReport : public report::Report {
public:
    IncomeSectionReport(AccountClass cls, bool reducedSpacing, const QVector<SectionRow>& rows);
    // rpt營業收入明細 … rpt營業外費用明細, with "1" appended for the reduced spacing.
    static QString layoutName(AccountClass cls, bool reducedSpacing);
    QString layoutName() const { return layoutName(cls_, reduced_); }

protected:
    void format(report::Section& s) override;

private:
    AccountClass cls_;
    bool reduced_;
};

class IncomeStatementReport : public report::Report {
public:
    IncomeStatementReport(const IncomeStatementFigures& figures, const QString& companyName, bool reducedSpacing);
    // The frame of a profit class in the body: srpt營業收入明細 … srpt營業外費用明細.
    static QString frameName(AccountClass cls);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    IncomeStatementFigures figures_;
    QString companyName_;
    bool reduced_;
};

// An amount as the statements print it: grouped, decimals as they are, the sign kept.
QString StatementAmountText(double value);

} // namespace accounting
