/*
 * Deletes old records in two ways: a history deletion that removes rows up to a cut-off month, and
 * a clearing that empties the registered tables or only the vouchers. The history deletion walks a
 * fixed plan in order, so headers go by date and the lines left without one follow. Both entry
 * points put the same test of rights and other stations before any deletion, work inside a
 * transaction and turn database errors into a result. The history deletion settles its backup
 * before that transaction opens and writes its note after the commit.
 */
#include "maintenance/history_deletion.h"

#include "accounting/posting.h"
#include "billing/receivable_ledger.h"
#include "core/platform.h"
#include "core/rocdate.h"
#include "core/whole_file.h"
#include "db/db.h"
#include "db/numbering.h"
#include "db/schema.h"
#include "db/sqlite_files.h"
#include "maintenance/data_fixes.h"
#include "maintenance/maintenance_store.h"
#include "masters/customer_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace maintenance {

namespace {

using db::ident;

// Date: rows whose field is at or before the cut-off (text order; NULL stays).
// Orphan: rows whose key has no parent row (NULL keys included).
// Childless: headers whose key has no line in `parent`, whatever their date.
// Journal: the voucher lines without a header, by the journal's own sweep.
enum class Kind { Date, Orphan, Childless, Journal };

// `field` is the date column for Date and the key column for Orphan and Childless, where it must
// have the same name in `table` and `parent`. Date steps carry no `parent`. For Journal the sweep
// gets no arguments, so its names serve only as a listing.
struct Step {
    const char16_t* table;
    Kind kind;
    const char16_t* field;
    const char16_t* parent;
};

// The order matters: an Orphan step stands after the step that thins out its parent table, or it
// would miss the lines just orphaned. Schedules are swept from both sides: lines of deleted orders
// go, headers left without lines go whatever their date, then old headers go by date and take
// their remaining lines along.
const Step kSteps[] = {
    {u"訂單作業", Kind::Date, u"接單日期", nullptr},
    {u"訂單印工", Kind::Orphan, u"訂單單號", u"訂單作業"},
    {u"訂單另收", Kind::Orphan, u"訂單單號", u"訂單作業"},
    {u"訂單收項", Kind::Orphan, u"訂單單號", u"訂單作業"},
    {u"訂單來紙", Kind::Orphan, u"訂單單號", u"訂單作業"},
    {u"訂單明細", Kind::Orphan, u"訂單單號", u"訂單作業"},
    {u"訂單耗時", Kind::Orphan, u"訂單單號", u"訂單作業"},
    {u"訂單頭手", Kind::Orphan, u"訂單單號", u"訂單作業"},
    {u"請款明細表", Kind::Orphan, u"訂單單號", u"訂單作業"},
    {u"排程明細", Kind::Orphan, u"訂單單號", u"訂單作業"},
    {u"排程資料", Kind::Childless, u"排程單號", u"排程明細"},
    {u"收紙收版明細", Kind::Orphan, u"訂單單號", u"訂單作業"},
    {u"收紙收版資料", Kind::Childless, u"單號", u"收紙收版明細"},
    {u"排程資料", Kind::Date, u"排程日期", nullptr},
    {u"排程明細", Kind::Orphan, u"排程單號", u"排程資料"},
    {u"工作日報資料", Kind::Date, u"日期", nullptr},
    {u"工作日報明細", Kind::Orphan, u"工作單號", u"工作日報資料"},
    {u"收款銷帳資料", Kind::Date, u"日期", nullptr},
    {u"收款銷帳明細", Kind::Orphan, u"銷帳單號", u"收款銷帳資料"},
    {u"收款銷帳折讓明細", Kind::Orphan, u"銷帳單號", u"收款銷帳資料"},
    {u"付款銷帳資料", Kind::Date, u"日期", nullptr},
    {u"付款銷帳明細", Kind::Orphan, u"付款單號", u"付款銷帳資料"},
    {u"材料入庫資料", Kind::Date, u"日期", nullptr},
    {u"材料入庫明細", Kind::Orphan, u"入庫單號", u"材料入庫資料"},
    {u"材料出庫資料", Kind::Date, u"日期", nullptr},
    {u"材料出庫明細", Kind::Orphan, u"出庫單號", u"材料出庫資料"},
    {u"紙品入庫", Kind::Date, u"日期", nullptr},
    {u"紙品出庫", Kind::Date, u"日期", nullptr},
    {u"發薪資料", Kind::Date, u"薪資月份", nullptr},
    {u"加班資料", Kind::Date, u"發薪月份", nullptr},
    {u"請假資料", Kind::Date, u"發薪月份", nullptr},
    {u"遲到資料", Kind::Date, u"發薪月份", nullptr},
    {u"轉帳傳票作業", Kind::Date, u"DATE", nullptr},
    {u"轉帳傳票作業明細", Kind::Journal, u"ID", u"轉帳傳票作業"},
    {u"現金收入資料", Kind::Date, u"異動日期", nullptr},
    {u"現金收入明細", Kind::Orphan, u"傳票單號", u"現金收入資料"},
    {u"現金支出資料", Kind::Date, u"異動日期", nullptr},
    {u"現金支出明細", Kind::Orphan, u"傳票單號", u"現金支出資料"},
};

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Rows of `table` whose `key` matches no row of `other` (NULL keys included).
void deleteUnmatched(const QString& table, const QString& key, const QString& other) {
    // A NULL key equals nothing in SQL, so the subquery finds no row and NOT EXISTS holds. If
    // `other` is empty, the whole of `table` goes.
    db::exec(QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 WHERE %2.%3 = %1.%3)")
                 .arg(ident(table), ident(other), ident(key)));
}

