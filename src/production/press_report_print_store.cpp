/*
 * Prepares the data behind the printed reports. The daily sheets take two steps:
 * fillDailySheetRows empties the station's work table and writes the chosen reports into it,
 * padded to whole pages, then dailySheetRows reads that table back joined with report, order and
 * customer. The fill must come first and use the page length of the layout to be printed. The
 * detail list needs no work table: one builder makes its query for both printing and counting.
 */
#include "production/press_report_print_store.h"

#include "core/money.h"
#include "core/text.h"
#include "db/db.h"
#include "db/schema.h"

namespace production {

namespace {

const QString kWorkTable = QStringLiteral("工作日報明細報表");
// The order matters three times: the SELECT in fillDailySheetRows lists the same 15 columns in the
// same order, and the insert has 17 placeholders, these 15 and then 工作單號 and 序. A new column must
// be added in all of them and in the count below.
const QString kLineColumns = QStringLiteral(
    R"("訂單單號", "正色", "反色", "台數", "數量", "單位", "單價", "小計", "另收金額", "上機時間", "下機時間", "耗時分鐘數", "耗時", "下機車數", "備註")");
constexpr int kLineColumnCount = 15;

// Doubles go through AmountText so that they are copied as amount texts; null becomes an empty
// text.
QString lineText(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) return core::AmountText(v.toDouble());
    return core::TrimmedText(v);
}

// The condition on a report number column for the choice; values go to args.
QString choiceWhere(const QString& column, const DailySheetChoice& c, QVariantList& args) {
    switch (c.which) {
    case DailySheetChoice::One:
        args << c.number.trimmed();
        return column + QStringLiteral(" = ?");
    case DailySheetChoice::Range:
        args << c.from.trimmed() << c.to.trimmed();
        return column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?");
    case DailySheetChoice::All:
        break;
    }
    // A condition that always holds keeps the WHERE clause valid without binding a value.
    return QStringLiteral("1 = 1");
}

} // namespace

// Reads all chosen reports into memory, then writes them padded. The commit comes after the last
// insert, so the emptying and the refill belong together.
int fillDailySheetRows(const DailySheetChoice& choice, int linesPerPage) {
    const int perPage = qMax(1, linesPerPage);
    db::Transaction tx;
    const QString work = db::workTable(kWorkTable);
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    QVariantList args;
    const QString where = choiceWhere(QStringLiteral(R"(h."工作單號")"), choice, args);
    // Every chosen report with its lines; a report without lines comes as one row without a line.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT h."工作單號", d."序", %1
                                             FROM "工作日報資料" h
                                             LEFT JOIN "工作日報明細" d ON d."工作單號" = h."工作單號"
                                             WHERE %2 ORDER BY h."工作單號", d."序")")
                               .arg(QStringLiteral(R"(d."訂單單號", d."正色", d."反色", d."台數", d."數量", d."單位",
                                   d."單價", d."小計", d."另收金額", d."上機時間", d."下機時間", d."耗時分鐘數",
                                   d."耗時", d."下機車數", d."備註")"),
                                    where),
                           args);
    struct Report {
        QString number;
        QVector<QVariantList> lines;
    };
    QVector<Report> reports;
    while (q.next()) {
        const QString number = q.value(0).toString();
        // Starts a new group whenever the number changes. This relies on the ORDER BY; in another
        // order one report would be split and padded twice.
        if (reports.isEmpty() || reports.last().number != number) reports.append({number, {}});
        // No 序 means the join found no line. The report is already in the list and stays there
        // with no lines.
        if (q.value(1).isNull()) continue;
        QVariantList line;
        for (int c = 0; c < kLineColumnCount; ++c)
            line << lineText(q.value(2 + c));
        reports.last().lines << line;
    }
    const QString insertLine = QStringLiteral(R"(INSERT INTO %1 (%2, "工作單號", "序")
                                                 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))")
                                   .arg(work, kLineColumns);
    const QString insertBlank =
        QStringLiteral(R"(INSERT INTO %1 ("工作單號", "序") VALUES (?, ?))").arg(work);
    int written = 0;
    for (const Report& r : reports) {
        const int n = int(r.lines.size());
        // Rounds up to whole pages: with 22 per page, 22 lines stay 22 rows and 23 lines become
        // (23 + 21) / 22 * 22 = 44. Zero lines would give 0 rows and the report would not print,
        // hence the separate case.
        const int rows = n == 0 ? perPage : (n + perPage - 1) / perPage * perPage;
        for (int i = 0; i < rows; ++i) {
            // The number and the new 序 are appended after the 15 line values, as the placeholders
            // expect. 序 is counted afresh from 1; the stored one only sorted the lines.
            if (i < n)
                db::exec(insertLine, QVariantList(r.lines[i]) << r.number << i + 1);
            else
                db::exec(insertBlank, {r.number, i + 1});
        }
        written += rows;
    }
    tx.commit();
    return written;
}

// Blank rows have no order number, so order and customer are LEFT JOINed; an inner join would drop
// the padding and break the page count. The report's 另收金額 gets an alias because the line's column
// has the same name.
db::ListRows dailySheetRows(const DailySheetChoice& choice) {
    QVariantList args;
    const QString where = choiceWhere(QStringLiteral(R"(w."工作單號")"), choice, args);
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT h."工作單號", h."日期", h."車別", h."班別", h."機長", w."訂單單號", c."客戶簡稱",
               o."印件名稱1", w."正色", w."反色", w."小計", w."另收金額", w."下機車數", h."機器保養1",
               h."機器保養2", h."機器保養3", h."金額", h."另收金額" AS "報表另收金額", w."台數", w."單價",
               w."上機時間", w."下機時間", w."耗時分鐘數", w."耗時", w."備註"
            FROM %1 w
            JOIN "工作日報資料" h ON h."工作單號" = w."工作單號"
            LEFT JOIN "訂單作業" o ON o."訂單單號" = w."訂單單號"
            LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
            WHERE %2 ORDER BY w."工作單號", w."序")")
            .arg(db::workTable(kWorkTable), where),
        args);
    return db::ListRows::fromQuery(q);
}

// Conditions and values are appended in the same order, since the placeholders are bound by
// position. An empty end date becomes 9999999, while an empty start date is bound as it stands.
DetailListQuery detailListQuery(const DetailListFilter& f) {
    DetailListQuery q;
    QString where = QStringLiteral(R"("日期" >= ? AND "日期" <= ?)");
    q.args << f.dateFrom.trimmed() << (f.dateTo.trimmed().isEmpty() ? QStringLiteral("9999999") : f.dateTo.trimmed());
    // An empty press or shift narrows nothing, so lines without one are listed too.
    if (!f.press.trimmed().isEmpty()) {
        where += QStringLiteral(" AND ") + db::like(QStringLiteral(R"("車別")"));
        q.args << db::likeContains(f.press.trimmed());
    }
    if (!f.shift.trimmed().isEmpty()) {
        where += QStringLiteral(" AND ") + db::like(QStringLiteral(R"("班別")"));
        q.args << db::likeContains(f.shift.trimmed());
    }
    q.sql = QStringLiteral(R"(SELECT * FROM "工作日報明細表" WHERE %1
                              ORDER BY "車別", "班別", "日期", "客戶代號", "訂單單號", "工作單號", "序")")
                .arg(where);
    return q;
}

int detailListCount(const DetailListFilter& filter) {
    const DetailListQuery q = detailListQuery(filter);
    // Wraps the whole list query, so the count follows every filter with the same bound values.
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) n").arg(q.sql), q.args).toInt();
}

} // namespace production
