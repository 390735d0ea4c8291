/*
 * Stores, reads, deletes and searches the daily press reports, each a header row and numbered
 * lines, and fetches the orders, operators, prices and phrases the window needs. Lines travel as
 * lists of 23 texts in sheet order; the cells that belong to the order or customer are joined in
 * on reading and not stored with the line. savePressReport checks the cells, brings the report
 * into its stored form, and then inserts it or replaces the stored one inside a transaction. The
 * same stored form serves to find out whether another station has changed the report since it was
 * loaded. CheckPressReport is the window's check of the header, and savePressReport does not call
 * it.
 */
#include "production/press_report_store.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/numbering.h"
#include "db/text_rule.h"
#include "masters/codes.h"
#include "orders/pricing_store.h"
#include "production/press_report_rules.h"

#include <QSqlRecord>

namespace production {

namespace {

// The order is shared: headerValues supplies the insert's values in it and readPressReport reads
// them back by position 0 to 11. Change the three together.
const QString kHeaderColumns = QStringLiteral(
    R"("工作單號", "日期", "車別", "班別", "機長代號", "機長", "金額", "另收金額", "下車數", "機器保養1", "機器保養2", "機器保養3")");

// A stored value as the sheet shows it: numbers as plain decimal text, texts trimmed.
QString cellText(const QVariant& v) {
    return core::TrimmedText(v);
}

// The line columns of 工作日報明細 with the sheet column each is written from.
struct LineField {
    const char* column;
    int sheetColumn;
};
// Drives both the column names and the values in writeLines, so the two cannot drift apart.
// Columns filled from the order or customer are absent on purpose, since they are looked up again
// at each reading.
constexpr LineField kLineFields[] = {
    {"訂單單號", kCol訂單單號}, {"正色", kCol正色},         {"反色", kCol反色},
    {"台數", kCol台數},         {"數量", kCol數量},         {"單位", kCol單位},
    {"單價", kCol單價},         {"小計", kCol小計},         {"另收金額", kCol另收金額},
    {"上機時間", kCol上機時間}, {"下機時間", kCol下機時間}, {"耗時分鐘數", kCol耗時分鐘數},
    {"耗時", kCol耗時},         {"下機車數", kCol下機車數}, {"備註", kCol備註}};

// A line as it is stored: texts trimmed, numbers by their leading number, the
// order's and customer's cells left out.
QStringList storedLine(const QStringList& cells) {
    // Starts with 23 empty texts, so a cell keeps its sheet position even where it is skipped.
    // Leaving the joined cells blank also means that a customer renamed meanwhile does not look
    // like a changed report.
    QStringList out(kPressColumns);
    for (int c = 1; c <= kPressColumns; ++c) {
        if (isPressJoinedColumn(c)) continue;
        const QString cell = cells.value(c - 1);
        // Going through the number gives equal values equal text, so 12.50 and 12.5 do not count
        // as a difference.
        out[c - 1] = isPressNumberColumn(c) ? core::AmountText(core::LeadingNumber(cell)) : cell.trimmed();
    }
    return out;
}

// One shape for writing and for comparing. The header's three totals are worked out again from the
// lines, so whatever totals the caller passed in are ignored.
PressReport storedForm(const PressReport& r) {
    PressReport s = r;
    for (QString* t : {&s.工作單號, &s.日期, &s.車別, &s.班別, &s.機長代號, &s.機長, &s.機器保養1, &s.機器保養2,
                       &s.機器保養3})
        *t = t->trimmed();
    for (QStringList& l : s.lines)
        l = storedLine(l);
    const PressReportTotals t = totalsOfLines(s.lines);
    s.金額 = t.金額;
    s.另收金額 = t.另收金額;
    s.下車數 = t.下車數;
    return s;
}

void writeLines(const QString& number, const QVector<QStringList>& lines) {
    QStringList names{QStringLiteral("\"工作單號\""), QStringLiteral("\"序\"")};
    for (const LineField& f : kLineFields)
        names << db::ident(QString::fromUtf8(f.column));
    const QString row =
        QStringLiteral("(") + QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    // The lines go in a few statements of many rows each, not one statement a line.
    constexpr int kRowsPerStatement = 50;
    // 120 lines go as 50, 50 and 20. A row has 17 values, number, 序 and the 15 fields, which makes
    // 850 in a full statement. An empty list runs no statement at all.
    for (int start = 0; start < lines.size(); start += kRowsPerStatement) {
        const int n = qMin<int>(kRowsPerStatement, int(lines.size()) - start);
        QVariantList values;
        for (int i = start; i < start + n; ++i) {
            // 序 is the place in the whole list, not in the batch: the second batch starts at 51.
            // Reading sorts by it, so the lines come back in the order they were saved.
            values << number << i + 1;
            for (const LineField& f : kLineFields) {
                const QString cell = lines[i].value(f.sheetColumn - 1);
                if (isPressNumberColumn(f.sheetColumn))
                    values << core::LeadingNumber(cell);
                else
                    values << cell.trimmed();
            }
        }
        db::exec(QStringLiteral("INSERT INTO \"工作日報明細\" (%1) VALUES %2")
                     .arg(names.join(QStringLiteral(", ")), QStringList(n, row).join(QStringLiteral(", "))),
                 values);
    }
}

// The number is passed separately because a newly drawn one is not in the report itself, and a
// changed one is stored in capitals. The UPDATE in savePressReport lists its columns in the same
// order.
QVariantList headerValues(const PressReport& s, const QString& number) {
    return {number, s.日期, s.車別, s.班別, s.機長代號, s.機長, s.金額, s.另收金額, s.下車數, s.機器保養1, s.機器保養2,
            s.機器保養3};
}

// The operator must be a staff member's: held before the report's row is written, so a
// change of the staff code carrying into the reports waits for this save, or it for the change.
void requireOperator(const PressReport& s) {
    masters::RequireCodes(QStringLiteral("業務資料"), {s.機長代號}, QStringLiteral("工作日報"));
    // The operator's name is the staff member's as the window shows it.
    db::checkMasterCopy(QStringLiteral("工作日報資料"), QStringLiteral("機長"), s.機長,
                        QStringLiteral("業務資料"), s.機長代號, QStringLiteral("業務員名稱"));
}

// Opens no transaction of its own: the caller must hold one, so that header and lines are
// committed together.
void insertReport(const PressReport& s, const QString& number) {
    requireOperator(s);
    db::exec(QStringLiteral("INSERT INTO \"工作日報資料\" (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(kHeaderColumns),
             headerValues(s, number));
    writeLines(number, s.lines);
}

// The run values of an order from a query row: the order's columns at `at`, in the order
// of kRunSelect below, with each 訂單印工 value preferred where it is present.
QStringList runValues(const QSqlQuery& q) {
    auto v = [&](int i) { return cellText(q.value(i)); };
    // Falls back to the order's value only when the pricing value is empty, as it is when the
    // order has no pricing row. A 0 is not empty and is kept.
    auto either = [&](int pricing, int order) {
        const QString p = v(pricing);
        return p.isEmpty() ? v(order) : p;
    };
    // Gives 17 cells in the order of sheet columns 1 to 17; fillRowFromOrder and the headings in
    // pickerOrders count on that order. The 數量 cell takes 計價數量1 or else 完工數量2, and the 單位 cell
    // takes 計價數量2 or else 完工數量1. The last cell is the exact sum of the order's two extra charges.
    return {v(0),
            v(1),
            v(2),
            v(3),
            v(4),
            v(5),
            v(6),
            v(7),
            either(8, 9),
            either(10, 11),
            either(12, 13),
            either(14, 15),
            either(16, 17),
            v(18),
            v(19),
            v(20),
            core::AmountText(core::Exact(db::val(q.value(21))) + core::Exact(db::val(q.value(22))))};
}

// The columns runValues reads, from 訂單作業 o, 客戶資料 c and 訂單印工 p.
const QString kRunSelect = QStringLiteral(
    R"(o."訂單單號", o."接單日期", o."客戶代號", c."客戶簡稱", o."印件名稱1", o."開數1", o."開數2", o."用紙數量1",
       p."正色", o."色數正", p."反色", o."色數反", p."台數", o."台數", p."計價數量1", o."完工數量2",
       p."計價數量2", o."完工數量1", p."單價", p."印工小計", c."現金折扣率", o."另收小計1", o."另收小計2")");
// One fixed order over the pricing rows of an order, so the same one is always taken.
const QString kRunPricingOrder = QStringLiteral(
    R"(p."計價數量2", p."計價數量1", p."單價", p."印工小計", p."正色", p."反色", p."台數", p."請款年月")");

} // namespace

// ROC year in three digits and month in two: May 2024 gives 11305, May 2009 gives 09805. The
// padding keeps the prefix at five characters for years before 100 as well.
QString ReportNumberPrefix(const QDate& day) {
    return QStringLiteral("%1%2").arg(day.year() - 1911, 3, 10, QLatin1Char('0')).arg(day.month(), 2, 10,
                                                                                       QLatin1Char('0'));
}

// Five characters of prefix and a serial of four make up the nine allowed. The number is not
// reserved by being drawn, so it has to be inserted in the same transaction, with a new draw on
// collision.
QString NewReportNumber() {
    db::SerialRule rule;
    rule.table = QStringLiteral("工作日報資料");
    rule.column = QStringLiteral("工作單號");
    rule.prefix = ReportNumberPrefix(core::pcToday());
    rule.width = 4;
    rule.maxLength = 9;
    rule.caption = QStringLiteral("工作單號");
    return db::NextSerial(rule);
}

db::RecordOrder PressReportRecordOrder() {
    return {QStringLiteral("工作日報資料"), QStringLiteral("工作單號")};
}

// Gives nullopt when there is no header row; a report without lines is still a report.
// savePressReport also uses it to see what is stored at that moment.
std::optional<PressReport> readPressReport(const QString& number) {
    const QString key = number.trimmed();
    QSqlQuery h =
        db::exec(QStringLiteral("SELECT %1 FROM \"工作日報資料\" WHERE \"工作單號\" = ?").arg(kHeaderColumns), {key});
    if (!h.next()) return std::nullopt;
    PressReport r;
    r.工作單號 = cellText(h.value(0));
    r.日期 = cellText(h.value(1));
    r.車別 = cellText(h.value(2));
    r.班別 = cellText(h.value(3));
    r.機長代號 = cellText(h.value(4));
    r.機長 = cellText(h.value(5));
    r.金額 = db::val(h.value(6));
    r.另收金額 = db::val(h.value(7));
    r.下車數 = db::val(h.value(8));
    r.機器保養1 = cellText(h.value(9));
    r.機器保養2 = cellText(h.value(10));
    r.機器保養3 = cellText(h.value(11));

    // The select list must follow the sheet's 23 columns, since the cells are taken by position.
    // The outer joins keep a line whose order or customer no longer exists, with those cells
    // empty.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT d."訂單單號", o."接單日期", o."客戶代號", c."客戶簡稱",
            o."印件名稱1", o."開數1", o."開數2", o."用紙數量1", d."正色", d."反色", d."台數", d."數量", d."單位",
            d."單價", d."小計", c."現金折扣率", d."另收金額", d."上機時間", d."下機時間", d."耗時分鐘數", d."耗時",
            d."下機車數", d."備註"
        FROM "工作日報明細" d
        LEFT JOIN "訂單作業" o ON o."訂單單號" = d."訂單單號"
        LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
        WHERE d."工作單號" = ? ORDER BY d."序")"),
                           {key});
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < kPressColumns; ++c)
            cells << cellText(q.value(c));
        r.lines << cells;
    }
    return r;
}

