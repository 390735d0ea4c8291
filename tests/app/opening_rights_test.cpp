// Every control that opens another function's window or report tests its right in the one
// opening routine, on a small shop:
// - the controls known to open one, each with the right the main screen takes for the same
//   window: without that one character nothing opens and the refusal shows; with it the
//   routine lets it open;
// - every button and toolbar key of every window the main screen opens and of every dialog
//   they open, clicked by a clerk who has no right at all: no window of a function shows
//   unless the routine let it (only those needing no right), so a new button that opens a
//   window by another path fails here.

#include "admin/catalogue.h"
#include "admin/window_registry.h"
#include "app_testkit.h"
#include "core/rights.h"
#include "core/state.h"
#include "opened_dialogs.h"
#include "opening_watch.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/record_window.h"
#include "ui/windows.h"
#include "window_helpers.h"
#include "window_walk.h"

#include <QAbstractButton>
#include <QAbstractPrintDialog>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

// Every detail text of the logged-in clerk: `detail` for every group, or with one character
// of one group taken away.
void giveRights(const QString& detail, int group = -1, int position = 0) {
    auto& r = app::state().UserRights;
    r.CurrentUserName = QStringLiteral("clerk");
    r.AdminUserName.clear();
    for (int g = 0; g < int(core::kRightGroups.size()); ++g) {
        const auto& kind = core::kRightGroups[size_t(g)];
        QString text = detail;
        if (g == group) text[position - 1] = u'0';
        r.*kind.detail = text;
        r.*kind.right = core::RightsSummary(text);
    }
}
const QString kAll = QString(20, u'1');
const QString kNone = QString(20, u'0');

