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
// once, and No keeps the change on screen. A state a window has no place for, and a way it does not
// offer there, is skipped by name.
//
// And the move keys: in every record window holding two records, each reaches the other, and at
// the ends Page Up and Page Down say where the record stands.

#include "app_testkit.h"
#include "asked_entries.h"
#include "editable_records.h"
#include "record_changes.h"
#include "record_window_case.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "window_walk.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QWindow>

using namespace walk;
using namespace changes;

namespace {

const QString kUpdateQuestion = QStringLiteral("確定更新此筆資料?");

const QStringList kStates{QStringLiteral("saved"),           QStringLiteral("saved in a cell edit"),
                          QStringLiteral("F2 after a save"), QStringLiteral("unsaved"),
                          QStringLiteral("update declined"), QStringLiteral("refused")};
const QStringList kWays{QStringLiteral("Esc"),     QStringLiteral("close box"),
                        QStringLiteral("離開"),    QStringLiteral("Page Down"),
                        QStringLiteral("Page Up"), QStringLiteral("查詢 and a pick"),
                        QStringLiteral("新增"),    QStringLiteral("修改")};

// Answers the boxes that come meanwhile: the questions in `no` No, every other Yes; keeps what
// they all said.
struct Answering {
    QStringList said, no;
    ui::MessageHandler before;
    explicit Answering(QStringList answeredNo) : no(std::move(answeredNo)) {
        before = ui::setMessageHandler([this](const ui::Message& m) {
            said << m.text;
            return !no.contains(m.text);
        });
    }
    ~Answering() { ui::setMessageHandler(before); }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;
};

// The list a query page shows, with a row to pick, or nullptr.
ui::ListGrid* shownList(QWidget* w) {
    for (ui::ListGrid* g : w->findChildren<ui::ListGrid*>())
        if (g->isVisible() && g->rowCount() > 0) return g;
    return nullptr;
}

// The shown and enabled key of the name (看此資料, 查詢條件, 確定), or nullptr.
QPushButton* shownKey(QWidget* w, const QString& name) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && b->objectName() == name) return b;
    return nullptr;
}

// A query that listed nothing asked again as a clerk widens it: 查詢條件, its date range from the
// year 100 to 199, 確定. The list it then shows, or nullptr.
ui::ListGrid* widenedQuery(QWidget* w) {
    QPushButton* conditions = shownKey(w, QStringLiteral("scmd查詢條件"));
    if (!conditions) return nullptr;
    QTest::mouseClick(conditions, Qt::LeftButton);
    settle();
    static const QRegularExpression date(QStringLiteral("^1\\d\\d-?\\d\\d-?\\d\\d$"));
    QList<QLineEdit*> dates;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->isVisible() && e->objectName().startsWith(QStringLiteral("txt查詢內容")) &&
            date.match(e->text()).hasMatch())
            dates << e;
    std::sort(dates.begin(), dates.end(), [](QLineEdit* a, QLineEdit* b) { return a->text() < b->text(); });
    // Each in the form the box shows (1150101, 115-01-01).
    const auto put = [](QLineEdit* e, const QString& d) {
        e->setText(e->text().contains(u'-') ? d.left(3) + u'-' + d.mid(3, 2) + u'-' + d.mid(5) : d);
    };
    if (!dates.isEmpty()) put(dates.first(), QStringLiteral("1000101"));
    if (dates.size() > 1) put(dates.last(), QStringLiteral("1991231"));
    QPushButton* ok = shownKey(w, QStringLiteral("scmd確定"));
    if (!ok) return nullptr;
    QTest::mouseClick(ok, Qt::LeftButton);
    settle();
    return shownList(w);
}

// Whether a sheet grid of the window keeps an Esc: a cell in edit, or an in-cell list shown.
bool sheetKeepsEsc(QWidget* w) {
    for (ui::SheetGrid* g : w->findChildren<ui::SheetGrid*>())
        if (g->isEditing() || (g->dropDown() && g->dropDown()->isVisible())) return true;
    return false;
}

