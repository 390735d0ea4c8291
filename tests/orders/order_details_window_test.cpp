// The order's production dialogs offscreen, opened from the order window the
// way the program does: press times, marks, pre-delivery, the single values,
// incoming paper for a new order, and the default remarks window.

#include "../ui/ui_testkit.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "orders/default_remarks_window.h"
#include "orders/incoming_paper_dialog.h"
#include "orders/order_detail_dialog.h"
#include "orders/order_hours_dialog.h"
#include "orders/order_window.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

using testsupport::insertRow;

namespace {

// The dialog's picture once it is drawn at its own size.
void dialogShot(QWidget* d, const QString& name) {
    // Without the screenshot directory the function ends here, so ordinary runs neither wait for
    // exposure nor change the dialog's size.
    if (qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR").isEmpty()) return;
    QVERIFY(QTest::qWaitForWindowExposed(d));
    d->resize(d->sizeHint());
    testsupport::screenshot(d, name);
}

// The search goes through all levels below w. Callers use the result without testing it, so the
// warning is what names the control when a lookup comes back null. T defaults to QLineEdit because
// text boxes are looked up most often here.
template <class T = QLineEdit> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromUtf8(name));
    if (!c) qWarning("no control %s", name);
    return c;
}

// Acts on the next dialog and closes it even when a check in `act` failed.
void onDialog(const std::function<void(QDialog*)>& act) {
    // The action has to be registered before the call that opens the dialog, because that call
    // does not return until the dialog closes. `act` is captured by value since it runs after
    // onDialog has returned; locals that `act` itself holds by reference must live until the
    // opening call ends, as they do in the tests below.
    testsupport::onNextModal([act](QDialog* d) {
        act(d);
        // A failing QVERIFY or QCOMPARE returns from `act` alone, not from the test, and would
        // leave the dialog open with its opener still waiting. A dialog that `act` has closed is
        // no longer visible, so its result is not overwritten by reject().
        if (d->isVisible()) d->reject();
    });
}

void confirm(QDialog* d) {
    child<QPushButton>(d, "scmd確定")->click();
}

} // namespace

