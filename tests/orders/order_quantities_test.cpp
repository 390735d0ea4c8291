// The quantities the order window derives from typed paper, and the fields the
// order record computes from them.

#include "orders/order_quantities.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QTest>

using orders::PaperInputs;

// Needs no database: figures go in as the text typed in the window, in the order sheets, spare
// sheets, pieces per sheet, plate sets. The first tests cover the live figures
// (ConvertFinishedQuantity, ShowImpressionCounts), the later ones the fields stored with the order
// (ComputePaper) and the check that they fit (UnfitComputedPaper). The two groups round
// differently, so their expected values are not interchangeable.
class OrderQuantitiesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void finishedQuantity_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("quantity"); // "-": nothing converted
        QTest::addColumn<QString>("shortUnit");
        // 1250 sheets / 500 = 2.5 reams. The unit is matched with the wide space inside it, and
        // the short form comes back as the unit of the result.
        QTest::newRow("reams t=1") << "令　數"
                                   << "1250"
                                   << "1"
                                   << "1"
                                   << "0.00"
                                   << "2.5"
                                   << "令";
        // An empty plate-set box counts as 1, so the result equals that of the row before.
        QTest::newRow("reams t empty") << "令　數"
                                       << "1250"
                                       << "1"
                                       << ""
                                       << "0.00"
                                       << "2.5"
                                       << "令";
        QTest::newRow("reams t=2") << "令　數"
                                   << "1250"
                                   << "1"
                                   << "2"
                                   << "0.00"
                                   << "1.25"
                                   << "令";
        // 1 / 500 = 0.002 keeps three places although the format is "0.00": the format does not
        // apply to reams.
        QTest::newRow("reams three places") << "令　數"
                                            << "1"
                                            << "1"
                                            << ""
                                            << "0.00"
                                            << "0.002"
                                            << "令";
        // 1000 sheets x 4 pieces / 1000 = 4 thousand, divided by 2 plate sets.
        QTest::newRow("thousands t=2") << "千車計"
                                       << "1000"
                                       << "4"
                                       << "2"
                                       << "0.00"
                                       << "2"
                                       << "千車";
        // For thousands the format does decide the places: 0.001 becomes 0 under "0.00" and stays
        // 0.001 under "0.000" in the next row.
        QTest::newRow("thousands two places") << "千車計"
                                              << "1"
                                              << "1"
                                              << "1"
                                              << "0.00"
                                              << "0"
                                              << "千車";
        QTest::newRow("thousands three places") << "千車計"
                                                << "1"
                                                << "1"
                                                << "1"
                                                << "0.000"
                                                << "0.001"
                                                << "千車";
        // 5 / 1000 = 0.005 lies halfway between two values at two places and goes up to 0.01.
        QTest::newRow("thousands half away") << "千車計"
                                             << "5"
                                             << "1"
                                             << ""
                                             << "0.00"
                                             << "0.01"
                                             << "千車";
        // 4000 / 3 is given to three places whatever the format says.
        QTest::newRow("impressions t=3") << "車"
                                         << "1000"
                                         << "4"
                                         << "3"
                                         << "0.00"
                                         << "1333.333"
                                         << "車";
        // A plate-set figure below 1 counts as 1: dividing by 0.5 would give 8000. Above 1 a
        // fraction is used as typed, so 2.5 gives 4000 / 2.5 = 1600 in the next row.
        QTest::newRow("impressions t below 1") << "車"
                                               << "1000"
                                               << "4"
                                               << "0.5"
                                               << "0.00"
                                               << "4000"
                                               << "車";
        QTest::newRow("impressions t above 1 fraction") << "車"
                                                        << "1000"
                                                        << "4"
                                                        << "2.5"
                                                        << "0.00"
                                                        << "1600"
                                                        << "車";
        QTest::newRow("letters read as 0") << "車"
                                           << "abc"
                                           << "4"
                                           << "1"
                                           << "0.00"
                                           << "0"
                                           << "車";
        // Looks like the unit for reams but lacks the wide space, so it is taken as the user's own
        // unit and nothing is converted.
        QTest::newRow("typed unit") << "令數"
                                    << "1250"
                                    << "1"
                                    << "1"
                                    << "0.00"
                                    << "-"
                                    << "";
        QTest::newRow("empty unit") << ""
                                    << "1250"
                                    << "1"
                                    << "1"
                                    << "0.00"
                                    << "-"
                                    << "";
    }
    void finishedQuantity() {
        QFETCH(QString, unit);
        QFETCH(QString, p);
        QFETCH(QString, n);
        QFETCH(QString, t);
        QFETCH(QString, format);
        QFETCH(QString, quantity);
        QFETCH(QString, shortUnit);
        // The spare sheets are fixed at 50 in all rows, and no expected quantity includes them.
        const auto r =
            orders::ConvertFinishedQuantity(unit, PaperInputs{p, QStringLiteral("50"), n, t}, format);
        // Returns here because there is no result to look into: "-" stands for a call that gave
        // none, which is different from a quantity of 0.
        if (quantity == QStringLiteral("-")) {
            QVERIFY(!r);
            return;
        }
        QVERIFY(r);
        QCOMPARE(r->quantity, quantity);
        QCOMPARE(r->unit, shortUnit);
    }

    void impressionCounts_data() {
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("q");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("spare");
        // 1000 x 4 / 3 = 1333.33 shows as 1,333, and the spare 50 x 4 / 3 = 66.67 as 67. Both are
        // whole numbers with grouped thousands.
        QTest::newRow("t=3") << "1000"
                             << "50"
                             << "4"
                             << "3"
                             << "1,333"
                             << "67";
        QTest::newRow("t empty") << "1000"
                                 << "50"
                                 << "4"
                                 << ""
                                 << "4,000"
                                 << "200";
        QTest::newRow("millions grouped") << "1234567"
                                          << "0"
                                          << "1"
                                          << "1"
                                          << "1,234,567"
                                          << "0";
        // 3 x 0.5 = 1.5 becomes 2 and 1 x 0.5 = 0.5 becomes 1. Rounding halves to even would turn
        // the second into 0.
        QTest::newRow("half away") << "3"
                                   << "1"
                                   << "0.5"
                                   << ""
                                   << "2"
                                   << "1";
        // Empty boxes count as 0 and still give a result, unlike an input that is too long for its
        // column.
        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "0"
                                       << "0";
        // 9999999999 squared is 10^20 - 2 x 10^10 + 1. That is past a signed 64-bit integer and
        // past the digits of a double, so the last 1 is kept only by exact arithmetic.
        QTest::newRow("past a 64-bit count") << "9999999999"
                                             << "9999999999"
                                             << "9999999999"
                                             << ""
                                             << "99,999,999,980,000,000,001"
                                             << "99,999,999,980,000,000,001";
    }
    void impressionCounts() {
        QFETCH(QString, p);
        QFETCH(QString, q);
        QFETCH(QString, n);
        QFETCH(QString, t);
        const auto c = orders::ShowImpressionCounts(PaperInputs{p, q, n, t});
        QVERIFY(c);
        QTEST(c->net, "net");
        QTEST(c->spare, "spare");
    }

    // The live figures read their inputs to their columns first, whoever calls them: an input
    // past its column (32,767 characters, the most a box takes) works nothing out, at once; the
    // columns' largest figures still work out.
    void liveFiguresReadTheirInputsToTheirColumns_data() {
        QTest::addColumn<int>("past"); // the input past its column: -1 none, 4 all
        QTest::newRow("sheets") << 0;
        QTest::newRow("spare sheets") << 1;
        QTest::newRow("pieces per sheet") << 2;
        QTest::newRow("plate sets") << 3;
        QTest::newRow("all four") << 4;
        QTest::newRow("none, at the columns' most") << -1;
    }
    void liveFiguresReadTheirInputsToTheirColumns() {
        QFETCH(int, past);
        const QString nines(32767, u'9');
        // A value just above 1 that is 32,767 characters long. Its size is harmless and its length
        // is not, so a check on magnitude alone would let it through.
        const QString plateSets = QStringLiteral("1.") + QString(32764, u'0') + QStringLiteral("1");
        QStringList in{QStringLiteral("1000"), QStringLiteral("50"), QStringLiteral("4"), QStringLiteral("3")};
        // With no input past its column, the first three are set to fifteen nines and the plate
        // sets to a long fraction just above 1. These must still give figures.
        if (past < 0) in = QStringList(3, QString(15, u'9')) << QStringLiteral("1.00000000000001");
        for (int i = 0; i < 4; ++i)
            if (past == i || past == 4) in[i] = i == 3 ? plateSets : nines;
        const PaperInputs paper{in[0], in[1], in[2], in[3]};
        QElapsedTimer t;
        // The time covers the counts and all three unit conversions. Working with numbers of
        // 32,767 digits is slow, so the limit of 100 ms holds only if length is checked before any
        // arithmetic.
        t.start();
        const auto counts = orders::ShowImpressionCounts(paper);
        QCOMPARE(bool(counts), past < 0);
        for (const char* unit : {"千車計", "令　數", "車"})
            QCOMPARE(bool(orders::ConvertFinishedQuantity(QString::fromUtf8(unit), paper, QStringLiteral("0.00"))),
                     past < 0);
        QVERIFY2(t.elapsed() < 100, qPrintable(QString::number(t.elapsed())));
    }

    // 1,234.5 x 3 = 3703.5 becomes 3704. The grouping comma is accepted in the input, and the
    // empty spare and plate-set boxes do not disturb the result.
    void hoursTotalRoundsHalfUp() {
        QCOMPARE(orders::OrderHoursTotal(PaperInputs{QStringLiteral("1,234.5"), {}, QStringLiteral("3"), {}}),
                 3704.0);
    }

    void computedFields_data() {
        QTest::addColumn<QString>("p1");
        QTest::addColumn<QString>("p2");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("t");
        QTest::addColumn<int>("reams");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<qint64>("impressions");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("spare");
        QTest::newRow("1250 t=1") << "1250"
                                  << "0"
                                  << "1"
                                  << "1" << 2 << 250 << qint64(1250) << "2.5"
                                  << "0";
        // The plate sets divide the net quantity (2.5 / 2 = 1.25) but leave reams, loose sheets
        // and impressions as in the row before.
        QTest::newRow("1250 t=2") << "1250"
                                  << "0"
                                  << "1"
                                  << "2" << 2 << 250 << qint64(1250) << "1.25"
                                  << "0";
        QTest::newRow("n 2.5") << "1000"
                               << ""
                               << "2.5"
                               << "1" << 2 << 0 << qint64(2500) << "2"
                               << "0";
        // Two roundings in one row: 3 x 0.5 = 1.5 impressions become 2, and 3 / 500 = 0.006 reams
        // become 0.01.
        QTest::newRow("impressions half away") << "3"
                                               << ""
                                               << "0.5"
                                               << "1" << 0 << 3 << qint64(2) << "0.01"
                                               << "0";
        // With no pieces per sheet the impressions are 0, while reams and net quantity, which do
        // not use that figure, are still worked out.
        QTest::newRow("n empty") << "1000"
                                 << ""
                                 << ""
                                 << "1" << 2 << 0 << qint64(0) << "2"
                                 << "0";
        // 999.5 sheets are 1000 (even), 998.5 are 998: halves go to the even neighbour.
        QTest::newRow("sheets half to even up") << "999"
                                                << "0.5"
                                                << "1"
                                                << "1" << 2 << 0 << qint64(999) << "2"
                                                << "0";
        // 998.5 sheets become 998, which is 1 ream and 498. The net quantity comes from the 998
        // sheets without the spare: 1.996, shown as 2.
        QTest::newRow("sheets half to even down") << "998"
                                                  << "0.5"
                                                  << "1"
                                                  << "1" << 1 << 498 << qint64(998) << "2"
                                                  << "0";
        // 1255 / 500 = 2.51, / 3 = 0.8367 -> 0.84 (rounded twice); spare 250 / 500 / 3 -> 0.17.
        QTest::newRow("rounded twice") << "1255"
                                       << "250"
                                       << "1"
                                       << "3" << 3 << 5 << qint64(1255) << "0.84"
                                       << "0.17";
        // As in the live figures, plate sets below 1 count as 1: 1255 / 500 = 2.51 is left
        // undivided.
        QTest::newRow("t below 1") << "1255"
                                   << "0"
                                   << "1"
                                   << "0.5" << 2 << 255 << qint64(1255) << "2.51"
                                   << "0";
    }
    void computedFields() {
        QFETCH(QString, p1);
        QFETCH(QString, p2);
        QFETCH(QString, n);
        QFETCH(QString, t);
        // Reams and loose sheets come from sheets and spare together, impressions from the sheets
        // alone. In the "rounded twice" row 1255 + 250 = 1505 is 3 reams and 5 sheets, while the
        // impressions are 1255.
        const auto c = orders::ComputePaper(PaperInputs{p1, p2, n, t});
        QTEST(c.reams, "reams");
        QTEST(c.sheetsLeft, "sheets");
        QTEST(c.impressions, "impressions");
        QTEST(c.net, "net");
        QTEST(c.spare, "spare");
    }

    // The impressions and reams the record stores are refused, named, once past their
    // 32-bit columns, before they are cut or wrap around there.
    void computedFieldsPastTheirColumns_data() {
        QTest::addColumn<QString>("p1");
        QTest::addColumn<QString>("p2");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("refusal"); // empty: fits
        // 2147483647 is 2^31 - 1, the largest value of a signed 32-bit column; the next row goes
        // one past it.
        QTest::newRow("impressions at the column's most") << "2147483647" << "0" << "1" << "";
        QTest::newRow("impressions one past")
            << "2147483648" << "0" << "1" << "「車數」算出的 2147483648 已超過欄位長度, 無法儲存!";
        // The leading zero does not count toward the value: 7100 x 123456789 = 876543201900. The
        // message gives that full figure, not what would be left of it after a cut to 32 bits.
        QTest::newRow("10-digit sheets by 9-digit pieces")
            << "7100" << "0" << "0123456789" << "「車數」算出的 876543201900 已超過欄位長度, 無法儲存!";
        // The product 9999999989000000001 is also past a signed 64-bit integer (about 9.22 x
        // 10^18), so the figure in the message has to come from exact arithmetic.
        QTest::newRow("named to its last digit past a double's")
            << "9999999999" << "0" << "999999999" << "「車數」算出的 9999999989000000001 已超過欄位長度, 無法儲存!";
        // Sheets and spare make 19999999998, or 39999999 full reams, well within 32 bits. The 0
        // pieces per sheet keep the impressions at 0, so the row tests the reams alone.
        QTest::newRow("reams of the largest sheets fit") << "9999999999" << "9999999999" << "0" << "";
    }
    void computedFieldsPastTheirColumns() {
        QFETCH(QString, p1);
        QFETCH(QString, p2);
        QFETCH(QString, n);
        QFETCH(QString, refusal);
        // No refusal comes back as an empty optional, which value_or turns into the empty string
        // the table uses for "fits". The plate sets stay at 1, as they play no part in the two
        // figures checked.
        QCOMPARE(orders::UnfitComputedPaper(PaperInputs{p1, p2, n, "1"}).value_or(QString()), refusal);
    }

    // An input past its column is refused before anything is worked out of it, at once and by
    // its name and what its column takes: the figure it would give (65,534 digits of 車數) is
    // never named.
    void inputsPastTheirColumnsRefusedFirst_data() {
        QTest::addColumn<int>("input"); // of sheets, spare sheets, pieces per sheet, plate sets
        QTest::addColumn<QString>("caption");
        // The captions are those the message must quote, one for each input in the order of
        // PaperInputs.
        QTest::newRow("sheets") << 0 << "來紙張數";
        QTest::newRow("spare sheets") << 1 << "來紙張數(放數)";
        QTest::newRow("pieces per sheet") << 2 << "開數";
        QTest::newRow("plate sets") << 3 << "台數";
    }
    void inputsPastTheirColumnsRefusedFirst() {
        QFETCH(int, input);
        QFETCH(QString, caption);
        const QString nines(32767, u'9');
        QStringList in{nines, nines, nines,
                       QStringLiteral("1.") + QString(32764, u'0') + QStringLiteral("1")};
        // Inputs before the tested one are made valid and those after it stay too long. For input
        // 2 the list is 1000, 1000, nines and the long fraction, and the message must name 開數: the
        // first input at fault is the one reported.
        for (int i = 0; i < input; ++i)
            in[i] = QStringLiteral("1000");
        QElapsedTimer t;
        t.start();
        const std::optional<QString> refusal =
            orders::UnfitComputedPaper(PaperInputs{in[0], in[1], in[2], in[3]});
        // Multiplying numbers of this length would take far longer than a length check, so the
        // time limit guards the order of the two.
        QVERIFY2(t.elapsed() < 100, qPrintable(QString::number(t.elapsed())));
        // The limit named is 15 digits for all four inputs; for the plate sets the digits after
        // the decimal point count too.
        QCOMPARE(refusal.value_or(QString()), QStringLiteral("「%1」最多只可輸入15位數字!").arg(caption));
    }
};

ZANTHE_TEST_CLASS(OrderQuantitiesTest)
#include "order_quantities_test.moc"
