#include "core/state.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/sheet_grid.h"
#include "ui_testkit.h"

#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <optional>

namespace {
QStringList items(ui::SheetGrid& g) {
    QStringList out;
    for (int i = 0; i < g.dropDown()->count(); ++i)
        out << g.dropDown()->item(i)->text();
    return out;
}
void fill(ui::SheetGrid& g, int rows) {
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= g.MaxCol(); ++c)
            g.setTextRC(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
}
// A window holding a sheet grid whose end-of-edit handler lives in the window.
class GridWindow : public QDialog {
    Q_OBJECT
public:
    explicit GridWindow(bool* destroyed, int* lateCalls) : destroyed_(destroyed), late_(lateCalls) {
        grid = new ui::SheetGrid(3, 2, this);
        connect(grid, &ui::SheetGrid::endEdit, this, [this](int, int, QString*, bool*) {
            if (*destroyed_) ++*late_;
        });
    }
    ~GridWindow() override { *destroyed_ = true; }
    ui::SheetGrid* grid;

private:
    bool* destroyed_;
    int* late_;
};

QWidget* openEditor(ui::SheetGrid& g, int row, int col, Qt::Key key) {
    g.SetActiveCell(row, col);
    g.setFocus();
    QTest::keyClick(&g, key);
    QWidget* editor = QApplication::focusWidget();
    return editor != &g ? editor : nullptr;
}
} // namespace

class SheetGridTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { app::state().Misc.DetailKind.clear(); }

    void writeTrimsAndReadsBack() {
        ui::SheetGrid g(10, 3);
        ui::WriteRowsToSheet(&g, {{" A ", QVariant(), 1.5}, {"B", "x", " "}});
        QCOMPARE(g.TextRC(1, 1), QString("A"));
        QCOMPARE(g.TextRC(1, 2), QString()); // Null: empty cell
        QCOMPARE(g.NumberRC(1, 3), 1.5);
        QVector<QStringList> a;
        ui::ReadSheetToArray(&g, a);
        QCOMPARE(a.size(), 2); // up to the last row with an entry
        QCOMPARE(a[1], (QStringList{"B", "x", ""}));
    }

    void readEmptyGridGivesOneCell() {
        ui::SheetGrid g(5, 4);
        QVector<QStringList> a{{"old"}};
        ui::ReadSheetToArray(&g, a);
        QCOMPARE(a, (QVector<QStringList>{{QString()}}));
    }

    void clearKeepsLooksAndGoesHome() {
        ui::SheetGrid g(5, 2);
        fill(g, 5);
        g.item(2, 0)->setBackground(Qt::red);
        g.SetActiveCell(4, 2);
        ui::ClearSheet(&g);
        QCOMPARE(g.TextRC(3, 1), QString());
        QCOMPARE(g.item(2, 0)->background().color(), QColor(Qt::red));
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.Col(), 1);
    }

    void rowHeightInTwips() {
        ui::SheetGrid g(3, 2);
        ui::SetSheetRowHeight(400, &g);
        QCOMPARE(g.rowHeight(0), 26);
        QCOMPARE(g.rowHeight(2), 26);
    }

    void deleteRow_data() {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("row3");
        QTest::newRow("0 = current row 3") << 0 << 3 << "4-1";
        QTest::newRow("row 2 given") << 2 << 5 << "4-1";
        QTest::newRow("last filled row") << 5 << 1 << "3-1";
    }
    void deleteRow() {
        QFETCH(int, given);
        QFETCH(int, current);
        QFETCH(QString, row3);
        ui::SheetGrid g(6, 2);
        fill(g, 5);
        g.SetActiveCell(current, 1);
        ui::DeleteSheetRow(&g, given);
        QCOMPARE(g.MaxRow(), 6); // keeps its size
        QCOMPARE(g.TextRC(3, 1), row3);
        QCOMPARE(g.TextRC(5, 1), QString()); // the last filled row moved up
        QCOMPARE(g.TextRC(6, 2), QString());
    }

    void previousRowFilled_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("above");
        QTest::addColumn<bool>("filled");
        QTest::newRow("row 1 of empty grid") << 1 << "" << true;
        QTest::newRow("below blanks only") << 2 << "   " << false;
        QTest::newRow("below text") << 2 << "x" << true;
    }
    void previousRowFilled() {
        QFETCH(int, row);
        QFETCH(QString, above);
        QFETCH(bool, filled);
        ui::SheetGrid g(5, 3);
        if (row > 1) g.setTextRC(row - 1, 3, above);
        g.SetActiveCell(row, 1);
        QCOMPARE(ui::IsPreviousRowFilled(&g), filled);
        QPushButton b;
        ui::EnableIfPreviousRowFilled(&b, &g);
        QCOMPARE(b.isEnabled(), filled);
    }

    void rowCounterAndButton() {
        ui::SheetGrid g(10, 2);
        QPushButton del;
        int counter = 2;
        g.SetActiveCell(3, 1);
        ui::EnableIfRowInRange(counter, &g, &del);
        QVERIFY(!del.isEnabled());
        ui::ExtendRowCount(counter, &g);
        QCOMPARE(counter, 3);
        ui::ExtendRowCount(counter, &g); // only up to the current row
        QCOMPARE(counter, 3);
        ui::EnableIfRowInRange(counter, &g, &del);
        QVERIFY(del.isEnabled());
        g.SetActiveCell(7, 1);
        ui::ExtendRowCount(counter, &g); // by exactly one
        QCOMPARE(counter, 4);
    }

    // The delete-line key of a sheet (rows 1 … 2 its lines): on a row past the lines it is
    // disabled, however the cursor got there, and its deletion takes nothing and keeps the count;
    // on a line it takes that line, the rows below moving up, and the count drops by one. A
    // record the window does not let the clerk change has it disabled on a line too.
    void lineKeyDeletesALineOrNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("a click") << "click";
        QTest::newRow("the down arrow") << "down";
        QTest::newRow("Enter in the line's last cell") << "enter";
        QTest::newRow("the window's move") << "program";
        QTest::newRow("the lines emptied") << "clear";
        QTest::newRow("a record not to be changed") << "locked";
    }
    void lineKeyDeletesALineOrNothing() {
        QFETCH(QString, how);
        QDialog window;
        auto* layout = new QVBoxLayout(&window);
        auto* g = new ui::SheetGrid(6, 2, &window);
        auto* key = new QPushButton(QStringLiteral("明細刪除"), &window);
        layout->addWidget(g);
        layout->addWidget(key);
        int lines = 2;
        bool changeable = how != "locked";
        fill(*g, 2);
        g->holdLineKey(
            key, [&lines] { return lines; }, [&changeable] { return changeable; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto clickCell = [g](int row, int col) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                              g->visualRect(g->model()->index(row - 1, col - 1)).center());
        };
        g->setFocus();
        clickCell(2, 1);
        QCOMPARE(key->isEnabled(), changeable);
        if (how == "locked") return;
        if (how == "click") {
            clickCell(4, 1);
        } else if (how == "down") {
            QTest::keyClick(g, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Down);
        } else if (how == "enter") {
            clickCell(2, 2);
            QTest::keyClick(g, Qt::Key_Return);
        } else if (how == "program") {
            g->SetActiveCell(5, 2);
        } else {
            ui::ClearSheet(g);
            lines = 0;
            QCoreApplication::processEvents();
        }
        QVERIFY(g->Row() > lines);
        QVERIFY(!key->isEnabled());
        const int before = lines;
        QVERIFY(!ui::DeleteSheetLine(lines, g));
        QCOMPARE(lines, before);
        if (how == "clear") return;
        QCOMPARE(g->TextRC(2, 1), QStringLiteral("2-1"));
        // Back on the first line: it goes, the second moves up.
        clickCell(1, 2);
        QVERIFY(key->isEnabled());
        QVERIFY(ui::DeleteSheetLine(lines, g));
        QCOMPARE(lines, 1);
        QCOMPARE(g->TextRC(1, 1), QStringLiteral("2-1"));
        QCOMPARE(g->TextRC(2, 1), QString());
        QVERIFY(key->isEnabled());
        QVERIFY(ui::DeleteSheetLine(lines, g));
        QCOMPARE(lines, 0);
        QVERIFY(!key->isEnabled()); // row 1 is past the lines now
    }

    void dropDown_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<ui::SheetRows>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected");
        const ui::SheetRows units{{"01", "令"}, {"02", "張"}};
        const ui::SheetRows phrases{{"1", "D-開數", "全開"}, {"2", "J-車別", "A"}, {"3", "D-開數", "對開"}};
        QStringList numbers{"3"};
        for (int i = 1; i <= 15; ++i)
            numbers << QString::number(i);
        QTest::newRow("empty query") << "數字"
                                     << "3" << ui::SheetRows{} << QStringList{"3"} << 0;
        QTest::newRow("empty cell") << "單位"
                                    << "" << units << QStringList{"", "令", "張"} << -1;
        QTest::newRow("numbers, later equal item") << "數字"
                                                   << "3" << ui::SheetRows{{"a", "b"}} << numbers << 3;
        QTest::newRow("work unit 令")
            << "工作單位"
            << "令" << ui::SheetRows{{"a", "b"}} << QStringList{"令", "千車", "車"} << 0;
        QTest::newRow("finished qty other")
            << "完工數量"
            << "x" << ui::SheetRows{{"a", "b"}} << QStringList{"x", "千車計", "令　數", "車"} << 0;
        QTest::newRow("extra unit 千車")
            << "另收單位"
            << "千車" << ui::SheetRows{{"a", "b"}} << QStringList{"千車", "令"} << 0;
        QTest::newRow("unit twice") << "單位"
                                    << "張" << units << QStringList{"張", "令", "張"} << 2;
        QTest::newRow("phrase not repeated") << "D-開數"
                                             << "對開" << phrases << QStringList{"對開", "全開"} << 0;
    }
    void dropDown() {
        QFETCH(QString, kind);
        QFETCH(QString, cell);
        QFETCH(ui::SheetRows, rows);
        QFETCH(QStringList, expected);
        QFETCH(int, selected);
        ui::SheetGrid g(20, 4);
        g.SetActiveCell(2, 2);
        g.setText(cell);
        const int id = ui::BuildCellDropDown(kind, &g, 0, rows);
        QVERIFY(id != 0);
        QVERIFY(!g.dropDown()->isVisible());
        QCOMPARE(g.dropDown()->objectName(), QString("fml明細"));
        QCOMPARE(items(g), expected);
        ui::ShowCellDropDown(id, &g);
        QCOMPARE(g.dropDown()->currentRow(), selected);
        QCOMPARE(ui::BuildCellDropDown(kind, &g, id, rows), id); // the same list, refilled
        QCOMPARE(items(g), expected);
    }

    // What a window's key filter hands on: a character refused below an empty row, dropped,
    // typed as another, or left as typed; keys with Ctrl or on another widget are not the grid's.
    void typedCharacter_data() {
        QTest::addColumn<bool>("rowAboveFilled");
        QTest::addColumn<int>("filtered");
        QTest::addColumn<bool>("consumed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("warned");
        QTest::newRow("row above empty") << false << int('a') << true << "" << true;
        QTest::newRow("dropped") << true << 0 << true << "" << false;
        QTest::newRow("typed as another") << true << int('A') << true << "A" << false;
        QTest::newRow("as typed") << true << int('a') << false << "" << false;
    }
    void typedCharacter() {
        QFETCH(bool, rowAboveFilled);
        QFETCH(int, filtered);
        QFETCH(bool, consumed);
        QFETCH(QString, cell);
        QFETCH(bool, warned);
        ScriptedMessages msg;
        ui::SheetGrid g(3, 2);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        if (rowAboveFilled) g.setTextRC(1, 1, "x");
        g.SetActiveCell(2, 1);
        g.setFocus();
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QVERIFY(ui::IsCharTypedIntoSheet(&g, &a, &g));
        QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "a");
        QVERIFY(!ui::IsCharTypedIntoSheet(&g, &ctrl, &g));
        QPushButton other;
        QVERIFY(!ui::IsCharTypedIntoSheet(&other, &a, &g));
        QCOMPARE(ui::TypeFilteredChar(&g, &a, filtered, &g, nullptr), consumed);
        if (QWidget* editor = QApplication::focusWidget(); editor && editor != &g)
            QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(g.TextRC(2, 1), cell);
        QCOMPARE(msg.texts().contains(QStringLiteral("前一列資料尚未輸入!")), warned);
    }

    void pickFromTheDropDown() {
        ui::SheetGrid g(20, 4);
        g.SetActiveCell(3, 2);
        ui::BuildCellDropDown(QStringLiteral("單位"), &g, 0, ui::SheetRows{{"01", "令"}, {"02", "張"}});
        int counter = 2;
        QVERIFY(!ui::PickCellDropDown(3, counter, &g)); // no such item
        QCOMPARE(counter, 2);
        QVERIFY(ui::PickCellDropDown(2, counter, &g));
        QCOMPARE(g.TextRC(3, 2), QStringLiteral("張"));
        QCOMPARE(counter, 3);
    }

    void dropDownSpansHiddenColumns() {
        ui::SheetGrid g(20, 6);
        g.setColHidden(3, true);
        g.setColHidden(4, true);
        g.SetActiveCell(4, 2);
        const int id = ui::BuildCellDropDown("數字", &g, 0, {{"a", "b"}});
        ui::ShowCellDropDown(id, &g);
        QCOMPARE(g.dropDownCells(), QRect(QPoint(1, 3), QPoint(4, 4 + 16 + 1)));
        g.SetActiveCell(4, 5);
        ui::ShowCellDropDown(ui::BuildCellDropDown("數字", &g, id, {{"a", "b"}}), &g);
        QCOMPARE(g.dropDownCells().right(), 5); // no hidden column after it
    }

    void noDropDownBelowRow16350() {
        ui::SheetGrid g(16352, 2);
        g.SetActiveCell(16350, 1);
        int id = ui::BuildCellDropDown("數字", &g, 0, {{"a", "b"}});
        ui::ShowCellDropDown(id, &g);
        QVERIFY(g.dropDown()->isVisibleTo(&g));
        g.dropDown()->hide();
        g.SetActiveCell(16351, 1);
        ui::ShowCellDropDown(ui::BuildCellDropDown("數字", &g, id, {{"a", "b"}}), &g);
        QVERIFY(!g.dropDown()->isVisibleTo(&g));
    }

    void printingKindMatchesFirstWord() {
        app::state().Misc.DetailKind = "印刷";
        ui::SheetGrid g(5, 3);
        g.setColText(2, "印刷色數");
        g.setColText(3, "其他");
        const ui::SheetRows rows{{"1", "K-色", "4 四色"}};
        for (int col : {2, 3}) {
            g.SetActiveCell(1, col);
            g.setText("4");
            const int id = ui::BuildCellDropDown("K-色", &g, 0, rows);
            ui::ShowCellDropDown(id, &g);
            QCOMPARE(g.dropDown()->currentRow(), col == 2 ? 1 : -1);
        }
    }

    void highlightRow() {
        ui::SheetGrid g(5, 3);
        g.SetActiveCell(3, 1);
        ui::HighlightSheetRow(0, &g);
        QCOMPARE(g.item(2, 0)->background().color(), QColor(255, 255, 192));
        QCOMPARE(g.item(2, 0)->foreground().color(), QColor(Qt::black)); // readable on the yellow
        QCOMPARE(g.item(2, 1)->data(ui::BorderTopRole).value<QColor>(), QColor(255, 0, 255));
        QCOMPARE(g.item(0, 0)->data(ui::BorderTopRole).value<QColor>(), QColor(Qt::black)); // row 1 plain
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.Col(), 2);
        g.SetActiveCell(4, 1);
        ui::HighlightSheetRow(3, &g);
        QCOMPARE(g.item(2, 0)->background().style(), Qt::NoBrush);
        QCOMPARE(g.item(3, 2)->background().color(), QColor(255, 255, 192));
    }

    void headingsWidthsAndNumbers() {
        ui::SheetGrid g(3, 3);
        g.setColText(1, "品名");
        QCOMPARE(g.ColText(1), QString("品名"));
        g.setColWidthChars(1, 10);
        g.setColWidthChars(2, 20);
        QVERIFY(g.columnWidth(1) > g.columnWidth(0));
        g.setColHidden(3, true);
        QVERIFY(g.ColHidden(3));
        g.setNumberRC(2, 2, 12.5, 2);
        QCOMPARE(g.TextRC(2, 2), QString("12.50"));
        // A figure is read whole, as the stores read one: an exponent or trailing letters are none.
        for (const char* none : {"abc", "1e5", "12abc", "inf"}) {
            g.setTextRC(2, 3, none);
            QCOMPARE(g.NumberRC(2, 3), 0.0);
        }
        g.setTextRC(2, 3, " 1,234.5 ");
        QCOMPARE(g.NumberRC(2, 3), 1234.5);
        // A number format shows fixed decimals; the cell keeps what was stored.
        g.setColNumberFormat(1, 3);
        g.setTextRC(1, 1, "1000");
        QCOMPARE(g.ShownTextRC(1, 1), QString("1000.000"));
        QCOMPARE(g.TextRC(1, 1), QString("1000"));
        g.setTextRC(3, 1, "abc");
        QCOMPARE(g.ShownTextRC(3, 1), QString("abc"));
        g.setTextRC(3, 1, "1e5"); // shown as it is, never as another figure
        QCOMPARE(g.ShownTextRC(3, 1), QString("1e5"));
        QCOMPARE(g.ShownTextRC(2, 2), QString("12.50"));
        // Rounded on the figure's digits, halves away from zero, as every figure is.
        for (auto [typed, shown] : {std::pair{"1.0005", "1.001"}, std::pair{"-1.0005", "-1.001"},
                                    std::pair{"12345678901.2345", "12345678901.235"}}) {
            g.setTextRC(3, 1, typed);
            QCOMPARE(g.ShownTextRC(3, 1), QString(shown));
        }
        g.setNumberRC(2, 2, 2.675, 2);
        QCOMPARE(g.TextRC(2, 2), QString("2.68"));
    }

    // Typing into a filled cell replaces its text, except in a column set to extend.
    void typingReplacesOrExtends_data() {
        QTest::addColumn<bool>("extend");
        QTest::addColumn<QString>("expected");
        QTest::newRow("replace") << false << "c";
        QTest::newRow("extend") << true << "abc";
    }
    void typingReplacesOrExtends() {
        QFETCH(bool, extend);
        QFETCH(QString, expected);
        ui::SheetGrid g(2, 2);
        g.setColExtendOnType(2, extend);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.setTextRC(1, 2, "ab");
        g.SetActiveCell(1, 2);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_C);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != &g);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(g.TextRC(1, 2), expected);
    }

    // A key on a selected cell opens it with that key, whether it comes as a key press
    // or as a character from an input method; F2 keeps the text and types after it.
    void typingOnASelectedCell_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digit key") << "key"
                                   << "7";
        QTest::newRow("input method") << "ime" << QString::fromUtf8("中");
        QTest::newRow("F2 in place") << "f2"
                                     << "ab7";
        // A control character a keyboard brings (C0, DEL or C1) starts no edit.
        QTest::newRow("ESC's character") << "\x1b"
                                         << "ab";
        QTest::newRow("DEL's character") << "\x7f"
                                         << "ab";
        QTest::newRow("a C1 character, NEL") << "\u0085"
                                             << "ab";
        QTest::newRow("the last C1 character") << "\u009f"
                                               << "ab";
    }
    void typingOnASelectedCell() {
        QFETCH(QString, how);
        QFETCH(QString, expected);
        ui::SheetGrid g(3, 3);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.setTextRC(2, 2, "ab");
        const QRect cell = g.visualRect(g.model()->index(1, 1));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 2);
        g.setFocus();
        if (how.size() == 1) {
            QKeyEvent control(QEvent::KeyPress, 0, Qt::NoModifier, how);
            QCoreApplication::sendEvent(&g, &control);
            QCOMPARE(QApplication::focusWidget(), &g);
            QVERIFY(!g.isEditing());
            QCOMPARE(g.TextRC(2, 2), expected);
            return;
        }
        if (how == "key") {
            QTest::keyClick(&g, Qt::Key_7);
        } else if (how == "ime") {
            QInputMethodEvent ime;
            ime.setCommitString(QString::fromUtf8("中"));
            QCoreApplication::sendEvent(&g, &ime);
        } else {
            QTest::keyClick(&g, Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        }
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != &g);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(g.TextRC(2, 2), expected);
    }

    // Esc on the in-cell list (or on the grid while it shows) closes the list, not the window.
    void escapeClosesTheListOnly_data() {
        QTest::addColumn<bool>("onList");
        QTest::newRow("focus on the list") << true;
        QTest::newRow("focus on the grid") << false;
    }
    void escapeClosesTheListOnly() {
        QFETCH(bool, onList);
        QDialog window;
        auto* g = new ui::SheetGrid(5, 2, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int id = ui::BuildCellDropDown(QStringLiteral("單位"), g, 0, {{1, "張"}, {2, "本"}});
        ui::ShowCellDropDown(id, g);
        QVERIFY(g->dropDown()->isVisible());
        QWidget* target = onList ? static_cast<QWidget*>(g->dropDown()) : g;
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(!g->dropDown()->isVisible());
        QVERIFY(window.isVisible());
        QCOMPARE(window.result(), 0);
        QTest::keyClick(g, Qt::Key_Escape); // with no list, Esc is the window's again
        QVERIFY(!window.isVisible());
    }

    // A list with nothing to pick stays hidden.
    void blankListNotShown() {
        ui::SheetGrid g(5, 2);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const int id = ui::BuildCellDropDown(QStringLiteral("J-車別"), &g, 0, {});
        ui::ShowCellDropDown(id, &g);
        QVERIFY(!g.dropDown()->isVisible());
    }

    // A window destroyed with a cell open: the grid commits nothing into the window's
    // handlers once the window's own part is gone.
    void destroyedWindowGetsNoEndEdit() {
        bool destroyed = false;
        int late = 0;
        auto* w = new GridWindow(&destroyed, &late);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        QWidget* editor = openEditor(*w->grid, 1, 1, Qt::Key_5);
        QVERIFY(editor);
        delete w;
        QVERIFY(destroyed);
        QCOMPARE(late, 0);
    }

    // A column's character rule judges keys typed into it and the text a user brings into its
    // editor (paste, input method, insert); such text with a refused character is refused whole
    // and the user is told. The cell's own text is not held to the rule. Every cell, with or
    // without a rule, refuses what a box refuses, with the box's words.
    void columnCharRule_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("col"); // 1: capitals, 2: digits, 3: no rule; (1, 2) holds "-7" before
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("refused"); // the character the message names
        QTest::newRow("key upper-cased") << "key" << 1 << "a1"
                                         << "A1"
                                         << "";
        QTest::newRow("refused key opens nothing") << "key" << 2 << "x"
                                                   << "-7"
                                                   << "";
        QTest::newRow("digits pasted") << "paste" << 2 << "12"
                                       << "12"
                                       << "";
        QTest::newRow("cell copied with its line end") << "paste" << 2 << "12\n"
                                                       << "12"
                                                       << "";
        QTest::newRow("minus pasted") << "paste" << 2 << "-500"
                                      << "-7"
                                      << "-";
        QTest::newRow("exponent pasted") << "paste" << 2 << "1e309"
                                         << "-7"
                                         << "e";
        QTest::newRow("two cells pasted") << "paste" << 2 << "1\t2"
                                          << "-7"
                                          << "Tab";
        QTest::newRow("letters pasted upper-cased") << "paste" << 1 << "b1"
                                                    << "B1"
                                                    << "";
        QTest::newRow("minus inserted") << "insert" << 2 << "-3"
                                        << "-7"
                                        << "-";
        QTest::newRow("a C1 character pasted") << "paste" << 1 << "a\u0085b"
                                               << ""
                                               << "控制字元";
        // (the clipboard itself drops one that begins the text)
        QTest::newRow("a byte-order mark pasted in a code") << "paste" << 1 << QStringLiteral("cs\uFEFF7")
                                                                << ""
                                                                << "控制字元";
        QTest::newRow("a no-break space pasted") << "paste" << 1 << "a\u00a0b"
                                                 << "A\u00a0B"
                                                 << "";
        QTest::newRow("a byte-order mark composed") << "ime" << 1 << QStringLiteral("\uFEFFcs7")
                                                    << ""
                                                    << "控制字元";
        QTest::newRow("full-width digit composed") << "ime" << 2 << "５"
                                                   << "-7"
                                                   << "５";
        // No character at all, which neither database keeps, in a cell of any column.
        // clang-format off
        QTest::newRow("U+FFFF pasted")                     << "paste" << 3 << QStringLiteral("a\uFFFFb")    << "" << "控制字元";
        QTest::newRow("a high surrogate alone pasted")     << "paste" << 3 << QStringLiteral("前\xD800後")  << "" << "控制字元";
        QTest::newRow("a high surrogate alone, a code")    << "paste" << 1 << QStringLiteral("前後\xDBFF")  << "" << "控制字元";
        QTest::newRow("a low surrogate alone pasted")      << "paste" << 3 << QStringLiteral("\xDC00前後")  << "" << "控制字元";
        QTest::newRow("a low surrogate alone inserted")    << "insert" << 3 << QStringLiteral("前\xDFFF後") << "" << "控制字元";
        QTest::newRow("a low surrogate alone composed")    << "ime"   << 3 << QStringLiteral("前後\xDE00")  << "" << "控制字元";
        QTest::newRow("a C0 character pasted")             << "paste" << 3 << QStringLiteral("前\u0001後")  << "" << "控制字元";
        QTest::newRow("a surrogate alone typed is dropped") << "key"  << 3 << QStringLiteral("前\xD800後")  << "前後" << "";
        QTest::newRow("a whole pair pasted")               << "paste" << 3 << QStringLiteral("前\U00020000後") << QStringLiteral("前\U00020000後") << "";
        // clang-format on
        QTest::newRow("editor opened and left") << "open" << 2 << ""
                                                << "-7"
                                                << "";
    }
    void columnCharRule() {
        QFETCH(QString, how);
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QFETCH(QString, refused);
        ScriptedMessages messages;
        QDialog window;
        auto* g = new ui::SheetGrid(3, 3, &window);
        g->setColCharRule(1, ui::UpperKeyAscii);
        g->setColCharRule(2, [](int k) { return ui::FilterKeyAscii(k, 1); });
        g->setTextRC(1, 2, QStringLiteral("-7"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (how == "key") {
            typeSheetCell(g, 1, col, text);
        } else if (how == "paste") {
            pasteSheetCell(g, 1, col, text);
        } else {
            g->setFocus();
            g->SetActiveCell(1, col);
            static_cast<QAbstractItemView*>(g)->edit(g->currentIndex());
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            editor->selectAll();
            if (how == "insert") {
                editor->insert(text);
            } else if (how == "ime") {
                QInputMethodEvent ime;
                ime.setCommitString(text);
                QCoreApplication::sendEvent(editor, &ime);
            }
            QTest::keyClick(editor, Qt::Key_Tab);
        }
        QCoreApplication::processEvents();
        QCOMPARE(g->TextRC(1, col), cell);
        QCOMPARE(messages.texts(), refused.isEmpty() ? QStringList{} : QStringList{refusedPaste(refused)});
    }

    void editNotifications() {
        ui::SheetGrid g(3, 2);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        bool refuse = true;
        QList<int> started;
        connect(&g, &ui::SheetGrid::startEdit, [&](int r, int c, bool* cancel) {
            started << r << c;
            *cancel = refuse;
        });
        connect(&g, &ui::SheetGrid::endEdit, [&](int, int, QString* text, bool* cancel) {
            if (*text == "bad")
                *cancel = true;
            else
                *text = text->left(3); // cut to the column's width
        });
        QSignalSpy sel(&g, &ui::SheetGrid::selectionChanged);
        g.SetActiveCell(2, 1);
        QCOMPARE(sel.last(), (QVariantList{2, 1}));
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_F2);
        QCOMPARE(started, (QList<int>{2, 1}));
        QVERIFY(!g.isPersistentEditorOpen(g.model()->index(1, 0)));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&g)); // refused: no editor
        refuse = false;
        for (const QString& typed : {QString("abcdef"), QString("bad")}) {
            QTest::keyClick(&g, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(editor && editor != &g);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, typed);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the view commits on a queued call
        }
        QCOMPARE(g.TextRC(2, 1), QString("abc")); // "bad" was refused
        bool handled = false;
        connect(&g, &ui::SheetGrid::keyPressed, [&](int key, Qt::KeyboardModifiers, bool* h) {
            handled = key == Qt::Key_Delete;
            *h = handled;
        });
        QTest::keyClick(&g, Qt::Key_Delete);
        QVERIFY(handled);
    }
    // An end of edit the handler keeps leaves the clerk in the cell with the handler's text,
    // the cell's own text untouched; Esc then abandons the edit.
    void keptEditStaysInTheCell_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("rewrite"); // the handler's text; empty: as typed
        QTest::addColumn<QString>("editor");  // the editor's text after Enter; empty: closed
        QTest::addColumn<QString>("cell");
        QTest::newRow("kept with the handler's text") << true << "abc"
                                                      << "abc"
                                                      << "old";
        QTest::newRow("kept with the text as typed") << true << ""
                                                     << "abcdef"
                                                     << "old";
        QTest::newRow("taken") << false << "ABCDEF"
                               << ""
                               << "ABCDEF";
    }
    void keptEditStaysInTheCell() {
        QFETCH(bool, keep);
        QFETCH(QString, rewrite);
        QFETCH(QString, editor);
        QFETCH(QString, cell);
        ui::SheetGrid g(3, 2);
        g.setTextRC(1, 1, "old");
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        int ends = 0;
        connect(&g, &ui::SheetGrid::endEdit, [&](int, int, QString* text, bool*) {
            ++ends;
            if (!rewrite.isEmpty()) *text = rewrite;
            if (keep) g.keepEditing();
        });
        typeSheetCell(&g, 1, 1, "abcdef", Qt::Key_Return);
        QCoreApplication::processEvents(); // the view ends an edit on Enter by a queued call
        QLineEdit* open = sheetEditor(&g);
        QCOMPARE(open ? open->text() : QString(), editor);
        QCOMPARE(g.TextRC(1, 1), cell);
        QCOMPARE(ends, 1);
        if (!open) return;
        QCOMPARE(g.currentIndex(), g.model()->index(0, 0));
        QCOMPARE(open->cursorPosition(), int(open->text().size()));
        QTest::keyClick(open, Qt::Key_Escape);
        QVERIFY(!g.isEditing());
        QCOMPARE(g.TextRC(1, 1), QString("old"));
        QCOMPARE(ends, 1);
    }

    // A handler's message box, answered by Enter in its own event loop, where Enter moves on as
    // Tab: refused twice, the clerk stays in the cell; the third entry is taken and moves on.
    void refusedTwiceThenTaken() {
        ui::SheetGrid g(3, 2);
        g.show();
        g.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        QStringList seen;
        connect(&g, &ui::SheetGrid::endEdit, [&](int, int, QString* text, bool*) {
            if (*text == "ok") return;
            ui::warn(QStringLiteral("格式錯誤!"), QStringLiteral("訊息"), &g);
            g.keepEditing();
        });
        g.setFocus();
        g.SetActiveCell(1, 1);
        for (const QString& typed : {QString("x1"), QString("x2"), QString("ok")}) {
            if (typed != "ok") answerNextBoxWithEnter(&seen);
            if (QLineEdit* editor = sheetEditor(&g)) {
                editor->selectAll();
                QTest::keyClicks(editor, typed);
                QTest::keyClick(editor, Qt::Key_Return);
            } else {
                typeSheetCell(&g, 1, 1, typed, Qt::Key_Return);
            }
            if (typed == "ok") break;
            QTRY_VERIFY(sheetEditor(&g));
            QCOMPARE(sheetEditor(&g)->text(), typed);
            QCOMPARE(g.TextRC(1, 1), QString());
        }
        QCOMPARE(seen, (QStringList{"格式錯誤!", "格式錯誤!"}));
        QCOMPARE(g.TextRC(1, 1), QString("ok"));
        QCOMPARE(g.Col(), 2); // on as Tab, the next cell selected, its editor closed
        QVERIFY(!g.isEditing());
        QTest::keyClick(&g, Qt::Key_Return); // on the grid too
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 1);
    }

    // What ends the edit first (a save) learns of a refusal and says it once: a click on its
    // button ends the edit on the way (the focus leaves the cell) and then again in the
    // button's action, which says nothing more; an action after Enter's refusal, or after the
    // clerk changed the text, asks the cell again. Taken, the action goes on.
    void endingEditsSaysTheRefusalOnce_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<bool>("ended");
        const QStringList once{"格式錯誤!"}, twice{"格式錯誤!", "格式錯誤!"};
        QTest::newRow("the action alone") << "action"
                                          << "x" << once << false;
        QTest::newRow("a click on its button") << "click"
                                               << "x" << once << false;
        QTest::newRow("Enter, then the action") << "enter"
                                                << "x" << twice << false;
        QTest::newRow("a click, more typing, the action") << "retype"
                                                          << "x" << twice << false;
        QTest::newRow("taken") << "click"
                               << "ok" << QStringList{} << true;
    }
    void endingEditsSaysTheRefusalOnce() {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QStringList, said);
        QFETCH(bool, ended);
        ScriptedMessages messages;
        QWidget host;
        auto* g = new ui::SheetGrid(3, 2, &host);
        auto* save = new QPushButton(QStringLiteral("儲存"), &host);
        save->move(0, 200);
        std::optional<bool> saved;
        connect(save, &QPushButton::clicked, [&] { saved = ui::EndSheetEdits(&host); });
        connect(g, &ui::SheetGrid::endEdit, [&](int, int, QString* text, bool*) {
            if (text->startsWith("ok")) return;
            ui::warn(QStringLiteral("格式錯誤!"), QStringLiteral("訊息"), &host);
            g->keepEditing();
        });
        host.resize(300, 260);
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        typeSheetCell(g, 1, 1, typed, how == "enter" ? Qt::Key_Return : Qt::Key_Shift);
        QCoreApplication::processEvents();
        if (how == "click" || how == "retype") {
            QTest::mouseClick(save, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        if (how == "retype") {
            QVERIFY(sheetEditor(g));
            QTest::keyClicks(sheetEditor(g), "y");
            typed = "y"; // the refused entry selected, the key replaces it
        }
        if (how != "click") saved = ui::EndSheetEdits(&host);
        QCOMPARE(messages.texts(), said);
        QCOMPARE(saved, std::optional<bool>(ended));
        QCOMPARE(g->isEditing(), !ended);
        if (ended) {
            QCOMPARE(g->TextRC(1, 1), typed);
        } else {
            QVERIFY(sheetEditor(g));
            QCOMPARE(sheetEditor(g)->text(), typed);
            QCOMPARE(g->TextRC(1, 1), QString());
        }
    }

    // A handler that takes an entry but has to say something of it (an over-long text cut to
    // the column's width, announced) stops what ended the edit for an action: the action's
    // own checks and boxes never follow the entry's box, and the clerk sees what the cell took
    // before the next key saves it. So for a click on the action's button, which ends the
    // edit on the way. Enter takes the cut as before, and an action after it goes on. A
    // handler that, having taken the entry, gives the grid the focus once the event is done
    // (to count the row) says its box once: the entry is not held open against it.
    void cutAnnouncedStopsTheAction_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refocus");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("cell");
        QTest::newRow("the action") << "action"
                                    << "abcdefgh" << false << false << "abcd";
        QTest::newRow("a click on its button") << "click"
                                               << "abcdefgh" << false << false << "abcd";
        QTest::newRow("a click, the grid focused after") << "click"
                                                         << "abcdefgh" << true << false << "abcd";
        QTest::newRow("Enter, then the action") << "enter"
                                                << "abcdefgh" << false << true << "abcd";
        QTest::newRow("nothing to say") << "click"
                                        << "abc" << false << true << "abc";
    }
    void cutAnnouncedStopsTheAction() {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(bool, refocus);
        QFETCH(bool, ended);
        QFETCH(QString, cell);
        ScriptedMessages messages;
        QWidget host;
        auto* g = new ui::SheetGrid(3, 2, &host);
        auto* save = new QPushButton(QStringLiteral("儲存"), &host);
        save->move(0, 200);
        std::optional<bool> saved;
        connect(save, &QPushButton::clicked, [&] { saved = ui::EndSheetEdits(&host); });
        connect(g, &ui::SheetGrid::endEdit, [&](int, int, QString* text, bool*) {
            if (text->size() <= 4) return;
            *text = text->left(4);
            ui::warn(QStringLiteral("最多只可輸入4個字!"), QStringLiteral("訊息"), &host);
            if (refocus) ui::afterEvent(g, [g] { g->setFocus(); });
        });
        host.resize(300, 260);
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        typeSheetCell(g, 1, 1, typed, how == "enter" ? Qt::Key_Return : Qt::Key_Shift);
        QCoreApplication::processEvents();
        if (how == "click")
            QTest::mouseClick(save, Qt::LeftButton);
        else
            saved = ui::EndSheetEdits(&host);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(messages.texts(), typed.size() > 4 ? QStringList{"最多只可輸入4個字!"} : QStringList{});
        QCOMPARE(saved, std::optional<bool>(ended));
        QCOMPARE(g->TextRC(1, 1), cell);
        // The next action, what the cell took on view, goes on.
        QVERIFY(ui::EndSheetEdits(&host));
        QCOMPARE(messages.texts().size(), typed.size() > 4 ? 1 : 0);
    }
};

