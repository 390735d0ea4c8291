/*
 * Builds the maintenance window and carries out what its buttons start. The work runs through
 * maintenance_store, and its stamps, codes and errors become labels and message boxes here.
 * Windows of other areas are opened by name through the callback given to the constructor, with a
 * message when the callback does not take the name. The half-sheet paper lives in app::state() and
 * is written to the database from there, so the state is set before SavePrinterSettings is called.
 * Slow work runs under a wait pointer, which is ended before a message box appears.
 */
#include "maintenance/maintenance_window.h"

#include "admin/half_sheet_paper.h"
#include "admin/installation_settings.h"
#include "admin/windows.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "maintenance/data_import_window.h"
#include "maintenance/maintenance_checks.h"
#include "maintenance/maintenance_store.h"
#include "report/report.h"
#include "ui/fields.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace maintenance {

namespace {

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    return f;
}

// The sunken panel and the minimum width keep a stamp that was never written visible as an empty
// field. 3600 twips are 2.5 inches, at 1440 to the inch.
QLabel* stampLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(ui::twips(3600));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QLineEdit* passwordBox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    ui::setBoxLength(e, 20);
    return e;
}

} // namespace

// Takes the callback over into openOther_, lays out two columns of frames and connects their
// buttons. The database is read last, because the loaders fill widgets made here. The object names
// are also lookup keys: findChild below and in LoadLastRunTimes finds buttons by them, so a
// renamed button must be renamed there too.
MaintenanceWindow::MaintenanceWindow(OpenOtherWindow opener, QWidget* parent)
    : QWidget(parent, Qt::Window), openOther_(std::move(opener)) {
    setObjectName(QStringLiteral("frm系統維護作業"));
    setWindowTitle(QStringLiteral("系統維護作業"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = toolbar->addAction(QStringLiteral("   離開   "));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    layout->addWidget(toolbar);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    auto* body = new QGridLayout;
    body->setContentsMargins(ui::twips(120), ui::twips(120), ui::twips(120), ui::twips(120));
    layout->addLayout(body);

    // Left: export, deletion, the maintenance buttons.
    auto* exportFrame = frame(this, QStringLiteral("Frame6"), QStringLiteral("資料轉出"));
    auto* exportRow = new QHBoxLayout(exportFrame);
    auto* toExcel =
        addButton(exportFrame, QStringLiteral("scmd轉出QUELM明細表"), QStringLiteral("轉出QUELM明細表"));
    exportRow->addWidget(toExcel);
    connect(toExcel, &QPushButton::clicked, this, [this] {
        openOther(QStringLiteral("frm系統維護作業_轉Excel"), QStringLiteral("轉出QUELM明細表"));
    });
    exportRow->addStretch();

    auto* deleteFrame = frame(this, QStringLiteral("Frame5"), QStringLiteral("資料刪除"));
    auto* deleteRow = new QHBoxLayout(deleteFrame);
    auto* history =
        addButton(deleteFrame, QStringLiteral("scmd歷史資料刪除"), QStringLiteral("歷史資料刪除"));
    deleteRow->addWidget(history);
    connect(history, &QPushButton::clicked, this, [this] {
        openOther(QStringLiteral("frm歷史資料刪除"), QStringLiteral("歷史資料刪除"));
        LoadLastRunTimes(); // the deletion note and flag, once the dialog has closed
    });
    deleteTime_ = stampLabel(deleteFrame, QStringLiteral("lbl刪除時間"));
    deleteRow->addWidget(deleteTime_, 1);

    auto* maintain = frame(this, QStringLiteral("Frame4"), QStringLiteral("資料維護"));
    auto* grid = new QGridLayout(maintain);
    // One row for each button of the frame: object name, caption and the window it opens. A null
    // window means that the loop connects nothing and the button gets its own connection after the
    // loop; a new row with a null window needs one as well.
    const struct {
        const char16_t *name, *caption, *window;
    } others[] = {
        {u"scmd資料匯出", u"資料匯出", u"frm資料匯出"}, {u"scmd資料轉檔", u"資料轉檔", u"frm資料轉檔"},
        {u"scmd資料匯入", u"資料匯入", nullptr},        {u"scmd帳款重整", u"帳款重整", u"frm帳款重整"},
        {u"scmd系統設定", u"系統設定", nullptr},        {u"scmd清除資料", u"清除資料", u"frm資料庫資料清除"},
        {u"scmd紙品重整", u"紙品重整", nullptr},        {u"scmd設定半張紙", u"設定半張紙", nullptr},
        {u"scmd刪除半張紙", u"刪除半張紙", nullptr},
    };
    int n = 0;
    for (const auto& o : others) {
        QPushButton* b = addButton(maintain, QString::fromUtf16(o.name), QString::fromUtf16(o.caption));
        // Three buttons to a row, filled from the left: the fifth entry has n = 4 and lands in row
        // 1, column 1, both counted from 0.
        grid->addWidget(b, n / 3, n % 3);
        ++n;
        if (o.window) {
            // Copied into the lambda by value, since these strings are gone long before the button
            // is clicked.
            const QString window = QString::fromUtf16(o.window), caption = QString::fromUtf16(o.caption);
            connect(b, &QPushButton::clicked, this, [this, window, caption] { openOther(window, caption); });
        }
    }
    // The loop keeps no pointers, so the buttons are looked up by name. This has to come after the
    // loop: before it findChild would return null and the connection would fail.
    connect(findChild<QPushButton*>(QStringLiteral("scmd資料匯入")), &QPushButton::clicked, this,
            &MaintenanceWindow::openDataImport);
    connect(findChild<QPushButton*>(QStringLiteral("scmd系統設定")), &QPushButton::clicked, this,
            [this] { admin::openSystemSettings(this); });
    connect(findChild<QPushButton*>(QStringLiteral("scmd紙品重整")), &QPushButton::clicked, this,
            [this] { AskAndRebuildPaperStock(this); });
    connect(findChild<QPushButton*>(QStringLiteral("scmd設定半張紙")), &QPushButton::clicked, this,
            &MaintenanceWindow::setHalfSheetClicked);
    connect(findChild<QPushButton*>(QStringLiteral("scmd刪除半張紙")), &QPushButton::clicked, this,
            &MaintenanceWindow::clearHalfSheetClicked);

    // Right: backup, compaction, password.
    auto* backup = frame(this, QStringLiteral("Frame2"), QStringLiteral("資料備份"));
    auto* backupGrid = new QGridLayout(backup);
    backupGrid->addWidget(new QLabel(QStringLiteral("資料備份目錄名稱:"), backup), 0, 0);
    backupPath_ = new QLineEdit(backup);
    backupPath_->setObjectName(QStringLiteral("txt資料備份目錄名稱"));
    backupPath_->setMinimumWidth(ui::twips(4200));
    backupGrid->addWidget(backupPath_, 0, 1);
    auto* browse = addButton(backup, QStringLiteral("cmd瀏覽"), QStringLiteral("..."));
    backupGrid->addWidget(browse, 0, 2);
    auto* doBackup = addButton(backup, QStringLiteral("cmd資料備份"), QStringLiteral("資料備份"));
    backupGrid->addWidget(doBackup, 1, 2);
    backupGrid->addWidget(new QLabel(QStringLiteral("上次資料備份時間:"), backup), 1, 0);
    backupTime_ = stampLabel(backup, QStringLiteral("lbl備份時間"));
    backupGrid->addWidget(backupTime_, 1, 1);
    connect(browse, &QPushButton::clicked, this, &MaintenanceWindow::browseClicked);
    connect(doBackup, &QPushButton::clicked, this, &MaintenanceWindow::backupClicked);

    auto* compact = frame(this, QStringLiteral("Frame3"), QStringLiteral("資料重整"));
    auto* compactRow = new QHBoxLayout(compact);
    compactRow->addWidget(new QLabel(QStringLiteral("上次資料重整時間:"), compact));
    compactTime_ = stampLabel(compact, QStringLiteral("lbl重整時間"));
    compactRow->addWidget(compactTime_, 1);
    auto* doCompact = addButton(compact, QStringLiteral("cmd資料重整"), QStringLiteral("資料重整"));
    compactRow->addWidget(doCompact);
    connect(doCompact, &QPushButton::clicked, this, &MaintenanceWindow::compactClicked);

    auto* password = frame(this, QStringLiteral("Frame1"), QStringLiteral("變更密碼"));
    auto* pwGrid = new QGridLayout(password);
    oldPassword_ = passwordBox(password, QStringLiteral("txt舊的密碼"));
    newPassword_ = passwordBox(password, QStringLiteral("txt新的密碼"));
    confirmPassword_ = passwordBox(password, QStringLiteral("txt確認新的密碼"));
    pwGrid->addWidget(new QLabel(QStringLiteral("舊的密碼:"), password), 0, 0);
    pwGrid->addWidget(oldPassword_, 0, 1);
    pwGrid->addWidget(new QLabel(QStringLiteral("新的密碼:"), password), 1, 0);
    pwGrid->addWidget(newPassword_, 1, 1);
    pwGrid->addWidget(new QLabel(QStringLiteral("確認新的密碼:"), password), 2, 0);
    pwGrid->addWidget(confirmPassword_, 2, 1);
    auto* change = addButton(password, QStringLiteral("cmd變更密碼"), QStringLiteral("變更密碼"));
    pwGrid->addWidget(change, 2, 2);
    connect(change, &QPushButton::clicked, this, &MaintenanceWindow::changePasswordClicked);

    body->addWidget(exportFrame, 0, 0);
    body->addWidget(deleteFrame, 1, 0);
    body->addWidget(maintain, 2, 0);
    body->addWidget(backup, 0, 1);
    body->addWidget(compact, 1, 1);
    body->addWidget(password, 2, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(status);

    ui::installFormKeys(this);
    ui::InitFormControls(this);
    // Needs the three stamp labels, the backup path box and the paper rebuild button, so it cannot
    // move above the code that makes them.
    LoadLastRunTimes();
    LoadPrinterSettings();
    ui::CenterForm(this);
}

QPushButton* MaintenanceWindow::addButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void MaintenanceWindow::notInVersion(const QString& caption) {
    ui::inform(QStringLiteral("「%1」功能尚未包含在這個版本中。").arg(caption), QStringLiteral("訊息"), this);
}

// The callback answers whether it took the name. An empty callback is tested first, because
// calling an empty std::function throws std::bad_function_call; both cases end in the same
// message, which names the caption and not the window.
void MaintenanceWindow::openOther(const QString& window, const QString& caption) {
    if (!openOther_ || !openOther_(window)) notInVersion(caption);
}

// Runs when the window is built and again after the history deletion dialog. A failed read is
// shown and not passed on: t then keeps its defaults, and the three stamp labels go blank.
void MaintenanceWindow::LoadLastRunTimes() {
    LastRunTimes t;
    {
        ui::BusyCursor busy;
        try {
            // The namespace is required: inside the class the plain name finds this member
            // function, which hides the store's function and returns nothing.
            t = maintenance::LoadLastRunTimes();
        } catch (const db::Error& e) {
            // Ends the wait pointer before the box opens, which waits for the user.
            busy.done();
            ui::error(e.text(), QStringLiteral("取得上次備份時間與重整時間錯誤"), this);
        }
    }
    backupTime_->setText(t.backup);
    compactTime_->setText(t.compaction);
    deleteTime_->setText(t.deletion);
    // A blank name, from the table or after a failed read, leaves the letterhead's present name
    // alone.
    if (!t.companyName.isEmpty()) app::state().CompanyLetterhead.CompanyName = t.companyName;
    // Each load puts the proposed path back, so a path typed by hand is replaced when the stamps
    // are read again. The proposal uses the name just read, not the one kept in the state.
    backupPath_->setText(DefaultBackupPath(admin::BackupFolder(), t.companyName, core::TodayRoc()));
    // The paper stock rebuild is not offered once history has been deleted.
    findChild<QPushButton*>(QStringLiteral("scmd紙品重整"))->setVisible(!t.historyDeleted);
}

// Brings the stored paper code into the application state. When the table has no row, found stays
// false and the code already in the state remains; a row with an empty code does replace it, since
// empty means that no half-sheet paper is set.
void MaintenanceWindow::LoadPrinterSettings() {
    ui::BusyCursor busy;
    try {
        bool found = false;
        const QString code = LoadHalfSheetPaper(&found);
        if (found) app::state().SystemSettings.HalfSheetPaper = code;
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("取得印表機資料錯誤"), this);
    }
}

// Writes what the state holds at the moment of the call, so callers change the state first. A
// database error is shown here and does not reach the caller.
void MaintenanceWindow::SavePrinterSettings() {
    ui::BusyCursor busy;
    try {
        SaveHalfSheetPaper(app::state().SystemSettings.HalfSheetPaper);
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("儲存印表機資料錯誤"), this);
    }
}

void MaintenanceWindow::setHalfSheetClicked() {
    const QString current = app::state().SystemSettings.HalfSheetPaper;
    bool numeric = false;
    const int number = current.toInt(&numeric);
    // An empty setting starts the list at the report engine's default paper. Text that is not a
    // number gives 0 from toInt, so the user is warned and the list starts without a match.
    const int start = current.isEmpty() ? report::defaultPaper() : number;
    if (!current.isEmpty() && (!numeric || !report::paperSizeTwips(number).isValid()))
        ui::warn(QStringLiteral("目前的半張紙設定「%1」不是可用的紙張，請重新選擇。").arg(current),
                 QStringLiteral("訊息"), this);
    // Returns a paper number, or 0 for cancel, so 0 can never be stored as a paper by this path.
    const int chosen = ChooseHalfSheetPaper(start, this);
    if (chosen == 0) return; // cancelled: the setting stays
    app::state().SystemSettings.HalfSheetPaper = QString::number(chosen);
    SavePrinterSettings();
}

void MaintenanceWindow::clearHalfSheetClicked() {
    app::state().SystemSettings.HalfSheetPaper = QStringLiteral("");
    SavePrinterSettings();
    ui::inform(QStringLiteral("設定半張紙資料刪除完畢!"), QStringLiteral("訊息"), this);
}

// The order check is handed over as a callback because CompactDatabase decides when it runs, and
// whether it runs at all: on PostgreSQL it is not called.
void MaintenanceWindow::compactClicked() {
    runFileWork([this] { return CompactDatabase([this] { RunOrderDataCheck(this); }); },
                QStringLiteral("資料庫已重整成功!"));
}

void MaintenanceWindow::backupClicked() {
    const QString path = backupPath_->text().trimmed();
    // path is captured by reference, which holds because runFileWork calls the work before it
    // returns. If the work were ever queued or moved to a thread, the lambda would need its own
    // copy.
    runFileWork([this, &path] { return BackupDatabase(path, [this] { RunOrderDataCheck(this); }); },
                QStringLiteral("資料庫已備份成功!"));
}

// Shared by compaction and backup, so both report in the same way: first the stamps that were
// written, then one message chosen by the kind of result. The text in done is used for Done alone;
// the other kinds bring their own message.
void MaintenanceWindow::runFileWork(const std::function<MaintenanceResult()>& work, const QString& done) {
    MaintenanceResult r;
    {
        ui::BusyCursor busy;
        try {
            r = work();
        } catch (const db::Error& e) {
            // When work() throws, r was never assigned: its kind is still the default Failed and
            // both stamps are empty. Adding the text is enough to reach the error box below and
            // leave the labels as they were.
            r.message = e.text();
        }
    }
    // A backup whose copy failed has still compacted: its stamp shows.
    if (!r.compactionStamp.isEmpty()) compactTime_->setText(r.compactionStamp);
    if (!r.backupStamp.isEmpty()) backupTime_->setText(r.backupStamp);
    if (r.kind == MaintenanceResult::Done)
        ui::inform(done, QStringLiteral("訊息"), this);
    else if (r.kind == MaintenanceResult::ServerKept)
        ui::inform(r.message, QStringLiteral("訊息"), this);
    else
        ui::error(r.message, QStringLiteral("錯誤"), this);
}

// The dialog starts from the path in the box. An empty answer means it was cancelled, and the box
// keeps its text.
void MaintenanceWindow::browseClicked() {
    const QString path = ui::askSaveFileName(this, QStringLiteral("資料備份"), backupPath_->text(),
                                             QStringLiteral("SQLite 資料庫(*.db)"));
    if (!path.isEmpty()) backupPath_->setText(path);
}

void MaintenanceWindow::changePasswordClicked() {
    // The two entries are compared exactly as typed, so "ab" and "ab " differ. This test comes
    // before the one for a blank password, so an empty new password with a filled confirmation is
    // reported as a mismatch. The old password stays in its box after either refusal.
    if (newPassword_->text() != confirmPassword_->text()) {
        ui::error(QStringLiteral("新的密碼與確認新的密碼不一樣!請重新輸入!"), QStringLiteral("訊息"), this);
        newPassword_->clear();
        confirmPassword_->clear();
        newPassword_->setFocus();
        return;
    }
    // Blanks alone count as no password: three spaces typed in both boxes pass the comparison
    // above and stop here, before the database is touched.
    if (newPassword_->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("新的密碼不可空白!"), QStringLiteral("訊息"), this);
        newPassword_->clear();
        confirmPassword_->clear();
        newPassword_->setFocus();
        return;
    }
    // Neither PasswordChanged (0) nor PasswordWrong (1). After a database error it stays -1, so
    // the error box is not followed by a second message.
    int result = -1;
    {
        ui::BusyCursor busy;
        try {
            result = ChangeUserPassword(app::state().UserRights.CurrentUserName, oldPassword_->text(),
                                        newPassword_->text());
        } catch (const db::Error& e) {
            busy.done();
            ui::error(e.text(), QStringLiteral("變更密碼錯誤"), this);
        }
    }
    if (result == PasswordChanged)
        ui::inform(QStringLiteral("密碼變更成功!"), QStringLiteral("訊息"), this);
    else if (result == PasswordWrong)
        ui::error(QStringLiteral("密碼輸入錯誤!"), QStringLiteral("訊息"), this);
    // Once the change was tried, the three boxes are emptied whatever the outcome, so no password
    // stays in the window.
    oldPassword_->clear();
    newPassword_->clear();
    confirmPassword_->clear();
    oldPassword_->setFocus();
}

