#pragma once
// Code routines the master records share: proposing the next serial code and
// carrying a changed code into every table that holds it.

#include <QString>
#include <QStringList>
#include <span>

namespace masters {

// The next free code after the highest numeric serial among `codes` that start
// with `prefix` and continue with digits only. The serial keeps the digit count
// of the highest code (growing when it overflows: 999 -> 1000); with no such
// code it is 1 padded to `emptyWidth` digits. Compared as numbers, so C1000
// counts above C999.
QString NextSerialCode(const QStringList& codes, const QString& prefix, int emptyWidth);

// The same over a table column: only codes starting with `prefix` are read.
// `extraWhere` (fixed SQL of the caller, no user text) narrows the rows further.
QString NextSerialCodeIn(const QString& table, const QString& column, const QString& prefix,
                         int emptyWidth, const QString& extraWhere = {});

// A table column holding a master code, and optionally the master's name beside it.
struct CodeCarrier {
    const char* table;
    const char* codeColumn;
    const char* nameColumn = nullptr; // carried along with the code when set
};

// Rewrites oldCode to newCode (and the name where a carrier has one and
// newName is not null) in every carrier. Runs inside the caller's transaction
// when there is one, else in its own; any failure rolls everything back.
void CarryCodeChange(std::span<const CodeCarrier> carriers, const QString& oldCode, const QString& newCode,
                     const QString& newName = QString());

// The first carrier table holding `code`, or an empty string when none does.
QString FirstCarrierUsing(std::span<const CodeCarrier> carriers, const QString& code);

} // namespace masters
