// The chart of accounts window: the guards before any question, the class pick,
// a code change carried into the voucher lines.

#include "accounting/ledger_rosters.h"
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
    void summaryRoster_data();
    void summaryRoster();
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

void LedgerWindowTest::summaryRoster_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("all") << "-9"
                         << "" << QStringList{"00001", "00002", "A0001"};
    QTest::newRow("one") << "-8"
                         << "00002" << QStringList{"00002"};
    QTest::newRow("range to zzzzz") << "00002"
                                    << "zzzzz" << QStringList{"00002", "A0001"};
}

void LedgerWindowTest::summaryRoster() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, codes);
    for (const char* code : {"A0001", "00002", "00001"})
        testsupport::insertRow(QStringLiteral("摘要資料"), QStringList{"代號", "摘要說明", "備註"},
                               QStringList{QString::fromUtf8(code), QStringLiteral("收回貨款"), QString()});
    SummaryRoster roster(from, to, QStringLiteral("甲印刷廠"));
    const report::Document doc = roster.run();
    const QStringList texts = doc.texts(1);
    QVERIFY(texts.contains(QStringLiteral("甲印刷廠")) && texts.contains(QStringLiteral("摘要說明資料表")));
    QStringList printed;
    for (const QString& t : texts)
        if (t == u"00001" || t == u"00002" || t == u"A0001") printed << t;
    QCOMPARE(printed, codes);
    QVERIFY(texts.contains(QString::number(codes.size())));
}

ZANTHE_TEST_CLASS(LedgerWindowTest)
#include "ledger_window_test.moc"
