/*
 * Reads and writes chosen columns of an order's row in 訂單作業, and holds small helpers for weekdays
 * and default remarks. Columns and values travel as parallel lists, so a value belongs to the
 * column at the same index. A write takes the locks, checks the rules, compares the row with what
 * was loaded and only then updates, all in one transaction.
 */
#include "orders/order_details_store.h"

#include "core/rocdate.h"

namespace orders {

const QVector<OrderLockRule>& DetailLockRules() {
    static const QVector<OrderLockRule> rules{OrderLockRule::PricedLock, OrderLockRule::AuditedLock,
                                              OrderLockRule::AuditedRight};
    return rules;
}

const QVector<OrderLockRule>& MarksLockRules() {
    static const QVector<OrderLockRule> rules{OrderLockRule::PricedLock, OrderLockRule::AuditedRight};
    return rules;
}

QString DetailLockMessage(OrderLockRule rule) {
    // The dialogs only change an order, so the audited lock says so.
    if (rule == OrderLockRule::AuditedLock) return QStringLiteral("此筆資料已審單, 故無法「修改」!");
    return OrderLockMessage(rule);
}

StoredOrderMarks CheckDetailLocks(const QString& orderNo, const QVector<OrderLockRule>& rules) {
    try {
        return CheckOrderLocks(orderNo, rules, CurrentLockInputs());
    } catch (const OrderLocked& e) {
        // The rule is passed on unchanged, so a handler can still tell which lock refused; only
        // the wording differs.
        throw OrderLocked(e.rule(), DetailLockMessage(e.rule()));
    }
}

namespace {

QString orderColumnList(const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << db::ident(c);
    // Names cannot be bound as parameters, hence the quoting. The order is kept, so result field i
    // is columns[i].
    return quoted.join(QStringLiteral(", "));
}

} // namespace

std::optional<QStringList> ReadOrderColumns(const QString& orderNo, const QStringList& columns) {
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT %1 FROM "訂單作業" WHERE "訂單單號" = ?)").arg(orderColumnList(columns)),
        {orderNo.trimmed()});
    if (!q.next()) return std::nullopt;
    QStringList values;
    for (int i = 0; i < columns.size(); ++i)
        values << db::text(q, i);
    return values;
}

bool WriteOrderColumns(const QString& orderNo, const QStringList& columns, const QStringList& values,
                       const QVector<OrderLockRule>& rules, const OrderSnapshot* asLoaded) {
    db::Transaction tx;
    // The marks (請款 among them) decide whether the order's billing may change.
    LockOrderCustomers(orderNo);
    // An order that is not stored gives false, while a refusing lock throws; both leave before the
    // commit.
    if (!CheckDetailLocks(orderNo, rules).found) return false;
    // The scope is just the columns about to be written, so another station's change to a
    // different column does not stop this save.
    GuardOrderSnapshot(orderNo, {columns, {}}, asLoaded);
    QStringList sets;
    QVariantList args;
    for (int i = 0; i < columns.size(); ++i) {
        sets << db::ident(columns[i]) + QStringLiteral(" = ?");
        // value() gives an empty text past the end of the list, so a shorter `values` blanks the
        // remaining columns.
        args << values.value(i).trimmed();
    }
    // The order number is bound last because its placeholder follows those of SET: two columns
    // give value, value, number.
    args << orderNo.trimmed();
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET %1 WHERE "訂單單號" = ?)")
                 .arg(sets.join(QStringLiteral(", "))),
             args);
    tx.commit();
    return true;
}

QString RocWeekday(const QString& rocDate) {
    const QDate d = core::DateOfRoc(rocDate.trimmed());
    if (!d.isValid()) return {};
    static const QStringList names{"一", "二", "三", "四", "五", "六", "日"}; // Qt: Monday is 1
    // dayOfWeek() runs from 1 to 7, so Wednesday, 3, takes index 2, "三". An invalid date would
    // give 0 and index -1, which is why it returns earlier.
    return names[d.dayOfWeek() - 1];
}

QString TrimTrailing(const QString& text) {
    qsizetype n = text.size();
    // Stops at the last character that is not a space: " ab  " goes from 5 to 3 and keeps its
    // leading blank. A text of blanks alone becomes empty.
    while (n > 0 && text[n - 1].isSpace())
        --n;
    return text.left(n);
}

void SaveDefaultRemarks(const std::array<QString, 5>& lines) {
    db::Transaction tx;
    // The table holds a single set of remarks, so it is emptied without a condition. Sharing a
    // transaction with the INSERT keeps the old row if that fails.
    db::exec(QStringLiteral(R"(DELETE FROM "訂單備註預設")"));
    QVariantList args;
    for (const QString& l : lines)
        args << TrimTrailing(l);
    db::exec(QStringLiteral(R"(INSERT INTO "訂單備註預設" ("備註1", "備註2", "備註3", "備註4", "備註5")
                               VALUES (?, ?, ?, ?, ?))"),
             args);
    tx.commit();
}

} // namespace orders
