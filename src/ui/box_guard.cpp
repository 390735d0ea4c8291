/*
 * Puts one event filter on the application as it starts, so that widgets pass through it when they
 * are polished or shown. Polish brings the box its text rule; either event catches a line edit
 * with a maxLength of its own, reports it and hands the length to setBoxLength. The fault helpers
 * build the place and the shortened text for such reports.
 */
#include "ui/box_guard.h"

#include "ui/fields.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

namespace ui {

Q_LOGGING_CATEGORY(programFault, "zanthe.fault")

QString faultText(const QString& text) {
    return text.size() > 80 ? text.left(80) + QStringLiteral("…") : text;
}

QString faultPlace(const QWidget* w) {
    if (!w) return QStringLiteral("?");
    QStringList names;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) names.prepend(p->objectName());
        // Stops at the box's own window, so an owner window's names stay out: box b in frame f of
        // window w gives "w/f/b".
        if (p->isWindow()) break;
    }
    const QWidget* window = w->window();
    const QString title = window ? window->windowTitle() : QString();
    return (title.isEmpty() ? QString() : title + QStringLiteral(": ")) +
           (names.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : names.join(u'/'));
}

void reportLongSetText(const QWidget* box, const QString& text, int room, bool chars) {
    qCCritical(programFault).noquote()
        << QStringLiteral("程式放入「%1」的文字長於欄位 (可容 %2 %3, 放入 %4): %5")
               .arg(faultPlace(box))
               .arg(room)
               .arg(chars ? QStringLiteral("字") : QStringLiteral("位元組"))
               .arg(chars ? text.size() : big5Width(text))
               .arg(faultText(text));
}

namespace {

// Every box, as it is polished (and shown): its rule, and a length set around the kit said.
class BoxWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // Show is heard too, since a widget is normally polished once and a length may be set
        // later.
        if (e->type() != QEvent::Polish && e->type() != QEvent::Show) return false;
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::Polish) holdBoxText(w);
        if (auto* le = qobject_cast<QLineEdit*>(w); le && le->maxLength() != kNoBoxLength) {
            qCCritical(programFault).noquote()
                << QStringLiteral(
                       "「%1」的長度以 setMaxLength 設定, 程式放入的文字會被截斷: 請用 ui::setBoxLength")
                       .arg(faultPlace(le));
            // Taken over: what the program sets from now on is not cut.
            const int length = le->maxLength();
            // The length was read first because this call overwrites it.
            le->setMaxLength(kNoBoxLength);
            setBoxLength(le, length);
        }
        // False lets the widget still receive its event.
        return false;
    }
};

void watchBoxes() {
    QCoreApplication* a = QCoreApplication::instance();
    a->installEventFilter(new BoxWatch(a));
}

} // namespace

// Runs as the application object is constructed, before a widget can exist.
Q_COREAPP_STARTUP_FUNCTION(watchBoxes)

} // namespace ui
