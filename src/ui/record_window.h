#pragma once
// The frame of every data window: record toolbar (buttons addressed by key), mode
// group, status bar, record / query / print pages taking turns by mode, hot keys,
// Enter to the next field, text selected on focus, loading at first activation,
// the standard questions and messages.
//
// A master-data window derives from RecordWindow, puts its fields on recordPage(),
// calls setKeyField() and setRecordOrder() and supplies the store hooks below; the frame runs
// add, edit, save, delete, navigation (in the database's order of the records), query and print. Windows of another shape (orders) keep
// the frame and replace actions (setAction, setHotKey) or firstActivation().
//
// By subject: record_window.cpp (the frame as built), record_window_records.cpp,
// record_window_keys.cpp, and single_record_frame.cpp (SingleRecordFrame).

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>

#include "ui/fields.h"
#include "db/db.h"
#include "db/list_rows.h"
#include "db/record_order.h"
#include "ui/messages.h"
#include "ui/panels.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolBar;

namespace ui {

class QueryPanel;
class PrintPanel;
class ListGrid;

// Silences the signals of a window's fields while it is destroyed (a window's
// destructor calls it; the record-window frame does it for every data window).
void standDown(QWidget* window);

// What the user can change under `page` (texts, choices, checks, grid cells' text) as one
// text, compared to tell whether anything was typed since. An open cell editor is no part of
// it: a cell holds what its edit ended with.
QString fieldsSnapshot(const QWidget* page);

// A save the window refused and already explained to the user: the frame's save
// stops without another message.
class SaveRefused : public db::Error {
public:
    SaveRefused() : db::Error(QString()) {}
};

// A toolbar key: an action and its button both named by `key`, placed before `before`
// (at the end when nullptr).
QAction* addToolbarKey(QToolBar* bar, const QString& key, const QString& caption, const QString& tooltip,
                       QAction* before = nullptr);

// What a record window's key acts on, said once where the key is added. The frame turns every key
// on and off by it, from what the record page holds and whether that page is shown.
enum class KeyActs {
    NoRecord, // a mode, leaving, the window's settings, a key opening another window or a list of its own
    Page,     // what the record page holds, a record or a new page (儲存, a figure worked out of it)
    Record,   // the stored record shown (還原, 刪除, 複製, its print, what is kept beside it)
    Moves,    // a move, from where the record shown stands among the others
};

// What the record page holds: nothing yet (as built, before the first activation), no record, a
// new page to type one on, or a stored record.
enum class PageHolds { AsBuilt, NoRecord, NewPage, Record };

class RecordWindow : public QMainWindow {
    Q_OBJECT
public:
    // objectName "frm…", caption e.g. "銀行基本資料".
    RecordWindow(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
    ~RecordWindow() override;

    // --- window state, by the names every window uses ---
    QString Mode;         // "新增", "修改", "查詢", "列印" (empty until first activation)
    QString PreviousMode; // recorded by toolbar clicks and hot keys
    QPointer<QWidget> PreviousControl;
    bool FirstActivation = true;
    QString ShownCode;
    bool CodeUnlocked = false;
    bool ResetQueryConditions = true;
    QString ProposedCode; // the key proposed for the record being added

    // --- pages and bars ---
    QWidget* recordPage() const { return recordPage_; } // pic基本資料
    QueryPanel* queryPanel() const { return queryPanel_; }
    PrintPanel* printPanel() const { return printPanel_; }
    ListGrid* listGrid() const;
    QToolBar* toolbar() const { return toolbar_; } // Toolbar1
    QAction* button(const QString& key) const;     // nullptr for an unknown key
    QLabel* statusPanel(int i) const;              // StatusBar1 panels 1 … 7

    // --- building ---
    void setKeyField(QLineEdit* key, const QString& caption); // e.g. txt銀行代號, "銀行代號"
    // The window's records and their order, as the database lists them: the moves, the newest record
    // and whether any is left go by it.
    void setRecordOrder(const db::RecordOrder& order) { order_ = order; }
    const db::RecordOrder& recordOrder() const { return order_; }
    QLineEdit* keyField() const { return keyField_; }
    QString keyCaption() const { return keyCaption_; }
    // A caption, check, option or list of the record page that the window chooses for every record it
    // shows (the order of the lines, a custom item's name), part of no record: the page with no record
    // keeps it as it stands.
    void keepChoice(QWidget* w) { kept_ << w; }
    bool keepsChoice(const QWidget* w) const { return kept_.contains(w); }
    void setFirstField(QWidget* w) { firstField_ = w; } // focus after a load
    void setAddField(QWidget* w) { addField_ = w; }     // focus after 新增 (default: the key)
    // Adds a button to the record toolbar before `beforeKey` (at the end when empty), acting on
    // `acts`; a mode button joins the pressed group.
    QAction* addButton(const QString& key, const QString& caption, const QString& tooltip, KeyActs acts,
                       std::function<void()> action, const QString& beforeKey = {});
    // A key of another toolbar of the window (one of its own, or one on the record page), acting on
    // `acts`; returns `key`. A button placed on the record page itself acts on what the page holds.
    QAction* declareKey(QAction* key, KeyActs acts);
    // What a toolbar key was declared to act on; none for a key no one declared.
    std::optional<KeyActs> keyActs(const QAction* key) const;
    // A key that replaces the record (add, edit, the moves) asks about typing not saved before its
    // action runs; an action that asks itself once it knows a record comes (a step at an end
    // replaces nothing) says so with `asksItself`.
    void setAction(const QString& key, std::function<void()> action, bool asksItself = false);
    // A mode that presses `buttonKey` and shows `page` (record, query or print page).
    void addMode(const QString& mode, const QString& buttonKey, QWidget* page);
    // Hot key: `mods` exactly (or any with anyModifiers); runs when `needsButton` is empty or enabled.
    // A key that replaces the record (F1, Ctrl+Home, Ctrl+End, Page Up, Page Down) asks about typing
    // not saved first, as the keys "add", "edit" and the moves do whatever action is set for them.
    void setHotKey(int key, Qt::KeyboardModifiers mods, bool anyModifiers, const QString& needsButton,
                   std::function<void()> action);
    void removeHotKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void setExitAsks(bool asks) { exitAsks_ = asks; } // the toolbar's exit asks like Esc
    // Closing from the title bar asks like Esc (other closings do not).
    void setCloseBoxAsks(bool asks) { closeBoxAsks_ = asks; }
    // The question before a shown key may change comes once as the pointer enters the
    // locked key field, not at every movement over it.
    void setKeyQuestionOnEnter(bool onEnter) { keyQuestionOnEnter_ = onEnter; }

    // --- operations ---
    void ShowMode(const QString& mode);
    void AddRecord();
    void EditRecord();
    void DeleteRecord(const QString& code);
    void SaveRecord();
    void ReloadRecord();
    void EnterQueryMode();
    void StartQuery();
    void ShowRecord(const QString& code);
    void ShowPrintPanel();
    void PrintRecords(const QString& printKind);
    void ShowFirstRecord();
    void ShowPreviousRecord();
    void ShowNextRecord();
    void ShowLastRecord();
    void ReturnToPreviousMode();
    int LoadRecord(const QString& code); // 0 shown, 9 not found or failed (the page then shows no record)
    int GetNewestCode();                 // 0 found, 1 table empty, 9 failed
    // 0 moved, 1 at the first or last record, 2 no record there at all, 9 failed (said).
    int MoveRecord(const QString& direction);
    // The same from the record `from` (a window keeping its shown key in a box of its own), which is
    // set to the record reached.
    int MoveFrom(const QString& direction, QString& from);
    // A move that found no record at all (MoveRecord's 2): the page stays as it is, and a page with
    // no record turns its moves off.
    void FoundNoRecord();
    // 上一筆 or 下一筆: at an end the key says so and asks nothing; else it asks about typing
    // not saved, then loads the neighbour.
    void StepRecord(const QString& direction);
    // A step past the first record (`first`) or the last: no other record comes, the one on screen
    // stays as it is, typing and all, its key locked again, and the clerk is told where it stands.
    void SayAtEnd(bool first);

    // Runs the button's action as a click does (PreviousMode recorded, toolbar off meanwhile).
    // Saving, adding, leaving the record or the window and printing end a cell edit first:
    // an entry the cell refused keeps the user there and the action does not run.
    void clickButton(const QString& key);

    // Adding with the proposed key unchanged: the save draws the code anew (inside
    // its transaction) when another station took it meanwhile.
    bool keyProposed() const;

    // No record on the page (the last one deleted, an empty table, a record gone): the page shows
    // what it showed as built, before any record (boxes, sheet grids, totals, the names beside
    // code boxes), its inputs locked, and every key that acts on a record off until a record or a
    // new page is put on it. What the page then shows, and what the window works out of it, is no
    // change. The moves stay on while records are left (recordsLeft).
    void ShowNoRecord();
    bool showsNoRecord() const { return holds_ == PageHolds::NoRecord; }
    PageHolds pageHolds() const { return holds_; }
    // The key of the stored record the page shows, or on a new page of the one it keeps at hand (the
    // newest, the one just saved); none on a page with no record. Where a load showed none (a key the
    // page cannot show as stored, a record gone), ShownCode stays the place the moves go on from, and
    // nothing prints from it. Every print preset takes the record shown from here.
    QString shownRecordKey() const;

    // Unsaved typing: the record page differs from what was loaded or prepared.
    bool hasUnsavedChanges() const;
    // The record or the new page on the page is as stored or prepared: the change watch starts from it.
    void markRecordClean();
    // Asks before typing on screen is dropped; true when it may go. The answer marks nothing:
    // the typing counts as a change until a record or a new page is put on the page.
    bool confirmLeaveRecord();
    // Runs `run` once typing not saved may go; a routine of it that asks again hears yes.
    void leaveRecordThen(const std::function<void()>& run);

protected:
    // The window's records in the database's order (setRecordOrder): the newest is the last of them,
    // and the moves step among them from the record shown, or from where one gone stood.
    QString newestCode();
    QString firstCode();
    QString codeBefore(const QString& code);
    QString codeAfter(const QString& code);
    // Whether the table holds a record to move to. One that cannot be read (throws) offers none.
    bool recordsLeft();

    // --- hooks a window supplies (store calls; throw db::Error on failure) ---
    virtual bool readRecord(const QString& code) { return false; } // fill the fields; false: no row
    virtual QString NewCode() { return {}; }                       // proposed key of a new record
    virtual QString newCodeErrorTitle() const { return QStringLiteral("取得代號流水號錯誤"); }
    virtual void newRecordDefaults() {}                          // after the key is proposed
    virtual bool checkRecord() { return true; }                  // required fields, dates; shows its message
    // Brings a figure worked out from a box still in edit up to date at the save, after the cell
    // edits ended and before it stores: the save stores it as this shows it.
    virtual void settleFigures() {}
    virtual void writeRecord(const QString& oldCode) {}          // oldCode empty when adding
    virtual bool canDelete(const QString& code) { return true; } // shows its refusal
    virtual void removeRecord(const QString& code) {}
    struct QuerySpec {
        std::function<ListRows()> fetch;
        QVector<int> columnWidths; // twips; 0 hides
    };
    virtual QuerySpec BuildQuery() { return {}; }
    virtual int printRowCount() { return 1; }        // rows the chosen range prints
    virtual void printRoster(bool preview) {}        // the report of the window
    virtual void firstActivation() { EditRecord(); } // what the first activation shows
    // After a new record was saved ("資料儲存完畢!"): by default another new record.
    virtual void afterAddSaved();
    // After an edit was saved ("資料更新完畢!"): by default the first record when the
    // code was changed, else the record stays as typed.
    virtual void afterEditSaved();
    // What the record page holds from now on: the keys follow it, and a page that showed no record
    // takes typing again. The frame's loads, new pages and ShowNoRecord say it; a window putting a
    // record or a new page on the page its own way says it before it fills the page (the keys of the
    // page it sets as it fills them stand).
    void setPageHolds(PageHolds holds);
    // The record `key` is on the page: where it stands in the order is kept, so that the moves go on
    // from there once another station deletes it. The frame's loads say it; a window loading a record
    // its own way says it too.
    void rememberPlace(const QString& key);
    // The record `key` is picked from `list`: where the list shows it standing is kept, so that the
    // moves go on from there when its load finds it gone. The list holds the order's columns by name.
    void rememberListedPlace(const ListGrid* list, const QString& key);
    // Whether the record stored under `key` can be put on the page as stored: not one with a blank
    // at an edge of its key, which the key boxes and every save trim (the page would show, and save,
    // its twin). A load takes one that cannot as a record not found (no record on the page, its load
    // error said), and the moves go on from where it is stored. The frame's loads ask it, and also
    // take as not found a record whose key its key box does not show as stored; a window loading a
    // record its own way asks it before it reads.
    bool keyShowsAsStored(const QString& key);
    // For windows another window opens at a record: shows app::state().Lookup.PickedCode
    // (and empties it) or, with none, the newest record.
    void ShowPickedOrEdit();
    virtual QString recordSnapshot() const;          // compared for unsaved typing

    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct HotKey {
        int key;
        Qt::KeyboardModifiers mods;
        bool any;
        QString needsButton;
        std::function<void()> action;
    };
    struct ModeView {
        QString buttonKey;
        QWidget* page;
    };
    void bindHotKey(int key, Qt::KeyboardModifiers mods, bool anyModifiers, const QString& needsButton,
                    std::function<void()> action);
    bool handleKey(QKeyEvent* e, QWidget* target);
    void runAction(const QString& key); // the key's action, once an edit it ends first took its entry
    void recordPrevious();
    void loadError();
    void showAt(QWidget* w);
    // record_window_page.cpp: the page as built, taken before any record comes to it.
    void takePageAsBuilt();
    void showPageAsBuilt();
    // Every key's state from what the page holds and the page shown: the one place keys are set.
    void updateKeys();
    // The record page off, but for the toolbars on it holding a key that acts on no record.
    void closePage(QWidget* w);
    void openPage();

    bool inWindow(QObject* o) const;

    QToolBar* toolbar_;
    QActionGroup* modeGroup_;
    std::map<QString, QAction*> buttons_;
    std::map<QString, std::function<void()>> actions_;
    QSet<QString> asksItself_;
    std::map<QString, ModeView> modes_;
    QList<HotKey> hotKeys_;
    QStackedWidget* pages_;
    QWidget* recordPage_;
    QueryPanel* queryPanel_;
    PrintPanel* printPanel_;
    QList<QLabel*> panels_;
    QLineEdit* keyField_ = nullptr;
    db::RecordOrder order_;
    QString placeKey_;       // the record last put on the page or picked, and where it stood
    db::RecordPlace place_;
    QString keyCaption_;
    QPointer<QWidget> firstField_;
    QPointer<QWidget> addField_;
    QString snapshot_;
    bool snapshotValid_ = false;
    bool touched_ = false;     // the user typed, clicked or dropped on the record page since
    bool leaveAgreed_ = false; // a key's question answered yes, while its routine runs
    PageHolds holds_ = PageHolds::AsBuilt;
    bool recordsLeft_ = false; // with no record on the page: a record to move to
    bool asBuiltTaken_ = false;
    QHash<const QObject*, QVariant> asBuilt_; // what a label, check or exempt box showed as built
    QSet<const QWidget*> kept_;               // the window's choices (keepChoice)
    std::map<const QAction*, KeyActs> keyActs_;
    std::map<KeyActs, QActionGroup*> keyGroups_; // the keys that act on a record, the page, the moves
    QList<QPointer<QWidget>> closed_;            // what closePage turned off
    QList<QPointer<QWidget>> lockedOpen_;        // the inputs ShowNoRecord locked that were open
    bool exitAsks_ = false;
    bool closeBoxAsks_ = false;
    bool keyQuestionOnEnter_ = false;
    bool askingKey_ = false;
    bool enterForwarding_ = false;
};

// The frame in single-record mode, for a window or dialog that shows one stored row (the
// settings, the company profiles, the user editor, the default remarks) or one list: the
// frame's keys without its record modes. Enter moves to the next field after the box has
// seen it, text is selected on focus, "save" and F8 save (F8 while "save" is enabled), "exit"
// and Esc leave, and the window loads at its first showing.
class SingleRecordFrame : public QObject {
    Q_OBJECT
public:
    explicit SingleRecordFrame(QWidget* window);
    ~SingleRecordFrame() override;

    // "Toolbar1" with the keys "exit" and "save": a main window docks it, a dialog lays it out.
    QToolBar* addToolbar();
    QAction* button(const QString& key) const; // nullptr without a toolbar
    void onSave(std::function<void()> save);
    void onExit(std::function<void()> exit);
    void onFirstShow(std::function<void()> load); // the window is disabled meanwhile
    // A further hot key (no modifiers); it comes before Enter's moving on.
    void setHotKey(int key, std::function<void()> action);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void run(const std::function<void()>& action);
    QWidget* window_;
    QToolBar* toolbar_ = nullptr;
    std::function<void()> save_, exit_, load_;
    std::map<int, std::function<void()>> hotKeys_;
    bool forwarding_ = false;
    bool shown_ = false;
};

} // namespace ui
