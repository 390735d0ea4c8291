// The order window's print panel printing work tickets and labels offscreen.

#include "core/state.h"
#include "orders/order_window.h"
#include "orders/work_ticket_window.h"
#include "report/output.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "window_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using testsupport::insertRow;

class WorkTicketWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<orders::OrderWindow> w;
    orders::TicketPrinter keptPrinter;
    orders::TicketPreviewer keptPreviewer;
    QVector<report::Document> previewed;
    QStringList printedPdfs;

    void open() {
        w = new orders::OrderWindow();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->ShowOrder(QStringLiteral("T002"));
    }
    template <class T = QWidget> T* f(const QString& name) const { return w->findChild<T*>(name); }
    void choose(int report) {
        f<QRadioButton>(ui::arrayName(QStringLiteral("sopt選擇報表"), report))->click();
    }

private Q_SLOTS:
    void init() {
        DbTestCase::init();
        app::state().UserRights.DetailRightsOrders = QStringLiteral("11111111");
        insertRow("公司基本資料", {"公司名稱", "請款名稱", "電話", "傳真"},
                  QStringList{"正式名", "大印刷", "02-5", "02-6"});
        insertRow("客戶資料", {"客戶代號", "客戶簡稱"}, QStringList{"C01", "大客戶"});
        for (const char* no : {"T001", "T002", "T003"})
            insertRow("訂單作業", {"訂單單號", "接單日期", "客戶代號", "印件名稱1", "台數"},
                      QStringList{no, "1040815", "C01", QStringLiteral("月曆%1").arg(no), "2"});
        insertRow("訂單明細", {"訂單單號", "序", "項目"}, QVariantList{"T002", 1, "上光"});
        keptPrinter = orders::ticketPrinter();
        keptPreviewer = orders::ticketPreviewer();
        orders::ticketPreviewer() = [this](const report::Document& doc, QWidget*) { previewed << doc; };
        // A PDF stands in for the printer.
        orders::ticketPrinter() = [this](report::Report& layout, QWidget*) {
            const QString path =
                testsupport::scratchDir() + QStringLiteral("/printed%1.pdf").arg(printedPdfs.size());
            report::writePdf(layout, path);
            printedPdfs << path;
            return true;
        };
    }
    void cleanup() {
        delete w;
        orders::ticketPrinter() = keptPrinter;
        orders::ticketPreviewer() = keptPreviewer;
        previewed.clear();
        printedPdfs.clear();
        app::state() = {};
        DbTestCase::cleanup();
    }

    void previewFullSheetOfTheOrderOnScreen() {
        ScriptedMessages msg;
        open();
        w->clickButton(QStringLiteral("print"));
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        f<QRadioButton>(ui::arrayName(QStringLiteral("sopt條件設定"), 0))->click();
        choose(0);
        f<QPushButton>(QStringLiteral("ssc預覽列印"))->click();
        QCOMPARE(msg.texts(), QStringList());
        QCOMPARE(previewed.size(), 1);
        const report::Document& doc = previewed.first();
        QCOMPARE(doc.pages.size(), 1);
        const QStringList texts = doc.texts(1);
        QVERIFY(texts.contains(QStringLiteral("大印刷－工作傳票"))); // the billing name
        QVERIFY(texts.contains(QStringLiteral("T002")));
        QVERIFY(texts.contains(QStringLiteral("上光")));
        QVERIFY(!texts.contains(QStringLiteral("T001")));
        QVERIFY(printedPdfs.isEmpty());
        testsupport::screenshot(w, QStringLiteral("order_print_panel.png"));
    }

    void combinedLabelsPrintTwoDocuments() {
        ScriptedMessages msg;
        open();
        w->clickButton(QStringLiteral("print2"));
        f<QRadioButton>(ui::arrayName(QStringLiteral("sopt條件設定"), 0))->click();
        choose(8);
        QVERIFY(f(QStringLiteral("ssc預覽列印"))->isHidden());
        f<QPushButton>(QStringLiteral("ssc列印"))->click();
        QCOMPARE(printedPdfs.size(), 2);
        for (const QString& p : printedPdfs)
            QVERIFY(QFile(p).size() > 0);
        QVERIFY(previewed.isEmpty());
    }

    void nothingInTheRange() {
        ScriptedMessages msg;
        open();
        w->clickButton(QStringLiteral("print"));
        f<QRadioButton>(ui::arrayName(QStringLiteral("sopt條件設定"), 2))->click();
        f<QLineEdit>(ui::arrayName(QStringLiteral("txt列印範圍"), 0))->setText(QStringLiteral("T003"));
        f<QLineEdit>(ui::arrayName(QStringLiteral("txt列印範圍"), 1))->setText(QStringLiteral("T001"));
        choose(1);
        f<QPushButton>(QStringLiteral("ssc預覽列印"))->click();
        QVERIFY(previewed.isEmpty());
        QVERIFY(msg.last().contains(QStringLiteral("資料庫中沒有符合條件的資料!")));
    }
};

ZANTHE_TEST_CLASS(WorkTicketWindowTest)
#include "work_ticket_window_test.moc"
