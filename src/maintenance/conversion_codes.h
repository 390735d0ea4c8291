#pragma once
// The keys of the older rows as the conversion reads them: a master's code and a document's
// number alike, one reading (db::CodeFromOutside) in the row it names and in every carrier
// the schema registry declares, worked out from the older tables before anything is copied.
// A key that reads empty names nothing: a master or document row whose key reads so is
// refused, as a store refuses an empty code, and a carrier whose key reads so (or that the older
// table lacks) is stored empty, never refused for it. An order whose number holds "#" is left
// behind, and so is every row of every table carrying such a number, each named.
// Two older keys that read as one are never made one: the first older row keeps the key, a
// later one is refused, and with it every row that carries its key (and a keyed row carrying
// such a key, and so on), whatever that key reads. A carrier's key that named no row in the
// older data and reads as the key of one that arrives would land under another: refused too.

#include "maintenance/conversion_source.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace maintenance {

class OlderCodes {
public:
    OlderCodes() = default; // no older keyed tables: every key arrives as it reads
    explicit OlderCodes(const ConversionSource& source);

    struct Reading {
        QString code;    // what the column stores
        QString refusal; // why the row is refused, naming the column; empty when it arrives
    };
    // The key of a master's or a document's own row, by its place (from 0) in the older table.
    Reading ofMaster(const QString& master, int place, const QString& older) const;
    // A carrier's key, in `column`; `masters` are the master (or document) and the other master
    // a column of either's code may name.
    Reading ofCarrier(const QStringList& masters, const QString& column, const QString& older) const;

private:
    struct Master {
        QString table, column, noun, key; // key: what a carrier's refusal calls it (代號, 單號)
        QHash<QString, QString> arriving; // older code (its blanks trimmed) → code
        QHash<QString, int> refusedCodes; // older code → place of its refused row
        QHash<QString, int> holder;       // code → place of the older row that keeps it
        QHash<int, QString> refusedRows;  // place → why
    };
    QHash<QString, Master> masters_;
};

} // namespace maintenance
