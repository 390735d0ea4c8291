/*
 * Turns stored amounts, month texts and selection bounds into the forms reports calculate with,
 * query by and print.
 */
#include "core/selection.h"

#include "db/db.h"

namespace core {

double AmountValue(const QVariant& v) {
    if (v.isNull()) return 0;
    return db::val(v);
}

QString MonthHeading(const QString& rocMonth) {
    const QString m = rocMonth.trimmed();
    // toInt drops the leading zeros, so "09907" reads 99 年 7 月.
    return QStringLiteral("%1 年 %2 月").arg(m.left(3).toInt()).arg(m.mid(3, 2).toInt());
}

QString MonthTitle(const QString& rocMonth) {
    const QString m = rocMonth.trimmed();
    return QStringLiteral("%1年%2月").arg(m.left(3).toInt()).arg(m.mid(3, 2).toInt());
}

QString BoundText(const QString& text) {
    return text.trimmed();
}

QString RangeTitle(const QString& title, const QString& from, const QString& to) {
    const QString first = from.trimmed(), last = to.trimmed();
    if (first == u"-9") return title;
    // For a single record the number is taken from the upper bound, since the lower one holds the
    // marker.
    if (first == u"-8") return last.isEmpty() ? title : title + u'_' + last;
    // A range open at both ends ("" to "zzzzzzzzzz") holds every record.
    const bool openEnd = last.isEmpty() || last.count(u'z') == last.size();
    if (first.isEmpty() && openEnd) return title;
    return title + u'_' + first + u'-' + last;
}

} // namespace core
