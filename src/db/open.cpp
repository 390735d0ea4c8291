/*
 * Opens the configured database, creates it when it is absent, and has the schema registry bring
 * it up to date. openDatabase chooses the backend path; a failure in either closes the program's
 * connection before the error goes on. SQLite files are built under a temporary name and renamed,
 * while PostgreSQL databases are created and dropped over a separate maintenance connection.
 * Connection failures there are turned into messages that tell the user what to check.
 */
#include "db/open.h"

#include "db/server_commands.h"
#include "db/start_refusals.h"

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
    // The connection name is fixed, and Qt replaces a connection added under a name already in
    // use, so fn must not call withMaintenance again.
    const QString name = QStringLiteral("zanthe_maintenance");
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        d.setHostName(server.host);
        d.setPort(server.port);
        // PostgreSQL cannot drop the database a session is connected to, nor connect to one not
        // created yet, so the session uses the server's own "postgres" database.
        d.setDatabaseName(QStringLiteral("postgres"));
        d.setUserName(server.user);
        d.setPassword(server.password);
        d.setConnectOptions(postgresConnectOptions());
        if (!d.open()) {
            // The error is copied first, because the handle is then emptied: Qt wants no
            // QSqlDatabase copy left when removeDatabase runs. The inner block serves the same
            // purpose on the normal path.
            const QSqlError e = d.lastError();
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw postgresConnectError(server, e);
        }
        try {
            fn(d);
        } catch (...) {
            // The same release when fn throws, so the name is free for the next call and the
            // exception passes on unchanged.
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
    // Without values the statement is sent directly, since PostgreSQL cannot PREPARE commands such
    // as CREATE DATABASE. With values, a failed prepare leaves ok false and exec is skipped, so
    // the error read below is that of the prepare.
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

// For a user named "-x" the words end in "-- -x", so createuser reads it as a name.
QString createRoleCommand(const QString& user) {
    QStringList words{QStringLiteral("createuser"), QStringLiteral("--createdb"),
                      QStringLiteral("--pwprompt")};
    if (user.startsWith(u'-')) words << QStringLiteral("--"); // a name, not an option
    return administratorProgram(words << user);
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
            // Rethrown as it is, without the update message the next clause puts around other
            // errors.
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
    // A leftover of an interrupted creation would otherwise be opened and continued as if it were
    // new.
    QFile::remove(building);
    Settings tmp = s;
    tmp.sqliteFile = building;
    try {
        configure(tmp);
        connection();
        registry.ensure();
        // Closed before the rename, as Windows does not rename a file that is still open.
        closeConnection();
    } catch (const Error& e) {
        closeConnection();
        QFile::remove(building);
        throw Error(QStringLiteral("無法建立資料庫 %1：%2").arg(s.sqliteFile, e.message()), e.driverText(),
                    e.nativeCode(), e.statement());
    }
    // QFile::rename does not overwrite: if a file has appeared under the final name meanwhile, it
    // stays untouched and the new one is discarded.
    if (!QFile::rename(building, s.sqliteFile)) {
        QFile::remove(building);
        throw Error(QStringLiteral("無法建立資料庫 %1（檔案無法改名）。").arg(s.sqliteFile));
    }
    // The settings still point at the ".new" name, so the connection is set up again for the final
    // file.
    configure(s);
    connection();
    return {true};
}

OpenResult openPostgres(const Settings& s, const SchemaRegistry& registry) {
    // Remembered so that a failure below drops a database made by this call, never one that was
    // there before.
    bool created = false;
    if (!postgresDatabaseExists(s, s.database)) {
        createPostgresDatabase(s, s.database);
        created = true;
    }
    configure(s);
    try {
        connection();
        // Runs before ensure, so a refusal comes before the registry has begun its work.
        refuseWhatTheRoleCannotDo(s, registry);
        registry.ensure();
    } catch (const ForeignDatabase&) {
        closeConnection();
        throw;
    } catch (const Error& e) {
        closeConnection();
        // The connection is already closed here, since PostgreSQL refuses to drop a database in
        // use. A failed drop is swallowed so that the caller sees the error that caused it.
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

// Gives up on an unanswering host after 10 seconds. The application name is what otherConnections
// reads back from pg_stat_activity for other stations.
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
    // Returns at once when nobody else is connected; otherwise it reads up to eleven times, 100 ms
    // apart, so a connection that is just closing has about a second to vanish.
    for (int attempt = 0;; ++attempt) {
        out.clear();
        QSqlQuery q = exec(sql);
        while (q.next()) {
            QString address = q.value(0).toString();
            // Port -1 marks a socket client on the server itself; a null port arrives as 0 and is
            // shown as an unknown address.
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

// With a template name the new database is a copy, and PostgreSQL refuses that while other
// sessions are connected to the template.
void createPostgresDatabase(const Settings& server, const QString& name, const QString& templateName) {
    withMaintenance(server, [&](QSqlDatabase& d) {
        // A copy of a template keeps the template's locale too.
        QString sql = QStringLiteral("CREATE DATABASE %1 WITH TEMPLATE %2")
                          .arg(ident(name), templateName.isEmpty() ? QStringLiteral("template0") : ident(templateName));
        // template0 is the template that accepts an encoding and locale differing from its own.
        if (templateName.isEmpty()) {
            // UTF-8, and the libc C locale: the database's own default orders text by its characters'
            // codes, as the program's columns do. The provider is named where the server has
            // providers (from 15 on); else a server whose default is ICU would give its own.
            sql += QStringLiteral(" ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
            QSqlQuery v(d);
            // 150000 is version 15; if the version cannot be read, the clause is left out and
            // creation goes on.
            if (v.exec(QStringLiteral("SHOW server_version_num")) && v.next() && v.value(0).toInt() >= 150000)
                sql += QStringLiteral(" LOCALE_PROVIDER libc");
        }
        try {
            run(d, sql);
        } catch (const Error& e) {
            // Only this code becomes advice with an ALTER ROLE statement; other failures keep
            // their own error.
            if (e.nativeCode() != u"42501") throw; // insufficient privilege
            throw Error(refusalText({{QStringLiteral("資料庫使用者「%1」沒有建立資料庫的權限, 無法建立資料庫「%2」。")
                                          .arg(server.user, name),
                                      administratorStatement(
                                          QStringLiteral("ALTER ROLE %1 CREATEDB").arg(ident(server.user)))}}),
                        QString(), e.nativeCode());
        }
    });
}

// Recognises causes by the English wording of the driver's text, ignoring case. The missing role
// and missing database cases share "does not exist", so each also tests for its opening word and
// quote.
Error postgresConnectError(const Settings& server, const QSqlError& error) {
    const QString words = error.text();
    const QString where = QStringLiteral("%1:%2").arg(server.host, QString::number(server.port));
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
    // Wording not recognised, such as a translated server message, ends here and keeps the
    // driver's text and code for diagnosis.
    return Error(QStringLiteral("無法連接資料庫伺服器 %1。").arg(where), words, error.nativeErrorCode());
}

// IF EXISTS makes dropping an absent database succeed, but one with open sessions still raises an
// Error.
void dropPostgresDatabase(const Settings& server, const QString& name) {
    withMaintenance(server, [&](QSqlDatabase& d) { run(d, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ident(name))); });
}

} // namespace db
