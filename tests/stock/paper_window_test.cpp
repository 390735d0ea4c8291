// The paper master window driven offscreen: a customer's paper added through the
// customer lookup and F8, the category rule, a repeated kind, the query panel and
// both reports previewed from the print page.

#include "../ui/ui_testkit.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "report/preview.h"
#include "stock/paper_print_page.h"
#include "stock/paper_window.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Searches all descendants of w, not just direct children, for an object with this name that is
// also a T, so a control of another type counts as missing. qFatal ends the program there, which
// is why callers use the result without checking it.
template <typename T> T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}

// The key goes where a real keyboard would send it: to the focused control if it lies in w's
// window, otherwise to w itself. The caller's last setFocus therefore decides which control sees
// the key first.
void press(QWidget* w, Qt::Key key) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f && f->window() == w ? f : w, key);
}

void windowCustomer(const QString& code, const QString& shortName) {
    testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱"},
                           QStringList{code, shortName});
}

// Reads the row with the highest paper code, so once 115120002 exists this no longer reports on
// 115120001. The column name goes through db::ident because SQL cannot bind an identifier as a
// parameter.
QString paperField(const QString& column) {
    return db::scalar(QStringLiteral(R"(SELECT %1 FROM "紙品資料" ORDER BY "紙品代號" DESC)").arg(db::ident(column)))
        .toString();
}

} // namespace

