#pragma once
// Users and their rights (使用者資料, 使用者資料明細), the login check, and the
// settings a login loads.

#include "core/state.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace admin {

struct UserRecord {
    QString name;
    QString storedPassword;
    QString admin = QStringLiteral("N"); // "Y" for an administrator
    std::array<QString, 13> rights;      // group rights, in core::kRightGroups order
    std::array<QString, 13> boxes;       // group boxes "1"/"0"
    std::array<QString, 13> details;     // detail-rights texts
    bool hasDetailRow = false;
    bool operator==(const UserRecord&) const = default;
};

// User names for the login list: administrators first, then by name.
QStringList ListUserNames();
// The user whatever the letter case typed. Throws db::Error.
std::optional<UserRecord> LoadUser(const QString& name);
bool HasAdministrator();

// Brings every user's rights texts to today's lengths: an empty group right
// becomes "1", a non-empty detail text shorter than its group gets the
// characters it lacked, chosen so that the user opens exactly what a missing
// character let through before (functions "1"; the order group's pricing and
// restriction characters 8 to 10 "0"). Empty texts and full ones stay. Runs
// once, at the schema upgrade; running it again changes nothing.
void PadShortRights();
// The schema version whose upgrade runs PadShortRights.
inline constexpr int kRightsPaddedVersion = 2;

// The first administrator of a new database, set by whoever starts it first.
// Refuses (db::Error) when an administrator exists or the name or password is empty.
void CreateFirstAdministrator(const QString& name, const QString& password);

// Result codes of the login check.
enum : int { LoginOk = 0, LoginNoUser = 1, LoginNeedsRepair = 8, LoginFailed = 9 };

// Checks the typed name and password; on success fills the UserRights and
// SystemSettings channels of `state`. A plain stored password that matches is
// stored hashed at once. `error` gets the database's description when the
// check itself failed (result 9 or 8).
int CheckUserPassword(const QString& userName, const QString& typedPassword, core::State& state,
                      QString* error = nullptr);

// SystemSettings from 系統設定 and 印表機設定 (a missing row keeps the values).
void LoadSystemSettings(core::SystemSettingsChannel& settings);

// Writes Setting1 … Setting20, Setting4_1 and SettingMonths into the one row of
// 系統設定 (created when missing), in one transaction, then reloads `live` from it.
// A month count of 0 is refused with "「月數」欄位不可為 0 !" before anything is written.
void SaveSystemSettings(const core::SystemSettingsChannel& values, core::SystemSettingsChannel& live);

} // namespace admin
