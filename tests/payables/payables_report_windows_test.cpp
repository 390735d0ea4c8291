// The payables by month and notes payable windows, opened from the main screen
// and driven offscreen.

#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "payables_report_fixtures.h"
#include "report/deliver.h"
#include "report/page.h"
#include "scripted_messages.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace payables_fixtures;

namespace {

// Takes the place of the real delivery while it lives and records each document with its preview
// flag. The hook holds this object's address, so the destructor has to remove it, and the object
// must be neither copied nor doubled: a second one would take over the hook and clear it at its
// end.
struct Delivered {
    QList<report::Document> docs;
    QList<bool> previews;
    Delivered() {
        report::setDeliveryForTests([this](const report::Document& d, bool preview, QWidget*) {
            docs << d;
            previews << preview;
        });
    }
    ~Delivered() { report::setDeliveryForTests({}); }
};

// Searches the whole tree below the window by object name. The warning names a control that is
// missing or of another type before the caller goes on with the null pointer.
template <class T> T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qWarning("no control %s", qPrintable(name));
    return c;
}

// Sends a real mouse click, so a disabled button does not react, just as for a user.
void click(QWidget* w, const QString& name) {
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}

// The group has to be clicked first, because the icon number counts within the group on show. The
// rights are set to twenty ones before that, so they do not stand in the way of the icon.
QWidget* openFromIcon(app::MainScreen& m, int icon, const QString& window) {
    app::state().UserRights.DetailRightsPayables = QString(20, u'1');
    m.clickGroup(QStringLiteral("應付帳款"));
    m.clickIcon(icon);
    return app::openInstance(window);
}

} // namespace

class PayablesReportWindowsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        app::registerWindowFactories();
        // 2024 is a leap year, so the notes window's default range ends on 1130229 and 1130230 is
        // a date that does not exist.
        core::setTodayForTests(QDate(2024, 2, 20)); // ROC 113/02
    }

    // One window goes through a refused run, a printed one and a stopped one. The count of sent
    // documents carries over from step to step.
    void payablesByMonthFromItsIcon() {
        ScriptedMessages boxes;
        Delivered sent;
        payablesYear();
        app::MainScreen m;
        QWidget* w = openFromIcon(m, 2, QStringLiteral("frm應付帳齡分析"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("應付帳齡分析"));
        QLineEdit* from = child<QLineEdit>(w, QStringLiteral("txt請款年月_起"));
        // Waits for the defaults before any box is read or changed. Text set earlier could be
        // overwritten by the late filling.
        QTRY_COMPARE(from->text(), QStringLiteral("11302"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txt請款年月_末"))->text(), QStringLiteral("11302"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txt廠商代號(0)"))->text(), QStringLiteral("V1"));
        // The default range runs from the first vendor to the last, so the second label shows V3's
        // short name.
        QCOMPARE(child<QLabel>(w, QStringLiteral("lbl廠商簡稱(1)"))->text(), QStringLiteral("油墨"));
        QVERIFY(child<QRadioButton>(w, QStringLiteral("sopt條件設定(2)"))->isChecked());
        testsupport::screenshot(w, QStringLiteral("payables_age.png"));
        // A bad month is refused with the focus on its box.
        from->setText(QStringLiteral("11313"));
        // Month 13 makes 11313 invalid, and the run stops before anything is delivered.
        click(w, QStringLiteral("ssc預覽列印"));
        QCOMPARE(boxes.last(), QStringLiteral("「付款年月」日期輸入錯誤!"));
        QVERIFY(sent.docs.isEmpty());
        // 折讓表 in 表2 over the quarter: the months with an allowance, with their
        // cheques.
        from->setText(QStringLiteral("11301"));
        child<QLineEdit>(w, QStringLiteral("txt請款年月_末"))->setText(QStringLiteral("11303"));
        // click() acts like the user and emits clicked(), which setChecked() would not do.
        child<QRadioButton>(w, QStringLiteral("sopt條件設定(3)"))->click();
        child<QRadioButton>(w, QStringLiteral("sopt選擇報表(1)"))->click();
        click(w, QStringLiteral("ssc預覽列印"));
        // Exactly one document, so the refused run before it has left nothing behind.
        QCOMPARE(sent.docs.size(), 1);
        QVERIFY(sent.previews.first());
        const QStringList texts = sent.docs.first().texts(1);
        QVERIFY(texts.contains(QStringLiteral("折讓")));
        QVERIFY(texts.contains(QStringLiteral("支票號碼")));
        // C2 paid part of V1's 11301, a month that also has an allowance of 100, so its cheque is
        // listed. V3 is there for its 80 allowed in 11303, while V2 has no allowance at all and
        // must be missing.
        QVERIFY(texts.contains(QStringLiteral("C2")));
        QVERIFY(texts.contains(QStringLiteral("V3")));
        QVERIFY(!texts.contains(QStringLiteral("V2")));
        // A vendor box naming nobody stops the run.
        child<QLineEdit>(w, QStringLiteral("txt廠商代號(1)"))->setText(QStringLiteral("ZZ"));
        click(w, QStringLiteral("ssc預覽列印"));
        // Still the one document from before, and the message names the code that was not found.
        QCOMPARE(sent.docs.size(), 1);
        QVERIFY(boxes.last().contains(QStringLiteral("ZZ")));
        w->close();
    }

    // The drop text is the object's kind with its quoted name and is placed straight after DROP.
    // The two rows break different stages of the same run, and the title tells which stage failed.
    void failuresTitled_data() {
        QTest::addColumn<QString>("drop");
        QTest::addColumn<QString>("title");
        // The purchases feed the refill of the work table, so the run fails before it gets to
        // reading the report.
        QTest::newRow("the refill fails") << "TABLE \"材料入庫資料\""
                                          << "處理付款資料錯誤";
        // The refill gets by without the payment lines. They are missed only when the report is
        // read, which has its own title.
        QTest::newRow("the read fails") << "TABLE \"付款銷帳明細\""
                                        << "印表錯誤";
    }
    void failuresTitled() {
        QFETCH(QString, drop);
        QFETCH(QString, title);
        ScriptedMessages boxes;
        Delivered sent;
        payablesYear();
        // The table is dropped after the seeding, which still has to write to it. PostgreSQL
        // refuses to drop a table that views depend on unless CASCADE is given, so it is added for
        // that backend alone.
        db::exec(QStringLiteral("DROP ") + drop +
                 (db::backend() == db::Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
        std::unique_ptr<QWidget> w(app::createWindow(QStringLiteral("frm應付帳齡分析")));
        w->show();
        QTRY_COMPARE(child<QLineEdit>(w.get(), QStringLiteral("txt請款年月_起"))->text(),
                     QStringLiteral("11302"));
        click(w.get(), QStringLiteral("ssc列印"));
        // The title is what sets the two failures apart. In both cases nothing may be delivered.
        QCOMPARE(boxes.lastTitle(), title);
        QVERIFY(sent.docs.isEmpty());
    }

    void notesPayableFromItsIcon() {
        ScriptedMessages boxes;
        Delivered sent;
        payablesYear();
        app::MainScreen m;
        QWidget* w = openFromIcon(m, 4, QStringLiteral("frm應付票據明細"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("應付票據明細"));
        QLineEdit* from = child<QLineEdit>(w, QStringLiteral("txt日期_起"));
        QLineEdit* to = child<QLineEdit>(w, QStringLiteral("txt日期_末"));
        // The range defaults to the first and last day of the current month, here the 29 days of
        // February 113.
        QTRY_COMPARE(from->text(), QStringLiteral("1130201"));
        QCOMPARE(to->text(), QStringLiteral("1130229"));
        QLabel* caption = child<QLabel>(w, QStringLiteral("lbl銷帳日(0)"));
        QCOMPARE(caption->text(), QStringLiteral("付 款 日:"));
        // Choosing the second report changes what the date range means, from payment date to due
        // date, and the caption has to follow at once.
        child<QRadioButton>(w, QStringLiteral("sopt選擇報表(1)"))->click();
        QCOMPARE(caption->text(), QStringLiteral("到 期 日:"));
        testsupport::screenshot(w, QStringLiteral("notes_payable.png"));
        // 30 February passes as seven digits but is no calendar date, so the check has to look at
        // the day within its month.
        to->setText(QStringLiteral("1130230"));
        click(w, QStringLiteral("ssc預覽列印"));
        QCOMPARE(boxes.last(), QStringLiteral("「日期」輸入錯誤!"));
        QCOMPARE(boxes.lastTitle(), QStringLiteral("錯誤"));
        QVERIFY(sent.docs.isEmpty());
        // By due date up to March; a 6-digit date gets its leading zero.
        from->setText(QStringLiteral("990101"));
        to->setText(QStringLiteral("1130331"));
        click(w, QStringLiteral("ssc預覽列印"));
        // The box itself is rewritten, not just the value used. As text 990101 would sort after
        // 1130331, while 0990101 sorts before it.
        QCOMPARE(from->text(), QStringLiteral("0990101"));
        QCOMPARE(sent.docs.size(), 1);
        const QStringList texts = sent.docs.first().texts(1);
        QVERIFY(texts.contains(QStringLiteral("到期日起迄：")));
        // The printed form drops the leading zero again: 0990101 appears as 99/01/01.
        QVERIFY(texts.contains(QStringLiteral("99/01/01")));
        // The due dates 0990101, 1130315 and 1130320 all lie between 0990101 and 1130331, so all
        // three cheques must be listed.
        for (const char* cheque : {"D1", "C1", "C2"})
            QVERIFY(texts.contains(QString::fromUtf8(cheque)));
        w->close();
    }
};

ZANTHE_TEST_CLASS(PayablesReportWindowsTest)
#include "payables_report_windows_test.moc"
