// The generator's vouchers section: the accounts the chart lacks, the sales
// voucher every priced order posts, the year's hand-entered transfer vouchers
// (two to fourteen lines, balanced), numbered date + serial, the bank's monthly
// interest, and the year's cash expense and receipt vouchers (one to six lines).

#include "core/money.h"
#include "db/db.h"
#include "shop_year.h"

#include <QHash>
#include <QSqlQuery>

namespace bench {

namespace {

// One account together with its class. The class code and name are repeated on every account of
// that class, and `side` is the 借方 or 貸方 text stored in the account's 借貸 column.
struct ChartRow {
    const char *code, *name, *classCode, *className, *side;
};
// Every account code used by the generators below needs a row here: accountName() gives an empty
// name for a missing code, and GenerateCashVouchers takes the name and class straight from the row
// it finds.
const ChartRow kYearChart[] = {
    {"1101", "現金", "11", "流動資產", "借方"},       {"1102", "銀行存款", "11", "流動資產", "借方"},
    {"1201", "應收帳款", "11", "流動資產", "借方"},   {"1202", "應收票據", "11", "流動資產", "借方"},
    {"1301", "進項稅額", "11", "流動資產", "借方"},   {"2201", "應付帳款", "21", "流動負債", "貸方"},
    {"2203", "應付票據", "21", "流動負債", "貸方"},   {"2301", "銷項稅額", "21", "流動負債", "貸方"},
    {"3211", "累積盈虧", "32", "保留盈餘", "貸方"},   {"3213", "本期損益", "32", "保留盈餘", "貸方"},
    {"4101", "銷貨收入", "41", "營業收入", "貸方"},   {"4102", "銷貨退回折讓", "41", "營業收入", "借方"},
    {"5201", "進貨", "51", "營業成本", "借方"},       {"5202", "進貨退出折讓", "51", "營業成本", "貸方"},
    {"6201", "薪資", "61", "營業費用", "借方"},       {"6202", "租金支出", "61", "營業費用", "借方"},
    {"6203", "文具用品", "61", "營業費用", "借方"},   {"6204", "郵電費", "61", "營業費用", "借方"},
    {"7101", "利息收入", "71", "營業外收益", "貸方"}, {"8101", "利息支出", "81", "營業外費用", "借方"},
};

// Adds the accounts and classes the chart lacks; a new database's default chart stays.
void ensureChart() {
    // Goes through the array row by row, class first and account second, so an account's class is
    // present by the time the account is added. Classes repeat, as "11" does for the first five
    // accounts, and the NOT EXISTS test lets only the first of them insert.
    for (const ChartRow& r : kYearChart) {
        db::exec(
            QStringLiteral(R"(INSERT INTO "科目分類資料" ("分類代號", "分類說明")
                                  SELECT CAST(? AS TEXT), CAST(? AS TEXT) WHERE NOT EXISTS
                                  (SELECT 1 FROM "科目分類資料" WHERE "分類代號" = ?))"),
            {QString::fromUtf8(r.classCode), QString::fromUtf8(r.className), QString::fromUtf8(r.classCode)});
        // The code is bound twice, once as the value and once for the test. An account that
        // already exists keeps its stored name and class, even where they differ from the array.
        // Voucher lines still carry the array's name, as accountName() does not read the table.
        db::exec(QStringLiteral(
                     R"(INSERT INTO "會計科目資料" ("會計科目", "科目名稱", "分類代號", "科目分類", "借貸")
                                  SELECT CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT),
                                         CAST(? AS TEXT) WHERE NOT EXISTS
                                  (SELECT 1 FROM "會計科目資料" WHERE "會計科目" = ?))"),
                 {QString::fromUtf8(r.code), QString::fromUtf8(r.name), QString::fromUtf8(r.classCode),
                  QString::fromUtf8(r.className), QString::fromUtf8(r.side), QString::fromUtf8(r.code)});
    }
}

// Compares the text of the codes, not the pointers, and returns an empty string for a code the
// array lacks.
QString accountName(const char* code) {
    for (const ChartRow& r : kYearChart)
        if (qstrcmp(r.code, code) == 0) return QString::fromUtf8(r.name);
    return {};
}

// Collects voucher headers and lines in two batches that share one set of serials. Whoever uses it
// must call finish() on both batches before committing.
struct Journal {
    BatchInsert headers{
        QStringLiteral("轉帳傳票作業"),
        {QStringLiteral("ID"), QStringLiteral("DATE"), QStringLiteral("單號"), QStringLiteral("審單")},
        100};
    BatchInsert lines{QStringLiteral("轉帳傳票作業明細"),
                      {QStringLiteral("借方代號"), QStringLiteral("借方科目"), QStringLiteral("借方金額"),
                       QStringLiteral("借方單號"), QStringLiteral("說明"), QStringLiteral("貸方代號"),
                       QStringLiteral("貸方科目"), QStringLiteral("貸方金額"), QStringLiteral("貸方單號"),
                       QStringLiteral("貸方說明"), QStringLiteral("ID"), QStringLiteral("NO")},
                      40};
    QHash<QString, int> serials;

