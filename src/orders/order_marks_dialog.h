#pragma once
// frm訂單紙版 ("審單"): the five status marks of an order, set and cleared here.

#include "orders/order_detail_dialog.h"

class QCheckBox;

namespace orders {

// The mark columns of 訂單作業, in the order of the order window's boxes txt審單 ….
const QStringList& OrderMarkColumns();

class OrderMarksDialog : public OrderDetailDialog {
    Q_OBJECT
public:
    OrderMarksDialog(const QString& orderNo, QWidget* parent = nullptr);

protected:
    void load() override;
    int save() override;

private:
    QList<QCheckBox*> boxes_; // in OrderMarkColumns order
};

} // namespace orders
