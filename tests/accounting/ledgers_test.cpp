// The trial balance, the general ledger and the subsidiary ledger: the opening
// balances, the work tables of one station, the rows, the layouts, and how the
// ledgers agree with each other and with the cash book.

#include "accounting/ledger_books.h"
#include "accounting/ledger_report_window.h"
#include "accounting/ledger_reports.h"
#include "books_fixture.h"
#include "books_scan.h"
#include "report/deliver.h"
#include "scripted_messages.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/report_dialog.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

using namespace accounting;
using namespace booksfixture;

namespace {

// Across a year end: last year's lines, this January's, one in February. 1999 is
// missing from the chart; 3213 moves in January; 1201 has a line of 0.
void loadLedgers() {
    // The chart comes first, then the vouchers. A transfer takes number, date, debit account,
    // credit account and amount; dates are text of a three-digit year, month and day. Nearly every
    // expected figure below is derived from these lines, so changing one amount shifts many
    // results.
    testsupport::loadTestChart();
    transfer("11412150001", "1141215", "1102", "4101", "1000");
    transfer("11412200001", "1141220", "6201", "1102", "300");
    transfer("11412280001", "1141228", "1999", "2201", "50");
    transfer("11501050001", "1150105", "1102", "4101", "200");
    // A receipt: the 500 credited to 4101 raises cash account 1101. The payment on the next line
    // lowers it by 100, which leaves 400.
    cashVoucher(true, "11501100001", "1150110", {{"4101", "500", "現銷"}});
    cashVoucher(false, "11501200001", "1150120", {{"6201", "100", "薪資"}});
    transfer("11501250001", "1150125", "3213", "2201", "10");
    // Credit side empty and amount 0: an account that has a line but no movement, which the
    // reports treat differently.
    transfer("11501260001", "1150126", "1201", "", "0");
    transfer("11502050001", "1150205", "1102", "4101", "70");
}

// Formats to twelve significant digits, so 700.0 becomes 700 and small rounding noise in a sum
// does not reach the comparison.
QString n(const QVariant& v) {
    return QString::number(db::val(v), 'g', 12);
}

// Turns rows into strings such as 1102|700|200, with the columns in the order asked for. They are
// found by name, so a query may reorder its own columns without affecting the tests.
QStringList table(const db::ListRows& rows, const QStringList& columns) {
    QStringList out;
    for (const auto& r : rows.rows) {
        QStringList cells;
        for (const QString& c : columns) {
            // value() gives an empty variant when the column is missing, where operator[] would be
            // out of range.
            const QVariant v = r.value(rows.columns.indexOf(c));
            // The three text columns are trimmed because stored values may carry padding; the rest
            // are treated as numbers.
            cells << (c == u"會計科目" || c == u"科目名稱" || c == u"借貸" ? v.toString().trimmed() : n(v));
        }
        out << cells.join(u'|');
    }
    return out;
}

// Reads the opening balances straight from the work table, under the name db::workTable gives it.
// The table must have been built first; the sort by account makes the list comparable.
QStringList openingBalances() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "會計科目", "期初餘額" FROM %1 ORDER BY "會計科目")")
                               .arg(db::workTable(QStringLiteral("科目餘額表_tmp"))));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u':' + n(q.value(1));
    return out;
}

// The last running balance of each account of the subsidiary ledger 表1 rows.
QHash<QString, double> subsidiaryClosings(const db::ListRows& rows) {
    QHash<QString, double> out;
    const auto col = [&](const char* c) { return rows.columns.indexOf(QString::fromUtf8(c)); };
    for (const auto& r : rows.rows) {
        const QString account = r[col("會計科目")].toString();
        // The opening is taken from an account's first row only; later rows add just their own
        // amounts.
        if (!out.contains(account)) out[account] = db::val(r[col("期初餘額")]);
        const double d = db::val(r[col("借方金額")]), c = db::val(r[col("貸方金額")]);
        // A debit account grows with debits, any other with credits. In January 1102 goes from 700
        // by a debit of 200 to 900, and 2201 from 50 by a credit of 10 to 60.
        out[account] += r[col("借貸")].toString() == u"借方" ? d - c : c - d;
    }
    return out;
}

