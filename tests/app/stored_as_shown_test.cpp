// What is stored is what the field showed, over every box and every cell of every sheet
// grid of every window the main screen opens (a record window in its 新增 and 修改 pages)
// and of every dialog they open, on a small shop (given a record to edit where it holds
// none a 修改 page would open: editable_records.h). Into each goes a text that is no plain
// number ("12abc", "1e309", "1e5", and "12.3.4" and "12-3" that a box taking digits and a
// point or a sign lets through) and one longer than a field takes, typed and then pasted,
// and the save key is pressed (F8, or 確定 where there is none; a paste into a box is left
// for another box by a click first, as a clerk clicks on). After the key one of two holds:
// - the field refused it: its refusal is the only box, no table's rows changed, and the
//   clerk is back in the field with the text selected (a cell: on it, with the text or with
//   what its box said it took, a cut announced); or
// - what the save stored for the field, read back, is what the field showed as the key was
//   pressed (numbers compared as numbers: 12,000 is 12000). A key filter that drops a key as
//   it is typed passes so: the field shows what is stored.
// Where a field stores is learnt first: a plain number typed into it and saved lands in
// a column (or several). A field whose shown text that number changed (an amount worked out
// from it) lands too, and its column is judged by what it showed, at the key or after it.
// A field that no number lands from (a code, a date) is judged by its refusal, and by the
// readings the clerk never sees (12 for "12abc", a cut text) turning up in what was written.
// Each field's master lookup, where it has one, is opened, a row picked and saved: the columns
// the code lands in must be carriers of the master (lookup_landings.h).
// Every key the walk presses brings only the questions the windows' saves ask, each once and
// none before a refusal; a refusal naming a field (ui::NamedField) leaves the clerk in it.
// ZANTHE_STORED_VERBOSE=1 prints where each field lands.

#include "app_testkit.h"
#include "books_scan.h"
#include "code_entries.h"
#include "code_scan.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "editable_records.h"
#include "longest_figures.h"
#include "lookup_landings.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/refused_field.h"
#include "window_walk.h"
#include "worked_out_figures.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <cstdio>
#include <optional>

using namespace walk;

