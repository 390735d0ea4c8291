#pragma once
// The order record 訂單作業 as the order window edits it, and its one write for a
// new order, an update and a copy. No widgets; throws db::Error on failure.

#include "orders/order_guard.h"

#include <QString>
#include <array>

namespace orders {

// The fields the window edits, as typed (numbers are read by their leading number
// when written). 單位 is the caption of lbl單位.
struct OrderFields {
    QString 訂單單號, 接單日期, 下單號碼, 完工日期, 前單單號, 客戶代號;
    QString 印件名稱1, 印件名稱2, 項目;
    QString 用紙數量1, 用紙數量2, 用紙種類1, 用紙種類2;
    QString 開數1, 開數2, 色數正, 色數反, 顏色, 台數;
    QString 來紙尺寸, 版別說明, 車別, 完工數量1, 完工數量2, 單位, 版務;
    std::array<QString, 5> 備註;
    QString 廠商, 裁切尺寸, 版號;
    bool operator==(const OrderFields&) const = default;
};

enum class OrderWrite { New, Update, Copy };

struct OrderWriteRequest {
    OrderWrite kind = OrderWrite::New;
    OrderFields fields;
    QString shownOrderNumber; // Update: the number as loaded (the row's key before a renumbering)
    QString tempKey;          // New: TempTableName, under which incoming paper waits
    QString copyNumber;       // Copy: the copy's number and order date from the copy dialog
    QString copyDate;
    QString copyProposal; // Copy: the number the copy dialog proposed; kept unchanged, it is drawn anew
    QString setting12; // "1": a copy keeps the customer's order number
};

// The fields with their quantities read strictly (core::StrictNumber) and written back
// as the plain decimal texts the record stores; 開數2 stays as typed, trimmed. Throws
// core::AmountRefused naming the first field that holds no number, or a negative where
// its box takes no minus (the sheets, the finished quantity, the pieces per sheet).
OrderFields WithStoredQuantities(OrderFields fields);

// Writes the row inside the caller's transaction (or its own) and returns the
// number written. A new order without a number takes NewOrderNumber(); its
// incoming-paper rows move from the temporary key, and their unit becomes the
// order's 來紙單位. An update of a row another station deleted throws db::StaleRecord;
// a quantity WithStoredQuantities refuses, core::AmountRefused before anything is written.
QString WriteOrderRecord(const OrderWriteRequest& request);
// The texts the fields write into 訂單作業 judged by the text rule (db/text_rule.h): a
// save that copies them elsewhere first (the references, the billing lines) still
// names the order's own column. Throws db::ControlCharacterRefused.
void CheckOrderTexts(const OrderFields& fields);
// A copy that keeps the number its dialog proposed: drawn again when written.
bool CopyDrawsProposal(const OrderWriteRequest& request);

// What the order window's save compares with the stored order: the columns it
// writes from the window, and the paper issue it reissues.
const OrderScope& OrderSaveScope();

} // namespace orders
