// The generator's statements section. GenerateStatementMonth: one billing month of
// printing-work statements, the month after the order months, each customer's lines
// spread over orders of one to four lines, some statements running over a page.
// GenerateStatements: on a month of the generated year, extra billing lines on its
// orders (類別 "收項"), notes on a third of its statements, the settings and remark.

#include "shop_year.h"

#include "billing/receivable_ledger.h"
#include "core/money.h"
#include "db/db.h"

#include <QSqlQuery>
#include <QVector>
#include <algorithm>

namespace bench {

// January of the year after the generated one, as a three-digit year and two-digit month: year 112
// gives "11301".
QString StatementMonth(const ShopYearSize& size) {
    return QStringLiteral("%1").arg(size.rocYear + 1, 3, 10, QLatin1Char('0')) + QStringLiteral("01");
}

// Works in two steps: it first settles how many lines each customer's statement has, then cuts
// each count into orders and writes the order, its pricing row and its billing lines together.
// With no customers or no lines asked for it writes nothing.
void GenerateStatementMonth(const ShopYearSize& size) {
    const int customers = std::min(size.statementCustomers, size.customers);
    if (customers <= 0 || size.statementLines <= 0) return;
    db::Transaction tx;
    Dice dice(9);
    static const char* const items[] = {"DM", "型錄", "海報", "名片", "信封", "書籍", "貼紙", "手冊"};
    static const char* const sizes[] = {"8K", "16K", "25K", "32K", "A4"};
    static const char* const units[] = {"千車", "千車", "令", "張", "本"};
    const QString month = StatementMonth(size);

    // Lines per statement: uneven, a few over one page, adding up to the month's lines.
    const int average = std::max(1, size.statementLines / customers);
    QVector<int> counts(customers);
    int total = 0;
    // First draw of each customer's count, summed as it goes. With an average of 10, most
    // customers get 1 to 20 lines and about three in a hundred get 35 to 64. The sum only comes
    // near the requested number, so the loop below moves counts by one line at a time.
    for (int& n : counts)
        total += n = dice.chance(0.03) ? 35 + dice.below(30) : 1 + dice.below(2 * average);
    for (int i = 0; total != size.statementLines; i = (i + 1) % customers) {
        if (total < size.statementLines) {
            ++counts[i], ++total;
        } else if (counts[i] > 1) {
            --counts[i], --total;
        }
    }

    BatchInsert orders(QStringLiteral("訂單作業"),
                       {QStringLiteral("訂單單號"), QStringLiteral("接單日期"), QStringLiteral("完工日期"),
                        QStringLiteral("客戶代號"), QStringLiteral("下單號碼"), QStringLiteral("開數1"),
                        QStringLiteral("印件名稱1"), QStringLiteral("印件名稱2"), QStringLiteral("印工批價"),
                        QStringLiteral("請款")},
                       100);
    BatchInsert pricing(QStringLiteral("訂單印工"), {QStringLiteral("訂單單號"), QStringLiteral("請款年月")},
                        200);
    BatchInsert billing(QStringLiteral("請款明細表"),
                        {QStringLiteral("訂單單號"), QStringLiteral("類別"), QStringLiteral("列印順序"),
                         QStringLiteral("序"), QStringLiteral("品名"), QStringLiteral("數量"),
                         QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("正反色"),
                         QStringLiteral("台數"), QStringLiteral("小計")},
                        100);
    // Runs on across customers and is not reset, which keeps order numbers unique in the month:
    // for year 112 the first is "M11301000001".
    int serial = 0;
    // The orders are taken in December of the generated year and billed in the January after it,
    // so the order date and the billing month differ on purpose.
    const QString previous =
        QStringLiteral("%1").arg(size.rocYear, 3, 10, QLatin1Char('0')) + QStringLiteral("12");
    for (int c = 0; c < customers; ++c) {
        // Each pass takes one to four lines, capped at what is left, so the orders add up to
        // exactly counts[c]: 6 lines may become orders of 4 and 2.
        for (int left = counts[c]; left > 0;) {
            const int lines = std::min(left, 1 + dice.below(4));
            left -= lines;
            const QString number =
                QStringLiteral("M") + month + QStringLiteral("%1").arg(++serial, 6, 10, QLatin1Char('0'));
            const QString name = QString::fromUtf8(dice.pick(items)) + QString::number(serial % 997);
            const QString taken =
                previous + QStringLiteral("%1").arg(1 + dice.below(28), 2, 10, QLatin1Char('0'));
            orders.add({number, taken, taken, CustomerCode(c),
                        dice.chance(0.5) ? QStringLiteral("PO%1").arg(serial) : QString(),
                        QString::fromUtf8(dice.pick(sizes)), name, QStringLiteral("內頁"),
                        QStringLiteral("N"), QString()});
            // This row ties the order to its billing month. GenerateStatements finds the orders of
            // a month through the same column.
            pricing.add({number, month});
            for (int l = 0; l < lines; ++l) {
                // Prices go from 300 to 1500 in steps of 50, so even a quantity of 0.5 gives a
                // whole subtotal: 0.5 × 350 = 175.
                const double qty = dice.chance(0.1) ? 0.5 : 1 + dice.below(20);
                const double price = 300 + 50 * dice.below(25);
                // The print order is text counted from 1, while 序 is a number counted from 0. The
                // first line of an order therefore holds "1" and 0.
                billing.add({number, QStringLiteral("訂單"), QString::number(l + 1), l,
                             name + QStringLiteral("-%1").arg(l + 1), QString::number(qty),
                             QString::fromUtf8(dice.pick(units)), QString::number(price),
                             QStringLiteral("4/%1").arg(dice.below(5)), QString::number(1 + dice.below(4)),
                             QString::number(core::RoundHalfAway(qty * price, 0), 'f', 0)});
            }
        }
    }
    orders.finish();
    pricing.finish();
    // All three batches are finished before the billed figures are stored, and the commit comes
    // last, so rows and figures become visible together.
    billing.finish();
    ::billing::StoreAllBilledFigures();
    tx.commit();
}

// Adds to orders that are already there: the month's orders and their pricing rows must have been
// written before this runs. If no order matches the month, no extra lines or notes are added, but
// the settings and remark rows still are.
void GenerateStatements(const ShopYearSize& size, const QString& month, int extraLinesPerOrder) {
    Dice dice(2323);
    static const char* const extras[] = {"加印", "打孔", "上光", "裁切", "運費", "急件"};
    db::Transaction tx;
    BatchInsert lines(QStringLiteral("請款明細表"),
                      {QStringLiteral("訂單單號"), QStringLiteral("類別"), QStringLiteral("列印順序"),
                       QStringLiteral("序"), QStringLiteral("品名"), QStringLiteral("數量"),
                       QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("正反色"),
                       QStringLiteral("台數"), QStringLiteral("小計")});
    // The fixed sort order decides which order receives which draws, because the dice are thrown
    // while walking this list.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT o."訂單單號", o."客戶代號" FROM "訂單作業" o
        JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號" WHERE p."請款年月" = ? ORDER BY o."訂單單號")"),
                           {month});
    // Read whole first: PostgreSQL drops a pending result when the inserts run on the connection.
    QVector<std::pair<QString, QString>> orders;
    while (q.next())
        orders.append({db::text(q, 0), db::text(q, 1)});
    QStringList customers;
    for (const auto& [order, customer] : orders) {
        customers << customer;
        // k starts at 1, so the first extra line has print order "2" and 序 1, keeping the print
        // order one above 序 as GenerateStatementMonth does.
        for (int k = 1; k <= extraLinesPerOrder; ++k) {
            // Whole quantities of 1 to 50 and prices of 5 to 44 keep the subtotal an exact
            // integer, 2200 at most.
            const int qty = 1 + dice.below(50);
            const int price = 5 + dice.below(40);
            lines.add({order, QStringLiteral("收項"), QString::number(k + 1), k,
                       QString::fromUtf8(dice.pick(extras)), QString::number(qty), QStringLiteral("式"),
                       QString::number(price), QString(), QString(), QString::number(qty * price)});
        }
    }
    lines.finish();
    // The list has one entry per order, so a customer with several orders is in it several times.
    // Without this step such a customer could get more than one note, and the step of three below
    // would count orders instead of customers.
    customers.removeDuplicates();
    BatchInsert notes(QStringLiteral("客戶請款說明"),
                      {QStringLiteral("請款年月"), QStringLiteral("說明"), QStringLiteral("客戶代號")});
    // Takes positions 0, 3, 6 and so on: 7 customers give 3 notes.
    for (int i = 0; i < customers.size(); i += 3)
        notes.add({month, QStringLiteral("本月另計運費，請一併匯款"), customers[i]});
    notes.finish();
    db::exec(QStringLiteral(
        R"(INSERT INTO "請款單設定" ("設定", "設定1", "上邊界", "下邊界") VALUES ('1', '0', '400', '1000'))"));
    db::exec(QStringLiteral(R"(INSERT INTO "請款備註預設" ("備註") VALUES ('請於次月十日前付款，謝謝'))"));
    (void)size;
    // Runs after lines.finish(), so that the extra billing lines are handed over before the billed
    // figures are stored.
    billing::StoreAllBilledFigures();
    tx.commit();
}

} // namespace bench
