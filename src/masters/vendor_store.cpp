/*
 * Describes the vendor table as one shared static value and builds the SELECT statements that
 * choose records by code range. codeRangeQuery does the general work: it fills a RosterFilter,
 * then takes the SQL text and the bound values from that one filter, so the two match.
 * vendorSelectionQuery calls it with the vendor table and adds three text filters through a
 * callback; countSelected wraps a finished query to count its rows.
 */
#include "masters/vendor_store.h"

#include "db/db.h"

namespace masters {

const MasterDescription& vendorMaster() {
    // The lambda runs once, on the first call, and C++ makes that initialisation thread-safe.
    // Every caller then gets a reference to the same object, which lives until the program ends.
    static const MasterDescription d = [] {
        using K = FieldKind;
        MasterDescription m;
        m.objectName = QStringLiteral("frm廠商管理系統");
        m.caption = QStringLiteral("廠商管理系統");
        m.table = QStringLiteral("廠商資料");
        m.keyColumn = QStringLiteral("廠商代號");
        m.keyCaption = QStringLiteral("廠商代號");
        m.nameColumn = QStringLiteral("廠商簡稱");
        m.fields = {
            {"廠商代號", "廠商代號:", 10, K::Code, 0, 0},
            {"廠商簡稱", "廠商簡稱:", 20, K::Text, 0, 1, 1, {}, {}, {}, "廠商全銜", "{廠商簡稱}有限公司"},
            {"建檔日期", "建檔日期:", 7, K::Date, 0, 2, 1, "today"},
            {"廠商全銜", "廠商全銜:", 50, K::Text, 1, 0, 2},
            {"付款方式", "付款方式:", 15, K::Text, 1, 2},
            {"負責人", "負  責  人:", 20, K::Text, 2, 0},
            {"聯絡人", "聯  絡  人:", 20, K::Text, 2, 1},
            {"發票稅率", "發票稅率:", 4, K::Number, 2, 2, 1, "5", {}, "%"},
            {"電話1", "電話 (一):", 19, K::Text, 3, 0},
            {"電話2", "電話 (二):", 19, K::Text, 3, 1},
            {"結帳日", "結  帳  日:", 2, K::Digits, 3, 2, 1, "31"},
            {"行動電話", "行動電話:", 19, K::Text, 4, 0},
            {"傳真號碼", "傳真號碼:", 19, K::Text, 4, 1},
            {"統一編號", "統一編號:", 14, K::Text, 4, 2},
            // The postcode stands first on the address line, under one caption.
            {"郵遞區號", "通訊地址:", 10, K::Text, 5, 0},
            {"通訊地址", "", 80, K::Text, 5, 1, 2, {}, {}, {}, "送貨地址1", "{郵遞區號} {通訊地址}"},
            {"送貨地址1", "送貨地址:", 80, K::Text, 6, 0, 3},
            {"送貨地址2", "", 80, K::Text, 7, 0, 3},
            {"送貨地址3", "", 80, K::Text, 8, 0, 3},
            {"EMAIL", "E-MAIL  :", 80, K::Text, 9, 0, 3},
            {"備註", "備　　註:", 80, K::Text, 10, 0, 3},
            {"性質", "性　　質:", 0, K::Choice, 11, 0, 1, {}, "K-項目"},
        };
        // The message below spells out these three columns, so a change to this list needs the
        // same change in the text.
        m.required = {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"), QStringLiteral("廠商全銜")};
        m.requiredMessage = QStringLiteral("「廠商代號」、「廠商簡稱」、「廠商全銜」欄位不可為空白!");
        m.checkedDates = {QStringLiteral("建檔日期")};
        m.uniqueOnAdd = QStringLiteral("廠商簡稱");
        m.uniqueOnAddMessage = QStringLiteral("「廠商簡稱」重覆，請修改再行儲存！");
        m.refusalText = QStringLiteral("中\n包含此筆相關資料, 故無法刪除資料!");
        m.firstField = QStringLiteral("廠商簡稱");
        m.newCodeErrorTitle = QStringLiteral("取得廠商代號流水號錯誤");
        m.conditions = {
            {"廠商代號", "廠商代號", 10}, {"廠商簡稱", "廠商簡稱", 20},
            {"電話1", "聯絡電話", 19},    {"統一編號", "統一編號", 14},
            {"通訊地址", "通訊地址", 20}, {"結帳日", "結 帳 日", 2, Match::Prefix},
        };
        // 廠商代號 is listed twice: first as an ordinary column, and last with width 0 under its own
        // heading.
        m.listColumns = {
            {"廠商代號", 1300}, {"廠商簡稱", 1400}, {"聯絡人", 1300},   {"電話1", 1600, "聯絡電話"},
            {"傳真號碼", 1600}, {"行動電話", 1500}, {"統一編號", 1200}, {"廠商代號", 0, "H廠商代號"},
        };
        return m;
    }();
    return d;
}

SelectionQuery codeRangeQuery(const char* table, const char* keyColumn, const QString& rangeFrom,
                              const QString& rangeTo, const std::function<void(RosterFilter&)>& narrow) {
    const QString key = QString::fromUtf8(keyColumn);
    RosterFilter f;
    // "-8" and "-9" are markers, compared before anything is treated as a code. With rangeFrom
    // "-8" and rangeTo "A01" the range becomes A01 to A01; with "-9" no key condition is added and
    // rangeTo is ignored.
    if (rangeFrom == u"-8")
        f.between(key, rangeTo, rangeTo);
    else if (rangeFrom != u"-9")
        f.between(key, rangeFrom, rangeTo);
    // Runs before the filter's text and values are read below, so its conditions are included. The
    // test matters because calling an empty std::function throws.
    if (narrow) narrow(f);
    // Names cannot be bound as values, so they go through db::ident. The filter text is appended
    // after arg() has run, so a percent sign in it is not taken for a placeholder.
    return {QStringLiteral("SELECT * FROM %1").arg(db::ident(QString::fromUtf8(table))) + f.sql() +
                QStringLiteral(" ORDER BY ") + db::ident(key),
            f.args()};
}

SelectionQuery vendorSelectionQuery(const VendorSelection& s) {
    // Capturing s by reference is enough, since codeRangeQuery calls the lambda before it returns
    // and does not keep it.
    return codeRangeQuery("廠商資料", "廠商代號", s.rangeFrom, s.rangeTo, [&s](RosterFilter& f) {
        f.contains(QStringLiteral("廠商簡稱"), s.shortNameContains)
            .contains(QStringLiteral("通訊地址"), s.addressContains)
            .startsWith(QStringLiteral("結帳日"), s.closingDayPrefix);
    });
}

int countSelected(const SelectionQuery& q) {
    // The query becomes a subselect with its text unchanged, so q.args still fit its placeholders
    // in the same order.
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) s").arg(q.sql), q.args).toInt();
}

} // namespace masters
