#pragma once
// Message boxes with the system's titles, and the wait pointer.
// Every box of every window goes through message(), so tests can answer them.

#include <QString>
#include <functional>

class QWidget;

namespace ui {

enum class Icon { None, Information, Question, Warning, Error };

struct Message {
    QString text, title;
    Icon icon = Icon::None;
    bool yesNo = false; // a question with Yes (the default) and No
};

// Shows the box; returns true for Yes (always true for an OK box). A warning or an error is a
// refusal: once it is closed the clerk is put back in the field it refused (ui/refused_field.h).
bool message(const Message& m, QWidget* parent = nullptr);

bool ask(const QString& text, const QString& title = QStringLiteral("詢問"), QWidget* parent = nullptr);
void inform(const QString& text, const QString& title = QStringLiteral("訊息"), QWidget* parent = nullptr);
void warn(const QString& text, const QString& title = QStringLiteral("錯誤"), QWidget* parent = nullptr);
void error(const QString& text, const QString& title = QStringLiteral("錯誤"), QWidget* parent = nullptr);

// How many boxes that ask nothing were shown so far: a step tells by it whether what it ran
// said something to the user.
int noticesShown();

// The program's own title, used by the questions that have none of their own.
QString appTitle();

// Replaces the boxes (tests answer them); returns the handler it replaced.
using MessageHandler = std::function<bool(const Message&)>;
MessageHandler setMessageHandler(MessageHandler handler);

// The hourglass while a step works; nests, and is lifted early by done().
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor() { done(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    void done();

private:
    bool active_ = true;
};

} // namespace ui
