/*
 * Composes a free text message for one or more numbers and sends it at once or at a reserved time.
 * The constructor only builds the window; its first activation fills the text, the schedule lists,
 * the account and the phrases. Lookups add names to the text and numbers to the list. Sending goes
 * through a check first and then takes the values from the widgets again, including the hidden
 * account fields. The window asks before closing unless the close came from its own command or
 * Esc.
 */
#include "mailing/sms_window.h"

#include "admin/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_windows.h"
#include "mailing/sms_common.h"
#include "sms/sms_texts.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/record_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>

namespace mailing {

namespace {
QRect at(int left, int top, int width, int height) {
    return {ui::twips(left), ui::twips(top), ui::twips(width), ui::twips(height)};
}
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    // A wider face than the form's font keeps its right edge, next to the field it names.
    if (const int need = l->sizeHint().width(); need > r.width())
        l->setGeometry(qMax(0, r.right() + 1 - need), r.top(), need, r.height());
    return l;
}
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
}
} // namespace

SmsWindow::SmsWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frm手機簡訊作業"));
    setWindowTitle(QStringLiteral("手機簡訊作業"));
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    setFont(font);

    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct B {
        const char *key, *caption, *tip;
    };
    for (const B& b : {B{"save", "    儲存    ", "儲存(F8)"}, B{"print", "    列印    ", "列印(F4)"},
                       B{"exit", "    離開    ", "離開"}, B{"設定", "設定", "設定"}}) {
        // Captured by value in the handler below, because this string and b end with the loop
        // step.
        const QString key = QString::fromUtf8(b.key);
        QAction* a = ui::addToolbarKey(toolbar_, key, QString::fromUtf8(b.caption), QString::fromUtf8(b.tip));
        connect(a, &QAction::triggered, this, [this, key] { toolbarClicked(key); });
    }

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (const char* t : {"目前筆數", "總筆數", "系統日期"})
        bar->addWidget(new QLabel(QString::fromUtf8(t), bar));
    bar->addWidget(new QLabel(core::pcToday().toString(QStringLiteral("yyyy/MM/dd")), bar));

    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pic基本資料"));
    setCentralWidget(page);
    label(page, ui::arrayName(QStringLiteral("Label3"), 2), QStringLiteral("罐頭簡訊 :"),
          at(2460, 360, 1080, 240));
    phrases_ = new QComboBox(page);
    phrases_->setObjectName(QStringLiteral("cbo罐頭簡訊"));
    phrases_->setGeometry(at(3600, 300, 4575, 360));
    auto* paste = button(page, QStringLiteral("scmd貼上"), QStringLiteral("貼上"), at(8280, 300, 675, 345));
    label(page, ui::arrayName(QStringLiteral("Label4"), 0), QStringLiteral("簡訊內容："),
          at(1200, 720, 1200, 240));
    text_ = new QPlainTextEdit(page);
    text_->setObjectName(QStringLiteral("txt簡訊內容"));
    text_->setGeometry(at(2460, 660, 6495, 1410));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* customers =
        button(page, QStringLiteral("scmd客戶"), QStringLiteral("客戶"), at(9000, 660, 855, 435));
    auto* vendors =
        button(page, QStringLiteral("scmd廠商"), QStringLiteral("廠商"), at(9000, 1200, 855, 435));
    count_ = label(page, QStringLiteral("lbl字元"), QString(), at(2460, 2100, 6495, 300));
    label(page, ui::arrayName(QStringLiteral("Label4"), 1), QStringLiteral("手機號碼："),
          at(1200, 2880, 1200, 240));
    numbers_ = new QPlainTextEdit(page);
    numbers_->setObjectName(QStringLiteral("txt手機號碼"));
    numbers_->setGeometry(at(2460, 2820, 6495, 1410));
    numbers_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* book =
        button(page, QStringLiteral("scmd通訊錄"), QStringLiteral("通訊錄"), at(9000, 2820, 915, 435));
    QFont small = font;
    small.setPointSize(9);
    const QString hints[2] = {
        QStringLiteral("可輸入多個手機號碼，以半形逗號「,」分隔，例如：0912345678,0987654321"),
        QStringLiteral("國際手機號碼前加半形「+」，例如：+85291234567,+8613912345678")};
    // These take indexes 3 and 4 of the Label4 names; 0 to 2 belong to the field captions.
    for (int i = 0; i < 2; ++i) {
        auto* hint = new QLabel(hints[i], page);
        hint->setObjectName(ui::arrayName(QStringLiteral("Label4"), 3 + i));
        hint->setFont(small);
        hint->setGeometry(at(2460, 4320 + 240 * i, 8000, 240));
    }
    label(page, ui::arrayName(QStringLiteral("Label4"), 2), QStringLiteral("傳送形式："),
          at(1200, 5340, 1200, 240));
    QFont bold = font;
    bold.setBold(true);
    const char* kinds[2] = {"立即傳送", "預約傳送"};
    for (int i = 0; i < 2; ++i) {
        kind_[i] = new QRadioButton(QString::fromUtf8(kinds[i]), page);
        kind_[i]->setObjectName(ui::arrayName(QStringLiteral("opt傳送形式"), i));
        kind_[i]->setGeometry(at(2460, 5280 + 480 * i, 1335, 375));
        kind_[i]->setFont(bold);
    }
    // Radio buttons with the same parent exclude one another, so checking one is enough. Index 0
    // is sending at once; reservedMoment() tests index 1.
    kind_[0]->setChecked(true);
    label(page, ui::arrayName(QStringLiteral("Label3"), 0), QStringLiteral("民國 :"),
          at(3960, 5820, 600, 240));
    const char* names[5] = {"cbo年", "cbo月", "cbo日", "cbo時", "cbo分"};
    const char* units[5] = {"年", "月", "日", "時", "分"};
    const int lefts[5] = {4620, 5760, 6780, 7800, 8820};
    // Each list at least as wide as its longest entry needs, its unit right after it.
    int x = ui::twips(lefts[0]);
    for (int i = 0; i < 5; ++i) {
        moment_[i] = new QComboBox(page);
        moment_[i]->setObjectName(QString::fromUtf8(names[i]));
        // A throwaway entry as wide as the longest real one, so that sizeHint() can measure the
        // list; it is cleared again below and FillScheduleLists() adds the real entries later.
        moment_[i]->addItem(i == 0 ? QStringLiteral("000") : QStringLiteral("00"));
        // The planned position holds unless the previous unit label reaches into it. If that label
        // ends at pixel 380, x is 384, and a list planned at 376 starts at 384 instead.
        x = qMax(x, ui::twips(lefts[i]));
        const int width = qMax(ui::twips(i == 0 ? 795 : 675), moment_[i]->sizeHint().width());
        moment_[i]->setGeometry(x, ui::twips(5760), width, ui::twips(360));
        moment_[i]->clear();
        auto* unit = label(page, ui::arrayName(QStringLiteral("Label3"), 3 + i), QString::fromUtf8(units[i]),
                           QRect(x + width + 1, ui::twips(5820), ui::twips(300), ui::twips(240)));
        x = unit->geometry().right() + 4;
    }
    auto* send =
        button(page, QStringLiteral("scmd傳送訊息"), QStringLiteral("傳送訊息"), at(2460, 6240, 1455, 615));
    send->setFont(bold);
    // The account and the pieces are kept in hidden fields, as the window reads them.
    account_ = new QLineEdit(page);
    account_->setObjectName(QStringLiteral("txt帳號"));
    password_ = new QLineEdit(page);
    password_->setObjectName(QStringLiteral("txt密碼"));
    password_->setEchoMode(QLineEdit::Password);
    account_->hide();
    password_->hide();
    for (int i = 0; i < 6; ++i) {
        pieces_[i] = new QLineEdit(page);
        pieces_[i]->setObjectName(ui::arrayName(QStringLiteral("txt簡訊內容1"), i));
        pieces_[i]->hide();
    }
    setTabOrder(text_, numbers_);

    // Connected before prepare() sets the first text, so the count and the hidden pieces are
    // filled from the start.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
    connect(paste, &QPushButton::clicked, this, [this] { AppendAtEnd(text_, phrases_->currentText()); });
    connect(customers, &QPushButton::clicked, this, [this] { pickIntoText(false); });
    connect(vendors, &QPushButton::clicked, this, [this] { pickIntoText(true); });
    connect(book, &QPushButton::clicked, this, [this] { pickNumber(); });
    connect(send, &QPushButton::clicked, this, [this] { sendClicked(); });

    setFixedSize(ui::twips(11910), ui::twips(8205));
    ui::CenterForm(this);
}