// Added up exactly and turned into a double once at the end, so ten cells of 0.1 give 1 without
// rounding error piling up. A cell beyond the end of a short line reads as empty text.
PressReportTotals totalsOfLines(const QVector<QStringList>& lines) {
    // Sums of decimal cells, worked out on the cells' digits.
    core::Exact amount, extra, runs;
    for (const QStringList& l : lines) {
        amount += core::Exact::leading(l.value(kCol小計 - 1));
        extra += core::Exact::leading(l.value(kCol另收金額 - 1));
        runs += core::Exact::leading(l.value(kCol下機車數 - 1));
    }
    PressReportTotals t;
    t.金額 = amount.toDouble();
    t.另收金額 = extra.toDouble();
    t.下車數 = runs.toDouble();
    return t;
}

// Also changes the report: the operator's code is dropped when the name is blank, and the date is
// trimmed and padded, so the caller goes on with the corrected values. The first failure ends the
// check.
std::optional<PressReportCheck> CheckPressReport(PressReport& r, bool editing) {
    if (r.機長.trimmed().isEmpty()) r.機長代號.clear();
    r.日期 = r.日期.trimmed();
    core::PadRocDate(r.日期, 7);
    // A blank number is an error only for a report being edited; for a new one it tells
    // savePressReport to draw a number.
    if (editing && r.工作單號.trimmed().isEmpty())
        return PressReportCheck{QStringLiteral("「工作單號」欄位不可為空白!"), false, QStringLiteral("txt工作單號")};
    if (r.日期.isEmpty())
        return PressReportCheck{QStringLiteral("「日期」欄位不可為空白!"), false, QStringLiteral("txt日期")};
    if (core::CheckRocDate(r.日期) != 0)
        return PressReportCheck{QStringLiteral("「日期」輸入錯誤!"), true, QStringLiteral("txt日期")};
    return std::nullopt;
}

