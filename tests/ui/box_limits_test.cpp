// A box's limits hold what the clerk brings, never what the program sets: a text the
// program sets longer than its box (or a cell's column) is shown whole and said as the
// program's fault, which fails the test running. Every box takes no control character the
// clerk brings, with or without rules of its own. Worked-out figures fit or are refused.

#include "scripted_messages.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/figure_box.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

namespace {

// A box of the kind a row names, limited to `limit` (characters, or Big5 bytes for "bytes").
struct LimitedBox {
    std::unique_ptr<QWidget> owner;
    QWidget* box = nullptr;
    QString text() const {
        if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
        if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
        if (auto* p = qobject_cast<QPlainTextEdit*>(box)) return p->toPlainText();
        return {};
    }
    void set(const QString& t) {
        if (auto* e = qobject_cast<QLineEdit*>(box)) e->setText(t);
        if (auto* c = qobject_cast<QComboBox*>(box)) c->setEditText(t);
        if (auto* p = qobject_cast<QPlainTextEdit*>(box)) p->setPlainText(t);
    }
    QLineEdit* line() const {
        if (auto* c = qobject_cast<QComboBox*>(box)) return c->lineEdit();
        return qobject_cast<QLineEdit*>(box);
    }
};

LimitedBox makeBox(const QString& kind, int limit) {
    LimitedBox b;
    if (kind == "line" || kind == "bytes") {
        auto* e = new QLineEdit;
        if (kind == "line")
            ui::setBoxLength(e, limit);
        else
            ui::limitBig5Bytes(e, limit);
        b.box = e;
    } else if (kind == "combo") {
        auto* c = new QComboBox;
        c->setEditable(true);
        ui::setBoxLength(c, limit);
        b.box = c;
    } else {
        auto* p = new QPlainTextEdit;
        ui::limitLength(p, limit);
        b.box = p;
    }
    b.owner.reset(b.box);
    return b;
}

// A box of `kind` limited to `limit` and named `name`, with another box beside it to leave it for,
// in a window of their own shown and made active.
struct WindowBox {
    std::unique_ptr<QWidget> window;
    LimitedBox b;
};
WindowBox boxInWindow(const QString& kind, int limit, const QString& name) {
    WindowBox in{std::make_unique<QWidget>(), makeBox(kind, limit)};
    auto* layout = new QVBoxLayout(in.window.get());
    in.b.owner.release(); // the window's now
    in.b.box->setObjectName(name);
    auto* other = new QLineEdit(in.window.get());
    other->setObjectName(QStringLiteral("txt單位"));
    layout->addWidget(in.b.box);
    layout->addWidget(other);
    in.window->show();
    in.window->activateWindow();
    return in;
}

void paste(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// A grid in `window` whose cells of 8 bytes are held to them as they are entered: 數量, a figure
// cell, and 說明, a text cell.
ui::SheetGrid* fittedGrid(QWidget& window) {
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new ui::SheetGrid(3, 2, &window);
    layout->addWidget(grid);
    grid->setColText(1, QStringLiteral("數量"));
    grid->setColText(2, QStringLiteral("說明"));
    QObject::connect(
        grid, &ui::SheetGrid::endEdit, grid, [grid, &window](int row, int c, QString* text, bool*) {
            ui::FitEntryLength(grid, row, c, text, 8, QStringLiteral("最多只可輸入8個字!"), &window, c == 1);
        });
    return grid;
}

} // namespace

class BoxLimitsTest : public QObject {
    Q_OBJECT
private slots:
    // What the program sets is shown whole; one longer than the box is said once, naming it.
    void setTextNeverCut_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fault");
        // clang-format off
        QTest::newRow("line box, a figure of 11 in 10") << "line"  << 10 << "32000000000" << true;
        QTest::newRow("line box, a figure that fits")   << "line"  << 10 << "3200000000"  << false;
        QTest::newRow("byte limit, Chinese over")       << "bytes" << 5  << QString::fromUtf8("中文字ABC") << true;
        QTest::newRow("byte limit, 5000 characters")    << "bytes" << 5  << QString(5000, u'x') << true;
        QTest::newRow("editable combo box")             << "combo" << 4  << "-1234531868" << true;
        QTest::newRow("plain text box")                 << "plain" << 5  << "123456"      << true;
        QTest::newRow("plain text box, fits")           << "plain" << 5  << "12\n45"      << false;
        // clang-format on
    }
    void setTextNeverCut() {
        QFETCH(QString, kind);
        QFETCH(int, limit);
        QFETCH(QString, text);
        QFETCH(bool, fault);
        LimitedBox b = makeBox(kind, limit);
        b.box->setObjectName(QStringLiteral("txt金額"));
        testsupport::ProgramFaults faults;
        b.set(text);
        QCOMPARE(b.text(), text);
        QCOMPARE(faults.said.size(), fault ? 1 : 0);
        if (fault)
            QVERIFY2(faults.said.first().contains(QStringLiteral("txt金額")),
                     qPrintable(faults.said.first()));
        b.set(text); // the same text again is no new fault
        QCOMPARE(faults.said.size(), fault ? 1 : 0);
        QCOMPARE(ui::FitsBox(b.box, text), !fault);
    }

