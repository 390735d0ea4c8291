#include "legacy/dbf_reader.h"

#include "core/big5.h"
#include "legacy/guarded_child.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace legacy {

namespace {

// A dBase header promises a number of rows of one length after it; a file cut short
// holds fewer bytes than that.
bool cutShort(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QByteArray h = f.read(32);
    if (h.size() < 32) return true;
    const auto* p = reinterpret_cast<const uchar*>(h.constData());
    const qint64 rows = qFromLittleEndian<quint32>(p + 4);
    const qint64 headerLength = qFromLittleEndian<quint16>(p + 8);
    const qint64 rowLength = qFromLittleEndian<quint16>(p + 10);
    return headerLength < 33 || rowLength < 1 || f.size() < headerLength + rows * rowLength;
}

} // namespace

int DbfTable::column(const QString& name) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

DbfTable readDbf(const QString& path) {
    const QFileInfo file(path);
    const QString name = file.fileName();
    if (path.trimmed().isEmpty() || name.isEmpty() || file.isDir())
        throw DbfError(DbfError::File, QStringLiteral("沒有檔案名稱"));
    const QDir folder = file.absoluteDir();
    if (!folder.exists() || !folder.isReadable())
        throw DbfError(DbfError::Folder, QStringLiteral("無法開啟資料夾 %1").arg(folder.path()));
    if (!file.exists()) throw DbfError(DbfError::File, QStringLiteral("沒有檔案 %1").arg(path));
    if (cutShort(path))
        throw DbfError(DbfError::Format, QStringLiteral("%1 不是完整的 dBase 檔案").arg(path));

    QVector<QByteArrayList> raw;
    try {
        raw = runGuardedChild({besideProgram(QStringLiteral("zanthe_dbf_read")), path, {}});
    } catch (const ChildNotStarted& e) {
        throw DbfError(DbfError::Program, QStringLiteral("無法啟動 dBase 讀取程式：%1").arg(e.reason));
    } catch (const ChildFailed&) {
        throw DbfError(DbfError::Format, QStringLiteral("無法讀取 dBase 檔案 %1").arg(path));
    }
    if (raw.size() < 2) throw DbfError(DbfError::Format, QStringLiteral("無法讀取 dBase 檔案 %1").arg(path));
    DbfTable t;
    for (const QByteArray& f : raw[0])
        t.fields << QString::fromLatin1(f).trimmed();
    for (const QByteArray& f : raw[1])
        t.types += QString::fromLatin1(f.left(1));
    t.rows.reserve(raw.size() - 2);
    for (qsizetype r = 2; r < raw.size(); ++r) {
        QStringList row;
        for (const QByteArray& v : raw[r])
            row << core::fromBig5(v).trimmed();
        t.rows << row;
    }
    return t;
}

} // namespace legacy
