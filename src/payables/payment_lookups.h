#pragma once
// The vendor lookup of the payment window: only vendors with payables still open.

#include "lookups/lookup_dialog.h"

namespace payables {

lookups::LookupDef 廠商輔助視窗_帳款();

} // namespace payables
