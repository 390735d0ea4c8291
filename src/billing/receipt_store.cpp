/*
 * Stores customers' receipts and the month-by-month write-offs they make, and serves the lookups
 * and list reports around them. A save or a delete runs as one transaction: it locks the
 * customers, checks the stored receipt, then changes header, lines, month ledger, carried balance
 * and voucher together. The receipt number ties the tables to each other and, behind a prefix, is
 * the key of the voucher. Allowance details can be stored before their receipt exists, under a
 * temporary key that the first save replaces with the number. Lines hold doubles, but the ledger
 * differences are summed as core::Exact and judged on cents.
 */
#include "billing/receipt_store.h"

#include "accounting/posting.h"
#include "billing/receivable_ledger.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/writeoff.h"
#include "db/numbering.h"
#include "masters/customer_lock.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace billing {

namespace {

// The order matters: the INSERT of a new receipt binds receiptHeaderValues by position against
// this list, and the last column, 已兌現, gets a literal NULL there.
const QString kReceiptColumns = QStringLiteral(
    R"("銷帳單號", "日期", "客戶代號", "支票金額", "支票號碼", "到期日", "入帳銀行", "現金", "合計",
       "請款年月", "票面銀行", "備註", "收款未銷", "總未收款", "已兌現")");

// Shared by the SELECT in readReceiptLines, which reads by index, and the INSERT in
// insertReceiptLines, which binds by position; moving a column here means changing both.
const QString kReceiptLineColumns = QStringLiteral(
    R"("請款年月", "應收金額", "已收金額", "未收金額", "本次沖帳", "折讓金額", "折讓理由", "原資料",
       "原本次沖帳", "原折讓金額", "序", "銷帳單號", "折讓表")");

const QString kReceiptTemporaryPrefix = QStringLiteral("暫");

// Amounts compare on cents: lines carry at most two decimals.
bool receiptAbove(const core::Exact& a, const core::Exact& b) {
    // The difference is rounded, not the two amounts: 100.004 against 100 leaves 0.004, which
    // rounds to 0 and is not above, while 100.01 against 100 is.
    return (a - b).rounded(2) > core::Exact();
}
bool receiptAbove(double a, double b) {
    return receiptAbove(core::Exact(a), core::Exact(b));
}

// The voucher is found again by this key alone, so a receipt that changes its number changes its
// voucher key too; the save therefore hands the old key to PostVoucher.
QString receiptVoucherKey(const QString& number) {
    return QStringLiteral("收") + number;
}

// Lines come back in 序 order, which refuseStaleLines relies on when it compares by position. Index
// 7 (原資料) is not read, since a line found here is stored by definition. storedApplied and
// storedAllowance keep the saved figures while applied and allowance can be edited in the window.
QVector<ReceiptLine> readReceiptLines(const QString& number) {
    QVector<ReceiptLine> lines;
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT %1 FROM "收款銷帳明細" WHERE "銷帳單號" = ? ORDER BY "序")")
                     .arg(kReceiptLineColumns),
                 {number});
    while (q.next()) {
        ReceiptLine l;
        l.month = db::text(q, 0);
        l.billed = db::val(q.value(1));
        l.received = db::val(q.value(2));
        l.open = db::val(q.value(3));
        l.applied = db::val(q.value(4));
        l.allowance = db::val(q.value(5));
        l.reason = db::text(q, 6);
        l.stored = true;
        l.storedApplied = db::val(q.value(8));
        l.storedAllowance = db::val(q.value(9));
        l.seq = q.value(10).toInt();
        l.receiptNumber = db::text(q, 11);
        l.allowanceMark = db::text(q, 12);
        lines << l;
    }
    return lines;
}

// The header as stored: customer and cashed mark, or nothing.
struct StoredReceiptHeader {
    QString customer, cashed;
};
// With db::forUpdate() the row read here is also locked, so what the caller checks on it still
// holds when it writes. No row gives nullopt, which the save uses as its test for a free number as
// well.
std::optional<StoredReceiptHeader> storedReceiptHeader(const QString& number) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "客戶代號", "已兌現" FROM "收款銷帳資料" WHERE "銷帳單號" = ?)") +
                     db::forUpdate(),
                 {number});
    if (!q.next()) return std::nullopt;
    return StoredReceiptHeader{db::text(q, 0), db::text(q, 1)};
}

// The customer lock of a receipt's customers: `customer` and the one the stored
// receipt `number` is kept under.
masters::LockedCustomers lockReceiptCustomers(const QString& number, const QString& customer) {
    return masters::LockCustomersOfRow(QStringLiteral("收款銷帳資料"), QStringLiteral("銷帳單號"), number,
                                       {customer});
}

// A receipt with no posted voucher passes, for instance one whose amounts were all 0.
void refuseAuditedVoucher(const QString& number) {
    const auto v = accounting::ReadPostedVoucher(receiptVoucherKey(number));
    if (v && v->audited)
        throw ReceiptRefused(
            QStringLiteral("此筆收款的傳票「%1」已審單, 無法「修改」或「刪除」!").arg(v->id));
}

const core::MonthLedger kReceivableLedger{QStringLiteral("請款銷帳單"), QStringLiteral("客戶代號"),
                                          QStringLiteral("已收金額")};

