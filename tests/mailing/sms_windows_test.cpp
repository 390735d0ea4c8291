// The SMS windows driven offscreen: the sending window from the main screen, the
// gateway settings from the maintenance menu, the notice from the order window; each
// send goes to a scripted SMPP peer on 127.0.0.1.

#include "admin/installation_settings.h"
#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "mailing/notice_window.h"
#include "mailing/sms_store.h"
#include "mailing/sms_window.h"
#include "scripted_messages.h"
#include "smpp_peer.h"
#include "sms/gateway.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "ui/record_window.h"
#include "window_helpers.h"
#include "window_kit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

using namespace mailing;
using testsupport::SmppPeer;

using mailingtest::child;
using mailingtest::click;

namespace {
// A wrong name gives child's warning and a null pointer, which the callers use without a check.
QPlainTextEdit* plain(QWidget* w, const char* name) {
    return child<QPlainTextEdit>(w, QString::fromUtf8(name));
}
// The values are chosen to show what the windows do to them: the phrases go in out of code order,
// one has blanks around it, the mobile number has dashes, and the company name is longer than the
// part a notice quotes.
void shopRows() {
    testsupport::insertRow(QStringLiteral("公司基本資料"), {"公司名稱", "電話"},
                           QStringList{"大榮印刷廠股份", "02-2345"});
    testsupport::insertRow(QStringLiteral("片語資料"), {"類別", "代號", "內容"},
                           QStringList{"Q-罐頭簡訊", "Q-002", " 請來取件 "});
    testsupport::insertRow(QStringLiteral("片語資料"), {"類別", "代號", "內容"},
                           QStringList{"Q-罐頭簡訊", "Q-001", "謝謝"});
    testsupport::insertRow(QStringLiteral("業務資料"), {"業務員代號", "業務員名稱", "行動電話", "EMAIL"},
                           QStringList{"S01", "王小明", "0912-345-678", "wang@example.com"});
    // Sealed with the key of the installation settings, the one the windows need to open the
    // password for the gateway.
    SaveSmsAccount({QStringLiteral("zir01"), QStringLiteral("pw1")},
                   SmsKey(admin::installationSettingsPath()));
}
// Picks the first row of the address book when it opens.
void pickFirstInTheBook() {
    // Set up before the click that opens the book, since the dialog is modal and that click does
    // not return until it closes. The rows may arrive after the dialog shows, hence the wait;
    // Return then takes the current row.
    testsupport::onNextModal([](QDialog* d) {
        auto* grid = d->findChild<ui::ListGrid*>();
        QTRY_VERIFY(grid->rowCount() > 0);
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Return);
    });
}
} // namespace

class SmsWindowsTest : public testsupport::DbTestCase {
    Q_OBJECT
    std::unique_ptr<SmppPeer> peer;
    // The gateway code is handed a pointer to this member, so it has to outlive each send;
    // cleanup() takes the pointer back before the peer goes.
    sms::GatewayAddress address;

private Q_SLOTS:
    // A fixed day and time, because the sending window presets its schedule from them and the
    // checks on past times compare with 09:05.
    void initTestCase() {
        app::registerWindowFactories();
        core::setTodayForTests(QDate(2025, 12, 17));
        core::setTimeForTests(QTime(9, 5));
    }
    // The fixed day and time do not belong to this object, so they are undone here for whatever
    // test class runs next.
    void cleanupTestCase() {
        testsupport::pinTestDay();
        core::setTimeForTests({});
    }
    // The order matters: the database must exist before shopRows() fills it, and the peer must be
    // listening before its port can go into the address.
    void init() {
        DbTestCase::init();
        peer = std::make_unique<SmppPeer>();
        address = {QStringLiteral("127.0.0.1"), QString::number(peer->port())};
        sms::setGatewayAddressForTests(&address);
        shopRows();
    }
    void cleanup() {
        sms::setGatewayAddressForTests(nullptr);
        peer.reset();
        DbTestCase::cleanup();
    }
    void sendingWindowFromTheMainScreen();
    void sendingWindowChecks();
    void sendingWindowSendsAsTyped();
    void settingsFromTheMaintenanceMenu();
    void noticeFromTheOrderWindow();
    void noticeLeavesALongNumberOut();
};

