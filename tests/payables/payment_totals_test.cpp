// The monthly payment totals: their sources and selection, the combined view, the
// station's work rows, the two vendor lists and the cost ranking as laid out, and the
// workbook read back.

#include "core/rocdate.h"
#include "core/selection.h"
#include "db/schema.h"
#include "fixtures.h"
#include "payables/payables_store.h"
#include "payables/payment_store.h"
#include "payables/payment_totals_reports.h"
#include "report/format.h"
#include "stations.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"
#include "xlsx_reader.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace payables;
using namespace payables_fixtures;

namespace {

// V1 buys in 11401 and outsources in 11402; V2 only outsources; V3 only sells paper.
void shopMonths() {
    namedVendor(QStringLiteral("V1"), QStringLiteral("甲"));
    namedVendor(QStringLiteral("V2"), QStringLiteral("乙"));
    namedVendor(QStringLiteral("V3"), QStringLiteral("丙"));
    // A purchase states its own tax, while an outsourced job gets 5 % worked out for it. That is
    // why later tests expect 105 for P1 but also 210 for A1's 200 and 315 for A2's 300.
    purchase(QStringLiteral("P1"), QStringLiteral("V1"), QStringLiteral("11401"), 100, 5);
    purchase(QStringLiteral("P2"), QStringLiteral("V3"), QStringLiteral("11402"), 700, 35);
    outsourced(QStringLiteral("A1"), 1, QStringLiteral("V2"), QStringLiteral("11401"), 200);
    outsourced(QStringLiteral("A2"), 1, QStringLiteral("V1"), QStringLiteral("11402"), 300);
}

// "month code 合計" per row of the lists' query, in print order.
QStringList listed(const MonthlyTotalsOptions& o) {
    // MonthlyTotalsSql returns the statement text and puts the values for its placeholders into
    // args, so both have to come from the same call with the same options.
    QVariantList args;
    QSqlQuery q = db::exec(MonthlyTotalsSql(o, args), args);
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 %2 %3")
                   .arg(db::text(q, 0), q.value(QStringLiteral("廠商代號")).toString())
                   .arg(db::val(q.value(QStringLiteral("合計"))));
    // The rows are left unsorted on purpose: callers compare them as a sequence, so a wrong ORDER
    // BY in the query fails the test.
    return out;
}

// Reads one of the monthly views as text lines, eight columns joined by spaces. The lines are
// sorted here because a view promises no order, and duplicates are kept so that two equal rows
// still count as two.
QStringList viewRows(const QString& view) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "請款年月", "廠商代號", "廠商簡稱", "廠商全銜", "統一編號",
                                                     "合計", "稅額", "總計" FROM %1)")
                     .arg(db::ident(view)));
    QStringList out;
    while (q.next()) {
        QStringList r;
        // Columns 5 to 7 are the amounts. They go through a number first so that both sources
        // print them alike, whatever type the driver hands back.
        for (int c = 0; c < 8; ++c)
            r << (c >= 5 ? QString::number(db::val(q.value(c))) : q.value(c).toString());
        out << r.join(u' ');
    }
    out.sort();
    return out;
}

// Work rows this connection sees: "month code 總計".
QStringList workRows() {
    // The table name is resolved through db::workTable for the current connection, so a call made
    // on one station reads that station's rows. The explicit order lets callers compare against a
    // fixed list.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "請款年月", "廠商代號", "總計" FROM %1
                                             ORDER BY "請款年月", "廠商代號")")
                               .arg(db::workTable(QStringLiteral("付款銷帳資料_暫存"))));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 %2 %3").arg(db::text(q, 0), db::text(q, 1)).arg(db::val(q.value(2)));
    return out;
}

// Returns the text printed right after the first occurrence of label, or an empty string when the
// label is absent or stands last. The label must match a whole text, wide spaces included.
QString after(const QStringList& texts, const QString& label) {
    const int i = int(texts.indexOf(label));
    return i >= 0 && i + 1 < texts.size() ? texts[i + 1] : QString();
}

