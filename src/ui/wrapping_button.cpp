#include "ui/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

WrappingButton::WrappingButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 1, -1, -1);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // Chinese captions carry no spaces: break anywhere, but keep "(F9)" whole where it fits.
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    QRect needed = p.fontMetrics().boundingRect(room, flags, caption);
    p.drawText(room, needed.width() <= room.width() ? flags : (Qt::AlignCenter | Qt::TextWrapAnywhere), caption);
}

} // namespace ui
