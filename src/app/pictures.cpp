/*
 * Joins a file name to the pic folder's path; an empty name skips loading and gives a null pixmap.
 */
#include "app/pictures.h"

#include "app/startup.h"

#include <QDir>

namespace app {

QString picturePath(const QString& file) {
    return QDir(programDir()).filePath(QStringLiteral("pic/") + file);
}

QPixmap loadPicture(const QString& file) {
    QPixmap p;
    if (!file.isEmpty()) p.load(picturePath(file));
    return p;
}

} // namespace app
