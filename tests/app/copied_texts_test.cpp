// A store that copies a stored text into another row (the pricing's 品名 from the order's job name,
// a voucher's description from a customer's short name, a schedule's line from its order) meets a
// row as the previous release stored it, with U+0001 in the text: the store the window calls
// refuses it naming the field the clerk mends and the record it is in, and writes nothing.

#include "app_testkit.h"
#include "order_update.h"
#include "testmain.h"
#include "text_entries.h"

#include "accounting/journal_runs.h"
#include "accounting/voucher_store.h"
#include "billing/receipt_store.h"
#include "db/first_row.h"
#include "db/schema.h"
#include "db/text_rule.h"
#include "orders/contract_job_store.h"
#include "orders/extra_charges_store.h"
#include "orders/order_paper_stock_store.h"
#include "orders/order_postings.h"
#include "orders/pricing_store.h"
#include "payables/payment_store.h"
#include "payroll/pay_store.h"
#include "production/receiving_store.h"
#include "production/schedule_store.h"
#include "stock/purchase_store.h"

#include <QSqlRecord>
#include <QTest>
#include <functional>

namespace {

const orders::OrderLockInputs kAdmin{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("admin"),
                                     QString()};
const QString kOrder = QStringLiteral("T9001");

// The text as an older release could store it: U+0001 after its first character.
QString older(const QString& text) {
    return text.left(1) + QChar(0x01) + text.mid(1);
}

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
    const db::StoredRowsRewrite older;
    db::exec(sql, args);
}

// `column` of the rows of `table` whose `key` is `value` holds its text as an older release kept it.
QString keepsOlderText(const QString& table, const QString& column, const QString& key,
                       const QString& value) {
    const QString text = db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                        .arg(db::ident(column), db::ident(table), db::ident(key)),
                                    {value})
                             .toString()
                             .trimmed();
    asOlderRelease(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                       .arg(db::ident(table), db::ident(column), db::ident(key)),
                   {older(text.isEmpty() ? QStringLiteral("舊文") : text), value});
    return value;
}

