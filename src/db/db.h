#pragma once
// The database layer: settings, one reused connection per thread, transactions,
// portable SQL helpers. Every store reaches the database through this header.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace db {

enum class Backend { SQLite, PostgreSQL };

// The installation's database password when zanthe.ini names none.
inline constexpr const char* kDefaultDatabasePassword = "qtw5081";

struct Settings {
    Backend backend = Backend::SQLite;
    QString sqliteFile; // absolute path
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database = QStringLiteral("zanthe");
    QString user = QStringLiteral("zanthe");
    QString password = QString::fromLatin1(kDefaultDatabasePassword);

    // Reads the [database] group of an INI file; a missing file gives the defaults.
    // Relative SQLite paths are taken from programDir. Throws Error on a bad value, and
    // on a file that exists without a readable [database] group.
    static Settings load(const QString& iniPath, const QString& programDir);
    // Short description for messages: the file, or user@host:port/database.
    QString describe() const;
};

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, const QString& driverText = {}, const QString& nativeCode = {},
                   const QString& statement = {});
    QString message() const { return message_; }       // what the user is told
    QString driverText() const { return driverText_; }  // the driver's own words
    QString nativeCode() const { return nativeCode_; }  // engine error code or SQLSTATE
    QString statement() const { return statement_; }    // the SQL that failed, for the log
    // For a message box: the message and, where the database refused, what it refused
    // in the system's words (the table or column it names); the driver's words and the
    // statement go to the error log (setErrorLog) as the text is taken.
    QString text() const;

private:
    QString message_, driverText_, nativeCode_, statement_;
};

// The file the database errors shown to a user are written to in full (driver's words,
// statement); standard error without one, or when it cannot be written.
void setErrorLog(const QString& path);
QString errorLog();
// What a failed statement could not do, for the user: "無法更新「請款銷帳單」的資料。"
QString failedStatementMessage(const QString& sql);
// What the user is told of a statement the program sent wrong (the database could make no
// sense of it, or the text rule could not read what it writes).
QString programErrorMessage();

// An edit save found the stored row changed or gone since the window read it;
// nothing was written. The window shows the message under "更新錯誤".
class StaleRecord : public Error {
public:
    using Error::Error;
    StaleRecord() : Error(changedMessage()) {}
    // Another station saved the record after this window read it.
    static QString changedMessage() { return QStringLiteral("此筆資料已被其他使用者修改, 請重新讀取!"); }
};

// Process-wide settings; changing them closes this thread's connection.
void configure(const Settings& settings);
const Settings& settings();
Backend backend();

// This thread's connection, opened on first use. Throws Error when it cannot open.
QSqlDatabase connection();
void closeConnection();

// What a statement binds for a value: a null text as the empty text, so an empty box is
// stored as '' whichever QString it held, and a lookup by the empty text finds it. NULL is
// bound only where the caller asks for it: an invalid QVariant, or a typed null
// (QVariant(QMetaType(QMetaType::QString))). Every statement of the db layer binds through it.
QVariant boundValue(const QVariant& value);

// Prepares, binds every value and runs; throws Error with the driver's text.
QSqlQuery exec(const QString& sql, const QVariantList& args = {});
// A text column of the current row, trimmed (stores keep texts padded by older data). A
// column that may hold a number (REAL, a sum, val()) is read through core::TrimmedText,
// which writes a double in plain decimals.
inline QString text(const QSqlQuery& q, int column) { return q.value(column).toString().trimmed(); }

// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantList& args = {});
// Runs a statement with no values bound (DDL and scripts).
void execRaw(const QString& sql);

// While one lives, exec() on this thread keeps each INSERT, UPDATE or DELETE it prepares
// and runs it again for the same SQL text: a bulk write saves the parse and, on
// PostgreSQL, two round trips a row. It must end before the connection closes.
class ReusePrepared {
public:
    ReusePrepared();
    ~ReusePrepared();
    ReusePrepared(const ReusePrepared&) = delete;
    ReusePrepared& operator=(const ReusePrepared&) = delete;
    struct Cache;

private:
    Cache* cache_;
    Cache* previous_;
};

// Commits on commit(), rolls back otherwise. Nested transactions join the outer one;
// an inner one left without commit makes the outer commit fail.
// The schema version this process's program was built for, once the schema registry has brought
// the database to it; 0 before, and after db::configure(). While it is set, every
// outer transaction reads the database's version first and refuses one that is newer
// (a newer program upgraded the database after this one started): nothing is written.
int programVersion();
void setProgramVersion(int version);
Error newerDatabaseError(int installed, int program);

class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    bool outer_ = false;
    bool done_ = false;
};
bool inTransaction();

// A savepoint inside the caller's transaction: release() keeps its work; leaving it
// otherwise takes back only what was done since it was set, and the transaction goes
// on (on PostgreSQL too, after a failed statement). Throws Error outside a transaction.
class Savepoint {
public:
    Savepoint();
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release();
    void rollback();

private:
    QString name_;
    int depth_ = 0;
    bool rollbackOnly_ = false;
    bool done_ = false;
};

// " FOR UPDATE" on PostgreSQL, nothing on SQLite, whose saving transaction
// (BEGIN IMMEDIATE) already holds the write lock: appended to a SELECT that
// reads a row the caller's transaction is about to change.
QString forUpdate();
// " FOR KEY SHARE" on PostgreSQL, nothing on SQLite: appended to a SELECT that reads
// rows whose key the caller's transaction relies on (a master's code it stores); a
// change of the key or a delete (which read the row FOR UPDATE first) waits for it,
// and it for them.
QString forKeyShare();

// Text to number with the same rules as the SQL function val(): blanks around
// and thousands commas ignored; anything not a plain number counts 0.
double val(const QString& text);
double val(const QVariant& value);

// Today and now by the database's clock.
QDate today();
QDateTime now();

// "column LIKE ?" matching without regard to letter case on both backends; the
// pattern must come from likeContains/likePrefix/likeEscape so the user's % and _ match literally.
QString like(const QString& column);
QString likeEscape(const QString& userText);
QString likeContains(const QString& userText);
QString likePrefix(const QString& userText);

// The unique-constraint (or primary-key) violation of either backend.
bool isDuplicateKey(const QSqlError& error);
bool isDuplicateKey(const Error& error);
// The columns a duplicate key holds, as "table.column" (several joined by ", ") alike on both
// backends: SQLite names them, PostgreSQL names its constraint and the key's columns, the
// table then read from the statement. Empty when `error` is no duplicate key.
QString duplicateKeyColumns(const Error& error);

// Quotes an identifier for SQL text ("名稱" with inner quotes doubled).
QString ident(const QString& name);
// A text in SQL's single quotes (a ' inside doubled), for statements that cannot bind it (DDL).
QString sqlLiteral(const QString& text);

// Replaces the dialect placeholders of DDL text: {IDENTITY} (integer key the
// database numbers), {BLOB}, {BIGINT}. On PostgreSQL every column declared TEXT gets the
// C collation here, whatever the database's default collation or provider, so text
// compares by its characters' codes as on SQLite: every table and column the program
// makes passes through this one place.
QString dialect(const QString& ddl);
// The collation a PostgreSQL text column of the program carries.
inline constexpr char kCodeOrderCollation[] = "C";

bool tableExists(const QString& table);

} // namespace db
