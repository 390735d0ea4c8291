#pragma once
// Settings of the installation kept in zanthe.ini beside the program, group
// [maintenance]: service_pass_code, the Argon2id hash of the pass code that opens
// the conversion of an older database (without it the installation's standard
// code holds; the program carries only its hash), and backup_folder, where
// backups are proposed (default: the user's documents folder).

#include <QString>

namespace admin {

// zanthe.ini in the program's folder.
QString installationSettingsPath();

// The folder the maintenance window proposes for backups.
QString BackupFolder(const QString& iniPath = installationSettingsPath());

// Whether `typed`, exactly as typed (letter case and blanks count), is the pass
// code of the installation whose settings file is `iniPath`.
bool ServicePassCodeMatches(const QString& typed, const QString& iniPath = installationSettingsPath());

} // namespace admin
