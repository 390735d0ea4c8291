// The material reports: the stock list's selection and page, the issue reports' selections
// (number and date on an issue's first line only, zero lines left out, sums), and the
// issue query list.

#include "core/rocdate.h"
#include "db/db.h"
#include "report/format.h"
#include "stock/material_issue_store.h"
#include "stock/material_reports.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

namespace m = stock::materials;

namespace {

// Runs the query and returns one result column as text, in row order, so a comparison with an
// expected list checks the order and any repeated rows too. A NULL reads as an empty string.
QStringList reportColumn(const QString& sql, const QVariantList& args, int col = 0) {
    QSqlQuery q = db::exec(sql, args);
    QStringList out;
    while (q.next())
        out << q.value(col).toString();
    return out;
}

// Stock and safety stock go in as text, which lets a test store "1,234" or an empty figure. The
// vendor's short name is derived from its code: "V2" is stored with "V2行", and no vendor leaves
// both empty.
void reportMaterial(const QString& code, const QVariant& name, const QVariant& category, const QString& stock,
              const QString& safety, const QString& vendor = {}) {
    testsupport::insertRow(QStringLiteral("材料資料"),
                           {"材料代號", "材料名稱", "類別", "庫存數量", "安全存量", "廠商代號", "廠商簡稱", "單價"},
                           QVariantList{code, name, category, stock, safety, vendor, vendor.isEmpty() ? QString() : vendor + QStringLiteral("行"), "1234.5"});
}

// Writes an issue's header and then its lines, each given as "code:quantity". "B1:0" in second
// place becomes code B1, name B1名, quantity 0, 序 2. An empty list leaves a header without lines.
void reportIssue(const char* number, const char* date, const QStringList& lines) {
    testsupport::insertRow(QStringLiteral("材料出庫資料"), {"出庫單號", "日期"},
                           QStringList{QString::fromUtf8(number), QString::fromUtf8(date)});
    for (int i = 0; i < lines.size(); ++i) {
        // An entry must hold a colon, since p[1] is read without a check.
        const QStringList p = lines[i].split(u':');
        testsupport::insertRow(QStringLiteral("材料出庫明細"), {"材料代號", "材料名稱", "數量", "序", "出庫單號"},
                               QVariantList{p[0], p[0] + QStringLiteral("名"), p[1], i + 1, QString::fromUtf8(number)});
    }
}

} // namespace

