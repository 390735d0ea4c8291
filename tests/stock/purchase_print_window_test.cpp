// The purchase window's print panel offscreen: F4 and its starting values, the output
// choice swapping the condition panels, a preview of each output, the empty result,
// the workbook export dialog, and 回前畫面 alternating with the query panel.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "report/preview.h"
#include "scripted_messages.h"
#include "stock/purchase_print_page.h"
#include "stock/purchase_window.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/lookup_dialog.h"
#include "ui/panels.h"
#include "window_helpers.h"
#include "xlsx_reader.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using stock::purchases::PurchaseWindow;
using testsupport::insertRow;

namespace {

// Both purchases are dated 1261210, outside the month 1151201 to 1151231 that the panel starts
// with. The list outputs therefore find them only after the date boxes are cleared. Each has one
// line, so each fills a single order page.
void purchases() {
    db::exec(QStringLiteral(R"(DELETE FROM "公司基本資料")"));
    insertRow(QStringLiteral("公司基本資料"), {"公司名稱", "請款名稱"}, QStringList{"公司", "請款公司"});
    insertRow(QStringLiteral("廠商資料"), {"廠商代號", "廠商簡稱", "廠商全銜"}, QStringList{"V1", "甲廠", "甲廠公司"});
    for (const char* number : {"115120001", "115120002"}) {
        insertRow(QStringLiteral("材料入庫資料"), {"入庫單號", "日期", "廠商代號", "合計", "稅額", "總計"},
                  QVariantList{number, "1261210", "V1", 20.0, 1.0, 21.0});
        insertRow(QStringLiteral("材料入庫明細"), {"材料代號", "材料名稱", "數量", "單位", "單價", "小計", "序", "入庫單號"},
                  QVariantList{"A", "銅版紙", "2", "張", "10", "20", 1, number});
    }
}

// Radio buttons are named as a group plus an index, for example "sopt選擇報表(2)". findChild searches
// the whole window and returns null for an unknown name; callers use the result directly, so
// renaming a control in the window means renaming it here.
QRadioButton* option(QWidget* w, const char* group, int i) {
    return w->findChild<QRadioButton*>(QStringLiteral("%1(%2)").arg(QString::fromUtf8(group)).arg(i));
}

QPushButton* key(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromUtf8(name));
}

} // namespace

