// The database layer on the backend under test.

#include "db/bulk_insert.h"
#include "db/bulk_update.h"
#include "db/db.h"
#include "db/decimal.h"
#include "db/schema.h"
#include "testdb.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <optional>

using testsupport::DbTestCase;

// Every slot makes the tables it needs, runs statements through db::exec, db::scalar or the bulk
// helpers, and reads the result back with a plain query, so a helper is judged by what the
// database holds. Slots ending in _data fill the rows for the slot of the same name, which runs
// once for each row. Several slots create a table called t and none drops it, so each run has to
// begin in a database without it. Failures are expected as db::Error, and most checks come after
// the Transaction has gone out of scope, when its rollback is done.
class DbLayerTest : public DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void valOfText_data();
    void valOfText();
    void valSumsAColumn();
    void failedStatementRollsBackTransaction();
    void innerTransactionFailureStopsOuterCommit();
    void savepointTakesBackOnlyItsPart_data();
    void savepointTakesBackOnlyItsPart();
    void chineseNamesRoundTrip();
    void quotesAreStoredAsTyped();
    void duplicateKeyIsRecognised();
    void likeIgnoresCaseAndTakesWildcardsLiterally_data();
    void likeIgnoresCaseAndTakesWildcardsLiterally();
    void todayComesFromTheDatabase();
    void workTablesBelongToTheirConnection();
    void insertedRowsKeepTheirValues();
    void emptyTextIsStoredOneWay_data();
    void emptyTextIsStoredOneWay();
    void insertedDuplicateIsRecognised();
    void decimalsOfDoublesAreTheir15Digits_data();
    void decimalsOfDoublesAreTheir15Digits();
    void refusalInTheSystemsWords_data();
    void refusalInTheSystemsWords();
};

// A text counts as a number only when the whole of it reads as one: "12abc" gives 0, not 12.
// Blanks around it and thousands commas are let through, so "1,234.5" gives 1234.5.
void DbLayerTest::valOfText_data() {
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << QVariant(QStringLiteral("")) << 0.0;
    QTest::newRow("blank") << QVariant(QStringLiteral(" ")) << 0.0;
    QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << 0.0;
    QTest::newRow("decimal") << QVariant(QStringLiteral("12.50")) << 12.5;
    QTest::newRow("negative") << QVariant(QStringLiteral("-3")) << -3.0;
    QTest::newRow("exponent") << QVariant(QStringLiteral("1e3")) << 1000.0;
    // A QVariant built from the type alone is a null value, so this row binds NULL, unlike the
    // "empty" row above.
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << 0.0;
    QTest::newRow("blanks around") << QVariant(QStringLiteral("  7 ")) << 7.0;
    QTest::newRow("thousands") << QVariant(QStringLiteral("1,234.5")) << 1234.5;
    QTest::newRow("leading point") << QVariant(QStringLiteral(".5")) << 0.5;
    QTest::newRow("trailing text") << QVariant(QStringLiteral("12abc")) << 0.0;
    QTest::newRow("sign only") << QVariant(QStringLiteral("-")) << 0.0;
    // Too large for a double, and expected as 0 rather than infinity, which would spoil any sum it
    // entered.
    QTest::newRow("huge exponent") << QVariant(QStringLiteral("1e999")) << 0.0;
    QTest::newRow("chinese") << QVariant(QStringLiteral("十二")) << 0.0;
}

// The same text goes through val in SQL and db::val in C++, and both must give the expected
// number; otherwise a total worked out in a query would differ from one worked out in the program.
void DbLayerTest::valOfText() {
    QFETCH(QVariant, text);
    QFETCH(double, expected);
    // The cast gives the parameter its type, since there is no column beside it for the database
    // to take one from.
    const QVariant sqlResult = db::scalar(QStringLiteral("SELECT val(CAST(? AS TEXT))"), {text});
    QCOMPARE(sqlResult.toDouble(), expected);
    QCOMPARE(db::val(text), expected);
}

