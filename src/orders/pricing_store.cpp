/*
 * Prices the printing work of an order: turns paper counts into a billing quantity, finds the unit
 * price, works out the amount and stores the result. A save runs in one transaction that checks
 * locks and the loaded snapshot, then updates the order, its pricing row, its billing line, the
 * customer's billing and the sales voucher together. Automatic pricing builds the same fields from
 * the finished quantities and goes through the same save. The flag that excludes an order from
 * pricing follows a similar path: lock, check, compare, write, adjust the billing.
 */
#include "orders/pricing_store.h"

#include "accounting/posting.h"
#include "billing/receivable_ledger.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/numbering.h"
#include "masters/price_store.h"

#include <cmath>

namespace orders {

namespace {

// The kinds are compared as exact texts. The one for reams holds an ideographic space (U+3000), so
// the same word with an ordinary space would match nothing.
const QString kKindThousands = QStringLiteral("千車計");
const QString kKindReams = QStringLiteral("令") + QChar(0x3000) + QStringLiteral("數");
const QString kKindImpressions = QStringLiteral("車");

QString pricingNumberText(const QString& typed) {
    return core::AmountText(core::LeadingNumber(typed));
}

QString storedText(const QSqlQuery& q, int column) {
    const QVariant v = q.value(column);
    return core::TrimmedText(v);
}

// A stored number column as the window shows it ("" for no value).
QString storedNumberText(const QSqlQuery& q, int column) {
    const QVariant v = q.value(column);
    // Null and blank stay an empty text, so the window can tell a missing figure from a stored 0.
    if (v.isNull() || core::TrimmedText(v).isEmpty()) return {};
    return core::AmountText(core::LeadingNumber(core::ValueText(v)));
}

bool pricingRowsExist(const QString& table, const QString& orderNo) {
    // A table name cannot be a bound value, so it is quoted as an identifier and put into the SQL;
    // the order number is bound.
    return db::scalar(QStringLiteral(R"(SELECT 1 FROM %1 WHERE "訂單單號" = ?)").arg(db::ident(table)),
                      {orderNo})
        .isValid();
}

// The "訂單" billing line: created with its name and place, then its figures.
void writeOrderBillingLine(const QString& orderNo, const QString& jobName, const PricingFields& f) {
    const QString category = QStringLiteral("訂單");
    // An existing line keeps its name and print order; the UPDATE below changes just its figures.
    // For a new line the INSERT must come first, or the UPDATE would find no row.
    if (!db::scalar(QStringLiteral(R"(SELECT 1 FROM "請款明細表" WHERE "訂單單號" = ? AND "類別" = ?)"),
                    {orderNo, category})
             .isValid()) {
        // The line's name is the order's job name as stored.
        db::checkCopiedText(QStringLiteral("請款明細表"), QStringLiteral("品名"), jobName,
                            OrderTextPlace(orderNo, QStringLiteral("印件名稱")));
        db::exec(QStringLiteral(R"(INSERT INTO "請款明細表" ("訂單單號", "類別", "列印順序", "序", "品名")
                                   VALUES (?, ?, '1', 0, ?))"),
                 {orderNo, category, jobName});
    }
    db::exec(QStringLiteral(
                 R"(UPDATE "請款明細表" SET "數量" = ?, "單位" = ?, "單價" = ?, "正反色" = ?, "台數" = ?,
                                   "小計" = ? WHERE "訂單單號" = ? AND "類別" = ?)"),
             {pricingNumberText(f.計價數量1), f.計價數量2.trimmed(), pricingNumberText(f.單價),
              pricingNumberText(f.正色) + u'+' + pricingNumberText(f.反色), pricingNumberText(f.台數),
              pricingNumberText(f.印工小計), orderNo, category});
}

// The typed figures read strictly and written back as plain decimal texts; the boxes
// take no minus, the unrounded plate sets follow the order's (any key).
PricingFields withStoredFigures(PricingFields f) {
    using core::Negative;
    // The pointers lead into this function's own copy of the fields, so the caller's texts stay as
    // typed.
    const struct {
        QString* text;
        const char* caption;
        Negative negative;
    } figures[] = {{&f.正色, "正色", Negative::Refused},      {&f.反色, "反色", Negative::Refused},
                   {&f.台數, "台數", Negative::Refused},      {&f.計價數量1, "計價數量", Negative::Refused},
                   {&f.單價, "單價", Negative::Refused},      {&f.印工小計, "印工小計", Negative::Refused},
                   {&f.原台數, "印刷台數", Negative::Allowed}};
    for (const auto& x : figures)
        *x.text = core::StrictNumberText(*x.text, QString::fromUtf8(x.caption), x.negative);
    return f;
}

// A change of the amount or billing month of a printing-work line that a
// receipt settled or an invoice names would take it out of their figures.
void refuseChangeOfSettledBilling(const QString& orderNo, double amount, const QString& month) {
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "印工小計", "請款年月" FROM "訂單印工" WHERE "訂單單號" = ?)"), {orderNo});
    // An order without a pricing row has no earlier figures to protect.
    if (!q.next()) return;
    // Rounding the difference to 6 decimals hides binary noise, so 0.1 + 0.2 counts as equal to
    // 0.3. With the same amount and the same month the save may go on even for a settled order.
    if (core::RoundHalfAway(db::val(q.value(0)) - amount, 6) == 0 && db::text(q, 1) == month.trimmed())
        return;
    RefuseSettledOrder(orderNo, SettledAction::ChangeBilling);
}

// Makes sure the row exists, then updates it, so a first pricing and a correction share one
// statement. The arguments follow the order of the question marks; a new column needs its value at
// the same place in the list.
void writePricingRow(const QString& orderNo, const PricingFields& f) {
    if (!pricingRowsExist(QStringLiteral("訂單印工"), orderNo))
        db::exec(QStringLiteral(R"(INSERT INTO "訂單印工" ("訂單單號") VALUES (?))"), {orderNo});
    QString sql = QStringLiteral(R"(UPDATE "訂單印工" SET "正色" = ?, "反色" = ?, "台數" = ?, "計價數量1" = ?,
        "計價數量2" = ?, "單價" = ?, "印工小計" = ?, "請款年月" = ?, "原台數" = ?, "顯示原台數" = ?)");
    QVariantList args{core::LeadingNumber(f.正色),     core::LeadingNumber(f.反色),
                      core::LeadingNumber(f.台數),     pricingNumberText(f.計價數量1),
                      f.計價數量2.trimmed(),           pricingNumberText(f.單價),
                      core::LeadingNumber(f.印工小計), f.請款年月.trimmed(),
                      core::LeadingNumber(f.原台數),   f.顯示原台數.trimmed()};
    // Without a value the stored invoice number stays untouched; an empty text, in contrast,
    // overwrites it. The order number must be appended after this, as its question mark comes
    // last.
    if (f.發票號碼) {
        sql += QStringLiteral(R"(, "發票號碼" = ?)");
        args << f.發票號碼->trimmed();
    }
    sql += QStringLiteral(R"( WHERE "訂單單號" = ?)");
    args << orderNo;
    db::exec(sql, args);
}

// A price typed for a quantity no band of the customer covers becomes a band of
// that one quantity, so the next lookup finds it.
void writeBackPrice(const QString& orderNo, const StoredOrderHead& head, const PricingFields& f) {
    const QString &customer = head.customer, &shortName = head.shortName, &printSize = head.printSize;
    const double price = core::LeadingNumber(f.單價);
    // A zero price or an order without a customer teaches the price list nothing.
    if (price <= 0 || customer.isEmpty()) return;
    const QString kind = PriceKindOfUnit(f.計價數量2.trimmed());
    const double q = core::LeadingNumber(f.計價數量1);
    // Both ends of a band belong to it: a band from 1 to 5 covers 5. A covered quantity adds no
    // band, even when the typed price differs from the band's.
    const bool covered =
        db::scalar(QStringLiteral(R"(SELECT 1 FROM "客戶單價明細" WHERE "客戶代號" = ? AND "印刷尺寸" = ?
                                     AND "種類" = ? AND val("數量1") <= ? AND val("數量2") >= ?)"),
                   {customer, printSize, kind, q, q})
            .isValid();
    if (covered) return;
    // The customer's header row in the price list is created before its first band.
    if (!db::scalar(QStringLiteral(R"(SELECT 1 FROM "客戶單價資料" WHERE "客戶代號" = ?)"), {customer})
             .isValid()) {
        db::checkCopiedText(
            QStringLiteral("客戶單價資料"), QStringLiteral("客戶簡稱"), shortName,
            db::masterTextPlace(QStringLiteral("客戶資料"), customer, QStringLiteral("客戶簡稱")));
        db::exec(QStringLiteral(R"(INSERT INTO "客戶單價資料" ("客戶代號", "客戶簡稱") VALUES (?, ?))"),
                 {customer, shortName});
    }
    // The band's size is the order's print size as stored.
    db::checkCopiedText(QStringLiteral("客戶單價明細"), QStringLiteral("印刷尺寸"), printSize,
                        OrderTextPlace(orderNo, QStringLiteral("印刷尺寸")));
    // Numbering goes on after the customer's highest number: with 1, 2 and 5 stored the new band
    // gets 6, and the first band of a customer gets 1.
    const int next =
        db::scalar(
            QStringLiteral(R"(SELECT COALESCE(MAX("序"), 0) + 1 FROM "客戶單價明細" WHERE "客戶代號" = ?)"),
            {customer})
            .toInt();
    db::exec(
        QStringLiteral(
            R"(INSERT INTO "客戶單價明細" ("客戶代號", "印刷尺寸", "種類", "數量1", "數量2", "單價", "序")
                               VALUES (?, ?, ?, ?, ?, ?, ?))"),
        {customer, printSize, kind, core::AmountText(q), core::AmountText(q), core::AmountText(price), next});
}

// The pricing windows word the audited lock without "or delete".
QString pricingLockMessage(OrderLockRule rule) {
    if (rule == OrderLockRule::AuditedLock) return QStringLiteral("此筆資料已審單, 故無法「修改」!");
    return OrderLockMessage(rule);
}

} // namespace

