/*
 * Turns stored one-sided cash vouchers into balanced entries and returns them as rows of text for
 * the voucher form. The selected headers and lines come from one joined read, are grouped into
 * vouchers in memory, and each voucher then gains its cash side. The sides are written to the work
 * table in the same transaction that emptied it. Only after the commit are they read back, joined
 * to their headers for the date and the total.
 */
#include "accounting/cash_voucher_print.h"

#include "admin/company_store.h"
#include "core/money.h"
#include "core/state.h"
#include "db/db.h"
#include "db/schema.h"

#include <QSqlQuery>

namespace accounting {

QString CashVoucherTitle(CashKind kind) {
    return kind == CashKind::Receipt ? QStringLiteral("現收傳票") : QStringLiteral("現支傳票");
}

// The last member of a side tells where its amount goes: false is debit, true is credit. An
// expense voucher with lines of 300 and 200 and a stored total of 500 gives debit 300, debit 200,
// credit cash 500; a receipt voucher with the same figures gives debit cash 500 first, then the
// two credits.
QVector<PrintSide> CashVoucherSides(CashKind kind, const CashVoucher& v) {
    const bool receipt = kind == CashKind::Receipt;
    const PrintSide cash{QStringLiteral("1101"), QStringLiteral("現金"), QStringLiteral(""),
                         v.total.trimmed(), !receipt};
    QVector<PrintSide> sides;
    if (receipt) sides << cash;
    for (const CashLineCells& l : v.lines)
        sides << PrintSide{l.value(CashCode).trimmed(), l.value(CashName).trimmed(),
                           l.value(CashText).trimmed(), l.value(CashAmount).trimmed(), receipt};
    if (!receipt) sides << cash;
    return sides;
}

QVector<QStringList> FillCashVoucherPrint(CashKind kind, const CashPrintSelection& selection) {
    const CashTables tables = CashVoucherTables(kind);
    core::CompanyLetterheadChannel letterhead;
    admin::ReadCompanyLetterhead(letterhead, false);

    db::Transaction tx;
    const QString work = db::workTable(QStringLiteral("傳票報表"));
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    QString where;
    QVariantList args;
    const auto key = [](const QString& k) { return k.trimmed(); };
    if (selection.choice == VoucherPrintChoice::Single) {
        where = QStringLiteral(R"( WHERE h."傳票單號" = ?)");
        args << key(selection.single);
    } else if (selection.choice == VoucherPrintChoice::Range) {
        where = QStringLiteral(R"( WHERE h."傳票單號" >= ? AND h."傳票單號" <= ?)");
        args << key(selection.from) << key(selection.to);
    }
    // Headers and lines in one read, in number and line order; read to the end
    // before writing (a PostgreSQL read row by row would be cut by a write).
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT h."傳票單號", h."合計", d."序", d."會計科目", d."科目名稱",
            d."金額", d."說明"
        FROM %1 h LEFT JOIN %2 d ON d."傳票單號" = h."傳票單號")")
                         .arg(db::ident(tables.header), db::ident(tables.lines)) +
                     where + QStringLiteral(R"( ORDER BY h."傳票單號", d."序")"),
                 args);
    // The join repeats the header on each of its lines, so a new voucher starts when the number
    // differs from the last one. This relies on the rows being ordered by number.
    QVector<CashVoucher> vouchers;
    while (q.next()) {
        const QString number = db::text(q, 0);
        if (vouchers.isEmpty() || vouchers.last().number != number)
            vouchers.append({number, {}, core::AmountText(db::val(q.value(1))), false, {}});
        // The left join leaves 序 null for a header that has no lines. Such a voucher stays in the
        // print with its cash row alone.
        if (q.value(2).isNull()) continue; // a voucher without lines
        // Sized in advance so cells can be set by column; the two class cells stay empty because
        // no side uses them.
        CashLineCells cells(CashLineColumns);
        cells[CashCode] = db::text(q, 3);
        cells[CashName] = db::text(q, 4);
        cells[CashAmount] = db::text(q, 5);
        cells[CashText] = db::text(q, 6);
        vouchers.last().lines << cells;
    }
    q.finish();
    QVector<PrintVoucher> printed;
    printed.reserve(vouchers.size());
    for (const CashVoucher& v : vouchers)
        printed << PrintVoucher{v.number, CashVoucherSides(kind, v)};
    FillPrintRows(printed, kCashVoucherLinesPerPage, PrintRowOrder::AsGiven);
    tx.commit();

    // 傳票查詢 / 傳票查詢_收入 over the rows just written, on this connection.
    QSqlQuery rows = db::exec(QStringLiteral(R"(SELECT r."傳票號碼", h."異動日期", r."會計科目", r."科目名稱",
            r."摘要", r."借方金額", r."貸方金額", h."合計"
        FROM %1 r LEFT JOIN %2 h ON h."傳票單號" = r."傳票號碼"
        ORDER BY r."傳票號碼", r."序")")
                                  .arg(work, db::ident(tables.header)));
    QVector<QStringList> out;
    const QString company = letterhead.CompanyName.trimmed();
    while (rows.next()) {
        const QString total = core::AmountText(db::val(rows.value(7)));
        out << QStringList{company,
                           {},
                           {},
                           {},
                           db::text(rows, 0),
                           db::text(rows, 1),
                           db::text(rows, 2),
                           db::text(rows, 3),
                           db::text(rows, 4),
                           db::text(rows, 5),
                           db::text(rows, 6),
                           total,
                           total};
    }
    return out;
}

} // namespace accounting
