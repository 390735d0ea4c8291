/*
 * Ends with code 1 when there is no display; otherwise sets the locale, makes the application
 * object and returns SubMain's result.
 */
#include "app/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (!app::displayAvailable()) {
        app::sayNoDisplay();
        return 1;
    }
    app::useTaiwanLocale();
    const std::unique_ptr<QApplication> application = app::makeApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zanthe"));
    return app::SubMain();
}
