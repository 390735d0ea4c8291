// The maintenance runs reached from the main screen through the maintenance window,
// driven offscreen: the accounts rebuild, the master-file text export, the
// receivables workbook and the conversion of an older database.

#include "access_fixtures.h"
#include "admin/passwords.h"
#include "app/main_screen.h"
#include "app/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

using namespace app;

namespace {

// No length is passed, so the text must end in a null character, as a u"" literal does.
QString s(const char16_t* t) {
    return QString::fromUtf16(t);
}

int rows(const QString& table) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(table))).toInt();
}

// Acts on the next file dialog (a message box or the calling dialog may be modal first).
void onNextFileDialog(std::function<void(QFileDialog*)> act) {
    // The timer has no parent. It goes on the pending list so that one still waiting when a test
    // ends can be dropped in cleanup().
    auto* poll = new QTimer;
    testsupport::pendingModalHandlers().append(poll);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // While something else is the active modal widget this tick does nothing, and the next
        // one, 20 ms later, looks again.
        if (!d) return;
        // Stopped and taken off the list before act runs, because act may enter another event
        // loop, where a further tick would run it a second time. deleteLater keeps the timer, and
        // with it this closure and its act, alive until control is back in the event loop.
        poll->stop();
        testsupport::pendingModalHandlers().removeAll(poll);
        poll->deleteLater();
        act(d);
    });
    poll->start(20);
}

// The codes and short names are what the tests look for later: customer 007 with Lee becomes the
// line start "007,Lee," in the export.
void seed() {
    testsupport::insertRow(s(u"使用者資料"), {s(u"使用者"), s(u"管理者")},
                           QStringList{QStringLiteral("boss"), QStringLiteral("Y")});
    testsupport::insertRow(s(u"公司基本資料"), {s(u"公司名稱")}, QStringList{QStringLiteral("ABCDE")});
    testsupport::insertRow(s(u"客戶資料"), {s(u"客戶代號"), s(u"客戶簡稱")},
                           QStringList{QStringLiteral("007"), QStringLiteral("Lee")});
    testsupport::insertRow(s(u"廠商資料"), {s(u"廠商代號"), s(u"廠商簡稱")},
                           QStringList{QStringLiteral("V1"), QStringLiteral("Wu")});
    testsupport::insertRow(s(u"業務資料"), {s(u"業務員代號"), s(u"業務員名稱")},
                           QStringList{QStringLiteral("S1"), QStringLiteral("Chen")});
    // A month billed through finishing work.
    testsupport::insertRow(s(u"訂單作業"), {s(u"訂單單號"), s(u"客戶代號")},
                           QStringList{QStringLiteral("K1"), QStringLiteral("007")});
    // K1 ties this line to the order above and so to customer 007. Nothing is put into 請款銷帳單,
    // whose count accountsRebuild() checks.
    testsupport::insertRow(s(u"訂單頭手"), {s(u"訂單單號"), s(u"請款年月"), s(u"小計")},
                           QVariantList{QStringLiteral("K1"), QStringLiteral("11401"), 1000});
}

} // namespace

// Each test makes its own MainScreen, opens the maintenance window from it and clicks one button
// there. A click that leads to a modal dialog does not return until the dialog is closed, so the
// code that works the dialog is registered beforehand and the results are checked after the click.
class MaintenanceRunsWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Hashing is set to its lowest cost because conversionOfAnOlderFile() has a real password
    // hashed and then matched.
    void initTestCase() {
        registerWindowFactories();
        admin::useMinimumHashCostForTests();
    }
    // The base class goes first because seed() needs its database. HOME is kept, then pointed to
    // the scratch folder with a Documents folder in it, so that the workbook's default path falls
    // there and not in the home of whoever runs the tests.
    void init() {
        testsupport::DbTestCase::init();
        home_ = qgetenv("HOME");
        qputenv("HOME", testsupport::scratchDir().toUtf8());
        QDir(testsupport::scratchDir()).mkpath(QStringLiteral("Documents"));
        seed();
        app::state().UserRights.CurrentUserName = QStringLiteral("boss");
        app::state().UserRights.DetailRightsMaintenance = QStringLiteral("11");
    }
    // Waiting handlers are dropped first, so that none fires while windows are taken down.
    // Deleting a null pointer does nothing, so a test that left no window open passes through here
    // as well.
    void cleanup() {
        testsupport::dropPendingModalHandlers();
        delete openInstance(QStringLiteral("frm系統維護作業"));
        delete MainScreen::instance();
        qputenv("HOME", home_);
        testsupport::DbTestCase::cleanup();
    }
    void accountsRebuild_data();
    void accountsRebuild();
    void masterExport_data();
    void masterExport();
    void receivablesWorkbookWithDefaultPath();
    void conversionOfAnOlderFile();

