// The pay-run window from the main screen, driven offscreen: a new record by pay date
// and employee (code, name, pick list), the sums and totals it shows, moving through
// stored records and deleting one.

#include "accounting/posting.h"
#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "payroll/pay_window.h"
#include "scripted_messages.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using namespace payroll;

namespace {

void typeInto(QLineEdit* b, const QString& text) {
    b->setFocus();
    b->selectAll();
    if (text.isEmpty())
        QTest::keyClick(b, Qt::Key_Delete);
    else if (text.toLatin1() == text.toUtf8())
        QTest::keyClicks(b, text);
    else
        b->insert(text); // Chinese arrives as one input, as from an input method
}

// Typing plus Return, the way a pay date or an employee is committed. Use typeInto alone where the
// reaction to the typing itself is under test.
void enterIn(QLineEdit* b, const QString& text) {
    typeInto(b, text);
    QTest::keyClick(b, Qt::Key_Return);
}

// Sends the key to the widget holding the focus, as a real keyboard would, so the window's
// function keys are tested while an input box has the focus. The window itself gets the key when
// nothing has the focus.
void pressKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : w, key, mods);
}

// The values go by position against these twenty columns, so a new column needs a value at the
// same place in both calls in init().
void employee(const QStringList& values) {
    testsupport::insertRow(QStringLiteral("員工資料"),
                           QStringList{"員工代號", "員工姓名", "日月薪", "月薪", "日薪", "全勤獎金", "加班費1",
                                       "加班費1_1", "職務加給", "其他加項1", "其他加項2", "扣勞保費", "扣健保費",
                                       "所得稅", "事假", "病假", "遲到扣款", "遲到扣款2", "曠職", "離職日期"},
                           values);
}

} // namespace

