/*
 * Seeds payables data directly through SQL, so a report test can start from known balances without
 * going through the payment window or its store. Small helpers each insert one kind of row, and
 * payablesYear() combines them with the purchase and outsourcing helpers of the shared fixtures.
 * The payment header and its lines are separate calls tied together by the payment number, and
 * only the line call moves the paid ledger. A caller therefore has to keep the header's amount and
 * its lines in step itself.
 */
#pragma once
// Vendors, payments and their lines for the payables reports; each written-off line
// also raises the paid ledger, as a payment's save does.

#include "db/db.h"
#include "fixtures.h"

#include <QString>

namespace payables_fixtures {

// Without a full name the short one gets 公司 added, so 紙行 becomes 紙行公司. The tax rate is fixed at 0,
// which keeps the balances equal to the plain amounts.
inline void vendorRow(const QString& code, const QString& shortName, const QString& phone = {},
                      const QString& fullName = {}) {
    db::exec(
        QStringLiteral(R"(INSERT INTO "廠商資料" ("廠商代號", "廠商簡稱", "電話1", "廠商全銜", "發票稅率")
                               VALUES (?, ?, ?, ?, 0))"),
        {code, shortName, phone, fullName.isEmpty() ? shortName + QStringLiteral("公司") : fullName});
}

// Cash is fixed at 0 and the total equals the cheque. A cheque of 0 thus makes a payment that can
// only carry allowances.
inline void payment(const QString& no, const QString& vendor, const QString& date, double cheque = 0,
                    const QString& chequeNo = {}, const QString& due = {}, const QString& bank = {}) {
    db::exec(
        QStringLiteral(R"(INSERT INTO "付款銷帳資料" ("付款單號", "廠商代號", "日期", "支票金額", "支票號碼",
                               "到期日", "付款銀行", "現金", "合計") VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?))"),
        {no, vendor, date, cheque, chequeNo, due, bank, cheque});
}

// The line row itself does not store the vendor. It is passed in only to find the ledger row, so
// it has to match the vendor of the payment's header.
inline void paymentLine(const QString& no, const QString& vendor, const QString& month, double applied,
                        double allowance = 0) {
    db::exec(QStringLiteral(
                 R"(INSERT INTO "付款銷帳明細" ("請款年月", "本次沖帳", "折讓金額", "原資料", "付款單號")
                               VALUES (?, ?, ?, 'Y', ?))"),
             {month, applied, allowance, no});
    // An UPDATE on a missing row changes nothing and reports no error, so a month without a ledger
    // row first gets one at 0.
    const QVariantList key{vendor, month};
    if (db::scalar(
            QStringLiteral(R"(SELECT COUNT(*) FROM "付款銷帳單" WHERE "廠商代號" = ? AND "請款年月" = ?)"),
            key)
            .toInt() == 0)
        paid(vendor, month, 0);
    // Allowances count as paid here: V1's 11301 ends at 600 + 400 + 100 = 1100, which leaves 400
    // of the 1500 open.
    db::exec(
        QStringLiteral(
            R"(UPDATE "付款銷帳單" SET "已付金額" = "已付金額" + ? WHERE "廠商代號" = ? AND "請款年月" = ?)"),
        {applied + allowance, vendor, month});
}

inline void bank(const QString& code, const QString& name, const QString& account) {
    db::exec(QStringLiteral(R"(INSERT INTO "銀行資料" ("銀行代號", "銀行名稱", "帳號") VALUES (?, ?, ?))"),
             {code, name, account});
}

// The payables the reports' tests share:
//   V1 11301: purchase 1000 + outsourcing 500; paid 600 (C1) and 400 (C2), then 100 allowed
//             by a payment writing off 0 → 應付 1500, 已付 1000, 折讓 100, 未付 400
//   V1 11302: 300, paid in full → settled
//   V2 11301: 200, paid 250 → 未付 -50
//   V2 11302: 100, never paid
//   V3 11303: 80, allowed in full → settled with an allowance
inline void payablesYear() {
    vendorRow(QStringLiteral("V1"), QStringLiteral("紙行"), QStringLiteral("02-1111"));
    vendorRow(QStringLiteral("V2"), QStringLiteral("裝訂"), QStringLiteral("02-2222"));
    vendorRow(QStringLiteral("V3"), QStringLiteral("油墨"), QStringLiteral("02-3333"));
    purchase(QStringLiteral("P1"), QStringLiteral("V1"), QStringLiteral("11301"), 1000, 0);
    outsourced(QStringLiteral("A1"), 1, QStringLiteral("V1"), QStringLiteral("11301"), 500);
    purchase(QStringLiteral("P2"), QStringLiteral("V1"), QStringLiteral("11302"), 300, 0);
    purchase(QStringLiteral("P3"), QStringLiteral("V2"), QStringLiteral("11301"), 200, 0);
    purchase(QStringLiteral("P4"), QStringLiteral("V2"), QStringLiteral("11302"), 100, 0);
    purchase(QStringLiteral("P5"), QStringLiteral("V3"), QStringLiteral("11303"), 80, 0);
    payment(QStringLiteral("1130210001"), QStringLiteral("V1"), QStringLiteral("1130210"), 600,
            QStringLiteral("C1"), QStringLiteral("1130315"), QStringLiteral("一銀"));
    paymentLine(QStringLiteral("1130210001"), QStringLiteral("V1"), QStringLiteral("11301"), 600);
    // One cheque of 700 settles two months, 400 for 11301 and 300 for 11302, so C2 belongs to
    // both.
    payment(QStringLiteral("1130220001"), QStringLiteral("V1"), QStringLiteral("1130220"), 700,
            QStringLiteral("C2"), QStringLiteral("1130320"), QStringLiteral("一銀"));
    paymentLine(QStringLiteral("1130220001"), QStringLiteral("V1"), QStringLiteral("11301"), 400);
    paymentLine(QStringLiteral("1130220001"), QStringLiteral("V1"), QStringLiteral("11302"), 300);
    payment(QStringLiteral("1130301001"), QStringLiteral("V1"), QStringLiteral("1130301"), 0);
    paymentLine(QStringLiteral("1130301001"), QStringLiteral("V1"), QStringLiteral("11301"), 0, 100);
    // The due date lies in ROC year 99, which gives the reports a two-digit year to sort and
    // print.
    payment(QStringLiteral("1130215001"), QStringLiteral("V2"), QStringLiteral("1130215"), 250,
            QStringLiteral("D1"), QStringLiteral("0990101"), QStringLiteral("二銀"));
    paymentLine(QStringLiteral("1130215001"), QStringLiteral("V2"), QStringLiteral("11301"), 250);
    payment(QStringLiteral("1130401001"), QStringLiteral("V3"), QStringLiteral("1130401"), 0);
    paymentLine(QStringLiteral("1130401001"), QStringLiteral("V3"), QStringLiteral("11303"), 0, 80);
}

} // namespace payables_fixtures
