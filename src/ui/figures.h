#pragma once
// Figures the program works out (a subtotal, an amount, a tax, a total, a net pay): shown and
// stored whole, or not at all. Where one cannot fit its box or its column, the action that
// worked it out (the pricing, the pay calculation, the line) is refused with one message
// naming the figure (core::FigureTooLongMessage), and nothing is stored. One routine per rule:
// every window fits its worked-out figures through these.

#include <QString>

class QWidget;

namespace ui {

class SheetGrid;

// Whether `text` fits the box whole (its length and byte limit; a box without one holds any).
bool FitsBox(const QWidget* box, const QString& text);
// A figure worked out as the clerk types, shown in its box where it fits; where not, the box
// is emptied (never cut, never stale) and false returned: the save, working the figure out
// again, refuses it with RefuseUnfitFigure.
bool ShowFigure(QWidget* box, const QString& text);
// The save's check of a figure it worked out for `box`: true when it does not fit, its one
// refusal shown on `parent` (the clerk stays where the clerk was).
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

} // namespace ui
