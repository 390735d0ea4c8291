// The text rule of the database layer: which control characters a column takes, where the
// bound values of a write go, and that every way of writing judges them before it writes.

#include "db/bulk_insert.h"
#include "db/bulk_update.h"
#include "db/db.h"
#include "db/text_rule.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using testsupport::DbTestCase;

Q_DECLARE_METATYPE(db::TextPlace)

class TextRuleTest : public DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void controlCharacters_data();
    void controlCharacters();
    void statementsPlaceTheirValues_data();
    void statementsPlaceTheirValues();
    void everyWayOfWritingIsJudged_data();
    void everyWayOfWritingIsJudged();
    void columnsOfLinesTakeTheirBreaks();
    void rowsAsAnOlderReleaseStoredThem();
    void copiesAreJudgedAsTheirRowTakesThem_data();
    void copiesAreJudgedAsTheirRowTakesThem();
    void aMasterIsNamedWhereItHoldsTheCopy_data();
    void aMasterIsNamedWhereItHoldsTheCopy();
};

void TextRuleTest::controlCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lines");
    QTest::addColumn<bool>("refused");
    const auto with = [](char16_t c) { return QStringLiteral("前") + QChar(c) + QStringLiteral("後"); };
    QTest::newRow("plain text") << QStringLiteral("大成印刷 A-1") << false << false;
    QTest::newRow("NUL") << with(0) << true << true;
    QTest::newRow("ESC") << with(0x1b) << true << true;
    QTest::newRow("BEL") << with(0x07) << true << true;
    QTest::newRow("DEL") << with(0x7f) << true << true;
    QTest::newRow("the last C0, unit separator") << with(0x1f) << true << true;
    QTest::newRow("a blank is no control") << with(0x20) << false << false;
    QTest::newRow("Tab in a line") << with(u'\t') << false << true;
    QTest::newRow("Tab in lines") << with(u'\t') << true << false;
    QTest::newRow("LF in a line") << with(u'\n') << false << true;
    QTest::newRow("LF in lines") << with(u'\n') << true << false;
    QTest::newRow("CR LF in lines") << QStringLiteral("前\r\n後\r\n") << true << false;
    QTest::newRow("a CR alone in lines") << with(u'\r') << true << true;
    QTest::newRow("a CR ending lines") << QStringLiteral("前\r") << true << true;
    QTest::newRow("CR CR LF in lines") << QStringLiteral("前\r\r\n後") << true << true;
}

void TextRuleTest::controlCharacters() {
    QFETCH(QString, text);
    QFETCH(bool, lines);
    QFETCH(bool, refused);
    QCOMPARE(db::HasControlCharacter(text, lines), refused);
}

void TextRuleTest::statementsPlaceTheirValues_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns"); // per placeholder; "" where nothing is written
    QTest::addColumn<bool>("understood");
    QTest::newRow("insert") << R"(INSERT INTO "廠商資料" ("廠商代號", "廠商簡稱") VALUES (?, ?))"
                            << "廠商資料" << QStringList{"廠商代號", "廠商簡稱"} << true;
    QTest::newRow("insert of many rows, a literal among them")
        << R"(INSERT INTO t (a, "b", c) VALUES (?, 'N', ?), (?, '?', ?))"
        << "t" << QStringList{"a", "c", "a", "c"} << true;
    QTest::newRow("a value inside an expression")
        << R"(INSERT INTO t ("a", "b") VALUES (COALESCE(?, ''), TRIM(?) || 'x'))"
        << "t" << QStringList{"a", "b"} << true;
    QTest::newRow("a sub-select reads, it does not write")
        << R"(INSERT INTO t ("a", "b") VALUES ((SELECT x FROM u WHERE y = ?), ?))"
        << "t" << QStringList{"", "b"} << true;
    QTest::newRow("insert from a select")
        << R"(INSERT INTO "t" ("a", "b") SELECT ?, "x" FROM u WHERE "y" = ? AND z IN (SELECT w FROM v WHERE q = ?))"
        << "t" << QStringList{"a", "", ""} << true;
    QTest::newRow("update and its where")
        << R"(UPDATE "訂單作業" SET "印件名稱1" = ?, "備註" = "備註" || ? WHERE "訂單單號" = ?)"
        << "訂單作業" << QStringList{"印件名稱1", "備註", ""} << true;
    QTest::newRow("update by a sub-select")
        << R"(UPDATE t SET a = (SELECT b FROM u WHERE c = ?), d = ? WHERE k = ?)"
        << "t" << QStringList{"", "d", ""} << true;
    QTest::newRow("update from a list of values")
        << R"(UPDATE t SET "a" = v.column2 FROM (VALUES (?, ?)) AS v WHERE t."k" = v.column1 AND t."k" IN (?))"
        << "t" << QStringList{"", "", ""} << true;
    QTest::newRow("a name with a quote in it") << R"(UPDATE "a""b" SET "c""d" = ? WHERE "e" = ?)"
                                               << R"(a"b)" << QStringList{R"(c"d)", ""} << true;
    QTest::newRow("an insert without its columns") << R"(INSERT INTO t VALUES (?, ?))"
                                                   << "t" << QStringList{} << false;
    QTest::newRow("more values than columns") << R"(INSERT INTO t (a) VALUES (?, ?))"
                                              << "t" << QStringList{} << false;
}

void TextRuleTest::statementsPlaceTheirValues() {
    QFETCH(QString, sql);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(bool, understood);
    const db::WrittenColumns w = db::writtenColumns(sql);
    QVERIFY(w.write);
    QCOMPARE(w.understood, understood);
    QCOMPARE(w.table, table);
    if (!understood) return;
    QCOMPARE(QStringList(w.columnOfValue.begin(), w.columnOfValue.end()), columns);
}

