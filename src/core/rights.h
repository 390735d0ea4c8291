#pragma once
// Reading a user's rights: group rights ("0" none, "1" all, "2" some) and
// detail-rights texts (one "0"/"1" character per function of a group).

#include <QString>

namespace core {

// The group right that a detail text amounts to.
QString RightsSummary(const QString& detail);

// A group's button or menu is usable unless its right is exactly "0".
bool GroupUsable(const QString& groupRight);

// Function `position` (from 1) of a group may be opened only when the detail
// text holds a character there other than "0". A text too short refuses:
// rights are never granted by a character that isn't stored.
bool FunctionAllowed(const QString& detail, int position);

// Characters of the order group's text that carry a right or a restriction.
bool MayPriceOrders(const QString& orderDetail);
bool MayNotChangeAuditedOrders(const QString& adminUserName, const QString& orderDetail);
bool MayNotDeleteOrders(const QString& adminUserName, const QString& orderDetail);

// Every detail text an administrator gets at login.
QString AdministratorDetailRights();

} // namespace core
