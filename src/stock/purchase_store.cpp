#include "stock/purchase_store.h"

#include "accounting/posting.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "db/numbering.h"
#include "db/text_rule.h"
#include "masters/codes.h"
#include "payables/payables_store.h"
#include "stock/material_store.h"

#include <QSqlQuery>

namespace stock::purchases {

namespace {

QVector<PurchaseLine> readPurchaseLines(const QString& number) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "材料代號", "材料名稱", "數量", "單位", "單價", "小計"
        FROM "材料入庫明細" WHERE "入庫單號" = ? ORDER BY "序")"),
                           {number});
    QVector<PurchaseLine> lines;
    while (q.next())
        lines.push_back({db::text(q, 0), db::text(q, 1), db::text(q, 2), db::text(q, 3), db::text(q, 4),
                         db::text(q, 5)});
    return lines;
}

std::optional<Purchase> readPurchase(const QString& number, bool locked) {
    const QString key = number.trimmed();
    // The row lock goes on the header alone: PostgreSQL refuses FOR UPDATE on the
    // nullable side of an outer join.
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT h."入庫單號", h."日期", h."廠商代號", h."聯絡電話", h."業務員代號", h."業務員名稱",
            h."發票號碼", h."請款年月", h."備註", h."合計", h."稅額", h."總計", h."借方會計科目", h."借方科目名稱",
            h."貸方會計科目", h."貸方科目名稱", v."廠商簡稱", v."發票稅率", v."結帳日"
            FROM "材料入庫資料" h LEFT JOIN "廠商資料" v ON v."廠商代號" = h."廠商代號"
            WHERE h."入庫單號" = ?)") +
            (locked && !db::forUpdate().isEmpty() ? db::forUpdate() + QStringLiteral(" OF h") : QString()),
        {key});
    if (!q.next()) return std::nullopt;
    Purchase p;
    p.number = db::text(q, 0);
    p.date = db::text(q, 1);
    p.vendor = db::text(q, 2);
    p.phone = db::text(q, 3);
    p.staffCode = db::text(q, 4);
    p.staffName = db::text(q, 5);
    p.invoiceNo = db::text(q, 6);
    p.billingMonth = db::text(q, 7);
    p.remark = db::text(q, 8);
    p.total = db::val(q.value(9));
    p.tax = db::val(q.value(10));
    p.grandTotal = db::val(q.value(11));
    p.debitCode = db::text(q, 12);
    p.debitName = db::text(q, 13);
    p.creditCode = db::text(q, 14);
    p.creditName = db::text(q, 15);
    p.vendorName = db::text(q, 16);
    p.vendorRate = db::val(q.value(17));
    p.closingDay = db::text(q, 18);
    p.lines = readPurchaseLines(key);
    return p;
}

PurchaseCheck purchaseCheck(const char* message, const char* title, const char* focus, bool warning, bool select) {
    return {QString::fromUtf8(message), QString::fromUtf8(title), QString::fromUtf8(focus), warning, select};
}

// The stored form of the lines: texts trimmed, numbers read strictly in their shortest
// form. The cells take any key: a negative line returns goods.
QVector<PurchaseLine> storedPurchaseLines(const QVector<PurchaseLine>& lines) {
    QVector<PurchaseLine> out;
    for (int i = 0; i < lines.size(); ++i) {
        const PurchaseLine& l = lines[i];
        const QString row = QStringLiteral("第 %1 列的").arg(i + 1);
        out.push_back({l.code.trimmed(), l.name.trimmed(),
                       core::StrictNumberText(l.quantity, row + QStringLiteral("數量")), l.unit.trimmed(),
                       core::StrictNumberText(l.unitPrice, row + QStringLiteral("單價")),
                       core::StrictNumberText(l.amount, row + QStringLiteral("小計"))});
    }
    return out;
}

accounting::Posting purchasePosting(const Purchase& p) {
    accounting::Posting posting{VoucherKey(p.number), p.date, {}};
    if (p.grandTotal == 0) return posting; // no voucher
    // The vendor's name as the purchase window shows it from the vendor.
    accounting::CheckDescriptionCopied(
        p.vendorName, db::masterTextPlace(QStringLiteral("廠商資料"), p.vendor, QStringLiteral("廠商簡稱")));
    const QString text = p.number + u',' + p.vendorName + u',' + p.date;
    accounting::VoucherLine first;
    first.debit = {p.debitCode, p.total, text, {}};
    first.credit = {p.creditCode, p.grandTotal, text, {}};
    posting.lines << first;
    if (p.tax != 0) {
        accounting::VoucherLine second;
        second.debit = {QStringLiteral("1301"), p.tax, text, {}};
        posting.lines << second;
    }
    return posting;
}

