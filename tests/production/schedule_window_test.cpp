// The schedule window offscreen: the open orders listed on opening, sequenced by
// clicks, a job split onto a second press chosen from the drop-down, a vendor by
// F9, saved with F8, found on the query page and back, previewed through 直印.

#include "../ui/ui_testkit.h"
#include "core/state.h"
#include "production/schedule_print.h"
#include "production/schedule_window.h"
#include "report/preview.h"
#include "schedule_fixture.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "window_helpers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>
#include <memory>

using namespace scheduletest;
using production::ScheduleWindow;

namespace {
void pickFirstRow(QDialog* d) {
    auto* grid = d->findChild<ui::ListGrid*>();
    QVERIFY(grid && grid->rowCount() > 0);
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Return);
}
} // namespace

class ScheduleWindowTest : public ScheduleTestCase {
    Q_OBJECT
    std::unique_ptr<ScheduleWindow> w;
    std::unique_ptr<ScriptedMessages> msg;

    void open() {
        w = std::make_unique<ScheduleWindow>();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    ui::SheetGrid* sheet() { return w->linesSheet(); }
    void click(int row, int col) {
        sheet()->SetActiveCell(row, col);
        emit sheet()->clicked(row, col);
    }

private Q_SLOTS:
    void init() {
        ScheduleTestCase::init();
        msg = std::make_unique<ScriptedMessages>();
        app::state().SystemSettings.Setting13 = QStringLiteral("0");
        app::state().SystemSettings.Setting15 = QStringLiteral("0");
        const QStringList cols{"代號", "類別", "內容"};
        for (const char* press : {"1", "2", "3"})
            testsupport::insertRow("片語資料", cols,
                                   QStringList{QStringLiteral("J-00") + press, "J-車別", press});
        addVendor(QStringLiteral("V1"), QStringLiteral("永豐"));
        testsupport::insertRow("公司基本資料", QStringList{"公司名稱"}, QStringList{"大華印刷"});
        for (const char* no : {"A001", "A002", "A003"})
            addOrder({QString::fromUtf8(no), QStringLiteral("C01"), QStringLiteral("1")});
    }
    void cleanup() {
        w.reset();
        msg.reset();
        ScheduleTestCase::cleanup();
    }
    void composeSaveFindAndPreview();
    void saveChecks();
    void editWithoutSchedule();
    void hoursVendorCodeAndLockedOrder();
    void queryConditionsRememberedAndOpen();
    void pastesTakeTheColumnsKeys_data();
    void pastesTakeTheColumnsKeys();
    void figuresReadWhole_data();
    void figuresReadWhole();
    void theOrderChosenOutlastsAPageWithNoRecord();
};

void ScheduleWindowTest::composeSaveFindAndPreview() {
    open();
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QCOMPARE(w->DetailRowCount, 3);
    QCOMPARE(w->dateBox()->text(), QStringLiteral("1040815"));
    QVERIFY(w->numberBox()->text().isEmpty());
    QVERIFY(!w->button(QStringLiteral("直印"))->isEnabled());
    QVERIFY(!w->button(QStringLiteral("print"))->isVisible());
    testsupport::screenshot(w.get(), QStringLiteral("schedule.png"));

    // Sequencing by clicks; a filled cell keeps its number.
    click(2, sc::序);
    click(1, sc::序);
    click(1, sc::序);
    QCOMPARE(sheet()->TextRC(2, sc::序), QStringLiteral("1"));
    QCOMPARE(sheet()->TextRC(1, sc::序), QStringLiteral("2"));
    click(1, sc::紙到);
    QCOMPARE(sheet()->TextRC(1, sc::紙到), QStringLiteral("V"));
    click(1, sc::完工);
    QCOMPARE(sheet()->TextRC(1, sc::完工), QStringLiteral("Y"));
    click(1, sc::完工);
    QCOMPARE(sheet()->TextRC(1, sc::完工), QStringLiteral("N"));

    // Split row 1 onto press 2.
    msg->answers = {true};
    click(1, sc::分車);
    QCOMPARE(msg->last(), QStringLiteral("是否確定分車?"));
    QCOMPARE(w->DetailRowCount, 4);
    QCOMPARE(sheet()->TextRC(4, sc::訂單單號), QStringLiteral("A001"));
    QVERIFY(sheet()->TextRC(4, sc::序).isEmpty() && sheet()->TextRC(4, sc::車別).isEmpty());
    sheet()->SetActiveCell(4, sc::車別);
    QListWidget* list = sheet()->dropDown();
    QVERIFY(list);
    QCOMPARE(list->count(), 4); // the cell's text first, then 1, 2, 3
    emit sheet()->dropDownChanged(2);
    QCOMPARE(sheet()->TextRC(4, sc::車別), QStringLiteral("2"));
    click(4, sc::序);
    QCOMPARE(sheet()->TextRC(4, sc::序), QStringLiteral("3"));
    QVERIFY(w->subToolbar()->actions().first()->isEnabled()); // 耗時 follows a row with an order

    // A typed sequence resets the counter; a 4-digit colour count is refused in its cell with a
    // notice, never cut into another count.
    typeSheetCell(sheet(), 3, sc::序, QStringLiteral("7"));
    QCOMPARE(sheet()->TextRC(3, sc::序), QStringLiteral("7"));
    QCOMPARE(w->SequenceCounter, 7);
    const QString colours = sheet()->TextRC(3, sc::正);
    typeSheetCell(sheet(), 3, sc::正, QStringLiteral("1234"));
    QCOMPARE(msg->last(), QStringLiteral("最多只可輸入3個字!"));
    QVERIFY(sheetEditor(sheet()));
    QCOMPARE(sheetEditor(sheet())->text(), QStringLiteral("1234"));
    QCOMPARE(sheet()->TextRC(3, sc::正), colours);
    QTest::keyClick(sheetEditor(sheet()), Qt::Key_Escape);
    // A letter in a number column is refused.
    typeSheetCell(sheet(), 3, sc::台, QStringLiteral("x"));
    QCOMPARE(sheet()->TextRC(3, sc::台), QStringLiteral("1"));

    // Vendor by F9.
    sheet()->setFocus();
    sheet()->SetActiveCell(1, sc::載貨廠商);
    testsupport::onNextModal(pickFirstRow);
    QTest::keyClick(sheet(), Qt::Key_F9);
    QCOMPARE(sheet()->TextRC(1, sc::載貨廠商), QStringLiteral("永豐"));
    QCOMPARE(sheet()->TextRC(1, sc::廠商代號), QStringLiteral("V1"));

    // F8 saves and shows the schedule in edit mode.
    msg->clear();
    QTest::keyClick(w.get(), Qt::Key_F8);
    QCOMPARE(msg->texts().value(0), QStringLiteral("資料儲存完畢!"));
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(w->numberBox()->text(), QStringLiteral("1040815001"));
    QCOMPARE(lineCount(QStringLiteral("1040815001")), 4);
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("車別")), QStringLiteral("2"));
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("下游加工")), QStringLiteral("永豐"));
    QVERIFY(w->button(QStringLiteral("直印"))->isEnabled());

    // F2 lists the lines; 回前畫面 goes back to edit mode.
    QTest::keyClick(w.get(), Qt::Key_F2);
    QCOMPARE(w->Mode, QStringLiteral("查詢"));
    QCOMPARE(w->listGrid()->rowCount(), 4);
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("4"));
    w->findChild<QPushButton*>(QStringLiteral("scmd回前畫面_查詢"))->click();
    QCOMPARE(w->Mode, QStringLiteral("修改"));

    // 直印: the chooser offers 表1 and 表2; preview lays out a page per press.
    int pages = 0;
    bool portraitOnly = false;
    testsupport::onNextModal([&](QDialog* chooser) {
        portraitOnly = chooser->findChild<QWidget*>(QStringLiteral("pic直印"))->isVisible() &&
                       !chooser->findChild<QWidget*>(QStringLiteral("pic橫印"))->isVisible() &&
                       chooser->findChild<QRadioButton*>(QStringLiteral("sopt選擇報表(0)"))->isChecked();
        testsupport::onNextModal([&](QDialog* preview) {
            pages = static_cast<report::PreviewWindow*>(preview)->pageCount();
            preview->reject();
        });
        chooser->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
        chooser->findChild<QPushButton*>(QStringLiteral("ssc回前畫面"))->click();
    });
    w->clickButton(QStringLiteral("直印"));
    QVERIFY(portraitOnly);
    QCOMPARE(pages, 2);
}

