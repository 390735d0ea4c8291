/*
 * Loads, saves, deletes and lists vendor payments, and keeps a payment's header and lines, the
 * paid amount per vendor and month and the accounting voucher in step. A save or delete does all
 * of this in one transaction that commits last, so a refusal thrown on the way comes before the
 * commit. Saving reads the stored lines before replacing them and moves the ledger by the
 * difference between old and new. The write-off arithmetic on the lines is left to core, and
 * SavePayment repeats the whole attempt on a collision.
 */
#include "payables/payment_store.h"

#include "accounting/posting.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/writeoff.h"
#include "db/numbering.h"
#include "masters/codes.h"
#include "payables/payables_store.h"

#include <QMap>
#include <QSqlQuery>

namespace payables {

namespace {

// Thirteen columns in the order in which paymentHeaderValues lists its values. The UPDATE in
// savePaymentOnce names the same columns in the same order, so all three change together.
const QString kPaymentColumns = QStringLiteral(
    R"("付款單號", "廠商代號", "日期", "支票金額", "支票號碼", "到期日", "付款銀行", "現金", "合計",
       "請款年月", "備註", "付款未銷", "總未付款")");

// readPaymentLines picks these by index and insertPaymentLines binds them by position; a column
// added in the middle shifts both.
const QString kPaymentLineColumns = QStringLiteral(
    R"("請款年月", "應付金額", "已付金額", "未付金額", "本次沖帳", "折讓金額", "原資料", "原本次沖帳",
       "原折讓金額", "序", "付款單號")");

// Amounts compare on cents: lines carry at most two decimals.
bool paymentAbove(const core::Exact& a, const core::Exact& b) {
    // The difference is rounded, not each amount: an excess of 0.004 becomes 0 and doesn't count,
    // while 0.01 does.
    return (a - b).rounded(2) > core::Exact();
}
bool paymentAbove(double a, double b) {
    return paymentAbove(core::Exact(a), core::Exact(b));
}

// The key that ties a voucher to its payment. It contains the payment number, so renaming a
// payment changes it.
QString paymentVoucherKey(const QString& number) {
    return QStringLiteral("付") + number;
}

// The prefix is followed by a counter of three digits. With a prefix of seven characters the
// number fills the ten allowed: "1140105" and 1 give "1140105001".
db::SerialRule paymentSerialRule(const QString& prefix) {
    db::SerialRule rule;
    rule.table = QStringLiteral("付款銷帳資料");
    rule.column = QStringLiteral("付款單號");
    rule.prefix = prefix;
    rule.width = 3;
    rule.maxLength = 10;
    rule.caption = QStringLiteral("付款單號");
    return rule;
}

QVector<PaymentLine> readPaymentLines(const QString& number) {
    QVector<PaymentLine> lines;
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT %1 FROM "付款銷帳明細" WHERE "付款單號" = ? ORDER BY "序")")
                     .arg(kPaymentLineColumns),
                 {number});
    while (q.next()) {
        PaymentLine l;
        l.month = db::text(q, 0);
        l.payable = db::val(q.value(1));
        l.paid = db::val(q.value(2));
        l.open = db::val(q.value(3));
        l.applied = db::val(q.value(4));
        l.allowance = db::val(q.value(5));
        // Marks the line as read from the table. refuseStale compares just such lines, through the
        // two stored amounts below, which stay as they were read while the user edits `applied`
        // and `allowance`.
        l.stored = true;
        l.storedApplied = db::val(q.value(7));
        l.storedAllowance = db::val(q.value(8));
        l.seq = q.value(9).toInt();
        l.paymentNumber = db::text(q, 10);
        lines << l;
    }
    return lines;
}

// The header as stored: vendor and cashed mark, or nothing. Locks the row for the save.
struct StoredPaymentHeader {
    QString vendor, cashed;
};
// The lock lasts until the surrounding transaction ends, so it needs to be called inside one. A
// number that isn't in the table yields nothing, which the save also uses as its test for a free
// number.
std::optional<StoredPaymentHeader> storedPaymentHeader(const QString& number) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "廠商代號", "已兌現" FROM "付款銷帳資料" WHERE "付款單號" = ?)") +
                     db::forUpdate(),
                 {number});
    if (!q.next()) return std::nullopt;
    return StoredPaymentHeader{db::text(q, 0), db::text(q, 1)};
}

