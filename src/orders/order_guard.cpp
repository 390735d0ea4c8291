/*
 * Compares a stored order with the copy a window loaded, decides whether its billing is settled,
 * and keeps the months' receivable figures in step with a save. Loading, guarding and retaking
 * share one snapshot reader, so that comparing is plain equality of texts. The billing guard works
 * in two halves around the caller's writes: ReadOrderBilling before them, StoreOrderBilling after
 * them. Refusals are exceptions, and StoreOrderBilling can throw after it has written, so the
 * caller's transaction has to be rolled back then. The SettledAction passed in only chooses the
 * words of a message, not which checks run.
 */
#include "orders/order_guard.h"

#include "billing/receivable_ledger.h"
#include "core/money.h"
#include "core/text.h"
#include "masters/customer_lock.h"

#include <QSqlRecord>
#include <algorithm>

namespace orders {

namespace {

// The constant 1 leads the select list, so the statement stays valid when no columns are asked for
// and `found` still tells whether the order exists. The column at position i is therefore read
// from result field i + 1. A missing order leaves the list empty, not filled with blanks.
QStringList snapshotColumns(const QString& orderNo, const QStringList& columns, bool& found, bool locked) {
    QStringList quoted{QStringLiteral("1")};
    for (const QString& c : columns)
        quoted << db::ident(c);
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM "訂單作業" WHERE "訂單單號" = ?%2)")
                               .arg(quoted.join(QStringLiteral(", ")), locked ? db::forUpdate() : QString()),
                           {orderNo});
    QStringList values;
    found = q.next();
    if (found)
        for (int i = 0; i < columns.size(); ++i)
            values << core::TrimmedText(q.value(i + 1));
    return values;
}

// Without named columns every column but the order number, so a renumbered
// order compares alike.
QStringList snapshotRows(const QString& orderNo, const QVector<OrderRows>& tables) {
    QStringList rows;
    for (const OrderRows& t : tables) {
        QStringList quoted;
        for (const QString& c : t.columns)
            quoted << db::ident(c);
        QSqlQuery q =
            db::exec(QStringLiteral(R"(SELECT %1 FROM %2 WHERE "訂單單號" = ?)")
                         .arg(quoted.isEmpty() ? QStringLiteral("*") : quoted.join(QStringLiteral(", ")),
                              db::ident(t.table)),
                     {orderNo});
        while (q.next()) {
            const QSqlRecord r = q.record();
            // The table name leads the line, so equal values in two tables do not pass for each
            // other. The 0x1f separator keeps the field borders: "1", "23" and "12", "3" stay
            // different texts.
            QStringList fields{t.table};
            for (int i = 0; i < r.count(); ++i)
                if (r.fieldName(i) != u"訂單單號") fields << core::TrimmedText(q.value(i));
            rows << fields.join(QChar(0x1f));
        }
    }
    // The query sets no row order, so sorting keeps the comparison from depending on how the
    // database returns the rows. Duplicates stay: one of two identical rows being deleted still
    // shows as a difference.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The lock clause goes on the order row alone; the detail rows are read without it. When the order
// is missing its detail tables are not read, so two snapshots of missing orders compare equal.
OrderSnapshot readSnapshot(const QString& orderNo, const OrderScope& scope, bool locked) {
    OrderSnapshot s;
    s.columns = snapshotColumns(orderNo.trimmed(), scope.columns, s.found, locked);
    if (s.found) s.rows = snapshotRows(orderNo.trimmed(), scope.tables);
    return s;
}

QString actionText(SettledAction action) {
    switch (action) {
    case SettledAction::Delete:
        return QStringLiteral("刪除");
    case SettledAction::Renumber:
        return QStringLiteral("更改訂單單號");
    case SettledAction::ChangeBilling:
        return QStringLiteral("修改請款金額");
    case SettledAction::ChangeCustomer:
        return QStringLiteral("更改客戶");
    }
    return {};
}

// The order's billed mark, its customer and the billing months its pricing and
// contract job name, ascending.
struct OrderMonths {
    QString billedMark, customer;
    QStringList months;
};

// A missing order gives empty fields and no months, which StoreOrderBilling relies on after a
// delete. A month that occurs in both tables, or with different padding, comes back once.
OrderMonths readOrderMonths(const QString& no) {
    OrderMonths m;
    QSqlQuery o = db::exec(
        QStringLiteral(
            R"(SELECT COALESCE("請款", ''), COALESCE("客戶代號", '') FROM "訂單作業" WHERE "訂單單號" = ?)"),
        {no});
    if (!o.next()) return m;
    m.billedMark = db::text(o, 0);
    m.customer = db::text(o, 1);
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT DISTINCT TRIM("請款年月") FROM (
            SELECT "請款年月" FROM "訂單印工" WHERE "訂單單號" = ?
            UNION SELECT "請款年月" FROM "訂單頭手" WHERE "訂單單號" = ?) m
        WHERE TRIM(COALESCE("請款年月", '')) <> '' ORDER BY 1)"),
                           {no, no});
    while (q.next())
        m.months << db::text(q, 0);
    return m;
}

