// Vendor and staff rosters (page model) and their workbooks read back.

#include "core/rocdate.h"
#include "db/db.h"
#include "masters/staff_store.h"
#include "masters/vendor_staff_reports.h"
#include "masters/vendor_store.h"
#include "report/report.h"
#include "testdb.h"
#include "testmain.h"
#include "xlsx_reader.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>

using masters::MasterRecord;

namespace {

// Saves a new vendor; the empty third argument of saveMaster marks an add, where an edit passes
// the old code. The full name is derived from the short one, so 大成 becomes 大成有限公司. The optional
// extra column is written last and therefore replaces a default such as the closing day. QVERIFY
// in a helper leaves only the helper, but the running test is still recorded as failed.
void addVendor(const QString& code, const QString& name, const QString& extra = {},
               const QString& value = {}) {
    const masters::MasterDescription& d = masters::vendorMaster();
    MasterRecord r;
    r[QStringLiteral("廠商代號")] = code;
    r[QStringLiteral("廠商簡稱")] = name;
    r[QStringLiteral("廠商全銜")] = name + QStringLiteral("有限公司");
    r[QStringLiteral("結帳日")] = QStringLiteral("31");
    if (!extra.isEmpty()) r[extra] = value;
    QVERIFY(!masters::saveMaster(d, r, {}));
}

// Staff counterpart of addVendor. Code and name are enough for a valid record, and one extra
// column can be set for the case at hand.
void addStaff(const QString& code, const QString& name, const QString& extra = {},
              const QString& value = {}) {
    MasterRecord r;
    r[QStringLiteral("業務員代號")] = code;
    r[QStringLiteral("業務員名稱")] = name;
    if (!extra.isEmpty()) r[extra] = value;
    QVERIFY(!masters::saveMaster(masters::staffMaster(), r, {}));
}

// What the window's print page hands over.
masters::RosterRequest request;

// Replaces the whole selection, so filters from an earlier call do not linger; company and address
// option stay as they are. A from of "-9" selects everything and "-8" selects just the code given
// in to; other values are the lower end of a range.
void choose(const QString& from, const QString& to) {
    request.selection = {from, to, {}, {}, {}};
}

// Builds a new report from the current request on each call. An unknown layout name ends the
// program with the name in the message, instead of going on with a null report.
report::Document run(const QString& layout) {
    std::unique_ptr<report::Report> r = masters::makeRoster(layout, request);
    if (!r) qFatal("no layout %s", qPrintable(layout));
    return r->run();
}

// Cells of the first sheet by reference ("A1"), as a spreadsheet reader sees them.
struct SheetCells {
    QMap<QString, QString> cells;
    QStringList merges;
    bool landscape = false;
    explicit SheetCells(const QString& file) {
        QProcess p;
        // With -p, unzip writes the sheet's XML to standard output, so nothing has to be unpacked
        // on disk. The tool must be on the path; without output the map stays empty and at()
        // answers with empty strings.
        p.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
        p.waitForFinished(30000);
        QXmlStreamReader x(p.readAllStandardOutput());
        QString ref;
        while (!x.atEnd()) {
            // readNextStartElement() also returns false at the end of an enclosing element, so
            // false means "go on" here. Only atEnd() finishes the walk; stopping at the first
            // false would miss the elements that follow, such as the merges after the cells.
            if (!x.readNextStartElement()) continue;
            // The cell element carries the reference and its text sits deeper, in t or v, so ref
            // is remembered until the text arrives. A cell A5 holding 0001 ends up as cells["A5"]
            // = "0001". The content of v is taken as it stands and no shared string table is
            // consulted.
            if (x.name() == u"c")
                ref = x.attributes().value(QLatin1String("r")).toString();
            else if (x.name() == u"t" || x.name() == u"v")
                cells[ref] = x.readElementText();
            else if (x.name() == u"mergeCell")
                merges << x.attributes().value(QLatin1String("ref")).toString();
            else if (x.name() == u"pageSetup")
                landscape = x.attributes().value(QLatin1String("orientation")) == u"landscape";
        }
    }
    // value() returns an empty string for a cell that is not in the sheet and does not add it, so
    // an absent cell and an empty one look the same.
    QString at(const QString& ref) const { return cells.value(ref); }
};

QString scratchFile(const QString& name) {
    return QDir(testsupport::scratchDir()).filePath(name);
}

} // namespace

