#pragma once
// Pay records (發薪資料): reading one as the pay window shows it, the pay numbers in
// stored text order for moving through them, the attendance sums of an employee and
// pay date, the defaults of a new record, saving and deleting a record with its
// salary voucher.

#include "core/exact.h"
#include "db/db.h"
#include "db/record_order.h"
#include "payroll/employee_lists_store.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace payroll {

// A pay record: field of 發薪資料 -> its text, trimmed, a missing value empty, a
// number as plain decimal text.
using PayRecord = QMap<QString, QString>;

// The 48 fields in the table's order.
const QStringList& PayRecordFields();
// Whether a field holds a number (amounts, quantities, days) rather than text.
bool IsPayNumberField(const QString& field);

// The row of a pay number; nullopt when there is none. Throws db::Error.
std::optional<PayRecord> ReadPayRecord(const QString& payNumber);

// The employee of an exact code (trimmed), departed ones too; nullopt when gone.
std::optional<EmployeeRow> EmployeeByCode(const QString& code);

// The pay records by number: the window's moves follow it.
db::RecordOrder PayRecordOrder();

// Raw attendance sums of one employee and pay date (whole texts compared); a stored
// quantity that is no number counts 0.
struct OvertimeLatenessMinutes {
    core::Exact overtime, lateness; // summed on the digits
};
OvertimeLatenessMinutes SumOvertimeAndLateness(const QString& employeeCode, const QString& payDate);

// Days (請假工時1) and hours (請假工時2) of each summed leave kind; annual leave is
// "特休假" or "特休" as typed by hand.
struct LeaveTime {
    core::Exact days, hours; // summed on the digits
};
struct LeaveSums {
    LeaveTime personal, sick, absence, annual; // 事假, 病假, 曠職, 特休假
};
LeaveSums SumLeave(const QString& employeeCode, const QString& payDate);

// The message of a pay record another station deleted after it was shown.
QString PayRecordGoneMessage();

// Deletes the pay record and its salary voucher ("薪" + pay number) in one
// transaction. Throws db::StaleRecord when the record is gone already and
// accounting::PostingRefused when its voucher is audited; nothing is deleted then.
void DeletePayRecord(const QString& payNumber);

// What a new pay record starts with: the remembered pay date, else the 5th of this
// month by the core clock; the days of the month it pays and that month's last day.
struct NewPayDefaults {
    QString payDate;
    int days = 0;
    QString voucherDate;
};
NewPayDefaults NewPayRecordDefaults(const QString& lastPayDate);

// The two accounts a salary voucher posts to, codes and names as shown.
struct PayAccounts {
    QString debitCode, debitName, creditCode, creditName;
    bool operator==(const PayAccounts&) const = default;
};
// Those stored with the pay record of the highest 薪資月份 text; with no pay record
// 6201 薪資 and 1102 under the chart's name (銀行存款-交銀甲存 when it has none).
PayAccounts LoadPreviousAccounts();

// A new record, or an edited one renumbered, whose pay number is stored already.
class PayNumberTaken : public db::Error {
public:
    PayNumberTaken() : db::Error(QStringLiteral("薪資月份、員工重複!")) {}
};

// Saves `record` (fields of PayRecordFields(), as the window shows them) with its
// salary voucher, in one transaction run again when another station collided.
// `shownPayNumber` is the number it was loaded under (empty for a new record) and
// `asLoaded` the row as then read: a stored row that differs throws db::StaleRecord.
// The pay number becomes 薪資月份 + 員工代號 (either empty: db::Error, nothing written);
// a row stored under it already throws PayNumberTaken. The voucher "薪" + pay number debits and credits the
// net pay on the record's two accounts ("pay date,employee name" on both sides), keeping the ID of the
// voucher of `shownPayNumber`; a net of 0 leaves no voucher. Refusals of the posting
// (accounting::PostingRefused, db::SerialOverflow) write nothing, and so does a number field that is not a
// number, or is negative (any but 實發金額): core::AmountRefused. Returns the row as stored.
PayRecord SavePayRecord(const PayRecord& record, const QString& employeeName, const QString& shownPayNumber,
                        const PayRecord* asLoaded);

} // namespace payroll
