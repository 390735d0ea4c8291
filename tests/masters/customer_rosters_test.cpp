// Customer rosters: what stands where on the printed pages, and the workbook read back.

#include "core/rocdate.h"
#include "db/db.h"
#include "masters/customer_rosters.h"
#include "report/page.h"
#include "testdb.h"
#include "testmain.h"
#include "xlsx_layout_reader.h"
#include "xlsx_reader.h"

#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>

using namespace masters;

namespace {

// The full name is always the short name with 有限公司 added, and the telephone is the same for all
// customers, so tests can tell the two names apart without passing both.
void addCustomer(const QString& code, const QString& name, const QString& date = {}, const QString& postcode = {},
                 const QString& address = {}) {
    testsupport::insertRow(QStringLiteral("客戶資料"),
                           QStringList{"客戶代號", "客戶簡稱", "客戶全銜", "建檔日期", "郵遞區號", "通訊地址", "電話1"},
                           QStringList{code, name, name + QStringLiteral("有限公司"), date, postcode, address,
                                       QStringLiteral("02-1234")});
}

// A filter that holds nobody back: no lower code, an empty upper code passed through PadRangeTo,
// and no other condition. The row counts in the tests depend on it letting each added customer
// through.
RosterFilterTexts everyone() {
    return {QString(), PadRangeTo(QString(), 10), {}, {}, {}};
}

// Matches the whole text and gives the first such item, so a label printed for each customer is
// found in the first block. The pointer leads into the page, and the document must outlive it.
const report::Item* find(const report::Page& page, const QString& text) {
    for (const report::Item& it : page.items)
        if (it.type == report::Item::Text && it.text == text) return &it;
    return nullptr;
}

using Book = xlsxtest::Layout;

} // namespace