// A payment without a posted voucher passes, for instance one whose cash, cheque and allowances
// were all 0.
void refuseAuditedVoucher(const QString& number) {
    const auto v = accounting::ReadPostedVoucher(paymentVoucherKey(number));
    if (v && v->audited)
        throw PaymentRefused(
            QStringLiteral("此筆付款的傳票「%1」已審單, 無法「修改」或「刪除」!").arg(v->id));
}

// What the vendor owes for a month: the month's totals of purchases and outsourcing.
core::Exact payableOn(const QString& vendor, const QString& month) {
    core::Exact owed;
    for (const MonthlyPayable& p :
         MonthlyPayables(QStringLiteral(R"("廠商代號" = ? AND "請款年月" = ?)"), {vendor, month}))
        owed += p.total;
    return owed;
}

const core::MonthLedger kPaidLedger{QStringLiteral("付款銷帳單"), QStringLiteral("廠商代號"),
                                    QStringLiteral("已付金額")};

// Adds `delta` to the ledger row, created first when missing, and returns the row's new
// amount, worked out on the digits.
core::Exact addToPaid(const QString& vendor, const QString& month, const core::Exact& delta) {
    // The row has to exist before the amount is added. If the ledger still reports no amount,
    // nothing was there before and the delta alone is the result.
    EnsurePayableRow(vendor, month);
    return core::AddToLedgerMonth(kPaidLedger, vendor, month, delta).value_or(delta);
}

// Line 1 carries the debit to accounts payable and the first credit; cash, cheque
// and allowances each credit when not 0, further credits on lines of their own.
accounting::Posting paymentPosting(const Payment& p, const QString& number, const QString& vendorName) {
    accounting::Posting posting;
    posting.key = paymentVoucherKey(number);
    posting.date = p.date.trimmed();
    posting.zeroOnEmptySide = true; // lines 2 and 3 carry a debit amount "0"
    const QString text = vendorName + QStringLiteral(",") + number;
    const double allowance = AllowanceTotal(p.lines);
    // Nothing paid and nothing allowed: no voucher (cash and cheque may cancel out).
    if (core::Exact(p.total()).rounded(2).isZero() && allowance == 0) return posting;
    const double debit = (core::Exact(p.total()) + core::Exact(allowance)).rounded(2).toDouble();
    const std::pair<const char*, double> credits[] = {
        {"1101", p.cash}, {"2203", p.cheque}, {"5202", allowance}};
    for (const auto& [code, amount] : credits) {
        if (amount == 0) continue;
        accounting::VoucherLine line;
        line.credit = {QString::fromLatin1(code), amount, text, {}};
        // Tied to the first line made, not to cash: when cash is 0, the debit sits beside the
        // cheque's credit.
        if (posting.lines.isEmpty()) line.debit = {QStringLiteral("2201"), debit, text, {}};
        posting.lines << line;
    }
    if (!posting.lines.isEmpty())
        accounting::CheckDescriptionCopied(
            vendorName,
            db::masterTextPlace(QStringLiteral("廠商資料"), p.vendor, QStringLiteral("廠商簡稱")));
    return posting;
}

// The applied amount and the allowance are bound twice, as current values and as the 原 columns
// that the next load compares against. Lines are numbered from 1 in the order given, and
// readPaymentLines sorts by that number, so they come back in the same order.
void insertPaymentLines(const QString& number, const QVector<PaymentLine>& lines) {
    const QString sql = QStringLiteral(R"(INSERT INTO "付款銷帳明細" (%1)
        VALUES (?, ?, ?, ?, ?, ?, 'Y', ?, ?, ?, ?))")
                            .arg(kPaymentLineColumns);
    for (int i = 0; i < lines.size(); ++i) {
        const PaymentLine& l = lines[i];
        db::exec(sql, {l.month.trimmed(), l.payable, l.paid, l.open, l.applied, l.allowance, l.applied,
                       l.allowance, i + 1, number});
    }
}

