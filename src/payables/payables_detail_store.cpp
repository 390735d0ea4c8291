/*
 * Reads and prepares the payables detail from outsourcing lines, material lines or both. The
 * options choose the source, and PayablesDetailSql turns it into a statement and its values. The
 * combined source reads a work table, so RefillPayablesDetail must have run for the same bounds on
 * this connection before its rows are checked or read. The VendorTax functions work on totals the
 * caller has already summed.
 */
#include "payables/payables_detail_store.h"

#include "core/money.h"
#include "core/selection.h"
#include "core/text.h"
#include "db/db.h"
#include "db/schema.h"

#include <QStringList>
#include <QVector>

namespace payables {

namespace detail_store {

const QString kProcessingView = QStringLiteral("廠商應付明細頭手");
const QString kMaterialView = QStringLiteral("廠商應付明細材料");

// The month and vendor bounds of a read, with their four values.
QString bounds(const PayablesDetailOptions& o, QVariantList& args) {
    // Appends four values in the order of the question marks below, so a caller starts with an
    // empty list for each statement. An empty upper vendor becomes the open end; left empty, it
    // would match hardly any code.
    args << core::BoundText(o.monthFrom) << core::BoundText(o.monthTo) << core::BoundText(o.vendorFrom)
         << (o.vendorTo.trimmed().isEmpty() ? core::kOpenCodeEnd : o.vendorTo.trimmed());
    // The column names carry no table prefix, so the same text fits both views and the combined
    // sub-select.
    return QStringLiteral(R"("請款年月" BETWEEN ? AND ? AND "廠商代號" BETWEEN ? AND ?)");
}

// Null stays null, so a missing quantity or price is not stored as a zero.
QVariant amountText(const QVariant& v) {
    if (v.isNull()) return v;
    return core::AmountText(core::AmountValue(v));
}

} // namespace detail_store

// In 加工 mode withProcessing has no effect; any other mode counts as purchases.
DetailSource PayablesDetailSource(const PayablesDetailOptions& o) {
    if (o.mode == QStringLiteral("加工")) return DetailSource::Processing;
    return o.withProcessing ? DetailSource::Combined : DetailSource::Material;
}

QString PayablesDetailAmountColumn(DetailSource source) {
    return source == DetailSource::Processing ? QStringLiteral("金額") : QStringLiteral("小計");
}

// The statement and args belong together: args is filled while the text is built, and the two must
// be executed as a pair.
QString PayablesDetailSql(const PayablesDetailOptions& o, QVariantList& args) {
    const DetailSource source = PayablesDetailSource(o);
    QString from, order, zero;
    switch (source) {
    case DetailSource::Processing:
        from = db::ident(detail_store::kProcessingView);
        order = QStringLiteral(R"("廠商代號", "請款年月", "接單日期", "訂單單號", "序")");
        // 金額 is a number here, and null counts as zero. The other two sources hold 小計 as text,
        // which val() turns into a number for the comparison.
        zero = QStringLiteral(R"(COALESCE("金額", 0) <> 0)");
        break;
    case DetailSource::Material:
        from = db::ident(detail_store::kMaterialView);
        order = QStringLiteral(R"("廠商代號", "請款年月", "日期", "入庫單號", "序")");
        zero = QStringLiteral(R"(val("小計") <> 0)");
        break;
    case DetailSource::Combined:
        // The work table is this connection's own, so its reader is SQL here, not a view.
        from = QStringLiteral(R"((SELECT t."來源", t."單號", t."日期", t."廠商代號", t."請款年月", t."代號",
                                         t."項目", t."內容", t."數量", t."單位", t."單價", t."小計", t."序",
                                         v."廠商簡稱", v."發票稅率"
                                  FROM %1 t LEFT JOIN "廠商資料" v ON v."廠商代號" = t."廠商代號") d)")
                   .arg(db::workTable(QStringLiteral("廠商應付明細_暫存")));
        // 來源 comes before the month, so each vendor's outsourcing lines for all months print
        // first, then its material lines.
        order = QStringLiteral(R"("廠商代號", "來源", "請款年月", "日期", "單號", "序")");
        zero = QStringLiteral(R"(val("小計") <> 0)");
        break;
    }
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(from, detail_store::bounds(o, args));
    if (!o.printZero) sql += QStringLiteral(" AND ") + zero;
    return sql + QStringLiteral(" ORDER BY ") + order;
}

