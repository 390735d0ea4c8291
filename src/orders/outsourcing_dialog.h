#pragma once
// frm外發單選擇畫面 ("外發單選擇"): prints or previews the outsourcing order of the
// rows this station's fill left in 訂單明細報表, on the half sheet or plain paper.

#include "orders/delivery_note_dialog.h"

#include <QDialog>

namespace orders {

class OutsourcingDialog : public QDialog {
    Q_OBJECT
public:
    OutsourcingDialog(const QString& orderNo, DocumentOutput output = {}, QWidget* parent = nullptr);
    void PrintOutsourcingOrder(bool preview);

private:
    QString orderNo_;
    DocumentOutput output_;
    QList<QRadioButton*> printers_;
};

} // namespace orders
