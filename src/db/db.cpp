/*
 * Keeps one database connection per thread and runs the program's SQL on it, for SQLite and
 * PostgreSQL alike. configure() stores the settings and raises a generation number; connection()
 * compares it with the one its thread opened under and reconnects when they differ. exec(),
 * scalar() and execRaw() all go through connection(). Transaction and Savepoint keep their depth
 * and rollback mark in the same per-thread record, so a transaction belongs to the thread that
 * began it. The remaining helpers even out the two backends' SQL: row locks, LIKE patterns,
 * quoting, column types and duplicate-key errors.
 */
#include "db/db.h"

#include "db/functions.h"
#include "db/open.h"
#include "db/text_rule.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSettings>
#include <QSqlDriver>
#include <QThread>
#include <atomic>
#include <vector>

namespace db {

namespace {

QMutex g_mutex;
Settings g_settings;
// Raised under g_mutex together with g_settings, so that connection() can copy a matching pair;
// atomic because it is also compared without the lock.
std::atomic<int> g_generation{0};
// Numbers both connections and savepoints. Qt's connection names are shared by the whole process,
// so threads must not draw the same one.
std::atomic<int> g_serial{0};
// 0 means not set: Transaction then skips its check of the database's version.
std::atomic<int> g_programVersion{0};

// Qt allows a connection to be used only from the thread that made it, hence one record per
// thread, closed when the thread ends. An empty name means no connection.
struct ThreadConnection {
    QString name;
    int generation = -1;
    int depth = 0;            // nesting of Transaction objects
    bool rollbackOnly = false; // an inner transaction gave up
    // Statements that failed inside a transaction. PostgreSQL refuses to free a prepared
    // statement until the aborted transaction ends, so they are freed after it.
    std::vector<QSqlQuery> failed;
    ~ThreadConnection() { close(); }
    void close() {
        // The kept queries go first: no query may still refer to the connection when
        // removeDatabase() is called.
        failed.clear();
        if (name.isEmpty()) return;
        {
            // The handle lives in a block of its own for the same reason: it must be gone before
            // the connection is removed.
            QSqlDatabase d = QSqlDatabase::database(name, false);
            if (d.isOpen()) d.close();
        }
        QSqlDatabase::removeDatabase(name);
        name.clear();
        depth = 0;
        rollbackOnly = false;
    }
};
thread_local ThreadConnection t_conn;

QString driverName(Backend b) {
    return b == Backend::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

} // namespace

// Without an ini file the result is the defaults, with the SQLite file in `programDir`. A file
// that exists has to hold a [database] group with a known backend, otherwise this throws.
Settings Settings::load(const QString& iniPath, const QString& programDir) {
    Settings s;
    s.sqliteFile = QDir(programDir).absoluteFilePath(QStringLiteral("Zanthe.db"));
    if (!QFileInfo::exists(iniPath)) return s;
    QSettings ini(iniPath, QSettings::IniFormat);
    // A file that is there but says nothing readable is not taken for the defaults:
    // that would quietly open a new, empty database beside it.
    if (ini.status() != QSettings::NoError || !ini.childGroups().contains(QStringLiteral("database")))
        throw Error(QStringLiteral("設定檔 %1 無法讀取：沒有可讀的 [database] 設定。").arg(iniPath));
    ini.beginGroup(QStringLiteral("database"));
    const QString backend = ini.value(QStringLiteral("backend"), QStringLiteral("sqlite")).toString().trimmed().toLower();
    if (backend == QLatin1String("sqlite"))
        s.backend = Backend::SQLite;
    else if (backend == QLatin1String("postgresql"))
        s.backend = Backend::PostgreSQL;
    else
        throw Error(QStringLiteral("設定檔 %1 的 backend「%2」無法辨識，只能是 sqlite 或 postgresql。").arg(iniPath, backend));
    const QString file = ini.value(QStringLiteral("file")).toString().trimmed();
    // absoluteFilePath() keeps an absolute path and puts a relative one under programDir:
    // data/shop.db becomes programDir/data/shop.db.
    if (!file.isEmpty()) s.sqliteFile = QDir(programDir).absoluteFilePath(file);
    s.host = ini.value(QStringLiteral("host"), s.host).toString().trimmed();
    bool ok = true;
    const QString portText = ini.value(QStringLiteral("port"), QString::number(s.port)).toString().trimmed();
    // Checked for either backend, so an unusable port stops the load even when SQLite is chosen.
    s.port = portText.toInt(&ok);
    if (!ok || s.port <= 0 || s.port > 65535)
        throw Error(QStringLiteral("設定檔 %1 的 port「%2」不是有效的連接埠。").arg(iniPath, portText));
    s.database = ini.value(QStringLiteral("name"), s.database).toString().trimmed();
    s.user = ini.value(QStringLiteral("user"), s.user).toString().trimmed();
    // The one setting read without trimming, since blanks may be part of a password.
    s.password = ini.value(QStringLiteral("password"), s.password).toString();
    if (s.backend == Backend::PostgreSQL && (s.database.isEmpty() || s.user.isEmpty() || s.host.isEmpty()))
        throw Error(QStringLiteral("設定檔 %1 缺少 PostgreSQL 的 host、name 或 user。").arg(iniPath));
    return s;
}

// Leaves the password out of the text.
QString Settings::describe() const {
    if (backend == Backend::SQLite) return sqliteFile;
    return QStringLiteral("%1@%2:%3/%4").arg(user, host, QString::number(port), database);
}

void configure(const Settings& settings) {
    {
        QMutexLocker lock(&g_mutex);
        g_settings = settings;
        ++g_generation;
    }
    // The version belongs to the database configured before; until setProgramVersion() is called
    // again, transactions start without the version check.
    g_programVersion = 0;
    // Closes the calling thread's connection only. The other threads notice the new generation at
    // their next connection() and close their own.
    t_conn.close();
}

int programVersion() { return g_programVersion.load(); }
void setProgramVersion(int version) { g_programVersion = version; }

Error newerDatabaseError(int installed, int program) {
    return Error(QStringLiteral("資料庫的版本 (%1) 比本程式 (%2) 新，請先更新程式。").arg(installed).arg(program));
}

const Settings& settings() {
    QMutexLocker lock(&g_mutex);
    return g_settings;
}

Backend backend() { return settings().backend; }

QSqlDatabase connection() {
    if (!t_conn.name.isEmpty() && t_conn.generation == g_generation.load()) {
        // `false` stops Qt from reopening a closed connection by itself; one that is closed is
        // removed and built anew below, with its session settings.
        QSqlDatabase d = QSqlDatabase::database(t_conn.name, false);
        if (d.isOpen()) return d;
    }
    t_conn.close();
    Settings s;
    int gen;
    {
        // Settings and generation are copied under one lock. If configure() runs while the
        // connection is being opened, `gen` is already out of date and the next call reconnects.
        QMutexLocker lock(&g_mutex);
        s = g_settings;
        gen = g_generation.load();
    }
    const QString name = QStringLiteral("zanthe_%1").arg(++g_serial);
    QSqlDatabase d = QSqlDatabase::addDatabase(driverName(s.backend), name);
    if (s.backend == Backend::SQLite) {
        d.setDatabaseName(s.sqliteFile);
        // Milliseconds: a statement that meets another station's lock waits up to 10 seconds
        // before it fails as busy.
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        d.setHostName(s.host);
        d.setPort(s.port);
        d.setDatabaseName(s.database);
        d.setUserName(s.user);
        d.setPassword(s.password);
        d.setConnectOptions(postgresConnectOptions());
    }
    if (!d.open()) {
        const QSqlError e = d.lastError();
        // `d` has to let go of the connection before it can be removed, so the error is copied out
        // first.
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        if (s.backend == Backend::SQLite)
            throw Error(QStringLiteral("無法開啟資料庫檔案 %1。").arg(s.sqliteFile), e.text(), e.nativeErrorCode());
        throw postgresConnectError(s, e);
    }
    // Recorded only once the connection is open: after a failed attempt the name is still empty
    // and the next call starts from the beginning.
    t_conn.name = name;
    t_conn.generation = gen;
    if (s.backend == Backend::SQLite) {
        installSqliteFunctions(d);
        // The default 2 MB page cache holds a sliver of a shop's year: a look-up read the
        // same pages from the file again and again, and a year's sort spilled to temporary
        // files. The cache is dropped whenever another station writes, so nothing stale is read.
        QSqlQuery q(d);
        // A negative cache_size counts KiB, so this is 64 MB, for each connection and thus for
        // each thread that opens one.
        q.exec(QStringLiteral("PRAGMA cache_size = -65536"));
    } else {
        QSqlQuery q(d);
        q.exec(QStringLiteral("SET client_encoding TO 'UTF8'"));
    }
    return d;
}

void closeConnection() { t_conn.close(); }

static Error queryError(const QSqlQuery& q, const QString& sql) {
    const QSqlError e = q.lastError();
    return Error(failedStatementMessage(sql), e.text(), e.nativeErrorCode(), sql);
}

// Keyed by the exact SQL text: the same statement spaced differently is prepared separately.
struct ReusePrepared::Cache {
    QHash<QString, QSqlQuery> queries;
};

namespace {
thread_local ReusePrepared::Cache* t_reuse = nullptr;

// Only writes are kept. The query exec() returns shares its result with the cached one, so running
// a kept SELECT again would take the rows from a caller still reading them.
bool reusable(const QString& sql) {
    const QStringView head = QStringView(sql).trimmed().left(6);
    return head.compare(u"INSERT", Qt::CaseInsensitive) == 0 || head.compare(u"UPDATE", Qt::CaseInsensitive) == 0 ||
           head.compare(u"DELETE", Qt::CaseInsensitive) == 0;
}
} // namespace

// Objects may nest: the inner one starts with an empty cache and its destructor puts the outer
// one's back, so they must end in reverse order, on the thread that made them.
ReusePrepared::ReusePrepared() : cache_(new Cache), previous_(t_reuse) {
    t_reuse = cache_;
}

ReusePrepared::~ReusePrepared() {
    t_reuse = previous_;
    delete cache_;
}

// A QVariant holding a null QString is stored as empty text; only a QVariant that is itself null
// stays NULL.
QVariant boundValue(const QVariant& value) {
    // Qt's drivers bind a null QString as NULL; QVariant::isNull() is true only for a
    // value asked to be null.
    if (!value.isNull() && value.userType() == QMetaType::QString &&
        static_cast<const QString*>(value.constData())->isNull())
        return QVariant(QStringLiteral(""));
    return value;
}

// Takes one of three ways: a write inside a ReusePrepared scope runs its cached statement, a
// statement without arguments runs directly, and the rest is prepared and bound for this one call.
// Results are forward-only, so a caller reads the rows once, in order.
QSqlQuery exec(const QString& sql, const QVariantList& args) {
    checkStatementTexts(sql, args);
    if (t_reuse && !args.isEmpty() && reusable(sql)) {
        auto it = t_reuse->queries.find(sql);
        if (it == t_reuse->queries.end()) {
            QSqlQuery q(connection());
            q.setForwardOnly(true);
            if (!q.prepare(sql)) throw queryError(q, sql);
            // Cached only after prepare() succeeded, so a statement that cannot be prepared leaves
            // no entry behind.
            it = t_reuse->queries.insert(sql, q);
        }
        QSqlQuery& q = it.value();
        for (int i = 0; i < args.size(); ++i)
            q.bindValue(i, boundValue(args[i]));
        if (!q.exec()) throw queryError(q, sql);
        return q;
    }
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (args.isEmpty()) {
        if (!q.exec(sql)) throw queryError(q, sql);
        return q;
    }
    if (!q.prepare(sql)) throw queryError(q, sql);
    for (const QVariant& v : args)
        q.addBindValue(boundValue(v));
    if (!q.exec()) {
        // The error is read while `q` still holds it, as the query may be moved away below.
        const Error e = queryError(q, sql);
        if (t_conn.depth > 0) {
            q.finish();
            t_conn.failed.push_back(std::move(q));
        }
        throw e;
    }
    return q;
}

// An invalid QVariant means no row, while a NULL in the first row comes back valid but null.
// Callers such as tableExists() depend on the difference.
QVariant scalar(const QString& sql, const QVariantList& args) {
    QSqlQuery q = exec(sql, args);
    return q.next() ? q.value(0) : QVariant();
}

// For statements with nothing to bind; unlike exec() it does not call checkStatementTexts().
void execRaw(const QString& sql) {
    QSqlQuery q(connection());
    if (!q.exec(sql)) throw queryError(q, sql);
}

namespace {
// A program that started before a newer one upgraded the database would write rows
// the new figures know nothing of. The read waits for an upgrade in progress (it
// holds the version table) and then sees its version.
void refuseNewerDatabase(QSqlDatabase& d, int program) {
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("SELECT MAX(version) FROM zanthe_schema"))) {
        const QSqlError e = q.lastError();
        // Rolled back here because the caller is Transaction's constructor: when that throws, no
        // destructor runs to do it.
        d.rollback();
        throw Error(QStringLiteral("無法讀取資料庫的版本。"), e.text(), e.nativeErrorCode());
    }
    // MAX over an empty table gives one row holding NULL, which toInt() turns into 0, so any
    // program version passes.
    const int installed = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    if (installed > program) {
        d.rollback();
        throw newerDatabaseError(installed, program);
    }
}
} // namespace

