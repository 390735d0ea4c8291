#pragma once
// A code field: the code box, its lookup button and the name label beside it, run on
// a lookup source that the owning area supplies (customers, vendors, staff…); and a code
// column of a sheet grid, run on the same sources. Every window's code boxes and code
// cells are one of these: a code is never changed without a word.
//
// Enter in the box resolves the typed code or short name; text that names nothing opens
// the lookup list with that text, and a cancelled list empties the box. F9 in the box and
// the button open the list; cancelling it there leaves the box as it was. Every pick is
// handed back as a CodePick through picked(); typing clears the name and the pick.
// A code typed and not looked up is looked up when the box is left, as Enter would but
// without the list: a real code is taken. The save looks up what is still typed
// (EndCodeEntries): a real code is taken, one that names nothing is refused naming the box,
// the clerk back in the box with the code as typed.
// A code longer than its box, typed or pasted, is held whole as brought, never cut, and
// refused with 「<box>」最多只可輸入N個字! (LongCodeMessage) where the box is left (Enter,
// Tab, a click elsewhere) or the save starts, the clerk put back in the box with the text
// selected: one box each time (a short name that long is looked up first). Its length is the
// box's (setMaxLength, or ui::setBoxLength before or after the field is made). A master's own
// code box, which looks nothing up, gets the same answer (holdCodeBox).
// The window lays the three controls out itself.

#include <QObject>
#include <QString>
#include <any>
#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {

class SheetGrid;

// One record a code field resolved or the user picked.
struct CodePick {
    QString code, name;
    std::any record; // the source's own record type, when it hands one over
    template <typename T> const T* as() const { return std::any_cast<T>(&record); }
};

// Filled by the area that owns the records; the kit knows nothing of them.
struct LookupSource {
    // The record whose code or short name is `text`; nullopt when none. Throws db::Error.
    std::function<std::optional<CodePick>(const QString& text)> resolve;
    // Shows the lookup list modally beside `caller`, searching for `text`; nullopt when
    // nothing was chosen.
    std::function<std::optional<CodePick>(const QString& text, QWidget* caller)> pick;
    QString resolveErrorTitle; // shown above the driver's text when resolve fails
    // The code master the records are read from ("廠商資料", a code master of db::registry()):
    // its noun names a code no record has.
    QString master;
    QString noun; // what they are called where they come from two masters ("對象"); empty: the master's
};

// What a refusal calls the source's records: its noun, the master's ("廠商"), else "代號".
QString CodeNoun(const LookupSource& source);

// The one refusal of a code, or a figure brought whole (ui/figure_box.h), longer than its box
// or cell: 「<caption>」最多只可輸入N個字!
QString LongCodeMessage(const QString& caption, int length);

class CodeField : public QObject {
    Q_OBJECT
public:
    struct Names {
        QString box, button, nameLabel; // objectNames: "txt客戶代號", "scmd客戶代號", "lbl客戶簡稱"
        QString buttonCaption;          // "客戶視窗"
    };
    CodeField(const Names& names, LookupSource source, QWidget* parent);
    // On the window's own controls (the button and the label may be null).
    CodeField(QLineEdit* box, QPushButton* button, QLabel* nameLabel, LookupSource source, QObject* parent);

    QLineEdit* box() const { return box_; }
    QPushButton* button() const { return button_; }
    QLabel* nameLabel() const { return name_; }
    const LookupSource& source() const { return source_; }

    QString code() const;
    QString name() const;
    const std::optional<CodePick>& current() const { return current_; }
    void setPick(const CodePick& pick); // shows a record read elsewhere (a stored document)
    void clear();

    // The box as its refusals name it ("採購人員"); by default its objectName after "txt" (an
    // array's element without its index).
    void setCaption(const QString& caption) { caption_ = caption; }
    QString caption() const;
    // The longest code the field takes, in characters: the box's length (0: none). The box
    // holds a longer text as brought: a short name that long is looked up, anything else
    // refused where the box is left and at the save, never cut.
    void setMaxLength(int chars);
    int maxLength() const;

    // The button searches for the typed text (true, the default) or lists everything.
    void setButtonSearchesTyped(bool typed) { buttonSearchesTyped_ = typed; }
    // Enter's list closed without a choice keeps a box whose name still shows.
    void setKeepNamedOnCancel(bool keep) { keepNamedOnCancel_ = keep; }
    // Enter's list closed without a choice keeps the box as typed (its save then refuses a code
    // naming nothing).
    void setKeepTypedOnCancel(bool keep) { keepTypedOnCancel_ = keep; }

