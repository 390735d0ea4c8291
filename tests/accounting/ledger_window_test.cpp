// The chart of accounts window: the guards before any question, the class pick,
// a code change carried into the voucher lines.

#include "accounting/ledger_rosters.h"
#include "accounting/ledger_store.h"
#include "accounting/ledger_windows.h"
#include "core/state.h"
#include "report/page.h"
#include "scripted_messages.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace accounting;

namespace {

// Returns false if the window does not become active within Qt's timeout. Callers wrap it in
// QVERIFY because key clicks and focus checks depend on an active window.
bool showActiveLedger(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Finds a line edit by object name at any depth below w and returns null when there is none. The
// names are Chinese literals, hence fromUtf8.
QLineEdit* field(QWidget* w, const char* name) {
    return w->findChild<QLineEdit*>(QString::fromUtf8(name));
}

} // namespace

// Drives AccountWindow by button names and object names, as a user would, then checks the messages
// shown and the rows stored through AccountByCode. The roster and query tests skip the window:
// they replace the account table with rows of their own and call AccountRoster, AccountRosterCount
// or QueryAccounts directly. The print test joins the two by comparing the window's outcome with
// AccountRosterCount.
class LedgerWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void fixedAccountRefusedBeforeAnyQuestion_data();
    void fixedAccountRefusedBeforeAnyQuestion();
    void newAccountWithClassPicked();
    void classTypedWithoutEnter_data();
    void classTypedWithoutEnter();
    void summaryRoster_data();
    void summaryRoster();
    void accountRosterFilters_data();
    void accountRosterFilters();
    void accountRosterSide_data();
    void accountRosterSide();
    void accountRosterPages();
    void accountQuery_data();
    void accountQuery();
    void sideConditionIsAList();
    void printPageFilters_data();
    void printPageFilters();
};

// Qt Test calls this before every test function and every data row, so each row starts after a
// fresh chart load. The base init has to come first, as the chart is loaded on top of it.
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
    // 1102 gets a different text from 1101 for the same button, so this row tells the two delete
    // refusals apart.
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
    // An edited name gives the save something to write. Without it an unchanged name afterwards
    // would prove nothing.
    field(&w, "txt科目名稱")->setText(QStringLiteral("改名"));
    // Drops whatever was said while the record was loading, so that only the button's messages are
    // compared.
    messages.clear();
    w.clickButton(button);
    // The whole list is compared, so one further message before or after the refusal fails the
    // row.
    QCOMPARE(messages.texts(), QStringList{message});
    // AccountByCode gives code, name, class code, class description and side. Five values show the
    // record survived the delete; QCOMPARE also leaves the test on a shorter list, before index 1
    // is read below.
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
        // Runs inside the lookup's own event loop, while the Return key click further down is
        // still waiting for the dialog to close. That is why the timer is set before the key is
        // sent.
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(d->objectName(), QStringLiteral("frm分類輔助視窗"));
        // Enter on the grid takes the row it stands on and closes the lookup, which lets the
        // blocked key click return.
        QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Enter);
    });
    classBox->setFocus();
    // Comes back only after the dialog has closed, so the checks that follow see the picked class.
    QTest::keyClick(classBox, Qt::Key_Return);
    // The 6 typed has been replaced by the picked 61. The description label and the side are
    // checked next, and the test set neither of them.
    QCOMPARE(classBox->text(), QStringLiteral("61"));
    QCOMPARE(field(&w, "lbl科目分類")->text(), QStringLiteral("營業費用"));
    QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("cbo借貸"))->currentText(), QStringLiteral("借方"));
    messages.clear();
    w.clickButton(QStringLiteral("save"));
    QCOMPARE(messages.texts().value(0), QStringLiteral("資料儲存完畢!"));
    // Compares the full stored record, so the class description and the side must have been
    // written along with the code and the name.
    QCOMPARE(AccountByCode(QStringLiteral("6202")),
             (QStringList{"6202", "租金支出", "61", "營業費用", "借方"}));
}

// A class code typed and saved without Enter: a class's code is looked up and stored with its
// description; one no class has is refused in its box, nothing written.
void LedgerWindowTest::classTypedWithoutEnter_data() {
    QTest::addColumn<QString>("typed");
    // The expected first message, which also tells the test which of its two endings to check.
    QTest::addColumn<QString>("said");
    QTest::newRow("a class") << "61"
                             << "資料儲存完畢!";
    QTest::newRow("no such class") << "69"
                                   << "科目分類「69」不存在, 請重新輸入「科目分類」!";
}