// The import dialog can ask for the conversion window. The answer is copied out before the block
// ends, and the dialog is destroyed before the next window opens, so the two do not stand on top
// of each other.
void MaintenanceWindow::openDataImport() {
    bool conversion = false;
    {
        DataImportDialog dialog(openOther_, this);
        ui::runModal(dialog);
        conversion = dialog.conversionRequested();
    }
    // The same window name and caption as the 資料轉檔 button uses; a change to one belongs in both.
    if (conversion) openOther(QStringLiteral("frm資料轉檔"), QStringLiteral("資料轉檔"));
}

// Fills a list from the half-sheet choices and runs it as a modal dialog. The paper number travels
// as the item's data, so the result does not depend on the order or the wording of the list.
int ChooseHalfSheetPaper(int current, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlg半張紙"));
    dialog.setWindowTitle(QStringLiteral("設定半張紙"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("紙張大小:"), &dialog));
    auto* papers = new QComboBox(&dialog);
    papers->setObjectName(QStringLiteral("cbo紙張"));
    for (const auto& p : admin::HalfSheetPaperChoices()) {
        papers->addItem(p.name, p.number);
        // The entry just added is the last one, hence count() - 1. When current matches no paper,
        // the list stays on its first entry, which Qt selects by itself.
        if (p.number == current) papers->setCurrentIndex(papers->count() - 1);
    }
    layout->addWidget(papers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (ui::runModal(dialog) != QDialog::Accepted) return 0;
    // With an empty list there is no current data, and toInt gives 0, which the caller takes as a
    // cancel.
    return papers->currentData().toInt();
}

} // namespace maintenance
