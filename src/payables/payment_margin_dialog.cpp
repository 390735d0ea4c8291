#include "payables/payment_margin_dialog.h"

#include "payables/payment_print_store.h"

#include <QLineEdit>

namespace payables {

ChequeMarginDialog::ChequeMarginDialog(QWidget* parent)
    : ui::MarginDialog(QStringLiteral("frm支票_邊界設定"), QStringLiteral("支票邊界設定"),
                       {QStringLiteral("上:"), QStringLiteral("左:"), 330}, parent) {}

void ChequeMarginDialog::load() {
    const ChequeMargins m = LoadChequeMargins();
    topBox()->setText(m.top);
    leftBox()->setText(m.left);
}

void ChequeMarginDialog::store() {
    SaveChequeMargins({topBox()->text(), leftBox()->text()});
}

} // namespace payables
