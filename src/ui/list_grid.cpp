/*
 * Shows a list of rows in a table view whose model keeps the values as they came and makes a text
 * when a cell is asked for. A new list replaces the old one through setRows, and further batches
 * are appended by fetchMore for as long as the rows carry a function that supplies them. The grid
 * keeps the column widths itself and lays them on each new list. Enter and the right mouse button
 * both send out the current row's key, read from the model's last column.
 */
#include "ui/list_grid.h"

#include "core/state.h"
#include "core/text.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

namespace ui {

QColor colorFromNumber(const QString& text) {
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    // Anything outside 0 to 16777215 (three bytes) gives an invalid colour, as unreadable text
    // does; applyGridColors skips such a colour and leaves that part as it was.
    if (!ok || n < 0 || n > 0xFFFFFF) return {};
    // Red is the lowest byte: 8421631 is 0x8080FF, which gives red 255, green 128, blue 128.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

void ListRowsModel::setRows(ListRows rows) {
    // The reset makes the view forget its current cell and selection, so ListGrid::setRows notes
    // the current row before it calls here. The alignments are kept apart from the rows and
    // outlive the change.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

QString ListRowsModel::text(int row, int column) const {
    if (row < 0 || row >= rows_.rows.size() || column < 0) return {};
    const QVariantList& r = rows_.rows[row];
    // A row may hold fewer values than there are columns; the missing ones read as empty.
    if (column >= r.size()) return {};
    return core::ValueText(r[column]);
}

void ListRowsModel::setText(int row, int column, const QString& text) {
    if (row < 0 || row >= rows_.rows.size() || column < 0 || column >= columnCount()) return;
    QVariantList& r = rows_.rows[row];
    // A short row is padded up to the column written. The value is then replaced by a text, so
    // currentValue returns that text from now on and no longer what the store listed.
    if (r.size() <= column) r.resize(column + 1);
    r[column] = text;
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

void ListRowsModel::setColumnAlignment(int column, Qt::Alignment a) {
    // An alignment may be set before any rows arrive. Columns skipped while growing get a zero
    // flag, which data() treats as not set.
    if (align_.size() <= column) align_.resize(column + 1);
    align_[column] = a;
    if (column < columnCount() && rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

bool ListRowsModel::canFetchMore(const QModelIndex& parent) const {
    // The table is flat, so a valid parent has no rows to fetch.
    return !parent.isValid() && bool(rows_.more);
}

void ListRowsModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    QVector<QVariantList> batch;
    try {
        batch = rows_.more();
    } catch (const std::exception& e) {
        // Called from the view's event handling: the list stops where it is.
        qWarning("list rows: %s", e.what());
    }
    // An empty batch ends the list, and so does a caught exception, which leaves the batch empty.
    // Dropping the function makes canFetchMore false, so the view stops asking.
    if (batch.isEmpty()) {
        rows_.more = nullptr;
        return;
    }
    const int first = int(rows_.rows.size());
    // The last row number is inclusive: with 100 rows held and a batch of 50, rows 100 to 149 are
    // announced. Qt needs this call before the rows are appended.
    beginInsertRows({}, first, first + int(batch.size()) - 1);
    rows_.rows.append(std::move(batch));
    endInsertRows();
}

int ListRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.rows.size());
}

int ListRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.columns.size());
}

QVariant ListRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && index.column() < align_.size() && align_[index.column()])
        return QVariant::fromValue(align_[index.column()]);
    return {};
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < rows_.columns.size())
        return rows_.columns[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

ListGrid::ListGrid(QWidget* parent, const QString& name)
    : QTableView(parent), model_(new ListRowsModel(this)) {
    setObjectName(name);
    setModel(model_);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    verticalHeader()->hide();
    // Rows of one height: the view never measures 100,000 of them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Tab leaves the grid for the next widget instead of walking through the cells.
    setTabKeyNavigation(false);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
}

void ListGrid::applyGridColors() {
    const auto& g = app::state().GridColors;
    const QColor outside = colorFromNumber(g.GridColor1), cells = colorFromNumber(g.GridColor2),
                 headBack = colorFromNumber(g.GridColor3), headText = colorFromNumber(g.GridColor4),
                 selBack = colorFromNumber(g.GridColor5), selText = colorFromNumber(g.GridColor6),
                 lines = colorFromNumber(g.GridColor7);
    QPalette p = palette();
    if (outside.isValid()) p.setColor(QPalette::Window, outside);
    if (cells.isValid()) p.setColor(QPalette::Base, cells);
    if (selBack.isValid()) p.setColor(QPalette::Highlight, selBack);
    if (selText.isValid()) p.setColor(QPalette::HighlightedText, selText);
    setPalette(p);
    QPalette hp = horizontalHeader()->palette();
    if (headBack.isValid()) hp.setColor(QPalette::Button, headBack);
    if (headText.isValid()) hp.setColor(QPalette::ButtonText, headText);
    horizontalHeader()->setPalette(hp);
    QString css;
    // The header colours are set in the palette and again in a style sheet, as a style may paint
    // header sections without regard to the palette. With neither colour valid the sheet is empty,
    // which clears an earlier one.
    if (headBack.isValid() || headText.isValid()) {
        css += QStringLiteral("QHeaderView::section {");
        if (headBack.isValid()) css += QStringLiteral(" background-color: %1;").arg(headBack.name());
        if (headText.isValid()) css += QStringLiteral(" color: %1;").arg(headText.name());
        css += QStringLiteral(" }");
    }
    horizontalHeader()->setStyleSheet(css);
    if (lines.isValid()) {
        setProperty("gridLineColor", lines);
        setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(lines.name()));
    }
}

