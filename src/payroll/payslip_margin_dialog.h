#pragma once
// frm薪資發放系統_邊界設定 "邊界設定": the payslips' top and left margins in twips, kept
// in the one row of 發薪設定 that every payslip print reads.

#include "payroll/payslip_store.h"
#include "ui/margin_dialog.h"

namespace payroll {

class PayslipMarginDialog : public ui::MarginDialog {
    Q_OBJECT
public:
    explicit PayslipMarginDialog(QWidget* parent = nullptr);

protected:
    void load() override;
    void store() override;

private:
    StoredPayslipMargins loaded_; // compared with the stored row when saving
};

} // namespace payroll
