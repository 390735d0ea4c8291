/*
 * Builds the filtered queries behind the paper stock list and the movement report. The stock list
 * is one direct select, while movements take two stages: FillMovementWorkTable merges receipts and
 * issues into the work table, then MovementRows and OpeningBalances read it back. The fill must
 * therefore run first, with the same filter. MovementKindKey gives the text that ties a printed
 * row to its opening balance.
 */
#include "stock/paper_report_store.h"

#include "core/text.h"
#include "db/db.h"
#include "db/schema.h"

#include <QSqlQuery>

namespace stock {

namespace {

QString q(const QString& name) {
    return db::ident(name);
}

// Adds "column matches pattern" for a filter that is not empty.
void addMatch(QStringList& terms, QVariantList& args, const QString& column, const QString& text,
              bool endsWith = false) {
    // Term and value are added together, so placeholders and args stay in step; a text of blanks
    // alone counts as no filter.
    const QString t = text.trimmed();
    if (t.isEmpty()) return;
    terms << db::like(column);
    args << (endsWith ? QStringLiteral("%") + db::likeEscape(t) : db::likeContains(t));
}

// The kind filters over a source with the five kind columns and 客戶簡稱.
QString kindFilters(const PaperReportFilter& f, QVariantList& args, bool customerEndsWith) {
    QStringList terms;
    addMatch(terms, args, q("類別"), f.category);
    const QString customer = f.customer.trimmed();
    if (!customer.isEmpty()) {
        // One pattern serves both columns, so it is bound twice. The parentheses keep the OR from
        // breaking up the AND chain of the other filters.
        const QString pattern = customerEndsWith ? QStringLiteral("%") + db::likeEscape(customer)
                                                 : db::likeContains(customer);
        terms << QStringLiteral("(") + db::like(q("客戶代號")) + QStringLiteral(" OR ") + db::like(q("客戶簡稱")) +
                     QStringLiteral(")");
        args << pattern << pattern;
    }
    addMatch(terms, args, q("紙品名稱"), f.paperName);
    addMatch(terms, args, q("紙品尺寸"), f.paperSize);
    addMatch(terms, args, q("磅數"), f.weight);
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

// Expects the alias w. COALESCE sorts NULL with the empty text, which keeps a kind's rows adjacent
// for the report's groups and look-ahead.
const char* const kKindOrder =
    R"(COALESCE(w."客戶代號", ''), COALESCE(w."紙品名稱", ''), COALESCE(w."紙品尺寸", ''), COALESCE(w."磅數", ''),
    COALESCE(w."類別", ''))";

} // namespace

db::ListRows StockListRows(const PaperReportFilter& f) {
    QVariantList args;
    QString where = kindFilters(f, args, false);
    // The text already starts with WHERE when a kind filter was set, so this condition has to
    // choose its own joining word.
    if (f.positiveStockOnly)
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                 QStringLiteral(R"(val("庫存數量") > 0)");
    QSqlQuery query = db::exec(QStringLiteral(R"(SELECT "類別", "客戶代號", "客戶簡稱", "紙品名稱", "紙品尺寸", "磅數",
        "庫存令數", "庫存張數", "庫存數量", "備註" FROM "紙品庫存明細表")") +
                                   where +
                                   QStringLiteral(R"( ORDER BY COALESCE("客戶代號", ''), COALESCE("紙品名稱", ''),
        COALESCE("紙品尺寸", ''), COALESCE("磅數", ''), "紙品代號")"),
                               args);
    return db::ListRows::fromQuery(query);
}

// The reams and sheets of a movement follow from its sheets by the one split every
// writer stores them with; the layouts take them from 異動數量, so the fill converts
// one number a row instead of three.
void FillMovementWorkTable(const PaperReportFilter& f) {
    const QString work = db::workTable(QStringLiteral("紙品異動表_暫存"));
    // Without the transaction a failing second insert would leave the table with receipts but no
    // issues.
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM ") + work);
    const QString into = QStringLiteral(R"(INSERT INTO %1 ("類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號",
        "客戶簡稱", "異動代號", "異動類別", "異動日期", "異動令數", "異動張數", "異動數量", "訂單單號") )")
                             .arg(work);
    QVariantList args;
    QString where = kindFilters(f, args, true);
    // No date condition here, because OpeningBalances needs the rows before dateFrom.
    db::exec(into + QStringLiteral(R"(SELECT "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "客戶簡稱",
        "入庫代號", '入庫', "日期", NULL, NULL, val("入庫數量"), ''
        FROM "紙品入庫明細表")") + where,
             args);
    // kindFilters appends, so the receipts' values must go before the second statement is bound.
    args.clear();
    where = kindFilters(f, args, true);
    // Issues are negated, so a plain sum is the net change: 1000 received and 300 issued give 700.
    db::exec(into + QStringLiteral(R"(SELECT "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "客戶簡稱",
        "出庫代號", '出庫', "日期", NULL, NULL, 0 - val("出庫數量"),
        COALESCE("訂單單號", '') FROM "紙品出庫明細表")") + where,
             args);
    tx.commit();
}

