/*
 * Writes rows straight into the billing tables through testsupport::insertRow, without going
 * through the receipt store, and reads one ledger figure back. The order helpers write the order
 * row together with the rows that carry its month and amounts, which is what makes a debt of that
 * customer for that month. Customers are separate rows, so a test calls customer() itself for the
 * codes it uses. A ledger() row has no receipt lines behind its figure.
 */
#pragma once
// Rows the receipt tests build on: customers, priced orders with billing lines,
// finishing-work jobs and ledger rows, as the order windows would leave them.

#include "db/db.h"
#include "testdb.h"

namespace receiptfixtures {

// Pass a taxRate of 0 when the amount owed should be the plain sum of the order's lines.
inline void customer(const QString& code, const QString& shortName, double taxRate = 5) {
    testsupport::insertRow(QStringLiteral("客戶資料"),
                           {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"),
                            QStringLiteral("發票稅率"), QStringLiteral("電話1")},
                           QVariantList{code, shortName, taxRate, QStringLiteral("02-") + code});
}

// A priced print-job order of `month` with one billing line per amount.
inline void pricedOrder(const QString& order, const QString& customer, const QString& month,
                        const QList<double>& lines, const QString& batchPriced = QStringLiteral("N")) {
    testsupport::insertRow(QStringLiteral("訂單作業"),
                           {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"),
                            QStringLiteral("印工批價"), QStringLiteral("請款")},
                           QVariantList{order, customer, batchPriced, QString()});
    testsupport::insertRow(QStringLiteral("訂單印工"),
                           {QStringLiteral("訂單單號"), QStringLiteral("請款年月")},
                           QVariantList{order, month});
    // The first amount becomes the 訂單 line with 序 0 and later ones 收項 lines from 1 on.
    // QString::number keeps six significant digits, so pass amounts that fit in them.
    for (int seq = 0; seq < lines.size(); ++seq)
        testsupport::insertRow(QStringLiteral("請款明細表"),
                               {QStringLiteral("訂單單號"), QStringLiteral("類別"), QStringLiteral("序"),
                                QStringLiteral("小計")},
                               QVariantList{order, seq == 0 ? QStringLiteral("訂單") : QStringLiteral("收項"),
                                            seq, QString::number(lines[seq])});
}

// Finishing work billed in `month` on an order of the customer.
inline void contractJob(const QString& order, const QString& customer, const QString& month, double amount) {
    testsupport::insertRow(QStringLiteral("訂單作業"),
                           {QStringLiteral("訂單單號"), QStringLiteral("客戶代號")},
                           QVariantList{order, customer});
    testsupport::insertRow(QStringLiteral("訂單頭手"),
                           {QStringLiteral("訂單單號"), QStringLiteral("請款年月"), QStringLiteral("小計")},
                           QVariantList{order, month, amount});
}

inline void ledger(const QString& customer, const QString& month, double received) {
    testsupport::insertRow(
        QStringLiteral("請款銷帳單"),
        {QStringLiteral("客戶代號"), QStringLiteral("請款年月"), QStringLiteral("已收金額")},
        QVariantList{customer, month, received});
}

// A month without a ledger row reads as 0, the same as a row that holds 0.
inline double received(const QString& customer, const QString& month) {
    return db::scalar(QStringLiteral(
                          R"(SELECT "已收金額" FROM "請款銷帳單" WHERE "客戶代號" = ? AND "請款年月" = ?)"),
                      {customer, month})
        .toDouble();
}

} // namespace receiptfixtures
