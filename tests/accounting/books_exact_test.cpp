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
#include "core/text.h"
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
    // Received a and paid b before the range: the cash opening is a − b, and the cash book prints
    // it and the balance after a receipt of 1 from its digits (past 15 digits too).
    Pairs pairs = testsupport::nearlyCancellingPairs(4);
    for (const auto& p : testsupport::pastFifteenDigitsPairs())
        pairs.push_back(p);
    const LedgerRange range = MakeLedgerRange(QStringLiteral("1140201"), {});
    for (const auto& [a, b] : pairs) {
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
        const QString name = QStringLiteral(" ") + pairName({a, b});
        const core::Exact opening = CashOpeningBalance(range);
        QCOMPARE(opening.text() + name, figureDifference(a, b) + name);
        db::ListRows cash;
        cash.columns = QStringList{"日期",     "類別",     "傳票單號", "序",       "序1",
                                   "會計科目", "科目名稱", "說明",     "借方金額", "貸方金額"};
        cash.rows << QVariantList{"1140205", "1.現收", "C2", 1, 0, "4101", "收入", "", QString(), "1"};
        const QStringList t = CashBookReport(cash, range, opening).run().texts(1);
        const qsizetype first = t.indexOf(QStringLiteral("期　 　　　　　初")),
                        total = t.indexOf(QStringLiteral("合　　計："));
        QVERIFY(first > 0 && total > 0);
        QCOMPARE(t[first + 1] + u' ' + t[total - 1] + name,
                 core::FormatAmountText(core::RoundHalfAwayText(figureDifference(a, b), 4)) + u' ' +
                     core::FormatAmountText(
                         core::RoundHalfAwayText(figureSum(figureDifference(a, b), QStringLiteral("1")), 4)) +
                     name);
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
    // Lines of a and b whose sum lies on a half of the last printed place or has a fraction past
    // 15 digits: each running balance and total that adds them prints the sum, not the doubles'
    // sum beside it nor its first 15 digits.
    const LedgerRange range = MakeLedgerRange(QStringLiteral("1140201"), QStringLiteral("1140228"));
    const auto times = [](const report::Document& doc, const QString& text) {
        qsizetype n = 0;
        for (int p = 1; p <= doc.pages.size(); ++p)
            n += doc.texts(p).count(text);
        return QString::number(n);
    };
    for (const auto& [a, b] : testsupport::printedTotalPairs(4)) {
        const QString sum = figureSum(a, b), shown = core::FormatAmountText(core::RoundHalfAwayText(sum, 4));
        const QString name = QStringLiteral(" ") + pairName({a, b}) + QStringLiteral(": ") + shown;
        // The cash book: received a and b, then paid a and b; the balance after the receipts and
        // both totals.
        db::ListRows cash;
        cash.columns = QStringList{"日期",     "類別",     "傳票單號", "序",       "序1",
                                   "會計科目", "科目名稱", "說明",     "借方金額", "貸方金額"};
        int n = 0;
        for (const QString& f : {a, b})
            cash.rows << QVariantList{"1140205", "1.現收", "C1", ++n, 0, "4101", "收入", "", QString(), f};
        for (const QString& f : {a, b})
            cash.rows << QVariantList{"1140206", "2.現支", "C2", ++n, 0, "6201", "支出", "", f, QString()};
        QCOMPARE(times(CashBookReport(cash, range, {}).run(), shown) + name, QStringLiteral("3") + name);
        // The trial balance's six totals and the general ledger's four, over accounts of a and b
        // in every column (number columns of a work table).
        db::ListRows trial;
        trial.columns = QStringList{"會計科目", "科目名稱", "期初借方", "期初貸方",
                                    "本期借方", "本期貸方", "期末借方", "期末貸方"};
        db::ListRows general;
        general.columns =
            QStringList{"會計科目", "科目名稱", "期初餘額", "借方金額", "貸方金額", "餘額", "期初餘額1"};
        for (const auto& [account, f] : {std::pair{"1101", a}, std::pair{"1102", b}}) {
            trial.rows << (QVariantList{account, "科目"} << QVariantList(6, f.toDouble()));
            general.rows << (QVariantList{account, "科目"} << QVariantList(5, f.toDouble()));
        }
        QCOMPARE(times(TrialBalanceReport(trial, range).run(), shown) + name, QStringLiteral("6") + name);
        QCOMPARE(times(GeneralLedgerReport(general, range).run(), shown) + name, QStringLiteral("4") + name);
    }
    // Each footer's caption and the `n` texts after it, with the `before` ahead of it, over
    // every page.
    const auto footers = [](const report::Document& doc, int before, int n) {
        const QString caption = QStringLiteral("合　　計：");
        QStringList out;
        for (int p = 1; p <= doc.pages.size(); ++p) {
            const QStringList t = doc.texts(p);
            for (qsizetype i = t.indexOf(caption); i >= before; i = t.indexOf(caption, i + 1))
                out << t.mid(i - before, before + 1 + n);
        }
        return out.join(u'|');
    };
    for (const auto& [a, b] : testsupport::printedTotalPairs(0)) {
        const QString shown = report::formatValue(figureSum(a, b), QStringLiteral("#,##0"));
        const QString name = QStringLiteral(" ") + pairName({a, b}) + QStringLiteral(": ") + shown;
        // The journal: debits a and b, credits a and b.
        db::ListRows journal;
        journal.columns = QStringList{"日期",     "傳票單號", "類別",     "序",       "序1",   "會計科目",
                                      "科目名稱", "說明",     "借方金額", "貸方金額", "類別1", "key值"};
        int n = 0;
        for (const QString& f : {a, b})
            journal.rows << QVariantList{"1140205", "V1", "3.轉帳", ++n,       1,      "1101",
                                         "現金",    "",   f,        QString(), "轉帳", "V1"};
        for (const QString& f : {a, b})
            journal.rows << QVariantList{"1140205", "V1", "3.轉帳",  ++n, 1,      "2101",
                                         "借款",    "",   QString(), f,   "轉帳", "V1"};
        QCOMPARE(footers(JournalReport(journal, range).run(), 0, 2) + name,
                 QStringLiteral("合　　計：|%1|%1").arg(shown) + name);
        // A subsidiary ledger: a debit account debited a and b, a credit account credited a and
        // b; each account's last balance, its side's total and its closing balance.
        db::ListRows ledger;
        ledger.columns = QStringList{"會計科目", "科目名稱", "日期",     "傳票單號", "類別",     "序",  "序1",
                                     "說明",     "貸方說明", "借方金額", "貸方金額", "期初餘額", "借貸"};
        for (const QString& f : {a, b})
            ledger.rows << QVariantList{"1101", "現金", "1140205", "V1",      "3.轉帳", ++n,   1,
                                        "",     "",     f,         QString(), 0.0,      "借方"};
        for (const QString& f : {a, b})
            ledger.rows << QVariantList{"2101", "借款", "1140205", "V1", "3.轉帳", ++n,   1,
                                        "",     "",     QString(), f,    0.0,      "貸方"};
        QCOMPARE(footers(SubsidiaryLedgerReport(ledger, range, true).run(), 1, 3) + name,
                 QStringLiteral("%1|合　　計：|%1|0|%1|%1|合　　計：|0|%1|%1").arg(shown) + name);
        // A cash voucher list's total.
        db::ListRows list;
        list.columns = QStringList{"傳票單號", "異動日期", "會計科目", "科目名稱", "金額", "說明"};
        list.rows << QVariantList{"C1", "1140205", "6201", "支出", a, ""}
                  << QVariantList{"C1", "1140205", "6202", "支出", b, ""};
        CashPrintSelection all;
        all.choice = VoucherPrintChoice::All;
        const report::Document listed =
            CashVoucherListReport(CashKind::Expense, CashListOrder::ByNumber, all, list, {}).run();
        QCOMPARE(footers(listed, 0, 3) + name, QStringLiteral("合　　計：|2|件|%1").arg(shown) + name);
    }
}

ZANTHE_TEST_CLASS(BooksExactTest)
#include "books_exact_test.moc"
