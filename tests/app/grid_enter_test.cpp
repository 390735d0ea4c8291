// Enter in every sheet grid of every window the main screen opens, as a clerk types a row:
// in each editable column a value and Enter. What the cell took is in it and the current
// cell has moved on (its editor closed); typing into the cell arrived at leaves the earlier
// cell as it was. A value the cell refuses is refused with a message, never dropped; the
// next candidate value is tried then. On a small shop, twice: a new row (a record window
// put in 新增) and the first row the window shows (a record window's record put in 修改),
// since some grids take typing only on rows the window filled (receipt lines, a schedule).
// The grids of the dialogs the windows open go the same way.
// A refused entry stops what ends the edit first: in each column that refuses a value with a
// message, the window's save key pressed with the value in the open editor, and again after
// Enter on its refusal, writes nothing, says one thing only, and leaves the clerk in the cell
// with the typed text.

#include "app/window_registry.h"
#include "app_testkit.h"
#include "books_scan.h"
#include "code_scan.h"
#include "core/state.h"
#include "opened_dialogs.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/record_window.h"
#include "ui/sheet_grid.h"
#include "window_walk.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace walk;

namespace {

// Values a clerk types, tried in order until a cell takes one: a number, a code, a date.
const QStringList& candidates() {
    static const QStringList c{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1040805"),
                               QStringLiteral("104/08/05-08:30")};
    return c;
}

// Values a cell refuses where it takes numbers, dates, times or codes of a length: letters in a
// number, a number past any double, a day past the month's end, a time past the day, a code
// longer than any.
const QStringList& refusedCandidates() {
    static const QStringList c{
        QStringLiteral("12abc"), QStringLiteral("1e309"), QStringLiteral("1041399"), QStringLiteral("25:99"),
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")};
    return c;
}

} // namespace

class GridEnterTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w;

    // One grid's row (a blank one, else the first that holds something); the faults found,
    // and the columns that took a value (`taken`).
    QStringList tryRow(const QString& window, const QPointer<ui::SheetGrid>& g, bool blank,
                       ScriptedMessages& msg, const DialogCloser& closer, int& taken);
    // Opens the window or dialog `name` (a record window put in 新增 for a blank row, else in
    // 修改) and lists its sheet grids; why not, when it cannot be tried here.
    QString openWindow(const QString& name, bool dialog, bool blank, QList<QPointer<ui::SheetGrid>>& grids);
    // The refusals of one grid's row, each tried against the window's save key; the faults.
    QStringList trySaveAfterRefusals(const QString& window, const QPointer<ui::SheetGrid>& g, bool blank,
                                     ScriptedMessages& msg, const DialogCloser& closer, int& refusing);
    // The window's save key pressed in the open editor of `g`; false when the window has none.
    bool pressSaveKey(const QPointer<ui::SheetGrid>& g);
    // One grid's walk: its faults, and the columns it counts.
    using GridWalk = QStringList (GridEnterTest::*)(const QString&, const QPointer<ui::SheetGrid>&, bool,
                                                    ScriptedMessages&, const DialogCloser&, int&);
    // The row's window (or dialog) opened and `walk` run over each of its grids that takes typing.
    void walkEveryGrid(GridWalk walk, const char* counted);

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
    void enterMovesOnInEveryGrid() { walkEveryGrid(&GridEnterTest::tryRow, "took a value"); }

    void refusalStopsTheSave_data() { enterMovesOnInEveryGrid_data(); }
    void refusalStopsTheSave() { walkEveryGrid(&GridEnterTest::trySaveAfterRefusals, "refused a value"); }
};

