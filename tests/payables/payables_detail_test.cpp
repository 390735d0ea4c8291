// The vendor payables detail: its two views, the station's work table and the
// reads by mode and bounds, and the vendor tax.

#include "core/money.h"
#include "db/schema.h"
#include "detail_fixtures.h"
#include "payables/payables_detail_store.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>

using namespace payables;
using namespace payables_fixtures;

namespace {

// V1 outsources and sells material in 11401, V2 outsources in 11402, V3 sells in 11402.
// A line of amount 0 on each side of V1; a vendor-less line on each side.
void detailShop() {
    // V2 has rate 0 and the others 5, so a rate taken from the wrong vendor shows up in the rows.
    namedVendor(QStringLiteral("V1"), QStringLiteral("甲"), 5);
    namedVendor(QStringLiteral("V2"), QStringLiteral("乙"), 0);
    namedVendor(QStringLiteral("V3"), QStringLiteral("丙"), 5);
    order(QStringLiteral("O1"), QStringLiteral("1140105"), QStringLiteral("月曆"), QStringLiteral("桌上型"));
    order(QStringLiteral("O2"), QStringLiteral("1140110"), QStringLiteral("海報"));
    jobLine(QStringLiteral("O1"), 1, QStringLiteral("V1"), QStringLiteral("11401"), QStringLiteral("裝訂"),
            QStringLiteral("騎馬釘"), 1000, 1.5, 1500);
    // The missing vendor comes with an amount of 1, not 0, so this line can be dropped for lack of
    // a vendor alone.
    jobLine(QStringLiteral("O1"), 2, QString(), QStringLiteral("11401"), QStringLiteral("內印"), QString(), 1,
            1, 1);
    // O2 has lines for two vendors in two months. Vendor and month thus have to come from the job
    // line, not from the order.
    jobLine(QStringLiteral("O2"), 1, QStringLiteral("V1"), QStringLiteral("11401"), QStringLiteral("上光"),
            QStringLiteral("PP"), 500, 0, 0);
    jobLine(QStringLiteral("O2"), 2, QStringLiteral("V2"), QStringLiteral("11402"), QStringLiteral("燙金"),
            QString(), 100, 2.25, 225);
    receipt(QStringLiteral("R1"), QStringLiteral("1140103"), QStringLiteral("V1"), QStringLiteral("11401"));
    // The price is given as 100.50, and the expected rows keep its trailing zero, so they also
    // show that this figure is not reformatted on the way.
    materialLine(QStringLiteral("R1"), 1, QStringLiteral("M01"), QStringLiteral("道林紙"),
                 QStringLiteral("10"), QStringLiteral("100.50"), QStringLiteral("1005"));
    materialLine(QStringLiteral("R1"), 2, QStringLiteral("M02"), QStringLiteral("油墨"), QStringLiteral("1"),
                 QStringLiteral("0"), QStringLiteral("0"));
    receipt(QStringLiteral("R2"), QStringLiteral("1140201"), QStringLiteral("V3"), QStringLiteral("11402"));
    materialLine(QStringLiteral("R2"), 1, QStringLiteral("M03"), QStringLiteral("PS版"), QStringLiteral("2"),
                 QStringLiteral("300"), QStringLiteral("600"));
    // R3 lies inside the tested months and its line has amount 9, so nothing but the missing
    // vendor keeps it out of the results.
    receipt(QStringLiteral("R3"), QStringLiteral("1140115"), QString(), QStringLiteral("11401"));
    materialLine(QStringLiteral("R3"), 1, QStringLiteral("M04"), QStringLiteral("膠片"), QStringLiteral("1"),
                 QStringLiteral("9"), QStringLiteral("9"));
}

// Brings column values to one textual form for comparison. Doubles go through `core::AmountText`,
// so 1500.0 reads 1500; other values are trimmed, and a null comes out as an empty field between
// two bars.
QString cell(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) return core::AmountText(v.toDouble());
    return v.toString().trimmed();
}

// Every row as "a|b|…"; the first entry lists the column names.
QStringList rowsOf(const QString& sql, const QVariantList& args = {}) {
    // The column names are taken from the result itself, so a view whose columns are renamed,
    // added or reordered fails on the first entry. Rows keep the order of the query; a caller that
    // has no ORDER BY must sort them.
    QSqlQuery q = db::exec(sql, args);
    QStringList names;
    const QSqlRecord rec = q.record();
    for (int c = 0; c < rec.count(); ++c)
        names << rec.fieldName(c);
    QStringList out{names.join(u',')};
    while (q.next()) {
        QStringList r;
        for (int c = 0; c < rec.count(); ++c)
            r << cell(q.value(c));
        out << r.join(u'|');
    }
    return out;
}

