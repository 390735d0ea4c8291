#include "db/numbering.h"

#include <QSqlQuery>
#include <limits>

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
    // Serials are prefix + digits, so they lie in the key range [prefix "0",
    // prefix ":"), which both backends read from the column's index. Within one
    // length text order is numeric order: the first all-digit tail of a length is
    // that length's highest serial, and a shorter tail can only beat it while its
    // length is at least the digits of the best so far.
    const QString col = ident(rule.column);
    const int width = qMax(rule.width, 1);
    const int fixedLength = rule.grows ? 0 : int(rule.prefix.size()) + width;
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? AND %1 < ? AND LENGTH(%1) %3 ?")
                      .arg(col, ident(rule.table), fixedLength ? QStringLiteral("=") : QStringLiteral("<="));
    if (!rule.extraWhere.isEmpty()) sql += QStringLiteral(" AND (%1)").arg(rule.extraWhere);
    sql += QStringLiteral(" ORDER BY LENGTH(%1) DESC, %1 DESC LIMIT ? OFFSET ?").arg(col);

    constexpr int kBatch = 32;
    qulonglong best = 0;
    int bestDigits = -1; // tail length of the best serial; -1 while none is found
    int longest = fixedLength ? fixedLength : std::numeric_limits<int>::max();
    for (int offset = 0;;) {
        QVariantList args{rule.prefix + u'0', rule.prefix + u':', longest};
        args += rule.extraArgs;
        args << kBatch << offset;
        QSqlQuery q = exec(sql, args);
        int rows = 0;
        int next = 0; // a shorter length to read on from, 0: read on in this order
        bool done = false;
        while (!done && q.next()) {
            ++rows;
            const QString code = q.value(0).toString();
            const QStringView tail = QStringView(code).mid(rule.prefix.size());
            if (!code.startsWith(rule.prefix) || !allDigits(tail) || tail.size() > 18) continue;
            const qulonglong n = tail.toULongLong();
            if (bestDigits < 0 || n > best) {
                best = n;
                bestDigits = int(tail.size());
            }
            // The rest of this length is lower; only a shorter tail with at least
            // as many digits as the best can still beat it.
            const int shorter = int(code.size()) - 1;
            if (fixedLength || shorter - rule.prefix.size() < QString::number(best).size())
                done = true;
            else
                next = shorter;
            break;
        }
        if (done) break;
        if (next) {
            longest = next;
            offset = 0;
        } else if (rows < kBatch) {
            break;
        } else {
            offset += kBatch;
        }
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
