// The payment window's printing offscreen, opened from the main screen: F4, the
// preview of each document, cheques with capitals on a chosen bank (remembered for
// the next opening), an empty selection's message, and 設定's margin dialog moving
// the next cheque's fields.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "payables/payment_margin_dialog.h"
#include "payables/payment_print_page.h"
#include "payables/payment_window.h"
#include "report/deliver.h"
#include "report/output.h"
#include "report/page.h"
#include "report/preview.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace payables;

namespace {

// Searches the first page only and matches an item's whole text, not a part of it. Without a match
// it gives an empty QRect, whose top left is (0, 0), so a position comparison then fails plainly.
// The document must have at least one page.
QRect at(const report::Document& doc, const QString& text) {
    for (const report::Item& it : doc.pages[0].items)
        if (it.type == report::Item::Text && it.text == text) return it.rect();
    return {};
}

// The document information's title of a PDF: a literal string of UTF-16 after its byte-order mark.
QString pdfTitle(const QByteArray& pdf) {
    // The 8 added below is the length of "/Title (", so the reading starts at the string's first
    // byte.
    const qsizetype at = pdf.indexOf("/Title (");
    if (at < 0) return {};
    QByteArray raw;
    // A UTF-16 byte can happen to equal a bracket or a backslash, which a PDF literal string
    // escapes. The byte after a backslash is therefore taken as it stands, and only an unescaped
    // ")" ends the string.
    for (qsizetype i = at + 8; i < pdf.size() && pdf[i] != ')'; ++i)
        raw += pdf[i] == '\\' ? pdf[++i] : pdf[i];
    if (!raw.startsWith("\xFE\xFF")) return {};
    QString text;
    // Starts behind the two mark bytes and joins pairs with the high byte first: 4E and D8 give
    // U+4ED8, 付. The uchar casts keep bytes from 80 up from turning negative before the shift.
    for (qsizetype i = 2; i + 1 < raw.size(); i += 2)
        text += QChar(char16_t(uchar(raw[i]) << 8 | uchar(raw[i + 1])));
    return text;
}

// ZANTHE_SCREENSHOT_DIR set: the first page as the preview draws it.
void pageShot(const report::Document& doc, const QString& name) {
    // With the variable unset this does nothing, so the pictures never decide whether a test
    // passes.
    const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
    if (!dir.isEmpty()) report::pageImage(doc.pages[0], 96).save(dir + u'/' + name);
}

} // namespace

// Each test drives the real window by keys and clicks, while a delivery hook catches the finished
// documents before they reach a preview or a printer. The tests then read page texts and positions
// from the caught documents. Qt Test uses one object for all the test functions, so init() and
// cleanup() must reset every member.
class PaymentPrintWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
    std::unique_ptr<ScriptedMessages> msg;
    // Guarded, so it turns null if the window is destroyed elsewhere. The delete in cleanup() then
    // does nothing, as it does after a test that opened no window.
    QPointer<PaymentWindow> w;
    // Filled by the delivery hook together with previews: entry i of both lists belongs to the
    // same delivery.
    QList<report::Document> docs;
    QList<bool> previews;

    // Goes through the main screen's group and icon as a user does, then fetches the window by its
    // registered name. The main screen is destroyed on return while the payment window stays. A
    // failing QVERIFY in here leaves only this helper, not the test that called it.
    void open() {
        auto main = std::make_unique<app::MainScreen>();
        main->clickGroup(QStringLiteral("應付帳款"));
        main->clickIcon(3);
        w = qobject_cast<PaymentWindow*>(app::openInstance(QStringLiteral("frm付款銷帳作業")));
        QVERIFY(w);
        w->show();
        w->activateWindow();
        // QApplication::focusWidget() is null until a window of the application is active, and
        // f4() sends its key to that widget.
        QVERIFY(QTest::qWaitForWindowActive(w.data()));
    }
    // The new window shares no widget state with the deleted one, so a choice that is still set
    // afterwards was read from storage.
    void reopen() {
        delete w.data();
        open();
    }
    // The key goes to the focused field, as a keyboard would send it, so the test also covers its
    // way up to the window. The window itself is the fallback when nothing has the focus.
    void f4() {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : w.data(), Qt::Key_F4);
    }
    // The payment's print page, not the frame's own (unused) one.
    void choose(const char* name) { w->printPage()->findChild<QRadioButton*>(QString::fromUtf8(name))->click(); }
    // The name is the button's exact object name, with the index in brackets, as in "sopt支票種類(2)".
    bool chosen(const char* name) {
        return w->printPage()->findChild<QRadioButton*>(QString::fromUtf8(name))->isChecked();
    }
    // QPushButton::click() runs the connected slots before it returns, so docs can be compared on
    // the next line. A handler for a dialog the click opens must be set beforehand.
    void click(const char* name) { w->printPage()->findChild<QPushButton*>(QString::fromUtf8(name))->click(); }
    // Box 0 is the start of the date range; boxes 2 and 3 are the first and last payment number.
    QLineEdit* range(int i) { return w->printPage()->rangeBox(i); }
    // One "digits style/cheque kind" entry for each stored row, so a second row would show up as a
    // second entry. The numbers are one more than the index of the chosen button.
    QStringList storedOptions() {
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "數字型態", "支票種類" FROM "支票種類")"));
        QStringList out;
        while (q.next())
            out << db::text(q, 0) + u'/' + db::text(q, 1);
        return out;
    }

