// The maintenance window, the data import window and the pass-code dialog,
// driven offscreen by their controls' names.

#include "admin/passwords.h"
#include "admin/windows.h"
#include "core/state.h"
#include "db/db.h"
#include "maintenance/data_import_window.h"
#include "maintenance/maintenance_store.h"
#include "maintenance/maintenance_window.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "window_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace admin;
using namespace maintenance;

namespace {

// Looks a control up among the widget's descendants by type and object name. A missing control, or
// one of another type under that name, ends the whole test program through qFatal, so callers use
// the result without a null check.
template <typename T> T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}

// Goes through QAbstractButton::click, which runs the connected slots before it returns. When a
// slot opens a modal dialog, this call comes back after that dialog has closed, so the handler for
// the dialog has to be registered before the click.
void click(QWidget* w, const QString& name) {
    child<QPushButton>(w, name)->click();
}

int chartRows() {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "會計科目資料")")).toInt();
}

} // namespace

// QTest runs init() and cleanup() around each test function and around each data row, so the
// window and the recorded form names start fresh every time. The tests share one pattern: store
// rows, open the window, register handlers for coming dialogs, click, then compare messages,
// labels and database.
class MaintenanceWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // This slot hides the one of the base class, so the base has to be called by hand. It
        // comes first because the tests then write their rows to the database it prepares.
        testsupport::DbTestCase::init();
        // passwordChange() stores its account under this same name; the two must stay equal for
        // the password change to find the row.
        app::state().UserRights.CurrentUserName = QStringLiteral("amy");
        // Emptied so that halfSheetClearedAndSet() can tell that opening the window loads the
        // stored value into the state.
        app::state().SystemSettings.HalfSheetPaper.clear();
        opened.clear();
    }
    void cleanup() {
        // The window goes before the base cleanup, while the database set up for the test is still
        // there. This also runs when a failed check has left the test early. In a test that opened
        // no window the pointer is null, and delete does nothing.
        delete window;
        testsupport::DbTestCase::cleanup();
    }
    void loadShowsStampsAndHidesPaperRebuild();
    void settingsOpenModally();
    void chartImportThroughTheImportWindow();
    void laterFunctionsSayNotInThisVersion();
    void paperRebuildAsksFirst();
    void passwordChange_data();
    void passwordChange();
    void halfSheetClearedAndSet();
    void compactionShowsItsStamp();
    void passCodeOpensTheConversion();

private:
    // Builds the window with an opener that records the requested form name and returns false,
    // which tells the window that the form was not opened. The tests for later functions rely on
    // both: the recorded name, and the message that follows the refusal.
    MaintenanceWindow* open() {
        window = new MaintenanceWindow([this](const QString& name) {
            opened << name;
            return false;
        });
        window->show();
        return window.data();
    }
    // A QPointer turns null if the window is destroyed earlier, so cleanup() cannot delete it a
    // second time.
    QPointer<MaintenanceWindow> window;
    QStringList opened;
};

void MaintenanceWindowTest::loadShowsStampsAndHidesPaperRebuild() {
    // The three values reach the backup, compaction and deletion labels in this order. The blanks
    // around the second one must be gone by the time it is shown, and the empty third one must
    // leave its label empty.
    SaveLastRunTimes(QStringLiteral("b"), QStringLiteral(" c "), {});
    // The row must exist before open(), as the window reads it while loading. It supplies the
    // company name for the backup directory and the column value under which the paper rebuild
    // button is expected to be hidden.
    testsupport::insertRow(QStringLiteral("公司基本資料"),
                           {QStringLiteral("公司名稱"), QStringLiteral("執行過歷史刪除")},
                           QStringList{QStringLiteral("大華印刷廠"), QStringLiteral("1")});
    ScriptedMessages boxes;
    MaintenanceWindow* w = open();
    QCOMPARE(child<QLabel>(w, QStringLiteral("lbl備份時間"))->text(), QStringLiteral("b"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("lbl重整時間"))->text(), QStringLiteral("c"));
    QVERIFY(child<QLabel>(w, QStringLiteral("lbl刪除時間"))->text().isEmpty());
    // From 大華印刷廠 the directory takes 大華印刷 and a dash. Just this piece is compared, since the path
    // before it and the text after it are not fixed by the test.
    QVERIFY(child<QLineEdit>(w, QStringLiteral("txt資料備份目錄名稱"))
                ->text()
                .contains(QStringLiteral("/大華印刷-")));
    // isVisible() is false for every child of a window that is not shown. Since open() calls
    // show(), a false here speaks about the button itself.
    QVERIFY(!child<QPushButton>(w, QStringLiteral("scmd紙品重整"))->isVisible());
    QVERIFY(boxes.shown.isEmpty());
    testsupport::screenshot(w, QStringLiteral("maintenance.png"));
}

