/*
 * Keeps memos in the table 備忘錄, one row per 代號. A save checks the loaded row, deletes it and
 * inserts the new one in a single transaction, drawing a code inside that transaction when none
 * was given. Printing and its row count both start from MemoPrintQuery, so they select the same
 * memos.
 */
#include "mailing/memo_store.h"

#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/numbering.h"

namespace mailing {

namespace {

// memoOf reads by this order and saveOnce binds its four values in it; change all three together.
const QString kColumns = QStringLiteral("\"代號\", \"日期\", \"對象\", \"摘要\"");

Memo memoOf(const QSqlQuery& q) {
    return {db::text(q, 0), db::text(q, 1), db::text(q, 2), db::text(q, 3)};
}

// With forUpdate the row stays locked until the transaction ends, so the caller must have one
// open.
std::optional<Memo> readMemo(const QString& code, bool forUpdate) {
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM \"備忘錄\" WHERE \"代號\" = ?").arg(kColumns) +
                               (forUpdate ? db::forUpdate() : QString()),
                           {code.trimmed()});
    if (!q.next()) return std::nullopt;
    return memoOf(q);
}

// One attempt at a save. Delete and insert serve a rename and a plain edit alike, and the commit
// follows both, so the delete is not committed alone.
QString saveOnce(const MemoSave& s) {
    db::Transaction tx;
    if (!s.oldCode.trimmed().isEmpty()) {
        const std::optional<Memo> stored = readMemo(s.oldCode, true);
        if (!stored) throw db::StaleRecord(QStringLiteral("此筆備忘錄已被其他使用者刪除, 請重新讀取!"));
        // Compares all four columns; without asLoaded only the row's existence is checked.
        if (s.asLoaded && *stored != *s.asLoaded) throw db::StaleRecord();
        db::exec(QStringLiteral("DELETE FROM \"備忘錄\" WHERE \"代號\" = ?"), {s.oldCode.trimmed()});
    }
    QString code = s.memo.代號.trimmed();
    // Drawn inside the transaction so the prefix lock lasts until the insert is committed.
    if (code.isEmpty()) code = NewMemoCode();
    db::exec(QStringLiteral("INSERT INTO \"備忘錄\" (%1) VALUES (?, ?, ?, ?)").arg(kColumns),
             {code, s.memo.日期.trimmed(), s.memo.對象.trimmed(), s.memo.摘要.trimmed()});
    tx.commit();
    return code;
}

} // namespace

std::optional<Memo> ReadMemo(const QString& code) {
    return readMemo(code, false);
}

db::RecordOrder MemoRecordOrder() {
    return {QStringLiteral("備忘錄"), QStringLiteral("代號")};
}

// With 113010507 as the highest code of 1130105, the next is 113010508: seven digits of date and
// two of serial fill the nine of maxLength.
QString NewMemoCode() {
    db::SerialRule rule;
    rule.table = QStringLiteral("備忘錄");
    rule.column = QStringLiteral("代號");
    rule.prefix = core::TodayRoc();
    rule.width = 2;
    rule.maxLength = 9;
    rule.caption = QStringLiteral("備忘錄代號");
    return db::NextSerial(rule);
}

QString SaveMemo(const MemoSave& save) {
    // Only a drawn code is drawn again; a typed one that exists is the user's to change.
    if (save.memo.代號.trimmed().isEmpty() && !db::inTransaction())
        return db::retryOnCollision([&] { return saveOnce(save); });
    // Inside a caller's transaction there is one attempt, since the caller's earlier work cannot
    // be repeated from here.
    return saveOnce(save);
}

// A code without a row deletes nothing and still commits; there is no stale check here.
void DeleteMemo(const QString& code) {
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM \"備忘錄\" WHERE \"代號\" = ?"), {code.trimmed()});
    tx.commit();
}

db::ListRows QueryMemos(const MemoQuery& query) {
    static const char* columns[] = {"代號", "對象", "摘要"};
    // A condition outside 0 to 2 falls back to the code, which also keeps the array index in
    // range.
    const int c = query.condition >= 0 && query.condition <= 2 ? query.condition : 0;
    const QString text = query.text.trimmed();
    const QString pattern = c == 0 ? db::likePrefix(text) : db::likeContains(text);
    // COALESCE lets a null column be matched as empty text. The date is compared as it stands, so
    // a memo with a null date is not listed.
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT \"代號\", \"日期\", \"對象\", \"摘要\", \"代號\" AS \"H代號\" FROM \"備忘錄\" "
                       "WHERE %1 AND \"日期\" BETWEEN ? AND ? "
                       "ORDER BY \"代號\" DESC")
            .arg(db::like(QStringLiteral("COALESCE(%1, '')").arg(db::ident(QString::fromUtf8(columns[c]))))),
        {pattern, query.dateFrom.trimmed(), query.dateTo.trimmed()});
    db::ListRows rows = db::ListRows::fromQuery(q);
    for (QVariantList& r : rows.rows)
        for (QVariant& v : r)
            if (v.isNull()) v = QString();
    return rows;
}

MemoPrintSql MemoPrintQuery(const MemoPrintRange& range) {
    const QString select = QStringLiteral("SELECT %1 FROM \"備忘錄\"").arg(kColumns);
    // The mark sits in `from` and the code in `to`: {"-8", "113010501"} prints that one memo.
    if (range.from == u"-8") return {select + QStringLiteral(" WHERE \"代號\" = ?"), {range.to.trimmed()}};
    if (range.from == u"-9") return {select + QStringLiteral(" ORDER BY \"代號\""), {}};
    return {select + QStringLiteral(" WHERE \"代號\" BETWEEN ? AND ? ORDER BY \"代號\""),
            {range.from.trimmed(), range.to.trimmed()}};
}

int CountMemosToPrint(const MemoPrintRange& range) {
    const MemoPrintSql q = MemoPrintQuery(range);
    QString sql = q.sql;
    // Counting needs no order, and some databases reject ORDER BY in a subquery. The cut part
    // holds no placeholder, so the arguments still fit.
    if (const qsizetype order = sql.indexOf(QStringLiteral(" ORDER BY")); order >= 0) sql.truncate(order);
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) m").arg(sql), q.args).toInt();
}

} // namespace mailing
