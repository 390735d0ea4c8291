#include "billing/receipt_window.h"

// The receipt window's frame: construction, the customer typed in, and the
// receipt's records (add, edit, load, move, save, delete). Its pages, write-off
// lines and query and print pages are in the receipt_window_*.cpp files.

#include "billing/receipt_allowance_dialog.h"
#include "billing/receipt_window_parts.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "lookups/lookup_windows.h"
#include "ui/code_field.h"
#include "ui/sheet_grid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace billing {

using namespace receipt_window_parts;

lookups::LookupDef ReceiptCustomerLookup() {
    lookups::LookupDef d = lookups::客戶輔助視窗_帳款();
    d.fill = [](const QString& text, int) { return CustomersWithOpenReceivable(text); };
    return d;
}

ReceiptWindow::ReceiptWindow(QWidget* parent)
    : ui::RecordWindow(QStringLiteral("frm收款銷帳作業"), QStringLiteral("收款銷帳作業"), parent) {
    buildRecordPage();
    buildQueryPage();
    buildPrintPage();

    setAction(QStringLiteral("add"), [this] { AddReceipt(); });
    setAction(QStringLiteral("edit"), [this] { EditReceipt(); });
    setAction(QStringLiteral("del"), [this] { DeleteReceipt(ShownReceiptNumber); });
    setAction(QStringLiteral("search"), [this] { EnterQueryMode(); });
    setAction(QStringLiteral("print"), [this] { EnterPrintMode(); });
    setAction(QStringLiteral("save"), [this] { SaveReceipt(); });
    // A receipt another station deleted meanwhile is gone: the page shows none (LoadReceiptInto).
    setAction(QStringLiteral("reload"), [this] {
        if (ui::message(
                {QStringLiteral("確定要還原此筆資料?"), QStringLiteral("還原詢問"), ui::Icon::Question, true},
                this))
            LoadReceiptInto(ShownReceiptNumber);
    });
    setAction(QStringLiteral("first"), [this] { move(QStringLiteral("第一筆")); });
    setAction(
        QStringLiteral("previous"), [this] { move(QStringLiteral("上一筆")); }, true);
    setAction(
        QStringLiteral("next"), [this] { move(QStringLiteral("下一筆")); }, true);
    setAction(QStringLiteral("last"), [this] { move(QStringLiteral("最末筆")); });
    // F1, F2 and F4 act whatever the toolbar shows; they run the same actions.
    resize(ui::twips(13200), ui::twips(8400));

    // Details a new receipt left under a temporary key a day ago belong to nobody.
    try {
        PurgeStaleAllowanceRows(db::now());
    } catch (const db::Error&) {
    }
}

QLineEdit* ReceiptWindow::box(const QString& name) const {
    return findChild<QLineEdit*>(name);
}
QLabel* ReceiptWindow::label(const QString& name) const {
    return findChild<QLabel*>(name);
}

void ReceiptWindow::firstActivation() {
    EditReceipt();
}

bool ReceiptWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter in the remark goes on into the first cell of the lines.
        if (enter && o == box(QStringLiteral("txt備註"))) {
            grid_->setFocus();
            grid_->SetActiveCell(1, 1);
            return true;
        }
    }
    return ui::RecordWindow::eventFilter(o, e);
}

void ReceiptWindow::AddReceipt() {
    setPageHolds(ui::PageHolds::NewPage);
    Mode = kReceiptAddMode;
    ResetQueryConditions = true;
    LineCount = 0;
    ShowMode(kReceiptAddMode);
    ui::InitFormControls(this);
    ui::UnlockInputs(this);
    ui::UnlockFieldWhite(keyField());
    label(QStringLiteral("lbl合計"))->setText(QStringLiteral("0"));
    label(QStringLiteral("lbl收款未銷"))->setText(QStringLiteral("0"));
    label(QStringLiteral("lbl未收金額"))->clear();
    label(QStringLiteral("lbl總未收款"))->clear();
    ui::ClearSheet(grid_);
    ui::UnlockFieldWhite(box(QStringLiteral("txt客戶代號")));
    ui::UnlockFieldWhite(box(QStringLiteral("txt請款年月")));
    for (const char* b : {"scmd客戶代號", "scmd確定請款年月"})
        findChild<QPushButton*>(QString::fromUtf8(b))->setEnabled(true);
    ShownReceiptNumber.clear();
    try {
        proposedNumber_ = ProposeReceiptNumber(core::TodayRoc());
    } catch (const db::Error& e) {
        proposedNumber_.clear();
        ui::error(e.text(), QStringLiteral("取得銷帳單號流水號錯誤"), this);
    }
    keyField()->setText(proposedNumber_);
    box(QStringLiteral("txt日期"))->setText(core::TodayRoc());
    setEnabled(true);
    keyField()->setFocus();
    keyField()->selectAll();
    markRecordClean();
}

