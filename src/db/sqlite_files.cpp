#include "db/sqlite_files.h"

#include "db/db.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

#include <cerrno>
#include <unistd.h>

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
        if (!opened_) keep(d.lastError());
    }
    ~FileConnection() {
        {
            QSqlDatabase d = QSqlDatabase::database(name_, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    bool ok() const { return opened_; }
    // The engine's words and code of the last failure, for the log.
    QString error() const { return error_; }
    QString code() const { return code_; }
    bool busy() const { return primary() == 5 || primary() == 6; }
    bool full() const { return primary() == 13; }
    bool ioError() const { return primary() == 10; }
    bool cannotOpen() const { return primary() == 14; }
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
    // An extended code carries the primary one in its low byte.
    int primary() const { return code_.toInt() & 0xff; }
    void keep(const QSqlError& e) {
        error_ = e.text();
        code_ = e.nativeErrorCode();
    }
    bool fail(const QSqlQuery& q) {
        keep(q.lastError());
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

// The engine's refusal in the system's words; its own words go to the error log.
QString refused(const QString& what, const QString& engineText, const QString& code) {
    return Error(what, engineText, code).text();
}

// SQLite writes the copy's journal beside it: a name the folder cannot hold leaves the copy
// unopened, with no cause of its own to tell.
bool journalNameTooLong(const QString& written) {
    const QFileInfo info(written);
    const long longest = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    return longest > 0 && QFile::encodeName(info.fileName() + QStringLiteral("-journal")).size() > longest;
}

// The empty file the copy is written into, removed unless it was put in place.
class Copy {
public:
    explicit Copy(QString path) : path_(std::move(path)) {}
    ~Copy() {
        if (!path_.isEmpty()) QFile::remove(path_);
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    const QString& path() const { return path_; }
    void placed() { path_.clear(); }

private:
    QString path_;
};

} // namespace

void setSqliteFileFaultForTests(std::function<bool()> proceed) {
    fault() = std::move(proceed);
}

int compactSqliteFile(const QString& source, const QString& target, QString* error,
                      const FileWriter& writer) {
    if (!QFile::exists(source)) return failed(error, QStringLiteral("找不到資料庫檔案：%1").arg(source));
    if (target.trimmed().isEmpty()) return failed(error, QStringLiteral("未指定目的檔案。"));
    const bool inPlace = source == target;
    const QString notCompacted = QStringLiteral("資料庫無法壓縮：%1").arg(source);
    // The copy's place first: a folder that takes no file says so before the database is read.
    QString written;
    try {
        written = writer.begin(target);
    } catch (const std::exception& e) {
        return failed(error, QString::fromUtf8(e.what()));
    }
    Copy copy(written);
    const QString inUse = QStringLiteral("資料庫正由其他工作站使用中，請所有工作站離開後再執行。");
    {
        FileConnection from(source);
        if (!from.ok()) return failed(error, refused(notCompacted, from.error(), from.code()));
        // A program that has the file in use holds a lock; replacing the file under it would lose its work.
        if (inPlace) {
            if (from.run(QStringLiteral("BEGIN EXCLUSIVE"), {}))
                from.run(QStringLiteral("ROLLBACK"), {});
            else if (from.busy())
                return failed(error, inUse);
        }
        QString problem;
        const bool wasSound = integrityOk(from, &problem);
        if (!from.run(QStringLiteral("VACUUM INTO ?"), {copy.path()})) {
            if (from.busy()) return failed(error, inUse);
            if (from.full()) return failed(error, writer.message(target, ENOSPC));
            if (from.ioError()) return failed(error, writer.message(target, EIO));
            if (from.cannotOpen() && journalNameTooLong(copy.path()))
                return failed(error, writer.message(target, ENAMETOOLONG));
            return failed(error,
                          refused(notCompacted,
                                  from.error() + (wasSound ? QString() : QStringLiteral("\n") + problem),
                                  from.code()));
        }
    }
    {
        FileConnection check(copy.path());
        QString problem;
        if (!check.ok() || !integrityOk(check, &problem))
            return failed(error, refused(QStringLiteral("壓縮後的資料庫仍有錯誤，原檔案未變更。"),
                                         check.ok() ? problem : check.error(), check.code()));
    }
    if (fault() && !fault()()) return failed(error, QStringLiteral("作業中斷，原檔案未變更。"));
    try {
        writer.place(copy.path(), target);
        copy.placed();
    } catch (const std::exception& e) {
        return failed(error, QString::fromUtf8(e.what()));
    }
    return 0;
}

} // namespace db
