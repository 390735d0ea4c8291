#pragma once
// Reading a user's rights: group rights ("0" none, "1" all, "2" some) and
// detail-rights texts (one "0"/"1" character per function of a group).

#include <QString>
#include <array>

#include "core/state.h"

namespace core {

// The thirteen function groups, in the order the editor and the login handle them.
struct RightGroup {
    const char16_t* name;        // 訂單作業 …; also the group-box column of 使用者資料明細
    const char16_t* rightColumn; // 訂單作業權限 … in 使用者資料
    const char16_t* detailColumn; // 訂單作業細部 … in 使用者資料明細
    int functions;               // characters the editor writes into the detail text
    QString UserRightsChannel::*right;
    QString UserRightsChannel::*detail;
};
extern const std::array<RightGroup, 13> kRightGroups;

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