// Adds `delta` to the ledger row, created first when missing, and returns the row's new
// amount, worked out on the digits.
core::Exact addToReceivable(const QString& customer, const QString& month, const core::Exact& delta) {
    // The row has to exist before the amount is added. Should the add still report no amount, the
    // row is taken to hold just `delta`. Deleting a receipt calls AddToLedgerMonth directly
    // instead, so that it creates no rows.
    EnsureReceivableRow(customer, month);
    return core::AddToLedgerMonth(kReceivableLedger, customer, month, delta).value_or(delta);
}

// The billed mark of the orders of a settled month; a mark once set stays.
void markSettledReceiptOrders(const QString& customer, const QString& month) {
    // COALESCE makes a NULL mark count as blank; a bare <> against NULL is not true in SQL and
    // would leave those orders out. The month is held by the 訂單印工 rows, so an order is marked as
    // soon as one of its rows belongs to the month.
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "請款" = 'V'
        WHERE "客戶代號" = ? AND COALESCE("印工批價", '') <> 'Y' AND COALESCE("請款", '') <> 'V'
          AND "訂單單號" IN (SELECT "訂單單號" FROM "訂單印工" WHERE "請款年月" = ?))"),
             {customer, month});
}

// Remembers a bank the customer's cheques are drawn on, once per name. With no banks yet MAX gives
// NULL, toInt() makes that 0, and the first bank gets 序 1.
void addReceiptChequeBank(const QString& customer, const QString& bank) {
    if (bank.isEmpty()) return;
    const QVariant known =
        db::scalar(QStringLiteral(R"(SELECT 1 FROM "客戶銀行資料" WHERE "客戶代號" = ? AND "銀行名稱" = ?)"),
                   {customer, bank});
    if (known.isValid()) return;
    const int highest =
        db::scalar(QStringLiteral(R"(SELECT MAX("序") FROM "客戶銀行資料" WHERE "客戶代號" = ?)"), {customer})
            .toInt();
    db::exec(QStringLiteral(R"(INSERT INTO "客戶銀行資料" ("客戶代號", "銀行名稱", "序") VALUES (?, ?, ?))"),
             {customer, bank, highest + 1});
}

// Cash, cheque and allowance, each a debit when not 0; the first line carries
// the whole credit to accounts receivable.
accounting::Posting receiptPosting(const Receipt& r, const QString& number, const QString& customerName) {
    // For cash 300, cheque 700, allowance 50 and a total() of 1000, the lines debit 1101 with 300,
    // 1202 with 700 and 4102 with 50, and the 1101 line also credits 1201 with 1050. Without cash
    // the cheque line comes first and carries the credit. With all three at 0 the posting has no
    // lines.
    accounting::Posting p;
    p.key = receiptVoucherKey(number);
    p.date = r.date.trimmed();
    p.zeroOnEmptySide = true; // the later lines carry a credit amount "0"
    const QString text = customerName + QStringLiteral(",") + number;
    const double allowance = AllowanceTotal(r.lines);
    const std::pair<const char*, double> debits[] = {
        {"1101", r.cash}, {"1202", r.cheque}, {"4102", allowance}};
    const double credit = (core::Exact(r.total()) + core::Exact(allowance)).toDouble();
    for (const auto& [code, amount] : debits) {
        if (amount == 0) continue;
        accounting::VoucherLine line;
        line.debit = {QString::fromLatin1(code), amount, text, {}};
        // Asked before the line is appended, so it holds for the first debit that is not 0,
        // whichever account that is.
        if (p.lines.isEmpty()) line.credit = {QStringLiteral("1201"), credit, text, {}};
        p.lines << line;
    }
    if (!p.lines.isEmpty()) accounting::CheckCustomerNameCopied(customerName, r.customer);
    return p;
}

// applied and allowance are bound twice: the second pair fills 原本次沖帳 and 原折讓金額, which a later load
// returns as the figures to compare against. 序 is the position counted from 1, the same number the
// allowance details carry as 銷帳序.
void insertReceiptLines(const QString& number, const QVector<ReceiptLine>& lines) {
    const QString sql = QStringLiteral(R"(INSERT INTO "收款銷帳明細" (%1)
        VALUES (?, ?, ?, ?, ?, ?, ?, 'Y', ?, ?, ?, ?, ?))")
                            .arg(kReceiptLineColumns);
    for (int i = 0; i < lines.size(); ++i) {
        const ReceiptLine& l = lines[i];
        db::exec(sql, {l.month.trimmed(), l.billed, l.received, l.open, l.applied, l.allowance,
                       l.reason.trimmed(), l.applied, l.allowance, i + 1, number, l.allowanceMark.trimmed()});
    }
}

// Follows kReceiptColumns without 已兌現, which a save leaves alone. The unapplied and still open
// amounts are worked out from the lines here, not taken from the fields of `r`. The UPDATE reuses
// this list by moving the number from the front to the end.
QVariantList receiptHeaderValues(const Receipt& r, const QString& number) {
    return {number,
            r.date.trimmed(),
            r.customer.trimmed(),
            r.cheque,
            r.chequeNumber.trimmed(),
            r.dueDate.trimmed(),
            r.depositBank.trimmed(),
            r.cash,
            r.total(),
            r.monthFilter.trimmed(),
            r.chequeBank.trimmed(),
            r.remark.trimmed(),
            UnappliedOf(r.total(), r.lines),
            TotalOpenAfter(r.lines)};
}

