#pragma once
// The codes of the older masters as the conversion reads them: one reading
// (db::CodeFromOutside) in every master and in every carrier the schema registry names,
// worked out from the older tables before anything is copied. Two older codes that read
// as one are never made one: the first older row keeps the code, a later one is refused,
// and with it every row that carries its code (and a master's row carrying such a code, and
// so on). A carrier's code that named no row in the older data and reads as the code of one
// that arrives would land under another party: refused too.

#include "maintenance/conversion_source.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace maintenance {

class OlderCodes {
public:
    OlderCodes() = default; // no older masters: every code arrives as it reads
    explicit OlderCodes(const ConversionSource& source);

    struct Reading {
        QString code;    // what the column stores
        QString refusal; // why the row is refused, naming the column; empty when it arrives
    };
    // The code of a master's own row, by its place (from 0) in the older table.
    Reading ofMaster(const QString& master, int place, const QString& older) const;
    // A carrier's code, in `column`; `masters` are the master and the other master a column
    // of either's code may name.
    Reading ofCarrier(const QStringList& masters, const QString& column, const QString& older) const;

private:
    struct Master {
        QString table, column, noun;
        QHash<QString, QString> arriving; // older code (its blanks trimmed) → code
        QHash<QString, int> refusedCodes; // older code → place of its refused row
        QHash<QString, int> holder;       // code → place of the older row that keeps it
        QHash<int, QString> refusedRows;  // place → why
    };
    QHash<QString, Master> masters_;
};

} // namespace maintenance
