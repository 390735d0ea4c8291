#pragma once
// The one rule for the texts a store is handed (by a window, an import, another station):
// no control character that no box takes. A column of one line takes none; a column
// whose box holds lines (declared with SchemaRegistry::linesText) takes Tab and line
// breaks (LF, or CR LF), never a CR alone. Every bound text an INSERT or UPDATE writes
// into a permanent table of the registry is judged by db::exec, db::RowInserter and
// db::updateRows before the statement runs, so no store can skip it.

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

// The first of `columns` whose value (a text among `values`, same positions) breaks the rule
// for `table`; nothing when all keep it, or when the registry does not judge the table.
std::optional<QString> controlCharacterColumn(const QString& table, const QStringList& columns,
                                              const QVariantList& values);
// The same as the refusal: throws ControlCharacterRefused.
void checkTexts(const QString& table, const QStringList& columns, const QVariantList& values);

// Where the bound values of an INSERT or UPDATE go: for each placeholder in order, the
// column it is written into, empty where it is not written (a WHERE, a sub-select).
// `understood` is false for a statement of another shape, or one that writes a value
// the reading cannot place.
struct WrittenColumns {
    bool write = false; // an INSERT or UPDATE
    bool understood = true;
    QString table;
    std::vector<QString> columnOfValue;
};
WrittenColumns writtenColumns(const QString& sql);

// Judges the values of a statement about to run (db::exec): throws ControlCharacterRefused.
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
