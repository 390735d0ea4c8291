/*
 * Builds three small modal dialogs and trades their values with the opener through
 * app::state().CopyDialog, since the show functions return nothing. Each constructor lays out its
 * controls, wires the two buttons to confirm and cancel, and reads or clears its part of that
 * state, so the opener's values must be in place before a show function is called. A confirm hands
 * its values over only once the checks pass; otherwise it reports and keeps the dialog open. Two
 * of the dialogs share the helpers that pad, limit and check a seven-character ROC date.
 */
#include "ui/common_dialogs.h"

#include "core/state.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/rocdate.h"
#include "ui/modal.h"

namespace ui {

namespace {

QString todayRoc() { return core::TodayRoc(); }
// Text that is not exactly seven characters after trimming reaches DateOfRoc as an empty string,
// so a short text such as 11305 is not handed over for parsing. DateDialog tests the result with
// isValid before using it.
QDate dateOfRoc(const QString& roc) { return core::DateOfRoc(roc.trimmed().size() == 7 ? roc.trimmed() : QString()); }
void padControlDate(QLineEdit* box) {
    PadControlDate(box, 0);
}
// Both tests must pass: CheckRocDate has to return 0 and the trimmed text has to be empty or seven
// long, so six characters fail even where CheckRocDate accepts them.
bool rocDateOk(const QString& text) { return core::CheckRocDate(text.trimmed()) == 0 && (text.trimmed().isEmpty() || text.trimmed().size() == 7); }

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
QLineEdit* box(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}
// Completes a date box when it loses the focus.
class PadOnLeave : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // A box being destroyed is no longer a line edit: nothing to complete then.
        if (e->type() == QEvent::FocusOut)
            if (auto* box = qobject_cast<QLineEdit*>(o)) padControlDate(box);
        return false;
    }
};
void dateBox(QLineEdit* e) {
    ui::setBoxLength(e, 7);
    filterKeys(e, 1);
    e->installEventFilter(new PadOnLeave(e));
}

} // namespace

CopyRecordDialog::CopyRecordDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm複製資料"));
    setWindowTitle(QStringLiteral("複製資料"));
    auto* v = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* g = new QGridLayout(frame);
    numberLabel_ = new QLabel(frame);
    numberLabel_->setObjectName(QStringLiteral("lbl單號"));
    dateLabel_ = new QLabel(frame);
    dateLabel_->setObjectName(QStringLiteral("lbl日期"));
    number_ = box(QStringLiteral("txt單號"), frame);
    date_ = box(QStringLiteral("txt日期"), frame);
    g->addWidget(numberLabel_, 0, 0);
    g->addWidget(number_, 0, 1);
    g->addWidget(dateLabel_, 1, 0);
    g->addWidget(date_, 1, 1);
    v->addWidget(frame);
    auto* b = new QHBoxLayout;
    auto* ok = button(QStringLiteral("scmd複製"), QStringLiteral("確 定"), this);
    auto* no = button(QStringLiteral("scmd取消"), QStringLiteral("取 消"), this);
    b->addWidget(ok);
    b->addWidget(no);
    v->addLayout(b);
    connect(ok, &QPushButton::clicked, this, &CopyRecordDialog::confirm);
    connect(no, &QPushButton::clicked, this, &CopyRecordDialog::cancel);

    InitFormControls(this);
    const QString kind = app::state().CopyDialog.CopySourceKind;
    // Labels and number length by what is copied; an unknown kind keeps the order labels.
    QString what = QStringLiteral("訂單");
    // The length for 傳票 and for an unknown kind; the branches below lower it to 9, and 材料 raises
    // it to 15 further down.
    int length = 11;
    if (kind == QStringLiteral("訂單"))
        length = 9;
    else if (kind == QStringLiteral("報價單") || kind == QStringLiteral("採購")) {
        // The label adds 單號 itself, so only two characters are kept: 報價單 gives 報價 and the label
        // 新報價單號:, while 採購 is already two long and stays whole.
        what = kind.left(2);
        length = 9;
    } else if (kind == QStringLiteral("傳票"))
        what = kind;
    numberLabel_->setText(QStringLiteral("新") + what + QStringLiteral("單號:"));
    dateLabel_->setText(QStringLiteral("新") + what + QStringLiteral("日期:"));
    if (kind == QStringLiteral("材料")) {
        numberLabel_->setText(QStringLiteral("新材料代號:"));
        length = 15;
        // The date box is hidden but not skipped: showEvent still fills it with today, and confirm
        // still checks it and stores it in PickedDate.
        dateLabel_->hide();
        date_->hide();
    }
    ui::setBoxLength(number_, length);
    upperKeys(number_);
    limitBig5Bytes(number_, length);
    dateBox(date_);
    limitBig5Bytes(date_, 7);
    installFormKeys(this);
    CenterForm(this);
}

void CopyRecordDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dialog can get further show events, for example when it is hidden and shown again; the
    // flag keeps those from overwriting what has been typed.
    if (activated_) return;
    activated_ = true;
    number_->setText(app::state().CopyDialog.CopySourceKey);
    date_->setText(todayRoc());
    number_->setFocus();
}