void SmsWindowsTest::sendingWindowFromTheMainScreen() {
    ScriptedMessages boxes;
    app::MainScreen m;
    app::state().UserRights.DetailRightsMasterData = QStringLiteral("111111");
    m.clickGroup(QStringLiteral("基本資料"));
    m.clickIcon(5);
    // QPointer turns null when the window is deleted, which is how the closing checks at the end
    // of each case see that it is gone.
    QPointer<QWidget> w = app::openInstance(QStringLiteral("frm手機簡訊作業"));
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QPlainTextEdit* text = plain(w, "txt簡訊內容");
    // The window fills its text after it is shown, so the check waits. The line has nine
    // characters and a break, and the label expects 11, which fits a break counted as two, CR and
    // LF.
    QTRY_COMPARE(text->toPlainText(), QStringLiteral("<Zirtech>\n"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("lbl字元"))->text(),
             QStringLiteral("輸入 11 個字元，需要 1 則簡訊發送。"));
    QVERIFY(child<QRadioButton>(w, QStringLiteral("opt傳送形式(0)"))->isChecked());
    // Years are shown in the ROC calendar: 2025 - 1911 = 114. The minute is listed without a
    // leading zero, so 09:05 selects "5".
    QCOMPARE(child<QComboBox>(w, QStringLiteral("cbo年"))->currentText(), QStringLiteral("114"));
    QCOMPARE(child<QComboBox>(w, QStringLiteral("cbo月"))->currentText(), QStringLiteral("12"));
    QCOMPARE(child<QComboBox>(w, QStringLiteral("cbo分"))->currentText(), QStringLiteral("5"));
    auto* phrases = child<QComboBox>(w, QStringLiteral("cbo罐頭簡訊"));
    QCOMPARE(phrases->count(), 2);
    // Q-001 comes first although it was inserted second, so the list goes by code. Index 1 is then
    // Q-002, whose surrounding blanks are gone once it is pasted.
    QCOMPARE(phrases->itemText(0), QStringLiteral("謝謝"));
    phrases->setCurrentIndex(1);
    click(w, "scmd貼上");
    QCOMPARE(text->toPlainText(), QStringLiteral("<Zirtech>\n請來取件"));
    QCOMPARE(QApplication::focusWidget(), text);
    // The address book adds the digits of the mobile number, after a comma when needed.
    QPlainTextEdit* numbers = plain(w, "txt手機號碼");
    // The handler serves one dialog, so it is set again for the second visit. Picking the same
    // person twice adds the number twice; duplicates are not filtered here.
    pickFirstInTheBook();
    click(w, "scmd通訊錄");
    QCOMPARE(numbers->toPlainText(), QStringLiteral("0912345678"));
    pickFirstInTheBook();
    click(w, "scmd通訊錄");
    QCOMPARE(numbers->toPlainText(), QStringLiteral("0912345678,0912345678"));
    // Split at the commas this gives four pieces, one blank and one empty. Those two are skipped,
    // so the peer sees two submits and the second goes to 0933111222.
    numbers->setPlainText(QStringLiteral("0912345678, ,0933111222,"));
    testsupport::screenshot(w, QStringLiteral("sms_sending.png"));
    click(w, "scmd傳送訊息");
    QCOMPARE(boxes.texts(), QStringList{"訊息傳送成功！"});
    QCOMPARE(boxes.lastTitle(), QStringLiteral("訊息"));
    const QList<SmppPeer::Submit> sent = peer->submits();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[1].destination, QByteArray("0933111222"));
    // Data coding 8 is UCS-2 in SMPP, needed because the text holds Chinese characters.
    QCOMPARE(sent[0].dataCoding, quint8(0x08));
    // The bind carries the opened password, not the sealed text of the table.
    QCOMPARE(SmppPeer::parseBind(peer->receivedOf(0x00000002).first().body).password, QByteArray("pw1"));
    // Esc closes without a question.
    boxes.clear();
    QTest::keyClick(text, Qt::Key_Escape);
    QTRY_VERIFY(!w);
    QVERIFY(boxes.shown.isEmpty());
}

