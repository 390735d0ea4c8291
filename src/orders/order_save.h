#pragma once
// The one save of the order window: new order, update (with renumbering and
// the carry-over of its references), copy. Everything is written in one
// transaction on one connection; the number of a new order is drawn inside it
// and a collision with another station reruns the whole save.

#include "db/db.h"
#include "orders/order_locks.h"
#include "orders/order_record.h"

#include <QString>

namespace orders {

struct OrderSaveRequest {
    OrderWriteRequest write;     // kind, fields, shownOrderNumber (update), tempKey, copy values
    bool numberUnlocked = false; // the user unlocked the number: rows move to the typed number
    QString loadedFinishDate;    // 完工日期 as the window loaded it
    QString issueNumber;         // 出庫代號; empty: the order takes no paper from stock
    QString paperCategory;       // 紙品類別
    QString paperSize;           // 紙品尺寸
    QString billingMonth;        // 請款年月 of the order's printing-work pricing
    OrderLockInputs locks;
    // Update: the order as the window loaded it (OrderSaveScope); compared with
    // the stored row, then replaced by what the save stored.
    OrderSnapshot* asLoaded = nullptr;
};

// The typed number belongs to another order; nothing was written.
class OrderNumberTaken : public db::Error {
public:
    OrderNumberTaken() : db::Error(QStringLiteral("訂單單號重複!")) {}
};

// A save that could not take place for a reason the user can act on (no
// number could be drawn); title "錯誤".
class OrderSaveRefused : public db::Error {
public:
    using db::Error::Error;
};

// Saves as the request says and returns the number written. Refusals come as
// OrderLocked, stock::PaperStockRefused, accounting::PostingRefused,
// OrderNumberTaken, OrderSaveRefused, OrderSettled (renumbering a settled
// order, another customer for an order whose month holds money received) and
// db::StaleRecord (the order was changed or deleted meanwhile); other errors
// as db::Error after the retries. Call it outside any transaction.
QString SaveOrderRecord(const OrderSaveRequest& request);

// The attempts of one save: a duplicate key (a number or voucher ID another
// station took first), a deadlock or a busy database reruns it.
inline constexpr int kOrderSaveAttempts = 20;
bool IsTransientSaveError(const db::Error& e);

} // namespace orders
