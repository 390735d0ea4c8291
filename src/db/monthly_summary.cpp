/*
 * Builds the summary and ranking statements over a monthly view, with one shared WHERE clause for
 * both. The bounds go into the caller's args in the order of the placeholders, so statement and
 * list must be executed together. Column and view names cannot be bound and are quoted with ident
 * instead.
 */
#include "db/monthly_summary.h"

#include "db/db.h"

namespace db {

namespace {

QString lower(const QString& text) {
    return text.trimmed();
}

QString upper(const QString& text, const char* open) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QString::fromLatin1(open) : t;
}

// Appends four values without clearing args, so the caller starts with an empty list; a blank
// month range becomes '' to '99999'.
QString conditions(const MonthlySummarySource& src, const MonthlySummaryRange& r, QVariantList& args) {
    args << lower(r.monthFrom) << upper(r.monthTo, "99999") << lower(r.codeFrom)
         << upper(r.codeTo, "zzzzzzzzzz");
    return QStringLiteral(R"( WHERE "請款年月" BETWEEN ? AND ? AND %1 BETWEEN ? AND ?)")
        .arg(ident(src.codeColumn));
}

} // namespace

QString monthlySummarySql(const MonthlySummarySource& src, const MonthlySummaryRange& r, QVariantList& args) {
    return QStringLiteral("SELECT * FROM %1%2 ORDER BY \"請款年月\", %3%4")
        .arg(ident(src.view), conditions(src, r, args),
             r.byTotal ? QStringLiteral("val(\"合計\") DESC, ") : QString(), ident(src.codeColumn));
}

// The ranking repeats the sum in HAVING and ORDER BY, so parties whose months add up to zero or
// less drop out.
QString rankingSql(const MonthlySummarySource& src, const MonthlySummaryRange& r, QVariantList& args) {
    const QString code = ident(src.codeColumn), name = ident(src.fullNameColumn);
    return QStringLiteral(R"(SELECT %1, %2, SUM(val("合計")) AS "金額" FROM %3%4
        GROUP BY %1, %2 HAVING SUM(val("合計")) > 0
        ORDER BY SUM(val("合計")) DESC, %1)")
        .arg(code, name, ident(src.view), conditions(src, r, args));
}

// A range may have rows but no positive sum, hence the ranking is tested with its own statement.
bool monthlySummaryHasRows(const MonthlySummarySource& src, const MonthlySummaryRange& r, bool ranking) {
    QVariantList args;
    const QString sql =
        ranking ? rankingSql(src, r, args)
                : QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1").arg(ident(src.view), conditions(src, r, args));
    return exec(sql, args).next();
}

} // namespace db
