/*
 * Checks invoice periods and numbers, works out which number a period should use next, and stores
 * the ranges those numbers come from. SerialOf and numberWith take a number apart and put it
 * together again, so that serials can be compared as numbers even where their digits differ in
 * length. NextInvoiceNumber just proposes: it takes a lock, reads the ranges and the highest used
 * number, and stores nothing. It walks the ranges in the order in which SaveRanges numbered them.
 */
#include "invoices/invoice_numbers.h"

#include "db/numbering.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace invoices {

namespace {

// Stops at the first character outside 0 to 9: "12A3" gives "12", and a tail that starts with a
// letter gives an empty string.
QString leadingDigitsOf(const QString& tail) {
    int n = 0;
    while (n < tail.size() && tail[n] >= u'0' && tail[n] <= u'9')
        ++n;
    return tail.left(n);
}

// Pads to eight digits but does not cut: serial 100000000 keeps its nine digits, which
// NextInvoiceNumber then detects by length.
QString numberWith(const QString& prefix, qulonglong serial) {
    return prefix + QString::number(serial).rightJustified(8, u'0');
}

// The highest number of the period by prefix, then serial as a number.
QString highestUsedNumber(const QString& period) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "發票號碼" FROM "發票列印作業" WHERE "發票月份" = ?)"), {period});
    // Compared here because text order would put "AB123" above "AB00000124". The prefix outweighs
    // the serial, so "BA00000001" is higher than "AZ99999999".
    QString best;
    qulonglong bestSerial = 0;
    while (q.next()) {
        const QString n = db::text(q, 0);
        if (n.isEmpty()) continue;
        const qulonglong s = SerialOf(n);
        const QString p = n.left(2);
        if (best.isEmpty() || p > best.left(2) || (p == best.left(2) && s > bestSerial)) {
            best = n;
            bestSerial = s;
        }
    }
    return best;
}

// Looks at invoices of any period, as a range of another period may cover the same numbers.
bool rangeHasUsedNumber(const QString& first) {
    // Same prefix, eight digits: text order is number order within the range.
    const QString last = numberWith(first.left(2), SerialOf(first) + kRangeSize - 1);
    return db::scalar(QStringLiteral(
                          R"(SELECT COUNT(*) FROM "發票列印作業" WHERE "發票號碼" >= ? AND "發票號碼" <= ?)"),
                      {first, last})
               .toInt() > 0;
}

QString allUsedMessage(const QString& period) {
    return QStringLiteral("發票月份 %1 的發票號碼已全部用完, 請先在「發票月份資料」登錄新的號碼範圍!")
        .arg(period);
}

} // namespace

// Accepts "1150102" and "1151112"; refuses "1150203" for its even first month and "1150103"
// because the months are not adjacent.
bool IsInvoicePeriod(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^[0-9]{7}$"));
    if (!form.match(text).hasMatch()) return false;
    const int first = text.mid(3, 2).toInt(), second = text.mid(5, 2).toInt();
    return first % 2 == 1 && first <= 11 && second == first + 1;
}

bool IsInvoiceNumber(const QString& text) {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[A-Z]{2}[0-9]{8}")));
    return form.match(text).hasMatch();
}

qulonglong SerialOf(const QString& number) {
    // Eighteen digits fit in 64 bits, so a long tail cannot overflow the conversion and come back
    // as 0.
    return leadingDigitsOf(number.mid(2)).left(18).toULongLong();
}

QString NumberAfter(const QString& number) {
    return numberWith(number.left(2), SerialOf(number) + 1);
}