class ListGridTest : public QObject {
    Q_OBJECT
private slots:
    void coloursFromSettings() {
        auto& c = app::state().GridColors;
        c.GridColor2 = QString::number(255 + 256 * 255 + 65536 * 192); // light yellow cells
        c.GridColor5 = QString::number(128 * 65536);                   // dark blue selection
        c.GridColor6 = "16777215";
        c.GridColor1 = "not a number";
        ui::ListGrid g;
        const QColor before = g.palette().color(QPalette::Window);
        g.applyGridColors();
        QCOMPARE(g.palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(g.palette().color(QPalette::Highlight), QColor(0, 0, 128));
        QCOMPARE(g.palette().color(QPalette::HighlightedText), QColor(255, 255, 255));
        QCOMPARE(g.palette().color(QPalette::Window), before); // no colour from bad text
        QCOMPARE(ui::colorFromNumber("65280"), QColor(0, 255, 0));
        c = {};
    }

    void rowsWidthsAndSelection() {
        ui::ListGrid g;
        g.setColumnWidthsTwips({1400, 0, 3000});
        db::ListRows rows{{"代號", "內部", "H代號"},
                          {{"A1", "x", "A1"}, {"B2", QVariant(), " B2 "}, {"C3", "z", ""}}};
        QCOMPARE(g.setRows(rows), 3);
        QCOMPARE(g.columnWidth(0), 1400 / 15);
        QVERIFY(g.isColumnHidden(1));
        QCOMPARE(g.headerText(2), QString("H代號"));
        QCOMPARE(g.currentRow(), 0);
        QSignalSpy asked(&g, &ui::ListGrid::recordRequested);
        g.setCurrentCell(1, 0);
        QTest::keyClick(&g, Qt::Key_Return);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0][0].toString(), QString(" B2 ")); // as listed: "B2" would be its twin
        g.setCurrentCell(2, 0);
        QTest::keyClick(&g, Qt::Key_Return); // empty key: nothing
        QCOMPARE(asked.size(), 1);
        g.setCurrentCell(0, 0);
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(asked.size(), 2);

