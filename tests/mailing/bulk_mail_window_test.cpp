// The bulk-mail list windows offscreen: opening them, the selection panel, the grid's
// keys and lookups, the settings dialog.

#include "../ui/ui_testkit.h"
#include "app/main_screen.h"
#include "app/window_registry.h"
#include "bulk_mail_fixtures.h"
#include "core/state.h"
#include "lookups/lookup_dialog.h"
#include "mailing/bulk_mail_store.h"
#include "mailing/bulk_mail_window.h"
#include "report/deliver.h"
#include "report/page.h"
#include "report/preview.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "ui/record_window.h"
#include "ui/sheet_grid.h"
#include "ui/wrapping_button.h"
#include "window_helpers.h"
#include "window_kit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace mailing;
using namespace bulkmail;
using mailingtest::child;
using mailingtest::click;

namespace {
// Drives real BulkMailWindow objects with simulated mouse and key events and checks what the grid,
// the message boxes and the stored rows show afterwards. The free helpers find widgets by object
// name, send keys to the focused widget and click grid cells; the test slots are built from them.
// The window under test is kept in the fixture's w, which cleanup() deletes after each slot. A
// modal dialog holds up the call that opens it, so a slot queues its onNextModal handler before
// the key or click that brings the dialog up. Message boxes are recorded by a ScriptedMessages
// object that has to exist before the window opens.
QLineEdit* mailBox(QWidget* w, const char* name) {
    return child<QLineEdit>(w, QString::fromUtf8(name));
}
QString countShown(QWidget* w) {
    return child<QLabel>(w, QStringLiteral("lbl總筆數"))->text();
}
// The control that holds the focus of the list window under test.
QWidget* focused() {
    // Qt reports no focus widget while the application has no active window. The list window is
    // then activated and the widget it remembers as focused is taken, or the window itself if it
    // remembers none.
    if (QWidget* f = QApplication::focusWidget()) return f;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<BulkMailWindow*>(top) && top->isVisible()) {
            top->activateWindow();
            return top->focusWidget() ? top->focusWidget() : top;
        }
    // Reached only when no list window is visible; key() and type() need one on the screen.
    return nullptr;
}
// Looks the focus up at every call, so a key that moves the focus or opens an editor decides where
// the next one goes.
void key(int k) {
    QTest::keyClick(focused(), Qt::Key(k));
}
// Types into whatever holds the focus, one character at a time: the first one opens
// the cell's editor, which then takes the rest.
void type(const QString& text) {
    for (QChar c : text) {
        // Asked again for each character: a target kept from the first one would still be the grid
        // after its editor had opened.
        QWidget* target = focused();
        // The character travels as the event's text, because one such as 丁 has no key code of its
        // own.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
// Row and column count from 0 here. The point is in viewport coordinates, so clicks at it must go
// to viewport(), not to the view.
QPoint cellCentre(QAbstractItemView* v, int row, int col) {
    return v->visualRect(v->model()->index(row, col)).center();
}
// Row and column count from 1, as in TextRC: clickCell(g, 3, 1) hits model index (2, 0). The cell
// is scrolled into view first, since a position outside the viewport could not be clicked.
void clickCell(ui::SheetGrid* g, int row, int col) {
    g->scrollTo(g->model()->index(row - 1, col - 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, row - 1, col - 1));
}
// Marks the listed rows of the multi-select lookup about to open and confirms them.
void confirmPicks(QList<int> rows, QStringList* listed = nullptr) {
    // Only queues the work, which runs once the dialog is open. The rows are therefore copied,
    // while the list behind the pointer must still exist when the dialog appears.
    testsupport::onNextModal([rows, listed](QDialog* d) {
        auto* g = static_cast<lookups::LookupDialog*>(d)->grid();
        // Read before anything is marked, so the caller gets the whole offer and not just the
        // picks.
        if (listed)
            for (int r = 0; r < g->model()->rowCount(); ++r)
                *listed << g->cellText(r, 1);
        // These rows count from 0, unlike those of clickCell: {0, 2} marks the first and third row
        // offered.
        for (int r : rows)
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, r, 0));
        // The right click is what confirms; without it the dialog would stay open and the key that
        // opened it would not return.
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cellCentre(g, 0, 1));
    });
}
// Cell editors are children of the viewport. Qt hides a closed editor and deletes it later, so a
// line edit that is merely present does not count; it must be visible.
bool editing(ui::SheetGrid* g) {
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) return true;
    return false;
}
// Reads rows 1 to rows. Asking for one row more than expected and comparing it with an empty
// string shows that the list ends there.
QStringList gridColumn(ui::SheetGrid* g, int col, int rows) {
    QStringList out;
    for (int r = 1; r <= rows; ++r)
        out << g->TextRC(r, col);
    return out;
}
} // namespace

