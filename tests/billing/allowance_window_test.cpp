// The allowance window offscreen: a certificate added (seller by Enter, buyer through the
// lookup, clerk, lines with a tax-class click), saved with F8, found on the query page and
// previewed; a failed save of a drawn number leaves the number field empty; every cell is
// aligned by its own column's heading.

#include "../ui/ui_testkit.h"
#include "billing/allowance_sheet.h"
#include "billing/allowance_store.h"
#include "billing/allowance_window.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "report/preview.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

using billing::AllowanceWindow;
using testsupport::insertRow;

namespace {
const QString kWindowDay = QStringLiteral("1151217");

// The cells not aligned as their own column's heading says: 品名 not centred, every other
// column centred. A cell that was never made counts as misaligned.
QStringList misalignedCells(const ui::SheetGrid* s) {
    QStringList out;
    for (int r = 1; r <= s->MaxRow(); ++r)
        for (int c = 1; c <= s->MaxCol(); ++c) {
            const QTableWidgetItem* it = s->item(r - 1, c - 1);
            const int align = it ? it->data(Qt::TextAlignmentRole).toInt() : -1;
            const bool item = s->ColText(c) == QStringLiteral("品名");
            if (item ? align < 0 || (align & Qt::AlignHCenter) : align != int(Qt::AlignCenter))
                out << QStringLiteral("row %1 col %2 %3: %4").arg(r).arg(c).arg(s->ColText(c)).arg(align);
        }
    return out;
}

void clickCell(ui::SheetGrid* s, int row, int col) {
    s->SetActiveCell(row, col);
    QTest::mouseClick(s->viewport(), Qt::LeftButton, {},
                      s->visualRect(s->model()->index(row - 1, col - 1)).center());
}
} // namespace

class AllowanceWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
    std::unique_ptr<AllowanceWindow> w;
    std::unique_ptr<ScriptedMessages> msg;

    void open() {
        w = std::make_unique<AllowanceWindow>();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2026, 12, 17));
        msg = std::make_unique<ScriptedMessages>();
        app::state().UserRights.UserSalesCode = QStringLiteral("E1");
        app::state().UserRights.CurrentUserName = QStringLiteral("王小明");
        insertRow("客戶資料",
                  QStringList{"客戶代號", "客戶簡稱", "客戶全銜", "統一編號", "郵遞區號", "通訊地址"},
                  QStringList{"C01", "甲印刷", "甲印刷有限公司", "12345678", "100", "台北市中正路1號"});
        insertRow("廠商資料",
                  QStringList{"廠商代號", "廠商簡稱", "廠商全銜", "統一編號", "郵遞區號", "通訊地址"},
                  QStringList{"V01", "乙紙業", "乙紙業股份有限公司", "87654321", "220", "新北市板橋區"});
        insertRow("業務資料", QStringList{"業務員代號", "業務員名稱"}, QStringList{"E1", "王小明"});
    }
    void cleanup() {
        w.reset();
        msg.reset();
        testsupport::pinTestDay();
        app::state().UserRights = {};
        testsupport::DbTestCase::cleanup();
    }
    void addSaveFindPreview();
    void failedSaveLeavesNoDrawnNumber();
    void pastesTakeTheColumnsKeys_data();
    void pastesTakeTheColumnsKeys();
    void refusedLineEntryStopsTheSave_data();
    void refusedLineEntryStopsTheSave();
    void shownAsTaken();
    void cellsTakeTheirOwnHeadingsAlignment();
    void cellsAlignOnAnyGridWidth_data();
    void cellsAlignOnAnyGridWidth();
};

// Every cell of every row is aligned by its own column's heading, from the window's opening
// through a saved certificate, a new one, the saved one loaded again and a line deleted.
void AllowanceWindowTest::cellsTakeTheirOwnHeadingsAlignment() {
    open();
    ui::SheetGrid* s = w->sheet();
    QCOMPARE(s->MaxCol(), 14);
    QCOMPARE(s->ColText(7), QStringLiteral("品名"));
    QCOMPARE(misalignedCells(s), QStringList());
    w->partyCode(0)->setText(QStringLiteral("甲印刷"));
    QTest::keyClick(w->partyCode(0), Qt::Key_Return);
    typeSheetCell(s, 1, 7, QStringLiteral("紙張"));
    typeSheetCell(s, 1, 10, QStringLiteral("100"));
    typeSheetCell(s, 2, 7, QStringLiteral("油墨"));
    typeSheetCell(s, 2, 10, QStringLiteral("200"));
    QCOMPARE(misalignedCells(s), QStringList());
    msg->clear();
    QTest::keyClick(w.get(), Qt::Key_F8);
    QCOMPARE(msg->last(), QStringLiteral("資料儲存完畢!"));
    QCOMPARE(misalignedCells(s), QStringList());

    w->clickButton("add");
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QCOMPARE(s->TextRC(1, 7), QString());
    QCOMPARE(misalignedCells(s), QStringList());

    w->clickButton("edit");
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(w->ShownCode, kWindowDay + "001");
    QCOMPARE(s->TextRC(2, 7), QStringLiteral("油墨"));
    QCOMPARE(misalignedCells(s), QStringList());
    s->setFocus();
    s->SetActiveCell(1, 7);
    w->findChild<QPushButton*>(QStringLiteral("scmd刪除"))->click();
    QCOMPARE(s->TextRC(1, 7), QStringLiteral("油墨"));
    QCOMPARE(misalignedCells(s), QStringList());
}

