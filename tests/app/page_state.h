#pragma once
// What a record window shows and offers, to compare one way onto a record with another: the keys
// that are on, the inputs a clerk cannot type into, and what every label, box, list, check and sheet
// cell of its record page shows.

#include "ui/record_window.h"
#include "ui/sheet_grid.h"
#include "window_walk.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>

namespace pagestate {

using walk::insideView;
using walk::nameOf;
using walk::shownBy;
using walk::typedBox;

// The window's toolbar keys that are on, and whether its page takes input.
inline QStringList keysOn(ui::RecordWindow* r) {
    QStringList on;
    for (QToolBar* bar : r->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && a->isVisible() && a->isEnabled()) on << a->objectName();
    if (r->recordPage()->isEnabled()) on << QStringLiteral("(the page)");
    return on;
}

// The record page's boxes and lists a clerk cannot type into, each by its name and place among
// those of its name.
inline QStringList lockedInputs(ui::RecordWindow* r) {
    QStringList locked;
    QMap<QString, int> seen;
    for (QWidget* c : r->recordPage()->findChildren<QWidget*>()) {
        if (insideView(c, r) || !(qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                                  qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c)))
            continue;
        const QString id = QStringLiteral("%1#%2").arg(nameOf(c)).arg(seen[nameOf(c)]++);
        if (ui::isLocked(c)) locked << id;
    }
    return locked;
}

// The parts of the record page, each by its name and place among those of its name.
inline QList<std::pair<QString, QWidget*>> pageParts(QWidget* page, QWidget* window) {
    QList<std::pair<QString, QWidget*>> parts;
    QMap<QString, int> seen;
    for (QWidget* c : page->findChildren<QWidget*>())
        if (!insideView(c, window)) parts.append({QStringLiteral("%1#%2").arg(nameOf(c)).arg(seen[nameOf(c)]++), c});
    return parts;
}

// What the record page shows, field by field: each label, box, list, check and sheet cell by its
// name and place among those of its name.
inline QMap<QString, QString> pageShows(QWidget* page, QWidget* window) {
    QMap<QString, QString> shows;
    for (const auto& [id, c] : pageParts(page, window)) {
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

// The ids (as pageShows names them) of what the window keeps as its choice on a page with no record.
inline QStringList keptChoices(ui::RecordWindow* r) {
    QStringList kept;
    for (const auto& [id, c] : pageParts(r->recordPage(), r))
        if (r->keepsChoice(c)) kept << id;
    return kept;
}

// The whole window as the clerk has it on a record: its keys, its locks, what its page shows and
// which parts of the page are shown.
struct WindowState {
    QStringList keys, locked, hidden;
    QMap<QString, QString> shows;
};

inline WindowState stateOf(ui::RecordWindow* r) {
    WindowState s{keysOn(r), lockedInputs(r), {}, pageShows(r->recordPage(), r)};
    for (const auto& [id, c] : pageParts(r->recordPage(), r))
        if (!c->isVisibleTo(r->recordPage())) s.hidden << id;
    return s;
}

// How `got` differs from `expected`, item by item; empty when alike.
inline QStringList differences(const WindowState& expected, const WindowState& got) {
    QStringList out;
    const auto lists = [&](const char* what, const QStringList& e, const QStringList& g) {
        if (e != g)
            out << QStringLiteral("%1 %2, not %3")
                       .arg(QString::fromUtf8(what), g.join(u' '), e.join(u' '));
    };
    lists("keys on:", expected.keys, got.keys);
    lists("locked:", expected.locked, got.locked);
    lists("hidden:", expected.hidden, got.hidden);
    QStringList ids = expected.shows.keys();
    for (const QString& id : got.shows.keys())
        if (!ids.contains(id)) ids << id;
    for (const QString& id : std::as_const(ids))
        if (expected.shows.value(id) != got.shows.value(id))
            out << QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(id, got.shows.value(id), expected.shows.value(id));
    return out;
}

} // namespace pagestate
