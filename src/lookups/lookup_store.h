#pragma once
// The queries of the pick lists. Each returns the rows a lookup window shows,
// columns named as its grid headings and in the order callers read them back.
// Search texts are bound as parameters and match without regard to letter case;
// % and _ typed by a user match themselves.

#include "db/list_rows.h"

#include <QString>
#include <QStringList>

namespace lookups {

// The first query that returns a row, in order; the last one's (empty) rows otherwise.
struct Query {
    QString sql;
    QVariantList args;
};
db::ListRows firstWithRows(const QVector<Query>& queries);
// The same for queries ordered by a unique key: only the first page is read at
// once, the rest page by page as the list asks for it.
db::ListRows firstWithRowsPaged(const QVector<Query>& queries);
// "(a LIKE ? OR b LIKE ?)": either column contains the bound pattern, letter case aside.
QString eitherLike(const QString& a, const QString& b);

// Customers whose code or short name contains the text, "0000" left out; all others when none match.
db::ListRows findCustomers(const QString& text);
// Vendors by nature filter and text, relaxing the conditions until a vendor is found.
db::ListRows findVendors(const QString& text, const QString& nature);
// Staff still employed whose code or name begins with the text; all of them when none match.
db::ListRows findStaff(const QString& text);
// Employees still employed whose code or name begins with the text, with the 21 pay
// settings after code and name; all of them when none match.
db::ListRows findEmployees(const QString& text);
// Invoice products whose code or name begins with the trimmed text; all when none match.
db::ListRows findProducts(const QString& text);
// Phrases of the category the text begins; all phrases when it has none.
db::ListRows findPhrases(const QString& category);
// Every bank of the shop.
db::ListRows listBanks();

// The mark column "選" first; the codes of `excluded` (compared trimmed) are never offered.
db::ListRows findCustomersToMark(const QString& text, const QStringList& excluded);
db::ListRows findVendorsToMark(const QString& text, const QStringList& excluded);
// The mark the multi-select lists put in column 0.
inline const QString kPickMark = QStringLiteral("\u2164");

// Customers with a billing month still to be received (未收金額 > 0).
db::ListRows findCustomersWithBalance(const QString& text);

// The text-message lookups: codes of customers match at their start, of vendors anywhere.
db::ListRows filterCustomers(const QString& text);
db::ListRows filterVendors(const QString& text);
// Address book of mobile numbers; source 0 customers, 1 vendors, 2 staff still employed.
db::ListRows filterContacts(int source, const QString& text);

// Customers (source 0) or vendors (1) whose code or short name contains the text; no fallback.
db::ListRows findCounterparties(int source, const QString& text);

// One customer's price lines matching the size or kind, else all of its lines,
// else the standard list's matching lines; bands in numeric order.
db::ListRows findUnitPrices(const QString& customer, const QString& text);

// The banks a customer draws on, in the customer's own order.
db::ListRows listCustomerBanks(const QString& customer);

} // namespace lookups
