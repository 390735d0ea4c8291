#include "orders/order_guard.h"

#include <QSqlRecord>
#include <algorithm>

namespace orders {

namespace {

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
            values << db::text(q, i + 1);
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
            QStringList fields{t.table};
            for (int i = 0; i < r.count(); ++i)
                if (r.fieldName(i) != u"訂單單號") fields << db::text(q, i);
            rows << fields.join(QChar(0x1f));
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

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
    }
    return {};
}

} // namespace

QString OrderSnapshot::column(const OrderScope& scope, const QString& name) const {
    const qsizetype i = scope.columns.indexOf(name);
    return i >= 0 && i < columns.size() ? columns[i] : QString();
}

void OrderSnapshot::setColumn(const OrderScope& scope, const QString& name, const QString& value) {
    const qsizetype i = scope.columns.indexOf(name);
    if (i >= 0 && i < columns.size()) columns[i] = value.trimmed();
}

OrderSnapshot ReadOrderSnapshot(const QString& orderNo, const OrderScope& scope) {
    return readSnapshot(orderNo, scope, false);
}

void GuardOrderSnapshot(const QString& orderNo, const OrderScope& scope, const OrderSnapshot* asLoaded) {
    if (!asLoaded || !asLoaded->found) return;
    const OrderSnapshot stored = readSnapshot(orderNo, scope, true);
    if (!stored.found) throw db::StaleRecord(QStringLiteral("此筆訂單已被其他使用者刪除, 無法更新!"));
    if (!(stored == *asLoaded)) throw db::StaleRecord();
}

void RetakeOrderSnapshot(const QString& orderNo, const OrderScope& scope, OrderSnapshot* asLoaded) {
    if (asLoaded) *asLoaded = readSnapshot(orderNo, scope, false);
}

QString SettledOrderReason(const QString& orderNo, SettledAction action) {
    const QString no = orderNo.trimmed();
    const QString what = actionText(action);
    QSqlQuery o = db::exec(
        QStringLiteral(
            R"(SELECT COALESCE("請款", ''), COALESCE("客戶代號", '') FROM "訂單作業" WHERE "訂單單號" = ?)"),
        {no});
    if (o.next() && db::text(o, 0) == u"V") {
        // The receipt that wrote off one of the order's billing months.
        const QString receipt = db::scalar(QStringLiteral(R"(SELECT h."銷帳單號" FROM "收款銷帳資料" h
                JOIN "收款銷帳明細" d ON d."銷帳單號" = h."銷帳單號"
                WHERE h."客戶代號" = ? AND (COALESCE(d."本次沖帳", 0) <> 0 OR COALESCE(d."折讓金額", 0) <> 0)
                  AND d."請款年月" IN (SELECT "請款年月" FROM "訂單印工" WHERE "訂單單號" = ?
                                       UNION SELECT "請款年月" FROM "訂單頭手" WHERE "訂單單號" = ?)
                ORDER BY h."日期" DESC, h."銷帳單號" DESC LIMIT 1)"),
                                           {db::text(o, 1), no, no})
                                    .toString()
                                    .trimmed();
        if (receipt.isEmpty()) return QStringLiteral("此筆訂單已請款銷帳, 故無法%1!").arg(what);
        return QStringLiteral("此筆訂單已由收款單「%1」銷帳, 故無法%2!").arg(receipt, what);
    }
    // An invoice issued (not voided) or registered under the number the pricing names.
    const QString invoice = db::scalar(QStringLiteral(R"(SELECT TRIM(p."發票號碼") FROM "訂單印工" p
        WHERE p."訂單單號" = ? AND TRIM(COALESCE(p."發票號碼", '')) <> ''
          AND (EXISTS (SELECT 1 FROM "發票列印作業" i
                       WHERE i."發票號碼" = TRIM(p."發票號碼") AND COALESCE(i."作廢", '') <> 'Y')
               OR EXISTS (SELECT 1 FROM "客戶發票登錄" r WHERE r."發票號碼" = TRIM(p."發票號碼")))
        LIMIT 1)"),
                                       {no})
                                .toString()
                                .trimmed();
    if (!invoice.isEmpty()) return QStringLiteral("此筆訂單已開立發票「%1」, 故無法%2!").arg(invoice, what);
    return {};
}

void RefuseSettledOrder(const QString& orderNo, SettledAction action) {
    const QString reason = SettledOrderReason(orderNo, action);
    if (!reason.isEmpty()) throw OrderSettled(reason);
}

} // namespace orders
