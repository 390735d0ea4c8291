#pragma once
// Rosters of the code tables: banks (rpt銀行名冊資料表), phrases (rpt片語名冊資料表)
// and products (rpt品名名冊資料表). Each selects its own rows by the print range
// ("-8" one code, "-9" all, else from..to) and heads every page with the company name,
// the title, the print date and the page number; a count closes the roster.

#include "report/roster.h"

#include <memory>

namespace masters {

// A master roster whose heading names the print date 印表日期; page and row counts
// are the shared roster's PageCounter and RowCounter.
class CodeRoster : public report::Roster {
protected:
    CodeRoster(const report::RosterLayout& layout, const QString& companyName);
};

class BankRoster : public CodeRoster {
public:
    BankRoster(const QString& from, const QString& to, const QString& companyName);
};

class PhraseRoster : public CodeRoster {
public:
    PhraseRoster(const QString& from, const QString& to, const QString& companyName);
};

class ProductRoster : public CodeRoster {
public:
    ProductRoster(const QString& from, const QString& to, const QString& companyName);
};

// The roster a window names (rpt銀行名冊資料表 …); nullptr for an unknown name.
std::unique_ptr<report::Report> CreateCodeRoster(const QString& name, const QString& from, const QString& to,
                                                 const QString& companyName);

} // namespace masters
