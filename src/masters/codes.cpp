#include "masters/codes.h"

#include "db/db.h"

#include <QSqlQuery>

namespace masters {

QString NextSerialCode(const QStringList& codes, const QString& prefix, int emptyWidth) {
    qulonglong best = 0;
    int width = -1;
    for (const QString& raw : codes) {
        const QString code = raw.trimmed();
        if (!code.startsWith(prefix) || code.size() == prefix.size()) continue;
        const QStringView digits = QStringView(code).mid(prefix.size());
        bool allDigits = true;
        for (QChar c : digits)
            if (c < u'0' || c > u'9') {
                allDigits = false;
                break;
            }
        if (!allDigits || digits.size() > 18) continue;
        const qulonglong n = digits.toULongLong();
        if (width < 0 || n > best || (n == best && digits.size() > width)) {
            best = n;
            width = int(digits.size());
        }
    }
    if (width < 0) return prefix + QStringLiteral("1").rightJustified(qMax(emptyWidth, 1), u'0');
    return prefix + QString::number(best + 1).rightJustified(width, u'0');
}

QString NextSerialCodeIn(const QString& table, const QString& column, const QString& prefix, int emptyWidth,
                         const QString& extraWhere) {
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND SUBSTR(%1, 1, ?) = ?")
                      .arg(db::ident(column), db::ident(table));
    if (!extraWhere.isEmpty()) sql += QStringLiteral(" AND (%1)").arg(extraWhere);
    QSqlQuery q = db::exec(sql, {int(prefix.size()), prefix});
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    return NextSerialCode(codes, prefix, emptyWidth);
}

void CarryCodeChange(std::span<const CodeCarrier> carriers, const QString& oldCode, const QString& newCode,
                     const QString& newName) {
    db::Transaction tx;
    for (const CodeCarrier& c : carriers) {
        const QString table = db::ident(QString::fromUtf8(c.table));
        const QString code = db::ident(QString::fromUtf8(c.codeColumn));
        if (c.nameColumn && !newName.isNull())
            db::exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ?")
                         .arg(table, code, db::ident(QString::fromUtf8(c.nameColumn))),
                     {newCode, newName, oldCode});
        else
            db::exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, code), {newCode, oldCode});
    }
    tx.commit();
}

QString FirstCarrierUsing(std::span<const CodeCarrier> carriers, const QString& code) {
    for (const CodeCarrier& c : carriers) {
        const QVariant hit = db::scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                            .arg(db::ident(QString::fromUtf8(c.table)),
                                                 db::ident(QString::fromUtf8(c.codeColumn))),
                                        {code});
        if (hit.isValid()) return QString::fromUtf8(c.table);
    }
    return {};
}

} // namespace masters
