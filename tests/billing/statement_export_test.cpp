// A statement run written to a workbook through the run's own query: which export a
// request gets, the view's columns landing in their cells, finishing-work numbers, no
// matching line leaving the file alone, and a failed export keeping the earlier file.

#include "billing/statement_export.h"
#include "core/rocdate.h"
#include "statement_fixtures.h"
#include "statement_workbook_reader.h"
#include "testdb.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace statementfixtures;
using billing::StatementExportKind;
using billing::StatementRequest;
using billing::StatementWork;
using stmttest::StatementBook;

// Registers the two enums with Qt's meta-type system, through which the typed columns of
// dispatch_data() are stored and fetched.
Q_DECLARE_METATYPE(billing::StatementExportKind)
Q_DECLARE_METATYPE(billing::StatementWork)

namespace {

// The range starts and ends at 11401, so rows billed in any other month fall outside it. The two
// letterheads differ in every field, which lets a test tell from one cell which of them was used.
// The kind of work is not set here; the finishing test sets it on its own copy.
StatementRequest exportRequest(int table) {
    StatementRequest r;
    r.table = table;
    r.largeType = true;
    r.dateFrom = QStringLiteral("11401");
    r.dateTo = QStringLiteral("11401");
    r.first = {QStringLiteral("甲印刷廠"), QStringLiteral("台北市"), QStringLiteral("02-1"),
               QStringLiteral("02-2")};
    r.second = {QStringLiteral("乙印刷廠"), QStringLiteral("新北市"), QStringLiteral("02-3"),
                QStringLiteral("02-4")};
    r.remark = QStringLiteral("請於月底前付款");
    return r;
}

// A file that cannot be opened reads as an empty array, the same as an empty file. The callers
// compare with a non-empty text, so either case fails their check.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from this helper alone: the test is marked as failed, but its caller carries on.
// The file is closed when f goes out of scope, so the bytes are written out before the caller
// exports over the path.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class StatementExportTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void dispatch_data();
    void dispatch();
    void table2FromTheView();
    void finishingFromTheView();
    void noMatchingLineTouchesNothing();
    void failedExportKeepsEarlierFile_data();
    void failedExportKeepsEarlierFile();
    void defaultPath();
};

// Each row pairs the three request fields that matter for the choice with the expected export and
// the title of its error message. Leaving out 客戶單號 turns table 2 into Table2_1 but makes no
// difference to table 1.
void StatementExportTest::dispatch_data() {
    QTest::addColumn<StatementWork>("work");
    QTest::addColumn<int>("table");
    QTest::addColumn<bool>("withoutCustomerOrderNo");
    QTest::addColumn<StatementExportKind>("kind");
    QTest::addColumn<QString>("errorTitle");
    const auto P = StatementWork::Printing, F = StatementWork::Finishing;
    QTest::newRow("表1") << P << 1 << false << StatementExportKind::Table1 << "表一轉Excel錯誤";
    QTest::newRow("表1 without 客戶單號")
        << P << 1 << true << StatementExportKind::Table1 << "表一轉Excel錯誤";
    QTest::newRow("表2") << P << 2 << false << StatementExportKind::Table2 << "表二轉Excel錯誤";
    QTest::newRow("表2 without 客戶單號")
        << P << 2 << true << StatementExportKind::Table2_1 << "表二之一轉Excel錯誤";
    // Printing tables 3 to 6 have no export. Their empty title tells dispatch() to check the kind
    // alone.
    for (int t = 3; t <= 6; ++t)
        QTest::addRow("表%d", t) << P << t << false << StatementExportKind::None << QString();
    // Table 4 gives no export for printing work, so this row shows that the kind of work is
    // decided before the table number.
    QTest::newRow("finishing, whatever the table")
        << F << 4 << true << StatementExportKind::Finishing << "頭手轉Excel錯誤";
}

void StatementExportTest::dispatch() {
    QFETCH(StatementWork, work);
    QFETCH(int, table);
    QFETCH(bool, withoutCustomerOrderNo);
    QFETCH(StatementExportKind, kind);
    QFETCH(QString, errorTitle);
    StatementRequest r;
    r.work = work;
    r.table = table;
    r.withoutCustomerOrderNo = withoutCustomerOrderNo;
    QCOMPARE(billing::StatementExportFor(r), kind);
    if (!errorTitle.isEmpty()) QCOMPARE(billing::StatementExportErrorTitle(kind), errorTitle);
}

