/*
 * Registers one view for the tickets and one for the labels, and reads them for a print range into
 * a report layout. HasTicketRows tells whether the range has anything to print, and LoadTicketRows
 * then hands the rows over. Half sheets and labels need the views alone, through the SQL of
 * TicketRows. The full sheet also needs the table named by OrderDetailReportTable(), which must be
 * filled for the range on the same connection before either call.
 */
#include "orders/work_ticket_source.h"

#include "db/db.h"
#include "db/schema.h"
#include "report/report.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace orders::tickets {

namespace {

// The order columns every ticket reads, with the customer's names and phones,
// the downstream vendor's phone (first vendor of that short name) and the shop's
// three footer remarks.
const char* const kHalfSheetView = R"sql(
    SELECT o."訂單單號", o."接單日期", o."客戶代號", c."客戶簡稱", c."電話1", c."行動電話", o."下單號碼",
           o."印件名稱1", o."印件名稱2", o."開數1", o."開數2", o."裁切尺寸", o."來紙尺寸", o."用紙種類1",
           o."用紙種類2", o."用紙數量1", o."用紙數量2", o."來紙單位", o."台數", o."色數正", o."色數反", o."顏色",
           o."版別說明", o."版務", o."版號", o."紙到", o."版到", o."看印", o."樣本", o."頭手完成尺寸",
           o."頭手數量", o."頭手單位", o."成品數量", o."預交日期", o."預交星期", o."備註1", o."備註2", o."備註3",
           o."備註4", o."備註5", o."下游加工",
           (SELECT v."電話1" FROM "廠商資料" v WHERE v."廠商簡稱" = o."下游加工"
            ORDER BY v."廠商代號" LIMIT 1) AS "下游加工電話",
           o."完工數量2", o."車別", o."加工製程1", o."加工製程2", o."加工製程3", o."加工製程4",
           o."廠商1", o."廠商2", o."廠商3", o."廠商4", o."紙品類別", o."紙品尺寸",
           (SELECT f."備註1" FROM "表尾備註預設" f LIMIT 1) AS "表尾備註1",
           (SELECT f."備註2" FROM "表尾備註預設" f LIMIT 1) AS "表尾備註2",
           (SELECT f."備註3" FROM "表尾備註預設" f LIMIT 1) AS "表尾備註3"
    FROM "訂單作業" o LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號")sql";

// 電話1 is the finishing shop's telephone: the label prints it beside the shop.
const char* const kLabelView = R"sql(
    SELECT o."訂單單號", o."接單日期", c."客戶簡稱", o."印件名稱1", o."印件名稱2", o."台數", o."版號",
           o."下單號碼", o."下游加工", o."來紙尺寸", o."用紙數量1", o."用紙數量2", o."用紙種類1", o."用紙種類2",
           o."開數1", o."開數2",
           (SELECT v."電話1" FROM "廠商資料" v WHERE v."廠商簡稱" = o."下游加工"
            ORDER BY v."廠商代號" LIMIT 1) AS "電話1",
           o."單位", o."完工數量2"
    FROM "訂單作業" o LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號")sql";

} // namespace

// TicketRows selects from these two names, so a rename has to be made in both places. 工作傳票_半張 also
// supplies the order columns of the full sheet: a column changed there changes both tickets.
void registerWorkTicketViews(db::SchemaRegistry& registry) {
    registry.view(QStringLiteral("工作傳票_半張"), QString::fromUtf8(kHalfSheetView));
    registry.view(QStringLiteral("標示單"), QString::fromUtf8(kLabelView));
}

// The range is passed on in two halves, its condition in the SQL text and its values in args, and
// a caller has to hand both to the database together.
SourceQuery TicketRows(TicketSource source, const PrintRange& range) {
    switch (source) {
    case TicketSource::FullSheet:
        // One result row per work row, the order's columns first and the work columns after them.
        // LoadTicketRows builds the same column order by hand, so a column added here belongs in
        // its statement too. A work row without a known vendor stays, with an empty telephone.
        return {QStringLiteral(R"(SELECT h.*, w."序", w."項目", w."廠商簡稱", w."內容", w."數量", w."單位",
                   COALESCE(v."電話1", '') AS "廠商電話"
            FROM %1 w JOIN "工作傳票_半張" h ON h."訂單單號" = w."訂單單號"
                 LEFT JOIN "廠商資料" v ON v."廠商代號" = w."廠商代號"
            WHERE %2 ORDER BY w."訂單單號", w."序")")
                    .arg(OrderDetailReportTable(), range.condition(QStringLiteral(R"(w."訂單單號")"))),
                range.args()};
    case TicketSource::HalfSheet:
        return {QStringLiteral(R"(SELECT * FROM "工作傳票_半張" WHERE %1 ORDER BY "訂單單號")")
                    .arg(range.condition(QStringLiteral(R"("訂單單號")"))),
                range.args()};
    case TicketSource::Labels:
        break;
    }
    return {QStringLiteral(R"(SELECT * FROM "標示單" WHERE %1 ORDER BY "訂單單號")")
                .arg(range.condition(QStringLiteral(R"("訂單單號")"))),
            range.args()};
}

