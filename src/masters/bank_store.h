#pragma once
// The shop's bank accounts (銀行資料): code, bank name, account number.

#include "masters/master_table.h"

namespace masters {

const MasterDescription& BankTable();

} // namespace masters
