#include "db/text_rule.h"

#include "db/schema.h"

#include <QHash>
#include <QLoggingCategory>

namespace db {

namespace {
Q_LOGGING_CATEGORY(textRuleFault, "zanthe.fault")
thread_local int t_storedRows = 0;
thread_local int t_rowsJudged = 0;
} // namespace

namespace {
// Whether the character at `i` is a control character no box of a line (or of `lines`) takes.
bool refusedAt(const QString& text, qsizetype i, bool lines) {
    const char16_t u = text.at(i).unicode();
    if (!IsControlCharacter(u)) return false;
    if (lines && (u == u'\t' || u == u'\n')) return false;
    return !(lines && u == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n');
}
} // namespace

bool HasControlCharacter(const QString& text, bool lines) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (refusedAt(text, i, lines)) return true;
    return false;
}

QString ControlCharactersAsSpaces(const QString& text, bool lines) {
    QString out = text;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (refusedAt(text, i, lines)) out[i] = u' ';
    return out;
}

QString CodeFromOutside(const QString& code) {
    return ControlCharactersAsSpaces(code).trimmed();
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

RowsJudged::RowsJudged() {
    ++t_rowsJudged;
}
RowsJudged::~RowsJudged() {
    --t_rowsJudged;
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

void checkStatementTexts(const QString& sql, const QVariantList& values) {
    if (values.isEmpty() || t_storedRows > 0 || t_rowsJudged > 0) return;
    if (statementHead(sql) == StatementHead::Read) return;
    // A statement is read once per thread: a bulk write runs the same text many times.
    thread_local QHash<QString, WrittenColumns> read;
    auto it = read.find(sql);
    if (it == read.end()) {
        if (read.size() > 4000) read.clear();
        it = read.insert(sql, writtenColumns(sql));
    }
    const WrittenColumns& w = it.value();
    if (!w.write || (!w.table.isEmpty() && !registry().judgesTexts(w.table))) return;
    if (!w.understood || w.columnOfValue.size() != size_t(values.size())) {
        // Fails closed: a value the reading cannot place might reach any column.
        qCCritical(textRuleFault).noquote()
            << QStringLiteral("the texts this statement writes cannot be judged; refused: ") + sql;
        throw Error(failedStatementMessage(sql) + u'\n' + programErrorMessage(), {}, {}, sql);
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
