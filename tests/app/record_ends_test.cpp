// What a record window shows and counts as changed agrees with what is stored where no other
// record comes. Tried over every record window the main screen opens, on the small shop:
// - at the first and at the last record, a change and the move key past the end (Page Up at the
//   first, Page Down at the last), a question answered No and then Yes where one comes: the key
//   says where the record stands, asks nothing and keeps the change; then a second change and a
//   way out (Esc, the close box as the window system sends it, 離開, Page Down, Page Up, Ctrl+Home,
//   Ctrl+End, 查詢 and a pick, 新增, 修改): each asks once (the end's own key again asks nothing),
//   No keeps the change and Yes stores nothing; or the save key, which stores what the screen shows
//   (or, on a record its window does not save, says why and stores nothing);
// - a record deleted at another station, 還原, then a move key: the record the key reaches (the one
//   before or after the record gone, in the window's order) takes its keys as a record shown does,
//   and the save key stores a change typed into it;
// - with every record deleted (by the window's delete, one it refuses deleted by another station and
//   the record reloaded; the last one deleted at another station and reloaded; or the last one
//   deleted there while the page shows none), then as left, or after 查詢 or 列印 and that page's
//   回前畫面: the page shows what it shows as built, before any record, no key that acts on a record
//   is on and no move or hot key stores, deletes or says a word, a click on the page is no change, so
//   Esc asks only the window's own question, every key that acts on no record is on and opens what
//   it opens, and 新增 brings a page that takes typing again; a window opened anew on the empty
//   table shows no record either. Neither the delete nor 還原 says more than its own words there.
// A way or a key a window does not offer is skipped by name.

#include "app_testkit.h"
#include "core/rights.h"
#include "editable_records.h"
#include "leaving_case.h"
#include "opening_watch.h"
#include "page_state.h"
#include "testdb.h"
#include "testmain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>

using namespace leaving;
using namespace pagestate;

