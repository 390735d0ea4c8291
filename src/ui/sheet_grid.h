#pragma once
// The editable detail grid of data windows and the grid routines that act on it.
// Rows and columns count from 1, as the windows' code does; row 0 is "none".
// Notifications: startEdit and endEdit (both cancellable; endEdit may rewrite the
// text), keyPressed, selectionChanged (current cell), clicked; dropDownChanged when
// the user picks an item of the in-cell list.
// An endEdit handler runs while the cell's editor is still open and may show message
// boxes: the editor is not closed under it, and a handler that calls keepEditing()
// leaves the user in the cell. A handler refuses an entry that way, with its message;
// cancel is for an end of edit that is no entry (nothing changed, a lookup took it over).
// A handler that shows a box and takes the entry anyway (a cut announced) stops the action
// that ended the edit (commitEdit), or the one of the button a click away pressed: the user
// sees what the cell took before anything is saved from it.
// Enter, in every grid: in a cell's editor it ends the edit (endEdit runs) and then acts
// as Enter on the grid; on the grid the window's keyPressed handler (or its event filter)
// may give it a meaning, else it moves on as Tab does. Tab and Enter arrive in a cell
// without opening its editor: typing or F2 opens it.

#include "ui/edit_span.h"

#include <QColor>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QListWidget;

namespace ui {

// Query rows, one QVariantList per record, columns in the query's order.
using SheetRows = QVector<QVariantList>;

class SheetGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit SheetGrid(int rows, int columns, QWidget* parent = nullptr,
                       const QString& name = QStringLiteral("fml明細"));
    ~SheetGrid() override;

    int Row() const { return currentRow() + 1; }
    int Col() const { return currentColumn() + 1; }
    int MaxRow() const { return rowCount(); }
    int MaxCol() const { return columnCount(); }
    QString Text() const { return TextRC(Row(), Col()); }
    void setText(const QString& t) { setTextRC(Row(), Col(), t); }
    QString TextRC(int row, int col) const;
    void setTextRC(int row, int col, const QString& t);
    double NumberRC(int row, int col) const; // the cell as a number, 0 when it is no plain one
    void setNumberRC(int row, int col, double v, int decimals = -1);
    QString ColText(int col) const;
    void setColText(int col, const QString& heading);
    bool ColHidden(int col) const { return isColumnHidden(col - 1); }
    void setColHidden(int col, bool hidden) { setColumnHidden(col - 1, hidden); }
    void setColWidthChars(int col, int chars);
    // Shows a column's numbers with `decimals` fixed decimals, right-aligned ("0.000");
    // the cell keeps its own text. decimals < 0 shows the text as it is.
    void setColNumberFormat(int col, int decimals);
    int ColNumberFormat(int col) const {
        return col >= 1 && col <= decimals_.size() ? decimals_[col - 1] : -1;
    }
    // Typing into a filled cell of the column extends its text instead of replacing it.
    void setColExtendOnType(int col, bool extend);
    // The column's character rule, as ui::filterText takes one (0 refuses a character, another
    // code replaces it): a key typed into the column passes through it, and the cell's editor
    // holds it for what the user brings, so a paste, drop or input-method text holding a
    // refused character is refused whole, as in a box. The cell's own text stays as it is.
    void setColCharRule(int col, std::function<int(int)> rule);
    const std::function<int(int)>& ColCharRule(int col) const;
    // What a cell of the column holds, in Big5 bytes (-1: any text); a figure in a column with a
    // number format is measured as the plain decimal it shows (1234.567 shown with no decimals
    // takes 4). A text the program puts in a cell of the column past it is said as the
    // program's fault (ui/box_guard.h), never cut; the clerk's entries are judged by the
    // column's endEdit handler (RefuseLongEntry).
    void setColMaxBytes(int col, int bytes);
    int ColMaxBytes(int col) const { return maxBytes_.value(col, -1); }
    bool fitsCol(int col, const QString& text) const;
    // The cell's text as the sheet shows it (in its column's number format).
    QString ShownTextRC(int row, int col) const;
    void SetActiveCell(int row, int col) { setCurrentCell(row - 1, col - 1); }
    // Ends the cell edit in progress as leaving the cell would (endEdit runs); none: nothing.
    // False when the edit is still open: its endEdit handler refused the entry and kept
    // the user in the cell. `forAction`: the edit ends for an action (a save, leaving the
    // record or the window, printing), which stops on false; a handler that showed a box
    // (now or at the click away that led here) gives false then too, so that the entry's
    // box is the action's only one.
    bool commitEdit(bool forAction = false);
    // Gives up the cell edit in progress, its entry dropped, as Esc in the editor does: the
    // record the entry belonged to has gone from the page.
    void abandonEdit();
    bool isEditing() const { return state() == EditingState; }
    // From an endEdit handler: the edit is not ended. The cell stays in edit with the
    // handler's text (*text), the cursor after it, the cell's own text unchanged until
    // an end of edit the handler takes; Esc still abandons the edit.
    void keepEditing() { keepEditing_ = true; }
    // The same, the cell's editor keeping the clerk's entry as it was typed (whatever the
    // handler made of *text on its way).
    void keepEditingAsTyped() {
        keepEditing_ = true;
        keepTyped_ = true;
    }