// The member w holds the list window however it came about: made by open(), returned by
// app::showWindow() or found with app::openInstance().
class BulkMailWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
    QPointer<QWidget> w;

    // Makes the window directly, past the main screen and its rights check. It returns null if the
    // window does not become active in time, so callers verify the result before using it. The
    // pointer is the same object as w, which keeps charge of deleting it.
    BulkMailWindow* open(MailParty party) {
        w = new BulkMailWindow(party);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) return nullptr;
        return static_cast<BulkMailWindow*>(w.data());
    }
    // C001 to C006 are the first and last codes the range boxes are expected to show. Only the
    // first three have a phone and a contact, which turn up in grid columns 3 and 4.
    void someCustomers() {
        customer(QStringLiteral("C001"), QStringLiteral("甲"), QStringLiteral("02-1"), QStringLiteral("王"));
        customer(QStringLiteral("C002"), QStringLiteral("乙"), QStringLiteral("02-2"), QStringLiteral("李"));
        customer(QStringLiteral("C003"), QStringLiteral("丙"), QStringLiteral("02-3"), QStringLiteral("陳"));
        customer(QStringLiteral("C004"), QStringLiteral("丁"));
        customer(QStringLiteral("C005"), QStringLiteral("戊"));
        customer(QStringLiteral("C006"), QStringLiteral("己"));
    }

private Q_SLOTS:
    // Runs once before the first test; app::showWindow() and app::openInstance() are given form
    // names, which these factories belong to.
    void initTestCase() { app::registerWindowFactories(); }
    void cleanup() {
        // The window goes before the base class cleans up. A slot may have deleted it already: the
        // QPointer is then null and deleting null does nothing.
        delete w.data();
        DbTestCase::cleanup();
    }
    void fromTheMainScreen();
    void fromTheMasterWindows();
    void selectionPanel();
    void typingBelowTheList();
    void multiSelectAppends();
    void deleteF2AndMarks();
    void typingUnderAnEmptyRowIsRefused();
    void contactIsCutAndSaved();
    void overLongCodeRefusedInItsCell();
    void settingsDialog();
    void printFromTheMainScreen();
    void printFromTheVendorMaster();
    void smallButtonsOnOneLine();
};

// 輔助(F9) and 明細刪除 each show their caption on one line, beside each other and
// clear of the sort caption, in both windows.
void BulkMailWindowTest::smallButtonsOnOneLine() {
    ScriptedMessages boxes;
    for (const char* name : {"frm大宗郵件明細", "frm大宗郵件明細_廠商"}) {
        // No customer or vendor is inserted, as only the layout matters here.
        w = app::showWindow(QString::fromUtf8(name));
        QVERIFY(w);
        // The window makes both as wrapping buttons.
        auto* help = static_cast<ui::WrappingButton*>(child<QPushButton>(w, QStringLiteral("cmd輔助")));
        auto* remove = static_cast<ui::WrappingButton*>(child<QPushButton>(w, QStringLiteral("cmd刪除")));
        auto* sort = child<QLabel>(w, QStringLiteral("Label1(0)"));
        QVERIFY(help && remove && sort);
        // A button narrower than the width its caption needs on one line would wrap it. The
        // failure text gives both widths.
        for (ui::WrappingButton* b : {help, remove})
            QVERIFY2(
                b->width() >= b->oneLineWidth(),
                qPrintable(b->text() + QStringLiteral(": %1 < %2").arg(b->width()).arg(b->oneLineWidth())));
        // QRect::right() is the last pixel column inside the button, so strictly less means no
        // overlap: a button at x 10 with width 50 ends at 59, and the next may start at 60.
        QVERIFY(help->geometry().right() < remove->x());
        QVERIFY(remove->geometry().right() < sort->x());
        QVERIFY(help->x() >= 0);
        // Closes the customer window before the next pass puts the vendor window into w.
        delete w.data();
    }
}