private Q_SLOTS:
    // open() finds the window by its registered name, so the factories must be there before the
    // first test.
    void initTestCase() { app::registerWindowFactories(); }
    void init() {
        // The base class prepares the database, so it runs before any row is inserted.
        DbTestCase::init();
        // 17 December 2025 is 1141217 in the ROC calendar (2025 - 1911 = 114), in the same month
        // as the three payments below.
        core::setTodayForTests(QDate(2025, 12, 17));
        msg = std::make_unique<ScriptedMessages>();
        app::state().UserRights.DetailRightsPayables = QStringLiteral("00010");
        // The name and the telephone number are looked for on the printed list and on the slips.
        testsupport::insertRow(QStringLiteral("公司基本資料"), {"公司名稱", "電話", "傳真"},
                               QStringList{"合興印刷", "02-1234567", "02-7654321"});
        testsupport::insertRow(QStringLiteral("廠商資料"), {"廠商代號", "廠商簡稱", "廠商全銜"},
                               QStringList{"V1", "甲廠", "甲廠股份有限公司"});
        // The first payment is by cheque only, the second by cash only and the third by both, so
        // cheque printing has two payments to take and one to leave out. The date is the first
        // seven digits of the number: 1141201001 gives 1141201.
        for (auto [number, cheque, cash] : {std::tuple{"1141201001", 12345.0, 0.0}, std::tuple{"1141203001", 0.0, 800.0},
                                            std::tuple{"1141210001", 20000.0, 500.0}})
            testsupport::insertRow(QStringLiteral("付款銷帳資料"),
                                   {"付款單號", "廠商代號", "日期", "支票金額", "到期日", "現金", "合計"},
                                   QVariantList{number, "V1", QString::fromLatin1(number).left(7), cheque, "1150105",
                                                cash, cheque + cash});
        docs.clear();
        previews.clear();
        // The lambda holds this object's pointer, so cleanup() has to take the hook out again.
        report::setDeliveryForTests([this](const report::Document& d, bool preview, QWidget*) {
            docs << d;
            previews << preview;
        });
    }
    // The window goes while the database and the message recorder still exist, and the base class
    // comes last, the reverse of init(). The hook, the pinned day and the user's rights are shared
    // by the whole process and would otherwise reach the next test.
    void cleanup() {
        report::setDeliveryForTests({});
        delete w.data();
        msg.reset();
        testsupport::pinTestDay();
        app::state().UserRights = {};
        DbTestCase::cleanup();
    }

    // F4 on the newest payment, then each document over the month's dates.
    void previewEachDocument() {
        open();
        f4();
        QCOMPARE(w->Mode, QStringLiteral("列印"));
        choose("sopt條件設定(0)");
        // The range starts at the first of the month; both the pinned day 1141217 and the newest
        // payment's date 1141210 lie in December.
        QCOMPARE(range(0)->text(), QStringLiteral("1141201"));

        click("ssc預覽列印");
        QCOMPARE(docs.size(), 1);
        QCOMPARE(previews, QList<bool>{true});
        QVERIFY(docs[0].texts(1).contains(QStringLiteral("合興印刷 － 付款銷帳明細表")));
        QVERIFY(docs[0].texts(1).contains(QStringLiteral("日期起迄：")));
        // The total of all three payments: 12,345 + 800 + 20,500 = 33,645.
        QVERIFY(docs[0].texts(1).contains(QStringLiteral("33,645")));

        choose("sopt選擇報表(1)");
        click("ssc預覽列印");
        QCOMPARE(docs.size(), 2);
        // One slip page for each of the three payments, the cash-only one included.
        QCOMPARE(docs[1].pages.size(), 3);
        QCOMPARE(docs[1].pages[0].height, 7920); // 中一刀
        QVERIFY(docs[1].texts(1).contains(QStringLiteral("02-1234567")));

        choose("sopt選擇報表(2)");
        click("ssc列印");
        QCOMPARE(docs.size(), 3);
        QCOMPARE(previews.last(), false);
        QCOMPARE(docs[2].pages.size(), 2); // the cash-only payment has no cheque
        QVERIFY(docs[2].texts(1).contains(QStringLiteral("$ 12,345 ※")));
        QCOMPARE(app::state().PrintParameters.ReportSortChoice, qint16(1));
        QVERIFY(msg->shown.isEmpty());
        pageShot(docs[2], QStringLiteral("cheque_page.png"));
        pageShot(docs[1], QStringLiteral("payables_slip_page.png"));
    }

    // Capitals on 玉山銀行: stored with the print, chosen again at the next opening;
    // a change without printing is not remembered.
    void chequeOptionsRemembered() {
        open();
        // Nothing is stored yet, so the first button of each group is the default.
        QVERIFY(chosen("sopt數字型態(0)") && chosen("sopt支票種類(0)"));
        f4();
        // The same number at both ends limits the print to the payment with a cheque of 20,000 and
        // 500 in cash.
        range(2)->setText(QStringLiteral("1141210001"));
        range(3)->setText(QStringLiteral("1141210001"));
        choose("sopt選擇報表(2)");
        choose("sopt數字型態(1)");
        choose("sopt支票種類(2)");
        click("ssc預覽列印");
        QCOMPARE(docs.size(), 1);
        // Every place is written out, zeros included: 2 萬, 0 仟, 0 佰, 0 拾, 0 元. The 500 paid in
        // cash is not part of the cheque.
        QVERIFY(docs[0].texts(1).contains(QStringLiteral("貳萬零仟零佰零拾零元整")));
        // 115 is the year of the due date 1150105; the payment's own year is 114. The first 200 of
        // each sum is the default margin, the second number the field's place in this bank's
        // layout, giving (6995, 245).
        QCOMPARE(at(docs[0], QStringLiteral("115")).topLeft(), QPoint(200 + 6795, 200 + 45));
        // Buttons 1 and 2 are stored as 2 and 3.
        QCOMPARE(storedOptions(), QStringList{"2/3"});
        reopen();
        QVERIFY(chosen("sopt數字型態(1)") && chosen("sopt支票種類(2)"));
        // Clicked but not printed, so the reopened window has to show the printed choice, button
        // 2, again.
        choose("sopt支票種類(1)");
        reopen();
        QVERIFY(chosen("sopt支票種類(2)"));
        QCOMPARE(storedOptions(), QStringList{"2/3"});
    }

    // The preview window and the PDF it saves carry the document's caption.
    void previewTitledByTheDocument_data() {
        // The first two columns hold object names of radio buttons. An empty bank leaves the
        // cheque kind as the window shows it, for documents where it plays no part in the title.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("title");
        QTest::newRow("payment list") << "sopt選擇報表(0)"
                                      << ""
                                      << "付款銷帳明細表";
        QTest::newRow("sign-back slips") << "sopt選擇報表(1)"
                                         << ""
                                         << "應付帳款簽回條";
        QTest::newRow("cheques, first bank") << "sopt選擇報表(2)"
                                             << "sopt支票種類(0)"
                                             << "支票-國泰世華銀行";
        QTest::newRow("cheques, third bank") << "sopt選擇報表(2)"
                                             << "sopt支票種類(2)"
                                             << "支票-玉山銀行";
    }
    void previewTitledByTheDocument() {
        QFETCH(QString, document);
        QFETCH(QString, bank);
        QFETCH(QString, title);
        // init() has set the catching hook for this test too; taking it out lets the click reach
        // the preview window.
        report::setDeliveryForTests({}); // the real preview
        open();
        f4();
        choose(qPrintable(document));
        if (!bank.isEmpty()) choose(qPrintable(bank));
        const QString pdf = QDir(testsupport::scratchDir()).filePath(QStringLiteral("preview.pdf"));
        QString shown;
        bool saved = false;
        // Set before the click, because the modal preview keeps click() from returning until the
        // dialog closes. The reject() at the end is what lets the test go on.
        testsupport::onNextModal([&](QDialog* d) {
            shown = d->windowTitle();
            // If another kind of dialog came up, saved stays false and the check after the click
            // fails.
            if (auto* preview = qobject_cast<report::PreviewWindow*>(d)) saved = preview->saveAsPdf(pdf);
            d->reject();
        });
        click("ssc預覽列印");
        QCOMPARE(shown, title);
        QVERIFY(saved);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(pdfTitle(f.readAll()), title);
    }

    // A range of cash-only payments prints no cheque: the message, no document.
    void emptySelectionTold() {
        open();
        f4();
        // Payment 1141203001 was paid with 800 in cash and has no cheque amount.
        range(2)->setText(QStringLiteral("1141203001"));
        range(3)->setText(QStringLiteral("1141203001"));
        choose("sopt選擇報表(2)");
        click("ssc預覽列印");
        QCOMPARE(docs.size(), 0);
        QCOMPARE(msg->last(), QStringLiteral("資料庫中沒有符合條件的資料!"));
        QCOMPARE(msg->lastTitle(), QStringLiteral("訊息"));
    }

    // 設定: the dialog shows 200 for no row, refuses letters and a ninth digit; 確定
    // stores the margins and the next cheque moves by them; 取消 stores nothing.
    void marginsMoveTheNextCheque() {
        open();
        f4();
        range(2)->setText(QStringLiteral("1141201001"));
        range(3)->setText(QStringLiteral("1141201001"));
        choose("sopt選擇報表(2)");
        click("ssc預覽列印");
        QCOMPARE(docs.size(), 1);
        // Taken before any margins are stored, as the starting point for the later move: (3080,
        // 830).
        QCOMPARE(at(docs[0], QStringLiteral("甲廠股份有限公司")).topLeft(), QPoint(200 + 2880, 200 + 630));

        // The handler records what it sees and always closes the dialog.
        QStringList shown;
        QString focusAfterEnter; // names: the dialog is gone when they are compared
        testsupport::onNextModal([&](QDialog* d) {
            d->activateWindow();
            // The focus checks below need an active window, since only there does Enter really
            // move the focus.
            QTest::qWaitForWindowActive(d);
            shown << d->objectName() << d->windowTitle();
            auto* top = d->findChild<QLineEdit*>(QStringLiteral("txt上"));
            auto* left = d->findChild<QLineEdit*>(QStringLiteral("txt左"));
            shown << top->text() << left->text();
            top->setFocus();
            // With the old text selected, the first digit typed replaces the 200 instead of
            // extending it.
            top->selectAll();
            // The letter, the point and the blank are refused one by one, which leaves 360.
            QTest::keyClicks(top, QStringLiteral("3a6.0 "));
            QTest::keyClick(top, Qt::Key_Return);
            focusAfterEnter = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            left->selectAll();
            // Nine digits are typed and the field stops at eight: 12345678.
            QTest::keyClicks(left, QStringLiteral("123456789"));
            shown << top->text() << left->text();
            // Puts in the margin to be stored, now that the length limit has been recorded.
            left->setText(QStringLiteral("720"));
            // Comparisons wait until the dialog is closed: a failing QCOMPARE would return from
            // the lambda before this click and leave the modal loop running.
            d->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
        });
        w->clickButton(QStringLiteral("設定"));
        QCOMPARE(shown, (QStringList{"frm支票_邊界設定", "支票邊界設定", "200", "200", "360", "12345678"}));
        QCOMPARE(focusAfterEnter, QStringLiteral("txt左")); // Enter moves on as Tab
        click("ssc預覽列印");
        QCOMPARE(docs.size(), 2);
        // The left margin went from 200 to 720 and the top one from 200 to 360, so the field moves
        // 520 right and 160 down, to (3600, 990).
        QCOMPARE(at(docs[1], QStringLiteral("甲廠股份有限公司")).topLeft(), QPoint(720 + 2880, 360 + 630));

        QString reopened;
        testsupport::onNextModal([&reopened](QDialog* d) {
            reopened = d->findChild<QLineEdit*>(QStringLiteral("txt上"))->text();
            // A value that differs from the stored 360, so a wrong save by 取消 would show in the
            // table.
            d->findChild<QLineEdit*>(QStringLiteral("txt上"))->setText(QStringLiteral("0"));
            d->findChild<QPushButton*>(QStringLiteral("scmd取消"))->click();
        });
        w->clickButton(QStringLiteral("設定"));
        QCOMPARE(reopened, QStringLiteral("360"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "上邊界" FROM "支票設定")")).toString(), QStringLiteral("360"));
        // Storing margins leaves a single settings row, and the cancelled dialog adds none.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "支票設定")")).toInt(), 1);
    }

    // Opens the dialog without the payment window; with no row stored it has to show the default
    // 200.
    void marginDialogScreenshot() {
        ChequeMarginDialog d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        testsupport::screenshot(&d, QStringLiteral("cheque_margins.png"));
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("txt左"))->text(), QStringLiteral("200"));
    }
};

ZANTHE_TEST_CLASS(PaymentPrintWindowTest)
#include "payment_print_window_test.moc"
