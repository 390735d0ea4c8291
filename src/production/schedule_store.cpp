/*
 * Reads schedules and open orders into rows of text laid out like the sheet's columns, and saves,
 * deletes, searches and prints them. Rows are addressed by the sheet's column numbers, so the
 * order of the SELECT lists, ScheduleHeadings() and the sc values must agree. A save runs in one
 * transaction: it holds the vendors, takes and compares the header, replaces the lines, writes
 * changed marks and sequences back into the orders, and last resets the sort keys of the other
 * unfinished orders. The lines read while loading serve that save as proof that no other station
 * has changed the schedule since.
 */
#include "production/schedule_store.h"

#include "admin/company_store.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/bulk_insert.h"
#include "db/bulk_update.h"
#include "db/db.h"
#include "db/first_row.h"
#include "db/numbering.h"
#include "db/text_rule.h"
#include "masters/codes.h"

#include <QMap>
#include <QSet>
#include <QSqlRecord>
#include <cmath>

namespace production {

namespace {

// Needs the order table under the alias o. NULL and the empty string both mean unfinished, so both
// are tested; a comparison with '' alone would miss the NULL rows.
const QString kUnfinishedOrder = QStringLiteral(R"((o."完工日期" = '' OR o."完工日期" IS NULL))");

// Columns 2 … 13 and 15 … 18 of a sheet row, from the order and its customer.
const QString kScheduleOrderColumns =
    QStringLiteral(R"(o."訂單單號", o."客戶代號", c."客戶簡稱", o."印件名稱1",
    CASE WHEN o."用紙種類1" IS NULL OR o."用紙種類2" IS NULL THEN NULL
         ELSE o."用紙種類1" || 'P ' || o."用紙種類2" END,
    o."開數1", o."版別說明", o."色數正", o."色數反", o."車數", o."實數", o."放數", o."台數")");
const QString kScheduleMarkColumns = QStringLiteral(R"(o."紙到", o."版到", o."看印", o."車別")");

// The sort key is passed in as SQL because its source differs: open orders sort by the order's own
// 排序, a stored schedule by that of its lines. COALESCE makes NULL sort together with the empty
// text, and the order number comes last to settle ties, so equal rows do not change places between
// reads.
QString scheduleOrderClause(ScheduleSort sort, const QString& sortKey) {
    const QString press = QStringLiteral(R"(COALESCE(o."車別", ''))");
    const QString size = QStringLiteral(R"(COALESCE(o."開數1", ''))");
    const QString order = QStringLiteral(R"(o."訂單單號")");
    switch (sort) {
    case ScheduleSort::Sequence:
        return QStringLiteral(" ORDER BY %1, %2, %3, %4").arg(sortKey, press, size, order);
    case ScheduleSort::Press:
        return QStringLiteral(" ORDER BY %1, %2, %3, %4").arg(press, sortKey, size, order);
    case ScheduleSort::Customer:
        return QStringLiteral(R"( ORDER BY COALESCE(o."客戶代號", ''), %1, %2, %3)")
            .arg(press, sortKey, order);
    // The order number is the closing sort in the other cases already, so here it stands alone.
    case ScheduleSort::OrderNumber:
        break;
    }
    return QStringLiteral(" ORDER BY ") + order;
}

// Takes the query's columns by position, so the SELECT must deliver sc::Count columns in the order
// of the headings. sequenceColumn counts from 0, unlike the sc values, and -1 means that no column
// needs number formatting.
QVector<ScheduleRow> scheduleSheetRows(QSqlQuery& q, int sequenceColumn) {
    QVector<ScheduleRow> rows;
    while (q.next()) {
        ScheduleRow r;
        r.reserve(sc::Count);
        for (int i = 0; i < sc::Count; ++i)
            r << core::TrimmedText(q.value(i));
        // The line's 訂單序 is a number column: shown in its shortest form.
        if (sequenceColumn >= 0 && !q.value(sequenceColumn).isNull())
            r[sequenceColumn] = ShortestNumber(q.value(sequenceColumn).toDouble());
        rows << r;
    }
    return rows;
}

// Turns a sheet column, counted from 1, into the row's index. value() gives an empty text outside
// the list, so a row that is too short reads as blank cells instead of failing.
QString rowCell(const ScheduleRow& row, int col) {
    return row.value(col - 1).trimmed();
}

bool isBlankScheduleRow(const ScheduleRow& row) {
    for (const QString& c : row)
        if (!c.trimmed().isEmpty()) return false;
    return true;
}

// Used both when a schedule is loaded and when it is saved, so the two results can be compared
// directly. The fixed ORDER BY matters: the comparison goes element by element, and the same lines
// in another order would look like a change.
QVector<StoredScheduleLine> readStoredScheduleLines(const QString& number) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "序", "訂單單號", "訂單序", "完工", "說明", "廠商代號",
        "廠商簡稱", "預交日期", "車別" FROM "排程明細" WHERE "排程單號" = ? ORDER BY "序", "訂單單號")"),
                           {number});
    QVector<StoredScheduleLine> lines;
    while (q.next()) {
        StoredScheduleLine l;
        // The pointers stand in the order of the SELECT list above; a column added to one must be
        // added at the same place in the other, and to the count of the loop.
        QString* f[] = {&l.序,       &l.訂單單號, &l.訂單序,   &l.完工, &l.說明,
                        &l.廠商代號, &l.廠商簡稱, &l.預交日期, &l.車別};
        for (int i = 0; i < 9; ++i)
            *f[i] = core::TrimmedText(q.value(i));
        if (!l.訂單序.isEmpty()) l.訂單序 = ShortestNumber(q.value(2).toDouble());
        lines << l;
    }
    return lines;
}

