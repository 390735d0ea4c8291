#pragma once
// rpt摘要說明資料表: the summary phrases of the print range ("-8" one code, "-9"
// all, else from..to), headed on every page, counted at the end.

#include "accounting/ledger_store.h"
#include "masters/code_rosters.h"

namespace accounting {

class SummaryRoster : public masters::CodeRoster {
public:
    SummaryRoster(const QString& from, const QString& to, const QString& companyName);
};

// rpt會計科目資料表: the accounts the print filters pass, by code; the side prints as
// "借" in the left or "貸" in the right half of the 借／貸 column.
class AccountRoster : public masters::CodeRoster {
public:
    AccountRoster(const AccountRosterFilters& filters, const QString& companyName);
};

} // namespace accounting
