#include "app/startup.h"

#include "admin/users_store.h"
#include "app/first_admin_dialog.h"
#include "app/login_window.h"
#include "app/schemas.h"
#include "app/window_registry.h"
#include "core/state.h"
#include "db/open.h"
#include "ui/modal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QMessageBox>
#include <QTranslator>
#include <memory>

namespace app {

namespace {
db::Settings g_dbSettings;
}

QString programDir() {
    return QCoreApplication::applicationDirPath();
}

bool displayAvailable() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void useTaiwanLocale() {
    // The program's locale only: the C library's and the environment's stay the user's (a
    // station need not have the zh_TW.UTF-8 locale generated, and what the program starts
    // inherits the environment). The file dialogs write their dates themselves (ui/file_dialogs).
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
}

bool installQtTranslations() {
    static QTranslator* qt = nullptr;
    if (qt) return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_zh_TW"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    qt = translator.release();
    QCoreApplication::installTranslator(qt);
    return true;
}

void BuildConnectionString() {
    const QString dir = programDir();
    g_dbSettings = db::Settings::load(QDir(dir).filePath(QStringLiteral("zanthe.ini")), dir);
    auto& c = state().Connection;
    c.DatabasePassword = g_dbSettings.password;
    c.ConnectionString = g_dbSettings.describe();
    db::configure(g_dbSettings);
    // Database errors in full, beside the database file (or the program on a server).
    const QString logDir = g_dbSettings.backend == db::Backend::SQLite
                               ? QFileInfo(g_dbSettings.sqliteFile).absolutePath()
                               : dir;
    db::setErrorLog(QDir(logDir).filePath(QStringLiteral("zanthe-errors.log")));
}

int SubMain() {
    core::applyStartValues(state());
    installQtTranslations(); // without the catalogue the standard buttons stay in English

    QString settingsProblem;
    try {
        BuildConnectionString();
    } catch (const db::Error& e) {
        settingsProblem = e.text();
    }

    // One instance per PC: a second start ends silently, whatever its settings.
    static std::unique_ptr<QLockFile> instanceLock;
    instanceLock = std::make_unique<QLockFile>(QDir(programDir()).filePath(QStringLiteral("zanthe.lock")));
    instanceLock->setStaleLockTime(0);
    if (!instanceLock->tryLock(0)) return 0;

    if (!settingsProblem.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("錯誤"), settingsProblem);
        return 1;
    }

    registerSchemas(db::registry());
    try {
        db::openDatabase(g_dbSettings, db::registry());
    } catch (const db::Error& e) {
        QMessageBox::critical(nullptr, QStringLiteral("錯誤"), e.text());
        return 1;
    }

    // A database without an administrator gets one from whoever starts it first.
    try {
        if (!admin::HasAdministrator()) {
            FirstAdministratorDialog first;
            if (ui::runModal(first) != QDialog::Accepted) return 0;
        }
    } catch (const db::Error& e) {
        QMessageBox::critical(nullptr, QStringLiteral("錯誤"), e.text());
        return 1;
    }

    registerWindowFactories();
    auto* login = new LoginWindow;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    return QApplication::exec();
}

} // namespace app
