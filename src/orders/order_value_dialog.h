#pragma once
// The single-value dialogs of an order, one class run by a description:
// 樣本 (samples, finished quantity, plate number), 版號 (plate number and item
// type) and 裁切尺寸 (cutting size); and the previous-order dialog 前單單號,
// which edits the order window's field only.

#include "orders/order_detail_dialog.h"

class QComboBox;
class QLineEdit;

namespace orders {

struct OrderValueField {
    QString label, control, column;
    int maxLength = 0; // characters; 0: no limit
    bool upper = false;
    QString phraseCategory; // a combo listing these phrases after an empty item
    QStringList items;      // a combo with these fixed items
    QString orderControl;   // the order window's control shown the value; empty: none
};

struct OrderValueDialogDef {
    QString windowName, caption;
    QVector<OrderValueField> fields;
    QString markLine; // shown when one of the first markFields values is not blank
    int markFields = 0;
};

const OrderValueDialogDef& SamplesDialog();     // frm訂單樣本
const OrderValueDialogDef& PlateNumberDialog(); // frm訂單版號
const OrderValueDialogDef& CuttingSizeDialog(); // frm訂單裁切尺寸

class OrderValueDialog : public OrderDetailDialog {
    Q_OBJECT
public:
    OrderValueDialog(const OrderValueDialogDef& def, const QString& orderNo, QWidget* parent = nullptr);

protected:
    void load() override;
    int save() override;

private:
    QStringList values() const;
    const OrderValueDialogDef& def_;
    QList<QWidget*> controls_;
};

// frm訂單前單單號: the shown previous order number in, the edited one out.
class PreviousOrderDialog : public OrderDetailDialog {
    Q_OBJECT
public:
    PreviousOrderDialog(const QString& shownNumber, QWidget* parent = nullptr);

protected:
    void load() override {}
    int save() override;

private:
    QLineEdit* box_;
};

} // namespace orders