// The fields a row writes back into its order: sheet column, order column.
struct ScheduleWriteBackField {
    int col;
    const char* column;
};
// The carrier's name goes to the order's 下游加工, the column from which ListOpenOrders shows it and
// finds the vendor's code. The code itself is kept only in the schedule line.
constexpr ScheduleWriteBackField kScheduleWriteBack[] = {
    {sc::紙到, "紙到"}, {sc::版到, "版到"},         {sc::看印, "看印"},        {sc::車別, "車別"},
    {sc::說明, "說明"}, {sc::載貨廠商, "下游加工"}, {sc::預交日期, "預交日期"}};

// An order's columns the save may write: as stored (read under the save's lock),
// and as the rows leave them. Only the columns that differ are written.
struct ScheduledOrder {
    QHash<QString, QVariant> stored, now;
    bool writtenBack = false; // false for an order the lock routine kept from the write-back
};
// writeScheduledOrders compares just these columns, so a value put into `now` under a name that is
// not listed here would never reach the database.
constexpr const char* kScheduledOrderColumns[] = {"序",   "排序", "完工日期", "紙到",     "版到",    "看印",
                                                  "車別", "說明", "下游加工", "預交日期", "預交星期"};

// Reads in groups to bound the number of parameters in one statement: 450 orders take three reads
// of 200, 200 and 50. An order that no longer exists is absent from the result, and the write-back
// skips it.
QHash<QString, ScheduledOrder> readScheduledOrders(const QStringList& orderNos) {
    QStringList columns;
    for (const char* c : kScheduledOrderColumns)
        columns << db::ident(QString::fromUtf8(c));
    QHash<QString, ScheduledOrder> orders;
    constexpr qsizetype kPerStatement = 200;
    for (qsizetype i = 0; i < orderNos.size(); i += kPerStatement) {
        const QStringList part = orderNos.mid(i, kPerStatement);
        QSqlQuery q =
            db::exec(QStringLiteral(R"(SELECT "訂單單號", %1 FROM "訂單作業" WHERE "訂單單號" IN (%2))")
                         .arg(columns.join(QStringLiteral(", ")),
                              QStringList(part.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                     QVariantList(part.begin(), part.end()));
        while (q.next()) {
            ScheduledOrder& o = orders[q.value(0).toString()];
            // Column 0 is the order number, hence c + 1. NULL stays a null QVariant instead of
            // becoming an empty text, because the later comparison treats the two as different.
            for (int c = 0; c < int(std::size(kScheduledOrderColumns)); ++c)
                o.stored.insert(QString::fromUtf8(kScheduledOrderColumns[c]),
                                q.value(c + 1).isNull() ? QVariant()
                                                        : QVariant(core::ValueText(q.value(c + 1))));
            // Starting as a copy, `now` differs from `stored` only where a row really sets
            // something.
            o.now = o.stored;
        }
    }
    return orders;
}

// SQL's TRIM: spaces only.
QString trimSpaces(const QString& s) {
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == u' ')
        ++from;
    while (to > from && s[to - 1] == u' ')
        --to;
    return s.mid(from, to - from);
}

// The test of kUnfinishedOrder for a value in memory. As in the SQL, a date made of spaces does
// not count as unfinished, so the two agree on which orders get "999".
bool isUnfinishedDate(const QVariant& done) {
    return done.isNull() || done.toString().isEmpty();
}

// What the row writes into its order, applied to `order.now` in sheet order (a later
// row of the same order wins). 排序 ends as the save leaves it: the row's sequence,
// or "999" for an unfinished order left without one.
void writeBackScheduleRow(const ScheduleSave& s, const ScheduleRow& row,
                          const QHash<QString, orders::StoredOrderMarks>& stored,
                          QHash<QString, ScheduledOrder>& scheduled, ScheduleSaveResult& result) {
    const QString orderNo = rowCell(row, sc::訂單單號);
    if (orderNo.isEmpty()) return;
    const auto found = stored.constFind(orderNo);
    const auto order = scheduled.find(orderNo);
    if (found == stored.constEnd() || order == scheduled.end())
        return; // the order is gone: nothing to write back
    const orders::StoredOrderMarks& marks = *found;
    static const QVector<orders::OrderLockRule> rules{orders::OrderLockRule::AuditedLock,
                                                      orders::OrderLockRule::AuditedRight};
    // Only the write-back is skipped for a locked order; its schedule line has been saved by then.
    // The order is reported once, even if several rows name it.
    if (orders::FirstRefusingRule(rules, marks, s.locks)) {
        if (!result.lockedOrders.contains(orderNo)) result.lockedOrders << orderNo;
        return;
    }
    order->writtenBack = true;
    QHash<QString, QVariant>& now = order->now;
    const auto filled = s.filledWith.constFind(orderNo);
    const bool known = filled != s.filledWith.constEnd();
    for (const ScheduleWriteBackField& f : kScheduleWriteBack) {
        // Both sides are trimmed, so added spaces are no change. Suppose the sheet was filled with
        // the remark "A" and another station has since stored "B": a row still holding "A" is
        // skipped and "B" survives, while a row changed to "C" is written. Without a snapshot of
        // the order every field is written.
        const QString value = rowCell(row, f.col);
        if (known && rowCell(*filled, f.col) == value) continue; // untouched: another station's value stays
        now.insert(QString::fromUtf8(f.column), value);
        // The weekday is derived from the date and has to change with it; a blank or invalid date
        // empties it.
        if (f.col == sc::預交日期) now.insert(QStringLiteral("預交星期"), WeekdayOfRoc(value));
    }
    const QString finish = rowCell(row, sc::完工) == u"Y" ? s.today : QStringLiteral("");
    const QString done = QStringLiteral("完工日期");
    // Completion is only ever added: a date already there is kept, and a row marked "N" does not
    // remove it.
    if (s.writeCompletion && !finish.isEmpty() && trimSpaces(now.value(done).toString()).isEmpty())
        now.insert(done, finish);
    // A sequence of 0 counts as none, the same rule by which insertScheduleLines leaves a row out.
    const double seq = db::val(rowCell(row, sc::序));
    const QString seqText = seq != 0 ? ShortestNumber(seq) : QStringLiteral("");
    now.insert(QStringLiteral("序"), seqText);
    // Sequence 3 gives 排序 "3"; no sequence gives "999" on an unfinished order and an empty text on
    // a finished one. The open orders sort by this value as a number, so "999" puts those without
    // a sequence behind the usual ones.
    now.insert(QStringLiteral("排序"),
               seqText.isEmpty() && isUnfinishedDate(now.value(done)) ? QStringLiteral("999") : seqText);
}

// The written-back orders' changed columns, orders changing the same columns together.
void writeScheduledOrders(const QHash<QString, ScheduledOrder>& scheduled) {
    // One batch can only set one list of columns, so orders are grouped by the columns they
    // change. Two orders with only 序 and 排序 changed share a batch; a third that also changes 說明
    // gets its own.
    QMap<QStringList, std::vector<QVariantList>> byColumns;
    // Orders that were locked or left untouched still have `now` equal to `stored`, give no
    // columns and drop out here.
    for (auto it = scheduled.cbegin(); it != scheduled.cend(); ++it) {
        QStringList columns;
        QVariantList row{it.key()};
        for (const char* c : kScheduledOrderColumns) {
            const QString column = QString::fromUtf8(c);
            const QVariant was = it->stored.value(column), now = it->now.value(column);
            // The null test is separate because a null QVariant also reads as an empty text;
            // without it, a change from NULL to '' would go unnoticed.
            if (was.isNull() == now.isNull() && was.toString() == now.toString()) continue;
            columns << column;
            row << now;
        }
        if (!columns.isEmpty()) byColumns[columns].push_back(row);
    }
    for (auto it = byColumns.cbegin(); it != byColumns.cend(); ++it)
        db::updateRows(QStringLiteral("訂單作業"), QStringLiteral("訂單單號"), it.key(), it.value());
}

// Every other unfinished order as the save leaves it: 排序 emptied, "999" where no
// sequence is set (NULL counts empty). Orders written back with a sequence keep the
// one they were given; those written back without one end as this rule leaves them.
void resetOtherSortKeys(const QHash<QString, ScheduledOrder>& scheduled) {
    // Orders written back with a sequence must be left out, or the update below would empty the 排序
    // they have just been given. Those without one need no exception, as the rule gives them the
    // "999" they already have.
    QVariantList keep;
    for (auto it = scheduled.cbegin(); it != scheduled.cend(); ++it)
        if (it->writtenBack && !it->now.value(QStringLiteral("序")).toString().isEmpty()) keep << it.key();
    const QString sortKey =
        QStringLiteral(R"(CASE WHEN COALESCE(TRIM("序"), '') = '' THEN '999' ELSE '' END)");
    // The one arg() call fills both places of %1. The last condition passes over orders that
    // already hold the right key, and the NULL test is needed because <> does not match NULL.
    QString sql = QStringLiteral(R"(UPDATE "訂單作業" SET "排序" = %1
        WHERE ("完工日期" = '' OR "完工日期" IS NULL) AND ("排序" IS NULL OR "排序" <> %1))")
                      .arg(sortKey);
    // An empty list in NOT IN () is a syntax error on PostgreSQL, so the condition is added only
    // when there is something to leave out.
    if (!keep.isEmpty())
        sql += QStringLiteral(R"( AND "訂單單號" NOT IN (%1))")
                   .arg(QStringList(keep.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    db::exec(sql, keep);
}

// The texts a line keeps: its column, the sheet column it comes from.
constexpr std::pair<const char*, int> kScheduleLineTexts[] = {
    {"訂單單號", sc::訂單單號}, {"完工", sc::完工},         {"說明", sc::說明}, {"廠商代號", sc::廠商代號},
    {"廠商簡稱", sc::載貨廠商}, {"預交日期", sc::預交日期}, {"車別", sc::車別}};

// The confirmed rows as lines, several to a statement; 序 is the row's position.
void insertScheduleLines(const QString& number, const QVector<ScheduleRow>& rows) {
    db::RowInserter lines(QStringLiteral("排程明細"),
                          {QStringLiteral("排程單號"), QStringLiteral("序"), QStringLiteral("訂單單號"),
                           QStringLiteral("訂單序"), QStringLiteral("排序"), QStringLiteral("完工"),
                           QStringLiteral("說明"), QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"),
                           QStringLiteral("預交日期"), QStringLiteral("車別")},
                          {QStringLiteral("TEXT"), QStringLiteral("INTEGER"), QStringLiteral("TEXT"),
                           QStringLiteral("DOUBLE PRECISION"), QStringLiteral("DOUBLE PRECISION")});
    for (int r = 0; r < rows.size(); ++r) {
        const ScheduleRow& row = rows[r];
        // A row without a sequence is not part of the schedule and gets no line, though its marks
        // are still written back to its order. The stored 序 counts the skipped rows too: if rows 1
        // and 3 have a sequence and row 2 has none, the lines get 1 and 3.
        const double seq = db::val(rowCell(row, sc::序));
        if (isBlankScheduleRow(row) || seq == 0) continue;
        // The line's texts are its order's as the sheet shows them: one the rule refuses names
        // the sheet's cell, where the clerk mends it (the order takes it back with the save).
        for (const auto& [column, col] : kScheduleLineTexts)
            db::checkCopiedText(QStringLiteral("排程明細"), QString::fromUtf8(column), rowCell(row, col),
                                {{}, {}, r + 1, ScheduleHeadings()[col - 1]});
        // The values stand in the order of the column list given to the inserter. The clerk's
        // sequence is stored twice, as 訂單序, which the sheet shows, and as 排序, by which
        // LoadSchedule sorts.
        lines.add({number, r + 1, rowCell(row, sc::訂單單號), seq, seq, rowCell(row, sc::完工),
                   rowCell(row, sc::說明), rowCell(row, sc::廠商代號), rowCell(row, sc::載貨廠商),
                   rowCell(row, sc::預交日期), rowCell(row, sc::車別)});
    }
    // Rows are collected for a shared statement, so the last ones may not be written before this
    // call.
    lines.finish();
}

// One complete attempt at saving. Every step belongs to the same transaction, and each check that
// fails throws before the commit, so a refused save does not end with half the lines replaced.
ScheduleSaveResult saveScheduleOnce(const ScheduleSave& s) {
    db::Transaction t;
    // The lines' vendors are held first, before the schedule's rows: a vendor's code change
    // carries into stored lines, and it and this save wait for each other.
    QStringList vendors;
    // The condition is the one insertScheduleLines uses, so exactly the vendors of the lines to be
    // stored are checked; a row without a sequence cannot stop the save through its vendor.
    for (const ScheduleRow& row : s.rows)
        if (!isBlankScheduleRow(row) && db::val(rowCell(row, sc::序)) != 0)
            vendors << rowCell(row, sc::廠商代號);
    masters::RequireCodes(QStringLiteral("廠商資料"), vendors, QStringLiteral("排程"));
    ScheduleSaveResult result;
    QString number = s.number.trimmed();
    const QString date = s.date.trimmed();
    if (s.adding) {
        if (number.isEmpty()) number = NewScheduleNumber(s.today);
        db::exec(QStringLiteral(R"(INSERT INTO "排程資料" ("排程單號", "排程日期") VALUES (?, ?))"),
                 {number, date});
    } else {
        // The number may have been changed on screen, so the old one finds the record and the new
        // one is written. Going from 1040815001 to 1040815002, the lines of the first are deleted,
        // the header is renamed and the new lines are stored under the second.
        const QString loaded = s.loadedNumber.trimmed();
        // Taking the header row first makes a second station saving it wait here, then find it changed.
        QSqlQuery lock =
            db::exec(QStringLiteral(R"(UPDATE "排程資料" SET "排程單號" = "排程單號" WHERE "排程單號" = ?)"),
                     {loaded});
        if (loaded.isEmpty() || lock.numRowsAffected() == 0)
            throw db::StaleRecord(QStringLiteral("此筆排程資料已被其他電腦刪除!"));
        // Compares before anything is deleted, since the stored lines are the evidence. The
        // header's date and all lines must be as they were when loaded; if the caller gives no
        // loaded state, the check is skipped.
        if (s.asLoaded) {
            const QVariant storedDate = db::scalar(
                QStringLiteral(R"(SELECT "排程日期" FROM "排程資料" WHERE "排程單號" = ?)"), {loaded});
            if (storedDate.toString().trimmed() != s.asLoaded->排程日期.trimmed() ||
                readStoredScheduleLines(loaded) != s.asLoaded->storedLines)
                throw db::StaleRecord();
        }
        // The lines are replaced as a whole, not matched one by one, so rows removed or reordered
        // on the sheet need no handling of their own.
        db::exec(QStringLiteral(R"(DELETE FROM "排程明細" WHERE "排程單號" = ?)"), {loaded});
        db::exec(
            QStringLiteral(R"(UPDATE "排程資料" SET "排程單號" = ?, "排程日期" = ? WHERE "排程單號" = ?)"),
            {number, date, loaded});
    }
    // An added schedule has drawn a number by now, so this catches a change that blanked it. The
    // header has already been updated at this point, but the exception leaves before the commit.
    if (number.isEmpty()) throw db::Error(QStringLiteral("「排程單號」欄位不可為空白!"));

    insertScheduleLines(number, s.rows);

    // The rows' orders, read (and on PostgreSQL locked) at once for the lock routine.
    QStringList orderNos;
    // Orders of rows without a sequence are included, because their marks are written back as
    // well. Split rows name the same order, so duplicates are removed before the reads.
    for (const ScheduleRow& row : s.rows)
        if (!isBlankScheduleRow(row) && !rowCell(row, sc::訂單單號).isEmpty())
            orderNos << rowCell(row, sc::訂單單號);
    orderNos.removeDuplicates();
    const QHash<QString, orders::StoredOrderMarks> stored = orders::ReadStoredOrderMarks(orderNos);
    QHash<QString, ScheduledOrder> scheduled = readScheduledOrders(orderNos);
    // Sheet order decides between rows of one order: if rows 2 and 5 name it with the sequences 4
    // and 9, the order ends with 9, while the schedule keeps a line for each.
    for (const ScheduleRow& row : s.rows)
        if (!isBlankScheduleRow(row)) writeBackScheduleRow(s, row, stored, scheduled, result);
    // Only what changes is written: a save rewrites no order it leaves as it was.
    writeScheduledOrders(scheduled);
    // Has to follow the write above, because it judges each order by the 序 found in the table.
    resetOtherSortKeys(scheduled);
    t.commit();
    result.number = number;
    return result;
}

} // namespace

// The index of a heading is its column number less one. The widths of the sheet and the SELECT
// lists of both row readers follow this order, so a column cannot be moved here alone.
const QStringList& ScheduleHeadings() {
    static const QStringList h{
        QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("客戶"),
        QStringLiteral("印件名稱"), QStringLiteral("來紙種類"), QStringLiteral("開數"),
        QStringLiteral("版別"),     QStringLiteral("正"),       QStringLiteral("反"),
        QStringLiteral("車數"),     QStringLiteral("實數"),     QStringLiteral("放數"),
        QStringLiteral("台"),       QStringLiteral("序"),       QStringLiteral("紙到"),
        QStringLiteral("版到"),     QStringLiteral("看印"),     QStringLiteral("車別"),
        QStringLiteral("完工"),     QStringLiteral("分車"),     QStringLiteral("說明"),
        QStringLiteral("廠商代號"), QStringLiteral("載貨廠商"), QStringLiteral("預交日期"),
        QStringLiteral("訂單單號")};
    return h;
}

// Fills the columns an order does not have with constants: 'N' for 完工 and '▼' for 分車. If two
// vendors share a short name, MIN takes the lower code, and the grouping keeps the order on one
// row instead of showing it once per vendor. An order whose customer record is gone is not listed.
QVector<ScheduleRow> ListOpenOrders(ScheduleSort sort, bool blankSequence) {
    const QString sql =
        QStringLiteral("SELECT ") + kScheduleOrderColumns +
        (blankSequence ? QStringLiteral(", ''") : QStringLiteral(R"(, o."序")")) + QStringLiteral(", ") +
        kScheduleMarkColumns +
        // The vendor's code from one grouped read of the vendors, not a lookup per open order.
        QStringLiteral(R"(, 'N', '▼', o."說明", v."廠商代號", o."下游加工", o."預交日期", o."訂單單號"
        FROM "訂單作業" o JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
             LEFT JOIN (SELECT "廠商簡稱", MIN("廠商代號") AS "廠商代號" FROM "廠商資料" GROUP BY "廠商簡稱") v
                    ON v."廠商簡稱" = o."下游加工"
        WHERE )") +
        kUnfinishedOrder + scheduleOrderClause(sort, QStringLiteral(R"(val(o."排序"))"));
    QSqlQuery q = db::exec(sql);
    return scheduleSheetRows(q, -1);
}

int HighestOpenSequence() {
    const QVariant v =
        db::scalar(QStringLiteral(R"(SELECT MAX(val(o."序")) FROM "訂單作業" o WHERE )") + kUnfinishedOrder);
    // MAX over no rows is NULL, so without open orders the numbering starts from 0.
    return v.isNull() ? 0 : int(std::lround(v.toDouble()));
}

// Empties the sequence and sort key of finished orders too, not only of the open ones.
void ClearOrderSortKeys() {
    // Orders already cleared are left as they are.
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "序" = '', "排序" = ''
        WHERE "序" IS NULL OR "序" <> '' OR "排序" IS NULL OR "排序" <> '')"));
}

std::optional<Schedule> LoadSchedule(const QString& number, ScheduleSort sort) {
    const QString key = number.trimmed();
    QSqlQuery h = db::exec(
        QStringLiteral(R"(SELECT "排程單號", "排程日期" FROM "排程資料" WHERE "排程單號" = ?)"), {key});
    // A missing header gives nullopt, which tells a deleted schedule from one that merely has no
    // lines.
    if (!h.next()) return std::nullopt;
    Schedule s;
    s.排程單號 = db::text(h, 0);
    s.排程日期 = db::text(h, 1);
    const QString sql = QStringLiteral("SELECT ") + kScheduleOrderColumns +
                        QStringLiteral(R"(, d."訂單序", )") + kScheduleMarkColumns +
                        QStringLiteral(R"(, d."完工", '▼', d."說明", d."廠商代號", d."廠商簡稱",
            d."預交日期", o."訂單單號"
        FROM "排程明細" d JOIN "訂單作業" o ON o."訂單單號" = d."訂單單號"
             JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
        WHERE d."排程單號" = ?)") +
                        scheduleOrderClause(sort, QStringLiteral(R"(d."排序")"));
    QSqlQuery q = db::exec(sql, {key});
    // The sequence column is passed as an index counted from 0. It comes from a number column
    // here, while ListOpenOrders shows the order's text as it is and passes -1.
    s.rows = scheduleSheetRows(q, sc::序 - 1);
    // Read separately from the displayed rows and without their joins, so it holds the lines as
    // the table has them, ready for the comparison when saving.
    s.storedLines = readStoredScheduleLines(key);
    return s;
}

db::RecordOrder ScheduleRecordOrder() {
    return {QStringLiteral("排程資料"), QStringLiteral("排程單號")};
}

// The prefix is the day's text and the running part is three digits wide, so numbering starts
// afresh each day.
QString NewScheduleNumber(const QString& today) {
    db::SerialRule rule;
    rule.table = QStringLiteral("排程資料");
    rule.column = QStringLiteral("排程單號");
    rule.prefix = today.trimmed();
    rule.width = 3;
    rule.caption = QStringLiteral("排程單號");
    return db::NextSerial(rule);
}

// A retry runs the whole transaction again, including the drawing of the number, so the next
// attempt sees the number the other station has taken.
ScheduleSaveResult SaveSchedule(const ScheduleSave& save) {
    // Only a drawn number can be drawn again; a typed one that is taken is the user's to change.
    if (save.adding && save.number.trimmed().isEmpty())
        return db::retryOnCollision([&] { return saveScheduleOnce(save); }, 20);
    return saveScheduleOnce(save);
}

bool DeleteSchedule(const QString& number) {
    db::Transaction t;
    db::exec(QStringLiteral(R"(DELETE FROM "排程明細" WHERE "排程單號" = ?)"), {number.trimmed()});
    db::exec(QStringLiteral(R"(DELETE FROM "排程資料" WHERE "排程單號" = ?)"), {number.trimmed()});
    // Looks for any schedule left in the table, not just the deleted one. When the last is gone,
    // the orders' sequences no longer refer to anything and are cleared in the same transaction;
    // the result tells the caller that this happened.
    const bool none = db::firstValue(QStringLiteral(R"(SELECT "排程單號" FROM "排程資料")")).isNull();
    if (none) ClearOrderSortKeys(); // joins this transaction
    t.commit();
    return none;
}

QString WeekdayOfRoc(const QString& rocDate) {
    const QString t = rocDate.trimmed();
    if (t.size() != 7) return {};
    for (QChar c : t)
        if (!c.isDigit()) return {};
    // The first three digits are the ROC year: 1040815 becomes 104 + 1911 = 2015, 15 August, a
    // Saturday. Qt numbers that day 6, which picks 六; Sunday is 7, and the remainder by 7 turns it
    // into 0, the place of 日.
    const QDate d(t.left(3).toInt() + 1911, t.mid(3, 2).toInt(), t.right(2).toInt());
    if (!d.isValid()) return {};
    static const QString names = QStringLiteral("日一二三四五六");
    return QString(names[d.dayOfWeek() % 7]);
}

QString ShortestNumber(double value) {
    // Infinity and NaN have no digits to show, so they are written as 0.
    if (!std::isfinite(value)) return QStringLiteral("0");
    return core::AmountText(value); // every digit a figure has: 0.0000001 is no 0
}

// For an unknown order `found` stays false and the texts stay empty; the caller has to test
// `found` before using them. 小品名 comes from the order's second name, 印件名稱2.
OrderInfo ReadOrderInfo(const QString& orderNo) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "訂單單號", "版務", "印件名稱2", "車數", "下單號碼"
        FROM "訂單作業" WHERE "訂單單號" = ?)"),
                           {orderNo.trimmed()});
    OrderInfo i;
    if (!q.next()) return i;
    i.found = true;
    i.訂單單號 = db::text(q, 0);
    i.版務 = db::text(q, 1);
    i.小品名 = db::text(q, 2);
    i.車數 = ShortestNumber(db::val(q.value(3)));
    i.下單號碼 = db::text(q, 4);
    return i;
}

