// The daily press report window offscreen: a new report (operator by Enter, rows by
// order number and by F9, run stamps on a pinned clock, a price picked with F9, the
// maintenance notes), saved with F8 and found on the query page with F2; the sheet's
// entry guard, Delete and row delete.

#include "../ui/ui_testkit.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "production/press_report_dialogs.h"
#include "production/press_report_rules.h"
#include "production/press_report_sheet.h"
#include "production/press_report_store.h"
#include "production/press_report_window.h"
#include "report/page.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/code_field.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace production;
using testsupport::insertRow;

namespace {
void clickCell(ui::SheetGrid* s, int row, int col) {
    s->SetActiveCell(row, col);
    QTest::mouseClick(s->viewport(), Qt::LeftButton, {},
                      s->visualRect(s->model()->index(row - 1, col - 1)).center());
}
} // namespace

class PressReportWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
    std::unique_ptr<PressReportWindow> w;
    std::unique_ptr<ScriptedMessages> msg;
    QStringList pickerTexts;

    void open() {
        w = std::make_unique<PressReportWindow>();
        w->pickOrder = [this](const QString& text) -> std::optional<QStringList> {
            pickerTexts << text;
            return FetchOrder(QStringLiteral("O2"));
        };
        w->pickUnitPrice = [](const QString& customer) { return customer == u"C1" ? 12.5 : 0.0; };
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2015, 8, 15));
        core::setTimeForTests(QTime(8, 30));
        msg = std::make_unique<ScriptedMessages>();
        pickerTexts.clear();
        insertRow("業務資料", QStringList{"業務員代號", "業務員名稱"}, QStringList{"E1", "王小明"});
        insertRow("客戶資料", QStringList{"客戶代號", "客戶簡稱", "現金折扣率"},
                  QStringList{"C1", "甲公司", "95"});
        for (const char* no : {"O1", "O2"})
            insertRow("訂單作業",
                      QStringList{"訂單單號", "接單日期", "客戶代號", "印件名稱1", "開數1", "開數2",
                                  "用紙數量1", "色數正", "色數反", "台數", "完工數量2", "完工數量1",
                                  "另收小計1"},
                      QVariantList{no, "1040801", "C1", "月曆", "菊全", "4", 1250, "4", "0", "2", 3,
                                   QStringLiteral("令　數"), 50});
        insertRow("客戶單價明細", QStringList{"客戶代號", "印刷尺寸", "種類", "數量1", "數量2", "單價", "序"},
                  QVariantList{"C1", "菊全", QStringLiteral("令　數"), "1", "10", "100", 1});
        insertRow("片語資料", QStringList{"代號", "類別", "內容"}, QStringList{"01", "J-車別", "一號機"});
        insertRow("片語資料", QStringList{"代號", "類別", "內容"}, QStringList{"02", "L-班別", "早班"});
    }
    void cleanup() {
        w.reset();
        msg.reset();
        testsupport::pinTestDay();
        core::setTimeForTests({});
        testsupport::DbTestCase::cleanup();
    }
    void newReportSavedAndQueried();
    void sheetGuardsAndDeletes();
    void wrongTimeAnsweredByEnter();
    void refusedTimeNeverSaved_data();
    void refusedTimeNeverSaved();
    void pastesTakeTheColumnsKeys_data();
    void pastesTakeTheColumnsKeys();
    void maintenanceNotesMarker();
    void editWithoutReportsLocks();
    void pickerListsAndHandsBackTheOrder();
    void maintenanceDialogConfirmsOrCancels();
    void unitChosenFromTheList();
};