// Prints vendor and staff rosters as page models and exports them as workbooks, then compares
// texts, page numbers, totals and cell positions. A test stores its records, sets the selection
// with choose(), and then calls run() or the export, both of which read the shared request. The
// order matters because that request outlives a single test: init() resets company and address
// option, while the selection is set by the tests themselves.
class VendorStaffReportsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // The base init() runs first because this slot hides it. The address option has to be set back
    // here, since exportBlocks changes it in the request that all tests share.
    void init() {
        testsupport::DbTestCase::init();
        request.company = QStringLiteral("大明印刷");
        request.addressOption = QStringLiteral("不印地址");
    }
    void staffCardDates();
    void vendorCard();
    void listPagesAndCount_data();
    void listPagesAndCount();
    void staffSingleMember();
    void exportBlocks_data();
    void exportBlocks();
    void exportOneStaffAndFullName();
    void exportWithoutRowsLeavesFile();
};

void VendorStaffReportsTest::staffCardDates() {
    addStaff(QStringLiteral("S001"), QStringLiteral("王小明"), QStringLiteral("出生日期"),
             QStringLiteral("0990101"));
    // "-9" takes all records, so the upper bound can stay empty.
    choose(QStringLiteral("-9"), {});
    const report::Document doc = run(QStringLiteral("rpt業務名冊資料表"));
    QCOMPARE(doc.rows, 1);
    const QStringList texts = doc.texts(1);
    QVERIFY(texts.contains(QStringLiteral("大明印刷 － 業務名冊資料表")));
    // The stored 0990101 is printed without the leading zero of its year but with two-digit month
    // and day.
    QVERIFY(texts.contains(QStringLiteral("99/01/01")));
    QVERIFY(texts.contains(QStringLiteral("王小明")));
    QVERIFY(texts.contains(core::TodayRocSlashed()));
    // The card layout has no total line; the list layouts print one on their last page.
    QVERIFY(!texts.contains(QStringLiteral("合　　計：")));
}

void VendorStaffReportsTest::vendorCard() {
    addVendor(QStringLiteral("V01"), QStringLiteral("大成"), QStringLiteral("建檔日期"),
              QStringLiteral("1040805"));
    addVendor(QStringLiteral("V02"), QStringLiteral("永豐"), QStringLiteral("郵遞區號"),
              QStringLiteral("806"));
    // The statement has no WHERE clause, so both vendors get the same address and rate. They then
    // differ in the postal code, which only V02 has, and in the creation date, which only V01 has.
    db::exec(QStringLiteral("UPDATE \"廠商資料\" SET \"通訊地址\" = '高雄市前鎮區', \"發票稅率\" = 5"));
    // An empty lower bound and ten z form a range wide enough for both codes.
    choose(QString(), QString(10, u'z'));
    report::Document doc = run(QStringLiteral("rpt廠商名冊資料表"));
    QStringList texts = doc.texts(1);
    // Month and day lose their leading zeros here: 1040805 becomes 104 年 8 月 5 日.
    QVERIFY2(texts.contains(QStringLiteral("104 年 8 月 5 日")), qPrintable(doc.dump()));
    QVERIFY(texts.contains(QStringLiteral("0 年 0 月 0 日"))); // V02 has no creation date
    QVERIFY(texts.contains(QStringLiteral("806 高雄市前鎮區")));
    QVERIFY(texts.contains(QStringLiteral("高雄市前鎮區"))); // V01 has no postal code
    // Rate and percent sign are separate texts on the card, so each is looked up alone.
    QVERIFY(texts.contains(QStringLiteral("5")));
    QVERIFY(texts.contains(QStringLiteral("%")));
    QVERIFY(texts.contains(QStringLiteral("大明印刷")));
    // The small cards never print the postal code.
    doc = run(QStringLiteral("rpt廠商名冊資料表_小字"));
    QVERIFY(!doc.texts(1).contains(QStringLiteral("806 高雄市前鎮區")));
    QVERIFY(doc.texts(1).contains(QStringLiteral("104 年 8 月 5 日")));
}

