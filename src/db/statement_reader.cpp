// Where the bound values of a write go (db::writtenColumns, for the text rule): each
// placeholder placed in the column it is written into, or known to be written nowhere.
// What the reading cannot follow it says so (`understood` false), and the rule refuses the
// statement: a value it cannot place might reach any column.

#include "db/text_rule.h"

#include <functional>
#include <initializer_list>

namespace db {

namespace {

// A token of a statement: a word (keyword or bare name), a quoted name, a string, a
// placeholder or punctuation ("::" as one).
struct Token {
    enum Kind { Word, Name, String, Placeholder, Punct } kind;
    QString text; // the name unquoted; the word as written
    bool is(const char* word) const {
        return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool is(char16_t c) const { return kind == Punct && text.size() == 1 && text.at(0) == c; }
    bool isName() const { return kind == Word || kind == Name; }
};

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The end of a block comment opening at `i`, past its "*/"; -1 where it has none, or holds
// another "/*": PostgreSQL nests them, SQLite does not, so where it ends is not known.
qsizetype blockCommentEnd(QStringView sql, qsizetype i) {
    for (qsizetype k = i + 2; k + 1 < sql.size(); ++k) {
        if (sql[k] == u'*' && sql[k + 1] == u'/') return k + 2;
        if (sql[k] == u'/' && sql[k + 1] == u'*') return -1;
    }
    return -1;
}

// Past the blanks and comments from `i`; -1 at a comment that cannot be skipped.
qsizetype skipBlanks(QStringView sql, qsizetype i) {
    while (i < sql.size()) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql[i] == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            while (i < sql.size() && sql[i] != u'\n')
                ++i;
        } else if (sql[i] == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            if ((i = blockCommentEnd(sql, i)) < 0) return -1;
        } else {
            break;
        }
    }
    return i;
}

struct Tokens {
    std::vector<Token> list;
    // False at what the reading cannot follow: a comment it cannot skip, a string left
    // open or of backslash escapes, a named or numbered placeholder, a second statement.
    bool readable = true;
};

Tokens tokens(const QString& sql) {
    Tokens out;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        if ((i = skipBlanks(sql, i)) < 0) {
            out.readable = false;
            break;
        }
        if (i >= n) break;
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == u'"' || c == u'\'') {
            QString text;
            bool closed = false;
            for (++i; i < n; ++i) {
                if (sql.at(i) != c) {
                    text += sql.at(i);
                } else if (i + 1 < n && sql.at(i + 1) == c) {
                    text += c;
                    ++i;
                } else {
                    closed = true;
                    ++i;
                    break;
                }
            }
            if (!closed) out.readable = false;
            out.list.push_back({c == u'"' ? Token::Name : Token::String, text});
        } else if (c == u'?') {
            if (next.isDigit()) out.readable = false; // ?NNN
            out.list.push_back({Token::Placeholder, QStringLiteral("?")});
            ++i;
        } else if (c == u':' && next == u':') {
            out.list.push_back({Token::Punct, QStringLiteral("::")});
            i += 2;
        } else if ((c == u':' || c == u'@') && isWordChar(next)) {
            out.readable = false; // :name, @name
            out.list.push_back({Token::Placeholder, QString(c)});
            ++i;
        } else if (c == u'$') {
            out.readable = false; // $1, or a dollar-quoted string
            ++i;
        } else if (isWordChar(c)) {
            const qsizetype start = i;
            while (i < n && (isWordChar(sql.at(i)) || sql.at(i) == u'$'))
                ++i;
            const QString word = sql.mid(start, i - start);
            // E'…' takes backslash escapes: where it ends is not read here.
            if (word.compare(u"E", Qt::CaseInsensitive) == 0 && i < n && sql.at(i) == u'\'')
                out.readable = false;
            // U&"…" names by escapes (a table too): not a word, nor a name read here.
            if (word.compare(u"U", Qt::CaseInsensitive) == 0 && i + 1 < n && sql.at(i) == u'&' &&
                sql.at(i + 1) == u'"') {
                out.readable = false;
                out.list.push_back({Token::Punct, QStringLiteral("U&")});
                ++i;
                continue;
            }
            out.list.push_back({Token::Word, word});
        } else if (c == u';') {
            const qsizetype rest = skipBlanks(sql, i + 1);
            if (rest != n) out.readable = false; // a second statement, or a comment unskipped
            break;
        } else {
            out.list.push_back({Token::Punct, QString(c)});
            ++i;
        }
    }
    return out;
}