// The purchase-order work table is this station's own and refilled before each print,
// so it holds nothing of this purchase to remove.
void removeStoredPurchase(const QString& number) {
    db::exec(QStringLiteral(R"(DELETE FROM "材料入庫明細" WHERE "入庫單號" = ?)"), {number});
}

bool purchaseNoTaken(const QString& number) {
    return db::scalar(QStringLiteral(R"(SELECT 1 FROM "材料入庫資料" WHERE "入庫單號" = ?)"), {number}).isValid();
}

void writePurchaseHeader(const Purchase& p, const QString& oldNumber) {
    const QVariantList values{p.number,     p.date,      p.vendor,     p.phone,      p.staffCode,
                              p.staffName,  p.invoiceNo, p.billingMonth, p.remark,   p.total,
                              p.tax,        p.grandTotal, p.debitCode, p.debitName,  p.creditCode,
                              p.creditName};
    if (oldNumber.isEmpty()) {
        db::exec(QStringLiteral(R"(INSERT INTO "材料入庫資料" ("入庫單號", "日期", "廠商代號", "聯絡電話",
            "業務員代號", "業務員名稱", "發票號碼", "請款年月", "備註", "合計", "稅額", "總計", "借方會計科目",
            "借方科目名稱", "貸方會計科目", "貸方科目名稱") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                 values);
        return;
    }
    // In place: a changed number renames the row.
    db::exec(QStringLiteral(R"(UPDATE "材料入庫資料" SET "入庫單號" = ?, "日期" = ?, "廠商代號" = ?, "聯絡電話" = ?,
        "業務員代號" = ?, "業務員名稱" = ?, "發票號碼" = ?, "請款年月" = ?, "備註" = ?, "合計" = ?, "稅額" = ?,
        "總計" = ?, "借方會計科目" = ?, "借方科目名稱" = ?, "貸方會計科目" = ?, "貸方科目名稱" = ?
        WHERE "入庫單號" = ?)"),
             values + QVariantList{oldNumber});
}

// The lines in statements of up to 100 rows: one round trip for a usual purchase.
void writePurchaseLines(const Purchase& p) {
    constexpr int kRowsPerStatement = 100;
    for (int start = 0; start < p.lines.size(); start += kRowsPerStatement) {
        const int n = int(qMin<qsizetype>(kRowsPerStatement, p.lines.size() - start));
        QStringList rows;
        QVariantList args;
        for (int i = start; i < start + n; ++i) {
            const PurchaseLine& l = p.lines[i];
            rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
            args << l.code << l.name << l.quantity << l.unit << l.unitPrice << l.amount << i + 1 << p.number;
        }
        db::exec(QStringLiteral(R"(INSERT INTO "材料入庫明細" ("材料代號", "材料名稱", "數量", "單位", "單價", "小計",
            "序", "入庫單號") VALUES )") + rows.join(QStringLiteral(", ")),
                 args);
    }
}

// Received goods go into stock; what a stored purchase received goes out again.
void receiveLines(materials::StockMovements& m, const QVector<PurchaseLine>& lines) {
    for (const PurchaseLine& l : lines)
        m.give(l.code, l.quantity);
}

void unreceiveLines(materials::StockMovements& m, const QVector<PurchaseLine>& lines) {
    for (const PurchaseLine& l : lines)
        m.take(l.code, l.quantity);
}

} // namespace

bool Purchase::sameStored(const Purchase& o) const {
    return number == o.number && date == o.date && vendor == o.vendor && phone == o.phone &&
           staffCode == o.staffCode && staffName == o.staffName && invoiceNo == o.invoiceNo &&
           billingMonth == o.billingMonth && remark == o.remark && total == o.total && tax == o.tax &&
           grandTotal == o.grandTotal && debitCode == o.debitCode && debitName == o.debitName &&
           creditCode == o.creditCode && creditName == o.creditName && lines == o.lines;
}

QString PurchaseGoneMessage() {
    return QStringLiteral("此筆採購單已被其他使用者刪除或更改單號, 請重新讀取!");
}

QString DuplicateNumberMessage() {
    return QStringLiteral("採購單號重複!");
}

QString VoucherKey(const QString& number) {
    return QStringLiteral("進") + number.trimmed();
}