void SmsWindowsTest::sendingWindowChecks() {
    ScriptedMessages boxes;
    QPointer<QWidget> w = app::showWindow(QStringLiteral("frm手機簡訊作業"));
    QVERIFY(QTest::qWaitForWindowActive(w));
    QPlainTextEdit* text = plain(w, "txt簡訊內容");
    QTRY_VERIFY(!text->toPlainText().isEmpty());
    text->clear();
    // An empty text needs no message at all, so the count is 0 and not 1.
    QCOMPARE(child<QLabel>(w, QStringLiteral("lbl字元"))->text(),
             QStringLiteral("輸入 0 個字元，需要 0 則簡訊發送。"));
    click(w, "scmd傳送訊息");
    QCOMPARE(boxes.last(), QStringLiteral("請輸入「簡訊內容」！"));
    QCOMPARE(boxes.lastTitle(), QStringLiteral("警告"));
    text->setPlainText(QStringLiteral("hi"));
    plain(w, "txt手機號碼")->setPlainText(QStringLiteral("0912"));
    // Choosing the second form makes the schedule boxes count. They still hold the preset
    // 114/12/17 09:05, so setting the minute to 4 puts the time one minute into the past.
    child<QRadioButton>(w, QStringLiteral("opt傳送形式(1)"))->click();
    child<QComboBox>(w, QStringLiteral("cbo分"))->setCurrentIndex(4); // 09:04
    click(w, "scmd傳送訊息");
    QCOMPARE(boxes.last(), QStringLiteral("預約傳送不可為過去時間！"));
    child<QComboBox>(w, QStringLiteral("cbo月"))->setCurrentIndex(1); // February
    // List positions start at 0: index 29 is the 30th, and year index 1 is 115. 115/02/30 does not
    // exist, so the date check answers before anything is sent.
    child<QComboBox>(w, QStringLiteral("cbo日"))->setCurrentIndex(29);
    child<QComboBox>(w, QStringLiteral("cbo年"))->setCurrentIndex(1);
    click(w, "scmd傳送訊息");
    QCOMPARE(boxes.last(), QStringLiteral("預約傳送日期錯誤！"));
    child<QComboBox>(w, QStringLiteral("cbo日"))->setCurrentIndex(27); // 115/02/28 09:04
    // Status 0x0B is SMPP's invalid destination address. It is queued before the click, so the
    // peer refuses this submit. The window itself lets the short number "0912" through, and its
    // report gives the number and the reason.
    peer->setSubmitStatuses({0x0B});
    click(w, "scmd傳送訊息");
    QCOMPARE(boxes.last(), QStringLiteral("0912 [手機號碼格式錯誤!]\r\n"));
    QCOMPARE(boxes.lastTitle(), QStringLiteral("錯誤"));
    // SMPP writes the time as YYMMDDhhmmss, so 115/02/28 09:04 becomes 2026 and "260228090400".
    // left(12) cuts off the tenths and the time zone part.
    QCOMPARE(peer->submits().value(0).schedule.left(12), QByteArray("260228090400"));
    // 設定 needs the maintenance right.
    app::state().UserRights.DetailRightsMaintenance = QStringLiteral("11111111");
    // Eight rights are granted here against nine in settingsFromTheMaintenanceMenu(), so it is the
    // ninth position that opens the settings.
    static_cast<SmsWindow*>(w.data())->toolbar()->findChild<QAction*>(QStringLiteral("設定"))->trigger();
    QCOMPARE(boxes.last(), QStringLiteral("你的權限無法使用該項功能!"));
    // The close box asks.
    boxes.answers = {false};
    // The answer is queued before close(), which asks at once. A "no" has to leave the window
    // alive; the "yes" that follows deletes it a little later, hence the waiting check.
    w->close();
    QVERIFY(w);
    QCOMPARE(boxes.last(), QStringLiteral("確定離開系統嗎？"));
    boxes.answers = {true};
    w->close();
    QTRY_VERIFY(!w);
}

