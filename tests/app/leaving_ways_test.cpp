// Every way out of a record asks about a change not saved, and none asks about a record stored.
// Tried over every record window the main screen opens, on the small shop, leaving by each way a
// clerk has (Esc, the close box as the window system sends it, 離開, Page Down, Page Up, 查詢 and a
// pick from its list, 新增, 修改) after each state a record is left in:
// - saved: a change stored by the save key;
// - saved in a cell edit: a change typed into a cell, the save key pressed with its edit open;
// - F2 after a save: a cell clicked and F2 pressed on the record just stored, nothing typed;
// - unsaved: a change typed and left;
// - update declined: a change typed, the save's 確定更新此筆資料? answered No;
// - refused: a change the save refused (a box emptied, else a new record barely begun).
// After a save no way asks 資料尚未儲存, 確定放棄修改嗎?; after a change not stored every way asks it
// once, and No keeps the change on screen; a move key at an end (Page Up on the first record) says
// so instead and asks nothing, the change kept. A state a window has no place for, and a way it does not
// offer there, is skipped by name.
//
// And the move keys: in every record window holding two records, each reaches the other, and at
// the ends Page Up and Page Down say where the record stands.

#include "app_testkit.h"
#include "editable_records.h"
#include "leaving_case.h"
#include "testdb.h"
#include "testmain.h"

using namespace leaving;

namespace {

const QStringList kStates{QStringLiteral("saved"),           QStringLiteral("saved in a cell edit"),
                          QStringLiteral("F2 after a save"), QStringLiteral("unsaved"),
                          QStringLiteral("update declined"), QStringLiteral("refused")};
const QStringList kWays{QStringLiteral("Esc"),     QStringLiteral("close box"),
                        QStringLiteral("離開"),    QStringLiteral("Page Down"),
                        QStringLiteral("Page Up"), QStringLiteral("查詢 and a pick"),
                        QStringLiteral("新增"),    QStringLiteral("修改")};

} // namespace

class LeavingWaysTest : public leaving::LeavingCase {
    Q_OBJECT

    // What each window's walk learnt, kept for the window's other rows: the cell whose change a
    // save with its edit open stores.
    static inline QMap<QString, Field> storingInEdit_;

    // The state named, set up on the window; why not where the window has no place for it.
    QString reach(const QString& state, ScriptedMessages& msg);
    QString saveInACellEdit(ScriptedMessages& msg);
    QString openACellAfterASave(ScriptedMessages& msg);
    QString declineTheUpdate();
    QString refuseASave(ScriptedMessages& msg);

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        closeWindow();
        DbTestCase::cleanup();
    }

    void everyWayAsksOnlyForAChange_data();
    void everyWayAsksOnlyForAChange();
    void moveKeysReachTheOtherRecord_data();
    void moveKeysReachTheOtherRecord();
};

QString LeavingWaysTest::saveInACellEdit(ScriptedMessages& msg) {
    QList<Field> cells;
    for (const Field& f : fieldsOf(record()))
        if (!f.grid.isEmpty()) cells << f;
    if (cells.isEmpty()) return QStringLiteral("no cell of a sheet grid holds a line to change");
    QMap<QString, Saved> tried;
    const auto save = [&](const Field& f) {
        const QString was = shownIn(record(), f);
        QPointer<QLineEdit> editor;
        return savedChange(
            msg,
            [&] {
                editor = typeIntoCell(record(), f, was + u'1');
                return editor ? editor->text() : QString();
            },
            [&](QWidget*) {
                if (!editor) return false;
                QTest::keyClick(editor, Qt::Key_F8);
                return true;
            });
    };
    if (storeFirstOf(cells, storingInEdit_, save, tried) || QTest::currentTestFailed()) return {};
    // A save that said it stored the record but stored no cell's change could not be tried.
    QStringList unstored;
    for (auto it = tried.cbegin(); it != tried.cend(); ++it)
        if (it.value() == Saved::NotStored) unstored << it.key();
    if (!unstored.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("a save pressed in a cell's edit stored none of it: ") +
                                unstored.join(u' ')),
                     __FILE__, __LINE__);
    return QStringLiteral("every cell's change was refused, or took none");
}