PurchaseTotals ComputePurchaseTotals(const QVector<PurchaseLine>& lines, double ratePercent) {
    PurchaseTotals t;
    for (const PurchaseLine& l : lines)
        t.total += core::Exact::leading(l.amount);
    t.tax = core::TaxOf(t.total, ratePercent);
    t.grandTotal = t.total + t.tax;
    return t;
}

core::Exact PurchaseLineSubtotal(const core::Exact& quantity, const core::Exact& unitPrice) {
    return (quantity * unitPrice).rounded(0);
}

QString NextPurchaseNo() {
    db::SerialRule r;
    r.table = QStringLiteral("材料入庫資料");
    r.column = QStringLiteral("入庫單號");
    r.prefix = core::TodayRoc().left(5);
    r.width = 4;
    r.caption = QStringLiteral("採購單號");
    return db::NextSerial(r);
}

db::RecordOrder PurchaseRecordOrder() {
    return {QStringLiteral("材料入庫資料"), QStringLiteral("入庫單號")};
}

std::optional<Purchase> LoadPurchase(const QString& number) {
    return readPurchase(number, false);
}

PurchaseAccounts LoadPreviousAccounts() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "借方會計科目", "借方科目名稱", "貸方會計科目", "貸方科目名稱"
        FROM "材料入庫資料" ORDER BY "日期" DESC, "入庫單號" DESC LIMIT 1)"));
    if (!q.next())
        return {QStringLiteral("5201"), QStringLiteral("進貨"), QStringLiteral("2201"), QStringLiteral("應付帳款")};
    return {db::text(q, 0), db::text(q, 1), db::text(q, 2), db::text(q, 3)};
}

std::optional<VendorHit> FindVendor(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "廠商代號", "廠商簡稱", "電話1", "發票稅率", "聯絡人", "結帳日"
        FROM "廠商資料" WHERE "廠商代號" = ? OR "廠商簡稱" = ? ORDER BY "廠商代號")"),
                           {t, t});
    if (!q.next()) return std::nullopt;
    return VendorHit{db::text(q, 0), db::text(q, 1), db::text(q, 2), db::text(q, 4), db::text(q, 5),
                     db::val(q.value(3))};
}

PurchaseCheck BilledLockCheck() {
    return purchaseCheck("此筆資料已填付款年月, 故無法「修改」或「刪除」!", "警告", "", true, false);
}

std::optional<PurchaseCheck> CheckPurchase(const Purchase& p, SaveKind kind, const Purchase* asLoaded,
                                           bool lockBilled) {
    if (kind == SaveKind::Edit && p.number.trimmed().isEmpty())
        return purchaseCheck("「採購單號」欄位不可為空白!", "錯誤", "txt入庫單號", false, false);
    if (p.vendor.trimmed().isEmpty())
        return purchaseCheck("「廠商」欄位不可為空白!", "錯誤", "txt廠商代號", false, false);
    // An empty date would store a purchase and a voucher without one.
    if (p.date.trimmed().isEmpty() || core::CheckRocDate(p.date.trimmed()) != 0)
        return purchaseCheck("「日期」日期輸入錯誤!", "錯誤", "txt日期", true, true);
    const QString month = p.billingMonth.trimmed();
    if (!month.isEmpty() && (month.size() != 5 || core::CheckRocDate(month + QStringLiteral("01")) != 0))
        return purchaseCheck("「請款年月」日期輸入錯誤!", "錯誤", "txt請款年月", true, true);
    if (kind == SaveKind::Edit && lockBilled && asLoaded && !asLoaded->billingMonth.trimmed().isEmpty())
        return BilledLockCheck();
    return std::nullopt;
}