void ScheduleWindowTest::saveChecks() {
    open();
    QTest::keyClick(w.get(), Qt::Key_F8);
    QCOMPARE(msg->last(), QStringLiteral("至少要有一筆確認明細資料才可儲存!"));
    w->dateBox()->setText(QStringLiteral("1041301"));
    QTest::keyClick(w.get(), Qt::Key_F8);
    QCOMPARE(msg->last(), QStringLiteral("「日期」輸入錯誤!"));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "排程資料")")).toInt(), 0);
    // F4 prints nothing in this window.
    QTest::keyClick(w.get(), Qt::Key_F4);
    QCOMPARE(w->Mode, QStringLiteral("新增"));
}

void ScheduleWindowTest::editWithoutSchedule() {
    open();
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "序" = '5', "排序" = '5')"));
    w->clickButton(QStringLiteral("edit"));
    QCOMPARE(msg->last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    QVERIFY(!w->button(QStringLiteral("save"))->isEnabled());
    // Only the delete of the last schedule empties the orders' sequences.
    QCOMPARE(orderField(QStringLiteral("A001"), QStringLiteral("序")), QStringLiteral("5"));
}

void ScheduleWindowTest::hoursVendorCodeAndLockedOrder() {
    open();
    // 耗時 opens the press times of the chosen row's order.
    sheet()->SetActiveCell(2, sc::印件名稱);
    QString hoursOrder;
    testsupport::onNextModal([&](QDialog* d) {
        if (auto* l = d->findChild<QLabel*>(QStringLiteral("lbl訂單單號"))) hoursOrder = l->text();
        d->reject();
    });
    w->subToolbar()->actions().first()->trigger();
    QCOMPARE(hoursOrder, QStringLiteral("A002"));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));

    // A vendor code typed in 載貨廠商 is found without the lookup; Delete empties code and name.
    typeSheetCell(sheet(), 2, sc::載貨廠商, QStringLiteral("V1"));
    QCOMPARE(sheet()->TextRC(2, sc::載貨廠商), QStringLiteral("永豐"));
    QCOMPARE(sheet()->TextRC(2, sc::廠商代號), QStringLiteral("V1"));
    sheet()->setFocus();
    sheet()->SetActiveCell(2, sc::載貨廠商);
    QTest::keyClick(sheet(), Qt::Key_Delete);
    QVERIFY(sheet()->TextRC(2, sc::載貨廠商).isEmpty() && sheet()->TextRC(2, sc::廠商代號).isEmpty());

    // An audited order under Setting14 keeps its values; the closing message names it.
    app::state().SystemSettings.Setting14 = QStringLiteral("1");
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "審單" = 'V' WHERE "訂單單號" = 'A003')"));
    for (int r = 1; r <= 3; ++r)
        click(r, sc::序);
    msg->clear();
    QTest::keyClick(w.get(), Qt::Key_F8);
    app::state().SystemSettings.Setting14.clear();
    QVERIFY2(msg->texts().value(0).contains(QStringLiteral("A003")), qPrintable(msg->texts().join(u'|')));
    QCOMPARE(orderField(QStringLiteral("A003"), QStringLiteral("序")), QStringLiteral(""));
    QCOMPARE(orderField(QStringLiteral("A002"), QStringLiteral("序")), QStringLiteral("2"));
    QCOMPARE(lineCount(QStringLiteral("1040815001")), 3);
}

