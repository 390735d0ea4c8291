#include "masters/customer_lock.h"

#include "db/db.h"
#include "db/locks.h"
#include "masters/codes.h"

#include <QSqlQuery>
#include <algorithm>

namespace masters {

namespace {

const QString kAllCustomers = QStringLiteral("客戶資料:*");

void refuseOutsideTransaction() {
    if (!db::inTransaction()) throw db::Error(QStringLiteral("客戶鎖定必須在交易之中。"));
}

QStringList trimmedCodes(const QStringList& codes) {
    QStringList out;
    for (const QString& c : codes)
        if (!c.trimmed().isEmpty() && !out.contains(c.trimmed())) out << c.trimmed();
    return out;
}

// A stored customer's short name ('' for none), NULL for a code no customer has.
QString shortNameOf(const QString& code) {
    return QStringLiteral(R"((SELECT COALESCE(k."客戶簡稱", '') FROM "客戶資料" k WHERE k."客戶代號" = %1))")
        .arg(code);
}

} // namespace

void LockCustomers(const QStringList& codes) {
    refuseOutsideTransaction();
    if (trimmedCodes(codes).isEmpty()) return;
    db::lockNames(QStringLiteral("客戶資料:"), codes, kAllCustomers);
}

void LockAllCustomers() {
    refuseOutsideTransaction();
    db::lockName(kAllCustomers);
}

CustomerMissing::CustomerMissing(const QString& code, const QString& document)
    : db::Error(QStringLiteral(
                    "客戶「%1」已不存在, 可能已被其他使用者更改客戶代號或刪除, %2沒有儲存, 請重新讀取客戶!")
                    .arg(code, document)),
      code_(code) {}

void LockedCustomers::require(const QStringList& codes, const QString& document, OrVendor orVendor) const {
    QStringList vendors;
    for (const QString& code : trimmedCodes(codes)) {
        const auto it = stored_.constFind(code);
        if (it == stored_.constEnd()) throw db::Error(QStringLiteral("客戶「%1」沒有先鎖定。").arg(code));
        if (it->has_value()) continue;
        if (orVendor == OrVendor::No) throw CustomerMissing(code, document);
        vendors << code;
    }
    // A vendor's row is held against its code change and delete as any master's is.
    if (const QStringList missing = MissingCodes(QStringLiteral("廠商資料"), vendors); !missing.isEmpty())
        throw CustomerMissing(missing.first(), document);
}

void LockedCustomers::requireRow(const QString& document) const {
    require(row_, document);
}

QString LockedCustomers::shortName(const QString& code) const {
    return stored_.value(code.trimmed()).value_or(QString());
}

LockedCustomers LockCustomersOfRow(const QString& table, const QString& keyColumn, const QString& key,
                                   const QStringList& others, const QStringList& codeColumns) {
    refuseOutsideTransaction();
    const QString k = key.trimmed();
    const QStringList saved = trimmedCodes(others);
    QStringList columns;
    for (const QString& column : codeColumns)
        columns << QStringLiteral("t.") + db::ident(column);

    // A plain read: a row lock here would come before the customer's.
    QStringList wanted = saved;
    if (!k.isEmpty()) {
        QSqlQuery q =
            db::exec(QStringLiteral("SELECT %1 FROM %2 t WHERE t.%3 = ?")
                         .arg(columns.join(QStringLiteral(", ")), db::ident(table), db::ident(keyColumn)),
                     {k});
        if (q.next())
            for (int i = 0; i < columns.size(); ++i)
                wanted << db::text(q, i);
        wanted = trimmedCodes(wanted);
    }
    LockedCustomers out;
    if (wanted.isEmpty()) return out;

    // Read again under the lock: the row's customers and, for them and the others, the
    // customer as stored now. A row that is gone leaves its columns empty.
    const int rowColumns = k.isEmpty() ? 0 : int(columns.size());
    QStringList selected;
    QVariantList args;
    if (rowColumns > 0) {
        selected = columns;
        for (const QString& column : std::as_const(columns))
            selected << shortNameOf(QStringLiteral("TRIM(%1)").arg(column));
    }
    for (const QString& c : saved) {
        selected << shortNameOf(QStringLiteral("?"));
        args << c;
    }
    QString reread = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", "));
    if (rowColumns > 0) {
        reread += QStringLiteral(R"( FROM (SELECT 1 AS one) o LEFT JOIN %1 t ON t.%2 = ?)")
                      .arg(db::ident(table), db::ident(keyColumn));
        args << k;
    }

    QStringList held;
    // A code that turns up under the lock is locked after the others: out of order,
    // but only when another station changed the row meanwhile, and a deadlock that
    // could follow is run again by the save's retry.
    for (int round = 0; round < 8; ++round) {
        QStringList fresh;
        for (const QString& c : std::as_const(wanted))
            if (!held.contains(c)) fresh << c;
        if (fresh.isEmpty()) break;
        LockCustomers(fresh);
        held += fresh;

        QSqlQuery q = db::exec(reread, args);
        q.next();
        out.row_.clear();
        out.stored_.clear();
        const auto note = [&](const QString& code, const QVariant& name) {
            if (code.isEmpty()) return;
            out.stored_.insert(code, name.isNull() ? std::nullopt
                                                   : std::optional<QString>(name.toString().trimmed()));
        };
        for (int i = 0; i < rowColumns; ++i) {
            const QString code = db::text(q, i);
            if (!code.isEmpty() && !out.row_.contains(code)) out.row_ << code;
            note(code, q.value(rowColumns + i));
        }
        for (int i = 0; i < saved.size(); ++i)
            note(saved[i], q.value(2 * rowColumns + i));
        wanted = trimmedCodes(saved + out.row_);
    }
    return out;
}

} // namespace masters
