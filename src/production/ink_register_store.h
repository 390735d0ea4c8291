#pragma once
// The ink-control file register (墨控檔案): entries numbered by month, their save,
// the query list and the rows of the printed data sheet. No widgets.

#include "db/list_rows.h"
#include "db/record_order.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace production {

struct InkEntry {
    QString 單號, 客戶代號, 客戶簡稱, 印件名稱; // 客戶簡稱 only when the code names a customer
};

// The entries by number: the window's moves follow it.
db::RecordOrder InkEntryRecordOrder();
std::optional<InkEntry> LoadInkEntry(const QString& number);
// month: the 5-digit ROC month ("10408"); the month + a 4-digit serial. Inside a
// transaction it holds the month's numbers until the saving transaction ends.
QString NewInkEntryNumber(const QString& month);

struct InkEntrySave {
    InkEntry entry;
    QString oldNumber;     // edit: the number as loaded; empty when adding
    const InkEntry* asLoaded = nullptr; // edit: the entry as the window read it
    bool proposed = false; // adding with the number proposed unchanged: drawn again when taken
    QString month;         // for a number drawn again
};
// One transaction: an edit replaces the row (renumbering included). Throws db::Error
// (a duplicate key for a taken number, "「單號」欄位不可為空白!" for an empty one,
// db::StaleRecord when another station changed or deleted the entry meanwhile).
// Returns the stored number.
QString SaveInkEntry(const InkEntrySave& save);
void DeleteInkEntry(const QString& number);

// Query list: 0 number, 1 customer code or short name, 2 job name; other: no condition.
db::ListRows QueryInkEntries(int condition, const QString& text);

// The printed sheet's rows (every field and the customer's 客戶全銜, 客戶簡稱; entries
// without a customer too): "-8" one entry (`to`), "-9" all, else the range.
struct InkSheetQuery {
    QString sql;
    QVariantList args;
};
InkSheetQuery InkSheetRows(const QString& from, const QString& to);
int CountInkSheetRows(const QString& from, const QString& to);

// The job name as the sheet breaks it: past 24 Big5 bytes, the longest beginning of
// at least 12 characters within 24 bytes, a blank, and the rest.
QString BreakJobName(const QString& name);

} // namespace production
