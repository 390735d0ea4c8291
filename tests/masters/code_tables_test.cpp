// The code tables' store: proposals, checks, writes, lists and roster selections,
// and the one-row remark defaults.

#include "db/db.h"
#include "master_rows.h"
#include "masters/bank_store.h"
#include "masters/phrase_store.h"
#include "masters/product_store.h"
#include "masters/remark_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace masters;
using namespace testsupport;

namespace {

// Lets data rows name a table by a short word. Any word other than the two tested falls through to
// the phrase table, so a misspelt name would silently test phrases.
const MasterDescription& tableNamed(const QString& name) {
    if (name == u"bank") return BankTable();
    if (name == u"product") return ProductTable();
    return PhraseTable();
}

// Inserts rows of key only (other fields filled so required ones hold something).
void insertCodes(const MasterDescription& def, const QStringList& codes) {
    for (const QString& c : codes) {
        QStringList values;
        // Values follow the order of the description's fields, the order insertValues is given
        // elsewhere. Number fields get 0 because an x is no number.
        for (const MasterField& f : def.fields)
            values << (f.column == def.keyColumn     ? c
                       : f.kind == FieldKind::Number ? QStringLiteral("0")
                                                     : QStringLiteral("x"));
        // Field 1 of the product table is the date, where the filler x would not do; it may stay
        // empty.
        if (def.table == u"品名資料") values[1] = QString();
        insertValues(def, values);
    }
}

// A table name cannot be bound as a parameter, so it is quoted and placed into the statement text.
int rowCount(const QString& table) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(table))).toInt();
}

QStringList column(const db::ListRows& rows, int c) {
    QStringList out;
    for (const auto& r : rows.rows)
        out << r.value(c).toString();
    return out;
}

} // namespace

