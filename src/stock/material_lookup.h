#pragma once
// frm材料輔助視窗: the material pick list of the lookup protocol. The vendor it narrows
// to is an argument (the issue window passes none, a purchase its vendor).

#include "lookups/lookup_dialog.h"

namespace stock::materials {

lookups::LookupDef MaterialLookup(const QString& vendor);

} // namespace stock::materials
