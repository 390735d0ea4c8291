#include "stock/material_lookup.h"

#include "stock/material_store.h"

namespace stock::materials {

lookups::LookupDef MaterialLookup(const QString& vendor) {
    lookups::LookupDef d;
    d.name = QStringLiteral("frm材料輔助視窗");
    d.caption = QStringLiteral("材料輔助視窗");
    d.width = 9000;
    d.widths = {1500, 3500, 1000, 1000, 600, 0, 1000};
    d.rightAligned = 2;
    d.errorTitle = QStringLiteral("取得所有材料資料錯誤");
    d.filter = lookups::LookupDef::Filter::Confirm;
    d.filterLabel = QStringLiteral("篩選代號或名稱：");
    d.filterFromRequest = true;
    d.trimFilter = true;
    d.fill = [vendor](const QString& text, int) { return FindMaterials(text, vendor); };
    return d;
}

} // namespace stock::materials
