// Two stations editing one stored record: the station that saves from an older
// load is refused and the other station's change stays; after a reload its save
// goes through. Then the order whose billing a receipt settled or an invoice
// names: its delete, renumbering and billing changes are refused.

#include "accounting/voucher_store.h"
#include "billing/allowance_store.h"
#include "billing/receipt_store.h"
#include "billing/receivable_ledger.h"
#include "billing/statement_store.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "invoices/invoice_store.h"
#include "invoices/register_store.h"
#include "order_update.h"
#include "orders/contract_job_store.h"
#include "orders/extra_charges_store.h"
#include "orders/incoming_paper_store.h"
#include "orders/ink_control_store.h"
#include "orders/order_delete.h"
#include "orders/order_details_store.h"
#include "orders/order_hours_store.h"
#include "orders/order_load.h"
#include "orders/order_marks_dialog.h"
#include "orders/order_paper_stock_store.h"
#include "orders/order_predelivery_dialog.h"
#include "orders/order_save.h"
#include "orders/order_value_dialog.h"
#include "orders/pricing_store.h"
#include "quotes/quote_store.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include "../billing/receipt_fixtures.h"
#include "../invoices/invoice_fixture.h"

#include <QSqlRecord>
#include <QTest>
#include <any>

using testsupport::insertRow;

namespace {

// Runs many kinds of stored record through one two-station script, then tries steps on an order
// whose billing is held by a receipt, an invoice or an allowance certificate. staleCases describes
// each kind as callbacks for setup, load, save and reading back, and olderLoadIsRefused calls them
// in a fixed order. The billing tests start from billedOrder, whose 42,300 in month 11401 is the
// base of the amounts in their expected messages. State passes between steps through the database,
// and the rows of a data-driven test store the same keys again, so each row has to start without
// the records of the one before.
const QString kNo = QStringLiteral("11401001");
const QString C1 = QStringLiteral("C1");
// The same lock inputs go with each order save here that takes them, so the rows of a test differ
// in load and billing, not in who saves.
const orders::OrderLockInputs kAdmin{"0", "0", "admin", ""};

// One kind of record: how it is made, loaded as a window loads it, saved with
// a station's change ("A" or "B"), and what of it is stored.
struct StaleCase {
    // Called once, before the first load, so that both stations start from the same stored record.
    std::function<void()> setup;
    // std::any hides the loaded type, which lets records of unrelated types share one map; the
    // case's own save knows what is inside.
    std::function<std::any()> load;
    // Gets the loaded record by reference, because many saves pass a pointer to it, or to a part
    // of it, as the state to compare with.
    std::function<void(std::any&, const QString& mark)> save;
    std::function<QString()> stored;
    // Where A and B change different fields, both marks must show here, so a second save that
    // dropped A's change would be noticed.
    QString final; // stored after A's save and B's save from a fresh load
};

// Turns callbacks written for one type into the untyped ones of StaleCase. Loaded has to be named
// by the caller, while Load and Save are deduced. It must be copyable, as std::any demands.
template <class Loaded, class Load, class Save>
StaleCase staleCase(std::function<void()> setup, Load load, Save save, std::function<QString()> stored,
                    const QString& final) {
    // Converting to Loaded before storing fixes the type in the std::any. The any_cast in save
    // needs exactly that type and throws std::bad_any_cast for another, even a convertible one.
    return {std::move(setup), [load] { return std::any(Loaded(load())); },
            [save](std::any& a, const QString& mark) { save(std::any_cast<Loaded&>(a), mark); },
            std::move(stored), final};
}

// Stored texts of a row, joined by "|".
QString storedTexts(const QString& table, const QString& keyColumn, const QString& key,
                    const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << db::ident(c);
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(quoted.join(u','), db::ident(table), db::ident(keyColumn)),
                           {key});
    QStringList out;
    // A key without a row gives an empty text and no failure. Cases whose setup stores no row in
    // the table they watch, such as the contract job, start from that.
    if (q.next())
        for (int i = 0; i < columns.size(); ++i)
            out << db::text(q, i);
    return out.join(u'|');
}

QString orderTexts(const QStringList& columns) {
    return storedTexts(QStringLiteral("訂單作業"), QStringLiteral("訂單單號"), kNo, columns);
}

// One column of every row of the order in a table, by 序, joined by ",".
QString orderRowTexts(const QString& table, const QString& column) {
    // Sorting by 序 makes the result follow the line numbers, so a line added by A and then one
    // added by B read "A,B".
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM %2 WHERE "訂單單號" = ? ORDER BY "序")")
                               .arg(db::ident(column), db::ident(table)),
                           {kNo});
    QStringList out;
    while (q.next())
        out << db::text(q, 0);
    return out.join(u',');
}

void storeOrder() {
    // The order row names C1, so the customer is stored ahead of it.
    receiptfixtures::customer(C1, QStringLiteral("甲"), 0);
    insertRow(QStringLiteral("訂單作業"),
              {"訂單單號", "接單日期", "客戶代號", "印件名稱1", "台數", "用紙種類1", "用紙種類2", "用紙數量1",
               "印工批價", "頭手批價"},
              QVariantList{kNo, "1140105", C1, "型錄", "1", "80", "道林", 0, "N", "N"});
}

orders::OrderSaveRequest updateFrom(orders::LoadedOrder& o) {
    return testsupport::orderUpdateFrom(o, kAdmin);
}

// The dialogs that write a few order columns, through the one column write.
StaleCase orderColumnsCase(const QStringList& columns, const QVector<orders::OrderLockRule>& rules,
                           const QString& columnA, const QString& columnB, const QString& final) {
    return staleCase<orders::OrderSnapshot>(
        storeOrder,
        [columns] {
            return orders::ReadOrderSnapshot(kNo, {columns, {}});
        },
        [=](orders::OrderSnapshot& s, const QString& mark) {
            // The edit is made in a copy, so s still holds the values as they were loaded when it
            // is handed to the write.
            QStringList values = s.columns;
            values[columns.indexOf(mark == u"A" ? columnA : columnB)] = mark == u"A" ? "V" : "W";
            // Passing &s is what ties the write to this load; the new values alone do not tell
            // what the station had seen.
            orders::WriteOrderColumns(kNo, columns, values, rules, &s);
        },
        [=] {
            return orderTexts({columnA, columnB});
        },
        final);
}