QString LeavingWaysTest::openACellAfterASave(ScriptedMessages& msg) {
    if (const QString skip = saveAChange(msg); !skip.isEmpty() || QTest::currentTestFailed()) return skip;
    // The cells tried: the first two lines' shown columns of each grid a clerk types into.
    QList<Field> cells;
    for (ui::SheetGrid* g : record()->recordPage()->findChildren<ui::SheetGrid*>()) {
        if (!g->isVisible() || !g->isEnabled() || g->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        for (int r = 1; r <= g->MaxRow() && r <= 2; ++r)
            for (int c = 1; c <= g->MaxCol(); ++c)
                if (!g->ColHidden(c)) cells << Field{{}, 0, nameOf(g), r, c};
    }
    for (const Field& f : std::as_const(cells)) {
        ui::SheetGrid* g = gridOf(record(), f.grid);
        if (!g) continue;
        g->SetActiveCell(f.row, f.col);
        const QRect cell = g->visualRect(g->currentIndex());
        if (!cell.isValid()) continue;
        const QString stored = ui::fieldsSnapshot(record()->recordPage());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
        if (ui::fieldsSnapshot(record()->recordPage()) == stored) {
            QTest::keyClick(focused(g), Qt::Key_F2);
            settle();
            if (openEditor(g)) return {};
            continue;
        }
        // A click that is an action of its own (on a run's start time it stamps the time and works
        // the hours out): the record stored again, and the next cell.
        reopen();
        if (QTest::currentTestFailed()) return {};
        if (const QString skip = saveAChange(msg); !skip.isEmpty() || QTest::currentTestFailed()) return skip;
    }
    return QStringLiteral(
        "no cell of its record page opens an edit on F2 after a click that changes nothing");
}

QString LeavingWaysTest::declineTheUpdate() {
    if (const QString skip = typeAChange(); !skip.isEmpty()) return skip;
    Answering answers({kUpdateQuestion});
    const StoredRows before = storedRows();
    QWidget* at = focusIn(w);
    if (!pressSaveKey(w, at ? at : w.data())) return QStringLiteral("its save key is off");
    settle();
    if (!answers.said.contains(kUpdateQuestion))
        return QStringLiteral("its save asks no 確定更新此筆資料?: ") + answers.said.join(u'|');
    if (!changedTables(before, storedRows()).isEmpty())
        QTest::qFail("an update answered No wrote rows", __FILE__, __LINE__);
    return {};
}

QString LeavingWaysTest::refuseASave(ScriptedMessages& msg) {
    // A box of the stored record emptied, as a clerk clears a name the save needs.
    const QList<Field> fields = fieldsOf(record());
    int tried = 0;
    for (const Field& f : fields) {
        if (!f.grid.isEmpty() || shownIn(record(), f).trimmed().isEmpty()) continue;
        if (tried++ == 8) break;
        if (tried > 1) {
            reopen();
            if (QTest::currentTestFailed()) return {};
        }
        const QPointer<QWidget> box = boxOf(record(), f);
        if (!box || !typeIntoBox(w, box, QString())) continue;
        if (box) QTest::keyClick(box, Qt::Key_Delete);
        settle();
        if (!box || !shownBy(box).isEmpty()) continue;
        changedIn(f);
        const StoredRows before = storedRows();
        const asked::Saved saved = asked::pressSave(w, msg);
        if (saved.pressed && saved.refused && w && changedTables(before, storedRows()).isEmpty()) return {};
    }
    // Else a new record barely begun: a change typed into its first field, and the save.
    QAction* add = record() ? record()->button(QStringLiteral("add")) : nullptr;
    if (!add || !add->isEnabled()) return QStringLiteral("no save refused, and no page for a new record");
    if (const QString skip = open(QStringLiteral("add")); !skip.isEmpty() || record()->Mode != u"新增") {
        QTest::qFail(qPrintable(QStringLiteral("the page for a new record did not open: ") + skip), __FILE__,
                     __LINE__);
        return {};
    }
    if (!typeAChange().isEmpty()) return QStringLiteral("no save refused, and a new record takes no typing");
    const StoredRows before = storedRows();
    const asked::Saved saved = asked::pressSave(w, msg);
    if (saved.pressed && saved.refused && w && changedTables(before, storedRows()).isEmpty()) return {};
    return QStringLiteral("no save refused an emptied box, nor a new record barely begun: ") +
           saved.said.join(u'|');
}

QString LeavingWaysTest::reach(const QString& state, ScriptedMessages& msg) {
    if (state == u"saved") return saveAChange(msg);
    if (state == u"saved in a cell edit") return saveInACellEdit(msg);
    if (state == u"F2 after a save") return openACellAfterASave(msg);
    if (state == u"unsaved") return typeAChange();
    if (state == u"update declined") return declineTheUpdate();
    return refuseASave(msg);
}

void LeavingWaysTest::everyWayAsksOnlyForAChange_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("way");
    int index = 0;
    for (const QString& n : app::registeredWindows()) {
        if (!inThisPart(index++)) continue;
        for (const QString& state : kStates)
            for (const QString& way : kWays)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 / %3").arg(n, state, way)))
                    << n << state << way;
    }
}

