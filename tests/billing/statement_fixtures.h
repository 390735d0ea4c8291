/*
 * Writes customers, printing orders and finishing jobs straight into the tables that a statement
 * run reads. The structs carry defaults, so a test states just the values it checks. addOrder and
 * addFinishingJob insert their rows first and then have StoreBilledMonths bring the ledger up to
 * date for the customer and month. Add the customer under the same code as the orders, since its
 * name, company and tax rate are stored there and not with the order.
 */
#pragma once
// Rows the statement tests build on: customers, orders with their billing lines
// and printing-work month, finishing-work jobs, as the order windows leave them
// (the ledger row of each billed month holding what it is billed, as the saves keep it).

#include "billing/receivable_ledger.h"
#include "db/db.h"
#include "testdb.h"

namespace statementfixtures {

// Company 1 prints under the first letterhead and company 2 under the second. The tax rate is a
// percentage.
struct Customer {
    QString code, shortName;
    QString company = QStringLiteral("1");
    double taxRate = 5;
};

// Several values are built from the two names given: 甲 becomes 甲股份有限公司, and the tax number is
// 1234567 plus the last character of the code, so 0012 gives 12345672. Codes with the same last
// character share a tax number.
inline void addCustomer(const Customer& c) {
    testsupport::insertRow(
        QStringLiteral("客戶資料"),
        {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("客戶全銜"),
         QStringLiteral("發票稅率"), QStringLiteral("公司"), QStringLiteral("通訊地址"),
         QStringLiteral("郵遞區號"), QStringLiteral("統一編號"), QStringLiteral("收款方式")},
        QVariantList{c.code, c.shortName, c.shortName + QStringLiteral("股份有限公司"), c.taxRate, c.company,
                     QStringLiteral("台北市中正路") + c.code, QStringLiteral("100"),
                     QStringLiteral("1234567") + c.code.right(1), QStringLiteral("月結")});
}

// The figures are kept as text, so a test can store 1,010 or a number of many digits exactly as
// written.
struct Line {
    QString name, qty, unit, price, amount;
};

// simpleOrder fills the members by position, so a new member belongs after lines.
struct Order {
    QString no, customer, month;
    QString taken;           // 接單日期
    QString finished = {};   // 完工日期
    QString customerNo = {}; // 下單號碼
    QString billed = {};     // 請款
    QVector<Line> lines = {};
    QString size = QStringLiteral("菊8");
    QString smallName = QStringLiteral("小品名");
};

// The billing month is stored with the 訂單印工 row, not with the order itself.
inline void addOrder(const Order& o) {
    testsupport::insertRow(QStringLiteral("訂單作業"),
                           {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"),
                            QStringLiteral("接單日期"), QStringLiteral("完工日期"),
                            QStringLiteral("下單號碼"), QStringLiteral("請款"), QStringLiteral("印工批價"),
                            QStringLiteral("開數1"), QStringLiteral("印件名稱2")},
                           QVariantList{o.no, o.customer, o.taken, o.finished, o.customerNo, o.billed,
                                        QStringLiteral("N"), o.size, o.smallName});
    testsupport::insertRow(QStringLiteral("訂單印工"),
                           {QStringLiteral("訂單單號"), QStringLiteral("請款年月")},
                           QVariantList{o.no, o.month});
    // 序 counts from 0 and the print order from 1, both following the list.
    for (int seq = 0; seq < o.lines.size(); ++seq) {
        const Line& l = o.lines[seq];
        testsupport::insertRow(QStringLiteral("請款明細表"),
                               {QStringLiteral("訂單單號"), QStringLiteral("類別"),
                                QStringLiteral("列印順序"), QStringLiteral("序"), QStringLiteral("品名"),
                                QStringLiteral("數量"), QStringLiteral("單位"), QStringLiteral("單價"),
                                QStringLiteral("小計"), QStringLiteral("台數"), QStringLiteral("正反色")},
                               QVariantList{o.no, QStringLiteral("訂單"), QString::number(seq + 1), seq,
                                            l.name, l.qty, l.unit, l.price, l.amount, QStringLiteral("1"),
                                            QStringLiteral("4+0")});
    }
    // Comes last because the ledger row is to hold what the lines above bill; called earlier, it
    // would miss them.
    billing::StoreBilledMonths(o.customer, {o.month});
}

// A one-line order of `amount`.
inline Order simpleOrder(const QString& no, const QString& customer, const QString& month,
                         const QString& taken, double amount) {
    // Quantity and price stay at 1000 and 1 whatever the amount. QString::number keeps six
    // significant digits, so 12345 is stored as it is but 1234567 would become 1.23457e+06; give
    // larger amounts as a Line.
    return Order{no,
                 customer,
                 month,
                 taken,
                 {},
                 {},
                 {},
                 {{QStringLiteral("品") + no, QStringLiteral("1000"), QStringLiteral("張"),
                   QStringLiteral("1"), QString::number(amount)}}};
}

// A finishing job has no 訂單印工 row and no billing lines: month, price and amount all sit in 訂單頭手.
// The amount is bound as a number, so seven digits stay whole. The price is the amount divided by
// the fixed quantity of 100.
inline void addFinishingJob(const QString& order, const QString& customer, const QString& month,
                            const QString& taken, double amount) {
    testsupport::insertRow(
        QStringLiteral("訂單作業"),
        {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("接單日期")},
        QVariantList{order, customer, taken});
    testsupport::insertRow(QStringLiteral("訂單頭手"),
                           {QStringLiteral("訂單單號"), QStringLiteral("印件名稱"), QStringLiteral("數量"),
                            QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("小計"),
                            QStringLiteral("請款年月")},
                           QVariantList{order, QStringLiteral("裝訂") + order, 100, QStringLiteral("本"),
                                        amount / 100, amount, month});
    billing::StoreBilledMonths(customer, {month});
}

} // namespace statementfixtures
