#include "admin/installation_settings.h"

#include "admin/passwords.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace admin {

namespace {
// Argon2id hash of the standard pass code.
const char kStandardPassCodeHash[] =
    "$argon2id$v=19$m=65536,t=2,p=1$nR60DEPMGrMiTKgqUZWeww$CELkk6x7zSxHgV/7IJ8r9oC9pdctucGCL/eJFG9ZOTw";
} // namespace

QString installationSettingsPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zanthe.ini"));
}

QString BackupFolder(const QString& iniPath) {
    QSettings ini(iniPath, QSettings::IniFormat);
    const QString folder = ini.value(QStringLiteral("maintenance/backup_folder")).toString().trimmed();
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
}

bool ServicePassCodeMatches(const QString& typed, const QString& iniPath) {
    QSettings ini(iniPath, QSettings::IniFormat);
    // An unquoted hash holds commas, which the INI reader splits into a list.
    const QVariant value = ini.value(QStringLiteral("maintenance/service_pass_code"));
    QString stored = value.metaType() == QMetaType::fromType<QStringList>() ? value.toStringList().join(u',')
                                                                            : value.toString().trimmed();
    if (stored.isEmpty()) stored = QString::fromLatin1(kStandardPassCodeHash);
    // Only a hash is accepted as the setting, so no clear code is ever compared.
    if (!IsHashedPassword(stored) || typed.isEmpty()) return false;
    try {
        return PasswordMatches(typed, stored);
    } catch (const std::exception&) {
        return false;
    }
}

SiteKeys LoadSiteKeys(const QString& iniPath) {
    QSettings ini(iniPath, QSettings::IniFormat);
    auto key = [&ini](const char* name) {
        return ini.value(QStringLiteral("maintenance/") + QLatin1String(name)).toString().trimmed();
    };
    return {key("site_key_a"), key("site_key_b"), key("site_key_c"), key("site_key_d")};
}

bool SiteKeyMatches(const QString& key, const QString& companyName) {
    return !key.isEmpty() && companyName.left(2) == key;
}

} // namespace admin