// Only the outermost object on a thread begins a transaction in the database. One created inside
// it just raises the depth, and its commit() writes nothing by itself.
Transaction::Transaction() {
    QSqlDatabase d = connection();
    if (t_conn.depth == 0) {
        // On SQLite take the write lock at once: two stations that both read
        // first and write later would otherwise deadlock on the upgrade.
        bool ok;
        QSqlError e;
        if (settings().backend == Backend::SQLite) {
            QSqlQuery q(d);
            ok = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            e = q.lastError();
        } else {
            ok = d.transaction();
            e = d.lastError();
        }
        if (!ok) throw Error(QStringLiteral("無法開始交易。"), e.text(), e.nativeErrorCode());
        outer_ = true;
        t_conn.rollbackOnly = false;
        if (const int program = g_programVersion.load(); program > 0) refuseNewerDatabase(d, program);
    }
    // Counted last: if the begin or the version check throws, the depth is still 0 and the next
    // Transaction is again an outermost one.
    ++t_conn.depth;
}

Transaction::~Transaction() {
    if (done_) return;
    --t_conn.depth;
    if (outer_) {
        // Looks the connection up without opening it: a lost connection has nothing left to roll
        // back, and connection() could throw from this destructor.
        QSqlDatabase d = QSqlDatabase::database(t_conn.name, false);
        if (d.isOpen()) d.rollback();
        t_conn.rollbackOnly = false;
        t_conn.failed.clear();
    } else {
        // An inner transaction cannot undo its own part, so it marks the whole: the outermost
        // commit() will then roll back and throw.
        t_conn.rollbackOnly = true;
    }
}

