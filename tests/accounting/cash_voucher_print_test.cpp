// Cash vouchers on the voucher form: the rows written for each kind (sides, 序,
// the cash row, blank rows to whole pages), the selection, the sheets laid out,
// and two stations printing at once.

#include "accounting/cash_voucher_print.h"
#include "accounting/voucher_layouts.h"
#include "accounting/voucher_store.h"
#include "db/schema.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace accounting;

namespace {

// A voucher of `lines` lines of 100 each, numbered as given.
void cashVoucher(CashKind kind, const QString& number, int lines) {
    CashVoucherSave s;
    s.number = number;
    s.date = QStringLiteral("1151217");
    for (int i = 1; i <= lines; ++i)
        s.lines << CashLineCells{QStringLiteral("6201"),     QStringLiteral("薪資"),
                                 QStringLiteral("100"),      QStringLiteral("61"),
                                 QStringLiteral("營業費用"), QStringLiteral("第%1行").arg(i)};
    SaveCashVoucher(kind, s);
}

QStringList workRows() {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "序", "會計科目", "借方金額", "貸方金額" FROM %1
        ORDER BY "傳票號碼", "序")")
                               .arg(db::workTable(QStringLiteral("傳票報表"))));
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(q.value(0).toString(), db::text(q, 1), db::text(q, 2), db::text(q, 3));
    return out;
}

} // namespace

class CashVoucherPrintTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void rows_data();
    void rows();
    void selection_data();
    void selection();
    void sheetsOverTwoPages_data();
    void sheetsOverTwoPages();
    void twoStationsPrintAtOnce();
};

void CashVoucherPrintTest::init() {
    DbTestCase::init();
    testsupport::loadTestChart();
    db::exec(QStringLiteral(
        R"(INSERT INTO "公司基本資料" ("公司名稱", "請款名稱") VALUES ('甲印刷廠', '甲請款'))"));
}

// The work table's rows of one voucher: 序:code:debit:credit.
void CashVoucherPrintTest::rows_data() {
    QTest::addColumn<CashKind>("kind");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("expected");
    auto lines = [](int from, int n, bool credit) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << QStringLiteral("%1:6201:%2:%3").arg(from + i).arg(credit ? "" : "100", credit ? "100" : "");
        return l;
    };
    auto blanks = [](int from, int to) {
        QStringList l;
        for (int i = from; i <= to; ++i)
            l << QStringLiteral("%1:::").arg(i);
        return l;
    };
    QTest::newRow("expense, 3 lines")
        << CashKind::Expense << 3 << lines(1, 3, false) + QStringList{"4:1101::300"} + blanks(5, 8);
    QTest::newRow("expense, 7 lines: one page")
        << CashKind::Expense << 7 << lines(1, 7, false) + QStringList{"8:1101::700"};
    QTest::newRow("expense, 8 lines: two pages")
        << CashKind::Expense << 8 << lines(1, 8, false) + QStringList{"9:1101::800"} + blanks(10, 16);
    QTest::newRow("receipt, 3 lines")
        << CashKind::Receipt << 3 << QStringList{"1:1101:300:"} + lines(2, 3, true) + blanks(5, 8);
    QTest::newRow("receipt, 7 lines")
        << CashKind::Receipt << 7 << QStringList{"1:1101:700:"} + lines(2, 7, true);
    QTest::newRow("receipt without lines")
        << CashKind::Receipt << 0 << QStringList{"1:1101:0:"} + blanks(2, 8);
}

void CashVoucherPrintTest::rows() {
    QFETCH(CashKind, kind);
    QFETCH(int, lines);
    QFETCH(QStringList, expected);
    cashVoucher(kind, QStringLiteral("11512170001"), lines);
    const QVector<QStringList> printed =
        FillCashVoucherPrint(kind, {VoucherPrintChoice::Single, QStringLiteral("11512170001"), {}, {}});
    QCOMPARE(workRows(), expected);
    QCOMPARE(printed.size(), expected.size());
    const QString total = QString::number(lines * 100);
    for (const QStringList& r : printed) {
        QCOMPARE(r.size(), 13);
        // Company, number, date and both totals on every row, blank rows too.
        QCOMPARE(r[0], QStringLiteral("甲印刷廠"));
        QCOMPARE(r[4], QStringLiteral("11512170001"));
        QCOMPARE(r[5], QStringLiteral("1151217"));
        QCOMPARE(r[11], total);
        QCOMPARE(r[12], total);
    }
    const QStringList& first = printed.first();
    if (kind == CashKind::Receipt)
        QCOMPARE(first.mid(6, 5), (QStringList{"1101", "現金", "", total, ""}));
    else if (lines > 0)
        QCOMPARE(first.mid(6, 5), (QStringList{"6201", "薪資", "第1行", "100", ""}));
}

void CashVoucherPrintTest::selection_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("vouchers");
    QTest::newRow("single") << int(VoucherPrintChoice::Single) << "11512170002"
                            << "" << QStringList{"11512170002"};
    QTest::newRow("range to the end") << int(VoucherPrintChoice::Range) << "11512170002"
                                      << "zzzzzzzzzzz" << QStringList{"11512170002", "11512180001"};
    QTest::newRow("range, both ends") << int(VoucherPrintChoice::Range) << "11512170001"
                                      << "11512170002" << QStringList{"11512170001", "11512170002"};
    QTest::newRow("empty single key") << int(VoucherPrintChoice::Single) << ""
                                      << "" << QStringList{};
    QTest::newRow("range with none") << int(VoucherPrintChoice::Range) << "11601"
                                     << "11612" << QStringList{};
    QTest::newRow("start after end") << int(VoucherPrintChoice::Range) << "2"
                                     << "1" << QStringList{};
}

