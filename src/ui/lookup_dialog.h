#pragma once
// The modal pick list every lookup window follows. The caller puts its text into
// app::state().Lookup.LookupSearchText and runs the dialog; afterwards FoundRow
// holds the chosen row (element i = column i; an empty element 0 = nothing chosen),
// or, when several rows may be picked, PickedRows with DialogConfirmed.
// Lookup windows with a layout of their own derive from it: they get the grid
// and hand their results back through the same routines.

#include "db/list_rows.h"

#include <QDialog>
#include <functional>

class QLineEdit;

namespace ui {

class ListGrid;

class LookupDialog : public QDialog {
    Q_OBJECT
public:
    // fetch: the store's rows for a search text; widths in twips (0 hides a column).
    LookupDialog(const QString& objectName, const QString& caption,
                 std::function<ListRows(const QString& searchText)> fetch, const QVector<int>& widths,
                 bool multiSelect = false, QWidget* parent = nullptr);

    ListGrid* grid() const { return grid_; }
    QLineEdit* searchBox() const { return search_; }
    void refresh(); // runs the search with the box's text

    // Runs the dialog modally; true when a row was chosen (or rows confirmed).
    bool run();

    void choose(); // the current row (or the selected rows) becomes the result
    void cancel(); // nothing chosen: the result is erased

    // Runs a lookup dialog modally (ui::runModal); one that ended without a pick, its
    // window closed meanwhile, leaves no result.
    static int runModal(QDialog& dialog);

protected:
    // A lookup window that lays itself out: only the grid (a child of the dialog,
    // placed by the window) and the protocol. The found row is erased.
    LookupDialog(const QString& objectName, const QString& caption, bool multiSelect, QWidget* parent);

    // FoundRow becomes the texts of `row` (trimmed when asked); every column gets
    // an empty text when there is no such row, and the rest of FoundRow is erased.
    void handBackRow(int row, bool trimmed);
    // PickedRows becomes `rows`, confirmed.
    void handBackRows(const QVector<QVariantList>& rows);
    static void eraseFoundRow();

private:
    std::function<ListRows(const QString&)> fetch_;
    QVector<int> widths_;
    bool multi_;
    ListGrid* grid_;
    QLineEdit* search_;
};

} // namespace ui
