/*
 * Asks for a name and a password typed twice, and serves two uses with one form. Normally accept()
 * runs save(), which creates the administrator in the user store; with a fixed name save() only
 * keeps the password, and askPassword() passes it to its caller. The dialog closes as accepted
 * only after save() returned true, so refused input leaves it open for another try.
 */
#include "app/first_admin_dialog.h"

#include "admin/users_store.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

FirstAdministratorDialog::FirstAdministratorDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm設定管理者"));
    setWindowTitle(QStringLiteral("設定系統管理者"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("這是新的資料庫，尚無系統管理者。\n請設定第一位系統管理者的名稱與密碼。"), this);
    intro->setObjectName(QStringLiteral("lbl說明"));
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txt使用者"));
    ui::setBoxLength(name_, 20);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("txt密碼"));
    password_->setEchoMode(QLineEdit::Password);
    ui::setBoxLength(password_, 20);
    again_ = new QLineEdit(this);
    again_->setObjectName(QStringLiteral("txt確認密碼"));
    again_->setEchoMode(QLineEdit::Password);
    ui::setBoxLength(again_, 20);
    form->addRow(QStringLiteral("管理者名稱："), name_);
    form->addRow(QStringLiteral("密碼："), password_);
    form->addRow(QStringLiteral("確認密碼："), again_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("確定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmd確定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmd取消"));
    // accept is virtual, so this connection reaches the override below and the button can't get
    // past save().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    ui::CenterForm(this);
}

// Checks name, password and repetition in that order, and the first failure puts the focus on its
// own field. Nothing is created or kept until all three pass.
bool FirstAdministratorDialog::save() {
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        ui::inform(QStringLiteral("請輸入管理者名稱!"), QStringLiteral("訊息"), this);
        name_->setFocus();
        return false;
    }
    // Trimmed for the blank test only: a password of " ab " is used with its blanks, whereas the
    // name goes on trimmed.
    if (password_->text().trimmed().isEmpty()) {
        ui::inform(QStringLiteral("請輸入密碼!"), QStringLiteral("訊息"), this);
        password_->setFocus();
        return false;
    }
    if (password_->text() != again_->text()) {
        ui::inform(QStringLiteral("兩次輸入的密碼不同, 請重新輸入!"), QStringLiteral("訊息"), this);
        again_->clear();
        again_->setFocus();
        return false;
    }
    if (nameFixed_) {
        // password() has a value only after this assignment, so it stays empty when the dialog
        // creates the user itself.
        accepted_ = password_->text();
        return true;
    }
    try {
        admin::CreateFirstAdministrator(name, password_->text());
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("錯誤"), this);
        return false;
    } catch (const std::exception& e) {
        ui::error(QString::fromLocal8Bit(e.what()), QStringLiteral("錯誤"), this);
        return false;
    }
    return true;
}

// Delegates first, so the fields exist before they are changed. The intro label is found by the
// object name set there; the two names must stay equal, or findChild returns null.
FirstAdministratorDialog::FirstAdministratorDialog(const QString& fixedName, const QString& intro, QWidget* parent)
    : FirstAdministratorDialog(parent) {
    nameFixed_ = true;
    name_->setText(fixedName);
    name_->setReadOnly(true);
    findChild<QLabel*>(QStringLiteral("lbl說明"))->setText(intro);
    password_->setFocus();
}

QString FirstAdministratorDialog::askPassword(const QString& name, QWidget* parent) {
    FirstAdministratorDialog d(
        name, QStringLiteral("轉入的資料沒有使用者, 將建立管理者 %1。\n請設定 %1 的密碼。").arg(name), parent);
    // save() refuses a blank password, so an empty result can only mean that the dialog was
    // cancelled.
    return ui::runModal(d) == QDialog::Accepted ? d.password() : QString();
}

void FirstAdministratorDialog::accept() {
    if (save()) QDialog::accept();
}

} // namespace app