namespace {

QString longText() {
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// The texts a clerk brings: no plain number (letters, an exponent, points and a minus that a
// box taking digits and a point, or a sign, lets through), one past what any field takes, and a
// figure past every field (taken whole or refused, never cut into another number).
const QStringList& entries() {
    static const QStringList e{QStringLiteral("12abc"),  QStringLiteral("1e309"), QStringLiteral("1e5"),
                               QStringLiteral("12.3.4"), QStringLiteral("12-3"),  longText(),
                               longest::pastEveryField()};
    return e;
}

QString entryName(const QString& text, bool paste) {
    const QString shown = text.size() > 16 ? text.left(16) + QStringLiteral("…(%1)").arg(text.size()) : text;
    return QStringLiteral("\"%1\" %2").arg(shown, paste ? QStringLiteral("pasted") : QStringLiteral("typed"));
}

// A plain decimal as the stores take one (grouping commas fine), else nothing.
std::optional<double> plainNumber(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    try {
        return core::StrictNumber(text, QString());
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

// A stored text is what a field showed: the same text (a code's letters in either case),
// or the same number.
bool sameValue(const QString& stored, const QString& shown) {
    if (stored.trimmed().compare(shown.trimmed(), Qt::CaseInsensitive) == 0) return true;
    const auto s = plainNumber(stored), v = plainNumber(shown);
    if (!s || !v) return (stored.trimmed().isEmpty() && v == 0.0) || (shown.trimmed().isEmpty() && s == 0.0);
    return qAbs(*s - *v) <= 1e-9 * qMax(1.0, qAbs(*v));
}

// A text another field's change is told by: not empty, not a small number.
bool distinctive(const QString& text) {
    if (text.trimmed().isEmpty()) return false;
    const auto n = plainNumber(text);
    return n ? qAbs(*n) >= 10 : text.trimmed().size() >= 2;
}

// The readings of `text` a clerk never sees: its leading number, its number in an exponent,
// a cut of it.
bool hiddenReading(const QString& stored, const QString& text) {
    const QString s = stored.trimmed();
    if (s.isEmpty()) return false;
    if (text.size() > 20) return s.size() >= 8 && s.size() < text.size() && text.startsWith(s);
    if (plainNumber(text)) return false;
    const double lead = core::LeadingNumber(text);
    const auto n = plainNumber(s);
    if (!n) return false;
    if (text == QStringLiteral("1e5")) return *n == 100000;
    return lead != 1 && *n == lead; // a lone 1 is too common a stored figure to tell by
}

// Every value a key wrote, by table and column.
QList<std::pair<QString, QString>> writtenValues(const StoredRows& before, const StoredRows& after) {
    QList<std::pair<QString, QString>> written;
    for (const QString& table : changedTables(before, after))
        for (const QString& column : after.value(table).columns)
            for (const QString& v : newValues(before, after, table, column))
                written.append({table + u'.' + column, v});
    return written;
}

// Puts back the rows `tables` held in `kept`, as a field's keys found them.
void putBackRows(const StoredRows& kept, const QStringList& tables) {
    db::Transaction tx;
    for (const QString& table : tables) {
        const StoredTable& t = kept.value(table);
        QStringList columns;
        for (const QString& c : t.columns)
            columns << db::ident(c);
        db::exec(QStringLiteral("DELETE FROM ") + db::ident(table));
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(db::ident(table), columns.join(u','),
                                        QStringList(columns.size(), QStringLiteral("?")).join(u','));
        for (const QVariantList& row : t.values)
            db::exec(insert, row);
    }
    tx.commit();
}

// Whatever shows a value: the boxes (locked ones too) and labels.
bool showsValue(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QLabel*>(w);
}

// The questions the windows' saves ask, worded as their descriptions word them: a save key
// brings no other, and none twice. (A key change's 確定修改<key>? comes as the pointer meets
// the locked key, which a click on another box may do.)
bool aSaveQuestion(const QString& text) {
    static const QList<QRegularExpression> asked = [] {
        QList<QRegularExpression> q;
        for (const char* pattern : {
                 "確定更新此筆資料\\?",
                 "確定儲存此筆資料\\?",
                 "確定修改\\S+\\?",
                 "與批價(台數|數量)不符合, 確定更新此筆資料\\?",
                 "來紙令數或放數不符合, 確定(更新|儲存)此筆資料\\?",
                 "(賣方|買方)?統一編號不是8碼,是否繼續\\?",
                 "建檔日期與發票月份不符,是否繼續\\?",
                 "課稅別不是「應稅」確定儲存資料\\?",
                 "確定要列印嗎\\?",
                 "是否確定分車\\?",
                 "確定要進行整批審單作業嗎\\?",
                 "「[^」]*」在「\\d+」年度尚未建立特休天數,是否儲存\\?",
                 "(?s).*中包含此筆材料資料, 若修改材料名稱各系統會同步修改, 確定修改材料名稱\\?",
             })
            q << QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(pattern)));
        return q;
    }();
    return std::any_of(asked.cbegin(), asked.cend(),
                       [&](const QRegularExpression& r) { return r.match(text).hasMatch(); });
}

// A box's whole text selected (or none to select), so that the next key replaces it.
bool wholeTextSelected(QWidget* box) {
    if (auto* c = qobject_cast<QComboBox*>(box); c && c->lineEdit()) box = c->lineEdit();
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text().isEmpty() || e->selectedText() == e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(box))
        return p->toPlainText().isEmpty() || p->textCursor().selectedText().size() == p->toPlainText().size();
    if (auto* t = qobject_cast<QTextEdit*>(box))
        return t->toPlainText().isEmpty() || t->textCursor().selectedText().size() == t->toPlainText().size();
    return true; // a list box without a text of its own, a spin box: its value is replaced
}

// The clerk in the field `p`, its text selected: a box focused; a cell current, its editor's
// text selected when it is open.
bool clerkIn(QWidget* window, const ui::FieldPlace& p) {
    const ui::FieldPlace now = ui::FieldInFocus(window);
    if (!(now == p)) return false;
    if (p.box) return wholeTextSelected(p.box);
    QLineEdit* e = openEditor(p.grid);
    return !e || e->text().isEmpty() || e->selectedText() == e->text();
}

QString placeName(const ui::FieldPlace& p) {
    if (p.box) return nameOf(p.box);
    if (p.grid)
        return QStringLiteral("%1 row %2 column %3 %4")
            .arg(p.grid->objectName())
            .arg(p.row)
            .arg(p.col)
            .arg(p.grid->ColText(p.col));
    return QStringLiteral("nowhere in the window");
}

// Another box of the window than `in`, as a clerk clicks one.
QLineEdit* otherBox(QWidget* w, const QWidget* in) {
    for (QLineEdit* b : w->findChildren<QLineEdit*>())
        if (b != in && b->window() == w && b->isVisible() && b->isEnabled() && !insideView(b, w) &&
            (b->focusPolicy() & Qt::ClickFocus))
            return b;
    return nullptr;
}

// A field of the window, told apart across a reopening by its name and place.
struct Field {
    QString id;
    QString control; // the box's or grid's name
    QString column;  // a cell's heading
    QPointer<QWidget> box;
    QPointer<ui::SheetGrid> grid;
    int row = 0, col = 0;
};

// Ids for the controls of `window` passing `keep`: name and count among its namesakes.
template <typename T>
QList<std::pair<QString, T*>> namedChildren(QWidget* window, const std::function<bool(const T*)>& keep) {
    QList<std::pair<QString, T*>> named;
    QMap<QString, int> seen;
    for (T* c : window->findChildren<T*>()) {
        if (c->window() != window || !keep(c)) continue;
        const QString name = nameOf(c);
        named.append({name + u'#' + QString::number(seen[name]++), c});
    }
    return named;
}

QList<std::pair<QString, ui::SheetGrid*>> gridsOf(QWidget* window) {
    return namedChildren<ui::SheetGrid>(window, [](const ui::SheetGrid* g) { return g->isVisible(); });
}

// What every control of the window shows now, by id; the open cell editor's text for its cell.
QMap<QString, QString> shownAll(QWidget* window) {
    QMap<QString, QString> shown;
    for (const auto& [id, w] : namedChildren<QWidget>(window, [window](const QWidget* w) {
             return w->isVisible() && showsValue(w) && !insideView(w, window);
         }))
        shown.insert(id, qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text() : shownBy(w));
    for (const auto& [id, g] : gridsOf(window)) {
        for (int r = 1; r <= g->MaxRow(); ++r)
            for (int c = 1; c <= g->MaxCol(); ++c)
                shown.insert(QStringLiteral("%1:%2:%3").arg(id).arg(r).arg(c), g->ShownTextRC(r, c));
        if (QLineEdit* e = openEditor(g))
            shown.insert(QStringLiteral("%1:%2:%3").arg(id).arg(g->Row()).arg(g->Col()), e->text());
    }
    return shown;
}

// How one key went.
struct KeyOutcome {
    bool pressed = false;
    StoredRows before, after;
    QMap<QString, QString> atKey, afterKey; // what the window showed as the key was pressed, and after
    QMap<QString, QString> atMessage;       // … as the key's first box came
    QString shown;                          // what the field showed as the key was pressed
    QStringList said;                       // the boxes but questions
    QStringList all;                        // every box, questions too
    QList<bool> questions;                  // … each a question or not
    bool refused = false;                   // a box said something else than that the save was done
    bool inField = false;                   // the clerk still in the field, with its text
    bool selected = false;                  // … and that text selected
    ui::FieldPlace named;                   // the field the refusal names, where it names one
    bool saved() const { return !changedTables(before, after).isEmpty(); }
};

// Where a plain number a key saved landed: each column it wrote the field's text into, and
// each it wrote what another field shows since (an amount worked out) into.
QMap<QString, QStringList> landingsOf(const KeyOutcome& o, const QMap<QString, QString>& beforeTyping,
                                      const QString& id) {
    QMap<QString, QStringList> landings;
    const auto written = writtenValues(o.before, o.after);
    for (const auto& [column, value] : written)
        if (sameValue(value, o.shown) && !value.trimmed().isEmpty()) landings[column] = {id};
    // An amount worked out lands in a column the key wrote one value into (a running total
    // rewritten over several rows is none).
    QMap<QString, int> count;
    for (const auto& [column, value] : written)
        ++count[column];
    for (auto it = o.atKey.cbegin(); it != o.atKey.cend(); ++it) {
        if (it.key() == id) continue;
        const QString at = it.value(), after = o.afterKey.value(it.key(), at);
        const QString was = beforeTyping.value(it.key());
        for (const auto& [column, value] : written) {
            if (count.value(column) != 1 || landings.value(column).value(0) == id ||
                landings.value(column).contains(it.key()))
                continue;
            if ((at != was && distinctive(at) && sameValue(value, at)) ||
                (after != was && distinctive(after) && sameValue(value, after)))
                landings[column] << it.key();
        }
    }
    return landings;
}

// A key as the walk of the worked-out figures takes it.
worked::KeyResult asWorked(const KeyOutcome& o, const QMap<QString, QString>& beforeTyping) {
    worked::KeyResult r;
    r.beforeTyping = beforeTyping;
    r.atKey = o.atKey;
    r.afterKey = o.afterKey;
    r.said = o.said;
    r.pressed = o.pressed;
    r.saved = o.saved();
    r.refused = o.refused;
    r.atMessage = o.atMessage;
    if (o.pressed) r.written = writtenValues(o.before, o.after);
    for (const QString& table : changedTables(o.before, o.after))
        for (const QStringList& row : o.after.value(table).rows)
            r.kept << row;
    return r;
}

} // namespace

class StoredAsShownTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w;
    QString name, pageKey;
    bool dialog = false, blank = false;
    QString rowName; // the window and page as the faults name them
    int saving = 0;  // fields whose plain number the window saved: judged by what it stored

    QString reopen();
    QList<Field> fieldsOf();
    std::optional<Field> resolve(const QString& id);
    // Puts the window back in its page after a key (a dialog that closed is opened again).
    bool ready();
    // The editor of the field's cell opened as a clerk opens it to edit its text: a double click
    // (F2 is a record window's query key); nullptr when none opens.
    QLineEdit* openCell(const Field& f);
    // Brings `text` into the field as keys or as a paste; false when the field takes none.
    bool bring(const Field& f, const QString& text, bool paste);
    // The save key pressed in the field, or (`away`) in another box the clerk clicked first.
    KeyOutcome pressKey(const Field& f, ScriptedMessages& msg, const StoredRows& before, bool away = false);
    // What a key brought that no save brings: a question its window's save does not ask, or asks
    // twice; a refusal after a question; the clerk outside the field a refusal names, or in it
    // without its text selected. Said once a window and field.
    void judgeKey(const Field& f, const KeyOutcome& o);
    QStringList keyFaults;
    QSet<QString> keyFaultsSaid;
    void putBack(const Field& f, const QString& text);
    QStringList walkField(const QString& id, ScriptedMessages& msg, StoredRows& rows, int index);
    QStringList walkWorkedOutFigures(ScriptedMessages& msg, const StoredRows& first,
                                     const QMap<QString, QString>& start);
    // A figure field of `length` also takes the longest figures of every shape (longest_figures.h),
    // stored in `column` (table.column), shown again and mended at the last digit.
    QStringList walkLongest(const QString& id, const QString& where, const QString& column, int length,
                            ScriptedMessages& msg, StoredRows& rows);
    // The field shown again as its store gives it back: the record read again, or the window opened
    // anew; false when it cannot be.
    bool showAgain();
    // A code field or code cell also takes codes (code_entries.h).
    QStringList walkCodes(const QString& id, const QString& where, const QString& original,
                          ScriptedMessages& msg, StoredRows& rows);

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        delete w;
        app::state().UserRights = {};
        DbTestCase::cleanup();
    }

    void storedAsShown_data();
    void storedAsShown();
};

void StoredAsShownTest::storedAsShown_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("page");
    QStringList dialogs;
    for (const auto& [d, make] : opened::dialogClasses())
        dialogs << d;
    int index = 0;
    for (const bool isDialog : {false, true})
        for (const QString& n : isDialog ? dialogs : app::registeredWindows()) {
            if (!inThisPart(index++)) continue;
            // Windows of another kind are tried once, as they open (their page "edit").
            for (const char* page : {"add", "edit"})
                QTest::newRow(qPrintable(n + u' ' + QString::fromLatin1(page)))
                    << n << isDialog << QString::fromLatin1(page);
        }
}

QString StoredAsShownTest::reopen() {
    delete w;
    settle();
    if (const QString skip = openForWalk(w, name, dialog); !skip.isEmpty()) return skip;
    if (!qobject_cast<ui::RecordWindow*>(w.data())) {
        if (pageKey == QStringLiteral("add")) return QStringLiteral("no pages: tried once");
        return {};
    }
    if (const QString skip = enterPage(w, pageKey); !skip.isEmpty()) return skip;
    // An edited record: the first, as the shop's own clerks entered it (the newest may be a
    // row another step wrote, one the window would not save as it stands).
    auto* record = static_cast<ui::RecordWindow*>(w.data());
    if (pageKey == QStringLiteral("edit") && record->button(QStringLiteral("first")) &&
        record->button(QStringLiteral("first"))->isEnabled()) {
        DialogCloser closer(w);
        record->clickButton(QStringLiteral("first"));
        settle();
    }
    return {};
}

QList<Field> StoredAsShownTest::fieldsOf() {
    QList<Field> fields;
    for (const auto& [id, b] : namedChildren<QWidget>(w, [this](const QWidget* b) {
             return b->isVisible() && b->isEnabled() && typedBox(b) && !insideView(b, w) &&
                    (b->focusPolicy() & Qt::ClickFocus);
         })) {
        Field f;
        f.id = id;
        f.control = nameOf(b);
        f.box = b;
        fields << f;
    }
    const bool record = qobject_cast<ui::RecordWindow*>(w.data());
    for (const auto& [id, g] : gridsOf(w)) {
        if (!g->isEnabled() || g->editTriggers() == QAbstractItemView::NoEditTriggers) continue;
        // A record window's new record: its blank row; an edited record: the row it shows.
        // A window of another kind: the first row it shows, else its blank one.
        int row = rowToTry(g, record ? blank : false);
        if (!row && !record) row = rowToTry(g, true);
        if (!row) continue;
        for (int c = 1; c <= g->MaxCol(); ++c) {
            if (g->ColHidden(c)) continue;
            Field f;
            f.id = QStringLiteral("%1:%2:%3").arg(id).arg(row).arg(c);
            f.control = g->objectName();
            f.column = g->ColText(c);
            f.grid = g;
            f.row = row;
            f.col = c;
            fields << f;
        }
    }
    return fields;
}

