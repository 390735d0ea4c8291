#pragma once
// frm登入人數: the stations logged in now, opened from the main screen's status bar.

#include <QWidget>

class QTreeWidget;

namespace app {

class LoggedInWindow : public QWidget {
    Q_OBJECT
public:
    explicit LoggedInWindow(QWidget* parent = nullptr);
    void LoadLoggedInStations();
    QTreeWidget* list() const { return list_; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QTreeWidget* list_;
    bool firstActivation_ = true;
};

} // namespace app
