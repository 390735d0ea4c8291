// A record the program saved, opened again and walked with Enter through every box and
// every cell without typing, then saved again (F8, or 確定 where there is none), stores what
// it stored: every row of every table, the journal too, is as the save before left it.
// Tried over every window the main screen opens and every dialog they open, on the small
// shop: a record window on the first record of its 修改 page (given one to edit where the
// shop holds none: editable_records.h), and on a new record saved as the window proposes it,
// nothing typed, where it takes one and its first or last key finds it again; the order form
// and the dialogs that open on an order also on an order entered bare (editable::bareOrder),
// whose empty boxes are stored as the program stores an empty box.
// The record walked is the one the window saved: its first save stores the record as the
// window shows it, no key pressed in it; the window is opened anew on it for the walk. A save
// refused after the walk, where the first was taken, is a fault too.
// ZANTHE_WALK_VERBOSE=1 prints what each window said and how much of it was walked.

#include "app_testkit.h"
#include "editable_records.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "window_walk.h"

#include <QLabel>
#include <cstdio>

using namespace walk;

namespace {

// The windows whose walk, by their own rules, stores another value than the record held
// where that value was typed over what the rule gives, or where what the rule takes it from
// changed since the record was saved. A record the small shop was made with need be neither,
// so on it a walk and its save come between the first save and the walk judged, which must
// change nothing; the order entered bare is what their rules give, and is judged on the walk
// after the first save as every window's record is.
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

// The controls the Enter walk goes through, in the window's focus order: the boxes a clerk
// types into or chooses in, and the sheet grids. A text editor keeps its Enter (a line break
// is typing).
QList<QPointer<QWidget>> enterChain(QWidget* window) {
    QList<QPointer<QWidget>> chain;
    QWidget* c = window->nextInFocusChain();
    for (int guard = 0; c && c != window && guard < 10000; ++guard, c = c->nextInFocusChain()) {
        if (c->window() != window || !c->isVisible() || !c->isEnabled() || !(c->focusPolicy() & Qt::TabFocus) ||
            insideView(c, window))
            continue;
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
            qobject_cast<ui::SheetGrid*>(c))
            if (!chain.contains(c)) chain << c;
    }
    return chain;
}

// What the window shows, by control (and cell): to tell what an Enter changed on the screen,
// and, without the labels (which tell the page too), which record it shows.
QMap<QString, QString> onScreen(QWidget* window, bool labels = true) {
    QMap<QString, QString> shown;
    QMap<QString, int> seen;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (c->window() != window || insideView(c, window)) continue;
        const QString id = nameOf(c) + u'#' + QString::number(seen[nameOf(c)]++);
        if (auto* l = qobject_cast<QLabel*>(c)) {
            if (labels) shown.insert(id, l->text());
        }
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

bool rowHoldsText(const ui::SheetGrid* g, int row) {
    for (int c = 1; c <= g->MaxCol(); ++c)
        if (!g->TextRC(row, c).trimmed().isEmpty()) return true;
    return false;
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

    // Opens the window anew in its page ("edit" or "add"), on the record its key `at` goes to
    // ("first", "last"); why not, when it cannot be tried.
    QString open(const QString& page = QStringLiteral("edit"), const QString& at = QStringLiteral("first"));
    // How a save key went: pressed, what the boxes said (questions answered Yes, as Enter
    // answers them), and whether one said something else than that it was done.
    struct Saved {
        bool pressed = false, refused = false;
        QStringList said;
    };
    Saved save(ScriptedMessages& msg);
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
};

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

QString WalkAgainTest::open(const QString& page, const QString& at) {
    delete w;
    settle();
    if (const QString skip = openForWalk(w, name, dialog); !skip.isEmpty()) return skip;
    auto* record = qobject_cast<ui::RecordWindow*>(w.data());
    if (!record) return page == u"add" ? QStringLiteral("no pages") : QString();
    if (const QString skip = enterPage(w, page); !skip.isEmpty()) return skip;
    if (record->Mode != (page == u"add" ? u"新增" : u"修改")) return QStringLiteral("no such page");
    if (QAction* to = record->button(at); to && to->isEnabled()) {
        DialogCloser closer(w);
        record->clickButton(at);
        settle();
    }
    return {};
}

WalkAgainTest::Saved WalkAgainTest::save(ScriptedMessages& msg) {
    Saved s;
    if (!w || !w->isVisible()) return s;
    if (!w->isActiveWindow()) w->activateWindow();
    QWidget* at = focusIn(w);
    msg.clear();
    s.pressed = pressSaveKey(w, at ? at : w.data());
    settle();
    for (const ui::Message& m : msg.shown) {
        if (m.yesNo) continue;
        s.said << m.text;
        // A notice (what is left in stock) is no refusal.
        if (m.icon != ui::Icon::Information && !m.text.contains(QStringLiteral("完畢")) &&
            !m.text.contains(QStringLiteral("成功")))
            s.refused = true;
    }
    return s;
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
    const bool bare = record == u"bare", fresh = record == u"new";
    ScriptedMessages msg;
    try {
        if (bare)
            editable::bareOrder();
        else if (!dialog && !fresh)
            editable::seedFor(name); // a 修改 page the small shop has no record for gets one
    } catch (const db::Error& e) {
        QFAIL(qPrintable(QStringLiteral("no record to walk: ") + e.text()));
    }
    const QString rowName = name + u' ' + record;
    const bool verbose = qEnvironmentVariableIsSet("ZANTHE_WALK_VERBOSE");

    // The first save: the record as the window shows it.
    const int asked = opened::ordersAskedFor();
    if (const QString skip = open(fresh ? QStringLiteral("add") : QStringLiteral("edit")); !skip.isEmpty())
        QSKIP(qPrintable(skip));
    if (bare && dialog && opened::ordersAskedFor() == asked) QSKIP("opens on no order");
    QString at = QStringLiteral("first");
    {
        DialogCloser closer([this] { return w.data(); });
        const Saved first = save(msg);
        if (!first.pressed) QSKIP("nothing to save");
        if (verbose) qInfo("%s: the first save said %s", qPrintable(rowName), qPrintable(first.said.join(u'|')));
        if (first.refused)
            QSKIP(qPrintable(QStringLiteral("the record as it stands is not saved: ") + first.said.join(u'|')));
        // A new record is found again where its window's keys go: its newest, or its first.
        if (fresh) {
            const QMap<QString, QString> saved = onScreen(w, false);
            at.clear();
            for (const QString& to : {QStringLiteral("last"), QStringLiteral("first")})
                if (at.isEmpty() && open(QStringLiteral("edit"), to).isEmpty() && onScreen(w, false) == saved) at = to;
            if (at.isEmpty()) QSKIP("the new record is found again by neither the first key nor the last");
        }
    }
    // Where the small shop's record need not be what the window's rules give, a walk first
    // brings it there.
    if (record == u"shop" && looksUpAgain().contains(name)) {
        if (const QString skip = open(); !skip.isEmpty())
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
    if (const QString skip = open(QStringLiteral("edit"), at); !skip.isEmpty())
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
