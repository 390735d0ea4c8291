// The ink-control register (numbers, save, query, the printed sheet and its job-name
// break) and the paper-arrived list (quantity text, filters, pages, count).

#include "core/rocdate.h"
#include "production/arrived_list.h"
#include "production/ink_register_sheet.h"
#include "production/ink_register_store.h"
#include "receiving_fixture.h"
#include "stations.h"
#include "testmain.h"

using namespace receivingtest;
using production::InkEntrySave;

namespace {
// Inserts directly and not through SaveInkEntry, so number and name are stored as given, with no
// trimming and no new number drawn.
void addEntry(const QString& no, const QString& customer, const QString& job) {
    testsupport::insertRow(QStringLiteral("墨控檔案"),
                           {QStringLiteral("單號"), QStringLiteral("客戶代號"), QStringLiteral("印件名稱")},
                           QVariantList{no, customer, job});
}

// Counts whole texts equal to the given one, not parts of longer ones. Pages are numbered from 1.
int countOf(const report::Document& d, const QString& text) {
    int n = 0;
    for (int p = 1; p <= d.pages.size(); ++p)
        n += d.texts(p).count(text);
    return n;
}
} // namespace

class ReceivingReportsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // addCustomer sets the code and short name only. The query tests search the short name, while
    // the printed sheet shows the full name, which is added here.
    void init() {
        DbTestCase::init();
        addCustomer(QStringLiteral("C01"), QStringLiteral("大華"));
        db::exec(QStringLiteral(R"(UPDATE "客戶資料" SET "客戶全銜" = '大華印刷股份有限公司' WHERE "客戶代號" = 'C01')"));
    }

    // A number is the five-digit month and a four-digit serial, so 104080001 is the first of
    // 10408.
    void inkNumbers_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("next");
        // The July number has serial 0009 but does not count for August, which starts at 0001.
        QTest::newRow("first of the month") << QStringList{"104070009"} << "104080001";
        QTest::newRow("after 0002") << QStringList{"104080001", "104080002"} << "104080003";
        // 0999 + 1 carries into the fourth digit of the serial; the number keeps its nine digits.
        QTest::newRow("the 1000th") << QStringList{"104080999"} << "104081000";
        QTest::newRow("after 1000") << QStringList{"104080999", "104081000"} << "104081001";
    }
    void inkNumbers() {
        QFETCH(QStringList, existing);
        QFETCH(QString, next);
        for (const QString& n : existing)
            addEntry(n, QString(), QStringLiteral("x"));
        QCOMPARE(production::NewInkEntryNumber(QStringLiteral("10408")), next);
    }

    // The steps build on each other: after the first save 104080001 (月刊) and 104080002 (週刊) exist,
    // and the later refusals depend on both being there.
    void inkSaveRules() {
        addEntry(QStringLiteral("104080001"), QStringLiteral("C01"), QStringLiteral("月刊"));
        // A proposed number taken meanwhile is drawn again.
        InkEntrySave s;
        // The blanks around the name show that saving trims it: it is read back as 週刊.
        s.entry = {QStringLiteral("104080001"), QStringLiteral("C01"), {}, QStringLiteral("  週刊 ")};
        // This flag decides what a taken number means: with it a new one is drawn for the month,
        // without it the save fails.
        s.proposed = true;
        s.month = QStringLiteral("10408");
        QCOMPARE(production::SaveInkEntry(s), QStringLiteral("104080002"));
        QCOMPARE(production::LoadInkEntry(QStringLiteral("104080002"))->印件名稱, QStringLiteral("週刊"));
        // A typed number that is taken is refused; so is an empty one.
        s.proposed = false;
        // The error itself is examined, which the throwing macro does not allow: it has to be the
        // duplicate key and not just some failure. The entry still carries 104080001.
        try {
            production::SaveInkEntry(s);
            QFAIL("a taken number was saved");
        } catch (const db::Error& e) {
            QVERIFY(db::isDuplicateKey(e));
        }
        // Blanks alone count as an empty number.
        s.entry.單號 = QStringLiteral("  ");
        QVERIFY_THROWS_EXCEPTION(db::Error, production::SaveInkEntry(s));
        // An edit renumbering onto a taken number leaves both entries.
        InkEntrySave edit;
        edit.entry = {QStringLiteral("104080002"), {}, {}, QStringLiteral("改")};
        // oldNumber names the row being edited, entry.單號 the number it is to have; they differ in
        // a renumbering.
        edit.oldNumber = QStringLiteral("104080001");
        QVERIFY_THROWS_EXCEPTION(db::Error, production::SaveInkEntry(edit));
        QCOMPARE(production::LoadInkEntry(QStringLiteral("104080001"))->印件名稱, QStringLiteral("月刊"));
        // Another station's change since the entry was read stops the edit.
        const std::optional<production::InkEntry> asLoaded = production::LoadInkEntry(QStringLiteral("104080001"));
        // Changes the row behind the copy just read, as another station would.
        db::exec(QStringLiteral(R"(UPDATE "墨控檔案" SET "印件名稱" = '他改' WHERE "單號" = '104080001')"));
        // The pointer leads into the optional above, which has to live until the save returns.
        edit.asLoaded = &*asLoaded;
        // This number is free, so the stale copy is the one thing left that can stop the save.
        edit.entry.單號 = QStringLiteral("104080009");
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, production::SaveInkEntry(edit));
        // Without a copy to compare, the check for foreign changes is left out; with it the next
        // save would be stopped again, as the row still reads 他改.
        edit.asLoaded = nullptr;
        // A renumbering onto a free number replaces the row.
        edit.entry.單號 = QStringLiteral("104080009");
        QCOMPARE(production::SaveInkEntry(edit), QStringLiteral("104080009"));
        QVERIFY(!production::LoadInkEntry(QStringLiteral("104080001")));
    }

    // Between drawing a number and saving it the other station may take it. Since the entries are
    // marked as proposed, the save then draws again instead of failing.
    void inkTwoStationsDistinctNumbers() {
        const QStringList got = testsupport::runTwoStations([](int which) {
            QStringList numbers;
            for (int i = 0; i < 5; ++i) {
                InkEntrySave s;
                // Both stations propose the same number, as two stations adding at once would.
                s.entry = {production::NewInkEntryNumber(QStringLiteral("10408")), {},
                           {}, QStringLiteral("站%1").arg(which)};
                s.proposed = true;
                s.month = QStringLiteral("10408");
                numbers << production::SaveInkEntry(s);
            }
            return numbers;
        });
        // Two stations save 5 entries each; a set drops repeats, so 10 members mean that no number
        // was given out twice.
        QCOMPARE(QSet<QString>(got.begin(), got.end()).size(), 10);
    }

    // Condition 0 searches the number, 1 the customer, 2 the job name.
    void inkQuery_data() {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("number, empty text: all, highest first") << 0 << "" << QStringList{"3", "2", "1"};
        QTest::newRow("customer short name") << 1 << "華" << QStringList{"1"};
        // Entry 2 carries the code X9, but no customer has that code, so a search by customer
        // passes it over although the text is the same.
        QTest::newRow("unknown customer never under customer") << 1 << "X9" << QStringList{};
        QTest::newRow("job name") << 2 << "刊" << QStringList{"2", "1"};
    }
    void inkQuery() {
        QFETCH(int, condition);
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        addEntry(QStringLiteral("1"), QStringLiteral("C01"), QStringLiteral("月刊"));
        addEntry(QStringLiteral("2"), QStringLiteral("X9"), QStringLiteral("週刊"));
        addEntry(QStringLiteral("3"), QString(), QStringLiteral("海報"));
        const db::ListRows rows = production::QueryInkEntries(condition, text);
        QStringList got;
        for (const QVariantList& r : rows.rows)
            got << r.last().toString();
        // Comparing the lists also fixes their order, highest number first. The number is read
        // from the last column.
        QCOMPARE(got, listed);
    }

    // The limit is 24 bytes, with a wide character taken as 2 and an ASCII letter as 1. In the
    // last case the byte-order mark takes room as well: without it AB and the eleven characters up
    // to 甲 would be exactly 24 and fit, but the break comes before 甲.
    void jobNameBreak_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("printed");
        QTest::newRow("24 bytes unchanged") << "一二三四五六七八九十甲乙" << "一二三四五六七八九十甲乙";
        QTest::newRow("13 characters") << "一二三四五六七八九十甲乙丙" << "一二三四五六七八九十甲乙 丙";
        QTest::newRow("ascii below the limit") << "ABCDEFGHIJKLMNOPQRSTUVWX" << "ABCDEFGHIJKLMNOPQRSTUVWX";
        // 23 letters and one wide character make 25 bytes. The character is not split: the first
        // part ends at 23.
        QTest::newRow("mixed, a wide char across 24") << "ABCDEFGHIJKLMNOPQRSTUVW一二" << "ABCDEFGHIJKLMNOPQRSTUVW 一二";
        // The second part is what follows the first: no character doubled, none lost.
        QTest::newRow("a byte-order mark in the first part")
            << QStringLiteral("AB\uFEFF一二三四五六七八九十甲乙")
            << QStringLiteral("AB\uFEFF一二三四五六七八九十 甲乙");
    }
    void jobNameBreak() {
        QFETCH(QString, name);
        QFETCH(QString, printed);
        QCOMPARE(production::BreakJobName(name), printed);
    }

    // Covers the sheet's content and the ways its range is given. The 13-character name has to
    // come out with its break, so the sheet must pass names through BreakJobName's rule.
    void inkSheetOnePagePerEntry() {
        addEntry(QStringLiteral("104080001"), QStringLiteral("C01"), QStringLiteral("一二三四五六七八九十甲乙丙"));
        addEntry(QStringLiteral("104080002"), QString(), QStringLiteral("散件"));
        // -9 as the first bound with an empty second one takes in both entries.
        production::InkRegisterSheet all(production::InkSheetRows(QStringLiteral("-9"), QString()));
        const report::Document d = all.run();
        QCOMPARE(d.rows, 2); // the entry without a customer prints too
        QVERIFY(d.texts(1).contains(QStringLiteral("大華印刷股份有限公司")));
        QVERIFY(d.texts(1).contains(QStringLiteral("一二三四五六七八九十甲乙 丙")));
        QVERIFY(countOf(d, QStringLiteral("散件")) == 1);
        // -8 as the first bound does not open a range: one up to 104080002 would hold both
        // entries, but one is counted.
        QCOMPARE(production::CountInkSheetRows(QStringLiteral("-8"), QStringLiteral("104080002")), 1);
        // A range given backwards is empty; the bounds are not exchanged.
        QCOMPARE(production::CountInkSheetRows(QStringLiteral("104080002"), QStringLiteral("104080001")), 0);
        // The bounds are compared as texts, so a run of z lies above all numbers.
        QCOMPARE(production::CountInkSheetRows(QStringLiteral("104080001"), QStringLiteral("zzzzzzzzzz")), 2);
    }

    // A ream is 500 sheets; amounts below that are given in sheets.
    void quantityText_data() {
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<QString>("text");
        QTest::newRow("300 and 0") << QVariant(300) << QVariant(0) << "300張";
        QTest::newRow("500 and 0") << QVariant(500) << QVariant(0) << "1令";
        // The amount is rounded to 500 before the unit is chosen; otherwise it would show as
        // sheets.
        QTest::newRow("499.6 rounds to a ream") << QVariant(499.6) << QVariant() << "1令";
        // The two quantities are written separately, 1250 / 500 = 2.5 reams and 300 sheets, and
        // not added up to 3.1 reams.
        QTest::newRow("1250 and 300") << QVariant(1250) << QVariant(300) << "2.5令 + 300張";
        QTest::newRow("0 and 0") << QVariant(0) << QVariant(0) << "";
        // Null counts as 0, and a quantity of 0 disappears together with the plus sign.
        QTest::newRow("null and 20") << QVariant() << QVariant(20) << "20張";
    }
    void quantityText() {
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        QFETCH(QString, text);
        QCOMPARE(production::ReamsAndSheetsText(first, second), text);
    }

    // Of 40 orders, 1 to 35 have their paper. Odd ones belong to C01 and even ones to C02, and
    // every fifth is finished; the counts below follow from this.
    void arrivedListFiltersPagesAndCount() {
        addCustomer(QStringLiteral("C02"), QStringLiteral("光華"));
        for (int i = 1; i <= 40; ++i) {
            OrderSpec o;
            // Padded to three digits, A001 to A040, so that text order is number order.
            o.no = QStringLiteral("A%1").arg(i, 3, 10, QChar(u'0'));
            o.customer = i % 2 ? QStringLiteral("C01") : QStringLiteral("C02");
            o.paperMark = i <= 35 ? QStringLiteral("V") : QString();
            o.done = i % 5 == 0 ? QStringLiteral("1040820") : QString();
            o.sheets = 1250;
            o.spare = 300;
            addOrder(o);
        }
        // addOrder leaves the order date unset, and the list filters by it, so all orders get the
        // same day here.
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "接單日期" = '1040810')"));
        production::ArrivedListFilter f;
        f.dateFrom = QStringLiteral("1040801");
        f.dateTo = QStringLiteral("9999999");
        production::ArrivedListReport all(f, QStringLiteral("大華印刷"));
        const report::Document d = all.run();
        QCOMPARE(d.rows, 35);
        QVERIFY(d.pages.size() >= 2);
        for (int p = 1; p <= d.pages.size(); ++p) {
            // Page number and date range have to be on each page, not just the first.
            QVERIFY(d.texts(p).contains(QString::number(p)));
            QVERIFY(d.texts(p).contains(QStringLiteral("999/99/99")));
        }
        // The count of orders stands on the last page.
        QVERIFY(d.texts(d.pages.size()).contains(QStringLiteral("35")));
        QVERIFY(d.texts(1).contains(QStringLiteral("2.5令 + 300張")));

        // 0 chooses the finished orders: 5, 10 and so on to 35 make 7.
        f.finished = 0;
        QCOMPARE(production::ArrivedListReport(f, QString()).run().rows, 7);
        f.finished = 1;
        f.customer = QStringLiteral("光");
        // 1 chooses the unfinished ones. Up to 35 there are 17 even numbers for 光華; without 10, 20
        // and 30 that leaves 14.
        QCOMPARE(production::ArrivedListReport(f, QString()).run().rows, 14);
        // One day before the date of all orders, so nothing is left.
        f.dateTo = QStringLiteral("1040809");
        QVERIFY(!production::HasArrivedOrders(f));
    }
};

ZANTHE_TEST_CLASS(ReceivingReportsTest)
#include "receiving_reports_test.moc"