// Maps the unit shown in the pricing window to the kind text of the price list; UnitOfPriceKind
// goes the other way. An unknown unit gives an empty kind, so a new unit must be added to both
// functions and to OrderQuantityInUnit.
QString PriceKindOfUnit(const QString& unit) {
    if (unit == u"千車") return kKindThousands;
    if (unit == u"令") return kKindReams;
    if (unit == u"車") return kKindImpressions;
    return {};
}

QString UnitOfPriceKind(const QString& kind) {
    if (kind == kKindThousands) return QStringLiteral("千車");
    if (kind == kKindReams) return QStringLiteral("令");
    if (kind == kKindImpressions) return QStringLiteral("車");
    return {};
}

// Counts the decimals of a format made of "0." and zeros: "0.000" has 5 characters, 4 of them
// zeros, which gives 3. "0" gives 0, and other patterns, such as "#,##0.000", fall back to 2.
int DecimalsOfFormat(const QString& format) {
    if (format == u"0") return 0;
    if (format.startsWith(QLatin1String("0.")) && format.count(u'0') == format.size() - 1)
        return format.size() - 2;
    return 2;
}

// Works in exact decimals and rounds once, at the end. With 2500 sheets, 4 pieces per sheet and 2
// forms, 千車 gives 4 × 2500 ÷ 1000 = 10, divided by the forms = 5; 令 gives 2500 ÷ 500 = 5, then
// 2.5; 車 gives 10000, then 5000. The format setting governs the decimals of 千車; the other two
// units use 3. An unknown unit gives nullopt.
std::optional<QString> OrderQuantityInUnit(const QString& unit, const PaperQuantities& paper,
                                           const QString& thousandsFormat) {
    const core::Exact sheets(paper.sheets), pieces(paper.piecesPerSheet), forms(paper.forms);
    core::Exact q;
    int decimals = 3;
    if (unit == u"千車") {
        q = pieces * sheets * core::Exact(db::Decimal{1, 3}); // ÷ 1000
        decimals = DecimalsOfFormat(thousandsFormat.isEmpty() ? QStringLiteral("0.00") : thousandsFormat);
    } else if (unit == u"令") {
        q = sheets * core::Exact(db::Decimal{2, 3}); // ÷ 500
    } else if (unit == u"車") {
        q = pieces * sheets;
    } else {
        return std::nullopt;
    }
    // A form count below 1, such as a missing one, is left out; this also keeps a zero from
    // becoming the divisor.
    return core::AmountText(paper.forms >= 1 ? q.over(forms, decimals) : q.rounded(decimals));
}

