/*
 * Issues an order's paper from stock and keeps three places in step: the stock rows, the issue row
 * and the order's paper columns. SavePaperIssue takes its locks and makes its checks first, then
 * moves only the difference between the earlier issue and the new one, writes the issue and stores
 * its number on the order. All of it commits together, so a refusal on the way leaves none of it
 * behind. LoadPaperIssue reads the same columns that the save later compares.
 */
#include "orders/order_paper_stock_store.h"

#include "core/money.h"
#include "db/numbering.h"
#include "orders/order_details_store.h"
#include "orders/order_guard.h"
#include "stock/paper_issue.h"
#include "stock/paper_stock.h"
#include "stock/paper_store.h"

namespace orders {

namespace {

struct StoredPaperOrder {
    QString name, weight, customer, date, issueNumber, incomingSize;
    core::Exact quantity; // 用紙數量1 + 用紙數量2, in decimal
};

// The columns are selected in the field order of StoredPaperOrder, which is filled by position:
// 用紙種類2 becomes the name and 用紙種類1 the weight.
std::optional<StoredPaperOrder> readPaperOrder(const QString& orderNo) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "用紙種類2", "用紙種類1", "客戶代號", "接單日期", "出庫代號",
        "來紙尺寸", "用紙數量1", "用紙數量2" FROM "訂單作業" WHERE "訂單單號" = ?)"),
                 {orderNo});
    if (!q.next()) return std::nullopt;
    return StoredPaperOrder{db::text(q, 0),
                            db::text(q, 1),
                            db::text(q, 2),
                            db::text(q, 3),
                            db::text(q, 4),
                            db::text(q, 5),
                            core::Exact::stored(q.value(6)) + core::Exact::stored(q.value(7))};
}

// The customer counts for 客戶紙 only: company paper is the same kind whichever customer the order
// has.
bool sameKind(const stock::PaperKind& a, const stock::PaperKind& b) {
    return a.category == b.category && a.paperName == b.paperName && a.paperSize == b.paperSize &&
           a.weight == b.weight && (a.category != u"客戶紙" || a.customerCode == b.customerCode);
}

void setOrderPaper(const QString& orderNo, const QString& category, const QString& size,
                   const QString& number) {
    db::exec(
        QStringLiteral(
            R"(UPDATE "訂單作業" SET "紙品尺寸" = ?, "紙品類別" = ?, "出庫代號" = ? WHERE "訂單單號" = ?)"),
        {size, category, number, orderNo});
}

// LoadPaperIssue reads these columns by index, so keep their order. 來紙尺寸 is among them because the
// default size comes from it.
const OrderScope& paperIssueScope() {
    static const OrderScope scope{{"紙品類別", "紙品尺寸", "出庫代號", "來紙尺寸"}, {}};
    return scope;
}

} // namespace

void CheckPaperIssueTexts(const QString& orderNo, const stock::PaperIssue& issue) {
    const stock::PaperKind& k = issue.kind;
    // The issue row's column, the order window's caption of the field it is copied from.
    const struct {
        const char* column;
        const QString* text;
        const char* caption;
    } copies[] = {{"日期", &issue.date, "接單日期"},
                  {"類別", &k.category, "紙品類別"},
                  {"紙品名稱", &k.paperName, "來紙種類"},
                  {"紙品尺寸", &k.paperSize, "紙品尺寸"},
                  {"磅數", &k.weight, "來紙種類"}};
    // Stops at the first text refused; name and weight share a caption.
    for (const auto& c : copies)
        db::checkCopiedText(QStringLiteral("紙品出庫"), QString::fromUtf8(c.column), *c.text,
                            OrderTextPlace(orderNo, QString::fromUtf8(c.caption)));
}

PaperIssueChoice LoadPaperIssue(const QString& orderNo) {
    PaperIssueChoice c;
    const OrderSnapshot stored = ReadOrderSnapshot(orderNo, paperIssueScope());
    if (stored.found) {
        const QStringList& v = stored.columns;
        c = {v.at(0), v.at(1), v.at(2), {}};
        if (c.issueNumber.isEmpty()) c = {QStringLiteral("客戶紙"), v.at(3), QString(), {}};
    }
    // Set last, because the assignments above replace the whole struct and would empty it.
    c.asLoaded = stored;
    return c;
}

