// The generator's payroll section: employees as the employee window writes them, their
// sub-records, overtime, leave (every kind, with days and hours) and lateness records, the
// annual-leave rows counting the generated annual leave, and a pay record a month over
// payYears years, summing that attendance, with its salary voucher.

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "shop_year.h"

#include <QHash>

#include <cmath>

namespace bench {

namespace {
// Fills the payroll tables in one transaction, in blocks whose order matters. The employee block
// builds names, monthly pay and duty pay as lists that share the employee index. The attendance
// block then writes overtime, lateness and leave rows and adds them up twice: annual leave per
// employee and calendar year in taken, and pay figures per pay number in a PaySums. The last two
// blocks write no attendance of their own; they read those two hashes to produce the entitlement
// rows and the pay records with their vouchers, so both must be complete by then.
struct PaySums {
    double overtimeMinutes = 0, latenessMinutes = 0;
    double personalDays = 0, personalHours = 0, annualDays = 0, annualHours = 0;
};
} // namespace

// Turns a zero-based index into a one-based code: 0 gives E0001 and 41 gives E0042. Four digits is
// a minimum width, so index 9999 gives the longer E10000.
QString EmployeeCode(int i) {
    return QStringLiteral("E%1").arg(i + 1, 4, 10, QLatin1Char('0'));
}

// Lists the months oldest first, as five digits of ROC year and month. With rocYear 114 and
// payYears 2 it runs from 11301 to 11412, 24 entries. A payYears of zero gives an empty list.
QStringList PayMonths(const ShopYearSize& size) {
    QStringList months;
    for (int y = size.rocYear - size.payYears + 1; y <= size.rocYear; ++y)
        for (int m = 1; m <= 12; ++m)
            months << QStringLiteral("%1%2").arg(y, 3, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    return months;
}

// Needs payYears of at least 1 when attendance is asked for, because the month of a row is found
// by a remainder over the month list. No employees means no payroll at all, and the early return
// comes before the transaction opens.
void GeneratePayroll(const ShopYearSize& size) {
    if (size.employees <= 0) return;
    db::Transaction tx;
    Dice dice(22);
    QHash<QPair<int, int>, double> taken; // annual-leave days per employee and ROC year
    const QStringList yearMonths = PayMonths(size);
    static const char* const surnames[] = {"王", "李", "張", "陳", "林", "黃", "吳", "劉"};
    QStringList names;
    // Filled in step with names, one entry per employee, and read back by the same index in the
    // pay loop.
    QVector<int> monthlies, duties;
    {
        BatchInsert employees(QStringLiteral("員工資料"),
                              {"員工代號", "員工姓名", "到職日期", "身份證號", "聯絡電話", "離職日期", "轉帳帳號",
                               "出生日期", "日月薪", "行動電話", "月薪", "日薪", "其他加項1", "其他加項2",
                               "全勤獎金", "加班費1", "加班費1_1", "加班費2", "加班費2_1", "職務加給", "扣勞保費",
                               "扣健保費", "所得稅", "事假", "病假", "曠職", "遲到扣款", "遲到扣款2", "其他減項1",
                               "其他減項2", "通訊地址", "戶籍地址", "特休天數", "已休天數", "加保日期1",
                               "加保金額1"});
        for (int i = 0; i < size.employees; ++i) {
            const QString name = QString::fromUtf8(dice.pick(surnames)) + QStringLiteral("員工%1").arg(i + 1);
            names << name;
            // Runs from 26000 to 45500 in steps of 500.
            const int monthly = 26000 + dice.below(40) * 500;
            monthlies << monthly;
            const bool left = dice.chance(0.15);
            // Hiring falls in the first twelve months of the range. Days stop at 28 here and below
            // so that the date exists in every month, February included.
            const QString hired = RocDateIn(yearMonths.value(dice.below(12)), 1 + dice.below(28));
            const QString address = QStringLiteral("台北市中山區南京東路%1號").arg(1 + i % 300);
            const bool insured = dice.chance(0.7);
            // Values follow the column list by position. The daily rate is a thirtieth of the
            // monthly pay, rounded: 26000 gives 867. The duty pay is drawn inside this call, and
            // emplace_back returns the new element, so the row and the duties list hold the same
            // figure. The bonus 1000, overtime rate 150, insurance 576 and 372 and lateness rate 5
            // appear again as plain numbers in the pay loop; change both places together.
            employees.add({EmployeeCode(i), name, hired, QStringLiteral("A1%1").arg(10000000 + i),
                           QStringLiteral("02-2%1").arg(1000000 + i), left ? RocDateIn(yearMonths.last(), 15) : QString(),
                           QStringLiteral("0012%1").arg(100000 + i), RocDateIn(QStringLiteral("07001"), 1 + i % 28),
                           QStringLiteral("月薪"), QStringLiteral("0912%1").arg(100000 + i), QString::number(monthly),
                           QString::number(std::lround(monthly / 30.0)), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("1000"), QStringLiteral("150"), QStringLiteral("時"), QStringLiteral("200"),
                           QStringLiteral("時"), QString::number(duties.emplace_back(dice.below(5) * 500)), QStringLiteral("576"),
                           QStringLiteral("372"), QStringLiteral("0"), QString::number(std::lround(monthly / 30.0)),
                           QString::number(std::lround(monthly / 60.0)), QString::number(std::lround(monthly / 30.0)),
                           QStringLiteral("5"), QStringLiteral("分"), QStringLiteral("0"), QStringLiteral("0"),
                           address, address, QStringLiteral("7"), QStringLiteral("0"),
                           insured ? hired : QVariant(), insured ? QVariant(QString::number(monthly)) : QVariant()});
        }
        employees.finish();
    }
    {
        BatchInsert education(QStringLiteral("員工學歷"), {"學校名稱", "科系", "畢肄業時間", "員工代號", "序"});
        BatchInsert family(QStringLiteral("員工家庭"), {"稱謂", "姓名", "年齡", "服務單位", "職稱", "扶養", "員工代號", "序"});
        BatchInsert raises(QStringLiteral("員工調薪"), {"年度", "薪資", "調整金額", "調整後薪資", "備註", "員工代號", "序"});
        for (int i = 0; i < size.employees; ++i) {
            const QString code = EmployeeCode(i);
            education.add({QStringLiteral("市立高工"), QStringLiteral("印刷科"), QStringLiteral("0900630"), code, 1});
            family.add({QStringLiteral("配偶"), QStringLiteral("家屬%1").arg(i + 1), QStringLiteral("40"),
                        QStringLiteral("自營"), QString(), QStringLiteral("V"), code, 1});
            raises.add({RocDateIn(yearMonths.first(), 1), QStringLiteral("28000"), QStringLiteral("1000"),
                        QStringLiteral("29000"), QString(), code, 1});
        }
    }
    QHash<QString, PaySums> paySums; // pay number -> what its attendance adds up to
    {
        BatchInsert overtime(QStringLiteral("加班資料"), {"加班單號", "員工代號", "員工姓名", "加班日期", "發薪月份", "加班時間",
                                                         "開始時", "開始分", "結束時", "結束分", "加班工時"});
        BatchInsert lateness(QStringLiteral("遲到資料"), {"遲到單號", "員工代號", "員工姓名", "遲到日期", "發薪月份", "遲到時間"});
        BatchInsert leaves(QStringLiteral("請假資料"), {"請假單號", "員工代號", "員工姓名", "請假日期", "發薪月份", "請假類別",
                                                         "請假工時1", "請假工時2", "請假原因", "特休年度"});
        // Every kind, annual leave most often after personal leave; now and then "特休" typed by hand.
        static const char* const kinds[] = {"事假", "事假", "事假", "病假", "病假", "婚假", "產假", "喪假",
                                            "公假", "特休假", "特休假", "特休假", "特休", "曠職"};
        static const char* const reasons[] = {"家事", "看病", "返鄉", "陪產", "喪事", "受訓", "旅遊", ""};
        // Numbered as the windows number them: the day and a serial of that day per table;
        // paid on the 5th of the next month.
        QHash<QString, int> serials[3];
        QVector<int> lateMinutes;
        for (int n = 0; n < size.attendanceRows; ++n) {
            const int i = dice.below(size.employees);
            // Months are taken in turn, so attendance is spread evenly over the whole range.
            const QString month = yearMonths[n % yearMonths.size()];
            const QString day = RocDateIn(month, 1 + dice.below(28));
            // Two rows in four are overtime, one is lateness and one is leave. As the month count
            // is a multiple of twelve, this also ties the kind to the month: lateness falls in
            // March, July and November, leave in April, August and December.
            const int kind = n % 4;
            // Kinds 0 and 1 share the overtime counter, 2 uses the lateness one and 3 the leave
            // one. A day not seen before starts at zero, so its first serial is 001, and the same
            // number can occur once in each table.
            const int serial = ++serials[kind < 2 ? 0 : kind - 1][day];
            const QString number = day + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
            const int y = month.left(3).toInt(), m = month.mid(3).toInt();
            // December rolls over into January of the next year: month 11412 is paid on 1150105.
            const QString payDate = QStringLiteral("%1%2").arg(m == 12 ? y + 1 : y, 3, 10, QLatin1Char('0'))
                                        .arg(m == 12 ? 1 : m + 1, 2, 10, QLatin1Char('0')) +
                                    QStringLiteral("05");
            // The key must be built exactly like the pay number in the pay loop, for example
            // 1140205E0001. Attendance of the last December is keyed to a January after the range,
            // which no pay record reads, and the first January's pay records find no attendance.
            PaySums& sums = paySums[payDate + EmployeeCode(i)];
            // The late minutes are drawn here and kept in lateMinutes, so that the row written
            // below repeats the number already added to the sum.
            if (kind < 2)
                sums.overtimeMinutes += 90;
            else if (kind == 2)
                sums.latenessMinutes += lateMinutes.emplace_back(1 + dice.below(30));
            // The 90 minutes, the span from 18:00 to 19:30 and the 1.5 hours state one length in
            // three ways and must agree with the 90 added above.
            if (kind < 2)
                overtime.add({number, EmployeeCode(i), names[i], day, payDate, QStringLiteral("90"),
                              QStringLiteral("18"), QStringLiteral("00"), QStringLiteral("19"), QStringLiteral("30"),
                              QStringLiteral("1.5")});
            else if (kind == 2)
                lateness.add({number, EmployeeCode(i), names[i], day, payDate, QString::number(lateMinutes.back())});
            else {
                // From here to the end of the block this text hides the integer kind. Repeated
                // entries in the array act as weights, so personal leave has 3 chances in 14.
                const QString kind = QString::fromUtf8(dice.pick(kinds));
                // Zero days forces 1 to 7 hours, so a leave row is never empty; one or two days
                // come with either 4 hours or none.
                const int days = dice.below(3), hours = days == 0 ? 1 + dice.below(7) : (dice.chance(0.5) ? 4 : 0);
                QString year;
                // The prefix test catches both spellings of annual leave, and only these rows get
                // a leave year.
                if (kind.startsWith(QStringLiteral("特休"))) {
                    // Counted as the leave window counts it: hours / 8 to three decimals, plus the days.
                    year = month.left(3);
                    // Keyed by the year of the leave day, not of the pay date: leave in December
                    // counts for its own year although it is paid in January.
                    double& sum = taken[{i, year.toInt()}];
                    // One day and 3 hours add 1.375. A whole hour is 0.125 of a day, so three
                    // decimals lose nothing.
                    sum = core::RoundHalfAway(sum + core::RoundHalfAway(hours / 8.0, 3) + days, 3);
                    sums.annualDays += days;
                    sums.annualHours += hours;
                } else if (kind == QStringLiteral("事假")) {
                    // Only personal and annual leave are summed for pay. The other kinds get a row
                    // here, and the pay record writes zeros in its sick leave and absence columns.
                    sums.personalDays += days;
                    sums.personalHours += hours;
                }
                leaves.add({number, EmployeeCode(i), names[i], day, payDate, kind, QString::number(days),
                            QString::number(hours), QString::fromUtf8(dice.pick(reasons)), year});
            }
        }
    }
    {
        // Each employee's entitlement per year, with the annual leave generated above counted in.
        BatchInsert leave(QStringLiteral("員工特休"), {"年度", "特休天數", "已休天數", "剩餘天數", "員工代號"});
        for (int i = 0; i < size.employees; ++i)
            for (int y = size.rocYear - size.payYears + 1; y <= size.rocYear; ++y) {
                // From 14 to 23 days by index. An employee without annual leave that year reads as
                // 0 used, and the remainder is not held at zero when more was used than granted.
                const double granted = 14 + i % 10, used = taken.value({i, y});
                leave.add({QStringLiteral("%1").arg(y, 3, 10, QLatin1Char('0')), QString::number(granted),
                           core::AmountText(used), core::AmountText(core::RoundHalfAway(granted - used, 3)),
                           EmployeeCode(i)});
            }
    }
    {
        // A pay record per employee and pay date (the 5th), computed as the pay window does
        // from the employee's rates and the attendance paid on that date.
        QStringList fields{"薪資單號", "薪資月份", "員工代號", "日月薪", "應到天數", "實到天數", "本薪", "全勤獎金",
                           "加班費1時", "加班費1單", "加班費1元", "加班費2單", "職務加給", "勞保費", "健保費", "所得稅",
                           "事假1", "事假2", "病假1", "病假2", "特休", "遲到扣款1", "遲到扣款2", "遲到扣款3", "曠職1",
                           "曠職2", "加項合計", "減項合計", "實發金額", "傳票日期", "借方會計科目", "借方科目名稱",
                           "貸方會計科目", "貸方科目名稱"};
        BatchInsert pays(QStringLiteral("發薪資料"), fields, 20);
        BatchInsert headers(QStringLiteral("轉帳傳票作業"), {"ID", "DATE", "單號", "審單"}, 100);
        BatchInsert lines(QStringLiteral("轉帳傳票作業明細"),
                          {"借方代號", "借方科目", "借方金額", "借方單號", "說明", "貸方代號", "貸方科目", "貸方金額",
                           "貸方單號", "貸方說明", "ID", "NO"},
                          40);
        auto round = [](double x, int d) { return core::RoundHalfAway(x, d); };
        VoucherIds voucherIds;
        for (const QString& month : yearMonths) {
            const QString date = RocDateIn(month, 5);
            // Thirty days before the 5th is always between the 3rd and the 6th of the previous
            // month, whatever its length. For 1140305 that is 1140203, whose month end gives 28
            // days due.
            const QString monthEnd = core::MonthEndOfRoc(core::RocOf(core::DateOfRoc(date).addDays(-30)));
            const double due = monthEnd.right(2).toInt();
            for (int i = 0; i < size.employees; ++i) {
                const QString number = date + EmployeeCode(i);
                const PaySums sums = paySums.value(number);
                const double monthly = monthlies[i], personalRate = std::lround(monthly / 30.0);
                const double overtimeHours = round(sums.overtimeMinutes / 60.0, 2);
                // Days and hours are rounded separately and then added: one day and 3 hours make 1
                // + 0.38 = 1.38. Annual leave below keeps three decimals instead.
                const double personal = round(sums.personalDays, 2) + round(sums.personalHours / 8.0, 2);
                const double annual = round(sums.annualDays, 3) + round(sums.annualHours / 8.0, 3);
                const double overtimePay = round(overtimeHours * 150, 0), personalPay = round(personal * personalRate, 0),
                             latePay = round(sums.latenessMinutes * 5, 0);
                const double additions = round(monthly + 1000 + duties[i] + overtimePay, 0);
                const double deductions = round(576 + 372 + personalPay + latePay, 0);
                // With monthly pay 26000, duty pay 500, 1.5 overtime hours, 1.38 personal days and
                // 12 late minutes, additions are 26000 + 1000 + 500 + 225 = 27725, deductions 576
                // + 372 + 1196 + 60 = 2204, and pay 25521.
                const double pay = additions - deductions;
                // Annual leave lowers the days attended but has no part in the deductions.
                pays.add({number, date, EmployeeCode(i), QStringLiteral("月薪"), due, due - personal - annual, monthly,
                          1000.0, overtimeHours, QStringLiteral("時"), overtimePay, QStringLiteral("時"), duties[i],
                          576.0, 372.0, 0.0, personal, personalPay, 0.0, 0.0, annual,
                          sums.latenessMinutes, latePay, QStringLiteral("分"), 0.0, 0.0, additions, deductions, pay,
                          date, QStringLiteral("6201"), QStringLiteral("薪資"), QStringLiteral("1102"),
                          QStringLiteral("銀行存款")});
                const QString id = voucherIds.next(date);
                // The key ties the voucher to its pay record, while id joins the voucher's header
                // to its line. That one line debits and credits the same amount, so the voucher
                // balances.
                const QString key = QStringLiteral("薪") + number;
                headers.add({id, date, key, QString()});
                lines.add({QStringLiteral("6201"), QStringLiteral("薪資"), QString::number(pay, 'f', 0), key,
                           names[i], QStringLiteral("1102"), QStringLiteral("銀行存款"), QString::number(pay, 'f', 0),
                           key, names[i], id, 1});
            }
        }
    }
    tx.commit();
}

} // namespace bench