// The callbacks keep k by reference, so ExtraChargesOf has to return a reference to an object that
// outlives the case.
StaleCase extraChargesCase(orders::ExtraCharges kind) {
    const orders::ExtraChargesKind& k = orders::ExtraChargesOf(kind);
    return staleCase<orders::StoredExtraCharges>(
        storeOrder, [kind] { return orders::ReadExtraCharges(kind, kNo); },
        [kind, &k](orders::StoredExtraCharges& s, const QString& mark) {
            QVector<orders::ExtraLine> lines = s.lines;
            // The line gets one cell for each column of the kind, so that the index found by name
            // fits inside it.
            orders::ExtraLine line(k.columns.size());
            line[orders::ExtraColumnIndex(k, QStringLiteral("內容"))] = mark;
            // The new line is added to those loaded. From a fresh load B therefore hands in A's
            // line and its own, which gives "A,B".
            lines << line;
            orders::SaveExtraCharges(kind, kNo, lines, {}, kAdmin, &s.asLoaded);
        },
        [&k] { return orderRowTexts(k.linesTable, k.textColumn); }, "A,B");
}

StaleCase registerCase(const invoices::RegisterKind& k) {
    // Station A changes the remark and B the amount, each in a copy of the whole entry. Written
    // from the older load, B's copy would put the remark 備註 back in place of A's.
    return staleCase<invoices::RegisterEntry>(
        [&k] {
            invoices::RegisterEntry e;
            e.number = QStringLiteral("A1");
            e.date = QStringLiteral("1140105");
            e.amount = 100;
            e.remark = QStringLiteral("備註");
            invoices::saveEntry(k, e);
        },
        [&k] { return invoices::readEntry(k, QStringLiteral("A1"))->entry; },
        [&k](invoices::RegisterEntry& e, const QString& mark) {
            invoices::RegisterEntry mine = e;
            if (mark == u"A")
                mine.remark = mark;
            else
                mine.amount = 200;
            // The stored number goes along as well as the loaded entry, unlike in setup, where the
            // entry is new and has neither.
            invoices::saveEntry(k, mine, e.number, &e);
        },
        [&k] {
            const auto e = invoices::readEntry(k, QStringLiteral("A1"));
            return e->entry.remark + u'|' + QString::number(e->entry.amount);
        },
        "A|200");
}

// A receipt writing off 600 of the customer's 11401.
void storeReceipt() {
    testsupport::loadTestChart();
    receiptfixtures::customer(C1, QStringLiteral("甲"), 0);
    // The order has to be there before OpenMonths is asked, because the receipt's line comes from
    // what the customer's month still has open.
    receiptfixtures::pricedOrder(QStringLiteral("O1"), C1, QStringLiteral("11401"), {1000});
    billing::ReceiptSave s;
    s.receipt.number = QStringLiteral("1140105001");
    s.receipt.customer = C1;
    s.receipt.date = QStringLiteral("1140105");
    s.receipt.cash = 600;
    s.receipt.lines = billing::OpenMonths(C1, QStringLiteral("11401"));
    // Applied equals the cash of 600, so the receipt adds up, and of the month's 1,000 there
    // remain 400 open.
    s.receipt.lines[0].applied = 600;
    billing::SaveReceipt(s);
}