void DbLayerTest::valSumsAColumn() {
    db::execRaw(QStringLiteral("CREATE TABLE \"金額表\" (\"金額\" TEXT)"));
    // The rows count as 10 + 0 + 2.5 + 0 - 1 = 11.5; the empty text and "x" must neither stop the
    // query nor change the sum.
    for (const char* v : {"10", "", "2.5", "x", "-1"})
        db::exec(QStringLiteral("INSERT INTO \"金額表\" VALUES (?)"), {QString::fromUtf8(v)});
    // SUM passes over NULL, so the total stays 11.5 whether val answers 0 or NULL for this row.
    db::exec(QStringLiteral("INSERT INTO \"金額表\" VALUES (NULL)"));
    QCOMPARE(db::scalar(QStringLiteral("SELECT SUM(val(\"金額\")) FROM \"金額表\"")).toDouble(), 11.5);
}

void DbLayerTest::failedStatementRollsBackTransaction() {
    db::execRaw(QStringLiteral("CREATE TABLE t (k TEXT PRIMARY KEY)"));
    // The failed statement is freed only once the transaction has ended, quietly.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Unable to free statement")));
    // The transaction lives inside the try block, so it is destroyed, and rolled back, before the
    // handler and the checks after it run.
    try {
        db::Transaction tx;
        db::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("a")});
        // The repeated key throws here, so commit is never reached.
        db::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("a")});
        tx.commit();
        QFAIL("the second insert should fail");
    } catch (const db::Error& e) {
        QVERIFY(!e.driverText().isEmpty());
    }
    // The first insert had succeeded by itself; a count of 1 would mean that it outlived the
    // failed transaction.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
    QVERIFY(!db::inTransaction());
}

// A nested Transaction that ends without commit dooms the whole: the outer commit must throw
// instead of keeping half the work.
void DbLayerTest::innerTransactionFailureStopsOuterCommit() {
    db::execRaw(QStringLiteral("CREATE TABLE t (k TEXT)"));
    db::Transaction outer;
    db::exec(QStringLiteral("INSERT INTO t VALUES ('a')"));
    {
        db::Transaction inner; // left without commit
    }
    // The count below is read while outer is still in scope, so the row must be gone by the time
    // commit has thrown, not only when outer is destroyed.
    QVERIFY_THROWS_EXCEPTION(db::Error, outer.commit());
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
}

void DbLayerTest::savepointTakesBackOnlyItsPart_data() {
    QTest::addColumn<bool>("reuse");
    QTest::newRow("statements prepared each time") << false;
    QTest::newRow("statements kept") << true;
}

// Three savepoints in one transaction: one ended by a failed statement, one left without release,
// one released. Only "a" from the transaction itself and "d" from the released savepoint may
// remain.
void DbLayerTest::savepointTakesBackOnlyItsPart() {
    QFETCH(bool, reuse);
    db::execRaw(QStringLiteral("CREATE TABLE t (k TEXT PRIMARY KEY)"));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Unable to free statement")));
    // One SQL text serves every insert, so when statements are kept, the one that failed on the
    // repeated key must work again for the later rows.
    const QString insert = QStringLiteral("INSERT INTO t VALUES (?)");
    std::optional<db::ReusePrepared> kept;
    // Declared outside the block below, so it outlives the transaction and all its savepoints.
    if (reuse) kept.emplace();
    {
        db::Transaction tx;
        db::exec(insert, {QStringLiteral("a")});
        // A failed statement (PostgreSQL aborts the transaction at it) costs only its savepoint.
        try {
            db::Savepoint sp;
            db::exec(insert, {QStringLiteral("b")});
            // "a" was inserted before the savepoint, so this fails, and "b", which had gone in, is
            // taken back with it.
            db::exec(insert, {QStringLiteral("a")});
            sp.release();
            QFAIL("the repeated key should fail");
        } catch (const db::Error& e) {
            // The savepoint is already destroyed here, so the error must still be recognisable
            // after the rollback to it.
            QVERIFY(db::isDuplicateKey(e));
        }
        // An inner transaction given up inside a savepoint is taken back with it alone.
        {
            db::Savepoint sp;
            // Declared after the savepoint and so destroyed before it: the inner transaction gives
            // up first, then the savepoint takes that back. Without the savepoint around it, the
            // commit below would throw, as in innerTransactionFailureStopsOuterCommit.
            db::Transaction inner;
            db::exec(insert, {QStringLiteral("c")});
        }
        {
            db::Savepoint sp;
            db::exec(insert, {QStringLiteral("d")});
            sp.release();
        }
        tx.commit();
    }
    QSqlQuery q = db::exec(QStringLiteral("SELECT k FROM t ORDER BY k"));
    QStringList keys;
    while (q.next())
        keys << q.value(0).toString();
    QCOMPARE(keys, (QStringList{"a", "d"}));
    // The transaction has ended with its block, and a savepoint outside any transaction is
    // refused.
    QVERIFY_THROWS_EXCEPTION(db::Error, db::Savepoint());
}

