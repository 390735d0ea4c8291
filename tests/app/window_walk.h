#pragma once
// What the walks over every window share: the window or dialog opened in its page, its
// boxes and sheet grids found and typed into as a clerk types, its save key pressed, the
// dialogs a key opens closed, and every stored row of every table read to tell what a key
// wrote.

#include "app/window_registry.h"
#include "db/db.h"
#include "db/schema.h"
#include "opened_dialogs.h"
#include "ui/record_window.h"
#include "ui/sheet_grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

namespace walk {

inline void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The part of the rows this process runs (ZANTHE_TEST_PART=k/n: every n-th from the k-th).
inline bool inThisPart(int index) {
    const QStringList part = qEnvironmentVariable("ZANTHE_TEST_PART").split(u'/');
    if (part.size() != 2) return true;
    const int k = part.at(0).toInt(), n = part.at(1).toInt();
    return n <= 0 || index % n == k - 1;
}

// One table's stored rows: its column names, and each row's cells.
struct StoredTable {
    QStringList columns;
    QList<QStringList> rows;    // as texts, sorted, to compare as sets
    QList<QVariantList> values; // as read, to write back
};
using StoredRows = QMap<QString, StoredTable>;

// Every stored row of every table, to tell what a key wrote.
inline StoredRows storedRows() {
    StoredRows all;
    for (const QString& table : db::registry().tableNames()) {
        QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM ") + db::ident(table));
        StoredTable t;
        for (int i = 0; i < q.record().count(); ++i)
            t.columns << q.record().fieldName(i);
        while (q.next()) {
            QStringList cells;
            QVariantList values;
            for (int i = 0; i < t.columns.size(); ++i) {
                values << q.value(i);
                cells << values.last().toString();
            }
            t.rows << cells;
            t.values << values;
        }
        std::sort(t.rows.begin(), t.rows.end());
        all.insert(table, t);
    }
    return all;
}

// Values written into one column: what `after` holds of it that `before` did not.
inline QStringList newValues(const StoredRows& before, const StoredRows& after, const QString& table,
                             const QString& column) {
    const StoredTable& a = after.value(table);
    const int i = int(a.columns.indexOf(column));
    if (i < 0) return {};
    QMap<QString, int> count;
    for (const QStringList& r : a.rows)
        ++count[r.at(i)];
    const StoredTable& b = before.value(table);
    const int j = int(b.columns.indexOf(column));
    if (j >= 0)
        for (const QStringList& r : b.rows)
            --count[r.at(j)];
    QStringList values;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        for (int k = 0; k < it.value(); ++k)
            values << it.key();
    return values;
}

inline QStringList changedTables(const StoredRows& before, const StoredRows& after) {
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()).rows != it.value().rows) changed << it.key();
    return changed;
}

// Answers a modal dialog a key opened instead of closing it (a lookup a walk picks a row
// of): true when it did. Unset: every one is closed.
inline std::function<bool(QDialog*)>& dialogAnswer() {
    static std::function<bool(QDialog*)> answer;
    return answer;
}

// Closes every modal dialog a key opens (a lookup on an unknown code) as Esc would, but the
// one under test and one dialogAnswer() took; counts them.
class DialogCloser : public QObject {
public:
    explicit DialogCloser(QWidget* under) : DialogCloser([p = QPointer<QWidget>(under)] { return p.data(); }) {}
    // The window under test as `under` names it at each look (one opened anew).
    explicit DialogCloser(std::function<QWidget*()> under) : under_(std::move(under)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && d != under_()) {
                if (dialogAnswer() && dialogAnswer()(d)) return;
                d->reject();
                ++closed;
            }
        });
        timer_.start(10);
    }
    ~DialogCloser() override { timer_.stop(); }
    int closed = 0;

private:
    std::function<QWidget*()> under_;
    QTimer timer_;
};

inline QString nameOf(const QObject* o) {
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

// Closes every pop-up, and every modal dialog or window but the one under test, as it shows:
// a dialog is rejected, a window hidden and released (its modal loop ends with it).
class ModalCloser : public QObject {
public:
    explicit ModalCloser(std::function<QWidget*()> under) : under_(std::move(under)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
                return;
            }
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == under_() || !m->isVisible()) return;
            closed << nameOf(m);
            if (auto* d = qobject_cast<QDialog*>(m)) {
                d->reject();
            } else {
                m->hide();
                m->deleteLater();
            }
        });
        timer_.start(1);
    }
    QStringList closed;

private:
    std::function<QWidget*()> under_;
    QTimer timer_;
};

