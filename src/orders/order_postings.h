#pragma once
// The automatic vouchers of an order: printing work, the two extra charges and
// finishing work sold ("銷", "另收", "輪轉", "頭手"), and finishing work bought
// ("加工"), each kept under its prefix + the order number through the journal's
// one posting routine, inside the caller's transaction. Amounts and the tax
// rate are read from the stored order and customer, never from a window.

#include "accounting/posting.h"

#include <QString>
#include <QVector>

namespace orders {

struct OrderVoucherKind {
    QString prefix; // 單號 = prefix + order number
    QString suffix; // the descriptions' tail (",印工")
    bool purchase = false;
};
// In the order they are posted.
const QVector<OrderVoucherKind>& OrderVoucherKinds();

// The description of a kind's lines: number, customer short name and suffix;
// finishing work bought names no customer.
QString OrderVoucherDescription(const OrderVoucherKind& kind, const QString& orderNo,
                                const QString& shortName);

// A sale of `amount` at the customer's rate (percent): 應收帳款 the amount plus
// TaxOf(amount, rate) against 銷貨收入 and, when the tax is not 0, 銷項稅額, so
// the voucher balances in cents. Automatic pricing posts its "銷" voucher with it.
accounting::Posting SalesVoucherPosting(const QString& key, const QString& date, const QString& description,
                                        double amount, double ratePercent);

// The postings of every kind whose amount in the stored order is not 0, dated
// `date`. Throws db::Error when the order is not stored.
QVector<accounting::Posting> OrderVoucherPostings(const QString& orderNo, const QString& date);

// Posts (or replaces, keeping their IDs) the order's vouchers; a kind whose
// amount is now 0 loses its voucher. Audited vouchers that would change are
// refused (accounting::PostingRefused).
void PostOrderVouchers(const QString& orderNo, const QString& date);
// Removes the five vouchers of an order; refuses an audited one.
void RemoveOrderVouchers(const QString& orderNo);
// Carries the vouchers of `oldNo` over to `newNo`: 單號, DATE and the
// descriptions. IDs, accounts and amounts stay; an audited voucher may only be
// left as it is. The descriptions copy the short name of `customer`.
void RefreshOrderVouchers(const QString& oldNo, const QString& newNo, const QString& date,
                          const QString& customer, const QString& shortName);

} // namespace orders