        // A new query keeps the current row when it still exists, else takes the last.
        g.setCurrentCell(2, 0);
        rows.rows.removeLast();
        g.setRows(rows);
        QCOMPARE(g.currentRow(), 1);
        QVERIFY(g.selectionModel()->isRowSelected(1, {}));
    }

    // Rows that come in pages: the grid reads on as it is scrolled, and stops at the end.
    void readsOnWhenScrolled() {
        ui::ListGrid g;
        g.resize(300, 200);
        db::ListRows rows{{"代號"}, {}};
        for (int i = 0; i < 50; ++i)
            rows.rows << QVariantList{QString::number(i)};
        int calls = 0;
        rows.more = [&calls] {
            QVector<QVariantList> page;
            if (calls++ < 2)
                for (int i = 0; i < 50; ++i)
                    page << QVariantList{QStringLiteral("p%1").arg(calls)};
            return page;
        };
        QCOMPARE(g.setRows(rows), 50);
        g.show();
        for (int i = 0; i < 5; ++i) {
            g.scrollToBottom();
            QCoreApplication::processEvents();
        }
        QCOMPARE(g.rowCount(), 150);
        QCOMPARE(g.cellText(149, 0), QString("p2"));
        QCOMPARE(calls, 3);
        QVERIFY(!g.rowsModel()->canFetchMore({}));
    }

    void marksAndAlignment() {
        ui::ListGrid g;
        g.setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        g.setRows({{"標記", "金額"}, {{"", "1.5"}, {QVariant(), "20"}}});
        g.setCellText(1, 0, "V");
        QCOMPARE(g.cellText(1, 0), QString("V"));
        QCOMPARE(g.cellText(5, 0), QString());
        QCOMPARE(g.rowsModel()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY(!g.rowsModel()->index(0, 0).data(Qt::TextAlignmentRole).isValid());
        QCOMPARE(g.currentRowTexts(), (QStringList{"", "1.5"}));
    }
};

ZANTHE_TEST_CLASS(SheetGridTest)
ZANTHE_TEST_CLASS(ListGridTest)
#include "grids_test.moc"