namespace {

const QStringList kEnds{QStringLiteral("first"), QStringLiteral("last")};
const QStringList kWays{
    QStringLiteral("Esc"),       QStringLiteral("close box"),       QStringLiteral("離開"),
    QStringLiteral("Page Down"), QStringLiteral("Page Up"),         QStringLiteral("Ctrl+Home"),
    QStringLiteral("Ctrl+End"),  QStringLiteral("查詢 and a pick"), QStringLiteral("新增"),
    QStringLiteral("修改"),      QStringLiteral("save key")};
const QString kFirstSays = QStringLiteral("目前的資料錄位置在第一筆!");
const QString kLastSays = QStringLiteral("目前的資料錄位置在最後一筆!");
const QString kDeleted = QStringLiteral("資料刪除完畢!");
const QString kNoRecords = QStringLiteral("資料庫無任何資料, 請先新增資料!");

// The toolbar keys that act on no record shown: the modes, leaving, a window's settings, the
// keys that open another window or a list of its own.
const QStringList kNeedNoRecord{"add",      "edit",         "search",       "print",    "exit",     "設定",
                                "查詢2",    "print2",       "算盤",         "機器保養", "訂單查詢", "材料",
                                "材料資料", "紙品基本資料", "訂單作業系統", "排程",     "收紙版",   "未完工",
                                "速查",     "轉檔",         "郵件",         "客戶",     "客戶資料", "發簡訊"};
// Those of them that open something of their own (a window, a list, a dialog), tried on a page with
// no record. Not the calculator: it starts a program of the desktop.
const QStringList kOpeners{"設定",         "機器保養", "訂單查詢", "材料",   "材料資料", "紙品基本資料",
                           "訂單作業系統", "排程",     "收紙版",   "未完工", "速查",     "轉檔",
                           "郵件",         "客戶",     "客戶資料", "發簡訊"};

const QStringList kMoves{"first", "previous", "next", "last"};
const QStringList kMoveWays{QStringLiteral("Ctrl+Home"), QStringLiteral("Page Up"),
                            QStringLiteral("Page Down"), QStringLiteral("Ctrl+End")};
const QString kReloadQuestion = QStringLiteral("確定要還原此筆資料?");

// How the table comes to hold no record, and where the clerk comes back from.
const QString kByItsDelete = QStringLiteral("by its delete");
const QString kLastGone = QStringLiteral("the last at another station");
const QString kGoneUnseen = QStringLiteral("the last at another station, none shown");
const QStringList kBacks{QStringLiteral("as left"), QStringLiteral("查詢 and 回前畫面"),
                         QStringLiteral("列印 and 回前畫面")};

// The keys that act on a record where they act: the moves, delete, save, and the F keys the windows
// bind to keys of their own.
struct HotKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};
const HotKey kHotKeys[] = {{"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
                           {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
                           {"Page Up", Qt::Key_PageUp, Qt::NoModifier},
                           {"Page Down", Qt::Key_PageDown, Qt::NoModifier},
                           {"F3", Qt::Key_F3, Qt::NoModifier},
                           {"F5", Qt::Key_F5, Qt::NoModifier},
                           {"F6", Qt::Key_F6, Qt::NoModifier},
                           {"F7", Qt::Key_F7, Qt::NoModifier},
                           {"F8", Qt::Key_F8, Qt::NoModifier},
                           {"F9", Qt::Key_F9, Qt::NoModifier},
                           {"F10", Qt::Key_F10, Qt::NoModifier},
                           {"F11", Qt::Key_F11, Qt::NoModifier},
                           {"F12", Qt::Key_F12, Qt::NoModifier}};

Qt::Key moveKey(const QString& way) {
    return way == u"Ctrl+Home"  ? Qt::Key_Home
           : way == u"Ctrl+End" ? Qt::Key_End
           : way == u"Page Up"  ? Qt::Key_PageUp
                                : Qt::Key_PageDown;
}
Qt::KeyboardModifiers moveMods(const QString& way) {
    return way.startsWith(u"Ctrl") ? Qt::ControlModifier : Qt::NoModifier;
}

// The boxes that said a refusal or a fault: a warning or an error.
QStringList refusals(const ScriptedMessages& m) {
    QStringList said;
    for (const ui::Message& b : m.shown)
        if (b.icon == ui::Icon::Warning || b.icon == ui::Icon::Error) said << b.text;
    return said;
}

bool zeroOrEmpty(const QString& t) {
    static const QStringList zeros{QString(), QStringLiteral("0"), QStringLiteral("0.0"),
                                   QStringLiteral("0.00"), QStringLiteral("0.000")};
    return zeros.contains(t.trimmed());
}

} // namespace

class RecordEndsTest : public LeavingCase {
    Q_OBJECT

    // What the record page of a window of its kind shows as built, before any record; empty when
    // it is no record window.
    QMap<QString, QString> pageAsBuilt() {
        const QPointer<QWidget> fresh = app::createWindow(name);
        auto* b = qobject_cast<ui::RecordWindow*>(fresh.data());
        const QMap<QString, QString> built = b ? pageShows(b->recordPage(), b) : QMap<QString, QString>{};
        delete fresh;
        settle();
        return built;
    }
    // What is wrong with a page that holds no record, against the page as built; empty when nothing is.
    // With `othersLeft`, the move keys may go on to the records left.
    QStringList noRecordFaults(const QMap<QString, QString>& built, bool othersLeft);

    // Two records to move over (or, with `alone`, a window of one and no page for another), and the
    // field whose change the save stores learnt, the window opened anew on its first record; why not.
    QString twoRecordsToSave(ScriptedMessages& messages, bool* alone = nullptr) {
        if (const QString skip = twoRecords(messages, alone); !skip.isEmpty() || QTest::currentTestFailed())
            return skip;
        reopen();
        // The field whose change the save stores, learnt once: the save key's row stores it.
        if (!storing_.contains(name) && !QTest::currentTestFailed()) {
            saveAChange(messages);
            if (!QTest::currentTestFailed()) reopen();
        }
        return {};
    }
    // The record shown deleted at another station: its rows deleted beneath the window table by table
    // and 還原 answered Yes after each, until the page shows it gone. What is wrong, else empty;
    // `messages` holds what the last 還原 said.
    QString goneAtAnotherStation(ScriptedMessages& messages);
    // The window's table emptied `how`, the page left with no record: what happened, else empty
    // and why not in `skip`.
    QString emptyTheTable(const QString& how, ScriptedMessages& messages, QString& skip);
    // Every key of the toolbars that acts on no record, on a page with no record: what is wrong.
    // `closer` closes the dialogs the window's keys open meanwhile.
    QStringList keysOnNoRecordFaults(const DialogCloser& closer);

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        closeWindow();
        DbTestCase::cleanup();
    }

    void anEndKeepsTheChange_data();
    void anEndKeepsTheChange();
    void aRecordAfterOneGoneIsSaved_data();
    void aRecordAfterOneGoneIsSaved();
    void noRecordLeftAfterTheLast_data();
    void noRecordLeftAfterTheLast();
};