// Checks the customer rosters in their two forms. The printed ones are run into a document whose
// pages are searched for texts, positions and totals, without a printer. The exported ones are
// written to a scratch file and read back, since cell types, merges and borders can only be judged
// from the file.
class CustomerRostersTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void dates_data() {
        QTest::addColumn<QString>("roc");
        QTest::addColumn<QString>("shown");
        QTest::newRow("15 August 104") << "1040815" << "104 年 8 月 15 日";
        // An empty date is still printed, with zeros in the place of its parts.
        QTest::newRow("empty") << "" << "0 年 0 月 0 日";
        // The parts are shown as numbers, so the leading zero of the year goes: 099 becomes 99, as
        // 08 became 8 in the first row.
        QTest::newRow("year 99") << "0991231" << "99 年 12 月 31 日";
    }
    void dates() {
        QFETCH(QString, roc);
        QFETCH(QString, shown);
        QCOMPARE(RosterDateText(roc), shown);
    }

    // Block roster: the customer's fields at the stated places (margins 400 left, 400 top).
    void blockRosterPlacesTheFields() {
        addCustomer(QStringLiteral("C1"), QStringLiteral("甲印刷"), QStringLiteral("1040815"), QStringLiteral("100"),
                    QStringLiteral("台北市中正區"));
        // Has neither date nor postcode, so the second block shows how the empty fields are
        // printed beside the full ones of C1.
        addCustomer(QStringLiteral("C2"), QStringLiteral("乙"), QString(), QString(), QStringLiteral("板橋"));
        auto r = MakeCustomerRoster(CustomerRosterKind::Block, everyone(), {QStringLiteral("大成印刷"), "104/08/15"});
        const report::Document doc = r->run();
        QCOMPARE(doc.rows, 2);
        const report::Page& p = doc.pages.first();
        // The first customer block starts below the page heading, 1545 under the top margin: 400 +
        // 1545 = 1945.
        const int detail = 400 + 1545;
        struct Where {
            QString text;
            int x, y;
        };
        // Each customer block is 2610 high, so the second customer's fields stand at the same
        // offsets plus 2610. The address 板橋, for example, is at 1945 + 2610 + 1845 = 6400.
        const Where expected[] = {
            {QStringLiteral("大成印刷"), 400 + 90, 400},
            {QStringLiteral("客戶名冊資料表"), 400 + 3960, 400 + 540},
            {QStringLiteral("104/08/15"), 400 + 1440, 400 + 1170},
            {QStringLiteral("1"), 400 + 9270, 400 + 1170},
            {QStringLiteral("客戶代號："), 400 + 180, detail + 45},
            {QStringLiteral("C1"), 400 + 1440, detail + 45},
            {QStringLiteral("104 年 8 月 15 日"), 400 + 9000, detail + 45},
            {QStringLiteral("甲印刷有限公司"), 400 + 1440, detail + 405},
            {QStringLiteral("%"), 400 + 9360, detail + 765},
            {QStringLiteral("100 台北市中正區"), 400 + 1440, detail + 1845},
            {QStringLiteral("0 年 0 月 0 日"), 400 + 9000, detail + 2610 + 45},
            {QStringLiteral("板橋"), 400 + 1440, detail + 2610 + 1845},
        };
        for (const Where& w : expected) {
            const report::Item* it = find(p, w.text);
            // Stops here with the missing text as the message, before the pointer is used.
            QVERIFY2(it, qPrintable(w.text));
            QCOMPARE(QPoint(it->x, it->y), QPoint(w.x, w.y));
        }
        QVERIFY(!find(p, QStringLiteral("100"))); // the postcode field stays hidden
        QVERIFY(!find(p, QStringLiteral("標準"))); // 0000 is not a customer
    }

    // The address is stored with a blank on each side and without a postcode. It has to be printed
    // as 板橋 alone, which find() proves because it matches the exact text.
    void smallBlockRosterJoinsAddressAlways() {
        addCustomer(QStringLiteral("C1"), QStringLiteral("甲"), QStringLiteral("1040815"), QString(),
                    QStringLiteral(" 板橋 "));
        auto r = MakeCustomerRoster(CustomerRosterKind::BlockSmall, everyone(), {QStringLiteral("大成"), "104/08/15"});
        const report::Document doc = r->run();
        const report::Item* it = find(doc.pages.first(), QStringLiteral("板橋"));
        QVERIFY(it);
        // The left margin is 300 here, not 400, and the heading is 1335 high, which puts the
        // address at 1740, 3055.
        QCOMPARE(QPoint(it->x, it->y), QPoint(300 + 1440, 400 + 1335 + 1320));
        QVERIFY(find(doc.pages.first(), QStringLiteral("電話 (一) ：")));
    }

    // A list roster: heading, date and page on every page, the count once at the end.
    void listRosterRepeatsHeaderAndCounts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("customers");
        // The number of customers is chosen for each layout so that it needs more than one page;
        // large type gets there with fewer.
        QTest::newRow("代號, 3 pages") << int(CustomerRosterKind::List) << "客戶名冊資料表" << 90;
        QTest::newRow("地址, landscape") << int(CustomerRosterKind::ListWithAddress) << "大成印刷 － 客戶名冊資料表" << 60;
        QTest::newRow("large type") << int(CustomerRosterKind::ListLarge) << "大成印刷 － 客戶名冊資料表" << 40;
    }
    void listRosterRepeatsHeaderAndCounts() {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, customers);
        for (int i = 1; i <= customers; ++i)
            addCustomer(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("客%1").arg(i),
                        QString(), QStringLiteral("100"), QStringLiteral("台北"));
        auto r = MakeCustomerRoster(CustomerRosterKind(kind), everyone(), {QStringLiteral("大成印刷"), "104/08/15"});
        const report::Document doc = r->run();
        // With a single page the checks on repeated headings would say nothing.
        QVERIFY(doc.pages.size() >= 2);
        QCOMPARE(doc.rows, customers);
        for (int p = 0; p < doc.pages.size(); ++p) {
            const QStringList texts = doc.texts(p + 1);
            QVERIFY(texts.contains(title));
            QVERIFY(texts.contains(QStringLiteral("104/08/15")));
            QVERIFY(texts.contains(QString::number(p + 1)));
            QVERIFY(texts.contains(QStringLiteral("客戶代號")));
            // Compares two truths, so it fails both when the total is missing from the last page
            // and when it appears on an earlier one.
            QCOMPARE(texts.contains(QStringLiteral("合　　計：")), p == doc.pages.size() - 1);
        }
        const QStringList last = doc.texts(int(doc.pages.size()));
        const int at = int(last.indexOf(QStringLiteral("合　　計：")));
        // The label, the number and the unit are separate items that follow one another, so three
        // are taken from where the label was found.
        QCOMPARE(last.mid(at, 3), (QStringList{"合　　計：", QString::number(customers), "件"}));
        const report::Page& first = doc.pages.first();
        // Only the roster with addresses is wider than it is high; the equality also fails if one
        // of the others turns landscape.
        QCOMPARE(first.width > first.height, kind == int(CustomerRosterKind::ListWithAddress));
        if (kind == int(CustomerRosterKind::ListWithAddress))
            QVERIFY(doc.texts(1).contains(QStringLiteral("100 台北")));
        // A second run counts its pages from 1 again.
        const report::Document again = r->run();
        QVERIFY(again.texts(1).contains(QStringLiteral("1")));
        // Reads the number next to the label at the position found in the first run. The second
        // run must therefore lay out its last page alike and count afresh: 90 again, and not 180.
        QCOMPARE(again.texts(int(again.pages.size())).mid(at, 2).last(), QString::number(customers));
    }

    void exportPageBlocks_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("customers");
        QTest::addColumn<QString>("lastCustomerCell");
        QTest::addColumn<QString>("totalCell");
        QTest::addColumn<QString>("secondTitleCell"); // A of the second block's first row, or empty
        // A block without addresses holds 33 customers. Four heading rows and 33 customers end at
        // row 37, and the total follows in row 38.
        QTest::newRow("不印地址, one block") << "不印地址" << 33 << "A37" << "A38" << "";
        // The 34th customer opens a second block: row 38 is passed over, the headings take rows 39
        // to 42, the customer stands in row 43 and the total in row 44.
        QTest::newRow("不印地址, two blocks") << "不印地址" << 34 << "A43" << "A44" << "A39";
        QTest::newRow("印地址, one block") << "印地址" << 24 << "A28" << "A29" << "";
        // With addresses a block holds 24, in rows 5 to 28. The 25th customer comes after the
        // headings in rows 30 to 33, so in row 34.
        QTest::newRow("印地址, two blocks") << "印地址" << 25 << "A34" << "A35" << "A30";
    }
    void exportPageBlocks() {
        QFETCH(QString, variant);
        QFETCH(int, customers);
        QFETCH(QString, lastCustomerCell);
        QFETCH(QString, totalCell);
        QFETCH(QString, secondTitleCell);
        // The first customer alone gets no postcode, so that rows 5 and 6 show an address without
        // one and with one.
        for (int i = 1; i <= customers; ++i)
            addCustomer(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("客%1").arg(i), QString(),
                        i == 1 ? QString() : QStringLiteral("100"), QStringLiteral("台北"));
        const QString path = testsupport::scratchDir() + QStringLiteral("/roster.xlsx");
        QCOMPARE(ExportCustomerRoster(path, variant, false, everyone(), QStringLiteral("大成印刷"), "104/08/15"),
                 customers);
        const Book b(path);
        const bool address = variant == u"印地址";
        // The address adds an eighth column, so the right edge of the table, where the page number
        // and the title's merge end, is H and not G.
        const QString last = address ? QStringLiteral("H") : QStringLiteral("G");
        QCOMPARE(b.cells.value("A1"), QStringLiteral("大成印刷"));
        QCOMPARE(b.cells.value("A2"), QStringLiteral("客戶名冊資料表"));
        QCOMPARE(b.cells.value("A3"), QStringLiteral("印表日期：104/08/15"));
        QCOMPARE(b.cells.value(address ? "H3" : "G3"), QStringLiteral("頁　　次：1"));
        if (address) QCOMPARE(b.align("H3"), QStringLiteral("right"));
        QVERIFY(b.merges.contains(QStringLiteral("A1:") + last + u'1'));
        QVERIFY(b.merges.contains(QStringLiteral("A3:B3")));
        QCOMPARE(b.cells.value("A4"), QStringLiteral("客戶代號"));
        QCOMPARE(b.cells.value("B4"), QStringLiteral("客戶簡稱"));
        QCOMPARE(b.top("A4"), QStringLiteral("medium"));
        QCOMPARE(b.bottom(last + u'4'), QStringLiteral("thin"));
        QCOMPARE(b.cells.value("A5"), QStringLiteral("0001")); // leading zeros kept as text
        if (address) {
            QCOMPARE(b.cells.value("H5"), QStringLiteral("台北")); // no postcode: no leading blank
            QCOMPARE(b.cells.value("H6"), QStringLiteral("100 台北"));
        }
        QCOMPARE(b.bottom("A5"), QStringLiteral("thin"));
        QCOMPARE(b.cells.value(lastCustomerCell), QStringLiteral("%1").arg(customers, 4, 10, QLatin1Char('0')));
        QCOMPARE(b.cells.value(totalCell), QStringLiteral("合　　計：%1 件").arg(customers));
        QCOMPARE(b.bottom(totalCell), QStringLiteral("medium"));
        if (!secondTitleCell.isEmpty()) {
            QCOMPARE(b.cells.value(secondTitleCell), QStringLiteral("大成印刷"));
            // Takes the row out of the cell's name: A39 gives 39, and the page number of that
            // block is then looked for two rows further down, in G41.
            const int r = secondTitleCell.mid(1).toInt();
            QCOMPARE(b.cells.value((address ? QStringLiteral("H") : QStringLiteral("G")) + QString::number(r + 2)),
                     QStringLiteral("頁　　次：2"));
            QCOMPARE(b.heights.value(r), 23.0);
        }
        QCOMPARE(b.heights.value(1), 23.0);
        QCOMPARE(b.heights.value(5), 20.0);
        const QList<double> widths = address ? QList<double>{10, 13, 13, 13, 13, 10, 13, 38}
                                             : QList<double>{10, 13, 14, 14, 13, 10, 14};
        // Columns are counted from 1 in the file. The widths are compared with some room, as the
        // stored figure need not be exactly the one asked for.
        for (int c = 0; c < widths.size(); ++c)
            QVERIFY2(qAbs(b.widths.value(c + 1) - widths[c]) < 0.75, qPrintable(QString::number(c + 1)));
        // Portrait is expected as no orientation at all in the page setup, not as a word of its
        // own.
        QCOMPARE(b.setup.value(QLatin1String("orientation")).toString(),
                 address ? QStringLiteral("landscape") : QString());
        // Page margins are stored in inches, and 0.3937 inch is one centimetre.
        QVERIFY(qAbs(b.margins.value(QLatin1String("left")).toDouble() - 0.3937) < 0.001);
        QCOMPARE(b.margins.value(QLatin1String("header")).toDouble(), 0.0);
        // Read back as a spreadsheet does: codes and postcodes stay text; no number at all.
        const xlsxtest::Book x(path);
        // Even the total is a text, since its cell holds the label, the number and the unit
        // together. The message lists the cells that came out as numbers.
        QVERIFY2(x.refsOf(xlsxtest::Cell::Number).isEmpty(),
                 qPrintable(x.refsOf(xlsxtest::Cell::Number).join(u' ')));
        QVERIFY(x.isText(QStringLiteral("A5")) && x.isText(lastCustomerCell));
    }

    void exportFullNameAndNothingFound() {
        addCustomer(QStringLiteral("C1"), QStringLiteral("甲"));
        const QString path = testsupport::scratchDir() + QStringLiteral("/full.xlsx");
        QCOMPARE(ExportCustomerRoster(path, QStringLiteral("不印地址"), true, everyone(), QStringLiteral("大成"), "x"), 1);
        const Book b(path);
        // The flag changes the heading and the content of column B together, while the column
        // itself stays where it was.
        QCOMPARE(b.cells.value("B4"), QStringLiteral("客戶全銜"));
        QCOMPARE(b.cells.value("B5"), QStringLiteral("甲有限公司"));
        const QString none = testsupport::scratchDir() + QStringLiteral("/none.xlsx");
        // Starts from the filter that lets everyone through and narrows it by a short name that no
        // customer has.
        RosterFilterTexts f = everyone();
        f.shortName = QStringLiteral("沒有");
        QCOMPARE(ExportCustomerRoster(none, QStringLiteral("不印地址"), false, f, QStringLiteral("大成"), "x"), 0);
        // A result of 0 must leave no file behind, not a workbook with headings only.
        QVERIFY(!QFile::exists(none));
    }
};

ZANTHE_TEST_CLASS(CustomerRostersTest)

#include "customer_rosters_test.moc"
