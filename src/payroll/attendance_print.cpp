/*
 * Turns a kind and a range choice into one SELECT with bound arguments, and answers from that
 * statement whether there is anything to print. Each condition adds its text and its argument
 * together, so `args` stays in the order of the `?` marks. Kinds are told apart by the address of
 * the object, so the reference passed in must be the one the kind functions return, not a copy.
 */
#include "payroll/attendance_print.h"

#include "admin/company_store.h"
#include "db/db.h"

#include <QSqlQuery>

namespace payroll {

AttendanceSelect SelectAttendance(const AttendanceKind& k, const AttendancePrintSelection& s,
                                  const QStringList& orderBy) {
    QStringList cols;
    for (const QString& c : k.columns())
        cols << db::ident(c);
    AttendanceSelect out;
    out.sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), db::ident(k.table));
    QStringList where;
    // `range` is a plain int: every value other than Single and All is treated as a span.
    switch (s.range) {
    case AttendancePrintSelection::Single:
        where << db::ident(k.keyColumn) + QStringLiteral(" = ?");
        out.args << s.number.trimmed();
        break;
    case AttendancePrintSelection::All:
        break;
    default: {
        where << db::ident(k.dateColumn) + QStringLiteral(" >= ?");
        out.args << s.dateFrom.trimmed();
        if (!s.dateTo.trimmed().isEmpty()) {
            where << db::ident(k.dateColumn) + QStringLiteral(" <= ?");
            out.args << s.dateTo.trimmed();
        }
        // Overtime picks employees by the start of code or name, the others anywhere in them.
        const QString text = s.employee.trimmed();
        if (!text.isEmpty()) {
            // With 王 as the text, overtime finds names starting with 王; leave and lateness also
            // find it further inside a name.
            const QString pattern = &k == &overtimeKind() ? db::likePrefix(text) : db::likeContains(text);
            where << QStringLiteral("(%1 OR %2)")
                         .arg(db::like(db::ident(QStringLiteral("員工代號"))),
                              db::like(db::ident(QStringLiteral("員工姓名"))));
            // Bound twice, once for the code and once for the name.
            out.args << pattern << pattern;
        }
        if (&k == &leaveKind()) {
            // LIKE never matches a NULL kind, so an empty kind text still leaves those out.
            where << db::like(db::ident(QStringLiteral("請假類別")));
            out.args << db::likeContains(s.leaveKind.trimmed());
        }
    }
    }
    if (!where.isEmpty()) out.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!orderBy.isEmpty()) {
        QStringList order;
        for (const QString& c : orderBy)
            order << db::ident(c);
        out.sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    return out;
}

bool AttendanceSelectionHasRows(const AttendanceKind& k, const AttendancePrintSelection& s) {
    const AttendanceSelect sel = SelectAttendance(k, s);
    // One row is enough for the answer, so the check stays cheap on a large table.
    return db::exec(sel.sql + QStringLiteral(" LIMIT 1"), sel.args).next();
}

QString AttendanceCompanyName() {
    return admin::LoadCompanyProfile(1).公司名稱.trimmed();
}

} // namespace payroll