// Each test inserts its rows first, then calls open() and works the window by object names and
// keys. The QPointer turns null if the window is destroyed early, so cleanup() cannot delete it
// twice.
class PaperWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<stock::PaperWindow> w;
    std::unique_ptr<ScriptedMessages> msg;

    // The window has to be active, not just visible: QApplication::focusWidget(), which press()
    // relies on, is null while no window of the program has the focus.
    void open() {
        w = new stock::PaperWindow;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    QLineEdit* box(const char* name) { return child<QLineEdit>(w, QString::fromUtf8(name)); }
    QComboBox* list(const char* name) { return child<QComboBox>(w, QString::fromUtf8(name)); }

    // The category comes first because it decides whether the customer box is locked. Name, size
    // and weight are set as free text and need not be in the lists.
    void typeKind(const QString& category, const QString& name, const QString& size, const QString& weight) {
        list("cbo類別")->setCurrentIndex(list("cbo類別")->findText(category));
        list("cbo紙品名稱")->setEditText(name);
        list("cbo紙品尺寸")->setEditText(size);
        box("txt磅數")->setText(weight);
    }

private Q_SLOTS:
    // 2026 is year 115 of the ROC calendar (2026 - 1911), so the tests expect paper codes starting
    // 11512 and a default print range of 1151201 to 1151231.
    void initTestCase() { core::setTodayForTests(QDate(2026, 12, 17)); }
    void cleanupTestCase() { testsupport::pinTestDay(); }
    // Qt Test runs this before each test function. It hides the base class's init(), so that one
    // must be called by name.
    void init() {
        DbTestCase::init();
        msg = std::make_unique<ScriptedMessages>();
    }
    void cleanup() {
        // The window goes first, while the message script and the database set up in init() are
        // still there for its destructor.
        delete w.data();
        msg.reset();
        DbTestCase::cleanup();
    }

    void customerPaperThroughTheLookup() {
        windowCustomer("C001", "大同");
        windowCustomer("C002", "遠東");
        testsupport::insertRow(QStringLiteral("片語資料"), QStringList{"類別", "代號", "內容"},
                               QStringList{"C-用紙", "C-001", "道林紙"});
        open();
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QVERIFY(msg->shown.isEmpty());
        // The single phrase inserted under C-用紙 fills both the entry list and the query list.
        QCOMPARE(list("cbo紙品名稱")->count(), 1);
        QCOMPARE(list("cbo紙品名稱查詢")->count(), 1);
        QVERIFY(ui::isLocked(box("txt庫存令數")));
        QVERIFY(!ui::isTabStop(box("txt庫存張數")));

        typeKind(QStringLiteral("客戶紙"), QStringLiteral("道林紙"), QStringLiteral("全開"), QStringLiteral("80"));
        // A text naming nobody opens the lookup with it; the second customer is picked.
        box("txt客戶代號")->setFocus();
        box("txt客戶代號")->setText(QStringLiteral("無此"));
        // The handler must be in place before Enter is sent: the lookup is modal, so keyClick
        // returns only once the dialog has closed.
        testsupport::onNextModal([](QDialog* d) {
            auto* g = d->findChild<ui::ListGrid*>(QStringLiteral("MSHFlexGrid1"));
            QTest::keyClick(g, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Return);
        });
        QTest::keyClick(box("txt客戶代號"), Qt::Key_Return);
        QCOMPARE(box("txt客戶代號")->text(), QStringLiteral("C002"));
        QCOMPARE(child<QLabel>(w, "lbl客戶簡稱")->text(), QStringLiteral("遠東"));
        testsupport::screenshot(w, QStringLiteral("paper_master.png"));

        msg->clear();
        press(w, Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
        // Year 115, month 12, then 0001 as the first number in an empty table.
        QCOMPARE(paperField("紙品代號"), QStringLiteral("115120001"));
        QCOMPARE(paperField("客戶代號"), QStringLiteral("C002"));
        QCOMPARE(paperField("庫存數量"), QStringLiteral("0"));
        // Shown for editing at once.
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(w->ShownCode, QStringLiteral("115120001"));
        QCOMPARE(box("txt庫存令數")->text(), QStringLiteral("0"));
        QVERIFY(w->button("del")->isEnabled());

        // The same kind again is refused under "儲存錯誤".
        press(w, Qt::Key_F1);
        typeKind(QStringLiteral("客戶紙"), QStringLiteral("道林紙"), QStringLiteral("全開"), QStringLiteral("80"));
        box("txt客戶代號")->setFocus();
        box("txt客戶代號")->setText(QStringLiteral("C002"));
        // C002 matches a customer exactly, so no lookup is expected and no dialog handler is set.
        QTest::keyClick(box("txt客戶代號"), Qt::Key_Return);
        msg->clear();
        press(w, Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{"「紙品名稱」、「紙品尺寸」、「磅數」、「客戶」重複!"});
        QCOMPARE(msg->lastTitle(), QStringLiteral("儲存錯誤"));
        QCOMPARE(w->Mode, QStringLiteral("新增"));

        // Query by customer name, opened by Enter.
        press(w, Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        ui::ListGrid* grid = w->listGrid();
        // One row also shows that the refused duplicate was not stored.
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->currentKey(), QStringLiteral("115120001"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(list("cbo類別")->currentText(), QStringLiteral("客戶紙"));
    }

    void companyPaperLocksTheCustomer() {
        windowCustomer("C001", "大同");
        open();
        typeKind(QStringLiteral("公司紙"), QStringLiteral("銅版紙"), QStringLiteral("菊全"), QStringLiteral("100"));
        QLineEdit* code = box("txt客戶代號");
        QVERIFY(ui::isLocked(code));
        QVERIFY(!child<QPushButton>(w, "scmd客戶代號")->isEnabled());
        QCOMPARE(ui::backColor(child<QLabel>(w, "lbl客戶簡稱")), ui::silver());
        // Enter in the locked box looks nothing up.
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(code->text(), QString());
        list("cbo類別")->setCurrentIndex(list("cbo類別")->findText(QStringLiteral("客戶紙")));
        QVERIFY(!ui::isLocked(code));
        // Back to company paper before saving, since the save below is expected to succeed with no
        // customer.
        list("cbo類別")->setCurrentIndex(list("cbo類別")->findText(QStringLiteral("公司紙")));
        press(w, Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
        // Must be read before the next row is inserted, because paperField would then return that
        // row's customer.
        QCOMPARE(paperField("客戶代號"), QString());

        // Another company paper shown after this one: its category did not change, and its
        // customer stays locked all the same.
        testsupport::insertRow(QStringLiteral("紙品資料"),
                               QStringList{"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號"},
                               QStringList{"115120002", "公司紙", "銅版紙", "菊全", "120", ""});
        QCOMPARE(w->ShownCode, QStringLiteral("115120001"));
        press(w, Qt::Key_PageDown);
        QCOMPARE(w->ShownCode, QStringLiteral("115120002"));
        QVERIFY(ui::isLocked(code));
        QVERIFY(!child<QPushButton>(w, "scmd客戶代號")->isEnabled());
    }

    void bothReportsPreview() {
        windowCustomer("C001", "大同");
        testsupport::insertRow(QStringLiteral("公司基本資料"), QStringList{"公司名稱"}, QStringList{"大興印刷"});
        // The three stock figures agree at 500 sheets a ream: 2 x 500 + 250 = 1250.
        testsupport::insertRow(
            QStringLiteral("紙品資料"),
            QStringList{"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "庫存令數", "庫存張數", "庫存數量"},
            QStringList{"115120001", "公司紙", "道林紙", "全開", "80", "", "2", "250", "1250"});
        testsupport::insertRow(QStringLiteral("紙品入庫"),
                               QStringList{"入庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號",
                                           "入庫令數", "入庫張數", "入庫數量"},
                               QStringList{"1151200001", "1151205", "公司紙", "道林紙", "全開", "80", "", "2",
                                           "250", "1250"});
        open();
        press(w, Qt::Key_F4);
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        stock::PaperPrintPage* page = w->paperPrintPage();
        QVERIFY(page->isVisible());
        QCOMPARE(child<QLineEdit>(page, "txt日期_起")->text(), QStringLiteral("1151201"));
        QCOMPARE(child<QLineEdit>(page, "txt日期_末")->text(), QStringLiteral("1151231"));
        // The stock list takes no dates, so the date panel stays hidden until the movements report
        // is chosen.
        QVERIFY(!child<QWidget>(page, "pic日期")->isVisible());

        for (int report = 0; report < 2; ++report) {
            child<QRadioButton>(page, ui::arrayName(QStringLiteral("sopt選擇報表"), report))->click();
            // Stays 0 if no preview window opens, so the comparison with 1 below fails.
            int pages = 0;
            QStringList texts;
            testsupport::onNextModal([&](QDialog* d) {
                if (auto* p = qobject_cast<report::PreviewWindow*>(d)) pages = p->pageCount();
                testsupport::screenshot(d, QStringLiteral("paper_%1.png").arg(report == 0 ? "stock_list" : "movements"));
                // Closes the modal preview; without it the click below would never return.
                d->reject();
            });
            child<QPushButton>(page, "ssc預覽列印")->click();
            QVERIFY2(msg->shown.isEmpty(), qPrintable(msg->last()));
            QCOMPARE(pages, 1);
        }
        // The loop leaves the movements report selected, and the caption and date panel follow
        // that choice.
        QCOMPARE(child<QCheckBox>(page, "schk庫存數量")->text(), QStringLiteral("列印令數"));
        QVERIFY(child<QWidget>(page, "pic日期")->isVisible());

        // A date that does not exist stops the run at its box.
        child<QLineEdit>(page, "txt日期_末")->setText(QStringLiteral("1150231"));
        // 1150231 would be 31 February.
        child<QPushButton>(page, "ssc預覽列印")->click();
        QCOMPARE(msg->texts(), QStringList{"「日期」輸入錯誤!"});
        // Nothing in the range.
        msg->clear();
        // The range is now 1 to 2 December, and the only receipt is dated 1151205.
        child<QLineEdit>(page, "txt日期_末")->setText(QStringLiteral("1151202"));
        child<QPushButton>(page, "ssc預覽列印")->click();
        QCOMPARE(msg->texts(), QStringList{"查無任何資料!"});

        // Back to the mode the print page was entered from.
        child<QPushButton>(page, "ssc回前畫面_列印")->click();
        // F4 was pressed while the window was in this mode, straight after opening.
        QCOMPARE(w->Mode, QStringLiteral("新增"));
    }
};

ZANTHE_TEST_CLASS(PaperWindowTest)
#include "paper_window_test.moc"
