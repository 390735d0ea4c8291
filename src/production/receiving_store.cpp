/*
 * Stores receiving records, a header in 收紙收版資料 with its lines in 收紙收版明細, and carries each saved
 * order line's marks and paper back to 訂單作業. Rows travel as string lists in heading order, and the
 * rc constants count from 1, so a cell sits at index col - 1. SaveReceiving normalises the figures
 * and hands over to saveReceivingOnce, which does the whole save in one transaction. LoadReceiving
 * also returns a snapshot of the stored lines, which the save compares before it overwrites
 * anything. The open-order list and the printed sheets are built in work tables and read back
 * sorted.
 */
#include "production/receiving_store.h"

#include "core/money.h"
#include "core/text.h"
#include "db/db.h"
#include "db/first_row.h"
#include "db/numbering.h"
#include "db/schema.h"
#include "db/text_rule.h"
#include "masters/customer_lock.h"
#include "orders/order_quantities.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <cmath>

namespace production {

namespace {

// The line fields in grid order; the table keeps them first and in this order.
const QStringList& receivingLineFields() {
    // Positions must agree with ReceivingHeadings(), because both lists are read with the same
    // index. Two names differ between them: 客戶 is stored as 客戶簡稱 and 單號備註 as 備註.
    static const QStringList f{
        QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("客戶單號"),
        QStringLiteral("印件名稱"), QStringLiteral("紙品名稱"), QStringLiteral("磅數"),     QStringLiteral("來紙尺寸"),
        QStringLiteral("令數"),     QStringLiteral("張數"),     QStringLiteral("紙到"),     QStringLiteral("版到"),
        QStringLiteral("看印"),     QStringLiteral("不合"),     QStringLiteral("備註")};
    return f;
}

// Grid columns a removed free line is matched by, and their line fields.
constexpr int kReceivingRemovedColumns[] = {rc::客戶代號, rc::客戶單號, rc::印件名稱, rc::紙品名稱, rc::磅數,
                                   rc::來紙尺寸, rc::令數,     rc::張數,     rc::紙到,     rc::版到};

// Takes a column counted from 1. value() gives an empty string past the end, so a short row reads
// as having empty cells.
QString receivingCell(const ReceivingRow& row, int col) {
    return row.value(col - 1).trimmed();
}

// A cell's number as the line stores it: "3" stays "3", an empty cell gives "0".
QString receivingNumberText(const QString& text) {
    return core::AmountText(core::LeadingNumber(text));
}

// The alias is passed with its dot, or empty for a work table. COALESCE makes NULL sort like an
// empty text, so unmarked lines come together ahead of those with "V". The order number is the
// last key, which keeps lines with equal first keys in order.
QString receivingSortClause(ReceivingSort sort, const QString& alias) {
    auto c = [&](const char* f) { return QStringLiteral("COALESCE(%1\"%2\", '')").arg(alias, QString::fromUtf8(f)); };
    const QString order = c("訂單單號");
    switch (sort) {
    case ReceivingSort::NoPaper: return QStringLiteral(" ORDER BY %1, %2").arg(c("紙到"), order);
    case ReceivingSort::NoPlates: return QStringLiteral(" ORDER BY %1, %2").arg(c("版到"), order);
    case ReceivingSort::Neither: return QStringLiteral(" ORDER BY %1, %2, %3").arg(c("紙到"), c("版到"), order);
    case ReceivingSort::Customer: return QStringLiteral(" ORDER BY %1, %2").arg(c("客戶代號"), order);
    case ReceivingSort::OrderNumber: return QStringLiteral(" ORDER BY ") + order;
    case ReceivingSort::Paper: return QStringLiteral(" ORDER BY %1, %2").arg(c("紙品名稱"), order);
    case ReceivingSort::Size: return QStringLiteral(" ORDER BY %1, %2").arg(c("來紙尺寸"), order);
    case ReceivingSort::None: break;
    }
    return {};
}

QVector<ReceivingRow> receivingGridRows(QSqlQuery& q, int columns) {
    QVector<ReceivingRow> rows;
    while (q.next()) {
        ReceivingRow r;
        r.reserve(rc::Count);
        for (int i = 0; i < columns; ++i)
            r << core::TrimmedText(q.value(i));
        // The grid expects a cell for every column, so a shorter result is filled up with empty
        // ones.
        while (r.size() < rc::Count)
            r << QString();
        rows << r;
    }
    return rows;
}

// Turns each stored line into one text for comparing a record as loaded with the record as it is
// at the save. All table columns take part, including 單號 and 序, so a moved line counts as a change
// too.
QStringList readStoredReceivingLines(const QString& number) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT * FROM "收紙收版明細" WHERE "單號" = ? ORDER BY "序")"), {number});
    QStringList lines;
    const int n = q.record().count();
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < n; ++i)
            f << core::TrimmedText(q.value(i));
        // The separator keeps cell borders visible: without it, "ab" and "c" would equal "a" and
        // "bc".
        lines << f.join(QChar(0x1f));
    }
    return lines;
}