    // The first use of a date creates its counter at 0 and raises it to 1, so "1120105" gives
    // "11201050001", then "11201050002". The count lives in this object and does not look at
    // vouchers already stored.
    QString nextId(const QString& date) {
        return date + QStringLiteral("%1").arg(++serials[date], 4, 10, QLatin1Char('0'));
    }
    // One side a line: a debit (code, amount) and a credit (code, amount), either may be empty.
    void line(const QString& id, int no, const char* debit, double debitAmount, const char* credit,
              double creditAmount, const QString& key, const QString& text) {
        // Returns the five columns of one side in table order: code, name, amount, number and
        // text. A null code means the side is unused. It is then stored as empty strings and "0"
        // instead of NULL, and its amount argument is ignored.
        const auto side = [&](const char* code, double amount) {
            return code ? QVariantList{QString::fromUtf8(code), accountName(code),
                                       QString::number(amount, 'f', 0), key, text}
                        : QVariantList{QStringLiteral(""), QStringLiteral(""), QStringLiteral("0"),
                                       QStringLiteral(""), QStringLiteral("")};
        };
        // Five debit values, five credit values, then ID and NO make the twelve values that
        // `lines` was declared with. A change to the columns has to be made in both places.
        lines.add(side(debit, debitAmount) + side(credit, creditAmount) + QVariantList{id, no});
    }
};

} // namespace

// Hands out ids from serial 5001 upwards, while Journal::nextId starts from 0001. The first call
// for a date reads the highest stored id in the upper range, and later calls count in memory. If
// the highest is "11201055007", the next is "11201055008"; with none stored, it is "11201055001".
// Vouchers stored by others after the first call are not noticed.
QString VoucherIds::next(const QString& date) {
    auto it = last_.find(date);
    if (it == last_.end()) {
        const QString highest =
            db::scalar(QStringLiteral(R"(SELECT MAX("ID") FROM "轉帳傳票作業" WHERE "ID" > ? AND "ID" <= ?)"),
                       {date + QStringLiteral("5000"), date + QStringLiteral("9999")})
                .toString();
        it = last_.insert(date, highest.isEmpty() ? 5000 : highest.right(4).toInt());
    }
    // Tested before the increment, so 9999 can still be given out. The counter then stays at 9999
    // and each further call for that date throws.
    if (*it >= 9999) throw db::Error(QStringLiteral("%1 的傳票序號已用完。").arg(date));
    return date + QStringLiteral("%1").arg(++*it, 4, 10, QLatin1Char('0'));
}