// Table names, column names and values outside ASCII must come back unchanged, including the field
// name the driver reports, since code may look columns up by it.
void DbLayerTest::chineseNamesRoundTrip() {
    db::execRaw(
        QStringLiteral("CREATE TABLE \"測試客戶\" (\"客戶代號\" TEXT PRIMARY KEY, \"客戶名稱\" TEXT)"));
    db::exec(QStringLiteral("INSERT INTO \"測試客戶\" (\"客戶代號\", \"客戶名稱\") VALUES (?, ?)"),
             {QStringLiteral("C001"), QStringLiteral("台北印刷行")});
    QSqlQuery q = db::exec(QStringLiteral("SELECT \"客戶代號\", \"客戶名稱\" FROM \"測試客戶\""));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("C001"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("台北印刷行"));
    QCOMPARE(q.record().fieldName(1), QStringLiteral("客戶名稱"));
    // The name goes in without the double quotes that the SQL above needs.
    QVERIFY(db::tableExists(QStringLiteral("測試客戶")));
}

void DbLayerTest::quotesAreStoredAsTyped() {
    db::execRaw(QStringLiteral("CREATE TABLE t (v TEXT)"));
    // Single and double quotes, a statement separator and a comment mark in one value; a bound
    // value must stay text and never become part of the statement.
    const QString typed = QStringLiteral("O'Brien \"大\" 印刷'; DROP TABLE t; --");
    db::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {typed});
    // The value is bound on the way in and again in the condition, so one query shows that it was
    // stored unchanged and that it can be searched for.
    QCOMPARE(db::scalar(QStringLiteral("SELECT v FROM t WHERE v = ?"), {typed}).toString(), typed);
}

void DbLayerTest::duplicateKeyIsRecognised() {
    db::execRaw(QStringLiteral("CREATE TABLE t (k TEXT PRIMARY KEY, u TEXT UNIQUE)"));
    db::exec(QStringLiteral("INSERT INTO t VALUES ('a', 'x')"));
    // The first statement repeats the primary key with a new u, the second brings a new key with a
    // taken u; both kinds of constraint must count as a duplicate.
    for (const char* sql : {"INSERT INTO t VALUES ('a', 'y')", "INSERT INTO t VALUES ('b', 'x')"}) {
        try {
            db::exec(QString::fromLatin1(sql));
            QFAIL("duplicate accepted");
        } catch (const db::Error& e) {
            QVERIFY2(db::isDuplicateKey(e), qPrintable(e.text()));
        }
    }
    // The opposite case: an error of another kind must not pass for a duplicate, or callers would
    // report a taken key where a table is absent.
    try {
        db::exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
        QFAIL("insert into missing table accepted");
    } catch (const db::Error& e) {
        QVERIFY(!db::isDuplicateKey(e));
    }
}

// Each typed text has one row that it should find, and the percent and underscore cases also have
// a near miss: as wildcards, "50%" would find "500 off" and "a_b" would find "axb".
void DbLayerTest::likeIgnoresCaseAndTakesWildcardsLiterally_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("case") << QStringLiteral("abc") << QStringList{QStringLiteral("ABC Print")};
    QTest::newRow("percent literal") << QStringLiteral("50%") << QStringList{QStringLiteral("50% off")};
    QTest::newRow("underscore literal") << QStringLiteral("a_b") << QStringList{QStringLiteral("a_b")};
    QTest::newRow("chinese") << QStringLiteral("印刷") << QStringList{QStringLiteral("大印刷廠")};
    QTest::newRow("backslash") << QStringLiteral("c:\\") << QStringList{QStringLiteral("c:\\temp")};
}

