/*
 * Reads the rows of the accounting books for a range and prepares the work tables some of them
 * need. The journal and the cash book come straight from their tables. The trial balance, general
 * ledger and subsidiary ledger take two steps: a Build function fills a work table, then the
 * matching Rows function joins it with the chart of accounts. Build therefore has to run first,
 * with the same range. Amounts are added as exact decimals and become doubles only when stored or
 * handed out. Dates and account codes are compared as text.
 */
#include "accounting/ledger_books.h"

#include "db/bulk_insert.h"
#include "db/db.h"
#include "db/schema.h"

#include <QMap>
#include <QSqlQuery>
#include <vector>

namespace accounting {

LedgerRange MakeLedgerRange(const QString& dateFrom, const QString& dateTo, const QString& accountFrom,
                            const QString& accountTo, const QString& companyName) {
    LedgerRange r;
    r.PrintDateFrom = dateFrom.trimmed();
    // A blank upper end is replaced by an open one. A blank lower end can stay empty, because an
    // empty text sorts before every date or code.
    r.PrintDateTo = dateTo.trimmed().isEmpty() ? kOpenDateEnd : dateTo.trimmed();
    r.PrintRangeFrom = accountFrom.trimmed();
    r.PrintRangeTo = accountTo.trimmed().isEmpty() ? kOpenAccountEnd : accountTo.trimmed();
    r.CompanyName = companyName.trimmed();
    return r;
}

// Only the dates of the range apply here; the account range is ignored, so vouchers come out with
// all their lines. 類別1 is the last two characters of 類別: for a length of 4 it starts at position
// 3. The key joins the voucher number and the class, and COALESCE keeps a null in one from making
// the whole key null.
db::ListRows JournalRows(const LedgerRange& range) {
    QSqlQuery q = db::exec(QStringLiteral(R"sql(
        SELECT "日期", "傳票單號", "類別", "序", "序1", "會計科目", "科目名稱", "說明", "借方金額", "貸方金額",
               SUBSTR("類別", LENGTH("類別") - 1) AS "類別1",
               LTRIM(COALESCE("傳票單號", '')) || LTRIM(COALESCE("類別", '')) AS "key值"
        FROM "日記帳"
        WHERE "日期" >= ? AND "日期" <= ?
        ORDER BY "日期", "傳票單號", "類別", "序", "序1")sql"),
                           {range.PrintDateFrom, range.PrintDateTo});
    return db::ListRows::fromQuery(q);
}

// The argument has been moved from by the time sums_ is built, so the size is taken from columns_,
// which must be declared before sums_.
ColumnSums::ColumnSums(QStringList columns) : columns_(std::move(columns)), sums_(columns_.size()) {}

// Takes one row at a time and asks for each value by column name, so the caller is free to hold
// its row in any form.
void ColumnSums::add(const std::function<QVariant(const QString& column)>& valueOf) {
    for (qsizetype i = 0; i < columns_.size(); ++i)
        sums_[i] += core::Exact::stored(valueOf(columns_[i]));
}

ColumnSums SumsOf(const db::ListRows& rows, const QStringList& columns) {
    ColumnSums sums(columns);
    // A column that the rows lack has index -1, for which QList::value returns an empty QVariant
    // instead of failing.
    for (const QVariantList& r : rows.rows)
        sums.add([&](const QString& column) { return r.value(rows.columns.indexOf(column)); });
    return sums;
}

// Sorted by class before voucher number, the other way round from the journal, so each day's lines
// stand together by class.
db::ListRows CashBookRows(const LedgerRange& range) {
    QSqlQuery q = db::exec(QStringLiteral(R"sql(
        SELECT "日期", "類別", "傳票單號", "序", "序1", "會計科目", "科目名稱", "說明", "借方金額", "貸方金額"
        FROM "現金帳"
        WHERE "日期" >= ? AND "日期" <= ?
        ORDER BY "日期", "類別", "傳票單號", "序", "序1")sql"),
                           {range.PrintDateFrom, range.PrintDateTo});
    return db::ListRows::fromQuery(q);
}

// Works out the cash in hand before the first printed day: credit amounts count as received, debit
// amounts as paid. Credits of 500 and 300 with a debit of 200 give 600. The comparison is strict,
// because the first day's own lines are in CashBookRows and would otherwise count twice. With a
// blank start date no row is earlier and the balance is 0.
core::Exact CashOpeningBalance(const LedgerRange& range) {
    core::ExactSum received, paid;
    QSqlQuery q =
        db::exec(QStringLiteral(R"sql(SELECT "貸方金額", "借方金額" FROM "現金帳" WHERE "日期" < ?)sql"),
                 {range.PrintDateFrom});
    while (q.next()) {
        received.addStored(q.value(0));
        paid.addStored(q.value(1));
    }
    return received.value() - paid.value();
}

namespace {

// Runs a build in one transaction; a failure rolls back and is told as a build failure.
template <typename Body> void build(Body body) {
    try {
        db::Transaction tx;
        body();
        tx.commit();
    } catch (const LedgerBuildError&) {
        // This is already a build failure, so it passes unchanged instead of being wrapped again.
        throw;
    } catch (const db::Error& e) {
        // The driver's text, native code and statement are carried over, so the caller can still
        // report the database's own details.
        throw LedgerBuildError(e.message(), e.driverText(), e.nativeCode(), e.statement());
    }
}

} // namespace

namespace {

// Per account, its debit and credit amounts of 科目餘額表 summed on the digits over the rows
// `where` admits (on b, the lines, and a, the chart), with the account's 借貸.
struct AccountSums {
    core::ExactSum debit, credit;
    bool debitSide = false; // 借貸 "借方"
};
// The condition is inserted into the SQL text, so it must be a fixed string from the code, with
// its values passed in args. The left join keeps lines whose account is missing from the chart;
// having no 借貸, such an account is treated as a credit account.
QMap<QString, AccountSums> sumAccounts(const QString& where, const QVariantList& args) {
    QMap<QString, AccountSums> out;
    QSqlQuery q = db::exec(QStringLiteral(R"sql(
        SELECT b."會計科目", TRIM(a."借貸"), b."借方金額", b."貸方金額"
        FROM "科目餘額表" b LEFT JOIN "會計科目資料" a ON a."會計科目" = b."會計科目"
        WHERE %1)sql")
                               .arg(where),
                           args);
    while (q.next()) {
        // The first line of an account creates its entry with zero sums. QMap keeps the entries
        // sorted by account code, which is also the order in which the work rows are written.
        AccountSums& s = out[q.value(0).toString()];
        s.debitSide = q.value(1).toString() == u"借方";
        s.debit.addStored(q.value(2));
        s.credit.addStored(q.value(3));
    }
    return out;
}

void insertWorkRows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows) {
    // The first column is the account code as text and the rest are numbers. Each row must
    // therefore start with the code and hold one value per column.
    QStringList types(columns.size(), QStringLiteral("DOUBLE PRECISION"));
    types[0] = QStringLiteral("TEXT");
    db::RowInserter into(table, columns, types);
    for (const QVariantList& r : rows)
        into.add(r);
    // Has to follow the last add, so that rows still held by the inserter are written.
    into.finish();
}

} // namespace