void Transaction::commit() {
    if (done_) return;
    // Set before anything can throw, so the destructor neither lowers the depth a second time nor
    // rolls back again.
    done_ = true;
    --t_conn.depth;
    if (!outer_) return;
    QSqlDatabase d = connection();
    // With B inside A, B destroyed uncommitted sets the mark; A.commit() then writes nothing, and
    // the exception tells the caller so.
    if (t_conn.rollbackOnly) {
        d.rollback();
        t_conn.rollbackOnly = false;
        t_conn.failed.clear();
        throw Error(QStringLiteral("交易中有步驟失敗，全部資料未寫入。"));
    }
    if (!d.commit()) {
        const QSqlError e = d.lastError();
        d.rollback();
        t_conn.failed.clear();
        throw Error(QStringLiteral("資料無法寫入資料庫。"), e.text(), e.nativeErrorCode());
    }
    t_conn.failed.clear();
}

bool inTransaction() { return t_conn.depth > 0; }

// Remembers the depth and the rollback mark as they stand now, because rollback() has to return to
// both. What was done since is taken back unless release() is called.
Savepoint::Savepoint() {
    if (t_conn.depth == 0) throw Error(QStringLiteral("儲存點只能設在交易之中。"));
    depth_ = t_conn.depth;
    rollbackOnly_ = t_conn.rollbackOnly;
    name_ = QStringLiteral("sp_%1").arg(g_serial.fetch_add(1));
    execRaw(QStringLiteral("SAVEPOINT ") + name_);
}

