#pragma once
// The naive reading of a statement run that the statement benchmarks stand their figures
// beside: every line of the view read, the run's months picked out and sorted here.

#include "billing/statement_request.h"
#include "db/db.h"
#include "db/list_rows.h"

#include <QSqlQuery>
#include <algorithm>

namespace bench {

inline db::ListRows NaiveStatementRows(const billing::StatementRequest& r) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT * FROM "代工請款明細")"));
    db::ListRows all = db::ListRows::fromQuery(q);
    db::ListRows rows;
    rows.columns = all.columns;
    const auto col = [&](const char* name) { return int(all.columns.indexOf(QString::fromUtf8(name))); };
    const int month = col("請款年月"), code = col("客戶代號"), date = col("接單日期"),
              order = col("訂單單號"), printOrder = col("列印順序"), seq = col("序");
    for (QVariantList& row : all.rows) {
        const QString m = row[month].toString();
        if (m >= r.dateFrom && m <= r.dateUpper()) rows.rows << std::move(row);
    }
    std::stable_sort(rows.rows.begin(), rows.rows.end(), [&](const QVariantList& a, const QVariantList& b) {
        for (int c : {code, month, date, order, printOrder}) {
            const QString x = a[c].toString(), y = b[c].toString();
            if (x != y) return x < y;
        }
        return a[seq].toInt() < b[seq].toInt();
    });
    return rows;
}

} // namespace bench
