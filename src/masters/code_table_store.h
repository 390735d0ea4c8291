#pragma once
// The small code tables kept one record at a time (banks, phrases, products):
// each is described once as data, and one set of routines reads, proposes codes,
// checks, writes, lists and selects rosters for all of them.

#include "masters/field_kind.h"
#include "db/list_rows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace masters {

struct CodeField {
    QString column;
    QString label; // "銀行名稱:"
    int maxLength = 0;
    FieldKind kind = FieldKind::Text;
};

enum class Match { Contains, Prefix };

struct CodeCondition {
    QString column;
    QString caption; // option text; the label adds ":"
    int maxLength = 0;
    Match match = Match::Contains;
};

struct ListColumn {
    QString column;
    int width = 0; // twips; 0 hides
    bool right = false;
};

struct CodeTableDef {
    QString objectName; // frm銀行基本資料
    QString caption;    // 銀行基本資料
    QString table;
    QString keyCaption;        // 銀行代號: messages "依…顯示資料發生錯誤!", "…重複!"
    QString keyColumn;         // one of the fields
    QList<CodeField> fields;   // in the order of the record page
    QStringList required;      // columns that may not be blank
    QString requiredMessage;   // 「銀行代號」、「銀行名稱」欄位不可為空白!
    QString firstField;        // the field focused after a record is read
    QString newCodeErrorTitle; // 取得代號流水號錯誤
    QString emptyTableCode;    // proposed on an empty table ("0001"; empty: none)
    QList<CodeCondition> conditions;
    bool conditionUpper = false;   // the condition box types capitals
    QList<ListColumn> listColumns; // the hidden key column "H" + key is added after them
    QString rosterName;            // rpt銀行名冊資料表

    const CodeField& key() const { return fields.at(indexOf(keyColumn)); }
    int indexOf(const QString& column) const;
};

// Every key, ascending; the highest key (empty on an empty table).
QStringList TableCodes(const CodeTableDef& def);
QString NewestTableCode(const CodeTableDef& def);

// The row's values in field order as the window shows them (trimmed texts, numbers
// without trailing zeros); false when no row has that key.
bool ReadTableRow(const CodeTableDef& def, const QString& code, QStringList& values);

// The next code after the highest one: its leading non-digits kept, the number after
// them counted on from the highest serial with that prefix. Never a code that exists
// nor one longer than the key field (then empty, for the user to type).
QString ProposeTableCode(const CodeTableDef& def);

// What is wrong with the values before a save: empty when they may be written.
struct RowProblem {
    QString text;
    QString column;       // the field to focus
    bool warning = false; // a bad date is a warning, a missing field an error
    bool ok() const { return text.isEmpty(); }
};
RowProblem CheckTableRow(const CodeTableDef& def, const QStringList& values);

// Writes trimmed values (numbers as numbers). An edit updates the row that was
// read; when another station removed or recoded it meanwhile, nothing is written
// and db::Error says so. A taken key throws the database's duplicate-key error.
void InsertTableRow(const CodeTableDef& def, const QStringList& values);
void UpdateTableRow(const CodeTableDef& def, const QString& oldCode, const QStringList& values);
void DeleteTableRow(const CodeTableDef& def, const QString& code);

// The list of the query panel: the list columns and the key again as "H" + key,
// ordered by key, with the chosen condition (an empty text lists every row).
db::ListRows QueryTableRows(const CodeTableDef& def, int condition, const QString& text);

// The roster's selection by the print range: from "-8" the row `to`, "-9" every row,
// else the keys from..to (text order, both included).
struct RosterSelect {
    QString sql;
    QVariantList args;
};
RosterSelect TableRosterSelect(const CodeTableDef& def, const QString& from, const QString& to);
int TableRosterCount(const CodeTableDef& def, const QString& from, const QString& to);

// Raised by an edit whose row has gone.
QString RowGoneMessage();

} // namespace masters
