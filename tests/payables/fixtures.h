#pragma once
// Rows the monthly payables are made of: material receipts, outsourced order lines and
// what payments settled.

#include "db/db.h"

#include <QString>

namespace payables_fixtures {

inline void purchase(const QString& no, const QString& vendor, const QString& month, double net, double tax) {
    db::exec(QStringLiteral(
                 R"(INSERT INTO "材料入庫資料" ("入庫單號", "廠商代號", "請款年月", "合計", "稅額", "總計")
                               VALUES (?, ?, ?, ?, ?, ?))"),
             {no, vendor, month, net, tax, net + tax});
}

inline void outsourced(const QString& order, int line, const QString& vendor, const QString& month,
                       double amount) {
    db::exec(
        QStringLiteral(
            R"(INSERT INTO "訂單明細" ("訂單單號", "序", "廠商代號", "請款年月", "金額") VALUES (?, ?, ?, ?, ?))"),
        {order, line, vendor, month, amount});
}

// A vendor with its full name "全" + short name and 統一編號 "1234567" + the code's last character.
inline void namedVendor(const QString& code, const QString& shortName, double taxRate = 5) {
    db::exec(
        QStringLiteral(R"(INSERT INTO "廠商資料" ("廠商代號", "廠商簡稱", "廠商全銜", "統一編號", "發票稅率")
                               VALUES (?, ?, ?, ?, ?))"),
        {code, shortName, QStringLiteral("全") + shortName, QStringLiteral("1234567") + code.right(1),
         taxRate});
}

inline void paid(const QString& vendor, const QString& month, double amount) {
    db::exec(
        QStringLiteral(R"(INSERT INTO "付款銷帳單" ("廠商代號", "請款年月", "已付金額") VALUES (?, ?, ?))"),
        {vendor, month, amount});
}

} // namespace payables_fixtures