void ScheduleWindowTest::queryConditionsRememberedAndOpen() {
    QVector<ScheduleRow> rows = production::ListOpenOrders(production::ScheduleSort::OrderNumber);
    for (int i = 0; i < rows.size(); ++i)
        rows[i][sc::序 - 1] = QString::number(i + 1);
    production::SaveSchedule(newScheduleOf(rows, rows));
    open();
    // The sheet has the focus, where F2 edits the cell: the query key is the toolbar's.
    w->button(QStringLiteral("search"))->trigger();
    QCOMPARE(w->Mode, QStringLiteral("查詢"));
    auto* from = w->findChild<QLineEdit*>(QStringLiteral("txt查詢內容(1)"));
    auto* to = w->findChild<QLineEdit*>(QStringLiteral("txt查詢內容(2)"));
    QCOMPARE(from->text(), QStringLiteral("1040601"));
    QCOMPARE(to->text(), QStringLiteral("1040831"));
    QCOMPARE(w->listGrid()->rowCount(), 3);
    QCOMPARE(w->listGrid()->headerText(13), QStringLiteral("H排程單號"));

    // Order number: no dates; the texts of the run come back on the next entry.
    w->findChild<QPushButton*>(QStringLiteral("scmd查詢條件"))->click();
    w->findChild<QRadioButton*>(QStringLiteral("sopt查詢條件(1)"))->click();
    QVERIFY(!from->isVisible());
    w->queryPanel()->conditionBox()->setText(QStringLiteral("A002"));
    w->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
    QCOMPARE(w->listGrid()->rowCount(), 1);
    w->findChild<QPushButton*>(QStringLiteral("scmd回前畫面_查詢"))->click();
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QTest::keyClick(w.get(), Qt::Key_F2);
    QCOMPARE(w->queryPanel()->conditionBox()->text(), QStringLiteral("A002"));
    QCOMPARE(w->listGrid()->rowCount(), 1);

    w->findChild<QPushButton*>(QStringLiteral("scmd看此資料"))->click();
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(w->numberBox()->text(), QStringLiteral("1040815001"));
    QCOMPARE(w->DetailRowCount, 3);
}