// Sales, hand-entered and interest vouchers all go through one Journal, so vouchers of different
// kinds on the same date continue one serial and do not collide.
void GenerateVouchers(const ShopYearSize& size) {
    db::Transaction tx;
    ensureChart();
    Dice dice(22);
    Journal journal;

    // The sales voucher of every priced order, dated when the order was taken.
    struct Sale {
        QString number, date;
        double amount;
    };
    QVector<Sale> sales;
    {
        // The sales are copied out and the query ends with this block, before the first insert
        // runs on the same connection.
        QSqlQuery q = db::exec(QStringLiteral(
            R"(SELECT "訂單單號", "接單日期", "印工小計" FROM "訂單作業" WHERE "印工小計" > 0 ORDER BY "訂單單號")"));
        while (q.next())
            sales << Sale{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble()};
    }
    for (const Sale& s : sales) {
        const QString key = QStringLiteral("銷") + s.number;
        const QString id = journal.nextId(s.date);
        const double tax = core::TaxOf(s.amount, 5);
        journal.headers.add({id, s.date, key, QVariant()});
        journal.line(id, 1, "1201", s.amount + tax, "4101", s.amount, key, s.number);
        journal.line(id, 2, nullptr, 0, "2301", tax, key, s.number);
    }

    // Hand vouchers over the last year: expenses paid from the bank, balanced by one credit.
    static const char* const expenses[] = {"6202", "6203", "6204", "5201", "1301", "6201"};
    static const char* const texts[] = {"房租", "文具", "郵資", "材料", "稅額", "獎金", "雜支"};
    const QString year = QStringLiteral("%1").arg(size.rocYear, 3, 10, QLatin1Char('0'));
    for (int i = 0; i < size.vouchers; ++i) {
        // Integer division spreads the vouchers evenly over the year: of 24, numbers 0 and 1 fall
        // in month 01 and number 23 in 23 × 12 / 24 + 1 = 12.
        const QString month =
            year + QStringLiteral("%1").arg(1 + i * 12 / qMax(1, size.vouchers), 2, 10, QLatin1Char('0'));
        const QString date = RocDateIn(month, 1 + dice.below(28));
        const QString id = journal.nextId(date);
        journal.headers.add(
            {id, date, QVariant(), dice.chance(0.3) ? QVariant(QStringLiteral("V")) : QVariant()});
        // One to thirteen debit lines plus the closing credit give two to fourteen lines.
        const int debits = 1 + dice.below(13);
        double total = 0;
        for (int n = 1; n <= debits; ++n) {
            const double amount = 100 * (1 + dice.below(200));
            total += amount;
            journal.line(id, n, dice.pick(expenses), amount, nullptr, 0, QString(),
                         QString::fromUtf8(dice.pick(texts)));
        }
        // The credit takes the running total of the debits and the next line number, which is what
        // balances the voucher.
        journal.line(id, debits + 1, nullptr, 0, "1102", total, QString(), QStringLiteral("付款"));
    }
    // The bank's interest each month: earned on the deposit, paid on the loan.
    for (int m = 1; m <= 12; ++m) {
        const QString date = RocDateIn(year + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), 25);
        const QString id = journal.nextId(date);
        journal.headers.add({id, date, QVariant(), QVariant()});
        // Each of these two lines balances by itself. In March the deposit earns 300 + 10 × 3 =
        // 330. The twelve interest vouchers are written even when size.vouchers is 0.
        journal.line(id, 1, "1102", 300 + 10 * m, "7101", 300 + 10 * m, QString(), QStringLiteral("利息"));
        journal.line(id, 2, "8101", 1500, "1102", 1500, QString(), QStringLiteral("借款利息"));
    }
    journal.headers.finish();
    journal.lines.finish();
    tx.commit();
}

// Puts `count` vouchers on a single date, each one debit and an equal credit to the bank. Its
// Journal is new, so serials begin at 0001 on every call.
void GenerateVouchersOn(const QString& date, int count) {
    db::Transaction tx;
    ensureChart();
    Dice dice(23);
    Journal journal;
    static const char* const expenses[] = {"6202", "6203", "6204", "5201"};
    for (int i = 0; i < count; ++i) {
        const QString id = journal.nextId(date);
        journal.headers.add({id, date, QVariant(), dice.chance(0.3) ? QVariant(QStringLiteral("V")) : QVariant()});
        const double amount = 100 * (1 + dice.below(200));
        journal.line(id, 1, dice.pick(expenses), amount, nullptr, 0, QString(), QStringLiteral("雜支"));
        journal.line(id, 2, nullptr, 0, "1102", amount, QString(), QStringLiteral("付款"));
    }
    journal.headers.finish();
    journal.lines.finish();
    tx.commit();
}

