// The pay-record store: reading a record, moving by pay number, the attendance sums
// of an employee and pay date, deleting a record with its salary voucher, and two
// stations at once.

#include "accounting/posting.h"
#include "db/db.h"
#include "payroll/pay_rules.h"
#include "payroll/pay_store.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>
#include <QThread>
#include <atomic>

using namespace payroll;

namespace {

void addEmployee(const QString& code, const QString& name, const QString& monthly = QStringLiteral("30000")) {
    testsupport::insertRow(QStringLiteral("員工資料"), QStringList{"員工代號", "員工姓名", "日月薪", "月薪", "日薪", "全勤獎金"},
                           QStringList{code, name, "月薪", monthly, "1000", "1200"});
}

void addPayRecord(const QString& payDate, const QString& code, double net = 30000) {
    testsupport::insertRow(QStringLiteral("發薪資料"),
                           QStringList{"薪資單號", "薪資月份", "員工代號", "日月薪", "本薪", "實發金額", "備註"},
                           QVariantList{payDate + code, payDate, code, "月薪", 30000.0, net, QVariant()});
}

void post(const QString& payNumber, double net) {
    accounting::Posting p;
    p.key = QStringLiteral("薪") + payNumber;
    p.date = QStringLiteral("1040731");
    p.lines << accounting::VoucherLine{{"6201", net, "薪資", {}}, {"1102", net, "薪資", {}}};
    accounting::PostVoucher(p);
}

int count(const QString& sql, const QVariantList& args = {}) {
    return db::scalar(sql, args).toInt();
}

int payRows() {
    return count(QStringLiteral(R"(SELECT COUNT(*) FROM "發薪資料")"));
}

int voucherRows(const QString& key) {
    return count(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業" WHERE "單號" = ?)"), {key}) +
           count(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細" WHERE "借方單號" = ?)"), {key});
}

// Attendance rows of E001 paid on 1040805 unless said otherwise.
void overtime(const QString& number, const QString& minutes, const QString& code = QStringLiteral("E001"),
              const QString& pay = QStringLiteral("1040805")) {
    testsupport::insertRow(QStringLiteral("加班資料"), QStringList{"加班單號", "員工代號", "發薪月份", "加班時間"},
                           QStringList{number, code, pay, minutes});
}
void lateness(const QString& number, const QString& minutes, const QString& code = QStringLiteral("E001"),
              const QString& pay = QStringLiteral("1040805")) {
    testsupport::insertRow(QStringLiteral("遲到資料"), QStringList{"遲到單號", "員工代號", "發薪月份", "遲到時間"},
                           QStringList{number, code, pay, minutes});
}
void leave(const QString& number, const QString& kind, const QString& days, const QString& hours,
           const QString& code = QStringLiteral("E001"), const QString& pay = QStringLiteral("1040805")) {
    testsupport::insertRow(QStringLiteral("請假資料"),
                           QStringList{"請假單號", "員工代號", "發薪月份", "請假類別", "請假工時1", "請假工時2"},
                           QStringList{number, code, pay, kind, days, hours});
}

} // namespace

class PayStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void readsEveryFieldAsText() {
        addEmployee(QStringLiteral("E001"), QStringLiteral("王大明"));
        addPayRecord(QStringLiteral("1040805"), QStringLiteral("E001"), 29999.5);
        const std::optional<PayRecord> r = ReadPayRecord(QStringLiteral(" 1040805E001 "));
        QVERIFY(r);
        QCOMPARE(r->size(), 48);
        QCOMPARE(r->value("薪資單號"), QStringLiteral("1040805E001"));
        QCOMPARE(r->value("本薪"), QStringLiteral("30000"));
        QCOMPARE(r->value("實發金額"), QStringLiteral("29999.5"));
        QCOMPARE(r->value("備註"), QString()); // NULL reads empty
        QCOMPARE(r->value("加項合計"), QString());
        QVERIFY(!ReadPayRecord(QStringLiteral("1040805E002")));
        QCOMPARE(PayRecordFields().size(), 48);
        QVERIFY(IsPayNumberField(QStringLiteral("特休")));
        QVERIFY(!IsPayNumberField(QStringLiteral("遲到扣款3")));
    }

    void employeeOfARecord() {
        addEmployee(QStringLiteral("E001"), QStringLiteral("王大明"));
        addPayRecord(QStringLiteral("1040805"), QStringLiteral("E009"));
        QCOMPARE(EmployeeByCode(QStringLiteral("E001 "))->name(), QStringLiteral("王大明"));
        // The record of a departed and deleted employee still reads; the employee does not.
        QVERIFY(ReadPayRecord(QStringLiteral("1040805E009")));
        QVERIFY(!EmployeeByCode(QStringLiteral("E009")));
        // An exact code only: a name is no code here.
        QVERIFY(!EmployeeByCode(QStringLiteral("王大明")));
    }

    void moves_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("lowest") << "1040705E001" << "" << "1040705E002";
        QTest::newRow("middle") << "1040705E002" << "1040705E001" << "1040805E001";
        QTest::newRow("highest") << "1040805E010" << "1040805E001" << "";
        QTest::newRow("vanished between") << "1040705E005" << "1040705E002" << "1040805E001";
        QTest::newRow("vanished below all") << "1040605E001" << "" << "1040705E001";
        QTest::newRow("vanished above all") << "1040905E001" << "1040805E010" << "";
        QTest::newRow("empty shown number") << "" << "" << "1040705E001";
    }
    void moves() {
        QFETCH(QString, from);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // Text order: E010 sorts after E001 and 1040805 after 1040705 whatever the code.
        for (const auto& [date, code] : {std::pair{"1040805", "E010"}, std::pair{"1040705", "E001"},
                                         std::pair{"1040805", "E001"}, std::pair{"1040705", "E002"}})
            addPayRecord(QString::fromUtf8(date), QString::fromUtf8(code));
        QCOMPARE(db::firstKey(PayRecordOrder()), QStringLiteral("1040705E001"));
        QCOMPARE(db::lastKey(PayRecordOrder()), QStringLiteral("1040805E010"));
        QCOMPARE(db::keyBefore(PayRecordOrder(), from), before);
        QCOMPARE(db::keyAfter(PayRecordOrder(), from), after);
    }

    void emptyTableMovesNowhere() {
        QVERIFY(db::firstKey(PayRecordOrder()).isEmpty());
        QVERIFY(db::lastKey(PayRecordOrder()).isEmpty());
        QVERIFY(db::keyBefore(PayRecordOrder(), QStringLiteral("1040805E001")).isEmpty());
        QVERIFY(db::keyAfter(PayRecordOrder(), QString()).isEmpty());
    }

    void overtimeAndLateness_data() {
        QTest::addColumn<QStringList>("overtimeMinutes");
        QTest::addColumn<QStringList>("latenessMinutes");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("overtime"); // as the box shows it
        QTest::addColumn<QString>("lateness");
        QTest::newRow("60 + 30 in hours") << QStringList{"60", "30"} << QStringList{} << "時" << "1.5" << "0";
        QTest::newRow("60 + 30 in minutes") << QStringList{"60", "30"} << QStringList{} << "分" << "90" << "0";
        QTest::newRow("100 minutes in hours") << QStringList{"100"} << QStringList{} << "時" << "1.67" << "0";
        QTest::newRow("three late arrivals") << QStringList{} << QStringList{"5", "10", "20"} << "時" << "0" << "35";
        QTest::newRow("non-numeric counts 0") << QStringList{"abc", "1.5", ""} << QStringList{"x", " 7 "} << "分"
                                              << "2" << "7";
        QTest::newRow("nothing recorded") << QStringList{} << QStringList{} << "時" << "0" << "0";
    }
    void overtimeAndLateness() {
        QFETCH(QStringList, overtimeMinutes);
        QFETCH(QStringList, latenessMinutes);
        QFETCH(QString, unit);
        QFETCH(QString, overtime);
        QFETCH(QString, lateness);
        int n = 0;
        for (const QString& m : overtimeMinutes)
            ::overtime(QStringLiteral("B%1").arg(++n), m);
        for (const QString& m : latenessMinutes)
            ::lateness(QStringLiteral("L%1").arg(++n), m);
        // Other employees, other pay dates and a month of the same date are left out.
        ::overtime(QStringLiteral("X1"), QStringLiteral("600"), QStringLiteral("E002"));
        ::overtime(QStringLiteral("X2"), QStringLiteral("600"), QStringLiteral("E001"), QStringLiteral("1040820"));
        ::overtime(QStringLiteral("X3"), QStringLiteral("600"), QStringLiteral("E001"), QStringLiteral("10408"));
        ::lateness(QStringLiteral("X4"), QStringLiteral("600"), QStringLiteral("E001"), QStringLiteral("10408"));
        const OvertimeLatenessMinutes m = SumOvertimeAndLateness(QStringLiteral("E001"), QStringLiteral("1040805"));
        QCOMPARE(NumberText(OvertimeQuantity(m.overtime, unit)), overtime);
        QCOMPARE(NumberText(OvertimeQuantity(m.lateness, QStringLiteral("分"))), lateness);
    }

    void leaveSums_data() {
        QTest::addColumn<QStringList>("rows"); // kind, days, hours, …
        QTest::addColumn<QStringList>("boxes"); // personal, sick, absence, annual as shown
        QTest::newRow("personal 1 day 4 hours") << QStringList{"事假", "1", "4"} << QStringList{"1.5", "0", "0", "0"};
        QTest::newRow("annual 1 hour, three decimals") << QStringList{"特休假", "0", "1"}
                                                       << QStringList{"0", "0", "0", "0.125"};
        QTest::newRow("typed 特休 counts as annual") << QStringList{"特休", "1", "0", "特休假", "0", "4"}
                                                   << QStringList{"0", "0", "0", "1.5"};
        QTest::newRow("sick 5 hours") << QStringList{"病假", "", "5"} << QStringList{"0", "0.63", "0", "0"};
        QTest::newRow("two records summed before rounding") << QStringList{"病假", "0", "3", "病假", "0", "2"}
                                                            << QStringList{"0", "0.63", "0", "0"};
        QTest::newRow("absence 2 days") << QStringList{"曠職", "2", "0"} << QStringList{"0", "0", "2", "0"};
        QTest::newRow("other kinds nowhere") << QStringList{"婚假", "3", "0", "產假", "1", "0", "喪假", "1", "0", "公假", "1", "0"}
                                             << QStringList{"0", "0", "0", "0"};
        QTest::newRow("non-numeric counts 0") << QStringList{"事假", "abc", "x", "事假", "1.5", ""}
                                              << QStringList{"1.5", "0", "0", "0"};
    }
    void leaveSums() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, boxes);
        for (int i = 0; i + 2 < rows.size(); i += 3)
            leave(QStringLiteral("Q%1").arg(i), rows[i], rows[i + 1], rows[i + 2]);
        leave(QStringLiteral("X1"), QStringLiteral("事假"), QStringLiteral("9"), QString(), QStringLiteral("E002"));
        leave(QStringLiteral("X2"), QStringLiteral("病假"), QStringLiteral("9"), QString(), QStringLiteral("E001"),
              QStringLiteral("10408"));
        const LeaveSums s = SumLeave(QStringLiteral("E001"), QStringLiteral("1040805"));
        const QStringList shown{NumberText(LeaveQuantity(s.personal.days, s.personal.hours, 2)),
                                NumberText(LeaveQuantity(s.sick.days, s.sick.hours, 2)),
                                NumberText(LeaveQuantity(s.absence.days, s.absence.hours, 2)),
                                NumberText(LeaveQuantity(s.annual.days, s.annual.hours, 3))};
        QCOMPARE(shown, boxes);
    }

    void deleteTakesTheVoucher() {
        testsupport::loadTestChart();
        addPayRecord(QStringLiteral("1040805"), QStringLiteral("E001"));
        addPayRecord(QStringLiteral("1040805"), QStringLiteral("E002"));
        post(QStringLiteral("1040805E001"), 30000);
        post(QStringLiteral("1040805E002"), 28000);
        // A header-less line of another document stays.
        testsupport::insertRow(QStringLiteral("轉帳傳票作業明細"), QStringList{"ID", "NO", "借方單號"},
                               QVariantList{"ORPHAN", 1, "X"});
        DeletePayRecord(QStringLiteral("1040805E001"));
        QVERIFY(!ReadPayRecord(QStringLiteral("1040805E001")));
        QCOMPARE(voucherRows(QStringLiteral("薪1040805E001")), 0);
        QCOMPARE(voucherRows(QStringLiteral("薪1040805E002")), 2);
        QCOMPARE(count(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細" WHERE "ID" = 'ORPHAN')")), 1);
        // A record without a voucher (net 0) goes alone.
        addPayRecord(QStringLiteral("1040905"), QStringLiteral("E001"), 0);
        DeletePayRecord(QStringLiteral("1040905E001"));
        QCOMPARE(payRows(), 1);
    }

    void deleteRefusals_data() {
        QTest::addColumn<bool>("audited");
        QTest::addColumn<bool>("gone");
        QTest::addColumn<QString>("message");
        QTest::newRow("audited voucher") << true << false << "1040731";
        QTest::newRow("record already gone") << false << true << PayRecordGoneMessage();
    }
    void deleteRefusals() {
        QFETCH(bool, audited);
        QFETCH(bool, gone);
        QFETCH(QString, message);
        testsupport::loadTestChart();
        addPayRecord(QStringLiteral("1040805"), QStringLiteral("E001"));
        post(QStringLiteral("1040805E001"), 30000);
        if (audited) db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V')"));
        const QString number = gone ? QStringLiteral("1040805E002") : QStringLiteral("1040805E001");
        bool refused = false;
        try {
            DeletePayRecord(number);
        } catch (const db::Error& e) {
            refused = true;
            QVERIFY2(e.text().contains(message), qPrintable(e.text()));
            if (gone) QVERIFY(dynamic_cast<const db::StaleRecord*>(&e));
            if (audited) QVERIFY(dynamic_cast<const accounting::PostingRefused*>(&e));
        }
        QVERIFY(refused);
        QCOMPARE(payRows(), 1);
        QCOMPARE(voucherRows(QStringLiteral("薪1040805E001")), 2);
    }

    // Station 1 shows a record that station 2 deletes; station 1's delete then says so.
    void deletedByTheOtherStation() {
        testsupport::loadTestChart();
        addPayRecord(QStringLiteral("1040805"), QStringLiteral("E001"));
        post(QStringLiteral("1040805E001"), 30000);
        QVERIFY(ReadPayRecord(QStringLiteral("1040805E001")));
        QCOMPARE(testsupport::onOtherStation([] { DeletePayRecord(QStringLiteral("1040805E001")); }), QString());
        try {
            DeletePayRecord(QStringLiteral("1040805E001"));
            QFAIL("a record deleted meanwhile was deleted again");
        } catch (const db::StaleRecord& e) {
            QCOMPARE(e.message(), PayRecordGoneMessage());
        }
        QCOMPARE(payRows(), 0);
        QCOMPARE(voucherRows(QStringLiteral("薪1040805E001")), 0);
    }

    // Both stations read employees and sums while the other saves attendance in a
    // transaction it has not committed yet: each sees committed rows only.
    void sumsSeeCommittedRowsOnly() {
        if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once need PostgreSQL");
        addEmployee(QStringLiteral("E001"), QStringLiteral("王大明"));
        addEmployee(QStringLiteral("E002"), QStringLiteral("李小華"));
        overtime(QStringLiteral("B0"), QStringLiteral("60"));
        overtime(QStringLiteral("B9"), QStringLiteral("60"), QStringLiteral("E002"));
        std::atomic<int> wrote{0}, readDone{0};
        auto waitFor = [](std::atomic<int>& n) {
            while (n.load() < 2)
                QThread::msleep(5);
        };
        const QStringList results = testsupport::runTwoStations([&](int station) {
            const QString own = station == 0 ? QStringLiteral("E001") : QStringLiteral("E002");
            const QString other = station == 0 ? QStringLiteral("E002") : QStringLiteral("E001");
            db::Transaction tx;
            overtime(QStringLiteral("N%1").arg(station), QStringLiteral("120"), own);
            leave(QStringLiteral("V%1").arg(station), QStringLiteral("事假"), QStringLiteral("1"), QString(), own);
            ++wrote;
            waitFor(wrote); // both have written and neither has committed
            const QString sumOther =
                NumberText(payroll::SumOvertimeAndLateness(other, QStringLiteral("1040805")).overtime);
            const QString leaveOther = NumberText(SumLeave(other, QStringLiteral("1040805")).personal.days);
            const QString name = EmployeeByCode(other)->name();
            ++readDone;
            waitFor(readDone);
            tx.commit();
            return QStringList{sumOther, leaveOther, name};
        });
        QCOMPARE(results, (QStringList{"60", "0", "李小華", "60", "0", "王大明"}));
        QCOMPARE(
            NumberText(SumOvertimeAndLateness(QStringLiteral("E001"), QStringLiteral("1040805")).overtime),
            QStringLiteral("180"));
    }
};

ZANTHE_TEST_CLASS(PayStoreTest)
#include "pay_store_test.moc"
