/*
 * Runs a modal pick list whose search text and result travel through app::state().Lookup. A run
 * erases the former result, fills the grid and waits; choose writes the picked row or rows there
 * and closes the dialog, while cancelling or closing it leaves the result erased. A derived window
 * with its own layout has no search box or fetch function here, so it fills the grid itself and
 * uses the same steps for its result.
 */
#include "ui/lookup_dialog.h"

#include "core/state.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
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
    // Otherwise Enter in the search box, which runs the search, could also press one of these
    // buttons and close the dialog.
    ok->setAutoDefault(false);
    no->setAutoDefault(false);
    b->addStretch();
    b->addWidget(ok);
    b->addWidget(no);
    v->addLayout(b);
    connect(ok, &QPushButton::clicked, this, &LookupDialog::choose);
    connect(no, &QPushButton::clicked, this, &LookupDialog::cancel);
    connect(search_, &QLineEdit::returnPressed, this, &LookupDialog::refresh);
    // The key sent along is not needed, as choose reads the grid's current or selected rows.
    connect(grid_, &ListGrid::recordRequested, this, [this] { choose(); });
    connect(grid_, &ListGrid::cellDoubleClicked, this, [this] { choose(); });
}

LookupDialog::LookupDialog(const QString& objectName, const QString& caption, bool multiSelect,
                           QWidget* parent)
    : QDialog(parent), multi_(multiSelect), grid_(new ListGrid(this)), search_(nullptr) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    if (multi_) grid_->setSelectionMode(QAbstractItemView::MultiSelection);
    grid_->applyGridColors();
    eraseFoundRow();
}

void LookupDialog::eraseFoundRow() {
    app::state().Lookup.FoundRow.fill(QVariant());
}

void LookupDialog::handBackRow(int row, bool trimmed) {
    auto& found = app::state().Lookup.FoundRow;
    found.fill(QVariant());
    const bool exists = row >= 0 && row < grid_->rowCount();
    // Bounded on both sides: columns beyond the size of FoundRow are not handed back.
    for (int c = 0; c < grid_->columnCount() && c < int(found.size()); ++c) {
        const QString text = exists ? grid_->cellText(row, c) : QStringLiteral("");
        found[c] = trimmed ? text.trimmed() : text;
    }
}

void LookupDialog::handBackRows(const QVector<QVariantList>& rows) {
    auto& l = app::state().Lookup;
    l.PickedRows = rows;
    l.DialogConfirmed = true;
}

void LookupDialog::refresh() {
    if (!fetch_) return; // a window of its own layout fills its grid itself
    BusyCursor busy;
    try {
        // On the first run the grid has no columns yet. The widths are kept there and take effect
        // when setRows brings the columns in.
        grid_->setColumnWidthsTwips(widths_);
        grid_->setRows(fetch_(search_ ? search_->text().trimmed() : QString()));
    } catch (const db::Error& e) {
        // Ended before the message opens. When the fetch throws, setRows is not reached and the
        // grid keeps its former rows.
        busy.done();
        error(e.text(), QStringLiteral("查詢錯誤"), this);
    }
}

bool LookupDialog::run() {
    auto& l = app::state().Lookup;
    // A result left by an earlier lookup would otherwise pass for this one's, since the answer
    // below is read from the same shared state.
    eraseFoundRow();
    l.PickedRows.clear();
    l.DialogConfirmed = false;
    if (search_) {
        // The caller's text is shown whole, as the list is filtered by it, however long.
        if (boxLength(search_) < l.LookupSearchText.size())
            setBoxLength(search_, int(l.LookupSearchText.size()));
        search_->setText(l.LookupSearchText);
    }
    refresh();
    runModal(*this);
    // A single pick counts by its first column: a row with a blank there reads as nothing chosen,
    // even though the dialog was accepted.
    return multi_ ? l.DialogConfirmed : !l.FoundRow[0].toString().isEmpty();
}

void LookupDialog::choose() {
    if (multi_) {
        QList<int> rows;
        for (const QModelIndex& i : grid_->selectionModel()->selectedRows())
            rows << i.row();
        // Selected rows need not come in list order; marking row 5 and then row 2 hands back 2
        // before 5. With nothing marked, an empty list is still confirmed.
        std::sort(rows.begin(), rows.end());
        QVector<QVariantList> picked;
        for (int r : rows) {
            QVariantList row;
            for (int c = 0; c < grid_->columnCount(); ++c)
                row << grid_->cellText(r, c);
            picked << row;
        }
        handBackRows(picked);
    } else {
        // Without a current row the dialog stays open. A single row is handed back trimmed,
        // whereas the texts of a multiple pick above are kept as listed.
        if (grid_->currentRow() < 0) return;
        handBackRow(grid_->currentRow(), true);
    }
    accept();
}

void LookupDialog::cancel() {
    eraseFoundRow();
    app::state().Lookup.DialogConfirmed = false;
    reject();
}

int LookupDialog::runModal(QDialog& dialog) {
    const int result = ui::runModal(dialog);
    // Escape and the window's close button end the dialog without passing through cancel(), so the
    // result is erased here as well.
    if (result != QDialog::Accepted) {
        eraseFoundRow();
        app::state().Lookup.DialogConfirmed = false;
    }
    return result;
}

} // namespace ui
