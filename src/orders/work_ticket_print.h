#pragma once
// One work-ticket or label print of the order window's print panel, as a plain
// request: which document, which orders, which options. The layouts get what
// they need from it; none reads the panel.

#include "orders/work_ticket_layouts.h"
#include "orders/work_ticket_source.h"

#include <functional>
#include <memory>
#include <vector>

namespace orders::tickets {

struct TicketPrintRequest {
    int option = 0;                // sopt選擇報表 0…9
    PrintRange range;              // from sopt條件設定 and the range boxes
    bool singleOrder = false;      // "列印單筆" chosen (the paper label prints the typed name)
    bool phones = false;           // chk大哥大: PrintOption1
    QString paperLabelText;        // txt印件名稱列印, trimmed
    bool noDetail = false;         // chk不印明細 (option 0)
    bool withRecords = false;      // chk記錄 (option 1)
    bool finishedQuantity = false; // chk完工數量 (options 3, 4, 8)
    bool largePlateFont = true;    // opt字體 "大" (option 5)
    bool dotMatrix = true;         // opt選擇印表機 "點陣" (option 5)
    QString companyName, companyPhone, companyFax; // the letterhead, from 請款名稱
    QString halfSheetPaper;                        // HalfSheetPaper
};

// The source whose rows must exist before option `option` prints.
TicketSource SourceOfOption(int option);
// What a print of option `option` over `range` is called where it is saved as a file: the
// document's title with the order number ("工作傳票_115120001"), or with the first and last
// numbers of a range, or alone for every order.
QString TicketTitle(int option, const PrintRange& range);
// Options printed straight away, never previewed (合併).
inline bool AlwaysPrinted(int option) {
    return option == 8;
}

// The layouts of the request, in print order (two for 合併). Empty for an option
// this build has no layout for.
std::vector<std::unique_ptr<report::Report>> TicketLayouts(const TicketPrintRequest& request,
                                                           QStringList* warnings = nullptr);

// The whole print without the window: refills 訂單明細報表 for option 0, checks the
// rows (false: nothing matched), then hands each layout to `out` in turn.
// Throws db::Error.
bool RunTicketPrint(const TicketPrintRequest& request, const std::function<void(report::Report&)>& out,
                    QStringList* warnings = nullptr);

} // namespace orders::tickets
