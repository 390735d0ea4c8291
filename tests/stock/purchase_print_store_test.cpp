// Purchase printing on the database: the work table refilled to whole pages for the
// chosen purchases, 採購單查詢 read by position, the list rows and their conditions,
// the letterhead, and two stations printing at once.

#include "db/db.h"
#include "db/schema.h"
#include "stations.h"
#include "stock/purchase_print_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

namespace p = stock::purchases;
using p::PurchasePrintOptions;
using p::PurchaseRange;

namespace {

// Clears the table before inserting, so the one row written here is the only letterhead source.
// The fax goes in as a null QVariant, which lets letterheadFromTheBillingName check that NULL
// reads back as an empty text.
void company() {
    db::exec(QStringLiteral(R"(DELETE FROM "公司基本資料")"));
    testsupport::insertRow(QStringLiteral("公司基本資料"), {"公司名稱", "請款名稱", "公司地址", "電話", "傳真"},
                           QVariantList{"公司", "請款公司", "台北市", "02-1", QVariant()});
}

// V1 has every field filled, while V2 has only its code and short name and leaves the rest to the
// column defaults. Tests that need a vendor with missing details use V2; those that compare a full
// row use V1.
void vendors() {
    testsupport::insertRow(QStringLiteral("廠商資料"),
                           {"廠商代號", "廠商簡稱", "廠商全銜", "聯絡人", "傳真號碼", "統一編號", "郵遞區號", "通訊地址"},
                           QStringList{"V1", "甲紙行", "甲紙行股份有限公司", "王小明", "02-9", "12345678", "100", "中正路1號"});
    testsupport::insertRow(QStringLiteral("廠商資料"), {"廠商代號", "廠商簡稱"}, QStringList{"V2", "乙油墨"});
}

// A purchase with `lines` lines "M<i>" of quantity i+1, price 10.
void purchase(const QString& number, int lines, const QString& vendor = QStringLiteral("V1"),
              const QString& date = QStringLiteral("1151210")) {
    // The header amounts are fixed at 100, 5 and 105 whatever the number of lines, so they do not
    // add up from the details. Tests compare them as stored values, not as sums.
    testsupport::insertRow(QStringLiteral("材料入庫資料"),
                           {"入庫單號", "日期", "廠商代號", "聯絡電話", "業務員名稱", "發票號碼", "備註", "合計", "稅額", "總計"},
                           QVariantList{number, date, vendor, "02-5", "林採購", "AB1", "急件", 100.0, 5.0, 105.0});
    for (int i = 0; i < lines; ++i)
        testsupport::insertRow(QStringLiteral("材料入庫明細"),
                               {"材料代號", "材料名稱", "數量", "單位", "單價", "小計", "序", "入庫單號"},
                               QVariantList{QStringLiteral("M%1").arg(i), QStringLiteral("材料%1").arg(i),
                                            QString::number(i + 1), "張", "10", QString::number((i + 1) * 10),
                                            i + 1, number});
}

// Materials M0 … M<n-1>, for the lines purchase() makes.
void materials(int n) {
    for (int i = 0; i < n; ++i)
        testsupport::insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱"},
                               QStringList{QStringLiteral("M%1").arg(i), QStringLiteral("材料%1").arg(i)});
}

// Code and name are QVariants so that a test can store NULL, as the D line of listConditions does
// for its name. Unit, price and subtotal stay unset, because the list conditions under test do not
// look at them.
void line(const QString& number, int seq, const QVariant& code, const QVariant& name, const QString& qty) {
    testsupport::insertRow(QStringLiteral("材料入庫明細"), {"材料代號", "材料名稱", "數量", "序", "入庫單號"},
                           QVariantList{code, name, qty, seq, number});
}

// The default of 6 lines is the half sheet of the padding tests; those tests pass 35 for A4. An
// omitted `from` or `to` stays an empty string, which a Range choice takes literally and not as an
// open end.
PurchasePrintOptions orders(PurchaseRange range, const QString& from = {}, const QString& to = {}, int lines = 6) {
    PurchasePrintOptions o;
    o.range = range;
    o.from = from;
    o.to = to;
    o.linesPerPage = lines;
    return o;
}

