/*
 * Describes the staff table 業務資料 as data and builds the selection its roster reads. The
 * description is filled once, at the first call, and handed out by reference, so all callers share
 * one unchangeable copy. Column names in it are plain text matched against the table, so a renamed
 * column has to be renamed in each list here too.
 */
#include "masters/staff_store.h"

#include "db/db.h"

namespace masters {

const MasterDescription& staffMaster() {
    static const MasterDescription d = [] {
        using K = FieldKind;
        MasterDescription m;
        m.objectName = QStringLiteral("frm業務管理系統");
        m.caption = QStringLiteral("業務管理系統");
        m.table = QStringLiteral("業務資料");
        m.keyColumn = QStringLiteral("業務員代號");
        m.keyCaption = QStringLiteral("業務員代號");
        m.nameColumn = QStringLiteral("業務員名稱");
        // A date box takes seven characters, the length of a ROC date once a six-digit one has its
        // leading zero.
        m.fields = {
            {"業務員代號", "業務代號:", 10, K::Code, 0, 0},  {"業務員名稱", "業務名稱:", 20, K::Text, 0, 1},
            {"到職日期", "到職日期:", 7, K::Date, 0, 2},     {"身份證字號", "身份字號:", 20, K::Code, 1, 0},
            {"出生日期", "出生日期:", 7, K::Date, 1, 1},     {"離職日期", "離職日期:", 7, K::Date, 1, 2},
            {"聯絡人", "聯  絡  人:", 19, K::Text, 2, 0},    {"電話1", "電話 (一) :", 19, K::Text, 2, 1},
            {"電話2", "電話 (二) :", 19, K::Text, 2, 2},     {"行動電話", "行動電話:", 19, K::Text, 3, 0},
            {"加保日期", "加保日期:", 7, K::Date, 3, 1},     {"退保日期", "退保日期:", 7, K::Date, 3, 2},
            {"通訊地址", "通訊地址:", 80, K::Text, 4, 0, 3}, {"戶籍地址", "戶籍地址:", 80, K::Text, 5, 0, 3},
            {"EMAIL", "E-MAIL  :", 80, K::Text, 6, 0, 3},    {"備註", "備　　註:", 80, K::Text, 7, 0, 3},
        };
        // One message serves both fields, so it names both whichever of them is empty.
        m.required = {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱")};
        m.requiredMessage = QStringLiteral("「業務員代號」、「業務員名稱」欄位不可為空白!");
        // The order matters: the first wrong date is the one reported.
        m.checkedDates = {QStringLiteral("出生日期"), QStringLiteral("到職日期"), QStringLiteral("離職日期"),
                          QStringLiteral("加保日期"), QStringLiteral("退保日期")};
        m.refusalText = QStringLiteral("因為此筆業務資料包含相關其它資料紀錄, 故無法刪除紀錄!");
        m.firstField = QStringLiteral("業務員名稱");
        m.newCodeErrorTitle = QStringLiteral("取得業務員代號流水號錯誤");
        m.conditions = {
            {"業務員代號", "業務代號", 10}, {"業務員名稱", "業務名稱", 20}, {"電話1", "電話 (一)", 19},
            {"行動電話", "行動電話", 19},   {"身份證字號", "身份字號", 20},
        };
        // The last entry repeats the key column at width 0, which hides it, under a header of its
        // own so the two can be told apart.
        m.listColumns = {
            {"業務員代號", 1400, "業務代號"}, {"業務員名稱", 1600, "業務名稱"},
            {"電話1", 2000, "電話一"},        {"行動電話", 2000},
            {"身份證字號", 1600, "身份字號"}, {"出生日期", 1300},
            {"業務員代號", 0, "H業務員代號"},
        };
        return m;
    }();
    return d;
}

SelectionQuery staffSelectionQuery(const QString& rangeFrom, const QString& rangeTo) {
    return codeRangeQuery("業務資料", "業務員代號", rangeFrom, rangeTo);
}

} // namespace masters
