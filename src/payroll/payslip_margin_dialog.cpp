#include "payroll/payslip_margin_dialog.h"

#include <QLineEdit>

namespace payroll {

PayslipMarginDialog::PayslipMarginDialog(QWidget* parent)
    : ui::MarginDialog(QStringLiteral("frm薪資發放系統_邊界設定"), QStringLiteral("邊界設定"),
                       {QStringLiteral("上邊界:"), QStringLiteral("左邊界:"), 900}, parent) {}

void PayslipMarginDialog::load() {
    loaded_ = LoadPayslipMargins();
    const QString fallback = QString::number(kDefaultPayslipMargin);
    topBox()->setText(loaded_.top.isEmpty() ? fallback : loaded_.top);
    leftBox()->setText(loaded_.left.isEmpty() ? fallback : loaded_.left);
}

void PayslipMarginDialog::store() {
    SavePayslipMargins(loaded_, topBox()->text(), leftBox()->text());
}

} // namespace payroll