// Adds one row per account with its balance before `from`. With 1130401, account 4101 counts only
// 1130101 to 1130331, while 1101 counts everything before 1130401. It deletes nothing, so the
// caller must have emptied the table.
void InsertOpeningBalances(const QString& table, const QString& from, const QStringList& zeroColumns) {
    db::workTable(table);
    // Balance-sheet accounts (1, 2, 3) carry their whole history; the others open each ROC year at 0.
    const QMap<QString, AccountSums> sums = sumAccounts(
        QStringLiteral(
            R"(b."日期" < ? AND (SUBSTR(b."會計科目", 1, 1) IN ('1', '2', '3') OR b."日期" >= ?))"),
        {from, from.left(3) + QStringLiteral("0101")});
    std::vector<QVariantList> rows;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        const core::Exact debit = it.value().debit.value(), credit = it.value().credit.value();
        // The balance is positive on the account's own side. Debits of 500 and credits of 200 give
        // 300 for a debit account and -300 for a credit account.
        QVariantList r{it.key(), (it.value().debitSide ? debit - credit : credit - debit).toDouble()};
        // Fills the caller's further columns with zeros, so these rows can later be summed with
        // the rows holding the period's amounts.
        for (qsizetype i = 0; i < zeroColumns.size(); ++i)
            r << 0.0;
        rows.push_back(r);
    }
    insertWorkRows(table, QStringList{QStringLiteral("會計科目"), QStringLiteral("期初餘額")} + zeroColumns,
                   rows);
}