// Emoji reach the gateway as typed, in UTF-16; a text with half of a surrogate pair (a broken
// paste) is refused before anything is sent.
void SmsWindowsTest::sendingWindowSendsAsTyped() {
    ScriptedMessages boxes;
    QPointer<QWidget> w = app::showWindow(QStringLiteral("frm手機簡訊作業"));
    QVERIFY(QTest::qWaitForWindowActive(w));
    QPlainTextEdit* text = plain(w, "txt簡訊內容");
    QTRY_VERIFY(!text->toPlainText().isEmpty());
    plain(w, "txt手機號碼")->setPlainText(QStringLiteral("0912"));
    text->setPlainText(QStringLiteral("OK 😀👍"));
    click(w, "scmd傳送訊息");
    QCOMPARE(boxes.texts(), QStringList{"訊息傳送成功！"});
    QCOMPARE(peer->submits().size(), 1);
    QCOMPARE(peer->submits()[0].dataCoding, quint8(0x08));
    // "OK " is three UTF-16 units and each emoji is a surrogate pair, so 3 + 2 + 2 = 7 units or 14
    // bytes, high byte first. The length is given because the literal starts with a zero byte and
    // would otherwise be read as empty.
    QCOMPARE(peer->submits()[0].message, QByteArray("\x00O\x00K\x00 \xD8\x3D\xDE\x00\xD8\x3D\xDC\x4D", 14));
    boxes.clear();
    // 0xD83D is the first half of a pair with nothing after it. The submit count stays at 1, so
    // the refusal comes before the gateway is asked.
    text->setPlainText(QStringLiteral("OK ") + QChar(0xD83D));
    click(w, "scmd傳送訊息");
    QCOMPARE(boxes.texts(), QStringList{"「簡訊內容」含有無法傳送的字元，請修改內容！"});
    QCOMPARE(peer->submits().size(), 1);
    boxes.answers = {true};
    w->close();
    QTRY_VERIFY(!w);
}