void PressReportWindowTest::newReportSavedAndQueried() {
    open();
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QCOMPARE(w->dateBox()->text(), QStringLiteral("1040815"));
    QCOMPARE(QApplication::focusWidget(), w->pressBox());
    QCOMPARE(w->pressBox()->count(), 2); // the empty item, then the presses
    w->pressBox()->setCurrentText(QStringLiteral("一號機"));
    w->shiftBox()->setCurrentText(QStringLiteral("早班"));

    // Operator by name and Enter: code and name, then the sheet's first cell.
    QLineEdit* op = w->operatorField()->box();
    op->setFocus();
    op->setText(QStringLiteral("王小明"));
    QTest::keyClick(op, Qt::Key_Return);
    QCOMPARE(op->text(), QStringLiteral("E1"));
    QCOMPARE(w->operatorField()->nameLabel()->text(), QStringLiteral("王小明"));

    // Row 1 by its order number: the order's run values, the unit in its short form.
    ui::SheetGrid* s = w->sheet();
    typeSheetCell(s, 1, kCol訂單單號, QStringLiteral("o1"));
    QTRY_COMPARE(s->TextRC(1, kCol客戶), QStringLiteral("甲公司"));
    QCOMPARE(s->TextRC(1, kCol訂單單號), QStringLiteral("O1"));
    QCOMPARE(s->TextRC(1, kCol單位), QStringLiteral("令"));
    QCOMPARE(s->TextRC(1, kCol另收金額), QStringLiteral("50"));
    QCOMPARE(w->lines()->DetailRowCount, 1);
    QVERIFY(pickerTexts.isEmpty());
    QVERIFY(!w->ratePanel()->isHidden()); // 95 %
    QCOMPARE(w->rateLabel()->text(), QStringLiteral("95 %"));

    // 台數 edited: quantity 1250 ÷ 500 ÷ 2, the band's price, the charge at 95 %.
    typeSheetCell(s, 1, kCol台數, QStringLiteral("2"));
    QCOMPARE(s->TextRC(1, kCol數量), QStringLiteral("1.25"));
    QCOMPARE(s->TextRC(1, kCol單價), QStringLiteral("100"));
    // 100 × 1.25 × 2 × 4 × 0.95 = 950
    QCOMPARE(s->TextRC(1, kCol小計), QStringLiteral("950"));
    QCOMPARE(w->totalLabel(0)->text(), QStringLiteral("950"));

    // Stamps on the pinned clock; the end ten past ten gives 100 minutes.
    clickCell(s, 1, kCol上機時間);
    QCOMPARE(s->TextRC(1, kCol上機時間), QStringLiteral("104/08/15-08:30"));
    core::setTimeForTests(QTime(10, 10));
    clickCell(s, 1, kCol下機時間);
    QCOMPARE(s->TextRC(1, kCol下機時間), QStringLiteral("104/08/15-10:10"));
    QCOMPARE(s->TextRC(1, kCol耗時分鐘數), QStringLiteral("100"));
    QCOMPARE(s->TextRC(1, kCol耗時), QStringLiteral("1.67"));

    // An end typed before the start is refused, the clerk kept in the cell with it and the
    // run as it was; Esc gives the entry up.
    msg->clear();
    const QString end = s->TextRC(1, kCol下機時間);
    typeSheetCell(s, 1, kCol下機時間, QStringLiteral("104/08/15-07:00"));
    QCOMPARE(msg->last(), kTimeFormatMessage);
    QCOMPARE(s->TextRC(1, kCol下機時間), end);
    QCOMPARE(s->TextRC(1, kCol耗時分鐘數), QStringLiteral("100"));
    QVERIFY(sheetEditor(s));
    QTest::keyClick(sheetEditor(s), Qt::Key_Escape);

    // Row 2 by F9: the picker with the cell's text, then the cell three to the right.
    s->setFocus();
    s->SetActiveCell(2, kCol訂單單號);
    QTest::keyClick(s, Qt::Key_F9);
    QCOMPARE(pickerTexts, QStringList{QString()});
    QCOMPARE(s->TextRC(2, kCol訂單單號), QStringLiteral("O2"));
    QCOMPARE(s->Col(), int(kCol客戶));
    QCOMPARE(w->lines()->DetailRowCount, 2);

    // A price picked with F9 recomputes only the charge: 12.5 × 3 × 2 × 4 × 95 % = 285.
    s->SetActiveCell(2, kCol單價);
    QTest::keyClick(s, Qt::Key_F9);
    QCOMPARE(s->TextRC(2, kCol單價), QStringLiteral("12.5"));
    QCOMPARE(s->TextRC(2, kCol小計), QStringLiteral("285"));
    QCOMPARE(s->Col(), int(kCol另收金額));
    QCOMPARE(w->totalLabel(0)->text(), QStringLiteral("1235"));
    QCOMPARE(w->totalLabel(2)->text(), QStringLiteral("100"));

    testsupport::screenshot(w.get(), QStringLiteral("press_reports.png"));

    // F8 saves under the first number of the month and shows it in mode 修改.
    msg->clear();
    QTest::keyClick(w.get(), Qt::Key_F8);
    QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(w->numberBox()->text(), QStringLiteral("104080001"));
    const PressReport stored = readPressReport(QStringLiteral("104080001")).value();
    QCOMPARE(stored.機長代號, QStringLiteral("E1"));
    QCOMPARE(stored.車別, QStringLiteral("一號機"));
    QCOMPARE(stored.金額, 1235.0);
    QCOMPARE(stored.lines.size(), 2);
    QCOMPARE(stored.lines[0][kCol上機時間 - 1], QStringLiteral("104/08/15-08:30"));

    // F2 lists the report's two lines.
    QTest::keyClick(w.get(), Qt::Key_F2);
    QCOMPARE(w->Mode, QStringLiteral("查詢"));
    QCOMPARE(w->listGrid()->rowCount(), 2);
    QCOMPARE(w->listGrid()->cellText(0, 5), QStringLiteral("O1"));
    QCOMPARE(w->listGrid()->cellText(0, 15), QStringLiteral("08/15-08:30"));

    // F4 and 預覽列印: the daily sheet of the report, portrait.
    QTest::keyClick(w.get(), Qt::Key_F4);
    QCOMPARE(w->Mode, QStringLiteral("列印"));
    QCOMPARE(w->printDate(0)->text(), QStringLiteral("1040801"));
    testsupport::screenshot(w.get(), QStringLiteral("press_reports_print.png"));
    QStringList previewed;
    QString title; // as the preview and its PDF are named
    w->showPreview = [&](const report::Document& d, const QString& t) {
        previewed = d.texts(1);
        title = t;
    };
    w->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
    QVERIFY(previewed.contains(QStringLiteral("工作日報表")));
    QVERIFY(previewed.contains(QStringLiteral("104080001")));
    QVERIFY(previewed.contains(QStringLiteral("1,235")));
    QCOMPARE(title, QStringLiteral("工作日報表"));
    // This report alone: named with its number.
    w->findChild<QRadioButton*>(QStringLiteral("sopt條件設定(0)"))->click();
    w->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
    QCOMPARE(title, QStringLiteral("工作日報表_104080001"));
    w->findChild<QRadioButton*>(QStringLiteral("sopt條件設定(1)"))->click();
    // The detail list of the month.
    previewed.clear();
    w->reportChoice(1)->click();
    w->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
    QVERIFY(previewed.contains(QStringLiteral("工作日報明細表")));
    QVERIFY(previewed.contains(QStringLiteral("2")));
    QCOMPARE(title, QStringLiteral("工作日報明細表"));
}

