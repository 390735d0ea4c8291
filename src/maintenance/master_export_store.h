#pragma once
// One master table (customers, vendors or staff) written to a plain text file,
// every column of every row.

#include <QString>
#include <QVariantList>
#include <stdexcept>

namespace maintenance {

struct MasterExportChoice {
    QString table, dialogTitle, proposedName;
};
// The choices 0 (customers), 1 (vendors) and 2 (staff).
MasterExportChoice masterExportChoice(int index);

// One row as its line without the line end: each value trimmed and followed by ","
// except the last; a NULL is ";" alone.
QString masterExportLine(const QVariantList& values);

// The export failed; `text` is what the user is shown.
struct MasterExportError : std::runtime_error {
    explicit MasterExportError(const QString& text) : std::runtime_error(text.toStdString()), text(text) {}
    QString text;
};

// Writes every row of `table` to `path` in Big5, lines ended CR LF. The file is
// written under a temporary name and renamed in, so a failure leaves an existing
// file as it was. Throws MasterExportError.
void ExportMasterFile(const QString& table, const QString& path);

} // namespace maintenance
