/*
 * Builds and runs two modal dialogs. CopyPriceDialog takes a customer through a CodeField;
 * confirm() stores the choice in chosen_ before it accepts, so choose() can hand it back once the
 * modal run ends. PriceImportDialog takes a source path, asks before overwriting, then calls
 * ImportPriceTables directly from start(), so the dialog redraws only when the progress callback
 * lets events through. That callback drives the bar, the percentage and the last two status
 * panels.
 */
#include "masters/price_dialogs.h"

#include "core/state.h"
#include "db/db.h"
#include "masters/customer_lookup.h"
#include "masters/price_import.h"
#include "masters/price_store.h"
#include "ui/fields.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace masters {

CopyPriceDialog::CopyPriceDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm複製單價"));
    setWindowTitle(QStringLiteral("複製單價"));
    auto* v = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* g = new QGridLayout(frame);
    customer_ = new ui::CodeField({QStringLiteral("txt客戶代號"), QStringLiteral("scmd客戶代號"),
                                   QStringLiteral("lbl客戶簡稱"), QStringLiteral("客戶視窗")},
                                  customerLookupSource(), frame);
    customer_->setMaxLength(10);
    // codeBox() and nameLabel() reach through customer_, so neither may be called before the field
    // above has been created.
    ui::upperKeys(codeBox());
    g->addWidget(new QLabel(QStringLiteral("客戶代號:"), frame), 0, 0);
    g->addWidget(codeBox(), 0, 1);
    g->addWidget(customer_->button(), 0, 2);
    auto* caption = new QLabel(QStringLiteral("客戶名稱:"), frame);
    caption->setObjectName(QStringLiteral("lbl單號"));
    g->addWidget(caption, 1, 0);
    g->addWidget(nameLabel(), 1, 1, 1, 2);
    auto* ok = new QPushButton(QStringLiteral(" 確 定     "), frame);
    ok->setObjectName(QStringLiteral("scmd複製"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in the code box
    // would then press it.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral(" 取 消     "), frame);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    cancel->setAutoDefault(false);
    g->addWidget(ok, 2, 1);
    g->addWidget(cancel, 2, 2);
    v->addWidget(frame);

    // Goes to confirm() rather than straight to accept(), so the dialog cannot be accepted by this
    // button with an empty code.
    connect(ok, &QPushButton::clicked, this, &CopyPriceDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::installFormKeys(this);
    ui::CenterForm(this);
}

// Each failed check returns with the dialog still open and chosen_ as it was. A code of blanks
// only counts as empty, since the text is trimmed before the test.
void CopyPriceDialog::confirm() {
    if (!ui::EndCodeEntries(this)) return; // a customer's code no customer has
    if (codeBox()->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("「客戶」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        codeBox()->setFocus();
        return;
    }
    // Must be set before accept(): choose() reads it as soon as the modal run returns.
    chosen_ = ui::CodePick{customer_->code(), customer_->name(), {}};
    accept();
}

// The dialog lives on the stack here. chosen() returns a reference into it, but the return type is
// a value, so the pick is copied out before the dialog is destroyed.
std::optional<ui::CodePick> CopyPriceDialog::choose(QWidget* parent) {
    CopyPriceDialog dialog(parent);
    if (ui::runModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

PriceImportDialog::PriceImportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm單價資料轉檔"));
    setWindowTitle(QStringLiteral("單價資料轉檔"));
    auto* v = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("將備份資料庫中的單價資料轉進目前使用的資料庫"), this);
    note->setObjectName(QStringLiteral("Label2"));
    v->addWidget(note);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("來源檔路徑:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    row->addWidget(label);
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("txt舊資料庫路徑"));
    row->addWidget(path_, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("cmd開啟舊資料庫檔案"));
    browse->setAutoDefault(false);
    row->addWidget(browse);
    v->addLayout(row);
    auto* frame = new QGroupBox(QStringLiteral("完成進度"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto* fh = new QHBoxLayout(frame);
    progress_ = new QProgressBar(frame);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar draws no text of its own because percent_ shows the figure beside it.
    progress_->setTextVisible(false);
    fh->addWidget(progress_, 1);
    percent_ = new QLabel(frame);
    percent_->setObjectName(QStringLiteral("lbl總進度"));
    fh->addWidget(percent_);
    v->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    start_ = new QPushButton(QStringLiteral("開始轉檔"), this);
    start_->setObjectName(QStringLiteral("scmd開始"));
    start_->setAutoDefault(false);
    leave_ = new QPushButton(QStringLiteral("回前畫面"), this);
    leave_->setObjectName(QStringLiteral("scmd離開"));
    leave_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(leave_);
    v->addLayout(buttons);
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // Object names count from 1 while the array counts from 0. The first panel takes the spare
    // width for the notice; start() writes the table's name into the second and its row percentage
    // into the third.
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        bar->addWidget(panels_[i], i == 0 ? 1 : 0);
    }
    v->addWidget(bar);
    panels_[0]->setText(QStringLiteral("執行轉檔前請先確認其他電腦已經退出單價資料畫面!"));

    ui::installFormKeys(this);
    connect(browse, &QPushButton::clicked, this, &PriceImportDialog::chooseFile);
    connect(start_, &QPushButton::clicked, this, &PriceImportDialog::start);
    connect(leave_, &QPushButton::clicked, this, &QDialog::reject);
    ui::CenterForm(this);
}

// A cancelled choice comes back empty and leaves the path already in the box. The filter only
// narrows what is listed: the import tells the format from the file's first bytes, not from its
// extension.
void PriceImportDialog::chooseFile() {
    const QString path = ui::askOpenFileName(
        this, windowTitle(), QString(),
        QStringLiteral("資料庫檔案 (*.db *.mdb);;Zanthe 資料庫 (*.db);;Microsoft Access 資料庫(*.mdb)"));
    if (!path.isEmpty()) path_->setText(path);
}

// An empty path or a declined question returns with the dialog open and nothing touched. Past the
// question the dialog closes whatever the outcome, after one message.
void PriceImportDialog::start() {
    if (path_->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("請選擇來源檔路徑!"), QStringLiteral("訊息"), this);
        return;
    }
    if (!ui::ask(QStringLiteral("執行此項功能將會把目前單價資料刪除,將備份資料庫中的單價資料轉入,確定執行?"),
                 QStringLiteral("詢問"), this))
        return;
    // Both buttons stay off until the import and its closing message are over; they come back on
    // after the try block, on success and failure alike.
    start_->setEnabled(false);
    leave_->setEnabled(false);
    percent_->clear();
    progress_->setRange(0, 2);
    progress_->setValue(0);
    QString table;
    int tables = 0;
    // The password of the current connection wins; the one in the database settings is used only
    // when that is empty.
    const QString password = app::state().Connection.DatabasePassword.isEmpty()
                                 ? db::settings().password
                                 : app::state().Connection.DatabasePassword;
    try {
        ui::BusyCursor busy;
        const PriceImportCounts counts =
            ImportPriceTables(path_->text(), password, [&](const QString& name, int done, int total) {
                // The name changes on a table's first row, and the overall figures step then: the
                // first table shows 50 %, the second 100 %. The third panel counts rows within the
                // table, so row 30 of 120 shows 25 %.
                if (name != table) {
                    table = name;
                    progress_->setValue(++tables);
                    percent_->setText(QStringLiteral("%1 %").arg(qRound(tables * 100.0 / 2)));
                    panels_[1]->setText(name);
                }
                panels_[2]->setText(QStringLiteral("%1 %").arg(total ? qRound(done * 100.0 / total) : 100));
                // Lets the dialog repaint during the import, which still has its transaction open.
                // User input is held back, so no click or key is handled between two rows.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        busy.done();
        // A table without rows never calls the progress callback, so the bar may still be short of
        // 2 here and is filled by hand.
        progress_->setValue(2);
        percent_->setText(QStringLiteral("100 %"));
        QString done = QStringLiteral("單價資料轉檔完畢！");
        // Refused rows do not make the import fail; they are listed under the success message so
        // the user can enter them again.
        if (!counts.refused.isEmpty())
            done += QStringLiteral("\n\n下列資料含有控制字元，沒有轉入：\n") + counts.refused.join(u'\n');
        ui::inform(done, QStringLiteral("訊息"), this);
    } catch (const db::Error& e) {
        // The promise that nothing changed rests on ImportPriceTables writing in a single
        // transaction. The busy cursor object is already destroyed here, since the stack unwinds
        // before the handler runs.
        ui::error(e.text() + QStringLiteral("\n單價資料未變更。"), QStringLiteral("單價資料轉檔錯誤"), this);
    }
    start_->setEnabled(true);
    leave_->setEnabled(true);
    accept();
}

} // namespace masters
