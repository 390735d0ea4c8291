/*
 * Supplies the machine name, the user name and a Windows version name, each worked out afresh on
 * every call with nothing kept between calls.
 */
#include "core/platform.h"

#include <QSysInfo>
#include <QtGlobal>

namespace core {

QString GetStationName() {
    return QSysInfo::machineHostName();
}

QString loginUserName() {
    QString name = qEnvironmentVariable("USER");
    // A variable that is set but empty counts as missing, so the next one is tried; the result is
    // empty when all three are.
    if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
    if (name.isEmpty()) name = qEnvironmentVariable("USERNAME");
    return name;
}

QString windowsNameFor(int platform, int major, int minor) {
    if (platform == 1) {
        if (minor == 0) return QStringLiteral("Windows 95");
        if (minor == 10) return QStringLiteral("Windows 98");
        return {};
    }
    if (platform == 2) {
        switch (major) {
        case 3:
            return QStringLiteral("Windows NT 3.51");
        case 4:
            return QStringLiteral("Windows NT 4.0");
        case 5:
            if (minor == 0) return QStringLiteral("Windows 2000");
            if (minor == 1) return QStringLiteral("Windows XP");
            if (minor == 2) return QStringLiteral("Windows 2003");
            return {};
        case 6:
            return QStringLiteral("Windows Vista");
        default:
            return {};
        }
    }
    // Reached for every platform other than 1 and 2; an unlisted version of those two gives the
    // empty text instead.
    return QStringLiteral("Failed");
}

QString GetWindowsName() {
    return windowsNameFor(2, 10, 0);
}

} // namespace core
