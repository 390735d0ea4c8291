// Every window the main screen opens, typed into as a clerk types: a seeded run of keys
// from a table goes to the focused control (and the grid cells it moves to) of the window,
// opened on a small shop year. Message boxes and dialogs are the real ones, answered by a
// timer pressing Enter or Esc once they show, so their nested event loops run; file and
// print dialogs are cancelled. A run passes when the program lives, every window of another
// function a key opens went through the opening routine, and the window closes at the end. A fault prints the
// window, the seed and the keys up to it, to replay with
//   ZANTHE_KEYRUN_SEED=<n> ZANTHE_KEYRUN_WINDOW=<row> ZANTHE_KEYRUN_KEYS='<keys>' test_app KeyRunTest run
// ZANTHE_KEYRUN_LENGTH sets the keys per window (default 40). ctest spreads the windows over
// several entries (ZANTHE_TEST_PART=k/n).

#include "admin/passwords.h"
#include "admin/users_store.h"
#include "app/catalogue.h"
#include "app/window_registry.h"
#include "app_testkit.h"
#include "books_scan.h"
#include "code_scan.h"
#include "core/state.h"
#include "opening_watch.h"
#include "testdb.h"
#include "testmain.h"
#include "window_walk.h"

#include <QAbstractItemView>
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputMethodEvent>
#include <QMap>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

using namespace app;
using walk::inThisPart;

namespace {

// --- the keys ---------------------------------------------------------------------------

struct KeyKind {
    const char* token; // as printed and as ZANTHE_KEYRUN_KEYS takes it
    int weight;        // how often the seeded run draws it
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;  // the key's text; for "ime" the committed text
    QString paste; // Ctrl+V with this on the clipboard
};

QString longPaste() {
    QString s;
    for (int i = 0; s.size() < 5000; ++i)
        s += i % 7 == 0 ? QStringLiteral("印") : QString::number(i % 10);
    return s.left(5000);
}

KeyKind key(const char* token, int weight, Qt::Key k, Qt::KeyboardModifiers mods = {},
            const QString& text = {}) {
    return {token, weight, k, mods, text, {}};
}
KeyKind paste(const char* token, const QString& clipboard) {
    return {token, 1, Qt::Key_V, Qt::ControlModifier, {}, clipboard};
}

const QList<KeyKind>& keyTable() {
    static const QList<KeyKind> table = [] {
        QList<KeyKind> t;
        static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (int d = 0; d < 10; ++d)
            t << key(digits[d], 3, Qt::Key(Qt::Key_0 + d), {}, QString::number(d));
        t << key("a", 2, Qt::Key_A, {}, QStringLiteral("a"))
          << key("Z", 1, Qt::Key_Z, Qt::ShiftModifier, QStringLiteral("Z"))
          << key("-", 3, Qt::Key_Minus, {}, QStringLiteral("-"))
          << key(".", 3, Qt::Key_Period, {}, QStringLiteral("."))
          << key("ime", 4, Qt::Key_unknown, {}, QStringLiteral("印刷紙")) << key("Enter", 12, Qt::Key_Return)
          << key("Tab", 8, Qt::Key_Tab) << key("Backtab", 4, Qt::Key_Backtab, Qt::ShiftModifier)
          << key("Esc", 3, Qt::Key_Escape) << key("Del", 2, Qt::Key_Delete)
          << key("Backspace", 3, Qt::Key_Backspace) << key("F1", 2, Qt::Key_F1) << key("F2", 2, Qt::Key_F2)
          << key("F3", 1, Qt::Key_F3) << key("F4", 1, Qt::Key_F4) << key("F5", 2, Qt::Key_F5)
          << key("F8", 2, Qt::Key_F8) << key("F9", 2, Qt::Key_F9) << key("F10", 1, Qt::Key_F10)
          << key("Up", 2, Qt::Key_Up) << key("Down", 3, Qt::Key_Down) << key("Left", 2, Qt::Key_Left)
          << key("Right", 2, Qt::Key_Right) << paste("paste-500", QStringLiteral("-500"))
          << paste("paste1e309", QStringLiteral("1e309")) << paste("pasteLong", longPaste())
          << paste("pasteRow", QStringLiteral("C001\t印刷紙\t-2\t1.5\n"));
        return t;
    }();
    return table;
}

const KeyKind* keyOf(const QString& token) {
    for (const KeyKind& k : keyTable())
        if (QLatin1String(k.token) == token) return &k;
    return nullptr;
}

// A stable number for a row name, so a seed draws the same keys in every process.
quint32 stableHash(const QString& s) {
    quint32 h = 2166136261u;
    for (const char c : s.toUtf8())
        h = (h ^ quint8(c)) * 16777619u;
    return h;
}

QStringList drawKeys(std::mt19937& rng, int count) {
    int total = 0;
    for (const KeyKind& k : keyTable())
        total += k.weight;
    QStringList keys;
    for (int i = 0; i < count; ++i) {
        int pick = int(rng() % quint32(total));
        for (const KeyKind& k : keyTable()) {
            if ((pick -= k.weight) < 0) {
                keys << QLatin1String(k.token);
                break;
            }
        }
    }
    return keys;
}

// --- what a crash prints ----------------------------------------------------------------

// The replay line of the key being sent, written out by a fatal signal or a sanitizer's end.
std::string& breadcrumb() {
    static std::string b;
    return b;
}
void writeBreadcrumb() {
    static bool written = false;
    const std::string& b = breadcrumb();
    if (b.empty() || written) return;
    written = true;
    const char head[] = "\nkey run ended the program at the last key of:\n";
    [[maybe_unused]] ssize_t n = ::write(2, head, sizeof head - 1);
    n = ::write(2, b.data(), b.size());
    n = ::write(2, "\n", 1);
}

#if !defined(__SANITIZE_ADDRESS__)
struct sigaction g_previous[32];
void onFatalSignal(int sig) {
    writeBreadcrumb();
    sigaction(sig, &g_previous[sig], nullptr);
    raise(sig);
}
#endif

void installCrashReport() {
    breadcrumb().reserve(1 << 16);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(writeBreadcrumb);
#else
    for (int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) {
        struct sigaction a;
        std::memset(&a, 0, sizeof a);
        a.sa_handler = onFatalSignal;
        sigemptyset(&a.sa_mask);
        sigaction(sig, &a, &g_previous[sig]);
    }
#endif
}

QString replayLine(const QString& row, quint32 seed, const QStringList& keys) {
    return QStringLiteral("ZANTHE_KEYRUN_SEED=%1 ZANTHE_KEYRUN_WINDOW=%2 ZANTHE_KEYRUN_KEYS='%3' test_app "
                          "KeyRunTest run")
        .arg(seed)
        .arg(row, keys.join(u' '));
}

// Qt's words when a view is handed an editor already gone: the next touch of it crashes.
struct GoneEditorWarnings {
    static QStringList& seen() {
        static QStringList s;
        return s;
    }
    QtMessageHandler previous;
    GoneEditorWarnings() {
        seen().clear();
        previous = qInstallMessageHandler(&record);
        chained() = previous;
    }
    ~GoneEditorWarnings() { qInstallMessageHandler(previous); }
    static QtMessageHandler& chained() {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.contains(QLatin1String("editor that does not belong to this view"))) seen() << text;
        if (chained()) chained()(type, context, text);
    }
};