private:
    // Goes the user's way, through the menu action, then fetches the window from the registry by
    // name. The callers check the pointer, which is null when the window did not open.
    QWidget* openMaintenance(MainScreen& m) {
        m.findChild<QAction*>(QStringLiteral("m系統維護設定"))->trigger();
        return openInstance(QStringLiteral("frm系統維護作業"));
    }
    QByteArray home_;
};

void MaintenanceRunsWindowTest::accountsRebuild_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void MaintenanceRunsWindowTest::accountsRebuild() {
    QFETCH(bool, yes);
    ScriptedMessages boxes;
    // One answer for the one question: yes lets the rebuild run and report its end, no leaves the
    // question as the single text.
    boxes.answers = {yes};
    MainScreen m;
    QWidget* w = openMaintenance(m);
    QVERIFY(w);
    w->findChild<QPushButton*>(QStringLiteral("scmd帳款重整"))->click();
    QStringList expected{s(u"執行前請先確認其他人都離開本系統,確定執行帳款重整?")};
    if (yes) expected << s(u"帳款重整完畢!");
    QCOMPARE(boxes.texts(), expected);
    // The billed month has its ledger row only after a rebuild.
    QCOMPARE(rows(s(u"請款銷帳單")), yes ? 1 : 0);
}

// The option completes the radio button's name, so 1 picks opt匯出資料_1. The start column holds the
// first fields of the row seed() put into that table.
void MaintenanceRunsWindowTest::masterExport_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("customers") << 0 << s(u"客戶.TXT") << QByteArray("007,Lee,");
    QTest::newRow("vendors") << 1 << s(u"廠商.TXT") << QByteArray("V1,Wu,");
    QTest::newRow("staff") << 2 << s(u"業務員.TXT") << QByteArray("S1,Chen,");
}

void MaintenanceRunsWindowTest::masterExport() {
    QFETCH(int, option);
    QFETCH(QString, file);
    QFETCH(QByteArray, start);
    const QString folder = QDir(testsupport::scratchDir()).filePath(QStringLiteral("out"));
    QDir().mkpath(folder);
    ScriptedMessages boxes;
    MainScreen m;
    QWidget* w = openMaintenance(m);
    QVERIFY(w);
    QString proposed;
    // Registered before the click on scmd資料匯出, which stays inside the dialog until it closes. The
    // captures by reference hold because this function is still waiting in that click when the
    // code runs.
    testsupport::onNextModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QStringLiteral("frm資料匯出"));
        d->findChild<QRadioButton*>(QStringLiteral("opt匯出資料_%1").arg(option))->click();
        // Registered ahead of scmd確定, whose click opens the file dialog on top of this one and
        // comes back once it is accepted; scmd離開 then closes the export dialog.
        onNextFileDialog([&](QFileDialog* f) {
            // Read before the next two lines replace the selection, so it is the name the program
            // proposed.
            proposed = f->selectedFiles().value(0);
            f->setDirectory(folder);
            f->selectFile(QDir(folder).filePath(file));
            // accept() is protected in QFileDialog but public in QDialog. The cast reaches it, and
            // as it is virtual the file dialog's own version still runs.
            static_cast<QDialog*>(f)->accept();
        });
        d->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
        d->findChild<QPushButton*>(QStringLiteral("scmd離開"))->click();
    });
    w->findChild<QPushButton*>(QStringLiteral("scmd資料匯出"))->click();
    QCOMPARE(QFileInfo(proposed).fileName(), file);
    QCOMPARE(boxes.texts(), QStringList{s(u"資料匯出至檔案完畢!")});
    QFile out(QDir(folder).filePath(file));
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    // The line break put in front lets the file's first line match too, while the same text in the
    // middle of a line does not count.
    QVERIFY(("\r\n" + bytes).contains("\r\n" + start)); // a line of its own
    QVERIFY(bytes.endsWith("\r\n"));
}

