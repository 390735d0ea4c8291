/*
 * Runs the numbered data fixes in order and holds the bodies of fixes 3 to 5. RunDataFixChain
 * walks a fixed step table, each step calls its public function, and that function hands its SQL
 * to detail::runFix. There the lock, the marker check, the work and the new marker share one
 * transaction, so the stored marker decides whether the work runs at all.
 */
#include "maintenance/data_fixes.h"

#include "db/db.h"
#include "db/locks.h"

#include <QSqlQuery>

namespace maintenance {

namespace {

std::function<void(const QString&)>& faultHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

QString storedMarker() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "選項" FROM "公司基本資料")"));
    return q.next() ? db::text(q, 0) : QString();
}

// Fix 5 ends the chain; the table keeps the order of the chain.
struct FixStep {
    int number;
    std::function<bool(const QString& companyName, const admin::SiteKeys& keys)> run;
};

const std::vector<FixStep>& fixSteps() {
    static const std::vector<FixStep> steps{
        {1, [](const QString&, const admin::SiteKeys&) { return NormalizeLegacyValues(); }},
        {2, [](const QString&, const admin::SiteKeys&) { return ConvertFormerCountyAddresses(); }},
        {3, [](const QString&, const admin::SiteKeys&) { return FixHideUnreceivedInPricing(); }},
        {4, [](const QString& name, const admin::SiteKeys& keys) { return FixStatementMargins(name, keys); }},
        {5, [](const QString&, const admin::SiteKeys&) { return FixInvoiceTaxIds(); }},
    };
    return steps;
}

} // namespace

namespace detail {

bool runFix(int n, const std::function<void()>& work) {
    db::Transaction tx;
    if (!lockFixAndCheckPending(n)) return false;
    work();
    writeFixMarker(n);
    // Comes after the marker write, so a hook that throws here makes both the work and the marker
    // roll back.
    maintenanceStep(QStringLiteral("修正資料%1").arg(n));
    tx.commit();
    return true;
}

void maintenanceStep(const QString& step) {
    if (faultHook()) faultHook()(step);
}

bool lockFixAndCheckPending(int n) {
    db::lockName(QStringLiteral("data-fix-marker"));
    const int first = FirstPendingFix(storedMarker());
    // Later fixes count as pending too, which lets the chain pass a failed one: marker "11" gives
    // first = 2, so fixes 2 to 5 may run and fix 1 may not.
    return first != 0 && first <= n;
}

void writeFixMarker(int n) {
    const QString marker(n + 1, u'1');
    if (db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "公司基本資料")")).toInt() == 0)
        db::exec(QStringLiteral(R"(INSERT INTO "公司基本資料" ("選項") VALUES (?))"), {marker});
    else
        db::exec(QStringLiteral(R"(UPDATE "公司基本資料" SET "選項" = ?)"), {marker});
}

} // namespace detail

int FirstPendingFix(const QString& marker) {
    // The trimmed length is the number of the next fix: "" and "1" give 1, "111" gives 3, and the
    // six characters fix 5 writes give 0.
    const qsizetype length = marker.trimmed().size();
    if (length <= 1) return 1;
    return length <= 5 ? int(length) : 0;
}

void SetMaintenanceFaultForTests(std::function<void(const QString& step)> hook) {
    faultHook() = std::move(hook);
}

void RunDataFixChain(int first, const QString& companyName, const admin::SiteKeys& keys,
                     std::vector<int>* ran, std::vector<StepFailure>* failures) {
    // 0 is FirstPendingFix's answer for nothing pending; the comparison in the loop alone would
    // let every step through.
    if (first <= 0) return;
    for (const FixStep& step : fixSteps()) {
        if (step.number < first) continue;
        try {
            if (step.run(companyName, keys) && ran) ran->push_back(step.number);
        } catch (const db::Error& e) {
            // Only db::Error keeps the chain going; another exception leaves the loop and the
            // later fixes are not tried.
            if (failures) failures->push_back({QStringLiteral("修正資料%1錯誤").arg(step.number), e.text()});
        }
    }
}

bool FixHideUnreceivedInPricing() {
    return detail::runFix(3, [] { db::exec(QStringLiteral(R"(UPDATE "系統設定" SET "設定18" = '1')")); });
}

bool FixStatementMargins(const QString& companyName, const admin::SiteKeys& keys) {
    const bool wide =
        admin::SiteKeyMatches(keys.c, companyName) || admin::SiteKeyMatches(keys.d, companyName);
    return detail::runFix(4, [wide] {
        db::exec(QStringLiteral(R"(UPDATE "請款單設定" SET "上邊界" = '400', "下邊界" = ?)"),
                 {wide ? QStringLiteral("1500") : QStringLiteral("1000")});
    });
}

bool FixInvoiceTaxIds() {
    return detail::runFix(5, [] {
        // NULL becomes '' first because the next statement picks its rows with = '', which NULL
        // never satisfies.
        db::exec(QStringLiteral(R"(UPDATE "發票列印作業" SET "統一編號" = '' WHERE "統一編號" IS NULL)"));
        // EXISTS leaves rows without a matching customer alone; for them the subquery would yield
        // NULL and undo the statement above.
        db::exec(QStringLiteral(R"(UPDATE "發票列印作業" SET "統一編號" =
                (SELECT COALESCE(TRIM(c."統一編號"), '') FROM "客戶資料" c
                 WHERE c."客戶代號" = COALESCE(TRIM("發票列印作業"."客戶代號"), ''))
            WHERE "統一編號" = '' AND EXISTS (SELECT 1 FROM "客戶資料" c
                 WHERE c."客戶代號" = COALESCE(TRIM("發票列印作業"."客戶代號"), '')))"));
    });
}

} // namespace maintenance
