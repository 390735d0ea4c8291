#pragma once
// Paper of an order issued from stock (frm訂單紙庫): the kind chosen for the
// order, its issue row and the stock moved, all in one transaction with the
// issue number allocated inside it. Paper name, weight, quantity, customer and
// date come from the stored order; the earlier issue is the stored issue row
// of the order's stored number.
// No widgets; throws db::Error (orders::OrderLocked, stock::PaperStockRefused).

#include "orders/order_guard.h"
#include "stock/paper_issue.h"

#include <QString>
#include <optional>

namespace orders {

// What the dialog opens with: the kind and number stored on the order, or for
// an order without an issue the default kind (客戶紙 in its incoming-paper size).
struct PaperIssueChoice {
    QString category, size, issueNumber;
    OrderSnapshot asLoaded; // the order's paper columns as stored, for the save to compare
};
PaperIssueChoice LoadPaperIssue(const QString& orderNo);

struct PaperIssueResult {
    QString category, size, issueNumber; // as stored on the order now
    std::optional<std::pair<long long, long long>>
        stockLeft; // reams, sheets of the kind; none when withdrawn
};
// Issues (or re-issues, or with category and size empty withdraws) the order's
// paper. The stock is checked whenever the issue takes more from a row than it
// gives back to it; the kind must exist. The order's paper columns are compared
// with `asLoaded` first (db::StaleRecord when another station changed them).
PaperIssueResult SavePaperIssue(const QString& orderNo, const QString& category, const QString& size,
                                const OrderSnapshot* asLoaded = nullptr);

// The order's texts its issue row (紙品出庫) copies, judged as that row takes them before the
// stock moves: one the rule refuses names the order's field (db::CopiedTextRefused).
void CheckPaperIssueTexts(const QString& orderNo, const stock::PaperIssue& issue);

// The refusal's text and title of a stock refusal, as the dialog words them.
QString PaperRefusalText(const std::exception& e);

} // namespace orders
