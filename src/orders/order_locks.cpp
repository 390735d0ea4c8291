/*
 * Decides whether a stored order may be changed or deleted. ReadStoredOrderMarks turns the order
 * row into plain marks, and LockRuleRefuses tests one rule against those marks and the settings
 * and rights passed in. FirstRefusingRule walks a rule list in its order, so the list also decides
 * which refusal the user sees. CheckOrderLocks joins these steps and turns a refusal into an
 * exception; its answer holds only while the transaction that read the row is open.
 */
#include "orders/order_locks.h"

#include "core/rights.h"
#include "core/state.h"

namespace orders {

namespace {
// The WHERE is left open so that both readers append their own condition and the row lock. marksOf
// reads the columns by position, so their order is fixed. A null subtotal counts as 0, which is
// not priced.
const char* const kStoredMarksColumns = R"(SELECT "訂單單號", COALESCE("印工小計", 0), COALESCE("另收小計1", 0),
               COALESCE("另收小計2", 0), "審單" FROM "訂單作業" WHERE )";

StoredOrderMarks marksOf(const QSqlQuery& q) {
    StoredOrderMarks m;
    m.found = true;
    m.printingSubtotal = q.value(1).toDouble();
    // Either extra charge is enough to price the order: 0 and 50 give 50, which priced() takes as
    // above 0.
    m.extraSubtotal = q.value(2).toDouble() + q.value(3).toDouble();
    m.audit = db::text(q, 4);
    return m;
}
} // namespace

StoredOrderMarks ReadStoredOrderMarks(const QString& orderNo) {
    QSqlQuery q = db::exec(QString::fromUtf8(kStoredMarksColumns) + QStringLiteral(R"("訂單單號" = ?)") +
                               db::forUpdate(),
                           {orderNo.trimmed()});
    // Without a row the default marks come back: not found, not priced, not audited.
    return q.next() ? marksOf(q) : StoredOrderMarks{};
}

QHash<QString, StoredOrderMarks> ReadStoredOrderMarks(const QStringList& orderNos) {
    QHash<QString, StoredOrderMarks> marks;
    // Bounds the bound values of one statement: 450 numbers run as 200, 200 and 50. An empty list
    // runs no query.
    constexpr qsizetype kPerStatement = 200;
    for (qsizetype i = 0; i < orderNos.size(); i += kPerStatement) {
        const QStringList part = orderNos.mid(i, kPerStatement);
        QStringList marksIn;
        QVariantList args;
        for (const QString& no : part) {
            marksIn << QStringLiteral("?");
            args << no.trimmed();
        }
        QSqlQuery q = db::exec(QString::fromUtf8(kStoredMarksColumns) + QStringLiteral(R"("訂單單號" IN (%1))")
                                                                           .arg(marksIn.join(QStringLiteral(", "))) +
                                   db::forUpdate(),
                               args);
        // The key is the number read from the row, not the text passed in, so an untrimmed
        // argument may not find its entry. A number listed twice gives one entry.
        while (q.next())
            marks.insert(db::text(q, 0), marksOf(q));
    }
    return marks;
}

OrderLockInputs LockInputsOf(const core::SystemSettingsChannel& settings,
                             const core::UserRightsChannel& rights) {
    // Filled by position from four strings: a swapped pair would still compile, so keep the field
    // order of OrderLockInputs.
    return {settings.Setting1, settings.Setting14, rights.AdminUserName, rights.DetailRightsOrders};
}

OrderLockInputs CurrentLockInputs() {
    return LockInputsOf(app::state().SystemSettings, app::state().UserRights);
}

const QVector<OrderLockRule>& SaveLockRules() {
    static const QVector<OrderLockRule> rules{OrderLockRule::PricedLock, OrderLockRule::AuditedLock,
                                              OrderLockRule::AuditedRight};
    return rules;
}

const QVector<OrderLockRule>& DeleteLockRules() {
    // The right comes first, so a user who may not delete is told that whatever state the order is
    // in.
    static const QVector<OrderLockRule> rules{OrderLockRule::DeleteRight, OrderLockRule::PricedLock,
                                              OrderLockRule::AuditedLock, OrderLockRule::AuditedRight};
    return rules;
}

// The two locks look at settings and order only, so they hold for administrators too. With
// setting14 "1" an audited order is already refused by AuditedLock; AuditedRight decides when that
// setting is anything else.
bool LockRuleRefuses(OrderLockRule rule, const StoredOrderMarks& order, const OrderLockInputs& in) {
    switch (rule) {
    case OrderLockRule::DeleteRight:
        return core::MayNotDeleteOrders(in.adminUserName, in.detailRightsOrders);
    case OrderLockRule::PricedLock:
        return in.setting1 == u"1" && order.priced();
    case OrderLockRule::AuditedLock:
        return in.setting14 == u"1" && order.audited();
    case OrderLockRule::AuditedRight:
        return order.audited() && core::MayNotChangeAuditedOrders(in.adminUserName, in.detailRightsOrders);
    }
    return false;
}

QString OrderLockMessage(OrderLockRule rule) {
    switch (rule) {
    case OrderLockRule::DeleteRight:
        return QStringLiteral("您的權限不可刪除！");
    case OrderLockRule::PricedLock:
        return QStringLiteral("此筆資料已有印工批價資料, 故無法「修改」或「刪除」!");
    case OrderLockRule::AuditedLock:
        return QStringLiteral("此筆資料已審單, 故無法「修改」或「刪除」!");
    case OrderLockRule::AuditedRight:
        return QStringLiteral("您的權限無法修改已審單後的資料！");
    }
    return {};
}

std::optional<OrderLockRule> FirstRefusingRule(const QVector<OrderLockRule>& rules,
                                               const StoredOrderMarks& order, const OrderLockInputs& inputs) {
    for (OrderLockRule r : rules)
        if (LockRuleRefuses(r, order, inputs)) return r;
    return std::nullopt;
}

StoredOrderMarks CheckOrderLocks(const QString& orderNo, const QVector<OrderLockRule>& rules,
                                 const OrderLockInputs& inputs) {
    const StoredOrderMarks m = ReadStoredOrderMarks(orderNo);
    // The delete right does not depend on the row; the others need a stored order.
    QVector<OrderLockRule> applicable;
    for (OrderLockRule r : rules)
        if (m.found || r == OrderLockRule::DeleteRight) applicable << r;
    if (const auto refused = FirstRefusingRule(applicable, m, inputs))
        throw OrderLocked(*refused, OrderLockMessage(*refused));
    // Handed back so that the caller can use the marks without a second read.
    return m;
}

} // namespace orders
