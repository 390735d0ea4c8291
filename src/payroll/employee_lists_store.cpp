/*
 * Looks up employees in 員工資料 and builds the selections behind the printed lists. The three list
 * builders only compose SQL text with its arguments; nothing reaches the database until HasRows or
 * ReadRows executes the result. Placeholders are positional, so each condition appended to the
 * text must keep step with the argument list.
 */
#include "payroll/employee_lists_store.h"

#include "core/text.h"
#include "db/db.h"

#include <QDate>
#include <QSqlQuery>

namespace payroll {

namespace {

// The order is a contract: the SELECT list and the read loop both follow it, and EmployeeRow takes
// its code from cell 0 and its name from cell 1.
const char* const kRowColumns[] = {"員工代號", "員工姓名", "日月薪",   "月薪",     "日薪",     "全勤獎金",
                                   "加班費1",  "加班費1_1", "加班費2",  "加班費2_1", "職務加給", "其他加項1",
                                   "其他加項2", "扣勞保費", "扣健保費", "所得稅",   "事假",     "病假",
                                   "遲到扣款", "遲到扣款2", "曠職",     "其他減項1", "其他減項2"};

QString rowColumnList() {
    QStringList cols;
    for (const QString& c : EmployeeRowColumns())
        cols << db::ident(c);
    return cols.join(QStringLiteral(", "));
}

// A departure date of NULL and one of empty text both mean still employed.
const QString kActive = QStringLiteral(R"(COALESCE("離職日期", '') = '')");

} // namespace

QStringList EmployeeRowColumns() {
    QStringList out;
    for (const char* c : kRowColumns)
        out << QString::fromUtf8(c);
    return out;
}

std::optional<EmployeeRow> FindEmployeeByCodeOrName(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM "員工資料"
        WHERE TRIM("員工代號") = ? OR TRIM("員工姓名") = ? ORDER BY "員工代號")")
                               .arg(rowColumnList()),
                           {t, t});
    if (!q.next()) return std::nullopt;
    EmployeeRow r;
    for (int i = 0; i < int(std::size(kRowColumns)); ++i)
        r.cells << core::ValueText(q.value(i));
    return r;
}

QVector<EmployeeName> EmployeeNames() {
    QVector<EmployeeName> out;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "員工代號", "員工姓名" FROM "員工資料" ORDER BY "員工代號")"));
    while (q.next())
        out.push_back({db::text(q, 0), db::text(q, 1)});
    return out;
}

ListSelect EmployeeRoster(const RosterRange& range) {
    ListSelect s;
    s.sql = QStringLiteral(R"(SELECT * FROM "員工資料")");
    if (range.from == u"-8") {
        s.sql += QStringLiteral(R"( WHERE "員工代號" = ?)");
        s.args << range.to;
    } else if (range.from != u"-9") {
        // A bound that arrives as NULL is compared as empty text; a bare comparison with NULL
        // would be unknown and drop the row.
        s.sql += QStringLiteral(R"( WHERE "員工代號" >= COALESCE(?, '') AND "員工代號" <= COALESCE(?, ''))");
        s.args << range.from << range.to;
    }
    s.sql += QStringLiteral(R"( ORDER BY "員工代號")");
    return s;
}

ListSelect LeaveStatement(const LeaveStatementFilter& f) {
    ListSelect s;
    s.sql = QStringLiteral(R"(SELECT e."員工代號", e."員工姓名", e."到職日期", t."年度", t."特休天數", t."已休天數", t."剩餘天數"
        FROM "員工資料" e INNER JOIN "員工特休" t ON t."員工代號" = e."員工代號"
        WHERE t."年度" = COALESCE(?, '') AND e."員工代號" >= COALESCE(?, '') AND e."員工代號" <= ?
          AND COALESCE(e."離職日期", '') = '' AND val(t."特休天數") <> 0)");
    // Year, from, to, in placeholder order. The status conditions below bind nothing, so this list
    // holds for every status.
    s.args << f.year << f.from << (f.to.isEmpty() ? QString(10, u'z') : f.to);
    if (f.status == 1) s.sql += QStringLiteral(R"( AND val(t."已休天數") > 0)");
    if (f.status == 2) s.sql += QStringLiteral(R"( AND val(t."剩餘天數") > 0)");
    s.sql += QStringLiteral(R"( ORDER BY e."員工代號")");
    return s;
}

ListSelect BirthdayList(const QString& from, const QString& to) {
    // The same text on both backends: the last four characters, whatever the date's length.
    const QString monthDay = QStringLiteral(R"(SUBSTR("出生日期", LENGTH("出生日期") - 3))");
    ListSelect s;
    // For "0850312" the length is 7, so SUBSTR starts at 4 and yields "0312". The length test
    // keeps out dates too short to have four last characters.
    s.sql = QStringLiteral(R"(SELECT * FROM "員工資料"
        WHERE LENGTH(COALESCE("出生日期", '')) >= 4 AND %1 >= COALESCE(?, '') AND %1 <= COALESCE(?, '') AND %2
        ORDER BY %1, "出生日期", "員工代號")")
                .arg(monthDay, kActive);
    s.args << from << to;
    return s;
}

bool HasRows(const ListSelect& s) {
    QSqlQuery q = db::exec(s.sql, s.args);
    return q.next();
}

db::ListRows ReadRows(const ListSelect& s) {
    QSqlQuery q = db::exec(s.sql, s.args);
    return db::ListRows::fromQuery(q);
}

bool IsMonthDay(const QString& text) {
    if (text.size() != 4) return false;
    // isDigit also accepts digits of other scripts, such as full-width ones; the second test
    // leaves only 0 to 9.
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > '9') return false;
    // "0230" fails because February 2000 has 29 days. The month is tested first, so the date is
    // built only for months 1 to 12.
    const int month = text.left(2).toInt(), day = text.mid(2).toInt();
    return month >= 1 && month <= 12 && day >= 1 && day <= QDate(2000, month, 1).daysInMonth();
}

} // namespace payroll
