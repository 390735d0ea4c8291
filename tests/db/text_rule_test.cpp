// The text rule of the database layer: which control characters a column takes, where the
// bound values of a write go (or that they cannot be placed, and the write is refused), and
// that every way of writing judges them before it writes.

#include "db/bulk_insert.h"
#include "db/bulk_update.h"
#include "db/db.h"
#include "db/text_rule.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using testsupport::DbTestCase;

// Checks db's rule on control characters at three depths: the judgement of one text, the reading
// of a statement that tells which column each placeholder writes, and real writes through exec,
// RowInserter and updateRows. The first two need only text and no rows, while the later tests seed
// a row, try a write and compare the table before and after. A refusal for a control character
// arrives as ControlCharacterRefused with a table and column. A statement or value that cannot be
// read arrives as db::Error and is also collected by ProgramFaults. TextPlace is declared to Qt's
// meta-type system because a data table carries it as a column.
Q_DECLARE_METATYPE(db::TextPlace)

class TextRuleTest : public DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs slots by name: a slot X runs once for each row that X_data adds, and a slot
    // without such a partner runs once. Renaming one of a pair without the other leaves the test
    // without its rows, and its QFETCH then fails.
    void controlCharacters_data();
    void controlCharacters();
    void statementsPlaceTheirValues_data();
    void statementsPlaceTheirValues();
    void readsWriteNothing_data();
    void readsWriteNothing();
    void shapesOfAWrite_data();
    void shapesOfAWrite();
    void everyWayOfWritingIsJudged_data();
    void everyWayOfWritingIsJudged();
    void aTableIsFoundAsItsBackendReadsItsName_data();
    void aTableIsFoundAsItsBackendReadsItsName();
    void columnsOfLinesTakeTheirBreaks();
    void binaryColumnsAreKnownByTheirDeclaration();
    void rowsAsAnOlderReleaseStoredThem();
    void copiesAreJudgedAsTheirRowTakesThem_data();
    void copiesAreJudgedAsTheirRowTakesThem();
    void aMasterIsNamedWhereItHoldsTheCopy_data();
    void aMasterIsNamedWhereItHoldsTheCopy();
    void aRowOfAnotherLengthIsRefused_data();
    void aRowOfAnotherLengthIsRefused();
};

// The lines flag says whether the column takes several lines. It matters for Tab, LF and CR LF
// alone; the rows for other characters set it either way to show that it excuses none of them.
void TextRuleTest::controlCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lines");
    QTest::addColumn<bool>("refused");
    // Puts the character between two letters, so a row built with it tests a middle position. The
    // rows about a first or last position spell their text out instead.
    const auto with = [](char16_t c) { return QStringLiteral("前") + QChar(c) + QStringLiteral("後"); };
    QTest::newRow("plain text") << QStringLiteral("大成印刷 A-1") << false << false;
    QTest::newRow("NUL") << with(0) << true << true;
    QTest::newRow("ESC") << with(0x1b) << true << true;
    QTest::newRow("BEL") << with(0x07) << true << true;
    QTest::newRow("DEL") << with(0x7f) << true << true;
    QTest::newRow("the last C0, unit separator") << with(0x1f) << true << true;
    // The boundary from above: 0x1f is the last character refused in this block and 0x20 the first
    // one taken.
    QTest::newRow("a blank is no control") << with(0x20) << false << false;
    QTest::newRow("the first C1, U+0080") << with(0x80) << true << true;
    QTest::newRow("NEL, U+0085, is no line break") << with(0x85) << true << true;
    QTest::newRow("CSI, U+009B") << with(0x9b) << true << true;
    QTest::newRow("the last C1, U+009F") << with(0x9f) << true << true;
    // Joined from pieces because B and C are hex digits: written in one literal, \x85B would be
    // read as a single escape and the letter would be lost.
    QTest::newRow("a pasted remark, C1 between letters")
        << QStringLiteral("A") + QChar(0x85) + QStringLiteral("B") + QChar(0x9b) + QStringLiteral("C") << true
        << true;
    // The upper block ends at 0x9f, so a no-break space is ordinary text. A range check written as
    // "up to 0xa0" would fail here.
    QTest::newRow("U+00A0, the first after the controls") << with(0xa0) << false << false;
    // The database reads a byte-order mark that begins a text as the text's byte order.
    QTest::newRow("U+FEFF first") << QStringLiteral("\uFEFFCS7") << true << true;
    QTest::newRow("U+FFFE first") << QStringLiteral("\uFFFEZ") << true << true;
    // The mark is refused in the middle of a text too, not just where it would be read as a byte
    // order.
    QTest::newRow("U+FEFF between letters") << with(0xfeff) << true << true;
    // U+FFFD is a real character and is stored like any letter, even though it often stands where
    // some other text was lost.
    QTest::newRow("U+FFFD, the replacement character") << with(0xfffd) << false << false;
    // No character at all: SQLite gives U+FFFF back as U+FFFD, and keeps neither half of a pair
    // alone (nor, at times, the character after it); PostgreSQL gets a "?".
    QTest::newRow("U+FFFF") << with(0xffff) << false << true;
    QTest::newRow("a high surrogate alone first") << QStringLiteral("\xD800前後") << false << true;
    QTest::newRow("a high surrogate alone between") << with(0xd800) << false << true;
    QTest::newRow("a high surrogate alone last") << QStringLiteral("前後\xDBFF") << true << true;
    QTest::newRow("a low surrogate alone first") << QStringLiteral("\xDC00前後") << true << true;
    QTest::newRow("a low surrogate alone between") << with(0xdfff) << false << true;
    QTest::newRow("a low surrogate alone last") << QStringLiteral("前後\xDC00") << false << true;
    // Both halves are present but low comes before high, so neither forms a pair. Counting the
    // halves would pass this text; their order has to be checked.
    QTest::newRow("a pair the wrong way round") << QStringLiteral("前\xDC00\xD800後") << false << true;
    // U+20000 is stored as D840 DC00, so the text is the three units D840 DC00 D800. The scan must
    // step over the whole pair and still see that the last unit has no partner.
    QTest::newRow("a pair, then a high alone") << QStringLiteral("\U00020000\xD800") << false << true;
    QTest::newRow("a whole pair between") << QStringLiteral("前\U00020000後") << false << false;
    // U+10FFFF is the pair DBFF DFFF, the highest that UTF-16 can hold, so this row checks the
    // upper edge of both surrogate ranges.
    QTest::newRow("whole pairs first and last") << QStringLiteral("\U0001F600前\U0010FFFF") << false << false;
    QTest::newRow("Tab in a line") << with(u'\t') << false << true;
    QTest::newRow("Tab in lines") << with(u'\t') << true << false;
    QTest::newRow("LF in a line") << with(u'\n') << false << true;
    QTest::newRow("LF in lines") << with(u'\n') << true << false;
    // A CR is taken where an LF follows it directly, including at the very end of the text.
    QTest::newRow("CR LF in lines") << QStringLiteral("前\r\n後\r\n") << true << false;
    QTest::newRow("a CR alone in lines") << with(u'\r') << true << true;
    QTest::newRow("a CR ending lines") << QStringLiteral("前\r") << true << true;
    // The first CR is followed by another CR and so counts as alone, although the second one
    // belongs to a proper CR LF.
    QTest::newRow("CR CR LF in lines") << QStringLiteral("前\r\r\n後") << true << true;
}

// Asks the predicate directly, without a statement or a table, so a failure here lies in the
// character rule itself and not in the placing of values.
void TextRuleTest::controlCharacters() {
    QFETCH(QString, text);
    QFETCH(bool, lines);
    QFETCH(bool, refused);
    QCOMPARE(db::HasControlCharacter(text, lines), refused);
}