void ReceiptWindow::EditReceipt() {
    Mode = kReceiptEditMode;
    ResetQueryConditions = true;
    ShowMode(kReceiptEditMode);
    ui::InitFormControls(this);
    LineCount = 0;
    ui::ClearSheet(grid_);
    ui::UnlockInputs(this);
    // Until a receipt is loaded the window shows none (the last one may just have been deleted).
    ShownReceiptNumber.clear();
    clearReceiptFigures();
    QString newest;
    try {
        newest = newestCode();
    } catch (const db::Error& e) {
        ShowNoRecord();
        ui::error(e.text(), QStringLiteral("取得所有銷帳單號錯誤"), this);
        return;
    }
    if (newest.isEmpty()) {
        // Rebuilding the ledger is the maintenance's work; an empty receipt table says nothing about it.
        ShowNoRecord();
        ui::inform(QStringLiteral("資料庫無任何資料, 請先新增資料!"), QStringLiteral("訊息"), this);
        return;
    }
    ShownReceiptNumber = newest;
    if (LoadReceiptInto(ShownReceiptNumber) == 9)
        ui::error(QStringLiteral("依銷帳單號顯示資料發生錯誤!"), QStringLiteral("錯誤"), this);
}

int ReceiptWindow::LoadReceiptInto(const QString& shown) {
    const QString number = shown; // the caller may pass ShownReceiptNumber, emptied below
    ui::BusyCursor busy;
    // The page opens before the receipt is read onto it: the keys the window sets as it fills it stand.
    setPageHolds(ui::PageHolds::Record);
    LineCount = 0;
    ui::ClearSheet(grid_);
    ui::InitFormControls(this);
    for (const char* f : {"txt銷帳單號", "txt客戶代號", "txt請款年月"})
        ui::LockFieldYellow(box(QString::fromUtf8(f)));
    for (const char* b : {"scmd客戶代號", "scmd確定請款年月"})
        findChild<QPushButton*>(QString::fromUtf8(b))->setEnabled(false);
    CodeUnlocked = false;
    ShownReceiptNumber.clear();
    clearReceiptFigures();
    std::optional<Receipt> r;
    loaded_.reset();
    try {
        if (keyShowsAsStored(number)) r = LoadReceipt(number);
    } catch (const db::Error&) {
    }
    if (!r) {
        // The moves go on from where the receipt stood.
        busy.done();
        ShownReceiptNumber = number;
        ShowNoRecord();
        return 9;
    }
    loaded_ = r;
    box(QStringLiteral("txt銷帳單號"))->setText(r->number);
    box(QStringLiteral("txt日期"))->setText(r->date);
    // The customer as the receipt names it, not looked up again at the save.
    customer_->setPick({r->customer, r->customerName, {}});
    box(QStringLiteral("txt支票金額"))->setText(core::AmountText(r->cheque));
    box(QStringLiteral("txt支票號碼"))->setText(r->chequeNumber);
    box(QStringLiteral("txt到期日"))->setText(r->dueDate);
    box(QStringLiteral("txt入帳銀行"))->setText(r->depositBank);
    box(QStringLiteral("txt現金"))->setText(core::AmountText(r->cash));
    label(QStringLiteral("lbl合計"))->setText(receiptPlainNumber(r->total()));
    box(QStringLiteral("txt請款年月"))->setText(r->monthFilter);
    box(QStringLiteral("txt票面銀行"))->setText(r->chequeBank);
    box(QStringLiteral("txt備註"))->setText(r->remark);
    label(QStringLiteral("lbl收款未銷"))->setText(receiptPlainNumber(r->unapplied));
    label(QStringLiteral("lbl總未收款"))->setText(receiptPlainNumber(r->totalOpen));
    label(QStringLiteral("lbl客戶簡稱"))->setText(r->customerName);
    setLines(r->lines);
    ShownReceiptNumber = r->number;
    rememberPlace(r->number);
    if (LineCount > 0) showLineRemainder(1);
    setEnabled(true);
    box(QStringLiteral("txt日期"))->setFocus();
    markRecordClean();
    return 0;
}

void ReceiptWindow::clearReceiptFigures() {
    for (const char* l : {"lbl客戶簡稱", "lbl未收金額", "lbl總未收款"})
        label(QString::fromUtf8(l))->clear();
    label(QStringLiteral("lbl合計"))->setText(QStringLiteral("0"));
    label(QStringLiteral("lbl收款未銷"))->setText(QStringLiteral("0"));
}

void ReceiptWindow::ShowReceipt(const QString& number) {
    if (number.isEmpty()) return;
    Mode = kReceiptEditMode;
    ShownReceiptNumber = number;
    ShowMode(kReceiptEditMode);
    ui::UnlockInputs(this);
    if (LoadReceiptInto(ShownReceiptNumber) == 9)
        ui::error(QStringLiteral("依銷帳單號顯示資料發生錯誤!"), QStringLiteral("錯誤"), this);
}

