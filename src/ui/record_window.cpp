#include "ui/record_window.h"

// The record-window frame as built: the toolbar and its buttons, the pages and
// modes, the status panels, the hot keys, and closing. The record procedures,
// the keys and the single-record dialogs' frame are in record_window_records.cpp,
// record_window_keys.cpp and single_record_frame.cpp.

#include "ui/code_field.h"
#include "ui/figure_box.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/panels.h"
#include "ui/record_window_parts.h"
#include "ui/sheet_grid.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>

namespace ui {

using namespace record_window_parts;

namespace {
// The keys whose actions take what is typed on the record page, or leave it.
const QStringList kEndingEdit{"save", "add",  "edit",  "first",   "previous",
                              "next", "last", "print", "preview", "exit"};
// The keys that put another record, or a new one, on the page: the frame asks before typing not
// saved goes, whatever action a window binds to them.
const QStringList kReplacingRecord{"add", "edit", "first", "previous", "next", "last"};
// Their hot keys (F1, Ctrl+Home, Ctrl+End, Page Up, Page Down), asked before likewise when a window
// binds one to a routine of its own.
bool replacesRecord(int key, Qt::KeyboardModifiers mods) {
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) return true;
    if (key == Qt::Key_F1) return mods == Qt::NoModifier;
    return (key == Qt::Key_Home || key == Qt::Key_End) && mods == Qt::ControlModifier;
}

void setBevel(QLabel* l, QFrame::Shadow s, bool flat) {
    l->setFrameShape(flat ? QFrame::NoFrame : QFrame::Panel);
    l->setFrameShadow(s);
}
} // namespace

void standDown(QWidget* window) {
    // Hiding the window below sends focus-out and end-of-edit signals from its fields;
    // the handlers that would take them belong to the part of the window already gone.
    for (QWidget* w : window->findChildren<QWidget*>())
        w->blockSignals(true);
}

QAction* addToolbarKey(QToolBar* bar, const QString& key, const QString& caption, const QString& tooltip,
                       QAction* before) {
    auto* a = new QAction(caption, bar);
    a->setObjectName(key);
    a->setToolTip(tooltip);
    bar->insertAction(before, a);
    if (QWidget* w = bar->widgetForAction(a)) w->setObjectName(key);
    return a;
}

