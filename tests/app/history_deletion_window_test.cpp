// The history deletion and the database clearing, reached from the main screen
// through the maintenance window, driven offscreen.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/state.h"
#include "db/db.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace app;

namespace {

QString s(const char16_t* t) {
    return QString::fromUtf16(t);
}

// The table name goes into the SQL text because an identifier cannot be a bound value, so
// db::ident must wrap it. toInt gives 0 for a result that is not a number, so an expected count of
// 0 would be a weak check.
int rows(const QString& table) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(table))).toInt();
}

// The dates are year, month and day with a three-digit ROC year, and they straddle the cutoffs
// used below. Cutoff 10405 separates the orders 1040510 and 1040601; cutoff 1041231 separates the
// two vouchers. Changing a date here changes the row counts the tests expect.
void seed() {
    testsupport::insertRow(s(u"使用者資料"), {s(u"使用者"), s(u"管理者")},
                           QStringList{QStringLiteral("boss"), QStringLiteral("Y")});
    testsupport::insertRow(s(u"使用者資料"), {s(u"使用者"), s(u"管理者")},
                           QStringList{QStringLiteral("clerk"), QStringLiteral("N")});
    testsupport::insertRow(s(u"公司基本資料"), {s(u"公司名稱")}, QStringList{QStringLiteral("ABCDE")});
    testsupport::insertRow(s(u"訂單作業"), {s(u"訂單單號"), s(u"接單日期")},
                           QStringList{QStringLiteral("A"), QStringLiteral("1040510")});
    testsupport::insertRow(s(u"訂單作業"), {s(u"訂單單號"), s(u"接單日期")},
                           QStringList{QStringLiteral("B"), QStringLiteral("1040601")});
    testsupport::insertRow(s(u"轉帳傳票作業"), {s(u"ID"), s(u"DATE")},
                           QStringList{QStringLiteral("V1"), QStringLiteral("1041231")});
    testsupport::insertRow(s(u"轉帳傳票作業"), {s(u"ID"), s(u"DATE")},
                           QStringList{QStringLiteral("V2"), QStringLiteral("1050101")});
}

} // namespace

class HistoryDeletionWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerWindowFactories(); }
    // The base init is hidden by this one and has to be called explicitly, before seed() writes
    // any rows.
    void init() {
        testsupport::DbTestCase::init();
        home_ = qgetenv("HOME");
        qputenv("HOME", testsupport::scratchDir().toUtf8()); // the copy lands in its documents folder
        seed();
        app::state().UserRights.CurrentUserName = QStringLiteral("boss");
        app::state().UserRights.DetailRightsMaintenance = QStringLiteral("11");
    }
    // Both tests keep their MainScreen on the stack, so it is already destroyed when this runs.
    // Deleting a null pointer does nothing, which covers a window that was never opened.
    void cleanup() {
        testsupport::dropPendingModalHandlers();
        delete openInstance(QStringLiteral("frm系統維護作業"));
        delete MainScreen::instance();
        qputenv("HOME", home_);
        testsupport::DbTestCase::cleanup();
    }
    void deletionFromTheMenu_data();
    void deletionFromTheMenu();
    void clearingVouchersWithPaddedDate();

private:
    // trigger() runs directly connected slots before it returns, so the window can be looked up
    // straight away. The result is null if it did not open, hence the QVERIFY in the callers.
    QWidget* openMaintenance(MainScreen& m) {
        m.findChild<QAction*>(QStringLiteral("m系統維護設定"))->trigger();
        return openInstance(QStringLiteral("frm系統維護作業"));
    }
    QByteArray home_;
};

void HistoryDeletionWindowTest::deletionFromTheMenu_data() {
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("both OK") << QList<bool>{true, true} << true;
    QTest::newRow("second cancelled") << QList<bool>{true, false} << false;
    // One answer is enough, because refusing the first question means the second is never asked.
    QTest::newRow("first cancelled") << QList<bool>{false} << false;
}

