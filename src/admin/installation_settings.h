#pragma once
// Settings of the installation kept in zanthe.ini beside the program, group
// [maintenance]: service_pass_code, the Argon2id hash of the pass code that opens
// the conversion of an older database (without it the installation's standard
// code holds; the program carries only its hash), and backup_folder, where
// backups are proposed (default: the user's documents folder); site_key_a …
// site_key_d, the two-character keys that switch on the fixes of particular
// installations (no default: an unset key matches no company).

#include <QString>

namespace admin {

// zanthe.ini in the program's folder.
QString installationSettingsPath();

// The folder the maintenance window proposes for backups.
QString BackupFolder(const QString& iniPath = installationSettingsPath());

// Whether `typed`, exactly as typed (letter case and blanks count), is the pass
// code of the installation whose settings file is `iniPath`.
bool ServicePassCodeMatches(const QString& typed, const QString& iniPath = installationSettingsPath());

// The site keys of the installation, trimmed; empty when not set.
struct SiteKeys {
    QString a, b, c, d;
};
SiteKeys LoadSiteKeys(const QString& iniPath = installationSettingsPath());
// Whether the first two characters of `companyName` are exactly `key`; an empty
// key matches nothing, an empty company name included.
bool SiteKeyMatches(const QString& key, const QString& companyName);

} // namespace admin