// Another station's save of the header since the window loaded the receipt.
void refuseStaleHeader(const Receipt& loaded, const std::optional<Receipt>& stored) {
    // Amounts are compared as their display text, so two doubles that print alike are equal. The
    // cashed mark is among the fields: a cheque cashed by another station in the meantime makes
    // the window's copy stale. The stored totals are left out, as they follow from the rest.
    const auto fields = [](const Receipt& r) {
        return QStringList{r.customer,
                           r.date,
                           core::AmountText(r.cheque),
                           r.chequeNumber,
                           r.dueDate,
                           r.depositBank,
                           core::AmountText(r.cash),
                           r.monthFilter,
                           r.chequeBank,
                           r.remark,
                           r.cashed};
    };
    if (!stored || fields(*stored) != fields(loaded)) throw db::StaleRecord();
}

// Another station's save or delete since the window loaded the receipt.
void refuseStaleLines(const QVector<ReceiptLine>& inWindow, const QVector<ReceiptLine>& stored) {
    // Lines added in the window have no stored counterpart and are skipped. The others must match
    // in number, order, month and saved figures: a line loaded with 500 applied whose row now says
    // 400 stops the save, whatever the user has typed into it since.
    QVector<ReceiptLine> loaded;
    for (const ReceiptLine& l : inWindow)
        if (l.stored) loaded << l;
    if (loaded.size() != stored.size()) throw db::StaleRecord();
    for (int i = 0; i < stored.size(); ++i)
        if (loaded[i].month.trimmed() != stored[i].month ||
            core::AmountText(loaded[i].storedApplied) != core::AmountText(stored[i].applied) ||
            core::AmountText(loaded[i].storedAllowance) != core::AmountText(stored[i].allowance))
            throw db::StaleRecord();
}