// Uses the very statement of the print, so the answer also respects printZero: a range with
// nothing but zero lines has no rows unless they are wanted. Only the first row is fetched.
bool PayablesDetailHasRows(const PayablesDetailOptions& o) {
    QVariantList args;
    QSqlQuery q = db::exec(PayablesDetailSql(o, args), args);
    return q.next();
}

// Zero lines are copied as well, because leaving them out is decided later, when PayablesDetailSql
// reads the table.
void RefillPayablesDetail(const PayablesDetailOptions& o) {
    const QString work = db::workTable(QStringLiteral("廠商應付明細_暫存"));
    const QString columns = QStringLiteral(
        R"("來源", "單號", "日期", "廠商代號", "請款年月", "代號", "項目", "內容", "數量", "單位", "單價", "小計", "序")");
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    {
        // Outsourcing numbers are stored as numbers: written as their shortest text,
        // so they print as the material lines' texts do.
        QVariantList args;
        const QString where = detail_store::bounds(o, args);
        QSqlQuery q =
            db::exec(QStringLiteral(R"(SELECT "訂單單號", "接單日期", "廠商代號", "請款年月", "印件名稱1",
                                                        "項目", "內容", "數量", "單位", "單價", "金額", "序"
                                                 FROM %1 WHERE %2)")
                         .arg(db::ident(detail_store::kProcessingView), where),
                     args);
        // Read whole before writing: one connection keeps one result set going.
        QVector<QVariantList> rows;
        // The thirteen values follow the order of `columns`, the source mark first. The job name
        // goes into 代號, where material lines have their material code.
        while (q.next())
            rows.push_back({QStringLiteral("1-加工"), q.value(0), q.value(1), q.value(2), q.value(3),
                            q.value(4), q.value(5), q.value(6), detail_store::amountText(q.value(7)),
                            q.value(8), detail_store::amountText(q.value(9)),
                            detail_store::amountText(q.value(10)), q.value(11)});
        q.finish();
        // Fifty lines a statement: a year's lines in few round trips on PostgreSQL,
        // within SQLite's oldest limit of bound values.
        constexpr int kChunk = 50;
        const QString one = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        db::ReusePrepared reuse;
        // 120 lines go out as 50, 50 and 20. The full chunks share one statement text and can
        // reuse it; a shorter last one has its own.
        for (qsizetype first = 0; first < rows.size(); first += kChunk) {
            const qsizetype n = qMin<qsizetype>(kChunk, rows.size() - first);
            QStringList tuples;
            QVariantList values;
            for (qsizetype i = first; i < first + n; ++i) {
                tuples << one;
                values += rows[i];
            }
            db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(work, columns, tuples.join(u',')),
                     values);
        }
    }
    // A new list, as the values of the outsourcing read must not be bound a second time.
    QVariantList args;
    const QString where = detail_store::bounds(o, args);
    // Material lines need no conversion, so the database copies them itself in one statement; 項目
    // stays empty for them.
    db::exec(QStringLiteral(R"(INSERT INTO %1 (%2)
                               SELECT '2-採購', "入庫單號", "日期", "廠商代號", "請款年月", "材料代號", '',
                                      "材料名稱", "數量", "單位", "單價", "小計", "序"
                               FROM %3 WHERE %4)")
                 .arg(work, columns, db::ident(detail_store::kMaterialView), where),
             args);
    tx.commit();
}

namespace {
// Reads a rate stored as number or text: null gives 0, and of a text only the leading number
// counts, so "5%" is 5.
double vendorRate(const QVariant& rate) {
    if (rate.typeId() == QMetaType::QString) return core::LeadingNumber(core::ValueText(rate));
    return rate.isNull() ? 0 : rate.toDouble();
}
} // namespace

double VendorTax(double total, const QVariant& rate) {
    return core::TaxOf(total, vendorRate(rate));
}

// Shares vendorRate with the double version, so both read a rate alike.
core::Exact VendorTax(const core::Exact& total, const QVariant& rate) {
    return core::TaxOf(total, vendorRate(rate));
}

} // namespace payables
