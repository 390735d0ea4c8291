// Payables by month (未付款明細表) and the notes payable, on the store.

#include "payables/payables_age_store.h"
#include "payables/payables_notes_store.h"
#include "payables/payment_store.h"
#include "payables_report_fixtures.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace payables;
using namespace payables_fixtures;

namespace {

// Checks the payables by month and the list of notes payable by calling their store functions on
// seeded rows. The helpers turn result cells into texts, so that whole lists can be compared in
// one step, order included. Tests of the first class seed with payablesYear() and ask for rows
// through filter(); those of the second seed with notes() and pass the date range directly.
// Expected lists depend on these seeds, so changing a seed row means going through the lists
// again.
QString cell(const db::ListRows& rows, int row, const char* column) {
    const QVariant v = rows.rows[row].value(int(rows.columns.indexOf(QString::fromUtf8(column))));
    if (v.isNull()) return {};
    bool numeric = false;
    const double d = v.toDouble(&numeric);
    // Only values that are not strings are formatted as numbers. A date text such as 1130320 also
    // parses as a number, but QString::number would turn it into 1.13032e+06, and 0990101 would
    // lose its leading zero.
    return numeric && v.typeId() != QMetaType::QString ? QString::number(d) : v.toString().trimmed();
}

// "vendor month" of each row, in order.
QStringList keys(const db::ListRows& rows) {
    QStringList out;
    for (int i = 0; i < rows.rows.size(); ++i)
        out << cell(rows, i, "廠商代號") + u' ' + cell(rows, i, "請款年月");
    return out;
}

// The bounds are first month, last month, first vendor and last vendor, and an empty one leaves
// that side open. Layout 2 is asked for where the cheque columns are read.
PayablesAgeFilter filter(const QString& state, const PayablesBounds& bounds = {}, int layout = 1) {
    PayablesAgeFilter f;
    f.bounds = bounds;
    f.state = state;
    f.layout = layout;
    return f;
}

} // namespace

class PayablesAgeStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void columnsAndAmounts() {
        payablesYear();
        const db::ListRows rows = PayablesAgeRows(filter(QStringLiteral("全部")));
        // The amounts are read below by position, 4 to 7, so the order of these eight columns is
        // part of what is checked.
        QCOMPARE(rows.columns.mid(0, 8), (QStringList{"請款年月", "廠商代號", "廠商簡稱", "電話1", "應付金額",
                                                      "已付金額", "折讓", "未付金額"}));
        QStringList got;
        for (int i = 0; i < rows.rows.size(); ++i) {
            got << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(keys(rows)[i], cell(rows, i, "廠商簡稱"), cell(rows, i, "應付金額"),
                            cell(rows, i, "已付金額"), cell(rows, i, "折讓"), cell(rows, i, "未付金額"))
                       .arg(cell(rows, i, "電話1"));
            // The four amounts always add up.
            QCOMPARE(db::val(rows.rows[i][4]),
                     db::val(rows.rows[i][5]) + db::val(rows.rows[i][6]) + db::val(rows.rows[i][7]));
        }
        // V1 11301 has payables from both sources: one row.
        QCOMPARE(got, (QStringList{"V1 11301 紙行 1500 1000 100 400 02-1111",
                                   "V1 11302 紙行 300 300 0 0 02-1111", "V2 11301 裝訂 200 250 0 -50 02-2222",
                                   "V2 11302 裝訂 100 0 0 100 02-2222", "V3 11303 油墨 80 0 80 0 02-3333"}));
    }

    // Holds the report to the same open amounts as OpenPaymentMonths(), so the two cannot drift
    // apart. The report is ordered by vendor and then month, which is why the vendors are asked in
    // ascending order.
    void openAmountIsThePaymentWindows() {
        payablesYear();
        const db::ListRows rows = PayablesAgeRows(filter(QStringLiteral("全部")));
        QStringList report, window;
        for (int i = 0; i < rows.rows.size(); ++i)
            if (qAbs(db::val(rows.rows[i][7])) >= 0.005)
                report << keys(rows)[i] + u' ' + cell(rows, i, "未付金額");
        for (const char* v : {"V1", "V2", "V3"})
            for (const PaymentLine& l : OpenPaymentMonths(QString::fromUtf8(v)))
                window << QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(v), l.month).arg(l.open);
        QCOMPARE(report, window);
    }

    void statesAndBounds_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("bounds");
        QTest::addColumn<QStringList>("expected");
        // Four entries are needed even when no bound is set, because the test reads indexes 0 to
        // 3.
        const QStringList open{"", "", "", ""};
        QTest::newRow("全部") << "全部" << open
                              << QStringList{"V1 11301", "V1 11302", "V2 11301", "V2 11302", "V3 11303"};
        // Settled means an open amount of zero: V1 11302 was paid in full and V3 11303 was covered
        // by its allowance of 80. V2 11301 at -50 is neither settled nor above zero, so it appears
        // under 全部 alone.
        QTest::newRow("已付款: settled, the overpaid month left out")
            << "已付款" << open << QStringList{"V1 11302", "V3 11303"};
        QTest::newRow("未付款: open above zero") << "未付款" << open << QStringList{"V1 11301", "V2 11302"};
        // The states overlap: V1 11301 has an allowance of 100 and still 400 open, so it is listed
        // here and under 未付款.
        QTest::newRow("折讓: months with an allowance")
            << "折讓" << open << QStringList{"V1 11301", "V3 11303"};
        // Both ends belong to the range, so equal ends select exactly that month.
        QTest::newRow("one month") << "全部" << QStringList{"11302", "11302", "", ""}
                                   << QStringList{"V1 11302", "V2 11302"};
        QTest::newRow("month from, open end")
            << "全部" << QStringList{"11302", "", "", ""} << QStringList{"V1 11302", "V2 11302", "V3 11303"};
        QTest::newRow("month to, open start")
            << "全部" << QStringList{"", "11301", "", ""} << QStringList{"V1 11301", "V2 11301"};
        QTest::newRow("vendor from, open end")
            << "全部" << QStringList{"", "", "V2", ""} << QStringList{"V2 11301", "V2 11302", "V3 11303"};
        QTest::newRow("vendor to, open start")
            << "未付款" << QStringList{"", "", "", "V1"} << QStringList{"V1 11301"};
        // Reversed ends give an empty list; they are not swapped.
        QTest::newRow("first month after the last")
            << "全部" << QStringList{"11303", "11301", "", ""} << QStringList{};
    }
    void statesAndBounds() {
        QFETCH(QString, state);
        QFETCH(QStringList, bounds);
        QFETCH(QStringList, expected);
        payablesYear();
        QCOMPARE(keys(PayablesAgeRows(filter(state, {bounds[0], bounds[1], bounds[2], bounds[3]}))),
                 expected);
    }

    void chequeOfTheLastPayment() {
        payablesYear();
        // The bounds stay open, and layout 2 is what brings 支票號碼 and 到期日 into the rows.
        const db::ListRows rows = PayablesAgeRows(filter(QStringLiteral("全部"), {}, 2));
        QStringList got;
        for (int i = 0; i < rows.rows.size(); ++i)
            got << keys(rows)[i] + u' ' + cell(rows, i, "支票號碼") + u' ' + cell(rows, i, "到期日");
        // V1 11301: two payments, the later number wins; the allowance-only payment after
        // them wrote off 0 and is ignored. V2 11302 was never paid; V3 only allowed.
        QCOMPARE(got, (QStringList{"V1 11301 C2 1130320", "V1 11302 C2 1130320", "V2 11301 D1 0990101",
                                   "V2 11302  ", "V3 11303  "}));
    }

    // Two stations ask for different ranges, and neither may see rows of the other's. Station 1
    // starts at vendor V2, so V1 11302 is missing although its month is in range.
    void twoStationsPrintTheirOwnRanges() {
        payablesYear();
        const QStringList results = testsupport::runTwoStations([](int station) {
            const PayablesBounds b = station == 0 ? PayablesBounds{"11301", "11301", "", ""}
                                                  : PayablesBounds{"11302", "11303", "V2", ""};
            QStringList seen;
            // The rounds alternate between layouts 1 and 2 to repeat the queries often. Each
            // overwrites seen, so what is returned is the tenth round, made with layout 2.
            for (int round = 0; round < 10; ++round)
                seen = keys(PayablesAgeRows(filter(QStringLiteral("全部"), b, 1 + round % 2)));
            return seen;
        });
        // The results of station 0 come first, then those of station 1.
        QCOMPARE(results, (QStringList{"V1 11301", "V2 11301", "V2 11302", "V3 11303"}));
    }
};

