// The books from the posting lines: the views 科目餘額表, 日記帳 and 現金帳, the
// journal and cash book reads, and their layouts' pages.

#include "accounting/ledger_books.h"
#include "accounting/ledger_reports.h"
#include "books_fixture.h"
#include "core/text.h"
#include "db/db.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace accounting;
using namespace booksfixture;

namespace {

// The journal of the fixture below: a month of transfer and cash vouchers and
// two cash vouchers of the month before.
void loadBooks() {
    // The chart comes first, because the voucher helpers read each account's name from it while
    // they write the lines.
    testsupport::loadTestChart();
    // These two vouchers lie before the month under test and leave 1000 - 300 = 700 in cash, the
    // opening balance the cash book tests expect.
    cashVoucher(true, "11412200001", "1141220", {{"4101", "1000", "舊收"}});
    cashVoucher(false, "11412210001", "1141221", {{"6201", "300", "舊支"}});
    transferVoucher("11501100001", "1150110");
    transferLine("11501100001", 1, "1201", "500", "賒銷", "4101", "500", "收入");
    transferLine("11501100001", 2, "1102", "300", "存款", "", "", "");
    transferLine("11501100001", 3, "", "", "", "1101", "300", "現金存入");
    transferLine("11501100001", 4, "1101", "120", "收回", "1201", "120", "收回貨款");
    cashVoucher(true, "11501150001", "1150115", {{"4101", "500", "現銷"}, {"1201", "300", "收款"}});
    // The same number as the receipt, of another kind: another voucher.
    transferVoucher("11501150001", "1150115");
    // Touches no cash account, so it belongs in the journal but not in the cash book. Its fraction
    // shows where amounts are rounded for print.
    transferLine("11501150001", 1, "6201", "1234.6", "加班", "1102", "1234.6", "轉出");
    cashVoucher(false, "11501200001", "1150120", {{"6201", "200", "薪資"}});
}

// Reads a view as one string per row, cells joined by "|". The columns, condition and order go
// into the SQL as they are, so they must carry their own quotes; only the view name is quoted
// here, and args fill the ? marks. A NULL cell and an empty one both come out as empty text.
QStringList viewRows(const QString& view, const QString& columns, const QString& where, const QVariantList& args,
                     const QString& order) {
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                               .arg(columns, db::ident(view), where, order),
                           args);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString().trimmed();
        out << cells.join(u'|');
    }
    return out;
}

// Gives one string per row. A column name that is not in the rows has index -1, and value(-1)
// yields an empty value, so a misspelt name shows up as a list of empty strings and not as a
// crash.
QStringList columnOf(const db::ListRows& rows, const QString& column) {
    const int c = rows.columns.indexOf(column);
    QStringList out;
    for (const auto& r : rows.rows)
        out << r.value(c).toString().trimmed();
    return out;
}

} // namespace

class BooksTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        DbTestCase::init();
        loadBooks();
    }

    // Each voucher's posted sides: account, date, debit, credit, 序, 序1, text, in print order.
    void postingLines_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("transfer, lines with one side empty")
            << "11501100001" << "3.轉帳"
            << QStringList{"1201|應收帳款|1150110|500||1|1|賒銷", "4101|銷貨收入|1150110||500|1|2|收入",
                           "1102|銀行存款|1150110|300||2|1|存款", "1101|現金|1150110||300|3|2|現金存入",
                           "1101|現金|1150110|120||4|1|收回", "1201|應收帳款|1150110||120|4|2|收回貨款"};
        QTest::newRow("cash receipt: the cash row first")
            << "11501150001" << "1.現收"
            << QStringList{"1101|現金|1150115|800||0|0|", "4101|銷貨收入|1150115||500|1|0|現銷",
                           "1201|應收帳款|1150115||300|2|0|收款"};
        // Here cash is the credit side, and its 序 of 999999999 sorts it after the voucher's lines.
        QTest::newRow("cash expense: the cash row last")
            << "11501200001" << "2.現支"
            << QStringList{"6201|薪資|1150120|200||1|0|薪資", "1101|現金|1150120||200|999999999|0|"};
    }
    void postingLines() {
        QFETCH(QString, number);
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        const QStringList got =
            viewRows(QStringLiteral("科目餘額表"),
                     QStringLiteral(R"("會計科目", "科目名稱", "日期", "借方金額", "貸方金額", "序", "序1", "說明")"),
                     QStringLiteral(R"("傳票單號" = ? AND "類別" = ?)"), {number, kind},
                     QStringLiteral(R"("序", "序1")"));
        QCOMPARE(got, expected);
    }

    // Debits equal credits over any range of dates.
    void postingLinesBalance_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("total");
        // An empty from-date sorts before all dates, as they are compared as text. The month adds
        // up to 920 + 800 + 1234.6 + 200 = 3154.6, and the two vouchers of December add 1300,
        // giving 4454.6.
        QTest::newRow("all") << "" << "9999999" << 4454.6;
        QTest::newRow("the month") << "1150101" << "1150131" << 3154.6;
        QTest::newRow("one day, two vouchers") << "1150115" << "1150115" << 2034.6;
        QTest::newRow("inverted range") << "1150131" << "1150101" << 0.0;
    }
    void postingLinesBalance() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, total);
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT COALESCE(SUM(val("借方金額")), 0), COALESCE(SUM(val("貸方金額")), 0)
            FROM "科目餘額表" WHERE "日期" >= ? AND "日期" <= ?)"),
                               {from, to});
        // A SUM without GROUP BY returns one row even when no posting matches, so next() holds for
        // the inverted range too, and COALESCE turns its NULL sums into 0.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), total);
        QCOMPARE(q.value(1).toDouble(), total);
    }

    // The cash book's counter rows: account, name, debit (paid), credit (received), text.
    void cashBookView_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        // The view names the account opposite cash. Money received stands in the credit column and
        // money paid in the debit column, the reverse of how 1101 itself is posted.
        QTest::newRow("receipt lines received")
            << "11501150001" << "1.現收"
            << QStringList{"4101|銷貨收入||500|現銷", "1201|應收帳款||300|收款"};
        QTest::newRow("expense lines paid") << "11501200001" << "2.現支" << QStringList{"6201|薪資|200||薪資"};
        QTest::newRow("transfer sides on 1101, other side named or 1101")
            << "11501100001" << "3.轉帳"
            << QStringList{"1101|現金|300||現金存入", "1201|應收帳款||120|收回貨款"};
        QTest::newRow("transfer without cash: none") << "11501150001" << "3.轉帳" << QStringList{};
    }
    void cashBookView() {
        QFETCH(QString, number);
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        QCOMPARE(viewRows(QStringLiteral("現金帳"),
                          QStringLiteral(R"("會計科目", "科目名稱", "借方金額", "貸方金額", "說明")"),
                          QStringLiteral(R"("傳票單號" = ? AND "類別" = ?)"), {number, kind},
                          QStringLiteral(R"("序", "序1")")),
                 expected);
    }

    // The journal's range is inclusive at both ends; a voucher is a number and a kind.
    void journalRows_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("vouchers"); // key值 in order, each once
        QTest::addColumn<int>("lines");
        // The key is the number followed by the kind, which keeps the receipt and the transfer
        // numbered 11501150001 apart. The vouchers have 6, 3 and 2 posted sides, 11 rows in all.
        QTest::newRow("both ends inclusive")
            << "1150110" << "1150115" << QStringList{"115011000013.轉帳", "115011500011.現收", "115011500013.轉帳"}
            << 11;
        QTest::newRow("one day") << "1150120" << "1150120" << QStringList{"115012000012.現支"} << 2;
        QTest::newRow("empty from-date, open to-date")
            << "" << "" << QStringList{"114122000011.現收", "114122100012.現支", "115011000013.轉帳",
                                       "115011500011.現收", "115011500013.轉帳", "115012000012.現支"}
            << 17;
        QTest::newRow("inverted") << "1150120" << "1150110" << QStringList{} << 0;
    }
    void journalRows() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, vouchers);
        QFETCH(int, lines);
        const db::ListRows rows = JournalRows(MakeLedgerRange(from, to));
        QCOMPARE(rows.rows.size(), lines);
        QStringList keys = columnOf(rows, QStringLiteral("key值"));
        // Keeps the first row of each voucher, so the comparison checks the order in which the
        // vouchers begin. The order of rows inside them is the next test's matter.
        keys.removeDuplicates();
        QCOMPARE(keys, vouchers);
    }

    void journalOrderWithinVoucher() {
        const db::ListRows rows = JournalRows(MakeLedgerRange(QStringLiteral("1150115"), QStringLiteral("1150120")));
        // The receipt and the transfer share date and number, so the kind decides that the receipt
        // comes first. Inside the vouchers the cash row leads the receipt and ends the expense.
        QCOMPARE(columnOf(rows, QStringLiteral("會計科目")),
                 (QStringList{"1101", "4101", "1201", "6201", "1102", "6201", "1101"}));
        QCOMPARE(columnOf(rows, QStringLiteral("類別1")),
                 (QStringList{"現收", "現收", "現收", "轉帳", "轉帳", "現支", "現支"}));
    }

    void cashOpeningBalance_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<double>("opening");
        QTest::newRow("empty from-date") << "" << 0.0;
        QTest::newRow("before everything") << "1141201" << 0.0;
        QTest::newRow("1,000 in, 300 out before") << "1150101" << 700.0;
        // Counting that day's own cash rows would give 700 - 300 + 120 = 520.
        QTest::newRow("the from-date's own rows are not before it") << "1150110" << 700.0;
        // 700 - 300 + 120 from the transfer, then 800 from the receipt of the 15th, make 1320. The
        // transfer of the 15th has no cash side and adds nothing.
        QTest::newRow("receipts and transfer sides on cash") << "1150116" << 1320.0;
    }
    void cashOpeningBalance() {
        QFETCH(QString, from);
        QFETCH(double, opening);
        QCOMPARE(CashOpeningBalance(MakeLedgerRange(from, QString())).toDouble(), opening);
    }

    // The last balance of the cash book is 1101's net movement of all history to the to-date.
    void cashBookClosesOnTheCashAccount_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("the month") << "1150101" << "1150131";
        QTest::newRow("from the start") << "" << "1150115";
        QTest::newRow("mid-month") << "1150111" << "1150120";
    }
    void cashBookClosesOnTheCashAccount() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        const LedgerRange range = MakeLedgerRange(from, to);
        const db::ListRows rows = CashBookRows(range);
        // Rebuilds the closing balance from the rows: opening plus received (貸方金額) less paid
        // (借方金額). From 1150111 to 1150120 that is 520 + 800 - 200 = 1120.
        double balance = CashOpeningBalance(range).toDouble();
        for (const QString& r : columnOf(rows, QStringLiteral("貸方金額")))
            balance += db::val(r);
        for (const QString& p : columnOf(rows, QStringLiteral("借方金額")))
            balance -= db::val(p);
        // The same figure from the posting lines, where 1101 grows by its debits. It has no
        // from-date, because the opening balance already holds everything earlier.
        const double cash = db::scalar(QStringLiteral(R"(SELECT SUM(val("借方金額") - val("貸方金額"))
            FROM "科目餘額表" WHERE "會計科目" = '1101' AND "日期" <= ?)"),
                                       {to})
                                .toDouble();
        QCOMPARE(balance, cash);
        CashBookReport layout(rows, range, CashOpeningBalance(range));
        const report::Document doc = layout.run();
        const QStringList t = doc.texts(doc.pages.size());
        const int total = t.indexOf(QStringLiteral("合　　計："));
        // Besides finding the label, this keeps the index total - 1 below valid.
        QVERIFY(total > 0);
        QCOMPARE(t[total - 1], core::FormatAmountText(QString::number(cash))); // the last line's balance
    }

    void journalLayout() {
        LedgerRange range = MakeLedgerRange(QStringLiteral("1150110"), QStringLiteral("1150115"));
        range.CompanyName = QStringLiteral("甲印刷廠");
        JournalReport layout(JournalRows(range), range);
        const report::Document doc = layout.run();
        QCOMPARE(doc.pages.size(), 1);
        const QStringList t = doc.texts(1);
        QCOMPARE(t.mid(0, 2), (QStringList{"甲印刷廠", "普通日記帳"}));
        // Only checks that the date is there, since it is both the heading's from-date and the
        // first voucher's date.
        QVERIFY(t.contains(QStringLiteral("115/01/10")));
        // Date, number and kind on each voucher's first line: three vouchers, two sharing a number.
        QCOMPARE(t.count(QStringLiteral("115/01/15")), 3); // the heading's to-date and two vouchers
        QCOMPARE(t.count(QStringLiteral("11501150001")), 2);
        // The kind is printed once per voucher and not on each line: two transfers and one
        // receipt.
        QCOMPARE(t.count(QStringLiteral("轉帳")), 2);
        QCOMPARE(t.count(QStringLiteral("現收")), 1);
        // 1234.6 rounds to 1,235; the totals are of the exact amounts.
        QCOMPARE(t.count(QStringLiteral("1,235")), 2);
        const int total = t.indexOf(QStringLiteral("合　　計："));
        // 920 + 800 + 1234.6 = 2954.6 on each side, printed as 2,955. Taking everything from the
        // label on also checks that nothing follows the two totals.
        QCOMPARE(t.mid(total), (QStringList{"合　　計：", "2,955", "2,955"}));
        // A rule closes each voucher.
        int rules = 0;
        // Counts only lines of this width and weight, so other lines on the page do not disturb
        // the count.
        for (const report::Item& it : doc.pages[0].items)
            if (it.type == report::Item::Line && it.w == 10710 && it.weight == 1) ++rules;
        QCOMPARE(rules, 3);
    }

    // A long voucher over pages: the heading on every page, the first-line columns once.
    void journalLayoutOverPages() {
        db::ListRows rows;
        rows.columns = QStringList{"日期", "傳票單號", "類別", "序", "序1", "會計科目", "科目名稱", "說明",
                                   "借方金額", "貸方金額", "類別1", "key值"};
        // All 90 rows share one key值, so the layout must treat them as a single voucher, however
        // many pages it fills. The rows are built by hand, and their order must match the column
        // names above.
        for (int i = 1; i <= 90; ++i)
            rows.rows << QVariantList{"1150110", "11501100001", "3.轉帳", i, 1, "6201", "薪資", "", "10", "",
                                      "轉帳", "115011000013.轉帳"};
        LedgerRange range = MakeLedgerRange(QString(), QString());
        JournalReport layout(rows, range);
        const report::Document doc = layout.run();
        QVERIFY(doc.pages.size() >= 2);
        // texts() counts pages from 1, while doc.pages is indexed from 0.
        for (int p = 1; p <= doc.pages.size(); ++p) {
            const QStringList t = doc.texts(p);
            QVERIFY(t.contains(QStringLiteral("普通日記帳")));
            QCOMPARE(t[t.indexOf(QStringLiteral("頁　　次：")) + 1], QString::number(p));
            QVERIFY(t.contains(QStringLiteral("999/99/99"))); // the open to-date
            // The range is open at both ends, so this date cannot come from the heading. It is the
            // voucher's own and is printed only where the voucher begins.
            QCOMPARE(t.count(QStringLiteral("115/01/10")), p == 1 ? 1 : 0);
        }
        QVERIFY(!doc.pages[0].width || doc.pages[0].width < doc.pages[0].height); // portrait
    }

    void cashBookLayout() {
        const LedgerRange range = MakeLedgerRange(QStringLiteral("1150101"), QStringLiteral("1150131"));
        CashBookReport layout(CashBookRows(range), range, CashOpeningBalance(range));
        const report::Document doc = layout.run();
        QCOMPARE(doc.pages.size(), 1);
        QVERIFY(doc.pages[0].width > doc.pages[0].height); // landscape
        const QStringList t = doc.texts(1);
        const int opening = t.indexOf(QStringLiteral("期　 　　　　　初"));
        QCOMPARE(t[opening + 1], QStringLiteral("700"));
        // paid 300 → 400; received 120 → 520, 500 → 1,020, 300 → 1,320; paid 200 → 1,120.
        for (const char* s : {"400", "520", "1,020", "1,320", "1,120"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        const int total = t.indexOf(QStringLiteral("合　　計："));
        // Received comes first, 120 + 500 + 300 = 920, then paid, 300 + 200 = 500. The opening
        // balance is in neither, and 700 + 920 - 500 gives the last balance of 1,120.
        QCOMPARE(t.mid(total), (QStringList{"合　　計：", "920", "500"}));
        QCOMPARE(t[total - 1], QStringLiteral("1,120"));
    }

    void cashBookLayoutOverPages_data() {
        QTest::addColumn<double>("opening");
        QTest::addColumn<QString>("last");
        // 45 rows of 100 take 4500 from the opening balance: 10000 - 4500 = 5500 and 100 - 4500 =
        // -4400.
        QTest::newRow("balance stays positive") << 10000.0 << "5,500";
        QTest::newRow("paid beyond the opening: minus sign") << 100.0 << "-4,400";
    }
    void cashBookLayoutOverPages() {
        QFETCH(double, opening);
        QFETCH(QString, last);
        db::ListRows rows;
        rows.columns = QStringList{"日期", "類別", "傳票單號", "序", "序1", "會計科目", "科目名稱", "說明",
                                   "借方金額", "貸方金額"};
        for (int i = 1; i <= 45; ++i)
            rows.rows << QVariantList{"1150110", "2.現支", "11501100001", i, 0, "6201", "薪資", "", "100", ""};
        // The 0.5 received and the 0.5 paid after it cancel out, so the last balance is whole
        // again while the totals keep their fraction: 0.5 and 4,500.5.
        rows.rows << QVariantList{"1150111", "1.現收", "11501110001", 1, 0, "4101", "銷貨收入", "", "", "0.5"};
        rows.rows << QVariantList{"1150111", "2.現支", "11501110002", 1, 0, "6201", "薪資", "", "0.5", ""};
        CashBookReport layout(rows, MakeLedgerRange(QStringLiteral("1150101"), QString()),
                              core::Exact(opening));
        const report::Document doc = layout.run();
        QVERIFY(doc.pages.size() >= 2);
        QVERIFY(doc.texts(1).contains(QStringLiteral("期　 　　　　　初")));
        for (int p = 2; p <= doc.pages.size(); ++p) {
            // The opening balance belongs to page 1 only, while the title has to be repeated on
            // each page.
            QVERIFY(!doc.texts(p).contains(QStringLiteral("期　 　　　　　初")));
            QVERIFY(doc.texts(p).contains(QStringLiteral("現 金 帳")));
        }
        const QStringList t = doc.texts(doc.pages.size());
        const int total = t.indexOf(QStringLiteral("合　　計："));
        QCOMPARE(t[total - 1], last);
        QVERIFY(t.contains(QStringLiteral("0.5")));
        QCOMPARE(t.mid(total), (QStringList{"合　　計：", "0.5", "4,500.5"}));
    }
};

ZANTHE_TEST_CLASS(BooksTest)
#include "books_test.moc"
