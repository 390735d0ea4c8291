// The pay-run window's query page and payslips from the main screen, offscreen: F2 lists
// the pay records, one opens from the list, its payslip previews from the toolbar, the
// margin dialog changes the margins for the next preview, and the print page previews
// all payslips on both paper kinds with both arrangements.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "payroll/pay_window.h"
#include "report/deliver.h"
#include "report/output.h"
#include "report/page.h"
#include "report/report.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace payroll;

namespace {

// The first text item equal to the whole of text gives its position. (-1, -1) stands for not
// found, so callers test for presence with x() >= 0. Pages count from 0 here.
QPoint slipAt(const report::Document& doc, int page, const QString& text) {
    for (const report::Item& it : doc.pages.at(page).items)
        if (it.type == report::Item::Text && it.text == text) return {it.x, it.y};
    return {-1, -1};
}

// ZANTHE_SCREENSHOT_DIR set: the first page as printed, for a look by eye.
void slipShot(const report::Document& doc, const QString& name) {
    // The result of save is dropped, so a picture that cannot be written leaves the test's outcome
    // alone.
    const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
    if (!dir.isEmpty()) report::pageImage(doc.pages[0], 96).save(dir + u'/' + name);
}

// The record number is the pay date followed by the employee code, as in 1040805E001, so one
// employee can be paid on several dates and two employees on the same date.
void slipRecord(const QString& payDate, const QString& code) {
    testsupport::insertRow(QStringLiteral("發薪資料"),
                           QStringList{"薪資單號", "薪資月份", "員工代號", "日月薪", "本薪", "加項合計", "實發金額"},
                           QVariantList{payDate + code, payDate, code, "月薪", 30000.0, 30000.0, 30000.0});
}

} // namespace

class PayslipWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    struct Delivered {
        // A copy, since the handler gets a reference and the checks read the document after the
        // click that produced it.
        report::Document doc;
        bool preview;
    };
    QList<Delivered> delivered_;
    // What setDeliveryForTests returned in init. cleanup hands it back, so the handler that
    // captures this object does not stay installed.
    report::Delivery previousDelivery_;

    // Grants the payroll right, triggers the menu action and then looks the window up by its name.
    // The main screen is a local and is gone on return, while the test goes on using the window.
    // The cast gives null if the window is of another type, which the caller checks.
    PayRunWindow* open() {
        app::MainScreen m;
        app::state().UserRights.DetailRightsPayroll = QStringLiteral("1");
        m.findChild<QAction*>(QStringLiteral("m薪資發放系統"))->trigger();
        auto* w = qobject_cast<PayRunWindow*>(app::openInstance(QStringLiteral("frm薪資發放系統")));
        // Later keys go to the focused widget, so the window should be active first. A timeout is
        // logged and does not itself fail the test.
        if (w && !QTest::qWaitForWindowActive(w)) qWarning("the pay window did not become active");
        return w;
    }

    // Logs the name of a control that is not found, so a renamed control can be told from the test
    // output. The result is then null.
    template <class T> T* child(QWidget* w, const QString& name) {
        T* c = w->findChild<T*>(name);
        if (!c) qWarning("no control %s", qPrintable(name));
        return c;
    }

