#pragma once
// Field routines every window uses: emptying, locking and colouring its inputs,
// selecting text on focus, centring, and filtering typed keys.
//
// "Text boxes" are QLineEdit, QPlainTextEdit and QTextEdit; "combo boxes" QComboBox.
// Locked = read-only but focusable; TabStop false = reached by click only.
// A control whose dynamic property "Tag" is "-1" is exempt: InitFormControls keeps
// its content and UnlockInputs leaves it locked (setExempt()). A control shown only
// (setShownOnly()) shows a record's value the user never types: InitFormControls
// empties it with the rest and UnlockInputs leaves it locked.

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QFocusEvent;
class QWidget;
class QLineEdit;
class QComboBox;
class QPlainTextEdit;

namespace ui {

// Positions and sizes: 15 twips are one pixel at 96 dpi.
inline constexpr int twips(int t) {
    return t / 15;
}
inline constexpr int toTwips(int px) {
    return px * 15;
}

QColor lightYellow(); // 255, 255, 192: locked keys and numbers
QColor silver();      // 192, 192, 192: locked grey fields
QColor windowWhite(); // the system's window background

void setExempt(QWidget* w, bool exempt = true);
bool isExempt(const QWidget* w);
void setShownOnly(QWidget* w);
bool isShownOnly(const QWidget* w);
bool isLocked(const QWidget* w);
void setLocked(QWidget* w, bool locked);
bool isTabStop(const QWidget* w);
QColor backColor(const QWidget* w);
void setBackColor(QWidget* w, const QColor& c);

// Whole window
void InitFormControls(QWidget* window);
// Locks every input of the window; returns those that were open.
QList<QWidget*> LockAllInputs(QWidget* window);
void UnlockInputs(QWidget* window);
// Placement, with the kit's one placement of windows (windows.cpp):
void CenterForm(QWidget* window);
// Where CenterForm puts a window of that size on that screen (pixels).
QPoint centeredPosition(QSize screen, QSize window);

// One control
void LockField(QWidget* w);
void EnableField(QWidget* w);
void LockFieldGrey(QWidget* w);
void EnableFieldWhite(QWidget* w);
void MarkFieldYellow(QWidget* w);
void LockFieldYellow(QWidget* w);
void UnlockFieldWhite(QWidget* w);
void SelectAllText(QWidget* w);
// Shows `text` in an editable combo box: its item, when the list has it, becomes the current
// one, so the arrow keys move on from there; other text shows with no item current. Every box
// showing a stored or handed-back value in a list it can choose from shows it through this.
void SetComboText(QComboBox* box, const QString& text);
// A ROC date one digit short gets its leading zero in the box (core::PadRocDate).
void PadControlDate(QLineEdit* box, int length);

// Keys: character codes as typed (8 Backspace, 13 Enter, a Chinese character its
// code point); the result replaces the key, 0 swallows it.
int FilterKeyAscii(int key, int mode);
int UpperKeyAscii(int key);
int LowerKeyAscii(int key);

// Key-press handlers on a box: each typed character passes through `filter`.
using KeyFilter = std::function<int(int key)>;
void onKeyPress(QWidget* box, KeyFilter filter);
// A character rule of the box itself, judged character by character (0 refuses one);
// `rule` must judge the character alone (no side effects, no look at the box).
// A refused key is swallowed. Text the user brings otherwise (paste, drop, input method)
// that holds a refused character is refused whole: the box keeps what it had, the station
// beeps and the window's status line (a message where it has none) names the character.
// Every box refuses so a control character (a line box also a Tab or line break between
// characters; a plain or rich text box takes Tab and line breaks), with or without rules:
// the kit gives each its rule as it is polished (ui/box_guard.h). Text the window sets is
// held: refused and control characters are dropped. Case rules and limits apply after these.
void filterText(QWidget* box, KeyFilter rule);
void filterKeys(QWidget* box, int mode); // FilterKeyAscii with that mode
// filterText for a box the window also writes into (a net pay may be negative): the rule
// judges what the user types and brings; what the window sets stays as set.
void filterUserText(QWidget* box, KeyFilter rule);
void filterUserKeys(QWidget* box, int mode); // filterUserText with FilterKeyAscii in that mode
void upperKeys(QWidget* box);                // UpperKeyAscii: code fields
void lowerKeys(QWidget* box);                // LowerKeyAscii
// The limits of a box. A key typed past one is dropped, and a text the user pastes past one is
// cut there (at a character's edge), as QLineEdit's maxLength cuts it; but a figure brought
// whole (core::IsFigureText) is held whole in a line box, never cut into another number, and refused
// once where the box is left, at Enter or as the save starts (ui/figure_box.h); a code box
// holds any text whole (holdWhole).
// Text the program sets is never cut: one longer than its box is shown whole and said as the
// program's fault (ui/box_guard.h), so a worked-out figure is fitted or refused before it is
// set (ui/worked_out.h). A figure its store gave back is no fault (ShowingStored): the box holds
// its length while it shows it. Every limit of every box goes through these:
// QLineEdit::setMaxLength would cut set text silently, and the kit says so of a box limited with it.
// Refuses typing once the text is maxBytes long in Big5 bytes (editing keys still work).
void limitBig5Bytes(QLineEdit* box, int maxBytes);
// The length in characters of a line box, an editable combo box (or its line edit) or a
// plain text box.
void setBoxLength(QWidget* box, int chars);
void limitLength(QPlainTextEdit* box, int maxChars); // setBoxLength of a multi-line box
// A code box (ui/code_field.h): what the user types or pastes past its length is held whole
// as brought, never cut, for its code field to refuse; its length stays the code's.
void holdWhole(QWidget* box);
// A box's length as setBoxLength set it (kNoBoxLength: none), and its Big5 byte limit (-1: none).
inline constexpr int kNoBoxLength = 32767; // QLineEdit's own maximum
int boxLength(const QWidget* box);
int boxBytes(const QWidget* box);
// What the box holds now: its length in characters, or the longer figure its store gave back that
// it shows (ShowingStored); a box limited in Big5 bytes alone, its bytes so; kNoBoxLength: no limit.
int boxRoom(const QWidget* box);
// Whether a line box holds a figure past what it holds now (boxRoom, and its byte limit so
// widened): one brought whole, for the box's refusal where it is left (ui/figure_box.h).
bool HoldsFigurePastRoom(const QWidget* box);

// While one stands, the texts the program sets into the boxes of `window` are what its store
// gave back (a record read and shown): a figure longer than its box is shown whole and no fault,
// and the box holds that figure's length while it shows it (until it is emptied, shown another
// text so, or the clerk puts a text in over the whole of it), so that the clerk edits it at its
// last digit; what the clerk types or brings in its place, as a new record's box, holds the box's
// own length.
// A record window reads every record under one (RecordWindow::LoadRecord). A worked-out figure is
// no text a store gave back: ShowWorkedOut fits it to the box's own length.
class ShowingStored {
public:
    explicit ShowingStored(QWidget* window);
    ~ShowingStored();
    ShowingStored(const ShowingStored&) = delete;
    ShowingStored& operator=(const ShowingStored&) = delete;

private:
    QWidget* window_;
};
// Gives a text box (line, plain or rich; an editable combo box's line edit) its field rule,
// as every box gets one when it is polished; a spin box's own line edit and one a validator
// of its own judges are left as they are.
void holdBoxText(QWidget* box);
// The text as the box's rules hold a text the window sets (unchanged for a box without rules).
QString heldText(const QWidget* box, const QString& text);
// The first character of `text` that the box refuses when the user brings it, as its
// refusal names it ("-", "Tab", "換行"); empty when the box takes the text.
QString refusedCharacter(const QWidget* box, const QString& text);
// Bytes the text takes in the Big5 code page (a character outside it becomes "?", 1).
int big5Width(const QString& text);

// A number typed into a line box or an editable combo box, read strictly as the stores read
// one (core::StrictNumber, named `caption`, as ui::ReadSheetNumber reads a cell); nullopt
// when refused: the reason shown on `parent`, the clerk put back in the box with its text.
// A save reads its number boxes so before its own checks, so that the refusal is its only word.
std::optional<double> ReadBoxNumber(QWidget* box, const QString& caption, QWidget* parent,
                                    bool negativeAllowed = true);

// Whether a box's focus-out takes the clerk to another control of its window (Tab, a click, a
// shortcut, the window's own move on), not to a box or list over it: where the box is left.
bool LeftForAnotherControl(const QFocusEvent* e);

// "name(index)": the objectName of element `index` of a control array.
QString arrayName(const QString& name, int index);

} // namespace ui