// A mail draft or a document the desktop would open goes nowhere.
class DesktopSink : public QObject {
    Q_OBJECT
public:
    DesktopSink() {
        for (const char* scheme : {"mailto", "file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "take");
    }
    ~DesktopSink() override {
        for (const char* scheme : {"mailto", "file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
public Q_SLOTS:
    void take(const QUrl&) {}
};

// The controls a clerk clicks in `window`: its toolbar keys and menu items, and its push and
// tool buttons that stand for no key (not the options, not the parts of lists and boxes).
// Not the calculator key: it starts a program of the desktop.
QList<QPointer<QObject>> controlsOf(QWidget* window) {
    QList<QPointer<QObject>> controls;
    QList<QAction*> actions;
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->isSeparator() || a->menu() || a->objectName() == u"算盤") continue;
        actions << a;
        controls << a;
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || b->window() != window ||
            walk::insideView(b, window) || b->objectName() == u"算盤")
            continue;
        if (auto* t = qobject_cast<QToolButton*>(b);
            t && t->defaultAction() && actions.contains(t->defaultAction()))
            continue;
        controls << b;
    }
    return controls;
}

QString controlName(const QObject* c) {
    if (auto* a = qobject_cast<const QAction*>(c))
        return a->objectName().isEmpty() ? a->text().trimmed() : a->objectName();
    auto* b = static_cast<const QAbstractButton*>(c);
    return b->objectName().isEmpty() ? b->text().trimmed() : b->objectName();
}

void press(QObject* control) {
    if (auto* a = qobject_cast<QAction*>(control)) {
        if (a->isEnabled()) a->trigger();
    } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        if (b->isEnabled()) b->click();
    }
}

// What a click left open beside the window under test: closed (a question answered no
// leaves it to be hidden and released).
void closeLeftOpen(const QList<QPointer<QWidget>>& before, QWidget* under) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == under || !w->isVisible() || before.contains(w) || w->windowType() == Qt::Popup ||
            w->windowType() == Qt::ToolTip)
            continue;
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
        if (w->isVisible()) {
            w->hide();
            w->deleteLater();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QAction* actionIn(QWidget* window, const QString& key) {
    for (QAction* a : window->findChildren<QAction*>(key))
        if (!a->isSeparator()) return a;
    return nullptr;
}
void pressKey(QWidget* window, const QString& key) {
    if (QAction* a = actionIn(window, key))
        a->trigger();
    else if (auto* b = window->findChild<QAbstractButton*>(key))
        b->click();
    else
        QFAIL(qPrintable(QStringLiteral("no control %1 in %2").arg(key, walk::nameOf(window))));
}

// Where a control stands: a window the main screen opens, a dialog a window opens (as
// opened_dialogs.h makes it), or a dialog a routine runs modally.
enum class Opener { Window, Dialog, Routine };

struct OpeningControl {
    const char* tag;
    Opener opener;
    const char16_t* openerName;
    const char16_t* control;
    const char16_t* target;          // the window (or the function's window, for a report) it opens
    const char16_t* first = nullptr; // a key pressed before, where the control waits for it
    bool report = false;             // prints the function's report, opens no window of it
};

// Every control that opens a window or report of another function, with what it opens.
const OpeningControl kOpeningControls[] = {
    {"customer: mail list", Opener::Window, u"frm客戶管理系統", u"郵件", u"frm大宗郵件明細"},
    {"vendor: mail list", Opener::Window, u"frm廠商管理系統", u"郵件", u"frm大宗郵件明細_廠商"},
    {"order: customer", Opener::Window, u"frm訂單作業系統", u"客戶", u"frm客戶管理系統"},
    {"order: schedule", Opener::Window, u"frm訂單作業系統", u"排程", u"frm排程作業系統"},
    {"order: receiving", Opener::Window, u"frm訂單作業系統", u"收紙版", u"frm收紙收版作業"},
    {"order: unfinished", Opener::Window, u"frm訂單作業系統", u"未完工", u"frm未完工明細表"},
    {"order: text message", Opener::Window, u"frm訂單作業系統", u"發簡訊", u"frm手機簡訊作業1"},
    {"order: pricing (F6)", Opener::Window, u"frm訂單作業系統", u"印工", u"frm訂單印工", u"edit"},
    {"quotation: customer", Opener::Window, u"frm報價作業系統", u"客戶資料", u"frm客戶管理系統"},
    {"receiving: its order", Opener::Window, u"frm收紙收版作業", u"scmd看此記錄", u"frm訂單作業系統"},
    {"paper receipt: paper master", Opener::Window, u"frm紙品入庫作業", u"紙品基本資料", u"frm紙品基本資料"},
    {"paper issue: paper master", Opener::Window, u"frm紙品出庫作業", u"紙品基本資料", u"frm紙品基本資料"},
    {"paper issue: its order", Opener::Window, u"frm紙品出庫作業", u"訂單作業系統", u"frm訂單作業系統"},
    {"paper receipt: order", Opener::Window, u"frm紙品入庫作業", u"訂單作業系統", u"frm訂單作業系統"},
    {"purchase: material master", Opener::Window, u"frm材料入庫作業", u"材料", u"frm材料基本資料"},
    {"material issue: material master", Opener::Window, u"frm材料出庫作業", u"材料資料", u"frm材料基本資料"},
    {"text messages: gateway account", Opener::Window, u"frm手機簡訊作業", u"設定", u"frm手機簡訊設定"},
    {"pricing: price list", Opener::Dialog, u"訂單印工", u"單價資料", u"frm單價基本資料"},
    {"contract job: invoice", Opener::Dialog, u"加工", u"發票列印作業", u"frm發票列印作業"},
    {"contract job: cost analysis", Opener::Dialog, u"加工", u"成本分析表", u"frm成本分析表", nullptr, true},
    {"pricing print page: daily sales list", Opener::Routine, u"印工列印", u"ssc預覽列印", u"frm每日銷貨明細",
     nullptr, true},
};

} // namespace

class OpeningRightsTest : public testsupport::DbTestCase {
    Q_OBJECT

    QList<QPointer<QWidget>> before_;
    std::unique_ptr<DesktopSink> desktop_;

    // The opener put up by the test: a window as the main screen opens it (without the
    // routine), a dialog shown beside; nullptr when it did not open here.
    QWidget* putUp(Opener opener, const QString& name, walk::OpeningWatch& watch) {
        QWidget* w = nullptr;
        if (opener == Opener::Window) {
            watch.exemptName(name); // as it shows again after a click closed it
            w = ui::openWindow(name, [&] {
                QWidget* made = admin::createWindow(name);
                if (made) watch.exempt(made);
                return made;
            });
        } else {
            for (const auto& [dialog, make] : opened::dialogClasses())
                if (dialog == name) w = make();
            if (!w) return nullptr;
            watch.exempt(w);
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
        }
        if (w) QCoreApplication::processEvents();
        return w;
    }