// Built anew on each call, once for the row names and again for each row that runs. The loads,
// saves and reads of the records wait inside the callbacks until the test calls them. An entry
// added here becomes a test row without further code.
QMap<QString, StaleCase> staleCases() {
    QMap<QString, StaleCase> c;
    c["order"] = staleCase<orders::LoadedOrder>(
        storeOrder,
        [] {
            return *orders::LoadOrderRecord(kNo, {true, false});
        },
        [](orders::LoadedOrder& o, const QString& mark) {
            // A sets 下單號碼 and B the first 備註. The result can read "A|B" only if B's second save
            // keeps what A stored.
            orders::OrderSaveRequest r = updateFrom(o);
            if (mark == u"A")
                r.write.fields.下單號碼 = mark;
            else
                r.write.fields.備註[0] = mark;
            orders::SaveOrderRecord(r);
        },
        [] {
            return orderTexts({"下單號碼", "備註1"});
        },
        "A|B");

    // storeOrder puts no row in 訂單印工, so the older load here dates from before the pricing row
    // existed. B must be refused because a row has appeared, not because a known one changed.
    c["pricing"] = staleCase<orders::StoredPricing>(
        storeOrder, [] { return orders::ReadStoredPricing(kNo); },
        [](orders::StoredPricing& p, const QString& mark) {
            orders::PricingFields f = p.fields;
            // Emptied in both saves, so neither hands in an invoice number along with its
            // quantities.
            f.發票號碼.reset();
            if (mark == u"A")
                f.計價數量1 = QStringLiteral("100");
            else
                f.計價數量2 = QStringLiteral("令");
            orders::SaveOrderPricing({kNo, f, {}, false, kAdmin, false, &p.asLoaded});
        },
        [] {
            return storedTexts("訂單印工", "訂單單號", kNo, {"計價數量1", "計價數量2"});
        },
        "100|令");

    c["extra charges 1"] = extraChargesCase(orders::ExtraCharges::Receipts);
    c["extra charges 2"] = extraChargesCase(orders::ExtraCharges::Rotary);

    // As with pricing, setup leaves 訂單頭手 without a row for the order, and A's save is what first
    // puts the watched texts there.
    c["contract job"] = staleCase<orders::ContractJob>(
        storeOrder, [] { return orders::LoadContractJob(kNo); },
        [](orders::ContractJob& j, const QString& mark) {
            orders::ContractJobHeader h = j.header;
            (mark == u"A" ? h.remark : h.finishedSize) = mark;
            // The lines go back as they were loaded, so the two stations' saves differ in one
            // header text each.
            orders::SaveContractJob(kNo, h, j.lines, kAdmin, &j.asLoaded);
        },
        [] {
            return storedTexts("訂單頭手", "訂單單號", kNo, {"備註", "完成尺寸"});
        },
        "A|B");

    // The mark is ignored, since a flag can only be turned over. From N, A's save turns it on; B's
    // save from a fresh load turns it off, and the text is N again. The end equals the start, so
    // it is the check after A's save that proves a change was written.
    c["pricing flag"] = staleCase<std::optional<bool>>(
        storeOrder, [] { return orders::ReadPricingFlag(kNo, orders::PricingFlag::Printing); },
        [](std::optional<bool>& flag, const QString&) {
            // An absent flag counts as off when the new value is worked out, but is still passed
            // on as absent for the comparison.
            orders::SavePricingFlag(kNo, orders::PricingFlag::Printing, !flag.value_or(false), kAdmin, flag);
        },
        [] { return orderTexts({"印工批價"}); }, "N");

    c["press times"] = staleCase<orders::PressTimes>(
        storeOrder, [] { return orders::LoadPressTimes(kNo); },
        [](orders::PressTimes& t, const QString& mark) {
            std::array<QString, 3> notes = t.notes;
            // Index 0 is read back as 下車量說明1 and index 1 as 下車量說明2, so the marks land in separate
            // columns.
            notes[mark == u"A" ? 0 : 1] = mark;
            orders::SavePressTimes(kNo, notes, t.rows, &t.asLoaded);
        },
        [] {
            return orderTexts({"下車量說明1", "下車量說明2"});
        },
        "A|B");

    c["paper stock"] = staleCase<orders::PaperIssueChoice>(
        [] {
            storeOrder();
            // A chooses 全開 and B 對開, so each size gets a stock row of its own, told apart by the
            // size in its code.
            for (const char* size : {"全開", "對開"})
                insertRow(QStringLiteral("紙品資料"),
                          {"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "庫存數量"},
                          QStringList{QStringLiteral("P") + QString::fromUtf8(size), "公司紙", "道林",
                                      QString::fromUtf8(size), "80", "1000"});
        },
        [] { return orders::LoadPaperIssue(kNo); },
        [](orders::PaperIssueChoice& p, const QString& mark) {
            // Both stations write the same two columns, so the final text shows B's choice alone,
            // not a mix of the two.
            orders::SavePaperIssue(kNo, QStringLiteral("公司紙"), mark == u"A" ? "全開" : "對開",
                                   &p.asLoaded);
        },
        [] {
            return orderTexts({"紙品類別", "紙品尺寸"});
        },
        "公司紙|對開");

    c["marks"] =
        orderColumnsCase(orders::OrderMarkColumns(), orders::MarksLockRules(), "看印", "紙到", "V|W");
    c["pre-delivery"] =
        orderColumnsCase(orders::PreDeliveryColumns(), orders::DetailLockRules(), "說明", "下游加工", "V|W");
    // The column lists come from the dialogs' own fields, so a field added to a dialog is written
    // here too. The columns named in the two cases below must stay among them.
    QStringList samples, plates;
    for (const auto& f : orders::SamplesDialog().fields)
        samples << f.column;
    for (const auto& f : orders::PlateNumberDialog().fields)
        plates << f.column;
    c["samples"] = orderColumnsCase(samples, orders::DetailLockRules(), "樣本", "成品數量", "V|W");
    c["plate number"] = orderColumnsCase(plates, orders::DetailLockRules(), "版號", "項目", "V|W");
    // With a single column, A and B write the same one. It is read twice, so B's last value gives
    // "W|W".
    c["cutting size"] = orderColumnsCase({orders::CuttingSizeDialog().fields[0].column},
                                         orders::DetailLockRules(), "裁切尺寸", "裁切尺寸", "W|W");

    // The paper and its snapshot come from two separate calls. Kept in one struct, they age
    // together like a single load.
    struct IncomingLoad {
        orders::IncomingPaper paper;
        orders::OrderSnapshot asLoaded;
    };
    c["incoming paper"] = staleCase<IncomingLoad>(
        storeOrder,
        [] {
            // An order without incoming paper loads as an empty record, while the snapshot is
            // taken all the same, so A's first save can make B's load out of date.
            return IncomingLoad{orders::LoadIncomingPaper(kNo).value_or(orders::IncomingPaper{}),
                                orders::IncomingPaperAsLoaded(kNo)};
        },
        [](IncomingLoad& l, const QString& mark) {
            orders::IncomingPaper p = l.paper;
            // Set by both stations, so their saves differ in one number each: 3 in reams for A, 2
            // in spareReams for B.
            p.byReams = true;
            (mark == u"A" ? p.reams : p.spareReams) = mark == u"A" ? 3 : 2;
            orders::SaveIncomingPaper(kNo, p, &l.asLoaded);
        },
        [] {
            return storedTexts("訂單來紙", "訂單單號", kNo, {"用紙令數", "來紙放數"});
        },
        "3|2");

    // The plates alone do not say what the save should compare with, so their snapshot is carried
    // beside them, as for the incoming paper.
    struct InkLoad {
        QVector<orders::InkPlate> plates;
        orders::OrderSnapshot asLoaded;
    };
    c["ink control"] = staleCase<InkLoad>(
        storeOrder,
        [] {
            return InkLoad{orders::LoadInkPlates(kNo), orders::InkPlatesAsLoaded(kNo)};
        },
        [](InkLoad& l, const QString& mark) {
            QVector<orders::InkPlate> plates = l.plates;
            // The mark becomes the plate's 版號, the column read back, and the plate is added behind
            // the loaded ones.
            plates << orders::InkPlate{mark, QStringLiteral("1140105")};
            orders::SaveInkPlates(kNo, plates, &l.asLoaded);
        },
        [] { return orderRowTexts("訂單墨控", "版號"); }, "A,B");

    c["voucher"] = staleCase<accounting::HandVoucher>(
        [] {
            // The chart is loaded first because the voucher's line names the accounts 1101 and
            // 4101.
            testsupport::loadTestChart();
            accounting::VoucherSave s;
            s.id = QStringLiteral("11401050001");
            s.date = QStringLiteral("1140105");
            // One row holds a debit half and a credit half, with 100 on both, so the voucher
            // balances.
            s.lines = {{"1101", "", "100", "", "說明", "4101", "", "100", "", "說明"}};
            accounting::SaveHandVoucher(s);
        },
        [] { return *accounting::ReadVoucher(QStringLiteral("11401050001")); },
        [](accounting::HandVoucher& v, const QString& mark) {
            accounting::VoucherSave s;
            s.kind = accounting::VoucherSaveKind::Edit;
            s.id = s.shownId = v.id;
            s.date = v.date;
            s.lines = v.lines;
            // Only a text changes, so the amounts still balance and the edit gives no reason for
            // refusal but an older load.
            s.lines[0][mark == u"A" ? accounting::DebitText : accounting::CreditText] = mark;
            // Points at the loaded voucher itself, while the edited lines are a copy in s.
            s.asLoaded = &v;
            accounting::SaveHandVoucher(s);
        },
        [] {
            const auto v = accounting::ReadVoucher(QStringLiteral("11401050001"));
            return v->lines[0][accounting::DebitText] + u'|' + v->lines[0][accounting::CreditText];
        },
        "A|B");

    c["receipt"] = staleCase<billing::ReceiptSave>(
        storeReceipt,
        [] {
            billing::ReceiptSave s;
            s.receipt = *billing::LoadReceipt(QStringLiteral("1140105001"));
            s.storedNumber = s.receipt.number;
            // Copied while the receipt is still as read. The save later edits its own copy's
            // receipt, so the two differ by just the marked field.
            s.asLoaded = s.receipt;
            return s;
        },
        [](billing::ReceiptSave& s, const QString& mark) {
            billing::ReceiptSave mine = s;
            (mark == u"A" ? mine.receipt.remark : mine.receipt.depositBank) = mark;
            billing::SaveReceipt(mine);
        },
        [] {
            return storedTexts("收款銷帳資料", "銷帳單號", "1140105001", {"備註", "入帳銀行"});
        },
        "A|B");

    c["receipt allowance details"] = staleCase<QVector<billing::AllowanceRow>>(
        storeReceipt, [] { return billing::LoadAllowanceRows(QStringLiteral("1140105001"), 1); },
        [](QVector<billing::AllowanceRow>& loaded, const QString& mark) {
            QVector<billing::AllowanceRow> rows = loaded;
            // A's and B's rows of 10 come to 20, which together with the 600 written off stays
            // below the month's 1,000.
            rows << billing::AllowanceRow{mark, QStringLiteral("退貨"), 10};
            // There is no separate snapshot for these rows: the list as loaded is itself what the
            // save gets to compare with.
            billing::SaveAllowanceRows(QStringLiteral("1140105001"), 1, rows, loaded);
        },
        [] {
            QStringList documents;
            for (const billing::AllowanceRow& r : billing::LoadAllowanceRows(QStringLiteral("1140105001"), 1))
                documents << r.document;
            return documents.join(u',');
        },
        "A,B");

    c["allowance"] = staleCase<billing::Certificate>(
        [] {
            billing::Certificate c;
            c.流水單號 = QStringLiteral("1140105001");
            c.日期 = QStringLiteral("1140105");
            billing::CertificateLine l;
            l.品名 = QStringLiteral("紙張");
            l.數量 = 1;
            // One piece at 100 makes 100, so the line's amount agrees with its quantity and price.
            l.單價 = l.金額 = 100;
            c.lines << l;
            billing::saveCertificate(c);
        },
        [] { return *billing::readCertificate(QStringLiteral("1140105001")); },
        [](billing::Certificate& c, const QString& mark) {
            billing::Certificate mine = c;
            (mark == u"A" ? mine.lines[0].品名 : mine.lines[0].字軌) = mark;
            billing::saveCertificate(mine, &c);
        },
        [] {
            const auto c = billing::readCertificate(QStringLiteral("1140105001"));
            return c->lines[0].品名 + u'|' + c->lines[0].字軌;
        },
        "A|B");

    c["invoice"] = staleCase<invoices::Invoice>(
        [] {
            invoicetest::addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
            invoicetest::addInvoice(QStringLiteral("AB00000001"));
        },
        [] {
            invoices::Invoice i;
            invoices::LoadInvoice(QStringLiteral("AB00000001"), i);
            return i;
        },
        [](invoices::Invoice& i, const QString& mark) {
            invoices::Invoice mine = i;
            (mark == u"A" ? mine.remark1 : mine.remark2) = mark;
            // The loaded invoice goes first and the edited copy second.
            invoices::UpdateInvoice(i, mine);
        },
        [] {
            return storedTexts("發票列印作業", "發票號碼", "AB00000001", {"備註1", "備註2"});
        },
        "A|B");

    // The two registers share one case and differ in the kind passed in. The case keeps a
    // reference to it, so the kind must outlive the map.
    c["customer register"] = registerCase(invoices::customerRegister());
    c["vendor register"] = registerCase(invoices::vendorRegister());

    c["quotation"] = staleCase<quotes::Quote>(
        [] {
            receiptfixtures::customer(C1, QStringLiteral("甲"), 5);
            quotes::Quote q;
            q.報價單號 = QStringLiteral("114010001");
            q.報價日期 = QStringLiteral("1140105");
            q.成交 = QStringLiteral("N");
            q.客戶代號 = C1;
            q.印件名稱 = QStringLiteral("型錄");
            q.備註 = QStringLiteral("一個月");
            quotes::SaveRequest r;
            r.quote = q;
            quotes::SaveQuote(r);
        },
        [] { return *quotes::readQuote(QStringLiteral("114010001")); },
        [](quotes::Quote& q, const QString& mark) {
            quotes::Quote mine = q;
            (mark == u"A" ? mine.印件名稱 : mine.備註) = mark;
            quotes::SaveRequest r;
            r.quote = mine;
            // Names the stored quotation being saved over. Setup leaves this out, as nothing is
            // stored yet.
            r.replacing = q.報價單號;
            r.asLoaded = &q;
            quotes::SaveQuote(r);
        },
        [] {
            return storedTexts("報價作業", "報價單號", "114010001", {"印件名稱", "備註"});
        },
        "A|B");

    c["statement settings"] = staleCase<std::optional<billing::StatementSettingsRow>>(
        [] {
            billing::SaveStatementSettings({true, false, "0", "0"});
        },
        [] { return billing::ReadStatementSettings(); },
        [](std::optional<billing::StatementSettingsRow>& row, const QString& mark) {
            // Needs a stored settings row, which setup has saved; the loaded optional is then
            // passed on whole for the comparison.
            billing::StatementSettingsRow mine = *row;
            (mark == u"A" ? mine.marginTop : mine.marginBottom) = mark == u"A" ? "100" : "200";
            billing::SaveStatementSettings(mine, row);
        },
        [] {
            const auto row = billing::ReadStatementSettings();
            return row->marginTop + u'|' + row->marginBottom;
        },
        "100|200");

    // The remark is one text, so B's save after a reload replaces A's, and "B" alone remains.
    c["statement remark"] = staleCase<QString>(
        [] { billing::SaveStatementRemark(QStringLiteral("備註")); },
        [] { return billing::ReadStatementRemark(); },
        [](QString& loaded, const QString& mark) { billing::SaveStatementRemark(mark, loaded); },
        [] { return billing::ReadStatementRemark(); }, "B");

    c["statement notes"] = staleCase<QVector<billing::StatementNote>>(
        [] {
            receiptfixtures::customer(C1, QStringLiteral("甲"), 0);
            billing::SaveStatementNotes(C1, {{"11401", "一月"}});
        },
        [] { return billing::ReadStatementNotes(C1); },
        [](QVector<billing::StatementNote>& loaded, const QString& mark) {
            QVector<billing::StatementNote> notes = loaded;
            // A rewrites the note of 11401 and B adds one for 11402. B's older list still has 一月
            // for 11401, so writing it would undo A's text.
            if (mark == u"A")
                notes[0].text = mark;
            else
                notes.append({QStringLiteral("11402"), mark});
            billing::SaveStatementNotes(C1, notes, loaded);
        },
        [] {
            QStringList texts;
            for (const billing::StatementNote& n : billing::ReadStatementNotes(C1))
                texts << n.text;
            return texts.join(u',');
        },
        "A,B");
    // The map owns the callbacks, and copies of a case share no loaded state, since each load
    // returns a new object.
    return c;
}

// What a refused step must leave as it was: the order's rows in every table the
// delete, renumbering and billing saves write.
QString orderRowsDump(const QString& no) {
    QStringList out;
    for (const char* t : {"訂單作業", "訂單印工", "請款明細表", "訂單頭手"}) {
        // Selecting all columns means that a change to any of them shows in the dump, without a
        // list to keep up to date.
        QSqlQuery q = db::exec(
            QStringLiteral(R"(SELECT * FROM %1 WHERE "訂單單號" = ?)").arg(db::ident(QString::fromUtf8(t))),
            {no});
        while (q.next()) {
            // The table's name leads the row, so that rows with equal values in two tables remain
            // distinct.
            QStringList row{QString::fromUtf8(t)};
            // A NULL and an empty text both turn into an empty string here, so the dump does not
            // tell them apart.
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row.join(u'|');
        }
    }
    // The query sets no order, so rows may come back in another sequence; sorting keeps that from
    // looking like a change.
    out.sort();
    return out.join(u'\n');
}

// Turns a step's outcome into a text that can be compared with the message column: empty when the
// step went through. An exception that is not a db::Error is not caught here and ends the test.
QString refusal(const std::function<void()>& step) {
    try {
        step();
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

// The order kNo of C1 billed 42,000 of printing work and 300 of finishing work in 11401.
void billedOrder() {
    receiptfixtures::customer(C1, QStringLiteral("甲"), 0);
    // Runs before the updates below, which need the order's rows to exist.
    receiptfixtures::pricedOrder(kNo, C1, QStringLiteral("11401"), {42000});
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "接單日期" = '1140105', "台數" = '1', "印工小計" = 42000
                               WHERE "訂單單號" = ?)"),
             {kNo});
    // The printing subtotal stands in 訂單作業 and in 訂單印工, so both are set to 42,000 to agree.
    db::exec(QStringLiteral(R"(UPDATE "訂單印工" SET "印工小計" = 42000 WHERE "訂單單號" = ?)"), {kNo});
    // These 300 are what stays in the month when the printing work leaves it, and what goes when
    // the contract job's subtotal becomes 0.
    insertRow(QStringLiteral("訂單頭手"), {"訂單單號", "請款年月", "小計"}, QVariantList{kNo, "11401", 300});
}

// A receipt of C1 on 1140201 writing `cash` and an allowance off the month.
QString receiveOn(const QString& month, double cash, double allowance) {
    billing::ReceiptSave s;
    s.receipt.customer = C1;
    s.receipt.date = QStringLiteral("1140201");
    s.receipt.cash = cash;
    s.receipt.lines = billing::OpenMonths(C1, month);
    s.receipt.lines[0].applied = cash;
    s.receipt.lines[0].allowance = allowance;
    // The proposed number is put in the receipt and also kept as proposedNumber; the caller gets
    // back the number SaveReceipt returns. For the first receipt of that day the tests expect
    // 1140201001.
    s.receipt.number = s.proposedNumber = billing::ProposeReceiptNumber(s.receipt.date);
    return billing::SaveReceipt(s);
}

// "billed/received" of C1's month.
QString monthFigures(const QString& month) {
    // Both figures go through AmountText, so 30,000 billed and 25,000 received read "30000/25000".
    const billing::ReceivableMonth m = billing::ReadReceivableMonth(C1, month);
    return core::AmountText(m.billed) + u'/' + core::AmountText(m.received);
}

} // namespace

