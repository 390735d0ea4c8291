#pragma once
// rpt摘要說明資料表: the summary phrases of the print range ("-8" one code, "-9"
// all, else from..to), headed on every page, counted at the end.

#include "masters/code_rosters.h"

namespace accounting {

class SummaryRoster : public masters::CodeRoster {
public:
    SummaryRoster(const QString& from, const QString& to, const QString& companyName);
};

} // namespace accounting
