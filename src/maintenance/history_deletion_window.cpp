/*
 * Builds the two dialogs for deleting history and for clearing the database, and runs them on the
 * user's word. Each dialog checks its input, asks for confirmation, calls the matching function of
 * the maintenance code under a wait pointer and shows the outcome once the pointer is back to
 * normal. Rights and other stations are not tested here; a refusal comes back in the result and is
 * shown like an error. The date boxes share one helper and a filter object that pads the entry
 * when the focus leaves.
 */
#include "maintenance/history_deletion_window.h"

#include "admin/installation_settings.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "maintenance/history_deletion.h"
#include "maintenance/maintenance_store.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace maintenance {

namespace {

QPushButton* deletionButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a date box
    // could then press a deletion button.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* dateBox(QWidget* parent, const QString& name, int length) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    ui::setBoxLength(e, length);
    e->setFixedWidth(ui::twips(1100));
    ui::filterKeys(e, 1);
    return e;
}

// Leaving the box pads a ROC date one digit short.
class PadOnLeave : public QObject {
public:
    // The box is also the parent, so the filter is deleted together with it and callers need not
    // keep the pointer.
    PadOnLeave(QLineEdit* box, int length) : QObject(box), box_(box), length_(length) {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) ui::PadControlDate(box_, length_);
        if (e->type() == QEvent::FocusIn) ui::SelectAllText(box_);
        // False lets the box handle the event as usual; the filter only adds to it.
        return false;
    }

private:
    QLineEdit* box_;
    int length_;
};

// Selecting the text lets the next key typed replace the wrong entry.
void refocus(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
}

QString currentUser() {
    return app::state().UserRights.CurrentUserName;
}

} // namespace

HistoryDeletionDialog::HistoryDeletionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm歷史資料刪除"));
    setWindowTitle(QStringLiteral("歷史資料刪除"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("年　月:"), this));
    yearMonth_ = dateBox(this, QStringLiteral("txt年月"), 5);
    new PadOnLeave(yearMonth_, 5);
    row->addWidget(yearMonth_);
    row->addWidget(new QLabel(QStringLiteral("(含此月份)"), this));
    row->addStretch();
    layout->addLayout(row);
    auto* explain = new QLabel(QStringLiteral("將刪除所填年月之前的歷史資料檔案"), this);
    explain->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(explain);
    auto* buttons = new QHBoxLayout;
    start_ = deletionButton(this, QStringLiteral("scmd開始"), QStringLiteral("確定刪除"));
    leave_ = deletionButton(this, QStringLiteral("scmd離開"), QStringLiteral("回前畫面"));
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(leave_);
    layout->addLayout(buttons);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->showMessage(QStringLiteral("執行資料刪除前請先確認其他電腦已經退出軟體!"));
    layout->addWidget(status);
    setMinimumWidth(ui::twips(6000)); // the status-bar warning shows whole
    connect(start_, &QPushButton::clicked, this, &HistoryDeletionDialog::startClicked);
    connect(leave_, &QPushButton::clicked, this, &QDialog::reject);

    yearMonth_->clear();
    // The name held by the process is set first and replaced only if the database can be read, so
    // the window opens even when the query fails.
    QString company = app::state().CompanyLetterhead.CompanyName;
    try {
        company = LoadLastRunTimes().companyName;
    } catch (const db::Error&) {
        // The process's company name stands in.
    }
    // Worked out once: a window left open past midnight still uses the date on which it was
    // opened.
    backupPath_ = HistoryBackupPath(admin::BackupFolder(), company, QDate::currentDate());
    ui::installFormKeys(this);
    ui::CenterForm(this);
}

// Empty and invalid input end early with the focus back in the box. Only a valid month followed by
// two Yes answers reaches the deletion.
void HistoryDeletionDialog::startClicked() {
    const QString text = yearMonth_->text();
    if (text.trimmed().isEmpty()) {
        ui::message({QStringLiteral("「年月」不可為空白!"), QStringLiteral("錯誤"), ui::Icon::Warning}, this);
        return refocus(yearMonth_);
    }
    // The box holds year and month only, so day 01 completes the date for the check: "11203" is
    // tested as "1120301". The result 9 means it is not a valid date.
    if (core::CheckRocDate(text + QStringLiteral("01")) == 9) {
        ui::message({QStringLiteral("「年月」日期輸入錯誤!"), QStringLiteral("錯誤"), ui::Icon::Warning},
                    this);
        return refocus(yearMonth_);
    }
    // Both buttons stay off from the first question until the result has been shown, so a second
    // click cannot start another run.
    start_->setEnabled(false);
    leave_->setEnabled(false);
    // Going through a number drops leading zeros for the question: "09905" is shown as year 99,
    // month 5.
    const QString y = QString::number(text.left(3).toInt()), m = QString::number(text.right(2).toInt());
    // The second question appears only after a Yes to the first.
    if (ui::ask(QStringLiteral("確定刪除%1年%2月之前的所有歷史資料?").arg(y, m), QStringLiteral("詢問"),
                this) &&
        ui::ask(QStringLiteral("您是否確定要刪除%1年%2月之前的所有歷史資料?").arg(y, m),
                QStringLiteral("詢問"), this))
        DeleteHistory(text);
    start_->setEnabled(true);
    leave_->setEnabled(true);
}