void GridEnterTest::walkEveryGrid(GridWalk walk, const char* counted) {
    QFETCH(QString, name);
    QFETCH(bool, dialog);
    QFETCH(bool, blank);
    ScriptedMessages msg;
    QList<QPointer<ui::SheetGrid>> grids;
    if (const QString skip = openWindow(name, dialog, blank, grids); !skip.isEmpty()) QSKIP(qPrintable(skip));
    DialogCloser closer(w);
    QStringList faults;
    // The window may close under the keys (Esc reaching it), its grids with it.
    for (const QPointer<ui::SheetGrid>& g : grids) {
        if (!w || !g) break;
        if (!g->isVisible() || !g->isEnabled() || g->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        int count = 0;
        const QString grid = g->objectName();
        faults << (this->*walk)(name, g, blank, msg, closer, count);
        qInfo("%s %s: %d columns %s", qPrintable(name), qPrintable(grid), count, counted);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    const QString codes = testsupport::codesNamingNoMasterMessage();
    QVERIFY2(codes.isEmpty(), qPrintable(codes));
    const QString books = testsupport::booksOutOfBalanceMessage();
    QVERIFY2(books.isEmpty(), qPrintable(books));
}

QString GridEnterTest::openWindow(const QString& name, bool dialog, bool blank,
                                  QList<QPointer<ui::SheetGrid>>& grids) {
    // The grids are looked for before the page is chosen: a window without one is skipped.
    if (const QString skip = openForWalk(w, name, dialog); !skip.isEmpty()) return skip;
    for (ui::SheetGrid* g : w->findChildren<ui::SheetGrid*>())
        grids << g;
    if (grids.isEmpty()) return QStringLiteral("no sheet grid");
    return enterPage(w, blank ? QStringLiteral("add") : QStringLiteral("edit"));
}

bool GridEnterTest::pressSaveKey(const QPointer<ui::SheetGrid>& g) {
    return walk::pressSaveKey(w, focused(g));
}

QStringList GridEnterTest::trySaveAfterRefusals(const QString& window, const QPointer<ui::SheetGrid>& g,
                                                bool blank, ScriptedMessages& msg, const DialogCloser& closer,
                                                int& refusing) {
    QStringList faults;
    const int row = rowToTry(g, blank);
    if (!row) return faults;
    for (int col = 1; g && col <= g->MaxCol(); ++col) {
        if (g->ColHidden(col)) continue;
        const QString where =
            QStringLiteral("%1 %2 column %3 (%4)").arg(window, g->objectName()).arg(col).arg(g->ColText(col));
        // Puts `value` in the cell's open editor and, with `enter`, presses Enter on it; false
        // when the cell cannot be typed into.
        const auto typeValue = [&](const QString& value, bool enter) {
            if (!w->isActiveWindow()) w->activateWindow();
            g->setFocus();
            g->SetActiveCell(row, col);
            settle();
            if (g->Row() != row || g->Col() != col) return false;
            msg.clear();
            if (!typeInto(g, value)) return false;
            if (enter) {
                QTest::keyClick(focused(g), Qt::Key_Return);
                settle();
            }
            return bool(g);
        };
        const auto leaveCell = [&] {
            if (!g) return;
            if (QLineEdit* e = openEditor(g)) QTest::keyClick(e, Qt::Key_Escape);
            settle();
        };
        bool refused = false;
        for (const QString& value : refusedCandidates()) {
            if (!w || !g) break;
            const QString before = g->TextRC(row, col);
            // Refused: kept in the cell with a word why, or dropped with one (a cut announced is
            // taken, a lookup opened takes the entry over). What the cell says to the text it kept,
            // at another Enter, it says at the save key; a cell taking it then only showed its cut.
            const int lookups = closer.closed;
            if (!typeValue(value, true)) {
                leaveCell();
                continue;
            }
            const QStringList said = msg.texts();
            const QLineEdit* kept = openEditor(g);
            const QString keptText = kept ? kept->text() : QString();
            const bool dropped =
                !kept && g->TextRC(row, col) == before && closer.closed == lookups &&
                !said.filter(QRegularExpression(QStringLiteral("^(?!最多只可輸入)"))).isEmpty();
            QStringList saidAgain;
            bool keptAgain = false;
            if (kept) {
                msg.clear();
                QTest::keyClick(focused(g), Qt::Key_Return);
                settle();
                saidAgain = msg.texts();
                keptAgain = g && openEditor(g);
            }
            if (qEnvironmentVariableIsSet("ZANTHE_GRID_VERBOSE"))
                qInfo("%s: \"%s\" %s (%s)", qPrintable(where), qPrintable(value),
                      kept      ? "kept"
                      : dropped ? "dropped"
                                : "left",
                      qPrintable(said.join(u'|')));
            leaveCell();
            if (!g) break;
            if (g->TextRC(row, col) != before) g->setTextRC(row, col, before); // for the next value
            if (dropped)
                faults << where + QStringLiteral(
                                      ": \"%1\" refused (%2) and dropped, the clerk not left in the cell")
                                      .arg(value, said.join(u'|'));
            if (!kept) continue;
            refused = true;
            for (const bool enter : {false, true}) {
                if (enter && !keptAgain) break;
                const QString at =
                    where + QStringLiteral(": \"%1\", the save key %2")
                                .arg(value, enter ? QStringLiteral("after Enter on the refusal")
                                                  : QStringLiteral("with the editor open"));
                if (!w || !g || !typeValue(value, enter)) break;
                if (!openEditor(g)) {
                    faults << at + QStringLiteral(": the cell left its edit at Enter");
                    break;
                }
                const auto rowsBefore = storedRows();
                msg.clear();
                if (!pressSaveKey(g)) {
                    leaveCell();
                    break; // no save key here (none in this mode)
                }
                settle();
                if (!w || !g) {
                    faults << at + QStringLiteral(": closed the window");
                    break;
                }
                // The refusal again, as the cell says it, and nothing after it.
                const QStringList expected = enter ? saidAgain : said;
                if (const QStringList changed = changedTables(rowsBefore, storedRows()); !changed.isEmpty())
                    faults << at + QStringLiteral(": wrote %1").arg(changed.join(u','));
                if (msg.texts() != expected)
                    faults << at + QStringLiteral(": said %1 where the cell says %2")
                                       .arg(msg.texts().join(u'|'), expected.join(u'|'));
                const QLineEdit* after = openEditor(g);
                if (!after || after->text() != keptText)
                    faults << at + QStringLiteral(": the clerk is no longer in the cell with \"%1\"")
                                       .arg(keptText);
                leaveCell();
            }
        }
        if (refused) ++refusing;
    }
    return faults;
}

QStringList GridEnterTest::tryRow(const QString& window, const QPointer<ui::SheetGrid>& g, bool blank,
                                  ScriptedMessages& msg, const DialogCloser&, int& taken) {
    QStringList faults;
    const int row = rowToTry(g, blank);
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