// settledOrderKeepsItsBilling inserts the rows of a receipt, invoice or certificate directly,
// while the two tests after it save a receipt through SaveReceipt and so depend on its effect on
// the month.
class StaleGuardTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void olderLoadIsRefused_data();
    void olderLoadIsRefused();
    void settledOrderKeepsItsBilling_data();
    void settledOrderKeepsItsBilling();
    void moneyReceivedKeepsItsBilling_data();
    void moneyReceivedKeepsItsBilling();
    void twoStationsLeaveTheMonthCovered();
};

void StaleGuardTest::olderLoadIsRefused_data() {
    QTest::addColumn<QString>("kind");
    // keys() returns a list of its own, so the loop does not need the temporary map. The key is
    // all that passes to the test, which looks its case up again.
    for (const QString& kind : staleCases().keys())
        QTest::newRow(qPrintable(kind)) << kind;
}

void StaleGuardTest::olderLoadIsRefused() {
    QFETCH(QString, kind);
    const StaleCase c = staleCases().value(kind);
    c.setup();
    const QString initial = c.stored();
    // Taken before the other station acts; a load after A's save would be a current one and would
    // have to be accepted.
    std::any older = c.load(); // station B's screen
    // A loads and saves within the other station's turn. An empty text in return tells that its
    // save went through.
    QCOMPARE(testsupport::onOtherStation([&] {
                 std::any a = c.load();
                 c.save(a, QStringLiteral("A"));
             }),
             QString());
    const QString afterA = c.stored();
    // If A's save had changed nothing, the comparison after B's refusal would prove nothing
    // either.
    QVERIFY(afterA != initial);
    try {
        c.save(older, QStringLiteral("B"));
        // Reached only when the save did not throw; QFAIL records the failure and leaves the
        // method.
        QFAIL("a save from an older load was written");
    } catch (const db::StaleRecord& e) {
        QCOMPARE(e.message(), db::StaleRecord::changedMessage());
    }
    // A refusal halfway through a save of several rows must not leave part of B's change behind.
    QCOMPARE(c.stored(), afterA);

    // Loaded anew rather than reusing the refused record, as a user would do after the message.
    // The same edit must now pass, which shows that the refusal depended on the load and not on
    // the change.
    std::any fresh = c.load();
    c.save(fresh, QStringLiteral("B"));
    QCOMPARE(c.stored(), c.final);
}

