#pragma once
// What the order's small production dialogs read and write on the order row:
// the locks worded the dialogs' way, columns of 訂單作業 read and written as a
// set, the pre-delivery weekday and the default remarks of new orders.
// No widgets; throws db::Error (orders::OrderLocked for a lock) on failure.

#include "orders/order_guard.h"
#include "orders/order_locks.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace orders {

// The dialogs' rule lists: priced, audited lock, audited right; the marks
// dialog leaves the audited lock out (audits are set and cleared there).
const QVector<OrderLockRule>& DetailLockRules();
const QVector<OrderLockRule>& MarksLockRules();
// The dialogs' message of a rule (title "警告").
QString DetailLockMessage(OrderLockRule rule);
// Inside the caller's transaction: the stored order read locked; throws
// OrderLocked with the dialogs' wording. An order not stored passes.
StoredOrderMarks CheckDetailLocks(const QString& orderNo, const QVector<OrderLockRule>& rules);

// The trimmed texts of `columns` of the stored order; nullopt when not stored.
// Columns come from the caller's fixed lists, never from typed text.
std::optional<QStringList> ReadOrderColumns(const QString& orderNo, const QStringList& columns);
// One transaction: the locks, the columns compared with `asLoaded` (taken with
// the same columns; db::StaleRecord when another station changed them), then
// the columns set to the trimmed values. False when the order is not stored
// (nothing written).
bool WriteOrderColumns(const QString& orderNo, const QStringList& columns, const QStringList& values,
                       const QVector<OrderLockRule>& rules, const OrderSnapshot* asLoaded = nullptr);

// The weekday ("一" … "日") of a 7-digit ROC date; empty when it is no date.
QString RocWeekday(const QString& rocDate);

// The five default remarks of new orders, replaced as one row; trailing blanks
// are dropped, leading ones kept.
void SaveDefaultRemarks(const std::array<QString, 5>& lines);

// A text with its trailing blanks removed.
QString TrimTrailing(const QString& text);

} // namespace orders
