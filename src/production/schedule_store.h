#pragma once
// Press schedules: the list of unfinished orders, the saved schedules (排程資料,
// 排程明細), their numbers and navigation, and the save that writes every sheet
// row back into its order. No widgets: the window hands sheet rows in and gets
// structs back.

#include "db/list_rows.h"
#include "db/record_order.h"
#include "orders/order_locks.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace production {

// The schedule sheet's 25 columns, counted from 1 as the sheet counts them.
namespace sc {
enum : int {
    訂單單號 = 1,
    客戶代號,
    客戶,
    印件名稱,
    來紙種類,
    開數,
    版別,
    正,
    反,
    車數,
    實數,
    放數,
    台,
    序,
    紙到,
    版到,
    看印,
    車別,
    完工,
    分車,
    說明,
    廠商代號,
    載貨廠商,
    預交日期,
    訂單單號2,
    Count = 訂單單號2
};
} // namespace sc
// The headings, in column order (both order-number columns read "訂單單號").
const QStringList& ScheduleHeadings();

// One sheet row: 25 trimmed texts, column c at index c - 1.
using ScheduleRow = QStringList;

// The four orders of the open-order list and of a loaded schedule.
enum class ScheduleSort { Sequence = 0, Press = 1, Customer = 2, OrderNumber = 3 };

// A line as stored, for the lost-update check of an edit save.
struct StoredScheduleLine {
    QString 序, 訂單單號, 訂單序, 完工, 說明, 廠商代號, 廠商簡稱, 預交日期, 車別;
    bool operator==(const StoredScheduleLine&) const = default;
};

struct Schedule {
    QString 排程單號, 排程日期;
    QVector<ScheduleRow> rows;               // lines whose order and customer exist, in the chosen order
    QVector<StoredScheduleLine> storedLines; // every stored line, by 序
};

// --- the open-order list ---
// Unfinished orders (完工日期 empty or NULL) with a customer, as sheet rows; 序 blank
// when `blankSequence` (Setting13 "1").
QVector<ScheduleRow> ListOpenOrders(ScheduleSort sort, bool blankSequence = false);
// The highest sequence among the unfinished orders, rounded; 0 when none.
int HighestOpenSequence();
// Empties 序 and 排序 of every order, in one transaction.
void ClearOrderSortKeys();

// --- schedules ---
std::optional<Schedule> LoadSchedule(const QString& number, ScheduleSort sort);
// The schedules by number: the window's moves follow it.
db::RecordOrder ScheduleRecordOrder();
// The next free generated number of `today` (7-digit ROC date): today + 3-digit serial.
// Read inside the caller's transaction; throws db::SerialOverflow past the 999th.
QString NewScheduleNumber(const QString& today);

struct ScheduleSave {
    bool adding = true;
    QString loadedNumber; // edit: the number the schedule was loaded under
    QString number;       // as typed; empty when adding draws a number
    QString date;
    QVector<ScheduleRow> rows; // sheet rows 1 … DetailRowCount; short or blank rows are empty rows
    // What the sheet was filled with, by order number: fields equal to it are not
    // written back, so another station's change of them survives.
    QHash<QString, ScheduleRow> filledWith;
    const Schedule* asLoaded = nullptr; // edit: the schedule as the window read it
    QString today;                      // 7-digit ROC date: completion dates and numbers
    bool writeCompletion = true;        // Setting15 is not "1"
    orders::OrderLockInputs locks;
};
struct ScheduleSaveResult {
    QString number;
    QStringList lockedOrders; // orders the lock routine kept from the write-back
};
// One transaction: header (drawn number retried on a collision), lines, the rows'
// write-back, and 排序 of every other unfinished order emptied ("999" where it has
// no 序); only orders whose values change are written. Throws db::Error (duplicate key for a taken typed
// number, db::StaleRecord when another station changed or deleted the schedule,
// db::SerialOverflow when the day's numbers are used up).
ScheduleSaveResult SaveSchedule(const ScheduleSave& save);
// Deletes the header and its lines; when it was the last schedule, empties 序 and
// 排序 of every order in the same transaction. Returns true when none is left.
bool DeleteSchedule(const QString& number);

// --- rules of the sheet and the write-back ---
// "日" … "六" for a valid 7-digit ROC date, else empty.
QString WeekdayOfRoc(const QString& rocDate);
// A number in its shortest form: no leading zeros, no decimal part when whole.
QString ShortestNumber(double value);

// --- order panel, vendors, presses ---
struct OrderInfo {
    bool found = false;
    QString 訂單單號, 版務, 小品名, 車數, 下單號碼;
};
OrderInfo ReadOrderInfo(const QString& orderNo);
// The first vendor whose code or short name equals the text: code, short name, phone,
// tax rate; empty when none.
QStringList FindVendor(const QString& text);

// --- query panel ---
struct ScheduleQuery {
    int condition = 0; // 0 number, 1 order number, 2 customer, 3 job name; other: no condition
    QString text, dateFrom, dateTo;
};
db::ListRows QuerySchedules(const ScheduleQuery& q);

// --- printing ---
// The company name printed on the sheets, re-read for every print.
QString ScheduleCompanyName();
// 工單排程表 rows of one schedule, by 車別, 訂單序, 訂單單號; the columns by name.
struct SchedulePrintRows {
    QStringList columns;
    QVector<QVariantList> rows;
};
SchedulePrintRows ReadSchedulePrintRows(const QString& number);

} // namespace production