RecordWindow::RecordWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);

    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    modeGroup_ = new QActionGroup(this);
    modeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);

    for (const KeyActs acts : {KeyActs::Page, KeyActs::Record, KeyActs::Moves}) {
        auto* group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        keyGroups_[acts] = group;
    }
    struct B {
        const char *key, *caption, *tip;
        KeyActs acts;
    };
    const B defs[] = {{"add", "新增  ", "新增(F1)", KeyActs::NoRecord},
                      {"edit", "修改  ", "修改", KeyActs::NoRecord},
                      {"search", "查詢", "查詢(F2)", KeyActs::NoRecord},
                      {"print", "列印", "列印(F4)", KeyActs::NoRecord},
                      {"reload", "還原", "還原", KeyActs::Record},
                      {"del", "刪除", "刪除(F3)", KeyActs::Record},
                      {"first", "  第一筆  ", "第一筆(Ctrl-Home)", KeyActs::Moves},
                      {"previous", "上一筆", "上一筆(Page Up)", KeyActs::Moves},
                      {"next", "下一筆", "下一筆(Page Down)", KeyActs::Moves},
                      {"last", "最末筆", "最末筆(Ctrl-End)", KeyActs::Moves},
                      {"save", "儲存", "儲存(F8)", KeyActs::Page},
                      {"exit", "離開", "離開(ESC)", KeyActs::NoRecord}};
    for (const B& b : defs)
        addButton(QString::fromUtf8(b.key), QString::fromUtf8(b.caption), QString::fromUtf8(b.tip), b.acts,
                  {});

    setAction("add", [this] { AddRecord(); });
    setAction("edit", [this] { EditRecord(); });
    setAction("del", [this] { DeleteRecord(ShownCode); });
    setAction("search", [this] { EnterQueryMode(); });
    setAction("print", [this] { ShowPrintPanel(); });
    setAction("reload", [this] { ReloadRecord(); });
    setAction("save", [this] { SaveRecord(); });
    setAction("first", [this] { ShowFirstRecord(); });
    // A step asks only once it knows another record comes: at an end nothing is replaced.
    setAction(
        "previous", [this] { ShowPreviousRecord(); }, true);
    setAction(
        "next", [this] { ShowNextRecord(); }, true);
    setAction("last", [this] { ShowLastRecord(); });
    setAction("exit", [this] {
        if (!exitAsks_ ||
            ask(QStringLiteral("確定離開") + windowTitle() + QStringLiteral("嗎？"), appTitle(), this))
            close();
    });

    pages_ = new QStackedWidget(this);
    recordPage_ = new QWidget(pages_);
    recordPage_->setObjectName(QStringLiteral("pic基本資料"));
    queryPanel_ = new QueryPanel(pages_);
    printPanel_ = new PrintPanel(pages_);
    pages_->addWidget(recordPage_);
    pages_->addWidget(queryPanel_);
    pages_->addWidget(printPanel_);
    setCentralWidget(pages_);
    addMode(kAdd, "add", recordPage_);
    addMode(kEdit, "edit", recordPage_);
    addMode(kQuery, "search", queryPanel_);
    addMode(kPrint, "print", printPanel_);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 1; i <= 7; ++i) {
        auto* l = new QLabel(bar);
        l->setObjectName(QStringLiteral("Panel%1").arg(i));
        l->setMinimumWidth(i == 5 ? 200 : 60);
        bar->addWidget(l, i == 5 ? 1 : 0);
        panels_ << l;
    }
    panels_[0]->setText(QStringLiteral("目前筆數"));
    panels_[0]->setToolTip(QStringLiteral("目前筆數"));
    panels_[2]->setText(QStringLiteral("總筆數"));
    panels_[2]->setToolTip(QStringLiteral("總筆數"));
    panels_[5]->setText(QStringLiteral("系統日期"));
    panels_[6]->setText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    // A narrow window still shows the whole date and captions.
    for (QLabel* l : panels_)
        l->setMinimumWidth(qMax(l->minimumWidth(), l->fontMetrics().horizontalAdvance(l->text()) + 8));

    auto run = [this](const char* key) { return [this, key] { runAction(QString::fromUtf8(key)); }; };
    // runAction asks before a key replaces the record: these go in as they are.
    bindHotKey(Qt::Key_F8, Qt::NoModifier, false, "save", run("save"));
    bindHotKey(Qt::Key_F1, Qt::NoModifier, false, {}, run("add"));
    bindHotKey(Qt::Key_F2, Qt::NoModifier, false, {}, run("search"));
    bindHotKey(Qt::Key_F3, Qt::NoModifier, false, "del", run("del"));
    bindHotKey(Qt::Key_F4, Qt::NoModifier, false, {}, run("print"));
    bindHotKey(Qt::Key_Home, Qt::ControlModifier, false, "first", run("first"));
    bindHotKey(Qt::Key_End, Qt::ControlModifier, false, "last", run("last"));
    bindHotKey(Qt::Key_PageUp, Qt::NoModifier, true, "previous", run("previous"));
    bindHotKey(Qt::Key_PageDown, Qt::NoModifier, true, "next", run("next"));
    bindHotKey(Qt::Key_Escape, Qt::NoModifier, false, {}, [this] {
        if (ask(QStringLiteral("確定離開") + windowTitle() + QStringLiteral("嗎？"), appTitle(), this)) {
            close();
        }
    });

    connect(queryPanel_, &QueryPanel::queryRequested, this, &RecordWindow::StartQuery);
    connect(queryPanel_, &QueryPanel::recordRequested, this,
            [this](const QString& key) { leaveRecordThen([this, key] { ShowRecord(key); }); });
    connect(queryPanel_, &QueryPanel::returnRequested, this, &RecordWindow::ReturnToPreviousMode);
    connect(printPanel_, &PrintPanel::printRequested, this, &RecordWindow::PrintRecords);
    connect(printPanel_, &PrintPanel::returnRequested, this, &RecordWindow::ReturnToPreviousMode);
    listGrid()->applyGridColors();

    qApp->installEventFilter(this);
}

RecordWindow::~RecordWindow() {
    qApp->removeEventFilter(this);
    standDown(this);
}

ListGrid* RecordWindow::listGrid() const {
    return queryPanel_->grid();
}

