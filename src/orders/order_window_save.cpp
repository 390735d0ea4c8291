// The order window's save and delete: the checks and questions on what is
// typed, then one call into the order's save or delete store, whose refusals
// are shown with the window's titles.

#include "accounting/posting.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "orders/order_delete.h"
#include "orders/order_locks.h"
#include "orders/order_quantities.h"
#include "orders/order_save.h"
#include "orders/order_window.h"
#include "stock/paper_issue.h"
#include "stock/paper_stock.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace orders {

namespace {

// The same texts as kEditMode and kAddMode, which the query code puts in Mode. Mode is compared
// with these here, so a change to one pair must be made to the other.
const QString kSaveEditMode = QStringLiteral("修改"), kSaveAddMode = QStringLiteral("新增");
// SaveOrder compares its kind with this text; any other kind is an ordinary save.
const QString kCopyKind = QStringLiteral("複製訂單");

void saveRefusal(const QString& text, const QString& title, ui::Icon icon, QWidget* parent) {
    ui::message({text, title, icon, false}, parent);
}

} // namespace

// Reads the screen afresh at each call, so a caller sees padding or corrections made just before.
// The order number, both dates and the customer code come trimmed and the rest as typed, which is
// why callers trim the paper name and weight themselves.
OrderFields OrderWindow::fieldsOnScreen() const {
    // Tries an edit box first, then a drop-down. A name that matches neither gives an empty string
    // without any error, so a renamed control would quietly empty its field.
    const auto v = [this](const char* name) {
        const QString n = QString::fromUtf8(name);
        if (QLineEdit* b = box(n)) return b->text();
        if (QComboBox* c = combo(n)) return c->currentText();
        return QString();
    };
    OrderFields f;
    f.訂單單號 = v("txt訂單單號").trimmed();
    f.接單日期 = v("txt接單日期").trimmed();
    f.下單號碼 = v("txt下單號碼");
    f.完工日期 = v("txt完工日期").trimmed();
    f.前單單號 = v("txt前單單號");
    f.客戶代號 = v("txt客戶代號").trimmed();
    f.印件名稱1 = v("txt印件名稱1");
    f.印件名稱2 = v("cbo印件名稱2");
    f.項目 = v("cbo項目");
    f.用紙數量1 = v("txt用紙數量1");
    f.用紙數量2 = v("txt用紙數量2");
    f.用紙種類1 = v("txt用紙種類1");
    f.用紙種類2 = v("cbo用紙種類2");
    f.開數1 = v("cbo開數1");
    f.開數2 = v("txt開數2");
    f.色數正 = v("cbo色數正");
    f.色數反 = v("cbo色數反");
    f.顏色 = v("cbo顏色");
    f.台數 = v("cbo台數");
    f.來紙尺寸 = v("cbo來紙尺寸");
    f.版別說明 = v("cbo版別說明");
    f.車別 = v("cbo車別");
    f.完工數量1 = v("cbo完工數量1");
    f.完工數量2 = v("txt完工數量2");
    f.單位 = label(QStringLiteral("lbl單位"))->text();
    f.版務 = v("cbo版務");
    // The array counts from 0 and the boxes from 1: txt備註1 fills 備註[0].
    for (int i = 0; i < 5; ++i)
        f.備註[size_t(i)] = box(QStringLiteral("txt備註%1").arg(i + 1))->text();
    f.廠商 = v("cbo廠商");
    f.裁切尺寸 = v("cbo裁切尺寸");
    f.版號 = v("txt版號");
    return f;
}