// Works through the functions that the bank, product and phrase tables share, each steered by the
// table's description. Data rows pass a table name that tableNamed turns into that description, so
// one test body covers several tables. Rows are mostly written and read back through the
// insertValues, updateValues and readValues helpers.
class CodeTableStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void proposal_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("expected");
        // A proposal is the highest code plus one, keeping prefix and zero padding: B099 gives
        // B100. An empty text means that there is nothing to propose. Bank codes start at 0001 in
        // an empty table, while product codes have no starting value.
        QTest::newRow("bank empty") << "bank" << QStringList{} << "0001";
        QTest::newRow("bank 0009") << "bank" << QStringList{"0001", "0009"} << "0010";
        // Ordered as text, 9 would count as the highest and the proposal would be 10, which is
        // already taken.
        QTest::newRow("bank 9 and 10 by number") << "bank" << QStringList{"9", "10"} << "11";
        QTest::newRow("bank B099") << "bank" << QStringList{"B099"} << "B100";
        // A code with a letter prefix ranks above a purely numeric one, so A001 is continued
        // although 9999 is the larger number.
        QTest::newRow("bank letter prefix highest") << "bank" << QStringList{"9999", "A001"} << "A002";
        // The next number would need a fifth digit, which a bank code has no room for. A product
        // code may grow, as 99 to 100 shows further down.
        QTest::newRow("bank 9999 does not fit") << "bank" << QStringList{"1000", "9999"} << "";
        QTest::newRow("bank no digits") << "bank" << QStringList{"ABCD"} << "";
        QTest::newRow("product empty") << "product" << QStringList{} << "";
        QTest::newRow("product A0099") << "product" << QStringList{"A0099"} << "A0100";
        QTest::newRow("product 99") << "product" << QStringList{"99"} << "100";
        QTest::newRow("product P12") << "product" << QStringList{"P12"} << "P13";
        QTest::newRow("product 0999") << "product" << QStringList{"0999"} << "1000";
        QTest::newRow("product 9 and 10") << "product" << QStringList{"9", "10"} << "11";
        // Without digits to count up, a product code gets a 1 appended; the bank's ABCD above is
        // already four characters long and yields nothing.
        QTest::newRow("product AB") << "product" << QStringList{"AB"} << "AB1";
    }
    void proposal() {
        QFETCH(QString, table);
        QFETCH(QStringList, codes);
        QFETCH(QString, expected);
        insertCodes(tableNamed(table), codes);
        QCOMPARE(proposeMasterCode(tableNamed(table)), expected);
    }

    void phraseProposal_data() {
        QTest::addColumn<QStringList>("rows"); // code|category
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("expected");
        // Each category has its own serial behind its letter, so B-003 does not count for A and
        // the first code is A-001.
        QTest::newRow("none yet") << QStringList{"B-003|B-版別"} << "A-印名"
                                  << "A-001";
        QTest::newRow("J-009") << QStringList{"J-001|J-車別", "J-009|J-車別"} << "J-車別"
                               << "J-010";
        // Gaps are not filled: after A-001 and A-017 comes A-018, not A-002.
        QTest::newRow("typed by hand") << QStringList{"A-001|A-印名", "A-017|A-印名"} << "A-印名"
                                       << "A-018";
        // Compared as text, K-99 would beat K-100 and lead to K-100 again. The serial is compared
        // as a number.
        QTest::newRow("number not text") << QStringList{"K-99|K-項目", "K-100|K-項目"} << "K-項目"
                                         << "K-101";
        // Three digits are the limit, so a category that has reached 999 gets no proposal.
        QTest::newRow("X-999 full") << QStringList{"Q-999|Q-罐頭簡訊"} << "Q-罐頭簡訊"
                                    << "";
        QTest::newRow("no category") << QStringList{} << ""
                                     << "";
    }
    void phraseProposal() {
        QFETCH(QStringList, rows);
        QFETCH(QString, category);
        QFETCH(QString, expected);
        for (const QString& r : rows)
            insertValues(PhraseTable(),
                           {r.section('|', 1, 1), r.section('|', 0, 0), QStringLiteral("x"), {}});
        QCOMPARE(NextPhraseCode(category), expected);
    }

    // A proposal another station took meanwhile is drawn again inside the save.
    void takenProposalDrawnAgain_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("saved");
        QTest::newRow("bank") << "bank" << QStringList{"0002", "台銀", ""} << "0003";
        QTest::newRow("phrase of its category") << "phrase" << QStringList{"A-印名", "A-002", "月曆", ""} << "A-003";
    }
    void takenProposalDrawnAgain() {
        QFETCH(QString, table);
        QFETCH(QStringList, values);
        QFETCH(QString, saved);
        const MasterDescription& d = tableNamed(table);
        insertValues(d, values);
        // X is free in the table, so a save that kept the given key would store X. Getting the
        // next serial shows that the code was drawn again during the save.
        values[d.indexOf(d.keyColumn)] = QStringLiteral("X");
        // For the phrase case this is bait: drawing across all categories could continue from
        // B-009, whereas A-002 has to lead to A-003.
        insertValues(PhraseTable(), {"B-版別", "B-009", "x", ""}); // another category's serial
        MasterRecord stored;
        // The options mark the code as a proposal and name the record that receives what was
        // stored. An empty result means no refusal; the caller learns the final code from that
        // record.
        QVERIFY(!saveMaster(d, d.record(values), {}, {nullptr, true, &stored}));
        QCOMPARE(stored.value(d.keyColumn), saved);
    }

    void phraseCategories() {
        // Seventeen entries match the letters A to Q, one letter to a category.
        QCOMPARE(PhraseCategories().size(), 17);
        QCOMPARE(PhraseCategories().first(), QString("A-印名"));
        QCOMPARE(PhraseCategories().last(), QString("Q-罐頭簡訊"));
    }

    void check_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("warning");
        QTest::newRow("bank ok, no account") << "bank" << QStringList{"0001", "台銀", ""} << "" << false;
        // Two spaces count as blank. The message names both required fields whichever of them is
        // missing.
        QTest::newRow("bank blank name") << "bank" << QStringList{"0001", "  ", "1"}
                                         << "「銀行代號」、「銀行名稱」欄位不可為空白!" << false;
        QTest::newRow("bank no code")
            << "bank" << QStringList{"", "台銀", "1"} << "「銀行代號」、「銀行名稱」欄位不可為空白!" << false;
        QTest::newRow("phrase no category")
            << "phrase" << QStringList{"", "A-001", "", ""} << "「代號」、「類別」欄位不可為空白!" << false;
        QTest::newRow("phrase empty content ok")
            << "phrase" << QStringList{"A-印名", "A-001", "", ""} << "" << false;
        QTest::newRow("product no name") << "product" << QStringList{"P1", "", "", "1", ""}
                                         << "「品名代號」、「發票品名」欄位不可為空白!" << false;
        // Month 13 and day 40 cannot exist. This is the one case here flagged as a warning; blank
        // required fields are plain refusals.
        QTest::newRow("product bad date") << "product" << QStringList{"P1", "1041340", "紙", "1", ""}
                                          << "「建檔日期」日期輸入錯誤!" << true;
        QTest::newRow("product empty date ok")
            << "product" << QStringList{"P1", "", "紙", "", ""} << "" << false;
    }
    void check() {
        QFETCH(QString, table);
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        QFETCH(bool, warning);
        const MasterDescription& d = tableNamed(table);
        const std::optional<Refusal> p = checkMaster(d, d.record(values));
        // No refusal becomes a null string, which Qt treats as equal to the empty text of the
        // passing rows.
        QCOMPARE(p ? p->message : QString(), message);
        QCOMPARE(p ? p->warning : false, warning);
    }

    // An edit rewrites the row it read, also its key; it never adds a row.
    void editUpdatesTheRow() {
        insertValues(BankTable(), {"0001", " 台灣銀行 ", "111"});
        insertValues(BankTable(), {"0002", "土地銀行", "222"});
        // The second argument is the key as it was read, which finds the row; the new key comes
        // with the values. A blank account of two spaces is stored as empty text.
        updateValues(BankTable(), "0001", {"0005", "台灣銀行館前", "  "});
        QCOMPARE(masterCodes(BankTable()), (QStringList{"0002", "0005"}));
        QStringList v;
        QVERIFY(readValues(BankTable(), "0005", v));
        QCOMPARE(v, (QStringList{"0005", "台灣銀行館前", ""}));
    }

    void editOfAGoneRowWritesNothing() {
        insertValues(BankTable(), {"0002", "土地銀行", "222"});
        // An update that hits no row must raise an error, otherwise the user would believe the
        // edit was saved. QFAIL leaves the test at once if nothing is thrown.
        try {
            updateValues(BankTable(), "0001", {"0001", "台灣銀行", "111"});
            QFAIL("no error");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), RowGoneMessage());
        }
        // The failed edit must not fall back to inserting 0001.
        QCOMPARE(masterCodes(BankTable()), QStringList{"0002"});
    }

    void editToATakenKeyKeepsBoth() {
        insertValues(PhraseTable(), {"A-印名", "A-001", "月曆", ""});
        insertValues(PhraseTable(), {"A-印名", "A-002", "桌曆", ""});
        try {
            // Moves A-002 onto the key of A-001. The database has to report the clash as a
            // duplicate key, so that callers can tell it from other errors.
            updateValues(PhraseTable(), "A-002", {"A-印名", "A-001", "桌曆", ""});
            QFAIL("no error");
        } catch (const db::Error& e) {
            QVERIFY(db::isDuplicateKey(e));
        }
        QStringList v;
        // Reads both rows after the failed save: neither content may have changed, and the
        // connection must still answer queries.
        QVERIFY(readValues(PhraseTable(), "A-002", v));
        QCOMPARE(v.at(2), QString("桌曆"));
        QVERIFY(readValues(PhraseTable(), "A-001", v));
        QCOMPARE(v.at(2), QString("月曆"));
    }

    void oddPhraseCategoryReads() {
        // Z lies beyond the last listed category, Q, yet such a row must still be readable and
        // editable.
        insertValues(PhraseTable(), {"Z-其他", "Z-001", "雜項", ""});
        QStringList v;
        QVERIFY(readValues(PhraseTable(), "Z-001", v));
        QCOMPARE(v.first(), QString("Z-其他"));
        // Changing the category leaves the code alone: the row becomes M-收支 but is still found
        // under Z-001.
        updateValues(PhraseTable(), "Z-001", {"M-收支", "Z-001", "雜項", ""});
        QVERIFY(readValues(PhraseTable(), "Z-001", v));
        QCOMPARE(v.first(), QString("M-收支"));
    }

    void price_data() {
        QTest::addColumn<QString>("typed");
        // The text read back after saving; a null string marks input that must be refused. Empty
        // input is not refused but stored as 0, so null and empty have to stay distinct here.
        QTest::addColumn<QString>("shown");
        QTest::newRow("12.50") << "12.50"
                               << "12.5";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("large") << "1234567"
                               << "1234567";
        // Refused, nothing stored: no number, or a minus the box does not take.
        QTest::newRow("lone point") << "." << QString();
        QTest::newRow("unit after") << "12元" << QString();
        QTest::newRow("negative") << "-5" << QString();
    }
    void price() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const std::optional<Refusal> refusal =
            saveMaster(ProductTable(), ProductTable().record({"P1", "", "紙袋", typed, ""}), {});
        QStringList v;
        if (shown.isNull()) {
            QVERIFY(refusal);
            QCOMPARE(refusal->field, QStringLiteral("單價"));
            QVERIFY(refusal->message.startsWith(QStringLiteral("「單價」")));
            // The refusal has to come before any write, so P1 must not be found afterwards.
            QVERIFY(!readValues(ProductTable(), "P1", v));
            // The checks below belong to accepted prices and would fail for a refused one.
            return;
        }
        QVERIFY(!refusal);
        QVERIFY(readValues(ProductTable(), "P1", v));
        QCOMPARE(v.at(3), shown);
    }

    void deleteRemovesOnlyThatRow() {
        insertCodes(ProductTable(), {"A1", "A2", "A3"});
        removeMaster(ProductTable(), "A2");
        QCOMPARE(masterCodes(ProductTable()), (QStringList{"A1", "A3"}));
        // Removing a middle row leaves the last key in place. Once the table is empty, the last
        // key is an empty text and not an error.
        QCOMPARE(db::lastKey(masterRecordOrder(ProductTable())), QString("A3"));
        removeMaster(ProductTable(), "A1");
        removeMaster(ProductTable(), "A3");
        QCOMPARE(db::lastKey(masterRecordOrder(ProductTable())), QString());
    }

    void query_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        // The condition number picks the field and the way of matching. Bank code 0010 is a hit
        // because 01 stands in its middle; 3000 is not.
        QTest::newRow("bank code contains") << "bank" << 0 << "01" << QStringList{"0010", "0011", "2001"};
        QTest::newRow("bank empty lists all")
            << "bank" << 0 << "" << QStringList{"0010", "0011", "2001", "3000"};
        QTest::newRow("bank name") << "bank" << 1 << "土地" << QStringList{"3000"};
        // The percent sign is looked for as a character. Taken as a LIKE wildcard it would match
        // all four banks.
        QTest::newRow("bank percent literal") << "bank" << 1 << "%" << QStringList{};
        // Category and code of a phrase match from the start, while the content below matches
        // anywhere.
        QTest::newRow("phrase category prefix") << "phrase" << 0 << "A-" << QStringList{"A-001", "A-002"};
        QTest::newRow("phrase code prefix") << "phrase" << 1 << "J" << QStringList{"J-001"};
        QTest::newRow("phrase content anywhere") << "phrase" << 2 << "曆" << QStringList{"A-001", "A-002"};
    }
    void query() {
        QFETCH(QString, table);
        QFETCH(int, condition);
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        // Inserted out of order on purpose, so the expected keys also prove the sorting.
        for (const char* c : {"3000", "0010", "2001", "0011"})
            insertValues(BankTable(), {c, QString(c) == "3000" ? "土地銀行" : "台灣銀行", "1"});
        insertValues(PhraseTable(), {"A-印名", "A-002", "桌曆", ""});
        insertValues(PhraseTable(), {"A-印名", "A-001", "月曆", ""});
        insertValues(PhraseTable(), {"J-車別", "J-001", "海德堡", ""});
        const db::ListRows rows = queryMasters(tableNamed(table), condition, text);
        // The key is repeated as the last column, named H plus the key column, and the keys below
        // are read from there.
        QCOMPARE(rows.columns.last(), "H" + tableNamed(table).keyColumn);
        QCOMPARE(column(rows, int(rows.columns.size()) - 1), keys);
    }

    void rosterRange_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("count");
        QTest::newRow("this record") << "-8"
                                     << "0009" << 1;
        QTest::newRow("all") << "-9"
                             << "" << 3;
        // The bounds need not exist as codes: 0002 to 0010 takes in 0009 and 0010. A reversed
        // range is simply empty, not swapped.
        QTest::newRow("range") << "0002"
                               << "0010" << 2;
        QTest::newRow("reversed") << "0010"
                                  << "0001" << 0;
        // The quote has to reach the database as data. Pasted into the statement it would end the
        // literal and cause an error instead of zero hits.
        QTest::newRow("quote in code") << "-8"
                                       << "0'1" << 0;
    }
    void rosterRange() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, count);
        insertCodes(BankTable(), {"0001", "0009", "0010"});
        // The count and the selection are separate calls and must agree for each range, which is
        // why both are held against the same number.
        QCOMPARE(TableRosterCount(BankTable(), from, to), count);
        const RosterSelect s = TableRosterSelect(BankTable(), from, to);
        QSqlQuery r = db::exec(s.sql, s.args);
        // Rows are counted by stepping through them, since QSqlQuery::size() returns -1 with
        // drivers that cannot report a size.
        int n = 0;
        while (r.next())
            ++n;
        QCOMPARE(n, count);
    }
};