// An order as the save reads it and as its lines change it.
struct ReceivedOrder {
    QString paper, weight, size; // 用紙種類2, 用紙種類1, 來紙尺寸
    core::Exact sheets, spare;    // 用紙數量1, 用紙數量2 (missing: 0)
    QString unit, pieces, forms;  // 完工數量1, 開數2, 台數
    // What the save writes: marks always, the paper after a take-over.
    QString paperMark, plateMark, proofMark;
    // tookOver lets the paper fields be written and sheetsSet lets 用紙數量1 be written. They are
    // separate because an order can lack its paper name yet already have a quantity, which must
    // stay.
    bool tookOver = false, sheetsSet = false;
    qint64 reams = 0, loose = 0;
    // Empty until a conversion succeeds, and then 完工數量2 is written.
    std::optional<double> finished;
};

// The orders of the lines, read (and on PostgreSQL locked) at once.
QHash<QString, ReceivedOrder> readReceivedOrders(const QStringList& orderNos) {
    QHash<QString, ReceivedOrder> orders;
    constexpr int kChunk = 500;
    // Keeps the parameters of one statement bounded: 1200 orders are read in three statements of
    // 500, 500 and 200.
    for (int from = 0; from < orderNos.size(); from += kChunk) {
        const QStringList chunk = orderNos.mid(from, kChunk);
        QStringList marks;
        QVariantList args;
        for (const QString& no : chunk) {
            marks << QStringLiteral("?");
            args << no;
        }
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "訂單單號", "用紙種類2", "用紙種類1", "來紙尺寸", "用紙數量1",
                "用紙數量2", "完工數量1", "開數2", "台數" FROM "訂單作業" WHERE "訂單單號" IN (%1))")
                                       .arg(marks.join(u',')) +
                                   db::forUpdate(),
                               args);
        while (q.next()) {
            ReceivedOrder o;
            o.paper = db::text(q, 1);
            o.weight = db::text(q, 2);
            o.size = db::text(q, 3);
            o.sheets = core::Exact::stored(q.value(4));
            o.spare = core::Exact::stored(q.value(5));
            o.unit = db::text(q, 6);
            o.pieces = db::text(q, 7);
            o.forms = db::text(q, 8);
            orders.insert(db::text(q, 0), o);
        }
    }
    return orders;
}

// One qualifying line on its order: the marks, and the paper taken over when the
// order's is incomplete or else checked against it. Returns the line's 不合.
QString applyLine(const ReceivingRow& row, ReceivedOrder& o, const QString& decimalFormat) {
    // The mark already on the line is kept when paper is taken over; only the comparison with a
    // complete order replaces it.
    QString mismatch = receivingCell(row, rc::不合);
    const double reams = core::LeadingNumber(receivingCell(row, rc::令數));
    const double loose = core::LeadingNumber(receivingCell(row, rc::張數));
    // The sheets delivered, worked out in decimal from the cells' digits.
    const core::Exact delivered = core::Exact::leading(receivingCell(row, rc::令數)) * core::Exact(500.0) +
                                  core::Exact::leading(receivingCell(row, rc::張數));
    // A delivery of 3 reams and 20 sheets is 3 * 500 + 20 = 1520, so it equals an order with 1500
    // in 用紙數量1 and 20 in 用紙數量2.
    const core::Exact ordered = o.sheets + o.spare;
    // Set from each line of the order in turn, so with several lines the marks of the last one are
    // written.
    o.paperMark = receivingCell(row, rc::紙到);
    o.plateMark = receivingCell(row, rc::版到);
    o.proofMark = receivingCell(row, rc::看印);
    // One missing part, or a total quantity of zero, makes the order incomplete, and the line then
    // fills it instead of being checked.
    const bool complete = !o.paper.isEmpty() && !o.weight.isEmpty() && !o.size.isEmpty() && !ordered.isZero();
    if (complete) {
        // Name, weight and size are compared as text, so a weight of "60" differs from "60.0";
        // only the sheet count is compared as a number.
        const bool matches = receivingCell(row, rc::紙品名稱) == o.paper && receivingCell(row, rc::磅數) == o.weight &&
                             receivingCell(row, rc::來紙尺寸) == o.size && delivered == ordered;
        return matches ? QStringLiteral("") : QStringLiteral("★");
    }
    // An empty weight stays empty: "0" would make every later line a mismatch.
    const QString typedWeight = receivingCell(row, rc::磅數);
    // The changes stay in the shared order object. A second line of the same order is therefore
    // checked against the paper the first one brought, provided that made the order complete.
    o.tookOver = true;
    o.paper = receivingCell(row, rc::紙品名稱);
    o.weight = typedWeight.isEmpty() ? QStringLiteral("") : receivingNumberText(typedWeight);
    o.size = receivingCell(row, rc::來紙尺寸);
    // The order stores whole reams and sheets, while the delivered total was worked out from the
    // cells before this rounding.
    o.reams = qint64(std::llround(reams));
    o.loose = qint64(std::llround(loose));
    // A quantity already on the order is kept, even though its paper name, weight and size are
    // replaced.
    if (ordered.isZero()) {
        o.sheets = delivered;
        o.sheetsSet = true;
    }
    orders::PaperInputs in;
    // Uses 用紙數量1 alone, without the second quantity that counted in the comparison. It may have
    // been filled from the delivery just above.
    in.sheets = core::AmountText(o.sheets);
    in.piecesPerSheet = o.pieces;
    in.plateSets = o.forms;
    if (const auto finished = orders::ConvertFinishedQuantity(o.unit, in, decimalFormat))
        o.finished = finished->quantity.toDouble();
    return mismatch;
}

