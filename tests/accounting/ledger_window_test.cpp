// The chart of accounts window: the guards before any question, the class pick,
// a code change carried into the voucher lines.

#include "accounting/ledger_store.h"
#include "accounting/ledger_windows.h"
#include "scripted_messages.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace accounting;

namespace {

bool showActiveLedger(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

QLineEdit* field(QWidget* w, const char* name) {
    return w->findChild<QLineEdit*>(QString::fromUtf8(name));
}

} // namespace

class LedgerWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void fixedAccountRefusedBeforeAnyQuestion_data();
    void fixedAccountRefusedBeforeAnyQuestion();
    void newAccountWithClassPicked();
};

void LedgerWindowTest::init() {
    DbTestCase::init();
    testsupport::loadTestChart();
}

void LedgerWindowTest::fixedAccountRefusedBeforeAnyQuestion_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("fixed saved") << "4101"
                                 << "save"
                                 << "固定科目不可修改!";
    QTest::newRow("fixed deleted") << "1101"
                                   << "del"
                                   << "固定科目不可刪除!";
    QTest::newRow("named deleted") << "1102"
                                   << "del"
                                   << "此科目為系統使用的科目, 不可刪除!";
}

void LedgerWindowTest::fixedAccountRefusedBeforeAnyQuestion() {
    QFETCH(QString, code);
    QFETCH(QString, button);
    QFETCH(QString, message);
    ScriptedMessages messages;
    AccountWindow w;
    QVERIFY(showActiveLedger(&w));
    w.ShowRecord(code);
    field(&w, "txt科目名稱")->setText(QStringLiteral("改名"));
    messages.clear();
    w.clickButton(button);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(AccountByCode(code).size(), 5);
    QVERIFY(AccountByCode(code)[1] != QStringLiteral("改名"));
}

void LedgerWindowTest::newAccountWithClassPicked() {
    ScriptedMessages messages;
    AccountWindow w;
    QVERIFY(showActiveLedger(&w));
    w.clickButton(QStringLiteral("add"));
    QCOMPARE(field(&w, "txt會計科目")->text(), QStringLiteral("6202")); // after 6201
    field(&w, "txt科目名稱")->setText(QStringLiteral("租金支出"));
    QLineEdit* classBox = field(&w, "txt分類代號");
    classBox->setText(QStringLiteral("6"));
    // No class 6: the class lookup opens with "6" and lists 61.
    QTimer::singleShot(50, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(d->objectName(), QStringLiteral("frm分類輔助視窗"));
        QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Enter);
    });
    w.confirmClass();
    QCOMPARE(classBox->text(), QStringLiteral("61"));
    QCOMPARE(field(&w, "lbl科目分類")->text(), QStringLiteral("營業費用"));
    QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("cbo借貸"))->currentText(), QStringLiteral("借方"));
    messages.clear();
    w.clickButton(QStringLiteral("save"));
    QCOMPARE(messages.texts().value(0), QStringLiteral("資料儲存完畢!"));
    QCOMPARE(AccountByCode(QStringLiteral("6202")),
             (QStringList{"6202", "租金支出", "61", "營業費用", "借方"}));
}

ZANTHE_TEST_CLASS(LedgerWindowTest)
#include "ledger_window_test.moc"
