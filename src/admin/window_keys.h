#pragma once
// Keys of the administration windows: the window sees each key before its
// controls (F8, Esc…), Enter moves to the next field, a text box selects its text on focus.

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace admin {

class WindowKeys : public QObject {
public:
    // `handler` returns true when it took the key.
    WindowKeys(QWidget* window, std::function<bool(QKeyEvent*)> handler);
    ~WindowKeys() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* window_;
    std::function<bool(QKeyEvent*)> handler_;
    bool forwarding_ = false;
};

} // namespace admin
