#include "app/startup.h"

#include "app/schemas.h"
#include "core/state.h"
#include "db/open.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <memory>

namespace app {

namespace {
db::Settings g_dbSettings;
}

QString programDir() { return QCoreApplication::applicationDirPath(); }

bool displayAvailable() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void BuildConnectionString() {
    const QString dir = programDir();
    g_dbSettings = db::Settings::load(QDir(dir).filePath(QStringLiteral("zanthe.ini")), dir);
    auto& c = state().Connection;
    c.DatabasePassword = g_dbSettings.password;
    c.ConnectionString = g_dbSettings.describe();
    db::configure(g_dbSettings);
}

int SubMain() {
    core::applyStartValues(state());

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
    db::OpenResult opened;
    try {
        opened = db::openDatabase(g_dbSettings, db::registry());
    } catch (const db::Error& e) {
        QMessageBox::critical(nullptr, QStringLiteral("錯誤"), e.text());
        return 1;
    }

    // The login window takes this place once it exists.
    QMessageBox::information(nullptr, QStringLiteral("訊息"),
                             opened.created ? QStringLiteral("已建立新的資料庫：%1").arg(g_dbSettings.describe())
                                            : QStringLiteral("資料庫已開啟：%1").arg(g_dbSettings.describe()));
    return 0;
}

} // namespace app
