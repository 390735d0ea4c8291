// The receipt list and the allowance list as page models: the range in the
// heading (open upper bounds filled), a line per row, the closing count and
// total, the page counter.

#include "billing/receipt_reports.h"
#include "core/rocdate.h"
#include "receipt_fixtures.h"
#include "report/format.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace billing;
using namespace receiptfixtures;

namespace {

// 合計 is stored as cheque plus cash, so the list total can be worked out from the arguments. The
// due date is the same for every receipt and plays no part in the filters tested here.
void receipt(const QString& number, const QString& customer, const QString& date, double cheque,
             double cash) {
    testsupport::insertRow(
        QStringLiteral("收款銷帳資料"),
        {QStringLiteral("銷帳單號"), QStringLiteral("客戶代號"), QStringLiteral("日期"),
         QStringLiteral("支票金額"), QStringLiteral("現金"), QStringLiteral("合計"),
         QStringLiteral("到期日")},
        QVariantList{number, customer, date, cheque, cash, cheque + cash, QStringLiteral("1141231")});
}

void allowance(const QString& number, int line, const QString& month, int seq, double amount) {
    testsupport::insertRow(QStringLiteral("收款銷帳明細"),
                           {QStringLiteral("銷帳單號"), QStringLiteral("序"), QStringLiteral("請款年月")},
                           QVariantList{number, line * 100 + seq, month});
    testsupport::insertRow(QStringLiteral("收款銷帳折讓明細"),
                           {QStringLiteral("銷帳單號"), QStringLiteral("銷帳序"), QStringLiteral("序"),
                            QStringLiteral("單號"), QStringLiteral("說明"), QStringLiteral("金額")},
                           QVariantList{number, line * 100 + seq, seq, QStringLiteral("D%1").arg(seq),
                                        QStringLiteral("折讓"), amount});
}

// Compares whole text items, not parts of them, so a count of "3" is not found inside "3,000".
// Pages are numbered from 1.
bool hasText(const report::Document& doc, int page, const QString& text) {
    return doc.texts(page).contains(text);
}

} // namespace