Purchase SavePurchase(const Purchase& purchase, const PurchaseSave& how) {
    if (auto refusal = CheckPurchase(purchase, how.kind, how.asLoaded, how.lockBilled)) throw PurchaseRefused(*refusal);
    const bool editing = how.kind == SaveKind::Edit;
    const QString oldNumber = editing ? how.oldNumber.trimmed() : QString();
    auto save = [&] {
        Purchase out = purchase;
        for (QString* s : {&out.number, &out.date, &out.vendor, &out.phone, &out.staffCode, &out.staffName,
                           &out.invoiceNo, &out.billingMonth, &out.remark, &out.debitCode, &out.debitName,
                           &out.creditCode, &out.creditName})
            *s = (*s).trimmed();
        out.lines = storedPurchaseLines(purchase.lines);

        db::Transaction tx;
        // What the purchase is stored under is held first, before the purchase's own row: a
        // change of one of these codes, which carries into the stored purchases, and this
        // save wait for each other. The materials below, once their stock rows are held.
        const QString document = QStringLiteral("採購單");
        masters::RequireCodes(QStringLiteral("廠商資料"), {out.vendor}, document);
        masters::RequireCodes(QStringLiteral("業務資料"), {out.staffCode}, document);
        masters::RequireCodes(QStringLiteral("會計科目資料"), {out.debitCode, out.creditCode}, document);
        // The names beside those codes and the lines' material names are the masters' as the
        // window's lookups brought them.
        const QString header = QStringLiteral("材料入庫資料"), chart = QStringLiteral("會計科目資料");
        db::checkMasterCopy(header, QStringLiteral("業務員名稱"), out.staffName, QStringLiteral("業務資料"),
                            out.staffCode, QStringLiteral("業務員名稱"));
        db::checkMasterCopy(header, QStringLiteral("借方科目名稱"), out.debitName, chart, out.debitCode,
                            QStringLiteral("科目名稱"));
        db::checkMasterCopy(header, QStringLiteral("貸方科目名稱"), out.creditName, chart, out.creditCode,
                            QStringLiteral("科目名稱"));
        for (const PurchaseLine& l : out.lines)
            db::checkMasterCopy(QStringLiteral("材料入庫明細"), QStringLiteral("材料名稱"), l.name,
                                QStringLiteral("材料資料"), l.code, QStringLiteral("材料名稱"));
        std::optional<Purchase> stored;
        materials::StockMovements moves;
        if (editing) {
            stored = readPurchase(oldNumber, true);
            if (!stored) throw db::StaleRecord(PurchaseGoneMessage());
            if (how.asLoaded && !stored->sameStored(*how.asLoaded)) throw db::StaleRecord();
            // Judged on what is stored: emptying the box on screen does not lift the lock.
            if (how.lockBilled && !stored->billingMonth.isEmpty()) throw PurchaseRefused(BilledLockCheck());
            unreceiveLines(moves, stored->lines);
        }
        // The vendor as the master has it now.
        const std::optional<VendorHit> vendor = FindVendor(out.vendor);
        if (!vendor || vendor->code != out.vendor)
            throw masters::CodeMissing(QStringLiteral("廠商資料"), out.vendor, document);
        out.vendorName = vendor->shortName;
        out.vendorRate = vendor->rate;
        out.closingDay = vendor->closingDay;
        if (how.kind == SaveKind::Copy) {
            out.invoiceNo.clear();
            out.billingMonth = core::BillingMonthOf(out.closingDay, out.date);
        }
        // The totals as the window shows them; a double holds them whole (a line's 小計 fits
        // its column).
        const PurchaseTotals t = ComputePurchaseTotals(out.lines, out.vendorRate);
        // An old purchase saved again for its invoice number keeps its tax, even when the
        // vendor's rate changed since; new lines or another vendor are taxed anew.
        const core::Exact tax = stored && stored->lines == out.lines && stored->vendor == out.vendor
                                    ? core::Exact(stored->tax)
                                    : t.tax;
        out.total = t.total.toDouble();
        out.tax = tax.toDouble();
        out.grandTotal = (t.total + tax).toDouble();

        receiveLines(moves, out.lines);
        moves.post();
        QStringList materials;
        for (int i = 0; i < out.lines.size(); ++i) {
            const PurchaseLine& l = out.lines[i];
            masters::RequireLineCode(QStringLiteral("材料資料"), i + 1, l.code,
                                     !l.name.isEmpty() || db::val(l.quantity) != 0 || db::val(l.amount) != 0,
                                     document);
            materials << l.code;
        }
        masters::RequireCodes(QStringLiteral("材料資料"), materials, document);

        if (!editing && (out.number.isEmpty() || out.number == how.proposedNumber.trimmed()))
            out.number = NextPurchaseNo();
        // A typed number in use is refused, not retried.
        if (out.number != oldNumber && purchaseNoTaken(out.number)) throw db::Error(DuplicateNumberMessage());

        if (stored) removeStoredPurchase(stored->number);
        writePurchaseHeader(out, oldNumber);
        writePurchaseLines(out);
        payables::EnsurePayableRow(out.vendor, out.billingMonth);
        accounting::PostVoucher(purchasePosting(out), editing ? VoucherKey(oldNumber) : QString());
        tx.commit();
        return out;
    };
    return db::retryOnCollision(save);
}

