// A record the program saved, opened again and walked with Enter through every box and
// every cell without typing, then saved again (its save key, known by what it does: F8, or the
// key that confirms a window without one, window_walk.h), stores what it stored: every row of every table,
// the journal too, is as the save before left it. Tried over every window the main screen opens and every
// dialog they open, on the small shop: a record window on the first record of its 修改 page (given one to
// edit where the shop holds none: editable_records.h), and on a new record; the order form and the dialogs
// that open on an order also on an order entered bare (editable::bareOrder), whose empty
// boxes are stored as the program stores an empty box.
// The record walked is the one the window saved: its first save stores the record as the
// window shows it, no key pressed in it but the entries its save asks for, typed as its
// refusals ask (asked_entries.h); the window is opened anew on it for the walk. A new record
// is found again by the window's keys (its last, its first, or on from the first) by the key
// its save stored; a dialog that adds a record is opened again on the one it saved. A record
// not saved with what it asks for, one not found again, and a save refused after the walk
// where the first was taken, are faults. A row skipped says why its window has nothing to
// save: no save key (a report, a print, a run), no page for a new record (walked on its own
// record), a dialog that opens on no order (walked on the shop's), and nothingToSave's.
// ZANTHE_WALK_VERBOSE=1 prints what each window was typed and said, and how much of it was
// walked.

#include "admin/user_editor_window.h"
#include "admin/users_store.h"
#include "app_testkit.h"
#include "asked_entries.h"
#include "editable_records.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "window_walk.h"

#include <QLabel>
#include <cstdio>
#include <functional>

using namespace walk;

