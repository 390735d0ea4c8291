/*
 * Builds the entries of the master data stores and gathers those of the other areas into one list.
 * An entry pairs a table's column names with a write that puts a given text in one column and
 * saves the record through the store. Building these entries saves nothing: the writes run when a
 * caller invokes them and look up their record at that moment. Described masters share one generic
 * builder, while customers, price lists and remarks have writes of their own. Rows that one write
 * stores can be picked up by a later one.
 */
#include "text_entries.h"

#include "core/rocdate.h"
#include "masters/bank_store.h"
#include "masters/customer_store.h"
#include "masters/phrase_store.h"
#include "masters/price_store.h"
#include "masters/product_store.h"
#include "masters/remark_store.h"
#include "masters/staff_store.h"
#include "masters/vendor_store.h"

#include <QSqlQuery>

namespace textentries {

// Orders by the column itself when no order is given. The result is empty when the table has no
// row, and also when the first row's value is null or blank, so a caller can't tell these apart.
QString firstValue(const QString& table, const QString& column, const QString& order) {
    QSqlQuery q =
        db::exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                     .arg(db::ident(column), db::ident(table), db::ident(order.isEmpty() ? column : order)));
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

void refuse(const std::optional<masters::Refusal>& refusal) {
    if (refusal) throw db::Error(refusal->message);
}

// Sorts the description's fields by kind. A date or digits field stays among the texts and gets a
// sample, a number field gets a sample but goes in neither list, and a field named in `others`
// gets no sample from its kind.
Entry masterEntry(const masters::MasterDescription& d, const QStringList& others,
                  const QHash<QString, QString>& samples, const MasterSave& save,
                  const masters::MasterRecord& seed) {
    Entry e{d.table + QStringLiteral(" 存檔"), d.table, {}, others, {}, {}};
    for (const masters::MasterField& f : d.fields) {
        if (others.contains(f.column)) continue;
        if (f.kind == masters::FieldKind::Date) e.samples.insert(f.column, QStringLiteral("1130305"));
        if (f.kind == masters::FieldKind::Digits) e.samples.insert(f.column, QStringLiteral("12"));
        if (f.kind == masters::FieldKind::Number) {
            e.samples.insert(f.column, QStringLiteral("7"));
            continue; // a column of its own kind, listed where it is text
        }
        e.texts << f.column;
    }
    // Runs after the loop so that a caller's sample replaces the one from the field's kind: the
    // vendors' 發票稅率 ends as 5 whatever its kind gave.
    for (auto it = samples.cbegin(); it != samples.cend(); ++it)
        e.samples.insert(it.key(), it.value());
    // `d` is held by reference, so the description must outlive the entry; `save` and `seed` are
    // copied.
    e.write = [&d, save, seed](const QString& column, const QString& text) {
        const QString code = db::firstKey(masters::masterRecordOrder(d));
        masters::MasterRecord r = seed;
        // A stored record replaces the seed whole, with nothing merged in. Its key, read before
        // the text is set, goes to the save as the old code.
        if (!code.isEmpty()) r = foundAgain(masters::readMaster(d, code), d.table + u' ' + code);
        r[column] = text;
        refuse(save ? save(r, code) : masters::saveMaster(d, r, code));
    };
    return e;
}

namespace {

using C = masters::Customer;

// Finds the member by the column's position in CustomerColumns, so the column must be in that
// list: for another name indexOf gives -1.
void setCustomer(C& c, const QString& column, const QString& text) {
    masters::CustomerField(c, int(masters::CustomerColumns().indexOf(column))) = text;
}

QStringList customerTexts() {
    QStringList out = masters::CustomerColumns();
    out.removeAll(QStringLiteral("發票稅率")); // a number column
    return out;
}

const QHash<QString, QString>& customerSamples() {
    static const QHash<QString, QString> s{{QStringLiteral("建檔日期"), QStringLiteral("1130305")},
                                           {QStringLiteral("現金折扣率"), QStringLiteral("95")}};
    return s;
}

QString firstCustomer() {
    return firstValue(QStringLiteral("客戶資料"), QStringLiteral("客戶代號"));
}

} // namespace

void addMasters(QList<Entry>& out) {
    out << Entry{QStringLiteral("客戶資料 SaveCustomer"),
                 QStringLiteral("客戶資料"),
                 customerTexts(),
                 {},
                 customerSamples(),
                 [](const QString& column, const QString& text) {
                     // The code is taken before the text is set, so a text for 客戶代號 changes the
                     // record while the save still gets the old code.
                     const QString code = firstCustomer();
                     C c;
                     masters::ReadCustomer(code, c);
                     setCustomer(c, column, text);
                     masters::SaveCustomer(c, code);
                 }};
    // The legacy import's append: a new customer, as the import stages one.
    out << Entry{QStringLiteral("客戶資料 AppendCustomer"),
                 QStringLiteral("客戶資料"),
                 customerTexts(),
                 {},
                 customerSamples(),
                 [](const QString& column, const QString& text) {
                     // Counts over the calls, giving IMP1, IMP2 and so on, so a second append
                     // doesn't reuse the first one's code. The text is set later and replaces the
                     // generated code when the column is 客戶代號.
                     static int serial = 0;
                     C c = masters::NewCustomerDefaults(core::TodayRoc());
                     c.客戶代號 = QStringLiteral("IMP%1").arg(++serial);
                     c.客戶簡稱 = c.客戶全銜 = QStringLiteral("匯入客戶");
                     setCustomer(c, column, text);
                     db::Transaction tx;
                     masters::AppendCustomer(c);
                     tx.commit();
                 }};
    out << Entry{QStringLiteral("客戶銀行資料 SaveCustomerBanks"),
                 QStringLiteral("客戶銀行資料"),
                 {QStringLiteral("銀行名稱")},
                 {QStringLiteral("客戶代號")},
                 {},
                 [](const QString& column, const QString& text) {
                     const QString code = firstCustomer();
                     // Here the text is the customer's code itself, with one plain bank; otherwise
                     // it is the second bank of the first customer.
                     if (column == u"客戶代號")
                         return masters::SaveCustomerBanks(text, {QStringLiteral("台灣銀行")});
                     masters::SaveCustomerBanks(code, {QStringLiteral("台灣銀行"), text});
                 }};
    out << masterEntry(masters::vendorMaster(), {}, {{QStringLiteral("發票稅率"), QStringLiteral("5")}});
    out << masterEntry(masters::staffMaster());
    // The legacy import's append of vendors and staff: a new record of the staged columns.
    for (const masters::MasterDescription* d : {&masters::vendorMaster(), &masters::staffMaster()}) {
        // Keeps the texts and samples of the generic entry and swaps its name and write. The write
        // copies the pointer `d`, so it doesn't depend on the loop variable.
        Entry e = masterEntry(*d);
        e.name = d->table + QStringLiteral(" appendMaster");
        e.write = [d](const QString& column, const QString& text) {
            // One counter serves both masters, since both closures come from the same lambda: if
            // vendors used IMP1 to IMP3, the first staff record is IMP4.
            static int serial = 0;
            masters::MasterRecord r{{d->keyColumn, QStringLiteral("IMP%1").arg(++serial)}};
            r[column] = text;
            db::Transaction tx;
            masters::appendMaster(*d, r);
            tx.commit();
        };
        out << e;
    }
    // The last argument is the seed, used while the table is empty; products and phrases below
    // work the same way.
    out << masterEntry(masters::BankTable(), {}, {}, {},
                       {{QStringLiteral("銀行代號"), QStringLiteral("0001")},
                        {QStringLiteral("銀行名稱"), QStringLiteral("台灣銀行")},
                        {QStringLiteral("帳號"), QStringLiteral("012345678901")}});
    out << masterEntry(masters::ProductTable(), {}, {}, {},
                       {{QStringLiteral("品名代號"), QStringLiteral("P001")},
                        {QStringLiteral("建檔日期"), QStringLiteral("1130101")},
                        {QStringLiteral("發票品名"), QStringLiteral("印刷品")}});
    out << masterEntry(masters::PhraseTable(), {}, {}, {},
                       {{QStringLiteral("類別"), QStringLiteral("A-印名")},
                        {QStringLiteral("代號"), QStringLiteral("A-001")},
                        {QStringLiteral("內容"), QStringLiteral("名片")}});

    // A price list: the first customer's, its header and one line.
    const auto priceList = [](const QString& column, const QString& text) {
        masters::PriceList list;
        const QString code = firstCustomer();
        // Decides between an edit and a new list: the save at the end gets the old code for a
        // stored list and an empty one otherwise.
        const bool stored = masters::hasPriceList(code);
        if (stored)
            list = foundAgain(masters::readPriceList(code), QStringLiteral("客戶單價資料 %1").arg(code));
        list.客戶代號 = code;
        list.客戶簡稱 = QStringLiteral("客戶");
        masters::PriceLine line{QStringLiteral("A4"),  QStringLiteral("彩色"), QStringLiteral("100"),
                                QStringLiteral("500"), QStringLiteral("2.5"),  QStringLiteral("說明")};
        if (column == u"客戶簡稱") list.客戶簡稱 = text;
        if (column == u"客戶代號") list.客戶代號 = text;
        if (column == u"印刷尺寸") line.印刷尺寸 = text;
        if (column == u"種類") line.種類 = text;
        if (column == u"數量1") line.數量1 = text;
        if (column == u"數量2") line.數量2 = text;
        if (column == u"單價") line.單價 = text;
        if (column == u"說明") line.說明 = text;
        // A list read back loses its stored lines to this single one, so the text sits in the
        // first line.
        list.lines = {line};
        masters::savePriceList(list, stored ? code : QString());
    };
    out << Entry{QStringLiteral("客戶單價資料 savePriceList"),
                 QStringLiteral("客戶單價資料"),
                 {QStringLiteral("客戶簡稱")},
                 {QStringLiteral("客戶代號")},
                 {},
                 priceList};
    // Shares its write with the header entry above; the write picks the field to set by column
    // name alone.
    out << Entry{QStringLiteral("客戶單價明細 savePriceList"),
                 QStringLiteral("客戶單價明細"),
                 {QStringLiteral("印刷尺寸"), QStringLiteral("種類"), QStringLiteral("說明")},
                 {QStringLiteral("數量1"), QStringLiteral("數量2"), QStringLiteral("單價"),
                  QStringLiteral("客戶代號")},
                 {},
                 priceList};
    out << Entry{QStringLiteral("表尾備註預設 SaveFooterRemarks"),
                 QStringLiteral("表尾備註預設"),
                 {QStringLiteral("備註1"), QStringLiteral("備註2"), QStringLiteral("備註3")},
                 {},
                 {},
                 [](const QString& column, const QString& text) {
                     QStringList lines = masters::LoadFooterRemarks();
                     // The column's last digit gives the place: 備註2 gives 2, so lines[1]. The
                     // loaded list must reach that index, as it isn't checked here.
                     lines[column.right(1).toInt() - 1] = text;
                     masters::SaveFooterRemarks(lines);
                 }};
    out << Entry{QStringLiteral("備註預設值 SaveDefaultRemark"),
                 QStringLiteral("備註預設值"),
                 {QStringLiteral("備註")},
                 {},
                 {},
                 [](const QString&, const QString& text) { masters::SaveDefaultRemark(text); }};
}

// The headings are copied into the returned function, so it can outlive the caller's hash. A
// column without a heading appears under its own name.
std::function<QString(const QString&)> firstRowRefusal(const QHash<QString, QString>& headings) {
    return [headings](const QString& column) {
        return QStringLiteral("第1列的「%1」含有控制字元, 無法儲存!").arg(headings.value(column, column));
    };
}

// The list is fresh on each call, but the static serial counters of the writes go on counting
// across lists.
QList<Entry> entries() {
    QList<Entry> out;
    addMasters(out);
    addAdmin(out);
    addAccounting(out);
    addBilling(out);
    addInvoices(out);
    addQuotes(out);
    addOrders(out);
    addStock(out);
    addPayables(out);
    addPayroll(out);
    addProduction(out);
    addMailing(out);
    return out;
}

} // namespace textentries
