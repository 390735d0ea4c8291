// The print copy of the orders' outsourcing lines: ten rows per order for the
// work tickets, whole pages of five for the outsourcing order, one per station.

#include "db/db.h"
#include "orders/order_detail_report.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using orders::DetailRows;
using orders::PrintRange;

namespace {

// With lines at 0 just the order row is stored, which the tests use for orders that have nothing
// to copy.
void storeOrderWithLines(const QString& no, int lines) {
    testsupport::insertRow(QStringLiteral("訂單作業"), {QStringLiteral("訂單單號")}, QVariantList{no});
    // Stored out of 序 order and with gaps, as edited orders keep them.
    for (int i = lines; i >= 1; --i)
        testsupport::insertRow(QStringLiteral("訂單明細"),
                               {QStringLiteral("訂單單號"), QStringLiteral("序"), QStringLiteral("項目"),
                                QStringLiteral("內容"), QStringLiteral("數量"), QStringLiteral("單價"),
                                QStringLiteral("廠商簡稱")},
                               QVariantList{no, i * 3, QStringLiteral("項%1").arg(i), QVariant(), 1000.0 * i,
                                            2.5, QStringLiteral("  廠商  ")});
}

// The cells stay QVariant because the checks must tell a null, as in a blank row, from an empty
// text, as in a copied one.
struct WorkRow {
    QString order;
    int seq;
    QVariant item, content, qty, price, vendor;
};

// The table name is asked for on each call, so a station's thread reads the work table belonging
// to that station.
QVector<WorkRow> workRows() {
    QVector<WorkRow> out;
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "訂單單號", "序", "項目", "內容", "數量", "單價", "廠商簡稱"
        FROM %1 ORDER BY "訂單單號", "序")")
                     .arg(orders::OrderDetailReportTable()));
    while (q.next())
        out << WorkRow{q.value(0).toString(),
                       q.value(1).toInt(),
                       q.value(2),
                       q.value(3),
                       q.value(4),
                       q.value(5),
                       q.value(6)};
    return out;
}

// Lists each order once, in order of first appearance. As workRows() sorts by order number, the
// result is ascending and can be compared with a plain list.
QStringList ordersIn(const QVector<WorkRow>& rows) {
    QStringList out;
    for (const WorkRow& r : rows)
        if (!out.contains(r.order)) out << r.order;
    return out;
}

} // namespace

class OrderDetailReportTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void padding_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("copied");
        QTest::addColumn<int>("total");
        // The modes travel as int in the data columns and are cast back to DetailRows in
        // padding().
        const int ten = int(DetailRows::TenPerOrder), five = int(DetailRows::WholePagesOfFive);
        QTest::newRow("ticket, no lines") << ten << 0 << 0 << 10;
        QTest::newRow("ticket, three lines") << ten << 3 << 3 << 10;
        QTest::newRow("ticket, ten lines") << ten << 10 << 10 << 10;
        QTest::newRow("ticket, twelve lines: the first ten") << ten << 12 << 10 << 10;
        // An order without lines still gets one whole page of blank rows.
        QTest::newRow("outsourcing, no lines") << five << 0 << 0 << 5;
        QTest::newRow("outsourcing, three lines") << five << 3 << 3 << 5;
        QTest::newRow("outsourcing, five lines") << five << 5 << 5 << 5;
        // Nothing is dropped in this mode: twelve lines need three pages of five, so three blank
        // rows follow.
        QTest::newRow("outsourcing, twelve lines") << five << 12 << 12 << 15;
    }
    void padding() {
        QFETCH(int, mode);
        QFETCH(int, lines);
        QFETCH(int, copied);
        QFETCH(int, total);
        storeOrderWithLines(QStringLiteral("A001"), lines);
        // The return value counts the blank rows as well as the copied ones.
        QCOMPARE(orders::FillOrderDetailReport(PrintRange::single(QStringLiteral("A001")), DetailRows(mode)),
                 total);
        const QVector<WorkRow> rows = workRows();
        QCOMPARE(rows.size(), total);
        for (int i = 0; i < total; ++i) {
            const WorkRow& r = rows[i];
            // The copy is numbered afresh without gaps: stored 3, 6, 9 become 1, 2, 3, and the
            // blank rows carry the numbering on to the total.
            QCOMPARE(r.seq, i + 1);
            if (i < copied) {
                // Copied in the lines' own 序 order, every value as text.
                QCOMPARE(r.item.toString(), QStringLiteral("項%1").arg(i + 1));
                // The quantity is stored as 1000.0 times the line, and its text carries no
                // decimals.
                QCOMPARE(r.qty.toString(), QString::number(1000 * (i + 1)));
                QCOMPARE(r.price.toString(), QStringLiteral("2.5"));
                // The blanks around the stored vendor name are trimmed off.
                QCOMPARE(r.vendor.toString(), QStringLiteral("廠商"));
                // The stored content is null, but a copied row must hold an empty text instead.
                QVERIFY(!r.content.isNull());
                QCOMPARE(r.content.toString(), QString());
            } else {
                QVERIFY2(r.item.isNull() && r.qty.isNull() && r.vendor.isNull(),
                         "a blank row carries only its keys");
            }
        }
    }

    void range_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("printed");
        // With -8 in the first box the second box names the single order to print.
        QTest::newRow("-8 takes the order in the upper box") << "-8"
                                                             << "B002" << QStringList{"B002"};
        // With -9 the second box is not needed and may be empty.
        QTest::newRow("-9 takes every order") << "-9"
                                              << "" << QStringList{"B001", "B002", "B003"};
        QTest::newRow("range, both ends included") << "B002"
                                                   << "B003" << QStringList{"B002", "B003"};
        // The run of z sorts after the order numbers used here, so it serves as an open upper end.
        QTest::newRow("range up to a run of z") << "B002"
                                                << "zzzzzzzzzz" << QStringList{"B002", "B003"};
        // A reversed range is not swapped round and gives no rows.
        QTest::newRow("first above the last") << "B003"
                                              << "B001" << QStringList{};
    }
    void range() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, printed);
        storeOrderWithLines(QStringLiteral("B001"), 1);
        // B002 has no lines, so its presence in the results shows that orders are chosen by
        // number, not by having lines.
        storeOrderWithLines(QStringLiteral("B002"), 0);
        storeOrderWithLines(QStringLiteral("B003"), 2);
        orders::FillOrderDetailReport({from, to}, DetailRows::TenPerOrder);
        const QVector<WorkRow> rows = workRows();
        QCOMPARE(ordersIn(rows), printed);
        // Each printed order takes ten rows whatever its line count; the reversed range gives 10 *
        // 0 = 0.
        QCOMPARE(rows.size(), 10 * printed.size());
    }

    void refillReplacesTheLastFill() {
        storeOrderWithLines(QStringLiteral("C001"), 2);
        storeOrderWithLines(QStringLiteral("C002"), 2);
        // This leaves 20 rows, ten for each order. The second fill must remove them all, C002's
        // own surplus rows included, to end at five.
        orders::FillOrderDetailReport(PrintRange::all(), DetailRows::TenPerOrder);
        orders::FillOrderDetailReport(PrintRange::single(QStringLiteral("C002")),
                                      DetailRows::WholePagesOfFive);
        const QVector<WorkRow> rows = workRows();
        QCOMPARE(ordersIn(rows), QStringList{QStringLiteral("C002")});
        QCOMPARE(rows.size(), 5);
    }

    // Two stations print full-sheet tickets at the same moment: each work table
    // holds only its own orders' rows.
    void twoStationsFillAtOnce() {
        // Three lines are padded to ten and twelve are cut to ten, so both stations expect the
        // same row count and the order number tells whose rows they are.
        storeOrderWithLines(QStringLiteral("D001"), 3);
        storeOrderWithLines(QStringLiteral("D002"), 12);
        db::closeConnection();
        const QStringList seen = testsupport::runTwoStations([](int station) {
            const QString mine = station == 0 ? QStringLiteral("D001") : QStringLiteral("D002");
            QStringList out;
            // The rounds are not aligned between the stations; repeating them gives the fills many
            // chances to overlap.
            for (int round = 0; round < 20; ++round) {
                orders::FillOrderDetailReport(PrintRange::single(mine), DetailRows::TenPerOrder);
                const QVector<WorkRow> rows = workRows();
                QStringList owners = ordersIn(rows);
                // A mismatch is noted as text and the rounds go on. The notes are compared on the
                // test's own thread once both stations are done.
                if (owners != QStringList{mine} || rows.size() != 10)
                    out << QStringLiteral("%1 saw %2 rows of %3")
                               .arg(mine)
                               .arg(rows.size())
                               .arg(owners.join(u','));
            }
            return out;
        });
        QCOMPARE(seen, QStringList());
    }
};

ZANTHE_TEST_CLASS(OrderDetailReportTest)
#include "order_detail_report_test.moc"
