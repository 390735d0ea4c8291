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

} // namespace

void LockCustomers(const QStringList& codes) {
    refuseOutsideTransaction();
    if (std::all_of(codes.cbegin(), codes.cend(), [](const QString& c) { return c.trimmed().isEmpty(); }))
        return;
    db::lockNameShared(kAllCustomers);
    db::lockNames(QStringLiteral("客戶資料:"), codes);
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
        for (const QString& c : read())
            if (!c.trimmed().isEmpty() && !held.contains(c.trimmed())) missing << c.trimmed();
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