void RecordEndsTest::anEndKeepsTheChange_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("way");
    int index = 0;
    for (const QString& n : app::registeredWindows()) {
        if (!inThisPart(index++)) continue;
        for (const QString& end : kEnds)
            for (const QString& way : kWays)
                QTest::newRow(qPrintable(QStringLiteral("%1 at the %2 / %3").arg(n, end, way)))
                    << n << end << way;
    }
}

void RecordEndsTest::anEndKeepsTheChange() {
    QFETCH(QString, name);
    QFETCH(QString, end);
    QFETCH(QString, way);
    this->name = name;
    ScriptedMessages messages;
    if (const QString skip = openOnARecord(); !skip.isEmpty()) QSKIP(qPrintable(skip));
    if (QTest::currentTestFailed()) return;
    DialogCloser closer([this] { return w.data(); });
    bool alone = false; // one record only: both move keys are past an end
    if (const QString skip = twoRecordsToSave(messages, &alone); !skip.isEmpty()) QSKIP(qPrintable(skip));
    if (QTest::currentTestFailed()) return;

    const bool atFirst = end == u"first";
    press(atFirst ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);
    const QString endSays = atFirst ? kFirstSays : kLastSays;
    const QString pastTheEnd = atFirst ? QStringLiteral("Page Up") : QStringLiteral("Page Down");
    const StoredRows unchanged = storedRows();
    if (const QString skip = typeAChange(); !skip.isEmpty()) QSKIP(qPrintable(skip));
    // At the end nothing replaces the record: no question, whichever answer it would get.
    for (const bool yes : {false, true}) {
        Answering answers(yes ? QStringList{} : QStringList{kDropQuestion});
        press(atFirst ? Qt::Key_PageUp : Qt::Key_PageDown);
        const QString what = QStringLiteral("%1 at the %2 record, the boxes said %3 (answered %4)")
                                 .arg(pastTheEnd, end, answers.said.join(u'|'), yes ? "Yes" : "No");
        QVERIFY2(w && w->isVisible(), qPrintable(QStringLiteral("the window went: ") + what));
        QVERIFY2(!answers.said.contains(kDropQuestion),
                 qPrintable(QStringLiteral("asked about the change though no record comes: ") + what));
        QVERIFY2(answers.said == QStringList{endSays},
                 qPrintable(QStringLiteral("not said where it stands: ") + what));
        QVERIFY2(changedShows() == changedText_,
                 qPrintable(QStringLiteral("the change in %1 is gone (\"%2\" shows \"%3\"): %4")
                                .arg(changed_.id(), changedText_, changedShows(), what)));
    }
    // A second change on top, in the same field where it takes one; where none does, the first
    // change alone goes on.
    const Field firstChanged = changed_;
    const QString firstShows = changedText_;
    typeAChange(QStringLiteral("2"), &firstChanged);
    const auto bothKept = [&] {
        return changedShows() == changedText_ &&
               (changed_.id() == firstChanged.id() || shownIn(record(), firstChanged) == firstShows);
    };

    if (way == u"save key") {
        const StoredRows before = storedRows();
        const asked::Saved saved = asked::pressSave(w, messages);
        QVERIFY2(saved.pressed, "the save key is off");
        if (saved.refused) {
            // A record its window does not save (audited, a rate it needs): the save says why,
            // stores nothing, and the change stays on screen to be mended.
            QVERIFY2(changedTables(before, storedRows()).isEmpty() && w && bothKept(),
                     qPrintable(QStringLiteral("a save refused wrote rows or lost the change: ") +
                                saved.said.join(u'|')));
            return;
        }
        QVERIFY2(storedAmong(before, storedRows(), changedText_),
                 qPrintable(QStringLiteral("the save did not store \"%1\", what %2 shows: %3")
                                .arg(changedText_, changed_.id(), saved.said.join(u'|'))));
        return;
    }
    // The end's own key again: nothing comes, nothing is asked; any other way asks once.
    const bool toTheEnd = way == pastTheEnd || (alone && (way == u"Page Up" || way == u"Page Down"));
    QStringList said;
    if (const QString off = leave(way, said); !off.isEmpty()) QSKIP(qPrintable(off));
    if (QTest::currentTestFailed()) return;
    const QString what =
        QStringLiteral("at the %1 record, a change, %2, a second change, then %3: the boxes said %4")
            .arg(end, pastTheEnd, way, said.join(u'|'));
    const int asked = int(said.count(kDropQuestion));
    QVERIFY2(asked == (toTheEnd ? 0 : 1),
             qPrintable(
                 QStringLiteral("the change not stored was asked about %1 times: %2").arg(asked).arg(what)));
    QVERIFY2(w && w->isVisible(), qPrintable(QStringLiteral("No to the question left the window: ") + what));
    QVERIFY2(bothKept(),
             qPrintable(
                 QStringLiteral("No to the question did not keep the change in %1 (\"%2\" shows \"%3\"): %4")
                     .arg(changed_.id(), changedText_, changedShows(), what)));
    // Yes gives the change up: nothing of it is stored.
    QStringList yes;
    if (const QString off = leave(way, yes, true); !off.isEmpty()) QSKIP(qPrintable(off));
    if (QTest::currentTestFailed()) return;
    QVERIFY2(changedTables(unchanged, storedRows()).isEmpty(),
             qPrintable(QStringLiteral("Yes to the question stored rows of %1: %2, then Yes: %3")
                            .arg(changedTables(unchanged, storedRows()).join(u' '), what, yes.join(u'|'))));
}