// Each row gives a statement and the column expected for each of its placeholders, in the order
// they stand in the text. A value that is only compared, such as a key in a WHERE, gets an empty
// name. Rows marked as not understood leave the list empty, since it is not compared for them.
void TextRuleTest::statementsPlaceTheirValues_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns"); // per placeholder; "" where nothing is written
    QTest::addColumn<bool>("understood");
    QTest::newRow("insert") << R"(INSERT INTO "廠商資料" ("廠商代號", "廠商簡稱") VALUES (?, ?))"
                            << "廠商資料" << QStringList{"廠商代號", "廠商簡稱"} << true;
    // Position counts the literals as well: in (?, 'N', ?) the second placeholder is the third
    // value and so goes to c. The '?' in the second row is text in quotes, which leaves four
    // placeholders: a, c, a, c.
    QTest::newRow("insert of many rows, a literal among them")
        << R"(INSERT INTO t (a, "b", c) VALUES (?, 'N', ?), (?, '?', ?))"
        << "t" << QStringList{"a", "c", "a", "c"} << true;
    QTest::newRow("a value inside an expression")
        << R"(INSERT INTO t ("a", "b") VALUES (COALESCE(?, ''), TRIM(?) || 'x'))"
        << "t" << QStringList{"a", "b"} << true;
    // The first value is a sub-select whose placeholder only filters, so it gets no column. The
    // comma after it still moves on to b for the second placeholder.
    QTest::newRow("a sub-select reads, it does not write")
        << R"(INSERT INTO t ("a", "b") VALUES ((SELECT x FROM u WHERE y = ?), ?))"
        << "t" << QStringList{"", "b"} << true;
    // Of the select's list, ? feeds a and "x" feeds b. The two later placeholders stand in
    // conditions, one of them inside a nested select.
    QTest::newRow("insert from a select")
        << R"(INSERT INTO "t" ("a", "b") SELECT ?, "x" FROM u WHERE "y" = ? AND z IN (SELECT w FROM v WHERE q = ?))"
        << "t" << QStringList{"a", "", ""} << true;
    QTest::newRow("update and its where")
        << R"(UPDATE "訂單作業" SET "印件名稱1" = ?, "備註" = "備註" || ? WHERE "訂單單號" = ?)"
        << "訂單作業" << QStringList{"印件名稱1", "備註", ""} << true;
    QTest::newRow("update by a sub-select")
        << R"(UPDATE t SET a = (SELECT b FROM u WHERE c = ?), d = ? WHERE k = ?)"
        << "t" << QStringList{"", "d", ""} << true;
    // A doubled quote inside a quoted name stands for one quote, so "a""b" must come back as a"b.
    // Otherwise the name would not match the declared table or column.
    QTest::newRow("a name with a quote in it") << R"(UPDATE "a""b" SET "c""d" = ? WHERE "e" = ?)"
                                               << R"(a"b)" << QStringList{R"(c"d)", ""} << true;
    QTest::newRow("a leading line comment") << "-- why\n  -- and how\nINSERT INTO t (a) VALUES (?)"
                                            << "t" << QStringList{"a"} << true;
    QTest::newRow("a leading block comment") << "/* why */ UPDATE t SET a = ? WHERE k = ?"
                                             << "t" << QStringList{"a", ""} << true;
    // Comments inside the list must not count as names or move the positions. The line comment
    // ends at the newline, after which the closing bracket is read again.
    QTest::newRow("a comment in the column list")
        << "INSERT INTO t (a, /* the name */ b -- and its text\n) VALUES (?, ?)"
        << "t" << QStringList{"a", "b"} << true;
    QTest::newRow("comment marks and ? in a string") << R"(INSERT INTO t (a, b) VALUES ('-- ? /*', ?))"
                                                     << "t" << QStringList{"b"} << true;
    // The double colon of a cast must not be taken for a named placeholder such as :text, which
    // would make the statement unreadable.
    QTest::newRow("a cast") << "INSERT INTO t (a) VALUES (?::text)"
                            << "t" << QStringList{"a"} << true;
    QTest::newRow("replace") << "REPLACE INTO t (a, b) VALUES (?, ?)"
                             << "t" << QStringList{"a", "b"} << true;
    QTest::newRow("insert or replace") << "insert or replace into t (a) values (?)"
                                       << "t" << QStringList{"a"} << true;
    // The schema is dropped from the result: "public"."t" is reported as t, the name by which
    // columns are looked up.
    QTest::newRow("a schema-qualified table") << R"(INSERT INTO "public"."t" ("a") VALUES (?))"
                                              << "t" << QStringList{"a"} << true;
    QTest::newRow("a schema-qualified update") << "UPDATE main.t SET a = ? WHERE k = ?"
                                               << "t" << QStringList{"a", ""} << true;
    QTest::newRow("an update's alias") << "UPDATE t AS x SET a = ? WHERE x.k = ?"
                                       << "t" << QStringList{"a", ""} << true;
    // The alias x is neither the table nor part of the column: the result is table t and column a,
    // with the qualifier of x.a removed.
    QTest::newRow("an update's bare alias") << "UPDATE t x SET x.a = ? WHERE x.k = ?"
                                            << "t" << QStringList{"a", ""} << true;
    QTest::newRow("an insert's alias") << "INSERT INTO t AS x (a) VALUES (?)"
                                       << "t" << QStringList{"a"} << true;
    QTest::newRow("a sub-select's projected value")
        << "INSERT INTO t (a, b) VALUES ((SELECT ? FROM u WHERE k = ?), ?)"
        << "t" << QStringList{"a", "", "b"} << true;
    // The first placeholder is part of what the sub-select yields and so may end up in a. The
    // second is projected as well, but by a select inside a WHERE, where its value is only
    // compared. The rule follows the outermost place, not the nearest SELECT.
    QTest::newRow("a sub-select in an update's value")
        << "UPDATE t SET a = (SELECT COALESCE(MAX(x), ?) FROM u WHERE k IN (SELECT ? FROM v)) WHERE k = ?"
        << "t" << QStringList{"a", "", ""} << true;
    // Each branch starts again at the first column. The five placeholders give a and b from the
    // first branch, a and a bare condition from the second, and b from the third, whose 'x' takes
    // up a.
    QTest::newRow("each branch of a union")
        << "INSERT INTO t (a, b) SELECT ?, ? UNION ALL SELECT ?, x FROM u WHERE k = ? UNION SELECT 'x', ?"
        << "t" << QStringList{"a", "b", "a", "", "b"} << true;
    // Four places after the select list that only choose or limit rows: a join's ON, WHERE, HAVING
    // and LIMIT. An ON read as part of the list would wrongly give its value a column.
    QTest::newRow("a join's condition writes nothing")
        << "INSERT INTO t (a) SELECT u.x FROM u JOIN v ON v.k = u.k AND v.y = ? LEFT JOIN w USING (k) "
           "WHERE u.z = ? GROUP BY u.x HAVING COUNT(*) > ? ORDER BY 1 LIMIT ?"
        << "t" << QStringList{"", "", "", ""} << true;
    QTest::newRow("a derived table's filter") << "INSERT INTO t (a) SELECT v.x FROM (SELECT x FROM u WHERE k "
                                                 "= ? UNION SELECT y FROM w) v WHERE v.x <> ?"
                                              << "t" << QStringList{"", ""} << true;
    // Values inside FROM are accepted while they only filter. Compare the refused row below, where
    // the derived table projects its value and so can carry it into a column.
    QTest::newRow("an update's FROM: a derived table's filter, a join's condition")
        << "UPDATE t SET a = v.x FROM (SELECT * FROM u WHERE k = ?) v JOIN w ON w.k = v.k AND w.y = ? "
           "WHERE t.k = v.k AND t.z = ?"
        << "t" << QStringList{"", "", ""} << true;
    // The values clause places k and a by position; the SET after the conflict then names its
    // column itself. The final WHERE belongs to the update and writes nothing.
    QTest::newRow("on conflict do update") << "INSERT INTO t (k, a) VALUES (?, ?) ON CONFLICT (k) DO UPDATE "
                                              "SET a = ?, b = excluded.b WHERE t.x = ?"
                                           << "t" << QStringList{"k", "a", "a", ""} << true;
    QTest::newRow("on conflict do nothing")
        << "INSERT INTO t (k, a) SELECT ?, ? WHERE true ON CONFLICT DO NOTHING"
        << "t" << QStringList{"k", "a"} << true;
    // A WITH is passed over to reach the statement it serves, provided that its own parts hold no
    // placeholder. The list after INSERT is then placed as usual.
    QTest::newRow("a with before an insert")
        << "WITH s (x) AS (SELECT 1), r AS MATERIALIZED (SELECT 2) INSERT INTO t (a, b) SELECT ?, x FROM s "
           "WHERE x = ?"
        << "t" << QStringList{"a", ""} << true;
    // A single closing semicolon is accepted. Text after one is a second statement, and the row
    // for that is refused.
    QTest::newRow("returning") << "UPDATE t SET a = ? WHERE k = ? RETURNING a;"
                               << "t" << QStringList{"a", ""} << true;
    // What the reading cannot place: the write is refused, whatever its values hold.
    QTest::newRow("an insert without its columns") << R"(INSERT INTO t VALUES (?, ?))"
                                                   << "t" << QStringList{} << false;
    // The second value has no column to belong to, so the whole statement counts as unreadable,
    // not just the surplus value.
    QTest::newRow("more values than columns") << R"(INSERT INTO t (a) VALUES (?, ?))"
                                              << "t" << QStringList{} << false;
    // The table is still known to be t, but a value enters by way of v.column2. Following it would
    // mean tracing the derived table's columns, which the reading declines to do.
    QTest::newRow("an update's FROM carrying values")
        << R"(UPDATE t SET "a" = v.column2 FROM (VALUES (?, ?)) AS v WHERE t."k" = v.column1 AND t."k" IN (?))"
        << "t" << QStringList{} << false;
    QTest::newRow("what an update's derived table projects")
        << "UPDATE t SET a = v.x FROM (SELECT ? AS x FROM u WHERE k = ?) v WHERE t.k = v.k"
        << "t" << QStringList{} << false;
    QTest::newRow("a derived table an insert reads") << "INSERT INTO t (a) SELECT v.x FROM (SELECT ? AS x) v"
                                                     << "t" << QStringList{} << false;
    QTest::newRow("a table function an insert reads")
        << "INSERT INTO t (a) SELECT r.x FROM u, json_to_recordset(CAST(? AS json)) AS r(x TEXT)"
        << "t" << QStringList{} << false;
    QTest::newRow("a derived table under a sub-select")
        << "INSERT INTO t (a) VALUES ((SELECT v.x FROM (SELECT ? AS x) v))"
        << "t" << QStringList{} << false;
    QTest::newRow("named placeholders") << "INSERT INTO t (a, b) VALUES (:a, :b)"
                                        << "t" << QStringList{} << false;
    QTest::newRow("an @ placeholder") << "INSERT INTO t (a) VALUES (@a)"
                                      << "t" << QStringList{} << false;
    // With numbers or names, the order of placeholders in the text need not be the order of the
    // bound values, and one value may appear twice. The reading places values by their order
    // alone.
    QTest::newRow("numbered placeholders") << "INSERT INTO t (a, b) VALUES (?1, ?2)"
                                           << "t" << QStringList{} << false;
    QTest::newRow("dollar placeholders") << "INSERT INTO t (a) VALUES ($1)"
                                         << "t" << QStringList{} << false;
    // PostgreSQL nests block comments and SQLite ends one at the first closing mark. The same text
    // would thus be two different statements, so a second opening mark inside a comment makes it
    // unreadable.
    QTest::newRow("a comment in a comment") << "INSERT INTO t (a, /* b /* c */ b) VALUES (?, ?)"
                                            << "t" << QStringList{} << false;
    QTest::newRow("a comment left open") << "UPDATE t SET a = ? /* WHERE k = ?"
                                         << "t" << QStringList{} << false;
    QTest::newRow("a string left open") << "UPDATE t SET a = 'x, b = ?"
                                        << "t" << QStringList{} << false;
    // In PostgreSQL an E string lets a backslash escape the quote, so the string runs on over the
    // first ? and one placeholder remains. Read as a plain string it would end early, and the
    // placeholders would be counted wrongly.
    QTest::newRow("a string of escapes") << R"(INSERT INTO t (a, b) VALUES (E'\', ?)', ?))"
                                         << "t" << QStringList{} << false;
    QTest::newRow("columns set as a row") << "UPDATE t SET (a, b) = (?, ?) WHERE k = ?"
                                          << "t" << QStringList{} << false;
    // The value passes through s before it reaches a column, so its place cannot be told from the
    // INSERT alone. The table of the main statement is still reported.
    QTest::newRow("a with carrying values") << "WITH s AS (SELECT ? AS x) INSERT INTO t (a) SELECT x FROM s"
                                            << "t" << QStringList{} << false;
    QTest::newRow("a with carrying values to an update")
        << "WITH s AS (SELECT ? AS x) UPDATE t SET a = ? WHERE k IN (SELECT x FROM s)"
        << "t" << QStringList{} << false;
    // The main statement is a SELECT, yet the part in brackets inserts. It has to count as a
    // write, with no table named, or it would pass as a read and go unjudged.
    QTest::newRow("a with that writes")
        << "WITH s AS (INSERT INTO t (a) VALUES (?) RETURNING a) SELECT a FROM s"
        << "" << QStringList{} << false;
    QTest::newRow("a with whose comment it cannot skip")
        << "WITH s AS (SELECT 1 /* a /* b */) INSERT INTO t (a) VALUES (?)"
        << "" << QStringList{} << false;
    QTest::newRow("a leading comment it cannot skip") << "/* a /* b */ */ INSERT INTO t (a) VALUES (?)"
                                                      << "" << QStringList{} << false;
    // Refused although the second statement holds no placeholder and the first could be read by
    // itself.
    QTest::newRow("a second statement") << "UPDATE t SET a = ? WHERE k = ?; DELETE FROM t"
                                        << "t" << QStringList{} << false;
    // A table's name in a form not read here: which table it is, is not known.
    QTest::newRow("a name in brackets after its schema") << "INSERT INTO main.[t] (a) VALUES (?)"
                                                         << "" << QStringList{} << false;
    QTest::newRow("a name of Unicode escapes") << R"(UPDATE U&"t" SET a = ? WHERE k = ?)"
                                               << "" << QStringList{} << false;
    // A statement of a word the reading does not know might write anything, into any table.
    QTest::newRow("a merge") << "MERGE INTO t USING s ON t.k = s.k WHEN MATCHED THEN UPDATE SET a = ?"
                             << "" << QStringList{} << false;
    // The first word must match as a whole: UPDATES_LOG is not UPDATE. An unknown word is taken as
    // a write that cannot be read, never as a harmless read.
    QTest::newRow("a word that begins like a write") << "UPDATES_LOG(?)"
                                                     << "" << QStringList{} << false;
}