QString ReportGoneMessage() { return QStringLiteral("此筆資料已被其他使用者刪除, 請重新讀取!"); }

// A null asLoaded means a new report. Otherwise it must be the report as it was read before
// editing, because the stored one is compared with it before anything is replaced.
PressReport savePressReport(const PressReport& typed, const PressReport* asLoaded) {
    // The number cells read strictly. They take digits and a point, the money cells
    // digits only; the minutes take any key and the time is worked out.
    PressReport r = typed;
    // The cells are checked before a transaction is opened, so a refused one leaves the database
    // untouched. Blank cells pass. The row in the message counts from 1, as the sheet does.
    for (int i = 0; i < r.lines.size(); ++i)
        for (int c = 1; c <= kPressColumns && c <= r.lines[i].size(); ++c) {
            QString& cell = r.lines[i][c - 1];
            if (!isPressNumberColumn(c) || cell.trimmed().isEmpty()) continue;
            const bool anySign = c == kCol耗時分鐘數 || c == kCol耗時;
            cell = core::StrictNumberText(
                cell, QStringLiteral("第 %1 列的").arg(i + 1) + pressReportHeadings()[c - 1],
                anySign ? core::Negative::Allowed : core::Negative::Refused);
        }
    // A run time is stored only as one that reads: the minutes are worked out from it.
    for (int i = 0; i < r.lines.size(); ++i)
        for (int c : {kCol上機時間, kCol下機時間}) {
            const QString time = r.lines[i].value(c - 1).trimmed();
            if (!time.isEmpty() && !ReadRunTime(time))
                throw db::Error(QStringLiteral("「第 %1 列的%2」不是正確的時間, 無法儲存!")
                                    .arg(i + 1)
                                    .arg(pressReportHeadings()[c - 1]));
        }
    const PressReport s = storedForm(r);
    QString number = s.工作單號.toUpper();
    if (!asLoaded) {
        // A number typed by the clerk is tried once as it is; only a drawn number is drawn again
        // on collision.
        if (number.isEmpty()) {
            // Drawn inside the transaction; another station taking it first draws again.
            db::retryOnCollision([&] {
                db::Transaction tx;
                // Assigned through the capture, so after a repeated attempt it holds the number
                // that was really stored, which is then used to read the report back.
                number = NewReportNumber();
                insertReport(s, number);
                tx.commit();
            });
        } else {
            db::Transaction tx;
            insertReport(s, number);
            tx.commit();
        }
        // Read back so that the joined cells come from the database. An empty report is returned
        // if the row has already gone again.
        return readPressReport(number).value_or(PressReport{});
    }

    if (number.isEmpty()) throw db::Error(QStringLiteral("「工作單號」欄位不可為空白!"));
    // The clerk may have changed the number. Lock, comparison and deletion go by the old one; the
    // updated header and the new lines carry the new one.
    const QString old = asLoaded->工作單號.trimmed();
    db::Transaction tx;
    // The staff code comes before the report's row, as in insertReport. Taking both in the same
    // order on either path keeps two savers from each waiting for the other.
    requireOperator(s);
    // The header is locked next: a second station saving the same report waits here
    // and then compares with what the first one stored.
    QSqlQuery lock = db::exec(
        QStringLiteral(R"(UPDATE "工作日報資料" SET "工作單號" = "工作單號" WHERE "工作單號" = ?)"), {old});
    // The update sets the number to itself, so it changes nothing and serves to hold the row. No
    // affected row means that the report has been deleted.
    if (lock.numRowsAffected() == 0) throw db::StaleRecord(ReportGoneMessage());
    // Must be read after the lock: read earlier, it could miss a save that was just being
    // finished. Both sides are compared in stored form, so spacing and number format make no
    // difference.
    const std::optional<PressReport> stored = readPressReport(old);
    if (!stored || storedForm(*stored) != storedForm(*asLoaded)) throw db::StaleRecord();
    // Lines are not matched one by one: the old set is removed and the whole list written anew
    // below, numbered from 1 again. Both happen before the commit, so other stations do not see
    // the report without lines.
    db::exec(QStringLiteral(R"(DELETE FROM "工作日報明細" WHERE "工作單號" = ?)"), {old});
    QVariantList values = headerValues(s, number);
    // The thirteenth value, for the WHERE; the twelve before it fill the SET list.
    values << old;
    db::exec(QStringLiteral(R"(UPDATE "工作日報資料" SET "工作單號" = ?, "日期" = ?, "車別" = ?, "班別" = ?,
                               "機長代號" = ?, "機長" = ?, "金額" = ?, "另收金額" = ?, "下車數" = ?,
                               "機器保養1" = ?, "機器保養2" = ?, "機器保養3" = ? WHERE "工作單號" = ?)"),
             values);
    writeLines(number, s.lines);
    tx.commit();
    // As stored, with the order's and customer's cells as the caller had them.
    PressReport saved = s;
    saved.工作單號 = number;
    // storedForm blanked these cells, so they are taken back from the caller's lines; without this
    // the sheet would lose customer and job name after a save.
    for (int i = 0; i < saved.lines.size(); ++i)
        for (int c = 1; c <= kPressColumns; ++c)
            if (isPressJoinedColumn(c)) saved.lines[i][c - 1] = r.lines[i].value(c - 1).trimmed();
    return saved;
}

