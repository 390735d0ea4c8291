// The order window offscreen: a new order, customers by Enter and by the list, a
// print size, moving between orders, the query screen and the print panel.

#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "orders/order_window.h"
#include "orders/work_ticket_window.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "window_helpers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using testsupport::insertRow;

namespace {} // namespace

// Runs the order window through its modes by keys, clicks and pastes, and checks the figures it
// works out, the focus, the messages and the shared application state. init() fixes the day and
// seeds customers, phrases and three orders, whose figures the expected results rest on. open()
// replaces the customer list and the order dialogs with hooks that note how they were called and
// hand back fixed results. Several tests change app::state() with the window already open, to show
// that rights are read at the moment of use; cleanup() puts the state back.
class OrderWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<orders::OrderWindow> w;
    QStringList pickedFor; // texts the customer list was opened with
    // Neither init() nor cleanup() empties it, so a test that must see only its own entries clears
    // it first, as the hours tests do.
    QStringList dialogs;   // order dialogs asked for, "window key"

    void open(const QString& startOrder = {}) {
        orders::OrderWindowHooks hooks;
        hooks.pickCustomer = [this](const QString& text, QWidget*) {
            // Noting the text shows both that the list was opened and what it was opened with; an
            // exact customer code must leave no entry here.
            pickedFor << text;
            return QStringList{"C002", "小明", "", "", "", "0", "", "", "", "", "", "", ""};
        };
        hooks.openOrderDialog = [this](const QString& window, const QString& key) {
            // Window name and key are joined by a space, so one comparison covers both, as in
            // "frm訂單耗時 104080003".
            dialogs << window + u' ' + key;
            // No dialog appears: this is the result of an accepted one. Its 30 turns up in the
            // spare sheets box 用紙數量2 after 來紙數量 is clicked.
            return std::optional<orders::OrderDialogResult>(orders::OrderDialogResult{true, 1250, 30, {}, {}, true});
        };
        w = new orders::OrderWindow(hooks);
        // Set before show(), so that the opening window already finds the order it is to start on.
        // An empty text leaves the choice to the window.
        w->StartOrder = startOrder;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    template <class T = QLineEdit> T* f(const char* name) const {
        return w->findChild<T*>(QString::fromUtf8(name));
    }
    // As the focused widget gets the key, a shortcut such as F2 or F8 is tried from the box the
    // clerk is in, not on the window directly.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* fw = QApplication::focusWidget();
        QTest::keyClick(fw ? fw : w.data(), k, mods);
    }
    // Replaces the box's text key by key. Only Latin-1 characters can go through keyClicks(), so
    // Chinese text is set or sent in other ways in these tests.
    void type(const char* name, const QString& text) {
        QLineEdit* b = f(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, text);
    }

    // A new order of 大華 on 1,500 sheets: 3 reams of 令　數, 1,500 impressions, the panel shown.
    void newOrderOf1500Sheets() {
        // This helper stands above the private slots, so Qt Test does not run it as a test of its
        // own.
        open();
        type("txt客戶代號", QStringLiteral("C001"));
        key(Qt::Key_Return);
        // A ream is 500 sheets, so with one piece per sheet and one plate set 1500 / 500 gives the
        // 3 in 完工數量2.
        type("txt用紙數量1", QStringLiteral("1500"));
        // The button shows the impressions panel, whose 實數 the callers watch: 1500 sheets x 1
        // piece / 1 plate set = 1,500.
        f<QPushButton>("scmd車數")->click();
        QCOMPARE(f("txt完工數量2")->text(), QStringLiteral("3"));
        QCOMPARE(f<QLabel>("lbl實數")->text(), QStringLiteral("1,500"));
    }

