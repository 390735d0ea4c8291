/*
 * Repairs the configured SQLite file by compacting it onto itself; on PostgreSQL it only explains.
 */
#include "app/repair.h"

#include "core/whole_file.h"
#include "db/db.h"
#include "db/sqlite_files.h"

namespace app {

int CompactSqliteFile(const QString& path, QString* error) {
    return db::compactSqliteFile(path, path, error, core::SqliteCopyWriter());
}

int RepairDatabase(QString* error, QString* notice) {
    if (db::backend() == db::Backend::PostgreSQL) {
        if (notice)
            *notice = QStringLiteral("資料庫在 PostgreSQL 伺服器上，由伺服器自行維護，無法在此修復；"
                                     "將再檢查一次。若仍失敗，請洽系統管理員。");
        return 0;
    }
    // An open connection of this thread would still hold the file while the copy replaces it.
    db::closeConnection();
    return CompactSqliteFile(db::settings().sqliteFile, error);
}

} // namespace app
