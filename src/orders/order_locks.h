#pragma once
// The locks on priced and audited orders and the order rights. They are judged
// from the stored order row, read locked inside the caller's saving transaction,
// so an order another station priced or audited meanwhile is locked here too.
// The save, the delete, automatic pricing and the production dialogs call them
// with their own rule lists; a dialog that words a refusal its own way reads
// the rule that refused and shows its own text.

#include "db/db.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace core {
struct SystemSettingsChannel;
struct UserRightsChannel;
} // namespace core

namespace orders {

// What the locks read of the stored order.
struct StoredOrderMarks {
    bool found = false;
    double printingSubtotal = 0; // 印工小計
    double extraSubtotal = 0;    // 另收小計1 + 另收小計2
    QString audit;               // 審單, trimmed

    bool priced() const { return printingSubtotal > 0 || extraSubtotal > 0; }
    bool audited() const { return audit == u"V"; }
};

// Reads the order row; on PostgreSQL the row stays locked until the caller's
// transaction ends (SQLite's saving transaction already holds the write lock).
// found is false for an order that is not stored.
StoredOrderMarks ReadStoredOrderMarks(const QString& orderNo);
// The same for many orders at once, by order number; orders not stored are absent.
QHash<QString, StoredOrderMarks> ReadStoredOrderMarks(const QStringList& orderNos);

enum class OrderLockRule {
    DeleteRight,  // the user may not delete orders (character 10, non-administrator)
    PricedLock,   // Setting1 "1" and the order priced
    AuditedLock,  // Setting14 "1" and the order audited
    AuditedRight, // the user may not change audited orders (character 9, non-administrator)
};

// The settings and rights the rules read, taken at the moment of the test.
struct OrderLockInputs {
    QString setting1, setting14, adminUserName, detailRightsOrders;
};
OrderLockInputs LockInputsOf(const core::SystemSettingsChannel& settings,
                             const core::UserRightsChannel& rights);
// The process's current settings and user.
OrderLockInputs CurrentLockInputs();

// The rule lists of the order window, in the order they are tested.
const QVector<OrderLockRule>& SaveLockRules();   // priced, audited lock, audited right
const QVector<OrderLockRule>& DeleteLockRules(); // delete right, then the save rules

bool LockRuleRefuses(OrderLockRule rule, const StoredOrderMarks& order, const OrderLockInputs& inputs);
// The order window's message of a rule (title "警告").
QString OrderLockMessage(OrderLockRule rule);
// The first rule of `rules` that refuses, if any.
std::optional<OrderLockRule> FirstRefusingRule(const QVector<OrderLockRule>& rules,
                                               const StoredOrderMarks& order, const OrderLockInputs& inputs);

// A save or delete refused by a lock; nothing was written. message() is the rule's text.
class OrderLocked : public db::Error {
public:
    OrderLocked(OrderLockRule rule, const QString& message) : db::Error(message), rule_(rule) {}
    OrderLockRule rule() const { return rule_; }

private:
    OrderLockRule rule_;
};

// Inside the caller's transaction: reads the stored order locked and throws
// OrderLocked with the window's message for the first refusing rule. Returns
// the marks read (found false for an order not stored: nothing to lock).
StoredOrderMarks CheckOrderLocks(const QString& orderNo, const QVector<OrderLockRule>& rules,
                                 const OrderLockInputs& inputs);

} // namespace orders