// A paste into a cell takes only what typing there takes; anything else is refused whole, said
// on the status line, and the cell keeps what it held.
void ScheduleWindowTest::pastesTakeTheColumnsKeys_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("cell"); // empty: as before
    QTest::addColumn<QString>("refused");
    QTest::newRow("presses") << int(sc::台) << "2.5"
                             << "2.5"
                             << "";
    QTest::newRow("negative presses") << int(sc::台) << "-1"
                                      << ""
                                      << "-";
    QTest::newRow("presses past the limit, Chinese") << int(sc::台) << "長長長長"
                                                     << ""
                                                     << "長";
    QTest::newRow("date with slashes") << int(sc::預交日期) << "115/1/2"
                                       << ""
                                       << "/";
    QTest::newRow("finished in small letters") << int(sc::完工) << "y"
                                               << ""
                                               << "y";
}

void ScheduleWindowTest::pastesTakeTheColumnsKeys() {
    QFETCH(int, col);
    QFETCH(QString, pasted);
    QFETCH(QString, cell);
    QFETCH(QString, refused);
    open();
    const QString before = sheet()->TextRC(1, col);
    msg->clear();
    QCOMPARE(pasteSheetCellSaying(w.get(), sheet(), 1, col, pasted), refusedPaste(refused));
    QCOMPARE(sheet()->TextRC(1, col), cell.isEmpty() ? before : cell);
    QCOMPARE(msg->texts(), QStringList{});
}

// A figure of digits and points that is no number is refused in its cell at F8, that refusal
// the only word, nothing stored, the clerk left in the cell with the text; a plain figure
// stays as typed, rounded to its places.
void ScheduleWindowTest::figuresReadWhole_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell"); // empty: refused
    QTest::newRow("sequence with a decimal") << int(sc::序) << "1.2"
                                             << "1.2";
    QTest::newRow("sequence a point alone") << int(sc::序) << "."
                                            << "";
    QTest::newRow("presses of two points") << int(sc::台) << "1.2.3"
                                           << "";
    QTest::newRow("presses rounded") << int(sc::台) << "2.345"
                                     << "2.35";
}

void ScheduleWindowTest::figuresReadWhole() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    open();
    typeSheetCell(sheet(), 1, col, typed, Qt::Key_Shift); // the editor stays open
    QVERIFY(sheetEditor(sheet()));
    msg->clear();
    if (!cell.isEmpty()) {
        QTest::keyClick(sheetEditor(sheet()), Qt::Key_Tab);
        QCOMPARE(msg->texts(), QStringList());
        QCOMPARE(sheet()->TextRC(1, col), cell);
        return;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    QCOMPARE(
        msg->texts(),
        QStringList{QStringLiteral("「第 1 列的%1」不是正確的數字, 無法儲存!").arg(sheet()->ColText(col))});
    QVERIFY(sheetEditor(sheet()));
    QCOMPARE(sheetEditor(sheet())->text(), typed);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "排程資料")")).toInt(), 0);
}