void MaintenanceWindowTest::settingsOpenModally() {
    MaintenanceWindow* w = open();
    QString seen;
    bool modal = false;
    // The handler notes what it sees and closes the dialog, which lets the click below return. The
    // comparisons stand after the click, so they also fail when no dialog appeared: the name would
    // still be empty.
    testsupport::onNextModal([&](QDialog* d) {
        seen = d->objectName();
        modal = d->isModal();
        d->reject();
    });
    click(w, QStringLiteral("scmd系統設定"));
    QCOMPARE(seen, QStringLiteral("frm系統設定"));
    QVERIFY(modal);
}

void MaintenanceWindowTest::chartImportThroughTheImportWindow() {
    // With the chart emptied, the rows counted at the end can come from the import alone.
    db::exec(QStringLiteral(R"(DELETE FROM "會計科目資料")"));
    ScriptedMessages boxes;
    MaintenanceWindow* w = open();
    QString seen;
    testsupport::onNextModal([&](QDialog* d) {
        seen = d->objectName();
        testsupport::screenshot(d, QStringLiteral("data_import.png"));
        // The radio buttons form an array whose members are found by index; index 5 is the one
        // that leads to the chart import, as the message compared below confirms.
        child<QRadioButton>(d, ui::arrayName(QStringLiteral("opt匯入資料"), 5))->setChecked(true);
        click(d, QStringLiteral("scmd確定"));
        // The window stays for further imports.
        QVERIFY(d->isVisible());
        click(d, QStringLiteral("scmd離開"));
    });
    click(w, QStringLiteral("scmd資料匯入"));
    QCOMPARE(seen, QStringLiteral("frm資料匯入"));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("會計科目匯入完畢!")});
    QCOMPARE(chartRows(), db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "會計科目預設值")")).toInt());
    // Without this, an empty default table would satisfy the comparison above with 0 = 0.
    QVERIFY(chartRows() > 0);
}

void MaintenanceWindowTest::laterFunctionsSayNotInThisVersion() {
    ScriptedMessages boxes;
    MaintenanceWindow* w = open();
    click(w, QStringLiteral("scmd帳款重整"));
    // The window first asks the opener for the form and shows its message after the opener
    // returned false, so both traces are checked.
    QCOMPARE(opened, QStringList{QStringLiteral("frm帳款重整")});
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("「帳款重整」功能尚未包含在這個版本中。")}));
}

void MaintenanceWindowTest::paperRebuildAsksFirst() {
    // Stock of 42 without any receipt inserted to account for it: a rebuild that recomputes the
    // figure brings it to 0, so 42 and 0 tell "not run" from "run".
    testsupport::insertRow(QStringLiteral("紙品資料"),
                           {QStringLiteral("紙品代號"), QStringLiteral("類別"), QStringLiteral("紙品名稱"),
                            QStringLiteral("庫存數量")},
                           QStringList{QStringLiteral("P1"), QStringLiteral("公司紙"), QStringLiteral("道林"),
                                       QStringLiteral("42")});
    const auto stock = [] {
        return db::scalar(QStringLiteral(R"(SELECT "庫存數量" FROM "紙品資料")")).toString();
    };
    ScriptedMessages boxes;
    // The answers are used up in order: the first click is declined and must leave 42, the second
    // is confirmed and runs the rebuild.
    boxes.answers = {false, true};
    MaintenanceWindow* w = open();
    click(w, QStringLiteral("scmd紙品重整"));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral(
                                "建議執行紙品庫存量重整前請先自行備份資料。\n\n確定執行紙品庫存量重整?")});
    QCOMPARE(stock(), QStringLiteral("42"));
    click(w, QStringLiteral("scmd紙品重整"));
    QCOMPARE(boxes.last(), QStringLiteral("紙品重整完畢!"));
    QCOMPARE(boxes.lastTitle(), QStringLiteral("資料儲存"));
    QCOMPARE(stock(), QStringLiteral("0"));
}