QStringList RecordEndsTest::noRecordFaults(const QMap<QString, QString>& built, bool othersLeft) {
    QStringList faults;
    ui::RecordWindow* r = record();
    const QMap<QString, QString> shows = pageShows(r->recordPage(), w);
    // What the window chose for every record (the lines' order) it keeps with none.
    const QStringList kept = keptChoices(r);
    for (auto it = shows.cbegin(); it != shows.cend(); ++it) {
        if (kept.contains(it.key())) continue;
        const QString was = built.value(it.key());
        if (it.value() != was && !(zeroOrEmpty(it.value()) && zeroOrEmpty(was)))
            faults << QStringLiteral("%1 shows \"%2\" (as built \"%3\")").arg(it.key(), it.value(), was);
    }
    // The keys: on the page none; in the toolbars only those that act on no record.
    // (A toolbar's key on the page is the toolbar's, below.)
    for (QAbstractButton* b : r->recordPage()->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && !b->isCheckable() && !insideView(b, w) &&
            !qobject_cast<QToolBar*>(b->parentWidget()))
            faults << QStringLiteral("the key %1 is on").arg(nameOf(b));
    for (QToolBar* bar : r->findChildren<QToolBar*>())
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            const QString key = a->objectName().isEmpty() ? a->text() : a->objectName();
            // What a key acts on is said where it is added, for every key.
            if (!r->keyActs(a))
                faults << QStringLiteral("the key %1 says nothing of what it acts on").arg(key);
            const QWidget* shown = bar->widgetForAction(a);
            if (a->isEnabled() && a->isVisible() && shown && shown->isEnabled() &&
                !kNeedNoRecord.contains(a->objectName()) && !(othersLeft && kMoves.contains(a->objectName())))
                faults << QStringLiteral("the key %1 is on").arg(key);
        }
    for (QAbstractButton* b : r->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && !qobject_cast<QToolBar*>(b->parentWidget()) &&
            !r->recordPage()->isAncestorOf(b) && !r->queryPanel()->isAncestorOf(b) &&
            !r->printPanel()->isAncestorOf(b) && !insideView(b, w))
            faults << QStringLiteral("the key %1 beside the page is on").arg(nameOf(b));
    return faults;
}

QString RecordEndsTest::goneAtAnotherStation(ScriptedMessages& messages) {
    QLineEdit* key = record()->keyField();
    const QString shown = key ? key->text().trimmed() : QString();
    if (shown.isEmpty())
        return QStringLiteral("no key shown to delete its record by: ") + messages.texts().join(u'|');
    QAction* reload = record()->button(QStringLiteral("reload"));
    QStringList tried;
    for (const auto& [table, column] : tablesOfKey(shown)) {
        if (key->text().trimmed() != shown) break;
        tried << table;
        if (db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::ident(table), db::ident(column)),
                     {shown})
                .numRowsAffected() <= 0)
            continue;
        if (!reload || !reload->isEnabled()) return QStringLiteral("a record shown with its 還原 off");
        messages.clear();
        reload->trigger();
        settle();
    }
    if (!w || !key->text().trimmed().isEmpty())
        return QStringLiteral("%1 still shows after its rows were deleted from %2: %3")
            .arg(shown, tried.join(u' '), messages.texts().join(u'|'));
    return {};
}

