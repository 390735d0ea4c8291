/*
 * Builds and runs the SQL behind the order search and returns its rows page by page. layoutOf
 * picks the columns, whereOf turns the condition and filters into SQL with bound arguments, and
 * RunOrderQuery joins them into a count and a first page. When the count exceeds that page, the
 * result carries a closure that reads the next one at each call. The amount is selected as two
 * columns and merged into one on reading, so select positions and shown columns differ from there
 * on.
 */
#include "orders/order_query.h"

#include "core/money.h"
#include "db/db.h"

#include <QSqlRecord>

namespace orders {

namespace {

// name is the heading, the SQL alias and the key by which layoutOf and RunOrderQuery find the
// special columns. 金額 gets no alias, because its expression holds two select items and an alias
// would name just the second.
struct QueryColumnDef {
    const char* name;
    const char* expression;
    int width;
    ColumnAlign align;
};

// In the first layout's order; 客戶單號 moves to second place in the other.
const QueryColumnDef kOrderQueryColumns[] = {
    {"訂單單號", R"("訂單單號")", 1000, ColumnAlign::Left},
    {"客戶", R"("客戶簡稱")", 800, ColumnAlign::Left},
    {"印件名稱", R"("印件名稱1")", 2300, ColumnAlign::Left},
    {"開數", R"("開數1")", 750, ColumnAlign::Centre},
    {"磅數", R"("用紙種類1")", 500, ColumnAlign::Right},
    {"用紙種類", R"("用紙種類2")", 1000, ColumnAlign::Left},
    {"台", R"("台數")", 500, ColumnAlign::Centre},
    {"正", R"("色數正")", 400, ColumnAlign::Centre},
    {"反", R"("色數反")", 400, ColumnAlign::Centre},
    {"紙到", R"("紙到")", 500, ColumnAlign::Centre},
    {"版到", R"("版到")", 500, ColumnAlign::Centre},
    {"看印", R"("看印")", 500, ColumnAlign::Centre},
    {"完工",
     R"(CASE WHEN LENGTH("完工日期") > 4 THEN SUBSTR("完工日期", LENGTH("完工日期") - 3) ELSE "完工日期" END)",
     500, ColumnAlign::Left},
    {"審", R"("審單")", 300, ColumnAlign::Centre},
    {"年月", R"("請款年月")", 600, ColumnAlign::Left},
    // Shown as "不批價" or the amount: put together from the two columns read.
    {"金額",
     R"(COALESCE("印工批價", ''), COALESCE("金額", 0) + COALESCE("另收小計1", 0) + COALESCE("另收小計2", 0))",
     700, ColumnAlign::Right},
    {"客戶單號", R"("下單號碼")", 1100, ColumnAlign::Left},
    {"下游加工", R"("下游加工")", 900, ColumnAlign::Left},
    {"扣紙", R"(CASE WHEN COALESCE("出庫代號", '') = '' THEN '' ELSE 'V' END)", 500, ColumnAlign::Centre},
    {"H訂單單號", R"("訂單單號")", 0, ColumnAlign::Left},
};

// The pointers lead into the static table, so they stay valid after the call. The table's last
// entry, H訂單單號, is not skipped by either test and therefore ends both layouts.
QVector<const QueryColumnDef*> layoutOf(const OrderQuery& q) {
    QVector<const QueryColumnDef*> cols;
    for (const QueryColumnDef& c : kOrderQueryColumns) {
        const QString name = QString::fromUtf8(c.name);
        if (name == QStringLiteral("金額") && !q.amountColumn) continue;
        if (name == QStringLiteral("客戶單號") && q.secondLayout) continue;
        cols << &c;
        // The second layout opens with 訂單單號, 客戶單號, 客戶; the skip above keeps 客戶單號 from showing
        // again at its usual place.
        if (name == QStringLiteral("訂單單號") && q.secondLayout) {
            for (const QueryColumnDef& d : kOrderQueryColumns)
                if (QString::fromUtf8(d.name) == QStringLiteral("客戶單號")) cols << &d;
        }
    }
    return cols;
}

// args must follow the question marks in sql from left to right, so a clause with placeholders
// adds to both at once.
struct OrderQueryWhere {
    QString sql;
    QVariantList args;
};

OrderQueryWhere whereOf(const OrderQuery& q) {
    OrderQueryWhere w;
    // Empty and missing texts match alike.
    const auto contains = [&](const char* column) {
        // Just the column name is put into the SQL; whether the text matches anywhere or at the
        // start is decided by the bound pattern, likeContains or likePrefix.
        return db::like(QStringLiteral(R"(COALESCE("%1", ''))").arg(QString::fromUtf8(column)));
    };
    const QString text = q.text.trimmed();
    switch (q.condition) {
    case 1:
        w.sql = QStringLiteral("(%1 OR %2)").arg(contains("客戶代號"), contains("客戶簡稱"));
        // Two placeholders, hence the text twice.
        w.args << db::likeContains(text) << db::likeContains(text);
        break;
    case 2:
        w.sql = contains("印件名稱1");
        w.args << db::likeContains(text);
        break;
    case 3:
        w.sql = contains("開數1");
        w.args << db::likePrefix(text);
        break;
    case 4:
        w.sql = contains("車別");
        w.args << db::likePrefix(text);
        break;
    case 5:
        w.sql = contains("下單號碼");
        w.args << db::likeContains(text);
        break;
    case 6:
        w.sql = contains("版號");
        w.args << db::likeContains(text);
        break;
    default:
        w.sql = contains("訂單單號");
        w.args << db::likeContains(text);
    }
    // Also drops orders without a date, as BETWEEN is not true for NULL.
    if (q.condition < 5) {
        w.sql += QStringLiteral(R"( AND "接單日期" BETWEEN ? AND ?)");
        w.args << q.from.trimmed() << q.to.trimmed();
    }
    // The filters are joined by AND, so finished with unfinished, or unbilled with billed, finds
    // nothing.
    if (q.finished) w.sql += QStringLiteral(R"( AND COALESCE("完工日期", '') <> '')");
    if (q.unfinished) w.sql += QStringLiteral(R"( AND COALESCE("完工日期", '') = '')");
    if (q.unaudited) w.sql += QStringLiteral(R"( AND COALESCE("審單", '') = '')");
    if (q.unpriced)
        w.sql += QStringLiteral(R"( AND COALESCE("印工批價", '') IN ('N', '') AND "未計價" = 1)");
    if (q.unbilled) w.sql += QStringLiteral(R"( AND COALESCE("請款", '') = '')");
    if (q.billed) w.sql += QStringLiteral(R"( AND COALESCE("請款", '') <> '')");
    return w;
}

// A page of rows with the two amount columns made into the one shown.
QVector<QVariantList> readOrderQueryPage(const QString& sql, const QVariantList& args, int amountAt) {
    QSqlQuery q = db::exec(sql, args);
    QVector<QVariantList> rows;
    // One more than the shown columns when the amount is read; amountAt is -1 without it and
    // matches no index.
    const int n = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            if (i == amountAt) {
                row << (q.value(i).toString() == QStringLiteral("Y")
                            ? QStringLiteral("不批價")
                            : core::AmountText(q.value(i + 1).toDouble()));
                ++i;
                continue;
            }
            row << q.value(i);
        }
        rows << row;
    }
    return rows;
}

} // namespace

