#pragma once
// Answers the message boxes of a test and keeps what they said.

#include "ui/messages.h"

#include <QList>
#include <QStringList>
#include <functional>

struct ScriptedMessages {
    QList<ui::Message> shown;
    QList<bool> answers; // taken in order; then defaultAnswer
    bool defaultAnswer = true;
    std::function<void(const ui::Message&)> onShown; // as each box comes, before it is answered
    ui::MessageHandler previous;

    ScriptedMessages() {
        previous = ui::setMessageHandler([this](const ui::Message& m) {
            if (onShown) onShown(m);
            shown << m;
            return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
        });
    }
    ~ScriptedMessages() { ui::setMessageHandler(previous); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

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
    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QString lastTitle() const { return shown.isEmpty() ? QString() : shown.last().title; }
    void clear() { shown.clear(); }
};