std::optional<double> PriceByQuantityBand(const QString& customer, const QString& kind, double quantity,
                                          const QString& printSize) {
    return masters::FindUnitPrice(customer, printSize, kind, quantity);
}

// A rate without a leading number means the full price, 100 percent, so a customer with no rate
// stored is not billed zero.
double PricePercentOf(const QVariant& storedRate) {
    const QString text = core::TrimmedText(storedRate);
    if (core::LeadingNumberText(text).isEmpty()) return 100;
    return core::LeadingNumber(text);
}

core::Exact WholeAmount(const core::Exact& amount) {
    // The two decimals of the cents text: 50 or more goes up, as the register did.
    return amount.rounded(2).rounded(0);
}

// Multiplies unit price, colours, forms, quantity and customer percentage, and rounds only the
// final product. A price of 100 with colours 4 + 1, 2 forms, quantity 3 and 90 percent gives 100 ×
// 5 × 2 × 3 × 0.9 = 2700.
core::Exact PriceAmount(const PriceInputs& in) {
    core::Exact amount(in.unitPrice);
    // The colour factor is skipped only when both texts are exactly "0". Callers must therefore
    // turn blanks into "0" first, as AutoPriceOrder does; two blank texts would make the factor,
    // and so the amount, zero.
    if (!(in.frontColours == u"0" && in.backColours == u"0"))
        amount = amount * (core::Exact::leading(in.frontColours) + core::Exact::leading(in.backColours));
    // Forms and quantity count as factors from 1 upwards; a smaller value leaves the amount as it
    // is.
    if (in.forms >= 1) amount = amount * core::Exact(in.forms);
    if (in.quantity >= 1) amount = amount * core::Exact(in.quantity);
    // The quantity in 車 counts single impressions while the price is per thousand: 5000 at 200
    // with one colour and one form is 1000.
    if (in.unit.trimmed() == u"車") amount = amount * core::Exact(db::Decimal{1, 3}); // ÷ 1000
    amount = amount * core::Exact(in.pricePercent) * core::Exact(db::Decimal{1, 2});  // ÷ 100
    return WholeAmount(amount);
}

