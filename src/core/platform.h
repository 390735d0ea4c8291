#pragma once
// What the program asks of the machine it runs on.

#include <QString>

namespace core {

// The computer's name; the empty text when it cannot be read.
QString GetStationName();
// The name of the logged-on user of this desktop session (the second half of a station id).
QString loginUserName();

// The Windows version name for a version record: "Windows XP", "Windows Vista" …, "Failed"
// for platform 0, the empty text for versions the table does not name.
QString windowsNameFor(int platform, int major, int minor);
// This system's version name by that table. Linux reports what a current Windows (10.0)
// would, the empty text: no window adjusts itself for Vista here.
QString GetWindowsName();

} // namespace core
