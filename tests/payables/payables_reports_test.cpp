// The layouts of payables by month and of the notes payable, on the page model.

#include "core/rocdate.h"
#include "payables/payables_reports.h"
#include "report/format.h"
#include "stored_figures.h"
#include "testmain.h"

#include <QMap>
#include <QTest>

using namespace payables;

namespace {

// The texts of a page line by line (tops less than 30 twips apart), left to right, " | " between.
QStringList lines(const report::Document& doc, int page) {
    // QMap iterates in key order, so the outer map yields tops downwards and the inner one lefts
    // rightwards, whatever order the report added its items in. Texts at exactly the same place
    // are run together in item order.
    QMap<int, QMap<int, QString>> byTop;
    // Pages count from 1 for callers, so page 0 would index before the list.
    for (const report::Item& it : doc.pages[page - 1].items)
        if (it.type == report::Item::Text && !it.text.isEmpty()) byTop[it.y][it.x] += it.text;
    QStringList out;
    QMap<int, QString> line;
    // Far enough above the sheet that the first top opens a line of its own.
    int start = -1000;
    for (auto top = byTop.cbegin(); top != byTop.cend(); ++top) {
        // The distance runs from the top that opened the line, not from the previous one: after a
        // line opened at 100, a text at 130 still joins it and one at 131 starts the next.
        if (top.key() - start > 30) {
            if (!line.isEmpty()) out << QStringList(line.values()).join(QStringLiteral(" | "));
            line.clear();
            start = top.key();
        }
        // On an equal left the lower text replaces the upper one, since inserting a map overwrites
        // common keys.
        line.insert(top.value());
    }
    // The loop writes a line only when the next one begins, so the last line is still pending
    // here.
    if (!line.isEmpty()) out << QStringList(line.values()).join(QStringLiteral(" | "));
    return out;
}

// The lines from the one starting with `first` on, `n` of them.
QStringList from(const QStringList& all, const QString& first, int n) {
    // The first line with the prefix decides. Near the end of the page mid() gives fewer than `n`
    // lines, and no match gives an empty list, so callers that take one line with value(0) get an
    // empty text.
    for (int i = 0; i < all.size(); ++i)
        if (all[i].startsWith(first)) return all.mid(i, n);
    return {};
}

QString pageNumber(const report::Document& doc, int page) {
    for (const QString& l : lines(doc, page))
        if (l.contains(QStringLiteral("頁　　次："))) return l.section(QStringLiteral(" | "), -1);
    return {};
}

// V1 has three months with 400 + 0 + 50 = 450 unpaid, V2 one overpaid month with -50. Each vendor
// added by `vendorsAfter` has a single month of 10 due and 10 unpaid, which lengthens the report
// and keeps its totals easy to work out.
db::ListRows ageRows(int vendorsAfter = 0) {
    db::ListRows r;
    r.columns = QStringList{"請款年月", "廠商代號", "廠商簡稱", "電話1",    "應付金額",
                            "已付金額", "折讓",     "未付金額", "支票號碼", "到期日"};
    // The third row leaves paid, discount, cheque and due date null, the case of a month nothing
    // was paid on; the last has a six-digit due date. Rows of one vendor stand together, as the
    // subtotals need.
    r.rows = {
        {"11301", "V1", "紙行", "02-1111", 1500.0, 1000.0, 100.0, 400.0, "C2", "1130320"},
        {"11302", "V1", "紙行", "02-1111", 300.0, 300.0, 0.0, 0.0, "C2", "1130320"},
        {"11303", "V1", "紙行", "02-1111", 50.0, QVariant(), QVariant(), 50.0, QVariant(), QVariant()},
        {"11301", "V2", "裝訂", "02-2222", 200.0, 250.0, 0.0, -50.0, "D1", "990101"},
    };
    for (int i = 0; i < vendorsAfter; ++i)
        r.rows << QVariantList{"11301", QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0')),
                               "大量",  "",
                               10.0,    0.0,
                               0.0,     10.0,
                               "",      ""};
    return r;
}

} // namespace

class PayablesReportsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. The fixed day makes the printed date predictable: 2025 - 1911 =
    // 114, so 114/08/15.
    void initTestCase() { core::setTodayForTests(QDate(2025, 8, 15)); }

    void ageLines_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QStringList>("expected");
        // 表1: code, name and telephone on a vendor's first line only, its unpaid total on its
        // last; 折讓 0 prints nothing, an empty 已付金額 "0"; the report's last line closes V2.
        QTest::newRow("表1") << 1
                             << QStringList{"113/01 | V1 | 紙行 | 02-1111 | 1,500 | 1,000 | 400 | 100",
                                            "113/02 | 300 | 300 | 0", "113/03 | 50 | 0 | 50 | 450",
                                            "113/01 | V2 | 裝訂 | 02-2222 | 200 | 250 | -50 | -50"};
        // 表2: the cheque on every line, a 6-digit due date as two digits first.
        QTest::newRow("表2") << 2
                             << QStringList{"113/01 | V1 | 紙行 | C2 | 113/03/20 | 1,500 | 1,000 | 400 | 100",
                                            "113/02 | C2 | 113/03/20 | 300 | 300 | 0",
                                            "113/03 | 50 | 0 | 50 | 450",
                                            "113/01 | V2 | 裝訂 | D1 | 99/01/01 | 200 | 250 | -50 | -50"};
    }
    // Runs once per layout over the same rows, so the two expectations differ only in the columns
    // the layouts show.
    void ageLines() {
        QFETCH(int, layout);
        QFETCH(QStringList, expected);
        auto r = PayablesAgeReport(layout, ageRows(), QStringLiteral("折讓"), QStringLiteral("大成印刷"));
        const report::Document doc = r->run();
        // One page is required first, because the checks below read page 1 alone and expect the
        // totals there.
        QCOMPARE(doc.pages.size(), 1);
        const QStringList all = lines(doc, 1);
        QCOMPARE(from(all, QStringLiteral("113/01"), 4), expected);
        QCOMPARE(all.mid(0, 3), (QStringList{"大成印刷", "應付帳齡分析表", "折讓"}));
        // Due 1500 + 300 + 50 + 200 = 2,050, paid 1000 + 300 + 250 = 1,550, unpaid 400 + 0 + 50 -
        // 50 = 400. The overpaid vendor lowers the unpaid total, and null amounts count as
        // nothing.
        QCOMPARE(all.last(), QStringLiteral("合　　計： | 2,050 | 1,550 | 100 | 400"));
        if (layout == 1) QVERIFY(all.contains(QStringLiteral("印表日期： | 114/08/15 | 頁　　次： | 1")));
    }

    void ageSubtotalOnTheVendorsLastLine() {
        auto r = PayablesAgeReport(1, ageRows(), QStringLiteral("全部"), QString());
        const report::Document doc = r->run();
        // Each 未付總計 stands at the height of its vendor's last line, nowhere else.
        QList<int> subtotalTops, lineTops;
        for (const report::Item& it : doc.pages[0].items) {
            if (it.type != report::Item::Text) continue;
            // The left edge is part of the test because V2's unpaid column also prints -50;
            // without it that text would count as a subtotal.
            if (it.x == 9495 + 400 && (it.text == u"450" || it.text == u"-50")) subtotalTops << it.y;
            if (it.x == 90 + 400 && it.text.startsWith(QStringLiteral("113/"))) lineTops << it.y;
        }
        QCOMPARE(lineTops.size(), 4);
        // Index 2 is V1's third month and index 3 V2's only one. The subtotal sits 15 twips above
        // the month text, near enough for lines() to read both as one line.
        QCOMPARE(subtotalTops, (QList<int>{lineTops[2] - 15, lineTops[3] - 15}));
        // The running sum has to be cleared after the last vendor too; left standing, it would
        // hold V2's -50.
        QVERIFY(r->OpenTotal.isZero());
    }

    void ageHeadingOnEveryPage() {
        // Sixty further vendors push the report past one page.
        auto r = PayablesAgeReport(2, ageRows(60), QStringLiteral("未付款"), QStringLiteral("大成印刷"));
        const report::Document doc = r->run();
        QVERIFY(doc.pages.size() >= 2);
        QCOMPARE(pageNumber(doc, 2), QStringLiteral("2"));
        const QStringList p2 = lines(doc, 2);
        QCOMPARE(p2.mid(0, 3), (QStringList{"大成印刷", "應付帳齡分析表", "未付款"}));
        // The column headings must come again on page 2, not only the three title lines.
        QVERIFY(p2.contains(QStringLiteral(
            "付款月 | 廠　　商 | 支票號碼 | 到期日 | 應付金額 | 已付金額 | 未付金額 | 折  讓 | 未付總計")));
        // The totals once, on the last page.
        int totals = 0;
        for (int p = 1; p <= doc.pages.size(); ++p)
            totals += lines(doc, p).filter(QStringLiteral("合　　計：")).size();
        QCOMPARE(totals, 1);
        // Sixty vendors of 10 add 600 to the due and the unpaid totals: 2,050 + 600 = 2,650 and
        // 400 + 600 = 1,000. Paid and discount stay as they were.
        QCOMPARE(lines(doc, doc.pages.size()).last(),
                 QStringLiteral("合　　計： | 2,650 | 1,550 | 100 | 1,000"));
    }

    // A vendor's two months of a and b (every amount column) on a half unit or adding past 15
    // digits: its unpaid total on its last line and the four column totals are a + b to units.
    void ageTotalsOnTheDigits() {
        for (const auto& [a, b] : testsupport::printedTotalPairs(0)) {
            db::ListRows rows;
            rows.columns = ageRows().columns;
            for (const QString& month : {QStringLiteral("11301"), QStringLiteral("11302")}) {
                // The same figure goes into all four amount columns, so one expected sum serves
                // the subtotal and every column total.
                const double f = (month == u"11301" ? a : b).toDouble();
                rows.rows << QVariantList{month, "V1", "紙行", "02-1111", f, f, f, f, "C2", "1130320"};
            }
            auto r = PayablesAgeReport(1, rows, QStringLiteral("全部"), QString());
            const QStringList all = lines(r->run(), 1);
            // The sum is built from the texts a and b, not from the doubles handed to the report,
            // so it doesn't share their rounding.
            const QString sum = report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0"));
            const QString name = a + QStringLiteral(", ") + b;
            // The pair's name is appended to both sides only so that a failure shows which figures
            // were used.
            QCOMPARE(from(all, QStringLiteral("113/02"), 1).value(0).section(QStringLiteral(" | "), -1) +
                         u' ' + name,
                     sum + u' ' + name);
            QCOMPARE(all.last(), QStringLiteral("合　　計： | %1 | %1 | %1 | %1").arg(sum));
        }
    }

    // Cheques of a and b on a half unit or adding past 15 digits: the total is their sum, not
    // the doubles' sum beside it nor its first 15 digits.
    void notesTotalOnTheDigits() {
        for (const auto& [a, b] : testsupport::printedTotalPairs(0)) {
            db::ListRows rows;
            rows.columns =
                QStringList{"付款銀行", "帳號", "到期日", "支票金額", "支票號碼", "廠商全銜", "廠商代號"};
            rows.rows << QVariantList{"一銀", "111", "1130210", a.toDouble(), "N1", "紙行公司", "V1"}
                      << QVariantList{"一銀", "111", "1130211", b.toDouble(), "N2", "紙行公司", "V1"};
            // The braces hold the choice of due date, the start and the end of the range; the end
            // stays open here.
            NotesPayableReport r({false, QStringLiteral("1130101"), {}}, rows, QStringLiteral("大成印刷"));
            const report::Document doc = r.run();
            QCOMPARE(lines(doc, doc.pages.size()).filter(QStringLiteral("合　　計：")).value(0),
                     QStringLiteral("合　　計： | ") +
                         report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0")));
        }
    }

    void notes_data() {
        QTest::addColumn<bool>("byDue");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("range");
        // `range` is the expected heading: the label follows the kind of date chosen, and an empty
        // end prints as 999/99/99.
        QTest::newRow("by payment date") << false << "1130131"
                                         << "付款日起迄： | 113/01/01 | ～ | 113/01/31";
        QTest::newRow("by due date, open end") << true << ""
                                               << "到期日起迄： | 113/01/01 | ～ | 999/99/99";
    }
    void notes() {
        QFETCH(bool, byDue);
        QFETCH(QString, to);
        QFETCH(QString, range);
        db::ListRows rows;
        rows.columns =
            QStringList{"付款銀行", "帳號", "到期日", "支票金額", "支票號碼", "廠商全銜", "廠商代號"};
        // Seventy notes need more than one page, and the rising amounts make a lost or doubled
        // note change the total.
        for (int i = 0; i < 70; ++i)
            rows.rows << QVariantList{"一銀",     "111", "1130210", 1000.0 + i, QStringLiteral("N%1").arg(i),
                                      "紙行公司", "V1"};
        NotesPayableReport r({byDue, QStringLiteral("1130101"), to}, rows, QStringLiteral("大成印刷"));
        const report::Document doc = r.run();
        QVERIFY(doc.pages.size() >= 2);
        int totals = 0, signatures = 0;
        for (int p = 1; p <= doc.pages.size(); ++p) {
            const QStringList l = lines(doc, p);
            // The range and the print date must share a line on each page; if they don't, the
            // failure message lists that page's lines.
            QVERIFY2(!l.filter(range + QStringLiteral(" | 印表日期： | 114/08/15")).isEmpty(),
                     qPrintable(l.join(u'\n')));
            QVERIFY(l.contains(QStringLiteral("應付票據明細表")));
            QCOMPARE(pageNumber(doc, p), QString::number(p));
            totals += l.filter(QStringLiteral("合　　計：")).size();
            signatures += l.filter(QStringLiteral("主管：")).size();
        }
        QCOMPARE(totals, 1);
        QCOMPARE(signatures, 1);
        const QStringList last = lines(doc, doc.pages.size());
        // 70 × 1000 plus 0 + 1 + … + 69 = 2,415 gives 72,415.
        QCOMPARE(last.filter(QStringLiteral("合　　計：")).first(), QStringLiteral("合　　計： | 72,415"));
        QCOMPARE(last.last(), QStringLiteral("主管： | 覆核： | 經辦："));
        // The printed order differs from that of the row's columns: the vendor code comes first
        // and the bank last.
        QCOMPARE(from(lines(doc, 1), QStringLiteral("V1"), 1).first(),
                 QStringLiteral("V1 | 紙行公司 | 113/02/10 | 1,000 | N0 | 一銀"));
    }
};

ZANTHE_TEST_CLASS(PayablesReportsTest)
#include "payables_reports_test.moc"
