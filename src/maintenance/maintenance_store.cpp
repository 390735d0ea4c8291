/*
 * Reads and writes the stored run times, compacts and copies the SQLite file, and looks after user
 * passwords and the half-sheet paper setting. A backup copies the file, saves its stamp and then
 * goes on to a compaction, which saves its own. On PostgreSQL both return advice and change
 * nothing. File work starts only when no other station is logged in and the connection has been
 * closed.
 */
#include "maintenance/maintenance_store.h"

#include "admin/passwords.h"
#include "core/platform.h"
#include "core/rocdate.h"
#include "core/stations.h"
#include "core/whole_file.h"
#include "db/db.h"
#include "db/sqlite_files.h"

namespace maintenance {

namespace {
using db::text;

MaintenanceResult serverKept(const QString& what) {
    MaintenanceResult r;
    r.kind = MaintenanceResult::ServerKept;
    r.message = what;
    return r;
}

// Done here means only that nothing stands in the way; CompactDatabase goes on to fill the same
// object as its final result.
MaintenanceResult refusedWhileOthersLoggedIn() {
    const QStringList others = OtherLoggedInStations();
    if (others.isEmpty()) return {MaintenanceResult::Done, {}, {}, {}};
    return {MaintenanceResult::Refused,
            QStringLiteral("尚有其他工作站登入中，請所有工作站離開系統後再執行：\n") + others.join(u'\n'),
            {},
            {}};
}

QString stampNow() {
    return LastRunStamp(core::GetStationName(), core::pcNow());
}

} // namespace

// A missing row is no error: its fields keep their defaults. Just the first row of each table is
// read.
LastRunTimes LoadLastRunTimes() {
    LastRunTimes t;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "備份時間", "重整時間", "刪除時間" FROM "系統資料")"));
    if (q.next()) {
        t.backup = text(q, 0);
        t.compaction = text(q, 1);
        t.deletion = text(q, 2);
    }
    QSqlQuery c = db::exec(QStringLiteral(R"(SELECT "公司名稱", "執行過歷史刪除" FROM "公司基本資料")"));
    if (c.next()) {
        t.companyName = text(c, 0);
        t.historyDeleted = text(c, 1) == QLatin1String("1");
    }
    return t;
}

// An empty or blank argument means "leave as it is", so each caller passes only the time it has to
// record.
void SaveLastRunTimes(const QString& backup, const QString& compaction, const QString& deletion) {
    db::Transaction tx;
    // An UPDATE on an empty table would store nothing, so the row is created first.
    if (db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "系統資料")")).toInt() == 0)
        db::exec(QStringLiteral(
            R"(INSERT INTO "系統資料" ("備份時間", "重整時間", "刪除時間") VALUES ('', '', ''))"));
    const std::pair<const char16_t*, QString> fields[] = {
        {u"備份時間", backup}, {u"重整時間", compaction}, {u"刪除時間", deletion}};
    for (const auto& [column, value] : fields)
        if (!value.trimmed().isEmpty())
            db::exec(
                QStringLiteral(R"(UPDATE "系統資料" SET %1 = ?)").arg(db::ident(QString::fromUtf16(column))),
                {value.trimmed()});
    tx.commit();
}

// Station "PC1" gives "[PC1] 2024/03/15  10:20:30", with two spaces between date and time.
QString LastRunStamp(const QString& station, const QDateTime& when) {
    return QStringLiteral("[%1] %2  %3")
        .arg(station, when.date().toString(QStringLiteral("yyyy/MM/dd")),
             when.time().toString(QStringLiteral("HH:mm:ss")));
}

QString DefaultBackupPath(const QString& folder, const QString& companyName, const QString& rocToday) {
    // Company "ABCDE" and "1130315" give "ABCD-1130315.db". The replacements below touch the name
    // only, so the folder keeps its separators.
    QString name = companyName.trimmed().left(4) + QLatin1Char('-') + rocToday + QStringLiteral(".db");
    // A company name is no path: separators would lead the file elsewhere.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QStringList OtherLoggedInStations() {
    QStringList out;
    const QString me = core::CurrentStationId();
    // Stations are told apart by ID, so the same user logged in at a second station still counts
    // as another one.
    for (const auto& row : core::LoadLoggedInStations())
        if (row.ID != me) out << QStringLiteral("%1 (%2)").arg(row.ID, row.USER);
    return out;
}

