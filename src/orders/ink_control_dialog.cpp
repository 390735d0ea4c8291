#include "orders/ink_control_dialog.h"

#include "core/text.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

namespace {

constexpr int kInkGridRows = 50;

void inkMessage(QWidget* parent, const QString& text, const QString& title, ui::Icon icon) {
    ui::message({text, title, icon, false}, parent);
}

} // namespace

InkControlDialog::InkControlDialog(const QString& orderNo, const InkFolders& folders, QWidget* parent)
    : OrderDetailDialog(QStringLiteral("frm訂單墨控"), QStringLiteral("墨控"), orderNo, parent),
      folders_(folders) {
    auto* layout = new QVBoxLayout(this);
    grid_ = new ui::SheetGrid(kInkGridRows, 4, this);
    const QStringList headings{"版號", "最後異動日期", "匯入", "匯出"};
    const int widths[] = {30, 12, 6, 6};
    for (int c = 1; c <= 4; ++c) {
        grid_->setColText(c, headings[c - 1]);
        grid_->setColWidthChars(c, widths[c - 1]);
    }
    ui::SetSheetRowHeight(400, grid_);
    grid_->setMinimumSize(ui::twips(8400), ui::twips(3600));
    layout->addWidget(grid_, 1);
    auto* row = new QHBoxLayout;
    delete_ = new QPushButton(QStringLiteral("明細刪除"), this);
    delete_->setObjectName(QStringLiteral("cmd刪除"));
    lookup_ = new QPushButton(QStringLiteral("輔助(F9)"), this);
    lookup_->setObjectName(QStringLiteral("cmd輔助"));
    lookup_->setEnabled(false); // no lookup for plates
    ui::setBackColor(lookup_, ui::silver());
    row->addWidget(delete_);
    row->addWidget(lookup_);
    row->addStretch();
    layout->addLayout(row);
    addButtons(layout, QStringLiteral("離開"), QString());
    delete_->setEnabled(false);

    connect(delete_, &QPushButton::clicked, this, &InkControlDialog::deleteRow);
    grid_->holdLineKey(delete_, [this] { return RowCount; });
    connect(grid_, &ui::SheetGrid::clicked, this, &InkControlDialog::cellClicked);
    connect(grid_, &ui::SheetGrid::selectionChanged, this,
            [this] { ui::EnableIfRowInRange(RowCount, grid_, delete_); });
    connect(grid_, &ui::SheetGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers, bool* handled) {
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool printable = key >= 0x20 && key < Qt::Key_Escape;
        if (!enter && !printable && key != Qt::Key_Delete && key != Qt::Key_F2) return;
        if (!ui::IsPreviousRowFilled(grid_)) {
            if (printable) {
                inkMessage(this, QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"),
                           ui::Icon::Warning);
                *handled = true;
            }
            return;
        }
        if (key == Qt::Key_Delete || key == Qt::Key_F2 || (printable && grid_->Col() != 1)) *handled = true;
    });
    connect(grid_, &ui::SheetGrid::endEdit, this, [this](int row, int col, QString* text, bool* cancel) {
        if (col != 1) {
            *cancel = true; // only the plate column is typed into
            return;
        }
        // A text past the cell is cut, a figure refused in it.
        if (ui::FitEntryLength(grid_, row, col, text, 100, QStringLiteral("最多只可輸入100個字!"), this) ==
            ui::EntryLength::Refused)
            return;
        ui::afterEvent(this, [this] {
            ui::ExtendRowCount(RowCount, grid_);
            ui::EnableIfRowInRange(RowCount, grid_, delete_);
            grid_->setFocus();
        });
    });
}

void InkControlDialog::load() {
    RowCount = 0;
    asLoaded_ = InkPlatesAsLoaded(orderKey());
    const QVector<InkPlate> plates = LoadInkPlates(orderKey());
    for (int i = 0; i < plates.size() && i < kInkGridRows; ++i) {
        grid_->setTextRC(i + 1, 1, plates[i].value(0));
        grid_->setTextRC(i + 1, 2, plates[i].value(1));
    }
    RowCount = int(std::min<qsizetype>(plates.size(), kInkGridRows));
    ui::EnableIfRowInRange(RowCount, grid_, delete_);
    grid_->setFocus();
}

int InkControlDialog::save() {
    QVector<InkPlate> plates;
    for (int r = 1; r <= RowCount; ++r)
        plates << InkPlate{grid_->TextRC(r, 1), grid_->TextRC(r, 2)};
    // A failed save keeps the dialog open with its rows.
    return runSave([&] { SaveInkPlates(orderKey(), plates, &asLoaded_); }) == 0 ? 0 : 9;
}

