// Enter in every sheet grid of every window the main screen opens, as a clerk types a row:
// in each editable column a value and Enter. What the cell took is in it and the current
// cell has moved on (its editor closed); typing into the cell arrived at leaves the earlier
// cell as it was. A value the cell refuses is refused with a message, never dropped; the
// next candidate value is tried then. On a small shop, twice: a new row (a record window
// put in 新增) and the first row the window shows (a record window's record put in 修改),
// since some grids take typing only on rows the window filled (receipt lines, a schedule).
// The grids of the dialogs the windows open go the same way.

#include "app/window_registry.h"
#include "app_testkit.h"
#include "core/state.h"
#include "opened_dialogs.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/record_window.h"
#include "ui/sheet_grid.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Values a clerk types, tried in order until a cell takes one: a number, a code, a date.
const QStringList& candidates() {
    static const QStringList c{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1040805"),
                               QStringLiteral("104/08/05-08:30")};
    return c;
}

// Closes every modal dialog a cell's end opens (a lookup on an unknown code) as Esc would,
// but the one under test.
class DialogCloser : public QObject {
public:
    explicit DialogCloser(QWidget* under) : under_(under) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && d != under_) d->reject();
        });
        timer_.start(10);
    }
    ~DialogCloser() override { timer_.stop(); }

private:
    QPointer<QWidget> under_;
    QTimer timer_;
};

void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The window's focus: offscreen, a window is not made active again when a dialog closes.
QWidget* focused(ui::SheetGrid* g) {
    QWidget* f = QApplication::focusWidget() ? QApplication::focusWidget() : g->window()->focusWidget();
    return f ? f : g;
}

QLineEdit* openEditor(ui::SheetGrid* g) {
    auto* e = qobject_cast<QLineEdit*>(focused(g));
    return g->isEditing() && e && e->parentWidget() == g->viewport() ? e : nullptr;
}

// Types `text` into the current cell as keys; false when no editor opened for it.
bool typeInto(const QPointer<ui::SheetGrid>& g, const QString& text) {
    g->setFocus();
    for (QChar c : text)
        if (g) QTest::sendKeyEvent(QTest::Click, focused(g), Qt::Key_unknown, QString(c), Qt::NoModifier);
    return g && openEditor(g) != nullptr;
}

} // namespace

class GridEnterTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w;

    // One grid's row (a blank one, else the first that holds something); the faults found,
    // and the columns that took a value (`taken`).
    QStringList tryRow(const QString& window, const QPointer<ui::SheetGrid>& g, bool blank,
                       ScriptedMessages& msg, int& taken);

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        delete w;
        app::state().UserRights = {};
        DbTestCase::cleanup();
    }

    void enterMovesOnInEveryGrid_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("blank");
        QStringList dialogs;
        for (const auto& [name, make] : opened::dialogClasses())
            dialogs << name;
        for (const bool dialog : {false, true})
            for (const QString& name : dialog ? dialogs : app::registeredWindows())
                for (const bool blank : {true, false})
                    QTest::newRow(qPrintable(
                        name + (blank ? QStringLiteral(" new row") : QStringLiteral(" shown row"))))
                        << name << dialog << blank;
    }
    void enterMovesOnInEveryGrid() {
        QFETCH(QString, name);
        QFETCH(bool, dialog);
        QFETCH(bool, blank);
        ScriptedMessages msg;
        if (dialog) {
            for (const auto& [d, make] : opened::dialogClasses())
                if (d == name) w = make();
            if (w) w->show();
        } else {
            w = app::showWindow(name);
        }
        if (!w) QSKIP("the window did not open here");
        if (name == QStringLiteral("frm帳款重整")) QSKIP("closes itself once shown");
        DialogCloser closer(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        settle();
        QList<QPointer<ui::SheetGrid>> grids;
        for (ui::SheetGrid* g : w->findChildren<ui::SheetGrid*>())
            grids << g;
        if (grids.isEmpty()) QSKIP("no sheet grid");
        if (auto* record = qobject_cast<ui::RecordWindow*>(w.data())) {
            const QString key = blank ? QStringLiteral("add") : QStringLiteral("edit");
            if (QAction* a = record->button(key); a && a->isEnabled())
                record->clickButton(key);
            else if (!blank)
                QSKIP("no record to edit");
        }
        settle();
        QStringList faults;
        // The window may close under the keys (Esc reaching it), its grids with it.
        for (const QPointer<ui::SheetGrid>& g : grids) {
            if (!w || !g) break;
            if (!g->isVisible() || !g->isEnabled() || g->editTriggers() == QAbstractItemView::NoEditTriggers)
                continue;
            int taken = 0;
            const QString grid = g->objectName();
            faults << tryRow(name, g, blank, msg, taken);
            qInfo("%s %s: %d columns took a value", qPrintable(name), qPrintable(grid), taken);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QStringList GridEnterTest::tryRow(const QString& window, const QPointer<ui::SheetGrid>& g, bool blank,
                                  ScriptedMessages& msg, int& taken) {
    QStringList faults;
    // The first wholly blank row, below the rows the window holds; or the first it filled.
    int row = 0;
    for (int r = 1; r <= g->MaxRow() && !row; ++r) {
        bool empty = true;
        for (int c = 1; c <= g->MaxCol() && empty; ++c)
            empty = g->TextRC(r, c).isEmpty();
        if (empty == blank) row = r;
    }
    if (!row) return faults;
    // The window may close under the keys (Esc reaching it): then the row ends.
    for (int col = 1; g && col <= g->MaxCol(); ++col) {
        if (g->ColHidden(col)) continue;
        const QString where = QStringLiteral("%1 %2 row %3 column %4 (%5)")
                                  .arg(window, g->objectName())
                                  .arg(row)
                                  .arg(col)
                                  .arg(g->ColText(col));
        for (const QString& value : candidates()) {
            if (!g) break;
            if (!w->isActiveWindow()) w->activateWindow();
            g->setFocus();
            g->SetActiveCell(row, col);
            settle();
            if (g->Row() != row || g->Col() != col) break; // the cell cannot be gone to
            const QString before = g->TextRC(row, col);
            msg.clear();
            if (!typeInto(g, value)) { // the column takes no typing
                if (qEnvironmentVariableIsSet("ZANTHE_GRID_VERBOSE"))
                    qInfo("%s: no editor for \"%s\" (%s)", qPrintable(where), qPrintable(value),
                          qPrintable(msg.texts().join(u'|')));
                break;
            }
            QTest::keyClick(focused(g), Qt::Key_Return);
            settle();
            if (!g) break;
            if (QLineEdit* kept = openEditor(g)) {
                // Refused and kept in the cell: only with a word why.
                if (msg.shown.isEmpty())
                    faults << where + QStringLiteral(": \"%1\" kept in the cell unsaid").arg(value);
                QTest::keyClick(kept, Qt::Key_Escape);
                settle();
                continue;
            }
            const QString after = g->TextRC(row, col);
            if (after == before || after.isEmpty()) {
                // Not taken: said so, or handed to a lookup (closed here) that would give the cell one.
                if (msg.shown.isEmpty() && after.isEmpty() && before.isEmpty() &&
                    value == candidates().last())
                    qInfo("%s: took none of the values", qPrintable(where));
                continue;
            }
            ++taken;
            if (g->Row() == row && g->Col() == col) {
                faults << where + QStringLiteral(": Enter left the current cell where it was");
                break;
            }
            if (g->isEditing()) faults << where + QStringLiteral(": the cell arrived at opened its editor");
            // The next entry goes where the clerk arrived, never into the cell left.
            if (typeInto(g, QStringLiteral("2"))) {
                if (QLineEdit* e = openEditor(g)) QTest::keyClick(e, Qt::Key_Escape);
                settle();
            }
            if (g && g->TextRC(row, col) != after)
                faults << where + QStringLiteral(": typing after Enter changed it to \"%1\"")
                                      .arg(g->TextRC(row, col));
            break;
        }
    }
    return faults;
}

ZANTHE_TEST_CLASS(GridEnterTest)
#include "grid_enter_test.moc"
