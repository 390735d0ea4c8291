#pragma once
// Reads tables of an Access (.mdb, Jet 3 or Jet 4) file through mdbtools' libmdb,
// read-only: table and column names, and every row with its values as text.
// libmdb runs in a child process (zanthe_mdb_read, beside the program) under a time and a
// memory limit: a damaged file that crashes it or breaks a limit throws "…檔案已損壞".

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <stdexcept>

namespace legacy {

class MdbError : public std::runtime_error {
public:
    explicit MdbError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

class MdbReader {
public:
    // Opens the file read-only. A file with a database password opens only when `password`
    // is that password. Throws MdbError with the reason when it cannot be read.
    explicit MdbReader(const QString& path, const QString& password = {});
    ~MdbReader();
    MdbReader(const MdbReader&) = delete;
    MdbReader& operator=(const MdbReader&) = delete;

    int jetVersion() const;     // 3 or 4
    QStringList tables() const; // user tables, in catalogue order
    bool hasTable(const QString& table) const;
    QStringList columns(const QString& table) const; // throws MdbError for an unknown table
    // Every row, values as text in column order; a missing value is an empty text.
    QVector<QStringList> rows(const QString& table) const;

    // The database password stored in an Access file's header (empty when none).
    static QString storedPassword(const QString& path);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace legacy
