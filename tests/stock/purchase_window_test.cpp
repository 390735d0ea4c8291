// The purchase window offscreen: opens in 新增 with the previous accounts, a vendor by
// short name, staff, the accounts dialog, F8 of a purchase without lines and with lines;
// 修改, renumbering, copy, 上一筆 at the first purchase, delete.

#include "../ui/ui_testkit.h"
#include "accounting/default_accounts_dialog.h"
#include "accounting/posting.h"
#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "stock/purchase_window.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/code_field.h"
#include "ui/common_dialogs.h"
#include "ui/sheet_grid.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <memory>

using stock::purchases::PurchaseWindow;
using testsupport::insertRow;

namespace {

// Seeds the rows that later figures are worked from: vendor V1 with a tax rate of 5 and closing
// day 25, and material A with a stock of 100 at a price of 10. Changing any of them shifts the
// expected totals, payable months and stock in the cases below.
void storeWindowMasters() {
    insertRow(QStringLiteral("廠商資料"), {"廠商代號", "廠商簡稱", "電話1", "發票稅率", "結帳日"},
              QVariantList{"V1", "甲廠", "02-1234", 5.0, "25"});
    insertRow(QStringLiteral("業務資料"), {"業務員代號", "業務員名稱"}, QStringList{"S1", "王小明"});
    insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "庫存數量", "單價"},
              QStringList{"A", "銅版紙", "100", "10"});
    testsupport::loadTestChart();
}

// Returns the stored figure as text, so the comparisons are on the text the database hands back
// and not on a rounded number.
QString stockOf(const char* code) {
    return db::scalar(QStringLiteral(R"(SELECT "庫存數量" FROM "材料資料" WHERE "材料代號" = ?)"),
                      {QString::fromUtf8(code)})
        .toString();
}

// setText puts the whole text in without key strokes, and the Return after it is what makes the
// field look the entry up. Focus comes first so that the box is left by Return as it would be by a
// user.
void enterIn(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Finds a toolbar's action by its object name, not by its caption. It gives null for an unknown
// name and the callers use the result unchecked, so the key has to exist.
QAction* barKey(QToolBar* bar, const char* key) {
    return bar->findChild<QAction*>(QString::fromUtf8(key));
}

} // namespace

// Qt Test runs init before and cleanup after each case and each data row. The rights, the settings
// and the day live outside the window, so what init or a case changes there has to be put back in
// cleanup.
class PurchaseWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
    std::unique_ptr<ScriptedMessages> msg;

