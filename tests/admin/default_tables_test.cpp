// The default tables of a new database and the default-table imports.

#include "admin/default_tables.h"
#include "admin/default_tables_store.h"
#include "db/db.h"
#include "db/text_rule.h"
#include "testdb.h"
#include "testmain.h"

#include <QMap>
#include <QSqlRecord>
#include <QTest>

using namespace admin;
using testsupport::insertRow;

namespace {

// code → name, as the postings and statements write them.
QMap<QString, QString> chart() {
    // A code that came twice would keep the name read last, because insert replaces the earlier
    // entry.
    QMap<QString, QString> out;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "會計科目", "科目名稱" FROM "會計科目資料")"));
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toString());
    return out;
}

// Flattens a query into one text per row with the cells joined by |, so whole tables compare in
// one step: 00077 and old give 00077|old. NULL and empty text look the same here. The list follows
// the row order of the query, so a query that returns several rows needs an ORDER BY.
QStringList rows(const QString& sql) {
    QStringList out;
    QSqlQuery q = db::exec(sql);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join(u'|');
    }
    return out;
}

// %1 takes a table name already in quotes, which lets one text read both the live and the default
// table. Sorting by code lines the two lists up row by row.
const QString kChartRows = QStringLiteral(
    R"(SELECT "會計科目", "科目名稱", "分類代號", "科目分類", "借貸" FROM %1 ORDER BY "會計科目")");
const QString kClassRows = QStringLiteral(R"(SELECT "分類代號", "分類說明" FROM %1 ORDER BY "分類代號")");

} // namespace

// Looks at the chart as a new database holds it, before any import. The codes that postings rely
// on must exist, the classes must fit the codes, and the live tables must equal the default ones.
class DefaultChartTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void postedAccountsPresent_data();
    void postedAccountsPresent();
    void classesFollowTheStatementRule();
    void liveChartIsTheDefaultChart();
};

void DefaultChartTest::postedAccountsPresent_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name"); // empty: any name
    // The codes are plain ASCII and serve as row names too; the names are UTF-16 literals, hence
    // the two different conversions in the loop below.
    const std::pair<const char*, const char16_t*> accounts[] = {
        // sales, contract jobs, receipts, payments, cheque cashing, pay runs
        {"1101", u"現金"},
        {"1102", u""},
        {"1201", u"應收帳款"},
        {"1202", u"應收票據"},
        {"1301", u"進項稅額"},
        {"2201", u"應付帳款"},
        {"2203", u"應付票據"},
        {"2301", u"銷項稅額"},
        {"4101", u"銷貨收入"},
        {"4102", u"銷貨退回折讓"},
        {"5201", u"進貨"},
        {"5202", u"進貨退出折讓"},
        {"6201", u"薪資"},
        // fixed accounts the statements print under
        {"3211", u"累積盈虧"},
        {"3213", u"本期損益"},
        {"5203", u""},
    };
    for (const auto& [code, name] : accounts)
        QTest::newRow(code) << QString::fromLatin1(code) << QString::fromUtf16(name);
}

void DefaultChartTest::postedAccountsPresent() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    const auto live = chart();
    // Presence is checked first because value() returns an empty text for a missing code, which
    // would look like an account without a name.
    QVERIFY2(live.contains(code), qPrintable(code));
    QVERIFY(!live.value(code).isEmpty());
    if (!name.isEmpty()) QCOMPARE(live.value(code), name);
}

void DefaultChartTest::classesFollowTheStatementRule() {
    // The LEFT JOIN keeps accounts whose class row is missing, so they arrive with a NULL
    // description and fail by code below. An inner join would drop them from the loop.
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT a."會計科目", a."分類代號", a."科目分類", c."分類說明", a."借貸"
        FROM "會計科目資料" a LEFT JOIN "科目分類資料" c ON c."分類代號" = a."分類代號")"));
    int n = 0;
    while (q.next()) {
        ++n;
        // The expected class is the first digit followed by 1: 1101 belongs to 11, 5203 to 51.
        const QString code = q.value(0).toString(), cls = q.value(1).toString();
        // Balance-sheet classes by their first digit, profit classes 41 … 81 whole.
        QCOMPARE(cls, code.left(1) + QStringLiteral("1"));
        QVERIFY2(!q.value(3).isNull(), qPrintable(code + QStringLiteral(" has no class row")));
        // The account row carries its own copy of the class description, and the copy must agree
        // with the class table.
        QCOMPARE(q.value(2).toString(), q.value(3).toString());
        QVERIFY(q.value(4).toString() == QStringLiteral("借方") ||
                q.value(4).toString() == QStringLiteral("貸方"));
    }
    // Without this count an empty chart would pass, since the loop would have checked nothing. It
    // also catches an account that the join returned twice because its class code was repeated.
    QCOMPARE(n, int(DefaultChartOfAccounts().size()));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "分類說明" FROM "科目分類資料" WHERE "分類代號" = '31')"))
                 .toString(),
             QStringLiteral("股東權益"));
    // Each profit class must be there exactly once; a missing and a doubled row both fail.
    for (const char* profit : {"41", "51", "61", "71", "81"})
        QVERIFY(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "科目分類資料" WHERE "分類代號" = ?)"),
                           {QString::fromLatin1(profit)})
                    .toInt() == 1);
}

