#include "admin/schema.h"
#include "admin/users_store.h"

namespace admin {

void registerUserTables(db::SchemaRegistry& registry) {
    // Users and their group rights. A user name is unique whatever its letter case,
    // so "Admin" cannot be added beside "admin".
    registry.table(QStringLiteral("使用者資料"), QStringLiteral(R"sql(CREATE TABLE "使用者資料" (
        "使用者" TEXT PRIMARY KEY,
        "密碼" TEXT,
        "管理者" TEXT,
        "訂單作業權限" TEXT,
        "生產管理權限" TEXT,
        "應收帳款權限" TEXT,
        "應付帳款權限" TEXT,
        "基本資料權限" TEXT,
        "材料管理權限" TEXT,
        "報價作業權限" TEXT,
        "其它作業權限" TEXT,
        "薪資權限" TEXT,
        "發票權限" TEXT,
        "加工權限" TEXT,
        "會計權限" TEXT,
        "維護權限" TEXT
    ))sql"));
    registry.index(QStringLiteral(
        R"sql(CREATE UNIQUE INDEX "ix_使用者資料_lower_使用者" ON "使用者資料" (LOWER("使用者")))sql"));

    // Detail rights per user: the group boxes ("1"/"0") and one "0"/"1" character per function.
    registry.table(QStringLiteral("使用者資料明細"), QStringLiteral(R"sql(CREATE TABLE "使用者資料明細" (
        "使用者" TEXT PRIMARY KEY,
        "訂單作業" TEXT,
        "生產管理" TEXT,
        "應收帳款" TEXT,
        "應付帳款" TEXT,
        "基本資料" TEXT,
        "材料管理" TEXT,
        "報價作業" TEXT,
        "其它作業" TEXT,
        "薪資" TEXT,
        "發票" TEXT,
        "加工" TEXT,
        "會計" TEXT,
        "維護" TEXT,
        "訂單作業細部" TEXT,
        "生產管理細部" TEXT,
        "應收帳款細部" TEXT,
        "應付帳款細部" TEXT,
        "基本資料細部" TEXT,
        "材料管理細部" TEXT,
        "報價作業細部" TEXT,
        "其它作業細部" TEXT,
        "薪資細部" TEXT,
        "發票細部" TEXT,
        "加工細部" TEXT,
        "會計細部" TEXT,
        "維護細部" TEXT
    ))sql"));
    registry.index(QStringLiteral(
        R"sql(CREATE UNIQUE INDEX "ix_使用者資料明細_lower_使用者" ON "使用者資料明細" (LOWER("使用者")))sql"));
    // Older databases hold detail texts written before every group had its full
    // length; a missing character now refuses, so they are padded once.
    registry.upgrade(kRightsPaddedVersion, QStringLiteral("使用者權限補足長度"), PadShortRights);

    // The system settings: one row; with no row the start values apply.
    registry.table(QStringLiteral("系統設定"), QStringLiteral(R"sql(CREATE TABLE "系統設定" (
        "設定1" TEXT,
        "設定2" TEXT,
        "設定3" TEXT,
        "設定4" TEXT,
        "設定4_1" TEXT,
        "設定5" TEXT,
        "設定6" TEXT,
        "設定7" TEXT,
        "設定8" TEXT,
        "設定9" TEXT,
        "設定10" TEXT,
        "設定11" TEXT,
        "月數" TEXT,
        "設定12" TEXT,
        "設定13" TEXT,
        "設定14" TEXT,
        "設定15" TEXT,
        "設定16" TEXT,
        "設定17" TEXT,
        "設定18" TEXT,
        "設定19" TEXT,
        "設定20" TEXT
    ))sql"));

    // The company profile (first row) with the maintenance markers; the second
    // profile heads the billing documents of customers of company "2".
    registry.table(QStringLiteral("公司基本資料"), QStringLiteral(R"sql(CREATE TABLE "公司基本資料" (
        "公司名稱" TEXT,
        "請款名稱" TEXT,
        "公司地址" TEXT,
        "電話" TEXT,
        "傳真" TEXT,
        "統一編號" TEXT,
        "稅藉編號" TEXT,
        "啟用日期" TEXT,
        "系統設定" TEXT,
        "重整" TEXT,
        "選項" TEXT,
        "執行過歷史刪除" TEXT
    ))sql"));
    registry.table(QStringLiteral("公司基本資料1"), QStringLiteral(R"sql(CREATE TABLE "公司基本資料1" (
        "公司名稱" TEXT,
        "請款名稱" TEXT,
        "公司地址" TEXT,
        "電話" TEXT,
        "傳真" TEXT,
        "統一編號" TEXT,
        "稅藉編號" TEXT
    ))sql"));
}

} // namespace admin
