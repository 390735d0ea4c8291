/*
 * Adds to and takes from the stock row of a paper kind, and keeps the issue rows that record what
 * was taken. Stock moves find and lock their row through lockPaperStockRow and store the result
 * through writePaperStock. Nothing here begins or ends a transaction: when a step throws, as a
 * refused take does at the end of Reissue, what was written before it stands until the caller
 * rolls back.
 */
#include "stock/paper_issue.h"

#include "core/money.h"

#include <cmath>

namespace stock {

namespace {

const QString kCompanyPaper = QStringLiteral("公司紙");
const QString kCustomerPaper = QStringLiteral("客戶紙");

// The stock row of a kind, read locked: its key and quantity.
struct PaperStockRow {
    QString code;
    core::Exact quantity;
};

// The condition on 紙品資料 naming the kind's stock rows; empty for a category that
// names no stock.
QString stockRowsWhere(const PaperKind& kind, QVariantList& args) {
    // Returns before touching args, so the list holds values only for conditions that are really
    // used.
    if (kind.category != kCompanyPaper && kind.category != kCustomerPaper) return {};
    QString where = QStringLiteral(R"(("類別" = ? AND "紙品名稱" = ? AND "紙品尺寸" = ? AND "磅數" = ?)");
    // Values are appended in the order of the placeholders, and the condition is wrapped in its
    // own parentheses. LockPaperStock depends on both when it joins several kinds with OR over one
    // argument list.
    args << kind.category << kind.paperName << kind.paperSize << kind.weight;
    if (kind.category == kCustomerPaper) {
        where += QStringLiteral(R"( AND "客戶代號" = ?)");
        args << kind.customerCode;
    }
    return where + u')';
}

// When several rows match, the order by code makes the first one a repeatable choice, so a
// give-back reaches the row the take came from as long as the rows stay the same.
std::optional<PaperStockRow> lockPaperStockRow(const PaperKind& kind) {
    QVariantList args;
    const QString where = stockRowsWhere(kind, args);
    if (where.isEmpty()) return std::nullopt;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "紙品代號", "庫存數量" FROM "紙品資料" WHERE %1
        ORDER BY "紙品代號")")
                                   .arg(where) +
                               db::forUpdate(),
                           args);
    if (!q.next()) return std::nullopt;
    PaperStockRow row{q.value(0).toString(), core::Exact::stored(q.value(1))};
    // Ends the read before the caller goes on to update the same row.
    q.finish();
    return row;
}

// The three columns are written together so that they agree. The quantity keeps its fraction while
// reams and sheets are whole: 750.5 is stored as 750.5, with 1 ream and 250 sheets.
void writePaperStock(const QString& code, const core::Exact& quantity) {
    const Reams r = ReamsOf(quantity);
    db::exec(QStringLiteral(R"(UPDATE "紙品資料" SET "庫存數量" = ?, "庫存令數" = ?, "庫存張數" = ?
        WHERE "紙品代號" = ?)"),
             {core::AmountText(quantity), QString::number(r.reams), QString::number(r.sheets), code});
}

// issueFromRow reads these columns by position, so a change of order here must be made there too.
// The customer, at index 8, stands apart from the other fields of the kind.
const QString kIssueColumns = QStringLiteral(
    R"("出庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "出庫數量", "訂單單號", "客戶代號", "備註")");

// A quantity no window may send: a negative take would raise the stock.
void refuseBadQuantity(const core::Exact& sheets) {
    if (sheets < core::Exact()) throw PaperStockRefused(PaperStockRefused::Reason::BadQuantity);
}

PaperIssue issueFromRow(const QSqlQuery& q) {
    PaperIssue i;
    i.issueNumber = db::text(q, 0);
    i.date = db::text(q, 1);
    i.kind = {db::text(q, 2), db::text(q, 3), db::text(q, 4), db::text(q, 5), db::text(q, 8)};
    i.quantity = core::Exact::stored(q.value(6));
    i.orderNumber = db::text(q, 7);
    i.remark = db::text(q, 9);
    return i;
}

} // namespace

