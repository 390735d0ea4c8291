#pragma once
// Serialising the savers of one thing that has no row to lock yet (a new record
// whose uniqueness a save checks by reading, not by a key).

#include <QString>

namespace db {

// Holds a lock on `name` until the caller's transaction ends: PostgreSQL takes a
// transaction advisory lock on the name's hash; SQLite's saving transaction
// (BEGIN IMMEDIATE) already holds the database's write lock. Call it inside a
// db::Transaction, before the read that decides the save.
void lockName(const QString& name);

} // namespace db