// The total, the unapplied rest and the open total are worked out anew from the entries and lines,
// not taken from the values loaded with the payment.
QVariantList paymentHeaderValues(const Payment& p, const QString& number) {
    return {number,
            p.vendor.trimmed(),
            p.date.trimmed(),
            p.cheque,
            p.chequeNumber.trimmed(),
            p.dueDate.trimmed(),
            p.bank.trimmed(),
            p.cash,
            p.total(),
            p.monthFilter.trimmed(),
            p.remark.trimmed(),
            UnappliedOf(p.total(), p.lines),
            TotalOpenAfter(p.lines)};
}

// Another station's save or delete since the window loaded the payment: the
// header's fields and the stored lines' months and amounts. The cashed mark is
// left out: the save never writes it, and a cashed payment stays editable.
void refuseStale(const Payment& loaded, const std::optional<Payment>& stored) {
    if (!stored) throw db::StaleRecord();
    // Turns a payment into a list of texts, so one comparison covers everything. Amounts go
    // through AmountText to compare as written amounts, not as raw doubles. A stored line added or
    // removed elsewhere changes the length of the list and is noticed too.
    const auto fields = [](const Payment& p) {
        QStringList f{p.vendor,
                      p.date,
                      core::AmountText(p.cheque),
                      p.chequeNumber,
                      p.dueDate,
                      p.bank,
                      core::AmountText(p.cash),
                      p.monthFilter,
                      p.remark};
        for (const PaymentLine& l : p.lines)
            if (l.stored)
                f << l.month.trimmed() << core::AmountText(l.storedApplied)
                  << core::AmountText(l.storedAllowance);
        return f;
    };
    if (fields(*stored) != fields(loaded)) throw db::StaleRecord();
}

