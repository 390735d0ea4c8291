#pragma once
// Pictures from the folder pic beside the program, read afresh each time.

#include <QPixmap>
#include <QString>

namespace app {

QString picturePath(const QString& file);
// A null pixmap when the file is missing or unreadable: the place stays empty.
QPixmap loadPicture(const QString& file);

} // namespace app
