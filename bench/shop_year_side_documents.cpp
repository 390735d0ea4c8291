// The generator's other-income and indirect-expense documents: `sideDocumentsPerMonth`
// of each kind in every month of the last year, two to five lines each, every
// document's 合計 the sum of its lines.

#include "shop_year.h"

#include "db/db.h"

namespace bench {

// Builds both kinds in one transaction by running the same loops over the two rows of `kinds`, so
// a further kind of document needs only its tables, prefix and accounts. A count of zero or less
// returns before any database work.
void GenerateSideDocuments(const ShopYearSize& size) {
    if (size.sideDocumentsPerMonth <= 0) return;
    struct Kind {
        const char* header;
        const char* lines;
        const char* prefix;
        QStringList accounts;
    };
    const Kind kinds[] = {
        {"其它收入資料", "其它收入明細", "I", {"7101", "7102", "7103", "7104", "7105", "7106"}},
        {"間接費用資料", "間接費用明細", "E", {"6101", "6102", "6103", "6104", "6105", "6106", "6107", "6108"}},
    };
    Dice dice(71);
    db::Transaction tx;
    for (const Kind& k : kinds) {
        BatchInsert headers(QString::fromUtf8(k.header), {"單號", "日期", "合計"});
        BatchInsert lines(QString::fromUtf8(k.lines), {"單號", "科目", "金額", "業務員代號", "經辦"}, 50);
        for (int month = 1; month <= 12; ++month) {
            const QString rocMonth =
                QStringLiteral("%1%2").arg(size.rocYear, 3, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
            for (int i = 0; i < size.sideDocumentsPerMonth; ++i) {
                // The serial restarts each month, but the month is part of the number: for year
                // 112, March, the first income document is "I1120300001" and the first expense one
                // "E1120300001".
                const QString number =
                    QString::fromUtf8(k.prefix) + rocMonth + QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
                const int count = 2 + dice.below(4);
                double total = 0;
                for (int n = 0; n < count; ++n) {
                    // Amounts run from 100 to 20000, a fifth of them with an extra 0.5. A double
                    // holds halves exactly, so the total equals the sum of the lines.
                    const double amount = 100 * (1 + dice.below(200)) + (dice.chance(0.2) ? 0.5 : 0);
                    total += amount;
                    const int staff = size.salespeople > 0 ? dice.below(size.salespeople) : 0;
                    lines.add({number, k.accounts.value(dice.below(int(k.accounts.size()))), amount,
                               size.salespeople > 0 ? SalespersonCode(staff) : QString(), QStringLiteral("經辦")});
                }
                // The header row waits until its lines are drawn, since only then is the total
                // known. Days stop at 28 so that the date exists in every month.
                headers.add({number, RocDateIn(rocMonth, 1 + dice.below(28)), total});
            }
        }
        headers.finish();
        lines.finish();
    }
    tx.commit();
}

} // namespace bench
