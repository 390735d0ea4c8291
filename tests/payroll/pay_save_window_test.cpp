// The pay-run window saving from the main screen: a new record and its voucher, the
// save's refusals, the posting accounts, an edit; the two custom-name editors and the
// pay window's labels after a rename.

#include "accounting/default_accounts_dialog.h"
#include "accounting/posting.h"
#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "payroll/pay_item_window.h"
#include "payroll/pay_window.h"
#include "scripted_messages.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using namespace payroll;

namespace {

void typeText(QLineEdit* b, const QString& text) {
    b->setFocus();
    b->selectAll();
    if (text.isEmpty())
        QTest::keyClick(b, Qt::Key_Delete);
    else if (text.toLatin1() == text.toUtf8())
        QTest::keyClicks(b, text);
    else
        b->insert(text);
}

void enterText(QLineEdit* b, const QString& text) {
    typeText(b, text);
    QTest::keyClick(b, Qt::Key_Return);
}

void pressOn(QWidget* w, Qt::Key key) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : w, key);
}

int storedPayRecords() {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發薪資料")")).toInt();
}

} // namespace

class PaySaveWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QWidget* open(const QString& menuItem, const QString& window, const QString& rights = QStringLiteral("111111111")) {
        app::MainScreen m;
        app::state().UserRights.DetailRightsPayroll = rights;
        m.findChild<QAction*>(menuItem)->trigger();
        QWidget* w = app::openInstance(window);
        if (w && !QTest::qWaitForWindowActive(w)) qWarning("the window did not become active");
        return w;
    }
    PayRunWindow* openPayWindow() {
        return qobject_cast<PayRunWindow*>(open(QStringLiteral("m薪資發放系統"), QStringLiteral("frm薪資發放系統")));
    }
    QString text(PayRunWindow* w, const char* name) { return w->box(QString::fromUtf8(name))->text(); }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() {
        DbTestCase::init();
        core::setTodayForTests(QDate(2015, 8, 12));
        testsupport::loadTestChart();
        testsupport::insertRow(QStringLiteral("員工資料"),
                               QStringList{"員工代號", "員工姓名", "日月薪", "月薪", "全勤獎金", "其他加項1"},
                               QStringList{"E001", "王大明", "月薪", "30000", "1200", "300"});
        testsupport::insertRow(QStringLiteral("自訂加項"), QStringList{"加項1", "加項2"}, QStringList{"交通費", ""});
    }
    void cleanup() {
        testsupport::dropPendingModalHandlers();
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(u"frm")) windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    void saveNewAndEdit() {
        ScriptedMessages msg;
        PayRunWindow* w = openPayWindow();
        QVERIFY(w);
        // The defaults of a new record.
        QCOMPARE(text(w, "txt薪資月份"), QStringLiteral("1040805"));
        QCOMPARE(text(w, "txt薪資單號"), QStringLiteral("1040805"));
        QCOMPARE(text(w, "txt應到天數"), QStringLiteral("31"));
        QCOMPARE(text(w, "txt實到天數"), QStringLiteral("31"));
        QCOMPARE(text(w, "txt傳票日期"), QStringLiteral("1040731"));
        QCOMPARE(w->payKindBox()->currentText(), QStringLiteral("日薪"));
        QCOMPARE(text(w, "txt實發金額"), QStringLiteral("0"));
        QCOMPARE(w->accountField(0)->code() + w->accountField(0)->name(), QStringLiteral("6201薪資"));
        QCOMPARE(w->accountField(1)->code() + w->accountField(1)->name(), QStringLiteral("1102銀行存款"));

        // Refusals in order, nothing written.
        const QString required = QStringLiteral("「薪資月份」、「員工」、「傳票日期」欄位不可為空白!");
        pressOn(w, Qt::Key_F8);
        QCOMPARE(msg.last(), required);
        typeText(w->employeeField()->box(), QStringLiteral("E999")); // typed, naming nobody
        pressOn(w, Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("員工「E999」不存在, 請重新輸入「員工代號」!"));
        enterText(w->employeeField()->box(), QStringLiteral("E001"));
        QCOMPARE(text(w, "txt實發金額"), QStringLiteral("31500"));
        for (const char* date : {"txt薪資月份", "txt傳票日期"}) {
            const QString kept = text(w, date);
            typeText(w->box(QString::fromUtf8(date)), QString());
            msg.clear();
            pressOn(w, Qt::Key_F8);
            QCOMPARE(msg.last(), required);
            w->box(QString::fromUtf8(date))->setText(kept);
        }
        typeText(w->box("txt薪資月份"), QStringLiteral("9912"));
        pressOn(w, Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("「薪資月份」日期輸入錯誤!"));
        QCOMPARE(QApplication::focusWidget(), w->box("txt薪資月份"));
        typeText(w->box("txt薪資月份"), QStringLiteral("1040805"));
        typeText(w->box("txt傳票日期"), QStringLiteral("1040732"));
        pressOn(w, Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("「傳票日期」日期輸入錯誤!"));
        QCOMPARE(msg.lastTitle(), QStringLiteral("錯誤"));
        // A 6-character date gets its leading zero first.
        typeText(w->box("txt傳票日期"), QStringLiteral("990731"));
        QCOMPARE(storedPayRecords(), 0);

        // An account not in the chart: the list opens with the text; closed without a choice, box and name empty.
        testsupport::onNextModal([](QDialog* l) {
            QCOMPARE(l->objectName(), QStringLiteral("frm會計科目輔助視窗"));
            l->reject();
        });
        enterText(w->accountField(0)->box(), QStringLiteral("62x"));
        QVERIFY(w->accountField(0)->code().isEmpty());
        QVERIFY(w->accountField(0)->name().isEmpty());
        enterText(w->accountField(0)->box(), QStringLiteral("6201"));
        QCOMPARE(w->accountField(0)->name(), QStringLiteral("薪資"));

        // The lookup button: closed without a choice nothing changes; a choice fills box and name.
        auto* pick = w->findChild<QPushButton*>(QStringLiteral("scmd會計科目(1)"));
        testsupport::onNextModal([](QDialog* l) { l->reject(); });
        pick->click();
        QCOMPARE(w->accountField(1)->code() + w->accountField(1)->name(), QStringLiteral("1102銀行存款"));
        w->box("txt備註")->setFocus();
        testsupport::onNextModal([](QDialog* l) { QTest::keyClick(l->findChild<ui::ListGrid*>(), Qt::Key_Return); });
        pick->click();
        QCOMPARE(w->accountField(1)->code() + w->accountField(1)->name(), QStringLiteral("1101現金"));
        QCOMPARE(w->focusWidget(), w->accountField(1)->box());
        enterText(w->accountField(1)->box(), QStringLiteral("1102"));

        msg.clear();
        pressOn(w, Qt::Key_F8);
        QCOMPARE(msg.texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(storedPayRecords(), 1);
        const auto v = accounting::ReadPostedVoucher(QStringLiteral("薪1040805E001"));
        QVERIFY(v);
        QCOMPARE(v->date, QStringLiteral("0990731"));
        QCOMPARE(v->lines.first().debit.amount, 31500.0);
        QCOMPARE(v->lines.first().debit.description, QStringLiteral("1040805,王大明"));
        QCOMPARE(ReadPayRecord(QStringLiteral("1040805E001"))->value("加項1"), QStringLiteral("交通費"));
        // The next new record: same pay date, the accounts just used.
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        QVERIFY(text(w, "txt員工代號").isEmpty());
        QCOMPARE(text(w, "txt薪資月份"), QStringLiteral("1040805"));
        QCOMPARE(w->accountField(1)->code(), QStringLiteral("1102"));
        // The same employee and pay date again.
        enterText(w->employeeField()->box(), QStringLiteral("E001"));
        msg.clear();
        pressOn(w, Qt::Key_F8);
        QCOMPARE(msg.last(), QStringLiteral("薪資月份、員工重複!"));
        QCOMPARE(msg.lastTitle(), QStringLiteral("儲存錯誤"));

        // Toolbar2: the dialog refuses a code no account has, then takes the credit account
        // 1101 typed without Enter.
        testsupport::onNextModal([&msg](QDialog* d) {
            auto* dlg = qobject_cast<accounting::DefaultAccountsDialog*>(d);
            QVERIFY(dlg);
            QCOMPARE(dlg->codeBox(1)->text(), QStringLiteral("1102"));
            typeText(dlg->codeBox(1), QStringLiteral("1109"));
            dlg->confirm();
            QCOMPARE(msg.last(), QStringLiteral("會計科目「1109」不存在, 請重新輸入「貸方科目」!"));
            QVERIFY(dlg->isVisible());
            typeText(dlg->codeBox(1), QStringLiteral("1101"));
            dlg->confirm();
        });
        w->accountsBar()->actions().first()->trigger();
        QCOMPARE(w->accountField(1)->code() + w->accountField(1)->name(), QStringLiteral("1101現金"));

        // Edit the newest record: the net changes, the voucher keeps its ID.
        w->clickButton("edit");
        QCOMPARE(w->ShownPayNumber(), QStringLiteral("1040805E001"));
        typeText(w->box("txt其他加項"), QStringLiteral("100"));
        QCOMPARE(text(w, "txt實發金額"), QStringLiteral("31600"));
        msg.clear();
        pressOn(w, Qt::Key_F8);
        QCOMPARE(msg.texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        const auto edited = accounting::ReadPostedVoucher(QStringLiteral("薪1040805E001"));
        QCOMPARE(edited->id, v->id);
        QCOMPARE(edited->lines.first().credit.amount, 31600.0);
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        // Another station changes it: the save from this screen is refused.
        db::exec(QStringLiteral(R"(UPDATE "發薪資料" SET "備註" = 'x')"));
        typeText(w->box("txt其他加項"), QStringLiteral("200"));
        msg.clear();
        pressOn(w, Qt::Key_F8);
        QCOMPARE(msg.lastTitle(), QStringLiteral("更新錯誤"));
        QVERIFY(msg.last().contains(db::StaleRecord::changedMessage()));
        QCOMPARE(accounting::ReadPostedVoucher(QStringLiteral("薪1040805E001"))->lines.first().credit.amount, 31600.0);
    }

    // The net pay the pay calculation works out is shown and stored whole, and booked whole;
    // where its box cannot hold it, the save is refused with one message naming it and nothing
    // is stored (30000 + 1200 + 12 + 300 + 15 less the insurance and 5 borrowed).
    void workedOutNetPayWholeOrRefused_data() {
        QTest::addColumn<QString>("insurance");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("eleven places refused") << "1234567890"
                                               << ""
                                               << "「實發金額」算出的 -1234536368 已超過欄位長度, 無法儲存!";
        QTest::newRow("ten places stored whole") << "123456789"
                                                 << "-123425267"
                                                 << "";
    }
    void workedOutNetPayWholeOrRefused() {
        QFETCH(QString, insurance);
        QFETCH(QString, net);
        QFETCH(QString, refusal);
        ScriptedMessages msg;
        PayRunWindow* w = openPayWindow();
        QVERIFY(w);
        enterText(w->employeeField()->box(), QStringLiteral("E001"));
        for (const auto& [box, typed] :
             {std::pair{"txt勞保費", insurance}, std::pair{"txt職務加給", QStringLiteral("12")},
              std::pair{"txt其他加項", QStringLiteral("15")}, std::pair{"txt借支", QStringLiteral("5")}})
            typeText(w->box(QString::fromUtf8(box)), typed);
        QCOMPARE(text(w, "txt實發金額"), net); // whole, or not at all: never cut to its ten places
        msg.clear();
        pressOn(w, Qt::Key_F8);
        if (!refusal.isEmpty()) {
            QCOMPARE(msg.texts(), QStringList{refusal});
            QCOMPARE(QApplication::focusWidget(), w->box("txt借支"));
            QCOMPARE(storedPayRecords(), 0);
            QVERIFY(!accounting::ReadPostedVoucher(QStringLiteral("薪1040805E001")));
            return;
        }
        QCOMPARE(msg.texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(ReadPayRecord(QStringLiteral("1040805E001"))->value("實發金額"), net);
        QCOMPARE(accounting::ReadPostedVoucher(QStringLiteral("薪1040805E001"))->lines.first().debit.amount,
                 net.toDouble());
    }

    void nameEditors_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("additions");
        QTest::addColumn<bool>("deductions");
        QTest::newRow("characters 8 and 9 set") << "000000011" << true << true;
        QTest::newRow("characters 8 and 9 cleared") << "111111100" << false << false;
        QTest::newRow("character 8 only") << "00000001" << true << false;
    }
    void nameEditors() {
        QFETCH(QString, rights);
        QFETCH(bool, additions);
        QFETCH(bool, deductions);
        ScriptedMessages msg;
        QWidget* a = open(QStringLiteral("m加項自訂項目"), QStringLiteral("frm加項自訂項目"), rights);
        QCOMPARE(a != nullptr && a->isVisible(), additions);
        QWidget* d = open(QStringLiteral("m減項自訂項目"), QStringLiteral("frm減項自訂項目"), rights);
        QCOMPARE(d != nullptr && d->isVisible(), deductions);
        if (!additions || !deductions) QCOMPARE(msg.last(), QStringLiteral("你的權限無法使用該項功能!"));
        if (a && additions) {
            QCOMPARE(a->windowTitle(), QStringLiteral("加項自訂項目"));
            QCOMPARE(a->findChild<QLineEdit*>(QStringLiteral("txt加項(0)"))->text(), QStringLiteral("交通費"));
            testsupport::screenshot(a, QStringLiteral("pay_item_names.png"));
        }
    }

    void renameAnItem() {
        ScriptedMessages msg;
        auto* a = qobject_cast<PayItemWindow*>(open(QStringLiteral("m加項自訂項目"), QStringLiteral("frm加項自訂項目")));
        QVERIFY(a);
        QCOMPARE(ui::boxLength(a->nameBox(1)), 10);
        typeText(a->nameBox(0), QStringLiteral("   "));
        QTest::keyClick(a->nameBox(0), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), a->nameBox(1));
        typeText(a->nameBox(1), QStringLiteral("伙食津貼"));
        pressOn(a, Qt::Key_F8);
        QCOMPARE(msg.texts(), QStringList{"資料儲存完畢!"});
        QVERIFY(a->isVisible()); // stays open
        // Esc closes at once, dropping typing.
        typeText(a->nameBox(1), QStringLiteral("xx"));
        QPointer<QWidget> guard(a);
        pressOn(a, Qt::Key_Escape);
        QVERIFY(!guard || !guard->isVisible());
        QCOMPARE(msg.texts(), QStringList{"資料儲存完畢!"});

        PayRunWindow* w = openPayWindow();
        QVERIFY(w);
        QVERIFY(!w->box("txt加項1")->isVisible());
        QVERIFY(w->box("txt加項2")->isVisible());
        QCOMPARE(w->label("lbl加項2")->text(), QStringLiteral("伙食津貼:"));

        // Another station renamed meanwhile: this editor's save is refused.
        auto* d = qobject_cast<PayItemWindow*>(open(QStringLiteral("m減項自訂項目"), QStringLiteral("frm減項自訂項目")));
        db::exec(QStringLiteral(R"(INSERT INTO "自訂減項" ("減項1", "減項2") VALUES ('罰款', ''))"));
        typeText(d->nameBox(0), QStringLiteral("借支"));
        msg.clear();
        pressOn(d, Qt::Key_F8);
        QCOMPARE(msg.lastTitle(), QStringLiteral("儲存錯誤"));
        QVERIFY(msg.last().contains(db::StaleRecord::changedMessage()));
    }
};

ZANTHE_TEST_CLASS(PaySaveWindowTest)
#include "pay_save_window_test.moc"