// A time typed wrong over a stamped run and Enter, the message box answered by Enter in its
// own event loop, twice: the report stays whole and the sheet goes on taking entries.
void PressReportWindowTest::wrongTimeAnsweredByEnter() {
    open();
    msg.reset(); // real boxes
    w->pressBox()->setCurrentText(QStringLiteral("一號機"));
    ui::SheetGrid* s = w->sheet();
    typeSheetCell(s, 1, kCol訂單單號, QStringLiteral("O1"), Qt::Key_Return);
    QTRY_COMPARE(s->TextRC(1, kCol客戶), QStringLiteral("甲公司"));
    if (QLineEdit* next = sheetEditor(s)) QTest::keyClick(next, Qt::Key_Escape);
    clickCell(s, 1, kCol上機時間);
    clickCell(s, 1, kCol下機時間);
    const QString stamp = RunStamp(QDateTime(QDate(2015, 8, 15), QTime(8, 30)));
    QCOMPARE(s->TextRC(1, kCol下機時間), stamp);
    QCOMPARE(s->TextRC(1, kCol耗時), QStringLiteral("0"));

    QStringList seen;
    for (const QString& typed : {QStringLiteral("0800"), QStringLiteral("0900")}) {
        answerNextBoxWithEnter(&seen);
        typeSheetCell(s, 1, kCol上機時間, typed, Qt::Key_Return);
        QTRY_COMPARE(seen.size(), typed == u"0800" ? 1 : 2);
        QCOMPARE(s->TextRC(1, kCol上機時間), stamp); // refused: the cell keeps its run time
        QTRY_VERIFY(sheetEditor(s));                 // and the clerk stays in it with the entry
        QCOMPARE(sheetEditor(s)->text(), typed);
        QCOMPARE(s->Col(), kCol上機時間);
        QTest::keyClick(sheetEditor(s), Qt::Key_Escape);
        QVERIFY(!s->isEditing());
    }
    QCOMPARE(seen, (QStringList{kTimeFormatMessage, kTimeFormatMessage}));
    QCOMPARE(s->TextRC(1, kCol下機時間), stamp);
    QCOMPARE(s->TextRC(1, kCol訂單單號), QStringLiteral("O1"));
    typeSheetCell(s, 1, kCol備註, QStringLiteral("ok"));
    QCOMPARE(s->TextRC(1, kCol備註), QStringLiteral("ok"));
    QCOMPARE(w->lines()->DetailRowCount, 1);
}