void LedgerWindowTest::classTypedWithoutEnter() {
    QFETCH(QString, typed);
    QFETCH(QString, said);
    ScriptedMessages messages;
    AccountWindow w;
    QVERIFY(showActiveLedger(&w));
    w.clickButton(QStringLiteral("add"));
    field(&w, "txt科目名稱")->setText(QStringLiteral("租金支出"));
    QLineEdit* classBox = field(&w, "txt分類代號");
    classBox->setFocus();
    // Key clicks rather than setText: QLineEdit emits textEdited only for user input, so this
    // follows the path of real typing.
    QTest::keyClicks(classBox, typed);
    messages.clear();
    // F8 saves while the cursor is still in the class box. No Return was pressed and the focus has
    // not moved, so the box has not emitted editingFinished and the save itself has to look the
    // class up.
    QTest::keyClick(classBox, Qt::Key_F8);
    QCOMPARE(messages.texts().value(0), said);
    if (said == u"資料儲存完畢!") {
        // Positions 2 and 3 are the class code and its description. 營業費用 was not typed anywhere,
        // so it must come from the lookup.
        QCOMPARE(AccountByCode(QStringLiteral("6202")).mid(2, 2), (QStringList{"61", "營業費用"}));
        return;
    }
    // The refusal is the only message: no success text follows it.
    QCOMPARE(messages.texts().size(), 1);
    // value(0) yields an empty string for an empty list, so this holds when no record 6202 exists.
    QVERIFY(AccountByCode(QStringLiteral("6202")).value(0).isEmpty());
    // The cursor is back in the refused box with the typed text still there, ready to be
    // corrected.
    QCOMPARE(QApplication::focusWidget(), classBox);
    QCOMPARE(classBox->text(), typed);
}

void LedgerWindowTest::summaryRoster_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("codes");
    // In the first two rows the from value is not a code in the table: -9 with an empty end prints
    // all three, -8 prints just the code given as the end. The third row is a plain range with
    // 00002 included, and A0001 lies before zzzzz as text.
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
    // Inserted in descending order, so the ascending list expected below has to come from the
    // roster's own sorting.
    for (const char* code : {"A0001", "00002", "00001"})
        testsupport::insertRow(QStringLiteral("摘要資料"), QStringList{"代號", "摘要說明", "備註"},
                               QStringList{QString::fromUtf8(code), QStringLiteral("收回貨款"), QString()});
    SummaryRoster roster(from, to, QStringLiteral("甲印刷廠"));
    const report::Document doc = roster.run();
    const QStringList texts = doc.texts(1);
    QVERIFY(texts.contains(QStringLiteral("甲印刷廠")) && texts.contains(QStringLiteral("摘要說明資料表")));
    QStringList printed;
    // Picks the codes out of all the texts on the page in print order, repeats included, so a code
    // printed twice would also fail the comparison.
    for (const QString& t : texts)
        if (t == u"00001" || t == u"00002" || t == u"A0001") printed << t;
    QCOMPARE(printed, codes);
    // The number of summaries is printed too, as a text item of its own.
    QVERIFY(texts.contains(QString::number(codes.size())));
}

namespace {
// The value lists given to onlyAccounts are matched to these columns by position, so their order
// must stay the same as here.
const QStringList kAccountColumns{"會計科目", "科目名稱", "分類代號", "科目分類", "借貸"};

// Replaces the chart's accounts with the given rows. The values are variants so that a row can
// hold a null, which several filter cases rely on.
void onlyAccounts(const QList<QVariantList>& rows) {
    db::exec(QStringLiteral("DELETE FROM \"會計科目資料\""));
    for (const QVariantList& r : rows)
        testsupport::insertRow(QStringLiteral("會計科目資料"), kAccountColumns, r);
}

// The codes a document prints in the code column, in order.
QStringList printedCodes(const report::Document& doc, const QStringList& known) {
    // Any text equal to a known code counts, page after page and with repeats kept. Codes that
    // must not print belong in known as well, or their appearance would go unnoticed.
    QStringList printed;
    for (int p = 1; p <= doc.pages.size(); ++p)
        for (const QString& t : doc.texts(p))
            if (known.contains(t)) printed << t;
    return printed;
}
} // namespace

