#pragma once
// What keeps the program's role from opening or upgrading its books on a PostgreSQL server, found on
// the connected database before anything is tried: each thing said as it is, with the command that
// mends it (db/server_commands.h).

#include "db/db.h"
#include "db/schema.h"

namespace db {

// Throws Error saying every such thing found, nothing written: a search path that names no schema
// there is; the program's tables or functions owned by a role whose rights the program's role lacks
// (all of them where an upgrade must change them); and, where there is something to build, a schema
// the role may not create in (the database another role's, or the schema's right withheld).
void refuseWhatTheRoleCannotDo(const Settings& s, const SchemaRegistry& registry);

// The schemas a search_path setting names, as the server reads them: a quoted name as written, an
// unquoted one with its ASCII letters small, "$user" the role's own name.
QStringList searchPathSchemas(const QString& setting, const QString& role);

} // namespace db