// The sheet on a grid with a column fewer or more than it has headings: each cell still takes
// its own column's heading, and nothing is read past the headings.
void AllowanceWindowTest::cellsAlignOnAnyGridWidth_data() {
    QTest::addColumn<int>("columns");
    QTest::newRow("a column short") << 13;
    QTest::newRow("as many as headings") << 14;
    QTest::newRow("a column more") << 15;
}

void AllowanceWindowTest::cellsAlignOnAnyGridWidth() {
    QFETCH(int, columns);
    ui::SheetGrid grid(5, columns);
    billing::AllowanceSheet sheet(&grid);
    QCOMPARE(grid.ColText(7), QStringLiteral("品名"));
    QCOMPARE(misalignedCells(&grid), QStringList());
}

// A paste into a line takes only what typing there takes; anything else is refused whole,
// said on the status line, and the cell keeps what it held.
void AllowanceWindowTest::pastesTakeTheColumnsKeys_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("cell"); // 5 before
    QTest::addColumn<QString>("refused");
    // clang-format off
    QTest::newRow("quantity")              << 8  << "3"    << "3" << "";
    QTest::newRow("quantity with decimals") << 8 << "2.5"  << "5" << ".";
    QTest::newRow("negative price")        << 9  << "-12"  << "5" << "-";
    QTest::newRow("amount grouped")        << 10 << "1,000" << "5" << ",";
    // clang-format on
}

void AllowanceWindowTest::pastesTakeTheColumnsKeys() {
    QFETCH(int, col);
    QFETCH(QString, pasted);
    QFETCH(QString, cell);
    QFETCH(QString, refused);
    open();
    ui::SheetGrid* s = w->sheet();
    s->setTextRC(1, 7, QStringLiteral("紙張"));
    s->setTextRC(1, col, QStringLiteral("5"));
    msg->clear();
    QCOMPARE(pasteSheetCellSaying(w.get(), s, 1, col, pasted), refusedPaste(refused));
    QCOMPARE(s->TextRC(1, col), cell);
}

// F8 ends the line's edit first: an entry the cell refuses is the only box, nothing is stored
// and the clerk is in the cell with the text.
void AllowanceWindowTest::refusedLineEntryStopsTheSave_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("price with two points") << 9  << "1.2.3"       << "「第 1 列的單價」不是正確的數字, 無法儲存!";
    QTest::newRow("price a lone point")    << 9  << "."           << "「第 1 列的單價」不是正確的數字, 無法儲存!";
    QTest::newRow("quantity, not cut")     << 8  << "12345678901" << "最多只可輸入10個字元!";
    QTest::newRow("invoice number, not cut") << 6 << "123456789"  << "最多只可輸入8個字!";
    // clang-format on
}

void AllowanceWindowTest::refusedLineEntryStopsTheSave() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    open();
    w->partyCode(0)->setText(QStringLiteral("甲印刷"));
    QTest::keyClick(w->partyCode(0), Qt::Key_Return);
    ui::SheetGrid* s = w->sheet();
    typeSheetCell(s, 1, 7, QStringLiteral("紙張"));
    typeSheetCell(s, 1, col, typed, Qt::Key_Shift); // the editor left open
    msg->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    QCOMPARE(msg->texts(), QStringList{message});
    QVERIFY(sheetEditor(s));
    QCOMPARE(sheetEditor(s)->text(), typed);
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "折讓證明單資料")").toInt(), 0);
}

