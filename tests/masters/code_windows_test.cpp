// The code-table windows driven offscreen: the phrase master adds, edits and
// deletes through its toolbar and keys; the bank master proposes its first code;
// the footer remarks save their one row.

#include "../ui/ui_testkit.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "masters/bank_store.h"
#include "masters/master_window.h"
#include "masters/phrase_store.h"
#include "masters/phrase_window.h"
#include "masters/product_store.h"
#include "masters/remark_store.h"
#include "masters/remark_window.h"
#include "master_rows.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/panels.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace masters;
using namespace testsupport;

namespace {

// Stops the whole run through qFatal when no control of that type and name exists, so callers use
// the result without a null check.
template <typename T> T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}

// Sends the key to whichever widget has the focus, as a real key press would arrive, and falls
// back to w when nothing has it. A test that relies on the focused field must activate its window
// first.
void press(QWidget* w, Qt::Key key) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : w, key);
}

// The column name is put into the SQL text through db::ident because an identifier cannot be bound
// as a parameter; the code itself is bound.
QString phraseField(const QString& code, const QString& column) {
    return db::scalar(QStringLiteral(R"(SELECT %1 FROM "片語資料" WHERE "代號" = ?)").arg(db::ident(column)),
                      {code})
        .toString();
}

int phraseCount() {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "片語資料")")).toInt();
}

// The values follow the table's own order of columns: category, code, content, and a fourth left
// empty.
void addPhrase(const QString& category, const QString& code, const QString& text) {
    insertValues(PhraseTable(), {category, code, text, QString()});
}

} // namespace

