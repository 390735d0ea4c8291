#include "masters/vendor_store.h"

#include "db/db.h"

namespace masters {

const MasterDescription& vendorMaster() {
    static const MasterDescription d = [] {
        MasterDescription m;
        m.table = "廠商資料";
        m.keyColumn = "廠商代號";
        m.keyCaption = "廠商代號";
        m.nameColumn = "廠商簡稱";
        m.fields = {
            {"廠商代號", "txt廠商代號", "廠商代號:", 10, FieldKind::Text, true},
            {"廠商簡稱", "txt廠商簡稱", "廠商簡稱:", 20},
            {"廠商全銜", "txt廠商全銜", "廠商全銜:", 50},
            {"建檔日期", "txt建檔日期", "建檔日期:", 7, FieldKind::Date},
            {"付款方式", "txt付款方式", "付款方式:", 15},
            {"負責人", "txt負責人", "負  責  人:", 20},
            {"聯絡人", "txt聯絡人", "聯  絡  人:", 20},
            {"發票稅率", "txt發票稅率", "發票稅率:", 4, FieldKind::Number},
            {"電話1", "txt電話1", "電話 (一):", 19},
            {"電話2", "txt電話2", "電話 (二):", 19},
            {"結帳日", "txt結帳日", "結  帳  日:", 2},
            {"行動電話", "txt行動電話", "行動電話:", 19},
            {"傳真號碼", "txt傳真號碼", "傳真號碼:", 19},
            {"統一編號", "txt統一編號", "統一編號:", 14},
            {"郵遞區號", "txt郵遞區號", "", 10},
            {"通訊地址", "txt通訊地址", "通訊地址:", 80},
            {"送貨地址1", "txt送貨地址1", "送貨地址:", 80},
            {"送貨地址2", "txt送貨地址2", "", 80},
            {"送貨地址3", "txt送貨地址3", "", 80},
            {"EMAIL", "txtEMAIL", "E-MAIL  :", 80},
            {"備註", "txt備註", "備　　註:", 80},
            {"性質", "cbo性質", "性　　質:", 0},
        };
        m.required = {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"), QStringLiteral("廠商全銜")};
        m.requiredMessage = QStringLiteral("「廠商代號」、「廠商簡稱」、「廠商全銜」欄位不可為空白!");
        m.checkedDates = {QStringLiteral("建檔日期")};
        m.uniqueOnAdd = "廠商簡稱";
        m.uniqueOnAddMessage = QStringLiteral("「廠商簡稱」重覆，請修改再行儲存！");
        m.carriers = vendorCarriers();
        m.carriersSearchedOnDelete = 6;
        m.refusalLabels = {
            {"訂單明細", "『印刷作業系統-加工』"}, {"材料入庫資料", "『採購作業系統』"},
            {"材料資料", "『材料基本資料』"},      {"廠商發票登錄", "『廠商發票登錄』"},
            {"付款銷帳資料", "『付款銷帳作業』"},  {"排程明細", "『印刷排程作業』"},
        };
        m.refusalText = QStringLiteral("中\n包含此筆相關資料, 故無法刪除資料!");
        m.deletedWith = {{"付款銷帳單", "廠商代號"}};
        m.conditions = {
            {"廠商代號", 10, "廠商代號"}, {"廠商簡稱", 20, "廠商簡稱"}, {"聯絡電話", 19, "電話1"},
            {"統一編號", 14, "統一編號"}, {"通訊地址", 20, "通訊地址"}, {"結 帳 日", 2, "結帳日", true},
        };
        m.listColumns = {
            {"廠商代號", "廠商代號", 1300}, {"廠商簡稱", "廠商簡稱", 1400}, {"聯絡人", "聯絡人", 1300},
            {"電話1", "聯絡電話", 1600},    {"傳真號碼", "傳真號碼", 1600}, {"行動電話", "行動電話", 1500},
            {"統一編號", "統一編號", 1200}, {"廠商代號", "H廠商代號", 0},
        };
        return m;
    }();
    return d;
}

QStringList vendorNatures() {
    QSqlQuery q =
        db::exec(QStringLiteral("SELECT \"內容\" FROM \"片語資料\" WHERE \"類別\" = ? ORDER BY \"代號\""),
                 {QStringLiteral("K-項目")});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

SelectionQuery codeRangeQuery(const char* table, const char* keyColumn, const QString& rangeFrom,
                              const QString& rangeTo, const std::function<void(RosterFilter&)>& narrow) {
    const QString key = QString::fromUtf8(keyColumn);
    RosterFilter f;
    if (rangeFrom == u"-8")
        f.between(key, rangeTo, rangeTo);
    else if (rangeFrom != u"-9")
        f.between(key, rangeFrom, rangeTo);
    if (narrow) narrow(f);
    return {QStringLiteral("SELECT * FROM %1").arg(db::ident(QString::fromUtf8(table))) + f.sql() +
                QStringLiteral(" ORDER BY ") + db::ident(key),
            f.args()};
}

SelectionQuery vendorSelectionQuery(const VendorSelection& s) {
    return codeRangeQuery("廠商資料", "廠商代號", s.rangeFrom, s.rangeTo, [&s](RosterFilter& f) {
        f.contains(QStringLiteral("廠商簡稱"), s.shortNameContains)
            .contains(QStringLiteral("通訊地址"), s.addressContains)
            .startsWith(QStringLiteral("結帳日"), s.closingDayPrefix);
    });
}

int countSelected(const SelectionQuery& q) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) s").arg(q.sql), q.args).toInt();
}

} // namespace masters
