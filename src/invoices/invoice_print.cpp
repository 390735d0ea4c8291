/*
 * Turns a span of invoices into rows for a printed form, marks invoices as printed, and looks
 * after the letterhead and margins. PrepareInvoicePrint picks the invoices, has appendFormRows
 * copy their lines into a work table padded to whole forms, and then joins that table with invoice
 * and customer data. Preparing a run marks nothing; MarkInvoicesPrinted is a separate step.
 * Margins are stored as text per station, and MarginTwips turns such a text into a number.
 */
#include "invoices/invoice_print.h"

#include "core/money.h"
#include "core/platform.h"
#include "core/selection.h"
#include "db/db.h"
#include "db/schema.h"
#include "db/text_rule.h"
#include "invoices/invoice_numbers.h"

#include <QSqlQuery>

namespace invoices {

namespace {

// Runs inside PrepareInvoicePrint's transaction, on the work table that was emptied there.
void appendFormRows(const QString& work, const QString& number) {
    QSqlQuery lines = db::exec(
        QStringLiteral(
            R"(SELECT "品名代號", "發票品名", "數量", "單價", "金額" FROM "發票明細" WHERE "發票號碼" = ? ORDER BY "序")"),
        {number});
    const QString insert = QStringLiteral("INSERT INTO %1 (\"發票號碼\", \"序\", \"品名代號\", \"發票品名\", "
                                          "\"數量\", \"單價\", \"金額\") VALUES (?, ?, ?, ?, ?, ?, ?)")
                               .arg(work);
    // Read whole before writing: PostgreSQL drops a result left open under another statement.
    QVector<QVariantList> rows;
    // Lines are renumbered from 1 without gaps, whatever their stored 序, and the blank rows below
    // continue that count.
    while (lines.next())
        rows << QVariantList{number,
                             int(rows.size()) + 1,
                             db::text(lines, 0),
                             db::text(lines, 1),
                             core::AmountText(db::val(lines.value(2))),
                             core::AmountText(db::val(lines.value(3))),
                             core::AmountText(db::val(lines.value(4)))};
    for (const QVariantList& row : std::as_const(rows))
        db::exec(insert, row);
    // Five lines give (5 + 3) / 4 * 4 = 8, so blank rows 6, 7 and 8 are added; four lines stay at
    // four.
    int n = int(rows.size());
    // Whole forms: blank rows up to the next multiple of four, a form of four for none.
    const int padded = n == 0 ? kFormRows : (n + kFormRows - 1) / kFormRows * kFormRows;
    // A blank row still needs its invoice number: the query in PrepareInvoicePrint joins on it and
    // would drop the row without it.
    const QString blank = QStringLiteral("INSERT INTO %1 (\"發票號碼\", \"序\") VALUES (?, ?)").arg(work);
    while (n < padded)
        db::exec(blank, {number, ++n});
}

} // namespace

// The order must match the SELECT in PrepareInvoicePrint, which fills its rows by position. A
// column added or moved here has to change there too, along with the index bounds 14 and 17.
QStringList InvoiceFormColumns() {
    return {QStringLiteral("發票號碼"), QStringLiteral("建檔日期"), QStringLiteral("建檔時間"),
            QStringLiteral("發票月份"), QStringLiteral("客戶全銜"), QStringLiteral("統一編號"),
            QStringLiteral("課稅別"),   QStringLiteral("發票品名"), QStringLiteral("數量"),
            QStringLiteral("單價"),     QStringLiteral("金額"),     QStringLiteral("備註1"),
            QStringLiteral("備註2"),    QStringLiteral("備註3"),    QStringLiteral("合計"),
            QStringLiteral("稅額"),     QStringLiteral("總計"),     QStringLiteral("序")};
}

InvoicePrintRun PrepareInvoicePrint(const PrintChoice& choice) {
    InvoicePrintRun run;
    db::Transaction tx;
    const QString work = db::workTable(QStringLiteral("發票明細報表"));
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    // Both ends are included, and the numbers are compared as text. Void invoices are left out
    // here, so they get no form.
    QSqlQuery chosen = db::exec(QStringLiteral(R"(SELECT "發票號碼" FROM "發票列印作業"
                                                  WHERE "發票號碼" >= ? AND "發票號碼" <= ? AND "作廢" = 'N'
                                                  ORDER BY "發票號碼")"),
                                {core::BoundText(choice.from), core::BoundText(choice.to)});
    while (chosen.next())
        run.numbers << db::text(chosen, 0);
    for (const QString& number : std::as_const(run.numbers))
        appendFormRows(work, number);
    tx.commit();
    // With no invoice chosen, the work table has still been emptied and the run goes back without
    // rows.
    if (run.numbers.isEmpty()) return run;

    // 發票列印作業查詢: the work rows with their invoice and the customer's full name.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT w."發票號碼", h."建檔日期", h."建檔時間", h."發票月份",
                                                    COALESCE(c."客戶全銜", ''), h."統一編號", h."課稅別", w."發票品名",
                                                    w."數量", w."單價", w."金額", h."備註1", h."備註2", h."備註3",
                                                    h."合計", h."稅額", h."總計", w."序"
                                             FROM %1 w JOIN "發票列印作業" h ON h."發票號碼" = w."發票號碼"
                                             LEFT JOIN "客戶資料" c ON c."客戶代號" = h."客戶代號"
                                             ORDER BY w."發票號碼", w."序")")
                               .arg(work));
    // An invoice whose customer is missing stays in the result with an empty name, thanks to the
    // LEFT JOIN and COALESCE.
    while (q.next()) {
        QVariantList row;
        // Columns 0 to 13 are text, 14 to 16 the invoice's totals, and 17 the row's 序. Quantity,
        // unit price and amount (8 to 10) were already formatted by appendFormRows.
        for (int i = 0; i < 14; ++i)
            row << db::text(q, i);
        for (int i = 14; i < 17; ++i)
            row << core::AmountText(db::val(q.value(i)));
        row << q.value(17).toInt();
        run.rows << row;
    }
    return run;
}

