#pragma once
// What the statement run reads beside a list of statements (前期未收 and the rest)
// for every customer × month, as it reads them for a run of those statements.

#include "billing/statement_store.h"
#include "db/list_rows.h"

#include <QStringList>
#include <algorithm>

namespace testsupport {

inline billing::StatementExtras StatementExtrasFor(const QStringList& customers, const QStringList& months) {
    db::ListRows rows;
    for (const QString& c : customers)
        for (const QString& m : months) {
            QVariantList row(std::max(billing::kPrintingCustomerColumn, billing::kPrintingMonthColumn) + 1);
            row[billing::kPrintingCustomerColumn] = c;
            row[billing::kPrintingMonthColumn] = m;
            rows.rows << row;
        }
    return billing::LoadStatementExtras(billing::StatementRequest{}, rows);
}

} // namespace testsupport
