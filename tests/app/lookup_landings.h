#pragma once
// Where a master's lookup lands, learnt in the stored-as-shown walk's own pass over the
// fields: the field's lookup is opened as a clerk opens it (F9, else a code no row has and
// Enter), a row of the master is picked in it (the one whose code the stored rows hold
// least, so that the save writes a code its column did not hold), and the save key is
// pressed. Each column the save wrote that code into holds the master's code: it must be a
// carrier of the master or registered as not one (db::SchemaRegistry), else a code change
// leaves it behind, a delete never sees it and its store checks nothing. A column that is
// neither is a fault naming the table and the column. A field no master's lookup opens
// from costs a key or two and no save.

#include "code_scan.h"
#include "lookups/lookup_dialog.h"
#include "ui/list_grid.h"
#include "window_walk.h"

#include <QHash>
#include <QLabel>
#include <QSet>
#include <optional>

namespace walk {

// A field the walk tries: a box, or a cell of a sheet grid.
struct LookupField {
    QPointer<QWidget> box;
    QPointer<ui::SheetGrid> grid;
    int row = 0, col = 0;
};

struct LookupLanding {
    QString lookup, master, code; // the lookup window, the master it lists, the code picked
    QStringList columns;          // "table.column" the save wrote the code into
};

// Every text the window shows, hidden cells too, trimmed and in capitals: a code among them
// may be what the field holds already, which a save would not write anew.
inline QSet<QString> textsShown(QWidget* window) {
    QSet<QString> shown;
    const auto add = [&](const QString& t) {
        if (!t.trimmed().isEmpty()) shown.insert(t.trimmed().toUpper());
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w))
            add(l->text());
        else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            add(shownBy(w));
    }
    for (ui::SheetGrid* g : window->findChildren<ui::SheetGrid*>())
        for (int r = 1; r <= g->MaxRow(); ++r)
            for (int c = 1; c <= g->MaxCol(); ++c)
                add(g->TextRC(r, c));
    return shown;
}

// While it lives, a master's lookup a key opens is answered by picking, as the clerk picks
// (the row made current, Enter), a row whose code the window does not show, the one `rows`
// holds least outside the master.
class LookupPicker {
public:
    LookupPicker(const StoredRows& rows, QSet<QString> shown) : rows_(rows), shown_(std::move(shown)) {
        dialogAnswer() = [this](QDialog* d) { return pick(d); };
    }
    ~LookupPicker() { dialogAnswer() = nullptr; }
    LookupPicker(const LookupPicker&) = delete;
    LookupPicker& operator=(const LookupPicker&) = delete;

    std::optional<LookupLanding> picked;

private:
    bool pick(QDialog* d) {
        auto* lookup = qobject_cast<lookups::LookupDialog*>(d);
        if (!lookup || picked || lookup->multiSelect() || lookup->listedMaster().isEmpty()) return false;
        const QString master = lookup->listedMaster();
        lookup->FillLookupGrid(QString()); // every row, not only those of the text typed
        ui::ListGrid* grid = lookup->grid();
        QHash<QString, int> held;
        for (auto t = rows_.cbegin(); t != rows_.cend(); ++t)
            if (t.key() != master)
                for (const QStringList& row : t.value().rows)
                    for (const QString& cell : row)
                        ++held[cell.trimmed().toUpper()];
        const auto score = [&](int r) {
            const QString code = grid->cellText(r, 0).trimmed().toUpper();
            return std::pair(shown_.contains(code), held.value(code));
        };
        int best = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (!grid->cellText(r, 0).trimmed().isEmpty() && (best < 0 || score(r) < score(best))) best = r;
        if (best < 0) return false;
        picked = LookupLanding{lookup->objectName(), master, grid->cellText(best, 0).trimmed(), {}};
        grid->setFocus();
        grid->setCurrentCell(best, 0);
        QTest::keyClick(grid, Qt::Key_Return);
        return true;
    }

    const StoredRows& rows_;
    const QSet<QString> shown_;
};

