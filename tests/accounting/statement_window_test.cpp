// The income statement window driven offscreen: the month checks, the probe, the
// options and which statement they print, a figure that cannot be read, and
// opening it from the main screen with and without the right.

#include "accounting/statement_windows.h"
#include "app/main_screen.h"
#include "app/window_registry.h"
#include "books_fixture.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "report/deliver.h"
#include "report/page.h"
#include "report/preview.h"
#include "scripted_messages.h"
#include "statement_window_helpers.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/report_dialog.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace accounting;
using namespace booksfixture;
using namespace statementwindow;

namespace {

// The y of a text on the first page, -1 when it is not there.
int firstPageTop(const report::Document& doc, const QString& text) {
    // `pages.value(0)` gives an empty page when the document has none, so a print without pages
    // ends in -1 instead of an index failure. The first item with exactly this text decides.
    for (const report::Item& it : doc.pages.value(0).items)
        if (it.type == report::Item::Text && it.text == text) return it.y;
    return -1;
}

// The amount printed on the row of `code`, to the right of it.
QString amountBeside(const report::Document& doc, const QString& code) {
    // When the code is not printed, y is -1. Unless an item stands at -1 the result is then an
    // empty string, which fails the caller's comparison with a figure.
    const int y = firstPageTop(doc, code);
    QString out;
    // The tops must be equal, not just close. When several right-aligned texts share the row, the
    // last one in item order wins, because `out` is overwritten on each match.
    for (const report::Item& it : doc.pages.value(0).items)
        if (it.type == report::Item::Text && it.y == y && it.align == report::Align::Right) out = it.text;
    return out;
}

} // namespace

