// A record is the same record however the clerk comes to it. In every record window the main screen
// opens, the second record reached by 下一筆 from the first on a window opened anew is the measure:
// reached again by another way the whole window is alike (every key on, every lock, what every
// label, box, list, check and sheet cell shows, which parts of the page are shown), and the save
// key pressed on it with nothing changed stores what was stored. The ways: a pick from 查詢, 還原,
// 回前畫面 from 查詢 and from 列印, 新增 and back, and a move from a page with no record (the record
// before it deleted at another station, then 還原). And a record gone picked from 查詢's list (the
// list read before another station deleted it) says the window's own 依…顯示資料發生錯誤!, leaves the
// page with no record, and each move then goes on from where the record stood: 上一筆 to the record
// before it, 下一筆 to the one after, 第一筆 and 最末筆 to the first and the last. So too for a record
// whose key another program stored with a blank at its edge: picked from the list, it is not shown
// (the page would show its twin), the load error is said once, and the moves go on from its place.

#include "app_testkit.h"
#include "leaving_case.h"
#include "page_state.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

using namespace leaving;
using namespace pagestate;

namespace {

const QString kShown = QStringLiteral("a move");
const QString kPicked = QStringLiteral("查詢 and a pick");
const QString kReloaded = QStringLiteral("還原");
const QString kBackFromQuery = QStringLiteral("查詢 and 回前畫面");
const QString kBackFromPrint = QStringLiteral("列印 and 回前畫面");
const QString kAddedAndBack = QStringLiteral("新增 and back");
const QString kAfterNoRecord = QStringLiteral("after a page with no record");
const QStringList kWays{kPicked, kReloaded, kBackFromQuery, kBackFromPrint, kAddedAndBack, kAfterNoRecord};
// After a pick of a record not shown: gone, or keyed with a blank at its edge.
const QString kGone = QStringLiteral("gone");
const QString kBlankAtItsEdge = QStringLiteral("a blank at its edge");
const QStringList kMovesAfterPick = [] {
    QStringList rows;
    for (const QString& how : {kGone, kBlankAtItsEdge})
        for (const char* move : {"Page Up", "Page Down", "Ctrl+Home", "Ctrl+End"})
            rows << how + QStringLiteral(", then ") + QString::fromUtf8(move);
    return rows;
}();

// A load error of the windows' own words: 依發票號碼顯示資料發生錯誤!
bool isLoadError(const QString& text) {
    return text.startsWith(u'依') && text.endsWith(QStringLiteral("顯示資料發生錯誤!"));
}

} // namespace

class SameRecordTest : public LeavingCase {
    Q_OBJECT

    // The records as the window shows them after a fresh open: the first, the second, the third (when
    // there is one) and the last, with the key each shows.
    QList<WindowState> states_;
    QStringList keys_;

    QString keyShown() { return record()->keyField() ? record()->keyField()->text().trimmed() : QString(); }

    // Three records (a third saved as the window asks for it, else copied beneath it), each saved once
    // as shown, then the window opened anew and its records taken as the measure. Why not.
    QString measure(ScriptedMessages& messages) {
        if (const QString skip = twoRecords(messages); !skip.isEmpty() || QTest::currentTestFailed()) return skip;
        if (!record()->keyField()) return QStringLiteral("no key box to name its records by");
        // A third where the window holds two only and takes a new one.
        press(Qt::Key_Home, Qt::ControlModifier);
        press(Qt::Key_PageDown);
        const QString shownSecond = keyShown();
        messages.clear();
        press(Qt::Key_PageDown);
        if (messages.texts().contains(QStringLiteral("目前的資料錄位置在最後一筆!"))) {
            bool saved = false;
            if (QAction* add = record()->button(QStringLiteral("add")); add && add->isEnabled()) {
                const QMap<QString, QString> held = asked::fieldsShown(w);
                if (open(QStringLiteral("add")).isEmpty() && record()->Mode == u"新增") {
                    QStringList typed;
                    const asked::Saved s =
                        asked::saveAsAsked(w, [&] { return asked::pressSave(w, messages); }, held, typed);
                    saved = s.pressed && !s.refused;
                }
            }
            if (!saved) copyUnderAFreeKey(shownSecond);
            reopen();
        }
        // Each saved once as the window shows it, the first three and the last: what a first save takes
        // from the generated shop is no way's doing.
        press(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3 && w; ++i) {
            asked::pressSave(w, messages);
            settle();
            if (!w) break;
            messages.clear();
            press(Qt::Key_PageDown);
            if (!messages.shown.isEmpty()) break;
        }
        if (w) {
            press(Qt::Key_End, Qt::ControlModifier);
            asked::pressSave(w, messages);
            settle();
        }
        reopen();
        if (QTest::currentTestFailed()) return {};
        states_.clear();
        keys_.clear();
        press(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i) {
            messages.clear();
            if (i > 0) press(Qt::Key_PageDown);
            if (!messages.shown.isEmpty()) break;
            states_ << stateOf(record());
            keys_ << keyShown();
        }
        press(Qt::Key_End, Qt::ControlModifier);
        states_ << stateOf(record());
        keys_ << keyShown();
        reopen();
        return {};
    }

