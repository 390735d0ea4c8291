#pragma once
// frm訂單來紙 ("來紙計算資料"): the incoming paper of an order, in reams or from
// the finished quantity, kept under the order number or a new order's
// temporary key; hands the sheets and spare sheets back.

#include "orders/incoming_paper_store.h"
#include "orders/order_detail_dialog.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace orders {

class IncomingPaperDialog : public OrderDetailDialog {
    Q_OBJECT
public:
    IncomingPaperDialog(const QString& key, QWidget* parent = nullptr);

    QString PaperInMode; // "令數", "成品" or empty
    void ApplyPaperInMode();
    std::optional<IncomingPaper> entered(); // nullopt: a figure refused, said on the dialog

protected:
    void load() override;
    int save() override;

private:
    QRadioButton *byReams_, *byProduct_;
    QGroupBox *reamsFrame_, *productFrame_;
    QLineEdit *reams_, *spare_, *finished_, *pieces_, *forms_;
    QComboBox* unit_;
};

} // namespace orders
