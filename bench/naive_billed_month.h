#pragma once
// The naive reading of what a customer's billing month is billed, for the order save
// benchmark to stand its figure beside: the customer's whole receivable summed month by
// month and the one month picked out, where the save reads the month alone.

#include "billing/receivable_ledger.h"
#include "db/db.h"

namespace bench {

inline double NaiveBilledMonth(const QString& customer, const QString& month) {
    const QString sql = billing::ReceivableMonthsSql(true);
    QVariantList args(sql.count(u'?'), customer);
    args << month;
    return db::val(
        db::scalar(QStringLiteral(R"(SELECT "應收金額" FROM (%1) r WHERE "請款年月" = ?)").arg(sql), args));
}

} // namespace bench
