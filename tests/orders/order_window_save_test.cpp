// The order window's save and delete offscreen: F1, typing and F8; an edit
// with its question; a renumbering; a delete; and what the user is told.

#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "orders/order_window.h"
#include "scripted_messages.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using testsupport::insertRow;

// Drives the order window by key events against a test database and checks four things afterwards:
// the messages shown, the boxes, the focus and the stored rows. init() seeds two customers and one
// order, a test adds what else it needs, and open() builds the window. ScriptedMessages stands
// ready before open(), so that questions are answered by script and their texts recorded.
// msg.clear() before a key press limits the comparison to what that press said. cleanup() takes
// the window down before the state and the database.
class OrderWindowSaveTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<orders::OrderWindow> w;

    // The window has to be active before a test types, because press() goes by the application's
    // focus widget. The method returns void because QVERIFY leaves it with a bare return on
    // failure.
    void open() {
        orders::OrderWindowHooks hooks;
        // Stands in for the customer list: whatever text was typed, the pick is C002 小明 and no
        // list opens.
        hooks.pickCustomer = [](const QString&, QWidget*) {
            return QStringList{"C002", "小明", "", "", "", "0", "", "", "", "", "", "", ""};
        };
        w = new orders::OrderWindow(hooks);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    // Looks a child up by object name and type, so a combo box needs f<QComboBox>; with the
    // default type the result is null for it. The names hold Chinese characters, hence fromUtf8.
    template <class T = QLineEdit> T* f(const char* name) const {
        return w->findChild<T*>(QString::fromUtf8(name));
    }
    // Selecting first makes the keys replace the old text. They arrive as key events, so the box's
    // own key handling runs, which setText() would pass by.
    void type(const char* name, const QString& text) {
        QLineEdit* b = f(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, text);
    }
    // The key goes where a clerk's would: to the focused widget, or to the window when nothing has
    // the focus.
    void press(Qt::Key k) {
        QWidget* fw = QApplication::focusWidget();
        QTest::keyClick(fw ? fw : w.data(), k);
    }
    // The order number is bound, but a column name cannot be, so db::ident() prepares it for the
    // SQL text. When no such order exists the result is an invalid QVariant, which the renumbering
    // and delete tests use to see that a row is gone.
    QVariant stored(const QString& no, const QString& column) {
        return db::scalar(
            QStringLiteral(R"(SELECT %1 FROM "訂單作業" WHERE "訂單單號" = ?)").arg(db::ident(column)), {no});
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and again before every data row, so a row never
    // sees what the one before it stored.
    void init() {
        DbTestCase::init();
        testsupport::loadTestChart();
        // New order numbers depend on this day: 2015 is ROC year 104, so August gives the prefix
        // 10408, and after the seeded 104080001 the next number is 104080002.
        core::setTodayForTests(QDate(2015, 8, 19));
        auto& st = app::state();
        st.UserRights.AdminUserName = QStringLiteral("admin");
        st.UserRights.DetailRightsOrders = QStringLiteral("11111111");
        st.SystemSettings.SettingMonths = QStringLiteral("1");
        const QStringList customer{"客戶代號", "客戶簡稱", "發票稅率"};
        insertRow(QStringLiteral("客戶資料"), customer, QVariantList{"C001", "大華", 5.0});
        insertRow(QStringLiteral("客戶資料"), customer, QVariantList{"C002", "小明", 0.0});
        // The 印工小計 of 1000 makes this the priced order of the delete test; the orders the tests
        // add themselves have none. The finish date is left out so that the edit test can set it.
        insertRow(QStringLiteral("訂單作業"),
                  {"訂單單號", "接單日期", "客戶代號", "印件名稱1", "台數", "印工小計"},
                  QVariantList{"104080001", "1040801", "C001", "型錄", "1", 1000.0});
    }
    void cleanup() {
        // The window goes first, while the state and database it works on still exist. If open()
        // was never reached the pointer is null and delete does nothing.
        delete w;
        testsupport::pinTestDay();
        app::state() = {};
        DbTestCase::cleanup();
    }

    void newOrderByF1TypingAndF8() {
        ScriptedMessages msg;
        open();
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        // Without a customer nothing is saved.
        press(Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("「客戶」、「接單日期」欄位不可為空白!"));
        type("txt客戶代號", QStringLiteral("c002"));
        press(Qt::Key_Return);
        QCOMPARE(f<QLabel>("lbl客戶簡稱")->text(), QStringLiteral("小明"));
        f("txt印件名稱1")->setText(QStringLiteral("名片")); // typed through the input method
        msg.clear();
        press(Qt::Key_F8);
        QCOMPARE(msg.texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(msg.lastTitle(), QStringLiteral("資料儲存"));
        QCOMPARE(stored("104080002", "印件名稱1").toString(), QStringLiteral("名片"));
        // The window stays on the order it has just saved: 新增 turns into 修改 and the number given
        // at the save appears in its box.
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(f("txt訂單單號")->text(), QStringLiteral("104080002"));
    }

    // A quantity typed into a box of the new order is read whole at F8: what is no number is
    // refused where it was typed, that refusal the only word (no question before it), nothing
    // stored, the clerk put back in the box with the text; a plain figure is stored as shown.
    void typedQuantitiesReadWhole_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::addColumn<QString>("column");
        // Only read when the refusal is empty; the refused rows carry 0.0 to fill the column.
        QTest::addColumn<double>("stored");
        // The name in the message is the box's caption, which can differ from its column: 用紙數量1 is
        // refused as 來紙張數.
        const QString notANumber = QStringLiteral("「%1」不是正確的數字, 無法儲存!");
        QTest::newRow("plate sets 12abc") << "cbo台數"
                                          << "12abc" << notANumber.arg("台數") << "" << 0.0;
        QTest::newRow("colours 1e5") << "cbo色數正"
                                     << "1e5" << notANumber.arg("色數(正)") << "" << 0.0;
        QTest::newRow("colours 1e309") << "cbo色數反"
                                       << "1e309" << notANumber.arg("色數(反)") << "" << 0.0;
        QTest::newRow("sheets of two points") << "txt用紙數量1"
                                              << "1.2.3" << notANumber.arg("來紙張數") << "" << 0.0;
        QTest::newRow("finished quantity a point alone") << "txt完工數量2"
                                                         << "." << notANumber.arg("完工數量") << "" << 0.0;
        // A sign and grouping commas still make a plain figure: -1,000 is stored as -1000.
        QTest::newRow("plate sets grouped, signed") << "cbo台數"
                                                    << "-1,000"
                                                    << ""
                                                    << "台數" << -1000.0;
        QTest::newRow("sheets with decimals") << "txt用紙數量1"
                                              << "2.5"
                                              << ""
                                              << "用紙數量1" << 2.5;
    }
    void typedQuantitiesReadWhole() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, column);
        QFETCH(double, stored);
        ScriptedMessages msg;
        open();
        type("txt客戶代號", QStringLiteral("c002"));
        press(Qt::Key_Return);
        QWidget* box = w->findChild<QWidget*>(field);
        QLineEdit* line = qobject_cast<QLineEdit*>(box);
        // A combo box is typed into through its inner line edit. That edit has the combo as its
        // focus proxy, so the focus check further down compares with the combo, not with the edit.
        if (auto* combo = qobject_cast<QComboBox*>(box)) line = combo->lineEdit();
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, typed);
        f("txt印件名稱1")->setFocus(); // the clerk moved on
        msg.clear();
        press(Qt::Key_F8);
        if (refusal.isEmpty()) {
            QCOMPARE(msg.texts(), QStringList{"資料儲存完畢!"});
            // this-> is needed because the fetched double named stored hides the method of that
            // name.
            QCOMPARE(db::val(this->stored("104080002", column)), stored);
            return;
        }
        QCOMPARE(msg.texts(), QStringList{refusal});
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(line->text(), typed);
        // Only the seeded order is there, so the refused one left no row.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業")")).toInt(), 1);
    }

    void editAsksThenPostsOnTheFinishDate() {
        ScriptedMessages msg;
        open();
        w->EditOrder();
        QCOMPARE(f("txt訂單單號")->text(), QStringLiteral("104080001"));
        type("txt完工日期", QStringLiteral("1040820"));
        msg.clear();
        // One scripted "no" for the first F8. The second F8 finds no scripted answer left and its
        // question is accepted.
        msg.answers = {false};
        press(Qt::Key_F8);
        // The order shows its price mark and no priced 台數: that is the one question.
        QCOMPARE(msg.texts(), QStringList{"與批價台數不符合, 確定更新此筆資料?"});
        // Declining the question leaves the stored order untouched, although the new date stands
        // in the box.
        QVERIFY(stored("104080001", "完工日期").toString().isEmpty());
        msg.clear();
        press(Qt::Key_F8);
        QCOMPARE(msg.texts(), (QStringList{"與批價台數不符合, 確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(stored("104080001", "完工日期").toString(), QStringLiteral("1040820"));
        // The save with a finish date also posts a voucher, numbered 銷 plus the order number. That
        // fixed number ties the voucher to its order.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "單號" FROM "轉帳傳票作業")")).toString(),
                 QStringLiteral("銷104080001"));
        // Saved again without reloading: no second voucher.
        press(Qt::Key_F8);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")).toInt(), 1);
        testsupport::screenshot(w, QStringLiteral("order_window_saved.png"));
    }

    void renumberAndTakenNumber() {
        insertRow(QStringLiteral("訂單作業"), {"訂單單號", "接單日期", "客戶代號", "台數"},
                  QStringList{"104080009", "1040802", "C002", "1"});
        // A row of a dependent table, there to show that a renumbering takes it along and does not
        // leave it under the old number.
        insertRow(QStringLiteral("訂單印工"), {"訂單單號"}, QStringList{"104080001"});
        ScriptedMessages msg;
        open();
        w->ShowOrder(QStringLiteral("104080001"));
        // Moving the mouse over the number box is what unlocks it for typing; CodeUnlocked shows
        // that.
        QTest::mouseMove(f("txt訂單單號"));
        QVERIFY(w->CodeUnlocked);
        type("txt訂單單號", QStringLiteral("104080009"));
        msg.clear();
        press(Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("訂單單號重複!"));
        QCOMPARE(msg.lastTitle(), QStringLiteral("更新錯誤"));
        // The refusal leaves the box unlocked, so another number can be typed without a second
        // mouse move.
        type("txt訂單單號", QStringLiteral("104080005"));
        msg.clear();
        press(Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("資料更新完畢!"));
        QVERIFY(stored("104080005", "訂單單號").isValid());
        QVERIFY(!stored("104080001", "訂單單號").isValid());
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "訂單單號" FROM "訂單印工")")).toString(),
                 QStringLiteral("104080005"));
        QCOMPARE(w->ShownCode, QStringLiteral("104080005"));
        // A renumbering that went through locks the number again.
        QVERIFY(!w->CodeUnlocked);
    }

    void deleteAsksAndRemoves() {
        insertRow(QStringLiteral("訂單作業"), {"訂單單號", "接單日期", "客戶代號", "台數"},
                  QStringList{"104080002", "1040802", "C002", "1"});
        ScriptedMessages msg;
        open();
        w->ShowOrder(QStringLiteral("104080002"));
        msg.clear();
        msg.answers = {false};
        w->button(QStringLiteral("del"))->trigger();
        QCOMPARE(msg.texts(), QStringList{"確定要刪除此筆資料?"});
        QVERIFY(stored("104080002", "訂單單號").isValid());
        // A priced order under the priced-order lock is refused before the question.
        app::state().SystemSettings.Setting1 = QStringLiteral("1");
        // The lock was switched on with the window already open, so the setting has to be honoured
        // at the delete itself or as the order is shown.
        w->ShowOrder(QStringLiteral("104080001"));
        msg.clear();
        w->button(QStringLiteral("del"))->trigger();
        QCOMPARE(msg.texts(), QStringList{"此筆資料已有印工批價資料, 故無法「修改」或「刪除」!"});
        w->ShowOrder(QStringLiteral("104080002"));
        msg.clear();
        w->button(QStringLiteral("del"))->trigger();
        QCOMPARE(msg.texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!"}));
        QVERIFY(!stored("104080002", "訂單單號").isValid());
        // With the shown order gone, the window moves to the one that remains.
        QCOMPARE(w->ShownCode, QStringLiteral("104080001"));
    }

    void anotherStationsSaveStopsAnOlderScreen() {
        insertRow(QStringLiteral("訂單作業"), {"訂單單號", "接單日期", "客戶代號", "台數"},
                  QStringList{"104080002", "1040802", "C002", "1"});
        ScriptedMessages msg;
        open();
        w->ShowOrder(QStringLiteral("104080002"));
        // The other station changes 下單號碼 while this screen edits 備註1. The save is refused all the
        // same: any change to the row since it was read counts, not just one to the same column.
        QCOMPARE(testsupport::onOtherStation([] {
                     db::exec(QStringLiteral(
                         R"(UPDATE "訂單作業" SET "下單號碼" = 'P-77' WHERE "訂單單號" = '104080002')"));
                 }),
                 QString());
        type("txt備註1", QStringLiteral("rush"));
        msg.clear();
        press(Qt::Key_F8);
        QCOMPARE(msg.last(), db::StaleRecord::changedMessage());
        QCOMPARE(msg.lastTitle(), QStringLiteral("更新錯誤"));
        // Nothing written, the typing kept.
        QCOMPARE(stored("104080002", "下單號碼").toString(), QStringLiteral("P-77"));
        QVERIFY(stored("104080002", "備註1").toString().isEmpty());
        QCOMPARE(f("txt備註1")->text(), QStringLiteral("rush"));
        // After a reload the save goes through and keeps the other station's change.
        w->ShowOrder(QStringLiteral("104080002"));
        // ShowOrder() has replaced the boxes with the stored values, so the remark is typed again.
        type("txt備註1", QStringLiteral("rush"));
        msg.clear();
        press(Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("資料更新完畢!"));
        QCOMPARE(stored("104080002", "下單號碼").toString(), QStringLiteral("P-77"));
        QCOMPARE(stored("104080002", "備註1").toString(), QStringLiteral("rush"));
    }
};

ZANTHE_TEST_CLASS(OrderWindowSaveTest)
#include "order_window_save_test.moc"