int ListGrid::setRows(ListRows rows) {
    // Read before the model is reset, which loses it. With row 7 current and a new list of 5 rows,
    // row 4 becomes current; with no current row, the first does.
    const int remembered = currentRow() < 0 ? 0 : currentRow();
    model_->setRows(std::move(rows));
    // Applied again because the new list may bring a different number of columns.
    setColumnWidthsTwips(widths_);
    if (rowCount() > 0) {
        const int row = remembered < rowCount() ? remembered : rowCount() - 1;
        setCurrentCell(row, 0);
        selectRow(row);
    }
    return rowCount();
}

void ListGrid::setColumnWidthsTwips(const QVector<int>& widths) {
    widths_ = widths;
    for (int c = 0; c < columnCount(); ++c) {
        // Columns past the end of the list of widths keep their width and stay shown or hidden as
        // they were.
        if (c >= widths.size()) continue;
        setColumnHidden(c, widths[c] <= 0);
        // At 96 dots per inch a pixel is 15 twips (1440 to the inch), so 1500 twips become 100
        // pixels. The division drops the remainder.
        if (widths[c] > 0) setColumnWidth(c, widths[c] / 15);
    }
}

void ListGrid::setColumnAlignment(int column, Qt::Alignment a) {
    model_->setColumnAlignment(column, a);
}

QString ListGrid::cellText(int row, int column) const {
    return model_->text(row, column);
}

QString ListGrid::headerText(int column) const {
    return model_->headerData(column, Qt::Horizontal).toString();
}

void ListGrid::setCellText(int row, int column, const QString& text) {
    model_->setText(row, column, text);
}

int ListGrid::rowCount() const {
    return model_->rowCount();
}

int ListGrid::columnCount() const {
    return model_->columnCount();
}

int ListGrid::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int ListGrid::currentColumn() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

void ListGrid::setCurrentCell(int row, int column) {
    const QModelIndex i = model_->index(row, column);
    // A row or column out of range leaves the current cell where it is.
    if (i.isValid()) setCurrentIndex(i);
}

QString ListGrid::currentKey() const {
    if (currentRow() < 0 || columnCount() == 0) return {};
    // Taken from the model and not from what is visible, so a key column hidden by a zero width
    // works too. An empty result means there is nothing to ask for.
    return cellText(currentRow(), columnCount() - 1);
}

QStringList ListGrid::currentRowTexts() const {
    QStringList out;
    if (currentRow() < 0) return out;
    for (int c = 0; c < columnCount(); ++c)
        out << cellText(currentRow(), c);
    return out;
}

std::optional<QVariant> ListGrid::currentValue(const QString& column) const {
    const int row = currentRow();
    const ListRows& rows = model_->rows();
    // Of several columns with the same name, the first is used. A value that is null still comes
    // back as a value, which tells it apart from a missing row or column.
    const qsizetype at = rows.columns.indexOf(column);
    if (row < 0 || row >= rows.rows.size() || at < 0 || at >= rows.rows[row].size()) return std::nullopt;
    return rows.rows[row][at];
}

void ListGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Moving sideways within a row sends no signal; losing the current cell sends -1.
    if (current.row() != previous.row()) emit currentRowChanged(current.isValid() ? current.row() : -1);
}

void ListGrid::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        const QString key = currentKey();
        if (!key.isEmpty()) emit recordRequested(key);
        // Enter ends here even when the key is empty, so it does not travel on to the window
        // around the grid.
        return;
    }
    QTableView::keyPressEvent(e);
}

void ListGrid::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        // The base class is not called for this button, so the current cell does not move: the key
        // sent is the current row's, whatever row lies under the pointer.
        const QString key = currentKey();
        if (!key.isEmpty()) emit recordRequested(key);
        return;
    }
    QTableView::mousePressEvent(e);
}

} // namespace ui
