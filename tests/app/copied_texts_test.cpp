// A store that copies a stored text into another row (the pricing's 品名 from the order's job name,
// a voucher's description from a customer's short name, a schedule's line from its order) meets a
// row as the previous release stored it, with U+0001 in the text: the store the window calls
// refuses it naming the field the clerk mends and the record it is in, and writes nothing. So
// does the save of a window that shows a master's field beside its code (a lookup's name, a
// locked box), sent as the window shows it from the master's row.

#include "app_testkit.h"
#include "order_update.h"
#include "testmain.h"
#include "text_entries.h"

#include "accounting/cash_voucher_store.h"
#include "accounting/journal_runs.h"
#include "accounting/voucher_store.h"
#include "billing/allowance_store.h"
#include "billing/receipt_store.h"
#include "db/first_row.h"
#include "db/schema.h"
#include "db/text_rule.h"
#include "invoices/invoice_store.h"
#include "invoices/register_store.h"
#include "masters/master_table.h"
#include "masters/price_store.h"
#include "orders/contract_job_store.h"
#include "orders/delivery_note_store.h"
#include "orders/extra_charges_store.h"
#include "orders/order_hours_store.h"
#include "orders/order_paper_stock_store.h"
#include "orders/order_postings.h"
#include "orders/pricing_store.h"
#include "payables/payment_store.h"
#include "payroll/attendance_store.h"
#include "payroll/pay_store.h"
#include "production/press_report_store.h"
#include "production/receiving_store.h"
#include "production/schedule_store.h"
#include "stock/material_issue_store.h"
#include "stock/material_store.h"
#include "stock/purchase_store.h"

#include <QSqlRecord>
#include <QTest>
#include <functional>

namespace {

// Runs a list of cases, each a pair of functions: one plants U+0001 in a stored text and returns
// the refusal expected, the other performs a save through the store's own calls. The two halves
// share no variables. They meet on the same record because both find it with the same ordered
// queries, and the planted text reaches the save through the database. The test slot plants, takes
// a picture of the tables, saves, and compares both the message and the tables. The helpers before
// the list write rows past the text rule, find the shop's first records, or build what a window
// would send.
const orders::OrderLockInputs kAdmin{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("admin"),
                                     QString()};
// The order that olderOrder() inserts. The order saves, the list lookups in rowOf() and
// orderFieldMessage() go by this number, so they stay on one row.
const QString kOrder = QStringLiteral("T9001");

// The text as an older release could store it: U+0001 after its first character.
QString older(const QString& text) {
    // "型錄" becomes 型, U+0001, 錄. A text of one character gets the mark at its end, and an empty
    // one would become the mark alone, which is why callers put a word in place of an empty text.
    return text.left(1) + QChar(0x01) + text.mid(1);
}

// Sorted by the column asked for, so this is the lowest value and not the oldest row; repeated
// calls agree as long as that column is left alone. `where` goes into the statement as it stands,
// so it must be finished SQL with its names already quoted. The result is trimmed and may differ
// from the stored value in its padding.
QString first(const QString& table, const QString& column, const QString& where = QStringLiteral("1 = 1")) {
    return db::firstValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1")
                              .arg(db::ident(column), db::ident(table), where))
        .toString()
        .trimmed();
}

// The first customer of the shop (the standard price list "0000" is none).
QString customer() {
    return first(QStringLiteral("客戶資料"), QStringLiteral("客戶代號"),
                 QStringLiteral(R"("客戶代號" <> '0000')"));
}

// Rows written as the previous release wrote them: the rule did not judge its texts.
void asOlderRelease(const QString& sql, const QVariantList& args) {
    // The object has to be named: it lasts until the function returns and so covers the statement
    // below, while a temporary would be gone before it ran. The rule is back in force when the
    // save under test runs.
    const db::StoredRowsRewrite older;
    db::exec(sql, args);
}

// `column` of the rows of `table` whose `key` is `value` holds its text as an older release kept it.
QString keepsOlderText(const QString& table, const QString& column, const QString& key,
                       const QString& value) {
    // The present text is read first so that the mark goes into the real name and the row
    // otherwise stays what it was. A second call on the same field would add a second mark.
    const QString text = db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                        .arg(db::ident(column), db::ident(table), db::ident(key)),
                                    {value})
                             .toString()
                             .trimmed();
    // An empty text is replaced by 舊文 first, so the mark always sits in a visible word. The update
    // reaches each row whose key matches, and none if the key is not there; nothing here reports
    // that.
    asOlderRelease(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                       .arg(db::ident(table), db::ident(column), db::ident(key)),
                   {older(text.isEmpty() ? QStringLiteral("舊文") : text), value});
    return value;
}

