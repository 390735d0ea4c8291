#include "asked_entries.h"

#include "code_entries.h"
#include "core/rocdate.h"
#include "scripted_messages.h"
#include "ui/fields.h"
#include "ui/refused_field.h"
#include "window_walk.h"

#include <QRegularExpression>

namespace asked {

using namespace walk;

namespace {

// An entry a clerk types into a field a save refused as empty or wrong: the text (a code
// ended with Enter, so that it is looked up), or the list item chosen.
struct Asked {
    QString text;
    int item = -1;
};

ui::FieldPlace boxAt(QWidget* box) {
    return {box, nullptr, 0, 0};
}

// A field the clerk can type into or choose in now.
bool takesEntry(const ui::FieldPlace& p) {
    if (p.grid)
        return p.grid->isVisible() && p.grid->isEnabled() &&
               p.grid->editTriggers() != QAbstractItemView::NoEditTriggers && !p.grid->ColHidden(p.col);
    QWidget* b = p.box;
    if (!b || !b->isVisible() || !b->isEnabled() || !(b->focusPolicy() & Qt::ClickFocus)) return false;
    if (auto* c = qobject_cast<QComboBox*>(b)) return !ui::isLocked(c) && (c->isEditable() || c->count() > 0);
    return typedBox(b);
}

QString shownIn(const ui::FieldPlace& p) {
    return p.grid ? p.grid->TextRC(p.row, p.col) : shownBy(p.box);
}

QString placeId(const ui::FieldPlace& p) {
    if (p.grid) return QStringLiteral("%1:%2:%3").arg(nameOf(p.grid)).arg(p.row).arg(p.col);
    return p.box ? nameOf(p.box) : QString();
}

// The code field or code cell `p` is, and the codes it is tried with (code_entries.h).
std::optional<codeentries::Target> codeTarget(QWidget* window, const ui::FieldPlace& p) {
    return p.grid ? codeentries::targetOf(window, p.grid, p.row, p.col, shownIn(p))
                  : codeentries::targetOf(window, p.box, shownIn(p));
}

// The next of a value ending in digits, to the same width (AB00000249: AB00000250); empty for
// another.
QString nextOf(const QString& value) {
    qsizetype digits = 0;
    while (digits < value.size() && value.at(value.size() - 1 - digits).isDigit())
        ++digits;
    if (digits == 0 || digits > 18) return {};
    const qlonglong next = value.right(digits).toLongLong() + 1;
    const QString tail = QString::number(next).rightJustified(digits, u'0');
    return tail.size() > digits ? QString() : value.left(value.size() - digits) + tail;
}

// What a clerk types into the field `p` of `window` when the save asks for it, most likely
// first: a code field, the codes its master has (nothing else gets a lookup's save through);
// a master's own code box, a new code; else what the field shows on a record the window holds
// (`held`: a paper kind the shop stocks), and the next of it (a number the record's own); a
// list's items; a box of a date's length, today; then a number, a plain text, digits.
QList<Asked> askedEntries(QWidget* window, const ui::FieldPlace& p, const QString& held) {
    QList<Asked> asked;
    const std::optional<codeentries::Target> code = codeTarget(window, p);
    if (code && code->looksUp) {
        for (const QString& real : code->real)
            asked << Asked{real};
        return asked;
    }
    if (code) {
        // Digits, which every code box takes, to its length.
        QString fresh = QStringLiteral("9");
        while (fresh.size() < (code->length > 0 ? code->length : 4))
            fresh += QChar(char16_t(u'0' + fresh.size() % 10));
        asked << Asked{fresh};
    }
    if (!held.trimmed().isEmpty()) {
        asked << Asked{held.trimmed()};
        if (const QString next = nextOf(held.trimmed()); !next.isEmpty()) asked << Asked{next};
    }
    if (auto* c = qobject_cast<QComboBox*>(p.box.data()))
        for (int i = 0, items = 0; i < c->count() && items < 3; ++i)
            if (!c->itemText(i).trimmed().isEmpty()) asked << Asked{c->itemText(i), i}, ++items;
    const int length = p.box ? ui::boxLength(p.box) : 0;
    if (length == 7 || length == 5) asked << Asked{core::TodayRoc().left(length)};
    asked << Asked{QStringLiteral("1")} << Asked{QStringLiteral("前後")} << Asked{QStringLiteral("12345678")};
    return asked;
}

// A field's caption as a refusal names it: a box's name without its kind and index
// (txt會計科目(0): 會計科目), a cell's heading.
QString captionOf(const ui::FieldPlace& p) {
    static const QRegularExpression decoration(QStringLiteral("^[a-z]+|\\(\\d+\\)$"));
    if (p.grid) return p.grid->ColText(p.col).trimmed();
    return p.box ? QString(p.box->objectName()).remove(decoration) : QString();
}

// The field a refusal that `NamedField` places nowhere asks for, as a clerk reads it, of those
// `open` lets through (fields that take an entry, and entries of theirs left):
// 1. an empty box of a caption it quotes (「客戶」: txt客戶代號);
// 2. a sheet grid's line (至少要有一筆明細資料…): the line the walk began, else the first it
//    lists with an empty cell, else a code cell of its first blank line, else that line's first;
// 3. the empty field the clerk was put in, not filled yet;
// 4. a field filled already whose caption it names unquoted (發票號碼重複!);
// 5. any empty box not filled yet (所有欄位皆不可為空白!, 收款「合計」0);
// 6. a code field filled already, the field the clerk was put in first (a customer with
//    nothing to write off: another), before 5 where a sheet grid lists nothing;
// 7. a quoted one filled already.
ui::FieldPlace askedField(QWidget* window, const QString& said, const QStringList& filled,
                          const std::function<bool(const ui::FieldPlace&)>& open) {
    const auto empty = [](const ui::FieldPlace& p) { return shownIn(p).trimmed().isEmpty(); };
    QList<ui::FieldPlace> boxes;
    for (const QPointer<QWidget>& c : enterChain(window))
        if (!qobject_cast<ui::SheetGrid*>(c.data()) && open(boxAt(c))) boxes << boxAt(c);
    static const QRegularExpression quoted(QStringLiteral("「([^「」]+)」"));
    QList<ui::FieldPlace> named;
    for (auto it = quoted.globalMatch(said); it.hasNext();) {
        const QString caption = it.next().captured(1).trimmed();
        for (const ui::FieldPlace& b : std::as_const(boxes))
            if (captionOf(b).startsWith(caption)) named << b;
    }
    for (const ui::FieldPlace& b : std::as_const(named))
        if (empty(b)) return b;
    for (ui::SheetGrid* g : window->findChildren<ui::SheetGrid*>()) {
        if (g->window() != window || !g->isVisible() || !g->isEnabled() ||
            g->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        int begun = 0;
        for (int r = 1; r <= g->MaxRow() && !begun; ++r)
            for (int c = 1; c <= g->MaxCol() && !begun; ++c)
                if (filled.contains(placeId({nullptr, g, r, c}))) begun = r;
        for (int r = begun ? begun : 1; r <= (begun ? begun : g->MaxRow()); ++r)
            for (int c = 1; rowHoldsText(g, r) && c <= g->MaxCol(); ++c)
                if (const ui::FieldPlace cell{nullptr, g, r, c}; open(cell) && empty(cell)) return cell;
        if (begun) continue;
        const int blank = rowToTry(g, true);
        for (const bool codes : {true, false})
            for (int c = 1; blank && c <= g->MaxCol(); ++c)
                if (const ui::FieldPlace cell{nullptr, g, blank, c};
                    open(cell) && (!codes || codeTarget(window, cell)))
                    return cell;
    }
    const ui::FieldPlace in = ui::FieldInFocus(window);
    if (!in.isEmpty() && open(in) && empty(in) && !filled.contains(placeId(in))) return in;
    QList<ui::FieldPlace> done; // filled already, the clerk's field first
    if (!in.isEmpty() && open(in) && filled.contains(placeId(in))) done << in;
    for (const ui::FieldPlace& b : std::as_const(boxes))
        if (filled.contains(placeId(b))) done << b;
    for (const ui::FieldPlace& f : std::as_const(done))
        if (!captionOf(f).isEmpty() && said.contains(captionOf(f))) return f;
    // A sheet grid listing nothing for the party typed: another party first.
    bool grids = false, lines = false;
    for (ui::SheetGrid* g : window->findChildren<ui::SheetGrid*>())
        if (g->window() == window && g->isVisible()) {
            grids = true;
            for (int r = 1; r <= g->MaxRow() && !lines; ++r)
                lines = rowHoldsText(g, r);
        }
    for (const ui::FieldPlace& f : std::as_const(done))
        if (grids && !lines && codeTarget(window, f)) return f;
    for (const ui::FieldPlace& b : std::as_const(boxes))
        if (empty(b) && !filled.contains(placeId(b))) return b;
    for (const ui::FieldPlace& f : std::as_const(done))
        if (codeTarget(window, f)) return f;
    return named.value(0);
}

// Brings the entry `a` into the field `p` of `w` as a clerk does: typed and ended with Enter
// (a code so looked up), a list's item chosen with the arrow keys.
bool bringAsked(QWidget* w, const ui::FieldPlace& p, const Asked& a) {
    if (!w->isActiveWindow()) w->activateWindow();
    if (p.grid) {
        const QPointer<ui::SheetGrid> g = p.grid;
        abandonEdit(g);
        if (!g) return false;
        g->setFocus();
        g->SetActiveCell(p.row, p.col);
        settle();
        if (!g || g->Row() != p.row || g->Col() != p.col) return false;
        g->setTextRC(p.row, p.col, QString()); // a cell that typing extends starts empty
        if (!typeInto(g, a.text)) return false;
        QTest::keyClick(focused(g), Qt::Key_Return);
        settle();
        return true;
    }
    const QPointer<QWidget> box = p.box;
    auto* list = qobject_cast<QComboBox*>(box.data());
    if (a.item >= 0 && list && !list->isEditable()) {
        // Chosen with the arrow keys, as a clerk chooses without the list open.
        list->setFocus();
        settle();
        while (box && list->currentIndex() != a.item) {
            const int was = list->currentIndex();
            QTest::keyClick(list, was < a.item ? Qt::Key_Down : Qt::Key_Up);
            settle();
            if (!box || list->currentIndex() == was) return false;
        }
    } else if (!typeIntoBox(w, box, a.text)) {
        return false;
    }
    if (box) QTest::keyClick(box, Qt::Key_Return);
    settle();
    return true;
}

} // namespace

Saved pressSave(const QPointer<QWidget>& w, ScriptedMessages& msg, const std::function<bool(QWidget* at)>& press) {
    Saved s;
    if (!w || !w->isVisible()) return s;
    if (!w->isActiveWindow()) w->activateWindow();
    QWidget* at = focusIn(w);
    if (!at) at = w.data();
    msg.clear();
    const StoredRows before = storedRows();
    s.pressed = press ? press(at) : pressSaveKey(w, at);
    settle();
    QWidget* now = w ? focusIn(w) : nullptr;
    const bool keptBack =
        now && typedBox(now) && shownBy(now).isEmpty() && changedTables(before, storedRows()).isEmpty();
    for (const ui::Message& m : msg.shown) {
        if (m.yesNo) continue;
        s.said << m.text;
        if ((m.icon != ui::Icon::Information || keptBack) && !m.text.contains(QStringLiteral("完畢")) &&
            !m.text.contains(QStringLiteral("成功")))
            s.refused = true;
    }
    return s;
}

// What each field of `window` shows, by placeId: its boxes, and the cells of its sheet grids.
QMap<QString, QString> fieldsShown(QWidget* window) {
    QMap<QString, QString> shown;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (c->window() != window || insideView(c, window)) continue;
        if (auto* g = qobject_cast<ui::SheetGrid*>(c)) {
            for (int r = 1; r <= g->MaxRow(); ++r)
                for (int col = 1; col <= g->MaxCol(); ++col)
                    shown.insert(placeId({nullptr, g, r, col}), g->TextRC(r, col));
        } else if ((qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                    qobject_cast<QAbstractSpinBox*>(c)) &&
                   !shown.contains(placeId(boxAt(c)))) {
            shown.insert(placeId(boxAt(c)), shownBy(c));
        }
    }
    return shown;
}

Saved saveAsAsked(const QPointer<QWidget>& w, const std::function<Saved()>& save,
                  const QMap<QString, QString>& held, QStringList& typed) {
    struct Filled {
        ui::FieldPlace at;
        Asked entry;
        QString shown; // what the field showed once the entry was brought
    };
    QMap<QString, QList<Asked>> entries; // each field's, as first asked for
    QMap<QString, int> tried;            // … of them brought so far
    QMap<QString, Filled> filled;
    QStringList order; // the fields filled, in the order they were
    const auto bring = [&](const ui::FieldPlace& p, const Asked& a, const QString& said) {
        const QString id = placeId(p), in = placeId(ui::FieldInFocus(w));
        DialogCloser closer(w);
        if (!bringAsked(w, p, a)) return false;
        filled[id] = {p, a, shownIn(p)};
        order.removeAll(id);
        order << id;
        typed << QStringLiteral("%1 \"%2\" (%3; in %4)").arg(id, a.text, said, in);
        return true;
    };
    qsizetype confirmedAt = -1; // the entries typed when 確定 was last clicked
    const auto listsLines = [&w] {
        const QList<ui::SheetGrid*> grids = w->findChildren<ui::SheetGrid*>();
        for (ui::SheetGrid* g : grids)
            for (int r = 1; g->window() == w && g->isVisible() && r <= g->MaxRow(); ++r)
                if (rowHoldsText(g, r)) return true;
        return false;
    };
    const auto confirmEntries = [&w, &typed] {
        bool clicked = false;
        const QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
        const QAbstractButton* saveKey = hasFrameSaveKey(w) ? nullptr : confirmingKey(w);
        for (const QPointer<QPushButton> b : buttons) {
            if (!w || !b || b->window() != w || !b->isVisible() || !b->isEnabled() || b == saveKey ||
                QString(b->text()).remove(u' ').remove(QChar(0x3000)) != u"確定")
                continue;
            DialogCloser closer(w);
            QTest::mouseClick(b, Qt::LeftButton);
            settle();
            typed << QStringLiteral("%1 clicked").arg(b ? nameOf(b) : QStringLiteral("確定"));
            clicked = true;
        }
        return clicked;
    };
    for (int round = 0;; ++round) {
        const Saved s = save();
        if (!s.refused || round >= 100 || !w || !w->isVisible()) return s;
        const QString said = s.said.value(0);
        // What the refusal took away from a box (a password and its confirmation) is brought again.
        QStringList restored;
        for (const QString& id : std::as_const(order))
            if (const Filled f = filled.value(id); f.at.box && !f.shown.trimmed().isEmpty() &&
                                                   shownIn(f.at).trimmed().isEmpty() &&
                                                   bring(f.at, f.entry, said))
                restored << id;
        const auto entriesOf = [&](const ui::FieldPlace& p) -> const QList<Asked>& {
            const QString id = placeId(p);
            if (!entries.contains(id)) entries.insert(id, askedEntries(w, p, held.value(id)));
            return entries[id];
        };
        const auto open = [&](const ui::FieldPlace& p) {
            return takesEntry(p) && !restored.contains(placeId(p)) &&
                   tried.value(placeId(p)) < entriesOf(p).size();
        };
        ui::FieldPlace p = ui::NamedField(w, said);
        // A refusal naming no field, after entries, no line listed: what was typed confirmed (確定
        // lists the open months of the vendor typed, the open orders a schedule is made of).
        if (p.isEmpty() && !said.contains(u'「') && confirmedAt != typed.size() && !listsLines()) {
            const bool clicked = confirmEntries();
            confirmedAt = typed.size();
            if (clicked) continue;
        }
        if (p.isEmpty() || !open(p)) p = askedField(w, said, order, open);
        if (p.isEmpty()) {
            if (restored.isEmpty()) return s;
            continue;
        }
        const QList<Asked> asked = entriesOf(p);
        int& next = tried[placeId(p)];
        if (!bring(p, asked.at(next++), said)) next = int(asked.size()); // takes no entry
    }
}

} // namespace asked