// The order of the lines (排序) is the window's, chosen for every schedule it shows: a page with no
// record keeps it, so a schedule reached after one shows and stores its press order as reached any
// other way.
void ScheduleWindowTest::theOrderChosenOutlastsAPageWithNoRecord() {
    QVector<ScheduleRow> listed = production::ListOpenOrders(production::ScheduleSort::OrderNumber);
    QVector<ScheduleRow> first{*rowOf(listed, QStringLiteral("A001"))};
    first[0][sc::序 - 1] = QStringLiteral("1");
    production::SaveSchedule(newScheduleOf(listed, first)); // 1040815001
    // A003 goes on the press before A002: the sheet's first line, though its number is the greater.
    QVector<ScheduleRow> second;
    for (const char* no : {"A003", "A002"})
        second << *rowOf(listed, QString::fromUtf8(no));
    second[0][sc::序 - 1] = QStringLiteral("1");
    second[1][sc::序 - 1] = QStringLiteral("2");
    production::SaveSchedule(newScheduleOf(listed, second)); // 1040815002
    const auto stored = [] {
        QSqlQuery q = db::exec(QStringLiteral(
            R"(SELECT "序", "訂單單號" FROM "排程明細" WHERE "排程單號" = '1040815002' ORDER BY "序")"));
        QStringList lines;
        while (q.next())
            lines << q.value(0).toString() + u'=' + q.value(1).toString();
        return lines;
    };
    const QStringList asSaved = stored();
    QCOMPARE(asSaved, (QStringList{"1=A003", "2=A002"}));
    open();
    auto* bySequence = w->findChild<QRadioButton*>(QStringLiteral("sopt排序(0)"));
    w->clickButton(QStringLiteral("edit"));
    QCOMPARE(w->numberBox()->text(), QStringLiteral("1040815002"));
    QCOMPARE(sheet()->TextRC(1, sc::訂單單號), QStringLiteral("A003"));
    QVERIFY(bySequence->isChecked());

    QTest::keyClick(w.get(), Qt::Key_PageUp);
    QCOMPARE(w->numberBox()->text(), QStringLiteral("1040815001"));
    for (const char* table : {"排程明細", "排程資料"})
        db::exec(QStringLiteral(R"(DELETE FROM %1 WHERE "排程單號" = '1040815001')").arg(db::ident(QString::fromUtf8(table))));
    msg->answers = {true};
    w->clickButton(QStringLiteral("reload"));
    QVERIFY(w->showsNoRecord());
    QVERIFY(bySequence->isChecked());
    QTest::keyClick(w.get(), Qt::Key_PageDown);
    QCOMPARE(w->numberBox()->text(), QStringLiteral("1040815002"));
    QVERIFY(bySequence->isChecked());
    QCOMPARE(sheet()->TextRC(1, sc::訂單單號), QStringLiteral("A003"));
    QCOMPARE(sheet()->TextRC(2, sc::訂單單號), QStringLiteral("A002"));
    msg->clear();
    msg->answers = {true};
    QTest::keyClick(w.get(), Qt::Key_F8);
    QCOMPARE(msg->texts().value(1), QStringLiteral("資料更新完畢!"));
    QCOMPARE(stored(), asSaved);
    // Stored, the schedule is clean: leaving asks only the window's question; a change typed after
    // it is asked about.
    const QString leave = QStringLiteral("確定離開排程作業系統嗎？");
    msg->clear();
    msg->answers = {false};
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QCOMPARE(msg->texts(), QStringList{leave});
    w->dateBox()->setFocus();
    w->dateBox()->selectAll();
    QTest::keyClicks(w->dateBox(), QStringLiteral("1040816"));
    msg->clear();
    msg->answers = {true, false};
    QTest::keyClick(w->dateBox(), Qt::Key_Escape);
    QCOMPARE(msg->texts(), (QStringList{leave, QStringLiteral("資料尚未儲存, 確定放棄修改嗎?")}));
    QVERIFY(w->isVisible());
}

ZANTHE_TEST_CLASS(ScheduleWindowTest)
#include "schedule_window_test.moc"
