/*
 * Picks a calculator program, first from the settings file and then from a list of known desktop
 * calculators, and starts it.
 */
#include "quotes/calculator.h"

#include "admin/installation_settings.h"

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace quotes {

QString calculatorProgram(const QString& iniPath) {
    const QString named = QSettings(iniPath, QSettings::IniFormat)
                              .value(QStringLiteral("programs/calculator"))
                              .toString()
                              .trimmed();
    // Returned without a check that it exists; a wrong name shows up when startCalculator fails to
    // start it.
    if (!named.isEmpty()) return named;
    // The first one found wins, so the order is the preference.
    for (const char* candidate :
         {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(candidate));
        if (!path.isEmpty()) return path;
    }
    return {};
}

QString startCalculator() {
    const QString program = calculatorProgram(admin::installationSettingsPath());
    if (program.isEmpty())
        return QStringLiteral("找不到小算盤程式, 請在 zanthe.ini 的 [programs] calculator 設定!");
    // The setting is passed whole as the program, with no arguments split off.
    if (!QProcess::startDetached(program, {})) return QStringLiteral("無法啟動小算盤程式: ") + program;
    return {};
}

} // namespace quotes
