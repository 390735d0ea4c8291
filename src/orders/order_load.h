#pragma once
// Reading one order for the order window, moving between orders, and the master
// data the window's fields look up. No widgets; throws db::Error on failure.

#include "db/record_order.h"
#include "orders/order_record.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace orders {

// Which of the window's marks the loaded order shows.
struct OrderMarks {
    bool 加工 = false, 批價 = false, 樣本 = false, 預交 = false, 紙版 = false, 耗時 = false;
    // 版號 is never shown by a load; 紙庫 follows txt出庫代號.
};

// One order as the window shows it: its fields as texts (numbers as plain decimal
// text, remarks as stored), the customer's terms, its printing-work line and marks.
struct LoadedOrder {
    OrderFields fields;
    QString 客戶簡稱;
    QString 紙品尺寸, 紙品類別, 出庫代號;
    QString 審單, 請款, 紙到, 版到, 看印;
    QString 印工小計, 另收小計1, 另收小計2, 頭手小計, 明細合計, 明細稅額, 明細總計;
    QString 請款年月, 印工台數, 印工數量;    // from the first 訂單印工 row; empty without one
    QString 印工Label, 另收Label, 單價Label; // captions; empty: hidden
    OrderMarks marks;
    double PickedNumber = 0;                     // the customer's 發票稅率 / 100
    QString PickedText;                          // the customer's 結帳日
    double PricePercent = 0;                     // the customer's 現金折扣率
    double PaperInValue1 = 0, PaperInValue2 = 0; // sheets and spare sheets of the incoming paper
    OrderSnapshot asLoaded;                      // what the save compares (OrderSaveScope)
};

// Who looks decides which price labels the load gives.
struct LoadViewer {
    bool pricingRight = false;  // character 8 of DetailRightsOrders is "1"
    bool showUnitPrice = false; // Setting5 is "1"
};

// The order of that (trimmed) number; nullopt when there is none. An order whose
// customer row is missing still loads, with an empty short name.
std::optional<LoadedOrder> LoadOrderRecord(const QString& orderNumber, const LoadViewer& viewer);

// The orders by number: the window's moves follow it.
db::RecordOrder OrderRecordOrder();

// The pick lists of the order window, each starting with the empty item.
struct PhraseLists {
    QStringList 印名, 版別, 用紙, 開數, 版務, 顏色, 車別, 來紙尺寸, 廠商;
};
PhraseLists FillPhraseLists();

// The pieces per sheet of a print size: the note of the first phrase (by code, any
// category) whose content is the size, "1" when the note is not a positive number;
// nullopt when no phrase has that content (the field stays).
std::optional<QString> LookupPiecesPerSheet(const QString& size);

// The customer whose code or short name is the text, as the customer lookup hands
// a row back (13 columns); empty when there is none.
QStringList LookupCustomer(const QString& codeOrName);

// The five default remarks of a new order; nullopt when none are kept.
std::optional<std::array<QString, 5>> LoadDefaultRemarks();

// A temporary key "TMP" + six random digits no incoming-paper row uses yet.
QString NewTemporaryOrderKey();

} // namespace orders
