#include "ui/record_window.h"

#include "core/state.h"
#include "db/db.h"
#include "db/numbering.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>

namespace ui {

namespace {
const QString kAdd = QStringLiteral("新增"), kEdit = QStringLiteral("修改"), kQuery = QStringLiteral("查詢"),
              kPrint = QStringLiteral("列印");
const QStringList kRecordButtons{"reload", "del", "save", "first", "previous", "next", "last"};

void setBevel(QLabel* l, QFrame::Shadow s, bool flat) {
    l->setFrameShape(flat ? QFrame::NoFrame : QFrame::Panel);
    l->setFrameShadow(s);
}

bool isEnter(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Enter in a field: the box sees its Enter first (lookups on Enter), then, when the focus
// stayed, `moveOn` takes it to the next field. Text editors and grids keep their Enter.
// `target` is the box the key came to, not the application's focus: a dialog not yet
// active must not hand its Enter to a box of the window behind it.
bool forwardEnter(QKeyEvent* e, QWidget* target, bool& forwarding, const std::function<void()>& moveOn) {
    if (!target || target->isWindow() || qobject_cast<QPlainTextEdit*>(target) || qobject_cast<QTextEdit*>(target))
        return false;
    for (QWidget* p = target; p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p)) return false;
    QPointer<QWidget> guard(target);
    forwarding = true;
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text());
    QCoreApplication::sendEvent(target, &copy);
    forwarding = false;
    if (guard && guard->window()->focusWidget() == guard) moveOn();
    return true;
}
// Keys a focused sheet grid keeps from the window's hot keys: F2 edits its cell, Esc
// closes its open in-cell list.
bool sheetTakes(const QKeyEvent* e) {
    SheetGrid* grid = nullptr;
    for (QWidget* p = QApplication::focusWidget(); p && !grid; p = p->parentWidget())
        grid = qobject_cast<SheetGrid*>(p);
    if (!grid || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (e->key() == Qt::Key_Escape) return grid->dropDown() && grid->dropDown()->isVisible();
    return e->key() == Qt::Key_F2 && grid->editTriggers() != QAbstractItemView::NoEditTriggers;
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

    struct B {
        const char *key, *caption, *tip;
    };
    const B defs[] = {{"add", "新增  ", "新增(F1)"},
                      {"edit", "修改  ", "修改"},
                      {"search", "查詢", "查詢(F2)"},
                      {"print", "列印", "列印(F4)"},
                      {"reload", "還原", "還原"},
                      {"del", "刪除", "刪除(F3)"},
                      {"first", "  第一筆  ", "第一筆(Ctrl-Home)"},
                      {"previous", "上一筆", "上一筆(Page Up)"},
                      {"next", "下一筆", "下一筆(Page Down)"},
                      {"last", "最末筆", "最末筆(Ctrl-End)"},
                      {"save", "儲存", "儲存(F8)"},
                      {"exit", "離開", "離開(ESC)"}};
    for (const B& b : defs)
        addButton(QString::fromUtf8(b.key), QString::fromUtf8(b.caption), QString::fromUtf8(b.tip), {});

    setAction("add", [this] {
        if (confirmLeaveRecord()) AddRecord();
    });
    setAction("edit", [this] {
        if (confirmLeaveRecord()) EditRecord();
    });
    setAction("del", [this] { DeleteRecord(ShownCode); });
    setAction("search", [this] { EnterQueryMode(); });
    setAction("print", [this] { ShowPrintPanel(); });
    setAction("reload", [this] { ReloadRecord(); });
    setAction("save", [this] { SaveRecord(); });
    setAction("first", [this] {
        if (confirmLeaveRecord()) ShowFirstRecord();
    });
    setAction("previous", [this] {
        if (confirmLeaveRecord()) ShowPreviousRecord();
    });
    setAction("next", [this] {
        if (confirmLeaveRecord()) ShowNextRecord();
    });
    setAction("last", [this] {
        if (confirmLeaveRecord()) ShowLastRecord();
    });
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

    auto run = [this](const char* key) { return [this, key] { actions_[QString::fromUtf8(key)](); }; };
    setHotKey(Qt::Key_F8, Qt::NoModifier, false, "save", run("save"));
    setHotKey(Qt::Key_F1, Qt::NoModifier, false, {}, run("add"));
    setHotKey(Qt::Key_F2, Qt::NoModifier, false, {}, run("search"));
    setHotKey(Qt::Key_F3, Qt::NoModifier, false, "del", run("del"));
    setHotKey(Qt::Key_F4, Qt::NoModifier, false, {}, run("print"));
    setHotKey(Qt::Key_Home, Qt::ControlModifier, false, "first", run("first"));
    setHotKey(Qt::Key_End, Qt::ControlModifier, false, "last", run("last"));
    setHotKey(Qt::Key_PageUp, Qt::NoModifier, true, "previous", run("previous"));
    setHotKey(Qt::Key_PageDown, Qt::NoModifier, true, "next", run("next"));
    setHotKey(Qt::Key_Escape, Qt::NoModifier, false, {}, [this] {
        if (ask(QStringLiteral("確定離開") + windowTitle() + QStringLiteral("嗎？"), appTitle(), this)) {
            close();
        }
    });

    connect(queryPanel_, &QueryPanel::queryRequested, this, &RecordWindow::StartQuery);
    connect(queryPanel_, &QueryPanel::recordRequested, this, [this](const QString& key) {
        if (confirmLeaveRecord()) ShowRecord(key);
    });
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
                                 std::function<void()> action, const QString& beforeKey) {
    QAction* a =
        addToolbarKey(toolbar_, key, caption, tooltip, beforeKey.isEmpty() ? nullptr : button(beforeKey));
    buttons_[key] = a;
    if (action) actions_[key] = std::move(action);
    connect(a, &QAction::triggered, this, [this, key] { clickButton(key); });
    return a;
}

void RecordWindow::setAction(const QString& key, std::function<void()> action) {
    actions_[key] = std::move(action);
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
    if (auto it = actions_.find(key); it != actions_.end() && it->second) it->second();
    if (self) toolbar_->setEnabled(true);
}

void RecordWindow::recordPrevious() {
    PreviousMode = Mode;
    QWidget* f = QApplication::focusWidget();
    PreviousControl = f && f->window() == this ? f : nullptr;
}

void RecordWindow::setRecordButtons(bool enabled) {
    for (const QString& k : kRecordButtons)
        if (QAction* a = button(k)) a->setEnabled(enabled);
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
}

void RecordWindow::showAt(QWidget* w) {
    if (w && w->window() == this) w->setFocus();
}

void RecordWindow::loadError() {
    LockAllInputs(this);
    snapshotValid_ = false;
    error(QStringLiteral("依") + keyCaption_ + QStringLiteral("顯示資料發生錯誤!"), QStringLiteral("錯誤"),
          this);
}

void RecordWindow::ShowPickedOrEdit() {
    QString& picked = app::state().Lookup.PickedCode;
    if (picked.isEmpty()) {
        EditRecord();
        return;
    }
    const QString code = picked;
    picked.clear();
    ShowRecord(code);
}

QString RecordWindow::newestCode() {
    const QStringList codes = recordCodes();
    return codes.isEmpty() ? QString() : codes.last();
}

int RecordWindow::LoadRecord(const QString& code) {
    BusyCursor busy;
    InitFormControls(this);
    if (keyField_) LockFieldYellow(keyField_);
    CodeUnlocked = false;
    snapshotValid_ = false;
    try {
        if (!readRecord(code.trimmed())) return 9;
    } catch (const std::exception&) {
        return 9;
    }
    busy.done();
    setEnabled(true);
    QWidget* first = firstField_;
    if (!first && keyField_) first = keyField_->nextInFocusChain();
    if (first) {
        first->setFocus();
        SelectAllText(first);
    }
    markRecordClean();
    return 0;
}

int RecordWindow::GetNewestCode() {
    BusyCursor busy;
    QString code;
    try {
        code = newestCode().trimmed();
    } catch (const db::Error& e) {
        busy.done();
        error(e.text(), QStringLiteral("取得所有") + keyCaption_ + QStringLiteral("錯誤"), this);
        return 9;
    }
    if (code.isEmpty()) return 1;
    ShownCode = code;
    return 0;
}

QString RecordWindow::firstCode() {
    const QStringList codes = recordCodes();
    return codes.isEmpty() ? QString() : codes.first();
}

QString RecordWindow::codeBefore(const QString& code) {
    // The nearest code before the shown one, also when another station deleted it.
    const QStringList codes = recordCodes();
    for (qsizetype i = codes.size() - 1; i >= 0; --i)
        if (codes[i].trimmed() < code) return codes[i];
    return {};
}

QString RecordWindow::codeAfter(const QString& code) {
    for (const QString& c : recordCodes())
        if (c.trimmed() > code) return c;
    return {};
}

int RecordWindow::MoveRecord(const QString& direction) {
    BusyCursor busy;
    const QString shown = ShownCode.trimmed();
    QString code;
    try {
        if (direction == QStringLiteral("第一筆")) {
            code = firstCode();
        } else if (direction == QStringLiteral("最末筆")) {
            code = newestCode();
        } else if (direction == QStringLiteral("上一筆") || direction == QStringLiteral("下一筆")) {
            code = direction == QStringLiteral("上一筆") ? codeBefore(shown) : codeAfter(shown);
            // At the first or last record; an empty table moves nowhere without a word.
            if (code.trimmed().isEmpty()) return firstCode().trimmed().isEmpty() ? 0 : 1;
        }
    } catch (const db::Error& e) {
        busy.done();
        error(e.text(), QStringLiteral("移動資料錯誤"), this);
        return 9;
    }
    if (!code.trimmed().isEmpty()) ShownCode = code.trimmed();
    return 0;
}

void RecordWindow::EditRecord() {
    Mode = kEdit;
    ResetQueryConditions = true;
    ShowMode(kEdit);
    setRecordButtons(false);
    InitFormControls(this);
    UnlockInputs(this);
    snapshotValid_ = false;
    switch (GetNewestCode()) {
    case 0:
        setRecordButtons(true);
        if (LoadRecord(ShownCode) != 0) loadError();
        break;
    case 1:
        LockAllInputs(this);
        inform(QStringLiteral("資料庫無任何資料, 請先新增資料!"), QStringLiteral("訊息"), this);
        break;
    default:
        LockAllInputs(this);
    }
}

void RecordWindow::AddRecord() {
    Mode = kAdd;
    ResetQueryConditions = true;
    ShowMode(kAdd);
    setRecordButtons(false);
    InitFormControls(this);
    if (keyField_) UnlockFieldWhite(keyField_);
    UnlockInputs(this);
    QString code;
    try {
        BusyCursor busy;
        code = NewCode();
    } catch (const db::Error& e) {
        error(e.text(), newCodeErrorTitle(), this);
    }
    if (keyField_) keyField_->setText(code);
    ProposedCode = code;
    newRecordDefaults();
    button("save")->setEnabled(true);
    setEnabled(true);
    // A key made at saving stays locked: typing starts in the first field.
    QWidget* focus = keyField_ && isLocked(keyField_) && firstField_ ? firstField_.data() : keyField_;
    if (addField_) focus = addField_;
    if (focus) {
        focus->setFocus();
        SelectAllText(focus);
    }
    markRecordClean();
}

void RecordWindow::SaveRecord() {
    if (!checkRecord()) return;
    const bool editing = Mode == kEdit;
    if (editing && !ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this)) return;
    try {
        BusyCursor busy;
        if (keyProposed())
            db::retryOnCollision([this] { writeRecord(QString()); });
        else
            writeRecord(editing ? ShownCode.trimmed() : QString());
    } catch (const SaveRefused&) {
        return;
    } catch (const db::Error& e) {
        const QString text = db::isDuplicateKey(e) ? keyCaption_ + QStringLiteral("重複!") : e.text();
        error(text, Mode == kAdd ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤"), this);
        return;
    }
    if (Mode == kAdd) {
        inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        afterAddSaved();
    } else {
        inform(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
        afterEditSaved();
    }
}

void RecordWindow::afterEditSaved() {
    if (CodeUnlocked) {
        GetNewestCode();
        ShowFirstRecord();
    } else {
        markRecordClean();
    }
}

void RecordWindow::afterAddSaved() {
    GetNewestCode();
    AddRecord();
}

bool RecordWindow::keyProposed() const {
    return Mode == kAdd && keyField_ && !ProposedCode.trimmed().isEmpty() &&
           keyField_->text().trimmed() == ProposedCode.trimmed();
}

void RecordWindow::DeleteRecord(const QString& code) {
    if (!canDelete(code)) return;
    if (!ask(QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("刪除詢問"), this)) return;
    try {
        BusyCursor busy;
        removeRecord(code);
    } catch (const db::Error& e) {
        error(e.text(), QStringLiteral("刪除錯誤"), this);
        return;
    }
    inform(QStringLiteral("資料刪除完畢!"), QStringLiteral("資料刪除"), this);
    snapshotValid_ = false;
    EditRecord();
}

void RecordWindow::ReloadRecord() {
    if (ask(QStringLiteral("確定要還原此筆資料?"), QStringLiteral("還原詢問"), this)) LoadRecord(ShownCode);
}

void RecordWindow::ShowFirstRecord() {
    UnlockInputs(this);
    if (MoveRecord(QStringLiteral("第一筆")) == 0 && LoadRecord(ShownCode) != 0) loadError();
}

void RecordWindow::ShowLastRecord() {
    UnlockInputs(this);
    if (MoveRecord(QStringLiteral("最末筆")) == 0 && LoadRecord(ShownCode) != 0) loadError();
}

void RecordWindow::ShowPreviousRecord() {
    UnlockInputs(this);
    if (MoveRecord(QStringLiteral("上一筆")) != 0) {
        if (keyField_) LockFieldYellow(keyField_);
        CodeUnlocked = false;
        inform(QStringLiteral("目前的資料錄位置在第一筆!"), QStringLiteral("訊息"), this);
    } else if (LoadRecord(ShownCode) != 0) {
        loadError();
    }
}

void RecordWindow::ShowNextRecord() {
    UnlockInputs(this);
    if (MoveRecord(QStringLiteral("下一筆")) != 0) {
        if (keyField_) LockFieldYellow(keyField_);
        CodeUnlocked = false;
        inform(QStringLiteral("目前的資料錄位置在最後一筆!"), QStringLiteral("訊息"), this);
    } else if (LoadRecord(ShownCode) != 0) {
        loadError();
    }
}

void RecordWindow::EnterQueryMode() {
    queryPanel_->setButtonsEnabled(true);
    Mode = kQuery;
    queryPanel_->showConditionFrame(false);
    ShowMode(kQuery);
    setRecordButtons(false);
    if (ResetQueryConditions) {
        ResetQueryConditions = false;
        queryPanel_->SetQueryCondition(0);
        queryPanel_->rememberConditions();
    } else {
        queryPanel_->restoreConditions();
    }
    StartQuery();
    listGrid()->setFocus();
}

void RecordWindow::StartQuery() {
    BusyCursor busy;
    queryPanel_->rememberConditions();
    const QuerySpec spec = BuildQuery();
    if (!spec.fetch) return;
    ListRows rows;
    try {
        rows = spec.fetch();
    } catch (const db::Error& e) {
        busy.done();
        error(e.text(), QStringLiteral("開始查詢錯誤"), this);
        return;
    }
    listGrid()->setColumnWidthsTwips(spec.columnWidths);
    const int n = listGrid()->setRows(rows);
    panels_[1]->setText(QString::number(n));
    queryPanel_->viewButton()->setEnabled(n > 0);
}

void RecordWindow::ShowRecord(const QString& code) {
    Mode = kEdit;
    ShownCode = code;
    ShowMode(kEdit);
    setRecordButtons(true);
    UnlockInputs(this);
    if (LoadRecord(code) != 0) loadError();
}

void RecordWindow::ShowPrintPanel() {
    Mode = kPrint;
    ShowMode(kPrint);
    setRecordButtons(false);
    const int len = keyField_ && keyField_->maxLength() < 32767 ? keyField_->maxLength() : 0;
    printPanel_->prepare(ShownCode, len);
}

void RecordWindow::PrintRecords(const QString& printKind) {
    BusyCursor busy;
    printPanel_->setPrintParameters();
    try {
        if (printRowCount() == 0) {
            busy.done();
            warn(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), this);
            return;
        }
        busy.done();
        printRoster(printKind == QStringLiteral("預覽列印"));
    } catch (const db::Error& e) {
        busy.done();
        error(e.text(), QStringLiteral("印表錯誤"), this);
    } catch (const std::exception& e) {
        busy.done();
        error(QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"), this);
    }
}

void RecordWindow::ReturnToPreviousMode() {
    Mode = PreviousMode;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != this) focus = nullptr;
    if (Mode == kAdd) {
        ShowMode(kAdd);
        showAt(PreviousControl);
        button("save")->setEnabled(true);
    } else if (Mode == kEdit) {
        ShowMode(kEdit);
        showAt(PreviousControl);
        setRecordButtons(true);
    } else if (Mode == kQuery) {
        PreviousMode = kPrint;
        PreviousControl = focus;
        ShowMode(kQuery);
    } else if (Mode == kPrint) {
        PreviousMode = kQuery;
        PreviousControl = focus;
        ShowMode(kPrint);
    }
}

QString RecordWindow::recordSnapshot() const {
    return fieldsSnapshot(recordPage_);
}

QString fieldsSnapshot(const QWidget* page) {
    QStringList parts;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (auto* le = qobject_cast<QLineEdit*>(w)) {
            if (!qobject_cast<QComboBox*>(w->parentWidget())) parts << le->text();
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            parts << cb->currentText();
        } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
            parts << pe->toPlainText();
        } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
            parts << te->toPlainText();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            parts << (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (auto* it = t->item(r, c))
                        parts << QStringLiteral("%1,%2=%3").arg(r).arg(c).arg(it->text());
        }
    }
    return parts.join(QChar(0x1f));
}

