/*
 * Inserts master rows with just the columns the lookup tests look at, and turns results and
 * expected code lists into string lists that compare directly.
 */
#pragma once
// Small master rows for the lookup tests.

#include "db/db.h"
#include "db/list_rows.h"

#include <QStringList>

namespace fixtures {

// Tests read the fixed values back: phone 02- plus the code, tax rate 5 and closing day 25.
inline void customer(const QString& code, const QString& shortName, const QString& mobile = {}) {
    db::exec(QStringLiteral(
                 R"(INSERT INTO "客戶資料" ("客戶代號", "客戶簡稱", "電話1", "行動電話", "發票稅率", "結帳日")
                               VALUES (?, ?, ?, ?, 5, '25'))"),
             {code, shortName, QStringLiteral("02-") + code, mobile});
}

// An omitted nature is stored as NULL, which the vendor search treats as having none.
inline void vendor(const QString& code, const QString& shortName, const QVariant& nature = QVariant(),
                   const QString& mobile = {}, double taxRate = 5) {
    db::exec(QStringLiteral(R"(INSERT INTO "廠商資料" ("廠商代號", "廠商簡稱", "性質", "行動電話", "發票稅率")
                               VALUES (?, ?, ?, ?, ?))"),
             {code, shortName, nature, mobile, taxRate});
}

// No leaving date means still employed.
inline void staff(const QString& code, const QString& name, const QVariant& left = QVariant(),
                  const QString& mobile = QStringLiteral("0912")) {
    db::exec(
        QStringLiteral(
            R"(INSERT INTO "業務資料" ("業務員代號", "業務員名稱", "離職日期", "行動電話") VALUES (?, ?, ?, ?))"),
        {code, name, left, mobile});
}

// Column `c` of every row.
inline QStringList column(const db::ListRows& rows, int c = 0) {
    QStringList out;
    for (const QVariantList& r : rows.rows)
        out << (r.value(c).isNull() ? QString() : r.value(c).toString());
    return out;
}

inline QStringList split(const char* codes) {
    const QString s = QString::fromUtf8(codes);
    // Splitting an empty string would give one empty entry, not an empty list.
    return s.isEmpty() ? QStringList() : s.split(u',');
}

} // namespace fixtures
