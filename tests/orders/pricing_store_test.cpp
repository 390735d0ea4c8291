// Printing-work pricing: conversion, bands, the amount, and the one save.

#include "accounting/posting.h"
#include "core/money.h"
#include "db/db.h"
#include "orders/pricing_store.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using orders::OrderLockInputs;
using orders::PricingFields;

namespace {

// Checks order pricing against a test database in two steps. The first class feeds single values
// to the pricing rules: unit conversion, quantity bands, the amount, the discount percent and the
// billing month. The second starts each case from customer C1 and order A1, runs the save or the
// automatic pricing, then reads the tables and the posted voucher back. The helpers insert the
// rows and build the save request, so a case states little more than the values it varies.
// Expected texts such as 型錄, 菊8K and C1印刷 come from these helpers, so a change there reaches many
// cases.
const QString kReams = QStringLiteral("令") + QChar(0x3000) + QStringLiteral("數");

// The tax rate is a QVariant so that a case can store a number or NULL. The short name is the code
// plus 印刷, which the voucher description in writesEveryTable expects.
void storeCustomer(const QString& code, const QVariant& taxRate, const QString& discount,
                   const QString& closingDay = QStringLiteral("31")) {
    testsupport::insertRow(QStringLiteral("客戶資料"),
                           {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"),
                            QStringLiteral("發票稅率"), QStringLiteral("現金折扣率"),
                            QStringLiteral("結帳日")},
                           QVariantList{code, code + QStringLiteral("印刷"), taxRate, discount, closingDay});
}

// 印工小計 is left unset, so the order starts unpriced. An empty audit text means the order is not
// audited; "V" marks it audited.
void storeOrder(const QString& no, const QString& customer, const QString& audit = {}) {
    testsupport::insertRow(QStringLiteral("訂單作業"),
                           {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"),
                            QStringLiteral("印件名稱1"), QStringLiteral("開數1"), QStringLiteral("審單")},
                           QVariantList{no, customer, QStringLiteral("型錄"), QStringLiteral("菊8K"), audit});
}

// Bounds and price are passed as text so that a case can store an empty one, which the band lookup
// treats differently from 0.
void storeBand(const QString& customer, const QString& size, const QString& kind, const QString& from,
               const QString& to, const QString& price, int seq) {
    testsupport::insertRow(QStringLiteral("客戶單價明細"),
                           {QStringLiteral("客戶代號"), QStringLiteral("印刷尺寸"), QStringLiteral("種類"),
                            QStringLiteral("數量1"), QStringLiteral("數量2"), QStringLiteral("單價"),
                            QStringLiteral("序")},
                           QVariantList{customer, size, kind, from, to, price, seq});
}

// The amount is not worked out from the other fields: 4 colours × 2 × 5 × 300 would be 12000,
// while the cases pass 1000 or 1001. The save stores the amount it is given, so both can be chosen
// freely.
PricingFields fields(const QString& amount, const QString& price = QStringLiteral("300"),
                     const QString& quantity = QStringLiteral("5"),
                     const QString& month = QStringLiteral("11512")) {
    PricingFields f;
    f.正色 = QStringLiteral("4");
    f.反色 = QStringLiteral("0");
    f.台數 = QStringLiteral("2");
    f.計價數量1 = quantity;
    f.計價數量2 = QStringLiteral("千車");
    f.單價 = price;
    f.印工小計 = amount;
    f.請款年月 = month;
    f.發票號碼 = QStringLiteral("AB12345678");
    f.原台數 = QStringLiteral("2");
    f.顯示原台數 = QStringLiteral("0");
    return f;
}

// The values are positional and must follow the member order of PricingSave. Writing the price
// back is switched on here; writeBack turns it off for one row.
orders::PricingSave pricing(const QString& no, const PricingFields& f,
                            const QString& date = QStringLiteral("1151217")) {
    return {no, f, date, true, OrderLockInputs{"0", "0", "admin", ""}, false};
}

// NULL and empty text both come back as "", so a query that must tell them apart needs its own
// COALESCE, as in snapshot.
QString scalarText(const QString& sql, const QVariantList& args = {}) {
    return db::scalar(sql, args).toString().trimmed();
}

// A table name cannot be bound as a parameter, so it is quoted through db::ident and put into the
// text.
int count(const QString& table) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(table))).toInt();
}