// After release() or rollback() `done_` is set and this does nothing. Errors are swallowed, since
// an exception leaving a destructor would end the program.
Savepoint::~Savepoint() {
    try {
        rollback();
    } catch (const Error&) {
        // the transaction is failing anyway; its own end rolls it back
    }
}

void Savepoint::release() {
    if (done_) return;
    done_ = true;
    execRaw(QStringLiteral("RELEASE SAVEPOINT ") + name_);
}

void Savepoint::rollback() {
    if (done_) return;
    done_ = true;
    // ROLLBACK TO undoes the changes but leaves the savepoint standing; the RELEASE after it
    // removes it.
    execRaw(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name_);
    execRaw(QStringLiteral("RELEASE SAVEPOINT ") + name_);
    // Inner transactions that gave up after the savepoint gave up only what it took back.
    t_conn.depth = depth_;
    // Restored rather than cleared: a mark set before the savepoint still dooms the transaction,
    // while one set by an inner transaction after it is dropped and the outer commit can succeed.
    t_conn.rollbackOnly = rollbackOnly_;
}

double val(const QString& text) { return sqliteVal(text.toUtf8()); }

// Null and invalid values count as 0 and numbers are taken directly; any other type is read from
// its text by the overload above.
double val(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        return val(value.toString());
    }
}

