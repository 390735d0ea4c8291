#pragma once
// The contract job of an order (finishing work done by outside vendors): its
// header 訂單頭手, its item lines 訂單明細, and the one save that writes them with
// the order's amounts, the ledger rows and the "頭手" sale and "加工" purchase
// vouchers. Everything the save depends on is read from the stored order inside
// its transaction, never from what a window happens to show.

#include "core/money.h"
#include "orders/order_guard.h"
#include "orders/order_locks.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace orders {

// One item line as the grid holds it: texts, numbers read by their leading value.
struct ContractJobLine {
    QString item, content, quantity, unit, unitPrice, amount, vendorCode, vendorName, payMonth;
};

struct ContractJobHeader {
    QString salesCode, salesName; // name empty: the code found nobody and is saved empty
    QString pieceName, quantity, unit, unitPrice, subtotal, finishedSize, remark, billingMonth;
};

// What the job reads of its stored order and customer.
struct ContractJobOrder {
    bool found = false;
    QString finishDate; // 完工日期: the vouchers' date
    QString takenDate;  // 接單日期: base of the vendors' payment month
    QString pieceName;  // 印件名稱1
    QString customer, customerShortName, closingDay;
    double customerTaxPercent = 0; // 客戶資料.發票稅率
    bool notPriced = false;        // 頭手批價 "Y"
};
ContractJobOrder ReadContractJobOrder(const QString& orderNo);

struct ContractJob {
    ContractJobOrder order;
    bool stored = false; // a 訂單頭手 row exists
    ContractJobHeader header;
    QVector<ContractJobLine> lines;
    OrderSnapshot asLoaded; // the stored job and the order's job columns, for the save to compare
};
// The job of an order; one never saved gets the order's job name and the
// billing month of its completion date under the customer's closing day.
ContractJob LoadContractJob(const QString& orderNo);

// Vendor cost totals over the lines that carry a vendor code: 合計, the vendors'
// tax line by line, 總計 = 合計 + 稅額.
struct CostTotals {
    core::Exact total, tax, grand;
};
using VendorRateOf = std::function<double(const QString& vendorCode)>; // 發票稅率 in percent
CostTotals ComputeCostTotals(const QVector<ContractJobLine>& lines, const VendorRateOf& rateOf);
// A line's amount and the job's subtotal: quantity × unit price in whole units.
core::Exact ContractJobAmount(const core::Exact& quantity, const core::Exact& unitPrice);
// The rate of a vendor from 廠商資料 (0 for an unknown vendor or an empty rate).
double VendorTaxPercent(const QString& vendorCode);

// Record lookups by code or name: the first matching row, empty when none.
// Vendor: 廠商代號, 廠商簡稱, 電話1, 發票稅率, 聯絡人, 結帳日. Staff: 業務員代號, 業務員名稱.
QStringList FindVendorByCodeOrName(const QString& text);
QStringList FindStaffByCodeOrName(const QString& text);
// The phrases (內容) of one category, in 代號 order.
QStringList PhrasesOf(const QString& category);

// A save refused before anything was written; message() is the window's text.
class ContractJobRefused : public db::Error {
public:
    enum Reason { Locked, BillingMonth };
    ContractJobRefused(Reason reason, const QString& message) : db::Error(message), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// The refusal text of a lock rule as the contract job words it.
QString ContractJobLockMessage(OrderLockRule rule);

// What the save wrote into the order, for the order window to show.
struct ContractJobResult {
    double subtotal = 0, quantity = 0;
    CostTotals costs;
    bool contractWork = false;                // lne加工: lines or an amount
    QString saleVoucherId, purchaseVoucherId; // empty when none is posted
};

// Saves the job in one transaction (retried when another station took a ledger
// row or voucher number first). Throws ContractJobRefused for a lock or a bad
// billing month, db::StaleRecord when the stored job differs from `asLoaded`
// (which then becomes what was stored), OrderSettled for a changed amount or
// month of a job a receipt settled or an invoice names, or one leaving a month
// billed less than it received, core::AmountRefused for a quantity, price or
// amount that is not a number or is negative,
// accounting::PostingRefused or db::Error otherwise; nothing is written then.
ContractJobResult SaveContractJob(const QString& orderNo, const ContractJobHeader& header,
                                  const QVector<ContractJobLine>& lines, const OrderLockInputs& locks,
                                  OrderSnapshot* asLoaded = nullptr);

} // namespace orders