// The write flag is checked first and for every row, because a statement that cannot be placed
// must still be known as a write; the refusal depends on it. The table is compared for unread
// statements too, where it may be empty.
void TextRuleTest::statementsPlaceTheirValues() {
    QFETCH(QString, sql);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(bool, understood);
    const db::WrittenColumns w = db::writtenColumns(sql);
    QVERIFY(w.write);
    QCOMPARE(w.understood, understood);
    QCOMPARE(w.table, table);
    // The expected list is empty for these rows, so there is nothing to compare beyond the flag
    // and the table.
    if (!understood) return;
    QCOMPARE(QStringList(w.columnOfValue.begin(), w.columnOfValue.end()), columns);
}

// Here a write means storing a bound value, so a DELETE and a SAVEPOINT count as none. A
// placeholder in a WITH is no obstacle either, as long as a plain SELECT follows.
void TextRuleTest::readsWriteNothing_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("a select") << R"(SELECT "a" FROM t WHERE k = ?)";
    // The words INSERT and UPDATE stand only in comments. Looking for them anywhere in the text
    // would turn this read into a write.
    QTest::newRow("a comment before a select") << "-- INSERT\n/* UPDATE */ SELECT a FROM t WHERE k = ?";
    QTest::newRow("a with before a select") << "WITH s AS (SELECT ? AS x) SELECT x FROM s";
    QTest::newRow("a delete") << "DELETE FROM t WHERE k = ?";
    QTest::newRow("a transaction's own") << "SAVEPOINT s";
}