// Amounts compare on cents, as the receipts write them off.
bool above(double a, double b) {
    // Rounding the difference first keeps binary noise from counting: 100.004 against 100 gives
    // 0.00 and is not above, 100.01 gives 0.01 and is.
    return core::RoundHalfAway(a - b, 2) > 0;
}

QString overdrawnMessage(const QString& customer, const QString& month, const billing::ReceivableMonth& now,
                         SettledAction action) {
    // Without a receipt number the message names only the month. The texts are then filled in by
    // one arg() call, so a % inside a receipt number is not taken for a placeholder.
    const QString receipt = billing::NewestReceiptOn(customer, {month});
    const QString paid = receipt.isEmpty()
                             ? QStringLiteral("「%1」月已有收款").arg(month)
                             : QStringLiteral("「%1」月已由收款單「%2」沖帳").arg(month, receipt);
    return QStringLiteral("%1, 此筆訂單%2後該月已收金額 %3 大於應收金額 %4, 故無法%2!")
        .arg(paid, actionText(action), core::AmountText(now.received), core::AmountText(now.billed));
}

} // namespace

// Values are found by the name's place in the scope, so pass the scope the snapshot was read with.
// A snapshot of a missing order has no columns, and the bounds check then gives an empty text.
QString OrderSnapshot::column(const OrderScope& scope, const QString& name) const {
    const qsizetype i = scope.columns.indexOf(name);
    return i >= 0 && i < columns.size() ? columns[i] : QString();
}

// Trimmed as the reader trims, otherwise a padded value would compare as a change against the same
// stored text.
void OrderSnapshot::setColumn(const OrderScope& scope, const QString& name, const QString& value) {
    const qsizetype i = scope.columns.indexOf(name);
    if (i >= 0 && i < columns.size()) columns[i] = value.trimmed();
}

OrderSnapshot ReadOrderSnapshot(const QString& orderNo, const OrderScope& scope) {
    return readSnapshot(orderNo, scope, false);
}

// Returns before reading when there is nothing to compare with, so in that case no lock is taken
// here either.
void GuardOrderSnapshot(const QString& orderNo, const OrderScope& scope, const OrderSnapshot* asLoaded) {
    if (!asLoaded || !asLoaded->found) return;
    const OrderSnapshot stored = readSnapshot(orderNo, scope, true);
    if (!stored.found) throw db::StaleRecord(QStringLiteral("此筆訂單已被其他使用者刪除, 無法更新!"));
    // The defaulted equality covers the found flag, the column texts and the sorted detail rows,
    // so one added, removed or changed detail row is enough to refuse the save.
    if (!(stored == *asLoaded)) throw db::StaleRecord();
}

// After a renumbering pass the new number: under the old one nothing is found, and the next
// GuardOrderSnapshot would return without comparing.
void RetakeOrderSnapshot(const QString& orderNo, const OrderScope& scope, OrderSnapshot* asLoaded) {
    if (asLoaded) *asLoaded = readSnapshot(orderNo, scope, false);
}

