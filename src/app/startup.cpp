#include "app/startup.h"

#include "admin/users_store.h"
#include "app/first_admin_dialog.h"
#include "app/login_window.h"
#include "app/schemas.h"
#include "app/window_registry.h"
#include "core/state.h"
#include "db/open.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

void sayNoDisplay() {
    std::fputs("zanthe: 找不到可用的顯示器 (DISPLAY 未設定，或沒有執行中的顯示伺服器)，無法開啟視窗。\n",
               stderr);
    std::fflush(stderr);
}

namespace {

// What Qt says while the application object is made: held back, and handed on once it
// is made. A fatal message there is the platform that could not start.
struct HeldMessage {
    QtMsgType type;
    const char *file, *function, *category; // Qt's own literals
    int line;
    QString text;
};
std::vector<HeldMessage> g_held;

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        sayNoDisplay();
        std::_Exit(1);
    }
    g_held.push_back({type, context.file, context.function, context.category, context.line, text});
}

} // namespace

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileStarting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : g_held) {
        const QMessageLogContext context(m.file, m.line, m.function, m.category);
        previous(m.type, context, m.text);
    }
    g_held.clear();
    return application;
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

bool OpenShopDatabase(const db::Settings& settings) {
    try {
        db::openDatabase(settings, db::registry());
        return true;
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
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
        ui::error(settingsProblem);
        return 1;
    }

    registerSchemas(db::registry());
    if (!OpenShopDatabase(g_dbSettings)) return 1;

    // A database without an administrator gets one from whoever starts it first.
    try {
        if (!admin::HasAdministrator()) {
            FirstAdministratorDialog first;
            if (ui::runModal(first) != QDialog::Accepted) return 0;
        }
    } catch (const db::Error& e) {
        ui::error(e.text());
        return 1;
    }

    registerWindowFactories();
    auto* login = new LoginWindow;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    return QApplication::exec();
}

} // namespace app
