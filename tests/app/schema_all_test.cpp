// The whole schema of the system, on the backend under test.

#include "db/db.h"
#include "db/schema.h"
#include "testdb.h"
#include "testmain.h"

#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Decides both the value a column gets and how it is compared later. A type not listed here falls
// to the default, and rowFor gives its column a text.
bool isNumeric(QMetaType::Type t) {
    switch (t) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// A value for every column of a table; texts carry Chinese, quotes, and (in the
// column `emptyColumn`) the empty text. Numbers are small and distinct per row.
QVariantList rowFor(const QSqlRecord& rec, int row, int emptyColumn) {
    QVariantList values;
    for (int i = 0; i < rec.count(); ++i) {
        const auto type = QMetaType::Type(rec.field(i).metaType().id());
        // Row 1 yields 10 to 16 and row 2 yields 20 to 26, so a number column never holds the same
        // value in both rows; column 9 of row 2 gets 20 + 9 % 7 = 22. The values depend on the
        // arguments alone, so the round trip can call this again to learn what it stored.
        if (isNumeric(type))
            values << QVariant(row * 10 + i % 7);
        else if (i == emptyColumn)
            values << QVariant(QString());
        else
            values << QVariant(QStringLiteral("印%1'\"%2").arg(row).arg(i));
    }
    return values;
}

} // namespace

// Qt Test runs the private slots as tests and pairs a `_data` slot with its test by name, so the
// two must be renamed together. The table lists come from the registry, so a newly registered
// table is covered without a change here.
class WholeSchemaTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void everyTableExists();
    void rowsRoundTripInEveryTable_data();
    void rowsRoundTripInEveryTable();
    void everyWorkTableIsCreatable();
    void everyTextColumnOrdersByCode();
};

void WholeSchemaTest::everyTableExists() {
    for (const QString& t : db::registry().tableNames()) QVERIFY2(db::tableExists(t), qPrintable(t));
    QCOMPARE(db::SchemaRegistry::installedVersion(), db::registry().latestVersion());
}

void WholeSchemaTest::rowsRoundTripInEveryTable_data() {
    QTest::addColumn<QString>("table");
    for (const QString& t : db::registry().tableNames()) QTest::newRow(qPrintable(t)) << t;
    if (db::registry().tableNames().isEmpty()) QTest::newRow("no tables") << QString();
}

void WholeSchemaTest::rowsRoundTripInEveryTable() {
    QFETCH(QString, table);
    if (table.isEmpty()) QSKIP("no tables registered");
    const QSqlRecord rec = db::connection().record(table);
    QVERIFY2(!rec.isEmpty(), qPrintable(table));
    // Identity columns are left to the database.
    QStringList cols;
    // Runs in step with `cols`: if column 0 is an identity, `used` starts at 1, and result column
    // 0 is record column 1.
    QList<int> used;
    for (int i = 0; i < rec.count(); ++i) {
        if (rec.field(i).isAutoValue()) continue;
        cols << db::ident(rec.fieldName(i));
        used << i;
    }
    // Rows already in the table would upset the final count of 2.
    db::exec(QStringLiteral("DELETE FROM ") + db::ident(table));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(db::ident(table), cols.join(u','),
                                    QStringList(cols.size(), QStringLiteral("?")).join(u','));
    for (int row = 1; row <= 2; ++row) {
        // Row 1 tries the empty text in the second inserted column, if that is a text column. With
        // fewer than two inserted columns the index is -1, which matches none.
        const QVariantList all = rowFor(rec, row, row == 1 ? used.value(1, -1) : -1);
        QVariantList values;
        for (int i : used) values << all.at(i);
        db::exec(insert, values);
    }
    // Without an ORDER BY the rows may come in either order, so each is compared with both
    // expected rows.
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2").arg(cols.join(u','), db::ident(table)));
    int rows = 0;
    while (q.next()) {
        ++rows;
        bool matched = false;
        for (int row = 1; row <= 2 && !matched; ++row) {
            const QVariantList all = rowFor(rec, row, row == 1 ? used.value(1, -1) : -1);
            matched = true;
            for (int k = 0; k < used.size(); ++k) {
                const QVariant want = all.at(used.at(k)), got = q.value(k);
                // Numbers are compared as doubles, whatever numeric type the driver returns. The
                // added 1 keeps qFuzzyCompare's relative tolerance usable near zero.
                const bool same = want.typeId() == QMetaType::QString ? got.toString() == want.toString()
                                                                     : qFuzzyCompare(got.toDouble() + 1, want.toDouble() + 1);
                if (!same) matched = false;
            }
        }
        QVERIFY2(matched, qPrintable(table));
    }
    QCOMPARE(rows, 2);
}

void WholeSchemaTest::everyWorkTableIsCreatable() {
    for (const QString& t : db::registry().workTableNames()) {
        const QString name = db::workTable(t);
        db::exec(QStringLiteral("DELETE FROM ") + name);
        // record() is given the bare name, so the quote at each end is cut off: "abc" in quotes,
        // five characters, becomes the middle three.
        QVERIFY2(!db::connection().record(name.mid(1, name.size() - 2)).isEmpty(), qPrintable(t));
    }
}

// On a database whose default collation is another (the test run's server: ICU zh-TW), every text
// column the program makes, of a permanent table or of a work table, carries the C collation: no
// statement meets two collations, and codes order as on SQLite.
void WholeSchemaTest::everyTextColumnOrdersByCode() {
    if (db::backend() != db::Backend::PostgreSQL) QSKIP("SQLite compares text by its bytes: its characters' codes");
    QStringList work;
    for (const QString& t : db::registry().workTableNames()) {
        // Called for its effect: the table must exist in this session before the catalogue is
        // read.
        db::workTable(t);
        work << t;
    }
    // Positive attnum leaves out system columns, and a nonzero attcollation keeps only columns of
    // collatable types. Temporary tables live in a schema of the session's own, hence the second
    // namespace.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT c.relname, a.attname, c.relpersistence,
            COALESCE((SELECT k.collname FROM pg_collation k WHERE k.oid = a.attcollation), '(default)')
        FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
        WHERE c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped AND a.attcollation <> 0
          AND (c.relnamespace = current_schema()::regnamespace OR c.relnamespace = pg_my_temp_schema())
        ORDER BY 1, 2)"));
    QStringList off;
    QSet<QString> seen;
    while (q.next()) {
        const QString table = q.value(0).toString();
        const bool temporary = q.value(2).toString() == u"t";
        // Temporary tables are looked up among the work tables and permanent ones in the registry;
        // a table in neither list is ignored.
        if (!(temporary ? work.contains(table) : db::registry().tableNames().contains(table))) continue;
        seen << table;
        if (q.value(3).toString() != QLatin1String(db::kCodeOrderCollation))
            off << QStringLiteral("%1.%2: %3").arg(table, q.value(1).toString(), q.value(3).toString());
    }
    // Offending columns are gathered first, so one failure lists them all.
    QVERIFY2(off.isEmpty(), qPrintable(off.join(u'\n')));
    // Without this, a work table the query failed to find would pass with nothing checked. It also
    // means each work table needs at least one text column.
    for (const QString& t : work)
        QVERIFY2(seen.contains(t), qPrintable(QStringLiteral("no text column seen in work table ") + t));
}

ZANTHE_TEST_CLASS(WholeSchemaTest)
#include "schema_all_test.moc"
