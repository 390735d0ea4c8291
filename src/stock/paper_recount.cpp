#include "stock/paper_movement_store.h"

#include "core/money.h"
#include "db/bulk_update.h"
#include "db/db.h"

#include <QSqlQuery>
#include <vector>

namespace stock {

namespace {

// The kind of a row of `alias` as five comparable texts: trimmed, a missing
// value empty, and no customer for the shop's own paper.
QString kindColumns(const QString& alias) {
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral(R"(COALESCE(TRIM(%1"類別"), '') AS k1, COALESCE(TRIM(%1"紙品名稱"), '') AS k2,
        COALESCE(TRIM(%1"紙品尺寸"), '') AS k3, COALESCE(TRIM(%1"磅數"), '') AS k4,
        CASE WHEN TRIM(%1"類別") = '公司紙' THEN '' ELSE COALESCE(TRIM(%1"客戶代號"), '') END AS k5)")
        .arg(a);
}

// One grouped sum per kind of a movement table.
QString movementSums(const QString& table, const QString& quantity) {
    return QStringLiteral("SELECT %1, SUM(val(%2)) AS s FROM %3 GROUP BY 1, 2, 3, 4, 5")
        .arg(kindColumns({}), db::ident(quantity), db::ident(table));
}

// Code and recount of the 紙品資料 rows that `where` (on alias k) selects.
QString recountSql(const QString& where) {
    const QString join = QStringLiteral("x.k1 = k.k1 AND x.k2 = k.k2 AND x.k3 = k.k3 AND x.k4 = k.k4 AND x.k5 = k.k5");
    return QStringLiteral(R"(SELECT k.code, COALESCE(r.s, 0) - COALESCE(i.s, 0)
        FROM (SELECT p."紙品代號" AS code, %1 FROM "紙品資料" p) k
        LEFT JOIN (%2) r ON %3
        LEFT JOIN (%4) i ON %5
        %6)")
        .arg(kindColumns(QStringLiteral("p")), movementSums(QStringLiteral("紙品入庫"), QStringLiteral("入庫數量")),
             QString(join).replace(QStringLiteral("x."), QStringLiteral("r.")),
             movementSums(QStringLiteral("紙品出庫"), QStringLiteral("出庫數量")),
             QString(join).replace(QStringLiteral("x."), QStringLiteral("i.")), where);
}

// The stock texts of a recount: quantity, whole reams, sheets left over.
QVariantList stockRow(const QString& code, double sheets) {
    const Reams r = ReamsOf(sheets);
    return {code, core::AmountText(sheets), QString::number(r.reams), QString::number(r.sheets)};
}

// Locks the selected stock rows, recounts them and writes the result.
void rebuild(const QString& pWhere, const QString& kWhere, const QVariantList& args) {
    db::Transaction tx;
    db::exec(QStringLiteral(R"(SELECT p."紙品代號" FROM "紙品資料" p %1 ORDER BY p."紙品代號")").arg(pWhere) +
                 db::forUpdate(),
             args);
    QSqlQuery q = db::exec(recountSql(kWhere), args);
    std::vector<QVariantList> rows;
    while (q.next())
        rows.push_back(stockRow(q.value(0).toString(), q.value(1).toDouble()));
    q.finish();
    db::updateRows(QStringLiteral("紙品資料"), QStringLiteral("紙品代號"),
                   {QStringLiteral("庫存數量"), QStringLiteral("庫存令數"), QStringLiteral("庫存張數")}, rows);
    tx.commit();
}

const QString kKindMatch = QStringLiteral(R"(COALESCE(TRIM(%1"類別"), '') = ? AND COALESCE(TRIM(%1"紙品名稱"), '') = ?
    AND COALESCE(TRIM(%1"紙品尺寸"), '') = ? AND COALESCE(TRIM(%1"磅數"), '') = ?
    AND COALESCE(TRIM(%1"客戶代號"), '') = ?)");

} // namespace

double RecountPaperStock(const QString& paperCode) {
    QSqlQuery q = db::exec(recountSql(QStringLiteral("WHERE k.code = ?")), {paperCode});
    return q.next() ? q.value(1).toDouble() : 0.0;
}

void RebuildPaperStock() {
    rebuild({}, {}, {});
}

int RebuildPaperStockOfKind(const PaperKind& kind) {
    // A missing value is the empty text, never a NULL that matches nothing.
    const auto key = [](const QString& text) {
        return QVariant(text.trimmed().isNull() ? QStringLiteral("") : text.trimmed());
    };
    const QVariantList args{key(kind.category), key(kind.paperName), key(kind.paperSize), key(kind.weight),
                            key(kind.customerCode)};
    db::Transaction tx;
    const QString pWhere = QStringLiteral("WHERE ") + kKindMatch.arg(QStringLiteral("p."));
    const int rows =
        db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "紙品資料" p )") + pWhere, args).toInt();
    if (rows == 1) {
        rebuild(pWhere, QStringLiteral(R"(WHERE k.code IN (SELECT p."紙品代號" FROM "紙品資料" p %1))").arg(pWhere),
                args);
    } else if (rows > 1) {
        // Which of several rows holds the stock cannot be told: none does.
        db::exec(QStringLiteral(R"(UPDATE "紙品資料" SET "庫存數量" = '0', "庫存令數" = '0', "庫存張數" = '0' WHERE )") +
                     kKindMatch.arg(QString()),
                 args);
    }
    tx.commit();
    return rows;
}

} // namespace stock