void LedgerWindowTest::accountRosterFilters_data() {
    QTest::addColumn<QStringList>("filters"); // code, name, class, side
    QTest::addColumn<QStringList>("codes");
    const QStringList none{"", "", "", ""};
    // Empty filters still drop a null name (9001) and an account with neither class code nor
    // description (9003). 9002 lacks only the class code and stays.
    QTest::newRow("no filter leaves out nulls")
        << none << QStringList{"1101", "1102", "2101", "6101", "9002", "9004"};
    QTest::newRow("code prefix") << QStringList{"11", "", "", ""} << QStringList{"1101", "1102"};
    QTest::newRow("name prefix") << QStringList{"", "銀行", "", ""} << QStringList{"1102"};
    // 11 matches the class code of 1101 and 1102, and the start of the description 11暫記 of 9004,
    // whose class code is 99.
    QTest::newRow("class by code or description")
        << QStringList{"", "", "11", ""} << QStringList{"1101", "1102", "9004"};
    QTest::newRow("class by description") << QStringList{"", "", "營業", ""} << QStringList{"6101", "9002"};
    QTest::newRow("side") << QStringList{"", "", "", "貸方"} << QStringList{"2101"};
    // The filters narrow each other: 1 leaves 1101 and 1102, 銀 leaves 1102, and its class
    // description and side begin with 流動 and 借.
    QTest::newRow("all four") << QStringList{"1", "銀", "流動", "借"} << QStringList{"1102"};
    // As a pattern % would match every code. Taken as a plain character it matches none, since no
    // code starts with it.
    QTest::newRow("wildcard typed literally") << QStringList{"%", "", "", ""} << QStringList{};
}

void LedgerWindowTest::accountRosterFilters() {
    QFETCH(QStringList, filters);
    QFETCH(QStringList, codes);
    const QVariant null;
    onlyAccounts({{"1101", "現金", "11", "流動資產", "借方"},
                  {"1102", "銀行存款", "11", "流動資產", "借方"},
                  {"2101", "應付帳款", "21", "流動負債", "貸方"},
                  {"6101", "薪資支出", "61", "營業費用", "借方"},
                  {"9001", null, "91", "雜項", "借方"},
                  {"9002", "雜項支出", null, "營業費用", "借方"},
                  {"9003", "無分類", null, null, "借方"},
                  {"9004", "暫記", "99", "11暫記", "X"}});
    const AccountRosterFilters f{filters[0], filters[1], filters[2], filters[3]};
    // The count and the printed document are separate results for the same filters, and both have
    // to agree with the expected codes.
    QCOMPARE(AccountRosterCount(f), int(codes.size()));
    AccountRoster roster(f, QStringLiteral("甲印刷廠"));
    const report::Document doc = roster.run();
    QCOMPARE(doc.rows, int(codes.size()));
    QCOMPARE(printedCodes(doc, {"1101", "1102", "2101", "6101", "9001", "9002", "9003", "9004"}), codes);
}

void LedgerWindowTest::accountRosterSide_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("left"); // from the code column's left edge
    // The offsets come to 9000 for a debit and 9540 for a credit, so the credit mark stands 540
    // further right.
    QTest::newRow("debit left") << "借方"
                                << "借" << 9630 - 630;
    QTest::newRow("credit right") << "貸方"
                                  << "貸" << 10170 - 630;
    QTest::newRow("anything else credit") << "其他"
                                          << "貸" << 10170 - 630;
}

void LedgerWindowTest::accountRosterSide() {
    QFETCH(QString, side);
    QFETCH(QString, printed);
    QFETCH(int, left);
    onlyAccounts({{"6101", "薪資支出", "61", "營業費用", side}});
    AccountRoster roster({}, QStringLiteral("甲印刷廠"));
    const report::Document doc = roster.run();
    QCOMPARE(doc.pages.size(), 1);
    // -1 marks a text not found on the page; the check after the loop catches it before the
    // subtraction.
    int codeX = -1, sideX = -1;
    for (const report::Item& it : doc.pages[0].items) {
        if (it.text == u"6101") codeX = it.x;
        // Only one character may be printed for the side. The full stored text, such as 借方,
        // showing up anywhere on the page is an error.
        if (it.text == side) QFAIL("the stored side text is printed");
        // The y limit ignores equal characters higher up the page, so just the account row's mark
        // is measured.
        if (it.text == printed && it.y > 2280) sideX = it.x;
    }
    QVERIFY(codeX >= 0 && sideX >= 0);
    // Comparing the distance between the two texts keeps the page's left margin out of the result.
    QCOMPARE(sideX - codeX, left);
}

