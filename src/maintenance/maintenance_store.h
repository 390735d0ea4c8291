#pragma once
// The maintenance window's own data work: last-run stamps (系統資料), compaction
// and backup of the database, the logged-in user's password change and the
// half-sheet paper setting (印表機設定).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace maintenance {

struct LastRunTimes {
    QString backup, compaction, deletion; // stamps as stored, trimmed
    QString companyName;                  // trimmed 公司名稱 of the first company row
    bool historyDeleted = false;          // 執行過歷史刪除 is "1"
};

// Reads 系統資料 and 公司基本資料. Throws db::Error.
LastRunTimes LoadLastRunTimes();
// Writes each stamp that is not empty, trimmed; the row is added when missing.
// Throws db::Error.
void SaveLastRunTimes(const QString& backup, const QString& compaction, const QString& deletion);
// "[station] YYYY/MM/DD  HH:mm:ss": the system's time on the 24-hour clock (the
// logged-in list alone keeps its AM/PM form).
QString LastRunStamp(const QString& station, const QDateTime& when);

// The proposed backup file: `folder`, the first four characters of the company
// name, "-", today's ROC date and ".db".
QString DefaultBackupPath(const QString& folder, const QString& companyName, const QString& rocToday);

struct MaintenanceResult {
    enum Kind { Done, Refused, Failed, ServerKept } kind = Failed;
    QString message;                      // why it was refused or failed; on PostgreSQL what to do instead
    QString compactionStamp, backupStamp; // the stamps written when done
};

// Stations other than this one in SYSUSER. Throws db::Error.
QStringList OtherLoggedInStations();

// Runs `check` (the order data check), then compacts the SQLite file in place
// (this thread's connection is closed first) and stamps 重整時間. The compaction
// is refused while another station is logged in. On PostgreSQL nothing is done,
// the check neither, and the message says that the server keeps the database.
MaintenanceResult CompactDatabase(const std::function<void()>& check = {});
// Writes a compacted copy to `path` and stamps 備份時間, then compacts in place
// as above, `check` first: the copy holds the data as they were before the check.
// Refused while another station is logged in. An old file at `path` is replaced
// only once the new copy is in place. On PostgreSQL the message says how to back
// the database up with pg_dump.
MaintenanceResult BackupDatabase(const QString& path, const std::function<void()>& check = {});

// Result codes of ChangeUserPassword.
enum : int { PasswordChanged = 0, PasswordWrong = 1 };
// Sets the password of `user` when `oldPassword` opens the account (a user
// without a stored password needs none). Both are taken as the login takes them.
// An empty new password is refused with db::Error "新的密碼不可空白!". Throws db::Error.
int ChangeUserPassword(const QString& user, const QString& oldPassword, const QString& newPassword);

// 半張紙 of the first row of 印表機設定; `found` false when the table has no row.
QString LoadHalfSheetPaper(bool* found = nullptr);
// Writes the code (empty text for none), adding the row when missing. Throws db::Error.
void SaveHalfSheetPaper(const QString& code);

} // namespace maintenance
