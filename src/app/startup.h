#pragma once
// Start-up of the program: the process-wide start values, the database
// settings, the single running instance, then the first window.

#include <QString>
#include <memory>

class QApplication;
namespace db {
struct Settings;
}

namespace app {

// The program's own folder, where zanthe.ini, the database and pic/ live.
QString programDir();

// Loads the database settings beside the program and prepares the connection
// (DatabasePassword and ConnectionString in the state). Throws db::Error.
void BuildConnectionString();

// The start routine. Returns the process exit code (run inside QApplication).
int SubMain();

// True when a window can be shown (a display, or a platform chosen explicitly).
bool displayAvailable();

// Prints the one line of a start without a display, on the standard error.
void sayNoDisplay();

// The application object. Where the display cannot be reached after all (a DISPLAY naming
// no running server), Qt would end the process with its own lines and an abort: the
// program prints the one line of a missing display instead and ends with status 1.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv);

// Opens the database of `settings` (registerSchemas() first), creating it or bringing it to
// this version. A refusal is shown in the program's own box, which keeps to the screen
// whatever its length; false then.
bool OpenShopDatabase(const db::Settings& settings);

// The program's locale, Traditional Chinese (Taiwan): Qt's widgets and dialogs take it (the
// calendar's month and day names); called before the application object is made.
void useTaiwanLocale();

// Loads Qt's own Traditional Chinese catalogue (qtbase_zh_TW), so the standard buttons and
// dialogs read 確定, 是, 否 and the file dialogs speak Chinese. False when it is not installed.
bool installQtTranslations();

} // namespace app