void LedgerWindowTest::accountRosterPages() {
    // Enough accounts for a second page: the heading repeats with its own page number.
    QList<QVariantList> rows;
    // The number is padded to three digits, giving 6000 to 6039: forty distinct codes of four
    // characters.
    for (int i = 0; i < 40; ++i)
        rows.append(
            {QStringLiteral("6%1").arg(i, 3, 10, QLatin1Char('0')), "費用", "61", "營業費用", "借方"});
    onlyAccounts(rows);
    AccountRoster roster({}, QStringLiteral("甲印刷廠"));
    const report::Document doc = roster.run();
    QCOMPARE(doc.pages.size(), 2);
    for (int p = 1; p <= 2; ++p) {
        const QStringList texts = doc.texts(p);
        QVERIFY(texts.contains(QStringLiteral("甲印刷廠")) &&
                texts.contains(QStringLiteral("會計科目資料表")));
        QVERIFY(texts.contains(QStringLiteral("借／貸")));
        // Items keep their print order, so the page number is the text right after its label.
        const int at = texts.indexOf(QStringLiteral("頁　　次："));
        QCOMPARE(texts.value(at + 1), QString::number(p));
    }
    // The total stands on the last page and counts all 40 accounts, not those of that page.
    const QStringList last = doc.texts(2);
    QCOMPARE(last.value(last.indexOf(QStringLiteral("合　　計：")) + 1), QStringLiteral("40"));
}

void LedgerWindowTest::accountQuery_data() {
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows"); // code|class column
    // The condition numbers select the column searched: 0 code, 1 name, 2 class, 3 side.
    QTest::newRow("code") << 0 << "11" << QStringList{"1101|11  流動資產", "1102|11  流動資產"};
    QTest::newRow("class by code or description")
        << 2 << "11" << QStringList{"1101|11  流動資產", "1102|11  流動資產", "9004|99  11暫記"};
    // 9002 has a null class code, so its class column is an empty code, the two separating spaces
    // and the description.
    QTest::newRow("class by description")
        << 2 << "營業" << QStringList{"6101|61  營業費用", "9002|  營業費用"};
    QTest::newRow("side") << 3 << "貸方" << QStringList{"2101|21  流動負債"};
    // An empty text matches any name except a null one: of the seven accounts only 9001 is
    // missing.
    QTest::newRow("empty name leaves out null")
        << 1 << "" << QStringList{"1101|11  流動資產", "1102|11  流動資產", "2101|21  流動負債",
                                  "6101|61  營業費用", "9002|  營業費用",   "9004|99  11暫記"};
}

void LedgerWindowTest::accountQuery() {
    QFETCH(int, condition);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    const QVariant null;
    onlyAccounts({{"1101", "現金", "11", "流動資產", "借方"},
                  {"1102", "銀行存款", "11", "流動資產", "借方"},
                  {"2101", "應付帳款", "21", "流動負債", "貸方"},
                  {"6101", "薪資支出", "61", "營業費用", "借方"},
                  {"9001", null, "91", "雜項", "借方"},
                  {"9002", "雜項支出", null, "營業費用", "借方"},
                  {"9004", "暫記", "99", "11暫記", "X"}});
    const db::ListRows list = QueryAccounts(condition, text);
    QCOMPARE(list.columns, (QStringList{"會計科目", "科目名稱", "科目分類", "借貸", "H會計科目"}));
    QStringList got;
    // Column 0 is the code, trimmed before comparison, and column 2 the class code and description
    // joined by two spaces. The comparison includes the row order.
    for (const QVariantList& r : list.rows)
        got << r[0].toString().trimmed() + u'|' + r[2].toString();
    QCOMPARE(got, rows);
}