void ReceiptWindow::move(const QString& direction) {
    QString number = ShownReceiptNumber;
    const int result = MoveFrom(direction, number);
    if (result == 9) return; // said
    const bool stepping = direction == QStringLiteral("上一筆") || direction == QStringLiteral("下一筆");
    if (result == 2) {
        // The table emptied meanwhile: no receipt to move to, and the page stays as it is.
        FoundNoRecord();
        return;
    }
    if (result != 0) {
        // At an end the receipt stays as it is, typing and all, with its keys locked as a load
        // leaves them: no other record comes, so nothing is asked.
        for (const char* f : {"txt銷帳單號", "txt客戶代號", "txt請款年月"})
            ui::LockFieldYellow(box(QString::fromUtf8(f)));
        CodeUnlocked = false;
        if (stepping) SayAtEnd(direction == QStringLiteral("上一筆"));
        return;
    }
    // 第一筆 and 最末筆 were asked about by the frame; a step asks once it knows a receipt comes.
    if (stepping && !confirmLeaveRecord()) return;
    ShownReceiptNumber = number;
    ui::UnlockInputs(this);
    if (LoadReceiptInto(ShownReceiptNumber) == 9)
        ui::error(QStringLiteral("依銷帳單號顯示資料發生錯誤!"), QStringLiteral("錯誤"), this);
}

Receipt ReceiptWindow::receiptOnScreen() const {
    Receipt r;
    r.number = box(QStringLiteral("txt銷帳單號"))->text().trimmed();
    r.customer = box(QStringLiteral("txt客戶代號"))->text().trimmed();
    r.date = box(QStringLiteral("txt日期"))->text().trimmed();
    r.cheque = core::LeadingNumber(box(QStringLiteral("txt支票金額"))->text());
    r.chequeNumber = box(QStringLiteral("txt支票號碼"))->text().trimmed();
    r.dueDate = box(QStringLiteral("txt到期日"))->text().trimmed();
    r.depositBank = box(QStringLiteral("txt入帳銀行"))->text().trimmed();
    r.cash = core::LeadingNumber(box(QStringLiteral("txt現金"))->text());
    r.monthFilter = box(QStringLiteral("txt請款年月"))->text().trimmed();
    r.chequeBank = box(QStringLiteral("txt票面銀行"))->text().trimmed();
    r.remark = box(QStringLiteral("txt備註"))->text().trimmed();
    r.lines = linesOnScreen();
    return r;
}

void ReceiptWindow::SaveReceipt() {
    ui::PadControlDate(box(QStringLiteral("txt日期")), 7);
    ui::PadControlDate(box(QStringLiteral("txt到期日")), 7);
    // The save looked a typed customer's code up first, or refused it: an empty box is no customer.
    const Receipt r = receiptOnScreen();
    if (const auto check = CheckReceiptEntries(r, customer_->code())) {
        ui::message({check->message, check->title, check->warning ? ui::Icon::Warning : ui::Icon::Error},
                    this);
        if (!check->focus.isEmpty()) findChild<QWidget*>(check->focus)->setFocus();
        return;
    }
    const bool adding = Mode != kReceiptEditMode;
    if (const std::optional<QString> over = ReceiptOverWrittenOff(r)) {
        ui::error(*over, adding ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤"), this);
        return;
    }
    if (!adding && !ui::ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this)) return;
    ReceiptSave save{r, adding ? QString() : ShownReceiptNumber, adding ? proposedNumber_ : QString(),
                     adding ? std::nullopt : loaded_};
    QString number;
    {
        ui::BusyCursor busy;
        try {
            number = billing::SaveReceipt(save);
        } catch (const db::Error& e) {
            busy.done();
            const QString title =
                Mode == kReceiptAddMode ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤");
            ui::error(db::isDuplicateKey(e) ? DuplicateReceiptMessage() : e.message(), title, this);
            return;
        }
    }
    ShownReceiptNumber = number;
    if (adding) {
        ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        EditReceipt();
        // The newest receipt may be another station's; show the one just saved.
        if (ShownReceiptNumber != number) ShowReceipt(number);
    } else {
        ui::inform(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
        LoadReceiptInto(number);
    }
}

void ReceiptWindow::DeleteReceipt(const QString& number) {
    if (!ui::message(
            {QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("刪除詢問"), ui::Icon::Question, true},
            this))
        return;
    {
        ui::BusyCursor busy;
        try {
            billing::DeleteReceipt(number);
        } catch (const db::Error& e) {
            busy.done();
            ui::error(e.message(), QStringLiteral("刪除錯誤"), this);
            return;
        }
    }
    ui::inform(QStringLiteral("資料刪除完畢!"), QStringLiteral("資料刪除"), this);
    EditReceipt();
}

} // namespace billing