// Builds the UPDATE from the parts that changed. Each field added to the list must have its value
// appended at the same point, since the placeholders are filled by position and the order number
// comes last.
void writeReceivedOrder(const QString& orderNo, const ReceivedOrder& o) {
    QStringList sets{QStringLiteral(R"("紙到" = ?)"), QStringLiteral(R"("版到" = ?)"), QStringLiteral(R"("看印" = ?)")};
    QVariantList args{o.paperMark, o.plateMark, o.proofMark};
    if (o.tookOver) {
        sets << QStringLiteral(R"("用紙種類2" = ?)") << QStringLiteral(R"("用紙種類1" = ?)")
             << QStringLiteral(R"("來紙尺寸" = ?)") << QStringLiteral(R"("用紙令數" = ?)")
             << QStringLiteral(R"("用紙張數" = ?)");
        args << o.paper << o.weight << o.size << o.reams << o.loose;
    }
    if (o.sheetsSet) {
        sets << QStringLiteral(R"("用紙數量1" = ?)");
        args << o.sheets.toDouble();
    }
    if (o.finished) {
        sets << QStringLiteral(R"("完工數量2" = ?)");
        args << *o.finished;
    }
    args << orderNo;
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET %1 WHERE "訂單單號" = ?)").arg(sets.join(QStringLiteral(", "))),
             args);
}

// The stored lines, several to a statement.
class LineWriter {
public:
    explicit LineWriter(const QString& number) : number_(number) {}
    // Does not write what is still held, so the caller has to call flush() after the last add().
    ~LineWriter() = default;
    // `seq` is the line's row in the grid.
    void add(int seq, const ReceivingRow& row, const QString& mismatch) {
        // Follows receivingLineFields() and the column list of the INSERT in flush(); the three
        // must change together. Empty 令數 and 張數 become "0" here, and the 不合 worked out by the save
        // takes the place of the cell's own.
        const QStringList line{receivingCell(row, rc::訂單單號),
                               receivingCell(row, rc::客戶代號),
                               receivingCell(row, rc::客戶),
                               receivingCell(row, rc::客戶單號),
                               receivingCell(row, rc::印件名稱),
                               receivingCell(row, rc::紙品名稱),
                               receivingCell(row, rc::磅數),
                               receivingCell(row, rc::來紙尺寸),
                               receivingNumberText(receivingCell(row, rc::令數)),
                               receivingNumberText(receivingCell(row, rc::張數)),
                               receivingCell(row, rc::紙到),
                               receivingCell(row, rc::版到),
                               receivingCell(row, rc::看印),
                               mismatch,
                               receivingCell(row, rc::單號備註)};
        // An order's line holds its order's and customer's texts as the grid shows them: one the
        // rule refuses names the grid's cell, where the clerk mends it.
        for (qsizetype i = 0; i < line.size(); ++i)
            db::checkCopiedText(QStringLiteral("收紙收版明細"), receivingLineFields()[i], line[i],
                                {{}, {}, seq, ReceivingHeadings()[i]});
        // Seventeen placeholders: the fifteen line fields, then the record number and the row.
        tuples_ << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const QString& v : line)
            args_ << v;
        args_ << number_ << seq;
        // Fifty lines make 850 parameters in one statement. A smaller remainder waits for the
        // caller's flush().
        if (tuples_.size() == 50) flush();
    }
    void flush() {
        // An INSERT with no value tuples would not be valid SQL, so a record without lines sends
        // nothing.
        if (tuples_.isEmpty()) return;
        db::exec(QStringLiteral(R"(INSERT INTO "收紙收版明細" ("訂單單號", "客戶代號", "客戶簡稱", "客戶單號", "印件名稱",
            "紙品名稱", "磅數", "來紙尺寸", "令數", "張數", "紙到", "版到", "看印", "不合", "備註", "單號", "序") VALUES )") +
                     tuples_.join(QStringLiteral(", ")),
                 args_);
        tuples_.clear();
        args_.clear();
    }

