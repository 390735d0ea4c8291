// The monthly profit analysis window driven offscreen: the month check, the probe,
// figures that cannot be read, printing twice, and opening it from the main screen
// with and without the right.

#include "../billing/receipt_fixtures.h"
#include "accounting/profit_analysis_window.h"
#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "report/deliver.h"
#include "report/page.h"
#include "report/preview.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/report_dialog.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace accounting;

namespace {

// Catches what would be printed or previewed. Entry i of previews belongs to entry i of docs, and
// the flag tells a preview from a direct print.
struct Delivered {
    QList<report::Document> docs;
    QList<bool> previews;
    // The handler keeps a pointer to this object, so the object must stay in place and outlive any
    // delivery made while it is installed.
    Delivered() {
        report::setDeliveryForTests([this](const report::Document& d, bool preview, QWidget*) {
            docs << d;
            previews << preview;
        });
    }
    // An empty function takes the handler out again, so no later delivery reaches a destroyed
    // object. Two of these alive at once would disturb each other.
    ~Delivered() { report::setDeliveryForTests({}); }
};

// Key presses and QApplication::focusWidget depend on an active window, so the tests wait here
// first. The result is false when the window does not become active in time.
bool showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// The box is cleared first because it may already hold a month, as it does when opened from the
// main screen. The text then goes in as single key presses, so it passes through the box's own
// input handling as a user's typing would.
void typeMonth(ui::ReportDialog* w, const QString& month) {
    QLineEdit* b = w->box(QStringLiteral("txt年月"));
    b->clear();
    b->setFocus();
    QTest::keyClicks(b, month);
}

// The button is found by its object name, which has to match exactly: findChild returns null for a
// name no button has.
void press(ui::ReportDialog* w, const char* button) {
    QTest::mouseClick(w->findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
}

// Header total and single line hold the same amount, so the block's total and its lines agree.
void income(const QString& no, const QString& date, double total) {
    testsupport::insertRow(QStringLiteral("其它收入資料"),
                           {QStringLiteral("單號"), QStringLiteral("日期"), QStringLiteral("合計")},
                           QVariantList{no, date, total});
    testsupport::insertRow(QStringLiteral("其它收入明細"),
                           {QStringLiteral("單號"), QStringLiteral("科目"), QStringLiteral("金額")},
                           QVariantList{no, QStringLiteral("7101"), total});
}

// The amount printed on a caption's row.
QString amountBeside(const report::Document& doc, const QString& caption) {
    // The first pass finds the caption's height on the first page, the second takes the first
    // right-aligned text at that height. The caption must match in full and must not itself be
    // right-aligned. A missing caption leaves y at -1, which normally matches nothing and gives an
    // empty text.
    int y = -1;
    for (const report::Item& it : doc.pages.value(0).items)
        if (it.type == report::Item::Text && it.text == caption) y = it.y;
    for (const report::Item& it : doc.pages.value(0).items)
        if (it.type == report::Item::Text && it.y == y && it.align == report::Align::Right) return it.text;
    return {};
}

} // namespace

class ProfitAnalysisWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // The main screen test opens the window by its name, so the factories have to be registered
    // before any test runs.
    void initTestCase() { app::registerWindowFactories(); }
    // The base class prepares the database, so its init has to come before the inserts. The spaces
    // around the company name are there for the heading check, which expects the name without
    // them.
    void init() {
        DbTestCase::init();
        db::exec(QStringLiteral(R"(INSERT INTO "公司基本資料" ("公司名稱") VALUES (' 甲印刷廠 '))"));
        income(QStringLiteral("I1"), QStringLiteral("1150105"), 5000); // only other income in 11501
        // A year below 100 is stored with a leading zero, which gives the padded entry 09912 a
        // month to find.
        income(QStringLiteral("I2"), QStringLiteral("0991215"), 700);
    }

