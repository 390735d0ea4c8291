// The book windows driven offscreen: date entry and checks, the account range with
// its lookup, the run's range, no rows, and opening from the main screen.

#include "accounting/ledger_report_window.h"
#include "app/main_screen.h"
#include "books_fixture.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "report/deliver.h"
#include "report/page.h"
#include "report/preview.h"
#include "report/report.h"
#include "scripted_messages.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "ui/report_dialog.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace accounting;

namespace {

void cashReceipt(const QString& number, const QString& date, const QString& amount) {
    booksfixture::cashVoucher(true, number, date, {{QStringLiteral("4101"), amount, QStringLiteral("現銷")}});
}

// Keeps the documents a run sends instead of previewing them.
struct Delivered {
    QList<report::Document> docs;
    // The delivery function keeps a pointer to this object, so the object must stay in place and
    // outlive the runs it records. The tests declare it before the window, which is therefore
    // destroyed first.
    Delivered() {
        report::setDeliveryForTests([this](const report::Document& d, bool, QWidget*) { docs << d; });
    }
    // Takes the function out again, so that a later run does not write into a destroyed list.
    ~Delivered() { report::setDeliveryForTests({}); }
};

// The names hold Chinese characters, hence fromUtf8. The result is null when the dialog has no box
// of that name, which one test relies on.
QLineEdit* box(ui::ReportDialog* d, const char* name) {
    return d->box(QString::fromUtf8(name));
}

// A book window with the account range whose run only keeps its range.
ui::ReportDialog* rangeWindow(QList<LedgerRange>* runs) {
    // The layout keeps the pointer to runs, so the list must outlive the window. A null layout
    // counts as a run without rows: the range is recorded, nothing is printed, and the user gets
    // the message 查無任何資料!.
    LedgerWindowSpec s;
    s.objectName = QStringLiteral("frm試驗帳");
    s.caption = QStringLiteral("試驗帳");
    s.accountRange = true;
    s.layout = [runs](const LedgerRange& r, const ui::ReportRequest&) -> std::unique_ptr<report::Report> {
        *runs << r;
        return nullptr;
    };
    return createLedgerReportWindow(s);
}

// Key presses and focusWidget() depend on an active window, so the tests wait for activation and
// stop if it does not come.
bool showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

class BooksWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the class, ahead of the first init(), whereas the data below is written again
    // for each row.
    void initTestCase() { app::registerWindowFactories(); }
    void init() {
        DbTestCase::init();
        testsupport::loadTestChart();
        // The name is stored with a blank on either side; the heading and the range are expected
        // to show it trimmed.
        db::exec(QStringLiteral(R"(INSERT INTO "公司基本資料" ("公司名稱") VALUES (' 甲印刷廠 '))"));
        // The one voucher of most tests. A range that includes 1150115 finds a row, and any other
        // ends in 查無任何資料!.
        cashReceipt(QStringLiteral("11501150001"), QStringLiteral("1150115"), QStringLiteral("500"));
    }

