/*
 * Lays out a fixed-size dialog in code and loads its data only when the window is first activated.
 * That load reads the company profile, the gateway account, the canned phrases and the customer's
 * contact, and the notice text is then composed from the short name and phone it stored, so the
 * two steps cannot be swapped. The user may edit the text, number and address before sending
 * through the gateway or opening a mail draft. The account read at the load serves the later
 * sends.
 */
#include "mailing/notice_window.h"

#include "admin/company_store.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_windows.h"
#include "mailing/sms_common.h"
#include "office/desktop.h"
#include "sms/sms_texts.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace mailing {

namespace {
// A static inside the function is built on first use, so it does not depend on the start-up order
// of other static objects. The reference lets the setter replace it; while it is empty, the PC
// clock is used.
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}
// Kept the same way as the clock; an empty function sends the draft to the desktop.
NoticeWindow::MailDraft& mailDraftHook() {
    static NoticeWindow::MailDraft d;
    return d;
}
QRect noticeRect(int left, int top, int width, int height) {
    return {ui::twips(left), ui::twips(top), ui::twips(width), ui::twips(height)};
}
QLabel* label(QWidget* parent, int index, const char* group, const QString& text, const QColor& color,
              const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(ui::arrayName(QString::fromUtf8(group), index));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    // QRect::right() is left + width - 1, hence the + 1 below. A label at left 100, width 80 has
    // right() 179; if its text needs 95, the new left is 179 + 1 - 95 = 85 and the right edge
    // stays at 179. Near the page's left border the start stops at 0 and the label grows to the
    // right instead.
    l->setGeometry(r);
    // A wider face than the form's font keeps its right edge, next to the field it names.
    if (const int need = l->sizeHint().width(); need > r.width())
        l->setGeometry(qMax(0, r.right() + 1 - need), r.top(), need, r.height());
    return l;
}
QPushButton* noticeButton(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one.
    b->setAutoDefault(false);
    return b;
}
} // namespace

// The clock is shared by all notice windows, so a test that sets it should hand in an empty
// function afterwards to get the PC time back.
void NoticeWindow::setClockForTests(std::function<QDateTime()> c) {
    clock() = std::move(c);
}
void NoticeWindow::setMailDraftForTests(MailDraft draft) {
    mailDraftHook() = std::move(draft);
}

// Only builds and connects widgets; nothing is read from the database here. The widgets belong to
// the dialog through their parents, so the raw pointers need no delete.
NoticeWindow::NoticeWindow(NoticeRequest request, QWidget* parent)
    : QDialog(parent), request_(std::move(request)) {
    setObjectName(QStringLiteral("frm手機簡訊作業1"));
    setWindowTitle(QStringLiteral("發簡訊"));
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    setFont(font);
    setFixedSize(ui::twips(7365), ui::twips(6090));

    auto* page = new QFrame(this);
    page->setObjectName(QStringLiteral("pic基本資料"));
    page->setFrameShape(QFrame::Panel);
    page->setGeometry(noticeRect(60, 60, 7215, 5955));
    label(page, 2, "Label3", QStringLiteral("簡訊片語:"), Qt::red, noticeRect(1620, 240, 1020, 240));
    phrases_ = new QComboBox(page);
    phrases_->setObjectName(QStringLiteral("cbo罐頭簡訊"));
    phrases_->setGeometry(noticeRect(2700, 180, 3675, 360));
    ui::setBackColor(phrases_, QColor(255, 255, 192));
    auto* paste = noticeButton(page, QStringLiteral("scmd貼上"), QStringLiteral("↓"), noticeRect(6360, 180, 315, 345));
    QFont small = font;
    small.setPointSize(9);
    paste->setFont(small);
    label(page, 0, "Label4", QStringLiteral("簡訊內容："), Qt::blue, noticeRect(300, 600, 1200, 240));
    text_ = new QPlainTextEdit(page);
    text_->setObjectName(QStringLiteral("txt簡訊內容"));
    text_->setGeometry(noticeRect(1560, 540, 5115, 1650));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label(page, 1, "Label4", QStringLiteral("手機號碼："), Qt::blue, noticeRect(300, 2760, 1200, 240));
    number_ = new QLineEdit(page);
    number_->setObjectName(QStringLiteral("txt手機號碼"));
    number_->setGeometry(noticeRect(1560, 2700, 1815, 390));
    // Goes with the 12-digit test in 取得資料; change the two together.
    ui::setBoxLength(number_, 12);
    auto* book =
        noticeButton(page, QStringLiteral("scmd通訊錄"), QStringLiteral("通訊錄"), noticeRect(3480, 2678, 915, 435));
    label(page, 2, "Label4", QStringLiteral("E-MAIL："), Qt::blue, noticeRect(420, 3660, 1020, 240));
    email_ = new QLineEdit(page);
    email_->setObjectName(QStringLiteral("txtEMAIL"));
    email_->setGeometry(noticeRect(1560, 3600, 5115, 390));
    auto* send =
        noticeButton(page, QStringLiteral("scmd傳送訊息"), QStringLiteral("發送簡訊"), noticeRect(1560, 4980, 1635, 675));
    auto* mail =
        noticeButton(page, QStringLiteral("scmdEMAIL"), QStringLiteral(" E-MAIL"), noticeRect(3420, 4980, 1575, 675));
    auto* leave =
        noticeButton(page, QStringLiteral("scmd離開"), QStringLiteral(" 離 開"), noticeRect(5220, 4980, 1395, 645));
    setTabOrder(text_, number_);
    setTabOrder(number_, email_);

    // Also fires when event() puts the notice in, so PieceCount is right before the user types
    // anything.
    connect(text_, &QPlainTextEdit::textChanged, this,
            [this] { PieceCount = int(sms::SplitMessage(text_->toPlainText()).size()); });
    connect(paste, &QPushButton::clicked, this, [this] { AppendAtEnd(text_, phrases_->currentText()); });
    connect(book, &QPushButton::clicked, this, [this] { pickFromBook(); });
    connect(send, &QPushButton::clicked, this, [this] { sendClicked(); });
    connect(mail, &QPushButton::clicked, this, [this] { mailDraft(); });
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
    ui::CenterForm(this);
}