    // Whether the clerk's entry in the open editor was put in over the whole of what the cell
    // showed (typed or pasted over all of it, or after emptying it), rather than mending it: a
    // figure so brought holds the cell's own length (FitEntryLength).
    bool entryReplacedShown() const { return entryReplaced_; }

    // In-cell list (one per grid, named like the grid); nullptr before the first build.
    QListWidget* dropDown() const { return list_; }
    QListWidget* createDropDown();
    // Where the list was placed: left, top, right, bottom edges counted in columns and rows.
    QRect dropDownCells() const { return dropCells_; }
    void placeDropDown(const QRect& cells);

    // True once the window holding the grid is being torn down: edits are no longer
    // committed and no notification reaches the window's (already destroyed) handlers.
    bool standingDown() const;

    // A key acting on the current line (明細刪除), the lines being rows 1 … lines(): enabled
    // exactly while the current row is a line and `allowed()` holds (none: always), however the
    // cursor got there (a click, the arrow keys, Enter, the window's move), after a line is
    // deleted (DeleteSheetLine) and once the sheet is emptied (ClearSheet). The window may set it
    // besides by the same rule (EnableIfRowInRange).
    void holdLineKey(QWidget* key, std::function<int()> lines, std::function<bool()> allowed = {});
    // The keys held so set again now; `mayEnable` false only disables the ones past the lines.
    void updateLineKeys(bool mayEnable = true);

signals:
    void startEdit(int row, int col, bool* cancel);
    void endEdit(int row, int col, QString* text, bool* cancel);
    void keyPressed(int key, Qt::KeyboardModifiers mods, bool* handled);
    void selectionChanged(int row, int col);
    void clicked(int row, int col);
    void dropDownChanged(int value);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class SheetDelegate;
    void hideDropDown();
    void closeAndMove(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);
    void enterFromEditor(QWidget* editor, Qt::KeyboardModifiers modifiers);
    void watchEntry(QLineEdit* editor);
    QPointer<QWidget> editor_; // the cell editor open now, and its cell
    QPersistentModelIndex editorIndex_;
    QWidget* committing_ = nullptr;                                // the editor whose endEdit handler runs
    QWidget* held_ = nullptr;                                      // the editor a handler kept open
    std::optional<QAbstractItemDelegate::EndEditHint> closeAsked_; // while the handler ran
    bool keepEditing_ = false;
    bool keepTyped_ = false;
    bool leavingByFocus_ = false; // the editor's end of edit comes from its losing the focus
    bool forAction_ = false;      // the edit ends for an action (commitEdit)
    bool entering_ = false;       // the edit ends by Enter in its editor
    bool spoke_ = false;          // an entry's handler showed a box in the action's end of edit
    bool spokeOnLeaving_ = false; // … in the end a click away made, until the event loop turns
    QString refusedOnLeaving_;    // the text a click's focus-out just refused (null: none)
    bool entryReplaced_ = false;  // entryReplacedShown()
    EditSpan entrySpan_;          // where the clerk's next change lands in entryLast_
    QString entryLast_;           // the editor's text after its last change
    const QMetaObject* windowClass_ = nullptr;
    QListWidget* list_ = nullptr;
    QRect dropCells_;
    QVector<int> decimals_;
    QVector<int> extendCols_;
    QHash<int, std::function<int(int)>> charRules_;
    QHash<int, int> maxBytes_;
    bool clerkEntry_ = false; // the clerk's entry goes into its cell
    struct LineKey {
        QPointer<QWidget> key;
        std::function<int()> lines;
        std::function<bool()> allowed;
    };
    QVector<LineKey> lineKeys_;
    void checkSetCells(const QModelIndex& from, const QModelIndex& to) const;
};

