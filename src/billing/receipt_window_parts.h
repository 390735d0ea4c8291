#pragma once
// What the receipt window's files share: its mode names and the amount labels' number text.

#include "core/money.h"

#include <QString>

namespace billing::receipt_window_parts {

inline const QString kReceiptAddMode = QStringLiteral("新增");
inline const QString kReceiptEditMode = QStringLiteral("修改");
inline const QString kReceiptQueryMode = QStringLiteral("查詢");
inline const QString kReceiptPrintMode = QStringLiteral("列印");

// A plain number as the amount labels show it: no grouping, its own decimals.
inline QString receiptPlainNumber(double v) {
    return core::AmountText(core::RoundHalfAway(v, 2));
}

inline QString receiptPlainNumber(const core::Exact& v) {
    return core::AmountText(v.rounded(2));
}

} // namespace billing::receipt_window_parts
