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

// FNV-1a over the UTF-8 text: the same key in every process and version, unlike qHash.
qint64 stableKey(const QString& text) {
    quint64 h = 14695981039346656037ull;
    for (const char c : text.toUtf8()) {
        h ^= quint8(c);
        h *= 1099511628211ull;
    }
    return qint64(h);
}

} // namespace

void LockSerials(const QString& table, const QString& column, const QString& prefix) {
    if (!inTransaction() || backend() != Backend::PostgreSQL) return;
    const QString key = QStringLiteral("numbering\x1f%1\x1f%2\x1f%3").arg(table, column, prefix);
    exec(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {stableKey(key)});
}

bool isRetryable(const Error& e) {
    if (isDuplicateKey(e)) return true;
    const QString code = e.nativeCode();
    if (backend() == Backend::PostgreSQL) return code == u"40P01" || code == u"40001";
    return code == u"5" || code == u"6";
}

QString NextSerial(const SerialRule& rule) {
    LockSerials(rule.table, rule.column, rule.prefix);
    // Serials are prefix + digits, so they lie in the key range [prefix "0",
    // prefix ":"), which both backends read from the column's index. Within one
    // length text order is numeric order, so a length's highest serial is its
    // first all-digit tail read backwards on the index; a shorter length can
    // only beat the best while it has at least as many digits.
    const QString col = ident(rule.column);
    const QString where =
        QStringLiteral(" FROM %1 WHERE %2 >= ? AND %2 < ?%3")
            .arg(ident(rule.table), col,
                 rule.extraWhere.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(rule.extraWhere));
    QVariantList range{rule.prefix + u'0', rule.prefix + u':'};
    range += rule.extraArgs;
    const int width = qMax(rule.width, 1);
    const int prefixLength = int(rule.prefix.size());
    int longest = prefixLength + width;
    if (rule.grows) {
        const QVariant l = scalar(QStringLiteral("SELECT MAX(LENGTH(%1))").arg(col) + where, range);
        longest = l.isNull() ? 0 : l.toInt();
    }
    const QString sql = QStringLiteral("SELECT %1").arg(col) + where +
                        QStringLiteral(" AND LENGTH(%1) = ? ORDER BY %1 DESC LIMIT ? OFFSET ?").arg(col);

    constexpr int kBatch = 32;
    qulonglong best = 0;
    int bestDigits = -1; // tail length of the best serial; -1 while none is found
    for (int length = longest; length > prefixLength; --length) {
        if (bestDigits >= 0 && length - prefixLength < QString::number(best).size()) break;
        for (int offset = 0, rows = kBatch; rows == kBatch; offset += kBatch) {
            QSqlQuery q = exec(sql, QVariantList(range) << length << kBatch << offset);
            rows = 0;
            while (q.next()) {
                ++rows;
                const QString code = q.value(0).toString();
                const QStringView tail = QStringView(code).mid(prefixLength);
                if (!code.startsWith(rule.prefix) || !allDigits(tail) || tail.size() > 18) continue;
                const qulonglong n = tail.toULongLong();
                if (bestDigits < 0 || n > best) {
                    best = n;
                    bestDigits = int(tail.size());
                }
                rows = 0; // the rest of this length is lower
                break;
            }
        }
        if (!rule.grows) break;
    }

    const int digits = (bestDigits < 0 || !rule.grows) ? width : bestDigits;
    const QString serial = QString::number(bestDigits < 0 ? 1 : best + 1).rightJustified(digits, u'0');
    const QString what = rule.caption.isEmpty() ? rule.column : rule.caption;
    if (!rule.grows && serial.size() > digits)
        throw SerialOverflow(QStringLiteral("「%1」%2 的流水號已用完, 無法再編號!").arg(what, rule.prefix));
    const QString code = rule.prefix + serial;
    if (rule.maxLength > 0 && code.size() > rule.maxLength)
        throw SerialOverflow(
            QStringLiteral("「%1」%2 的流水號已超過欄位長度, 無法再編號!").arg(what, rule.prefix));
    return code;
}

} // namespace db