// The read's rows as "vendor number 序" (and 來源 for the combined one).
QStringList read(const PayablesDetailOptions& o) {
    // `args` starts empty and is filled by `PayablesDetailSql` with the values for the query's
    // placeholders, so the same list has to go to the execution.
    QVariantList args;
    QSqlQuery q = db::exec(PayablesDetailSql(o, args), args);
    const QSqlRecord rec = q.record();
    const DetailSource s = PayablesDetailSource(o);
    // The number column is named differently in the three sources. Looking columns up by name
    // keeps this helper independent of their positions.
    const int number = rec.indexOf(s == DetailSource::Processing ? QStringLiteral("訂單單號")
                                   : s == DetailSource::Material ? QStringLiteral("入庫單號")
                                                                 : QStringLiteral("單號"));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 %2 %3")
                   .arg(db::text(q, rec.indexOf(QStringLiteral("廠商代號"))), db::text(q, number),
                        db::text(q, rec.indexOf(QStringLiteral("序"))));
    return out;
}

// The month range covers all of the sample data and the vendor bounds are left unset, so a test
// narrows just what it is about.
PayablesDetailOptions options(const QString& mode, bool withProcessing, bool printZero) {
    PayablesDetailOptions o;
    o.mode = mode;
    o.withProcessing = withProcessing;
    o.printZero = printZero;
    o.monthFrom = QStringLiteral("11401");
    o.monthTo = QStringLiteral("11412");
    return o;
}

} // namespace