using Column = std::optional<QString>; // a column written; nothing: a value with no column
using Columns = std::function<Column(qsizetype)>;
using Stops = std::initializer_list<const char*>;

// Where a projection's or a clause's values stop: these keywords at their own level (and a
// "," or ")" there). "ON CONFLICT" stands for the two words.
constexpr Stops kProjectionEnds{"FROM",   "WHERE", "GROUP",     "HAVING", "WINDOW",      "ORDER",    "LIMIT",
                                "OFFSET", "UNION", "INTERSECT", "EXCEPT", "ON CONFLICT", "RETURNING"};
constexpr Stops kBranchEnds{"UNION", "INTERSECT", "EXCEPT", "ON CONFLICT", "RETURNING"};
constexpr Stops kFromEnds{"WHERE",  "GROUP", "HAVING",    "WINDOW", "ORDER",       "LIMIT",
                          "OFFSET", "UNION", "INTERSECT", "EXCEPT", "ON CONFLICT", "RETURNING"};

// Reads one statement's tokens and places each placeholder.
class Reader {
public:
    explicit Reader(Tokens t) : t_(std::move(t.list)) { out_.understood = t.readable; }

    WrittenColumns read() {
        bool carried = false, cteWrites = false;
        if (here().is("WITH")) {
            with(carried, cteWrites);
            if (atEnd()) {
                // What follows the WITH was not reached: it may be a write, of any table.
                out_.write = true;
                out_.table.clear();
                out_.understood = false;
                return out_;
            }
        }
        if (here().is("INSERT") || here().is("REPLACE")) {
            out_.write = true;
            insert();
        } else if (here().is("UPDATE")) {
            out_.write = true;
            update();
        } else if (!cteWrites) {
            return {}; // a read
        }
        if (cteWrites) {
            // A data-modifying WITH: where its values go is not read.
            out_.write = true;
            out_.table.clear();
            fail();
        }
        if (carried) fail(); // values of a WITH may reach any column
        return out_;
    }

private:
    const Token& at(size_t k) const {
        static const Token end{Token::Punct, QString()};
        return k < t_.size() ? t_[k] : end;
    }
    const Token& here() const { return at(i_); }
    bool atEnd() const { return i_ >= t_.size(); }
    bool take(const char* word) {
        if (!here().is(word)) return false;
        ++i_;
        return true;
    }
    bool take(char16_t c) {
        if (!here().is(c)) return false;
        ++i_;
        return true;
    }
    bool atStop(Stops stops) const {
        for (const char* s : stops) {
            if (qstrcmp(s, "ON CONFLICT") == 0 ? here().is("ON") && at(i_ + 1).is("CONFLICT") : here().is(s))
                return true;
        }
        return false;
    }
    void fail() {
        out_.understood = false;
        i_ = t_.size();
    }
    void place(const Column& column) {
        if (!column) return fail();
        out_.columnOfValue.push_back(*column);
    }

    // WITH name [(columns)] AS [[NOT] MATERIALIZED] (body), …: whether a body carries
    // placeholders, and whether one is itself a write.
    void with(bool& carried, bool& writes) {
        ++i_;
        take("RECURSIVE");
        do {
            if (!here().isName()) return fail();
            ++i_;
            if (take(u'(')) skipGroup(carried);
            if (!take("AS")) return fail();
            take("NOT");
            take("MATERIALIZED");
            if (!take(u'(')) return fail();
            if (here().is("INSERT") || here().is("UPDATE") || here().is("DELETE") || here().is("REPLACE"))
                writes = true;
            skipGroup(carried);
        } while (take(u','));
    }

    // Tokens to the matching ")" (the "(" read already), each placeholder written nowhere.
    void skipGroup(bool& carried) {
        for (int depth = 1; depth > 0;) {
            if (atEnd()) return fail();
            const Token& t = t_[i_++];
            if (t.is(u'(')) {
                ++depth;
            } else if (t.is(u')')) {
                --depth;
            } else if (t.kind == Token::Placeholder) {
                carried = true;
                place(QString());
            }
        }
    }

    // [schema.]table: the table's own name, and whether it is quoted; none where a part is
    // written in a form not read here ([name], `name`, U&"name").
    bool tableName() {
        take("ONLY");
        for (;;) {
            if (!here().isName()) {
                out_.table.clear();
                return false;
            }
            out_.table = here().text;
            out_.tableQuoted = here().kind == Token::Name;
            ++i_;
            if (!take(u'.')) return true;
        }
    }