// Returns up to n texts after the last occurrence of label, so an earlier text that reads the same
// does not get in the way of a totals line near the foot of the page.
QStringList following(const QStringList& texts, const QString& label, int n) {
    const int i = int(texts.lastIndexOf(label));
    // Without the check an absent label would give i = -1 and mid(0, n), the first n texts of the
    // page, instead of nothing. Near the end of the page mid returns fewer than n texts.
    return i < 0 ? QStringList() : texts.mid(i + 1, n);
}

QStringList only(const QStringList& texts, const QString& prefix) {
    QStringList out;
    for (const QString& t : texts)
        if (t.startsWith(prefix)) out << t;
    return out;
}

} // namespace

// Qt Test calls each _data slot first and then runs the matching slot once per row. The slots
// insert the same keys again for every row, P1 and V1 among them, so they depend on the base class
// to start each run without the previous run's rows.
class PaymentTotalsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Fixes the current date for the whole class. The workbook test relies on it: 2025 less 1911
    // is year 114, hence the printed date 114/01/20.
    void initTestCase() { core::setTodayForTests(QDate(2025, 1, 20)); }

    // Each row pairs a mode and the processing flag with the kind they should give. The flag
    // matters only for 採購, which it widens to 全部; 加工 stays as it is.
    void sourceByMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("withProcessing");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("採購") << "採購" << false << "採購" << QStringList{"11401 V1 100", "11402 V3 700"};
        QTest::newRow("加工") << "加工" << false << "加工" << QStringList{"11401 V2 200", "11402 V1 300"};
        QTest::newRow("加工 ignores 含加工")
            << "加工" << true << "加工" << QStringList{"11401 V2 200", "11402 V1 300"};
        QTest::newRow("採購 含加工") << "採購" << true << "全部"
                                     << QStringList{"11401 V1 100", "11401 V2 200", "11402 V1 300",
                                                    "11402 V3 700"};
    }
    // Checks the mapping and the selection together: the kind derived from mode and flag is first
    // compared by name, then used to run the query over shopMonths.
    void sourceByMode() {
        QFETCH(QString, mode);
        QFETCH(bool, withProcessing);
        QFETCH(QString, kind);
        QFETCH(QStringList, rows);
        shopMonths();
        MonthlyTotalsOptions o;
        o.kind = MonthlyTotalsKind(mode, withProcessing);
        QCOMPARE(o.kind, kind);
        o.monthFrom = QStringLiteral("11401");
        o.monthTo = QStringLiteral("11412");
        QCOMPARE(listed(o), rows);
        // The second argument is false for the vendor lists; the ranking test passes true.
        QVERIFY(MonthlyTotalsHaveRows(o, false));
    }

    // An empty bound leaves that end open, and a given bound is inclusive. All cases run on the
    // four rows of shopMonths, with purchases and outsourced work combined.
    void bounds_data() {
        QTest::addColumn<QString>("monthFrom");
        QTest::addColumn<QString>("monthTo");
        QTest::addColumn<QString>("vendorFrom");
        QTest::addColumn<QString>("vendorTo");
        QTest::addColumn<QStringList>("rows");
        const QStringList all{"11401 V1 100", "11401 V2 200", "11402 V1 300", "11402 V3 700"};
        QTest::newRow("open vendor ends") << "11401"
                                          << "11402"
                                          << ""
                                          << "" << all;
        QTest::newRow("open upper month") << "11402"
                                          << ""
                                          << ""
                                          << "" << QStringList{"11402 V1 300", "11402 V3 700"};
        QTest::newRow("one month") << "11401"
                                   << "11401"
                                   << ""
                                   << "" << QStringList{"11401 V1 100", "11401 V2 200"};
        // V2 and V3 are both kept and V1 drops out in both months, which shows that the vendor
        // range applies to every month and not just to the first.
        QTest::newRow("vendor bounds included") << "11401"
                                                << "11402"
                                                << "V2"
                                                << "V3" << QStringList{"11401 V2 200", "11402 V3 700"};
        // Reversed bounds select nothing; they are not swapped into order.
        QTest::newRow("from after to") << "11402"
                                       << "11401"
                                       << ""
                                       << "" << QStringList{};
        // The quote has to reach the database as part of the value, since inside the statement
        // text it would end the string early. V' sorts before V1, so as an upper bound it admits
        // no vendor.
        QTest::newRow("a bound with an apostrophe") << "11401"
                                                    << "11402"
                                                    << ""
                                                    << "V'" << QStringList{};
    }
    void bounds() {
        QFETCH(QString, monthFrom);
        QFETCH(QString, monthTo);
        QFETCH(QString, vendorFrom);
        QFETCH(QString, vendorTo);
        QFETCH(QStringList, rows);
        shopMonths();
        MonthlyTotalsOptions o;
        o.kind = QStringLiteral("全部");
        o.monthFrom = monthFrom, o.monthTo = monthTo, o.vendorFrom = vendorFrom, o.vendorTo = vendorTo;
        QCOMPARE(listed(o), rows);
        // The check for rows must agree with the list itself, including the cases where the
        // selection is empty.
        QCOMPARE(MonthlyTotalsHaveRows(o, false), !rows.isEmpty());
    }

    // The two orders share one set of purchases. In code order V1's line of 11402 still follows
    // V3's of 11401, so the month takes precedence over the vendor.
    void sorts_data() {
        QTest::addColumn<bool>("byTotal");
        QTest::addColumn<QStringList>("rows");
        // 900 after 1,000 as a number; equal totals by code; months always ascend.
        QTest::newRow("依合計") << true
                                << QStringList{"11401 V3 1000", "11401 V1 900", "11401 V2 900", "11402 V1 5"};
        QTest::newRow("依廠商") << false
                                << QStringList{"11401 V1 900", "11401 V2 900", "11401 V3 1000", "11402 V1 5"};
    }
    void sorts() {
        QFETCH(bool, byTotal);
        QFETCH(QStringList, rows);
        for (const char* v : {"V1", "V2", "V3"})
            namedVendor(QString::fromLatin1(v), QString::fromLatin1(v));
        // V2's 900 is entered before V1's, against code order, so the expected V1 before V2 cannot
        // come from insertion order.
        purchase(QStringLiteral("P1"), QStringLiteral("V2"), QStringLiteral("11401"), 900, 45);
        purchase(QStringLiteral("P2"), QStringLiteral("V3"), QStringLiteral("11401"), 1000, 50);
        purchase(QStringLiteral("P3"), QStringLiteral("V1"), QStringLiteral("11401"), 900, 45);
        purchase(QStringLiteral("P4"), QStringLiteral("V1"), QStringLiteral("11402"), 5, 0);
        MonthlyTotalsOptions o;
        o.monthFrom = QStringLiteral("11401");
        o.monthTo = QStringLiteral("11402");
        o.byTotal = byTotal;
        QCOMPARE(listed(o), rows);
    }

    // Every row of both views, a vendor with both in one month twice.
    void combinedViewIsTheUnion() {
        shopMonths();
        // Gives V1 an outsourced 100 in 11401 beside its purchase of 100. With tax 5 and total 105
        // on both, the two rows are identical in all eight columns, and a union that merged
        // duplicates would lose one.
        outsourced(QStringLiteral("A3"), 1, QStringLiteral("V1"), QStringLiteral("11401"), 100);
        QStringList both =
            viewRows(QStringLiteral("每月付款_採購")) + viewRows(QStringLiteral("每月付款_頭手"));
        both.sort();
        // Two purchases and three outsourced jobs make five rows. The count guards against both
        // sides of the next comparison being short in the same way.
        QCOMPARE(both.size(), 5);
        QCOMPARE(viewRows(QStringLiteral("每月付款")), both);
        QVERIFY(both.contains(QStringLiteral("11401 V1 甲 全甲 12345671 100 5 105")));
    }

    // The run with processing keeps the pre-tax amounts in the station's work table;
    // the payment window's refill keeps the totals with tax.
    void workRowsPerStation() {
        shopMonths();
        // With true as the third argument the work table's 總計 column holds the amount before tax,
        // so V1 shows 100 and not 105.
        refillMonthlyPayables({}, {}, true);
        QCOMPARE(workRows(), (QStringList{"11401 V1 100", "11401 V2 200", "11402 V1 300", "11402 V3 700"}));
        // The second refill replaces the rows of the first: there are again four, now with tax,
        // such as 200 + 10 = 210. Were the old rows kept, eight would come back.
        refillMonthlyPayables();
        QCOMPARE(workRows(), (QStringList{"11401 V1 105", "11401 V2 210", "11402 V1 315", "11402 V3 735"}));
    }

    // A run with processing on one station while the payment window on another loads
    // V1's open months: each reads its own work rows.
    void twoStationsReadTheirOwnWorkRows() {
        // Skipped on any other backend, as the test needs two connections working at the same
        // time.
        if (testsupport::testBackend() != db::Backend::PostgreSQL)
            QSKIP("two stations at once need PostgreSQL");
        // The shared data is entered before the stations start, so both only read the purchases
        // and jobs and write nothing but their work rows.
        shopMonths();
        const QStringList preTax{"11401 V1 100", "11401 V2 200", "11402 V1 300", "11402 V3 700"};
        const QStringList results = testsupport::runTwoStations([&](int which) {
            // Mismatches are collected and returned rather than checked on the spot, and the test
            // body compares them once both stations are done. The text of a wrong read then shows
            // up in the failure message.
            QStringList wrong;
            // Twenty rounds give the two refills many chances to overlap; a single round could
            // pass by luck of timing.
            for (int i = 0; i < 20; ++i) {
                if (which == 0) {
                    refillMonthlyPayables({}, {}, true);
                    if (workRows() != preTax) wrong << workRows().join(u',');
                } else {
                    QStringList open;
                    // Loading the open months must give V1's amounts with tax, 105 and 315.
                    // Reading the other station's rows instead would give 100 and 300.
                    for (const PaymentLine& l : OpenPaymentMonths(QStringLiteral("V1")))
                        open << QStringLiteral("%1 %2").arg(l.month).arg(l.open);
                    if (open != QStringList{"11401 105", "11402 315"}) wrong << open.join(u',');
                }
            }
            return wrong;
        });
        QCOMPARE(results, QStringList());
    }

    // Layout 1 prints the vendor's short name, layout 2 the full name along with the tax number.
    // Everything else the test checks is the same for both.
    void listsOverTwoMonths_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("nameOfV00");
        QTest::newRow("表1") << 1 << "名00";
        QTest::newRow("表2") << 2 << "全名00";
    }
    void listsOverTwoMonths() {
        QFETCH(int, layout);
        QFETCH(QString, nameOfV00);
        // 40 vendors in 11401 run over two pages; one in 11402.
        for (int i = 0; i < 40; ++i) {
            // Two digits with a leading zero make the codes sort as text in the same order as i,
            // V00 to V39.
            const QString v = QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0'));
            namedVendor(v, QStringLiteral("名%1").arg(i, 2, 10, QLatin1Char('0')));
            outsourced(QStringLiteral("A") + v, 1, v, QStringLiteral("11401"), 100 + i);
        }
        outsourced(QStringLiteral("B1"), 1, QStringLiteral("V01"), QStringLiteral("11402"), 1000);
        MonthlyTotalsOptions o;
        o.kind = QStringLiteral("加工");
        o.monthFrom = QStringLiteral("11401");
        o.monthTo = QStringLiteral("11402");
        o.companyName = QStringLiteral("大成印刷");
        MonthlyTotalsReport r(layout, o);
        const report::Document doc = r.run();
        // Two pages for 11401 and one for 11402: a new month starts a new page even though the
        // page before it has room left.
        QCOMPARE(doc.pages.size(), 3);
        QStringList pages, months;
        for (int p = 1; p <= 3; ++p) {
            const QStringList t = doc.texts(p);
            pages << after(t, QStringLiteral("頁　　次："));
            months << after(t, QStringLiteral("付款年月："));
            QVERIFY(t.contains(QStringLiteral("大成印刷")) && t.contains(QStringLiteral("每月付款總表")));
            QCOMPARE(after(t, QStringLiteral("每月付款總表")), QStringLiteral("加工"));
        }
        // The page number starts again at 1 with each month, so the third sheet is page 1 of
        // 11402.
        QCOMPARE(pages, (QStringList{"1", "2", "1"}));
        QCOMPARE(months, (QStringList{"114 年 1 月", "114 年 1 月", "114 年 2 月"}));
        QVERIFY(doc.texts(1).contains(nameOfV00));
        if (layout == 2) QVERIFY(doc.texts(1).contains(QStringLiteral("12345670")));
        // Σ 100…139 = 4,780; tax at 5 % per vendor line, halves away from zero:
        // 10 × 5 + 20 × 6 + 10 × 7 = 240.
        QCOMPARE(following(doc.texts(2), QStringLiteral("合　　計："), 5),
                 (QStringList{"40", "件", "4,780", "240", "5,020"}));
        // The totals start afresh for each month: page 3 counts V01's single line and carries
        // nothing over from 11401.
        QCOMPARE(following(doc.texts(3), QStringLiteral("合　　計："), 5),
                 (QStringList{"1", "件", "1,000", "50", "1,050"}));
        QVERIFY(doc.texts(2).contains(QStringLiteral("經辦：")));
    }

    // Ranks are dense: after two vendors at rank 1 the next gets 2, not 3, while the serial number
    // keeps counting. Tied vendors are printed in code order.
    void ranking_data() {
        QTest::addColumn<QList<double>>("sums"); // of V1, V2, … over the range
        QTest::addColumn<QStringList>("lines");  // "code rank serial" in print order
        QTest::addColumn<QString>("total");
        QTest::newRow("ties share a rank") << QList<double>{500, 300, 500, 200}
                                           << QStringList{"V1 1 1", "V3 1 2", "V2 2 3", "V4 3 4"} << "1,500";
        // V1 comes to 0 and V2 to -50, so neither is ranked, counted or added. The total is 80,
        // where adding all three would give 30.
        QTest::newRow("zero and below left out")
            << QList<double>{0, -50, 80} << QStringList{"V3 1 1"} << "80";
        // The total of 4,000,000,003 is beyond a signed 32-bit integer, so neither the sums nor
        // the comparison behind the ranks may pass through one.
        QTest::newRow("a very large first sum ranks 1")
            << QList<double>{2000000000, 999999999, 999999999, 5}
            << QStringList{"V1 1 1", "V2 2 2", "V3 2 3", "V4 3 4"} << "4,000,000,003";
    }
    void ranking() {
        QFETCH(QList<double>, sums);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        for (int i = 0; i < sums.size(); ++i) {
            const QString v = QStringLiteral("V%1").arg(i + 1);
            namedVendor(v, v);
            // Split over two months and both sources: the sum is over the range.
            purchase(QStringLiteral("P") + v, v, QStringLiteral("11401"), sums[i] - 1, 0);
            // Each vendor gets its sum less 1 as a purchase in the first month and 1 as outsourced
            // work in the last. A sum of 500 is thus 499 + 1, and missing either source or either
            // end month changes it.
            outsourced(QStringLiteral("A") + v, 1, v, QStringLiteral("11412"), 1);
            outsourced(QStringLiteral("B") + v, 1, v, QStringLiteral("11501"), 1000); // outside
        }
        MonthlyTotalsOptions o;
        o.kind = QStringLiteral("全部");
        o.monthFrom = QStringLiteral("11401");
        o.monthTo = QStringLiteral("11412");
        // With true the check follows the ranking's own rule, under which vendors at zero or below
        // do not count as rows.
        QCOMPARE(MonthlyTotalsHaveRows(o, true), !lines.isEmpty());
        VendorCostRankingReport r(o);
        const report::Document doc = r.run();
        const QStringList t = doc.texts(1);
        QStringList got;
        // Page texts come as one flat list. A two-character text starting with V is taken as a
        // vendor code, with the serial three texts after it and the rank four after it; the bound
        // keeps t[i + 4] inside the list.
        for (int i = 0; i < t.size(); ++i)
            if (t[i].size() == 2 && t[i].startsWith(u'V') && i + 4 < t.size())
                got << QStringLiteral("%1 %2 %3").arg(t[i], t[i + 4], t[i + 3]);
        QCOMPARE(got, lines);
        QCOMPARE(following(t, QStringLiteral("合　　計："), 3),
                 (QStringList{QString::number(lines.size()), "件", total}));
        QCOMPARE(after(t, QStringLiteral("成本排行榜")), QStringLiteral("全部"));
        // The ranking prints its range as year/month pairs, unlike the lists, which name the one
        // month each page covers.
        QCOMPARE(following(t, QStringLiteral("付款年月："), 3), (QStringList{"114/01", "～", "114/12"}));
    }

    void rankingOverPages() {
        for (int i = 0; i < 45; ++i) {
            const QString v = QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0'));
            namedVendor(v, v);
            // The amounts fall from 1000 to 956, all different, so no ranks are shared and the
            // print order is the code order.
            purchase(QStringLiteral("P") + v, v, QStringLiteral("11401"), 1000 - i, 0);
        }
        MonthlyTotalsOptions o;
        o.monthFrom = o.monthTo = QStringLiteral("11401");
        VendorCostRankingReport r(o);
        const report::Document doc = r.run();
        QVERIFY(doc.pages.size() >= 2);
        const QStringList p2 = doc.texts(2);
        QCOMPARE(after(p2, QStringLiteral("頁　　次：")), QStringLiteral("2"));
        QVERIFY(p2.contains(QStringLiteral("成本排行榜")));
        // The count on the last lines covers the whole ranking, 45 vendors, and not just those
        // printed on page 2.
        QCOMPARE(following(p2, QStringLiteral("合　　計："), 2), (QStringList{"45", "件"}));
        // Each vendor must appear exactly once over the two pages, so a line lost or repeated at
        // the page break changes the sum.
        QCOMPARE(only(p2, QStringLiteral("W")).size() + only(doc.texts(1), QStringLiteral("W")).size(), 45);
    }

    // Two vendors' purchases of a and b (合計, 稅額 and 總計 each) in one month, on a half unit or
    // adding past 15 digits: both lists' three sums and the ranking's total are a + b to units.
    // The ranking leaves a vendor at zero or below out: it is proved on positive pairs.
    void totalsOnTheDigits_data() { testsupport::addPairRows(testsupport::printedTotalPairs(0)); }
    void totalsOnTheDigits() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        int n = 0;
        // The two figures go to two vendors, V1 and V2, so each list has to add two separate lines
        // and print a count of 2.
        for (const QString& figure : {a, b}) {
            const QString v = QStringLiteral("V%1").arg(++n);
            namedVendor(v, v);
            // The row is written directly because all three amounts must hold the same figure; the
            // purchase fixture takes an amount and a tax, and its total is their sum.
            db::exec(
                QStringLiteral(
                    R"(INSERT INTO "材料入庫資料" ("入庫單號", "廠商代號", "請款年月", "合計", "稅額", "總計")
                                       VALUES (?, ?, ?, ?, ?, ?))"),
                {QStringLiteral("P") + v, v, QStringLiteral("11401"), figure.toDouble(), figure.toDouble(),
                 figure.toDouble()});
        }
        // The expected sum is built from the figures as text, apart from the sums the reports
        // make, and then given the thousands format they print.
        const QString sum = report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0"));
        MonthlyTotalsOptions o;
        o.kind = QStringLiteral("採購");
        o.monthFrom = o.monthTo = QStringLiteral("11401");
        for (int layout : {1, 2})
            QCOMPARE(
                following(MonthlyTotalsReport(layout, o).run().texts(1), QStringLiteral("合　　計："), 5),
                (QStringList{"2", "件", sum, sum, sum}));
        // The lists have been checked by now. A pair with a negative figure stops here, since the
        // ranking would drop that vendor and its total would no longer be a + b.
        if (a.startsWith(u'-') || b.startsWith(u'-')) return;
        QCOMPARE(following(VendorCostRankingReport(o).run().texts(1), QStringLiteral("合　　計："), 3),
                 (QStringList{"2", "件", sum}));
    }

    // The first three digits are the year and the last two the month, and both lose their leading
    // zeros: 09912 becomes year 99, month 12. The heading form has spaces and is the one on the
    // printed lists; the title form has none and stands in the workbook.
    void monthWords_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("title");
        QTest::newRow("10401") << "10401"
                               << "104 年 1 月"
                               << "104年1月";
        QTest::newRow("09912") << "09912"
                               << "99 年 12 月"
                               << "99年12月";
        QTest::newRow("10408") << "10408"
                               << "104 年 8 月"
                               << "104年8月";
    }
    void monthWords() {
        QFETCH(QString, month);
        QFETCH(QString, heading);
        QFETCH(QString, title);
        QCOMPARE(core::MonthHeading(month), heading);
        QCOMPARE(core::MonthTitle(month), title);
    }

    // A block takes 41 rows: five heading rows, 35 lines and an empty row, so blocks begin at rows
    // 1, 42 and 83. The totals need one of the 35 lines. With 34 vendors they fit on row 40; with
    // 35 they move to the next block, whose first line is row 42 + 5 = 47.
    void workbookBlocks_data() {
        QTest::addColumn<int>("firstMonth"); // vendor lines of 11401
        QTest::addColumn<bool>("second");    // one vendor in 11402 after it
        QTest::addColumn<QString>("totalsRow");
        QTest::addColumn<QString>("totalsPage"); // 頁次 of the block the totals stand in
        QTest::addColumn<QString>("secondHead"); // first row of 11402's block
        QTest::newRow("one line short of a full block") << 34 << true << "A40"
                                                        << "F3"
                                                        << "A42";
        QTest::newRow("a full block, then another month") << 35 << true << "A47"
                                                          << "F44"
                                                          << "A83";
        // The extra block for the totals is needed even when no other month follows.
        QTest::newRow("a full block as the last month") << 35 << false << "A47"
                                                        << "F44"
                                                        << "";
    }
    void workbookBlocks() {
        QFETCH(int, firstMonth);
        QFETCH(bool, second);
        QFETCH(QString, totalsRow);
        QFETCH(QString, totalsPage);
        QFETCH(QString, secondHead);
        for (int i = 0; i < firstMonth; ++i) {
            // Codes run from 0000 upwards, so a cell stored as a number would lose its zeros. Code
            // 0001, used again for 11402, exists because both sizes of the first month create it.
            const QString v = QStringLiteral("00%1").arg(i, 2, 10, QLatin1Char('0'));
            namedVendor(v, QStringLiteral("名") + v);
            purchase(QStringLiteral("P") + v, v, QStringLiteral("11401"), 10, 1);
        }
        if (second) purchase(QStringLiteral("Q1"), QStringLiteral("0001"), QStringLiteral("11402"), 7, 0);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.xlsx"));
        MonthlyTotalsOptions o;
        o.monthFrom = QStringLiteral("11401");
        o.monthTo = QStringLiteral("11402");
        o.companyName = QStringLiteral("大成印刷");
        // The export returns the number of vendor lines written over all months, without the
        // totals lines: 35 for 34 + 1, 36 for 35 + 1 and 35 for the last case.
        QCOMPARE(ExportMonthlyTotals(o, path), firstMonth + (second ? 1 : 0));
        const xlsxtest::Book b(path);
        QCOMPARE(b.text(QStringLiteral("A1")), QStringLiteral("大成印刷"));
        QCOMPARE(b.text(QStringLiteral("A2")), QStringLiteral("每月付款總表"));
        // Label and page number share one cell here and use a narrow colon, whereas the printed
        // list has a wide colon and a separate text for the number.
        QCOMPARE(b.text(QStringLiteral("F3")), QStringLiteral("頁　　次:1"));
        QCOMPARE(b.text(QStringLiteral("A4")), QStringLiteral("付款年月:"));
        QCOMPARE(b.text(QStringLiteral("B4")), QStringLiteral("114年1月"));
        QCOMPARE(b.text(QStringLiteral("F4")), QStringLiteral("印表日期:114/01/20"));
        QCOMPARE(b.text(QStringLiteral("F5")), QStringLiteral("備　　　 註"));
        // Codes keep their leading zeros as text; amounts are plain numbers.
        QVERIFY(b.isText(QStringLiteral("A6")));
        QCOMPARE(b.text(QStringLiteral("A6")), QStringLiteral("0000"));
        QVERIFY(b.isNumber(QStringLiteral("C6")));
        QCOMPARE(b.number(QStringLiteral("E6")), 11.0);
        QCOMPARE(b.format(QStringLiteral("C6")), QStringLiteral("General"));
        // Row 41 is the gap between blocks. A cell that was never written and one written empty
        // are both accepted.
        QVERIFY(b.cell(QStringLiteral("A41")).type == xlsxtest::Cell::Missing ||
                b.text(QStringLiteral("A41")).isEmpty());
        QCOMPARE(b.text(totalsRow), QStringLiteral("合　　計： %1 件").arg(firstMonth));
        // Drops the column letter to get the row number, so A47 gives 47. This works only while
        // the addresses in the data rows have a single-letter column.
        const int tr = totalsRow.mid(1).toInt();
        // Each vendor has 10 before tax and 11 with it, so 35 vendors give 350 in column C and 385
        // in column E.
        QCOMPARE(b.number(QStringLiteral("C%1").arg(tr)), 10.0 * firstMonth);
        QCOMPARE(b.number(QStringLiteral("E%1").arg(tr)), 11.0 * firstMonth);
        QCOMPARE(b.text(totalsPage),
                 firstMonth == 35 ? QStringLiteral("頁　　次:2") : QStringLiteral("頁　　次:1"));
        // The block that holds only the totals still repeats the month, three rows below its start
        // at row 42.
        if (firstMonth == 35) QCOMPARE(b.text(QStringLiteral("B45")), QStringLiteral("114年1月"));
        if (second) {
            // The other cells of the second month are found from the block's first row: page
            // number at +2, month at +3, first vendor at +5 and totals right after it at +6. The
            // page number is 1 again.
            const int head = secondHead.mid(1).toInt();
            QCOMPARE(b.text(QStringLiteral("F%1").arg(head + 2)), QStringLiteral("頁　　次:1"));
            QCOMPARE(b.text(QStringLiteral("B%1").arg(head + 3)), QStringLiteral("114年2月"));
            QCOMPARE(b.text(QStringLiteral("A%1").arg(head + 5)), QStringLiteral("0001"));
            QCOMPARE(b.text(QStringLiteral("A%1").arg(head + 6)), QStringLiteral("合　　計： 1 件"));
        }
    }

    // With nothing to export the function returns 0 and must leave an existing file as it was, so
    // the content is compared and not just the return value.
    void workbookWithoutRowsKeepsTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.xlsx"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        // Closing writes out the buffered bytes and frees the file, so the export meets a complete
        // file and the same QFile can be opened again for reading.
        f.close();
        MonthlyTotalsOptions o;
        o.monthFrom = o.monthTo = QStringLiteral("11401");
        QCOMPARE(ExportMonthlyTotals(o, path), 0);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
    }
};

// Registers the class with the test runner. As the Q_OBJECT class is defined in a .cpp, its
// generated moc code has to be included below, after the full class definition.
ZANTHE_TEST_CLASS(PaymentTotalsTest)
#include "payment_totals_test.moc"
