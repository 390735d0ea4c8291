// The books' figures worked out on the figures' digits: a voucher's totals as the form shows
// and checks them, the printed voucher's totals, the ledgers' work tables (trial balance,
// general ledger, opening balances) and the balances worked out of them, and the cash
// book's opening balance, each over pairs of figures of up to 15 significant digits in every
// split (pairs that nearly cancel among them), each the decimal result.

#include "accounting/cash_voucher_lists.h"
#include "accounting/ledger_books.h"
#include "accounting/ledger_reports.h"
#include "accounting/voucher_print.h"
#include "accounting/voucher_store.h"
#include "core/money.h"
#include "db/bulk_insert.h"
#include "report/format.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace accounting;
using testsupport::figureDifference;
using testsupport::figureSum;
using testsupport::fitsNumberColumn;
using testsupport::pairName;
using testsupport::plainFigure;

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

QString account(int i) {
    return QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Account i (a debit account) was debited a and b before 1140201 and credited b within
// February; vouchers of two lines each. The ledgers' work tables are number columns: the
// pairs whose figures and sums they hold whole.
Pairs postPairs() {
    Pairs pairs;
    for (const auto& p : testsupport::figurePairs())
        if (fitsNumberColumn(p.first) && fitsNumberColumn(p.second) &&
            fitsNumberColumn(figureSum(p.first, p.second)))
            pairs.push_back(p);
    const QString T = QStringLiteral("TEXT");
    db::Transaction tx;
    db::RowInserter accounts(QStringLiteral("會計科目資料"),
                             {QStringLiteral("會計科目"), QStringLiteral("科目名稱"), QStringLiteral("借貸")},
                             {T, T, T});
    db::RowInserter headers(QStringLiteral("轉帳傳票作業"), {QStringLiteral("ID"), QStringLiteral("DATE")},
                            {T, T});
    db::RowInserter lines(QStringLiteral("轉帳傳票作業明細"),
                          {QStringLiteral("ID"), QStringLiteral("NO"), QStringLiteral("借方代號"),
                           QStringLiteral("借方金額"), QStringLiteral("貸方代號"),
                           QStringLiteral("貸方金額")},
                          {T, QStringLiteral("INTEGER"), T, T, T, T});
    for (int i = 0; i < int(pairs.size()); ++i) {
        const auto& [a, b] = pairs[i];
        accounts.add({account(i), account(i), QStringLiteral("借方")});
        headers.add({QStringLiteral("A") + account(i), QStringLiteral("1140115")});
        lines.add({QStringLiteral("A") + account(i), 1, account(i), a, QString(), QString()});
        lines.add({QStringLiteral("A") + account(i), 2, account(i), b, QString(), QString()});
        headers.add({QStringLiteral("B") + account(i), QStringLiteral("1140215")});
        lines.add({QStringLiteral("B") + account(i), 1, QString(), QString(), account(i), b});
    }
    accounts.finish();
    headers.finish();
    lines.finish();
    tx.commit();
    return pairs;
}

QHash<QString, QVariantList> byAccount(const db::ListRows& rows) {
    QHash<QString, QVariantList> out;
    for (const QVariantList& r : rows.rows)
        out.insert(r.value(0).toString(), r);
    return out;
}

} // namespace

class BooksExactTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void voucherTotalsOfEveryPair();
    void printedVoucherTotals();
    void trialBalance();
    void generalLedgerAndOpeningBalances();
    void cashOpeningBalance();
    void printedBalancesAndTotals();
    void ledgerAmountsRoundOnTheirDigits_data();
    void ledgerAmountsRoundOnTheirDigits();
};

void BooksExactTest::voucherTotalsOfEveryPair() {
    for (const auto& [a, b] : testsupport::figurePairs()) {
        VoucherLineCells first(VoucherColumns), second(VoucherColumns);
        first[DebitAmount] = a;
        first[CreditAmount] = figureDifference(QStringLiteral("0"), b);
        second[DebitAmount] = b;
        second[CreditAmount] = a;
        const auto [debit, credit] = VoucherTotals({first, second});
        QCOMPARE(debit.text(), figureSum(a, b));
        QCOMPARE(credit.text(), figureDifference(a, b));
    }
}

