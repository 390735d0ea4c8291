// Every rule that works a figure out gives the decimal arithmetic of its inputs to the last
// digit, at the largest inputs their boxes and cells take: 99999999 × 99999999 is
// 9999999800000001, which no double holds (it reads 9999999800000000). Each window shows,
// stores and names in its refusals what its rule gives; the walk of the worked-out figures
// (worked_out_figures.h) holds the windows to it at the same inputs.

#include "billing/allowance_store.h"
#include "core/money.h"
#include "invoices/invoice_store.h"
#include "invoices/register_store.h"
#include "orders/contract_job_store.h"
#include "orders/extra_charges_store.h"
#include "orders/order_quantities.h"
#include "orders/pricing_store.h"
#include "payroll/pay_rules.h"
#include "production/press_report_rules.h"
#include "quotes/quote_store.h"
#include "stock/purchase_store.h"
#include "testmain.h"

#include <QTest>
#include <functional>

namespace {

using core::Exact;

// Reads a decimal text straight into an Exact. Inputs such as 9999999800000001 have to come this
// way: they lie above 2^53, where doubles are two apart, so an odd one written as a double would
// be rounded before the rule ever saw it.
Exact n(const char* text) {
    return Exact::leading(QString::fromLatin1(text));
}

// `exact` is kept as text because no built-in number type holds all the expected figures; the
// longest has 41 digits. `figure` is a callback, so a rule is worked out only when its own test
// row runs.
struct Rule {
    const char* name;
    std::function<QString()> figure;
    const char* exact;
};

// The expected figures also pin down the rounding. 9999999800000001 with 5 % tax is
// 10499999790000001.05 and gives 10499999790000001; divided by 1.05 it is 9523809333333334.28… and
// gives 9523809333333334. Divided by 7 forms it keeps three decimals, 1428571400000000.143, while
// 0 forms leaves the product undivided. The figure past 128 bits works out to …001.9 and has to
// end in 2, so cutting off the fraction would fail.
const QList<Rule>& rules() {
    static const QList<Rule> table = [] {
        // Both are whole numbers well below 2^53, so a double holds them exactly; only their
        // products need more digits than it has.
        const double eight = 99999999, ten = 9999999999;
        payroll::PayRates rates;
        rates.daily = eight;
        // The same inputs as the "printing work" row, so both rules must give one figure: 99999999
        // × 99999999 × 99 × (4 + 4) × 0.95 = 7523999849520000752.4, shown as 7523999849520000752.
        production::PressRowFigures press;
        press.unit = QStringLiteral("令");
        press.price = eight;
        press.quantity = eight;
        press.forms = 99;
        press.front = press.back = 4;
        press.rate = 95;
        QList<Rule> t;
        // clang-format off
        t << Rule{"quotation line", [=] { return quotes::LineAmount(eight, eight).text(); }, "9999999800000001"}
          << Rule{"quotation deal total", [=] { return quotes::DealTotal(eight, 99999999999).text(); }, "9999999899900000001"}
          << Rule{"quotation total of the subtotal", [] { return quotes::TotalsFromSubtotal(n("9999999800000001"), 5).總計.text(); }, "10499999790000001"}
          << Rule{"quotation total of subtotal and tax", [] { return quotes::TotalOfSubtotalAndTax(n("9999999999999999"), n("2")).text(); }, "10000000000000001"}
          << Rule{"invoice line", [=] { return invoices::LineAmount(eight, eight).text(); }, "9999999800000001"}
          << Rule{"invoice total", [] { return invoices::ComputeInvoiceTotals(QStringLiteral("應稅"), false, n("9999999800000001")).total.text(); }, "10499999790000001"}
          << Rule{"invoice net, tax included", [] { return invoices::ComputeInvoiceTotals(QStringLiteral("應稅"), true, n("9999999800000001")).net.text(); }, "9523809333333334"}
          << Rule{"register total", [] { return invoices::TotalOf(n("9999999999"), n("999999999999999")).text(); }, "1000009999999998"}
          << Rule{"contract job subtotal", [] { return orders::ContractJobAmount(n("99999999"), n("99999999")).text(); }, "9999999800000001"}
          << Rule{"purchase line", [] { return stock::purchases::PurchaseLineSubtotal(n("9999999999"), n("9999999999")).text(); }, "99999999980000000001"}
          << Rule{"allowance line", [] { return billing::CertificateLineAmount(n("99999999"), n("99999999.99")).text(); }, "9999999899000000.01"}
          << Rule{"另收1 line", [] { return orders::ExtraLineAmount(orders::ExtraCharges::Receipts, {"x", "9999999999", "", "9999999999", ""}, 100); }, "99999999980000000001"}
          << Rule{"另收2 line", [] { return orders::ExtraLineAmount(orders::ExtraCharges::Rotary, {"x", "1", "0", "", "9999999999", "", "9999999999", ""}, 100); }, "99999999980000000001"}
          << Rule{"printing work", [=] { return orders::PriceAmount({"4", "4", 99, eight, eight, QStringLiteral("令"), 95}).text(); }, "7523999849520000752"}
          << Rule{"printing work past 128 bits", [=] { return orders::PriceAmount({"9999999999", "9999999999", ten, ten, ten, {}, 95}).text(); }, "18999999992400000001139999999924000000002"}
          << Rule{"press report charge", [=] { return production::PressRowCharge(press).text(); }, "7523999849520000752"}
          << Rule{"charged quantity in 車", [=] { return *orders::OrderQuantityInUnit(QStringLiteral("車"), {eight, eight, 0}, {}); }, "9999999800000001"}
          << Rule{"charged quantity per form", [=] { return *orders::OrderQuantityInUnit(QStringLiteral("車"), {eight, eight, 7}, {}); }, "1428571400000000.143"}
          << Rule{"finished quantity in 車", [] { return orders::ConvertFinishedQuantity(QStringLiteral("車"), {"99999999", "", "99999999", ""}, {})->quantity; }, "9999999800000001"}
          << Rule{"overtime pay", [=] { return payroll::RatedAmount(eight, eight).text(); }, "9999999800000001"}
          << Rule{"daily base pay", [=] { return payroll::BasePay(QStringLiteral("日薪"), eight, rates).text(); }, "9999999800000001"};
        // clang-format on
        return t;
    }();
    return table;
}

} // namespace

// The class is declared in a source file, so its Q_OBJECT code comes from the .moc included at the
// end; without that include the test does not link.
class WorkedOutExactTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void largestInputs_data() {
        // The column carries an index into rules() and not the rule, since a test column needs a
        // type known to Qt's meta-type system and int already is one.
        QTest::addColumn<int>("rule");
        for (int i = 0; i < rules().size(); ++i)
            QTest::newRow(rules().at(i).name) << i;
    }
    void largestInputs() {
        QFETCH(int, rule);
        // Compared as texts, digit by digit. Compared as doubles, 9999999800000001 and
        // 9999999800000000 would count as equal and the lost digit would pass.
        QCOMPARE(rules().at(rule).figure(), QString::fromUtf8(rules().at(rule).exact));
    }
};

ZANTHE_TEST_CLASS(WorkedOutExactTest)
#include "worked_out_exact_test.moc"
