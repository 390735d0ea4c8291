// 薪資狀況表 and 薪資轉帳明細 driven offscreen from the main screen: rights, defaults, bounds
// by name and by the pick list, the checks, a preview of each kind, the workbook, the
// transfer list for each account choice.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "report/deliver.h"
#include "report/page.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "ui/report_dialog.h"
#include "window_helpers.h"
#include "xlsx_layout_reader.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The account is a QVariant so that a row can hold SQL NULL (a default QVariant) as distinct from
// a blank string; staff() needs both. Leaving out the last argument stores an empty leaving date,
// meaning still employed.
void person(const QString& code, const QString& name, const QVariant& account, const QString& left = {}) {
    testsupport::insertRow(QStringLiteral("員工資料"),
                           QStringList{"員工代號", "員工姓名", "轉帳帳號", "離職日期"},
                           QVariantList{code, name, account, left});
}

// The slip number is the date joined to the code, for example 1040805E001, so it stays unique as
// long as an employee is paid once per date. The same amount goes into base pay, additions and net
// pay, so these rows can't tell a mix-up of those columns apart.
void paid(const QString& date, const QString& code, double net) {
    testsupport::insertRow(QStringLiteral("發薪資料"),
                           QStringList{"薪資單號", "薪資月份", "員工代號", "本薪", "加項合計", "實發金額"},
                           QVariantList{date + code, date, code, net, net, net});
}

// Three employees cover the account states: filled in, NULL and a single blank. E003 left on
// 1040101, before both pay dates, yet is still paid. The six resulting pay rows (three people, two
// dates) are the basis of the row counts expected in the dialog tests, so a change here changes
// those numbers.
void staff() {
    person(QStringLiteral("E001"), QStringLiteral("王大明"), QStringLiteral("111-222"));
    person(QStringLiteral("E002"), QStringLiteral("李小華"), QVariant());
    person(QStringLiteral("E003"), QStringLiteral("張三"), QStringLiteral(" "), QStringLiteral("1040101"));
    for (const QString& d : {QStringLiteral("1040705"), QStringLiteral("1040805")}) {
        paid(d, QStringLiteral("E001"), 30000);
        paid(d, QStringLiteral("E002"), 28000);
        paid(d, QStringLiteral("E003"), 26000);
    }
}

// A missing button ends the whole run through qFatal with its name, so callers may use the result
// without a null check.
QPushButton* button(QWidget* w, const char* name) {
    auto* b = w->findChild<QPushButton*>(QString::fromUtf8(name));
    if (!b) qFatal("no button %s", name);
    return b;
}

void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    // insert() replaces the selection. Without selecting first, the text would join what the box
    // already holds, giving for example E003李小華.
    box->selectAll();
    box->insert(text);
}

} // namespace