// The text may be a code or a short name, and both must match in full. If it fits several vendors,
// the lowest code wins, whichever of the two columns matched. No match gives an empty list.
QStringList FindVendor(const QString& text) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "廠商代號", "廠商簡稱", "電話1", "發票稅率" FROM "廠商資料"
        WHERE "廠商代號" = ? OR "廠商簡稱" = ? ORDER BY "廠商代號" LIMIT 1)"),
                 {text.trimmed(), text.trimmed()});
    if (!q.next()) return {};
    return {db::text(q, 0), db::text(q, 1), db::text(q, 2), ShortestNumber(db::val(q.value(3)))};
}

// Finds schedules through their lines, so the result has one row per line, and a schedule without
// lines does not appear. Each case must add its arguments in the order of the question marks in
// its WHERE text.
db::ListRows QuerySchedules(const ScheduleQuery& q) {
    QString where;
    QVariantList args;
    const QString dates = QStringLiteral(R"( AND h."排程日期" >= ? AND h."排程日期" <= ?)");
    switch (q.condition) {
    case 0:
        where = QStringLiteral(" WHERE ") + db::like(QStringLiteral(R"(h."排程單號")")) + dates;
        args << db::likeContains(q.text) << q.dateFrom << q.dateTo;
        break;
    case 1:
        where = QStringLiteral(" WHERE ") + db::like(QStringLiteral(R"(d."訂單單號")"));
        // A search by order number ignores the date range, unlike the other three conditions, so
        // no dates are bound.
        args << db::likeContains(q.text);
        break;
    case 2:
        where = QStringLiteral(" WHERE (") + db::like(QStringLiteral(R"(o."客戶代號")")) +
                QStringLiteral(" OR ") + db::like(QStringLiteral(R"(c."客戶簡稱")")) + QStringLiteral(")") +
                dates;
        // The text is bound twice because it is tried against both the customer's code and the
        // short name. The brackets around the OR keep the date range valid for both.
        args << db::likeContains(q.text) << db::likeContains(q.text) << q.dateFrom << q.dateTo;
        break;
    case 3:
        where = QStringLiteral(" WHERE ") + db::like(QStringLiteral(R"(o."印件名稱1")")) + dates;
        args << db::likeContains(q.text) << q.dateFrom << q.dateTo;
        break;
    // Any other condition leaves the WHERE empty and lists every line.
    default:
        break;
    }
    QSqlQuery rows =
        db::exec(QStringLiteral(R"(SELECT h."排程單號", h."排程日期", o."訂單單號", c."客戶簡稱" AS "客戶",
            o."印件名稱1" AS "印件名稱",
            CASE WHEN o."用紙種類1" IS NULL OR o."用紙種類2" IS NULL THEN NULL
                 ELSE o."用紙種類1" || 'P ' || o."用紙種類2" END AS "來紙種類",
            o."開數1" AS "開數", o."台數" AS "台", o."色數正" AS "正", o."色數反" AS "反",
            o."紙到", o."版到", o."看印", h."排程單號" AS "H排程單號"
        FROM "排程明細" d JOIN "排程資料" h ON h."排程單號" = d."排程單號"
             JOIN "訂單作業" o ON o."訂單單號" = d."訂單單號"
             JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號")") +
                     where + QStringLiteral(R"( ORDER BY h."排程日期" DESC, h."排程單號" DESC, d."訂單序",
                                                     d."訂單單號")"),
                 args);
    return db::ListRows::fromQuery(rows);
}

QString ScheduleCompanyName() {
    return admin::LoadCompanyProfile(1).公司名稱.trimmed();
}

// Column names are taken from the result itself, in the same order as the values of each row, so
// they are known even when no row is found. Sorting by press first keeps the lines of one press
// together, as the report's groups need them.
SchedulePrintRows ReadSchedulePrintRows(const QString& number) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT * FROM "工單排程表" WHERE "排程單號" = ?
                                             ORDER BY "車別", "訂單序", "訂單單號")"),
                           {number.trimmed()});
    SchedulePrintRows r;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        r.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        r.rows << row;
    }
    return r;
}

} // namespace production