// The last column names the password that must open the stored value afterwards: the new one after
// a change, the old "pw" after each refusal.
void MaintenanceWindowTest::passwordChange_data() {
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("storedOpensWith");
    QTest::newRow("changed") << "pw"
                             << "neu"
                             << "neu"
                             << "密碼變更成功!"
                             << "neu";
    QTest::newRow("wrong old") << "px"
                               << "neu"
                               << "neu"
                               << "密碼輸入錯誤!"
                               << "pw";
    // The entries differ in case alone, so the comparison has to be case-sensitive.
    QTest::newRow("confirmation differs in case") << "pw"
                                                  << "neu"
                                                  << "NEU"
                                                  << "新的密碼與確認新的密碼不一樣!請重新輸入!"
                                                  << "pw";
    // Two empty entries agree with each other, so the blank check has to catch this case, not the
    // comparison.
    QTest::newRow("empty new") << "pw"
                               << ""
                               << ""
                               << "新的密碼不可空白!"
                               << "pw";
}

void MaintenanceWindowTest::passwordChange() {
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(QString, storedOpensWith);
    // The column holds the form made by MakeStoredPassword, not the typed text, which is why the
    // end of the test asks PasswordMatches instead of comparing strings.
    testsupport::insertRow(QStringLiteral("使用者資料"), {QStringLiteral("使用者"), QStringLiteral("密碼")},
                           QStringList{QStringLiteral("amy"), MakeStoredPassword(QStringLiteral("pw"))});
    ScriptedMessages boxes;
    MaintenanceWindow* w = open();
    auto* old = child<QLineEdit>(w, QStringLiteral("txt舊的密碼"));
    auto* fresh = child<QLineEdit>(w, QStringLiteral("txt新的密碼"));
    auto* again = child<QLineEdit>(w, QStringLiteral("txt確認新的密碼"));
    old->setText(oldPassword);
    fresh->setText(newPassword);
    again->setText(confirmation);
    click(w, QStringLiteral("cmd變更密碼"));
    QCOMPARE(boxes.texts(), QStringList{message});
    // Both new entries are emptied after a refusal as well as after a change.
    QVERIFY(fresh->text().isEmpty() && again->text().isEmpty());
    const QString stored =
        db::scalar(QStringLiteral(R"(SELECT "密碼" FROM "使用者資料" WHERE "使用者" = 'amy')")).toString();
    QVERIFY(admin::PasswordMatches(storedOpensWith, stored));
}

void MaintenanceWindowTest::halfSheetClearedAndSet() {
    // Saved before open(), because the window copies the stored value into the state as it opens.
    SaveHalfSheetPaper(QStringLiteral("9"));
    ScriptedMessages boxes;
    MaintenanceWindow* w = open();
    QCOMPARE(app::state().SystemSettings.HalfSheetPaper, QStringLiteral("9"));
    testsupport::onNextModal([](QDialog* d) {
        auto* papers = d->findChild<QComboBox*>(QStringLiteral("cbo紙張"));
        QCOMPARE(papers->currentData().toInt(), 9); // opens on the current choice
        // Accepting must write the choice to the store and to the state; the rejected dialog
        // further down must leave the stored 11 alone.
        papers->setCurrentIndex(papers->findData(11));
        d->accept();
    });
    click(w, QStringLiteral("scmd設定半張紙"));
    QCOMPARE(LoadHalfSheetPaper(), QStringLiteral("11"));
    QCOMPARE(app::state().SystemSettings.HalfSheetPaper, QStringLiteral("11"));
    testsupport::onNextModal([](QDialog* d) { d->reject(); });
    click(w, QStringLiteral("scmd設定半張紙"));
    QCOMPARE(LoadHalfSheetPaper(), QStringLiteral("11"));
    QVERIFY(boxes.shown.isEmpty());
    click(w, QStringLiteral("scmd刪除半張紙"));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("設定半張紙資料刪除完畢!")});
    bool found = false;
    QCOMPARE(LoadHalfSheetPaper(&found), QString());
    // Deleting empties the value but keeps the record: the load reports it as found and returns no
    // text.
    QVERIFY(found);
    QVERIFY(app::state().SystemSettings.HalfSheetPaper.isEmpty());
}