// The expected figures follow from the three vouchers of init(): sales of 1000 less a return of
// 200 make 営業収入 800, and less wages of 300 a 本期損益 of 500. The last test reaches the window through
// the menu action of the main screen; the others create it directly.
class IncomeStatementWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the tests. openedFromTheMainScreen looks the window up by its name in the
    // registry, so the factories have to be there first.
    void initTestCase() { app::registerWindowFactories(); }
    void init() {
        DbTestCase::init();
        testsupport::loadTestChart();
        // The blanks around the name are part of the test: monthEntry expects it printed without
        // them.
        db::exec(QStringLiteral(R"(INSERT INTO "公司基本資料" ("公司名稱") VALUES (' 甲印刷廠 '))"));
        // 11501: sales of 1000, a return of 200; 11502: wages of 300.
        transfer(QStringLiteral("11501100001"), QStringLiteral("1150110"), QStringLiteral("1201"),
                 QStringLiteral("4101"), QStringLiteral("1000"));
        // 1201 changes sides here and 4102 takes the place it had in the sale, so the return
        // lowers the revenue instead of adding to it.
        transfer(QStringLiteral("11501200001"), QStringLiteral("1150120"), QStringLiteral("4102"),
                 QStringLiteral("1201"), QStringLiteral("200"));
        cashVoucher(false, QStringLiteral("11502050001"), QStringLiteral("1150205"),
                    {{QStringLiteral("6201"), QStringLiteral("300"), QStringLiteral("薪資")}});
    }

    // A row with a profit expects one document, a row with a message expects none. A focus entry
    // marks a month refused as wrong input; a message without one marks a search that found
    // nothing.
    void monthEntry_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("fromAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");  // the box the focus returns to after a refused month
        QTest::addColumn<QString>("profit"); // 本期損益 of the printed statement
        // Both months together: 1000 - 200 - 300 = 500.
        QTest::newRow("range") << "11501" << "11502" << "11501" << "" << "" << "500";
        // 11502 holds nothing but the wages, so the statement shows a loss and the minus has to be
        // printed.
        QTest::newRow("one month") << "11502" << "11502" << "11502" << "" << "" << "-300";
        QTest::newRow("empty first month: every month up to the last") << "" << "11502" << "" << "" << ""
                                                                        << "500";
        // An empty last month is not refused as wrong input. The search runs, finds nothing, and
        // the focus is not checked.
        QTest::newRow("empty last month: nothing") << "11501" << "" << "11501" << "查無任何資料!" << "" << "";
        QTest::newRow("first later than last: nothing") << "11502" << "11501" << "11502" << "查無任何資料!" << ""
                                                        << "";
        // Four digits get a leading 0, so year 99 is written with as many digits as year 115. No
        // voucher is that old, hence the message.
        QTest::newRow("four digits padded") << "9908" << "9912" << "09908" << "查無任何資料!" << "" << "";
        QTest::newRow("month 13") << "11513" << "11502" << "11513" << "「年月」輸入錯誤!" << "txt年月" << "";
        // Three digits are not padded: the text stays 115 and is refused.
        QTest::newRow("three digits") << "115" << "11502" << "115" << "「年月」輸入錯誤!" << "txt年月" << "";
        // Month 00 is as wrong as month 13. The first month is good here, so the focus must go to
        // the second box.
        QTest::newRow("bad last month") << "11501" << "11500" << "11501" << "「年月」輸入錯誤!" << "txt年月1"
                                        << "";
    }
    void monthEntry() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, fromAfter);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, profit);
        // Both catchers exist before the window does and, being declared first, are destroyed
        // after it.
        ScriptedMessages messages;
        Delivered delivered;
        std::unique_ptr<ui::ReportDialog> w(createIncomeStatementWindow());
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus check below depends on this wait.
        QVERIFY(showActive(w.get()));
        typeMonths(w.get(), from, to);
        press(w.get(), "ssc列印");
        QCOMPARE(w->box(QStringLiteral("txt年月"))->text(), fromAfter);
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // The title tells the two failures apart: 錯誤 for a refused month, 訊息 for a search without
        // result.
        if (!focus.isEmpty()) {
            QCOMPARE(messages.lastTitle(), QStringLiteral("錯誤"));
            QCOMPARE(QApplication::focusWidget(), w->box(focus));
        } else if (!message.isEmpty()) {
            QCOMPARE(messages.lastTitle(), QStringLiteral("訊息"));
        }
        QCOMPARE(delivered.docs.size(), profit.isEmpty() ? 0 : 1);
        // Nothing was printed in these rows, so there is no docs[0] to read.
        if (profit.isEmpty()) return;
        QCOMPARE(amountBeside(delivered.docs[0], QStringLiteral("本期損益")), profit);
        QCOMPARE(delivered.docs[0].texts(1).value(0), QStringLiteral("甲印刷廠"));
    }

    // The options start hidden, 縮小間距 off and 退回及折讓要負數顯示 on; they keep
    // their state when hidden again, and the hidden state is what prints.
    void optionsChooseTheStatement_data() {
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<bool>("contraNegative");
        QTest::addColumn<int>("revenueTop"); // the 營業收入 row: 400 + the page header + its top
        QTest::addColumn<QString>("returned"); // the return's row
        // The sum is 2950. The return prints with a minus because that option is on when the
        // window opens.
        QTest::newRow("as opened") << false << true << 400 + 2370 + 180 << "-200";
        // The sum is 2710, so the row stands 240 higher than with normal spacing: 150 from the
        // header and 90 from the row's own top.
        QTest::newRow("reduced spacing") << true << true << 400 + 2220 + 90 << "-200";
        QTest::newRow("returns on their own side") << false << false << 400 + 2370 + 180 << "200";
    }
    void optionsChooseTheStatement() {
        QFETCH(bool, reduced);
        QFETCH(bool, contraNegative);
        QFETCH(int, revenueTop);
        QFETCH(QString, returned);
        ScriptedMessages messages;
        Delivered delivered;
        std::unique_ptr<ui::ReportDialog> w(createIncomeStatementWindow());
        QVERIFY(showActive(w.get()));
        QCheckBox* options = w->check(QStringLiteral("chk選"));
        QCheckBox* spacing = w->check(QStringLiteral("chk間距"));
        QCheckBox* contra = w->check(QStringLiteral("chk折讓"));
        // The date starts with year and month: 1151217 gives 11512. Both boxes open on the current
        // month.
        QCOMPARE(w->box(QStringLiteral("txt年月"))->text(), core::TodayRoc().left(5));
        QCOMPARE(w->box(QStringLiteral("txt年月1"))->text(), core::TodayRoc().left(5));
        QVERIFY(!options->isChecked() && !spacing->isChecked() && contra->isChecked());
        QVERIFY(spacing->isHidden() && contra->isHidden());
        options->click();
        QVERIFY(spacing->isVisible() && contra->isVisible());
        // A click toggles, so a box is clicked just where the row differs from the opening state
        // checked above.
        if (reduced) spacing->click();
        if (!contraNegative) contra->click();
        options->click();
        QVERIFY(spacing->isHidden() && contra->isHidden());
        typeMonths(w.get(), QStringLiteral("11501"), QStringLiteral("11502"));
        press(w.get(), "ssc預覽列印");
        QCOMPARE(messages.texts(), QStringList{});
        QCOMPARE(delivered.docs.size(), 1);
        QCOMPARE(firstPageTop(delivered.docs[0], QStringLiteral("營業收入")), revenueTop);
        QCOMPARE(amountBeside(delivered.docs[0], QStringLiteral("4102")), returned);
        // The total is 800 in all three rows: the sign option changes how the return is shown, not
        // what is summed.
        QCOMPARE(amountBeside(delivered.docs[0], QStringLiteral("營業收入")), QStringLiteral("800"));
    }

    // A figure that cannot be read stops the print: no statement with 0 standing for it.
    void unreadableFigureStopsThePrint() {
        // The posting lines without their account names: the probe and the class sums
        // still run, the section rows cannot.
        for (const char* view : {"現金支出表", "日記帳", "各月餘額表", "科目餘額表"})
            db::execRaw(QStringLiteral(R"(DROP VIEW "%1")").arg(QString::fromUtf8(view)));
        // The replacement offers four columns and no account name, so a query asking for the name
        // fails. It holds debit sides alone, with an empty text as credit amount.
        db::execRaw(QStringLiteral(R"(CREATE VIEW "科目餘額表" AS
            SELECT d."借方代號" AS "會計科目", h."DATE" AS "日期", d."借方金額" AS "借方金額", '' AS "貸方金額"
            FROM "轉帳傳票作業明細" d JOIN "轉帳傳票作業" h ON h."ID" = d."ID")"));
        ScriptedMessages messages;
        Delivered delivered;
        std::unique_ptr<ui::ReportDialog> w(createIncomeStatementWindow());
        QVERIFY(showActive(w.get()));
        typeMonths(w.get(), QStringLiteral("11501"), QStringLiteral("11502"));
        press(w.get(), "ssc預覽列印");
        // Comparing the whole list also proves that the failure raises one message and not one for
        // each query.
        QCOMPARE(messages.titles(), QStringList{QStringLiteral("查詢錯誤")});
        QCOMPARE(delivered.docs.size(), 0);
        QVERIFY(w->isVisible()); // the window stays usable
    }

    void escClosesAtOnce() {
        ScriptedMessages messages;
        std::unique_ptr<ui::ReportDialog> w(createIncomeStatementWindow());
        QVERIFY(showActive(w.get()));
        QCOMPARE(QApplication::focusWidget(), w->box(QStringLiteral("txt年月")));
        // Esc is sent from the second box, so closing does not depend on the focus being where the
        // window opened.
        w->box(QStringLiteral("txt年月1"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(messages.texts(), QStringList{});
    }

    // From the main screen: refused without the third accounting right; with it, a range,
    // the options opened, and the preview in both spacings.
    void openedFromTheMainScreen() {
        ScriptedMessages messages;
        app::MainScreen main;
        // The right is the third character. It is missing in the first two strings and 0 in the
        // last.
        for (const QString& rights : {QString(), QStringLiteral("11"), QStringLiteral("110")}) {
            app::state().UserRights.DetailRightsAccounting = rights;
            // The texts add up over the loop, so they are cleared before each attempt.
            messages.clear();
            main.findChild<QAction*>(QStringLiteral("m損益表"))->trigger();
            QCOMPARE(messages.texts(), QStringList{"你的權限無法使用該項功能!"});
            // A refused opening must not leave a window behind in the registry.
            QVERIFY(!app::openInstance(QStringLiteral("frm損益表")));
        }
        // The third right is enough without the first two.
        app::state().UserRights.DetailRightsAccounting = QStringLiteral("001");
        messages.clear();
        main.findChild<QAction*>(QStringLiteral("m損益表"))->trigger();
        auto* w = qobject_cast<ui::ReportDialog*>(app::openInstance(QStringLiteral("frm損益表")));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("損益表"));
        QVERIFY(w->width() <= 1366 && w->height() <= 768);
        typeMonths(w, QStringLiteral("11501"), QStringLiteral("11502"));
        w->check(QStringLiteral("chk選"))->click();
        testsupport::screenshot(w, QStringLiteral("income_statement.png"));
        // The window stays open between the passes, so the second click on 間距 starts from normal
        // spacing and turns the reduced one on.
        for (bool reduced : {false, true}) {
            if (reduced) w->check(QStringLiteral("chk間距"))->click();
            QStringList previewed;
            // No `Delivered` is in scope here, so the button opens a real modal preview. The
            // handler has to be set before the press, which does not return until the dialog is
            // closed.
            testsupport::onNextModal([&previewed, reduced](QDialog* d) {
                // If another dialog came up, the cast gives null and an empty string is noted, so
                // the comparison fails without a crash.
                auto* p = qobject_cast<report::PreviewWindow*>(d);
                if (!reduced) testsupport::screenshot(d, QStringLiteral("income_statement_preview.png"));
                previewed << (p ? QString::number(p->pageCount()) : QString());
                // Ends the modal loop; without it the press below would hang.
                d->reject();
            });
            press(w, "ssc預覽列印");
            QCOMPARE(previewed, QStringList{"1"});
        }
        QCOMPARE(messages.texts(), QStringList{});
        // This window came from the main screen and no unique_ptr holds it, so the test deletes it
        // itself.
        w->close();
        delete w;
    }
};

ZANTHE_TEST_CLASS(IncomeStatementWindowTest)
#include "statement_window_test.moc"
