/*
 * Gives both database backends one way to read a number from text and one way to work out a tax.
 * On SQLite the functions are C++ callbacks registered on an open connection, and their arguments
 * pass through one converter and one hand-written parser. On PostgreSQL the same rules are written
 * out as SQL text for the caller to run. The two sides share no code, so a change to the grammar,
 * the digit limit or the rounding has to be made in both.
 */
#include "db/functions.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QVariant>
#include <cstdlib>
#include <sqlite3.h>

#include "db/db.h"
#include "db/decimal.h"

namespace db {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Same grammar as the PostgreSQL regular expression below.
double parseVal(const char* p, size_t n) {
    // Blanks go before commas do, as btrim runs before replace in the SQL. "1,234.5 " gives
    // 1234.5, while ", 5" leaves a blank in front of the 5 and gives 0.
    size_t b = 0, e = n;
    while (b < e && isBlank(p[b])) ++b;
    while (e > b && isBlank(p[e - 1])) --e;
    char buf[256];
    size_t len = 0;
    for (size_t i = b; i < e; ++i) {
        if (p[i] == ',') continue;
        // Giving up here agrees with the digit limit below: beside its digits a valid number has
        // at most two signs, a point and an "e", so 200 digits need 204 characters and anything
        // past 255 would be refused anyway.
        if (len >= sizeof buf - 1) return 0;
        buf[len++] = p[i];
    }
    buf[len] = 0;
    size_t i = 0;
    if (i < len && (buf[i] == '+' || buf[i] == '-')) ++i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < len && isDigit(buf[i])) ++i, ++intDigits;
    if (i < len && buf[i] == '.') {
        ++i;
        while (i < len && isDigit(buf[i])) ++i, ++fracDigits;
    }
    // "5." and ".5" pass, since one side of the point is enough; "." and an empty text end here
    // with 0.
    if (intDigits == 0 && fracDigits == 0) return 0;
    size_t expDigits = 0;
    if (i < len && (buf[i] == 'e' || buf[i] == 'E')) {
        ++i;
        if (i < len && (buf[i] == '+' || buf[i] == '-')) ++i;
        while (i < len && isDigit(buf[i])) ++i, ++expDigits;
        // "1e5" is 100000, but "1e" and "1e100" give 0.
        if (expDigits == 0 || expDigits > 2) return 0;
    }
    // An unread character, as in "12abc", makes the whole text 0 rather than 12. The limit counts
    // exponent digits too, as the SQL does by deleting all but digits before it measures. With it
    // the value stays below 1e297, so strtod cannot overflow.
    if (i != len || intDigits + fracDigits + expDigits > 200) return 0;
    // strtod alone would also take "inf", "nan" and hexadecimal, which the checks above have shut
    // out.
    return std::strtod(buf, nullptr);
}

// An argument as val() reads it: NULL 0, numbers as they are, text by its grammar.
double numberArg(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default: {
        // The text is asked for before its length: sqlite3_value_text may convert the value, and
        // sqlite3_value_bytes then counts the bytes of that UTF-8 form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        return text ? parseVal(text, size_t(n)) : 0.0;
    }
    }
}

// The argument count goes unread because the function is registered for exactly one.
void valFunction(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_double(ctx, numberArg(argv[0])); }

void taxFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_double(ctx, decimalTax(numberArg(argv[0]), numberArg(argv[1])));
}

} // namespace

// Runs the parser behind SQLite's val() without needing a connection.
double sqliteVal(const QByteArray& utf8) { return parseVal(utf8.constData(), size_t(utf8.size())); }