// Most tests start from the same sample data in `detailShop` and check it one stage further on:
// the views, the refilled work table, then the filtered read.
class PayablesDetailTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void views_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("頭手")
            << "廠商應付明細頭手"
            << QStringList{
                   "訂單單號,接單日期,印件名稱1,印件名稱2,廠商代號,廠商簡稱,發票稅率,請款年月,項目,內容,"
                   "數量,單位,單價,金額,序",
                   "O1|1140105|月曆|桌上型|V1|甲|5|11401|裝訂|騎馬釘|1000|張|1.5|1500|1",
                   "O2|1140110|海報||V1|甲|5|11401|上光|PP|500|張|0|0|1",
                   "O2|1140110|海報||V2|乙|0|11402|燙金||100|張|2.25|225|2"};
        // R3 is missing for the same reason, and M02 with amount 0 stays.
        QTest::newRow("材料")
            << "廠商應付明細材料"
            << QStringList{"入庫單號,日期,廠商代號,廠商簡稱,發票稅率,請款年月,材料代號,材料名稱,數量,單位,"
                           "單價,小計,序",
                           "R1|1140103|V1|甲|5|11401|M01|道林紙|10|令|100.50|1005|1",
                           "R1|1140103|V1|甲|5|11401|M02|油墨|1|令|0|0|2",
                           "R2|1140201|V3|丙|5|11402|M03|PS版|2|令|300|600|1"};
    }
    // Lines without a vendor are owed to nobody.
    void views() {
        QFETCH(QString, view);
        QFETCH(QStringList, rows);
        detailShop();
        QStringList got = rowsOf(QStringLiteral("SELECT * FROM %1").arg(db::ident(view)));
        // The select has no ORDER BY, so the database may return rows in any order. Sorting starts
        // after the first entry to keep the column names in front.
        std::sort(got.begin() + 1, got.end());
        QCOMPARE(got, rows);
    }

    // Outsourcing before purchases for a vendor, zero amounts copied, numbers as
    // their shortest text.
    void refillMapsBothSources() {
        detailShop();
        // A leftover row for a vendor and month inside the bounds. If the refill added to the
        // table instead of replacing its contents, this row would turn up in the read below.
        db::exec(QStringLiteral(
                     R"(INSERT INTO %1 ("來源", "廠商代號", "請款年月") VALUES ('9-舊', 'V1', '11401'))")
                     .arg(db::workTable(QStringLiteral("廠商應付明細_暫存"))));
        PayablesDetailOptions o = options(QStringLiteral("採購"), true, true);
        RefillPayablesDetail(o);
        QVariantList args;
        // The order is by vendor, then by source, where the prefixes 1- and 2- put outsourcing
        // first, then by number and line. A purchase puts its material code in the job-name column
        // and leaves 項目 empty. `rowsOf` takes `args` by reference, so it sees the filled values
        // whichever argument is evaluated first.
        QCOMPARE(rowsOf(PayablesDetailSql(o, args), args).mid(1),
                 (QStringList{"1-加工|O1|1140105|V1|11401|月曆|裝訂|騎馬釘|1000|張|1.5|1500|1|甲|5",
                              "1-加工|O2|1140110|V1|11401|海報|上光|PP|500|張|0|0|1|甲|5",
                              "2-採購|R1|1140103|V1|11401|M01||道林紙|10|令|100.50|1005|1|甲|5",
                              "2-採購|R1|1140103|V1|11401|M02||油墨|1|令|0|0|2|甲|5",
                              "1-加工|O2|1140110|V2|11402|海報|燙金||100|張|2.25|225|2|乙|0",
                              "2-採購|R2|1140201|V3|11402|M03||PS版|2|令|300|600|1|丙|5"}));
        o.printZero = false;
        QCOMPARE(read(o), (QStringList{"V1 O1 1", "V1 R1 1", "V2 O2 2", "V3 R2 1"}));
        // The table keeps the zero lines either way.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                                .arg(db::workTable(QStringLiteral("廠商應付明細_暫存"))))
                     .toInt(),
                 6);
    }

    void readByModeAndBounds_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("withProcessing");
        QTest::addColumn<bool>("printZero");
        QTest::addColumn<QString>("monthFrom");
        QTest::addColumn<QString>("monthTo");
        QTest::addColumn<QString>("vendorFrom");
        QTest::addColumn<QString>("vendorTo");
        QTest::addColumn<QStringList>("rows");
        // Processing alone reads its view directly, so R1 and R2 do not appear.
        QTest::newRow("加工") << "加工" << false << true << "11401"
                              << "11412"
                              << ""
                              << "" << QStringList{"V1 O1 1", "V1 O2 1", "V2 O2 2"};
        // 含加工 matters for purchases; in this mode the source stays the processing one, and the
        // second line of V1 goes because its amount is 0.
        QTest::newRow("加工 ignores 含加工 and drops zero") << "加工" << true << false << "11401"
                                                            << "11412"
                                                            << ""
                                                            << "" << QStringList{"V1 O1 1", "V2 O2 2"};
        QTest::newRow("採購") << "採購" << false << true << "11401"
                              << "11412"
                              << ""
                              << "" << QStringList{"V1 R1 1", "V1 R1 2", "V3 R2 1"};
        QTest::newRow("採購 without zero") << "採購" << false << false << "11401"
                                           << "11412"
                                           << ""
                                           << "" << QStringList{"V1 R1 1", "V3 R2 1"};
        // Equal bounds select that month, so both ends are inclusive. Mode 採購 with processing is
        // the combined source, which brings in V2 as well.
        QTest::newRow("one month") << "採購" << true << true << "11402"
                                   << "11402"
                                   << ""
                                   << "" << QStringList{"V2 O2 2", "V3 R2 1"};
        // Both named vendors appear and V1, below the lower bound, does not.
        QTest::newRow("vendor bounds included") << "採購" << true << true << "11401"
                                                << "11412"
                                                << "V2"
                                                << "V3" << QStringList{"V2 O2 2", "V3 R2 1"};
        // An empty upper bound means no limit. Compared as a plain string it would lie below V2
        // and return nothing.
        QTest::newRow("empty upper vendor is open") << "加工" << false << true << "11401"
                                                    << "11412"
                                                    << "V2"
                                                    << "" << QStringList{"V2 O2 2"};
        // A lower month above the upper one gives no rows; the bounds are not swapped.
        QTest::newRow("months reversed") << "採購" << false << true << "11402"
                                         << "11401"
                                         << ""
                                         << "" << QStringList{};
    }
    void readByModeAndBounds() {
        QFETCH(QString, mode);
        QFETCH(bool, withProcessing);
        QFETCH(bool, printZero);
        QFETCH(QString, monthFrom);
        QFETCH(QString, monthTo);
        QFETCH(QString, vendorFrom);
        QFETCH(QString, vendorTo);
        QFETCH(QStringList, rows);
        detailShop();
        PayablesDetailOptions o = options(mode, withProcessing, printZero);
        o.monthFrom = monthFrom;
        o.monthTo = monthTo;
        o.vendorFrom = vendorFrom;
        o.vendorTo = vendorTo;
        // The refill receives the final options, so it has to come after the bounds are set.
        // Single-source reads go to the views and need none.
        if (PayablesDetailSource(o) == DetailSource::Combined) RefillPayablesDetail(o);
        QCOMPARE(read(o), rows);
        // The row check has to agree with the read under the same options, also for the reversed
        // months, where both find nothing.
        QCOMPARE(PayablesDetailHasRows(o), !rows.isEmpty());
    }

    // Two stations refilling for different vendors at once each read only their own lines.
    void twoStationsReadTheirOwnLines() {
        if (testsupport::testBackend() != db::Backend::PostgreSQL)
            QSKIP("two stations at once need PostgreSQL");
        detailShop();
        for (const char* code : {"M01", "M02", "M03", "M04"}) // the materials its purchases name
            testsupport::insertRow(QStringLiteral("材料資料"),
                                   {QStringLiteral("材料代號"), QStringLiteral("材料名稱")},
                                   QStringList{QString::fromUtf8(code), QStringLiteral("材料")});
        const QStringList results = testsupport::runTwoStations([](int which) {
            PayablesDetailOptions o = options(QStringLiteral("採購"), true, true);
            // The two stations ask for disjoint vendors, so a line from the other station's refill
            // cannot pass as one of their own.
            o.vendorFrom = o.vendorTo = which == 0 ? QStringLiteral("V1") : QStringLiteral("V3");
            const QStringList expected =
                which == 0 ? QStringList{"V1 O1 1", "V1 O2 1", "V1 R1 1", "V1 R1 2"} : QStringList{"V3 R2 1"};
            // Mismatches are collected and returned, and the comparison after both stations are
            // done reports them in the test's own function.
            QStringList wrong;
            // A single round could pass because the stations happened not to overlap; repeated
            // refills and reads give them more chances to meet.
            for (int i = 0; i < 20; ++i) {
                RefillPayablesDetail(o);
                if (read(o) != expected) wrong << read(o).join(u',');
            }
            return wrong;
        });
        QCOMPARE(results, QStringList());
    }

    void vendorTax_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<double>("tax");
        // 1050 x 5 percent = 52.5, which goes up to 53. Rounding halves to the even number would
        // give 52.
        QTest::newRow("usual rate") << 1050.0 << QVariant(5.0) << 53.0;
        QTest::newRow("rate 0") << 1050.0 << QVariant(0.0) << 0.0;
        // 52.45 goes down to 52, and 54.95 in the next row goes up to 55.
        QTest::newRow("below half") << 1049.0 << QVariant(5.0) << 52.0;
        QTest::newRow("cents round up") << 1099.0 << QVariant(5.0) << 55.0;
        // 617.25 gives 617, while the next row sits on the half: 617.5 gives 618.
        QTest::newRow("quarter") << 12345.0 << QVariant(5.0) << 617.0;
        QTest::newRow("half") << 12350.0 << QVariant(5.0) << 618.0;
        // -52.5 becomes -53: halves move away from zero on both sides. Adding 0.5 and taking the
        // floor would give -52.
        QTest::newRow("negative mirrors") << -1050.0 << QVariant(5.0) << -53.0;
        // A rate may arrive as text and is converted. Empty, null or non-numeric rates, in the
        // rows that follow, count as 0 and yield no tax.
        QTest::newRow("rate as text") << 1050.0 << QVariant(QStringLiteral("5")) << 53.0;
        QTest::newRow("empty rate") << 1050.0 << QVariant(QString()) << 0.0;
        QTest::newRow("null rate") << 1050.0 << QVariant() << 0.0;
        QTest::newRow("non-numeric rate") << 1050.0 << QVariant(QStringLiteral("免稅")) << 0.0;
    }
    void vendorTax() {
        QFETCH(double, total);
        QFETCH(QVariant, rate);
        QFETCH(double, tax);
        // `QCOMPARE` compares doubles with a relative tolerance, which does not blur whole units;
        // where 0 is expected, the result has to be exactly 0.
        QCOMPARE(VendorTax(total, rate), tax);
    }
};

ZANTHE_TEST_CLASS(PayablesDetailTest)
#include "payables_detail_test.moc"
