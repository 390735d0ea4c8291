#pragma once
// The one rule for the texts a store is handed (by a window, an import, another station):
// no control character that no box takes. A column of one line takes none; a column
// whose box holds lines (declared with SchemaRegistry::linesText) takes Tab and line
// breaks (LF, or CR LF), never a CR alone. Every bound value an INSERT, UPDATE or REPLACE
// writes into a permanent table of the registry (found as the backend reads the table's name)
// is judged by db::exec, db::RowInserter and db::updateRows before the statement runs, so no
// store can skip it; a write whose values the rule cannot place is refused, and so is a value
// it cannot read as a text (a QString, a QChar), a number or NULL, such as a byte array
// outside a column declared {BLOB}.

#include "db/control_characters.h"
#include "db/db.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace db {

// 「<column>」含有控制字元, 無法儲存!
QString controlCharacterMessage(const QString& column);

// A text refused by the rule; nothing of the statement was written.
class ControlCharacterRefused : public Error {
public:
    ControlCharacterRefused(const QString& table, const QString& column);
    QString table() const { return table_; }
    QString column() const { return column_; }

private:
    QString table_, column_;
};

// While one lives on this thread, what is written are rows already stored, as an older
// release stored them (an upgrade step rewriting them): the rule does not judge them again.
class StoredRowsRewrite {
public:
    StoredRowsRewrite();
    ~StoredRowsRewrite();
    StoredRowsRewrite(const StoredRowsRewrite&) = delete;
    StoredRowsRewrite& operator=(const StoredRowsRewrite&) = delete;
};

// While one lives on this thread, the statements db::exec runs write rows their writer
// judged one by one (checkTexts) before it joined them into a shape the statement reading
// does not place: db::RowInserter's record set, db::updateRows' list of values.
class RowsJudged {
public:
    RowsJudged();
    ~RowsJudged();
    RowsJudged(const RowsJudged&) = delete;
    RowsJudged& operator=(const RowsJudged&) = delete;
};

// The first of `columns` whose value (among `values`, same positions) breaks the rule for
// `table` (named as db::ident quotes it); nothing when all keep it, or when the registry does
// not judge the table. A value the rule cannot read is refused with the program-error message
// (db::Error) and said as a fault of the program's own (logging category "zanthe.fault").
std::optional<QString> controlCharacterColumn(const QString& table, const QStringList& columns,
                                              const QVariantList& values);
// The same as the refusal: throws ControlCharacterRefused.
void checkTexts(const QString& table, const QStringList& columns, const QVariantList& values);
// A row handed to a bulk writer (RowInserter, updateRows) holds one value for each place of its
// statement: one longer or shorter would bind its values to other columns than were judged. Any
// other length is refused in every build before anything is written, with the program-error
// message, and said as a fault of the program's own (logging category "zanthe.fault").
void checkRowLength(const QString& table, qsizetype values, qsizetype places);

// What a statement's first word says, past blanks and comments: a write the rule reads
// (INSERT, UPDATE, REPLACE, or WITH before one), a statement that writes no row's text (a
// read, a delete, the schema's and a transaction's own), or unread: a comment it cannot skip,
// or any other word (MERGE, COPY…), which might write anything.
enum class StatementHead { Read, Write, Unread };
StatementHead statementHead(const QString& sql);

// Where the bound values of a write go (INSERT, UPDATE, REPLACE, after a WITH and leading
// comments): for each placeholder in order, the column it is written into, empty where it is
// written nowhere (a WHERE, a join's condition, a sub-select's keys). A value a sub-select
// projects is written into the column the sub-select stands for; each branch of a UNION
// into the columns of the INSERT; ON CONFLICT … DO UPDATE SET into its own. `understood` is
// false where a value may reach a column the reading cannot name: an INSERT without its
// columns, a placeholder that a FROM's source brings (what a derived table projects, VALUES,
// a table function's argument; its filters and a join's condition are written nowhere), a
// WITH carrying placeholders, named placeholders, SET (a, b) = (…), a comment it cannot skip.
// `table` is the table written (its schema left off) as the statement spells it, empty where
// not known; `tableQuoted` says it was in double quotes (the backends read it so:
// SchemaRegistry::judgedTable).
struct WrittenColumns {
    bool write = false;
    bool understood = true;
    QString table;
    std::vector<QString> columnOfValue;
    bool tableQuoted = false;
};
WrittenColumns writtenColumns(const QString& sql);

// Judges the values of a statement about to run (db::exec): throws ControlCharacterRefused.
// A write into a judged table (or one not known) whose values the reading cannot place, or
// that binds a value the rule cannot read into a column, is refused before it runs, with the
// program-error message (db::programErrorMessage), and said as a fault of the program's own
// (logging category "zanthe.fault", critical).
void checkStatementTexts(const QString& sql, const QVariantList& values);

// A stored text a store copies into another row (the pricing's 品名 from the order's job name,
// a voucher's description from a customer's short name) is refused naming the field the clerk
// can mend and the record it is in, never the copy's column, which no window shows.

// Where the clerk mends a copied text: a record, by its noun and key as the system's messages
// name one (訂單「A1130001」, 客戶「C001」), or a row of the sheet the window saves (第3列); and
// the field as the record's window captions it.
struct TextPlace {
    QString noun, key;
    int row = 0;
    QString field;
};
// A master's record: its noun as the registry gives it (客戶資料: 客戶).
TextPlace masterTextPlace(const QString& master, const QString& code, const QString& field);
// 訂單「A1130001」的「印件名稱」含有控制字元, 無法儲存! or 第3列的「說明」含有控制字元, 無法儲存!
QString copiedTextMessage(const TextPlace& from);

// A copied text refused by the rule; nothing of the copy was written.
class CopiedTextRefused : public Error {
public:
    CopiedTextRefused(const QString& table, const QString& column, const TextPlace& from);
    QString table() const { return table_; } // where the copy was to go
    QString column() const { return column_; }
    const TextPlace& from() const { return from_; }

private:
    QString table_, column_;
    TextPlace from_;
};

// Judges `text`, copied from `from` into `table`.`column`, as the rule judges what is written
// there (db::checkTexts): throws CopiedTextRefused.
void checkCopiedText(const QString& table, const QString& column, const QString& text, const TextPlace& from);

// A text a window shows as `master`'s `field` of `code` (a lookup put it in a locked box or a
// cell, or the master fills it again), to be written into `table`.`column`: where the rule
// refuses it there and the master holds that text for the code (read in the caller's
// transaction), it is the master's copy, refused as 廠商「V1」的「廠商簡稱」… (checkCopiedText);
// any other is left to the statement's own refusal, which names the column.
void checkMasterCopy(const QString& table, const QString& column, const QString& text, const QString& master,
                     const QString& code, const QString& field);

} // namespace db
