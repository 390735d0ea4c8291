/*
 * Reads an order's contract job with its defaults, works out vendor costs, and saves the job with
 * what depends on it. A save first normalizes the typed figures, then in one transaction locks,
 * checks, replaces the job's rows, updates the order, ledger rows and vouchers, and commits. The
 * checks come before the first delete, and some of them compare with the rows about to be
 * replaced. The snapshot taken at load travels to the save and back, so that a job changed
 * meanwhile is noticed.
 */
#include "orders/contract_job_store.h"

#include "accounting/posting.h"
#include "billing/receivable_ledger.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/numbering.h"
#include "db/text_rule.h"
#include "masters/codes.h"
#include "payables/payables_store.h"

#include <QHash>
#include <QSet>

namespace orders {

namespace {

// The lenient reading: it takes the number a text starts with. For the job's own figures it runs
// after checkContractFigures has refused bad texts, so nothing typed is dropped silently there.
double contractNumber(const QString& text) {
    return core::LeadingNumber(text);
}

// The figures read strictly and written back as plain decimal texts; no box or cell of
// the job takes the minus key.
void storeContractFigure(QString& text, const QString& caption) {
    text = core::StrictNumberText(text, caption, core::Negative::Refused);
}

// Rewrites the header and lines in place, so the caller must pass its own copies. A refusal names
// the box, or the line counted from 1 as the grid shows it, such as 第 3 列的單價.
void checkContractFigures(ContractJobHeader& h, QVector<ContractJobLine>& lines) {
    storeContractFigure(h.quantity, QStringLiteral("數量"));
    storeContractFigure(h.unitPrice, QStringLiteral("單價"));
    storeContractFigure(h.subtotal, QStringLiteral("小計"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString row = QStringLiteral("第 %1 列的").arg(i + 1);
        storeContractFigure(lines[i].quantity, row + QStringLiteral("數量"));
        storeContractFigure(lines[i].unitPrice, row + QStringLiteral("單價"));
        storeContractFigure(lines[i].amount, row + QStringLiteral("金額"));
    }
}

// Gives exactly `columns` texts for a found row and an empty list for none, so callers can test
// isEmpty() or read value(i). The columns keep the order of the SELECT, which callers index by
// number.
QStringList contractFirstRow(const QString& sql, const QVariantList& args, int columns) {
    QSqlQuery q = db::exec(sql, args);
    QStringList row;
    if (!q.next()) return row;
    for (int i = 0; i < columns; ++i)
        row << core::TrimmedText(q.value(i));
    return row;
}

// Many rows in few statements: a job of a hundred lines is a handful of round trips.
void insertContractLines(const QString& orderNo, const QVector<ContractJobLine>& lines) {
    // Eleven values a row make at most 550 bound parameters in a statement. A job of 120 lines
    // goes out as 50, 50 and 20 rows; one without lines sends nothing.
    constexpr int kRowsPerStatement = 50;
    for (int from = 0; from < lines.size(); from += kRowsPerStatement) {
        const int to = qMin<int>(lines.size(), from + kRowsPerStatement);
        QStringList values;
        QVariantList args;
        for (int i = from; i < to; ++i) {
            const ContractJobLine& l = lines[i];
            values << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // 序 is the line's place in the whole job, not in its batch: the second batch starts at
            // 51. LoadContractJob sorts by it to bring the lines back in their order.
            args << orderNo << i + 1 << l.item.trimmed() << l.content.trimmed() << contractNumber(l.quantity)
                 << l.unit.trimmed() << contractNumber(l.unitPrice) << contractNumber(l.amount)
                 << l.vendorCode.trimmed() << l.vendorName.trimmed() << l.payMonth.trimmed();
        }
        db::exec(QStringLiteral(
                     R"(INSERT INTO "訂單明細" ("訂單單號", "序", "項目", "內容", "數量", "單位", "單價",
                                   "金額", "廠商代號", "廠商簡稱", "請款年月") VALUES )") +
                     values.join(QStringLiteral(", ")),
                 args);
    }
}

// The salesperson and the lines' vendors must be there: the job is stored under them. A
// line's vendor name is the vendor's as the line's lookup brought it.
void requireContractJobCodes(const ContractJobHeader& header, const QVector<ContractJobLine>& lines) {
    const QString document = QStringLiteral("加工資料");
    masters::RequireCodes(QStringLiteral("業務資料"), {header.salesCode}, document);
    QStringList vendors;
    for (const ContractJobLine& l : lines)
        vendors << l.vendorCode;
    masters::RequireCodes(QStringLiteral("廠商資料"), vendors, document);
    const QString name = QStringLiteral("廠商簡稱");
    for (const ContractJobLine& l : lines)
        db::checkMasterCopy(QStringLiteral("訂單明細"), name, l.vendorName, QStringLiteral("廠商資料"),
                            l.vendorCode, name);
}

// One 付款銷帳單 row per vendor and month; an existing row keeps its paid amount.
void ensurePayableRows(const QVector<ContractJobLine>& lines) {
    // Several lines often share a vendor and month; the set keeps each pair to one call. A line
    // lacking either has no payable row to belong to and is passed over.
    QSet<QPair<QString, QString>> done;
    for (const ContractJobLine& l : lines) {
        const QString vendor = l.vendorCode.trimmed(), month = l.payMonth.trimmed();
        if (vendor.isEmpty() || month.isEmpty() || done.contains({vendor, month})) continue;
        done.insert({vendor, month});
        payables::EnsurePayableRow(vendor, month);
    }
}

accounting::VoucherSide contractSide(const QString& code, double amount, const QString& text) {
    accounting::VoucherSide s;
    s.code = code;
    s.amount = amount;
    s.description = text;
    return s;
}

// The posting carries its key "頭手" + order number even when it has no lines, which is the case for
// a zero subtotal or an order without a completion date. With 1000 at 5 percent it debits 1201
// with 1050 and credits 4101 with 1000 and 2301 with 50.
accounting::Posting salePosting(const QString& orderNo, const ContractJobOrder& order, double subtotal) {
    accounting::Posting p{QStringLiteral("頭手") + orderNo, order.finishDate, {}};
    if (subtotal == 0 || order.finishDate.isEmpty()) return p;
    accounting::CheckCustomerNameCopied(order.customerShortName, order.customer);
    const QString text = orderNo + u',' + order.customerShortName + QStringLiteral(",頭手");
    const core::Exact net(subtotal), tax = core::TaxOf(net, order.customerTaxPercent);
    // The receivable is the credits' sum, worked out in decimal, so the voucher balances
    // whatever the amounts.
    p.lines << accounting::VoucherLine{contractSide(QStringLiteral("1201"), (net + tax).toDouble(), text),
                                       contractSide(QStringLiteral("4101"), subtotal, text)};
    // A voucher line takes a debit side and a credit side; the empty first side leaves this one a
    // credit alone.
    if (!tax.isZero())
        p.lines << accounting::VoucherLine{{}, contractSide(QStringLiteral("2301"), tax.toDouble(), text)};
    return p;
}

// The mirror of the sale: 5201 and 1301 are debited with cost and tax, 2201 is credited with their
// sum. Costs of 300 with tax 15 give debits of 300 and 15 against a credit of 315. The sums come
// ready from ComputeCostTotals, so the voucher agrees with the totals stored in the order.
accounting::Posting purchasePosting(const QString& orderNo, const QString& date, const CostTotals& c) {
    accounting::Posting p{QStringLiteral("加工") + orderNo, date, {}};
    if (c.grand.isZero() || date.isEmpty()) return p;
    const QString text = orderNo + QStringLiteral(",加工");
    p.lines << accounting::VoucherLine{contractSide(QStringLiteral("5201"), c.total.toDouble(), text),
                                       contractSide(QStringLiteral("2201"), c.grand.toDouble(), text)};
    if (!c.tax.isZero())
        p.lines << accounting::VoucherLine{contractSide(QStringLiteral("1301"), c.tax.toDouble(), text), {}};
    return p;
}

} // namespace

ContractJobOrder ReadContractJobOrder(const QString& orderNo) {
    ContractJobOrder o;
    // The LEFT JOIN keeps an order whose customer has no master row: it is still found, with empty
    // customer texts from the master and a tax rate of 0.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT o."完工日期", o."接單日期", o."印件名稱1", o."客戶代號",
               c."客戶簡稱", c."結帳日", COALESCE(c."發票稅率", 0), o."頭手批價"
        FROM "訂單作業" o LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
        WHERE o."訂單單號" = ?)"),
                           {orderNo});
    if (!q.next()) return o;
    o.found = true;
    o.finishDate = db::text(q, 0);
    o.takenDate = db::text(q, 1);
    o.pieceName = db::text(q, 2);
    o.customer = db::text(q, 3);
    o.customerShortName = db::text(q, 4);
    o.closingDay = db::text(q, 5);
    o.customerTaxPercent = db::val(q.value(6));
    o.notPriced = db::text(q, 7) == u"Y";
    return o;
}

