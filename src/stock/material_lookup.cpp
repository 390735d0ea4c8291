#include "stock/material_lookup.h"

#include "stock/material_store.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QTimer>
#include <QWidget>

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
    d.masters = {QStringLiteral("材料資料")};
    return d;
}

std::optional<MaterialName> MaterialOfEntry(const QString& entry, QWidget* window, bool& pending,
                                            std::function<void(const QString&)> pick) {
    std::optional<MaterialName> found;
    try {
        ui::BusyCursor busy;
        found = FindMaterial(entry);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("依材料代號取得材料資料錯誤"), window);
        return std::nullopt;
    }
    if (found) return found;
    if (entry.trimmed().isEmpty()) return MaterialName{};
    PickMaterialAfterEdit(entry, window, pending, std::move(pick));
    return std::nullopt;
}

void PickMaterialAfterEdit(const QString& entry, QWidget* window, bool& pending,
                           std::function<void(const QString&)> pick) {
    pending = true;
    // The list is modal: it opens once the cell's edit is over.
    ui::afterEvent(window, [&pending, pick = std::move(pick), entry] {
        pending = false;
        pick(entry);
    });
}

} // namespace stock::materials
