#pragma once
// Replacing every price list with those of another database of this system: a Zanthe
// SQLite file or an older system's Access file. The source is opened read-only and read
// whole first; its tables and their columns are checked before anything is written.

#include <QString>
#include <QStringList>
#include <functional>

namespace masters {

// Called while rows are written: the table, rows done, rows of that table.
using ImportProgress = std::function<void(const QString& table, int done, int total)>;

struct PriceImportCounts {
    int headers = 0, lines = 0;
    // Rows passed over for a control character no box takes: the table, the row's place in
    // the source and its customer, and the field ("客戶單價明細 第 2 筆 (客戶代號 C1)：「說明」…").
    QStringList refused;
};

// Replaces 客戶單價資料 and 客戶單價明細 with the source's rows, field by field by name,
// every value as trimmed text, in one transaction: any failure (source unreadable, a table or
// a needed column missing, a row the database refuses) throws db::Error and changes nothing.
// A row holding a control character is passed over and named, and the others are imported.
// `password` is the database password an Access source must carry when it has one.
PriceImportCounts ImportPriceTables(const QString& sourcePath, const QString& password,
                                    const ImportProgress& progress = {});

} // namespace masters