namespace {
// What the snapshots cover: the order columns this save writes, plus the job's header and line
// tables. Load, guard and retake must use the same scope, or their snapshots would not compare. A
// column added to the order's UPDATE in SaveContractJob belongs here too.
const OrderScope& contractJobScope() {
    static const OrderScope scope{
        {"頭手小計", "頭手數量", "頭手單位", "頭手完成尺寸", "明細合計", "明細稅額", "明細總計"},
        {{"訂單頭手", {}}, {"訂單明細", {}}}};
    return scope;
}

// A job whose amount or billing month changes leaves the figures of a receipt
// or invoice that covers it.
void refuseChangeOfSettledJob(const QString& orderNo, double subtotal, const QString& month) {
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "小計", "請款年月" FROM "訂單頭手" WHERE "訂單單號" = ?)"), {orderNo});
    // A job saved for the first time has no stored figures to compare, so this check lets it pass.
    if (!q.next()) return;
    // Rounding the difference to six decimals ignores floating-point residue: 100 against
    // 100.0000001 counts as unchanged. Both the amount and the month must match to skip the
    // refusal.
    if (core::RoundHalfAway(db::val(q.value(0)) - subtotal, 6) == 0 && db::text(q, 1) == month) return;
    RefuseSettledOrder(orderNo, SettledAction::ChangeBilling);
}
} // namespace