std::optional<Field> StoredAsShownTest::resolve(const QString& id) {
    if (!ready()) return std::nullopt;
    for (const Field& f : fieldsOf())
        if (f.id == id) return f;
    return std::nullopt;
}

bool StoredAsShownTest::ready() {
    if (!w || !w->isVisible()) return reopen().isEmpty();
    if (auto* record = qobject_cast<ui::RecordWindow*>(w.data())) {
        const QString mode =
            pageKey == QStringLiteral("add") ? QStringLiteral("新增") : QStringLiteral("修改");
        if (record->Mode != mode && !enterPage(w, pageKey).isEmpty()) return false;
        return record->Mode == mode;
    }
    return true;
}

QLineEdit* StoredAsShownTest::openCell(const Field& f) {
    const QPointer<ui::SheetGrid> g = f.grid;
    if (!g) return nullptr;
    const QModelIndex index = g->model()->index(f.row - 1, f.col - 1);
    g->scrollTo(index);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(index).center());
    settle();
    if (g && !openEditor(g) && !qobject_cast<ui::RecordWindow*>(w.data())) {
        QTest::keyClick(focused(g), Qt::Key_F2);
        settle();
    }
    return g ? openEditor(g) : nullptr;
}

bool StoredAsShownTest::bring(const Field& f, const QString& text, bool paste) {
    if (!w->isActiveWindow()) w->activateWindow();
    if (f.grid) {
        const QPointer<ui::SheetGrid> g = f.grid;
        abandonEdit(g); // an entry the cell kept at the key before, given up as Esc gives it up
        g->setFocus();
        g->SetActiveCell(f.row, f.col);
        settle();
        if (!g || g->Row() != f.row || g->Col() != f.col) return false;
        if (!paste) return typeInto(g, text);
        QLineEdit* e = openCell(f);
        if (!e) return false;
        e->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        settle();
        return g && openEditor(g);
    }
    return typeIntoBox(w, f.box, text, paste);
}

// A date or month box puts its zero before an entry one digit short as the save leaves it
// (core::PadRocDate), whether or not the date then holds: still the clerk's entry.
bool shownAsEntered(const QWidget* box, const QString& now, const QString& shown) {
    if (now == shown) return true;
    const auto* e = qobject_cast<const QLineEdit*>(box);
    if (!e || (ui::boxLength(e) != 5 && ui::boxLength(e) != 7)) return false;
    QString padded = shown;
    core::PadRocDate(padded, ui::boxLength(e));
    return now == padded;
}

KeyOutcome StoredAsShownTest::pressKey(const Field& f, ScriptedMessages& msg, const StoredRows& before,
                                       bool away) {
    KeyOutcome o;
    o.before = before;
    msg.clear();
    QWidget* at = f.grid ? focused(f.grid) : f.box.data();
    bool leftRefused = false;
    if (away && at) {
        QLineEdit* other = otherBox(w, at);
        if (!other) return o;
        QTest::mouseClick(other, Qt::LeftButton);
        settle();
        if (!w || !w->isVisible()) return o;
        at = focusIn(w);
        // Refused where the box was left: that is the key's outcome, the clerk put back.
        leftRefused = !msg.shown.isEmpty();
    }
    o.atKey = shownAll(w);
    o.shown = o.atKey.value(f.id);
    msg.onShown = [this, &o](const ui::Message&) {
        if (o.atMessage.isEmpty() && w) o.atMessage = shownAll(w);
    };
    o.pressed = leftRefused || (at && pressSaveKey(w, at));
    msg.onShown = nullptr;
    if (!o.pressed) return o;
    settle();
    o.after = storedRows();
    for (const ui::Message& m : msg.shown) {
        o.all << m.text;
        o.questions << m.yesNo;
        if (!m.yesNo) o.said << m.text;
        if (!m.yesNo && !m.text.contains(QStringLiteral("完畢")) && !m.text.contains(QStringLiteral("成功")))
            o.refused = true; // not "資料更新完畢!"
    }
    if (!w || !w->isVisible()) return o;
    o.afterKey = shownAll(w);
    if (f.grid) {
        // In the cell: in its edit with the text, or on it with what its box said it took.
        QLineEdit* e = openEditor(f.grid);
        o.inField = f.grid->Row() == f.row && f.grid->Col() == f.col && (!e || e->text() == o.shown);
        o.selected = o.inField && (!e || e->text().isEmpty() || e->selectedText() == e->text());
    } else {
        o.inField = f.box && focusIn(w) == f.box && shownAsEntered(f.box, shownBy(f.box), o.shown);
        o.selected = o.inField && wholeTextSelected(f.box);
    }
    if (o.refused && !o.saved())
        for (const QString& m : o.said)
            if (!m.contains(QStringLiteral("完畢")) && !m.contains(QStringLiteral("成功"))) {
                o.named = ui::NamedField(w, m);
                break;
            }
    judgeKey(f, o);
    return o;
}

void StoredAsShownTest::judgeKey(const Field& f, const KeyOutcome& o) {
    const QString where =
        QStringLiteral("%1 | %2 | %3 | ").arg(rowName, f.control, f.grid ? f.column : f.control);
    const auto fault = [&](const QString& once, const QString& text) {
        if (!keyFaultsSaid.contains(rowName + u'|' + once)) {
            keyFaultsSaid.insert(rowName + u'|' + once);
            keyFaults << where + text;
        }
    };
    const QString says = o.all.join(QStringLiteral(" / "));
    QStringList asked;
    for (int i = 0; i < o.all.size(); ++i) {
        const QString& m = o.all.at(i);
        if (!o.questions.at(i)) {
            // What the save's writes leave judged in its transaction (a settled month overdrawn by
            // moving the order away) can only come after them.
            static const QRegularExpression afterWrites(
                QStringLiteral("後該月已收金額 .* 大於應收金額 .*, 故無法"));
            if (!asked.isEmpty() && !m.contains(QStringLiteral("完畢")) &&
                !m.contains(QStringLiteral("成功")) && !afterWrites.match(m).hasMatch())
                fault(f.id + QStringLiteral(" late"),
                      QStringLiteral("refused after a question: %1").arg(says));
            continue;
        }
        if (!aSaveQuestion(m))
            fault(QStringLiteral("asked ") + m,
                  QStringLiteral("asked \"%1\", a question no save of the window asks (%2)").arg(m, says));
        else if (asked.contains(m))
            fault(QStringLiteral("twice ") + m,
                  QStringLiteral("asked \"%1\" twice at one key (%2)").arg(m, says));
        asked << m;
    }
    if (!o.named.isEmpty() && !clerkIn(w, o.named))
        fault(f.id + QStringLiteral(" put back"),
              QStringLiteral("said %1; the clerk in %2, not in %3 with its text selected")
                  .arg(says, placeName(ui::FieldInFocus(w)), placeName(o.named)));
}

