#pragma once
// Keeping users: saving a user from the editor, deleting one from the list, the
// staff names the editor offers and the rows the list shows.

#include "admin/users_store.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace admin {

// The message every refused administrator-only action shows.
QString NoRightMessage();

// The editor's rights panel, group by group in core::kRightGroups order.
struct UserEdit {
    QString name;                    // as typed; stored trimmed
    QString password;                // as typed; empty keeps the stored one when changing a user
    std::array<bool, 13> boxes{};    // group boxes
    std::array<QString, 13> details; // "0"/"1" per detail box, full length
};

// The detail text a group box sets when it changes: every character takes the
// box's state, except 批價, 審單後不可改 and 不可刪除 of the order group, which clear.
QString GroupBoxDetail(int group, bool ticked);

// Result codes of SaveUser, as the editor returns them.
enum : int { UserSaved = 0, UserRefused = 1, UserSaveFailed = 9 };
struct UserSaveResult {
    int code = UserSaved;
    QString message; // shown under "錯誤" for a refusal, "儲存錯誤" otherwise
    QString title;
};

// Adds (no loadedName) or changes the user loaded as `loadedName`, both rows in
// one transaction; a changed name goes into both rows. The group rights follow
// RightsSummary of the detail texts, except for an administrator keeping their own
// record (`selfEdit`), whose rights are all "1". The administrator flag is "N" for
// a new user and never changed otherwise. `actingAdmin` must be an administrator
// in the stored rows. A change whose stored user no longer reads as `asLoaded` (another
// station saved it since) is refused with db::StaleRecord's message under "更新錯誤".
UserSaveResult SaveUser(const QString& actingAdmin, const std::optional<QString>& loadedName,
                        const UserEdit& user, bool selfEdit,
                        const std::optional<UserRecord>& asLoaded = std::nullopt);

// Result codes of DeleteUser.
enum : int { UserDeleted = 0, UserIsActingAdmin = 1, UserDeleteNotAllowed = 2 };
// Deletes the user's two rows in one transaction. An administrator cannot delete themself.
// Throws db::Error when the database fails.
int DeleteUser(const QString& actingAdmin, const QString& name);

// Names of the staff table, by code, for the editor's name list.
QStringList StaffNames();

// Whether `name` is the logged-in administrator `adminUserName` (names compare without case).
bool IsSameUser(const QString& name, const QString& adminUserName);

// Every user for the list, administrators first, as a block of columns (first index)
// and rows: 管理者, 使用者 and the thirteen group rights, trimmed. With no user, one
// empty element. Throws db::Error.
QVector<QStringList> LoadRightsTable();
// The list's marks: "Y" → "V", "N" → "", else as stored; rights "1" → "Y", "2" → "*", else "".
QString AdminMark(const QString& value);
QString RightsMark(const QString& value);

// Whether 系統設定 holds its row.
bool SystemSettingsRowExists();

} // namespace admin
