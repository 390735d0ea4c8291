// The employee lists driven offscreen: the employee window's query and print pages, the
// birthday and annual-leave dialogs opened from the main screen, and the employee pick.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "payroll/employee_list_dialogs.h"
#include "payroll/employee_lookup.h"
#include "payroll/employee_window.h"
#include "report/deliver.h"
#include "report/page.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTest>

using namespace payroll;

namespace {

// Everyone gets the same hiring date, so tests differ only in code, name, leaving date and birth
// date. An empty leaving date stands for someone still employed.
void listPerson(const QString& code, const QString& name, const QString& left = {}, const QString& born = {}) {
    testsupport::insertRow(QStringLiteral("員工資料"), QStringList{"員工代號", "員工姓名", "離職日期", "出生日期", "到職日期"},
                           QStringList{code, name, left, born, QStringLiteral("1000301")});
}

// The expected counts in this class rest on these four rows. Three people are active and E003 has
// left. Birthdays fall on 02-15, 02-29, 02-10 and 03-01, so a February list holds E001 and E002
// once E003 is left out. A new row or another date changes several row counts below.
void listStaff() {
    listPerson(QStringLiteral("E001"), QStringLiteral("王大明"), {}, QStringLiteral("0700215"));
    listPerson(QStringLiteral("E002"), QStringLiteral("李小華"), {}, QStringLiteral("0730229"));
    listPerson(QStringLiteral("E003"), QStringLiteral("張三"), QStringLiteral("1040101"), QStringLiteral("0700210"));
    listPerson(QStringLiteral("E004"), QStringLiteral("陳四"), {}, QStringLiteral("0650301"));
    // Both leave rows belong to year 105. E002 has taken 2 days and has 5 left; E004 has taken
    // none and has 3 left. Filtering on days left therefore finds two rows, filtering on days
    // taken only one.
    testsupport::insertRow(QStringLiteral("員工特休"), QStringList{"員工代號", "年度", "特休天數", "已休天數", "剩餘天數"},
                           QStringList{"E002", "105", "7", "2", "5"});
    testsupport::insertRow(QStringLiteral("員工特休"), QStringList{"員工代號", "年度", "特休天數", "已休天數", "剩餘天數"},
                           QStringList{"E004", "105", "3", "0", "3"});
}

// The key goes to the widget that has the focus, as a real keystroke would, and to w only when
// nothing has it.
void press(QWidget* w, Qt::Key key) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : w, key);
}

// qFatal ends the whole run when the name is wrong, so callers may use the result without a null
// check.
QPushButton* button(QWidget* w, const char* name) {
    auto* b = w->findChild<QPushButton*>(QString::fromUtf8(name));
    if (!b) qFatal("no button %s", name);
    return b;
}

} // namespace