// Grid routines
void SetSheetRowHeight(int heightTwips, SheetGrid* grid);
void ClearSheet(SheetGrid* grid);
void WriteRowsToSheet(SheetGrid* grid, const SheetRows& rows);
void WriteRowsToSheet(SheetGrid* grid, const QVector<QStringList>& rows); // rows of texts
void ReadSheetToArray(SheetGrid* grid, QVector<QStringList>& array);      // [row - 1][col - 1]
void DeleteSheetRow(SheetGrid* grid, int row);                            // row <= 0: the current row
bool IsPreviousRowFilled(SheetGrid* grid);
void ExtendRowCount(int& rowCounter, SheetGrid* grid);
// Whether the current row is one of the lines, rows 1 … rowCounter (row 0, none, is not).
bool IsRowInRange(int rowCounter, SheetGrid* grid);
void EnableIfRowInRange(int rowCounter, SheetGrid* grid, QWidget* control);
// What the delete-line key does: the current row's line deleted, the rows below moving up, and
// rowCounter one less; on a row past the lines nothing at all. True when a line went. The
// grid's line keys are set again after it (SheetGrid::holdLineKey).
bool DeleteSheetLine(int& rowCounter, SheetGrid* grid);
void EnableIfPreviousRowFilled(QWidget* control, SheetGrid* grid);
// Ends the cell edit open in any sheet grid of `window` as leaving the cell would; false when
// a cell refused its entry (the user left in it with the typed text, the refusal said) or
// said something of what it took (a cut announced). What ends an edit first (a save,
// leaving the record or the window, printing) stops there.
bool EndSheetEdits(QWidget* window);
// Fills the grid's list for the current cell by kind ("單位", "數字", a phrase category…)
// and hides it; returns the list's identifier (0 = none yet before the call).
int BuildCellDropDown(const QString& kind, SheetGrid* grid, int listId, const SheetRows& rows);
void ShowCellDropDown(int listId, SheetGrid* grid);
void HighlightSheetRow(int previousRow, SheetGrid* grid);
// The drop-down's item `index` into the current cell, the row counter extended to it;
// false when the list has no such item.
bool PickCellDropDown(int index, int& rowCounter, SheetGrid* grid);
// A key event on the grid or its cell editor that types one character, without Ctrl or Alt.
bool IsCharTypedIntoSheet(QObject* target, const QKeyEvent* k, SheetGrid* grid);
// A character typed into the grid, once the window's own keys are dealt with: refused
// with "前一列資料尚未輸入!" while the row above is empty, dropped when `filtered` is 0,
// typed as `filtered` instead when that differs. False when the key goes on as typed.
bool TypeFilteredChar(QObject* target, const QKeyEvent* k, int filtered, SheetGrid* grid, QWidget* parent);

// A number typed into a cell of `row` under `heading`, read strictly as the stores read
// one (core::StrictNumber, named "第 <row> 列的<heading>") and rounded half away to
// `decimals`, as the text the cell takes; nullopt when refused, the reason shown on `parent`.
std::optional<QString> ReadSheetNumber(const QString& text, int row, const QString& heading, int decimals,
                                       QWidget* parent, bool negativeAllowed = true);

// From an endEdit handler: an entry longer than `bytes` bytes of Big5 is refused in its cell,
// never taken cut: `message` shown (title 訊息) and the clerk kept in the cell with the text.
// True when refused. A code's cell refuses so.
bool RefuseLongEntry(const QString& text, int bytes, const QString& message, SheetGrid* grid, QWidget* parent);

// From an endEdit handler, the entry *text of cell (row, col) held to the cell's length, `bytes`
// Big5 bytes, `message` (title 訊息) its one word. A figure (core::IsFigureText), or any entry of a
// figure cell (`figureCell`), past it is refused in its cell, never taken cut: the clerk kept in
// the cell with the entry as typed. Any other text past it is cut there, with the message. A
// figure the cell shows (as its store gave it back) that is longer than `bytes` is what the cell
// holds while the clerk edits it, so that it is mended at its last digit.
enum class EntryLength { Fits, Cut, Refused };
EntryLength FitEntryLength(SheetGrid* grid, int row, int col, QString* text, int bytes, const QString& message,
                           QWidget* parent, bool figureCell = false);

// Looks of a highlighted row, for tests and printing.
inline constexpr int BorderTopRole = Qt::UserRole + 101;
inline constexpr int BorderBottomRole = Qt::UserRole + 102;

} // namespace ui
