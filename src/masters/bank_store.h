#pragma once
// The shop's bank accounts (銀行資料): code, bank name, account number.

#include "masters/code_table_store.h"

namespace masters {

const CodeTableDef& BankTable();

} // namespace masters