// The columns `after` holds `code` in on rows `before` did not have (the master's own table
// left out), as "table.column".
inline QStringList columnsGiven(const StoredRows& before, const StoredRows& after, const QString& code,
                                const QString& master) {
    QStringList columns;
    for (const QString& table : changedTables(before, after)) {
        if (table == master) continue;
        const StoredTable& a = after.value(table);
        const QList<QStringList>& was = before.value(table).rows;
        for (const QStringList& row : a.rows) {
            if (was.contains(row)) continue;
            for (int i = 0; i < row.size(); ++i) {
                const QString column = table + u'.' + a.columns.at(i);
                if (row.at(i).trimmed().compare(code, Qt::CaseInsensitive) == 0 && !columns.contains(column))
                    columns << column;
            }
        }
    }
    return columns;
}

// Opens the field's lookup as a clerk opens it, picks a row of its master and presses the
// save key: where the code landed. Nothing when no master's lookup opened. `rows` becomes
// what is stored afterwards whenever a key may have written.
inline std::optional<LookupLanding> landLookup(QPointer<QWidget> window, const LookupField& f,
                                               StoredRows& rows) {
    if (!window || (!f.grid && !qobject_cast<QLineEdit*>(f.box.data()))) return std::nullopt;
    const auto at = [&]() -> QWidget* {
        if (f.grid) return focused(f.grid);
        return window ? focusIn(window) : nullptr;
    };
    const auto key = [&](Qt::Key k) {
        if (QWidget* w = at()) QTest::keyClick(w, k);
        settle();
    };
    // The clerk's place: in the box, or on the cell.
    if (f.grid) {
        f.grid->setFocus();
        f.grid->SetActiveCell(f.row, f.col);
        settle();
        if (!f.grid || f.grid->Row() != f.row || f.grid->Col() != f.col) return std::nullopt;
    } else {
        f.box->setFocus();
        settle();
        if (!f.box || focusIn(window) != f.box) return std::nullopt;
    }
    LookupPicker picker(rows, textsShown(window));
    key(Qt::Key_F9);
    bool entered = false;
    if (!picker.picked && window && (f.grid ? bool(f.grid) : bool(f.box))) {
        // A code no row has, and Enter: the box or cell looks it up, and opens the list.
        const QString unknown = QStringLiteral("9Z");
        if (f.grid) {
            if (!typeInto(f.grid, unknown)) return std::nullopt;
        } else {
            static_cast<QLineEdit*>(f.box.data())->selectAll();
            for (QChar c : unknown)
                if (f.box)
                    QTest::sendKeyEvent(QTest::Click, f.box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        key(Qt::Key_Return);
        entered = true;
    }
    if (!picker.picked) {
        // Enter may have pressed a dialog's button, which may have saved; a window's Enter
        // moves on.
        if (entered && (!window || !window->isVisible() || qobject_cast<QDialog*>(window.data())))
            rows = storedRows();
        return std::nullopt;
    }
    if (window && window->isVisible())
        if (QWidget* w = at()) {
            pressSaveKey(window, w);
            settle();
        }
    const StoredRows after = storedRows();
    LookupLanding landing = *picker.picked;
    landing.columns = columnsGiven(rows, after, landing.code, landing.master);
    rows = after;
    return landing;
}

// The field's lookup landings that the registry neither carries nor excuses, one line each.
inline QStringList lookupLandingFaults(QPointer<QWidget> window, const LookupField& f, const QString& where,
                                       StoredRows& rows) {
    const std::optional<LookupLanding> l = landLookup(window, f, rows);
    if (!l) return {};
    if (qEnvironmentVariableIsSet("ZANTHE_STORED_VERBOSE"))
        qInfo("%s: %s lists %s, %s picked, lands in %s", qPrintable(where), qPrintable(l->lookup),
              qPrintable(l->master), qPrintable(l->code),
              l->columns.isEmpty() ? "nothing" : qPrintable(l->columns.join(QStringLiteral(", "))));
    QStringList faults;
    for (const QString& column : l->columns) {
        const int dot = int(column.indexOf(u'.'));
        const QString unregistered = testsupport::unregisteredLanding(db::registry(), l->master,
                                                                      column.left(dot), column.mid(dot + 1));
        if (!unregistered.isEmpty())
            faults << QStringLiteral(
                          "%1 | %2 picked in %3 | %4 holds a code of %5, and is neither its carrier nor "
                          "registered as not one")
                          .arg(where, l->code, l->lookup, unregistered, l->master);
    }
    return faults;
}

} // namespace walk