void RecordWindow::markRecordClean() {
    snapshot_ = recordSnapshot();
    snapshotValid_ = true;
    touched_ = false;
}

bool RecordWindow::hasUnsavedChanges() const {
    // Only the user's hand counts: totals or marks the window rewrites on its own after a
    // load or save are no typing to lose.
    return snapshotValid_ && touched_ && recordSnapshot() != snapshot_;
}

bool RecordWindow::confirmLeaveRecord() {
    if (!hasUnsavedChanges()) return true;
    if (!ask(QStringLiteral("資料尚未儲存, 確定放棄修改嗎?"), QStringLiteral("詢問"), this)) return false;
    snapshotValid_ = false;
    return true;
}

bool RecordWindow::inWindow(QObject* o) const {
    auto* w = qobject_cast<QWidget*>(o);
    return w && w->window() == this;
}

bool RecordWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && FirstActivation) {
        FirstActivation = false;
        setEnabled(false);
        firstActivation();
        setEnabled(true);
    }
    return QMainWindow::event(e);
}

bool RecordWindow::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonPress:
        if (auto* w = qobject_cast<QWidget*>(o); w && (w == recordPage_ || recordPage_->isAncestorOf(w)))
            touched_ = true;
        if (e->type() != QEvent::KeyPress) break;
        if (!enterForwarding_ && inWindow(o) && isEnabled()) return handleKey(static_cast<QKeyEvent*>(e), qobject_cast<QWidget*>(o));
        break;
    case QEvent::FocusIn:
        if (inWindow(o)) SelectAllText(static_cast<QWidget*>(o));
        break;
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (o == keyField_ && (e->type() == QEvent::Enter) == keyQuestionOnEnter_ && Mode == kEdit &&
            !CodeUnlocked && !askingKey_) {
            askingKey_ = true;
            if (ask(QStringLiteral("確定修改") + keyCaption_ + QStringLiteral("?"), QStringLiteral("詢問"),
                    this)) {
                CodeUnlocked = true;
                UnlockFieldWhite(keyField_);
                keyField_->setFocus();
            }
            askingKey_ = false;
        }
        break;
    default:
        break;
    }
    return false;
}