private:
    QString number_;
    QStringList tuples_;
    QVariantList args_;
};

// Free lines the user deleted go from every record; the record's own lines are
// written after this, so a kept row with the same values stays.
void retireRemovedFreeLines(const QVector<RemovedFreeLine>& removed) {
    // Only lines without an order number can match. 客戶簡稱, 看印, 不合 and 備註 are not compared, so lines
    // that differ only in those are deleted as well.
    QString where = QStringLiteral(R"(COALESCE("訂單單號", '') = '')");
    for (int col : kReceivingRemovedColumns)
        where += QStringLiteral(" AND COALESCE(%1, '') = ?").arg(db::ident(receivingLineFields()[col - 1]));
    const QString sql = QStringLiteral(R"(DELETE FROM "收紙收版明細" WHERE )") + where;
    for (const RemovedFreeLine& r : removed) {
        QVariantList args;
        // Runs over the ten columns in the order RemovedValues() wrote them.
        for (int k = 0; k < 10; ++k) {
            const QString v = r.value(k).trimmed();
            // 令數 and 張數 are stored as numbers ("" as "0").
            const bool number = kReceivingRemovedColumns[k] == rc::令數 || kReceivingRemovedColumns[k] == rc::張數;
            // An emptied 令數 was stored as "0", so it has to be compared as "0"; the empty text
            // would find no line.
            args << (number ? receivingNumberText(v) : v);
        }
        db::exec(sql, args);
    }
}

// Performs one complete attempt at the save and returns the number used. The commit comes last, so
// an exception on the way leaves nothing committed, and SaveReceiving can run the whole function
// again with a newly drawn number.
QString saveReceivingOnce(const ReceivingSave& s) {
    db::Transaction t;
    // Every line's customer must be there; their locks come first.
    QStringList customers;
    // Rows that will not be stored are left out, so a customer on an unmarked order line does not
    // hold up the save.
    for (const ReceivingRow& row : s.rows)
        if (IsQualifyingLine(row)) customers << receivingCell(row, rc::客戶代號);
    masters::LockCustomersOfRow(QStringLiteral("收紙收版明細"), QStringLiteral("單號"), {}, customers)
        .require(customers, QStringLiteral("收紙收版"));
    db::ReusePrepared reuse;
    QString number = s.number.trimmed();
    const QString date = s.date.trimmed();
    if (s.adding) {
        // A typed number is used as it is; only an empty one is drawn from today's serial.
        if (number.isEmpty()) number = NewReceivingNumber(s.today);
        db::exec(QStringLiteral(R"(INSERT INTO "收紙收版資料" ("單號", "日期") VALUES (?, ?))"), {number, date});
    } else {
        // The record is found by the number it was loaded under, because the clerk may have typed
        // a different one in the meantime.
        const QString loaded = s.loadedNumber.trimmed();
        if (number.isEmpty()) throw db::Error(QStringLiteral("「單號」欄位不可為空白!"));
        // Taking the header first makes a second station saving it wait here, then see the change.
        QSqlQuery lock = db::exec(
            QStringLiteral(R"(UPDATE "收紙收版資料" SET "單號" = "單號" WHERE "單號" = ?)"), {loaded});
        // No affected row means that the header no longer exists, so there is nothing left to
        // change.
        if (loaded.isEmpty() || lock.numRowsAffected() == 0)
            throw db::StaleRecord(QStringLiteral("此筆收紙收版資料已被其他電腦刪除!"));
        // The comparison has to follow the header update above: that update holds the row, so
        // another station cannot alter the header between check and write. Without a snapshot the
        // check is skipped.
        if (s.asLoaded) {
            const QString storedDate =
                db::scalar(QStringLiteral(R"(SELECT "日期" FROM "收紙收版資料" WHERE "單號" = ?)"), {loaded})
                    .toString()
                    .trimmed();
            if (storedDate != s.asLoaded->日期.trimmed() || readStoredReceivingLines(loaded) != s.asLoaded->storedLines)
                throw db::StaleRecord();
        }
        // All old lines go and the qualifying ones are inserted again below, under the possibly
        // changed number, so lines dropped from the grid vanish without being tracked one by one.
        db::exec(QStringLiteral(R"(DELETE FROM "收紙收版明細" WHERE "單號" = ?)"), {loaded});
        db::exec(QStringLiteral(R"(UPDATE "收紙收版資料" SET "單號" = ?, "日期" = ? WHERE "單號" = ?)"),
                 {number, date, loaded});
    }
    // The branch for an existing record has checked this already; here it covers a new record
    // whose drawn number came back empty.
    if (number.isEmpty()) throw db::Error(QStringLiteral("「單號」欄位不可為空白!"));

    retireRemovedFreeLines(s.removed);
    QStringList orderNos;
    for (const ReceivingRow& row : s.rows)
        if (IsQualifyingLine(row) && !receivingCell(row, rc::訂單單號).isEmpty())
            orderNos << receivingCell(row, rc::訂單單號);
    // Each order is read once, and all its lines then work on the same object.
    orderNos.removeDuplicates();
    QHash<QString, ReceivedOrder> orders = readReceivedOrders(orderNos);
    QStringList touched; // in the order of their first line
    QSet<QString> seen;
    LineWriter lines(number);
    // The counter runs over every grid row, skipped ones included, so 序 can have gaps: if row 2
    // does not qualify, the lines are stored as 1 and 3.
    for (int r = 0; r < s.rows.size(); ++r) {
        const ReceivingRow& row = s.rows[r];
        if (!IsQualifyingLine(row)) continue;
        const QString orderNo = receivingCell(row, rc::訂單單號);
        auto found = orders.find(orderNo);
        QString mismatch = receivingCell(row, rc::不合);
        // A free line, or one whose order is not in 訂單作業, is stored with the 不合 it already has.
        if (!orderNo.isEmpty() && found != orders.end()) {
            // The iterator points into the hash, so applyLine changes the stored order itself and
            // the next line sees the result.
            mismatch = applyLine(row, *found, s.decimalFormat);
            if (!seen.contains(orderNo)) {
                seen.insert(orderNo);
                touched << orderNo;
            }
        }
        lines.add(r + 1, row, mismatch);
    }
    // Writes the last, partly filled batch, which add() leaves waiting.
    lines.flush();
    // Orders are written once each, after all lines, so they get the final state and not one
    // update per line.
    for (const QString& orderNo : std::as_const(touched))
        writeReceivedOrder(orderNo, orders.value(orderNo));
    // Deleting free lines everywhere can leave other records without lines, and their headers go
    // here. The condition covers every header that has no lines, including the one being saved if
    // none of its rows qualified.
    if (!s.removed.isEmpty())
        db::exec(QStringLiteral(R"(DELETE FROM "收紙收版資料" WHERE NOT EXISTS
            (SELECT 1 FROM "收紙收版明細" d WHERE d."單號" = "收紙收版資料"."單號"))"));
    t.commit();
    return number;
}

// An order is open while it has neither a completion date nor an 出庫代號. A query using this must
// give 訂單作業 the alias o.
const QString kReceivingOpenOrder = QStringLiteral(R"((o."完工日期" = '' OR o."完工日期" IS NULL)
    AND (o."出庫代號" = '' OR o."出庫代號" IS NULL))");

} // namespace

