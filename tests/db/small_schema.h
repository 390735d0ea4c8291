#pragma once
// A small shop schema in two versions, for the tests of creating, upgrading and opening databases.

#include "db/db.h"
#include "db/schema.h"

namespace {

// Version 1 of a small shop schema.
inline void addVersion1(db::SchemaRegistry& r) {
    r.table(QStringLiteral("客戶資料"),
            QStringLiteral("CREATE TABLE \"客戶資料\" (\"客戶代號\" TEXT PRIMARY KEY, "
                           "\"客戶名稱\" TEXT, \"金額\" TEXT)"));
    r.index(QStringLiteral("CREATE INDEX \"客戶資料_名稱\" ON \"客戶資料\" (\"客戶名稱\")"));
    r.view(QStringLiteral("客戶金額"),
           QStringLiteral("SELECT \"客戶代號\", val(\"金額\") AS \"金額\" FROM \"客戶資料\""));
    r.seed([] {
        db::exec(QStringLiteral(
                     "INSERT INTO \"客戶資料\" (\"客戶代號\", \"客戶名稱\", \"金額\") VALUES (?, ?, ?)"),
                 {QStringLiteral("0000"), QStringLiteral("標準價"), QStringLiteral("1.5")});
    });
}

// Version 2 adds a table and a column, and the view reads the new column.
inline void addVersion2(db::SchemaRegistry& r) {
    r.table(QStringLiteral("客戶資料"),
            QStringLiteral("CREATE TABLE \"客戶資料\" (\"客戶代號\" TEXT PRIMARY KEY, "
                           "\"客戶名稱\" TEXT, \"金額\" TEXT, \"簡稱\" TEXT)"));
    r.table(QStringLiteral("客戶銀行"),
            QStringLiteral("CREATE TABLE \"客戶銀行\" (id {IDENTITY}, \"客戶代號\" TEXT)"), 2);
    r.upgrade(2, QStringLiteral("客戶資料的簡稱"), [] {
        db::execRaw(QStringLiteral("ALTER TABLE \"客戶資料\" ADD COLUMN \"簡稱\" TEXT"));
        db::execRaw(QStringLiteral("UPDATE \"客戶資料\" SET \"簡稱\" = \"客戶名稱\""));
    });
    r.view(QStringLiteral("客戶金額"),
           QStringLiteral("SELECT \"客戶代號\", \"簡稱\", val(\"金額\") AS \"金額\" FROM \"客戶資料\""));
}

} // namespace
