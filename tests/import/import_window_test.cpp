// The import windows: a customer run from the main screen through 資料匯入, counters and
// the refused list over two runs, the failure messages with their icons, and the
// windows whose runs are not in this version.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/big5.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "dbf_writer.h"
#include "import/import_window.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "window_helpers.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using import_::ImportWindow;
using import_::Master;

namespace {

// A name that matches no control of the wanted class ends the whole test program through qFatal.
// QVERIFY returns without a value, so it cannot stand in a function that returns a pointer.
// Callers can use the result without a null check.
template <class W> W* child(QWidget* w, const QString& name) {
    W* c = w->findChild<W*>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}

QString label(QWidget* w, const char* name) {
    return child<QLabel>(w, QString::fromUtf8(name))->text();
}

// The order is total, imported, refused, and the expected lists depend on it: {"3", "2", "1"}
// means three rows read, two stored and one refused.
QStringList counters(QWidget* w) {
    return {label(w, "lbl資料總筆數"), label(w, "lbl已轉檔筆數"), label(w, "lbl重複筆數")};
}

QStringList listed(QWidget* w, const QString& list) {
    QStringList items;
    auto* l = child<QListWidget>(w, list);
    for (int i = 0; i < l->count(); ++i)
        items << l->item(i)->text();
    return items;
}

// The tests pair kind 0 with dBase files, 1 with Access, 2 with text and 3 with the English Access
// layout. setChecked emits toggled but not clicked, so the window learns of the choice through the
// button's state alone.
void chooseKind(QWidget* w, int kind) {
    child<QRadioButton>(w, ui::arrayName(QStringLiteral("opt資料"), kind))->setChecked(true);
}

// A source of three rows for a window: two new ones and one whose code "OLD" is on file.
QString writeSourceIn(const QString& path) {
    QVector<QStringList> rows;
    // The end of the file name selects the layout. A name that ends in neither cust.dbf nor
    // empno.dbf falls through to the Big5 text below, so another dBase source needs a branch of
    // its own.
    if (path.endsWith(QStringLiteral("cust.dbf"))) {
        // OLD stands between the two new codes, so a run that stopped at the refused row would
        // import one row instead of two.
        for (const char* code : {"A1", "OLD", "A2"}) {
            const QString c = QString::fromUtf8(code);
            rows << QStringList{c, c, c + "公司", "20150801", "", "", "", "5", "", "", "", "", "", "", "", "", ""};
        }
        return testsupport::writeTestDbf(path,
                                         {"CUST:C:10", "NAME:C:20", "COMPANY:C:40", "DATE:D:8", "PAY:C:10",
                                          "NAM1:C:10", "NAM2:C:10", "RATE:C:8", "TEL1:C:20", "TEL2:C:20",
                                          "TEL3:C:20", "FAX:C:20", "TNO:C:10", "ADD1:C:40", "ADD2:C:40",
                                          "ADD3:C:40", "REM:C:40"},
                                         rows);
    }
    if (path.endsWith(QStringLiteral("empno.dbf"))) {
        for (const char* code : {"A1", "OLD", "A2"}) {
            const QString c = QString::fromUtf8(code);
            rows << QStringList{c, c + "員", "", "", "", "", "", "", ""};
        }
        return testsupport::writeTestDbf(path,
                                         {"EMPNO:C:10", "NAME:C:20", "ID_NO:C:10", "BDATE:D:8", "IDATE:D:8",
                                          "ODATE:D:8", "TEL:C:20", "ADD1:C:40", "ADD2:C:40"},
                                         rows);
    }
    // arg replaces each %1 in the line, so A1 gives "A1,A1,A1行,1040801,...". The date is already
    // in ROC form: 2015 - 1911 = 104, then month 08 and day 01.
    QString text;
    for (const char* code : {"A1", "OLD", "A2"})
        text += QStringLiteral("%1,%1,%1行,1040801,,,,5,,,31,,,,,,,,,\r\n").arg(QString::fromUtf8(code));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(core::toBig5(text));
    return path;
}

} // namespace

