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
    if (!IsControlCharacterAt(text, i)) return false;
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
// The registered table a writer names as db::ident quotes it, where the rule judges it.
QString judgedTable(const QString& table) {
    return t_storedRows == 0 ? registry().judgedTable(table, true) : QString();
}

// What the rule reads of a value bound into `table`.`column`: a text (QString, or QChar, a
// text of one character) keeps the rule or breaks it; a number's text, or NULL, holds nothing
// to judge; a byte array is a binary column's own. Any other value (a byte array into
// another column, a date, a list, a char) is written as a text the rule does not read.
enum class Reading { Keeps, Breaks, Unread };

Reading textReading(const QString& table, const QString& column, const QString& text) {
    // Most texts hold no control character: only one that does asks what its column takes.
    if (!HasControlCharacter(text)) return Reading::Keeps;
    return HasControlCharacter(text, registry().takesLines(table, column)) ? Reading::Breaks : Reading::Keeps;
}

Reading reading(const QString& table, const QString& column, const QVariant& value) {
    switch (value.userType()) {
    case QMetaType::QString:
        return textReading(table, column, *static_cast<const QString*>(value.constData()));
    case QMetaType::QChar:
        return textReading(table, column, QString(*static_cast<const QChar*>(value.constData())));
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return Reading::Keeps;
    default:
        break;
    }
    if (value.isNull()) return Reading::Keeps;
    if (value.userType() == QMetaType::QByteArray && registry().takesBytes(table, column))
        return Reading::Keeps;
    return Reading::Unread;
}

// Fails closed: a value the rule cannot read might hold any character.
[[noreturn]] void refuseUnread(const QString& table, const QString& column, const QVariant& value,
                               const QString& sql) {
    qCCritical(textRuleFault).noquote()
        << QStringLiteral("a %1 bound into %2.%3 cannot be judged as a text; refused%4")
               .arg(QString::fromLatin1(value.typeName()), table, column,
                    sql.isEmpty() ? QString() : QStringLiteral(": ") + sql);
    if (sql.isEmpty()) throw Error(programErrorMessage());
    throw Error(failedStatementMessage(sql) + u'\n' + programErrorMessage(), {}, {}, sql);
}
} // namespace

std::optional<QString> controlCharacterColumn(const QString& table, const QStringList& columns,
                                              const QVariantList& values) {
    const QString judged = judgedTable(table);
    if (judged.isEmpty()) return std::nullopt;
    for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i) {
        switch (reading(judged, columns[i], values[i])) {
        case Reading::Keeps:
            break;
        case Reading::Breaks:
            return columns[i];
        case Reading::Unread:
            refuseUnread(judged, columns[i], values[i], {});
        }
    }
    return std::nullopt;
}

void checkTexts(const QString& table, const QStringList& columns, const QVariantList& values) {
    if (const auto column = controlCharacterColumn(table, columns, values))
        throw ControlCharacterRefused(judgedTable(table), *column);
}

void checkRowLength(const QString& table, qsizetype values, qsizetype places) {
    if (values == places) return;
    qCCritical(textRuleFault).noquote()
        << QStringLiteral("a row of %1 values for the %2 places of a write into %3; refused")
               .arg(values)
               .arg(places)
               .arg(table);
    throw Error(programErrorMessage());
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
    if (!w.write) return;
    // The table the backend writes, as it reads the statement's name for it.
    const QString table = w.table.isEmpty() ? QString() : registry().judgedTable(w.table, w.tableQuoted);
    if (!w.table.isEmpty() && table.isEmpty()) return;
    if (!w.understood || w.columnOfValue.size() != size_t(values.size())) {
        // Fails closed: a value the reading cannot place might reach any column.
        qCCritical(textRuleFault).noquote()
            << QStringLiteral("the texts this statement writes cannot be judged; refused: ") + sql;
        throw Error(failedStatementMessage(sql) + u'\n' + programErrorMessage(), {}, {}, sql);
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString& column = w.columnOfValue[size_t(i)];
        if (column.isEmpty()) continue;
        switch (reading(table, column, values[i])) {
        case Reading::Keeps:
            break;
        case Reading::Breaks:
            throw ControlCharacterRefused(table, column);
        case Reading::Unread:
            refuseUnread(table, column, values[i], sql);
        }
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