void BooksExactTest::printedVoucherTotals() {
    // Voucher i: debits a and b, credits a and −b; its printed totals a + b and a − b.
    Pairs pairs;
    for (const auto& [a, b] : testsupport::nearlyCancellingPairs(2))
        pairs.emplace_back(a, b);
    {
        db::Transaction tx;
        db::RowInserter headers(QStringLiteral("轉帳傳票作業"),
                                {QStringLiteral("ID"), QStringLiteral("DATE")},
                                {QStringLiteral("TEXT"), QStringLiteral("TEXT")});
        db::RowInserter lines(QStringLiteral("轉帳傳票作業明細"),
                              {QStringLiteral("ID"), QStringLiteral("NO"), QStringLiteral("借方代號"),
                               QStringLiteral("借方金額"), QStringLiteral("貸方代號"),
                               QStringLiteral("貸方金額")},
                              {QStringLiteral("TEXT"), QStringLiteral("INTEGER"), QStringLiteral("TEXT"),
                               QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("TEXT")});
        for (int i = 0; i < int(pairs.size()); ++i) {
            const QString id = QStringLiteral("V%1").arg(i, 5, 10, QLatin1Char('0'));
            headers.add({id, QStringLiteral("1140115")});
            lines.add(
                {id, 1, QStringLiteral("1101"), pairs[i].first, QStringLiteral("2101"), pairs[i].first});
            lines.add({id, 2, QStringLiteral("1101"), pairs[i].second, QStringLiteral("2101"),
                       figureDifference(QStringLiteral("0"), pairs[i].second)});
        }
        headers.finish();
        lines.finish();
        tx.commit();
    }
    const auto wrong = [&](const QVector<QStringList>& rows) {
        for (const QStringList& r : rows) {
            const auto& [a, b] = pairs[size_t(r.value(4).mid(1).toInt())];
            if (r.value(11) != figureSum(a, b) || r.value(12) != figureDifference(a, b))
                return QStringLiteral("%1: %2 / %3").arg(pairName({a, b}), r.value(11), r.value(12));
        }
        return rows.isEmpty() ? QStringLiteral("no rows") : QString();
    };
    QCOMPARE(wrong(FillTransferVoucherPrint(VoucherPrintChoice::All, {}, {}, {}, 6)), QString());
    QCOMPARE(wrong(TransferVoucherPrintQuery()), QString());
}

void BooksExactTest::trialBalance() {
    const Pairs pairs = postPairs();
    const LedgerRange range = MakeLedgerRange(QStringLiteral("1140201"), QStringLiteral("1140228"));
    BuildTrialBalanceTable(range);
    const QHash<QString, QVariantList> rows = byAccount(TrialBalanceRows(range));
    std::vector<testsupport::StoredCheck> checks;
    for (int i = 0; i < int(pairs.size()); ++i) {
        const auto& [a, b] = pairs[i];
        const QVariantList r = rows.value(account(i));
        // 會計科目, 科目名稱, 期初借方, 期初貸方, 本期借方, 本期貸方, 期末借方, 期末貸方
        checks.push_back({pairName(pairs[i]) + QStringLiteral(" 期初借方"), figureSum(a, b), r.value(2)});
        checks.push_back({pairName(pairs[i]) + QStringLiteral(" 本期貸方"), b, r.value(5)});
        // Closing: a, to four places, on its side.
        const QString closing = plainFigure(core::RoundHalfAwayText(a, 4));
        const bool debit = !closing.startsWith(u'-');
        checks.push_back({pairName(pairs[i]) + QStringLiteral(" 期末借方"),
                          debit ? closing : QStringLiteral("0"), r.value(6)});
        checks.push_back({pairName(pairs[i]) + QStringLiteral(" 期末貸方"),
                          debit ? QStringLiteral("0") : closing.mid(1), r.value(7)});
    }
    QCOMPARE(testsupport::firstWrongFigure(checks), QString());
}