void MaintenanceWindowTest::compactionShowsItsStamp() {
    // The order data check runs first: the marked order goes.
    testsupport::insertRow(QStringLiteral("訂單作業"), {QStringLiteral("訂單單號")},
                           QStringList{QStringLiteral("A#1")});
    testsupport::insertRow(QStringLiteral("公司基本資料"), {QStringLiteral("公司名稱")},
                           QStringList{QStringLiteral("大華印刷廠")});
    // Emptied so that the name compared on SQLite must have been read from the profile row during
    // the run.
    app::state().CompanyLetterhead.CompanyName.clear();
    ScriptedMessages boxes;
    MaintenanceWindow* w = open();
    click(w, QStringLiteral("cmd資料重整"));
    const QString shown = child<QLabel>(w, QStringLiteral("lbl重整時間"))->text();
    QCOMPARE(shown, LoadLastRunTimes().compaction);
    const int marked = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業")")).toInt();
    // On SQLite the run completes, stamps the label and drops the marked order. On the other
    // backend a single message is shown, and neither the order nor the stamp changes.
    if (testsupport::testBackend() == db::Backend::SQLite) {
        QCOMPARE(boxes.texts().join(u'|'), QStringLiteral("資料庫已重整成功!"));
        QVERIFY(!shown.isEmpty());
        QCOMPARE(marked, 0);
        QCOMPARE(app::state().CompanyLetterhead.CompanyName, QStringLiteral("大華印刷廠"));
    } else {
        QCOMPARE(marked, 1);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.texts().first().contains(QStringLiteral("PostgreSQL")));
        QVERIFY(shown.isEmpty());
    }
}

void MaintenanceWindowTest::passCodeOpensTheConversion() {
    ScriptedMessages boxes;
    MaintenanceWindow* w = open();
    int passDialogs = 0;
    // Import window, then the pass-code dialog over it: a wrong code, then the right one.
    testsupport::onNextModal([&](QDialog* import) {
        // Registered inside the first handler, before the label is clicked, because that click
        // opens the second dialog and does not return until it closes.
        testsupport::onNextModal([&](QDialog* pass) {
            ++passDialogs;
            QCOMPARE(pass->objectName(), QStringLiteral("frm通關密碼1"));
            testsupport::screenshot(pass, QStringLiteral("pass_code.png"));
            auto* code = child<QLineEdit>(pass, QStringLiteral("txt密碼"));
            // Differs from the accepted code in case alone. The dialog must stay open and keep the
            // typed text.
            code->setText(QStringLiteral("QTWN5081"));
            click(pass, QStringLiteral("cmd確定"));
            QVERIFY(pass->isVisible());
            QCOMPARE(code->text(), QStringLiteral("QTWN5081"));
            code->setText(QStringLiteral("qtwn5081"));
            // Return in the entry has to act like the confirm button, so the second attempt takes
            // the keyboard path.
            QTest::keyClick(code, Qt::Key_Return);
        });
        // A QLabel has no click(), so a real mouse event is sent to it.
        QTest::mouseClick(child<QLabel>(import, QStringLiteral("lbl轉檔")), Qt::LeftButton);
    });
    click(w, QStringLiteral("scmd資料匯入"));
    // Both attempts belong to one dialog; a wrong code must not open another.
    QCOMPARE(passDialogs, 1);
    QVERIFY(app::state().Lookup.DialogConfirmed);
    // The first message answers the wrong code. The second follows the accepted one, after the
    // opener was asked for the conversion form and returned false.
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("PS Error！"),
                                         QStringLiteral("「資料轉檔」功能尚未包含在這個版本中。")}));
    QCOMPARE(opened, QStringList{QStringLiteral("frm資料轉檔")});
}

ZANTHE_TEST_CLASS(MaintenanceWindowTest)
#include "maintenance_window_test.moc"
