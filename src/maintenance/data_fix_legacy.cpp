// Fix 1: the values older versions stored, brought into today's forms.

#include "maintenance/data_fixes.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "payroll/employee_subrecords.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace maintenance {

namespace {

enum class Rows {
    Equal, // `match` in whereColumn (the column itself when none is named)
    Empty, // Null or the empty text
    Null,
    Delete, // whole rows whose whereColumn is `match`
};

struct LegacyStatement {
    const char16_t* table;
    const char16_t* column;
    Rows rows;
    const char16_t* match;
    const char16_t* value; // nullptr: the bank account's name
    const char16_t* whereColumn = nullptr;
};

// In this order; each sees what the ones before it wrote.
const LegacyStatement kStatements[] = {
    {u"訂單作業", u"項目", Rows::Equal, u"頭手", u"加工"},
    {u"訂單作業", u"項目", Rows::Empty, nullptr, u"印工"},
    {u"訂單作業", u"印工批價", Rows::Empty, nullptr, u"N"},
    {u"訂單作業", u"頭手批價", Rows::Empty, nullptr, u"N"},
    {u"員工資料", u"特休天數", Rows::Empty, nullptr, u"0"},
    {u"員工資料", u"已休天數", Rows::Empty, nullptr, u"0"},
    {u"訂單作業", u"審單", Rows::Null, nullptr, u""},
    {u"廠商資料", u"性質", Rows::Null, nullptr, u""},
    {u"客戶單價明細", u"數量1", Rows::Empty, nullptr, u"0"},
    {u"客戶單價明細", u"數量2", Rows::Empty, nullptr, u"0"},
    {u"訂單作業", u"紙到", Rows::Equal, u"Y", u"V"},
    {u"訂單作業", u"紙到", Rows::Equal, u"N", u""},
    {u"訂單作業", u"版到", Rows::Equal, u"Y", u"V"},
    {u"訂單作業", u"版到", Rows::Equal, u"N", u""},
    {u"訂單作業", u"看印", Rows::Equal, u"Y", u"V"},
    {u"訂單作業", u"看印", Rows::Equal, u"N", u""},
    {u"訂單印工", u"送貨日期", Rows::Null, nullptr, u""},
    {u"片語資料", nullptr, Rows::Delete, u"P-加工製程", nullptr, u"類別"},
    {u"轉帳傳票作業", u"審單", Rows::Equal, u"Y", u"V"},
    {u"轉帳傳票作業", u"審單", Rows::Equal, u"N", u""},
    {u"現金收入資料", u"審單", Rows::Equal, u"Y", u"V"},
    {u"現金收入資料", u"審單", Rows::Equal, u"N", u""},
    {u"現金支出資料", u"審單", Rows::Equal, u"Y", u"V"},
    {u"現金支出資料", u"審單", Rows::Equal, u"N", u""},
    {u"紙品出庫", u"客戶代號", Rows::Equal, u"公司紙", u"", u"類別"},
    {u"客戶資料", u"現金折扣率", Rows::Empty, nullptr, u"100"},
    {u"材料入庫資料", u"借方會計科目", Rows::Empty, nullptr, u"5201"},
    {u"材料入庫資料", u"借方科目名稱", Rows::Empty, nullptr, u"進貨"},
    {u"材料入庫資料", u"貸方會計科目", Rows::Empty, nullptr, u"2201"},
    {u"材料入庫資料", u"貸方科目名稱", Rows::Empty, nullptr, u"應付帳款"},
    {u"發薪資料", u"借方會計科目", Rows::Empty, nullptr, u"6201"},
    {u"發薪資料", u"借方科目名稱", Rows::Empty, nullptr, u"薪資"},
    {u"發薪資料", u"貸方會計科目", Rows::Empty, nullptr, u"1102"},
    {u"發薪資料", u"貸方科目名稱", Rows::Empty, nullptr, nullptr},
    {u"片語資料", nullptr, Rows::Delete, u"L-備用", nullptr, u"類別"},
};

QString str(const char16_t* s) {
    return s ? QString::fromUtf16(s) : QString();
}

// The condition of a statement's rows and its value, bound in that order.
QString rowsCondition(const LegacyStatement& s, QVariantList* args) {
    const QString column = s.column ? db::ident(str(s.column)) : QString();
    const QString where = db::ident(s.whereColumn ? str(s.whereColumn) : str(s.column));
    switch (s.rows) {
    case Rows::Equal:
        *args << str(s.match);
        if (!s.whereColumn) return where + QStringLiteral(" = ?");
        // Chosen by another column: rows that already hold the value are left as they are.
        *args << str(s.value);
        return QStringLiteral("%1 = ? AND (%2 IS NULL OR %2 <> ?)").arg(where, column);
    case Rows::Delete:
        *args << str(s.match);
        return where + QStringLiteral(" = ?");
    case Rows::Empty:
        return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column);
    case Rows::Null:
        return column + QStringLiteral(" IS NULL");
    }
    return {};
}