// Header and lines go in one transaction, so no lines are left without a report. A number that
// does not exist deletes nothing and raises no error here.
void deletePressReport(const QString& number) {
    db::Transaction tx;
    db::exec(QStringLiteral(R"(DELETE FROM "工作日報資料" WHERE "工作單號" = ?)"), {number.trimmed()});
    db::exec(QStringLiteral(R"(DELETE FROM "工作日報明細" WHERE "工作單號" = ?)"), {number.trimmed()});
    tx.commit();
}

// The customer must exist, or the order counts as not found; a pricing row need not, and runValues
// then uses the order's values. Where there are several pricing rows, the first in the fixed order
// is taken.
std::optional<QStringList> FetchOrder(const QString& orderNo) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM "訂單作業" o
            JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
            LEFT JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號"
            WHERE o."訂單單號" = ? ORDER BY %2 LIMIT 1)")
                               .arg(kRunSelect, kRunPricingOrder),
                           {orderNo});
    if (!q.next()) return std::nullopt;
    return runValues(q);
}

// Accepts either the code or the name and returns both, code first. When several match, the lowest
// code wins.
std::optional<QStringList> FetchOperator(const QString& text) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "業務員代號", "業務員名稱" FROM "業務資料"
                                             WHERE "業務員代號" = ? OR "業務員名稱" = ? ORDER BY "業務員代號")"),
                           {text, text});
    if (!q.next()) return std::nullopt;
    return QStringList{cellText(q.value(0)), cellText(q.value(1))};
}

