#pragma once
// The employee's five sub-record lists (family, education, previous employment,
// salary changes, annual-leave entitlement): their columns as data, and the load and
// the save that replaces an employee's rows in one transaction.

#include <QList>
#include <QString>
#include <QStringList>

namespace payroll {

enum class SubRecordKind { Family, Education, Experience, SalaryChanges, AnnualLeave };

struct SubRecordColumn {
    enum Kind {
        Text,     // trimmed, at most `bytes` Big5 bytes
        Number,   // a whole number ("0" format); stored as the text of its value
        Days,     // three decimals; stored as the text of its value
        Date,     // a 7-digit ROC date (調薪 年度)
        Year,     // a 3-digit ROC year
        Mark,     // "V" or empty, set by a click
        Computed, // not typed: worked out from the row
    };
    QString field;
    QString heading; // the grid's heading; the field's name unless said
    Kind kind = Text;
    int bytes = 0;   // the longest text (Big5 bytes)
    int widthChars = 10;
    bool numberTyping = false; // digits only (mode 1), mode 4 for days
};

struct SubRecordTable {
    QString key;        // the master's button and marker ("家庭")
    QString objectName; // frm人事家庭
    QString table;
    QList<SubRecordColumn> columns; // the grid's, left to right
    QString order;                  // SQL order of the load
    bool numbered = true;           // rows carry 序
};

const SubRecordTable& subRecordTable(SubRecordKind kind);

using SubRows = QList<QStringList>;

// The employee's rows in the table's order, each value trimmed, no value as empty.
SubRows LoadSubRecords(SubRecordKind kind, const QString& code);

// Replaces the employee's rows by `rows` in one transaction: rows blank in every
// column are skipped, texts trimmed, numbers as the text of their value ("0" for
// empty), 序 = position. The stored rows are compared with `asLoaded` first: changed
// meanwhile, db::StaleRecord and nothing written. A repeated year is the database's
// duplicate key (db::isDuplicateKey). A number cell that holds no number, or a negative
// where the cell takes digits only, throws core::AmountRefused before anything is written.
void SaveSubRecords(SubRecordKind kind, const QString& code, const SubRows& asLoaded, const SubRows& rows);

// 剩餘天數 of an annual-leave year: the granted days less the days taken, each
// read as the number the text begins with, as stored ("7" and "2.5" -> "4.5").
QString RemainingLeaveDays(const QString& granted, const QString& taken);

} // namespace payroll