void VendorStaffReportsTest::listPagesAndCount_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("vendor");
    QTest::addColumn<QString>("letterhead");
    // The layout whose name ends in 2 prints the company alone as letterhead; the other two add
    // the roster title. The staff rows below follow the same pattern.
    for (const char* l : {"rpt廠商名冊資料表2", "rpt廠商名冊資料表3", "rpt廠商名冊資料表_地址"})
        QTest::addRow("%s", l) << QString::fromUtf8(l) << true
                               << (QByteArrayView(l).endsWith("2") ? "大明印刷"
                                                                   : "大明印刷 － 廠商名冊資料表");
    QTest::newRow("rpt業務名冊資料表2") << "rpt業務名冊資料表2" << false << "大明印刷";
    QTest::newRow("rpt業務名冊資料表3") << "rpt業務名冊資料表3" << false << "大明印刷 － 業務名冊資料表";
}

void VendorStaffReportsTest::listPagesAndCount() {
    QFETCH(QString, layout);
    QFETCH(bool, vendor);
    QFETCH(QString, letterhead);
    // Seventy records are enough to make each list run over at least two pages, which the page
    // checks below need.
    for (int i = 1; i <= 70; ++i) {
        const QString code = QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
        if (vendor)
            addVendor(code, QStringLiteral("廠商%1").arg(i));
        else
            addStaff(code, QStringLiteral("業務%1").arg(i));
    }
    // Starting at A002 leaves out A001, so 70 records give 69 rows. The vendor bound is padded
    // with z to ten characters and the staff bound is the bare code; both must still include A070.
    choose(QStringLiteral("A002"), vendor ? QStringLiteral("A070zzzzzz") : QStringLiteral("A070"));
    const report::Document doc = run(layout);
    QCOMPARE(doc.rows, 69);
    QVERIFY(doc.pages.size() >= 2);
    for (int p = 1; p <= doc.pages.size(); ++p) {
        const QStringList texts = doc.texts(p);
        QVERIFY(texts.contains(letterhead));
        const int at = int(texts.indexOf(QStringLiteral("頁　　次：")));
        QVERIFY(at >= 0);
        QVERIFY2(texts.contains(QString::number(p)), qPrintable(texts.join(u'|')));
        // The total label may appear once, on the last page, and on no earlier page.
        QCOMPARE(texts.count(QStringLiteral("合　　計：")), p == doc.pages.size() ? 1 : 0);
    }
    const QStringList last = doc.texts(int(doc.pages.size()));
    // The text right after the label is the count. A missing label would make indexOf() return -1
    // and this would read the first text of the page, but the loop above has already proved that
    // the label is there.
    QCOMPARE(last.value(last.indexOf(QStringLiteral("合　　計：")) + 1), QStringLiteral("69"));
    QVERIFY(!doc.texts(1).contains(QStringLiteral("A001")));
}

void VendorStaffReportsTest::staffSingleMember() {
    addStaff(QStringLiteral("S001"), QStringLiteral("甲"));
    addStaff(QStringLiteral("S002"), QStringLiteral("乙"));
    choose(QStringLiteral("-8"), QStringLiteral("S002"));
    // The second run must show the same total of 1. A counter that survived from the first run
    // would print 2.
    for (int twice = 0; twice < 2; ++twice) {
        const QStringList texts = run(QStringLiteral("rpt業務名冊資料表2")).texts(1);
        QVERIFY(texts.contains(QStringLiteral("乙")));
        QVERIFY(!texts.contains(QStringLiteral("甲")));
        QCOMPARE(texts.value(texts.indexOf(QStringLiteral("合　　計：")) + 1), QStringLiteral("1"));
    }
}

