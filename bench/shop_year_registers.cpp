// The generator's registers section: `registerEntries` invoices in the customer
// register and a fifth as many in the vendor register, spread over the year's
// months, numbered like uniform invoices, tax at the parties' 5 %.

#include "shop_year.h"

#include "core/money.h"
#include "db/db.h"

#include <QSqlQuery>

namespace bench {

namespace {

// Party short names as the masters section wrote them (customers carry a drawn trade).
QStringList registerPartyNames(const QString& table, const QString& code, const QString& name) {
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                               .arg(db::ident(name), db::ident(table), db::ident(code)));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

void generateRegister(const ShopYearSize& size, bool vendor, int entries, unsigned seed) {
    if (entries <= 0) return;
    const QString party = vendor ? QStringLiteral("廠商") : QStringLiteral("客戶");
    const QString table = party + QStringLiteral("發票登錄");
    const QStringList names = registerPartyNames(
        party + QStringLiteral("資料"), party + QStringLiteral("代號"), party + QStringLiteral("簡稱"));
    const int parties = vendor ? size.vendors : size.customers;
    if (parties <= 0 || names.isEmpty()) return;
    static const char* const tracks[] = {"AB", "CD", "EF", "GH", "JK", "LM"};
    static const char* const remarks[] = {"", "", "", "月結", "現金", "分期", "補開"};
    Dice dice(seed);
    db::Transaction tx;
    BatchInsert rows(table,
                     {QStringLiteral("發票號碼"), QStringLiteral("發票日期"), party + QStringLiteral("代號"),
                      party + QStringLiteral("簡稱"), QStringLiteral("金額"), QStringLiteral("發票稅額"),
                      QStringLiteral("發票總額"), QStringLiteral("說明")});
    const QString year = QStringLiteral("%1").arg(size.rocYear, 3, 10, QLatin1Char('0'));
    for (int i = 0; i < entries; ++i) {
        const int p = dice.below(parties);
        const double amount = 1000 + 10 * dice.below(20000);
        const double tax = core::TaxOf(amount, 5);
        const QString month = year + QStringLiteral("%1").arg(1 + i * 12 / entries, 2, 10, QLatin1Char('0'));
        rows.add({QString::fromLatin1(tracks[i % 6]) +
                      QStringLiteral("%1").arg(10000000 + i, 8, 10, QLatin1Char('0')),
                  RocDateIn(month, 1 + dice.below(28)), vendor ? VendorCode(p) : CustomerCode(p),
                  names.value(p), amount, tax, amount + tax, QString::fromUtf8(dice.pick(remarks))});
    }
    rows.finish();
    tx.commit();
}

} // namespace

void GenerateRegisters(const ShopYearSize& size) {
    generateRegister(size, false, size.registerEntries, 29);
    generateRegister(size, true, size.registerEntries / 5, 30);
}

} // namespace bench
