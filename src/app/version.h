#pragma once
// The program's version, from the build (CMake project version).

#include <QString>

namespace app {

struct Version {
    int major = 0, minor = 0, revision = 0;
};
Version programVersion();

// "104.8.19": plain numbers, no leading zeros.
QString versionNumber(const Version& v = programVersion());
// "Vorq_W  v104.8.19": the login window's version text.
QString versionText(const Version& v = programVersion());
// The main screen's status-bar label: the version text and two blanks.
QString versionLabel(const Version& v = programVersion());

} // namespace app