// A block has four heading rows, so its records start at the fifth. With addresses it holds 24
// records: 24 fill rows 5 to 28 and the total is in 29. With 25, a second block starts at 30, its
// record is in 34 and the total in 35. Without addresses, and for staff, it holds 33: rows 5 to 37
// and total 38, while 34 records give a second block at 39 and the total at 44.
void VendorStaffReportsTest::exportBlocks_data() {
    QTest::addColumn<bool>("vendor");
    QTest::addColumn<bool>("address");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("totalRow");
    QTest::addColumn<int>("secondBlock"); // 0: one block
    QTest::newRow("vendor 24 with address") << true << true << 24 << 29 << 0;
    QTest::newRow("vendor 25 with address") << true << true << 25 << 35 << 30;
    QTest::newRow("vendor 33 without") << true << false << 33 << 38 << 0;
    QTest::newRow("vendor 34 without") << true << false << 34 << 44 << 39;
    QTest::newRow("staff 33") << false << false << 33 << 38 << 0;
    QTest::newRow("staff 34") << false << false << 34 << 44 << 39;
}

void VendorStaffReportsTest::exportBlocks() {
    QFETCH(bool, vendor);
    QFETCH(bool, address);
    QFETCH(int, count);
    QFETCH(int, totalRow);
    QFETCH(int, secondBlock);
    for (int i = 1; i <= count; ++i) {
        // Codes run from 0001 upwards. The leading zeros matter, because a code written as a
        // number would lose them and fail the text checks below.
        const QString code = QStringLiteral("0%1").arg(i, 3, 10, QLatin1Char('0'));
        if (vendor)
            addVendor(code, QStringLiteral("廠商%1").arg(i), QStringLiteral("郵遞區號"),
                      QStringLiteral("100"));
        else
            addStaff(code, QStringLiteral("業務%1").arg(i), QStringLiteral("電話1"),
                     QStringLiteral("02-1234"));
    }
    choose(QStringLiteral("-9"), {});
    request.addressOption = address ? QStringLiteral("印地址") : QStringLiteral("不印地址");
    const QString file = scratchFile(QStringLiteral("roster.xlsx"));
    // The export returns the number of records written, not the number of sheet rows.
    QCOMPARE(masters::exportRosterWorkbook(vendor, request, file), count);
    const SheetCells s(file);
    // The last column depends on the roster: H for vendors with address, G without it, F for
    // staff. The page number cell and the merged title are both located by it.
    const QString last = vendor ? (address ? QStringLiteral("H") : QStringLiteral("G")) : QStringLiteral("F");
    QCOMPARE(s.at(QStringLiteral("A1")), QStringLiteral("大明印刷"));
    QCOMPARE(s.at(QStringLiteral("A2")),
             vendor ? QStringLiteral("廠商名冊資料表") : QStringLiteral("業務名冊資料表"));
    QCOMPARE(s.at(QStringLiteral("A3")), QStringLiteral("印表日期：") + core::TodayRocSlashed());
    QCOMPARE(s.at(last + QStringLiteral("3")), QStringLiteral("頁　　次：1"));
    QCOMPARE(s.at(QStringLiteral("A5")), QStringLiteral("0001")); // a code stays text
    QVERIFY(s.merges.contains(QStringLiteral("A1:") + last + QStringLiteral("1")));
    QCOMPARE(s.at(QStringLiteral("A%1").arg(totalRow)), QStringLiteral("合　　計：%1 件").arg(count));
    // One arg() call fills both %1 places, so total row 29 gives A29:B29.
    QVERIFY(s.merges.contains(QStringLiteral("A%1:B%1").arg(totalRow)));
    // The last record stands directly above the total, also when it is the only record of a second
    // block.
    QCOMPARE(s.at(QStringLiteral("A%1").arg(totalRow - 1)),
             QStringLiteral("0%1").arg(count, 3, 10, QLatin1Char('0')));
    if (vendor && address) QCOMPARE(s.at(QStringLiteral("H5")), QStringLiteral("100"));
    if (!vendor) QCOMPARE(s.at(QStringLiteral("C5")), QStringLiteral("02-1234"));
    QCOMPARE(s.landscape, address);
    if (secondBlock) {
        QCOMPARE(s.at(QStringLiteral("A%1").arg(secondBlock)), QStringLiteral("大明印刷"));
        QCOMPARE(s.at(last + QString::number(secondBlock + 2)), QStringLiteral("頁　　次：2"));
        QCOMPARE(s.at(QStringLiteral("A%1").arg(secondBlock + 3)),
                 vendor ? QStringLiteral("廠商代號") : QStringLiteral("業務代號"));
        // Four rows below the start of the second block comes the first record that no longer
        // fitted: number 25 with addresses, 34 without.
        QCOMPARE(s.at(QStringLiteral("A%1").arg(secondBlock + 4)),
                 QStringLiteral("0%1").arg(address ? 25 : 34, 3, 10, QLatin1Char('0')));
    } else {
        QCOMPARE(s.at(QStringLiteral("A%1").arg(totalRow + 1)), QString());
    }
    // Read back as a spreadsheet does: codes, phones and zip codes stay text; the list
    // holds no number at all.
    const xlsxtest::Book b(file);
    QVERIFY2(b.refsOf(xlsxtest::Cell::Number).isEmpty(),
             qPrintable(b.refsOf(xlsxtest::Cell::Number).join(u' ')));
    QVERIFY(b.isText(QStringLiteral("A5")));
    QCOMPARE(b.text(QStringLiteral("A5")), QStringLiteral("0001"));
}

