#pragma once
// The ledger masters: account classes, the chart of accounts and summary phrases,
// as descriptions of the one master table. A changed account or class code (and
// name) is carried into every table that holds it, in the save's transaction;
// an account or class in use cannot be deleted; the accounts the program names
// keep their codes.

#include "masters/master_table.h"

namespace accounting {

const masters::MasterDescription& AccountClassTable(); // frm科目分類資料
const masters::MasterDescription& AccountTable();      // frm會計科目資料
const masters::MasterDescription& SummaryTable();      // frm摘要基本資料

// Neither changed nor deleted: 1101, 4101, 3211, 3213, 4102, 5201, 5202, 5203.
const QStringList& FixedAccounts();
// Named by postings and cheque cashing: may be renamed, not recoded or deleted.
const QStringList& NamedAccounts();

// A save or delete the chart refuses; nothing was written. Titled "錯誤".
class AccountRefused : public db::Error {
public:
    using db::Error::Error;
};

// The refusal of an edit of `oldCode` into `record`, or empty.
QString AccountEditRefusal(const QString& oldCode, const masters::MasterRecord& record);
QString AccountDeleteRefusal(const QString& code);

// saveMaster and removeMaster of the chart with the guards above (AccountRefused);
// a delete of an account in use throws masters::MasterInUse.
void SaveAccount(const masters::MasterRecord& record, const QString& oldCode,
                 const masters::SaveOptions& options = {});
void RemoveAccount(const QString& code);

// The account of a code: 會計科目, 科目名稱, 分類代號, 科目分類, 借貸 trimmed; empty when none.
QStringList AccountByCode(const QString& code);
// The class of a code: 分類代號, 分類說明; empty when none.
QStringList AccountClassByCode(const QString& code);

// The accounts window's list by condition 0 code, 1 name, 2 class code or description,
// 3 side, each a prefix (a NULL never matches): 會計科目, 科目名稱, "分類代號  科目分類",
// 借貸, H會計科目, by code.
db::ListRows QueryAccounts(int condition, const QString& text);

// The printed chart's filters, each a prefix: code, name, class (code or description)
// and side. An empty filter still leaves out a NULL, as LIKE '%' does.
struct AccountRosterFilters {
    QString code, name, category, side;
};
// Every column of the accounts that pass, ordered by code.
masters::RosterSelect AccountRosterSelect(const AccountRosterFilters& f);
int AccountRosterCount(const AccountRosterFilters& f);

} // namespace accounting
