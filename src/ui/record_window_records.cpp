#include "ui/record_window.h"

// The record window's procedures: load, move, edit, add, save and delete a
// record, the query and print pages entered and left, and the typing not yet
// saved that leaving a record asks about.

#include "core/state.h"
#include "db/db.h"
#include "db/numbering.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/panels.h"
#include "ui/record_window_parts.h"
#include "ui/sheet_grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

namespace ui {

using namespace record_window_parts;

void RecordWindow::loadError() {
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
    return db::lastKey(order_);
}

QString RecordWindow::firstCode() {
    return db::firstKey(order_);
}

// A record gone stood where it was last put on the page or picked: the step goes on from there.
QString RecordWindow::codeBefore(const QString& code) {
    return db::keyBefore(order_, code, placeKey_ == code ? place_ : db::RecordPlace{});
}

QString RecordWindow::codeAfter(const QString& code) {
    return db::keyAfter(order_, code, placeKey_ == code ? place_ : db::RecordPlace{});
}

bool RecordWindow::recordsLeft() {
    return db::holdsRecords(order_);
}

void RecordWindow::rememberPlace(const QString& key) {
    placeKey_ = key;
    place_.clear();
    if (order_.columns.isEmpty()) return;
    try {
        if (const std::optional<db::RecordPlace> place = db::placeOf(order_, placeKey_)) place_ = *place;
    } catch (const db::Error&) {
        // Not known: a step from it once it is gone goes as from a record of none of the columns.
    }
}

void RecordWindow::rememberListedPlace(const ListGrid* list, const QString& key) {
    if (!list || list->currentKey() != key) return;
    db::RecordPlace place;
    for (const QString& column : order_.columns) {
        const std::optional<QVariant> v = list->currentValue(column);
        if (!v) return;
        place << (v->isNull() ? QVariant(QString()) : *v); // as the order reads a missing value
    }
    placeKey_ = key;
    place_ = place;
}

bool RecordWindow::keyShowsAsStored(const QString& key) {
    if (key == key.trimmed()) return true;
    rememberPlace(key);
    return false;
}

QString RecordWindow::shownRecordKey() const {
    if (holds_ == PageHolds::Record) return ShownCode;
    if (holds_ != PageHolds::NewPage) return {};
    // The key kept at hand (the newest, or the place a move left) may be one the page cannot show as
    // stored: a blank at its edge, or a character its key box does not hold.
    const bool showable =
        ShownCode == ShownCode.trimmed() && (!keyField_ || heldText(keyField_, ShownCode) == ShownCode);
    return showable ? ShownCode : QString();
}

int RecordWindow::LoadRecord(const QString& shown) {
    const QString code = shown; // the caller may pass ShownCode, which a window's read empties
    takePageAsBuilt();
    BusyCursor busy;
    // The page opens before the record is read onto it: the keys of the page the window sets as it
    // fills it stand.
    setPageHolds(PageHolds::Record);
    InitFormControls(this);
    if (keyField_) LockFieldYellow(keyField_);
    CodeUnlocked = false;
    snapshotValid_ = false;
    bool read = false;
    try {
        // What the read shows is what the store gave back: a figure longer than its box shows whole.
        const ShowingStored stored(this);
        read = keyShowsAsStored(code) && readRecord(code);
    } catch (const std::exception&) {
    }
    // A key box whose own rule drops a character of the stored key would show another record's key.
    if (read && keyField_ && keyField_->text() != code) {
        rememberPlace(code);
        read = false;
    }
    if (!read) {
        busy.done();
        ShowNoRecord();
        return 9;
    }
    rememberPlace(code);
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
        code = newestCode();
    } catch (const db::Error& e) {
        busy.done();
        error(e.text(), QStringLiteral("取得所有") + keyCaption_ + QStringLiteral("錯誤"), this);
        return 9;
    }
    if (code.isEmpty()) return 1;
    ShownCode = code;
    return 0;
}

int RecordWindow::MoveRecord(const QString& direction) {
    QString code = ShownCode;
    const int moved = MoveFrom(direction, code);
    if (moved == 0) ShownCode = code;
    return moved;
}

int RecordWindow::MoveFrom(const QString& direction, QString& from) {
    BusyCursor busy;
    QString code;
    try {
        if (direction == QStringLiteral("第一筆")) {
            code = firstCode();
        } else if (direction == QStringLiteral("最末筆")) {
            code = newestCode();
        } else if (direction == QStringLiteral("上一筆") || direction == QStringLiteral("下一筆")) {
            code = direction == QStringLiteral("上一筆") ? codeBefore(from) : codeAfter(from);
            // At the first or last record; a table emptied meanwhile holds none to move to.
            if (code.isEmpty()) return firstCode().isEmpty() ? 2 : 1;
        } else {
            return 0;
        }
    } catch (const db::Error& e) {
        busy.done();
        error(e.text(), QStringLiteral("移動資料錯誤"), this);
        return 9;
    }
    if (code.isEmpty()) return 2;
    from = code;
    return 0;
}

void RecordWindow::FoundNoRecord() {
    if (holds_ != PageHolds::NoRecord) return;
    recordsLeft_ = false;
    updateKeys();
}