// The checks on what is typed, before anything is asked or written. The locks
// are read here too, so a refused user is not asked first; the save judges
// them again on the locked row.
bool OrderWindow::checkBeforeSave(bool copy) {
    const auto& st = app::state();
    // Locks are judged for an update alone, since a copy or a new order has no stored row of its
    // own yet. The row is found by ShownCode, the number of the order shown, not by what may have
    // been typed over it.
    if (!copy && Mode == kSaveEditMode) {
        const StoredOrderMarks marks = ReadStoredOrderMarks(ShownCode.trimmed());
        if (const auto rule = FirstRefusingRule(SaveLockRules(), marks, CurrentLockInputs())) {
            saveRefusal(OrderLockMessage(*rule), QStringLiteral("警告"), ui::Icon::Warning, this);
            return false;
        }
    }
    QLineEdit* number = box(QStringLiteral("txt訂單單號"));
    QLineEdit* orderDate = box(QStringLiteral("txt接單日期"));
    QLineEdit* finishDate = box(QStringLiteral("txt完工日期"));
    // Padding rewrites the boxes, so it comes before the date checks and before fieldsOnScreen
    // reads them.
    ui::PadControlDate(orderDate, 0);
    ui::PadControlDate(finishDate, 0);
    // A customer's code typed and not looked up yet is looked up now, or refused in its box.
    if (!ui::EndCodeEntries(this)) return false;
    // Read after EndCodeEntries, which may have just settled the code.
    const QString customer = customer_->code();
    // A new order may leave its number empty here: the store returns the number it saved under,
    // and SaveOrder puts that in the box.
    if (Mode == kSaveEditMode && number->text().trimmed().isEmpty()) {
        saveRefusal(QStringLiteral("「訂單單號」欄位不可為空白!"), QStringLiteral("錯誤"), ui::Icon::Error,
                    this);
        number->setFocus();
        return false;
    }
    if (customer.isEmpty() || orderDate->text().trimmed().isEmpty()) {
        saveRefusal(QStringLiteral("「客戶」、「接單日期」欄位不可為空白!"), QStringLiteral("錯誤"),
                    ui::Icon::Error, this);
        number->setFocus();
        return false;
    }
    for (const auto& [b, caption] : {std::pair{orderDate, "接單日期"}, std::pair{finishDate, "完工日期"}}) {
        if (core::CheckRocDate(b->text()) != 0) {
            saveRefusal(QStringLiteral("「%1」日期輸入錯誤!").arg(QString::fromUtf8(caption)),
                        QStringLiteral("錯誤"), ui::Icon::Warning, this);
            b->setFocus();
            b->selectAll();
            return false;
        }
    }
    if (core::LeadingNumber(combo(QStringLiteral("cbo台數"))->currentText()) == 0) {
        saveRefusal(QStringLiteral("「台數」不可為'0'!"), QStringLiteral("錯誤"), ui::Icon::Warning, this);
        return false;
    }
    // What the record works out from the paper fits its columns (the save refuses it again).
    const OrderFields typed = fieldsOnScreen();
    // A value here is the refusal text itself; an empty result means the figures fit.
    if (const auto unfit = UnfitComputedPaper({typed.用紙數量1, typed.用紙數量2, typed.開數2, typed.台數})) {
        saveRefusal(*unfit, QStringLiteral("訊息"), ui::Icon::Warning, this);
        return false;
    }
    const QString issue = box(QStringLiteral("txt出庫代號"))->text().trimmed();
    // The stock is checked just for an order with an issue number. A copy skips it, as the issue
    // on screen belongs to the order being copied.
    if (copy || issue.isEmpty()) return true;
    // The stock as it stands now; the save checks it again on the locked row.
    const OrderFields f = fieldsOnScreen();
    const QString category = box(QStringLiteral("txt紙品類別"))->text().trimmed();
    const auto stockNow = stock::LookupPaperStock(category, f.用紙種類2.trimmed(),
                                                  box(QStringLiteral("txt紙品尺寸"))->text().trimmed(),
                                                  f.用紙種類1.trimmed(), f.客戶代號);
    if (!stockNow) {
        saveRefusal(stock::PaperStockRefused(stock::PaperStockRefused::Reason::UnknownPaper).message(),
                    QStringLiteral("儲存錯誤"), ui::Icon::Error, this);
        return false;
    }
    const double need = core::LeadingNumber(f.用紙數量1) + core::LeadingNumber(f.用紙數量2);
    // True when the order still uses the paper handed over at its last save. For 公司紙 the name and
    // weight decide; for other categories the customer must be the same as well.
    const bool samePaper = f.用紙種類2.trimmed() == st.OrderContext.PaperNameFilter &&
                           f.用紙種類1.trimmed() == st.OrderContext.PaperWeightFilter &&
                           (category == QStringLiteral("公司紙") || f.客戶代號 == st.Lookup.DetailLookupKey);
    // For the same paper just the change counts, because the earlier pick is already out of stock.
    // With 100 in stock, 500 picked before and 550 needed now, 100 - 50 leaves 50 and passes; on a
    // different paper 100 - 550 is refused. A smaller need gives the difference back.
    const double remaining = *stockNow - (samePaper ? need - st.OrderContext.PaperPickQty : need);
    // Rounded to six places so that a tiny negative remainder of floating-point arithmetic counts
    // as zero and does not refuse the save.
    if (core::RoundHalfAway(remaining, 6) < 0) {
        saveRefusal(stock::PaperStockRefused(stock::PaperStockRefused::Reason::NotEnoughStock).message(),
                    QStringLiteral("警告"), ui::Icon::Warning, this);
        return false;
    }
    return true;
}