QString PadBillingMonth(const QString& month) {
    QString m = month.trimmed();
    core::PadRocDate(m, 5);
    return m;
}

bool BillingMonthValid(const QString& month) {
    // An empty month is allowed. Otherwise the month must have 5 characters, and the first day of
    // it must be a real date: "11305" is checked as "1130501". Shorter input has to pass through
    // PadBillingMonth first.
    return month.isEmpty() || (month.size() == 5 && core::CheckRocDate(month + QStringLiteral("01")) == 0);
}

// Reads the order with its customer in one query. The LEFT JOIN keeps an order whose customer code
// has no customer row; its customer columns then come back null. A missing order returns with
// found unset.
PricingOrder ReadPricingOrder(const QString& orderNo) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT o."客戶代號", c."客戶簡稱", o."印件名稱1", o."開數1", o."版別說明",
            o."來紙尺寸", o."用紙種類1", o."用紙種類2", o."完工日期", o."色數正", o."色數反", o."台數", o."完工數量1",
            o."完工數量2", o."用紙數量1", o."開數2", o."印工批價", c."聯絡人", c."電話1", c."結帳日", c."發票稅率",
            c."現金折扣率"
        FROM "訂單作業" o LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號" WHERE o."訂單單號" = ?)"),
                 {orderNo});
    PricingOrder o;
    if (!q.next()) return o;
    o.found = true;
    // Filled by position: entry i takes column i of the SELECT, so both lists must change
    // together, along with the 20 in the loop and the column numbers after it.
    QString* texts[] = {&o.客戶代號, &o.客戶簡稱,  &o.印件名稱1, &o.開數1,     &o.版別說明,
                        &o.來紙尺寸, &o.用紙種類1, &o.用紙種類2, &o.完工日期,  &o.色數正,
                        &o.色數反,   &o.台數,      &o.完工數量1, &o.完工數量2, &o.用紙數量1,
                        &o.開數2,    &o.印工批價,  &o.聯絡人,    &o.電話1,     &o.結帳日};
    for (int i = 0; i < 20; ++i)
        *texts[i] = storedText(q, i);
    // Columns 13 and 14 are quantities, so the plain text from the loop is replaced by the number
    // form the window uses.
    o.完工數量2 = storedNumberText(q, 13);
    o.用紙數量1 = storedNumberText(q, 14);
    o.taxRatePercent = db::val(q.value(20));
    o.pricePercent = PricePercentOf(q.value(21));
    return o;
}