namespace {

QString refusalText(PaperStockRefused::Reason reason) {
    switch (reason) {
    case PaperStockRefused::Reason::UnknownPaper:
        return QStringLiteral("查無此紙品，請先到紙品基本資料新增資料或修改內容後再行儲存！");
    case PaperStockRefused::Reason::NotEnoughStock:
        return QStringLiteral("此筆紙品的出庫數量大於庫存數！故無法儲存！");
    case PaperStockRefused::Reason::BadQuantity:
        // Leaves the switch for the last return, which also gives the function a result for a
        // value outside the enum.
        break;
    }
    return QStringLiteral("紙品的出庫數量不可為負數或非數字！故無法儲存！");
}

} // namespace

// The text goes to db::Error, so a handler that knows only db::Error still shows the reason for
// the refusal.
PaperStockRefused::PaperStockRefused(Reason reason) : db::Error(refusalText(reason)), reason_(reason) {}

QString PaperStockRefused::title() const {
    return reason_ == Reason::NotEnoughStock ? QStringLiteral("警告") : QStringLiteral("儲存錯誤");
}

Reams ReamsOf(const core::Exact& sheets) {
    core::Exact whole = sheets.rounded(0); // halves away from zero, then a half to the even neighbour
    const core::Exact half(db::Decimal{5, 1});
    // Corrects only an exact half that was rounded to an odd number, judged by the last digit. 2.5
    // became 3 and goes back to 2; 3.5 became 4 and stays; -2.5 became -3 and goes to -2.
    if ((whole - sheets == half || sheets - whole == half) && (whole.text().back().unicode() - u'0') % 2 != 0)
        whole = whole > sheets ? whole - core::Exact(1.0) : whole + core::Exact(1.0);
    const long long n = whole.text().toLongLong();
    // Division and remainder both cut toward zero, so the two parts share the sign: -750 gives -1
    // ream and -250 sheets.
    return {n / 500, n % 500};
}

Reams ReamsOf(double sheets) {
    return ReamsOf(core::Exact(sheets));
}

QString ReamsText(double sheets) {
    const double reams = core::RoundHalfAway(sheets / 500.0, 3);
    // A small negative such as -0.1 sheets can round to negative zero, which equals 0; the literal
    // 0.0 drops the sign.
    return core::AmountText(reams == 0 ? 0.0 : reams);
}

std::optional<PaperIssue> ReadIssue(const QString& issueNumber) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT %1 FROM "紙品出庫" WHERE "出庫代號" = ?)").arg(kIssueColumns) +
                     db::forUpdate(),
                 {issueNumber});
    if (!q.next()) return std::nullopt;
    return issueFromRow(q);
}

std::vector<PaperIssue> ReadIssuesOfOrder(const QString& orderNumber) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT %1 FROM "紙品出庫" WHERE "訂單單號" = ? ORDER BY "出庫代號")")
                         .arg(kIssueColumns) +
                     db::forUpdate(),
                 {orderNumber});
    std::vector<PaperIssue> issues;
    while (q.next())
        issues.push_back(issueFromRow(q));
    return issues;
}

namespace {

// Takes either sign and does not check the result against zero. WithdrawPaper uses this by passing
// the quantity negated.
bool addToStock(const PaperKind& kind, const core::Exact& sheets) {
    const auto row = lockPaperStockRow(kind);
    if (!row) return false;
    writePaperStock(row->code, row->quantity + sheets);
    return true;
}

// Undoes a stored issue as it stands, so an issue stored negative by older
// data is undone too instead of blocking every later save of its order.
void undoStoredIssue(const PaperIssue& stored) {
    // Calls addToStock directly because GiveBackPaper would refuse a negative quantity: undoing a
    // stored -20 brings a stock of 100 to 80. The result is ignored, so a kind whose stock row is
    // gone does not stop the undo.
    addToStock(stored.kind, stored.quantity);
}

} // namespace

void LockPaperStock(const std::vector<PaperKind>& kinds) {
    QStringList terms;
    QVariantList args;
    // A kind without a stock condition is left out. A kind listed twice does no harm, since a row
    // that meets both terms is still selected once.
    for (const PaperKind& k : kinds)
        if (const QString where = stockRowsWhere(k, args); !where.isEmpty()) terms << where;
    if (terms.isEmpty()) return;
    db::exec(QStringLiteral(R"(SELECT "紙品代號" FROM "紙品資料" WHERE %1 ORDER BY "紙品代號")")
                     .arg(terms.join(QStringLiteral(" OR "))) +
                 db::forUpdate(),
             args);
}

