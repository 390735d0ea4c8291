#pragma once
// What the order window's files share: its mode names, the mark boxes and lines,
// and the paper quantities as typed.

#include "orders/order_quantities.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace orders {

class OrderWindow;

namespace order_window_parts {

inline const QString kAddMode = QStringLiteral("新增"), kEditMode = QStringLiteral("修改"),
                     kQueryMode = QStringLiteral("查詢"), kQuery2Mode = QStringLiteral("查詢2"),
                     kPrintMode = QStringLiteral("列印");

inline const QStringList kMarkLines{"lne加工", "lne批價", "lne樣本", "lne預交",
                                    "lne紙版", "lne版號", "lne耗時", "lne紙庫"};
// Mark boxes and the labels that show while they hold "V".
inline const QList<QPair<QString, QString>> kMarkLabels{{"txt審單", "lbl已審單"},
                                                        {"txt請款", "lbl已請款"},
                                                        {"txt紙到", "lbl紙到"},
                                                        {"txt版到", "lbl版到"},
                                                        {"txt看印", "lbl看印"}};

// The boxes of the sheets, spare sheets, pieces per sheet and plate sets, in PaperInputs' order
// (named in refusals by kPaperInputCaptions).
inline const QStringList kPaperBoxes{"txt用紙數量1", "txt用紙數量2", "txt開數2", "cbo台數"};
// The paper on screen (order_window_fields.cpp); nothing while a box holds a figure past its
// column, which nothing is worked out of.
std::optional<PaperInputs> orderPaperInputs(const OrderWindow* w);

} // namespace order_window_parts
} // namespace orders
