/*
 * Lets the user pick one of three master tables and a target file, then exports the table as text.
 * The radio button's index selects the table through masterExportChoice, the file is prepared in
 * memory, and it is written after the user has agreed to any changed characters. Errors of the
 * export end in a message box here.
 */
#include "maintenance/master_text_export.h"

#include "office/desktop.h"
#include "ui/fields.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace maintenance {

MasterExportDialog::MasterExportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm資料匯出"));
    setWindowTitle(QStringLiteral("資料匯出"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("選擇一項欲匯出的資料"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* column = new QVBoxLayout(frame);
    // The position is the index given to masterExportChoice, so captions and choices must keep the
    // same order.
    const char16_t* captions[] = {u"客戶資料", u"廠商資料", u"業務員資料"};
    for (int i = 0; i < 3; ++i) {
        options_[i] = new QRadioButton(QString::fromUtf16(captions[i]), frame);
        options_[i]->setObjectName(QStringLiteral("opt匯出資料_%1").arg(i));
        column->addWidget(options_[i]);
    }
    options_[0]->setChecked(true);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    start_ = new QPushButton(QStringLiteral("開始匯出"), this);
    start_->setObjectName(QStringLiteral("scmd確定"));
    leave_ = new QPushButton(QStringLiteral("回前畫面"), this);
    leave_->setObjectName(QStringLiteral("scmd離開"));
    buttons->addWidget(start_);
    buttons->addWidget(leave_);
    layout->addLayout(buttons);
    connect(start_, &QPushButton::clicked, this, [this] {
        start_->setEnabled(false);
        leave_->setEnabled(false);
        // Lets the buttons appear disabled before the export holds up the event loop; clicks
        // already waiting then meet disabled buttons and do not start a second export.
        QCoreApplication::processEvents();
        ExportMasterFile();
        start_->setEnabled(true);
        leave_->setEnabled(true);
    });
    connect(leave_, &QPushButton::clicked, this, &QDialog::reject);
    // The way to ask for the path is held in a member, so it can be replaced without touching the
    // export itself. It proposes the choice's file name in the default folder.
    chooseFile = [this](const MasterExportChoice& c) {
        return ui::askSaveFileName(this, c.dialogTitle,
                                   QDir(office::defaultFolder()).filePath(c.proposedName),
                                   QStringLiteral("Export Files 匯出檔案(*.txt)"));
    };
    ui::installFormKeys(this);
    ui::CenterForm(this);
    ui::InitFormControls(this);
}

int MasterExportDialog::choice() const {
    for (int i = 0; i < 3; ++i)
        if (options_[i]->isChecked()) return i;
    return 0;
}

void MasterExportDialog::ExportMasterFile() {
    const MasterExportChoice c = masterExportChoice(choice());
    const QString path = chooseFile ? chooseFile(c) : QString();
    // An empty path means a cancelled dialog, or no chooser set; the export ends without a
    // message.
    if (path.isEmpty()) return;
    ui::BusyCursor busy;
    try {
        // The whole table is read before the file is touched, so a read error or a "no" to the
        // question leaves an existing file as it is.
        const MasterExportFile file = PrepareMasterExport(c.table);
        // What the old code page cannot carry is changed only when the clerk has agreed to it.
        if (!file.changes.isEmpty()) {
            busy.done();
            if (!ui::ask(MasterExportQuestion(file.changes), QStringLiteral("詢問"), this)) return;
        }
        WriteMasterExport(file, path);
    } catch (const MasterExportError& e) {
        busy.done();
        ui::error(e.text, QStringLiteral("匯出資料錯誤"), this);
        return;
    }
    busy.done();
    ui::inform(QStringLiteral("資料匯出至檔案完畢!"), QStringLiteral("訊息"), this);
}

} // namespace maintenance
