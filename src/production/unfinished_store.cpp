/*
 * Builds the SQL for the list of print-job orders without a finish date and works out the press
 * runs behind each one. UnfinishedQuery returns the statement and its arguments, and HasUnfinished
 * runs that same query, so the check and the list cannot differ in their conditions.
 * UnfinishedRuns and ShortOrderNumber need no database: they turn column values into the figures
 * and the order number to show.
 */
#include "production/unfinished_store.h"

#include "core/money.h"
#include "core/text.h"
#include "db/db.h"

namespace production {

namespace {
double number(const QVariant& v) {
    return core::LeadingNumber(core::TrimmedText(v));
}
} // namespace

SqlQuery UnfinishedQuery(const UnfinishedFilter& f) {
    QStringList where{QStringLiteral(R"(h."接單日期" BETWEEN ? AND ?)"), QStringLiteral(R"(h."訂單單號" BETWEEN ? AND ?)"),
                      QStringLiteral(R"((o."完工日期" IS NULL OR TRIM(o."完工日期") = ''))")};
    // The placeholders are positional: args must grow in the same order as the conditions in
    // where, so a new condition and its values are added together.
    QVariantList args{f.dateFrom, f.dateTo, f.orderFrom, f.orderTo};
    addCustomerCondition(where, args, f.customer, QStringLiteral(R"(h."客戶代號")"), QStringLiteral(R"(h."客戶簡稱")"));
    addContains(where, args, QStringLiteral(R"(h."車別")"), f.press);
    // NULL sorts first on one backend and last on the other: it counts as empty text.
    const QString order = f.bySize ? QStringLiteral(R"(COALESCE(h."車別", ''), COALESCE(h."開數1", ''), h."訂單單號")")
                                   : QStringLiteral(R"(COALESCE(h."車別", ''), h."訂單單號")");
    // The work-ticket view carries no finish date; the order row has it.
    return {QStringLiteral(R"(SELECT h.*, o."完工日期" FROM "工作傳票_半張" h
                              JOIN "訂單作業" o ON o."訂單單號" = h."訂單單號" WHERE %1 ORDER BY %2)")
                .arg(where.join(QStringLiteral(" AND ")), order),
            args};
}

bool HasUnfinished(const UnfinishedFilter& filter) {
    const SqlQuery q = UnfinishedQuery(filter);
    QSqlQuery rows = db::exec(q.sql, q.args);
    return rows.next();
}

PressRuns UnfinishedRuns(const QVariant& pieces, const QVariant& quantity, const QVariant& spoilage,
                         const QVariant& forms, const QVariant& front, const QVariant& back, bool timesColours) {
    double ordered = number(pieces) * number(quantity);
    double spoiled = number(pieces) * number(spoilage);
    const double f = number(forms);
    // Below 1, which takes in 0, there is no division.
    if (f >= 1) {
        ordered /= f;
        spoiled /= f;
    }
    const double colours = number(front) + number(back);
    if (timesColours && colours != 0) {
        ordered *= colours;
        spoiled *= colours;
    }
    // Rounding comes last: 1 × 1000 over 3 forms in 4 colours is 1333.33, so 1333; rounding before
    // the colours would give 333 × 4 = 1332.
    return {core::RoundHalfAway(ordered, 0), core::RoundHalfAway(spoiled, 0)};
}

QString ShortOrderNumber(const QString& orderNo) {
    if (orderNo.size() == 9) return orderNo.right(6);
    if (orderNo.size() == 10) return orderNo.right(7);
    return orderNo;
}

} // namespace production
