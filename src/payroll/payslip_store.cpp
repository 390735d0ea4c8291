/*
 * Builds the payslip queries as SQL text with bound arguments: SelectPayslips turns a print
 * request into the statement, and PayslipsExist runs the same statement cut down to one row.
 * Margins follow a load, edit, save cycle in which the loaded copy comes back on saving, so a
 * change made in between is noticed. The pay-record list runs a query of its own.
 */
#include "payroll/payslip_store.h"

#include "core/money.h"
#include "db/db.h"
#include "db/locks.h"

#include <QSqlQuery>
#include <cmath>

namespace payroll {

// The marker is compared untrimmed. With "-8" the employee travels in `to`; a text other than the
// two markers, even an empty one, starts a span.
PayslipRequest PayslipRequest::fromPrintRange(const QString& payDate, const QString& from, const QString& to) {
    PayslipRequest r;
    r.payDate = payDate;
    if (from == u"-8") {
        r.range = One;
        r.employee = to;
    } else if (from == u"-9") {
        r.range = All;
    } else {
        r.range = Span;
        r.from = from;
        r.to = to;
    }
    return r;
}

QString PayslipEmployeeCode(const QString& itemText) {
    // The cut at ten comes first: "A001" padded to 12 and followed by a name gives "A001" and six
    // blanks, then "A001".
    QString code = itemText.left(10);
    while (!code.isEmpty() && code.back().isSpace())
        code.chop(1);
    return code;
}

PayslipSelect SelectPayslips(const PayslipRequest& r) {
    PayslipSelect s;
    s.sql = QStringLiteral(R"(SELECT * FROM "員工薪資表" WHERE "薪資月份" = ?)");
    s.args << r.payDate.trimmed();
    switch (r.range) {
    case PayslipRequest::One:
        s.sql += QStringLiteral(R"( AND "員工代號" = ?)");
        s.args << PayslipEmployeeCode(r.employee.trimmed());
        return s;
    case PayslipRequest::All:
        break;
    case PayslipRequest::Span:
        s.sql += QStringLiteral(R"( AND "員工代號" BETWEEN ? AND ?)");
        s.args << r.from.trimmed() << r.to.trimmed();
        break;
    }
    s.sql += QStringLiteral(R"( ORDER BY "薪資月份", "員工代號")");
    return s;
}

bool PayslipsExist(const PayslipRequest& r) {
    PayslipSelect s = SelectPayslips(r);
    // The row check needs no order.
    if (const qsizetype at = s.sql.indexOf(QStringLiteral(" ORDER BY ")); at >= 0) s.sql.truncate(at);
    return db::exec(s.sql + QStringLiteral(" LIMIT 1"), s.args).next();
}

QString PayslipCompanyName() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "公司名稱" FROM "公司基本資料")"));
    if (!q.next()) throw db::Error(QStringLiteral("「公司基本資料」無任何資料!"));
    return db::text(q, 0);
}

StoredPayslipMargins LoadPayslipMargins() {
    StoredPayslipMargins m;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "上邊界", "左邊界" FROM "發薪設定")"));
    if (q.next()) {
        m.exists = true;
        m.top = db::text(q, 0);
        m.left = db::text(q, 1);
    }
    return m;
}

void SavePayslipMargins(const StoredPayslipMargins& loaded, const QString& top, const QString& left) {
    db::Transaction tx;
    // Two stations confirming at once: the second waits here, then finds the row changed.
    db::lockName(QStringLiteral("發薪設定"));
    // Read again under the lock. An empty table equals a loaded copy with `exists` false, so a
    // first save passes.
    if (!(LoadPayslipMargins() == loaded)) throw db::StaleRecord();
    db::exec(QStringLiteral(R"(DELETE FROM "發薪設定")"));
    db::exec(QStringLiteral(R"(INSERT INTO "發薪設定" ("上邊界", "左邊界") VALUES (?, ?))"),
             {top.trimmed(), left.trimmed()});
    tx.commit();
}

int PayslipMarginTwips(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return kDefaultPayslipMargin;
    const double v = core::LeadingNumber(t);
    // The bound keeps the rounded value within int; 1e9 and beyond, or a NaN, gives 0 and not the
    // default margin.
    return std::abs(v) < 1e9 ? int(std::lround(v)) : 0;
}

db::ListRows PayRecordList(const QString& from, const QString& to, const QString& employee) {
    const QString e = employee.left(10).trimmed();
    const QString pattern = db::likeContains(e);
    // The parentheses hold the OR together; without them a name match would ignore the pay dates.
    // One pattern is bound twice, for code and name.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT p."薪資單號" AS "薪資單號", p."薪資月份" AS "發薪日期",
COALESCE(p."員工代號", '') || '  ' || COALESCE(e."員工姓名", '') AS "員工",
e."轉帳帳號" AS "轉帳帳號", p."實發金額" AS "實發金額", p."薪資單號" AS "H薪資單號"
FROM "發薪資料" p JOIN "員工資料" e ON e."員工代號" = p."員工代號"
WHERE p."薪資月份" BETWEEN ? AND ? AND ()") +
                               db::like(QStringLiteral(R"(p."員工代號")")) + QStringLiteral(" OR ") +
                               db::like(QStringLiteral(R"(e."員工姓名")")) + QStringLiteral(R"()
ORDER BY p."薪資月份" DESC, p."員工代號")"),
                           {from.trimmed(), to.trimmed(), pattern, pattern});
    return db::ListRows::fromQuery(q);
}

} // namespace payroll