namespace {

// The windows whose walk, by their own rules, stores another value than the record held
// where that value was typed over what the rule gives, where what the rule takes it from
// changed since the record was saved, or where the Enter that gives it was never pressed. A
// record the small shop was made with need be none of these, nor a new record saved with no
// Enter in its boxes, so on them a walk and its save come between the first save and the walk
// judged, which must change nothing; the order entered bare is what their rules give, and is
// judged on the walk after the first save as every window's record is.
const QMap<QString, QString>& looksUpAgain() {
    static const QMap<QString, QString> list{
        {QStringLiteral("frm報價作業系統"),
         QStringLiteral("Enter in 客戶代號 takes the customer's phone, fax and contact again from the customer "
                        "master: those typed over the customer's, or a customer changed since, come back as the "
                        "master holds them")},
        {QStringLiteral("frm工作日報作業"),
         QStringLiteral("Enter in 機長代號 takes the operator's name again from the staff master")},
        {QStringLiteral("frm發票列印作業"),
         QStringLiteral("Enter in 客戶代號 takes the buyer's short name and 統一編號 again from the customer master")},
        {QStringLiteral("frm開立折讓單作業"),
         QStringLiteral("Enter in the seller's and the buyer's 客戶代號 takes their names, full names, addresses "
                        "and 統一編號 again from the master, and Enter in 作業人員代號 the clerk's name from the "
                        "staff master")},
        {QStringLiteral("frm薪資發放系統"),
         QStringLiteral("Enter in 發薪日期 sets the days due, the days present and 傳票日期 again from the pay "
                        "date (the voucher moves to the last day of the month paid), and Enter in 會計科目 takes "
                        "the account's name again from the chart of accounts")},
        {QStringLiteral("frm訂單作業系統"),
         QStringLiteral("Enter in 台數 converts 完工數量 again from the sheets, pieces a sheet and plate sets, "
                        "and sets its unit: a 完工數量 typed over the conversion is replaced")},
        {QStringLiteral("訂單印工"),
         QStringLiteral("Enter in 計價數量 takes the unit price again from the customer's price bands (else the "
                        "standard list's), and 印工小計 is worked out again from the boxes: a price typed over the "
                        "band covering the quantity, a band changed since, or a subtotal typed over, comes back "
                        "as the rule gives it, and the billing line and the sales voucher follow")},
    };
    return list;
}

// The dialogs that add a record: what they need first, the column their key is stored in,
// and the dialog opened again on the record saved.
struct AddingDialog {
    std::function<void()> prepare;
    QString keyColumn;
    std::function<QWidget*(const QString& key)> openOn;
};
const QMap<QString, AddingDialog>& addingDialogs() {
    static const QMap<QString, AddingDialog> list{
        // Users are added by an administrator, as one the shop holds.
        {QStringLiteral("使用者設定"),
         {[] { addUser(QStringLiteral("admin"), QStringLiteral("admin"), true, QString(40, u'1')); },
          QStringLiteral("使用者"),
          [](const QString& key) { return new admin::UserEditorDialog(QStringLiteral("修改"), key); }}},
        // The first administrator, set on a database that has none yet, signs in and edits itself
        // as every user is edited.
        {QStringLiteral("第一位管理者"),
         {[] {}, QStringLiteral("使用者"),
          [](const QString& key) {
              auto& rights = app::state().UserRights;
              rights.CurrentUserName = rights.AdminUserName = key;
              return new admin::UserEditorDialog(QStringLiteral("修改"), key);
          }}},
    };
    return list;
}

// The rows whose window has nothing of its own to save there, and why: told by the one
// refusal its save meets, or (none given) by a save that takes its entries and stores nothing.
struct NothingToSave {
    QString refused; // the refusal that tells it, as the record stands (empty: none)
    QString why;
};
const QMap<QString, NothingToSave>& nothingToSave() {
    static const QMap<QString, NothingToSave> list{
        {QStringLiteral("紙庫 bare"),
         {QStringLiteral("查無此紙品，請先到紙品基本資料新增資料或修改內容後再行出庫！"),
          QStringLiteral("the order entered bare names no paper: there is no stock to issue it from")}},
        {QStringLiteral("預設科目 shop"),
         {QString(),
          QStringLiteral("hands the two accounts back to the window that opened it and stores nothing")}},
        {QStringLiteral("服務密碼 shop"),
         {QStringLiteral("PS Error！"),
          QStringLiteral("checks the service pass code, which no entry of the walk is, and stores nothing")}},
    };
    return list;
}

// What the window shows, by control (and cell): to tell what an Enter changed on the screen.
QMap<QString, QString> onScreen(QWidget* window) {
    QMap<QString, QString> shown;
    QMap<QString, int> seen;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (c->window() != window || insideView(c, window)) continue;
        const QString id = nameOf(c) + u'#' + QString::number(seen[nameOf(c)]++);
        if (auto* l = qobject_cast<QLabel*>(c))
            shown.insert(id, l->text());
        else if (auto* g = qobject_cast<ui::SheetGrid*>(c))
            for (int r = 1; r <= g->MaxRow(); ++r)
                for (int col = 1; col <= g->MaxCol(); ++col)
                    shown.insert(QStringLiteral("%1:%2:%3").arg(id).arg(r).arg(col), g->ShownTextRC(r, col));
        else if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c))
            shown.insert(id, shownBy(c));
    }
    return shown;
}

QString screenChanges(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
    QStringList changes;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changes << QStringLiteral("%1 \"%2\" -> \"%3\"").arg(it.key(), before.value(it.key()), it.value());
    return changes.join(QStringLiteral(", "));
}

// Rows one table holds in `after` that it did not in `before` and the other way round, as
// multisets; each row that went, with the columns it differs in from the closest that came.
QStringList rowChanges(const QString& table, const StoredTable& before, const StoredTable& after) {
    QMap<QStringList, int> count;
    for (const QStringList& r : after.rows)
        ++count[r];
    for (const QStringList& r : before.rows)
        --count[r];
    QList<QStringList> went, came;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        for (int k = 0; k < qAbs(it.value()); ++k)
            (it.value() > 0 ? came : went) << it.key();
    const QStringList& columns = after.columns.isEmpty() ? before.columns : after.columns;
    QStringList lines;
    const auto cells = [&](const QStringList& row, const QList<int>& which) {
        QStringList out;
        for (int i : which)
            out << QStringLiteral("%1=\"%2\"").arg(columns.value(i), row.value(i));
        return out.join(u' ');
    };
    QList<int> all;
    for (int i = 0; i < columns.size(); ++i)
        all << i;
    for (const QStringList& g : went) {
        int best = -1, bestSame = -1;
        for (int k = 0; k < came.size(); ++k) {
            int same = 0;
            for (int i = 0; i < columns.size(); ++i)
                same += g.value(i) == came.at(k).value(i);
            if (same > bestSame) best = k, bestSame = same;
        }
        if (best < 0) {
            lines << QStringLiteral("%1: row gone: %2").arg(table, cells(g, all));
            continue;
        }
        const QStringList c = came.takeAt(best);
        QStringList differ;
        for (int i = 0; i < columns.size(); ++i)
            if (g.value(i) != c.value(i))
                differ << QStringLiteral("%1 \"%2\" -> \"%3\"").arg(columns.value(i), g.value(i), c.value(i));
        lines << QStringLiteral("%1: %2").arg(table, differ.join(QStringLiteral(", ")));
    }
    for (const QStringList& c : std::as_const(came))
        lines << QStringLiteral("%1: row added: %2").arg(table, cells(c, all));
    return lines;
}

} // namespace

class WalkAgainTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w;
    QString name;
    bool dialog = false;
    QString savedKey; // the key of the record an adding dialog saved

    // Opens the window anew in its page ("edit" or "add"), on the record its key `at` goes to
    // ("first", "last"), and `next` records on from there; why not, when it cannot be tried.
    QString open(const QString& page = QStringLiteral("edit"), const QString& at = QStringLiteral("first"),
                 int next = 0);
    // The record a new record's save added, found again by the window's keys: its last, its
    // first, or on from the first; false when no record the keys reach shows one of `keys`.
    bool findAgain(const QStringList& keys, QString& at, int& next);
    // How a save key went (questions answered Yes, as Enter answers them).
    using Saved = asked::Saved;
    Saved save(ScriptedMessages& msg) { return asked::pressSave(w, msg); }
    // Enter in every box and on every cell of every row a grid holds; the boxes and cells it went
    // through.
    int walkWithEnter();

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        delete w;
        app::state().UserRights = {};
        DbTestCase::cleanup();
    }

    void walkedAgainStoresTheSame_data();
    void walkedAgainStoresTheSame();
    void saveKeyKnownByWhatItDoes_data();
    void saveKeyKnownByWhatItDoes();
};

// The walk knows a window's save key by what it does, whatever it is named: the first
// administrator's 確定 (cmd確定, its button box's accept key) stores the administrator typed, as
// the record frame's F8 and a dialog's scmd確定 store theirs; a report has none.
void WalkAgainTest::saveKeyKnownByWhatItDoes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("keyed");
    QTest::newRow("the first administrator's 確定") << "第一位管理者" << true << true;
    QTest::newRow("the settings' 確定") << "系統設定" << true << true;
    QTest::newRow("the record frame's save") << "frm客戶管理系統" << false << true;
    QTest::newRow("a report") << "frm試算表" << false << false;
}
void WalkAgainTest::saveKeyKnownByWhatItDoes() {
    QFETCH(QString, name);
    QFETCH(bool, dialog);
    QFETCH(bool, keyed);
    ScriptedMessages msg;
    this->name = name;
    this->dialog = dialog;
    QCOMPARE(open(), QString());
    const bool first = name == u"第一位管理者";
    if (first) {
        QVERIFY(!admin::HasAdministrator());
        const auto box = [this](const char* name) {
            return w->findChild<QLineEdit*>(QString::fromUtf8(name));
        };
        box("txt使用者")->setText(QStringLiteral("甲"));
        box("txt密碼")->setText(QStringLiteral("pw"));
        box("txt確認密碼")->setText(QStringLiteral("pw"));
    }
    QWidget* at = focusIn(w);
    QCOMPARE(pressSaveKey(w, at ? at : w.data()), keyed);
    settle();
    if (first) QVERIFY2(admin::HasAdministrator(), qPrintable(msg.texts().join(u'|')));
}

