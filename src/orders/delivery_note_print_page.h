#pragma once
// The print page pic列印 of the printing-work pricing window: the delivery note
// of its order (with or without amounts) or the daily sales list, each with its
// condition panel, printed or previewed. Printing or previewing a delivery note
// first stores the delivery fields in the order's 訂單印工 row.

#include "orders/delivery_note_dialog.h"
#include "orders/delivery_note_store.h"

#include <QFrame>
#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace orders {

struct PrintPageHooks {
    // The delivery-details panel of the pricing window, built into the delivery
    // condition panel; its fields are read back for storing. Defaults: plain
    // fields under the panel's control names, filled by nobody.
    std::function<QWidget*(QWidget* parent)> deliveryPanel;
    std::function<void(QWidget* panel, const QString& orderNo)> loadDeliveryDetails;
    std::function<DeliveryFields(QWidget* panel)> deliveryFields;
    // The daily sales list with the print parameters set; false while it is not built.
    std::function<bool(bool preview, QWidget* parent)> printDailySales;
    // "回前畫面": back to the pricing page.
    std::function<void()> back;
    DocumentOutput output;
};

class DeliveryNotePrintPage : public QFrame {
    Q_OBJECT
public:
    DeliveryNotePrintPage(const QString& orderNo, PrintPageHooks hooks = {}, QWidget* parent = nullptr);

    // Empty: the daily sales list; "送貨單": the delivery note.
    void ShowPrintPanel(const QString& mode);
    void PrintSelectedReport(bool preview);
    QString PrintMode;

private:
    void printClicked(bool preview);

    QString orderNo_;
    PrintPageHooks hooks_;
    QWidget* deliveryPanel_ = nullptr;
    QFrame* deliveryConditions_ = nullptr;
    QFrame* salesConditions_ = nullptr;
    QLineEdit* dates_[2] = {nullptr, nullptr};
    QLineEdit* customer_ = nullptr;
    QCheckBox* amounts_ = nullptr;
    QList<QRadioButton*> printers_, priced_, details_;
};

} // namespace orders
