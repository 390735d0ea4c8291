#include "legacy/text_reader.h"

#include "core/big5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace legacy {

QVector<QStringList> parseLegacyText(const QString& text) {
    QVector<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool lineHasData = false; // anything but the line break seen on this record
    auto endField = [&] {
        fields << field;
        field.clear();
    };
    auto endRecord = [&] {
        if (lineHasData) {
            endField();
            records << fields;
        }
        fields.clear();
        field.clear();
        lineHasData = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            endRecord();
            continue;
        }
        lineHasData = true;
        if (c == u'"' && field.trimmed().isEmpty()) {
            field.clear();
            quoted = true;
        } else if (c == u',') {
            endField();
        } else {
            field += c;
        }
    }
    endRecord();
    return records;
}

QVector<QStringList> readLegacyText(const QString& path) {
    const QFileInfo file(path);
    if (path.trimmed().isEmpty() || file.fileName().isEmpty() || file.isDir())
        throw TextFileError(TextFileError::File, QStringLiteral("沒有檔案名稱"));
    const QDir folder = file.absoluteDir();
    if (!folder.exists() || !folder.isReadable())
        throw TextFileError(TextFileError::Folder, QStringLiteral("無法開啟資料夾 %1").arg(folder.path()));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw TextFileError(TextFileError::File, QStringLiteral("沒有檔案 %1").arg(path));
    return parseLegacyText(core::fromBig5(f.readAll()));
}

} // namespace legacy
