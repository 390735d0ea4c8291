/*
 * Builds the import dialog and runs the import from it. Start calls ImportMaterialFile directly
 * and waits for it, so the window repaints during the run only because the progress callback
 * processes events between batches. That callback copies the counts into the three labels and adds
 * the new refused codes to the list. Both buttons are disabled for the run and enabled after its
 * message box.
 */
#include "stock/material_import_window.h"

#include "stock/material_import.h"
#include "ui/fields.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace stock::materials {

namespace {
QLabel* importCounter(const QString& name, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(ui::twips(1200));
    return l;
}
} // namespace

// The widgets are parented to the dialog or to a group box in it, and Qt deletes them with it; the
// members only keep those that Start and ChooseFile use later.
MaterialImportDialog::MaterialImportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm物料基本資料_轉檔"));
    setWindowTitle(QStringLiteral("匯入「材料基本資料」"));
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QGridLayout;
    auto* format = new QRadioButton(QStringLiteral("DBF 資料"), this);
    format->setObjectName(QStringLiteral("opt資料_0"));
    format->setChecked(true);
    left->addWidget(new QLabel(QStringLiteral("資料庫格式:"), this), 0, 0);
    left->addWidget(format, 0, 1);
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("txt舊資料庫路徑"));
    path_->setMinimumWidth(ui::twips(4500));
    // The documents folder stands in for the drive root the older system started from.
    path_->setText(QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) +
                   QDir::separator());
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    choose->setObjectName(QStringLiteral("cmd開啟舊資料庫檔案"));
    // Push buttons in a QDialog are auto-default, so without this Enter in the path field could
    // press one of them.
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &MaterialImportDialog::ChooseFile);
    left->addWidget(new QLabel(QStringLiteral("來源檔路徑:"), this), 1, 0);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(choose);
    left->addLayout(pathRow, 1, 1);
    start_ = new QPushButton(QStringLiteral("開始匯入"), this);
    start_->setObjectName(QStringLiteral("cmd開始"));
    leave_ = new QPushButton(QStringLiteral("回前畫面"), this);
    leave_->setObjectName(QStringLiteral("cmd離開"));
    for (QPushButton* b : {start_, leave_})
        b->setAutoDefault(false);
    ui::installFormKeys(this);
    connect(start_, &QPushButton::clicked, this, &MaterialImportDialog::Start);
    connect(leave_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addWidget(leave_);
    buttons->addStretch();
    left->addLayout(buttons, 2, 0, 1, 2);
    top->addLayout(left, 1);

    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    auto* counts = new QGridLayout(panel);
    total_ = importCounter(QStringLiteral("lbl資料總筆數"), panel);
    // Shows counts.refused, which besides held codes includes rows with an unreadable date or a
    // control character.
    refused_ = importCounter(QStringLiteral("lbl重複筆數"), panel);
    imported_ = importCounter(QStringLiteral("lbl已轉檔筆數"), panel);
    // captions and values pair up by index, so a new counter needs an entry in both and a higher
    // loop bound.
    const char16_t* captions[] = {u"資料總筆數:", u"重複的筆數:", u"已匯入筆數:"};
    QLabel* values[] = {total_, refused_, imported_};
    for (int i = 0; i < 3; ++i) {
        counts->addWidget(new QLabel(QString::fromUtf16(captions[i]), panel), i, 0);
        counts->addWidget(values[i], i, 1);
    }
    top->addWidget(panel);
    v->addLayout(top);

    auto* frame = new QGroupBox(QStringLiteral("重複物料名稱"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fv = new QVBoxLayout(frame);
    list_ = new QListWidget(frame);
    list_->setObjectName(QStringLiteral("lst重複產品名稱"));
    fv->addWidget(list_);
    v->addWidget(frame, 1);
    resize(ui::twips(8400), ui::twips(6000));
}

void MaterialImportDialog::ChooseFile() {
    const QString chosen =
        ui::askOpenFileName(this, windowTitle(), path_->text(), QStringLiteral("產品資料 (*.dbf *.DBF)"));
    if (!chosen.isEmpty()) path_->setText(QDir::toNativeSeparators(chosen));
}

void MaterialImportDialog::Start() {
    // Clears what an earlier run left; when the same file is run again, the rows it stored are
    // refused as held.
    for (QLabel* l : {total_, refused_, imported_})
        l->setText(QStringLiteral("0"));
    list_->clear();
    start_->setEnabled(false);
    leave_->setEnabled(false);
    // Lets the zeros and the disabled buttons paint before the file is read.
    QApplication::processEvents();
    // refusedCodes grows over the run and comes whole each time: after a call with 3 codes, one
    // with 5 adds only the last two.
    int listed = 0;
    auto show = [&](const ImportCounts& c) {
        total_->setText(QString::number(c.total));
        refused_->setText(QString::number(c.refused));
        imported_->setText(QString::number(c.imported));
        for (; listed < c.refusedCodes.size(); ++listed)
            list_->addItem(c.refusedCodes[listed]);
        // Repaints but holds mouse and keyboard input back, so the dialog cannot be operated in
        // the middle of the import.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        ui::BusyCursor busy;
        ImportMaterialFile(QDir::fromNativeSeparators(path_->text()), show);
        // Ended by hand, since busy stays in scope while the box below is shown.
        busy.done();
        ui::inform(QStringLiteral("轉檔完畢!"), QStringLiteral("訊息"), this);
    } catch (const ImportFailed& e) {
        // ImportFailed is thrown before the first progress call, so the counters still read 0
        // here.
        ui::error(e.message(), QStringLiteral("轉檔錯誤"), this);
    }
    start_->setEnabled(true);
    leave_->setEnabled(true);
}

// No parent is set, so whoever receives the pointer owns the dialog.
QWidget* createMaterialImportDialog() {
    return new MaterialImportDialog;
}

} // namespace stock::materials
