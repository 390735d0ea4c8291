#pragma once
// Appends one staged row to its master through the master's own store: the staged
// fields, every other column as a new record has it.

#include "import/import_codes.h"

#include <QHash>
#include <QString>

namespace import_ {

// Inside the caller's transaction. Throws db::Error (a held code: db::isDuplicateKey).
void AppendStaged(Master master, const QHash<QString, QString>& values);

} // namespace import_
