#include "accounting/schema.h"

namespace accounting {

namespace {

// The expense and receipt vouchers are twins: the same header and line columns.
// Only the lines carry accounts; the cash side is the header's 合計 on 1101.
void registerCashVoucherPair(db::SchemaRegistry& registry, const QString& header, const QString& lines) {
    registry.table(header, QStringLiteral("CREATE TABLE \"%1\" ("
                                          "\"傳票單號\" TEXT PRIMARY KEY, "
                                          "\"異動日期\" TEXT, "
                                          "\"合計\" TEXT, "
                                          "\"審單\" TEXT)")
                               .arg(header));
    registry.index(QStringLiteral("CREATE INDEX \"ix_%1_異動日期\" ON \"%1\" (\"異動日期\")").arg(header));

    // Loading copies the columns in table order into the grid, so the order matters.
    registry.table(lines, QStringLiteral("CREATE TABLE \"%1\" ("
                                         "\"會計科目\" TEXT, "
                                         "\"科目名稱\" TEXT, "
                                         "\"金額\" TEXT, "
                                         "\"分類代號\" TEXT, "
                                         "\"科目分類\" TEXT, "
                                         "\"說明\" TEXT, "
                                         "\"傳票單號\" TEXT, "
                                         "\"序\" INTEGER)")
                              .arg(lines));
    registry.index(
        QStringLiteral("CREATE INDEX \"ix_%1_傳票單號_序\" ON \"%1\" (\"傳票單號\", \"序\")").arg(lines));
    registry.index(QStringLiteral("CREATE INDEX \"ix_%1_會計科目\" ON \"%1\" (\"會計科目\")").arg(lines));
    registry.documentKey(header, QStringLiteral("傳票單號"), header.left(4) + QStringLiteral("傳票"), {lines});
}

// The cash voucher lists read one row per line with its voucher's number and date.
void registerCashListView(db::SchemaRegistry& registry, const QString& view, const QString& header,
                          const QString& lines) {
    registry.view(view, QStringLiteral(R"sql(
        SELECT h."傳票單號", h."異動日期", d."序", d."會計科目", d."科目名稱", d."說明", d."金額"
        FROM "%1" h JOIN "%2" d ON d."傳票單號" = h."傳票單號")sql")
                            .arg(header, lines));
}

// Other income and indirect expenses share one shape; nothing in the system
// enters them, the monthly profit analysis only reads them.
void registerSideDocumentPair(db::SchemaRegistry& registry, const QString& header, const QString& lines) {
    registry.table(header, QStringLiteral("CREATE TABLE \"%1\" ("
                                          "\"單號\" TEXT, "
                                          "\"日期\" TEXT, "
                                          "\"合計\" DOUBLE PRECISION)")
                               .arg(header));
    registry.index(QStringLiteral("CREATE INDEX \"ix_%1_單號\" ON \"%1\" (\"單號\")").arg(header));
    registry.index(QStringLiteral("CREATE INDEX \"ix_%1_日期\" ON \"%1\" (\"日期\")").arg(header));

    registry.table(lines, QStringLiteral("CREATE TABLE \"%1\" ("
                                         "\"單號\" TEXT, "
                                         "\"科目\" TEXT, "
                                         "\"金額\" DOUBLE PRECISION, "
                                         "\"業務員代號\" TEXT, "
                                         "\"經辦\" TEXT)")
                              .arg(lines));
    registry.index(QStringLiteral("CREATE INDEX \"ix_%1_單號\" ON \"%1\" (\"單號\")").arg(lines));
    registry.index(QStringLiteral("CREATE INDEX \"ix_%1_業務員代號\" ON \"%1\" (\"業務員代號\")").arg(lines));
    registry.textFromStoredRows(header, QStringLiteral("nothing enters them but the conversion"));
    registry.textFromStoredRows(lines, QStringLiteral("nothing enters them but the conversion"));
    // No key holds the number one: older rows of one number are one document.
    registry.documentKey(header, QStringLiteral("單號"), header.left(4) + QStringLiteral("單"), {lines}, false);
}

// One row per posted side of every voucher, transfer and cash alike; the
// journal, the cash book, the ledgers and the statements all read it. 序/序1
// order a voucher as its form prints it: a receipt's cash row first, an
// expense's last (序 above any line number), a transfer line's debit before
// its credit. A transfer side without an account posts nothing.
const char* const kPostingLinesView = R"sql(
    SELECT d."借方代號" AS "會計科目", d."借方科目" AS "科目名稱", h."DATE" AS "日期",
           d."借方金額" AS "借方金額", '' AS "貸方金額", h."ID" AS "傳票單號", '3.轉帳' AS "類別",
           d."NO" AS "序", 1 AS "序1", d."說明" AS "說明", d."貸方說明" AS "貸方說明"
    FROM "轉帳傳票作業明細" d JOIN "轉帳傳票作業" h ON h."ID" = d."ID"
    WHERE COALESCE(TRIM(d."借方代號"), '') <> ''
    UNION ALL
    SELECT d."貸方代號", d."貸方科目", h."DATE", '', d."貸方金額", h."ID", '3.轉帳',
           d."NO", 2, d."貸方說明", d."貸方說明"
    FROM "轉帳傳票作業明細" d JOIN "轉帳傳票作業" h ON h."ID" = d."ID"
    WHERE COALESCE(TRIM(d."貸方代號"), '') <> ''
    UNION ALL
    SELECT '1101', '現金', h."異動日期", h."合計", '', h."傳票單號", '1.現收', 0, 0, '', ''
    FROM "現金收入資料" h
    UNION ALL
    SELECT d."會計科目", d."科目名稱", h."異動日期", '', d."金額", h."傳票單號", '1.現收',
           d."序", 0, d."說明", ''
    FROM "現金收入明細" d JOIN "現金收入資料" h ON h."傳票單號" = d."傳票單號"
    UNION ALL
    SELECT d."會計科目", d."科目名稱", h."異動日期", d."金額", '', h."傳票單號", '2.現支',
           d."序", 0, d."說明", ''
    FROM "現金支出明細" d JOIN "現金支出資料" h ON h."傳票單號" = d."傳票單號"
    UNION ALL
    SELECT '1101', '現金', h."異動日期", '', h."合計", h."傳票單號", '2.現支', 999999999, 0, '', ''
    FROM "現金支出資料" h)sql";

// The month sums of the posting lines, one row per account and month, so the
// statements reading months agree with those reading lines by construction.
const char* const kMonthlyBalancesView = R"sql(
    SELECT "會計科目", SUBSTR("日期", 1, 5) AS "年月",
           CAST(SUM(val("借方金額")) AS TEXT) AS "借方金額", CAST(SUM(val("貸方金額")) AS TEXT) AS "貸方金額"
    FROM "科目餘額表"
    GROUP BY "會計科目", SUBSTR("日期", 1, 5))sql";