// Each test opens the window through open() on the two employees and the August 2015 attendance
// rows that init() stores. The amounts expected further down follow from those rows, so a changed
// rate there changes sums here.
class PayWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    PayRunWindow* open(const QString& rights) {
        // The main screen is a local and is gone when open() returns, while the callers go on
        // using the window. The window's life therefore must not depend on the screen.
        app::MainScreen m;
        // The rights have to be in the shared state before the action is triggered, because a
        // refusal is expected from the trigger itself. After a refusal no window is found under
        // the name and the result is null.
        app::state().UserRights.DetailRightsPayroll = rights;
        m.findChild<QAction*>(QStringLiteral("m薪資發放系統"))->trigger();
        auto* w = qobject_cast<PayRunWindow*>(app::openInstance(QStringLiteral("frm薪資發放系統")));
        // A window that does not become active gives a warning, not a failure; the checks of the
        // calling test then decide.
        if (w && !QTest::qWaitForWindowActive(w)) qWarning("the pay window did not become active");
        return w;
    }

    QString text(PayRunWindow* w, const char* name) { return w->box(QString::fromUtf8(name))->text(); }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() {
        // The base class prepares the database first; the inserts below depend on it.
        DbTestCase::init();
        // 王大明 by the month; 李小華 by the day, departed.
        employee({"E001", "王大明", "月薪", "30000", "1000", "1200", "150", "時", "500", "300", "400", "576", "372",
                  "100", "1001", "500", "5", "分", "1000", ""});
        // Paid 1000 a day with an 800 bonus and a monthly rate of 0, so a sum that used the wrong
        // rate would show at once. The departure date is ROC year 104, December 31.
        employee({"E002", "李小華", "日薪", "0", "1000", "800", "2", "分", "0", "0", "0", "0", "0", "0", "1000",
                  "1000", "0", "次", "0", "1041231"});
        // The second item has an empty name. Its box stays hidden, and the 400 stored for it with
        // E001 must not enter the additions.
        testsupport::insertRow(QStringLiteral("自訂加項"), QStringList{"加項1", "加項2"}, QStringList{"交通費", ""});
        // 90 minutes of overtime, shown as 1.5 hours; at 150 an hour that pays 225.
        testsupport::insertRow(QStringLiteral("加班資料"), QStringList{"加班單號", "員工代號", "發薪月份", "加班時間"},
                               QStringList{"B1", "E001", "1040805", "90"});
        // 7 minutes late at 5 a minute deducts 35.
        testsupport::insertRow(QStringLiteral("遲到資料"), QStringList{"遲到單號", "員工代號", "發薪月份", "遲到時間"},
                               QStringList{"L1", "E001", "1040805", "7"});
        // The first figure counts days and the second hours: 0 days and 4 hours show as half a
        // day, so a day is 8 hours. At 1001 a day the deduction is 500.5, shown as 501.
        testsupport::insertRow(QStringLiteral("請假資料"),
                               QStringList{"請假單號", "員工代號", "發薪月份", "請假類別", "請假工時1", "請假工時2"},
                               QStringList{"Q1", "E001", "1040805", "事假", "0", "4"});
        // One full day of 特休. It lowers the days present by 1 but adds nothing to the deductions.
        testsupport::insertRow(QStringLiteral("請假資料"),
                               QStringList{"請假單號", "員工代號", "發薪月份", "請假類別", "請假工時1", "請假工時2"},
                               QStringList{"Q2", "E001", "1040805", "特休", "1", "0"});
    }
    void cleanup() {
        // The windows are collected first and deleted afterwards. Deleting one may take another
        // with it; its QPointer then turns null, and deleting null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(u"frm")) windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        // Undoes setTodayForTests, so a test that moved the date does not pass it on to the next.
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    // The first character alone decides. "0111" shows that the others cannot stand in for it, and
    // the empty string that a missing character counts as no right.
    void rights_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("character 1 set") << "1000" << true;
        QTest::newRow("character 1 cleared") << "0111" << false;
        QTest::newRow("no rights") << "" << false;
    }
    void rights() {
        QFETCH(QString, rights);
        QFETCH(bool, opens);
        ScriptedMessages msg;
        PayRunWindow* w = open(rights);
        // One comparison covers both outcomes: a refused window is null, and the null test comes
        // first so that isVisible() is not called on it.
        QCOMPARE(w != nullptr && w->isVisible(), opens);
        if (!opens) QCOMPARE(msg.last(), QStringLiteral("你的權限無法使用該項功能!"));
    }

    void newRecordByPayDateAndEmployee() {
        ScriptedMessages msg;
        // Set before the window opens, because the new record takes its defaults from today: March
        // 12 gives the month before, 28 days and the voucher date 1040228.
        core::setTodayForTests(QDate(2015, 3, 12));
        PayRunWindow* w = open(QStringLiteral("1"));
        QVERIFY(w);
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QVERIFY(w->button("save")->isEnabled());
        QVERIFY(!w->button("preview")->isEnabled());
        QCOMPARE(w->toolbar()->actions().size(), 14);
        // Only the named custom item shows.
        QVERIFY(w->box("txt加項1")->isVisible());
        // The caption is the stored name with a colon added.
        QCOMPARE(w->label("lbl加項1")->text(), QStringLiteral("交通費:"));
        QVERIFY(!w->box("txt加項2")->isVisible());
        QVERIFY(!w->box("txt減項1")->isVisible());
        QCOMPARE(w->employeeList()->count(), 3); // the empty item, then both employees
        QCOMPARE(w->employeeList()->itemText(1), QStringLiteral("E001        王大明"));

        // Bad pay dates are refused and change nothing.
        for (const QString& bad : {QStringLiteral("1040230"), QStringLiteral("9912"), QString()}) {
            msg.clear();
            enterIn(w->box("txt薪資月份"), bad);
            QCOMPARE(msg.last(), QStringLiteral("「發薪日期」輸入錯誤!"));
            QCOMPARE(msg.lastTitle(), QStringLiteral("錯誤"));
            QCOMPARE(text(w, "txt應到天數"), QStringLiteral("28")); // the new record's defaults stay
            QCOMPARE(text(w, "txt傳票日期"), QStringLiteral("1040228"));
        }
        msg.clear();
        // The wage month is the one before the pay date: August 5 pays July, which gives 31 days
        // and a voucher dated 1040731. Until an employee is chosen, the record number is the pay
        // date alone.
        enterIn(w->box("txt薪資月份"), QStringLiteral("1040805"));
        QVERIFY(msg.shown.isEmpty());
        QCOMPARE(text(w, "txt應到天數"), QStringLiteral("31"));
        QCOMPARE(text(w, "txt實到天數"), QStringLiteral("31"));
        QCOMPARE(text(w, "txt傳票日期"), QStringLiteral("1040731"));
        QCOMPARE(text(w, "txt薪資單號"), QStringLiteral("1040805"));
        // Changed and left by Tab, the pay date is taken as by Enter; left unchanged, again nothing.
        QLineEdit* payDate = w->box("txt薪資月份");
        // Two different dates in turn, so that both rounds are real changes. The second puts back
        // 1040805, on which the sums below rest.
        for (const QString& date : {QStringLiteral("1041205"), QStringLiteral("1040805")}) {
            payDate->setFocus();
            payDate->selectAll();
            QTest::keyClicks(payDate, date);
            QTest::keyClick(payDate, Qt::Key_Tab);
            QCOMPARE(text(w, "txt傳票日期"),
                     date == u"1041205" ? QStringLiteral("1041130") : QStringLiteral("1040731"));
            QCOMPARE(text(w, "txt實到天數"),
                     date == u"1041205" ? QStringLiteral("30") : QStringLiteral("31"));
        }
        // The 29 is a marker: had Tab on the unchanged date worked the month out again, 31 would
        // have replaced it.
        w->box("txt實到天數")->setText(QStringLiteral("29"));
        payDate->setFocus();
        QTest::keyClick(payDate, Qt::Key_Tab);
        QCOMPARE(text(w, "txt實到天數"), QStringLiteral("29"));
        w->box("txt實到天數")->setText(QStringLiteral("31"));
        QVERIFY(msg.shown.isEmpty());

        // By code: rates, fixed amounts, sums and totals.
        enterIn(w->employeeField()->box(), QStringLiteral("e001"));
        // Typed in lower case, the code is found and shown as stored; it also completes the record
        // number.
        QCOMPARE(text(w, "txt員工代號"), QStringLiteral("E001"));
        QCOMPARE(w->label("lbl員工姓名")->text(), QStringLiteral("王大明"));
        QCOMPARE(text(w, "txt薪資單號"), QStringLiteral("1040805E001"));
        QCOMPARE(w->payKindBox()->currentText(), QStringLiteral("月薪"));
        QCOMPARE(w->label("lbl本薪")->text(), QStringLiteral("月薪本薪"));
        QCOMPARE(w->label("lbl加班1")->text(), QStringLiteral("時"));
        // Traced through: 31 days less 0.5 and 1 day of leave give 29.5 present. Additions are
        // 30000 + 1200 + 500 + 300 + 225 = 32225, deductions 576 + 372 + 100 + 35 + 501 = 1584,
        // and the net pay 30641. The month's pay is not cut for the days away; the leave is
        // deducted on its own line. The unnamed second item stays empty instead of showing 400.
        const QList<std::pair<const char*, const char*>> expected{
            {"txt本薪", "30000"},     {"txt全勤獎金", "1200"}, {"txt職務加給", "500"},  {"txt加項1", "300"},
            {"txt加項2", ""},         {"txt勞保費", "576"},    {"txt健保費", "372"},   {"txt所得稅", "100"},
            {"txt加班費1時", "1.5"},  {"txt加班費1元", "225"}, {"txt遲到扣款1", "7"},  {"txt遲到扣款2", "35"},
            {"txt事假1", "0.5"},      {"txt事假2", "501"},     {"txt特休", "1"},       {"txt曠職1", "0"},
            {"txt實到天數", "29.5"},  {"txt加項合計", "32225"}, {"txt減項合計", "1584"}, {"txt實發金額", "30641"}};
        for (const auto& [box, value] : expected)
            QCOMPARE(text(w, box), QString::fromUtf8(value));
        testsupport::screenshot(w, QStringLiteral("pay_run_window.png"));

        // By name: the departed day-paid employee, her code replacing the name.
        enterIn(w->employeeField()->box(), QStringLiteral("李小華"));
        QCOMPARE(text(w, "txt員工代號"), QStringLiteral("E002"));
        QCOMPARE(w->payKindBox()->currentText(), QStringLiteral("日薪"));
        QCOMPARE(w->label("lbl本薪")->text(), QStringLiteral("日薪本薪"));
        // Back from 29.5 to 31: the days are worked out anew for the new employee, who has no
        // leave, and nothing of E001 carries over. 31 days at 1000 make 31000, with the bonus
        // 31800.
        QCOMPARE(text(w, "txt實到天數"), QStringLiteral("31"));
        QCOMPARE(text(w, "txt本薪"), QStringLiteral("31000"));
        QCOMPARE(text(w, "txt加項1"), QStringLiteral("0"));
        QCOMPARE(text(w, "txt加項合計"), QStringLiteral("31800"));
        // Typing days present recomputes the day pay.
        typeInto(w->box("txt實到天數"), QStringLiteral("27.5"));
        QCOMPARE(text(w, "txt本薪"), QStringLiteral("27500"));
        QCOMPARE(text(w, "txt實發金額"), QStringLiteral("28300"));

        // Through the pick list: nothing matches "X"; the list's first active employee.
        testsupport::onNextModal([](QDialog* l) {
            QCOMPARE(l->objectName(), QStringLiteral("frm人事輔助視窗"));
            QTest::keyClick(l->findChild<ui::ListGrid*>(), Qt::Key_Return);
        });
        enterIn(w->employeeField()->box(), QStringLiteral("x"));
        QCOMPARE(text(w, "txt員工代號"), QStringLiteral("E001"));
        QCOMPARE(text(w, "txt實發金額"), QStringLiteral("30641"));

        // F1 asks before it drops what was typed: No keeps it, Yes starts a new record.
        msg.clear();
        // The answer is queued before the key is pressed, since the question is asked and answered
        // while the key is being handled.
        msg.answers = {false};
        pressKey(w, Qt::Key_F1);
        QCOMPARE(msg.texts(), QStringList{"資料尚未儲存, 確定放棄修改嗎?"});
        QCOMPARE(text(w, "txt員工代號"), QStringLiteral("E001"));
        msg.clear();
        msg.answers = {true};
        pressKey(w, Qt::Key_F1);
        QCOMPARE(msg.texts(), QStringList{"資料尚未儲存, 確定放棄修改嗎?"});
        // An empty employee box shows that a new record was started; the mode was 新增 before as
        // well and would not prove it.
        QVERIFY(text(w, "txt員工代號").isEmpty());
        QCOMPARE(w->Mode, QStringLiteral("新增"));
    }

    void movingAndDeleting() {
        // The chart comes first, as the vouchers below post to its accounts.
        testsupport::loadTestChart();
        // The number is the seven-digit pay date followed by the employee code, so text order is
        // also date order, then code order; moving between records relies on that.
        for (const char* number : {"1040705E001", "1040805E001", "1040805E002"}) {
            const QString n = QString::fromUtf8(number);
            // Values the window would not produce by itself: a pay kind it does not know, a net
            // pay that does not follow from the base pay, and a unit with spaces around it. They
            // show that loading displays the stored record and does not work it out again.
            testsupport::insertRow(QStringLiteral("發薪資料"),
                                   QStringList{"薪資單號", "薪資月份", "員工代號", "日月薪", "本薪", "實發金額", "加班費1單"},
                                   QVariantList{n, n.left(7), n.mid(7), "時薪", 30000.5, 29999.0, " 時 "});
            // The voucher is tied to its pay record by number alone, 薪 and the record number. Both
            // sides carry 29999, so it balances.
            accounting::Posting p{QStringLiteral("薪") + n, QStringLiteral("1040731"), {}};
            p.lines << accounting::VoucherLine{{"6201", 29999, "薪資", {}}, {"1102", 29999, "薪資", {}}};
            accounting::PostVoucher(p);
        }
        // Its employee is gone: shown without a name, rates 0.
        testsupport::insertRow(QStringLiteral("發薪資料"), QStringList{"薪資單號", "薪資月份", "員工代號", "日月薪"},
                               QStringList{"1040805E009", "1040805", "E009", "日薪"});
        ScriptedMessages msg;
        PayRunWindow* w = open(QStringLiteral("1"));
        QVERIFY(w);
        // "edit" opens on the highest number, here the record of the missing employee.
        w->clickButton("edit");
        QCOMPARE(w->ShownPayNumber(), QStringLiteral("1040805E009"));
        QVERIFY(w->label("lbl員工姓名")->text().isEmpty());
        QCOMPARE(w->EmployeeRates.monthly, 0.0);
        QCOMPARE(w->payKindBox()->currentText(), QStringLiteral("日薪"));
        QVERIFY(w->button("preview")->isEnabled());
        msg.clear();
        pressKey(w, Qt::Key_PageDown);
        QCOMPARE(msg.last(), QStringLiteral("目前的資料錄位置在最後一筆!"));
        QCOMPARE(w->ShownPayNumber(), QStringLiteral("1040805E009"));
        // PageUp and PageDown move by one record and Ctrl+Home goes to the first; at either end a
        // message comes and the record stays.
        pressKey(w, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(w->ShownPayNumber(), QStringLiteral("1040705E001"));
        QCOMPARE(w->LastPayDate, QStringLiteral("1040705"));
        // Stored amounts show as stored; an unknown kind shows 月薪.
        QCOMPARE(text(w, "txt本薪"), QStringLiteral("30000.5"));
        QCOMPARE(text(w, "txt實發金額"), QStringLiteral("29999"));
        QCOMPARE(w->payKindBox()->currentText(), QStringLiteral("月薪"));
        QCOMPARE(w->label("lbl加班1")->text(), QStringLiteral("時"));
        QCOMPARE(w->label("lbl員工姓名")->text(), QStringLiteral("王大明"));
        // The rates come from the employee's row, not the pay record: 30000 here beside a stored
        // base pay of 30000.5.
        QCOMPARE(w->EmployeeRates.monthly, 30000.0);
        msg.clear();
        pressKey(w, Qt::Key_PageUp);
        QCOMPARE(msg.last(), QStringLiteral("目前的資料錄位置在第一筆!"));
        pressKey(w, Qt::Key_PageDown);
        QCOMPARE(w->ShownPayNumber(), QStringLiteral("1040805E001"));
        // Home without Ctrl does nothing.
        pressKey(w, Qt::Key_Home);
        QCOMPARE(w->ShownPayNumber(), QStringLiteral("1040805E001"));

        // F3: the record and its voucher go; the newest is shown in 修改.
        msg.clear();
        // No answer is queued, and the question then counts as confirmed.
        pressKey(w, Qt::Key_F3);
        QCOMPARE(msg.texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!"}));
        QVERIFY(!db::scalar(QStringLiteral(R"(SELECT 1 FROM "發薪資料" WHERE "薪資單號" = '1040805E001')")).isValid());
        QVERIFY(!accounting::ReadPostedVoucher(QStringLiteral("薪1040805E001")));
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        // After a delete the window goes to the highest number, not to the neighbour 1040805E002.
        QCOMPARE(w->ShownPayNumber(), QStringLiteral("1040805E009"));

        // Another station deletes the shown record: this delete says so and writes nothing.
        pressKey(w, Qt::Key_Home, Qt::ControlModifier);
        // Deleted straight in the database, so the window still shows the record and knows nothing
        // of it.
        db::exec(QStringLiteral(R"(DELETE FROM "發薪資料" WHERE "薪資單號" = '1040705E001')"));
        msg.clear();
        pressKey(w, Qt::Key_F3);
        QCOMPARE(msg.lastTitle(), QStringLiteral("刪除錯誤"));
        QVERIFY(msg.last().contains(PayRecordGoneMessage()));
        // The voucher is still posted, which proves that the refused delete left it alone and did
        // not do half its work.
        QVERIFY(accounting::ReadPostedVoucher(QStringLiteral("薪1040705E001")));
        // 下一筆 from the vanished number goes to the lowest above it.
        pressKey(w, Qt::Key_PageDown);
        // 1040805E001 was deleted above, so the next number after 1040705E001 is 1040805E002. The
        // search compares numbers and does not need the old record to exist.
        QCOMPARE(w->ShownPayNumber(), QStringLiteral("1040805E002"));

        // An audited voucher refuses the delete.
        db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V' WHERE "單號" = '薪1040805E002')"));
        msg.clear();
        pressKey(w, Qt::Key_F3);
        QCOMPARE(msg.lastTitle(), QStringLiteral("刪除錯誤"));
        QVERIFY(db::scalar(QStringLiteral(R"(SELECT 1 FROM "發薪資料" WHERE "薪資單號" = '1040805E002')")).isValid());
    }

    // Each amount, quantity and date box takes the keys its rule allows and refuses a paste
    // holding any other character whole, saying why; what the window writes stays as written.
    void boxesTakeTheirKeysAndRefuseForeignPastes() {
        ScriptedMessages msg;
        core::setTodayForTests(QDate(2015, 3, 12));
        PayRunWindow* w = open(QStringLiteral("1"));
        QVERIFY(w);
        const char* const digitsAndPoint[] = {
            "txt薪資月份",  "txt應到天數",  "txt實到天數",  "txt加班費1時", "txt加班費2時", "txt事假1",
            "txt病假1",     "txt曠職1",     "txt遲到扣款1", "txt本薪",      "txt全勤獎金",  "txt職務加給",
            "txt加班費1元", "txt加班費2元", "txt加項1",     "txt加項2",     "txt其他加項",  "txt所得稅",
            "txt勞保費",    "txt健保費",    "txt事假2",     "txt病假2",     "txt遲到扣款2", "txt曠職2",
            "txt減項1",     "txt減項2",     "txt借支",      "txt其他減項",  "txt特休",      "txt加項合計",
            "txt減項合計",  "txt實發金額"};
        // Beside each box stands its key rule: 4 takes digits and the point, 1 takes digits alone.
        QList<std::pair<QLineEdit*, int>> boxes;
        for (const char* name : digitsAndPoint)
            boxes << std::pair{w->box(QString::fromUtf8(name)), 4};
        boxes << std::pair{w->box(QStringLiteral("txt傳票日期")), 1}
              << std::pair{w->findChild<QLineEdit*>(QStringLiteral("txt薪資月份列印")), 4};
        // A minus sign, letters, Chinese, mixed text, and a number that is refused for its letter
        // "e". None may leave its digits behind, as "-500" would if it were filtered to 500.
        const QStringList pastes{"-500", "nan", QStringLiteral("五百"), "1;DROP TABLE x", "1e309"};
        for (const auto& [b, mode] : boxes) {
            QVERIFY(b);
            const QString name = b->objectName();
            b->setFocus();
            b->selectAll();
            // Typing is filtered key by key, unlike a paste: "a" and "-" drop out, leaving "12.3",
            // or "123" where the point is refused too.
            QTest::keyClicks(b, "1a2.-3");
            // Built by hand so that the character arrives as the text of a key press, a path that
            // insert() does not cover.
            QKeyEvent chinese(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("中"));
            QApplication::sendEvent(b, &chinese);
            const QString typed = mode == 4 ? QStringLiteral("12.3") : QStringLiteral("123");
            QVERIFY2(b->text() == typed, qPrintable(name + ": " + b->text()));
            for (const QString& paste : pastes) {
                // Cleared before each paste, so that the notice of the one before cannot pass for
                // this one.
                w->statusBar()->clearMessage();
                QGuiApplication::clipboard()->setText(paste);
                QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
                QVERIFY2(b->text() == typed, qPrintable(name + " " + paste + ": " + b->text()));
                QVERIFY2(w->statusBar()->currentMessage().contains(QStringLiteral("整段文字未放入")),
                         qPrintable(name + " " + paste));
                // The same text put in by code without the clipboard must be refused as well.
                b->insert(paste);
                QVERIFY2(b->text() == typed, qPrintable(name + " " + paste + ": " + b->text()));
            }
            // An allowed paste goes in at the cursor, making "12.3" into "12.345"; the refusals
            // above are therefore not a block on all pasting.
            QGuiApplication::clipboard()->setText(QStringLiteral("45"));
            QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
            QVERIFY2(b->text() == typed + "45", qPrintable(name + ": " + b->text()));
        }
        // Only the pay date speaks: left changed, "12.345" is taken as a date and refused.
        for (const QString& said : msg.texts())
            QCOMPARE(said, QStringLiteral("「發薪日期」輸入錯誤!"));
        // Deductions above the additions: the window writes a negative net pay, and it stays.
        typeInto(w->box("txt借支"), QStringLiteral("99999"));
        QVERIFY2(text(w, "txt實發金額").startsWith(u'-'), qPrintable(text(w, "txt實發金額")));
    }

    void emptyTableAndPrintPage() {
        ScriptedMessages msg;
        PayRunWindow* w = open(QStringLiteral("1"));
        QVERIFY(w);
        // No pay records: "edit" says so and locks the inputs until "add".
        w->clickButton("edit");
        // "edit" with nothing to edit leaves no record on show, so the delete button and F3 are
        // both off until "add".
        QCOMPARE(msg.last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        QVERIFY(ui::isLocked(w->box("txt薪資月份")));
        QVERIFY(!w->button("del")->isEnabled());
        pressKey(w, Qt::Key_F3); // nothing to delete: the key does nothing
        QCOMPARE(msg.last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        w->clickButton("add");
        QVERIFY(!ui::isLocked(w->box("txt薪資月份")));
        // Not committed with Enter, yet F4 must carry the date over to the print page.
        typeInto(w->box("txt薪資月份"), QStringLiteral("1040805"));
        pressKey(w, Qt::Key_F4);
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        QCOMPARE(w->printEmployeeList()->count(), 3);
        // The range starts out as the first and last employee code, so printing without a change
        // covers everyone. The count of 3 above includes the empty item.
        QCOMPARE(w->printPanel()->rangeBox(0)->text(), QStringLiteral("E001"));
        QCOMPARE(w->printPanel()->rangeBox(1)->text(), QStringLiteral("E002"));
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txt薪資月份列印"))->text(), QStringLiteral("1040805"));
        // F8 does nothing off the record page.
        msg.clear();
        pressKey(w, Qt::Key_F8);
        QVERIFY(msg.shown.isEmpty());
        // Without employees the page locks every input.
        db::exec(QStringLiteral(R"(DELETE FROM "員工資料")"));
        pressKey(w, Qt::Key_F4);
        QCOMPARE(msg.last(), QStringLiteral("請先新增「員工資料」!"));
        QVERIFY(ui::isLocked(w->box("txt本薪")));
        // Esc asks whether to leave; "exit" does not (only the typed pay date is asked about).
        msg.clear();
        msg.answers << false;
        pressKey(w, Qt::Key_Escape);
        QCOMPARE(msg.texts(), QStringList{"確定離開薪資發放系統嗎？"});
        QVERIFY(w->isVisible());
        msg.clear();
        // Closing may destroy the window, so it is watched through a guarded pointer; gone and
        // merely hidden both pass.
        QPointer<PayRunWindow> guard(w);
        w->clickButton("exit");
        QCOMPARE(msg.texts(), QStringList{"資料尚未儲存, 確定放棄修改嗎?"});
        QVERIFY(!guard || !guard->isVisible());
    }
};

ZANTHE_TEST_CLASS(PayWindowTest)
#include "pay_window_test.moc"