ContractJob LoadContractJob(const QString& orderNo) {
    ContractJob job;
    // Taken before the fields are read: a change stored between the reads then leaves the snapshot
    // older than what is shown, not newer, and the save can notice it.
    job.asLoaded = ReadOrderSnapshot(orderNo, contractJobScope());
    job.order = ReadContractJobOrder(orderNo);
    ContractJobHeader& h = job.header;
    // A code without its staff row shows neither code nor name.
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT CASE WHEN s."業務員代號" IS NULL THEN '' ELSE h."業務員代號" END,
               s."業務員名稱", h."印件名稱", h."數量", h."單位", h."單價", h."小計", h."完成尺寸", h."備註", h."請款年月"
        FROM "訂單頭手" h LEFT JOIN "業務資料" s ON s."業務員代號" = h."業務員代號"
        WHERE h."訂單單號" = ?)"),
                 {orderNo});
    if (q.next()) {
        job.stored = true;
        h.salesCode = db::text(q, 0);
        h.salesName = db::text(q, 1);
        h.pieceName = db::text(q, 2);
        h.quantity = core::AmountText(db::val(q.value(3)));
        h.unit = db::text(q, 4);
        h.unitPrice = core::AmountText(db::val(q.value(5)));
        h.subtotal = core::AmountText(db::val(q.value(6)));
        h.finishedSize = db::text(q, 7);
        h.remark = db::text(q, 8);
        h.billingMonth = db::text(q, 9);
    } else {
        // A job not yet stored starts from the order, with name and billing month filled in.
        // `stored` stays false and the figures stay empty.
        h.pieceName = job.order.pieceName;
        h.billingMonth = core::BillingMonthOf(job.order.closingDay, job.order.finishDate);
    }
    QSqlQuery l =
        db::exec(QStringLiteral(R"(SELECT "項目", "內容", "數量", "單位", "單價", "金額", "廠商代號",
               "廠商簡稱", "請款年月" FROM "訂單明細" WHERE "訂單單號" = ? ORDER BY "序")"),
                 {orderNo});
    while (l.next()) {
        auto num = [&](int i) {
            // A NULL figure in a line shows as an empty cell instead of a zero.
            return l.value(i).isNull() ? QString() : core::AmountText(db::val(l.value(i)));
        };
        job.lines << ContractJobLine{db::text(l, 0), db::text(l, 1), num(2),         db::text(l, 3), num(4),
                                     num(5),         db::text(l, 6), db::text(l, 7), db::text(l, 8)};
    }
    return job;
}

