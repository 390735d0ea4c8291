#pragma once
// Rows for a list: column names and values, as a store hands them over to a grid.

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace db {

struct ListRows {
    QStringList columns;
    QVector<QVariantList> rows;
    // Rows not read yet: each call hands back the next few, none at the end. Empty
    // when `rows` holds them all. A list grid calls it as the user scrolls on.
    std::function<QVector<QVariantList>()> more = {};

    // Every row of a query that has run, columns named as the query names them.
    static ListRows fromQuery(QSqlQuery& q) {
        ListRows r;
        const QSqlRecord rec = q.record();
        const int n = rec.count();
        for (int i = 0; i < n; ++i)
            r.columns << rec.fieldName(i);
        while (q.next()) {
            QVariantList& row = r.rows.emplace_back(n);
            for (int i = 0; i < n; ++i)
                row[i] = q.value(i);
        }
        return r;
    }
};

} // namespace db

namespace ui {
using db::ListRows; // the grids take a store's rows as they come
} // namespace ui
