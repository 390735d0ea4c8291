// The purchase lines sheet offscreen: what each column takes and makes of an entry, the
// material look-ups, the line count with its keys, the totals; and the query page.

#include "../ui/ui_testkit.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "stock/purchase_store.h"
#include "stock/purchase_window.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/code_field.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"
#include "window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using stock::purchases::PurchaseWindow;
using testsupport::insertRow;

namespace {

void storeSheetMasters() {
    insertRow(QStringLiteral("廠商資料"), {"廠商代號", "廠商簡稱", "電話1", "發票稅率", "結帳日"},
              QVariantList{"V1", "甲廠", "", 5.0, ""});
    insertRow(QStringLiteral("廠商資料"), {"廠商代號", "廠商簡稱", "電話1", "發票稅率", "結帳日"},
              QVariantList{"V2", "乙廠", "", 10.0, ""});
    insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "單位", "單價", "庫存數量", "廠商代號"},
              QStringList{"A1", "銅版紙", "張", "12.5", "0", "V2"});
    insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "單位", "單價", "庫存數量", "廠商代號"},
              QStringList{"B1", "膠帶", "卷", "3", "0", "V1"});
    testsupport::loadTestChart();
}

std::unique_ptr<PurchaseWindow> openPurchaseWindow() {
    auto w = std::make_unique<PurchaseWindow>();
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) qWarning("window not active");
    return w;
}

void chooseVendor(PurchaseWindow* w, const QString& code) {
    QLineEdit* b = w->vendorField()->box();
    b->setFocus();
    b->setText(code);
    QTest::keyClick(b, Qt::Key_Return);
}

QStringList rowOf(ui::SheetGrid* s, int row) {
    QStringList cells;
    for (int c = 1; c <= 6; ++c)
        cells << s->TextRC(row, c);
    return cells;
}

} // namespace

