#pragma once
// What the window kit's tests share (the message-box answerer lives in tests/support);
// typing and pasting into a sheet cell.

#include "scripted_messages.h"
#include "ui/sheet_grid.h"
#include "window_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>

// Types into a cell as a user does: the first key opens the editor, `leave` (Tab unless
// told) leaves the cell.
inline void typeSheetCell(ui::SheetGrid* s, int row, int col, const QString& text,
                          Qt::Key leave = Qt::Key_Tab) {
    // The window's focus: offscreen, a window is not made active again when a box closes.
    auto focused = [s] {
        QWidget* f = QApplication::focusWidget() ? QApplication::focusWidget() : s->window()->focusWidget();
        return f ? f : s;
    };
    s->setFocus();
    s->SetActiveCell(row, col);
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.unicode() < 128 ? c.toUpper().unicode() : 0, Qt::NoModifier,
                        QString(c));
        QApplication::sendEvent(focused(), &press);
    }
    QTest::keyClick(focused(), leave);
}

// The open editor of a sheet's cell holding its window's focus, or nullptr.
inline QLineEdit* sheetEditor(ui::SheetGrid* s) {
    auto* editor = qobject_cast<QLineEdit*>(s->window()->focusWidget());
    return s->isEditing() && editor && editor->isVisible() && editor->parentWidget() == s->viewport()
               ? editor
               : nullptr;
}

// Answers the next message box with Enter, as a clerk does, inside the box's own event
// loop; its text goes to `seen`. A box that Enter does not close is closed and noted.
inline void answerNextBoxWithEnter(QStringList* seen) {
    testsupport::onNextModal([seen](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        *seen << (box ? box->text() : d->objectName());
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
        if (d->isVisible()) {
            *seen << QStringLiteral("(Enter left the box open)");
            d->reject();
        }
    });
}

// Pastes over a cell's text as a user does: the cell's editor opens on its text (as a double
// click opens it), all of it selected, Ctrl+V brings `text`, Tab leaves the cell. The
// editor's text before the Tab.
inline QString pasteSheetCell(ui::SheetGrid* s, int row, int col, const QString& text) {
    s->setFocus();
    s->SetActiveCell(row, col);
    static_cast<QAbstractItemView*>(s)->edit(s->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || editor->parentWidget() != s->viewport()) return QStringLiteral("(no editor)");
    editor->selectAll();
    QGuiApplication::clipboard()->setText(text);
    // As a keyboard sends it: Ctrl+V carries the control character, not a letter.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    QApplication::sendEvent(editor, &paste);
    const QString held = editor->text();
    QTest::keyClick(editor, Qt::Key_Tab);
    return held;
}

// What a window says of a paste refused for `character`; empty for none.
inline QString refusedPaste(const QString& character) {
    return character.isEmpty() ? QString()
                               : QStringLiteral("此欄不能輸入「%1」，整段文字未放入。").arg(character);
}

// Pastes over a cell of a window with a status line; what the line says afterwards.
inline QString pasteSheetCellSaying(QMainWindow* window, ui::SheetGrid* s, int row, int col,
                                    const QString& text) {
    window->statusBar()->clearMessage();
    pasteSheetCell(s, row, col, text);
    QCoreApplication::processEvents();
    return window->statusBar()->currentMessage();
}