void WalkAgainTest::walkedAgainStoresTheSame_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dialog");
    // The record walked: "shop", the first the small shop holds (given one to edit where it holds
    // none); "new", a new record as the window proposes it, nothing typed; "bare", the order
    // entered bare.
    QTest::addColumn<QString>("record");
    QStringList dialogs;
    for (const auto& [d, make] : opened::dialogClasses())
        dialogs << d;
    int index = 0;
    const auto add = [&index](const QString& n, bool isDialog, const char* record) {
        if (inThisPart(index++))
            QTest::newRow(qPrintable(n + u' ' + QString::fromLatin1(record))) << n << isDialog << QString::fromLatin1(record);
    };
    for (const QString& n : app::registeredWindows()) {
        add(n, false, "shop");
        add(n, false, "new");
    }
    for (const QString& d : dialogs)
        add(d, true, "shop");
    add(QStringLiteral("frm訂單作業系統"), false, "bare");
    for (const QString& d : dialogs)
        add(d, true, "bare");
}

QString WalkAgainTest::open(const QString& page, const QString& at, int next) {
    delete w;
    settle();
    if (dialog && !savedKey.isEmpty()) {
        w = addingDialogs().value(name).openOn(savedKey);
        w->show();
        if (const QString skip = showForWalk(w, name); !skip.isEmpty()) return skip;
    } else if (const QString skip = openForWalk(w, name, dialog); !skip.isEmpty()) {
        return skip;
    }
    return onRecord(w, page, at, next);
}

bool WalkAgainTest::findAgain(const QStringList& keys, QString& at, int& next) {
    const auto shows = [this, &keys] {
        auto* record = qobject_cast<ui::RecordWindow*>(w.data());
        return record && record->keyField() && keys.contains(record->keyField()->text().trimmed());
    };
    next = 0;
    for (const QString& to : {QStringLiteral("last"), QStringLiteral("first")})
        if (open(QStringLiteral("edit"), to).isEmpty() && shows()) {
            at = to;
            return true;
        }
    // On from the first (open there now), one record at a time, to the last.
    auto* record = qobject_cast<ui::RecordWindow*>(w.data());
    DialogCloser closer(w);
    for (int i = 1; record && i <= 2000; ++i) {
        QAction* on = record->button(QStringLiteral("next"));
        const QString was = record->keyField() ? record->keyField()->text() : QString();
        if (!on || !on->isEnabled()) return false;
        record->clickButton(QStringLiteral("next"));
        settle();
        if (!w || !record->keyField() || record->keyField()->text() == was) return false;
        if (shows()) {
            at = QStringLiteral("first");
            next = i;
            return true;
        }
    }
    return false;
}

int WalkAgainTest::walkWithEnter() {
    int walked = 0;
    const bool verbose = qEnvironmentVariableIsSet("ZANTHE_WALK_VERBOSE");
    const auto enter = [this, verbose](QWidget* at) {
        if (!w->isActiveWindow()) w->activateWindow();
        const QMap<QString, QString> before = verbose ? onScreen(w) : QMap<QString, QString>();
        const QString where = nameOf(at);
        QTest::keyClick(at, Qt::Key_Return);
        settle();
        if (verbose && w)
            if (const QString changed = screenChanges(before, onScreen(w)); !changed.isEmpty())
                qInfo("Enter in %s: %s", qPrintable(where), qPrintable(changed));
    };
    for (const QPointer<QWidget>& c : enterChain(w)) {
        if (!w || !w->isVisible()) break; // an Enter closed it
        if (!c || !c->isVisible() || !c->isEnabled()) continue;
        if (auto* g = qobject_cast<ui::SheetGrid*>(c.data())) {
            const QPointer<ui::SheetGrid> grid(g);
            for (int r = 1; grid && r <= grid->MaxRow(); ++r) {
                if (!rowHoldsText(grid, r)) continue;
                for (int col = 1; grid && col <= grid->MaxCol(); ++col) {
                    if (grid->ColHidden(col)) continue;
                    abandonEdit(grid);
                    if (!grid) break;
                    grid->setFocus();
                    grid->SetActiveCell(r, col);
                    settle();
                    if (!grid || grid->Row() != r || grid->Col() != col) continue;
                    enter(focused(grid));
                    ++walked;
                    // Where Enter opened the cell's edit, Enter again ends it as it stands.
                    if (grid)
                        if (QLineEdit* e = openEditor(grid)) enter(e);
                    if (!w || !w->isVisible()) return walked;
                }
            }
            continue;
        }
        c->setFocus(Qt::TabFocusReason);
        settle();
        if (!c) continue;
        enter(c);
        ++walked;
    }
    return walked;
}

