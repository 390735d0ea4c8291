#pragma once
// Answers the message boxes of a test and keeps what they said.

#include "ui/messages.h"

#include <QList>
#include <QStringList>

struct ScriptedMessages {
    QList<ui::Message> shown;
    QList<bool> answers; // taken in order; then Yes
    ui::MessageHandler previous;

    ScriptedMessages() {
        previous = ui::setMessageHandler([this](const ui::Message& m) {
            shown << m;
            return answers.isEmpty() ? true : answers.takeFirst();
        });
    }
    ~ScriptedMessages() { ui::setMessageHandler(previous); }
    QStringList texts() const {
        QStringList t;
        for (const auto& m : shown)
            t << m.text;
        return t;
    }
    QStringList titles() const {
        QStringList t;
        for (const auto& m : shown)
            t << m.title;
        return t;
    }
};
