#include "stock/paper_movement_store.h"

#include "core/money.h"
#include "db/bulk_update.h"
#include "db/db.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <optional>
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

// The kind of a row as kindColumns gives it, as one key.
QString kindKey(const QSqlQuery& q, int first) {
    QStringList k;
    for (int i = first; i < first + 5; ++i)
        k << q.value(i).toString();
    return k.join(QChar(0x1f));
}

// The 紙品資料 rows that `condition` (on alias k, empty for all) selects: code and kind.
QString stockRowsSql(const QString& condition) {
    return QStringLiteral(R"(SELECT k.code, k.k1, k.k2, k.k3, k.k4, k.k5
        FROM (SELECT p."紙品代號" AS code, %1 FROM "紙品資料" p) k %2)")
        .arg(kindColumns(QStringLiteral("p")), condition.isEmpty() ? QString() : QStringLiteral("WHERE ") + condition);
}

// The movements of a table, kind and quantity as stored: of one kind (its five texts bound),
// or of every kind.
QString movementRowsSql(const QString& table, const QString& quantity, bool oneKind) {
    return QStringLiteral("SELECT * FROM (SELECT %1, %2 AS q FROM %3) m%4")
        .arg(kindColumns({}), db::ident(quantity), db::ident(table),
             oneKind ? QStringLiteral(" WHERE m.k1 = ? AND m.k2 = ? AND m.k3 = ? AND m.k4 = ? AND m.k5 = ?")
                     : QString());
}

// Each kind's movements summed on their digits: receipts in, issues out.
void addMovements(QHash<QString, core::Exact>& sums, const QString& table, const QString& quantity, bool out,
                  const std::optional<QString>& kind) {
    QVariantList args;
    if (kind)
        for (const QString& k : kind->split(QChar(0x1f)))
            args << (k.isNull() ? QStringLiteral("") : k); // never NULL, which matches nothing
    QSqlQuery q = db::exec(movementRowsSql(table, quantity, kind.has_value()), args);
    while (q.next()) {
        const core::Exact n = core::Exact::stored(q.value(5));
        sums[kindKey(q, 0)] += out ? -n : n;
    }
}

// Code and recount of the 紙品資料 rows that `condition` (on alias k, empty for every row)
// selects: its receipts less its issues, worked out in decimal.
std::vector<std::pair<QString, core::Exact>> recount(const QString& condition, const QVariantList& args) {
    QSqlQuery rows = db::exec(stockRowsSql(condition), args);
    std::vector<std::pair<QString, QString>> kinds;
    while (rows.next())
        kinds.emplace_back(rows.value(0).toString(), kindKey(rows, 1));
    rows.finish();
    QHash<QString, core::Exact> sums;
    const auto add = [&sums](const std::optional<QString>& kind) {
        addMovements(sums, QStringLiteral("紙品入庫"), QStringLiteral("入庫數量"), false, kind);
        addMovements(sums, QStringLiteral("紙品出庫"), QStringLiteral("出庫數量"), true, kind);
    };
    if (condition.isEmpty()) {
        add(std::nullopt);
    } else {
        QSet<QString> done;
        for (const auto& [code, kind] : kinds)
            if (!done.contains(kind)) {
                done.insert(kind);
                add(kind);
            }
    }
    std::vector<std::pair<QString, core::Exact>> out;
    for (const auto& [code, kind] : kinds)
        out.emplace_back(code, sums.value(kind));
    return out;
}

// The stock texts of a recount: quantity, whole reams, sheets left over.
QVariantList stockRow(const QString& code, const core::Exact& sheets) {
    const Reams r = ReamsOf(sheets);
    return {code, core::AmountText(sheets), QString::number(r.reams), QString::number(r.sheets)};
}

// Locks the selected stock rows, recounts them and writes the result.
void rebuild(const QString& pWhere, const QString& kCondition, const QVariantList& args) {
    db::Transaction tx;
    db::exec(QStringLiteral(R"(SELECT p."紙品代號" FROM "紙品資料" p %1 ORDER BY p."紙品代號")").arg(pWhere) +
                 db::forUpdate(),
             args);
    std::vector<QVariantList> rows;
    for (const auto& [code, sheets] : recount(kCondition, args))
        rows.push_back(stockRow(code, sheets));
    db::updateRows(QStringLiteral("紙品資料"), QStringLiteral("紙品代號"),
                   {QStringLiteral("庫存數量"), QStringLiteral("庫存令數"), QStringLiteral("庫存張數")}, rows);
    tx.commit();
}

const QString kKindMatch = QStringLiteral(R"(COALESCE(TRIM(%1"類別"), '') = ? AND COALESCE(TRIM(%1"紙品名稱"), '') = ?
    AND COALESCE(TRIM(%1"紙品尺寸"), '') = ? AND COALESCE(TRIM(%1"磅數"), '') = ?
    AND COALESCE(TRIM(%1"客戶代號"), '') = ?)");

} // namespace

double RecountPaperStock(const QString& paperCode) {
    const auto counted = recount(QStringLiteral("k.code = ?"), {paperCode});
    return counted.empty() ? 0.0 : counted.front().second.toDouble();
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
        rebuild(pWhere, QStringLiteral(R"(k.code IN (SELECT p."紙品代號" FROM "紙品資料" p %1))").arg(pWhere), args);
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
