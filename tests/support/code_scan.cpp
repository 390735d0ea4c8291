/*
 * Looks for stored codes that match no key of the table they should name, with one SELECT for each
 * carrier column the schema registry hands over. Both public scans go through namingNoRow and
 * differ just in the carriers they pass in. Two variables carry a test's note about two stations
 * until takeTwoStations reads and resets them.
 */
#include "code_scan.h"

#include "db/db.h"
#include "db/schema.h"

#include <QSqlQuery>

namespace testsupport {

namespace {
bool g_twoStations = false;
QStringList g_expected;
} // namespace

QString unregisteredLanding(const db::SchemaRegistry& r, const QString& master, const QString& table,
                            const QString& column) {
    if (table == master) return {}; // the master's own rows
    for (const db::CodeCarrier& c : r.carriersOf(master))
        if (c.table == table && c.codeColumn == column) return {};
    if (r.excusedFrom(master, table, column)) return {};
    return table + u'.' + column;
}

namespace {
// The keys of `carriers` that name no row of their master (or document).
QStringList namingNoRow(const std::vector<db::CodeCarrier>& carriers) {
    const db::SchemaRegistry& r = db::registry();
    // %3 stays open in the returned text; the caller fills it with the carrier's column, so one
    // helper serves both the master and the second master.
    const auto absentFrom = [&](const QString& master) {
        return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 m WHERE m.%2 = t.%3)")
            .arg(db::ident(master), db::ident(r.keyColumnOf(master)));
    };
    QStringList out;
    for (const db::CodeCarrier& c : carriers) {
        QString where = QStringLiteral("TRIM(COALESCE(t.%1, '')) <> '' AND ").arg(db::ident(c.codeColumn)) +
                        absentFrom(c.master).arg(db::ident(c.codeColumn));
        // With a second master both NOT EXISTS must hold, so a code found in either table is not
        // reported.
        if (!c.orMaster.isEmpty())
            where += QStringLiteral(" AND ") + absentFrom(c.orMaster).arg(db::ident(c.codeColumn));
        QSqlQuery q = db::exec(QStringLiteral("SELECT DISTINCT t.%1 FROM %2 t WHERE %3 ORDER BY 1")
                                   .arg(db::ident(c.codeColumn), db::ident(c.table), where));
        while (q.next())
            out << QStringLiteral("%1 %2 %3").arg(c.table, c.codeColumn, q.value(0).toString());
    }
    return out;
}
} // namespace

QStringList codesNamingNoMaster() {
    return namingNoRow(db::registry().allCarriers());
}

QStringList numbersNamingNoDocument() {
    const db::SchemaRegistry& r = db::registry();
    std::vector<db::CodeCarrier> documents;
    // A master without a code column is taken for a document, so its carriers are the ones kept
    // here.
    for (const db::CodeCarrier& c : r.keyCarriers())
        if (r.codeColumnOf(c.master).isEmpty()) documents.push_back(c);
    return namingNoRow(documents);
}

QString codesNamingNoMasterMessage() {
    const QStringList found = codesNamingNoMaster();
    if (found.isEmpty()) return {};
    return QStringLiteral("codes naming no row of their master:\n") + found.join(u'\n');
}

void noteTwoStations() {
    g_twoStations = true;
}

void expectCodesNamingNoMaster(const QStringList& expected) {
    g_expected = expected;
}

bool takeTwoStations(QStringList& expected) {
    const bool ran = g_twoStations;
    // Filled even when the result is false, so expectations set without a two-station note are
    // handed over and cleared too.
    expected = g_expected;
    g_twoStations = false;
    g_expected.clear();
    return ran;
}

} // namespace testsupport
