#include "ui/refused_field.h"

#include "ui/fields.h"
#include "ui/sheet_grid.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace ui {

bool FieldPlace::isEmpty() const {
    return !box && !grid;
}

bool FieldPlace::operator==(const FieldPlace& o) const {
    return box == o.box && grid == o.grid && (!grid || (row == o.row && col == o.col));
}

namespace {

// The refusal waiting for its step to be done, and where the clerk was as its box closed.
struct Pending {
    QPointer<QWidget> window;
    FieldPlace atClose;
    QString text;
    bool scheduled = false;
    bool afterDialog = false; // the step went on to a dialog, closed since
};
Pending g_pending;

// The field the clerk last typed or pasted into, and its window.
QPointer<QWidget> g_entryWindow;
FieldPlace g_entry;

QWidget* focusIn(QWidget* window) {
    QWidget* f = QApplication::focusWidget();
    return f && f->window() == window ? f : window->focusWidget();
}

SheetGrid* gridOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* g = qobject_cast<SheetGrid*>(p)) return g;
    return nullptr;
}

// A control of an item view, a list box or a spin box (their own parts), not a box of its own.
bool insidePart(const QWidget* w, const QWidget* window) {
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
            qobject_cast<QAbstractSpinBox*>(p))
            return true;
    return false;
}

bool takesTyping(const QWidget* w) {
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::ClickFocus)) return false;
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (qobject_cast<const QComboBox*>(w)) return !isLocked(w);
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return !p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    return false;
}

bool cellTakesTyping(const SheetGrid* g, int row, int col) {
    return g->isVisible() && g->isEnabled() && g->editTriggers() != QAbstractItemView::NoEditTriggers &&
           row >= 1 && row <= g->MaxRow() && col >= 1 && col <= g->MaxCol() && !g->ColHidden(col);
}

// A box's caption as its name gives it: the name without the kind before it (txt合計 合計).
QString captionOfName(const QString& name) {
    qsizetype i = 0;
    while (i < name.size() && name[i] >= u'a' && name[i] <= u'z')
        ++i;
    return i > 0 ? name.mid(i) : QString();
}

QString labelCaption(const QLabel* l) {
    QString t = l->text().trimmed();
    while (t.endsWith(u':') || t.endsWith(u'：'))
        t.chop(1);
    return t.trimmed();
}

// The box of `caption` in `window`; none where it has none, or more than one.
QWidget* boxOfCaption(QWidget* window, const QString& caption) {
    QWidget* found = nullptr;
    int count = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || insidePart(w, window) || !takesTyping(w)) continue;
        if (captionOfName(w->objectName()) == caption) found = w, ++count;
    }
    if (count == 1) return found;
    if (count > 1) return nullptr;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->window() == window && l->buddy() && labelCaption(l) == caption && takesTyping(l->buddy()))
            return l->buddy();
    return nullptr;
}

bool emptyBox(const QWidget* w) {
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText().trimmed().isEmpty();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text().trimmed().isEmpty();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText().trimmed().isEmpty();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText().trimmed().isEmpty();
    return false;
}

QList<SheetGrid*> gridsOf(QWidget* window) {
    QList<SheetGrid*> grids;
    for (SheetGrid* g : window->findChildren<SheetGrid*>())
        if (g->window() == window && g->isVisible()) grids << g;
    return grids;
}

