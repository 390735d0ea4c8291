#pragma once
// Customers, orders and receiving records for the receiving tests.

#include "db/db.h"
#include "production/receiving_store.h"
#include "testdb.h"

#include <QTest>

namespace receivingtest {

using production::ReceivingRow;
namespace rc = production::rc;

// One order; an empty text is stored as NULL where the column is a number.
struct OrderSpec {
    QString no;
    QString customer = QStringLiteral("C01");
    QString paper, weight, size; // 用紙種類2, 用紙種類1, 來紙尺寸
    QVariant sheets, spare;      // 用紙數量1, 用紙數量2
    QString unit = QStringLiteral("千車計");
    QString pieces = QStringLiteral("8"), forms = QStringLiteral("1"); // 開數2, 台數
    QString paperMark, plateMark, proofMark;
    QString done, delivered; // 完工日期, 出庫代號
    QString job = QStringLiteral("月刊");
};

inline void addCustomer(const QString& code, const QString& name) {
    testsupport::insertRow(QStringLiteral("客戶資料"), {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱")},
                           QVariantList{code, name});
}

// Marks are stored as texts, never NULL.
inline QString text(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

inline void addOrder(const OrderSpec& o) {
    testsupport::insertRow(
        QStringLiteral("訂單作業"),
        {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("印件名稱1"), QStringLiteral("用紙種類2"),
         QStringLiteral("用紙種類1"), QStringLiteral("來紙尺寸"), QStringLiteral("用紙數量1"), QStringLiteral("用紙數量2"),
         QStringLiteral("完工數量1"), QStringLiteral("開數2"), QStringLiteral("台數"), QStringLiteral("紙到"),
         QStringLiteral("版到"), QStringLiteral("看印"), QStringLiteral("完工日期"), QStringLiteral("出庫代號"),
         QStringLiteral("下單號碼"), QStringLiteral("色數正"), QStringLiteral("色數反"), QStringLiteral("開數1")},
        QVariantList{o.no, o.customer, o.job, o.paper, o.weight, o.size, o.sheets, o.spare, o.unit, o.pieces, o.forms,
                     text(o.paperMark), text(o.plateMark), text(o.proofMark), o.done, o.delivered, QStringLiteral("P-") + o.no,
                     QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("菊8")});
}

// A field of one order as stored: "<null>" for NULL, numbers in their shortest form.
inline QString orderField(const QString& no, const QString& column) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM "訂單作業" WHERE "訂單單號" = ?)").arg(db::ident(column)),
                           {no});
    if (!q.next()) return QStringLiteral("<none>");
    if (q.value(0).isNull()) return QStringLiteral("<null>");
    const QVariant v = q.value(0);
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble());
    return v.toString();
}

// A grid row: the order number and the given columns, others empty.
inline ReceivingRow row(const QString& orderNo, std::initializer_list<std::pair<int, QString>> cells = {}) {
    ReceivingRow r;
    for (int i = 0; i < rc::Count; ++i)
        r << QString();
    r[rc::訂單單號 - 1] = orderNo;
    for (const auto& [col, text] : cells)
        r[col - 1] = text;
    return r;
}

inline production::ReceivingSave newRecord(const QVector<ReceivingRow>& rows, const QString& number = {}) {
    production::ReceivingSave s;
    s.adding = true;
    s.number = number;
    s.date = QStringLiteral("1151217");
    s.rows = rows;
    s.today = QStringLiteral("1151217");
    s.decimalFormat = QStringLiteral("0.00");
    return s;
}

inline int count(const QString& sql, const QVariantList& args = {}) {
    return db::scalar(sql, args).toInt();
}

inline int linesOf(const QString& number) {
    return count(QStringLiteral(R"(SELECT COUNT(*) FROM "收紙收版明細" WHERE "單號" = ?)"), {number});
}

// A line field of one record's line at grid row `seq`.
inline QString lineField(const QString& number, int seq, const QString& column) {
    return db::scalar(QStringLiteral(R"(SELECT %1 FROM "收紙收版明細" WHERE "單號" = ? AND "序" = ?)")
                          .arg(db::ident(column)),
                      {number, seq})
        .toString();
}

} // namespace receivingtest