// The opening and period columns hold debits and credits separately, while the closing pair holds
// the net balance on one side.
const QStringList kTrialColumns{"會計科目", "期初借方", "期初貸方", "本期借方", "本期貸方", "期末借方", "期末貸方"};
// 期初餘額 is signed by the account's own side. 期初餘額1 is the same opening with debits positive, so
// 2201 has 50 in the first and -50 in the second.
const QStringList kGeneralColumns{"會計科目", "期初餘額", "借方金額", "貸方金額", "餘額", "期初餘額1"};

} // namespace

// Checks the three ledgers against one fixed set of vouchers that crosses a year end. The order is
// the same throughout: make a range, call the Build function that fills the work table, read the
// rows with that range, and hand them to the report layout if one is tested. A changed range needs
// a new build before its rows are read. The last tests cover a build that fails and two stations
// building at the same time.
class LedgersTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every data row, so vouchers added or views dropped by one test are followed by a
    // new base init and a fresh load.
    void init() {
        DbTestCase::init();
        loadLedgers();
    }

    // Balance-sheet accounts carry their history, the others open each year at 0;
    // signed by 借貸, a missing account as a credit one.
    void openingBalances_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("expected");
        // 1102 carries 1000 - 300 = 700 over the year end. Last year's 4101 and 6201 are absent,
        // as they start the new year at 0.
        QTest::newRow("first of the year") << "1150101" << QStringList{"1102:700", "1999:-50", "2201:50"};
        // 4101 has this year's 200 + 500 = 700 without last year's 1000. 1102 adds the new 200 to
        // its 700.
        QTest::newRow("mid-year: income from the year's start")
            << "1150115" << QStringList{"1101:500", "1102:900", "1999:-50", "2201:50", "4101:700"};
        // 3213 is signed as a credit account, so its debit of 10 appears as -10. 1201 is listed
        // with 0 because it has a line.
        QTest::newRow("next month")
            << "1150201"
            << QStringList{"1101:400", "1102:900", "1201:0", "1999:-50", "2201:60", "3213:-10", "4101:700", "6201:100"};
        QTest::newRow("empty from-date: nothing before") << "" << QStringList{};
    }
    void openingBalances() {
        QFETCH(QString, from);
        QFETCH(QStringList, expected);
        // The end date is left empty: opening balances depend on the from-date alone.
        BuildOpeningBalanceTable(MakeLedgerRange(from, QString()));
        // The leading :: is needed because the test method has the same name and would hide the
        // helper that reads the table.
        QCOMPARE(::openingBalances(), expected);
    }

    void trialBalanceRows_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("accountFrom");
        QTest::addColumn<QString>("accountTo");
        QTest::addColumn<QStringList>("expected");
        // 1102 opens with 1000 and 300 side by side, not netted, and closes at 1000 - 300 + 200 =
        // 900. Unlike the opening balance table, 4101 keeps last year's 1000 here and closes at
        // 1700.
        QTest::newRow("the month: the all-zero 1201 left out, 3213 printed as it moved")
            << "1150101" << "1150131" << "" << ""
            << QStringList{"1101|0|0|500|100|400|0", "1102|1000|300|200|0|900|0", "1999|50|0|0|0|50|0",
                           "2201|0|50|0|10|0|60",    "3213|0|0|10|0|10|0",        "4101|0|1000|0|700|0|1700",
                           "6201|300|0|100|0|400|0"};
        // The limits compare as text, not as numbers: 1102 lies between 11 and 12, while 1999
        // sorts after 12.
        QTest::newRow("accounts 11 to 12 as text")
            << "1150101" << "1150131" << "11" << "12"
            << QStringList{"1101|0|0|500|100|400|0", "1102|1000|300|200|0|900|0"};
        // With no from-date nothing counts as opening, so last year's lines all fall into the
        // period columns.
        QTest::newRow("empty from-date: everything in the period")
            << "" << "1141231" << "" << ""
            << QStringList{"1102|0|0|1000|300|700|0", "1999|0|0|50|0|50|0", "2201|0|0|0|50|0|50",
                           "4101|0|0|0|1000|0|1000", "6201|0|0|300|0|300|0"};
        // No line can fall in the period, yet the opening still takes everything before 1150131:
        // 1102 has 1000 + 200 debit and 300 credit.
        QTest::newRow("inverted range: an empty period, the opening before the from-date")
            << "1150131" << "1150101" << "" << ""
            << QStringList{"1101|500|100|0|0|400|0", "1102|1200|300|0|0|900|0", "1999|50|0|0|0|50|0",
                           "2201|0|60|0|0|0|60",     "3213|10|0|0|0|10|0",      "4101|0|1700|0|0|0|1700",
                           "6201|400|0|0|0|400|0"};
    }
    void trialBalanceRows() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, accountFrom);
        QFETCH(QString, accountTo);
        QFETCH(QStringList, expected);
        const LedgerRange range = MakeLedgerRange(from, to, accountFrom, accountTo);
        // The rows come from the work table this fills, so both calls must be given the same
        // range.
        BuildTrialBalanceTable(range);
        QCOMPARE(table(TrialBalanceRows(range), kTrialColumns), expected);
    }

    // The six totals balance side by side.
    void trialBalanceLayout() {
        // The period stops on the 24th, one day before the posting to 3213.
        LedgerRange range = MakeLedgerRange(QStringLiteral("1150101"), QStringLiteral("1150124"));
        range.CompanyName = QStringLiteral("甲印刷廠");
        BuildTrialBalanceTable(range);
        TrialBalanceReport layout(TrialBalanceRows(range), range);
        const report::Document doc = layout.run();
        QCOMPARE(doc.pages.size(), 1);
        // Wider than high: the trial balance is laid out in landscape.
        QVERIFY(doc.pages[0].width > doc.pages[0].height);
        const QStringList t = doc.texts(1);
        QCOMPARE(t.mid(0, 2), (QStringList{"甲印刷廠", "試 算 表"}));
        const int code = t.indexOf(QStringLiteral("1999"));
        // Seven texts cover the code and six amounts. An account found in the chart prints its
        // name as well, which makes eight, as for 3213 below.
        QCOMPARE(t.mid(code, 7), (QStringList{"1999", "50", "0", "0", "0", "50", "0"})); // no name in the chart
        const int total = t.indexOf(QStringLiteral("合　　計："));
        // The opening debits are 1000 + 50 + 300 = 1,350 and the period's 200 + 500 + 100 = 800.
        // The closing debits are 400 + 900 + 50 + 400 = 1,750.
        QCOMPARE(t.mid(total), (QStringList{"合　　計：", "1,350", "1,350", "800", "800", "1,750", "1,750"}));
        // With the posting to 3213 in the period, its row is printed and the totals still balance.
        range.PrintDateTo = QStringLiteral("1150131");
        // The table still holds the shorter period, so it has to be built again for the new end
        // date.
        BuildTrialBalanceTable(range);
        const QStringList month = TrialBalanceReport(TrialBalanceRows(range), range).run().texts(1);
        QCOMPARE(month.mid(month.indexOf(QStringLiteral("3213")), 8),
                 (QStringList{"3213", "本期損益", "0", "0", "10", "0", "10", "0"}));
        // The 10 posted between 3213 and 2201 raises both period totals to 810 and both closing
        // totals to 1,760.
        QCOMPARE(month.mid(month.indexOf(QStringLiteral("合　　計："))),
                 (QStringList{"合　　計：", "1,350", "1,350", "810", "810", "1,760", "1,760"}));
    }

    void generalLedgerRows_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        // The columns are opening, debits, credits, balance and the opening with debits positive.
        // 1201 keeps its row of zeros here, which the trial balance leaves out.
        QTest::newRow("the month from the year's first day")
            << "1150101" << "1150131"
            << QStringList{"1101|0|500|100|400|0", "1102|700|200|0|900|700", "1201|0|0|0|0|0",
                           "1999|-50|0|0|-50|50",  "2201|50|0|10|60|-50",   "3213|0|10|0|-10|0",
                           "4101|0|0|700|700|0",   "6201|0|100|0|100|0"};
        // 4101 opens at January's 700 and closes at 770. As a credit balance its last column is
        // -700.
        QTest::newRow("opening only, period only, both")
            << "1150201" << "1150228"
            << QStringList{"1101|400|0|0|400|400", "1102|900|70|0|970|900", "1201|0|0|0|0|0",
                           "1999|-50|0|0|-50|50",  "2201|60|0|0|60|-60",    "3213|-10|0|0|-10|10",
                           "4101|700|0|70|770|-700", "6201|100|0|0|100|100"};
    }
    void generalLedgerRows() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        const LedgerRange range = MakeLedgerRange(from, to);
        BuildGeneralLedgerTable(range);
        QCOMPARE(table(GeneralLedgerRows(range), kGeneralColumns), expected);
    }

    void generalLedgerLayout() {
        const LedgerRange range = MakeLedgerRange(QStringLiteral("1150101"), QStringLiteral("1150131"));
        BuildGeneralLedgerTable(range);
        GeneralLedgerReport layout(GeneralLedgerRows(range), range);
        const report::Document doc = layout.run();
        const QStringList t = doc.texts(1);
        QVERIFY(t.contains(QStringLiteral("總分類帳")));
        // The opening total nets 1102's 700 and 1999's 50 against 2201's 50. The closing one is
        // 400 + 900 + 50 + 10 + 100 less 60 and 700, again 700.
        const int total = t.indexOf(QStringLiteral("合　　計："));
        // Opening 700 + debits 810 − credits 810: the net debit balance of the accounts printed.
        QCOMPARE(t.mid(total), (QStringList{"合　　計：", "700", "810", "810", "700"}));
    }

    // For any range the general ledger's 餘額 is the subsidiary ledger's last balance,
    // and 1101's is the cash book's closing balance from a year's first day.
    void ledgersAgree_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The only from-date ending in 0101, so the only row that goes on to the cash book
        // comparison.
        QTest::newRow("year's first day") << "1150101" << "1150131";
        QTest::newRow("mid-month") << "1150111" << "1150228";
        QTest::newRow("last year") << "1141201" << "1141231";
    }
    void ledgersAgree() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        const LedgerRange range = MakeLedgerRange(from, to);
        BuildGeneralLedgerTable(range);
        // The subsidiary ledger's balances start from this table, so it is built before those rows
        // are read.
        BuildOpeningBalanceTable(range);
        const QHash<QString, double> closings = subsidiaryClosings(SubsidiaryLedgerRows(range));
        const db::ListRows general = GeneralLedgerRows(range);
        // Without this an empty result would pass, since the loop below would then compare
        // nothing.
        QVERIFY(!closings.isEmpty());
        for (const auto& r : general.rows) {
            const QString account = r[0].toString();
            // The general ledger also lists accounts with an opening but no line in the period;
            // they have no running balance to compare.
            if (closings.contains(account))
                QCOMPARE(closings[account], db::val(r[general.columns.indexOf(QStringLiteral("餘額"))]));
        }
        if (!from.endsWith(QStringLiteral("0101"))) return;
        double cash = CashOpeningBalance(range).toDouble();
        const db::ListRows book = CashBookRows(range);
        // Credits add to cash and debits reduce it, because the cash book shows the account
        // opposite cash: the receipt credits 4101 with 500, the payment debits 6201 with 100, and
        // cash ends at 400.
        for (const auto& r : book.rows)
            cash += db::val(r[book.columns.indexOf(QStringLiteral("貸方金額"))]) -
                    db::val(r[book.columns.indexOf(QStringLiteral("借方金額"))]);
        QCOMPARE(closings.value(QStringLiteral("1101")), cash);
    }

    // 表1 from the opening, 表2 from 0; a debit and a credit account; zero lines left out.
    void subsidiaryLayout_data() {
        QTest::addColumn<bool>("withOpening");
        QTest::addColumn<QStringList>("debitAccount"); // 1102's balance column: opening, lines, total
        QTest::addColumn<QStringList>("creditAccount"); // 2201's
        // With the opening, 1102 shows 700, then 900 after the debit of 200, then the total.
        // Without it the same line starts from 0 and gives 200 twice.
        QTest::newRow("表1") << true << QStringList{"700", "900", "900"} << QStringList{"50", "60", "60"};
        QTest::newRow("表2") << false << QStringList{"200", "200"} << QStringList{"10", "10"};
    }
    void subsidiaryLayout() {
        QFETCH(bool, withOpening);
        QFETCH(QStringList, debitAccount);
        QFETCH(QStringList, creditAccount);
        // The limits take in 1201 and 1999 too, so their absence below is due to having nothing to
        // print, not to the range.
        const LedgerRange range =
            MakeLedgerRange(QStringLiteral("1150101"), QStringLiteral("1150131"), QStringLiteral("1102"),
                            QStringLiteral("2201"));
        BuildOpeningBalanceTable(range);
        const db::ListRows rows = SubsidiaryLedgerRows(range);
        // 1201's line of 0 and 1999 without lines in the range print nothing.
        QCOMPARE(table(rows, {"會計科目"}), (QStringList{"1102", "2201"}));
        SubsidiaryLedgerReport layout(rows, range, withOpening);
        const report::Document doc = layout.run();
        QCOMPARE(doc.pages.size(), 2); // each account on a page of its own, numbered 1
        // Collects the texts placed exactly at the balance column's x, leaving out the column
        // heading. The page argument counts from 1, the list from 0.
        const auto balanceColumn = [&](int page) {
            QStringList out;
            for (const report::Item& it : doc.pages[page - 1].items)
                if (it.type == report::Item::Text && it.x == 400 + 9135 && it.text != u"餘　　額") out << it.text;
            return out;
        };
        for (int p = 1; p <= 2; ++p) {
            const QStringList t = doc.texts(p);
            QCOMPARE(t[t.indexOf(QStringLiteral("頁次：")) + 1], QStringLiteral("1"));
            // The opening line must be there when asked for and absent otherwise, on both pages.
            QCOMPARE(t.contains(QStringLiteral("期　　　　初")), withOpening);
        }
        QVERIFY(doc.texts(1).contains(QStringLiteral("1102 銀行存款")));
        QCOMPARE(balanceColumn(1), debitAccount);
        QVERIFY(doc.texts(2).contains(QStringLiteral("2201 應付帳款")));
        QCOMPARE(balanceColumn(2), creditAccount);
        // The credit line's text, the zero debit blank, the account's totals.
        const QStringList t = doc.texts(2);
        // The exact count shows that 2201 has a single credit line and that no other text on the
        // page is just 貸.
        QCOMPARE(t.count(QStringLiteral("貸")), 1);
        const int total = t.indexOf(QStringLiteral("合　　計："));
        // The total line does print its zero debit, unlike the detail line, where it stays blank.
        QCOMPARE(t.mid(total), (QStringList{"合　　計：", "0", "10", creditAccount.last()}));
    }

    // An account over pages: the heading on each, numbered from 1, the opening line on page 1 only.
    void subsidiaryOverPages() {
        // Sixty postings of 10 give 1102 and 4101 sixty lines each, enough for two pages per
        // account. The counter padded to four digits keeps the voucher numbers distinct.
        for (int i = 1; i <= 60; ++i)
            transfer(QStringLiteral("1150303%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("1150303"),
                     QStringLiteral("1102"), QStringLiteral("4101"), QStringLiteral("10"));
        const LedgerRange range = MakeLedgerRange(QStringLiteral("1150301"), QStringLiteral("1150331"));
        BuildOpeningBalanceTable(range);
        SubsidiaryLedgerReport layout(SubsidiaryLedgerRows(range), range, true);
        const report::Document doc = layout.run();
        QStringList pages; // account:page
        for (int p = 1; p <= doc.pages.size(); ++p) {
            const QStringList t = doc.texts(p);
            // Builds entries such as 1102:1* from the account code, the printed page number and a
            // star where the opening line appears.
            pages << t[t.indexOf(QStringLiteral("會計科目：")) + 1].left(4) + u':' +
                         t[t.indexOf(QStringLiteral("頁次：")) + 1] +
                         (t.contains(QStringLiteral("期　　　　初")) ? QStringLiteral("*") : QString());
        }
        QCOMPARE(pages, (QStringList{"1102:1*", "1102:2", "4101:1*", "4101:2"}));
        const QStringList last = doc.texts(doc.pages.size());
        const int total = last.indexOf(QStringLiteral("合　　計："));
        // 4101 opens March with 700 from January and 70 from February; the sixty credits of 10
        // bring 770 to 1,370.
        QCOMPARE(last.mid(total), (QStringList{"合　　計：", "0", "600", "1,370"})); // 770 + 600
    }

    // A failed build rolls back, shows 處理資料錯誤 and lays nothing out.
    void failedBuildStopsTheRun() {
        const LedgerRange range = MakeLedgerRange(QStringLiteral("1150101"), QStringLiteral("1150131"));
        // A good build first, so the table has rows that a failed one could damage.
        BuildTrialBalanceTable(range);
        const int before = TrialBalanceRows(range).rows.size();
        // Without the view the build cannot finish. CASCADE is kept for PostgreSQL only and cut
        // from the statement on other backends.
        db::exec(QStringLiteral(R"(DROP VIEW "科目餘額表" CASCADE)").replace(
            QStringLiteral(" CASCADE"), db::backend() == db::Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
        QVERIFY_THROWS_EXCEPTION(LedgerBuildError, BuildTrialBalanceTable(range));
        // The count from the good build is unchanged, so the failed one neither emptied the table
        // nor left part of its work.
        QCOMPARE(TrialBalanceRows(range).rows.size(), before); // never a partly filled table

        ScriptedMessages messages;
        QList<report::Document> shown;
        // Reports now go into the list instead of to a preview, which makes it visible whether
        // anything was laid out.
        report::setDeliveryForTests([&](const report::Document& d, bool, QWidget*) { shown << d; });
        for (auto create : {createTrialBalanceWindow, createGeneralLedgerWindow, createSubsidiaryLedgerWindow}) {
            std::unique_ptr<ui::ReportDialog> w(create());
            w->show();
            w->box(QStringLiteral("txt傳票日期(0)"))->setText(QStringLiteral("1150101"));
            // press returns true here although the build fails, so the failure has to be read from
            // the message titles and the empty list.
            QVERIFY(w->press(ui::ReportOutput::Preview));
        }
        // The hook refers to the local list, so it must be removed before the function ends.
        report::setDeliveryForTests({});
        // One error title per window and no other message: each of the three stopped at its own
        // failed build.
        QCOMPARE(messages.titles(), QStringList(3, QStringLiteral("處理資料錯誤")));
        QVERIFY(shown.isEmpty());
    }

    // Two stations at once, each with its own range, each read their own figures.
    void twoStationsEachTheirOwn() {
        // 1999 is missing from the chart on purpose, so both findings about it are announced as
        // expected before the stations run.
        testsupport::expectCodesNamingNoMaster(
            {QStringLiteral("轉帳傳票作業明細 借方代號 1999")}); // as loaded
        testsupport::expectBooksOutOfBalance(
            {QStringLiteral("account 1999 not in the chart: 3.轉帳 11412280001 序 1")});
        const QStringList seen = testsupport::runTwoStations([](int station) {
            // Station 0 reads January, station 1 everything to the end of last year. The ranges
            // give different row counts, so figures read from the other station would show.
            const LedgerRange range = station == 0 ? MakeLedgerRange(QStringLiteral("1150101"), QStringLiteral("1150131"))
                                                   : MakeLedgerRange(QString(), QStringLiteral("1141231"));
            QStringList out;
            for (int round = 0; round < 10; ++round) {
                BuildTrialBalanceTable(range);
                // The pause between build and read gives the other station time to build in
                // between, which would mix up a table they shared.
                QThread::msleep(5);
                out << QString::number(TrialBalanceRows(range).rows.size());
            }
            // A station that read the same count in all ten rounds is left with one entry; any
            // deviation adds another and fails the final comparison.
            out.removeDuplicates();
            return out;
        });
        // Seven and five are the row counts the trial balance test expects for these same two
        // ranges.
        QCOMPARE(seen, (QStringList{"7", "5"}));
    }
};

ZANTHE_TEST_CLASS(LedgersTest)
#include "ledgers_test.moc"