// The journal is the posting lines in print order; its reader derives 類別1 and key值.
const char* const kJournalView = R"sql(
    SELECT "日期", "傳票單號", "類別", "序", "序1", "會計科目", "科目名稱", "說明", "借方金額", "貸方金額"
    FROM "科目餘額表")sql";

// The cash book: per cash movement the line on the other side of cash, with
// its own debit and credit. A transfer side on 1101 becomes a counter row that
// names the line's other side (1101 itself where that side is empty) and
// carries the amount on the opposite side, so that the book's balance stays
// 1101's balance in the ledgers.
const char* const kCashBookView = R"sql(
    SELECT h."異動日期" AS "日期", '1.現收' AS "類別", h."傳票單號" AS "傳票單號", d."序" AS "序",
           0 AS "序1", d."會計科目" AS "會計科目", d."科目名稱" AS "科目名稱", d."說明" AS "說明",
           '' AS "借方金額", d."金額" AS "貸方金額"
    FROM "現金收入明細" d JOIN "現金收入資料" h ON h."傳票單號" = d."傳票單號"
    UNION ALL
    SELECT h."異動日期", '2.現支', h."傳票單號", d."序", 0, d."會計科目", d."科目名稱", d."說明",
           d."金額", ''
    FROM "現金支出明細" d JOIN "現金支出資料" h ON h."傳票單號" = d."傳票單號"
    UNION ALL
    SELECT h."DATE", '3.轉帳', h."ID", d."NO", 1,
           CASE WHEN COALESCE(TRIM(d."貸方代號"), '') <> '' THEN d."貸方代號" ELSE '1101' END,
           CASE WHEN COALESCE(TRIM(d."貸方代號"), '') <> '' THEN d."貸方科目" ELSE '現金' END,
           CASE WHEN COALESCE(TRIM(d."貸方代號"), '') <> '' THEN d."貸方說明" ELSE d."說明" END,
           '', d."借方金額"
    FROM "轉帳傳票作業明細" d JOIN "轉帳傳票作業" h ON h."ID" = d."ID"
    WHERE d."借方代號" = '1101'
    UNION ALL
    SELECT h."DATE", '3.轉帳', h."ID", d."NO", 2,
           CASE WHEN COALESCE(TRIM(d."借方代號"), '') <> '' THEN d."借方代號" ELSE '1101' END,
           CASE WHEN COALESCE(TRIM(d."借方代號"), '') <> '' THEN d."借方科目" ELSE '現金' END,
           CASE WHEN COALESCE(TRIM(d."借方代號"), '') <> '' THEN d."說明" ELSE d."貸方說明" END,
           d."貸方金額", ''
    FROM "轉帳傳票作業明細" d JOIN "轉帳傳票作業" h ON h."ID" = d."ID"
    WHERE d."貸方代號" = '1101')sql";

} // namespace

