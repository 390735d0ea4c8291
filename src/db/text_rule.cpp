#include "db/text_rule.h"

#include "db/schema.h"

#include <QHash>
#include <QLoggingCategory>
#include <algorithm>

namespace db {

namespace {
Q_LOGGING_CATEGORY(textRuleFault, "zanthe.fault")
thread_local int t_storedRows = 0;
} // namespace

bool HasControlCharacter(const QString& text, bool lines) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u >= 0x20 && u != 0x7f) continue;
        if (lines && (u == u'\t' || u == u'\n')) continue;
        if (lines && u == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') continue;
        return true;
    }
    return false;
}

QString controlCharacterMessage(const QString& column) {
    return QStringLiteral("「%1」含有控制字元, 無法儲存!").arg(column);
}

ControlCharacterRefused::ControlCharacterRefused(const QString& table, const QString& column)
    : Error(controlCharacterMessage(column)), table_(table), column_(column) {}

StoredRowsRewrite::StoredRowsRewrite() {
    ++t_storedRows;
}
StoredRowsRewrite::~StoredRowsRewrite() {
    --t_storedRows;
}

namespace {
bool judged(const QString& table) {
    return t_storedRows == 0 && registry().judgesTexts(table);
}

bool breaksRule(const QString& table, const QString& column, const QVariant& value) {
    if (value.userType() != QMetaType::QString) return false;
    return HasControlCharacter(*static_cast<const QString*>(value.constData()),
                               registry().takesLines(table, column));
}
} // namespace

std::optional<QString> controlCharacterColumn(const QString& table, const QStringList& columns,
                                              const QVariantList& values) {
    if (!judged(table)) return std::nullopt;
    for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i)
        if (breaksRule(table, columns[i], values[i])) return columns[i];
    return std::nullopt;
}

void checkTexts(const QString& table, const QStringList& columns, const QVariantList& values) {
    if (const auto column = controlCharacterColumn(table, columns, values))
        throw ControlCharacterRefused(table, *column);
}

namespace {

// A token of a statement: a word (keyword or bare name), a quoted name, a string, a
// placeholder or one character of punctuation.
struct Token {
    enum Kind { Word, Name, String, Placeholder, Punct } kind;
    QString text; // the name unquoted; the word as written
    bool is(const char* word) const {
        return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool is(char16_t c) const { return kind == Punct && text.size() == 1 && text.at(0) == c; }
    bool isName() const { return kind == Word || kind == Name; }
};

std::vector<Token> tokens(const QString& sql) {
    std::vector<Token> out;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'"' || c == u'\'') {
            QString text;
            ++i;
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        text += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql.at(i++);
            }
            out.push_back({c == u'"' ? Token::Name : Token::String, text});
        } else if (c == u'?') {
            out.push_back({Token::Placeholder, QStringLiteral("?")});
            ++i;
        } else if (c.isLetterOrNumber() || c == u'_') {
            const qsizetype start = i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'_' || sql.at(i) == u'$'))
                ++i;
            out.push_back({Token::Word, sql.mid(start, i - start)});
        } else {
            out.push_back({Token::Punct, QString(c)});
            ++i;
        }
    }
    return out;
}

// Reads one statement's tokens and places each placeholder.
class Reader {
public:
    explicit Reader(std::vector<Token> t) : t_(std::move(t)) {}

    WrittenColumns read() {
        if (at(0).is("INSERT")) {
            out_.write = true;
            insert();
        } else if (at(0).is("UPDATE")) {
            out_.write = true;
            update();
        }
        // What follows (a WHERE, RETURNING) writes nothing.
        while (i_ < t_.size())
            skipped(t_[i_++]);
        return out_;
    }

private:
    const Token& at(size_t k) const {
        static const Token end{Token::Punct, QString()};
        return k < t_.size() ? t_[k] : end;
    }
    const Token& here() const { return at(i_); }
    bool atEnd() const { return i_ >= t_.size(); }
    void fail() {
        out_.understood = false;
        i_ = t_.size();
    }
    void place(const QString& column) { out_.columnOfValue.push_back(column); }
    void skipped(const Token& t) {
        if (t.kind == Token::Placeholder) place({});
    }

    bool tableName() {
        while (!atEnd() &&
               (here().is("OR") || here().is("REPLACE") || here().is("IGNORE") || here().is("ONLY")))
            ++i_;
        if (!here().isName()) return false;
        out_.table = here().text;
        ++i_;
        return true;
    }

    // Tokens from here to the matching ")" (the "(" read already), every placeholder written
    // into `column`, none where a sub-select reads them.
    void nested(const QString& column) {
        int depth = 1;
        std::vector<bool> select{here().is("SELECT")};
        while (!atEnd() && depth > 0) {
            const Token& t = t_[i_++];
            if (t.is(u'(')) {
                ++depth;
                select.push_back(select.back() || here().is("SELECT"));
            } else if (t.is(u')')) {
                --depth;
                select.pop_back();
            } else if (t.kind == Token::Placeholder) {
                place(select.empty() || select.back() ? QString() : column);
            }
        }
        if (depth > 0) fail();
    }

    // One value expression up to a "," or one of `stops` at its own level; its
    // placeholders go into `column`.
    void expression(const QString& column, std::initializer_list<const char*> stops) {
        while (!atEnd()) {
            const Token& t = here();
            if (t.is(u',') || t.is(u')')) return;
            for (const char* s : stops)
                if (t.is(s)) return;
            ++i_;
            if (t.is(u'(')) {
                nested(column);
            } else if (t.kind == Token::Placeholder) {
                place(column);
            }
        }
    }