void BulkMailWindowTest::fromTheMainScreen() {
    someCustomers();
    ScriptedMessages boxes;
    app::MainScreen m;
    m.clickGroup(QStringLiteral("生產管理"));
    // Differs from the string used below only in its fourth character. A 0 there makes icon 3 show
    // the refusal and open nothing. The group is already open when the string changes, so the
    // rights are read at the click on the icon.
    app::state().UserRights.DetailRightsProduction = QStringLiteral("11101");
    m.clickIcon(3);
    QVERIFY(!app::openInstance(QStringLiteral("frm大宗郵件明細")));
    QCOMPARE(boxes.texts(), QStringList{"你的權限無法使用該項功能!"});
    app::state().UserRights.DetailRightsProduction = QStringLiteral("11111");
    m.clickIcon(3);
    w = app::openInstance(QStringLiteral("frm大宗郵件明細"));
    QVERIFY(qobject_cast<BulkMailWindow*>(w.data()));
    QCOMPARE(w->windowTitle(), QStringLiteral("大宗郵件明細"));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Polled, because the range boxes may still be empty when the window becomes active. Once the
    // first code is there the others are compared directly.
    QTRY_COMPARE(mailBox(w, "txt客戶代號(0)")->text(), QStringLiteral("C001"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("lbl客戶簡稱(0)"))->text(), QStringLiteral("甲"));
    QCOMPARE(mailBox(w, "txt客戶代號(1)")->text(), QStringLiteral("C006"));
    QTRY_COMPARE(QApplication::focusWidget(), mailBox(w, "txt請款年月"));
    QVERIFY(w->width() <= 1366 && w->height() <= 768);
    click(w, "scmd顯示資料");
    auto* grid = static_cast<BulkMailWindow*>(w.data())->grid();
    QCOMPARE(gridColumn(grid, 1, 7), (QStringList{"C001", "C002", "C003", "C004", "C005", "C006", ""}));
    // Rows come into the list already marked for printing.
    QCOMPARE(gridColumn(grid, 5, 2), (QStringList{"V", "V"}));
    QCOMPARE(countShown(w), QStringLiteral("6"));
    testsupport::screenshot(w, QStringLiteral("bulk_mail.png"));
    // 設定 → 確定 stores the defaults.
    testsupport::onNextModal([](QDialog* d) {
        // The settings load at the first activation.
        QTRY_VERIFY(child<QRadioButton>(d, QStringLiteral("sopt作業系統(1)"))->isChecked());
        testsupport::screenshot(d, QStringLiteral("bulk_mail_settings.png"));
        click(d, "scmd確定");
    });
    for (QAction* a : w->findChildren<QAction*>())
        if (a->objectName() == u"設定" || a->text() == u"設定") {
            // Stops at the first match, since a second trigger would open the dialog again with no
            // handler queued to close it.
            a->trigger();
            break;
        }
    // Stored figures are one above the index in the radio button's name: sopt作業系統(1), checked
    // above, is saved as "2".
    QCOMPARE(ReadMailPrintSettings(), std::optional<MailPrintSettings>(MailPrintSettings{"2", "1", "1"}));
    // A second opener only brings it to the front.
    m.clickIcon(3);
    // The same pointer and the unchanged count show that neither a second window nor an emptied
    // list came of the click.
    QCOMPARE(app::openInstance(QStringLiteral("frm大宗郵件明細")), w.data());
    QCOMPARE(countShown(w), QStringLiteral("6"));
}

