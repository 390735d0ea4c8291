#pragma once
// The receivable's figures both ways, for the tests that prove them: 前期未收 as the
// statement run reads it against the history summed by the view 訂單未銷明細, the
// ledger rows the saves left against those the whole recompute makes, and the small
// shop's steps (customers, orders, pricing, contract jobs, receipts) that bill and
// receive. No Qt Test macros inside: a second station calls them on its own thread.

#include "billing/receipt_store.h"
#include "billing/receivable_ledger.h"
#include "billing/statement_store.h"
#include "code_scan.h"
#include "core/money.h"
#include "db/db.h"
#include "masters/customer_store.h"
#include "orders/contract_job_store.h"
#include "orders/pricing_store.h"
#include "statement_extras.h"
#include "testdb.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <algorithm>

namespace receivable {

inline const orders::OrderLockInputs kAdmin{"0", "0", "admin", ""};
inline const QString kToday = QStringLiteral("1140520");

// 前期未收 of each customer's statement of each month, as the run reads them for a run of
// `customers` × `months`, against the view summed over the earlier months; one line per
// statement where they differ.
inline QStringList mismatches(const QStringList& customers, const QStringList& months) {
    QHash<QString, QVector<std::pair<QString, double>>> history;
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "客戶代號", "請款年月", "未收金額" FROM "訂單未銷明細")"));
    while (q.next())
        history[db::text(q, 0)].append({db::text(q, 1), db::val(q.value(2))});

    const billing::StatementExtras stored = testsupport::StatementExtrasFor(customers, months);
    QStringList out;
    for (const QString& c : customers)
        for (const QString& m : months) {
            double sum = 0;
            for (const auto& [month, open] : history.value(c))
                if (month < m) sum += open;
            const double read = stored.unpaidBefore(c, m);
            if (core::RoundHalfAway(read - sum, 2) != 0)
                out << QStringLiteral("%1 %2: stored %3, history %4").arg(c, m).arg(read).arg(sum);
        }
    return out;
}

// Every run a month's statements make (each month alone, all months at once, and a few
// customers, read by their codes) against the history.
inline QStringList mismatchesOfRuns(const QStringList& customers, const QStringList& months) {
    QStringList out = mismatches(customers, months);
    for (const QString& m : months)
        out += mismatches(customers, {m});
    out += mismatches(customers.mid(0, 1), months);
    return out;
}

// The ledger rows with their figures and carried balance, one text each by customer and
// month; a balance carried at a rate the customer no longer has (read by summing its
// rows) shows as "*".
inline QMap<QString, QString> ledgerRows() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT l."客戶代號", l."請款年月", l."已收金額", l."印工合計",
            l."頭手合計", l."累計未收", CASE WHEN l."稅率" = COALESCE(c."發票稅率", 0) THEN 1 ELSE 0 END
        FROM "請款銷帳單" l LEFT JOIN "客戶資料" c ON c."客戶代號" = l."客戶代號")"));
    QMap<QString, QString> out;
    while (q.next())
        out.insert(db::text(q, 0) + u' ' + db::text(q, 1),
                   QStringLiteral("%1/%2/%3 carried %4")
                       .arg(db::val(q.value(2)))
                       .arg(db::val(q.value(3)))
                       .arg(db::val(q.value(4)))
                       .arg(q.value(6).toInt() == 1
                                ? QString::number(core::RoundHalfAway(db::val(q.value(5)), 2))
                                : QStringLiteral("*")));
    return out;
}

// The figures and balances the saves left against those the whole recompute makes.
inline QStringList ledgerAgainstRecompute() {
    const QMap<QString, QString> kept = ledgerRows();
    db::Transaction tx;
    billing::StoreAllBilledFigures();
    const QMap<QString, QString> recomputed = ledgerRows();
    QStringList out;
    for (auto it = recomputed.cbegin(); it != recomputed.cend(); ++it) {
        QString was = kept.value(it.key());
        if (was.endsWith(u'*')) was = was.chopped(1) + it.value().section(u' ', -1);
        if (was != it.value())
            out << it.key() + QStringLiteral(": kept ") + was + QStringLiteral(", recomputed ") + it.value();
    }
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        if (!recomputed.contains(it.key())) out << it.key() + QStringLiteral(": gone");
    return out; // rolled back: the test goes on with what the saves left
}

inline void customer(const QString& code, const QString& rate) {
    masters::Customer c;
    c.客戶代號 = code;
    c.客戶簡稱 = code + QStringLiteral("印刷");
    c.發票稅率 = rate;
    c.結帳日 = QStringLiteral("31");
    masters::SaveCustomer(c, {});
}

inline void order(const QString& no, const QString& customer) {
    testsupport::insertRow(
        QStringLiteral("訂單作業"),
        {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("印件名稱1"),
         QStringLiteral("開數1"), QStringLiteral("印工批價")},
        QVariantList{no, customer, QStringLiteral("型錄"), QStringLiteral("菊8K"), QStringLiteral("N")});
}

inline void price(const QString& no, const QString& amount, const QString& month) {
    orders::PricingFields f;
    f.正色 = QStringLiteral("4");
    f.反色 = QStringLiteral("0");
    f.台數 = QStringLiteral("1");
    f.計價數量1 = QStringLiteral("1");
    f.計價數量2 = QStringLiteral("千車");
    f.單價 = amount;
    f.印工小計 = amount;
    f.請款年月 = month;
    f.原台數 = QStringLiteral("1");
    f.顯示原台數 = QStringLiteral("0");
    orders::SaveOrderPricing({no, f, kToday, false, kAdmin, false}); // saves or throws
}

inline void contractJob(const QString& no, const QString& amount, const QString& month) {
    orders::ContractJobHeader h;
    h.pieceName = QStringLiteral("裝訂");
    h.quantity = QStringLiteral("100");
    h.unit = QStringLiteral("本");
    h.unitPrice = QStringLiteral("1");
    h.subtotal = amount;
    h.billingMonth = month;
    orders::SaveContractJob(no, h, {}, kAdmin);
}

// A receipt of one open month of the customer: `applied` written off, `allowance` allowed.
// Its number; empty, with nothing saved, when the month is not open.
inline QString receive(const QString& customer, const QString& month, double applied, double allowance = 0,
                       const QString& date = kToday) {
    billing::ReceiptSave s;
    s.proposedNumber = billing::ProposeReceiptNumber(date);
    s.receipt.number = s.proposedNumber;
    s.receipt.customer = customer;
    s.receipt.date = date;
    s.receipt.cash = applied;
    s.receipt.lines = billing::OpenMonths(customer, month);
    if (s.receipt.lines.size() != 1) return {};
    s.receipt.lines[0].applied = applied;
    s.receipt.lines[0].allowance = allowance;
    if (allowance != 0) s.receipt.lines[0].reason = QStringLiteral("折讓");
    return billing::SaveReceipt(s);
}

} // namespace receivable
