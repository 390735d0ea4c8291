// The empty side of an automatic voucher's line, document by document: its
// amount stays empty, except where the document's voucher writes "0"
// (receipts, vendor payments).

#include "billing/receipt_store.h"
#include "core/rocdate.h"
#include "orders/contract_job_store.h"
#include "orders/extra_charges_store.h"
#include "orders/pricing_store.h"
#include "payables/payment_store.h"
#include "stock/purchase_store.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include "../billing/receipt_fixtures.h"
#include "../payables/fixtures.h"

#include <QMap>
#include <QSqlQuery>
#include <QTest>
#include <functional>

using testsupport::insertRow;

namespace {

// Each data row names one kind of document; the test seeds the shared customer, vendor and order,
// runs the matching save function, then reads every journal line back as text and compares the
// list with the row's. The save functions take no arguments, so the numbers in their bodies are
// what the expected strings are worked out from. The contract job, pricing and extra charges are
// saved on the order kNo, while the other three add their own stock, order or purchase rows first.
const QString kNo = QStringLiteral("11401001");
// 10 January 2025 in the ROC calendar (2025 - 1911 = 114), the same day that init() sets as today.
const QString kFinished = QStringLiteral("1140110");
const orders::OrderLockInputs kAdmin{"0", "0", "admin", ""};

// Customer C1 and vendor V1 at 5 %, and C1's order finished on kFinished.
void customerAndVendor() {
    testsupport::loadTestChart();
    receiptfixtures::customer(QStringLiteral("C1"), QStringLiteral("甲"), 5);
    payables_fixtures::namedVendor(QStringLiteral("V1"), QStringLiteral("甲廠"), 5);
    insertRow(QStringLiteral("訂單作業"), {"訂單單號", "客戶代號", "完工日期", "印工批價"},
              QVariantList{kNo, "C1", kFinished, "N"});
}

// At C1's 5 %, 1000 bears 50 of tax, so the voucher expected is 1050 against 1000 and 50.
void pricing() {
    orders::PricingFields f;
    f.印工小計 = QStringLiteral("1000");
    f.請款年月 = QStringLiteral("11401");
    orders::SaveOrderPricing({kNo, f, kFinished, false, kAdmin, false, nullptr});
}

void extraCharges() {
    const orders::ExtraChargesKind& k = orders::ExtraChargesOf(orders::ExtraCharges::Receipts);
    // The line is sized from the kind's columns and filled by column name, so the cells land
    // correctly whatever order the columns are in.
    orders::ExtraLine line(k.columns.size());
    line[orders::ExtraColumnIndex(k, QStringLiteral("內容"))] = QStringLiteral("運費");
    line[orders::ExtraColumnIndex(k, QStringLiteral("數量"))] = QStringLiteral("1");
    line[orders::ExtraColumnIndex(k, QStringLiteral("單價"))] = QStringLiteral("1000");
    line[orders::ExtraColumnIndex(k, QStringLiteral("小計"))] = QStringLiteral("1000");
    orders::SaveExtraCharges(orders::ExtraCharges::Receipts, kNo, {line}, kFinished, kAdmin);
}

void contractJob() {
    orders::ContractJobHeader h;
    h.subtotal = QStringLiteral("1000");
    h.billingMonth = QStringLiteral("11401");
    // The values are positional, so they must follow the order of ContractJobLine's members. The
    // header's 1000 is the customer's side and this line's 1000 is V1's; each gives a voucher of
    // its own.
    const orders::ContractJobLine line{{},
                                       QStringLiteral("裝訂"),
                                       QStringLiteral("1"),
                                       {},
                                       QStringLiteral("1000"),
                                       QStringLiteral("1000"),
                                       QStringLiteral("V1"),
                                       QStringLiteral("甲廠"),
                                       QStringLiteral("11401")};
    orders::SaveContractJob(kNo, h, {line}, kAdmin, nullptr);
}

void purchase() {
    insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "庫存數量"},
              QStringList{"A", "紙", "100"});
    stock::purchases::Purchase p;
    p.number = QStringLiteral("114011001");
    p.date = kFinished;
    p.vendor = QStringLiteral("V1");
    p.vendorName = QStringLiteral("甲廠");
    p.billingMonth = QStringLiteral("11401");
    p.debitCode = QStringLiteral("5201");
    p.creditCode = QStringLiteral("2201");
    // 10 at 100 makes 1000, and V1's 5 % adds the 50 expected on the second line.
    p.lines.push_back({QStringLiteral("A"), QStringLiteral("紙"), QStringLiteral("10"), QStringLiteral("張"),
                       QStringLiteral("100"), QStringLiteral("1000")});
    stock::purchases::PurchaseSave how;
    how.kind = stock::purchases::SaveKind::New;
    stock::purchases::SavePurchase(p, how);
}

