#pragma once
// The order questions of the small search dialogs.

#include <QString>

namespace orders {

// Whether an order of exactly that number exists (throws db::Error).
bool OrderNumberExists(const QString& orderNo);

} // namespace orders
