#pragma once
// Codes for imported rows that come without one: the successor of the code that sorts
// last in the master, never below the numeric serials already held under its prefix;
// customers and vendors whose telephone or fax number is on file get none.

#include <QString>

namespace import_ {

enum class Master { Customer, Vendor, Staff };

// The code after `last`: its prefix (the characters before the first digit), then the
// number its tail begins with plus one, at least as wide as the tail. A code without
// a digit has no successor: the empty text.
QString CodeSuccessor(const QString& last);

struct AssignedCode {
    QString code;    // empty: no code
    QString refusal; // why the row gets none (empty when a number on file answered)
    bool numberOnFile = false;
};

// Inside the caller's transaction (it sees the rows imported so far), under the
// numbering lock of the master's codes. Throws db::Error.
AssignedCode AssignImportCode(Master master, const QString& phone, const QString& fax);

} // namespace import_
