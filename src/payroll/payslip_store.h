#pragma once
// What the payslips and the pay-record list read: the payslip selection of one pay date
// on the payroll query 員工薪資表, the payslip margins of 發薪設定 and the pay records
// of a pay-date range for the query page.

#include "db/list_rows.h"

#include <QString>
#include <QVariantList>

namespace payroll {

// One pay date and one employee, all of them, or a code range (text order, both ends in).
struct PayslipRequest {
    enum Range { One, All, Span };
    QString payDate;  // trimmed on use
    Range range = All;
    QString employee; // One: a code or a list item (code padded to 12, then the name)
    QString from, to; // Span

    // The print range as the print page gives it: "-8" with the employee, "-9", or a range.
    static PayslipRequest fromPrintRange(const QString& payDate, const QString& from, const QString& to);
};

// The code part of a picked list item: its first ten characters, trailing blanks dropped.
QString PayslipEmployeeCode(const QString& itemText);

struct PayslipSelect {
    QString sql;
    QVariantList args;
};
// Every column of 員工薪資表 for the request, in pay-date and code order (one employee: no order).
PayslipSelect SelectPayslips(const PayslipRequest& r);
// Whether the request holds a pay record. Throws db::Error.
bool PayslipsExist(const PayslipRequest& r);

// The company name at the payslips' head: the first profile's, trimmed. Throws db::Error
// when there is no profile.
QString PayslipCompanyName();

// The stored margins, texts as stored (trimmed); `exists` false without a row.
struct StoredPayslipMargins {
    bool exists = false;
    QString top, left;
    bool operator==(const StoredPayslipMargins&) const = default;
};
StoredPayslipMargins LoadPayslipMargins();
// Replaces the table's rows by one row of the trimmed texts, in one transaction. Throws
// db::StaleRecord, writing nothing, when the stored row is no longer `loaded`.
void SavePayslipMargins(const StoredPayslipMargins& loaded, const QString& top, const QString& left);
// A margin in twips: an empty text 400, else the number it begins with (whole twips).
int PayslipMarginTwips(const QString& text);
inline constexpr int kDefaultPayslipMargin = 400;

// Pay records of the query page: pay dates between `from` and `to` as texts, code or name
// containing `employee` (first ten characters, trimmed), newest pay date first, then code.
// Records of employees no longer on file are not listed. Throws db::Error.
db::ListRows PayRecordList(const QString& from, const QString& to, const QString& employee);

} // namespace payroll