// --- the boxes and dialogs --------------------------------------------------------------

bool isFileOrPrintDialog(QWidget* w) {
    return qobject_cast<QFileDialog*>(w) || qobject_cast<QAbstractPrintDialog*>(w) ||
           qobject_cast<QPageSetupDialog*>(w) || qobject_cast<QColorDialog*>(w) ||
           qobject_cast<QFontDialog*>(w);
}

// Answers every modal box or dialog but the window under test, once it shows: Enter or Esc
// as the seed draws them, pressed on its window; a file or print dialog is
// cancelled. One that stays after a few presses is cancelled, then hidden (and noted).
class ModalAnswerer : public QObject {
public:
    ModalAnswerer(quint32 seed) : rng_(seed) {
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start(5);
    }
    QPointer<QWidget> own; // the window under test, when it runs modally itself
    bool closing = false;  // questions at the closing are answered Yes
    QStringList answered;  // what was answered, for the fault report
    QStringList stuck;     // modals that would not close

private:
    void tick() {
        QWidget* m = QApplication::activeModalWidget();
        if (pending_ || !m || m == own || !m->isVisible()) return;
        // Counted per dialog: one that a box nested in it interrupted goes on with its count.
        const int presses = pressOn(m);
        std::function<void(QWidget*)> act;
        if (isFileOrPrintDialog(m)) {
            answered << QStringLiteral("%1 cancelled").arg(QString::fromLatin1(m->metaObject()->className()));
            act = [](QWidget* d) { static_cast<QDialog*>(d)->reject(); };
        } else if (presses <= 3) {
            const bool enter = closing || rng_() % 2 == 0;
            const auto* box = qobject_cast<QMessageBox*>(m);
            answered << QStringLiteral("%1 %2").arg(box ? box->text() : m->objectName(),
                                                    enter ? QStringLiteral("Enter") : QStringLiteral("Esc"));
            act = [enter](QWidget* d) {
                QTest::keyClick(d->windowHandle(), enter ? Qt::Key_Return : Qt::Key_Escape);
            };
        } else if (presses <= 5) {
            act = [](QWidget* d) {
                if (auto* dialog = qobject_cast<QDialog*>(d))
                    dialog->reject();
                else
                    d->close();
            };
        } else {
            stuck << (m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className())
                                                : m->objectName());
            act = [](QWidget* d) {
                d->hide(); // its modal loop ends: a dialog's with the hiding, a window's with its end
                if (!qobject_cast<QDialog*>(d)) d->deleteLater();
            };
        }
        // Done outside this tick: what the answer opens (a lookup behind a question, say)
        // runs its own modal loop, where the next ticks answer it.
        pending_ = true;
        QTimer::singleShot(0, this, [this, d = QPointer<QWidget>(m), act] {
            pending_ = false;
            if (d && d->isVisible()) act(d);
        });
    }

    QTimer timer_;
    std::mt19937 rng_;
    // How often `m` was acted on, this time included; a gone dialog's count goes with it
    // (the next box may stand at its address).
    int pressOn(QWidget* m) {
        presses_.removeIf([](const auto& p) { return p.first.isNull(); });
        for (auto& [w, n] : presses_)
            if (w == m) return ++n;
        presses_.append({m, 1});
        return 1;
    }

    QList<QPair<QPointer<QWidget>, int>> presses_;
    bool pending_ = false; // an answer waits to be given
};

