// A record the save stored is left without a word about it: after a save that stored the record
// on screen, Esc asks only the window's own question (確定離開…嗎？), never 資料尚未儲存, 確定放棄修改嗎?.
// A change typed after the save, and a change a save refused, still ask it. Tried over every record
// window the main screen opens, on the small shop, with each way a record is stored: its first
// record with a change typed into the first field whose change the save stores (free text first: a
// name, an address, a line's description); the same change stored by the window's copy key instead;
// the first record given a new key; and a new record saved with what it asks for (asked_entries.h).

#include "app_testkit.h"
#include "asked_entries.h"
#include "code_entries.h"
#include "editable_records.h"
#include "record_changes.h"
#include "record_window_case.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/common_dialogs.h"
#include "window_walk.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <memory>

using namespace walk;
using namespace changes;

namespace {

// What Esc on the clerk's field brings as the window is left: every box it shows (the drop
// question answered as `drop`, the window's own questions Yes).
QStringList leaveWithEsc(const QPointer<QWidget>& w, bool drop) {
    QStringList asked;
    const ui::MessageHandler before = ui::setMessageHandler([&](const ui::Message& m) {
        asked << m.text;
        return m.text == kDropQuestion ? drop : true;
    });
    if (!w->isActiveWindow()) w->activateWindow();
    QWidget* at = focusIn(w);
    QTest::keyClick(at ? at : w.data(), Qt::Key_Escape);
    settle();
    ui::setMessageHandler(before);
    return asked;
}

// The key a record's own is changed to: its digits at the end made nines, to the same width.
QString renumbered(const QString& key) {
    QString to = key.trimmed();
    qsizetype i = to.size();
    while (i > 0 && to.at(i - 1).isDigit())
        to[--i] = u'9';
    return i == to.size() ? to + u'9' : to;
}

// The copy key of a window (複製, 複製訂單, 複製報價單, 複製單價), or nullptr.
QAction* copyKey(QWidget* w) {
    for (QAction* a : w->findChildren<QAction*>())
        if (a->objectName().startsWith(QStringLiteral("複製"))) return a;
    return nullptr;
}

// Answers a copy's dialog once, as a clerk confirms it: the number and date it proposes, or (a
// price list's) a customer that has no price list yet.
std::function<bool(QDialog*)> copyAnswer() {
    auto answered = std::make_shared<QList<QPointer<QDialog>>>();
    return [answered](QDialog* d) {
        if (answered->contains(d)) return false;
        *answered << d;
        if (auto* c = qobject_cast<ui::CopyRecordDialog*>(d)) {
            c->confirm();
            return true;
        }
        auto* box = d->findChild<QLineEdit*>(QStringLiteral("txt客戶代號"));
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("scmd複製"));
        if (!box || !ok) return false;
        box->setText(
            db::scalar(QStringLiteral(R"(SELECT MIN("客戶代號") FROM "客戶資料" WHERE "客戶代號" NOT IN
                                                  (SELECT "客戶代號" FROM "客戶單價資料"))"))
                .toString());
        ok->click();
        return true;
    };
}

} // namespace

class LeavingSavedTest : public RecordWindowCase {
    Q_OBJECT

    // Once a save stored the record: a change typed after it asks (answered No, the window
    // stays); with the record clean again (`again`: the change taken back, or saved: false when
    // it could not be), Esc asks nothing but the window's own question and the window goes.
    void leavesClean(const std::function<bool(const QString&)>& change, const std::function<bool()>& again,
                     const QString& said);
    // leavesClean with the change a digit typed at the end of the first box that takes it (free
    // text first), taken back by putting the box's text back as the save left it.
    void leavesCleanOfABox(const QString& said);
    // A change typed into the stored record, field by field, until one that `press` (the save
    // key, or another key that stores it) stores; the window opened anew after each it did not.
    void storesAChange(ScriptedMessages& msg, const std::function<bool(QWidget* at)>& press);

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        closeWindow();
        DbTestCase::cleanup();
    }

    void savedRecordAsksNothing_data();
    void savedRecordAsksNothing();
};

