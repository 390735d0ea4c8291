#pragma once
// The walk of the worked-out figures, carried by the stored-as-shown walk's pass over the
// windows. The table below names every box or cell a window fills with a figure it works out
// (a subtotal, an amount, a tax, a total, a net pay), the fields it is worked out from and
// the arithmetic; a field the walk sees the program change that the table does not name fails
// the walk, so that the table cannot miss one.
// - Where the stored-as-shown walk types a plain number into an input and saves, the figure
//   shown, and the figure stored where the save wrote it, are the arithmetic of the inputs as
//   shown; or the key was refused with one box and nothing written.
// - Once the window's fields are walked, each figure's inputs are driven to the largest values
//   their boxes take and the save key pressed: the same holds.

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace worked {

// The inputs of a figure as the window shows them, by their names in the table.
using Inputs = QMap<QString, QString>;
// An input read as the stores read a figure: an empty field is 0.
double number(const Inputs& in, const QString& name);

// A figure of the table. Fields are named by a box's objectName, or "grid:heading" for the
// cell under that heading in the row the walk tries of the sheet grid named `grid`.
struct Figure {
    QString window; // as the walk names it: the window's or the dialog's registry name
    QString figure;
    QStringList inputs;
    // The figure's text as the arithmetic gives it, from the inputs as shown and what else the
    // window showed at the key (by the walk's ids: its employee, its unit); nullopt where it
    // cannot tell (no employee yet). None: a field that follows another by a rule that is no
    // arithmetic of figures (a pay number after its date, the days of the month); the walk
    // knows it and judges it not.
    std::function<std::optional<QString>(const Inputs&, const QMap<QString, QString>& shown)> arithmetic;
    bool stored = true; // the save writes it (a total the store works out again included)
};
const QList<Figure>& figures();

// How a key the walk pressed went.
struct KeyResult {
    // By the walk's field ids: before the field was typed into, as the key was pressed, after it
    // (a cell's figures follow its entry as the key ends the edit), and as the key's first box
    // came (the save's word: the figures its end of the edits worked out are shown by then).
    QMap<QString, QString> beforeTyping, atKey, afterKey, atMessage;
    QStringList said; // the boxes shown, questions left out
    bool pressed = false, saved = false, refused = false;
    QList<std::pair<QString, QString>> written; // "table.column", value: what the key wrote anew
    QStringList kept;                           // every value of the rows of the tables it wrote
};

// The faults of a plain number typed into the field `id` and saved (the stored-as-shown
// walk's probe): a field the key changed that no figure of `windowName` names, and a figure
// `id` is an input of whose shown or stored text is not the arithmetic of its inputs as shown.
QStringList judgeProbe(QWidget* window, const QString& windowName, const QString& id, const KeyResult& r);

// What the largest-value drive needs of the walk.
struct Driver {
    std::function<QWidget*()> window;                                 // as it stands now (opened anew)
    std::function<QMap<QString, QString>()> shown;                    // every field, by id
    std::function<bool(const QString& id, const QString& text)> type; // typed as keys; false: takes none
    std::function<KeyResult(const QString& at)> save;                 // the save key, pressed in `at`
    std::function<bool()> reset; // rows put back, the window as it started; false: it cannot be
    std::function<int(const QString& grid)> row; // the row the walk tries of a grid
};
// Every figure of `windowName` with its inputs at the largest values their boxes take.
QStringList walkLargest(const QString& windowName, const Driver& d);

} // namespace worked
