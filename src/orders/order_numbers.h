#pragma once
// The next order number by the shop's scheme, read on the caller's connection so
// that the save allocates it inside its own transaction.

#include <QString>

namespace orders {

// Setting4 not "1": ROC year + month + 4-digit serial; Setting4 "1" and Setting4_1
// "1": ROC year + month + day + 2-digit serial; Setting4 "1" otherwise: the highest
// stored number counted up under its prefix. Today by the PC's clock. Serials are
// the numeric maximum of the numbers of exactly that form. Throws db::SerialOverflow
// when the serial is used up or no number can be had (never returns empty).
QString NewOrderNumber(const QString& setting4, const QString& setting4_1);
// The same with the settings of the process.
QString NewOrderNumber();

} // namespace orders