void LeavingSavedTest::leavesClean(const std::function<bool(const QString&)>& change,
                                   const std::function<bool()>& again, const QString& said) {
    QVERIFY2(!anyCellInEdit(w),
             qPrintable(QStringLiteral("a cell is still in edit after the save: ") + said));
    if (change(QStringLiteral("2"))) {
        const QStringList asked = leaveWithEsc(w, false);
        QVERIFY2(
            asked.count(kDropQuestion) == 1 && w && w->isVisible(),
            qPrintable(QStringLiteral("a change typed after the save: Esc said %1").arg(asked.join(u'|'))));
        QVERIFY2(again(), "the change typed after the save could not be taken back or saved");
    }
    const QStringList asked = leaveWithEsc(w, false);
    QVERIFY2(
        !asked.contains(kDropQuestion),
        qPrintable(QStringLiteral("after a save that said %1, Esc said %2").arg(said, asked.join(u'|'))));
    QVERIFY2(!w || !w->isVisible(),
             qPrintable(QStringLiteral("Esc did not leave: it said ") + asked.join(u'|')));
}

void LeavingSavedTest::leavesCleanOfABox(const QString& said) {
    QVERIFY(record());
    const QString clean = ui::fieldsSnapshot(record()->recordPage());
    QPointer<QLineEdit> box;
    QString was;
    const auto change = [&](const QString& text) {
        for (const Field& f : fieldsOf(record())) {
            auto* e = qobject_cast<QLineEdit*>(boxOf(record(), f));
            const QString before = e ? e->text() : QString();
            if (e && typeChange(record(), f, text)) {
                box = e;
                was = before;
                return true;
            }
        }
        return false;
    };
    const auto takeBack = [&] {
        if (!box) return false;
        box->setText(was);
        settle();
        return ui::fieldsSnapshot(record()->recordPage()) == clean;
    };
    leavesClean(change, takeBack, said);
}

void LeavingSavedTest::storesAChange(ScriptedMessages& msg, const std::function<bool(QWidget* at)>& press) {
    const QList<Field> fields = fieldsOf(record());
    QStringList tried;
    for (const Field& f : fields) {
        if (!w || !record()) QVERIFY(open(QStringLiteral("edit")).isEmpty());
        const QString loaded = ui::fieldsSnapshot(record()->recordPage());
        if (!typeChange(record(), f, QStringLiteral("1"))) {
            tried << f.id() + QStringLiteral(": took no change");
            // Anything left behind (a change, a cell held in edit by a refusal) goes with the window.
            if (!w || ui::fieldsSnapshot(record()->recordPage()) != loaded || anyCellInEdit(w))
                QVERIFY(open(QStringLiteral("edit")).isEmpty());
            continue;
        }
        const QString shown =
            f.grid.isEmpty() ? shownBy(boxOf(record(), f)) : gridOf(record(), f.grid)->TextRC(f.row, f.col);
        const StoredRows before = storedRows();
        const asked::Saved saved = asked::pressSave(w, msg, press);
        QVERIFY2(saved.pressed,
                 qPrintable(QStringLiteral("the key could not be pressed after typing into ") + f.id()));
        if (!saved.refused && storedAmong(before, storedRows(), shown)) {
            const auto change = [&](const QString& text) { return typeChange(record(), f, text); };
            // The change after the store is saved in its turn: the Esc judged follows an edit's save.
            const auto saveAgain = [&] {
                const StoredRows before = storedRows();
                const asked::Saved again = asked::pressSave(w, msg);
                return again.pressed && !again.refused && w && !changedTables(before, storedRows()).isEmpty();
            };
            leavesClean(change, saveAgain, f.id() + QStringLiteral(": ") + saved.said.join(u'|'));
            return;
        }
        tried << QStringLiteral("%1 \"%2\": %3").arg(f.id(), shown, saved.said.join(u'|'));
        // Refused: the change still on screen is still asked about.
        if (saved.refused && w && !anyCellInEdit(w) && ui::fieldsSnapshot(record()->recordPage()) != loaded) {
            const QStringList asked = leaveWithEsc(w, false);
            QVERIFY2(asked.count(kDropQuestion) == 1,
                     qPrintable(QStringLiteral("a save of %1 that said %2 was refused: Esc said %3")
                                    .arg(f.id(), saved.said.join(u'|'), asked.join(u'|'))));
        }
        QVERIFY(open(QStringLiteral("edit")).isEmpty());
    }
    QFAIL(qPrintable(QStringLiteral("no change typed into a field of the record was stored: ") +
                     tried.join(QStringLiteral("; "))));
}

void LeavingSavedTest::savedRecordAsksNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how"); // edit, copy, renumber, new
    for (const QString& n : app::registeredWindows())
        for (const char* how : {"edit", "copy", "renumber", "new"})
            QTest::newRow(qPrintable(n + u' ' + QString::fromLatin1(how))) << n << QString::fromLatin1(how);
}

