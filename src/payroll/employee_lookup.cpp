/*
 * Finds an employee either by exact text or through the modal pick list, and hands both results to
 * the code field in the same CodePick form.
 */
#include "payroll/employee_lookup.h"

#include "core/state.h"
#include "lookups/lookup_windows.h"

namespace payroll {

std::optional<EmployeeRow> PickEmployee(const QString& text, QWidget* caller) {
    // The search text travels through the shared lookup state, so it must be set before the window
    // opens; the choice comes back the same way.
    app::state().Lookup.LookupSearchText = text;
    lookups::showLookup(lookups::人事輔助視窗(), caller);
    if (lookups::foundCode().isEmpty()) return std::nullopt;
    const auto& found = app::state().Lookup.FoundRow;
    EmployeeRow r;
    // A found row with fewer cells is filled up with empty texts, so positions stay valid.
    for (int i = 0; i < EmployeeRowColumns().size(); ++i)
        r.cells << (i < int(found.size()) ? found[i].toString() : QString());
    return r;
}

ui::LookupSource employeeLookupSource() {
    ui::LookupSource s;
    s.resolve = [](const QString& text) -> std::optional<ui::CodePick> {
        const std::optional<EmployeeRow> r = FindEmployeeByCodeOrName(text);
        if (!r) return std::nullopt;
        return ui::CodePick{r->code().trimmed(), r->name().trimmed(), *r};
    };
    s.pick = [](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        const std::optional<EmployeeRow> r = PickEmployee(text, caller);
        if (!r) return std::nullopt;
        return ui::CodePick{r->code().trimmed(), r->name().trimmed(), *r};
    };
    s.resolveErrorTitle = QStringLiteral("依員工代號取得員工資料錯誤");
    s.master = QStringLiteral("員工資料");
    return s;
}

} // namespace payroll