// 300 in cash and 500 by cheque, written off the month's 800.
void receipt() {
    // A rate of 0 keeps tax out of the sum, so the order's 800 is exactly 300 + 500.
    receiptfixtures::customer(QStringLiteral("C2"), QStringLiteral("乙"), 0);
    receiptfixtures::pricedOrder(QStringLiteral("11401002"), QStringLiteral("C2"), QStringLiteral("11401"),
                                 {800});
    billing::ReceiptSave s;
    s.receipt.customer = QStringLiteral("C2");
    s.receipt.date = kFinished;
    s.receipt.cash = 300;
    s.receipt.cheque = 500;
    // The order must already be priced here: the open months are read from the database, and
    // lines[0] needs at least one of them.
    s.receipt.lines = billing::OpenMonths(QStringLiteral("C2"), QStringLiteral("11401"));
    s.receipt.lines[0].applied = 800;
    // The receipt carries the very number that was proposed. For kFinished the test expects
    // 1140110001, the date followed by 001.
    s.receipt.number = s.proposedNumber = billing::ProposeReceiptNumber(kFinished);
    billing::SaveReceipt(s);
}

void payment() {
    payables_fixtures::purchase(QStringLiteral("P1"), QStringLiteral("V1"), QStringLiteral("11401"), 800, 0);
    payables::PaymentSave s;
    // No date is passed in, yet the voucher expected is 付1140110001, so this number rests on the
    // day set in init().
    s.payment.number = s.proposedNumber = payables::NewPaymentNumber();
    s.payment.vendor = QStringLiteral("V1");
    s.payment.date = kFinished;
    s.payment.cash = 300;
    s.payment.cheque = 500;
    s.payment.lines = payables::OpenPaymentMonths(QStringLiteral("V1"), QStringLiteral("11401"));
    s.payment.lines[0].applied = 800;
    payables::SavePayment(s);
}

// Each line of the journal as "key NO: debit amount / credit amount", as stored.
QStringList storedAmounts() {
    // The sort fixes the order of the list, which matters most for the contract job with its two
    // vouchers.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT h."單號", d."NO", d."借方金額", d."貸方金額"
        FROM "轉帳傳票作業" h JOIN "轉帳傳票作業明細" d ON d."ID" = h."ID" ORDER BY h."單號", d."NO")"));
    QStringList out;
    // A NULL amount and an empty one both print as nothing, whereas a stored 0 prints as "0"; that
    // is the difference the test looks for.
    while (q.next())
        out << QStringLiteral("%1 %2: %3 / %4")
                   .arg(db::text(q, 0), db::text(q, 1), q.value(2).toString(), q.value(3).toString());
    return out;
}

} // namespace

class VoucherSidesTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() and cleanup() around every data row, so each document is saved under
    // the same date.
    void init() {
        DbTestCase::init();
        core::setTodayForTests(QDate(2025, 1, 10));
    }
    void cleanup() {
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }
    // Qt Test pairs this with emptySideAmount() by the _data suffix, so the two names must change
    // together.
    void emptySideAmount_data();
    void emptySideAmount();
};

void VoucherSidesTest::emptySideAmount_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("pricing: the tax line")
        << "pricing" << QStringList{"銷11401001 1: 1050 / 1000", "銷11401001 2:  / 50"};
    QTest::newRow("extra charges: the tax line")
        << "extraCharges" << QStringList{"另收11401001 1: 1050 / 1000", "另收11401001 2:  / 50"};
    // Tax falls on the debit side of the vendor's voucher and on the credit side of the
    // customer's, so this row covers an empty amount on either side.
    QTest::newRow("contract job: both tax lines")
        << "contractJob"
        << QStringList{"加工11401001 1: 1000 / 1050", "加工11401001 2: 50 / ", "頭手11401001 1: 1050 / 1000",
                       "頭手11401001 2:  / 50"};
    QTest::newRow("purchase: the tax line")
        << "purchase" << QStringList{"進114011001 1: 1000 / 1050", "進114011001 2: 50 / "};
    // The first line sets the 300 cash against the whole 800, which leaves nothing to credit
    // beside the 500 cheque.
    QTest::newRow("receipt: the cheque line keeps 0")
        << "receipt" << QStringList{"收1140110001 1: 300 / 800", "收1140110001 2: 500 / 0"};
    QTest::newRow("payment: the cheque line keeps 0")
        << "payment" << QStringList{"付1140110001 1: 800 / 300", "付1140110001 2: 0 / 500"};
}

void VoucherSidesTest::emptySideAmount() {
    QFETCH(QString, document);
    QFETCH(QStringList, lines);
    // The keys must match the names in the data rows: value() returns an empty function for an
    // unknown key, and calling that throws std::bad_function_call.
    const QMap<QString, std::function<void()>> saves{
        {"pricing", pricing},   {"extraCharges", extraCharges}, {"contractJob", contractJob},
        {"purchase", purchase}, {"receipt", receipt},           {"payment", payment}};
    customerAndVendor();
    saves.value(document)();
    QCOMPARE(storedAmounts(), lines);
}

// As the Q_OBJECT class is defined in a .cpp file, moc's output has to be included below it.
ZANTHE_TEST_CLASS(VoucherSidesTest)
#include "voucher_sides_test.moc"
