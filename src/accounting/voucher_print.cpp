/*
 * Turns voucher sides into numbered print rows, padded with blanks to whole pages, and keeps them
 * in the station's work table. One numbering routine feeds both the table and the rows handed
 * back, so the two agree. For transfer vouchers the chosen headers and lines are read in full,
 * grouped by voucher, written in batches and returned with totals, all in one transaction. A
 * separate query builds rows of the same shape from whatever the table now holds.
 */
#include "accounting/voucher_print.h"

#include "core/money.h"
#include "db/bulk_insert.h"
#include "db/db.h"
#include "db/schema.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace accounting {

// The result is in input order with sort keys set, so a reader has to sort by seq to get debits,
// credits, blanks. Debit, credit, debit at 8 lines per page gives 1, 202, 3 and five blanks, 304
// to 308.
QVector<PrintRow> VoucherPrintRows(const QVector<PrintSide>& sides, int linesPerPage, PrintRowOrder order) {
    QVector<PrintRow> rows;
    const int printed = int(std::count_if(sides.begin(), sides.end(),
                                          [](const PrintSide& s) { return !s.code.trimmed().isEmpty(); }));
    const bool asGiven = order == PrintRowOrder::AsGiven;
    // A debit's number never exceeds the count of printed sides, so an offset of at least that
    // count puts each credit behind all debits. 250 sides give (250 + 99) / 100 * 100 = 300.
    const int creditOffset = asGiven ? 0 : printed <= 200 ? 200 : (printed + 99) / 100 * 100;
    const int blankOffset = asGiven ? 0 : creditOffset + 100;
    int n = 0;
    for (const PrintSide& s : sides) {
        // A transfer side without a code is no side; a cash line prints whatever it holds.
        if (!asGiven && s.code.trimmed().isEmpty()) continue;
        ++n;
        rows << PrintRow{s.credit ? n + creditOffset : n, s};
    }
    const int N = qMax(1, linesPerPage);
    // No sides at all still fills one page. Otherwise the last page is topped up: 11 rows at 8 per
    // page need (11 / 8 + 1) * 8 - 11 = 5 blanks, and 16 rows need none.
    const int blanks = n == 0 ? N : (n % N == 0 ? 0 : (n / N + 1) * N - n);
    for (int i = 0; i < blanks; ++i)
        rows << PrintRow{++n + blankOffset, {}};
    return rows;
}

namespace {

// This station's 傳票報表, made when missing.
QString printRowTable() {
    const QString name = QStringLiteral("傳票報表");
    db::workTable(name);
    return name;
}

// Rows for 傳票報表, sent many to a statement.
class PrintRowBatch {
public:
    // The name comes through printRowTable(), so the table exists before the inserter is built on
    // it.
    PrintRowBatch()
        : rows_(printRowTable(),
                {QStringLiteral("傳票號碼"), QStringLiteral("序"), QStringLiteral("會計科目"),
                 QStringLiteral("科目名稱"), QStringLiteral("摘要"), QStringLiteral("借方金額"),
                 QStringLiteral("貸方金額")},
                {QStringLiteral("TEXT"), QStringLiteral("INTEGER"), QStringLiteral("TEXT"),
                 QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("TEXT"),
                 QStringLiteral("TEXT")}) {}
    void add(const QString& voucherNumber, const QVector<PrintSide>& sides, int linesPerPage,
             PrintRowOrder order = PrintRowOrder::DebitsFirst) {
        const QString empty = QStringLiteral("");
        const auto text = [&](const QString& t) { return t.isNull() ? empty : t.trimmed(); };
        for (const PrintRow& r : VoucherPrintRows(sides, linesPerPage, order)) {
            const PrintSide& s = r.side;
            // A cash line without a code but with an amount is not blank and keeps its amount. The
            // amount goes into one of the two columns by side, and the other gets empty text.
            const bool blank = s.code.trimmed().isEmpty() && s.amount.trimmed().isEmpty();
            rows_.add({voucherNumber, r.seq, text(s.code), text(s.name), text(s.text),
                       s.credit || blank ? empty : text(s.amount),
                       s.credit && !blank ? text(s.amount) : empty});
        }
    }
    // Called after the last add() and ahead of the commit, so that rows still held back get into
    // the same transaction.
    void flush() { rows_.finish(); }

private:
    db::RowInserter rows_;
};

} // namespace

void FillPrintRows(const QString& voucherNumber, const QVector<PrintSide>& sides, int linesPerPage,
                   PrintRowOrder order) {
    // Rows are added to what the table holds; emptying it first is left to the caller.
    PrintRowBatch batch;
    batch.add(voucherNumber, sides, linesPerPage, order);
    batch.flush();
}

void FillPrintRows(const QVector<PrintVoucher>& vouchers, int linesPerPage, PrintRowOrder order) {
    PrintRowBatch batch;
    for (const PrintVoucher& v : vouchers)
        batch.add(v.number, v.sides, linesPerPage, order);
    batch.flush();
}