void SmsWindowsTest::settingsFromTheMaintenanceMenu() {
    ScriptedMessages boxes;
    app::MainScreen m;
    app::state().UserRights.DetailRightsMaintenance = QStringLiteral("111111111");
    m.runMenuItem(QStringLiteral("m手機簡訊設定"));
    QPointer<QWidget> w = app::openInstance(QStringLiteral("frm手機簡訊設定"));
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* account = child<QLineEdit>(w, QStringLiteral("txt帳號"));
    auto* password = child<QLineEdit>(w, QStringLiteral("txt密碼"));
    // The fields are filled after the window shows, with the password already opened; the masked
    // echo mode keeps it off the screen.
    QTRY_COMPARE(account->text(), QStringLiteral("zir01"));
    QCOMPARE(password->text(), QStringLiteral("pw1"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    testsupport::screenshot(w, QStringLiteral("sms_settings.png"));
    account->setFocus();
    account->selectAll();
    // Ten characters are typed and the field keeps the first eight.
    QTest::keyClicks(account, QStringLiteral("abcdefghij"));
    QCOMPARE(account->text(), QStringLiteral("abcdefgh"));
    QTest::keyClick(account, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), password);
    password->setText(QStringLiteral(" new "));
    click(w, "scmd確定");
    QTRY_VERIFY(!w);
    QVERIFY(boxes.shown.isEmpty());
    // Read back with the same key file the window uses. The blanks around " new " are gone, and
    // the raw column below must not contain the password.
    QCOMPARE(ReadSmsAccount(SmsKey(admin::installationSettingsPath())),
             (SmsAccount{QStringLiteral("abcdefgh"), QStringLiteral("new")}));
    QVERIFY(!db::scalar(QStringLiteral("SELECT \"密碼\" FROM \"手機簡訊設定\"")).toString().contains(u"new"));
}

void SmsWindowsTest::noticeFromTheOrderWindow() {
    ScriptedMessages boxes;
    testsupport::insertRow(QStringLiteral("客戶資料"), {"客戶代號", "客戶簡稱", "行動電話", "EMAIL"},
                           QStringList{"C001", "甲公司", "(0933) 111-222", "buyer@example.com"});
    // The notice window has a clock of its own, so its text says May 3 although the rest of the
    // application is set to December 17.
    NoticeWindow::setClockForTests([] { return QDateTime(QDate(2025, 5, 3), QTime(14, 5)); });
    QList<QStringList> drafts;
    // Takes the place of the mail program and records recipient, subject and body. The lambda
    // refers to the local list, so it must be removed again before this function returns.
    NoticeWindow::setMailDraftForTests(
        [&](QWidget*, const QString& to, const QString& subject, const QString& body) {
            drafts << QStringList{to, subject, body};
        });
    app::state().UserRights.DetailRightsMasterData = QStringLiteral("111111");
    QPointer<QWidget> order = app::showWindow(QStringLiteral("frm訂單作業系統"));
    QVERIFY(QTest::qWaitForWindowActive(order));
    order->findChild<QLineEdit*>(QStringLiteral("txt客戶代號"))->setText(QStringLiteral(" C001 "));
    order->findChild<QLineEdit*>(QStringLiteral("txt印件名稱1"))->setText(QStringLiteral("名片"));
    // Drops whatever opening and filling the order window reported, so that the later check sees
    // the notice's own messages.
    boxes.clear();
    QString shown, number, email;
    // Runs inside the modal dialog opened by the click below. It has to copy the fields before it
    // leaves, because the dialog's controls cannot be relied on afterwards, and the click on 離開 is
    // what lets the order window go on.
    testsupport::onNextModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QStringLiteral("frm手機簡訊作業1"));
        QTRY_VERIFY(!plain(d, "txt簡訊內容")->toPlainText().isEmpty());
        shown = plain(d, "txt簡訊內容")->toPlainText();
        number = child<QLineEdit>(d, QStringLiteral("txt手機號碼"))->text();
        email = child<QLineEdit>(d, QStringLiteral("txtEMAIL"))->text();
        testsupport::screenshot(d, QStringLiteral("sms_notice.png"));
        click(d, "scmdEMAIL");
        click(d, "scmd傳送訊息");
        click(d, "scmd離開");
    });
    static_cast<ui::RecordWindow*>(order.data())->clickButton(QStringLiteral("發簡訊"));
    // The company name is cut to its first four characters: 大榮印刷廠股份 gives 大榮印刷.
    QCOMPARE(
        shown,
        QStringLiteral(
            "您好，我是大榮印刷，您的印件【名片】於5月3日下午14:05 已經完成！若有問題可來電查詢(02-2345)。"));
    // Only the digits of "(0933) 111-222" are kept.
    QCOMPARE(number, QStringLiteral("0933111222"));
    QCOMPARE(email, QStringLiteral("buyer@example.com"));
    QCOMPARE(drafts, (QList<QStringList>{{"buyer@example.com", "完成通知", shown}}));
    QVERIFY(boxes.texts().contains(QStringLiteral("訊息傳送成功！")));
    QCOMPARE(peer->submits().size(), 1);
    QCOMPARE(peer->submits().first().destination, QByteArray("0933111222"));
    NoticeWindow::setClockForTests({});
    NoticeWindow::setMailDraftForTests({});
    // Deleting the window sends no close event, so no question about the unsaved order can come
    // up.
    delete order.data();
}

void SmsWindowsTest::noticeLeavesALongNumberOut() {
    ScriptedMessages boxes;
    // Without the plus sign and the blanks this number has 13 digits, one more than the 12
    // allowed.
    testsupport::insertRow(QStringLiteral("客戶資料"), {"客戶代號", "客戶簡稱", "行動電話"},
                           QStringList{"C002", "乙", "+886 912 345 678 9"});
    NoticeWindow w({QStringLiteral("訂單"), QStringLiteral("C002"), QString()});
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_VERIFY(!plain(&w, "txt簡訊內容")->toPlainText().isEmpty());
    // The number is left out as a whole, not cut to 12 digits, which could reach a stranger.
    // Sending then stops at the empty field, and the peer has not even seen a bind.
    QCOMPARE(child<QLineEdit>(&w, QStringLiteral("txt手機號碼"))->text(), QString());
    QCOMPARE(boxes.texts(), QStringList{"客戶行動電話超過12碼，請確認號碼！"});
    click(&w, "scmd傳送訊息");
    QCOMPARE(boxes.last(), QStringLiteral("請輸入「手機號碼」！"));
    QVERIFY(peer->received().isEmpty());
    // Esc does not close it.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
}

ZANTHE_TEST_CLASS(SmsWindowsTest)
#include "sms_windows_test.moc"