// One attempt at a save, which retryOnCollision may run again from the top; it leaves `save`
// untouched and draws the number anew. The checks on stored data come after the locks, and nothing
// is committed before the last step. Returns the number the receipt was stored under, which can
// differ from the one proposed.
QString saveReceiptOnce(const ReceiptSave& save) {
    const Receipt& r = save.receipt;
    // S is the number the receipt is stored under, blank for a new one; C is the customer as it is
    // now in the window; N below is the number it will have.
    const QString S = save.storedNumber.trimmed();
    const QString C = r.customer.trimmed();
    const bool edited = !S.isEmpty();
    // The cheque and cash boxes take digits only; the write-off cells a minus too.
    core::RefuseNonFinite(r.cheque, QStringLiteral("支票金額"), core::Negative::Refused);
    core::RefuseNonFinite(r.cash, QStringLiteral("現金"), core::Negative::Refused);
    for (const ReceiptLine& l : r.lines) {
        core::RefuseNonFinite(l.applied, QStringLiteral("本次沖帳"));
        core::RefuseNonFinite(l.allowance, QStringLiteral("折讓金額"));
    }

    db::Transaction tx;
    // An edit may move the receipt to another customer, and then both ledgers change, so the
    // stored customer is locked along with C before anything is read.
    const masters::LockedCustomers held = lockReceiptCustomers(S, C);
    if (C.isEmpty()) throw ReceiptRefused(QStringLiteral("「客戶」、「日期」欄位不可為空白!"));
    // Another station may have changed the customer's code or deleted it while this one was typing.
    held.require({C}, QStringLiteral("收款"));
    const QString customerName = held.shortName(C);

    // What the stored receipt put on the ledger, taken off again below.
    QVector<ReceiptLine> storedLines;
    QString storedCustomer;
    if (edited) {
        // The header is read first because that locks it; the lines and the voucher are then
        // judged while no other save of this receipt can get in between.
        const auto header = storedReceiptHeader(S);
        if (!header) throw db::StaleRecord();
        storedCustomer = header->customer;
        storedLines = readReceiptLines(S);
        if (save.asLoaded) refuseStaleHeader(*save.asLoaded, LoadReceipt(S));
        refuseStaleLines(r.lines, storedLines);
        refuseAuditedVoucher(S);
    }

    QString N = r.number.trimmed();
    const QString proposed = save.proposedNumber.trimmed();
    // An untouched proposal is only a suggestion, since another station may have stored it
    // meanwhile, so the serial is drawn again inside the transaction. From "1140105003" the prefix
    // is the seven date digits "1140105", and three serial digits fill the length of 10.
    if (!edited && !proposed.isEmpty() && N == proposed) {
        db::SerialRule rule;
        rule.table = QStringLiteral("收款銷帳資料");
        rule.column = QStringLiteral("銷帳單號");
        rule.prefix = proposed.left(7);
        rule.width = 3;
        rule.maxLength = 10;
        rule.caption = QStringLiteral("銷帳單號");
        N = db::NextSerial(rule);
    } else if (N != S && storedReceiptHeader(N)) {
        // Reached for a number the user typed, or for a changed one on an edit. An edit that keeps
        // its number must not come here, as it would find itself.
        throw ReceiptRefused(DuplicateReceiptMessage());
    }
    if (N.isEmpty()) throw ReceiptRefused(QStringLiteral("「銷帳單號」欄位不可為空白!"));
    // The header is known to exist, since it was read and locked above. A cashed cheque blocks a
    // change of number here, not an edit of the other fields.
    if (edited && N != S && storedReceiptHeader(S)->cashed == QLatin1String("Y"))
        throw ReceiptRefused(QStringLiteral("此筆收款的支票已兌現, 無法修改銷帳單號!"));

    // Depends on the entered figures alone and comes before the first write.
    if (const std::optional<QString> over = ReceiptOverWrittenOff(r)) throw ReceiptRefused(*over);

    // Allowance details follow the receipt: from each line's temporary key, or
    // from the stored number.
    if (!edited) {
        // The details were stored under the line's position, so lines must still stand in the
        // order they had when their allowances were entered. A line without a temporary key has no
        // details to move.
        for (int i = 0; i < r.lines.size(); ++i)
            if (!r.lines[i].temporaryKey.trimmed().isEmpty())
                db::exec(QStringLiteral(R"(UPDATE "收款銷帳折讓明細" SET "銷帳單號" = ?
                                           WHERE "銷帳單號" = ? AND "銷帳序" = ?)"),
                         {N, r.lines[i].temporaryKey.trimmed(), i + 1});
        db::exec(
            QStringLiteral(
                R"(INSERT INTO "收款銷帳資料" (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL))")
                .arg(kReceiptColumns),
            receiptHeaderValues(r, N));
    } else {
        // The header takes its new number first, because the UPDATE further down looks for it
        // under N. The receipt lines are not renamed: they are deleted under S and written afresh
        // under N.
        if (N != S) {
            db::exec(QStringLiteral(R"(UPDATE "收款銷帳折讓明細" SET "銷帳單號" = ? WHERE "銷帳單號" = ?)"),
                     {N, S});
            db::exec(QStringLiteral(R"(UPDATE "收款銷帳資料" SET "銷帳單號" = ? WHERE "銷帳單號" = ?)"),
                     {N, S});
        }
        db::exec(QStringLiteral(R"(DELETE FROM "收款銷帳明細" WHERE "銷帳單號" = ?)"), {S});
        // The number leads the list for the INSERT but is the last placeholder of the UPDATE, in
        // its WHERE.
        QVariantList values = receiptHeaderValues(r, N);
        values.removeFirst();
        values << N;
        db::exec(QStringLiteral(
                     R"(UPDATE "收款銷帳資料" SET "日期" = ?, "客戶代號" = ?, "支票金額" = ?, "支票號碼" = ?,
                "到期日" = ?, "入帳銀行" = ?, "現金" = ?, "合計" = ?, "請款年月" = ?, "票面銀行" = ?, "備註" = ?,
                "收款未銷" = ?, "總未收款" = ? WHERE "銷帳單號" = ?)"),
                 values);
    }
    insertReceiptLines(N, r.lines);

    // The ledger by difference per customer and month, in key order so two
    // stations lock shared rows in the same order.
    QMap<std::pair<QString, QString>, core::Exact> delta;
    // Take a stored receipt with 500 on 11401 and 200 on 11402, edited to 600 on 11401 alone: the
    // map ends with +100 and -200. If the customer changed as well, the old one gets -500 and -200
    // and the new one +600. Several lines of one month add up under one key.
    for (const ReceiptLine& l : storedLines)
        delta[{storedCustomer, l.month}] -= core::OnLedger(l);
    for (const ReceiptLine& l : r.lines)
        delta[{C, l.month.trimmed()}] += core::OnLedger(l);
    for (auto it = delta.cbegin(); it != delta.cend(); ++it) {
        // A month whose difference is 0 still passes through, so its row is created when missing
        // and its orders can still be marked.
        const auto& [customer, month] = it.key();
        const core::Exact now = addToReceivable(customer, month, it.value());
        // The former customer's rows just give back what this receipt had put there; the limit and
        // the billed mark concern the present customer.
        if (customer != C) continue;
        const core::Exact billed = ReceivableBilledExactly(customer, month);
        // The limit is tested after the add, on the amount the row really has, so write-offs by
        // other receipts count too. Billed 1000, received 800 and a difference of 300 give 1100,
        // which is refused, and the message shows 1000 - (1100 - 300) = 200 as still open. A month
        // that is lowered is not refused even if it stays above its billing.
        if (it.value() > core::Exact() && receiptAbove(now, billed))
            throw ReceiptRefused(
                QStringLiteral("「%1」月的「本次沖帳」+「折讓金額」大於未收金額 %2, 不可儲存!")
                    .arg(month, core::AmountText(billed - (now - it.value()))));
        // Settled means received has reached billed on cents: 999.996 against 1000 leaves 0.004,
        // which rounds to 0 and counts as paid.
        if (!receiptAbove(billed, now)) markSettledReceiptOrders(customer, month);
    }
    // A separate pass, so the balance is stored after the customer's months have all been changed,
    // and once per customer however many months there are.
    QSet<QString> carried;
    for (auto it = delta.cbegin(); it != delta.cend(); ++it)
        if (!carried.contains(it.key().first)) {
            carried.insert(it.key().first);
            StoreCarriedBalance(it.key().first);
        }

    addReceiptChequeBank(C, r.chequeBank.trimmed());
    // The second argument is the key the voucher had so far, which differs from the new one after
    // a change of number. Posting inside the transaction keeps voucher and ledger from parting.
    accounting::PostVoucher(receiptPosting(r, N, customerName), edited ? receiptVoucherKey(S) : QString());
    tx.commit();
    return N;
}

} // namespace

QString DuplicateReceiptMessage() {
    return QStringLiteral("銷帳單號重複!");
}

