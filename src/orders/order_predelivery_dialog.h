#pragma once
// frm訂單預交 ("預交"): the pre-delivery date with its weekday, the downstream
// vendor, a remark and four process steps with their vendors.

#include "orders/order_detail_dialog.h"

class QComboBox;
class QLineEdit;

namespace orders {

// The twelve columns of 訂單作業 the dialog keeps, in tab order of their controls.
const QStringList& PreDeliveryColumns();

class PreDeliveryDialog : public OrderDetailDialog {
    Q_OBJECT
public:
    PreDeliveryDialog(const QString& orderNo, QWidget* parent = nullptr);
    // Enter in the date: its weekday, when it is a date.
    void fillWeekday();

protected:
    void load() override;
    int save() override;

private:
    void pickVendor(QLineEdit* vendor, const QString& nature, bool focus);
    QStringList values() const;
    QLineEdit* date_;
    QComboBox* weekday_;
    QList<QWidget*> controls_; // PreDeliveryColumns order
};

} // namespace orders
