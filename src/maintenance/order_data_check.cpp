#include "maintenance/order_data_check.h"

#include "billing/receivable_ledger.h"
#include "core/money.h"
#include "core/text.h"
#include "db/bulk_update.h"
#include "db/db.h"
#include "db/locks.h"
#include "db/numbering.h"
#include "maintenance/site_fixes.h"
#include "masters/customer_lock.h"
#include "stock/paper_issue.h"

#include <QSqlQuery>

namespace maintenance {

namespace {

// The order and the tables that carry its number, for the "#" deletions.
const char16_t* const kMarkedOrderTables[] = {u"訂單作業", u"訂單另收", u"訂單印工",
                                              u"訂單收項", u"訂單來紙", u"訂單明細",
                                              u"訂單耗時", u"訂單頭手", u"請款明細表"};
// The dependants whose order is gone.
const char16_t* const kDependentTables[] = {u"訂單印工", u"訂單另收", u"訂單收項", u"訂單來紙",
                                            u"訂單明細", u"訂單耗時", u"訂單頭手", u"請款明細表"};

// A quantity as stored, to its last digit: a number column's value, or the number a text
// begins with.
core::Exact quantityOf(const QVariant& v) {
    if (v.isNull()) return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return core::Exact::stored(v);
    default:
        return core::Exact::leading(core::ValueText(v));
    }
}

// Deletes the rows of `table` that `where` finds (`%1` stands for the table), each named by
// its `column` in `removed`: a conversion names every row it does not keep.
void removeRows(const char16_t* table, const QString& column, const QString& why, const QString& where,
                std::vector<RemovedRows>& removed, const QVariantList& args = {}) {
    const QString name = QString::fromUtf16(table), condition = where.arg(db::ident(name));
    RemovedRows gone{name, column, why, {}};
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(db::ident(column), db::ident(name), condition), args);
    while (q.next())
        gone.keys << q.value(0).toString();
    q.finish();
    if (gone.keys.isEmpty()) return;
    db::exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(db::ident(name), condition), args);
    removed.push_back(std::move(gone));
}

void deleteMarkedAndOrphaned(std::vector<RemovedRows>& removed) {
    const QString order = QStringLiteral("訂單單號");
    for (const char16_t* t : kMarkedOrderTables)
        removeRows(t, order, QStringLiteral("單號含 #"), QStringLiteral(R"(%1."訂單單號" LIKE ?)"), removed,
                   {QStringLiteral("%#%")});
    // A row without an order number has no order either.
    for (const char16_t* t : kDependentTables)
        removeRows(t, order, QStringLiteral("沒有此訂單"), QStringLiteral(R"(NOT EXISTS
            (SELECT 1 FROM "訂單作業" o WHERE o."訂單單號" = %1."訂單單號"))"),
                   removed);
    removeRows(u"轉帳傳票作業", QStringLiteral("ID"), QStringLiteral("沒有明細"), QStringLiteral(R"(NOT EXISTS
        (SELECT 1 FROM "轉帳傳票作業明細" d WHERE d."ID" = %1."ID"))"),
               removed);
}

void fillMissingValues(std::vector<RemovedRows>& removed) {
    removeRows(u"客戶銀行資料", QStringLiteral("客戶代號"), QStringLiteral("「銀行名稱」空白"),
               QStringLiteral(R"(%1."銀行名稱" = '')"), removed);
    db::exec(QStringLiteral(R"(UPDATE "客戶資料" SET "公司" = '1' WHERE "公司" IS NULL OR "公司" = '')"));
}

// Reams per press form of one quantity, to two decimals, on the digits.
core::Exact reamsPerForm(const QVariant& quantity, const core::Exact& forms) {
    core::Exact a = quantityOf(quantity).over(core::Exact(500.0), 2);
    if (forms >= core::Exact(1.0)) a = a.over(forms, 2);
    return a;
}

