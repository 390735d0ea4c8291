#pragma once
// The customer code field's lookup source: a code or short name resolved by the customer
// store, the pick list 客戶輔助視窗.

#include "ui/code_field.h"

namespace masters {

ui::LookupSource customerLookupSource();

} // namespace masters