void BuildTrialBalanceTable(const LedgerRange& range) {
    build([&] {
        const QString t = db::workTable(QStringLiteral("試算表_tmp"));
        // Clears the rows of an earlier build, which would otherwise be added to the new sums.
        db::exec(QStringLiteral("DELETE FROM %1").arg(t));
        const QStringList columns{QStringLiteral("會計科目"), QStringLiteral("期初借方"),
                                  QStringLiteral("期初貸方"), QStringLiteral("本期借方"),
                                  QStringLiteral("本期貸方")};
        std::vector<QVariantList> rows;
        // Here every account counts its whole history before the range, with no yearly restart as
        // in InsertOpeningBalances. Debits and credits stay apart, since the trial balance shows
        // both.
        const QMap<QString, AccountSums> before =
            sumAccounts(QStringLiteral(R"(b."日期" < ?)"), {range.PrintDateFrom});
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            rows.push_back({it.key(), it.value().debit.value().toDouble(),
                            it.value().credit.value().toDouble(), 0.0, 0.0});
        // An account with history and movement gets a second row here, with zeros in the opening
        // columns. Both ends of the period are included, and the opening stops just before it, so
        // no line is counted twice.
        const QMap<QString, AccountSums> within = sumAccounts(
            QStringLiteral(R"(b."日期" >= ? AND b."日期" <= ?)"), {range.PrintDateFrom, range.PrintDateTo});
        for (auto it = within.cbegin(); it != within.cend(); ++it)
            rows.push_back({it.key(), 0.0, 0.0, it.value().debit.value().toDouble(),
                            it.value().credit.value().toDouble()});
        insertWorkRows(QStringLiteral("試算表_tmp"), columns, rows);
    });
}

// The account range is applied here and not in the build, so one build can serve several account
// ranges for the same dates. Lines without an account are gathered under an empty code, which
// appears only when the range starts blank.
db::ListRows TrialBalanceRows(const LedgerRange& range) {
    // The four sums per account come from one row each of the work table (the other adds 0);
    // the closing side is worked out here, on the digits, to four places.
    QSqlQuery q = db::exec(QStringLiteral(R"sql(
        SELECT COALESCE(t."會計科目", '') AS "會計科目", MIN(a."科目名稱") AS "科目名稱",
               SUM(t."期初借方") AS "期初借方", SUM(t."期初貸方") AS "期初貸方",
               SUM(t."本期借方") AS "本期借方", SUM(t."本期貸方") AS "本期貸方"
        FROM %1 t LEFT JOIN "會計科目資料" a ON a."會計科目" = t."會計科目"
        WHERE COALESCE(t."會計科目", '') >= ? AND COALESCE(t."會計科目", '') <= ?
        GROUP BY COALESCE(t."會計科目", '')
        ORDER BY 1)sql")
                               .arg(db::workTable(QStringLiteral("試算表_tmp"))),
                           {range.PrintRangeFrom, range.PrintRangeTo});
    db::ListRows out;
    out.columns =
        QStringList{QStringLiteral("會計科目"), QStringLiteral("科目名稱"), QStringLiteral("期初借方"),
                    QStringLiteral("期初貸方"), QStringLiteral("本期借方"), QStringLiteral("本期貸方"),
                    QStringLiteral("期末借方"), QStringLiteral("期末貸方")};
    while (q.next()) {
        core::Exact s[4];
        for (int i = 0; i < 4; ++i)
            s[i] = core::Exact::stored(q.value(2 + i));
        // Debits count as plus and credits as minus. An opening of 100 and 30 with a period of 20
        // and 150 gives 100 - 30 + 20 - 150 = -60, which is a closing credit of 60.
        const core::Exact net = (s[0] - s[1] + s[2] - s[3]).rounded(4), zero;
        // Only an account with nothing in all four columns is dropped. One that opens with a debit
        // of 50 and is credited 50 closes at 0 but still prints.
        if (s[0].isZero() && s[1].isZero() && s[2].isZero() && s[3].isZero() && net.isZero()) continue;
        QVariantList row{q.value(0), q.value(1)};
        for (int i = 0; i < 4; ++i)
            row << q.value(2 + i);
        // At most one closing column is filled: a positive net goes to the debit side, a negative
        // one to the credit side with its sign turned.
        row << (net > zero ? net : zero).toDouble() << (net < zero ? -net : zero).toDouble();
        out.rows << row;
    }
    return out;
}

void BuildGeneralLedgerTable(const LedgerRange& range) {
    build([&] {
        const QString t = db::workTable(QStringLiteral("總分類帳_tmp"));
        db::exec(QStringLiteral("DELETE FROM %1").arg(t));
        // Comes after the delete and supplies the opening rows, with zeros for the period's
        // amounts.
        InsertOpeningBalances(QStringLiteral("總分類帳_tmp"), range.PrintDateFrom,
                              {QStringLiteral("本期借方"), QStringLiteral("本期貸方")});
        std::vector<QVariantList> rows;
        // Adds the period's amounts as separate rows with an opening of 0. An account may have an
        // opening row, a period row or both, and the grouping in GeneralLedgerRows joins them.
        const QMap<QString, AccountSums> within = sumAccounts(
            QStringLiteral(R"(b."日期" >= ? AND b."日期" <= ?)"), {range.PrintDateFrom, range.PrintDateTo});
        for (auto it = within.cbegin(); it != within.cend(); ++it)
            rows.push_back(
                {it.key(), 0.0, it.value().debit.value().toDouble(), it.value().credit.value().toDouble()});
        insertWorkRows(QStringLiteral("總分類帳_tmp"),
                       {QStringLiteral("會計科目"), QStringLiteral("期初餘額"), QStringLiteral("本期借方"),
                        QStringLiteral("本期貸方")},
                       rows);
    });
}

