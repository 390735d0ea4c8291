#pragma once
// Every stored code names a row of its master: one scan over every carrier column of
// the schema registry, for the tests that write documents (key runs, grid walks that
// save, two stations' rounds) to prove it after them.

#include <QStringList>

namespace db {
class SchemaRegistry;
}

namespace testsupport {

// A column that a lookup of `master` filled with one of its codes (the stored-as-shown walk
// learns where each lands) must be a carrier of that master, or one registered as not
// following it: "table.column" when `r` has it as neither, else empty.
QString unregisteredLanding(const db::SchemaRegistry& r, const QString& master, const QString& table,
                            const QString& column);

// The codes of every carrier column that name no row of its master (nor of the other
// master a column of two masters' codes may name): "table column code", one line a
// code, by table, column and code. An empty or blank code names nothing and passes.
QStringList codesNamingNoMaster();
// The same as one message for a failed check ("codes naming no row of their master: …"),
// empty when there are none.
QString codesNamingNoMasterMessage();
// The same scan over the carriers of the documents' numbers (a line naming no document):
// "table column number", one line a number; empty or blank numbers pass.
QStringList numbersNamingNoDocument();

// Two stations ran in this test function (stations.h notes it): DbTestCase::cleanup then
// runs the scan, and fails the function on what it finds beyond `expected`, the codes a
// test stored under missing masters on purpose, as older data left them.
void noteTwoStations();
void expectCodesNamingNoMaster(const QStringList& expected);
// Whether two stations ran since the last call, with the codes expected; both cleared.
bool takeTwoStations(QStringList& expected);

} // namespace testsupport
