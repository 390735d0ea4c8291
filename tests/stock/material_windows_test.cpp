// The material master and the material issue window offscreen: a material added,
// renamed past the warning, copied, refused deletion; an issue whose lines come by code,
// by name and through the lookup, a row deleted, saved with F8, changed and deleted.

#include "../ui/ui_testkit.h"
#include "admin/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "stock/material_import_window.h"
#include "stock/material_issue_window.h"
#include "stock/material_window.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "ui/sheet_grid.h"
#include "window_helpers.h"
#include <QRadioButton>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <shapefil.h>

using stock::materials::MaterialIssueWindow;
using stock::materials::MaterialWindow;
using testsupport::insertRow;

namespace {

QString windowMaterial(const QString& code, const char* column) {
    return db::scalar(QStringLiteral(R"(SELECT %1 FROM "材料資料" WHERE "材料代號" = ?)")
                          .arg(db::ident(QString::fromUtf8(column))),
                      {code})
        .toString();
}

void storeWindowMaterial(const char* code, const char* name, const char* stock) {
    insertRow(QStringLiteral("材料資料"), QStringList{"材料代號", "材料名稱", "庫存數量", "單價"},
              QStringList{QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(stock), "5"});
}

template <class W> void activateWindow(W* w) {
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

} // namespace

class MaterialWindowsTest : public testsupport::DbTestCase {
    Q_OBJECT
    std::unique_ptr<ScriptedMessages> msg;

private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2026, 12, 17));
        msg = std::make_unique<ScriptedMessages>();
        app::state().UserRights.DetailRightsMaterials = QStringLiteral("111");
    }
    void cleanup() {
        msg.reset();
        testsupport::pinTestDay();
        app::state().UserRights = {};
        testsupport::DbTestCase::cleanup();
    }

    void masterAddRenameCopyDelete() {
        insertRow(QStringLiteral("片語資料"), QStringList{"類別", "代號", "內容"},
                  QStringList{"G-單位", "01", "卷"});
        auto w = std::make_unique<MaterialWindow>();
        activateWindow(w.get());
        QCOMPARE(msg->last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        QVERIFY(!w->copyButton()->isEnabled());

        // Add: an empty master proposes nothing; the code is typed.
        QTest::keyClick(w.get(), Qt::Key_F1);
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QCOMPARE(w->fieldText("建檔日期"), QStringLiteral("1151217"));
        w->setFieldText("材料代號", "M0012");
        w->setFieldText("材料名稱", "膠帶");
        w->setFieldText("庫存數量", "3kg");
        w->setFieldText("單位", "卷");
        // The box takes any key, the store only a number.
        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("「庫存數量」不是正確的數字, 無法儲存!"));
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QVERIFY(
            !db::scalar(QStringLiteral(R"(SELECT 1 FROM "材料資料" WHERE "材料代號" = 'M0012')")).isValid());
        w->setFieldText("庫存數量", "3");
        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("資料儲存完畢!"));
        QCOMPARE(windowMaterial("M0012", "庫存數量"), QStringLiteral("3"));
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QVERIFY(w->copyButton()->isEnabled());
        testsupport::screenshot(w.get(), QStringLiteral("material_master.png"));

        // Used by an issue line: the name is locked until the warning is answered Yes.
        insertRow(QStringLiteral("材料出庫明細"), QStringList{"材料代號", "材料名稱", "出庫單號"},
                  QStringList{"M0012", "膠帶", "115120001"});
        w->ReloadRecord();
        auto* name = qobject_cast<QLineEdit*>(w->box("材料名稱"));
        QVERIFY(name->isReadOnly());
        msg->clear();
        msg->answers = {false};
        auto hover = [name] {
            QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), name->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(name, &move);
        };
        hover();
        QCOMPARE(msg->shown.size(), 1);
        QCOMPARE(
            msg->shown.first().text,
            QStringLiteral(
                "『材料出庫作業』\r\n中包含此筆材料資料, 若修改材料名稱各系統會同步修改, 確定修改材料名稱?"));
        QVERIFY(name->isReadOnly());
        msg->clear();
        hover();
        QVERIFY(!name->isReadOnly());
        name->setText(QStringLiteral("透明膠帶"));
        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("資料更新完畢!"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "材料名稱" FROM "材料出庫明細")")).toString(),
                 QStringLiteral("透明膠帶"));

        // Copy: the dialog proposes the next code; the copy starts with no stock.
        testsupport::onNextModal([](QDialog* d) {
            auto* box = d->findChild<QLineEdit*>(QStringLiteral("txt單號"));
            QCOMPARE(box->text(), QStringLiteral("M0013"));
            d->findChild<QPushButton*>(QStringLiteral("scmd複製"))->click();
        });
        w->copyButton()->trigger();
        QCOMPARE(msg->last(), QStringLiteral("資料複製完畢!"));
        QCOMPARE(windowMaterial("M0013", "材料名稱"), QStringLiteral("透明膠帶"));
        QCOMPARE(windowMaterial("M0013", "庫存數量"), QStringLiteral("0"));
        QCOMPARE(w->fieldText("材料代號"), QStringLiteral("M0013"));

        // The query page lists by code, or by category and code.
        QTest::keyClick(w.get(), Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        QCOMPARE(w->listGrid()->rowCount(), 2);
        w->querySort(1)->click();
        QCOMPARE(w->listGrid()->rowCount(), 2);
        w->ShowRecord("M0012");

        // The print page, and the stock list it previews.
        QTest::keyClick(w.get(), Qt::Key_F4);
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        w->stockCheck()->setChecked(true);
        QCOMPARE(w->printFilter().codeTo, QString(15, u'z'));
        QVERIFY(w->printFilter().stockAboveZero);
        testsupport::screenshot(w.get(), QStringLiteral("material_master_print.png"));

        // Delete refused while the issue line names the material.
        w->ShowRecord("M0012");
        QTest::keyClick(w.get(), Qt::Key_F3);
        QCOMPARE(msg->last(), QStringLiteral("『材料出庫作業』包含此筆相關資料, 故無法刪除資料!"));
        QCOMPARE(windowMaterial("M0012", "材料代號"), QStringLiteral("M0012"));
    }

    void issueLinesSaveEditDelete() {
        storeWindowMaterial("A1", "紙箱", "10");
        storeWindowMaterial("B1", "膠帶", "10");
        storeWindowMaterial("C1", "標籤", "10");
        auto w = std::make_unique<MaterialIssueWindow>();
        activateWindow(w.get());
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QCOMPARE(w->numberBox()->text(), QStringLiteral("115120001"));
        QCOMPARE(w->dateBox()->text(), QStringLiteral("1151217"));
        ui::SheetGrid* s = w->linesSheet();

        typeSheetCell(s, 1, 1, QStringLiteral("a1"));
        QCOMPARE(s->TextRC(1, 1), QStringLiteral("A1"));
        QCOMPARE(s->TextRC(1, 2), QStringLiteral("紙箱"));
        typeSheetCell(s, 1, 3, QStringLiteral("2.456"));
        QCOMPARE(s->TextRC(1, 3), QStringLiteral("2.46"));
        typeSheetCell(s, 2, 1, QStringLiteral("膠帶"));
        QCOMPARE(s->TextRC(2, 1), QStringLiteral("B1"));
        typeSheetCell(s, 2, 3, QStringLiteral("1"));
        // Row 4 below a blank row 3 takes nothing.
        msg->clear();
        typeSheetCell(s, 4, 1, QStringLiteral("C"));
        QCOMPARE(msg->last(), QStringLiteral("前一列資料尚未輸入!"));
        QCOMPARE(s->TextRC(4, 1), QString());
        // F9 on row 3: the lookup with the cell's text, the first row picked.
        testsupport::onNextModal([](QDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("frm材料輔助視窗"));
            testsupport::screenshot(d, QStringLiteral("material_lookup.png"));
            QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Return);
        });
        s->setFocus();
        s->SetActiveCell(3, 1);
        QTest::keyClick(s, Qt::Key_F9);
        activateWindow(w.get());
        QCOMPARE(s->TextRC(3, 1), QStringLiteral("A1"));
        QCOMPARE(w->GridRowCount, 3);
        // A quantity that is no number is refused as the save refuses it; Esc gives it up.
        typeSheetCell(s, 3, 3, QStringLiteral("abc"));
        QCOMPARE(msg->last(), QStringLiteral("「第 3 列的數量」不是正確的數字, 無法儲存!"));
        QCOMPARE(s->TextRC(3, 3), QString());
        QVERIFY(s->isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!s->isEditing());
        // Delete row 2.
        s->SetActiveCell(2, 1);
        QVERIFY(w->deleteRowButton()->isEnabled());
        w->deleteRowButton()->click();
        QCOMPARE(w->GridRowCount, 2);
        QCOMPARE(s->TextRC(2, 1), QStringLiteral("A1"));
        testsupport::screenshot(w.get(), QStringLiteral("material_issue.png"));

        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("資料儲存完畢!"));
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(windowMaterial("A1", "庫存數量"), QStringLiteral("7.54"));
        QCOMPARE(windowMaterial("B1", "庫存數量"), QStringLiteral("10"));

        // Edit: row 2 becomes C1 × 4; the code cell is emptied first (typing extends it).
        s->setFocus();
        s->SetActiveCell(2, 1);
        QTest::keyClick(s, Qt::Key_Delete);
        QCOMPARE(s->TextRC(2, 2), QString());
        typeSheetCell(s, 2, 1, QStringLiteral("C1"));
        typeSheetCell(s, 2, 3, QStringLiteral("4"));
        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("資料更新完畢!"));
        QCOMPARE(windowMaterial("A1", "庫存數量"), QStringLiteral("7.54"));
        QCOMPARE(windowMaterial("C1", "庫存數量"), QStringLiteral("6"));

        // The query page lists the issue's lines (the sheet has the focus, where F2 edits a cell).
        w->button(QStringLiteral("search"))->trigger();
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        QCOMPARE(w->listGrid()->rowCount(), 2);
        testsupport::screenshot(w.get(), QStringLiteral("material_issue_query.png"));
        w->ShowRecord(QStringLiteral("115120001"));

        // Delete gives everything back.
        QTest::keyClick(w.get(), Qt::Key_F3);
        QCOMPARE(windowMaterial("A1", "庫存數量"), QStringLiteral("10"));
        QCOMPARE(windowMaterial("C1", "庫存數量"), QStringLiteral("10"));
        QCOMPARE(msg->last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    }

    // An issue's stock is worked out in decimal: M02 of 98765432.1 less 98765432 is stored as 0.1,
    // M03 of 99999999.9 less as much as 1234567.9; deleting the issue gives both back whole.
    void issueStockInDecimal() {
        storeWindowMaterial("M02", "油墨", "98765432.1");
        storeWindowMaterial("M03", "紙箱", "99999999.9");
        auto w = std::make_unique<MaterialIssueWindow>();
        activateWindow(w.get());
        ui::SheetGrid* s = w->linesSheet();
        typeSheetCell(s, 1, 1, QStringLiteral("M02"));
        typeSheetCell(s, 1, 3, QStringLiteral("98765432"));
        typeSheetCell(s, 2, 1, QStringLiteral("M03"));
        typeSheetCell(s, 2, 3, QStringLiteral("98765432"));
        QTest::keyClick(w.get(), Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("資料儲存完畢!"));
        QCOMPARE(windowMaterial("M02", "庫存數量"), QStringLiteral("0.1"));
        QCOMPARE(windowMaterial("M03", "庫存數量"), QStringLiteral("1234567.9"));
        QTest::keyClick(w.get(), Qt::Key_F3);
        QCOMPARE(windowMaterial("M02", "庫存數量"), QStringLiteral("98765432.1"));
        QCOMPARE(windowMaterial("M03", "庫存數量"), QStringLiteral("99999999.9"));
    }

    // A stock stored longer than its box (10) is shown whole and mended at its last digit; a figure
    // put in over the whole of it is the clerk's, held to the box's own length: pasted past it,
    // refused at Enter and nothing stored; typed, its keys past the length dropped.
    void storedStockLongerThanItsBox_data() {
        QTest::addColumn<QString>("how"); // mend, paste, type
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored");
        // clang-format off
        QTest::newRow("mended at its last digit") << "mend"  << "0.000000003" << ""  << "0.000000003";
        QTest::newRow("a figure pasted over it")  << "paste" << "98765432.12" << "「庫存數量」最多只可輸入10個字!" << "0.000000002";
        QTest::newRow("digits typed over it")     << "type"  << "1234567890"  << ""  << "1234567890";
        // clang-format on
    }
    void storedStockLongerThanItsBox() {
        QFETCH(QString, how);
        QFETCH(QString, shown);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        storeWindowMaterial("M01", "膠帶", "0.000000002");
        auto w = std::make_unique<MaterialWindow>();
        activateWindow(w.get());
        w->ShowRecord("M01");
        auto* box = qobject_cast<QLineEdit*>(w->box("庫存數量"));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("0.000000002"));
        box->setFocus();
        if (how == u"mend") {
            box->end(false);
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClick(box, Qt::Key_3);
        } else if (how == u"paste") {
            box->selectAll();
            QGuiApplication::clipboard()->setText(QStringLiteral("98765432.12"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("123456789012"));
        }
        QCOMPARE(box->text(), shown);
        msg->clear();
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(msg->texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        msg->clear();
        msg->answers = {true};
        QTest::keyClick(w.get(), Qt::Key_F8);
        if (!refusal.isEmpty()) QCOMPARE(msg->texts(), QStringList{refusal});
        QCOMPARE(windowMaterial("M01", "庫存數量"), stored);
    }

    // A quantity the cell refuses stops the save that ends its edit: F8 with the editor open, or
    // after Enter on the refusal, says the refusal alone and stores nothing; the clerk stays in
    // the cell with what was typed. A figure past the cell is such a quantity, never taken cut.
    void refusedQuantityStopsTheSave_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enterFirst");
        QTest::addColumn<QString>("refusal");
        const QString notANumber = QStringLiteral("「第 1 列的數量」不是正確的數字, 無法儲存!");
        const QString tooLong = QStringLiteral("最多只可輸入8個字!");
        for (const auto& [typed, refusal] : {std::pair{"1e309", notANumber}, std::pair{"12abc", notANumber},
                                             std::pair{"98765432.1", tooLong}, std::pair{".000000001", tooLong}})
            for (const bool enter : {false, true})
                QTest::newRow(
                    qPrintable(QString::fromUtf8(typed) + (enter ? " after Enter" : " editor open")))
                    << QString::fromUtf8(typed) << enter << refusal;
    }
    void refusedQuantityStopsTheSave() {
        QFETCH(QString, typed);
        QFETCH(bool, enterFirst);
        QFETCH(QString, refusal);
        storeWindowMaterial("INK01", "油墨", "10");
        auto w = std::make_unique<MaterialIssueWindow>();
        activateWindow(w.get());
        ui::SheetGrid* s = w->linesSheet();
        typeSheetCell(s, 1, 1, QStringLiteral("INK01"), Qt::Key_Return);
        QCOMPARE(s->TextRC(1, 2), QStringLiteral("油墨"));
        typeSheetCell(s, 1, 3, typed, enterFirst ? Qt::Key_Return : Qt::Key_Shift);
        QVERIFY(sheetEditor(s));
        msg->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{refusal});
        QVERIFY(sheetEditor(s));
        QCOMPARE(sheetEditor(s)->text(), typed);
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "材料出庫資料")")).toInt(), 0);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "材料出庫明細")")).toInt(), 0);
        QCOMPARE(windowMaterial("INK01", "庫存數量"), QStringLiteral("10"));
    }

    // A line is stored under its material: a name typed on a line without a code is looked up
    // (a material of that name gives the line its code), else the list opens on it and, not
    // picked there, the name is refused in its cell naming the row; F8 then stores nothing.
    void nameWithoutCodeLookedUpOrRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code"); // empty: refused
        QTest::newRow("a material's name") << "油墨"
                                           << "INK01";
        QTest::newRow("no material of that name") << "墨水"
                                                  << "";
    }
    void nameWithoutCodeLookedUpOrRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        storeWindowMaterial("INK01", "油墨", "10");
        auto w = std::make_unique<MaterialIssueWindow>();
        activateWindow(w.get());
        ui::SheetGrid* s = w->linesSheet();
        QString search;
        if (code.isEmpty())
            testsupport::onNextModal([&search](QDialog* d) {
                search = app::state().Lookup.LookupSearchText;
                d->reject();
            });
        msg->clear();
        typeSheetCell(s, 1, 2, typed, Qt::Key_Return);
        if (!code.isEmpty()) {
            QCOMPARE(s->TextRC(1, 1), code);
            QCOMPARE(s->TextRC(1, 2), typed);
            QVERIFY(msg->texts().isEmpty());
            return;
        }
        QTRY_COMPARE(search, typed);
        const QString refusal = QStringLiteral("第1列材料「墨水」不存在, 請重新輸入「材料名稱」!");
        QCOMPARE(msg->texts(), QStringList{refusal});
        QVERIFY(sheetEditor(s));
        testsupport::onNextModal([](QDialog* d) { d->reject(); });
        msg->clear();
        QTest::keyClick(sheetEditor(s), Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{refusal});
        QVERIFY(sheetEditor(s));
        QCOMPARE(sheetEditor(s)->text(), typed);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "材料出庫明細")")).toInt(), 0);
    }

    // A paste into a line is taken as typing is; what the cell cannot take leaves it as it was:
    // a cut quantity without a number, a code no material has (its list opens on it, and not
    // picked there the code is refused), a code longer than its cell (refused, never cut).
    // Row 1 holds A1 × 2 before.
    void issuePastes_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("row"); // code, name, quantity after
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("listedFor"); // the material list's search, when it opens
        const QString none;
        const QStringList kept{"A1", "紙箱", "2"};
        const QString notANumber = QStringLiteral("「第 1 列的數量」不是正確的數字, 無法儲存!");
        // A cut that leaves no number: the cut's word alone, the clerk kept in the cell.
        QTest::newRow("quantity past 8 bytes, no number")
            << 3 << QString(5, u'長') << kept << QStringLiteral("最多只可輸入8個字!") << none;
        // The cell takes any key: what the save would refuse, it refuses, keeping what it held.
        QTest::newRow("quantity beyond any amount") << 3 << "1e309" << kept << notANumber << none;
        QTest::newRow("quantity nan") << 3 << "nan" << kept << notANumber << none;
        QTest::newRow("quantity digits then letters") << 3 << "12abc" << kept << notANumber << none;
        QTest::newRow("quantity full-width digits")
            << 3 << QStringLiteral("１２") << kept << notANumber << none;
        QTest::newRow("quantity negative") << 3 << "-3" << QStringList{"A1", "紙箱", "-3"} << none << none;
        // A figure past the cell is refused in it, never cut into another figure.
        QTest::newRow("quantity past 8 bytes, a number") << 3 << "123456789" << kept << "最多只可輸入8個字!" << none;
        QTest::newRow("quantity past 8 bytes, a decimal")
            << 3 << "98765432.1" << kept << "最多只可輸入8個字!" << none;
        QTest::newRow("quantity past 8 bytes, a leading point")
            << 3 << ".000000001" << kept << "最多只可輸入8個字!" << none;
        QTest::newRow("quantity rounded")
            << 3 << "2.456" << QStringList{"A1", "紙箱", "2.46"} << none << none;
        QTest::newRow("code upper-cased") << 1 << "b1" << QStringList{"B1", "膠帶", "2"} << none << none;
        QTest::newRow("code no material has")
            << 1 << "p80" << kept << QStringLiteral("第1列材料「P80」不存在, 請重新輸入「材料代號」!")
            << "P80";
        // Too long, a code is refused, not even cut to one a material has.
        QTest::newRow("code past 15 bytes")
            << 1 << "ABCDEFGHIJKLMNOP" << kept << "「材料代號」最多只可輸入15個字!" << none;
    }
    void issuePastes() {
        QFETCH(int, col);
        QFETCH(QString, pasted);
        QFETCH(QStringList, row);
        QFETCH(QString, message);
        QFETCH(QString, listedFor);
        storeWindowMaterial("A1", "紙箱", "10");
        storeWindowMaterial("B1", "膠帶", "10");
        storeWindowMaterial("ABCDEFGHIJKLMNO", "封箱膠帶", "10");
        auto w = std::make_unique<MaterialIssueWindow>();
        activateWindow(w.get());
        ui::SheetGrid* s = w->linesSheet();
        typeSheetCell(s, 1, 1, QStringLiteral("A1"));
        typeSheetCell(s, 1, 3, QStringLiteral("2"));
        QString search;
        if (!listedFor.isEmpty())
            testsupport::onNextModal([&search](QDialog* d) {
                search = app::state().Lookup.LookupSearchText;
                d->reject();
            });
        msg->clear();
        pasteSheetCell(s, 1, col, pasted);
        QTRY_COMPARE(search, listedFor);
        QCOMPARE((QStringList{s->TextRC(1, 1), s->TextRC(1, 2), s->TextRC(1, 3)}), row);
        QCOMPARE(msg->texts().join(u'|'), message);
        QCOMPARE(w->GridRowCount, 1);
        // Refused for its length, the entry stays in the cell as pasted.
        if (message.startsWith(QStringLiteral("最多只可輸入"))) {
            QVERIFY(sheetEditor(s));
            QCOMPARE(sheetEditor(s)->text(), pasted);
        }
    }

    void importThroughItsWindow() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("cr100.dbf"));
        DBFHandle h = DBFCreate(QFile::encodeName(file).constData());
        for (const char* f : {"CODE", "DESC", "DATE", "PRIC1", "UNIT", "QTY", "CUST", "SQTY"})
            DBFAddNativeFieldType(h, f, 'C', 12, 0);
        for (int r = 0; r < 2; ++r) {
            DBFWriteStringAttribute(h, r, 0, r ? "M2" : "M1");
            DBFWriteStringAttribute(h, r, 1, "box");
            DBFWriteStringAttribute(h, r, 2, "20260101");
        }
        DBFClose(h);
        storeWindowMaterial("M2", "紙箱", "1");
        stock::materials::MaterialImportDialog d;
        d.show();
        d.pathBox()->setText(file);
        d.findChild<QPushButton*>(QStringLiteral("cmd開始"))->click();
        QCOMPARE(msg->last(), QStringLiteral("轉檔完畢!"));
        QCOMPARE(d.totalLabel()->text(), QStringLiteral("2"));
        QCOMPARE(d.importedLabel()->text(), QStringLiteral("1"));
        QCOMPARE(d.refusedLabel()->text(), QStringLiteral("1"));
        QCOMPARE(d.refusedList()->item(0)->text(), QStringLiteral("M2"));
        testsupport::screenshot(&d, QStringLiteral("material_import.png"));
        d.pathBox()->setText(dir.filePath(QStringLiteral("none.dbf")));
        d.findChild<QPushButton*>(QStringLiteral("cmd開始"))->click();
        QCOMPARE(msg->last(), QStringLiteral("物料檔路徑錯誤!"));
        QCOMPARE(msg->lastTitle(), QStringLiteral("轉檔錯誤"));
    }

    void materialMasterNeedsItsRight_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("two characters") << "11" << false;
        QTest::newRow("third is 0") << "110" << false;
        QTest::newRow("third is 1") << "001" << true;
    }
    void materialMasterNeedsItsRight() {
        QFETCH(QString, rights);
        QFETCH(bool, opens);
        app::state().UserRights.DetailRightsMaterials = rights;
        admin::registerWindow(QStringLiteral("frm材料基本資料"), stock::materials::createMaterialWindow);
        MaterialIssueWindow w;
        w.OpenMaterialMaster();
        admin::unregisterWindow(QStringLiteral("frm材料基本資料"));
        QWidget* master = stock::materials::createMaterialWindow();
        QCOMPARE(master->isVisible(), opens);
        QCOMPARE(msg->last(), opens ? msg->last() : QStringLiteral("你的權限無法使用該項功能!"));
        delete master;
    }
};

ZANTHE_TEST_CLASS(MaterialWindowsTest)
#include "material_windows_test.moc"
