// The print panels of the overtime, leave and lateness windows, opened from the main
// screen: defaults, choices, the no-data message, and every layout previewed.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "payroll/attendance_print_panel.h"
#include "payroll/attendance_window.h"
#include "report/deliver.h"
#include "report/output.h"
#include "report/page.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace payroll;

namespace {

// Joins the texts of all pages with a bar between them, so a search for a title or name cannot
// match across two neighbouring texts. The loop starts at 1 because texts() is called with page
// numbers from 1, while the pages list itself is indexed from 0.
QString pageTexts(const report::Document& doc) {
    QStringList out;
    for (int p = 1; p <= doc.pages.size(); ++p)
        out << doc.texts(p);
    return out.join(u'|');
}

} // namespace

// Drives the real windows by clicks and keys and catches what they print. init() swaps the report
// delivery for a recorder, so a click on preview or print ends in delivered_ and not on paper, and
// the tests then read rows, pages and texts from there. One object serves all tests and data rows,
// which is why init() and cleanup() reset the recorder, the day and the windows around each of
// them.
class AttendancePrintWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    AttendanceWindow* openFromMenu(const char* item, const char* window, const QString& rights) {
        // The main screen is a local and is gone when this returns; the attendance window is used
        // long after that, so it must not depend on the screen. The rights are set before the menu
        // item is triggered.
        app::MainScreen m;
        app::state().UserRights.DetailRightsPayroll = rights;
        m.findChild<QAction*>(QString::fromUtf8(item))->trigger();
        auto* w = qobject_cast<AttendanceWindow*>(app::openInstance(QString::fromUtf8(window)));
        // Keys sent later need an active window. QVERIFY cannot be used in a function that returns
        // a value, so a window that is missing, of another type or never active comes back as
        // nullptr, and the caller checks it.
        if (w && !QTest::qWaitForWindowActive(w)) return nullptr;
        return w;
    }

    // Holds the last delivery only. The counter tells "nothing was delivered" from "an empty
    // document was delivered", and shows a click that delivers twice.
    struct Delivered {
        report::Document doc;
        bool preview = false;
        int times = 0;
    };
    Delivered delivered_;
    // The delivery that was in place before init(), kept so that cleanup() can put it back.
    report::Delivery previous_;

    // Finds push buttons and radio buttons alike through their common base. A missing name fails
    // the test, but QVERIFY2 returns from this helper only, so the calling test runs on to its
    // next check.
    void click(QWidget* w, const QString& name) {
        auto* b = w->findChild<QAbstractButton*>(name);
        QVERIFY2(b, qPrintable(name));
        b->click();
    }