QString RecordEndsTest::emptyTheTable(const QString& how, ScriptedMessages& messages, QString& skip) {
    QAction* del = record()->button(QStringLiteral("del"));
    const bool deletes = del && del->isVisible();
    if (how == kByItsDelete && !deletes) {
        skip = QStringLiteral("no delete key");
        return {};
    }
    if (how == kGoneUnseen && (!record()->keyField() || record()->keyField()->text().trimmed().isEmpty())) {
        skip = QStringLiteral("no key box to name the other record by");
        return {};
    }
    const auto step = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        press(key, mods);
        return w ? shownRecord(record()) : QString();
    };
    for (int deleted = 0; w; ++deleted) {
        if (deleted >= 500) {
            QTest::qFail("500 records deleted and still one shown", __FILE__, __LINE__);
            return {};
        }
        // Down to the last record (or the last two): the other ways delete the last ones elsewhere.
        if (how != kByItsDelete) {
            const QString first = step(Qt::Key_Home, Qt::ControlModifier);
            const QString firstKey =
                record()->keyField() ? record()->keyField()->text().trimmed() : QString();
            const QString second = step(Qt::Key_PageDown);
            const bool one = second == first;
            const bool two = !one && step(Qt::Key_PageDown) == second;
            if (how == kLastGone && one) {
                messages.clear();
                if (const QString fault = goneAtAnotherStation(messages); !fault.isEmpty()) {
                    QTest::qFail(qPrintable(fault), __FILE__, __LINE__);
                    return {};
                }
                return QStringLiteral("the last deleted at another station, then 還原: ") +
                       messages.texts().join(u'|');
            }
            if (how == kGoneUnseen && one) {
                skip = QStringLiteral("one record only");
                return {};
            }
            if (how == kGoneUnseen && two) {
                // The record shown goes, 還原 finds it gone with one left; then that one goes too.
                messages.clear();
                if (const QString fault = goneAtAnotherStation(messages); !fault.isEmpty()) {
                    QTest::qFail(qPrintable(fault), __FILE__, __LINE__);
                    return {};
                }
                const QString said = messages.texts().join(u'|');
                if (deleteBeneath(firstKey) <= 0) {
                    QTest::qFail(qPrintable(QStringLiteral("no row of %1 to delete").arg(firstKey)), __FILE__,
                                 __LINE__);
                    return {};
                }
                return QStringLiteral("the last but one deleted at another station, 還原, then the last: ") +
                       said;
            }
        }
        if (deletes && del->isEnabled()) {
            messages.clear();
            del->trigger();
            settle();
            if (messages.texts().contains(kNoRecords))
                return QStringLiteral("the last deleted: ") + messages.texts().join(u'|');
            if (messages.texts().contains(kDeleted)) continue;
        } else if (deletes) {
            QTest::qFail(
                qPrintable(QStringLiteral("a record shown with its delete key off, after %1 deleted: %2")
                               .arg(deleted)
                               .arg(messages.texts().join(u'|'))),
                __FILE__, __LINE__);
            return {};
        }
        // A record its delete refuses (in use, audited, printed), or a window without one: another
        // station deletes it, and 還原 finds it gone.
        messages.clear();
        if (const QString fault = goneAtAnotherStation(messages); !fault.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("a delete refused, and ") + fault), __FILE__, __LINE__);
            return {};
        }
        if (how != kByItsDelete) continue;
        // The moves go on to a record left, if any.
        const QString next = step(Qt::Key_Home, Qt::ControlModifier);
        if (next.isEmpty() || !record()->keyField() || record()->keyField()->text().trimmed().isEmpty())
            return QStringLiteral("deleted at another station, then 還原: ") + messages.texts().join(u'|');
    }
    return {};
}