// Qt Test calls init and cleanup around every data row, so each row starts with the two customers
// and inserts its own receipts. Today is set to 2025-12-17, which the lists print as 114/12/17.
class ReceiptReportsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        DbTestCase::init();
        core::setTodayForTests(QDate(2025, 12, 17));
        customer(QStringLiteral("C1"), QStringLiteral("大成"));
        // The code contains "12" and C1 does not, which lets a customer text of "12" pick out this
        // customer alone.
        customer(QStringLiteral("C120"), QStringLiteral("乙"));
    }
    void cleanup() {
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    void lists_data() {
        QTest::addColumn<bool>("allowanceList");
        QTest::addColumn<bool>("byRange");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("customerText");
        QTest::addColumn<QStringList>("heading"); // range label, from, to
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("total");
        // The receipt of 1141130 lies one day before the range. The other three add up to 3000 +
        // 1000 + 2000 = 6000. With no upper bound the heading shows 999/99/99.
        QTest::newRow("receipts by date, open upper bound")
            << false << true << "1141201"
            << ""
            << "" << QStringList{"收款日期：", "114/12/01", "999/99/99"} << 3 << "6,000";
        // Three receipts have a number from 1141201001 on, but "12" matches only C120, which
        // leaves the one of 3000. An open number bound is shown as ten z's.
        QTest::newRow("receipts by number, customer text inside the code")
            << false << false << "1141201001"
            << ""
            << "12" << QStringList{"銷帳單號：", "1141201001", "zzzzzzzzzz"} << 1 << "3,000";
        // Both bounds are inclusive: 50 of 11311 and 100 of 11312 make 150.
        QTest::newRow("allowances by month")
            << true << true << "11311"
            << "11312"
            << "" << QStringList{"請款年月：", "113/11", "113/12"} << 2 << "150";
        // Here the customer text is the short name of C1, so the filter has to look at names as
        // well as codes. The 50 belongs to C120 and to the month before, which leaves 100.
        QTest::newRow("allowances, open month bound")
            << true << true << "11312"
            << ""
            << "大成" << QStringList{"請款年月：", "113/12", "999/99"} << 1 << "100";
    }
    void lists() {
        QFETCH(bool, allowanceList);
        QFETCH(bool, byRange);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, customerText);
        QFETCH(QStringList, heading);
        QFETCH(int, rows);
        QFETCH(QString, total);
        // Every data row gets the same receipts and allowances, so the differences in count and
        // total come from the filter alone.
        receipt(QStringLiteral("1141201001"), QStringLiteral("C120"), QStringLiteral("1141201"), 3000, 0);
        receipt(QStringLiteral("1141202001"), QStringLiteral("C1"), QStringLiteral("1141202"), 0, 1000);
        receipt(QStringLiteral("1141215001"), QStringLiteral("C1"), QStringLiteral("1141215"), 1500, 500);
        receipt(QStringLiteral("1141130001"), QStringLiteral("C1"), QStringLiteral("1141130"), 0, 99);
        allowance(QStringLiteral("1141202001"), 1, QStringLiteral("11312"), 1, 100);
        allowance(QStringLiteral("1141201001"), 1, QStringLiteral("11311"), 1, 50);

        // With byRange false, from and to are receipt numbers. With it true they are dates for the
        // receipt list and months for the allowance list.
        ReceiptListFilter f{allowanceList, byRange, from, to, customerText};
        ReceiptListReport r(f, QStringLiteral("大成印刷"));
        const report::Document doc = r.run();
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(doc.rows, rows);
        for (const QString& h : heading)
            QVERIFY2(hasText(doc, 1, h), qPrintable(h));
        QVERIFY(hasText(doc, 1,
                        allowanceList ? QStringLiteral("收款銷帳折讓表") : QStringLiteral("收款銷帳明細表")));
        QVERIFY(hasText(doc, 1, QStringLiteral("114/12/17")));
        QVERIFY(hasText(doc, 1, QString::number(rows)));
        // On failure the message shows all texts of the page, since the total alone would not tell
        // which rows were added up.
        QVERIFY2(hasText(doc, 1, total), qPrintable(doc.texts(1).join(u'|')));
    }

    // Two receipts (合計) or two allowance items (金額) of a and b on a half unit or adding past
    // 15 digits: the list's total is a + b to units.
    void totalsOnTheDigits_data() {
        QTest::addColumn<bool>("allowanceList");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // Each pair runs once per list, and the list's name goes into the row name to keep the
        // names distinct.
        for (bool allowances : {false, true})
            for (const auto& p : testsupport::printedTotalPairs(0))
                QTest::addRow("%s %s", allowances ? "allowances" : "receipts",
                              qPrintable(testsupport::pairName(p)))
                    << allowances << p.first << p.second;
    }
    void totalsOnTheDigits() {
        QFETCH(bool, allowanceList);
        QFETCH(QString, a);
        QFETCH(QString, b);
        if (allowanceList) {
            // The receipt is there to give the allowances a customer. Its own amounts are 0, so
            // they cannot hide in the total.
            receipt(QStringLiteral("1141201001"), QStringLiteral("C1"), QStringLiteral("1141201"), 0, 0);
            allowance(QStringLiteral("1141201001"), 1, QStringLiteral("11312"), 1, a.toDouble());
            allowance(QStringLiteral("1141201001"), 2, QStringLiteral("11312"), 2, b.toDouble());
        } else {
            // The whole figure goes into the cheque with 0 cash, so 合計 is exactly a or b and no
            // addition in the fixture disturbs its digits.
            receipt(QStringLiteral("1141201001"), QStringLiteral("C1"), QStringLiteral("1141201"),
                    a.toDouble(), 0);
            receipt(QStringLiteral("1141202001"), QStringLiteral("C1"), QStringLiteral("1141202"),
                    b.toDouble(), 0);
        }
        const ReceiptListFilter f =
            allowanceList
                ? ReceiptListFilter{true, true, QStringLiteral("11312"), QStringLiteral("11312"), {}}
                : ReceiptListFilter{false, true, QStringLiteral("1141201"), QStringLiteral("1141231"), {}};
        const QStringList t = ReceiptListReport(f, {}).run().texts(1);
        // The closing line is four neighbouring texts: label, count, unit and total. The expected
        // total is summed from the strings a and b, not from the doubles that were stored.
        QCOMPARE(t.mid(t.indexOf(QStringLiteral("合　　計：")), 4),
                 (QStringList{"合　　計：", "2", "件",
                              report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0"))}));
    }

    // A long list: the heading on every page with its own page number, the count and
    // total once, after the last line.
    void pagesAndClosingLine() {
        // Numbers run from 1141201001 to 1141201070, padded to three digits. 70 receipts of 10 in
        // cash give the 700 expected at the end.
        for (int i = 1; i <= 70; ++i)
            receipt(QStringLiteral("1141201%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("C1"),
                    QStringLiteral("1141201"), 0, 10);
        ReceiptListReport r({false, true, QStringLiteral("1141201"), QStringLiteral("1141231"), {}}, {});
        const report::Document doc = r.run();
        // The test needs more than one page but does not fix how many, so a change of row height
        // alone need not break it.
        QVERIFY(doc.pages.size() >= 2);
        for (int p = 1; p <= doc.pages.size(); ++p) {
            QVERIFY(hasText(doc, p, QStringLiteral("收款銷帳明細表")));
            QVERIFY(hasText(doc, p, QString::number(p)));
        }
        const int last = int(doc.pages.size());
        QVERIFY(hasText(doc, last, QStringLiteral("合　　計：")));
        QVERIFY(hasText(doc, last, QStringLiteral("70")));
        QVERIFY(hasText(doc, last, QStringLiteral("700")));
        QVERIFY(!hasText(doc, 1, QStringLiteral("合　　計：")));
        QVERIFY(hasText(doc, 1, QStringLiteral("114/12/01")));
    }
};

ZANTHE_TEST_CLASS(ReceiptReportsTest)
#include "receipt_reports_test.moc"
