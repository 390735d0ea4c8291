#pragma once
// What the tests of the statement windows share: catching the printed documents,
// showing a window active, typing the month range and pressing a button.

#include "report_window_helpers.h"
#include "ui/report_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace statementwindow {

using Delivered = testsupport::SentDocuments;

inline bool showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

inline void typeMonths(ui::ReportDialog* w, const QString& from, const QString& to) {
    for (auto [name, text] : {std::pair{"txt年月", from}, std::pair{"txt年月1", to}}) {
        QLineEdit* b = w->box(QString::fromUtf8(name));
        b->clear();
        b->setFocus();
        QTest::keyClicks(b, text);
    }
}

inline void press(ui::ReportDialog* w, const char* button) {
    QTest::mouseClick(w->findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
}

} // namespace statementwindow
