/*
 * Reads the selection, or the cursor as an empty span where nothing is selected.
 */
#include "ui/edit_span.h"

#include <QLineEdit>

namespace ui {

EditSpan EditSpan::of(const QLineEdit* edit) {
    if (!edit->hasSelectedText()) return {edit->cursorPosition(), edit->cursorPosition()};
    return {edit->selectionStart(), edit->selectionEnd()};
}

} // namespace ui
