/*
 * Keeps the ink register table: draws numbers, loads, saves and deletes entries, and supplies the
 * query list and the rows of the printed sheet. A save runs in one transaction that locks the
 * customer first, then settles the number, then checks and replaces the old row. Adding with a
 * proposed number may be repeated when another station takes that number. Reads join the customer
 * table from the left, so an entry without a known customer still appears.
 */
#include "production/ink_register_store.h"

#include "core/big5.h"
#include "core/text.h"
#include "db/db.h"
#include "db/first_row.h"
#include "db/numbering.h"
#include "masters/customer_lock.h"

namespace production {

namespace {

// One attempt at a save. Each failure leaves by an exception before commit(), so the delete and
// the insert take effect together or not at all.
QString saveInkEntryOnce(const InkEntrySave& s) {
    db::Transaction t;
    // An entry kept under a customer needs the customer there.
    const QString customer = s.entry.客戶代號.trimmed();
    masters::LockCustomersOfRow(QStringLiteral("墨控檔案"), QStringLiteral("單號"), s.oldNumber, {customer})
        .require({customer}, QStringLiteral("墨控檔案"));
    QString number = s.entry.單號.trimmed();
    // Only an untouched proposal may be exchanged for another number. A number typed by the user
    // goes on to the insert, where a duplicate fails.
    if (s.oldNumber.isEmpty() && s.proposed) {
        // The proposal was taken by another station meanwhile: the next free number.
        db::LockSerials(QStringLiteral("墨控檔案"), QStringLiteral("單號"), s.month);
        // Asked after the serials are locked, so the answer still holds at the insert. A null
        // value means no row has the number and the proposal stays.
        if (!db::firstValue(QStringLiteral(R"(SELECT "單號" FROM "墨控檔案" WHERE "單號" = ?)"), {number}).isNull())
            number = NewInkEntryNumber(s.month);
    }
    if (number.isEmpty()) throw db::Error(QStringLiteral("「單號」欄位不可為空白!"));
    if (!s.oldNumber.isEmpty()) {
        // The row is read with a lock so that it cannot change between the comparison below and
        // the delete.
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號", "印件名稱" FROM "墨控檔案" WHERE "單號" = ?)") +
                                   db::forUpdate(),
                               {s.oldNumber.trimmed()});
        if (!q.next()) throw db::StaleRecord(QStringLiteral("此筆資料已被其他使用者刪除, 請重新讀取!"));
        // A code that names no customer was shown as none; it is compared as shown.
        if (s.asLoaded && (db::text(q, 1) != s.asLoaded->印件名稱 ||
                           (!s.asLoaded->客戶代號.isEmpty() && db::text(q, 0) != s.asLoaded->客戶代號)))
            throw db::StaleRecord();
        // The old row goes first, because an edit that keeps its number would otherwise collide
        // with itself. Renumbering takes the same path.
        db::exec(QStringLiteral(R"(DELETE FROM "墨控檔案" WHERE "單號" = ?)"), {s.oldNumber.trimmed()});
    }
    db::exec(QStringLiteral(R"(INSERT INTO "墨控檔案" ("單號", "客戶代號", "印件名稱") VALUES (?, ?, ?))"),
             {number, s.entry.客戶代號.trimmed(), s.entry.印件名稱.trimmed()});
    t.commit();
    return number;
}

const QString kInkSheetColumns = QStringLiteral(R"(SELECT m."單號", m."客戶代號", m."印件名稱", c."客戶全銜", c."客戶簡稱"
    FROM "墨控檔案" m LEFT JOIN "客戶資料" c ON c."客戶代號" = m."客戶代號")");

} // namespace

db::RecordOrder InkEntryRecordOrder() {
    return {QStringLiteral("墨控檔案"), QStringLiteral("單號")};
}

std::optional<InkEntry> LoadInkEntry(const QString& number) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT m."單號", m."客戶代號", c."客戶簡稱", m."印件名稱"
        FROM "墨控檔案" m LEFT JOIN "客戶資料" c ON c."客戶代號" = m."客戶代號" WHERE m."單號" = ?)"),
                           {number.trimmed()});
    if (!q.next()) return std::nullopt;
    // The select lists its columns in the order of InkEntry's members, as they are filled by
    // position.
    InkEntry e{db::text(q, 0), db::text(q, 1), db::text(q, 2), db::text(q, 3)};
    // A code that names no customer is not shown (and is dropped by the next save).
    if (q.value(2).isNull()) e.客戶代號.clear();
    return e;
}