// One attempt at a save, which may be run again from the start. It leaves `save` untouched and
// keeps its working state in locals, so a second attempt begins from the same input.
QString savePaymentOnce(const PaymentSave& save) {
    const Payment& p = save.payment;
    const QString S = save.storedNumber.trimmed();
    const QString V = p.vendor.trimmed();
    const bool edited = !S.isEmpty();
    // Refused before the transaction opens, so such an amount reaches neither the comparisons
    // below nor the ledger.
    core::RefuseNonFinite(p.cheque, QStringLiteral("支票金額"));
    core::RefuseNonFinite(p.cash, QStringLiteral("現金"));
    for (const PaymentLine& l : p.lines) {
        core::RefuseNonFinite(l.applied, QStringLiteral("本次沖帳"));
        core::RefuseNonFinite(l.allowance, QStringLiteral("折讓金額"));
    }

    db::Transaction tx;
    if (V.isEmpty()) throw PaymentRefused(QStringLiteral("「廠商」、「日期」欄位不可為空白!"));
    // The vendor is held until the save ends: a change of its code or its delete waits.
    masters::RequireCodes(QStringLiteral("廠商資料"), {V}, QStringLiteral("付款單"));
    const QVariant name =
        db::scalar(QStringLiteral(R"(SELECT "廠商簡稱" FROM "廠商資料" WHERE "廠商代號" = ?)"), {V});
    const QString vendorName = name.toString().trimmed();

    // What the stored payment put on the ledger, read here and taken off below.
    QVector<PaymentLine> storedLines;
    QString storedVendor;
    // The header is locked first; the lines and the comparison with the loaded state follow under
    // that lock, so no other save of this payment can slip in between the check and the writes.
    // The stored vendor is kept because the edit may name another one.
    if (edited) {
        const auto header = storedPaymentHeader(S);
        if (!header) throw db::StaleRecord();
        storedVendor = header->vendor;
        storedLines = readPaymentLines(S);
        if (save.asLoaded) refuseStale(*save.asLoaded, LoadPayment(S));
        refuseAuditedVoucher(S);
    }

    QString N = p.number.trimmed();
    const QString proposed = save.proposedNumber.trimmed();
    // A proposed number the user left alone is drawn again, since another station may have used it
    // since the window opened. A number typed by hand is kept and refused if it exists. An edit is
    // tested for a duplicate just when its number changes.
    if (!edited && !proposed.isEmpty() && N == proposed) {
        N = db::NextSerial(paymentSerialRule(core::TodayRoc()));
    } else if (N != S && storedPaymentHeader(N)) {
        throw PaymentRefused(DuplicatePaymentMessage());
    }
    if (N.isEmpty()) throw PaymentRefused(QStringLiteral("「付款單號」欄位不可為空白!"));
    // The header can be read without a test for nothing: its row was found and locked above.
    if (edited && N != S && storedPaymentHeader(S)->cashed == QLatin1String("Y"))
        throw PaymentRefused(QStringLiteral("此筆付款的支票已兌現, 無法修改付款單號!"));

    // Compares the lines with the payment's own total before anything is written. The check
    // against each month's payable needs the updated ledger and follows the writes.
    if (const std::optional<QString> over = PaymentOverWrittenOff(p)) throw PaymentRefused(*over);

    if (!edited) {
        db::exec(QStringLiteral(R"(INSERT INTO "付款銷帳資料" (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))")
                     .arg(kPaymentColumns),
                 paymentHeaderValues(p, N));
    } else {
        // 已兌現 belongs to the cheque cashing and is never written here.
        QVariantList values = paymentHeaderValues(p, N);
        // The old number goes last, for the WHERE clause, while the first value sets the new one.
        // The old lines are likewise deleted under S and inserted again under N.
        values << S;
        db::exec(QStringLiteral(
                     R"(UPDATE "付款銷帳資料" SET "付款單號" = ?, "廠商代號" = ?, "日期" = ?, "支票金額" = ?,
                "支票號碼" = ?, "到期日" = ?, "付款銀行" = ?, "現金" = ?, "合計" = ?, "請款年月" = ?, "備註" = ?,
                "付款未銷" = ?, "總未付款" = ? WHERE "付款單號" = ?)"),
                 values);
        db::exec(QStringLiteral(R"(DELETE FROM "付款銷帳明細" WHERE "付款單號" = ?)"), {S});
    }
    insertPaymentLines(N, p.lines);

    // The ledger by difference per vendor and month, in key order so two stations
    // lock shared rows in the same order.
    QMap<std::pair<QString, QString>, core::Exact> delta;
    for (const PaymentLine& l : storedLines)
        delta[{storedVendor, l.month}] -= core::OnLedger(l);
    for (const PaymentLine& l : p.lines)
        delta[{V, l.month.trimmed()}] += core::OnLedger(l);
    for (auto it = delta.cbegin(); it != delta.cend(); ++it) {
        const auto& [vendor, month] = it.key();
        // A line without a month has no ledger row. A difference of 0 is skipped for the former
        // vendor, but for the current one it still goes through addToPaid, which makes sure the
        // row exists.
        if (month.isEmpty() || (it.value().isZero() && vendor != V)) continue;
        const core::Exact now = addToPaid(vendor, month, it.value());
        // Just an increase for the current vendor is tested. A month that is already overpaid can
        // therefore still be lowered or left as it is.
        if (vendor != V || !paymentAbove(it.value(), core::Exact())) continue;
        const core::Exact payable = payableOn(vendor, month);
        // `now` already contains this save, so the message takes it out again: payable 1000, now
        // 1100 and a difference of 300 mean 800 was paid before, and it reports 200 as open.
        if (paymentAbove(now, payable))
            throw PaymentRefused(
                QStringLiteral("「%1」月的「本次沖帳」+「折讓金額」大於未付金額 %2, 不可儲存!")
                    .arg(month, core::AmountText(payable - (now - it.value()))));
    }

    // An edit also passes the key under the old number, which differs from the posting's own key
    // when the payment was renamed.
    accounting::PostVoucher(paymentPosting(p, N, vendorName), edited ? paymentVoucherKey(S) : QString());
    tx.commit();
    return N;
}

} // namespace

QString DuplicatePaymentMessage() {
    return QStringLiteral("付款單號重複!");
}

// The left join keeps a payment loadable when its vendor is no longer in the master table. It
// takes no lock itself; the save calls it for the comparison once the header is locked. An unknown
// number gives nothing.
std::optional<Payment> LoadPayment(const QString& number) {
    const QString n = number.trimmed();
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT p."付款單號", p."廠商代號", p."日期", p."支票金額", p."支票號碼",
            p."到期日", p."付款銀行", p."現金", p."合計", p."請款年月", p."備註", p."付款未銷", p."總未付款",
            p."已兌現", v."廠商簡稱"
        FROM "付款銷帳資料" p LEFT JOIN "廠商資料" v ON v."廠商代號" = p."廠商代號" WHERE p."付款單號" = ?)"),
                 {n});
    if (!q.next()) return std::nullopt;
    Payment p;
    p.number = db::text(q, 0);
    p.vendor = db::text(q, 1);
    p.date = db::text(q, 2);
    p.cheque = db::val(q.value(3));
    p.chequeNumber = db::text(q, 4);
    p.dueDate = db::text(q, 5);
    p.bank = db::text(q, 6);
    p.cash = db::val(q.value(7));
    p.storedTotal = db::val(q.value(8));
    p.monthFilter = db::text(q, 9);
    p.remark = db::text(q, 10);
    p.unapplied = db::val(q.value(11));
    p.totalOpen = db::val(q.value(12));
    p.cashed = db::text(q, 13);
    p.vendorName = db::text(q, 14);
    p.lines = readPaymentLines(n);
    return p;
}

