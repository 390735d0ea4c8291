// A text left empty, written by the program's own writer and looked up by its own lookup,
// is found on both backends: whether the key reaches the lookup as a null text (a box
// never typed in, a missing value read back) or as the empty text, and whichever of the
// two the writer held.

#include "db/db.h"
#include "masters/master_table.h"
#include "masters/price_store.h"
#include "orders/order_paper_stock_store.h"
#include "orders/order_save.h"
#include "orders/pricing_store.h"
#include "orders/work_ticket_rules.h"
#include "quotes/quote_store.h"
#include "stock/paper_issue.h"
#include "stock/paper_stock.h"
#include "stock/paper_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>
#include <functional>

namespace {

// Passed both to the order save and to the pricing save, so the two steps of a case run under the
// same lock inputs.
const orders::OrderLockInputs kAdmin{"0", "0", "admin", ""};
// Must match the customer row that init() inserts; orders, bands and quotations below all hang on
// this one code.
const QString kCustomer = QStringLiteral("0001");
// The gap between the two characters is U+3000, the ideographic space, not an ASCII one. The text
// is stored in the order's 完工數量1 and is also the kind under which the band for unit 令 is looked
// up, so both uses must stay identical.
const QString kReams = QStringLiteral("令") + QChar(0x3000) + QStringLiteral("數");

// An order of the customer as the order window saves it: the boxes not given stay empty
// (開數, the paper's weight).
QString savedOrder() {
    // 模造紙 and the quantity 2000 are not free choices: the paper cases stock a paper of that name,
    // and priceOrder() prices the same 2000. The returned text is the order number that the
    // pricing, the paper issue and the query on 訂單單號 take.
    orders::OrderSaveRequest r;
    r.write.kind = orders::OrderWrite::New;
    orders::OrderFields& f = r.write.fields;
    f.接單日期 = QStringLiteral("1151210");
    f.客戶代號 = kCustomer;
    f.印件名稱1 = QStringLiteral("型錄");
    f.色數正 = QStringLiteral("4");
    f.色數反 = QStringLiteral("0");
    f.台數 = QStringLiteral("4");
    f.用紙種類2 = QStringLiteral("模造紙");
    f.用紙數量1 = QStringLiteral("100");
    f.完工數量1 = kReams;
    f.完工數量2 = QStringLiteral("2000");
    r.locks = kAdmin;
    return orders::SaveOrderRecord(r);
}

// The pricing window's save of 2000 in `unit` at 1234.56, its price written back.
void priceOrder(const QString& order, const QString& unit) {
    // The fields are filled by position, so their order must follow the struct. The figures agree
    // with each other: 2000 x 1234.56 x 4 x 4 = 39505920. The ninth value stays a null text.
    const orders::PricingFields f{QStringLiteral("4"),
                                  QStringLiteral("0"),
                                  QStringLiteral("4"),
                                  QStringLiteral("2000"),
                                  unit,
                                  QStringLiteral("1234.56"),
                                  QStringLiteral("39505920"),
                                  QStringLiteral("11512"),
                                  QString(),
                                  QStringLiteral("4"),
                                  QStringLiteral("0")};
    orders::SaveOrderPricing({order, f, QStringLiteral("1151215"), true, kAdmin, false});
}

// Counts every band of the customer, whatever its kind or size, so a second row written beside the
// first shows up as 2.
int bands() {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "客戶單價明細" WHERE "客戶代號" = ?)"),
                      {kCustomer})
        .toInt();
}

// A kind of company paper as the legacy import appends it, 800 sheets (1 ream 300) in stock.
void appendedPaper(const QString& weight) {
    db::Transaction tx;
    // The three stock columns state one amount: 1 ream of 500 sheets plus 300 loose ones is 800.
    // Change them together, since the cases check both the sheet count and the ream text.
    masters::appendMaster(stock::PaperTable(), {{QStringLiteral("紙品代號"), QStringLiteral("P1")},
                                                {QStringLiteral("類別"), QStringLiteral("公司紙")},
                                                {QStringLiteral("紙品名稱"), QStringLiteral("模造紙")},
                                                {QStringLiteral("紙品尺寸"), QStringLiteral("菊全")},
                                                {QStringLiteral("磅數"), weight},
                                                {QStringLiteral("庫存令數"), QStringLiteral("1")},
                                                {QStringLiteral("庫存張數"), QStringLiteral("300")},
                                                {QStringLiteral("庫存數量"), QStringLiteral("800")}});
    tx.commit();
}

// The arguments repeat the texts of appendedPaper(), leaving the weight as the one part that
// varies. Without a matching paper the optional is empty, and comparing that with == to a number
// gives false.
std::optional<double> paperStock(const QString& weight) {
    return stock::LookupPaperStock(QStringLiteral("公司紙"), QStringLiteral("模造紙"), QStringLiteral("菊全"),
                                   weight, QString());
}

// One case: `write` stores a record, then `found` tells whether the program's lookup reaches it.
// Both get the same key, though a case may ignore it where the empty text comes from a field left
// unset.
struct Lookup {
    const char* name;
    std::function<void(const QString& key)> write;
    std::function<bool(const QString& key)> found;
};

