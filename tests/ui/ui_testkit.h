#pragma once
// What the window kit's tests share (the message-box answerer lives in tests/support);
// typing into a sheet cell.

#include "scripted_messages.h"
#include "ui/sheet_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

// Types into a cell as a user does: the first key opens the editor, Tab leaves the cell.
inline void typeSheetCell(ui::SheetGrid* s, int row, int col, const QString& text) {
    s->setFocus();
    s->SetActiveCell(row, col);
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : s;
        QKeyEvent press(QEvent::KeyPress, c.unicode() < 128 ? c.toUpper().unicode() : 0, Qt::NoModifier,
                        QString(c));
        QApplication::sendEvent(target, &press);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}