void StoredAsShownTest::putBack(const Field& f, const QString& text) {
    if (!w) return;
    if (f.grid) {
        if (QLineEdit* e = openEditor(f.grid)) QTest::keyClick(e, Qt::Key_Escape);
        settle();
        if (f.grid && f.grid->TextRC(f.row, f.col) != text) f.grid->setTextRC(f.row, f.col, text);
        return;
    }
    if (!f.box) return;
    if (auto* e = qobject_cast<QLineEdit*>(f.box.data())) e->setText(text);
    if (auto* c = qobject_cast<QComboBox*>(f.box.data())) c->setCurrentText(text);
    if (auto* p = qobject_cast<QPlainTextEdit*>(f.box.data())) p->setPlainText(text);
    if (auto* t = qobject_cast<QTextEdit*>(f.box.data())) t->setPlainText(text);
}

QStringList StoredAsShownTest::walkField(const QString& id, ScriptedMessages& msg, StoredRows& rows,
                                         int index) {
    QStringList faults;
    std::optional<Field> f = resolve(id);
    if (!f) return faults;
    const QString original = f->grid ? f->grid->TextRC(f->row, f->col) : shownBy(f->box);
    const QString where =
        QStringLiteral("%1 | %2 | %3").arg(rowName, f->control, f->grid ? f->column : f->control);

    // Where the field stores: a plain number typed and saved lands there, twice (another
    // figure the second time), so that a column only matching by chance is not taken for it.
    QMap<QString, QStringList> landings; // column -> the fields landing there, the field's own alone
    QMap<QString, QString> stored;       // the column's last value written from here
    KeyOutcome probe;
    for (const int round : {0, 1}) {
        const QString marker = QString::number(7100 + index % 450 + round * 450);
        if (round && !(f = resolve(id))) return faults;
        const QMap<QString, QString> unTyped = shownAll(w); // what the typing changes: worked_out_figures.h
        if (!bring(*f, marker, false)) {
            putBack(*f, original);
            return faults; // the field takes no typing
        }
        const QMap<QString, QString> beforeTyping = shownAll(w);
        const KeyOutcome o = pressKey(*f, msg, rows);
        if (!o.pressed) {
            putBack(*f, original);
            return faults; // no save key here
        }
        if (round == 0 && o.saved()) ++saving;
        rows = o.after;
        faults << worked::judgeProbe(w, name, id, asWorked(o, unTyped));
        const QMap<QString, QStringList> landed = landingsOf(o, beforeTyping, id);
        if (round == 0) {
            probe = o;
            landings = landed;
        } else {
            for (auto it = landings.begin(); it != landings.end();)
                if (landed.contains(it.key()) && landed.value(it.key()).value(0) == it.value().value(0)) {
                    if (it.value().value(0) != id)
                        it.value().removeIf(
                            [&](const QString& g) { return !landed.value(it.key()).contains(g); });
                    ++it;
                } else {
                    it = landings.erase(it);
                }
        }
        const auto written = writtenValues(o.before, o.after);
        for (auto it = landings.cbegin(); it != landings.cend(); ++it)
            for (const auto& [column, value] : written)
                if (column == it.key()) stored[column] = value;
    }
    if (qEnvironmentVariableIsSet("ZANTHE_STORED_VERBOSE")) {
        QStringList l;
        for (auto it = landings.cbegin(); it != landings.cend(); ++it)
            l << it.key() + QStringLiteral(" <- ") + it.value().join(u',');
        qInfo("%s: %s; lands in %s", qPrintable(where),
              probe.saved() ? "saved"
                            : qPrintable(QStringLiteral("not saved (%1)").arg(probe.all.join(u'|'))),
              qPrintable(l.join(QStringLiteral("; "))));
    }

    int cellLength = 0; // a cell's length, as its refusal of a figure past it names it
    for (const QString& text : entries()) {
        // Typed; pasted and left for another box; and a figure pasted into a box, its save key
        // pressed in the box itself.
        for (const int way : {0, 1, 2}) {
            const bool paste = way > 0;
            f = resolve(id);
            if (!f) return faults;
            if (way == 2 && (text != longest::pastEveryField() || f->grid)) continue;
            const QString at = where + QStringLiteral(" | ") + entryName(text, paste) +
                               (way == 2 ? QStringLiteral(", saved in the box") : QString()) + QStringLiteral(" | ");
            if (!bring(*f, text, paste)) continue;
            // A figure brought whole is taken whole or refused, never cut into another number (a key
            // typed past a box is dropped: the box shows what it stores).
            const bool figure = text == longest::pastEveryField() && (paste || f->grid);
            if (figure && f->box && longest::cutOf(shownBy(f->box), text))
                faults << at + QStringLiteral("the box cut it to \"%1\"").arg(shownBy(f->box));
            const bool pastBox = figure && f->box && shownBy(f->box).size() > ui::boxRoom(f->box);
            // A box's paste is left for another box before the key, as a clerk clicks on.
            const KeyOutcome o = pressKey(*f, msg, rows, way == 1 && !f->grid);
            if (!o.pressed) continue;
            rows = o.after;
            if (pastBox)
                for (const auto& [column, value] : writtenValues(o.before, o.after))
                    if (longest::sameFigure(value, text))
                        faults << at + QStringLiteral("%1 stored it past its box (%2)")
                                           .arg(column, o.all.join(QStringLiteral(" / ")));
            if (figure) {
                if (f->grid && longest::cutOf(f->grid->TextRC(f->row, f->col), text))
                    faults << at + QStringLiteral("the cell took it cut, \"%1\" (%2)")
                                       .arg(f->grid->TextRC(f->row, f->col), o.all.join(QStringLiteral(" / ")));
                for (const auto& [column, value] : writtenValues(o.before, o.after))
                    if (longest::cutOf(value, text))
                        faults << at + QStringLiteral("%1 stored it cut, \"%2\"").arg(column, value);
                if (f->grid && !o.saved()) cellLength = qMax(cellLength, longest::refusedLength(o.said));
            }
            const QString says =
                o.all.isEmpty() ? QStringLiteral("nothing") : o.all.join(QStringLiteral(" / "));
            if (qEnvironmentVariableIsSet("ZANTHE_STORED_VERBOSE"))
                qInfo("%s showed \"%s\", said %s, %s%s", qPrintable(at), qPrintable(o.shown),
                      qPrintable(says), o.saved() ? "wrote " : "wrote nothing",
                      qPrintable(changedTables(o.before, o.after).join(u',')));
            if (!o.saved() && o.refused) {
                if (o.inField && o.said.size() == 1) {
                    // Refused where it was typed: the next key replaces the entry (a refusal naming
                    // the field is judged with every key's).
                    if (!o.selected && o.named.isEmpty())
                        faults << at + QStringLiteral(
                                           "said %1, the clerk in the field but \"%2\" not selected")
                                           .arg(says, o.shown);
                    continue;
                }
                if (!probe.saved() && o.said == probe.said) continue; // the page saves nothing as it stands
                if (o.said.size() > 1)
                    faults
                        << at + QStringLiteral("said %1 where its own refusal alone stops the key").arg(says);
                else
                    faults << at + QStringLiteral("said %1, the clerk no longer in the field with \"%2\"")
                                       .arg(says, o.shown);
                continue;
            }
            // Stored: each column the field lands in holds what its fields showed.
            for (auto it = landings.cbegin(); it != landings.cend(); ++it) {
                const QString& column = it.key();
                const QStringList& from = it.value();
                const int dot = int(column.indexOf(u'.'));
                const QStringList values =
                    newValues(o.before, o.after, column.left(dot), column.mid(dot + 1));
                QStringList shown;
                if (from.value(0) == id)
                    shown << o.shown;
                else
                    for (const QString& g : from)
                        shown << o.atKey.value(g) << o.afterKey.value(g, o.atKey.value(g));
                const auto matches = [&](const QString& v) {
                    return std::any_of(shown.cbegin(), shown.cend(),
                                       [&](const QString& s) { return sameValue(v, s); });
                };
                const QString whose = from.value(0) == id
                                          ? QStringLiteral("the field")
                                          : QStringLiteral("%1 (worked out)").arg(from.join(u','));
                if (values.isEmpty()) {
                    // Kept: judged where the save wrote the column's table, or wrote nothing and
                    // said it was done (the same figure again); a table written once only (a
                    // price kept for the customer) is not rewritten at every save.
                    const bool rewritten = o.saved() ? o.after.value(column.left(dot)).rows !=
                                                           o.before.value(column.left(dot)).rows
                                                     : !o.all.isEmpty();
                    if (rewritten && !matches(stored.value(column)))
                        faults << at + QStringLiteral("%1 kept \"%2\" where %3 showed \"%4\" (%5)")
                                           .arg(column, stored.value(column), whose, shown.value(0), says);
                    continue;
                }
                // A column the key wrote several values into (a voucher's lines) holds the
                // field's among them.
                const auto match = std::find_if(values.cbegin(), values.cend(), matches);
                if (match == values.cend())
                    faults << at + QStringLiteral("%1 stored \"%2\" where %3 showed \"%4\" (%5)")
                                       .arg(column, values.join(QStringLiteral("\", \"")), whose,
                                            shown.value(0), says);
                stored[column] = match == values.cend() ? values.last() : *match;
            }
            if (landings.isEmpty() && o.saved())
                for (const auto& [column, value] : writtenValues(o.before, o.after))
                    if (hiddenReading(value, o.shown))
                        faults << at + QStringLiteral("%1 stored \"%2\" where the field showed \"%3\" (%4)")
                                           .arg(column, value, o.shown, says);
        }
    }
    // A figure field (a plain number lands in a column of its own, no code) of a record shown as
    // its store gives it back takes the longest figures of every shape its length takes.
    if ((f = resolve(id)) && pageKey == QStringLiteral("edit")) {
        QString own;
        for (auto it = landings.cbegin(); it != landings.cend() && own.isEmpty(); ++it)
            if (it.value().value(0) == id) own = it.key();
        const int length = f->grid ? cellLength
                                   : qMin(ui::boxLength(f->box), ui::boxBytes(f->box) < 0 ? ui::kNoBoxLength
                                                                                           : ui::boxBytes(f->box));
        const bool code = f->grid ? codeentries::targetOf(w, f->grid, f->row, f->col, original).has_value()
                                  : codeentries::targetOf(w, f->box, original).has_value();
        if (!own.isEmpty() && !code && length > 0 && length < ui::kNoBoxLength)
            faults << walkLongest(id, where, own, length, msg, rows);
    }
    // Where the field's master lookup lands, if it has one: a carrier of the master.
    if ((f = resolve(id))) faults << lookupLandingFaults(w, {f->box, f->grid, f->row, f->col}, where, rows);
    faults << walkCodes(id, where, original, msg, rows);
    if ((f = resolve(id))) putBack(*f, original);
    return faults;
}