// Both remark tables are meant to hold one row, which a save replaces. The two differ in trimming:
// a footer line keeps its leading spaces as indentation, while the default remark loses spaces on
// both sides.
class RemarkStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void footerEmptyTable() { QCOMPARE(LoadFooterRemarks(), (QStringList{"", "", ""})); }

    void footerSaveKeepsOneRow() {
        db::execRaw(QStringLiteral(R"(INSERT INTO "表尾備註預設" VALUES ('a', 'b', 'c'))"));
        // A second row breaks the one-row rule beforehand, so the save has to clear out all old
        // rows and not just update one.
        db::execRaw(QStringLiteral(R"(INSERT INTO "表尾備註預設" VALUES ('d', 'e', 'f'))"));
        SaveFooterRemarks({"  第一行  ", "", "第三行 "});
        QCOMPARE(rowCount("表尾備註預設"), 1);
        QCOMPARE(LoadFooterRemarks(), (QStringList{"  第一行", "", "第三行"}));
        // Saving blanks still leaves a row behind; it does not empty the table.
        SaveFooterRemarks({"", "", ""});
        QCOMPARE(rowCount("表尾備註預設"), 1);
        QCOMPARE(LoadFooterRemarks(), (QStringList{"", "", ""}));
    }

    void defaultRemark() {
        // Loading before anything was saved gives an empty text, not an error.
        QCOMPARE(LoadDefaultRemark(), QString());
        SaveDefaultRemark("  第一次  ");
        SaveDefaultRemark("  本報價有效期限三十天  ");
        // The second save replaces the first, so the later text is what loads.
        QCOMPARE(rowCount("備註預設值"), 1);
        QCOMPARE(LoadDefaultRemark(), QString("本報價有效期限三十天"));
    }
};

ZANTHE_TEST_CLASS(CodeTableStoreTest)
ZANTHE_TEST_CLASS(RemarkStoreTest)

#include "code_tables_test.moc"
