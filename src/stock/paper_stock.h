#pragma once
// Paper-issue numbers and the stock of one paper, as the order window and the
// paper-issue dialog ask for them.

#include <QString>
#include <optional>

namespace stock {

// The next 出庫代號: ROC year + month of today + 4-digit serial, by value, read on
// the caller's connection. Throws db::SerialOverflow when the month's serials are used up.
QString NewIssueNumber();

// The stock (sheets) of the paper of that category: "公司紙" by name, size and
// weight; "客戶紙" also by customer. nullopt when there is no such paper or the
// category is neither. Throws db::Error.
std::optional<double> LookupPaperStock(const QString& category, const QString& paperName,
                                       const QString& paperSize, const QString& weight,
                                       const QString& customerCode);

} // namespace stock
