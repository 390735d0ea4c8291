#pragma once
// Where a line edit's next change lands in its text: the selection it replaces, or the cursor.
// A box's rule and a cell's entry follow it as the clerk moves them (textChanged comes before
// the selection and the cursor move of the same change), and judge the change by it.

#include <QString>

class QLineEdit;

namespace ui {

struct EditSpan {
    qsizetype from = 0, to = 0;
    static EditSpan of(const QLineEdit* edit);
    // Whether a change landing here puts a text in over the whole of `text` (not empty), rather
    // than mending it.
    bool coversAll(const QString& text) const { return !text.isEmpty() && from <= 0 && to >= text.size(); }
};

} // namespace ui