    // INSERT [OR …] INTO | REPLACE INTO table [AS alias] (columns) source [upsert…] [RETURNING …]
    void insert() {
        if (take("INSERT")) {
            if (take("OR")) {
                if (!here().isName()) return fail();
                ++i_;
            }
        } else {
            take("REPLACE");
        }
        if (!take("INTO") || !tableName()) return fail();
        if (take("AS")) {
            if (!here().isName()) return fail();
            ++i_;
        }
        QStringList columns;
        if (take(u'(')) {
            while (!take(u')')) {
                if (!here().isName()) return fail();
                columns << here().text;
                ++i_;
                if (!take(u',') && !here().is(u')')) return fail();
            }
        }
        if (take("DEFAULT")) {
            if (!take("VALUES")) return fail();
        } else {
            query([&](qsizetype k) -> Column {
                if (k < columns.size()) return columns[k];
                return std::nullopt;
            });
        }
        while (here().is("ON") && at(i_ + 1).is("CONFLICT"))
            upsert();
        if (take("RETURNING")) unwritten({});
        if (!atEnd()) fail();
    }

    // ON CONFLICT [(target) [WHERE …]] DO NOTHING | DO UPDATE SET … [WHERE …]
    void upsert() {
        i_ += 2;
        bool carried = false;
        if (take(u'(')) skipGroup(carried);
        if (take("WHERE")) unwritten({"DO"});
        if (!take("DO")) return fail();
        if (take("NOTHING")) return;
        if (!take("UPDATE") || !take("SET")) return fail();
        assignments({"WHERE", "ON CONFLICT", "RETURNING"});
        if (take("WHERE")) unwritten({"ON CONFLICT", "RETURNING"});
    }

    // UPDATE [OR …] table [[AS] alias] SET … [FROM …] [WHERE …] [RETURNING …]
    void update() {
        ++i_;
        if (take("OR")) {
            if (!here().isName()) return fail();
            ++i_;
        }
        if (!tableName()) return fail();
        if (take("AS") || (here().isName() && !here().is("SET"))) {
            if (!here().isName()) return fail();
            ++i_;
        }
        if (!take("SET")) return fail();
        assignments({"FROM", "WHERE", "ORDER", "LIMIT", "RETURNING"});
        if (take("FROM")) from();
        unwritten({});
        if (!atEnd()) fail();
    }

    // column = value, …; a row of columns set at once, (a, b) = (…), is not placed.
    void assignments(Stops stops) {
        for (;;) {
            if (!here().isName()) return fail();
            QString column = here().text;
            ++i_;
            while (take(u'.')) {
                if (!here().isName()) return fail();
                column = here().text;
                ++i_;
            }
            if (!take(u'=')) return fail();
            expression(column, stops);
            if (!take(u',')) return;
        }
    }

    // A query whose k-th value of a row is written into columnOf(k): SELECT or VALUES,
    // each branch of a compound alike, a branch in brackets; its ORDER BY and LIMIT write
    // nothing.
    void query(const Columns& columnOf) {
        if (here().is("WITH")) {
            bool carried = false, writes = false;
            with(carried, writes);
            if (carried || writes) return fail();
        }
        for (;;) {
            if (take(u'(')) {
                query(columnOf);
                if (!take(u')')) return fail();
            } else if (here().is("SELECT")) {
                select(columnOf);
            } else if (here().is("VALUES")) {
                values(columnOf);
            } else {
                return fail();
            }
            if (!take("UNION") && !take("INTERSECT") && !take("EXCEPT")) break;
            if (!take("ALL")) take("DISTINCT");
        }
        if (atStop({"ORDER", "LIMIT", "OFFSET", "FETCH"})) unwritten(kBranchEnds);
    }

    void select(const Columns& columnOf) {
        ++i_;
        if (take("DISTINCT")) {
            bool carried = false;
            if (take("ON") && take(u'(')) skipGroup(carried);
        } else {
            take("ALL");
        }
        for (qsizetype k = 0;; ++k) {
            expression(columnOf(k), kProjectionEnds);
            if (!take(u',')) break;
        }
        if (take("FROM")) from();
        if (atStop({"WHERE", "GROUP", "HAVING", "WINDOW"})) unwritten(kBranchEnds);
    }

    void values(const Columns& columnOf) {
        ++i_;
        do {
            if (!take(u'(')) return fail();
            for (qsizetype k = 0;; ++k) {
                expression(columnOf(k), {});
                if (take(u',')) continue;
                if (!take(u')')) return fail();
                break;
            }
        } while (take(u','));
    }

