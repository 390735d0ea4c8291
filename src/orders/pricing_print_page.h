#pragma once
// The print page of the printing-work pricing window: the delivery note of the
// order (mode "送貨單") with the delivery-details panel, or the daily sales list
// (mode empty), shown over the pricing window until "回前畫面".

#include <QString>

class QWidget;

namespace orders {

void ShowPricingPrintPage(const QString& orderNo, const QString& mode, QWidget* parent);

} // namespace orders
