/*
 * Tests figures against the limits of a box or grid column, warns of a misfit, and puts text on
 * the screen. The refusals return true for a misfit, so a caller stops on true, whereas the fit
 * tests and the box's ShowWorkedOut return true for a fit.
 */
#include "ui/worked_out.h"

#include "core/money.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/sheet_grid.h"

#include <QLabel>
#include <QLineEdit>

namespace ui {

bool FitsBox(const QWidget* box, const QString& text) {
    const int chars = boxLength(box), bytes = boxBytes(box);
    // Both limits must hold; a negative byte limit means none. "現金12" is 4 characters but 6 Big5
    // bytes, so a box of 4 characters and 5 bytes refuses it.
    return text.size() <= chars && (bytes < 0 || big5Width(text) <= bytes);
}

bool RefuseUnfitFigure(const QWidget* box, const QString& caption, const QString& text, QWidget* parent) {
    if (FitsBox(box, text)) return false;
    warn(core::FigureTooLongMessage(caption, text), QStringLiteral("訊息"), parent);
    return true;
}

bool FitsCell(const SheetGrid* grid, int col, const QString& text) {
    return grid->fitsCol(col, text);
}

bool RefuseUnfitCellFill(const SheetGrid* grid, int row, int col, const QString& text, QWidget* parent) {
    if (FitsCell(grid, col, text)) return false;
    // The row is named as passed, with no offset: row 3 under 金額 reads "第 3 列的金額".
    warn(core::FigureTooLongMessage(QStringLiteral("第 %1 列的%2").arg(row).arg(grid->ColText(col)), text),
         QStringLiteral("訊息"), parent);
    return true;
}

bool RefuseUnfitCellFigure(SheetGrid* grid, int row, int col, const QString& text, QWidget* parent) {
    if (!RefuseUnfitCellFill(grid, row, col, text, parent)) return false;
    grid->keepEditingAsTyped();
    return true;
}

// Nothing is checked here, so a caller runs one of the cell refusals first.
void ShowWorkedOut(SheetGrid* grid, int row, int col, const QString& text) {
    grid->setTextRC(row, col, text);
}

bool ShowWorkedOut(QLineEdit* box, const QString& text) {
    // Settled before setText, because QLineEdit silently cuts text beyond its maxLength.
    const bool fits = FitsBox(box, text);
    box->setText(fits ? text : QString());
    return fits;
}

void ShowWorkedOut(QLabel* label, const QString& text) {
    label->setText(text);
}

} // namespace ui
