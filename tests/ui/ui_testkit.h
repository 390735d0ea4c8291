#pragma once
// Answers the message boxes of a test and keeps what they said; types into a sheet cell.

#include "ui/messages.h"
#include "ui/sheet_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QStringList>
#include <QTest>

struct ScriptedMessages {
    QList<ui::Message> shown;
    QList<bool> answers; // taken in order; then defaultAnswer
    bool defaultAnswer = true;
    ui::MessageHandler previous;

    ScriptedMessages() {
        previous = ui::setMessageHandler([this](const ui::Message& m) {
            shown << m;
            return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
        });
    }
    ~ScriptedMessages() { ui::setMessageHandler(previous); }
    QStringList texts() const {
        QStringList t;
        for (const auto& m : shown)
            t << m.text;
        return t;
    }
    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QString lastTitle() const { return shown.isEmpty() ? QString() : shown.last().title; }
    void clear() { shown.clear(); }
};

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