void DefaultChartTest::liveChartIsTheDefaultChart() {
    QCOMPARE(rows(kChartRows.arg(QStringLiteral("\"會計科目資料\""))),
             rows(kChartRows.arg(QStringLiteral("\"會計科目預設值\""))));
    QCOMPARE(rows(kClassRows.arg(QStringLiteral("\"科目分類資料\""))),
             rows(kClassRows.arg(QStringLiteral("\"科目分類預設值\""))));
}

// Changes live and default rows, runs an import and reads the live tables. The chart import copies
// 會計科目預設值 and 科目分類預設值; the cutting import copies 開數計算系統_預設 and 開數計算系統_預設1 and cleans the values on
// the way.
class DataImportStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void chartImportReplacesBothTables();
    void chartImportRollsBackOnFailure();
    void cuttingTablesRenumberedAndRead();
    void emptyDefaultsEmptyTheTables();
    void controlCharacterInADefaultStopsTheImport();
};

// Puts the live chart out of step in three ways: a code deleted, a class text changed and a code
// of its own added. The defaults gain 7101. Live and default rows can agree afterwards only if the
// import removes the old rows rather than merging into them.
void DataImportStoreTest::chartImportReplacesBothTables() {
    db::exec(QStringLiteral(R"(DELETE FROM "會計科目資料" WHERE "會計科目" = '1101')"));
    db::exec(QStringLiteral(R"(UPDATE "科目分類資料" SET "分類說明" = 'x' WHERE "分類代號" = '11')"));
    insertRow(QStringLiteral("會計科目資料"), {QStringLiteral("會計科目"), QStringLiteral("科目名稱")},
              QStringList{QStringLiteral("9901"), QStringLiteral("自訂")});
    insertRow(QStringLiteral("會計科目預設值"), {QStringLiteral("會計科目"), QStringLiteral("科目名稱")},
              QStringList{QStringLiteral("7101"), QStringLiteral("利息收入")});
    ImportChartOfAccounts();
    const auto live = chart();
    QVERIFY(live.contains(QStringLiteral("1101")));
    QVERIFY(live.contains(QStringLiteral("7101")));
    QVERIFY(!live.contains(QStringLiteral("9901")));
    QCOMPARE(rows(kChartRows.arg(QStringLiteral("\"會計科目資料\""))),
             rows(kChartRows.arg(QStringLiteral("\"會計科目預設值\""))));
    QCOMPARE(rows(kClassRows.arg(QStringLiteral("\"科目分類資料\""))),
             rows(kClassRows.arg(QStringLiteral("\"科目分類預設值\""))));
}

void DataImportStoreTest::chartImportRollsBackOnFailure() {
    // 9901 is in the live chart but not in the defaults, so finding it after the failure proves
    // that the chart table was restored too, and not just the class table where the error arose.
    insertRow(QStringLiteral("會計科目資料"), {QStringLiteral("會計科目"), QStringLiteral("科目名稱")},
              QStringList{QStringLiteral("9901"), QStringLiteral("自訂")});
    // A repeated class code: the last statement, the class insert, is refused.
    insertRow(QStringLiteral("科目分類預設值"), {QStringLiteral("分類代號"), QStringLiteral("分類說明")},
              QStringList{QStringLiteral("11"), QStringLiteral("again")});
    // Both snapshots are taken after the set-up inserts and before the import, so they hold
    // exactly what a rollback has to bring back.
    const QStringList chartBefore = rows(kChartRows.arg(QStringLiteral("\"會計科目資料\"")));
    const QStringList classesBefore = rows(kClassRows.arg(QStringLiteral("\"科目分類資料\"")));
    QVERIFY_THROWS_EXCEPTION(db::Error, ImportChartOfAccounts());
    QCOMPARE(rows(kChartRows.arg(QStringLiteral("\"會計科目資料\""))), chartBefore);
    QCOMPARE(rows(kClassRows.arg(QStringLiteral("\"科目分類資料\""))), classesBefore);
}