// Every test starts with openAndPrint() and works on the window through `w`. init() and cleanup()
// replace the base class slots of the same name, so each has to call the base version itself.
class PurchasePrintWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
    std::unique_ptr<ScriptedMessages> msg;
    // A QPointer turns null when the window is destroyed elsewhere, which keeps the delete in
    // cleanup() valid whether or not the window still exists.
    QPointer<PurchaseWindow> w;

    // The window as the main screen opens it, on the newest purchase, then F4.
    void openAndPrint() {
        // The main screen is needed only to open the window and is gone when this function
        // returns; the tests go on with `w` alone.
        auto main = std::make_unique<app::MainScreen>();
        main->clickGroup(QStringLiteral("材料管理"));
        main->clickIcon(0);
        w = qobject_cast<PurchaseWindow*>(app::openInstance(QStringLiteral("frm材料入庫作業")));
        QVERIFY(w);
        w->show();
        w->activateWindow();
        // Focus events are delivered only in an active window, and the date box completes its text
        // when it loses focus, so the wait has to come before any such step.
        QVERIFY(QTest::qWaitForWindowActive(w.data()));
        // The edit button brings up the purchase with the highest number, 115120002. F4 then takes
        // that number into the panel, so a purchase must be on display first.
        w->clickButton(QStringLiteral("edit"));
        QCOMPARE(w->ShownCode, QStringLiteral("115120002"));
        QTest::keyClick(w.data(), Qt::Key_F4);
        QCOMPARE(w->Mode, QStringLiteral("列印"));
    }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    // The base init comes first because purchases() writes to the database it prepares. The day is
    // fixed before any window opens, since the panel derives its starting dates from it:
    // 2026-12-17 is 1151217, as 2026 - 1911 = 115.
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2026, 12, 17));
        msg = std::make_unique<ScriptedMessages>();
        app::state().UserRights.DetailRightsMaterials = QStringLiteral("1");
        purchases();
    }
    // The window goes first, while the scripted messages and the database it may use are still
    // there. The pinned day and the user rights are global, so they are put back for the test
    // classes that follow.
    void cleanup() {
        delete w.data();
        msg.reset();
        testsupport::pinTestDay();
        app::state().UserRights = {};
        testsupport::DbTestCase::cleanup();
    }

    void startingValuesAndChoices() {
        openAndPrint();
        auto* page = w->printPage();
        QCOMPARE(w->printPanel()->singleLabel()->text(), QStringLiteral("115120002"));
        // Boxes 0 and 1 hold the purchase numbers, 2 and 3 the dates, 4 and 5 the material codes,
        // and 7 the vendor. The dates cover the whole month of the pinned day, and the lower
        // number is the purchase on display.
        const QStringList starts{"115120002", "zzzzzzzzz", "1151201", "1151231", "", QString(15, u'z'), "", ""};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(page->rangeBox(i)->text(), starts[i]);
        QVERIFY(option(w, "sopt選擇報表", 0)->isChecked());
        QVERIFY(option(w, "sopt條件設定", 0)->isChecked());
        QVERIFY(option(w, "sopt紙張大小", 0)->isChecked());
        QVERIFY(page->orderSpan()->isVisible());
        QVERIFY(!page->listSpan()->isVisible());
        QVERIFY(page->exportButton()->isEnabled());
        testsupport::screenshot(w.data(), QStringLiteral("purchase_print.png"));
        // Choices 2 and 3 are the lists: they swap the order conditions for the list conditions
        // and switch the workbook export off. Going back to choice 1 below must switch it on
        // again.
        for (int i : {2, 3}) {
            option(w, "sopt選擇報表", i)->click();
            QVERIFY(!page->orderSpan()->isVisible());
            QVERIFY(page->listSpan()->isVisible());
            QVERIFY(!page->exportButton()->isEnabled());
            QCOMPARE(option(w, "sopt選擇報表", i)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        }
        testsupport::screenshot(w.data(), QStringLiteral("purchase_print_lists.png"));
        option(w, "sopt選擇報表", 1)->click();
        QVERIFY(page->exportButton()->isEnabled());
        // Dates take digits only and gain their leading zero; codes go to capitals.
        page->rangeBox(2)->setFocus();
        page->rangeBox(2)->clear();
        // The letter is refused while typing, leaving 951201. Moving the focus to box 4 then pads
        // the six digits to 0951201; capitals in the code box, by contrast, appear at once.
        QTest::keyClicks(page->rangeBox(2), "95a1201");
        page->rangeBox(4)->setFocus();
        QCOMPARE(page->rangeBox(2)->text(), QStringLiteral("0951201"));
        QTest::keyClicks(page->rangeBox(4), "ab");
        QCOMPARE(page->rangeBox(4)->text(), QStringLiteral("AB"));
    }

    // A preview of each output; the lists' open ends fill in.
    void previewEachOutput_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("text");
        QTest::newRow("採購單, this one") << 0 << 0 << 1 << "115120002";
        QTest::newRow("不印單價, all") << 1 << 1 << 2 << "115120001";
        QTest::newRow("明細表") << 2 << 0 << 1 << "999/99/99";
        QTest::newRow("彙總表") << 3 << 0 << 1 << "採購彙總表";
    }
    void previewEachOutput() {
        QFETCH(int, output);
        QFETCH(int, range);
        QFETCH(int, pages);
        QFETCH(QString, text);
        openAndPrint();
        option(w, "sopt選擇報表", output)->click();
        option(w, "sopt條件設定", range)->click();
        if (output >= 2) {
            w->printPage()->rangeBox(2)->clear();
            w->printPage()->rangeBox(3)->clear();
        }
        int seen = 0;
        QStringList texts;
        // Has to be set up before the click: the preview is modal, so mouseClick returns only once
        // the callback has rejected the dialog. The captured locals stay valid for that reason.
        // Any other dialog leaves `seen` at 0.
        testsupport::onNextModal([&](QDialog* d) {
            if (auto* p = qobject_cast<report::PreviewWindow*>(d)) {
                seen = p->pageCount();
                texts = p->document().texts(1);
            }
            d->reject();
        });
        QTest::mouseClick(key(w, "ssc預覽列印"), Qt::LeftButton);
        // Compared before the page count, so that a message shown in place of the preview appears
        // in the test output by its text.
        QCOMPARE(msg->texts(), QStringList{});
        QCOMPARE(seen, pages);
        QVERIFY2(texts.contains(text), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("請款公司")));
    }

    // An emptied upper number chooses nothing, which gives the plain message. After the company
    // row is deleted the range is still empty, yet the error title appears: the letterhead is read
    // before the empty result is reported.
    void emptyResultAndNoCompany() {
        openAndPrint();
        option(w, "sopt條件設定", 2)->click();
        w->printPage()->rangeBox(1)->clear();
        QTest::mouseClick(key(w, "ssc預覽列印"), Qt::LeftButton);
        QCOMPARE(msg->last(), QStringLiteral("資料庫中沒有符合條件的資料!"));
        QCOMPARE(msg->lastTitle(), QStringLiteral("訊息"));
        db::exec(QStringLiteral(R"(DELETE FROM "公司基本資料")"));
        QTest::mouseClick(key(w, "ssc預覽列印"), Qt::LeftButton);
        QCOMPARE(msg->lastTitle(), QStringLiteral("印表錯誤"));
    }

    void exportWritesAWorkbook() {
        openAndPrint();
        option(w, "sopt條件設定", 1)->click();
        option(w, "sopt紙張大小", 1)->click(); // A4: the workbook keeps 6 lines
        const QString path = testsupport::scratchDir() + QStringLiteral("/po.xlsx");
        // Removes a workbook left by an earlier run, so the cells read below can only come from
        // this export.
        QFile::remove(path);
        QString objectName, proposed;
        testsupport::onNextModal([&](QDialog* d) {
            objectName = d->objectName();
            auto* box = d->findChild<QLineEdit*>(QStringLiteral("txt存放Excel檔路徑"));
            proposed = box->text();
            box->setText(path);
            testsupport::screenshot(d, QStringLiteral("purchase_export.png"));
            // The export runs inside this click, using the path just typed over the proposed one.
            // Rejecting afterwards closes the dialog and lets the outer mouseClick return.
            d->findChild<QPushButton*>(QStringLiteral("scmd開始"))->click();
            d->reject();
        });
        QTest::mouseClick(w->printPage()->exportButton(), Qt::LeftButton);
        QCOMPARE(objectName, QStringLiteral("frm材料入庫明細表轉Excel"));
        QVERIFY(proposed.endsWith(QStringLiteral("/採購單-1151217.xlsx")));
        QCOMPARE(msg->last(), QStringLiteral("檔案存放在：") + path);
        const xlsxtest::Book b(path);
        // The second purchase starts 41 rows below the first, at H45 after H4. These positions
        // hold although A4 was chosen.
        QCOMPARE(b.text("H4"), QStringLiteral("115120001"));
        QCOMPARE(b.text("H45"), QStringLiteral("115120002"));
        QCOMPARE(b.text("B17"), QStringLiteral("產品項次：1"));
    }

    // The vendor window puts the picked vendor's short name into the vendor condition.
    void vendorPick() {
        openAndPrint();
        option(w, "sopt選擇報表", 2)->click();
        // Each onNextModal() call serves one dialog, so it is set again before the second click.
        // Cancelling must leave the vendor box as it was; choose() then takes the only vendor, V1,
        // whose short name is 甲廠.
        testsupport::onNextModal([](QDialog* d) { d->reject(); });
        key(w, "scmd廠商")->click();
        QCOMPARE(w->printPage()->rangeBox(7)->text(), QString());
        testsupport::onNextModal([](QDialog* d) {
            auto* lookup = qobject_cast<ui::LookupDialog*>(d);
            QVERIFY(lookup);
            lookup->choose();
        });
        key(w, "scmd廠商")->click();
        QCOMPARE(w->printPage()->rangeBox(7)->text(), QStringLiteral("甲廠"));
    }

    // The modes run 列印, 查詢, 列印, 查詢: returning also records the mode being left, so the two panels
    // point at each other. The M1 typed beforehand must survive, which shows that coming back does
    // not reset the conditions.
    void returnAlternatesWithTheQueryPanel() {
        openAndPrint();
        w->printPage()->rangeBox(4)->setText(QStringLiteral("M1"));
        w->clickButton(QStringLiteral("search")); // a toolbar click records the mode it leaves
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        QTest::mouseClick(w->queryPanel()->findChild<QPushButton*>(QStringLiteral("scmd回前畫面_查詢")),
                          Qt::LeftButton);
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        QCOMPARE(w->printPage()->rangeBox(4)->text(), QStringLiteral("M1"));
        QTest::mouseClick(key(w, "ssc回前畫面_列印"), Qt::LeftButton);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
    }
};

ZANTHE_TEST_CLASS(PurchasePrintWindowTest)
#include "purchase_print_window_test.moc"