// A time or a figure refused in its cell reaches no save: F8 and 新增 end the cell's edit
// first, and the refusal is the one message shown. A figure is read whole: its keys are
// digits and a point, and a text of them that is no number is refused.
void PressReportWindowTest::refusedTimeNeverSaved_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("start without its date") << int(kCol上機時間) << "0800" << kTimeFormatMessage;
    QTest::newRow("start at no hour") << int(kCol上機時間) << "104/08/15-25:00" << kTimeFormatMessage;
    QTest::newRow("end before the start") << int(kCol下機時間) << "104/08/15-07:00" << kTimeFormatMessage;
    QTest::newRow("end in no month") << int(kCol下機時間) << "104/13/15-08:00" << kTimeFormatMessage;
    const QString figure = QStringLiteral("「第 1 列的%1」不是正確的數字, 無法儲存!");
    QTest::newRow("quantity of two points") << int(kCol數量) << "1.2.3" << figure.arg("數量");
    QTest::newRow("colours a point alone") << int(kCol正色) << "." << figure.arg("正色");
    QTest::newRow("price of two points") << int(kCol單價) << "2..5" << figure.arg("單價");
}

void PressReportWindowTest::refusedTimeNeverSaved() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    open();
    w->pressBox()->setCurrentText(QStringLiteral("一號機"));
    ui::SheetGrid* s = w->sheet();
    typeSheetCell(s, 1, kCol訂單單號, QStringLiteral("O1"));
    QTRY_COMPARE(s->TextRC(1, kCol客戶), QStringLiteral("甲公司"));
    if (QLineEdit* next = sheetEditor(s)) QTest::keyClick(next, Qt::Key_Escape);
    clickCell(s, 1, kCol上機時間);
    const QString before = s->TextRC(1, column);
    typeSheetCell(s, 1, column, typed, Qt::Key_Return);
    QCOMPARE(s->TextRC(1, column), before);
    QVERIFY(sheetEditor(s));
    for (Qt::Key key : {Qt::Key_F8, Qt::Key_F1}) {
        msg->clear();
        QTest::keyClick(w.get(), key);
        QCOMPARE(msg->texts(), QStringList{message});
        QVERIFY(sheetEditor(s));
        QCOMPARE(sheetEditor(s)->text(), typed);
    }
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "工作日報資料")")).toInt(), 0);
    QCOMPARE(s->TextRC(1, kCol訂單單號), QStringLiteral("O1"));
}