private Q_SLOTS:
    // Runs once, ahead of the cases: the main screen case asks for the window by its registered
    // name.
    void initTestCase() { app::registerWindowFactories(); }
    // Hides the base class's init, so it calls that itself, and first, because the master rows are
    // inserted into the database.
    void init() {
        testsupport::DbTestCase::init();
        // 2026 is year 115 of the ROC calendar (2026 - 1911), so new purchases are dated 1151217
        // and numbered from 11512. The 17th also lies before the vendor's closing day, the 25th.
        core::setTodayForTests(QDate(2026, 12, 17));
        msg = std::make_unique<ScriptedMessages>();
        // The first character is the one that lets the window open; fromTheMainScreen replaces the
        // whole value with its own.
        app::state().UserRights.DetailRightsMaterials = QStringLiteral("110");
        storeWindowMasters();
    }
    void cleanup() {
        // The main screen's window is a single instance: none may outlive its case.
        QList<QPointer<PurchaseWindow>> left;
        // The windows are gathered first and deleted afterwards, so nothing is destroyed while the
        // list of top-level widgets is being walked.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<PurchaseWindow*>(w)) left << p;
        // Deleting one window may take another with it. Its QPointer is then null, and deleting
        // null does nothing.
        for (const QPointer<PurchaseWindow>& w : left) delete w.data();
        // The scripted messages go only after the windows, so they are still in place while a
        // window is being destroyed.
        msg.reset();
        testsupport::pinTestDay();
        app::state().UserRights = {};
        app::state().SystemSettings.Setting7.clear();
        testsupport::DbTestCase::cleanup();
    }

    // The icon opens the window in 新增 only with the first character of the materials rights.
    void fromTheMainScreen_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << "100" << true;
        QTest::newRow("right alone") << "1" << true;
        // Together with the row "1" this pins the rule to the first character: later ones neither
        // help when it is 0 nor are needed when it is 1.
        QTest::newRow("other characters only") << "011" << false;
        QTest::newRow("no rights") << "" << false;
    }
    void fromTheMainScreen() {
        QFETCH(QString, rights);
        QFETCH(bool, opens);
        app::state().UserRights.DetailRightsMaterials = rights;
        auto main = std::make_unique<app::MainScreen>();
        main->clickGroup(QStringLiteral("材料管理"));
        main->clickIcon(0);
        // Fetches the window that the icon opened. With the right refused this has to come back
        // null, so the lookup itself must not create a window.
        QPointer<PurchaseWindow> w =
            qobject_cast<PurchaseWindow*>(app::openInstance(QStringLiteral("frm材料入庫作業")));
        if (!opens) {
            QVERIFY(!w);
            QCOMPARE(msg->last(), QStringLiteral("你的權限無法使用該項功能!"));
            return;
        }
        // The case does not own this window; cleanup deletes it if it is still there.
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("採購作業系統"));
        w->show();
        w->activateWindow();
        // QApplication::focusWidget() answers only for an active window, so the focus checks have
        // to wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(w.data()));
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QCOMPARE(QApplication::focusWidget(), w->vendorField()->box());
    }

    // An unknown code whose list is closed without a choice takes the vendor's values away.
    void unknownVendorLeftUnpicked() {
        auto w = std::make_unique<PurchaseWindow>();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The date is set before the vendor is picked. The 28th is past closing day 25, so the
        // payable month moves from 11512 to 11601, into the next year; once the vendor is gone it
        // falls back to the date's own month.
        w->box("txt日期")->setText(QStringLiteral("1151228"));
        enterIn(w->vendorField()->box(), QStringLiteral("V1"));
        QCOMPARE(w->box("txt聯絡電話")->text(), QStringLiteral("02-1234"));
        QCOMPARE(w->box("txt請款年月")->text(), QStringLiteral("11601")); // past the closing day
        // The handler has to be waiting before Enter is pressed, because the list is modal and
        // holds up the key press until it is closed.
        testsupport::onNextModal([](QDialog* d) { d->reject(); });
        enterIn(w->vendorField()->box(), QStringLiteral("ZZ"));
        QCOMPARE(w->vendorField()->code(), QString());
        QCOMPARE(w->vendorField()->name(), QString());
        QCOMPARE(w->box("txt聯絡電話")->text(), QString());
        QCOMPARE(w->box("txt請款年月")->text(), QStringLiteral("11512"));
    }

    // A quantity the cell refuses stops the save (and the copy) that ends its edit: F8 with the
    // editor open, or after Enter on the refusal, says the refusal alone and stores nothing.
    void refusedQuantityStopsTheSave_data() {
        // Four F8 rows, two texts each with the editor open and after Enter, and one row for the
        // copy. "12abc" is no number at all, while "1e309" is written like one but lies beyond the
        // range of a double (about 1.8e308).
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enterFirst");
        QTest::addColumn<QString>("how"); // "F8" or the Toolbar2 key 複製
        for (const char* typed : {"12abc", "1e309"})
            for (const bool enter : {false, true})
                QTest::newRow(qPrintable(QString::fromUtf8(typed) + (enter ? " after Enter" : " editor open")))
                    << QString::fromUtf8(typed) << enter << "F8";
        QTest::newRow("copy, editor open") << "12abc" << false << "複製";
    }
    // Compares the counts, the stock and the editor's text after the attempt with those before it,
    // so a save that went through only in part would show too.
    void refusedQuantityStopsTheSave() {
        QFETCH(QString, typed);
        QFETCH(bool, enterFirst);
        QFETCH(QString, how);
        auto w = std::make_unique<PurchaseWindow>();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        enterIn(w->vendorField()->box(), QStringLiteral("V1"));
        ui::SheetGrid* s = w->linesSheet();
        // 複製 is disabled until a purchase is stored, so the copy row first saves one of a single
        // A. That raises the stock from 100 to 101, which is why the last check expects a
        // different figure for each way.
        if (how != "F8") {
            // A stored purchase to copy from.
            typeSheetCell(s, 1, 1, QStringLiteral("A"));
            typeSheetCell(s, 1, 3, QStringLiteral("1"));
            QTest::keyClick(w.get(), Qt::Key_F8);
            QCOMPARE(msg->last(), QStringLiteral("資料儲存完畢!"));
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
        } else {
            typeSheetCell(s, 1, 1, QStringLiteral("A"));
        }
        // Counted after that preparation, so the same comparison serves both ways: nothing stored
        // yet for F8, one purchase with one line for the copy.
        const int purchases = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "材料入庫資料")")).toInt();
        const int lines = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "材料入庫明細")")).toInt();
        // Shift does not end an edit, so it leaves the editor open with the text in it. Return
        // tries to end it and is refused, and the editor must then still be open.
        typeSheetCell(s, 1, 3, typed, enterFirst ? Qt::Key_Return : Qt::Key_Shift);
        QVERIFY(sheetEditor(s));
        // Drops the refusal that Enter has already brought up, so the check below sees only what
        // the save or the copy says.
        msg->clear();
        int copyDialogs = 0;
        if (how == "F8") {
            // Sent to the widget with the focus, the open cell editor, and not to the window, so
            // the key takes the path it has for a user in the middle of typing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        } else {
            // Counts the copy dialog if it opens in spite of the refusal, and closes it so the
            // case cannot hang.
            testsupport::onNextModal([&copyDialogs](QDialog* d) {
                ++copyDialogs;
                d->reject();
            });
            barKey(w->toolbar2(), "複製")->trigger();
            // The handler is expected to stay unused. Left in place it would answer the next modal
            // dialog instead.
            testsupport::dropPendingModalHandlers();
        }
        // Comparing the whole list, not just the last text, shows that no question and no success
        // message came with the refusal.
        QCOMPARE(msg->texts(), QStringList{"「第 1 列的數量」不是正確的數字, 無法儲存!"});
        QCOMPARE(copyDialogs, 0);
        QVERIFY(sheetEditor(s));
        QCOMPARE(sheetEditor(s)->text(), typed);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "材料入庫資料")")).toInt(), purchases);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "材料入庫明細")")).toInt(), lines);
        QCOMPARE(stockOf("A"), how == "F8" ? QStringLiteral("100") : QStringLiteral("101"));
    }

    // Takes one purchase through its life, each step building on the one before. The number goes
    // from 115120001 to 115120050, and the copy gets 115120051. The stock of A goes 100, 103 after
    // the edit, 103 after renumbering, 106 after the copy and 103 after the delete.
    void newEditRenumberCopyDelete() {
        auto w = std::make_unique<PurchaseWindow>();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QCOMPARE(w->box("txt日期")->text(), QStringLiteral("1151217"));
        QCOMPARE(w->box("txt入庫單號")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w->vendorField()->box());
        QCOMPARE(w->accountField(0)->code(), QStringLiteral("5201"));
        QCOMPARE(w->accountField(1)->name(), QStringLiteral("應付帳款"));
        // Nothing is stored yet, so there is no purchase to go back to and none to copy.
        QVERIFY(!w->button("previous")->isEnabled());
        QVERIFY(!barKey(w->toolbar2(), "複製")->isEnabled());

        // Without a vendor the save refuses and names the field.
        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("「廠商」欄位不可為空白!"));
        QCOMPARE(QApplication::focusWidget(), w->vendorField()->box());

        // The vendor by its short name: code, phone and payable month follow.
        enterIn(w->vendorField()->box(), QStringLiteral("甲廠"));
        QCOMPARE(w->vendorField()->code(), QStringLiteral("V1"));
        QCOMPARE(w->box("txt聯絡電話")->text(), QStringLiteral("02-1234"));
        // The 17th is not past closing day 25, so the payable month stays that of the date.
        QCOMPARE(w->box("txt請款年月")->text(), QStringLiteral("11512"));
        enterIn(w->staffField()->box(), QStringLiteral("S1"));
        QCOMPARE(w->staffField()->name(), QStringLiteral("王小明"));
        // Enter in the payable month goes into the lines at their first cell.
        w->linesSheet()->SetActiveCell(3, 4);
        w->box("txt請款年月")->setFocus();
        QTest::keyClick(w->box("txt請款年月"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->linesSheet()));
        QCOMPARE(w->linesSheet()->Row(), 1);
        QCOMPARE(w->linesSheet()->Col(), 1);

        // The accounts dialog hands its two accounts back.
        testsupport::onNextModal([](QDialog* d) {
            auto* dlg = qobject_cast<accounting::DefaultAccountsDialog*>(d);
            QVERIFY(dlg);
            QCOMPARE(dlg->codeBox(0)->text(), QStringLiteral("5201"));
            dlg->codeBox(0)->setText(QStringLiteral("5202"));
            // The typed code is confirmed on its own before the dialog is. Account 5202 comes back
            // in the voucher's debit line further down.
            dlg->confirmCode(0);
            dlg->confirm();
        });
        barKey(w->toolbar3(), "會計科目")->trigger();
        QCOMPARE(w->accountField(0)->code(), QStringLiteral("5202"));
        QCOMPARE(w->accountField(0)->name(), QStringLiteral("進貨退出折讓"));

        // F8 of a purchase without lines: a header, no voucher, the ledger row.
        msg->clear();
        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("資料儲存完畢!"));
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        // The save gives the number: ROC year 115, month 12, then 0001. The voucher's key is 進
        // followed by this number.
        QCOMPARE(w->box("txt入庫單號")->text(), QStringLiteral("115120001"));
        QVERIFY(!accounting::ReadPostedVoucher(QStringLiteral("進115120001")));
        // The row in 付款銷帳單 is written even though there is nothing to pay yet.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "付款銷帳單")")).toInt(), 1);

        // 修改: lines typed; the totals and the voucher follow.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ui::SheetGrid* s = w->linesSheet();
        QCOMPARE(s->objectName(), QStringLiteral("fml明細"));
        typeSheetCell(s, 1, 1, QStringLiteral("A"));
        QCOMPARE(s->TextRC(1, 2), QStringLiteral("銅版紙"));
        typeSheetCell(s, 1, 3, QStringLiteral("3"));
        typeSheetCell(s, 1, 5, QStringLiteral("10.5"));
        // 3 x 10.5 = 31.5, shown as 32. The vendor's 5 percent tax on 32 is 1.6, shown as 2, and
        // the total is 32 + 2 = 34.
        QCOMPARE(s->TextRC(1, 6), QStringLiteral("32"));
        QCOMPARE(w->totalLabel(0)->text(), QStringLiteral("32"));
        QCOMPARE(w->totalLabel(1)->text(), QStringLiteral("2"));
        QCOMPARE(w->totalLabel(2)->text(), QStringLiteral("34"));
        msg->clear();
        QTest::keyClick(w.get(), Qt::Key_F8);
        // Saving in 修改 asks first, unlike the save in 新增, and the order of the two messages is
        // part of the check.
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(stockOf("A"), QStringLiteral("103"));
        const auto voucher = accounting::ReadPostedVoucher(QStringLiteral("進115120001"));
        QVERIFY(voucher);
        // Now that there is an amount the voucher exists, with the account chosen in the dialog as
        // its first debit.
        QCOMPARE(voucher->lines.size(), 2);
        QCOMPARE(voucher->lines[0].debit.code, QStringLiteral("5202"));
        testsupport::screenshot(w.get(), QStringLiteral("purchase.png"));

        // Renumber: the question on mouse-over, then the number typed is stored.
        msg->clear();
        QLineEdit* number = w->box("txt入庫單號");
        // The event is built by hand and sent straight to the box, so the result does not depend
        // on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), number->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(number, &move);
        QCOMPARE(msg->last(), QStringLiteral("確定修改入庫單號?"));
        number->setText(QStringLiteral("115120050"));
        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(w->box("txt入庫單號")->text(), QStringLiteral("115120050"));
        // The same id under the new key shows that the voucher was carried over and not posted a
        // second time. The unchanged stock shows the same for the quantity.
        QCOMPARE(accounting::ReadPostedVoucher(QStringLiteral("進115120050"))->id, voucher->id);
        QCOMPARE(stockOf("A"), QStringLiteral("103"));

        // Copy: the dialog's number and date; the invoice number is not copied.
        w->box("txt發票號碼")->setText(QStringLiteral("XY1"));
        msg->clear();
        testsupport::onNextModal([](QDialog* d) {
            // Despite its name, CopySourceKey holds the number proposed for the copy: one above
            // 115120050, the highest so far.
            QCOMPARE(app::state().CopyDialog.CopySourceKey, QStringLiteral("115120051"));
            auto* dlg = qobject_cast<ui::CopyRecordDialog*>(d);
            QVERIFY(dlg);
            QCOMPARE(d->findChild<QLabel*>(QStringLiteral("lbl單號"))->text(), QStringLiteral("新採購單號:"));
            // The 26th is past closing day 25, so the copy's payable month becomes 11601, while
            // its number stays in 11512.
            d->findChild<QLineEdit*>(QStringLiteral("txt日期"))->setText(QStringLiteral("1151226"));
            dlg->confirm();
        });
        barKey(w->toolbar2(), "複製")->trigger();
        QCOMPARE(msg->last(), QStringLiteral("資料複製完畢!"));
        QCOMPARE(w->box("txt入庫單號")->text(), QStringLiteral("115120051"));
        QCOMPARE(w->box("txt請款年月")->text(), QStringLiteral("11601"));
        QCOMPARE(w->box("txt發票號碼")->text(), QString());
        // The copy books its own 3 sheets in: 103 + 3.
        QCOMPARE(stockOf("A"), QStringLiteral("106"));

        // 上一筆 at the first purchase.
        w->ShowFirstRecord();
        msg->clear();
        QTest::keyClick(w.get(), Qt::Key_PageUp);
        QCOMPARE(msg->last(), QStringLiteral("目前的資料錄位置在第一筆!"));
        QCOMPARE(w->box("txt入庫單號")->text(), QStringLiteral("115120050"));

        // 材料 without the master's right.
        msg->clear();
        barKey(w->toolbar2(), "材料")->trigger();
        QCOMPARE(msg->last(), QStringLiteral("你的權限無法使用該項功能!"));

        // Setting7: a purchase with a payable month is refused for delete.
        app::state().SystemSettings.Setting7 = QStringLiteral("1");
        msg->clear();
        QTest::keyClick(w.get(), Qt::Key_F3);
        QCOMPARE(msg->last(), QStringLiteral("此筆資料已填付款年月, 故無法「修改」或「刪除」!"));
        // Has to be switched off again, or the delete below would be refused for the same payable
        // month.
        app::state().SystemSettings.Setting7 = QStringLiteral("0");

        // Delete: the stock goes back and the newest purchase is shown.
        msg->clear();
        QTest::keyClick(w.get(), Qt::Key_F3);
        QCOMPARE(msg->texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!"}));
        // 115120050 takes its 3 out again, 106 - 3, and the copy 115120051 is the purchase that
        // remains.
        QCOMPARE(stockOf("A"), QStringLiteral("103"));
        QCOMPARE(w->box("txt入庫單號")->text(), QStringLiteral("115120051"));
    }
};

ZANTHE_TEST_CLASS(PurchaseWindowTest)
#include "purchase_window_test.moc"