void TextRuleTest::readsWriteNothing() {
    QFETCH(QString, sql);
    QVERIFY(!db::writtenColumns(sql).write);
}

namespace {
// The order counts: the rows seeded below give the vendor's code first and the short name second.
const QStringList kVendorColumns{QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱")};
int vendorRows() {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "廠商資料")")).toInt();
}
} // namespace

// Crosses five ways of writing with seven values, 35 rows, then adds seven more kinds of value for
// the plain insert alone. The number in way selects the case of the switch in the test, so the
// labels in ways must stay in that order.
void TextRuleTest::everyWayOfWritingIsJudged_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<QVariant>("value");  // bound as 廠商簡稱
    QTest::addColumn<QString>("refused"); // the column named; "unread" refused as unread; "" stored
    QTest::addColumn<QString>("stored");  // read back where stored
    // clang-format off
    const char* const ways[] = {"an insert", "an update", "a statement kept for reuse", "many rows inserted at once",
                                "many rows updated by key"};
    const QString nul = QStringLiteral("前") + QChar(0) + QStringLiteral("後");
    for (int way = 0; way < 5; ++way) {
        const auto row = [&](const char* value) -> QTestData& { return QTest::addRow("%s, %s", ways[way], value); };
        row("a NUL in a text") << way << QVariant(nul) << "廠商簡稱" << QString();
        row("ESC as a character") << way << QVariant(QChar(0x1b)) << "廠商簡稱" << QString();
        // The first three bytes are 前 in UTF-8. The refusal expected is "unread", not the column's
        // name: bytes bound to a text column are turned down for their type, before any control
        // character in them counts.
        row("a byte array holding U+0001") << way << QVariant(QByteArray("\xe5\x89\x8d\x01")) << "unread"
                                           << QString();
        row("a letter as a character") << way << QVariant(QChar(u'好')) << "" << "好";
        row("a text beginning with U+FEFF") << way << QVariant(QStringLiteral("\uFEFF大成")) << "廠商簡稱"
                                            << QString();
        row("a text beginning with U+FFFE") << way << QVariant(QStringLiteral("\uFFFEZ")) << "廠商簡稱"
                                            << QString();
        row("U+FEFF as a character") << way << QVariant(QChar(0xfeff)) << "廠商簡稱" << QString();
    }
    // Each way judges a value by the one routine: the other kinds by an insert.
    QTest::newRow("a whole number") << 0 << QVariant(12) << "" << "12";
    QTest::newRow("a number with decimals") << 0 << QVariant(1.5) << "" << "1.5";
    // The test reads back through COALESCE, so a stored NULL is expected as an empty text.
    QTest::newRow("no value") << 0 << QVariant() << "" << "";
    // A null value that still carries the byte array type. It is stored as NULL, unlike a filled
    // byte array, so the null check must come before the check of the type.
    QTest::newRow("a byte array asked to be null") << 0 << QVariant(QMetaType(QMetaType::QByteArray)) << "" << "";
    QTest::newRow("a date") << 0 << QVariant(QDate(2025, 4, 14)) << "unread" << QString();
    QTest::newRow("a list of texts") << 0 << QVariant(QStringList{QStringLiteral("好")}) << "unread" << QString();
    // This variant holds a C++ char, a type of its own beside QChar. The QChar rows above are read
    // as text, while this one is unread.
    QTest::newRow("a char") << 0 << QVariant::fromValue('A') << "unread" << QString();
    // clang-format on
}

// Each refuses a NUL or an ESC naming the column, before anything of the statement is written,
// on both backends (PostgreSQL would refuse the NUL in words of its own), and a value it cannot
// read as a text or a number as unread, said as a fault; the many-row writers write the rows
// they judged one by one.
void TextRuleTest::everyWayOfWritingIsJudged() {
    QFETCH(int, way);
    QFETCH(QVariant, value);
    QFETCH(QString, refused);
    QFETCH(QString, stored);
    // V1 serves twice: it is the row that the two updating ways change, and the one that must be
    // found unchanged after a refusal.
    testsupport::insertRow(QStringLiteral("廠商資料"), kVendorColumns, QStringList{"V1", "大成"});
    const QString insert = QStringLiteral(R"(INSERT INTO "廠商資料" ("廠商代號", "廠商簡稱") VALUES (?, ?))");
    testsupport::ProgramFaults faults;
    QString outcome;
    try {
        // The transaction lives inside the try, so an exception leaves it without a commit. Ways 2
        // and 3 write a good V2 first, and the later count of one row shows that V2 is gone as
        // well.
        db::Transaction tx;
        switch (way) {
        case 0:
            db::exec(insert, {QStringLiteral("V2"), value});
            break;
        case 1:
            db::exec(QStringLiteral(R"(UPDATE "廠商資料" SET "廠商簡稱" = ? WHERE "廠商代號" = ?)"),
                     {value, "V1"});
            break;
        case 2: {
            const db::ReusePrepared reuse;
            // The plain value goes first, so that the statement is already kept when the tested
            // value arrives. A judgement made only when a statement is first prepared would let
            // the second call through.
            db::exec(insert, {QStringLiteral("V2"), QStringLiteral("好")});
            db::exec(insert, {QStringLiteral("V3"), value});
            break;
        }
        case 3: {
            db::RowInserter rows(QStringLiteral("廠商資料"), kVendorColumns, {"TEXT", "TEXT"});
            rows.add({QStringLiteral("V2"), QStringLiteral("好")});
            rows.finish(); // written: each row was judged as it was added
            // The same inserter takes rows again after finish, and the new row must be judged like
            // those before it.
            rows.add({QStringLiteral("V3"), value});
            rows.finish();
            break;
        }
        case 4:
            db::updateRows(QStringLiteral("廠商資料"), QStringLiteral("廠商代號"),
                           {QStringLiteral("廠商簡稱")}, {{QStringLiteral("V1"), QStringLiteral("好")}});
            db::updateRows(QStringLiteral("廠商資料"), QStringLiteral("廠商代號"),
                           {QStringLiteral("廠商簡稱")}, {{QStringLiteral("V1"), value}});
            break;
        }
        tx.commit();
    } catch (const db::ControlCharacterRefused& e) {
        outcome = e.column();
        QCOMPARE(e.text(), QStringLiteral("「廠商簡稱」含有控制字元, 無法儲存!"));
        QCOMPARE(e.table(), QStringLiteral("廠商資料"));
    } catch (const db::Error& e) {
        outcome = QStringLiteral("unread");
        // Only the end is compared, because exec puts its own message about the failed statement
        // in front, as shapesOfAWrite checks in full.
        QVERIFY2(e.message().endsWith(db::programErrorMessage()), qPrintable(e.text()));
    }
    QCOMPARE(outcome, refused);
    // A control character is the user's to mend and is not reported as a fault of the program. An
    // unreadable value is, and exactly once.
    QCOMPARE(faults.said.size(), refused == u"unread" ? 1 : 0);
    if (!refused.isEmpty()) {
        QCOMPARE(vendorRows(), 1);
        // The query has no WHERE; it relies on the count of one checked just before.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "廠商簡稱" FROM "廠商資料")")).toString(),
                 QStringLiteral("大成"));
        return;
    }
    // The code of the row that holds the tested value, by way: the insert wrote V2, both updates
    // changed V1, and the two ways that wrote a plain row first put it into V3.
    const QString written = QStringList{"V2", "V1", "V3", "V3", "V1"}.at(way);
    QCOMPARE(
        db::scalar(QStringLiteral(R"(SELECT COALESCE("廠商簡稱", '') FROM "廠商資料" WHERE "廠商代號" = ?)"),
                   {written})
            .toString(),
        stored);
}

