#pragma once
// One master table (customers, vendors or staff) written to a plain text file,
// every column of every row.

#include <QByteArray>
#include <QList>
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

// A field the old code page cannot carry as it stands, in the file made as below: each
// character the code page lacks becomes "?", a line break a blank (so that each record
// stays one line of the file), and so does each other control character (a NUL, an escape
// of rows an older release stored) become "?".
struct MasterExportChange {
    QString record;           // 客戶代號「C001」
    QString field;            // 通訊地址
    QList<char32_t> lacking;  // what becomes "?", each once
    QList<char32_t> controls; // control characters that become "?", each once
    bool lineBreak = false;
};

// Every row of a master, each as its line in Big5 ended CR LF, and what that changed.
struct MasterExportFile {
    QByteArray bytes;
    QList<MasterExportChange> changes;
};
// Throws MasterExportError.
MasterExportFile PrepareMasterExport(const QString& table);
// The question asked before a file that changes something is written: every change, the
// record and the field named, up to a screenful.
QString MasterExportQuestion(const QList<MasterExportChange>& changes);
// Writes the file whole (core::WriteWholeFile): a failure leaves an existing file as it
// was. Throws MasterExportError.
void WriteMasterExport(const MasterExportFile& file, const QString& path);

} // namespace maintenance
