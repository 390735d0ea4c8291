// The balance sheet window driven offscreen: its defaults, the month checks, the probe,
// which of the four layouts the options print, a schedule that cannot be read, and
// opening it from the main screen to preview both forms.

#include "accounting/balance_sheet_window.h"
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
#include <QRadioButton>
#include <QTest>

using namespace accounting;
using namespace booksfixture;
using namespace statementwindow;

namespace {

// Finds the first text item on page one whose text equals `text` exactly, or null when the page
// does not print it. The pointer refers into `doc`, so it is good only while that document lives
// unchanged. Callers use it for presence (wrapped in QVERIFY) and for an item's position.
const report::Item* printedItem(const report::Document& doc, const QString& text) {
    // The document's own page: an item of a copied page dies with the copy.
    if (doc.pages.isEmpty()) return nullptr;
    for (const report::Item& it : doc.pages.at(0).items)
        if (it.type == report::Item::Text && it.text == text) return &it;
    return nullptr;
}

} // namespace

// Each test creates or opens the window, types months, presses a button, and then reads the
// messages raised and the documents delivered. The vouchers posted in init() fix the figures all
// these tests expect, so changing an amount there means recalculating the expected values here.
class BalanceSheetWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // The menu test finds its window by name through the registry, so the factories must be
    // registered before any test runs. The other tests call createBalanceSheetWindow() directly.
    void initTestCase() { app::registerWindowFactories(); }
    // Qt Test calls this before every test function and every data row. It hides the base class's
    // init(), which therefore has to be called explicitly, and first, before anything is inserted.
    void init() {
        DbTestCase::init();
        testsupport::loadTestChart();
        // The blanks around the name are deliberate: monthEntry() expects it without them, both on
        // the page and in the application state.
        db::exec(QStringLiteral(R"(INSERT INTO "公司基本資料" ("公司名稱") VALUES (' 甲印刷廠 '))"));
        // 11501: a credit sale of 1000; 11502: wages of 300 paid; 11503: income lines only.
        transfer("11501100001", "1150110", "1201", "4101", "1000");
        // Only the expense account 6201 is named; the 300 comes out of cash, which is why 11502 on
        // its own shows assets of -300.
        cashVoucher(false, "11502050001", "1150205", {{"6201", "300", "薪資"}});
        // Both sides are income accounts, so 11503 has a voucher but nothing to put on a balance
        // sheet.
        transfer("11503100001", "1150310", "6201", "4101", "50");
    }

    void opensWithItsDefaults() {
        ScriptedMessages messages;
        std::unique_ptr<ui::ReportDialog> w(createBalanceSheetWindow());
        // The window has to be active, not merely shown, or the focus checks below would have no
        // focus widget to compare.
        QVERIFY(showActive(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("資產負債表"));
        // The range runs from January of the current year to the current month: on 1150310 the
        // boxes hold 11501 and 11503.
        QCOMPARE(w->box(QStringLiteral("txt年月"))->text(), core::TodayRoc().left(3) + QStringLiteral("01"));
        QCOMPARE(w->box(QStringLiteral("txt年月1"))->text(), core::TodayRoc().left(5));
        QCOMPARE(QApplication::focusWidget(), w->box(QStringLiteral("txt年月")));
        // The first month is selected whole, so typing replaces the default instead of adding to
        // it.
        QCOMPARE(w->box(QStringLiteral("txt年月"))->selectedText(),
                 w->box(QStringLiteral("txt年月"))->text());
        QVERIFY(w->option(QStringLiteral("sopt報表格式"), 0)->isChecked());
        QCOMPARE(w->option(QStringLiteral("sopt報表格式"), 1)->text(), QStringLiteral("帳戶式"));
        QVERIFY(!w->check(QStringLiteral("chk選"))->isChecked());
        // isHidden() asks whether the box itself was hidden, regardless of the state of its
        // parents.
        QVERIFY(w->check(QStringLiteral("chk間距"))->isHidden());
        // 選擇報表: the chosen item blue, the other grey.
        QRadioButton* sheet = w->option(QStringLiteral("sopt選擇報表"), 0);
        QRadioButton* month = w->option(QStringLiteral("sopt選擇報表"), 1);
        QVERIFY(sheet->isChecked());
        QVERIFY(sheet->styleSheet().contains(QStringLiteral("0, 0, 255")));
        QVERIFY(month->styleSheet().contains(QStringLiteral("128, 128, 128")));
        // The colours must follow the choice in both directions: the newly chosen item turns blue
        // and the one left behind goes back to grey.
        month->click();
        QVERIFY(month->styleSheet().contains(QStringLiteral("0, 0, 255")));
        QVERIFY(sheet->styleSheet().contains(QStringLiteral("128, 128, 128")));
        // Esc closes at once, without a question.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(messages.texts(), QStringList{});
    }

    // An empty `message` means no message is expected, and an empty `assets` means nothing may be
    // printed. `fromAfter` is what the first month's box holds after the button is pressed.
    void monthEntry_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("fromAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus"); // the box the focus returns to after a refused month
        QTest::addColumn<QString>("assets");
        // 1000 receivable from 11501 less 300 cash paid in 11502 gives 700.
        QTest::newRow("range") << "11501"
                               << "11502"
                               << "11501"
                               << ""
                               << ""
                               << "700";
        // Only movements within the range count: the 1000 of 11501 is left out, leaving 0 - 300 =
        // -300.
        QTest::newRow("one month") << "11502"
                                   << "11502"
                                   << "11502"
                                   << ""
                                   << ""
                                   << "-300";
        // An empty first month sets no lower limit and stays empty, so the total is again 1000 -
        // 300 = 700.
        QTest::newRow("empty first month") << ""
                                           << "11502"
                                           << ""
                                           << ""
                                           << ""
                                           << "700";
        QTest::newRow("only income lines: nothing") << "11503"
                                                    << "11503"
                                                    << "11503"
                                                    << "查無任何資料!"
                                                    << ""
                                                    << "";
        // Unlike an empty first month, an empty last month does not leave the range open: nothing
        // is found.
        QTest::newRow("empty last month: nothing") << "11501"
                                                   << ""
                                                   << "11501"
                                                   << "查無任何資料!"
                                                   << ""
                                                   << "";
        QTest::newRow("first later than last: nothing") << "11502"
                                                        << "11501"
                                                        << "11502"
                                                        << "查無任何資料!"
                                                        << ""
                                                        << "";
        // 4012 is filled to five digits as 04012, month 12 of year 40. That passes the month
        // check, so the answer is "no data" rather than an input error.
        QTest::newRow("four digits padded") << "4012"
                                            << "4012"
                                            << "04012"
                                            << "查無任何資料!"
                                            << ""
                                            << "";
        QTest::newRow("month 13") << "11513"
                                  << "11502"
                                  << "11513"
                                  << "「年月」輸入錯誤!"
                                  << "txt年月"
                                  << "";
        // The first month is valid here, so the check goes on to the second box, refuses month 00
        // and puts the focus there.
        QTest::newRow("bad last month") << "11501"
                                        << "11500"
                                        << "11501"
                                        << "「年月」輸入錯誤!"
                                        << "txt年月1"
                                        << "";
    }
    void monthEntry() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, fromAfter);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, assets);
        ScriptedMessages messages;
        Delivered delivered;
        std::unique_ptr<ui::ReportDialog> w(createBalanceSheetWindow());
        QVERIFY(showActive(w.get()));
        typeMonths(w.get(), from, to);
        press(w.get(), "ssc列印");
        QCOMPARE(w->box(QStringLiteral("txt年月"))->text(), fromAfter);
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // A refused month and an empty result are told apart by title: 錯誤 for the first, with the
        // focus back in the faulty box, 訊息 for the second.
        if (!focus.isEmpty()) {
            QCOMPARE(messages.lastTitle(), QStringLiteral("錯誤"));
            QCOMPARE(QApplication::focusWidget(), w->box(focus));
        } else if (!message.isEmpty()) {
            QCOMPARE(messages.lastTitle(), QStringLiteral("訊息"));
        }
        QCOMPARE(delivered.docs.size(), assets.isEmpty() ? 0 : 1);
        // With nothing delivered there is no document to read below.
        if (assets.isEmpty()) return;
        const report::Document& doc = delivered.docs[0];
        // texts() counts pages from 1, while `pages` is indexed from 0.
        QCOMPARE(doc.texts(1).value(0), QStringLiteral("甲印刷廠"));
        QCOMPARE(app::state().CompanyLetterhead.CompanyName, QStringLiteral("甲印刷廠"));
        // 資產總額 and 負債及股東權益總額 print the same figure.
        const report::Item* label = printedItem(doc, QStringLiteral("資產總額："));
        QVERIFY(label);
        // The totals are recognised by their look, right-aligned at size 14, and gathered in item
        // order. The first is taken as the assets and the last as the liabilities and equity, so a
        // layout change to either property affects this test.
        QStringList onTotalRows;
        for (const report::Item& it : doc.pages[0].items)
            if (it.type == report::Item::Text && it.align == report::Align::Right && it.font.size == 14)
                onTotalRows << it.text;
        QCOMPARE(onTotalRows.first(), assets);
        QCOMPARE(onTotalRows.last(), assets);
    }

    // The form and the spacing choose the layout; 縮小間距 counts while hidden, 選擇報表 never.
    void optionsChooseTheLayout_data() {
        QTest::addColumn<bool>("accountForm");
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<int>("periodTop"); // "資料年月：": 400 + its top in the page header
        // Both forms at full spacing put the period at 400 + 1425 = 1825, so this column alone
        // cannot tell them apart; the page's orientation does.
        QTest::newRow("report form") << false << false << 400 + 1425;
        QTest::newRow("report form, reduced spacing") << false << true << 400 + 1335;
        QTest::newRow("account form") << true << false << 400 + 1425;
        QTest::newRow("account form, reduced spacing") << true << true << 400 + 1155;
    }
    void optionsChooseTheLayout() {
        QFETCH(bool, accountForm);
        QFETCH(bool, reduced);
        QFETCH(int, periodTop);
        ScriptedMessages messages;
        Delivered delivered;
        std::unique_ptr<ui::ReportDialog> w(createBalanceSheetWindow());
        QVERIFY(showActive(w.get()));
        if (accountForm) w->option(QStringLiteral("sopt報表格式"), 1)->click();
        // Clicked in every row: the expected layouts are the same as they would be without it.
        w->option(QStringLiteral("sopt選擇報表"), 1)->click();
        QCheckBox* options = w->check(QStringLiteral("chk選"));
        options->click();
        QVERIFY(w->check(QStringLiteral("chk間距"))->isVisible());
        if (reduced) w->check(QStringLiteral("chk間距"))->click();
        // Hides the spacing box again before printing, so a reduced row passes only if the hidden
        // box's tick still counts.
        options->click();
        QVERIFY(w->check(QStringLiteral("chk間距"))->isHidden());
        typeMonths(w.get(), QStringLiteral("11501"), QStringLiteral("11502"));
        press(w.get(), "ssc預覽列印");
        QCOMPARE(messages.texts(), QStringList{});
        QCOMPARE(delivered.docs.size(), 1);
        const report::Document& doc = delivered.docs[0];
        // The account form prints on a landscape page, the report form on a portrait one.
        QCOMPARE(doc.pages[0].width > doc.pages[0].height, accountForm);
        QCOMPARE(printedItem(doc, QStringLiteral("資料年月："))->y, periodTop);
        QVERIFY(printedItem(doc, QStringLiteral("115/01")) && printedItem(doc, QStringLiteral("115/02")));
        // The period's profit: 1000 accumulated in 11501, a loss of 300 in 11502.
        QVERIFY(printedItem(doc, QStringLiteral("累積盈虧")) && printedItem(doc, QStringLiteral("本期損益")));
        // The two parts add up to 1,000 - 300 = 700, the asset total that monthEntry() expects for
        // the same months.
        QVERIFY(printedItem(doc, QStringLiteral("1,000")) && printedItem(doc, QStringLiteral("-300")));
    }

    // A schedule that cannot be read stops the print: no sheet with an empty schedule.
    void unreadableScheduleStopsThePrint() {
        // Renaming the column makes any statement that names it fail, which stands in for an
        // unreadable schedule.
        db::execRaw(QStringLiteral(R"(ALTER TABLE "會計科目資料" RENAME COLUMN "科目分類" TO "科目分類_")"));
        ScriptedMessages messages;
        Delivered delivered;
        std::unique_ptr<ui::ReportDialog> w(createBalanceSheetWindow());
        QVERIFY(showActive(w.get()));
        typeMonths(w.get(), QStringLiteral("11501"), QStringLiteral("11502"));
        press(w.get(), "ssc預覽列印");
        // Exactly one message is expected. Only its title is compared, so the wording of the
        // database error does not matter.
        QCOMPARE(messages.titles(), QStringList{QStringLiteral("查詢錯誤")});
        QCOMPARE(delivered.docs.size(), 0);
        QVERIFY(w->isVisible());
    }

    // From the main screen: refused without the third accounting right; with it, the
    // default months previewed in report form, then in account form with reduced spacing.
    void openedFromTheMainScreen() {
        const QString month = core::TodayRoc().left(5);
        // The default months follow today's date, so the fixed vouchers of year 115 may lie
        // outside them. This one, dated the first of the current month, always gives the sheet
        // something to print.
        transfer("90000000001", month + QStringLiteral("01"), "1201", "4101", "2500");
        ScriptedMessages messages;
        app::MainScreen main;
        // Empty rights and "110" are both refused: a missing third digit counts as no right, and
        // the first two do not make up for it.
        for (const QString& rights : {QString(), QStringLiteral("110")}) {
            app::state().UserRights.DetailRightsAccounting = rights;
            messages.clear();
            main.findChild<QAction*>(QStringLiteral("m資產負債表"))->trigger();
            QCOMPARE(messages.texts(), QStringList{"你的權限無法使用該項功能!"});
            QVERIFY(!app::openInstance(QStringLiteral("frm資產負債表")));
        }
        app::state().UserRights.DetailRightsAccounting = QStringLiteral("001");
        messages.clear();
        main.findChild<QAction*>(QStringLiteral("m資產負債表"))->trigger();
        auto* w = qobject_cast<ui::ReportDialog*>(app::openInstance(QStringLiteral("frm資產負債表")));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->width() <= 1366 && w->height() <= 768);
        w->check(QStringLiteral("chk選"))->click();
        testsupport::screenshot(w, QStringLiteral("balance_sheet.png"));
        // Both passes use the same window, so the options clicked in the second add to the state
        // left by the first. The report form must come first, while the defaults still hold.
        for (bool accountForm : {false, true}) {
            if (accountForm) {
                w->option(QStringLiteral("sopt報表格式"), 1)->click();
                w->check(QStringLiteral("chk間距"))->click();
            }
            QStringList previewed;
            // The handler has to be in place before the button is pressed, because the preview is
            // modal; its reject() closes the dialog and lets press() return. A dialog of another
            // type adds an empty string, which fails the comparison below.
            testsupport::onNextModal([&previewed, accountForm](QDialog* d) {
                auto* p = qobject_cast<report::PreviewWindow*>(d);
                testsupport::screenshot(d, accountForm ? QStringLiteral("balance_sheet_account_form.png")
                                                       : QStringLiteral("balance_sheet_report_form.png"));
                previewed << (p ? QString::number(p->pageCount()) : QString());
                d->reject();
            });
            press(w, "ssc預覽列印");
            // A single entry "1" shows both that one preview opened and that it had one page.
            QCOMPARE(previewed, QStringList{"1"});
        }
        QCOMPARE(messages.texts(), QStringList{});
        w->close();
        delete w;
    }
};

// Q_OBJECT is used in a .cpp file here, so the generated .moc must be included at the end, after
// the class is defined.
ZANTHE_TEST_CLASS(BalanceSheetWindowTest)
#include "balance_sheet_window_test.moc"