// Fills the expense and the receipt tables with one lambda, as the two differ only in table names,
// count and accounts. It returns early only if neither kind is wanted.
void GenerateCashVouchers(const ShopYearSize& size) {
    if (size.cashExpenses <= 0 && size.cashReceipts <= 0) return;
    db::Transaction tx;
    ensureChart();
    Dice dice(33);
    static const char* const expenseAccounts[] = {"6202", "6203", "6204", "5201", "6201", "1301"};
    static const char* const receiptAccounts[] = {"4101", "1201", "1202", "2301"};
    static const char* const texts[] = {"房租", "文具", "郵資", "材料", "雜支", "收現", "退款"};
    const QString year = QStringLiteral("%1").arg(size.rocYear, 3, 10, QLatin1Char('0'));
    const QStringList lineColumns{QStringLiteral("會計科目"), QStringLiteral("科目名稱"),
                                  QStringLiteral("金額"),     QStringLiteral("分類代號"),
                                  QStringLiteral("科目分類"), QStringLiteral("說明"),
                                  QStringLiteral("傳票單號"), QStringLiteral("序")};
    // The dice are captured by reference, so the receipts carry on from where the expenses
    // stopped, and another number of expenses also changes the receipts. The serials are new on
    // each call: an expense and a receipt may share a number, but they are in separate tables.
    const auto generate = [&](const QString& headerTable, const QString& lineTable, int count,
                              const char* const* accounts, int accountCount) {
        BatchInsert headers(headerTable,
                            {QStringLiteral("傳票單號"), QStringLiteral("異動日期"), QStringLiteral("合計"),
                             QStringLiteral("審單")},
                            100);
        BatchInsert lines(lineTable, lineColumns, 50);
        QHash<QString, int> serials;
        for (int i = 0; i < count; ++i) {
            const QString month =
                year + QStringLiteral("%1").arg(1 + i * 12 / qMax(1, count), 2, 10, QLatin1Char('0'));
            const QString date = RocDateIn(month, 1 + dice.below(28));
            const QString number = date + QStringLiteral("%1").arg(++serials[date], 4, 10, QLatin1Char('0'));
            const int n = 1 + dice.below(6);
            double total = 0;
            for (int no = 1; no <= n; ++no) {
                const char* code = accounts[dice.below(accountCount)];
                const double amount = 10 * (1 + dice.below(500));
                total += amount;
                const ChartRow* row = nullptr;
                // Finds the name and class for the line. The account lists above may hold only
                // codes from kYearChart, because `row` is used right after the search.
                for (const ChartRow& r : kYearChart)
                    if (qstrcmp(r.code, code) == 0) row = &r;
                lines.add({QString::fromUtf8(code), QString::fromUtf8(row->name), core::AmountText(amount),
                           QString::fromUtf8(row->classCode), QString::fromUtf8(row->className),
                           QString::fromUtf8(dice.pick(texts)), number, no});
            }
            // Most of the year is audited by now; the last months are not.
            const bool audited = month < year + QStringLiteral("10") && dice.chance(0.9);
            // The month test compares text, which works because both sides have the same width:
            // "11209" is below "11210". So months 01 to 09 are marked "V" nine times in ten, and
            // from month 10 the column stays NULL.
            headers.add({number, date, core::AmountText(total),
                         audited ? QVariant(QStringLiteral("V")) : QVariant()});
        }
        headers.finish();
        lines.finish();
    };
    generate(QStringLiteral("現金支出資料"), QStringLiteral("現金支出明細"), size.cashExpenses,
             expenseAccounts, int(std::size(expenseAccounts)));
    generate(QStringLiteral("現金收入資料"), QStringLiteral("現金收入明細"), size.cashReceipts,
             receiptAccounts, int(std::size(receiptAccounts)));
    tx.commit();
}

} // namespace bench
