#include "accounting/ledger_books.h"

#include "db/db.h"
#include "db/schema.h"

namespace accounting {

LedgerRange MakeLedgerRange(const QString& dateFrom, const QString& dateTo, const QString& accountFrom,
                            const QString& accountTo, const QString& companyName) {
    LedgerRange r;
    r.PrintDateFrom = dateFrom.trimmed();
    r.PrintDateTo = dateTo.trimmed().isEmpty() ? kOpenDateEnd : dateTo.trimmed();
    r.PrintRangeFrom = accountFrom.trimmed();
    r.PrintRangeTo = accountTo.trimmed().isEmpty() ? kOpenAccountEnd : accountTo.trimmed();
    r.CompanyName = companyName.trimmed();
    return r;
}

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

ColumnSums::ColumnSums(QStringList columns) : columns_(std::move(columns)), sums_(columns_.size(), 0.0) {}

void ColumnSums::add(const std::function<QVariant(const QString& column)>& valueOf) {
    for (qsizetype i = 0; i < columns_.size(); ++i)
        sums_[i] += db::val(valueOf(columns_[i]));
}

ColumnSums SumsOf(const db::ListRows& rows, const QStringList& columns) {
    ColumnSums sums(columns);
    for (const QVariantList& r : rows.rows)
        sums.add([&](const QString& column) { return r.value(rows.columns.indexOf(column)); });
    return sums;
}

db::ListRows CashBookRows(const LedgerRange& range) {
    QSqlQuery q = db::exec(QStringLiteral(R"sql(
        SELECT "日期", "類別", "傳票單號", "序", "序1", "會計科目", "科目名稱", "說明", "借方金額", "貸方金額"
        FROM "現金帳"
        WHERE "日期" >= ? AND "日期" <= ?
        ORDER BY "日期", "類別", "傳票單號", "序", "序1")sql"),
                           {range.PrintDateFrom, range.PrintDateTo});
    return db::ListRows::fromQuery(q);
}

double CashOpeningBalance(const LedgerRange& range) {
    const QVariant sum = db::scalar(QStringLiteral(R"sql(
        SELECT SUM(val("貸方金額") - val("借方金額")) FROM "現金帳" WHERE "日期" < ?)sql"),
                                    {range.PrintDateFrom});
    return sum.isNull() ? 0.0 : sum.toDouble();
}

namespace {

// Runs a build in one transaction; a failure rolls back and is told as a build failure.
template <typename Body> void build(Body body) {
    try {
        db::Transaction tx;
        body();
        tx.commit();
    } catch (const LedgerBuildError&) {
        throw;
    } catch (const db::Error& e) {
        throw LedgerBuildError(e.message(), e.driverText(), e.nativeCode(), e.statement());
    }
}

} // namespace

void InsertOpeningBalances(const QString& table, const QString& from, const QStringList& zeroColumns) {
    QString columns, zeros;
    for (const QString& c : zeroColumns) {
        columns += QStringLiteral(", ") + db::ident(c);
        zeros += QStringLiteral(", 0");
    }
    // Balance-sheet accounts (1, 2, 3) carry their whole history; the others open each ROC year at 0.
    db::exec(QStringLiteral(R"sql(
        INSERT INTO %1 ("會計科目", "期初餘額"%2)
        SELECT b."會計科目",
               SUM(CASE WHEN TRIM(a."借貸") = '借方' THEN val(b."借方金額") - val(b."貸方金額")
                        ELSE val(b."貸方金額") - val(b."借方金額") END)%3
        FROM "科目餘額表" b LEFT JOIN "會計科目資料" a ON a."會計科目" = b."會計科目"
        WHERE b."日期" < ? AND (SUBSTR(b."會計科目", 1, 1) IN ('1', '2', '3') OR b."日期" >= ?)
        GROUP BY b."會計科目")sql")
                 .arg(table, columns, zeros),
             {from, from.left(3) + QStringLiteral("0101")});
}

void BuildTrialBalanceTable(const LedgerRange& range) {
    build([&] {
        const QString t = db::workTable(QStringLiteral("試算表_tmp"));
        db::exec(QStringLiteral("DELETE FROM %1").arg(t));
        db::exec(QStringLiteral(R"sql(
            INSERT INTO %1 ("會計科目", "期初借方", "期初貸方", "本期借方", "本期貸方")
            SELECT "會計科目", SUM(val("借方金額")), SUM(val("貸方金額")), 0, 0
            FROM "科目餘額表" WHERE "日期" < ? GROUP BY "會計科目")sql")
                     .arg(t),
                 {range.PrintDateFrom});
        db::exec(QStringLiteral(R"sql(
            INSERT INTO %1 ("會計科目", "期初借方", "期初貸方", "本期借方", "本期貸方")
            SELECT "會計科目", 0, 0, SUM(val("借方金額")), SUM(val("貸方金額"))
            FROM "科目餘額表" WHERE "日期" >= ? AND "日期" <= ? GROUP BY "會計科目")sql")
                     .arg(t),
                 {range.PrintDateFrom, range.PrintDateTo});
    });
}

db::ListRows TrialBalanceRows(const LedgerRange& range) {
    QSqlQuery q = db::exec(QStringLiteral(R"sql(
        SELECT "會計科目", "科目名稱", "期初借方", "期初貸方", "本期借方", "本期貸方",
               CASE WHEN "淨額" > 0 THEN "淨額" ELSE 0 END AS "期末借方",
               CASE WHEN "淨額" < 0 THEN -"淨額" ELSE 0 END AS "期末貸方"
        FROM (SELECT COALESCE(t."會計科目", '') AS "會計科目", MIN(a."科目名稱") AS "科目名稱",
                     SUM(t."期初借方") AS "期初借方", SUM(t."期初貸方") AS "期初貸方",
                     SUM(t."本期借方") AS "本期借方", SUM(t."本期貸方") AS "本期貸方",
                     ROUND(SUM(t."期初借方" - t."期初貸方" + t."本期借方" - t."本期貸方") * 10000) / 10000 AS "淨額"
              FROM %1 t LEFT JOIN "會計科目資料" a ON a."會計科目" = t."會計科目"
              WHERE COALESCE(t."會計科目", '') >= ? AND COALESCE(t."會計科目", '') <= ?
              GROUP BY COALESCE(t."會計科目", '')) s
        WHERE "期初借方" <> 0 OR "期初貸方" <> 0 OR "本期借方" <> 0 OR "本期貸方" <> 0 OR "淨額" <> 0
        ORDER BY "會計科目")sql")
                               .arg(db::workTable(QStringLiteral("試算表_tmp"))),
                           {range.PrintRangeFrom, range.PrintRangeTo});
    return db::ListRows::fromQuery(q);
}

void BuildGeneralLedgerTable(const LedgerRange& range) {
    build([&] {
        const QString t = db::workTable(QStringLiteral("總分類帳_tmp"));
        db::exec(QStringLiteral("DELETE FROM %1").arg(t));
        InsertOpeningBalances(t, range.PrintDateFrom, {QStringLiteral("本期借方"), QStringLiteral("本期貸方")});
        db::exec(QStringLiteral(R"sql(
            INSERT INTO %1 ("會計科目", "期初餘額", "本期借方", "本期貸方")
            SELECT "會計科目", 0, SUM(val("借方金額")), SUM(val("貸方金額"))
            FROM "科目餘額表" WHERE "日期" >= ? AND "日期" <= ? GROUP BY "會計科目")sql")
                     .arg(t),
                 {range.PrintDateFrom, range.PrintDateTo});
    });
}

db::ListRows GeneralLedgerRows(const LedgerRange& range) {
    QSqlQuery q = db::exec(QStringLiteral(R"sql(
        SELECT "會計科目", "科目名稱", "期初餘額", "借方金額", "貸方金額",
               "期初餘額" + CASE WHEN "借貸" = '借方' THEN "借方金額" - "貸方金額"
                                 ELSE "貸方金額" - "借方金額" END AS "餘額",
               CASE WHEN "借貸" = '借方' THEN "期初餘額" ELSE -"期初餘額" END AS "期初餘額1"
        FROM (SELECT t."會計科目", MIN(a."科目名稱") AS "科目名稱", MIN(TRIM(a."借貸")) AS "借貸",
                     SUM(t."期初餘額") AS "期初餘額", SUM(t."本期借方") AS "借方金額",
                     SUM(t."本期貸方") AS "貸方金額"
              FROM %1 t LEFT JOIN "會計科目資料" a ON a."會計科目" = t."會計科目"
              WHERE t."會計科目" >= ? AND t."會計科目" <= ? AND COALESCE(TRIM(t."會計科目"), '') <> ''
              GROUP BY t."會計科目") s
        ORDER BY "會計科目")sql")
                               .arg(db::workTable(QStringLiteral("總分類帳_tmp"))),
                           {range.PrintRangeFrom, range.PrintRangeTo});
    return db::ListRows::fromQuery(q);
}

void BuildOpeningBalanceTable(const LedgerRange& range) {
    build([&] {
        const QString t = db::workTable(QStringLiteral("科目餘額表_tmp"));
        db::exec(QStringLiteral("DELETE FROM %1").arg(t));
        InsertOpeningBalances(t, range.PrintDateFrom);
    });
}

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
