#pragma once
// One import run of the older system's masters: a source read whole (a dBase file, a
// text file, an older Access database), each row staged into the fields of its run,
// given a code where the run assigns codes, and appended to the master through its
// store. Rows are written in one transaction with a savepoint per row, committed
// every few hundred rows, at the end and at a failure: a refused row costs only
// itself, and the rows before a failure stay.

#include "import/import_codes.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <stdexcept>

namespace import_ {

enum class SourceKind { Dbf = 0, Mdb = 1, Txt = 2, EnglishMdb = 3 };

// The folder and file of a source path, split at its last "\" or "/": a folder longer
// than four characters loses its closing separator ("C:\OLD\cust.dbf" -> "C:\OLD",
// "cust.dbf"; "C:\cust.dbf" -> "C:\", "cust.dbf").
struct SourcePath {
    QString folder, file;
    QString joined() const; // the file to open
};
SourcePath SplitSourcePath(const QString& path);

enum class Staging {
    Text,            // trimmed text
    Number,          // the leading number, as its shortest text
    DbfDate,         // a dBase date or date text as a 7-digit ROC date; empty: today
    DbfDateOrEmpty,  // the same, an empty date staying empty
    CompanyOrOne,    // trimmed text, "1" when empty or missing
    CompanyTwoOrOne, // "2" when the trimmed text is "2", else "1"
    Constant,
};

struct StagedField {
    QString target;   // master column
    int limit = 0;    // characters kept; 0: all
    QString source;   // column name (dBase, Access)
    int position = -1; // column position (text files)
    Staging staging = Staging::Text;
    bool optional = false; // a missing column stages as empty (or "1" for the company)
    QString constant;
};

struct RunDescription {
    Master master = Master::Customer;
    SourceKind kind = SourceKind::Dbf;
    QString table;      // Access table read
    QString sortColumn; // rows in ascending text order of it; empty: file order
    bool assignsCodes = false;
    bool warnIcon = false; // the path, format and engine messages carry the warning icon
    QVector<StagedField> fields;
    QString keyField() const;    // the master's code column
    QString listedField() const; // what a refused row is listed by
};

// The run of a master and source kind; nullptr when this version has none.
const RunDescription* FindRun(Master master, SourceKind kind);

// A source read whole: column names (none for a text file) and rows of texts.
struct SourceTable {
    QStringList columns;
    QVector<QStringList> rows;
};

// A failure that ends a run, as the window reports it.
class ImportFailed : public std::runtime_error {
public:
    enum Kind {
        BadPath,   // no such file or table: the window's path message
        Engine,    // the database or folder cannot be opened: "資料庫路徑錯誤!"
        BadFormat, // the sort column missing: the window's format message
        Other,     // its own description
    };
    ImportFailed(Kind kind, const QString& description)
        : std::runtime_error(description.toStdString()), kind_(kind), description_(description) {}
    Kind kind() const { return kind_; }
    QString description() const { return description_; }

private:
    Kind kind_;
    QString description_;
};

// The message a failure shows in the master's window.
QString FailureMessage(Master master, const ImportFailed& failure);

// Reads the source of `run` at the path typed (split for dBase and text files).
// `password` opens the Access files. Throws ImportFailed.
SourceTable ReadSource(const RunDescription& run, const QString& path, const QString& password);

struct ImportCounts {
    int total = 0, imported = 0, refused = 0;
    QStringList refusedNames; // the listed text, with the reason when not a duplicate key
};
using ImportProgress = std::function<void(const ImportCounts&)>;

// Imports `source`; `counts` is kept up to date row by row (and so holds the state at a
// failure). Throws ImportFailed; the rows before the failing one are committed.
void RunImport(const RunDescription& run, const SourceTable& source, ImportCounts& counts,
               const ImportProgress& progress = {});

} // namespace import_