// Tax is worked out on each line and then added, not on the total, so any rounding of the tax
// falls per line. Lines of 100 and 200 for one vendor at 5 percent give total 300, tax 5 + 10 = 15
// and grand 315. The hash keeps rateOf, which may query the database, to one call per vendor.
CostTotals ComputeCostTotals(const QVector<ContractJobLine>& lines, const VendorRateOf& rateOf) {
    CostTotals t;
    QHash<QString, double> rates;
    for (const ContractJobLine& l : lines) {
        const QString vendor = l.vendorCode.trimmed();
        if (vendor.isEmpty()) continue;
        const core::Exact amount = core::Exact::leading(l.amount);
        if (!rates.contains(vendor)) rates.insert(vendor, rateOf(vendor));
        t.total += amount;
        t.tax += core::TaxOf(amount, rates.value(vendor));
    }
    t.grand = t.total + t.tax;
    return t;
}

// The product is exact and is rounded only once, at the end: 3 × 2.4 = 7.2 gives 7.
core::Exact ContractJobAmount(const core::Exact& quantity, const core::Exact& unitPrice) {
    return (quantity * unitPrice).rounded(0);
}

double VendorTaxPercent(const QString& vendorCode) {
    const QStringList row = FindVendorByCodeOrName(vendorCode);
    // Index 3 is 發票稅率 in the SELECT of FindVendorByCodeOrName; reordering that list changes what
    // is read here.
    return row.isEmpty() ? 0 : contractNumber(row.value(3));
}

// One text may be the code of one vendor and the short name of another. The CASE puts the code
// match first, and among equal names the lowest code wins.
QStringList FindVendorByCodeOrName(const QString& text) {
    return contractFirstRow(
        QStringLiteral(R"(SELECT "廠商代號", "廠商簡稱", "電話1", "發票稅率", "聯絡人", "結帳日"
        FROM "廠商資料" WHERE "廠商代號" = ? OR "廠商簡稱" = ?
        ORDER BY CASE WHEN "廠商代號" = ? THEN 0 ELSE 1 END, "廠商代號")"),
        {text, text, text}, 6);
}

// Same order of preference as for vendors: an exact code before a name.
QStringList FindStaffByCodeOrName(const QString& text) {
    return contractFirstRow(QStringLiteral(R"(SELECT "業務員代號", "業務員名稱" FROM "業務資料"
        WHERE "業務員代號" = ? OR "業務員名稱" = ?
        ORDER BY CASE WHEN "業務員代號" = ? THEN 0 ELSE 1 END, "業務員代號")"),
                            {text, text, text}, 2);
}

QStringList PhrasesOf(const QString& category) {
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "內容" FROM "片語資料" WHERE "類別" = ? ORDER BY "代號")"), {category});
    QStringList out;
    while (q.next())
        out << db::text(q, 0);
    return out;
}

QString ContractJobLockMessage(OrderLockRule rule) {
    if (rule == OrderLockRule::AuditedLock) return QStringLiteral("此筆資料已審單, 故無法「修改」!");
    return OrderLockMessage(rule);
}