// Later activations skip the block, so returning to the window does not wipe what was typed. The
// flag drops before prepare() because closing an error box raised in there activates the window
// again.
bool SmsWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && FirstActivation) {
        FirstActivation = false;
        // Keeps input away from the widgets while they are being filled; the focus can only be set
        // once the window is enabled again.
        setEnabled(false);
        prepare();
        setEnabled(true);
        text_->setFocus();
    }
    return QMainWindow::event(e);
}

// The account and the phrases are read under separate catches, so trouble with one does not stop
// the other from loading. The text and the schedule lists are filled first and need no database.
void SmsWindow::prepare() {
    text_->setPlainText(QStringLiteral("<Zirtech>\n"));
    FillScheduleLists();
    取得資料();
    phrases_->clear();
    try {
        // Declared inside the try block, so it is destroyed before the catch runs and the error
        // box does not appear under a busy cursor.
        ui::BusyCursor busy;
        phrases_->addItems(CannedPhrases());
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("依類別項目取得片語資料錯誤"), this);
    }
    // The opening text ends in a line break, so the caret lands on the empty line after it.
    QTextCursor c = text_->textCursor();
    c.movePosition(QTextCursor::End);
    text_->setTextCursor(c);
}

// Fills the hidden fields that SendSms() reads. On an error they keep what they held before.
void SmsWindow::取得資料() {
    try {
        ui::BusyCursor busy;
        const SmsAccount a = ReadGatewayAccount();
        account_->setText(a.帳號);
        password_->setText(a.密碼);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得資料錯誤"), this);
    }
}