void InkControlDialog::reject() {
    if (loadFailed())
        QDialog::reject();
    else
        confirm();
}

void InkControlDialog::deleteRow() {
    if (!ui::DeleteSheetLine(RowCount, grid_)) return;
    grid_->setFocus();
}

void InkControlDialog::cellClicked(int row, int col) {
    if (row < 1 || col < 1 || row > RowCount) return;
    const QString plate = grid_->TextRC(row, 1).trimmed();
    if (plate.isEmpty()) return;
    if (grid_->Row() != row) grid_->SetActiveCell(row, col);
    if (col == 4)
        ExportInkFiles(plate);
    else if (col == 3)
        ImportInkFiles(plate);
}

bool InkControlDialog::askForMedium(const QString& prompt) {
    for (;;) {
        if (!ui::message({prompt, QStringLiteral("訊息"), ui::Icon::Question, true}, this)) return false;
        if (QDir(folders_.media).isReadable()) return true;
    }
}

bool InkControlDialog::copy(const QVector<QPair<QString, QString>>& files) {
    QProgressDialog progress(QStringLiteral("複製中…"), QStringLiteral("取消"), 0, int(files.size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    CopyHooks hooks;
    hooks.overwrite = [this](const QString& target) {
        return ui::ask(QStringLiteral("檔案「%1」已存在, 是否取代?").arg(QFileInfo(target).fileName()),
                       QStringLiteral("詢問"), this);
    };
    hooks.progress = [&progress](int done, int) {
        progress.setValue(done);
        return !progress.wasCanceled();
    };
    QString error;
    switch (CopyFiles(files, hooks, &error)) {
    case CopyResult::Done:
        return true;
    case CopyResult::Cancelled:
        inkMessage(this, QStringLiteral("操作中止"), QString(), ui::Icon::None);
        return false;
    case CopyResult::Failed:
        inkMessage(this, error, QStringLiteral("錯誤"), ui::Icon::Error);
        return false;
    }
    return false;
}

void InkControlDialog::stampRow() {
    grid_->setTextRC(grid_->Row(), 2, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
}

void InkControlDialog::ImportInkFiles(const QString& plate) {
    if (const QString problem = PlateNameProblem(plate); !problem.isEmpty()) {
        inkMessage(this, problem, QStringLiteral("錯誤"), ui::Icon::Warning);
        return;
    }
    const QString target = QDir(folders_.folder).filePath(plate.trimmed());
    if (!QDir().mkpath(target)) {
        inkMessage(this, QStringLiteral("無法建立資料夾: ") + target, QStringLiteral("匯入錯誤"),
                   ui::Icon::Error);
        return;
    }
    if (!askForMedium(QStringLiteral("請插入要匯入的磁片!"))) return;
    QVector<QPair<QString, QString>> files;
    for (const QFileInfo& f : QDir(folders_.media).entryInfoList(QDir::Files, QDir::Name))
        files.append({f.filePath(), QDir(target).filePath(f.fileName())});
    if (!copy(files)) return;
    stampRow();
    inkMessage(this, QStringLiteral("匯入完畢!"), QStringLiteral("訊息"), ui::Icon::Information);
}

void InkControlDialog::ExportInkFiles(const QString& plate) {
    if (const QString problem = PlateNameProblem(plate); !problem.isEmpty()) {
        inkMessage(this, problem, QStringLiteral("錯誤"), ui::Icon::Warning);
        return;
    }
    if (!QDir(folders_.folder).exists()) {
        inkMessage(this, QStringLiteral("請先建立『") + folders_.folder + QStringLiteral(" 』資料夾"),
                   QStringLiteral("錯誤"), ui::Icon::Warning);
        return;
    }
    const QStringList sources = ExportSources(folders_.folder, plate);
    if (sources.isEmpty()) {
        inkMessage(this, QStringLiteral("沒有搜尋到符合的資料夾!"), QStringLiteral("訊息"),
                   ui::Icon::Information);
        return;
    }
    // One blank medium per file, each written under the same name.
    for (const QString& source : sources) {
        if (!askForMedium(QStringLiteral("請插入空白磁片!"))) return;
        if (!copy({{source, QDir(folders_.media).filePath(QStringLiteral("55555555.txt"))}})) return;
    }
    stampRow();
    inkMessage(this, QStringLiteral("匯出完畢!"), QStringLiteral("訊息"), ui::Icon::Information);
}

} // namespace orders
