// The generator's invoices section: uniform invoices over the year's six
// periods with one to three lines each, numbered per period from a track of its
// own, and the number ranges that cover each period's numbers.

#include "shop_year.h"

#include "core/money.h"
#include "db/db.h"

namespace bench {

void GenerateInvoices(const ShopYearSize& size) {
    if (size.invoices <= 0) return;
    db::Transaction tx;
    Dice dice(5);
    static const char* const tracks[] = {"AB", "CD", "EF", "GH", "JK", "LM"};
    static const char* const items[] = {"印刷品", "名片", "DM", "型錄", "海報", "信封"};
    const QString year = QString::number(size.rocYear).rightJustified(3, u'0');
    BatchInsert headers(QStringLiteral("發票列印作業"),
                        {QStringLiteral("發票號碼"), QStringLiteral("建檔日期"), QStringLiteral("發票月份"),
                         QStringLiteral("建檔時間"), QStringLiteral("客戶代號"), QStringLiteral("統一編號"),
                         QStringLiteral("課稅別"), QStringLiteral("作廢"), QStringLiteral("合計"),
                         QStringLiteral("稅額"), QStringLiteral("總計"), QStringLiteral("備註1"),
                         QStringLiteral("請款年月"), QStringLiteral("內稅"), QStringLiteral("列印")},
                        100);
    BatchInsert lines(QStringLiteral("發票明細"),
                      {QStringLiteral("品名代號"), QStringLiteral("發票品名"), QStringLiteral("數量"),
                       QStringLiteral("單價"), QStringLiteral("金額"), QStringLiteral("序"),
                       QStringLiteral("發票號碼")},
                      100);
    BatchInsert ranges(QStringLiteral("發票月份資料"),
                       {QStringLiteral("發票月份"), QStringLiteral("發票號碼"), QStringLiteral("序")});
    int used[6] = {};
    for (int k = 0; k < size.invoices; ++k) {
        const int month = int(qint64(k) * 12 / size.invoices) + 1; // invoices spread evenly over the year
        const int p = (month - 1) / 2;
        const QString period = year + QString::number(2 * p + 1).rightJustified(2, u'0') +
                               QString::number(2 * p + 2).rightJustified(2, u'0');
        const QString number =
            QString::fromUtf8(tracks[p]) + QString::number(++used[p]).rightJustified(8, u'0');
        const QString date = year + u'-' + QString::number(month).rightJustified(2, u'0') + u'-' +
                             QString::number(1 + dice.below(28)).rightJustified(2, u'0');
        const int roll = dice.below(100);
        const QString taxClass = roll < 90   ? QStringLiteral("應稅")
                                 : roll < 95 ? QStringLiteral("零稅率")
                                             : QStringLiteral("免稅");
        const int lineCount = 1 + dice.below(3);
        double net = 0;
        for (int l = 1; l <= lineCount; ++l) {
            const double quantity = 100 * (1 + dice.below(50));
            const double price = 0.5 * (1 + dice.below(20));
            const double amount = core::RoundHalfAway(quantity * price, 0);
            net += amount;
            lines.add({QString(), QString::fromUtf8(dice.pick(items)), quantity, price, amount, l, number});
        }
        const double tax = taxClass == u"應稅" ? core::TaxOf(net, 5) : 0;
        const int customer = dice.below(size.customers);
        headers.add({number, date, period,
                     QStringLiteral("%1:%2")
                         .arg(8 + dice.below(10), 2, 10, QLatin1Char('0'))
                         .arg(dice.below(60), 2, 10, QLatin1Char('0')),
                     CustomerCode(customer), QString::number(10000000 + customer), taxClass,
                     dice.chance(0.02) ? QStringLiteral("Y") : QStringLiteral("N"), net, tax, net + tax,
                     QString(), year + QString::number(month).rightJustified(2, u'0'), QStringLiteral("0"),
                     QStringLiteral("Y")});
    }
    for (int p = 0; p < 6; ++p) {
        const QString period = year + QString::number(2 * p + 1).rightJustified(2, u'0') +
                               QString::number(2 * p + 2).rightJustified(2, u'0');
        for (int r = 0; r * 250 < used[p]; ++r)
            ranges.add({period,
                        QString::fromUtf8(tracks[p]) + QString::number(1 + 250 * r).rightJustified(8, u'0'),
                        r + 1});
    }
    headers.finish();
    lines.finish();
    ranges.finish();
    tx.commit();
}

} // namespace bench