// The LEFT JOIN lets a receipt load even when its customer has no master row. Index 8, the stored
// 合計, is passed over because Receipt gives its total through total(). A number not found gives
// nullopt.
std::optional<Receipt> LoadReceipt(const QString& number) {
    const QString n = number.trimmed();
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT r."銷帳單號", r."日期", r."客戶代號", r."支票金額", r."支票號碼",
            r."到期日", r."入帳銀行", r."現金", r."合計", r."請款年月", r."票面銀行", r."備註", r."收款未銷",
            r."總未收款", r."已兌現", c."客戶簡稱"
        FROM "收款銷帳資料" r LEFT JOIN "客戶資料" c ON c."客戶代號" = r."客戶代號" WHERE r."銷帳單號" = ?)"),
                 {n});
    if (!q.next()) return std::nullopt;
    Receipt r;
    r.number = db::text(q, 0);
    r.date = db::text(q, 1);
    r.customer = db::text(q, 2);
    r.cheque = db::val(q.value(3));
    r.chequeNumber = db::text(q, 4);
    r.dueDate = db::text(q, 5);
    r.depositBank = db::text(q, 6);
    r.cash = db::val(q.value(7));
    r.monthFilter = db::text(q, 9);
    r.chequeBank = db::text(q, 10);
    r.remark = db::text(q, 11);
    r.unapplied = db::val(q.value(12));
    r.totalOpen = db::val(q.value(13));
    r.cashed = db::text(q, 14);
    r.customerName = db::text(q, 15);
    r.lines = readReceiptLines(n);
    return r;
}

QStringList ReceiptNumbers() {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "銷帳單號" FROM "收款銷帳資料" ORDER BY "銷帳單號")"));
    while (q.next())
        out << db::text(q, 0);
    return out;
}

db::RecordOrder ReceiptRecordOrder() {
    return {QStringLiteral("收款銷帳資料"), QStringLiteral("銷帳單號")};
}

// `rocDate` should be the full seven digits, as in "1140105": the save cuts the proposal's first
// seven characters to get the prefix back. Nothing is reserved here, so two stations can be shown
// the same number.
QString ProposeReceiptNumber(const QString& rocDate) {
    db::SerialRule rule;
    rule.table = QStringLiteral("收款銷帳資料");
    rule.column = QStringLiteral("銷帳單號");
    rule.prefix = rocDate.trimmed();
    rule.width = 3;
    rule.maxLength = 10;
    rule.caption = QStringLiteral("銷帳單號");
    return db::NextSerial(rule);
}

// Matches the whole code or the whole short name; if several customers fit, the lowest code wins.
// The result is either empty or 13 texts in SELECT order, which callers read by position. Index 5,
// the tax rate, is formatted as an amount unless it is NULL.
QStringList LookupReceiptCustomer(const QString& text) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "客戶代號", "客戶簡稱", "電話1", "傳真號碼", "聯絡人", "發票稅率",
            "統一編號", "送貨地址1", "結帳日", "通訊地址", "送貨地址2", "送貨地址3", "現金折扣率"
        FROM "客戶資料" WHERE "客戶代號" = ? OR "客戶簡稱" = ? ORDER BY "客戶代號")"),
                 {text, text});
    QStringList out;
    if (q.next())
        for (int i = 0; i < 13; ++i)
            out << (i == 5 && !q.value(i).isNull() ? core::AmountText(q.value(i).toDouble())
                                                   : db::text(q, i));
    return out;
}

namespace {

constexpr int kOpenCustomersPage = 30; // a screen of the lookup shows about 18

// The customer code must stay first: row[0] feeds the ledger query and c[0] is the position from
// which the next batch goes on.
const QString kOpenCustomerColumns = QStringLiteral(
    R"(bc."客戶代號", bc."客戶簡稱", bc."電話1" AS "聯絡電話", bc."傳真號碼", bc."聯絡人", bc."發票稅率", bc."結帳日", bc."送貨地址1")");

// The next `count` customers matching `where` after the code `after` (from the start
// when null), each with whether something of it is open: the candidates first, then
// their ledger rows, bound as a list so both backends reach them by the ledger's key.
// The rows' stored figures stand for the months' billing: summing the candidates'
// orders and billing lines instead costs tens of milliseconds a batch on a server.
QVector<QVariantList> openCandidates(const QString& where, const QVariantList& args, const QString& after,
                                     int count, QStringList& columns) {
    // Values are bound in the order of their placeholders: those of `where`, then the code to
    // start after, then the limit. `after` is tested for null rather than empty, and the SQL
    // leaves its condition out in the same case; the two must agree or the bindings shift.
    QVariantList all(args);
    if (!after.isNull()) all << after;
    all << count;
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT %3 FROM "客戶資料" bc WHERE %1 %2 ORDER BY bc."客戶代號" LIMIT ?)")
                     .arg(where.isEmpty() ? QString() : QStringLiteral("(%1)").arg(where),
                          after.isNull() ? (where.isEmpty() ? QStringLiteral("1 = 1") : QString())
                                         : QStringLiteral(R"(%1 bc."客戶代號" > ?)")
                                               .arg(where.isEmpty() ? QString() : QStringLiteral("AND")),
                          kOpenCustomerColumns),
                 all);
    // Filled by the first batch and kept for the later ones of the same page; the names include
    // the alias 聯絡電話.
    if (columns.isEmpty()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            columns << rec.fieldName(i);
    }
    QVector<QVariantList> rows;
    QVariantList codes;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i);
        rows << row;
        codes << row[0];
    }
    // Without this the list below would be IN (), which is not valid SQL on common servers.
    if (rows.isEmpty()) return rows;
    // Grouped by month as 訂單未銷明細 groups them (rows of no month are one month).
    const QString months =
        StoredReceivableSql(QStringLiteral(R"("客戶代號" IN (%1))")
                                .arg(QStringList(codes.size(), QStringLiteral("?")).join(u',')));
    // Months are not set off against each other: a customer with 500 open in one month and -500 in
    // another still has something open. Several open months of one customer fall together in the
    // set.
    QSet<QString> open;
    QSqlQuery o =
        db::exec(QStringLiteral(R"(SELECT r."客戶代號" FROM (%1) r GROUP BY r."客戶代號", r."請款年月"
                                             HAVING SUM(r."未收金額") > 0)")
                     .arg(months),
                 codes);
    while (o.next())
        open.insert(o.value(0).toString());
    // The flag goes behind the named columns; openCustomersPage reads it with last() and cuts it
    // off before the row is shown.
    for (QVariantList& row : rows)
        row << (open.contains(row[0].toString()) ? 1 : 0);
    return rows;
}