void WalkAgainTest::walkedAgainStoresTheSame() {
    QFETCH(QString, name);
    QFETCH(bool, dialog);
    QFETCH(QString, record);
    this->name = name;
    this->dialog = dialog;
    savedKey.clear();
    const bool bare = record == u"bare", fresh = record == u"new";
    ScriptedMessages msg;
    try {
        if (bare)
            editable::bareOrder();
        else if (!dialog && !fresh)
            editable::seedFor(name); // a 修改 page the small shop has no record for gets one
        else if (fresh)
            editable::roomForNew(name);
        else if (addingDialogs().contains(name))
            addingDialogs().value(name).prepare();
    } catch (const db::Error& e) {
        QFAIL(qPrintable(QStringLiteral("no record to walk: ") + e.text()));
    }
    const QString rowName = name + u' ' + record;
    const bool verbose = qEnvironmentVariableIsSet("ZANTHE_WALK_VERBOSE");

    // What the fields show on a record the window holds, for the entries a new one asks for.
    QMap<QString, QString> held;
    if (fresh && open().isEmpty() && qobject_cast<ui::RecordWindow*>(w.data()) &&
        static_cast<ui::RecordWindow*>(w.data())->Mode == u"修改")
        held = asked::fieldsShown(w);
    // The first save: the record as the window shows it.
    const int asked = opened::ordersAskedFor();
    if (const QString skip = open(fresh ? QStringLiteral("add") : QStringLiteral("edit")); !skip.isEmpty())
        QSKIP(qPrintable(skip));
    if (bare && dialog && opened::ordersAskedFor() == asked) QSKIP("opens on no order: walked on the shop's");
    QString at = QStringLiteral("first");
    int next = 0;
    {
        DialogCloser closer([this] { return w.data(); });
        QStringList typed;
        const StoredRows unsaved = storedRows();
        // What the save refuses as the record stands, the clerk types as it asks.
        const auto pressSave = [&] { return save(msg); };
        const Saved first = asked::saveAsAsked(w, pressSave, held, typed);
        // An entry's Enter may have confirmed it (Enter presses 確定 in the first administrator's).
        if (!first.pressed && w && w->isVisible()) {
            // Only a window without any save key has nothing to save; one whose key could not
            // be pressed (hidden or disabled) did not get its record saved.
            QVERIFY2(!hasFrameSaveKey(w) && !confirmingKey(w, false),
                     "the window has a save key, but it could not be pressed");
            QSKIP("nothing to save: no save key");
        }
        if (verbose)
            qInfo("%s: typed %s; the first save said %s", qPrintable(rowName),
                  qPrintable(typed.join(QStringLiteral("; "))), qPrintable(first.said.join(u'|')));
        const NothingToSave nothing = nothingToSave().value(rowName);
        if (!nothing.why.isEmpty() && first.refused == !nothing.refused.isEmpty() &&
            (first.refused ? first.said == QStringList{nothing.refused}
                           : changedTables(unsaved, storedRows()).isEmpty()))
            QSKIP(qPrintable(nothing.why));
        if (first.refused)
            QFAIL(qPrintable(QStringLiteral("not saved with what it asks for (%1): %2")
                                 .arg(typed.join(QStringLiteral("; ")), first.said.join(u'|'))));
        if (addingDialogs().contains(name)) {
            const StoredRows saved = storedRows();
            for (const QString& table : changedTables(unsaved, saved))
                if (const QStringList keys =
                        newValues(unsaved, saved, table, addingDialogs().value(name).keyColumn);
                    !keys.isEmpty())
                    savedKey = keys.first().trimmed();
            if (savedKey.isEmpty())
                QFAIL(qPrintable(QStringLiteral("the save said %1 and stored no %2")
                                     .arg(first.said.join(u'|'), addingDialogs().value(name).keyColumn)));
        }
        // A new record is found again by the window's keys, by the key the save stored for it.
        if (fresh) {
            auto* window = qobject_cast<ui::RecordWindow*>(w.data());
            const QString keyColumn = window && window->keyField() ? window->keyCaption() : QString();
            const StoredRows saved = storedRows();
            // The values the save stored in a column of the key box's caption, else every value
            // it stored.
            const auto storedIn = [&](const std::function<bool(const QString&)>& column) {
                QStringList values;
                for (const QString& table : changedTables(unsaved, saved))
                    for (const QString& c : saved.value(table).columns)
                        if (column(c))
                            for (const QString& v : newValues(unsaved, saved, table, c))
                                if (!v.trimmed().isEmpty()) values << v.trimmed();
                return values;
            };
            QStringList keys = storedIn([&](const QString& c) { return c == keyColumn; });
            if (keys.isEmpty()) keys = storedIn([](const QString&) { return true; });
            if (keys.isEmpty())
                QFAIL(qPrintable(QStringLiteral("the save said %1 and stored no %2")
                                     .arg(first.said.join(u'|'),
                                          keyColumn.isEmpty() ? QStringLiteral("key") : keyColumn)));
            if (!findAgain(keys, at, next))
                QFAIL(qPrintable(
                    QStringLiteral("the new record (%1 %2) is found again by none of the window's keys")
                        .arg(keyColumn, keys.join(u','))));
        }
    }
    // Where the small shop's record, or a new one, need not be what the window's rules give, a
    // walk first brings it there.
    if (!bare && looksUpAgain().contains(name)) {
        if (const QString skip = open(QStringLiteral("edit"), at, next); !skip.isEmpty())
            QFAIL(qPrintable(QStringLiteral("not opened again: ") + skip));
        DialogCloser closer([this] { return w.data(); });
        const StoredRows saved = storedRows();
        walkWithEnter();
        const Saved walkedFirst = save(msg);
        if (verbose)
            qInfo("%s: the first walk said %s and changed %s", qPrintable(rowName),
                  qPrintable(walkedFirst.said.join(u'|')), qPrintable(changedTables(saved, storedRows()).join(u',')));
        if (walkedFirst.refused)
            QFAIL(qPrintable(QStringLiteral("the save after the first walk said: ") + walkedFirst.said.join(u'|')));
    }

    // The walk, on the window opened anew.
    if (const QString skip = open(QStringLiteral("edit"), at, next); !skip.isEmpty())
        QFAIL(qPrintable(QStringLiteral("not opened again: ") + skip));
    const StoredRows before = storedRows();
    DialogCloser closer([this] { return w.data(); });
    msg.clear();
    const int walked = walkWithEnter();
    const QStringList saidOnTheWay = msg.texts();
    const bool stillOpen = w && w->isVisible();
    const Saved second = save(msg);
    const StoredRows after = storedRows();

    QStringList faults;
    for (const QString& table : changedTables(before, after))
        faults << rowChanges(table, before.value(table), after.value(table));
    if (stillOpen && !second.pressed) faults << QStringLiteral("no save key after the walk");
    if (second.refused) faults << QStringLiteral("the save after the walk said: ") + second.said.join(u'|');
    if (verbose || !faults.isEmpty())
        qInfo("%s: %d boxes and cells walked; on the way: %s; %d dialogs closed; the save said %s",
              qPrintable(rowName), walked, qPrintable(saidOnTheWay.join(u'|')), closer.closed,
              qPrintable(stillOpen ? second.said.join(u'|') : QStringLiteral("(closed by the walk)")));
    for (const QString& f : std::as_const(faults))
        std::fprintf(stderr, "FAULT: %s | %s\n", qPrintable(rowName), qPrintable(f));
    if (!faults.isEmpty() && looksUpAgain().contains(name))
        std::fprintf(stderr, "NOTE: %s looks a value up again on the walk: %s; nothing changed here since "
                             "the first save\n",
                     qPrintable(name), qPrintable(looksUpAgain().value(name)));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 changes, listed above").arg(faults.size())));
}

ZANTHE_TEST_CLASS(WalkAgainTest)
#include "walk_again_test.moc"