db::ListRows GeneralLedgerRows(const LedgerRange& range) {
    // Each account's balance is worked out here, on the digits, from its sums.
    QSqlQuery q = db::exec(QStringLiteral(R"sql(
        SELECT t."會計科目", MIN(a."科目名稱") AS "科目名稱", MIN(TRIM(a."借貸")) AS "借貸",
               SUM(t."期初餘額") AS "期初餘額", SUM(t."本期借方") AS "借方金額", SUM(t."本期貸方") AS "貸方金額"
        FROM %1 t LEFT JOIN "會計科目資料" a ON a."會計科目" = t."會計科目"
        WHERE t."會計科目" >= ? AND t."會計科目" <= ? AND COALESCE(TRIM(t."會計科目"), '') <> ''
        GROUP BY t."會計科目"
        ORDER BY 1)sql")
                               .arg(db::workTable(QStringLiteral("總分類帳_tmp"))),
                           {range.PrintRangeFrom, range.PrintRangeTo});
    db::ListRows out;
    out.columns =
        QStringList{QStringLiteral("會計科目"), QStringLiteral("科目名稱"), QStringLiteral("期初餘額"),
                    QStringLiteral("借方金額"), QStringLiteral("貸方金額"), QStringLiteral("餘額"),
                    QStringLiteral("期初餘額1")};
    while (q.next()) {
        // An account not found in the chart has no 借貸 and is handled as a credit account, the same
        // choice as in InsertOpeningBalances. The two must agree, or the opening would carry the
        // wrong sign.
        const bool debitSide = q.value(2).toString() == u"借方";
        const core::Exact opening = core::Exact::stored(q.value(3)), debit = core::Exact::stored(q.value(4)),
                          credit = core::Exact::stored(q.value(5));
        // The opening is already signed for the account's own side, so the movement is added in
        // the same sense. A debit account opening at 300 with debits of 100 and credits of 150
        // ends at 250.
        const core::Exact balance = opening + (debitSide ? debit - credit : credit - debit);
        // The last value restates the opening as debit minus credit, so a credit account's 300
        // becomes -300. In that form the openings of both kinds of account can be added together.
        out.rows << QVariantList{q.value(0),
                                 q.value(1),
                                 q.value(3),
                                 q.value(4),
                                 q.value(5),
                                 balance.toDouble(),
                                 (debitSide ? opening : -opening).toDouble()};
    }
    return out;
}

// Stores only the opening balances. The period's lines are read directly from 科目餘額表 by
// SubsidiaryLedgerRows, so this table needs no columns for them.
void BuildOpeningBalanceTable(const LedgerRange& range) {
    build([&] {
        const QString t = db::workTable(QStringLiteral("科目餘額表_tmp"));
        db::exec(QStringLiteral("DELETE FROM %1").arg(t));
        InsertOpeningBalances(QStringLiteral("科目餘額表_tmp"), range.PrintDateFrom);
    });
}

// Returns the single lines of the period, each with its account's opening balance repeated beside
// it. An account without earlier lines has a null opening, not 0, because of the left join. An
// account with an opening but no line in the period does not appear, and lines with both amounts
// zero are left out. The sorting by account and then date lets a reader carry a running balance
// from line to line.
db::ListRows SubsidiaryLedgerRows(const LedgerRange& range) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"sql(
        SELECT b."會計科目", COALESCE(a."科目名稱", b."科目名稱") AS "科目名稱", b."日期", b."傳票單號",
               b."類別", b."序", b."序1", b."說明", b."貸方說明", b."借方金額", b."貸方金額",
               o."期初餘額", TRIM(a."借貸") AS "借貸"
        FROM "科目餘額表" b
        LEFT JOIN %1 o ON o."會計科目" = b."會計科目"
        LEFT JOIN "會計科目資料" a ON a."會計科目" = b."會計科目"
        WHERE b."會計科目" >= ? AND b."會計科目" <= ? AND b."日期" >= ? AND b."日期" <= ?
          AND COALESCE(TRIM(b."會計科目"), '') <> ''
          AND (val(b."借方金額") <> 0 OR val(b."貸方金額") <> 0)
        ORDER BY b."會計科目", b."日期", b."傳票單號", b."類別", b."序", b."序1")sql")
                     .arg(db::workTable(QStringLiteral("科目餘額表_tmp"))),
                 {range.PrintRangeFrom, range.PrintRangeTo, range.PrintDateFrom, range.PrintDateTo});
    return db::ListRows::fromQuery(q);
}

} // namespace accounting