// The member has the same name as the function that does the work, so the call below needs the
// namespace; without it the compiler would look no further than the member.
void HistoryDeletionDialog::DeleteHistory(const QString& yearMonth) {
    DestructiveResult r;
    {
        // The inner block ends the wait pointer before the closing message is shown.
        ui::BusyCursor busy;
        r = maintenance::DeleteHistory(
            yearMonth, currentUser(), backupPath_, [this, &busy](const QString& advice) {
                // Called only on PostgreSQL, in the middle of the run: the wait pointer has to go
                // before the user is asked.
                busy.done();
                return ui::ask(advice + QStringLiteral("\n\n已在伺服器上備份資料庫，確定繼續刪除嗎？"),
                               QStringLiteral("詢問"), this);
            });
    }
    // A cancelled run stays silent because the user has just answered No. Refused and Failed both
    // show their message.
    if (r.kind == DestructiveResult::Done)
        ui::inform(QStringLiteral("資料刪除完畢！"), QStringLiteral("訊息"), this);
    else if (r.kind != DestructiveResult::Cancelled)
        ui::error(r.message, QStringLiteral("資料刪除錯誤"), this);
}

DatabaseClearingDialog::DatabaseClearingDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm資料庫資料清除"));
    setWindowTitle(QStringLiteral("資料庫資料清除"));
    auto* layout = new QVBoxLayout(this);
    auto* warning = new QLabel(QStringLiteral("注意：執行下面動作將永遠刪除資料。"), this);
    warning->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(warning);
    choice_ = new QButtonGroup(this);
    choice_->setObjectName(QStringLiteral("opt選擇"));
    auto* grid = new QGridLayout;
    const QString captions[] = {QStringLiteral("清除資料庫中所有資料。"),
                                QStringLiteral("清除資料庫中所有資料 。"), QStringLiteral("清除")};
    // The button ids 0, 1 and 2 are the ClearChoice values, and clearClicked passes the checked id
    // straight on. The order of the captions must therefore follow the enum.
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(captions[i], this);
        r->setObjectName(QStringLiteral("opt選擇_%1").arg(i));
        choice_->addButton(r, i);
        grid->addWidget(r, i, 0);
    }
    auto* keep = new QLabel(QStringLiteral("(但保留「片語」資料)。"), this);
    keep->setObjectName(QStringLiteral("lbl"));
    // This label finishes the second caption but is a separate widget; the filter makes a click on
    // it count as a click on that choice.
    keep->installEventFilter(this);
    grid->addWidget(keep, 1, 1, 1, 2);
    date_ = dateBox(this, QStringLiteral("txt會計日期"), 7);
    new PadOnLeave(date_, 0);
    grid->addWidget(date_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("之前(含此日)的會計資料。"), this), 2, 2);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* clear = deletionButton(this, QStringLiteral("cmd清除資料"), QStringLiteral("清除資料"));
    auto* leave = deletionButton(this, QStringLiteral("cmd離開"), QStringLiteral("回前畫面"));
    buttons->addStretch();
    buttons->addWidget(clear);
    buttons->addWidget(leave);
    layout->addLayout(buttons);
    connect(clear, &QPushButton::clicked, this, &DatabaseClearingDialog::clearClicked);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked comes from the user's click and not from setChecked, so the default chosen below
    // does not pull the focus into the date box.
    connect(choice_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == ClearVouchers) date_->setFocus();
    });
    date_->clear();
    // One choice is checked from the start, so checkedId does not return -1 in clearClicked.
    choice_->button(ClearKeepPhrases)->setChecked(true);
    ui::installFormKeys(this);
    ui::CenterForm(this);
}

// Only the label named "lbl" is acted on. The event is still handed to QDialog, so nothing is
// swallowed.
bool DatabaseClearingDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched->objectName() == QLatin1String("lbl") && event->type() == QEvent::MouseButtonRelease)
        choice_->button(ClearKeepPhrases)->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

// The date is checked only for the voucher choice; the other two ignore the box, whatever it
// holds.
void DatabaseClearingDialog::clearClicked() {
    const int choice = choice_->checkedId();
    if (choice == ClearVouchers) {
        // Padded here as well, so the checks do not depend on the box having lost the focus first.
        ui::PadControlDate(date_, 0);
        if (date_->text().trimmed().isEmpty()) {
            ui::message({QStringLiteral("「日期」欄位不可為空白!"), QStringLiteral("錯誤"), ui::Icon::Error},
                        this);
            date_->setFocus();
            return;
        }
        if (core::CheckRocDate(date_->text()) == 9) {
            ui::message({QStringLiteral("「日期」輸入錯誤!"), QStringLiteral("錯誤"), ui::Icon::Warning},
                        this);
            date_->setFocus();
            return;
        }
    }
    // One question serves all three choices, and a No leaves the dialog open and the database
    // unchanged.
    if (!ui::ask(QStringLiteral("確定清除資料嗎？"), QStringLiteral("詢問"), this)) return;
    DestructiveResult r;
    {
        ui::BusyCursor busy;
        r = ClearDatabase(choice, date_->text().trimmed(), currentUser());
    }
    // ClearDatabase does not return Cancelled, so the other branch stands for refused or failed.
    if (r.kind == DestructiveResult::Done)
        ui::inform(QStringLiteral("資料清除完畢！"), QStringLiteral("訊息"), this);
    else
        ui::error(r.message, QStringLiteral("刪除資料庫資料錯誤"), this);
}

// The dialog has no parent, so no parent widget will delete it.
QWidget* createHistoryDeletionWindow() {
    return new HistoryDeletionDialog;
}

QWidget* createDatabaseClearingWindow() {
    return new DatabaseClearingDialog;
}

} // namespace maintenance
