#pragma once
// Printing-work pricing of an order: the charged quantity in its unit, the unit
// price from the customer's bands, the amount, and the one save of a priced
// order (order amount and date, 訂單印工, the "訂單" billing line, the
// receivable row, the price write-back and the "銷" voucher). The pricing
// window and the order window's automatic pricing both price through here, so
// one order never gets two amounts by two roads.

#include "accounting/posting.h"
#include "core/money.h"
#include "db/db.h"
#include "orders/order_guard.h"
#include "orders/order_locks.h"

#include <QString>
#include <optional>

namespace orders {

// --- units ---

// The price-list kind of a pricing unit: "千車" -> "千車計", "令" -> "令　數"
// (U+3000 between), "車" -> "車"; any other text -> "". Compared exactly.
QString PriceKindOfUnit(const QString& unit);
// The pricing unit of a kind (the inverse); "" for a text that is no kind.
QString UnitOfPriceKind(const QString& kind);

// The order's paper values the conversion reads, as numbers.
struct PaperQuantities {
    double sheets = 0;         // 用紙數量1
    double piecesPerSheet = 0; // 開數2
    double forms = 0;          // 台數 of the order
};

// The charged quantity of a unit as number text: 千車 = 開數2 × 用紙數量1 ÷ 1000,
// 令 = 用紙數量1 ÷ 500, 車 = 開數2 × 用紙數量1, each then ÷ 台數 only when 台數 ≥ 1;
// rounded to `thousandsFormat` ("0.00" or "0.000") for 千車 and to three places
// for the others. nullopt for a text that is none of the three units.
std::optional<QString> OrderQuantityInUnit(const QString& unit, const PaperQuantities& paper,
                                           const QString& thousandsFormat);

// Decimal places of a format "0", "0.0", "0.00", "0.000" (anything else: 2).
int DecimalsOfFormat(const QString& format);

// --- prices ---

// The unit price of the first band (by 序) of the customer's list, else of the
// standard list "0000", that holds the quantity (both ends included) for the
// print size and kind. nullopt: no band at all (the price box stays empty).
std::optional<double> PriceByQuantityBand(const QString& customer, const QString& kind, double quantity,
                                          const QString& printSize);

// A customer's cash-discount rate in percent of the full price; an empty or
// unreadable rate counts as 100 (full price), never as 0.
double PricePercentOf(const QVariant& storedRate);

struct PriceInputs {
    QString frontColours, backColours; // as typed: both "0" leaves the factor out, both empty gives 0
    double forms = 0, quantity = 0, unitPrice = 0;
    QString unit;              // "車" divides by 1000
    double pricePercent = 100; // the customer's cash-discount rate
};
// The printing-work amount in whole units: price × colours × forms × quantity
// (forms and quantity only when ≥ 1), ÷ 1000 for "車", × percent / 100, then the
// two-step rounding of WholeAmount.
core::Exact PriceAmount(const PriceInputs& in);
// Two decimals first, then whole units: 1234.496 -> 1234.50 -> 1235; 1234.494 -> 1234.
core::Exact WholeAmount(const core::Exact& amount);

// --- billing month ---

// A four-digit month gets its leading zero; other texts stay.
QString PadBillingMonth(const QString& month);
// True for an empty month or a valid five-digit ROC month.
bool BillingMonthValid(const QString& month);

// --- the stored pricing ---

// The texts of a pricing as the window holds them (numbers read leniently).
struct PricingFields {
    QString 正色, 反色, 台數, 計價數量1, 計價數量2, 單價, 印工小計, 請款年月;
    std::optional<QString> 發票號碼; // nullopt keeps the stored number (automatic pricing)
    QString 原台數, 顯示原台數;
};

// What the pricing window loads: the stored order's job and the customer.
struct PricingOrder {
    bool found = false;
    QString 客戶代號, 客戶簡稱, 印件名稱1, 開數1, 版別說明, 來紙尺寸, 用紙種類1, 用紙種類2;
    QString 完工日期, 色數正, 色數反, 台數, 完工數量1, 完工數量2, 用紙數量1, 開數2, 印工批價;
    QString 聯絡人, 電話1, 結帳日;
    double taxRatePercent = 0; // 發票稅率
    double pricePercent = 100; // 現金折扣率
};
PricingOrder ReadPricingOrder(const QString& orderNo);

struct StoredPricing {
    bool found = false;  // the order has a 訂單印工 row
    bool priced = false; // found, and 單價 or 印工小計 not 0
    PricingFields fields;
    bool hasContractLines = false, hasExtra1 = false, hasExtra2 = false;
    OrderSnapshot asLoaded; // what the pricing save compares (PricingScope)
};
StoredPricing ReadStoredPricing(const QString& orderNo);
// The order's amount, work date, flag and printing-work row: what a pricing save compares.
const OrderScope& PricingScope();

// The open amount of a customer: the sum of 未收金額 of 訂單未銷明細 over that
// customer's rows; nullopt while the view does not exist.
std::optional<double> CustomerOpenAmount(const QString& customer);

// A save refused before anything was written; message() is the text to show.
class PricingRefused : public db::Error {
public:
    PricingRefused(const QString& message, const QString& title) : db::Error(message), title_(title) {}
    QString title() const { return title_; }

private:
    QString title_;
};

// Inside a save's transaction: the audited lock (Setting14) and the audited
// right, from the stored order read locked; PricingRefused with the pricing
// windows' wording. Returns the marks read.
StoredOrderMarks CheckPricingLocks(const QString& orderNo, const OrderLockInputs& locks);

// What the postings of an order's charges read of the stored order.
struct StoredOrderHead {
    QString customer, shortName, jobName, printSize;
    double taxRatePercent = 0; // 發票稅率 of the order's customer
};
StoredOrderHead ReadOrderHead(const QString& orderNo);

// The sales voucher of an order's charges under prefix + order number: the
// receivable against sales and TaxOf(amount, rate) output tax, so the sides
// balance with decimals too. No lines (the voucher goes) for an empty date or 0.
accounting::Posting OrderSalesPosting(const QString& prefix, const QString& text, const QString& orderNo,
                                      const StoredOrderHead& head, const QString& date, double amount);

struct PricingSave {
    QString orderNo;
    PricingFields fields;
    QString workDate;           // the order's 完工日期 and the voucher's date; empty posts nothing
    bool writeBackPrice = true; // the window, unless Setting9 is "1"
    OrderLockInputs locks;
    bool onlyWhenNotPriced = false; // automatic pricing: an order priced meanwhile is left alone
    // The window's copy of the stored pricing: compared before anything is
    // written (db::StaleRecord), then replaced by what the save stored.
    OrderSnapshot* asLoaded = nullptr;
};

// The one save of a priced order, one transaction (rerun when another station
// took the voucher number first). The locks are judged from the stored order;
// the customer, its tax rate, the job name and print size are read from the
// stored order too. Throws core::AmountRefused for a figure that is not a number
// (or negative: the window's boxes take no minus; 原台數 may be), PricingRefused for
// a bad billing month and a lock,
// accounting::PostingRefused for a voucher the journal refuses (audited,
// missing account), db::StaleRecord when another station changed the pricing,
// OrderSettled when it would change a billing line a receipt settled or an
// invoice names, or leave a month billed less than it received, db::Error
// otherwise; nothing is written then. Returns false only when
// onlyWhenNotPriced found the order priced (nothing written).
bool SaveOrderPricing(const PricingSave& save);

// --- automatic pricing ---

struct AutoPricingInputs {
    QString setting2; // "1": 台數 not rounded
    OrderLockInputs locks;
};
enum class AutoPriced { Priced, NoPrice, AlreadyPriced };
// Prices a stored order finished on `finishDate` from its customer's list:
// quantity and kind from 完工數量2/完工數量1, colours from 色數正/色數反 (blank is
// 0), 台數 rounded unless setting2 is "1", billing month by the customer's
// closing day. NoPrice: no band or a price of 0, nothing written.
AutoPriced AutoPriceOrder(const QString& orderNo, const QString& finishDate, const AutoPricingInputs& in);

// --- pricing flags ---

// The two "not to be priced" flags of an order; the column comes from this list,
// never from text handed around.
enum class PricingFlag { Printing /* 印工批價 */, Contract /* 頭手批價 */ };
QString PricingFlagColumn(PricingFlag flag);
// The stored flag is "Y" (trimmed); nullopt for an order not stored.
std::optional<bool> ReadPricingFlag(const QString& orderNo, PricingFlag flag);
// Writes "Y" or "N" in one transaction, after the priced lock, the audited lock
// and the audited right judged from the stored order (PricingRefused with the
// dialog's text). An order not stored writes nothing. With `asLoaded` (the flag
// as the dialog read it) a stored flag another station changed meanwhile
// throws db::StaleRecord; a flag that leaves a month billed less than it
// received throws OrderSettled.
void SavePricingFlag(const QString& orderNo, PricingFlag flag, bool notPriced, const OrderLockInputs& locks,
                     std::optional<bool> asLoaded = std::nullopt);

} // namespace orders