QAction* RecordWindow::button(const QString& key) const {
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

QLabel* RecordWindow::statusPanel(int i) const {
    return i >= 1 && i <= panels_.size() ? panels_[i - 1] : nullptr;
}

void RecordWindow::setKeyField(QLineEdit* key, const QString& caption) {
    keyField_ = key;
    keyCaption_ = caption;
    key->setMouseTracking(true);
}

QAction* RecordWindow::addButton(const QString& key, const QString& caption, const QString& tooltip,
                                 KeyActs acts, std::function<void()> action, const QString& beforeKey) {
    QAction* a =
        addToolbarKey(toolbar_, key, caption, tooltip, beforeKey.isEmpty() ? nullptr : button(beforeKey));
    buttons_[key] = a;
    declareKey(a, acts);
    if (action) actions_[key] = std::move(action);
    connect(a, &QAction::triggered, this, [this, key] { clickButton(key); });
    return a;
}

void RecordWindow::setAction(const QString& key, std::function<void()> action, bool asksItself) {
    actions_[key] = std::move(action);
    if (asksItself)
        asksItself_.insert(key);
    else
        asksItself_.remove(key);
}

void RecordWindow::addMode(const QString& mode, const QString& buttonKey, QWidget* page) {
    modes_[mode] = {buttonKey, page};
    if (QAction* a = button(buttonKey)) {
        a->setCheckable(true);
        modeGroup_->addAction(a);
    }
}

void RecordWindow::setHotKey(int key, Qt::KeyboardModifiers mods, bool anyModifiers,
                             const QString& needsButton, std::function<void()> action) {
    if (replacesRecord(key, mods)) action = [this, run = std::move(action)] { leaveRecordThen(run); };
    bindHotKey(key, mods, anyModifiers, needsButton, std::move(action));
}

void RecordWindow::bindHotKey(int key, Qt::KeyboardModifiers mods, bool anyModifiers,
                              const QString& needsButton, std::function<void()> action) {
    removeHotKey(key, mods);
    hotKeys_ << HotKey{key, mods, anyModifiers, needsButton, std::move(action)};
}

void RecordWindow::removeHotKey(int key, Qt::KeyboardModifiers mods) {
    hotKeys_.removeIf([&](const HotKey& h) { return h.key == key && (h.any || h.mods == mods); });
}

void RecordWindow::clickButton(const QString& key) {
    QAction* a = button(key);
    if (!a || !a->isEnabled()) return;
    QPointer<RecordWindow> self(this);
    toolbar_->setEnabled(false);
    recordPrevious();
    runAction(key);
    if (self) toolbar_->setEnabled(true);
}

void RecordWindow::runAction(const QString& key) {
    if (key == u"save") {
        // A save ends the edit in progress and looks a code typed and not looked up yet up
        // first (or refuses it in its box), and refuses a figure past its column in its box; the
        // figures those ends work out follow on the screen, and the save stores them as shown.
        if (!EndSheetEdits(this) || !EndCodeEntries(this) || !EndFigureEntries(this)) return;
        settleFigures();
    } else if (kEndingEdit.contains(key) && !EndSheetEdits(this)) {
        return;
    }
    const auto it = actions_.find(key);
    if (it == actions_.end() || !it->second) return;
    if (kReplacingRecord.contains(key) && !asksItself_.contains(key))
        leaveRecordThen(it->second);
    else
        it->second();
}

void RecordWindow::recordPrevious() {
    PreviousMode = Mode;
    QWidget* f = QApplication::focusWidget();
    PreviousControl = f && f->window() == this ? f : nullptr;
}

void RecordWindow::ShowMode(const QString& mode) {
    auto it = modes_.find(mode);
    if (it == modes_.end()) return;
    const ModeView& v = it->second;
    for (QAction* a : modeGroup_->actions())
        a->setChecked(a->objectName() == v.buttonKey);
    for (QLabel* l : panels_.mid(0, 4)) {
        l->clear();
        setBevel(l, QFrame::Plain, true);
    }
    if (v.page == queryPanel_) {
        panels_[0]->setText(QStringLiteral("查詢筆數"));
        setBevel(panels_[0], QFrame::Raised, false);
        setBevel(panels_[1], QFrame::Sunken, false);
    }
    pages_->setCurrentWidget(v.page);
    updateKeys();
}

void RecordWindow::showAt(QWidget* w) {
    if (w && w->window() == this) w->setFocus();
}

void RecordWindow::closeEvent(QCloseEvent* e) {
    if (!EndSheetEdits(this)) { // a refused cell entry keeps the window, before any question
        e->ignore();
        return;
    }
    if (closeBoxAsks_ && e->spontaneous() &&
        !ask(QStringLiteral("確定離開") + windowTitle() + QStringLiteral("嗎？"), appTitle(), this)) {
        e->ignore();
        return;
    }
    if (!confirmLeaveRecord()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

} // namespace ui
