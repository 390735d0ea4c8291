/*
 * Declares which tables hang on an order number and runs the SQL that carries their rows to
 * another number. Each list is a static built on first call and returned by reference.
 * RenumberOrderRows walks the first list, while RefreshOrderReferences handles the vouchers,
 * billing lines and outsourced-work header, whose texts change along with the number. Neither
 * opens a transaction, so the caller's must enclose both or a failure leaves rows split between
 * two numbers.
 */
#include "orders/order_references.h"

#include "db/db.h"
#include "orders/order_postings.h"

namespace orders {

const QStringList& RenumberedOrderTables() {
    static const QStringList tables{
        QStringLiteral("訂單另收"), QStringLiteral("訂單印工"),     QStringLiteral("訂單收項"),
        QStringLiteral("訂單來紙"), QStringLiteral("訂單明細"),     QStringLiteral("訂單耗時"),
        QStringLiteral("訂單墨控"), QStringLiteral("批價作業"),     QStringLiteral("總價批價作業"),
        QStringLiteral("排程明細"), QStringLiteral("收紙收版明細"), QStringLiteral("工作日報明細"),
    };
    return tables;
}

const QStringList& OrderTablesWithOwnStep() {
    static const QStringList tables{QStringLiteral("訂單作業"), QStringLiteral("請款明細表"),
                                    QStringLiteral("訂單頭手"), QStringLiteral("紙品出庫")};
    return tables;
}

// These three tables are renumbered but absent from OrderDeletedTables: a row in them stops the
// delete and is not cleared by it.
const QStringList& OrderDeleteBlockingTables() {
    static const QStringList tables{QStringLiteral("批價作業"), QStringLiteral("總價批價作業"),
                                    QStringLiteral("工作日報明細")};
    return tables;
}

const QStringList& OrderDeletedTables() {
    static const QStringList tables{
        QStringLiteral("訂單作業"),   QStringLiteral("訂單印工"), QStringLiteral("訂單另收"),
        QStringLiteral("訂單收項"),   QStringLiteral("訂單來紙"), QStringLiteral("訂單明細"),
        QStringLiteral("訂單耗時"),   QStringLiteral("訂單頭手"), QStringLiteral("訂單墨控"),
        QStringLiteral("請款明細表"), QStringLiteral("排程明細"), QStringLiteral("收紙收版明細"),
    };
    return tables;
}

void RenumberOrderRows(const QString& oldNo, const QString& newNo) {
    if (oldNo == newNo) return;
    // A table name cannot be a bound parameter, so it is quoted into the text; the two numbers are
    // bound.
    for (const QString& t : RenumberedOrderTables())
        db::exec(QStringLiteral(R"(UPDATE %1 SET "訂單單號" = ? WHERE "訂單單號" = ?)").arg(db::ident(t)),
                 {newNo, oldNo});
}

void RefreshOrderReferences(const QString& oldNo, const QString& newNo, const OrderReferenceTexts& texts) {
    RefreshOrderVouchers(oldNo, newNo, texts.finishDate, texts.customer, texts.customerShortName);
    // The pricing keeps at most one printing-work billing line per order.
    db::exec(QStringLiteral(R"(UPDATE "請款明細表" SET "訂單單號" = ?, "品名" = ?
        WHERE "訂單單號" = ? AND "類別" = '訂單')"),
             {newNo, texts.jobTitle, oldNo});
    // The printing-work line already moved above with its title; this carries the order's other
    // billing lines.
    if (oldNo != newNo)
        db::exec(QStringLiteral(R"(UPDATE "請款明細表" SET "訂單單號" = ? WHERE "訂單單號" = ?)"),
                 {newNo, oldNo});
    db::exec(QStringLiteral(R"(UPDATE "訂單頭手" SET "訂單單號" = ?, "印件名稱" = ? WHERE "訂單單號" = ?)"),
             {newNo, texts.jobTitle, oldNo});
}

} // namespace orders
