#include "db/numbering.h"

#include <QSqlQuery>

namespace db {

namespace {

bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace

QString NextSerial(const SerialRule& rule) {
    // Longest codes first, then the highest text: within one length the text
    // order is the numeric order, so the first all-digit tail is the highest serial.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND SUBSTR(%1, 1, ?) = ?")
                      .arg(ident(rule.column), ident(rule.table));
    QVariantList args{int(rule.prefix.size()), rule.prefix};
    if (!rule.extraWhere.isEmpty()) {
        sql += QStringLiteral(" AND (%1)").arg(rule.extraWhere);
        args += rule.extraArgs;
    }
    sql += QStringLiteral(" ORDER BY LENGTH(%1) DESC, %1 DESC").arg(ident(rule.column));
    QSqlQuery q = exec(sql, args);
    qulonglong best = 0;
    int width = -1;
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        const QStringView tail = QStringView(code).mid(rule.prefix.size());
        if (!code.startsWith(rule.prefix) || !allDigits(tail) || tail.size() > 18) continue;
        const qulonglong n = tail.toULongLong();
        if (width < 0 || n > best || (n == best && tail.size() > width)) {
            best = n;
            width = int(tail.size());
        }
    }
    const int digits = width < 0 ? qMax(rule.width, 1) : (rule.grows ? width : qMax(rule.width, 1));
    QString serial = QString::number(width < 0 ? 1 : best + 1).rightJustified(digits, u'0');
    const QString what = rule.caption.isEmpty() ? rule.column : rule.caption;
    if (!rule.grows && serial.size() > digits)
        throw SerialOverflow(QStringLiteral("「%1」%2 的流水號已用完, 無法再編號!").arg(what, rule.prefix));
    const QString code = rule.prefix + serial;
    if (rule.maxLength > 0 && code.size() > rule.maxLength)
        throw SerialOverflow(QStringLiteral("「%1」%2 的流水號已超過欄位長度, 無法再編號!").arg(what, rule.prefix));
    return code;
}

} // namespace db
