/*
 * Empties the voucher work table, reads the vouchers with their detail lines in one ordered query
 * and groups them in memory. Each voucher's sides then pass through accounting::VoucherPrintRows,
 * and the resulting rows are used twice: bound into multi-row inserts for the work table, and
 * turned into the report rows that are returned. Delete and inserts share one transaction, which
 * commits after the last short batch is flushed.
 */
#pragma once
// The transfer voucher print as it filled 傳票報表 before its rows went through
// db::RowInserter, for the journal benchmark to stand its figure beside: every
// value of 400 rows bound to one reused statement.

#include "accounting/voucher_print.h"
#include "core/money.h"
#include "db/db.h"
#include "db/schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace bench {

// Every transfer voucher's rows, as accounting::FillTransferVoucherPrint(All, …) returns them.
inline QVector<QStringList> NaiveFillTransferVoucherPrint(int linesPerPage) {
    using accounting::PrintRow;
    using accounting::PrintSide;
    constexpr int kRowsPerStatement = 400;
    db::Transaction tx;
    const QString work = db::workTable(QStringLiteral("傳票報表"));
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT h."ID", d."NO", d."借方代號", d."借方科目", d."借方金額", d."說明",
            d."貸方代號", d."貸方科目", d."貸方金額", d."貸方說明", h."DATE"
        FROM "轉帳傳票作業" h LEFT JOIN "轉帳傳票作業明細" d ON d."ID" = h."ID" ORDER BY h."ID", d."NO")"));
    struct Voucher {
        QString number, date;
        QVector<PrintSide> sides;
    };
    QVector<Voucher> vouchers;
    while (q.next()) {
        const QString id = db::text(q, 0);
        // Comparing with the last voucher alone is enough because the query orders by ID;
        // unordered rows would split a voucher in two. The date is kept only where the raw ID
        // equals its db::text form.
        if (vouchers.isEmpty() || id != vouchers.last().number)
            vouchers.append({id, q.value(0).toString() == id ? db::text(q, 10) : QString(), {}});
        QVector<PrintSide>& sides = vouchers.last().sides;
        // The LEFT JOIN gives a voucher without details one row with a null "NO"; the voucher
        // stays in the list with no sides.
        if (q.value(1).isNull()) continue;
        // One detail row yields up to two sides, debit before credit, and none where both codes
        // are empty.
        if (!db::text(q, 2).isEmpty())
            sides << PrintSide{db::text(q, 2), db::text(q, 3), db::text(q, 5), db::text(q, 4), false};
        if (!db::text(q, 6).isEmpty())
            sides << PrintSide{db::text(q, 6), db::text(q, 7), db::text(q, 9), db::text(q, 8), true};
    }
    q.finish();
    const QString company =
        db::scalar(QStringLiteral(R"(SELECT MIN("公司名稱") FROM "公司基本資料")")).toString().trimmed();

    std::optional<QSqlQuery> full;
    QVariantList args;
    // Counts rows, while args holds seven values for each; flush resets both together.
    int pending = 0;
    const auto insertSql = [&](int rows) {
        return QStringLiteral(
                   R"(INSERT INTO %1 ("傳票號碼", "序", "會計科目", "科目名稱", "摘要", "借方金額", "貸方金額") VALUES )")
                   .arg(work) +
               QStringList(rows, QStringLiteral("(?, ?, ?, ?, ?, ?, ?)")).join(QStringLiteral(", "));
    };
    // The row count is part of the SQL text, so only full batches can share the prepared
    // statement. With 950 rows it runs twice and the last 150 go through a one-off statement.
    const auto flush = [&] {
        if (pending == 0) return;
        if (pending < kRowsPerStatement) {
            db::exec(insertSql(pending), args);
        } else {
            if (!full) {
                full.emplace(db::connection());
                if (!full->prepare(insertSql(kRowsPerStatement))) throw db::Error(full->lastError().text());
            }
            for (int i = 0; i < args.size(); ++i)
                full->bindValue(i, args[i]);
            if (!full->exec()) throw db::Error(full->lastError().text());
        }
        args.clear();
        pending = 0;
    };
    // Qt binds a null QString as SQL NULL, so null texts are swapped for this non-null one.
    const QString empty = QStringLiteral("");
    const auto text = [&](const QString& t) { return t.isNull() ? empty : t.trimmed(); };
    QVector<QStringList> rows;
    for (const Voucher& v : vouchers) {
        QVector<PrintRow> printed = accounting::VoucherPrintRows(v.sides, linesPerPage);
        for (const PrintRow& r : printed) {
            const PrintSide& s = r.side;
            const bool blank = s.code.trimmed().isEmpty() && s.amount.trimmed().isEmpty();
            args << v.number << r.seq << text(s.code) << text(s.name) << text(s.text)
                 << (s.credit || blank ? empty : text(s.amount))
                 << (s.credit && !blank ? text(s.amount) : empty);
            if (++pending == kRowsPerStatement) flush();
        }
        // Sorted only after the insert loop, which takes the rows in the order VoucherPrintRows
        // gave them. Rows of equal seq keep that order.
        std::stable_sort(printed.begin(), printed.end(),
                         [](const PrintRow& a, const PrintRow& b) { return a.seq < b.seq; });
        // Totals cover the whole voucher and repeat on each of its returned rows. Rows without a
        // code are left out, and their amounts are blanked below to match.
        double debit = 0, credit = 0;
        for (const PrintRow& r : printed) {
            if (r.side.code.trimmed().isEmpty()) continue;
            (r.side.credit ? credit : debit) += db::val(r.side.amount.trimmed());
        }
        const QString debitText = core::AmountText(debit), creditText = core::AmountText(credit);
        for (const PrintRow& r : printed) {
            const PrintSide& s = r.side;
            const QString amount = s.code.trimmed().isEmpty() ? QString() : s.amount.trimmed();
            rows << QStringList{company,
                                {},
                                {},
                                {},
                                v.number,
                                v.date,
                                s.code.trimmed(),
                                s.name.trimmed(),
                                s.text.trimmed(),
                                s.credit ? QString() : amount,
                                s.credit ? amount : QString(),
                                debitText,
                                creditText};
        }
    }
    // Sends the last short batch; it has to come before the commit.
    flush();
    tx.commit();
    return rows;
}

} // namespace bench