QStringList PaymentNumbers() {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "付款單號" FROM "付款銷帳資料" ORDER BY "付款單號")"));
    while (q.next())
        out << db::text(q, 0);
    return out;
}

db::RecordOrder PaymentRecordOrder() {
    return {QStringLiteral("付款銷帳資料"), QStringLiteral("付款單號")};
}

// A proposal for the window: nothing is reserved, and savePaymentOnce draws again if the user
// keeps it.
QString NewPaymentNumber() {
    return db::NextSerial(paymentSerialRule(core::TodayRoc()));
}

// Gives the months in which payables and payments differ, as fresh lines with nothing applied yet.
// An empty month means every month of the vendor.
QVector<PaymentLine> OpenPaymentMonths(const QString& vendor, const QString& month) {
    const QString v = vendor.trimmed(), m = month.trimmed();
    db::Transaction tx;
    // The months with payables, each paid from the ledger, worked out on the digits.
    QMap<QByteArray, PaymentLine> months;
    QMap<QByteArray, core::Exact> payable;
    for (const MonthlyPayable& p : refillMonthlyPayables(v, m)) {
        // Keeps exact matches alone, whatever else the refill returns.
        if (p.vendor != v || (!m.isEmpty() && p.month != m)) continue;
        months[p.month.toUtf8()].month = p.month;
        payable[p.month.toUtf8()] += p.total;
    }
    QVector<PaymentLine> out;
    for (auto it = months.begin(); it != months.end(); ++it) {
        const core::Exact paid = core::Exact::stored(db::scalar(
            QStringLiteral(R"(SELECT "已付金額" FROM "付款銷帳單" WHERE "廠商代號" = ? AND "請款年月" = ?)"),
            {v, it.value().month}));
        const core::Exact owed = payable.value(it.key()), open = owed - paid;
        // Settled months drop out, with half a cent of tolerance either way. An overpaid month
        // stays: 1000 owed and 1200 paid is listed with -200 open.
        if (open < core::Exact(0.005) && open > core::Exact(-0.005)) continue;
        PaymentLine l;
        l.month = it.value().month.trimmed();
        // Rounded after the subtraction, so the open amount comes from the full digits and not
        // from two rounded figures.
        l.payable = owed.rounded(2).toDouble();
        l.paid = paid.rounded(2).toDouble();
        l.open = open.rounded(2).toDouble();
        out << l;
    }
    tx.commit();
    return out;
}

void BatchWriteOff(QVector<PaymentLine>& lines, double amount) {
    core::BatchWriteOff(lines, amount);
}

double AppliedTotal(const QVector<PaymentLine>& lines) {
    return core::AppliedTotal(lines);
}

double AllowanceTotal(const QVector<PaymentLine>& lines) {
    return core::AllowanceTotal(lines);
}

double UnappliedOf(double total, const QVector<PaymentLine>& lines) {
    return core::UnappliedOf(total, lines);
}

double TotalOpenAfter(const QVector<PaymentLine>& lines) {
    return core::TotalOpenAfter(lines);
}

// The shared check gets this window's own wording: the two captions, the names of the two input
// controls and the message for a payment that writes nothing off.
std::optional<PaymentCheck> CheckPaymentEntries(const Payment& p, const QString& vendorName) {
    return core::CheckWriteOffEntries(p.number, vendorName, p.date, p.dueDate, core::AnythingWrittenOff(p.lines),
                                      {QStringLiteral("付款單號"), QStringLiteral("廠商"), QStringLiteral("txt付款單號"),
                                       QStringLiteral("txt廠商代號"), QStringLiteral("至少要有一筆付款資料才可儲存!")});
}

