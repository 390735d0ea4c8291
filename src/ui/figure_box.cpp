#include "ui/figure_box.h"

#include "core/money.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/refused_field.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace ui {

namespace {

const QString kWatchName = QStringLiteral("ui_figureBox");

QString textOf(const QWidget* box) {
    if (auto* c = qobject_cast<const QComboBox*>(box)) return c->currentText();
    if (auto* l = qobject_cast<const QLineEdit*>(box)) return l->text();
    return {};
}

// The box a watch is for: a combo box for its line edit.
QWidget* boxOf(QWidget* box) {
    if (auto* c = qobject_cast<QComboBox*>(box->parentWidget()); c && c->lineEdit() == box) return c;
    return box;
}

// The watch over one figure box: its refusals where it is left and at Enter.
class FigureWatch : public QObject {
public:
    explicit FigureWatch(QWidget* box) : QObject(box), box_(box) {
        setObjectName(kWatchName);
        box->installEventFilter(this);
    }

    QWidget* box() const { return box_; }
    // Judges the figure against its column too, named so.
    void holdColumn(const QString& caption) {
        column_ = true;
        caption_ = caption;
    }

    // The save's end of the entry: false when refused.
    bool endEntry() {
        if (!past()) return true;
        refuse();
        return false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != box_) return false;
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && past()) {
                // Goes no further: neither the window's own Enter, which would read it, nor the
                // move to the next box. The clerk stays, whatever moved the focus meanwhile.
                refuse();
                afterEvent(box_, [box = QPointer<QWidget>(box_)] {
                    if (box) box->setFocus();
                });
                return true;
            }
        }
        if (e->type() == QEvent::FocusOut) {
            // Once the focus is where the clerk took it.
            if (LeftForAnotherControl(static_cast<QFocusEvent*>(e)) && past())
                afterEvent(box_, [self = QPointer<FigureWatch>(this)] {
                    if (self) self->left();
                });
        }
        return false;
    }

private:
    bool pastColumn() const { return column_ && core::PastNumberColumn(textOf(box_)); }

    // Open for typing in its window, holding a figure past its column or past the box.
    bool past() const {
        return box_->isVisibleTo(box_->window()) && box_->isEnabled() && !isLocked(box_) &&
               (pastColumn() || HoldsFigurePastRoom(box_));
    }

    void refuse() {
        const QString caption = caption_.isEmpty() ? CaptionOf(box_) : caption_;
        warn(pastColumn() ? core::PastColumnMessage(caption) : LongCodeMessage(caption, boxRoom(box_)),
             QStringLiteral("訊息"), box_->window());
        box_->setFocus();
        SelectAllText(box_);
    }

    void left() {
        // A box or list over the window (the save's refusal of this very box) is where the clerk
        // is: nothing is said under it; nor when the clerk came back meanwhile.
        QWidget* modal = QApplication::activeModalWidget();
        if (box_->window()->focusWidget() == box_ || (modal && modal != box_->window()) || !past()) return;
        refuse();
    }

    QWidget* box_;
    QString caption_;
    bool column_ = false;
};

FigureWatch* watchOf(QWidget* box) {
    for (QObject* o : box->children())
        if (auto* w = dynamic_cast<FigureWatch*>(o)) return w;
    return new FigureWatch(box);
}

} // namespace

void holdFigureBox(QWidget* box, const QString& caption) {
    watchOf(boxOf(box))->holdColumn(caption);
}

void watchFigureLength(QWidget* box) {
    box = boxOf(box);
    if (qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box)) watchOf(box);
}

std::optional<QString> FigureInput(const QWidget* box) {
    QString text = textOf(box);
    if (core::PastNumberColumn(text) || HoldsFigurePastRoom(box)) return std::nullopt;
    return text;
}

bool EndFigureEntries(QWidget* window) {
    QList<QPointer<FigureWatch>> watches;
    for (QObject* o : window->findChildren<QObject*>(kWatchName))
        if (auto* w = dynamic_cast<FigureWatch*>(o); w && w->box()->window() == window) watches << w;
    for (const QPointer<FigureWatch>& w : watches)
        if (w && !w->endEntry()) return false;
    return true;
}

} // namespace ui