private Q_SLOTS:
    void initTestCase() {
        // Registered once before the tests, because open asks the registry for the pay window by
        // name.
        app::registerWindowFactories();
        report::setDefaultPaper(report::A4);
    }
    void init() {
        DbTestCase::init();
        core::setTodayForTests(QDate(2015, 9, 20)); // the default range: 1040701 to 1040930
        delivered_.clear();
        // Documents are collected here in the order they are delivered, so a test can count the
        // previews and read back what each one held.
        previousDelivery_ = report::setDeliveryForTests(
            [this](const report::Document& doc, bool preview, QWidget*) { delivered_ << Delivered{doc, preview}; });
        testsupport::insertRow(QStringLiteral("員工資料"), QStringList{"員工代號", "員工姓名", "轉帳帳號"},
                               QStringList{"E001", "王大明", "001-1"});
        testsupport::insertRow(QStringLiteral("員工資料"), QStringList{"員工代號", "員工姓名", "轉帳帳號"},
                               QStringList{"E002", "李小華", "001-2"});
        // The company table may already hold a row. It is then renamed rather than joined by a
        // second one, so the slip's title is known either way.
        if (db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "公司基本資料")")).toInt() == 0)
            testsupport::insertRow(QStringLiteral("公司基本資料"), QStringList{"公司名稱"}, QStringList{"大成印刷"});
        else
            db::exec(QStringLiteral(R"(UPDATE "公司基本資料" SET "公司名稱" = ?)"), {QStringLiteral("大成印刷")});
        slipRecord(QStringLiteral("1040805"), QStringLiteral("E001"));
        slipRecord(QStringLiteral("1040805"), QStringLiteral("E002"));
        slipRecord(QStringLiteral("1040605"), QStringLiteral("E001")); // before the default range
    }
    void cleanup() {
        report::setDeliveryForTests(previousDelivery_);
        app::state().SystemSettings.Setting19.clear();
        testsupport::pinTestDay();
        // Guarded pointers, because deleting one window may take another in the list with it. That
        // entry then reads null, and deleting null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(u"frm")) windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        DbTestCase::cleanup();
    }

    void queryPreviewMarginsAndPrintPage() {
        ScriptedMessages msg;
        PayRunWindow* w = open();
        QVERIFY(w);
        // With no focused widget the key goes to the window itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txt查詢內容(0)"))->text(), QStringLiteral("1040701"));
        QCOMPARE(w->queryToBox()->text(), QStringLiteral("1040930"));
        ui::ListGrid* grid = w->listGrid();
        // The two records of 1040805 fall in the default range; the one of 1040605 lies before
        // 1040701.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("2"));
        QCOMPARE(grid->cellText(1, 2), QStringLiteral("E002  李小華"));
        testsupport::screenshot(w, QStringLiteral("pay_query.png"));

        // Conditions changed in the frame: a shorter range and part of a name.
        child<QPushButton>(w, QStringLiteral("scmd查詢條件"))->click();
        // While the conditions are being changed the button that opens a record is disabled.
        QVERIFY(!child<QPushButton>(w, QStringLiteral("scmd看此資料"))->isEnabled());
        w->queryToBox()->setText(QStringLiteral("1040831"));
        w->employeeList()->setEditText(QStringLiteral("李"));
        child<QPushButton>(w, QStringLiteral("scmd確定"))->click();
        // Both records of 1040805 are still within the shorter range, so it is the name condition
        // that leaves E002 alone.
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1"));

        // Enter on the row opens it for editing.
        grid->setCurrentCell(0, 1);
        // The grid needs the focus to stand in for a user pressing Enter on the row.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->box(QStringLiteral("txt員工代號"))->text(), QStringLiteral("E002"));

        // The toolbar's preview: that record on the continuous form at 400/400.
        w->clickButton(QStringLiteral("preview"));
        QCOMPARE(delivered_.size(), 1);
        QVERIFY(delivered_[0].preview);
        // A reference into delivered_. The next preview appends to that list and may move its
        // elements, so this is read before then.
        const report::Document& one = delivered_[0].doc;
        QCOMPARE(one.pages.size(), 1);
        QCOMPARE(QSize(one.pages[0].width, one.pages[0].height), QSize(12240, 7920));
        // The left margin of 400 plus the title's own offset of 180 gives x 580; the title starts
        // right at the top margin.
        QCOMPARE(slipAt(one, 0, QStringLiteral("大成印刷－員工薪資表")), QPoint(400 + 180, 400));
        QVERIFY(slipAt(one, 0, QStringLiteral("李小華")).x() >= 0);

        // The margin dialog: only digits, eight at most; 確定 stores them for the next preview.
        testsupport::onNextModal([](QDialog* d) {
            auto* top = d->findChild<QLineEdit*>(QStringLiteral("txt上"));
            auto* left = d->findChild<QLineEdit*>(QStringLiteral("txt左"));
            QCOMPARE(top->text(), QStringLiteral("400"));
            top->setFocus();
            top->selectAll();
            // The letter, signs and point are refused, and of the nine digits the last finds the
            // box full, leaving 12345678.
            QTest::keyClicks(top, QStringLiteral("1a2-3.+456789"));
            QCOMPARE(top->text(), QStringLiteral("12345678"));
            // Selecting the text lets the new digits replace it; the box is already at its limit
            // of eight.
            top->selectAll();
            QTest::keyClicks(top, QStringLiteral("600"));
            left->setFocus();
            left->selectAll();
            QTest::keyClicks(left, QStringLiteral("250"));
            testsupport::screenshot(d, QStringLiteral("payslip_margins.png"));
            d->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
        });
        w->clickButton(QStringLiteral("設定"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "上邊界" || '/' || "左邊界" FROM "發薪設定")")).toString(),
                 QStringLiteral("600/250"));
        // 取消 writes nothing.
        testsupport::onNextModal([](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("txt上"))->setText(QStringLiteral("1"));
            d->findChild<QPushButton*>(QStringLiteral("scmd取消"))->click();
        });
        w->clickButton(QStringLiteral("設定"));
        // One row shows that cancelling added none. The 600 in the next preview shows that the 1
        // typed here was not stored.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發薪設定")")).toInt(), 1);
        w->clickButton(QStringLiteral("preview"));
        QCOMPARE(delivered_.size(), 2);
        QCOMPARE(slipAt(delivered_[1].doc, 0, QStringLiteral("大成印刷－員工薪資表")), QPoint(250 + 180, 600));
        slipShot(delivered_[1].doc, QStringLiteral("payslip_sheet.png"));

        // The print page: all payslips of the pay date, on both paper kinds, both arrangements.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F4);
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txt薪資月份列印"))->text(), QStringLiteral("1040805"));
        child<QRadioButton>(w, QStringLiteral("sopt條件設定(1)"))->click();
        auto* preview = child<QPushButton>(w, QStringLiteral("ssc預覽列印"));
        // Each run pairs a value of Setting19 with a paper button and names the page size and the
        // position of the basic pay label before margins. With the stored margins of 250 and 600,
        // the first run expects x 7920 + 250 = 8170 and y 1350 + 600 = 1950.
        const struct {
            const char* setting;
            int paper;
            QSize size;
            QPoint base;
        } runs[] = {{"0", 0, QSize(11906, 16838), QPoint(7920, 1350)},
                    {"1", 0, QSize(11906, 16838), QPoint(630, 2160)},
                    {"0", 1, QSize(12240, 7920), QPoint(7830, 675)},
                    {"1", 1, QSize(12240, 7920), QPoint(990, 1080)}};
        for (const auto& run : runs) {
            // Changed between clicks with the window still open, so the preview has to pick the
            // setting up when it runs.
            app::state().SystemSettings.Setting19 = QString::fromUtf8(run.setting);
            child<QRadioButton>(w, ui::arrayName(QStringLiteral("sopt紙張"), run.paper))->click();
            const int before = delivered_.size();
            preview->click();
            // One click delivers one document, with both employees as its two pages.
            QCOMPARE(delivered_.size(), before + 1);
            const report::Document& doc = delivered_.last().doc;
            QCOMPARE(doc.pages.size(), 2);
            QCOMPARE(QSize(doc.pages[1].width, doc.pages[1].height), run.size);
            QCOMPARE(slipAt(doc, 0, QStringLiteral("本　　薪：")), QPoint(250, 600) + run.base);
            QVERIFY(slipAt(doc, 0, QStringLiteral("王大明")).x() >= 0);
            QVERIFY(slipAt(doc, 1, QStringLiteral("李小華")).x() >= 0);
            if (run.paper == 0 && run.setting[0] == '1') slipShot(doc, QStringLiteral("payslip_a4.png"));
        }

        // A pay date without records: the message, nothing previewed.
        msg.clear();
        auto* date = child<QLineEdit>(w, QStringLiteral("txt薪資月份列印"));
        date->setText(QStringLiteral("1040806"));
        const int before = delivered_.size();
        preview->click();
        QCOMPARE(msg.texts(), QStringList{"查無任何資料!"});
        QCOMPARE(msg.lastTitle(), QStringLiteral("訊息"));
        QCOMPARE(delivered_.size(), before);

        // The query page again: the conditions of its last run, then the return buttons
        // taking turns between it and the print page.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        QCOMPARE(w->queryToBox()->text(), QStringLiteral("1040831"));
        QCOMPARE(w->employeeList()->currentText(), QStringLiteral("李"));
        QCOMPARE(grid->rowCount(), 1);
        child<QPushButton>(w, QStringLiteral("scmd回前畫面_查詢"))->click();
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        child<QPushButton>(w, QStringLiteral("ssc回前畫面_列印"))->click();
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
    }
};

ZANTHE_TEST_CLASS(PayslipWindowTest)
#include "payslip_window_test.moc"