const QStringList& ReceivingHeadings() {
    static const QStringList h{
        QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("客戶"),     QStringLiteral("客戶單號"),
        QStringLiteral("印件名稱"), QStringLiteral("紙品名稱"), QStringLiteral("磅數"),     QStringLiteral("來紙尺寸"),
        QStringLiteral("令數"),     QStringLiteral("張數"),     QStringLiteral("紙到"),     QStringLiteral("版到"),
        QStringLiteral("看印"),     QStringLiteral("不合"),     QStringLiteral("單號備註")};
    return h;
}

// Keeps the values in the order of kReceivingRemovedColumns, because retireRemovedFreeLines binds
// them by position.
RemovedFreeLine RemovedValues(const ReceivingRow& row) {
    RemovedFreeLine v;
    for (int col : kReceivingRemovedColumns)
        v << receivingCell(row, col);
    return v;
}

// Cells of spaces count as empty, and a row with no cells is blank too.
bool IsBlankRow(const ReceivingRow& row) {
    for (const QString& c : row)
        if (!c.trimmed().isEmpty()) return false;
    return true;
}

// Decides which grid rows the save handles. A free line qualifies as soon as it is not blank; an
// order line needs "V" in 紙到 or 版到, and a 看印 mark alone is not enough. Rows that fail are neither
// stored nor applied to their order.
bool IsQualifyingLine(const ReceivingRow& row) {
    if (IsBlankRow(row)) return false;
    return receivingCell(row, rc::訂單單號).isEmpty() || receivingCell(row, rc::紙到) == u"V" || receivingCell(row, rc::版到) == u"V";
}

// Reads the header first and returns nullopt when the number is unknown; a record without lines
// still loads, with no rows.
std::optional<Receiving> LoadReceiving(const QString& number, ReceivingSort sort) {
    const QString key = number.trimmed();
    QSqlQuery h = db::exec(QStringLiteral(R"(SELECT "單號", "日期" FROM "收紙收版資料" WHERE "單號" = ?)"), {key});
    if (!h.next()) return std::nullopt;
    Receiving r;
    r.單號 = db::text(h, 0);
    r.日期 = db::text(h, 1);
    QStringList cols;
    for (const QString& f : receivingLineFields())
        cols << QStringLiteral("d.") + db::ident(f);
    // The 序 tie-break starts with a comma, so it may only follow a sort clause; without a sort
    // both are left out.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM "收紙收版明細" d WHERE d."單號" = ?)")
                                   .arg(cols.join(QStringLiteral(", "))) +
                               receivingSortClause(sort, QStringLiteral("d.")) +
                               (sort == ReceivingSort::None ? QString() : QStringLiteral(R"(, d."序")")),
                           {key});
    r.rows = receivingGridRows(q, rc::Count);
    // Read separately and in 序 order, whatever sort is shown, so that the save can compare it with
    // a second reading by the same function.
    r.storedLines = readStoredReceivingLines(key);
    return r;
}