// The next page of customers with something open after the code `after`; `after`
// moves on to the last candidate looked at. Candidates are taken a few more than a
// page at a time; when some had nothing open, the next batch is sized by the share
// that had, since each candidate costs a pass over its orders.
db::ListRows openCustomersPage(const QString& where, const QVariantList& args, QString& after, bool& done) {
    // `after` and `done` belong to the caller and carry the position from one page to the next.
    // The first batch is 40 candidates. If 10 of them had something open, 20 are missing at a
    // share of 0.25, so the next batch is 20 / 0.25 * 1.5 + 10 = 130. If none had, the floor of
    // 0.05 stands in for the share, which avoids dividing by 0 and gives 910.
    db::ListRows page;
    int window = kOpenCustomersPage + 10;
    int looked = 0;
    while (!done && page.rows.size() < kOpenCustomersPage) {
        if (looked > 0) {
            const int missing = kOpenCustomersPage - int(page.rows.size());
            const double share = qMax(double(page.rows.size()) / looked, 0.05);
            window = qMin(int(missing / share * 1.5) + 10, 2000);
        }
        const QVector<QVariantList> candidates = openCandidates(where, args, after, window, page.columns);
        int seen = 0;
        bool full = false;
        for (const QVariantList& c : candidates) {
            if (page.rows.size() == kOpenCustomersPage) { // the rest are looked at again next time
                full = true;
                break;
            }
            ++seen;
            ++looked;
            // Moved on before the test for open amounts, so customers with nothing open are not
            // looked at again.
            after = c[0].toString();
            if (c.last().toInt() == 0) continue; // nothing open
            page.rows << c.mid(0, page.columns.size());
        }
        // Fewer candidates than asked for means the customers have run out. When the page filled
        // up midway some are left over, so the search is not done however short the batch was.
        if (!full) done = seen < window;
    }
    return page;
}

} // namespace

// If no matching customer has anything open, the search starts again without the text and lists
// whichever customers do; `after` must go back to null for that.
db::ListRows CustomersWithOpenReceivable(const QString& text) {
    const QString p = db::likeContains(text.trimmed());
    QString where =
        QStringLiteral("%1 OR %2")
            .arg(db::like(QStringLiteral(R"(bc."客戶代號")")), db::like(QStringLiteral(R"(bc."客戶簡稱")")));
    QVariantList args{p, p};
    QString after;
    bool done = false;
    db::ListRows rows = openCustomersPage(where, args, after, done);
    if (rows.rows.isEmpty()) {
        where.clear();
        args.clear();
        after = QString();
        done = false;
        rows = openCustomersPage(where, args, after, done);
    }
    // The lambda holds its own copies of the filter and the position and, being mutable, moves
    // them on with each call. Once the customers have run out it returns no rows.
    if (!done)
        rows.more = [where, args, after, done]() mutable {
            if (done) return QVector<QVariantList>();
            return openCustomersPage(where, args, after, done).rows;
        };
    return rows;
}

// A blank `month` means no restriction. Months within half a cent of 0 are dropped: 0.004 goes,
// while 0.01 stays and so does an overpaid month at -3. The test is on the exact figure, before
// rounding to the two decimals of the line.
QVector<ReceiptLine> OpenMonths(const QString& customer, const QString& month) {
    const QString m = month.trimmed();
    QVector<ReceiptLine> out;
    for (const ReceivableMonthFigures& f : CustomerReceivableMonths(customer.trimmed())) {
        if ((!m.isEmpty() && f.month != m) || (f.open < core::Exact(0.005) && f.open > core::Exact(-0.005)))
            continue;
        ReceiptLine l;
        l.month = f.month.trimmed();
        l.billed = f.billed.rounded(2).toDouble();
        l.received = f.received.rounded(2).toDouble();
        l.open = f.open.rounded(2).toDouble();
        out << l;
    }
    return out;
}

void BatchWriteOff(QVector<ReceiptLine>& lines, double amount) {
    core::BatchWriteOff(lines, amount);
}

double AppliedTotal(const QVector<ReceiptLine>& lines) {
    return core::AppliedTotal(lines);
}

double AllowanceTotal(const QVector<ReceiptLine>& lines) {
    return core::AllowanceTotal(lines);
}