    void monthEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message"); // empty: printed
        QTest::addColumn<QString>("title");
        QTest::newRow("five digits") << "11501" << "11501" << "" << "";
        // Four digits get one leading zero, so 9912 becomes 09912, finds I2 and prints.
        QTest::newRow("four digits padded") << "9912" << "09912" << "" << "";
        // Padding comes before the check: 01048 has month 48 and is refused, and the box keeps the
        // padded text.
        QTest::newRow("padded, then no month") << "1048" << "01048" << "「年月」日期輸入錯誤!" << "錯誤";
        // Padding applies to four digits only, so three digits stay as typed and are refused.
        QTest::newRow("three digits") << "104" << "104" << "「年月」日期輸入錯誤!" << "錯誤";
        QTest::newRow("month 13") << "10413" << "10413" << "「年月」日期輸入錯誤!" << "錯誤";
        QTest::newRow("empty") << "" << "" << "「年月」日期輸入錯誤!" << "錯誤";
        // The month itself is valid, so this is the probe's answer and not an entry error, with a
        // different title.
        QTest::newRow("a month in no source") << "11502" << "11502" << "查無任何資料!" << "訊息";
    }
    void monthEntry() {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(QString, message);
        QFETCH(QString, title);
        // Both catchers are declared before the window and so are destroyed after it, which keeps
        // them in place for anything the window still does while closing.
        ScriptedMessages messages;
        Delivered delivered;
        std::unique_ptr<ui::ReportDialog> w(createMonthlyProfitAnalysisWindow());
        QVERIFY(showActive(w.get()));
        typeMonth(w.get(), typed);
        press(w.get(), "ssc列印");
        QCOMPARE(w->box(QStringLiteral("txt年月"))->text(), after);
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(messages.lastTitle(), title);
        // After an entry error the focus has to be back in the box, ready for correction. The
        // message about missing data is not held to this.
        if (title == u"錯誤") QCOMPARE(QApplication::focusWidget(), w->box(QStringLiteral("txt年月")));
        QCOMPARE(delivered.docs.size(), message.isEmpty() ? 1 : 0);
        if (!message.isEmpty()) return;
        // The plain print button delivers without a preview.
        QCOMPARE(delivered.previews, QList<bool>{false});
        // Other income only: no sales, the income is the profit.
        const report::Document& doc = delivered.docs[0];
        QCOMPARE(doc.texts(1).value(0), QStringLiteral("甲印刷廠"));
        QCOMPARE(amountBeside(doc, QStringLiteral("銷貨合計：")), QStringLiteral("0"));
        // The two amounts are compared with each other because the rows that print have different
        // incomes, 5000 and 700.
        QCOMPARE(amountBeside(doc, QStringLiteral("銷貨毛利：")), amountBeside(doc, QStringLiteral("收入合計：")));
    }

    // A figure that cannot be read stops the print with its message: no sheet with 0 for it.
    void unreadableFiguresStopThePrint_data() {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("title");
        // Without the header table the month's sums cannot be read; without the line table they
        // still can, and the failure comes from reading the account lines. The two titles tell
        // these apart.
        QTest::newRow("a monthly source") << "間接費用資料" << "印表錯誤";
        QTest::newRow("the lines of a block") << "間接費用明細" << "查詢錯誤";
    }
    void unreadableFiguresStopThePrint() {
        QFETCH(QString, dropped);
        QFETCH(QString, title);
        // A table name cannot be bound as a parameter, so it is quoted as an identifier and put
        // into the statement.
        db::execRaw(QStringLiteral("DROP TABLE %1").arg(db::ident(dropped)));
        ScriptedMessages messages;
        Delivered delivered;
        std::unique_ptr<ui::ReportDialog> w(createMonthlyProfitAnalysisWindow());
        QVERIFY(showActive(w.get()));
        typeMonth(w.get(), QStringLiteral("11501"));
        press(w.get(), "ssc預覽列印");
        // Comparing the whole list also checks that one failure brings one message and not a
        // second one after it.
        QCOMPARE(messages.titles(), QStringList{title});
        QCOMPARE(delivered.docs.size(), 0);
        QVERIFY(w->isVisible());
    }

    // Each print reads afresh, with the month the box holds at its time.
    void printingTwiceReadsAfresh() {
        ScriptedMessages messages;
        Delivered delivered;
        std::unique_ptr<ui::ReportDialog> w(createMonthlyProfitAnalysisWindow());
        QVERIFY(showActive(w.get()));
        typeMonth(w.get(), QStringLiteral("11501"));
        press(w.get(), "ssc預覽列印");
        // This document is added while the window stays open, so the second print shows 5000 + 250
        // = 5,250 only if nothing is kept from the first.
        income(QStringLiteral("I3"), QStringLiteral("1150131"), 250);
        press(w.get(), "ssc預覽列印");
        typeMonth(w.get(), QStringLiteral("09912"));
        press(w.get(), "ssc列印");
        QCOMPARE(messages.texts(), QStringList{});
        // A failed comparison leaves the test at once, so the indexing below does not run past the
        // end of the list.
        QCOMPARE(delivered.docs.size(), 3);
        QCOMPARE(delivered.previews, (QList<bool>{true, true, false}));
        QCOMPARE(amountBeside(delivered.docs[0], QStringLiteral("收入合計：")), QStringLiteral("5,000"));
        QCOMPARE(amountBeside(delivered.docs[1], QStringLiteral("收入合計：")), QStringLiteral("5,250"));
        // The month typed as 09912 is printed without its leading zero.
        QVERIFY(delivered.docs[2].texts(1).contains(QStringLiteral("99 年 12 月")));
        QCOMPARE(amountBeside(delivered.docs[2], QStringLiteral("收入合計：")), QStringLiteral("700"));
    }

    // Enter moves on without printing; Esc closes at once, without a question.
    void enterMovesOnEscCloses() {
        ScriptedMessages messages;
        Delivered delivered;
        std::unique_ptr<ui::ReportDialog> w(createMonthlyProfitAnalysisWindow());
        QVERIFY(showActive(w.get()));
        QCOMPARE(QApplication::focusWidget(), w->box(QStringLiteral("txt年月")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != w->box(QStringLiteral("txt年月")));
        // The focus has to move to another control of the same window, not out of it.
        QVERIFY(w->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(delivered.docs.size(), 0);
        // The key goes to whichever control Enter moved to, so Esc has to work away from the month
        // box too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(messages.texts(), QStringList{});
    }

    // From the main screen: refused without the fourth maintenance right; with it the
    // current month stands selected, and the preview shows the sheet.
    void openedFromTheMainScreen() {
        // The first five characters of the date are the year and month, so these documents fall in
        // the month the window proposes.
        const QString thisMonth = core::TodayRoc().left(5);
        receiptfixtures::customer(QStringLiteral("C1"), QStringLiteral("甲"), 5);
        receiptfixtures::pricedOrder(QStringLiteral("O1"), QStringLiteral("C1"), thisMonth, {24000, 800});
        income(QStringLiteral("NOW"), core::TodayRoc(), 1234);
        ScriptedMessages messages;
        app::MainScreen main;
        // Three ways to lack the right: no text at all, a text too short to have a fourth
        // character, and a fourth character of 0.
        for (const QString& rights : {QString(), QStringLiteral("111"), QStringLiteral("1110")}) {
            app::state().UserRights.DetailRightsMaintenance = rights;
            messages.clear();
            // The same main screen refuses first and opens later, so the right has to be read when
            // the action is triggered, not when the screen is built.
            main.findChild<QAction*>(QStringLiteral("m每月損益分析"))->trigger();
            QCOMPARE(messages.texts(), QStringList{"你的權限無法使用該項功能!"});
            QVERIFY(!app::openInstance(QStringLiteral("frm每月損益分析")));
        }
        // Only the fourth character is set, which shows that the other three play no part.
        app::state().UserRights.DetailRightsMaintenance = QStringLiteral("0001");
        messages.clear();
        main.findChild<QAction*>(QStringLiteral("m每月損益分析"))->trigger();
        auto* w = qobject_cast<ui::ReportDialog*>(app::openInstance(QStringLiteral("frm每月損益分析")));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("每月損益分析"));
        // The window has to fit a screen of 1366 by 768.
        QVERIFY(w->width() <= 1366 && w->height() <= 768);
        QLineEdit* month = w->box(QStringLiteral("txt年月"));
        QCOMPARE(month->text(), core::TodayRoc().left(5));
        // With the whole month selected, typing replaces it without clearing the box first.
        QCOMPARE(month->selectedText(), month->text());
        QCOMPARE(QApplication::focusWidget(), month);
        testsupport::screenshot(w, QStringLiteral("monthly_profit_analysis.png"));
        QStringList previewed;
        // The handler has to be in place before the button is pressed, since the modal preview
        // holds up the click until it is closed. No Delivered object is used here, so the real
        // preview opens, and reject lets the test go on.
        testsupport::onNextModal([&previewed](QDialog* d) {
            auto* p = qobject_cast<report::PreviewWindow*>(d);
            testsupport::screenshot(d, QStringLiteral("monthly_profit_analysis_preview.png"));
            previewed << (p ? QString::number(p->pageCount()) : QString());
            d->reject();
        });
        press(w, "ssc預覽列印");
        // One entry of 1 means that one preview opened, that it was the expected dialog and that
        // it had one page; another dialog would have added an empty text.
        QCOMPARE(previewed, QStringList{"1"});
        QCOMPARE(messages.texts(), QStringList{});
        w->close();
        // The window is deleted here, before the main screen and the message catcher go out of
        // scope.
        delete w;
    }
};

ZANTHE_TEST_CLASS(ProfitAnalysisWindowTest)
#include "profit_analysis_window_test.moc"