// Drives one phrase window per test over a database set up by init(). Tests add their rows before
// open(), because the window reads the table as it opens: it shows the last phrase, or reports
// that there is none. What the user would be told or asked is then read from msg, and the stored
// result through phraseField() and phraseCount().
class PhraseWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<PhraseWindow> w;
    // Collects each message's text and title and answers the questions. It is made before the
    // window because opening can already raise a message.
    std::unique_ptr<ScriptedMessages> msg;

    // The window has to be active before the test goes on, since press() aims at the focus widget
    // of the application.
    void open() {
        w = new PhraseWindow;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    QLineEdit* box(const char* name) { return child<QLineEdit>(w, QString::fromUtf8(name)); }

private Q_SLOTS:
    // This slot hides the base class's init(), so the database setup runs only because it is
    // called here.
    void init() {
        DbTestCase::init();
        msg = std::make_unique<ScriptedMessages>();
    }
    // Tears down in the reverse order of setup: the window goes while its messages and database
    // still exist. The QPointer is null if the window was never opened or is already gone, and
    // deleting null does nothing.
    void cleanup() {
        delete w.data();
        msg.reset();
        DbTestCase::cleanup();
    }

    void addTwoInOneCategory() {
        open();
        QCOMPARE(msg->texts(), QStringList{"資料庫無任何資料, 請先新增資料!"});
        press(w, Qt::Key_F1);
        QCOMPARE(w->Mode, QString("新增"));
        QCOMPARE(w->categoryList()->count(), 17);
        // An add starts on the first category. That category has no phrases yet, so its serial
        // begins at 001 behind the letter and dash: A-001.
        QCOMPARE(w->categoryList()->currentText(), QString("A-印名"));
        QCOMPARE(box("txt代號")->text(), QString("A-001"));
        // Another category proposes its own next code at once.
        addPhrase("J-車別", "J-009", "海德堡");
        // J-009 was stored after the window had opened and the add had begun, so the J-010
        // expected next can only come from reading the table when the category changes.
        w->categoryList()->setCurrentIndex(w->categoryList()->findText("J-車別"));
        QCOMPARE(box("txt代號")->text(), QString("J-010"));
        box("txt內容")->setText("小森");
        // Drops the message about the empty table, so that the comparison after the save sees only
        // what the save said.
        msg->clear();
        press(w, Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(phraseField("J-010", "類別"), QString("J-車別"));
        QCOMPARE(phraseField("J-010", "內容"), QString("小森"));
        // The next add stays in that category, the cursor in the content.
        QCOMPARE(w->Mode, QString("新增"));
        QCOMPARE(w->categoryList()->currentText(), QString("J-車別"));
        QCOMPARE(box("txt代號")->text(), QString("J-011"));
        // Polled rather than compared once, because the focus may settle only after the event loop
        // has run.
        QTRY_COMPARE(QApplication::focusWidget(), box("txt內容"));
    }

    void addRefusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("empty code") << ""
                                    << "「代號」、「類別」欄位不可為空白!"
                                    << "錯誤";
        QTest::newRow("taken code") << "A-001"
                                    << "代號重複!"
                                    << "儲存錯誤";
    }
    // A-001 is stored first, so the same code is taken in one row, while the other row blanks the
    // proposed code. Both must be refused before anything is written.
    void addRefusals() {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, title);
        addPhrase("A-印名", "A-001", "月曆");
        open();
        w->clickButton("add");
        box("txt代號")->setText(code);
        msg->clear();
        w->clickButton("save");
        QCOMPARE(msg->last(), message);
        QCOMPARE(msg->lastTitle(), title);
        // The count is still the one seeded phrase, and the window stays in add mode so that the
        // entry can be corrected.
        QCOMPARE(phraseCount(), 1);
        QCOMPARE(w->Mode, QString("新增"));
    }

    void editUpdatesInPlace() {
        addPhrase("A-印名", "A-001", "月曆");
        addPhrase("A-印名", "A-002", "桌曆");
        open();
        // With two phrases stored the window opens on the last one, so the edit below lands on
        // A-002 and leaves A-001 alone.
        QCOMPARE(box("txt代號")->text(), QString("A-002"));
        QVERIFY(ui::isLocked(w->categoryList()));
        box("txt內容")->setText("掛曆");
        msg->clear();
        press(w, Qt::Key_F8);
        // The question comes before the write. No answer was scripted, so the default one lets the
        // update go on.
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(phraseField("A-002", "內容"), QString("掛曆"));
        QCOMPARE(phraseCount(), 2);
    }

    // Another station deleted the shown phrase: the edit says so and adds nothing.
    void editOfAGoneRow() {
        addPhrase("A-印名", "A-001", "月曆");
        open();
        // Deletes behind the window's back: it still shows A-001 as loaded, and the save has to
        // find out for itself that the row is gone.
        db::exec(QStringLiteral(R"(DELETE FROM "片語資料")"));
        box("txt內容")->setText("掛曆");
        msg->clear();
        w->clickButton("save");
        QCOMPARE(msg->last(), RowGoneMessage());
        QCOMPARE(msg->lastTitle(), QString("更新錯誤"));
        // Zero rows shows that an update which meets no row is not turned into an insert.
        QCOMPARE(phraseCount(), 0);
    }

    void oddCategoryOpensAndCanBeCorrected() {
        addPhrase("Z-其他", "Z-001", "雜項");
        open();
        QCOMPARE(msg->texts(), QStringList{}); // no load error
        QCOMPARE(box("txt內容")->text(), QString("雜項"));
        QCOMPARE(w->categoryList()->currentText(), QString("Z-其他"));
        // A phrase whose category is in the fixed list keeps that list locked during an edit; one
        // from outside it must leave the list open, or the category could never be put right.
        QVERIFY(!ui::isLocked(w->categoryList()));
        w->categoryList()->setCurrentIndex(w->categoryList()->findText("M-收支"));
        w->clickButton("save");
        // Only the category moves. The code remains Z-001 although its letter no longer matches
        // M-收支.
        QCOMPARE(phraseField("Z-001", "類別"), QString("M-收支"));
        QCOMPARE(phraseCount(), 1);
    }

    void keyChangeAsksByItsCaption() {
        addPhrase("A-印名", "A-001", "月曆");
        open();
        // Answers the coming question with no, so the code field has to stay locked.
        msg->defaultAnswer = false;
        // Moving the mouse over the code field is what raises the question. The event is built by
        // hand, with no button held, so the test does not depend on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(box("txt代號"), &move);
        QCOMPARE(msg->texts(), QStringList{"確定修改代號?"});
        QCOMPARE(msg->lastTitle(), QString("詢問"));
        QVERIFY(!w->CodeUnlocked);
        // Other messages keep the phrase's own caption.
        db::exec(QStringLiteral(R"(DELETE FROM "片語資料")"));
        w->ShowRecord("A-001");
        QCOMPARE(msg->last(), QString("依片語代號顯示資料發生錯誤!"));
    }

    void deleteThroughTheWindow() {
        addPhrase("A-印名", "A-001", "月曆");
        addPhrase("A-印名", "A-002", "桌曆");
        open();
        msg->clear();
        press(w, Qt::Key_F3);
        QCOMPARE(msg->texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!"}));
        QCOMPARE(phraseCount(), 1);
        // After the shown A-002 is deleted the window moves to the phrase that remains.
        QCOMPARE(box("txt代號")->text(), QString("A-001"));
    }

    void queryByCategory() {
        addPhrase("A-印名", "A-001", "月曆");
        addPhrase("J-車別", "J-001", "海德堡");
        open();
        press(w, Qt::Key_F2);
        ui::ListGrid* grid = w->listGrid();
        QCOMPARE(grid->rowCount(), 2); // nothing chosen yet lists all
        // The condition frame shows the category list in place of the text box.
        QVERIFY(!w->queryCategoryList()->isHidden());
        QVERIFY(w->queryPanel()->conditionBox()->isHidden());
        w->queryCategoryList()->setCurrentText("J-車別");
        child<QPushButton>(w, "scmd確定")->click();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->currentKey(), QString("J-001"));
        // Changing the condition swaps the two controls back, so the exchange is checked in both
        // directions.
        w->queryPanel()->SetQueryCondition(2);
        QVERIFY(w->queryCategoryList()->isHidden());
        QVERIFY(!w->queryPanel()->conditionBox()->isHidden());
    }
};

