/*
 * Passes activated() on as chosen() unless endingEdit_ is set, which the key and focus handlers do
 * around the base class call that may emit it.
 */
#include "ui/choice_box.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace ui {

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!endingEdit_) emit chosen(index);
    });
}

void ChoiceBox::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The "or" keeps a flag an outer handler has set.
    QScopedValueRollback<bool> ending(endingEdit_, endingEdit_ || enter);
    QComboBox::keyPressEvent(e);
}

void ChoiceBox::focusOutEvent(QFocusEvent* e) {
    QScopedValueRollback<bool> ending(endingEdit_, true);
    QComboBox::focusOutEvent(e);
}

} // namespace ui
