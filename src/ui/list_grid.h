#pragma once
// The read-only list of a query panel or lookup window: rows from a store function,
// whole-row selection, the grid colours of the settings, widths in twips (0 hides).
// The last column usually holds the row's key; Enter or the right mouse button
// asks for that record (recordRequested) when the key is not empty.

#include "ui/list_rows.h"

#include <QTableWidget>
#include <functional>

namespace ui {

// A decimal colour number of the settings (red + 256*green + 65536*blue);
// an invalid QColor for text that is no number.
QColor colorFromNumber(const QString& text);

class ListGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr, const QString& name = QStringLiteral("MSHFlexGrid1"));

    // GridColor1 outside the cells, 2 cells, 3/4 header back/text, 5/6 selection
    // back/text, 7 grid lines; from app::state().GridColors.
    void applyGridColors();

    // Shows the rows; the row that was current stays current when it still exists,
    // else the last row. Returns the number of rows.
    int setRows(const ListRows& rows);
    int load(const std::function<ListRows()>& fetch) { return setRows(fetch()); }
    void setColumnWidthsTwips(const QVector<int>& widths);
    void setColumnAlignment(int column, Qt::Alignment a);

    QString cellText(int row, int column) const;
    // The trimmed text of the last column of the current row.
    QString currentKey() const;
    // Values of the current row (empty without one).
    QStringList currentRowTexts() const;

signals:
    void recordRequested(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QVector<int> widths_;
    QVector<Qt::Alignment> align_;
};

} // namespace ui