void LedgerWindowTest::sideConditionIsAList() {
    AccountWindow w;
    QVERIFY(showActiveLedger(&w));
    w.clickButton(QStringLiteral("search"));
    auto* box = field(&w, "txt查詢內容(0)");
    auto* side = w.findChild<QComboBox*>(QStringLiteral("cbo科目借貸查詢"));
    auto* option = w.findChild<QRadioButton*>(QStringLiteral("sopt查詢條件(3)"));
    QVERIFY(box && side && option);
    option->click();
    // isHidden reports the widget's own hidden state, whereas isVisible would also depend on the
    // parents being shown.
    QVERIFY(!side->isHidden() && box->isHidden());
    QCOMPARE(side->count(), 2);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lbl查詢名稱(0)"))->text(), QStringLiteral("科目借貸:"));
    w.findChild<QRadioButton*>(QStringLiteral("sopt查詢條件(2)"))->click();
    QVERIFY(side->isHidden() && !box->isHidden());
    // A reset of the conditions (no click) brings the box back as well.
    option->click();
    // The side condition has just been chosen again, so the list is showing when the reset starts.
    // EnterQueryMode has to swap the two widgets itself.
    w.ResetQueryConditions = true;
    w.EnterQueryMode();
    QVERIFY(side->isHidden() && !box->isHidden());
}

void LedgerWindowTest::printPageFilters_data() {
    QTest::addColumn<QStringList>("boxes"); // code, name, class
    QTest::addColumn<QString>("side");
    QTest::addColumn<QStringList>("filters");
    // Blanks around the typed text are removed: " 61 " reaches the filters as 61 and " 營業" as 營業.
    QTest::newRow("trimmed into the filters")
        << QStringList{" 61 ", "薪", " 營業"} << "借方" << QStringList{"61", "薪", "營業", "借方"};
    QTest::newRow("nothing passes") << QStringList{"%", "", ""} << "貸方" << QStringList{"%", "", "", "貸方"};
}

void LedgerWindowTest::printPageFilters() {
    QFETCH(QStringList, boxes);
    QFETCH(QString, side);
    QFETCH(QStringList, filters);
    ScriptedMessages messages;
    AccountWindow w;
    QVERIFY(showActiveLedger(&w));
    w.clickButton(QStringLiteral("print"));
    auto* sides = w.findChild<QComboBox*>(QStringLiteral("cbo科目借貸列印"));
    QVERIFY(sides);
    QCOMPARE(sides->count(), 2);
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = w.findChild<QLineEdit*>(QStringLiteral("txt列印範圍(%1)").arg(i));
        // All three boxes must be empty and editable when the page opens, so the filters hold
        // nothing but what is typed here.
        QVERIFY(box && box->text().isEmpty() && !box->isReadOnly());
        box->setText(boxes[i]);
    }
    sides->setCurrentText(side);
    const AccountRosterFilters f{filters[0], filters[1], filters[2], filters[3]};
    // Counts with the expected filters rather than the window's, and so decides independently
    // whether a preview or the no-data message is due.
    const int expected = AccountRosterCount(f);
    if (expected > 0) {
        // The preview opens modally: close it and compare what reached the filters.
        QTimer::singleShot(50, [] {
            // Fires inside the preview's modal loop. The click on the preview button returns only
            // after this close, so the timer must be queued first.
            if (QWidget* d = QApplication::activeModalWidget()) d->close();
        });
    }
    messages.clear();
    w.findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
    // Going by the comparison below, AccountFilterName holds the code, AccountFilterClass the
    // name, AccountFilterCategory the class and AccountFilterOrder the side. The member names do
    // not say so.
    const auto& m = app::state().Misc;
    QCOMPARE((QStringList{m.AccountFilterName, m.AccountFilterClass, m.AccountFilterCategory,
                          m.AccountFilterOrder}),
             filters);
    // With accounts to print no message may appear; without any, exactly one does and no preview
    // is awaited.
    QCOMPARE(messages.texts(), expected > 0 ? QStringList{} : QStringList{QStringLiteral("查無任何資料!")});
    // The picture is taken only if the variable is set and not empty, so an ordinary run writes no
    // file.
    if (!qEnvironmentVariableIsEmpty("ZANTHE_SCREENSHOT_DIR"))
        w.grab().save(qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR") + QStringLiteral("/account_print.png"));
}

// The class with Q_OBJECT is defined in this .cpp, so moc's output has to be included after it, at
// the end.
ZANTHE_TEST_CLASS(LedgerWindowTest)
#include "ledger_window_test.moc"
