#include "masters/customer_lock.h"

#include "db/db.h"
#include "db/locks.h"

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

} // namespace masters
