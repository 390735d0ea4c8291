// Every table that holds a vendor code. The first six refuse a delete, in the
// order they are searched; the payment ledger rows go with the vendor.

#include "masters/vendor_store.h"

#include <array>

namespace masters {

namespace {
constexpr std::array<CodeCarrier, 7> kVendorCarriers{{
    {"訂單明細", "廠商代號", "廠商簡稱"},
    {"材料入庫資料", "廠商代號"},
    {"材料資料", "廠商代號", "廠商簡稱"},
    {"廠商發票登錄", "廠商代號", "廠商簡稱"},
    {"付款銷帳資料", "廠商代號"},
    {"排程明細", "廠商代號", "廠商簡稱"},
    {"付款銷帳單", "廠商代號"},
}};
} // namespace

std::span<const CodeCarrier> vendorCarriers() {
    return kVendorCarriers;
}

} // namespace masters
