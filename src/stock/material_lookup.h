#pragma once
// frm材料輔助視窗: the material pick list of the lookup protocol. The vendor it narrows
// to is an argument (the issue window passes none, a purchase its vendor).

#include "lookups/lookup_dialog.h"
#include "stock/material_store.h"
#include "ui/code_field.h"

#include <functional>

namespace stock::materials {

lookups::LookupDef MaterialLookup(const QString& vendor);

// The code cells of a lines grid: a material's code or name read from 材料資料, the pick list
// on the materials of `vendor()` first.
ui::LookupSource materialLookupSource(std::function<QString()> vendor);
// What a material pick carries (CodePick::as): its unit, and its unit price as the line takes it
// (the list's text for one picked there).
struct MaterialPick {
    QString unit, unitPrice;
};

} // namespace stock::materials