// Asked of the database rather than of QDate: on PostgreSQL the stations then share the server's
// date. SQLite runs inside the program, so there it is the machine's own.
QDate today() {
    const QString sql = backend() == Backend::SQLite ? QStringLiteral("SELECT date('now','localtime')")
                                                     : QStringLiteral("SELECT to_char(CURRENT_DATE,'YYYY-MM-DD')");
    return QDate::fromString(scalar(sql).toString(), Qt::ISODate);
}

// Both backends format the time as the same ISO text, to whole seconds, so one parse serves both.
QDateTime now() {
    const QString sql = backend() == Backend::SQLite
                            ? QStringLiteral("SELECT strftime('%Y-%m-%dT%H:%M:%S','now','localtime')")
                            : QStringLiteral("SELECT to_char(LOCALTIMESTAMP,'YYYY-MM-DD\"T\"HH24:MI:SS')");
    return QDateTime::fromString(scalar(sql).toString(), Qt::ISODate);
}

// `column` goes into the SQL as given, so it must already be quoted. ILIKE is used because
// PostgreSQL's LIKE minds case, whereas SQLite's ignores it for ASCII letters.
QString like(const QString& column) {
    return backend() == Backend::SQLite ? column + QStringLiteral(" LIKE ? ESCAPE '\\'")
                                        : column + QStringLiteral(" ILIKE ? ESCAPE '\\'");
}