void BulkMailWindowTest::fromTheMasterWindows() {
    someCustomers();
    vendor(QStringLiteral("V01"), QStringLiteral("一"));
    ScriptedMessages boxes;
    QPointer<QWidget> customers = app::showWindow(QStringLiteral("frm客戶管理系統"));
    QVERIFY(customers);
    // The 郵件 button of a master window opens the list form for its own kind of party;
    // openInstance() then finds it by name.
    static_cast<ui::RecordWindow*>(customers.data())->clickButton(QStringLiteral("郵件"));
    w = app::openInstance(QStringLiteral("frm大宗郵件明細"));
    QVERIFY(w);
    delete w.data();
    delete customers.data();
    QPointer<QWidget> vendors = app::showWindow(QStringLiteral("frm廠商管理系統"));
    QVERIFY(vendors);
    static_cast<ui::RecordWindow*>(vendors.data())->clickButton(QStringLiteral("郵件"));
    w = app::openInstance(QStringLiteral("frm大宗郵件明細_廠商"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("大宗郵件明細(廠商)"));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTRY_COMPARE(mailBox(w, "txt廠商代號(0)")->text(), QStringLiteral("V01"));
    // The vendor form has its own widget names: txt付款年月 stands where the customer form has
    // txt請款年月.
    QVERIFY(mailBox(w, "txt付款年月"));
    QCOMPARE(static_cast<BulkMailWindow*>(w.data())->grid()->ColText(1), QStringLiteral("廠商代號"));
    delete vendors.data();
}

void BulkMailWindowTest::selectionPanel() {
    someCustomers();
    ScriptedMessages boxes;
    BulkMailWindow* win = open(MailParty::Customer);
    QVERIFY(win);
    QTRY_COMPARE(mailBox(w, "txt客戶代號(1)")->text(), QStringLiteral("C006"));
    // Month: digits only, four digits padded on leaving, an invalid month refused.
    QLineEdit* month = mailBox(w, "txt請款年月");
    month->setFocus();
    // The letter is dropped while typing, leaving 9912. Return then leaves the field, which adds
    // the zero in front.
    QTest::keyClicks(month, QStringLiteral("9a912"));
    QCOMPARE(month->text(), QStringLiteral("9912"));
    key(Qt::Key_Return);
    QCOMPARE(month->text(), QStringLiteral("09912"));
    // setText() goes past the key handling, so the bad value reaches the check made by 顯示資料. The
    // last two digits are the month: 00 is refused, while 11412 below passes and merely finds
    // nothing.
    month->setText(QStringLiteral("10400"));
    click(w, "scmd顯示資料");
    QCOMPARE(boxes.last(), QStringLiteral("「請款年月」日期輸入錯誤!"));
    QCOMPARE(boxes.lastTitle(), QStringLiteral("錯誤"));
    month->setText(QStringLiteral("11412"));
    boxes.clear();
    click(w, "scmd顯示資料");
    QCOMPARE(boxes.texts(), QStringList{"查無任何資料!"});
    QCOMPARE(countShown(w), QStringLiteral("0"));
    // An empty month puts no limit on the list; the load further down finds customers again.
    month->clear();
    // A code field: lower case typed shows in capitals; a short name resolves to its code.
    QLineEdit* first = mailBox(w, "txt客戶代號(0)");
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("c"));
    QCOMPARE(first->text(), QStringLiteral("C"));
    // The name label follows the typing: C alone is no customer's code, so 甲 disappears at once.
    QCOMPARE(child<QLabel>(w, QStringLiteral("lbl客戶簡稱(0)"))->text(), QString());
    first->setText(QStringLiteral("乙"));
    key(Qt::Key_Return);
    QCOMPARE(first->text(), QStringLiteral("C002"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("lbl客戶簡稱(0)"))->text(), QStringLiteral("乙"));
    // No match: the lookup searching the typed text; Esc there empties an unresolved field.
    first->setFocus();
    first->setText(QStringLiteral("ZZ"));
    QString searched;
    // The search text is read while the lookup is open, and the reject stands for Esc.
    testsupport::onNextModal([&searched](QDialog* d) {
        searched = app::state().Lookup.LookupSearchText;
        d->reject();
    });
    // Returns only after the handler has closed the lookup, so searched is already filled on the
    // next line.
    key(Qt::Key_Return);
    QCOMPARE(searched, QStringLiteral("ZZ"));
    QCOMPARE(first->text(), QString());
    first->setText(QStringLiteral("C003"));
    first->setFocus();
    key(Qt::Key_Return);
    click(w, "scmd顯示資料");
    // The upper box still holds C006, so the range gives four rows and the fifth stays empty.
    QCOMPARE(gridColumn(win->grid(), 1, 5), (QStringList{"C003", "C004", "C005", "C006", ""}));
    // Esc asks; No keeps the window, and 離開 closes at once.
    boxes.answers = {false};
    key(Qt::Key_Escape);
    QCOMPARE(boxes.last(), QStringLiteral("確定離開大宗郵件明細嗎？"));
    QVERIFY(w->isVisible());
    boxes.clear();
    // close() asks the same question, and only once.
    win->close();
    QCOMPARE(boxes.texts(), QStringList{"確定離開大宗郵件明細嗎？"});
}

void BulkMailWindowTest::typingBelowTheList() {
    someCustomers();
    ScriptedMessages boxes;
    BulkMailWindow* win = open(MailParty::Customer);
    QVERIFY(win);
    QTRY_COMPARE(mailBox(w, "txt客戶代號(1)")->text(), QStringLiteral("C006"));
    // Narrows the range to C001 and C002, which makes row 3 the first empty row and the place
    // where typing may go on.
    mailBox(w, "txt客戶代號(1)")->setText(QStringLiteral("C002"));
    click(w, "scmd顯示資料");
    ui::SheetGrid* g = win->grid();
    QCOMPARE(win->RowCount, 2);
    g->setFocus();
    clickCell(g, 3, 1);
    // Typed in lower case on purpose: the cell must end up with the capital code, and the other
    // columns must be filled from that customer.
    type(QStringLiteral("c003"));
    key(Qt::Key_Return);
    QCOMPARE(g->TextRC(3, 1), QStringLiteral("C003"));
    QCOMPARE(g->TextRC(3, 3), QStringLiteral("02-3"));
    QCOMPARE(g->TextRC(3, 4), QStringLiteral("陳"));
    QCOMPARE(g->TextRC(3, 5), QStringLiteral("V"));
    QCOMPARE(countShown(w), QStringLiteral("3"));
    QCOMPARE(g->Col(), 2); // Enter went on as Tab
    // A short name puts the customer's code into the cell.
    clickCell(g, 4, 1);
    type(QStringLiteral("丁"));
    key(Qt::Key_Return);
    QCOMPARE(gridColumn(g, 1, 4), (QStringList{"C001", "C002", "C003", "C004"}));
    QCOMPARE(win->RowCount, 4);
    // A code already listed is refused and the row stays empty.
    clickCell(g, 5, 1);
    type(QStringLiteral("C001"));
    key(Qt::Key_Return);
    QCOMPARE(boxes.last(), QStringLiteral("此筆客戶資料重複! 請重新點選資料!"));
    QCOMPARE(boxes.lastTitle(), QStringLiteral("警告"));
    // The refused code is taken out again and the row does not join the list, so RowCount stays at
    // 4.
    QCOMPARE(g->TextRC(5, 1), QString());
    QCOMPARE(win->RowCount, 4);
    // Retyping a row's own code is a duplicate too.
    clickCell(g, 2, 1);
    type(QStringLiteral("C002"));
    key(Qt::Key_Return);
    QCOMPARE(boxes.last(), QStringLiteral("此筆客戶資料重複! 請重新點選資料!"));
    // On a row that is already listed the refusal leaves the old code in place instead of emptying
    // the cell.
    QCOMPARE(g->TextRC(2, 1), QStringLiteral("C002"));
}

