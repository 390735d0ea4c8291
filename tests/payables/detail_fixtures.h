/*
 * Inserts single rows for the two kinds of vendor detail: an order with its outsourcing lines, and
 * a material receipt with its purchase lines. A header and its lines are tied together just by the
 * number the test passes to both functions. Values are bound as parameters and amounts are stored
 * as given, so a test sets up totals itself.
 */
#pragma once
// Payable lines of the vendor detail: orders with outsourcing lines and material
// receipts with purchase lines.

#include "db/db.h"
#include "fixtures.h"

namespace payables_fixtures {

// Without name2 a null QString is bound, not a text of length zero.
inline void order(const QString& no, const QString& date, const QString& name1, const QString& name2 = {}) {
    db::exec(QStringLiteral(R"(INSERT INTO "訂單作業" ("訂單單號", "接單日期", "印件名稱1", "印件名稱2")
                               VALUES (?, ?, ?, ?))"),
             {no, date, name1, name2});
}

// An outsourcing line of an order; `vendor` may be empty.
inline void jobLine(const QString& order, int seq, const QString& vendor, const QString& month,
                    const QString& item, const QString& content, double qty, double price, double amount) {
    // The amount is not worked out from qty and price, so the three must be passed consistently
    // where a test depends on that.
    db::exec(
        QStringLiteral(R"(INSERT INTO "訂單明細" ("訂單單號", "序", "項目", "內容", "數量", "單位", "單價",
                                                       "金額", "廠商代號", "請款年月")
                               VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
        {order, seq, item, content, qty, QStringLiteral("張"), price, amount, vendor, month});
}

// Leaves 合計, 稅額 and 總計 unset; purchase() in fixtures.h fills those columns of the same table.
inline void receipt(const QString& no, const QString& date, const QString& vendor, const QString& month) {
    db::exec(QStringLiteral(R"(INSERT INTO "材料入庫資料" ("入庫單號", "日期", "廠商代號", "請款年月")
                               VALUES (?, ?, ?, ?))"),
             {no, date, vendor, month});
}

// Quantity, price and amount are texts here, unlike the doubles of jobLine(), and the unit is
// fixed at 令.
inline void materialLine(const QString& no, int seq, const QString& code, const QString& name,
                         const QString& qty, const QString& price, const QString& amount) {
    db::exec(QStringLiteral(R"(INSERT INTO "材料入庫明細" ("入庫單號", "序", "材料代號", "材料名稱", "數量",
                                                           "單位", "單價", "小計")
                               VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
             {no, seq, code, name, qty, QStringLiteral("令"), price, amount});
}

} // namespace payables_fixtures
