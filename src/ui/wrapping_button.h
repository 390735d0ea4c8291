#pragma once
// A push button whose caption breaks over several lines when the button is
// too narrow for one, as the shop's small two-line buttons show it.

#include <QPushButton>

namespace ui {

class WrappingButton : public QPushButton {
public:
    explicit WrappingButton(const QString& text, QWidget* parent = nullptr);
    // The narrowest width at which the caption stands on one line, at the button's height.
    int oneLineWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