// The outer join keeps rows whose number has no transfer voucher header; their date comes out
// empty.
QVector<QStringList> TransferVoucherPrintQuery() {
    const QString work = db::workTable(QStringLiteral("傳票報表"));
    // One sorted pass; each voucher's totals are summed here on the amounts' digits.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT
            (SELECT MIN("公司名稱") FROM "公司基本資料"), '', '', '',
            r."傳票號碼", h."DATE", r."會計科目", r."科目名稱", r."摘要", r."借方金額", r."貸方金額"
        FROM %1 r LEFT JOIN "轉帳傳票作業" h ON h."ID" = r."傳票號碼"
        ORDER BY r."傳票號碼", r."序")")
                               .arg(work));
    QVector<QStringList> rows;
    QVector<QVariant> numbers;
    // Totals are known only once the last row is read, so they are appended in a second pass. The
    // key is the raw number, not db::text's form of it, and is kept per row in `numbers`.
    QHash<QString, std::pair<core::ExactSum, core::ExactSum>> totals;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < 11; ++i)
            row << db::text(q, i);
        rows << row;
        numbers << q.value(4);
        auto& [debit, credit] = totals[q.value(4).toString()];
        debit.addStored(q.value(9));
        credit.addStored(q.value(10));
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto& [debit, credit] = totals[numbers[i].toString()];
        rows[i] << core::AmountText(debit.value()) << core::AmountText(credit.value());
    }
    return rows;
}

QVector<QStringList> FillTransferVoucherPrint(VoucherPrintChoice choice, const QString& single,
                                              const QString& from, const QString& to, int linesPerPage) {
    db::Transaction tx;
    const QString work = db::workTable(QStringLiteral("傳票報表"));
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    QString where;
    QVariantList args;
    if (choice == VoucherPrintChoice::Single) {
        where = QStringLiteral(R"( WHERE h."ID" = ?)");
        args << single.trimmed();
    } else if (choice == VoucherPrintChoice::Range) {
        where = QStringLiteral(R"( WHERE h."ID" >= ? AND h."ID" <= ?)");
        args << from.trimmed() << to.trimmed();
    }
    // Headers and lines in one read, in voucher and line order.
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT h."ID", d."NO", d."借方代號", d."借方科目", d."借方金額", d."說明",
            d."貸方代號", d."貸方科目", d."貸方金額", d."貸方說明", h."DATE"
        FROM "轉帳傳票作業" h LEFT JOIN "轉帳傳票作業明細" d ON d."ID" = h."ID")") +
                     where + QStringLiteral(R"( ORDER BY h."ID", d."NO")"),
                 args);
    // Read to the end before writing: a statement run meanwhile would cut a
    // PostgreSQL read that goes row by row.
    struct Voucher {
        QString number, date;
        QVector<PrintSide> sides; // in line order, each line's debit before its credit
    };
    QVector<Voucher> vouchers;
    while (q.next()) {
        const QString id = db::text(q, 0);
        // Comparing with the last voucher alone is enough because the query is sorted by ID.
        if (vouchers.isEmpty() || id != vouchers.last().number) {
            // The print joins the header by the number as written to the work table.
            const bool exact = q.value(0).toString() == id;
            vouchers.append({id, exact ? db::text(q, 10) : QString(), {}});
        }
        QVector<PrintSide>& sides = vouchers.last().sides;
        if (q.value(1).isNull()) continue; // a voucher without lines
        // PrintSide takes the description before the amount, hence column 5 ahead of column 4. A
        // line can yield two sides, one or none.
        if (!db::text(q, 2).isEmpty())
            sides << PrintSide{db::text(q, 2), db::text(q, 3), db::text(q, 5), db::text(q, 4), false};
        if (!db::text(q, 6).isEmpty())
            sides << PrintSide{db::text(q, 6), db::text(q, 7), db::text(q, 9), db::text(q, 8), true};
    }
    q.finish();
    const QString company =
        db::scalar(QStringLiteral(R"(SELECT MIN("公司名稱") FROM "公司基本資料")")).toString().trimmed();

    // The rows of 傳票查詢_轉帳 made here as the work table is filled: each voucher's rows
    // in 序 order with its totals, instead of reading them back with a sum per row.
    PrintRowBatch batch;
    QVector<QStringList> rows;
    // A voucher without sides still prints, as one page of blank rows.
    for (const Voucher& v : vouchers) {
        batch.add(v.number, v.sides, linesPerPage);
        // The arguments are those batch.add() uses, so these rows match the table's; sorting by
        // seq stands in for the query's ORDER BY.
        QVector<PrintRow> printed = VoucherPrintRows(v.sides, linesPerPage);
        std::stable_sort(printed.begin(), printed.end(),
                         [](const PrintRow& a, const PrintRow& b) { return a.seq < b.seq; });
        core::ExactSum debit, credit;
        for (const PrintRow& r : printed) {
            if (r.side.code.trimmed().isEmpty()) continue;
            (r.side.credit ? credit : debit).addStored(r.side.amount.trimmed());
        }
        const QString debitText = core::AmountText(debit.value()),
                      creditText = core::AmountText(credit.value());
        for (const PrintRow& r : printed) {
            const PrintSide& s = r.side;
            const bool blank = s.code.trimmed().isEmpty();
            const QString amount = blank ? QString() : s.amount.trimmed();
            // The order has to match the column positions the voucher layouts read, with three
            // empty places after the company.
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
    batch.flush();
    tx.commit();
    return rows;
}

} // namespace accounting