// --- the windows ------------------------------------------------------------------------


// Outside any event loop (between rows): what the rows released goes now.
void deferredDeletes() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes `w` as a clerk does with the window's close box: the window system's close,
// taken by a running event loop, so that what the close releases goes when that loop
// has it back, never inside a dialog a put-off step opens meanwhile. With `abandonEntry`,
// Esc first, as a clerk abandons an entry a cell refused (which keeps the window open).
void closeAsClerk(QWidget* w, bool abandonEntry) {
    QPointer<QWidget> guard(w);
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [guard, abandonEntry] {
        if (!guard) return;
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (abandonEntry) {
            QWidget* active = QApplication::activeWindow();
            QTest::keyClick((active ? active : guard->window())->windowHandle(), Qt::Key_Escape);
            if (!guard || !guard->isVisible()) return;
        }
        if (QWindow* handle = guard->windowHandle())
            handle->close();
        else
            guard->close();
    });
    // Done once the window is gone (or, not deleted on close, hidden a few turns), or when it
    // stays open with no question of the close left to answer.
    QTimer turns;
    int hidden = 0, open = 0;
    QObject::connect(&turns, &QTimer::timeout, &loop, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != guard) return; // a question of the close, answered in its loop
        if (!guard || (!guard->isVisible() && ++hidden > 3) || ++open > 50) loop.quit();
    });
    turns.start(1);
    loop.exec();
}

// The window a clerk's key goes to: the active one, else the window under test. From there
// the platform's delivery takes it on to an open pop-up list or to the focused control.
QWindow* keyWindow(QWidget* window) {
    QWidget* active = QApplication::activeWindow();
    return (active ? active : window->window())->windowHandle();
}

// The control the key reaches, for the verbose run's count.
QWidget* keyReceiver(QWidget* window) {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* top = QApplication::activeWindow() ? QApplication::activeWindow() : window->window();
    return top->focusWidget() ? top->focusWidget() : top;
}

// A control as the verbose run names it: its name, else its class, a grid's editor by its grid.
QString controlName(const QWidget* w) {
    const QString own =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const QWidget* p = w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr;
    if (p && qobject_cast<const QAbstractItemView*>(p) && !p->objectName().isEmpty())
        return p->objectName() + QStringLiteral(" cell");
    return own;
}