// The statements of one table as one pass over it, so that every row is rewritten
// once. For one column the statements' rows are apart (no value one writes is one
// that a later one looks for), so the first condition that holds decides.
void runStatements(const std::vector<const LegacyStatement*>& group, const QString& bankName) {
    const LegacyStatement& first = *group.front();
    const QString table = db::ident(str(first.table));
    if (first.rows == Rows::Delete) {
        QVariantList args;
        const QString where = rowsCondition(first, &args);
        db::exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where), args);
        return;
    }
    QStringList columns, sets, conditions;
    QList<QVariantList> setArgs;
    QVariantList whereArgs;
    for (const LegacyStatement* s : group) {
        const QString column = db::ident(str(s->column));
        qsizetype at = columns.indexOf(column);
        if (at < 0) {
            columns << column;
            sets << QString();
            setArgs << QVariantList();
            at = columns.size() - 1;
        }
        QVariantList args;
        const QString condition = rowsCondition(*s, &args);
        sets[at] += QStringLiteral(" WHEN %1 THEN ?").arg(condition);
        setArgs[at] += args;
        setArgs[at] << (s->value ? str(s->value) : bankName);
        conditions << condition;
        whereArgs += args;
    }
    QStringList assignments;
    QVariantList args;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        assignments << QStringLiteral("%1 = CASE%2 ELSE %1 END").arg(columns[i], sets[i]);
        args += setArgs[i];
    }
    db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                 .arg(table, assignments.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" OR "))),
             args + whereArgs);
}

// Runs the statements table by table, in the order the tables first come: the
// statements of different tables touch nothing of each other, so only the order
// within one table counts, and that is kept.
void runLegacyStatements(const QString& bankName) {
    std::vector<std::vector<const LegacyStatement*>> groups;
    for (const LegacyStatement& s : kStatements) {
        auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
            return g.front()->rows != Rows::Delete && s.rows != Rows::Delete &&
                   str(g.front()->table) == str(s.table);
        });
        if (same == groups.end())
            groups.push_back({&s});
        else
            same->push_back(&s);
    }
    for (const auto& group : groups)
        runStatements(group, bankName);
}

QString bankAccountName() {
    const QString name =
        db::scalar(QStringLiteral(R"(SELECT "科目名稱" FROM "會計科目資料" WHERE "會計科目" = '1102')"))
            .toString()
            .trimmed();
    return name.isEmpty() ? QStringLiteral("銀行存款-交銀甲存") : name;
}

void addDownstreamPhrase() {
    if (db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "片語資料" WHERE "代號" = 'K-015')")).toInt() > 0)
        return;
    db::exec(QStringLiteral(R"(INSERT INTO "片語資料" ("代號", "類別", "內容", "備註") VALUES (?, ?, ?, ?))"),
             {QStringLiteral("K-015"), QStringLiteral("K-項目"), QStringLiteral("下游"), QVariant()});
}

// The master's granted and taken days become a yearly record of this year, when
// the employee has none; an employee with records keeps the master's figures.
void moveAnnualLeave() {
    struct Master {
        QVariant key;
        QString code, granted, taken;
    };
    std::vector<Master> masters;
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "員工代號", "特休天數", "已休天數" FROM "員工資料" ORDER BY "員工代號")"));
    while (q.next())
        if (core::LeadingNumber(core::ValueText(q.value(1))) != 0)
            masters.push_back({q.value(0), db::text(q, 0), db::text(q, 1), db::text(q, 2)});
    q.finish();
    const QString year = core::TodayRoc().left(3);
    for (const Master& m : masters) {
        if (db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "員工特休" WHERE TRIM("員工代號") = ?)"),
                       {m.code})
                .toInt() > 0)
            continue;
        db::exec(
            QStringLiteral(R"(INSERT INTO "員工特休" ("員工代號", "年度", "特休天數", "已休天數", "剩餘天數")
            VALUES (?, ?, ?, ?, ?))"),
            {m.code, year, m.granted, m.taken, payroll::RemainingLeaveDays(m.granted, m.taken)});
        db::exec(QStringLiteral(
                     R"(UPDATE "員工資料" SET "特休天數" = '0', "已休天數" = '0' WHERE "員工代號" = ?)"),
                 {m.key});
    }
}

// Vendor lines without a billing month take the month their order came in.
void fillVendorLineMonths() {
    db::exec(QStringLiteral(R"(UPDATE "訂單明細" SET "請款年月" =
            (SELECT SUBSTR(COALESCE(TRIM(o."接單日期"), ''), 1, 5) FROM "訂單作業" o
             WHERE o."訂單單號" = TRIM("訂單明細"."訂單單號"))
        WHERE TRIM("廠商代號") <> '' AND ("請款年月" IS NULL OR "請款年月" = '')
          AND EXISTS (SELECT 1 FROM "訂單作業" o WHERE o."訂單單號" = TRIM("訂單明細"."訂單單號")))"));
}

} // namespace

bool NormalizeLegacyValues() {
    return detail::runFix(1, [] {
        runLegacyStatements(bankAccountName());
        addDownstreamPhrase();
        moveAnnualLeave();
        fillVendorLineMonths();
    });
}

} // namespace maintenance
