/*
 * Keeps stored material issues and the material stock in step, and builds the SQL that the reports
 * and the query page run. SaveIssue and DeleteIssue gather stock changes in a StockMovements,
 * giving back what stored lines took and taking what new lines need, and post them in the
 * transaction that rewrites header and lines. An edit and a delete first read the stored issue
 * with the lock clause on. The select functions execute nothing: they return SQL text with its
 * arguments in placeholder order.
 */
#include "stock/material_issue_store.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "db/numbering.h"
#include "db/text_rule.h"
#include "masters/codes.h"
#include "stock/material_store.h"

#include <QSqlQuery>

namespace stock::materials {

namespace {

// The order by 序 matters beyond display: SaveIssue compares stored and loaded issues line by line,
// so the same lines in another order would count as a change.
QVector<IssueLine> readIssueLines(const QString& number) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "材料代號", "材料名稱", "數量" FROM "材料出庫明細"
        WHERE "出庫單號" = ? ORDER BY "序")"),
                           {number});
    QVector<IssueLine> lines;
    while (q.next())
        lines.push_back({db::text(q, 0), db::text(q, 1), db::text(q, 2)});
    return lines;
}

// The lock clause goes on the header select alone; an edit and a delete both start there, so the
// header row stands for its lines. A header without lines gives an issue with an empty list, not
// nullopt.
std::optional<MaterialIssue> readMaterialIssue(const QString& number, bool locked) {
    const QString key = number.trimmed();
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "出庫單號", "日期", "備註" FROM "材料出庫資料" WHERE "出庫單號" = ?)") +
            (locked ? db::forUpdate() : QString()),
        {key});
    if (!q.next()) return std::nullopt;
    MaterialIssue issue{db::text(q, 0), db::text(q, 1), db::text(q, 2), {}};
    issue.lines = readIssueLines(key);
    return issue;
}

void giveBackLines(StockMovements& m, const QVector<IssueLine>& lines) {
    for (const IssueLine& l : lines)
        m.give(l.code, l.quantity);
}

void takeLines(StockMovements& m, const QVector<IssueLine>& lines) {
    for (const IssueLine& l : lines)
        m.take(l.code, l.quantity);
}

void removeStoredIssue(const QString& number) {
    db::exec(QStringLiteral(R"(DELETE FROM "材料出庫資料" WHERE "出庫單號" = ?)"), {number});
    db::exec(QStringLiteral(R"(DELETE FROM "材料出庫明細" WHERE "出庫單號" = ?)"), {number});
}

// A text as a bound value: never NULL, which no comparison matches.
QString issueText(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s.trimmed();
}

} // namespace

QString IssueGoneMessage() {
    return QStringLiteral("此筆出庫單已被其他使用者刪除或更改單號, 請重新讀取!");
}

// With today as 1130507 the prefix is 11305, and after 113050012 comes 113050013: nine characters,
// the length of the window's number box.
QString NewIssueNumber() {
    db::SerialRule r;
    r.table = QStringLiteral("材料出庫資料");
    r.column = QStringLiteral("出庫單號");
    r.prefix = core::TodayRoc().left(5);
    r.width = 4;
    r.caption = QStringLiteral("出庫單號");
    return db::NextSerial(r);
}

QStringList IssueNumbers() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "出庫單號" FROM "材料出庫資料" ORDER BY "出庫單號")"));
    QStringList out;
    while (q.next())
        out << db::text(q, 0);
    return out;
}

db::RecordOrder IssueRecordOrder() {
    return {QStringLiteral("材料出庫資料"), QStringLiteral("出庫單號")};
}

std::optional<MaterialIssue> ReadIssue(const QString& number) {
    return readMaterialIssue(number, false);
}