void PressReportWindowTest::sheetGuardsAndDeletes() {
    open();
    ui::SheetGrid* s = w->sheet();
    // Row 3 while row 2 is blank: the character is dropped with the warning.
    msg->clear();
    typeSheetCell(s, 3, kCol備註, QStringLiteral("x"));
    QCOMPARE(msg->texts().value(0), QStringLiteral("前一列資料尚未輸入!"));
    QCOMPARE(s->TextRC(3, kCol備註), QString());

    // A typed number that names no order, the picker closed: the cell stays as it was.
    w->pickOrder = [](const QString&) { return std::optional<QStringList>{}; };
    typeSheetCell(s, 1, kCol訂單單號, QStringLiteral("NOPE"));
    QTest::qWait(20);
    QCOMPARE(s->TextRC(1, kCol訂單單號), QString());
    QCOMPARE(w->lines()->DetailRowCount, 0);

    typeSheetCell(s, 1, kCol正色, QStringLiteral("2.375"));
    QCOMPARE(s->TextRC(1, kCol正色), QStringLiteral("2.38"));
    typeSheetCell(s, 2, kCol備註, QStringLiteral("second"));
    typeSheetCell(s, 3, kCol小計, QStringLiteral("0012"));
    QCOMPARE(s->TextRC(3, kCol小計), QStringLiteral("12"));
    QCOMPARE(w->lines()->DetailRowCount, 3);

    // Delete in 耗時 does nothing; in 上機時間 both times and the duration go.
    s->setTextRC(1, kCol上機時間, QStringLiteral("104/08/15-08:30"));
    s->setTextRC(1, kCol下機時間, QStringLiteral("104/08/15-09:30"));
    s->setTextRC(1, kCol耗時, QStringLiteral("1"));
    s->SetActiveCell(1, kCol耗時);
    QTest::keyClick(s, Qt::Key_Delete);
    QCOMPARE(s->TextRC(1, kCol耗時), QStringLiteral("1"));
    s->SetActiveCell(1, kCol上機時間);
    QTest::keyClick(s, Qt::Key_Delete);
    QCOMPARE(s->TextRC(1, kCol下機時間), QString());
    QCOMPARE(s->TextRC(1, kCol耗時), QString());

    // Deleting row 2 of 3 moves row 3 up; the totals cover the two rows left.
    s->SetActiveCell(2, kCol備註);
    w->findChild<QPushButton*>(QStringLiteral("cmd刪除"))->click();
    QCOMPARE(w->lines()->DetailRowCount, 2);
    QCOMPARE(s->TextRC(2, kCol小計), QStringLiteral("12"));
    QCOMPARE(w->totalLabel(0)->text(), QStringLiteral("12"));
}

// A paste into a number cell takes only what typing there takes; anything else is refused
// whole, said on the status line, and the cell keeps what it held.
void PressReportWindowTest::pastesTakeTheColumnsKeys_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("cell"); // 5 before
    QTest::addColumn<QString>("refused");
    QTest::newRow("colours") << int(kCol正色) << "2.375"
                             << "2.38"
                             << "";
    QTest::newRow("negative colours") << int(kCol正色) << "-4"
                                      << "5"
                                      << "-";
    QTest::newRow("amount with decimals") << int(kCol小計) << "12.5"
                                          << "5"
                                          << ".";
    QTest::newRow("price with an exponent") << int(kCol單價) << "1e3"
                                            << "5"
                                            << "e";
}

void PressReportWindowTest::pastesTakeTheColumnsKeys() {
    QFETCH(int, col);
    QFETCH(QString, pasted);
    QFETCH(QString, cell);
    QFETCH(QString, refused);
    open();
    ui::SheetGrid* s = w->sheet();
    s->setTextRC(1, col, QStringLiteral("5"));
    msg->clear();
    QCOMPARE(pasteSheetCellSaying(w.get(), s, 1, col, pasted), refusedPaste(refused));
    QCOMPARE(s->TextRC(1, col), cell);
    QCOMPARE(msg->texts(), QStringList{});
}

void PressReportWindowTest::maintenanceNotesMarker() {
    open();
    QVERIFY(w->maintenanceMarker()->isHidden());
    w->editNotes = [](const std::array<QString, 3>& notes) -> std::optional<std::array<QString, 3>> {
        auto n = notes;
        n[2] = QStringLiteral("換滾筒");
        return n;
    };
    w->findChild<QAction*>(QStringLiteral("機器保養"))->trigger();
    QCOMPARE(w->note(2)->text(), QStringLiteral("換滾筒"));
    QVERIFY(!w->maintenanceMarker()->isHidden());
    // Confirmed with only blanks: the marker goes.
    w->editNotes = [](const std::array<QString, 3>&) {
        return std::optional<std::array<QString, 3>>{{QStringLiteral(" "), QString(), QString()}};
    };
    w->findChild<QAction*>(QStringLiteral("機器保養"))->trigger();
    QVERIFY(w->maintenanceMarker()->isHidden());
    // Cancelled: the notes stay.
    w->note(0)->setText(QStringLiteral("上油"));
    w->editNotes = [](const std::array<QString, 3>&) { return std::optional<std::array<QString, 3>>{}; };
    w->findChild<QAction*>(QStringLiteral("機器保養"))->trigger();
    QCOMPARE(w->note(0)->text(), QStringLiteral("上油"));
}