// The comparison includes the cut-off itself: with 1120331, a row dated 1120331 goes and 1120401
// stays. A bare month such as 11203 goes too, because a prefix sorts before the longer text, while
// 11204 stays.
void deleteUpTo(const QString& table, const QString& field, const QString& cutOff) {
    db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 <= ?").arg(ident(table), ident(field)), {cutOff});
}

// Only Date steps use the cut-off. The other kinds depend on what the earlier steps left behind,
// so a step cannot be run alone or out of turn.
void runStep(const Step& step, const QString& cutOff) {
    switch (step.kind) {
    case Kind::Date:
        deleteUpTo(s(step.table), s(step.field), cutOff);
        break;
    case Kind::Orphan:
        deleteUnmatched(s(step.table), s(step.field), s(step.parent));
        break;
    // Same statement as for Orphan with the roles turned round: `table` holds the headers and
    // `parent` the lines. A header that never had a line goes as well.
    case Kind::Childless:
        deleteUnmatched(s(step.table), s(step.field), s(step.parent));
        break;
    case Kind::Journal:
        accounting::SweepOrphanLines();
        break;
    }
}

// Rights are read from the stored user row, not from what the session holds.
bool StoredMaintenanceRight(const QString& user) {
    // A user without a stored row counts as 0 and has no right.
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "使用者資料" WHERE "使用者" = ? AND )"
                                     R"(("管理者" = 'Y' OR TRIM("維護權限") = '1'))"),
                      {user})
               .toInt() > 0;
}

DestructiveResult result(DestructiveResult::Kind kind, const QString& message = {}) {
    DestructiveResult r;
    r.kind = kind;
    r.message = message;
    return r;
}

// Refusal text when the user may not or another station is in; empty to go on.
QString refusal(const QString& actingUser) {
    if (!StoredMaintenanceRight(actingUser)) return QStringLiteral("你的權限無法使用該項功能!");
    const QStringList others = OtherLoggedInStations();
    if (!others.isEmpty())
        return QStringLiteral("尚有其他工作站登入中，請所有工作站離開系統後再執行：\n") + others.join(u'\n');
    return {};
}

} // namespace

// "11203" gives "1120331". Day 31 also serves shorter months, since the value is only compared as
// text and never read as a date: "1120231" still sorts after "1120228" and before "1120301".
QString HistoryCutOff(const QString& yearMonth) {
    return (yearMonth + QStringLiteral("31")).trimmed();
}