namespace {
const QStringList kVendorColumns{QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱")};
int vendorRows() {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "廠商資料")")).toInt();
}
} // namespace

void TextRuleTest::everyWayOfWritingIsJudged_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("an insert") << 0;
    QTest::newRow("an update") << 1;
    QTest::newRow("a statement kept for reuse") << 2;
    QTest::newRow("many rows inserted at once") << 3;
    QTest::newRow("many rows updated by key") << 4;
}

// Each refuses a NUL naming the column, before anything of the statement is written, on
// both backends (PostgreSQL would refuse the NUL in words of its own).
void TextRuleTest::everyWayOfWritingIsJudged() {
    QFETCH(int, way);
    testsupport::insertRow(QStringLiteral("廠商資料"), kVendorColumns, QStringList{"V1", "大成"});
    const QString bad = QStringLiteral("前") + QChar(0) + QStringLiteral("後");
    const QString insert = QStringLiteral(R"(INSERT INTO "廠商資料" ("廠商代號", "廠商簡稱") VALUES (?, ?))");
    try {
        db::Transaction tx;
        switch (way) {
        case 0:
            db::exec(insert, {QStringLiteral("V2"), bad});
            break;
        case 1:
            db::exec(QStringLiteral(R"(UPDATE "廠商資料" SET "廠商簡稱" = ? WHERE "廠商代號" = ?)"),
                     {bad, "V1"});
            break;
        case 2: {
            const db::ReusePrepared reuse;
            db::exec(insert, {QStringLiteral("V2"), QStringLiteral("好")});
            db::exec(insert, {QStringLiteral("V3"), bad});
            break;
        }
        case 3: {
            db::RowInserter rows(QStringLiteral("廠商資料"), kVendorColumns, {"TEXT", "TEXT"});
            rows.add({QStringLiteral("V2"), QStringLiteral("好")});
            rows.add({QStringLiteral("V3"), bad});
            rows.finish();
            break;
        }
        case 4:
            db::updateRows(QStringLiteral("廠商資料"), QStringLiteral("廠商代號"),
                           {QStringLiteral("廠商簡稱")}, {{QStringLiteral("V1"), bad}});
            break;
        }
        tx.commit();
        QFAIL("the NUL was written");
    } catch (const db::ControlCharacterRefused& e) {
        QCOMPARE(e.text(), QStringLiteral("「廠商簡稱」含有控制字元, 無法儲存!"));
        QCOMPARE(e.table(), QStringLiteral("廠商資料"));
    }
    QCOMPARE(vendorRows(), 1);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "廠商簡稱" FROM "廠商資料")")).toString(),
             QStringLiteral("大成"));
}

// A memo's text is a box of lines: Tab and line breaks are stored as typed, a CR alone is not,
// and the one-line column beside it takes none.
void TextRuleTest::columnsOfLinesTakeTheirBreaks() {
    const QString insert =
        QStringLiteral(R"(INSERT INTO "備忘錄" ("代號", "對象", "摘要") VALUES (?, ?, ?))");
    const QString lines = QStringLiteral("第一行\r\n\t第二行\n末");
    db::exec(insert, {QStringLiteral("M1"), QStringLiteral("王"), lines});
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "摘要" FROM "備忘錄")")).toString(), lines);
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
    QCOMPARE(refused(QStringLiteral("M3"), QStringLiteral("王\n李"), QStringLiteral("好")),
             QStringLiteral("對象"));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "備忘錄")")).toInt(), 1);
}

// An upgrade step rewrites the rows an older release stored, as it stored them.
void TextRuleTest::rowsAsAnOlderReleaseStoredThem() {
    {
        const db::StoredRowsRewrite older;
        testsupport::insertRow(QStringLiteral("廠商資料"), kVendorColumns, QStringList{"V1", "大\t成"});
    }
    QCOMPARE(vendorRows(), 1);
    QVERIFY_THROWS_EXCEPTION(
        db::ControlCharacterRefused,
        testsupport::insertRow(QStringLiteral("廠商資料"), kVendorColumns, QStringList{"V2", "大\t成"}));
}

void TextRuleTest::copiesAreJudgedAsTheirRowTakesThem_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<db::TextPlace>("from");
    QTest::addColumn<QString>("refusal"); // empty: taken
    const db::TextPlace vendor{QStringLiteral("廠商"), QStringLiteral("V1"), 0, QStringLiteral("廠商簡稱")};
    const db::TextPlace row{{}, {}, 2, QStringLiteral("說明")};
    QTest::newRow("a record's field") << "廠商資料"
                                      << "廠商簡稱" << QStringLiteral("大\x01成") << vendor
                                      << "廠商「V1」的「廠商簡稱」含有控制字元, 無法儲存!";
    QTest::newRow("a row of the window's sheet")
        << "排程明細"
        << "說明" << QStringLiteral("急\x1b件") << row << "第2列的「說明」含有控制字元, 無法儲存!";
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
    QTest::newRow("the master's text, blanks around") << "V1 " << QStringLiteral(" 大\x01成 ") << named;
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
        const db::StoredRowsRewrite older;
        testsupport::insertRow(QStringLiteral("廠商資料"), kVendorColumns, QStringList{"V1", "大\x01成"});
    }
    QString refused;
    try {
        db::checkMasterCopy(QStringLiteral("訂單明細"), QStringLiteral("廠商簡稱"), text,
                            QStringLiteral("廠商資料"), code, QStringLiteral("廠商簡稱"));
    } catch (const db::CopiedTextRefused& e) {
        refused = e.text();
        QCOMPARE(e.column(), QStringLiteral("廠商簡稱"));
    }
    QCOMPARE(refused, refusal);
}

ZANTHE_TEST_CLASS(TextRuleTest)
#include "text_rule_test.moc"