namespace {

struct TicketRowSet {
    QStringList columns;
    QVector<QVariantList> rows;
};

// Reads a whole result into memory, so that no query is still open when the layout starts its own
// look-ups.
TicketRowSet readTicketRows(const QString& sql, const QVariantList& args) {
    TicketRowSet out;
    QSqlQuery q = db::exec(sql, args);
    // The names come from the record and not from a first row, so an empty result still gives the
    // layout its columns.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        out.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(out.columns.size());
        for (int i = 0; i < out.columns.size(); ++i)
            row << q.value(i);
        out.rows << row;
    }
    return out;
}

} // namespace

void LoadTicketRows(report::Report& layout, TicketSource source, const PrintRange& range) {
    if (source != TicketSource::FullSheet) {
        const SourceQuery q = TicketRows(source, range);
        TicketRowSet set = readTicketRows(q.sql, q.args);
        layout.setRows(set.columns, set.rows);
        return;
    }
    // Each order's columns once, then its ten rows: joining the view row by row
    // would compute its vendor look-ups ten times an order.
    const SourceQuery h = TicketRows(TicketSource::HalfSheet, range);
    // The orders are found again by the first value of each row, which works only while 訂單單號 stays
    // the first column of the view.
    const TicketRowSet heads = readTicketRows(h.sql, h.args);
    QHash<QString, qsizetype> headOf;
    for (qsizetype i = 0; i < heads.rows.size(); ++i)
        headOf.insert(heads.rows[i].first().toString(), i);
    const TicketRowSet lines = readTicketRows(
        QStringLiteral(R"(SELECT w."訂單單號", w."序", w."項目", w."廠商簡稱", w."內容", w."數量", w."單位",
                   COALESCE(v."電話1", '') AS "廠商電話"
            FROM %1 w LEFT JOIN "廠商資料" v ON v."廠商代號" = w."廠商代號"
            WHERE %2 ORDER BY w."訂單單號", w."序")")
            .arg(OrderDetailReportTable(), range.condition(QStringLiteral(R"(w."訂單單號")"))),
        range.args());
    // Both reads begin with 訂單單號; mid(1) drops the second one here and in each row below, which
    // keeps names and values aligned.
    QStringList columns = heads.columns + lines.columns.mid(1);
    QVector<QVariantList> rows;
    rows.reserve(lines.rows.size());
    for (const QVariantList& line : lines.rows) {
        // The work rows lead and the order is looked up, so the result keeps their sorting by
        // order and 序: an order with ten work rows gives ten rows that start with the same order
        // values.
        const auto head = headOf.constFind(line.first().toString());
        if (head == headOf.constEnd()) continue; // a work row of an order deleted since the fill
        rows << heads.rows[*head] + line.mid(1);
    }
    layout.setRows(columns, rows);
}

// For the full sheet the join to 訂單作業 leaves out work rows whose order is gone, the same ones
// LoadTicketRows skips, so such rows alone count as nothing to print. It joins the table and not
// the view, as only the number is needed.
bool HasTicketRows(TicketSource source, const PrintRange& range) {
    if (source == TicketSource::FullSheet)
        return db::scalar(
                   QStringLiteral(
                       R"(SELECT COUNT(*) FROM %1 w JOIN "訂單作業" o ON o."訂單單號" = w."訂單單號"
                              WHERE %2)")
                       .arg(OrderDetailReportTable(), range.condition(QStringLiteral(R"(w."訂單單號")"))),
                   range.args())
                   .toInt() > 0;
    const SourceQuery q = TicketRows(source, range);
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) x").arg(q.sql), q.args).toInt() > 0;
}

} // namespace orders::tickets
