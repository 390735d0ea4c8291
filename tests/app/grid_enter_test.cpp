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
// A cell refuses what a box refuses: into each column, texts holding half of a surrogate pair
// alone (first, between, last), U+FFFE, U+FFFF or a control character, typed (as an input method
// commits a text) and pasted, are refused whole, a paste with the box's words, and no cell shows
// one; a plain text and one with a whole pair beside them are taken or refused by the cell's own
// rule; the save then stores each text as its cell shows it, and none of the others.
// The delete-line key (明細刪除) of every window that has one, on a record with lines (given one
// where the small shop has none: editable_records.h): on a row past the lines, reached from the
// last line by a click, the arrow keys and Enter, it is disabled and takes no line; the save then
// stores the lines shown; on the first line it takes that line, and the save stores the rest.

#include "app/window_registry.h"
#include "app_testkit.h"
#include "books_scan.h"
#include "code_scan.h"
#include "core/state.h"
#include "editable_records.h"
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
#include <QStatusBar>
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

// A cell as the faults name it.
QString cellName(const QString& window, const ui::SheetGrid* g, int row, int col) {
    return QStringLiteral("%1 %2 row %3 column %4 (%5)")
        .arg(window, g->objectName())
        .arg(row)
        .arg(col)
        .arg(g->ColText(col));
}

// `row` for every window the main screen opens, then every dialog they open.
void forEveryWindow(const std::function<void(const QString& name, bool dialog)>& row) {
    for (const QString& name : app::registeredWindows())
        row(name, false);
    for (const auto& [name, make] : opened::dialogClasses())
        row(name, true);
}

// What a clerk brings into a cell that no box takes, and beside it what one takes: the plain
// text 甲乙 with half of a surrogate pair alone, U+FFFE, U+FFFF or a control character first,
// between or last; then the plain text, and last one with a whole pair, which the row keeps
// for the save.
struct Brought {
    const char* name;
    QString text;
    bool refused; // no cell may show it
};
const QList<Brought>& broughtTexts() {
    static const QList<Brought> b = [] {
        const QString plain = QStringLiteral("甲乙");
        const auto first = [&](char16_t c) { return QChar(c) + plain; };
        const auto between = [&](char16_t c) { return plain.left(1) + QChar(c) + plain.mid(1); };
        const auto last = [&](char16_t c) { return plain + QChar(c); };
        return QList<Brought>{
            {"a high surrogate alone first", first(0xd800), true},
            {"a high surrogate alone between", between(0xdbff), true},
            {"a high surrogate alone last", last(0xd83d), true},
            {"a low surrogate alone first", first(0xdc00), true},
            {"a low surrogate alone between", between(0xdfff), true},
            {"a low surrogate alone last", last(0xde00), true},
            {"U+FFFE", between(0xfffe), true},
            {"U+FFFF", between(0xffff), true},
            {"a control character", between(0x01), true},
            {"the plain text", plain, false},
            {"a whole pair", QStringLiteral("甲\U00020000乙"), false},
        };
    }();
    return b;
}

// A text that has a character no box takes, or U+FFFD that a database gives for one: half of a
// pair alone, U+FFFE, U+FFFF, a control character (Tab and line breaks too: the cells are lines).
bool holdsRefused(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c) || c < 0x20 || (c >= 0x7f && c <= 0x9f) || c >= 0xfffd || c == 0xfeff)
            return true;
    }
    return false;
}

// The box's word for a text it refused whole (ui::filterText): the character it names.
bool saysRefusedWhole(const QStringList& said) {
    static const QRegularExpression refusal(QStringLiteral("^此欄不能輸入「.+」，整段文字未放入。$"));
    return std::any_of(said.cbegin(), said.cend(),
                       [](const QString& s) { return refusal.match(s).hasMatch(); });
}

// The key that deletes the current line of a window's sheet: its button captioned 明細刪除.
QPushButton* deleteLineKey(QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->window() == w && b->isVisible() && b->text().remove(u'&') == QStringLiteral("明細刪除"))
            return b;
    return nullptr;
}

// The rows a sheet shows, up to the last that holds a text: the visible cells of each.
QList<QStringList> linesShown(const ui::SheetGrid* g) {
    QList<QStringList> lines;
    int last = 0;
    for (int r = 1; r <= g->MaxRow(); ++r)
        if (rowHoldsText(g, r)) last = r;
    for (int r = 1; r <= last; ++r) {
        QStringList cells;
        for (int c = 1; c <= g->MaxCol(); ++c)
            if (!g->ColHidden(c)) cells << g->TextRC(r, c).trimmed();
        lines << cells;
    }
    return lines;
}

