/*
 * Takes a name and a password and leads each attempt to the main screen, to another try or to the
 * end of the program. Login() checks the entries, repairs the database and checks again if the
 * user data can't be read, and registers the station before succeed() opens the main screen.
 * attempts_ counts over the window's whole life, and done_ tells closeEvent whether closing also
 * ends the program. The event filter turns Enter into a move to the next field, or into a login
 * from the password box.
 */
#include "app/login_window.h"

#include "admin/passwords.h"
#include "admin/users_store.h"
#include "app/pictures.h"
#include "app/program.h"
#include "app/repair.h"
#include "app/version.h"
#include "core/state.h"
#include "core/stations.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace app {

namespace {
const QString kTitle = QStringLiteral("登入錯誤");

QLabel* caption(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setGeometry(ui::twips(x), ui::twips(y), ui::twips(w), ui::twips(h));
    return l;
}
} // namespace

LoginWindow::LoginWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frm登入畫面"));
    setWindowTitle(QStringLiteral("登入畫面"));
    setFixedSize(ui::twips(7200), ui::twips(4800));

    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("pic登入畫面"));
    back->setGeometry(0, 0, width(), height());
    back->setScaledContents(true);

    QFont big = font();
    big.setPointSize(12);
    caption(back, "Label4", QStringLiteral("請輸入名稱："), 1200, 1500, 1800, 360)->setFont(big);
    names_ = new QComboBox(back);
    names_->setObjectName(QStringLiteral("cbo名稱"));
    names_->setEditable(true);
    names_->setInsertPolicy(QComboBox::NoInsert);
    names_->setGeometry(ui::twips(3000), ui::twips(1470), ui::twips(3000), ui::twips(390));
    caption(back, "Label3", QStringLiteral("請輸入密碼："), 1200, 2100, 1800, 360)->setFont(big);
    password_ = new QLineEdit(back);
    password_->setObjectName(QStringLiteral("txt密碼"));
    password_->setEchoMode(QLineEdit::Password);
    ui::setBoxLength(password_, 20);
    password_->setGeometry(ui::twips(3000), ui::twips(2070), ui::twips(3000), ui::twips(390));

    // The two button areas; each shows its button while the pointer is over it.
    loginArea_ = caption(back, "Label1", QString(), 2100, 2850, 1350, 480);
    cancelArea_ = caption(back, "Label2", QString(), 3750, 2850, 1350, 480);
    loginButton_ = new QPushButton(QStringLiteral("登入"), back);
    loginButton_->setObjectName(QStringLiteral("Picture1"));
    loginButton_->setGeometry(loginArea_->geometry());
    cancelButton_ = new QPushButton(QStringLiteral("取消"), back);
    cancelButton_->setObjectName(QStringLiteral("Picture2"));
    cancelButton_->setGeometry(cancelArea_->geometry());
    loginButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    // Without mouse tracking Qt sends move events only while a button is held down, and hovering
    // would then be noticed on entering alone.
    for (QWidget* w : {static_cast<QWidget*>(loginArea_), static_cast<QWidget*>(cancelArea_),
                       static_cast<QWidget*>(loginButton_), static_cast<QWidget*>(cancelButton_)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    connect(loginButton_, &QPushButton::clicked, this, &LoginWindow::Login);
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);

    auto* ver = caption(back, "lblVER", versionText(), 180, 4380, 3000, 300);
    ver->setText(versionText());
    auto* maker =
        caption(back, "lbl系統人數", QStringLiteral("Zanthe 印刷業管理系統"), 3600, 4380, 3450, 300);
    maker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    maker->setStyleSheet(QStringLiteral("color: rgb(0, 68, 255);"));

    // Enter follows this chain too, through focusNextChild, so the order also decides where that
    // key leads.
    setTabOrder(names_, password_);
    setTabOrder(password_, loginButton_);
    setTabOrder(loginButton_, cancelButton_);
    // Every key reaches the window first.
    names_->installEventFilter(this);
    if (names_->lineEdit()) names_->lineEdit()->installEventFilter(this);
    password_->installEventFilter(this);

    ui::CenterForm(this);
    ui::InitFormControls(this);
    back->setPixmap(loadPicture(QStringLiteral("登入畫面.jpg")));
}

bool LoginWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // Filled once: coming back from a message box keeps the name the user typed.
        if (!listFilled_) FillUserList();
        // Unlike the filling of the list, this happens at each activation.
        password_->setFocus();
    }
    return QWidget::event(e);
}

// Fills the names and selects the first. listFilled_ is set only once the query has worked, so a
// failed read is tried again at the next activation, while an empty result counts as filled.
void LoginWindow::FillUserList() {
    ui::BusyCursor busy;
    try {
        // Queried before clear(), so an exception here leaves the old entries in place.
        const QStringList users = admin::ListUserNames();
        names_->clear();
        names_->addItems(users);
        if (!users.isEmpty()) names_->setCurrentIndex(0);
        listFilled_ = true;
    } catch (const std::exception&) {
        // The list keeps what it has; the check will report what is wrong.
    }
}