void BulkMailWindowTest::multiSelectAppends() {
    someCustomers();
    ScriptedMessages boxes;
    BulkMailWindow* win = open(MailParty::Customer);
    QVERIFY(win);
    QTRY_COMPARE(mailBox(w, "txt客戶代號(1)")->text(), QStringLiteral("C006"));
    mailBox(w, "txt客戶代號(1)")->setText(QStringLiteral("C002"));
    click(w, "scmd顯示資料");
    ui::SheetGrid* g = win->grid();
    g->setFocus();
    // Part of a code: the lookup, without the listed codes, searching the typed text.
    clickCell(g, 3, 1);
    QStringList offered;
    // Rows 0 and 2 of the four codes offered are C003 and C005, which is what the grid must gain.
    confirmPicks({0, 2}, &offered);
    type(QStringLiteral("C00"));
    key(Qt::Key_Return);
    // All six codes begin with C00; C001 and C002 are missing because the grid holds them already.
    QCOMPARE(offered, (QStringList{"C003", "C004", "C005", "C006"}));
    QCOMPARE(gridColumn(g, 1, 5), (QStringList{"C001", "C002", "C003", "C005", ""}));
    QCOMPARE(gridColumn(g, 5, 4), (QStringList{"V", "V", "V", "V"}));
    QCOMPARE(countShown(w), QStringLiteral("4"));
    // F9 in the code column below the list: the picks appended, the cell one to the right.
    clickCell(g, 5, 1);
    // Only C004 and C006 are left to offer, so rows 0 and 1 take both.
    confirmPicks({0, 1});
    key(Qt::Key_F9);
    // Picks go to the end in the order of picking rounds, not sorted by code: C004 comes after
    // C005.
    QCOMPARE(gridColumn(g, 1, 7), (QStringList{"C001", "C002", "C003", "C005", "C004", "C006", ""}));
    QCOMPARE(win->RowCount, 6);
    QCOMPARE(countShown(w), QStringLiteral("6"));
    // The cursor stays on the first of the appended rows, not on the last.
    QCOMPARE(g->Row(), 5);
    QCOMPARE(g->Col(), 2);
    // A cancelled lookup leaves the cell as it was.
    clickCell(g, 7, 1);
    testsupport::onNextModal([](QDialog* d) { d->reject(); });
    // No code begins with Q, so Return opens the lookup, which the handler queued above rejects.
    type(QStringLiteral("Q"));
    key(Qt::Key_Return);
    QCOMPARE(g->TextRC(7, 1), QString());
    QCOMPARE(win->RowCount, 6);
    // The cursor is on the empty row below the list, where there is nothing to delete.
    QVERIFY(!child<QPushButton>(w, QStringLiteral("cmd刪除"))->isEnabled());
    // The delete button on a list row removes it.
    clickCell(g, 2, 2);
    QVERIFY(child<QPushButton>(w, QStringLiteral("cmd刪除"))->isEnabled());
    // The cell is on a list row but outside the code column, so deleting is offered and the lookup
    // is not.
    QVERIFY(!child<QPushButton>(w, QStringLiteral("cmd輔助"))->isEnabled());
    click(w, "cmd刪除");
    // The rows below the deleted one move up and keep their order.
    QCOMPARE(gridColumn(g, 1, 6), (QStringList{"C001", "C003", "C005", "C004", "C006", ""}));
    QCOMPARE(countShown(w), QStringLiteral("5"));
}