QString HistoryBackupPath(const QString& folder, const QString& companyName, const QDate& today) {
    // For folder "D:/copy", company "ABCDE" and 15 March the path is "D:/copy/ABCD0315.db". The
    // name holds no year, so the same day of another year gives the same path.
    QString name =
        companyName.trimmed().left(4) + today.toString(QStringLiteral("MMdd")) + QStringLiteral(".db");
    // A company name is no path: separators would lead the file elsewhere.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// A table with two steps appears twice, as 排程資料 and 排程明細 do.
QStringList HistoryDeletionTables() {
    QStringList out;
    for (const Step& step : kSteps)
        out << s(step.table);
    return out;
}

DestructiveResult DeleteHistory(const QString& yearMonth, const QString& actingUser,
                                const QString& backupPath,
                                const std::function<bool(const QString& advice)>& confirmServerBackup) {
    try {
        // Tested before the copy, so a refused run neither closes the connection nor writes a
        // file.
        const QString refused = refusal(actingUser);
        if (!refused.isEmpty()) return result(DestructiveResult::Refused, refused);
        if (db::backend() == db::Backend::PostgreSQL) {
            // The server keeps the database: the copy is the administrator's pg_dump.
            const MaintenanceResult advice = BackupDatabase(backupPath);
            // A missing callback counts as a No: without a confirmed server backup nothing is
            // deleted.
            if (!confirmServerBackup || !confirmServerBackup(advice.message))
                return result(DestructiveResult::Cancelled);
        } else {
            QDir().mkpath(QFileInfo(backupPath).absolutePath());
            // The copy works on the database file itself, so this process lets go of it first. The
            // statements further down rely on the db layer to connect again.
            db::closeConnection();
            QString error;
            // Any result but 0 ends the run here, before a single row is touched.
            if (db::compactSqliteFile(db::settings().sqliteFile, backupPath, &error,
                                      core::SqliteCopyWriter()) != 0)
                return result(DestructiveResult::Failed, error);
        }
        const QString cutOff = HistoryCutOff(yearMonth);
        // A wait between two stations that ends in a deadlock runs the deletion again.
        const QString late = db::retryOnCollision([&] {
            // The transaction and the counter below live inside the lambda, so a repeated run
            // starts afresh with its own lock, its own test and step 1.
            db::Transaction tx;
            masters::LockAllCustomers();
            // A station that logged in while the copy was made stops the run.
            const QString late = refusal(actingUser);
            // Leaves without a commit; the text travels out through retryOnCollision and becomes
            // the Refused result below.
            if (!late.isEmpty()) return late;
            int n = 0;
            for (const Step& step : kSteps) {
                runStep(step, cutOff);
                detail::maintenanceStep(QStringLiteral("歷史資料刪除%1").arg(++n));
            }
            // The deleted orders took their billing with them: the ledger's figures follow.
            billing::StoreAllBilledFigures();
            // LoadLastRunTimes reads this flag back as `historyDeleted`.
            db::exec(QStringLiteral(R"(UPDATE "公司基本資料" SET "執行過歷史刪除" = '1')"));
            detail::maintenanceStep(QStringLiteral("歷史資料刪除完成"));
            tx.commit();
            return QString();
        });
        if (!late.isEmpty()) return result(DestructiveResult::Refused, late);
        DestructiveResult r = result(DestructiveResult::Done);
        // The note reads like "[PC1] 2024/03/15  10:20:30  (11203)": station, time of the run and
        // the month asked for.
        r.note = LastRunStamp(core::GetStationName(), core::pcNow()) + QStringLiteral("  (") +
                 yearMonth + QLatin1Char(')');
        // The two empty arguments leave the backup and compaction times as they are.
        SaveLastRunTimes({}, {}, r.note);
        return r;
    } catch (const db::Error& e) {
        return result(DestructiveResult::Failed, e.text());
    }
}

namespace {

// Tables a full clearing skips, whichever of the two choices is made. The users, the company
// profile and the customers are not listed: clearTable reaches them and clears them only in part.
const char16_t* const kKept[] = {u"系統資料",       u"系統設定",     u"科目分類預設值",
                                 u"會計科目預設值", u"表尾備註預設", u"訂單備註預設",
                                 u"備註預設值",     u"請款備註預設", u"SYSUSER"};
// Skipped in addition when the choice is ClearKeepPhrases.
const char16_t* const kKeptWithPhrases[] = {u"科目分類資料", u"會計科目資料", u"片語資料", u"科目資料"};

// Administrators stay, so someone can still log in with maintenance rights. The detail rows are
// matched against the users left, so the users must go first.
void clearUsers() {
    // NULL 管理者 counts as no administrator.
    db::exec(QStringLiteral(R"(DELETE FROM "使用者資料" WHERE COALESCE("管理者", '') <> 'Y')"));
    deleteUnmatched(QStringLiteral("使用者資料明細"), QStringLiteral("使用者"), QStringLiteral("使用者資料"));
}

// An UPDATE instead of a DELETE keeps the row, and with it the columns not named here, such as
// 執行過歷史刪除.
void clearProfile() {
    db::exec(
        QStringLiteral(R"(UPDATE "公司基本資料" SET "公司名稱" = '', "請款名稱" = '', "公司地址" = '', )"
                       R"("電話" = '', "傳真" = '', "統一編號" = '', "稅藉編號" = '', "啟用日期" = '')"));
}

// Customer 0000 is the standard customer: it stays and is set back to default values, while a NULL
// code counts as another customer and goes. If there is no 0000 row, none is created.
void clearCustomers() {
    db::exec(QStringLiteral(R"(DELETE FROM "客戶資料" WHERE COALESCE("客戶代號", '') <> '0000')"));
    db::exec(
        QStringLiteral(
            R"(UPDATE "客戶資料" SET "客戶簡稱" = ?, "客戶全銜" = ?, "收款方式" = '', "負責人" = '', )"
            R"("聯絡人" = '', "發票稅率" = ?, "電話1" = '', "電話2" = '', "結帳日" = '31', "行動電話" = '', )"
            R"("傳真號碼" = '', "統一編號" = '', "通訊地址" = '', "送貨地址1" = '', "送貨地址2" = '', )"
            R"("送貨地址3" = '', "EMAIL" = '', "備註" = '', "排序" = '', "現金折扣率" = '100' )"
            R"(WHERE "客戶代號" = '0000')"),
        {QStringLiteral("標準"), QStringLiteral("標準"), 5.0});
}

// Tables that need part of their rows branch off before the plain DELETE at the end. Both user
// tables lead to clearUsers; when both are cleared, the second run finds nothing more to delete.
void clearTable(const QString& table) {
    if (table == QStringLiteral("使用者資料") || table == QStringLiteral("使用者資料明細"))
        return clearUsers();
    if (table == QStringLiteral("公司基本資料")) return clearProfile();
    if (table == QStringLiteral("客戶資料")) return clearCustomers();
    // The standard customer keeps its price list, header and lines alike.
    if (table == QStringLiteral("客戶單價資料") || table == QStringLiteral("客戶單價明細")) {
        db::exec(
            QStringLiteral(R"(DELETE FROM %1 WHERE COALESCE("客戶代號", '') <> '0000')").arg(ident(table)));
        return;
    }
    db::exec(QStringLiteral("DELETE FROM %1").arg(ident(table)));
}

// Covers the same tables, in the same order, as the last six steps of the history deletion, but
// takes the date as given: rows of that day go too. Each header table comes before its lines.
void clearVouchers(const QString& date) {
    deleteUpTo(QStringLiteral("轉帳傳票作業"), QStringLiteral("DATE"), date);
    accounting::SweepOrphanLines();
    deleteUpTo(QStringLiteral("現金收入資料"), QStringLiteral("異動日期"), date);
    deleteUnmatched(QStringLiteral("現金收入明細"), QStringLiteral("傳票單號"),
                    QStringLiteral("現金收入資料"));
    deleteUpTo(QStringLiteral("現金支出資料"), QStringLiteral("異動日期"), date);
    deleteUnmatched(QStringLiteral("現金支出明細"), QStringLiteral("傳票單號"),
                    QStringLiteral("現金支出資料"));
}

} // namespace

DestructiveResult ClearDatabase(int choice, const QString& date, const QString& actingUser) {
    try {
        db::Transaction tx;
        // A refusal returns before any statement has changed a row, and the transaction ends
        // without a commit.
        const QString refused = refusal(actingUser);
        if (!refused.isEmpty()) return result(DestructiveResult::Refused, refused);
        // Any other choice takes the table loop, where only ClearKeepPhrases widens the kept list
        // and `date` is not used.
        if (choice == ClearVouchers) {
            clearVouchers(date.trimmed());
            detail::maintenanceStep(QStringLiteral("清除資料"));
        } else {
            QStringList kept;
            for (const char16_t* t : kKept)
                kept << s(t);
            if (choice == ClearKeepPhrases)
                for (const char16_t* t : kKeptWithPhrases)
                    kept << s(t);
            for (const QString& table : db::registry().tableNames()) {
                // Kept tables are passed over by exact name. A table newly added to the registry
                // is therefore emptied unless it is listed above or handled in clearTable.
                if (kept.contains(table)) continue;
                clearTable(table);
                detail::maintenanceStep(QStringLiteral("清除資料 ") + table);
            }
        }
        // One commit for all tables, so a failure halfway does not leave the database partly
        // cleared.
        tx.commit();
        return result(DestructiveResult::Done);
    } catch (const db::Error& e) {
        return result(DestructiveResult::Failed, e.text());
    }
}

} // namespace maintenance