    // Enter: the typed code or short name, else the list with the typed text.
    void resolveTyped();
    // F9 and the button: the list; true when something was picked.
    bool openLookup(const QString& searchText);
    // The box's code is the one looked up or shown (or the box is empty).
    bool resolved() const;
    // The save's end of the entry: a typed code not looked up yet is looked up and taken;
    // false when refused (naming nothing, too long, or its reading failed), said on the
    // window and the clerk back in the box with the text. A locked or hidden box passes.
    bool endEntry();
    // The length alone, for an action that reads the code its own way (a print's range): false
    // when the box holds more than a code (and no short name that long), refused as above.
    bool endLength();

signals:
    void picked(const ui::CodePick& pick);
    void emptied(); // Enter's list closed without a choice: the box was emptied

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void connectControls();
    void take(const std::optional<CodePick>& pick);
    bool tooLong() const;
    void refuseLong();
    void refuse(const QString& text, const QString& title);
    bool open() const;
    void leftTyped();

    LookupSource source_;
    QLineEdit* box_;
    QPushButton* button_;
    QLabel* name_;
    std::optional<CodePick> current_;
    QString caption_;
    bool buttonSearchesTyped_ = true;
    bool keepNamedOnCancel_ = false;
    bool keepTypedOnCancel_ = false;
};

// A code box that no code field looks up (a master's own code, the key of its record window; a
// print's code range the window resolves itself): a code field without a source on it, refusing
// a code past the box's length as every code box does, Enter included (the window's own Enter
// then does not run on it). `caption` names it in the refusal.
CodeField* holdCodeBox(QLineEdit* box, const QString& caption);

// Ends the entry of every code field of `window` (CodeField::endEntry), in the order they
// were made; false at the first refused. A save runs it before its own checks, so that a
// code's refusal is its only word.
bool EndCodeEntries(QWidget* window);
// CodeField::endLength of every code field of `window`: an action that reads its codes its own
// way (a print or export over a code range) runs it first; false at the first refused.
bool EndCodeLengths(QWidget* window);

// A code column of a sheet grid, and the name column beside it. The window's endEdit
// handler hands it the edits of both columns (endEdit): a typed code or short name is looked
// up, and a text no record has opens the lookup list on it; a record found or picked fills
// the code and name cells and is handed back through picked(). A text that names nothing
// and is not picked is refused in its cell with its message, the clerk kept there with the
// text; one longer than its cell (and no record's code or name) with LongCodeMessage, the list
// unopened. An emptied code cell is taken empty.
class CodeColumn : public QObject {
    Q_OBJECT
public:
    // nameCol 0: the column has no name cell.
    CodeColumn(SheetGrid* grid, int codeCol, int nameCol, LookupSource source, QObject* parent = nullptr);

    SheetGrid* grid() const { return grid_; }
    int codeColumn() const { return codeCol_; }
    int nameColumn() const { return nameCol_; }
    const LookupSource& source() const { return source_; }

    // The code and name cells as refusals name them (default: their headings).
    void setCaptions(const QString& code, const QString& name) { captions_ = {code, name}; }
    QString caption(int col) const;
    // The longest code of the column, in Big5 bytes (0: any).
    void setMaxLength(int bytes) { maxBytes_ = bytes; }
    int maxLength() const { return maxBytes_; }
    // The longest text of the name cell, in Big5 bytes (0: any): a name that long is refused as
    // a code past its cell is.
    void setNameMaxLength(int bytes) { nameBytes_ = bytes; }
    int nameMaxLength() const { return nameBytes_; }
    // How the name cell takes an edit: looked up always (true; emptied, the line keeps no code
    // either), or only on a line without a code (false, the default), a line with one taking
    // the name as typed.
    void setNameLooksUp(bool always) { nameAlways_ = always; }
    // An emptied code cell opens the list on nothing (a pick there is taken; closed, the cell
    // stays empty).
    void setEmptyOpensList(bool open) { emptyOpensList_ = open; }
    // The lookup list of a line (default: the source's pick on the text).
    void
    setPicker(std::function<std::optional<CodePick>(int row, const QString& text, QWidget* caller)> pick) {
        picker_ = std::move(pick);
    }

    // The end of an edit of `col` on `row` (*text the edit text; the window has left out an
    // edit that changed nothing). True when the edit was taken (*text then what the cell
    // takes); false when refused: said, and the grid keeps the clerk in the cell. An edit
    // of another column is taken as it is.
    bool endEdit(int row, int col, QString* text);
    // The code and name cells take `pick` on `row`, as a pick from the list does.
    void take(int row, const CodePick& pick);
    // For a handler that judges the length before its own steps: a text past the cell of `col`
    // that names no record is refused as endEdit refuses it (said, the clerk kept in the cell);
    // true when refused.
    bool refusePast(int col, const QString& text);

signals:
    void picked(int row, const ui::CodePick& pick);

private:
    bool refuse(int row, const QString& text, const QString& heading);
    bool refuseLong(int col, const QString& text);
    int limitOf(int col) const { return col == codeCol_ ? maxBytes_ : nameBytes_; }

    SheetGrid* grid_;
    int codeCol_, nameCol_;
    LookupSource source_;
    int maxBytes_ = 0;
    int nameBytes_ = 0;
    std::pair<QString, QString> captions_;
    bool nameAlways_ = false;
    bool emptyOpensList_ = false;
    std::function<std::optional<CodePick>(int, const QString&, QWidget*)> picker_;
};

} // namespace ui