bool RecordWindow::handleKey(QKeyEvent* e, QWidget* target) {
    if (sheetTakes(e)) return false;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    for (const HotKey& h : hotKeys_) {
        if (h.key != e->key() || !(h.any || h.mods == mods)) continue;
        if (!h.needsButton.isEmpty()) {
            QAction* a = button(h.needsButton);
            if (!a || !a->isEnabled()) return false;
        }
        recordPrevious();
        h.action();
        return true;
    }
    if (isEnter(e)) return forwardEnter(e, target, enterForwarding_, [this] { focusNextChild(); });
    return false;
}

void RecordWindow::closeEvent(QCloseEvent* e) {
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

SingleRecordFrame::SingleRecordFrame(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

SingleRecordFrame::~SingleRecordFrame() {
    qApp->removeEventFilter(this);
}

QToolBar* SingleRecordFrame::addToolbar() {
    if (auto* main = qobject_cast<QMainWindow*>(window_))
        toolbar_ = main->addToolBar(QStringLiteral("Toolbar1"));
    else
        toolbar_ = new QToolBar(window_);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(addToolbarKey(toolbar_, QStringLiteral("exit"), QStringLiteral("   離開   "),
                          QStringLiteral("離開(ESC)")),
            &QAction::triggered, this, [this] {
                if (exit_) exit_();
            });
    connect(
        addToolbarKey(toolbar_, QStringLiteral("save"), QStringLiteral("儲存"), QStringLiteral("儲存(F8)")),
        &QAction::triggered, this, [this] {
            if (save_) save_();
        });
    return toolbar_;
}

QAction* SingleRecordFrame::button(const QString& key) const {
    if (!toolbar_) return nullptr;
    for (QAction* a : toolbar_->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

void SingleRecordFrame::onSave(std::function<void()> save) {
    save_ = std::move(save);
}

void SingleRecordFrame::onExit(std::function<void()> exit) {
    exit_ = std::move(exit);
}

void SingleRecordFrame::onFirstShow(std::function<void()> load) {
    load_ = std::move(load);
}

void SingleRecordFrame::setHotKey(int key, std::function<void()> action) {
    hotKeys_[key] = std::move(action);
}

bool SingleRecordFrame::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || forwarding_) return false;
    if (o == window_ && e->type() == QEvent::Show && !shown_) {
        shown_ = true;
        if (load_) {
            window_->setEnabled(false);
            load_();
            window_->setEnabled(true);
        }
        return false;
    }
    if (w->window() != window_) return false;
    if (e->type() == QEvent::FocusIn) {
        SelectAllText(w);
        return false;
    }
    if (e->type() != QEvent::KeyPress || !window_->isEnabled()) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (auto it = hotKeys_.find(k->key()); it != hotKeys_.end()) {
        it->second();
        return true;
    }
    if (k->key() == Qt::Key_F8 && save_) {
        QAction* save = button(QStringLiteral("save"));
        if (save && !save->isEnabled()) return false;
        save_();
        return true;
    }
    if (k->key() == Qt::Key_Escape && exit_) {
        exit_();
        return true;
    }
    if (isEnter(k))
        // The window's own focus: a window not yet active still moves on from its box.
        return forwardEnter(k, w, forwarding_, [this] {
            if (QWidget* f = window_->focusWidget()) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(f, &tab);
            }
        });
    return false;
}

} // namespace ui
