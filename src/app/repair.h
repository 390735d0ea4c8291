#pragma once
// Repairing a damaged database file at login.

#include <QString>

namespace app {

// Checks, compacts into a temporary file beside it, checks the copy, and puts the
// copy in the original's place; the original stays as a backup until the copy is
// in place, and is left untouched on any failure. Refuses while another program
// holds the file. 0 when done, 9 with `error` set otherwise.
int CompactSqliteFile(const QString& path, QString* error);

// The repair of the configured database: the SQLite file as above (this thread's
// connection is closed first); on PostgreSQL the server keeps its own files, so
// `notice` says so and nothing is done (result 0).
int RepairDatabase(QString* error, QString* notice);

} // namespace app