    // Clicks every control of the window `first`, put up again by `putAgain` when a click
    // closed it; the faults.
    QStringList clickEverything(QWidget* first, const std::function<QWidget*()>& putAgain,
                                walk::OpeningWatch& watch, int& clicked) {
        QStringList faults;
        QPointer<QWidget> w = first;
        walk::ModalCloser closer([&w] { return w.data(); });
        QList<QPointer<QObject>> controls = controlsOf(w);
        for (int i = 0; i < controls.size(); ++i) {
            if (!w || !w->isVisible()) {
                w = putAgain();
                if (!w) break;
                controls = controlsOf(w);
                if (i >= controls.size()) break;
            }
            QObject* c = controls.at(i);
            if (!c) continue;
            const QString name = controlName(c);
            QList<QPointer<QWidget>> open;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible()) open << t;
            watch.unannounced.clear();
            press(c);
            ++clicked;
            QCoreApplication::processEvents();
            for (const QString& window : std::as_const(watch.unannounced))
                faults << QStringLiteral("%1 opened %2 without its right tested").arg(name, window);
            closeLeftOpen(open, w);
        }
        return faults;
    }

private Q_SLOTS:
    void initTestCase() {
        app::registerWindowFactories();
        // Exports and backups a click may start land in a folder of the test's own.
        const QString home = QDir(testsupport::scratchDir()).filePath(QStringLiteral("home"));
        QDir().mkpath(home);
        qputenv("HOME", home.toLocal8Bit());
        desktop_ = std::make_unique<DesktopSink>();
    }
    void cleanupTestCase() { desktop_.reset(); }
    void init() {
        QVERIFY(openSmallShop());
        before_.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            before_ << w;
    }
    void cleanup() {
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before_.contains(w) && !w->parentWidget()) left << w; // a list's pop-up goes with it
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::state() = {};
        DbTestCase::cleanup();
    }

    // Every window the program registers has the right its opening takes.
    void everyWindowHasItsRight() {
        for (const auto& [row, window] : windowRows())
            QVERIFY2(admin::windowRight(window.name, window.openMode), qPrintable(row));
        for (const OpeningControl& c : kOpeningControls)
            QVERIFY2(admin::windowRight(QString::fromUtf16(c.target)), c.tag);
    }

    void controlTakesItsRight_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("granted");
        for (int i = 0; i < int(std::size(kOpeningControls)); ++i) {
            QTest::newRow((kOpeningControls[i].tag + std::string(", refused")).c_str()) << i << false;
            QTest::newRow((kOpeningControls[i].tag + std::string(", granted")).c_str()) << i << true;
        }
    }
    void controlTakesItsRight() {
        QFETCH(int, index);
        QFETCH(bool, granted);
        const OpeningControl& c = kOpeningControls[index];
        const QString opener = QString::fromUtf16(c.openerName), target = QString::fromUtf16(c.target);
        const std::optional<admin::WindowRight> right = admin::windowRight(target);
        QVERIFY(right && right->rightGroup >= 0);
        // The opener is up for a clerk with every right; then the one character goes, or stays.
        giveRights(kAll);
        ScriptedMessages boxes;
        boxes.defaultAnswer = false;
        walk::OpeningWatch watch;
        const auto run = [&](QWidget* w) {
            if (c.first) pressKey(w, QString::fromUtf16(c.first));
            app::state().SubFormKeys.SubFormKey2 = opened::firstOf("訂單作業", "訂單單號"); // 看此記錄's line
            if (!granted) giveRights(kAll, right->rightGroup, right->position);
            walk::ModalCloser closer([w] { return w; });
            boxes.clear();
            watch.clear();
            pressKey(w, QString::fromUtf16(c.control));
            QCoreApplication::processEvents();
        };
        if (c.opener == Opener::Routine) {
            bool ran = false;
            testsupport::onNextModal([&](QDialog* d) {
                watch.exempt(d);
                run(d);
                ran = true;
                if (d->isVisible()) d->reject();
            });
            for (const auto& [name, open] : opened::routineDialogs())
                if (name == opener) open();
            QVERIFY(ran);
        } else {
            QPointer<QWidget> w = putUp(c.opener, opener, watch);
            QVERIFY2(w, qPrintable(opener));
            run(w);
        }
        QVERIFY2(watch.wasAsked(target, granted),
                 qPrintable(QStringLiteral("%1 was not asked for").arg(target)));
        QVERIFY2(watch.unannounced.isEmpty(), qPrintable(watch.unannounced.join(u',')));
        if (granted) {
            QVERIFY2(!boxes.texts().contains(right->refusal), qPrintable(boxes.texts().join(u'|')));
            if (!c.report && admin::windowAvailable(target))
                QVERIFY2(watch.shown.contains(target), qPrintable(target));
            return;
        }
        QCOMPARE(boxes.texts().count(right->refusal), 1);
        QCOMPARE(boxes.titles().value(boxes.texts().indexOf(right->refusal)), right->title);
        QVERIFY2(!watch.shown.contains(target), qPrintable(target));
        QVERIFY(!admin::openInstance(target));
    }

    // Every window the main screen opens, and every dialog they open, clicked everywhere by a
    // clerk with no right.
    void nothingOpensWithoutItsRight_data() {
        QTest::addColumn<int>("opener");
        QTest::addColumn<QString>("name");
        for (const QString& name : admin::registeredWindows())
            QTest::newRow(qPrintable(name)) << int(Opener::Window) << name;
        for (const auto& [name, make] : opened::dialogClasses())
            QTest::newRow(qPrintable(QStringLiteral("dialog ") + name)) << int(Opener::Dialog) << name;
        for (const auto& [name, open] : opened::routineDialogs())
            QTest::newRow(qPrintable(QStringLiteral("routine ") + name)) << int(Opener::Routine) << name;
    }
    void nothingOpensWithoutItsRight() {
        QFETCH(int, opener);
        QFETCH(QString, name);
        if (name == QStringLiteral("frm帳款重整")) QSKIP("runs and closes itself once shown");
        ScriptedMessages boxes;
        boxes.defaultAnswer = false; // a question a click leads to changes nothing
        giveRights(kNone);
        walk::OpeningWatch watch;
        int clicked = 0;
        QStringList faults;
        if (Opener(opener) == Opener::Routine) {
            bool ran = false;
            testsupport::onNextModal([&](QDialog* d) {
                watch.exempt(d);
                faults = clickEverything(
                    d, [] { return nullptr; }, watch, clicked);
                ran = true;
                if (d->isVisible()) d->reject();
            });
            for (const auto& [dialog, open] : opened::routineDialogs())
                if (dialog == name) open();
            QVERIFY(ran);
        } else {
            QWidget* w = putUp(Opener(opener), name, watch);
            if (!w) QSKIP("the window did not open to a clerk without rights");
            faults = clickEverything(
                w, [&] { return putUp(Opener(opener), name, watch); }, watch, clicked);
        }
        if (qEnvironmentVariableIsSet("ZANTHE_OPENING_VERBOSE")) {
            QStringList asked;
            for (const auto& a : std::as_const(watch.asked))
                asked << a.window + (a.allowed ? QStringLiteral(" let") : QStringLiteral(" refused"));
            qInfo("%s: %d clicks; asked: %s; shown: %s", qPrintable(name), clicked,
                  qPrintable(asked.join(u',')), qPrintable(watch.shown.join(u',')));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        for (const auto& a : std::as_const(watch.asked)) {
            const auto right = admin::windowRight(a.window, a.openMode);
            if (a.allowed)
                QVERIFY2(right && right->rightGroup < 0,
                         qPrintable(a.window + QStringLiteral(" was let open to a clerk with no right")));
        }
        if (clicked == 0) QSKIP("no control");
    }
};

ZANTHE_TEST_CLASS(OpeningRightsTest)
#include "opening_rights_test.moc"
