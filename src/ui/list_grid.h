#pragma once
// The read-only list of a query panel or lookup window: rows from a store function,
// whole-row selection, the grid colours of the settings, widths in twips (0 hides).
// The last column usually holds the row's key; Enter or the right mouse button
// asks for that record (recordRequested) when the key is not empty.
// A view over the rows as they came, so a list of 100,000 rows shows at once.

#include "db/list_rows.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <optional>
#include <functional>

namespace ui {

// A decimal colour number of the settings (red + 256*green + 65536*blue);
// an invalid QColor for text that is no number.
QColor colorFromNumber(const QString& text);

// The rows of a list grid, read-only; texts are made only for the cells shown.
class ListRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(ListRows rows);
    const ListRows& rows() const { return rows_; }
    QString text(int row, int column) const;
    // Changes one cell's text (a pick mark); not a way to edit the data.
    void setText(int row, int column, const QString& text);
    void setColumnAlignment(int column, Qt::Alignment a);

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ListRows rows_;
    QVector<Qt::Alignment> align_;
};

class ListGrid : public QTableView {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr, const QString& name = QStringLiteral("MSHFlexGrid1"));

    // GridColor1 outside the cells, 2 cells, 3/4 header back/text, 5/6 selection
    // back/text, 7 grid lines; from app::state().GridColors.
    void applyGridColors();

    // Shows the rows; the row that was current stays current when it still exists,
    // else the last row. Returns the number of rows.
    int setRows(ListRows rows);
    int load(const std::function<ListRows()>& fetch) { return setRows(fetch()); }
    void setColumnWidthsTwips(const QVector<int>& widths);
    void setColumnAlignment(int column, Qt::Alignment a);

    QString cellText(int row, int column) const;
    QString headerText(int column) const;
    void setCellText(int row, int column, const QString& text);
    // The text of the last column of the current row, as the store listed it: a key picked names the
    // record stored so, never its twin trimmed.
    QString currentKey() const;
    // Values of the current row (empty without one).
    QStringList currentRowTexts() const;
    // The current row's value in the column of that name, as the store listed it; none without
    // such a row or column.
    std::optional<QVariant> currentValue(const QString& column) const;

    // Rows read so far (a long list reads on as it is scrolled).
    int rowCount() const;
    int columnCount() const;
    int currentRow() const;    // -1 without one
    int currentColumn() const; // -1 without one
    void setCurrentCell(int row, int column);
    ListRowsModel* rowsModel() const { return model_; }

signals:
    void recordRequested(const QString& key);
    void currentRowChanged(int row);
    void cellDoubleClicked(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    ListRowsModel* model_;
    QVector<int> widths_;
};

} // namespace ui
