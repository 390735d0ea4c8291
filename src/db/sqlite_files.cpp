#include "db/sqlite_files.h"

#include "db/db.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

namespace db {

namespace {

std::function<bool()>& fault() {
    static std::function<bool()> f;
    return f;
}

// A connection of its own, on the one file, closed when it goes.
class FileConnection {
public:
    explicit FileConnection(const QString& path)
        : name_(QStringLiteral("file-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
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
    bool full() const { return code_ == QLatin1String("13"); }
    // Runs one statement; false with the driver's text on failure.
    bool run(const QString& sql, const QVariantList& args, QStringList* rows = nullptr) {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        if (!q.prepare(sql)) return fail(q);
        for (const QVariant& v : args)
            q.addBindValue(boundValue(v));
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

void setSqliteFileFaultForTests(std::function<bool()> proceed) {
    fault() = std::move(proceed);
}

int compactSqliteFile(const QString& source, const QString& target, QString* error, const PlaceFile& place) {
    if (!QFile::exists(source)) return failed(error, QStringLiteral("找不到資料庫檔案：%1").arg(source));
    if (target.trimmed().isEmpty()) return failed(error, QStringLiteral("未指定目的檔案。"));
    const bool inPlace = source == target;
    const QString temp = target + QStringLiteral(".tmp");
    QFile::remove(temp);
    {
        FileConnection from(source);
        if (!from.ok()) return failed(error, from.error());
        // A program that has the file in use holds a lock; replacing the file under it would lose its work.
        if (inPlace) {
            if (from.run(QStringLiteral("BEGIN EXCLUSIVE"), {}))
                from.run(QStringLiteral("ROLLBACK"), {});
            else if (from.busy())
                return failed(error,
                              QStringLiteral("資料庫正由其他工作站使用中，請所有工作站離開後再執行。\n") +
                                  from.error());
        }
        QString problem;
        const bool wasSound = integrityOk(from, &problem);
        if (!from.run(QStringLiteral("VACUUM INTO ?"), {temp})) {
            QFile::remove(temp);
            if (from.full())
                return failed(
                    error,
                    QStringLiteral("磁碟空間不足，資料庫的複本無法寫入：%1\n原檔案未變更。").arg(target));
            return failed(error,
                          QStringLiteral("資料庫無法壓縮：%1%2")
                              .arg(from.error(), wasSound ? QString() : QStringLiteral("\n") + problem));
        }
    }
    {
        FileConnection copy(temp);
        QString problem;
        if (!copy.ok() || !integrityOk(copy, &problem)) {
            const QString why = copy.ok() ? problem : copy.error();
            QFile::remove(temp);
            return failed(error, QStringLiteral("壓縮後的資料庫仍有錯誤，原檔案未變更：%1").arg(why));
        }
    }
    if (fault() && !fault()()) {
        QFile::remove(temp);
        return failed(error, QStringLiteral("作業中斷，原檔案未變更。"));
    }
    try {
        place(temp, target);
    } catch (const std::exception& e) {
        QFile::remove(temp);
        return failed(error, QString::fromUtf8(e.what()));
    }
    return 0;
}

} // namespace db