// The cell of row `row` named by its heading: one of `quoted` ends with (請重新輸入「貸方代號」:
// 代號), or `rest` (what follows 第 N 列) starts with; else the row's first empty cell, in the
// grid the clerk is in or the window's only one.
FieldPlace cellOfRow(QWidget* window, int row, QString rest, const QStringList& quoted) {
    rest = rest.trimmed();
    if (rest.startsWith(u'的')) rest = rest.mid(1).trimmed();
    const QList<SheetGrid*> grids = gridsOf(window);
    const FieldPlace in = FieldInFocus(window);
    for (const bool byQuote : {true, false}) {
        // The longest heading named; of namesakes (a debit and a credit 代號), the clerk's.
        FieldPlace best;
        qsizetype bestLength = 0;
        for (SheetGrid* g : grids)
            for (int c = 1; c <= g->MaxCol(); ++c) {
                const QString heading = g->ColText(c).trimmed();
                const bool named = byQuote
                                       ? std::any_of(quoted.cbegin(), quoted.cend(),
                                                     [&](const QString& q) { return q.endsWith(heading); })
                                       : rest.startsWith(heading);
                if (heading.isEmpty() || !named || !cellTakesTyping(g, row, c)) continue;
                const FieldPlace cell{nullptr, g, row, c};
                if (heading.size() > bestLength || (heading.size() == bestLength && cell == in))
                    best = cell, bestLength = heading.size();
            }
        if (!best.isEmpty()) return best;
    }
    SheetGrid* g = gridOf(focusIn(window));
    if (!g || g->window() != window) g = grids.size() == 1 ? grids.first() : nullptr;
    if (!g) return {};
    for (int c = 1; c <= g->MaxCol(); ++c)
        if (cellTakesTyping(g, row, c) && g->TextRC(row, c).trimmed().isEmpty()) return {nullptr, g, row, c};
    return {};
}

void putClerkIn(QWidget* window, const FieldPlace& p) {
    if (p.box) {
        if (focusIn(window) != p.box) p.box->setFocus(Qt::OtherFocusReason);
        SelectAllText(p.box);
        return;
    }
    if (!p.grid) return;
    if (p.grid->isEditing()) {
        // Its cell kept in edit holds an entry it refused: the clerk goes back into that editor.
        for (QLineEdit* e : p.grid->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            if (e->isVisible()) {
                e->setFocus(Qt::OtherFocusReason);
                e->selectAll();
            }
        return;
    }
    p.grid->setFocus(Qt::OtherFocusReason);
    p.grid->SetActiveCell(p.row, p.col);
}

bool takesTypingNow(const FieldPlace& p) {
    return p.box ? takesTyping(p.box) : p.grid && cellTakesTyping(p.grid, p.row, p.col);
}

void schedulePutBack();

void putBackNow() {
    g_pending.scheduled = false;
    QWidget* window = g_pending.window;
    if (!window || !window->isVisible()) return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) {
        // The step went on to a dialog: the clerk is put back once it is closed.
        if (auto* d = qobject_cast<QDialog*>(modal)) {
            g_pending.afterDialog = true;
            QObject::connect(d, &QDialog::finished, qApp, schedulePutBack, Qt::SingleShotConnection);
        }
        return;
    }
    const FieldPlace now = FieldInFocus(window);
    const bool moved = !(now == g_pending.atClose);
    // What the dialog took moved the clerk on.
    if (std::exchange(g_pending.afterDialog, false) && moved) return;
    // A cell kept in edit holds the refused entry: the clerk stays in it, its text selected.
    if (now.grid && now.grid->isEditing()) {
        if (auto* editor = qobject_cast<QLineEdit*>(focusIn(window));
            editor && editor->parentWidget() == now.grid->viewport())
            editor->selectAll();
        return;
    }
    FieldPlace target = NamedField(window, g_pending.text);
    if (target.isEmpty() && moved) target = now;
    if (target.isEmpty() && g_entryWindow == window && takesTypingNow(g_entry)) target = g_entry;
    if (target.isEmpty()) target = now;
    putClerkIn(window, target);
}

void schedulePutBack() {
    if (g_pending.scheduled) return;
    g_pending.scheduled = true;
    // Once the step that refused is done: what it did with the focus after the box is its word.
    QTimer::singleShot(0, qApp, putBackNow);
}

