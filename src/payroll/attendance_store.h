#pragma once
// Overtime, lateness and leave records: one store over a description of each table.
// Records are column -> text maps; every column is text, written trimmed. Numbers are
// the day of entry (ROC YYYMMDD) and a three-digit serial of that day, drawn inside
// the saving transaction.

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/exact.h"
#include "db/list_rows.h"
#include "db/record_order.h"
#include <functional>
#include <optional>

namespace payroll {

using AttendanceRecord = QMap<QString, QString>;

struct AttendanceKind {
    QString table;         // 加班資料
    QString keyColumn;     // 加班單號
    QString dateColumn;    // 加班日期
    QString caption;       // 加班作業系統
    QStringList ownColumns; // the window's fields after the pay date, in tab order
    // Own columns holding a count (clock, minutes, hours, days) and their captions: a
    // number or empty, never below zero (their boxes take digits, and a point for leave).
    QList<QPair<QString, QString>> counts;
    QString listColumns;     // the query list's select list, the key again last as "H" + key
    QVector<int> listWidths; // twips; 0 hides
    int rightAligned = -1;   // a list column aligned right

    QStringList columns() const; // key, 員工代號, 員工姓名, date, 發薪月份, own columns
    QString dateCaption() const { return dateColumn; }
};

const AttendanceKind& overtimeKind();
const AttendanceKind& latenessKind();
const AttendanceKind& leaveKind();

// The leave kinds in the order the kind lists offer them.
const QStringList& LeaveKinds();
// "特休假", or "特休" typed by hand, trimmed.
bool IsAnnualLeave(const QString& kind);
// Hours / 8 rounded to three decimals (halves away from zero), plus the days.
core::Exact LeaveDays(const QString& days, const QString& hours);
// The ROC year under which a leave counts: the first three characters of the padded date.
QString LeaveYear(const QString& rocDate);
// Holds the annual-leave balances (員工特休) of the employees until the caller's
// transaction ends: every save that writes a balance takes it first, for every
// employee it touches, before it reads what it writes from. Codes are taken in code
// order, so two saves never wait on each other in a circle; empty codes are skipped.
void LockAnnualLeave(QStringList codes);

// Asked inside the save when an annual-leave record's employee has no entitlement
// row for its year; false rolls the save back.
using MissingYearQuestion = std::function<bool(const QString& question)>;

// The 5th of the month after the date's month, as YYYMM05; empty for no valid date.
QString DefaultPayDate(const QString& rocDate);

// Minutes and hours of an overtime span from its four clock texts; nullopt unless all
// four hold text. An end before the start runs past midnight. Hours are rounded to two
// decimals and written without trailing zeros (2.5, 2, 1.67).
struct OvertimeSpan {
    QString minutes, hours;
};
std::optional<OvertimeSpan> ComputeOvertime(const QString& startHour, const QString& startMinute,
                                            const QString& endHour, const QString& endMinute);
// A clock text in two-digit form ("7" -> "07"); empty stays empty.
QString TwoDigitClock(const QString& text);

// A save refused before anything is written: its message, title and icon, and the
// column whose box takes the focus (empty: none).
struct AttendanceRefusal {
    QString message, title;
    bool warning = false;
    QString column;
};
// The checks of a save in their order, on the record as typed (dates padded, a
// missing name emptying the code, a five-digit pay date completed to the 5th, the
// counts read strictly, clocks in two-digit form and overtime computed again from
// them when all are filled).
std::optional<AttendanceRefusal> CheckAttendance(const AttendanceKind& k, AttendanceRecord& r, bool editing);

// Writes the record in one transaction and returns its number. Adding (`asLoaded`
// nullopt) with an empty number draws the day's next number (retried when another
// station took it first); a typed number is stored as typed. Editing updates the row
// of asLoaded's number (a changed number renames it) after comparing the stored row
// with asLoaded. Throws db::Error: a taken number (db::isDuplicateKey), db::StaleRecord,
// db::SerialOverflow.
//
// A leave record of annual leave also adjusts the employee's 員工特休 row of its year
// in the same transaction, under LockAnnualLeave of the employees before and after,
// and remembers that year in 特休年度; an edit or delete first takes back what the
// stored record added to the year it remembers. A missing year row is put to
// `askMissingYear` (no question: saved); its No saves nothing and returns an empty
// number. A count that is not a number or is negative throws core::AmountRefused, an
// edit without a number db::Error, before anything is written.
QString SaveAttendance(const AttendanceKind& k, const AttendanceRecord& r,
                       const std::optional<AttendanceRecord>& asLoaded = std::nullopt,
                       const MissingYearQuestion& askMissingYear = {});
void DeleteAttendance(const AttendanceKind& k, const QString& number);

std::optional<AttendanceRecord> ReadAttendance(const AttendanceKind& k, const QString& number);
QStringList AttendanceNumbers(const AttendanceKind& k); // ascending text order
// The kind's records by number: the window's moves follow it.
db::RecordOrder AttendanceRecordOrder(const AttendanceKind& k);

// The query list: option 0 the number, 1 the employee code, 2 the name contain the
// text (literally, any letter case) with the date in from..to (text order, both
// included); option 3 the pay date contains the text, any date. Newest number first.
struct AttendanceQuery {
    int option = 0;
    QString text, from, to;
};
db::ListRows AttendanceList(const AttendanceKind& k, const AttendanceQuery& query);

// The frame's messages in each window's wording.
QString DuplicateNumberMessage(const AttendanceKind& k); // 加班單號重複!

} // namespace payroll