// A table's name is read as its backend reads it: SQLite finds SYSUSER by its ASCII letters in
// either case, quoted or not; PostgreSQL folds an unquoted name to small letters and keeps a
// quoted one. Where the backend writes SYSUSER, an ESC is refused and a plain text stored;
// where it finds no table, the database refuses the statement itself, nothing judged or written.
void TextRuleTest::aTableIsFoundAsItsBackendReadsItsName_data() {
    QTest::addColumn<int>("way");         // 0 a statement; 1 many rows inserted; 2 many rows updated by key
    QTest::addColumn<QString>("name");    // the statement ({schema}: the backend's own), or the table given
    QTest::addColumn<bool>("postgresql"); // whether PostgreSQL writes SYSUSER; SQLite does by every name
    // Begins with a blank, as it is appended straight to a table name. USER is a reserved word in
    // PostgreSQL, so the column has to be quoted there.
    const QString columns = QStringLiteral(R"( ("ID", "USER") VALUES (?, ?))");
    // clang-format off
    QTest::newRow("quoted as created") << 0 << R"(INSERT INTO "SYSUSER")" + columns << true;
    // PostgreSQL folds this to sysuser, which is not the table created as "SYSUSER". Even the
    // spelling that looks right therefore misses it when unquoted.
    QTest::newRow("unquoted as created") << 0 << "INSERT INTO SYSUSER" + columns << false;
    QTest::newRow("unquoted in small letters") << 0 << "INSERT INTO sysuser" + columns << false;
    QTest::newRow("unquoted in mixed letters") << 0 << "INSERT INTO Sysuser" + columns << false;
    QTest::newRow("quoted in small letters") << 0 << R"(INSERT INTO "sysuser")" + columns << false;
    QTest::newRow("schema-qualified in small letters") << 0 << "INSERT INTO {schema}.sysuser" + columns << false;
    QTest::newRow("an update quoted in mixed letters")
        << 0 << R"(UPDATE "SysUser" SET "USER" = ? WHERE "ID" = ?)" << false;
    // The writers get a bare name rather than a statement. PostgreSQL can reach SYSUSER by it only
    // if the name is sent quoted, so here the letters must match exactly, as in the quoted
    // statements above.
    QTest::newRow("many rows inserted, as created") << 1 << "SYSUSER" << true;
    QTest::newRow("many rows inserted, in small letters") << 1 << "sysuser" << false;
    QTest::newRow("many rows updated by key, as created") << 2 << "SYSUSER" << true;
    QTest::newRow("many rows updated by key, in mixed letters") << 2 << "Sysuser" << false;
    // clang-format on
}

// Tries the same write twice, first with an ESC and then with a plain text. The first shows who
// refuses, the rule or the database; the second shows that the name reaches the table exactly
// where the rule judged it.
void TextRuleTest::aTableIsFoundAsItsBackendReadsItsName() {
    QFETCH(int, way);
    QFETCH(QString, name);
    QFETCH(bool, postgresql);
    const bool sqlite = db::backend() == db::Backend::SQLite;
    name.replace(QStringLiteral("{schema}"), sqlite ? QStringLiteral("main") : QStringLiteral("public"));
    const bool reaches = sqlite || postgresql;
    testsupport::insertRow(QStringLiteral("SYSUSER"), {"ID", "USER"}, QStringList{"PC-1", "李"});
    const auto rowsNow = [] {
        QStringList out;
        QSqlQuery q =
            db::exec(QStringLiteral(R"(SELECT "ID", COALESCE("USER", '') FROM "SYSUSER" ORDER BY 1, 2)"));
        while (q.next())
            out << q.value(0).toString() + u'|' + q.value(1).toString();
        return out;
    };
    const QStringList before = rowsNow();
    // An insert adds PC-2 and an update changes the seeded PC-1. The order of the bound values
    // differs too: the update's SET comes before its WHERE, so the user is bound first.
    const auto write = [&](const QString& user) {
        const bool update = name.startsWith(u"UPDATE") || way == 2;
        const QString id = update ? QStringLiteral("PC-1") : QStringLiteral("PC-2");
        db::Transaction tx;
        switch (way) {
        case 0:
            db::exec(name, update ? QVariantList{user, id} : QVariantList{id, user});
            break;
        case 1: {
            db::RowInserter rows(name, {"ID", "USER"}, {"TEXT", "TEXT"});
            rows.add({id, user});
            rows.finish();
            break;
        }
        case 2:
            db::updateRows(name, QStringLiteral("ID"), {QStringLiteral("USER")}, {{id, user}});
            break;
        }
        tx.commit();
    };
    testsupport::ProgramFaults faults;
    try {
        write(QStringLiteral("王") + QChar(0x1b));
        // Reached only if the write threw nothing, which is wrong for both outcomes: either the
        // rule or the database has to refuse.
        QFAIL("the ESC was written");
    } catch (const db::ControlCharacterRefused& e) {
        QVERIFY2(reaches, "judged as a table the backend does not write");
        // The name reported is the one the table was created with, even where the statement wrote
        // sysuser.
        QCOMPARE(e.table(), QStringLiteral("SYSUSER"));
        QCOMPARE(e.column(), QStringLiteral("USER"));
    } catch (const db::Error& e) {
        QVERIFY2(!reaches, qPrintable(e.text())); // the database finds no such table
    }
    // Neither refusal counts as a fault of the program, not even that of a table the database
    // cannot find.
    QCOMPARE(faults.said, QStringList());
    QCOMPARE(rowsNow(), before);
    const testsupport::WriteOutcome plain = testsupport::tryWrite([&] { write(QStringLiteral("王")); });
    // Both are true or false values, so "not equal" means exactly one holds: the plain text is
    // refused if and only if the table is not reached.
    QVERIFY2(plain.refused != reaches, qPrintable(plain.text));
    QCOMPARE(rowsNow().filter(QStringLiteral("|王")).size(), reaches ? 1 : 0);
}

