#pragma once
// Reads a dBase III table (the older system's master files) through shapelib in the
// guarded child zanthe_dbf_read: field names and types, and every row with its values
// as text (Big5 decoded, blanks trimmed, a null value empty; a date field "YYYYMMDD").

#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

namespace legacy {

class DbfError : public std::runtime_error {
public:
    enum Kind {
        Folder,  // the folder cannot be opened
        File,    // no file name, or no such file in the folder
        Format,  // not a dBase table, or cut short
        Program, // the reader could not be started
    };
    DbfError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}
    Kind kind() const { return kind_; }
    QString message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

struct DbfTable {
    QStringList fields; // names as stored, in file order
    QString types;      // one dBase type letter per field (C, N, D, L…)
    QVector<QStringList> rows;
    int column(const QString& name) const; // by name without regard to case; -1 when none
};

// Throws DbfError.
DbfTable readDbf(const QString& path);

} // namespace legacy