QString linesText(const QList<QStringList>& lines) {
    QStringList rows;
    for (const QStringList& l : lines)
        rows << l.join(u'|');
    return rows.isEmpty() ? QStringLiteral("no line") : rows.join(QStringLiteral(" / "));
}

int firstVisibleColumn(const ui::SheetGrid* g) {
    for (int c = 1; c <= g->MaxCol(); ++c)
        if (!g->ColHidden(c)) return c;
    return 0;
}

int lastVisibleColumn(const ui::SheetGrid* g) {
    for (int c = g->MaxCol(); c >= 1; --c)
        if (!g->ColHidden(c)) return c;
    return 0;
}

// A click on a cell, as a clerk clicks it.
void clickCell(ui::SheetGrid* g, int row, int col) {
    const QModelIndex index = g->model()->index(row - 1, col - 1);
    g->scrollTo(index);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(index).center());
    settle();
}

// The windows whose lines show once a key of theirs fetches them: that key.
const QMap<QString, QString>& keysShowingLines() {
    static const QMap<QString, QString> list{
        {QStringLiteral("frm大宗郵件明細"), QStringLiteral("scmd顯示資料")},
        {QStringLiteral("frm大宗郵件明細_廠商"), QStringLiteral("scmd顯示資料")},
    };
    return list;
}

// The windows with no key that stores the lines they show, and why.
const QMap<QString, QString>& storedOtherwise() {
    static const QMap<QString, QString> list{
        {QStringLiteral("frm大宗郵件明細"), QStringLiteral("the mailing list is stored as it is printed")},
        {QStringLiteral("frm大宗郵件明細_廠商"),
         QStringLiteral("the mailing list is stored as it is printed")},
    };
    return list;
}

// The windows whose delete-line key takes no line, and why.
const QMap<QString, QString>& keysTakingNoLine() {
    static const QMap<QString, QString> list{
        {QStringLiteral("frm收款銷帳作業"),
         QStringLiteral("a receipt's lines are the customer's open months, never deleted by hand: its key "
                        "follows the lines and does nothing")},
    };
    return list;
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
    // The texts no box takes, and those beside them, brought into each cell of one grid's row,
    // then the row saved; the faults, and the columns that took the texts beside (`taken`).
    QStringList tryCharacters(const QString& window, const QPointer<ui::SheetGrid>& g, bool blank,
                              ScriptedMessages& msg, const DialogCloser& closer, int& taken);
    // The window or dialog opened anew on its record in 修改, its sheet and its delete-line key
    // found; why not, when it cannot be tried.
    QString openOnLines(const QString& name, bool dialog, QPointer<ui::SheetGrid>& g,
                        QPointer<QPushButton>& key);
    // The save key pressed in `g` and the window opened anew on the record (`g` and `key` found
    // again): the faults where what it stored are not the lines `shown` (none: not compared).
    QStringList saveAndCompare(const QString& name, bool dialog, const QString& at,
                               const QList<QStringList>* shown, ScriptedMessages& msg,
                               QPointer<ui::SheetGrid>& g, QPointer<QPushButton>& key);

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        delete w;
        app::state().UserRights = {};
        app::state().SubFormKeys = {};
        DbTestCase::cleanup();
    }

    void enterMovesOnInEveryGrid_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("blank");
        forEveryWindow([](const QString& name, bool dialog) {
            for (const bool blank : {true, false})
                QTest::newRow(
                    qPrintable(name + (blank ? QStringLiteral(" new row") : QStringLiteral(" shown row"))))
                    << name << dialog << blank;
        });
    }
    void enterMovesOnInEveryGrid() { walkEveryGrid(&GridEnterTest::tryRow, "took a value"); }

    void refusalStopsTheSave_data() { enterMovesOnInEveryGrid_data(); }
    void refusalStopsTheSave() { walkEveryGrid(&GridEnterTest::trySaveAfterRefusals, "refused a value"); }

    void cellsRefuseWhatABoxRefuses_data() { enterMovesOnInEveryGrid_data(); }
    void cellsRefuseWhatABoxRefuses() {
        walkEveryGrid(&GridEnterTest::tryCharacters, "took the texts beside");
    }

    void deleteKeyTakesALineOrNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dialog");
        forEveryWindow(
            [](const QString& name, bool dialog) { QTest::newRow(qPrintable(name)) << name << dialog; });
    }
    void deleteKeyTakesALineOrNothing();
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
        const QString where = cellName(window, g, row, col);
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