// Follows one order of two lines from the database to the cells. Row 8 holds the first line, row 9
// the second, row 10 the totals, row 11 the payment terms and tax number, and row 12 the remark,
// so a change in the number of lines moves every row number below them.
void StatementExportTest::table2FromTheView() {
    // The code ends in 2, which addCustomer turns into the tax number 12345672 expected in F11.
    // Company 2 calls for the second letterhead.
    addCustomer({QStringLiteral("0012"), QStringLiteral("甲"), QStringLiteral("2")});
    Order o = simpleOrder(QStringLiteral("1140105001"), QStringLiteral("0012"), QStringLiteral("11401"),
                          QStringLiteral("1140105"), 1000);
    o.customerNo = QStringLiteral("PO-77");
    // The amount is text with a thousands comma, and must still be read as 1010 in K9 and in the
    // total. It is deliberately not quantity times price, so a recomputed amount would show.
    o.lines << Line{QStringLiteral("加印"), QStringLiteral("0.5"), QStringLiteral("千車"),
                    QStringLiteral("2"), QStringLiteral("1,010")};
    addOrder(o);
    addOrder(simpleOrder(QStringLiteral("1140106001"), QStringLiteral("0012"), QStringLiteral("11402"),
                         QStringLiteral("1140106"), 99)); // another month: outside the range
    StatementRequest r = exportRequest(2);
    // Raises the 0.5 千車 of the second line to 1 in F9; the stored amount in K9 stays as it is.
    r.thousandRunsAtLeastOne = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t2.xlsx"));
    // The return value counts the billing lines written, not the orders: the two lines of the
    // 11401 order. The line of the 11402 order would make it 3.
    QCOMPARE(billing::ExportStatementWorkbook(r, StatementExportKind::Table2, path), 2);
    const StatementBook b(path);
    QCOMPARE(b.text("A1"), QStringLiteral("乙印刷廠")); // 公司 "2"
    QCOMPARE(b.text("B4"), QStringLiteral("0012"));
    QCOMPARE(b.text("C4"), QStringLiteral("[ 甲股份有限公司 ]"));
    QCOMPARE(b.text("B5"), QStringLiteral("100 台北市中正路0012"));
    QCOMPARE(b.text("K6"), QStringLiteral("114年1月"));
    // Month and day, 0105, then the last four digits of order number 1140105001.
    QCOMPARE(b.text("A8"), QStringLiteral("0105-5001"));
    QCOMPARE(b.text("B8"), QStringLiteral("品1140105001"));
    QCOMPARE(b.text("D8"), QStringLiteral("小品名"));
    QCOMPARE(b.text("E8"), QStringLiteral("菊8"));
    QCOMPARE(b.number("F8"), 1000.0);
    QCOMPARE(b.text("G8"), QStringLiteral("張"));
    QCOMPARE(b.text("I8"), QStringLiteral("4+0"));
    QCOMPARE(b.number("J8"), 1.0);
    QCOMPARE(b.text("L8"), QStringLiteral("PO-77"));
    QCOMPARE(b.text("B9"), QStringLiteral("加印"));
    QCOMPARE(b.number("F9"), 1.0); // under one 千車
    QCOMPARE(b.number("K9"), 1010.0);
    // The second line of the same order repeats neither the order number nor the customer's own
    // number.
    QVERIFY(b.text("A9").isEmpty() && b.text("L9").isEmpty());
    // 1000 and 1010 make 2010; 5 % of that is 100.5, rounded up to 101, and the two add up to 2111
    // in I10.
    QCOMPARE(b.number("B10"), 2010.0);
    QCOMPARE(b.text("F10"), QStringLiteral("101")); // 100.50
    QCOMPARE(b.number("I10"), 2111.0);
    QCOMPARE(b.text("B11"), QStringLiteral("月結"));
    QCOMPARE(b.text("F11"), QStringLiteral("12345672"));
    QCOMPARE(b.text("A12"), QStringLiteral("請於月底前付款"));
    QCOMPARE(b.lastRow(), 12);
}

