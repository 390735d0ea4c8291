/*
 * Configures the shared remark window for the five default order remarks and hands out one live
 * instance of it.
 */
#include "orders/default_remarks_window.h"

#include "masters/remark_window.h"
#include "orders/order_details_store.h"
#include "orders/order_load.h"

#include <QPointer>

namespace orders {

namespace {

const masters::RemarkWindowDef& defaultOrderRemarks() {
    static const masters::RemarkWindowDef def{
        QStringLiteral("frm訂單備註預設"),
        QStringLiteral("訂單備註預設"),
        QStringLiteral("備　　註:"),
        {"txt備註1", "txt備註2", "txt備註3", "txt備註4", "txt備註5"},
        false,
        255,
        QStringLiteral("顯示資料錯誤"),
        [] {
            QStringList lines;
            if (const auto stored = LoadDefaultRemarks()) lines = QStringList(stored->begin(), stored->end());
            return lines;
        },
        [](const QStringList& t) {
            // value() yields an empty string past the end, so a list of two lines saves as those
            // two and three blanks.
            SaveDefaultRemarks({t.value(0), t.value(1), t.value(2), t.value(3), t.value(4)});
        }};
    return def;
}

} // namespace

QWidget* createDefaultOrderRemarksWindow() {
    static QPointer<masters::RemarkWindow> instance;
    // QPointer turns null once the window is deleted, so the next call builds a new one.
    if (!instance) instance = new masters::RemarkWindow(defaultOrderRemarks());
    return instance;
}

} // namespace orders