// What a save can touch, as one text, to compare before and after.
QString snapshot() {
    // Tables are compared by row count, and only the amount of A1 by value. A row updated in place
    // in another table leaves this text the same, so a case that cares about such a value reads it
    // separately.
    QStringList parts;
    for (const char* t : {"訂單作業", "訂單印工", "請款明細表", "請款銷帳單", "客戶單價資料", "客戶單價明細",
                          "轉帳傳票作業", "轉帳傳票作業明細"})
        parts << QString::fromUtf8(t) + u'=' + QString::number(count(QString::fromUtf8(t)));
    // -1 stands for a NULL amount, so an unpriced order differs from one priced at 0.
    parts << scalarText(
        QStringLiteral(R"(SELECT COALESCE("印工小計", -1) FROM "訂單作業" WHERE "訂單單號" = 'A1')"));
    return parts.join(u';');
}

} // namespace

// Qt runs each test slot once per row of the _data slot with the same name. Only bands needs
// stored rows; the other slots pass plain values to the rules.
class PricingRulesTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // 千車 is sheets × pieces ÷ 1000, 車 is sheets × pieces, and 令 is sheets ÷ 500 without the
    // pieces. The result is then divided by 台數, unless that is below 1.
    void conversion_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("sheets");
        QTest::addColumn<double>("pieces");
        QTest::addColumn<double>("forms");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // 12345 × 2 ÷ 1000 = 24.69, and ÷ 3 = 8.23, so two and three places give the same text.
        QTest::newRow("千車 ÷ 台數 3, 0.00") << "千車" << 12345.0 << 2.0 << 3.0 << "0.00"
                                             << "8.23";
        QTest::newRow("千車 ÷ 台數 3, 0.000") << "千車" << 12345.0 << 2.0 << 3.0 << "0.000"
                                              << "8.23";
        QTest::newRow("千車 台數 1 divides") << "千車" << 12345.0 << 2.0 << 1.0 << "0.000"
                                             << "24.69";
        // 1005 ÷ 1000 is 1.005, which a double holds slightly below the half. Expecting 1.01 means
        // the rounding must allow for that and not cut down to 1.00.
        QTest::newRow("千車 halves away, 0.00") << "千車" << 1005.0 << 1.0 << 0.0 << "0.00"
                                                << "1.01";
        QTest::newRow("千車 three places kept") << "千車" << 1005.0 << 1.0 << 0.0 << "0.000"
                                                << "1.005";
        // 1000 sheets ÷ 500 = 2. Pieces are 0 here, which would make the result 0 if 令 multiplied
        // by them.
        QTest::newRow("令 empty 台數") << "令" << 1000.0 << 0.0 << 0.0 << "0.00"
                                       << "2";
        QTest::newRow("令 台數 2.5") << "令" << 1000.0 << 0.0 << 2.5 << "0.00"
                                     << "0.8";
        // 2500 × 4 = 10000; dividing by 0.5 would double it, so a 台數 below 1 is left out.
        QTest::newRow("車 台數 below 1") << "車" << 2500.0 << 4.0 << 0.5 << "0.00"
                                         << "10000";
        // 10000 ÷ 3 keeps three places although the format asks for two: the format does not
        // govern 車.
        QTest::newRow("車 台數 above 1") << "車" << 2500.0 << 4.0 << 3.0 << "0.00"
                                         << "3333.333";
        // 千 is not one of the three units, so there is no value at all, rather than 0.
        QTest::newRow("no unit") << "千" << 2500.0 << 4.0 << 3.0 << "0.00"
                                 << "-";
    }
    void conversion() {
        QFETCH(QString, unit);
        QFETCH(double, sheets);
        QFETCH(double, pieces);
        QFETCH(double, forms);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        const auto q = orders::OrderQuantityInUnit(unit, {sheets, pieces, forms}, format);
        // "-" stands for an empty optional; no converted number can produce that text.
        QCOMPARE(q.value_or(QStringLiteral("-")), expected);
    }

    void kinds() {
        // Each unit must survive the trip to its price kind and back, because orders and bands
        // store the kind while the pricing fields store the unit.
        for (const char* u : {"千車", "令", "車"})
            QCOMPARE(orders::UnitOfPriceKind(orders::PriceKindOfUnit(QString::fromUtf8(u))),
                     QString::fromUtf8(u));
        // The kind for 令 has the full-width space U+3000 inside it. kReams builds it from the code
        // point because the character is hard to tell from an ordinary space in source text.
        QCOMPARE(orders::PriceKindOfUnit(QStringLiteral("令")), kReams);
        QCOMPARE(orders::UnitOfPriceKind(QStringLiteral("令 數")),
                 QString()); // an ASCII space is another kind
    }

    void bands_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("expected");
        QTest::newRow("inside the first band") << "C1"
                                               << "千車計" << 500.0 << "300";
        // Both bounds are inclusive, so 1000 lies in 0-1000 and in 1000-5000. The line with 序 1
        // wins, giving 300.
        QTest::newRow("on the touching bound: first by 序") << "C1"
                                                            << "千車計" << 1000.0 << "300";
        QTest::newRow("upper bound of the second") << "C1"
                                                   << "千車計" << 5000.0 << "250";
        // 6000 is above both bands of C1, so the lookup goes on to customer 0000, the standard
        // list, and finds 200.
        QTest::newRow("above every band: standard list") << "C1"
                                                         << "千車計" << 6000.0 << "200";
        // An empty upper bound is not an open end. If it were, C2 would get 999; instead the
        // lookup falls through to the standard 200.
        QTest::newRow("empty upper bound matches nothing") << "C2"
                                                           << "千車計" << 10.0 << "200";
        // A matching line with an empty price ends the search with 0. Callers must therefore tell
        // a price of 0 from no price.
        QTest::newRow("a line priced empty is 0, not none") << "C1"
                                                            << "車" << 10.0 << "0";
        QTest::newRow("kind compared exactly") << "C1"
                                               << "令 數" << 10.0 << "none";
        // The kind exists only in the standard list, for 0 to 100, so 99999 matches nothing.
        QTest::newRow("no line anywhere") << "C1"
                                          << "令　數" << 99999.0 << "none";
    }
    void bands() {
        QFETCH(QString, customer);
        QFETCH(QString, kind);
        QFETCH(double, quantity);
        QFETCH(QString, expected);
        // The band with 序 2 is stored before the one with 序 1, so a lookup that followed insertion
        // order would fail the touching-bound case.
        storeBand("C1", "菊8K", "千車計", "1000", "5000", "250", 2);
        storeBand("C1", "菊8K", "千車計", "0", "1000", "300", 1);
        storeBand("C1", "菊8K", "車", "0", "100", "", 3);
        storeBand("C2", "菊8K", "千車計", "0", "", "999", 1);
        storeBand("0000", "菊8K", "千車計", "0", "99999", "200", 1);
        storeBand("0000", "菊8K", kReams, "0", "100", "800", 2);
        const auto p = orders::PriceByQuantityBand(customer, kind, quantity, QStringLiteral("菊8K"));
        QCOMPARE(p ? QString::number(*p) : QStringLiteral("none"), expected);
    }

    // The amount is colours × 台數 × quantity × price × percent ÷ 100, with a further ÷ 1000 for 車.
    // Factors below 1 are left out, not multiplied, and the result is rounded to a whole number.
    void amount_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::addColumn<double>("forms");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("expected");
        // (4 + 0) × 2 × 5 × 300 = 12000.
        QTest::newRow("all factors") << "4"
                                     << "0" << 2.0 << 5.0 << 300.0 << "千車" << 100.0 << 12000.0;
        // Colours typed as 0 and 0 drop out of the product: 2 × 5 × 300 = 3000.
        QTest::newRow("0 and 0 leave colours out") << "0"
                                                   << "0" << 2.0 << 5.0 << 300.0 << "千車" << 100.0 << 3000.0;
        // Two empty colours are not the same as 0 and 0: they make the whole amount 0. That is why
        // colours are passed as text and not as numbers.
        QTest::newRow("two empty colours give 0") << ""
                                                  << "" << 2.0 << 5.0 << 300.0 << "千車" << 100.0 << 0.0;
        // 0.8 and 0.5 are both skipped, which leaves (1 + 1) × 300 = 600.
        QTest::newRow("factors below 1 left out") << "1"
                                                  << "1" << 0.8 << 0.5 << 300.0 << "令" << 100.0 << 600.0;
        // 1 × 25000 × 120 ÷ 1000 = 3000; the 台數 of 0 is skipped.
        QTest::newRow("車 per thousand") << "1"
                                         << "0" << 0.0 << 25000.0 << 120.0 << "車" << 100.0 << 3000.0;
        QTest::newRow("discount 95 on 1000") << "1"
                                             << "0" << 0.0 << 0.0 << 1000.0 << "令" << 95.0 << 950.0;
        // 1234 × 0.95 = 1172.3, rounded to 1172.
        QTest::newRow("discount 95 on 1234") << "1"
                                             << "0" << 0.0 << 0.0 << 1234.0 << "令" << 95.0 << 1172.0;
        // Rounding takes two steps, first to two places and then to a whole number: 1234.496
        // becomes 1234.50 and then 1235. One step would give 1234.
        QTest::newRow("1234.496 goes up") << "1"
                                          << "0" << 0.0 << 0.0 << 1234.496 << "令" << 100.0 << 1235.0;
        QTest::newRow("1234.494 goes down") << "1"
                                            << "0" << 0.0 << 0.0 << 1234.494 << "令" << 100.0 << 1234.0;
        // 12.499 becomes 12.50 and then 13, by the same two steps.
        QTest::newRow("12.499 is 13") << "1"
                                      << "0" << 0.0 << 0.0 << 12.499 << "令" << 100.0 << 13.0;
        QTest::newRow("0.4 is 0") << "1"
                                  << "0" << 0.0 << 0.0 << 0.4 << "令" << 100.0 << 0.0;
    }
    void amount() {
        QFETCH(QString, front);
        QFETCH(QString, back);
        QFETCH(double, forms);
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(QString, unit);
        QFETCH(double, percent);
        QFETCH(double, expected);
        QCOMPARE(orders::PriceAmount({front, back, forms, quantity, price, unit, percent}).toDouble(),
                 expected);
    }

    // NULL, empty and blank all mean that no discount is stored, so the full 100 percent applies
    // and the amount is not wiped out.
    void pricePercent_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("expected");
        QTest::newRow("null") << QVariant() << 100.0;
        QTest::newRow("empty") << QVariant(QString()) << 100.0;
        QTest::newRow("blank") << QVariant(QStringLiteral("  ")) << 100.0;
        QTest::newRow("95") << QVariant(QStringLiteral("95")) << 95.0;
        QTest::newRow("100") << QVariant(QStringLiteral("100")) << 100.0;
    }
    void pricePercent() {
        QFETCH(QVariant, stored);
        QFETCH(double, expected);
        QCOMPARE(orders::PricePercentOf(stored), expected);
    }

    // A billing month is a three-digit year and a two-digit month. Only a four-digit text gets a
    // leading zero; an empty one is valid, so the month may be left out.
    void billingMonth_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("padded");
        QTest::addColumn<bool>("valid");
        QTest::newRow("four digits padded") << "9912"
                                            << "09912" << true;
        QTest::newRow("three digits stay") << "991"
                                           << "991" << false;
        QTest::newRow("month 13") << "10413"
                                  << "10413" << false;
        QTest::newRow("empty") << ""
                               << "" << true;
        QTest::newRow("good") << "11512"
                              << "11512" << true;
    }
    void billingMonth() {
        QFETCH(QString, typed);
        QFETCH(QString, padded);
        QFETCH(bool, valid);
        QCOMPARE(orders::PadBillingMonth(typed), padded);
        // Validity is asked of the padded text, so 9912 passes as 09912. The text as typed would
        // be one digit short.
        QCOMPARE(orders::BillingMonthValid(padded), valid);
    }
};

