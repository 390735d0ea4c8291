#pragma once
// frm訂單印工: the printing-work pricing of one stored order. It proposes the
// pricing from the stored order (or loads the stored pricing), recomputes the
// amount as the fields change, and saves through the one pricing save.

#include "orders/pricing_store.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolBar;

namespace orders {

struct PricingWindowHooks {
    // The print page (列印, 送貨單); false while it is not built.
    std::function<bool(const QString& orderNo, const QString& printMode)> showPrintPanel;
    // Starts the calculator; unset: the button does nothing (a failure says nothing either).
    std::function<void()> startCalculator;
};

class PricingWindow : public QDialog {
    Q_OBJECT
public:
    explicit PricingWindow(const QString& orderNo, PricingWindowHooks hooks = {}, QWidget* parent = nullptr);

    bool PricingSaved = false;
    QString WorkDateText;

    int LoadOrderPricing(); // 0 loaded, 9 failed
    void SaveOrderPricing();
    void PriceAmount();
    QString workedAmount() const; // 印工小計 from the boxes as they stand
    void PriceByQuantityBand(const QString& kind, double quantity);

    // Leaving asks first when something was typed since the load or the last save.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void unitChosen();
    void runKey(const QString& key);
    void openPriceList();
    void setMarker(const QString& name, bool shown);
    void showUnroundedForms(bool shown);

    QLineEdit* box(const QString& name) const;
    QLabel* label(const QString& name) const;

    QString orderNo_;
    PricingWindowHooks hooks_;
    PricingOrder order_;
    OrderSnapshot asLoaded_; // the stored pricing as loaded, for the save to compare
    QComboBox* unit_ = nullptr;
    bool firstActivation_ = true;
    bool loading_ = false;
    QString shownFields_; // the fields as loaded or last saved
};

} // namespace orders
