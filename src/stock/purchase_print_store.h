#pragma once
// Purchase printing: the options of one print, this station's 材料入庫明細報表 refilled
// with the chosen purchases padded to whole pages and read back as 採購單查詢, the rows
// of the detail and summary lists, and the letterhead the documents print.

#include "db/list_rows.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace stock::purchases {

enum class PurchaseOutput { Order, OrderWithoutPrices, DetailList, SummaryList };
enum class PurchaseRange { Single, All, Range };

inline constexpr int kHalfSheetLines = 6; // 中一刀, and every workbook page
inline constexpr int kA4Lines = 35;

struct PurchaseLetterhead {
    QString name, address, phone, fax; // 請款名稱, 公司地址, 電話, 傳真
};

// Everything a print, preview or export of the purchase window uses.
struct PurchasePrintOptions {
    PurchaseOutput output = PurchaseOutput::Order;
    PurchaseRange range = PurchaseRange::Single;
    QString from, to;       // Single: the number in `from`; Range: both ends, included
    bool halfSheet = true;  // 中一刀, else A4
    int linesPerPage = kHalfSheetLines;
    QString halfSheetPaper; // the printer's half-sheet paper number, empty when none
    // The lists: open ends already filled in ("9999999", fifteen "z").
    QString dateFrom, dateTo, codeFrom, codeTo;
    QString nameText, vendorText; // contained; empty applies no condition
    PurchaseLetterhead letterhead;

    bool withoutPrices() const { return output == PurchaseOutput::OrderWithoutPrices; }
    bool isOrder() const { return output == PurchaseOutput::Order || output == PurchaseOutput::OrderWithoutPrices; }
};

// The first row of 公司基本資料; throws db::Error when there is none.
PurchaseLetterhead ReadPurchaseLetterhead();

// Positions of the 採購單查詢 columns in the rows read back (21 is not used).
enum PurchaseOrderColumn {
    kPoNumber = 0, kPoDate, kPoVendor, kPoVendorName, kPoContact, kPoPhone, kPoFax, kPoTaxId,
    kPoAddress, kPoBuyer, kPoInvoice, kPoCode, kPoName, kPoQuantity, kPoUnit, kPoPrice, kPoAmount,
    kPoRemark, kPoTotal, kPoTax, kPoGrandTotal, kPoUnused, kPoPostcode, kPoColumnCount
};
QStringList PurchaseOrderColumns();

// Refills this station's 材料入庫明細報表 with the chosen purchases in one transaction
// (lines copied as text, 序 running on into blank rows up to whole pages of
// `linesPerPage`, a purchase without lines one page), then reads 採購單查詢 over it by
// number and 序: every column trimmed, NULL as empty. Empty when nothing was chosen.
QVector<QStringList> FillPurchaseOrderRows(const PurchasePrintOptions& options);

// 採購明細表: 入庫單號, 日期, 廠商代號, 廠商簡稱, 材料代號, 材料名稱, 數量 of every line
// within the list conditions whose quantity is not 0, by date, number and 序.
db::ListRows PurchaseDetailRows(const PurchasePrintOptions& options);
// 採購彙總表: 材料代號, 材料名稱 and the summed 數量 per code and name, sums of 0 left out.
db::ListRows PurchaseSummaryRows(const PurchasePrintOptions& options);

} // namespace stock::purchases
