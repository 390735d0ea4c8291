#pragma once
// frm訂單備註預設 ("訂單備註預設"): the five remark lines every new order starts with.

#include <QWidget>

namespace orders {

QWidget* createDefaultOrderRemarksWindow();

} // namespace orders