void BulkMailWindowTest::deleteF2AndMarks() {
    someCustomers();
    ScriptedMessages boxes;
    BulkMailWindow* win = open(MailParty::Customer);
    QVERIFY(win);
    QTRY_COMPARE(mailBox(w, "txt客戶代號(1)")->text(), QStringLiteral("C006"));
    mailBox(w, "txt客戶代號(1)")->setText(QStringLiteral("C002"));
    click(w, "scmd顯示資料");
    ui::SheetGrid* g = win->grid();
    g->setFocus();
    // Delete clears only the contact and the mark.
    QStringList expected{"C001", "甲", "02-1", "王", "V"};
    for (int col = 1; col <= 5; ++col) {
        clickCell(g, 1, col);
        if (col == 5) clickCell(g, 1, col); // the click toggled the mark: back on
        key(Qt::Key_Delete);
        if (col >= 4) expected[col - 1].clear();
        QStringList now;
        for (int c = 1; c <= 5; ++c)
            now << g->TextRC(1, c);
        QCOMPARE(now, expected);
        // F2 is Qt's usual edit key; in this grid it must not open an editor in any of the five
        // columns.
        key(Qt::Key_F2);
        QVERIFY(!editing(g));
    }
    // A click on the mark toggles it on a list row, never on a row without a code.
    clickCell(g, 2, 5);
    // The row was loaded with V, so the first click takes the mark away and the second brings it
    // back.
    QCOMPARE(g->TextRC(2, 5), QString());
    clickCell(g, 2, 5);
    QCOMPARE(g->TextRC(2, 5), QStringLiteral("V"));
    clickCell(g, 3, 5);
    QCOMPARE(g->TextRC(3, 5), QString());
    // The filled-only columns take no typing.
    clickCell(g, 2, 2);
    type(QStringLiteral("x"));
    QVERIFY(!editing(g));
    QCOMPARE(g->TextRC(2, 2), QStringLiteral("乙"));
    // All these refusals are silent.
    QVERIFY(boxes.texts().isEmpty());
}

void BulkMailWindowTest::typingUnderAnEmptyRowIsRefused() {
    someCustomers();
    ScriptedMessages boxes;
    BulkMailWindow* win = open(MailParty::Customer);
    QVERIFY(win);
    QTRY_COMPARE(mailBox(w, "txt客戶代號(1)")->text(), QStringLiteral("C006"));
    // Leaves one listed customer, so row 2 is empty and row 3 has an empty row above it.
    mailBox(w, "txt客戶代號(1)")->setText(QStringLiteral("C001"));
    click(w, "scmd顯示資料");
    ui::SheetGrid* g = win->grid();
    g->setFocus();
    clickCell(g, 3, 1);
    // The message comes at the first character, before anything has reached the cell.
    type(QStringLiteral("C"));
    QCOMPARE(boxes.texts(), QStringList{"前一列資料尚未輸入!"});
    // Return on the same cell is refused in the same way, which makes the second message.
    key(Qt::Key_Return);
    QCOMPARE(boxes.texts().size(), 2);
    key(Qt::Key_Down); // arrows do nothing there
    QCOMPARE(g->Row(), 3);
    QCOMPARE(g->TextRC(3, 1), QString());
    QCOMPARE(win->RowCount, 1);
}

void BulkMailWindowTest::contactIsCutAndSaved() {
    someCustomers();
    ScriptedMessages boxes;
    BulkMailWindow* win = open(MailParty::Customer);
    QVERIFY(win);
    QTRY_COMPARE(mailBox(w, "txt客戶代號(1)")->text(), QStringLiteral("C006"));
    mailBox(w, "txt客戶代號(1)")->setText(QStringLiteral("C003"));
    click(w, "scmd顯示資料");
    ui::SheetGrid* g = win->grid();
    g->setFocus();
    clickCell(g, 1, 4);
    // Eleven characters. The limit of 20 counts each of these as two, so ten fit and 百 is cut off.
    type(QStringLiteral("一二三四五六七八九十百"));
    key(Qt::Key_Return);
    QCOMPARE(g->TextRC(1, 4), QStringLiteral("一二三四五六七八九十"));
    QCOMPARE(boxes.texts(), QStringList{"最多只可輸入20個字元!"});
    // A contact under the list makes a list row, unmarked and so not saved.
    clickCell(g, 4, 4);
    type(QStringLiteral("abc"));
    key(Qt::Key_Return);
    QCOMPARE(win->RowCount, 4);
    clickCell(g, 2, 5); // unmarks C002
    // Only marked rows are written, as code and contact. C002 has just lost its mark and row 4
    // never had one, which leaves C001 with its cut contact and C003.
    QCOMPARE(win->SaveMailList(), 0);
    QCOMPARE(ReadMailList(), (QVector<MailListEntry>{{"C001", "一二三四五六七八九十"}, {"C003", "陳"}}));
}

