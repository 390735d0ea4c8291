// The customer window offscreen: add through the form, find it in the list, change its
// code, delete it.

#include "../ui/ui_testkit.h"
#include "core/state.h"
#include "db/db.h"
#include "masters/customer_store.h"
#include "masters/customer_window.h"
#include "customer_fixture.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "ui/panels.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTest>

using namespace masters;
using testsupport::customer;

class CustomerWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<CustomerWindow> w;

    void open() {
        w = new CustomerWindow;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : w.data(), k, mods);
    }
    void type(const char* column, const QString& text) {
        QLineEdit* b = w->box(QString::fromUtf8(column));
        b->setFocus();
        b->selectAll();
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(b, text);
        else
            b->insert(text); // typed through an input method
    }

private Q_SLOTS:
    void cleanup() {
        delete w;
        DbTestCase::cleanup();
    }

    void addFindChangeDelete() {
        ScriptedMessages msg;
        open();
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->box("客戶代號")->text(), QStringLiteral("0000")); // the standard record is shown like any other

        key(Qt::Key_F1);
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QCOMPARE(w->box("客戶代號")->text(), QStringLiteral("0001"));
        QCOMPARE(w->box("現金折扣率")->text(), QStringLiteral("100"));
        QCOMPARE(w->companyLabel()->text(), QStringLiteral("( 1 )"));
        type("客戶代號", QStringLiteral("c0099"));
        QCOMPARE(w->box("客戶代號")->text(), QStringLiteral("C0099"));
        type("客戶簡稱", QStringLiteral("大成"));
        key(Qt::Key_Return); // fills the full name while it is blank
        QCOMPARE(w->box("客戶全銜")->text(), QStringLiteral("大成有限公司"));
        type("郵遞區號", QStringLiteral("100"));
        type("通訊地址", QStringLiteral("台北市"));
        key(Qt::Key_Return);
        QCOMPARE(w->box("送貨地址1")->text(), QStringLiteral("100 台北市"));
        type("建檔日期", QStringLiteral("991231"));
        key(Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("資料儲存完畢!"));
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QCOMPARE(w->box("客戶代號")->text(), QStringLiteral("C0100"));
        Customer saved;
        QVERIFY(ReadCustomer(QStringLiteral("C0099"), saved));
        QCOMPARE(saved.建檔日期, QStringLiteral("0991231"));
        QCOMPARE(saved.送貨地址1, QStringLiteral("100 台北市"));

        // The list page finds it by its short name.
        key(Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        w->queryPanel()->SetQueryCondition(1);
        w->queryPanel()->conditionBox()->setText(QStringLiteral("大成"));
        w->StartQuery();
        QCOMPARE(w->listGrid()->rowCount(), 1);
        QCOMPARE(w->listGrid()->currentKey(), QStringLiteral("C0099"));
        emit w->queryPanel()->recordRequested(w->listGrid()->currentKey());
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->box("客戶簡稱")->text(), QStringLiteral("大成"));

        // Changing the code: the question on the locked box, then the save carries it.
        testsupport::insertRow(QStringLiteral("訂單作業"), QStringList{"訂單單號", "客戶代號"},
                               QStringList{"A1", "C0099"});
        QVERIFY(w->box("客戶代號")->isReadOnly());
        QTest::mouseMove(w->box("客戶代號"));
        QTest::mouseMove(w->box("客戶代號"), QPoint(5, 5));
        QVERIFY(w->CodeUnlocked);
        QVERIFY(!w->box("客戶代號")->isReadOnly());
        type("客戶代號", QStringLiteral("D1"));
        msg.clear();
        key(Qt::Key_F8);
        QCOMPARE(msg.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(db::scalar(QStringLiteral("SELECT \"客戶代號\" FROM \"訂單作業\" WHERE \"訂單單號\" = 'A1'")).toString(),
                 QStringLiteral("D1"));
        QCOMPARE(w->box("客戶代號")->text(), QStringLiteral("0000")); // the first customer after a code change

        // Deleting: refused while the order uses it, then allowed.
        w->ShowRecord(QStringLiteral("D1"));
        msg.clear();
        key(Qt::Key_F3);
        QCOMPARE(msg.texts().last(), QStringLiteral("『印刷作業系統』中\r\n包含此筆相關資料, 故無法刪除資料!"));
        QCOMPARE(msg.lastTitle(), QStringLiteral("刪除錯誤"));
        db::exec(QStringLiteral("DELETE FROM \"訂單作業\""));
        msg.clear();
        key(Qt::Key_F3);
        QCOMPARE(msg.texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!"}));
        QVERIFY(!ReadCustomer(QStringLiteral("D1"), saved));
        QCOMPARE(w->Mode, QStringLiteral("修改"));
    }

    // Enter in the address fills the first delivery address with the postcode and the address
    // only where they fit it together; else the box is left to the clerk, nothing cut or said.
    void deliveryAddressFilledOnlyWhereItFits() {
        ScriptedMessages msg;
        open();
        key(Qt::Key_F1);
        type("郵遞區號", QStringLiteral("10045"));
        type("通訊地址", QString(80, u'x'));
        key(Qt::Key_Return);
        QCOMPARE(w->box("送貨地址1")->text(), QString());
        QVERIFY(msg.shown.isEmpty());
    }

    void refusalsKeepTheInput() {
        ScriptedMessages msg;
        open();
        key(Qt::Key_F1);
        type("客戶簡稱", QStringLiteral("甲"));
        type("客戶全銜", QStringLiteral("甲公司"));
        type("現金折扣率", QStringLiteral("0"));
        key(Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("「現金折扣率」欄位不可為 0 !"));
        QCOMPARE(QApplication::focusWidget(), w->box("現金折扣率"));
        type("現金折扣率", QStringLiteral("100"));
        type("客戶代號", QStringLiteral("0000"));
        key(Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("客戶代號重複!"));
        QCOMPARE(msg.lastTitle(), QStringLiteral("儲存錯誤"));
        QCOMPARE(w->box("客戶簡稱")->text(), QStringLiteral("甲"));
    }

    // A NUL pasted into the short name is refused by the box, which keeps what it had; the
    // status line names it, as every refused character.
    void controlCharacterPasteRefused() {
        ScriptedMessages msg;
        open();
        key(Qt::Key_F1);
        type("客戶簡稱", QStringLiteral("甲"));
        QLineEdit* name = w->box(QStringLiteral("客戶簡稱"));
        name->end(false);
        QGuiApplication::clipboard()->setText(QStringLiteral("前") + QChar(0) + QStringLiteral("後"));
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(name->text(), QStringLiteral("甲"));
        QCOMPARE(w->statusBar()->currentMessage(),
                 QStringLiteral("此欄不能輸入「控制字元」，整段文字未放入。"));
    }

    // Another station took the proposed code while the form was filled: the save draws
    // the next code instead of refusing, and the form shows the code saved.
    void proposedCodeTakenMeanwhileIsDrawnAgain() {
        ScriptedMessages msg;
        open();
        key(Qt::Key_F1);
        QCOMPARE(w->box("客戶代號")->text(), QStringLiteral("0001"));
        type("客戶簡稱", QStringLiteral("甲"));
        type("客戶全銜", QStringLiteral("甲公司"));
        QCOMPARE(testsupport::onOtherStation([] { SaveCustomer(customer(QStringLiteral("0001"), QStringLiteral("乙")), {}); }),
                 QString());
        QString shownWhenSaved;
        const ui::MessageHandler scripted = ui::setMessageHandler([&](const ui::Message& m) {
            if (m.text == QStringLiteral("資料儲存完畢!")) shownWhenSaved = w->box("客戶代號")->text();
            return scripted(m);
        });
        key(Qt::Key_F8);
        ui::setMessageHandler(scripted);
        QCOMPARE(msg.texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(shownWhenSaved, QStringLiteral("0002"));
        Customer saved;
        QVERIFY(ReadCustomer(QStringLiteral("0002"), saved));
        QCOMPARE(saved.客戶簡稱, QStringLiteral("甲"));
        QVERIFY(ReadCustomer(QStringLiteral("0001"), saved));
        QCOMPARE(saved.客戶簡稱, QStringLiteral("乙"));
        QCOMPARE(w->box("客戶代號")->text(), QStringLiteral("0003"));
    }

    // Station A saved the customer after this screen read it: the save writes nothing
    // and says so; after reading it again the save goes through.
    void editFromAnOlderScreenIsRefused() {
        SaveCustomer(customer(QStringLiteral("C1"), QStringLiteral("甲")), {});
        ScriptedMessages msg;
        open();
        QCOMPARE(w->box("客戶代號")->text(), QStringLiteral("C1"));
        type("傳真號碼", QStringLiteral("02-9999"));
        QCOMPARE(testsupport::phoneChangedElsewhere(QStringLiteral("C1"), QStringLiteral("02-1234")),
                 QString());
        msg.clear();
        key(Qt::Key_F8);
        QCOMPARE(msg.texts(), (QStringList{"確定更新此筆資料?", "此筆資料已被其他使用者修改, 請重新讀取!"}));
        QCOMPARE(msg.lastTitle(), QStringLiteral("更新錯誤"));
        Customer stored;
        QVERIFY(ReadCustomer(QStringLiteral("C1"), stored));
        QCOMPARE(stored.電話1, QStringLiteral("02-1234"));
        QCOMPARE(stored.傳真號碼, QString());

        w->clickButton(QStringLiteral("reload"));
        QCOMPARE(w->box("電話1")->text(), QStringLiteral("02-1234"));
        type("傳真號碼", QStringLiteral("02-9999"));
        msg.clear();
        key(Qt::Key_F8);
        QCOMPARE(msg.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        // The screen now holds what it saved: a second save from it is no stale one.
        type("行動電話", QStringLiteral("0912"));
        msg.clear();
        key(Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("資料更新完畢!"));
        QVERIFY(ReadCustomer(QStringLiteral("C1"), stored));
        QCOMPARE(stored.電話1, QStringLiteral("02-1234"));
        QCOMPARE(stored.傳真號碼, QStringLiteral("02-9999"));
        QCOMPARE(stored.行動電話, QStringLiteral("0912"));
    }

    // 公司別 shows the customer's company by every way onto it, one of no company among them.
    void companyLabelFollowsTheCustomerShown() {
        Customer none = customer(QStringLiteral("C1"), QStringLiteral("甲"));
        none.公司.clear();
        SaveCustomer(none, {});
        SaveCustomer(customer(QStringLiteral("C2"), QStringLiteral("乙")), {}); // company 1
        Customer alsoNone = customer(QStringLiteral("C3"), QStringLiteral("丙"));
        alsoNone.公司.clear();
        SaveCustomer(alsoNone, {});
        ScriptedMessages msg;
        open();
        auto* label = w->findChild<QLabel*>(QStringLiteral("lbl公司別"));
        QCOMPARE(w->box("客戶代號")->text(), QStringLiteral("C3"));
        QCOMPARE(label->text(), QStringLiteral("(  )"));
        key(Qt::Key_PageUp);
        QCOMPARE(label->text(), QStringLiteral("( 1 )"));
        key(Qt::Key_PageUp);
        QCOMPARE(w->box("客戶代號")->text(), QStringLiteral("C1"));
        QCOMPARE(label->text(), QStringLiteral("(  )"));
        // C2 gone at another station: 還原 shows no record, and the next customer its own.
        key(Qt::Key_PageDown);
        db::exec(QStringLiteral(R"(DELETE FROM "客戶資料" WHERE "客戶代號" = 'C2')"));
        msg.answers = {true};
        w->clickButton(QStringLiteral("reload"));
        QVERIFY(w->showsNoRecord());
        key(Qt::Key_PageDown);
        QCOMPARE(w->box("客戶代號")->text(), QStringLiteral("C3"));
        QCOMPARE(label->text(), QStringLiteral("(  )"));
    }

    void opensAtPickedCode() {
        ScriptedMessages msg;
        app::state().Lookup.PickedCode = QStringLiteral("NOPE");
        open();
        QCOMPARE(msg.last(), QStringLiteral("依客戶代號顯示資料發生錯誤!"));
        QVERIFY(app::state().Lookup.PickedCode.isEmpty());
        QCOMPARE(w->Mode, QStringLiteral("修改"));
    }

    void printPageFilterBoxes() {
        ScriptedMessages msg;
        open();
        key(Qt::Key_F4);
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        QVERIFY(w->printPage()->isVisible());
        auto* to = w->printPage()->findChild<QLineEdit*>(QStringLiteral("txt列印範圍(1)"));
        QCOMPARE(to->text(), QStringLiteral("zzzzzzzzzz"));
        auto* day = w->printPage()->findChild<QLineEdit*>(QStringLiteral("txt結帳日列印"));
        day->setText(QStringLiteral("9"));
        w->PrintRoster(QStringLiteral("預覽列印")); // only 0000 (closing day 31) exists
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
        w->chooseReport(3);
        QVERIFY(!w->printPage()->findChild<QWidget*>(QStringLiteral("ssc轉Excel檔"))->isVisible());
        w->chooseReport(0);
        QVERIFY(w->printPage()->findChild<QWidget*>(QStringLiteral("ssc轉Excel檔"))->isVisible());
        w->findChild<QWidget*>(QStringLiteral("ssc回前畫面_列印"))->setFocus();
        QTest::mouseClick(w->printPage()->findChild<QWidget*>(QStringLiteral("ssc回前畫面_列印")), Qt::LeftButton);
        QCOMPARE(w->Mode, QStringLiteral("修改"));
    }
};

ZANTHE_TEST_CLASS(CustomerWindowTest)

#include "customer_window_test.moc"