// The kind is the long unit text, which the sheet makes with LongPressUnit. No matching price
// gives 0, not an error.
double LookupUnitPrice(const QString& customer, const QString& kind, double quantity, const QString& printSize) {
    return orders::PriceByQuantityBand(customer, kind, quantity, printSize).value_or(0);
}

// One query serves both lists; the rows are parted by their kind, and each list keeps the order of
// 代號.
PressPhraseLists LoadPhraseLists() {
    PressPhraseLists lists;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "類別", "內容" FROM "片語資料"
                                             WHERE "類別" IN (?, ?) ORDER BY "代號")"),
                           {QStringLiteral("J-車別"), QStringLiteral("L-班別")});
    while (q.next()) {
        const QString kind = cellText(q.value(0)), content = cellText(q.value(1));
        (kind == u"J-車別" ? lists.presses : lists.shifts) << content;
    }
    return lists;
}

db::ListRows queryPressReportLines(int condition, const QString& text, const QString& from, const QString& to) {
    // Cuts the year off a run time: 113/05/02-09:30 has 15 characters, so the text from the 5th on
    // gives 05/02-09:30. With 14 characters, 99/05/02-09:30 starts at the 4th and gives the same.
    // Shorter texts are shown whole.
    auto lastEleven = [](const char* column) {
        const QString c = QString::fromUtf8(column);
        return QStringLiteral("CASE WHEN LENGTH(%1) > 11 THEN SUBSTR(%1, LENGTH(%1) - 10) ELSE %1 END").arg(c);
    };
    QString where;
    QVariantList args;
    const QString pattern = db::likeContains(text.trimmed());
    switch (condition) {
    case 0: where = db::like(QStringLiteral(R"(h."工作單號")")); args << pattern; break;
    case 1: where = db::like(QStringLiteral(R"(h."車別")")); args << pattern; break;
    case 2: where = db::like(QStringLiteral(R"(h."班別")")); args << pattern; break;
    case 3:
        where = QStringLiteral("(%1 OR %2)")
                    .arg(db::like(QStringLiteral(R"(h."機長代號")")), db::like(QStringLiteral(R"(h."機長")")));
        // Two placeholders, so the pattern is bound twice. The arguments must be added in the
        // order in which their marks stand in the WHERE.
        args << pattern << pattern;
        break;
    case 4: where = db::like(QStringLiteral(R"(d."訂單單號")")); args << pattern; break;
    case 5:
        where = QStringLiteral("(%1 OR %2)")
                    .arg(db::like(QStringLiteral(R"(o."客戶代號")")), db::like(QStringLiteral(R"(c."客戶簡稱")")));
        args << pattern << pattern;
        break;
    case 6: where = db::like(QStringLiteral(R"(o."印件名稱1")")); args << pattern; break;
    default: break;
    }
    // A search by order number (4) covers all dates. A condition outside 0 to 6 has no WHERE at
    // all and lists everything; testing the range here also keeps an AND from standing without a
    // first term.
    if (condition >= 0 && condition <= 6 && condition != 4) {
        where += QStringLiteral(R"( AND h."日期" >= ? AND h."日期" <= ?)");
        args << from.trimmed() << to.trimmed();
    }
    // A report without lines still appears, as one row with the line's columns empty, unless the
    // search is on a column of the line, order or customer.
    const QString sql = QStringLiteral(R"(SELECT h."工作單號" AS "工作單號", h."日期" AS "日期", h."車別" AS "機號",
            h."班別" AS "班別", h."機長" AS "機長", d."訂單單號" AS "訂單單號", c."客戶簡稱" AS "客戶",
            o."印件名稱1" AS "印件名稱", d."正色" AS "正色", d."反色" AS "反色", d."台數" AS "台數",
            d."數量" AS "數量", d."單位" AS "單位", d."單價" AS "單價", d."小計" AS "小計",
            %1 AS "上機時間", %2 AS "下機時間", d."下機車數" AS "下機車數", h."工作單號" AS "H工作單號"
        FROM "工作日報資料" h
        LEFT JOIN "工作日報明細" d ON d."工作單號" = h."工作單號"
        LEFT JOIN "訂單作業" o ON o."訂單單號" = d."訂單單號"
        LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
        %3
        ORDER BY h."日期" DESC, h."工作單號" DESC, d."序")")
                            .arg(lastEleven(R"(d."上機時間")"), lastEleven(R"(d."下機時間")"),
                                 where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where);
    QSqlQuery q = db::exec(sql, args);
    db::ListRows rows = db::ListRows::fromQuery(q);
    // Numbers as the sheet writes them (no trailing ".0" of a stored double).
    for (QVariantList& row : rows.rows)
        for (QVariant& v : row)
            if (v.typeId() == QMetaType::Double) v = cellText(v);
    return rows;
}