// The worked-out figures of the window with their inputs at the largest values their boxes
// take (worked_out_figures.h), each from the window as it started.
QStringList StoredAsShownTest::walkWorkedOutFigures(ScriptedMessages& msg, const StoredRows& first,
                                                    const QMap<QString, QString>& start) {
    StoredRows rows = first;
    worked::Driver d;
    d.window = [this] { return w.data(); };
    d.shown = [this] { return w ? shownAll(w) : QMap<QString, QString>(); };
    d.type = [this](const QString& id, const QString& text) {
        const std::optional<Field> f = resolve(id);
        return f && bring(*f, text, false);
    };
    d.save = [this, &msg, &rows](const QString& at) {
        const std::optional<Field> f = resolve(at);
        if (!f) return worked::KeyResult{};
        const QMap<QString, QString> before = shownAll(w);
        const KeyOutcome o = pressKey(*f, msg, rows);
        if (o.pressed) rows = o.after;
        return asWorked(o, before);
    };
    d.reset = [this, &rows, &first, &start] {
        if (const QStringList written = changedTables(first, rows); !written.isEmpty()) {
            delete w;
            putBackRows(first, written);
            rows = first;
        }
        if (!w || !w->isVisible() || shownAll(w) != start) reopen();
        return w && w->isVisible();
    };
    d.row = [this](const QString& grid) {
        const bool record = qobject_cast<ui::RecordWindow*>(w.data());
        for (const auto& [id, g] : gridsOf(w))
            if (g->objectName() == grid) {
                int row = rowToTry(g, record ? blank : false);
                if (!row && !record) row = rowToTry(g, true);
                return row;
            }
        return 0;
    };
    return worked::walkLargest(name, d);
}

