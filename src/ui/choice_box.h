#pragma once
// An editable list box that tells a choice from its list from a text typed into it. QComboBox
// says activated() both when an item is chosen (clicked or picked in its list, stepped to with
// the arrow keys or the wheel) and when the text typed into it names an item as its edit ends
// (Enter, or the box left); chosen() says the first alone. A window that works something out
// on a choice from the list (the order's plate sets and finished-quantity unit) hears chosen(),
// so that a number typed and left stands as typed until the clerk chooses or presses Enter.

#include <QComboBox>

namespace ui {

class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceBox(QWidget* parent = nullptr);

signals:
    void chosen(int index);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool endingEdit_ = false; // the typed text's edit is ending: what it activates is no choice
};

} // namespace ui