// The delivery hook set in init() fills shown and previews together, so entry n of one belongs to
// entry n of the other. An unchanged size is how the tests prove that nothing was printed.
class EmployeeListsWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QList<report::Document> shown;
    QList<bool> previews;

    // The rights are set before the action is triggered, because the menu item decides by them.
    // The main screen is a local and is destroyed on return, so the window found in the registry
    // has to outlive it. The result is null when no such window is open.
    QWidget* openFromMenu(const char* item, const char* window, const QString& rights) {
        app::MainScreen m;
        app::state().UserRights.DetailRightsPayroll = rights;
        m.findChild<QAction*>(QString::fromUtf8(item))->trigger();
        QWidget* w = app::openInstance(QString::fromUtf8(window));
        if (w) QTest::qWaitForWindowExposed(w);
        return w;
    }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    // Qt Test runs this before each test. The fixed day supplies the defaults checked later: 2016
    // is ROC year 105 (2016 - 1911), and its February has 29 days.
    void init() {
        DbTestCase::init();
        core::setTodayForTests(QDate(2016, 2, 10));
        shown.clear();
        previews.clear();
        // The hook captures this, so cleanup() has to take it away again. Documents are collected
        // here instead of reaching a printer or a preview window.
        report::setDeliveryForTests([this](const report::Document& d, bool preview, QWidget*) {
            shown << d;
            previews << preview;
        });
    }
    void cleanup() {
        report::setDeliveryForTests({});
        testsupport::pinTestDay();
        // Deleting one window may take others with it: hold them by guarded pointers.
        QList<QPointer<QWidget>> windows;
        // The windows are gathered first and deleted in a second loop. A QPointer turns null when
        // its window has already gone with another one, and deleting null does nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(u"frm")) windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        // The base class cleans up last, when the windows of the test are already gone.
        DbTestCase::cleanup();
    }

    void employeeQueryAndPrintPages() {
        listStaff();
        ScriptedMessages msg;
        auto* w = qobject_cast<EmployeeWindow*>(openFromMenu("m人事基本資料", "frm人事管理系統", "000010000"));
        QVERIFY(w);
        press(w, Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        // The query lists departed staff as well: E003 is among the four.
        QCOMPARE(w->listGrid()->rowCount(), 4);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("4"));
        QVERIFY(w->listGrid()->isColumnHidden(5));
        QVERIFY(w->listGrid()->isColumnHidden(7));
        // Condition 員工姓名, typed letters upper-case, contains match.
        button(w, "scmd查詢條件")->click();
        w->findChild<QRadioButton*>(QStringLiteral("sopt查詢條件(1)"))->click();
        QLineEdit* text = w->queryPanel()->conditionBox();
        QCOMPARE(ui::boxLength(text), 10);
        text->setFocus();
        text->insert(QStringLiteral("小")); // typed Chinese text arrives as one input
        button(w, "scmd確定")->click();
        // Only 李小華 contains the typed character, so E002 is the one row left and the one Enter
        // opens below.
        QCOMPARE(w->listGrid()->rowCount(), 1);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1"));
        testsupport::screenshot(w, QStringLiteral("employee_query.png"));
        w->listGrid()->setFocus();
        QTest::keyClick(w->listGrid(), Qt::Key_Return);
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->fieldText(QStringLiteral("員工姓名")), QStringLiteral("李小華"));

        // F4: 列印範圍 from the shown code, previewed; then a range with nobody.
        press(w, Qt::Key_F4);
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        ui::PrintPanel* p = w->printPanel();
        // The range starts at the code of the open record. Its upper end is ten z characters,
        // which sort after the codes used here, so the range runs to the end of the list.
        QCOMPARE(p->rangeBox(0)->text(), QStringLiteral("E002"));
        QCOMPARE(p->rangeBox(1)->text(), QString(10, u'z'));
        w->findChild<QRadioButton*>(QStringLiteral("sopt條件設定(2)"))->click();
        QVERIFY(!p->rangeBox(0)->isReadOnly());
        button(w, "ssc預覽列印")->click();
        QCOMPARE(shown.size(), 1);
        QVERIFY(previews.first());
        QCOMPARE(shown[0].rows, 3); // E002 to the end, the departed E003 too
        QVERIFY(shown[0].texts(1).contains(QStringLiteral("人事名冊資料表")));
        // "F" sorts after E004, so the range up to the z's is empty. The message appears and shown
        // keeps its size of 1.
        p->rangeBox(0)->setText(QStringLiteral("F"));
        button(w, "ssc預覽列印")->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
        // 回前畫面 goes back to the record page it came from.
        button(w, "ssc回前畫面_列印")->click();
        QCOMPARE(w->Mode, QStringLiteral("修改"));
    }

    // One character of the rights string governs each menu item: the sixth for birthdays, the
    // seventh for annual leave. The refused birthday row sets all the others, which proves that no
    // neighbouring right opens the dialog. The empty string shows that a missing character counts
    // as no right.
    void menuRights_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("birthdays allowed") << "m壽星明細表" << "frm壽星明細表" << "000001000" << true;
        QTest::newRow("birthdays refused") << "m壽星明細表" << "frm壽星明細表" << "111110111" << false;
        QTest::newRow("leave allowed") << "m特休明細表" << "frm特休明細表" << "000000100" << true;
        QTest::newRow("leave refused") << "m特休明細表" << "frm特休明細表" << "" << false;
    }
    void menuRights() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, rights);
        QFETCH(bool, opens);
        ScriptedMessages msg;
        QWidget* w = openFromMenu(item.toUtf8().constData(), window.toUtf8().constData(), rights);
        // A refusal may leave either no window or a hidden one; both count as not opened.
        QCOMPARE(w != nullptr && w->isVisible(), opens);
        if (!opens) QCOMPARE(msg.last(), QStringLiteral("你的權限無法使用該項功能!"));
    }

    void birthdayDialog() {
        listStaff();
        ScriptedMessages msg;
        QWidget* w = openFromMenu("m壽星明細表", "frm壽星明細表", "000001000");
        auto* d = qobject_cast<ui::ReportDialog*>(w);
        QVERIFY(d);
        QLineEdit* from = d->box(QStringLiteral("txt出生月日_起"));
        QLineEdit* to = d->box(QStringLiteral("txt出生月日_末"));
        QCOMPARE(from->text(), QStringLiteral("0201")); // February of a leap year
        QCOMPARE(to->text(), QStringLiteral("0229"));
        testsupport::screenshot(d, QStringLiteral("birthday_list.png"));
        button(d, "ssc預覽列印")->click();
        QCOMPARE(shown.size(), 1);
        // E001 (0215) and E002 (0229) are in range. E004 (0301) falls outside it.
        QCOMPARE(shown[0].rows, 2); // the departed E003 left out
        // Refused bounds, the lower first; nothing printed.
        struct Case {
            const char *from, *to;
        };
        // In turn: two digits, which are not padded; a day that even a leap-year February lacks;
        // an empty upper bound; and month 13 above a valid upper bound.
        for (const Case& c : {Case{"81", "0229"}, Case{"0230", "0229"}, Case{"0201", ""}, Case{"1301", "0101"}}) {
            from->setText(QString::fromUtf8(c.from));
            to->setText(QString::fromUtf8(c.to));
            // Cleared on each turn, so a message left from the previous case cannot satisfy the
            // check.
            msg.clear();
            button(d, "ssc列印")->click();
            QCOMPARE(msg.last(), QStringLiteral("「出生月日」日期輸入錯誤!"));
            QCOMPARE(msg.lastTitle(), QStringLiteral("錯誤"));
        }
        QCOMPARE(shown.size(), 1);
        // Three digits are padded; reversed bounds find nothing.
        from->setText(QStringLiteral("301"));
        to->setText(QStringLiteral("0131"));
        button(d, "ssc列印")->click();
        // The padded form is written back into the box before the search. 0301 to 0131 is a valid
        // pair of dates and so gives the "nothing found" message, not the input error.
        QCOMPARE(from->text(), QStringLiteral("0301"));
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
        QCOMPARE(shown.size(), 1);
        // March now holds E004 (0301). The print button was used, so the document arrives with
        // preview false.
        to->setText(QStringLiteral("0331"));
        button(d, "ssc列印")->click();
        QCOMPARE(shown.size(), 2);
        QVERIFY(!previews.last());
        press(d, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
    }

    void leaveDialog() {
        listStaff();
        ScriptedMessages msg;
        auto* d = qobject_cast<ui::ReportDialog*>(openFromMenu("m特休明細表", "frm特休明細表", "000000100"));
        QVERIFY(d);
        QLineEdit* year = d->box(QStringLiteral("txt年度"));
        QLineEdit* lower = d->box(QStringLiteral("txt員工代號(0)"));
        QLineEdit* upper = d->box(QStringLiteral("txt員工代號(1)"));
        auto* lowerName = d->findChild<QLabel*>(QStringLiteral("lbl員工姓名(0)"));
        QCOMPARE(year->text(), QStringLiteral("105"));
        QCOMPARE(lower->text(), QStringLiteral("E001"));
        QCOMPARE(upper->text(), QStringLiteral("E004"));
        QCOMPARE(lowerName->text(), QStringLiteral("王大明"));
        testsupport::screenshot(d, QStringLiteral("leave_statement.png"));
        // A name resolves to its code; a departed employee is found too.
        lower->setFocus();
        lower->selectAll();
        lower->insert(QStringLiteral("張三"));
        // Editing the code box empties the name label at once; the name returns only when Enter
        // has resolved the text.
        QVERIFY(lowerName->text().isEmpty());
        QTest::keyClick(lower, Qt::Key_Return);
        QCOMPARE(lower->text(), QStringLiteral("E003"));
        QCOMPARE(lowerName->text(), QStringLiteral("張三"));
        // Nothing matches: the pick list with the typed text (every active employee), Enter picks.
        testsupport::onNextModal([](QDialog* l) {
            QCOMPARE(l->objectName(), QStringLiteral("frm人事輔助視窗"));
            auto* g = l->findChild<ui::ListGrid*>();
            QCOMPARE(g->rowCount(), 3);
            testsupport::screenshot(l, QStringLiteral("employee_lookup.png"));
            QTest::keyClick(g, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Return);
        });
        upper->setFocus();
        upper->selectAll();
        QTest::keyClicks(upper, QStringLiteral("X"));
        QTest::keyClick(upper, Qt::Key_Return);
        QCOMPARE(upper->text(), QStringLiteral("E002"));
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("lbl員工姓名(1)"))->text(), QStringLiteral("李小華"));
        // Status 未休 (the default): E002 only within E003..E002? reversed: nothing.
        button(d, "ssc預覽列印")->click();
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
        lower->setText(QStringLiteral("E001"));
        // An empty upper code leaves the range open at the top. From E001 on, E002 and E004 have
        // days left, hence two rows.
        upper->setText(QString());
        button(d, "ssc預覽列印")->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].rows, 2);
        d->option(QStringLiteral("sopt特休狀況"), 0)->click(); // 已休
        button(d, "ssc預覽列印")->click();
        QCOMPARE(shown.size(), 2);
        // Only E002 has taken any leave.
        QCOMPARE(shown[1].rows, 1);
        // Bad years refused; nothing printed.
        for (const QString& y : {QString(), QStringLiteral("9")}) {
            year->setText(y);
            button(d, "ssc列印")->click();
            QCOMPARE(msg.last(), QStringLiteral("「年度」輸入錯誤!"));
        }
        QCOMPARE(shown.size(), 2);
        // Two digits are padded to 099 and accepted, unlike the single digit above. No leave row
        // has that year, so the search finds nothing.
        year->setText(QStringLiteral("99"));
        button(d, "ssc列印")->click();
        QCOMPARE(year->text(), QStringLiteral("099"));
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
    }

    // The dialog is created directly, without the menu. With no employees it reports this while
    // opening and leaves the year box without its default.
    void leaveDialogWithoutEmployees() {
        ScriptedMessages msg;
        std::unique_ptr<ui::ReportDialog> d(newLeaveStatementDialog());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QCOMPARE(msg.last(), QStringLiteral("請先新增「員工資料」!"));
        QVERIFY(d->box(QStringLiteral("txt年度"))->text().isEmpty());
    }

    void pickByEnterRightButtonEsc() {
        listStaff();
        QWidget caller;
        caller.setGeometry(100, 100, 800, 600);
        caller.show();
        // Even a single match is shown in the list and has to be confirmed; here the keypad Enter
        // does it.
        testsupport::onNextModal([](QDialog* l) {
            auto* g = l->findChild<ui::ListGrid*>();
            QCOMPARE(g->rowCount(), 1);
            QTest::keyClick(g, Qt::Key_Enter);
        });
        std::optional<EmployeeRow> r = PickEmployee(QStringLiteral("李"), &caller);
        QVERIFY(r);
        QCOMPARE(r->code(), QStringLiteral("E002"));
        QCOMPARE(r->cells.size(), 23);
        testsupport::onNextModal([](QDialog* l) {
            auto* g = l->findChild<ui::ListGrid*>();
            // The click lands on the third row, yet the pick returns E001: the right button takes
            // the highlighted row, not the one under the pointer. Item views receive mouse events
            // on their viewport.
            QTest::mouseClick(g->viewport(), Qt::RightButton, {}, QPoint(5, g->rowViewportPosition(2) + 3));
        });
        r = PickEmployee(QString(), &caller);
        QVERIFY(r);
        QCOMPARE(r->code(), QStringLiteral("E001")); // the highlighted row
        testsupport::onNextModal([](QDialog* l) { QTest::keyClick(l, Qt::Key_Escape); });
        QVERIFY(!PickEmployee(QString(), &caller));
        // Cancelling returns no row and must leave the shared lookup row empty too, even after
        // earlier picks that succeeded.
        QVERIFY(app::state().Lookup.FoundRow[0].toString().isEmpty());
    }
};

ZANTHE_TEST_CLASS(EmployeeListsWindowTest)
#include "employee_lists_window_test.moc"