void DbLayerTest::likeIgnoresCaseAndTakesWildcardsLiterally() {
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    db::execRaw(QStringLiteral("CREATE TABLE t (v TEXT)"));
    for (const QString& v : {QStringLiteral("ABC Print"), QStringLiteral("50% off"),
                             QStringLiteral("500 off"), QStringLiteral("a_b"), QStringLiteral("axb"),
                             QStringLiteral("大印刷廠"), QStringLiteral("c:\\temp")})
        db::exec(QStringLiteral("INSERT INTO t VALUES (?)"), {v});
    // The two helpers belong together: db::like gives the condition with its placeholder, and
    // db::likeContains turns the typed text into the pattern bound there.
    QSqlQuery q = db::exec(QStringLiteral("SELECT v FROM t WHERE ") + db::like(QStringLiteral("v")) +
                               QStringLiteral(" ORDER BY v"),
                           {db::likeContains(typed)});
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    QCOMPARE(got, expected);
}

void DbLayerTest::todayComesFromTheDatabase() {
    const QDate d = db::today();
    // Both validity checks are needed, because daysTo answers 0 when either date is invalid and
    // the comparison below would then pass.
    QVERIFY(d.isValid());
    const QDateTime now = db::now();
    QVERIFY(now.isValid());
    QVERIFY(qAbs(d.daysTo(now.date())) <= 1); // a midnight between the two
    // SQLite's clock is this machine's; a server keeps its own.
    if (testsupport::testBackend() == db::Backend::SQLite) QVERIFY(qAbs(d.daysTo(QDate::currentDate())) <= 1);
}

// Writes 2503 rows through RowInserter and reads each back. The 11 texts repeat in turn while
// every third amount is NULL; as 11 and 3 share no factor, every text meets both a NULL and a
// filled amount.
void DbLayerTest::insertedRowsKeepTheirValues() {
    db::execRaw(QStringLiteral(R"(CREATE TEMP TABLE "批次" ("名稱" TEXT, "序" INTEGER, "金額" TEXT))"));
    // What a JSON text or a literal could bend: quotes, escapes, control and wide characters.
    const QVariantList texts{QStringLiteral(""),
                             QVariant(QString()),
                             QVariant(QMetaType(QMetaType::QString)),
                             QStringLiteral("O'Neil"),
                             QStringLiteral(R"(C:\印刷\"稿")"),
                             QStringLiteral("tab\tline\nend\r"),
                             QString(QChar(1)) + QStringLiteral("控制"),
                             QStringLiteral("　全形空白　"),
                             QStringLiteral("😀 ☎"),
                             QStringLiteral(R"({"c1":1}],[)"),
                             QStringLiteral("  前後空白 ")};
    // More rows than one statement holds on either backend, and a part-filled last one.
    constexpr int kRows = 2503;
    {
        db::Transaction tx;
        // Columns and their SQL types are two lists in the same order, and each added row gives
        // its values in that order too.
        db::RowInserter rows(QStringLiteral("批次"),
                             {QStringLiteral("名稱"), QStringLiteral("序"), QStringLiteral("金額")},
                             {QStringLiteral("TEXT"), QStringLiteral("INTEGER"), QStringLiteral("TEXT")});
        // Row 1 is the null QString, 1, "1.5"; row 3 is "O'Neil", 3, NULL; row 4 has the amount
        // "6".
        for (int i = 0; i < kRows; ++i)
            rows.add(
                {texts[i % texts.size()], i, i % 3 == 0 ? QVariant() : QVariant(QString::number(i * 1.5))});
        // Has to come before the commit, so that the part-filled last statement is written inside
        // the transaction.
        rows.finish();
        tx.commit();
    }
    // Ordered by the row number, because the loop works out from its own counter what each row
    // should hold.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "名稱", "序", "金額" FROM "批次" ORDER BY "序")"));
    int i = 0;
    for (; q.next(); ++i) {
        const QVariant text = texts[i % texts.size()];
        QCOMPARE(q.value(0).isNull(), text.isNull()); // a null text is the empty text, unless asked NULL
        QCOMPARE(q.value(0).toString(), text.toString());
        QCOMPARE(q.value(1).toInt(), i);
        QCOMPARE(q.value(2).isNull(), i % 3 == 0);
        if (i % 3 != 0) QCOMPARE(q.value(2).toString(), QString::number(i * 1.5));
    }
    // The loop ends wherever the result does, so rows lost at the end would show only in this
    // count.
    QCOMPARE(i, kRows);
}

