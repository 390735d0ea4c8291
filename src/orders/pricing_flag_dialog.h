#pragma once
// frm訂單批價: ticks one "not to be priced" flag of an order. The opener names
// the flag; the dialog hands back the flag it saved, for the opener's marker line.

#include "orders/pricing_store.h"

#include <QDialog>
#include <optional>

class QCheckBox;

namespace orders {

class PricingFlagDialog : public QDialog {
    Q_OBJECT
public:
    PricingFlagDialog(const QString& orderNo, PricingFlag flag, QWidget* parent = nullptr);

    int LoadPricingFlag(); // 0 loaded, 9 failed
    int SavePricingFlag(); // 0 saved, 1 refused by a lock, 9 failed
    // The flag as saved ("Y" = true); nullopt when nothing was saved.
    std::optional<bool> savedFlag() const { return saved_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString orderNo_;
    PricingFlag flag_;
    QCheckBox* box_ = nullptr;
    std::optional<bool> saved_;
    std::optional<bool> loaded_; // the stored flag as read, for the save to compare
    bool firstActivation_ = true;
};

} // namespace orders
