#include "billing/statement_store.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"

namespace billing {

namespace {

QString statementOrderBy(const StatementRequest& r) {
    // Missing texts sort first on both backends.
    const QString date = QStringLiteral(R"(COALESCE("%1", ''))").arg(r.dateColumn());
    if (r.work == StatementWork::Finishing)
        return QStringLiteral(R"("客戶代號", "請款年月", %1, "訂單單號")").arg(date);
    const QString keys =
        r.byCustomerOrderNo ? QStringLiteral(R"(COALESCE("下單號碼", ''), %1)").arg(date) : date;
    return QStringLiteral(
               R"("客戶代號", "請款年月", %1, "訂單單號", COALESCE("列印順序", ''), COALESCE("序", 0))")
        .arg(keys);
}

// A bound empty bound must be the empty text: a null QString binds as NULL.
QString statementBound(const QString& text) {
    const QString t = text.trimmed();
    return t.isNull() ? QStringLiteral("") : t;
}

// Trimmed text of a first-row field; empty when the table has no row.
QString statementFieldText(QSqlQuery& q, const char* field) {
    return q.value(QString::fromUtf8(field)).toString().trimmed();
}

} // namespace

db::ListRows StatementRows(const StatementRequest& r) {
    const bool printing = r.work == StatementWork::Printing;
    const QString view = printing ? QStringLiteral("代工請款明細") : QStringLiteral("頭手請款明細");
    const QString rangeColumn =
        printing && !r.byMonth ? QStringLiteral("接單日期") : QStringLiteral("請款年月");
    QString sql =
        QStringLiteral(R"(SELECT * FROM "%1" WHERE "%2" BETWEEN ? AND ? AND "客戶代號" BETWEEN ? AND ?)")
            .arg(view, rangeColumn);
    if (printing && r.unbilledOnly) sql += QStringLiteral(R"( AND COALESCE("請款", '') = '')");
    sql += QStringLiteral(" ORDER BY ") + statementOrderBy(r);
    QSqlQuery q = db::exec(
        sql, {statementBound(r.dateFrom), r.dateUpper(), statementBound(r.customerFrom), r.customerUpper()});
    return db::ListRows::fromQuery(q);
}

void LoadStatementTexts(StatementRequest& r) {
    r.first = {};
    r.second = {};
    r.systemText.clear();
    r.remark.clear();
    r.settings = {};

    QSqlQuery c = db::exec(QStringLiteral(R"(SELECT * FROM "公司基本資料" LIMIT 1)"));
    if (c.next()) {
        r.first = {statementFieldText(c, "請款名稱"), statementFieldText(c, "公司地址"),
                   statementFieldText(c, "電話"), statementFieldText(c, "傳真")};
        r.systemText = statementFieldText(c, "系統設定");
    }
    QSqlQuery c1 = db::exec(QStringLiteral(R"(SELECT * FROM "公司基本資料1" LIMIT 1)"));
    if (c1.next())
        r.second = {statementFieldText(c1, "請款名稱"), statementFieldText(c1, "公司地址"),
                    statementFieldText(c1, "電話"), statementFieldText(c1, "傳真")};

    QSqlQuery s =
        db::exec(QStringLiteral(R"(SELECT "設定", "設定1", "上邊界", "下邊界" FROM "請款單設定" LIMIT 1)"));
    if (s.next()) {
        r.settings.arrangement = db::text(s, 0);
        r.settings.noSystemText = core::LeadingNumber(db::text(s, 1)) == 1;
        // An empty or non-numeric margin reads as 0.
        r.settings.marginTop = int(core::LeadingNumber(db::text(s, 2)));
        r.settings.marginBottom = int(core::LeadingNumber(db::text(s, 3)));
    }
    if (r.settings.noSystemText) r.systemText.clear();

    QSqlQuery m = db::exec(QStringLiteral(R"(SELECT "備註" FROM "請款備註預設" LIMIT 1)"));
    if (m.next()) r.remark = db::text(m, 0);
    r.printDate = core::TodayRocSlashed();
}

} // namespace billing