OrderQueryResult RunOrderQuery(const OrderQuery& query, int pageRows) {
    OrderQueryResult r;
    const QVector<const QueryColumnDef*> cols = layoutOf(query);
    QStringList select;
    int amountAt = -1;
    for (const QueryColumnDef* c : cols) {
        const QString name = QString::fromUtf8(c->name);
        // Taken before the entry is added. The amount yields two columns, but the entries before
        // it yield one each, so this is also its index in the record.
        if (name == QStringLiteral("金額")) amountAt = int(select.size());
        select << QString::fromUtf8(c->expression) +
                      (name == QStringLiteral("金額") ? QString() : QStringLiteral(R"( AS "%1")").arg(name));
        r.rows.columns << name;
        r.widths << c->width;
        r.alignments << c->align;
    }
    const OrderQueryWhere w = whereOf(query);
    r.count = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單查詢畫面" WHERE %1)").arg(w.sql), w.args)
                  .toInt();
    // Undated orders come last on both backends; a date range leaves none.
    const QString order = query.byNumberOnly ? QStringLiteral(R"("訂單單號" DESC)")
                          : query.condition < 5
                              ? QStringLiteral(R"("接單日期" DESC, "訂單單號" DESC)")
                              : QStringLiteral(R"(COALESCE("接單日期", '') DESC, "訂單單號" DESC)");
    const QString sql =
        QStringLiteral(R"(SELECT %1 FROM "訂單查詢畫面" WHERE %2 ORDER BY %3 LIMIT ? OFFSET ?)")
            .arg(select.join(QStringLiteral(", ")), w.sql, order);
    // At least one row, or reading on would not advance.
    const int page = qMax(pageRows, 1);
    r.rows.rows = readOrderQueryPage(sql, QVariantList(w.args) << page << 0, amountAt);
    if (r.rows.rows.size() < r.count) {
        // Holds copies, so it does not depend on query or this call's locals. With 450 rows and a
        // page of 200 the first read gives 200, then the calls give 200, 50 and no rows.
        r.rows.more = [sql, args = w.args, amountAt, page, offset = int(r.rows.rows.size())]() mutable {
            QVector<QVariantList> rows =
                readOrderQueryPage(sql, QVariantList(args) << page << offset, amountAt);
            offset += int(rows.size());
            return rows;
        };
    }
    return r;
}

} // namespace orders