    void insert() {
        ++i_;
        if (!here().is("INTO")) return fail();
        ++i_;
        if (!tableName()) return fail();
        QStringList columns;
        if (here().is(u'(')) {
            ++i_;
            while (!atEnd() && !here().is(u')')) {
                if (here().isName())
                    columns << here().text;
                else if (!here().is(u','))
                    return fail();
                ++i_;
            }
            ++i_;
        }
        const auto column = [&](qsizetype k) -> std::optional<QString> {
            if (k >= columns.size()) return std::nullopt;
            return columns[k];
        };
        if (here().is("VALUES")) {
            ++i_;
            while (here().is(u'(')) {
                ++i_;
                for (qsizetype k = 0;; ++k) {
                    const auto c = column(k);
                    if (!c) return fail();
                    expression(*c, {});
                    if (here().is(u',')) {
                        ++i_;
                        continue;
                    }
                    if (!here().is(u')')) return fail();
                    ++i_;
                    break;
                }
                if (!here().is(u',')) break;
                ++i_;
            }
        } else if (here().is("SELECT")) {
            ++i_;
            if (here().is("DISTINCT")) ++i_;
            for (qsizetype k = 0;; ++k) {
                const auto c = column(k);
                if (!c) return fail();
                expression(*c, {"FROM", "WHERE", "UNION", "GROUP", "ORDER", "LIMIT"});
                if (!here().is(u',')) break;
                ++i_;
            }
        } else if (!here().is("DEFAULT")) {
            return fail();
        }
    }

    void update() {
        ++i_;
        if (!tableName()) return fail();
        if (here().isName() && !here().is("SET")) ++i_; // an alias
        if (!here().is("SET")) return fail();
        ++i_;
        for (;;) {
            QString column;
            while (!atEnd() && !here().is(u'=')) {
                if (here().isName())
                    column = here().text;
                else if (!here().is(u'.'))
                    return fail();
                ++i_;
            }
            if (atEnd() || column.isEmpty()) return fail();
            ++i_;
            expression(column, {"FROM", "WHERE", "RETURNING"});
            if (!here().is(u',')) break;
            ++i_;
        }
    }

    std::vector<Token> t_;
    size_t i_ = 0;
    WrittenColumns out_;
};

bool startsWithWrite(const QString& sql) {
    const QStringView head = QStringView(sql).trimmed().left(6);
    return head.compare(u"INSERT", Qt::CaseInsensitive) == 0 ||
           head.compare(u"UPDATE", Qt::CaseInsensitive) == 0;
}

} // namespace

WrittenColumns writtenColumns(const QString& sql) {
    if (!startsWithWrite(sql)) return {};
    return Reader(tokens(sql)).read();
}

void checkStatementTexts(const QString& sql, const QVariantList& values) {
    if (values.isEmpty() || t_storedRows > 0 || !startsWithWrite(sql)) return;
    // A statement is read once per thread: a bulk write runs the same text many times.
    thread_local QHash<QString, WrittenColumns> read;
    auto it = read.find(sql);
    if (it == read.end()) {
        if (read.size() > 4000) read.clear();
        it = read.insert(sql, writtenColumns(sql));
    }
    const WrittenColumns& w = it.value();
    if (!registry().judgesTexts(w.table)) return;
    if (!w.understood || w.columnOfValue.size() != size_t(values.size())) {
        qCWarning(textRuleFault, "the texts this statement writes cannot be judged: %s", qPrintable(sql));
        return;
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString& column = w.columnOfValue[size_t(i)];
        if (!column.isEmpty() && breaksRule(w.table, column, values[i]))
            throw ControlCharacterRefused(w.table, column);
    }
}

TextPlace masterTextPlace(const QString& master, const QString& code, const QString& field) {
    return {registry().nounOf(master), code.trimmed(), 0, field};
}

QString copiedTextMessage(const TextPlace& from) {
    const QString record = from.row > 0 ? QStringLiteral("第%1列").arg(from.row)
                                        : QStringLiteral("%1「%2」").arg(from.noun, from.key);
    return QStringLiteral("%1的「%2」含有控制字元, 無法儲存!").arg(record, from.field);
}

CopiedTextRefused::CopiedTextRefused(const QString& table, const QString& column, const TextPlace& from)
    : Error(copiedTextMessage(from)), table_(table), column_(column), from_(from) {}

void checkCopiedText(const QString& table, const QString& column, const QString& text,
                     const TextPlace& from) {
    if (controlCharacterColumn(table, {column}, {text})) throw CopiedTextRefused(table, column, from);
}

void checkMasterCopy(const QString& table, const QString& column, const QString& text, const QString& master,
                     const QString& code, const QString& field) {
    if (!controlCharacterColumn(table, {column}, {text})) return;
    // Only a text the master holds for the code is its copy; any other is the window's own.
    const QVariant held =
        scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                   .arg(ident(field), ident(master), ident(registry().codeColumnOf(master))),
               {code.trimmed()});
    if (held.isValid() && held.toString().trimmed() == text.trimmed())
        checkCopiedText(table, column, text, masterTextPlace(master, code, field));
}

} // namespace db