void send(const KeyKind& k, QWindow* window) {
    if (k.token == QLatin1String("ime")) {
        // As an input method delivers it, to the focused control that takes one: the reading
        // first, then the characters.
        QPointer<QObject> target = QGuiApplication::focusObject();
        if (!target) return;
        QInputMethodQueryEvent enabled(Qt::ImEnabled);
        QCoreApplication::sendEvent(target, &enabled);
        if (!enabled.value(Qt::ImEnabled).toBool()) return;
        QInputMethodEvent preedit(QStringLiteral("yin"), {});
        QCoreApplication::sendEvent(target, &preedit);
        if (!target) return;
        QInputMethodEvent commit;
        commit.setCommitString(k.text);
        QCoreApplication::sendEvent(target, &commit);
        return;
    }
    if (!k.paste.isEmpty()) QGuiApplication::clipboard()->setText(k.paste);
    if (k.text.size() == 1)
        QTest::keyClick(window, k.text.at(0).toLatin1(), k.modifiers);
    else
        QTest::keyClick(window, k.key, k.modifiers);
}

// Runs `run` inside a running event loop, as a clerk's keys arrive in the program's main
// loop: what a key's handler releases goes after the handler, never inside a box it opens.
QString inEventLoop(const std::function<QString()>& run) {
    QString fault;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        fault = run();
        loop.quit();
    });
    loop.exec();
    return fault;
}

} // namespace

class KeyRunTest : public testsupport::DbTestCase {
    Q_OBJECT

    QList<QPointer<QWidget>> before_; // the windows there before a run

    // One window's run; empty when it passed, else what went wrong.
    QString runWindow(const QString& row, const WindowRow& window, quint32 seed, const QStringList& keys);

private Q_SLOTS:
    void initTestCase() {
        registerWindowFactories();
        installCrashReport();
        // Exports and backups a run may start land in a folder of the test's own.
        const QString home = QDir(testsupport::scratchDir()).filePath(QStringLiteral("home"));
        QDir().mkpath(home);
        qputenv("HOME", home.toLocal8Bit());
    }
    void init() {
        // Every row starts from the same shop, written once and put back for the rest.
        try {
            testsupport::seededDatabase(QStringLiteral("key run shop"), seedSmallShop);
        } catch (const db::Error& e) {
            QFAIL(qPrintable(QStringLiteral("no test database: ") + e.text()));
        }
        before_.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            before_ << w;
        core::applyStartValues(app::state());
        addUser(QStringLiteral("admin"), admin::MakeStoredPassword(QStringLiteral("pw")), true,
                QString(40, u'1'));
        QVERIFY(admin::CheckUserPassword(QStringLiteral("admin"), QStringLiteral("pw"), app::state()) !=
                admin::LoginFailed);
    }
    void cleanup() {
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before_.contains(w)) left << w;
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        deferredDeletes();
        breadcrumb().clear();
        app::state() = {};
        DbTestCase::cleanup();
    }

    void run_data();
    void run();
    // Sequences that once ended the program, kept as they were found.
    void replays_data();
    void replays();
};

void KeyRunTest::run_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("index");
    const QString only = qEnvironmentVariable("ZANTHE_KEYRUN_WINDOW");
    const auto rows = windowRows();
    for (int i = 0; i < rows.size(); ++i) {
        const QString& row = rows.at(i).first;
        if (!only.isEmpty() ? row == only : inThisPart(i)) QTest::newRow(qPrintable(row)) << row << i;
    }
}

