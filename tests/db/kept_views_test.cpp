// What a shop made itself over the program's tables and views outlives an upgrade that changes a
// column's type under it and makes the program's views again: each view, materialized view, rule and
// trigger is there afterwards with its definition, owner, rights, options, comments and indexes, and
// reads the same rows; the rights and comments the shop gave a view of the program's stay too.

#include "db/open.h"
#include "db/schema.h"
#include "shop_objects.h"
#include "small_schema.h"
#include "testdb.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTest>

namespace {

// Version 2 changes a column's type under the shop's views, as the collation step does, or builds a
// table anew (on SQLite) for a default it lacks.
void addVersion2Reshaping(db::SchemaRegistry& r, bool anew) {
    // The lighter road: the steps of addVersion2 and a further step under the same version number.
    // That step changes the collation on PostgreSQL and does nothing on SQLite.
    if (!anew) {
        addVersion2(r);
        r.upgrade(2, QStringLiteral("客戶名稱的型別"), [] {
            if (db::backend() == db::Backend::PostgreSQL)
                db::execRaw(QStringLiteral(
                    "ALTER TABLE \"客戶資料\" ALTER COLUMN \"客戶名稱\" TYPE text COLLATE \"POSIX\""));
        });
        return;
    }
    // The table as version 2 wants it, with a default of '0' for the amount and the short name
    // column that the view below reads.
    r.table(QStringLiteral("客戶資料"),
            QStringLiteral("CREATE TABLE \"客戶資料\" (\"客戶代號\" TEXT PRIMARY KEY, "
                           "\"客戶名稱\" TEXT, \"金額\" TEXT DEFAULT '0', \"簡稱\" TEXT)"));
    r.index(QStringLiteral("CREATE INDEX \"客戶資料_名稱\" ON \"客戶資料\" (\"客戶名稱\")"));
    // The table is brought to its declared shape first, since the UPDATE fills the short name
    // column and fails without it. The step holds the registry by reference, so the registry must
    // still exist when ensure runs it.
    r.upgrade(2, QStringLiteral("客戶資料的簡稱與金額的預設"), [&r] {
        r.conformTable(QStringLiteral("客戶資料"));
        db::execRaw(QStringLiteral("UPDATE \"客戶資料\" SET \"簡稱\" = \"客戶名稱\""));
    });
    r.view(QStringLiteral("客戶金額"),
           QStringLiteral("SELECT \"客戶代號\", \"簡稱\", val(\"金額\") AS \"金額\" FROM \"客戶資料\""));
}

// PostgreSQL roles belong to the whole server, not to one database, so the process id keeps test
// runs at the same time apart. The id stays the same within a process, so cleanup finds the role
// the test made.
QString reporter() {
    return QStringLiteral("zanthe_t%1_reporter").arg(QCoreApplication::applicationPid());
}

} // namespace

// Each run installs version 1, adds the shop's own objects, takes a description of them, upgrades
// with a second registry and compares a new description with the first. init starts every run from
// an empty database. On PostgreSQL cleanup also removes the reporter role, which belongs to the
// server and would outlive that database; it runs after a failed test as well, so it cannot count
// on the role being there.
class KeptViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testsupport::emptyDatabase(); }
    void cleanup();
    void shopsObjectsOutliveTheUpgrade_data();
    void shopsObjectsOutliveTheUpgrade();
};

void KeptViewsTest::shopsObjectsOutliveTheUpgrade_data() {
    QTest::addColumn<bool>("anew");
    QTest::newRow("a column's type changed") << false;
    QTest::newRow("a table built anew") << true;
}

void KeptViewsTest::cleanup() {
    if (testsupport::testBackend() == db::Backend::PostgreSQL) {
        try {
            // DROP OWNED fails for a role that does not exist, and the test may have stopped
            // before making it. It has to come before DROP ROLE, which PostgreSQL refuses while
            // the role still owns objects or holds rights.
            if (db::scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {reporter()})
                    .isValid())
                db::execRaw(QStringLiteral("DROP OWNED BY %1").arg(db::ident(reporter())));
            db::closeConnection();
            testsupport::runAsAdministrator(
                QStringLiteral("DROP ROLE IF EXISTS %1").arg(db::ident(reporter())));
        } catch (const db::Error& e) {
            // A failed cleanup is only reported, so the exception does not leave the slot and the
            // connection below is still closed.
            qWarning("%s", qPrintable(e.text()));
        }
    }
    db::closeConnection();
}