// A memo's text is a box of lines: Tab and line breaks are stored as typed, a CR alone is not,
// and the one-line column beside it takes none.
void TextRuleTest::columnsOfLinesTakeTheirBreaks() {
    const QString insert =
        QStringLiteral(R"(INSERT INTO "備忘錄" ("代號", "對象", "摘要") VALUES (?, ?, ?))");
    // Holds a CR LF, a Tab and a lone LF. The comparison after reading back shows that none of
    // them is changed on the way, for instance CR LF into LF.
    const QString lines = QStringLiteral("第一行\r\n\t第二行\n末");
    db::exec(insert, {QStringLiteral("M1"), QStringLiteral("王"), lines});
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "摘要" FROM "備忘錄")")).toString(), lines);
    // Returns the column named by the refusal, or an empty text if the row was written, so a
    // missing refusal fails the comparison that follows.
    const auto refused = [&](const QString& code, const QString& to, const QString& text) {
        try {
            db::exec(insert, {code, to, text});
        } catch (const db::ControlCharacterRefused& e) {
            return e.column();
        }
        return QString();
    };
    QCOMPARE(refused(QStringLiteral("M2"), QStringLiteral("王"), QStringLiteral("前\r後")),
             QStringLiteral("摘要"));
    // The break is now in 對象 and 摘要 is plain, so the refusal must name the first of the two. The
    // judgement goes by column, not by table.
    QCOMPARE(refused(QStringLiteral("M3"), QStringLiteral("王\n李"), QStringLiteral("好")),
             QStringLiteral("對象"));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "備忘錄")")).toInt(), 1);
}

// Every shape of a write, sent to the database layer on both backends. A shape the reading
// places is judged: an ESC in a written column is refused naming it, nothing written, and with
// a plain text it runs; an ESC where nothing is written (a WHERE, a join's condition, a
// sub-select's key) is not judged. A shape it cannot place is refused whatever its values
// hold, with the program-error message, and said as a fault; nothing is written.
void TextRuleTest::shapesOfAWrite_data() {
    // The word ESC among the values is a mark. The test swaps it for a text with an escape
    // character on the first run and for a plain text on the second.
    QTest::addColumn<QString>("sql");        // {schema}: the backend's own
    QTest::addColumn<QStringList>("values"); // "ESC": a text holding one
    QTest::addColumn<QString>("refused");    // the column named; "" runs; "unread" refused
    QTest::addColumn<bool>("sqliteOnly");    // judged on both, run on SQLite
    const QString vendor = QStringLiteral(R"("廠商資料" ("廠商代號", "廠商簡稱"))");
    // clang-format off
    QTest::newRow("a leading line comment")
        << "-- 新增\nINSERT INTO " + vendor + " VALUES (?, ?)" << QStringList{"V2", "ESC"} << "廠商簡稱" << false;
    QTest::newRow("a leading block comment")
        << R"(/* 改簡稱 */ UPDATE "廠商資料" SET "廠商簡稱" = ? WHERE "廠商代號" = ?)" << QStringList{"ESC", "V1"}
        << "廠商簡稱" << false;
    QTest::newRow("a comment in the column list")
        << R"(INSERT INTO "廠商資料" ("廠商代號", /* 簡稱 */ "廠商簡稱") VALUES (?, ?))" << QStringList{"V2", "ESC"}
        << "廠商簡稱" << false;
    QTest::newRow("a with before an insert")
        << "WITH s AS (SELECT 'x' AS x) INSERT INTO " + vendor + " SELECT ?, ? FROM s" << QStringList{"V2", "ESC"}
        << "廠商簡稱" << false;
    QTest::newRow("a with before an update")
        << R"(WITH s AS (SELECT 'V1' AS k) UPDATE "廠商資料" SET "廠商簡稱" = ? WHERE "廠商代號" = (SELECT k FROM s))"
        << QStringList{"ESC"} << "廠商簡稱" << false;
    // PostgreSQL has no REPLACE, but the refusal comes before the database sees the statement, so
    // the first half of the test holds there too. Only the plain run is left out.
    QTest::newRow("replace") << "REPLACE INTO " + vendor + " VALUES (?, ?)" << QStringList{"V1", "ESC"}
                             << "廠商簡稱" << true;
    QTest::newRow("insert or replace") << "INSERT OR REPLACE INTO " + vendor + " VALUES (?, ?)"
                                       << QStringList{"V1", "ESC"} << "廠商簡稱" << true;
    QTest::newRow("a schema-qualified table")
        << R"(INSERT INTO {schema}."廠商資料" ("廠商代號", "廠商簡稱") VALUES (?, ?))" << QStringList{"V2", "ESC"}
        << "廠商簡稱" << false;
    QTest::newRow("an update's alias")
        << R"(UPDATE "廠商資料" AS v SET "廠商簡稱" = ? WHERE v."廠商代號" = ?)" << QStringList{"ESC", "V1"}
        << "廠商簡稱" << false;
    QTest::newRow("an insert's alias")
        << R"(INSERT INTO "廠商資料" AS v ("廠商代號", "廠商簡稱") VALUES (?, ?))" << QStringList{"V2", "ESC"}
        << "廠商簡稱" << false;
    // The CAST gives PostgreSQL a type for the bound value. The placeholder must still be found
    // inside it and followed out of the sub-select into the short name.
    QTest::newRow("a sub-select's projected value")
        << "INSERT INTO " + vendor + R"( VALUES (?, (SELECT CAST(? AS TEXT) FROM "廠商資料" WHERE "廠商代號" = ?)))"
        << QStringList{"V2", "ESC", "V1"} << "廠商簡稱" << false;
    // No vendor has the text with the ESC as its code, so the sub-select finds nothing and V2 is
    // stored with a NULL short name. The statement runs, which shows that a key is not judged.
    QTest::newRow("a sub-select's key is not written")
        << "INSERT INTO " + vendor + R"( VALUES (?, (SELECT "廠商簡稱" FROM "廠商資料" WHERE "廠商代號" = ?)))"
        << QStringList{"V2", "ESC"} << "" << false;
    // The seeded V1 has no 廠商全銜, so COALESCE falls through to the bound value. On the plain run
    // that value really is written, which the last check needs.
    QTest::newRow("a sub-select in an update's value")
        << R"(UPDATE "廠商資料" SET "廠商簡稱" = (SELECT COALESCE("廠商全銜", ?) FROM "廠商資料" WHERE "廠商代號" = ?) WHERE "廠商代號" = ?)"
        << QStringList{"ESC", "V1", "V1"} << "廠商簡稱" << false;
    QTest::newRow("the second branch of a union")
        << "INSERT INTO " + vendor + " SELECT ?, ? UNION ALL SELECT ?, ?" << QStringList{"V2", "好", "V3", "ESC"}
        << "廠商簡稱" << false;
    // V1 is already there, so the insert conflicts and the DO UPDATE branch runs. The short name
    // that gets written is the third value, not the 好 offered in the second.
    QTest::newRow("on conflict do update set")
        << "INSERT INTO " + vendor + R"( VALUES (?, ?) ON CONFLICT ("廠商代號") DO UPDATE SET "廠商簡稱" = ?)"
        << QStringList{"V1", "好", "ESC"} << "廠商簡稱" << false;
    // The ESC is only compared: 大成 differs from it, so the join finds V1 and the statement inserts
    // V2 with the short name 大成.
    QTest::newRow("a join's condition is not written")
        << "INSERT INTO " + vendor + R"( SELECT ?, v."廠商簡稱" FROM "廠商資料" v JOIN "廠商資料" w ON w."廠商代號" = v."廠商代號" AND w."廠商簡稱" <> ? WHERE v."廠商代號" = ?)"
        << QStringList{"V2", "ESC", "V1"} << "" << false;
    // No code equals the text with the ESC, so the derived table is empty and no row changes. The
    // test asks only that the statement is not refused.
    QTest::newRow("an update's FROM filtering a derived table")
        << R"(UPDATE "廠商資料" SET "廠商簡稱" = v."廠商全銜" FROM (SELECT * FROM "廠商資料" WHERE "廠商代號" = ?) v WHERE v."廠商代號" = "廠商資料"."廠商代號")"
        << QStringList{"ESC"} << "" << false;
    QTest::newRow("an insert without its columns")
        << R"(INSERT INTO "廠商資料" VALUES (?, ?))" << QStringList{"V2", "好"} << "unread" << false;
    QTest::newRow("an update's FROM carrying values")
        << R"(UPDATE "廠商資料" SET "廠商簡稱" = v.x FROM (SELECT CAST(? AS TEXT) AS x) v WHERE "廠商代號" = ?)"
        << QStringList{"好", "V1"} << "unread" << false;
    QTest::newRow("a derived table an insert reads")
        << "INSERT INTO " + vendor + " SELECT 'V2', v.x FROM (SELECT CAST(? AS TEXT) AS x) v" << QStringList{"好"}
        << "unread" << false;
    QTest::newRow("named placeholders")
        << "INSERT INTO " + vendor + " VALUES (:code, :name)" << QStringList{"V2", "好"} << "unread" << false;
    QTest::newRow("a comment it cannot skip")
        << R"(INSERT INTO "廠商資料" ("廠商代號", /* 代號 /* 簡稱 */ "廠商簡稱") VALUES (?, ?))"
        << QStringList{"V2", "好"} << "unread" << false;
    QTest::newRow("columns set as a row")
        << R"(UPDATE "廠商資料" SET ("廠商簡稱", "廠商全銜") = (?, ?) WHERE "廠商代號" = ?)"
        << QStringList{"好", "好", "V1"} << "unread" << false;
    QTest::newRow("a with carrying values")
        << "WITH s AS (SELECT CAST(? AS TEXT) AS x) INSERT INTO " + vendor + " SELECT 'V2', x FROM s"
        << QStringList{"好"} << "unread" << false;
    QTest::newRow("a with that writes")
        << "WITH s AS (INSERT INTO " + vendor + R"( VALUES (?, ?) RETURNING "廠商代號") SELECT * FROM s)"
        << QStringList{"V2", "好"} << "unread" << false;
    QTest::newRow("a leading comment it cannot skip")
        << "/* /* */ */ INSERT INTO " + vendor + " VALUES (?, ?)" << QStringList{"V2", "好"} << "unread" << false;
    QTest::newRow("a table in brackets after its schema")
        << R"(INSERT INTO {schema}.[廠商資料] ("廠商代號", "廠商簡稱") VALUES (?, ?))" << QStringList{"V2", "好"}
        << "unread" << false;
    QTest::newRow("a table named by Unicode escapes")
        << R"(INSERT INTO U&"廠商資料" ("廠商代號", "廠商簡稱") VALUES (?, ?))" << QStringList{"V2", "好"}
        << "unread" << false;
    QTest::newRow("a merge")
        << R"(MERGE INTO "廠商資料" v USING (SELECT 'V1' AS k) s ON v."廠商代號" = s.k WHEN MATCHED THEN UPDATE SET "廠商簡稱" = ?)"
        << QStringList{"好"} << "unread" << false;
    // clang-format on
}