// WindowActivate comes each time the window regains the focus, so the flag limits the load to the
// first. It is cleared before reading because a message box opened by 取得資料 activates this window
// again when it closes, which would start a second load.
bool NoticeWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && FirstActivation) {
        FirstActivation = false;
        setEnabled(false);
        取得資料(request_.customerCode);
        // The first pair of parentheses fetches the stored function, the second calls it.
        const QDateTime now = clock() ? clock()() : QDateTime(core::pcToday(), core::pcTime());
        // Runs even after a failed read, with whatever short name and phone are held at that
        // point.
        text_->setPlainText(NoticeText(request_.kind, companyShortName_, request_.jobName,
                                       app::state().CompanyLetterhead.CompanyPhone, now));
        // setPlainText leaves the caret at the start; typing should go on after the notice.
        QTextCursor c = text_->textCursor();
        c.movePosition(QTextCursor::End);
        text_->setTextCursor(c);
        // Must come before setFocus(), which does nothing on a widget that is still disabled.
        setEnabled(true);
        text_->setFocus();
    }
    return QDialog::event(e);
}

void NoticeWindow::keyPressEvent(QKeyEvent* e) {
    // No keys of its own: Esc does not close it, Enter does not press a button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // QDialog's own handler would reject on Esc and click a default button on Enter, so both
        // stop here. Enter typed in the text box is used up by that box as a line break and does
        // not get this far.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The steps share one try block: a db::Error keeps what was already stored and skips the rest. A
// customer without a row leaves the number and e-mail boxes as they are.
void NoticeWindow::取得資料(const QString& customerCode) {
    ui::BusyCursor busy;
    phrases_->clear();
    try {
        const admin::CompanyProfile p = admin::LoadCompanyProfile(1);
        // The notice uses at most the first four characters of the name; a shorter name is kept
        // whole.
        companyShortName_ = p.公司名稱.left(4);
        // Kept in the application state, from which event() takes it for the notice.
        app::state().CompanyLetterhead.CompanyPhone = p.電話.trimmed();
        account_ = ReadGatewayAccount();
        phrases_->addItems(CannedPhrases());
        if (const std::optional<CustomerContact> c = ReadCustomerContact(customerCode)) {
            const QString digits = sms::DigitsOnly(c->行動電話);
            // The length is tested after the digits are extracted. A number of 13 digits or more
            // is reported and left out rather than cut to fit, and the e-mail address is still
            // filled in.
            if (digits.size() > 12) {
                busy.done();
                ui::warn(QStringLiteral("客戶行動電話超過12碼，請確認號碼！"), QStringLiteral("警告"), this);
            } else {
                number_->setText(digits);
            }
            email_->setText(c->EMAIL);
        }
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("取得資料錯誤"), this);
    }
}

// The lookup hands its result back through the shared application state. Without a pick both boxes
// keep their contents; with one both are overwritten, from columns 2 and 3 of the found row, even
// if a column is empty.
void NoticeWindow::pickFromBook() {
    auto& lookup = app::state().Lookup;
    lookup.LookupSearchText.clear();
    lookups::showLookup(lookups::業務輔助視窗1(), this);
    if (lookups::foundCode().isEmpty()) return;
    number_->setText(sms::DigitsOnly(lookup.FoundRow[2].toString()).trimmed());
    email_->setText(lookup.FoundRow[3].toString().trimmed());
    number_->setFocus();
}

void NoticeWindow::sendClicked() {
    // The empty moment and empty current time stand for sending at once, as this window offers no
    // reservation. SendSms() does no checking itself and relies on this having passed.
    const QString refusal = sms::CheckBeforeSending(text_->toPlainText(), number_->text(), {}, QString());
    if (!refusal.isEmpty()) {
        ui::warn(refusal, QStringLiteral("警告"), this);
        return;
    }
    SendSms();
}

void NoticeWindow::SendSms() {
    ShowSendResult(SendText(account_, number_->text(), text_->toPlainText()), this);
}

// Does nothing unless the request's kind is 訂單. The body is the text as edited by the user, not
// the notice as first composed.
void NoticeWindow::mailDraft() {
    if (request_.kind != u"訂單") return;
    const QString to = email_->text().trimmed(), subject = QStringLiteral("完成通知"),
                  body = text_->toPlainText().trimmed();
    if (mailDraftHook())
        mailDraftHook()(this, to, subject, body);
    else
        office::OpenMailDraft(this, to, subject, body);
}

} // namespace mailing
