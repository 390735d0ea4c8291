#pragma once
// Customers, vendors and billed months for the bulk-mail tests.

#include "db/db.h"
#include "db/schema.h"
#include "testdb.h"

#include <QString>

namespace bulkmail {

inline void customer(const QString& code, const QString& name, const QString& phone = {},
                     const QString& contact = {}, const QString& fullName = {}, const QString& zip = {},
                     const QString& address = {}) {
    testsupport::insertRow(QStringLiteral("客戶資料"),
                           {"客戶代號", "客戶簡稱", "電話1", "聯絡人", "客戶全銜", "郵遞區號", "通訊地址"},
                           QStringList{code, name, phone, contact, fullName, zip, address});
}

inline void vendor(const QString& code, const QString& name, const QString& phone = {},
                   const QString& contact = {}, const QString& fullName = {}, const QString& zip = {},
                   const QString& address = {}) {
    testsupport::insertRow(QStringLiteral("廠商資料"),
                           {"廠商代號", "廠商簡稱", "電話1", "聯絡人", "廠商全銜", "郵遞區號", "通訊地址"},
                           QStringList{code, name, phone, contact, fullName, zip, address});
}

// A finishing job of an order billed to the customer in `month`.
inline void billed(const QString& order, const QString& customerCode, const QString& month) {
    testsupport::insertRow(QStringLiteral("訂單作業"), {"訂單單號", "客戶代號"}, QStringList{order, customerCode});
    testsupport::insertRow(QStringLiteral("訂單頭手"), {"訂單單號", "請款年月", "小計"},
                           QVariantList{order, month, 100.0});
}

// A material receipt owed to the vendor in `month`.
inline void owed(const QString& no, const QString& vendorCode, const QString& month) {
    testsupport::insertRow(QStringLiteral("材料入庫資料"), {"入庫單號", "廠商代號", "請款年月", "合計", "稅額", "總計"},
                           QVariantList{no, vendorCode, month, 100.0, 5.0, 105.0});
}

// Makes this station's list refuse a code: the next save of it fails inside its transaction.
inline void refuseCodeInList(const QString& code) {
    const QString table = db::workTable(QStringLiteral("大宗郵件"));
    if (db::backend() == db::Backend::PostgreSQL)
        db::execRaw(QStringLiteral(R"(ALTER TABLE %1 ADD CONSTRAINT "refused" CHECK ("客戶代號" <> '%2'))")
                        .arg(table, code));
    else
        db::execRaw(QStringLiteral(R"(CREATE TEMP TRIGGER "refused" BEFORE INSERT ON %1
                                      WHEN NEW."客戶代號" = '%2' BEGIN SELECT RAISE(ABORT, 'refused'); END)")
                        .arg(table, code));
}

} // namespace bulkmail