// Runs each statement with the ESC first and checks who refused it. If the rule named a column, it
// runs the same statement again with a plain text, to show that the value's content and not the
// statement's shape was the reason.
void TextRuleTest::shapesOfAWrite() {
    QFETCH(QString, sql);
    QFETCH(QStringList, values);
    QFETCH(QString, refused);
    QFETCH(bool, sqliteOnly);
    sql.replace(QStringLiteral("{schema}"),
                db::backend() == db::Backend::SQLite ? QStringLiteral("main") : QStringLiteral("public"));
    testsupport::insertRow(QStringLiteral("廠商資料"), kVendorColumns, QStringList{"V1", "大成"});
    // Joins code, short name and full name with bars. The short name is the one field with a bar
    // on both sides, which the last check uses to find it.
    const auto rowsNow = [] {
        QStringList out;
        QSqlQuery q = db::exec(QStringLiteral(
            R"(SELECT "廠商代號", COALESCE("廠商簡稱", ''), COALESCE("廠商全銜", '') FROM "廠商資料" ORDER BY 1)"));
        while (q.next())
            out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
        return out;
    };
    const auto bound = [&](const QString& esc) {
        QVariantList out;
        for (const QString& v : values)
            out << (v == u"ESC" ? esc : v);
        return out;
    };
    const QStringList before = rowsNow();
    const QString withEsc = QStringLiteral("前") + QChar(0x1b) + QStringLiteral("後");
    testsupport::ProgramFaults faults;
    try {
        db::Transaction tx;
        db::exec(sql, bound(withEsc));
        tx.commit();
        QVERIFY2(refused.isEmpty(), "written unjudged");
    } catch (const db::ControlCharacterRefused& e) {
        QCOMPARE(e.column(), refused);
        QCOMPARE(e.table(), QStringLiteral("廠商資料"));
    } catch (const db::Error& e) {
        QVERIFY2(refused == u"unread", qPrintable(e.text()));
        // The whole message is compared: the text about the failed statement, a line break, then
        // the general message for a program error.
        QCOMPARE(e.message(), db::failedStatementMessage(sql) + u'\n' + db::programErrorMessage());
    }
    QCOMPARE(faults.said.size(), refused == u"unread" ? 1 : 0);
    if (!refused.isEmpty()) QCOMPARE(rowsNow(), before);
    // Three cases end here: the statement already ran, it is refused with a plain text too, or
    // this backend does not know its syntax.
    if (refused.isEmpty() || refused == u"unread" || (sqliteOnly && db::backend() != db::Backend::SQLite))
        return;
    // Placed where the column takes a plain text: the shape runs and writes it.
    db::exec(sql, bound(QStringLiteral("好")));
    // A search for |好| matches the middle field alone, so the text must have arrived in the short
    // name and not in the code or the full name.
    QVERIFY2(!rowsNow().filter(QStringLiteral("|好|")).isEmpty(), qPrintable(rowsNow().join(u' ')));
}

// A byte array is a binary column's own value, as the table's declaration says; into any other
// column the rule refuses it as unread (everyWayOfWritingIsJudged).
void TextRuleTest::binaryColumnsAreKnownByTheirDeclaration() {
    // A registry of its own, filled by hand. The declaration alone decides, and no such table has
    // to exist in the database.
    db::SchemaRegistry r;
    // The default of 備註 is a string that looks like a column X of binary type. It must be skipped
    // as text, just as the doubled quote in "說""明" must be read as one.
    r.table(QStringLiteral("圖檔"),
            QStringLiteral(R"(CREATE TABLE "圖檔" ("代號" TEXT PRIMARY KEY, "圖" {BLOB},
        "說""明" {BLOB} NOT NULL, "備註" TEXT DEFAULT '"X" {BLOB}'))"));
    QVERIFY(r.takesBytes(QStringLiteral("圖檔"), QStringLiteral("圖")));
    QVERIFY(r.takesBytes(QStringLiteral("圖檔"), QStringLiteral("說\"明")));
    QVERIFY(!r.takesBytes(QStringLiteral("圖檔"), QStringLiteral("代號")));
    QVERIFY(!r.takesBytes(QStringLiteral("圖檔"), QStringLiteral("X")));
    // 檔 is not registered and is merely the end of 圖檔. An unknown table takes no bytes.
    QVERIFY(!r.takesBytes(QStringLiteral("檔"), QStringLiteral("圖")));
}

// An upgrade step rewrites the rows an older release stored, as it stored them.
void TextRuleTest::rowsAsAnOlderReleaseStoredThem() {
    {
        // The rule is relaxed for as long as this object lives, so the inner braces matter: the
        // same Tab that is stored here is refused once they close.
        const db::StoredRowsRewrite older;
        testsupport::insertRow(QStringLiteral("廠商資料"), kVendorColumns, QStringList{"V1", "大\t成"});
    }
    QCOMPARE(vendorRows(), 1);
    QVERIFY_THROWS_EXCEPTION(
        db::ControlCharacterRefused,
        testsupport::insertRow(QStringLiteral("廠商資料"), kVendorColumns, QStringList{"V2", "大\t成"}));
}