// The temporary folder belongs to the test object and outlives the single tests, so a source
// written under the same name by a later test replaces the earlier one.
class ImportWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
    QTemporaryDir dir;
    QString writeSource(const QString& name) { return writeSourceIn(dir.filePath(name)); }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    // This slot hides the one of the base class, which therefore has to be called by name, and
    // before the rows go in. Each master gets one row coded OLD, the code that the middle row of
    // every written source collides with.
    void init() {
        testsupport::DbTestCase::init();
        core::applyStartValues(app::state());
        testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶全銜"},
                               QStringList{"OLD", "舊客"});
        testsupport::insertRow(QStringLiteral("廠商資料"), QStringList{"廠商代號", "廠商全銜"},
                               QStringList{"OLD", "舊行"});
        testsupport::insertRow(QStringLiteral("業務資料"), QStringList{"業務員代號", "業務員名稱"},
                               QStringList{"OLD", "舊員"});
    }
    // The windows are deleted before the base class cleans up. Deleting a null pointer does
    // nothing, so no check is needed for a test that left neither window open.
    void cleanup() {
        delete app::openInstance(QStringLiteral("frm系統維護作業"));
        delete app::MainScreen::instance();
        testsupport::DbTestCase::cleanup();
    }

    void runFromTheMainScreen_data() {
        QTest::addColumn<int>("option"); // of 資料匯入
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("window"); // name, caption, refused list
        // The entry is the refused row's full name, OLD plus the ending that writeSourceIn gives
        // that layout: 公司 for customers, 行 for text and 員 for staff.
        QTest::addColumn<QStringList>("firstList");
        QTest::newRow("customers from cust.dbf")
            << 0 << 0 << "cust.dbf" << QStringList{"frm客戶基本資料_轉檔", "匯入「客戶基本資料」", "lst重複客戶名稱"}
            << QStringList{"OLD公司"};
        QTest::newRow("vendors from a text file")
            << 1 << 2 << "廠商.txt" << QStringList{"frm廠商基本資料_轉檔", "匯入「廠商基本資料」", "lst重複廠商名稱"}
            << QStringList{"OLD行"};
        QTest::newRow("staff from empno.dbf")
            << 2 << 0 << "empno.dbf" << QStringList{"frm業務基本資料_轉檔", "匯入「業務基本資料」", "lst重複業務名稱"}
            << QStringList{"OLD員"};
    }
    void runFromTheMainScreen() {
        QFETCH(int, option);
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(QStringList, window);
        QFETCH(QStringList, firstList);
        const QString path = writeSource(file);
        ScriptedMessages boxes;
        app::MainScreen m;
        app::state().UserRights.DetailRightsMaintenance = QStringLiteral("11");
        m.findChild<QAction*>(QStringLiteral("m系統維護設定"))->trigger();
        QWidget* maintenance = app::openInstance(QStringLiteral("frm系統維護作業"));
        QVERIFY(maintenance);
        // The handlers only collect, and the comparisons come after the windows have closed,
        // because a failing QCOMPARE inside a lambda would leave the lambda and not the test. A
        // window that never opens leaves its lists empty, which fails the comparisons.
        QStringList seen, firstRun, secondRun, firstListed, secondListed;
        // The handler must be registered before the click further down that opens the choice
        // window, since that click does not return until the window is closed. This is also why
        // capturing the local variables by reference works.
        testsupport::onNextModal([&](QDialog* choice) {
            seen << choice->objectName();
            child<QRadioButton>(choice, ui::arrayName(QStringLiteral("opt匯入資料"), option))->setChecked(true);
            // The same order holds one level deeper: the import window's handler is set before 確定
            // opens that window. Its 離開 button hands control back to the choice window, which is
            // then closed by its own.
            testsupport::onNextModal([&](QDialog* w) {
                seen << w->objectName() << w->windowTitle();
                chooseKind(w, kind);
                child<QLineEdit>(w, QStringLiteral("txt舊資料庫路徑"))->setText(path);
                child<QPushButton>(w, QStringLiteral("cmd開始"))->click();
                firstRun = counters(w);
                firstListed = listed(w, window[2]);
                // The array is indexed by option, so its order has to follow the data rows:
                // customers, vendors, staff.
                const char* shots[] = {"customer_import.png", "vendor_import.png", "staff_import.png"};
                testsupport::screenshot(w, QString::fromLatin1(shots[option]));
                // Again: every row is refused, counted from 0.
                child<QPushButton>(w, QStringLiteral("cmd開始"))->click();
                secondRun = counters(w);
                secondListed = listed(w, window[2]);
                child<QPushButton>(w, QStringLiteral("cmd離開"))->click();
            });
            child<QPushButton>(choice, QStringLiteral("scmd確定"))->click();
            child<QPushButton>(choice, QStringLiteral("scmd離開"))->click();
        });
        child<QPushButton>(maintenance, QStringLiteral("scmd資料匯入"))->click();
        QCOMPARE(seen, QStringList{"frm資料匯入"} + window.mid(0, 2));
        QCOMPARE(firstRun, (QStringList{"3", "2", "1"}));
        QCOMPARE(firstListed, firstList);
        // A1 and A2 were stored by the first run, so now all three codes are on file. Counters
        // that carried on from the first run would show 6, 2 and 4.
        QCOMPARE(secondRun, (QStringList{"3", "0", "3"}));
        // Three entries prove that the list was emptied before the second run; with OLD left over
        // from the first there would be four.
        QCOMPARE(secondListed.size(), 3);
        QCOMPARE(boxes.texts(), (QStringList{"轉檔完畢!", "轉檔完畢!"}));
        QCOMPARE(boxes.shown.first().icon, ui::Icon::Information);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("訊息"));
    }

    void oneRunAtATime() {
        const QString path = writeSource(QStringLiteral("cust.dbf"));
        ScriptedMessages boxes;
        ImportWindow w(Master::Customer);
        child<QLineEdit>(&w, QStringLiteral("txt舊資料庫路徑"))->setText(path);
        // Both flags start false, so the test also fails if the timer never fires during the run.
        // A timer of 0 ms waits for the event loop, and here only Start can let it run.
        bool optionsLocked = false, startLocked = false;
        // While the run lets events through, the kind cannot change and a second start does nothing.
        QTimer::singleShot(0, &w, [&] {
            optionsLocked = !child<QRadioButton>(&w, ui::arrayName(QStringLiteral("opt資料"), 2))->isEnabled();
            startLocked = !child<QPushButton>(&w, QStringLiteral("cmd開始"))->isEnabled();
            // Start is called directly because click() on a disabled button does nothing and would
            // not reach the guard inside Start.
            w.Start();
        });
        w.Start();
        QVERIFY(optionsLocked);
        QVERIFY(startLocked);
        // A nested run would add a second end message, and its rows would meet codes already
        // stored, which would change the counters compared next.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("轉檔完畢!")});
        QCOMPARE(counters(&w), (QStringList{"3", "2", "1"}));
    }

    void failuresShowTheirMessageAndIcon_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("dbf: no file") << 0 << "none.dbf" << "客戶檔路徑錯誤!" << int(ui::Icon::Error);
        QTest::newRow("mdb: no file") << 1 << "none.mdb" << "資料庫路徑錯誤!" << int(ui::Icon::Warning);
        QTest::newRow("txt: no folder") << 2 << "none/a.txt" << "資料庫路徑錯誤!" << int(ui::Icon::Error);
        // An empty message means that the text is not compared; the title, the icon and the number
        // of boxes still are.
        QTest::newRow("txt: too few columns") << 2 << "short.txt" << "" << int(ui::Icon::Error);
        QTest::newRow("english: no file") << 3 << "none.mdb" << "資料庫路徑錯誤!" << int(ui::Icon::Warning);
    }
    void failuresShowTheirMessageAndIcon() {
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // The file is written for every data row although one row reads it. It is closed before
        // Start so that the buffered line is on disk when the import opens it.
        QFile shortFile(dir.filePath("short.txt"));
        QVERIFY(shortFile.open(QIODevice::WriteOnly));
        shortFile.write("A9,x,y\n");
        shortFile.close();
        ScriptedMessages boxes;
        ImportWindow w(Master::Customer);
        chooseKind(&w, kind);
        child<QLineEdit>(&w, QStringLiteral("txt舊資料庫路徑"))->setText(dir.filePath(file));
        w.Start();
        QCOMPARE(boxes.shown.size(), 1);
        if (!message.isEmpty()) QCOMPARE(boxes.last(), message);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("轉檔錯誤"));
        QCOMPARE(int(boxes.shown.last().icon), icon);
        // The window is ready for the next run.
        QVERIFY(child<QPushButton>(&w, QStringLiteral("cmd開始"))->isEnabled());
        QVERIFY(child<QPushButton>(&w, QStringLiteral("cmd離開"))->isEnabled());
        QVERIFY(child<QRadioButton>(&w, ui::arrayName(QStringLiteral("opt資料"), 3))->isEnabled());
    }

    void windowsOfEachMaster_data() {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("kinds");
        QTest::newRow("customers") << int(Master::Customer) << "frm客戶基本資料_轉檔" << "lst重複客戶名稱" << 4;
        QTest::newRow("vendors") << int(Master::Vendor) << "frm廠商基本資料_轉檔" << "lst重複廠商名稱" << 4;
        // Staff has three source kinds where the other masters have four, so button 3 does not
        // exist in its window.
        QTest::newRow("staff") << int(Master::Staff) << "frm業務基本資料_轉檔" << "lst重複業務名稱" << 3;
    }
    void windowsOfEachMaster() {
        QFETCH(int, master);
        QFETCH(QString, name);
        QFETCH(QString, list);
        QFETCH(int, kinds);
        ImportWindow w{Master(master)};
        QCOMPARE(w.objectName(), name);
        QVERIFY(w.findChild<QListWidget*>(list));
        QCOMPARE(w.findChild<QButtonGroup*>(QStringLiteral("opt資料"))->buttons().size(), kinds);
        QVERIFY(child<QRadioButton>(&w, ui::arrayName(QStringLiteral("opt資料"), 0))->isChecked());
        // The target is this program's database and cannot be changed.
        auto* target = child<QLineEdit>(&w, QStringLiteral("txt新資料庫路徑"));
        QCOMPARE(target->text(), db::settings().describe());
        QVERIFY(target->isReadOnly());
        QVERIFY(!child<QPushButton>(&w, QStringLiteral("cmd開啟新資料庫檔案"))->isEnabled());
        QCOMPARE(counters(&w), (QStringList{"0", "0", "0"}));
    }
};

ZANTHE_TEST_CLASS(ImportWindowTest)
#include "import_window_test.moc"