// An unfinished order of the first customer as the previous release stored it, `column` holding
// U+0001 (none for none); its figures let the pricing and its charges post.
void olderOrder(const QString& column = {}) {
    QHash<QString, QVariant> v{
        {QStringLiteral("訂單單號"), kOrder},    {QStringLiteral("客戶代號"), customer()},
        {QStringLiteral("接單日期"), "1140105"}, {QStringLiteral("印件名稱1"), "型錄"},
        {QStringLiteral("開數1"), "8K"},         {QStringLiteral("用紙種類1"), "80"},
        {QStringLiteral("用紙種類2"), "道林"},   {QStringLiteral("來紙尺寸"), "全開"},
        {QStringLiteral("說明"), "急件"},        {QStringLiteral("印工小計"), 1000.0},
        {QStringLiteral("完工日期"), QString()}};
    if (!column.isEmpty()) v[column] = older(v.value(column, QStringLiteral("舊文")).toString());
    QStringList columns, marks;
    QVariantList values;
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        columns << db::ident(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    asOlderRelease(QStringLiteral(R"(INSERT INTO "訂單作業" (%1) VALUES (%2))")
                       .arg(columns.join(u','), marks.join(u',')),
                   values);
}

QString customerNameMessage(const QString& code) {
    return QStringLiteral("客戶「%1」的「客戶簡稱」含有控制字元, 無法儲存!").arg(code);
}

// The customer's short name as an older release kept it.
QString olderCustomerName(const QString& code) {
    keepsOlderText(QStringLiteral("客戶資料"), QStringLiteral("客戶簡稱"), QStringLiteral("客戶代號"), code);
    return customerNameMessage(code);
}

// The small shop's first of a document, read as its window reads it.
QString firstReceipt() {
    return first(QStringLiteral("收款銷帳資料"), QStringLiteral("銷帳單號"),
                 QStringLiteral(R"(COALESCE("現金", 0) + COALESCE("支票金額", 0) <> 0)"));
}
QString firstPayment() {
    return first(QStringLiteral("付款銷帳資料"), QStringLiteral("付款單號"),
                 QStringLiteral(R"(COALESCE("現金", 0) + COALESCE("支票金額", 0) <> 0)"));
}
QString firstPurchase() {
    return first(QStringLiteral("材料入庫資料"), QStringLiteral("入庫單號"),
                 QStringLiteral(R"(COALESCE("總計", 0) <> 0)"));
}
QString firstPay() {
    return first(QStringLiteral("發薪資料"), QStringLiteral("薪資單號"),
                 QStringLiteral(R"(COALESCE("實發金額", 0) <> 0)"));
}

// The name of the master row that row `number` of `document` (by `key`) names in its `code`
// column, as an older release kept it; the refusal names the master's field and code.
QString olderPartyName(const QString& document, const QString& key, const QString& number,
                       const QString& master, const QString& code, const QString& name, const QString& noun) {
    const QString party = first(document, code, QStringLiteral("%1 = '%2'").arg(db::ident(key), number));
    keepsOlderText(master, name, code, party);
    return QStringLiteral("%1「%2」的「%3」含有控制字元, 無法儲存!").arg(noun, party, name);
}

QString olderReceiptCustomer() {
    return olderPartyName(QStringLiteral("收款銷帳資料"), QStringLiteral("銷帳單號"), firstReceipt(),
                          QStringLiteral("客戶資料"), QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"),
                          QStringLiteral("客戶"));
}

// Row `number` of `document` holds a cheque not cashed yet, due on 1140101.
void chequeDue(const QString& document, const QString& key, const QString& number) {
    db::exec(
        QStringLiteral(R"(UPDATE %1 SET "支票金額" = 100, "到期日" = '1140101', "已兌現" = '' WHERE %2 = ?)")
            .arg(db::ident(document), db::ident(key)),
        {number});
}

QString orderFieldMessage(const QString& caption) {
    return QStringLiteral("訂單「%1」的「%2」含有控制字元, 無法儲存!").arg(kOrder, caption);
}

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

void saveOrder(const std::function<void(orders::OrderSaveRequest&)>& change = {}) {
    orders::LoadedOrder o = *orders::LoadOrderRecord(kOrder, {});
    orders::OrderSaveRequest r = testsupport::orderUpdateFrom(o, kAdmin);
    if (change) change(r);
    orders::SaveOrderRecord(r);
}

// The first line of the open-order list of `kOrder`, as the window fills the sheet with it.
template <class Row> Row rowOf(const QVector<Row>& rows, int orderColumn) {
    for (const Row& r : rows)
        if (r.value(orderColumn - 1) == kOrder) return r;
    return {};
}

// One copy: what the older release left (returning the refusal the clerk must see), and the save
// of the window that copies it.
struct Copy {
    const char* name;
    std::function<QString()> plant;
    std::function<void()> save;
};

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
             olderOrder(QStringLiteral("開數1"));
             return orderFieldMessage(QStringLiteral("印刷尺寸"));
         },
         [] { price({}, true); }},
        {"批價: 客戶單價資料.客戶簡稱 from the customer",
         [] {
             olderOrder();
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
             orders::ExtraLine line(k.columns.size(), QStringLiteral("1"));
             line[orders::ExtraColumnIndex(k, QStringLiteral("內容"))] = QStringLiteral("打孔");
             line[orders::ExtraColumnIndex(k, QStringLiteral("單位"))] = QStringLiteral("張");
             orders::SaveExtraCharges(orders::ExtraCharges::Rotary, kOrder, {line}, QStringLiteral("1140110"),
                                      kAdmin);
         }},
        {"加工資料: the voucher's description from the customer",
         [] {
             olderOrder();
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
             saveOrder(
                 [](orders::OrderSaveRequest& r) { r.write.fields.完工日期 = QStringLiteral("1140110"); });
         }},
        {"訂單: the vouchers it keeps, their descriptions from the customer",
         [] {
             olderOrder();
             asOlderRelease(
                 QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = '1140110' WHERE "訂單單號" = ?)"),
                 {kOrder});
             orders::PostOrderVouchers(kOrder, QStringLiteral("1140110"));
             return olderCustomerName(customer());
         },
         [] { saveOrder(); }},
        {"訂單: the paper issue's 類別 from the order's 紙品類別",
         [] {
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
             QVERIFY(!row.isEmpty());
             production::ScheduleSave s;
             s.date = s.today = QStringLiteral("1140105");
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
             const QString code = accounting::ReadVoucher(id)->lines[0][accounting::DebitCode];
             keepsOlderText(QStringLiteral("會計科目資料"), QStringLiteral("科目名稱"),
                            QStringLiteral("會計科目"), code);
             return QStringLiteral("會計科目「%1」的「科目名稱」含有控制字元, 無法儲存!").arg(code);
         },
         [] { textentries::saveFirstVoucherAgain(); }},
        {"支票兌現: the voucher's description from the receipt's customer",
         [] {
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
             asOlderRelease(QStringLiteral(R"(UPDATE "收款銷帳資料" SET "支票金額" = 100, "到期日" = ?,
                                              "已兌現" = '' WHERE "銷帳單號" = ?)"),
                            {older(QStringLiteral("1140101")), number});
             return QStringLiteral("收款單「%1」的「到期日」含有控制字元, 無法儲存!").arg(number);
         },
         [] { accounting::CashCheques(QStringLiteral("1140131")); }},
        {"收款: the voucher's description from the customer", olderReceiptCustomer,
         [] {
             const billing::Receipt loaded = *billing::LoadReceipt(firstReceipt());
             billing::SaveReceipt({loaded, loaded.number, {}, loaded});
         }},
        {"付款: the voucher's description from the vendor",
         [] {
             return olderPartyName(QStringLiteral("付款銷帳資料"), QStringLiteral("付款單號"), firstPayment(),
                                   QStringLiteral("廠商資料"), QStringLiteral("廠商代號"),
                                   QStringLiteral("廠商簡稱"), QStringLiteral("廠商"));
         },
         [] {
             const payables::Payment loaded = *payables::LoadPayment(firstPayment());
             payables::SavePayment({loaded, loaded.number, {}, loaded});
         }},
        {"採購: the voucher's description from the vendor",
         [] {
             return olderPartyName(QStringLiteral("材料入庫資料"), QStringLiteral("入庫單號"),
                                   firstPurchase(), QStringLiteral("廠商資料"), QStringLiteral("廠商代號"),
                                   QStringLiteral("廠商簡稱"), QStringLiteral("廠商"));
         },
         [] {
             const stock::purchases::Purchase loaded = *stock::purchases::LoadPurchase(firstPurchase());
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
             const payroll::PayRecord loaded = *payroll::ReadPayRecord(number);
             // The pay window shows the employee's name as the employee master holds it.
             const QString name =
                 db::scalar(QStringLiteral(R"(SELECT "員工姓名" FROM "員工資料" WHERE "員工代號" = ?)"),
                            {loaded.value(QStringLiteral("員工代號"))})
                     .toString();
             payroll::SavePayRecord(loaded, name, number, &loaded);
         }},
    };
    return all;
}

// Every row of every permanent table, as texts.
QStringList everyRow() {
    QStringList out;
    for (const QString& t : db::registry().tableNames()) {
        QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM ") + db::ident(t));
        const int n = q.record().count();
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < n; ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            rows << t + u':' + cells.join(u'|');
        }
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
    for (int i = 0; i < copies().size(); ++i)
        QTest::newRow(copies()[i].name) << i;
}

void CopiedTextsTest::refusedWhereTheClerkMendsIt() {
    QFETCH(int, copy);
    QVERIFY(openSmallShop());
    const Copy& c = copies()[copy];
    const QString message = c.plant();
    const QStringList before = everyRow();
    QString refusal;
    try {
        c.save();
        if (QTest::currentTestFailed()) return;
    } catch (const db::Error& e) {
        refusal = e.text();
    }
    QCOMPARE(refusal, message);
    QVERIFY2(everyRow() == before, "the refused save wrote");
}

ZANTHE_TEST_CLASS(CopiedTextsTest)
#include "copied_texts_test.moc"