void VendorStaffReportsTest::exportOneStaffAndFullName() {
    addStaff(QStringLiteral("S001"), QStringLiteral("甲"));
    addStaff(QStringLiteral("S002"), QStringLiteral("乙"));
    choose(QStringLiteral("-8"), QStringLiteral("S002"));
    const QString file = scratchFile(QStringLiteral("one.xlsx"));
    // "-8" narrows the export to S002, so the record is in row 5 and the total follows in row 6.
    QCOMPARE(masters::exportRosterWorkbook(false, request, file), 1);
    SheetCells s(file);
    QCOMPARE(s.at(QStringLiteral("A5")), QStringLiteral("S002"));
    QCOMPARE(s.at(QStringLiteral("A6")), QStringLiteral("合　　計：1 件"));

    addVendor(QStringLiteral("V1"), QStringLiteral("大成"));
    choose(QStringLiteral("-9"), {});
    // The last argument puts the full name in column B in place of the short one. The export
    // writes over the earlier file, so the sheet has to be read again before its cells are
    // compared.
    QCOMPARE(masters::exportRosterWorkbook(true, request, file, true), 1);
    s = SheetCells(file);
    QCOMPARE(s.at(QStringLiteral("B4")), QStringLiteral("廠商全銜"));
    QCOMPARE(s.at(QStringLiteral("B5")), QStringLiteral("大成有限公司"));
}

void VendorStaffReportsTest::exportWithoutRowsLeavesFile() {
    const QString file = scratchFile(QStringLiteral("keep.xlsx"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old");
    // Closing flushes the three bytes to disk before the export runs; the size check at the end
    // relies on them being there.
    f.close();
    choose(QStringLiteral("-9"), {});
    // With no record selected the export returns 0 and must leave an existing file alone, so its
    // size is still the 3 bytes of "old".
    QCOMPARE(masters::exportRosterWorkbook(true, request, file), 0);
    QCOMPARE(QFileInfo(file).size(), qint64(3));
}

ZANTHE_TEST_CLASS(VendorStaffReportsTest)
#include "vendor_staff_reports_test.moc"