bool OrderWindow::confirmSave() {
    const auto& ctx = app::state().OrderContext;
    const double paper1 = core::LeadingNumber(box(QStringLiteral("txt用紙數量1"))->text());
    const double paper2 = core::LeadingNumber(box(QStringLiteral("txt用紙數量2"))->text());
    // Compared when at least one incoming figure is not zero; with both at zero there is nothing
    // to compare. Incoming 500 and 0 against typed 500 and 20 differ by the second figure.
    const bool paperDiffers = (ctx.PaperInValue1 != 0 || ctx.PaperInValue2 != 0) &&
                              (paper1 != ctx.PaperInValue1 || paper2 != ctx.PaperInValue2);
    // A new order is asked about a paper mismatch alone; without one it is saved with no question.
    if (Mode != kSaveEditMode)
        return !paperDiffers || ui::ask(QStringLiteral("來紙令數或放數不符合, 確定儲存此筆資料?"),
                                        QStringLiteral("詢問"), this);
    // Remembers whether a specific question was put. Answering yes to one also serves as the
    // general confirmation at the end, and a no to any of them stops the save.
    bool asked = false;
    const auto askIf = [&](bool condition, const QString& question) {
        if (!condition) return true;
        asked = true;
        return ui::ask(question, QStringLiteral("詢問"), this);
    };
    // Taken from the mark line on screen. In Qt isVisible() also needs the parents to be shown, so
    // this holds while the record page is up.
    const bool priced = line(QStringLiteral("lne批價"))->isVisible();
    const auto value = [this](const char* name) {
        const QString n = QString::fromUtf8(name);
        return core::LeadingNumber(box(n) ? box(n)->text() : combo(n)->currentText());
    };
    if (!askIf(paperDiffers, QStringLiteral("來紙令數或放數不符合, 確定更新此筆資料?"))) return false;
    if (!askIf(priced && value("txt印工台數") != value("cbo台數"),
               QStringLiteral("與批價台數不符合, 確定更新此筆資料?")))
        return false;
    if (!askIf(priced && value("txt印工數量") != value("txt完工數量2"),
               QStringLiteral("與批價數量不符合, 確定更新此筆資料?")))
        return false;
    return asked || ui::ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this);
}

// What the order's sub-forms are handed after a committed save.
void OrderWindow::takeSavedHandOver() {
    // Run after the store has committed. Done earlier, a refused save would leave the next stock
    // check counting a pick the stored order does not have.
    auto& st = app::state();
    const OrderFields f = fieldsOnScreen();
    st.OrderContext.CurrentOrderNo = f.訂單單號;
    st.OrderContext.OrderBillingMonth = f.接單日期;
    st.Lookup.DetailLookupKey = f.客戶代號;
    st.OrderContext.ExtraChargeText = label(QStringLiteral("lbl客戶簡稱"))->text().trimmed();
    // Name, weight, customer and quantity together are the base that checkBeforeSave measures the
    // next change against, so they must be updated as a set.
    st.OrderContext.PaperNameFilter = f.用紙種類2.trimmed();
    st.OrderContext.PaperWeightFilter = f.用紙種類1.trimmed();
    st.OrderContext.PaperPickQty = core::LeadingNumber(f.用紙數量1) + core::LeadingNumber(f.用紙數量2);
    // The next save sends this as the finish date the order was loaded with.
    LoadedFinishDate = f.完工日期;
}