    // A copy of the record `from` stored beneath the window under a key of its own, where the window's
    // own save takes none with what it asks.
    void copyUnderAFreeKey(const QString& from) {
        const db::RecordOrder& o = record()->recordOrder();
        QString to;
        for (const QChar c : QStringLiteral("ZYXWV98765")) {
            to = from.left(from.size() - 1) + c;
            if (db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(db::ident(o.table), db::ident(o.key)),
                           {to})
                    .toInt() == 0)
                break;
        }
        copyBeneath(from, to);
    }

    // What is wrong with the record shown against the measure's `i`th, named `what`, and with the save
    // key pressed on it; empty when nothing is.
    QStringList sameAs(int i, const QString& what, ScriptedMessages& messages) {
        QStringList faults;
        if (!w) return {what + QStringLiteral(": the window went")};
        if (keyShown() != keys_.at(i))
            return {QStringLiteral("%1 shows %2, not %3").arg(what, keyShown(), keys_.at(i))};
        for (const QString& d : differences(states_.at(i), stateOf(record())))
            faults << QStringLiteral("%1: %2").arg(what, d);
        const StoredRows before = storedRows();
        const asked::Saved saved = asked::pressSave(w, messages);
        const QStringList changed = changedTables(before, storedRows());
        if (!changed.isEmpty())
            faults << QStringLiteral("%1, the save key with nothing changed wrote %2 (it said %3)")
                          .arg(what, changed.join(u' '), saved.said.join(u'|'));
        return faults;
    }

    // The query page with the list showing `key`, that row current; false where it lists none of it.
    bool listed(const QString& key) {
        QAction* search = record()->button(QStringLiteral("search"));
        if (!search || !search->isEnabled()) return false;
        search->trigger();
        settle();
        const auto current = [&](ui::ListGrid* list) {
            for (int r = 0; list && r < list->rowCount(); ++r) {
                list->setCurrentCell(r, 0);
                if (list->currentKey() == key) return true;
            }
            return false;
        };
        // Listed as the page opens, else over every date.
        return w && (current(shownList(w)) || current(widenedQuery(w)));
    }
    bool pick() {
        QPushButton* view = shownKey(w, QStringLiteral("scmd看此資料"));
        if (!view) return false;
        QTest::mouseClick(view, Qt::LeftButton);
        settle();
        return true;
    }
    // Back from the query or print page by its 回前畫面; false where it has none.
    bool backFrom(const QString& pageKey, const QString& backKey) {
        QAction* key = record()->button(pageKey);
        if (!key || !key->isEnabled()) return false;
        key->trigger();
        settle();
        QPushButton* back = shownKey(w, backKey);
        if (!back) return false;
        QTest::mouseClick(back, Qt::LeftButton);
        settle();
        return true;
    }

    // A row for each record window the main screen opens and each of `variants`, in the column `column`.
    static void windowRows(const char* column, const QStringList& variants) {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>(column);
        int index = 0;
        for (const QString& n : app::registeredWindows()) {
            if (!inThisPart(index++)) continue;
            for (const QString& v : variants)
                QTest::newRow(qPrintable(QStringLiteral("%1 / %2").arg(n, v))) << n << v;
        }
    }
    // The row's window opened on its records and measured; why not.
    // The dialogs its keys open are closed from then on, as the row goes.
    QString measured(ScriptedMessages& messages) {
        if (const QString skip = openOnARecord(); !skip.isEmpty() || QTest::currentTestFailed()) return skip;
        closer_ = std::make_unique<DialogCloser>([this] { return w.data(); });
        return measure(messages);
    }
    std::unique_ptr<DialogCloser> closer_;

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        closer_.reset();
        closeWindow();
        DbTestCase::cleanup();
    }

    void everyWayShowsTheSameRecord_data() { windowRows("way", kWays); }
    void everyWayShowsTheSameRecord() {
        QFETCH(QString, name);
        QFETCH(QString, way);
        this->name = name;
        ScriptedMessages messages;
        if (const QString skip = measured(messages); !skip.isEmpty()) QSKIP(qPrintable(skip));
        if (QTest::currentTestFailed()) return;
        QVERIFY2(states_.size() >= 3, "no second record to reach");

        QString what = way;
        press(Qt::Key_Home, Qt::ControlModifier);
        if (way == kPicked) {
            QVERIFY2(listed(keys_.at(1)), "查詢 lists not the record, even over every date");
            QVERIFY(pick());
        } else if (way == kReloaded) {
            press(Qt::Key_PageDown);
            QAction* reload = record()->button(QStringLiteral("reload"));
            if (!reload || !reload->isVisible()) QSKIP("no 還原 key");
            QVERIFY2(reload->isEnabled(), "還原 is off on a record shown");
            reload->trigger();
            settle();
        } else if (way == kBackFromQuery || way == kBackFromPrint) {
            press(Qt::Key_PageDown);
            const bool query = way == kBackFromQuery;
            if (!backFrom(query ? QStringLiteral("search") : QStringLiteral("print"),
                          query ? QStringLiteral("scmd回前畫面_查詢") : QStringLiteral("ssc回前畫面_列印")))
                QSKIP("no such page, or no 回前畫面 on it");
        } else if (way == kAddedAndBack) {
            QAction* add = record()->button(QStringLiteral("add"));
            if (!add || !add->isEnabled()) QSKIP("no page for a new record");
            press(Qt::Key_F1);
            QAction* edit = record()->button(QStringLiteral("edit"));
            QVERIFY2(edit && edit->isEnabled(), "修改 is off on a new page");
            edit->trigger();
            settle();
            press(Qt::Key_Home, Qt::ControlModifier);
            press(Qt::Key_PageDown);
        } else if (way == kAfterNoRecord) {
            // The first goes at another station; 還原 finds it gone and the page holds none.
            QAction* reload = record()->button(QStringLiteral("reload"));
            if (!reload || !reload->isVisible()) QSKIP("no 還原 key");
            QVERIFY2(deleteBeneath(keys_.at(0)) > 0, "no row of the first record to delete");
            reload->trigger();
            settle();
            QVERIFY2(keyShown().isEmpty(), qPrintable(QStringLiteral("還原 of a record gone shows ") + keyShown()));
            press(Qt::Key_PageDown);
            what += QStringLiteral(", then Page Down");
        }
        const QStringList faults = sameAs(1, what, messages);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void movesGoOnFromAPickedRecordNotShown_data() { windowRows("pick", kMovesAfterPick); }
    void movesGoOnFromAPickedRecordNotShown() {
        QFETCH(QString, name);
        QFETCH(QString, pick);
        const QString how = pick.section(QStringLiteral(", then "), 0, 0);
        const QString move = pick.section(QStringLiteral(", then "), 1);
        this->name = name;
        ScriptedMessages messages;
        if (const QString skip = measured(messages); !skip.isEmpty()) QSKIP(qPrintable(skip));
        if (QTest::currentTestFailed()) return;
        // The second of three is picked, between two that are left.
        QVERIFY2(states_.size() >= 4, "no third record, saved or copied beneath");

        press(Qt::Key_Home, Qt::ControlModifier);
        QString picked = keys_.at(1);
        if (how == kGone) {
            QVERIFY2(listed(picked), "查詢 lists not the record, even over every date");
            QVERIFY2(deleteBeneath(picked) > 0, "no row of the second record to delete");
        } else {
            // Its twin trimmed is no record: a load of it would find none.
            rekey(picked, picked + u' ');
            picked += u' ';
            QVERIFY2(listed(picked), "查詢 lists not the record as stored, even over every date");
        }
        messages.clear();
        QVERIFY(this->pick());
        const QString said = messages.texts().join(u'|');
        QVERIFY2(w && messages.texts().size() == 1 && isLoadError(messages.texts().first()),
                 qPrintable(QStringLiteral("the pick of [%1], %2, said %3").arg(picked, how, said)));
        QVERIFY2(
            record()->recordPage()->isVisible() && record()->showsNoRecord() && keyShown().isEmpty(),
            qPrintable(
                QStringLiteral("the pick of [%1], %2, left %3 on the page").arg(picked, how, keyShown())));

        messages.clear();
        const int to = move == u"Page Up" ? 0 : move == u"Page Down" ? 2 : move == u"Ctrl+Home" ? 0 : 3;
        if (move.startsWith(u"Ctrl"))
            press(move == u"Ctrl+Home" ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);
        else
            press(move == u"Page Up" ? Qt::Key_PageUp : Qt::Key_PageDown);
        const QString what = QStringLiteral("[%1] picked, %2, then %3").arg(picked, how, move);
        QVERIFY2(messages.shown.isEmpty(), qPrintable(what + QStringLiteral(" said ") + messages.texts().join(u'|')));
        const QStringList faults = sameAs(to, what, messages);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

ZANTHE_TEST_CLASS(SameRecordTest)
#include "same_record_test.moc"