MaintenanceResult CompactDatabase(const std::function<void()>& check) {
    if (db::backend() == db::Backend::PostgreSQL)
        return serverKept(QStringLiteral("資料庫在 PostgreSQL 伺服器 %1 上，由伺服器自行整理 (VACUUM)，"
                                         "這裡不做資料重整，也沒有變更任何資料。")
                              .arg(db::settings().describe()));
    // The check runs before the test for other stations, so whatever it changed stays even if the
    // compaction is then refused.
    if (check) check();
    MaintenanceResult r = refusedWhileOthersLoggedIn();
    if (r.kind != MaintenanceResult::Done) return r;
    db::closeConnection();
    QString error;
    // Source and target are the same path, so the compacted copy takes the place of the database.
    if (db::compactSqliteFile(db::settings().sqliteFile, db::settings().sqliteFile, &error,
                              core::SqliteCopyWriter()) != 0)
        return {MaintenanceResult::Failed, error, {}, {}};
    // Saved only after success, and through a new connection, so the time lands in the compacted
    // file.
    r.compactionStamp = stampNow();
    SaveLastRunTimes({}, r.compactionStamp, {});
    return r;
}

// The result's kind is that of the compaction that follows. A filled backupStamp tells the caller
// that the copy was made, even when the compaction was refused or failed.
MaintenanceResult BackupDatabase(const QString& path, const std::function<void()>& check) {
    if (db::backend() == db::Backend::PostgreSQL) {
        const db::Settings& s = db::settings();
        return serverKept(
            QStringLiteral("資料庫在 PostgreSQL 伺服器上，由伺服器保管；請在伺服器上以 pg_dump 備份，例如：\n"
                           "pg_dump -h %1 -p %2 -U %3 -F c -f 備份檔名 %4\n這裡沒有變更任何資料。")
                .arg(s.host)
                .arg(s.port)
                .arg(s.user, s.database));
    }
    MaintenanceResult refused = refusedWhileOthersLoggedIn();
    if (refused.kind != MaintenanceResult::Done) return refused;
    // The copy first, so that it still holds what the check is about to delete.
    db::closeConnection();
    QString error;
    if (db::compactSqliteFile(db::settings().sqliteFile, path, &error, core::SqliteCopyWriter()) != 0)
        return {MaintenanceResult::Failed, error, {}, {}};
    // Taken before the compaction, so it marks the end of the copy. It is written to the live
    // database, and the copy itself still holds the earlier time.
    const QString backupStamp = stampNow();
    SaveLastRunTimes(backupStamp, {}, {});
    MaintenanceResult r = CompactDatabase(check);
    r.backupStamp = backupStamp;
    return r;
}

// An unknown user and a wrong old password give the same answer, PasswordWrong. An empty new
// password throws before the database is touched.
int ChangeUserPassword(const QString& user, const QString& oldPassword, const QString& newPassword) {
    const QString fresh = admin::NormalisePassword(newPassword);
    if (fresh.isEmpty()) throw db::Error(QStringLiteral("新的密碼不可空白!"));
    db::Transaction tx;
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "使用者", "密碼" FROM "使用者資料" WHERE LOWER("使用者") = LOWER(?))"),
        {user});
    if (!q.next()) return PasswordWrong;
    // The search ignores case, but the UPDATE below compares exactly, so it needs the name as it
    // is stored.
    const QString name = q.value(0).toString();
    const QVariant stored = q.value(1);
    if (!stored.isNull() && !admin::PasswordMatches(admin::NormalisePassword(oldPassword), stored.toString()))
        return PasswordWrong;
    // Releases the read query before the same row is written.
    q.finish();
    QString hashed;
    try {
        hashed = admin::MakeStoredPassword(fresh);
    } catch (const std::exception& e) {
        // Turned into db::Error so that callers have a single error type to catch.
        throw db::Error(QString::fromLocal8Bit(e.what()));
    }
    db::exec(QStringLiteral(R"(UPDATE "使用者資料" SET "密碼" = ? WHERE "使用者" = ?)"), {hashed, name});
    tx.commit();
    return PasswordChanged;
}

// `found` tells a missing row from a stored empty value, as both return an empty text; it may be
// null.
QString LoadHalfSheetPaper(bool* found) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "半張紙" FROM "印表機設定")"));
    const bool has = q.next();
    if (found) *found = has;
    return has ? text(q, 0) : QString();
}

void SaveHalfSheetPaper(const QString& code) {
    const QString value = code.trimmed();
    db::Transaction tx;
    // Insert or update is decided inside the transaction. The UPDATE has no WHERE, since the table
    // is treated as holding one row.
    if (db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "印表機設定")")).toInt() == 0)
        db::exec(QStringLiteral(R"(INSERT INTO "印表機設定" ("半張紙") VALUES (?))"), {value});
    else
        db::exec(QStringLiteral(R"(UPDATE "印表機設定" SET "半張紙" = ?)"), {value});
    tx.commit();
}

} // namespace maintenance