QStringList RecordEndsTest::keysOnNoRecordFaults(const DialogCloser& closer) {
    QStringList faults;
    // The administrator with every right: what a key opens is not refused.
    auto& rights = app::state().UserRights;
    for (const auto& kind : core::kRightGroups) {
        rights.*kind.detail = QString(20, u'1');
        rights.*kind.right = core::RightsSummary(rights.*kind.detail);
    }
    ui::RecordWindow* r = record();
    QList<QPointer<QAction>> keys;
    for (QToolBar* bar : r->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && a->isVisible() && kNeedNoRecord.contains(a->objectName())) keys << a;
    for (const QPointer<QAction>& a : std::as_const(keys)) {
        if (!w || !a) break;
        const QString key = a->objectName();
        QWidget* shown = nullptr;
        for (QToolBar* bar : r->findChildren<QToolBar*>())
            if (bar->actions().contains(a.data())) shown = bar->widgetForAction(a);
        if (!a->isEnabled() || !shown || !shown->isEnabled()) {
            faults << QStringLiteral("the key %1 is off, though it acts on no record").arg(key);
            continue;
        }
        if (!kOpeners.contains(key)) continue;
        // Pressed: what it opens comes (a window, a list or a dialog, closed again at once), and no
        // refusal.
        QSet<QWidget*> before;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible()) before << t;
        ScriptedMessages said;
        walk::OpeningWatch opening;
        int closedModals = -closer.closed;
        {
            walk::ModalCloser modals([this] { return w.data(); });
            a->trigger();
            settle();
            closedModals += int(modals.closed.size()) + closer.closed;
        }
        QList<QPointer<QWidget>> opened;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && !before.contains(t) && t != w) opened << t;
        const bool windowAsked = std::any_of(opening.asked.cbegin(), opening.asked.cend(),
                                             [](const walk::OpeningWatch::Asked& x) { return x.allowed; });
        if (!refusals(said).isEmpty())
            faults << QStringLiteral("the key %1 said %2").arg(key, refusals(said).join(u'|'));
        else if (opened.isEmpty() && closedModals == 0 && !windowAsked && said.shown.isEmpty())
            faults << QStringLiteral("the key %1 opened nothing").arg(key);
        for (const QPointer<QWidget>& t : std::as_const(opened))
            delete t.data();
        settle();
        if (w && !w->isActiveWindow()) w->activateWindow();
        settle();
    }
    return faults;
}

void RecordEndsTest::aRecordAfterOneGoneIsSaved_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("move");
    int index = 0;
    for (const QString& n : app::registeredWindows()) {
        if (!inThisPart(index++)) continue;
        for (const QString& move : kMoveWays)
            QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(n, move))) << n << move;
    }
}

void RecordEndsTest::aRecordAfterOneGoneIsSaved() {
    QFETCH(QString, name);
    QFETCH(QString, move);
    this->name = name;
    ScriptedMessages messages;
    if (const QString skip = openOnARecord(); !skip.isEmpty()) QSKIP(qPrintable(skip));
    if (QTest::currentTestFailed()) return;
    DialogCloser closer([this] { return w.data(); });
    if (const QString skip = twoRecordsToSave(messages); !skip.isEmpty()) QSKIP(qPrintable(skip));
    if (QTest::currentTestFailed()) return;

    // The record at the end the key starts from goes; the key reaches its neighbour.
    const bool fromTheFirst = move == u"Ctrl+Home" || move == u"Page Down";
    const Qt::Key toTheEnd = fromTheFirst ? Qt::Key_Home : Qt::Key_End;
    press(toTheEnd, Qt::ControlModifier);
    const QString gone = shownRecord(record());
    press(fromTheFirst ? Qt::Key_PageDown : Qt::Key_PageUp);
    const QString neighbour = shownRecord(record());
    const QStringList neighbourKeys = keysOn(record());
    const QStringList neighbourLocked = lockedInputs(record());
    QVERIFY2(neighbour != gone, qPrintable(QStringLiteral("no record beside ") + gone));
    press(toTheEnd, Qt::ControlModifier);
    QCOMPARE(shownRecord(record()), gone);
    if (const QString fault = goneAtAnotherStation(messages); !fault.isEmpty()) QFAIL(qPrintable(fault));
    // 還原 of a record gone says only its question: what the window works out of the emptied page
    // says nothing.
    QVERIFY2(messages.texts().isEmpty() || messages.texts() == QStringList{kReloadQuestion},
             qPrintable(QStringLiteral("還原 of %1, gone, said ").arg(gone) + messages.texts().join(u'|')));

    messages.clear();
    press(moveKey(move), moveMods(move));
    const QString what = QStringLiteral("%1 gone, 還原, then %2").arg(gone, move);
    QVERIFY2(w && shownRecord(record()) == neighbour && messages.shown.isEmpty(),
             qPrintable(QStringLiteral("%1: shows %2, not %3; said %4")
                            .arg(what, w ? shownRecord(record()) : QString(), neighbour,
                                 messages.texts().join(u'|'))));
    QCOMPARE(keysOn(record()), neighbourKeys);
    // It takes typing where it took it before: the page left locked with no record opens again.
    QVERIFY2(lockedInputs(record()) == neighbourLocked,
             qPrintable(QStringLiteral("%1: locked %2, not %3 as before")
                            .arg(what, lockedInputs(record()).join(u' '), neighbourLocked.join(u' '))));

    // The save key stores a change typed into it.
    if (const QString skip = typeAChange(); !skip.isEmpty()) QSKIP(qPrintable(skip));
    const StoredRows before = storedRows();
    const asked::Saved saved = asked::pressSave(w, messages);
    QVERIFY2(saved.pressed, qPrintable(what + QStringLiteral(": the save key is off")));
    if (saved.refused) {
        // A record its window does not save (audited, a rate it needs): the save says why and stores nothing.
        QVERIFY2(changedTables(before, storedRows()).isEmpty(),
                 qPrintable(what + QStringLiteral(": a save refused wrote rows: ") + saved.said.join(u'|')));
        return;
    }
    QVERIFY2(storedAmong(before, storedRows(), changedText_),
             qPrintable(QStringLiteral("%1: the save did not store \"%2\", what %3 shows: %4")
                            .arg(what, changedText_, changed_.id(), saved.said.join(u'|'))));
}

