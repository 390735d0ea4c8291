/*
 * Reaches a material in two ways: typed text is resolved straight from the table, or a pick list
 * opens and its chosen row is read back. Both end in a CodePick carrying a MaterialPick. The list
 * side works through app::state().Lookup, so the search text must be set before the dialog is
 * shown and the found row read after it.
 */
#include "stock/material_lookup.h"

#include "core/money.h"
#include "core/state.h"
#include "db/db.h"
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
    d.masters = {QStringLiteral("材料資料")};
    return d;
}

ui::LookupSource materialLookupSource(std::function<QString()> vendor) {
    ui::LookupSource s;
    s.master = QStringLiteral("材料資料");
    s.resolveErrorTitle = QStringLiteral("依材料代號取得材料資料錯誤");
    s.resolve = [](const QString& text) -> std::optional<ui::CodePick> {
        const std::optional<MaterialName> m = FindMaterial(text);
        if (!m || m->code.trimmed().isEmpty()) return std::nullopt;
        return ui::CodePick{m->code, m->name, MaterialPick{m->unit, core::AmountText(m->unitPrice)}};
    };
    // vendor() is called at each pick, so the list follows the vendor of that moment; an empty
    // function narrows by empty text.
    s.pick = [vendor = std::move(vendor)](const QString& text,
                                          QWidget* caller) -> std::optional<ui::CodePick> {
        app::state().Lookup.LookupSearchText = text;
        lookups::showLookup(MaterialLookup(vendor ? vendor().trimmed() : QString()), caller);
        // Cells are read by position in the column order of FindMaterials: 0 code, 1 name, 2
        // price, 4 unit. Reordering that SELECT breaks this.
        const auto& found = app::state().Lookup.FoundRow;
        const QString code = found[0].toString().trimmed();
        if (code.isEmpty()) return std::nullopt;
        return ui::CodePick{code, found[1].toString().trimmed(),
                            MaterialPick{found[4].toString().trimmed(), found[2].toString().trimmed()}};
    };
    return s;
}

} // namespace stock::materials
