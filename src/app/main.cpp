#include "app/startup.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (!app::displayAvailable()) {
        std::fputs("zanthe: 找不到顯示器 (DISPLAY 未設定)，無法開啟視窗。\n", stderr);
        return 1;
    }
    app::useTaiwanLocale();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zanthe"));
    return app::SubMain();
}