// Names the record a window shows: its key as the key box shows it, else all it shows.
QString shownRecord(ui::RecordWindow* w) {
    QLineEdit* key = w->keyField();
    return key && key->isVisible() && !key->text().trimmed().isEmpty() ? key->text().trimmed()
                                                                       : ui::fieldsSnapshot(w->recordPage());
}

} // namespace

class LeavingWaysTest : public RecordWindowCase {
    Q_OBJECT

    // What each window's walk learnt, kept for the window's other rows: the field whose change its
    // save stores, the cell whose change a save with its edit open stores, and why a window has
    // no record to leave.
    static inline QMap<QString, Field> storing_, storingInEdit_;
    static inline QMap<QString, QString> notARecord_;
    // The field the change not stored went into (its box, found while it shows), and what it
    // showed then.
    Field changed_;
    QPointer<QWidget> changedBox_;
    QString changedText_;
    void changedIn(const Field& f) {
        changed_ = f;
        changedBox_ = f.grid.isEmpty() ? boxOf(record(), f) : nullptr;
        changedText_ = shownIn(record(), f);
    }
    // What the field of the change shows now, its page shown or not.
    QString changedShows() const {
        if (!changed_.grid.isEmpty()) {
            ui::SheetGrid* g = gridOf(record(), changed_.grid);
            return g ? g->TextRC(changed_.row, changed_.col) : QString();
        }
        return changedBox_ ? shownBy(changedBox_) : QStringLiteral("(the box is gone)");
    }

    void reopen() { QVERIFY(open(QStringLiteral("edit")).isEmpty()); }

    // How a change typed into a field went at the save.
    enum class Saved { Stored, Refused, TookNone, NotStored };
    // A change `type` puts into a field (what it shows then, null when it took none), the save
    // `press` presses (none: the save key) and how it went.
    Saved savedChange(ScriptedMessages& msg, const std::function<QString()>& type,
                      const std::function<bool(QWidget*)>& press = {}) {
        const QString shown = type();
        if (shown.isNull()) return Saved::TookNone;
        const StoredRows before = storedRows();
        const asked::Saved saved = asked::pressSave(w, msg, press);
        if (!saved.pressed || saved.refused || !w) return Saved::Refused;
        return storedAmong(before, storedRows(), shown) ? Saved::Stored : Saved::NotStored;
    }
    // The first of `fields` whose change `save` stores, tried first the one that stored for the
    // window before (`cache`), the window opened anew after each that did not; false when none
    // did, with how each went in `tried`.
    bool storeFirstOf(QList<Field> fields, QMap<QString, Field>& cache,
                      const std::function<Saved(const Field&)>& save, QMap<QString, Saved>& tried) {
        if (cache.contains(name)) fields.prepend(cache.value(name));
        for (const Field& f : std::as_const(fields)) {
            const Saved how = save(f);
            if (how == Saved::Stored) {
                cache.insert(name, f);
                return true;
            }
            tried.insert(f.id(), how);
            reopen();
            if (QTest::currentTestFailed()) return false;
        }
        return false;
    }

    // The state named, set up on the window; why not where the window has no place for it.
    QString reach(const QString& state, ScriptedMessages& msg);
    QString saveAChange(ScriptedMessages& msg);
    QString saveInACellEdit(ScriptedMessages& msg);
    QString openACellAfterASave(ScriptedMessages& msg);
    QString typeAChange();
    QString declineTheUpdate();
    QString refuseASave(ScriptedMessages& msg);

    // Leaves by `way` (the drop question answered No, the others Yes); why not where the window
    // does not offer the way now. `said`: every box it showed.
    QString leave(const QString& way, QStringList& said);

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

QString LeavingWaysTest::saveAChange(ScriptedMessages& msg) {
    QMap<QString, Saved> tried;
    const auto save = [&](const Field& f) {
        return savedChange(msg, [&] {
            return typeChange(record(), f, QStringLiteral("1")) ? shownIn(record(), f) : QString();
        });
    };
    if (!storeFirstOf(fieldsOf(record()), storing_, save, tried) && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("no change typed into a field of the record was stored: ") +
                                QStringList(tried.keys()).join(u' ')),
                     __FILE__, __LINE__);
    return {};
}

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

