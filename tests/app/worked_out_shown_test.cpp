// A figure the window works out from a line (an amount, a subtotal, a tax, a total) follows
// the cell it comes from when the cell's edit ends; a save pressed still in the cell ends the
// edit first, shows what it worked out anew and asks before storing it: No stores nothing and
// leaves the figure on the screen. Tried on the 修改 page of each window with such a line.

#include "app_testkit.h"
#include "editable_records.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "window_walk.h"

using namespace walk;

class WorkedOutShownTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w;

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        delete w;
        app::state().UserRights = {};
        DbTestCase::cleanup();
    }

    void askedBeforeTheSave_data();
    void askedBeforeTheSave();
};

void WorkedOutShownTest::askedBeforeTheSave_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("column");      // the line's cell typed into
    QTest::addColumn<QStringList>("figures"); // what the question names
    // clang-format off
    QTest::newRow("quotation quantity")      << "frm報價作業系統" << "數量"     << QStringList{"金額", "合計", "稅額", "總計"};
    QTest::newRow("invoice quantity")        << "frm發票列印作業" << "數量"     << QStringList{"金額", "合計", "稅額", "總計"};
    QTest::newRow("allowance quantity")      << "frm開立折讓單作業" << "數量"   << QStringList{"金額", "合計", "營業稅額"};
    QTest::newRow("purchase quantity")       << "frm材料入庫作業" << "數量"     << QStringList{"小計", "合計", "稅額", "總計"};
    QTest::newRow("press report price")      << "frm工作日報作業" << "單價"     << QStringList{"小計", "金額"};
    QTest::newRow("cash expense amount")     << "frm現金支出傳票" << "金額"     << QStringList{"合計"};
    QTest::newRow("cash receipt amount")     << "frm現金收入傳票" << "金額"     << QStringList{"合計"};
    QTest::newRow("receipt write-off")       << "frm收款銷帳作業" << "本次沖帳" << QStringList{"收款未銷", "總未收款"};
    QTest::newRow("payment write-off")       << "frm付款銷帳作業" << "本次沖帳" << QStringList{"付款未銷", "總未付款"};
    // clang-format on
}

void WorkedOutShownTest::askedBeforeTheSave() {
    QFETCH(QString, name);
    QFETCH(QString, column);
    QFETCH(QStringList, figures);
    ScriptedMessages msg;
    try {
        editable::seedFor(name);
    } catch (const db::Error& e) {
        QFAIL(qPrintable(QStringLiteral("no record to edit: ") + e.text()));
    }
    QCOMPARE(openForWalk(w, name, false), QString());
    QCOMPARE(enterPage(w, QStringLiteral("edit")), QString());
    auto* record = qobject_cast<ui::RecordWindow*>(w.data());
    QVERIFY(record);
    QCOMPARE(record->Mode, QStringLiteral("修改"));
    // The first record, as the shop's own clerks entered it (the newest may be printed, closed).
    if (record->button(QStringLiteral("first"))->isEnabled()) {
        DialogCloser closer(w);
        record->clickButton(QStringLiteral("first"));
        settle();
    }
    QPointer<ui::SheetGrid> g;
    int col = 0;
    for (ui::SheetGrid* s : w->findChildren<ui::SheetGrid*>())
        for (int c = 1; c <= s->MaxCol() && !g; ++c)
            if (s->isVisible() && s->ColText(c).trimmed() == column) g = s, col = c;
    QVERIFY2(g, qPrintable(column));
    const int row = rowToTry(g, false);
    QVERIFY(row > 0);
    // A figure of its own, one off what the line holds (below it where it can: a write-off
    // stays within what is open).
    const double held = g->NumberRC(row, col);
    const QString typed = QString::number(held >= 2 ? held - 1 : held + 1, 'f', 0);
    g->SetActiveCell(row, col);
    settle();
    QVERIFY(typeInto(g, typed));
    const StoredRows before = storedRows();
    msg.clear();
    msg.defaultAnswer = false;
    DialogCloser closer(w);
    QTest::keyClick(focused(g), Qt::Key_F8);
    settle();
    QCOMPARE(
        msg.texts().value(0),
        QStringLiteral("「%1」已依輸入重新計算, 確定要儲存嗎?").arg(figures.join(QStringLiteral("」、「"))));
    QCOMPARE(msg.texts().size(), 1); // No: nothing else said, nothing written
    QCOMPARE(changedTables(before, storedRows()), QStringList());
    QCOMPARE(g->TextRC(row, col), typed); // the entry taken, what it worked out on the screen
    QVERIFY(!g->isEditing());
}

ZANTHE_TEST_CLASS(WorkedOutShownTest)
#include "worked_out_shown_test.moc"