    // A FROM's sources and their joins, to one of kFromEnds or a ")" at its level. A derived
    // table is read as a query whose values are placed nowhere: one it projects might reach
    // any column through the outer query, and is not placed; its filters write nothing. A
    // placeholder in another source (a table function's argument) is not placed either; one
    // in a join's condition is written nowhere.
    void from() {
        bool condition = false;
        while (!atEnd()) {
            const Token& t = here();
            if (t.is(u')') || atStop(kFromEnds)) return;
            ++i_;
            if (t.is("ON") || t.is("USING")) {
                condition = true;
            } else if (t.is(u',') || t.is("JOIN") || t.is("LEFT") || t.is("RIGHT") || t.is("FULL") ||
                       t.is("INNER") || t.is("CROSS") || t.is("NATURAL") || t.is("LATERAL")) {
                condition = false;
            } else if (t.is(u'(')) {
                bool carried = false;
                if (condition) {
                    skipGroup(carried);
                } else if (here().is("SELECT") || here().is("VALUES") || here().is("WITH")) {
                    query([](qsizetype) { return Column(); });
                    if (!take(u')')) return fail();
                } else {
                    skipGroup(carried);
                    if (carried) return fail();
                }
            } else if (t.kind == Token::Placeholder) {
                if (!condition) return fail();
                place(QString());
            }
        }
    }

    // A clause that writes nothing (WHERE, GROUP BY, ORDER BY, RETURNING…), to one of
    // `stops` or a ")" at its level.
    void unwritten(Stops stops) {
        for (int depth = 0; !atEnd();) {
            const Token& t = here();
            if (depth == 0 && (t.is(u')') || atStop(stops))) return;
            ++i_;
            if (t.is(u'(')) {
                ++depth;
            } else if (t.is(u')')) {
                --depth;
            } else if (t.kind == Token::Placeholder) {
                place(QString());
            }
        }
    }

    // One value, to a "," or ")" or one of `stops` at its level: its placeholders are
    // written into `column`, and so are those a sub-select in it projects.
    void expression(const Column& column, Stops stops) {
        while (!atEnd()) {
            const Token& t = here();
            if (t.is(u',') || t.is(u')') || atStop(stops)) return;
            ++i_;
            if (t.is(u'(')) {
                group(column);
            } else if (t.kind == Token::Placeholder) {
                place(column);
            }
        }
    }

    // What stands in brackets in a value (the "(" read already): a sub-select, or the
    // parts of the value (a function's arguments, a list).
    void group(const Column& column) {
        if (here().is("SELECT") || here().is("VALUES") || here().is("WITH")) {
            query([&](qsizetype) { return column; });
        } else {
            while (!atEnd() && !here().is(u')')) {
                expression(column, {});
                take(u',');
            }
        }
        if (!take(u')')) fail();
    }

    std::vector<Token> t_;
    size_t i_ = 0;
    WrittenColumns out_;
};

} // namespace

StatementHead statementHead(const QString& sql) {
    const qsizetype i = skipBlanks(sql, 0);
    if (i < 0) return StatementHead::Unread;
    qsizetype end = i;
    while (end < sql.size() && isWordChar(sql.at(end)))
        ++end;
    const QStringView word = QStringView(sql).mid(i, end - i);
    const auto oneOf = [&](std::initializer_list<const char16_t*> words) {
        for (const char16_t* w : words)
            if (word.compare(QStringView(w), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    // Most statements are reads, told first: this runs on every one.
    if (oneOf({u"SELECT", u"DELETE"})) return StatementHead::Read;
    if (oneOf({u"INSERT", u"UPDATE", u"REPLACE", u"WITH"})) return StatementHead::Write;
    if (oneOf({u"CREATE",    u"DROP",    u"ALTER",  u"BEGIN",    u"COMMIT",  u"END",     u"ROLLBACK",
               u"SAVEPOINT", u"RELEASE", u"PRAGMA", u"VACUUM",   u"ANALYZE", u"REINDEX", u"ATTACH",
               u"DETACH",    u"EXPLAIN", u"VALUES", u"SET",      u"SHOW",    u"RESET",   u"LOCK",
               u"TRUNCATE",  u"LISTEN",  u"NOTIFY", u"UNLISTEN", u"DISCARD"}))
        return StatementHead::Read;
    return StatementHead::Unread;
}

WrittenColumns writtenColumns(const QString& sql) {
    switch (statementHead(sql)) {
    case StatementHead::Read:
        return {};
    case StatementHead::Unread:
        return {true, false, {}, {}};
    case StatementHead::Write:
        break;
    }
    return Reader(tokens(sql)).read();
}

} // namespace db
