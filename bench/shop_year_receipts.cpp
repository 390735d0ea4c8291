// The generator's receipts section: receipts that write off the customers'
// billed months oldest first (most in full, some in part), their lines, the
// receivable ledger that agrees with them (with the billed figures of its rows) and, when asked, the billed
// mark of the orders of the months paid in full.

#include "shop_year.h"

#include "billing/receivable_ledger.h"
#include "core/money.h"
#include "db/db.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace bench {

namespace {

QString monthAfter(const QString& rocMonth) {
    int year = rocMonth.left(3).toInt(), month = rocMonth.mid(3, 2).toInt() + 1;
    if (month > 12) month = 1, ++year;
    return QStringLiteral("%1%2").arg(year, 3, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

struct BilledMonth {
    QString month;
    double billed = 0, received = 0;
    bool onReceipt = false;
};

// A month paid in full marks its orders billed, as the receipt save does.
void markSettledOrders(const QStringList& customers, const QHash<QString, QVector<BilledMonth>>& billed) {
    QSet<QString> settled;
    for (const QString& c : customers)
        for (const BilledMonth& m : billed.value(c))
            if (m.onReceipt && core::RoundHalfAway(m.billed - m.received, 2) <= 0)
                settled.insert(c + u'\t' + m.month);
    QVariantList marked;
    {
        QSet<QString> seen;
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT o."訂單單號", o."客戶代號", p."請款年月"
            FROM "訂單作業" o JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號"
            WHERE COALESCE(o."印工批價", '') <> 'Y' AND COALESCE(o."請款", '') <> 'V'
            ORDER BY o."訂單單號")"));
        while (q.next()) {
            const QString number = q.value(0).toString();
            const bool paid = settled.contains(q.value(1).toString() + u'\t' + q.value(2).toString());
            if (paid && !seen.contains(number)) {
                seen.insert(number);
                marked << number;
            }
        }
    }
    for (qsizetype from = 0; from < marked.size(); from += 500) {
        const QVariantList part = marked.mid(from, 500);
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "請款" = 'V' WHERE "訂單單號" IN (%1))")
                     .arg(QStringList(part.size(), QStringLiteral("?")).join(u',')),
                 part);
    }
}

} // namespace

QStringList OrdersWithNothingReceived(const ShopYearSize& size, int i, int count, int step) {
    QStringList out;
    for (int j = i; j < size.orders && out.size() < count; j += std::max(step, 1)) {
        const QString no = OrderNumber(size, j);
        const bool free = db::scalar(QStringLiteral(R"(SELECT 1 FROM "訂單作業" o WHERE o."訂單單號" = ?
            AND NOT EXISTS (SELECT 1 FROM "請款銷帳單" l WHERE l."客戶代號" = o."客戶代號"
                AND COALESCE(l."已收金額", 0) <> 0
                AND l."請款年月" IN (SELECT "請款年月" FROM "訂單印工" WHERE "訂單單號" = ?
                                     UNION SELECT "請款年月" FROM "訂單頭手" WHERE "訂單單號" = ?)))"),
                                     {no, no, no})
                              .isValid();
        if (free) out << no;
    }
    return out;
}

QString OrderWithNothingReceived(const ShopYearSize& size, int i, int step) {
    const QStringList found = OrdersWithNothingReceived(size, i, 1, step);
    return found.isEmpty() ? OrderNumber(size, i) : found.first();
}