// Searches by order number or job name within the dates, and if nothing matches, lists all orders
// of those dates. The flag may be null; true says that the text found nothing, even if the second
// list is empty too.
db::ListRows pickerOrders(const QString& text, const QString& from, const QString& to, bool* fellBack) {
    auto run = [&](bool filtered) {
        QString where = QStringLiteral(R"(o."接單日期" >= ? AND o."接單日期" <= ?)");
        QVariantList args{from.trimmed(), to.trimmed()};
        if (filtered) {
            where += QStringLiteral(" AND (%1 OR %2)")
                         .arg(db::like(QStringLiteral(R"(o."訂單單號")")),
                              db::like(QStringLiteral(R"(o."印件名稱1")")));
            args << db::likeContains(text) << db::likeContains(text);
        }
        // Has no LIMIT, so an order with three pricing rows appears three times; the first of them
        // is the one FetchOrder would take.
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM "訂單作業" o
                JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                LEFT JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號"
                WHERE %2 ORDER BY o."接單日期" DESC, o."訂單單號" DESC, %3)")
                                   .arg(kRunSelect, where, kRunPricingOrder),
                               args);
        db::ListRows rows;
        // 17 headings for the 17 cells of runValues, in the same order. The fourth differs between
        // the two runs, 客戶 when filtered and 客戶簡稱 when not, which matters to code that looks a
        // column up by heading.
        rows.columns = QStringList{QStringLiteral("訂單單號"), QStringLiteral("接單日期"), QStringLiteral("客戶代號"),
                                   filtered ? QStringLiteral("客戶") : QStringLiteral("客戶簡稱"),
                                   QStringLiteral("印件名稱"), QStringLiteral("開數1"), QStringLiteral("開數2"),
                                   QStringLiteral("用紙數量1"), QStringLiteral("正色"), QStringLiteral("反色"),
                                   QStringLiteral("台數"), QStringLiteral("數量"), QStringLiteral("單位"),
                                   QStringLiteral("單價"), QStringLiteral("印工小計"), QStringLiteral("現金折扣率"),
                                   QStringLiteral("另收金額")};
        while (q.next()) {
            QVariantList row;
            for (const QString& v : runValues(q))
                row << v;
            rows.rows << row;
        }
        return rows;
    };
    db::ListRows rows = run(true);
    // Set before the second run, which replaces the rows this answer depends on.
    if (fellBack) *fellBack = rows.rows.isEmpty();
    if (rows.rows.isEmpty()) rows = run(false);
    return rows;
}

} // namespace production
