/*
 * Turns each pick window into data: a function returns a LookupDef with caption, widths, filter
 * options and a fill callback that runs one of the store queries. What a callback reads from
 * app::state().Lookup is taken when the grid is filled, not when the description is built, so the
 * caller sets the request before showing the window. Widths go by column position and must match
 * the query's columns in number and order; a hidden column still belongs to the row.
 */
#include "lookups/lookup_windows.h"

#include "core/state.h"
#include "lookups/lookup_store.h"

namespace lookups {

namespace {

// The codes the caller's list already holds: PickedKeys from element 1 on.
QStringList pickedKeys() {
    // A list with one element or none gives no codes. The elements x, "A1 " and "B2" give A1 and
    // B2.
    QStringList keys;
    const QVariantList& list = app::state().Lookup.PickedKeys;
    for (int i = 1; i < list.size(); ++i)
        keys << list[i].toString().trimmed();
    return keys;
}

const char* const kCustomerError = "取得所有客戶資料錯誤";
const char* const kVendorError = "取得所有廠商資料錯誤";

} // namespace

// Whatever is not passed here keeps its LookupDef default, such as height 6660, picking by double
// click and no filter row. The char texts are read as UTF-8.
LookupDef describeLookup(const char* name, const char* caption, int width, QVector<int> widths,
                         const char* errorTitle) {
    LookupDef d;
    d.name = QString::fromUtf8(name);
    d.caption = QString::fromUtf8(caption);
    d.width = width;
    d.widths = std::move(widths);
    d.errorTitle = QString::fromUtf8(errorTitle);
    return d;
}

LookupDef 客戶輔助視窗() {
    // Three visible and ten hidden columns, thirteen in all like kCustomerColumns.
    LookupDef d = describeLookup("frm客戶輔助視窗", "客戶輔助視窗", 5685,
                                 {1300, 2000, 1800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kCustomerError);
    d.passedOver = {QStringLiteral("frm大宗郵件明細"), QStringLiteral("frm複製單價")};
    d.fill = [](const QString& text, int) { return findCustomers(text); };
    d.masters = {QStringLiteral("客戶資料")};
    return d;
}

LookupDef 廠商輔助視窗() {
    LookupDef d =
        describeLookup("frm廠商輔助視窗", "廠商輔助視窗", 4125, {1400, 2100, 0, 0, 0, 0}, kVendorError);
    d.passedOver = {QStringLiteral("frm訂單預交"), QStringLiteral("frm大宗郵件明細_廠商")};
    // OrderPartnerText goes in as the vendor nature, which findVendors() relaxes later than the
    // typed text.
    d.fill = [](const QString& text, int) { return findVendors(text, app::state().Lookup.OrderPartnerText); };
    d.masters = {QStringLiteral("廠商資料")};
    return d;
}

LookupDef 業務輔助視窗() {
    LookupDef d =
        describeLookup("frm業務輔助視窗", "業務輔助視窗", 4065, {1400, 2000}, "取得所有業務資料錯誤");
    d.passedOver = {QStringLiteral("frm訂單耗時")};
    d.fill = [](const QString& text, int) { return findStaff(text); };
    d.masters = {QStringLiteral("業務資料")};
    return d;
}

LookupDef 人事輔助視窗() {
    // Starts with all 23 columns of findEmployees() hidden, then gives the code and the name a
    // width.
    QVector<int> widths(23, 0);
    widths[0] = 1400;
    widths[1] = 1700;
    LookupDef d = describeLookup("frm人事輔助視窗", "人事輔助視窗", 3690, widths, "取得所有員工資料錯誤");
    d.fill = [](const QString& text, int) { return findEmployees(text); };
    d.masters = {QStringLiteral("員工資料")};
    return d;
}

LookupDef 品名輔助視窗() {
    LookupDef d =
        describeLookup("frm品名輔助視窗", "品名輔助視窗", 8565, {2200, 4400, 1300}, "取得所有品名資料錯誤");
    d.rightAligned = 2;
    d.busyStatus = QStringLiteral("篩選資料中, 請稍等...");
    d.fill = [](const QString& text, int) { return findProducts(text); };
    return d;
}

LookupDef 片語輔助視窗() {
    LookupDef d =
        describeLookup("frm片語輔助視窗", "片語輔助視窗", 4815, {2500, 1700}, "取得所有片語資料錯誤");
    d.fill = [](const QString& text, int) { return findPhrases(text); };
    return d;
}

LookupDef 銀行輔助視窗() {
    // Width 0 hides the bank code, which is still column 0 of the row. The callback ignores the
    // search text.
    LookupDef d =
        describeLookup("frm銀行輔助視窗", "銀行輔助視窗", 5835, {0, 2800, 2400}, "取得所有銀行資料錯誤");
    d.fill = [](const QString&, int) { return listBanks(); };
    return d;
}

LookupDef 客戶輔助視窗_多筆() {
    // The leading 400 is the mark column, so there is one width more than in 客戶輔助視窗() and the code
    // moves to column 1.
    LookupDef d = describeLookup("frm客戶輔助視窗_多筆", "客戶輔助視窗", 5685,
                                 {400, 1200, 1700, 1800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kCustomerError);
    d.multi = true;
    d.noMarkWarning = QStringLiteral("至少要點選一個客戶！");
    // pickedKeys() runs at each fill, so the codes left out are those in PickedKeys at that
    // moment.
    d.fill = [](const QString& text, int) { return findCustomersToMark(text, pickedKeys()); };
    d.masters = {QStringLiteral("客戶資料")};
    return d;
}

LookupDef 廠商輔助視窗_多筆() {
    LookupDef d = describeLookup("frm廠商輔助視窗_多筆", "廠商輔助視窗", 4125, {400, 1200, 1900, 0, 0, 0, 0},
                                 kVendorError);
    d.multi = true;
    d.noMarkWarning = QStringLiteral("至少要點選一個廠商！");
    d.fill = [](const QString& text, int) { return findVendorsToMark(text, pickedKeys()); };
    d.masters = {QStringLiteral("廠商資料")};
    return d;
}

LookupDef 客戶輔助視窗_帳款() {
    LookupDef d = describeLookup("frm客戶輔助視窗_帳款", "客戶輔助視窗", 5685,
                                 {1300, 2000, 1800, 0, 0, 0, 0, 0}, kCustomerError);
    d.busyStatus = QStringLiteral("篩選資料中，請稍候!");
    d.fill = [](const QString& text, int) { return findCustomersWithBalance(text); };
    d.masters = {QStringLiteral("客戶資料")};
    return d;
}

namespace {
// Works on its own copy of the description and returns it with the filter row added; callers then
// set fill and masters on the result.
LookupDef filtered(LookupDef d, const char* label) {
    d.height = 6675;
    d.filter = LookupDef::Filter::Filter;
    d.filterLabel = QString::fromUtf8(label);
    d.focusGridAfterFill = true;
    return d;
}
} // namespace

LookupDef 客戶輔助視窗1() {
    LookupDef d = filtered(describeLookup("frm客戶輔助視窗1", "客戶輔助視窗", 5745,
                                          {1300, 2000, 1800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kCustomerError),
                           "客戶:");
    d.fill = [](const QString& text, int) { return filterCustomers(text); };
    d.masters = {QStringLiteral("客戶資料")};
    return d;
}

LookupDef 廠商輔助視窗1() {
    LookupDef d = filtered(describeLookup("frm廠商輔助視窗1", "廠商輔助視窗", 5715,
                                          {1300, 2000, 1800, 0, 0, 0, 0, 0, 0, 0}, kVendorError),
                           "廠商:");
    d.fill = [](const QString& text, int) { return filterVendors(text); };
    d.masters = {QStringLiteral("廠商資料")};
    return d;
}

LookupDef 業務輔助視窗1() {
    LookupDef d = filtered(describeLookup("frm業務輔助視窗1", "業務輔助視窗", 6180, {1300, 2000, 2300, 0},
                                          "取得所有員工資料錯誤"),
                           "篩選:");
    // The position in this list is the number handed to fill: 0 customers, 1 vendors, 2 staff, as
    // filterContacts() reads it. masters follows the same order, so the three must change
    // together. The window starts on 2.
    d.sources = {QStringLiteral("客戶"), QStringLiteral("廠商"), QStringLiteral("員工")};
    d.initialSource = 2;
    d.passedOver = {QStringLiteral("frm手機簡訊作業1")};
    d.fill = [](const QString& text, int source) { return filterContacts(source, text); };
    d.masters = {QStringLiteral("客戶資料"), QStringLiteral("廠商資料"), QStringLiteral("業務資料")};
    return d;
}

LookupDef 對象輔助視窗() {
    // The full name in column 2 is hidden between the visible short name and telephone.
    LookupDef d = describeLookup("frm對象輔助視窗", "對象輔助視窗", 5715, {1300, 2000, 0, 1800, 0, 0, 0},
                                 kCustomerError);
    d.height = 6675;
    d.filter = LookupDef::Filter::Confirm;
    d.filterLabel = QStringLiteral("篩選:");
    d.sources = {QStringLiteral("客戶"), QStringLiteral("廠商")};
    // A click on a source runs the caller's text even after something else was typed in the box;
    // the button runs the box text, trimmed.
    d.filterFromRequest = true;
    d.sourceRunsRequest = true;
    d.trimFilter = true;
    d.doubleClickPicks = false;
    d.fixedOffset = true;
    d.fill = [](const QString& text, int source) { return findCounterparties(source, text); };
    d.masters = {QStringLiteral("客戶資料"), QStringLiteral("廠商資料")};
    return d;
}

LookupDef 單價輔助視窗() {
    LookupDef d = describeLookup("frm單價輔助視窗", "單價輔助視窗", 7710, {1400, 1000, 1500, 900, 900, 1400},
                                 "取得所有單價資料錯誤");
    d.filter = LookupDef::Filter::Confirm;
    d.filterLabel = QStringLiteral("篩選尺寸或種類：");
    d.filterFromRequest = true;
    d.trimFilter = true;
    d.doubleClickPicks = false;
    d.rightAligned = 3;
    d.fill = [](const QString& text, int) {
        // DetailLookupKey is the customer whose prices are listed, and the box text narrows them
        // by size or kind.
        return findUnitPrices(app::state().Lookup.DetailLookupKey, text);
    };
    return d;
}

LookupDef 銀行輔助視窗_客戶() {
    LookupDef d =
        describeLookup("frm銀行輔助視窗_客戶", "銀行輔助視窗(客戶)", 4590, {4000}, "取得所有銀行資料錯誤");
    // The rows depend on the customer code in DetailLookupKey alone; the search text plays no
    // part.
    d.fill = [](const QString&, int) { return listCustomerBanks(app::state().Lookup.DetailLookupKey); };
    return d;
}

} // namespace lookups