bool LoginWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == password_) {
                Login();
                // The move to the next field comes after the login's work, from where it left the focus.
                ui::afterEvent(this, [this] {
                    // After a successful login or the last allowed failure the window is closed,
                    // and there is no focus left to move.
                    if (!done_ && isVisible()) focusNextChild();
                });
            } else {
                focusNextChild();
            }
            // Swallows the key, so Enter on one of the two buttons moves the focus instead of
            // clicking it.
            return true;
        }
    } else if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        // Both buttons show at first. A visible button covers its area and receives the mouse
        // itself, so an area gets these events only while its button is hidden; showing one button
        // always hides the other.
        if (o == loginArea_) {
            loginButton_->show();
            cancelButton_->hide();
        } else if (o == cancelArea_) {
            cancelButton_->show();
            loginButton_->hide();
        }
    } else if (e->type() == QEvent::FocusIn && o == password_) {
        ui::SelectAllText(password_);
    }
    return QWidget::eventFilter(o, e);
}

// Returns the result code of the password check. LoginFailed with an error text shows that text
// here; without one nothing is shown, and Login() answers with its wrong-password message.
int LoginWindow::check() {
    ui::BusyCursor busy;
    QString error;
    const int r = admin::CheckUserPassword(names_->currentText(), admin::NormalisePassword(password_->text()),
                                           app::state(), &error);
    busy.done();
    if (r == admin::LoginFailed && !error.isEmpty())
        ui::error(error, QStringLiteral("檢查使用者密碼錯誤"), this);
    return r;
}

// Takes the name from the shared state that check() handed to the password check, not from the
// box, so it must follow a successful check. A failure is shown and leaves the window open.
bool LoginWindow::registerStation() {
    QString error;
    ui::BusyCursor busy;
    const int r =
        core::RegisterLogin(true, core::CurrentStationId(), app::state().UserRights.CurrentUserName, &error);
    busy.done();
    if (r != 0) {
        ui::error(error, QStringLiteral("處理登入人數錯誤"), this);
        return false;
    }
    return true;
}

void LoginWindow::tell(const QString& text) {
    ui::message({text, kTitle, ui::Icon::Information, false}, this);
}

// close() runs into closeEvent with done_ still false, which ends the program.
void LoginWindow::giveUp(const QString& text) {
    tell(text);
    close();
}

// Zero means repaired, and a notice may still have to be told; any other value has already been
// shown as an error, so the caller just stops.
int LoginWindow::repair() {
    QString error, notice;
    ui::BusyCursor busy;
    const int r = RepairDatabase(&error, &notice);
    busy.done();
    if (r != 0)
        ui::error(error, QStringLiteral("利用DAO修復資料庫錯誤"), this);
    else if (!notice.isEmpty())
        tell(notice);
    return r;
}

// Counts before checking, and both kinds of failure share the count: two unknown names and then
// one wrong password make 3 and end the program. An attempt with a repair in it counts once,
// although it checks twice.
void LoginWindow::Login() {
    ++attempts_;
    int r = check();
    bool afterRepair = false;
    if (r == admin::LoginNeedsRepair) {
        if (repair() != 0) return;
        afterRepair = true;
        r = check();
        // A second request for repair ends the attempt, so check and repair can't go round in a
        // loop.
        if (r == admin::LoginNeedsRepair) {
            ui::error(QStringLiteral("資料庫修復後仍無法讀取使用者資料。"),
                      QStringLiteral("檢查使用者密碼錯誤"), this);
            return;
        }
    }
    switch (r) {
    case admin::LoginOk:
        // The login counts as successful only when the station is registered as well.
        if (registerStation()) succeed();
        return;
    case admin::LoginNoUser:
        if (attempts_ >= 3) return giveUp(QStringLiteral("已錯誤三次, 跳離!"));
        tell(QStringLiteral("無此使用者, 請重新輸入!"));
        names_->setFocus();
        return;
    // Takes all remaining codes, including a LoginFailed whose error check() has already shown.
    default:
        if (attempts_ >= 3) return giveUp(QStringLiteral("密碼己錯誤三次, 跳離!"));
        tell(QStringLiteral("密碼錯誤, 請再試一次!"));
        // After a repair the typed password is selected, so the next key replaces it; otherwise
        // the user starts again at the name.
        if (afterRepair) {
            password_->setFocus();
            password_->selectAll();
        } else {
            names_->setFocus();
        }
        return;
    }
}

void LoginWindow::succeed() {
    app::state().Login.LoginSucceeded = true;
    // Must be set before close(), or closeEvent would end the program just as the main screen
    // appears.
    done_ = true;
    // The main screen is up before this window goes, so the program never has no window.
    if (onSuccess_)
        onSuccess_();
    else
        showMainScreen();
    close();
}

void LoginWindow::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // The cancel button, the title bar and giveUp() all leave the program by this line.
    if (!done_) endProgram(0);
}

} // namespace app
