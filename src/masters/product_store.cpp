/*
 * Describes the product-name master as data: its table, key, entry fields, required fields, search
 * conditions, list columns and roster titles. ProductTable fills one MasterDescription on its
 * first call and returns that same object each time, so callers may keep the reference but cannot
 * change it.
 */
#include "masters/product_store.h"

namespace masters {

const MasterDescription& ProductTable() {
    static const MasterDescription def = [] {
        MasterDescription d;
        d.objectName = QStringLiteral("frm品名基本資料");
        d.caption = QStringLiteral("品名基本資料");
        d.table = QStringLiteral("品名資料");
        d.keyCaption = QStringLiteral("品名代號");
        d.keyColumn = QStringLiteral("品名代號");
        d.fields = {{QStringLiteral("品名代號"), QStringLiteral("品名代號:"), 20, FieldKind::Code},
                    {QStringLiteral("建檔日期"), QStringLiteral("建檔日期:"), 7, FieldKind::Date, -1, 0, 1,
                     QStringLiteral("today")},
                    {QStringLiteral("發票品名"), QStringLiteral("發票品名:"), 50, FieldKind::Text},
                    {QStringLiteral("單價"), QStringLiteral("單　　價:"), 10, FieldKind::Number},
                    {QStringLiteral("備註"), QStringLiteral("備　　註:"), 50, FieldKind::Text}};
        // These names must match entries of fields, and the message below repeats them in words,
        // so a change to one needs the other.
        d.required = {QStringLiteral("品名代號"), QStringLiteral("發票品名")};
        d.requiredMessage = QStringLiteral("「品名代號」、「發票品名」欄位不可為空白!");
        d.checkedDates = {QStringLiteral("建檔日期")};
        d.firstField = QStringLiteral("發票品名");
        d.newCodeErrorTitle = QStringLiteral("取得品名代號流水號錯誤");
        // Equal to the length given to the 品名代號 field above; keep the two in step.
        d.code = {.keyLength = 20};
        d.conditions = {{QStringLiteral("品名代號"), QStringLiteral("品名代號"), 20, Match::Contains},
                        {QStringLiteral("發票品名"), QStringLiteral("發票品名"), 50, Match::Contains}};
        d.conditionUpper = true;
        // 品名代號 is listed twice: once as the visible column and once with width 0 under the name
        // H品名代號. 備註 also has width 0.
        d.listColumns = {
            {QStringLiteral("品名代號"), 2000}, {QStringLiteral("建檔日期"), 1200},
            {QStringLiteral("發票品名"), 5500}, {QStringLiteral("單價"), 1200, {}, true},
            {QStringLiteral("備註"), 0},        {QStringLiteral("品名代號"), 0, QStringLiteral("H品名代號")}};
        d.rosterName = QStringLiteral("rpt品名名冊資料表");
        d.rosterTitle = QStringLiteral("品名名冊資料表");
        return d;
    }();
    return def;
}

} // namespace masters