// Each test opens a dialog through the main screen's menu action, works its boxes and buttons by
// object name, and reads the outcome from two places: ScriptedMessages for message boxes, and the
// delivery hook set in init() for documents that would be previewed or printed. A ScriptedMessages
// must exist before the dialog is opened, since opening can already raise a message.
class SalaryStatementWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QList<report::Document> shown;
    // Filled together with shown by the delivery hook, so the same index in both lists describes
    // one delivery: true for a preview, false for a print.
    QList<bool> previews;

    // Rights are set before the action is triggered because the menu decides then whether to open
    // the window. The main screen is local and is destroyed on return, so the returned window has
    // to outlive it. The result is null when no window is open, as after a refusal.
    QWidget* openFromMenu(const char* item, const char* window, const QString& rights) {
        app::MainScreen m;
        app::state().UserRights.DetailRightsPayroll = rights;
        m.findChild<QAction*>(QString::fromUtf8(item))->trigger();
        QWidget* w = app::openInstance(QString::fromUtf8(window));
        if (w) QTest::qWaitForWindowExposed(w);
        return w;
    }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() {
        DbTestCase::init();
        // Pins today to ROC 1040820 (2015 - 1911 = 104), which the default export file name below
        // contains. cleanup() puts the usual test day back.
        core::setTodayForTests(QDate(2015, 8, 20));
        shown.clear();
        previews.clear();
        // The lambda captures this, so cleanup() must remove it before the test object goes away.
        report::setDeliveryForTests([this](const report::Document& d, bool preview, QWidget*) {
            shown << d;
            previews << preview;
        });
    }
    void cleanup() {
        report::setDeliveryForTests({});
        testsupport::pinTestDay();
        // The windows are gathered first and held by QPointer, because deleting one may also
        // delete another that it owns. That pointer then turns null and its delete does nothing,
        // where a raw pointer would be deleted twice.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(u"frm")) windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        DbTestCase::cleanup();
    }

    // Each window has its own position in the rights string: the eleventh character for the
    // statement, the tenth for the transfer list. The refused rows set every other character to 1,
    // so they fail if the check looks at the wrong position.
    void menuRights_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("opens");
        QTest::newRow("statement allowed") << "m薪資狀況表"
                                           << "frm薪資狀況表"
                                           << "00000000001" << true;
        QTest::newRow("statement refused") << "m薪資狀況表"
                                           << "frm薪資狀況表"
                                           << "11111111110" << false;
        QTest::newRow("transfer allowed") << "m薪資轉帳明細"
                                          << "frm薪資轉帳明細"
                                          << "0000000001" << true;
        QTest::newRow("transfer refused") << "m薪資轉帳明細"
                                          << "frm薪資轉帳明細"
                                          << "1111111110" << false;
    }
    void menuRights() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, rights);
        QFETCH(bool, opens);
        ScriptedMessages msg;
        QWidget* w = openFromMenu(item.toUtf8().constData(), window.toUtf8().constData(), rights);
        QCOMPARE(w != nullptr && w->isVisible(), opens);
        if (!opens) QCOMPARE(msg.last(), QStringLiteral("你的權限無法使用該項功能!"));
    }

    void statementDialog() {
        staff();
        ScriptedMessages msg;
        auto* d =
            qobject_cast<ui::ReportDialog*>(openFromMenu("m薪資狀況表", "frm薪資狀況表", "00000000001"));
        QVERIFY(d);
        QLineEdit* from = d->box(QStringLiteral("txt薪資月份_起"));
        QLineEdit* to = d->box(QStringLiteral("txt薪資月份_末"));
        QLineEdit* month = d->box(QStringLiteral("txt薪資月份"));
        QLineEdit* lower = d->box(QStringLiteral("txt員工代號(0)"));
        QLineEdit* upper = d->box(QStringLiteral("txt員工代號(1)"));
        auto* upperName = d->findChild<QLabel*>(QStringLiteral("lbl員工姓名(1)"));
        QCOMPARE(from->text(), QStringLiteral("1040805"));
        QCOMPARE(to->text(), QStringLiteral("1040805"));
        QCOMPARE(month->text(), QStringLiteral("10407"));
        QCOMPARE(lower->text(), QStringLiteral("E001"));
        QCOMPARE(upper->text(), QStringLiteral("E003")); // departed, still the highest code
        QCOMPARE(upperName->text(), QStringLiteral("張三"));
        QCOMPARE(QApplication::focusWidget(), from);
        testsupport::screenshot(d, QStringLiteral("salary_statement.png"));

        // A name resolves to its code.
        typeInto(upper, QStringLiteral("李小華"));
        // Typing clears the old name at once, so the label never shows 張三 beside a different
        // entry; Return then looks up the new one.
        QVERIFY(upperName->text().isEmpty());
        QTest::keyClick(upper, Qt::Key_Return);
        QCOMPARE(upper->text(), QStringLiteral("E002"));
        QCOMPARE(upperName->text(), QStringLiteral("李小華"));
        // Unknown text: the pick list, whose choice fills the box.
        testsupport::onNextModal([](QDialog* l) {
            QCOMPARE(l->objectName(), QStringLiteral("frm人事輔助視窗"));
            auto* g = l->findChild<ui::ListGrid*>();
            QTest::keyClick(g, Qt::Key_Return);
        });
        typeInto(lower, QStringLiteral("X"));
        QTest::keyClick(lower, Qt::Key_Return);
        QCOMPARE(lower->text(), QStringLiteral("E001"));
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("lbl員工姓名(0)"))->text(), QStringLiteral("王大明"));

        // Refused entries, nothing printed.
        struct Case {
            const char *from, *to, *month, *message;
        };
        // An empty bound on either side is refused, as are a day that doesn't exist (1040231),
        // month 13 and month 00. An impossible first date has its own wording, 發薪月份, unlike the
        // other cases.
        const Case refused[] = {
            {"", "1040805", "", "「薪資月份」日期輸入錯誤!"},
            {"1040805", "", "", "「薪資月份」日期輸入錯誤!"},
            {"1040231", "1040805", "", "「發薪月份」日期輸入錯誤!"},
            {"1040805", "10413", "", "「薪資月份」日期輸入錯誤!"},
            {"1040805", "1040805", "10400", "「薪資月份」日期輸入錯誤!"},
        };
        for (const Case& c : refused) {
            from->setText(QString::fromUtf8(c.from));
            to->setText(QString::fromUtf8(c.to));
            month->setText(QString::fromUtf8(c.month));
            // Clearing first keeps a message from the previous case, often the same text, from
            // passing for this one.
            msg.clear();
            button(d, "ssc預覽列印")->click();
            QCOMPARE(msg.last(), QString::fromUtf8(c.message));
            QCOMPARE(msg.lastTitle(), QStringLiteral("錯誤"));
        }
        QVERIFY(shown.isEmpty());
        // A six-digit date gets its zero; nothing in the range.
        from->setText(QStringLiteral("990805"));
        to->setText(QStringLiteral("0990805"));
        // An empty month is accepted: the outcome below is the no-data message and not a date
        // error.
        month->clear();
        button(d, "ssc預覽列印")->click();
        QCOMPARE(from->text(), QStringLiteral("0990805"));
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
        QVERIFY(shown.isEmpty());

        // Each kind previewed: E001..E002 over both pay dates (the month as last bound).
        from->setText(QStringLiteral("1040705"));
        to->setText(QStringLiteral("10408"));
        month->setText(QStringLiteral("10407"));
        // Four rows are two employees times two pay dates. As plain text 1040805 sorts after
        // 10408, so that count holds only if the closing month takes in all its days.
        const int rows[3] = {4, 2, 4};
        for (int k = 0; k < 3; ++k) {
            d->option(QStringLiteral("sopt報表種類"), k)->click();
            QCOMPARE(button(d, "ssc轉Excel檔")->isEnabled(), k == 0);
            button(d, "ssc預覽列印")->click();
            QCOMPARE(shown.size(), k + 1);
            QCOMPARE(shown.last().rows, rows[k]);
            QVERIFY(previews.last());
        }
        // An unknown code is emptied at print: the range opens upward.
        upper->setText(QStringLiteral("NOBODY"));
        // With the upper bound emptied E003 comes back in, so three employees times two dates give
        // 6 rows.
        button(d, "ssc列印")->click();
        QCOMPARE(upper->text(), QString());
        QCOMPARE(shown.last().rows, 6);
        QVERIFY(!previews.last());

        // The workbook of 月報: a declined overwrite writes nothing, an empty path is refused.
        d->option(QStringLiteral("sopt報表種類"), 0)->click();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("statement.xlsx"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // Collects the default path and two messages for checking after the dialog closes. A
        // failed QCOMPARE inside the lambda leaves only the lambda, so the size check of 3 also
        // proves that the handler ran to its end.
        QStringList defaults;
        testsupport::onNextModal([&](QDialog* x) {
            QCOMPARE(x->objectName(), QStringLiteral("frm薪資狀況表轉Excel"));
            auto* box = x->findChild<QLineEdit*>(QStringLiteral("txt存放Excel檔路徑"));
            defaults << box->text();
            testsupport::screenshot(x, QStringLiteral("salary_statement_export.png"));
            box->setText(QStringLiteral("  "));
            button(x, "scmd開始")->click();
            defaults << msg.last();
            box->setText(path);
            // Answers the overwrite question with no; the file must still read "old" afterwards.
            msg.answers = {false};
            button(x, "scmd開始")->click();
            QFile declined(path);
            QVERIFY(declined.open(QIODevice::ReadOnly));
            QCOMPARE(declined.readAll(), QByteArray("old"));
            declined.close();
            msg.answers = {true};
            button(x, "scmd開始")->click();
            defaults << msg.last();
            // Closes the modal dialog, without which the click that opened it would not return.
            button(x, "scmd離開")->click();
        });
        button(d, "ssc轉Excel檔")->click();
        QCOMPARE(defaults.size(), 3);
        QVERIFY(defaults[0].endsWith(QStringLiteral("薪資狀況表-1040820.xlsx")));
        QCOMPARE(defaults[1], QStringLiteral("請先選擇轉好之Excel檔存放路徑及檔名!"));
        QCOMPARE(defaults[2], QStringLiteral("檔案存放在：") + path);
        const xlsxtest::Layout x(path);
        QCOMPARE(x.cells.value("B6"), QStringLiteral("E001"));
        // The range is still open upward from the print above. Rows start at 6 with two per
        // employee, so E001 fills 6 and 7, E002 fills 8 and 9, and E003 begins at 10.
        QCOMPARE(x.cells.value("B10"), QStringLiteral("E003"));
        QCOMPARE(x.cells.value("A1"), QStringLiteral("　104年7月　薪資狀況表"));

        // The export dialog had taken activation, and setFocus() takes effect only in the active
        // window, so the dialog is brought back before Escape is sent.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
    }

    // A failing query stops the print with its message; nothing is shown or exported.
    void failedQueryIsReported() {
        staff();
        ScriptedMessages msg;
        auto* d =
            qobject_cast<ui::ReportDialog*>(openFromMenu("m薪資狀況表", "frm薪資狀況表", "00000000001"));
        QVERIFY(d);
        // The view is dropped only after the dialog has opened, so the failure falls on the print
        // and export queries and not on loading the defaults.
        db::execRaw(QStringLiteral(R"(DROP VIEW "員工薪資表")"));
        for (const char* b : {"ssc預覽列印", "ssc轉Excel檔"}) {
            msg.clear();
            button(d, b)->click();
            QCOMPARE(msg.lastTitle(), QStringLiteral("印表錯誤"));
        }
        QVERIFY(shown.isEmpty());
    }

    // With no employees the message already appears while the window opens. The window still
    // exists afterwards, but its date box stays empty.
    void noEmployees() {
        ScriptedMessages msg;
        auto* d =
            qobject_cast<ui::ReportDialog*>(openFromMenu("m薪資狀況表", "frm薪資狀況表", "00000000001"));
        QVERIFY(d);
        QCOMPARE(msg.last(), QStringLiteral("請先新增「員工資料」!"));
        QVERIFY(d->box(QStringLiteral("txt薪資月份_起"))->text().isEmpty());
    }

    void transferDialog() {
        staff();
        ScriptedMessages msg;
        auto* d =
            qobject_cast<ui::ReportDialog*>(openFromMenu("m薪資轉帳明細", "frm薪資轉帳明細", "0000000001"));
        QVERIFY(d);
        QLineEdit* date = d->box(QStringLiteral("txt薪資月份"));
        QCOMPARE(date->text(), QStringLiteral("1040805"));
        testsupport::screenshot(d, QStringLiteral("salary_transfer.png"));
        // Counts for 1040805 alone: one employee with an account, two without, three in all. NULL
        // and a single blank both count as having no account.
        const int rows[3] = {1, 2, 3};
        for (int k = 0; k < 3; ++k) {
            d->option(QStringLiteral("sopt轉帳帳號"), k)->click();
            button(d, "ssc預覽列印")->click();
            QCOMPARE(shown.size(), k + 1);
            QCOMPARE(shown.last().rows, rows[k]);
        }
        for (const char* bad : {"", "1040231", "10413"}) {
            date->setText(QString::fromUtf8(bad));
            msg.clear();
            button(d, "ssc列印")->click();
            QCOMPARE(msg.last(), QStringLiteral("「薪資月份」日期輸入錯誤!"));
        }
        date->setText(QStringLiteral("10408")); // a month is looked up as typed
        button(d, "ssc列印")->click();
        QCOMPARE(msg.last(), QStringLiteral("查無任何資料!"));
        // Still the three previews from the loop: neither the refused dates nor the empty result
        // delivered a document.
        QCOMPARE(shown.size(), 3);
    }
};

ZANTHE_TEST_CLASS(SalaryStatementWindowTest)
#include "salary_statement_window_test.moc"