// Qt Test calls init and cleanup around each test function, and once per row for those with a
// _data partner, so every row starts from the same seeded order. Tests either open `w` and go
// through its buttons, or call orders::OpenProductionDialog directly with a null parent when the
// order window plays no part; `w` then stays null.
class OrderDetailsWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<orders::OrderWindow> w;

    void openOrderWindow() {
        orders::OrderWindowHooks hooks;
        hooks.openOrderDialog = [this](const QString& name, const QString& key) {
            // `w` is read when the hook runs, not when it is built, so it may be assigned after
            // the hooks. The dialog then gets the open order window as its parent.
            return orders::OpenProductionDialog(name, key, w);
        };
        w = new orders::OrderWindow(hooks);
        w->show();
        w->activateWindow();
        // Key events and focus checks depend on the active window. A failure here returns from
        // this helper only, and the calling test goes on.
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    // Gives the frame that flags a stored detail on the order window. Tests check isHidden() on it
    // before and after a dialog has saved.
    QFrame* mark(const char* name) const { return w->findChild<QFrame*>(QString::fromUtf8(name)); }

private Q_SLOTS:
    void init() {
        // This init hides the base one, so the base has to be called by hand, and first, because
        // the rows below need its database.
        DbTestCase::init();
        // Dates are written with the ROC year, 2015 - 1911 = 104, so this day reads 1040819. The
        // fixed day also keeps new order numbers predictable: the next one after the seeded
        // 104080001 is 104080002.
        core::setTodayForTests(QDate(2015, 8, 19));
        auto& st = app::state();
        st.UserRights.DetailRightsOrders = QStringLiteral("11111111");
        const QStringList phrase{"代號", "類別", "內容", "備註"};
        insertRow(QStringLiteral("片語資料"), phrase, QStringList{"J-001", "J-車別", "A", ""});
        insertRow(QStringLiteral("片語資料"), phrase, QStringList{"I-001", "I-樣本", "打樣", ""});
        // Several tests rest on these figures: 1000 sheets times 2 gives the 2000 expected in the
        // press times grid, and the V in 審單 is what the marks dialog shows as checked and what the
        // audit lock reacts to.
        insertRow(QStringLiteral("訂單作業"), {"訂單單號", "接單日期", "用紙數量1", "開數2", "審單", "車別"},
                  QVariantList{"104080001", "1040801", "1000", "2", "V", "A"});
    }
    void cleanup() {
        // The window goes first, while the state and the database it works with are still there.
        // Deleting a null QPointer does nothing, so tests that opened no window pass through here
        // too, and the pointer clears itself for the next test.
        delete w;
        testsupport::pinTestDay();
        // Rights, settings and the temporary order key live in the shared application state.
        // Resetting it keeps a Setting14 switched on by one test from locking orders in the next.
        app::state() = {};
        DbTestCase::cleanup();
    }

    // Runs the whole path of one press run: the dialog is opened from the order window, filled by
    // clicks, confirmed, and then checked in the run table, in the order's total and in the
    // window's mark.
    void pressTimesFromTheOrderWindow() {
        ScriptedMessages msg;
        openOrderWindow();
        w->clickButton(QStringLiteral("edit"));
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txt訂單單號"))->text(),
                 QStringLiteral("104080001"));
        QVERIFY(mark("lne耗時")->isHidden());
        // Set at the end of the dialog's action, so it stays false both when no dialog appeared
        // and when a check inside the action returned early.
        bool ran = false;
        onDialog([&](QDialog* d) {
            auto* h = qobject_cast<orders::OrderHoursDialog*>(d);
            QVERIFY(h);
            ui::SheetGrid* g = h->sheet();
            QCOMPARE(child<QLabel>(d, "lbl訂單單號")->text(), QStringLiteral("104080001"));
            // Row 3 while row 2 is empty: refused, and a click there fills nothing.
            g->SetActiveCell(3, 1);
            QTest::keyClick(g, Qt::Key_B);
            QCOMPARE(msg.last(), QStringLiteral("前一列資料尚未輸入!"));
            h->cellClicked(3, 2);
            QCOMPARE(g->TextRC(3, 2), QString());
            // Click-fill a run: press and output, date, the two times.
            h->cellClicked(1, 1);
            QCOMPARE(g->TextRC(1, 1), QStringLiteral("A"));
            // 2000 is the seeded order's 用紙數量1 of 1000 times its 開數2 of 2.
            QCOMPARE(g->TextRC(1, 7), QStringLiteral("2000"));
            h->cellClicked(1, 2);
            QCOMPARE(g->TextRC(1, 2), QStringLiteral("1040819"));
            h->cellClicked(1, 3);
            g->setTextRC(1, 3, QStringLiteral("08:15")); // a fixed start: the clock moves
            h->cellClicked(1, 4);
            // The end time is emptied so that the second click fills it again, now against the
            // fixed 08:15 start. The clock decides the result, so the check asks only that some
            // minutes were worked out.
            g->setTextRC(1, 4, QString());
            h->cellClicked(1, 4);
            QVERIFY(!g->TextRC(1, 5).isEmpty());
            // From 08:15 to 10:20 is 125 minutes, and 125 = 2 * 60 + 5 gives 2時5分. The cells are
            // set directly instead of being typed, so the total is asked for explicitly.
            g->setTextRC(1, 4, QStringLiteral("10:20"));
            g->setTextRC(1, 5, QStringLiteral("125"));
            h->updateTotal();
            QCOMPARE(child(d, "txt總耗時")->text(), QStringLiteral("2時5分"));
            QCOMPARE(h->EnteredRowCount, 1);
            dialogShot(d, QStringLiteral("order_hours.png"));
            confirm(d);
            ran = true;
        });
        // The trigger returns after the dialog has closed, so the stored values can be read right
        // below.
        w->button2(QStringLiteral("耗時"))->trigger();
        QVERIFY(ran);
        // The minutes may come back from the database as 125.0. Replacing ".0/" turns
        // A/08:15/125.0/1 into A/08:15/125/1, while a plain 125 passes unchanged.
        QCOMPARE(
            db::scalar(R"(SELECT "車別" || '/' || "上機時間" || '/' || "分" || '/' || "序" FROM "訂單耗時")")
                .toString()
                .replace(QStringLiteral(".0/"), QStringLiteral("/")),
            QStringLiteral("A/08:15/125/1"));
        QCOMPARE(db::scalar(R"(SELECT "總耗時" FROM "訂單作業")").toString(), QStringLiteral("2時5分"));
        QVERIFY(!mark("lne耗時")->isHidden());
    }

    // Times typed into the grid as a clerk types them; Esc on the press list closes the list.
    void pressTimeEntryAndEscOnTheList() {
        ScriptedMessages msg;
        openOrderWindow();
        w->clickButton(QStringLiteral("edit"));
        bool ran = false;
        onDialog([&](QDialog* d) {
            auto* h = qobject_cast<orders::OrderHoursDialog*>(d);
            QVERIFY(h);
            // Typed keys follow the focus, which only the active window holds.
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            ui::SheetGrid* g = h->sheet();
            // Puts one cell through a full edit: focus on the grid, first character to the grid,
            // the rest to the editor it opens, then Return. With "1030" the grid receives "1" and
            // the editor "030". Its checks return from this lambda only, so the callers compare
            // the cell afterwards.
            auto type = [&](int row, int col, const QString& text) {
                // The offscreen platform can leave the application's focus on the order
                // window behind the dialog for a while; keys typed then would land there.
                g->setFocus();
                QTRY_VERIFY(QApplication::focusWidget() == g);
                g->SetActiveCell(row, col);
                QTest::keyClicks(g, text.left(1));
                // The editor is looked for among the viewport's direct children and taken only if
                // visible, since hidden line edits may be there as well.
                QLineEdit* editor = nullptr;
                for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
                    if (e->isVisible()) editor = e;
                QVERIFY(editor);
                // The remaining characters are sent once the editor has the focus, so that they
                // arrive in a cell that is really being edited.
                QTRY_VERIFY(QApplication::focusWidget() == editor);
                QTest::keyClicks(editor, text.mid(1));
                QTest::keyClick(editor, Qt::Key_Return);
                // Lets work queued by the end of the edit run before the caller reads the row.
                QCoreApplication::processEvents();
            };
            h->cellClicked(1, 1);
            h->cellClicked(1, 2);
            type(1, 4, QStringLiteral("1030"));
            // On failure the message shows the cell's text, the last message box and the class
            // holding the focus, which tells a refused time from keys that went to another widget.
            QVERIFY2(
                g->TextRC(1, 4) == QStringLiteral("10:30"),
                qPrintable(g->TextRC(1, 4) + u'|' + msg.last() + u'|' +
                           QString::fromLatin1(QApplication::focusWidget()
                                                   ? QApplication::focusWidget()->metaObject()->className()
                                                   : "none")));
            // The end time stays 10:30, so a start of 08:00 gives 150 minutes and 08:15 gives 135.
            // Digits without a colon are accepted and completed, 815 becoming 08:15. Hour 24 and
            // minute 60 are out of range: they are refused with a message, yet the text stays in
            // the cell as typed.
            const struct {
                const char* typed;
                const char* kept;
                int minutes; // -1: refused, the minutes of the run stay
            } cases[] = {{"0800", "08:00", 150}, {"8:00", "08:00", 150}, {"08:00", "08:00", 150},
                         {"815", "08:15", 135},  {"2400", "2400", -1},   {"0860", "0860", -1}};
            for (const auto& c : cases) {
                // Each case starts from an empty start time and a marker of 1 minute, so neither a
                // result left by the case before nor a skipped calculation can pass, and a refused
                // time is recognised by the 1 still being there.
                g->setTextRC(1, 3, QString());
                g->setTextRC(1, 5, QStringLiteral("1"));
                msg.shown.clear();
                type(1, 3, QString::fromUtf8(c.typed));
                QCOMPARE(g->TextRC(1, 3), QString::fromUtf8(c.kept));
                if (c.minutes < 0) {
                    QCOMPARE(msg.last(), QStringLiteral("上機時間輸入錯誤!"));
                    QCOMPARE(g->TextRC(1, 5), QStringLiteral("1"));
                } else {
                    QVERIFY2(msg.shown.isEmpty(), c.typed);
                    QCOMPARE(g->TextRC(1, 5), QString::number(c.minutes));
                }
            }
            // Minutes past their 10 bytes: cut with the word, and without a number refused:
            // the clerk stays in the cell with the paste, and Esc leaves the run's minutes.
            msg.shown.clear();
            // Six characters are below ten by count but above ten in bytes, so this holds the
            // limit to bytes. Exactly one message is expected, without a second one about the
            // number.
            pasteSheetCell(g, 1, 5, QString(6, u'長'));
            QCOMPARE(msg.texts(), QStringList{"最多只可輸入10個字!"});
            QVERIFY(g->isEditing());
            // The whole paste is still in the editor, so the clerk can correct it instead of
            // finding it shortened.
            QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QString(6, u'長'));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!g->isEditing());
            QCOMPARE(g->TextRC(1, 5), QStringLiteral("1"));
            // Typed rows stay when Esc closes the press list over them.
            g->setFocus();
            g->SetActiveCell(2, 1);
            g->SetActiveCell(1, 1);
            // Making a cell of the press column active is enough to open its list, without a
            // click.
            QListWidget* list = g->dropDown();
            QVERIFY(list && list->isVisible());
            list->setFocus();
            // Esc normally rejects a QDialog. The list has to use up the key itself, otherwise the
            // dialog would close and the typed rows would be lost.
            QTest::keyClick(list, Qt::Key_Escape);
            QVERIFY(!list->isVisible());
            QVERIFY(d->isVisible());
            QCOMPARE(g->TextRC(1, 4), QStringLiteral("10:30"));
            confirm(d);
            ran = true;
        });
        w->button2(QStringLiteral("耗時"))->trigger();
        QVERIFY(ran);
        // The last case left 0860 in the start cell, and the save stores the cell's text as it
        // stands. Joining both times in one value also shows that there is a single run with its
        // own start and end.
        QCOMPARE(db::scalar(R"(SELECT "上機時間" || '-' || "下機時間" FROM "訂單耗時")").toString(),
                 QStringLiteral("0860-10:30"));
    }

    // A figure pasted into a run's minutes or plate sets is read whole at 確定: what is no
    // number is refused in its cell, that refusal the only word, the dialog left open with
    // the clerk in the cell and nothing stored; a plain figure is stored as shown.
    // What the save stores from the run lines is shown as it stores it, nothing asked: a total
    // typed over the rows' is shown as theirs again; minutes typed in a cell and 確定 clicked
    // from it end the cell's edit, the run's 耗時 and the total follow, and that one click
    // stores them.
    void pressTimesShownBeforeTheSave_data() {
        // The column tells the two cases apart: true types a 9 over the calculated total, false
        // leaves the minutes in an open editor when the button is clicked.
        QTest::addColumn<bool>("totalTyped");
        QTest::newRow("a total typed over the rows'") << true;
        QTest::newRow("minutes in the cell, 確定 clicked from it") << false;
    }
    void pressTimesShownBeforeTheSave() {
        QFETCH(bool, totalTyped);
        ScriptedMessages msg;
        // The action is registered here but runs inside OpenProductionDialog below, which opens
        // the dialog without an order window.
        onDialog([&](QDialog* d) {
            auto* h = qobject_cast<orders::OrderHoursDialog*>(d);
            QVERIFY(h);
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            ui::SheetGrid* g = h->sheet();
            h->cellClicked(1, 1);
            auto* ok = child<QPushButton>(d, "scmd確定");
            if (totalTyped) {
                typeSheetCell(g, 1, 5, QStringLiteral("125"));
                QCoreApplication::processEvents(); // the row counted and totalled
                QCOMPARE(child(d, "txt總耗時")->text(), QStringLiteral("2時5分"));
                // Focus and selection come first so that the typed 9 replaces the total's whole
                // text. The box then reads 9, and the save has to bring back 2時5分 from the rows.
                child(d, "txt總耗時")->setFocus();
                child(d, "txt總耗時")->selectAll();
                QTest::keyClicks(child(d, "txt總耗時"), QStringLiteral("9"));
            } else {
                // Shift types nothing and does not end the edit, unlike the key that typeSheetCell
                // sends by default, so 125 exists only in the editor at the moment of the click.
                typeSheetCell(g, 1, 5, QStringLiteral("125"), Qt::Key_Shift); // the editor stays open
                QVERIFY(sheetEditor(g));
            }
            msg.clear();
            // A real mouse click is used instead of confirm(), because click() leaves the focus
            // where it is, and moving from the cell to the button is the very step under test.
            QTest::mouseClick(ok, Qt::LeftButton);
            QCOMPARE(msg.texts(), QStringList());
            QCOMPARE(g->TextRC(1, 6), QStringLiteral("2時5分"));
            QCOMPARE(child(d, "txt總耗時")->text(), QStringLiteral("2時5分"));
            QVERIFY(!d->isVisible());
        });
        orders::OpenProductionDialog(QStringLiteral("frm訂單耗時"), QStringLiteral("104080001"), nullptr);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "總耗時" FROM "訂單作業")")).toString(),
                 QStringLiteral("2時5分"));
    }

    void pressFiguresReadWhole_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::addColumn<double>("stored");
        const QString minutes = QStringLiteral("「第 1 列的耗時(分)」不是正確的數字, 無法儲存!");
        // 12abc must not be taken for 12. 1e309 is beyond the range of a double, and 1e5 would be
        // a number to a general parser but is no plain figure, so both are refused like the text.
        QTest::newRow("minutes 12abc") << 5 << "12abc" << minutes << 0.0;
        QTest::newRow("minutes 1e309") << 5 << "1e309" << minutes << 0.0;
        QTest::newRow("minutes 1e5") << 5 << "1e5" << minutes << 0.0;
        QTest::newRow("plate sets of two points")
            << 7 << "1.2.3" << QStringLiteral("「第 1 列的下車數量」不是正確的數字, 無法儲存!") << 0.0;
        // Thousands separators belong to a plain figure: 1,200 is stored as 1200.
        QTest::newRow("minutes grouped") << 5 << "1,200"
                                         << "" << 1200.0;
        QTest::newRow("plate sets with decimals") << 7 << "2.5"
                                                  << "" << 2.5;
    }
    void pressFiguresReadWhole() {
        QFETCH(int, col);
        QFETCH(QString, pasted);
        QFETCH(QString, refusal);
        QFETCH(double, stored);
        ScriptedMessages msg;
        onDialog([&](QDialog* d) {
            auto* h = qobject_cast<orders::OrderHoursDialog*>(d);
            QVERIFY(h);
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            ui::SheetGrid* g = h->sheet();
            h->cellClicked(1, 1);
            pasteSheetCell(g, 1, col, pasted);
            QCoreApplication::processEvents(); // the row counted and totalled, as before a click
            // Drops whatever the paste may have shown, so the comparison below sees the messages
            // of the save alone.
            msg.clear();
            confirm(d);
            if (refusal.isEmpty()) {
                QCOMPARE(msg.texts(), QStringList());
                QVERIFY(!d->isVisible());
                return;
            }
            QCOMPARE(msg.texts(), QStringList{refusal});
            QVERIFY(d->isVisible());
            // The refusal opens the cell for editing again with the pasted text unchanged. The
            // dialog is still visible at this point, so onDialog rejects it, and the row count
            // below must then be 0.
            QVERIFY(sheetEditor(g));
            QCOMPARE(sheetEditor(g)->text(), pasted);
        });
        orders::OpenProductionDialog(QStringLiteral("frm訂單耗時"), QStringLiteral("104080001"), nullptr);
        const int rows = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單耗時")")).toInt();
        QCOMPARE(rows, refusal.isEmpty() ? 1 : 0);
        if (refusal.isEmpty())
            QCOMPARE(db::val(db::scalar(col == 5 ? QStringLiteral(R"(SELECT "分" FROM "訂單耗時")")
                                                 : QStringLiteral(R"(SELECT "台數" FROM "訂單耗時")"))),
                     stored);
    }

    // The paper-from-stock dialog opens inside the screen's free area at its layout's size,
    // and its category list moves with the arrow keys from the category shown.
    void paperStockDialogPlacedAndKeyed() {
        ScriptedMessages msg;
        openOrderWindow();
        w->clickButton(QStringLiteral("edit"));
        bool ran = false;
        onDialog([&](QDialog* d) {
            // The frame geometry includes the title bar, so the whole window has to fit the free
            // area and not just its contents.
            QVERIFY(d->screen()->availableGeometry().contains(d->frameGeometry()));
            QVERIFY(d->width() >= d->sizeHint().width() && d->height() >= d->sizeHint().height());
            auto* category = child<QComboBox>(d, "cbo類別");
            // The starting entry is checked before the keys are, since Up must move on from it:
            // 公司紙 stands directly above 客戶紙, and Down leads back.
            QCOMPARE(category->currentText(), QStringLiteral("客戶紙"));
            QTest::keyClick(category, Qt::Key_Up);
            QCOMPARE(category->currentText(), QStringLiteral("公司紙"));
            QTest::keyClick(category, Qt::Key_Down);
            QCOMPARE(category->currentText(), QStringLiteral("客戶紙"));
            // Nothing is confirmed here; onDialog rejects the dialog afterwards.
            ran = true;
        });
        w->button2(QStringLiteral("紙庫"))->trigger();
        QVERIFY(ran);
    }

    // When loading the runs fails, the dialog still opens, but confirming it must neither count as
    // confirmed nor write to the order, because it would save on top of data it could not read.
    void failedLoadOnlyCloses() {
        ScriptedMessages msg;
        // PostgreSQL keeps a table that a view reads: the capacity view goes first.
        db::execRaw(R"(DROP VIEW IF EXISTS "產能產量明細_耗時")");
        db::execRaw(R"(DROP TABLE "訂單耗時")");
        bool ran = false;
        onDialog([&](QDialog* d) {
            // The error has already been shown by the time the dialog can be used.
            QCOMPARE(msg.lastTitle(), QStringLiteral("錯誤"));
            child(d, "txt下車量說明1")->setText(QStringLiteral("改過"));
            confirm(d);
            ran = true;
        });
        const auto r =
            orders::OpenProductionDialog(QStringLiteral("frm訂單耗時"), QStringLiteral("104080001"), nullptr);
        QVERIFY(ran);
        QVERIFY(!r->confirmed);
        // An unset column is NULL and becomes an empty text here, so the comparison proves that 改過
        // did not reach the order.
        QCOMPARE(db::scalar(R"(SELECT COALESCE("下車量說明1", '') FROM "訂單作業")").toString(), QString());
    }

    void marksSetAndCleared() {
        ScriptedMessages msg;
        app::state().SystemSettings.Setting14 = QStringLiteral("1"); // does not lock the marks
        onDialog([](QDialog* d) {
            // 審單 is checked from the seeded V, while 紙到 was not seeded and shows as unchecked.
            QVERIFY(child<QCheckBox>(d, "chk審單")->isChecked());
            QVERIFY(!child<QCheckBox>(d, "chk紙到")->isChecked());
            child<QCheckBox>(d, "chk審單")->setChecked(false);
            child<QCheckBox>(d, "chk看印")->setChecked(true);
            dialogShot(d, QStringLiteral("order_marks.png"));
            confirm(d);
        });
        const auto r =
            orders::OpenProductionDialog(QStringLiteral("frm訂單紙版"), QStringLiteral("104080001"), nullptr);
        QVERIFY(r->confirmed);
        // The result hands each mark back as text, V when set and empty when cleared, under the
        // name of the order window's field.
        QCOMPARE(r->fields.value(QStringLiteral("txt審單")), QString());
        QCOMPARE(r->fields.value(QStringLiteral("txt看印")), QStringLiteral("V"));
        QVERIFY(r->marks.value(QStringLiteral("lne紙版")));
        // In SQL, joining NULL with text gives NULL, so COALESCE lets a cleared mark read as /V
        // whether it is stored as NULL or as an empty text.
        QCOMPARE(db::scalar(R"(SELECT COALESCE("審單", '') || '/' || "看印" FROM "訂單作業")").toString(),
                 QStringLiteral("/V"));
        // The order carries V in 審單 and Setting14 is on, yet no lock message may appear for this
        // dialog.
        QVERIFY(msg.shown.isEmpty());
    }

    void preDeliveryWeekdayAndDateCheck() {
        ScriptedMessages msg;
        onDialog([&](QDialog* d) {
            QLineEdit* date = child(d, "txt預交日期");
            date->setFocus();
            QTest::keyClicks(date, QStringLiteral("1040305"));
            // Return completes the date entry, and the weekday follows from it: 1040305 is 5 March
            // 2015, a Thursday, hence 四.
            QTest::keyClick(date, Qt::Key_Return);
            QCOMPARE(child<QComboBox>(d, "cbo預交星期")->currentText(), QStringLiteral("四"));
            // 30 February does not exist. The text has the right length and only digits, so it
            // takes a calendar check to refuse it.
            date->setText(QStringLiteral("1040230"));
            confirm(d);
            QCOMPARE(msg.last(), QStringLiteral("「預交日期」日期輸入錯誤!"));
            QVERIFY(d->isVisible()); // stays open for the correction
            date->setText(QStringLiteral("1040305"));
            child(d, "txt廠商2")->setText(QStringLiteral(" 裝訂行 "));
            dialogShot(d, QStringLiteral("order_predelivery.png"));
            // The second confirmation comes from the same open dialog, which shows that a refused
            // date does not block the corrected one.
            confirm(d);
        });
        const auto r =
            orders::OpenProductionDialog(QStringLiteral("frm訂單預交"), QStringLiteral("104080001"), nullptr);
        QVERIFY(r->confirmed);
        QVERIFY(r->marks.value(QStringLiteral("lne預交")));
        // The spaces around the supplier's name are gone in the stored value.
        QCOMPARE(db::scalar(R"(SELECT "預交日期" || "預交星期" || "廠商2" FROM "訂單作業")").toString(),
                 QStringLiteral("1040305四裝訂行"));
    }

    void singleValuesAndLocks() {
        ScriptedMessages msg;
        onDialog([](QDialog* d) {
            child<QComboBox>(d, "cbo樣本")->setEditText(QString());
            child(d, "txt成品數量")->setText(QStringLiteral("500"));
            child(d, "txt版號")->setText(QStringLiteral("P-7"));
            dialogShot(d, QStringLiteral("order_samples.png"));
            confirm(d);
        });
        auto r =
            orders::OpenProductionDialog(QStringLiteral("frm訂單樣本"), QStringLiteral("104080001"), nullptr);
        QVERIFY(r->marks.value(QStringLiteral("lne樣本")));
        // The exact map matters: the plate number goes back to the order window, while 成品數量 is
        // written to the order without being handed back.
        QCOMPARE(r->fields, (QMap<QString, QString>{{"txt版號", "P-7"}}));
        QCOMPARE(db::scalar(R"(SELECT "成品數量" || '/' || "版號" FROM "訂單作業")").toString(),
                 QStringLiteral("500/P-7"));

        // The audit lock, judged from the stored row: the dialog closes, nothing changes.
        app::state().SystemSettings.Setting14 = QStringLiteral("1");
        onDialog([](QDialog* d) {
            // The lock does not prevent opening or editing; it takes effect at the confirmation,
            // which is then reported as not confirmed.
            QCOMPARE(child(d, "txt版號")->text(), QStringLiteral("P-7"));
            child(d, "txt版號")->clear();
            confirm(d);
        });
        r = orders::OpenProductionDialog(QStringLiteral("frm訂單版號"), QStringLiteral("104080001"), nullptr);
        QVERIFY(!r->confirmed);
        QCOMPARE(msg.last(), QStringLiteral("此筆資料已審單, 故無法「修改」!"));
        QCOMPARE(db::scalar(R"(SELECT "版號" FROM "訂單作業")").toString(), QStringLiteral("P-7"));

        // An order not stored yet: nothing written, the values handed back for its save.
        onDialog([](QDialog* d) {
            child<QComboBox>(d, "cbo裁切尺寸")->setEditText(QStringLiteral(" 菊8開 "));
            confirm(d);
        });
        // An empty key stands for the order not yet stored. The value comes back trimmed, 菊8開
        // without its spaces, for the caller to save with the order.
        r = orders::OpenProductionDialog(QStringLiteral("frm訂單裁切尺寸"), QString(), nullptr);
        QCOMPARE(r->fields.value(QStringLiteral("cbo裁切尺寸")), QStringLiteral("菊8開"));
    }

    void previousOrderNumberToTheWindow() {
        openOrderWindow();
        w->clickButton(QStringLiteral("edit"));
        auto* field = w->findChild<QLineEdit*>(QStringLiteral("txt前單單號"));
        // This number is set in the window and not saved, so finding it in the dialog shows that
        // the dialog starts from the window's field and not from the stored row.
        field->setText(QStringLiteral("104070001"));
        onDialog([](QDialog* d) {
            QLineEdit* b = child(d, "txt前單單號");
            QCOMPARE(b->text(), QStringLiteral("104070001"));
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            b->setFocus();
            b->clear();
            QTest::keyClicks(b, QStringLiteral("a10407"));
            QTest::keyClick(b, Qt::Key_Return); // stores and closes at once
        });
        // The typed a10407 returns to the window's field in capitals. The order row stays empty,
        // since the window itself has not been saved.
        w->findChild<QPushButton*>(QStringLiteral("scmd前單單號"))->click();
        QCOMPARE(field->text(), QStringLiteral("A10407"));
        QCOMPARE(db::scalar(R"(SELECT COALESCE("前單單號", '') FROM "訂單作業")").toString(), QString());
    }

    void incomingPaperForANewOrder() {
        ScriptedMessages msg;
        openOrderWindow();
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        onDialog([](QDialog* d) {
            child<QRadioButton>(d, "sopt令數")->click();
            // A ream counts as 500 sheets: 12.5 * 500 = 6250 for the paper and 0.3 * 500 = 150 for
            // the spare sheets, the two figures expected in the window below.
            child(d, "txt用紙令數")->setText(QStringLiteral("12.5"));
            child(d, "txt來紙放數")->setText(QStringLiteral("0.3"));
            // While reams are the chosen mode the finished quantity must not accept input; being
            // disabled or being read-only both satisfy this.
            QVERIFY(!child(d, "txt成品數量")->isEnabled() || child(d, "txt成品數量")->isReadOnly());
            child<QComboBox>(d, "cbo單位")->setEditText(QStringLiteral("本"));
            dialogShot(d, QStringLiteral("incoming_paper.png"));
            confirm(d);
        });
        w->findChild<QPushButton*>(QStringLiteral("scmd來紙數量"))->click();
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txt用紙數量1"))->text(), QStringLiteral("6250"));
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txt用紙數量2"))->text(), QStringLiteral("150"));
        // The order has no number yet, so its paper row is kept under a temporary key that starts
        // with TMP and is held in the shared state.
        const QString key = app::state().OrderContext.TempTableName;
        QVERIFY(key.startsWith(QStringLiteral("TMP")));
        QCOMPARE(db::scalar(R"(SELECT "單位" FROM "訂單來紙" WHERE "訂單單號" = ?)", {key}).toString(),
                 QStringLiteral("本"));
        // Reopened before the order is saved: the row shows again under the same key.
        onDialog([](QDialog* d) {
            QVERIFY(child<QRadioButton>(d, "sopt令數")->isChecked());
            QCOMPARE(child(d, "txt用紙令數")->text(), QStringLiteral("12.5"));
            child<QPushButton>(d, "scmd取消")->click();
        });
        w->findChild<QPushButton*>(QStringLiteral("scmd來紙數量"))->click();
        // Reopening and cancelling neither adds a second row nor removes the first.
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "訂單來紙")").toInt(), 1);

        // The order's first save carries the row and its unit.
        insertRow(QStringLiteral("客戶資料"), {"客戶代號", "客戶簡稱", "發票稅率"},
                  QVariantList{"C002", "小明", 0.0});
        auto* customer = w->findChild<QLineEdit*>(QStringLiteral("txt客戶代號"));
        customer->setFocus();
        QTest::keyClicks(customer, QStringLiteral("C002"));
        QTest::keyClick(customer, Qt::Key_Return);
        w->findChild<QLineEdit*>(QStringLiteral("txt印件名稱1"))->setText(QStringLiteral("名片"));
        w->clickButton(QStringLiteral("save"));
        QCOMPARE(msg.last(), QStringLiteral("資料儲存完畢!"));
        // The save moves the row from the temporary key to the new number, 104080002, the next one
        // after the seeded order. A row left under its TMP key would no longer belong to any
        // order.
        QCOMPARE(db::scalar(R"(SELECT "訂單單號" FROM "訂單來紙")").toString(), QStringLiteral("104080002"));
        QCOMPARE(db::scalar(R"(SELECT "來紙單位" FROM "訂單作業" WHERE "訂單單號" = '104080002')").toString(),
                 QStringLiteral("本"));
    }

    // A figure typed into the incoming paper is read whole at 確定: what is no number is refused
    // in its box, that refusal the only word, the dialog left open with the clerk in the box
    // and nothing stored; a plain figure is stored as shown.
    void incomingPaperFiguresReadWhole_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("stored");
        const QString notANumber = QStringLiteral("「%1」不是正確的數字, 無法儲存!");
        QTest::newRow("finished 12abc") << "sopt成品"
                                        << "txt成品數量"
                                        << "12abc" << notANumber.arg("成品數量") << "" << 0.0;
        QTest::newRow("finished 1e5") << "sopt成品"
                                      << "txt成品數量"
                                      << "1e5" << notANumber.arg("成品數量") << "" << 0.0;
        QTest::newRow("finished 1e309") << "sopt成品"
                                        << "txt成品數量"
                                        << "1e309" << notANumber.arg("成品數量") << "" << 0.0;
        // The message names this box 來紙令數, although the box and the database column are called
        // 用紙令數. The column is left empty in the refused rows because no stored value is read for
        // them.
        QTest::newRow("reams of two points") << "sopt令數"
                                             << "txt用紙令數"
                                             << "1.2.3" << notANumber.arg("來紙令數") << "" << 0.0;
        QTest::newRow("finished grouped") << "sopt成品"
                                          << "txt成品數量"
                                          << "1,200"
                                          << ""
                                          << "成品數量" << 1200.0;
        QTest::newRow("reams with decimals") << "sopt令數"
                                             << "txt用紙令數"
                                             << "12.5"
                                             << ""
                                             << "用紙令數" << 12.5;
    }
    void incomingPaperFiguresReadWhole() {
        QFETCH(QString, mode);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, column);
        QFETCH(double, stored);
        ScriptedMessages msg;
        onDialog([&](QDialog* d) {
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            // The mode comes first, since the box belonging to another mode takes no input.
            d->findChild<QRadioButton*>(mode)->click();
            QLineEdit* b = d->findChild<QLineEdit*>(box);
            b->setFocus();
            QTest::keyClicks(b, typed);
            child<QComboBox>(d, "cbo單位")->setFocus(); // the clerk moved on
            msg.clear();
            confirm(d);
            if (refusal.isEmpty()) {
                QCOMPARE(msg.texts(), QStringList());
                QVERIFY(!d->isVisible());
                return;
            }
            QCOMPARE(msg.texts(), QStringList{refusal});
            QVERIFY(d->isVisible());
            // The focus was moved to the unit above, so finding it in the box again shows that the
            // refusal brought the clerk back, with the text still as typed.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
            QCOMPARE(b->text(), typed);
        });
        orders::OpenProductionDialog(QStringLiteral("frm訂單來紙"), QStringLiteral("TMP1"), nullptr);
        const int rows = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單來紙")")).toInt();
        QCOMPARE(rows, refusal.isEmpty() ? 1 : 0);
        // A column name cannot be bound as a parameter, so it is put into the statement through
        // db::ident. The value is compared as a number, which makes 1,200 match 1200.
        if (refusal.isEmpty())
            QCOMPARE(
                db::val(db::scalar(QStringLiteral(R"(SELECT %1 FROM "訂單來紙")").arg(db::ident(column)))),
                stored);
    }

    void paperIssueFromTheOrderWindow() {
        ScriptedMessages msg;
        // The stock item agrees with the paper entered on the order below, weight 80, name 道林 and
        // size 菊全, which lets the dialog's choices lead to it.
        insertRow(QStringLiteral("紙品資料"),
                  {"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "庫存數量"},
                  QVariantList{"P1", "公司紙", "道林", "菊全", "80", "5000"});
        db::exec(
            R"(UPDATE "訂單作業" SET "用紙種類1" = '80', "用紙種類2" = '道林', "來紙尺寸" = '菊全', "審單" = '')");
        openOrderWindow();
        w->clickButton(QStringLiteral("edit"));
        QVERIFY(mark("lne紙庫")->isHidden());
        onDialog([&](QDialog* d) {
            QCOMPARE(child<QComboBox>(d, "cbo類別")->currentText(), QStringLiteral("客戶紙"));
            QCOMPARE(child<QComboBox>(d, "cbo紙品尺寸")->currentText(), QStringLiteral("菊全"));
            // The dialog starts on 客戶紙, while the item in stock is 公司紙, so the category has to be
            // changed before the confirmation can find it.
            child<QComboBox>(d, "cbo類別")->setEditText(QStringLiteral("公司紙"));
            dialogShot(d, QStringLiteral("order_paper_stock.png"));
            confirm(d);
        });
        w->button2(QStringLiteral("紙庫"))->trigger();
        // The order takes 1000 of the 5000 sheets. The 4000 left are 8 reams of 500 and 0 loose
        // sheets, and the same 4000 is checked in the stock table at the end.
        QCOMPARE(msg.last(), QStringLiteral("目前庫存 8 令 0 張！"));
        // The issue is recorded under the order's own number.
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txt出庫代號"))->text(),
                 QStringLiteral("104080001"));
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txt紙品類別"))->text(), QStringLiteral("公司紙"));
        QVERIFY(!mark("lne紙庫")->isHidden());
        QCOMPARE(db::scalar(R"(SELECT "庫存數量" FROM "紙品資料")").toString(), QStringLiteral("4000"));
    }

    void defaultRemarksWindow() {
        ScriptedMessages msg;
        QPointer<QWidget> r = orders::createDefaultOrderRemarksWindow();
        r->show();
        QVERIFY(QTest::qWaitForWindowExposed(r));
        auto* first = child(r, "txt備註1");
        first->setText(QStringLiteral("  請核對顏色  "));
        child(r, "txt備註5")->setText(QStringLiteral("五"));
        // F8 saves from within the box, without a button.
        QTest::keyClick(first, Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("資料儲存完畢!"));
        // Trailing spaces are cut and leading ones kept, so an indented remark keeps its indent.
        QCOMPARE(db::scalar(R"(SELECT "備註1" || '|' || "備註5" FROM "訂單備註預設")").toString(),
                 QStringLiteral("  請核對顏色|五"));
        testsupport::screenshot(r, QStringLiteral("order_default_remarks.png"));
        // This window is not `w`, so cleanup does not delete it and the test has to do so itself.
        delete r;
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated
// .moc has to be included here, after the class.
ZANTHE_TEST_CLASS(OrderDetailsWindowTest)
#include "order_details_window_test.moc"