db::RecordOrder ReceivingRecordOrder() {
    return {QStringLiteral("收紙收版資料"), QStringLiteral("單號")};
}

// Draws the next number with today's date as the prefix and a serial width of three.
QString NewReceivingNumber(const QString& today) {
    db::SerialRule rule;
    rule.table = QStringLiteral("收紙收版資料");
    rule.column = QStringLiteral("單號");
    rule.prefix = today.trimmed();
    rule.width = 3;
    rule.caption = QStringLiteral("收紙收版單號");
    return db::NextSerial(rule);
}

QString SaveReceiving(const ReceivingSave& typed) {
    // Reams and sheets read strictly (the cells take digits only); an empty cell stays
    // empty, so a blank row is still skipped.
    ReceivingSave save = typed;
    for (int r = 0; r < save.rows.size(); ++r)
        for (int col : {int(rc::令數), int(rc::張數)}) {
            ReceivingRow& row = save.rows[r];
            // Short rows are passed over, which keeps the index below within bounds.
            if (row.size() < col || row[col - 1].trimmed().isEmpty()) continue;
            // Negative figures are refused. The message names the place as the clerk counts it:
            // index 2 in the list gives 第 3 列的令數.
            row[col - 1] = core::StrictNumberText(
                row[col - 1], QStringLiteral("第 %1 列的").arg(r + 1) + ReceivingHeadings()[col - 1],
                core::Negative::Refused);
        }
    // Only a drawn number is drawn again; a typed one that is taken is the user's to change.
    if (save.adding && save.number.trimmed().isEmpty())
        return db::retryOnCollision([&] { return saveReceivingOnce(save); }, 20);
    // An existing record, or a new one with a typed number, gets a single attempt, so a clash
    // comes back to the caller.
    return saveReceivingOnce(save);
}

// Header and lines go in one transaction, so neither is left without the other. The marks and
// paper already written to the orders stay as they are.
void DeleteReceiving(const QString& number) {
    db::Transaction t;
    db::exec(QStringLiteral(R"(DELETE FROM "收紙收版資料" WHERE "單號" = ?)"), {number.trimmed()});
    db::exec(QStringLiteral(R"(DELETE FROM "收紙收版明細" WHERE "單號" = ?)"), {number.trimmed()});
    t.commit();
}

// Gathers open orders and stored free lines into one work table, so that both kinds can be sorted
// together, and returns them as grid rows.
QVector<ReceivingRow> FillOpenOrders(ReceivingSort sort) {
    const QString work = db::workTable(QStringLiteral("收紙收版明細_暫存"));
    const QString columns = QStringLiteral(R"(("訂單單號", "客戶代號", "客戶簡稱", "客戶單號", "印件名稱", "紙品名稱",
        "磅數", "來紙尺寸", "令數", "張數", "紙到", "版到", "看印", "不合"))");
    {
        db::Transaction t;
        // Clears the rows of the previous fill, which would otherwise appear again beside the new
        // ones.
        db::exec(QStringLiteral("DELETE FROM ") + work);
        // The inner join leaves out orders whose customer is not in 客戶資料. 不合 starts empty, since
        // nothing has been compared yet.
        db::exec(QStringLiteral("INSERT INTO ") + work + columns + QStringLiteral(R"(
            SELECT o."訂單單號", o."客戶代號", c."客戶簡稱", o."下單號碼", o."印件名稱1", o."用紙種類2", o."用紙種類1",
                   o."來紙尺寸", CAST(o."用紙令數" AS TEXT), CAST(o."用紙張數" AS TEXT), o."紙到", o."版到", o."看印", ''
            FROM "訂單作業" o JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號" WHERE )") + kReceivingOpenOrder);
        // Free lines of every record, each distinct one once.
        db::exec(QStringLiteral("INSERT INTO ") + work + columns + QStringLiteral(R"(
            SELECT DISTINCT '', COALESCE("客戶代號", ''), COALESCE("客戶簡稱", ''), COALESCE("客戶單號", ''),
                   COALESCE("印件名稱", ''), COALESCE("紙品名稱", ''), COALESCE("磅數", ''), COALESCE("來紙尺寸", ''),
                   COALESCE("令數", ''), COALESCE("張數", ''), COALESCE("紙到", ''), COALESCE("版到", ''),
                   COALESCE("看印", ''), COALESCE("不合", '')
            FROM "收紙收版明細" WHERE COALESCE("訂單單號", '') = '')"));
        t.commit();
    }
    // Each row comes as one text, its cells split by a unit separator: a few thousand
    // lines read much faster than fourteen values apiece.
    const QString sep = QStringLiteral(" || '\x1f' || ");
    QStringList cells;
    // Takes the fourteen fields before 備註. Each is wrapped in COALESCE because joining a NULL with
    // || would make the whole row's text NULL.
    for (int c = 0; c < 14; ++c)
        cells << QStringLiteral("COALESCE(TRIM(%1), '')").arg(db::ident(receivingLineFields()[c]));
    QSqlQuery q = db::exec(QStringLiteral("SELECT ") + cells.join(sep) + QStringLiteral(" FROM ") + work +
                           receivingSortClause(sort, QString()));
    QVector<ReceivingRow> rows;
    while (q.next()) {
        // split() keeps empty parts, so empty cells hold their places and the row has fourteen
        // cells before the remark is added.
        ReceivingRow r = q.value(0).toString().split(QChar(0x1f));
        r << QString(); // 單號備註
        rows << r;
    }
    return rows;
}