void StaleGuardTest::settledOrderKeepsItsBilling_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("message"); // empty: the step goes through
    // The %1 is left for the action, which is filled in per step, so one text serves all five
    // steps of its state.
    const QString byReceipt = QStringLiteral("此筆訂單已由收款單「1140201001」銷帳, 故無法%1!");
    const QString byInvoice = QStringLiteral("此筆訂單已開立發票「AB00000001」, 故無法%1!");
    const QString byCertificate =
        QStringLiteral("此筆訂單的發票「AB00000001」已開立折讓證明單「1140301001」, 故無法%1!");
    for (const char* state : {"receipt", "invoice", "certificate"}) {
        // The state is a plain char pointer, and == between two of those compares addresses;
        // QLatin1String makes it compare the characters.
        const QString& text = QLatin1String(state) == "receipt"   ? byReceipt
                              : QLatin1String(state) == "invoice" ? byInvoice
                                                                  : byCertificate;
        // Called for five steps in each of three states, which makes fifteen refusals. The action
        // is Chinese and is read as UTF-8, while the state and step are ASCII keys that the test
        // compares with.
        const auto row = [&](const char* step, const char* action) {
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(state), QLatin1String(step))))
                << QString::fromLatin1(state) << QString::fromLatin1(step)
                << text.arg(QString::fromUtf8(action));
        };
        row("delete", "刪除");
        row("renumber", "更改訂單單號");
        row("pricing", "修改請款金額");
        row("contract job", "修改請款金額");
        row("extra charges", "修改請款金額");
    }
    // A settled order is not closed altogether: a new remark leaves the billing alone and is
    // accepted.
    QTest::newRow("receipt: an edit leaving the billing") << "receipt"
                                                          << "edit" << QString();
    // A voided invoice no longer holds the order, although the order still carries its number.
    QTest::newRow("a voided invoice: delete") << "voided"
                                              << "delete" << QString();
    QTest::newRow("unsettled: delete") << "open"
                                       << "delete" << QString();
    QTest::newRow("unsettled: renumber") << "open"
                                         << "renumber" << QString();
    QTest::newRow("unsettled: pricing") << "open"
                                        << "pricing" << QString();
}

