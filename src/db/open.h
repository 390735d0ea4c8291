#pragma once
// Opening the shop's database at start-up: create it when missing, bring its
// schema to this version, or say in one message what is wrong.

#include "db/db.h"
#include "db/schema.h"

namespace db {

struct OpenResult {
    bool created = false;
};

// Configures the process to use `settings` and opens the database, creating it
// (with everything the registry holds) when it does not exist. Nothing is left
// half-created on failure. Throws Error with a message naming what is wrong.
OpenResult openDatabase(const Settings& settings, const SchemaRegistry& registry);

// The error of a PostgreSQL connection that would not open, in words that say
// what to do: a missing role (with the command that makes it), a wrong password,
// a server that does not answer. The server's own words are kept only when the
// cause is none of these.
Error postgresConnectError(const Settings& server, const QSqlError& error);

// The program's name on its PostgreSQL connections: the server lists it beside each
// connection's client address, so a connection can be told to be this program's.
inline constexpr char kApplicationName[] = "Zanthe";
// The options of every PostgreSQL connection the program opens: the time it waits for
// the server, and the program's name.
QString postgresConnectOptions();

// Another connection to the connected database: its client's address ("本機" over the
// server's own socket) and the name its program gave (empty when it gave none).
struct OtherConnection {
    QString address, application;
};
// The other connections to the connected database, this one aside, oldest first. Only
// PostgreSQL lists them; on SQLite none are known. A connection closing at this very
// moment is given a second to go.
QList<OtherConnection> otherConnections();

// PostgreSQL server work done from the maintenance database "postgres". A database the program makes
// is UTF-8 of the libc C locale, or, from `templateName`, a copy of that template.
void createPostgresDatabase(const Settings& server, const QString& name, const QString& templateName = {});
void dropPostgresDatabase(const Settings& server, const QString& name);
bool postgresDatabaseExists(const Settings& server, const QString& name);

} // namespace db