// The lock has to come before the reads: two callers that read first could both see the same
// highest number and propose the same next one.
NumberProposal NextInvoiceNumber(const QString& period) {
    // Ranges are typed by hand and may overlap between periods: one lock for all.
    db::LockSerials(QStringLiteral("發票列印作業"), QStringLiteral("發票號碼"));
    QVector<QString> ranges;
    QSqlQuery r = db::exec(
        QStringLiteral(
            R"(SELECT "發票號碼" FROM "發票月份資料" WHERE "發票月份" = ? ORDER BY "序", "發票號碼")"),
        {period});
    while (r.next())
        ranges << db::text(r, 0);

    const QString highest = highestUsedNumber(period);
    if (highest.isEmpty()) return {ranges.isEmpty() ? QString() : ranges.first(), {}};

    const QString prefix = highest.left(2);
    const qulonglong serial = SerialOf(highest);
    // Finds the range holding the highest number. A range from AB00000100 covers serials 100 to
    // 349: a highest of 348 leaves the loop and yields AB00000349, while 349 moves on to a later
    // range. A highest number outside all ranges falls through and is simply counted up.
    for (int i = 0; i < ranges.size(); ++i) {
        const QString& first = ranges[i];
        if (first.left(2) != prefix || serial < SerialOf(first) || serial >= SerialOf(first) + kRangeSize)
            continue;
        if (serial + 1 < SerialOf(first) + kRangeSize) break; // inside its range: the next number
        // The range is spent: on to the next range row nobody has drawn from.
        for (int j = i + 1; j < ranges.size(); ++j)
            if (!rangeHasUsedNumber(ranges[j])) return {ranges[j], {}};
        return {{}, allUsedMessage(period)};
    }
    const QString next = NumberAfter(highest);
    // Two letters and eight digits make ten characters; AB99999999 would be followed by
    // AB100000000, which has eleven.
    if (next.size() > 10)
        return {{}, QStringLiteral("發票號碼 %1 之後已超過八位數, 無法再編號!").arg(highest)};
    return {next, {}};
}

QVector<InvoiceRange> LoadRanges() {
    QVector<InvoiceRange> out;
    QSqlQuery q = db::exec(QStringLiteral(
        R"(SELECT "發票月份", "發票號碼" FROM "發票月份資料" ORDER BY "序", "發票月份", "發票號碼")"));
    while (q.next())
        out.push_back({db::text(q, 0), db::text(q, 1)});
    return out;
}

QString RangeCellProblem(int col, const QString& text, int row) {
    if (col == 1 && !IsInvoicePeriod(text))
        return QStringLiteral(
                   "第%1列「發票月份」%2 不是正確的發票月份 (民國年三碼、單月、次月, 例: 1150102)!")
            .arg(row)
            .arg(text);
    // The typed text is filled in last, so a "%1" inside it is not taken for a placeholder.
    if (col == 2 && !IsInvoiceNumber(text))
        return QStringLiteral("第%1列「發票號碼」%2 不是正確的發票號碼 (兩個英文字母及八位數字)!")
            .arg(row)
            .arg(text);
    return {};
}

QString RangeProblem(const InvoiceRange& range, int row) {
    if (QString p = RangeCellProblem(1, range.period, row); !p.isEmpty()) return p;
    return RangeCellProblem(2, range.first, row);
}

void SaveRanges(const QVector<InvoiceRange>& ranges) {
    for (int i = 0; i < ranges.size(); ++i)
        if (const QString p = RangeProblem(ranges[i], i + 1); !p.isEmpty()) throw db::Error(p);
    // The delete and the inserts share one transaction, so a failed insert does not leave the
    // table without its ranges. An empty vector passes the check above and removes them all.
    db::Transaction tx;
    db::exec(QStringLiteral(R"(DELETE FROM "發票月份資料")"));
    // The position becomes 序, which decides the range NextInvoiceNumber turns to next.
    for (int i = 0; i < ranges.size(); ++i)
        db::exec(
            QStringLiteral(R"(INSERT INTO "發票月份資料" ("發票月份", "發票號碼", "序") VALUES (?, ?, ?))"),
            {ranges[i].period, ranges[i].first, i + 1});
    tx.commit();
}

db::ListRows RangeLookupRows(const QString& periodText, const QString& numberText) {
    const QString base = QStringLiteral(R"(SELECT "發票月份", "發票號碼" FROM "發票月份資料" WHERE %1)");
    const QString order = QStringLiteral(R"( ORDER BY "發票月份" DESC, "發票號碼")");
    // An SQL condition on the column, not a period value; both queries below use it.
    const QString period = db::like(QStringLiteral("\"發票月份\""));
    QSqlQuery q = db::exec(
        base.arg(period + QStringLiteral(" AND ") + db::like(QStringLiteral("\"發票號碼\""))) + order,
        {db::likeContains(periodText.trimmed()), db::likeContains(numberText.trimmed())});
    db::ListRows rows = db::ListRows::fromQuery(q);
    if (!rows.rows.isEmpty()) return rows;
    QSqlQuery all = db::exec(base.arg(period) + order, {db::likeContains(periodText.trimmed())});
    return db::ListRows::fromQuery(all);
}

} // namespace invoices