void KeyRunTest::run() {
    if (!QTest::currentDataTag()) QSKIP("no window in this part");
    QFETCH(QString, row);
    const WindowRow window = windowRow(row);
    const quint32 seed = qEnvironmentVariableIsSet("ZANTHE_KEYRUN_SEED")
                             ? quint32(qEnvironmentVariable("ZANTHE_KEYRUN_SEED").toULong())
                             : 1u;
    QStringList keys;
    if (qEnvironmentVariableIsSet("ZANTHE_KEYRUN_KEYS")) {
        keys = qEnvironmentVariable("ZANTHE_KEYRUN_KEYS").split(u' ', Qt::SkipEmptyParts);
        for (const QString& k : keys)
            QVERIFY2(keyOf(k), qPrintable(QStringLiteral("no key %1").arg(k)));
    } else {
        std::mt19937 rng(seed ^ stableHash(row));
        const int length = qEnvironmentVariableIntValue("ZANTHE_KEYRUN_LENGTH");
        keys = drawKeys(rng, length > 0 ? length : 40);
    }
    const QString fault = inEventLoop([&] { return runWindow(row, window, seed, keys); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QString codes = testsupport::codesNamingNoMasterMessage();
    QVERIFY2(codes.isEmpty(), qPrintable(codes));
    const QString books = testsupport::booksOutOfBalanceMessage();
    QVERIFY2(books.isEmpty(), qPrintable(books));
}

void KeyRunTest::replays_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("seed");
    QTest::addColumn<QString>("keys");
    struct Replay {
        const char* tag;
        const char16_t* row;
        int seed;
        const char* keys;
    };
    static const Replay replays[] = {
        // The end of a cell's edit ran twice: Enter handed on as Tab while the view committed.
        {"press report: Enter in a cell after the lookups", u"frm工作日報作業", 11,
         "F1 Tab Tab Enter 6 Enter"},
        {"allowance lines: Enter ends a typed cell", u"frm開立折讓單作業", 2, "6 Backtab 6 Enter"},
        {"quotation lines: Enter ends a typed cell", u"frm報價作業系統", 2, "3 Backtab - Enter"},
        {"quotation lines: Enter after a cell edit the sheet ended", u"frm報價作業系統", 1,
         ". 4 Down Down - Backtab Tab 1 9 0 Backtab Tab Enter"},
        // Esc closed the window before its question showed; the box went with the window.
        {"accounts rebuild: Esc before its question", u"frm帳款重整", 1,
         "Tab 6 Enter ime Enter 4 - 7 F1 6 Del pasteLong Backspace 7 3 4 Esc"},
        // A box shown from the end of an edit let the editor go under the view.
        {"price list: a box from the end of an edit, then Enter", u"frm單價基本資料", 11,
         "0 Tab 5 Right Tab paste1e309 Del ime Enter"},
        // The pay number was set from a code box holding a paste far past it (found by seed 13
        // with 200 keys a window).
        {"pay run: a long paste into the employee code, then 新增 again", u"frm薪資發放系統", 13,
         "F1 Tab pasteLong F1"},
    };
    const QString only = qEnvironmentVariable("ZANTHE_KEYRUN_WINDOW");
    for (int i = 0; i < int(std::size(replays)); ++i) {
        const Replay& r = replays[i];
        const QString row = QString::fromUtf16(r.row);
        if (!only.isEmpty() ? row == only : inThisPart(i))
            QTest::newRow(r.tag) << row << r.seed << QString::fromLatin1(r.keys);
    }
}

void KeyRunTest::replays() {
    if (!QTest::currentDataTag()) QSKIP("no replay in this part");
    QFETCH(QString, row);
    QFETCH(int, seed);
    QFETCH(QString, keys);
    const WindowRow window = windowRow(row);
    QVERIFY2(!window.name.isEmpty(), qPrintable(row));
    const QString fault =
        inEventLoop([&] { return runWindow(row, window, quint32(seed), keys.split(u' ')); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QString codes = testsupport::codesNamingNoMasterMessage();
    QVERIFY2(codes.isEmpty(), qPrintable(codes));
    const QString books = testsupport::booksOutOfBalanceMessage();
    QVERIFY2(books.isEmpty(), qPrintable(books));
}

QString KeyRunTest::runWindow(const QString& row, const WindowRow& window, quint32 seed,
                              const QStringList& keys) {
    ModalAnswerer answers(~seed ^ stableHash(row));
    GoneEditorWarnings warnings;
    walk::OpeningWatch openings; // what a key opens goes through the opening routine
    openings.exemptName(window.name);
    QMap<QString, int> reached; // keys each control got
    int next = 0;
    QString fault;
    const auto faultAt = [&](const QString& what) {
        return QStringLiteral("%1 in %2 (seed %3) at key %4: %5\nanswered: %6\nreplay: %7")
            .arg(what, row)
            .arg(seed)
            .arg(next)
            .arg(keys.value(next - 1), answers.answered.join(QStringLiteral(" | ")),
                 replayLine(row, seed, keys.mid(0, next)));
    };

    // Keys to the window while it is open; at the end it must close (questions answered Yes).
    // Each key is an event of its own that the running loop takes, as a clerk's arrive: what
    // a key's handler puts off or releases is the loop's to run before the next key.
    const auto drive = [&](QPointer<QWidget> w) {
        QEventLoop loop;
        int waited = 0;
        // A clerk's first key reaches the window once it is shown, active and idle: its first
        // activation has put its record on the page, and a turn of the loop has run what that left.
        int activeTurns = 0;
        std::function<void()> step = [&] {
            if (!w || !w->isVisible() || next >= keys.size() || !fault.isEmpty()) {
                loop.quit();
                return;
            }
            // A clerk's next key waits while a box is up (answered by its own timer) and while
            // the program shows the wait cursor (its loops then hold the keys back).
            QWidget* modal = QApplication::activeModalWidget();
            if ((modal && modal != answers.own) || QApplication::overrideCursor()) {
                if (++waited > 60000) {
                    fault = faultAt(QStringLiteral("the program stays busy"));
                    loop.quit();
                    return;
                }
                QTimer::singleShot(1, &loop, step);
                return;
            }
            if (activeTurns < 2) {
                // What its first activation showed is answered by now; a window left behind by
                // a closed box is brought forward, as the clerk's click on it does.
                activeTurns = w->isActiveWindow() ? activeTurns + 1 : 0;
                if (activeTurns == 0) {
                    if (++waited > 10000) {
                        fault = faultAt(QStringLiteral("the window never became active"));
                        loop.quit();
                        return;
                    }
                    w->activateWindow();
                }
                QTimer::singleShot(activeTurns ? 0 : 1, &loop, step);
                return;
            }
            waited = 0;
            const KeyKind& k = *keyOf(keys.at(next++));
            breadcrumb() = replayLine(row, seed, keys.mid(0, next)).toStdString();
            try {
                ++reached[controlName(keyReceiver(w))];
                send(k, keyWindow(w));
            } catch (const std::exception& e) {
                fault = faultAt(QStringLiteral("an error escaped the key: ") + QString::fromUtf8(e.what()));
            }
            if (!answers.stuck.isEmpty())
                fault = faultAt(QStringLiteral("a dialog stayed open: ") + answers.stuck.join(u','));
            if (!GoneEditorWarnings::seen().isEmpty()) fault = faultAt(GoneEditorWarnings::seen().first());
            if (!openings.unannounced.isEmpty())
                fault = faultAt(QStringLiteral("opened without its right tested: ") +
                                openings.unannounced.join(u','));
            QTimer::singleShot(0, &loop, step);
        };
        QTimer::singleShot(0, &loop, step);
        loop.exec();
        if (!w || !fault.isEmpty() || next < keys.size()) return;
        answers.closing = true;
        for (int attempt = 0; w && w->isVisible() && attempt < 3; ++attempt)
            closeAsClerk(w, attempt > 0);
        if (w && w->isVisible()) fault = faultAt(QStringLiteral("the window refuses to close"));
    };

    // Opened as the main screen opens it; a window that closed itself (Esc answered Yes)
    // is opened again for the keys left, unless it closed before taking one.
    int opened = 0;
    for (int before = -1; next < keys.size() && fault.isEmpty() && next > before; ++opened) {
        before = next;
        // As the main screen's menu is taken by the loop: what a close left goes first.
        QCoreApplication::processEvents();
        app::state().OpenMode.OpenMode = window.openMode;
        if (!window.modal) {
            QPointer<QWidget> w;
            try {
                w = showWindow(window.name);
            } catch (const std::exception& e) {
                return faultAt(QStringLiteral("opening threw: ") + QString::fromUtf8(e.what()));
            }
            if (!w) break; // the opener refused, and said why
            drive(w);
            continue;
        }
        QPointer<QWidget> w = createWindow(window.name);
        if (!w) break;
        w->setAttribute(Qt::WA_DeleteOnClose);
        answers.own = w;
        QTimer::singleShot(0, w, [&, w] {
            drive(w);
            if (!w) return;
            w->hide(); // a fault left it open: the modal loop ends
            if (!qobject_cast<QDialog*>(w.data())) w->deleteLater();
        });
        if (auto* d = qobject_cast<QDialog*>(w.data())) {
            d->exec();
        } else {
            w->setWindowModality(Qt::ApplicationModal);
            QEventLoop loop;
            connect(w.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
            w->show();
            loop.exec();
        }
    }
    breadcrumb().clear();
    if (qEnvironmentVariableIsSet("ZANTHE_KEYRUN_VERBOSE")) {
        QStringList controls;
        for (auto it = reached.cbegin(); it != reached.cend(); ++it)
            controls << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        qInfo("%s: %d keys, %d opened; keys went to: %s; answered: %s", qPrintable(row), next, opened,
              qPrintable(controls.join(QStringLiteral(", "))),
              qPrintable(answers.answered.join(QStringLiteral(" | "))));
    }
    return fault;
}

ZANTHE_TEST_CLASS(KeyRunTest)
#include "key_run_test.moc"