void StaleGuardTest::settledOrderKeepsItsBilling() {
    QFETCH(QString, state);
    QFETCH(QString, step);
    QFETCH(QString, message);
    billedOrder();
    // The state "open" matches none of the branches, so the order stays as billedOrder made it.
    if (state == u"receipt") {
        // What a receipt settling the month leaves: its header and line, and the order's mark.
        insertRow(QStringLiteral("收款銷帳資料"), {"銷帳單號", "客戶代號", "日期", "現金", "合計"},
                  QVariantList{"1140201001", C1, "1140201", 42300, 42300});
        // 42,300 is the whole month, 42,000 and 300, so nothing stays open.
        insertRow(QStringLiteral("收款銷帳明細"), {"銷帳單號", "序", "請款年月", "本次沖帳", "折讓金額"},
                  QVariantList{"1140201001", 1, "11401", 42300, 0});
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "請款" = 'V' WHERE "訂單單號" = ?)"), {kNo});
    } else if (state == u"invoice" || state == u"voided") {
        invoicetest::addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
        // The last argument marks the invoice as voided with Y or as valid with N; the order names
        // it in both cases.
        invoicetest::addInvoice(QStringLiteral("AB00000001"), QStringLiteral("1140102"),
                                state == u"voided" ? QStringLiteral("Y") : QStringLiteral("N"));
        db::exec(QStringLiteral(R"(UPDATE "訂單印工" SET "發票號碼" = 'AB00000001' WHERE "訂單單號" = ?)"),
                 {kNo});
    } else if (state == u"certificate") {
        // An invoice written by hand, never issued here, that an allowance certificate names.
        insertRow(QStringLiteral("折讓證明單明細"), {"流水單號", "序", "字軌", "號碼"},
                  QVariantList{"1140301001", 1, "ab", "00000001"});
        db::exec(QStringLiteral(R"(UPDATE "訂單印工" SET "發票號碼" = 'AB00000001' WHERE "訂單單號" = ?)"),
                 {kNo});
    }
    // Taken after the state is set up, since those updates change rows that the dump covers.
    const QString before = orderRowsDump(kNo);

    const QString got = refusal([&] {
        if (step == u"delete") {
            orders::DeleteOrderRecord(kNo, kAdmin);
        } else if (step == u"renumber" || step == u"edit") {
            auto loaded = *orders::LoadOrderRecord(kNo, {true, false});
            orders::OrderSaveRequest r = updateFrom(loaded);
            if (step == u"renumber") {
                // A new number goes with numberUnlocked set; the plain edit leaves both the flag
                // and the number alone.
                r.numberUnlocked = true;
                r.write.fields.訂單單號 = QStringLiteral("11401099");
            } else {
                r.write.fields.備註[0] = QStringLiteral("改備註");
            }
            orders::SaveOrderRecord(r);
        } else if (step == u"pricing") {
            orders::StoredPricing p = orders::ReadStoredPricing(kNo);
            p.fields.印工小計 = QStringLiteral("40000");
            // The load is fresh and its snapshot goes along, so a refusal here comes from the
            // billing and not from an older load.
            orders::SaveOrderPricing({kNo, p.fields, {}, false, kAdmin, false, &p.asLoaded});
        } else if (step == u"contract job") {
            orders::ContractJob j = orders::LoadContractJob(kNo);
            // Takes the 300 of finishing work off the order.
            j.header.subtotal = QStringLiteral("0");
            orders::SaveContractJob(kNo, j.header, j.lines, kAdmin, &j.asLoaded);
        } else if (step == u"extra charges") {
            const orders::ExtraChargesKind& k = orders::ExtraChargesOf(orders::ExtraCharges::Receipts);
            // Adds a charge of 1 at 500. It would raise the billing, and is still refused once the
            // order is settled or invoiced.
            orders::ExtraLine line(k.columns.size());
            line[orders::ExtraColumnIndex(k, QStringLiteral("內容"))] = QStringLiteral("運費");
            line[orders::ExtraColumnIndex(k, QStringLiteral("數量"))] = QStringLiteral("1");
            line[orders::ExtraColumnIndex(k, QStringLiteral("單價"))] = QStringLiteral("500");
            line[orders::ExtraColumnIndex(k, QStringLiteral("小計"))] = QStringLiteral("500");
            orders::SaveExtraCharges(orders::ExtraCharges::Receipts, kNo, {line}, {}, kAdmin);
        }
    });
    // One comparison serves both outcomes: an empty message expects the step to succeed, so an
    // unexpected refusal shows its text.
    QCOMPARE(got, message);
    if (!message.isEmpty()) {
        QCOMPARE(orderRowsDump(kNo), before);
        return;
    }
    // After a renumbering the old number has no row, just as after a delete; the other accepted
    // steps leave exactly one.
    const bool gone = step == u"delete" || step == u"renumber";
    QCOMPARE(
        db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業" WHERE "訂單單號" = ?)"), {kNo}).toInt(),
        gone ? 0 : 1);
}