MaterialIssue SaveIssue(const MaterialIssue& issue, const IssueSave& how) {
    // A lambda, so that db::retryOnCollision can run it again from the start: each run builds its
    // own result, movements and transaction, and the caller's issue stays as it was.
    auto save = [&] {
        MaterialIssue out;
        out.number = issueText(issue.number);
        out.date = issueText(issue.date);
        out.remark = issueText(issue.remark);
        // The quantity cell takes any key: a negative gives material back.
        for (int i = 0; i < issue.lines.size(); ++i) {
            // Quantities are checked before the transaction opens, so a refused one ends the save
            // with no row locked. The caption counts from 1 as the sheet does: index 0 is named 第
            // 1 列的數量.
            const IssueLine& l = issue.lines[i];
            out.lines.push_back(
                {issueText(l.code), issueText(l.name),
                 core::StrictNumberText(l.quantity, QStringLiteral("第 %1 列的數量").arg(i + 1))});
        }
        if (out.number.isEmpty() && !how.drawNumber)
            throw db::Error(QStringLiteral("「出庫單號」欄位不可為空白!"));

        db::Transaction tx;
        // A line's name is its material's as the line's lookup brought it.
        const QString name = QStringLiteral("材料名稱");
        for (const IssueLine& l : out.lines)
            db::checkMasterCopy(QStringLiteral("材料出庫明細"), name, l.name, QStringLiteral("材料資料"),
                                l.code, name);
        StockMovements moves;
        std::optional<MaterialIssue> stored;
        if (!how.oldNumber.isEmpty()) {
            // What the stored issue took goes back, whatever this window loaded.
            stored = readMaterialIssue(how.oldNumber, true);
            if (!stored) throw db::StaleRecord(IssueGoneMessage());
            // Member-wise equality covers number, date, remark and every line in order. A null
            // asLoaded skips the comparison.
            if (how.asLoaded && *stored != *how.asLoaded) throw db::StaleRecord();
            giveBackLines(moves, stored->lines);
        }
        // A line changed from 10 to 12 gives back 10 and takes 12, so stock falls by 2; a line
        // dropped from the issue is only given back.
        takeLines(moves, out.lines);
        // Stock first: two stations issuing the same materials wait here for each other,
        // so the later one draws its number after the earlier one's is stored.
        moves.post();
        // Every line issues a material of the master, its stock row held now.
        QStringList materials;
        for (int i = 0; i < out.lines.size(); ++i) {
            const IssueLine& l = out.lines[i];
            masters::RequireLineCode(QStringLiteral("材料資料"), i + 1, l.code,
                                     !l.name.isEmpty() || db::val(l.quantity) != 0,
                                     QStringLiteral("材料出庫單"));
            materials << l.code;
        }
        masters::RequireCodes(QStringLiteral("材料資料"), materials, QStringLiteral("材料出庫單"));
        // Removing comes before the insert, so an edit that keeps its number does not collide with
        // its own header, and one that changes it leaves nothing under the old number.
        if (stored)
            removeStoredIssue(stored->number);
        else if (how.drawNumber)
            out.number = NewIssueNumber();
        db::exec(QStringLiteral(R"(INSERT INTO "材料出庫資料" ("出庫單號", "日期", "備註") VALUES (?, ?, ?))"),
                 {out.number, out.date, out.remark});
        // 序 is counted afresh on each save: with the second of three lines deleted, the other two
        // are stored as 1 and 2.
        for (int i = 0; i < out.lines.size(); ++i) {
            const IssueLine& l = out.lines[i];
            db::exec(QStringLiteral(R"(INSERT INTO "材料出庫明細" ("材料代號", "材料名稱", "數量", "序", "出庫單號")
                VALUES (?, ?, ?, ?, ?))"),
                     {l.code, l.name, l.quantity, i + 1, out.number});
        }
        tx.commit();
        return out;
    };
    // An edit is run again when it meets another station's save (a deadlock over the stock
    // rows of materials both touch); a new issue only when its number was drawn, since a
    // typed number another station stored first stays refused.
    if (!how.oldNumber.isEmpty() || how.drawNumber) return db::retryOnCollision(save);
    return save();
}