void DataImportStoreTest::cuttingTablesRenumberedAndRead() {
    const QStringList cols{QStringLiteral("代號"),   QStringLiteral("開數"),   QStringLiteral("附"),
                           QStringLiteral("最大長"), QStringLiteral("最小長"), QStringLiteral("最大寬"),
                           QStringLiteral("最小寬"), QStringLiteral("IMAGE")};
    // This live row must be gone after the import, which numbers its rows from 00001 again.
    insertRow(QStringLiteral("開數計算系統"), cols, QStringList{"00077", "old", "", "", "", "", "", ""});
    // B goes in before A to show that the numbering follows the default code and not the order of
    // insertion.
    insertRow(QStringLiteral("開數計算系統_預設"), cols,
              QStringList{"B", " 8開 ", "1", "39", "38", "27", "26", "p"});
    insertRow(QStringLiteral("開數計算系統_預設"), {QStringLiteral("代號"), QStringLiteral("開數")},
              QStringList{"A", "4開"});
    const QStringList sizeCols{QStringLiteral("序"), QStringLiteral("長"), QStringLiteral("寬"),
                               QStringLiteral("備註")};
    // The sizes are free text here: 31.5cm should become 31.5 and abc, having no number, 0. The
    // blanks around the remark should go.
    insertRow(QStringLiteral("開數計算系統_預設1"), sizeCols, QStringList{"2", "31.5cm", "abc", " 菊 "});
    insertRow(QStringLiteral("開數計算系統_預設1"), {QStringLiteral("序")}, QStringList{""});

    ImportCuttingTables();

    // A becomes 00001 and B 00002. The blanks around 8開 are trimmed, and the columns A never
    // filled read as empty.
    QCOMPARE(rows(QStringLiteral(
                 R"(SELECT "代號", "開數", "附", "最大長", "IMAGE" FROM "開數計算系統" ORDER BY "代號")")),
             (QStringList{"00001|4開|||", "00002|8開|1|39|p"}));
    // The row whose 序 was empty gets 0 and therefore sorts first; its unset sizes become 0 as
    // well.
    QCOMPARE(rows(QStringLiteral(R"(SELECT "序", "長", "寬", "備註" FROM "開數計算系統1" ORDER BY "序")")),
             (QStringList{"0|0|0|", "2|31.5|0|菊"}));
}

// Empty default tables are valid input: the import succeeds and clears the live rows. No default
// rows are inserted here, so the case counts on a new database having none.
void DataImportStoreTest::emptyDefaultsEmptyTheTables() {
    insertRow(QStringLiteral("開數計算系統"), {QStringLiteral("代號")}, QStringList{"00001"});
    insertRow(QStringLiteral("開數計算系統1"), {QStringLiteral("序")}, QVariantList{1});
    ImportCuttingTables();
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "開數計算系統")")).toInt(), 0);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "開數計算系統1")")).toInt(), 0);
}

// A default row an older release stored with a control character: the import stops naming
// the row and the field, and the live tables keep what they held.
void DataImportStoreTest::controlCharacterInADefaultStopsTheImport() {
    insertRow(QStringLiteral("開數計算系統"), {QStringLiteral("代號"), QStringLiteral("開數")},
              QStringList{"00077", "old"});
    insertRow(QStringLiteral("開數計算系統_預設"), {QStringLiteral("代號"), QStringLiteral("開數")},
              QStringList{"A", "4開"});
    {
        // The guard lives to the end of this block. It covers the insert of the control character
        // and is gone before the import runs.
        const db::StoredRowsRewrite older;
        insertRow(QStringLiteral("開數計算系統_預設"), {QStringLiteral("代號"), QStringLiteral("附")},
                  QStringList{"B", QStringLiteral("1\x1b")});
    }
    // A plain try is used because the text of the error is checked as well as its type. Without an
    // exception, QFAIL ends the case.
    try {
        ImportCuttingTables();
        QFAIL("the control character was copied");
    } catch (const db::Error& e) {
        // The message counts rows in the default table, where A is row 1 and B row 2, and names
        // the field 附 that holds the character.
        QCOMPARE(e.text(), QStringLiteral("開數計算系統_預設 第 2 筆：「附」含有控制字元, 無法儲存!"));
    }
    // Row A was fine, yet it must not appear either: one bad row stops the whole import and the
    // old live row stays.
    QCOMPARE(rows(QStringLiteral(R"(SELECT "代號", "開數" FROM "開數計算系統")")), QStringList{"00077|old"});
}

ZANTHE_TEST_CLASS(DefaultChartTest)
ZANTHE_TEST_CLASS(DataImportStoreTest)
#include "default_tables_test.moc"