bool DeletePurchase(const QString& number, bool lockBilled) {
    db::Transaction tx;
    const std::optional<Purchase> stored = readPurchase(number, true);
    if (!stored) return false;
    if (lockBilled && !stored->billingMonth.isEmpty()) throw PurchaseRefused(BilledLockCheck());
    removeStoredPurchase(stored->number);
    db::exec(QStringLiteral(R"(DELETE FROM "材料入庫資料" WHERE "入庫單號" = ?)"), {stored->number});
    materials::StockMovements moves;
    unreceiveLines(moves, stored->lines);
    moves.post();
    accounting::UnpostVoucher(VoucherKey(stored->number));
    tx.commit();
    return true;
}

PurchaseSelection PurchaseQuerySelect(PurchaseCondition c, const QString& text, const QString& dateFrom,
                                      const QString& dateTo) {
    QStringList fields;
    switch (c) {
    case PurchaseCondition::Number: fields = {QStringLiteral(R"(h."入庫單號")")}; break;
    case PurchaseCondition::Vendor: fields = {QStringLiteral(R"(v."廠商代號")"), QStringLiteral(R"(v."廠商簡稱")")}; break;
    case PurchaseCondition::MaterialCode: fields = {QStringLiteral(R"(d."材料代號")")}; break;
    case PurchaseCondition::MaterialName: fields = {QStringLiteral(R"(d."材料名稱")")}; break;
    case PurchaseCondition::InvoiceNo: fields = {QStringLiteral(R"(h."發票號碼")")}; break;
    case PurchaseCondition::Staff:
        fields = {QStringLiteral(R"(h."業務員代號")"), QStringLiteral(R"(h."業務員名稱")")};
        break;
    }
    PurchaseSelection s;
    QStringList contains;
    for (const QString& f : fields) {
        contains << db::like(QStringLiteral("COALESCE(%1, '')").arg(f));
        s.args << db::likeContains(text.trimmed());
    }
    QString where = u'(' + contains.join(QStringLiteral(" OR ")) + u')';
    if (c != PurchaseCondition::InvoiceNo) {
        where += QStringLiteral(R"( AND h."日期" >= ? AND h."日期" <= ?)");
        s.args << dateFrom.trimmed() << dateTo.trimmed();
    }
    s.sql = QStringLiteral(R"(SELECT h."入庫單號" AS "採購單號", h."日期" AS "日期", v."廠商簡稱" AS "廠商",
        d."材料代號" AS "材料代號", d."材料名稱" AS "材料名稱", d."數量" AS "數量", d."單價" AS "單價",
        d."小計" AS "小計", h."請款年月" AS "付款月", h."發票號碼" AS "發票號碼", h."入庫單號" AS "H入庫單號"
        FROM "材料入庫資料" h JOIN "廠商資料" v ON v."廠商代號" = h."廠商代號"
        LEFT JOIN "材料入庫明細" d ON d."入庫單號" = h."入庫單號"
        WHERE )") + where + QStringLiteral(R"( ORDER BY h."入庫單號" DESC, d."序")");
    return s;
}

namespace {
QVector<QVariantList> purchaseQueryPage(const QString& sql, const QVariantList& args) {
    QSqlQuery q = db::exec(sql, args);
    return db::ListRows::fromQuery(q).rows;
}
} // namespace

PurchaseQueryPage PurchaseQueryRows(PurchaseCondition c, const QString& text, const QString& dateFrom,
                                    const QString& dateTo, int pageRows) {
    const PurchaseSelection s = PurchaseQuerySelect(c, text, dateFrom, dateTo);
    PurchaseQueryPage out;
    // Counted without the order, which only the page needs.
    const QString unordered = s.sql.left(s.sql.lastIndexOf(QStringLiteral(" ORDER BY ")));
    out.count = db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) AS t").arg(unordered), s.args).toInt();
    const QString paged = s.sql + QStringLiteral(" LIMIT ? OFFSET ?");
    const int page = qMax(pageRows, 1);
    QSqlQuery first = db::exec(paged, QVariantList(s.args) << page << 0);
    out.rows = db::ListRows::fromQuery(first);
    if (out.rows.rows.size() < out.count) {
        out.rows.more = [paged, args = s.args, page, offset = int(out.rows.rows.size())]() mutable {
            QVector<QVariantList> rows = purchaseQueryPage(paged, QVariantList(args) << page << offset);
            offset += int(rows.size());
            return rows;
        };
    }
    return out;
}

} // namespace stock::purchases