void SmsWindow::FillScheduleLists() {
    const QDate today = core::pcToday();
    const QTime now = core::pcTime();
    // ROC years count from 1912 as year 1: 2024 gives 113, and the list offers 113 and 114. The
    // following year is there for reservations that run past New Year.
    const int year = today.year() - 1911;
    moment_[0]->clear();
    moment_[0]->addItems({QString::number(year), QString::number(year + 1)});
    // Index 0 is only a filler for the year, since the loop starts at 1. The day list runs to 31
    // whichever month is chosen.
    const int first[5] = {0, 1, 1, 0, 0}, last[5] = {0, 12, 31, 23, 59};
    for (int i = 1; i < 5; ++i) {
        moment_[i]->clear();
        for (int v = first[i]; v <= last[i]; ++v)
            moment_[i]->addItem(QString::number(v));
    }
    // Preselects the current moment. Months and days start at 1, so their index is one less than
    // the value: May is index 4. Hours and minutes start at 0 and need no shift.
    moment_[0]->setCurrentIndex(0);
    moment_[1]->setCurrentIndex(today.month() - 1);
    moment_[2]->setCurrentIndex(today.day() - 1);
    moment_[3]->setCurrentIndex(now.hour());
    moment_[4]->setCurrentIndex(now.minute());
}

// Runs on every change of the text, whether typed, pasted or appended by a lookup.
void SmsWindow::textChanged() {
    const QString text = text_->toPlainText();
    const QStringList pieces = sms::SplitMessage(text);
    PieceCount = int(pieces.size());
    // value(i) gives an empty string past the end of the list, so a text that got shorter also
    // clears the fields it no longer needs: with 3 pieces, fields 0 to 2 are set and 3 to 5
    // emptied. PieceCount holds the full number, even above six. Sending does not use these
    // fields, as SendText splits the text again.
    for (int i = 0; i < 6; ++i)
        pieces_[i]->setText(pieces.value(i));
    count_->setText(sms::CountText(text));
}

// Columns 1 and 2 of the picked row are appended with a space between them and a line break after,
// so several picks in a row stand on separate lines. Without a pick the text stays untouched.
void SmsWindow::pickIntoText(bool vendors) {
    auto& lookup = app::state().Lookup;
    lookup.LookupSearchText.clear();
    lookups::showLookup(vendors ? lookups::廠商輔助視窗1() : lookups::客戶輔助視窗1(), this);
    if (lookups::foundCode().isEmpty()) return;
    AppendAtEnd(text_, lookup.FoundRow[1].toString().trimmed() + QStringLiteral(" ") +
                           lookup.FoundRow[2].toString().trimmed() + QStringLiteral("\n"));
}

