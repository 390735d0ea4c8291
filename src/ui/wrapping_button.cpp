#include "ui/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

WrappingButton::WrappingButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

namespace {
// Where the caption is drawn in a button of that size.
QRect captionRoom(const QPushButton* b, QStyleOptionButton option, QSize size) {
    option.rect = QRect(QPoint(0, 0), size);
    return b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).adjusted(1, 1, -1, -1);
}
} // namespace

int WrappingButton::oneLineWidth() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int text = fontMetrics().horizontalAdvance(option.text);
    // The room's width grows with the button's less whatever the style keeps around it.
    const int around = width() - captionRoom(this, option, size()).width();
    return text + around + 2; // a pixel each side for rounding of the glyphs
}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    const QRect room = captionRoom(this, option, size());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // Chinese captions carry no spaces: break anywhere, but keep "(F9)" whole where it fits.
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    QRect needed = p.fontMetrics().boundingRect(room, flags, caption);
    p.drawText(room, needed.width() <= room.width() ? flags : (Qt::AlignCenter | Qt::TextWrapAnywhere), caption);
}

} // namespace ui