// Names the columns whose change by someone else matters to a pricing: three of the order and
// eleven of its pricing row. Loading, guarding and retaking the snapshot must use this same scope,
// or the comparison would cover different columns.
const OrderScope& PricingScope() {
    static const OrderScope scope{{"印工小計", "完工日期", "印工批價"},
                                  {{"訂單印工",
                                    {"正色", "反色", "台數", "計價數量1", "計價數量2", "單價", "印工小計",
                                     "請款年月", "發票號碼", "原台數", "顯示原台數"}}}};
    return scope;
}

StoredPricing ReadStoredPricing(const QString& orderNo) {
    StoredPricing s;
    // Taken before the fields are read. A change that slips in between then differs from the
    // snapshot and can be noticed at the save; taken afterwards, the snapshot would already
    // contain it.
    s.asLoaded = ReadOrderSnapshot(orderNo, PricingScope());
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "正色", "反色", "台數", "計價數量1", "計價數量2", "單價",
            "印工小計", "請款年月", "發票號碼", "原台數", "顯示原台數"
        FROM "訂單印工" WHERE "訂單單號" = ?)"),
                           {orderNo});
    if (q.next()) {
        s.found = true;
        PricingFields& f = s.fields;
        f.正色 = storedNumberText(q, 0);
        f.反色 = storedNumberText(q, 1);
        f.台數 = storedNumberText(q, 2);
        f.計價數量1 = storedNumberText(q, 3);
        f.計價數量2 = storedText(q, 4);
        f.單價 = storedNumberText(q, 5);
        f.印工小計 = storedNumberText(q, 6);
        f.請款年月 = storedText(q, 7);
        f.發票號碼 = storedText(q, 8);
        f.原台數 = storedNumberText(q, 9);
        f.顯示原台數 = storedText(q, 10);
        // An existing row alone does not make an order priced; a unit price or an amount other
        // than 0 does.
        s.priced = core::LeadingNumber(f.單價) != 0 || core::LeadingNumber(f.印工小計) != 0;
    }
    s.hasContractLines = pricingRowsExist(QStringLiteral("訂單明細"), orderNo);
    s.hasExtra1 = pricingRowsExist(QStringLiteral("訂單收項"), orderNo);
    s.hasExtra2 = pricingRowsExist(QStringLiteral("訂單另收"), orderNo);
    return s;
}

// Returns nullopt when the database has no such table, which differs from 0, the sum for a
// customer without open lines.
std::optional<double> CustomerOpenAmount(const QString& customer) {
    if (!db::tableExists(QStringLiteral("訂單未銷明細"))) return std::nullopt;
    return db::val(db::scalar(
        QStringLiteral(R"(SELECT COALESCE(SUM("未收金額"), 0) FROM "訂單未銷明細" WHERE "客戶代號" = ?)"),
        {customer}));
}

// Returns the marks read during the check, so SaveOrderPricing can test for an earlier pricing
// without reading them again. A broken lock leaves as PricingRefused, with the wording of the
// pricing windows.
StoredOrderMarks CheckPricingLocks(const QString& orderNo, const OrderLockInputs& locks) {
    static const QVector<OrderLockRule> rules{OrderLockRule::AuditedLock, OrderLockRule::AuditedRight};
    try {
        return CheckOrderLocks(orderNo, rules, locks);
    } catch (const OrderLocked& e) {
        throw PricingRefused(pricingLockMessage(e.rule()), QStringLiteral("警告"));
    }
}

// Reads the few order and customer values that saving needs; a missing order gives an empty head
// rather than an error.
StoredOrderHead ReadOrderHead(const QString& orderNo) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT o."客戶代號", c."客戶簡稱", o."印件名稱1", o."開數1", c."發票稅率"
        FROM "訂單作業" o LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號" WHERE o."訂單單號" = ?)"),
                 {orderNo});
    StoredOrderHead h;
    if (q.next())
        h = {storedText(q, 0), storedText(q, 1), storedText(q, 2), storedText(q, 3), db::val(q.value(4))};
    return h;
}