// The quantity boxes read strictly, each refusal the only word and the clerk back in its box;
// `paperOnly` for the press hours, which work from the paper's figures alone.
bool OrderWindow::readQuantityBoxes(bool paperOnly) {
    // One row for each quantity box, in the order they are refused. The two rows marked as paper,
    // sheets and pieces per sheet, are the ones read when paperOnly is set.
    const struct {
        const char* name;
        const char* caption;
        bool negative; // as the box takes the minus key
        bool paper;    // a figure the press hours are worked out from
    } quantities[] = {{"txt用紙數量1", "來紙張數", false, true}, {"txt用紙數量2", "來紙張數(放數)", false, false},
                      {"txt開數2", "開數", false, true},         {"cbo色數正", "色數(正)", true, false},
                      {"cbo色數反", "色數(反)", true, false},     {"cbo台數", "台數", true, false},
                      {"txt完工數量2", "完工數量", false, false}};
    for (const auto& q : quantities) {
        if (paperOnly && !q.paper) continue;
        const QString name = QString::fromUtf8(q.name);
        // The color counts and plate sets are drop-downs, so a name that is no edit box is looked
        // up as one.
        QWidget* field = box(name) ? static_cast<QWidget*>(box(name)) : combo(name);
        if (!ui::ReadBoxNumber(field, QString::fromUtf8(q.caption), this, q.negative)) return false;
    }
    return true;
}