// The checks run in a fixed order and the first hit words the message: the billed mark, then a
// live invoice, then an allowance certificate. An empty text means the order may be changed. An
// invoice number on the pricing is not enough by itself: if that invoice is voided, not registered
// and named by no certificate, the result is empty.
QString SettledOrderReason(const QString& orderNo, SettledAction action) {
    const QString no = orderNo.trimmed();
    const QString what = actionText(action);
    const OrderMonths m = readOrderMonths(no);
    if (m.billedMark == u"V") {
        // The receipt that wrote off one of the order's billing months.
        const QString receipt = billing::NewestReceiptOn(m.customer, m.months);
        if (receipt.isEmpty()) return QStringLiteral("此筆訂單已請款銷帳, 故無法%1!").arg(what);
        return QStringLiteral("此筆訂單已由收款單「%1」銷帳, 故無法%2!").arg(receipt, what);
    }
    const QString invoice = db::scalar(QStringLiteral(R"(SELECT TRIM("發票號碼") FROM "訂單印工"
        WHERE "訂單單號" = ? AND TRIM(COALESCE("發票號碼", '')) <> '')"),
                                       {no})
                                .toString()
                                .trimmed();
    // The checks below both look for this number, so without one there is nothing left to find.
    if (invoice.isEmpty()) return {};
    // An invoice issued (not voided) or registered under the number the pricing names.
    const bool issued = db::scalar(QStringLiteral(R"(SELECT 1 WHERE
            EXISTS (SELECT 1 FROM "發票列印作業" WHERE "發票號碼" = ? AND COALESCE("作廢", '') <> 'Y')
            OR EXISTS (SELECT 1 FROM "客戶發票登錄" WHERE "發票號碼" = ?))"),
                                   {invoice, invoice})
                            .isValid();
    // A NULL 作廢 counts as not voided, and a registration in 客戶發票登錄 is enough without a printed
    // invoice.
    if (issued) return QStringLiteral("此筆訂單已開立發票「%1」, 故無法%2!").arg(invoice, what);
    // A sales allowance certificate naming the invoice by its track and number.
    const QString certificate = db::scalar(QStringLiteral(R"(SELECT "流水單號" FROM "折讓證明單明細"
            WHERE UPPER(TRIM(COALESCE("字軌", '')) || TRIM(COALESCE("號碼", ''))) = UPPER(?)
            ORDER BY "流水單號" LIMIT 1)"),
                                           {invoice})
                                    .toString()
                                    .trimmed();
    // Track and number are stored apart and joined for the match, ignoring case: "ab" and
    // "12345678" match the invoice "AB12345678".
    if (!certificate.isEmpty())
        return QStringLiteral("此筆訂單的發票「%1」已開立折讓證明單「%2」, 故無法%3!")
            .arg(invoice, certificate, what);
    return {};
}

void RefuseSettledOrder(const QString& orderNo, SettledAction action) {
    const QString reason = SettledOrderReason(orderNo, action);
    if (!reason.isEmpty()) throw OrderSettled(reason);
}

masters::LockedCustomers LockOrderCustomers(const QString& orderNo, const QStringList& others) {
    return masters::LockCustomersOfRow(QStringLiteral("訂單作業"), QStringLiteral("訂單單號"), orderNo,
                                       others);
}

// The order number is filled in even when nothing else is. A missing order and an order without a
// customer both come back with no months. billed[i] belongs to months[i], and StoreOrderBilling
// pairs them by that index.
OrderBilling ReadOrderBilling(const QString& orderNo) {
    OrderBilling b;
    b.orderNo = orderNo.trimmed();
    const OrderMonths m = readOrderMonths(b.orderNo);
    if (m.customer.isEmpty()) return b;
    b.customer = m.customer;
    b.months = m.months;
    for (const QString& month : m.months)
        b.billed << billing::ReceivableBilled(m.customer, month);
    return b;
}

// The figures are stored first and judged afterwards, because the test needs what the month is
// billed with the step's writes included.
void StoreOrderBilling(const OrderBilling& before, SettledAction action) {
    const OrderMonths now = readOrderMonths(before.orderNo); // nothing when it was deleted
    // The order's customer as before: its months and balance written in one pass.
    if (now.customer == before.customer) {
        billing::StoreBilledMonths(before.customer, before.months + now.months);
    } else {
        // The order changed customer or is gone, so the former customer's months are written
        // without it, then the present customer's with it. After a delete the second call carries
        // an empty customer and no months.
        billing::StoreBilledMonths(before.customer, before.months);
        billing::StoreBilledMonths(now.customer, now.months);
    }
    for (qsizetype i = 0; i < before.months.size(); ++i) {
        const QString& month = before.months[i];
        // This `now` is one month's ledger figures and hides the outer `now`, the order's present
        // months.
        const billing::ReceivableMonth now = billing::ReadReceivableMonth(before.customer, month, true);
        // Both tests are needed. A month that falls from 1000 to 600 with 800 received is refused;
        // with 500 received it passes. One that rises from 600 to 700 with 800 received passes
        // too, since the step took nothing from it.
        if (above(before.billed.value(i), now.billed) && above(now.received, now.billed))
            throw OrderSettled(overdrawnMessage(before.customer, month, now, action));
    }
}

db::TextPlace OrderTextPlace(const QString& orderNo, const QString& caption) {
    return {QStringLiteral("訂單"), orderNo.trimmed(), 0, caption};
}

} // namespace orders
