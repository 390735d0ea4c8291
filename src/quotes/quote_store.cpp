/*
 * Keeps quotations in 報價作業 (one header row each) and 報價明細 (their lines), and supplies the entry
 * rules, searches, print rows and lists built on them. A save runs in one transaction: it locks
 * the customer, settles the number, writes the header and lines, and reads the result back.
 * Amounts are worked out in core::Exact or decimals and kept as doubles in Quote. Printing goes
 * through a work table where each quotation is padded to full pages, and QuoteSheet depends on the
 * column positions of the final SELECT.
 */
#include "quotes/quote_store.h"

#include "core/big5.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/decimal.h"
#include "db/numbering.h"
#include "db/schema.h"
#include "masters/customer_lock.h"
#include "masters/price_store.h"
#include "masters/remark_store.h"

namespace quotes {

namespace {

QString quoteText(const QSqlQuery& q, int column) {
    return core::TrimmedText(q.value(column));
}

// The prefix is five characters of year and month and the serial has four digits, which makes up
// the nine of maxLength, for example "11301" and "0007" as "113010007". The rule is built anew on
// each call, so the prefix follows the month.
db::SerialRule quoteSerialRule() {
    db::SerialRule rule;
    rule.table = QStringLiteral("報價作業");
    rule.column = QStringLiteral("報價單號");
    rule.prefix = QuoteMonthPrefix();
    rule.width = 4;
    rule.maxLength = 9;
    rule.caption = QStringLiteral("報價單號");
    return rule;
}

// Sixteen columns, in the order of headerValues() and of the placeholders in saveOnce(). The
// UPDATE there spells out the same order by hand, so a new column has to go into all of these
// places.
const char* const kHeaderColumns =
    R"("報價單號", "報價日期", "成交", "客戶代號", "聯絡電話", "傳真電話", "聯絡人",
    "印件名稱", "成品規格", "數量", "成交單價", "成交總價", "合計", "稅額", "總計", "備註")";

// Positional partner of kHeaderColumns: values are bound by order alone, so a swap would put data
// in the wrong column without an error. Texts are trimmed here and again on reading.
QVariantList headerValues(const Quote& q) {
    return {q.報價單號.trimmed(),
            q.報價日期.trimmed(),
            q.成交.trimmed(),
            q.客戶代號.trimmed(),
            q.聯絡電話.trimmed(),
            q.傳真電話.trimmed(),
            q.聯絡人.trimmed(),
            q.印件名稱.trimmed(),
            q.成品規格.trimmed(),
            q.數量,
            q.成交單價,
            q.成交總價,
            q.合計,
            q.稅額,
            q.總計,
            q.備註.trimmed()};
}

// Numbers the lines from 1 in the order of the vector, which is the order readQuote() restores. A
// line that inserts no row throws, so saveOnce() never reaches its commit with only part of the
// lines.
void insertQuoteLines(const Quote& q) {
    int seq = 0;
    for (const QuoteLine& l : q.lines) {
        QSqlQuery ins = db::exec(
            QStringLiteral(
                R"(INSERT INTO "報價明細" ("內容", "規格", "數量", "單位", "單價", "金額", "序", "報價單號")
                                                   VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
            {l.內容.trimmed(), l.規格.trimmed(), l.數量, l.單位.trimmed(), l.單價, l.金額, ++seq,
             q.報價單號.trimmed()});
        if (ins.numRowsAffected() == 0) throw db::Error(QStringLiteral("儲存「報價明細」影響資料筆數為零!"));
    }
}

// One attempt of a save, inside its own transaction.
Quote saveOnce(const SaveRequest& r) {
    // Works on a copy, so a retry starts from the request as it was given and not from a number
    // chosen by the failed attempt.
    Quote q = r.quote;
    // With locked totals the caller's figures are ignored and worked out again from the lines, so
    // the header cannot disagree with them. Otherwise the totals are stored as entered.
    if (r.totalsLocked) {
        // The totals fit their boxes (the window refuses them first): a double holds them whole.
        const QuoteTotals t = TotalsFromLines(q.lines, q.稅率);
        q.合計 = t.合計.toDouble();
        q.稅額 = t.稅額.toDouble();
        q.總計 = t.總計.toDouble();
    }
    // A quotation is found again only with its customer: one it names must be there.
    const QString customer = q.客戶代號.trimmed();
    if (customer.isEmpty()) throw db::Error(QStringLiteral("「報價單號」、「客戶」欄位不可為空白!"));
    db::Transaction tx;
    // Locks are taken in a fixed order: customers first, then the quotation header, then its
    // lines. Code that takes them the other way round could deadlock with a save.
    masters::LockCustomersOfRow(QStringLiteral("報價作業"), QStringLiteral("報價單號"), r.replacing,
                                {customer})
        .require({customer}, QStringLiteral("報價單"));
    // A number still equal to the proposal was not chosen by the user, so a fresh one is drawn in
    // case another station has used it since. A number typed by hand is kept. The unqualified call
    // resolves to db::NextSerial through the type of its argument.
    if (!r.proposal.isEmpty() && q.報價單號.trimmed() == r.proposal.trimmed())
        q.報價單號 = NextSerial(quoteSerialRule());
    q.報價單號 = q.報價單號.trimmed();
    if (q.報價單號.isEmpty()) throw db::Error(QStringLiteral("「報價單號」欄位不可為空白!"));
    // An empty replacing means a new quotation; otherwise it is the number under which the row is
    // stored now, which may differ from the number being saved.
    if (r.replacing.isEmpty()) {
        db::exec(QStringLiteral(
                     R"(INSERT INTO "報價作業" (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))")
                     .arg(QString::fromUtf8(kHeaderColumns)),
                 headerValues(q));
    } else {
        // The header row is written first, so a second station saving it waits here and then
        // finds the row changed.
        QSqlQuery lock =
            db::exec(QStringLiteral(R"(UPDATE "報價作業" SET "報價單號" = "報價單號" WHERE "報價單號" = ?)"),
                     {r.replacing});
        if (lock.numRowsAffected() == 0) throw db::StaleRecord(QStringLiteral("此筆報價單已被其他電腦刪除!"));
        // The comparison comes after the header row has been written, so no other save of this
        // quotation can slip in between check and update. Without asLoaded nothing is compared and
        // the last save wins.
        if (r.asLoaded) {
            std::optional<Quote> stored = readQuote(r.replacing);
            // The customer's name and rate come from the master, which may change on its own.
            if (stored) stored->客戶簡稱 = r.asLoaded->客戶簡稱, stored->稅率 = r.asLoaded->稅率;
            if (!stored || *stored != *r.asLoaded) throw db::StaleRecord();
        }
        // Lines are not matched one by one: the old ones go, under the old number, and
        // insertQuoteLines() writes the full set under the new number.
        db::exec(QStringLiteral(R"(DELETE FROM "報價明細" WHERE "報價單號" = ?)"), {r.replacing});
        QVariantList args = headerValues(q);
        // The seventeenth value, for the WHERE clause: the row is found by its old number while
        // the first value sets the new one.
        args << r.replacing;
        db::exec(QStringLiteral(
                     R"(UPDATE "報價作業" SET "報價單號" = ?, "報價日期" = ?, "成交" = ?, "客戶代號" = ?,
                                      "聯絡電話" = ?, "傳真電話" = ?, "聯絡人" = ?, "印件名稱" = ?, "成品規格" = ?,
                                      "數量" = ?, "成交單價" = ?, "成交總價" = ?, "合計" = ?, "稅額" = ?, "總計" = ?,
                                      "備註" = ? WHERE "報價單號" = ?)"),
                 args);
    }
    insertQuoteLines(q);
    // Read back before the commit, so the caller gets what was stored together with the customer's
    // name and rate, and can use it as the loaded state for the next save.
    std::optional<Quote> stored = readQuote(q.報價單號);
    tx.commit();
    return stored.value_or(q);
}

} // namespace

// Year and month of today's date: "1130105" gives "11301".
QString QuoteMonthPrefix() {
    return core::TodayRoc().left(5);
}

// A proposal for display; saveOnce() draws again if the number is still unchanged at saving.
QString NewQuoteNumber() {
    return db::NextSerial(quoteSerialRule());
}

QStringList quoteNumbers() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "報價單號" FROM "報價作業" ORDER BY "報價單號")"));
    QStringList numbers;
    while (q.next())
        numbers << quoteText(q, 0);
    return numbers;
}

