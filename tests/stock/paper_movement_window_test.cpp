// The receipt and issue windows driven offscreen: a receipt typed and saved, an
// issue saved, edited and deleted with the stock following, an order's issue
// found by its number and kept locked, reams and sheets kept as typed, and the
// save of a movement another station changed meanwhile refused.

#include "../ui/ui_testkit.h"
#include "admin/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "stations.h"
#include "stock/paper_movement_window.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "report/preview.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QTest>

namespace {

// There is no condition on the paper because init stores a single one.
QString paperStock() {
    return db::scalar(QStringLiteral(R"(SELECT "庫存數量" || '/' || "庫存令數" || '/' || "庫存張數" FROM "紙品資料")"))
        .toString();
}

// The word is part of the column names and of the box names, such as txt入庫令數, so one helper can
// serve both windows.
QString movementWord(stock::Movement m) {
    return m == stock::Movement::Receipt ? QStringLiteral("入庫") : QStringLiteral("出庫");
}

// A stored movement of the window's kind: 道林紙 全開 80 of the company.
void storeMovement(stock::Movement m, const QString& code, const QString& reams, const QString& sheets,
                   const QString& total) {
    // The stock is not moved by this insert; a test that needs a certain stock sets it itself.
    const QString w = movementWord(m);
    testsupport::insertRow(stock::MovementTable(m),
                           QStringList{w + "代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", w + "令數",
                                       w + "張數", w + "數量", "客戶代號", "備註"},
                           QStringList{code, "1151201", "公司紙", "道林紙", "全開", "80", reams, sheets, total, "", ""});
}

// The stored quantity texts of a movement, "令數/張數/數量", and its remark after a ';'.
QString storedMovement(stock::Movement m, const QString& code) {
    // The column names are put together from the word and therefore quoted through db::ident,
    // while the code is bound as a value. In SQL a NULL in any joined part makes the whole text
    // NULL, so storeMovement writes an empty remark and does not leave the column out.
    const QString w = movementWord(m);
    return db::scalar(QStringLiteral(R"(SELECT %1 || '/' || %2 || '/' || %3 || ';' || "備註" FROM %4 WHERE %5 = ?)")
                          .arg(db::ident(w + "令數"), db::ident(w + "張數"), db::ident(w + "數量"),
                               db::ident(stock::MovementTable(m)), db::ident(stock::MovementCodeColumn(m))),
                      {code})
        .toString();
}

// The stock as a number, for totals with a fraction or a computed expectation.
double stockSheets() {
    return db::val(db::scalar(QStringLiteral(R"(SELECT "庫存數量" FROM "紙品資料")")));
}

} // namespace

// Each test stores its rows, calls open for one kind of movement, drives the window through keys,
// boxes and buttons, and compares the recorded messages and the tables. The window pointer is a
// QPointer, so a test may delete the window halfway and open another one; cleanup then deals with
// whichever is left.
class PaperMovementWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<stock::PaperMovementWindow> w;
    // Records the texts the window shows, in order. A test clears it before a step to see that
    // step's messages alone. The update and delete questions are recorded too, and the tests run
    // on as if they were answered with yes.
    std::unique_ptr<ScriptedMessages> msg;

    QStringList opened; // what Toolbar2 opened, "紙品" or "訂單:" and the order

    void open(stock::Movement m) {
        // The two windows Toolbar2 opens, known by their names.
        admin::registerWindow(QStringLiteral("frm紙品基本資料"), [this]() -> QWidget* {
            // The paper master is only noted as opened, and no window is made for it.
            opened << QStringLiteral("紙品");
            return nullptr;
        });
        // A plain widget stands in for the order window, because the order number reaches it
        // through the startOrderAt hook below. cleanup deletes it.
        admin::registerWindow(QStringLiteral("frm訂單作業系統"), [] { return new QWidget; });
        stock::PaperMovementHooks hooks;
        // Adds the order number to the note, so "訂單:" with nothing behind it means the order
        // window was opened without an order.
        hooks.startOrderAt = [this](QWidget*, const QString& order) {
            opened << QStringLiteral("訂單:") + order;
        };
        w = new stock::PaperMovementWindow(m, hooks);
        w->show();
        w->activateWindow();
        // The tests send keys to the focused widget, so the window has to be active before any of
        // them is pressed.
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    QLineEdit* box(const QString& name) {
        // A wrong name ends the program with the name in the message, so callers can use the box
        // without testing for null.
        auto* b = w->findChild<QLineEdit*>(name);
        if (!b) qFatal("no box %s", qPrintable(name));
        return b;
    }
    void key(Qt::Key k) {
        // The key goes to the focused widget when that is inside the window, as for a user, and
        // otherwise to the window itself, for instance when nothing has the focus.
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && f->window() == w ? static_cast<QWidget*>(f) : w.data(), k);
    }
    // Fills in the kind of the paper stored by init, so the save finds its stock row. The word
    // picks the boxes: with 入庫 they are txt入庫令數 and txt入庫張數.
    void typeKind(const QString& word, const QString& reams, const QString& sheets) {
        auto* category = w->findChild<QComboBox*>(QStringLiteral("cbo類別"));
        category->setCurrentIndex(category->findText(QStringLiteral("公司紙")));
        w->findChild<QComboBox*>(QStringLiteral("cbo紙品名稱"))->setEditText(QStringLiteral("道林紙"));
        w->findChild<QComboBox*>(QStringLiteral("cbo紙品尺寸"))->setEditText(QStringLiteral("全開"));
        box(QStringLiteral("txt磅數"))->setText(QStringLiteral("80"));
        // Typed keys add to what the box already holds, so a caller that changes a figure clears
        // the box first. An empty string types nothing.
        QTest::keyClicks(box(QStringLiteral("txt") + word + QStringLiteral("令數")), reams);
        QTest::keyClicks(box(QStringLiteral("txt") + word + QStringLiteral("張數")), sheets);
    }

