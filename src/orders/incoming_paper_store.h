#pragma once
// Incoming paper of an order (訂單來紙): one row per order number, or per the
// temporary key of an order not saved yet, stated in reams or from the finished
// quantity, and the two sheet counts it comes to.
// No widgets; throws db::Error (orders::OrderLocked for a lock) on failure.

#include "orders/order_guard.h"

#include <QString>
#include <optional>

namespace orders {

struct IncomingPaper {
    bool byReams = false, byProduct = false;    // 令數 / 成品; both false: no mode chosen
    double reams = 0, spareReams = 0;           // 用紙令數, 來紙放數
    double finished = 0, pieces = 0, forms = 0; // 成品數量, 開數, 台數
    QString unit = QStringLiteral("車");        // 單位
};

// Sheets and spare sheets, each rounded to whole sheets (halves away from zero).
struct PaperInValues {
    double sheets = 0, spare = 0;
};
PaperInValues ComputePaperInValues(const IncomingPaper& paper);

std::optional<IncomingPaper> LoadIncomingPaper(const QString& key);
// The stored order's incoming paper and unit, taken with the load for the save to compare.
OrderSnapshot IncomingPaperAsLoaded(const QString& key);
// One transaction: the dialogs' locks on a stored order (a temporary key has no
// row and no lock), the stored paper compared with `asLoaded` (db::StaleRecord
// when another station changed it), the key's row replaced, and the unit onto
// a stored order.
void SaveIncomingPaper(const QString& key, const IncomingPaper& paper,
                       const OrderSnapshot* asLoaded = nullptr);

} // namespace orders
