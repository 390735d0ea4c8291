#pragma once
// frm訂單紙庫 ("紙庫"): issues the order's paper from stock in the category and
// size chosen, re-issues it or withdraws it.

#include "orders/order_detail_dialog.h"

class QComboBox;
class QLineEdit;

namespace orders {

class OrderPaperStockDialog : public OrderDetailDialog {
    Q_OBJECT
public:
    OrderPaperStockDialog(const QString& orderNo, QWidget* parent = nullptr);

protected:
    void load() override;
    int save() override;

private:
    QComboBox *category_, *size_;
    QLineEdit* number_;
};

} // namespace orders