// Whatever QString a box held, an empty text is stored as the empty text on every path a
// statement binds by; NULL only where the value asks for it.
void DbLayerTest::emptyTextIsStoredOneWay_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored"); // "<null>" for NULL
    // What a value should be stored as depends on the value alone, not on the path: a null QString
    // becomes the empty text, an invalid or typed null QVariant becomes NULL.
    const struct {
        const char* name;
        QVariant value;
        const char* stored;
    } values[] = {{"a null text", QVariant(QString()), ""},
                  {"the empty text", QVariant(QStringLiteral("")), ""},
                  {"a text", QVariant(QStringLiteral("菊8K")), "菊8K"},
                  {"an invalid value", QVariant(), "<null>"},
                  {"a typed null text", QVariant(QMetaType(QMetaType::QString)), "<null>"}};
    // Four paths with five values each make 20 rows, named like "rows updated, a typed null text".
    for (const char* path : {"statement", "statement kept", "rows inserted", "rows updated"})
        for (const auto& v : values)
            QTest::addRow("%s, %s", path, v.name)
                << QString::fromLatin1(path) << v.value << QString::fromUtf8(v.stored);
}

// Sends one value down the chosen path into a table that ends with a single row, then reads it
// back.
void DbLayerTest::emptyTextIsStoredOneWay() {
    QFETCH(QString, path);
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    db::execRaw(QStringLiteral(R"(CREATE TEMP TABLE "一式" ("代號" TEXT, "尺寸" TEXT))"));
    {
        // Declared before the transaction so that it is destroyed after it, and left empty unless
        // the path asks for kept statements.
        std::optional<db::ReusePrepared> kept;
        if (path == QLatin1String("statement kept")) kept.emplace();
        db::Transaction tx;
        if (path == QLatin1String("rows inserted")) {
            db::RowInserter rows(QStringLiteral("一式"), {QStringLiteral("代號"), QStringLiteral("尺寸")},
                                 {QStringLiteral("TEXT"), QStringLiteral("TEXT")});
            rows.add({QStringLiteral("A"), value});
            rows.finish();
        } else if (path == QLatin1String("rows updated")) {
            // An update needs a row to meet; "old" matches no expected value, so an update that
            // wrote nothing would be noticed.
            db::exec(QStringLiteral(R"(INSERT INTO "一式" VALUES ('A', 'old'))"));
            // The key column is named first, then the columns to set; each row likewise gives its
            // key before the new values.
            db::updateRows(QStringLiteral("一式"), QStringLiteral("代號"), {QStringLiteral("尺寸")},
                           {{QStringLiteral("A"), value}});
        } else {
            db::exec(QStringLiteral(R"(INSERT INTO "一式" VALUES (?, ?))"), {QStringLiteral("A"), value});
        }
        tx.commit();
    }
    // There is one row only, so the query needs no condition.
    const QVariant got = db::scalar(QStringLiteral(R"(SELECT "尺寸" FROM "一式")"));
    // QVariant::toString gives an empty string for NULL too, so NULL gets a mark of its own to
    // keep the two apart.
    QCOMPARE(got.isNull() ? QStringLiteral("<null>") : got.toString(), stored);
    // The empty key finds it, as every lookup asks.
    QCOMPARE(
        db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "一式" WHERE "尺寸" = ?)"), {QString()}).toInt(),
        stored.isEmpty() ? 1 : 0);
}

// The same key twice among the added rows must be reported as a duplicate, just as from a single
// INSERT.
void DbLayerTest::insertedDuplicateIsRecognised() {
    // Made outside the transaction, so the rollback leaves the table in place for the count at the
    // end.
    db::execRaw(QStringLiteral(R"(CREATE TEMP TABLE "批次鍵" ("代號" TEXT PRIMARY KEY))"));
    bool duplicate = false;
    try {
        // Both add and finish are inside the try block, so the test does not depend on which of
        // them sends the rows and throws.
        db::Transaction tx;
        db::RowInserter rows(QStringLiteral("批次鍵"), {QStringLiteral("代號")}, {QStringLiteral("TEXT")});
        rows.add({QStringLiteral("A")});
        rows.add({QStringLiteral("A")});
        rows.finish();
        tx.commit();
    } catch (const db::Error& e) {
        duplicate = db::isDuplicateKey(e);
    }
    QVERIFY(duplicate);
    // The first "A" must be gone too; a batch goes in whole or not at all.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "批次鍵")")).toInt(), 0);
}