namespace {
// Dates, code range and name, shared by both reports.
QString issueReportWhere(const IssueReportFilter& f, QVariantList& args) {
    // Text comparison follows the calendar only for dates padded to seven digits: 0991231 sorts
    // before 1000101, while 991231 would sort after it. Codes compare as text too, so a to-code of
    // B takes in B but not B1.
    QString where = QStringLiteral(R"(h."日期" >= ? AND h."日期" <= ? AND d."材料代號" >= ? AND d."材料代號" <= ?)");
    const QString codeTo = issueText(f.codeTo);
    args << issueText(f.dateFrom)
         << (issueText(f.dateTo).isEmpty() ? QStringLiteral("9999999") : issueText(f.dateTo))
         << issueText(f.codeFrom) << (codeTo.isEmpty() ? QString(15, u'z') : codeTo);
    if (!f.name.trimmed().isEmpty()) {
        where += QStringLiteral(" AND ") + db::like(QStringLiteral(R"(COALESCE(d."材料名稱", ''))"));
        args << db::likeContains(f.name.trimmed());
    }
    return where;
}
} // namespace

// A header without lines has NULL line columns after the left join and fails the code bounds, so
// it yields no row here.
IssueSelection IssueDetailSelect(const IssueReportFilter& f) {
    IssueSelection s;
    s.sql = QStringLiteral(R"(SELECT h."出庫單號" AS "出庫單號", h."日期" AS "日期", d."材料代號" AS "材料代號",
        d."材料名稱" AS "材料名稱", d."數量" AS "數量"
        FROM "材料出庫資料" h LEFT JOIN "材料出庫明細" d ON d."出庫單號" = h."出庫單號"
        WHERE )") + issueReportWhere(f, s.args) +
            QStringLiteral(R"( AND val(d."數量") <> 0 ORDER BY h."日期", h."出庫單號", d."序")");
    return s;
}

// Name is part of the grouping, so one code stored under two names gives two rows. Quantities of 5
// and -5 under one name cancel out and vanish here, while the detail select lists both.
IssueSelection IssueSummarySelect(const IssueReportFilter& f) {
    IssueSelection s;
    s.sql = QStringLiteral(R"(SELECT d."材料代號" AS "材料代號", d."材料名稱" AS "材料名稱", SUM(val(d."數量")) AS "數量"
        FROM "材料出庫資料" h JOIN "材料出庫明細" d ON d."出庫單號" = h."出庫單號"
        WHERE )") + issueReportWhere(f, s.args) +
            QStringLiteral(R"( GROUP BY d."材料代號", d."材料名稱" HAVING SUM(val(d."數量")) <> 0
        ORDER BY d."材料代號", d."材料名稱")");
    return s;
}

IssueSelection IssueQuerySelect(IssueCondition c, const QString& text, const QString& dateFrom,
                                const QString& dateTo) {
    IssueSelection s;
    const QString field = c == IssueCondition::Number ? QStringLiteral(R"(h."出庫單號")")
                          : c == IssueCondition::Code ? QStringLiteral(R"(d."材料代號")")
                                                      : QStringLiteral(R"(d."材料名稱")");
    s.sql = QStringLiteral(R"(SELECT h."出庫單號" AS "出庫單號", h."日期" AS "日期", d."材料代號" AS "材料代號",
        d."材料名稱" AS "材料名稱", d."數量" AS "數量", h."出庫單號" AS "H出庫單號"
        FROM "材料出庫資料" h LEFT JOIN "材料出庫明細" d ON d."出庫單號" = h."出庫單號"
        WHERE %1 AND h."日期" >= ? AND h."日期" <= ?
        ORDER BY h."出庫單號" DESC, d."序")")
                .arg(db::like(field));
    s.args << db::likeContains(issueText(text)) << issueText(dateFrom) << issueText(dateTo);
    return s;
}

// As in an edit, the header is locked first and the stock rows come after. The lines are read
// before they are deleted, since giving back needs them.
bool DeleteIssue(const QString& number) {
    db::Transaction tx;
    const std::optional<MaterialIssue> stored = readMaterialIssue(number, true);
    if (!stored) return false;
    removeStoredIssue(stored->number);
    StockMovements moves;
    giveBackLines(moves, stored->lines);
    moves.post();
    tx.commit();
    return true;
}

} // namespace stock::materials
