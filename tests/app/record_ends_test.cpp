// What a record window shows and counts as changed agrees with what is stored where no other
// record comes. Tried over every record window the main screen opens, on the small shop:
// - at the first and at the last record, a change and the move key past the end (Page Up at the
//   first, Page Down at the last), a question answered No and then Yes where one comes: the key
//   says where the record stands, asks nothing and keeps the change; then a second change and a
//   way out (Esc, the close box as the window system sends it, 離開, Page Down, Page Up, Ctrl+Home,
//   Ctrl+End, 查詢 and a pick, 新增, 修改): each asks once (the end's own key again asks nothing),
//   No keeps the change and Yes stores nothing; or the save key, which stores what the screen shows
//   (or, on a record its window does not save, says why and stores nothing);
// - with every record deleted (one the window's delete refuses deleted by another station and
//   the record reloaded): the page shows what it shows as built, before any record, no key that
//   acts on a record is on, Esc asks only the window's own question, and 新增 brings a page that
//   takes typing again; a window opened anew on the empty table shows no record either.
// A way or a key a window does not offer is skipped by name.

#include "app_testkit.h"
#include "editable_records.h"
#include "leaving_case.h"
#include "testdb.h"
#include "testmain.h"

#include <QLabel>
#include <QToolBar>

using namespace leaving;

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
const QStringList kNeedNoRecord{"add",      "edit",   "search",   "print",        "exit",
                                "設定",     "查詢2",  "print2",   "算盤",         "機器保養",
                                "訂單查詢", "材料",   "材料資料", "紙品基本資料", "訂單作業系統",
                                "排程",     "收紙版", "未完工",   "速查",         "轉檔"};

const QStringList kMoves{"first", "previous", "next", "last"};

bool zeroOrEmpty(const QString& t) {
    static const QStringList zeros{QString(), QStringLiteral("0"), QStringLiteral("0.0"),
                                   QStringLiteral("0.00"), QStringLiteral("0.000")};
    return zeros.contains(t.trimmed());
}

// What the record page shows, field by field: each label, box, list, check and sheet cell by its
// name and place among those of its name.
QMap<QString, QString> pageShows(QWidget* page, QWidget* window) {
    QMap<QString, QString> shows;
    QMap<QString, int> seen;
    for (QWidget* c : page->findChildren<QWidget*>()) {
        if (insideView(c, window)) continue;
        const QString id = QStringLiteral("%1#%2").arg(nameOf(c)).arg(seen[nameOf(c)]++);
        if (auto* l = qobject_cast<QLabel*>(c)) {
            shows.insert(id, l->text());
        } else if (auto* g = qobject_cast<ui::SheetGrid*>(c)) {
            for (int r = 1; r <= g->MaxRow(); ++r)
                for (int col = 1; col <= g->MaxCol(); ++col)
                    if (!g->TextRC(r, col).isEmpty())
                        shows.insert(QStringLiteral("%1:%2:%3").arg(id).arg(r).arg(col), g->TextRC(r, col));
        } else if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable()) {
            shows.insert(id, b->isChecked() ? QStringLiteral("(checked)") : QString());
        } else if (typedBox(c)) {
            shows.insert(id, shownBy(c));
        }
    }
    return shows;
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

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        closeWindow();
        DbTestCase::cleanup();
    }

    void anEndKeepsTheChange_data();
    void anEndKeepsTheChange();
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
    if (const QString skip = twoRecords(messages, &alone); !skip.isEmpty()) QSKIP(qPrintable(skip));
    if (QTest::currentTestFailed()) return;
    reopen();
    // The field whose change the save stores, learnt once: the save key's row stores it.
    if (!storing_.contains(name)) {
        saveAChange(messages);
        if (QTest::currentTestFailed()) return;
        reopen();
    }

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
    for (auto it = shows.cbegin(); it != shows.cend(); ++it) {
        const QString was = built.value(it.key());
        if (it.value() != was && !(zeroOrEmpty(it.value()) && zeroOrEmpty(was)))
            faults << QStringLiteral("%1 shows \"%2\" (as built \"%3\")").arg(it.key(), it.value(), was);
    }
    // The keys: on the page none; in the toolbars only those that act on no record.
    for (QAbstractButton* b : r->recordPage()->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && !b->isCheckable() && !insideView(b, w))
            faults << QStringLiteral("the key %1 is on").arg(nameOf(b));
    for (QToolBar* bar : r->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && a->isEnabled() && a->isVisible() &&
                !kNeedNoRecord.contains(a->objectName()) && !(othersLeft && kMoves.contains(a->objectName())))
                faults << QStringLiteral("the key %1 is on")
                              .arg(a->objectName().isEmpty() ? a->text() : a->objectName());
    for (QAbstractButton* b : r->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && !qobject_cast<QToolBar*>(b->parentWidget()) &&
            !r->recordPage()->isAncestorOf(b) && !r->queryPanel()->isAncestorOf(b) &&
            !r->printPanel()->isAncestorOf(b) && !insideView(b, w))
            faults << QStringLiteral("the key %1 beside the page is on").arg(nameOf(b));
    return faults;
}