    // The clerk's typing and pasting stop at the length as a line edit's maxLength stops
    // them: the same box limited by Qt alone (never shown, so the kit does not take it
    // over) ends with the same text.
    void clerkStopsAtTheLength_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("typing fills it")          << ""      << 0 << "1234567" << ""       << "12345";
        QTest::newRow("typing into a full box")   << "12345" << 2 << "9"       << ""       << "12345";
        QTest::newRow("a paste cut to the room")  << "12"    << 2 << ""        << "34abcd" << "1234a";
        QTest::newRow("a paste in the middle")    << "1234"  << 1 << ""        << "abc"    << "1a234";
        QTest::newRow("a paste over a selection") << "12345" << -1 << ""       << "abcdefg" << "abcde";
        // clang-format on
    }
    void clerkStopsAtTheLength() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QLineEdit ours, qts;
        ui::setBoxLength(&ours, 5);
        qts.setMaxLength(5);
        for (QLineEdit* e : {&ours, &qts}) {
            e->setText(before);
            if (cursor < 0)
                e->selectAll();
            else
                e->setCursorPosition(cursor);
            if (!typed.isEmpty()) QTest::keyClicks(e, typed);
            if (!pasted.isEmpty()) paste(e, pasted);
        }
        QCOMPARE(qts.text(), expected);
        QCOMPARE(ours.text(), expected);
        QCOMPARE(ui::boxLength(&ours), 5);
        QCOMPARE(ours.maxLength(), ui::kNoBoxLength); // nothing the program sets is cut

        // A box of lines cuts the clerk's paste the same way.
        QPlainTextEdit lines;
        ui::limitLength(&lines, 5);
        lines.setPlainText(before);
        QTextCursor c = lines.textCursor();
        if (cursor < 0)
            c.select(QTextCursor::Document);
        else
            c.setPosition(cursor);
        lines.setTextCursor(c);
        if (!typed.isEmpty()) QTest::keyClicks(&lines, typed);
        if (!pasted.isEmpty()) paste(&lines, pasted);
        QCOMPARE(lines.toPlainText(), expected);
    }

    // A figure brought whole past a box's length is held whole, never cut into another number,
    // and refused once where the box is left, at Enter or as the save starts, the clerk back in
    // the box with the text selected. A text brought past it is cut; a key typed past it dropped.
    void figureBroughtWholeHeld_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("leave"); // enter, tab, save; empty: nothing refused
        // clang-format off
        QTest::newRow("a figure pasted, Enter")       << "line"  << ""   << "98765432.1" << "98765432.1" << "enter";
        QTest::newRow("a leading point, left by Tab") << "line"  << ""   << ".000000001" << ".000000001" << "tab";
        QTest::newRow("digits after digits, saved")   << "line"  << "12" << "3456789"    << "123456789"  << "save";
        QTest::newRow("a figure past its column")     << "line"  << ""   << "12345678901234567890" << "12345678901234567890" << "enter";
        QTest::newRow("into a byte limit")            << "bytes" << ""   << "-1234567.5" << "-1234567.5" << "tab";
        QTest::newRow("into an editable combo box")   << "combo" << ""   << "1,234,567.8" << "1,234,567.8" << "enter";
        QTest::newRow("a text is cut")                << "line"  << ""   << "ABCDEFGHIJ" << "ABCDEFGH"   << "";
        QTest::newRow("a figure after a text is cut") << "line"  << "AB" << "12345678"   << "AB123456"   << "";
        QTest::newRow("a figure that fits")           << "line"  << ""   << "-.123456"   << "-.123456"   << "save";
        // clang-format on
    }
    void figureBroughtWholeHeld() {
        QFETCH(QString, kind);
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, leave);
        WindowBox in = boxInWindow(kind, 8, QStringLiteral("txt數量"));
        QVERIFY(QTest::qWaitForWindowActive(in.window.get()));
        QWidget& window = *in.window;
        LimitedBox& b = in.b;
        ScriptedMessages msg;
        testsupport::ProgramFaults faults;
        b.box->setFocus();
        b.set(before);
        b.line()->end(false);
        paste(b.line(), pasted);
        QCOMPARE(b.text(), shown);
        const bool past = shown.size() > 8;
        QCOMPARE(ui::HoldsFigurePastRoom(b.box), past);
        QCOMPARE(ui::FigureInput(b.box).has_value(), !past);
        if (leave == u"enter")
            QTest::keyClick(b.line(), Qt::Key_Return);
        else if (leave == u"tab")
            QTest::keyClick(b.line(), Qt::Key_Tab);
        const bool ended = leave != u"save" || ui::EndFigureEntries(&window);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(b.text(), shown); // kept whole, refused or not
        if (past) {
            QCOMPARE(ended, leave != u"save");
            QCOMPARE(msg.texts(), QStringList{QStringLiteral("「數量」最多只可輸入8個字!")});
            QVERIFY(QApplication::focusWidget() == b.box || QApplication::focusWidget() == b.line());
            QCOMPARE(b.line()->selectedText(), shown);
        } else {
            QVERIFY(ended);
            QVERIFY2(msg.shown.isEmpty(), qPrintable(msg.texts().join(u'|')));
        }
        QVERIFY(faults.said.isEmpty());
        // A key typed past the length is dropped: the box shows what will be stored.
        b.set(QString());
        QTest::keyClicks(b.line(), QStringLiteral("9876543210"));
        QCOMPARE(b.text(), QStringLiteral("98765432"));
    }

    // A figure its store gave back longer than its box is shown whole, without a fault, and the box
    // holds its length while it shows it: the clerk mends it at its last digit. Shown anew (emptied),
    // the box holds its own length again; a text the program sets otherwise past it is its fault.
    void storedFigureShownWhole_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("mended");
        // clang-format off
        QTest::newRow("a leading point")     << "line"  << "0.000000001" << "0.000000002";
        QTest::newRow("every decimal")       << "line"  << "0.123456789" << "0.123456782";
        QTest::newRow("a minus and a point") << "line"  << "-0.12345678" << "-0.12345672";
        QTest::newRow("a byte limit")        << "bytes" << "0.999999999" << "0.999999992";
        QTest::newRow("a combo box")         << "combo" << "-0.00000001" << "-0.00000002";
        QTest::newRow("one that fits")       << "line"  << "1.23456789"  << "1.23456782";
        // clang-format on
    }
    void storedFigureShownWhole() {
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        QFETCH(QString, mended);
        WindowBox in = boxInWindow(kind, 10, QStringLiteral("txt庫存數量"));
        QVERIFY(QTest::qWaitForWindowActive(in.window.get()));
        QWidget& window = *in.window;
        LimitedBox& b = in.b;
        ScriptedMessages msg;
        testsupport::ProgramFaults faults;
        {
            const ui::ShowingStored showing(&window);
            b.set(stored);
        }
        QCOMPARE(b.text(), stored);
        QVERIFY2(faults.said.isEmpty(), qPrintable(faults.said.join(u'|')));
        QCOMPARE(ui::boxLength(b.box), kind == u"bytes" ? ui::kNoBoxLength : 10);
        b.box->setFocus();
        b.line()->deselect();
        QTest::keyClick(b.line(), Qt::Key_End);
        QTest::keyClick(b.line(), Qt::Key_Backspace);
        QTest::keyClick(b.line(), Qt::Key_2);
        QCOMPARE(b.text(), mended);
        QTest::keyClick(b.line(), Qt::Key_3); // past what it holds now: dropped
        QCOMPARE(b.text(), mended);
        QVERIFY(ui::EndFigureEntries(&window));
        QVERIFY(msg.shown.isEmpty());
        // A worked-out figure fits the box's own length, whatever it shows now.
        if (auto* e = qobject_cast<QLineEdit*>(b.box); e && stored.size() > 10)
            QVERIFY(!ui::ShowWorkedOut(e, stored));
        // A figure put in over the whole of the stored one is the clerk's: held to the box's own
        // length, pasted or typed, as on a record whose figure fits.
        {
            const ui::ShowingStored showing(&window);
            b.set(stored);
        }
        b.box->setFocus();
        b.line()->selectAll();
        paste(b.line(), QStringLiteral("98765432.12"));
        QCOMPARE(b.text(), QStringLiteral("98765432.12"));
        QVERIFY(ui::HoldsFigurePastRoom(b.box));
        QVERIFY(!ui::EndFigureEntries(&window));
        QCOMPARE(msg.texts(), QStringList{QStringLiteral("「庫存數量」最多只可輸入10個字!")});
        msg.shown.clear();
        {
            const ui::ShowingStored showing(&window);
            b.set(stored);
        }
        b.box->setFocus();
        b.line()->selectAll();
        QTest::keyClicks(b.line(), QStringLiteral("123456789012"));
        // (A box limited in bytes drops every key once it is full, whatever is selected.)
        QCOMPARE(b.text(), kind == u"bytes" ? stored : QStringLiteral("1234567890"));
        QVERIFY(ui::EndFigureEntries(&window));
        QVERIFY(msg.shown.isEmpty());
        // Emptied, the box holds its own length: a new record's figure is the clerk's to type.
        b.set(QString());
        b.box->setFocus();
        QTest::keyClicks(b.line(), QStringLiteral("12345678901"));
        QCOMPARE(b.text(), QStringLiteral("1234567890"));
        QVERIFY(faults.said.isEmpty());
        // Set otherwise, the same figure is the program's fault.
        b.set(QString());
        b.set(QStringLiteral("0.000000001"));
        QCOMPARE(faults.said.size(), 1);
    }

    // A text the store gave back that is no figure, or a code, is no figure shown whole: said.
    void storedTextPastItsBoxIsSaid() {
        QWidget window;
        auto* name = new QLineEdit(&window);
        ui::setBoxLength(name, 4);
        auto* code = new QLineEdit(&window);
        ui::setBoxLength(code, 4);
        ui::holdWhole(code);
        testsupport::ProgramFaults faults;
        const ui::ShowingStored showing(&window);
        name->setText(QStringLiteral("ABCDE"));
        code->setText(QStringLiteral("12345"));
        QCOMPARE(faults.said.size(), 2);
    }

    // A figure entry past its cell is refused in it, never taken cut; a text is cut; a figure the
    // cell shows (as its store gave it back) longer than the cell is mended at its last digit.
    void cellEntryHeldToItsLength_data() {
        QTest::addColumn<int>("col"); // 1 a figure cell, 2 a text cell
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken"); // empty: refused in the cell
        QTest::addColumn<bool>("said");
        // clang-format off
        QTest::newRow("a figure past the cell")         << 1 << ""           << "98765432.1" << ""           << true;
        QTest::newRow("a leading point past it")        << 1 << ""           << ".000000001" << ""           << true;
        QTest::newRow("a text in a figure cell")        << 1 << ""           << "ABCDEFGHIJ" << ""           << true;
        QTest::newRow("a figure that fits")             << 1 << ""           << "98765432"   << "98765432"   << false;
        QTest::newRow("a stored figure mended")         << 1 << "0.12345678" << "0.12345672" << "0.12345672" << false;
        QTest::newRow("past the stored figure too")     << 1 << "0.12345678" << "0.123456722" << ""          << true;
        QTest::newRow("a text cut")                     << 2 << ""           << "ABCDEFGHIJ" << "ABCDEFGH"   << true;
        QTest::newRow("a figure in a text cell")        << 2 << ""           << "1234567890" << ""           << true;
        // What is kept is the typed text's own beginning: a byte-order mark in it stays for the
        // text rule to refuse at the save.
        QTest::newRow("a text cut, U+FEFF kept")        << 2 << ""           << QStringLiteral("AB\uFEFFCDEFGH") << QStringLiteral("AB\uFEFFCDEFG") << true;
        QTest::newRow("a text cut after U+FEFF")        << 2 << ""           << QStringLiteral("ABCDEFG\uFEFFH") << QStringLiteral("ABCDEFG\uFEFF") << true;
        // clang-format on
    }
    void cellEntryHeldToItsLength() {
        QFETCH(int, col);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        QFETCH(bool, said);
        QWidget window;
        ui::SheetGrid* grid = fittedGrid(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ScriptedMessages msg;
        grid->setTextRC(1, col, shown);
        grid->setFocus();
        grid->SetActiveCell(1, col);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(typed);
        const bool ended = grid->commitEdit(true);
        QCOMPARE(msg.shown.size(), said ? 1 : 0);
        if (said) QCOMPARE(msg.last(), QStringLiteral("最多只可輸入8個字!"));
        if (taken.isEmpty()) {
            QVERIFY(!ended);
            QVERIFY(grid->isEditing());
            QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), typed);
            QCOMPARE(grid->TextRC(1, col), shown);
        } else {
            QCOMPARE(ended, !said); // a cut announced stops the action it ended for
            QCOMPARE(grid->TextRC(1, col), taken);
        }
    }

    // A figure the cell shows longer than the cell is mended at its last digit; one put in over
    // the whole of it, typed or pasted (an edit begun by a key replaces it all), holds the cell's
    // own length and is refused past it, as in a cell whose figure fits.
    void cellStoredFigureReplacedHoldsItsLength_data() {
        QTest::addColumn<QString>("how");   // mend, retype, type, paste, empty
        QTest::addColumn<QString>("taken"); // empty: refused in the cell
        // clang-format off
        QTest::newRow("mended at its last digit")     << "mend"   << "0.12345672";
        QTest::newRow("typed over it all")           << "retype" << "";
        QTest::newRow("an edit begun by a key")      << "type"   << "";
        QTest::newRow("pasted over it all")          << "paste"  << "";
        QTest::newRow("emptied, then typed")         << "empty"  << "";
        // clang-format on
    }
    void cellStoredFigureReplacedHoldsItsLength() {
        QFETCH(QString, how);
        QFETCH(QString, taken);
        QWidget window;
        ui::SheetGrid* grid = fittedGrid(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ScriptedMessages msg;
        const QString shown = QStringLiteral("0.12345678");
        grid->setTextRC(1, 1, shown);
        grid->setFocus();
        grid->SetActiveCell(1, 1);
        const QString typed = QStringLiteral("123456789");
        if (how == u"type") {
            QTest::keyClick(grid, typed.at(0).toLatin1()); // opens the editor on the key alone
            QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
        } else {
            QTest::keyClick(grid, Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            if (how == u"mend") {
                editor->end(false);
                QTest::keyClick(editor, Qt::Key_Backspace);
                QTest::keyClick(editor, Qt::Key_2);
            } else if (how == u"empty") {
                editor->end(false);
                for (int i = 0; i < shown.size(); ++i)
                    QTest::keyClick(editor, Qt::Key_Backspace);
                QTest::keyClicks(editor, typed);
            } else {
                editor->selectAll();
                if (how == u"paste")
                    paste(editor, typed);
                else
                    QTest::keyClicks(editor, typed);
            }
        }
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), taken.isEmpty() ? typed : taken);
        const bool ended = grid->commitEdit(true);
        if (taken.isEmpty()) {
            QVERIFY(!ended);
            QCOMPARE(msg.texts(), QStringList{QStringLiteral("最多只可輸入8個字!")});
            QCOMPARE(grid->TextRC(1, 1), shown);
        } else {
            QVERIFY(ended);
            QVERIFY(msg.shown.isEmpty());
            QCOMPARE(grid->TextRC(1, 1), taken);
        }
    }

    // A box limited around the kit, with Qt's maxLength, is said as it shows, and taken over.
    void lengthSetAroundTheKitIsSaid() {
        QWidget window;
        auto* e = new QLineEdit(&window);
        e->setObjectName(QStringLiteral("txt單價"));
        e->setMaxLength(4);
        testsupport::ProgramFaults faults;
        window.show();
        QCOMPARE(faults.said.size(), 1);
        QVERIFY2(faults.said.first().contains(QStringLiteral("txt單價")), qPrintable(faults.said.first()));
        QCOMPARE(ui::boxLength(e), 4);
        e->setText(QStringLiteral("123456"));
        QCOMPARE(e->text(), QStringLiteral("123456"));
        QCOMPARE(faults.said.size(), 2);
    }

    // A cell the program fills past its column's bytes is said; the clerk's entry is the
    // column's handler's to judge, and cells of a column without bytes take any text.
    void cellSetPastItsColumnIsSaid() {
        ui::SheetGrid grid(3, 3);
        grid.setColText(2, QStringLiteral("金額"));
        grid.setColMaxBytes(2, 8);
        testsupport::ProgramFaults faults;
        grid.setTextRC(1, 2, QStringLiteral("12345678"));
        grid.setTextRC(1, 1, QStringLiteral("1234567890123"));
        QCOMPARE(faults.said.size(), 0);
        grid.setTextRC(2, 2, QStringLiteral("474089040"));
        QCOMPARE(grid.TextRC(2, 2), QStringLiteral("474089040"));
        QCOMPARE(faults.said.size(), 1);
        QVERIFY2(faults.said.first().contains(QStringLiteral("金額")), qPrintable(faults.said.first()));
        grid.item(0, 1)->setText(QStringLiteral("123456789")); // around setTextRC too
        QCOMPARE(faults.said.size(), 2);
        QVERIFY(ui::FitsCell(&grid, 2, QStringLiteral("12345678")));
        QVERIFY(!ui::FitsCell(&grid, 2, QStringLiteral("123456789")));
        QVERIFY(ui::FitsCell(&grid, 1, QString(100, u'9')));
        // A figure column measures the plain figure it shows, not its format's zeros.
        grid.setColText(3, QStringLiteral("數量"));
        grid.setColMaxBytes(3, 10);
        grid.setColNumberFormat(3, 2);
        grid.setTextRC(1, 3, QStringLiteral("123456789"));     // shown 123456789.00
        grid.setTextRC(2, 3, QStringLiteral("1234567.891"));   // shown 1234567.89
        QCOMPARE(faults.said.size(), 2);
        grid.setTextRC(3, 3, QStringLiteral("12345678901"));
        QCOMPARE(faults.said.size(), 3);
    }

    // Every box, with or without rules, refuses a control character the clerk brings, naming
    // it; a box of lines takes Tab and line breaks. The box keeps what it had.
    void controlCharactersRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("brought");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("refused");
        const QString nul = QStringLiteral("前") + QChar(0) + QStringLiteral("後");
        const QString esc = QStringLiteral("a") + QChar(0x1b) + QStringLiteral("b");
        // clang-format off
        QTest::newRow("NUL into a line box")        << "line"  << nul << "" << QString::fromUtf8("控制字元");
        QTest::newRow("NUL into a combo box")       << "combo" << nul << "" << QString::fromUtf8("控制字元");
        QTest::newRow("NUL into a plain text box")  << "plain" << nul << "" << QString::fromUtf8("控制字元");
        QTest::newRow("NUL into a rich text box")   << "rich"  << nul << "" << QString::fromUtf8("控制字元");
        QTest::newRow("Esc into a plain text box")  << "plain" << esc << "" << QString::fromUtf8("控制字元");
        QTest::newRow("a NUL ending a paste")       << "line"  << QStringLiteral("ab") + QChar(0) << "" << QString::fromUtf8("控制字元");
        QTest::newRow("DEL into a line box")        << "line"  << QStringLiteral("a") + QChar(0x7f) + u'b' << "" << QString::fromUtf8("控制字元");
        QTest::newRow("the first C1 into a combo")  << "combo" << QStringLiteral("a") + QChar(0x80) + u'b' << "" << QString::fromUtf8("控制字元");
        QTest::newRow("NEL, CSI into a line box")   << "line"  << QStringLiteral("A") + QChar(0x85) + u'B' + QChar(0x9b) + u'C' << "" << QString::fromUtf8("控制字元");
        QTest::newRow("NEL into a plain text box")  << "plain" << QStringLiteral("a") + QChar(0x85) + u'b' << "" << QString::fromUtf8("控制字元");
        QTest::newRow("the last C1 into a rich box") << "rich" << QStringLiteral("a") + QChar(0x9f) + u'b' << "" << QString::fromUtf8("控制字元");
        // A byte-order mark the database would read as the text's byte order
        QTest::newRow("U+FEFF before a code")       << "line"  << QStringLiteral("\uFEFFCS7") << "" << QString::fromUtf8("控制字元");
        QTest::newRow("U+FFFE into a combo box")    << "combo" << QStringLiteral("\uFFFEZ") << "" << QString::fromUtf8("控制字元");
        QTest::newRow("U+FEFF into a plain box")    << "plain" << QStringLiteral("\uFEFF備註") << "" << QString::fromUtf8("控制字元");
        // No character at all, which neither database keeps
        QTest::newRow("U+FFFF into a line box")     << "line"  << QStringLiteral("前\uFFFF後") << "" << QString::fromUtf8("控制字元");
        QTest::newRow("a high surrogate alone first") << "line" << QStringLiteral("\xD800前後") << "" << QString::fromUtf8("控制字元");
        QTest::newRow("a high surrogate alone, combo") << "combo" << QStringLiteral("前\xDBFF後") << "" << QString::fromUtf8("控制字元");
        QTest::newRow("a high surrogate alone last") << "plain" << QStringLiteral("前後\xD83D") << "" << QString::fromUtf8("控制字元");
        QTest::newRow("a low surrogate alone first") << "rich" << QStringLiteral("\xDC00前後") << "" << QString::fromUtf8("控制字元");
        QTest::newRow("a low surrogate alone between") << "line" << QStringLiteral("前\xDFFF後") << "" << QString::fromUtf8("控制字元");
        QTest::newRow("a low surrogate alone last") << "line" << QStringLiteral("前後\xDE00") << "" << QString::fromUtf8("控制字元");
        QTest::newRow("a whole pair is taken")      << "line"  << QStringLiteral("前\U00020000後") << QStringLiteral("前\U00020000後") << "";
        QTest::newRow("a no-break space is taken")  << "line"  << QStringLiteral("a") + QChar(0xa0) + u'b' << QStringLiteral("a") + QChar(0xa0) + u'b' << "";
        QTest::newRow("two lines into a line box")  << "line"  << "a\nb" << "" << QString::fromUtf8("換行");
        QTest::newRow("two cells into a line box")  << "line"  << "a\tb" << "" << "Tab";
        QTest::newRow("a copied cell, line end")    << "line"  << "ab\r\n" << "ab" << "";
        QTest::newRow("lines into a plain box")     << "plain" << "a\nb\tc" << "a\nb\tc" << "";
        QTest::newRow("lines into a rich box")      << "rich"  << "a\nb" << "a\nb" << "";
        // clang-format on
    }
    void controlCharactersRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, brought);
        QFETCH(QString, expected);
        QFETCH(QString, refused);
        QMainWindow window;
        window.statusBar()->showMessage(QStringLiteral("hint"));
        QWidget* box = kind == "line"    ? static_cast<QWidget*>(new QLineEdit)
                       : kind == "combo" ? static_cast<QWidget*>(new QComboBox)
                       : kind == "plain" ? static_cast<QWidget*>(new QPlainTextEdit)
                                         : static_cast<QWidget*>(new QTextEdit);
        if (auto* c = qobject_cast<QComboBox*>(box)) c->setEditable(true);
        window.setCentralWidget(box);
        window.show(); // polished: the kit gives the box its rule
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* target = box;
        if (auto* c = qobject_cast<QComboBox*>(box)) target = c->lineEdit();
        target->setFocus();
        paste(target, brought);
        QString now;
        if (auto* e = qobject_cast<QLineEdit*>(target)) now = e->text();
        if (auto* p = qobject_cast<QPlainTextEdit*>(target)) now = p->toPlainText();
        if (auto* t = qobject_cast<QTextEdit*>(target)) now = t->toPlainText();
        QCOMPARE(now, expected);
        const QString status = window.statusBar()->currentMessage();
        if (refused.isEmpty())
            QCOMPARE(status, QStringLiteral("hint"));
        else
            QCOMPARE(status, QStringLiteral("此欄不能輸入「%1」，整段文字未放入。").arg(refused));
    }

    // A worked-out figure is shown where it fits and the box emptied where not (never cut,
    // never a fault); the save's check refuses it once, naming it.
    void figureShownWholeOrRefused() {
        QLineEdit box;
        ui::setBoxLength(&box, 10);
        testsupport::ProgramFaults faults;
        QVERIFY(ui::ShowWorkedOut(&box, QStringLiteral("3200000000")));
        QCOMPARE(box.text(), QStringLiteral("3200000000"));
        QVERIFY(!ui::ShowWorkedOut(&box, QStringLiteral("32000000000")));
        QCOMPARE(box.text(), QString());
        QVERIFY(faults.said.isEmpty());
        ScriptedMessages msg;
        QVERIFY(
            !ui::RefuseUnfitFigure(&box, QStringLiteral("印工小計"), QStringLiteral("3200000000"), nullptr));
        QVERIFY(msg.shown.isEmpty());
        QVERIFY(
            ui::RefuseUnfitFigure(&box, QStringLiteral("印工小計"), QStringLiteral("32000000000"), nullptr));
        QCOMPARE(msg.shown.size(), 1);
        QCOMPARE(msg.shown.first().text,
                 QStringLiteral("「印工小計」算出的 32000000000 已超過欄位長度, 無法儲存!"));
    }

    // In a cell's handler: the entry whose figure cannot fit is refused in its cell.
    void cellFigureRefusedInTheEntry() {
        QWidget window;
        auto* grid = new ui::SheetGrid(3, 3, &window);
        grid->setColText(3, QStringLiteral("金額"));
        grid->setColMaxBytes(3, 8);
        QObject::connect(grid, &ui::SheetGrid::endEdit, grid,
                         [grid, &window](int row, int col, QString* text, bool*) {
                             if (col != 1) return;
                             const QString amount = QString::number(text->toLongLong() * 1000);
                             if (ui::RefuseUnfitCellFigure(grid, row, 3, amount, &window)) return;
                             grid->setTextRC(row, 3, amount);
                         });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ScriptedMessages msg;
        testsupport::ProgramFaults faults;
        grid->setFocus();
        grid->SetActiveCell(1, 1);
        for (QChar c : QStringLiteral("123456"))
            QTest::sendKeyEvent(QTest::Click,
                                QApplication::focusWidget() ? QApplication::focusWidget() : grid,
                                Qt::Key_unknown, QString(c), Qt::NoModifier);
        QVERIFY(grid->isEditing());
        QVERIFY(!grid->commitEdit()); // kept in the cell
        QCOMPARE(msg.shown.size(), 1);
        QCOMPARE(msg.shown.first().text,
                 QStringLiteral("「第 1 列的金額」算出的 123456000 已超過欄位長度, 無法儲存!"));
        QCOMPARE(grid->TextRC(1, 3), QString());
        QVERIFY(grid->isEditing());
        QVERIFY(faults.said.isEmpty());
    }

    // The fault fails the test that is running, through the test executables' own message
    // handler: a test run alone that sets a text past its box ends failed, naming it.
    void faultFailsTheTestRunning() {
        const testsupport::ChildRun run = testsupport::runClassAlone(QStringLiteral("ProgramFaultDemo"),
                                                                     QStringLiteral("ZANTHE_FAULT_DEMO"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(QStringLiteral("FAIL!  : ProgramFaultDemo::setsAFigurePastItsBox()")),
                 qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("txt印工小計")), qPrintable(run.output));
    }
};

// Run alone by faultFailsTheTestRunning; passes over in the suite's own run.
class ProgramFaultDemo : public QObject {
    Q_OBJECT
private slots:
    void setsAFigurePastItsBox() {
        if (!qEnvironmentVariableIsSet("ZANTHE_FAULT_DEMO"))
            QSKIP("run by BoxLimitsTest::faultFailsTheTestRunning");
        QLineEdit box;
        box.setObjectName(QStringLiteral("txt印工小計"));
        ui::setBoxLength(&box, 10);
        box.setText(QStringLiteral("32000000000"));
    }
};

ZANTHE_TEST_CLASS(BoxLimitsTest)
ZANTHE_TEST_CLASS(ProgramFaultDemo)
#include "box_limits_test.moc"