    void dateEntry_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("fromAfter"); // the from-box after the press
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("heading"); // the heading's range, when a layout ran
        QTest::newRow("seven digits") << "1150101" << "1150131" << "1150101" << "" << "" << "115/01/01|115/01/31";
        // Six digits are a year of two digits, so 990101 becomes 0990101. The dates are then
        // valid, but nothing was posted in year 99.
        QTest::newRow("six digits padded") << "990101" << "991231" << "0990101" << "查無任何資料!" << "" << "";
        // The letter never reaches the box: 115a0101 typed key by key leaves 1150101.
        QTest::newRow("letters refused") << "115a0101" << "1150131" << "1150101" << "" << "" << "115/01/01|115/01/31";
        // Month 13 is refused. The box keeps the wrong text, so that the user can correct it.
        QTest::newRow("bad from-date") << "1151301" << "1150131" << "1151301" << "「傳票日期」日期輸入錯誤!"
                                       << "txt傳票日期(0)" << "";
        QTest::newRow("bad to-date") << "1150101" << "1150230" << "1150101" << "「傳票日期」日期輸入錯誤!"
                                     << "txt傳票日期(1)" << "";
        QTest::newRow("both bad: the first box") << "11501" << "1150230" << "11501" << "「傳票日期」日期輸入錯誤!"
                                                 << "txt傳票日期(0)" << "";
        // An empty from-date leaves no text in the heading, and an empty to-date is shown as
        // 999/99/99.
        QTest::newRow("empty dates: open bounds") << "" << "" << "" << "" << "" << "|999/99/99";
        // Each date is valid by itself, so there is no input error; the range simply matches no
        // voucher.
        QTest::newRow("inverted range selects nothing") << "1150131" << "1150101" << "1150131" << "查無任何資料!"
                                                        << "" << "";
    }
    void dateEntry() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, fromAfter);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, heading);
        ScriptedMessages messages;
        Delivered delivered;
        std::unique_ptr<ui::ReportDialog> w(createJournalWindow());
        QVERIFY(showActive(w.get()));
        for (auto [name, text] : {std::pair{"txt傳票日期(0)", from}, std::pair{"txt傳票日期(1)", to}}) {
            QLineEdit* b = box(w.get(), name);
            // The box opens filled with a date of the current month, so it is emptied before
            // typing. Real key presses are sent because setText would not pass through the box's
            // handling of keys.
            b->clear();
            b->setFocus();
            QTest::keyClicks(b, text);
        }
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(box(w.get(), "txt傳票日期(0)")->text(), fromAfter);
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!focus.isEmpty()) {
            QCOMPARE(messages.lastTitle(), QStringLiteral("錯誤"));
            // After the message, the focus must be back in the box with the wrong date, the first
            // one when both are wrong.
            QCOMPARE(QApplication::focusWidget(), w->box(focus));
        }
        QCOMPARE(delivered.docs.size(), heading.isEmpty() ? 0 : 1);
        if (heading.isEmpty()) return;
        const QStringList t = delivered.docs[0].texts(1);
        QCOMPARE(t[0], QStringLiteral("甲印刷廠"));
        const int label = t.indexOf(QStringLiteral("傳票日期："));
        // split keeps empty parts, so "|999/99/99" gives an empty from-date and the to-date.
        const QStringList range = heading.split(u'|');
        // The from-date follows its label. When it is empty no text is made for it, and the next
        // text is the ～ between the dates.
        QCOMPARE(t[label + 1], range[0].isEmpty() ? QStringLiteral("～") : range[0]);
        QVERIFY(t.contains(range[1]));
    }

    void opensOnTheCurrentMonth() {
        std::unique_ptr<ui::ReportDialog> w(createCashBookWindow());
        QVERIFY(showActive(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("現金帳"));
        // The date has seven digits, three for the year and two each for month and day. The first
        // five plus 01 give the first of the month: 1150115 becomes 1150101.
        QCOMPARE(box(w.get(), "txt傳票日期(0)")->text(), core::TodayRoc().left(5) + QStringLiteral("01"));
        QCOMPARE(box(w.get(), "txt傳票日期(1)")->text(), core::MonthEndRoc());
        QCOMPARE(QApplication::focusWidget(), box(w.get(), "txt傳票日期(0)"));
        QVERIFY(!w->box(QStringLiteral("txt科目代號(0)"))); // no account range
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // Enter in an account box: a known code shows its name, an unknown one opens the
    // lookup with the typed text; leaving it without a pick empties box and name.
    void accountEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pick"); // in the lookup, when it opens
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("known code, upper-cased") << "1101" << false << "" << "1101" << "現金";
        QTest::newRow("unknown code, picked") << "220" << true << "220" << "2201" << "應付帳款";
        QTest::newRow("unknown code, abandoned") << "99x" << false << "99X" << "" << "";
    }
    void accountEnter() {
        QFETCH(QString, typed);
        QFETCH(bool, pick);
        QFETCH(QString, searched);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QList<LedgerRange> runs;
        std::unique_ptr<ui::ReportDialog> w(rangeWindow(&runs));
        QVERIFY(showActive(w.get()));
        QLineEdit* b = box(w.get(), "txt科目代號(1)");
        b->setFocus();
        // A text no search would hold, which tells a lookup that never opened from one that opened
        // with an empty search.
        QString opened = QStringLiteral("(none)");
        // The lookup is modal and holds up the key press until it closes, so the answer must be
        // prepared before Return is sent. For a known code nothing is prepared, as no lookup may
        // open.
        if (!searched.isEmpty())
            testsupport::onNextModal([&opened, pick](QDialog* d) {
                opened = app::state().Lookup.LookupSearchText;
                if (pick) QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Enter);
                else d->reject();
            });
        QTest::keyClicks(b, typed);
        QTest::keyClick(b, Qt::Key_Return);
        if (!searched.isEmpty()) QTRY_COMPARE(opened, searched);
        else QCOMPARE(opened, QStringLiteral("(none)"));
        QCOMPARE(b->text(), code);
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl科目(1)"))->text(), name);
        // Typing empties the name.
        if (!code.isEmpty()) {
            // Deleting the last character turns 1101 into 110. The shown name no longer belongs to
            // that text and must go at once, not only at the next Enter.
            QTest::keyClick(b, Qt::Key_End);
            QTest::keyClick(b, Qt::Key_Backspace);
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl科目(1)"))->text(), QString());
        }
    }

    // The button lists every account; the pick fills its own box; the range reaches the run.
    void accountButtonAndRange() {
        ScriptedMessages messages;
        QList<LedgerRange> runs;
        std::unique_ptr<ui::ReportDialog> w(rangeWindow(&runs));
        QVERIFY(showActive(w.get()));
        // The button must ignore what the box holds: the search text stays empty, the list starts
        // at 1101, and the pick replaces zz.
        box(w.get(), "txt科目代號(0)")->setText(QStringLiteral("zz"));
        QString searched = QStringLiteral("(none)");
        testsupport::onNextModal([&searched](QDialog* d) {
            searched = app::state().Lookup.LookupSearchText;
            QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Enter); // the first account
        });
        w->findChild<QPushButton*>(QStringLiteral("scmd科目代號(0)"))->click();
        QCOMPARE(searched, QString());
        QCOMPARE(box(w.get(), "txt科目代號(0)")->text(), QStringLiteral("1101"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl科目(0)"))->text(), QStringLiteral("現金"));
        QCOMPARE(w->findChild<QPushButton*>(QStringLiteral("scmd科目代號(1)"))->toolTip(), QStringLiteral("科目視窗"));
        // Leaving the list without a pick changes nothing.
        testsupport::onNextModal([](QDialog* d) { d->reject(); });
        // Unlike leaving the lookup after an unknown code and Enter, which empties the box,
        // leaving it after the button keeps the code.
        w->findChild<QPushButton*>(QStringLiteral("scmd科目代號(0)"))->click();
        QCOMPARE(box(w.get(), "txt科目代號(0)")->text(), QStringLiteral("1101"));

        box(w.get(), "txt傳票日期(1)")->clear();
        // press() returns true although the run finds no rows; the message is the only sign of
        // that.
        QVERIFY(w->press(ui::ReportOutput::Print));
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].PrintRangeFrom, QStringLiteral("1101"));
        // The second account box was left empty, so the upper bound becomes a text that sorts
        // after the chart's numeric codes. The emptied to-date becomes 9999999 in the same way.
        QCOMPARE(runs[0].PrintRangeTo, QStringLiteral("zzzzzzzzzz"));
        QCOMPARE(runs[0].PrintDateFrom, core::TodayRoc().left(5) + QStringLiteral("01"));
        QCOMPARE(runs[0].PrintDateTo, QStringLiteral("9999999"));
        QCOMPARE(runs[0].CompanyName, QStringLiteral("甲印刷廠"));
        QCOMPARE(messages.texts(), QStringList{"查無任何資料!"});
    }

    // A failing read shows its text under 印表錯誤 and sends nothing.
    void failureStopsTheRun() {
        ScriptedMessages messages;
        Delivered delivered;
        std::unique_ptr<ui::ReportDialog> w(createCashBookWindow());
        QVERIFY(showActive(w.get()));
        box(w.get(), "txt傳票日期(0)")->setText(QStringLiteral("1150101"));
        box(w.get(), "txt傳票日期(1)")->setText(QStringLiteral("1150131"));
        // Dropped only once the window is open, so that the failure arises in the run itself.
        db::exec(QStringLiteral(R"(DROP VIEW "現金帳")"));
        // The run still returns true. The error reaches the user through the message, and no
        // document is sent.
        QVERIFY(w->press(ui::ReportOutput::Preview));
        QCOMPARE(messages.titles(), QStringList{"印表錯誤"});
        QCOMPARE(delivered.docs.size(), 0);
    }

    void openedFromTheMainScreen_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("denied"); // rights without the window's character
        QTest::addColumn<QString>("granted");
        QTest::addColumn<int>("choice"); // the subsidiary ledger's report, -1 none
        QTest::addColumn<QString>("shot");
        // The second character of the rights decides, so these fail by being empty, too short, or
        // holding 0 there: 101 has a 1 on both sides of it. 試算表 goes by the third character
        // instead, hence its own list and 001.
        const QStringList second{"", "1", "101"};
        QTest::newRow("general journal") << "m普通日記帳" << "frm普通日記帳" << second << "01" << -1
                                         << "general_journal.png";
        QTest::newRow("cash book") << "m現金帳" << "frm現金帳" << second << "01" << -1 << "cash_book.png";
        QTest::newRow("trial balance") << "m試算表" << "frm試算表" << QStringList{"", "11", "110"} << "001" << -1
                                       << "trial_balance.png";
        QTest::newRow("general ledger") << "m總分類帳" << "frm總分類帳" << second << "01" << -1
                                        << "general_ledger.png";
        QTest::newRow("subsidiary ledger 表1") << "m明細分類帳" << "frm明細分類帳" << second << "01" << 0
                                              << "subsidiary_ledger.png";
        QTest::newRow("subsidiary ledger 表2") << "m明細分類帳" << "frm明細分類帳" << second << "01" << 1 << "";
    }
    void openedFromTheMainScreen() {
        QFETCH(QString, menu);
        QFETCH(QString, window);
        QFETCH(QStringList, denied);
        QFETCH(QString, granted);
        QFETCH(int, choice);
        QFETCH(QString, shot);
        // The windows open on the current month, so a receipt of today is needed for the preview
        // to have a page on any day the test runs.
        cashReceipt(QStringLiteral("99999999999"), core::TodayRoc(), QStringLiteral("80"));
        ScriptedMessages messages;
        app::MainScreen main;
        for (const QString& rights : denied) {
            // The rights change while the same main screen stays open, so they have to be read
            // when the menu is used, not when the screen is built.
            app::state().UserRights.DetailRightsAccounting = rights;
            messages.clear();
            main.findChild<QAction*>(menu)->trigger();
            QCOMPARE(messages.texts(), QStringList{"你的權限無法使用該項功能!"});
            // A refusal must not leave a window behind, not even a hidden one.
            QVERIFY(!app::openInstance(window));
        }
        app::state().UserRights.DetailRightsAccounting = granted;
        messages.clear();
        main.findChild<QAction*>(menu)->trigger();
        auto* w = qobject_cast<ui::ReportDialog*>(app::openInstance(window));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The window has to fit on a screen of 1366 by 768.
        QVERIFY(w->width() <= 1366 && w->height() <= 768);
        if (choice >= 0) {
            // The first report is preselected. After a click the chosen option is shown in blue,
            // also when it was chosen already.
            QVERIFY(w->option(QStringLiteral("sopt選擇報表"), 0)->isChecked());
            QVERIFY(w->findChild<QWidget*>(QStringLiteral("SSPanel8")));
            w->option(QStringLiteral("sopt選擇報表"), choice)->click();
            QCOMPARE(w->option(QStringLiteral("sopt選擇報表"), choice)->styleSheet(),
                     QStringLiteral("color: rgb(0, 0, 255);"));
        }
        // The account range picked through the lookup buttons: 1101 to 1101.
        if (w->findChild<QPushButton*>(QStringLiteral("scmd科目代號(0)"))) {
            for (int i = 0; i < 2; ++i) {
                testsupport::onNextModal(
                    [](QDialog* d) { QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Enter); });
                w->findChild<QPushButton*>(QStringLiteral("scmd科目代號(%1)").arg(i))->click();
                QCOMPARE(w->box(QStringLiteral("txt科目代號(%1)").arg(i))->text(), QStringLiteral("1101"));
            }
        }
        if (!shot.isEmpty()) testsupport::screenshot(w, shot);
        QStringList previewed;
        // The preview is modal too, so its handler is set before the click. It notes the page
        // count, or an empty text if some other dialog opened, and closes the dialog so that the
        // click can return.
        testsupport::onNextModal([&previewed](QDialog* d) {
            auto* p = qobject_cast<report::PreviewWindow*>(d);
            previewed << (p ? QString::number(p->pageCount()) : QString());
            d->reject();
        });
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), Qt::LeftButton);
        QCOMPARE(previewed, QStringList{"1"});
        QCOMPARE(messages.texts(), QStringList{});
        w->close();
        // 明細分類帳 is opened by two rows, and the refused attempts of the second expect no open
        // instance, so the window is deleted here.
        delete w;
    }
};

ZANTHE_TEST_CLASS(BooksWindowTest)
#include "books_window_test.moc"