void PressReportWindowTest::editWithoutReportsLocks() {
    open();
    msg->clear();
    w->clickButton(QStringLiteral("edit"));
    QCOMPARE(msg->last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    QVERIFY(w->dateBox()->isReadOnly());
}

void PressReportWindowTest::pickerListsAndHandsBackTheOrder() {
    core::setTodayForTests(QDate(2015, 8, 20));
    // A text in no order number or job name lists every order of the date range.
    OrderPickerDialog none(QStringLiteral("無此"));
    QCOMPARE(none.grid()->rowCount(), 2);
    QCOMPARE(none.grid()->headerText(3), QStringLiteral("客戶簡稱"));
    QCOMPARE(none.dateBox(0)->text(), QStringLiteral("1040701")); // first day of the month 30 days back
    QCOMPARE(none.dateBox(1)->text(), QStringLiteral("1040831"));

    OrderPickerDialog d(QStringLiteral("O2"));
    QCOMPARE(d.grid()->rowCount(), 1);
    QCOMPARE(d.grid()->headerText(3), QStringLiteral("客戶"));
    d.show();
    d.grid()->setCurrentCell(0, 0);
    d.grid()->setFocus();
    QTest::keyClick(d.grid(), Qt::Key_Return);
    const QStringList picked = d.picked();
    QCOMPARE(picked.size(), 17);
    QCOMPARE(picked[0], QStringLiteral("O2"));
    QCOMPARE(picked[12], QStringLiteral("令　數"));
    QCOMPARE(picked[16], QStringLiteral("50"));

    // Esc hands back nothing.
    OrderPickerDialog e(QStringLiteral("O1"));
    e.show();
    QTest::keyClick(&e, Qt::Key_Escape);
    QVERIFY(e.picked().isEmpty());
}

void PressReportWindowTest::maintenanceDialogConfirmsOrCancels() {
    testsupport::onNextModal([](QDialog* d) {
        QCOMPARE(d->objectName(), QStringLiteral("frm工作機器保養"));
        QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("txt機器保養1"))->text(), QStringLiteral("舊"));
        d->findChild<QLineEdit*>(QStringLiteral("txt機器保養3"))->setText(QStringLiteral("換滾筒"));
        d->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
    });
    const auto confirmed = EditMaintenanceNotes({QStringLiteral("舊"), QString(), QString()}, nullptr);
    QVERIFY(confirmed);
    QCOMPARE((*confirmed)[2], QStringLiteral("換滾筒"));
    testsupport::onNextModal([](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("txt機器保養1"))->setText(QStringLiteral("新"));
        d->findChild<QPushButton*>(QStringLiteral("scmd取消"))->click();
    });
    QVERIFY(!EditMaintenanceNotes({QStringLiteral("舊"), QString(), QString()}, nullptr));
}

void PressReportWindowTest::unitChosenFromTheList() {
    open();
    ui::SheetGrid* s = w->sheet();
    typeSheetCell(s, 1, kCol訂單單號, QStringLiteral("O1"));
    QTRY_COMPARE(s->TextRC(1, kCol單位), QStringLiteral("令"));
    s->SetActiveCell(1, kCol單位);
    QListWidget* list = s->dropDown();
    QVERIFY(list && list->isVisible());
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    QCOMPARE(items, (QStringList{"令", "千車", "車"}));
    // 車: 4 × 1250 ÷ 2 = 2500 runs; no band holds it, so price and charge are 0.
    list->setCurrentRow(2);
    QCOMPARE(s->TextRC(1, kCol單位), QStringLiteral("車"));
    QCOMPARE(s->TextRC(1, kCol數量), QStringLiteral("2500"));
    QCOMPARE(s->TextRC(1, kCol單價), QStringLiteral("0"));
    QCOMPARE(s->TextRC(1, kCol小計), QStringLiteral("0"));
}

ZANTHE_TEST_CLASS(PressReportWindowTest)
#include "press_report_window_test.moc"