// Allowances don't count here, as they settle a debt without money: 1000 applied plus 50 allowed
// fits a total of 1000. The text is returned, not thrown; savePaymentOnce turns it into a refusal.
std::optional<QString> PaymentOverWrittenOff(const Payment& p) {
    const double applied = AppliedTotal(p.lines);
    if (!paymentAbove(applied, p.total())) return std::nullopt;
    return QStringLiteral("「本次沖帳」合計 %1 大於付款「合計」%2, 不可儲存!")
        .arg(core::AmountText(applied), core::AmountText(p.total()));
}

// Each repeat opens a new transaction, so numbers, locks and ledger amounts are read afresh.
QString SavePayment(const PaymentSave& save) {
    return db::retryOnCollision([&] { return savePaymentOnce(save); });
}

// Locks the header, then refuses a cashed cheque or an audited voucher before anything is changed.
void DeletePayment(const QString& number) {
    const QString n = number.trimmed();
    db::Transaction tx;
    const auto header = storedPaymentHeader(n);
    if (!header) throw db::StaleRecord(QStringLiteral("此筆資料已被其他使用者刪除, 請重新讀取!"));
    if (header->cashed == QLatin1String("Y"))
        throw PaymentRefused(QStringLiteral("此筆付款的支票已兌現, 無法刪除!"));
    refuseAuditedVoucher(n);
    // What the stored lines put on the ledger comes off; a missing row stays missing.
    QMap<QString, core::Exact> off;
    // Read before the deletes below, which remove the very lines that tell how much to take off.
    for (const PaymentLine& l : readPaymentLines(n))
        off[l.month] += core::OnLedger(l);
    for (auto it = off.cbegin(); it != off.cend(); ++it)
        if (!it.value().isZero()) core::AddToLedgerMonth(kPaidLedger, header->vendor, it.key(), -it.value());
    // A table name can't be a bound value, so it is quoted into the text from this fixed list; the
    // number itself is bound.
    for (const char* table : {"付款銷帳資料", "付款銷帳明細"})
        db::exec(
            QStringLiteral(R"(DELETE FROM %1 WHERE "付款單號" = ?)").arg(db::ident(QString::fromUtf8(table))),
            {n});
    accounting::UnpostVoucher(paymentVoucherKey(n));
    tx.commit();
}

// Lists payments, highest number first. The inner join shows those whose vendor is in the master
// table, unlike LoadPayment, which also finds the others.
db::ListRows QueryPayments(int condition, const QString& text, const QString& dateFrom,
                           const QString& dateTo) {
    QString sql =
        QStringLiteral(R"(SELECT p."付款單號", v."廠商簡稱" AS "廠商", p."請款年月" AS "付款年月", p."日期",
            p."支票號碼", p."支票金額", p."現金", p."合計", p."付款單號" AS "H付款單號"
        FROM "付款銷帳資料" p JOIN "廠商資料" v ON v."廠商代號" = p."廠商代號")");
    // Indexed by `condition`: number, vendor code, vendor short name, payment month, cheque
    // number. The index is used directly, so a value outside 0 to 4 is set to 0 first.
    static const char* const columns[] = {R"(p."付款單號")", R"(p."廠商代號")", R"(v."廠商簡稱")",
                                          R"(p."請款年月")", R"(p."支票號碼")"};
    QVariantList args;
    if (condition < 0 || condition > 4) condition = 0;
    // A NULL column reads as empty text, so an empty box lists every payment.
    sql += QStringLiteral(" WHERE ") +
           db::like(QStringLiteral("COALESCE(%1, '')").arg(QString::fromUtf8(columns[condition])));
    args << db::likeContains(text.trimmed());
    // The date range narrows the first three searches; a search by month or cheque number covers
    // all dates. A payment without a date reads as empty text and is listed here when the lower
    // bound is empty as well.
    if (condition <= 2) {
        sql += QStringLiteral(R"( AND COALESCE(p."日期", '') BETWEEN ? AND ?)");
        args << dateFrom.trimmed() << dateTo.trimmed();
    }
    sql += QStringLiteral(R"( ORDER BY p."付款單號" DESC)");
    QSqlQuery q = db::exec(sql, args);
    return db::ListRows::fromQuery(q);
}

} // namespace payables
