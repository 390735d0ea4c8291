/*
 * Converts invoices between the Invoice struct and two tables, one header row and its numbered
 * lines, tied together by the invoice number. The checks and the totals work on values alone,
 * while saving, updating and deleting each run in one transaction that locks the customers
 * concerned before it reads or writes the invoice. An update reads the stored row again under that
 * lock and compares it with the copy the window loaded, which is how a change by another station
 * is noticed. The list query and the lookups open no transaction of their own.
 */
#include "invoices/invoice_store.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "db/numbering.h"
#include "db/text_rule.h"
#include "invoices/invoice_numbers.h"
#include "masters/customer_lock.h"

#include <QSqlQuery>

namespace invoices {

namespace {

// The order is a contract: readInvoiceHeader reads these columns by index 0 to 16, and
// headerValues supplies the first 16 in the same order. 列印 must stay last, because the INSERT
// fills it with a literal instead of a bound value.
const QString kHeaderColumns = QStringLiteral(
    R"("發票號碼", "建檔日期", "發票月份", "建檔時間", "客戶代號", "統一編號", "課稅別", "作廢", "合計", "稅額", "總計", "備註1", "備註2", "備註3", "請款年月", "內稅", "列印")");

void readInvoiceHeader(const QSqlQuery& q, Invoice& inv) {
    inv.number = db::text(q, 0);
    inv.date = db::text(q, 1);
    inv.period = db::text(q, 2);
    inv.time = db::text(q, 3);
    inv.customerCode = db::text(q, 4);
    inv.taxId = db::text(q, 5);
    inv.taxClass = db::text(q, 6);
    inv.voided = db::text(q, 7);
    inv.net = db::val(q.value(8));
    inv.tax = db::val(q.value(9));
    inv.total = db::val(q.value(10));
    inv.remark1 = db::text(q, 11);
    inv.remark2 = db::text(q, 12);
    inv.remark3 = db::text(q, 13);
    inv.billingMonth = db::text(q, 14);
    // 內稅 is stored as the text "1" or "0" by headerValues; any value other than 1 reads as tax not
    // included.
    inv.taxIncluded = db::val(q.value(15)) == 1;
    inv.printed = db::text(q, 16);
}

// Sorting by 序 brings the lines back in sheet order, since insertInvoiceLines numbers them by
// position.
QVector<InvoiceLine> readInvoiceLines(const QString& number) {
    QVector<InvoiceLine> lines;
    QSqlQuery q = db::exec(
        QStringLiteral(
            R"(SELECT "品名代號", "發票品名", "數量", "單價", "金額" FROM "發票明細" WHERE "發票號碼" = ? ORDER BY "序")"),
        {number});
    while (q.next())
        lines.push_back(
            {db::text(q, 0), db::text(q, 1), db::val(q.value(2)), db::val(q.value(3)), db::val(q.value(4))});
    return lines;
}

// The stored row and its lines, customer or not.
bool readStoredInvoice(const QString& number, Invoice& out) {
    QSqlQuery q =
        db::exec(QStringLiteral("SELECT %1 FROM \"發票列印作業\" WHERE \"發票號碼\" = ?").arg(kHeaderColumns),
                 {number});
    if (!q.next()) return false;
    readInvoiceHeader(q, out);
    // The lines are fetched by the number just read from the header row, not by the argument.
    out.lines = readInvoiceLines(out.number);
    return true;
}

// Takes copies so that the short name can be blanked: LoadInvoice fills it but readStoredInvoice
// does not, and a difference there would make every update look stale. The amounts can be compared
// exactly because both sides were read from the database by the same code. A new stored field has
// to be added here too, or another station's change to it goes unnoticed.
bool sameStoredValues(Invoice a, Invoice b) {
    a.customerShortName = b.customerShortName = QString();
    return a.number == b.number && a.date == b.date && a.period == b.period && a.time == b.time &&
           a.customerCode == b.customerCode && a.taxId == b.taxId && a.taxClass == b.taxClass &&
           a.voided == b.voided && a.net == b.net && a.tax == b.tax && a.total == b.total &&
           a.remark1 == b.remark1 && a.remark2 == b.remark2 && a.remark3 == b.remark3 &&
           a.billingMonth == b.billingMonth && a.taxIncluded == b.taxIncluded && a.printed == b.printed &&
           a.lines == b.lines;
}

// Sixteen values for both the INSERT and the UPDATE. `printed` is left out on purpose of the list,
// so saving an invoice from the page cannot change its 列印 mark.
QVariantList headerValues(const Invoice& inv) {
    return {inv.number,       inv.date,
            inv.period,       inv.time,
            inv.customerCode, inv.taxId,
            inv.taxClass,     inv.voided,
            inv.net,          inv.tax,
            inv.total,        inv.remark1,
            inv.remark2,      inv.remark3,
            inv.billingMonth, inv.taxIncluded ? QStringLiteral("1") : QStringLiteral("0")};
}

// 序 comes from the position, starting at 1, so after a line was deleted on the page the rest are
// stored renumbered without a gap. The caller supplies the transaction.
void insertInvoiceLines(const QString& number, const QVector<InvoiceLine>& lines) {
    for (int i = 0; i < lines.size(); ++i)
        db::exec(
            QStringLiteral(
                R"(INSERT INTO "發票明細" ("品名代號", "發票品名", "數量", "單價", "金額", "序", "發票號碼")
                                   VALUES (?, ?, ?, ?, ?, ?, ?))"),
            {lines[i].productCode, lines[i].name, lines[i].quantity, lines[i].unitPrice, lines[i].amount,
             i + 1, number});
}

// Texts trimmed, the number upper-cased, the date with dashes.
Invoice cleanedInvoice(Invoice inv) {
    for (QString* t :
         {&inv.number, &inv.date, &inv.period, &inv.time, &inv.customerCode, &inv.taxId, &inv.taxClass,
          &inv.voided, &inv.remark1, &inv.remark2, &inv.remark3, &inv.billingMonth})
        *t = t->trimmed();
    inv.number = inv.number.toUpper();
    // Runs after the trimming loop, so "104/08/19" with blanks around it is stored as "104-08-19".
    inv.date = DashedInvoiceDate(inv.date);
    for (InvoiceLine& l : inv.lines) {
        l.productCode = l.productCode.trimmed();
        l.name = l.name.trimmed();
    }
    return inv;
}

QString emptyFieldsMessage() {
    return QStringLiteral("(1)「發票號碼」、「建檔日期」、「發票月份」、「客戶」欄位不可為空白!\n"
                          "(2)「發票明細」需至少有一筆資料!");
}

QString badNumberMessage() {
    return QStringLiteral("「發票號碼」不是正確的發票號碼 (兩個英文字母及八位數字)!");
}

// Call this from inside a catch block: the bare throw passes on the exception being handled with
// its real type. A duplicate key becomes a new db::Error with the message the window recognises,
// keeping the driver text, native code and statement of the first one.
[[noreturn]] void rethrowSaveError(const db::Error& e) {
    if (db::isDuplicateKey(e))
        throw db::Error(DuplicateNumberMessage(), e.driverText(), e.nativeCode(), e.statement());
    throw;
}

QString printedRefusal(const QString& number, const QString& what) {
    return QStringLiteral("發票 %1 已列印, 不可%2; 請將它作廢後另開新發票!").arg(number, what);
}

} // namespace

// At 5 %, a line sum of 1000 without tax gives 1000, 50 and 1050; a sum of 1050 with the tax
// included gives the net 1000, the tax 50 and the total 1050. For a class other than 應稅 the sum is
// both net and total and the tax is zero.
InvoiceTotals ComputeInvoiceTotals(const QString& taxClass, bool taxIncluded, const core::Exact& lineSum) {
    if (taxClass != u"應稅") return {lineSum, core::Exact(), lineSum, false};
    if (taxIncluded) {
        const core::TaxSplit split = core::SplitTaxIncluded(lineSum, kInvoiceTaxRate);
        return {split.net, split.tax, lineSum, true};
    }
    const core::Exact tax = core::TaxOf(lineSum, kInvoiceTaxRate);
    return {lineSum, tax, lineSum + tax, false};
}

// For example 2.5 × 3 = 7.5 is stored as 8.
core::Exact LineAmount(double quantity, double unitPrice) {
    return (core::Exact(quantity) * core::Exact(unitPrice)).rounded(0);
}

QString DashedInvoiceDate(const QString& date) {
    const QString d = date.trimmed();
    // Only the length is tested, and the characters at positions 3 and 6 are replaced whatever
    // they are. "104/8/19" has eight characters and comes back as typed, for CheckInvoice to
    // refuse.
    if (d.size() != 9) return d;
    return d.left(3) + u'-' + d.mid(4, 2) + u'-' + d.mid(7, 2);
}

// A refusal ends the list at once, so each later check can rely on the earlier ones. Questions
// pile up instead, and one that was asked may still be followed by the refusal for unfilled lines.
QVector<SaveCheck> CheckInvoice(const Invoice& inv, bool customerFound, bool linesFilled, bool editing) {
    QVector<SaveCheck> checks;
    const QString date = inv.date.trimmed();
    if (inv.number.trimmed().isEmpty() || !customerFound || date.isEmpty() ||
        inv.period.trimmed().isEmpty() || inv.lines.isEmpty()) {
        checks.push_back({SaveCheck::Refusal, emptyFieldsMessage(), QStringLiteral("錯誤"), QString()});
        return checks;
    }
    if (!IsInvoiceNumber(inv.number.trimmed().toUpper())) {
        checks.push_back(
            {SaveCheck::Refusal, badNumberMessage(), QStringLiteral("錯誤"), QStringLiteral("txt發票號碼")});
        return checks;
    }
    // Must come before the next check, which cuts the date at fixed positions.
    if (date.size() != 9) {
        checks.push_back({SaveCheck::Refusal,
                          QStringLiteral("建檔日期不是9碼,請修改! 格式參考( 999-99-99 ) "),
                          QStringLiteral("錯誤"), QStringLiteral("txt建檔日期")});
        return checks;
    }
    // The separators are dropped first: "104-08-19" is checked as "1040819". The result 9 means
    // that it is no valid date.
    if (core::CheckRocDate(date.left(3) + date.mid(4, 2) + date.mid(7, 2)) == 9) {
        checks.push_back({SaveCheck::Refusal, QStringLiteral("「建檔日期」輸入錯誤!"), QStringLiteral("錯誤"),
                          QStringLiteral("txt建檔日期")});
        return checks;
    }
    if (inv.period.trimmed() != core::InvoicePeriodOf(date))
        checks.push_back({SaveCheck::Question, QStringLiteral("建檔日期與發票月份不符,是否繼續?"),
                          QStringLiteral("詢問"), QStringLiteral("txt發票月份"), false});
    const QString taxId = inv.taxId.trimmed();
    // An empty tax number passes without a question; a filled one of another length than eight is
    // asked about but can be stored.
    if (!taxId.isEmpty() && taxId.size() != 8)
        checks.push_back({SaveCheck::Question, QStringLiteral("統一編號不是8碼,是否繼續?"),
                          QStringLiteral("詢問"), QStringLiteral("txt統一編號"), false});
    if (!linesFilled) {
        checks.push_back(
            {SaveCheck::Refusal,
             QStringLiteral("發票明細中不可有空白欄位, 請補輸入空白欄位或刪除有空白欄位的明細資料!"),
             QStringLiteral("訊息"), QString()});
        return checks;
    }
    // At most one of these two closing questions is asked, the tax class taking the place of the
    // update question. A new 應稅 invoice with nothing to remark gives an empty list and is saved
    // straight away.
    if (inv.taxClass.trimmed() != u"應稅")
        checks.push_back({SaveCheck::Question, QStringLiteral("課稅別不是「應稅」確定儲存資料?"),
                          QStringLiteral("詢問"), QString(), true});
    else if (editing)
        checks.push_back({SaveCheck::Question, QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"),
                          QString(), false});
    return checks;
}

// The columns count from 0 here, so 1, 2 and 3 are name, quantity and unit price; a missing
// product code or amount does not fail. With a lineCount of 0 the answer is true, and CheckInvoice
// has by then refused an invoice without lines.
bool AreLinesFilled(const QVector<QStringList>& lines, int lineCount) {
    for (int i = 0; i < lineCount; ++i) {
        // A row or cell missing from the array counts as unfilled, which also keeps the index
        // below in range.
        if (i >= lines.size() || lines[i].size() < 4) return false;
        for (int col : {1, 2, 3})
            if (lines[i][col].trimmed().isEmpty()) return false;
    }
    return true;
}

// The join runs first, so an invoice whose customer is gone returns false before `out` is touched.
bool LoadInvoice(const QString& number, Invoice& out) {
    QSqlQuery q = db::exec(
        QStringLiteral(
            R"(SELECT c."客戶簡稱" FROM "發票列印作業" i JOIN "客戶資料" c ON c."客戶代號" = i."客戶代號"
                          WHERE i."發票號碼" = ?)"),
        {number.trimmed()});
    if (!q.next()) return false;
    const QString shortName = db::text(q, 0);
    if (!readStoredInvoice(number.trimmed(), out)) return false;
    out.customerShortName = shortName;
    return true;
}

namespace {

// An issued invoice keeps its orders' billing (the order road reads the invoices of
// a customer under the customer's lock): the customers of the invoice as stored
// under `number` and of `customer`.
masters::LockedCustomers lockInvoiceCustomers(const QString& number, const QString& customer) {
    return masters::LockCustomersOfRow(QStringLiteral("發票列印作業"), QStringLiteral("發票號碼"), number,
                                       {customer});
}

// The invoice's customer as the lock read it: one that no customer has (or none)
// stops the save, as the window's own check would. The tax number is the customer's as
// the customer brought it: one the rule refuses names the customer's field.
void requireCustomer(const masters::LockedCustomers& held, const Invoice& inv) {
    // Tested ahead of held.require so that a blank customer gets the same message as the window's
    // own check.
    if (inv.customerCode.trimmed().isEmpty()) throw db::Error(emptyFieldsMessage());
    held.require({inv.customerCode}, QStringLiteral("發票"));
    db::checkMasterCopy(QStringLiteral("發票列印作業"), QStringLiteral("統一編號"), inv.taxId,
                        QStringLiteral("客戶資料"), inv.customerCode, QStringLiteral("統一編號"));
}

} // namespace

QString DuplicateNumberMessage() {
    return QStringLiteral("發票號碼重複!");
}

QString SaveNewInvoice(Invoice invoice, const QString& proposedNumber) {
    Invoice inv = cleanedInvoice(std::move(invoice));
    // The number is drawn again when the proposal was left as it stood, compared without regard to
    // case or outer blanks. A changed number is taken as typed and must have the proper form.
    const bool draw = !proposedNumber.isEmpty() && inv.number == proposedNumber.trimmed().toUpper();
    if (!draw && !IsInvoiceNumber(inv.number)) throw db::Error(badNumberMessage());
    // The whole transaction sits in the lambda so that each retry starts over and asks for the
    // next number again; inv.number is overwritten on every round.
    auto save = [&]() -> QString {
        db::Transaction tx;
        // No row is stored under a number yet, so the number is empty and just the typed customer
        // is named.
        requireCustomer(lockInvoiceCustomers({}, inv.customerCode), inv);
        if (draw) {
            const NumberProposal p = NextInvoiceNumber(inv.period);
            if (!p.problem.isEmpty()) throw db::Error(p.problem);
            // An empty number without a problem text means that the period has no number range,
            // and the clerk has to type a number.
            if (p.number.isEmpty())
                throw db::Error(
                    QStringLiteral("發票月份 %1 沒有發票號碼範圍, 請輸入發票號碼!").arg(inv.period));
            inv.number = p.number;
        }
        db::exec(QStringLiteral("INSERT INTO \"發票列印作業\" (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?, ?, ?, 'N')")
                     .arg(kHeaderColumns),
                 headerValues(inv));
        insertInvoiceLines(inv.number, inv.lines);
        tx.commit();
        return inv.number;
    };
    // A typed number is tried once, since the same number would collide again; the duplicate then
    // reaches the clerk through rethrowSaveError.
    try {
        // Every collision means another station stored an invoice meanwhile, so
        // a busy period may need more than a few rounds.
        return draw ? db::retryOnCollision(save, 50) : save();
    } catch (const db::Error& e) {
        rethrowSaveError(e);
    }
}

void UpdateInvoice(const Invoice& loaded, Invoice edited) {
    Invoice inv = cleanedInvoice(std::move(edited));
    // A number stored before this check stays editable as it is.
    if (inv.number != loaded.number.trimmed().toUpper() && !IsInvoiceNumber(inv.number))
        throw db::Error(badNumberMessage());
    try {
        db::Transaction tx;
        // Names both the customer of the stored row and the edited one, as moving an invoice to
        // another customer concerns both. Taken before the row is read again, so the comparison
        // below is made under the lock.
        const masters::LockedCustomers held = lockInvoiceCustomers(loaded.number, inv.customerCode);
        Invoice stored;
        if (!readStoredInvoice(loaded.number, stored))
            throw db::StaleRecord(QStringLiteral("發票 %1 已被其他使用者刪除!").arg(loaded.number));
        // This comes before the stale check: an invoice printed after the window loaded it differs
        // from `loaded` by its 列印 mark, yet voiding it must still work.
        if (stored.isPrinted()) {
            // An issued statutory document: only voiding it is left.
            if (inv.number != stored.number)
                throw db::Error(printedRefusal(stored.number, QStringLiteral("修改發票號碼")));
            db::exec(QStringLiteral(R"(UPDATE "發票列印作業" SET "作廢" = ? WHERE "發票號碼" = ?)"),
                     {inv.voided, stored.number});
            tx.commit();
            return;
        }
        // Everything stored is compared, lines included, so a change to a single line by another
        // station stops the update.
        if (!sameStoredValues(stored, loaded)) throw db::StaleRecord();
        requireCustomer(held, inv);
        // The old lines go under the stored number and the new ones are inserted under the edited
        // number, so a renumbered invoice takes its lines along.
        db::exec(QStringLiteral(R"(DELETE FROM "發票明細" WHERE "發票號碼" = ?)"), {stored.number});
        QVariantList values = headerValues(inv);
        // The seventeenth value, for the WHERE. It must be the stored number, because the edited
        // one may be new and match no row yet.
        values << stored.number;
        db::exec(
            QStringLiteral(
                R"(UPDATE "發票列印作業" SET "發票號碼" = ?, "建檔日期" = ?, "發票月份" = ?, "建檔時間" = ?,
                   "客戶代號" = ?, "統一編號" = ?, "課稅別" = ?, "作廢" = ?, "合計" = ?, "稅額" = ?, "總計" = ?,
                   "備註1" = ?, "備註2" = ?, "備註3" = ?, "請款年月" = ?, "內稅" = ? WHERE "發票號碼" = ?)"),
            values);
        insertInvoiceLines(inv.number, inv.lines);
        tx.commit();
    } catch (const db::StaleRecord&) {
        throw;
    } catch (const db::Error& e) {
        rethrowSaveError(e);
    }
}

void DeleteInvoice(const QString& number) {
    db::Transaction tx;
    lockInvoiceCustomers(number, {});
    const QVariant printed =
        db::scalar(QStringLiteral(R"(SELECT "列印" FROM "發票列印作業" WHERE "發票號碼" = ?)"), {number});
    // Read after the lock and inside the transaction, so the decision rests on the stored mark and
    // not on what the window shows.
    if (printed.toString().trimmed() == u"Y") throw db::Error(printedRefusal(number, QStringLiteral("刪除")));
    db::exec(QStringLiteral(R"(DELETE FROM "發票列印作業" WHERE "發票號碼" = ?)"), {number});
    db::exec(QStringLiteral(R"(DELETE FROM "發票明細" WHERE "發票號碼" = ?)"), {number});
    tx.commit();
}

db::RecordOrder InvoiceRecordOrder() {
    return {QStringLiteral("發票列印作業"), QStringLiteral("發票號碼"),
            {QStringLiteral("建檔日期"), QStringLiteral("建檔時間")}};
}

// Builds the WHERE from fixed texts, with the typed values bound through `args`; each value must
// be added in the order in which its question mark appears in `where`.
db::ListRows QueryInvoices(const InvoiceQuery& query) {
    QString where;
    QVariantList args;
    const QString text = db::likeContains(query.text.trimmed());
    switch (query.condition) {
    case 1:
        where = QStringLiteral("(%1 OR %2)")
                    .arg(db::like(QStringLiteral(R"(i."客戶代號")")),
                         db::like(QStringLiteral(R"(c."客戶簡稱")")));
        // The text is bound twice, once for the code and once for the short name.
        args << text << text;
        break;
    case 2:
        where = db::like(QStringLiteral(R"(i."統一編號")")), args << text;
        break;
    case 3:
        where = db::like(QStringLiteral(R"(i."發票月份")")), args << text;
        break;
    case 4:
        where = db::like(QStringLiteral(R"(i."課稅別")")), args << text;
        break;
    default:
        where = db::like(QStringLiteral(R"(i."發票號碼")")), args << text;
        break;
    }
    // Condition 3 searches by invoice period and leaves both creation dates out of account.
    if (query.condition != 3) {
        where += QStringLiteral(R"( AND i."建檔日期" BETWEEN ? AND ?)");
        args << core::BoundText(query.dateFrom) << core::BoundText(query.dateTo);
    }
    if (query.voidOnly) where += QStringLiteral(R"( AND i."作廢" = 'Y')");
    // A row another program left without a value sorts as the moves place it (InvoiceRecordOrder), where
    // both databases put it: the backends put a NULL at opposite ends.
    static const char* const orders[] = {
        R"(i."發票號碼" DESC)",
        R"(COALESCE(i."建檔日期", '') DESC, COALESCE(i."建檔時間", '') DESC, i."發票號碼" DESC)",
        R"(i."客戶代號", i."發票號碼" DESC)",
        R"(COALESCE(i."總計", 0), i."發票號碼" DESC)",
    };
    // An order outside 0 to 3 falls back to the creation date, which also keeps the index within
    // the four entries of `orders`.
    const int order = query.order >= 0 && query.order < 4 ? query.order : 1;
    // The inner join leaves out invoices whose customer is not stored, the same ones that
    // LoadInvoice refuses to open.
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT i."發票號碼", i."建檔日期", i."發票月份", c."客戶簡稱" AS "客戶", i."課稅別",
                                 CASE WHEN i."作廢" = 'Y' THEN 'Y' ELSE '' END AS "作廢", i."合計", i."稅額", i."總計",
                                 i."建檔時間", i."發票號碼" AS "H發票號碼"
                          FROM "客戶資料" c JOIN "發票列印作業" i ON i."客戶代號" = c."客戶代號"
                          WHERE %1 ORDER BY %2)")
            .arg(where, QString::fromUtf8(orders[order])),
        args);
    return db::ListRows::fromQuery(q);
}