private Q_SLOTS:
    void initTestCase() {
        // Needed once before any test, since openFromMenu() gets its window by name from the
        // registry.
        app::registerWindowFactories();
        report::setDefaultPaper(report::A4);
    }
    void init() {
        DbTestCase::init();
        // The panel's default range is the month of this day: ROC 1041220 gives 1041201 to
        // 1041231.
        core::setTodayForTests(QDate(2015, 12, 20));
        testsupport::insertRow(QStringLiteral("員工資料"), QStringList{"員工代號", "員工姓名"},
                               QStringList{"E001", "王大明"});
        testsupport::insertRow(QStringLiteral("員工資料"), QStringList{"員工代號", "員工姓名"},
                               QStringList{"E002", "李小華"});
        testsupport::insertRow(QStringLiteral("公司基本資料"), QStringList{"公司名稱"},
                               QStringList{" 大成印刷 "});
        delivered_ = {};
        // The recorder captures this object, so it must not stay installed after the test;
        // cleanup() takes it out.
        previous_ = report::setDeliveryForTests([this](const report::Document& doc, bool preview, QWidget*) {
            delivered_.doc = doc;
            delivered_.preview = preview;
            ++delivered_.times;
        });
    }
    void cleanup() {
        report::setDeliveryForTests(previous_);
        testsupport::pinTestDay();
        // The windows are collected first and deleted afterwards. Deleting one may take another in
        // the list with it; its QPointer then turns null, and deleting null does nothing, where a
        // plain pointer would be deleted twice.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(u"frm")) windows << w;
        // This also removes windows left open by a test that stopped at a failed check, and it
        // runs before the base class's cleanup so that none of them outlives it.
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        DbTestCase::cleanup();
    }

    // Each window's layouts previewed from its panel over the range of this month.
    void previewEveryLayout_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("rights");
        // Titles stand in the order of the panel's report options, because the test uses a title's
        // index as the option's index.
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("overtime") << "m加班作業系統"
                                  << "frm加班作業系統"
                                  << "01000" << QStringList{"加班明細表", "每日加班確認單"};
        QTest::newRow("leave") << "m請假作業系統"
                               << "frm請假作業系統"
                               << "001" << QStringList{"請　假　單", "請假明細表", "每日請假確認單"};
        QTest::newRow("lateness") << "m遲到扣款作業"
                                  << "frm遲到扣款作業"
                                  << "00010" << QStringList{"遲到明細表", "每日遲到確認單"};
    }
    void previewEveryLayout() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, rights);
        QFETCH(QStringList, titles);
        // One record goes into each of the three tables, so the same body serves all data rows.
        // Its date, 1041201, is the first day of the default range, which also proves that the
        // lower bound is included.
        db::exec(QStringLiteral(
            R"(INSERT INTO "加班資料" ("加班單號", "員工代號", "員工姓名", "加班日期", "發薪月份", "加班時間")
                                   VALUES ('1041201001', 'E001', '王大明', '1041201', '1050105', '90'))"));
        db::exec(QStringLiteral(
            R"(INSERT INTO "請假資料" ("請假單號", "員工代號", "員工姓名", "請假日期", "發薪月份", "請假類別", "請假工時1")
                                   VALUES ('1041201001', 'E001', '王大明', '1041201', '1050105', '事假', '1'))"));
        db::exec(QStringLiteral(
            R"(INSERT INTO "遲到資料" ("遲到單號", "員工代號", "員工姓名", "遲到日期", "發薪月份", "遲到時間")
                                   VALUES ('1041201001', 'E001', '王大明', '1041201', '1050105', '5'))"));
        ScriptedMessages msg;
        AttendanceWindow* w = openFromMenu(item.toUtf8(), window.toUtf8(), rights);
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_F4);
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        AttendancePrintPanel* p = w->attendancePrintPanel();
        QVERIFY(p->isVisible());
        QCOMPARE(p->rangeBox(0)->text(), QStringLiteral("1041201"));
        QCOMPARE(p->rangeBox(1)->text(), QStringLiteral("1041231"));
        QVERIFY(p->rangeBox(2)->text().isEmpty());
        // Print mode locks saving; the end of the test checks that leaving the panel unlocks it.
        QVERIFY(!w->button(QStringLiteral("save"))->isEnabled());
        if (window == u"frm請假作業系統") {
            // The leave window shows its newest number from the start.
            QCOMPARE(p->singleLabel()->text(), QStringLiteral("1041201001"));
            testsupport::screenshot(w, QStringLiteral("leave_print_panel.png"));
        }
        // Option 2 prints by the range boxes. Option 0 is the record on screen and option 1 all
        // records, as the leave test shows.
        click(p, QStringLiteral("sopt條件設定(2)"));
        for (int i = 0; i < titles.size(); ++i) {
            click(p, ui::arrayName(QStringLiteral("sopt選擇報表"), i));
            // Cleared before each click, so a count of 1 belongs to this layout alone.
            delivered_ = {};
            click(p, QStringLiteral("ssc預覽列印"));
            QCOMPARE(delivered_.times, 1);
            QVERIFY(delivered_.preview);
            QCOMPARE(delivered_.doc.rows, 1);
            const QString texts = pageTexts(delivered_.doc);
            QVERIFY2(texts.contains(titles[i]), qPrintable(texts));
            QVERIFY(texts.contains(QStringLiteral("大成印刷")));
            const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
            const char* const pages[] = {"leave_form_page.png", "leave_list_page.png"};
            // Pictures are written only when the environment variable names a folder. The limit on
            // i keeps the index inside the two file names, as the leave window has three layouts.
            if (!dir.isEmpty() && window == u"frm請假作業系統" && i < 2)
                report::pageImage(delivered_.doc.pages[0], 96).save(dir + u'/' + QString::fromUtf8(pages[i]));
        }
        QVERIFY(msg.shown.isEmpty());
        // An employee nobody matches: the message, nothing printed.
        QTest::keyClicks(p->rangeBox(2), QStringLiteral("zz"));
        // Typed letters turn to capitals in the employee box.
        QCOMPARE(p->rangeBox(2)->text(), QStringLiteral("ZZ"));
        delivered_ = {};
        click(p, QStringLiteral("ssc列印"));
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
        QCOMPARE(msg.lastTitle(), QStringLiteral("訊息"));
        QCOMPARE(delivered_.times, 0);
        // Printing goes to the printer, not the preview.
        p->rangeBox(2)->setText(QStringLiteral("王"));
        // Part of a name is enough: 王 finds 王大明. The count was cleared before the refused print,
        // so 1 means that this click alone delivered.
        click(p, QStringLiteral("ssc列印"));
        QCOMPARE(delivered_.times, 1);
        QVERIFY(!delivered_.preview);
        // Back to the new record the window was on.
        click(p, QStringLiteral("ssc回前畫面_列印"));
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QVERIFY(w->button(QStringLiteral("save"))->isEnabled());
    }

    // The leave panel: the printer kind beside the form only, the kind box kept, the
    // single record, all records, and a failing query under "印表錯誤".
    void leavePanelChoices() {
        // Two records chosen to differ in all that is filtered below: March against December, 事假
        // against 曠職, and two employees. The December one has the higher number and is therefore
        // the newest.
        db::exec(QStringLiteral(
            R"(INSERT INTO "請假資料" ("請假單號", "員工代號", "員工姓名", "請假日期", "發薪月份", "請假類別")
                                   VALUES ('1040301001', 'E001', '王大明', '1040301', '1040405', '事假'),
                                          ('1041202001', 'E002', '李小華', '1041202', '1050105', '曠職'))"));
        ScriptedMessages msg;
        AttendanceWindow* w = openFromMenu("m請假作業系統", "frm請假作業系統", "001");
        QVERIFY(w);
        w->clickButton(QStringLiteral("print"));
        AttendancePrintPanel* p = w->attendancePrintPanel();
        // The pick puts the employee's name; closing the list without a pick keeps the text.
        testsupport::onNextModal([](QDialog* l) {
            QCOMPARE(l->objectName(), QStringLiteral("frm人事輔助視窗"));
            auto* g = l->findChild<ui::ListGrid*>();
            QTest::keyClick(g, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Return);
        });
        click(p, QStringLiteral("scmd員工"));
        QCOMPARE(p->rangeBox(2)->text(), QStringLiteral("李小華"));
        testsupport::onNextModal([](QDialog* l) { l->reject(); });
        click(p, QStringLiteral("scmd員工"));
        QCOMPARE(p->rangeBox(2)->text(), QStringLiteral("李小華"));
        // Left in place, 李小華 would keep the March record of 王大明 out of the open-ended range at the
        // end.
        p->rangeBox(2)->clear();
        auto* printer = p->findChild<QWidget*>(QStringLiteral("pic印表機"));
        QVERIFY(printer->isVisible());
        click(p, QStringLiteral("sopt選擇報表(1)"));
        QVERIFY(!printer->isVisible());
        click(p, QStringLiteral("sopt選擇報表(0)"));
        QVERIFY(printer->isVisible());
        // 列印單筆 prints the record on screen only (the newest, shown at first).
        QCOMPARE(p->rangeChoice(), 0);
        click(p, QStringLiteral("ssc預覽列印"));
        // No printer kind has been clicked yet, so this preview shows the default one.
        QCOMPARE(delivered_.doc.rows, 1);
        QCOMPARE(delivered_.doc.pages[0].height, 7920); // dot-matrix: half-Letter
        QVERIFY(pageTexts(delivered_.doc).contains(QStringLiteral("李小華")));
        click(p, QStringLiteral("sopt印表機(1)"));
        click(p, QStringLiteral("ssc預覽列印"));
        QCOMPARE(delivered_.doc.pages[0].paper, 0);
        // 列印全部: both, the March one outside this month's range too.
        click(p, QStringLiteral("sopt條件設定(1)"));
        click(p, QStringLiteral("ssc預覽列印"));
        QCOMPARE(delivered_.doc.rows, 2);
        // The range with a kind: 曠職 alone; the kind stays after adding a record.
        click(p, QStringLiteral("sopt條件設定(2)"));
        // A part of the kind is typed. This month holds only the 曠職 record, so 事 finds nothing;
        // with the dates widened below, the same text finds the March 事假 and still leaves out 曠職.
        p->kindBox()->setEditText(QStringLiteral("事"));
        click(p, QStringLiteral("ssc預覽列印"));
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
        w->clickButton(QStringLiteral("add"));
        QCOMPARE(p->kindBox()->currentText(), QStringLiteral("事"));
        w->clickButton(QStringLiteral("print"));
        p->rangeBox(0)->setText(QStringLiteral("1040101"));
        p->rangeBox(1)->clear(); // no upper bound
        delivered_ = {};
        click(p, QStringLiteral("ssc預覽列印"));
        QCOMPARE(delivered_.doc.rows, 1);
        // A query that fails stops the print with the database's words.
        db::exec(QStringLiteral(R"(ALTER TABLE "請假資料" RENAME TO "請假資料_old")"));
        delivered_ = {};
        // The earlier no-data message would otherwise still be the last one if this click showed
        // none.
        msg.clear();
        click(p, QStringLiteral("ssc預覽列印"));
        QCOMPARE(msg.lastTitle(), QStringLiteral("印表錯誤"));
        QCOMPARE(delivered_.times, 0);
        db::exec(QStringLiteral(R"(ALTER TABLE "請假資料_old" RENAME TO "請假資料")"));
    }
};

// The include that follows is needed because a class with Q_OBJECT is defined in this .cpp; it has
// to come after the class.
ZANTHE_TEST_CLASS(AttendancePrintWindowTest)
#include "attendance_print_window_test.moc"
