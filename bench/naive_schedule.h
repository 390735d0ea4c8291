/*
 * Lists the open orders as schedule rows, and saves a schedule in one transaction. The save
 * inserts the schedule head and its lines, clears 排序 on unfinished orders, updates the orders row
 * by row, and finally gives "999" to those left without a sequence. Those last three steps depend
 * on their order, since each works on what the one before left behind.
 */
#pragma once
// The press schedule's statements as they were before they wrote only what
// changes, for the schedule benchmark to stand its figures beside: the open
// orders with a vendor lookup per row, and a new schedule's save that empties
// 排序 of every unfinished order, writes every row back whole, then sets "999"
// on every unfinished order without a sequence. Completion and the weekday are
// left out: the benchmark's rows set neither.

#include "db/db.h"
#include "orders/order_locks.h"
#include "production/schedule_store.h"

#include <QSqlQuery>

namespace bench {

// The SELECT list must follow the order of the production::sc columns, because cells are filled
// purely by position. The inner join leaves out orders whose customer is not on file. MIN makes
// the vendor lookup return one code even when several vendors share a short name.
inline QVector<production::ScheduleRow> NaiveListOpenOrders() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT o."訂單單號", o."客戶代號", c."客戶簡稱", o."印件名稱1",
            CASE WHEN o."用紙種類1" IS NULL OR o."用紙種類2" IS NULL THEN NULL
                 ELSE o."用紙種類1" || 'P ' || o."用紙種類2" END,
            o."開數1", o."版別說明", o."色數正", o."色數反", o."車數", o."實數", o."放數", o."台數", o."序",
            o."紙到", o."版到", o."看印", o."車別", 'N', '▼', o."說明",
            (SELECT MIN(v."廠商代號") FROM "廠商資料" v WHERE v."廠商簡稱" = o."下游加工"),
            o."下游加工", o."預交日期", o."訂單單號"
        FROM "訂單作業" o JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
        WHERE (o."完工日期" = '' OR o."完工日期" IS NULL)
        ORDER BY val(o."排序"), COALESCE(o."車別", ''), COALESCE(o."開數1", ''), o."訂單單號")"));
    QVector<production::ScheduleRow> rows;
    while (q.next()) {
        production::ScheduleRow r;
        for (int i = 0; i < production::sc::Count; ++i)
            r << q.value(i).toString().trimmed();
        rows << r;
    }
    return rows;
}

// An adding save under a drawn number.
inline void NaiveSaveSchedule(const production::ScheduleSave& s) {
    namespace sc = production::sc;
    // The sc columns count from 1 while the row counts from 0, hence the subtraction.
    const auto cell = [](const production::ScheduleRow& r, int col) { return r.value(col - 1).trimmed(); };
    db::Transaction t;
    const QString number = production::NewScheduleNumber(s.today);
    db::exec(QStringLiteral(R"(INSERT INTO "排程資料" ("排程單號", "排程日期") VALUES (?, ?))"),
             {number, s.date});
    QStringList tuples, orderNos;
    QVariantList args;
    for (int r = 0; r < s.rows.size(); ++r) {
        const double seq = db::val(cell(s.rows[r], sc::序));
        // Collected before the skip below, so an order without a sequence gets no schedule line
        // but still has its own record updated.
        orderNos << cell(s.rows[r], sc::訂單單號);
        if (seq == 0) continue;
        tuples << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Eleven values, in the order of the column list and matching the eleven placeholders. The
        // line number is the row's place in the grid, so with the second of three rows skipped the
        // lines are 1 and 3. The sequence is bound twice, for 訂單序 and 排序.
        args << number << r + 1 << cell(s.rows[r], sc::訂單單號) << seq << seq << cell(s.rows[r], sc::完工)
             << cell(s.rows[r], sc::說明) << cell(s.rows[r], sc::廠商代號) << cell(s.rows[r], sc::載貨廠商)
             << cell(s.rows[r], sc::預交日期) << cell(s.rows[r], sc::車別);
        if (tuples.size() == 50 || r + 1 == s.rows.size()) {
            db::exec(QStringLiteral(
                         R"(INSERT INTO "排程明細" ("排程單號", "序", "訂單單號", "訂單序", "排序", "完工",
                "說明", "廠商代號", "廠商簡稱", "預交日期", "車別") VALUES )") +
                         tuples.join(QStringLiteral(", ")),
                     args);
            tuples.clear();
            args.clear();
        }
    }
    // Must run before the row loop, or it would wipe the sequences written there.
    db::exec(
        QStringLiteral(R"(UPDATE "訂單作業" SET "排序" = '' WHERE "完工日期" = '' OR "完工日期" IS NULL)"));
    // An order may stand on several rows and its marks are looked up once. The loop below still
    // visits each row, so with sequences 2 and 5 the order ends with 5.
    orderNos.removeDuplicates();
    const auto marks = orders::ReadStoredOrderMarks(orderNos);
    const QVector<orders::OrderLockRule> rules{orders::OrderLockRule::AuditedLock,
                                               orders::OrderLockRule::AuditedRight};
    // Pairs each schedule column with the order column it is saved to; 載貨廠商 is stored as 下游加工.
    const std::pair<int, const char*> fields[] = {
        {sc::紙到, "紙到"}, {sc::版到, "版到"},         {sc::看印, "看印"},        {sc::車別, "車別"},
        {sc::說明, "說明"}, {sc::載貨廠商, "下游加工"}, {sc::預交日期, "預交日期"}};
    for (const production::ScheduleRow& row : s.rows) {
        const QString no = cell(row, sc::訂單單號);
        // Orders not found in the store, or refused by a lock rule, are passed over without an
        // error. The clearing of 排序 above has already reached them if they are unfinished.
        if (!marks.contains(no) || orders::FirstRefusingRule(rules, marks.value(no), s.locks)) continue;
        const auto found = s.filledWith.constFind(no);
        // Null when the row has no record of what it was filled with; every field is then written.
        const production::ScheduleRow* filled = found != s.filledWith.constEnd() ? &*found : nullptr;
        QStringList sets;
        QVariantList values;
        for (const auto& [col, column] : fields) {
            // A cell still equal to what it was filled with is left out, so the stored value stays
            // even if it has changed since.
            if (filled && cell(*filled, col) == cell(row, col)) continue;
            sets << db::ident(QString::fromUtf8(column)) + QStringLiteral(" = ?");
            values << cell(row, col);
        }
        const double seq = db::val(cell(row, sc::序));
        // Zero means no sequence and is stored as empty text in both columns, which the final
        // update looks for in 序.
        const QString seqText = seq != 0 ? production::ShortestNumber(seq) : QStringLiteral("");
        sets << QStringLiteral(R"("序" = ?)") << QStringLiteral(R"("排序" = ?)");
        // Bound in the order the assignments were added, with the order number last for the WHERE.
        values << seqText << seqText << no;
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET %1 WHERE "訂單單號" = ?)")
                     .arg(sets.join(QStringLiteral(", "))),
                 values);
    }
    // Tests 序 and not 排序, so it has to follow the loop that writes 序. An unfinished order saved
    // with sequence 0 ends with an empty 序 and "999" in 排序.
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "排序" = '999'
        WHERE ("完工日期" = '' OR "完工日期" IS NULL) AND COALESCE(TRIM("序"), '') = '')"));
    t.commit();
}

} // namespace bench
