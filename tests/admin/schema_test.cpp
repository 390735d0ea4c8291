// Keys of the user tables: one row per user name, whatever its letter case.

#include "db/db.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

// Inserts two names into a user table by plain SQL and checks whether the database itself refuses
// the second. tryWrite reports the outcome of that insert instead of letting the error end the
// case.
class UserSchemaTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void secondUserOfName_data();
    void secondUserOfName();
};

void UserSchemaTest::secondUserOfName_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("refused");
    // Both user tables get the same three cases. The table name is part of the row label so that
    // the labels stay distinct.
    for (const QString& t : {QStringLiteral("使用者資料"), QStringLiteral("使用者資料明細")}) {
        QTest::addRow("%s same name", qPrintable(t))
            << t << QStringLiteral("王小明") << QStringLiteral("王小明") << true;
        QTest::addRow("%s other case", qPrintable(t))
            << t << QStringLiteral("Amy") << QStringLiteral("aMY") << true;
        QTest::addRow("%s other name", qPrintable(t))
            << t << QStringLiteral("Amy") << QStringLiteral("Amos") << false;
    }
}

void UserSchemaTest::secondUserOfName() {
    QFETCH(QString, table);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);
    const QString sql = QStringLiteral("INSERT INTO %1 (\"使用者\") VALUES (?)").arg(db::ident(table));
    db::exec(sql, {first});
    const testsupport::WriteOutcome r = testsupport::tryWrite([&] { db::exec(sql, {second}); });
    // A refusal counts only when it comes from a duplicate key. Any other error fails here and
    // shows its text, even in rows where a refusal is expected.
    QVERIFY2(!r.refused || r.duplicateKey, qPrintable(r.text));
    QCOMPARE(r.refused, refused);
}

ZANTHE_TEST_CLASS(UserSchemaTest)
#include "schema_test.moc"