PaperIssueResult SavePaperIssue(const QString& orderNo, const QString& category, const QString& size,
                                const OrderSnapshot* asLoaded) {
    const QString no = orderNo.trimmed(), c = category.trimmed(), s = size.trimmed();
    // The block may run again after a collision, so the transaction, the reads and the result all
    // belong inside it: each attempt starts from fresh stored data.
    return db::retryOnCollision([&] {
        db::Transaction tx;
        // Customer paper is issued under the order's customer, who must be there.
        const masters::LockedCustomers customers = LockOrderCustomers(no);
        CheckDetailLocks(no, DetailLockRules());
        GuardOrderSnapshot(no, paperIssueScope(), asLoaded);
        const auto order = readPaperOrder(no);
        if (!order) throw db::Error(QStringLiteral("查無此筆訂單資料!"));
        // Stays empty for an order without a number; the steps below then treat the issue as new.
        const auto earlier =
            order->issueNumber.isEmpty() ? std::nullopt : stock::ReadIssue(order->issueNumber);
        PaperIssueResult r;
        // Only both texts empty withdraw the issue; the result goes back blank, without remaining
        // stock.
        if (c.isEmpty() && s.isEmpty()) {
            // Withdrawn: the earlier issue goes back to its row.
            if (earlier) stock::CancelIssue(earlier->issueNumber);
            setOrderPaper(no, {}, {}, {});
            tx.commit();
            return r;
        }
        const stock::PaperKind kind{c, order->name, s, order->weight, order->customer};
        CheckPaperIssueTexts(no, {{}, order->date, kind, {}, no, {}});
        if (c != stock::CompanyPaper()) customers.require({order->customer}, QStringLiteral("紙品出庫"));
        const core::Exact q = order->quantity;
        // Both kinds' rows in code order before either moves: two saves moving paper
        // each way between two kinds wait for each other instead of deadlocking.
        if (earlier) stock::LockPaperStock({earlier->kind, kind});
        // Going from 500 to 300 gives back 200. An equal quantity gives back 0, and the call still
        // shows whether the stock row exists.
        if (earlier && sameKind(earlier->kind, kind) && q <= earlier->quantity) {
            // Takes no more than it gives back: no stock check, but the row must exist.
            if (!stock::GiveBackPaper(kind, earlier->quantity - q))
                throw stock::PaperStockRefused(stock::PaperStockRefused::Reason::UnknownPaper);
        } else if (earlier && sameKind(earlier->kind, kind)) {
            // Going from 300 to 500 takes only 200, so the stock has to cover the increase and not
            // the full 500.
            stock::TakePaper(kind, q - earlier->quantity);
        } else {
            // The kind changed or there was no earlier issue: the old quantity returns in full to
            // its own row and the new one is taken in full.
            if (earlier) stock::GiveBackPaper(earlier->kind, earlier->quantity);
            stock::TakePaper(kind, q);
        }
        // A re-issue keeps the order's number; a new one is drawn inside the transaction, where a
        // collision can be retried.
        r.issueNumber = order->issueNumber.isEmpty() ? stock::NewIssueNumber() : order->issueNumber;
        stock::WriteIssue({r.issueNumber, order->date, kind, q, no, {}});
        setOrderPaper(no, c, s, r.issueNumber);
        r.category = c;
        r.size = s;
        // Looked up after the movement, so the reams and sheets reported are what remains once
        // this issue is taken.
        if (const auto left = stock::LookupPaperStock(c, order->name, s, order->weight, order->customer)) {
            const stock::Reams reams = stock::ReamsOf(*left);
            r.stockLeft = std::make_pair(reams.reams, reams.sheets);
        }
        tx.commit();
        return r;
    });
}

// A bad quantity keeps the exception's own message; the remaining reason is worded as too little
// stock. Other exception types give an empty text.
QString PaperRefusalText(const std::exception& e) {
    if (const auto* p = dynamic_cast<const stock::PaperStockRefused*>(&e))
        return p->reason() == stock::PaperStockRefused::Reason::BadQuantity ? p->message()
               : p->reason() == stock::PaperStockRefused::Reason::UnknownPaper
                   ? QStringLiteral("查無此紙品，請先到紙品基本資料新增資料或修改內容後再行出庫！")
                   : QStringLiteral("此筆紙品的出庫數量大於庫存數！故無法儲存！");
    return {};
}

} // namespace orders