// Notes the field of every key the clerk types or pastes into, and of every text brought.
class EntryWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::InputMethod && e->type() != QEvent::Drop)
            return false;
        if (!o->isWidgetType()) return false;
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool text = !k->text().isEmpty() && k->text().at(0).isPrint() &&
                              !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (!text && !k->matches(QKeySequence::Paste) && k->key() != Qt::Key_Backspace &&
                k->key() != Qt::Key_Delete)
                return false;
        }
        auto* w = static_cast<QWidget*>(o);
        if (SheetGrid* g = gridOf(w)) {
            g_entryWindow = g->window();
            g_entry = {nullptr, g, g->Row(), g->Col()};
            return false;
        }
        if (QWidget* p = w->parentWidget();
            p && (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)))
            w = p;
        if (!takesTyping(w)) return false;
        g_entryWindow = w->window();
        g_entry = {w, nullptr, 0, 0};
        return false;
    }
};

void watchEntries() {
    QCoreApplication* a = QCoreApplication::instance();
    a->installEventFilter(new EntryWatch(a));
}

} // namespace

FieldPlace NamedField(QWidget* window, const QString& text) {
    if (!window) return {};
    static const QRegularExpression quoted(QStringLiteral("「([^「」]+)」"));
    static const QRegularExpression row(QStringLiteral("第\\s*(\\d+)\\s*列"));
    const QRegularExpressionMatch first = quoted.match(text);
    const QString caption = first.hasMatch() ? first.captured(1).trimmed() : QString();
    // A figure the window worked out is no field the clerk types into.
    if (first.hasMatch() && text.mid(first.capturedEnd()).startsWith(QStringLiteral("算出的"))) return {};
    // 「第 N 列的<heading>」, or 第 N 列 and the heading after it or quoted further on.
    const QRegularExpressionMatch inCaption = row.match(caption);
    if (inCaption.hasMatch() && inCaption.capturedStart() == 0)
        return cellOfRow(window, inCaption.captured(1).toInt(), caption.mid(inCaption.capturedEnd()), {});
    if (const QRegularExpressionMatch r = row.match(text);
        r.hasMatch() && (!first.hasMatch() || r.capturedStart() < first.capturedStart())) {
        QStringList quotedNames;
        for (auto it = quoted.globalMatch(text, r.capturedEnd()); it.hasNext();)
            quotedNames << it.next().captured(1).trimmed();
        return cellOfRow(window, r.captured(1).toInt(), text.mid(r.capturedEnd()), quotedNames);
    }
    // The box it names; of a list of them (「客戶」、「日期」…), the first that is empty. A record's
    // key before its field (廠商「V01」的「廠商簡稱」) is no caption.
    QList<QWidget*> boxes;
    for (auto it = quoted.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (QStringView(text).mid(m.capturedEnd()).startsWith(u"的「")) continue;
        if (QWidget* box = boxOfCaption(window, m.captured(1).trimmed()); box && !boxes.contains(box))
            boxes << box;
    }
    if (!text.contains(QStringLiteral("」、「")))
        return boxes.size() == 1 ? FieldPlace{boxes.first(), nullptr, 0, 0} : FieldPlace{};
    for (QWidget* box : boxes)
        if (emptyBox(box)) return {box, nullptr, 0, 0};
    return {};
}

QString CaptionOf(const QWidget* box) {
    if (const QString name = captionOfName(box->objectName()); !name.isEmpty()) return name;
    for (QLabel* l : box->window()->findChildren<QLabel*>())
        if (l->buddy() == box && !labelCaption(l).isEmpty()) return labelCaption(l);
    return box->objectName();
}

FieldPlace FieldInFocus(QWidget* window) {
    QWidget* f = window ? focusIn(window) : nullptr;
    if (!f) return {};
    if (SheetGrid* g = gridOf(f)) return {nullptr, g, g->Row(), g->Col()};
    return {f, nullptr, 0, 0};
}

void PutBackAfterRefusal(QWidget* parent, const QString& text) {
    QWidget* window = parent ? parent->window() : QApplication::activeWindow();
    if (!window) return;
    g_pending.window = window;
    g_pending.atClose = FieldInFocus(window);
    g_pending.text = text;
    g_pending.afterDialog = false;
    schedulePutBack();
}

Q_COREAPP_STARTUP_FUNCTION(watchEntries)

} // namespace ui