// Adds one number to the comma-separated list instead of replacing it. A picked row that yields no
// number brings a warning and leaves the list as it was.
void SmsWindow::pickNumber() {
    auto& lookup = app::state().Lookup;
    lookup.LookupSearchText.clear();
    lookups::showLookup(lookups::業務輔助視窗1(), this);
    if (lookups::foundCode().isEmpty()) return;
    const QString number = sms::DigitsOnly(lookup.FoundRow[2].toString()).trimmed();
    if (number.isEmpty()) {
        ui::warn(QStringLiteral("沒填手機號號碼！"), QStringLiteral("訊息"), this);
    } else {
        // A comma goes in only when something stands before it. With 0912345678 in the box,
        // picking 0987654321 gives 0912345678,0987654321; after a trailing comma, or in an empty
        // box, the number is added alone. The trimmed copy serves only for this test, so spaces or
        // line breaks at the end do not hide a comma.
        const QString field = numbers_->toPlainText().trimmed();
        AppendAtEnd(numbers_,
                    (!field.isEmpty() && !field.endsWith(u',') ? QStringLiteral(",") : QString()) + number);
        return;
    }
    // Reached only after the warning: adds nothing, but puts the caret at the end and the focus
    // back in the box.
    AppendAtEnd(numbers_, QString());
}

// An empty list means sending at once, and both the check and SendSms() rely on that. Otherwise it
// holds five numbers in the order year, month, day, hour, minute, with the year in ROC form, such
// as 113, 5, 9, 14, 30.
QList<int> SmsWindow::reservedMoment() const {
    if (!kind_[1]->isChecked()) return {};
    QList<int> m;
    for (QComboBox* c : moment_)
        m << c->currentText().toInt();
    return m;
}

void SmsWindow::sendClicked() {
    // The current moment is built on the ROC date because the reserved year is an ROC year too.
    const QString now = core::TodayRoc() + core::pcTime().toString(QStringLiteral("HHmm"));
    const QString refusal =
        sms::CheckBeforeSending(text_->toPlainText(), numbers_->toPlainText(), reservedMoment(), now);
    if (!refusal.isEmpty()) {
        // A refusal ends here with all entries kept, so the user can correct them and press the
        // button again.
        ui::warn(refusal, QStringLiteral("警告"), this);
        return;
    }
    SendSms();
}

// Expects the check in sendClicked() to have passed. ReserveTime is called only with a filled
// list; an empty one becomes an empty text, which SendText takes as sending at once.
void SmsWindow::SendSms() {
    const QList<int> moment = reservedMoment();
    ShowSendResult(SendText({account_->text(), password_->text()}, numbers_->toPlainText(),
                            text_->toPlainText(), moment.isEmpty() ? QString() : sms::ReserveTime(moment)),
                   this);
}

void SmsWindow::toolbarClicked(const QString& key) {
    // close() may delete this window, and so may something that happens while the modal window is
    // open. The QPointer then turns null, and the toolbar is not touched afterwards.
    QPointer<SmsWindow> self(this);
    // Stops a second click from starting another command while this one is running.
    toolbar_->setEnabled(false);
    if (key == u"exit") {
        // Has to be set before close(), because closeEvent() runs inside that call and would
        // otherwise ask.
        closingByCommand_ = true;
        close();
    } else if (key == u"設定") {
        // The gateway account, modal.
        admin::openModalWindow(QStringLiteral("frm手機簡訊設定"), this);
    }
    if (self) toolbar_->setEnabled(true);
}

void SmsWindow::keyPressEvent(QKeyEvent* e) {
    // The keypad flag is masked out, so it does not matter whether it is set. Esc together with
    // Shift, Ctrl or Alt goes on to the base class.
    if (e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        closingByCommand_ = true;
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// Closing from the title bar asks first, and a refusal ignores the event, which keeps the window
// open with its contents.
void SmsWindow::closeEvent(QCloseEvent* e) {
    if (!closingByCommand_ && !ui::ask(QStringLiteral("確定離開系統嗎？"), ui::appTitle(), this)) {
        e->ignore();
        return;
    }
    // Cleared once used, so if the same window is shown again, its next close from the title bar
    // asks again.
    closingByCommand_ = false;
    QMainWindow::closeEvent(e);
}

// Returns the existing window while there is one; once it is deleted, the QPointer is null and a
// new window is built, which loads its data afresh on activation.
QWidget* createSmsWindow() {
    static QPointer<SmsWindow> instance;
    if (!instance) instance = new SmsWindow;
    return instance;
}

} // namespace mailing