// The orders' paper totals where both are 0 and their ream figures where one is
// empty, with an empty 請款 where it is NULL; then 請款 of the other orders by one
// statement. An order row is rewritten at most once, which on a server is most of
// the cost.
void fillOrderFigures() {
    std::vector<QVariantList> rows;
    QSqlQuery q = db::exec(QStringLiteral(
        R"(SELECT "訂單單號", "用紙數量1", "用紙數量2", "台數", "用紙令數", "用紙張數", "實數", "放數", "請款",
               CASE WHEN "用紙令數" = 0 AND "用紙張數" = 0 THEN 1 ELSE 0 END,
               CASE WHEN "實數" IS NULL OR "實數" = '' OR "放數" IS NULL OR "放數" = '' THEN 1 ELSE 0 END
        FROM "訂單作業"
        WHERE ("用紙令數" = 0 AND "用紙張數" = 0) OR "實數" IS NULL OR "實數" = '' OR "放數" IS NULL OR "放數" = ''
        ORDER BY "訂單單號")"));
    while (q.next()) {
        QVariant reams = q.value(4), sheets = q.value(5), actual = q.value(6), spare = q.value(7),
                 billing = q.value(8);
        bool changed = false;
        if (q.value(9).toInt() == 1) {
            const core::Exact sum = quantityOf(q.value(1)) + quantityOf(q.value(2));
            const stock::Reams r = stock::ReamsOf(sum.toDouble());
            if (!sum.isZero() && (r.reams != 0 || r.sheets != 0)) {
                reams = QString::number(r.reams);
                sheets = QString::number(r.sheets);
                changed = true;
            }
        }
        if (q.value(10).toInt() == 1) {
            const core::Exact forms = core::Exact::leading(core::ValueText(q.value(3)));
            actual = core::AmountText(reamsPerForm(q.value(1), forms));
            spare = core::AmountText(reamsPerForm(q.value(2), forms));
            changed = true;
        }
        if (changed) rows.push_back({q.value(0), reams, sheets, actual, spare, billing});
    }
    q.finish();
    db::updateRows(QStringLiteral("訂單作業"), QStringLiteral("訂單單號"),
                   {QStringLiteral("用紙令數"), QStringLiteral("用紙張數"), QStringLiteral("實數"),
                    QStringLiteral("放數"), QStringLiteral("請款")},
                   rows, {QStringLiteral("INTEGER"), QStringLiteral("INTEGER")});
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "請款" = '' WHERE "請款" IS NULL)"));
}

} // namespace

std::vector<RemovedRows> CheckOrderTables() {
    std::vector<RemovedRows> removed;
    deleteMarkedAndOrphaned(removed);
    fillMissingValues(removed);
    fillOrderFigures();
    // The deleted rows took their billing with them (and a converted ledger has none).
    billing::StoreAllBilledFigures();
    return removed;
}

OrderDataCheckReport CheckOrderData(const QString& companyName, const admin::SiteKeys& keys) {
    OrderDataCheckReport r;
    const QString checkTitle = QStringLiteral("檢核訂單資料錯誤");
    try {
        // A wait between two stations that ends in a deadlock runs the check again, as a
        // save runs again: the clerk is not asked to.
        db::retryOnCollision([&r] {
            db::Transaction tx;
            // It rewrites every customer's orders and figures; two stations checking at
            // once take turns.
            masters::LockAllCustomers();
            db::lockName(QStringLiteral("order-data-check"));
            std::vector<RemovedRows> removed = CheckOrderTables();
            detail::maintenanceStep(QStringLiteral("檢核訂單資料"));
            tx.commit();
            r.removed = std::move(removed);
        });
        r.checked = true;
    } catch (const db::Error& e) {
        r.failures.push_back({checkTitle, e.text()});
        return r;
    }

    // The site fixes compare the name held as the check started.
    if (admin::SiteKeyMatches(keys.b, companyName)) {
        try {
            RebuildSitePaperStock();
        } catch (const db::Error& e) {
            r.failures.push_back({QStringLiteral("紙品重整(%1)錯誤").arg(keys.b), e.text()});
        }
    }
    if (admin::SiteKeyMatches(keys.a, companyName)) {
        try {
            FixSitePaySlipMargins();
        } catch (const db::Error& e) {
            r.failures.push_back({QStringLiteral("發薪設定(%1)錯誤").arg(keys.a), e.text()});
        }
    }

    r.companyNameRead = true;
    try {
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "公司名稱", "選項" FROM "公司基本資料")"));
        if (q.next()) {
            r.companyName = db::text(q, 0);
            r.marker = db::text(q, 1);
        }
    } catch (const db::Error& e) {
        r.companyName.clear();
        r.failures.push_back({checkTitle, e.text()});
        return r;
    }
    RunDataFixChain(FirstPendingFix(r.marker), r.companyName, keys, &r.fixesRun, &r.failures);
    return r;
}

} // namespace maintenance
