#pragma once
// What a clerk types into a new record a window refuses to save as it proposes it: each
// refusal read for the field it asks for (the one the kit names, else an empty box of a
// caption it quotes, a sheet grid's line, the field the clerk was put in, another party where
// a grid lists nothing for the one typed, any empty box), and that field given the entries
// of the walk: a code its master has (code_entries.h), a new code for a master's own code
// box, what the field shows on a record the window holds and the next of it, a list's items,
// today in a date's length, then a number, a plain text, digits. A refusal that names no field
// after entries, with no line listed, is answered as a clerk answers it: 確定 clicked (the open
// months of the party typed, the open orders of a schedule). What a refusal takes away from a
// box (a password and its confirmation) is brought again.

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
struct ScriptedMessages;

namespace asked {

// How a save key went: pressed, what the boxes said (questions answered Yes), and whether one
// said something else than that it was done.
struct Saved {
    bool pressed = false, refused = false;
    QStringList said;
};

// The save key of `w` pressed once on the field the clerk is in (or the key `press` presses there
// instead, a copy's: false when it could not), the boxes answered as `msg` answers them (kept from
// the key on), and how it went. A notice (what is left in stock) is no refusal; a box that only
// informs refuses where the save stored nothing and put the clerk in an empty box of the window
// (請輸入管理者名稱!).
Saved pressSave(const QPointer<QWidget>& w, ScriptedMessages& msg,
                const std::function<bool(QWidget* at)>& press = {});

// What each field of `window` shows: its boxes, and every cell of its sheet grids.
QMap<QString, QString> fieldsShown(QWidget* window);

// The save `save` presses, again after each refusal with what it asks for typed into `w`,
// until it is taken or no entry of the field asked for is left. `held`: what each field shows
// on a record the window holds (fieldsShown), where it holds one; `typed` tells what went
// where, and what each entry answered.
Saved saveAsAsked(const QPointer<QWidget>& w, const std::function<Saved()>& save,
                  const QMap<QString, QString>& held, QStringList& typed);

} // namespace asked
