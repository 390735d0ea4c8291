/*
 * Builds the lookup sources that turn a typed text or a chosen row into a code, a name and, for
 * vendors, a VendorPick. Each source has two routes: resolve asks the database without a window,
 * while pick opens the lookup window and reads the chosen row back from the shared application
 * state. Both return nullopt when there is nothing to take.
 */
#include "masters/vendor_lookup.h"

#include "core/money.h"
#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_windows.h"
#include "masters/customer_lookup.h"

#include <QSqlQuery>

namespace masters {

ui::LookupSource vendorLookupSource() {
    ui::LookupSource s;
    s.resolve = [](const QString& text) -> std::optional<ui::CodePick> {
        // Boxes left empty are stored as empty texts, so an empty search would match a vendor
        // without a short name.
        if (text.isEmpty()) return std::nullopt;
        // Short names may repeat, and one vendor's code may be another's short name; of several
        // matches the lowest code is taken.
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "廠商代號", "廠商簡稱", "電話1", "發票稅率", "結帳日"
            FROM "廠商資料" WHERE "廠商代號" = ? OR "廠商簡稱" = ? ORDER BY "廠商代號")"),
                               {text, text});
        if (!q.next()) return std::nullopt;
        return ui::CodePick{db::text(q, 0), db::text(q, 1),
                            VendorPick{db::text(q, 2), db::val(q.value(3)), db::text(q, 4)}};
    };
    s.pick = [](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        // The window gets its search text through the shared state, so this is set before it
        // opens.
        app::state().Lookup.LookupSearchText = text;
        lookups::showLookup(lookups::廠商輔助視窗(), caller);
        const auto& row = app::state().Lookup.FoundRow;
        const QString code = lookups::foundCode();
        // No code means nothing was chosen; the row is not read then.
        if (code.isEmpty()) return std::nullopt;
        // These positions are those of the window's row, not of the query in resolve: the closing
        // day is at 5 here and at 4 there.
        return ui::CodePick{code, row[1].toString().trimmed(),
                            VendorPick{row[2].toString().trimmed(), db::val(row[3]), row[5].toString().trimmed()}};
    };
    s.resolveErrorTitle = QStringLiteral("依廠商代號取得廠商資料錯誤");
    s.master = QStringLiteral("廠商資料");
    return s;
}

ui::LookupSource staffLookupSource() {
    ui::LookupSource s;
    s.resolve = [](const QString& text) -> std::optional<ui::CodePick> {
        if (text.isEmpty()) return std::nullopt;
        // No leaving date is tested, so the code of someone who has left still resolves on old
        // records.
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "業務員代號", "業務員名稱" FROM "業務資料"
            WHERE "業務員代號" = ? OR "業務員名稱" = ? ORDER BY "業務員代號")"),
                               {text, text});
        if (!q.next()) return std::nullopt;
        return ui::CodePick{db::text(q, 0), db::text(q, 1), {}};
    };
    s.pick = [](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        app::state().Lookup.LookupSearchText = text;
        lookups::showLookup(lookups::業務輔助視窗(), caller);
        const QString code = lookups::foundCode();
        if (code.isEmpty()) return std::nullopt;
        return ui::CodePick{code, app::state().Lookup.FoundRow[1].toString().trimmed(), {}};
    };
    s.resolveErrorTitle = QStringLiteral("依業務代號取得業務資料錯誤");
    s.master = QStringLiteral("業務資料");
    return s;
}

ui::LookupSource lookupSourceFor(const QString& lookup) {
    if (lookup == u"廠商") return vendorLookupSource();
    if (lookup == u"客戶") return customerLookupSource();
    return {};
}

} // namespace masters
