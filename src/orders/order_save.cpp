/*
 * Saves an order in one transaction and reruns the whole save when another station got in the way.
 * SaveOrderRecord loops over saveOrderOnce, which checks the fields first, then locks the
 * customer, compares an edited order with its loaded state, moves the referencing rows, writes the
 * order row and lastly settles paper issue, billing and vouchers. Later steps use the number that
 * WriteOrderRecord returns, because a new order may have none until then.
 */
#include "orders/order_save.h"

#include "billing/receivable_ledger.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "db/numbering.h"
#include "orders/order_paper_stock_store.h"
#include "orders/order_postings.h"
#include "orders/order_references.h"
#include "stock/paper_issue.h"

namespace orders {

namespace {

bool orderStored(const QString& number) {
    return db::scalar(QStringLiteral(R"(SELECT 1 FROM "訂單作業" WHERE "訂單單號" = ?)"), {number}).isValid();
}

stock::PaperIssue issueOfOrder(const OrderSaveRequest& r, const OrderFields& f, const QString& number) {
    stock::PaperIssue i;
    i.issueNumber = r.issueNumber.trimmed();
    i.date = f.接單日期.trimmed();
    i.kind = {r.paperCategory.trimmed(), f.用紙種類2.trimmed(), r.paperSize.trimmed(), f.用紙種類1.trimmed(),
              f.客戶代號.trimmed()};
    // Both quantity boxes count towards one issue: 500 and 20 issue 520.
    i.quantity = core::Exact::leading(f.用紙數量1) + core::Exact::leading(f.用紙數量2);
    i.orderNumber = number;
    return i;
}

// The customer and the dates as the window checks them, for any caller.
void refuseBadDates(const OrderFields& f) {
    if (f.客戶代號.trimmed().isEmpty() || f.接單日期.trimmed().isEmpty())
        throw OrderSaveRefused(QStringLiteral("「客戶」、「接單日期」欄位不可為空白!"));
    for (const auto& [date, caption] :
         {std::pair{&f.接單日期, "接單日期"}, std::pair{&f.完工日期, "完工日期"}})
        if (core::CheckRocDate(date->trimmed()) != 0)
            throw OrderSaveRefused(QStringLiteral("「%1」日期輸入錯誤!").arg(QString::fromUtf8(caption)));
}

QString saveOrderOnce(const OrderSaveRequest& r) {
    refuseBadDates(r.write.fields);
    // The quantity and text checks run before the transaction opens, so a refusal here has nothing
    // to roll back.
    const OrderFields f = WithStoredQuantities(r.write.fields);
    CheckOrderTexts(f);
    db::Transaction tx;
    const OrderWrite kind = r.write.kind;
    const QString oldNo = r.write.shownOrderNumber.trimmed();
    // A copy's number comes from its dialog, the others' from the field. Only a new order may go
    // on with it empty; WriteOrderRecord then draws one.
    const QString typed = kind == OrderWrite::Copy ? r.write.copyNumber.trimmed() : f.訂單單號.trimmed();
    OrderBilling billed; // an edit's months as billed before it

    // The order is written under the customer on screen: it must be there.
    const QString customer = f.客戶代號.trimmed();
    // The held customers also supply the short name for the voucher descriptions further down.
    const masters::LockedCustomers held =
        LockOrderCustomers(kind == OrderWrite::Update ? oldNo : QString(), {customer});
    held.require({customer}, QStringLiteral("訂單"));
    if (kind == OrderWrite::Update) {
        if (!CheckOrderLocks(oldNo, SaveLockRules(), r.locks).found)
            throw db::StaleRecord(QStringLiteral("此筆訂單已被其他使用者刪除, 無法更新!"));
        GuardOrderSnapshot(oldNo, OrderSaveScope(), r.asLoaded);
        // Read while the rows still stand under the old number; StoreOrderBilling gets the result
        // after the move, under the new one.
        billed = ReadOrderBilling(oldNo);
        if (typed.isEmpty()) throw OrderSaveRefused(QStringLiteral("「訂單單號」欄位不可為空白!"));
    }
    if (kind == OrderWrite::Copy && typed.isEmpty())
        throw OrderSaveRefused(QStringLiteral("「訂單單號」欄位不可為空白!"));
    // A typed number that another order holds is refused before anything moves.
    if (!typed.isEmpty() && typed != oldNo && !CopyDrawsProposal(r.write) && orderStored(typed))
        throw OrderNumberTaken();

    // References move before the order row is rewritten. RefreshOrderReferences runs even when the
    // number stays the same, since the finish date, customer or job title may have changed.
    if (kind == OrderWrite::Update) {
        if (r.numberUnlocked && typed != oldNo) RefuseSettledOrder(oldNo, SettledAction::Renumber);
        if (r.numberUnlocked) RenumberOrderRows(oldNo, typed);
        RefreshOrderReferences(
            oldNo, typed, {f.完工日期.trimmed(), customer, held.shortName(customer), f.印件名稱1.trimmed()});
    }

    QString number;
    try {
        // From here on `number` is the one to use: for a new order it may have been drawn just
        // now. An exhausted serial is turned into the refusal shown for a blank number.
        number = WriteOrderRecord(r.write);
    } catch (const db::SerialOverflow&) {
        throw OrderSaveRefused(QStringLiteral("「訂單單號」欄位不可為空白!"));
    }

    // A copy issues no paper, even if the request carries an issue number. The issue names the
    // order, so it has to follow the write.
    if (kind != OrderWrite::Copy && !r.issueNumber.trimmed().isEmpty()) {
        const stock::PaperIssue issue = issueOfOrder(r, f, number);
        CheckPaperIssueTexts(number, issue);
        stock::Reissue(issue);
    }

    if (kind == OrderWrite::Update) {
        billing::EnsureReceivableRow(customer, r.billingMonth.trimmed());
        // Another customer takes the order's billing with it, under its number now.
        billed.orderNo = number;
        StoreOrderBilling(billed, SettledAction::ChangeCustomer);
        // Only a change between empty and filled posts or removes vouchers. Moving from one date
        // to another takes neither branch, because RefreshOrderReferences has already given the
        // vouchers the new date.
        const QString loaded = r.loadedFinishDate.trimmed(), now = f.完工日期.trimmed();
        if (loaded.isEmpty() && !now.isEmpty())
            PostOrderVouchers(number, now);
        else if (!loaded.isEmpty() && now.isEmpty())
            RemoveOrderVouchers(number);
    }
    // The new snapshot waits in a local until the commit succeeds. Were it put into the caller's
    // copy earlier, a rerun after a failed commit would compare the stored order with a state that
    // was rolled back.
    OrderSnapshot stored;
    if (kind == OrderWrite::Update && r.asLoaded) RetakeOrderSnapshot(number, OrderSaveScope(), &stored);
    tx.commit();
    if (kind == OrderWrite::Update && r.asLoaded) *r.asLoaded = stored;
    return number;
}

} // namespace

bool IsTransientSaveError(const db::Error& e) {
    if (db::isDuplicateKey(e)) return true;
    const QString code = e.nativeCode();
    // PostgreSQL: serialization failure, deadlock; SQLite: busy, locked.
    return code == u"40001" || code == u"40P01" || code == u"5" || code == u"6";
}

QString SaveOrderRecord(const OrderSaveRequest& request) {
    // Each pass repeats every check and read, so a rerun sees what the other station committed.
    // The twentieth failure is passed on.
    for (int attempt = 1;; ++attempt) {
        try {
            return saveOrderOnce(request);
        } catch (const OrderLocked&) {
            // The named refusals are caught ahead of db::Error so that they leave at once and skip
            // the retry test. By the time that test runs, the transaction of saveOrderOnce has
            // been unwound; one still open belongs to the caller, and the error goes to it.
            throw;
        } catch (const OrderNumberTaken&) {
            throw;
        } catch (const OrderSaveRefused&) {
            throw;
        } catch (const OrderSettled&) {
            throw;
        } catch (const db::Error& e) {
            // Refusals (stock, postings, stale rows) carry no native code and end here.
            if (attempt >= kOrderSaveAttempts || db::inTransaction() || !IsTransientSaveError(e)) throw;
        }
    }
}

} // namespace orders