void StaleGuardTest::moneyReceivedKeepsItsBilling_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("received");
    QTest::addColumn<double>("allowance");
    QTest::addColumn<double>("otherOrder"); // another order of the month billed that much
    QTest::addColumn<QString>("message");   // empty: the step goes through
    // The amounts are the month's figures as they would stand after the step: what was received,
    // then what would still be billed. The action appears twice in the text, and %1 fills both
    // places.
    const auto refused = [](const char* received, const char* billed, const char* action) {
        return QStringLiteral(
                   "「11401」月已由收款單「1140201001」沖帳, 此筆訂單%1後該月已收金額 %2 大於應收金額 %3, "
                   "故無法%1!")
            .arg(QString::fromUtf8(action), QLatin1String(received), QLatin1String(billed));
    };
    // The order is the month's only one, so deleting it leaves 0 billed against the 30,000
    // received.
    QTest::newRow("delete: part paid") << "delete"
                                       << "" << 30000.0 << 0.0 << 0.0 << refused("30000", "0", "刪除");
    // An allowance counts as received even with no cash, so 500 is enough to hold the order.
    QTest::newRow("delete: an allowance alone") << "delete"
                                                << "" << 0.0 << 500.0 << 0.0 << refused("500", "0", "刪除");
    // The other order's 35,000 still covers the 30,000, so this one may go.
    QTest::newRow("delete: the month's other order covers it")
        << "delete"
        << "" << 30000.0 << 0.0 << 35000.0 << QString();
    QTest::newRow("delete: nothing received") << "delete"
                                              << "" << 0.0 << 0.0 << 0.0 << QString();
    // Only the printing work moves to 11402. The 300 of finishing work stays in 11401, too little
    // for 30,000.
    QTest::newRow("pricing: another month")
        << "pricing month"
        << "11402" << 30000.0 << 0.0 << 0.0 << refused("30000", "300", "修改請款金額");
    // 20,000 and the 300 of finishing work make 20,300, below the 30,000 received.
    QTest::newRow("pricing: below what was received")
        << "pricing amount"
        << "20000" << 30000.0 << 0.0 << 0.0 << refused("30000", "20300", "修改請款金額");
    // 35,000 and 300 make 35,300, which still covers the 30,000.
    QTest::newRow("pricing: still above it") << "pricing amount"
                                             << "35000" << 30000.0 << 0.0 << 0.0 << QString();
    // Without the 300 the month falls from 42,300 to 42,000, just 100 short of what was received.
    QTest::newRow("contract job: below what was received")
        << "contract job"
        << "0" << 42100.0 << 0.0 << 0.0 << refused("42100", "42000", "修改請款金額");
    // The test adds a charge of 500 first, for 42,800 in all; removing it leaves 42,300 against
    // 42,500.
    QTest::newRow("extra charges: removed")
        << "extra charges"
        << "" << 42500.0 << 0.0 << 0.0 << refused("42500", "42300", "修改請款金額");
    // Printing work that is not to be priced drops out of the month and leaves the 300.
    QTest::newRow("not to be priced")
        << "not priced"
        << "" << 30000.0 << 0.0 << 0.0 << refused("30000", "300", "修改請款金額");
    // A change of customer takes the whole order out of C1's month, so 0 stays billed there.
    QTest::newRow("another customer") << "customer"
                                      << "C2" << 30000.0 << 0.0 << 0.0 << refused("30000", "0", "更改客戶");
    QTest::newRow("another customer, nothing received") << "customer"
                                                        << "C2" << 0.0 << 0.0 << 0.0 << QString();
}