// Runs in a fixed order: quantity boxes, checks, questions, the store, the hand-over, then the
// message and the page. Each step before the store can end the save with nothing written.
void OrderWindow::SaveOrder(const QString& kind) {
    const bool copy = kind == kCopyKind;
    const auto& st = app::state();
    // A quantity box that holds no number is refused first, its refusal the only word; the
    // store reads them under the same names.
    if (!readQuantityBoxes(false)) return;
    // The checks read order marks and paper stock from the database, so they can fail as well as
    // refuse; a failure ends the save here.
    try {
        if (!checkBeforeSave(copy)) return;
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得紙品資料錯誤"), this);
        return;
    }
    // A copy is not asked about here, since these questions compare the order on screen with its
    // own incoming paper and pricing.
    if (!copy && !confirmSave()) return;

    OrderSaveRequest r;
    r.write.fields = fieldsOnScreen();
    // Copy is tested first because Mode may still say edit while a copy is being made.
    r.write.kind = copy ? OrderWrite::Copy : Mode == kSaveEditMode ? OrderWrite::Update : OrderWrite::New;
    // The number the order was shown under, which can differ from the one in fields when the
    // number box is unlocked.
    r.write.shownOrderNumber = ShownCode.trimmed();
    r.write.tempKey = st.OrderContext.TempTableName;
    r.write.copyNumber = st.CopyDialog.CopySourceKey;
    r.write.copyDate = st.CopyDialog.PickedDate;
    if (copy) r.write.copyProposal = copyProposal_;
    r.write.setting12 = st.SystemSettings.Setting12;
    // Without the unlocked number field the order keeps its number.
    r.numberUnlocked = CodeUnlocked;
    // Whatever the box holds is replaced by the shown number, so an update cannot rename an order
    // unless the field was unlocked.
    if (r.write.kind == OrderWrite::Update && !CodeUnlocked) r.write.fields.訂單單號 = ShownCode.trimmed();
    r.loadedFinishDate = LoadedFinishDate;
    r.issueNumber = box(QStringLiteral("txt出庫代號"))->text().trimmed();
    r.paperCategory = box(QStringLiteral("txt紙品類別"))->text().trimmed();
    r.paperSize = box(QStringLiteral("txt紙品尺寸"))->text().trimmed();
    r.billingMonth = box(QStringLiteral("txt請款年月"))->text().trimmed();
    r.locks = CurrentLockInputs();
    // The address of a member, so it stays valid throughout the call. New orders and copies have
    // no loaded state to hand over.
    if (r.write.kind == OrderWrite::Update) r.asLoaded = &asLoaded_;

    // A copy gets the update title even when started in add mode.
    const QString failTitle =
        Mode == kSaveAddMode && !copy ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤");
    QString saved;
    {
        // The block ends the busy cursor before the success messages below. Each handler ends it
        // by hand, as its message opens while the block is still open.
        ui::BusyCursor busy;
        try {
            // The specific refusals are caught ahead of db::Error, so one derived from it would
            // still get its own title and icon. A new handler belongs above that last one.
            saved = SaveOrderRecord(r);
        } catch (const OrderLocked& e) {
            busy.done();
            return saveRefusal(e.message(), QStringLiteral("警告"), ui::Icon::Warning, this);
        } catch (const stock::PaperStockRefused& e) {
            busy.done();
            return saveRefusal(e.message(), e.title(),
                               e.reason() == stock::PaperStockRefused::Reason::UnknownPaper
                                   ? ui::Icon::Error
                                   : ui::Icon::Warning,
                               this);
        } catch (const OrderNumberTaken& e) {
            busy.done();
            return saveRefusal(e.message(), failTitle, ui::Icon::Error, this);
        } catch (const OrderSaveRefused& e) {
            busy.done();
            box(QStringLiteral("txt訂單單號"))->setFocus();
            return saveRefusal(e.message(), QStringLiteral("錯誤"), ui::Icon::Error, this);
        } catch (const accounting::PostingRefused& e) {
            busy.done();
            return saveRefusal(e.message(), failTitle, ui::Icon::Warning, this);
        } catch (const db::StaleRecord& e) {
            busy.done();
            return saveRefusal(e.message(), failTitle, ui::Icon::Error, this);
        } catch (const OrderSettled& e) {
            busy.done();
            return saveRefusal(e.message(), failTitle, ui::Icon::Warning, this);
        } catch (const db::Error& e) {
            busy.done();
            return saveRefusal(e.text(), failTitle, ui::Icon::Error, this);
        }
    }
    // Set before the hand-over, which reads the order number back from this box. For a copy the
    // box still belongs to the source order, and ShowOrder brings up the new one.
    if (!copy) box(QStringLiteral("txt訂單單號"))->setText(saved);
    takeSavedHandOver();
    if (copy) {
        ui::inform(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
        ShowOrder(saved);
    } else if (Mode == kSaveAddMode) {
        ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        ShowOrder(saved);
    } else {
        ui::inform(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
        // With the number unlocked the order may now have another number, so it is loaded again
        // under the saved one. Otherwise the page already shows what was saved and is just marked
        // clean.
        if (CodeUnlocked)
            ShowOrder(saved);
        else
            markRecordClean();
    }
}

void OrderWindow::DeleteOrder(const QString& orderNumber) {
    const QString no = orderNumber.trimmed();
    try {
        // Judged before the question, so a user is not asked to confirm a delete that the locks
        // refuse.
        const StoredOrderMarks marks = ReadStoredOrderMarks(no);
        if (const auto rule = FirstRefusingRule(DeleteLockRules(), marks, CurrentLockInputs()))
            return saveRefusal(OrderLockMessage(*rule), QStringLiteral("警告"), ui::Icon::Warning, this);
    } catch (const db::Error& e) {
        return saveRefusal(e.text(), QStringLiteral("刪除錯誤"), ui::Icon::Error, this);
    }
    if (!ui::ask(QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("刪除詢問"), this)) return;
    {
        ui::BusyCursor busy;
        try {
            // The lock inputs are taken again here, since time has passed while the question was
            // open; a lock found now arrives as OrderLocked.
            DeleteOrderRecord(no, CurrentLockInputs());
        } catch (const OrderLocked& e) {
            busy.done();
            return saveRefusal(e.message(), QStringLiteral("警告"), ui::Icon::Warning, this);
        } catch (const db::Error& e) {
            busy.done();
            // Refusals speak for themselves; a database failure adds the driver's words.
            return saveRefusal(e.driverText().isEmpty() ? e.message() : e.text(), QStringLiteral("刪除錯誤"),
                               ui::Icon::Error, this);
        }
    }
    ui::inform(QStringLiteral("資料刪除完畢!"), QStringLiteral("資料刪除"), this);
    // Reached after a completed delete alone; a refusal, a failure or a no returns earlier and
    // leaves the order on the page.
    EditOrder();
}

} // namespace orders
