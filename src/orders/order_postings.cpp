/*
 * Turns the amounts of a stored order into double-entry journal postings and keeps the journal in
 * step with them. OrderVoucherPostings reads one order row and builds the lines; PostOrderVouchers
 * hands each posting to the journal and withdraws the kinds that have none. Removal and
 * renumbering work from the voucher keys, without reading the order. The functions share one table
 * of kinds, whose sequence also fixes which query column belongs to which sales kind.
 */
#include "orders/order_postings.h"

#include "core/money.h"
#include "db/db.h"

#include <algorithm>

namespace orders {

namespace {

accounting::VoucherSide postingSide(const char* code, double amount, const QString& description) {
    return {QString::fromLatin1(code), amount, description, {}};
}

} // namespace

// The position of a sales kind is the index of its subtotal in the query of OrderVoucherPostings,
// 0 for 銷 up to 3 for 頭手. Reordering the table or adding a sales kind must change that SELECT as
// well, and RefreshOrderVouchers has one placeholder per kind in its three IN lists.
const QVector<OrderVoucherKind>& OrderVoucherKinds() {
    static const QVector<OrderVoucherKind> kinds{
        {QStringLiteral("銷"), QStringLiteral(",印工"), false},
        {QStringLiteral("另收"), QStringLiteral(",另收"), false},
        {QStringLiteral("輪轉"), QStringLiteral(",輪轉台"), false},
        {QStringLiteral("頭手"), QStringLiteral(",頭手"), false},
        {QStringLiteral("加工"), QStringLiteral(",加工"), true},
    };
    return kinds;
}

QString OrderVoucherDescription(const OrderVoucherKind& kind, const QString& orderNo,
                                const QString& shortName) {
    // For order A1, customer XY and kind 銷 this gives "A1,XY,印工"; for 加工 it gives "A1,加工".
    return kind.purchase ? orderNo + kind.suffix : orderNo + u',' + shortName + kind.suffix;
}

accounting::Posting SalesVoucherPosting(const QString& key, const QString& date, const QString& description,
                                        double amount, double ratePercent) {
    // Worked out in decimal from the amount's digits.
    const core::Exact net(amount), tax = core::TaxOf(net, ratePercent);
    accounting::Posting p{key, date, {}};
    // With 1000 at 5 percent the receivable is 1050 on the first side, against 1000 on 4101 and,
    // on the next line, 50 on 2301.
    p.lines << accounting::VoucherLine{postingSide("1201", (net + tax).rounded(2).toDouble(), description),
                                       postingSide("4101", amount, description)};
    if (!tax.isZero()) p.lines << accounting::VoucherLine{{}, postingSide("2301", tax.toDouble(), description)};
    return p;
}

QVector<accounting::Posting> OrderVoucherPostings(const QString& orderNo, const QString& date) {
    // The LEFT JOIN keeps the order's row when no customer matches, so an empty result means the
    // order itself is gone.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT o."印工小計", o."另收小計1", o."另收小計2", o."頭手小計",
            o."明細合計", o."明細稅額", o."明細總計", c."客戶簡稱", c."發票稅率", o."客戶代號"
        FROM "訂單作業" o LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
        WHERE o."訂單單號" = ?)"),
                           {orderNo});
    if (!q.next()) throw db::StaleRecord(QStringLiteral("訂單「%1」已不存在, 無法過帳!").arg(orderNo));
    const QString shortName = db::text(q, 7);
    const double rate = db::val(q.value(8));
    QVector<accounting::Posting> postings;
    const auto& kinds = OrderVoucherKinds();
    for (int k = 0; k < kinds.size(); ++k) {
        const QString key = kinds[k].prefix + orderNo;
        const QString d = OrderVoucherDescription(kinds[k], orderNo, shortName);
        if (!kinds[k].purchase) {
            const double amount = db::val(q.value(k));
            if (amount == 0) continue;
            accounting::CheckCustomerNameCopied(shortName, db::text(q, 9));
            postings << SalesVoucherPosting(key, date, d, amount, rate);
            continue;
        }
        const double net = db::val(q.value(4)), tax = db::val(q.value(5)), gross = db::val(q.value(6));
        if (gross == 0) continue;
        accounting::Posting p{key, date, {}};
        // Net and tax stand against the gross, all three as stored: 200 and 10 against 210.
        p.lines << accounting::VoucherLine{postingSide("5201", net, d), postingSide("2201", gross, d)};
        if (tax != 0) p.lines << accounting::VoucherLine{postingSide("1301", tax, d), {}};
        postings << p;
    }
    return postings;
}

void PostOrderVouchers(const QString& orderNo, const QString& date) {
    // Built in full before the first change, so a vanished order throws with the journal
    // untouched.
    const QVector<accounting::Posting> postings = OrderVoucherPostings(orderNo, date);
    for (const OrderVoucherKind& kind : OrderVoucherKinds()) {
        const QString key = kind.prefix + orderNo;
        auto it = std::find_if(postings.begin(), postings.end(), [&](const auto& p) { return p.key == key; });
        if (it != postings.end())
            accounting::PostVoucher(*it);
        else
            accounting::UnpostVoucher(key);
    }
}

void RemoveOrderVouchers(const QString& orderNo) {
    for (const OrderVoucherKind& kind : OrderVoucherKinds())
        accounting::UnpostVoucher(kind.prefix + orderNo);
}

void RefreshOrderVouchers(const QString& oldNo, const QString& newNo, const QString& date,
                          const QString& customer, const QString& shortName) {
    // One look for the keys the journal holds anywhere, so an order without
    // vouchers costs one statement rather than four per kind.
    QVariantList keys;
    for (const OrderVoucherKind& kind : OrderVoucherKinds())
        keys << kind.prefix + oldNo;
    // Fifteen placeholders: the five keys are bound once for each IN list. The UNION also finds
    // keys that stand in the voucher lines but not in a voucher head.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "單號" FROM "轉帳傳票作業" WHERE "單號" IN (?, ?, ?, ?, ?)
        UNION SELECT "借方單號" FROM "轉帳傳票作業明細" WHERE "借方單號" IN (?, ?, ?, ?, ?)
        UNION SELECT "貸方單號" FROM "轉帳傳票作業明細" WHERE "貸方單號" IN (?, ?, ?, ?, ?))"),
                           keys + keys + keys);
    QStringList held;
    while (q.next())
        held << q.value(0).toString().trimmed();
    // A sales voucher's descriptions copy the customer's short name.
    const auto& kinds = OrderVoucherKinds();
    // Runs before the first rekeying. A held 加工 voucher alone skips the check, as its description
    // has no customer name.
    if (std::any_of(kinds.cbegin(), kinds.cend(), [&](const OrderVoucherKind& k) {
            return !k.purchase && held.contains(k.prefix + oldNo);
        }))
        accounting::CheckCustomerNameCopied(shortName, customer);
    for (const OrderVoucherKind& kind : OrderVoucherKinds())
        if (held.contains(kind.prefix + oldNo))
            accounting::RekeyVoucher(kind.prefix + oldNo, kind.prefix + newNo, date,
                                     OrderVoucherDescription(kind, newNo, shortName));
}

} // namespace orders
