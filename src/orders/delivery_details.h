#pragma once
// The delivery target of a printing-work delivery note: date, customer, one of
// its addresses, quantity and unit. The store reads and writes them on the
// order's 訂單印工 row; the panel is what the print page shows.

#include "orders/pricing_store.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace orders {

struct DeliveryDetails {
    QString 送貨日期, 送貨代號, 送貨名稱, 送貨地址, 送貨數量, 送貨單位;
};

// The stored target of an order: its 訂單印工 row whose 送貨代號 is not empty.
std::optional<DeliveryDetails> ReadStoredDelivery(const QString& orderNo);
// Stores the target on the order's pricing row (the delivery note's print).
void SaveDeliveryDetails(const QString& orderNo, const DeliveryDetails& d);
// A customer's four addresses: 通訊地址, 送貨地址1, 送貨地址2, 送貨地址3 (empty
// ones kept); empty for a customer that does not exist.
QStringList CustomerAddresses(const QString& customer);

// What the panel proposes when nothing is stored.
struct DeliveryDefaults {
    QString orderNo, customer, shortName;
    QString chargedUnit, chargedQuantity; // the pricing page's unit and quantity
    PaperQuantities paper;                // the order's paper, for a unit change
    QString thousandsFormat;              // DecimalFormat
};

// What the panel proposes for a stored order: its customer, the stored pricing's
// unit and quantity, and its paper.
DeliveryDefaults StoredDeliveryDefaults(const QString& orderNo);

class DeliveryPanel : public QWidget {
    Q_OBJECT
public:
    // pickCustomer: the customer lookup list for a text; the 13-column row, empty when cancelled.
    using PickCustomer = std::function<QStringList(const QString& text, QWidget* caller)>;
    explicit DeliveryPanel(PickCustomer pickCustomer = {}, QWidget* parent = nullptr);

    void LoadDeliveryDetails(const DeliveryDefaults& defaults);
    DeliveryDetails details() const;

private:
    void clearTarget();
    void takeCustomer(const QStringList& row);
    void nameLookup();

    PickCustomer pick_;
    DeliveryDefaults defaults_;
    QLineEdit *date_ = nullptr, *code_ = nullptr, *name_ = nullptr, *quantity_ = nullptr;
    QComboBox *address_ = nullptr, *unit_ = nullptr;
};

} // namespace orders