// An unfinished order of the first customer as the previous release stored it, `column` holding
// U+0001 (none for none); its figures let the pricing and its charges post.
void olderOrder(const QString& column = {}) {
    // 完工日期 is left empty, which makes the order an unfinished one; cases that need a finished
    // order set the date afterwards. The customer is the one customer() returns, so a case can
    // spoil that customer's name and be sure this order refers to it.
    QHash<QString, QVariant> v{
        {QStringLiteral("訂單單號"), kOrder},    {QStringLiteral("客戶代號"), customer()},
        {QStringLiteral("接單日期"), "1140105"}, {QStringLiteral("印件名稱1"), "型錄"},
        {QStringLiteral("開數1"), "8K"},         {QStringLiteral("用紙種類1"), "80"},
        {QStringLiteral("用紙種類2"), "道林"},   {QStringLiteral("來紙尺寸"), "全開"},
        {QStringLiteral("說明"), "急件"},        {QStringLiteral("印工小計"), 1000.0},
        {QStringLiteral("完工日期"), QString()}};
    // A column from the list above keeps its word with the mark in it. A column that is not in the
    // list, such as 紙品類別, is added with 舊文 as its text, so the insert then has twelve columns
    // instead of eleven.
    if (!column.isEmpty()) v[column] = older(v.value(column, QStringLiteral("舊文")).toString());
    QStringList columns, marks;
    QVariantList values;
    // A QHash has no fixed order, so names, marks and values are gathered in one pass; that keeps
    // the third name, the third question mark and the third value together.
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        columns << db::ident(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    // Written through asOlderRelease() because the row may already carry the mark, which is the
    // very thing the rule refuses.
    asOlderRelease(QStringLiteral(R"(INSERT INTO "訂單作業" (%1) VALUES (%2))")
                       .arg(columns.join(u','), marks.join(u',')),
                   values);
}

QString customerNameMessage(const QString& code) {
    return QStringLiteral("客戶「%1」的「客戶簡稱」含有控制字元, 無法儲存!").arg(code);
}

// The customer's short name as an older release kept it.
QString olderCustomerName(const QString& code) {
    // The row is changed and the message returned in one call, so a plant can end with this. The
    // code that keepsOlderText() returns is dropped, being the one passed in.
    keepsOlderText(QStringLiteral("客戶資料"), QStringLiteral("客戶簡稱"), QStringLiteral("客戶代號"), code);
    return customerNameMessage(code);
}

// The small shop's first of a document, read as its window reads it.
QString firstReceipt() {
    // COALESCE counts an empty amount as 0, so a receipt with neither cash nor cheque is passed
    // over. A receipt that chequeDue() changes still meets the condition, its cheque then being
    // 100 with the cash added, so a later call finds the same one.
    return first(QStringLiteral("收款銷帳資料"), QStringLiteral("銷帳單號"),
                 QStringLiteral(R"(COALESCE("現金", 0) + COALESCE("支票金額", 0) <> 0)"));
}
QString firstPayment() {
    // The same choice as for receipts, made among the payments, and it too still holds after
    // chequeDue() has changed the row.
    return first(QStringLiteral("付款銷帳資料"), QStringLiteral("付款單號"),
                 QStringLiteral(R"(COALESCE("現金", 0) + COALESCE("支票金額", 0) <> 0)"));
}
QString firstPurchase() {
    // Purchases with an empty or zero total are passed over. The plants and saves of the purchase
    // cases each call this anew and rely on getting the same number.
    return first(QStringLiteral("材料入庫資料"), QStringLiteral("入庫單號"),
                 QStringLiteral(R"(COALESCE("總計", 0) <> 0)"));
}
QString firstPay() {
    return first(QStringLiteral("發薪資料"), QStringLiteral("薪資單號"),
                 QStringLiteral(R"(COALESCE("實發金額", 0) <> 0)"));
}

// `field` of the row `code` of `master` as an older release kept it; the refusal names the
// master's field and code: 廠商「V1」的「廠商簡稱」含有控制字元, 無法儲存!
QString olderMasterField(const QString& master, const QString& code, const QString& field,
                         const QString& noun) {
    // The key column comes from the registry, so callers name a master and a code but no column
    // for it. The message quotes the column name itself as the caption; order fields, whose
    // captions differ from their columns, go through orderFieldMessage() instead.
    keepsOlderText(master, field, db::registry().codeColumnOf(master), code);
    return QStringLiteral("%1「%2」的「%3」含有控制字元, 無法儲存!").arg(noun, code, field);
}

// The first code of `master`.
QString firstCode(const QString& master) {
    // Planting changes a name and never the code, so the plant and the save both get the same
    // record from this.
    return first(master, db::registry().codeColumnOf(master));
}

// What the row `code` of `master` holds in `field`: what a window shows of it.
QString held(const QString& master, const QString& code, const QString& field) {
    // Saves call this after the plant, so the text returned carries the mark, and this is how it
    // gets into what the window sends. Trimming does not take it out, since U+0001 is not white
    // space.
    return db::scalar(
               QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                   .arg(db::ident(field), db::ident(master), db::ident(db::registry().codeColumnOf(master))),
               {code})
        .toString()
        .trimmed();
}

// The name of the master row that row `number` of `document` (by `key`) names in its `code`
// column, as an older release kept it; the refusal names the master's field and code.
QString olderPartyName(const QString& document, const QString& key, const QString& number,
                       const QString& master, const QString& code, const QString& name, const QString& noun) {
    // First the party's code is read from the document, then that party's row in the master is
    // spoiled; the document itself is not touched. The number is put between quotes in the
    // condition instead of being bound, because first() takes a finished condition, so it must
    // hold no quote of its own.
    return olderMasterField(
        master, first(document, code, QStringLiteral("%1 = '%2'").arg(db::ident(key), number)), name, noun);
}

QString olderReceiptCustomer() {
    return olderPartyName(QStringLiteral("收款銷帳資料"), QStringLiteral("銷帳單號"), firstReceipt(),
                          QStringLiteral("客戶資料"), QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"),
                          QStringLiteral("客戶"));
}

// Row `number` of `document` holds a cheque not cashed yet, due on 1140101.
void chequeDue(const QString& document, const QString& key, const QString& number) {
    // A plain statement is enough here, as none of its values holds a control character. The due
    // date 1140101 lies before 1140131, the date the cases give to CashCheques().
    db::exec(
        QStringLiteral(R"(UPDATE %1 SET "支票金額" = 100, "到期日" = '1140101', "已兌現" = '' WHERE %2 = ?)")
            .arg(db::ident(document), db::ident(key)),
        {number});
}

// The caption is passed in because it is not always the column name: 印件名稱1 is reported as 印件名稱,
// 開數1 as 印刷尺寸 and 用紙種類2 as 來紙種類.
QString orderFieldMessage(const QString& caption) {
    return QStringLiteral("訂單「%1」的「%2」含有控制字元, 無法儲存!").arg(kOrder, caption);
}

// The fields are the same for each pricing case; the two arguments decide which copies are made. A
// work date is given by the cases about the voucher, and writeBack by those about the customer's
// price list.
orders::PricingSave pricingOf(const QString& workDate, bool writeBack) {
    orders::PricingFields f;
    f.正色 = f.反色 = QStringLiteral("1");
    f.台數 = f.原台數 = QStringLiteral("1");
    f.計價數量1 = QStringLiteral("77777");
    f.計價數量2 = QStringLiteral("車");
    f.單價 = QStringLiteral("3");
    f.印工小計 = QStringLiteral("1000");
    f.顯示原台數 = QStringLiteral("0");
    orders::PricingSave s{kOrder, f, workDate, writeBack, kAdmin};
    return s;
}

void price(const QString& workDate = {}, bool writeBack = false) {
    orders::SaveOrderPricing(pricingOf(workDate, writeBack));
}

// Loads the order as it now stands, turns it into an update and lets `change` alter the request
// before it is stored. With no `change` the order is saved as loaded, which some cases use because
// the save alone must meet the spoiled text.
void saveOrder(const std::function<void(orders::OrderSaveRequest&)>& change = {}) {
    orders::LoadedOrder o =
        textentries::foundAgain(orders::LoadOrderRecord(kOrder, {}), QStringLiteral("LoadOrderRecord"));
    orders::OrderSaveRequest r = testsupport::orderUpdateFrom(o, kAdmin);
    if (change) change(r);
    orders::SaveOrderRecord(r);
}

// The first line of the open-order list of `kOrder`, as the window fills the sheet with it.
template <class Row> Row rowOf(const QVector<Row>& rows, int orderColumn) {
    // The column constants count from 1 and the row from 0, hence the - 1. value() gives an empty
    // text for a row that is too short, so such a row is simply no match.
    for (const Row& r : rows)
        if (r.value(orderColumn - 1) == kOrder) return r;
    // An empty row means the order is not in the list. Callers check for it before they write into
    // a cell, which on an empty row would be out of range.
    return {};
}

const QString kCustomers = QStringLiteral("客戶資料"), kVendors = QStringLiteral("廠商資料"),
              kStaff = QStringLiteral("業務資料"), kChart = QStringLiteral("會計科目資料"),
              kMaterials = QStringLiteral("材料資料");

// The small shop's certificate saved again as its window sends it, `change` made to it.
void saveCertificateWith(const std::function<void(billing::Certificate&)>& change) {
    // The certificate is held twice: `loaded` stays as read and goes to the store as the state
    // before the edit, while `change` works on the copy. Changing the one record in place would
    // leave the store nothing to compare with.
    const billing::Certificate loaded = textentries::foundAgain(
        billing::readCertificate(first(QStringLiteral("折讓證明單資料"), QStringLiteral("流水單號"))),
        QStringLiteral("readCertificate"));
    billing::Certificate c = loaded;
    change(c);
    billing::saveCertificate(c, &loaded);
}

// The small shop's first voucher of `kind` saved again, its first line's `cell` as the chart
// holds it for the line's account (科目名稱, 科目分類).
void saveCashVoucherShowing(accounting::CashKind kind, int cell, const QString& field) {
    // `cell` and `field` must belong together: the cell of the line that is replaced, and the
    // chart column it is filled from. The chart row is that of the line's own account, so the code
    // and the text beside it agree.
    const accounting::CashVoucher loaded =
        textentries::foundAgain(accounting::ReadCashVoucher(kind, db::firstKey(accounting::CashVoucherRecordOrder(kind))),
                                QStringLiteral("ReadCashVoucher"));
    accounting::CashVoucherSave s;
    s.kind = accounting::CashSaveKind::Edit;
    // Both numbers are the one loaded, so the edit keeps the voucher's number.
    s.number = s.shownNumber = loaded.number;
    s.date = loaded.date;
    s.lines = loaded.lines;
    auto& line = textentries::firstLine(s.lines, QStringLiteral("ReadCashVoucher"));
    line[cell] = held(kChart, line[accounting::CashCode], field);
    // A pointer to the local record, which has to live until the save returns.
    s.asLoaded = &loaded;
    accounting::SaveCashVoucher(kind, s);
}
// The account of the line that saveCashVoucherShowing() will fill, found with the same record
// order. Spoiling another account's name would leave the save nothing to refuse.
QString firstCashAccount(accounting::CashKind kind) {
    const accounting::CashVoucher v =
        textentries::foundAgain(accounting::ReadCashVoucher(kind, db::firstKey(accounting::CashVoucherRecordOrder(kind))),
                                QStringLiteral("ReadCashVoucher"));
    return textentries::firstLine(v.lines, QStringLiteral("ReadCashVoucher"))[accounting::CashCode];
}

// The small shop's purchase saved again as its window sends it, `change` made to it.
void savePurchaseWith(const std::function<void(stock::purchases::Purchase&)>& change) {
    // The purchase is read anew for each save and goes in twice, once as changed and once as
    // loaded. The old number is the loaded one, so this is an edit of the same purchase and not a
    // new one.
    const stock::purchases::Purchase loaded = textentries::foundAgain(
        stock::purchases::LoadPurchase(firstPurchase()), QStringLiteral("LoadPurchase"));
    stock::purchases::Purchase p = loaded;
    change(p);
    stock::purchases::PurchaseSave how;
    how.kind = stock::purchases::SaveKind::Edit;
    how.oldNumber = loaded.number;
    how.asLoaded = &loaded;
    stock::purchases::SavePurchase(p, how);
}

// An entry of `k`'s register naming `party` as the window shows it.
void saveRegisterEntry(const invoices::RegisterKind& k, const QString& party) {
    // One function serves both registers, because the kind tells which master holds the party and
    // which of its columns is the name. The amounts agree, 100 + 5 = 105, so the name is what the
    // case turns on.
    invoices::RegisterEntry e;
    e.number = QStringLiteral("RG00000001");
    e.date = QStringLiteral("1140105");
    e.partyCode = party;
    e.partyName = held(k.partyTable, e.partyCode, k.partyName);
    e.amount = 100;
    e.tax = 5;
    e.total = 105;
    invoices::saveEntry(k, e);
}

// The delivery of the shop's first priced order to its first customer, named and addressed as
// the panel brings them from the customer.
void storeDelivery(const QString& addressField) {
    // The order is the first one that has a row in 訂單印工, so these cases need no olderOrder(). The
    // case on the name passes 通訊地址 and the case on the address passes 送貨地址1, so each spoils just
    // one of the two texts sent.
    const QString code = customer();
    orders::StoreDeliveryFields(
        first(QStringLiteral("訂單印工"), QStringLiteral("訂單單號")),
        {QStringLiteral("1140105"), code, held(kCustomers, code, QStringLiteral("客戶簡稱")),
         held(kCustomers, code, addressField), QStringLiteral("1"), QStringLiteral("令")});
}

// One copy: what the older release left (returning the refusal the clerk must see), and the save
// of the window that copies it.
struct Copy {
    // The title of the data row, which QTest::newRow() takes as a plain C string. It stands first
    // in each entry, followed by plant and save in the order in which they run.
    const char* name;
    std::function<QString()> plant;
    std::function<void()> save;
};

// Built once, at the first call, and the functions inside are stored without being run. That
// matters because the _data slot asks for the names before the small shop is opened, when a query
// would be too early.
const QList<Copy>& copies() {
    static const QList<Copy> all{
        {"批價: 請款明細表.品名 from the order's 印件名稱1",
         [] {
             olderOrder(QStringLiteral("印件名稱1"));
             return orderFieldMessage(QStringLiteral("印件名稱"));
         },
         [] { price(); }},
        {"批價: 客戶單價明細.印刷尺寸 from the order's 開數1",
         [] {
             // Here the write back is asked for as well, since the text goes to the customer's
             // price list and not to the statement line.
             olderOrder(QStringLiteral("開數1"));
             return orderFieldMessage(QStringLiteral("印刷尺寸"));
         },
         [] { price({}, true); }},
        {"批價: 客戶單價資料.客戶簡稱 from the customer",
         [] {
             olderOrder();
             // Without a list of their own the customer gets a new one from the write back, and
             // the short name in it is taken from the customer's row. The detail rows go before
             // the list they belong to.
             db::exec(QStringLiteral(R"(DELETE FROM "客戶單價明細" WHERE "客戶代號" = ?)"), {customer()});
             db::exec(QStringLiteral(R"(DELETE FROM "客戶單價資料" WHERE "客戶代號" = ?)"), {customer()});
             return olderCustomerName(customer());
         },
         [] { price({}, true); }},
        {"批價: the sales voucher's description from the customer",
         [] {
             olderOrder();
             return olderCustomerName(customer());
         },
         [] { price(QStringLiteral("1140110")); }},
        {"批價: the voucher lines' account name from the chart",
         [] {
             olderOrder();
             // The refusal names account 4101, so this has to be an account the sales voucher
             // posts to. The customer's name is left alone, or the save could stop at that first.
             keepsOlderText(QStringLiteral("會計科目資料"), QStringLiteral("科目名稱"),
                            QStringLiteral("會計科目"), QStringLiteral("4101"));
             return QStringLiteral("會計科目「4101」的「科目名稱」含有控制字元, 無法儲存!");
         },
         [] { price(QStringLiteral("1140110")); }},
        {"另收: the voucher's description from the customer",
         [] {
             olderOrder();
             return olderCustomerName(customer());
         },
         [] {
             const orders::ExtraChargesKind& k = orders::ExtraChargesOf(orders::ExtraCharges::Rotary);
             // Each column starts as "1" so that the line is complete whatever columns the kind
             // has. The two that need words are then found by name, not by a fixed place.
             orders::ExtraLine line(k.columns.size(), QStringLiteral("1"));
             line[orders::ExtraColumnIndex(k, QStringLiteral("內容"))] = QStringLiteral("打孔");
             line[orders::ExtraColumnIndex(k, QStringLiteral("單位"))] = QStringLiteral("張");
             orders::SaveExtraCharges(orders::ExtraCharges::Rotary, kOrder, {line}, QStringLiteral("1140110"),
                                      kAdmin);
         }},
        {"加工資料: the voucher's description from the customer",
         [] {
             olderOrder();
             // The date is put in the table before the save, so SaveContractJob() meets an order
             // that is already finished.
             asOlderRelease(
                 QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = '1140110' WHERE "訂單單號" = ?)"),
                 {kOrder});
             return olderCustomerName(customer());
         },
         [] {
             orders::ContractJobHeader h;
             h.salesCode = first(QStringLiteral("業務資料"), QStringLiteral("業務員代號"));
             h.pieceName = QStringLiteral("型錄");
             h.quantity = QStringLiteral("100");
             h.unitPrice = QStringLiteral("2");
             h.subtotal = QStringLiteral("200");
             orders::SaveContractJob(kOrder, h, {}, kAdmin);
         }},
        {"訂單: the vouchers posted as the order is finished, from the customer",
         [] {
             olderOrder();
             return olderCustomerName(customer());
         },
         [] {
             // The stored order is still unfinished here and the date comes with the request, so
             // the vouchers are posted by the very save that finishes it.
             saveOrder(
                 [](orders::OrderSaveRequest& r) { r.write.fields.完工日期 = QStringLiteral("1140110"); });
         }},
        {"訂單: the vouchers it keeps, their descriptions from the customer",
         [] {
             olderOrder();
             asOlderRelease(
                 QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = '1140110' WHERE "訂單單號" = ?)"),
                 {kOrder});
             // The vouchers are posted while the customer's name is still good and the name is
             // spoiled after that. The other way round this call would meet the mark itself, and
             // the error would leave the plant, where the test does not catch it.
             orders::PostOrderVouchers(kOrder, QStringLiteral("1140110"));
             return olderCustomerName(customer());
         },
         [] { saveOrder(); }},
        {"訂單: the paper issue's 類別 from the order's 紙品類別",
         [] {
             // olderOrder() has no word for 紙品類別, so the field gets 舊文 with the mark in it. The
             // update below then gives the order an issue number and a paper size, so that its
             // save has a paper issue to deal with.
             olderOrder(QStringLiteral("紙品類別"));
             asOlderRelease(QStringLiteral(R"(UPDATE "訂單作業" SET "出庫代號" = 'Z0001', "紙品尺寸" = '全開'
                                             WHERE "訂單單號" = ?)"),
                            {kOrder});
             return orderFieldMessage(QStringLiteral("紙品類別"));
         },
         [] { saveOrder(); }},
        {"訂單紙庫: 紙品出庫.紙品名稱 from the order's 用紙種類2",
         [] {
             olderOrder(QStringLiteral("用紙種類2"));
             return orderFieldMessage(QStringLiteral("來紙種類"));
         },
         [] { orders::SavePaperIssue(kOrder, QStringLiteral("公司紙"), QStringLiteral("全開")); }},
        {"排程: 排程明細.說明 from the order's 說明",
         [] {
             olderOrder(QStringLiteral("說明"));
             return QStringLiteral("第1列的「說明」含有控制字元, 無法儲存!");
         },
         [] {
             production::ScheduleRow row = rowOf(
                 production::ListOpenOrders(production::ScheduleSort::OrderNumber), production::sc::訂單單號);
             // QVERIFY leaves just this function when it fails, not the test; the slot asks for a
             // failed check after the save and stops there.
             QVERIFY(!row.isEmpty());
             production::ScheduleSave s;
             s.date = s.today = QStringLiteral("1140105");
             // The row is kept as the list filled it before the next line numbers it. Set after
             // that, the record of what was filled in would already contain the clerk's entry.
             s.filledWith.insert(kOrder, row);
             row[production::sc::序 - 1] = QStringLiteral("1");
             s.rows = {row};
             s.locks = kAdmin;
             production::SaveSchedule(s);
         }},
        {"收紙收版: 收紙收版明細.印件名稱 from the order's 印件名稱1",
         [] {
             olderOrder(QStringLiteral("印件名稱1"));
             return QStringLiteral("第1列的「印件名稱」含有控制字元, 無法儲存!");
         },
         [] {
             production::ReceivingRow row =
                 rowOf(production::FillOpenOrders(production::ReceivingSort::OrderNumber),
                       production::rc::訂單單號);
             QVERIFY(!row.isEmpty());
             // Marks the paper as arrived, which is the one thing the clerk enters here; the other
             // cells stay as the open order filled them, with the spoiled name among them.
             row[production::rc::紙到 - 1] = QStringLiteral("V");
             production::ReceivingSave s;
             s.date = s.today = QStringLiteral("1140105");
             s.decimalFormat = QStringLiteral("0.00");
             s.rows = {row};
             production::SaveReceiving(s);
         }},
        {"傳票: 轉帳傳票作業明細.借方科目 from the chart",
         [] {
             const QString id = first(QStringLiteral("轉帳傳票作業"), QStringLiteral("ID"));
             auto voucher =
                 textentries::foundAgain(accounting::ReadVoucher(id), QStringLiteral("轉帳傳票作業 ") + id);
             // The account is taken from the voucher's own first line, so the spoiled chart row is
             // one this voucher uses and the message can name its code.
             const QString code = textentries::firstLine(voucher.lines, QStringLiteral("轉帳傳票作業 ") +
                                                                            id)[accounting::DebitCode];
             keepsOlderText(QStringLiteral("會計科目資料"), QStringLiteral("科目名稱"),
                            QStringLiteral("會計科目"), code);
             return QStringLiteral("會計科目「%1」的「科目名稱」含有控制字元, 無法儲存!").arg(code);
         },
         [] { textentries::saveFirstVoucherAgain(); }},
        {"支票兌現: the voucher's description from the receipt's customer",
         [] {
             // The cheque is set first and the customer is looked up after it. Both steps ask for
             // the first receipt and get the same one, since the cheque keeps its total from being
             // zero.
             chequeDue(QStringLiteral("收款銷帳資料"), QStringLiteral("銷帳單號"), firstReceipt());
             return olderReceiptCustomer();
         },
         [] { accounting::CashCheques(QStringLiteral("1140131")); }},
        {"支票兌現: the voucher's description from the payment's vendor",
         [] {
             chequeDue(QStringLiteral("付款銷帳資料"), QStringLiteral("付款單號"), firstPayment());
             return olderPartyName(QStringLiteral("付款銷帳資料"), QStringLiteral("付款單號"), firstPayment(),
                                   QStringLiteral("廠商資料"), QStringLiteral("廠商代號"),
                                   QStringLiteral("廠商簡稱"), QStringLiteral("廠商"));
         },
         [] { accounting::CashCheques(QStringLiteral("1140131")); }},
        {"支票兌現: the voucher's description from the receipt's 到期日",
         [] {
             const QString number = firstReceipt();
             // The due date itself carries the mark here, as 1, U+0001, 140101, so chequeDue()
             // with its plain statement cannot be used. The refusal names the receipt, because the
             // text to mend is in that row and not in a master.
             asOlderRelease(QStringLiteral(R"(UPDATE "收款銷帳資料" SET "支票金額" = 100, "到期日" = ?,
                                              "已兌現" = '' WHERE "銷帳單號" = ?)"),
                            {older(QStringLiteral("1140101")), number});
             return QStringLiteral("收款單「%1」的「到期日」含有控制字元, 無法儲存!").arg(number);
         },
         [] { accounting::CashCheques(QStringLiteral("1140131")); }},
        {"收款: the voucher's description from the customer", olderReceiptCustomer,
         [] {
             const billing::Receipt loaded =
                 textentries::foundAgain(billing::LoadReceipt(firstReceipt()), QStringLiteral("LoadReceipt"));
             // The same record is given as what to save and as what was loaded. Nothing was
             // edited, so the refusal has to come from the customer's name that the store reads
             // for the voucher.
             billing::SaveReceipt({loaded, loaded.number, {}, loaded});
         }},
        {"付款: the voucher's description from the vendor",
         [] {
             return olderPartyName(QStringLiteral("付款銷帳資料"), QStringLiteral("付款單號"), firstPayment(),
                                   QStringLiteral("廠商資料"), QStringLiteral("廠商代號"),
                                   QStringLiteral("廠商簡稱"), QStringLiteral("廠商"));
         },
         [] {
             const payables::Payment loaded = textentries::foundAgain(payables::LoadPayment(firstPayment()),
                                                                      QStringLiteral("LoadPayment"));
             payables::SavePayment({loaded, loaded.number, {}, loaded});
         }},
        {"採購: the voucher's description from the vendor",
         [] {
             return olderPartyName(QStringLiteral("材料入庫資料"), QStringLiteral("入庫單號"),
                                   firstPurchase(), QStringLiteral("廠商資料"), QStringLiteral("廠商代號"),
                                   QStringLiteral("廠商簡稱"), QStringLiteral("廠商"));
         },
         [] {
             const stock::purchases::Purchase loaded = textentries::foundAgain(
                 stock::purchases::LoadPurchase(firstPurchase()), QStringLiteral("LoadPurchase"));
             stock::purchases::PurchaseSave how;
             how.kind = stock::purchases::SaveKind::Edit;
             how.oldNumber = loaded.number;
             how.asLoaded = &loaded;
             stock::purchases::SavePurchase(loaded, how);
         }},
        {"薪資: the voucher's description from the employee",
         [] {
             return olderPartyName(QStringLiteral("發薪資料"), QStringLiteral("薪資單號"), firstPay(),
                                   QStringLiteral("員工資料"), QStringLiteral("員工代號"),
                                   QStringLiteral("員工姓名"), QStringLiteral("員工"));
         },
         [] {
             const QString number = firstPay();
             const payroll::PayRecord loaded =
                 textentries::foundAgain(payroll::ReadPayRecord(number), QStringLiteral("ReadPayRecord"));
             // The pay window shows the employee's name as the employee master holds it.
             const QString name =
                 db::scalar(QStringLiteral(R"(SELECT "員工姓名" FROM "員工資料" WHERE "員工代號" = ?)"),
                            {loaded.value(QStringLiteral("員工代號"))})
                     .toString();
             payroll::SavePayRecord(loaded, name, number, &loaded);
         }},
        {"折讓證明單: the seller's 客戶簡稱 from the customer",
         [] {
             return olderMasterField(kCustomers, customer(), QStringLiteral("客戶簡稱"),
                                     QStringLiteral("客戶"));
         },
         [] {
             saveCertificateWith([](billing::Certificate& c) {
                 // The code is set along with the name, so the certificate refers to the customer
                 // that was spoiled, whichever party it held before.
                 c.party[0].code = customer();
                 c.party[0].shortName = held(kCustomers, customer(), QStringLiteral("客戶簡稱"));
             });
         }},
        {"折讓證明單: the buyer's 客戶簡稱1 from the vendor",
         [] {
             return olderMasterField(kVendors, firstCode(kVendors), QStringLiteral("廠商簡稱"),
                                     QStringLiteral("廠商"));
         },
         [] {
             saveCertificateWith([](billing::Certificate& c) {
                 c.party[1].code = firstCode(kVendors);
                 c.party[1].shortName = held(kVendors, c.party[1].code, QStringLiteral("廠商簡稱"));
             });
         }},
        {"折讓證明單: 作業人員 from the staff member",
         [] {
             return olderMasterField(kStaff, firstCode(kStaff), QStringLiteral("業務員名稱"),
                                     QStringLiteral("業務員"));
         },
         [] {
             saveCertificateWith([](billing::Certificate& c) {
                 c.作業人員代號 = firstCode(kStaff);
                 c.作業人員 = held(kStaff, c.作業人員代號, QStringLiteral("業務員名稱"));
             });
         }},
        {"發票: 統一編號 from the customer",
         [] {
             return olderMasterField(kCustomers, customer(), QStringLiteral("統一編號"),
                                     QStringLiteral("客戶"));
         },
         [] {
             invoices::Invoice inv;
             inv.number = QStringLiteral("ZZ00000001");
             inv.date = QStringLiteral("1140105");
             inv.period = QStringLiteral("11401");
             inv.time = QStringLiteral("09:00:00");
             inv.customerCode = customer();
             inv.taxId = held(kCustomers, customer(), QStringLiteral("統一編號"));
             inv.billingMonth = QStringLiteral("11401");
             // The figures fit each other: 2 at 50 make 100, and 100 with 5 tax make 105. The tax
             // number is then the one text in the invoice that carries the mark.
             inv.lines = {{QStringLiteral("P001"), QStringLiteral("印刷品"), 2, 50, 100}};
             inv.net = 100;
             inv.tax = 5;
             inv.total = 105;
             invoices::SaveNewInvoice(inv, QString());
         }},
        {"現金支出傳票: 科目名稱 from the chart",
         [] {
             return olderMasterField(kChart, firstCashAccount(accounting::CashKind::Expense),
                                     QStringLiteral("科目名稱"), QStringLiteral("會計科目"));
         },
         [] {
             saveCashVoucherShowing(accounting::CashKind::Expense, accounting::CashName,
                                    QStringLiteral("科目名稱"));
         }},
        {"現金收入傳票: 科目分類 from the chart",
         [] {
             return olderMasterField(kChart, firstCashAccount(accounting::CashKind::Receipt),
                                     QStringLiteral("科目分類"), QStringLiteral("會計科目"));
         },
         [] {
             saveCashVoucherShowing(accounting::CashKind::Receipt, accounting::CashClass,
                                    QStringLiteral("科目分類"));
         }},
        {"薪資: 借方科目名稱 from the chart",
         [] {
             // The pay record says which account it debits, and that chart row is the one spoiled.
             // The save below reads the same record and so shows the same account.
             const QString code =
                 textentries::foundAgain(payroll::ReadPayRecord(firstPay()), QStringLiteral("ReadPayRecord"))
                     .value(QStringLiteral("借方會計科目"));
             return olderMasterField(kChart, code, QStringLiteral("科目名稱"), QStringLiteral("會計科目"));
         },
         [] {
             const QString number = firstPay();
             const payroll::PayRecord loaded =
                 textentries::foundAgain(payroll::ReadPayRecord(number), QStringLiteral("ReadPayRecord"));
             payroll::PayRecord r = loaded;
             r[QStringLiteral("借方科目名稱")] =
                 held(kChart, r.value(QStringLiteral("借方會計科目")), QStringLiteral("科目名稱"));
             const QString employee = r.value(QStringLiteral("員工代號"));
             // The employee's name is read from a row that was not touched, so the account name is
             // the one text with the mark.
             payroll::SavePayRecord(r, held(QStringLiteral("員工資料"), employee, QStringLiteral("員工姓名")),
                                    number, &loaded);
         }},
        {"加班: 員工姓名 from the employee",
         [] {
             return olderMasterField(QStringLiteral("員工資料"), firstCode(QStringLiteral("員工資料")),
                                     QStringLiteral("員工姓名"), QStringLiteral("員工"));
         },
         [] {
             const payroll::AttendanceKind& k = payroll::overtimeKind();
             const QString employee = firstCode(QStringLiteral("員工資料"));
             payroll::AttendanceRecord r;
             r.insert(QStringLiteral("員工代號"), employee);
             r.insert(QStringLiteral("員工姓名"),
                      held(QStringLiteral("員工資料"), employee, QStringLiteral("員工姓名")));
             // The date's column and the count columns come from the kind, so the record follows
             // that table's layout; each count is set to 1.
             r.insert(k.dateColumn, QStringLiteral("1140105"));
             r.insert(QStringLiteral("發薪月份"), QStringLiteral("11401"));
             for (const auto& c : k.counts)
                 r.insert(c.first, QStringLiteral("1"));
             payroll::SaveAttendance(k, r);
         }},
        {"加工資料: 訂單明細.廠商簡稱 from the vendor",
         [] {
             olderOrder();
             return olderMasterField(kVendors, firstCode(kVendors), QStringLiteral("廠商簡稱"),
                                     QStringLiteral("廠商"));
         },
         [] {
             orders::ContractJobHeader h;
             h.salesCode = firstCode(kStaff);
             h.pieceName = QStringLiteral("型錄");
             const QString vendor = firstCode(kVendors);
             // The fields go by position: the vendor's code and, right after it, the name as the
             // master holds it. The amounts agree, 100 at 1 making 100.
             const orders::ContractJobLine line{QStringLiteral("裝訂"),
                                                QStringLiteral("騎馬釘"),
                                                QStringLiteral("100"),
                                                QStringLiteral("本"),
                                                QStringLiteral("1"),
                                                QStringLiteral("100"),
                                                vendor,
                                                held(kVendors, vendor, QStringLiteral("廠商簡稱")),
                                                QString()};
             orders::SaveContractJob(kOrder, h, {line}, kAdmin);
         }},
        {"材料出庫: 材料名稱 from the material",
         [] {
             return olderMasterField(kMaterials, firstCode(kMaterials), QStringLiteral("材料名稱"),
                                     QStringLiteral("材料"));
         },
         [] {
             stock::materials::MaterialIssue issue;
             issue.date = QStringLiteral("1140105");
             const QString material = firstCode(kMaterials);
             issue.lines = {
                 {material, held(kMaterials, material, QStringLiteral("材料名稱")), QStringLiteral("1")}};
             stock::materials::SaveIssue(issue, {QString(), nullptr, true});
         }},
        {"採購: 材料名稱 from the material",
         [] {
             const stock::purchases::Purchase p = textentries::foundAgain(
                 stock::purchases::LoadPurchase(firstPurchase()), QStringLiteral("LoadPurchase"));
             // The material is the one on the purchase's first line, which is also the line the
             // save fills from the master.
             const QString material = textentries::firstLine(p.lines, QStringLiteral("LoadPurchase")).code;
             return olderMasterField(kMaterials, material, QStringLiteral("材料名稱"),
                                     QStringLiteral("材料"));
         },
         [] {
             savePurchaseWith([](stock::purchases::Purchase& p) {
                 auto& line = textentries::firstLine(p.lines, QStringLiteral("LoadPurchase"));
                 line.name = held(kMaterials, line.code, QStringLiteral("材料名稱"));
             });
         }},
        {"採購: 業務員名稱 from the staff member",
         [] {
             return olderMasterField(kStaff, firstCode(kStaff), QStringLiteral("業務員名稱"),
                                     QStringLiteral("業務員"));
         },
         [] {
             savePurchaseWith([](stock::purchases::Purchase& p) {
                 p.staffCode = firstCode(kStaff);
                 p.staffName = held(kStaff, p.staffCode, QStringLiteral("業務員名稱"));
             });
         }},
        {"採購: 貸方科目名稱 from the chart",
         [] {
             const QString code = textentries::foundAgain(stock::purchases::LoadPurchase(firstPurchase()),
                                                          QStringLiteral("LoadPurchase"))
                                      .creditCode;
             return olderMasterField(kChart, code, QStringLiteral("科目名稱"), QStringLiteral("會計科目"));
         },
         [] {
             savePurchaseWith([](stock::purchases::Purchase& p) {
                 p.creditName = held(kChart, p.creditCode, QStringLiteral("科目名稱"));
             });
         }},
        {"單價資料: 客戶簡稱 from the customer",
         [] {
             return olderMasterField(kCustomers, customer(), QStringLiteral("客戶簡稱"),
                                     QStringLiteral("客戶"));
         },
         [] {
             const QString code = customer();
             // The customer may or may not have a price list. One that exists is read and saved
             // under its old code; otherwise an empty list is filled in and the old code is left
             // empty, which stands for a new record.
             const bool stored = masters::hasPriceList(code);
             masters::PriceList list = stored ? textentries::foundAgain(masters::readPriceList(code),
                                                                        QStringLiteral("readPriceList"))
                                              : masters::PriceList{};
             list.客戶代號 = code;
             list.客戶簡稱 = held(kCustomers, code, QStringLiteral("客戶簡稱"));
             masters::savePriceList(list, stored ? code : QString());
         }},
        {"客戶發票登錄: 客戶簡稱 from the customer",
         [] {
             return olderMasterField(kCustomers, customer(), QStringLiteral("客戶簡稱"),
                                     QStringLiteral("客戶"));
         },
         [] { saveRegisterEntry(invoices::customerRegister(), customer()); }},
        {"廠商發票登錄: 廠商簡稱 from the vendor",
         [] {
             return olderMasterField(kVendors, firstCode(kVendors), QStringLiteral("廠商簡稱"),
                                     QStringLiteral("廠商"));
         },
         [] { saveRegisterEntry(invoices::vendorRegister(), firstCode(kVendors)); }},
        {"送貨單: 送貨名稱 from the customer's 客戶簡稱",
         [] {
             return olderMasterField(kCustomers, customer(), QStringLiteral("客戶簡稱"),
                                     QStringLiteral("客戶"));
         },
         [] { storeDelivery(QStringLiteral("通訊地址")); }},
        {"送貨單: 送貨地址 from the customer's 送貨地址1",
         [] {
             return olderMasterField(kCustomers, customer(), QStringLiteral("送貨地址1"),
                                     QStringLiteral("客戶"));
         },
         [] { storeDelivery(QStringLiteral("送貨地址1")); }},
        {"耗時: 經辦 from the staff member",
         [] {
             // The order is a good one and is there just to have press times entered for it; the
             // mark goes into the staff member's name.
             olderOrder();
             return olderMasterField(kStaff, firstCode(kStaff), QStringLiteral("業務員名稱"),
                                     QStringLiteral("業務員"));
         },
         [] {
             const orders::PressTimes loaded = orders::LoadPressTimes(kOrder);
             // The headings serve as a row with the right number of cells. Each is then
             // overwritten with "1", and the staff code and name are put in by their columns,
             // which count from 1.
             orders::PressRow row = orders::PressHeadings();
             for (QString& cell : row)
                 cell = QStringLiteral("1");
             row[orders::kPressCol經辦代號 - 1] = firstCode(kStaff);
             row[orders::kPressCol經辦 - 1] = held(kStaff, firstCode(kStaff), QStringLiteral("業務員名稱"));
             orders::SavePressTimes(kOrder, loaded.notes, {row}, &loaded.asLoaded);
         }},
        {"工作日報: 機長 from the staff member",
         [] {
             return olderMasterField(kStaff, firstCode(kStaff), QStringLiteral("業務員名稱"),
                                     QStringLiteral("業務員"));
         },
         [] {
             const production::PressReport loaded =
                 textentries::foundAgain(production::readPressReport(first(QStringLiteral("工作日報資料"),
                                                                           QStringLiteral("工作單號"))),
                                         QStringLiteral("readPressReport"));
             production::PressReport r = loaded;
             r.機長代號 = firstCode(kStaff);
             r.機長 = held(kStaff, r.機長代號, QStringLiteral("業務員名稱"));
             production::savePressReport(r, &loaded);
         }},
        {"材料基本資料: 廠商簡稱 from the vendor",
         [] {
             return olderMasterField(kVendors, firstCode(kVendors), QStringLiteral("廠商簡稱"),
                                     QStringLiteral("廠商"));
         },
         [] {
             const masters::MasterDescription& d = stock::materials::MaterialTable();
             // The first material in the table's own record order is edited, and its code is
             // passed as the key it had, so the record is changed in place and not added.
             const QString code = db::firstKey(masters::masterRecordOrder(d));
             masters::MasterRecord r =
                 textentries::foundAgain(masters::readMaster(d, code), QStringLiteral("readMaster"));
             r[QStringLiteral("廠商代號")] = firstCode(kVendors);
             r[QStringLiteral("廠商簡稱")] = held(kVendors, firstCode(kVendors), QStringLiteral("廠商簡稱"));
             // saveMaster() hands back its answer, while the test learns of a refusal from a
             // db::Error. Passing the answer through refuse() brings the two together; without it
             // the test would see an empty refusal.
             textentries::refuse(masters::saveMaster(d, r, code));
         }},
    };
    return all;
}