double TotalOpenAfter(const QVector<ReceiptLine>& lines) {
    return core::TotalOpenAfter(lines);
}

double UnappliedOf(double total, const QVector<ReceiptLine>& lines) {
    return core::UnappliedOf(total, lines);
}

// The rules are shared in core; what is given here are the receipt's captions, the names of its
// input boxes and the message for a receipt that writes nothing off.
std::optional<ReceiptCheck> CheckReceiptEntries(const Receipt& r, const QString& customerName) {
    return core::CheckWriteOffEntries(
        r.number, customerName, r.date, r.dueDate, core::AnythingWrittenOff(r.lines),
        {QStringLiteral("銷帳單號"), QStringLiteral("客戶"), QStringLiteral("txt銷帳單號"),
         QStringLiteral("txt客戶代號"), QStringLiteral("至少要有一筆銷帳資料才可儲存!")});
}

// Allowances do not count, since no money comes in for them: a total of 1000 covers 1000 applied
// plus 50 allowance, but not 1000.01 applied. Applying less than the total is accepted, and the
// rest is stored as 收款未銷.
std::optional<QString> ReceiptOverWrittenOff(const Receipt& r) {
    const double applied = AppliedTotal(r.lines);
    if (!receiptAbove(applied, r.total())) return std::nullopt;
    return QStringLiteral("「本次沖帳」合計 %1 大於收款「合計」%2, 不可儲存!")
        .arg(core::AmountText(applied), core::AmountText(r.total()));
}

QString SaveReceipt(const ReceiptSave& save) {
    return db::retryOnCollision([&] { return saveReceiptOnce(save); });
}

namespace {

// The refusals come before the first change, and the lines are read for the ledger before their
// rows are deleted. A receipt already gone is reported as stale rather than passed over.
void deleteReceiptOnce(const QString& n) {
    db::Transaction tx;
    lockReceiptCustomers(n, {});
    const auto header = storedReceiptHeader(n);
    if (!header) throw db::StaleRecord(QStringLiteral("此筆資料已被其他使用者刪除, 請重新讀取!"));
    if (header->cashed == QLatin1String("Y"))
        throw ReceiptRefused(QStringLiteral("此筆收款的支票已兌現, 無法刪除!"));
    refuseAuditedVoucher(n);
    // What the stored lines put on the ledger comes off; a missing row stays missing.
    for (const ReceiptLine& l : readReceiptLines(n))
        if (const core::Exact off = core::OnLedger(l); !off.isZero())
            core::AddToLedgerMonth(kReceivableLedger, header->customer, l.month, -off);
    // Stored after the months above have been lowered, so it follows their new amounts.
    StoreCarriedBalance(header->customer);
    for (const char* table : {"收款銷帳資料", "收款銷帳明細", "收款銷帳折讓明細"})
        db::exec(
            QStringLiteral(R"(DELETE FROM %1 WHERE "銷帳單號" = ?)").arg(db::ident(QString::fromUtf8(table))),
            {n});
    accounting::UnpostVoucher(receiptVoucherKey(n));
    tx.commit();
}

} // namespace

void DeleteReceipt(const QString& number) {
    db::retryOnCollision([n = number.trimmed()] { deleteReceiptOnce(n); });
}

// `key` is a receipt number or a temporary key, and `lineNo` the line's position counted from 1.
// The 序 order also matters to SaveAllowanceRows, which compares the rows with its loaded copy one
// by one.
QVector<AllowanceRow> LoadAllowanceRows(const QString& key, int lineNo) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "單號", "說明", "金額" FROM "收款銷帳折讓明細"
                                             WHERE "銷帳單號" = ? AND "銷帳序" = ? ORDER BY "序")"),
                           {key.trimmed(), lineNo});
    QVector<AllowanceRow> out;
    while (q.next())
        out << AllowanceRow{db::text(q, 0), db::text(q, 1), db::val(q.value(2))};
    return out;
}

QString SaveAllowanceRows(const QString& key, int lineNo, const QVector<AllowanceRow>& rows,
                          const std::optional<QVector<AllowanceRow>>& asLoaded) {
    // Replaces the line's details as a whole and returns its mark, "V" or blank. For a new receipt
    // the line is not stored yet, so the UPDATE of 折讓表 finds no row; the mark then reaches the
    // table through the line's allowanceMark when the receipt is saved. Without `asLoaded` the
    // comparison with the stored rows is skipped.
    const QString k = key.trimmed();
    const QString mark = rows.isEmpty() ? QString() : QStringLiteral("V");
    db::Transaction tx;
    if (asLoaded) {
        // A stored receipt's header row is locked (a temporary key has none).
        storedReceiptHeader(k);
        if (LoadAllowanceRows(k, lineNo) != *asLoaded) throw db::StaleRecord();
    }
    db::exec(QStringLiteral(R"(DELETE FROM "收款銷帳折讓明細" WHERE "銷帳單號" = ? AND "銷帳序" = ?)"),
             {k, lineNo});
    db::exec(QStringLiteral(R"(UPDATE "收款銷帳明細" SET "折讓表" = ? WHERE "銷帳單號" = ? AND "序" = ?)"),
             {rows.isEmpty() ? QVariant() : QVariant(mark), k, lineNo});
    for (int i = 0; i < rows.size(); ++i)
        db::exec(QStringLiteral(
                     R"(INSERT INTO "收款銷帳折讓明細" ("銷帳單號", "銷帳序", "序", "單號", "說明", "金額")
                                   VALUES (?, ?, ?, ?, ?, ?))"),
                 {k, lineNo, i + 1, rows[i].document.trimmed(), rows[i].text.trimmed(), rows[i].amount});
    tx.commit();
    return mark;
}