void BooksExactTest::generalLedgerAndOpeningBalances() {
    const Pairs pairs = postPairs();
    const LedgerRange range = MakeLedgerRange(QStringLiteral("1140201"), QStringLiteral("1140228"));
    BuildGeneralLedgerTable(range);
    const QHash<QString, QVariantList> rows = byAccount(GeneralLedgerRows(range));
    BuildOpeningBalanceTable(range);
    QHash<QString, QVariant> opening;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "會計科目", "期初餘額" FROM "科目餘額表_tmp")"));
    while (q.next())
        opening.insert(q.value(0).toString(), q.value(1));
    std::vector<testsupport::StoredCheck> checks;
    for (int i = 0; i < int(pairs.size()); ++i) {
        const auto& [a, b] = pairs[i];
        const QVariantList r = rows.value(account(i));
        // 會計科目, 科目名稱, 期初餘額, 借方金額, 貸方金額, 餘額, 期初餘額1
        checks.push_back({pairName(pairs[i]) + QStringLiteral(" 期初餘額"), figureSum(a, b), r.value(2)});
        checks.push_back({pairName(pairs[i]) + QStringLiteral(" 餘額"), a, r.value(5)});
        checks.push_back({pairName(pairs[i]) + QStringLiteral(" 科目餘額表_tmp"), figureSum(a, b),
                          opening.value(account(i))});
    }
    QCOMPARE(testsupport::firstWrongFigure(checks), QString());
}

void BooksExactTest::cashOpeningBalance() {
    // Received a and paid b before the range: the cash opening is a − b.
    for (const auto& [a, b] : testsupport::nearlyCancellingPairs(4)) {
        db::Transaction tx; // rolled back: each pair on its own
        for (const auto& [kind, amount] : {std::pair{"收入", a}, std::pair{"支出", b}}) {
            const QString header = QStringLiteral("現金%1資料").arg(QString::fromUtf8(kind));
            const QString lines = QStringLiteral("現金%1明細").arg(QString::fromUtf8(kind));
            db::exec(QStringLiteral(
                         R"(INSERT INTO %1 ("傳票單號", "異動日期", "合計") VALUES ('C1', '1140115', ?))")
                         .arg(db::ident(header)),
                     {amount});
            db::exec(
                QStringLiteral(
                    R"(INSERT INTO %1 ("傳票單號", "序", "會計科目", "金額") VALUES ('C1', 1, '6201', ?))")
                    .arg(db::ident(lines)),
                {amount});
        }
        const double opening = CashOpeningBalance(MakeLedgerRange(QStringLiteral("1140201"), {}));
        QVERIFY2(testsupport::storedFigureIs(opening, figureDifference(a, b)),
                 qPrintable(pairName({a, b}) + QStringLiteral(": ") + QString::number(opening, 'g', 17)));
    }
}

// A ledger's figure is rounded to four places on its digits: a half at the fifth place goes up
// where the double lies just below it.
void BooksExactTest::ledgerAmountsRoundOnTheirDigits_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("printed");
    QTest::newRow("a half at the fifth place") << 0.00075 << "0.0008";
    QTest::newRow("a half below a million") << 1.00005 << "1.0001";
    QTest::newRow("a negative half") << -0.00025 << "-0.0003";
    QTest::newRow("below a half stays") << 0.00074999 << "0.0007";
    QTest::newRow("sixteen whole digits") << 1000000000377999.0 << "1,000,000,000,377,999";
}

void BooksExactTest::ledgerAmountsRoundOnTheirDigits() {
    QFETCH(double, value);
    QFETCH(QString, printed);
    QCOMPARE(LedgerAmountText(value), printed);
}

