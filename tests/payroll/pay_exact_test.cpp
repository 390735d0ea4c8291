// The pay run's quantities and the leave balances worked out on the figures' digits: the
// attendance sums of an employee and pay date, the overtime hours, the leave days, the days
// present, an annual leave's taken and left days and the printed leave hours carried into
// days, each over pairs of figures of up to 15 significant digits in every split (pairs
// that nearly cancel among them), each the decimal result.

#include "db/bulk_insert.h"
#include "db/decimal.h"
#include "leave_fixture.h"
#include "payroll/attendance_layouts.h"
#include "payroll/attendance_store.h"
#include "payroll/pay_rules.h"
#include "payroll/pay_store.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace payroll;
using testsupport::figureDifference;
using testsupport::figureSum;
using testsupport::plainFigure;

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

QString magnitude(const QString& f) {
    return plainFigure(f).remove(u'-');
}

// `figure` / `divisor` to `places`, halves away from zero, by db::Decimal's arithmetic.
QString quotient(const QString& figure, int divisor, int places) {
    const auto d =
        db::decimalDivRound(*db::decimalFromText(plainFigure(figure)), db::Decimal{divisor, 0}, places);
    return plainFigure(db::decimalText(*d));
}

QString rounded(const QString& figure, int places) {
    return plainFigure(core::RoundHalfAwayText(figure, places));
}

QString code(int i) {
    return QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0'));
}

} // namespace

class PayExactTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void quantitiesOfEveryPair();
    void attendanceSummedOnTheDigits();
    void annualLeaveTakenAndLeft();
    void leaveHoursCarriedIntoDays();
};

void PayExactTest::quantitiesOfEveryPair() {
    for (const auto& [a, b] : testsupport::figurePairs()) {
        const core::Exact x = core::Exact::leading(a), y = core::Exact::leading(b);
        QCOMPARE(OvertimeQuantity(x, QStringLiteral("時")).text(), quotient(a, 60, 2));
        QCOMPARE(OvertimeQuantity(x, QStringLiteral("分")).text(), rounded(a, 0));
        QCOMPARE(LeaveQuantity(x, y, 2).text(), figureSum(rounded(a, 2), quotient(b, 8, 2)));
        QCOMPARE(LeaveQuantity(x, y, 3).text(), figureSum(rounded(a, 3), quotient(b, 8, 3)));
        // 實到天數: a day's due less leave that nearly cancels it.
        QCOMPARE(DaysPresent(x, y, core::Exact(), core::Exact()).text(), figureDifference(a, b));
        QCOMPARE(DaysPresent(x, core::Exact(), y, y).text(), figureDifference(figureDifference(a, b), b));
        QCOMPARE(LeaveDays(magnitude(b), magnitude(a)).text(),
                 figureSum(quotient(magnitude(a), 8, 3), magnitude(b)));
    }
}

void PayExactTest::attendanceSummedOnTheDigits() {
    // Employee i worked a and b minutes over, came late a and b minutes and took a and b
    // days and hours of personal leave for the pay date.
    Pairs pairs;
    for (const auto& [a, b] : testsupport::figurePairs())
        if (!a.startsWith(u'-') && !b.startsWith(u'-')) pairs.emplace_back(a, b);
    const QString T = QStringLiteral("TEXT");
    db::Transaction tx;
    {
        db::RowInserter overtime(QStringLiteral("加班資料"),
                                 {QStringLiteral("加班單號"), QStringLiteral("員工代號"),
                                  QStringLiteral("發薪月份"), QStringLiteral("加班時間")},
                                 {T, T, T, T});
        db::RowInserter late(QStringLiteral("遲到資料"),
                             {QStringLiteral("遲到單號"), QStringLiteral("員工代號"),
                              QStringLiteral("發薪月份"), QStringLiteral("遲到時間")},
                             {T, T, T, T});
        db::RowInserter leave(QStringLiteral("請假資料"),
                              {QStringLiteral("請假單號"), QStringLiteral("員工代號"),
                               QStringLiteral("發薪月份"), QStringLiteral("請假類別"),
                               QStringLiteral("請假工時1"), QStringLiteral("請假工時2")},
                              {T, T, T, T, T, T});
        for (int i = 0; i < int(pairs.size()); ++i)
            for (int k = 0; k < 2; ++k) {
                const QString f = k == 0 ? pairs[i].first : pairs[i].second;
                const QString n = QStringLiteral("%1-%2").arg(code(i)).arg(k);
                overtime.add({n, code(i), QStringLiteral("1140205"), f});
                late.add({n, code(i), QStringLiteral("1140205"), f});
                leave.add({n, code(i), QStringLiteral("1140205"), QStringLiteral("事假"), f, f});
            }
        overtime.finish();
        late.finish();
        leave.finish();
    }
    tx.commit();
    for (int i = 0; i < int(pairs.size()); ++i) {
        const QString sum = figureSum(pairs[i].first, pairs[i].second);
        const OvertimeLatenessMinutes m = SumOvertimeAndLateness(code(i), QStringLiteral("1140205"));
        QCOMPARE(m.overtime.text(), sum);
        QCOMPARE(m.lateness.text(), sum);
        const LeaveSums l = SumLeave(code(i), QStringLiteral("1140205"));
        QCOMPARE(l.personal.days.text(), sum);
        QCOMPARE(l.personal.hours.text(), sum);
    }
}