// The editor of a cell opened as a clerk opens it to mend its text: a double click (F2 is a
// record window's query key), else F2; nullptr when none opens.
QLineEdit* openCellEditor(QWidget* w, const QPointer<ui::SheetGrid>& g, int row, int col) {
    const QModelIndex index = g->model()->index(row - 1, col - 1);
    g->scrollTo(index);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(index).center());
    settle();
    if (g && !openEditor(g) && !qobject_cast<ui::RecordWindow*>(w)) {
        QTest::keyClick(focused(g), Qt::Key_F2);
        settle();
    }
    return g ? openEditor(g) : nullptr;
}

QStringList GridEnterTest::tryCharacters(const QString& window, const QPointer<ui::SheetGrid>& g, bool blank,
                                         ScriptedMessages& msg, const DialogCloser&, int& taken) {
    QStringList faults;
    const int row = rowToTry(g, blank);
    if (!row) return faults;
    // A box's refusal goes to the window's status line where it has one.
    QStringList lineSaid;
    QObject listener;
    const QList<QStatusBar*> bars = w->findChildren<QStatusBar*>();
    for (QStatusBar* bar : bars)
        connect(bar, &QStatusBar::messageChanged, &listener, [&lineSaid](const QString& m) {
            if (!m.isEmpty()) lineSaid << m;
        });
    const StoredRows rowsBefore = storedRows();
    QStringList kept; // the texts beside that the row's cells show as it is saved
    for (int col = 1; g && col <= g->MaxCol(); ++col) {
        if (g->ColHidden(col)) continue;
        const QString where = cellName(window, g, row, col);
        bool took = false, reached = true;
        for (const Brought& b : broughtTexts()) {
            for (const bool paste : {false, true}) {
                if (!w || !g) break;
                if (!w->isActiveWindow()) w->activateWindow();
                g->setFocus();
                g->SetActiveCell(row, col);
                settle();
                if (!g || g->Row() != row || g->Col() != col) {
                    reached = false; // the cell cannot be gone to
                    break;
                }
                msg.clear();
                for (QStatusBar* bar : bars)
                    bar->clearMessage(); // the same words again are said anew
                lineSaid.clear();
                const QString at = where + QStringLiteral(": %1 %2").arg(QString::fromLatin1(b.name),
                                                                         paste ? "pasted" : "typed");
                if (paste) {
                    QLineEdit* e = openCellEditor(w, g, row, col);
                    if (!e) continue; // the column takes no typing
                    e->selectAll();
                    QGuiApplication::clipboard()->setText(b.text);
                    // As a keyboard sends it: Ctrl+V carries the control character, not a letter.
                    QTest::sendKeyEvent(QTest::Click, e, Qt::Key_V, QString(QChar(0x16)),
                                        Qt::ControlModifier);
                } else {
                    // In one key, as an input method commits what it composed.
                    QTest::sendKeyEvent(QTest::Click, focused(g), Qt::Key_unknown, b.text, Qt::NoModifier);
                }
                settle();
                if (!g) break;
                QLineEdit* e = openEditor(g);
                const QString shown = e ? e->text() : g->TextRC(row, col);
                const QStringList said = msg.texts() + lineSaid;
                if (b.refused && holdsRefused(shown))
                    faults << at + QStringLiteral(": the cell took it (%1)").arg(said.join(u'|'));
                else if (b.refused && paste && e && !saysRefusedWhole(said))
                    faults << at + QStringLiteral(": refused without the box's word (said %1)")
                                       .arg(said.join(u'|'));
                if (e) {
                    QTest::keyClick(e, Qt::Key_Return);
                    settle();
                }
                // Kept in the cell by its own rule (a code, a number): given up.
                if (g && openEditor(g)) {
                    QTest::keyClick(openEditor(g), Qt::Key_Escape);
                    settle();
                }
                if (!g) break;
                const QString cell = g->TextRC(row, col);
                if (b.refused && holdsRefused(cell))
                    faults << at + QStringLiteral(": the cell holds it after Enter");
                if (!b.refused && cell == b.text) took = true;
            }
            if (!reached) break;
        }
        if (took) ++taken;
        if (g && g->TextRC(row, col).contains(u'甲')) kept << g->TextRC(row, col).trimmed();
    }
    if (!w || !g) return faults;
    // Saved: what the save stores is what the cells show, and no text no box takes.
    msg.clear();
    if (!walk::pressSaveKey(w, focused(g))) return faults;
    settle();
    const StoredRows after = storedRows();
    int stored = 0;
    for (const QString& table : changedTables(rowsBefore, after))
        for (const QString& column : after.value(table).columns)
            for (const QString& v : newValues(rowsBefore, after, table, column)) {
                const QString at = QStringLiteral("%1 %2: the save (%3) stored %4.%5 \"%6\"")
                                       .arg(window, g ? g->objectName() : QString(), msg.texts().join(u'|'),
                                            table, column, v);
                const bool beside = v.contains(u'甲') || v.contains(u'乙');
                stored += beside;
                if (holdsRefused(v))
                    faults << at + QStringLiteral(", a text no box takes");
                else if (beside && std::none_of(kept.cbegin(), kept.cend(),
                                                [&](const QString& k) { return v.contains(k); }))
                    faults << at + QStringLiteral(" where the cells showed \"%1\"")
                                       .arg(kept.join(QStringLiteral("\", \"")));
            }
    qInfo("%s %s: the save said %s and stored %d of the texts beside", qPrintable(window),
          qPrintable(g ? g->objectName() : QString()), qPrintable(msg.texts().join(u'|')), stored);
    return faults;
}

