#pragma once
// The four payslip layouts: one payslip per pay record and page, on the printer's paper
// or on the 8.5 × 5.5 in continuous form, with the base pay in the heading line or as
// the first addition. Everything they print comes in as parameters.

#include "payroll/pay_item_store.h"
#include "payroll/payslip_store.h"
#include "report/report.h"

#include <memory>

namespace payroll {

enum class PayslipLayout {
    Plain,      // rpt員工薪資表
    PlainMoved, // rpt員工薪資表1
    Sheet,      // rpt員工薪資表_xp
    SheetMoved, // rpt員工薪資表1_xp
};

// The layout of a request: the record preview always on the continuous form, the print
// page on its paper choice; setting 19 "1" moves the base pay down.
PayslipLayout ChoosePayslipLayout(bool recordPreview, bool continuousForm, const QString& setting19);
QString PayslipLayoutName(PayslipLayout layout);

struct PayslipParams {
    PayslipRequest request;
    QString companyName;
    int topMargin = kDefaultPayslipMargin, leftMargin = kDefaultPayslipMargin; // twips
    PayItemNames titles;    // today's names, for items a record carries neither name nor amount of
    QString halfSheetPaper; // HalfSheetPaper: the paper the continuous-form payslips print on
};

std::unique_ptr<report::Report> MakePayslipLayout(PayslipLayout layout, const PayslipParams& params);

} // namespace payroll