private Q_SLOTS:
    void init() {
        DbTestCase::init();
        core::setTodayForTests(QDate(2015, 8, 19));
        auto& st = app::state();
        // Eight characters, all "1". The rights are read by position: the tests take pricing away
        // by dropping the eighth and 未完工 by setting the second to "0".
        st.UserRights.DetailRightsOrders = QStringLiteral("11111111");
        // One month back from August 2015 makes the query range start at 1040701, which the query
        // test expects.
        st.SystemSettings.SettingMonths = QStringLiteral("1");
        const QStringList customer{"客戶代號", "客戶簡稱", "發票稅率", "結帳日", "現金折扣率"};
        // The rate 5.0 comes back as 0.05 in Lookup.PickedNumber and the discount 98 as
        // PricePercent. 小明 has neither, so a change of customer can be told from values left over.
        insertRow(QStringLiteral("客戶資料"), customer, QVariantList{"C001", "大華", 5.0, "25", "98"});
        insertRow(QStringLiteral("客戶資料"), customer, QVariantList{"C002", "小明", 0.0, "", ""});
        const QStringList phrase{"代號", "類別", "內容", "備註"};
        // The 備註 of a size phrase is its number of pieces per sheet: choosing 8開 puts 8 into 開數2.
        insertRow(QStringLiteral("片語資料"), phrase, QStringList{"001", "D-開數", "8開", "8"});
        // The only press phrase, and so the 車別 a new order starts with.
        insertRow(QStringLiteral("片語資料"), phrase, QStringList{"002", "J-車別", "A", ""});
        const QStringList order{"訂單單號", "接單日期", "客戶代號", "印件名稱1", "用紙數量1"};
        // Numbers and dates rise together, so newest first means 104080003 first. 大華 has the first
        // and the third, 小明 the one between. The sheets 1000, 500 and 250 differ from the 1500
        // used for new orders, which lets a test find its saved row by that figure.
        insertRow(QStringLiteral("訂單作業"), order,
                  QVariantList{"104080001", "1040801", "C001", "型錄", 1000.0});
        insertRow(QStringLiteral("訂單作業"), order,
                  QVariantList{"104080002", "1040805", "C002", "DM", 500.0});
        insertRow(QStringLiteral("訂單作業"), order,
                  QVariantList{"104080003", "1040810", "C001", "海報", 250.0});
    }
    void cleanup() {
        // Taken down before the state is reset and the database closed, both of which the window
        // uses.
        delete w;
        testsupport::pinTestDay();
        app::state() = {};
        DbTestCase::cleanup();
    }

    // Pasted quantities and dates: a character the box refuses to be typed refuses the whole
    // paste ("-500" never becomes 500, "1e309" never 1309); the status line says why.
    void pastedQuantitiesTakenOrRefusedWhole() {
        ScriptedMessages msg;
        open();
        // The check goes by characters, not by the resulting figure. In the last row 2.5 is pasted
        // twice at the end, giving "2.5" and then "2.52.5": both are held, as digits and points
        // are what the box takes.
        const struct {
            const char* box;
            QString pasted;
            QStringList after; // by Ctrl+V, then by insert
        } pastes[] = {
            {"txt用紙數量1", "-500", {"", ""}},
            {"txt用紙數量1", "1e309", {"", ""}},
            {"txt用紙數量2", QStringLiteral("五百"), {"", ""}},
            {"txt完工數量2", "1,000", {"", ""}},
            {"txt開數2", "8.5", {"", ""}},
            {"txt接單日期", "104/08/19", {"", ""}},
            {"txt用紙數量1", "2.5", {"2.5", "2.52.5"}},
        };
        for (const auto& p : pastes) {
            QLineEdit* b = f(p.box);
            b->clear();
            // Without this, the reason given for the paste before would still stand and count for
            // this one.
            w->statusBar()->clearMessage();
            QCOMPARE(testsupport::pasteAtEnd(b, p.pasted), p.after);
            // A message must be there exactly when the paste was refused: an accepted paste leaves
            // the status line empty.
            QCOMPARE(w->statusBar()->currentMessage().isEmpty(), p.after.first() != "");
        }
        // A refused paste is told in the status line only; no message box interrupts the clerk.
        QVERIFY(msg.shown.isEmpty());
    }

    // One long walk through a single window, where the steps build on one another: the customer
    // and sheets entered first feed the later figures, and edit mode is entered from the unsaved
    // order.
    void newOrderCustomerSizeAndMoves() {
        ScriptedMessages msg;
        open();
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QCOMPARE(f("txt接單日期")->text(), QStringLiteral("1040819"));
        QCOMPARE(f<QComboBox>("cbo項目")->currentText(), QStringLiteral("印工"));
        QCOMPARE(f<QComboBox>("cbo車別")->currentText(), QStringLiteral("A"));
        QCOMPARE(f<QComboBox>("cbo台數")->currentText(), QStringLiteral("1"));
        QCOMPARE(f("txt開數2")->text(), QStringLiteral("1"));
        QCOMPARE(f<QComboBox>("cbo完工數量1")->currentText(), QStringLiteral("令　數"));
        // A blank entry comes first, so the plate sets can be emptied from the list, with fifteen
        // more after it.
        QCOMPARE(f<QComboBox>("cbo台數")->count(), 16);
        QCOMPARE(f<QComboBox>("cbo台數")->itemText(0), QString());
        QCOMPARE(QApplication::focusWidget(), f("txt客戶代號"));
        QVERIFY(f("txt完工數量2")->text().isEmpty());
        QVERIFY(!f("txt訂單單號")->isReadOnly());
        // These work on a stored order, so they are off while a new one is being entered; 印工 is on
        // again further down, in edit mode. QVERIFY2 prints the name of the button that fails.
        for (const char* k : {"複製訂單", "印工", "紙庫", "墨控"})
            QVERIFY2(!w->button2(QString::fromUtf8(k))->isEnabled(), k);
        for (const char* k : {"客戶", "排程", "收紙版", "速查", "未完工"})
            QVERIFY2(w->button2(QString::fromUtf8(k))->isEnabled(), k);
        QVERIFY(!w->button(QStringLiteral("next"))->isEnabled());
        testsupport::screenshot(w, QStringLiteral("order_window.png"));

        // The job title holds what the tickets print: 60 Big5 bytes, never half a character.
        f("txt印件名稱1")->setFocus();
        // The character takes two bytes in Big5, so 60 bytes hold 30 of the 40 sent. The event is
        // built by hand with the character as its text, because keyClicks() cannot send it.
        for (int i = 0; i < 40; ++i) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x5370)));
            QApplication::sendEvent(f("txt印件名稱1"), &press);
        }
        QCOMPARE(f("txt印件名稱1")->text(), QString(30, QChar(0x5370)));
        f("txt印件名稱1")->clear();

        // A customer by Enter: the short name matches exactly, no list opens.
        type("txt客戶代號", QStringLiteral("c001"));
        // The code is in capitals before Enter is pressed, so the raising happens during typing
        // and not at the lookup.
        QCOMPARE(f("txt客戶代號")->text(), QStringLiteral("C001"));
        key(Qt::Key_Return);
        QCOMPARE(f<QLabel>("lbl客戶簡稱")->text(), QStringLiteral("大華"));
        // The customer's rate of 5.0 percent is kept as a fraction.
        QCOMPARE(app::state().Lookup.PickedNumber, 0.05);
        QCOMPARE(app::state().OrderContext.PricePercent, 98.0);
        QVERIFY(pickedFor.isEmpty());
        // An unknown code opens the list with the typed text; its pick is taken.
        type("txt客戶代號", QStringLiteral("ZZ"));
        // Typing another code empties the short name at once, so the old customer's name never
        // stands beside a code it does not belong to.
        QVERIFY(f<QLabel>("lbl客戶簡稱")->text().isEmpty());
        f("txt客戶代號")->setFocus();
        key(Qt::Key_Return);
        QCOMPARE(pickedFor, QStringList{"ZZ"});
        QCOMPARE(f("txt客戶代號")->text(), QStringLiteral("C002"));
        QCOMPARE(f<QLabel>("lbl客戶簡稱")->text(), QStringLiteral("小明"));
        // The pick replaces the 0.05 of the customer before; a rate left over would carry on into
        // this order.
        QCOMPARE(app::state().Lookup.PickedNumber, 0.0);
        // The button opens the list too.
        f<QPushButton>("scmd客戶代號")->click();
        QCOMPARE(pickedFor.size(), 2);
        // After a pick the clerk is moved on to the job title.
        QCOMPARE(QApplication::focusWidget(), f("txt印件名稱1"));

        // Sheets, then a print size: pieces per sheet and the finished quantity follow.
        type("txt用紙數量1", QStringLiteral("1250"));
        // 1250 / 500 = 2.5 reams: the quantity keeps its fraction, and it follows the typing
        // without Enter.
        QCOMPARE(f("txt完工數量2")->text(), QStringLiteral("2.5"));
        QCOMPARE(f<QLabel>("lbl單位")->text(), QStringLiteral("令"));
        auto* size = f<QComboBox>("cbo開數1");
        size->setCurrentIndex(size->findText(QStringLiteral("8開")));
        // Setting the index in code does not emit activated(), the signal of a user's choice, so
        // it is sent by hand. The same goes for the unit below.
        emit size->activated(size->currentIndex());
        QCOMPARE(f("txt開數2")->text(), QStringLiteral("8"));
        f<QComboBox>("cbo完工數量1")->setCurrentIndex(2); // 車
        emit f<QComboBox>("cbo完工數量1")->activated(2);
        // In 車 the quantity counts impressions: 1250 sheets x 8 pieces with one plate set = 10000.
        QCOMPARE(f("txt完工數量2")->text(), QStringLiteral("10000"));
        f<QPushButton>("scmd車數")->click();
        QCOMPARE(f<QLabel>("lbl實數")->text(), QStringLiteral("10,000"));

        // Incoming paper for the unsaved order: one temporary key, the quantities handed back.
        f<QPushButton>("scmd來紙數量")->click();
        f<QPushButton>("scmd來紙數量")->click();
        QCOMPARE(dialogs.size(), 2);
        QVERIFY(dialogs[0].startsWith(QStringLiteral("frm訂單來紙 TMP")));
        // The unsaved order has no number, so its paper is kept under a temporary key. It has to
        // be the same at the second opening, or the entries of the first would not be found again.
        QCOMPARE(dialogs[0], dialogs[1]);
        QCOMPARE(f("txt用紙數量2")->text(), QStringLiteral("30"));

        // Edit mode: the newest order; PageUp and PageDown step, with messages at the ends.
        msg.defaultAnswer = true; // leave the typing
        // The new order holds unsaved typing, so leaving it may ask first; the default answer set
        // above lets the change of mode through.
        w->clickButton(QStringLiteral("edit"));
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(f("txt訂單單號")->text(), QStringLiteral("104080003"));
        // In edit mode the number starts out locked, whereas it was open to typing on the new
        // order.
        QVERIFY(f("txt訂單單號")->isReadOnly());
        QVERIFY(w->button2(QStringLiteral("印工"))->isEnabled());
        key(Qt::Key_PageUp);
        QCOMPARE(f("txt訂單單號")->text(), QStringLiteral("104080002"));
        QCOMPARE(f<QLabel>("lbl客戶簡稱")->text(), QStringLiteral("小明"));
        QCOMPARE(f("txt用紙數量1")->text(), QStringLiteral("500"));
        key(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f("txt訂單單號")->text(), QStringLiteral("104080001"));
        msg.clear();
        key(Qt::Key_PageUp);
        // At the first order the key only brings a message, and the same order stays on the
        // screen; PageDown at the last one is alike.
        QCOMPARE(msg.last(), QStringLiteral("目前的資料錄位置在第一筆!"));
        QCOMPARE(f("txt訂單單號")->text(), QStringLiteral("104080001"));
        key(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f("txt訂單單號")->text(), QStringLiteral("104080003"));
        key(Qt::Key_PageDown);
        QCOMPARE(msg.last(), QStringLiteral("目前的資料錄位置在最後一筆!"));
        key(Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(f("txt訂單單號")->text(), QStringLiteral("104080001"));
        key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier); // does nothing
        key(Qt::Key_PageDown);
        QCOMPARE(f("txt訂單單號")->text(), QStringLiteral("104080002"));
        // The shared state follows the order on the screen.
        QCOMPARE(app::state().OrderContext.CurrentOrderNo, QStringLiteral("104080002"));
    }

    void queryByCustomerOpenRowAndReturn() {
        ScriptedMessages msg;
        open();
        w->clickButton(QStringLiteral("edit"));
        key(Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        ui::ListGrid* grid = w->listGrid();
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("3"));
        // The last test that opens the query from a new order sees 19 columns once the eighth
        // right is missing.
        QCOMPARE(grid->columnCount(), 20); // the amount column with the pricing right

        // By customer: 大華 has two orders, newest first.
        w->queryPanel()->findChild<QPushButton*>(QStringLiteral("scmd查詢條件"))->click();
        w->findChild<QRadioButton*>(QStringLiteral("sopt查詢條件(1)"))->click();
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl查詢名稱(0)"))->text(),
                 QStringLiteral("客戶簡稱:"));
        // The range runs from the first day of the month SettingMonths back to the last day of
        // this one: with "1" and August 2015, 1040701 to 1040831.
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txt查詢內容(1)"))->text(),
                 QStringLiteral("1040701"));
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txt查詢內容(2)"))->text(),
                 QStringLiteral("1040831"));
        w->queryPanel()->conditionBox()->setText(QStringLiteral("大華"));
        w->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
        QCOMPARE(grid->rowCount(), 2);
        // The order number sits in the last column, so the index is taken from the count: the
        // amount column comes and goes with the pricing right.
        QCOMPARE(grid->cellText(0, grid->columnCount() - 1), QStringLiteral("104080003"));

        // Enter on the second row opens it; the next entry repeats the query on that row.
        grid->setCurrentCell(1, 0);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        // 大華's orders are 104080003 and 104080001, newest first, so row 1 is 104080001.
        QCOMPARE(f("txt訂單單號")->text(), QStringLiteral("104080001"));
        key(Qt::Key_F2);
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->currentRow(), 1);

        // The 已完工 box unticks 未完工; nothing is finished.
        f<QCheckBox>("chk未完工")->click();
        f<QCheckBox>("chk已完工")->click();
        QVERIFY(!f<QCheckBox>("chk未完工")->isChecked());
        // No seeded order has a finish date, so the list is empty; the view button then has
        // nothing to open and is off.
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("0"));
        QVERIFY(!w->queryPanel()->viewButton()->isEnabled());

        // Back to the order with the return button.
        w->findChild<QPushButton*>(QStringLiteral("scmd回前畫面_查詢"))->click();
        // The query gives back the mode it was entered from: 修改 here, 新增 when it was opened from a
        // new order.
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QVERIFY(w->button(QStringLiteral("save"))->isEnabled());

        // 查詢2: the customer's order number second; printing from there returns to it.
        w->clickButton(QStringLiteral("查詢2"));
        QCOMPARE(w->Mode, QStringLiteral("查詢2"));
        QCOMPARE(grid->headerText(1), QStringLiteral("客戶單號"));
        w->clickButton(QStringLiteral("print"));
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        // The print panel likewise remembers where it was called from. 查詢2 must come back with its
        // own column order, not that of the plain 查詢.
        w->findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印"))->click();
        QCOMPARE(w->Mode, QStringLiteral("查詢2"));
        QCOMPARE(grid->headerText(1), QStringLiteral("客戶單號"));
    }

    void printPanelOptions_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("range"); // sopt條件設定
        // One digit for each of the seven options, in the order named; the test's array of object
        // names has to keep that order.
        QTest::addColumn<QString>("shown"); // of: 記錄 不印明細 完工數量 印件名稱 字體 大哥大 預覽
        QTest::addColumn<QString>("phones");
        // Read by position: 不印明細, 大哥大 and 預覽 are shown, the rest hidden.
        QTest::newRow("全張1") << 0 << 0 << "0100011"
                               << "印電話,手機";
        QTest::newRow("半張點陣1") << 1 << 0 << "1000011"
                                   << "印電話,手機";
        QTest::newRow("全張3") << 9 << 0 << "0000011"
                               << "印電話,手機";
        // This row and the next differ in the range alone: 印件名稱 is offered for a single order and
        // hidden for all.
        QTest::newRow("紙品標示單1, 單筆") << 3 << 0 << "0011011"
                                           << "列印下游廠電話";
        QTest::newRow("紙品標示單1, 全部") << 3 << 1 << "0010011"
                                           << "列印下游廠電話";
        // The 大哥大 box is hidden for this report, so its caption is left empty and not compared.
        QTest::newRow("留版標示單1") << 5 << 0 << "0000101"
                                     << "";
        QTest::newRow("留版標示單2") << 7 << 0 << "0000001"
                                     << "";
        // The one row whose last digit is 0: it has no preview.
        QTest::newRow("合併") << 8 << 0 << "0011010"
                              << "列印下游廠電話";
    }
    void printPanelOptions() {
        QFETCH(int, report);
        QFETCH(int, range);
        QFETCH(QString, shown);
        QFETCH(QString, phones);
        ScriptedMessages msg;
        open();
        w->clickButton(QStringLiteral("edit"));
        // The reports are split over two panels; 3, 5, 7 and 8 are reached by print2, the others
        // by print.
        w->clickButton(report == 3 || report == 5 || report == 7 || report == 8 ? QStringLiteral("print2")
                                                                                : QStringLiteral("print"));
        // The range is chosen before the report, and the options shown must take both into
        // account.
        w->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt條件設定"), range))->click();
        w->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt選擇報表"), report))->click();
        const char* order[] = {"chk記錄", "chk不印明細", "chk完工數量", "txt印件名稱列印",
                               "pic字體", "chk大哥大",   "ssc預覽列印"};
        // isHidden() tells whether the option itself was hidden. isVisible() would also depend on
        // whether its parents are on the screen.
        for (int i = 0; i < 7; ++i)
            QVERIFY2(!f<QWidget>(order[i])->isHidden() == (shown[i] == u'1'), order[i]);
        if (!phones.isEmpty()) QCOMPARE(f<QCheckBox>("chk大哥大")->text(), phones);
        // The chosen report is marked by blue text on its radio button.
        QCOMPARE(f<QRadioButton>(qPrintable(ui::arrayName(QStringLiteral("sopt選擇報表"), report)))
                     ->palette()
                     .color(QPalette::WindowText),
                 QColor(0, 0, 255));
        if (report == 0) {
            QCOMPARE(f<QLabel>("lbl列印單筆")->text(), QStringLiteral("104080003"));
            int printed = 0;
            // ticketPrinter() gives a reference to a shared hook, so the old one is kept here and
            // put back below.
            const orders::TicketPrinter kept = orders::ticketPrinter();
            orders::ticketPrinter() = [&](report::Report&, const QString&, QWidget*) { return ++printed > 0; };
            f<QPushButton>("ssc列印")->click();
            // Put back before the comparison, because a failing QCOMPARE returns at once and would
            // leave the hook holding a reference to the local counter.
            orders::ticketPrinter() = kept;
            QCOMPARE(printed, 1);
        }
    }

    void queryFromANewOrderAndBack() {
        ScriptedMessages msg;
        open();
        // The box to come back to: leaving the query has to return the focus here, not to the
        // first box.
        f("txt印件名稱1")->setFocus();
        key(Qt::Key_F2);
        QCOMPARE(w->Mode, QStringLiteral("查詢"));
        QVERIFY(!w->button(QStringLiteral("save"))->isEnabled());
        QCOMPARE(w->listGrid()->columnCount(), 20);
        // Seven characters, so the eighth is missing. The window is already open, and the next run
        // of the query drops the amount column: 20 becomes 19.
        app::state().UserRights.DetailRightsOrders = QStringLiteral("1111111"); // no pricing right
        w->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
        QCOMPARE(w->listGrid()->columnCount(), 19);
        w->findChild<QPushButton*>(QStringLiteral("scmd回前畫面_查詢"))->click();
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QCOMPARE(QApplication::focusWidget(), f("txt印件名稱1"));
        QVERIFY(w->button(QStringLiteral("save"))->isEnabled());
        QVERIFY(!w->button(QStringLiteral("next"))->isEnabled());
    }

    void openedAtOneOrderFromTheReceivingWindow() {
        ScriptedMessages msg;
        // The caller leaves the order number and the request in the shared state, so both have to
        // be set before the window opens.
        app::state().Lookup.PickedCode = QStringLiteral("104080002");
        app::state().OpenAtRecord.ViewRecordRequested = true;
        open();
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(f("txt訂單單號")->text(), QStringLiteral("104080002"));
        // Number and request are used up by the opening; left in place they would steer the next
        // window to this order too.
        QVERIFY(app::state().Lookup.PickedCode.isEmpty());
        QVERIFY(!app::state().OpenAtRecord.ViewRecordRequested);
        // 收紙版 is on for a window opened in the usual way but off for one opened from there, while
        // the other order buttons work as in edit mode.
        QVERIFY(!w->button2(QStringLiteral("收紙版"))->isEnabled());
        QVERIFY(w->button2(QStringLiteral("印工"))->isEnabled());
        // 還原 reads the order again.
        f("txt印件名稱1")->setText(QStringLiteral("改過"));
        w->clickButton(QStringLiteral("reload"));
        // DM is the stored title of 104080002, so the text set above is gone.
        QCOMPARE(f("txt印件名稱1")->text(), QStringLiteral("DM"));
        // Two outcomes are accepted: 還原 goes through without a word, or the question about unsaved
        // changes is the last thing said.
        QVERIFY(msg.shown.isEmpty() || msg.last() == QStringLiteral("資料尚未儲存, 確定放棄修改嗎?"));
    }

    // The paper issue window hands its order to the opening; a number left in
    // PickedCode does not decide.
    void openedAtTheOrderItsOpenerHanded() {
        ScriptedMessages msg;
        app::state().Lookup.PickedCode = QStringLiteral("104080001");
        // The two numbers differ on purpose: had PickedCode decided, 104080001 would be shown.
        open(QStringLiteral("104080002"));
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(f("txt訂單單號")->text(), QStringLiteral("104080002"));
        // The number that was not used is cleared as well, so it cannot decide a later opening.
        QVERIFY(app::state().Lookup.PickedCode.isEmpty());
    }

    void rightsOfTheSubFormButtons() {
        ScriptedMessages msg;
        open();
        // Both refusals are set up in one text: the length of seven lacks the eighth right, and
        // the second character is "0". The window is already open, so the rights are read when a
        // button is used.
        app::state().UserRights.DetailRightsOrders = QStringLiteral("1011111");
        w->clickButton(QStringLiteral("edit"));
        w->button2(QStringLiteral("印工"))->trigger(); // seven characters: refused
        QCOMPARE(msg.last(), QStringLiteral("你的權限無法使用該項功能!"));
        w->button2(QStringLiteral("未完工"))->trigger(); // character 2 is "0"
        QCOMPARE(msg.last(), QStringLiteral("你的權限無法使用該項功能!"));
        msg.clear();
        dialogs.clear();
        app::state().UserRights.DetailRightsOrders = QStringLiteral("11111111");
        f("txt開數2")->setText(QStringLiteral("3")); // digits only
        // The blanks are there to be trimmed: the filter handed to the dialog has to be "B".
        f<QComboBox>("cbo車別")->setEditText(QStringLiteral(" B "));
        key(Qt::Key_F11); // prepares press and impressions like the button
        QCOMPARE(dialogs, QStringList{"frm訂單耗時 104080003"});
        // Order 104080003 has 250 sheets, and with the 3 pieces just set that makes 750
        // impressions. They are worked out from the boxes, not from the stored order.
        QCOMPARE(app::state().OrderContext.OrderHoursTotal, 750.0);
        QCOMPARE(app::state().Misc.UnfinishedFilter, QStringLiteral("B"));
    }

    // The finished quantity follows the plate sets and its unit as one is chosen from their
    // lists, and the impressions the plate sets; the plate sets on Enter as well. A text typed
    // there and left converts nothing, a typed 完工數量 stands, and F8 stores what is shown.
    void listsConvertOnAChoice_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");         // "click" elsewhere, "enter", or chosen from the "list"
        QTest::addColumn<QString>("quantity");    // 完工數量 after it
        QTest::addColumn<QString>("impressions"); // 實數
        // clang-format off
        QTest::newRow("plate sets typed, a click elsewhere") << "cbo台數" << "3" << "click" << "7" << "1,500";
        // Three plate sets share the work: 1500 / 3 = 500 impressions, which is 500 / 500 = 1
        // ream.
        QTest::newRow("plate sets typed, Enter")             << "cbo台數" << "3" << "enter" << "1" << "500";
        QTest::newRow("plate sets chosen from the list")     << "cbo台數" << "3" << "list"  << "1" << "500";
        QTest::newRow("unit typed, a click elsewhere") << "cbo完工數量1" << "車" << "click" << "7"    << "1,500";
        QTest::newRow("unit typed, Enter")             << "cbo完工數量1" << "車" << "enter" << "7"    << "1,500";
        // In 車 the quantity is the impressions themselves, so 1500 replaces the 7. The impressions
        // do not depend on the unit and stay.
        QTest::newRow("unit chosen from the list")     << "cbo完工數量1" << "車" << "list"  << "1500" << "1,500";
        // clang-format on
    }
    void listsConvertOnAChoice() {
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, quantity);
        QFETCH(QString, impressions);
        ScriptedMessages msg;
        msg.defaultAnswer = true;
        newOrderOf1500Sheets();
        // A figure that no conversion here gives, so a 7 still standing shows that nothing was
        // worked out.
        type("txt完工數量2", QStringLiteral("7"));
        auto* box = w->findChild<QComboBox*>(list);
        box->setFocus();
        if (how == u"list") {
            box->showPopup();
            QAbstractItemView* items = box->view();
            // The list is a window of its own, and its rows have no usable position until it is on
            // the screen.
            QVERIFY(QTest::qWaitForWindowExposed(items->window()));
            const QRect item = items->visualRect(box->model()->index(box->findText(typed), 0));
            QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, item.center());
            // The choice closes the list, so waiting for that keeps the checks below from running
            // too early.
            QTRY_VERIFY(!items->window()->isVisible());
        } else {
            box->lineEdit()->selectAll();
            for (QChar c : typed)
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            if (how == u"enter")
                key(Qt::Key_Return);
            else
                QTest::mouseClick(f("txt完工數量2"), Qt::LeftButton);
        }
        QCOMPARE(box->currentText(), typed);
        QCOMPARE(f("txt完工數量2")->text(), quantity);
        QCOMPARE(f<QLabel>("lbl實數")->text(), impressions);
        msg.clear();
        key(Qt::Key_F8);
        // contains() leaves room for a question before the save, which the default answer accepts.
        QVERIFY2(msg.texts().contains(QStringLiteral("資料儲存完畢!")), qPrintable(msg.texts().join(u'|')));
        // Finds the new order by its sheets, as the seeded ones have 1000, 500 and 250; its number
        // need not be known.
        const auto stored = [](const QString& column) {
            return db::scalar(QStringLiteral(R"(SELECT %1 FROM "訂單作業" WHERE "用紙數量1" = 1500)")
                                  .arg(db::ident(column)));
        };
        QCOMPARE(stored(QStringLiteral("完工數量2")).toDouble(), quantity.toDouble());
        // Dropping the prefix cbo from the box's name leaves the column's name.
        QCOMPARE(stored(list.mid(3)).toString(), typed);
    }

    // A figure pasted that its column cannot hold (the box takes 32,767 characters) is held whole
    // and worked into nothing while it stands: the window answers at once, the finished quantity
    // and the impressions stay as they were. It is refused once where the box is left, at Enter
    // or as the save starts, naming the box and what its column takes, the clerk back in it.
    void figuresPastTheirColumnsWorkNothingOut_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("how"); // "enter", "click" elsewhere, "tab", "save" (F8)
        // 2 + 32,764 + 1 characters make exactly the 32,767 a line edit holds by default. The
        // figure is barely above 1, so it is refused for its digits and not for its size.
        const QString plateSets = QStringLiteral("1.") + QString(32764, u'0') + QStringLiteral("1");
        const QString nines(32767, u'9');
        // clang-format off
        QTest::newRow("plate sets, Enter")               << "cbo台數"      << "台數"           << plateSets << "enter";
        QTest::newRow("plate sets, F8")                  << "cbo台數"      << "台數"           << plateSets << "save";
        QTest::newRow("pieces per sheet, a click away")  << "txt開數2"     << "開數"           << nines     << "click";
        QTest::newRow("sheets, F8")                      << "txt用紙數量1" << "來紙張數"       << nines     << "save";
        QTest::newRow("spare sheets, Tab")               << "txt用紙數量2" << "來紙張數(放數)" << nines     << "tab";
        QTest::newRow("sheets, Enter")                   << "txt用紙數量1" << "來紙張數"       << nines     << "enter";
        // The sheets and pieces per sheet holding 32,767 nines as well.
        QTest::newRow("plate sets beside the paper's, Enter") << "cbo台數" << "台數"      << plateSets << "enter+paper";
        // clang-format on
    }
    void figuresPastTheirColumnsWorkNothingOut() {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        QFETCH(QString, pasted);
        QFETCH(QString, how);
        ScriptedMessages msg;
        msg.defaultAnswer = true;
        newOrderOf1500Sheets();
        // The figures before the paste, 3 and 1,500; they must still stand at the end.
        const QString quantity = f("txt完工數量2")->text(), impressions = f<QLabel>("lbl實數")->text();
        const int orders = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業")")).toInt();
        auto* field = w->findChild<QWidget*>(box);
        auto* line = qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field)
                                                     : qobject_cast<QComboBox*>(field)->lineEdit();
        msg.clear();
        // Started before the paste, so the limit of two seconds below covers the paste, the
        // refusal and the short wait together.
        QElapsedTimer t;
        t.start();
        field->setFocus();
        if (how.endsWith(QStringLiteral("+paper"))) {
            // Given whole while the clerk is in the box (leaving either would refuse it).
            f("txt用紙數量1")->setText(QString(32767, u'9'));
            f("txt開數2")->setText(QString(32767, u'9'));
            // Cuts off the six characters of "+paper", leaving "enter" for the choice of key
            // below.
            how.chop(6);
        }
        line->selectAll();
        // The text goes in as one paste, replacing the selection, so the window meets the whole
        // figure at once.
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(line->text().size(), pasted.size()); // held whole
        QCOMPARE(f("txt完工數量2")->text(), quantity);
        QCOMPARE(f<QLabel>("lbl實數")->text(), impressions);
        QVERIFY(msg.shown.isEmpty()); // nothing said while it stands
        if (how == u"enter")
            key(Qt::Key_Return);
        else if (how == u"tab")
            key(Qt::Key_Tab);
        else if (how == u"click")
            QTest::mouseClick(f("txt完工數量2"), Qt::LeftButton);
        else
            key(Qt::Key_F8);
        // Retried, because the refusal may come only once the event loop has run after the box is
        // left.
        QTRY_COMPARE(msg.texts(), QStringList{QStringLiteral("「%1」最多只可輸入15位數字!").arg(caption)});
        QTest::qWait(50); // nothing more comes
        // Compared again after the wait, so a second refusal, say one for leaving the box and one
        // for the save, would be caught.
        QCOMPARE(msg.texts(), QStringList{QStringLiteral("「%1」最多只可輸入15位數字!").arg(caption)});
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(QApplication::focusWidget(), field);
        // The whole text is selected when the clerk is put back, so the next key replaces it.
        QCOMPARE(line->selectedText().size(), pasted.size());
        QCOMPARE(f("txt完工數量2")->text(), quantity);
        QCOMPARE(f<QLabel>("lbl實數")->text(), impressions);
        // Counted for every way of leaving, though it matters most for F8: the refused save adds
        // no order.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業")")).toInt(), orders);
    }

    // The hours dialog works its impressions out from the paper's figures: one that is no
    // plain number (the box takes digits and points) is refused in its box, and the dialog
    // stays shut.
    void hoursKeyReadsThePaperFiguresWhole_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("sheets with two points") << "txt用紙數量1" << "12.3.4"
                                                << QStringLiteral("「來紙張數」不是正確的數字");
        QTest::newRow("sheets with a point doubled") << "txt用紙數量1" << "1..5"
                                                     << QStringLiteral("「來紙張數」不是正確的數字");
    }
    void hoursKeyReadsThePaperFiguresWhole() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ScriptedMessages msg;
        open();
        w->clickButton(QStringLiteral("edit"));
        msg.clear();
        dialogs.clear();
        app::state().UserRights.DetailRightsOrders = QStringLiteral("11111111");
        QWidget* field = w->findChild<QWidget*>(box);
        // The box may be a combo or a line edit. The cast in the else branch is unchecked, so a
        // new data row has to name one of these two kinds.
        if (auto* c = qobject_cast<QComboBox*>(field))
            c->setEditText(text);
        else
            static_cast<QLineEdit*>(field)->setText(text);
        // F11 is the hours key; the opening hook would note its call, so an empty list means the
        // refusal came first.
        key(Qt::Key_F11);
        QVERIFY(dialogs.isEmpty());
        QCOMPARE(msg.shown.size(), 1);
        // Only the start of the sentence is given in the data, so the test looks for it within the
        // message.
        QVERIFY2(msg.last().contains(message), qPrintable(msg.last()));
        QCOMPARE(QApplication::focusWidget(), field);
    }
};

ZANTHE_TEST_CLASS(OrderWindowTest)
#include "order_window_test.moc"