// What a box shows: its text, its choice, its tick.
inline QString shownBy(const QWidget* box) {
    if (auto* e = qobject_cast<const QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(box)) return c->currentText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(box)) return s->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(box)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(box)) return t->toPlainText();
    if (auto* b = qobject_cast<const QAbstractButton*>(box)) return b->isChecked() ? "1" : "0";
    return {};
}

// The boxes a clerk types a value into: text, list and spin boxes, text editors.
inline bool typedBox(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return !p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    return false;
}

// A control inside an item view, a list box or a spin box (their own editors and parts).
inline bool insideView(const QWidget* w, const QWidget* window) {
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return true;
    return false;
}

// The window's focus: offscreen, a window is not made active again when a dialog closes.
inline QWidget* focusIn(QWidget* window) {
    QWidget* f = QApplication::focusWidget();
    return f && f->window() == window ? f : window->focusWidget();
}

inline QWidget* focused(ui::SheetGrid* g) {
    QWidget* f = QApplication::focusWidget() ? QApplication::focusWidget() : g->window()->focusWidget();
    return f ? f : g;
}

inline QLineEdit* openEditor(ui::SheetGrid* g) {
    auto* e = qobject_cast<QLineEdit*>(focused(g));
    return g->isEditing() && e && e->parentWidget() == g->viewport() ? e : nullptr;
}

// Gives up the edit a cell kept open (its entry refused), as Esc in its editor does.
inline void abandonEdit(const QPointer<ui::SheetGrid>& g) {
    if (!g || !g->isEditing()) return;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (e->isVisible()) QTest::keyClick(e, Qt::Key_Escape);
    settle();
}

// Types `text` into the current cell as keys; false when no editor opened for it.
inline bool typeInto(const QPointer<ui::SheetGrid>& g, const QString& text) {
    g->setFocus();
    for (QChar c : text)
        if (g) QTest::sendKeyEvent(QTest::Click, focused(g), Qt::Key_unknown, QString(c), Qt::NoModifier);
    return g && openEditor(g) != nullptr;
}

// Brings `text` into `box` of `window` as keys (or, `paste`, as a paste), over the whole text
// it held; false when the box is gone or takes no focus.
inline bool typeIntoBox(QWidget* window, const QPointer<QWidget>& box, const QString& text,
                        bool paste = false) {
    box->setFocus();
    settle();
    if (!box || focusIn(window) != box) return false;
    if (auto* e = qobject_cast<QLineEdit*>(box.data())) e->selectAll();
    if (auto* c = qobject_cast<QComboBox*>(box.data()); c && c->lineEdit()) c->lineEdit()->selectAll();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(box.data())) s->selectAll();
    if (auto* p = qobject_cast<QPlainTextEdit*>(box.data())) p->selectAll();
    if (auto* t = qobject_cast<QTextEdit*>(box.data())) t->selectAll();
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        for (QChar c : text)
            if (box) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    settle();
    return bool(box);
}

// The controls the Enter walk goes through, in the window's focus order: the boxes a clerk
// types into or chooses in, and the sheet grids. A text editor keeps its Enter (a line break
// is typing).
inline QList<QPointer<QWidget>> enterChain(QWidget* window) {
    QList<QPointer<QWidget>> chain;
    QWidget* c = window->nextInFocusChain();
    for (int guard = 0; c && c != window && guard < 10000; ++guard, c = c->nextInFocusChain()) {
        if (c->window() != window || !c->isVisible() || !c->isEnabled() ||
            !(c->focusPolicy() & Qt::TabFocus) || insideView(c, window))
            continue;
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
            qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<ui::SheetGrid*>(c))
            if (!chain.contains(c)) chain << c;
    }
    return chain;
}

// A sheet grid row holding any text.
inline bool rowHoldsText(const ui::SheetGrid* g, int row) {
    for (int c = 1; c <= g->MaxCol(); ++c)
        if (!g->TextRC(row, c).trimmed().isEmpty()) return true;
    return false;
}

// The first wholly blank row, below the rows the window holds; or the first it filled; 0: none.
inline int rowToTry(const ui::SheetGrid* g, bool blank) {
    for (int r = 1; r <= g->MaxRow(); ++r) {
        bool empty = true;
        for (int c = 1; c <= g->MaxCol() && empty; ++c)
            empty = g->TextRC(r, c).isEmpty();
        if (empty == blank) return r;
    }
    return 0;
}

// Shows the window or dialog `w` made for `name` and makes it active; why not, when it cannot
// be tried here.
inline QString showForWalk(const QPointer<QWidget>& w, const QString& name) {
    if (!w) return QStringLiteral("the window did not open here");
    if (name == QStringLiteral("frm帳款重整")) return QStringLiteral("closes itself once shown");
    DialogCloser closer(w);
    if (!QTest::qWaitForWindowExposed(w)) return QStringLiteral("not shown");
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) return QStringLiteral("not made active");
    settle();
    return {};
}

