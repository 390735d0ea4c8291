#pragma once
// Serialising the savers of one thing that has no row to lock yet (a new record
// whose uniqueness a save checks by reading, not by a key).

#include <QString>
#include <QStringList>

namespace db {

// Holds a lock on `name` until the caller's transaction ends: PostgreSQL takes a
// transaction advisory lock on the name's hash; SQLite's saving transaction
// (BEGIN IMMEDIATE) already holds the database's write lock. Call it inside a
// db::Transaction, before the read that decides the save.
void lockName(const QString& name);
// The same lock taken shared: any number of holders at once, while lockName(name)
// waits for all of them (and they for it).
void lockNameShared(const QString& name);
// lockName(prefix + code) for each of `codes` (trimmed; empty ones and repeats left
// out) in code order, so two transactions locking several owners of one kind never
// wait on each other in a circle; with `sharedFirst`, lockNameShared(sharedFirst)
// before them. One statement for all of them. Returns the codes locked, in that order.
QStringList lockNames(const QString& prefix, const QStringList& codes, const QString& sharedFirst = {});

} // namespace db

namespace db {

// Makes every other connection's write to `tables` wait until the caller's
// transaction ends, while reads go on: PostgreSQL locks the tables in SHARE ROW
// EXCLUSIVE mode; SQLite's saving transaction already excludes other writers.
// Call it inside a db::Transaction, before the first read. The names are the
// system's own table names, never user input.
void lockTablesAgainstWriters(const QStringList& tables);

} // namespace db
