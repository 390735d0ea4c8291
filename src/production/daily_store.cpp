#include "production/daily_store.h"

#include "core/money.h"
#include "db/db.h"
#include "db/schema.h"

namespace production {

namespace {
double dailyValue(const QVariant& v) {
    return core::LeadingNumber(v.toString().trimmed());
}

// The orders of the filter with a non-empty finish date; `o` the order, `c` its customer.
void dailyOrderConditions(const DailyFilter& f, QStringList& where, QVariantList& args) {
    where << QStringLiteral(R"(o."完工日期" BETWEEN ? AND ?)") << QStringLiteral(R"(TRIM(o."完工日期") <> '')");
    args << boundText(f.dateFrom) << boundText(f.dateTo);
    addCustomerCondition(where, args, f.customer, QStringLiteral(R"(o."客戶代號")"), QStringLiteral(R"(c."客戶簡稱")"));
}
} // namespace

void RefillDailyLines(const DailyFilter& f) {
    const QString work = db::workTable(QStringLiteral("每日完工明細_暫存"));
    QStringList where;
    QVariantList args;
    dailyOrderConditions(f, where, args);
    const QString cond = where.join(QStringLiteral(" AND "));
    db::Transaction t;
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    db::exec(QStringLiteral(R"(INSERT INTO %1 SELECT x."訂單單號", '1-另收', x."序", x."內容", x."正色", x."反色",
                                  x."台數", x."數量", x."單位", x."單價", x."小計"
                               FROM "訂單另收" x JOIN "訂單作業" o ON o."訂單單號" = x."訂單單號"
                               JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                               WHERE %2 ORDER BY x."訂單單號", x."序")")
                 .arg(work, cond),
             args);
    db::exec(QStringLiteral(R"(INSERT INTO %1 SELECT x."訂單單號", '2-收項', x."序", x."品名", 0, 0, 0,
                                  x."數量", x."單位", x."單價", x."小計"
                               FROM "訂單收項" x JOIN "訂單作業" o ON o."訂單單號" = x."訂單單號"
                               JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                               WHERE %2 ORDER BY x."訂單單號", x."序")")
                 .arg(work, cond),
             args);
    t.commit();
}

SqlQuery DailyQuery(const DailyFilter& f, bool linesByKind) {
    const QString work = db::workTable(QStringLiteral("每日完工明細_暫存"));
    QStringList where;
    QVariantList args;
    dailyOrderConditions(f, where, args);
    // NULL sorts first on one backend and last on the other: it counts as empty text.
    const QString order = f.sort == 0   ? QStringLiteral(R"(COALESCE(o."完工日期", ''), COALESCE(o."接單日期", ''))")
                          : f.sort == 1 ? QStringLiteral(R"(COALESCE(o."接單日期", ''))")
                                        : QStringLiteral(R"(COALESCE(o."客戶代號", ''), COALESCE(o."完工日期", ''),
                                                            COALESCE(o."接單日期", ''))");
    // The printing price is the order's first 訂單印工 row.
    auto priced = [](const char* column) {
        return QStringLiteral(R"((SELECT p."%1" FROM "訂單印工" p WHERE p."訂單單號" = o."訂單單號"
                                  ORDER BY COALESCE(p."請款年月", '') DESC LIMIT 1) AS "%1")")
            .arg(QString::fromUtf8(column));
    };
    return {QStringLiteral(R"(SELECT o."訂單單號", o."接單日期", o."完工日期", o."客戶代號", c."客戶簡稱",
                                     o."印件名稱1", o."印件名稱2", o."用紙種類1", o."用紙種類2", o."開數1", o."開數2",
                                     o."用紙數量1", o."色數正", o."色數反", o."台數", %3, %4, %5,
                                     o."完工數量2", o."單位", o."印工小計", o."另收小計1", o."另收小計2", o."下單號碼",
                                     w."種類", w."序", w."內容", w."數量", w."小計", w."正色", w."反色",
                                     w."單位" AS "明細單位", w."單價" AS "明細單價", w."台數" AS "明細台數"
                              FROM "訂單作業" o LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                              LEFT JOIN %1 w ON w."訂單單號" = o."訂單單號"
                              WHERE %2 ORDER BY %6, o."訂單單號", %7)")
                .arg(work, where.join(QStringLiteral(" AND ")), priced("計價數量1"), priced("計價數量2"),
                     priced("單價"), order,
                     linesByKind ? QStringLiteral(R"(COALESCE(w."種類", ''), COALESCE(w."序", -1))")
                                 : QStringLiteral(R"(COALESCE(w."序", -1), COALESCE(w."種類", ''))")),
            args};
}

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
        q.value = option == 0 ? core::RoundHalfAway(dailyValue(sheets) / 500, 2)
                              : core::RoundHalfAway(dailyValue(sheets) * dailyValue(pieces), 0);
        if (f > 1) q.value = core::RoundHalfAway(q.value / f, 2);
        if (q.value != 0) q.text = ShortNumber(q.value) + (option == 0 ? QStringLiteral(" 令") : QStringLiteral(" 車"));
        return q;
    }
    if (dailyValue(billed) != 0)
        q.text = ShortNumber(dailyValue(billed)) + billedUnit.toString().trimmed();
    else
        q.text = ShortNumber(dailyValue(finished)) + unit.toString().trimmed();
    return q;
}

} // namespace production
