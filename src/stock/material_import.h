#pragma once
// Taking over the older system's material file (cr100.dbf, dBase III) into 材料資料:
// rows by CODE, stored in small batches that each commit on their own; a row whose code
// is held already, or whose date cannot be read, is refused and listed, and one holding a
// control character no box takes is listed with the field.

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace stock::materials {

struct ImportCounts {
    int total = 0;    // rows in the file
    int refused = 0;  // rows not added
    int imported = 0; // rows added
    QStringList refusedCodes;
};

// The import ended early: the message for the "轉檔錯誤" box.
class ImportFailed : public std::runtime_error {
public:
    explicit ImportFailed(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// Imports the file; `progress` sees the counts after the file is read and after each row.
// Rows added before a failure stay. Throws ImportFailed.
ImportCounts ImportMaterialFile(const QString& path,
                                const std::function<void(const ImportCounts&)>& progress = {});

// A dBase date (YYYYMMDD, or a typed date) as a 7-digit ROC date; today for an empty
// text; empty when it cannot be read.
QString RocDateOfDbf(const QString& text);

} // namespace stock::materials