void CashVoucherPrintTest::selection() {
    QFETCH(int, choice);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, vouchers);
    for (const char* n : {"11512170001", "11512170002", "11512180001"})
        cashVoucher(CashKind::Expense, QString::fromUtf8(n), 1);
    cashVoucher(CashKind::Receipt, QStringLiteral("11512170003"), 1); // another kind's table
    const QVector<QStringList> rows =
        FillCashVoucherPrint(CashKind::Expense, {VoucherPrintChoice(choice), from, from, to});
    QStringList got;
    for (const QStringList& r : rows)
        if (!got.contains(r[4])) got << r[4];
    QCOMPARE(got, vouchers);
    QCOMPARE(workRows().size(), vouchers.size() * kCashVoucherLinesPerPage);
}

// A voucher of 8 lines runs over two pages: "********" on the first, the totals on the second.
void CashVoucherPrintTest::sheetsOverTwoPages_data() {
    QTest::addColumn<CashKind>("kind");
    QTest::addColumn<bool>("dotMatrix");
    QTest::newRow("expense, ink-jet") << CashKind::Expense << false;
    QTest::newRow("receipt, dot matrix") << CashKind::Receipt << true;
}

void CashVoucherPrintTest::sheetsOverTwoPages() {
    QFETCH(CashKind, kind);
    QFETCH(bool, dotMatrix);
    cashVoucher(kind, QStringLiteral("11512170001"), 8);
    cashVoucher(kind, QStringLiteral("11512170002"), 1);
    const QVector<QStringList> rows =
        FillCashVoucherPrint(kind, {VoucherPrintChoice::Range, {}, {}, QStringLiteral("z")});
    QCOMPARE(rows.size(), 24);
    VoucherSheetOptions options;
    options.title = CashVoucherTitle(kind);
    options.halfSheet = dotMatrix;
    const report::Document doc = VoucherSheetReport(VoucherSheet::Format1, rows, options).run();
    QCOMPARE(doc.pages.size(), 3);
    const QStringList p1 = doc.texts(1), p2 = doc.texts(2), p3 = doc.texts(3);
    QVERIFY(p1.contains(kind == CashKind::Receipt ? QStringLiteral("現收傳票") : QStringLiteral("現支傳票")));
    QVERIFY(p1.contains(QStringLiteral("甲印刷廠")) && p1.contains(QStringLiteral("11512170001")));
    QCOMPARE(p1.count(QStringLiteral("********")), 2);
    QVERIFY(p2.contains(QStringLiteral(" 2")) && !p2.contains(QStringLiteral("********")));
    QCOMPARE(p2.count(QStringLiteral("800")), 2 + (kind == CashKind::Expense ? 1 : 0)); // totals (+ cash row)
    QVERIFY(p2.contains(QStringLiteral("115/12/17")));
    QVERIFY(p3.contains(QStringLiteral(" 1")) && p3.contains(QStringLiteral("11512170002")));
    QCOMPARE(p1.count(QStringLiteral("1101")), kind == CashKind::Receipt ? 1 : 0);
    QCOMPARE(doc.pages[0].width == 12240 && doc.pages[0].height == 7920, dotMatrix);
}

// A cash print and a transfer voucher print at once: each reads only its own rows.
void CashVoucherPrintTest::twoStationsPrintAtOnce() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    for (int i = 1; i <= 30; ++i)
        cashVoucher(CashKind::Expense, QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), 3);
    for (int i = 1; i <= 30; ++i) {
        VoucherSave s;
        s.id = QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'));
        s.date = QStringLiteral("1151217");
        s.lines = {{"1101", "", "50", "", "", "", "", "", "", ""},
                   {"", "", "", "", "", "4101", "", "50", "", ""}};
        SaveHandVoucher(s);
    }
    const QStringList seen = testsupport::runTwoStations([](int station) {
        QStringList firsts;
        for (int round = 0; round < 5; ++round) {
            const QVector<QStringList> rows =
                station == 0 ? FillCashVoucherPrint(CashKind::Expense, {VoucherPrintChoice::All, {}, {}, {}})
                             : FillTransferVoucherPrint(VoucherPrintChoice::All, {}, {}, {}, 8);
            QSet<QChar> kinds;
            for (const QStringList& r : rows)
                kinds.insert(r[4].at(0));
            firsts << QStringLiteral("%1:%2:%3")
                          .arg(station)
                          .arg(rows.size())
                          .arg(QStringList(kinds.begin(), kinds.end()).join(QString()));
        }
        return firsts;
    });
    QCOMPARE(seen.size(), 10);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(seen[i], QStringLiteral("0:240:C"));
        QCOMPARE(seen[5 + i], QStringLiteral("1:240:T"));
    }
}

ZANTHE_TEST_CLASS(CashVoucherPrintTest)
#include "cash_voucher_print_test.moc"
