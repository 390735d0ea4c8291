#include "ui/lookup_dialog.h"

#include "core/state.h"
#include "db/db.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

LookupDialog::LookupDialog(const QString& objectName, const QString& caption,
                           std::function<ListRows(const QString&)> fetch, const QVector<int>& widths,
                           bool multiSelect, QWidget* parent)
    : QDialog(parent), fetch_(std::move(fetch)), widths_(widths), multi_(multiSelect) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("txt搜尋"));
    v->addWidget(search_);
    grid_ = new ListGrid(this);
    grid_->applyGridColors();
    if (multi_) grid_->setSelectionMode(QAbstractItemView::MultiSelection);
    v->addWidget(grid_, 1);
    auto* b = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("確 定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* no = new QPushButton(QStringLiteral("取 消"), this);
    no->setObjectName(QStringLiteral("scmd取消"));
    ok->setAutoDefault(false);
    no->setAutoDefault(false);
    b->addStretch();
    b->addWidget(ok);
    b->addWidget(no);
    v->addLayout(b);
    connect(ok, &QPushButton::clicked, this, &LookupDialog::choose);
    connect(no, &QPushButton::clicked, this, &LookupDialog::cancel);
    connect(search_, &QLineEdit::returnPressed, this, &LookupDialog::refresh);
    connect(grid_, &ListGrid::recordRequested, this, [this] { choose(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
}

void LookupDialog::refresh() {
    BusyCursor busy;
    try {
        grid_->setColumnWidthsTwips(widths_);
        grid_->setRows(fetch_(search_->text().trimmed()));
    } catch (const db::Error& e) {
        busy.done();
        error(e.text(), QStringLiteral("查詢錯誤"), this);
    }
}

bool LookupDialog::run() {
    auto& l = app::state().Lookup;
    l.FoundRow.fill(QVariant());
    l.PickedRows.clear();
    l.DialogConfirmed = false;
    search_->setText(l.LookupSearchText);
    refresh();
    exec();
    return multi_ ? l.DialogConfirmed : !l.FoundRow[0].toString().isEmpty();
}

void LookupDialog::choose() {
    auto& l = app::state().Lookup;
    if (multi_) {
        l.PickedRows.clear();
        QList<int> rows;
        for (const QModelIndex& i : grid_->selectionModel()->selectedRows())
            rows << i.row();
        std::sort(rows.begin(), rows.end());
        for (int r : rows) {
            QVariantList row;
            for (int c = 0; c < grid_->columnCount(); ++c)
                row << grid_->cellText(r, c);
            l.PickedRows << row;
        }
        l.DialogConfirmed = true;
    } else {
        if (grid_->currentRow() < 0) return;
        l.FoundRow.fill(QVariant());
        const QStringList texts = grid_->currentRowTexts();
        for (int c = 0; c < texts.size() && c < int(l.FoundRow.size()); ++c)
            l.FoundRow[c] = texts[c].trimmed();
    }
    accept();
}

void LookupDialog::cancel() {
    auto& l = app::state().Lookup;
    l.FoundRow.fill(QVariant());
    l.DialogConfirmed = false;
    reject();
}

} // namespace ui