// Covers which cheques are listed, in what order, and which bank account is shown beside them.
class NotesPayableStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private:
    // Each payment covers one case: a plain cheque, an unknown bank, no cheque at all, an unknown
    // vendor and a cashed cheque. Tests call this themselves, since rangeCaption() needs no rows.
    static void notes() {
        vendorRow(QStringLiteral("V1"), QStringLiteral("紙行"));
        vendorRow(QStringLiteral("V2"), QStringLiteral("裝訂"));
        bank(QStringLiteral("01"), QStringLiteral("一銀"), QStringLiteral("111"));
        bank(QStringLiteral("02"), QStringLiteral("一銀"), QStringLiteral("112")); // same name twice
        // number, vendor, date, cheque, cheque no, due, bank
        payment("1130105001", "V1", "1130105", 100, "N1", "1130301", "一銀");
        payment("1130120001", "V2", "1130120", 200, "N2", "1130210", "台銀"); // a bank no row names
        payment("1130125001", "V1", "1130125", 0, "", "", "");                // cash only
        payment("1130128001", "V9", "1130128", 300, "N3", "1130205", "一銀"); // no vendor row
        payment("1130205001", "V2", "1130205", 400, "N4", "1130131", "一銀");
        // Marks N4 as cashed; it is still expected in the lists.
        db::exec(
            QStringLiteral(R"(UPDATE "付款銷帳資料" SET "已兌現" = 'V' WHERE "付款單號" = '1130205001')"));
    }

private Q_SLOTS:
    void rows_data() {
        QTest::addColumn<bool>("byDue");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        // Rows are ordered by due date even when payment dates select them: N2, due 1130210,
        // precedes N1, due 1130301, though N1 was paid first. The cash payment and N3, whose
        // vendor has no row, fall in January but are left out. N2's bank is unknown, so its
        // account is empty and the text ends in a blank.
        QTest::newRow("payment date, January")
            << false << "1130101"
            << "1130131" << QStringList{"N2 1130210 200 台銀 ", "N1 1130301 100 一銀 111"};
        QTest::newRow("due date, February") << true << "1130201"
                                            << "1130229" << QStringList{"N2 1130210 200 台銀 "};
        // N4 is due on 1130131 and gets in because the start is open. It shows account 111 once,
        // though two bank rows carry the name 一銀.
        QTest::newRow("due date, open start")
            << true << ""
            << "1130228" << QStringList{"N4 1130131 400 一銀 111", "N2 1130210 200 台銀 "};
        // N1 was paid on 1130105, before the range starts, and drops out.
        QTest::newRow("payment date, open end: the cashed cheque too")
            << false << "1130110"
            << "" << QStringList{"N4 1130131 400 一銀 111", "N2 1130210 200 台銀 "};
        QTest::newRow("nothing") << false << "1140101"
                                 << "" << QStringList{};
    }
    void rows() {
        QFETCH(bool, byDue);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        notes();
        const db::ListRows r = NotesPayableRows({byDue, from, to});
        // Compares the complete column list, so an added, missing or moved column fails here
        // before any row is looked at.
        QCOMPARE(r.columns,
                 (QStringList{"付款銀行", "帳號", "到期日", "支票金額", "支票號碼", "廠商全銜", "廠商代號"}));
        QStringList got;
        for (int i = 0; i < r.rows.size(); ++i)
            got << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(cell(r, i, "支票號碼"), cell(r, i, "到期日"), cell(r, i, "支票金額"),
                            cell(r, i, "付款銀行"), cell(r, i, "帳號"));
        QCOMPARE(got, expected);
    }

    // The flag that selects the date column also selects the caption: payment date for false, due
    // date for true. Both are checked with empty bounds.
    void rangeCaption() {
        QCOMPARE(NotesPayableRangeCaption({false, {}, {}}), QStringLiteral("付款日起迄："));
        QCOMPARE(NotesPayableRangeCaption({true, {}, {}}), QStringLiteral("到期日起迄："));
    }
};

ZANTHE_TEST_CLASS(PayablesAgeStoreTest)
ZANTHE_TEST_CLASS(NotesPayableStoreTest)
#include "payables_age_store_test.moc"