void LeavingWaysTest::everyWayAsksOnlyForAChange() {
    QFETCH(QString, name);
    QFETCH(QString, state);
    QFETCH(QString, way);
    this->name = name;
    ScriptedMessages messages;
    if (const QString skip = openOnARecord(); !skip.isEmpty()) QSKIP(qPrintable(skip));
    if (QTest::currentTestFailed()) return;
    DialogCloser closer([this] { return w.data(); });

    const QString skip = reach(state, messages);
    if (QTest::currentTestFailed()) return;
    if (!skip.isEmpty()) QSKIP(qPrintable(state + QStringLiteral(": ") + skip));
    // What a running event loop does once the key is handled: an editor the save closed goes.
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(w && w->isVisible(), "the window went while the state was set up");
    const bool stored = state.startsWith(u"saved") || state == u"F2 after a save";
    if (state.startsWith(u"saved"))
        QVERIFY2(!anyCellInEdit(w),
                 qPrintable(QStringLiteral("a cell is still in edit after the save: ") + state));

    QStringList said;
    if (const QString off = leave(way, said); !off.isEmpty()) QSKIP(qPrintable(off));
    if (QTest::currentTestFailed()) return;
    const int asked = int(said.count(kDropQuestion));
    const QString what = QStringLiteral("%1, then %2: the boxes said %3").arg(state, way, said.join(u'|'));
    if (stored) {
        QVERIFY2(asked == 0, qPrintable(QStringLiteral("asked about a record stored: ") + what));
        if (way == u"Esc" || way == u"close box" || way == u"離開")
            QVERIFY2(!w || !w->isVisible(), qPrintable(QStringLiteral("the window stayed: ") + what));
        else
            QVERIFY2(w && w->isVisible(), qPrintable(QStringLiteral("the window went: ") + what));
        return;
    }
    // Page Up from the first record, or Page Down from the only one, brings no other record: it
    // says so and asks nothing, the change kept.
    const QString lastSays = QStringLiteral("目前的資料錄位置在最後一筆!");
    const bool end = way == u"Page Up" || (way == u"Page Down" && said.contains(lastSays));
    if (end)
        QVERIFY2(asked == 0 &&
                     said == QStringList{way == u"Page Up" ? QStringLiteral("目前的資料錄位置在第一筆!")
                                                           : lastSays},
                 qPrintable(QStringLiteral("the end of the records asked or said more: ") + what));
    else
        QVERIFY2(
            asked == 1,
            qPrintable(
                QStringLiteral("a change not stored was asked about %1 times: %2").arg(asked).arg(what)));
    QVERIFY2(w && w->isVisible(), qPrintable(QStringLiteral("No to the question left the window: ") + what));
    QVERIFY2(changedShows() == changedText_,
             qPrintable(
                 QStringLiteral("No to the question did not keep the change in %1 (\"%2\" shows \"%3\"): %4")
                     .arg(changed_.id(), changedText_, changedShows(), what)));
}

void LeavingWaysTest::moveKeysReachTheOtherRecord_data() {
    QTest::addColumn<QString>("name");
    int index = 0;
    for (const QString& n : app::registeredWindows())
        if (inThisPart(index++)) QTest::newRow(qPrintable(n)) << n;
}

void LeavingWaysTest::moveKeysReachTheOtherRecord() {
    QFETCH(QString, name);
    this->name = name;
    try {
        editable::seedFor(name);
    } catch (const db::Error& e) {
        QFAIL(qPrintable(QStringLiteral("no record to move over: ") + e.text()));
    }
    ScriptedMessages messages;
    if (const QString skip = open(QString()); !skip.isEmpty()) {
        if (skip == u"closes itself once shown") QSKIP("a run: no record to move over");
        QFAIL(qPrintable(QStringLiteral("not opened: ") + skip));
    }
    if (!record()) QSKIP("not a record window");
    DialogCloser closer([this] { return w.data(); });
    if (const QString skip = open(QStringLiteral("edit")); !skip.isEmpty())
        QFAIL(qPrintable(QStringLiteral("no stored record to move from: ") + skip));
    if (const QString skip = twoRecords(messages); !skip.isEmpty()) QSKIP(qPrintable(skip));
    if (QTest::currentTestFailed()) return;

    // A move key pressed as a clerk presses it: what the window then shows, and the messages it gave.
    const auto move = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        messages.clear();
        press(key, mods);
        return w ? shownRecord(record()) : QString();
    };
    const QString top = move(Qt::Key_Home, Qt::ControlModifier);
    const QString up = move(Qt::Key_PageUp);
    QVERIFY2(
        up == top && messages.texts() == QStringList{QStringLiteral("目前的資料錄位置在第一筆!")},
        qPrintable(
            QStringLiteral("Page Up on the first record: %1, said %2").arg(up, messages.texts().join(u'|'))));
    const QString second = move(Qt::Key_PageDown);
    QVERIFY2(second != top && messages.shown.isEmpty(),
             qPrintable(QStringLiteral("Page Down from the first record %1: %2, said %3")
                            .arg(top, second, messages.texts().join(u'|'))));
    QCOMPARE(move(Qt::Key_PageUp), top);
    const QString bottom = move(Qt::Key_End, Qt::ControlModifier);
    QVERIFY2(bottom != top, qPrintable(QStringLiteral("Ctrl+End stayed on the first record ") + top));
    const QString down = move(Qt::Key_PageDown);
    QVERIFY2(down == bottom && messages.texts() == QStringList{QStringLiteral("目前的資料錄位置在最後一筆!")},
             qPrintable(QStringLiteral("Page Down on the last record: %1, said %2")
                            .arg(down, messages.texts().join(u'|'))));
    QVERIFY2(move(Qt::Key_PageUp) != bottom, "Page Up from the last record stayed");
    QCOMPARE(move(Qt::Key_Home, Qt::ControlModifier), top);
}

ZANTHE_TEST_CLASS(LeavingWaysTest)
#include "leaving_ways_test.moc"
