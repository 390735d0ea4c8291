/*
 * Describes the bank master as data: its table, key, input fields, search conditions, list columns
 * and roster. BankTable hands out one shared description, which BankRoster also uses to select its
 * rows.
 */
#include "masters/bank_store.h"

namespace masters {

const MasterDescription& BankTable() {
    // Built by the lambda on the first call and constant from then on, so the returned reference
    // stays valid for callers that keep it.
    static const MasterDescription def = [] {
        MasterDescription d;
        d.objectName = QStringLiteral("frm銀行基本資料");
        d.caption = QStringLiteral("銀行基本資料");
        d.table = QStringLiteral("銀行資料");
        d.keyCaption = QStringLiteral("銀行代號");
        d.keyColumn = QStringLiteral("銀行代號");
        d.fields = {{QStringLiteral("銀行代號"), QStringLiteral("銀行代號:"), 4, FieldKind::Code},
                    {QStringLiteral("銀行名稱"), QStringLiteral("銀行名稱:"), 20, FieldKind::Text},
                    {QStringLiteral("帳號"), QStringLiteral("帳　　號:"), 16, FieldKind::Text}};
        // The message names these two columns in its text, so a change to the list needs the same
        // change there.
        d.required = {QStringLiteral("銀行代號"), QStringLiteral("銀行名稱")};
        d.requiredMessage = QStringLiteral("「銀行代號」、「銀行名稱」欄位不可為空白!");
        d.firstField = QStringLiteral("銀行名稱");
        d.newCodeErrorTitle = QStringLiteral("取得代號流水號錯誤");
        d.code = {.emptyTableCode = QStringLiteral("0001"), .keyLength = 4};
        d.conditions = {{QStringLiteral("銀行代號"), QStringLiteral("銀行代號"), 4, Match::Contains},
                        {QStringLiteral("銀行名稱"), QStringLiteral("銀行名稱"), 50, Match::Contains}};
        d.listColumns = {{QStringLiteral("銀行代號"), 1400},
                         {QStringLiteral("銀行名稱"), 5000},
                         {QStringLiteral("帳號"), 3500},
                         {QStringLiteral("銀行代號"), 0, QStringLiteral("H銀行代號")}};
        // CreateCodeRoster compares against this exact name; a different spelling here would get
        // nullptr from it.
        d.rosterName = QStringLiteral("rpt銀行名冊資料表");
        d.rosterTitle = QStringLiteral("銀行名冊資料表");
        return d;
    }();
    return def;
}

} // namespace masters
