#pragma once
// Fresh databases for tests, on the backend ZANTHE_TEST_DB names (sqlite or postgresql).

#include "db/db.h"

#include <QObject>
#include <QString>
#include <functional>

namespace db {
struct RecordOrder;
}

namespace testsupport {

db::Backend testBackend();
// The PostgreSQL server the test run started (ZANTHE_TEST_PG_*).
db::Settings serverSettings();
// Runs `sql` in that server's maintenance database as the run's own role, its superuser, as the
// server's administrator would. Throws db::Error.
void runAsAdministrator(const QString& sql);
// A folder that lives as long as the test process.
QString scratchDir();

// Points the db layer at a fresh database holding the whole schema. Cheap:
// a copy of a prepared file on SQLite, a database made from a template on PostgreSQL.
void freshDatabase();
// Points the db layer at a fresh database holding the rows `seed` writes. The first call
// in a process (and the first after a test changed the schema) runs `seed` on a fresh
// database and keeps its rows aside; later calls with the same name put exactly those
// rows back, at the cost of freshDatabase(), instead of running `seed` again.
void seededDatabase(const QString& name, const std::function<void()>& seed);
// Points the db layer at a new, completely empty database (for schema tests). On PostgreSQL it is made
// as an administrator makes one beforehand, of the server's default locale or of `localeOptions`
// (CREATE DATABASE's words: "LOCALE_PROVIDER icu ICU_LOCALE 'zh-TW' LOCALE 'C'").
void emptyDatabase(const QString& localeOptions = {});
// Points the db layer at a new database holding a kept one, for upgrade tests: on SQLite
// a copy of `sqliteFile`, on PostgreSQL an empty database with the plain dump `pgDump`
// (pg_dump --inserts) run into it, the database made as emptyDatabase(`localeOptions`) makes it.
// Nothing is upgraded.
void databaseFromFixture(const QString& sqliteFile, const QString& pgDump, const QString& localeOptions = {});
// Closes the kit's own connection to the case database (PostgreSQL), so that the test's
// connection is the only one, as an upgrade of the database asks; the next case opens it again.
void leaveCaseDatabase();
// Drops what the fixtures made; called once after the last test.
void cleanupDatabases();

// Under ctest the PostgreSQL template is made once for the whole run by the suite's
// fixture (ZANTHE_TEST_PG_TEMPLATE names it) instead of once per test process; a test
// started by hand, without the variable, makes its own.
QString sharedTemplateName();
void makeSharedTemplate();
void dropSharedTemplate();

// Inserts one row with the given columns (values bound).
void insertRow(const QString& table, const QStringList& columns, const QVariantList& values);
void insertRow(const QString& table, const QStringList& columns, const QStringList& values);
// How one write ended: stored, or refused (as a duplicate key or otherwise) with the database's words.
struct WriteOutcome {
    bool refused = false;
    bool duplicateKey = false;
    QString text;
};
using SecondRow = WriteOutcome;
WriteOutcome tryWrite(const std::function<void()>& write);
// Inserts one row: true when the database refused it as a duplicate key, false
// when it was stored; any other error throws on.
bool insertRefusedAsDuplicate(const QString& table, const QStringList& columns, const QVariantList& values);
// Inserts `first`, then tries `second` under the same columns.
SecondRow insertTwice(const QString& table, const QStringList& columns, const QStringList& first,
                      const QStringList& second);

// `codes` in the order of their characters' codes, worked out apart from any database (as SQLite
// and a column of the C collation order them).
QStringList byCodePoints(QStringList codes);
// The keys of an order's records as stored, in the order of their characters' codes: the order's
// columns (a missing value as the empty text), then the key; a key of the empty text is none.
QStringList keysByCodePoints(const db::RecordOrder& o);

// Column names of a table (or of this connection's copy of a work table), in order.
QStringList columnsOf(const QString& table);

// Base of store tests: each test function starts on a fresh database. After one that
// ran two stations, every stored code must name a row of its master (code_scan.h).
class DbTestCase : public QObject {
    Q_OBJECT
protected Q_SLOTS:
    void init();
    void cleanup();
};

} // namespace testsupport
