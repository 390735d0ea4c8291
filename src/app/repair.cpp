#include "app/repair.h"

#include "db/db.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace app {

namespace {

// A connection of its own, on the one file, closed when it goes.
class FileConnection {
public:
    explicit FileConnection(const QString& path)
        : name_(QStringLiteral("repair-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        d.setDatabaseName(path);
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        opened_ = d.open();
        if (!opened_) error_ = d.lastError().text();
    }
    ~FileConnection() {
        {
            QSqlDatabase d = QSqlDatabase::database(name_, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    bool ok() const { return opened_; }
    QString error() const { return error_; }
    bool busy() const { return code_ == QLatin1String("5") || code_ == QLatin1String("6"); }
    // Runs one statement; false with the driver's text on failure.
    bool run(const QString& sql, const QVariantList& args, QStringList* rows = nullptr) {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        if (!q.prepare(sql)) return fail(q);
        for (const QVariant& v : args)
            q.addBindValue(v);
        if (!q.exec()) return fail(q);
        while (rows && q.next())
            *rows << q.value(0).toString();
        return true;
    }

private:
    bool fail(const QSqlQuery& q) {
        error_ = q.lastError().text();
        code_ = q.lastError().nativeErrorCode();
        return false;
    }
    QString name_, error_, code_;
    bool opened_ = false;
};

bool integrityOk(FileConnection& c, QString* problem) {
    QStringList rows;
    if (!c.run(QStringLiteral("PRAGMA integrity_check"), {}, &rows)) {
        *problem = c.error();
        return false;
    }
    if (rows == QStringList{QStringLiteral("ok")}) return true;
    *problem = rows.mid(0, 5).join(u'\n');
    return false;
}

int failed(QString* error, const QString& text) {
    if (error) *error = text;
    return 9;
}

} // namespace

int CompactSqliteFile(const QString& path, QString* error) {
    if (!QFile::exists(path)) return failed(error, QStringLiteral("找不到資料庫檔案：%1").arg(path));
    const QString temp = path + QStringLiteral(".tmp");
    const QString backup = path + QStringLiteral(".bak");
    QFile::remove(temp);
    {
        FileConnection source(path);
        if (!source.ok()) return failed(error, source.error());
        // A program that has the file in use holds a lock; replacing the file under it would lose its work.
        if (source.run(QStringLiteral("BEGIN EXCLUSIVE"), {}))
            source.run(QStringLiteral("ROLLBACK"), {});
        else if (source.busy())
            return failed(error, QStringLiteral("資料庫正由其他工作站使用中，請所有工作站離開後再修復。\n") +
                                     source.error());
        QString problem;
        const bool wasSound = integrityOk(source, &problem);
        if (!source.run(QStringLiteral("VACUUM INTO ?"), {temp})) {
            QFile::remove(temp);
            return failed(error,
                          QStringLiteral("資料庫無法壓縮修復：%1%2")
                              .arg(source.error(), wasSound ? QString() : QStringLiteral("\n") + problem));
        }
    }
    {
        FileConnection copy(temp);
        QString problem;
        if (!copy.ok() || !integrityOk(copy, &problem)) {
            const QString why = copy.ok() ? problem : copy.error();
            QFile::remove(temp);
            return failed(error, QStringLiteral("修復後的資料庫仍有錯誤，原檔案未變更：%1").arg(why));
        }
    }
    QFile::remove(backup);
    if (!QFile::rename(path, backup)) {
        QFile::remove(temp);
        return failed(error, QStringLiteral("無法更換資料庫檔案：%1").arg(path));
    }
    if (!QFile::rename(temp, path)) {
        QFile::rename(backup, path);
        QFile::remove(temp);
        return failed(error, QStringLiteral("無法更換資料庫檔案，原檔案已放回：%1").arg(path));
    }
    QFile::remove(backup);
    return 0;
}

int RepairDatabase(QString* error, QString* notice) {
    if (db::backend() == db::Backend::PostgreSQL) {
        if (notice)
            *notice = QStringLiteral("資料庫在 PostgreSQL 伺服器上，由伺服器自行維護，無法在此修復；"
                                     "將再檢查一次。若仍失敗，請洽系統管理員。");
        return 0;
    }
    db::closeConnection();
    return CompactSqliteFile(db::settings().sqliteFile, error);
}

} // namespace app
