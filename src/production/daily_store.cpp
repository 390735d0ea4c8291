/*
 * Gathers the extra lines of the finished orders in a work table and builds the query that joins
 * them to their orders. RefillDailyLines fills the table and DailyQuery selects from it, so both
 * must be given the same filter, in that order. DailyOrderCount applies the refill's conditions
 * directly to the orders and does not depend on the work table. DailyQuantityOf works on the
 * values of one row and gives the printed page and the workbook the same quantity rules.
 */
#include "production/daily_store.h"

#include "core/money.h"
#include "core/text.h"
#include "db/db.h"
#include "db/schema.h"

namespace production {

namespace {
double dailyValue(const QVariant& v) {
    return core::LeadingNumber(core::TrimmedText(v));
}

// The orders of the filter with a non-empty finish date; `o` the order, `c` its customer.
void dailyOrderConditions(const DailyFilter& f, QStringList& where, QVariantList& args) {
    where << QStringLiteral(R"(o."完工日期" BETWEEN ? AND ?)") << QStringLiteral(R"(TRIM(o."完工日期") <> '')");
    // Arguments are bound by position: the two dates belong to BETWEEN and must precede whatever
    // the customer condition appends. An empty start date leaves the range open below, as '' sorts
    // before other text; blank finish dates would then qualify, and the TRIM condition keeps them
    // out.
    args << f.dateFrom << f.dateTo;
    addCustomerCondition(where, args, f.customer, QStringLiteral(R"(o."客戶代號")"), QStringLiteral(R"(c."客戶簡稱")"));
}
} // namespace

void RefillDailyLines(const DailyFilter& f) {
    const QString work = db::workTable(QStringLiteral("每日完工明細_暫存"));
    QStringList where;
    QVariantList args;
    dailyOrderConditions(f, where, args);
    const QString cond = where.join(QStringLiteral(" AND "));
    // Covers the DELETE and both INSERTs, so a failure in between cannot leave the table emptied
    // or half filled.
    db::Transaction t;
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    // No column list is given, so the eleven selected values must follow the column order of the
    // work table. The digit that starts the kind text makes 1-另收 sort before 2-收項.
    db::exec(QStringLiteral(R"(INSERT INTO %1 SELECT x."訂單單號", '1-另收', x."序", x."內容", x."正色", x."反色",
                                  x."台數", x."數量", x."單位", x."單價", x."小計"
                               FROM "訂單另收" x JOIN "訂單作業" o ON o."訂單單號" = x."訂單單號"
                               JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                               WHERE %2 ORDER BY x."訂單單號", x."序")")
                 .arg(work, cond),
             args);
    // Billing items have no colours or forms; three zeros hold those places so that the later
    // columns still line up.
    db::exec(QStringLiteral(R"(INSERT INTO %1 SELECT x."訂單單號", '2-收項', x."序", x."品名", 0, 0, 0,
                                  x."數量", x."單位", x."單價", x."小計"
                               FROM "訂單收項" x JOIN "訂單作業" o ON o."訂單單號" = x."訂單單號"
                               JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                               WHERE %2 ORDER BY x."訂單單號", x."序")")
                 .arg(work, cond),
             args);
    t.commit();
}

// The sort keys ahead of 訂單單號 are columns of the order and equal on all its rows, so an order's
// rows stay together. The group header of the printed list and the order check of the workbook
// both rely on that.
SqlQuery DailyQuery(const DailyFilter& f, bool linesByKind) {
    const QString work = db::workTable(QStringLiteral("每日完工明細_暫存"));
    QStringList where{QStringLiteral(R"(o."完工日期" BETWEEN ? AND ?)")};
    QVariantList args{f.dateFrom, f.dateTo};
    addCustomerCondition(where, args, f.customer, QStringLiteral(R"(o."客戶代號")"), QStringLiteral(R"(o."客戶簡稱")"));
    // NULL sorts first on one backend and last on the other: it counts as empty text.
    const QString order = f.sort == 0   ? QStringLiteral(R"(COALESCE(o."完工日期", ''), COALESCE(o."接單日期", ''))")
                          : f.sort == 1 ? QStringLiteral(R"(COALESCE(o."接單日期", ''))")
                                        : QStringLiteral(R"(COALESCE(o."客戶代號", ''), COALESCE(o."完工日期", ''),
                                                            COALESCE(o."接單日期", ''))");
    // 單位, 單價 and 台數 exist on the order too, so the line's own get a 明細 alias. With charges 1 and 2
    // and billing item 1, the default order is charge 1, item 1, charge 2; linesByKind gives
    // charge 1, charge 2, item 1.
    return {QStringLiteral(R"(SELECT o.*, w."種類", w."序", w."內容", w."數量", w."小計", w."正色", w."反色",
                                     w."單位" AS "明細單位", w."單價" AS "明細單價", w."台數" AS "明細台數"
                              FROM "每日完工明細表_1" o
                              LEFT JOIN %1 w ON w."訂單單號" = o."訂單單號"
                              WHERE %2 ORDER BY %3, o."訂單單號", %4)")
                .arg(work, where.join(QStringLiteral(" AND ")), order,
                     linesByKind ? QStringLiteral(R"(COALESCE(w."種類", ''), COALESCE(w."序", -1))")
                                 : QStringLiteral(R"(COALESCE(w."序", -1), COALESCE(w."種類", ''))")),
            args};
}

// Counts orders and not lines, so an order without extra lines is included.
int DailyOrderCount(const DailyFilter& f) {
    QStringList where;
    QVariantList args;
    dailyOrderConditions(f, where, args);
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業" o
                                        LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號" WHERE %1)")
                          .arg(where.join(QStringLiteral(" AND "))),
                      args)
        .toInt();
}

QString ShortNumber(double value) {
    return core::AmountText(value);
}

DailyQuantity DailyQuantityOf(int option, const QVariant& sheets, const QVariant& pieces, const QVariant& forms,
                              const QVariant& billed, const QVariant& billedUnit, const QVariant& finished,
                              const QVariant& unit) {
    DailyQuantity q;
    const double f = dailyValue(forms);
    if (option == 0 || option == 1) {
        // With 1234 sheets and 3 forms, reams are 2.468, rounded to 2.47, then 2.47 / 3 gives
        // 0.82. With 1000 sheets of 4 pieces, runs are 4000, then 1333.33.
        q.value = option == 0 ? core::RoundHalfAway(dailyValue(sheets) / 500, 2)
                              : core::RoundHalfAway(dailyValue(sheets) * dailyValue(pieces), 0);
        // The test also keeps a form count of 0 from being used as a divisor.
        if (f > 1) q.value = core::RoundHalfAway(q.value / f, 2);
        if (q.value != 0) q.text = ShortNumber(q.value) + (option == 0 ? QStringLiteral(" 令") : QStringLiteral(" 車"));
        return q;
    }
    // Sets the text alone and leaves value at 0. Number and unit are joined without a space, and a
    // finished quantity of 0 is still printed.
    if (dailyValue(billed) != 0)
        q.text = ShortNumber(dailyValue(billed)) + billedUnit.toString().trimmed();
    else
        q.text = ShortNumber(dailyValue(finished)) + unit.toString().trimmed();
    return q;
}

} // namespace production
