/*
 * Shows the gateway account and password in a small fixed dialog, reads them when it is first
 * shown and writes them back on confirmation. Reading and saving both derive the key from the same
 * settings path, so a password saved here can be opened again. A failed save keeps the dialog
 * open; cancelling writes nothing.
 */
#include "mailing/sms_settings_window.h"

#include "admin/installation_settings.h"
#include "db/db.h"
#include "mailing/sms_store.h"
#include "ui/fields.h"
#include "ui/figure_box.h"
#include "ui/messages.h"
#include "ui/record_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace mailing {

SmsSettingsWindow::SmsSettingsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm手機簡訊設定"));
    setWindowTitle(QStringLiteral("手機簡訊設定"));
    // Replaces the whole set of flags, leaving a title bar with just a close button. It is done
    // before the window is shown, because changing the flags hides a visible window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::twips(4650), ui::twips(3240));
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    setFont(font);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(ui::twips(120), 0, ui::twips(4455), ui::twips(2295));
    const char* captions[2] = {"帳　　號:", "密　　碼:"};
    QLineEdit* boxes[2];
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(QString::fromUtf8(captions[i]), frame);
        l->setObjectName(ui::arrayName(QStringLiteral("lbl代號"), i));
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        // The frame starts at 120 twips, so 120 is taken off the dialog position: 720 becomes 600
        // inside the frame. The rows are 780 apart, putting the labels at 660 and 1440.
        l->setGeometry(ui::twips(720) - ui::twips(120), ui::twips(660 + 780 * i), ui::twips(1200),
                       ui::twips(300));
        boxes[i] = new QLineEdit(frame);
        boxes[i]->setGeometry(ui::twips(1920 - 120), ui::twips(600 + 780 * i), ui::twips(1695),
                              ui::twips(375));
        ui::setBoxLength(boxes[i], 8);
    }
    account_ = boxes[0];
    account_->setObjectName(QStringLiteral("txt帳號"));
    password_ = boxes[1];
    password_->setObjectName(QStringLiteral("txt密碼"));
    password_->setEchoMode(QLineEdit::Password);
    // Keeps an input method from composing characters in the password box.
    password_->setAttribute(Qt::WA_InputMethodEnabled, false);

    auto* ok = new QPushButton(QStringLiteral(" 確 定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    ok->setGeometry(ui::twips(840), ui::twips(2460), ui::twips(1395), ui::twips(645));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral(" 取 消     "), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    cancel->setGeometry(ui::twips(2580), ui::twips(2460), ui::twips(1395), ui::twips(645));
    cancel->setAutoDefault(false);
    setTabOrder(account_, password_);
    setTabOrder(password_, ok);
    setTabOrder(ok, cancel);
    connect(ok, &QPushButton::clicked, this, [this] { 儲存資料(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Enter moves on as Tab does; text is selected on focus; the row is read when it first shows.
    auto* frameKeys = new ui::SingleRecordFrame(this);
    // Leaves construction free of database access, and an error message then has a visible window
    // to belong to.
    frameKeys->onFirstShow([this] { 取得資料(); });
    ui::CenterForm(this);
}

// An empty password box can mean that there is no row, that the password is empty, or that the
// sealed value does not open under the current key.
void SmsSettingsWindow::取得資料() {
    ui::BusyCursor busy;
    try {
        const SmsAccount a = ReadSmsAccount(SmsKey(admin::installationSettingsPath()));
        account_->setText(a.帳號);
        password_->setText(a.密碼);
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("取得資料錯誤"), this);
    }
}

// The pending entry is settled first, as it can still be refused and stop the save. After a
// database error the method returns before accept(), so the typed values stay in the boxes for
// another try.
void SmsSettingsWindow::儲存資料() {
    if (!ui::EndFigureEntries(this)) return; // a figure past its box, refused in it
    ui::BusyCursor busy;
    try {
        SaveSmsAccount({account_->text(), password_->text()}, SmsKey(admin::installationSettingsPath()));
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("儲存資料錯誤"), this);
        return;
    }
    busy.done();
    accept();
}

// The QPointer turns null when the window is deleted, so the next call builds a new one instead of
// returning a dead pointer.
QWidget* createSmsSettingsWindow() {
    static QPointer<SmsSettingsWindow> instance;
    if (!instance) instance = new SmsSettingsWindow;
    return instance;
}

} // namespace mailing
