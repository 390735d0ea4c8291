#pragma once
// frm材料輔助視窗: the material pick list of the lookup protocol. The vendor it narrows
// to is an argument (the issue window passes none, a purchase its vendor).

#include "lookups/lookup_dialog.h"
#include "stock/material_store.h"

#include <functional>
#include <optional>

class QWidget;

namespace stock::materials {

lookups::LookupDef MaterialLookup(const QString& vendor);

// The material an entry of a lines grid's code cell names (its code or its name); an empty
// entry names none: an empty MaterialName. nullopt: the entry is not taken and the cell
// keeps what it held, because no material has it (`pick` then runs with the entry once the
// edit is over, to open the material list on it; `pending` is true until it runs, so a save
// started meanwhile waits) or reading failed (told on `window`).
std::optional<MaterialName> MaterialOfEntry(const QString& entry, QWidget* window, bool& pending,
                                            std::function<void(const QString&)> pick);
// The entry no material was looked up for (a code cut to the cell's length): as one no
// material has, `pick` runs with it once the edit is over, `pending` true until then.
void PickMaterialAfterEdit(const QString& entry, QWidget* window, bool& pending,
                           std::function<void(const QString&)> pick);

} // namespace stock::materials
