#pragma once
// The lookup windows of the system, each a description the one lookup dialog runs.
// Callers: set the request in app::state().Lookup, then showLookup(lookups::客戶輔助視窗(), this).

#include "lookups/lookup_dialog.h"

namespace lookups {

// A lookup window's description: its objectName, caption, width and column widths in
// twips, and the title of its read-error message.
LookupDef describeLookup(const char* name, const char* caption, int width, QVector<int> widths,
                         const char* errorTitle);

LookupDef 客戶輔助視窗();
LookupDef 廠商輔助視窗();
LookupDef 業務輔助視窗();
LookupDef 人事輔助視窗();
LookupDef 品名輔助視窗();
LookupDef 片語輔助視窗();
LookupDef 銀行輔助視窗();
LookupDef 客戶輔助視窗_多筆();
LookupDef 廠商輔助視窗_多筆();
LookupDef 客戶輔助視窗_帳款();
LookupDef 客戶輔助視窗1();
LookupDef 廠商輔助視窗1();
LookupDef 業務輔助視窗1();
LookupDef 對象輔助視窗();
LookupDef 單價輔助視窗();
LookupDef 銀行輔助視窗_客戶();

} // namespace lookups