// Builds the voucher but stores nothing. Its number is the prefix plus the order number, so
// pricing an order again yields the same number.
accounting::Posting OrderSalesPosting(const QString& prefix, const QString& text, const QString& orderNo,
                                      const StoredOrderHead& head, const QString& date, double amount) {
    accounting::Posting p{prefix + orderNo, date.trimmed(), {}};
    // Without a date or an amount the voucher goes back with its number but no lines.
    if (p.date.isEmpty() || amount == 0) return p;
    accounting::CheckCustomerNameCopied(head.shortName, head.customer);
    // The receivable is worked out in decimal from the amount's digits.
    const core::Exact net(amount), tax = core::TaxOf(net, head.taxRatePercent);
    const QString description = orderNo + u',' + head.shortName + text;
    // Both sides must balance: 1000 at 5 percent puts 1050 on 1201 against 1000 on 4101 and 50 on
    // 2301. The tax line is left out when the tax is zero, and then 1201 equals 4101.
    p.lines.append(accounting::VoucherLine{{QStringLiteral("1201"), (net + tax).toDouble(), description, {}},
                                           {QStringLiteral("4101"), amount, description, {}}});
    if (!tax.isZero())
        p.lines.append(accounting::VoucherLine{{}, {QStringLiteral("2301"), tax.toDouble(), description, {}}});
    return p;
}

// Returns false only when onlyWhenNotPriced is set and the order is already priced; refusals and
// stale data leave as exceptions. The figures and the month are checked before the transaction
// opens, so bad input takes no locks.
bool SaveOrderPricing(const PricingSave& save) {
    const QString orderNo = save.orderNo.trimmed();
    PricingFields f = withStoredFigures(save.fields);
    f.請款年月 = PadBillingMonth(f.請款年月);
    if (!BillingMonthValid(f.請款年月))
        throw PricingRefused(QStringLiteral("「請款年月」日期輸入錯誤!"), QStringLiteral("錯誤"));

    // Filled inside the transaction but handed to the caller only after success, so a failed or
    // repeated attempt leaves the caller's snapshot as it was.
    OrderSnapshot stored;
    const bool saved = db::retryOnCollision([&] {
        db::Transaction tx;
        // The pricing bills the order's customer: a code no customer has stops it.
        LockOrderCustomers(orderNo).requireRow(QStringLiteral("批價"));
        const StoredOrderMarks marks = CheckPricingLocks(orderNo, save.locks);
        // Tested under the lock and before the first write, so leaving here changes nothing.
        if (save.onlyWhenNotPriced && marks.priced()) return false;
        GuardOrderSnapshot(orderNo, PricingScope(), save.asLoaded);
        const StoredOrderHead head = ReadOrderHead(orderNo);
        const double amount = core::LeadingNumber(f.印工小計);
        const QString date = save.workDate.trimmed();
        // Must run before the writes below, as it compares the new amount and month with those
        // still stored.
        refuseChangeOfSettledBilling(orderNo, amount, f.請款年月);
        // Holds the billing as it was before this pricing. StoreOrderBilling needs it after the
        // writes; read later, it would already show the new amount and month.
        const OrderBilling billed = ReadOrderBilling(orderNo);
        db::exec(
            QStringLiteral(R"(UPDATE "訂單作業" SET "印工小計" = ?, "完工日期" = ? WHERE "訂單單號" = ?)"),
            {amount, date, orderNo});
        writePricingRow(orderNo, f);
        writeOrderBillingLine(orderNo, head.jobName, f);
        billing::EnsureReceivableRow(head.customer, f.請款年月);
        StoreOrderBilling(billed, SettledAction::ChangeBilling);
        if (save.writeBackPrice) writeBackPrice(orderNo, head, f);
        // Posted in the same transaction, so a failure here also undoes the pricing.
        accounting::PostVoucher(
            OrderSalesPosting(QStringLiteral("銷"), QStringLiteral(",印工"), orderNo, head, date, amount));
        // The window's old snapshot no longer matches after this save; the new one lets it save
        // again without being taken for stale.
        if (save.asLoaded) RetakeOrderSnapshot(orderNo, PricingScope(), &stored);
        tx.commit();
        return true;
    });
    if (saved && save.asLoaded) *save.asLoaded = stored;
    return saved;
}