// Gives open upper ends: the date and the run of z sort after every date and code stored here. The
// lower ends keep their defaults until the caller sets them. listConditions passes the same
// options to the summary query as well.
PurchasePrintOptions lists() {
    PurchasePrintOptions o;
    o.output = p::PurchaseOutput::DetailList;
    o.dateTo = QStringLiteral("9999999");
    o.codeTo = QString(15, u'z');
    return o;
}

// Reads one column as trimmed texts. QVariantList::value() gives an invalid QVariant for a missing
// position, so both a NULL and a column out of range come back as an empty string instead of
// stopping the test.
QStringList column(const db::ListRows& rows, int c) {
    QStringList out;
    for (const QVariantList& r : rows.rows)
        out << r.value(c).toString().trimmed();
    return out;
}

} // namespace

// Qt Test runs each `_data` slot first and then its partner once per row, so the fixtures are
// inserted anew for every row. Expectations such as the three purchases under "all" hold only if
// DbTestCase leaves no purchases from an earlier run. Q_OBJECT inside a .cpp file is also why the
// .moc file is included at the end.
class PurchasePrintStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // The expected count is the number of lines rounded up to a multiple of `perPage`, with one
    // page as the minimum. Seven lines at 6 per page need two pages, so 12 rows; 36 lines at 35
    // need 70; no lines still give a full page of blanks.
    void refillPadsToWholePages_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("rows");
        QTest::newRow("fewer than a half sheet") << 3 << 6 << 6;
        QTest::newRow("exactly a half sheet") << 6 << 6 << 6;
        QTest::newRow("one more than a half sheet") << 7 << 6 << 12;
        QTest::newRow("no lines, half sheet") << 0 << 6 << 6;
        QTest::newRow("seven lines on A4") << 7 << 35 << 35;
        QTest::newRow("no lines on A4") << 0 << 35 << 35;
        QTest::newRow("one more than an A4 page") << 36 << 35 << 70;
    }
    void refillPadsToWholePages() {
        QFETCH(int, lines);
        QFETCH(int, perPage);
        QFETCH(int, rows);
        vendors();
        purchase(QStringLiteral("115120001"), lines);
        const auto out = p::FillPurchaseOrderRows(orders(PurchaseRange::Single, QStringLiteral("115120001"), {}, perPage));
        QCOMPARE(out.size(), rows);
        for (int r = 0; r < out.size(); ++r) {
            QCOMPARE(out[r][p::kPoNumber], QStringLiteral("115120001"));
            // Lines first, in order, then blank rows carrying only the number.
            QCOMPARE(out[r][p::kPoCode], r < lines ? QStringLiteral("M%1").arg(r) : QString());
            QCOMPARE(out[r][p::kPoQuantity], r < lines ? QString::number(r + 1) : QString());
        }
        // 序 runs on without gaps into the blank rows.
        const QString work = db::workTable(QStringLiteral("材料入庫明細報表"));
        // A maximum equal to the row count, together with as many distinct values, rules out both
        // gaps and repeats. For 7 lines at 6 per page, 序 must reach 12 with 12 different values.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT MAX("序") FROM %1)").arg(work)).toInt(), rows);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(DISTINCT "序") FROM %1)").arg(work)).toInt(), rows);
        // The padding rows hold NULL as the code, not an empty string, so they can be told from
        // real lines in SQL. Seven lines on 12 rows leave 5 of them.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM %1 WHERE "材料代號" IS NULL)").arg(work)).toInt(),
                 rows - lines);
    }

    // The range travels as an int, which QTest can store without a metatype for the enum, and is
    // cast back in the test. Numbers compare as text, so "zzzzzzzzz" lies above every digit
    // string.
    void choosesPurchases_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("this one") << int(PurchaseRange::Single) << "115120002" << "" << QStringList{"115120002"};
        QTest::newRow("all") << int(PurchaseRange::All) << "" << ""
                             << QStringList{"115110001", "115120001", "115120002"};
        QTest::newRow("a range") << int(PurchaseRange::Range) << "115120001" << "zzzzzzzzz"
                                 << QStringList{"115120001", "115120002"};
        // An empty upper end is not filled in for orders: nothing sorts at or below it, so no
        // purchase is chosen even though 115110001 exists.
        QTest::newRow("a range with an emptied end") << int(PurchaseRange::Range) << "115110001" << ""
                                                     << QStringList{};
        // The quote in the number has to reach the database as part of a value. The expected
        // outcome is an ordinary empty result, with no exception.
        QTest::newRow("an unknown number") << int(PurchaseRange::Single) << "1'; DROP" << "" << QStringList{};
    }
    void choosesPurchases() {
        QFETCH(int, range);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, numbers);
        vendors();
        // Inserted out of number order on purpose, so the expected ascending lists show that the
        // refill sorts and does not follow insertion order. The 8 lines of 115120001 spread over
        // two pages.
        purchase(QStringLiteral("115120002"), 2);
        purchase(QStringLiteral("115110001"), 1);
        purchase(QStringLiteral("115120001"), 8);
        const auto out = p::FillPurchaseOrderRows(orders(PurchaseRange(range), from, to));
        QStringList seen;
        // Records a number only when it differs from the one before. If the rows of two purchases
        // were mixed, a number would appear twice in `seen`, so the comparison checks grouping as
        // well as choice and order.
        for (const QStringList& r : out)
            if (seen.isEmpty() || seen.last() != r[p::kPoNumber]) seen << r[p::kPoNumber];
        QCOMPARE(seen, numbers);
        // A second refill replaces the first.
        p::FillPurchaseOrderRows(orders(PurchaseRange::Single, QStringLiteral("115110001")));
        // 115110001 has one line, padded to 6. Had the rows of the first refill stayed, the "all"
        // case would count 6 + 12 + 6 more, 30 in total.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                                .arg(db::workTable(QStringLiteral("材料入庫明細報表"))))
                     .toInt(),
                 6);
    }

    // Pins the column order that callers rely on when they index a row with the kPo constants.
    // Adding or moving a column means changing the enum, the query and this expected list
    // together. The amounts stored as 100.0, 5.0 and 105.0 must come out without decimals.
    void orderRowsByPosition() {
        vendors();
        purchase(QStringLiteral("115120001"), 1);
        purchase(QStringLiteral("115120002"), 1, QStringLiteral("V2"));
        const auto out = p::FillPurchaseOrderRows(orders(PurchaseRange::All));
        QCOMPARE(out.size(), 12);
        const QStringList& r = out[0];
        QCOMPARE(r.size(), int(p::kPoColumnCount));
        const QStringList expected{"115120001", "1151210", "V1", "甲紙行股份有限公司", "王小明", "02-5", "02-9",
                                   "12345678", "中正路1號", "林採購", "AB1", "M0", "材料0", "1", "張", "10", "10",
                                   "急件", "100", "5", "105", "", "100"};
        QCOMPARE(r, expected);
        // A vendor without the optional fields reads them as empty texts.
        QCOMPARE(out[6][p::kPoVendorName], QString());
        QCOMPARE(out[6][p::kPoPostcode], QString());
        // Index 7 is a padding row: it has no material code, yet it still reads the purchase's
        // amount, so header values are present on every row of the page and not just beside real
        // lines.
        QCOMPARE(out[7][p::kPoCode], QString());
        QCOMPARE(out[7][p::kPoTotal], QStringLiteral("100"));
    }

    // Two exclusions apply under all conditions: B is missing because its quantity is zero, and
    // the line of P3 because its vendor does not exist. That is why the range B to D yields only C
    // and D, and why the date condition from 1151210 returns nothing of P3.
    void listConditions_data() {
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QString>("dateFrom");
        QTest::addColumn<QString>("codeFrom");
        QTest::addColumn<QString>("codeTo");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QStringList>("codes");
        // Lines: P1 (V1, 1151201): A 2, B 0, C 1.5, NULL-named D 1; P2 (V2, 1151215): A 3,
        // A under another name 1, E 4 and E -4; P3 names a vendor that is gone.
        QTest::newRow("detail, open ends") << true << "" << "" << "" << "" << ""
                                           << QStringList{"A", "C", "D", "A", "A", "E", "E"};
        QTest::newRow("detail, from a date") << true << "1151210" << "" << "" << "" << ""
                                             << QStringList{"A", "A", "E", "E"};
        QTest::newRow("detail, a code range") << true << "" << "B" << "D" << "" << ""
                                              << QStringList{"C", "D"};
        // Matches part of the name, character by character: 銅版 finds 銅版紙 in both purchases but not
        // the similar 銅板紙 of P2.
        QTest::newRow("detail, a name") << true << "" << "" << "" << "銅版" << "" << QStringList{"A", "A"};
        QTest::newRow("detail, a vendor short name") << true << "" << "" << "" << "" << "乙"
                                                     << QStringList{"A", "A", "E", "E"};
        QTest::newRow("detail, a vendor code in lower case") << true << "" << "" << "" << "" << "v1"
                                                             << QStringList{"A", "C", "D"};
        // The percent sign is searched for as an ordinary character. Taken as a LIKE wildcard it
        // would match every named line.
        QTest::newRow("detail, a literal percent sign") << true << "" << "" << "" << "%" << ""
                                                        << QStringList{};
        // E disappears here although the detail list shows it twice: the zero test applies to the
        // sum, and 4 - 4 is 0, while each single line is not zero.
        QTest::newRow("summary, open ends") << false << "" << "" << "" << "" << ""
                                            << QStringList{"A", "A", "C", "D"};
        QTest::newRow("summary, within a code range") << false << "" << "A" << "A" << "" << ""
                                                      << QStringList{"A", "A"};
    }
    void listConditions() {
        QFETCH(bool, detail);
        QFETCH(QString, dateFrom);
        QFETCH(QString, codeFrom);
        QFETCH(QString, codeTo);
        QFETCH(QString, name);
        QFETCH(QString, vendor);
        QFETCH(QStringList, codes);
        vendors();
        purchase(QStringLiteral("P1"), 0, QStringLiteral("V1"), QStringLiteral("1151201"));
        purchase(QStringLiteral("P2"), 0, QStringLiteral("V2"), QStringLiteral("1151215"));
        purchase(QStringLiteral("P3"), 0, QStringLiteral("GONE"), QStringLiteral("1151215"));
        line(QStringLiteral("P1"), 1, QStringLiteral("A"), QStringLiteral("銅版紙"), QStringLiteral("2"));
        line(QStringLiteral("P1"), 2, QStringLiteral("B"), QStringLiteral("模造紙"), QStringLiteral("0.00"));
        line(QStringLiteral("P1"), 3, QStringLiteral("C"), QStringLiteral("油墨"), QStringLiteral("1.5"));
        line(QStringLiteral("P1"), 4, QStringLiteral("D"), QVariant(), QStringLiteral("1"));
        line(QStringLiteral("P2"), 1, QStringLiteral("A"), QStringLiteral("銅板紙"), QStringLiteral("3"));
        line(QStringLiteral("P2"), 2, QStringLiteral("A"), QStringLiteral("銅版紙"), QStringLiteral("1"));
        line(QStringLiteral("P2"), 3, QStringLiteral("E"), QStringLiteral("膠片"), QStringLiteral("4"));
        line(QStringLiteral("P2"), 4, QStringLiteral("E"), QStringLiteral("膠片"), QStringLiteral("-4"));
        line(QStringLiteral("P3"), 1, QStringLiteral("A"), QStringLiteral("銅版紙"), QStringLiteral("9"));
        PurchasePrintOptions o = lists();
        o.dateFrom = dateFrom;
        o.codeFrom = codeFrom;
        // An empty column means "keep the open end" from lists(); assigning the empty text would
        // replace the run of z as upper limit.
        if (!codeTo.isEmpty()) o.codeTo = codeTo;
        o.nameText = name;
        o.vendorText = vendor;
        const db::ListRows rows = detail ? p::PurchaseDetailRows(o) : p::PurchaseSummaryRows(o);
        // The material code stands in column 4 of the detail rows and in column 0 of the summary
        // rows.
        QCOMPARE(column(rows, detail ? 4 : 0), codes);
        // Only the open-ended summary expects four codes, so the size picks out that data row. For
        // 銅版紙 the sum is 2 from P1 plus 1 from P2; the 9 of P3 would make it 12. D, whose name is
        // NULL, forms a group with an empty name.
        if (!detail && codes.size() == 4) {
            // One code under two names gives two rows; sums per pair.
            QCOMPARE(column(rows, 1), (QStringList{"銅板紙", "銅版紙", "油墨", ""}));
            QCOMPARE(column(rows, 2), (QStringList{"3", "3", "1.5", "1"}));
        }
        // Seven codes occur only in the open-ended detail case. The three lines of P1 come before
        // the four of P2, each with its vendor's short name.
        if (detail && codes.size() == 7)
            QCOMPARE(column(rows, 3), (QStringList{"甲紙行", "甲紙行", "甲紙行", "乙油墨", "乙油墨", "乙油墨", "乙油墨"}));
    }

    // The name comes from 請款名稱 and not from 公司名稱, which the fixture fills differently to tell them
    // apart. A missing company row is an error for the caller to handle, not an empty letterhead.
    void letterheadFromTheBillingName() {
        company();
        const p::PurchaseLetterhead l = p::ReadPurchaseLetterhead();
        QCOMPARE(l.name, QStringLiteral("請款公司"));
        QCOMPARE(l.address, QStringLiteral("台北市"));
        QCOMPARE(l.phone, QStringLiteral("02-1"));
        QCOMPARE(l.fax, QString());
        db::exec(QStringLiteral(R"(DELETE FROM "公司基本資料")"));
        QVERIFY_THROWS_EXCEPTION(db::Error, p::ReadPurchaseLetterhead());
    }

    // Each station refills and reads its own rows, however the two interleave.
    void twoStationsPrintAtOnce() {
        vendors();
        materials(7);
        // Gives 115120001 three lines and 115120002 seven, so the stations expect 6 and 12 rows.
        // Different sizes make a mix-up visible in the count as well as in the numbers.
        for (int i = 0; i < 2; ++i)
            purchase(QStringLiteral("11512000%1").arg(i + 1), 3 + i * 4);
        const QStringList results = testsupport::runTwoStations([](int which) {
            const QString mine = QStringLiteral("11512000%1").arg(which + 1);
            QStringList seen;
            for (int round = 0; round < 20; ++round) {
                const auto rows = p::FillPurchaseOrderRows(orders(PurchaseRange::Single, mine));
                // A foreign number is returned as text instead of checked with a QCOMPARE, because
                // that macro returns without a value and cannot be used in a lambda that returns a
                // list. The text then shows up in the final comparison.
                for (const QStringList& r : rows)
                    if (r[p::kPoNumber] != mine) return QStringList{QStringLiteral("saw ") + r[p::kPoNumber]};
                seen << QString::number(rows.size());
            }
            // Twenty equal counts shrink to one entry, so a station that ever read a different
            // number of rows would return more than one and break the expected pair.
            seen.removeDuplicates();
            return seen;
        });
        QCOMPARE(results, (QStringList{"6", "12"}));
    }
};

ZANTHE_TEST_CLASS(PurchasePrintStoreTest)
#include "purchase_print_store_test.moc"
