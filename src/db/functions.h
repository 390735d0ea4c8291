#pragma once
// SQL functions the stores rely on, installed alike on both backends.

#include <QByteArray>
#include <QSqlDatabase>
#include <QStringList>

namespace db {

// val(text): number of a text. Blanks around and thousands commas are ignored;
// a plain decimal (sign, digits, point, exponent of at most two digits) gives its
// value; anything else, NULL included, gives 0.
double sqliteVal(const QByteArray& utf8);
// tax(total, rate): total × rate / 100 to two decimals, then to whole units,
// halves away from zero (db::decimalTax, the same routine as core::TaxOf); NULL
// and text arguments are read as val() reads them.
void installSqliteFunctions(QSqlDatabase& d);

// The same functions as PostgreSQL statements (CREATE OR REPLACE, safe to rerun).
QStringList postgresFunctionStatements();
// The names of those functions, once each.
QStringList postgresFunctionNames();

} // namespace db
