#pragma once
// frm登入畫面: the first window; checks a user and opens the main screen.

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

class LoginWindow : public QWidget {
    Q_OBJECT
public:
    explicit LoginWindow(QWidget* parent = nullptr);

    void FillUserList();
    // The login button: one attempt with what is typed.
    void Login();
    int attempts() const { return attempts_; }

    // What a successful login opens (the main screen by default).
    using SuccessHandler = std::function<void()>;
    void setSuccessHandler(SuccessHandler h) { onSuccess_ = std::move(h); }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int check();
    bool registerStation();
    void succeed();
    void giveUp(const QString& text);
    void tell(const QString& text);
    int repair();

    QComboBox* names_;
    QLineEdit* password_;
    QPushButton* loginButton_;
    QPushButton* cancelButton_;
    QLabel* loginArea_;
    QLabel* cancelArea_;
    int attempts_ = 0;
    bool listFilled_ = false;
    bool done_ = false; // logged in: closing does not end the program
    SuccessHandler onSuccess_;
};

// Shows the main screen after a login (its single instance).
void showMainScreen();

} // namespace app