void registerBookTables(db::SchemaRegistry& registry) {
    registerCashVoucherPair(registry, QStringLiteral("現金支出資料"), QStringLiteral("現金支出明細"));
    registerCashVoucherPair(registry, QStringLiteral("現金收入資料"), QStringLiteral("現金收入明細"));
    registerCashListView(registry, QStringLiteral("現金支出表"), QStringLiteral("現金支出資料"),
                         QStringLiteral("現金支出明細"));
    registerCashListView(registry, QStringLiteral("現金收入表"), QStringLiteral("現金收入資料"),
                         QStringLiteral("現金收入明細"));
    // Version 14 brings the two list views to databases made before them.
    registry.upgrade(14, QStringLiteral("現金收支表檢視"), [] {});

    registerSideDocumentPair(registry, QStringLiteral("其它收入資料"), QStringLiteral("其它收入明細"));
    registerSideDocumentPair(registry, QStringLiteral("間接費用資料"), QStringLiteral("間接費用明細"));

    registry.view(QStringLiteral("科目餘額表"), QString::fromUtf8(kPostingLinesView));
    registry.view(QStringLiteral("各月餘額表"), QString::fromUtf8(kMonthlyBalancesView));
    registry.view(QStringLiteral("日記帳"), QString::fromUtf8(kJournalView));
    registry.view(QStringLiteral("現金帳"), QString::fromUtf8(kCashBookView));
    // Version 15 brings the three book views to databases made before them.
    registry.upgrade(15, QStringLiteral("帳簿檢視"), [] {});

    // Ledger work tables: each run empties and refills them on its own station.
    registry.workTable(QStringLiteral("試算表_tmp"), QStringLiteral("CREATE TABLE \"試算表_tmp\" ("
                                                                    "\"會計科目\" TEXT, "
                                                                    "\"期初借方\" DOUBLE PRECISION, "
                                                                    "\"期初貸方\" DOUBLE PRECISION, "
                                                                    "\"本期借方\" DOUBLE PRECISION, "
                                                                    "\"本期貸方\" DOUBLE PRECISION)"));
    registry.workTable(QStringLiteral("總分類帳_tmp"), QStringLiteral("CREATE TABLE \"總分類帳_tmp\" ("
                                                                      "\"會計科目\" TEXT, "
                                                                      "\"期初餘額\" DOUBLE PRECISION, "
                                                                      "\"本期借方\" DOUBLE PRECISION, "
                                                                      "\"本期貸方\" DOUBLE PRECISION)"));
    registry.workTable(QStringLiteral("科目餘額表_tmp"), QStringLiteral("CREATE TABLE \"科目餘額表_tmp\" ("
                                                                        "\"會計科目\" TEXT, "
                                                                        "\"期初餘額\" DOUBLE PRECISION)"));
}

} // namespace accounting
