#include "db/record_order.h"

#include "db/first_row.h"

namespace db {

namespace {

// The order's terms: its columns, a missing value as the empty text, then the key.
QStringList terms(const RecordOrder& o) {
    QStringList t;
    for (const QString& c : o.columns)
        t << QStringLiteral("COALESCE(%1, '')").arg(ident(c));
    t << ident(o.key);
    return t;
}

// A key that reads empty names no record: an empty answer means none to every caller.
QString rowsOf(const RecordOrder& o) {
    QString sql =
        QStringLiteral(" FROM %1 WHERE %2 IS NOT NULL AND %2 <> ''").arg(ident(o.table), ident(o.key));
    if (!o.where.isEmpty()) sql += QStringLiteral(" AND (%1)").arg(o.where);
    return sql;
}

// The first key in the order (or, `descending`, the last) among the rows `condition` admits too.
QString firstIn(const RecordOrder& o, bool descending, const QString& condition = {},
                const QVariantList& values = {}) {
    QStringList by = terms(o);
    if (descending)
        for (QString& t : by)
            t += QStringLiteral(" DESC");
    const QString sql = QStringLiteral("SELECT %1").arg(ident(o.key)) + rowsOf(o) + condition +
                        QStringLiteral(" ORDER BY ") + by.join(QStringLiteral(", "));
    // As stored: a key trimmed here would name its twin, and the next step would start from there.
    return firstValue(sql, o.whereValues + values).toString();
}

QString keyBeside(const RecordOrder& o, const QString& key, const RecordPlace& stood, bool before) {
    RecordPlace place;
    if (!o.columns.isEmpty()) {
        if (const std::optional<RecordPlace> stored = placeOf(o, key))
            place = *stored;
        else if (stood.size() == o.columns.size())
            place = stood;
        else
            for (qsizetype i = 0; i < o.columns.size(); ++i)
                place << QString(); // not known: as a record holding none of them
    }
    place << key;
    QStringList marks;
    for (qsizetype i = 0; i < place.size(); ++i)
        marks << QStringLiteral("?");
    // One row-value comparison: the database orders the terms as its ORDER BY does.
    const QString condition = QStringLiteral(" AND (%1) %2 (%3)")
                                  .arg(terms(o).join(QStringLiteral(", ")),
                                       before ? QStringLiteral("<") : QStringLiteral(">"),
                                       marks.join(QStringLiteral(", ")));
    return firstIn(o, before, condition, place);
}

} // namespace

QString firstKey(const RecordOrder& o) {
    return firstIn(o, false);
}

QString lastKey(const RecordOrder& o) {
    return firstIn(o, true);
}

bool holdsRecords(const RecordOrder& o) {
    return !firstKey(o).isEmpty();
}

std::optional<RecordPlace> placeOf(const RecordOrder& o, const QString& key) {
    QStringList columns = terms(o);
    QSqlQuery q = exec(QStringLiteral("SELECT %1").arg(columns.join(QStringLiteral(", "))) + rowsOf(o) +
                           QStringLiteral(" AND %1 = ?").arg(ident(o.key)),
                       o.whereValues + QVariantList{key});
    if (!q.next()) return std::nullopt;
    RecordPlace place;
    for (qsizetype i = 0; i < o.columns.size(); ++i)
        place << q.value(int(i));
    return place;
}

QString keyBefore(const RecordOrder& o, const QString& key, const RecordPlace& stood) {
    return keyBeside(o, key, stood, true);
}

QString keyAfter(const RecordOrder& o, const QString& key, const RecordPlace& stood) {
    return keyBeside(o, key, stood, false);
}

} // namespace db
