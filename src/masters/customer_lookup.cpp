/*
 * Builds the two ways a customer code field finds its customer: resolve turns typed text straight
 * into a code and short name, while pick opens the lookup window and reads the chosen row back
 * from the shared application state.
 */
#include "masters/customer_lookup.h"

#include "core/state.h"
#include "lookups/lookup_windows.h"
#include "masters/price_store.h"

namespace masters {

ui::LookupSource customerLookupSource() {
    ui::LookupSource s;
    s.resolve = [](const QString& text) -> std::optional<ui::CodePick> {
        const QStringList row = findCustomerByCodeOrName(text);
        if (row.isEmpty() || row[0].isEmpty()) return std::nullopt;
        return ui::CodePick{row[0], row.value(1), {}};
    };
    s.pick = [](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        app::state().Lookup.LookupSearchText = text;
        lookups::showLookup(lookups::客戶輔助視窗(), caller);
        // The lookup protocol hands the row back by position: code, short name.
        const auto& row = app::state().Lookup.FoundRow;
        // The code is tested before row[1] is read, so the row is indexed just when a customer was
        // found.
        const QString code = lookups::foundCode();
        if (code.isEmpty()) return std::nullopt;
        return ui::CodePick{code, row[1].toString().trimmed(), {}};
    };
    s.resolveErrorTitle = QStringLiteral("依客戶代號取得客戶資料錯誤");
    s.master = QStringLiteral("客戶資料");
    return s;
}

} // namespace masters