// Two threads, each with its own connection, fill a work table of the same name at the same time.
// Each must read back only its own letter; a table shared between them could show the other's rows
// or lose its own.
void DbLayerTest::workTablesBelongToTheirConnection() {
    // A static initialiser runs once in the process, so the table is registered a single time
    // however often the slot runs.
    static const bool registered = [] {
        db::registry().workTable(QStringLiteral("測試_暫存"),
                                 QStringLiteral("CREATE TABLE \"測試_暫存\" (\"代號\" TEXT, \"金額\" TEXT)"));
        return true;
    }();
    Q_UNUSED(registered);
    // Runs on a thread of its own. An exception must not leave the thread, so an error's text goes
    // into the result list, where the comparison at the end shows it.
    auto fill = [](const QString& mine, QStringList* readBack) {
        try {
            // The returned name goes into the statements as it is, without added quotes.
            const QString t = db::workTable(QStringLiteral("測試_暫存"));
            db::Transaction tx;
            db::exec(QStringLiteral("DELETE FROM ") + t);
            for (int i = 0; i < 50; ++i)
                db::exec(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" VALUES (?, ?)"),
                         {mine, QString::number(i)});
            tx.commit();
            // DISTINCT brings the 50 rows down to one entry for each owner, so the expected list
            // is a single letter.
            QSqlQuery q = db::exec(QStringLiteral("SELECT DISTINCT \"代號\" FROM ") + t);
            while (q.next())
                *readBack << q.value(0).toString();
        } catch (const db::Error& e) {
            *readBack << e.text();
        }
        // The query went out of scope with the try block, and a Qt SQL connection may be used only
        // by the thread that opened it, so it is closed here and not by the main thread.
        db::closeConnection();
    };
    QStringList a, b;
    QThread* ta = QThread::create(fill, QStringLiteral("A"), &a);
    QThread* tb = QThread::create(fill, QStringLiteral("B"), &b);
    ta->start();
    tb->start();
    // The lists are read only after both threads have finished, so they need no lock.
    QVERIFY(ta->wait(30000) && tb->wait(30000));
    delete ta;
    delete tb;
    QCOMPARE(a, QStringList{QStringLiteral("A")});
    QCOMPARE(b, QStringList{QStringLiteral("B")});
    // A name that was never registered is refused.
    QVERIFY_THROWS_EXCEPTION(db::Error, db::workTable(QStringLiteral("未登記_暫存")));
}

// A double reads as its 15 significant digits (whole amounts and cents by a quicker
// road than the text), and a decimal becomes the double nearest to it.
void DbLayerTest::decimalsOfDoublesAreTheir15Digits_data() {
    QTest::addColumn<double>("x");
    // Whole amounts, cents, longer fractions and sums with binary noise. 0.1 + 0.2 is
    // 0.30000000000000004 at 17 digits but 0.3 at 15, and 0.3 is the reading wanted.
    const double values[] = {1,
                             -1,
                             50600,
                             2530.5,
                             -1234.56,
                             0.29,
                             0.1 + 0.2,
                             1.005,
                             9999999999999.99,
                             1e13 + 0.5,
                             123456789.123,
                             0.07,
                             1e14,
                             -99999999999999.0,
                             999999999999999.0,
                             0.001,
                             1.0 / 3,
                             2.675};
    // 17 digits tell any two doubles apart, so the row names show the exact value behind a rounded
    // one.
    for (double v : values)
        QTest::newRow(qPrintable(QString::number(v, 'g', 17))) << v;
}

void DbLayerTest::decimalsOfDoublesAreTheir15Digits() {
    QFETCH(double, x);
    const auto d = db::decimalFromDouble(x);
    // The conversion may give no value, so this has to hold before d is dereferenced.
    QVERIFY(d);
    // Qt's own 15-digit formatting is the measure: 1.0 / 3 must read 0.333333333333333.
    QCOMPARE(db::decimalText(*d), QString::number(x, 'g', 15));
    // Compared with the double that the 15-digit text reads as, not with x: 0.1 + 0.2 comes back
    // as 0.3.
    QCOMPARE(db::decimalToDouble(*d), QString::number(x, 'g', 15).toDouble());
}