QString LeavingWaysTest::typeAChange() {
    QList<Field> fields = fieldsOf(record());
    if (storing_.contains(name)) fields.prepend(storing_.value(name));
    for (const Field& f : std::as_const(fields))
        if (typeChange(record(), f, QStringLiteral("1"))) {
            changedIn(f);
            return {};
        }
    return QStringLiteral("no field of the record takes a change");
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

QString LeavingWaysTest::leave(const QString& way, QStringList& said) {
    ui::RecordWindow* r = record();
    const auto on = [r](const char* key) {
        QAction* a = r->button(QString::fromUtf8(key));
        return a && a->isEnabled();
    };
    if ((way == u"Page Down" && !on("next")) || (way == u"Page Up" && !on("previous")) ||
        (way == u"新增" && !on("add")) || (way == u"修改" && !on("edit")) ||
        (way == u"查詢 and a pick" && !on("search")))
        return way + QStringLiteral(": its key is off here");
    Answering answers({kDropQuestion});
    if (!w->isActiveWindow()) w->activateWindow();
    QWidget* at = focusIn(w);
    if (!at) at = w.data();
    if (way == u"Esc") {
        // A cell in edit, or its in-cell list, takes the first Esc (the edit or the list ends);
        // the next is the window's.
        for (int i = 0; i < 2 && w && sheetKeepsEsc(w); ++i) {
            QTest::keyClick(focusIn(w) ? focusIn(w) : w.data(), Qt::Key_Escape);
            settle();
        }
        if (w) QTest::keyClick(focusIn(w) ? focusIn(w) : w.data(), Qt::Key_Escape);
    } else if (way == u"close box") {
        // The window system's close, as the title bar's close box sends it.
        if (QWindow* handle = w->windowHandle()) handle->close();
    } else if (way == u"離開") {
        r->button(QStringLiteral("exit"))->trigger();
    } else if (way == u"Page Down" || way == u"Page Up") {
        QTest::keyClick(at, way == u"Page Down" ? Qt::Key_PageDown : Qt::Key_PageUp);
    } else if (way == u"新增") {
        QTest::keyClick(at, Qt::Key_F1);
    } else if (way == u"修改") {
        r->button(QStringLiteral("edit"))->trigger();
    } else {
        r->button(QStringLiteral("search"))->trigger();
        settle();
        ui::ListGrid* list = w ? shownList(w) : nullptr;
        if (w && !r->recordPage()->isVisible() && !list) list = widenedQuery(w);
        QPushButton* view = w ? shownKey(w, QStringLiteral("scmd看此資料")) : nullptr;
        if (w && r->recordPage()->isVisible()) {
            // The query did not open: the question it asked kept the record.
        } else if (!list || !view) {
            // The window holds its record: a query over every date lists it.
            QTest::qFail("查詢 lists no record to pick, even over every date", __FILE__, __LINE__);
        } else {
            list->setCurrentCell(0, 0);
            QTest::mouseClick(view, Qt::LeftButton);
        }
    }
    settle();
    said = answers.said;
    return {};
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
    if (notARecord_.contains(name)) QSKIP(qPrintable(notARecord_.value(name)));
    try {
        editable::seedFor(name);
    } catch (const db::Error& e) {
        QFAIL(qPrintable(QStringLiteral("no record to change: ") + e.text()));
    }
    ScriptedMessages messages;
    if (const QString skip = open(QString()); !skip.isEmpty()) {
        if (skip != u"closes itself once shown") QFAIL(qPrintable(QStringLiteral("not opened: ") + skip));
        notARecord_.insert(name, QStringLiteral("a run: no record to leave"));
    } else if (!record()) {
        notARecord_.insert(name, QStringLiteral("not a record window"));
    } else if (!hasFrameSaveKey(w)) {
        notARecord_.insert(name, QStringLiteral("nothing to save: no save key"));
    }
    if (notARecord_.contains(name)) QSKIP(qPrintable(notARecord_.value(name)));
    DialogCloser closer([this] { return w.data(); });
    if (const QString skip = open(QStringLiteral("edit")); !skip.isEmpty())
        QFAIL(qPrintable(QStringLiteral("no stored record to change: ") + skip));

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
    QVERIFY2(
        asked == 1,
        qPrintable(QStringLiteral("a change not stored was asked about %1 times: %2").arg(asked).arg(what)));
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
    for (const char* key : {"first", "previous", "next", "last"})
        if (!record()->button(QString::fromUtf8(key)) ||
            !record()->button(QString::fromUtf8(key))->isEnabled())
            QSKIP(qPrintable(QStringLiteral("no move key %1 on its records").arg(QString::fromUtf8(key))));

    // A move key pressed as a clerk presses it: what the window then shows, and the messages it gave.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        messages.clear();
        QWidget* at = focusIn(w);
        QTest::keyClick(at ? at : w.data(), key, mods);
        settle();
        return w ? shownRecord(record()) : QString();
    };
    const QString first = press(Qt::Key_Home, Qt::ControlModifier);
    if (press(Qt::Key_PageDown) == first) {
        // One record only: a second one saved as a clerk enters it.
        editable::roomForNew(name);
        const QMap<QString, QString> held = asked::fieldsShown(w);
        QAction* add = record()->button(QStringLiteral("add"));
        if (!add || !add->isEnabled()) QSKIP("one record only, and no page for a new one");
        if (const QString skip = open(QStringLiteral("add")); !skip.isEmpty() || record()->Mode != u"新增")
            QFAIL(qPrintable(QStringLiteral("the page for a second record did not open: ") + skip));
        QStringList typed;
        const asked::Saved saved = asked::saveAsAsked(
            w, [&] { return asked::pressSave(w, messages); }, held, typed);
        QVERIFY2(saved.pressed && !saved.refused,
                 qPrintable(QStringLiteral("a second record not saved with what it asks for: ") +
                            typed.join(u';') + u' ' + saved.said.join(u'|')));
        QVERIFY(open(QStringLiteral("edit")).isEmpty());
    }
    const QString top = press(Qt::Key_Home, Qt::ControlModifier);
    const QString up = press(Qt::Key_PageUp);
    QVERIFY2(
        up == top && messages.texts() == QStringList{QStringLiteral("目前的資料錄位置在第一筆!")},
        qPrintable(
            QStringLiteral("Page Up on the first record: %1, said %2").arg(up, messages.texts().join(u'|'))));
    const QString second = press(Qt::Key_PageDown);
    QVERIFY2(second != top && messages.shown.isEmpty(),
             qPrintable(QStringLiteral("Page Down from the first record %1: %2, said %3")
                            .arg(top, second, messages.texts().join(u'|'))));
    QCOMPARE(press(Qt::Key_PageUp), top);
    const QString bottom = press(Qt::Key_End, Qt::ControlModifier);
    QVERIFY2(bottom != top, qPrintable(QStringLiteral("Ctrl+End stayed on the first record ") + top));
    const QString down = press(Qt::Key_PageDown);
    QVERIFY2(down == bottom && messages.texts() == QStringList{QStringLiteral("目前的資料錄位置在最後一筆!")},
             qPrintable(QStringLiteral("Page Down on the last record: %1, said %2")
                            .arg(down, messages.texts().join(u'|'))));
    QVERIFY2(press(Qt::Key_PageUp) != bottom, "Page Up from the last record stayed");
    QCOMPARE(press(Qt::Key_Home, Qt::ControlModifier), top);
}

ZANTHE_TEST_CLASS(LeavingWaysTest)
#include "leaving_ways_test.moc"
