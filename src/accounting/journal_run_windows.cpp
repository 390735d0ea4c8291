/*
 * Builds the entry windows of the batch audit and the cheque cashing run and reports how each run
 * ended. A create function hands out the one open window of its kind, the first show fills in
 * default dates, and the confirm button calls run. The accounting functions signal refusals and
 * database errors by exceptions, which run turns into messages; after a refusal the focus returns
 * to a box for correction. After a success the audit window stays open, while the cashing window
 * closes.
 */
#include "accounting/journal_run_windows.h"

#include "accounting/journal_runs.h"
#include "accounting/posting.h"
#include "core/rocdate.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace accounting {

namespace {

QPushButton* runButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

// The length is 5 for an ROC month (yyymm) and 8 for the cashing date. It only limits typing, so
// the text must still be checked as a date.
QLineEdit* digitsBox(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    ui::setBoxLength(e, maxLength);
    ui::filterKeys(e, 1);
    return e;
}

// The box's month as leaving it completes it (a leading zero for one digit short).
QString completedMonth(const QLineEdit* box) {
    // The padding is done on a copy: "9901" is judged as "09901" while the box still shows what
    // was typed.
    QString month = box->text();
    core::PadRocDate(month, 5);
    return month.trimmed();
}

// The message comes first, because a message box takes the focus away. Selecting the text
// afterwards lets the next key replace the refused entry.
void refusedRun(const VoucherRefused& r, QWidget* parent, QLineEdit* focus) {
    ui::warn(r.message(), r.title(), parent);
    focus->setFocus();
    ui::SelectAllText(focus);
}

} // namespace

BatchAuditWindow::BatchAuditWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm整批審單作業"));
    setWindowTitle(QStringLiteral("整批審單作業"));
    // Closing deletes the window, which clears the QPointer in createBatchAuditWindow, so the next
    // opening builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    auto* caption = new QLabel(QStringLiteral("年　　月:"), this);
    caption->setObjectName(QStringLiteral("lbl代號"));
    from_ = digitsBox(this, "txt年月_起", 5);
    to_ = digitsBox(this, "txt年月_末", 5);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(from_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("～"), this), 0, 2);
    grid->addWidget(to_, 0, 3);
    for (QLineEdit* e : {from_, to_})
        connect(e, &QLineEdit::editingFinished, e, [e] {
            // Only a valid month is completed on leaving the box; anything else stays as typed
            // until run refuses it.
            if (IsAuditMonth(completedMonth(e))) ui::PadControlDate(e, 5);
        });
    auto* ok = runButton(this, "scmd確定", " 確 定     ");
    auto* cancel = runButton(this, "scmd取消", " 取 消     ");
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 3);
    connect(ok, &QPushButton::clicked, this, &BatchAuditWindow::run);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    ui::installFormKeys(this);
    ui::CenterForm(this);
}

void BatchAuditWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window can be shown more than once. The flag keeps months the user has typed from being
    // overwritten by the defaults.
    if (!firstActivation_) return;
    firstActivation_ = false;
    // The default range is the whole current year: with today as 1130520 the boxes get 11301 and
    // 11312.
    const QString year = core::TodayRoc().left(3);
    from_->setText(year + QStringLiteral("01"));
    to_->setText(year + QStringLiteral("12"));
    from_->setFocus();
    ui::SelectAllText(from_);
}

void BatchAuditWindow::run() {
    // The months are checked before the question, as the run checks them again; a month
    // refused stays in its box as typed, completed only once taken.
    for (QLineEdit* e : {from_, to_}) {
        if (!IsAuditMonth(completedMonth(e))) {
            refusedRun(VoucherRefused(QStringLiteral("「年月」日期輸入錯誤！"), QStringLiteral("錯誤"), true),
                       this, e);
            return;
        }
    }
    // AuditMonths trims its months but does not pad them, so the boxes must hold all five digits
    // before their text is passed on.
    ui::PadControlDate(from_, 5);
    ui::PadControlDate(to_, 5);
    if (!ui::ask(QStringLiteral("確定要進行整批審單作業嗎?"), QStringLiteral("詢問"), this)) return;
    try {
        // The busy cursor's object lives inside the try block, so it is destroyed before any of
        // the messages below is shown.
        ui::BusyCursor busy;
        AuditMonths(from_->text(), to_->text());
    } catch (const VoucherRefused& r) {
        // The exception names the box at fault. Any name other than that of the last month, an
        // empty one included, leads to the first month.
        refusedRun(r, this, r.focus() == u"txt年月_末" ? to_ : from_);
        return;
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("整批審單錯誤"), this);
        return;
    }
    ui::warn(QStringLiteral("整批審單成功!!"), QStringLiteral("執行結果"), this);
}

ChequeCashingWindow::ChequeCashingWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm票據兌現作業"));
    setWindowTitle(QStringLiteral("票據兌現作業"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    auto* explain = new QLabel(QStringLiteral("把已到期之應收票據及應付票據，並產生兌現傳票。"), this);
    explain->setObjectName(QStringLiteral("Label2"));
    auto* caption = new QLabel(QStringLiteral("到期日："), this);
    caption->setObjectName(QStringLiteral("lbl日期"));
    limit_ = digitsBox(this, "txt年月", 8);
    grid->addWidget(explain, 0, 0, 1, 3);
    grid->addWidget(caption, 1, 0);
    grid->addWidget(limit_, 1, 1);
    start_ = runButton(this, "scmd結轉", " 確 定     ");
    auto* cancel = runButton(this, "scmd取消", " 取 消     ");
    grid->addWidget(start_, 2, 1);
    grid->addWidget(cancel, 2, 2);
    connect(start_, &QPushButton::clicked, this, &ChequeCashingWindow::run);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    ui::installFormKeys(this);
    ui::CenterForm(this);
}

void ChequeCashingWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!firstActivation_) return;
    firstActivation_ = false;
    // Cheques due up to and including today are the default choice.
    limit_->setText(core::TodayRoc());
}

void ChequeCashingWindow::run() {
    // No second run while one is working.
    start_->setEnabled(false);
    // Declared outside the try block because the message after it needs the counts.
    CashingResult result;
    try {
        ui::BusyCursor busy;
        result = CashCheques(limit_->text());
    } catch (const VoucherRefused& r) {
        // The window stays open after a refusal, so the button has to work again for a corrected
        // date. The other ways out below enable it for themselves.
        start_->setEnabled(true);
        refusedRun(r, this, limit_);
        return;
    } catch (const db::Error& e) {
        start_->setEnabled(true);
        ui::error(e.text(), QStringLiteral("票據兌現作業錯誤"), this);
        return;
    }
    start_->setEnabled(true);
    ui::warn(CashingMessage(result), QStringLiteral("訊息"), this);
    // Closing also leads to the window's deletion, so it comes last.
    close();
}

QWidget* createBatchAuditWindow() {
    // While the window is open, another call returns the same one with its months as typed.
    // QPointer turns null once the window is deleted, so no dangling pointer is returned.
    static QPointer<BatchAuditWindow> instance;
    if (!instance) instance = new BatchAuditWindow;
    return instance;
}

QWidget* createChequeCashingWindow() {
    // Today's date is filled in anew only when a closed window has been replaced by a new one.
    static QPointer<ChequeCashingWindow> instance;
    if (!instance) instance = new ChequeCashingWindow;
    return instance;
}

} // namespace accounting