// The five materials of init() are in the table for every test, while issues are inserted by the
// tests that need them. Selections are run straight as SQL, reports as whole documents whose page
// texts are searched.
class MaterialReportsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // This init() hides the base class's, so it has to be called by name, and before the
        // inserts, which need the database it prepares.
        testsupport::DbTestCase::init();
        reportMaterial("A1", "紙箱", "包材", "10", "20", "V1");
        reportMaterial("A2", QVariant(), QVariant(), "0", "0");
        // An empty safety stock counts as 0, so a stock of -3 is below it; A2, with 0 against 0,
        // is not.
        reportMaterial("B1", "膠帶", "耗材", "-3", "", "V2");
        // The comma must not end the number: read as 1 this stock would be below its safety stock
        // of 5, and the "below safety" row expects M9 left out.
        reportMaterial("M9", "墨", "包材", "1,234", "5");
        // "~" sorts after "z", so this code lies past an open to-code. It is missing from the
        // category and above-zero rows although it meets both conditions.
        reportMaterial("~X", "尾", "包材", "1", "0");
    }

    void stockList_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("aboveZero");
        QTest::addColumn<bool>("belowSafety");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("untouched boxes: NULL columns listed") << "" << "" << "" << "" << "" << false << false
                                                              << QStringList{"A1", "A2", "B1", "M9"};
        // In text order "A1" and "A2" come after a bare "A", so an unpadded upper end would list
        // neither.
        QTest::newRow("to-code A padded") << "" << "A" << "" << "" << "" << false << false
                                          << QStringList{"A1", "A2"};
        QTest::newRow("from B") << "B" << "" << "" << "" << "" << false << false << QStringList{"B1", "M9"};
        QTest::newRow("name") << "" << "" << "膠" << "" << "" << false << false << QStringList{"B1"};
        // "V2行" is B1's vendor short name and not its code, so this row finds it through the name
        // alone.
        QTest::newRow("vendor code or name") << "" << "" << "" << "V2行" << "" << false << false << QStringList{"B1"};
        QTest::newRow("category") << "" << "" << "" << "" << "包材" << false << false << QStringList{"A1", "M9"};
        QTest::newRow("stock above zero, by val") << "" << "" << "" << "" << "" << true << false
                                                  << QStringList{"A1", "M9"};
        QTest::newRow("below safety") << "" << "" << "" << "" << "" << false << true << QStringList{"A1", "B1"};
        QTest::newRow("quote and percent typed") << "" << "" << "'%" << "" << "" << false << false << QStringList{};
    }
    void stockList() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        m::StockListFilter f;
        f.codeFrom = from;
        f.codeTo = m::CodeRangeTo(to);
        QFETCH(QString, name);
        QFETCH(QString, vendor);
        QFETCH(QString, category);
        QFETCH(bool, aboveZero);
        QFETCH(bool, belowSafety);
        f.name = name, f.vendor = vendor, f.category = category;
        f.stockAboveZero = aboveZero, f.belowSafety = belowSafety;
        const m::Selection s = m::StockListSelect(f);
        QTEST(reportColumn(s.sql, s.args), "codes");
    }

    void stockListSingleAndAll() {
        m::StockListFilter f;
        f.code = QStringLiteral("B1");
        // This range ends before B1. Finding one row shows that a single code takes the place of
        // the range.
        f.codeTo = m::CodeRangeTo("A");
        QCOMPARE(m::CountRows(m::StockListSelect(f)), 1);
        // An empty string still counts as a code being set and matches no material; reset() is
        // what removes the condition.
        f.code = QString(); // 列印單筆 with no material shown
        QCOMPARE(m::CountRows(m::StockListSelect(f)), 0);
        f.code.reset();
        f.allCodes = true;
        QCOMPARE(m::CountRows(m::StockListSelect(f)), 5); // even the code sorting after "z"
    }

    void stockListPage() {
        // The day is set before the run because the page prints it: 2026 less 1911 gives year 115.
        // It is pinned again before the first check, since a failing check returns from the
        // function.
        core::setTodayForTests(QDate(2026, 12, 17));
        m::StockListFilter f;
        f.codeTo = m::CodeRangeTo("");
        // Leaves A1 and M9: ~X has the category too but sorts past the to-code.
        f.category = QStringLiteral("包材");
        const report::Document doc = m::StockListReport(f, QStringLiteral("大華印刷"))->run();
        testsupport::pinTestDay();
        QCOMPARE(doc.pages.size(), 1);
        const QStringList t = doc.texts(1);
        for (const char* s : {"大華印刷", "材料庫存明細表", "115/12/17", "zzzzzzzzzzzzzzz", "1,234.5", "10", "2"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        QCOMPARE(t.value(t.indexOf(QStringLiteral("頁　　次：")) + 1), QStringLiteral("1"));
    }

    void issueReports() {
        // The issues cover what a selection must leave out: a zero quantity, a quantity without a
        // number, an issue without lines, and one dated the day before the range starts.
        reportIssue("115120001", "1151201", {"A1:2", "B1:0", "A1:3.5"});
        reportIssue("115120002", "1151202", {"B1:4", "C1:abc"});
        reportIssue("115120003", "1151231", {});
        reportIssue("115110009", "1151130", {"A1:100"});
        m::IssueReportFilter f{QStringLiteral("1151201"), QString(), QString(), QString(), QString()};
        const m::IssueSelection d = m::IssueDetailSelect(f);
        // A1 comes twice, as the detail list keeps an issue's lines apart; the summary below joins
        // them into one row of 2 + 3.5 = 5.5. The 100 of 1151130 is in neither.
        QCOMPARE(reportColumn(d.sql, d.args, 2), (QStringList{"A1", "A1", "B1"}));
        const m::IssueSelection s = m::IssueSummarySelect(f);
        QCOMPARE(reportColumn(s.sql, s.args, 0), (QStringList{"A1", "B1"}));
        QCOMPARE(reportColumn(s.sql, s.args, 2).value(0).toDouble(), 5.5);
        // The stored name is "B1名", so part of a name is enough to match.
        f.name = QStringLiteral("B1");
        const m::IssueSelection byName = m::IssueSummarySelect(f);
        QCOMPARE(reportColumn(byName.sql, byName.args, 0), QStringList{"B1"});

        core::setTodayForTests(QDate(2026, 12, 17));
        // With the name condition gone the report covers both codes again; the counts below rely
        // on that.
        f.name.clear();
        const report::Document doc = m::IssueDetailReport(f, QStringLiteral("大華印刷"))->run();
        testsupport::pinTestDay();
        const QStringList t = doc.texts(1);
        QCOMPARE(t.count(QStringLiteral("115120001")), 1); // on its first line only
        QCOMPARE(t.count(QStringLiteral("115/12/01")), 2); // heading and first line
        QVERIFY(t.contains(QStringLiteral("115/12/01")));
        // The end date was left empty, and the heading prints an open end as 999/99/99.
        QVERIFY(t.contains(QStringLiteral("999/99/99")));
        // The line count stands just before its unit: two lines of A1 and one of B1.
        QCOMPARE(t.at(t.indexOf(QStringLiteral("件")) - 1), QStringLiteral("3"));
        QVERIFY(t.contains(QStringLiteral("3.5")));
        QVERIFY(t.contains(QStringLiteral("9.5"))); // 2 + 3.5 + 4

        const report::Document sum = m::IssueSummaryReport(f, QStringLiteral("大華印刷"))->run();
        QVERIFY(sum.texts(1).contains(QStringLiteral("材料出庫彙總表")));
        QCOMPARE(sum.rows, 2);
    }

    // Lines of a and b, as the issue's text column keeps them, on a half of the second place or
    // adding past 15 digits: the detail list's sum is a + b to the two places it prints.
    void issueSumOnTheDigits_data() { testsupport::addPairRows(testsupport::printedTotalPairs(2)); }
    void issueSumOnTheDigits() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        // Two different codes keep the figures on separate lines, so the sum is made by the
        // report's total.
        reportIssue("115120001", "1151201", {QStringLiteral("A1:") + a, QStringLiteral("B1:") + b});
        const m::IssueReportFilter f{QStringLiteral("1151201"), QString(), QString(), QString(), QString()};
        const QStringList t = m::IssueDetailReport(f, QString())->run().texts(1);
        QCOMPARE(
            t.mid(t.indexOf(QStringLiteral("合　　計：")), 4),
            (QStringList{"合　　計：", "2", "件",
                         report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0.##"))}));
    }

    void issueQuery_data() {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("numbers");
        // Newest number first. An issue gives one row per line, hence 115120001 twice, and a
        // header without lines still gives one row.
        QTest::newRow("by number, lines and a bare header") << 0 << "" << QStringList{"115120003", "115120002", "115120001", "115120001"};
        // The empty text matches any code, but a header without lines has no code to match.
        QTest::newRow("by code never lists a bare header") << 1 << "" << QStringList{"115120002", "115120001", "115120001"};
        QTest::newRow("by name") << 2 << "B1" << QStringList{"115120002"};
    }
    void issueQuery() {
        reportIssue("115120001", "1151201", {"A1:2", "A2:3"});
        reportIssue("115120002", "1151202", {"B1:4"});
        reportIssue("115120003", "1151231", {});
        reportIssue("115100001", "1151001", {"A1:1"}); // before the range
        QFETCH(int, condition);
        QFETCH(QString, text);
        const m::IssueSelection q =
            m::IssueQuerySelect(m::IssueCondition(condition), text, QStringLiteral("1151101"), QStringLiteral("1151231"));
        QTEST(reportColumn(q.sql, q.args), "numbers");
    }
};

ZANTHE_TEST_CLASS(MaterialReportsTest)
#include "material_reports_test.moc"