void KeptViewsTest::shopsObjectsOutliveTheUpgrade() {
    QFETCH(bool, anew);
    db::SchemaRegistry v1;
    addVersion1(v1);
    v1.ensure();
    // One row, so that the descriptions have data to compare; its amount of 20 passes the "greater
    // than 0" condition of a view below.
    db::exec(
        QStringLiteral("INSERT INTO \"客戶資料\" (\"客戶代號\", \"客戶名稱\", \"金額\") VALUES (?, ?, ?)"),
        {QStringLiteral("C001"), QStringLiteral("大同"), QStringLiteral("20")});
    // The statements run in list order, so each object comes after the ones it reads.
    QStringList made{
        QStringLiteral("CREATE TABLE \"報表異動\" (\"代號\" TEXT)"),
        QStringLiteral("CREATE VIEW \"報表客戶\" AS SELECT \"客戶代號\", \"客戶名稱\" FROM \"客戶資料\""),
        // Over a view of the program's, and a view resting on a view made after it.
        QStringLiteral("CREATE VIEW \"報表前\" AS SELECT 1 AS \"一\""),
        QStringLiteral(
            "CREATE VIEW \"報表金額\" AS SELECT \"客戶代號\", \"金額\" FROM \"客戶金額\" WHERE \"金額\" > 0"),
    };
    const bool postgres = testsupport::testBackend() == db::Backend::PostgreSQL;
    // Replacing the early view makes it depend on one created later, so creation order no longer
    // gives the order for making them again. PostgreSQL does not let a replaced view change a
    // column's type, and COUNT gives bigint where the literal 1 was integer, hence the cast.
    // SQLite has no OR REPLACE for views, so there a new view is added.
    made << (postgres
                 ? QStringLiteral("CREATE OR REPLACE VIEW \"報表前\" AS SELECT COUNT(*)::integer AS \"一\" "
                                  "FROM \"報表金額\"")
                 : QStringLiteral("CREATE VIEW \"報表後\" AS SELECT COUNT(*) AS \"一\" FROM \"報表金額\""));
    if (postgres) {
        const QString r = db::ident(reporter());
        // The role must exist before the grants and SET ROLE below name it.
        testsupport::runAsAdministrator(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(r));
        // The order matters around SET ROLE: the reporter first gets SELECT on the view and CREATE
        // on the schema, then makes a view that it owns itself, and RESET ROLE returns to the
        // first user for the rest. The doubled quotes in the comment text, the view with the same
        // name in another schema, the right taken from the owner and the materialized view without
        // data are each details that a careless rebuild could lose.
        made << QStringLiteral("COMMENT ON VIEW \"報表客戶\" IS '給''報表''用'")
             << QStringLiteral("COMMENT ON COLUMN \"報表客戶\".\"客戶名稱\" IS '名稱'")
             << QStringLiteral("ALTER VIEW \"報表客戶\" ALTER COLUMN \"客戶名稱\" SET DEFAULT '無名'")
             << QStringLiteral("CREATE RULE \"報表不刪\" AS ON DELETE TO \"報表客戶\" DO INSTEAD NOTHING")
             << QStringLiteral("GRANT SELECT ON \"報表客戶\" TO %1 WITH GRANT OPTION").arg(r)
             << QStringLiteral("REVOKE UPDATE ON \"報表客戶\" FROM CURRENT_USER")
             << QStringLiteral(
                    "CREATE VIEW \"報表選\" WITH (security_barrier) AS SELECT \"客戶代號\" FROM \"客戶資料\" "
                    "WHERE \"客戶代號\" > 'A' WITH LOCAL CHECK OPTION")
             << QStringLiteral("CREATE MATERIALIZED VIEW \"報表快照\" AS SELECT \"客戶代號\", \"客戶名稱\" "
                               "FROM \"客戶資料\"")
             << QStringLiteral("CREATE UNIQUE INDEX \"報表快照_代號\" ON \"報表快照\" (\"客戶代號\")")
             << QStringLiteral("COMMENT ON INDEX \"報表快照_代號\" IS '代號'")
             << QStringLiteral("GRANT SELECT (\"客戶名稱\") ON \"報表快照\" TO %1").arg(r)
             << QStringLiteral("CREATE MATERIALIZED VIEW \"報表空\" AS SELECT \"客戶代號\" FROM \"客戶金額\" "
                               "WITH NO DATA")
             << QStringLiteral("CREATE SCHEMA \"報表區\"")
             << QStringLiteral("CREATE VIEW \"報表區\".\"報表客戶\" AS SELECT * FROM public.\"客戶資料\"")
             << QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(r)
             << QStringLiteral("SET ROLE %1").arg(r)
             << QStringLiteral("CREATE VIEW \"報表他人\" AS SELECT \"客戶代號\" FROM \"報表客戶\"")
             << QStringLiteral("RESET ROLE")
             // Rules on a table of the program's and a view of the program's rights, comment and trigger.
             << QStringLiteral("CREATE RULE \"報表記錄\" AS ON UPDATE TO \"客戶資料\" DO ALSO "
                               "INSERT INTO \"報表異動\" (\"代號\") VALUES (old.\"客戶代號\")")
             << QStringLiteral("GRANT SELECT ON \"客戶金額\" TO %1").arg(r)
             << QStringLiteral("GRANT SELECT (\"金額\") ON \"客戶金額\" TO PUBLIC")
             << QStringLiteral("COMMENT ON VIEW \"客戶金額\" IS '本程式的檢視'")
             << QStringLiteral("CREATE FUNCTION \"報表不收\"() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                               "RETURN NULL; END$$")
             << QStringLiteral("CREATE TRIGGER \"報表觸發\" INSTEAD OF INSERT ON \"客戶金額\" FOR EACH ROW "
                               "EXECUTE FUNCTION \"報表不收\"()");
    }
    for (const QString& sql : made)
        db::execRaw(sql);
    // Taken after all the objects are made and before the upgrade, as the measure for what
    // follows.
    const QMap<QString, QString> before = testsupport::shopObjects(QStringLiteral("報表"));
    const QStringList described = before.keys();
    // Makes sure the description really covers rows: two empty descriptions would be equal and
    // prove nothing.
    QVERIFY2(described.filter(QStringLiteral("rows ")).filter(QStringLiteral("報表金額")).size() == 1,
             qPrintable(described.join(u'\n')));

    // A registry of its own, as a newer program would bring, meeting the database that version 1
    // left.
    db::SchemaRegistry v2;
    addVersion2Reshaping(v2, anew);
    try {
        // False is the expected answer for a database that already holds an earlier version.
        QVERIFY(!v2.ensure());
    } catch (const db::Error& e) {
        QFAIL(qPrintable(e.text()));
    }
    QCOMPARE(db::SchemaRegistry::installedVersion(), 2);
    const QString differ =
        testsupport::descriptionDifferences(testsupport::shopObjects(QStringLiteral("報表")), before)
            .join(u'\n');
    // The differences themselves are the failure message, one to a line.
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    if (postgres) {
        // The rule still writes, and the program's view made again reads the new column.
        db::exec(QStringLiteral("UPDATE \"客戶資料\" SET \"簡稱\" = ? WHERE \"客戶代號\" = 'C001'"),
                 {QStringLiteral("大")});
        // The update touches one customer, so the rule adds one entry. Exactly one also means that
        // the upgrade's own updates left none behind.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"報表異動\"")).toInt(), 1);
        // The value just written must come through the view, which shows that it reads the new
        // column and not the longer customer name.
        QCOMPARE(db::scalar(QStringLiteral("SELECT \"簡稱\" FROM \"客戶金額\" WHERE \"客戶代號\" = 'C001'"))
                     .toString(),
                 QStringLiteral("大"));
    }
}

ZANTHE_TEST_CLASS(KeptViewsTest)
#include "kept_views_test.moc"
