#pragma once
// Figures a window works out from what the clerk typed (a line's amount from its quantity
// and price, a subtotal, a tax, a total) are shown through these as they follow their
// inputs. A save ends the cell edit in progress first (EndSheetEditsToSave); when ending it
// worked a figure out anew, the figure is on the screen and the clerk is asked before the
// save stores it: nothing is stored that the window did not show.

#include <QStringList>

class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

class SheetGrid;

void ShowWorkedOut(SheetGrid* grid, int row, int col, const QString& text);
void ShowWorkedOut(QLineEdit* box, const QString& text);
void ShowWorkedOut(QLabel* label, const QString& text);
// How many worked-out figures were shown anew so far: a grid's end of edit that a click away
// made tells by it whether the figures followed, and stops the action of the click (a save
// button taking the focus) as a box said there would, the clerk seeing them first.
int workedOutShown();

// Notes the worked-out figures shown anew from its start to confirm(), for a save that ends
// the cell edits first (and lets figures that follow them settle) before it stores anything.
class WorkedOutWatch {
public:
    WorkedOutWatch();
    ~WorkedOutWatch();
    WorkedOutWatch(const WorkedOutWatch&) = delete;
    WorkedOutWatch& operator=(const WorkedOutWatch&) = delete;
    // Ends the watch. True when no figure changed; else the clerk is asked
    // "「金額」已依輸入重新計算, 確定要儲存嗎?" (the figures by their column or box) and the
    // answer is returned.
    bool confirm(QWidget* parent);

private:
    QStringList changed_;
    QStringList* outer_ = nullptr;
    bool watching_ = true;
};

// Ends the cell edits of `window` for a save, as EndSheetEdits does, under a watch: false when a
// cell kept its entry, or ending the edits changed a worked-out figure and the clerk answered No.
bool EndSheetEditsToSave(QWidget* window);

} // namespace ui
