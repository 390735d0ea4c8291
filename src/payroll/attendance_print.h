#pragma once
// What the attendance print panels select: the rows of one record table by the panel's
// range choice, handed to the layouts as parameters. The row check and the layouts
// run the same selection, each in its own order.

#include "payroll/attendance_store.h"

#include <QVariantList>

namespace payroll {

struct AttendancePrintSelection {
    enum Range { Single = 0, All = 1, Span = 2 };
    int range = Span;
    QString number;           // Single: the record on screen
    QString dateFrom, dateTo; // Span: record dates, both included; an empty last date has no bound
    QString employee;         // Span: overtime codes or names beginning with it, the others containing it
    QString leaveKind;        // Span, leave only: kinds containing it; records without a kind never
};

struct AttendanceSelect {
    QString sql;
    QVariantList args;
};

// Every column of the kind's table for the selection, ordered by `orderBy` (column names).
AttendanceSelect SelectAttendance(const AttendanceKind& k, const AttendancePrintSelection& s,
                                  const QStringList& orderBy = {});
// Whether the selection holds a record. Throws db::Error.
bool AttendanceSelectionHasRows(const AttendanceKind& k, const AttendancePrintSelection& s);

// The company name the layouts head their pages with: the first profile's, trimmed.
QString AttendanceCompanyName();

} // namespace payroll
