#include "admin/default_tables_store.h"

#include "core/money.h"
#include "db/db.h"
#include "db/text_rule.h"

#include <cmath>
#include <functional>
#include <vector>

namespace admin {

namespace {
using db::text;

// Every row, read to the end before the same connection writes (PostgreSQL
// drops a result that is still being read when another statement runs).
std::vector<QStringList> readAll(const QString& sql, int columns) {
    std::vector<QStringList> rows;
    QSqlQuery q = db::exec(sql);
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row << text(q, i);
        rows.push_back(row);
    }
    return rows;
}
// A default row holding a control character (as an older release stored it) stops the import
// with the row named: its table and place.
void refuseNamed(const QString& table, int place, const std::function<void()>& write) {
    try {
        write();
    } catch (const db::ControlCharacterRefused& e) {
        throw db::Error(QStringLiteral("%1 第 %2 筆：%3").arg(table).arg(place).arg(e.message()));
    }
}
} // namespace

void ImportCuttingTables() {
    db::Transaction tx;
    db::exec(QStringLiteral(R"(DELETE FROM "開數計算系統")"));
    db::exec(QStringLiteral(R"(DELETE FROM "開數計算系統1")"));

    const auto cuts = readAll(
        QStringLiteral(
            R"(SELECT "開數", "附", "最大長", "最小長", "最大寬", "最小寬", "IMAGE" FROM "開數計算系統_預設" ORDER BY "代號")"),
        7);
    int code = 0;
    for (const QStringList& cut : cuts) {
        QVariantList row{QStringLiteral("%1").arg(++code, 5, 10, QLatin1Char('0'))};
        for (const QString& v : cut)
            row << v;
        refuseNamed(QStringLiteral("開數計算系統_預設"), code, [&] {
            db::exec(
                QStringLiteral(
                    R"(INSERT INTO "開數計算系統" ("代號", "開數", "附", "最大長", "最小長", "最大寬", "最小寬", "IMAGE")
                                  VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
                row);
        });
    }

    const auto sizes =
        readAll(QStringLiteral(R"(SELECT "序", "長", "寬", "備註" FROM "開數計算系統_預設1")"), 4);
    int place = 0;
    for (const QStringList& size : sizes) {
        // 序 is a whole position; a fractional text is taken to the nearest one.
        const auto position = qint64(std::llround(core::LeadingNumber(size[0])));
        refuseNamed(QStringLiteral("開數計算系統_預設1"), ++place, [&] {
            db::exec(QStringLiteral(
                         R"(INSERT INTO "開數計算系統1" ("序", "長", "寬", "備註") VALUES (?, ?, ?, ?))"),
                     {position, core::LeadingNumber(size[1]), core::LeadingNumber(size[2]), size[3]});
        });
    }
    tx.commit();
}

void ImportChartOfAccounts() {
    db::Transaction tx;
    db::exec(QStringLiteral(R"(DELETE FROM "會計科目資料")"));
    db::exec(QStringLiteral(R"(DELETE FROM "科目分類資料")"));
    db::exec(
        QStringLiteral(R"(INSERT INTO "會計科目資料" ("會計科目", "科目名稱", "分類代號", "科目分類", "借貸")
                              SELECT "會計科目", "科目名稱", "分類代號", "科目分類", "借貸" FROM "會計科目預設值")"));
    db::exec(QStringLiteral(R"(INSERT INTO "科目分類資料" ("分類代號", "分類說明")
                              SELECT "分類代號", "分類說明" FROM "科目分類預設值")"));
    tx.commit();
}

} // namespace admin
