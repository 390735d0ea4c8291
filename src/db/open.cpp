#include "db/open.h"

#include <QDir>
#include <QSqlRecord>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

namespace db {

namespace {

// Runs fn on a short-lived connection to the server's maintenance database.
template <typename Fn> void withMaintenance(const Settings& server, Fn fn) {
    const QString name = QStringLiteral("zanthe_maintenance");
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        d.setHostName(server.host);
        d.setPort(server.port);
        d.setDatabaseName(QStringLiteral("postgres"));
        d.setUserName(server.user);
        d.setPassword(server.password);
        d.setConnectOptions(postgresConnectOptions());
        if (!d.open()) {
            const QSqlError e = d.lastError();
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw postgresConnectError(server, e);
        }
        try {
            fn(d);
        } catch (...) {
            d.close();
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void run(QSqlDatabase& d, const QString& sql, const QVariantList& args = {}) {
    QSqlQuery q(d);
    bool ok;
    if (args.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant& v : args)
            q.addBindValue(boundValue(v));
        ok = ok && q.exec();
    }
    if (!ok) {
        const QSqlError e = q.lastError();
        throw Error(QStringLiteral("資料庫伺服器指令失敗。"), e.text(), e.nativeErrorCode());
    }
}

QString createRoleCommand(const QString& user) {
    return QStringLiteral("sudo -u postgres createuser --createdb --pwprompt %1").arg(user);
}

OpenResult openSqlite(const Settings& s, const SchemaRegistry& registry) {
    const QFileInfo file(s.sqliteFile);
    if (file.exists()) {
        if (!file.isFile()) throw Error(QStringLiteral("資料庫路徑 %1 不是檔案。").arg(s.sqliteFile));
        configure(s);
        connection();
        try {
            registry.ensure();
        } catch (const ForeignDatabase&) {
            closeConnection();
            throw;
        } catch (const Error& e) {
            closeConnection();
            throw Error(QStringLiteral("資料庫 %1 無法更新到本版：%2").arg(s.sqliteFile, e.message()), e.driverText(),
                        e.nativeCode(), e.statement());
        }
        return {};
    }

    const QFileInfo dir(file.absolutePath());
    if (!dir.exists() || !dir.isDir())
        throw Error(QStringLiteral("資料庫資料夾 %1 不存在，無法建立資料庫。").arg(file.absolutePath()));
    if (!dir.isWritable())
        throw Error(QStringLiteral("資料庫資料夾 %1 無法寫入，無法建立資料庫。").arg(file.absolutePath()));

    // Built beside the final name and moved into place only when complete.
    const QString building = s.sqliteFile + QStringLiteral(".new");
    QFile::remove(building);
    Settings tmp = s;
    tmp.sqliteFile = building;
    try {
        configure(tmp);
        connection();
        registry.ensure();
        closeConnection();
    } catch (const Error& e) {
        closeConnection();
        QFile::remove(building);
        throw Error(QStringLiteral("無法建立資料庫 %1：%2").arg(s.sqliteFile, e.message()), e.driverText(),
                    e.nativeCode(), e.statement());
    }
    if (!QFile::rename(building, s.sqliteFile)) {
        QFile::remove(building);
        throw Error(QStringLiteral("無法建立資料庫 %1（檔案無法改名）。").arg(s.sqliteFile));
    }
    configure(s);
    connection();
    return {true};
}

// The moves among records, the next serial codes and the code ranges compare text in the database,
// which must order it by its characters' codes, as SQLite does: the C collation (POSIX and C.UTF-8
// order so too). A database of any other collation is refused before anything is written to it.
void requireCodeOrder(const Settings& s) {
    QSqlQuery q = exec(QStringLiteral("SELECT * FROM pg_database WHERE datname = current_database()"));
    if (!q.next()) return;
    const QSqlRecord r = q.record();
    const auto field = [&](const char* name) {
        const int i = r.indexOf(QLatin1String(name));
        return i < 0 ? QString() : q.value(i).toString().trimmed();
    };
    // The provider and its locale by the server's version: libc (c) before 15 alone; ICU (i) from
    // 15, its locale in daticulocale; the built-in provider (b) from 17, in datlocale.
    const QString provider = field("datlocprovider");
    const QString libcCollate = field("datcollate");
    QString locale = libcCollate;
    QString named = libcCollate;
    if (provider == u"i") {
        locale = field("daticulocale").isEmpty() ? field("datlocale") : field("daticulocale");
        named = locale + QStringLiteral(" (ICU)");
    } else if (provider == u"b") {
        locale = field("datlocale");
        named = locale;
    }
    static const QStringList byCodes{QStringLiteral("C"), QStringLiteral("POSIX"), QStringLiteral("C.UTF-8"),
                                     QStringLiteral("C.utf8")};
    if (provider != u"i" && byCodes.contains(locale)) return;
    throw Error(QStringLiteral("資料庫「%1」的文字排序方式是「%2」，不是依字元碼排序（C、POSIX 或 C.UTF-8），"
                               "上一筆、下一筆、流水號與代號範圍會依它排錯，程式不使用這個資料庫。\n"
                               "請在資料庫伺服器上另建一個依字元碼排序的資料庫，並在 zanthe.ini 的 name 寫它的名稱:\n"
                               "CREATE DATABASE %3 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'\n"
                               "或在 zanthe.ini 寫一個還沒有的資料庫名稱，讓程式第一次啟動時自行建立。")
                    .arg(s.database, named, ident(s.database)));
}

OpenResult openPostgres(const Settings& s, const SchemaRegistry& registry) {
    bool created = false;
    if (!postgresDatabaseExists(s, s.database)) {
        createPostgresDatabase(s, s.database);
        created = true;
    }
    configure(s);
    try {
        connection();
        requireCodeOrder(s);
        registry.ensure();
    } catch (const ForeignDatabase&) {
        closeConnection();
        throw;
    } catch (const Error& e) {
        closeConnection();
        if (created) {
            try {
                dropPostgresDatabase(s, s.database);
            } catch (const Error&) {
            }
        }
        throw Error(QStringLiteral("資料庫 %1 無法開啟或更新：%2").arg(s.describe(), e.message()), e.driverText(),
                    e.nativeCode(), e.statement());
    }
    return {created};
}

} // namespace

OpenResult openDatabase(const Settings& settings, const SchemaRegistry& registry) {
    const OpenResult r =
        settings.backend == Backend::SQLite ? openSqlite(settings, registry) : openPostgres(settings, registry);
    setProgramVersion(registry.latestVersion()); // the configure() after a creation cleared it
    return r;
}

QString postgresConnectOptions() {
    return QStringLiteral("connect_timeout=10;application_name=") + QLatin1String(kApplicationName);
}

QList<OtherConnection> otherConnections() {
    if (backend() != Backend::PostgreSQL) return {};
    // Client backends only: the server's own workers are no station. A client over the
    // server's socket has no address (and port -1).
    const QString sql = QStringLiteral(R"(SELECT COALESCE(host(client_addr), ''), COALESCE(client_port, 0),
               COALESCE(application_name, '') FROM pg_stat_activity
        WHERE datname = current_database() AND pid <> pg_backend_pid() AND backend_type = 'client backend'
        ORDER BY backend_start, pid)");
    QList<OtherConnection> out;
    for (int attempt = 0;; ++attempt) {
        out.clear();
        QSqlQuery q = exec(sql);
        while (q.next()) {
            QString address = q.value(0).toString();
            if (address.isEmpty())
                address = q.value(1).toInt() == -1 ? QStringLiteral("本機") : QStringLiteral("位址不明");
            out.append({address, q.value(2).toString()});
        }
        // The statistics are read once per transaction: a fresh read needs them cleared.
        if (out.isEmpty() || attempt == 10) return out;
        QThread::msleep(100);
        execRaw(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
    }
}

bool postgresDatabaseExists(const Settings& server, const QString& name) {
    bool exists = false;
    withMaintenance(server, [&](QSqlDatabase& d) {
        QSqlQuery q(d);
        q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        q.addBindValue(boundValue(name));
        if (!q.exec()) {
            const QSqlError e = q.lastError();
            throw Error(QStringLiteral("資料庫伺服器指令失敗。"), e.text(), e.nativeErrorCode());
        }
        exists = q.next();
    });
    return exists;
}

void createPostgresDatabase(const Settings& server, const QString& name, const QString& templateName) {
    // Byte order for text, as on SQLite: codes and ranges compare alike on both.
    const QString templ = templateName.isEmpty() ? QStringLiteral("template0") : templateName;
    withMaintenance(server, [&](QSqlDatabase& d) {
        try {
            run(d, QStringLiteral("CREATE DATABASE %1 WITH TEMPLATE %2 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
                       .arg(ident(name), ident(templ)));
        } catch (const Error& e) {
            if (e.nativeCode() != u"42501") throw; // insufficient privilege
            throw Error(QStringLiteral("資料庫使用者「%1」沒有建立資料庫的權限, 無法建立資料庫「%2」。\n"
                                       "請系統管理員在資料庫伺服器上執行:\n"
                                       "sudo -u postgres psql -c 'ALTER ROLE \"%1\" CREATEDB'")
                            .arg(server.user, name),
                        QString(), e.nativeCode());
        }
    });
}

Error postgresConnectError(const Settings& server, const QSqlError& error) {
    const QString words = error.text();
    const QString where = QStringLiteral("%1:%2").arg(server.host).arg(server.port);
    const auto says = [&](const char* text) { return words.contains(QLatin1String(text), Qt::CaseInsensitive); };
    if (says("role \"") && says("does not exist"))
        return Error(QStringLiteral("資料庫伺服器 %1 上沒有使用者「%2」。\n"
                                    "請系統管理員先建立此使用者, 並給予建立資料庫的權限 (密碼與 zanthe.ini 的 password 相同):\n%3")
                         .arg(where, server.user, createRoleCommand(server.user)));
    if (says("password authentication failed") || says("no password supplied"))
        return Error(QStringLiteral("資料庫使用者「%1」的密碼不正確。\n"
                                    "請確認 zanthe.ini 的 password 與資料庫伺服器上此使用者的密碼相同。")
                         .arg(server.user));
    if (says("database \"") && says("does not exist"))
        return Error(QStringLiteral("資料庫伺服器 %1 上沒有資料庫「%2」。\n"
                                    "請確認 zanthe.ini 的 name, 或讓有建立資料庫權限的使用者先啟動一次程式。")
                         .arg(where, server.database));
    if (says("connection refused") || says("could not connect") || says("timeout expired") ||
        says("could not translate host name") || says("no route to host"))
        return Error(QStringLiteral("無法連接資料庫伺服器 %1。\n"
                                    "請確認資料庫伺服器已啟動, 且 zanthe.ini 的 host 與 port 正確。")
                         .arg(where));
    return Error(QStringLiteral("無法連接資料庫伺服器 %1。").arg(where), words, error.nativeErrorCode());
}

void dropPostgresDatabase(const Settings& server, const QString& name) {
    withMaintenance(server, [&](QSqlDatabase& d) { run(d, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ident(name))); });
}

} // namespace db
