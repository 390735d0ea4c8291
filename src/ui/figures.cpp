/*
 * Tests whether a worked-out figure fits its box or grid cell, then shows it whole or refuses it.
 * The box and cell sides are built alike: a refusal runs the fit test first and returns true after
 * it has shown its message, so a caller stops on true and carries on with false.
 */
#include "ui/figures.h"

#include "core/money.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/sheet_grid.h"

#include <QComboBox>
#include <QLineEdit>

namespace ui {

bool FitsBox(const QWidget* box, const QString& text) {
    // Both limits have to hold. A negative byte limit means none is set, and the character count
    // then decides alone.
    const int chars = boxLength(box), bytes = boxBytes(box);
    return text.size() <= chars && (bytes < 0 || big5Width(text) <= bytes);
}

bool ShowFigure(QWidget* box, const QString& text) {
    const bool fits = FitsBox(box, text);
    const QString shown = fits ? text : QString();
    // A widget of any other kind is left untouched, though the result still tells whether the text
    // fits.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(shown);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setEditText(shown);
    return fits;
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
    // The row goes into the message as passed, with no offset added.
    warn(core::FigureTooLongMessage(QStringLiteral("第 %1 列的%2").arg(row).arg(grid->ColText(col)), text),
         QStringLiteral("訊息"), parent);
    return true;
}

bool RefuseUnfitCellFigure(SheetGrid* grid, int row, int col, const QString& text, QWidget* parent) {
    if (!RefuseUnfitCellFill(grid, row, col, text, parent)) return false;
    grid->keepEditingAsTyped();
    return true;
}

} // namespace ui