// Lists open orders, newest number first, for the picker. A filter is searched in the order number
// and 印件名稱1; if it finds nothing, the full list is returned instead of an empty one.
db::ListRows OpenOrderChoices(const QString& filter, const QStringList& leaveOut) {
    QString notIn;
    QVariantList keys;
    for (const QString& k : leaveOut) {
        if (k.trimmed().isEmpty()) continue;
        keys << k.trimmed();
    }
    // With no keys the condition is left out, since an empty NOT IN list is not portable SQL.
    if (!keys.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < keys.size(); ++i)
            marks << QStringLiteral("?");
        notIn = QStringLiteral(R"( AND o."訂單單號" NOT IN (%1))").arg(marks.join(u','));
    }
    // The first thirteen columns stand in grid order, because AddOrderFromPicker copies them by
    // position. Moving one here would put values into the wrong cells.
    const QString base = QStringLiteral(R"(SELECT o."訂單單號", o."客戶代號", c."客戶簡稱", o."下單號碼", o."印件名稱1" AS "印件名稱",
            o."用紙種類2" AS "紙品名稱", o."用紙種類1" AS "磅數", o."來紙尺寸", o."用紙令數" AS "令數",
            o."用紙張數" AS "張數", o."紙到", o."版到", o."看印", o."訂單單號" AS "H訂單單號"
        FROM "訂單作業" o JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號" WHERE )") +
                         kReceivingOpenOrder + notIn;
    const QString order = QStringLiteral(R"( ORDER BY o."訂單單號" DESC)");
    const QString text = filter.trimmed();
    if (!text.isEmpty()) {
        // The excluded numbers are bound first, as their placeholders come before those of the
        // search text; the text is bound twice, once per searched field.
        QVariantList args = keys;
        args << db::likeContains(text) << db::likeContains(text);
        QSqlQuery q = db::exec(base + QStringLiteral(" AND (") + db::like(QStringLiteral(R"(o."訂單單號")")) +
                                   QStringLiteral(" OR ") + db::like(QStringLiteral(R"(o."印件名稱1")")) +
                                   QStringLiteral(")") + order,
                               args);
        db::ListRows rows = db::ListRows::fromQuery(q);
        if (!rows.rows.isEmpty()) return rows;
    }
    QSqlQuery q = db::exec(base + order, keys);
    return db::ListRows::fromQuery(q);
}

// An unknown order returns the struct as first constructed, and found is set only once a row has
// been read. Empty colour counts come out as "0".
ReceivingOrderInfo ReadReceivingOrderInfo(const QString& orderNo) {
    ReceivingOrderInfo i;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "色數正", "色數反", "開數1" FROM "訂單作業" WHERE "訂單單號" = ?)"),
                           {orderNo.trimmed()});
    if (!q.next()) return i;
    i.found = true;
    i.正色 = core::AmountText(core::LeadingNumber(db::text(q, 0)));
    i.反色 = core::AmountText(core::LeadingNumber(db::text(q, 1)));
    i.印刷尺寸 = db::text(q, 2);
    return i;
}

// The query selects the key itself, so a null result means that no such order was found.
bool OrderExists(const QString& orderNo) {
    return !db::firstValue(QStringLiteral(R"(SELECT "訂單單號" FROM "訂單作業" WHERE "訂單單號" = ?)"),
                           {orderNo.trimmed()})
                .isNull();
}

