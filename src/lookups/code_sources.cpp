#include "lookups/code_sources.h"

#include "core/state.h"

namespace lookups {

ui::LookupSource codeSource(const QString& master, const QString& errorTitle,
                            std::function<QStringList(const QString&)> find, std::function<LookupDef()> list) {
    ui::LookupSource s;
    s.master = master;
    s.resolveErrorTitle = errorTitle;
    s.resolve = [find = std::move(find)](const QString& text) -> std::optional<ui::CodePick> {
        const QStringList row = find(text);
        if (row.value(0).trimmed().isEmpty()) return std::nullopt;
        return ui::CodePick{row.value(0).trimmed(), row.value(1).trimmed(), {}};
    };
    s.pick = [list = std::move(list)](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        app::state().Lookup.LookupSearchText = text;
        showLookup(list(), caller);
        if (foundCode().isEmpty()) return std::nullopt;
        return ui::CodePick{foundCode(), foundElement(1), {}};
    };
    return s;
}

} // namespace lookups
