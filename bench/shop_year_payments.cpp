// The generator's payments section: `payments` vendor payments that write off each
// vendor's payable months (purchases and outsourcing) oldest first, one or two months a
// payment, a month paid off over several payments; their lines, and the paid ledger
// holding what the lines put on every vendor-month.

#include "shop_year.h"

#include "db/db.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QVector>
#include <cmath>

namespace bench {

namespace {

struct PayableMonth {
    QString month;
    double payable = 0, paid = 0;
};

} // namespace

void GeneratePayments(const ShopYearSize& size) {
    if (size.payments <= 0) return;
    db::Transaction tx;
    // What each vendor is owed, month by month, as the monthly payables give it.
    QMap<QString, QMap<QString, double>> owed;
    for (const char* view : {"每月付款_採購", "每月付款_頭手"}) {
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "廠商代號", "請款年月", "總計" FROM %1)")
                                   .arg(db::ident(QString::fromUtf8(view))));
        while (q.next())
            owed[q.value(0).toString()][q.value(1).toString()] += db::val(q.value(2));
    }
    QHash<QString, QVector<PayableMonth>> months;
    QStringList vendors;
    for (auto v = owed.cbegin(); v != owed.cend(); ++v) {
        if (v.key().trimmed().isEmpty()) continue;
        vendors << v.key();
        for (auto m = v.value().cbegin(); m != v.value().cend(); ++m)
            if (!m.key().trimmed().isEmpty()) months[v.key()] << PayableMonth{m.key(), std::round(m.value()), 0};
    }
    if (vendors.isEmpty()) return;

    Dice dice(3107);
    QHash<QString, int> oldestOpen;
    QHash<QString, int> serialsOfADay;
    BatchInsert headers(QStringLiteral("付款銷帳資料"),
                        {"付款單號", "廠商代號", "日期", "支票金額", "支票號碼", "到期日", "付款銀行", "現金", "合計",
                         "請款年月", "備註", "付款未銷", "總未付款"});
    BatchInsert lines(QStringLiteral("付款銷帳明細"),
                      {"請款年月", "應付金額", "已付金額", "未付金額", "本次沖帳", "折讓金額", "原資料", "原本次沖帳",
                       "原折讓金額", "序", "付款單號"},
                      100);
    int made = 0;
    for (int k = 0; made < size.payments && k < size.payments * 20; ++k) {
        const QString vendor = vendors.at(k % vendors.size());
        QVector<PayableMonth>& list = months[vendor];
        int& first = oldestOpen[vendor];
        if (first >= list.size()) continue;
        const int count = std::min<int>(1 + dice.below(2), int(list.size()) - first);
        const QString last = list[first + count - 1].month;
        int year = last.left(3).toInt(), month = last.mid(3, 2).toInt() + 1;
        if (month > 12) month = 1, ++year;
        const QString date =
            RocDateIn(QStringLiteral("%1%2").arg(year, 3, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')),
                      1 + dice.below(28));
        if (serialsOfADay[date] >= 999) continue;
        const QString number = date + QStringLiteral("%1").arg(++serialsOfADay[date], 3, 10, QLatin1Char('0'));
        double paid = 0, openAfter = 0;
        for (int i = 0; i < count; ++i) {
            PayableMonth& m = list[first + i];
            const double open = m.payable - m.paid;
            // A quarter of what is open, the last tenth of the month at once.
            const double apply = open <= m.payable * 0.1 ? open : std::max(1.0, std::floor(open / 4));
            lines.add({m.month, m.payable, m.paid, open, apply, 0.0, QStringLiteral("Y"), apply, 0.0, i + 1, number});
            m.paid += apply;
            paid += apply;
            openAfter += open - apply;
        }
        while (first < list.size() && list[first].payable - list[first].paid <= 0)
            ++first;
        const bool cheque = dice.chance(0.5);
        headers.add({number, vendor, date, cheque ? paid : 0.0, cheque ? QStringLiteral("CK%1").arg(2000000 + made) : QString(),
                     cheque ? date : QString(), cheque ? QStringLiteral("臺灣銀行") : QString(), cheque ? 0.0 : paid,
                     paid, QString(), QString(), 0.0, openAfter});
        ++made;
    }
    headers.finish();
    lines.finish();

    // The ledger: a row for every payable vendor-month, holding what the lines put on it.
    db::exec(QStringLiteral(R"(DELETE FROM "付款銷帳單")"));
    BatchInsert ledger(QStringLiteral("付款銷帳單"), {"廠商代號", "請款年月", "已付金額"}, 100);
    for (const QString& v : vendors)
        for (const PayableMonth& m : months.value(v))
            ledger.add({v, m.month, m.paid});
    ledger.finish();
    tx.commit();
}

} // namespace bench