// Every row of every permanent table, as texts.
QStringList everyRow() {
    // The tables come from the schema registry, so a table added there is compared too, without a
    // change here.
    QStringList out;
    for (const QString& t : db::registry().tableNames()) {
        QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM ") + db::ident(t));
        const int n = q.record().count();
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            // A null is written as a word of its own, so a save that turned a null into an empty
            // text would still show as a change.
            for (int i = 0; i < n; ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            rows << t + u':' + cells.join(u'|');
        }
        // The query asks for no order and the database promises none, so the rows of each table
        // are sorted before two pictures are compared. The table's name in front of each row keeps
        // equal rows of different tables apart.
        rows.sort();
        out += rows;
    }
    return out;
}

} // namespace

class CopiedTextsTest : public QObject {
    Q_OBJECT
private slots:
    void refusedWhereTheClerkMendsIt_data();
    void refusedWhereTheClerkMendsIt();
};

void CopiedTextsTest::refusedWhereTheClerkMendsIt_data() {
    QTest::addColumn<int>("copy");
    // The row carries an index and not the entry itself, so no type has to be made known to Qt
    // Test. The slot looks the entry up in the same list.
    for (int i = 0; i < copies().size(); ++i)
        QTest::newRow(copies()[i].name) << i;
}

void CopiedTextsTest::refusedWhereTheClerkMendsIt() {
    QFETCH(int, copy);
    // Comes before anything else, since the plant already reads and writes the shop's records.
    QVERIFY(openSmallShop());
    const Copy& c = copies()[copy];
    QString message;
    try {
        // Must come before the picture of the tables, as the plant writes rows itself. A record it
        // cannot find ends the case with that as the reason, not with a puzzling difference later.
        message = c.plant();
    } catch (const textentries::NotFoundAgain& e) {
        QFAIL(e.what());
    }
    // Taken after the plant, so that from here on any difference is the work of the save.
    const QStringList before = everyRow();
    QString refusal;
    try {
        c.save();
        // A failed QVERIFY inside the save ends just that function. Without this return the slot
        // would go on and report an empty refusal on top of the real cause.
        if (QTest::currentTestFailed()) return;
    } catch (const db::Error& e) {
        refusal = e.text();
    } catch (const textentries::NotFoundAgain& e) {
        QFAIL(e.what());
    }
    // If the save goes through, the refusal is still empty and this fails. The whole text is
    // compared, so the wrong field, code or line number fails as well.
    QCOMPARE(refusal, message);
    // The tables are compared as a whole, so a voucher line or price list row left behind by a
    // save that stopped halfway is found even in a table the case does not name.
    QVERIFY2(everyRow() == before, "the refused save wrote");
}

ZANTHE_TEST_CLASS(CopiedTextsTest)
#include "copied_texts_test.moc"
