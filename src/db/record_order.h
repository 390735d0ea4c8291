#pragma once
// A window's records in the database's order, and the steps among them: the first, the last, and the
// nearest before or after a record. The database compares, never the program: text by its
// characters' codes on both backends (SQLite's binary order, PostgreSQL's C collation), so a step
// reaches every record in the order the database lists them, whatever characters their keys hold.
// Keys go in and come out exactly as stored (a blank at an edge too); a row keyed by the empty text
// is none of the records.

#include "db/db.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

namespace db {

struct RecordOrder {
    QString table;
    QString key;         // the records' key column
    QStringList columns = {}; // ordered by these first (a missing value as the empty text), then by the key
    // Only the rows this condition on the table's columns admits (one kind of several kept in one
    // table), its values bound in order.
    QString where = {};
    QVariantList whereValues = {};
};

// Where a record stands in its order: the values of the order's columns it holds (none where the
// order is by the key alone).
using RecordPlace = QVariantList;

QString firstKey(const RecordOrder& o); // empty when the order holds no record
QString lastKey(const RecordOrder& o);
bool holdsRecords(const RecordOrder& o);
// Where the stored record `key` stands; none when no record is stored under it.
std::optional<RecordPlace> placeOf(const RecordOrder& o, const QString& key);
// The key of the record nearest before (or after) the record `key`: from where it is stored, or, where
// it is gone, from where it stood (`stood`: as it was read or listed). Empty where none lies there. A
// record gone whose place is not known stands as one holding none of the order's columns.
QString keyBefore(const RecordOrder& o, const QString& key, const RecordPlace& stood = {});
QString keyAfter(const RecordOrder& o, const QString& key, const RecordPlace& stood = {});

} // namespace db