// SQLite keeps such functions per connection, so this has to run on every newly opened one before
// a query uses val() or tax(). The connection must be open, or there is no handle to register on.
void installSqliteFunctions(QSqlDatabase& d) {
    const QVariant h = d.driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") != 0) throw Error(QStringLiteral("SQLite 連線無法取得。"));
    // The variant holds the pointer itself, so data() is the address of a sqlite3*, hence the
    // extra dereference. The type name check above is what makes this cast valid.
    sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
    if (!handle) throw Error(QStringLiteral("SQLite 連線無法取得。"));
    const struct {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    } functions[] = {{"val", 1, valFunction}, {"tax", 2, taxFunction}};
    for (const auto& f : functions) {
        // SQLITE_DETERMINISTIC promises the same result for the same arguments, which lets SQLite
        // compute a constant call once and accept the function in an index. A function that read a
        // table or the clock could not carry it.
        const int rc = sqlite3_create_function_v2(handle, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                                  f.fn, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw Error(QStringLiteral("SQLite 函數 %1 無法安裝。").arg(QLatin1String(f.name)),
                        QString::fromUtf8(sqlite3_errmsg(handle)));
    }
}

// The order matters: PostgreSQL normally checks the body of an SQL function when it is created, so
// val_text must exist before val(text), which calls it. In val(text) a NULL fails the first test
// and falls through to val_text, which gives 0. tax rounds twice: 49.5 at rate 1 is 0.495, then
// 0.50, then 1, where a single rounding would give 0.
QStringList postgresFunctionStatements() {
    return {
        QStringLiteral("CREATE OR REPLACE FUNCTION val_text(t text) RETURNS double precision LANGUAGE sql IMMUTABLE "
                       "PARALLEL SAFE AS $f$ "
                       "SELECT CASE WHEN length(regexp_replace(s, '[^0-9]', '', 'g')) BETWEEN 1 AND 200 "
                       "AND s ~ '^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]{1,2})?$' "
                       "THEN s::double precision ELSE 0 END "
                       "FROM (SELECT replace(btrim(COALESCE(t, ''), E' \\t\\r\\n'), ',', '') AS s) x $f$"),
        // Plain digits with at most one point read directly; anything else goes through
        // val_text. One expression, so the planner inlines it: a call of val_text costs
        // about 9 µs, and a year's summaries call it for every billing line.
        QStringLiteral("CREATE OR REPLACE FUNCTION val(t text) RETURNS double precision LANGUAGE sql IMMUTABLE "
                       "PARALLEL SAFE AS $f$ "
                       "SELECT CASE WHEN t <> '' AND length(t) <= 15 AND ltrim(t, '0123456789.') = '' "
                       "AND length(t) - length(replace(t, '.', '')) <= 1 AND t <> '.' "
                       "THEN t::double precision ELSE val_text(t) END $f$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION val(n double precision) RETURNS double precision LANGUAGE sql "
                       "IMMUTABLE PARALLEL SAFE AS $f$ SELECT COALESCE(n, 0) $f$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION val(n numeric) RETURNS double precision LANGUAGE sql "
                       "IMMUTABLE PARALLEL SAFE AS $f$ SELECT COALESCE(n, 0)::double precision $f$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION val(n bigint) RETURNS double precision LANGUAGE sql "
                       "IMMUTABLE PARALLEL SAFE AS $f$ SELECT COALESCE(n, 0)::double precision $f$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION val(n integer) RETURNS double precision LANGUAGE sql "
                       "IMMUTABLE PARALLEL SAFE AS $f$ SELECT COALESCE(n, 0)::double precision $f$"),
        // Each double read as db::decimalFromDouble reads it: a whole one to 2^53 through
        // bigint, to its last digit; any other by the cast to numeric, which keeps 15
        // significant digits. numeric rounds halves away from zero. One expression, so
        // the planner inlines it.
        QStringLiteral("CREATE OR REPLACE FUNCTION tax(total double precision, rate double precision) "
                       "RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ "
                       "SELECT round(round("
                       "CASE WHEN total = trunc(total) AND abs(total) <= 9007199254740992 "
                       "THEN total::bigint::numeric ELSE COALESCE(total, 0)::numeric END * "
                       "CASE WHEN rate = trunc(rate) AND abs(rate) <= 9007199254740992 "
                       "THEN rate::bigint::numeric ELSE COALESCE(rate, 0)::numeric END * 0.01, 2), 0)"
                       "::double precision $f$"),
    };
}

// Taken from the statements themselves, so a new function joins the list by being added there,
// provided its text opens with exactly these words. The val overloads collapse into one entry,
// leaving val_text, val and tax.
QStringList postgresFunctionNames() {
    static const QRegularExpression name(QStringLiteral(R"(^CREATE OR REPLACE FUNCTION (\w+)\()"));
    QStringList out;
    for (const QString& statement : postgresFunctionStatements())
        if (const QString n = name.match(statement).captured(1); !n.isEmpty() && !out.contains(n)) out << n;
    return out;
}

} // namespace db