void RecordEndsTest::noRecordLeftAfterTheLast_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("back");
    int index = 0;
    for (const QString& n : app::registeredWindows()) {
        if (!inThisPart(index++)) continue;
        for (const QString& how : {kByItsDelete, kLastGone, kGoneUnseen})
            for (const QString& back : kBacks)
                if (how != kGoneUnseen || back == kBacks.first())
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 / %3").arg(n, how, back)))
                        << n << how << back;
    }
}

void RecordEndsTest::noRecordLeftAfterTheLast() {
    QFETCH(QString, name);
    QFETCH(QString, how);
    QFETCH(QString, back);
    this->name = name;
    ScriptedMessages messages;
    const QMap<QString, QString> built = pageAsBuilt();
    if (const QString skip = openOnARecord(); !skip.isEmpty()) QSKIP(qPrintable(skip));
    if (QTest::currentTestFailed()) return;
    DialogCloser closer([this] { return w.data(); });
    if (how == kGoneUnseen) {
        if (const QString skip = twoRecords(messages); !skip.isEmpty()) QSKIP(qPrintable(skip));
        if (QTest::currentTestFailed()) return;
        reopen();
    }

    QString skip;
    const QString outcome = emptyTheTable(how, messages, skip);
    if (QTest::currentTestFailed()) return;
    if (!skip.isEmpty()) QSKIP(qPrintable(skip));
    QVERIFY2(w && w->isVisible(), "the window went with its records");
    const bool deletedLast = outcome.startsWith(u"the last deleted:");
    // Nothing the window works out of its emptied page says a word: the delete says its own words,
    // 還原 its question.
    const QStringList refused = refusals(messages);
    QVERIFY2(refused.isEmpty(), qPrintable(outcome + QStringLiteral("; it said ") + refused.join(u'|')));
    if (!deletedLast)
        QVERIFY2(messages.texts().isEmpty() || messages.texts() == QStringList{kReloadQuestion},
                 qPrintable(outcome + QStringLiteral("; 還原 said more than its question")));
    QString what = outcome;

    // Back from the query or the print page.
    if (back != kBacks.first()) {
        const bool query = back.startsWith(u"查詢");
        QAction* key = record()->button(query ? QStringLiteral("search") : QStringLiteral("print"));
        if (!key || !key->isVisible() || !key->isEnabled())
            QSKIP(qPrintable(back + QStringLiteral(": no such key")));
        key->trigger();
        settle();
        QPushButton* ret =
            shownKey(w, query ? QStringLiteral("scmd回前畫面_查詢") : QStringLiteral("ssc回前畫面_列印"));
        if (!ret) QSKIP(qPrintable(back + QStringLiteral(": no 回前畫面 on that page")));
        QTest::mouseClick(ret, Qt::LeftButton);
        settle();
        QVERIFY2(
            w && record()->recordPage()->isVisible(),
            qPrintable(what + QStringLiteral("; ") + back + QStringLiteral(" left the record page unshown")));
        what += QStringLiteral("; ") + back;
    }

    QStringList faults;
    // No move or hot key acts: nothing is said, stored or deleted, and the page still shows none.
    for (const HotKey& k : kHotKeys) {
        if (!w) break;
        const StoredRows before = storedRows();
        messages.clear();
        press(k.key, k.mods);
        if (!w) {
            faults << QStringLiteral("%1 closed the window").arg(QString::fromUtf8(k.name));
            break;
        }
        if (!messages.shown.isEmpty())
            faults
                << QStringLiteral("%1 said %2").arg(QString::fromUtf8(k.name), messages.texts().join(u'|'));
        if (!changedTables(before, storedRows()).isEmpty())
            faults << QStringLiteral("%1 wrote %2")
                          .arg(QString::fromUtf8(k.name), changedTables(before, storedRows()).join(u' '));
        if (record()->keyField() && !record()->keyField()->text().trimmed().isEmpty())
            faults << QStringLiteral("%1 brought %2")
                          .arg(QString::fromUtf8(k.name), record()->keyField()->text());
    }
    QVERIFY2(w && w->isVisible(),
             qPrintable(what + QStringLiteral("; ") + faults.join(QStringLiteral("; "))));
    faults << noRecordFaults(built, false);
    // A click on the locked page and its sheets touches nothing (Esc, below).
    for (QWidget* c : record()->recordPage()->findChildren<QWidget*>()) {
        if (!c->isVisible() || insideView(c, w)) continue;
        if (auto* g = qobject_cast<ui::SheetGrid*>(c))
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->rect().center());
        else if (typedBox(c) || qobject_cast<QLineEdit*>(c))
            QTest::mouseClick(c, Qt::LeftButton);
    }
    settle();
    // The keys that act on no record are on and open what they open; the page still shows none.
    faults << keysOnNoRecordFaults(closer);
    QVERIFY2(w, qPrintable(what + QStringLiteral("; a key that acts on no record closed the window")));
    for (const QString& fault : noRecordFaults(built, false))
        if (!faults.contains(fault)) faults << fault + QStringLiteral(" (after the keys that act on none)");
    QVERIFY2(faults.isEmpty(), qPrintable(what + QStringLiteral("; ") + faults.join(QStringLiteral("; "))));
    // Nor does the print page offer the record deleted last to print alone.
    if (QAction* print = record()->button(QStringLiteral("print"));
        deletedLast && print && print->isEnabled()) {
        print->trigger();
        settle();
        for (QLabel* single : w->findChildren<QLabel*>(QStringLiteral("lbl列印單筆")))
            if (single->isVisible() && !single->text().trimmed().isEmpty())
                QFAIL(qPrintable(what + QStringLiteral("; the print page offers %1 alone").arg(single->text())));
        if (QPushButton* ret = shownKey(w, QStringLiteral("ssc回前畫面_列印"))) {
            QTest::mouseClick(ret, Qt::LeftButton);
            settle();
        }
    }
    // Nothing typed, so Esc answered Yes asks only the window's own question, and the window goes.
    {
        ScriptedMessages esc;
        esc.defaultAnswer = false;
        esc.onShown = [&esc](const ui::Message& m) {
            if (m.text.startsWith(QStringLiteral("確定離開"))) esc.answers = {true};
        };
        press(Qt::Key_Escape);
        QVERIFY2(esc.texts().size() == 1 && esc.texts().constFirst().startsWith(QStringLiteral("確定離開")),
                 qPrintable(what + QStringLiteral("; Esc said ") + esc.texts().join(u'|')));
        QVERIFY2(!w || !w->isVisible(),
                 qPrintable(what + QStringLiteral("; Esc answered Yes kept the window")));
    }
    // Opened anew on the table emptied, it shows no record either, or a new page; 新增 there brings a
    // page that takes typing again.
    QVERIFY(open(QString()).isEmpty());
    if (record() && record()->Mode != u"新增") {
        const QStringList fresh = noRecordFaults(built, false);
        QVERIFY2(fresh.isEmpty(),
                 qPrintable(QStringLiteral("opened anew: ") + fresh.join(QStringLiteral("; "))));
    }
    if (QAction* add = record() ? record()->button(QStringLiteral("add")) : nullptr;
        add && add->isEnabled()) {
        press(Qt::Key_F1);
        QVERIFY2(record()->Mode == u"新增" && record()->recordPage()->isEnabled(),
                 qPrintable(what + QStringLiteral("; 新增 brought no page to type on")));
    }
}

ZANTHE_TEST_CLASS(RecordEndsTest)
#include "record_ends_test.moc"
