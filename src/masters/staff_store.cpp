#include "masters/staff_store.h"

#include "db/db.h"

namespace masters {

const MasterDescription& staffMaster() {
    static const MasterDescription d = [] {
        MasterDescription m;
        m.table = "業務資料";
        m.keyColumn = "業務員代號";
        m.keyCaption = "業務員代號";
        m.nameColumn = "業務員名稱";
        m.fields = {
            {"業務員代號", "txt業務員代號", "業務代號:", 10, FieldKind::Text, true},
            {"業務員名稱", "txt業務員名稱", "業務名稱:", 20},
            {"到職日期", "txt到職日期", "到職日期:", 7, FieldKind::Date},
            {"身份證字號", "txt身份證字號", "身份字號:", 20, FieldKind::Text, true},
            {"出生日期", "txt出生日期", "出生日期:", 7, FieldKind::Date},
            {"離職日期", "txt離職日期", "離職日期:", 7, FieldKind::Date},
            {"聯絡人", "txt聯絡人", "聯  絡  人:", 19},
            {"電話1", "txt電話1", "電話 (一) :", 19},
            {"電話2", "txt電話2", "電話 (二) :", 19},
            {"行動電話", "txt行動電話", "行動電話:", 19},
            {"加保日期", "txt加保日期", "加保日期:", 7, FieldKind::Date},
            {"退保日期", "txt退保日期", "退保日期:", 7, FieldKind::Date},
            {"通訊地址", "txt通訊地址", "通訊地址:", 80},
            {"戶籍地址", "txt戶籍地址", "戶籍地址:", 80},
            {"EMAIL", "txtEMAIL", "E-MAIL  :", 80},
            {"備註", "txt備註", "備　　註:", 80},
        };
        m.required = {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱")};
        m.requiredMessage = QStringLiteral("「業務員代號」、「業務員名稱」欄位不可為空白!");
        m.checkedDates = {QStringLiteral("出生日期"), QStringLiteral("到職日期"), QStringLiteral("離職日期"),
                          QStringLiteral("加保日期"), QStringLiteral("退保日期")};
        m.carriers = staffCarriers();
        m.carriersSearchedOnDelete = 5;
        m.refusalText = QStringLiteral("因為此筆業務資料包含相關其它資料紀錄, 故無法刪除紀錄!");
        m.conditions = {
            {"業務代號", 10, "業務員代號"}, {"業務名稱", 20, "業務員名稱"}, {"電話 (一)", 19, "電話1"},
            {"行動電話", 19, "行動電話"},   {"身份字號", 20, "身份證字號"},
        };
        m.listColumns = {
            {"業務員代號", "業務代號", 1400}, {"業務員名稱", "業務名稱", 1600},
            {"電話1", "電話一", 2000},        {"行動電話", "行動電話", 2000},
            {"身份證字號", "身份字號", 1600}, {"出生日期", "出生日期", 1300},
            {"業務員代號", "H業務員代號", 0},
        };
        return m;
    }();
    return d;
}

SelectionQuery staffSelectionQuery(const QString& rangeFrom, const QString& rangeTo) {
    return codeRangeQuery("業務資料", "業務員代號", rangeFrom, rangeTo);
}

} // namespace masters
