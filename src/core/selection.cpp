#include "core/selection.h"

#include "db/db.h"

namespace core {

double AmountValue(const QVariant& v) {
    if (v.isNull()) return 0;
    return db::val(v);
}

QString MonthHeading(const QString& rocMonth) {
    const QString m = rocMonth.trimmed();
    return QStringLiteral("%1 年 %2 月").arg(m.left(3).toInt()).arg(m.mid(3, 2).toInt());
}

QString MonthTitle(const QString& rocMonth) {
    const QString m = rocMonth.trimmed();
    return QStringLiteral("%1年%2月").arg(m.left(3).toInt()).arg(m.mid(3, 2).toInt());
}

QString BoundText(const QString& text) {
    const QString t = text.trimmed();
    return t.isNull() ? QStringLiteral("") : t;
}

} // namespace core
