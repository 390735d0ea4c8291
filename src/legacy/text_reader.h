#pragma once
// Reads the older system's master text files: comma-separated Big5 text without a
// heading line, a field in double quotes may hold commas, line breaks and doubled
// quotes. Every field is kept as text, so codes and dates keep their leading zeros.

#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

namespace legacy {

class TextFileError : public std::runtime_error {
public:
    enum Kind {
        Folder, // the folder cannot be opened
        File,   // no file name, or no such file in the folder
    };
    TextFileError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}
    Kind kind() const { return kind_; }
    QString message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

// The records of the text, fields untrimmed; blank lines are no records.
QVector<QStringList> parseLegacyText(const QString& text);
// The file's records. Throws TextFileError.
QVector<QStringList> readLegacyText(const QString& path);

} // namespace legacy