void BooksExactTest::printedBalancesAndTotals() {
    // Two lines of a and b whose sum lies on a half of the last printed place: the running
    // balances and the totals print the sum, not the doubles' sum beside it.
    const LedgerRange range = MakeLedgerRange(QStringLiteral("1140201"), QStringLiteral("1140228"));
    const auto has = [](const report::Document& doc, const QString& text) {
        for (int p = 1; p <= doc.pages.size(); ++p)
            if (doc.texts(p).contains(text)) return true;
        return false;
    };
    for (const auto& [a, b] : testsupport::halfOfLastPlacePairs(4)) {
        const QString sum = figureSum(a, b), shown = LedgerAmountText(sum.toDouble());
        const QString name = pairName({a, b}) + QStringLiteral(": ") + shown;
        // The cash book: received a, paid −b; its balance and its received total.
        db::ListRows cash;
        cash.columns = QStringList{"日期",     "類別",     "傳票單號", "序",       "序1",
                                   "會計科目", "科目名稱", "說明",     "借方金額", "貸方金額"};
        cash.rows << QVariantList{"1140205", "1.現收", "C1", 1, 0, "4101", "收入", "", "", a}
                  << QVariantList{"1140206", "2.現支", "C2",
                                  1,         0,        "6201",
                                  "支出",    "",       figureDifference(QStringLiteral("0"), b),
                                  ""};
        QVERIFY2(has(CashBookReport(cash, range, 0).run(), shown), qPrintable(name));
        // The trial balance's totals and the general ledger's ending total.
        db::ListRows trial;
        trial.columns = QStringList{"會計科目", "科目名稱", "期初借方", "期初貸方",
                                    "本期借方", "本期貸方", "期末借方", "期末貸方"};
        trial.rows << QVariantList{"1101", "現金", a.toDouble(), 0.0, 0.0, 0.0, 0.0, 0.0}
                   << QVariantList{"1102", "銀行", b.toDouble(), 0.0, 0.0, 0.0, 0.0, 0.0};
        QVERIFY2(has(TrialBalanceReport(trial, range).run(), shown), qPrintable(name));
        db::ListRows general;
        general.columns =
            QStringList{"會計科目", "科目名稱", "期初餘額", "借方金額", "貸方金額", "餘額", "期初餘額1"};
        general.rows << QVariantList{"1101", "現金", a.toDouble(), 0.0, 0.0, a.toDouble(), a.toDouble()}
                     << QVariantList{"1102", "銀行", b.toDouble(), 0.0, 0.0, b.toDouble(), b.toDouble()};
        QVERIFY2(has(GeneralLedgerReport(general, range).run(), shown), qPrintable(name));
    }
    for (const auto& [a, b] : testsupport::halfOfLastPlacePairs(0)) {
        const QString shown = report::formatNumber(figureSum(a, b).toDouble(), QStringLiteral("#,##0"));
        const QString name = pairName({a, b}) + QStringLiteral(": ") + shown;
        // The journal's debit total; a subsidiary ledger's running balance and totals.
        db::ListRows journal;
        journal.columns = QStringList{"日期",     "傳票單號", "類別",     "序",       "序1",   "會計科目",
                                      "科目名稱", "說明",     "借方金額", "貸方金額", "類別1", "key值"};
        journal.rows << QVariantList{"1140205", "V1", "3.轉帳", 1, 1, "1101", "現金", "", a, "", "轉帳", "V1"}
                     << QVariantList{"1140205", "V1", "3.轉帳", 2,  1,      "1102",
                                     "銀行",    "",   b,        "", "轉帳", "V1"};
        QVERIFY2(has(JournalReport(journal, range).run(), shown), qPrintable(name));
        db::ListRows ledger;
        ledger.columns = QStringList{"會計科目", "科目名稱", "日期",     "傳票單號", "類別",     "序",  "序1",
                                     "說明",     "貸方說明", "借方金額", "貸方金額", "期初餘額", "借貸"};
        ledger.rows << QVariantList{"1101", "現金", "1140205", "V1", "3.轉帳", 1,     1,
                                    "",     "",     a,         "",   0.0,      "借方"}
                    << QVariantList{"1101",
                                    "現金",
                                    "1140206",
                                    "V2",
                                    "3.轉帳",
                                    1,
                                    1,
                                    "",
                                    "",
                                    "",
                                    figureDifference(QStringLiteral("0"), b),
                                    0.0,
                                    "借方"};
        QVERIFY2(has(SubsidiaryLedgerReport(ledger, range, true).run(), shown), qPrintable(name));
        // A cash voucher list's total.
        db::ListRows list;
        list.columns = QStringList{"傳票單號", "異動日期", "會計科目", "科目名稱", "金額", "說明"};
        list.rows << QVariantList{"C1", "1140205", "6201", "支出", a, ""}
                  << QVariantList{"C1", "1140205", "6202", "支出", b, ""};
        CashPrintSelection all;
        all.choice = VoucherPrintChoice::All;
        QVERIFY2(has(CashVoucherListReport(CashKind::Expense, CashListOrder::ByNumber, all, list, {}).run(),
                     shown),
                 qPrintable(name));
    }
}

ZANTHE_TEST_CLASS(BooksExactTest)
#include "books_exact_test.moc"