// A text longer than any code that names no customer by its short name is refused in its
// cell, once, also when a print key ends the edit: the list is not opened on it, nothing is
// printed and the row stays empty. A long short name is still taken.
void BulkMailWindowTest::overLongCodeRefusedInItsCell() {
    someCustomers();
    // Sorts last, so the upper range box starts at C010 here. Its short name is the long one typed
    // at the end.
    customer(QStringLiteral("C010"), QStringLiteral("甲乙丙丁戊己"));
    ScriptedMessages boxes;
    BulkMailWindow* win = open(MailParty::Customer);
    QVERIFY(win);
    QTRY_COMPARE(mailBox(w, "txt客戶代號(1)")->text(), QStringLiteral("C010"));
    mailBox(w, "txt客戶代號(1)")->setText(QStringLiteral("C002"));
    click(w, "scmd顯示資料");
    ui::SheetGrid* g = win->grid();
    QCOMPARE(win->RowCount, 2);
    g->setFocus();
    clickCell(g, 3, 1);
    // Sixteen characters, where a code may have ten.
    type(QStringLiteral("0001ABCDEFGHIJKL"));
    // Cleared after the typing, so the comparison below counts only the messages that come from
    // ending the edit.
    boxes.clear();
    // Any list or preview that opens is noted and closed.
    QStringList opened;
    // A polling timer instead of onNextModal, because no dialog is expected. If one did open, its
    // own event loop would still let the timer run, note the name and close it, so that the click
    // returns.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened << d->objectName();
            d->reject();
        }
    });
    closer.start(20);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("scmd郵件明細")), Qt::LeftButton);
    closer.stop();
    QCOMPARE(boxes.texts(), QStringList{"「客戶代號」最多只可輸入10個字!"});
    QCOMPARE(opened, QStringList{});
    // The editor stays open with the text as typed, ready to be corrected, while the cell itself
    // has not been written.
    QCOMPARE(sheetEditor(g) ? sheetEditor(g)->text() : QString(), QStringLiteral("0001ABCDEFGHIJKL"));
    QCOMPARE(g->TextRC(3, 1), QString());
    QCOMPARE(win->RowCount, 2);
    // Corrected in the cell (Esc here asks to leave the window).
    sheetEditor(g)->selectAll();
    // Replaces the selected text. Return then finds the customer by this short name and puts the
    // code C010 into the cell.
    type(QStringLiteral("甲乙丙丁戊己"));
    key(Qt::Key_Return);
    QCOMPARE(gridColumn(g, 1, 3), (QStringList{"C001", "C002", "C010"}));
}

void BulkMailWindowTest::settingsDialog() {
    // The blank before the 3 is deliberate: the dialog must still check option (2), and reading
    // the settings must give "3" without it.
    testsupport::insertRow(QStringLiteral("作業系統"), {"作業系統", "印表機型號", "信封"},
                           QStringList{" 3", "4", "2"});
    ScriptedMessages boxes;
    BulkMailWindow* win = open(MailParty::Vendor);
    QVERIFY(win);
    testsupport::onNextModal([](QDialog* d) {
        auto* xp = child<QRadioButton>(d, QStringLiteral("sopt作業系統(2)"));
        // Waits for the dialog to load the stored values; the other options can be read directly
        // after that.
        QTRY_VERIFY(xp->isChecked());
        // The chosen option is written in blue and the others in grey.
        QCOMPARE(xp->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(child<QRadioButton>(d, QStringLiteral("sopt作業系統(0)"))->palette().color(QPalette::WindowText),
                 QColor(128, 128, 128));
        QVERIFY(child<QRadioButton>(d, QStringLiteral("sopt印表機型號(3)"))->isChecked());
        QVERIFY(child<QRadioButton>(d, QStringLiteral("sopt信封(1)"))->isChecked());
        // The colours change with the click alone, before anything is saved.
        QTest::mouseClick(child<QRadioButton>(d, QStringLiteral("sopt作業系統(0)")), Qt::LeftButton);
        QCOMPARE(child<QRadioButton>(d, QStringLiteral("sopt作業系統(0)"))->palette().color(QPalette::WindowText),
                 QColor(0, 0, 255));
        click(d, "scmd取消");
    });
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == u"設定") a->trigger();
    // Cancelling stored nothing: the first figure would be "1" if the click on option (0) had been
    // kept.
    QCOMPARE(*ReadMailPrintSettings(), (MailPrintSettings{"3", "4", "2"}));
    testsupport::onNextModal([](QDialog* d) {
        QTRY_VERIFY(child<QRadioButton>(d, QStringLiteral("sopt印表機型號(3)"))->isChecked());
        QTest::mouseClick(child<QRadioButton>(d, QStringLiteral("sopt印表機型號(1)")), Qt::LeftButton);
        click(d, "scmd確定");
    });
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == u"設定") a->trigger();
    // Only the printer changed, from option (3) to option (1) and so from "4" to "2". The other
    // two figures are written back as they were loaded.
    QCOMPARE(*ReadMailPrintSettings(), (MailPrintSettings{"3", "2", "2"}));
}

