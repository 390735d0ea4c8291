#pragma once
// Purchases (材料入庫資料 with its lines 材料入庫明細): numbers, reading, totals, and the
// save and delete that receive materials into stock, make the vendor's paid-ledger row
// and post the "進" voucher, each one transaction.

#include "core/money.h"
#include "db/db.h"
#include "db/record_order.h"
#include "db/list_rows.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace stock::purchases {

// The first six columns of 材料入庫明細, in table order.
struct PurchaseLine {
    QString code;      // 材料代號
    QString name;      // 材料名稱
    QString quantity;  // 數量, numeric text
    QString unit;      // 單位
    QString unitPrice; // 單價, numeric text
    QString amount;    // 小計, numeric text
    bool operator==(const PurchaseLine&) const = default;
};

struct Purchase {
    QString number;       // 入庫單號 (採購單號)
    QString date;         // 日期, ROC YYYMMDD
    QString vendor;       // 廠商代號
    QString phone;        // 聯絡電話
    QString staffCode;    // 業務員代號
    QString staffName;    // 業務員名稱
    QString invoiceNo;    // 發票號碼
    QString billingMonth; // 請款年月 (付款年月), ROC YYYMM or empty
    QString remark;       // 備註
    double total = 0, tax = 0, grandTotal = 0; // 合計, 稅額, 總計
    QString debitCode, debitName, creditCode, creditName;
    QVector<PurchaseLine> lines;

    // The vendor as the vendor master has it now (not stored with the purchase);
    // empty when the vendor row is gone.
    QString vendorName; // 廠商簡稱
    double vendorRate = 0; // 發票稅率, percent
    QString closingDay;    // 結帳日

    // The stored fields and lines alike (the vendor's master values are not compared).
    bool sameStored(const Purchase& other) const;
};

// 合計 = Σ 小計, 稅額 = core::TaxOf(合計, rate), 總計 = 合計 + 稅額.
struct PurchaseTotals {
    core::Exact total, tax, grandTotal;
};
PurchaseTotals ComputePurchaseTotals(const QVector<PurchaseLine>& lines, double ratePercent);
// A line's 小計: quantity × unit price in whole units.
core::Exact PurchaseLineSubtotal(const core::Exact& quantity, const core::Exact& unitPrice);

// The next number of this month: ROC year and month of today, then a 4-digit serial
// after the greatest numeric one. Throws db::SerialOverflow after 9999.
QString NextPurchaseNo();

// The purchases by number: the window's moves follow it.
db::RecordOrder PurchaseRecordOrder();

// The stored purchase with its lines by 序 and its vendor (left join: a purchase whose
// vendor row is gone still loads, with an empty vendorName); nullopt when missing.
std::optional<Purchase> LoadPurchase(const QString& number);

// The accounts of the latest purchase by date and number, as stored (empty stays
// empty); 5201 進貨 and 2201 應付帳款 when there is no purchase.
struct PurchaseAccounts {
    QString debitCode, debitName, creditCode, creditName;
};
PurchaseAccounts LoadPreviousAccounts();

// The vendor whose code or short name equals the text (the first found).
struct VendorHit {
    QString code, shortName, phone, contact, closingDay;
    double rate = 0;
};
std::optional<VendorHit> FindVendor(const QString& text);

enum class SaveKind { New, Edit, Copy };

// One refusal of the save, in the order the window runs them.
struct PurchaseCheck {
    QString message, title;
    QString focus;       // objectName of the field that takes the focus
    bool warning = true; // icon: warning, else error
    bool selectText = false;
};

// A save or delete refused before anything was written.
class PurchaseRefused : public db::Error {
public:
    explicit PurchaseRefused(const PurchaseCheck& c) : db::Error(c.message), check(c) {}
    PurchaseCheck check;
};

// The checks on the purchase as typed: number (editing), vendor, date (an empty date
// too), payable month; then, editing, the rule "filled payable month locks" of the
// purchase as loaded when `lockBilled` (Setting7 "1"). The first failing one.
std::optional<PurchaseCheck> CheckPurchase(const Purchase& p, SaveKind kind, const Purchase* asLoaded,
                                           bool lockBilled);
PurchaseCheck BilledLockCheck();

struct PurchaseSave {
    SaveKind kind = SaveKind::New;
    QString oldNumber;                  // editing: the number as stored
    const Purchase* asLoaded = nullptr; // editing: the purchase as the window read it
    QString proposedNumber;             // new or copy: a number drawn anew when left as proposed
    bool lockBilled = false;            // Setting7 "1"
};

// Writes the purchase in one transaction (rerun when another station took a drawn
// number or the ledger row first): totals recomputed, header and lines (序 1…n), stock
// of the stored lines taken back out and the new lines put in, the paid-ledger row and
// the "進" voucher. Returns the purchase as stored. Throws PurchaseRefused (a check, or
// the stored payable month under lockBilled), db::StaleRecord, db::SerialOverflow,
// accounting::PostingRefused, db::Error "採購單號重複!" for a typed number in use,
// core::AmountRefused for a line's number that is not a number (nothing written).
Purchase SavePurchase(const Purchase& purchase, const PurchaseSave& how);

// Removes the purchase, takes its stored lines out of stock and removes its voucher, in
// one transaction; the paid-ledger row stays. False when there was no such purchase.
bool DeletePurchase(const QString& number, bool lockBilled);

// The query page: one row per purchase line (a purchase without lines once), of the
// purchases whose vendor is stored, newest number first, then 序. The condition's field
// (or either of two) contains the text, a NULL read as empty text; every condition but
// the invoice number also keeps the dates from and to, compared as text. Columns 採購單號,
// 日期, 廠商, 材料代號, 材料名稱, 數量, 單價, 小計, 付款月, 發票號碼, H入庫單號.
enum class PurchaseCondition { Number, Vendor, MaterialCode, MaterialName, InvoiceNo, Staff };
struct PurchaseSelection {
    QString sql;
    QVariantList args;
};
PurchaseSelection PurchaseQuerySelect(PurchaseCondition c, const QString& text, const QString& dateFrom,
                                      const QString& dateTo);

// The same rows a page at a time, for the list: the first `pageRows` read now, the rest
// handed on through `rows.more` as the list is scrolled; `count` is all of them.
struct PurchaseQueryPage {
    db::ListRows rows;
    int count = 0;
};
PurchaseQueryPage PurchaseQueryRows(PurchaseCondition c, const QString& text, const QString& dateFrom,
                                    const QString& dateTo, int pageRows = 200);

QString PurchaseGoneMessage();
QString DuplicateNumberMessage(); // "採購單號重複!"
QString VoucherKey(const QString& number); // "進" + number

} // namespace stock::purchases