// Covers the windows built on the shared master table descriptions and the footer remarks. Each
// test makes its own window and disposes of it before cleanup() closes the database, as there is
// no shared window member here.
class CodeWindowsTest : public testsupport::DbTestCase {
    Q_OBJECT
    std::unique_ptr<ScriptedMessages> msg;

private Q_SLOTS:
    void init() {
        DbTestCase::init();
        msg = std::make_unique<ScriptedMessages>();
    }
    void cleanup() {
        msg.reset();
        DbTestCase::cleanup();
    }

    void bankStartsAt0001() {
        QPointer<MasterWindow> w = new MasterWindow(BankTable());
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->clickButton("add");
        QCOMPARE(child<QLineEdit>(w, "txt銀行代號")->text(), QString("0001"));
        // The blanks on both sides must be gone from the stored name, which is read back below as
        // 台灣銀行.
        child<QLineEdit>(w, "txt銀行名稱")->setText(" 台灣銀行 ");
        w->clickButton("save");
        // A successful save goes straight on to the next add, and its proposal already counts the
        // row just written: 0001 gives 0002.
        QCOMPARE(child<QLineEdit>(w, "txt銀行代號")->text(), QString("0002"));
        QStringList v;
        QVERIFY(readValues(BankTable(), "0001", v));
        QCOMPARE(v, (QStringList{"0001", "台灣銀行", ""}));
        delete w.data();
    }

    void productDefaultsAndDateCheck() {
        // Fixes the day so that the proposed date is known: 2015 less 1911 is year 104, hence
        // 1040819.
        core::setTodayForTests(QDate(2015, 8, 19));
        QPointer<MasterWindow> w = new MasterWindow(ProductTable());
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->clickButton("add");
        QCOMPARE(child<QLineEdit>(w, "txt品名代號")->text(), QString()); // empty table: no proposal
        QCOMPARE(child<QLineEdit>(w, "txt建檔日期")->text(), QString("1040819"));
        child<QLineEdit>(w, "txt品名代號")->setText("P1");
        child<QLineEdit>(w, "txt發票品名")->setText("紙袋");
        // Month 13 and day 40 of year 104: seven digits in the right shape, but no such date.
        child<QLineEdit>(w, "txt建檔日期")->setText("1041340");
        msg->clear();
        w->clickButton("save");
        QCOMPARE(msg->texts(), QStringList{"「建檔日期」日期輸入錯誤!"});
        QCOMPARE(msg->shown.last().icon, ui::Icon::Warning);
        // The cursor is returned to the field that was refused, and the next line checks that no
        // row was written.
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "txt建檔日期"));
        QCOMPARE(masterCodes(ProductTable()), QStringList{});
        // An empty date passes; only a filled one is checked. The price typed as 12.50 comes back
        // as 12.5 because the trailing zero is not kept.
        child<QLineEdit>(w, "txt建檔日期")->clear();
        child<QLineEdit>(w, "txt單價")->setText("12.50");
        w->clickButton("save");
        QStringList v;
        QVERIFY(readValues(ProductTable(), "P1", v));
        QCOMPARE(v, (QStringList{"P1", "", "紙袋", "12.5", ""}));
        // The empty table gave no pattern to continue, but P1 now does, so the next proposal is
        // P2.
        QCOMPARE(child<QLineEdit>(w, "txt品名代號")->text(), QString("P2"));
        testsupport::pinTestDay();
        delete w.data();
    }

    void footerRemarksSaveOneRow() {
        SaveFooterRemarks({"舊一", "舊二", "舊三"});
        QPointer<RemarkWindow> w = new RemarkWindow(FooterRemarkWindow());
        w->show();
        // Being exposed is enough here, because the keys below are sent to named fields and not to
        // the focus widget.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->texts(), (QStringList{"舊一", "舊二", "舊三"}));
        // Leading blanks are kept and trailing ones cut, so this is stored with its two blanks in
        // front. The bank name above loses both.
        child<QLineEdit>(w, "txt備註2")->setText("  新二  ");
        QTest::keyClick(child<QLineEdit>(w, "txt備註2"), Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(LoadFooterRemarks(), (QStringList{"舊一", "  新二", "舊三"}));
        QTest::keyClick(child<QLineEdit>(w, "txt備註1"), Qt::Key_Escape);
        // Polled because the window's deletion may wait for the event loop. The window frees
        // itself on closing, so this test has no delete of its own.
        QTRY_VERIFY(w.isNull()); // closed at once and released
    }
};

ZANTHE_TEST_CLASS(PhraseWindowTest)
ZANTHE_TEST_CLASS(CodeWindowsTest)

#include "code_windows_test.moc"