void RecordEndsTest::noRecordLeftAfterTheLast_data() {
    QTest::addColumn<QString>("name");
    int index = 0;
    for (const QString& n : app::registeredWindows())
        if (inThisPart(index++)) QTest::newRow(qPrintable(n)) << n;
}

void RecordEndsTest::noRecordLeftAfterTheLast() {
    QFETCH(QString, name);
    this->name = name;
    ScriptedMessages messages;
    const QMap<QString, QString> built = pageAsBuilt();
    if (const QString skip = openOnARecord(); !skip.isEmpty()) QSKIP(qPrintable(skip));
    if (QTest::currentTestFailed()) return;
    DialogCloser closer([this] { return w.data(); });
    QAction* del = record()->button(QStringLiteral("del"));
    if (!del || !del->isVisible()) QSKIP("no delete key");

    QString how;
    for (int deleted = 0; w && how.isEmpty(); ++deleted) {
        QVERIFY2(deleted < 500, "500 records deleted and still one shown");
        QVERIFY2(del->isEnabled(),
                 qPrintable(QStringLiteral("a record shown with its delete key off, after %1 deleted: %2")
                                .arg(deleted)
                                .arg(messages.texts().join(u'|'))));
        messages.clear();
        del->trigger();
        settle();
        if (messages.texts().contains(kNoRecords)) {
            how = QStringLiteral("the last deleted");
        } else if (!messages.texts().contains(kDeleted)) {
            // A record its delete refuses (in use, audited, printed): another station deletes it, and
            // 還原 finds it gone.
            QLineEdit* key = record()->keyField();
            const QString shown = key ? key->text().trimmed() : QString();
            QVERIFY2(!shown.isEmpty(), qPrintable(QStringLiteral("a delete refused, no key shown: ") +
                                                  messages.texts().join(u'|')));
            // The table it is read from: first one keyed by the key's column, then any other
            // holding the key there, each tried until 還原 finds the record gone.
            const QString column = key->objectName().mid(3);
            QStringList tables;
            for (const auto& [table, keyColumn] : db::registry().keyedTables())
                if (keyColumn == column) tables << table;
            for (const QString& table : db::registry().tableNames())
                if (!tables.contains(table) && storedRows().value(table).columns.contains(column))
                    tables << table;
            QAction* reload = record()->button(QStringLiteral("reload"));
            for (const QString& table : std::as_const(tables)) {
                if (key->text().trimmed() != shown) break;
                if (db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                 .arg(db::ident(table), db::ident(column)),
                             {shown})
                        .numRowsAffected() <= 0)
                    continue;
                QVERIFY2(reload && reload->isEnabled(), "a record shown with its 還原 off");
                messages.clear();
                reload->trigger();
                settle();
            }
            QVERIFY2(
                w && key->text().trimmed().isEmpty(),
                qPrintable(QStringLiteral("a delete refused, and %1 still shows after its rows were deleted "
                                          "from %2: %3")
                               .arg(shown, tables.join(u' '), messages.texts().join(u'|'))));
            how = QStringLiteral("deleted at another station, then 還原");
        }
    }
    QVERIFY2(w && w->isVisible(), "the window went with its records");
    const QString what = how + QStringLiteral(": ") + messages.texts().join(u'|');
    QStringList faults = noRecordFaults(built, how != u"the last deleted");
    // Nothing typed, so Esc asks only the window's own question.
    {
        ScriptedMessages esc;
        esc.defaultAnswer = false;
        press(Qt::Key_Escape);
        if (esc.texts().size() != 1 || !esc.texts().constFirst().startsWith(QStringLiteral("確定離開")))
            faults << QStringLiteral("Esc said ") + esc.texts().join(u'|');
    }
    QVERIFY2(faults.isEmpty(), qPrintable(what + QStringLiteral("; ") + faults.join(QStringLiteral("; "))));
    // A new page takes typing again.
    if (QAction* add = record()->button(QStringLiteral("add")); add && add->isEnabled()) {
        press(Qt::Key_F1);
        QVERIFY2(record()->Mode == u"新增" && record()->recordPage()->isEnabled(),
                 qPrintable(what + QStringLiteral("; 新增 brought no page to type on")));
    }
    // Nor does the print page offer the record deleted last to print alone.
    if (QAction* print = record()->button(QStringLiteral("print"));
        how == u"the last deleted" && print && print->isEnabled()) {
        print->trigger();
        settle();
        for (QLabel* single : w->findChildren<QLabel*>(QStringLiteral("lbl列印單筆")))
            if (single->isVisible() && !single->text().trimmed().isEmpty())
                QFAIL(qPrintable(what + QStringLiteral("; the print page offers %1 alone").arg(single->text())));
    }
    // Opened anew on the table emptied, it shows no record either, or a new page.
    if (how != u"the last deleted") return;
    QVERIFY(open(QString()).isEmpty());
    if (record() && record()->Mode != u"新增") {
        const QStringList fresh = noRecordFaults(built, false);
        QVERIFY2(fresh.isEmpty(),
                 qPrintable(QStringLiteral("opened anew: ") + fresh.join(QStringLiteral("; "))));
    }
}

ZANTHE_TEST_CLASS(RecordEndsTest)
#include "record_ends_test.moc"
