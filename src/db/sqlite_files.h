#pragma once
// Whole-file work on an SQLite database: compaction in place and compacted
// copies (backups). A copy is written beside its target, checked, and only then
// put in the target's place; whatever stood there stays until the new file is
// in place, and is left untouched on any failure.

#include <QString>
#include <functional>

namespace db {

// Writes a compacted copy of `source` to `target` (the same path: compaction in
// place). Refuses while another program holds `source` when replacing it.
// 0 when done, 9 with `error` set otherwise.
int compactSqliteFile(const QString& source, const QString& target, QString* error);

// Tests: called once the new copy has been checked, before anything is
// replaced; returning false makes the run fail there.
void setSqliteFileFaultForTests(std::function<bool()> proceed);

} // namespace db
