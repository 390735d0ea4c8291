#pragma once
// What the catalogue's parts share: how they add a layout, and rows and letterheads of
// the longest values.

#include "core/state.h"
#include "db/list_rows.h"
#include "layout_catalogue.h"
#include "stock/purchase_print_store.h"

#include <QStringList>

namespace testsupport {

using MakeLayout = std::function<std::unique_ptr<report::Report>()>;
using AddLayout = std::function<void(const QString& name, MakeLayout make)>;

// The books, production, stock, payables, payroll and mailing layouts.
void addBookLayouts(const AddLayout& add, const AddLayout& addOwn);

// `count` rows, each column holding its columnValue() (its longest value unless a check
// set another rule).
db::ListRows longestRows(const QStringList& columns, int count);
QVector<QStringList> longestTexts(const QStringList& columns, int count);
core::CompanyLetterheadChannel longestLetterhead();
stock::purchases::PurchaseLetterhead longestPurchaseLetterhead();

} // namespace testsupport