void CopyRecordDialog::confirm() {
    // Padding normally comes with the focus-out, but confirm can run while the box still has the
    // focus, so the text is completed here before it is checked.
    padControlDate(date_);
    if (!rocDateOk(date_->text())) {
        warn(QStringLiteral("「日期」輸入錯誤!"), QStringLiteral("錯誤"), this);
        date_->setFocus();
        date_->selectAll();
        return;
    }
    if (number_->text().trimmed().isEmpty()) {
        error(QStringLiteral("「單號」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        number_->setFocus();
        return;
    }
    auto& c = app::state().CopyDialog;
    // The field that brought the source's number in now carries the new number out, so an opener
    // that still needs the old number has to keep its own copy.
    c.CopySourceKey = number_->text().trimmed();
    c.PickedDate = date_->text().trimmed();
    c.CopyConfirmed = true;
    accept();
}

void CopyRecordDialog::cancel() {
    app::state().CopyDialog.CopyConfirmed = false;
    reject();
}

QuickSearchDialog::QuickSearchDialog(QWidget* parent, OrderExistsFn exists)
    : QDialog(parent), exists_(std::move(exists)) {
    setObjectName(QStringLiteral("frm速查"));
    setWindowTitle(QStringLiteral("速查"));
    auto* v = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("訂單單號:"), this));
    number_ = box(QStringLiteral("txt訂單單號"), this);
    ui::setBoxLength(number_, 9);
    upperKeys(number_);
    line->addWidget(number_);
    v->addLayout(line);
    auto* b = new QHBoxLayout;
    auto* ok = button(QStringLiteral("scmd確定"), QStringLiteral("確 定"), this);
    auto* no = button(QStringLiteral("scmd取消"), QStringLiteral("取 消"), this);
    b->addWidget(ok);
    b->addWidget(no);
    v->addLayout(b);
    connect(ok, &QPushButton::clicked, this, &QuickSearchDialog::confirm);
    connect(no, &QPushButton::clicked, this, &QuickSearchDialog::cancel);
    // Enter in the box is 確 定; elsewhere it moves on.
    connect(number_, &QLineEdit::returnPressed, this, &QuickSearchDialog::confirm);
    installFormKeys(this);
    InitFormControls(this);
    CenterForm(this);
    // Cleared while the dialog is built, so a result from an earlier search cannot be taken for
    // this one's, however the dialog is closed.
    app::state().CopyDialog.QuickLookupResult.clear();
}

void QuickSearchDialog::confirm() {
    auto& c = app::state().CopyDialog;
    const QString no = number_->text().trimmed();
    c.QuickLookupResult.clear();
    // An empty box closes the dialog as accepted with an empty result, so acceptance alone does
    // not mean that an order was found.
    if (no.isEmpty()) {
        accept();
        return;
    }
    bool found = false;
    try {
        // The cursor object lives only inside the try block, so it is gone before any of the
        // messages below is shown.
        BusyCursor busy;
        found = exists_(no);
    } catch (const db::Error& e) {
        // Nothing is taken as found when the search could not run.
        error(e.text(), QStringLiteral("搜尋訂單單號錯誤"), this);
        number_->setFocus();
        number_->selectAll();
        return;
    }
    if (found) {
        c.QuickLookupResult = no;
        accept();
        return;
    }
    warn(QStringLiteral("找不到訂單單號「") + no + QStringLiteral("」!"), QStringLiteral("訊息"), this);
    number_->setFocus();
    number_->selectAll();
}

void QuickSearchDialog::cancel() {
    app::state().CopyDialog.QuickLookupResult.clear();
    reject();
}

DateDialog::DateDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm日期"));
    setWindowTitle(QStringLiteral("日期"));
    auto* v = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("選取日期:"), this));
    date_ = box(QStringLiteral("txt日期"), this);
    dateBox(date_);
    line->addWidget(date_);
    v->addLayout(line);
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("MonthView1"));
    v->addWidget(calendar_);
    auto* b = new QHBoxLayout;
    auto* ok = button(QStringLiteral("scmd確定"), QStringLiteral("確 定"), this);
    auto* no = button(QStringLiteral("scmd取消"), QStringLiteral("取 消"), this);
    b->addWidget(ok);
    b->addWidget(no);
    v->addLayout(b);
    connect(ok, &QPushButton::clicked, this, &DateDialog::confirm);
    connect(no, &QPushButton::clicked, this, &DateDialog::cancel);
    // A click on a day, or Enter on the calendar, writes the day as a ROC date.
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate d) { date_->setText(core::RocOf(d)); });
    connect(calendar_, &QCalendarWidget::activated, this, [this](QDate d) { date_->setText(core::RocOf(d)); });
    installFormKeys(this);
    InitFormControls(this);
    CenterForm(this);
    const QString picked = app::state().CopyDialog.PickedDate;
    date_->setText(picked);
    const QDate d = dateOfRoc(picked);
    // An empty or unreadable PickedDate puts the calendar on today while the box keeps the text as
    // given: setSelectedDate emits neither clicked nor activated, so the handlers above do not
    // rewrite the box.
    calendar_->setSelectedDate(d.isValid() ? d : core::pcToday());
}

void DateDialog::confirm() {
    padControlDate(date_);
    if (!rocDateOk(date_->text())) {
        warn(QStringLiteral("「日期」輸入錯誤!"), QStringLiteral("錯誤"), this);
        date_->setFocus();
        return;
    }
    app::state().CopyDialog.PickedDate = date_->text().trimmed();
    accept();
}

void DateDialog::cancel() {
    // PickedDate is left alone, so after a cancel the opener reads back the date it passed in.
    reject();
}

void showCopyDialog(QWidget* parent) {
    CopyRecordDialog d(parent);
    ui::runModal(d);
}
void showQuickSearch(QWidget* parent, OrderExistsFn exists) {
    QuickSearchDialog d(parent, std::move(exists));
    ui::runModal(d);
}
void showDateDialog(QWidget* parent) {
    DateDialog d(parent);
    ui::runModal(d);
}

} // namespace ui