// Works only with the ESCAPE clause that like() writes. The backslash is escaped as well, or one
// typed by the user would swallow the next character: 5%_a becomes 5\%\_a.
QString likeEscape(const QString& userText) {
    QString out;
    out.reserve(userText.size());
    for (QChar c : userText) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

QString likeContains(const QString& userText) {
    return QStringLiteral("%") + likeEscape(userText) + QStringLiteral("%");
}

// Empty on SQLite, which has no row locks; there Transaction's BEGIN IMMEDIATE already keeps other
// writers out. The leading space lets callers append it directly.
QString forUpdate() { return backend() == Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString(); }

// Weaker than forUpdate(): others may still change the row's other columns, but cannot delete it
// or change its key before this transaction ends.
QString forKeyShare() {
    return backend() == Backend::PostgreSQL ? QStringLiteral(" FOR KEY SHARE") : QString();
}

QString likePrefix(const QString& userText) { return likeEscape(userText) + QStringLiteral("%"); }

bool isDuplicateKey(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    // SQLite: 2067 unique, 1555 primary key (extended codes), or the plain 19 with its text.
    if (code == QLatin1String("2067") || code == QLatin1String("1555")) return true;
    if (code == QLatin1String("23505")) return true; // PostgreSQL unique_violation
    const QString t = error.text();
    // The plain code 19 covers every kind of constraint, NOT NULL among them, so only the message
    // tells a duplicate apart.
    return t.contains(QLatin1String("UNIQUE constraint failed")) ||
           t.contains(QLatin1String("duplicate key value violates unique constraint"));
}

// The same test for an error already thrown by exec(), which carries the driver's code and text.
bool isDuplicateKey(const Error& error) {
    const QString code = error.nativeCode();
    if (code == QLatin1String("2067") || code == QLatin1String("1555") || code == QLatin1String("23505"))
        return true;
    const QString t = error.driverText();
    return t.contains(QLatin1String("UNIQUE constraint failed")) ||
           t.contains(QLatin1String("duplicate key value violates unique constraint"));
}

namespace {
// A quote inside the text is doubled so that it cannot end the quoted part: it's becomes 'it''s',
// and a"b as a name becomes "a""b".
QString quotedIn(const QString& text, QChar quote) {
    QString q = text;
    q.replace(quote, QString(2, quote));
    return quote + q + quote;
}
} // namespace

QString ident(const QString& name) {
    return quotedIn(name, u'"');
}

QString sqlLiteral(const QString& text) {
    return quotedIn(text, u'\'');
}

namespace {

// `ddl` with COLLATE "C" after each column type TEXT: a bare word TEXT after a column's name
// (quoted or not), outside quoted names and string literals, not one already given a collation
// nor the type of a cast (AS TEXT).
QString textColumnsInCodeOrder(const QString& ddl) {
    QString out;
    out.reserve(ddl.size() + ddl.size() / 4);
    // What came just before, blanks aside. TEXT is a column's type only right after a name, so the
    // one in CAST(x AS TEXT) is passed over. Any word other than AS counts as a name.
    enum class Last { Other, Name, As } last = Last::Other;
    const auto wordAt = [&](qsizetype i) {
        qsizetype j = i;
        while (j < ddl.size() && (ddl.at(j).isLetterOrNumber() || ddl.at(j) == u'_')) ++j;
        return j;
    };
    const auto nextWord = [&](qsizetype from) {
        while (from < ddl.size() && ddl.at(from).isSpace()) ++from;
        return ddl.mid(from, wordAt(from) - from);
    };
    for (qsizetype i = 0; i < ddl.size();) {
        const QChar c = ddl.at(i);
        if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            for (; j < ddl.size(); ++j)
                if (ddl.at(j) == c) {
                    if (j + 1 < ddl.size() && ddl.at(j + 1) == c) {
                        ++j; // a doubled quote stands for itself
                        continue;
                    }
                    break;
                }
            // Steps past the closing quote; when the quote is never closed, the minimum keeps `j`
            // at the end of the text.
            j = std::min(j + 1, ddl.size());
            out += QStringView(ddl).mid(i, j - i);
            last = c == u'"' ? Last::Name : Last::Other;
            i = j;
        } else if (c.isLetter() || c == u'_') {
            const qsizetype j = wordAt(i);
            const QString word = ddl.mid(i, j - i);
            out += word;
            // "a" TEXT, gains the collation before the comma, while "a" TEXT COLLATE "x" is left
            // as it is.
            if (word.compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0 && last == Last::Name &&
                nextWord(j).compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) != 0)
                out += QStringLiteral(" COLLATE \"%1\"").arg(QLatin1String(kCodeOrderCollation));
            last = word.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0 ? Last::As : Last::Name;
            i = j;
        } else {
            out += c;
            // Blanks leave `last` alone, so several spaces or a line break may stand between name
            // and type; a comma, bracket or digit resets it.
            if (!c.isSpace()) last = Last::Other;
            ++i;
        }
    }
    return out;
}

} // namespace

// Fills in the placeholders {IDENTITY}, {BLOB} and {BIGINT} for the backend in use. Only
// PostgreSQL needs the collation added: SQLite compares text byte by byte by default.
QString dialect(const QString& ddl) {
    QString out = ddl;
    if (backend() == Backend::SQLite) {
        out.replace(QLatin1String("{IDENTITY}"), QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT"));
        out.replace(QLatin1String("{BLOB}"), QLatin1String("BLOB"));
        out.replace(QLatin1String("{BIGINT}"), QLatin1String("INTEGER"));
    } else {
        out.replace(QLatin1String("{IDENTITY}"), QLatin1String("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
        out.replace(QLatin1String("{BLOB}"), QLatin1String("BYTEA"));
        out.replace(QLatin1String("{BIGINT}"), QLatin1String("BIGINT"));
        out = textColumnsInCodeOrder(out);
    }
    return out;
}

// Views count as tables too. The name is matched exactly, case included, and on PostgreSQL only in
// the current schema.
bool tableExists(const QString& table) {
    if (backend() == Backend::SQLite)
        return scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?"), {table})
            .isValid();
    return scalar(QStringLiteral("SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                                 "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = ?"),
                  {table})
        .isValid();
}

} // namespace db