// 暫 + ROC date and time to the millisecond + @ + station: sortable by age, and
// two stations (or two receipts of one station) never share one.
QString NewTemporaryAllowanceKey(const QDateTime& now, const QString& station) {
    // On 2025-01-05 at 14:03:07.250, station PC1 gets 暫1140105140307250@PC1. The fixed-width
    // digits let PurgeStaleAllowanceRows find old keys by comparing text.
    return kReceiptTemporaryPrefix + core::RocOf(now.date()) +
           now.time().toString(QStringLiteral("HHmmsszzz")) + QStringLiteral("@") + station;
}

bool IsTemporaryAllowanceKey(const QString& key) {
    return key.startsWith(kReceiptTemporaryPrefix);
}

int PurgeStaleAllowanceRows(const QDateTime& now) {
    // Removes details whose receipt was not saved within a day; saving moves them to the real
    // number, out of this range. With the cutoff 暫1140105140307250, a key 暫1140105140307249@PC1
    // goes, while one with the very same time stays, because its @ and station make it the longer
    // text.
    const QDateTime cutoff = now.addDays(-1);
    const QString before = kReceiptTemporaryPrefix + core::RocOf(cutoff.date()) +
                           cutoff.time().toString(QStringLiteral("HHmmsszzz"));
    QSqlQuery q =
        db::exec(QStringLiteral(R"(DELETE FROM "收款銷帳折讓明細" WHERE "銷帳單號" >= ? AND "銷帳單號" < ?)"),
                 {kReceiptTemporaryPrefix + QStringLiteral("0"), before});
    return q.numRowsAffected();
}

db::ListRows QueryReceipts(int condition, const QString& text, const QString& dateFrom,
                           const QString& dateTo) {
    QString sql =
        QStringLiteral(R"(SELECT r."銷帳單號", c."客戶簡稱" AS "客戶", r."請款年月", r."日期", r."支票號碼",
            r."支票金額", r."現金", r."合計", r."銷帳單號" AS "H銷帳單號"
        FROM "收款銷帳資料" r JOIN "客戶資料" c ON c."客戶代號" = r."客戶代號")");
    // `condition` indexes this array: 0 to 2 (number, customer code, short name) are also limited
    // by date, 3 and 4 (month, cheque number) are not. Any other value skips the whole block, so
    // the receipts come without filter, date range or order.
    static const char* const columns[] = {R"(r."銷帳單號")", R"(r."客戶代號")", R"(c."客戶簡稱")",
                                          R"(r."請款年月")", R"(r."支票號碼")"};
    QVariantList args;
    if (condition >= 0 && condition <= 4) {
        sql += QStringLiteral(" WHERE ") + db::like(QString::fromUtf8(columns[condition]));
        args << db::likeContains(text.trimmed());
        if (condition <= 2) {
            sql += QStringLiteral(R"( AND r."日期" BETWEEN ? AND ?)");
            args << dateFrom.trimmed() << dateTo.trimmed();
        }
        sql += QStringLiteral(R"( ORDER BY r."銷帳單號" DESC)");
    }
    QSqlQuery q = db::exec(sql, args);
    return db::ListRows::fromQuery(q);
}

// The bound must suit the column ReceiptListRows picks: 99999 ends five-digit months such as
// 11401, 9999999 ends seven-digit dates such as 1140105, and the z's sort after numbers made of
// digits.
QString OpenUpperBound(const ReceiptListFilter& f) {
    if (!f.byRange) return QStringLiteral("zzzzzzzzzz");
    return f.allowanceList ? QStringLiteral("99999") : QStringLiteral("9999999");
}

db::ListRows ReceiptListRows(const ReceiptListFilter& f) {
    const QString to = f.to.trimmed().isEmpty() ? OpenUpperBound(f) : f.to.trimmed();
    const QString rangeColumn = !f.byRange        ? QStringLiteral("銷帳單號")
                                : f.allowanceList ? QStringLiteral("請款年月")
                                                  : QStringLiteral("日期");
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // fixed choices here, while what the user typed is bound. The brackets around the two customer
    // tests matter: AND binds tighter than OR, so without them a match on the short name would
    // ignore the range.
    const QString sql =
        QStringLiteral(R"(SELECT * FROM %1 WHERE %2 BETWEEN ? AND ? AND (%3 OR %4) ORDER BY %5)")
            .arg(db::ident(f.allowanceList ? QStringLiteral("收款銷帳折讓表")
                                           : QStringLiteral("收款銷帳明細表")),
                 db::ident(rangeColumn), db::like(QStringLiteral(R"("客戶代號")")),
                 db::like(QStringLiteral(R"("客戶簡稱")")),
                 f.allowanceList ? QStringLiteral(R"("客戶代號", "請款年月", "銷帳單號", "銷帳序", "序")")
                                 : QStringLiteral(R"("日期", "銷帳單號")"));
    const QString p = db::likeContains(f.customerText.trimmed());
    QSqlQuery q = db::exec(sql, {f.from.trimmed(), to, p, p});
    return db::ListRows::fromQuery(q);
}

} // namespace billing
