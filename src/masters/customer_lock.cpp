#include "masters/customer_lock.h"

#include "db/db.h"
#include "db/locks.h"

#include <QSqlQuery>
#include <algorithm>

namespace masters {

namespace {

const QString kAllCustomers = QStringLiteral("客戶資料:*");

void refuseOutsideTransaction() {
    if (!db::inTransaction()) throw db::Error(QStringLiteral("客戶鎖定必須在交易之中。"));
}

QStringList normalized(const QStringList& codes) {
    QStringList out;
    for (const QString& c : codes) {
        const QString t = c.trimmed();
        if (!t.isEmpty() && !out.contains(t)) out << t;
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

void LockCustomers(const QStringList& codes) {
    refuseOutsideTransaction();
    const QStringList sorted = normalized(codes);
    if (sorted.isEmpty()) return;
    db::lockNameShared(kAllCustomers);
    for (const QString& c : sorted)
        db::lockName(QStringLiteral("客戶資料:") + c);
}

void LockAllCustomers() {
    refuseOutsideTransaction();
    db::lockName(kAllCustomers);
}

void LockCustomersOf(const std::function<QStringList()>& read) {
    QStringList held;
    // A code that turns up under the lock is locked after the others: out of order,
    // but only when another station changed the row meanwhile, and a deadlock that
    // could follow is run again by the save's retry.
    for (int round = 0; round < 8; ++round) {
        QStringList missing;
        for (const QString& c : normalized(read()))
            if (!held.contains(c)) missing << c;
        if (missing.isEmpty()) return;
        LockCustomers(missing);
        held += missing;
    }
}

void LockCustomersOfRow(const QString& table, const QString& keyColumn, const QString& key,
                        const QStringList& others, const QStringList& codeColumns) {
    QStringList columns;
    for (const QString& column : codeColumns)
        columns << db::ident(column);
    // A plain read: a row lock here would come before the customer's.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(columns.join(QStringLiteral(", ")), db::ident(table), db::ident(keyColumn));
    LockCustomersOf([&] {
        QStringList codes = others;
        if (key.trimmed().isEmpty()) return codes;
        QSqlQuery q = db::exec(sql, {key.trimmed()});
        if (q.next())
            for (int i = 0; i < columns.size(); ++i)
                codes << db::text(q, i);
        return codes;
    });
}

} // namespace masters
