#pragma once
// Whole-file work on an SQLite database: compaction in place and compacted
// copies (backups). A copy is written beside its target, checked, and only then
// put in the target's place in one rename; whatever stood there is left untouched
// on any failure.

#include <QString>
#include <functional>

namespace db {

// Puts a checked copy, written beside the target, in the target's place; throws a
// std::exception whose what() the user is shown, with the copy removed. The program's
// file writer (core::PlaceWrittenFile), which the db layer sits below.
using PlaceFile = std::function<void(const QString& written, const QString& target)>;

// Writes a compacted copy of `source` to `target` (the same path: compaction in
// place), put there by `place`. Refuses while another program holds `source` when
// replacing it. 0 when done, 9 with `error` set otherwise.
int compactSqliteFile(const QString& source, const QString& target, QString* error, const PlaceFile& place);

// Tests: called once the new copy has been checked, before anything is
// replaced; returning false makes the run fail there.
void setSqliteFileFaultForTests(std::function<bool()> proceed);

} // namespace db