class PurchaseSheetTest : public testsupport::DbTestCase {
    Q_OBJECT
    std::unique_ptr<ScriptedMessages> msg;

private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2026, 12, 17));
        msg = std::make_unique<ScriptedMessages>();
        storeSheetMasters();
    }
    void cleanup() {
        msg.reset();
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }

    // One entry typed into row 1 (code A1 there first, but for the code column itself).
    void entries_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("row"); // the six cells after
        QTest::addColumn<QString>("message");
        const QString none;
        QTest::newRow("code in lower case")
            << 1 << "a1" << QStringList{"A1", "銅版紙", "", "張", "12.5", ""} << none;
        QTest::newRow("code by exact name")
            << 1 << "膠帶" << QStringList{"B1", "膠帶", "", "卷", "3", ""} << none;
        // The name's edit starts from the cell's text.
        QTest::newRow("name past 40 bytes, Chinese")
            << 2 << QString(21, u'紙')
            << QStringList{"A1", QStringLiteral("銅版紙") + QString(17, u'紙'), "", "張", "12.5", ""}
            << "最多只可輸入40個字!";
        QTest::newRow("unit past 6 bytes, mixed")
            << 4 << "ab公斤b" << QStringList{"A1", "銅版紙", "", "ab公斤", "12.5", ""}
            << "最多只可輸入6個字!";
        QTest::newRow("quantity to two decimals")
            << 3 << "3.456" << QStringList{"A1", "銅版紙", "3.46", "張", "12.5", "43"} << none;
        QTest::newRow("quantity just below a half")
            << 3 << "1.005" << QStringList{"A1", "銅版紙", "1.01", "張", "12.5", "13"} << none;
        // The cell takes any key; a text that is no number is refused as the save refuses it,
        // the cell keeping what it held (the clerk stays in it with the entry).
        const QStringList keptEmpty{"A1", "銅版紙", "", "張", "12.5", ""};
        const QString notANumber = QStringLiteral("「第 1 列的數量」不是正確的數字, 無法儲存!");
        QTest::newRow("quantity no number") << 3 << "abc" << keptEmpty << notANumber;
        QTest::newRow("quantity beyond any amount") << 3 << "1e309" << keptEmpty << notANumber;
        QTest::newRow("quantity nan") << 3 << "nan" << keptEmpty << notANumber;
        QTest::newRow("quantity digits then letters") << 3 << "12abc" << keptEmpty << notANumber;
        QTest::newRow("quantity full-width digits") << 3 << QStringLiteral("１２") << keptEmpty << notANumber;
        QTest::newRow("quantity negative")
            << 3 << "-2" << QStringList{"A1", "銅版紙", "-2", "張", "12.5", "-25"} << none;
        QTest::newRow("price takes digits and a point")
            << 5 << "1x2.3456" << QStringList{"A1", "銅版紙", "", "張", "12.346", "0"} << none;
        QTest::newRow("amount takes digits only")
            << 6 << "2.5" << QStringList{"A1", "銅版紙", "", "張", "12.5", "25"} << none;
        // A figure past its cell is refused in it, never cut into another one: its length the only word.
        QTest::newRow("quantity past 10 bytes") << 3 << "00000012345" << keptEmpty << "最多只可輸入10個字!";
        QTest::newRow("quantity past 10 bytes, a decimal") << 3 << "12345678.91" << keptEmpty << "最多只可輸入10個字!";
        QTest::newRow("price past 10 bytes") << 5 << ".0000000001" << QStringList{"A1", "銅版紙", "", "張", "12.5", ""}
                                             << "最多只可輸入10個字!";
        QTest::newRow("quantity whose subtotal is past its column")
            << 3 << "999999999" << keptEmpty
            << "「第 1 列的小計」算出的 12499999988 已超過欄位長度, 無法儲存!";
    }
    void entries() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QStringList, row);
        QFETCH(QString, message);
        auto w = openPurchaseWindow();
        ui::SheetGrid* s = w->linesSheet();
        if (col != 1) typeSheetCell(s, 1, 1, QStringLiteral("A1"));
        msg->clear();
        typeSheetCell(s, 1, col, typed);
        QCOMPARE(rowOf(s, 1), row);
        QCOMPARE(msg->last(), message);
        if (!message.isEmpty()) QCOMPARE(msg->lastTitle(), QStringLiteral("訊息"));
        QCOMPARE(w->DetailLineCount, 1);
    }

    // A paste into a cell is taken as typing is: the column's keys, then the end of the edit.
    // Row 1 holds A1 × 5 before.
    void pastes_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("row"); // the six cells after
        QTest::addColumn<QString>("message"); // a message box
        QTest::addColumn<QString>("refused"); // the character the status line names
        const QString none;
        const QStringList kept{"A1", "銅版紙", "5", "張", "12.5", "63"};
        // A cut that leaves no number: the cut's word alone, the clerk kept in the cell.
        QTest::newRow("quantity past 10 bytes, no number")
            << 3 << QString(6, u'長') << kept << "最多只可輸入10個字!" << none;
        QTest::newRow("quantity past 10 bytes, a number") << 3 << "00000012345" << kept << "最多只可輸入10個字!" << none;
        QTest::newRow("quantity whose subtotal is past its column")
            << 3 << "999999999" << kept << "「第 1 列的小計」算出的 12499999988 已超過欄位長度, 無法儲存!"
            << none;
        QTest::newRow("quantity rounded")
            << 3 << "3.456" << QStringList{"A1", "銅版紙", "3.46", "張", "12.5", "43"} << none << none;
        QTest::newRow("quantity no number, refused as typed")
            << 3 << "1e309" << kept << "「第 1 列的數量」不是正確的數字, 無法儲存!" << none;
        QTest::newRow("price negative") << 5 << "-5" << kept << none << "-";
        QTest::newRow("price exponent") << 5 << "1e3" << kept << none << "e";
        QTest::newRow("price full-width")
            << 5 << QStringLiteral("７") << kept << none << QStringLiteral("７");
        QTest::newRow("price taken") << 5 << "7.25" << QStringList{"A1", "銅版紙", "5", "張", "7.25", "36"}
                                     << none << none;
        QTest::newRow("amount with a point") << 6 << "2.5" << kept << none << ".";
        QTest::newRow("amount taken")
            << 6 << "70" << QStringList{"A1", "銅版紙", "5", "張", "12.5", "70"} << none << none;
        // Another material: its price, and the subtotal follows it.
        QTest::newRow("code in lower case")
            << 1 << "b1" << QStringList{"B1", "膠帶", "5", "卷", "3", "15"} << none << none;
        QTest::newRow("name past 40 bytes")
            << 2 << QString(21, u'紙') << QStringList{"A1", QString(20, u'紙'), "5", "張", "12.5", "63"}
            << "最多只可輸入40個字!" << none;
    }
    void pastes() {
        QFETCH(int, col);
        QFETCH(QString, pasted);
        QFETCH(QStringList, row);
        QFETCH(QString, message);
        QFETCH(QString, refused);
        auto w = openPurchaseWindow();
        ui::SheetGrid* s = w->linesSheet();
        typeSheetCell(s, 1, 1, QStringLiteral("A1"));
        typeSheetCell(s, 1, 3, QStringLiteral("5"));
        msg->clear();
        QCOMPARE(pasteSheetCellSaying(w.get(), s, 1, col, pasted), refusedPaste(refused));
        QCOMPARE(rowOf(s, 1), row);
        QCOMPARE(msg->texts().join(u'|'), message);
        QCOMPARE(w->DetailLineCount, 1);
    }

    // A code no material has is never taken: the material list opens on it, and closed without
    // a pick the code is refused in its cell naming the row, the clerk left there with it (Esc
    // gives the line back what it had); the save that ends such an edit stops there. A code
    // longer than its cell is refused, never cut. A line is stored with the code typed or picked.
    void unknownCodeOpensTheList() {
        auto w = openPurchaseWindow();
        chooseVendor(w.get(), QStringLiteral("V1"));
        ui::SheetGrid* s = w->linesSheet();
        typeSheetCell(s, 1, 1, QStringLiteral("A1"));
        typeSheetCell(s, 1, 3, QStringLiteral("5"));
        QString search;
        auto backToWindow = [&w] {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
        };
        auto closeNextList = [&search](bool pick) {
            search.clear();
            testsupport::onNextModal([&search, pick](QDialog* d) {
                QCOMPARE(d->objectName(), QStringLiteral("frm材料輔助視窗"));
                search = app::state().Lookup.LookupSearchText;
                if (pick)
                    QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Return);
                else
                    d->reject();
            });
        };
        auto escape = [&] {
            QVERIFY(sheetEditor(s));
            QTest::keyClick(sheetEditor(s), Qt::Key_Escape);
            QVERIFY(!s->isEditing());
        };
        closeNextList(false);
        msg->clear();
        typeSheetCell(s, 1, 1, QStringLiteral("P80")); // typing extends the code
        QTRY_COMPARE(search, QStringLiteral("A1P80"));
        backToWindow();
        QCOMPARE(msg->texts(), QStringList{"第1列材料「A1P80」不存在, 請重新輸入「材料代號」!"});
        QCOMPARE(sheetEditor(s)->text(), QStringLiteral("A1P80"));
        escape();
        QCOMPARE(rowOf(s, 1), (QStringList{"A1", "銅版紙", "5", "張", "12.5", "63"}));

        closeNextList(true);
        typeSheetCell(s, 2, 1, QStringLiteral("p80"));
        QTRY_COMPARE(search, QStringLiteral("P80"));
        backToWindow();
        QTRY_COMPARE(rowOf(s, 2), (QStringList{"B1", "膠帶", "", "卷", "3", ""})); // V1's material first
        QCOMPARE(w->DetailLineCount, 2);

        // Too long, the code is refused and not looked up, not even where a material has the
        // code it would be cut to.
        insertRow(QStringLiteral("材料資料"),
                  {"材料代號", "材料名稱", "單位", "單價", "庫存數量", "廠商代號"},
                  QStringList{"ABCDEFGHIJKLMNO", "封箱膠帶", "卷", "9", "0", "V1"});
        msg->clear();
        typeSheetCell(s, 3, 1, QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(msg->texts(), QStringList{"「材料代號」最多只可輸入15個字!"});
        QCOMPARE(sheetEditor(s)->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
        escape();
        QCOMPARE(rowOf(s, 3), QStringList(6));
        QCOMPARE(w->DetailLineCount, 2);

        // F8 while the code is still being typed: the list opens, and not picked there the code
        // is refused; nothing is saved.
        closeNextList(false);
        s->setFocus();
        s->SetActiveCell(3, 1);
        for (QChar c : QStringLiteral("P80")) {
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        msg->clear();
        QTest::keyClick(w.get(), Qt::Key_F8);
        QTRY_COMPARE(search, QStringLiteral("P80"));
        backToWindow();
        QCOMPARE(msg->texts(), QStringList{"第3列材料「P80」不存在, 請重新輸入「材料代號」!"});
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "材料入庫資料")")).toInt(), 0);
        escape();

        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("資料儲存完畢!"));
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "材料代號" FROM "材料入庫明細" ORDER BY "序")"));
        QStringList codes;
        while (q.next())
            codes << q.value(0).toString();
        QCOMPARE(codes, (QStringList{"A1", "B1"}));
    }

    void linesCountKeysAndTotals() {
        auto w = openPurchaseWindow();
        chooseVendor(w.get(), QStringLiteral("V1"));
        ui::SheetGrid* s = w->linesSheet();
        // Below a blank row nothing is taken.
        msg->clear();
        typeSheetCell(s, 2, 1, QStringLiteral("A"));
        QCOMPARE(msg->last(), QStringLiteral("前一列資料尚未輸入!"));
        QCOMPARE(msg->lastTitle(), QStringLiteral("警告"));
        QCOMPARE(s->TextRC(2, 1), QString());
        QCOMPARE(w->DetailLineCount, 0);

        typeSheetCell(s, 1, 1, QStringLiteral("A1"));
        typeSheetCell(s, 1, 3, QStringLiteral("10")); // 125
        typeSheetCell(s, 2, 1, QStringLiteral("膠帶"));
        typeSheetCell(s, 2, 3, QStringLiteral("5")); // 15
        QCOMPARE(w->DetailLineCount, 2);
        QCOMPARE(w->totalLabel(0)->text(), QStringLiteral("140"));
        QCOMPARE(w->totalLabel(1)->text(), QStringLiteral("7"));
        QCOMPARE(w->totalLabel(2)->text(), QStringLiteral("147"));

        // F9 in the code column: the vendor's materials first; a pick fills four cells.
        testsupport::onNextModal([](QDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("frm材料輔助視窗"));
            auto* grid = d->findChild<ui::ListGrid*>();
            QTest::keyClick(grid, Qt::Key_Return);
        });
        s->setFocus();
        s->SetActiveCell(3, 1);
        QVERIFY(w->assistButton()->isEnabled());
        QTest::keyClick(s, Qt::Key_F9);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(rowOf(s, 3), (QStringList{"B1", "膠帶", "", "卷", "3", ""})); // V1's material listed first
        QCOMPARE(s->Col(), 2);
        QCOMPARE(w->DetailLineCount, 3);
        QVERIFY(!w->assistButton()->isEnabled());
        // Nothing chosen changes nothing.
        testsupport::onNextModal([](QDialog* d) { d->reject(); });
        s->SetActiveCell(3, 1);
        w->assistButton()->click();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(rowOf(s, 3), (QStringList{"B1", "膠帶", "", "卷", "3", ""}));

        // Delete row 1: the count falls, the totals follow; rows below the count are ignored.
        auto* del = w->findChild<QPushButton*>(QStringLiteral("cmd刪除"));
        s->SetActiveCell(1, 1);
        QVERIFY(del->isEnabled());
        del->click();
        QCOMPARE(w->DetailLineCount, 2);
        QCOMPARE(w->totalLabel(0)->text(), QStringLiteral("15"));
        s->SetActiveCell(5, 1);
        QVERIFY(!del->isEnabled());
        s->setTextRC(4, 6, QStringLiteral("999"));
        w->linesChanged();
        QCOMPARE(w->totalLabel(0)->text(), QStringLiteral("15"));
    }

    // A stored purchase keeps its tax until its lines or vendor change.
    void storedTaxKept() {
        stock::purchases::Purchase p;
        p.date = QStringLiteral("1151217");
        p.vendor = QStringLiteral("V1");
        p.vendorName = QStringLiteral("甲廠");
        p.debitCode = QStringLiteral("5201");
        p.creditCode = QStringLiteral("2201");
        p.lines = {{"A1", "銅版紙", "1", "張", "1230", "1230"}};
        const QString n = stock::purchases::SavePurchase(p, {}).number;
        db::exec(QStringLiteral(R"(UPDATE "廠商資料" SET "發票稅率" = 10 WHERE "廠商代號" = 'V1')"));
        auto w = openPurchaseWindow();
        w->ShowRecord(n);
        QCOMPARE(w->totalLabel(1)->text(), QStringLiteral("62"));
        typeSheetCell(w->linesSheet(), 1, 3, QStringLiteral("2"));
        QCOMPARE(w->totalLabel(1)->text(), QStringLiteral("246"));
    }

    void queryFindsAndOpens() {
        stock::purchases::Purchase p;
        p.date = QStringLiteral("1151217");
        p.vendor = QStringLiteral("V1");
        p.vendorName = QStringLiteral("甲廠");
        p.debitCode = QStringLiteral("5201");
        p.creditCode = QStringLiteral("2201");
        p.lines = {{"A1", "銅版紙", "1", "張", "10", "10"}, {"B1", "膠帶", "2", "卷", "3", "6"}};
        const QString n = stock::purchases::SavePurchase(p, {}).number;
        auto w = openPurchaseWindow();
        QTest::keyClick(w->vendorField()->box(), Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        QCOMPARE(w->queryDate(0)->text(), QStringLiteral("1151001"));
        QCOMPARE(w->queryDate(1)->text(), QStringLiteral("1151231"));
        QCOMPARE(w->listGrid()->rowCount(), 2);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("2"));
        testsupport::screenshot(w.get(), QStringLiteral("purchase_query.png"));
        // The invoice condition hides the dates.
        auto* option = w->queryPanel()->findChild<QRadioButton*>(QStringLiteral("sopt查詢條件(4)"));
        QVERIFY(option);
        option->click();
        QVERIFY(w->queryDate(0)->isHidden());
        w->queryPanel()->findChild<QRadioButton*>(QStringLiteral("sopt查詢條件(0)"))->click();
        QVERIFY(!w->queryDate(0)->isHidden());
        // Enter on a row opens its purchase in 修改; 回前畫面 goes back to the record.
        w->listGrid()->setFocus();
        QTest::keyClick(w->listGrid(), Qt::Key_Return);
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->box("txt入庫單號")->text(), n);
        QCOMPARE(w->linesSheet()->TextRC(2, 1), QStringLiteral("B1"));
        // Back to the list: the conditions last used; 回前畫面 returns to the purchase.
        w->queryDate(0)->setText(QStringLiteral("1151201"));
        w->StartQuery();
        w->clickButton(QStringLiteral("search"));
        QCOMPARE(w->queryDate(0)->text(), QStringLiteral("1151201"));
        w->queryPanel()->findChild<QPushButton*>(QStringLiteral("scmd回前畫面_查詢"))->click();
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->box("txt入庫單號")->text(), n);
    }
};

ZANTHE_TEST_CLASS(PurchaseSheetTest)
#include "purchase_sheet_test.moc"
