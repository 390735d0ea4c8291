#pragma once
// Employees (員工資料): the master description the employee window stands on, and
// its store — read, save with the code cascade, delete, next code, the sub-record
// marks. The carriers of the code are registered with the schema (schema_employees.cpp).

#include "masters/master_table.h"

#include <optional>

namespace payroll {

const masters::MasterDescription& employeeMaster();

using EmployeeRecord = masters::MasterRecord;

// Every code in text order; the highest (empty on an empty table).
QStringList EmployeeCodes();
QString HighestEmployeeCode();
std::optional<EmployeeRecord> ReadEmployee(const QString& code);

// The code proposed for a new employee: the highest code's prefix and the numeric
// maximum of its serials plus one, its width kept (E0099 -> E0100, B12X -> B013);
// empty on an empty table or when no code of ten characters is free.
QString NextEmployeeCode();

// Six-digit dates completed, then the blank-field and date refusals in their order.
std::optional<masters::Refusal> CheckEmployee(EmployeeRecord& r);

// Adds (oldCode empty) or updates the employee, as masters::saveMaster does: one
// transaction; on update the attendance records take the code and name, and a new
// code reaches the sub-records, the pay records' numbers and their vouchers.
// Throws db::Error: a taken code (db::isDuplicateKey), a stale or vanished row
// (db::StaleRecord), an audited salary voucher (accounting::PostingRefused), an
// amount that is not a number or is negative (its message; nothing written).
void SaveEmployee(const EmployeeRecord& r, const QString& oldCode, const masters::SaveOptions& options = {});

// Pay records of oldCode renumbered 薪資月份 + newCode, and their vouchers "薪" + number
// rekeyed under their own dates; inside the caller's transaction.
void RenumberPayRecords(const QString& oldCode, const QString& newCode);

// Refused (masters::MasterInUse) while pay, overtime, lateness or leave records hold
// the code; else the employee and the rows of the five sub-tables go.
void DeleteEmployee(const QString& code);

// Which sub-records the employee has (one read per sub-table) and whether any of
// the thirteen insurance columns is filled.
struct EmployeeMarks {
    bool education = false, experience = false, annualLeave = false;
    bool family = false, insurance = false, salaryChanges = false;
};
EmployeeMarks ReadEmployeeMarks(const QString& code);

// The thirteen insurance columns, in the insurance dialog's tab order: 加保日期1 … 6,
// 加保金額1 … 6, 勞健保轉出日.
QStringList InsuranceColumns();
// Their trimmed texts (no value: empty), nullopt when no employee has the code.
std::optional<QStringList> ReadInsurance(const QString& code);
// Six-digit dates completed, then the dates and amounts checked in tab order (an amount
// must be a number, never negative): the first refused.
std::optional<masters::Refusal> CheckInsurance(QStringList& values);
// Writes the thirteen columns in one transaction: dates trimmed, amounts as the text of
// their number or no value for 0. `asLoaded` is what the dialog read (nullopt: no row
// then, and none now writes nothing); a row changed or deleted since throws db::StaleRecord,
// an amount CheckInsurance refuses core::AmountRefused.
void SaveInsurance(const QString& code, const QStringList& values,
                   const std::optional<QStringList>& asLoaded);
// A date filled or an amount not 0.
bool InsuranceMarked(const QStringList& values);

} // namespace payroll