// An order whose month holds money received (not yet settled): a step that would
// leave the month's receipts above what it is still billed is refused, naming the
// receipt, and nothing moves; otherwise it goes through.
void StaleGuardTest::moneyReceivedKeepsItsBilling() {
    QFETCH(QString, step);
    QFETCH(QString, value);
    QFETCH(double, received);
    QFETCH(double, allowance);
    QFETCH(double, otherOrder);
    QFETCH(QString, message);
    // Needed here because receiveOn saves a receipt through the store instead of inserting its
    // rows.
    testsupport::loadTestChart();
    billedOrder();
    receiptfixtures::customer(QStringLiteral("C2"), QStringLiteral("乙"), 0);
    if (otherOrder > 0)
        receiptfixtures::pricedOrder(QStringLiteral("11401002"), C1, QStringLiteral("11401"), {otherOrder});
    // The charge goes into the order's own column and into a row of 請款明細表. It must be there before
    // the receipt, which takes in 42,500 and so more than the 42,300 billed without it.
    if (step == u"extra charges") {
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "另收小計1" = 500 WHERE "訂單單號" = ?)"), {kNo});
        insertRow(QStringLiteral("請款明細表"), {"訂單單號", "類別", "序", "小計"},
                  QVariantList{kNo, "收項", 1, "500"});
    }
    // Rows with neither cash nor allowance get no receipt at all. For the others the number is
    // checked, because the expected messages name it.
    if (received + allowance > 0)
        QCOMPARE(receiveOn(QStringLiteral("11401"), received, allowance), QStringLiteral("1140201001"));
    const QString before = orderRowsDump(kNo);
    const QString figures = monthFigures(QStringLiteral("11401"));

    const QString got = refusal([&] {
        if (step == u"delete") {
            orders::DeleteOrderRecord(kNo, kAdmin);
        } else if (step.startsWith(u"pricing")) {
            orders::StoredPricing p = orders::ReadStoredPricing(kNo);
            (step == u"pricing month" ? p.fields.請款年月 : p.fields.印工小計) = value;
            orders::SaveOrderPricing({kNo, p.fields, {}, false, kAdmin, false, &p.asLoaded});
        } else if (step == u"contract job") {
            orders::ContractJob j = orders::LoadContractJob(kNo);
            j.header.subtotal = value;
            orders::SaveContractJob(kNo, j.header, j.lines, kAdmin, &j.asLoaded);
        } else if (step == u"extra charges") {
            // An empty list of lines stands for the user having removed the charge stored above.
            orders::SaveExtraCharges(orders::ExtraCharges::Receipts, kNo, {}, {}, kAdmin);
        } else if (step == u"not priced") {
            // The true is the new value, and the false at the end is the value the station is
            // taken to have loaded.
            orders::SavePricingFlag(kNo, orders::PricingFlag::Printing, true, kAdmin, false);
        } else if (step == u"customer") {
            auto loaded = *orders::LoadOrderRecord(kNo, {true, false});
            orders::OrderSaveRequest r = updateFrom(loaded);
            r.write.fields.客戶代號 = value;
            orders::SaveOrderRecord(r);
        }
    });
    QCOMPARE(got, message);
    if (!message.isEmpty()) {
        QCOMPARE(orderRowsDump(kNo), before);
        // The dump covers the order's rows alone, so the month's billed and received figures are
        // compared as well.
        QCOMPARE(monthFigures(QStringLiteral("11401")), figures);
        return;
    }
    // A step that reported no refusal but wrote nothing would otherwise pass as accepted.
    QVERIFY(orderRowsDump(kNo) != before);
    // Read for C1 even when the order went to C2, as C1 is the customer whose money came in.
    const billing::ReceivableMonth after = billing::ReadReceivableMonth(C1, QStringLiteral("11401"));
    QVERIFY(after.billed >= after.received); // no open amount below zero
}

// Orders of 20,000, 20,000 and 10,000 in a month that received 25,000: either of
// the first two may go, not both, even when two stations delete them at once.
void StaleGuardTest::twoStationsLeaveTheMonthCovered() {
    testsupport::loadTestChart();
    receiptfixtures::customer(C1, QStringLiteral("甲"), 0);
    const QStringList orders{kNo, QStringLiteral("11401002"), QStringLiteral("11401003")};
    // The month adds up to 50,000. With one order of 20,000 gone, 30,000 still covers the 25,000
    // received; with both gone, just 10,000 would be left.
    for (int i = 0; i < 3; ++i)
        receiptfixtures::pricedOrder(orders[i], C1, QStringLiteral("11401"), {i < 2 ? 20000.0 : 10000.0});
    receiveOn(QStringLiteral("11401"), 25000, 0);

    // The station's index picks the order, so the two stations delete different ones and the third
    // is left alone. Each delete would pass on its own, so a check made without regard to the
    // other station's delete would let both through.
    const QStringList results = testsupport::runTwoStations([&](int which) {
        orders::DeleteOrderRecord(orders[which], kAdmin);
        return QStringList{QStringLiteral("deleted")};
    });
    // Either station may win, so the results are counted and not looked up by station. The loser's
    // refusal is expected in the same list as text.
    QCOMPARE(results.count(QStringLiteral("deleted")), 1);
    QCOMPARE(results.filter(QStringLiteral("故無法刪除!")).size(), 1);
    // Holds whichever order went, as both were of 20,000.
    QCOMPARE(monthFigures(QStringLiteral("11401")), QStringLiteral("30000/25000"));
}

// The class with Q_OBJECT is defined in a .cpp, so the generated .moc has to be included after it.
ZANTHE_TEST_CLASS(StaleGuardTest)
#include "stale_guard_test.moc"