// The column and table are those the copy goes into, while from tells where the text came from.
// The expected message names the source, since that is where the user can mend it.
void TextRuleTest::copiesAreJudgedAsTheirRowTakesThem_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<db::TextPlace>("from");
    QTest::addColumn<QString>("refusal"); // empty: taken
    const db::TextPlace vendor{QStringLiteral("廠商"), QStringLiteral("V1"), 0, QStringLiteral("廠商簡稱")};
    // With no record named and a row number of 2, the message speaks of the second row of the
    // sheet instead of a record and its code.
    const db::TextPlace row{{}, {}, 2, QStringLiteral("說明")};
    QTest::newRow("a record's field") << "廠商資料"
                                      << "廠商簡稱" << QStringLiteral("大\x01成") << vendor
                                      << "廠商「V1」的「廠商簡稱」含有控制字元, 無法儲存!";
    QTest::newRow("a row of the window's sheet")
        << "排程明細"
        << "說明" << QStringLiteral("急\x1b件") << row << "第2列的「說明」含有控制字元, 無法儲存!";
    // Whether a Tab is allowed depends on the target: 對象 takes one line and refuses it, 摘要 in the
    // next row takes lines. The source place is the same for both.
    QTest::newRow("a Tab into a line")
        << "備忘錄"
        << "對象" << QStringLiteral("王\t李") << vendor << "廠商「V1」的「廠商簡稱」含有控制字元, 無法儲存!";
    QTest::newRow("a Tab into lines") << "備忘錄"
                                      << "摘要" << QStringLiteral("王\t李") << vendor << QString();
    QTest::newRow("a plain text") << "廠商資料"
                                  << "廠商簡稱" << QStringLiteral("大成") << vendor << QString();
}

// A copied text is refused as the copy's own column would refuse it, naming where it is mended.
void TextRuleTest::copiesAreJudgedAsTheirRowTakesThem() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(db::TextPlace, from);
    QFETCH(QString, refusal);
    QString refused;
    try {
        db::checkCopiedText(table, column, text, from);
    } catch (const db::CopiedTextRefused& e) {
        refused = e.text();
        // The exception carries the target table although its message names the source.
        QCOMPARE(e.table(), table);
    }
    QCOMPARE(refused, refusal);
}

void TextRuleTest::aMasterIsNamedWhereItHoldsTheCopy_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty: left to the statement's own refusal
    const QString named = QStringLiteral("廠商「V1」的「廠商簡稱」含有控制字元, 無法儲存!");
    QTest::newRow("the master's text") << "V1" << QStringLiteral("大\x01成") << named;
    // Blanks around the code and around the text are ignored when the master is compared, and the
    // message shows the code without them.
    QTest::newRow("the master's text, blanks around") << "V1 " << QStringLiteral(" 大\x01成 ") << named;
    // The text breaks the rule, but the master holds \x01 where this one has \x02. The master is
    // not to blame, so this check stays silent.
    QTest::newRow("another text") << "V1" << QStringLiteral("大\x02成") << QString();
    QTest::newRow("a code no vendor has") << "V9" << QStringLiteral("大\x01成") << QString();
    QTest::newRow("a plain text") << "V1" << QStringLiteral("大成") << QString();
}

// A window's copy of a master's field breaking the rule is the master's only where the master
// holds that very text for the code; any other is the window's own.
void TextRuleTest::aMasterIsNamedWhereItHoldsTheCopy() {
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    {
        // A master with a control character cannot be stored under the rule, so it is planted as
        // an older release's row. The braces end the exception before the check runs.
        const db::StoredRowsRewrite older;
        testsupport::insertRow(QStringLiteral("廠商資料"), kVendorColumns, QStringList{"V1", "大\x01成"});
    }
    QString refused;
    try {
        // The first two arguments are where the copy goes. The rest are the text and the master's
        // table, code and field. The call only checks; no order line is written.
        db::checkMasterCopy(QStringLiteral("訂單明細"), QStringLiteral("廠商簡稱"), text,
                            QStringLiteral("廠商資料"), code, QStringLiteral("廠商簡稱"));
    } catch (const db::CopiedTextRefused& e) {
        refused = e.text();
        QCOMPARE(e.column(), QStringLiteral("廠商簡稱"));
    }
    QCOMPARE(refused, refusal);
}


// For updateRows a row is the key followed by the value; for the inserter it is one value per
// column. Either way two values per row are right.
void TextRuleTest::aRowOfAnotherLengthIsRefused_data() {
    QTest::addColumn<bool>("update"); // else many rows inserted at once
    QTest::addColumn<QVariantList>("first");
    QTest::addColumn<QVariantList>("second");
    const QString esc = QStringLiteral("前\x1b後");
    // Three values and one make four, exactly two rows of two, so counting the total finds nothing
    // wrong. Run together they would read RU1, 好 and RU1, ESC, and the ESC would land in 對象. Each
    // row's own length has to be checked.
    QTest::newRow("update: a value past the columns, then a row short of them")
        << true << QVariantList{"RU1", "好", "RU1"} << QVariantList{esc};
    // Here the total is wrong as well: two values and one make three where four are needed.
    QTest::newRow("update: a row short of its columns") << true << QVariantList{"RU1", "好"} << QVariantList{"RU1"};
    QTest::newRow("insert: a value past the columns, then a row short of them")
        << false << QVariantList{"RU2", "好", "RU3"} << QVariantList{esc};
    QTest::newRow("insert: a row short of its columns") << false << QVariantList{"RU2", "好"} << QVariantList{"RU3"};
}

// A row whose length is not its columns' would bind its values to other columns than were judged
// (an ESC into 對象): refused as the program's fault in every build, nothing written.
void TextRuleTest::aRowOfAnotherLengthIsRefused() {
    QFETCH(bool, update);
    QFETCH(QVariantList, first);
    QFETCH(QVariantList, second);
    const QStringList columns{QStringLiteral("代號"), QStringLiteral("對象")};
    testsupport::insertRow(QStringLiteral("備忘錄"), columns, QStringList{"RU1", "原"});
    const auto rows = [] {
        QStringList out;
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "代號", COALESCE("對象", '') FROM "備忘錄" ORDER BY 1)"));
        while (q.next())
            out << q.value(0).toString() + u'=' + q.value(1).toString();
        return out;
    };
    const QStringList before = rows();
    testsupport::ProgramFaults faults;
    QString refusal;
    try {
        db::Transaction tx;
        if (update) {
            db::updateRows(QStringLiteral("備忘錄"), QStringLiteral("代號"), {QStringLiteral("對象")}, {first, second});
        } else {
            db::RowInserter inserter(QStringLiteral("備忘錄"), columns, {"TEXT", "TEXT"});
            // For the inserter the test leaves open whether add or finish refuses. It asks only
            // that the exception comes before the commit.
            inserter.add(first);
            inserter.add(second);
            inserter.finish();
        }
        tx.commit();
    } catch (const db::Error& e) {
        refusal = e.message();
    }
    // Equal to the general message with nothing in front, unlike a refused exec. An empty refusal,
    // meaning that nothing was thrown, fails here too.
    QCOMPARE(refusal, db::programErrorMessage());
    // One fault is reported even where both rows have the wrong length: the first one ends the
    // write.
    QCOMPARE(faults.said.size(), 1);
    QCOMPARE(rows(), before);
}

// The class has Q_OBJECT in a source file, so the moc output has to be included after it, as the
// last line does; without that the test does not link.
ZANTHE_TEST_CLASS(TextRuleTest)
#include "text_rule_test.moc"