// What a cell or a total shows is what is taken: an invoice's number in capitals as it is
// typed, a total of eleven digits whole; a line whose amount its column cannot hold (twelve
// digits in ten) is refused in the cell typed, never taken cut.
void AllowanceWindowTest::shownAsTaken() {
    open();
    ui::SheetGrid* s = w->sheet();
    typeSheetCell(s, 1, 6, QStringLiteral("ab123456"), Qt::Key_Shift);
    QVERIFY(sheetEditor(s));
    QCOMPARE(sheetEditor(s)->text(), QStringLiteral("AB123456"));
    QTest::keyClick(sheetEditor(s), Qt::Key_Tab);
    QCOMPARE(s->TextRC(1, 6), QStringLiteral("AB123456"));
    typeSheetCell(s, 1, 8, QStringLiteral("1234567890"));
    msg->clear();
    typeSheetCell(s, 1, 9, QStringLiteral("100"));
    QCOMPARE(msg->texts(),
             QStringList{QStringLiteral("「第 1 列的金額」算出的 123456789000 已超過欄位長度, 無法儲存!")});
    QVERIFY(sheetEditor(s));
    QCOMPARE(sheetEditor(s)->text(), QStringLiteral("100"));
    QCOMPARE(s->TextRC(1, 10), QStringLiteral("0")); // as the quantity alone left it
    QTest::keyClick(sheetEditor(s), Qt::Key_Escape);
    typeSheetCell(s, 1, 10, QStringLiteral("9999999999"));
    typeSheetCell(s, 2, 10, QStringLiteral("9999999999"));
    QTRY_COMPARE(w->totalBox()->text(), QStringLiteral("19999999998"));
}

