// Every table that holds a staff code, in the order a delete searches them;
// where a table keeps the name beside the code, the name follows it.

#include "masters/staff_store.h"

#include <array>

namespace masters {

namespace {
constexpr std::array<CodeCarrier, 5> kStaffCarriers{{
    {"訂單頭手", "業務員代號"},
    {"間接費用明細", "業務員代號", "經辦"},
    {"其它收入明細", "業務員代號", "經辦"},
    {"材料入庫資料", "業務員代號", "業務員名稱"},
    {"折讓證明單資料", "作業人員代號", "作業人員"},
}};
} // namespace

std::span<const CodeCarrier> staffCarriers() {
    return kStaffCarriers;
}

} // namespace masters
