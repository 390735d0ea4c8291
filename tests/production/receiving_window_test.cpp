// The receiving window and the ink-control register offscreen: a new receiving
// record filled with the open orders, marked, an order added through F10 and saved
// with F8 into the orders; the register's add, save and preview.

#include "../ui/ui_testkit.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "production/ink_register_window.h"
#include "production/receiving_window.h"
#include "receiving_fixture.h"
#include "report/deliver.h"
#include "testmain.h"
#include "ui/code_field.h"
#include "ui/list_grid.h"
#include "window_helpers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <memory>

using namespace receivingtest;
using production::ReceivingWindow;

namespace {
// Chooses the order in the picker, or closes it when the order is not listed.
void pickRow(QDialog* d, const QString& orderNo) {
    auto* grid = d->findChild<ui::ListGrid*>();
    QTest::qWaitFor([&] { return grid && grid->rowCount() > 0; }, 2000);
    int row = -1;
    for (int r = 0; grid && r < grid->rowCount(); ++r)
        if (grid->cellText(r, 0).trimmed() == orderNo) row = r;
    if (row < 0) {
        qWarning("picker rows: %d", grid ? grid->rowCount() : -1);
        d->reject();
        return;
    }
    grid->setCurrentCell(row, 0);
    QTest::keyClick(grid, Qt::Key_Return);
}
} // namespace

class ReceivingWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
    std::unique_ptr<ScriptedMessages> msg;

    template <class W> void show(W* w) {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    static int rowOf(ui::SheetGrid* s, const QString& orderNo) {
        for (int r = 1; r <= s->rowCount(); ++r)
            if (s->TextRC(r, rc::訂單單號) == orderNo) return r;
        return 0;
    }

private Q_SLOTS:
    void init() {
        DbTestCase::init();
        core::setTodayForTests(QDate(2026, 12, 17));
        msg = std::make_unique<ScriptedMessages>();
        addCustomer(QStringLiteral("C01"), QStringLiteral("大華"));
        db::exec(QStringLiteral(R"(UPDATE "客戶資料" SET "客戶全銜" = '大華印刷股份有限公司')"));
        testsupport::insertRow(QStringLiteral("公司基本資料"), QStringList{QStringLiteral("公司名稱")},
                               QStringList{QStringLiteral("大華印刷")});
    }
    void cleanup() {
        msg.reset();
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    // A customer name over 20 bytes is refused with its length's word and the clerk stays in
    // the cell with it to correct it; Esc abandons it; a name taken fills the code.
    void longCustomerStaysInTheCell() {
        ReceivingWindow w;
        show(&w);
        ui::SheetGrid* s = w.linesSheet();
        const QString eleven = QStringLiteral("大華印刷股份有限公司甲");
        msg->clear(); // no open orders to fill in
        typeSheetCell(s, 1, rc::客戶, eleven, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(msg->texts(), QStringList{QStringLiteral("「客戶」最多只可輸入20個字!")});
        QLineEdit* editor = sheetEditor(s);
        QVERIFY(editor);
        QCOMPARE(editor->text(), eleven);
        QCOMPARE(s->Col(), int(rc::客戶));
        QCOMPARE(s->TextRC(1, rc::客戶), QString());
        QCOMPARE(w.LineCount, 0);
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!s->isEditing());
        QVERIFY(w.isVisible()); // Esc left the cell, not the window
        QCOMPARE(s->TextRC(1, rc::客戶), QString());

        typeSheetCell(s, 1, rc::客戶, QStringLiteral("大華"), Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(s->Col() > int(rc::客戶)); // Enter moved on as Tab
        QCOMPARE(s->TextRC(1, rc::客戶), QStringLiteral("大華"));
        QCOMPARE(s->TextRC(1, rc::客戶代號), QStringLiteral("C01"));
        QCOMPARE(w.LineCount, 1);
        QCOMPARE(msg->texts().size(), 1);
    }

    void newFillMarksPickSave() {
        OrderSpec complete;
        complete.no = QStringLiteral("A1");
        complete.paper = QStringLiteral("道林");
        complete.weight = QStringLiteral("80");
        complete.size = QStringLiteral("25x35");
        complete.sheets = 2000;
        addOrder(complete);
        OrderSpec bare;
        bare.no = QStringLiteral("A2");
        bare.forms = QStringLiteral("2");
        addOrder(bare);
        OrderSpec third;
        third.no = QStringLiteral("A3");
        addOrder(third);

        ReceivingWindow w;
        show(&w);
        QCOMPARE(w.Mode, QStringLiteral("新增"));
        QCOMPARE(w.LineCount, 3);
        QCOMPARE(w.dateBox()->text(), QStringLiteral("1151217"));
        ui::SheetGrid* s = w.linesSheet();
        testsupport::screenshot(&w, QStringLiteral("receiving.png"));

        // Marks by clicks; paper typed on the order without paper data.
        const int a1 = rowOf(s, QStringLiteral("A1")), a2 = rowOf(s, QStringLiteral("A2"));
        s->SetActiveCell(a1, rc::紙到);
        emit s->clicked(a1, rc::紙到);
        QCOMPARE(s->TextRC(a1, rc::紙到), QStringLiteral("V"));
        typeSheetCell(s, a2, rc::紙品名稱, QStringLiteral("ABC"));
        typeSheetCell(s, a2, rc::磅數, QStringLiteral("7.26"));
        QCOMPARE(s->TextRC(a2, rc::磅數), QStringLiteral("7.3"));
        typeSheetCell(s, a2, rc::來紙尺寸, QStringLiteral("31x43"));
        typeSheetCell(s, a2, rc::令數, QStringLiteral("3"));
        typeSheetCell(s, a2, rc::張數, QStringLiteral("200"));
        emit s->clicked(a2, rc::紙到);

        // A3's line is deleted (an order line is not remembered), then brought back by F10.
        s->SetActiveCell(rowOf(s, QStringLiteral("A3")), rc::印件名稱);
        w.DeleteLine();
        QCOMPARE(w.LineCount, 2);
        QVERIFY(w.RemovedRows.isEmpty());
        s->setFocus();
        testsupport::onNextModal([](QDialog* d) { pickRow(d, QStringLiteral("A3")); });
        QTest::keyClick(s, Qt::Key_F10);
        QCOMPARE(w.LineCount, 3);
        QCOMPARE(s->TextRC(3, rc::訂單單號), QStringLiteral("A3"));
        emit s->clicked(3, rc::版到);

        msg->clear();
        QTest::keyClick(&w, Qt::Key_F8);
        QCOMPARE(msg->texts().value(0), QStringLiteral("資料儲存完畢!"));
        QCOMPARE(w.Mode, QStringLiteral("修改"));
        QCOMPARE(w.numberBox()->text(), QStringLiteral("1151217001"));
        QCOMPARE(linesOf(QStringLiteral("1151217001")), 3);
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("紙到")), QStringLiteral("V"));
        QCOMPARE(orderField(QStringLiteral("A3"), QStringLiteral("版到")), QStringLiteral("V"));
        QCOMPARE(orderField(QStringLiteral("A2"), QStringLiteral("用紙種類2")), QStringLiteral("ABC"));
        QCOMPARE(orderField(QStringLiteral("A2"), QStringLiteral("用紙數量1")), QStringLiteral("1700"));
        QCOMPARE(orderField(QStringLiteral("A2"), QStringLiteral("完工數量2")), QStringLiteral("6.8"));
        // A1's delivery (nothing typed) differs from its paper: marked on the line.
        const int shown = rowOf(s, QStringLiteral("A1"));
        QVERIFY(shown > 0);
        QCOMPARE(s->TextRC(shown, rc::不合), QStringLiteral("★"));

        // The query page lists the lines; 回前畫面 returns to the record.
        w.clickButton(QStringLiteral("search"));
        QCOMPARE(w.Mode, QStringLiteral("查詢"));
        QCOMPARE(w.listGrid()->rowCount(), 3);
        w.findChild<QPushButton*>(QStringLiteral("scmd回前畫面_查詢"))->click();
        QCOMPARE(w.Mode, QStringLiteral("修改"));

        // print: the print page with this record; the preparation ends with its notice.
        w.clickButton(QStringLiteral("print"));
        QCOMPARE(w.Mode, QStringLiteral("列印"));
        w.PrintReceiving();
        QCOMPARE(msg->last(), QStringLiteral("「收紙收版單」列印功能尚未包含在這個版本中。"));
    }

    // A paste into a number cell takes only what typing there takes; anything else is refused
    // whole, said on the status line, and the cell keeps what it held.
    void pastesTakeTheColumnsKeys_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("cell"); // 5 before
        QTest::addColumn<QString>("refused");
        // clang-format off
        QTest::newRow("weight")              << int(rc::磅數) << "7.26"  << "7.3" << "";
        QTest::newRow("negative weight")     << int(rc::磅數) << "-80"   << "5"   << "-";
        QTest::newRow("reams with decimals") << int(rc::令數) << "2.5"   << "5"   << ".";
        QTest::newRow("sheets grouped")      << int(rc::張數) << "1,000" << "5"   << ",";
        // clang-format on
    }
    void pastesTakeTheColumnsKeys() {
        QFETCH(int, col);
        QFETCH(QString, pasted);
        QFETCH(QString, cell);
        QFETCH(QString, refused);
        OrderSpec bare;
        bare.no = QStringLiteral("A2");
        addOrder(bare);
        ReceivingWindow w;
        show(&w);
        ui::SheetGrid* s = w.linesSheet();
        QCOMPARE(w.LineCount, 1);
        s->setTextRC(1, col, QStringLiteral("5"));
        msg->clear();
        QCOMPARE(pasteSheetCellSaying(&w, s, 1, col, pasted), refusedPaste(refused));
        QCOMPARE(s->TextRC(1, col), cell);
        QCOMPARE(msg->texts(), QStringList{});
    }

    // A weight of digits and points that is no number is refused in its cell at F8, that
    // refusal the only word, nothing stored, the clerk left in the cell with the text; a cut
    // that leaves no number is kept for the clerk to correct, its message the only word.
    void weightReadWhole_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("two points") << "1.2.3"
                                    << "「第 1 列的磅數」不是正確的數字, 無法儲存!";
        QTest::newRow("a point alone") << "."
                                       << "「第 1 列的磅數」不是正確的數字, 無法儲存!";
        QTest::newRow("past 10 bytes, no number") << "1.2.3.4.5.6"
                                                  << "最多只可輸入10個字!";
    }
    void weightReadWhole() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        OrderSpec bare;
        bare.no = QStringLiteral("A2");
        addOrder(bare);
        ReceivingWindow w;
        show(&w);
        ui::SheetGrid* s = w.linesSheet();
        typeSheetCell(s, 1, rc::磅數, typed, Qt::Key_Shift); // the editor stays open
        QVERIFY(sheetEditor(s));
        msg->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{message});
        QVERIFY(sheetEditor(s));
        QCOMPARE(sheetEditor(s)->text(), typed);
        QCOMPARE(count(QStringLiteral(R"(SELECT COUNT(*) FROM "收紙收版資料")")), 0);
    }

    void saveRefusals() {
        ReceivingWindow w;
        show(&w);
        QCOMPARE(msg->last(), QStringLiteral("資料庫中沒有符合條件的資料！"));
        QTest::keyClick(&w, Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("至少要有一筆到紙到版資料才可儲存!"));
        w.dateBox()->setText(QStringLiteral("1151301"));
        QTest::keyClick(&w, Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("「日期」輸入錯誤!"));
        QCOMPARE(count(QStringLiteral(R"(SELECT COUNT(*) FROM "收紙收版資料")")), 0);
    }

    void openedFromOrderWindowKeepsViewOff() {
        ReceivingWindow fromOrder(true);
        QVERIFY(!fromOrder.findChild<QPushButton*>(QStringLiteral("scmd看此記錄"))->isEnabled());
        ReceivingWindow own;
        QVERIFY(own.findChild<QPushButton*>(QStringLiteral("scmd看此記錄"))->isEnabled());
    }

    void inkRegisterAddSavePreview() {
        production::InkRegisterWindow w;
        show(&w);
        QCOMPARE(msg->last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        QTest::keyClick(&w, Qt::Key_F1);
        auto* number = w.findChild<QLineEdit*>(QStringLiteral("txt單號"));
        QCOMPARE(number->text(), QStringLiteral("115120001"));
        QLineEdit* customer = w.customerField()->box();
        customer->setFocus();
        QTest::keyClicks(customer, QStringLiteral("c01"));
        QTest::keyClick(customer, Qt::Key_Return);
        QCOMPARE(customer->text(), QStringLiteral("C01"));
        QCOMPARE(w.customerField()->nameLabel()->text(), QStringLiteral("大華"));
        w.findChild<QLineEdit*>(QStringLiteral("txt印件名稱"))
            ->setText(QStringLiteral("一二三四五六七八九十甲乙丙"));
        testsupport::screenshot(&w, QStringLiteral("ink_register.png"));
        msg->clear();
        QTest::keyClick(&w, Qt::Key_F8);
        QCOMPARE(msg->texts().value(0), QStringLiteral("資料儲存完畢!"));
        QCOMPARE(w.Mode, QStringLiteral("修改"));
        QCOMPARE(count(QStringLiteral(R"(SELECT COUNT(*) FROM "墨控檔案" WHERE "客戶代號" = 'C01')")), 1);

        QList<report::Document> shown;
        const report::Delivery previous =
            report::setDeliveryForTests([&](const report::Document& d, bool, QWidget*) { shown << d; });
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(w.Mode, QStringLiteral("列印"));
        w.findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
        report::setDeliveryForTests(previous);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("一二三四五六七八九十甲乙 丙")));
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("大華印刷股份有限公司")));
    }

    // The order of the lines (排序) is the window's, chosen for every sheet it shows: a page with no
    // record keeps it, so a sheet reached after one shows and stores its lines as reached any other way.
    void theOrderChosenOutlastsAPageWithNoRecord() {
        for (const char* no : {"A1", "A2", "A3"}) {
            OrderSpec o;
            o.no = QString::fromUtf8(no);
            addOrder(o);
        }
        const std::pair<int, QString> paper{rc::紙到, QStringLiteral("V")}, plates{rc::版到, QStringLiteral("V")};
        production::SaveReceiving(newRecord({row(QStringLiteral("A3"), {paper})}, QStringLiteral("1151217001")));
        // A1's paper come and A2's plates: A1 lists after A2 where the sheets list what has not come first.
        production::SaveReceiving(
            newRecord({row(QStringLiteral("A1"), {paper}), row(QStringLiteral("A2"), {plates})}, QStringLiteral("1151217002")));
        const auto stored = [] {
            QSqlQuery q = db::exec(QStringLiteral(
                R"(SELECT "序", "訂單單號" FROM "收紙收版明細" WHERE "單號" = '1151217002' ORDER BY "序")"));
            QStringList lines;
            while (q.next())
                lines << q.value(0).toString() + u'=' + q.value(1).toString();
            return lines;
        };
        ReceivingWindow w;
        show(&w);
        auto* neither = w.findChild<QRadioButton*>(QStringLiteral("sopt排序(2)"));
        QVERIFY(neither->isChecked());
        w.clickButton(QStringLiteral("edit"));
        QCOMPARE(w.numberBox()->text(), QStringLiteral("1151217002"));
        ui::SheetGrid* s = w.linesSheet();
        QCOMPARE(s->TextRC(1, rc::訂單單號), QStringLiteral("A2"));

        QTest::keyClick(&w, Qt::Key_PageUp);
        QCOMPARE(w.numberBox()->text(), QStringLiteral("1151217001"));
        for (const char* table : {"收紙收版明細", "收紙收版資料"})
            db::exec(QStringLiteral(R"(DELETE FROM %1 WHERE "單號" = '1151217001')")
                         .arg(db::ident(QString::fromUtf8(table))));
        msg->answers = {true};
        w.clickButton(QStringLiteral("reload"));
        QVERIFY(w.showsNoRecord());
        QVERIFY(neither->isChecked());
        QTest::keyClick(&w, Qt::Key_PageDown);
        QCOMPARE(w.numberBox()->text(), QStringLiteral("1151217002"));
        QVERIFY(neither->isChecked());
        QCOMPARE(s->TextRC(1, rc::訂單單號), QStringLiteral("A2"));
        QCOMPARE(s->TextRC(2, rc::訂單單號), QStringLiteral("A1"));
        msg->clear();
        msg->answers = {true};
        QTest::keyClick(&w, Qt::Key_F8);
        QCOMPARE(msg->texts().value(1), QStringLiteral("資料更新完畢!"));
        // Stored in the order shown, as a save of the sheet opened anew stores it.
        QCOMPARE(stored(), (QStringList{"1=A2", "2=A1"}));
        // Stored, the sheet is clean: leaving asks only the window's question; a change typed after
        // it is asked about.
        const QString leave = QStringLiteral("確定離開收紙收版作業嗎？");
        msg->clear();
        msg->answers = {false};
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(msg->texts(), QStringList{leave});
        w.dateBox()->setFocus();
        w.dateBox()->selectAll();
        QTest::keyClicks(w.dateBox(), QStringLiteral("1151218"));
        msg->clear();
        msg->answers = {true, false};
        QTest::keyClick(w.dateBox(), Qt::Key_Escape);
        QCOMPARE(msg->texts(), (QStringList{leave, QStringLiteral("資料尚未儲存, 確定放棄修改嗎?")}));
        QVERIFY(w.isVisible());
    }
};

ZANTHE_TEST_CLASS(ReceivingWindowTest)
#include "receiving_window_test.moc"
