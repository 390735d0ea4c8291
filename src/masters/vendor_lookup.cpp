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
        if (text.isEmpty()) return std::nullopt;
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "廠商代號", "廠商簡稱" FROM "廠商資料"
            WHERE "廠商代號" = ? OR "廠商簡稱" = ? ORDER BY "廠商代號")"),
                               {text, text});
        if (!q.next()) return std::nullopt;
        return ui::CodePick{db::text(q, 0), db::text(q, 1), {}};
    };
    s.pick = [](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        app::state().Lookup.LookupSearchText = text;
        lookups::showLookup(lookups::廠商輔助視窗(), caller);
        const auto& row = app::state().Lookup.FoundRow;
        const QString code = lookups::foundCode();
        if (code.isEmpty()) return std::nullopt;
        return ui::CodePick{code, row[1].toString().trimmed(), {}};
    };
    s.resolveErrorTitle = QStringLiteral("依廠商代號取得廠商資料錯誤");
    return s;
}

ui::LookupSource lookupSourceFor(const QString& lookup) {
    if (lookup == u"廠商") return vendorLookupSource();
    if (lookup == u"客戶") return customerLookupSource();
    return {};
}

} // namespace masters