bool GiveBackPaper(const PaperKind& kind, const core::Exact& sheets) {
    refuseBadQuantity(sheets);
    return addToStock(kind, sheets);
}

bool WithdrawPaper(const PaperKind& kind, const core::Exact& sheets) {
    refuseBadQuantity(sheets);
    // The sign is tested before it is turned; a negative quantity would otherwise add stock here.
    return addToStock(kind, -sheets);
}

void TakePaper(const PaperKind& kind, const core::Exact& sheets) {
    refuseBadQuantity(sheets);
    const auto row = lockPaperStockRow(kind);
    if (!row) throw PaperStockRefused(PaperStockRefused::Reason::UnknownPaper);
    const core::Exact left = row->quantity - sheets;
    // Both refusals come before the write. A take that leaves exactly zero passes.
    if (left < core::Exact()) throw PaperStockRefused(PaperStockRefused::Reason::NotEnoughStock);
    writePaperStock(row->code, left);
}

void WriteIssue(const PaperIssue& issue) {
    refuseBadQuantity(issue.quantity);
    const Reams r = ReamsOf(issue.quantity);
    // Company paper has no customer of its own, so a code left in the issue is dropped and NULL is
    // stored.
    const QString customer = issue.kind.category == kCompanyPaper ? QString() : issue.kind.customerCode;
    // One value list serves both statements. The issue number comes last because it fills the
    // WHERE of the UPDATE, and the INSERT names its columns in the same order.
    const QVariantList values{issue.date,
                              issue.kind.category,
                              issue.kind.paperName,
                              issue.kind.paperSize,
                              issue.kind.weight,
                              QString::number(r.reams),
                              QString::number(r.sheets),
                              core::AmountText(issue.quantity),
                              issue.orderNumber,
                              customer.isEmpty() ? QVariant() : QVariant(customer),
                              issue.remark.isEmpty() ? QVariant() : QVariant(issue.remark),
                              issue.issueNumber};
    const bool stored =
        db::scalar(QStringLiteral(R"(SELECT 1 FROM "紙品出庫" WHERE "出庫代號" = ?)"), {issue.issueNumber})
            .isValid();
    if (stored) {
        db::exec(
            QStringLiteral(R"(UPDATE "紙品出庫" SET "日期" = ?, "類別" = ?, "紙品名稱" = ?, "紙品尺寸" = ?,
            "磅數" = ?, "出庫令數" = ?, "出庫張數" = ?, "出庫數量" = ?, "訂單單號" = ?, "客戶代號" = ?, "備註" = ?
            WHERE "出庫代號" = ?)"),
            values);
    } else {
        db::exec(QStringLiteral(R"(INSERT INTO "紙品出庫" ("日期", "類別", "紙品名稱", "紙品尺寸", "磅數",
            "出庫令數", "出庫張數", "出庫數量", "訂單單號", "客戶代號", "備註", "出庫代號")
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                 values);
    }
}

void Reissue(const PaperIssue& issue) {
    // WriteIssue and TakePaper test this too, but only after the old quantity has gone back to
    // stock.
    refuseBadQuantity(issue.quantity);
    const auto stored = ReadIssue(issue.issueNumber);
    std::vector<PaperKind> kinds{issue.kind};
    if (stored) kinds.push_back(stored->kind);
    LockPaperStock(kinds);
    // The give-back must come before the take. With 100 in stock and 300 issued before, a new
    // quantity of 350 is taken from 400 and leaves 50, while 450 is refused.
    if (stored) undoStoredIssue(*stored);
    WriteIssue(issue);
    TakePaper(issue.kind, issue.quantity);
}

bool CancelIssue(const QString& issueNumber) {
    // The row is read before it is deleted because it alone tells which kind and quantity to give
    // back. Cancelling the same number again finds no row and moves no stock.
    const auto stored = ReadIssue(issueNumber);
    if (!stored) return false;
    undoStoredIssue(*stored);
    db::exec(QStringLiteral(R"(DELETE FROM "紙品出庫" WHERE "出庫代號" = ?)"), {issueNumber});
    return true;
}

} // namespace stock
