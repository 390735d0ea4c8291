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
}

} // namespace

void registerBookTables(db::SchemaRegistry& registry) {
    registerCashVoucherPair(registry, QStringLiteral("現金支出資料"), QStringLiteral("現金支出明細"));
    registerCashVoucherPair(registry, QStringLiteral("現金收入資料"), QStringLiteral("現金收入明細"));
    registerCashListView(registry, QStringLiteral("現金支出表"), QStringLiteral("現金支出資料"),
                         QStringLiteral("現金支出明細"));
    registerCashListView(registry, QStringLiteral("現金收入表"), QStringLiteral("現金收入資料"),
                         QStringLiteral("現金收入明細"));
    // Version 14 brings the two list views to databases made before them.
    registry.upgrade(14, [] {});

    registerSideDocumentPair(registry, QStringLiteral("其它收入資料"), QStringLiteral("其它收入明細"));
    registerSideDocumentPair(registry, QStringLiteral("間接費用資料"), QStringLiteral("間接費用明細"));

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