void GenerateReceipts(const ShopYearSize& size) {
    db::Transaction tx;
    // The orders just written are unknown to the planner until counted: without it
    // PostgreSQL reads ten years of them through nested loops.
    db::execRaw(QStringLiteral("ANALYZE"));
    if (size.receipts <= 0) {
        billing::StoreAllBilledFigures(); // the ledger of the billed months, nothing received
        tx.commit();
        return;
    }
    // What each customer was billed, month by month, as the receivable views give it.
    QHash<QString, QVector<BilledMonth>> billed;
    QStringList customers;
    {
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號", "請款年月", "應收金額" FROM "訂單未銷明細"
                                                 ORDER BY "客戶代號", "請款年月")"));
        while (q.next()) {
            const QString c = q.value(0).toString();
            if (!billed.contains(c)) customers << c;
            billed[c] << BilledMonth{q.value(1).toString(), q.value(2).toDouble(), 0, false};
        }
    }
    if (customers.isEmpty()) {
        tx.commit();
        return;
    }

    Dice dice(2501);
    QHash<QString, int> oldestOpen;    // per customer: its first month not paid in full
    QHash<QString, int> serialsOfADay; // receipt numbers per date
    BatchInsert headers(QStringLiteral("收款銷帳資料"),
                        {QStringLiteral("銷帳單號"), QStringLiteral("客戶代號"), QStringLiteral("日期"),
                         QStringLiteral("支票金額"), QStringLiteral("支票號碼"), QStringLiteral("到期日"),
                         QStringLiteral("入帳銀行"), QStringLiteral("現金"), QStringLiteral("合計"),
                         QStringLiteral("請款年月"), QStringLiteral("票面銀行"), QStringLiteral("備註"),
                         QStringLiteral("收款未銷"), QStringLiteral("總未收款")});
    BatchInsert lines(QStringLiteral("收款銷帳明細"),
                      {QStringLiteral("請款年月"), QStringLiteral("應收金額"), QStringLiteral("已收金額"),
                       QStringLiteral("未收金額"), QStringLiteral("本次沖帳"), QStringLiteral("折讓金額"),
                       QStringLiteral("折讓理由"), QStringLiteral("原資料"), QStringLiteral("原本次沖帳"),
                       QStringLiteral("原折讓金額"), QStringLiteral("序"), QStringLiteral("銷帳單號"),
                       QStringLiteral("折讓表")});
    int made = 0;
    for (int k = 0; made < size.receipts && k < size.receipts * 4; ++k) {
        const QString customer = customers.at(k % customers.size());
        QVector<BilledMonth>& months = billed[customer];
        int& first = oldestOpen[customer];
        if (first >= months.size()) continue; // all paid
        // One or two months oldest first; a tenth of the payments fall short.
        const int count = std::min<int>(1 + dice.below(2), int(months.size()) - first);
        const bool shortPayment = dice.chance(0.1);
        const QString date = RocDateIn(monthAfter(months[first + count - 1].month), 1 + dice.below(28));
        const QString number =
            date + QStringLiteral("%1").arg(++serialsOfADay[date], 3, 10, QLatin1Char('0'));
        double paid = 0, openAfter = 0;
        for (int i = 0; i < count; ++i) {
            BilledMonth& m = months[first + i];
            const double open = m.billed - m.received;
            double apply = open;
            if (shortPayment && i == count - 1) apply = std::floor(open / 2);
            lines.add({m.month, m.billed, m.received, open, apply, 0.0, QString(), QStringLiteral("Y"), apply,
                       0.0, i + 1, number, QString()});
            m.received += apply;
            m.onReceipt = true;
            paid += apply;
            openAfter += open - apply;
        }
        while (first < months.size() && months[first].billed - months[first].received <= 0)
            ++first;
        const bool cheque = dice.chance(0.6);
        headers.add({number, customer, date, cheque ? paid : 0.0,
                     cheque ? QStringLiteral("AB%1").arg(1000000 + made) : QString(),
                     cheque ? RocDateIn(monthAfter(date.left(5)), 10) : QString(),
                     cheque ? QStringLiteral("臺灣銀行") : QString(), cheque ? 0.0 : paid, paid, QString(),
                     cheque ? QStringLiteral("土地銀行") : QString(), QString(), 0.0, openAfter});
        ++made;
    }
    headers.finish();
    lines.finish();

    // The ledger: a row for every billed month, holding what the lines put on it.
    BatchInsert ledger(QStringLiteral("請款銷帳單"),
                       {QStringLiteral("客戶代號"), QStringLiteral("請款年月"), QStringLiteral("已收金額")});
    for (const QString& c : customers)
        for (const BilledMonth& m : billed.value(c))
            ledger.add({c, m.month, m.received});
    ledger.finish();
    // And what each row's month is billed, as the saves that bill keep it.
    billing::StoreAllBilledFigures();
    if (size.receiptsMarkOrders) markSettledOrders(customers, billed);
    tx.commit();
}

} // namespace bench