void MaintenanceRunsWindowTest::receivablesWorkbookWithDefaultPath() {
    ScriptedMessages boxes;
    MainScreen m;
    QWidget* w = openMaintenance(m);
    QVERIFY(w);
    QString path;
    testsupport::onNextModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QStringLiteral("frm系統維護作業_轉Excel"));
        path = d->findChild<QLineEdit*>(QStringLiteral("txt存放Excel檔路徑"))->text();
        d->findChild<QPushButton*>(QStringLiteral("scmd開始"))->click();
        d->findChild<QPushButton*>(QStringLiteral("scmd離開"))->click();
    });
    w->findChild<QPushButton*>(QStringLiteral("scmd轉出QUELM明細表"))->click();
    QCOMPARE(boxes.titles(), QStringList{s(u"轉Excel成功")});
    const QString shown = boxes.texts().value(0);
    QVERIFY2(shown.startsWith(s(u"檔案存放在：")), qPrintable(shown));
    // The prefix 檔案存放在： is six characters long, so mid(6) leaves just the path.
    const QString written = shown.mid(6);
    QVERIFY(written.endsWith(s(u"QUELM明細表-") + core::TodayRoc() + QStringLiteral(".xlsx")));
    QVERIFY(written.startsWith(testsupport::scratchDir()));
    QVERIFY(QFile::exists(written));
    QCOMPARE(path, written);
}

void MaintenanceRunsWindowTest::conversionOfAnOlderFile() {
    const QString file = testsupport::accessFixture(QStringLiteral("jet4-access2000-empty.mdb"));
    ZANTHE_NEED_FIXTURE(file);
    ScriptedMessages boxes;
    MainScreen m;
    QWidget* w = openMaintenance(m);
    QVERIFY(w);
    bool closed = false;
    QString askedName;
    // Two handlers, one inside the other: the outer works the conversion dialog and, before it
    // clicks scmd開始, registers the inner one for the password dialog that this click brings up.
    testsupport::onNextModal([&](QDialog* d) {
        QCOMPARE(d->objectName(), QStringLiteral("frm資料轉檔"));
        d->findChild<QLineEdit*>(QStringLiteral("txt舊資料庫路徑"))->setText(file);
        // The new administrator's password, asked with the first-start dialog.
        testsupport::onNextModal([&](QDialog* ask) {
            QCOMPARE(ask->objectName(), QStringLiteral("frm設定管理者"));
            auto* name = ask->findChild<QLineEdit*>(QStringLiteral("txt使用者"));
            askedName = name->text();
            QVERIFY(name->isReadOnly());
            testsupport::screenshot(ask, QStringLiteral("conversion_admin_password.png"));
            ask->findChild<QLineEdit*>(QStringLiteral("txt密碼"))->setText(QStringLiteral("pw-1"));
            ask->findChild<QLineEdit*>(QStringLiteral("txt確認密碼"))->setText(QStringLiteral("pw-2"));
            ask->findChild<QPushButton*>(QStringLiteral("cmd確定"))->click(); // differ: stays open
            QVERIFY(ask->isVisible());
            ask->findChild<QLineEdit*>(QStringLiteral("txt確認密碼"))->setText(QStringLiteral("pw-1"));
            ask->findChild<QPushButton*>(QStringLiteral("cmd確定"))->click();
        });
        d->findChild<QPushButton*>(QStringLiteral("scmd開始"))->click();
        // The conversion closes the dialog itself, with no click on a button to leave. Though
        // hidden, the dialog still exists here, so its bar and label can be read.
        closed = !d->isVisible();
        auto* bar = d->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("lbl總進度"))->text(), QStringLiteral("100 %"));
    });
    w->findChild<QPushButton*>(QStringLiteral("scmd資料轉檔"))->click();
    QVERIFY(closed);
    QCOMPARE(askedName, QStringLiteral("admin"));
    const QStringList texts = boxes.texts();
    // The count is checked first: a failed check leaves the function, and the indexing below needs
    // three texts.
    QVERIFY2(texts.size() == 3, qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(texts[0], s(u"兩次輸入的密碼不同, 請重新輸入!"));
    QCOMPARE(texts[1], s(u"資料轉檔完畢！"));
    QVERIFY(texts[2].startsWith(s(u"為了加強軟體細部權限控管功能，")));
    // Every table emptied; the one user is the new administrator, password stored hashed.
    QCOMPARE(rows(s(u"客戶資料")), 0);
    QCOMPARE(rows(s(u"請款明細表")), 0);
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "使用者", "密碼", "管理者" FROM "使用者資料")"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString().trimmed(), QStringLiteral("admin"));
    // The two checks belong together: the stored text has the form of a hash, and pw-1, the
    // password finally confirmed, matches it.
    QVERIFY(admin::IsHashedPassword(q.value(1).toString()));
    QVERIFY(admin::PasswordMatches(QStringLiteral("pw-1"), q.value(1).toString()));
    QCOMPARE(q.value(2).toString(), QStringLiteral("Y"));
    // No second row, so boss from seed() is gone.
    QVERIFY(!q.next());
    QCOMPARE(app::state().UserRights.AdminUserName, QStringLiteral("admin"));
}

ZANTHE_TEST_CLASS(MaintenanceRunsWindowTest)
#include "maintenance_runs_window_test.moc"