// A five-digit month and four digits make nine characters, such as 104080001; the limit of 10
// leaves room for one more digit when the serial outgrows 9999.
QString NewInkEntryNumber(const QString& month) {
    db::SerialRule rule;
    rule.table = QStringLiteral("墨控檔案");
    rule.column = QStringLiteral("單號");
    rule.prefix = month.trimmed();
    rule.width = 4;
    rule.grows = true;
    rule.maxLength = 10;
    rule.caption = QStringLiteral("單號");
    return db::NextSerial(rule);
}

// Each retry is a new transaction with a new look at the numbers, up to the limit of 20. Edits and
// typed numbers run once, so their collision reaches the user.
QString SaveInkEntry(const InkEntrySave& save) {
    if (save.oldNumber.isEmpty() && save.proposed)
        return db::retryOnCollision([&] { return saveInkEntryOnce(save); }, 20);
    return saveInkEntryOnce(save);
}

void DeleteInkEntry(const QString& number) {
    db::Transaction t;
    db::exec(QStringLiteral(R"(DELETE FROM "墨控檔案" WHERE "單號" = ?)"), {number.trimmed()});
    t.commit();
}

// The number is selected a second time as H單號, the last column, which the window gives no width.
// Rows are sorted, highest number first, only when a condition applies.
db::ListRows QueryInkEntries(int condition, const QString& text) {
    QString where;
    QVariantList args;
    const QString pattern = db::likeContains(text.trimmed());
    switch (condition) {
    case 0:
        where = QStringLiteral(" WHERE ") + db::like(QStringLiteral(R"(m."單號")"));
        args << pattern;
        break;
    case 1:
        where = QStringLiteral(" WHERE (") + db::like(QStringLiteral(R"(c."客戶代號")")) + QStringLiteral(" OR ") +
                db::like(QStringLiteral(R"(c."客戶簡稱")")) + QStringLiteral(")");
        // Two placeholders in this condition, so the pattern is bound twice.
        args << pattern << pattern;
        break;
    case 2:
        where = QStringLiteral(" WHERE ") + db::like(QStringLiteral(R"(m."印件名稱")"));
        args << pattern;
        break;
    default:
        break;
    }
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT m."單號", m."客戶代號", c."客戶簡稱", m."印件名稱", m."單號" AS "H單號"
        FROM "墨控檔案" m LEFT JOIN "客戶資料" c ON c."客戶代號" = m."客戶代號")") +
                               where + (where.isEmpty() ? QString() : QStringLiteral(R"( ORDER BY m."單號" DESC)")),
                           args);
    return db::ListRows::fromQuery(q);
}

InkSheetQuery InkSheetRows(const QString& from, const QString& to) {
    // The markers are compared before the range is considered; with "-8" the number is in `to`,
    // not in `from`.
    if (from == u"-8") return {kInkSheetColumns + QStringLiteral(R"( WHERE m."單號" = ?)"), {to.trimmed()}};
    if (from == u"-9") return {kInkSheetColumns + QStringLiteral(R"( ORDER BY m."單號")"), {}};
    // Both ends are included and compared as text, which follows the numbers while they have equal
    // length.
    return {kInkSheetColumns + QStringLiteral(R"( WHERE m."單號" >= ? AND m."單號" <= ? ORDER BY m."單號")"),
            {from.trimmed(), to.trimmed()}};
}

// Runs the very query the sheet prints from, so the count is the number of pages.
int CountInkSheetRows(const QString& from, const QString& to) {
    const InkSheetQuery q = InkSheetRows(from, to);
    QSqlQuery rows = db::exec(q.sql, q.args);
    int n = 0;
    while (rows.next())
        ++n;
    return n;
}

// Thirty Chinese characters are 60 bytes and break after 12; twenty Latin letters followed by ten
// Chinese characters are 40 bytes and break after 22 (20 + 2 * 2 = 24).
QString BreakJobName(const QString& name) {
    const QString t = name.trimmed();
    if (core::big5Length(t) <= 24) return t;
    // Twelve characters never pass 24 bytes, so the longest beginning within 24 bytes has at least twelve.
    const QString head = core::CutToByteLength(t, 24);
    return head + u' ' + t.mid(head.size());
}

} // namespace production