void BulkMailWindowTest::printFromTheMainScreen() {
    someCustomers();
    ScriptedMessages boxes;
    app::MainScreen m;
    app::state().UserRights.DetailRightsProduction = QStringLiteral("11111");
    m.clickGroup(QStringLiteral("生產管理"));
    m.clickIcon(3);
    w = app::openInstance(QStringLiteral("frm大宗郵件明細"));
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTRY_COMPARE(mailBox(w, "txt客戶代號(1)")->text(), QStringLiteral("C006"));
    // Cuts the list to C001, C002 and C003, the three rows behind the page and row counts below.
    mailBox(w, "txt客戶代號(1)")->setText(QStringLiteral("C003"));
    click(w, "scmd顯示資料");
    // 直式標籤 with no settings: the roll labels in the preview, the grid saved first.
    int pages = 0;
    QStringList texts;
    // Runs inside the click that opens the preview, so the locals it captures by reference are
    // still alive.
    testsupport::onNextModal([&](QDialog* d) {
        auto* preview = qobject_cast<report::PreviewWindow*>(d);
        // If another kind of dialog opened, pages would stay 0 and fail the comparison below. The
        // dialog is closed either way, so the click can return.
        if (preview) {
            pages = preview->pageCount();
            texts = preview->document().texts(1);
        }
        d->close();
    });
    click(w, "scmd直式標籤");
    // Each of the three marked customers gets a label page of its own.
    QCOMPARE(pages, 3);
    QVERIFY2(texts.contains(QStringLiteral("　收")), qPrintable(texts.join(u'|')));
    QCOMPARE(ReadMailList().size(), 3);
    // 郵件明細 numbered from the start number, trimmed.
    QList<report::Document> sent;
    // Documents now land in sent instead of being delivered. The function returns the previous
    // delivery, which is put back at the end because this one refers to a local list.
    const report::Delivery before =
        report::setDeliveryForTests([&](const report::Document& d, bool, QWidget*) { sent << d; });
    mailBox(w, "txt起始掛號號碼")->setText(QStringLiteral("0099"));
    click(w, "scmd郵件明細");
    QCOMPARE(sent.size(), 1);
    // Three rows counted from 0099 give 0099, 0100 and 0101: the number goes up by one a row and
    // keeps its leading zero.
    QVERIFY(sent[0].texts(1).contains(QStringLiteral("0101")));
    QVERIFY(sent[0].texts(1).contains(QStringLiteral("合　　計：")));
    // Nothing marked: nothing to print.
    for (int r = 1; r <= 3; ++r)
        static_cast<BulkMailWindow*>(w.data())->grid()->setTextRC(r, 5, QString());
    // Drops the earlier messages, so that only the one about having nothing to print is compared.
    boxes.clear();
    click(w, "scmd橫式信封");
    QCOMPARE(boxes.texts(), QStringList{"查無任何資料!"});
    // Still the one document from before: nothing is delivered when no row is marked.
    QCOMPARE(sent.size(), 1);
    report::setDeliveryForTests(before);
}

void BulkMailWindowTest::printFromTheVendorMaster() {
    // V01 is at B路 and V02 at A路, so sorting by address turns the order of the codes around.
    vendor(QStringLiteral("V01"), QStringLiteral("一"), {}, QStringLiteral("林"), QStringLiteral("一號廠"),
           QStringLiteral("900"), QStringLiteral("B路"));
    vendor(QStringLiteral("V02"), QStringLiteral("二"), {}, {}, QStringLiteral("二號廠"), QStringLiteral("100"),
           QStringLiteral("A路"));
    ScriptedMessages boxes;
    QList<report::Document> sent;
    const report::Delivery before =
        report::setDeliveryForTests([&](const report::Document& d, bool, QWidget*) { sent << d; });
    QPointer<QWidget> vendors = app::showWindow(QStringLiteral("frm廠商管理系統"));
    static_cast<ui::RecordWindow*>(vendors.data())->clickButton(QStringLiteral("郵件"));
    w = app::openInstance(QStringLiteral("frm大宗郵件明細_廠商"));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTRY_COMPARE(mailBox(w, "txt廠商代號(1)")->text(), QStringLiteral("V02"));
    click(w, "scmd顯示資料");
    click(w, "scmd橫式信封");
    QCOMPARE(sent.size(), 1);
    // One envelope to a page.
    QCOMPARE(sent[0].pages.size(), 2);
    // Address order for vendors: by the address alone.
    QVERIFY(sent[0].texts(1).contains(QStringLiteral("二號廠")));
    // Page 2 belongs to V01, the vendor with the contact 林; in code order it would have been page
    // 1.
    QVERIFY(sent[0].texts(2).contains(QStringLiteral("林  先生／小姐　啟")));
    report::setDeliveryForTests(before);
    delete vendors.data();
}

// A class with Q_OBJECT declared in a .cpp file needs its moc output included in that file, which
// the next line does; the include has to come after the class.
ZANTHE_TEST_CLASS(BulkMailWindowTest)
#include "bulk_mail_window_test.moc"