db::RecordOrder QuoteRecordOrder() {
    return {QStringLiteral("報價作業"), QStringLiteral("報價單號")};
}

// Returns nothing when the number is unknown and also when its customer is missing, because of the
// inner join. Columns are read by position: 0 to 8 texts, 9 to 14 numbers, 15 the remark, 16 and
// 17 the customer's short name and tax rate.
std::optional<Quote> readQuote(const QString& number) {
    QSqlQuery h =
        db::exec(QStringLiteral(R"(SELECT %1, c."客戶簡稱", c."發票稅率"
                                             FROM "報價作業" q JOIN "客戶資料" c ON c."客戶代號" = q."客戶代號"
                                             WHERE q."報價單號" = ?)")
                     .arg(QStringLiteral(R"(q."報價單號", q."報價日期", q."成交", q."客戶代號", q."聯絡電話",
                                   q."傳真電話", q."聯絡人", q."印件名稱", q."成品規格", q."數量", q."成交單價",
                                   q."成交總價", q."合計", q."稅額", q."總計", q."備註")")),
                 {number.trimmed()});
    if (!h.next()) return std::nullopt;
    Quote q;
    // Targets in SELECT order, so entry i receives column i; the numbers below start at column 9.
    QString* texts[] = {&q.報價單號, &q.報價日期, &q.成交,     &q.客戶代號, &q.聯絡電話,
                        &q.傳真電話, &q.聯絡人,   &q.印件名稱, &q.成品規格};
    for (int i = 0; i < 9; ++i)
        *texts[i] = quoteText(h, i);
    double* numbers[] = {&q.數量, &q.成交單價, &q.成交總價, &q.合計, &q.稅額, &q.總計};
    for (int i = 0; i < 6; ++i)
        *numbers[i] = db::val(h.value(9 + i));
    q.備註 = h.value(15).toString().trimmed();
    q.客戶簡稱 = quoteText(h, 16);
    q.稅率 = db::val(h.value(17));
    QSqlQuery l =
        db::exec(QStringLiteral(R"(SELECT "內容", "規格", "數量", "單位", "單價", "金額" FROM "報價明細"
                                             WHERE "報價單號" = ? ORDER BY "序")"),
                 {q.報價單號});
    while (l.next())
        q.lines << QuoteLine{quoteText(l, 0), quoteText(l, 1),     db::val(l.value(2)),
                             quoteText(l, 3), db::val(l.value(4)), db::val(l.value(5))};
    return q;
}

// Builds the defaults without saving a quotation. "N" is the value QuoteListRows() looks for when
// it lists quotations not won.
Quote NewQuote() {
    Quote q;
    q.報價單號 = NewQuoteNumber();
    q.報價日期 = core::TodayRoc();
    q.成交 = QStringLiteral("N");
    q.備註 = masters::LoadDefaultRemark().trimmed();
    return q;
}

Quote SaveQuote(const SaveRequest& request) {
    // Retrying makes sense only if saveOnce() can draw another number, which needs a proposal; a
    // number given outright would collide again. Inside a caller's transaction the attempt cannot
    // be undone and repeated on its own, so it runs once and the error goes to the caller.
    if (db::inTransaction() || request.proposal.isEmpty()) return saveOnce(request);
    return db::retryOnCollision([&] { return saveOnce(request); });
}

// Leaves replacing empty, so the copy is inserted as a new quotation with all the lines of the one
// shown. It starts as not won, whatever the original was.
Quote CopyQuote(const Quote& shown, const QString& number, const QString& date, const QString& proposal) {
    SaveRequest r;
    r.quote = shown;
    r.quote.報價單號 = number.trimmed();
    r.quote.報價日期 = date.trimmed();
    r.quote.成交 = QStringLiteral("N");
    r.proposal = proposal;
    return SaveQuote(r);
}

void DeleteQuote(const QString& number) {
    const QString n = number.trimmed();
    // One transaction for the header, the lines and any prepared print rows, so none is left
    // without the others. The header goes first, as in saveOnce(), so a delete and a save of the
    // same quotation meet at that row. An unknown number deletes nothing and raises no error here.
    db::Transaction tx;
    db::exec(QStringLiteral(R"(DELETE FROM "報價作業" WHERE "報價單號" = ?)"), {n});
    db::exec(QStringLiteral(R"(DELETE FROM "報價明細" WHERE "報價單號" = ?)"), {n});
    db::exec(
        QStringLiteral(R"(DELETE FROM %1 WHERE "報價單號" = ?)").arg(db::workTable(QStringLiteral("報價單"))),
        {n});
    tx.commit();
}

QStringList findCustomer(const QString& text) {
    return masters::findCustomerByCodeOrName(text.trimmed());
}

Quote WithCustomer(Quote q, const QStringList& row) {
    // The row holds code, short name, telephone, fax, contact and tax rate in that order; missing
    // cells count as empty.
    const auto at = [&row](int i) { return i < row.size() ? row[i].trimmed() : QString(); };
    q.客戶代號 = at(0);
    q.客戶簡稱 = at(1);
    q.聯絡電話 = at(2);
    q.傳真電話 = at(3);
    q.聯絡人 = at(4);
    q.稅率 = db::val(at(5));
    // A new customer can bring another tax rate, so tax and total are worked out again from the
    // subtotal, which itself stays as it is.
    const QuoteTotals t = TotalsFromSubtotal(core::Exact(q.合計), q.稅率);
    q.稅額 = t.稅額.toDouble();
    q.總計 = t.總計.toDouble();
    return q;
}

// --- entry rules ---

QuoteTotals TotalsFromLines(const QVector<QuoteLine>& lines, double ratePercent) {
    // Adds up the line amounts as they stand and does not multiply quantity by price again, so an
    // amount entered by hand counts. Without lines the sum is zero.
    core::Exact sum;
    for (const QuoteLine& l : lines)
        sum += core::Exact(l.金額);
    return TotalsFromSubtotal(sum, ratePercent);
}

// Keeps two decimals in the total, whereas TotalOfSubtotalAndTax() rounds to a whole number:
// 1000.40 and 50.02 give 1050.42 here and 1050 there.
QuoteTotals TotalsFromSubtotal(const core::Exact& subtotal, double ratePercent) {
    const core::Exact tax = core::TaxOf(subtotal, ratePercent);
    return {subtotal, tax, (subtotal + tax).rounded(2)};
}

core::Exact TotalOfSubtotalAndTax(const core::Exact& subtotal, const core::Exact& tax) {
    return (subtotal + tax).rounded(0);
}

core::Exact DealTotal(double quantity, double dealUnitPrice) {
    return LineAmount(quantity, dealUnitPrice);
}

// Works back from the subtotal to a price per piece. Zero in either figure gives no price, which
// also rules out dividing by zero, and so does a figure that cannot be turned into a decimal. The
// result has two fixed places: 1000 over 3 gives "333.33", 500 over 2 gives "250.00".
std::optional<QString> DealUnitPrice(double subtotal, double quantity) {
    if (quantity == 0 || subtotal == 0) return std::nullopt;
    const auto s = db::decimalFromDouble(subtotal), n = db::decimalFromDouble(quantity);
    const auto p = s && n ? db::decimalDivRound(*s, *n, 2) : std::nullopt;
    if (!p) return std::nullopt;
    return QString::number(db::decimalToDouble(*p), 'f', 2);
}

// Multiplies exactly and rounds once, to a whole amount: 2.5 x 10.5 = 26.25 gives 26. DealTotal()
// shares this rule.
core::Exact LineAmount(double quantity, double unitPrice) {
    return (core::Exact(quantity) * core::Exact(unitPrice)).rounded(0);
}

namespace {
// limit counts Big5 bytes, not characters, so a Chinese character takes two and 內容 with 30 holds
// fifteen of them. decimals is passed on to the caller and not applied here.
struct QuoteColumnRule {
    const char16_t* heading;
    int limit;
    int decimals; // -1: text
};
const QuoteColumnRule kQuoteColumns[] = {
    {u"內容", 30, -1}, {u"規格", 20, -1}, {u"數量", 8, 2}, {u"單位", 4, -1}, {u"單價", 8, 3}, {u"金額", 8, 0},
};
// Returns null for a heading without a rule; both callers below check for that.
const QuoteColumnRule* quoteColumnRule(const QString& heading) {
    for (const QuoteColumnRule& r : kQuoteColumns)
        if (heading == QStringView(r.heading)) return &r;
    return nullptr;
}
} // namespace

// Zero stands for a heading that has no rule.
int QuoteCellLimit(const QString& heading) {
    const QuoteColumnRule* r = quoteColumnRule(heading);
    return r ? r->limit : 0;
}

CellResult CheckQuoteCell(const QString& heading, const QString& typed) {
    // Text under an unknown heading passes unchanged. Text that is too long comes back cut, with a
    // message: "12345.678" has nine characters, so under 單價 with its limit of 8 it becomes
    // "12345.67". Numeric columns are measured as typed, decimal point included.
    const QuoteColumnRule* r = quoteColumnRule(heading);
    if (!r) return {typed, {}};
    if (core::big5Length(typed) > r->limit)
        return {core::CutToByteLength(typed, r->limit), QStringLiteral("最多只可輸入%1個字!").arg(r->limit),
                r->decimals};
    return {typed, {}, r->decimals};
}

// --- query ---

db::ListRows QueryQuotes(const QuoteQuery& query) {
    const QString t = query.text.trimmed();
    QString where;
    QVariantList args;
    // Each case must supply as many values as its condition has placeholders, two for case 1,
    // because the date bounds are appended after them. Case 3 matches from the start of the text,
    // while the other text searches match anywhere.
    switch (query.condition) {
    case 1:
        where = db::like(QStringLiteral(R"(c."客戶代號")")) + QStringLiteral(" OR ") +
                db::like(QStringLiteral(R"(c."客戶簡稱")"));
        args = {db::likeContains(t), db::likeContains(t)};
        break;
    case 2:
        where = db::like(QStringLiteral(R"(q."印件名稱")"));
        args = {db::likeContains(t)};
        break;
    case 3:
        where = db::like(QStringLiteral(R"(q."成品規格")"));
        args = {db::likePrefix(t)};
        break;
    case 4:
        where = QStringLiteral(R"(q."成交" = ?)");
        args = {query.deal.trimmed()};
        break;
    default:
        where = db::like(QStringLiteral(R"(q."報價單號")"));
        args = {db::likeContains(t)};
        break;
    }
    // Both bounds are used as given; unlike QuoteListRows(), an empty end date is not replaced by
    // a highest one, so the caller has to fill it. The parentheses around the condition in the SQL
    // keep the OR of case 1 from escaping the date range.
    args << query.dateFrom.trimmed() << query.dateTo.trimmed();
    QSqlQuery q = db::exec(
        QStringLiteral(
            R"(SELECT q."報價單號", q."報價日期", c."客戶簡稱" AS "客戶", q."印件名稱", q."合計", q."稅額",
                                 q."總計", q."報價單號" AS "H報價單號"
                          FROM "客戶資料" c JOIN "報價作業" q ON c."客戶代號" = q."客戶代號"
                          WHERE (%1) AND q."報價日期" >= ? AND q."報價日期" <= ?
                          ORDER BY q."報價單號" DESC)")
            .arg(where),
        args);
    // Columns 4 to 6 of this SELECT are subtotal, tax and total; the loop below depends on those
    // positions.
    db::ListRows rows = db::ListRows::fromQuery(q);
    // Amounts as the grid shows them: plain numbers.
    for (QVariantList& r : rows.rows)
        for (int c = 4; c <= 6; ++c)
            r[c] = core::AmountText(db::val(r[c]));
    return rows;
}

// --- print data ---

db::ListRows PrepareQuotePrint(const PrintChoice& choice) {
    // The condition and its values serve two statements, the read of the lines and the final
    // SELECT, so both must give 報價作業 the alias q. For All they stay empty and every quotation is
    // taken.
    QString where;
    QVariantList args;
    switch (choice.kind) {
    case PrintChoice::Single:
        where = QStringLiteral(R"(WHERE q."報價單號" = ?)");
        args = {choice.number.trimmed()};
        break;
    case PrintChoice::Range:
        where = QStringLiteral(R"(WHERE q."報價單號" >= ? AND q."報價單號" <= ?)");
        args = {choice.from.trimmed(), choice.to.trimmed()};
        break;
    case PrintChoice::All:
        break;
    }
    const QString work = db::workTable(QStringLiteral("報價單"));
    db::Transaction tx;
    // Empties the work table first, so rows of an earlier print cannot join in. Clearing, filling
    // and reading back share one transaction.
    db::exec(QStringLiteral("DELETE FROM ") + work);
    // Every chosen quotation with its lines in one read, in number and line order.
    QSqlQuery l = db::exec(
        QStringLiteral(
            R"(SELECT q."報價單號", d."內容", d."規格", d."數量", d."單位", d."單價", d."金額", d."序"
                                             FROM "報價作業" q LEFT JOIN "報價明細" d ON d."報價單號" = q."報價單號"
                                             %1 ORDER BY q."報價單號", d."序")")
            .arg(where),
        args);
    struct PrintLine {
        QString number;
        QVariantList values;
    };
    QVector<PrintLine> lines;
    // A null number stays blank instead of printing as zero.
    const auto numberText = [](const QVariant& v) {
        return v.isNull() ? QString() : core::AmountText(db::val(v));
    };
    QString current;
    int count = 0;
    // Fills the current quotation up to whole pages with blank rows: 7 lines get 8 more, 20 get
    // 10, 15 get none, and no lines at all still get a full page of 15. It uses current and count,
    // so it must run before they move to the next quotation. The blanks continue the numbering and
    // therefore sort after the real lines.
    const auto pad = [&] {
        const int fill = count == 0 ? kSheetLines : (kSheetLines - count % kSheetLines) % kSheetLines;
        for (int i = 0; i < fill; ++i)
            lines << PrintLine{current,
                               {++count, QString(), QString(), QString(), QString(), QString(), QString()}};
    };
    while (l.next()) {
        const QString number = quoteText(l, 0);
        // The change of number marks a new quotation, which works only because the read is ordered
        // by number. An empty current means that none has started yet.
        if (number != current) {
            if (!current.isEmpty()) pad();
            current = number;
            count = 0;
        }
        // The left join gives such a quotation one row with a null 序. Skipping it leaves count at
        // 0, which makes pad() produce a blank page with heading and totals.
        if (l.value(7).isNull()) continue; // a quotation without lines
        lines << PrintLine{number,
                           {++count, quoteText(l, 1), quoteText(l, 2), numberText(l.value(3)),
                            quoteText(l, 4), numberText(l.value(5)), numberText(l.value(6))}};
    }
    // The loop pads a quotation when the next one begins, so the last needs its own call. If
    // nothing was chosen, current is empty and no rows are made.
    if (!current.isEmpty()) pad();
    // Many rows to a statement: a long run of quotations fills in a few round trips.
    constexpr int kRowsPerInsert = 25;
    // Eight values per row make at most 200 per statement; 40 rows go out as 25 and 15. The order
    // is the number and then PrintLine::values, which must match the column list of the INSERT.
    for (int start = 0; start < lines.size(); start += kRowsPerInsert) {
        const int end = qMin(int(lines.size()), start + kRowsPerInsert);
        QStringList tuples;
        QVariantList values;
        for (int i = start; i < end; ++i) {
            tuples << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
            values << lines[i].number;
            values += lines[i].values;
        }
        db::exec(
            QStringLiteral(
                R"(INSERT INTO %1 ("報價單號", "序", "內容", "規格", "數量", "單位", "單價", "金額") VALUES )")
                    .arg(work) +
                tuples.join(u','),
            values);
    }
    // Without a company row the cross join below would yield nothing, and the print would come out
    // empty with no reason given.
    if (!db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "公司基本資料")")).toInt())
        throw db::Error(QStringLiteral("「公司基本資料」沒有任何資料!"));
    // 報價單查詢: fixed columns 0–23, then 序; the letterhead of the first company row.
    QSqlQuery p = db::exec(
        QStringLiteral(
            R"(SELECT co."公司名稱", co."公司地址", co."電話", co."傳真", c."客戶全銜", q."報價單號", q."報價日期",
                                 q."印件名稱", q."數量" AS "訂購數量", q."成品規格", q."成交單價", q."聯絡電話", q."傳真電話",
                                 w."內容", w."規格", w."數量", w."單位", w."單價", w."金額", q."備註", q."合計", q."稅額",
                                 q."總計", q."聯絡人", w."序"
                          FROM %1 w JOIN "報價作業" q ON q."報價單號" = w."報價單號"
                          LEFT JOIN "客戶資料" c ON c."客戶代號" = q."客戶代號"
                          CROSS JOIN (SELECT "公司名稱", "公司地址", "電話", "傳真" FROM "公司基本資料" LIMIT 1) co
                          %2 ORDER BY w."報價單號", w."序")")
            .arg(work, where),
        args);
    // Fetched before the commit, while the work rows are still those of this transaction.
    db::ListRows rows = db::ListRows::fromQuery(p);
    tx.commit();
    // Turns order quantity, deal price, subtotal, tax and total into plain text; QuoteSheet
    // compares the quantity with "0" to hide it. Remaining nulls become empty strings, except in
    // the last column, 序, which the loop leaves alone.
    for (QVariantList& r : rows.rows) {
        for (int c : {8, 10, 20, 21, 22})
            r[c] = core::AmountText(db::val(r[c]));
        for (int c = 0; c < r.size() - 1; ++c)
            if (r[c].isNull()) r[c] = QString();
    }
    return rows;
}

// --- lists ---

db::ListRows QuoteListRows(const QuoteListRange& range) {
    // Bounds are compared as text, so an empty upper one is replaced by a value meant to sort
    // after real dates or codes; left empty, it would shut out nearly everything. Empty lower
    // bounds need no replacement, as any text sorts at or after the empty string.
    const QString dateTo =
        range.dateTo.trimmed().isEmpty() ? QStringLiteral("9999999") : range.dateTo.trimmed();
    const QString codeTo =
        range.codeTo.trimmed().isEmpty() ? QStringLiteral("zzzzzzzzzz") : range.codeTo.trimmed();
    // A quotation without a date is found only when the range starts at the beginning.
    const QString dateFrom = range.dateFrom.trimmed();
    // COALESCE turns a missing date into an empty string, which passes only when dateFrom is empty
    // too; compared as null the row would never be found.
    QSqlQuery q = db::exec(
        QStringLiteral(
            R"(SELECT q."報價單號", q."報價日期", q."客戶代號", c."客戶簡稱", q."印件名稱", q."數量", q."成交單價",
                                 q."成交總價", q."聯絡電話"
                          FROM "報價作業" q JOIN "客戶資料" c ON c."客戶代號" = q."客戶代號"
                          WHERE COALESCE(q."報價日期", '') >= ? AND COALESCE(q."報價日期", '') <= ?
                            AND q."客戶代號" >= ? AND q."客戶代號" <= ? AND q."成交" = ?
                          ORDER BY q."報價單號")"),
        {dateFrom, dateTo, range.codeFrom.trimmed(), codeTo,
         range.won ? QStringLiteral("Y") : QStringLiteral("N")});
    return db::ListRows::fromQuery(q);
}

db::ListRows QuoteListCustomers() {
    // Code 0000 is left out of the choice, but QuoteListRows() has no such exception and lists its
    // quotations if the range covers it.
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "客戶代號", "客戶簡稱" FROM "客戶資料" WHERE "客戶代號" <> '0000'
                                             ORDER BY "客戶代號")"));
    return db::ListRows::fromQuery(q);
}

} // namespace quotes