// Void invoices are skipped and not counted, so the result can be lower than the number of entries
// passed, for instance when one was voided after the run was prepared.
int MarkInvoicesPrinted(const QStringList& numbers) {
    int marked = 0;
    db::Transaction tx;
    for (const QString& n : numbers)
        marked +=
            db::exec(QStringLiteral(
                         R"(UPDATE "發票列印作業" SET "列印" = 'Y' WHERE "發票號碼" = ? AND "作廢" = 'N')"),
                     {n})
                .numRowsAffected();
    tx.commit();
    return marked;
}

Letterhead ReadLetterhead() {
    Letterhead l;
    QSqlQuery q = db::exec(QStringLiteral(
        R"(SELECT "公司名稱", "公司地址", "電話", "傳真", "統一編號", "稅藉編號" FROM "公司基本資料" LIMIT 1)"));
    // Filled by position, so the SELECT must keep to the member order of Letterhead. Without a row
    // the default Letterhead is returned.
    if (q.next())
        l = {db::text(q, 0), db::text(q, 1), db::text(q, 2), db::text(q, 3), db::text(q, 4), db::text(q, 5)};
    return l;
}

// A name of 19 characters stays as it is; one of 20 becomes its first 19, a space and the last.
QString SplitCompanyName(const QString& name) {
    return name.size() >= 20 ? name.left(19) + u' ' + name.mid(19) : name;
}

// The station's own row wins, then the shared row whose 工作站 is empty or NULL, then a default
// InvoiceMargins.
InvoiceMargins LoadInvoiceMargins(const QString& station) {
    const QString select =
        QStringLiteral(R"(SELECT "上邊界", "左邊界", "作業系統" FROM "發票設定" WHERE %1 LIMIT 1)");
    QSqlQuery q = db::exec(select.arg(QStringLiteral(R"("工作站" = ?)")), {station});
    if (!q.next()) {
        q = db::exec(select.arg(QStringLiteral(R"(COALESCE("工作站", '') = '')")));
        if (!q.next()) return {};
    }
    // Any value other than "2" is read as "1"; SaveInvoiceMargins applies the same rule when
    // writing.
    return {db::text(q, 0), db::text(q, 1),
            db::text(q, 2) == u"2" ? QStringLiteral("2") : QStringLiteral("1")};
}

void SaveInvoiceMargins(const QString& station, const InvoiceMargins& margins) {
    // The station's name goes into a delete before it is written: judged first.
    db::checkTexts(QStringLiteral("發票設定"),
                   {QStringLiteral("上邊界"), QStringLiteral("左邊界"), QStringLiteral("工作站")},
                   {margins.top.trimmed(), margins.left.trimmed(), station});
    // Replacing the station's row in one transaction keeps the old margins if the insert fails.
    db::Transaction tx;
    db::exec(QStringLiteral(R"(DELETE FROM "發票設定" WHERE "工作站" = ?)"), {station});
    db::exec(QStringLiteral(
                 R"(INSERT INTO "發票設定" ("上邊界", "左邊界", "作業系統", "工作站") VALUES (?, ?, ?, ?))"),
             {margins.top.trimmed(), margins.left.trimmed(),
              margins.family == u"2" ? QStringLiteral("2") : QStringLiteral("1"), station});
    tx.commit();
}

// Zero is a valid margin. Empty text, "1.5" and "-5" all give the fallback.
int MarginTwips(const QString& text, int fallback) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= 0 ? v : fallback;
}

QString MarginStation() {
    return core::GetStationName();
}

} // namespace invoices