void AllowanceWindowTest::addSaveFindPreview() {
    open();
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QCOMPARE(w->dateBox()->text(), kWindowDay);
    QCOMPARE(w->clerkCode()->text(), QStringLiteral("E1"));
    QCOMPARE(w->clerkName()->text(), QStringLiteral("王小明"));
    QCOMPARE(w->sheet()->TextRC(1, 1), QStringLiteral("3"));
    QCOMPARE(QApplication::focusWidget(), w->partyCode(0));

    // Seller: the short name typed and Enter.
    w->partyCode(0)->setText(QStringLiteral("甲印刷"));
    QTest::keyClick(w->partyCode(0), Qt::Key_Return);
    QCOMPARE(w->partyCode(0)->text(), QStringLiteral("C01"));
    QCOMPARE(w->partyFullName(0)->text(), QStringLiteral("甲印刷有限公司"));
    QCOMPARE(w->partyAddress(0)->text(), QStringLiteral("100 台北市中正路1號"));
    QCOMPARE(w->partyTaxId(0)->text(), QStringLiteral("12345678"));

    // Buyer: a vendor through the lookup's 廠商 option.
    testsupport::onNextModal([](QDialog* d) {
        QCOMPARE(d->objectName(), QStringLiteral("frm對象輔助視窗"));
        d->findChild<QRadioButton*>(QStringLiteral("opt來源_1"))->click();
        QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Return);
    });
    w->partyButton(1)->click();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(w->partyCode(1)->text(), QStringLiteral("V01"));
    QCOMPARE(w->partyShortName(1)->text(), QStringLiteral("乙紙業"));
    QCOMPARE(w->partyAddress(1)->text(), QStringLiteral("220 新北市板橋區"));

    // Clerk: found by name, shown by code.
    w->clerkCode()->setText(QStringLiteral("王小明"));
    w->clerkName()->clear();
    w->clerkCode()->setFocus();
    QTest::keyClick(w->clerkCode(), Qt::Key_Return);
    QCOMPARE(w->clerkCode()->text(), QStringLiteral("E1"));
    QCOMPARE(w->clerkName()->text(), QStringLiteral("王小明"));

    // Lines: 3 × 12.346 gives 12.35 and 37.05, taxed 2; a second line made zero-rated, then taxed again.
    ui::SheetGrid* s = w->sheet();
    typeSheetCell(s, 1, 7, QStringLiteral("紙張"));
    typeSheetCell(s, 1, 8, QStringLiteral("3"));
    typeSheetCell(s, 1, 9, QStringLiteral("12.346"));
    QCOMPARE(s->TextRC(1, 9), QStringLiteral("12.35"));
    QCOMPARE(s->TextRC(1, 10), QStringLiteral("37.05"));
    QCOMPARE(s->TextRC(1, 11), QStringLiteral("2"));
    QCOMPARE(s->TextRC(1, 12), QStringLiteral("V"));
    typeSheetCell(s, 2, 10, QStringLiteral("1000"));
    QCOMPARE(s->TextRC(2, 11), QStringLiteral("0")); // the default 應稅 comes after the tax
    QCOMPARE(s->TextRC(2, 12), QStringLiteral("V"));
    QCOMPARE(s->TextRC(2, 1), QStringLiteral("3"));
    clickCell(s, 2, 13);
    QCOMPARE(s->TextRC(2, 12), QString());
    QCOMPARE(s->TextRC(2, 13), QStringLiteral("V"));
    clickCell(s, 2, 12);
    QCOMPARE(s->TextRC(2, 11), QStringLiteral("50"));
    QCOMPARE(s->TextRC(2, 13), QString());
    QTRY_COMPARE(w->totalBox()->text(), QStringLiteral("1037.05"));
    QTRY_COMPARE(w->taxTotalBox()->text(), QStringLiteral("52"));
    // Enter in a cell commits and moves on like Tab.
    s->setFocus();
    s->SetActiveCell(2, 7);
    QTest::keyClick(s, Qt::Key_A);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(s->TextRC(2, 7), QStringLiteral("a"));
    QCOMPARE(s->Col(), 8);
    // A third row cannot be typed under an empty one.
    msg->clear();
    typeSheetCell(s, 4, 7, QStringLiteral("x"));
    QCOMPARE(msg->last(), QStringLiteral("前一列資料尚未輸入!"));
    QCOMPARE(s->TextRC(4, 7), QString());
    QCOMPARE(w->lines()->LineCount, 2);

    QTest::keyClick(w.get(), Qt::Key_F8);
    QCOMPARE(msg->last(), QStringLiteral("資料儲存完畢!"));
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(w->numberBox()->text(), kWindowDay + "001");
    const auto stored = billing::readCertificate(kWindowDay + "001");
    QVERIFY(stored);
    QCOMPARE(stored->lines.size(), 2);
    QCOMPARE(stored->合計, 1037.05);
    QCOMPARE(stored->稅額合計, 52.0);
    QCOMPARE(stored->party[1].code, QStringLiteral("V01"));
    QCOMPARE(stored->作業人員, QStringLiteral("王小明"));

    // The query page lists its two lines; 看此資料 opens it again.
    w->clickButton("add");
    QTest::keyClick(w.get(), Qt::Key_F2);
    QCOMPARE(w->Mode, QStringLiteral("查詢"));
    QCOMPARE(w->queryDate(0)->text(), QStringLiteral("1151001"));
    QCOMPARE(w->queryDate(1)->text(), QStringLiteral("1151231"));
    QCOMPARE(w->listGrid()->rowCount(), 2);
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("2"));
    w->listGrid()->setCurrentCell(1, 0);
    w->findChild<QPushButton*>(QStringLiteral("scmd看此資料"))->click();
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(w->ShownCode, kWindowDay + "001");
    QCOMPARE(w->partyFullName(1)->text(), QStringLiteral("乙紙業股份有限公司"));
    testsupport::screenshot(w.get(), QStringLiteral("allowances.png"));

    // A condition that finds nothing keeps 看此資料 off, also after 取 消.
    QTest::keyClick(w.get(), Qt::Key_F2);
    w->findChild<QPushButton*>(QStringLiteral("scmd查詢條件"))->click();
    w->queryPanel()->conditionBox()->setText(QStringLiteral("nothing"));
    w->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
    QCOMPARE(w->listGrid()->rowCount(), 0);
    w->findChild<QPushButton*>(QStringLiteral("scmd查詢條件"))->click();
    w->findChild<QPushButton*>(QStringLiteral("scmd取消"))->click();
    QVERIFY(!w->queryPanel()->viewButton()->isEnabled());

    // Print page: this certificate, previewed on two pages.
    w->clickButton("edit");
    QTest::keyClick(w.get(), Qt::Key_F4);
    QCOMPARE(w->printPanel()->option(), 0);
    QCOMPARE(w->printPanel()->singleLabel()->text(), kWindowDay + "001");
    QCOMPARE(w->printPanel()->rangeBox(1)->text(), QStringLiteral("zzzzzzzzzz"));
    int pages = 0;
    testsupport::onNextModal([&pages](QDialog* d) {
        if (auto* preview = qobject_cast<report::PreviewWindow*>(d)) pages = preview->pageCount();
        d->reject();
    });
    w->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
    QCOMPARE(pages, 2);
}

void AllowanceWindowTest::failedSaveLeavesNoDrawnNumber() {
    insertRow("折讓證明單資料", QStringList{"流水單號", "日期"}, QStringList{kWindowDay + "999", kWindowDay});
    open();
    msg->clear();
    QTest::keyClick(w.get(), Qt::Key_F8);
    QCOMPARE(msg->lastTitle(), QStringLiteral("儲存錯誤"));
    QVERIFY2(msg->last().contains(kWindowDay), qPrintable(msg->last()));
    QCOMPARE(w->numberBox()->text(), QString());
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    // A typed number that exists is the key's duplicate.
    w->numberBox()->setText(kWindowDay + "999");
    QTest::keyClick(w.get(), Qt::Key_F8);
    QCOMPARE(msg->last(), QStringLiteral("單號重複!"));
    QCOMPARE(msg->lastTitle(), QStringLiteral("儲存錯誤"));
    QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "折讓證明單資料")").toInt(), 1);
}

ZANTHE_TEST_CLASS(AllowanceWindowTest)
#include "allowance_window_test.moc"