void LeavingSavedTest::savedRecordAsksNothing() {
    QFETCH(QString, name);
    QFETCH(QString, how);
    this->name = name;
    ScriptedMessages messages;
    try {
        if (how == u"new")
            editable::roomForNew(name);
        else
            editable::seedFor(name);
    } catch (const db::Error& e) {
        QFAIL(qPrintable(QStringLiteral("no record to save: ") + e.text()));
    }
    // A run that closes itself once shown (帳款重整) has no record; any other window must open.
    if (const QString skip = open(QString()); !skip.isEmpty()) {
        if (skip == u"closes itself once shown") QSKIP("a run: no record to leave");
        QFAIL(qPrintable(QStringLiteral("not opened: ") + skip));
    }
    if (!record()) QSKIP("not a record window");
    if (!hasFrameSaveKey(w)) QSKIP("nothing to save: no save key");
    if (how == u"copy" && !copyKey(w)) QSKIP("no copy key");
    DialogCloser closer([this] { return w.data(); });

    if (how == u"new") {
        // A new record saved with what its save asks for, typed as its refusals ask (what the
        // fields show on a record the window holds among the entries).
        // A window that holds no record yet gives no hints.
        QMap<QString, QString> held;
        if (open(QStringLiteral("edit")).isEmpty()) held = asked::fieldsShown(w);
        QVERIFY2(record(), "the window did not open again");
        QAction* add = record()->button(QStringLiteral("add"));
        if (!add) QSKIP("no page for a new record: the window has no add key");
        QVERIFY2(add->isEnabled(), "the add key is disabled");
        if (const QString skip = open(QStringLiteral("add")); !skip.isEmpty())
            QFAIL(qPrintable(QStringLiteral("the page for a new record did not open: ") + skip));
        const StoredRows unsaved = storedRows();
        QStringList typed;
        const asked::Saved saved = asked::saveAsAsked(
            w, [&] { return asked::pressSave(w, messages); }, held, typed);
        QVERIFY2(saved.pressed && !saved.refused && !changedTables(unsaved, storedRows()).isEmpty(),
                 qPrintable(QStringLiteral("not saved with what it asks for (%1): %2")
                                .arg(typed.join(QStringLiteral("; ")), saved.said.join(u'|'))));
        leavesCleanOfABox(saved.said.join(u'|'));
        return;
    }

    if (const QString skip = open(QStringLiteral("edit")); !skip.isEmpty())
        QFAIL(qPrintable(QStringLiteral("no stored record to edit: ") + skip));
    if (how == u"edit") {
        storesAChange(messages, {});
    } else if (how == u"copy") {
        dialogAnswer() = copyAnswer();
        storesAChange(messages, [this](QWidget*) {
            QAction* copy = copyKey(w);
            if (!copy || !copy->isEnabled()) return false;
            copy->trigger();
            return true;
        });
    } else {
        // The key unlocked as the window offers it (the pointer on the locked key, 確定修改…? Yes),
        // a new one typed and saved: its digits made nines, else another code of its master (a
        // price list's customer), the window opened anew for each.
        QLineEdit* key = record()->keyField();
        if (!key || !key->isVisible()) QSKIP("no key change: the window shows no key box");
        QStringList keys{renumbered(key->text())};
        if (const std::optional<codeentries::Target> t = codeentries::targetOf(w, key, key->text()))
            keys << t->real.mid(0, 4);
        QStringList tried;
        for (const QString& to : std::as_const(keys)) {
            QVERIFY(open(QStringLiteral("edit")).isEmpty());
            key = record()->keyField();
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(key, &enter);
            if (!record()->CodeUnlocked) {
                QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), key->mapToGlobal(QPointF(2, 2)),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(key, &move);
            }
            settle();
            // The frame offers every shown key for a change: a key left locked is a fault.
            QVERIFY2(record()->CodeUnlocked,
                     qPrintable(QStringLiteral("the key was not unlocked: ") + messages.texts().join(u'|')));
            QVERIFY(typeIntoBox(w, key, to));
            const StoredRows before = storedRows();
            const asked::Saved saved = asked::pressSave(w, messages);
            if (saved.pressed && !saved.refused && storedAmong(before, storedRows(), to)) {
                leavesCleanOfABox(saved.said.join(u'|'));
                return;
            }
            tried << to + QStringLiteral(": ") + saved.said.join(u'|');
        }
        QFAIL(qPrintable(QStringLiteral("no new key was stored: ") + tried.join(QStringLiteral("; "))));
    }
}

ZANTHE_TEST_CLASS(LeavingSavedTest)
#include "leaving_saved_test.moc"