void RecordWindow::EditRecord() {
    Mode = kEdit;
    ResetQueryConditions = true;
    ShowMode(kEdit);
    InitFormControls(this);
    UnlockInputs(this);
    snapshotValid_ = false;
    switch (GetNewestCode()) {
    case 0:
        if (LoadRecord(ShownCode) != 0) loadError();
        break;
    case 1:
        ShownCode.clear(); // nothing left to print alone either
        ShowNoRecord();
        inform(QStringLiteral("資料庫無任何資料, 請先新增資料!"), QStringLiteral("訊息"), this);
        break;
    default:
        ShowNoRecord();
    }
}

void RecordWindow::AddRecord() {
    takePageAsBuilt();
    setPageHolds(PageHolds::NewPage);
    Mode = kAdd;
    ResetQueryConditions = true;
    ShowMode(kAdd);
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
    EditRecord();
}

void RecordWindow::ReloadRecord() {
    // A record another station deleted meanwhile is gone: the page shows none (LoadRecord).
    if (ask(QStringLiteral("確定要還原此筆資料?"), QStringLiteral("還原詢問"), this)) LoadRecord(ShownCode);
}

void RecordWindow::ShowFirstRecord() {
    const int moved = MoveRecord(QStringLiteral("第一筆"));
    if (moved == 2) FoundNoRecord();
    if (moved != 0) return;
    UnlockInputs(this);
    if (LoadRecord(ShownCode) != 0) loadError();
}

void RecordWindow::ShowLastRecord() {
    const int moved = MoveRecord(QStringLiteral("最末筆"));
    if (moved == 2) FoundNoRecord();
    if (moved != 0) return;
    UnlockInputs(this);
    if (LoadRecord(ShownCode) != 0) loadError();
}

void RecordWindow::ShowPreviousRecord() {
    StepRecord(QStringLiteral("上一筆"));
}

void RecordWindow::ShowNextRecord() {
    StepRecord(QStringLiteral("下一筆"));
}

void RecordWindow::StepRecord(const QString& direction) {
    const QString shown = ShownCode;
    const int moved = MoveRecord(direction);
    if (moved == 2) {
        FoundNoRecord();
        return;
    }
    if (moved == 9) return; // the failure is said: no end to speak of
    if (moved != 0) {
        SayAtEnd(direction == QStringLiteral("上一筆"));
        return;
    }
    if (!confirmLeaveRecord()) {
        ShownCode = shown;
        return;
    }
    UnlockInputs(this);
    if (LoadRecord(ShownCode) != 0) loadError();
}

void RecordWindow::SayAtEnd(bool first) {
    if (keyField_) LockFieldYellow(keyField_);
    CodeUnlocked = false;
    inform(first ? QStringLiteral("目前的資料錄位置在第一筆!")
                 : QStringLiteral("目前的資料錄位置在最後一筆!"),
           QStringLiteral("訊息"), this);
}

void RecordWindow::EnterQueryMode() {
    queryPanel_->setButtonsEnabled(true);
    Mode = kQuery;
    queryPanel_->showConditionFrame(false);
    ShowMode(kQuery);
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
    // Picked from the query's list: the moves go on from where the list shows it, should it be gone.
    rememberListedPlace(listGrid(), code);
    Mode = kEdit;
    ShownCode = code;
    ShowMode(kEdit);
    UnlockInputs(this);
    if (LoadRecord(code) != 0) loadError();
}

void RecordWindow::ShowPrintPanel() {
    Mode = kPrint;
    ShowMode(kPrint);
    const int len = keyField_ && boxLength(keyField_) < kNoBoxLength ? boxLength(keyField_) : 0;
    printPanel_->prepare(shownRecordKey(), len);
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
    // The keys follow what the record page holds (ShowMode): none of a record where it shows none.
    if (Mode == kAdd) {
        ShowMode(kAdd);
        showAt(PreviousControl);
    } else if (Mode == kEdit) {
        ShowMode(kEdit);
        showAt(PreviousControl);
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

// What the record holds is a cell's text, whether an editor is open on it or not (an editor the
// save closed goes only later).
bool record_window_parts::insideItemView(const QWidget* w, const QWidget* page) {
    for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

QString fieldsSnapshot(const QWidget* page) {
    QStringList parts;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (insideItemView(w, page)) continue;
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
    // load or save are no typing to lose, nor is anything on a page with no record.
    return holds_ != PageHolds::NoRecord && snapshotValid_ && touched_ && recordSnapshot() != snapshot_;
}

bool RecordWindow::confirmLeaveRecord() {
    // Asked once for one key: what the key's routine asks again on its way is already answered.
    if (leaveAgreed_) return true;
    // A cell in edit ends first, its own messages shown; an entry it refused keeps the user
    // in the cell, and nothing more is asked.
    if (!EndSheetEdits(this)) return false;
    if (!hasUnsavedChanges()) return true;
    // The answer moves no mark: only a record put on the page does. Where none comes after a
    // Yes (a load that fails is its own case), what the screen shows still counts as typed.
    return ask(QStringLiteral("資料尚未儲存, 確定放棄修改嗎?"), QStringLiteral("詢問"), this);
}

void RecordWindow::leaveRecordThen(const std::function<void()>& run) {
    if (!confirmLeaveRecord()) return;
    const bool was = leaveAgreed_;
    leaveAgreed_ = true;
    const QPointer<RecordWindow> self(this);
    run();
    if (self) leaveAgreed_ = was;
}

} // namespace ui
