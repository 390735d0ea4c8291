#pragma once
// Paper receipts (紙品入庫) and issues (紙品出庫) entered by hand: their checks,
// numbers and one-transaction saves and deletes, each moving the stock of its
// kind through the paper stock routine (paper_issue.h); and the recount of a
// kind's stock from its movements.

#include "masters/master_table.h"
#include "stock/paper_issue.h"

#include <QString>
#include <optional>
#include <vector>

namespace stock {

enum class Movement { Receipt, Issue };

// The three quantity boxes of a movement as typed: whole reams, sheets beyond them,
// and the sheets in all, which the window keeps at reams × 500 + sheets. The row
// stores the text of each one's number as it is; stock moves by `total` alone.
struct PaperQuantity {
    QString reams, sheets, total;
};

// A receipt or an issue as the window holds it.
struct PaperMovement {
    QString code; // 入庫代號 / 出庫代號; empty when adding: numbered at the save
    QString date;
    PaperKind kind;
    PaperQuantity quantity;
    QString orderNumber; // issues: kept as stored
    QString remark;
};

// The table description the receipt and issue windows run: code, date, kind,
// reams, sheets, the hidden total, (issues) the order, customer and remark.
const masters::MasterDescription& MovementDescription(Movement m);
// The movement of a record keyed by that description's columns, texts trimmed.
PaperMovement MovementOfRecord(Movement m, const masters::MasterRecord& r);

// The conditions of the query panel. Option 0: every non-empty filter at once
// (category, paper name, size and weight begin with; customer code begins with or
// short name contains) and the dates between from and to as texts; option 1
// (issues): order number contains, nothing else.
struct MovementQuery {
    int option = 0;
    QString category, paperName, paperSize, weight, customer, dateFrom, dateTo;
    QString orderNumber;
};
// The list of the query panel, newest date first, then highest code; the last
// column is the hidden key H入庫代號 / H出庫代號.
db::ListRows QueryMovements(Movement m, const MovementQuery& q);

// The table, code column and wording of each movement.
QString MovementTable(Movement m); // "紙品入庫" / "紙品出庫"
QString MovementCodeColumn(Movement m);

// The next code of the month (ROC year, month, four-digit serial by value), read in
// the caller's transaction; issues share the order issues' series. Throws
// db::SerialOverflow when the month is full.
QString NewReceiptCode();
QString NewIssueCode();

// The checks before a save, in order: an empty code of an edited record, the date
// (empty, then not a date), the required paper fields by category. Titled "錯誤".
std::optional<masters::Refusal> CheckMovement(Movement m, const PaperMovement& r, bool editing);
// The rest of what a save refuses before it asks anything (SaveMovement refuses it again in
// its transaction): a quantity that is not a number or is negative ("錯誤"), then a kind
// without a 紙品資料 row ("儲存錯誤").
std::optional<masters::Refusal> CheckMovementBeforeAsking(Movement m, const PaperMovement& r);

// Saves the movement in one transaction: the stored row (read locked) gives back
// its own kind and quantity, the row is written, the new quantity posted; the kind
// rows are locked in one order. `oldCode` empty adds (an empty code is numbered and
// drawn again when another station took it). An edit compares the stored row with
// `asLoaded` (the movement as the window read it, when given), column by column;
// the stock of the kinds is not compared, since other movements post to it. Returns
// the refusal of a quantity that is not a number or is negative ("錯誤", before
// anything is written), of a kind without a 紙品資料 row ("儲存錯誤") or of an issue
// beyond the stock ("警告"). Throws db::StaleRecord when the row of `oldCode` is gone or
// differs from `asLoaded`, db::Error("入庫代號重複!") for a typed code in use.
// Returns the saved code through `savedCode`.
std::optional<masters::Refusal> SaveMovement(Movement m, const PaperMovement& r, const QString& oldCode,
                                             QString* savedCode = nullptr,
                                             const PaperMovement* asLoaded = nullptr);
// Deletes the movement and gives back what its stored row posted. Throws
// db::StaleRecord when another station deleted it meanwhile (no stock moves).
void DeleteMovement(Movement m, const QString& code);

// The print page's selection for the receipt and issue lists (紙品入庫明細表 /
// 紙品出庫明細表): dates between from and to as texts; category, paper name, size,
// weight contain; customer code or short name contains. An empty filter asks
// nothing of its column. With `singleCode` only that movement is listed.
struct MovementListFilter {
    QString dateFrom, dateTo = QStringLiteral("9999999");
    QString category, paperName, paperSize, weight, customer;
    QString singleCode;
};
// In date order, then code.
db::ListRows MovementListRows(Movement m, const MovementListFilter& f);

// LookupOrder: the order number when an order of 訂單作業 has it, else empty.
QString LookupOrder(const QString& orderNumber);

// The stored row, its texts trimmed, or nullopt.
std::optional<PaperMovement> ReadMovement(Movement m, const QString& code);

// The recount of a kind: its receipts less its issues (sheets), the key texts
// compared trimmed with a missing value as the empty text; "公司紙" counts its
// movements whatever their customer code, as the stock postings do.
// The recount of the 紙品資料 row of `paperCode`.
double RecountPaperStock(const QString& paperCode);
// Every 紙品資料 row set to its recount (庫存數量, and 庫存令數/庫存張數 by ReamsOf),
// in the caller's transaction or one of its own; the stock rows are locked first,
// so a movement saved meanwhile is either counted or posted on top afterwards.
void RebuildPaperStock();
// The same for the rows of one kind (key texts compared trimmed). One row gets its
// recount; several rows of the kind all get "0", none is left unchanged. Returns
// the number of rows of the kind.
int RebuildPaperStockOfKind(const PaperKind& kind);

} // namespace stock