// Opens the window or dialog `name` and shows it; why not, when it cannot be tried here.
inline QString openForWalk(QPointer<QWidget>& w, const QString& name, bool dialog) {
    if (dialog) {
        for (const auto& [d, make] : opened::dialogClasses())
            if (d == name) w = make();
        if (w) w->show();
    } else {
        w = app::showWindow(name);
    }
    return showForWalk(w, name);
}

// A record window put in the page of its key `pageKey`: "add" 新增, "edit" 修改. Why not,
// when there is none to edit; a window of another kind stays as it is.
inline QString enterPage(QWidget* w, const QString& pageKey) {
    auto* record = qobject_cast<ui::RecordWindow*>(w);
    if (!record || pageKey.isEmpty()) return {};
    DialogCloser closer(w);
    if (QAction* a = record->button(pageKey); a && a->isEnabled())
        record->clickButton(pageKey);
    else if (pageKey == QStringLiteral("edit"))
        return QStringLiteral("no record to edit");
    settle();
    return {};
}

// A record window shown put in its page `page` ("edit" 修改, "add" 新增), then on the record its
// key `at` goes to ("first", "last") and `next` records on from there; why not, when it cannot be
// tried. A window of another kind stays as it is (and has no page for a new record).
inline QString onRecord(QWidget* w, const QString& page, const QString& at = QStringLiteral("first"),
                        int next = 0) {
    auto* record = qobject_cast<ui::RecordWindow*>(w);
    if (!record)
        return page == u"add" ? QStringLiteral("no page for a new record: walked on its own") : QString();
    if (const QString skip = enterPage(w, page); !skip.isEmpty()) return skip;
    if (record->Mode != (page == u"add" ? u"新增" : u"修改")) return QStringLiteral("no such page");
    DialogCloser closer(w);
    if (QAction* to = record->button(at); to && to->isEnabled()) {
        record->clickButton(at);
        settle();
    }
    for (int i = 0; i < next; ++i) {
        QAction* on = record->button(QStringLiteral("next"));
        if (!on || !on->isEnabled()) return QStringLiteral("no record %1 on from the %2").arg(next).arg(at);
        record->clickButton(QStringLiteral("next"));
        settle();
    }
    return {};
}

// The key that stores what a window without a save key of its frame shows, by what it does: the
// key that confirms it. That is the button its button box gives the accept role, else its 確定
// key: the name of every key that confirms what a window shows, whatever its caption (墨控's
// 離開, 資料匯出's 開始匯出) and its kind (scmd確定, cmd確定), where a key that shows, copies or
// runs is named for that (scmd顯示資料, scmd複製, scmd結轉). nullptr where it has none, or
// (`usableNow`) none shown and enabled now.
inline QAbstractButton* confirmingKey(QWidget* w, bool usableNow = true) {
    QList<QAbstractButton*> shown;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (qobject_cast<QPushButton*>(b) && b->window() == w && !insideView(b, w) &&
            (!usableNow || (b->isVisible() && b->isEnabled())))
            shown << b;
    for (QAbstractButton* b : std::as_const(shown))
        if (auto* box = qobject_cast<QDialogButtonBox*>(b->parentWidget());
            box && (box->buttonRole(b) == QDialogButtonBox::AcceptRole ||
                    box->buttonRole(b) == QDialogButtonBox::YesRole))
            return b;
    for (QAbstractButton* b : std::as_const(shown))
        if (b->objectName().endsWith(QStringLiteral("確定"))) return b;
    return nullptr;
}

// Whether the window's frame has a save key (F8).
inline bool hasFrameSaveKey(const QWidget* w) {
    return w->findChild<QAction*>(QStringLiteral("save")) || w->findChild<QWidget*>(QStringLiteral("save"));
}

// The window's save key pressed on `at` (the control the clerk is in): F8 where its frame has a
// save key, else its confirming key clicked as the clerk clicks it; false when it has neither
// (or none enabled now).
inline bool pressSaveKey(QWidget* w, QWidget* at) {
    if (hasFrameSaveKey(w)) {
        if (auto* record = qobject_cast<ui::RecordWindow*>(w))
            if (!record->button(QStringLiteral("save"))->isEnabled()) return false;
        QTest::keyClick(at, Qt::Key_F8);
        return true;
    }
    QAbstractButton* ok = confirmingKey(w);
    if (!ok) return false;
    QTest::mouseClick(ok, Qt::LeftButton);
    return true;
}

} // namespace walk
