#include "orders/incoming_paper_store.h"

#include "core/money.h"
#include "db/db.h"
#include "orders/order_details_store.h"

namespace orders {

PaperInValues ComputePaperInValues(const IncomingPaper& p) {
    PaperInValues v;
    const core::Exact ream(500.0);
    if (p.byReams) {
        v.sheets = (core::Exact(p.reams) * ream).rounded(0).toDouble();
        v.spare = (core::Exact(p.spareReams) * ream).rounded(0).toDouble();
    } else if (p.byProduct) {
        const core::Exact divisor(p.pieces == 0 ? 1 : p.pieces);
        const core::Exact finished =
            p.forms >= 1 ? core::Exact(p.finished) * core::Exact(p.forms) : core::Exact(p.finished);
        v.sheets = finished.over(divisor, 0).toDouble();
    }
    return v;
}

std::optional<IncomingPaper> LoadIncomingPaper(const QString& key) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "令數", "成品", "用紙令數", "來紙放數", "成品數量", "開數",
        "台數", "單位" FROM "訂單來紙" WHERE "訂單單號" = ?)"),
                 {key.trimmed()});
    if (!q.next()) return std::nullopt;
    IncomingPaper p;
    p.byReams = db::val(q.value(0)) != 0;
    p.byProduct = !p.byReams && db::val(q.value(1)) != 0;
    p.reams = db::val(q.value(2));
    p.spareReams = db::val(q.value(3));
    p.finished = db::val(q.value(4));
    p.pieces = db::val(q.value(5));
    p.forms = db::val(q.value(6));
    p.unit = db::text(q, 7);
    return p;
}

namespace {
const OrderScope& incomingPaperScope() {
    static const OrderScope scope{{"來紙單位"}, {{"訂單來紙", {}}}};
    return scope;
}
} // namespace

OrderSnapshot IncomingPaperAsLoaded(const QString& key) {
    return ReadOrderSnapshot(key, incomingPaperScope());
}

void SaveIncomingPaper(const QString& key, const IncomingPaper& p, const OrderSnapshot* asLoaded) {
    const QString k = key.trimmed();
    db::Transaction tx;
    const bool stored = CheckDetailLocks(k, DetailLockRules()).found;
    GuardOrderSnapshot(k, incomingPaperScope(), asLoaded);
    db::exec(QStringLiteral(R"(DELETE FROM "訂單來紙" WHERE "訂單單號" = ?)"), {k});
    db::exec(QStringLiteral(
                 R"(INSERT INTO "訂單來紙" ("訂單單號", "令數", "成品", "用紙令數", "來紙放數", "成品數量",
        "開數", "台數", "單位") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))"),
             {k, p.byReams ? 1 : 0, p.byProduct ? 1 : 0, p.reams, p.spareReams, p.finished, p.pieces, p.forms,
              p.unit.trimmed()});
    if (stored)
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "來紙單位" = ? WHERE "訂單單號" = ?)"),
                 {p.unit.trimmed(), k});
    tx.commit();
}

} // namespace orders