private Q_SLOTS:
    // With today in December of ROC year 115, new codes start with 11512 and the default query
    // dates run from 1151001 to 1151231.
    void initTestCase() { core::setTodayForTests(QDate(2026, 12, 17)); }
    void cleanupTestCase() { testsupport::pinTestDay(); }
    void init() {
        DbTestCase::init();
        // Set up before any window is opened, so the first message is already caught.
        msg = std::make_unique<ScriptedMessages>();
        testsupport::insertRow(QStringLiteral("紙品資料"),
                               QStringList{"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "庫存數量",
                                           "庫存令數", "庫存張數"},
                               QStringList{"115120001", "公司紙", "道林紙", "全開", "80", "", "0", "0", "0"});
    }
    // The window goes first, since its hooks write into this object and it may still use the
    // messages and the database. The names are unregistered so that the next open can register
    // them again, and the base class cleans up last. Deleting a null pointer does nothing, which
    // covers a window already deleted and an order window never opened.
    void cleanup() {
        opened.clear();
        delete w.data();
        delete admin::openInstance(QStringLiteral("frm訂單作業系統"));
        admin::unregisterWindow(QStringLiteral("frm紙品基本資料"));
        admin::unregisterWindow(QStringLiteral("frm訂單作業系統"));
        msg.reset();
        DbTestCase::cleanup();
    }

    void receiptThenIssueEditedAndDeleted() {
        open(stock::Movement::Receipt);
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        // 4 reams of 500 and 100 sheets make the 2100 shown in the total box before anything is
        // saved.
        typeKind(QStringLiteral("入庫"), QStringLiteral("4"), QStringLiteral("100"));
        QCOMPARE(box(QStringLiteral("txt入庫數量"))->text(), QStringLiteral("2100"));
        testsupport::screenshot(w, QStringLiteral("paper_receipt.png"));
        key(Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(paperStock(), QStringLiteral("2100/4/100"));
        // After the save the window stays on the new receipt: the mode changes from adding to
        // editing, and the number given by the save is shown.
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(box(QStringLiteral("txt入庫代號"))->text(), QStringLiteral("115120001"));
        // The QPointer becomes null with this, and the issue window can take its place.
        delete w.data();

        open(stock::Movement::Issue);
        msg->clear();
        // 5 reams are 2500 sheets against a stock of 2100, so the save is refused with a warning.
        typeKind(QStringLiteral("出庫"), QStringLiteral("5"), QStringLiteral(""));
        key(Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{"此筆紙品的出庫數量大於庫存數！請更改出庫數量！"});
        QCOMPARE(msg->lastTitle(), QStringLiteral("警告"));
        // The refused figure is still in the box and has to be emptied, or the 2 would be added
        // behind the 5.
        box(QStringLiteral("txt出庫令數"))->clear();
        QTest::keyClicks(box(QStringLiteral("txt出庫令數")), QStringLiteral("2"));
        msg->clear();
        key(Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
        // 2100 − 1000 = 1100, or 2 reams and 100 sheets.
        QCOMPARE(paperStock(), QStringLiteral("1100/2/100"));

        // Raised to the whole stock: asked, then saved.
        box(QStringLiteral("txt出庫令數"))->clear();
        QTest::keyClicks(box(QStringLiteral("txt出庫令數")), QStringLiteral("4"));
        QTest::keyClicks(box(QStringLiteral("txt出庫張數")), QStringLiteral("100"));
        msg->clear();
        key(Qt::Key_F8);
        // Only the save of an existing movement asks first; the two adds above went straight to
        // their result. Going from 1000 to 2100 needs 1100 more, exactly the stock that was left.
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(paperStock(), QStringLiteral("0/0/0"));

        msg->clear();
        key(Qt::Key_F3);
        // The third message comes because the deleted issue was the only one and there is no other
        // to show. The receipt is in its own table and does not count.
        QCOMPARE(msg->texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!", "資料庫無任何資料, 請先新增資料!"}));
        // The whole edited quantity of 2100 comes back, not the 1000 first saved.
        QCOMPARE(paperStock(), QStringLiteral("2100/4/100"));
    }

    void anOrdersIssueByItsNumber() {
        // Stored directly with its order number, as an issue that belongs to an order; the paper's
        // stock stays at 0.
        testsupport::insertRow(QStringLiteral("紙品出庫"),
                               QStringList{"出庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "出庫令數",
                                           "出庫張數", "出庫數量", "訂單單號"},
                               QStringList{"115120005", "1151210", "公司紙", "道林紙", "全開", "80", "1", "0", "500",
                                           "A11512009"});
        open(stock::Movement::Issue);
        key(Qt::Key_F2);
        // By order number the paper conditions give way; back on option 0 the dates
        // are the defaults again and the weight stays.
        auto* category = w->findChild<QComboBox*>(QStringLiteral("cbo類別查詢"));
        // In the issue window the weight is box 1 and the first date box 3. In the receipt window
        // they are boxes 0 and 2, so the indexes cannot be shared between the tests.
        QLineEdit* weight = box(ui::arrayName(QStringLiteral("txt查詢內容"), 1));
        QLineEdit* from = box(ui::arrayName(QStringLiteral("txt查詢內容"), 3));
        w->findChild<QPushButton*>(QStringLiteral("scmd查詢條件"))->click();
        QVERIFY(category->isVisible() && !w->queryPanel()->conditionBox()->isVisible());
        weight->setText(QStringLiteral("80"));
        // Typed only to be lost: after the change to the order number and back, this date is the
        // default 1151001 again, while the weight of 80 is kept.
        from->setText(QStringLiteral("1150101"));
        w->queryPanel()->SetQueryCondition(1);
        QVERIFY(!category->isVisible() && !weight->isVisible() && w->queryPanel()->conditionBox()->isVisible());
        w->queryPanel()->SetQueryCondition(0);
        QVERIFY(category->isVisible() && weight->isVisible());
        QCOMPARE(weight->text(), QStringLiteral("80"));
        QCOMPARE(from->text(), QStringLiteral("1151001"));
        w->queryPanel()->SetQueryCondition(1);
        // The beginning of the order number is enough to find A11512009.
        w->queryPanel()->conditionBox()->setText(QStringLiteral("A1151"));
        w->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
        QCOMPARE(w->listGrid()->rowCount(), 1);
        w->listGrid()->setFocus();
        // Enter on the list loads the chosen issue for editing.
        QTest::keyClick(w->listGrid(), Qt::Key_Return);
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(box(QStringLiteral("txt訂單單號"))->text(), QStringLiteral("A11512009"));
        // Quantity and order number of an order's issue cannot be typed over here, while the
        // remark stays open.
        QVERIFY(ui::isLocked(box(QStringLiteral("txt出庫令數"))));
        QVERIFY(ui::isLocked(box(QStringLiteral("txt訂單單號"))));
        // A remark saved on it keeps the order and the quantity.
        box(QStringLiteral("txt備註"))->setText(QStringLiteral("補印"));
        // A total of 100 is less than the 500 of the issue. The save still succeeds because the
        // quantity does not change and nothing more is taken from the stock.
        db::exec(QStringLiteral(R"(UPDATE "紙品資料" SET "庫存數量" = '100')"));
        key(Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("資料更新完畢!"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "訂單單號" FROM "紙品出庫")")).toString(),
                 QStringLiteral("A11512009"));
        // Only the total was set to 100 above, with reams and sheets left at 0. The 100 in the
        // sheets shows that the save writes both anew from the total, even when the quantity moves
        // by nothing.
        QCOMPARE(paperStock(), QStringLiteral("100/0/100"));
    }
    // Toolbar2 under the rights of the user; the issue hands its order number only
    // when the order exists.
    void toolbar2Links_data() {
        // For the order window the first character of the order rights decides: "1" and "10" open
        // it, "0111" and an empty text do not. For the paper master it is the fourth character of
        // the material rights: "0001" opens it, "1110" does not, and "111" is too short to have
        // one.
        QTest::addColumn<bool>("issue");
        QTest::addColumn<QString>("orderRights");
        QTest::addColumn<QString>("materialRights");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("orderOnIssue");
        // Empty means the button is refused, which must then show the message about missing rights
        // and open nothing.
        QTest::addColumn<QString>("opens");
        QTest::newRow("issue at its order") << true << "1" << "" << "訂單作業系統" << "A11512009"
                                            << "訂單:A11512009";
        // The issue names an order that is not in the order table, so the order window opens
        // without a number instead of looking for it.
        QTest::newRow("issue, no such order") << true << "1" << "" << "訂單作業系統" << "A99999999" << "訂單:";
        QTest::newRow("receipt: a new order") << false << "10" << "" << "訂單作業系統" << "" << "訂單:";
        QTest::newRow("no order right") << true << "0111" << "1111" << "訂單作業系統" << "A11512009" << "";
        QTest::newRow("empty order rights") << true << "" << "1111" << "訂單作業系統" << "A11512009" << "";
        QTest::newRow("paper master") << false << "" << "0001" << "紙品基本資料" << "" << "紙品";
        QTest::newRow("materials text too short") << false << "1" << "111" << "紙品基本資料" << "" << "";
        QTest::newRow("no paper master right") << true << "1" << "1110" << "紙品基本資料" << "" << "";
    }
    void toolbar2Links() {
        QFETCH(bool, issue);
        QFETCH(QString, orderRights);
        QFETCH(QString, materialRights);
        QFETCH(QString, key);
        QFETCH(QString, orderOnIssue);
        QFETCH(QString, opens);
        // The one order that exists; the rows with A99999999 or without an order number do not
        // match it.
        testsupport::insertRow(QStringLiteral("訂單作業"), QStringList{"訂單單號"}, QStringList{"A11512009"});
        if (issue)
            testsupport::insertRow(QStringLiteral("紙品出庫"),
                                   QStringList{"出庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "出庫令數",
                                               "出庫張數", "出庫數量", "訂單單號"},
                                   QStringList{"115120005", "1151210", "公司紙", "道林紙", "全開", "80", "1", "0",
                                               "500", orderOnIssue});
        // The rights are shared by the whole program, not held by the window. They are set before
        // it opens and emptied at the end for the tests that follow.
        auto& rights = app::state().UserRights;
        rights.DetailRightsOrders = orderRights;
        rights.DetailRightsMaterials = materialRights;
        open(issue ? stock::Movement::Issue : stock::Movement::Receipt);
        // The order number handed over is that of the shown issue, so the issue has to be on
        // screen before the button is pressed.
        if (issue) w->ShowRecord(QStringLiteral("115120005"));
        QAction* button = nullptr;
        for (QAction* a : w->toolbar2()->actions())
            if (a->objectName() == key) button = a;
        QVERIFY(button);
        // The tool tip carries the same name as the button, so both are checked with one key.
        QCOMPARE(button->toolTip(), key);
        msg->clear();
        button->trigger();
        QCOMPARE(opened.join(u','), opens);
        // A permitted button must open its window without any message.
        QCOMPARE(msg->texts(), opens.isEmpty() ? QStringList{"你的權限無法使用該項功能!"} : QStringList{});
        rights.DetailRightsOrders.clear();
        rights.DetailRightsMaterials.clear();
    }
    // The receipt's conditions at once, the default dates, and the texts of the last
    // run coming back when the panel was left with 取消.
    void receiptQueryKeepsItsConditions() {
        // The weights and dates are chosen so that the dates alone and the weight alone each pick
        // a different pair: the two of December, or the two of weight 80.
        for (const QStringList& v : {QStringList{"115120001", "1151201", "80"}, QStringList{"115120002", "1151202", "90"},
                                     QStringList{"115080001", "1150801", "80"}})
            testsupport::insertRow(QStringLiteral("紙品入庫"),
                                   QStringList{"入庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "入庫令數",
                                               "入庫張數", "入庫數量", "客戶代號"},
                                   QStringList{v[0], v[1], "公司紙", "道林紙", "全開", v[2], "1", "0", "500", ""});
        open(stock::Movement::Receipt);
        key(Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        // The default range starts on the first day of the month two before today's and ends on
        // the last day of today's month.
        QCOMPARE(box(ui::arrayName(QStringLiteral("txt查詢內容"), 2))->text(), QStringLiteral("1151001"));
        QCOMPARE(box(ui::arrayName(QStringLiteral("txt查詢內容"), 3))->text(), QStringLiteral("1151231"));
        QCOMPARE(w->listGrid()->rowCount(), 2); // August is before the default range
        QCOMPARE(w->listGrid()->currentKey(), QStringLiteral("115120002")); // newest first
        w->findChild<QPushButton*>(QStringLiteral("scmd查詢條件"))->click();
        QLineEdit* weight = box(ui::arrayName(QStringLiteral("txt查詢內容"), 0));
        QVERIFY(weight->isVisible());
        // The beginning of the weight is enough: 8 finds 80 and not 90.
        weight->setText(QStringLiteral("8"));
        // Without a first date the range is open at the start, so the receipt of August is found
        // as well.
        box(ui::arrayName(QStringLiteral("txt查詢內容"), 2))->clear();
        testsupport::screenshot(w, QStringLiteral("paper_receipt_query.png"));
        w->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
        QCOMPARE(w->listGrid()->rowCount(), 2); // weight 80 of December and of August
        w->findChild<QPushButton*>(QStringLiteral("scmd查詢條件"))->click();
        // This 9 is typed but never searched with, because the panel is left with 取消. On the next
        // entry the box must show the 8 of the last run.
        weight->setText(QStringLiteral("9"));
        w->findChild<QPushButton*>(QStringLiteral("scmd取消"))->click();
        w->findChild<QPushButton*>(QStringLiteral("scmd回前畫面_查詢"))->click();
        key(Qt::Key_F2);
        QCOMPARE(weight->text(), QStringLiteral("8"));
        QCOMPARE(box(ui::arrayName(QStringLiteral("txt查詢內容"), 2))->text(), QString());
        // The list is filled again from the restored conditions: with weight 8 and no first date
        // these are again two rows.
        QCOMPARE(w->listGrid()->rowCount(), 2);
        // An add empties the boxes and puts the defaults back at the next entry.
        key(Qt::Key_F1);
        key(Qt::Key_F2);
        QCOMPARE(weight->text(), QString());
        QCOMPARE(box(ui::arrayName(QStringLiteral("txt查詢內容"), 2))->text(), QStringLiteral("1151001"));
    }

    // The issue list previewed from its print page: the range by default, "列印單筆"
    // the shown issue alone, nothing found said.
    void issueListPreview() {
        testsupport::insertRow(QStringLiteral("公司基本資料"), QStringList{"公司名稱"}, QStringList{"大興印刷"});
        // One issue belongs to an order and the other does not; the printed list has to hold both.
        for (const QStringList& v : {QStringList{"115120001", "1151201", "A11512001"},
                                     QStringList{"115120002", "1151205", ""}})
            testsupport::insertRow(QStringLiteral("紙品出庫"),
                                   QStringList{"出庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "出庫令數",
                                               "出庫張數", "出庫數量", "訂單單號", "客戶代號"},
                                   QStringList{v[0], v[1], "公司紙", "道林紙", "全開", "80", "1", "0", "500", v[2], ""});
        open(stock::Movement::Issue);
        // The shown issue becomes the one offered for single printing, checked below on the
        // panel's label.
        w->ShowRecord(QStringLiteral("115120001"));
        key(Qt::Key_F4);
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        auto* panel = w->printPanel();
        QCOMPARE(panel->rangeBox(0)->text(), QStringLiteral("1151001"));
        QCOMPARE(panel->rangeBox(1)->text(), QStringLiteral("1151231"));
        QCOMPARE(panel->singleLabel()->text(), QStringLiteral("115120001"));
        auto preview = [this](const QString& shot) {
            QStringList texts;
            // The handler is set before the click because the preview is modal: the click returns
            // only after the dialog is closed. The texts are therefore read inside the handler,
            // which then closes the dialog. If another dialog came up, the list would stay empty
            // and the checks on it would fail.
            testsupport::onNextModal([&](QDialog* d) {
                if (auto* p = qobject_cast<report::PreviewWindow*>(d)) texts = p->document().texts(1);
                if (!shot.isEmpty()) testsupport::screenshot(d, shot);
                d->reject();
            });
            msg->clear();
            w->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
            return texts;
        };
        testsupport::screenshot(w, QStringLiteral("paper_issue_print.png"));
        QStringList t = preview(QStringLiteral("paper_issue_list.png"));
        // A message here would mean that no preview was made; its text is shown as the reason.
        QVERIFY2(msg->shown.isEmpty(), qPrintable(msg->last()));
        QVERIFY(t.contains(QStringLiteral("115120001")) && t.contains(QStringLiteral("115120002")));
        w->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt條件設定"), 0))->click();
        // Choosing the single issue leaves the date boxes usable; they are just not applied, as
        // the next preview shows.
        QVERIFY(panel->rangeBox(0)->isEnabled() && !ui::isLocked(panel->rangeBox(0)));
        t = preview({});
        QVERIFY(t.contains(QStringLiteral("115120001")) && !t.contains(QStringLiteral("115120002")));
        w->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt條件設定"), 1))->click();
        // From 1160101 with no end: both issues are of December 115 and lie before it, so nothing
        // is found.
        panel->rangeBox(0)->setText(QStringLiteral("1160101"));
        panel->rangeBox(1)->clear();
        // Nothing found opens no preview, so no dialog handler is set up for it.
        msg->clear();
        w->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
        QCOMPARE(msg->texts(), QStringList{"查無任何資料!"});
    }
    // Reams and sheets are kept as typed, whatever the total says: each row is saved,
    // shown again and saved unchanged, by the receipt and by the issue, and the stock
    // moves by the total. A stored row is shown and saved unchanged.
    void quantitiesKeptAsTyped_data() {
        QTest::addColumn<QString>("stored"); // "令數/張數/數量" of a stored row; empty: typed anew
        QTest::addColumn<QString>("reams");
        QTest::addColumn<QString>("sheets");
        QTest::addColumn<QString>("row");
        // 1 ream would be 500, but the stored total says 600. The difference must survive showing
        // and saving, without being worked out again from the reams.
        QTest::newRow("stored 1 / 0 / 600 unchanged") << "1/0/600" << "" << "" << "1/0/600";
        // 2 × 500 + 10.5 = 1010.5; the half sheet is kept in the sheets as well as in the total.
        QTest::newRow("2 reams 10.5 sheets") << "" << "2" << "10.5" << "2/10.5/1010.5";
        QTest::newRow("sheets alone") << "" << "0" << "250" << "0/250/250";
        // The empty sheets box is stored as 0, so the row reads 3/0/1500.
        QTest::newRow("reams alone") << "" << "3" << "" << "3/0/1500";
    }
    void quantitiesKeptAsTyped() {
        QFETCH(QString, stored);
        QFETCH(QString, reams);
        QFETCH(QString, sheets);
        QFETCH(QString, row);
        const QStringList parts = row.split(u'/');
        const double total = parts[2].toDouble();
        // Both kinds run in one database. Each can have the code 115120001 because they are
        // numbered separately, and the stock is put back to 5000 for each round.
        for (const stock::Movement m : {stock::Movement::Receipt, stock::Movement::Issue}) {
            const QString word = movementWord(m);
            db::exec(QStringLiteral(R"(UPDATE "紙品資料" SET "庫存數量" = '5000', "庫存令數" = '10', "庫存張數" = '0')"));
            if (!stored.isEmpty()) {
                const QStringList s = stored.split(u'/');
                storeMovement(m, QStringLiteral("115120001"), s[0], s[1], s[2]);
            }
            open(m);
            msg->clear();
            if (stored.isEmpty()) {
                typeKind(word, reams, sheets);
                key(Qt::Key_F8);
                QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
            } else {
                w->ShowRecord(QStringLiteral("115120001"));
                key(Qt::Key_F8);
                QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
            }
            // A typed movement is posted with its sign, so 1010.5 sheets give 6010.5 for a receipt
            // and 3989.5 for an issue. A stored row was put in without posting, and saving it
            // unchanged moves nothing.
            const double moved = stored.isEmpty() ? (m == stock::Movement::Receipt ? total : -total) : 0;
            QCOMPARE(storedMovement(m, QStringLiteral("115120001")), row + u';');
            QCOMPARE(stockSheets(), 5000 + moved);

            // Shown again as stored, and saved once more without a change.
            w->ShowRecord(QStringLiteral("115120001"));
            QCOMPARE(box(QStringLiteral("txt") + word + QStringLiteral("令數"))->text(), parts[0]);
            QCOMPARE(box(QStringLiteral("txt") + word + QStringLiteral("張數"))->text(), parts[1]);
            QCOMPARE(box(QStringLiteral("txt") + word + QStringLiteral("數量"))->text(), parts[2]);
            msg->clear();
            // Saved a second time with the same figures. The stock must not move again, since an
            // edit posts only the difference to what is stored.
            key(Qt::Key_F8);
            QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
            QCOMPARE(storedMovement(m, QStringLiteral("115120001")), row + u';');
            QCOMPARE(stockSheets(), 5000 + moved);
            delete w.data();
        }
    }

    // Both quantity boxes emptied by hand: the movement is of nothing, not of the
    // total the boxes held before.
    void emptiedQuantityBoxesAreNothing() {
        db::exec(QStringLiteral(R"(UPDATE "紙品資料" SET "庫存數量" = '5000', "庫存令數" = '10', "庫存張數" = '0')"));
        // A stored receipt of 600 that the stock of 5000 already includes.
        storeMovement(stock::Movement::Receipt, QStringLiteral("115120001"), QStringLiteral("1"),
                      QStringLiteral("100"), QStringLiteral("600"));
        open(stock::Movement::Receipt);
        w->ShowRecord(QStringLiteral("115120001"));
        for (const char* name : {"txt入庫張數", "txt入庫令數"}) {
            QLineEdit* b = box(QString::fromUtf8(name));
            b->setFocus();
            // Emptied by select-all and Backspace, as a user would do it, so the window sees the
            // same events as from the keyboard.
            QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(b, Qt::Key_Backspace);
            QCOMPARE(b->text(), QString());
        }
        msg->clear();
        key(Qt::Key_F8);
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(storedMovement(stock::Movement::Receipt, QStringLiteral("115120001")), QStringLiteral("0/0/0;"));
        // The edit takes the receipt from 600 to 0, and 5000 − 600 = 4400. If the old total were
        // kept, the stock would stay at 5000.
        QCOMPARE(stockSheets(), 4400.0);
    }

    // Two stations on one movement: A saves a remark while B shows the movement as
    // loaded before; B's save is refused and A's remark kept, the stock untouched.
    // Shown again, B saves; a movement of the same kind posted meanwhile by another
    // station does not count as a change of B's movement.
    // A shown movement's paper name is its list's current item, so the arrow keys move on
    // from it to each of the others.
    void shownPaperNameMovesWithTheArrowKeys() {
        const QStringList names{"銅版紙", "道林紙", "模造紙"};
        // The phrases are stored before the window opens so that its list can offer them. 道林紙, the
        // name shown, stands in the middle and has a neighbour on each side.
        for (int i = 0; i < names.size(); ++i)
            testsupport::insertRow(QStringLiteral("片語資料"), QStringList{"類別", "代號", "內容"},
                                   QStringList{"C-用紙", QStringLiteral("C-00%1").arg(i + 1), names[i]});
        storeMovement(stock::Movement::Receipt, QStringLiteral("115120001"), "1", "0", "500");
        open(stock::Movement::Receipt);
        w->ShowRecord(QStringLiteral("115120001"));
        auto* paper = w->findChild<QComboBox*>(QStringLiteral("cbo紙品名稱"));
        QCOMPARE(paper->currentText(), QStringLiteral("道林紙"));
        // One step down from the middle entry gives the last, and two steps up from there the
        // first. If the name were only text in the box without being the current item, the steps
        // would not start from it.
        QTest::keyClick(paper, Qt::Key_Down);
        QCOMPARE(paper->currentText(), QStringLiteral("模造紙"));
        QTest::keyClick(paper, Qt::Key_Up);
        QTest::keyClick(paper, Qt::Key_Up);
        QCOMPARE(paper->currentText(), QStringLiteral("銅版紙"));
    }

    void anotherStationsSaveIsKept_data() {
        // The kind travels as an int in the data column and is cast back in the test.
        QTest::addColumn<int>("movement");
        QTest::newRow("receipt") << int(stock::Movement::Receipt);
        QTest::newRow("issue") << int(stock::Movement::Issue);
    }
    void anotherStationsSaveIsKept() {
        QFETCH(int, movement);
        const auto m = stock::Movement(movement);
        const QString word = movementWord(m);
        // The other station's movement and the raised quantity both count towards the stock for a
        // receipt and against it for an issue.
        const double sign = m == stock::Movement::Receipt ? 1 : -1;
        db::exec(QStringLiteral(R"(UPDATE "紙品資料" SET "庫存數量" = '5000', "庫存令數" = '10', "庫存張數" = '0')"));
        storeMovement(m, QStringLiteral("115120001"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("500"));
        open(m);
        w->ShowRecord(QStringLiteral("115120001"));
        // The other station passes the movement as it loaded it, so its own save is checked
        // against the stored row as well. A refusal is turned into an exception because the helper
        // reports failures as text; an empty text means the save went through.
        QCOMPARE(testsupport::onOtherStation([m] {
                     const stock::PaperMovement loaded = *stock::ReadMovement(m, QStringLiteral("115120001"));
                     stock::PaperMovement r = loaded;
                     r.remark = QStringLiteral("A站備註");
                     if (stock::SaveMovement(m, r, r.code, nullptr, &loaded)) throw db::Error(QStringLiteral("refused"));
                 }),
                 QString());
        auto* reamsBox = box(QStringLiteral("txt") + word + QStringLiteral("令數"));
        reamsBox->setText(QStringLiteral("2"));
        msg->clear();
        key(Qt::Key_F8);
        // The question still comes first; the change by the other station is noticed only when the
        // save runs.
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", db::StaleRecord::changedMessage()}));
        QCOMPARE(msg->lastTitle(), QStringLiteral("更新錯誤"));
        QCOMPARE(storedMovement(m, QStringLiteral("115120001")), QStringLiteral("1/0/500;A站備註"));
        // The refused save would have raised the movement from 500 to 1000; nothing of that may
        // reach the stock.
        QCOMPARE(stockSheets(), 5000.0);
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(reamsBox->text(), QStringLiteral("2")); // the screen stays as typed

        // Loading the movement again brings in the other station's remark, and the next save is
        // compared with this newer state.
        w->ShowRecord(QStringLiteral("115120001"));
        QCOMPARE(box(QStringLiteral("txt備註"))->text(), QStringLiteral("A站備註"));
        // A new movement of 100 sheets of the same paper. It changes the stock row that the
        // window's save will also write, but not the movement on screen, so that save must go
        // through.
        QCOMPARE(testsupport::onOtherStation([m] {
                     stock::PaperMovement other;
                     other.date = QStringLiteral("1151217");
                     other.kind = {QStringLiteral("公司紙"), QStringLiteral("道林紙"), QStringLiteral("全開"),
                                   QStringLiteral("80"), QString()};
                     other.quantity = {QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("100")};
                     if (stock::SaveMovement(m, other, {})) throw db::Error(QStringLiteral("refused"));
                 }),
                 QString());
        // Typed once more because showing the record put the stored 1 back into the box.
        reamsBox->setText(QStringLiteral("2"));
        msg->clear();
        key(Qt::Key_F8);
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(storedMovement(m, QStringLiteral("115120001")), QStringLiteral("2/0/1000;A站備註"));
        // The other station moved 100 and the edit from 500 to 1000 another 500, so the stock ends
        // at 5600 for receipts and 4400 for issues.
        QCOMPARE(stockSheets(), 5000 + sign * (100 + 500));
    }

    // A receipt saved under a changed code stays on screen under that code, and the
    // stock is moved once.
    void savedUnderAChangedCodeStaysShown() {
        for (const QString& code : {QStringLiteral("115120001"), QStringLiteral("115120002")})
            testsupport::insertRow(QStringLiteral("紙品入庫"),
                                   QStringList{"入庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "入庫令數",
                                               "入庫張數", "入庫數量", "客戶代號"},
                                   QStringList{code, "1151201", "公司紙", "道林紙", "全開", "80", "1", "0", "500", ""});
        // The two receipts of 500 are counted in by hand; the sheets column is still 0 from init.
        db::exec(QStringLiteral(R"(UPDATE "紙品資料" SET "庫存數量" = '1000', "庫存令數" = '2')"));
        open(stock::Movement::Receipt);
        w->ShowRecord(QStringLiteral("115120002"));
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Moving the mouse over the locked code box is what brings up the question about changing
        // the code. The event is sent directly, so the test does not depend on a real pointer.
        QApplication::sendEvent(box(QStringLiteral("txt入庫代號")), &move);
        QCOMPARE(msg->texts(), QStringList{"確定修改入庫代號?"});
        // After the answer the box accepts a new code, until the save locks it again.
        QVERIFY(w->CodeUnlocked);
        box(QStringLiteral("txt入庫代號"))->setText(QStringLiteral("115120009"));
        box(QStringLiteral("txt備註"))->setText(QStringLiteral("改號"));
        msg->clear();
        key(Qt::Key_F8);
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        // The window has to follow the receipt to its new code. Looking for 115120002 after the
        // save would find nothing.
        QCOMPARE(w->ShownCode, QStringLiteral("115120009"));
        QCOMPARE(box(QStringLiteral("txt入庫代號"))->text(), QStringLiteral("115120009"));
        QCOMPARE(box(QStringLiteral("txt備註"))->text(), QStringLiteral("改號"));
        QVERIFY(!w->CodeUnlocked);
        QVERIFY(ui::isLocked(box(QStringLiteral("txt入庫代號"))));
        // Old and new code are the same receipt with the same quantity, so the stock stays at
        // 1000. Posting the new code as an add would make it 1500.
        QCOMPARE(paperStock(), QStringLiteral("1000/2/0"));
        // It is the current position: the one before it is the other receipt.
        msg->clear();
        // With the codes now 115120001 and 115120009, one step back from the saved receipt reaches
        // the other.
        key(Qt::Key_PageUp);
        QCOMPARE(box(QStringLiteral("txt入庫代號"))->text(), QStringLiteral("115120001"));
    }
};

ZANTHE_TEST_CLASS(PaperMovementWindowTest)
#include "paper_movement_window_test.moc"