// Builds the condition for the chosen search: 0 by record number within a date range, both ends
// included, 1 by order, 2 by customer code or short name, 3 by 印件名稱. Any other value lists
// everything.
db::ListRows QueryReceivings(const ReceivingQuery& q) {
    QString where;
    QVariantList args;
    switch (q.condition) {
    case 0:
        where = QStringLiteral(" WHERE ") + db::like(QStringLiteral(R"(h."單號")")) +
                QStringLiteral(R"( AND h."日期" >= ? AND h."日期" <= ?)");
        args << db::likeContains(q.text.trimmed()) << q.dateFrom.trimmed() << q.dateTo.trimmed();
        break;
    case 1:
        where = QStringLiteral(" WHERE ") + db::like(QStringLiteral(R"(d."訂單單號")"));
        args << db::likeContains(q.text.trimmed());
        break;
    case 2:
        where = QStringLiteral(" WHERE (") + db::like(QStringLiteral(R"(d."客戶代號")")) + QStringLiteral(" OR ") +
                db::like(QStringLiteral(R"(d."客戶簡稱")")) + QStringLiteral(")");
        args << db::likeContains(q.text.trimmed()) << db::likeContains(q.text.trimmed());
        break;
    case 3:
        where = QStringLiteral(" WHERE ") + db::like(QStringLiteral(R"(d."印件名稱")"));
        args << db::likeContains(q.text.trimmed());
        break;
    default:
        break;
    }
    // A record appears once for each of its lines. The left join also keeps a header without
    // lines, but the searches on line fields drop it, because its line columns are NULL.
    QSqlQuery rows = db::exec(QStringLiteral(R"(SELECT h."單號", h."日期", d."訂單單號", d."客戶簡稱" AS "客戶",
            d."印件名稱", d."紙品名稱", d."磅數", d."來紙尺寸", d."令數", d."張數", d."紙到", d."版到", d."看印",
            h."單號" AS "H單號"
        FROM "收紙收版資料" h LEFT JOIN "收紙收版明細" d ON d."單號" = h."單號")") +
                                  where +
                                  QStringLiteral(R"( ORDER BY h."日期" DESC, h."單號" DESC, d."序")"),
                              args);
    return db::ListRows::fromQuery(rows);
}

// Fills the report's work table with the chosen records, pads each to full blocks of fifteen rows,
// and returns the rows in print order.
QVector<QStringList> PrepareReceivingSheets(const SheetRange& range) {
    const QString work = db::workTable(QStringLiteral("收紙收版明細報表"));
    QString filter;
    QVariantList args;
    // The same filter and arguments serve twice, on the headers and later on the work table, so
    // the condition may only use 單號, which both have.
    switch (range.choice) {
    case SheetChoice::Single:
        filter = QStringLiteral(R"( WHERE "單號" = ?)");
        args << range.single.trimmed();
        break;
    case SheetChoice::All:
        break;
    case SheetChoice::Range:
        filter = QStringLiteral(R"( WHERE "單號" >= ? AND "單號" <= ?)");
        args << range.from.trimmed() << range.to.trimmed();
        break;
    }
    {
        db::Transaction t;
        db::ReusePrepared reuse;
        db::exec(QStringLiteral("DELETE FROM ") + work);
        QSqlQuery heads = db::exec(QStringLiteral(R"(SELECT "單號" FROM "收紙收版資料")") + filter, args);
        QStringList numbers;
        while (heads.next())
            numbers << heads.value(0).toString();
        const QString insert = QStringLiteral("INSERT INTO ") + work +
                               QStringLiteral(R"( ("單號", "訂單單號", "版別", "版數", "說明", "確認", "序")
                                   VALUES (?, ?, ?, ?, ?, ?, ?))");
        for (const QString& number : numbers) {
            QSqlQuery lines =
                db::exec(QStringLiteral(R"(SELECT "訂單單號" FROM "收紙收版明細" WHERE "單號" = ? ORDER BY "序")"),
                         {number});
            int n = 0;
            QStringList orderNos;
            while (lines.next())
                orderNos << lines.value(0).toString();
            // The receiving line has no 版別, 版數, 說明 or 確認: those stay empty.
            for (const QString& orderNo : orderNos)
                db::exec(insert, {number, orderNo, QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                                  QStringLiteral(""), ++n});
            // Rounds up to a multiple of 15: 16 lines give (16 + 14) / 15 * 15 = 30, and 15 lines
            // stay at 15. A record without lines still gets one block of 15 empty rows.
            const int sheetRows = n == 0 ? 15 : (n + 14) / 15 * 15;
            // The filler rows carry 9999999 in 確認, where real lines have an empty text. The final
            // query sorts by 確認 before the order number, so the fillers land below the lines of
            // their record.
            while (n < sheetRows)
                db::exec(insert, {number, QVariant(), QVariant(), QVariant(), QVariant(),
                                  QStringLiteral("9999999"), ++n});
        }
        t.commit();
    }
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "單號", "確認", "訂單單號", "版別", "版數", "說明", "序" FROM )") +
                               work + filter + QStringLiteral(R"( ORDER BY "單號", "確認", "訂單單號", "序")"),
                           args);
    QVector<QStringList> rows;
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < 7; ++i)
            r << core::ValueText(q.value(i));
        rows << r;
    }
    return rows;
}

} // namespace production
