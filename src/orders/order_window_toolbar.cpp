/*
 * Wires buttons and hot keys to the order window's operations and carries out the second toolbar's
 * commands. A click or hot key on Toolbar2 ends in runToolbar2, which branches on the action's key
 * to copying, to a dialog through hooks_, or to another window through openFunction. Values for
 * those dialogs and windows travel through app::state(), so they are written before the dialog
 * opens or inside the hand-over callback. Steps that would replace what is on screen ask
 * confirmLeaveRecord first, and ShowOrder then brings in the stored order.
 */
#include "orders/order_window.h"

// The order window's toolbars: the record toolbar's actions and hot keys, and
// the sub-form toolbar Toolbar2 opening the order's dialogs and the windows
// beside it (customers, scheduling, receiving, quick search, messages).

#include "admin/window_registry.h"
#include "core/money.h"
#include "core/rights.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "orders/order_load.h"
#include "orders/order_locks.h"
#include "orders/order_numbers.h"
#include "orders/order_window_parts.h"
#include "orders/pricing_store.h"
#include "ui/common_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>

namespace orders {

using namespace order_window_parts;

// Renames inherited buttons, adds new ones, binds actions and hot keys, then builds Toolbar2. The
// bound lambdas capture the window and read its fields when triggered, not when the toolbars are
// built.
void OrderWindow::buildToolbars() {
    button(QStringLiteral("search"))->setText(QStringLiteral("查詢1"));
    button(QStringLiteral("print"))->setText(QStringLiteral("傳票"));
    addButton(
        QStringLiteral("查詢2"), QStringLiteral("查詢2"), QStringLiteral("查詢"), ui::KeyActs::NoRecord,
        [this] { EnterQuery2Mode(); }, QStringLiteral("print"));
    addButton(
        QStringLiteral("print2"), QStringLiteral("標示單"), QStringLiteral("標示單"), ui::KeyActs::NoRecord,
        [this] { ShowPrintPanel(QStringLiteral("標示單")); }, QStringLiteral("reload"));
    // The message window opens with no order shown as well, its fields then empty.
    addButton(
        QStringLiteral("發簡訊"), QStringLiteral("發簡訊"), QStringLiteral("發簡訊"), ui::KeyActs::NoRecord,
        [this] { sendMessage(); }, QStringLiteral("exit"));
    // Each extra mode is tied to the button that enters it and the panel it shows. The 標示單 mode
    // belongs to print2, while 傳票 uses the print button.
    addMode(kQuery2Mode, QStringLiteral("查詢2"), queryPanel());
    addMode(QStringLiteral("標示單"), QStringLiteral("print2"), printPanel());

    setAction(QStringLiteral("add"), [this] { AddOrder(); });
    setAction(QStringLiteral("edit"), [this] { EditOrder(); });
    setAction(QStringLiteral("search"), [this] { EnterQueryMode(); });
    setAction(QStringLiteral("print"), [this] { ShowPrintPanel(QStringLiteral("傳票")); });
    setAction(QStringLiteral("save"), [this] { SaveOrder(QString()); });
    // ShownCode is read at the moment of the click, so the order then on screen is the one
    // deleted.
    setAction(QStringLiteral("del"), [this] { DeleteOrder(ShownCode); });
    // 還原 reloads the order on screen; one another station deleted meanwhile is gone, and the page
    // shows none (LoadRecord).
    setAction(QStringLiteral("reload"), [this] {
        // An empty page returns before the question is asked. Declining it leaves the inputs
        // locked or unlocked as they were.
        if (ShownCode.trimmed().isEmpty() || !confirmLeaveRecord()) return;
        ui::UnlockInputs(this);
        LoadRecord(ShownCode);
    });
    setAction(QStringLiteral("exit"), [this] {
        if (ui::ask(QStringLiteral("確定離開印刷作業系統嗎？"), ui::appTitle(), this)) exitWindow();
    });

    // The order's hot keys: F3 and F4 do nothing here; F5 to F12 follow their buttons.
    removeHotKey(Qt::Key_F3);
    removeHotKey(Qt::Key_F4);
    setHotKey(Qt::Key_F2, Qt::NoModifier, false, {}, [this] { EnterQueryMode(); });
    // F5 runs the search itself instead of going through byButton, as the other Toolbar2 keys do.
    setHotKey(Qt::Key_F5, Qt::NoModifier, false, QStringLiteral("save"), [this] { quickSearch(); });
    // Builds a handler that looks its action up when the key is pressed, because Toolbar2 is
    // created further down. The captured pointer refers to a string literal, which lives as long
    // as the program. A disabled action makes the key do nothing.
    const auto byButton = [this](const char* key) {
        return [this, key] {
            QAction* a = button2(QString::fromUtf8(key));
            if (a && a->isEnabled()) runToolbar2(a->objectName());
        };
    };
    // The names are action keys, not captions: F6 asks for 印工, whose button reads 批價F6, and F11
    // asks for 耗時, whose button reads 下車量.
    setHotKey(Qt::Key_F6, Qt::NoModifier, false, {}, byButton("印工"));
    setHotKey(Qt::Key_F7, Qt::NoModifier, false, {}, byButton("複製訂單"));
    setHotKey(Qt::Key_F9, Qt::NoModifier, false, {}, byButton("樣本"));
    setHotKey(Qt::Key_F11, Qt::NoModifier, false, {}, byButton("耗時"));
    setHotKey(Qt::Key_F12, Qt::NoModifier, false, {}, byButton("紙庫"));
    setHotKey(Qt::Key_Escape, Qt::NoModifier, false, {}, [this] {
        if (ui::ask(QStringLiteral("確定離開印刷作業系統嗎？"), ui::appTitle(), this)) exitWindow();
    });

    // The break puts Toolbar2 on a row of its own below the record toolbar.
    addToolBarBreak();
    toolbar2_ = addToolBar(QStringLiteral("Toolbar2"));
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    toolbar2_->setMovable(false);
    toolbar2_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct B {
        const char *caption, *key, *tip;
    };
    // Caption, key and tip, in button order. The key picks the branch in runToolbar2 and can
    // differ from the caption: 版號F9 has the key 樣本, while the button captioned 版號 has the key 版號.
    // Changing a key means changing the hot keys, the NoRecord list and runToolbar2 with it.
    const B defs[] = {{"複製F7", "複製訂單", "複製訂單(F7)"}, {"加工", "加工", "加工資料"},
                      {"批價F6", "印工", "批價資料(F6)"},     {"版號F9", "樣本", "版號資料(F9)"},
                      {"預交", "預交", "預交資料"},           {"審單", "紙版", "審單、紙版"},
                      {"版號", "版號", "版號資料"},           {"下車量", "耗時", "下車量、耗時(F11)"},
                      {"紙庫", "紙庫", "紙品庫存資料(F12)"},  {"客戶", "客戶", "客戶管理系統"},
                      {"排程", "排程", "排程作業系統"},       {"收紙版", "收紙版", "收紙收版作業"},
                      {"速查F5", "速查", "速查(F5)"},         {"墨控", "墨控", "墨控"},
                      {"未完工", "未完工", "未完工明細表"}};
    for (const B& b : defs) {
        QAction* a = ui::addToolbarKey(toolbar2_, QString::fromUtf8(b.key), QString::fromUtf8(b.caption),
                                       QString::fromUtf8(b.tip));
        // Whether an action needs a record goes by this key, not by its place in the table: 墨控
        // stands between 速查 and 未完工, yet is declared Record.
        const QString key = a->objectName();
        // The first ten act on the order stored; the others open another window or a search of
        // their own, with no order shown as well.
        declareKey(a, QStringList{"客戶", "排程", "收紙版", "速查", "未完工"}.contains(key)
                          ? ui::KeyActs::NoRecord
                          : ui::KeyActs::Record);
        // The toolbar is disabled while the command runs, so a second click cannot start another
        // one during a dialog's event loop. The command may also end with this window destroyed;
        // the QPointer is then null and toolbar2_ is not touched.
        connect(a, &QAction::triggered, this, [this, key] {
            toolbar2_->setEnabled(false);
            QPointer<OrderWindow> self(this);
            runToolbar2(key);
            if (self) toolbar2_->setEnabled(true);
        });
    }
}

// --- sub-form toolbar ---

void OrderWindow::notInVersion(const QString& caption) {
    // Reached when the dialog hook returns no result at all, which differs from a dialog that was
    // opened and cancelled.
    ui::inform(QStringLiteral("「%1」功能尚未包含在這個版本中。").arg(caption), QStringLiteral("訊息"), this);
}

// Passes the hand-over callback on instead of running it here. Callers use it to put into
// app::state() what the opened window is to start from.
void OrderWindow::openFunction(const QString& windowName, const QString& caption,
                               std::function<bool()> handOver, bool modal) {
    if (modal)
        admin::openModalWindow(windowName, this, caption, std::move(handOver));
    else
        admin::openWindow(windowName, this, caption, std::move(handOver));
}

// Opens a dialog through the hook and applies one of three outcomes: no result shows the notice, a
// result without reload is copied into the boxes if confirmed, and a result with reload shows the
// stored order again.
void OrderWindow::openOrderDialog(const QString& caption, const QString& windowName) {
    // The previous-order dialog edits the shown field, not a stored order.
    const bool previous = windowName == QStringLiteral("frm訂單前單單號");
    // The key is the trimmed text of the box, so a new order without a number passes an empty key.
    const QString key =
        box(previous ? QStringLiteral("txt前單單號") : QStringLiteral("txt訂單單號"))->text().trimmed();
    const std::optional<OrderDialogResult> r = hooks_.openOrderDialog(windowName, key);
    if (!r) {
        notInVersion(caption);
        return;
    }
    // With reload set, confirmed is not consulted: the order is shown again if one is on screen in
    // edit mode.
    if (!r->reload) {
        if (!r->confirmed) return;
        // Keys are control names, and mid(3) cuts the three-letter prefix to get the column:
        // txt完工日期 becomes 完工日期. Updating asLoaded_ along with the box keeps a value the dialog has
        // already stored from counting as an unsaved change.
        for (auto it = r->fields.begin(); it != r->fields.end(); ++it) {
            // What the dialog stored is the order's state now; the previous-order
            // dialog only edits the field.
            if (!previous) asLoaded_.setColumn(OrderSaveScope(), it.key().mid(3), it.value());
            // The name is tried as a line edit first, then as a combo box.
            if (QLineEdit* b = field<QLineEdit>(it.key()))
                b->setText(it.value());
            else if (QComboBox* c = combo(it.key()))
                ui::SetComboText(c, it.value());
        }
        for (auto it = r->marks.begin(); it != r->marks.end(); ++it)
            line(it.key())->setVisible(it.value());
        return;
    }
    // The dialog wrote its rows; the order shows them.
    if (!ShownCode.trimmed().isEmpty() && Mode == kEditMode) ShowOrder(ShownCode);
}

// Fills in today's date as the finish date and, where settings and rights allow, prices the order
// at once. Pricing needs Setting10 equal to 1, edit mode, an order number and the right to price.
void OrderWindow::finishDateButton() {
    const auto& st = app::state();
    const QString number = ShownCode.trimmed();
    bool price = st.SystemSettings.Setting10 == u"1" && Mode == kEditMode && !number.isEmpty() &&
                 core::MayPriceOrders(st.UserRights.DetailRightsOrders);
    if (price) {
        try {
            // An order already priced is not priced again; it just gets the date.
            price = !ReadStoredOrderMarks(number).priced();
        } catch (const db::Error&) {
            // If the marks cannot be read, pricing is given up without a message and the date is
            // still filled in.
            price = false;
        }
        // Pricing shows the order again from the database, so other typing would be lost.
        if (price && hasUnsavedChanges() && !confirmLeaveRecord()) price = false;
    }
    // The date is set after the check for unsaved changes, so it is not itself among the changes
    // asked about. Declining that question cancels the pricing, not the date.
    QLineEdit* date = box(QStringLiteral("txt完工日期"));
    date->setText(core::TodayRoc());
    if (!price) return;
    try {
        // The order is shown again only when pricing was carried out. With another result the
        // boxes keep what they hold, the new date included.
        if (AutoPriceOrder(number, date->text(), {st.SystemSettings.Setting2, CurrentLockInputs()}) ==
            AutoPriced::Priced)
            ShowOrder(number);
    } catch (const PricingRefused& e) {
        // A refusal brings its own title and text and is shown as a warning; a database failure is
        // shown as an error.
        ui::message({e.message(), e.title(), ui::Icon::Warning, false}, this);
    } catch (const db::Error& e) {
        ui::message({e.text(), QStringLiteral("批價錯誤"), ui::Icon::Error, false}, this);
    }
}

// Puts the press choice and the computed total into shared state for the hours dialog, so it has
// to run before that dialog opens.
void OrderWindow::prepareHours() {
    auto& st = app::state();
    st.Misc.UnfinishedFilter = combo(QStringLiteral("cbo車別"))->currentText().trimmed();
    // From the sheets and pieces per sheet alone, each read whole first (readQuantityBoxes).
    st.OrderContext.OrderHoursTotal = OrderHoursTotal(
        {box(QStringLiteral("txt用紙數量1"))->text(), {}, box(QStringLiteral("txt開數2"))->text(), {}});
}

// Keys handled nowhere in the chain or in the table at its end do nothing.
void OrderWindow::runToolbar2(const QString& key) {
    if (key == QStringLiteral("複製訂單")) {
        copyOrder();
    } else if (key == QStringLiteral("印工")) {
        // The right is checked before confirmLeaveRecord, so a user who may not open the window is
        // not asked to give up typing first.
        if (!admin::MayOpenWindow(QStringLiteral("frm訂單印工"), {}, this)) return;
        // The pricing window reads the stored order: typing not saved is dropped first.
        if (!confirmLeaveRecord()) return;
        openOrderDialog(QStringLiteral("批價資料"), QStringLiteral("frm訂單印工"));
    } else if (key == QStringLiteral("耗時")) {
        // The hours dialog works its impressions out from the paper's figures.
        if (!readQuantityBoxes(true)) return;
        // Runs after readQuantityBoxes has accepted the boxes, since the total is worked out from
        // their text.
        prepareHours();
        openOrderDialog(QStringLiteral("下車量、耗時"), QStringLiteral("frm訂單耗時"));
    } else if (key == QStringLiteral("客戶")) {
        // The customer window opens at the order's customer.
        openFunction(QStringLiteral("frm客戶管理系統"), QStringLiteral("客戶管理系統"), [this] {
            QStringList row;
            try {
                row = orders::LookupCustomer(box(QStringLiteral("txt客戶代號"))->text().trimmed());
            } catch (const db::Error& e) {
                ui::error(e.text(), QStringLiteral("依客戶代號取得客戶資料錯誤"), this);
            }
            // After a failed lookup row is empty, value(0) gives an empty string, and the window
            // still opens, with no customer picked.
            app::state().Lookup.PickedCode = row.value(0).trimmed();
            return true;
        });
    } else if (key == QStringLiteral("排程")) {
        openFunction(QStringLiteral("frm排程作業系統"), QStringLiteral("排程作業系統"));
    } else if (key == QStringLiteral("收紙版")) {
        // Opened from here, the receiving window keeps its 看此記錄 off.
        auto& viewRecord = app::state().OpenAtRecord.ViewRecordRequested;
        openFunction(QStringLiteral("frm收紙收版作業"), QStringLiteral("收紙收版作業"), [&viewRecord] {
            viewRecord = true;
            return true;
        });
        // Cleared once openFunction has returned, so a request raised by the hand-over by then
        // does not stay behind for a later opening.
        viewRecord = false;
    } else if (key == QStringLiteral("速查")) {
        quickSearch();
    } else if (key == QStringLiteral("未完工")) {
        openFunction(QStringLiteral("frm未完工明細表"), QStringLiteral("未完工明細表"));
    } else {
        // The key leads to the dialog's caption and window name. 樣本 and 版號 share the caption 版號資料
        // but open different windows.
        const QMap<QString, QPair<QString, QString>> dialogs{
            {"加工", {"加工資料", "frm訂單頭手"}}, {"樣本", {"版號資料", "frm訂單樣本"}},
            {"預交", {"預交資料", "frm訂單預交"}}, {"紙版", {"審單、紙版", "frm訂單紙版"}},
            {"版號", {"版號資料", "frm訂單版號"}}, {"紙庫", {"紙品庫存資料", "frm訂單紙庫"}},
            {"墨控", {"墨控", "frm訂單墨控"}}};
        if (dialogs.contains(key)) openOrderDialog(dialogs[key].first, dialogs[key].second);
    }
}

// The question about unsaved typing comes after an order has been picked, so a search left without
// a choice changes nothing and asks nothing.
void OrderWindow::quickSearch() {
    const QString number = hooks_.quickSearch(this);
    if (!number.isEmpty() && confirmLeaveRecord()) ShowOrder(number);
}

// Runs the copy dialog through the shared CopyDialog state: the kind and proposed number go in,
// the confirmation comes back, and SaveOrder then does the copying.
void OrderWindow::copyOrder() {
    auto& copy = app::state().CopyDialog;
    copy.CopySourceKind = QStringLiteral("訂單");
    // Reset first, because a confirmation left from an earlier copy would otherwise save one even
    // when this dialog is cancelled.
    copy.CopyConfirmed = false;
    try {
        copy.CopySourceKey = NewOrderNumber();
    } catch (const db::Error& e) {
        // The dialog still opens: the copy's number is then typed.
        copy.CopySourceKey.clear();
        ui::warn(e.text(), QStringLiteral("取得訂單單號流水號錯誤"), this);
    }
    // The proposal is kept apart from CopySourceKey; it is empty when no number could be drawn.
    copyProposal_ = copy.CopySourceKey;
    ui::showCopyDialog(this);
    if (copy.CopyConfirmed) SaveOrder(QStringLiteral("複製訂單"));
}

// Opens the incoming paper dialog under the order's number or, for an order not yet numbered,
// under a temporary key, then takes the two confirmed quantities into the boxes.
void OrderWindow::incomingPaper() {
    auto& ctx = app::state().OrderContext;
    QString key = box(QStringLiteral("txt訂單單號"))->text().trimmed();
    if (key.isEmpty()) {
        // A temporary key already present is used again, so opening the dialog twice for the same
        // unnumbered order works under one key.
        if (ctx.TempTableName.isEmpty()) {
            try {
                ctx.TempTableName = NewTemporaryOrderKey();
            } catch (const db::Error& e) {
                ui::error(e.text(), QStringLiteral("錯誤"), this);
                return;
            }
        }
        key = ctx.TempTableName;
    }
    ctx.CurrentOrderNo = key;
    const std::optional<OrderDialogResult> r = hooks_.openOrderDialog(QStringLiteral("frm訂單來紙"), key);
    if (!r) {
        notInVersion(QStringLiteral("來紙資料"));
    } else if (r->confirmed) {
        // The quantities are kept as values in shared state and as formatted text in the boxes.
        ctx.PaperInValue1 = r->value1;
        ctx.PaperInValue2 = r->value2;
        box(QStringLiteral("txt用紙數量1"))->setText(core::AmountText(r->value1));
        box(QStringLiteral("txt用紙數量2"))->setText(core::AmountText(r->value2));
    }
    // Focus goes to the second quantity after a cancel or the notice as well; only a failed key
    // returns earlier.
    box(QStringLiteral("txt用紙數量2"))->setFocus();
}

void OrderWindow::sendMessage() {
    openFunction(
        QStringLiteral("frm手機簡訊作業1"), QStringLiteral("發簡訊"),
        [this] {
            // The fields go by position: the kind of record, the customer code, then the job name.
            // They are read when the hand-over runs.
            app::state().OrderContext.MessageFields = {QStringLiteral("訂單"),
                                                       box(QStringLiteral("txt客戶代號"))->text().trimmed(),
                                                       box(QStringLiteral("txt印件名稱1"))->text().trimmed()};
            return true;
        },
        true);
}

} // namespace orders
