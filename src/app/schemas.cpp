#include "app/schemas.h"

#include "accounting/schema.h"
#include "admin/schema.h"
#include "billing/schema.h"
#include "core/schema.h"
#include "import/schema.h"
#include "invoices/schema.h"
#include "mailing/schema.h"
#include "masters/schema.h"
#include "orders/schema.h"
#include "payables/schema.h"
#include "payroll/schema.h"
#include "production/schema.h"
#include "quotes/schema.h"
#include "stock/schema.h"

namespace app {

namespace {

// What every released schema version brought: the names of its upgrade steps and of
// the tables and indexes made at it. A release that adds a step adds its version here
// (and a database made by the release before it to tests/fixtures/upgrade/); the
// registry refuses a step registered at a listed version that the version does not
// name, so no step hides at a version the shops' databases have passed already.
struct ShippedVersion {
    int version;
    std::initializer_list<const char*> names;
};
const ShippedVersion kShippedVersions[] = {
    {1, {}}, // the first schema
    {2, {"使用者權限補足長度"}},
    {3, {"tax() 與每月應付檢視"}},
    {4, {"發票邊界的工作站欄位"}},
    {5, {"應收檢視"}},
    {6, {"對帳單檢視"}},
    {7, {"應收報表檢視", "ix_轉帳傳票作業明細_借方單號", "ix_轉帳傳票作業明細_貸方單號"}},
    {8, {"對帳單檢視改寫"}},
    {9, {"排程明細的車別"}},
    {10, {}}, // views only, made anew at every upgrade
    {11, {}},
    {12, {"生產報表檢視"}},
    {13, {}},
    {14, {"現金收支表檢視"}},
    {15, {"帳簿檢視"}},
    {16, {"每日完工明細表_1 檢視"}},
    {17, {"每月請款檢視"}},
    // The ledger's figures were also registered at 18, after a release had shipped 18
    // without them: databases of that release never ran them. Version 20 mends them.
    {18, {"請假資料的特休年度", "請款銷帳單的月合計與累計未收"}},
    {19, {"ix_訂單印工_訂單單號_請款年月_單價"}},
    {20, {"請款銷帳單的月合計與累計未收"}},
    {21, {"客戶單價明細的空白文字"}},
    {22, {"tax() 讀整數"}},
    {23, {"文字欄位依字元碼排序"}},
};

void registerShippedVersions(db::SchemaRegistry& registry) {
    for (const ShippedVersion& v : kShippedVersions) {
        QStringList names;
        for (const char* n : v.names) names << QString::fromUtf8(n);
        registry.shipped(v.version, names);
    }
}

} // namespace

void registerSchemas(db::SchemaRegistry& registry) {
    static bool done = false;
    if (done) return;
    done = true;
    core::registerSchema(registry);
    admin::registerSchema(registry);
    masters::registerSchema(registry);
    orders::registerSchema(registry);
    accounting::registerSchema(registry);
    billing::registerSchema(registry);
    invoices::registerSchema(registry);
    quotes::registerSchema(registry);
    production::registerSchema(registry);
    stock::registerSchema(registry);
    payables::registerSchema(registry);
    payroll::registerSchema(registry);
    import_::registerSchema(registry);
    mailing::registerSchema(registry);
    // Codes order alike on both backends whatever the server's default collation: the columns of a
    // database made before they carried the C collation are given it.
    registry.upgrade(kTextCodeOrderVersion, QStringLiteral("文字欄位依字元碼排序"),
                     [&registry] { registry.textColumnsInCodeOrder(); });
    registerShippedVersions(registry);
}

} // namespace app