bool StoredAsShownTest::showAgain() {
    auto* record = qobject_cast<ui::RecordWindow*>(w.data());
    if (record && record->button(QStringLiteral("first")) && record->button(QStringLiteral("first"))->isEnabled()) {
        DialogCloser closer(w);
        record->clickButton(QStringLiteral("first"));
        settle();
        return w && w->isVisible();
    }
    return reopen().isEmpty();
}

QStringList StoredAsShownTest::walkLongest(const QString& id, const QString& where, const QString& column,
                                           int length, ScriptedMessages& msg, StoredRows& rows) {
    QStringList faults;
    const int dot = int(column.indexOf(u'.'));
    const QString table = column.left(dot), name = column.mid(dot + 1);
    const auto shownIn = [](const Field& f) {
        if (!f.grid) return shownBy(f.box);
        QLineEdit* e = openEditor(f.grid);
        return e ? e->text() : f.grid->TextRC(f.row, f.col);
    };
    for (const QString& figure : longest::figuresFor(length)) {
        const QString at = where + QStringLiteral(" | longest \"%1\" | ").arg(figure);
        testsupport::ProgramFaults said; // the kit's guard: a text shown past its box
        const auto sayFaults = qScopeGuard([&] {
            for (const QString& fault : said.said)
                faults << at + fault;
        });
        std::optional<Field> f = resolve(id);
        if (!f || !bring(*f, figure, false)) break;
        if (shownIn(*f) != figure) continue; // a shape its keys do not take (no minus, no point)
        const KeyOutcome o = pressKey(*f, msg, rows);
        if (!o.pressed) break;
        rows = o.after;
        const QStringList values = newValues(o.before, o.after, table, name);
        if (!o.saved() || values.isEmpty()) continue; // refused by the field (a negative), or kept
        const QString stored = values.last();
        // A box stores the figure as typed. A cell of a column kept to fewer places shows the
        // figure rounded to them as its edit ends, and stores what it shows: judged from here.
        if (!longest::sameFigure(stored, figure)) {
            if (!f->grid) {
                faults << at + QStringLiteral("typed, stored \"%1\"").arg(stored);
                continue;
            }
            if (qEnvironmentVariableIsSet("ZANTHE_STORED_VERBOSE"))
                qInfo("%s stored \"%s\" (rounded)", qPrintable(at), qPrintable(stored));
        }
        if (!showAgain() || !(f = resolve(id))) {
            faults << at + QStringLiteral("stored \"%1\", the field not found again").arg(stored);
            break;
        }
        const QString shown = f->grid ? f->grid->TextRC(f->row, f->col) : shownBy(f->box);
        if (longest::cutOf(shown, stored)) {
            faults << at + QStringLiteral("stored \"%1\", shown again cut, \"%2\"").arg(stored, shown);
            continue;
        }
        if (!longest::sameFigure(shown, stored)) {
            // Another figure than the stored one (a total the window works out again as it shows
            // the record): no text the store gave back.
            if (qEnvironmentVariableIsSet("ZANTHE_STORED_VERBOSE"))
                qInfo("%s stored \"%s\", shown again \"%s\" (worked out)", qPrintable(at), qPrintable(stored),
                      qPrintable(shown));
            break;
        }
        // Mended at its last digit: End, Backspace, a digit.
        QWidget* in = f->box;
        if (f->grid) {
            f->grid->setFocus();
            f->grid->SetActiveCell(f->row, f->col);
            settle();
            in = openCell(*f);
        } else {
            in->setFocus();
            settle();
            if (auto* c = qobject_cast<QComboBox*>(in); c && c->lineEdit()) in = c->lineEdit();
        }
        if (!in) {
            faults << at + QStringLiteral("shown again as \"%1\", no editor opened on it").arg(shown);
            continue;
        }
        const QString mended = shown.trimmed().chopped(1) + longest::mendingDigit(shown.trimmed());
        QTest::keyClick(in, Qt::Key_End);
        QTest::keyClick(in, Qt::Key_Backspace);
        QTest::sendKeyEvent(QTest::Click, in, Qt::Key_unknown, QString(mended.back()), Qt::NoModifier);
        settle();
        if (!(f = resolve(id))) break;
        if (shownIn(*f).trimmed() != mended) {
            faults << at + QStringLiteral("shown again as \"%1\", mended at its last digit it shows \"%2\"")
                               .arg(shown, shownIn(*f));
            continue;
        }
        const KeyOutcome m = pressKey(*f, msg, rows);
        if (!m.pressed) break;
        rows = m.after;
        const QStringList again = newValues(m.before, m.after, table, name);
        if (qEnvironmentVariableIsSet("ZANTHE_STORED_VERBOSE"))
            qInfo("%s stored \"%s\", shown again \"%s\", mended \"%s\" stored %s", qPrintable(at),
                  qPrintable(stored), qPrintable(shown), qPrintable(mended),
                  qPrintable(again.isEmpty() ? QStringLiteral("nothing") : again.last()));
        if (!m.saved() || again.isEmpty() || !longest::sameFigure(again.last(), mended))
            faults << at + QStringLiteral("mended to \"%1\", stored %2 (%3)")
                               .arg(mended,
                                    again.isEmpty() ? QStringLiteral("nothing") : u'"' + again.last() + u'"',
                                    m.all.join(QStringLiteral(" / ")));
        // A column that keeps the text as typed keeps every shape so: one is enough.
        if (stored == figure) break;
    }
    return faults;
}

