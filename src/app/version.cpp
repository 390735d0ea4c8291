/*
 * Splits the build's version string into three numbers and formats them for display.
 */
#include "app/version.h"

#include <QStringList>

#ifndef ZANTHE_VERSION
#define ZANTHE_VERSION "0.0.0"
#endif

namespace app {

Version programVersion() {
    // Missing or non-numeric parts become 0: "104.8" gives 104, 8 and 0. Parts after the third are
    // ignored.
    const QStringList parts = QString::fromLatin1(ZANTHE_VERSION).split(u'.');
    Version v;
    v.major = parts.value(0).toInt();
    v.minor = parts.value(1).toInt();
    v.revision = parts.value(2).toInt();
    return v;
}

QString versionNumber(const Version& v) {
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

QString versionText(const Version& v) {
    return QStringLiteral("Vorq_W  v") + versionNumber(v);
}

QString versionLabel(const Version& v) {
    return versionText(v) + QStringLiteral("  ");
}

} // namespace app