// Prices a finished order without a window. A missing order, no matching band and a price of 0 all
// end as NoPrice, with nothing written.
AutoPriced AutoPriceOrder(const QString& orderNo, const QString& finishDate, const AutoPricingInputs& in) {
    const PricingOrder o = ReadPricingOrder(orderNo.trimmed());
    if (!o.found) return AutoPriced::NoPrice;
    // 完工數量1 holds the kind of quantity as the price list words it, and 完工數量2 the number, so no
    // conversion is needed for the lookup.
    const QString kind = o.完工數量1;
    const double quantity = core::LeadingNumber(o.完工數量2);
    const std::optional<double> price = PriceByQuantityBand(o.客戶代號, kind, quantity, o.開數1);
    if (!price || *price == 0) return AutoPriced::NoPrice;

    const double formsAsTyped = core::LeadingNumber(o.台數);
    // Unless the setting is "1", a broken form count is billed as a whole number: 1.5 becomes 2.
    // The typed count is still kept in 原台數.
    const double forms = in.setting2 == u"1" ? formsAsTyped : core::RoundHalfAway(formsAsTyped, 0);
    // Colours as numbers: a blank colour is 0, and 0 + 0 leaves the factor out.
    PricingFields f;
    f.正色 = core::AmountText(core::LeadingNumber(o.色數正));
    f.反色 = core::AmountText(core::LeadingNumber(o.色數反));
    f.台數 = core::AmountText(forms);
    f.計價數量1 = core::AmountText(quantity);
    f.計價數量2 = UnitOfPriceKind(kind);
    f.單價 = core::AmountText(*price);
    f.印工小計 =
        core::AmountText(PriceAmount({f.正色, f.反色, forms, quantity, *price, f.計價數量2, o.pricePercent}));
    f.請款年月 = core::BillingMonthOf(o.結帳日, finishDate);
    f.原台數 = core::AmountText(formsAsTyped);
    // Compares the lengths of the two texts, not their values: "1.5" billed as "2" sets the mark
    // to "1", while "2" billed as "2" gives "0".
    f.顯示原台數 = f.台數.size() != o.台數.size() ? QStringLiteral("1") : QStringLiteral("0");

    PricingSave save{orderNo.trimmed(), f, finishDate, false, in.locks, true};
    // An order priced since it was chosen keeps its pricing, and the caller learns this from
    // AlreadyPriced.
    return SaveOrderPricing(save) ? AutoPriced::Priced : AutoPriced::AlreadyPriced;
}

QString PricingFlagColumn(PricingFlag flag) {
    return flag == PricingFlag::Printing ? QStringLiteral("印工批價") : QStringLiteral("頭手批價");
}

// nullopt means the order does not exist. A null, a blank or any text other than "Y" reads as
// false, so the order is to be priced.
std::optional<bool> ReadPricingFlag(const QString& orderNo, PricingFlag flag) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM "訂單作業" WHERE "訂單單號" = ?)")
                               .arg(db::ident(PricingFlagColumn(flag))),
                           {orderNo.trimmed()});
    if (!q.next()) return std::nullopt;
    return storedText(q, 0) == u"Y";
}

void SavePricingFlag(const QString& orderNo, PricingFlag flag, bool notPriced, const OrderLockInputs& locks,
                     std::optional<bool> asLoaded) {
    // Unlike a pricing save, changing the flag is also subject to the lock on priced orders.
    static const QVector<OrderLockRule> rules{OrderLockRule::PricedLock, OrderLockRule::AuditedLock,
                                              OrderLockRule::AuditedRight};
    db::retryOnCollision([&] {
        db::Transaction tx;
        LockOrderCustomers(orderNo).requireRow(QStringLiteral("批價"));
        try {
            CheckOrderLocks(orderNo.trimmed(), rules, locks);
        } catch (const OrderLocked& e) {
            throw PricingRefused(pricingLockMessage(e.rule()), QStringLiteral("警告"));
        }
        // Compares the flag with the one the dialog loaded, inside the transaction and after the
        // lock. An order that has vanished gets its own message; a changed flag counts as stale.
        // Without a loaded value no comparison takes place.
        if (asLoaded) {
            const std::optional<bool> stored = ReadPricingFlag(orderNo, flag);
            if (!stored) throw db::StaleRecord(QStringLiteral("此筆訂單已被其他使用者刪除, 無法更新!"));
            if (*stored != *asLoaded) throw db::StaleRecord();
        }
        // An order not to be priced leaves its month's billing.
        const OrderBilling billed = ReadOrderBilling(orderNo);
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET %1 = ? WHERE "訂單單號" = ?)")
                     .arg(db::ident(PricingFlagColumn(flag))),
                 {notPriced ? QStringLiteral("Y") : QStringLiteral("N"), orderNo.trimmed()});
        StoreOrderBilling(billed, SettledAction::ChangeBilling);
        tx.commit();
    });
}

} // namespace orders