QStringList StoredAsShownTest::walkCodes(const QString& id, const QString& where, const QString& original,
                                         ScriptedMessages& msg, StoredRows& rows) {
    QStringList faults;
    std::optional<Field> f = resolve(id);
    if (!f) return faults;
    const auto target = f->grid ? codeentries::targetOf(w, f->grid, f->row, f->col, original)
                                : codeentries::targetOf(w, f->box, original);
    if (!target) return faults;
    std::optional<QStringList> pageSaid;
    bool first = true;
    for (const codeentries::Entry& e : codeentries::entriesFor(*target)) {
        if (!(f = resolve(id))) continue;
        // A cell that typing extends starts empty, as a box's text is replaced.
        if (f->grid) {
            abandonEdit(f->grid);
            f->grid->setTextRC(f->row, f->col, QString());
        }
        if (!bring(*f, e.text, e.paste)) continue;
        QWidget* in = f->grid ? focused(f->grid) : f->box.data();
        if (e.leave == codeentries::Leave::Enter) {
            QTest::keyClick(in, Qt::Key_Return);
        } else if (e.leave == codeentries::Leave::Click) {
            // Another box of the window, as a clerk clicks one.
            QLineEdit* other = nullptr;
            for (QLineEdit* b : w->findChildren<QLineEdit*>())
                if (!other && b != in && b->window() == w && b->isVisible() && b->isEnabled() &&
                    !insideView(b, w) && (b->focusPolicy() & Qt::ClickFocus))
                    other = b;
            if (!other) continue;
            QTest::mouseClick(other, Qt::LeftButton);
        }
        settle();
        const KeyOutcome o = pressKey(*f, msg, rows);
        if (!o.pressed) continue;
        rows = o.after;
        const codeentries::Outcome out{
            o.pressed, o.saved(), o.refused, o.inField, o.said, o.shown, writtenValues(o.before, o.after)};
        if (e.real && first && !out.saved && out.refused) pageSaid = o.said;
        const QString at = where + QStringLiteral(" | ") + e.name() + QStringLiteral(" | ");
        if (qEnvironmentVariableIsSet("ZANTHE_STORED_VERBOSE"))
            qInfo("%s showed \"%s\", said %s, %s%s", qPrintable(at), qPrintable(o.shown),
                  qPrintable(o.said.join(QStringLiteral(" / "))), o.saved() ? "wrote " : "wrote nothing",
                  qPrintable(changedTables(o.before, o.after).join(u',')));
        faults << codeentries::judge(at, *target, e, out, pageSaid, std::exchange(first, false) && e.real);
    }
    return faults;
}

void StoredAsShownTest::storedAsShown() {
    QFETCH(QString, name);
    QFETCH(bool, dialog);
    QFETCH(QString, page);
    this->name = name;
    this->dialog = dialog;
    pageKey = page;
    blank = page == QStringLiteral("add");
    ScriptedMessages msg;
    // A 修改 page the small shop has no record for (or only locked ones) gets one.
    if (page == QStringLiteral("edit") && !dialog) {
        try {
            editable::seedFor(name);
        } catch (const db::Error& e) {
            QFAIL(qPrintable(QStringLiteral("no record to edit: ") + e.text()));
        }
    }
    if (const QString skip = reopen(); !skip.isEmpty()) QSKIP(qPrintable(skip));
    DialogCloser closer([this] { return w.data(); });
    rowName = name + (qobject_cast<ui::RecordWindow*>(w.data())
                          ? u' ' + (blank ? QStringLiteral("新增") : QStringLiteral("修改"))
                          : QString());
    QStringList ids;
    for (const Field& f : fieldsOf())
        ids << f.id;
    if (ids.isEmpty()) QSKIP("no field");
    // Each field from the same start: what an earlier one's keys wrote is put back, and the
    // window opened anew where it shows anything else.
    const QMap<QString, QString> start = shownAll(w);
    const StoredRows first = storedRows();
    StoredRows rows = first;
    QStringList faults;
    saving = 0;
    keyFaults.clear();
    keyFaultsSaid.clear();
    for (int i = 0; i < ids.size(); ++i) {
        faults << walkField(ids.at(i), msg, rows, i);
        const QStringList written = changedTables(first, rows);
        if (!written.isEmpty()) {
            // What the field's saves wrote, before it is put back: every code names a row of
            // its master, and the books still balance.
            for (const QString& c : testsupport::codesNamingNoMaster())
                faults << QStringLiteral("%1 | %2 | code naming no master: %3").arg(rowName, ids.at(i), c);
            for (const QString& b : testsupport::booksOutOfBalance())
                faults << QStringLiteral("%1 | %2 | books: %3").arg(rowName, ids.at(i), b);
            delete w;
            putBackRows(first, written);
            rows = first;
        }
        if (!w || !w->isVisible() || shownAll(w) != start) {
            if (const QString skip = reopen(); !skip.isEmpty())
                QFAIL(qPrintable(QStringLiteral("opened again: ") + skip));
        }
    }
    QElapsedTimer figuresTime;
    figuresTime.start();
    faults << walkWorkedOutFigures(msg, first, start);
    faults << keyFaults;
    qInfo("%s: %d fields, %d saved a plain number; the largest figures took %lld ms", qPrintable(rowName),
          int(ids.size()), saving, figuresTime.elapsed());
    // One line a fault, each whole and past the test log's count of messages (a failure's own
    // text is cut short); ZANTHE_STORED_FAULTS names a file they are added to as well.
    QFile list(qEnvironmentVariable("ZANTHE_STORED_FAULTS"));
    if (!list.fileName().isEmpty()) list.open(QIODevice::Append | QIODevice::Text);
    for (const QString& fault : faults) {
        std::fprintf(stderr, "FAULT: %s\n", qPrintable(fault));
        if (list.isOpen()) list.write((fault + u'\n').toUtf8());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

ZANTHE_TEST_CLASS(StoredAsShownTest)
#include "stored_as_shown_test.moc"