ContractJobResult SaveContractJob(const QString& orderNo, const ContractJobHeader& typedHeader,
                                  const QVector<ContractJobLine>& typedLines, const OrderLockInputs& locks,
                                  OrderSnapshot* asLoaded) {
    // Copies, because the check rewrites the figures. It runs ahead of the retry loop since its
    // outcome depends on the typed texts alone and cannot change between attempts.
    ContractJobHeader header = typedHeader;
    QVector<ContractJobLine> lines = typedLines;
    checkContractFigures(header, lines);
    const QString month = header.billingMonth.trimmed();
    OrderSnapshot stored;
    // A collision runs the whole lambda again, so what it reads from the database must be read
    // inside it. Results built outside would carry over from the failed attempt.
    const ContractJobResult saved = db::retryOnCollision([&] {
        db::Transaction tx;
        // The lock comes before the marks, snapshot and billing are read, so the checks judge the
        // order as it stands under the lock.
        LockOrderCustomers(orderNo).requireRow(QStringLiteral("加工資料"));
        const StoredOrderMarks marks = ReadStoredOrderMarks(orderNo);
        if (auto rule = FirstRefusingRule(SaveLockRules(), marks, locks))
            throw ContractJobRefused(ContractJobRefused::Locked, ContractJobLockMessage(*rule));
        // The month is tested by making it a full date: 11305 becomes 1130501, the first of that
        // month. An empty month is allowed.
        if (!month.isEmpty() && core::CheckRocDate(month + QStringLiteral("01")) != 0)
            throw ContractJobRefused(ContractJobRefused::BillingMonth,
                                     QStringLiteral("「請款年月」日期輸入錯誤!"));
        GuardOrderSnapshot(orderNo, contractJobScope(), asLoaded);
        requireContractJobCodes(header, lines);
        const ContractJobOrder order = ReadContractJobOrder(orderNo);

        ContractJobResult r;
        r.subtotal = contractNumber(header.subtotal);
        // Must run before the deletes below, as it compares with the stored header row.
        refuseChangeOfSettledJob(orderNo, r.subtotal, month);
        // The order's billing before the change; StoreOrderBilling gets it once the new rows are
        // in place.
        const OrderBilling billed = ReadOrderBilling(orderNo);
        r.quantity = contractNumber(header.quantity);
        r.costs = ComputeCostTotals(lines, VendorTaxPercent);
        r.contractWork = !lines.isEmpty() || r.subtotal != 0;

        // The job is replaced whole: lines taken out by the clerk go with the old rows, and no row
        // needs matching to its former self.
        db::exec(QStringLiteral(R"(DELETE FROM "訂單頭手" WHERE "訂單單號" = ?)"), {orderNo});
        db::exec(QStringLiteral(R"(DELETE FROM "訂單明細" WHERE "訂單單號" = ?)"), {orderNo});
        db::exec(QStringLiteral(
                     R"(INSERT INTO "訂單頭手" ("訂單單號", "業務員代號", "印件名稱", "數量", "單位", "單價",
                                   "小計", "完成尺寸", "備註", "請款年月") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                 {orderNo, header.salesCode.trimmed(), header.pieceName.trimmed(), r.quantity,
                  header.unit.trimmed(), contractNumber(header.unitPrice), r.subtotal,
                  header.finishedSize.trimmed(), header.remark.trimmed(), month});
        if (order.found)
            db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "頭手小計" = ?, "頭手數量" = ?, "頭手單位" = ?,
                                       "頭手完成尺寸" = ?, "明細合計" = ?, "明細稅額" = ?, "明細總計" = ?
                                       WHERE "訂單單號" = ?)"),
                     {r.subtotal, r.quantity, header.unit.trimmed(), header.finishedSize.trimmed(),
                      r.costs.total.toDouble(), r.costs.tax.toDouble(), r.costs.grand.toDouble(), orderNo});
        insertContractLines(orderNo, lines);
        // The receivable row for the new month is ensured first, before the changed billing is
        // stored.
        billing::EnsureReceivableRow(order.customer, month);
        StoreOrderBilling(billed, SettledAction::ChangeBilling);
        ensurePayableRows(lines);
        // Both postings go out on each save, with or without lines, under keys made from the order
        // number, so saving a job again uses the same keys.
        r.saleVoucherId = accounting::PostVoucher(salePosting(orderNo, order, r.subtotal));
        r.purchaseVoucherId = accounting::PostVoucher(purchasePosting(orderNo, order.finishDate, r.costs));
        // Retaken after the last write but inside the transaction, so it shows this save's own
        // rows. It goes into a local because the commit can still fail and the caller's snapshot
        // must then stay usable.
        if (asLoaded) RetakeOrderSnapshot(orderNo, contractJobScope(), &stored);
        tx.commit();
        return r;
    });
    // Only a committed save replaces the caller's snapshot; the same window can then save again
    // without finding its own change stale.
    if (asLoaded) *asLoaded = stored;
    return saved;
}

} // namespace orders
