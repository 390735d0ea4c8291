#include "admin/default_tables.h"

#include "admin/default_tables_store.h"
#include "db/db.h"

namespace admin {

namespace {

const QString kDebit = QStringLiteral("借方");
const QString kCredit = QStringLiteral("貸方");

// The statements read classes 1x, 2x and 3x by their first digit and the profit
// classes 41 … 81 whole, so each section gets one class ending in 1.
const std::vector<DefaultAccountClass> kClasses{
    {QStringLiteral("11"), QStringLiteral("流動資產")},
    {QStringLiteral("21"), QStringLiteral("流動負債")},
    {QStringLiteral("31"), QStringLiteral("股東權益")},
    {QStringLiteral("41"), QStringLiteral("營業收入")},
    {QStringLiteral("51"), QStringLiteral("銷貨成本")},
    {QStringLiteral("61"), QStringLiteral("營業費用")},
    {QStringLiteral("71"), QStringLiteral("營業外收益")},
    {QStringLiteral("81"), QStringLiteral("營業外費用")},
};

DefaultAccount account(const char16_t* code, const char16_t* name, const QString& side) {
    DefaultAccount a;
    a.code = QString::fromUtf16(code);
    a.name = QString::fromUtf16(name);
    a.classCode = a.code.left(1) + QLatin1Char('1');
    for (const auto& c : kClasses)
        if (c.code == a.classCode) a.className = c.description;
    a.side = side;
    return a;
}

std::vector<DefaultAccount> buildChart() {
    return {
        account(u"1101", u"現金", kDebit),
        // The pay run falls back on this name when the chart lacks 1102.
        account(u"1102", u"銀行存款-交銀甲存", kDebit),
        account(u"1201", u"應收帳款", kDebit),
        account(u"1202", u"應收票據", kDebit),
        account(u"1301", u"進項稅額", kDebit),
        account(u"2201", u"應付帳款", kCredit),
        account(u"2203", u"應付票據", kCredit),
        account(u"2301", u"銷項稅額", kCredit),
        account(u"3211", u"累積盈虧", kCredit),
        account(u"3213", u"本期損益", kCredit),
        account(u"4101", u"銷貨收入", kCredit),
        account(u"4102", u"銷貨退回折讓", kDebit),
        account(u"5201", u"進貨", kDebit),
        account(u"5202", u"進貨退出折讓", kCredit),
        account(u"5203", u"進貨費用", kDebit),
        account(u"6201", u"薪資", kDebit),
    };
}

void fillDefaultTables() {
    db::Transaction tx;
    for (const auto& c : kClasses)
        db::exec(QStringLiteral(R"(INSERT INTO "科目分類預設值" ("分類代號", "分類說明") VALUES (?, ?))"),
                 {c.code, c.description});
    for (const auto& a : DefaultChartOfAccounts())
        db::exec(QStringLiteral(
                     R"(INSERT INTO "會計科目預設值" ("會計科目", "科目名稱", "分類代號", "科目分類", "借貸")
                                  VALUES (?, ?, ?, ?, ?))"),
                 {a.code, a.name, a.classCode, a.className, a.side});
    tx.commit();
}

} // namespace

const std::vector<DefaultAccount>& DefaultChartOfAccounts() {
    static const std::vector<DefaultAccount> chart = buildChart();
    return chart;
}

const std::vector<DefaultAccountClass>& DefaultAccountClasses() {
    return kClasses;
}

void registerDefaultTables(db::SchemaRegistry& registry) {
    registry.seed([] {
        fillDefaultTables();
        ImportChartOfAccounts();
    });
}

} // namespace admin
