#pragma once
// Whole-file work on an SQLite database: compaction in place and compacted
// copies (backups). A copy is written beside the file its target names, checked, and
// only then put in the target's place in one rename; whatever stood there is left
// untouched on any failure.

#include <QString>
#include <functional>

namespace db {

// The program's file writer (core::SqliteCopyWriter), which the db layer sits below.
struct FileWriter {
    // An empty file made beside the file `target` names (a symbolic link followed), for
    // SQLite to write the copy into; its path. Throws a std::exception whose what() the
    // clerk is shown.
    std::function<QString(const QString& target)> begin;
    // Puts the written, checked file in the target's place; throws as `begin` does, with
    // `written` removed.
    std::function<void(const QString& written, const QString& target)> place;
    // What the clerk is told of `target` not written, for the errno `error`.
    std::function<QString(const QString& target, int error)> message;
};

// Writes a compacted copy of `source` to `target` (the same path: compaction in
// place) through `writer`. Refuses while another program holds `source` when
// replacing it. 0 when done, 9 with `error` set otherwise, in the clerk's words.
int compactSqliteFile(const QString& source, const QString& target, QString* error, const FileWriter& writer);

// Tests: called once the new copy has been checked, before anything is
// replaced; returning false makes the run fail there.
void setSqliteFileFaultForTests(std::function<bool()> proceed);

} // namespace db
