/*
 * Starts the order window on a new or a chosen order and keeps its fields and the shared
 * app::state in step. The constructor builds the pages, then firstActivation fills the lists and
 * picks the opening record. AddOrder resets everything to defaults, while readRecord copies a
 * loaded order into the controls, the shared context and asLoaded_. Both clear the previous
 * order's context first, because other windows exchange values through app::state and would
 * otherwise meet leftovers.
 */
#include "orders/order_window.h"

// The order window's frame: construction, the record modes (add, edit, show,
// read), the buttons bound to a shown order, and closing. Its pages, field
// handlers, query screen and toolbars are in the order_window_*.cpp files.

#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "lookups/lookup_windows.h"
#include "orders/order_load.h"
#include "orders/order_search_store.h"
#include "orders/order_window_parts.h"
#include "ui/code_field.h"
#include "ui/common_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace orders {

using namespace order_window_parts;

namespace {

// Serves as both a list entry and the default unit of a new order, so the two texts stay equal.
const QString kReams = QStringLiteral("令　數");

const QStringList kUnlockableCombos{
    "cbo台數",     "cbo用紙種類2", "cbo印件名稱2", "cbo色數正", "cbo色數反", "cbo完工數量1", "cbo車別",
    "cbo來紙尺寸", "cbo版別說明",  "cbo版務",      "cbo開數1",  "cbo顏色",   "cbo廠商"};

// The lookup talks through app::state: the search text goes in, and the found code and row come
// back. An empty result means nothing was picked; otherwise the row has 13 trimmed columns.
QStringList pickCustomerFromList(const QString& text, QWidget* caller) {
    app::state().Lookup.LookupSearchText = text;
    lookups::showLookup(lookups::客戶輔助視窗(), caller);
    QStringList row;
    if (lookups::foundCode().isEmpty()) return row;
    for (int i = 0; i < 13; ++i)
        row << app::state().Lookup.FoundRow[size_t(i)].toString().trimmed();
    return row;
}

QString quickSearchDialog(QWidget* caller) {
    // Cleared first, so a search closed without a choice returns empty and not the previous
    // result.
    app::state().CopyDialog.QuickLookupResult.clear();
    ui::showQuickSearch(caller, OrderNumberExists);
    return app::state().CopyDialog.QuickLookupResult.trimmed();
}

} // namespace

OrderWindow::OrderWindow(OrderWindowHooks hooks, QWidget* parent)
    : ui::RecordWindow(QStringLiteral("frm訂單作業系統"), QStringLiteral("印刷作業系統"), parent),
      hooks_(std::move(hooks)) {
    // Hooks the caller left empty get defaults, so later calls need no test. The default for order
    // dialogs opens nothing and returns an empty optional; the other two open the lookup and the
    // quick search.
    if (!hooks_.openOrderDialog)
        hooks_.openOrderDialog = [](const QString&, const QString&) {
            return std::optional<OrderDialogResult>();
        };
    if (!hooks_.pickCustomer) hooks_.pickCustomer = pickCustomerFromList;
    if (!hooks_.quickSearch) hooks_.quickSearch = quickSearchDialog;
    setExitAsks(true);
    buildToolbars();
    buildRecordPage();
    buildQueryPage();
    buildPrintPage();
    connectFields();
    resize(ui::twips(12900), ui::twips(8400));

    // Form load: impressions hidden, 收紙版 off when the receiving window opened this one.
    ui::InitFormControls(this);
    impressionsPanel_->hide();
    // The request is good for one window: it is reset as soon as it is used, or the next order
    // window would also open with 收紙版 disabled.
    auto& open = app::state().OpenAtRecord;
    if (open.ViewRecordRequested) {
        button2(QStringLiteral("收紙版"))->setEnabled(false);
        open.ViewRecordRequested = false;
    }
}

