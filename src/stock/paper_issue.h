#pragma once
// Paper issued to an order: the issue row in 紙品出庫 and the stock row of its
// kind in 紙品資料. Every step runs on the caller's connection inside the
// caller's transaction and reads the rows it changes locked, so two stations
// saving at once can never take more than the stock holds.

#include "core/exact.h"
#include "db/db.h"

#include <QString>
#include <optional>
#include <vector>

namespace stock {

// One kind of paper: "公司紙" rows are found by name, size and weight;
// "客戶紙" rows also by customer. Any other category names no stock row.
struct PaperKind {
    QString category;
    QString paperName;
    QString paperSize;
    QString weight;
    QString customerCode;
};

// A row of 紙品出庫. quantity is in sheets (出庫數量); 出庫令數 and 出庫張數 follow from it.
struct PaperIssue {
    QString issueNumber; // 出庫代號
    QString date;        // 日期
    PaperKind kind;
    core::Exact quantity;
    QString orderNumber; // 訂單單號
    QString remark;      // 備註
};

// A take that the stock refuses; nothing of it was written.
class PaperStockRefused : public db::Error {
public:
    enum class Reason { UnknownPaper, NotEnoughStock, BadQuantity };
    explicit PaperStockRefused(Reason reason);
    Reason reason() const { return reason_; }
    // The title of the refusal's message box ("儲存錯誤" / "警告").
    QString title() const;

private:
    Reason reason_;
};

// Whole reams (500 sheets) and the sheets left over of a quantity, the
// quantity first rounded to whole sheets with halves to the even neighbour.
struct Reams {
    long long reams = 0;
    long long sheets = 0;
};
Reams ReamsOf(const core::Exact& sheets);
// The same of a figure read as core::Exact reads a double.
Reams ReamsOf(double sheets);
// Reams with decimals: sheets / 500 to three decimals, as a plain number without
// trailing zeros (1250 -> "2.5", 1001 -> "2.002", -100 -> "-0.2").
QString ReamsText(double sheets);

// The stored issue row, read locked; nullopt when there is none.
std::optional<PaperIssue> ReadIssue(const QString& issueNumber);
// Every issue row of an order, read locked, in issue-number order.
std::vector<PaperIssue> ReadIssuesOfOrder(const QString& orderNumber);

// Locks the stock rows of the kinds in code order, inside the caller's transaction:
// a save that moves the stock of several kinds calls it before it moves any, so two
// such saves wait for each other instead of deadlocking.
void LockPaperStock(const std::vector<PaperKind>& kinds);

// Every stock below is worked out in decimal on the stored stock's digits and stored as its
// exact text: 98765432.1 less 98765432 sheets leaves 0.1.
// Adds sheets to the stock row of the kind (the first by 紙品代號 when several
// match). False when the kind has no stock row: nothing is given back. Refuses
// (BadQuantity) a negative number of sheets.
bool GiveBackPaper(const PaperKind& kind, const core::Exact& sheets);
// Takes sheets from the stock row of the kind. Refuses a negative number of sheets,
// an unknown kind and a take that would leave the row below zero.
void TakePaper(const PaperKind& kind, const core::Exact& sheets);
// Takes `sheets` off the kind's stock without the stock check, for undoing what a
// paper receipt put in (the stock may go below zero). False when the kind has no
// stock row; a negative quantity is refused like the others.
bool WithdrawPaper(const PaperKind& kind, const core::Exact& sheets);

// Inserts the issue row, or rewrites the stored one of that number; refuses a
// negative quantity before writing.
void WriteIssue(const PaperIssue& issue);

// Keeps an issue in step with its order: gives back what the stored row of
// that number issued (to the kind it was issued from), writes the row as
// `issue` says and takes its quantity, both kinds locked first (LockPaperStock).
// The take is checked net of the give-back, so re-saving an unchanged issue on
// empty stock passes.
void Reissue(const PaperIssue& issue);

// Removes the issue row and gives its quantity back to its kind. False when
// there was no such row.
bool CancelIssue(const QString& issueNumber);

} // namespace stock
