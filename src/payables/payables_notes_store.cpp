/*
 * Lists the payments with a cheque amount above 0, by due date or payment date, with the bank's
 * account and the vendor's full name. The caption follows the same choice of date.
 */
#include "payables/payables_notes_store.h"

#include "db/db.h"

namespace payables {

QString NotesPayableRangeCaption(const NotesPayableFilter& f) {
    return f.byDueDate ? QStringLiteral("到期日起迄：") : QStringLiteral("付款日起迄：");
}

// An empty end date becomes "9999999", past any 7-digit date. MIN keeps one account per bank name,
// so a bank with several accounts does not repeat the cheque.
db::ListRows NotesPayableRows(const NotesPayableFilter& f) {
    const QString to = f.dateTo.trimmed();
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT p."付款銀行", b."帳號", p."到期日", p."支票金額", p."支票號碼", v."廠商全銜",
                   p."廠商代號"
            FROM "付款銷帳資料" p
            JOIN "廠商資料" v ON v."廠商代號" = p."廠商代號"
            LEFT JOIN (SELECT "銀行名稱", MIN("帳號") AS "帳號" FROM "銀行資料" GROUP BY "銀行名稱") b
                   ON b."銀行名稱" = p."付款銀行"
            WHERE p.%1 BETWEEN ? AND ? AND p."支票金額" > 0
            ORDER BY p."到期日", p."付款銀行", p."付款單號")")
            .arg(f.byDueDate ? QStringLiteral("\"到期日\"") : QStringLiteral("\"日期\"")),
        {QVariant(f.dateFrom.trimmed()), QVariant(to.isEmpty() ? QStringLiteral("9999999") : to)});
    return db::ListRows::fromQuery(q);
}

} // namespace payables