// A refused statement reaches the user as what could not be done and what the database
// named, in the system's words; the driver's words and the statement go to the log.
void DbLayerTest::refusalInTheSystemsWords_data() {
    // "told" holds pieces that must all appear in the message; where a sentence is split into
    // pieces, the words between them may differ by backend.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("a column the database lacks")
        << R"(SELECT l."累計未收", l."客戶代號" FROM "帳" l WHERE l."客戶代號" = 'A')"
        << QStringList{"無法讀取「帳」的資料。", "資料庫中沒有欄位「", "累計未收", "資料庫可能還沒有更新"};
    QTest::newRow("a table the database lacks")
        << R"(UPDATE "沒有的表" SET "金額" = 1)" << QStringList{"無法更新「沒有的表」的資料。", "資料表「沒有的表」"};
    // a duplicate named by its columns on both backends, never by one engine's constraint
    QTest::newRow("a key taken") << R"(INSERT INTO "帳" ("客戶代號") VALUES ('A'))"
                                 << QStringList{"無法新增「帳」的資料。",
                                                "資料重複：「帳.客戶代號」已有相同的資料。"};
    // "C" is a new customer key, but year 115 with number 1 belongs to row A, so only the
    // two-column constraint is broken and the message must name both columns.
    QTest::newRow("a key of two columns taken")
        << R"(INSERT INTO "帳" ("客戶代號", "年度", "序") VALUES ('C', '115', '1'))"
        << QStringList{"無法新增「帳」的資料。", "資料重複：「帳.年度, 帳.序」已有相同的資料。"};
    QTest::newRow("a key taken by an update")
        << R"(UPDATE "帳" SET "客戶代號" = 'A' WHERE "客戶代號" = 'B')"
        << QStringList{"無法更新「帳」的資料。", "資料重複：「帳.客戶代號」"};
    // An explicit NULL overrides the column's default of an empty text, so NOT NULL refuses it.
    QTest::newRow("an empty required value")
        << R"(INSERT INTO "帳" ("客戶代號", "名稱") VALUES ('D', NULL))"
        << QStringList{"無法新增「帳」的資料。", "「", "名稱", "不可空白"};
}

// Runs a statement that must fail, then checks two readers' views: the message for the user and
// the log for whoever looks into it.
void DbLayerTest::refusalInTheSystemsWords() {
    QFETCH(QString, sql);
    QFETCH(QStringList, told);
    db::execRaw(
        QStringLiteral(R"(CREATE TABLE "帳" ("客戶代號" TEXT PRIMARY KEY, "名稱" TEXT NOT NULL DEFAULT '',
                                  "年度" TEXT, "序" TEXT, UNIQUE ("年度", "序")))"));
    // A and B are there for the rows to collide with: inserting A again, renaming B to A, or
    // reusing A's year and number.
    db::execRaw(QStringLiteral(
        R"(INSERT INTO "帳" ("客戶代號", "年度", "序") VALUES ('A', '115', '1'), ('B', '115', '2'))"));
    const QString log = QDir(testsupport::scratchDir()).filePath(QStringLiteral("errors.log"));
    // All rows use the same path, so a log left by an earlier one must not satisfy the check at
    // the end.
    QFile::remove(log);
    db::setErrorLog(log);
    QString shown;
    try {
        db::exec(sql);
        QFAIL("the statement was not refused");
    } catch (const db::Error& e) {
        // The error carries the statement exactly as it was passed, although the text for the user
        // leaves it out.
        QCOMPARE(e.statement(), sql);
        shown = e.text();
    }
    // Logging is switched off before the checks below, because a failed check leaves the function
    // at once.
    db::setErrorLog({});
    for (const QString& t : told) QVERIFY2(shown.contains(t), qPrintable(shown));
    QVERIFY2(!shown.contains(sql) && !shown.contains(QLatin1String("SELECT")) &&
                 !shown.contains(QLatin1String("INSERT")),
             qPrintable(shown));
    // The message has to say where the log is, so that the details can be found.
    QVERIFY2(shown.contains(log), qPrintable(shown));
    // At most three line breaks, so a message of no more than four lines unless it ends in one.
    QVERIFY2(shown.count(u'\n') <= 3, qPrintable(shown));
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(f.readAll());
    // The log must hold the statement word for word, in UTF-8.
    QVERIFY2(logged.contains(sql), qPrintable(logged));
}

ZANTHE_TEST_CLASS(DbLayerTest)
#include "db_test.moc"