QString GridEnterTest::openOnLines(const QString& name, bool dialog, QPointer<ui::SheetGrid>& g,
                                   QPointer<QPushButton>& key) {
    delete w;
    settle();
    QList<QPointer<ui::SheetGrid>> grids;
    if (const QString skip = openWindow(name, dialog, false, grids); !skip.isEmpty()) return skip;
    // The first record, as the shop's own clerks entered it (editable_records.h).
    if (auto* record = qobject_cast<ui::RecordWindow*>(w.data());
        record && record->button(QStringLiteral("first")) &&
        record->button(QStringLiteral("first"))->isEnabled()) {
        DialogCloser closer(w);
        record->clickButton(QStringLiteral("first"));
        settle();
    }
    if (auto* show = w->findChild<QPushButton*>(keysShowingLines().value(name, QStringLiteral("-")))) {
        DialogCloser closer(w);
        QTest::mouseClick(show, Qt::LeftButton);
        settle();
    }
    key = deleteLineKey(w);
    if (!key) return QStringLiteral("no delete-line key");
    g = nullptr;
    for (const QPointer<ui::SheetGrid>& s : grids)
        if (s && s->isVisible() && s->isEnabled() && s->editTriggers() != QAbstractItemView::NoEditTriggers) {
            g = s;
            break;
        }
    if (!g) return QStringLiteral("no sheet to delete a line of");
    return {};
}

QStringList GridEnterTest::saveAndCompare(const QString& name, bool dialog, const QString& at,
                                          const QList<QStringList>* shown, ScriptedMessages& msg,
                                          QPointer<ui::SheetGrid>& g, QPointer<QPushButton>& key) {
    msg.clear();
    if (storedOtherwise().contains(name)) return {};
    if (!walk::pressSaveKey(w, g ? focused(g) : focusIn(w))) return {at + QStringLiteral(": no save key")};
    settle();
    QStringList said;
    for (const ui::Message& m : msg.shown)
        if (!m.yesNo && !m.text.contains(QStringLiteral("完畢")) && !m.text.contains(QStringLiteral("成功")))
            said << m.text;
    if (!said.isEmpty())
        return {at + QStringLiteral(": the save said %1").arg(said.join(QStringLiteral(" / ")))};
    if (const QString skip = openOnLines(name, dialog, g, key); !skip.isEmpty())
        return {at + QStringLiteral(": not opened again (%1)").arg(skip)};
    const QList<QStringList> again = linesShown(g);
    if (shown && again != *shown)
        return {
            at +
            QStringLiteral(": stored %1 where the sheet showed %2").arg(linesText(again), linesText(*shown))};
    return {};
}

