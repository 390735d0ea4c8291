// A figure the window works out from a line (an amount, a subtotal, a tax, a total) follows
// the cell it comes from when the cell's edit ends; a save pressed still in the cell ends the
// edit first, the figures follow on the screen before the save says anything, and the save
// stores them asking no more than its own questions. Tried on the 修改 page of each window
// with such a line.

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

    void followedAtTheSave_data();
    void followedAtTheSave();
};

void WorkedOutShownTest::followedAtTheSave_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("column");   // the line's cell typed into
    QTest::addColumn<QString>("figure");   // the line's cell worked out from it
    QTest::addColumn<QStringList>("said"); // every box the save brings
    const QStringList updated{"確定更新此筆資料?", "資料更新完畢!"};
    // clang-format off
    QTest::newRow("quotation quantity")  << "frm報價作業系統"   << "數量"     << "金額"     << updated;
    QTest::newRow("invoice quantity")    << "frm發票列印作業"   << "數量"     << "金額"     << updated;
    QTest::newRow("allowance quantity")  << "frm開立折讓單作業" << "數量"     << "金額"     << updated;
    QTest::newRow("purchase quantity")   << "frm材料入庫作業"   << "數量"     << "小計"     << updated;
    QTest::newRow("press report price")  << "frm工作日報作業"   << "單價"     << "小計"     << updated;
    QTest::newRow("cash expense amount") << "frm現金支出傳票"   << "金額"     << ""         << updated;
    QTest::newRow("cash receipt amount") << "frm現金收入傳票"   << "金額"     << ""         << updated;
    QTest::newRow("receipt write-off")   << "frm收款銷帳作業"   << "本次沖帳" << ""         << updated;
    QTest::newRow("payment write-off")   << "frm付款銷帳作業"   << "本次沖帳" << ""         << updated;
    // clang-format on
}

void WorkedOutShownTest::followedAtTheSave() {
    QFETCH(QString, name);
    QFETCH(QString, column);
    QFETCH(QString, figure);
    QFETCH(QStringList, said);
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
    int col = 0, figureCol = 0;
    for (ui::SheetGrid* s : w->findChildren<ui::SheetGrid*>())
        for (int c = 1; c <= s->MaxCol() && !g; ++c)
            if (s->isVisible() && s->ColText(c).trimmed() == column) g = s, col = c;
    QVERIFY2(g, qPrintable(column));
    for (int c = 1; c <= g->MaxCol(); ++c)
        if (!figure.isEmpty() && g->ColText(c).trimmed() == figure) figureCol = c;
    QVERIFY(figure.isEmpty() || figureCol);
    const int row = rowToTry(g, false);
    QVERIFY(row > 0);
    // A figure of its own, one off what the line holds (below it where it can: a write-off
    // stays within what is open).
    const double held = g->NumberRC(row, col);
    const QString typed = QString::number(held >= 2 ? held - 1 : held + 1, 'f', 0);
    const QString figureBefore = figureCol ? g->TextRC(row, figureCol) : QString();
    g->SetActiveCell(row, col);
    settle();
    QVERIFY(typeInto(g, typed));
    const StoredRows before = storedRows();
    // What the line shows as the save first speaks.
    QString entryAtMessage, figureAtMessage;
    bool spoke = false, editingAtMessage = false;
    msg.onShown = [&](const ui::Message&) {
        if (std::exchange(spoke, true)) return;
        editingAtMessage = g && g->isEditing();
        entryAtMessage = g ? g->TextRC(row, col) : QString();
        figureAtMessage = g && figureCol ? g->TextRC(row, figureCol) : QString();
    };
    msg.clear();
    DialogCloser closer(w);
    QTest::keyClick(focused(g), Qt::Key_F8);
    settle();
    msg.onShown = nullptr;
    QCOMPARE(msg.texts(), said);
    QVERIFY(spoke);
    QVERIFY(!editingAtMessage);
    QCOMPARE(entryAtMessage, typed);
    if (figureCol) QVERIFY2(figureAtMessage != figureBefore, qPrintable(figureAtMessage));
    QVERIFY(!changedTables(before, storedRows()).isEmpty());
}

ZANTHE_TEST_CLASS(WorkedOutShownTest)
#include "worked_out_shown_test.moc"
