/*
 * Writes test rows straight into the staff, order and receipt tables through insertRow, with no
 * checks and no state kept between calls. The order number or receipt number is what ties the rows
 * of one call together, so tests give each order and receipt its own. job and finishedOrder both
 * add a 訂單作業 row but fill different columns: job sets no 完工日期, and finishedOrder writes no 訂單頭手
 * row.
 */
#pragma once
// Rows the receivable and sales report tests build on, inserted as the order,
// pricing and receipt windows would leave them.

#include "db/db.h"
#include "receipt_fixtures.h"
#include "testdb.h"

namespace arfixtures {

using testsupport::insertRow;

inline void staff(const QString& code, const QString& name) {
    insertRow(QStringLiteral("業務資料"), {QStringLiteral("業務員代號"), QStringLiteral("業務員名稱")},
              QVariantList{code, name});
}

// A finishing-work job of an order taken on `taken`, sold for `amount`, costing `cost`.
inline void job(const QString& order, const QString& salesperson, const QString& taken, double amount,
                double cost, const QVariant& month) {
    insertRow(QStringLiteral("訂單作業"),
              {QStringLiteral("訂單單號"), QStringLiteral("接單日期"), QStringLiteral("印件名稱1"),
               QStringLiteral("明細合計")},
              QVariantList{order, taken, QStringLiteral("DM") + order, cost});
    // The price goes into 小計 here and the cost into 明細合計 above, so a job's profit is spread over
    // two tables. The month is a QVariant so that a test can store NULL as well as an empty text.
    insertRow(QStringLiteral("訂單頭手"),
              {QStringLiteral("訂單單號"), QStringLiteral("業務員代號"), QStringLiteral("印件名稱"),
               QStringLiteral("數量"), QStringLiteral("小計"), QStringLiteral("請款年月")},
              QVariantList{order, salesperson, QStringLiteral("型錄") + order, 1000.0, amount, month});
}

// A finished order of the daily sales list.
struct FinishedOrder {
    // The default date 1140105 is a date of ROC year 114, which is 2025 (114 + 1911).
    FinishedOrder(QString o, QString c, QString d = QStringLiteral("1140105"))
        : order(std::move(o)), customer(std::move(c)), done(std::move(d)) {}
    QString order, customer, done;
    QString front = QStringLiteral("4"), back = QStringLiteral("1");
    QString size2 = QStringLiteral("2"); // 開數2
    double sheets = 1000;                // 用紙數量1
    double work = 0, extra1 = 0, extra2 = 0;
    // Left empty, it makes finishedOrder write no 訂單印工 row at all, which differs from a row priced
    // "0".
    QString unitPrice;
};

inline void finishedOrder(const FinishedOrder& o) {
    // An empty customer code is stored as NULL, not as an empty text.
    insertRow(QStringLiteral("訂單作業"),
              {QStringLiteral("訂單單號"), QStringLiteral("完工日期"), QStringLiteral("客戶代號"),
               QStringLiteral("印件名稱1"), QStringLiteral("印件名稱2"), QStringLiteral("色數正"),
               QStringLiteral("色數反"), QStringLiteral("開數1"), QStringLiteral("開數2"),
               QStringLiteral("用紙數量1"), QStringLiteral("印工小計"), QStringLiteral("另收小計1"),
               QStringLiteral("另收小計2")},
              QVariantList{o.order, o.done, o.customer.isEmpty() ? QVariant() : QVariant(o.customer),
                           QStringLiteral("海報") + o.order, QStringLiteral("小") + o.order, o.front, o.back,
                           QStringLiteral("8K"), o.size2, o.sheets, o.work, o.extra1, o.extra2});
    if (!o.unitPrice.isEmpty())
        insertRow(QStringLiteral("訂單印工"), {QStringLiteral("訂單單號"), QStringLiteral("單價")},
                  QVariantList{o.order, o.unitPrice});
}

inline void detailLine(const QString& order, int seq, const QString& item, double qty, double amount) {
    insertRow(QStringLiteral("訂單明細"),
              {QStringLiteral("訂單單號"), QStringLiteral("序"), QStringLiteral("項目"),
               QStringLiteral("內容"), QStringLiteral("數量"), QStringLiteral("單位"), QStringLiteral("金額"),
               QStringLiteral("廠商簡稱")},
              QVariantList{order, seq, item, QStringLiteral("內文"), qty, QStringLiteral("張"), amount,
                           QStringLiteral("廠商甲")});
}

// A receipt of `customer` with its lines: month, applied, allowance, reason.
struct ReceiptLine {
    QString month;
    double applied = 0, allowance = 0;
    QString reason;
};
// The cheque amount is stored as given and not checked against the lines, so a receipt of 0 may
// still carry an allowance. With no lines only the header row is written. The bank is a QVariant
// so that {} stores NULL.
inline void receipt(const QString& number, const QString& customer, const QString& date, double cheque,
                    const QString& chequeNo, const QString& due, const QVariant& bank,
                    const QList<ReceiptLine>& lines) {
    insertRow(QStringLiteral("收款銷帳資料"),
              {QStringLiteral("銷帳單號"), QStringLiteral("客戶代號"), QStringLiteral("日期"),
               QStringLiteral("支票金額"), QStringLiteral("支票號碼"), QStringLiteral("到期日"),
               QStringLiteral("入帳銀行"), QStringLiteral("票面銀行")},
              QVariantList{number, customer, date, cheque, chequeNo, due, bank, QStringLiteral("土地銀行")});
    // Lines are numbered from 1 within each receipt, in the order of the list.
    int seq = 0;
    for (const ReceiptLine& l : lines)
        insertRow(QStringLiteral("收款銷帳明細"),
                  {QStringLiteral("銷帳單號"), QStringLiteral("序"), QStringLiteral("請款年月"),
                   QStringLiteral("本次沖帳"), QStringLiteral("折讓金額"), QStringLiteral("折讓理由")},
                  QVariantList{number, ++seq, l.month, l.applied, l.allowance, l.reason});
}

} // namespace arfixtures