void HistoryDeletionWindowTest::deletionFromTheMenu() {
    QFETCH(QList<bool>, answers);
    QFETCH(bool, deletes);
    ScriptedMessages boxes;
    MainScreen m;
    QWidget* w = openMaintenance(m);
    QVERIFY(w);
    auto* rebuild = w->findChild<QPushButton*>(QStringLiteral("scmd紙品重整"));
    // isHidden() reflects the button's own state, whereas isVisible() would also depend on its
    // parents being shown.
    QVERIFY(!rebuild->isHidden());
    // Starts false so that the check after the click also fails if the handler never ran or a
    // QCOMPARE inside it returned early, since that leaves only the lambda.
    bool enabledAfter = false;
    const bool onServer = testsupport::testBackend() == db::Backend::PostgreSQL;
    // Registered before the click that opens the dialog. The captured locals are still alive
    // because the handler runs during that click.
    testsupport::onNextModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QStringLiteral("frm歷史資料刪除"));
        auto* box = d->findChild<QLineEdit*>(QStringLiteral("txt年月"));
        auto* start = d->findChild<QPushButton*>(QStringLiteral("scmd開始"));
        start->click(); // empty
        // Typed as key events so that the field's input filtering applies: the x is dropped and
        // 104 remains. setText would bypass a validator.
        QTest::keyClicks(box, QStringLiteral("1x04"));
        QCOMPARE(box->text(), QStringLiteral("104"));
        start->click(); // too short
        box->setText(QStringLiteral("10405"));
        testsupport::screenshot(d, QStringLiteral("history_deletion.png"));
        boxes.answers = answers;
        if (onServer) boxes.answers << true; // the server backup has been made
        start->click();
        enabledAfter =
            start->isEnabled() && d->findChild<QPushButton*>(QStringLiteral("scmd離開"))->isEnabled();
        d->findChild<QPushButton*>(QStringLiteral("scmd離開"))->click();
    });
    w->findChild<QPushButton*>(QStringLiteral("scmd歷史資料刪除"))->click();
    QVERIFY(enabledAfter);
    // The first three messages appear in every row. Both OK gives five in total, second cancelled
    // four and first cancelled three.
    QStringList expected{s(u"「年月」不可為空白!"), s(u"「年月」日期輸入錯誤!"),
                         s(u"確定刪除104年5月之前的所有歷史資料?")};
    if (answers.size() > 1) expected << s(u"您是否確定要刪除104年5月之前的所有歷史資料?");
    if (deletes) expected << s(u"資料刪除完畢！");
    QStringList shown = boxes.texts();
    // On a server the copy is the administrator's pg_dump, asked for once both questions are answered.
    qsizetype advice = -1;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (shown[i].contains(QStringLiteral("pg_dump"))) advice = i;
    // The size test guards answers[1], which does not exist in the one-answer row.
    QCOMPARE(advice >= 0, onServer && answers.size() > 1 && answers[1]);
    // Taking the advice out lets one expected list serve both backends.
    if (advice >= 0) shown.removeAt(advice);
    QCOMPARE(shown, expected);
    // The entered month is itself included: 10405 removes order 1040510 and keeps 1040601.
    QCOMPARE(rows(s(u"訂單作業")), deletes ? 1 : 2);
    // Both vouchers are dated after 10405, so they stay in every row.
    QCOMPARE(rows(s(u"轉帳傳票作業")), 2);
    auto* note = w->findChild<QLabel*>(QStringLiteral("lbl刪除時間"));
    QCOMPARE(note->text().endsWith(QStringLiteral("  (10405)")), deletes);
    QCOMPARE(rebuild->isHidden(), deletes);
}

void HistoryDeletionWindowTest::clearingVouchersWithPaddedDate() {
    ScriptedMessages boxes;
    MainScreen m;
    QWidget* w = openMaintenance(m);
    QVERIFY(w);
    testsupport::onNextModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QStringLiteral("frm資料庫資料清除"));
        QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("opt選擇_1"))->isChecked());
        testsupport::screenshot(d, QStringLiteral("database_clearing.png"));
        d->findChild<QRadioButton*>(QStringLiteral("opt選擇_2"))->click();
        auto* date = d->findChild<QLineEdit*>(QStringLiteral("txt會計日期"));
        auto* clear = d->findChild<QPushButton*>(QStringLiteral("cmd清除資料"));
        clear->click(); // empty date
        // Six digits are padded to seven on clearing. As text, 991231 sorts after 1041231 and
        // 1050101, while 0991231 sorts before both, so this pass must remove nothing although it
        // still reports completion.
        date->setText(QStringLiteral("991231"));
        boxes.answers = {true};
        clear->click();
        QCOMPARE(date->text(), QStringLiteral("0991231"));
        // The cutoff day is included: voucher 1041231 goes and 1050101 stays, which gives the
        // final count of 1.
        date->setText(QStringLiteral("1041231"));
        boxes.answers = {true};
        clear->click();
        d->findChild<QPushButton*>(QStringLiteral("cmd離開"))->click();
    });
    w->findChild<QPushButton*>(QStringLiteral("scmd清除資料"))->click();
    QCOMPARE(boxes.texts(),
             (QStringList{s(u"「日期」欄位不可為空白!"), s(u"確定清除資料嗎？"), s(u"資料清除完畢！"),
                          s(u"確定清除資料嗎？"), s(u"資料清除完畢！")}));
    QCOMPARE(rows(s(u"轉帳傳票作業")), 1);
    // Orders and users must survive, as the chosen option clears vouchers only.
    QCOMPARE(rows(s(u"訂單作業")), 2);
    QCOMPARE(rows(s(u"使用者資料")), 2);
}

ZANTHE_TEST_CLASS(HistoryDeletionWindowTest)
#include "history_deletion_window_test.moc"