// Table 3 has no printing export, yet the finishing statement is written from the same request,
// because the kind is passed in. The amount has seven digits so that a cell cut to six significant
// digits would be noticed.
void StatementExportTest::finishingFromTheView() {
    addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    addFinishingJob(QStringLiteral("1140107002"), QStringLiteral("C1"), QStringLiteral("11401"),
                    QStringLiteral("1140107"), 1234567);
    // Billed in 11402, so it must not reach the file; the export below reports one line.
    addFinishingJob(QStringLiteral("1140108002"), QStringLiteral("C1"), QStringLiteral("11402"),
                    QStringLiteral("1140108"), 5);
    StatementRequest r = exportRequest(3);
    r.work = StatementWork::Finishing;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.xlsx"));
    QCOMPARE(billing::ExportStatementWorkbook(r, StatementExportKind::Finishing, path), 1);
    const StatementBook b(path);
    QCOMPARE(b.text("A1"), QStringLiteral("甲印刷廠"));
    // Finishing work shows the order number in full, where the printing statement shortens it.
    QCOMPARE(b.text("A8"), QStringLiteral("1140107002"));
    QCOMPARE(b.text("B8"), QStringLiteral("1140107"));
    QCOMPARE(b.text("C8"), QStringLiteral("裝訂1140107002"));
    QCOMPARE(b.number("E8"), 100.0);
    QCOMPARE(b.text("F8"), QStringLiteral("本"));
    // addFinishingJob stores a quantity of 100 and divides the amount by it: 1234567 / 100 is
    // 12345.67.
    QCOMPARE(b.number("G8"), 12345.67);
    QCOMPARE(b.number("H8"), 1234567.0); // a number stored as a number, read whole
    QCOMPARE(b.number("B9"), 1234567.0);
    // 5 % of 1234567 is 61728.35, rounded to 61728; together they make 1296295.
    QCOMPARE(b.number("H9"), 1296295.0);
}

void StatementExportTest::noMatchingLineTouchesNothing() {
    addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    // The one order is billed in 11402 while the request asks for 11401, so the query finds
    // nothing.
    addOrder(simpleOrder(QStringLiteral("1140205001"), QStringLiteral("C1"), QStringLiteral("11402"),
                         QStringLiteral("1140205"), 100));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.xlsx"));
    writeFile(path, "earlier workbook");
    const QString fresh = dir.filePath(QStringLiteral("new.xlsx"));
    // Both tables are tried on a path that holds a file and on one that does not: the first must
    // keep its content, the second must not come into being.
    for (int table : {1, 2}) {
        const StatementRequest r = exportRequest(table);
        const StatementExportKind kind = billing::StatementExportFor(r);
        QCOMPARE(billing::ExportStatementWorkbook(r, kind, path), 0);
        QCOMPARE(billing::ExportStatementWorkbook(r, kind, fresh), 0);
    }
    QCOMPARE(contents(path), QByteArray("earlier workbook"));
    // Hidden files are listed too, so a temporary file left behind under a dotted name would also
    // fail this.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.xlsx")});
}

void StatementExportTest::failedExportKeepsEarlierFile_data() {
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("unwritable folder") << true;
    QTest::newRow("no room for the temporary name") << false;
}

void StatementExportTest::failedExportKeepsEarlierFile() {
    QFETCH(bool, readOnlyFolder);
    // File permissions do not hold back the superuser, so the export would succeed and the row
    // would fail for the wrong reason.
    if (readOnlyFolder && ::geteuid() == 0) QSKIP("the superuser writes into any folder");
    addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    addOrder(simpleOrder(QStringLiteral("1140105001"), QStringLiteral("C1"), QStringLiteral("11401"),
                         QStringLiteral("1140105"), 100));
    QTemporaryDir dir;
    // A name so long that the workbook's temporary file beside it cannot be named.
    const QString path = dir.filePath(readOnlyFolder ? QStringLiteral("old.xlsx")
                                                     : QString(250, u'a') + QStringLiteral(".xlsx"));
    // The earlier file goes in before the folder is locked, as it could not be created afterwards.
    // In the other row 250 letters and .xlsx make 255 characters, the usual limit for a file name
    // on Linux, so this file can still be made while a longer name beside it cannot.
    writeFile(path, "earlier workbook");
    if (readOnlyFolder) QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const StatementRequest r = exportRequest(1);
    QVERIFY_THROWS_EXCEPTION(office::Error,
                             billing::ExportStatementWorkbook(r, StatementExportKind::Table1, path));
    // Write permission has to come back before dir goes out of scope, or QTemporaryDir could not
    // remove the file in it.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(contents(path), QByteArray("earlier workbook"));
    // One entry means that the earlier file is there and that the failed run left nothing next to
    // it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void StatementExportTest::defaultPath() {
    // The name carries the date in the Republic of China calendar: 2026 less 1911 is year 115,
    // hence 1151217.
    core::setTodayForTests(QDate(2026, 12, 17));
    const QString path = billing::DefaultStatementExportPath();
    // The usual test day is set again before the checks, because a failing QCOMPARE leaves the
    // function at once and later tests would run with the changed date.
    testsupport::pinTestDay();
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("請款明細表-1151217.xlsx"));
    QVERIFY(QFileInfo(path).isAbsolute());
}

ZANTHE_TEST_CLASS(StatementExportTest)
#include "statement_export_test.moc"