// Finds a second-toolbar action by its object name, or returns nullptr. The constructor uses the
// result for 收紙版 directly, so that action must exist under this name once buildToolbars has run.
QAction* OrderWindow::button2(const QString& key) const {
    for (QAction* a : toolbar2_->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}
// These finders take the control's object name. readRecord depends on a null result when the name
// belongs to another kind of control.
QLineEdit* OrderWindow::box(const QString& name) const {
    return field<QLineEdit>(name);
}
QComboBox* OrderWindow::combo(const QString& name) const {
    return field<QComboBox>(name);
}
QLabel* OrderWindow::label(const QString& name) const {
    return field<QLabel>(name);
}
QFrame* OrderWindow::line(const QString& name) const {
    return field<QFrame>(name);
}

// --- modes and records ---

void OrderWindow::hideMarks() {
    // Brings all marks back to hidden, so that readRecord only has to show those the loaded order
    // has.
    impressionsPanel_->hide();
    for (const QString& n : kMarkLines)
        line(n)->hide();
    for (const char* n :
         {"lbl已審單", "lbl已請款", "lbl紙到", "lbl版到", "lbl看印", "lbl單價", "lbl印工", "lbl另收"})
        label(QString::fromUtf8(n))->hide();
    label(QStringLiteral("lbl客戶簡稱"))->clear();
    label(QStringLiteral("lbl單位"))->clear();
}

// Blanks the window for a new order. The order of steps counts: reset and unlock the controls,
// clear the shared context, empty the combos, put in the defaults, and only then mark the record
// clean.
void OrderWindow::AddOrder() {
    auto& st = app::state();
    setPageHolds(ui::PageHolds::NewPage);
    Mode = kAddMode;
    ResetQueryConditions = true;
    ShownCode.clear();
    ShowMode(kAddMode);
    // Stays true while code fills the fields, and drops before the order date is set.
    refilling_ = true;
    ui::InitFormControls(this);
    ui::UnlockInputs(this);
    QLineEdit* number = box(QStringLiteral("txt訂單單號"));
    ui::UnlockFieldWhite(number);
    ui::MarkFieldYellow(number);
    CodeUnlocked = false;
    LoadedFinishDate.clear();
    st.Lookup.PickedNumber = 0;
    st.Lookup.PickedText.clear();
    st.OrderContext.PricePercent = 100;
    // The temporary key files incoming paper for an order without a number; clearing it keeps a
    // new entry from taking over the previous entry's rows.
    st.OrderContext.TempTableName.clear();
    st.OrderContext.PaperInValue1 = 0;
    st.OrderContext.PaperInValue2 = 0;
    hideMarks();
    // NoOrdersYet is set by EditOrder when it finds the database empty.
    if (NoOrdersYet) UnlockCombos();
    LoadDefaultRemarks();
    st.OrderContext.CurrentOrderNo.clear();
    st.OrderContext.OrderBillingMonth.clear();
    st.Lookup.DetailLookupKey.clear();
    st.OrderContext.ExtraChargeText.clear();
    st.OrderContext.PaperNameFilter.clear();
    st.OrderContext.PaperWeightFilter.clear();
    st.OrderContext.OrderSampleText.clear();
    st.OrderContext.PaperPickQty = 0;
    // Must come before the defaults below, since it empties every combo on the record page,
    // including those that get one.
    for (QComboBox* c : recordPage()->findChildren<QComboBox*>())
        c->setEditText(QString());
    combo(QStringLiteral("cbo項目"))->setEditText(QStringLiteral("印工"));
    combo(QStringLiteral("cbo車別"))->setEditText(QStringLiteral("A"));
    combo(QStringLiteral("cbo台數"))->setEditText(QStringLiteral("1"));
    box(QStringLiteral("txt開數2"))->setText(QStringLiteral("1"));
    combo(QStringLiteral("cbo完工數量1"))->setEditText(kReams);
    box(QStringLiteral("txt完工數量2"))->clear(); // stays empty until sheets are typed
    label(QStringLiteral("lbl單位"))->clear();
    refilling_ = false;
    setEnabled(true);
    box(QStringLiteral("txt接單日期"))->setText(core::TodayRoc());
    box(QStringLiteral("txt客戶代號"))->setFocus();
    // Comes last, so the defaults and today's date do not count as changes by the user.
    markRecordClean();
}

void OrderWindow::EditOrder() {
    Mode = kEditMode;
    ResetQueryConditions = true;
    ShowMode(kEditMode);
    ui::InitFormControls(this);
    ui::UnlockInputs(this);
    // 0 goes on to load ShownCode, 1 means there are no orders at all, and any other result leaves
    // the window without a record.
    switch (GetNewestCode()) {
    case 0:
        if (LoadRecord(ShownCode) != 0)
            ui::error(QStringLiteral("依訂單單號顯示資料發生錯誤!"), QStringLiteral("錯誤"), this);
        break;
    case 1:
        ShownCode.clear(); // nothing left to print alone either
        ShowNoRecord();
        NoOrdersYet = true;
        ui::inform(QStringLiteral("資料庫無任何資料, 請先新增資料!"), QStringLiteral("訊息"), this);
        break;
    default:
        ShowNoRecord();
    }
}

void OrderWindow::ShowOrder(const QString& orderNumber) {
    ShowRecord(orderNumber);
}

// Fills the window from one stored order. It returns false if the order is not found; by then the
// marks, combos and shared context of the previous order are already cleared, so the caller has to
// deal with a partly emptied window.
bool OrderWindow::readRecord(const QString& code) {
    auto& st = app::state();
    refilling_ = true;
    hideMarks();
    LoadedFinishDate.clear();
    st.OrderContext.CurrentOrderNo.clear();
    st.Lookup.PickedText.clear();
    st.OrderContext.TempTableName.clear();
    st.Lookup.PickedNumber = 0;
    st.OrderContext.PaperInValue1 = 0;
    st.OrderContext.PaperInValue2 = 0;
    st.OrderContext.PricePercent = 100;
    for (QComboBox* c : recordPage()->findChildren<QComboBox*>())
        c->setEditText(QString());
    // The right is the eighth character of the string. The length is tested first, so a string of
    // seven characters counts as not having it.
    const auto& rights = st.UserRights.DetailRightsOrders;
    const LoadViewer viewer{rights.size() >= 8 && rights.at(7) == u'1',
                            st.SystemSettings.Setting5 == QStringLiteral("1")};
    const std::optional<LoadedOrder> loaded = LoadOrderRecord(code, viewer);
    // Turned off before the fields are set, because the quantities below rely on being converted
    // as they arrive.
    refilling_ = false;
    // Emptied before the test, so a failed load cannot leave the previous order's snapshot for a
    // later save to compare with.
    asLoaded_ = {};
    if (!loaded) return false;
    asLoaded_ = loaded->asLoaded;
    const LoadedOrder& o = *loaded;
    const OrderFields& f = o.fields;
    // Tries a line edit first, then a combo. A name that matches neither is skipped without a
    // message, so a misspelt one shows up only as a field that stays blank.
    const auto set = [this](const char* name, const QString& text) {
        const QString n = QString::fromUtf8(name);
        if (QLineEdit* b = box(n))
            b->setText(text);
        else if (QComboBox* c = combo(n))
            ui::SetComboText(c, text);
    };
    // In the order of the field table: quantities convert as they are set, then the
    // stored finished quantity and unit replace what was computed.
    // The customer as the order names it, shown and not looked up again.
    if (f.客戶代號.trimmed().isEmpty())
        customer_->clear();
    else
        customer_->setPick({f.客戶代號, o.客戶簡稱, {}});
    set("txt訂單單號", f.訂單單號);
    set("txt接單日期", f.接單日期);
    set("txt下單號碼", f.下單號碼);
    set("txt印件名稱1", f.印件名稱1);
    set("cbo印件名稱2", f.印件名稱2);
    set("cbo項目", f.項目);
    set("txt用紙數量1", f.用紙數量1);
    set("txt用紙數量2", f.用紙數量2);
    set("txt用紙種類1", f.用紙種類1);
    set("cbo用紙種類2", f.用紙種類2);
    set("cbo開數1", f.開數1);
    set("txt開數2", f.開數2);
    set("cbo色數正", f.色數正);
    set("cbo色數反", f.色數反);
    set("cbo顏色", f.顏色);
    set("cbo台數", f.台數);
    set("cbo來紙尺寸", f.來紙尺寸);
    set("cbo版別說明", f.版別說明);
    set("cbo車別", f.車別);
    set("cbo完工數量1", f.完工數量1);
    set("txt完工數量2", f.完工數量2);
    // A label, which `set` does not reach.
    label(QStringLiteral("lbl單位"))->setText(f.單位);
    set("cbo版務", f.版務);
    set("txt完工日期", f.完工日期);
    // Array entries 0 to 4 go to boxes 1 to 5.
    for (int i = 0; i < 5; ++i)
        box(QStringLiteral("txt備註%1").arg(i + 1))->setText(f.備註[size_t(i)]);
    set("txt版號", f.版號);
    set("txt紙品尺寸", o.紙品尺寸);
    set("txt紙品類別", o.紙品類別);
    set("txt出庫代號", o.出庫代號);
    set("cbo廠商", f.廠商);
    set("txt審單", o.審單);
    set("txt請款", o.請款);
    set("txt紙到", o.紙到);
    set("txt版到", o.版到);
    set("txt看印", o.看印);
    set("cbo裁切尺寸", f.裁切尺寸);
    set("txt前單單號", f.前單單號);
    set("txt印工小計", o.印工小計);
    set("txt另收小計1", o.另收小計1);
    set("txt另收小計2", o.另收小計2);
    set("txt頭手小計", o.頭手小計);
    set("txt明細合計", o.明細合計);
    set("txt明細稅額", o.明細稅額);
    set("txt明細總計", o.明細總計);
    set("txt請款年月", o.請款年月);
    set("txt印工台數", o.印工台數);
    set("txt印工數量", o.印工數量);
    // An empty caption hides the label, so text and visibility always change together.
    const auto showLabel = [this](const char* name, const QString& caption) {
        QLabel* l = label(QString::fromUtf8(name));
        l->setText(caption);
        l->setVisible(!caption.isEmpty());
    };
    showLabel("lbl印工", o.印工Label);
    showLabel("lbl另收", o.另收Label);
    showLabel("lbl單價", o.單價Label);
    const std::pair<const char*, bool> marks[] = {{"lne加工", o.marks.加工}, {"lne批價", o.marks.批價},
                                                  {"lne樣本", o.marks.樣本}, {"lne預交", o.marks.預交},
                                                  {"lne紙版", o.marks.紙版}, {"lne耗時", o.marks.耗時}};
    // Only switches lines on; hideMarks has already switched them off.
    for (const auto& [name, shown] : marks)
        if (shown) line(QString::fromUtf8(name))->show();
    // The table above has no entry for this line, so it ends hidden after each load.
    line(QStringLiteral("lne版號"))->hide();

    // The shared values are written after the controls, so they stand whatever the field handlers
    // did meanwhile.
    st.Lookup.PickedText = o.PickedText;
    st.Lookup.PickedNumber = o.PickedNumber;
    st.OrderContext.PricePercent = o.PricePercent;
    st.OrderContext.PaperInValue1 = o.PaperInValue1;
    st.OrderContext.PaperInValue2 = o.PaperInValue2;
    ShownCode = f.訂單單號;
    st.OrderContext.CurrentOrderNo = f.訂單單號;
    // Go by the contents here, not the member names: OrderBillingMonth receives the order date,
    // DetailLookupKey the customer code and ExtraChargeText the customer's short name.
    st.OrderContext.OrderBillingMonth = f.接單日期;
    st.Lookup.DetailLookupKey = f.客戶代號;
    st.OrderContext.ExtraChargeText = o.客戶簡稱;
    st.OrderContext.PaperNameFilter = f.用紙種類2;
    st.OrderContext.PaperWeightFilter = f.用紙種類1;
    // Adds the leading numbers of both quantity boxes: 3 and 250 give 253.
    st.OrderContext.PaperPickQty = core::LeadingNumber(f.用紙數量1) + core::LeadingNumber(f.用紙數量2);
    // Kept to be compared at save time: a finish date that was empty at load and is filled now
    // posts the vouchers, and the reverse removes them.
    LoadedFinishDate = f.完工日期;
    return true;
}

void OrderWindow::firstActivation() {
    // Lets pending paint and timer events run before the lists are filled; clicks and keys stay
    // queued until the window is ready for them.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FillPhraseLists();
    QComboBox* item = combo(QStringLiteral("cbo項目"));
    item->clear();
    item->addItems({QStringLiteral("印工"), QStringLiteral("加工")});
    // Sixteen entries: an empty one, then 1 to 15.
    QStringList counts{QString()};
    for (int i = 1; i <= 15; ++i)
        counts << QString::number(i);
    for (const char* n : {"cbo台數", "cbo色數正", "cbo色數反"}) {
        combo(QString::fromUtf8(n))->clear();
        combo(QString::fromUtf8(n))->addItems(counts);
    }
    QComboBox* unit = combo(QStringLiteral("cbo完工數量1"));
    unit->clear();
    unit->addItems({QStringLiteral("千車計"), kReams, QStringLiteral("車")});
    // StartOrder comes first, then a number picked elsewhere, and with neither a new order begins.
    // The picked code is cleared whenever it was set, so it cannot decide the opening record of a
    // later window.
    QString& picked = app::state().Lookup.PickedCode;
    if (!StartOrder.isEmpty()) {
        picked.clear();
        ShowOrder(StartOrder);
    } else if (picked.isEmpty()) {
        AddOrder();
    } else {
        // `picked` refers to the shared string itself, so the number is copied before the
        // clearing.
        const QString number = picked;
        picked.clear();
        ShowOrder(number);
    }
}

void OrderWindow::UnlockCombos() {
    for (const QString& n : kUnlockableCombos)
        ui::setLocked(combo(n), false);
}

// SaveOrder and DeleteOrder: order_window_save.cpp.

// --- closing ---

void OrderWindow::exitWindow() {
    // True only during close(), which runs closeEvent before it returns. Resetting it makes a
    // later close from the title bar ask again if this one was turned down.
    closeConfirmed_ = true;
    close();
    closeConfirmed_ = false;
}

void OrderWindow::closeEvent(QCloseEvent* e) {
    // Only a close coming from the window system, such as the title bar button, is spontaneous and
    // asks; a close() called by code goes straight on.
    if (!closeConfirmed_ && e->spontaneous() &&
        !ui::ask(QStringLiteral("確定離開訂單作業系統？"), ui::appTitle(), this)) {
        e->ignore();
        return;
    }
    ui::RecordWindow::closeEvent(e);
    // The base class may still refuse the close, so the request is dropped only once the event is
    // accepted.
    if (e->isAccepted()) app::state().OpenAtRecord.ViewRecordRequested = false;
}

// Hooks may be left empty here, as the constructor fills them in.
QWidget* createOrderWindow(OrderWindowHooks hooks) {
    return new OrderWindow(std::move(hooks));
}

} // namespace orders