// When the text is one customer's code and another's short name, or several share the short name,
// the lowest code wins.
bool FindCustomer(const QString& codeOrShortName, CustomerHit& out) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號", "客戶簡稱", "統一編號" FROM "客戶資料"
                                             WHERE "客戶代號" = ? OR "客戶簡稱" = ? ORDER BY "客戶代號" LIMIT 1)"),
                           {codeOrShortName, codeOrShortName});
    if (!q.next()) return false;
    out = {db::text(q, 0), db::text(q, 1), db::text(q, 2)};
    return true;
}

// With a single customer both results are the same. The tax numbers are left empty here, as the
// query does not read them.
bool FirstAndLastCustomer(CustomerHit& first, CustomerHit& last) {
    const QString sql =
        QStringLiteral(R"(SELECT "客戶代號", "客戶簡稱" FROM "客戶資料" ORDER BY "客戶代號" %1 LIMIT 1)");
    QSqlQuery a = db::exec(sql.arg(QStringLiteral("ASC")));
    if (!a.next()) return false;
    first = {db::text(a, 0), db::text(a, 1), {}};
    QSqlQuery b = db::exec(sql.arg(QStringLiteral("DESC")));
    if (b.next()) last = {db::text(b, 0), db::text(b, 1), {}};
    return true;
}

bool FindProduct(const QString& codeOrName, ProductHit& out) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "品名代號", "發票品名", "單價" FROM "品名資料"
                                             WHERE "品名代號" = ? OR "發票品名" = ? ORDER BY "品名代號" LIMIT 1)"),
                           {codeOrName, codeOrName});
    if (!q.next()) return false;
    out = {db::text(q, 0), db::text(q, 1), db::val(q.value(2))};
    return true;
}

// Each billed row becomes a line of its own: a 合計 of 1200 gives quantity 1, unit price 1200 and
// amount 1200. The number of lines is not limited here; the window cuts the list to what its sheet
// holds.
QVector<InvoiceLine> BillingMonthLines(const QString& customerCode, const QString& month) {
    QVector<InvoiceLine> lines;
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "合計" FROM "訂單未銷明細" WHERE "請款年月" = ? AND "客戶代號" = ?)"),
        {month.trimmed(), customerCode.trimmed()});
    while (q.next()) {
        const double amount = db::val(q.value(0));
        lines.push_back({QString(), QStringLiteral("印刷品"), 1, amount, amount});
    }
    return lines;
}

} // namespace invoices
