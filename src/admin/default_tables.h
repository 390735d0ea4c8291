#pragma once
// What a new database holds before anyone types anything: the default chart of
// accounts and its classes (會計科目預設值, 科目分類預設值), which the data import
// copies into the live chart, and which a new database gets copied at once so
// that the first order already posts.

#include "db/schema.h"

#include <QString>
#include <vector>

namespace admin {

struct DefaultAccount {
    QString code, name, classCode, className, side; // side "借方" or "貸方"
};
struct DefaultAccountClass {
    QString code, description;
};

// Every account the automatic postings and the statements name, the fixed
// accounts among them. An account's class is its first digit followed by "1".
const std::vector<DefaultAccount>& DefaultChartOfAccounts();
const std::vector<DefaultAccountClass>& DefaultAccountClasses();

// Registers the seed of a new database: the default tables, then the chart
// import from them.
void registerDefaultTables(db::SchemaRegistry& registry);

} // namespace admin
