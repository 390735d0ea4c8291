#pragma once
// Destructive maintenance: deleting the documents of a closed period (after a
// dated copy of the database) and clearing the database for a fresh start.
// Both run in one transaction, only for a user whose stored rights allow
// maintenance, and only while no other station is logged in.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace maintenance {

// The history deletion's cut-off: the year-month followed by "31", trimmed.
QString HistoryCutOff(const QString& yearMonth);
// The history deletion's copy: `folder`, the first four characters of the
// company name, the month and day of `today` ("MMdd") and ".db".
QString HistoryBackupPath(const QString& folder, const QString& companyName, const QDate& today);
// Tables the history deletion empties of old or orphaned rows, in its order.
QStringList HistoryDeletionTables();

struct DestructiveResult {
    enum Kind { Done, Refused, Cancelled, Failed } kind = Failed;
    QString message; // why it was refused or failed
    QString note;    // the deletion note written when done
};

// Copies the database to `backupPath` (SQLite; on PostgreSQL `confirmServerBackup`
// gets the pg_dump advice and must answer true), then deletes the history up to
// `yearMonth` and sets 執行過歷史刪除 in one transaction; once committed it writes
// the deletion note into 系統資料. Nothing is deleted when any step fails; a deadlock
// with another station runs the transaction again.
DestructiveResult DeleteHistory(const QString& yearMonth, const QString& actingUser,
                                const QString& backupPath,
                                const std::function<bool(const QString& advice)>& confirmServerBackup);

// 0: everything but the kept tables; 1: the same, keeping phrases and the chart
// of accounts; 2: the vouchers dated up to `date` (7-digit ROC) and their lines.
enum ClearChoice : int { ClearAll = 0, ClearKeepPhrases = 1, ClearVouchers = 2 };
DestructiveResult ClearDatabase(int choice, const QString& date, const QString& actingUser);

} // namespace maintenance
