#pragma once
// Memos and announcements (備忘錄): reading, paging by key, numbering, saving with
// the stale guard, the query list and the print range.

#include "db/list_rows.h"
#include "db/record_order.h"

#include <QString>
#include <optional>

namespace mailing {

struct Memo {
    QString 代號, 日期, 對象, 摘要;
    bool operator==(const Memo&) const = default;
};

std::optional<Memo> ReadMemo(const QString& code);

// The memos by code: the window's moves follow it.
db::RecordOrder MemoRecordOrder();

// Today's prefix (seven-digit ROC date of the PC's clock) and a two-digit serial after
// the highest all-digit tail of that day. Inside a transaction the prefix stays locked
// until it ends. Throws db::SerialOverflow past "99".
QString NewMemoCode();

struct MemoSave {
    Memo memo;                    // as typed; an empty 代號 draws today's next code
    QString oldCode;              // the code as loaded when editing; empty when adding
    std::optional<Memo> asLoaded; // the stored row as the window read it
};
// Writes the memo in one transaction and returns its code. Editing replaces the row of
// `oldCode` (a changed code renames the memo); db::StaleRecord when that row changed or
// went since it was loaded. A code another station drew first is drawn again.
QString SaveMemo(const MemoSave& save);

void DeleteMemo(const QString& code);

// The query list: 代號, 日期, 對象, 摘要 and H代號, highest code first.
struct MemoQuery {
    int condition = 0; // 0 code begins with, 1 addressee contains, 2 text contains
    QString text, dateFrom, dateTo;
};
db::ListRows QueryMemos(const MemoQuery& query);

// What a print run takes: "-8" and one code, "-9" and all, or a code range (both included).
struct MemoPrintRange {
    QString from, to;
};
// The print query's text and values, ascending code.
struct MemoPrintSql {
    QString sql;
    QVariantList args;
};
MemoPrintSql MemoPrintQuery(const MemoPrintRange& range);
int CountMemosToPrint(const MemoPrintRange& range);

} // namespace mailing