db::ListRows MovementRows(const PaperReportFilter& f) {
    // Left joins keep a movement that has no order or stock row. An empty dateFrom sets no lower
    // bound, since any text is >= ''; the upper end is open only with a high dateTo such as
    // 9999999.
    const QString work = db::workTable(QStringLiteral("紙品異動表_暫存"));
    // The kind's row: company paper by four texts, any other by all five.
    const QString sql = QStringLiteral(R"(SELECT w."類別", w."紙品名稱", w."紙品尺寸", w."磅數", w."客戶代號",
        w."客戶簡稱", w."異動代號", w."異動類別", w."異動日期", w."異動令數", w."異動張數", w."異動數量",
        o."下單號碼", o."印件名稱1", p."庫存令數", p."庫存張數"
        FROM %1 w
        LEFT JOIN "訂單作業" o ON o."訂單單號" = w."訂單單號"
        LEFT JOIN "紙品資料" p ON p."類別" = w."類別" AND p."紙品名稱" = w."紙品名稱" AND p."紙品尺寸" = w."紙品尺寸"
            AND p."磅數" = w."磅數"
            AND (w."類別" = '公司紙' OR COALESCE(p."客戶代號", '') = COALESCE(w."客戶代號", ''))
        WHERE w."異動日期" >= ? AND w."異動日期" <= ?
        ORDER BY %2, w."異動日期", w."異動類別", w."異動代號")")
                            .arg(work, QString::fromUtf8(kKindOrder));
    // An empty date is bound as the empty text (a NULL would match no row).
    QSqlQuery query = db::exec(sql, {QStringLiteral("%1").arg(f.dateFrom.trimmed()),
                                     QStringLiteral("%1").arg(f.dateTo.trimmed())});
    return db::ListRows::fromQuery(query);
}

QString MovementKindKey(const QVariantList& row) {
    QStringList parts;
    for (int i = 0; i < 5; ++i)
        parts << core::TrimmedText(row.value(i));
    // The separator keeps (ab, c) and (a, bc) from giving the same key.
    return parts.join(QChar(0x1f));
}

QHash<QString, double> OpeningBalances(const PaperReportFilter& f) {
    QHash<QString, double> balances;
    if (f.dateFrom.trimmed().isEmpty()) return balances;
    const QString work = db::workTable(QStringLiteral("紙品異動表_暫存"));
    QSqlQuery query = db::exec(QStringLiteral(R"(SELECT "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號",
        SUM("異動數量") FROM %1 WHERE "異動日期" < ?
        GROUP BY "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號")")
                                   .arg(work),
                               {f.dateFrom.trimmed()});
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < 5; ++i)
            row << query.value(i);
        // SQL groups by the raw texts while the key is trimmed, so groups that differ only in
        // outer blanks add up here.
        balances[MovementKindKey(row)] += query.value(5).toDouble();
    }
    return balances;
}

} // namespace stock
