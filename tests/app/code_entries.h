#pragma once
// The codes the stored-as-shown walk brings to the kit's code fields and code cells, in its
// same pass over the windows: a code no record has, one of 16 bytes, a real code typed and
// left by a click, and a real one with Enter. Each must be stored exactly as the field
// showed it, or refused by that field alone with nothing written. A code one character past
// the field, typed and pasted (also into a master's own code box), must meet the one length
// refusal, 「<field>」最多只可輸入N個字!, with nothing written and the clerk still in the field.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class QWidget;

namespace ui {
class SheetGrid;
}

namespace codeentries {

// A code field or code cell and the codes it is tried with.
struct Target {
    QString master;      // the code master it names
    QStringList real;    // codes of records it takes, other than the one it shows
    QString caption;     // the field as its refusals name it
    int length = 0;      // the longest code it takes (0: none, which no code field may lack)
    bool looksUp = true; // false: a master's own code box
};

// The code field whose box is `box` in `window` (or, on the kit or not, the window's key box
// where it holds a code master's code); the code column of `grid` at (`row`, `col`)
// (its code cell, or its name cell where that looks a record up and the code cell is hidden).
// `shown` is what the field showed before the walk typed into it: real codes are others.
std::optional<Target> targetOf(QWidget* window, QWidget* box, const QString& shown);
std::optional<Target> targetOf(QWidget* window, ui::SheetGrid* grid, int row, int col, const QString& shown);

enum class Leave { SaveKey, Click, Enter };
struct Entry {
    QString text;
    Leave leave = Leave::SaveKey;
    bool real = false;  // a code a record has
    bool paste = false; // brought by a paste, else typed
    bool past = false;  // one character past the field (or past any box, the field having no length)
    QString name() const;
};
// Real codes first, with Enter then left by a click: where even they are not saved, the page
// saves nothing as it stands. Then the codes no record has.
QList<Entry> entriesFor(const Target& t);

// How the save key went after an entry.
struct Outcome {
    bool pressed = false, saved = false, refused = false, inField = false;
    QStringList said;                           // the boxes but questions
    QString shown;                              // what the field showed at the key
    QList<std::pair<QString, QString>> written; // table.column, value
};

// The faults of one entry of `t` (`at` names the window, field and entry); `pageSaid` is what
// the page said of the first real code when it did not save that (the page saves nothing as
// it stands), else null; `first` tells the entry that was.
QStringList judge(const QString& at, const Target& t, const Entry& e, const Outcome& o,
                  const std::optional<QStringList>& pageSaid, bool first);

} // namespace codeentries
