#pragma once
// The balance sheet in report form (rpt資產負債表_報告式, portrait, the schedules one
// under the other) and in account form (rpt資產負債表_帳戶式, landscape, assets left,
// liabilities and equity right), each with a reduced-spacing twin ("1"), and the
// schedules they embed. Every figure is read by the store and handed over: the layouts
// read no database and no process-wide value.

#include "accounting/balance_sheet_store.h"
#include "report/report.h"

#include <memory>

namespace accounting {

enum class ScheduleWidth { Full, Half };

// The accounts of one class digit under their class lines, each line with its subtotal.
// Full width for the report form, half width for a column of the account form. Without
// rows every band is hidden, so the frame holding it shrinks away.
class BalanceScheduleReport : public report::Report {
public:
    BalanceScheduleReport(const BalanceSchedule& schedule, ScheduleWidth width, bool reducedSpacing);
    // rpt資產明細, rpt負債明細, rpt股東權益明細; "1" for half width, "_小" for the reduced spacing.
    static QString layoutName(AccountClass cls, ScheduleWidth width, bool reducedSpacing);

    // Left edge and width of each field.
    struct Span {
        int left, width;
    };
    struct Columns {
        Span classCode, className, subtotal, code, name, amount;
    };

protected:
    BalanceScheduleReport(const BalanceSchedule& schedule, ScheduleWidth width, bool reducedSpacing,
                          const Columns& columns);
    void format(report::Section& s) override;

private:
    QHash<QString, double> subtotals_;
};

// The equity schedule: the same, its half-width account name set further right.
class EquityScheduleReport : public BalanceScheduleReport {
public:
    EquityScheduleReport(const BalanceSchedule& schedule, ScheduleWidth width, bool reducedSpacing);
};

// rpt負債及股東明細1 (_小): the right column of the account form, liabilities and equity
// each followed by its total.
class LiabilitiesEquityReport : public report::Report {
public:
    LiabilitiesEquityReport(const BalanceSheetFigures& figures, bool reducedSpacing);

protected:
    void format(report::Section& s) override;

private:
    const BalanceSheetFigures figures_;
    bool reduced_;
};

// rpt資產負債表_報告式 (1).
class ReportFormBalanceSheet : public report::Report {
public:
    ReportFormBalanceSheet(const BalanceSheetFigures& figures, const QString& companyName,
                           bool reducedSpacing);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    BalanceSheetFigures figures_;
    QString companyName_;
    bool reduced_;
};

// rpt資產負債表_帳戶式 (1).
class AccountFormBalanceSheet : public report::Report {
public:
    AccountFormBalanceSheet(const BalanceSheetFigures& figures, const QString& companyName,
                            bool reducedSpacing);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    BalanceSheetFigures figures_;
    QString companyName_;
    bool reduced_;
};

// The layout the window's two choices name.
std::unique_ptr<report::Report> MakeBalanceSheet(const BalanceSheetFigures& figures,
                                                 const QString& companyName, bool accountForm,
                                                 bool reducedSpacing);

} // namespace accounting
