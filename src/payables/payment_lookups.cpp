#include "payables/payment_lookups.h"

#include "lookups/lookup_windows.h"
#include "payables/payables_store.h"

namespace payables {

lookups::LookupDef 廠商輔助視窗_帳款() {
    lookups::LookupDef d = lookups::describeLookup("frm廠商輔助視窗_帳款", "廠商輔助視窗", 4125,
                                                   {1400, 2100, 0, 0}, "取得所有廠商資料錯誤");
    d.fill = [](const QString& text, int) { return findVendorsWithBalance(text); };
    d.masters = {QStringLiteral("廠商資料")};
    return d;
}

} // namespace payables
