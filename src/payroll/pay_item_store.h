#pragma once
// The names of the two custom additions and two custom deductions (自訂加項, 自訂減項,
// one row each), read by the employee window, the pay run and the salary statements.

#include <QString>

namespace payroll {

struct PayItemNames {
    QString addition1, addition2;   // 自訂加項.加項1, 加項2
    QString deduction1, deduction2; // 自訂減項.減項1, 減項2
};

// Trimmed names; an item without a row or with a blank name is empty (not in use).
// Throws db::Error.
PayItemNames PayItemTitles();

// One of the two names tables, as its editor window edits it.
enum class PayItemSide { Additions, Deductions }; // 自訂加項, 自訂減項

struct PayItemPair {
    QString first, second; // 加項1, 加項2 (減項1, 減項2), trimmed
    bool operator==(const PayItemPair&) const = default;
};

// The stored pair, both empty without a row. Throws db::Error.
PayItemPair LoadPayItemNames(PayItemSide side);

// Replaces the table's row by `names` (trimmed) in one transaction; throws
// db::StaleRecord, writing nothing, when the stored pair is no longer `asLoaded`.
void SavePayItemNames(PayItemSide side, const PayItemPair& names, const PayItemPair& asLoaded);

} // namespace payroll
