// The register report's page model: what stands where on which page.

#include "invoices/register_reports.h"
#include "invoices/register_store.h"
#include "report/format.h"
#include "report/report.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using invoices::RegisterKind;

namespace {

// The exact text "vendor" picks the vendor register and any other text the customer one, so a new
// data row has to spell it as bothReports() does.
const RegisterKind& reportRegister(const QString& which) {
    return which == u"vendor" ? invoices::vendorRegister() : invoices::customerRegister();
}

// Saves one entry through the store under party code P1, which init() puts into both masters. The
// number is padded to eight digits, so n = 7 becomes AB00000007 and text order follows n.
void addReportEntry(const RegisterKind& k, int n, const QString& date, double amount, double tax,
                    const QString& party = QStringLiteral("大成")) {
    invoices::RegisterEntry e;
    e.number = QStringLiteral("AB%1").arg(n, 8, 10, QLatin1Char('0'));
    e.date = date;
    e.partyCode = QStringLiteral("P1");
    e.partyName = party;
    e.amount = amount;
    e.tax = tax;
    e.total = amount + tax;
    e.remark = QStringLiteral("備註%1").arg(n);
    invoices::saveEntry(k, e);
}

// The firm's name and the print date are passed in as fixed texts, so the tests can look for them
// in the page heading whatever day they run.
report::Document runReport(const RegisterKind& k, const invoices::RegisterFilter& f) {
    std::unique_ptr<report::Report> r =
        invoices::makeRegisterReport(k, f, QStringLiteral("測試印刷廠"), QStringLiteral("115/12/17"));
    return r->run();
}

// The text item that reads `text` on `page` (1-based), or an empty item.
report::Item itemReading(const report::Document& doc, int page, const QString& text) {
    // Pages count from 1 here but from 0 in doc.pages. The first match in item order wins, which
    // matters for a text printed twice, such as a single entry's amount and its sum.
    for (const report::Item& it : doc.pages[page - 1].items)
        if (it.type == report::Item::Text && it.text == text) return it;
    // An empty text marks a miss; the column loop checks for it before it compares positions.
    return {};
}

void bothReports() {
    QTest::addColumn<QString>("which");
    QTest::newRow("customer") << QStringLiteral("customer");
    QTest::newRow("vendor") << QStringLiteral("vendor");
}

} // namespace

class RegisterReportTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { report::setDefaultPaper(report::A4); }
    // Qt Test calls this before each data row. The base class's init() is called by hand because
    // this slot takes its place, and the master rows go in after it.
    void init() {
        testsupport::DbTestCase::init();
        // The customer and the vendor the entries name.
        for (const char* master : {"客戶資料", "廠商資料"}) {
            const QString table = QString::fromUtf8(master);
            const QString code =
                table == u"客戶資料" ? QStringLiteral("客戶代號") : QStringLiteral("廠商代號");
            const QString name =
                table == u"客戶資料" ? QStringLiteral("客戶簡稱") : QStringLiteral("廠商簡稱");
            testsupport::insertRow(table, {code, name},
                                   QStringList{QStringLiteral("P1"), QStringLiteral("大成")});
        }
    }
    void headingOnEveryPageTotalsOnceAtTheEnd_data() { bothReports(); }
    void headingOnEveryPageTotalsOnceAtTheEnd();
    void columnsAtTheirPlacesAndFormats_data() { bothReports(); }
    void columnsAtTheirPlacesAndFormats();
    void totalsOnTheDigits_data();
    void totalsOnTheDigits();
};

void RegisterReportTest::headingOnEveryPageTotalsOnceAtTheEnd() {
    QFETCH(QString, which);
    const RegisterKind& k = reportRegister(which);
    // Each entry carries 1000 and 50, so 70 of them sum to 70,000, 3,500 and 73,500, the figures
    // checked at the end. Seventy rows are enough to run onto a third page.
    for (int n = 1; n <= 70; ++n)
        addReportEntry(k, n, QStringLiteral("1130101"), 1000, 50);
    invoices::RegisterPrintChoice c;
    c.dateFrom = QStringLiteral("1130101");
    const report::Document doc = runReport(k, invoices::printFilter(c));
    QCOMPARE(doc.rows, 70);
    QCOMPARE(doc.pages.size(), 3);
    for (int p = 1; p <= 3; ++p) {
        const QStringList texts = doc.texts(p);
        QCOMPARE(texts.mid(0, 2), (QStringList{"測試印刷廠", k.reportTitle}));
        for (const QString& t :
             {QStringLiteral("113/01/01"), QStringLiteral("999/99/99"), QStringLiteral("頁　　次："),
              QString::number(p), QStringLiteral("印表日期："), QStringLiteral("115/12/17"), k.reportHeading,
              QStringLiteral("發 票 號 碼")})
            QVERIFY2(texts.contains(t), qPrintable(QStringLiteral("page %1 lacks %2").arg(p).arg(t)));
        QCOMPARE(texts.contains(QStringLiteral("合　　計：")), p == 3);
    }
    // The totals follow the last entry, once: count, 件 and the three sums.
    const QStringList last = doc.texts(3);
    const int total = int(last.indexOf(QStringLiteral("合　　計：")));
    QVERIFY(total > last.indexOf(QStringLiteral("AB00000070")));
    QCOMPARE(last.mid(total, 6), (QStringList{"合　　計：", "70", "件", "70,000", "3,500", "73,500"}));
}

