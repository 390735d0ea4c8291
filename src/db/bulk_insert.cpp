/*
 * Inserts rows by a different route on each backend. add() checks a row, then on SQLite binds and
 * runs it at once, while on PostgreSQL it only collects the values until flush() sends them as one
 * JSON array. A value PostgreSQL refuses may therefore surface at a later add() or at finish(),
 * and the last rows reach the table only through finish(). Both routes pass each value through
 * boundValue() and isNullValue(), so they agree on what is NULL and what is empty text.
 */
#include "db/bulk_insert.h"

#include "db/db.h"
#include "db/text_rule.h"

#include <QSqlDriver>
#include <cmath>
#include <sqlite3.h>

namespace db {

namespace {

constexpr int kPostgresRowsPerStatement = 1000;

// NULL as the Qt driver takes it, of a value already through boundValue().
bool isNullValue(const QVariant& v) {
    if (v.isNull()) return true;
    if (v.userType() == QMetaType::QString) return static_cast<const QString*>(v.constData())->isNull();
    if (v.userType() == QMetaType::QByteArray) return static_cast<const QByteArray*>(v.constData())->isNull();
    return false;
}

// JSON allows no raw quote, backslash or character below U+0020 inside a string. A Tab, for
// example, is written as a backslash and u0009, padded to four hex digits.
void appendJsonString(QString& out, const QString& s) {
    out += u'"';
    for (QChar c : s) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += u'"';
}

void appendJsonValue(QString& out, const QVariant& given) {
    const QVariant v = boundValue(given);
    if (isNullValue(v)) {
        out += QStringLiteral("null");
        return;
    }
    // Integers and finite doubles go in as bare numbers. Everything else becomes a quoted string,
    // which the server converts to the column type that flush() declares.
    switch (v.userType()) {
    case QMetaType::Double:
        if (!std::isfinite(v.toDouble())) break; // no JSON number: the type's own text
        [[fallthrough]];
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out += v.toString();
        return;
    default:
        break;
    }
    appendJsonString(out, v.toString());
}

sqlite3* sqliteHandle() {
    const QVariant h = connection().driver()->handle();
    // data() is an untyped pointer, so the type name is compared before the cast: another driver's
    // handle must not be read as a sqlite3*.
    if (qstrcmp(h.typeName(), "sqlite3*") != 0) throw Error(QStringLiteral("SQLite 連線無法取得。"));
    return *static_cast<sqlite3* const*>(h.data());
}

// SQLite keeps the message of the latest call on the connection only, so this has to run before
// any further call on `handle`.
Error sqliteError(sqlite3* handle, const QString& sql) {
    return Error(failedStatementMessage(sql), QString::fromUtf8(sqlite3_errmsg(handle)),
                 QString::number(sqlite3_extended_errcode(handle)), sql);
}

// The value bound as the Qt driver binds it.
int bindSqlite(sqlite3_stmt* s, int i, const QVariant& given) {
    const QVariant v = boundValue(given);
    if (isNullValue(v)) return sqlite3_bind_null(s, i);
    switch (v.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(s, i, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(s, i, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy: `b` here, and `t` below, are gone
        // before the statement is stepped.
        return sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString t = v.toString();
        // The length is in bytes, two to each UTF-16 unit: a text of 3 units passes 6.
        return sqlite3_bind_text16(s, i, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

RowInserter::RowInserter(const QString& table, const QStringList& columns, const QStringList& types)
    : table_(table), columns_(columns), types_(types) {}

RowInserter::~RowInserter() {
    // Finalizing a null statement does nothing, so this also holds on PostgreSQL and when no row
    // was added.
    sqlite3_finalize(statement_);
}

void RowInserter::add(const QVariantList& row) {
    checkRowLength(table_, row.size(), columns_.size());
    checkTexts(table_, columns_, row);
    if (backend() == Backend::PostgreSQL) {
        // Rows lie end to end without separators; flush() finds their borders by the column count,
        // which the length check above guarantees.
        values_ += row;
        if (++rows_ == kPostgresRowsPerStatement) flush();
        return;
    }
    sqlite3* handle = sqliteHandle();
    QStringList quoted;
    if (!statement_) {
        for (const QString& c : columns_)
            quoted << ident(c);
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(ident(table_), quoted.join(QStringLiteral(", ")),
                     QStringList(columns_.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        if (sqlite3_prepare16_v2(handle, sql.utf16(), -1, &statement_, nullptr) != SQLITE_OK)
            throw sqliteError(handle, sql);
    }
    // A statement that has been stepped takes no new bindings until it is reset. The old bindings
    // survive the reset, but each is overwritten because the row has one value per column.
    sqlite3_reset(statement_);
    for (int i = 0; i < row.size(); ++i)
        if (bindSqlite(statement_, i + 1, row[i]) != SQLITE_OK)
            throw sqliteError(handle, QString::fromUtf8(sqlite3_sql(statement_)));
    if (sqlite3_step(statement_) != SQLITE_DONE) {
        // The error is read before the reset, which ends the failed run so that the statement does
        // not stay active on the connection.
        const Error e = sqliteError(handle, QString::fromUtf8(sqlite3_sql(statement_)));
        sqlite3_reset(statement_);
        throw e;
    }
}

void RowInserter::finish() {
    flush();
}

void RowInserter::flush() {
    if (rows_ == 0) return;
    const int columns = int(columns_.size());
    QStringList quoted, fields, defs, keys;
    // The JSON keys and the record's columns are named c1, c2 … by position, so they match without
    // quoting whatever the table's own column names contain. A column with no type given is read
    // as TEXT.
    for (int c = 0; c < columns; ++c) {
        quoted << ident(columns_[c]);
        keys << QStringLiteral("\"c%1\":").arg(c + 1);
        fields << QStringLiteral("r.c%1").arg(c + 1);
        defs << QStringLiteral("c%1 %2").arg(c + 1).arg(types_.value(c, QStringLiteral("TEXT")));
    }
    QString json;
    json.reserve(values_.size() * 16);
    json += u'[';
    for (int i = 0; i < values_.size(); ++i) {
        const int c = i % columns;
        // With 2 columns, i = 0 opens the first object, i = 1 adds a comma and i = 2 closes one
        // object and opens the next: [{"c1":1,"c2":2},{"c1":3,"c2":4}].
        json += c == 0 ? (i == 0 ? QStringLiteral("{") : QStringLiteral("},{")) : QStringLiteral(",");
        json += keys[c];
        appendJsonValue(json, values_[i]);
    }
    json += QStringLiteral("}]");
    // Emptied before the statement runs: a batch that fails is not sent again by a later flush().
    values_.clear();
    rows_ = 0;
    const RowsJudged judged; // each row as it was added
    exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM json_to_recordset(CAST(? AS json)) AS r(%4)")
             .arg(ident(table_), quoted.join(QStringLiteral(", ")), fields.join(QStringLiteral(", ")),
                  defs.join(QStringLiteral(", "))),
         {json});
}

} // namespace db
