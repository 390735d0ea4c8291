#pragma once
// Figures a window works out from what the clerk typed (a line's amount from its quantity
// and price, a subtotal, a tax, a total, a net pay) are shown through these as they follow
// their inputs, whole or not at all: where one cannot fit its box or its column, the action
// that worked it out (the pricing, the pay calculation, the line) is refused with one message
// naming the figure (core::FigureTooLongMessage), and nothing is stored. A save ends the cell edit in
// progress first (EndSheetEdits) and the figures it works out follow on the screen before anything
// is stored: the save stores what the window shows, and asks nothing of its own about it.

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

class SheetGrid;

// Whether `text` fits the box whole (its length and byte limit; a box without one holds any).
bool FitsBox(const QWidget* box, const QString& text);
// The save's check of a figure it worked out for `box`: true when it does not fit, its one
// refusal shown on `parent` (the clerk put back where the clerk last typed: ui/refused_field.h).
bool RefuseUnfitFigure(const QWidget* box, const QString& caption, const QString& text, QWidget* parent);

// Whether `text` fits a cell of column `col` (its declared byte limit, SheetGrid::setColMaxBytes).
bool FitsCell(const SheetGrid* grid, int col, const QString& text);
// From an endEdit handler whose entry works out the figure `text` for cell (row, col): true
// when it does not fit, refused as the entry's one message (named "第 <row> 列的<heading>")
// and the clerk kept in the cell with the entry as typed; nothing is changed.
bool RefuseUnfitCellFigure(SheetGrid* grid, int row, int col, const QString& text, QWidget* parent);
// The same refusal of a figure for cell (row, col) that an action fills in (a month's lines
// brought in): true when it does not fit, said; the action stops there.
bool RefuseUnfitCellFill(const SheetGrid* grid, int row, int col, const QString& text, QWidget* parent);

void ShowWorkedOut(SheetGrid* grid, int row, int col, const QString& text);
// A box's figure is shown where it fits; where not, the box is emptied (never cut, never
// stale) and false returned: the save, working the figure out again, refuses it with
// RefuseUnfitFigure.
bool ShowWorkedOut(QLineEdit* box, const QString& text);
void ShowWorkedOut(QLabel* label, const QString& text);

} // namespace ui