void RegisterReportTest::columnsAtTheirPlacesAndFormats() {
    QFETCH(QString, which);
    const RegisterKind& k = reportRegister(which);
    // One entry with distinct figures lets each column be found by its text: 1,234,567 + 61,728 =
    // 1,296,295. The date 0990105 prints as 99/01/05, without the year's leading zero.
    addReportEntry(k, 1, QStringLiteral("0990105"), 1234567, 61728, QStringLiteral("永豐"));
    invoices::RegisterPrintChoice c;
    c.option = 1; // everything
    const report::Document doc = runReport(k, invoices::printFilter(c));
    QCOMPARE(doc.pages.size(), 1);
    const int margin = 400;
    // Left edges are measured from the margin. Each detail column starts 45 units after the one
    // before it ends: the number column ends at 90 + 1620 = 1710 and the date begins at 1755.
    struct Column {
        const char* text;
        int left, width;
    };
    // Heading and detail share their columns; the sums end where their columns end.
    const Column columns[] = {
        {"AB00000001", 90, 1620}, {"99/01/05", 1755, 1080},  {"永豐", 2880, 1530},  {"1,234,567", 4455, 1260},
        {"61,728", 5760, 1170},   {"1,296,295", 6975, 1260}, {"備註1", 8280, 2430}, {"發票稅額", 5760, 1170},
    };
    for (const Column& col : columns) {
        const report::Item it = itemReading(doc, 1, QString::fromUtf8(col.text));
        QVERIFY2(!it.text.isEmpty(), col.text);
        QCOMPARE(it.x, margin + col.left);
        QCOMPARE(it.w, col.width);
    }
    const report::Item heading = itemReading(doc, 1, k.reportHeading);
    QCOMPARE(heading.x, margin + 2880);
    QCOMPARE(itemReading(doc, 1, QStringLiteral("1,234,567")).align, report::Align::Right);
    // The amount's sum (the only entry's amount twice over: detail and total) ends at the column's end.
    const QStringList texts = doc.texts(1);
    QCOMPARE(texts.count(QStringLiteral("1,234,567")), 2);
    // The detail's amount starts at 400 + 4455 and is skipped. An amount starting elsewhere is the
    // sum, whose right edge must be at 400 + 4455 + 1260 = 6115; its width may differ, so the end
    // is compared and not the start.
    for (const report::Item& it : doc.pages[0].items)
        if (it.text == u"1,234,567" && it.x != margin + 4455) QCOMPARE(it.x + it.w, margin + 4455 + 1260);
    // The whole register: the heading shows no start and the open end.
    QVERIFY(texts.contains(QStringLiteral("999/99/99")));
    // Both registers' titles are counted together. With one hit in all and k.reportTitle found
    // below, the other register's title cannot be on the page.
    QCOMPARE(texts.count(QStringLiteral("客戶發票明細表")) + texts.count(QStringLiteral("廠商發票明細表")),
             1);
    QVERIFY(texts.contains(k.reportTitle));
}

// Entries of a and b (amount, tax and total each) on a half unit or adding past 15 digits: each
// of the three sums is a + b to units, not the doubles' sum nor its first 15 digits.
void RegisterReportTest::totalsOnTheDigits_data() {
    QTest::addColumn<QString>("which");
    // The figures stay texts so that the expected sum can be worked out from what is written,
    // while the entries get the doubles.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    for (const char* which : {"customer", "vendor"})
        for (const auto& p : testsupport::printedTotalPairs(0))
            QTest::addRow("%s %s", which, qPrintable(testsupport::pairName(p)))
                << QString::fromLatin1(which) << p.first << p.second;
}

void RegisterReportTest::totalsOnTheDigits() {
    QFETCH(QString, which);
    QFETCH(QString, a);
    QFETCH(QString, b);
    const RegisterKind& k = reportRegister(which);
    int n = 0;
    for (const QString& figure : {a, b}) {
        invoices::RegisterEntry e;
        e.number = QStringLiteral("AB%1").arg(++n, 8, 10, QLatin1Char('0'));
        e.date = QStringLiteral("1130101");
        e.partyCode = QStringLiteral("P1");
        e.partyName = QStringLiteral("大成");
        // One figure fills all three fields, so a single expected sum serves the three columns.
        // The total is then not amount + tax, and the store keeps it as given.
        e.amount = e.tax = e.total = figure.toDouble();
        invoices::saveEntry(k, e);
    }
    invoices::RegisterPrintChoice c;
    c.dateFrom = QStringLiteral("1130101");
    const QStringList texts = runReport(k, invoices::printFilter(c)).texts(1);
    const QString sum = report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0"));
    QCOMPARE(texts.mid(texts.indexOf(QStringLiteral("合　　計：")), 6),
             (QStringList{"合　　計：", "2", "件", sum, sum, sum}));
}

ZANTHE_TEST_CLASS(RegisterReportTest)
#include "register_report_test.moc"