void PayExactTest::annualLeaveTakenAndLeft() {
    // A year granted a days with −a taken (older data); an annual leave of b days (three
    // places, as the balance keeps them) takes them, its delete gives them back.
    Pairs pairs;
    for (const auto& [a, b] : testsupport::nearlyCancellingPairs(3))
        if (!b.startsWith(u'-') && b.section(u'.', 1).size() <= 3) pairs.emplace_back(a, b);
    {
        db::Transaction tx;
        for (int i = 0; i < int(pairs.size()); ++i) {
            testsupport::employees({code(i)});
            testsupport::entitlement(code(i), QStringLiteral("114"), pairs[i].first,
                                     figureDifference(QStringLiteral("0"), pairs[i].first),
                                     QStringLiteral("0"));
        }
        tx.commit();
    }
    const auto balance = [](const QString& employee) {
        QSqlQuery q = db::exec(
            QStringLiteral(
                R"(SELECT "已休天數", "剩餘天數" FROM "員工特休" WHERE "員工代號" = ? AND "年度" = '114')"),
            {employee});
        return q.next() ? plainFigure(db::text(q, 0)) + u'/' + plainFigure(db::text(q, 1)) : QString();
    };
    for (int i = 0; i < int(pairs.size()); ++i) {
        const auto& [a, b] = pairs[i];
        const AttendanceRecord r{
            {"請假單號", ""},        {"員工代號", code(i)},   {"員工姓名", QStringLiteral("員工") + code(i)},
            {"請假日期", "1140110"}, {"發薪月份", "1140205"}, {"請假類別", "特休假"},
            {"請假工時1", b},        {"請假工時2", "0"},      {"請假原因", ""}};
        const QString number = SaveAttendance(leaveKind(), r);
        const QString taken = rounded(figureDifference(b, a), 3);
        QCOMPARE(balance(code(i)), taken + u'/' + rounded(figureDifference(a, taken), 3));
        DeleteAttendance(leaveKind(), number);
        const QString back = rounded(figureDifference(taken, b), 3);
        QCOMPARE(balance(code(i)), back + u'/' + rounded(figureDifference(a, back), 3));
    }
}

void PayExactTest::leaveHoursCarriedIntoDays() {
    // The leave list's totals: whole eights of hours carried into the days.
    for (const auto& [a, b] : testsupport::figurePairs()) {
        const QString hours = magnitude(b);
        const qsizetype point = hours.indexOf(u'.');
        const qint64 whole = (point < 0 ? hours : hours.left(point)).toLongLong();
        const LeaveTotal t = CarryLeaveHours(core::Exact::leading(a), core::Exact::leading(hours));
        if (whole < 8) {
            QCOMPARE(t.days, plainFigure(a));
            QCOMPARE(t.hours, hours);
            continue;
        }
        QCOMPARE(t.days, figureSum(QString::number(whole / 8), a));
        QCOMPARE(t.hours, QString::number(whole % 8) + (point < 0 ? QString() : hours.mid(point)));
    }
}

ZANTHE_TEST_CLASS(PayExactTest)
#include "pay_exact_test.moc"
