#pragma once
// The ledger pick lists on the one lookup dialog: accounts, summary phrases and
// account classes. A text that matches nothing lists the whole table.

#include "lookups/lookup_dialog.h"
#include "ui/code_field.h"

namespace accounting {

lookups::LookupDef 會計科目輔助視窗(); // FoundRow: 會計科目, 科目名稱, 分類代號, 科目分類, 借貸
lookups::LookupDef 摘要輔助視窗();     // FoundRow: 代號, 摘要說明, 備註
lookups::LookupDef 分類輔助視窗();     // FoundRow: 分類代號, 分類說明

// An account code field: the code as typed (the name is not matched), else the list. A pick
// carries the account as a QStringList: code, name, class code, class name.
ui::LookupSource accountLookupSource();

db::ListRows FindAccounts(const QString& text);       // code contains the text
db::ListRows FindSummaries(const QString& text);      // phrase begins with the text
db::ListRows FindAccountClasses(const QString& text); // code begins with the trimmed text

} // namespace accounting