void GridEnterTest::deleteKeyTakesALineOrNothing() {
    QFETCH(QString, name);
    QFETCH(bool, dialog);
    ScriptedMessages msg;
    try {
        if (dialog)
            editable::linesFor(name);
        else
            editable::seedFor(name);
    } catch (const db::Error& e) {
        QFAIL(qPrintable(QStringLiteral("no lines to delete: ") + e.text()));
    } catch (...) {
        QFAIL("no lines to delete: refused");
    }
    QPointer<ui::SheetGrid> g;
    QPointer<QPushButton> key;
    if (const QString skip = openOnLines(name, dialog, g, key); !skip.isEmpty()) QSKIP(qPrintable(skip));
    DialogCloser closer([this] { return w.data(); });
    // The record as this program stores it (a name its master holds otherwise now): saved once.
    QStringList faults =
        saveAndCompare(name, dialog, name + QStringLiteral(": saved as opened"), nullptr, msg, g, key);
    if (!faults.isEmpty()) QFAIL(qPrintable(faults.join(u'\n')));
    const int n = int(linesShown(g).size());
    if (n == 0) QFAIL("the record shows no line to delete");
    const int col = firstVisibleColumn(g);
    const int past = qMin(n + 2, g->MaxRow());
    qInfo("%s %s: %d lines, %s", qPrintable(name), qPrintable(g->objectName()), n,
          past > n ? qPrintable(QStringLiteral("row %1 past them tried").arg(past)) : "no row past them");
    if (storedOtherwise().contains(name))
        qInfo("%s: no save key, %s", qPrintable(name), qPrintable(storedOtherwise().value(name)));
    for (const QString& how :
         {QStringLiteral("a click"), QStringLiteral("the down arrow"), QStringLiteral("Enter")}) {
        if (past <= n || !w || !g || !key) break;
        if (!w->isActiveWindow()) w->activateWindow();
        g->setFocus();
        clickCell(g, n, col); // from the last line, as a clerk comes from it
        if (how == u"a click") {
            clickCell(g, past, col);
        } else if (how == u"the down arrow") {
            for (int i = 0; i < 2 && g && g->Row() < past; ++i) {
                QTest::keyClick(focused(g), Qt::Key_Down);
                settle();
            }
        } else {
            g->SetActiveCell(n, lastVisibleColumn(g));
            settle();
            for (int i = 0; i < 4 * g->MaxCol() && g && g->Row() < past; ++i) {
                QTest::keyClick(focused(g), Qt::Key_Return);
                settle();
                if (g && openEditor(g)) QTest::keyClick(openEditor(g), Qt::Key_Escape);
            }
        }
        settle();
        if (!w || !g || !key) break;
        if (g->Row() <= n) {
            faults
                << QStringLiteral("%1: %2 from the last line stayed on row %3").arg(name, how).arg(g->Row());
            continue;
        }
        const QString at = QStringLiteral("%1: row %2 past the %3 lines, reached by %4")
                               .arg(name)
                               .arg(g->Row())
                               .arg(n)
                               .arg(how);
        const QList<QStringList> shown = linesShown(g);
        if (key->isEnabled()) {
            faults << at + QStringLiteral(": the delete-line key is enabled");
            QTest::mouseClick(key, Qt::LeftButton);
            settle();
        }
        if (g && linesShown(g) != shown)
            faults << at + QStringLiteral(": the key left %1 of %2")
                               .arg(linesText(linesShown(g)), linesText(shown));
    }
    if (!w || !g) QFAIL(qPrintable(faults.join(u'\n') + QStringLiteral("\nthe window closed")));
    const QList<QStringList> shown = linesShown(g);
    faults << saveAndCompare(name, dialog, name + QStringLiteral(": saved after the key past the lines"),
                             &shown, msg, g, key);
    if (!w || !g) {
        if (const QString skip = openOnLines(name, dialog, g, key); !skip.isEmpty())
            QFAIL(qPrintable(faults.join(u'\n') + u'\n' + skip));
    }
    const QList<QStringList> stored = linesShown(g);
    // On the first line the key takes it, the lines below moving up.
    if (!w->isActiveWindow()) w->activateWindow();
    g->setFocus();
    clickCell(g, 1, lastVisibleColumn(g));
    clickCell(g, 1, col);
    const bool takesNone = keysTakingNoLine().contains(name);
    const QList<QStringList> expected = takesNone ? stored : stored.mid(1);
    if (!key || !key->isEnabled()) {
        faults << QStringLiteral("%1: the delete-line key is disabled on the first line").arg(name);
    } else {
        QTest::mouseClick(key, Qt::LeftButton);
        settle();
        if (!g || linesShown(g) != expected)
            faults << QStringLiteral("%1: the key on the first line left %2 of %3")
                          .arg(name, g ? linesText(linesShown(g)) : QStringLiteral("no sheet"),
                               linesText(stored));
        else if (!takesNone && !expected.isEmpty())
            faults << saveAndCompare(name, dialog,
                                     name + QStringLiteral(": saved after the first line deleted"), &expected,
                                     msg, g, key);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

ZANTHE_TEST_CLASS(GridEnterTest)
#include "grid_enter_test.moc"