// The cases run independently, each as two data rows. Some `found` functions also change the data,
// so they are meant to be called once, after `write`.
const Lookup kLookups[] = {
    {"band written back for an order of no 開數, by the pricing lookup",
     [](const QString&) { priceOrder(savedOrder(), QStringLiteral("令")); },
     [](const QString& key) { return orders::PriceByQuantityBand(kCustomer, kReams, 2000, key) == 1234.56; }},
    {"band written back for an order of no 開數, covering the same pricing saved again",
     [](const QString&) {
         // Both saves must price the same order with the same unit. If the second failed to match
         // the empty size held by the first, it would add a band and the count would be 2.
         const QString order = savedOrder();
         priceOrder(order, QStringLiteral("令"));
         priceOrder(order, QStringLiteral("令"));
     },
     [](const QString&) { return bands() == 1; }},
    {"band written back for a unit of no kind, by the pricing lookup",
     [](const QString& key) { priceOrder(savedOrder(), key); },
     [](const QString& key) {
         // The kind is derived from the same key that was saved as the unit, while the size is a
         // null text in both data rows.
         return orders::PriceByQuantityBand(kCustomer, orders::PriceKindOfUnit(key), 2000, QString()) ==
                1234.56;
     }},
    {"band of the price list window with no size, by the pricing lookup",
     [](const QString& key) {
         // The key goes in twice, as the first and the last value of the price row. The quantity
         // 50 asked for below lies between 0 and 100, so the price expected is 300.
         masters::savePriceList({kCustomer,
                                 QStringLiteral("甲印刷"),
                                 {{key, QStringLiteral("千車計"), QStringLiteral("0"), QStringLiteral("100"),
                                   QStringLiteral("300"), key}}});
     },
     [](const QString& key) {
         return masters::FindUnitPrice(kCustomer, key, QStringLiteral("千車計"), 50) == 300;
     }},
    {"paper of no weight from the legacy import, by the stock lookup", appendedPaper,
     [](const QString& key) { return paperStock(key) == 800; }},
    {"paper of no weight from the legacy import, taken by an issue", appendedPaper,
     [](const QString& key) {
         db::Transaction tx;
         // Taking 300 of the 800 sheets must leave 500, which proves that the issue reached the
         // very row the stock lookup reads.
         stock::TakePaper(
             {QStringLiteral("公司紙"), QStringLiteral("模造紙"), QStringLiteral("菊全"), key, {}}, core::Exact(300.0));
         tx.commit();
         return paperStock(key) == 500;
     }},
    {"paper of no weight from the legacy import, issued to an order of no weight", appendedPaper,
     [](const QString&) {
         // The key reaches only the stored paper here; the order's own weight is left unset. The
         // issue thus has to match an unset weight against either form held by the paper.
         const QString order = savedOrder();
         orders::SavePaperIssue(order, QStringLiteral("公司紙"), QStringLiteral("菊全"));
         // Qt treats a null and an empty QString as equal, so this comparison rejects a 出庫代號 that
         // is NULL as well as one that is blank.
         return db::scalar(QStringLiteral(R"(SELECT "出庫代號" FROM "訂單作業" WHERE "訂單單號" = ?)"),
                           {order})
                        .toString() != QString() &&
                paperStock(QString()) < 800;
     }},
    {"paper of no weight from the legacy import, on the work ticket", appendedPaper,
     [](const QString& key) {
         // The 800 sheets must read as 1 ream and 300 sheets, the split that appendedPaper()
         // stored.
         return orders::tickets::PaperStockText(QStringLiteral("公司紙"), QStringLiteral("模造紙"),
                                                QStringLiteral("菊全"), key,
                                                QString()) == QStringLiteral("1令 300張");
     }},
    {"quotation, by the list of open ends",
     [](const QString&) {
         quotes::Quote q;
         q.報價單號 = QStringLiteral("115120001");
         q.報價日期 = QStringLiteral("1151201");
         q.客戶代號 = kCustomer;
         q.成交 = QStringLiteral("Y");
         quotes::SaveQuote({q});
     },
     [](const QString& key) {
         // The key fills all four ends at once. Exactly one row must come back, with the quotation
         // number in its first column.
         const db::ListRows rows = quotes::QuoteListRows({true, key, key, key, key});
         return rows.rows.size() == 1 && rows.rows[0].value(0).toString() == QStringLiteral("115120001");
     }},
};

} // namespace

// The class declares Q_OBJECT in a .cpp, so the .moc include at the end of the file is needed for
// its slots to be found and run.
class EmptyKeyTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // This hides the base class's init(), so it has to be called by hand, and before the
        // insert. Qt Test runs init() ahead of each data row, which gives every case its customer.
        testsupport::DbTestCase::init();
        testsupport::insertRow(
            QStringLiteral("客戶資料"),
            {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("發票稅率")},
            QVariantList{kCustomer, QStringLiteral("甲印刷"), 5.0});
    }

    void writtenEmptyIsFound_data() {
        QTest::addColumn<int>("lookup");
        QTest::addColumn<QString>("key");
        // The row carries an index into kLookups, because an int is a type Qt Test can store
        // without registering Lookup. Nine cases with two keys each make 18 rows.
        for (int i = 0; i < int(std::size(kLookups)); ++i) {
            // QString() is null while QStringLiteral("") is empty but not null. They compare equal
            // in Qt, yet can part ways once bound to SQL, where NULL equals nothing, so each gets
            // its own row.
            QTest::addRow("%s, key a null text", kLookups[i].name) << i << QString();
            QTest::addRow("%s, key the empty text", kLookups[i].name) << i << QStringLiteral("");
        }
    }
    void writtenEmptyIsFound() {
        QFETCH(int, lookup);
        QFETCH(QString, key);
        const Lookup& l = kLookups[lookup];
        try {
            // The write must come first, and it sits inside the try as well, so a database error
            // from either step fails this row with its text instead of escaping the slot.
            l.write(key);
            QVERIFY(l.found(key));
        } catch (const db::Error& e) { // a lookup finding nothing may refuse
            QFAIL(qPrintable(e.text()));
        }
    }
};

ZANTHE_TEST_CLASS(EmptyKeyTest)
#include "empty_key_test.moc"
