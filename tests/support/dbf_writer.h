#pragma once
// Writes small dBase III files for the import tests with shapelib (link `shp`).
// Header only, so any test area or benchmark can use it.

#include "core/big5.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>
#include <shapefil.h>

namespace testsupport {

// Writes `rows` under `fields` (name:type:width, type C, N or D) into a dBase III file;
// texts in Big5, an empty value as a null, a D value as its "YYYYMMDD" text.
inline QString writeTestDbf(const QString& path, const QStringList& fields, const QVector<QStringList>& rows) {
    DBFHandle h = DBFCreate(QFile::encodeName(path).constData());
    for (const QString& f : fields) {
        const QStringList p = f.split(u':');
        DBFAddNativeFieldType(h, p[0].toLatin1().constData(), p[1].at(0).toLatin1(), p[2].toInt(), 0);
    }
    for (int r = 0; r < rows.size(); ++r)
        for (int i = 0; i < rows[r].size(); ++i) {
            if (rows[r][i].isEmpty()) {
                DBFWriteNULLAttribute(h, r, i);
            } else if (DBFGetNativeFieldType(h, i) == 'D') { // shapelib writes a date's text only as it stands
                QByteArray date = rows[r][i].toLatin1();
                DBFWriteAttributeDirectly(h, r, i, date.data());
            } else {
                DBFWriteStringAttribute(h, r, i, core::toBig5(rows[r][i]).constData());
            }
        }
    DBFClose(h);
    return path;
}

} // namespace testsupport