// Qt runs init before each slot and each data row, so every case starts from the same customer,
// the same unpriced order and the test chart of accounts.
class PricingSaveTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // Qt finds init by name and runs only this one, so the base version must be called by
        // hand. It comes first because the next lines already write to the database.
        testsupport::DbTestCase::init();
        testsupport::loadTestChart();
        // The 5 percent tax rate gives the vouchers below their second line.
        storeCustomer("C1", 5.0, "100");
        storeOrder("A1", "C1");
    }

    void writesEveryTable() {
        QVERIFY(orders::SaveOrderPricing(pricing("A1", fields("1001"))));
        QCOMPARE(scalarText(R"(SELECT "印工小計" FROM "訂單作業" WHERE "訂單單號" = 'A1')").toDouble(),
                 1001.0);
        QCOMPARE(scalarText(R"(SELECT "完工日期" FROM "訂單作業" WHERE "訂單單號" = 'A1')"),
                 QStringLiteral("1151217"));
        QCOMPARE(scalarText(R"(SELECT "計價數量2" || '/' || "單價" || '/' || "請款年月" || '/' || "發票號碼"
                               FROM "訂單印工" WHERE "訂單單號" = 'A1')"),
                 QStringLiteral("千車/300/11512/AB12345678"));
        // One joined text checks the whole billing line. The two colour counts appear as "4+0",
        // and 小計 is the saved amount.
        QCOMPARE(scalarText(
                     R"(SELECT "品名" || '|' || "列印順序" || '|' || "序" || '|' || "數量" || '|' || "正反色"
                                      || '|' || "台數" || '|' || "小計" FROM "請款明細表" WHERE "類別" = '訂單')"),
                 QStringLiteral("型錄|1|0|5|4+0|2|1001"));
        QCOMPARE(count("請款銷帳單"), 1);
        QCOMPARE(scalarText(R"(SELECT "請款年月" FROM "請款銷帳單" WHERE "客戶代號" = 'C1')"),
                 QStringLiteral("11512"));
        // No band covered 5: a band of that one quantity, numbered after the customer's lines.
        QCOMPARE(
            scalarText(
                R"(SELECT "數量1" || '-' || "數量2" || '@' || "單價" || '#' || "序" FROM "客戶單價明細")"),
            QStringLiteral("5-5@300#1"));
        QCOMPARE(count("客戶單價資料"), 1);

        // The voucher is looked up by 銷 plus the order number, the key that ties it to the order
        // across later saves.
        const auto v = accounting::ReadPostedVoucher(QStringLiteral("銷A1"));
        QVERIFY(v);
        // The voucher number is the pricing date 1151217 followed by a four-digit running number,
        // here 0001.
        QCOMPARE(v->id, QStringLiteral("11512170001"));
        QCOMPARE(v->lines.size(), 2);
        // Tax is 1001 × 5% = 50.05, rounded to 50. The debit is 1001 + 50 = 1051, matched by
        // credits of 1001 and 50 on two lines.
        QCOMPARE(v->lines[0].debit.amount, 1051.0);
        QCOMPARE(v->lines[0].credit.amount, 1001.0);
        QCOMPARE(v->lines[1].credit.amount, 50.0);
        QCOMPARE(v->lines[0].debit.description, QStringLiteral("A1,C1印刷,印工"));
    }

    // A second save updates the rows of the first instead of adding new ones. The voucher takes
    // the new date but keeps its number, although that number was formed from the first date.
    void secondSaveKeepsVoucherAndLine() {
        orders::SaveOrderPricing(pricing("A1", fields("1000")));
        const QString id = accounting::ReadPostedVoucher(QStringLiteral("銷A1"))->id;
        // Renaming the item between the saves shows that the billing line keeps its first name,
        // 型錄, while its amount moves to 2000.
        db::exec(R"(UPDATE "訂單作業" SET "印件名稱1" = '新名' WHERE "訂單單號" = 'A1')");
        orders::SaveOrderPricing(pricing("A1", fields("2000"), QStringLiteral("1151220")));
        const auto v = accounting::ReadPostedVoucher(QStringLiteral("銷A1"));
        QCOMPARE(v->id, id);
        QCOMPARE(v->date, QStringLiteral("1151220"));
        QCOMPARE(count("轉帳傳票作業"), 1);
        QCOMPARE(count("請款明細表"), 1);
        QCOMPARE(count("訂單印工"), 1);
        QCOMPARE(scalarText(R"(SELECT "品名" || '|' || "小計" FROM "請款明細表")"),
                 QStringLiteral("型錄|2000"));
    }

    void noVoucher_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("date");
        QTest::newRow("amount 0") << "0"
                                  << "1151217";
        QTest::newRow("empty date") << "1000"
                                    << "";
    }
    void noVoucher() {
        QFETCH(QString, amount);
        QFETCH(QString, date);
        // The first save posts a voucher, so the second has to remove it; without this the checks
        // would pass merely because none was ever made.
        orders::SaveOrderPricing(pricing("A1", fields("1000")));
        orders::SaveOrderPricing(pricing("A1", fields(amount), date));
        QVERIFY(!accounting::ReadPostedVoucher(QStringLiteral("銷A1")));
        QCOMPARE(count("轉帳傳票作業明細"), 0);
        // The billing line stays and takes the new amount, even 0. Only the voucher and its lines
        // go.
        QCOMPARE(scalarText(R"(SELECT "小計" FROM "請款明細表")"), amount);
    }

    void fractionalTotalBalances() {
        orders::SaveOrderPricing(pricing("A1", fields("1000.5")));
        const auto v = accounting::ReadPostedVoucher(QStringLiteral("銷A1"));
        double debit = 0, credit = 0;
        for (const auto& l : v->lines)
            debit += l.debit.amount, credit += l.credit.amount;
        // Tax on 1000.5 is 50.025 before rounding. The debit has to be the sum of the credits as
        // posted; a total rounded on its own could differ from them.
        QCOMPARE(debit, credit);
        QCOMPARE(v->lines[0].credit.amount, 1000.5);
    }

    void noTaxOneLine() {
        // With no tax rate there is no tax credit, so debit and credit of 1001 share a single
        // line.
        db::exec(R"(UPDATE "客戶資料" SET "發票稅率" = NULL)");
        orders::SaveOrderPricing(pricing("A1", fields("1001")));
        const auto v = accounting::ReadPostedVoucher(QStringLiteral("銷A1"));
        QCOMPARE(v->lines.size(), 1);
        QCOMPARE(v->lines[0].debit.amount, 1001.0);
    }

    void writeBack_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("enabled");
        // 3000 already lies in the stored band 1000-5000 at 250. Pricing this order at 300 must
        // not alter that band or add a second one.
        QTest::newRow("covered by another price") << "300"
                                                  << "3000" << true;
        // 6000 is outside the band, so only the price of 0 prevents a new line. The last row uses
        // the same quantity with a real price, leaving the switch as the only reason.
        QTest::newRow("price 0") << "0"
                                 << "6000" << true;
        QTest::newRow("switched off") << "300"
                                      << "6000" << false;
    }
    void writeBack() {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(bool, enabled);
        storeBand("C1", "菊8K", "千車計", "1000", "5000", "250", 4);
        auto save = pricing("A1", fields("900", price, quantity));
        save.writeBackPrice = enabled;
        orders::SaveOrderPricing(save);
        QCOMPARE(
            scalarText(
                R"(SELECT "數量1" || '-' || "數量2" || '@' || "單價" || '#' || "序" FROM "客戶單價明細")"),
            QStringLiteral("1000-5000@250#4"));
        // storeBand inserts just the detail line, so a header row here could only come from the
        // save.
        QCOMPARE(count("客戶單價資料"), 0);
    }

    void nextLineNumberIsNumeric() {
        // Sequence numbers 9 and 10 tell numeric from text order: as text "9" is the larger and
        // the next number would be 10 again. Quantity 5 lies outside both bands, so the save does
        // add a line, numbered 11.
        storeBand("C1", "菊8K", "千車計", "1000", "5000", "250", 9);
        storeBand("C1", "菊8K", "千車計", "6000", "7000", "250", 10);
        orders::SaveOrderPricing(pricing("A1", fields("1000")));
        QCOMPARE(scalarText(R"(SELECT MAX("序") FROM "客戶單價明細")").toInt(), 11);
    }

    void refusals_data() {
        QTest::addColumn<QString>("audit");
        QTest::addColumn<OrderLockInputs>("locks");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad month") << "" << OrderLockInputs{"0", "0", "", ""} << "11513"
                                   << "「請款年月」日期輸入錯誤!";
        // The user is the administrator, and the refusal still comes: this lock makes no exception
        // for that user.
        QTest::newRow("audited lock binds the administrator")
            << "V" << OrderLockInputs{"0", "1", "admin", ""} << "11512"
            << "此筆資料已審單, 故無法「修改」!";
        QTest::newRow("audited right") << "V" << OrderLockInputs{"0", "0", "", "000000001"} << "11512"
                                       << "您的權限無法修改已審單後的資料！";
        // An empty message means the save must go through.
        QTest::newRow("priced lock does not stop repricing")
            << "" << OrderLockInputs{"1", "0", "", "00000001"} << "11512"
            << "";
    }
    void refusals() {
        QFETCH(QString, audit);
        QFETCH(OrderLockInputs, locks);
        QFETCH(QString, month);
        QFETCH(QString, message);
        // The stored amount of 10 makes the order already priced, which the last row needs in
        // order to show that repricing is allowed.
        db::exec(R"(UPDATE "訂單作業" SET "審單" = ?, "印工小計" = 10 WHERE "訂單單號" = 'A1')", {audit});
        const QString before = snapshot();
        auto save = pricing("A1", fields("1000", "300", "5", month));
        save.locks = locks;
        QString shown;
        try {
            orders::SaveOrderPricing(save);
        } catch (const orders::PricingRefused& e) {
            shown = e.message();
        }
        QCOMPARE(shown, message);
        // The tables must be unchanged only after a refusal; the accepted row does change them.
        if (!message.isEmpty()) QCOMPARE(snapshot(), before);
    }

    // A failure at the last step (the posting) leaves every table as it was.
    void postingFailureRollsBack_data() {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("words");
        QTest::newRow("audited voucher") << "audit"
                                         << "已審單";
        QTest::newRow("missing sales account") << "chart"
                                               << "4101";
    }
    void postingFailureRollsBack() {
        QFETCH(QString, breakage);
        QFETCH(QString, words);
        // The first save creates the voucher, so the second must change an existing one and runs
        // into the breakage at that point.
        orders::SaveOrderPricing(pricing("A1", fields("1000")));
        if (breakage == u"audit")
            db::exec(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V')");
        else
            db::exec(R"(DELETE FROM "會計科目資料" WHERE "會計科目" = '4101')");
        // Taken after the breakage, so the comparison covers only what the failing save does.
        const QString before = snapshot();
        // Repricing updates the billing line in place, which the row counts in snapshot would not
        // show, so its amount is compared on its own.
        const QString billed = scalarText(R"(SELECT "小計" FROM "請款明細表")");
        QString shown;
        try {
            orders::SaveOrderPricing(pricing("A1", fields("2000"), QStringLiteral("1151231")));
        } catch (const accounting::PostingRefused& e) {
            shown = e.message();
        }
        // If nothing is thrown, shown stays empty and this check fails, so a save that wrongly
        // succeeds is caught too.
        QVERIFY2(shown.contains(words), qPrintable(shown));
        QCOMPARE(snapshot(), before);
        QCOMPARE(scalarText(R"(SELECT "小計" FROM "請款明細表")"), billed);
    }

    // The button and the window price one order to one amount.
    void autoPricingMatchesWindow_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("forms");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<double>("expected");
        // 4 colours × 2 × 10 × 300 = 24000.
        QTest::newRow("4+0, 2 forms, 10 千車 at 300") << "4"
                                                      << "0"
                                                      << "2"
                                                      << "千車計" << 10.0 << "100" << 24000.0;
        // Blank colours drop out here and 0.5 is below 1, so the price of 800 is the whole amount.
        // Two empty texts would give 0 in PriceAmount, so the stored pricing must not hand them
        // back as such.
        QTest::newRow("blank colours, 令 0.5") << ""
                                               << ""
                                               << "0" << kReams << 0.5 << "100" << 800.0;
        // (1 + 1) × 1 × 2500 × 450 ÷ 1000 = 2250, with an empty discount counting as 100 percent.
        QTest::newRow("車 2500, 1+1") << "1"
                                      << "1"
                                      << "1"
                                      << "車" << 2500.0 << "" << 2250.0;
        // 24000 × 95% = 22800.
        QTest::newRow("cash discount applies") << "4"
                                               << "0"
                                               << "2"
                                               << "千車計" << 10.0 << "95" << 22800.0;
        // 2.5 is rounded up to 3 before it is used: 3 × 10 × 300 = 9000. Unrounded it would give
        // 7500.
        QTest::newRow("forms 2.5 rounded") << "1"
                                           << "0"
                                           << "2.5"
                                           << "千車計" << 10.0 << "100" << 9000.0;
    }
    void autoPricingMatchesWindow() {
        QFETCH(QString, front);
        QFETCH(QString, back);
        QFETCH(QString, forms);
        QFETCH(QString, kind);
        QFETCH(double, quantity);
        QFETCH(QString, discount);
        QFETCH(double, expected);
        db::exec(R"(UPDATE "客戶資料" SET "現金折扣率" = ?, "結帳日" = '15')", {discount});
        db::exec(
            R"(UPDATE "訂單作業" SET "色數正" = ?, "色數反" = ?, "台數" = ?, "完工數量1" = ?, "完工數量2" = ?)",
            {front, back, forms, kind, quantity});
        // C1 has no bands of its own, so each price comes from the standard list under 0000.
        storeBand("0000", "菊8K", "千車計", "0", "99999", "300", 1);
        storeBand("0000", "菊8K", kReams, "0", "100", "800", 2);
        storeBand("0000", "菊8K", "車", "0", "99999", "450", 3);
        QCOMPARE(orders::AutoPriceOrder("A1", "1151217", {"", {"0", "0", "admin", ""}}),
                 orders::AutoPriced::Priced);
        QCOMPARE(db::val(db::scalar(R"(SELECT "印工小計" FROM "訂單作業")")), expected);

        // The window, proposing from the same stored order, reaches the same amount.
        const orders::PricingOrder o = orders::ReadPricingOrder("A1");
        const orders::StoredPricing s = orders::ReadStoredPricing("A1");
        QCOMPARE(s.fields.請款年月, QStringLiteral("11601")); // day 17 after closing day 15, December
        // Numbers are read from the stored texts, but the colours go in as text because
        // PriceAmount treats empty and 0 differently.
        const double window =
            orders::PriceAmount({s.fields.正色, s.fields.反色, core::LeadingNumber(s.fields.台數),
                                 core::LeadingNumber(s.fields.計價數量1), core::LeadingNumber(s.fields.單價),
                                 s.fields.計價數量2, o.pricePercent})
                .toDouble();
        QCOMPARE(window, expected);
        QCOMPARE(count("客戶單價明細"), 3); // automatic pricing writes no price back
    }

    void autoPricingOutcomes() {
        // Kind and quantity are set but no band is stored yet, so the missing price is what stops
        // the first call.
        db::exec(R"(UPDATE "訂單作業" SET "完工數量1" = '千車計', "完工數量2" = 10)");
        // No price: nothing written.
        QCOMPARE(orders::AutoPriceOrder("A1", "1151217", {"", {"0", "0", "admin", ""}}),
                 orders::AutoPriced::NoPrice);
        QCOMPARE(count("訂單印工"), 0);
        storeBand("C1", "菊8K", "千車計", "0", "99999", "300", 1);
        QCOMPARE(orders::AutoPriceOrder("A1", "1151217", {"", {"0", "0", "admin", ""}}),
                 orders::AutoPriced::Priced);
        const QString id = accounting::ReadPostedVoucher(QStringLiteral("銷A1"))->id;
        // Priced meanwhile (stored amount above 0): left alone.
        db::exec(R"(UPDATE "客戶單價明細" SET "單價" = '999')");
        // The amount already stored decides this, before the new price of 999 or the new date can
        // have any effect.
        QCOMPARE(orders::AutoPriceOrder("A1", "1151218", {"", {"0", "0", "admin", ""}}),
                 orders::AutoPriced::AlreadyPriced);
        QCOMPARE(accounting::ReadPostedVoucher(QStringLiteral("銷A1"))->id, id);
        // The voucher still has the date of the first run and not 1151218, so it was not posted
        // again.
        QCOMPARE(accounting::ReadPostedVoucher(QStringLiteral("銷A1"))->date, QStringLiteral("1151217"));
    }
};

ZANTHE_TEST_CLASS(PricingRulesTest)
ZANTHE_TEST_CLASS(PricingSaveTest)
#include "pricing_store_test.moc"
