// The conversion of an older database: the row copy with its table rules, the run's
// users, profile and closing steps, the recompute, progress and failures, and real
// Access files through the reader.

#include "access_fixtures.h"
#include "admin/passwords.h"
#include "code_scan.h"
#include "core/stations.h"
#include "damaged_access.h"
#include "db/control_characters.h"
#include "db/schema.h"
#include "db/table_columns.h"
#include "legacy/mdb_reader.h"
#include "maintenance/conversion_store.h"
#include "maintenance_testkit.h"
#include "stations.h"
#include "testmain.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

using namespace admin;
using namespace maintenance;
using namespace mtest;

namespace {

// A text as written, a byte-order mark in front kept (s() reads one as the text's byte order).
QString raw(const char16_t* text) {
    return QStringView(text).toString();
}

SourceTable table(const QStringList& columns, const QVector<QVariantList>& rows) {
    return SourceTable{columns, rows};
}

QString text(const QString& table, const QString& column, const QString& where = {},
             const QVariantList& args = {}) {
    const QVariant v = db::scalar(QStringLiteral("SELECT %1 FROM %2%3")
                                      .arg(db::ident(column), db::ident(table),
                                           where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                                  args);
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

ConversionOptions options(const QString& password = QStringLiteral("secret")) {
    ConversionOptions o;
    o.askAdminPassword = [password] { return password; };
    o.currentAdminName = QStringLiteral("boss");
    return o;
}

// An older database with users holding group rights, so no password is asked.
void addUsers(MemorySource& src, const QVector<QVariantList>& rows) {
    src.add(s(u"使用者資料"), table({s(u"使用者"), s(u"管理者"), s(u"訂單作業權限"), s(u"會計權限")}, rows));
}

RefusedRows copy(const QString& name, const SourceTable& t) {
    MemorySource src;
    src.add(name, t);
    db::Transaction tx;
    const RefusedRows r = CopyTable(name, src, OlderCodes(src));
    tx.commit();
    return r;
}

// Older rows of `table`, `column` holding each of `codes` in turn; every other text column
// that holds no master's code nor document's number a text of its row's own, so that no key
// repeats.
SourceTable olderRows(const QString& table, const QString& column, const QStringList& codes) {
    QStringList columns;
    for (const db::TableColumn& c : db::tableColumns(table)) {
        bool carries = false;
        for (const db::CodeCarrier& k : db::registry().keyCarriers())
            carries |= k.table == table && k.codeColumn == c.name;
        if (c.kind == db::TableColumn::Text && (c.name == column || !carries)) columns << c.name;
    }
    SourceTable t{columns, {}};
    for (int i = 0; i < codes.size(); ++i) {
        QVariantList row;
        for (const QString& c : columns)
            row << (c == column ? codes[i] : QStringLiteral("k%1").arg(i + 1));
        t.rows << row;
    }
    return t;
}

const RefusedRows& refusedIn(const ConversionResult& r, const QString& table) {
    static const RefusedRows none;
    for (const RefusedRows& t : r.refused)
        if (t.table == table) return t;
    return none;
}

// The columns of `table` that carry a master's code or a document's number (its own key aside).
QStringList carrierColumns(const QString& table) {
    QStringList out;
    for (const db::CodeCarrier& k : db::registry().keyCarriers())
        if (k.table == table && !out.contains(k.codeColumn)) out << k.codeColumn;
    return out;
}

// Older rows of `table`, one per entry of `rows`: a carrier column (or the table's own key) the
// value given for it, empty when none is; every other text column a text of its row's own.
// Carrier columns none of the rows names are left out where `carriersToo` is false.
SourceTable olderTable(const QString& table, const QVector<QHash<QString, QString>>& rows,
                       bool carriersToo = true) {
    const QStringList carriers = carrierColumns(table);
    QStringList columns;
    for (const db::TableColumn& c : db::tableColumns(table)) {
        if (c.kind != db::TableColumn::Text) continue;
        bool named = false;
        for (const auto& row : rows)
            named |= row.contains(c.name);
        if (carriers.contains(c.name) && !named && !carriersToo) continue;
        columns << c.name;
    }
    SourceTable t{columns, {}};
    for (int i = 0; i < rows.size(); ++i) {
        QVariantList row;
        for (const QString& c : columns)
            row << (rows[i].contains(c) ? rows[i].value(c)
                    : carriers.contains(c) || c == db::registry().keyColumnOf(table)
                        ? QString()
                        : QStringLiteral("k%1").arg(i + 1));
        t.rows << row;
    }
    return t;
}

} // namespace

class ConversionTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { admin::useMinimumHashCostForTests(); }
    void typedRule_data();
    void typedRule();
    void integerColumns_data();
    void integerColumns();
    void ordersKeepBlanks();
    void ruleColumnsStandWhereTheRulesLook_data();
    void ruleColumnsStandWhereTheRulesLook();
    void paperAndReceiptRules_data();
    void paperAndReceiptRules();
    void markedOrdersAndInvoiceLinesStayBehind();
    void missingTableEmptiedKeptTablesKept();
    void refusedRowsAreCounted();
    void controlCharactersArriveAsSpaces();
    void customerWithATabArrivesWithItsOrder();
    void codesReadAsOneAreNeverMadeOne();
    void documentNumbersAreKeys();
    void everyOlderRowIsUnderItsRowOrNamed();
    void everyNumberColumnIsDeclared();
    void everyCarrierReadsItsKey_data();
    void everyCarrierReadsItsKey();
    void aBlankKeyRefusesOnlyItself_data();
    void aBlankKeyRefusesOnlyItself();
    void aBlankKeyBesideEveryEmptyCarrier();
    void aMarkedOrderTakesEveryRowOfItsNumber();
    void users_data();
    void users();
    void emptyAdminPasswordRefusesBeforeAnything();
    void profile_data();
    void profile();
    void closingDefaultsAndBlankFixes();
    void siteKeyA_data();
    void siteKeyA();
    void recompute();
    void progressSequence();
    void failureInTheMiddleOfATable();
    void otherStationRefusesTheRun();
    void accessFilesThroughTheReader();
    void damagedAccessFilesAreRefused_data() { damaged_access::addRows(); }
    void damagedAccessFilesAreRefused();
};

void ConversionTest::typedRule_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("number"); // into 數量 (DOUBLE PRECISION)
    QTest::addColumn<QString>("text");  // into 品名 (TEXT)
    QTest::addColumn<int>("refused");   // fields counted as not stored
    QTest::newRow("plain number") << QVariant(QStringLiteral("12.5")) << 12.5 << QStringLiteral("12.5") << 0;
    QTest::newRow("empty") << QVariant(QString()) << 0.0 << QString() << 0;
    QTest::newRow("null") << QVariant() << 0.0 << QString() << 0;
    QTest::newRow("begins with a number")
        << QVariant(QStringLiteral("12abc")) << 12.0 << QStringLiteral("12abc") << 0;
    QTest::newRow("no number") << QVariant(QStringLiteral("abc")) << 0.0 << QStringLiteral("abc") << 1;
    QTest::newRow("blanks around") << QVariant(QStringLiteral("  -3 ")) << -3.0 << QStringLiteral("-3") << 0;
    QTest::newRow("blanks only") << QVariant(QStringLiteral("   ")) << 0.0 << QString() << 0;
}

void ConversionTest::typedRule() {
    QFETCH(QVariant, value);
    QFETCH(double, number);
    QFETCH(QString, text);
    QFETCH(int, refused);
    const RefusedRows r = copy(s(u"訂單收項"), table({s(u"品名"), s(u"數量"), s(u"訂單單號")},
                                                     {{value, value, QStringLiteral("A1")}}));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "數量" FROM "訂單收項")")).toDouble(), number);
    QCOMPARE(::text(s(u"訂單收項"), s(u"品名")), text);
    // numeric columns the older table lacks keep their default; a missing text column is empty
    QCOMPARE(::text(s(u"訂單收項"), s(u"小計")), QStringLiteral("<null>"));
    QCOMPARE(::text(s(u"訂單收項"), s(u"單位")), QString());
    QCOMPARE(r.rows, 0);
    QCOMPARE(r.fields, refused);
    QCOMPARE(r.firstReason.isEmpty(), refused == 0);
    if (refused) QVERIFY2(r.firstReason.startsWith(s(u"數量")), qPrintable(r.firstReason));
}

void ConversionTest::integerColumns_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored"); // 用紙令數 (INTEGER) of 訂單作業
    QTest::addColumn<int>("refused");
    QTest::newRow("whole") << QStringLiteral(" 12 ") << QStringLiteral("12") << 0;
    QTest::newRow("fraction rounded") << QStringLiteral("12.5") << QStringLiteral("13") << 1;
    QTest::newRow("negative fraction") << QStringLiteral("-2.5") << QStringLiteral("-3") << 1;
    QTest::newRow("beyond the range") << QStringLiteral("9999999999") << QStringLiteral("<null>") << 1;
    QTest::newRow("no number") << QStringLiteral("x") << QStringLiteral("<null>") << 1;
}

void ConversionTest::integerColumns() {
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QFETCH(int, refused);
    const RefusedRows r =
        copy(s(u"訂單作業"), table({s(u"訂單單號"), s(u"用紙令數")}, {{QStringLiteral("A1"), value}}));
    QCOMPARE(r.rows, 0);
    QCOMPARE(r.fields, refused);
    const QVariant v = db::scalar(QStringLiteral(R"(SELECT "用紙令數" FROM "訂單作業")"));
    QCOMPARE(v.isNull() ? QStringLiteral("<null>") : QString::number(v.toDouble()), stored);
}

// The order's texts keep their blanks; its number and its customer's code are keys, read as
// the rows that carry them read them.
void ConversionTest::ordersKeepBlanks() {
    copy(s(u"訂單作業"), table({s(u"訂單單號"), s(u"客戶代號"), s(u"另收小計1"), s(u"印件名稱2")},
                               {{QStringLiteral(" A01 "), QStringLiteral(" C1 "), QStringLiteral(" 12 "),
                                 s(u" 型錄 ")}}));
    QCOMPARE(text(s(u"訂單作業"), s(u"客戶代號")), QStringLiteral("C1"));
    QCOMPARE(text(s(u"訂單作業"), s(u"訂單單號")), QStringLiteral("A01"));
    QCOMPARE(text(s(u"訂單作業"), s(u"印件名稱2")), s(u" 型錄 "));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "另收小計1" FROM "訂單作業")")).toDouble(), 12.0);
    QCOMPARE(text(s(u"訂單作業"), s(u"印件名稱1")), QString()); // missing in the older table
}

void ConversionTest::ruleColumnsStandWhereTheRulesLook_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("column");
    QTest::newRow("paper sheets") << s(u"紙品資料") << 6 << s(u"庫存張數");
    QTest::newRow("paper quantity") << s(u"紙品資料") << 7 << s(u"庫存數量");
    QTest::newRow("issue sheets") << s(u"紙品出庫") << 7 << s(u"出庫張數");
    QTest::newRow("issue quantity") << s(u"紙品出庫") << 8 << s(u"出庫數量");
    QTest::newRow("receipt sheets") << s(u"紙品入庫") << 7 << s(u"入庫張數");
    QTest::newRow("receipt quantity") << s(u"紙品入庫") << 8 << s(u"入庫數量");
    QTest::newRow("billing month") << s(u"材料入庫資料") << 7 << s(u"請款年月");
}

void ConversionTest::ruleColumnsStandWhereTheRulesLook() {
    QFETCH(QString, table);
    QFETCH(int, position);
    QFETCH(QString, column);
    const QStringList columns = testsupport::columnsOf(table);
    QVERIFY(columns.size() > position);
    QCOMPARE(columns.at(position), column);
}

void ConversionTest::paperAndReceiptRules_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    const QString paper = s(u"紙品資料"), issue = s(u"紙品出庫"), receipt = s(u"紙品入庫"),
                  material = s(u"材料入庫資料");
    QTest::newRow("ream count only gives the quantity")
        << paper << QStringList{s(u"紙品代號"), s(u"庫存令數"), s(u"庫存數量"), s(u"庫存張數")}
        << QStringList{"P1", "2.5", "", " "} << s(u"庫存數量") << "1250";
    QTest::newRow("blank sheets give 0")
        << paper << QStringList{s(u"紙品代號"), s(u"庫存令數"), s(u"庫存數量"), s(u"庫存張數")}
        << QStringList{"P1", "2.5", "", " "} << s(u"庫存張數") << "0";
    QTest::newRow("a ream count that is no number")
        << paper << QStringList{s(u"紙品代號"), s(u"庫存令數"), s(u"庫存數量")}
        << QStringList{"P1", "abc", ""} << s(u"庫存數量") << "0";
    QTest::newRow("a tiny ream count") << paper << QStringList{s(u"紙品代號"), s(u"庫存令數")}
                                       << QStringList{"P1", "0.001"} << s(u"庫存數量") << "0.5";
    QTest::newRow("no ream column and no quantity keeps the default")
        << paper << QStringList{s(u"紙品代號")} << QStringList{"P1"} << s(u"庫存數量") << "<null>";
    QTest::newRow("other fields trimmed") << paper << QStringList{s(u"紙品代號"), s(u"紙品名稱")}
                                          << QStringList{"P1", " A01 "} << s(u"紙品名稱") << "A01";
    QTest::newRow("issue without sheet and quantity columns")
        << issue << QStringList{s(u"出庫代號"), s(u"出庫令數")} << QStringList{"I1", "3"} << s(u"出庫數量")
        << "1500";
    QTest::newRow("issue sheets missing") << issue << QStringList{s(u"出庫代號"), s(u"出庫令數")}
                                          << QStringList{"I1", "3"} << s(u"出庫張數") << "0";
    QTest::newRow("receipt quantity kept when given")
        << receipt << QStringList{s(u"入庫代號"), s(u"入庫令數"), s(u"入庫數量")}
        << QStringList{"R1", "9", " 300 "} << s(u"入庫數量") << "300";
    QTest::newRow("receipt month from the date")
        << material << QStringList{s(u"入庫單號"), s(u"日期"), s(u"請款年月")}
        << QStringList{"M1", "1040315", " "} << s(u"請款年月") << "10403";
    QTest::newRow("receipt month without column")
        << material << QStringList{s(u"入庫單號"), s(u"日期")} << QStringList{"M1", "1040315"}
        << s(u"請款年月") << "10403";
    QTest::newRow("receipt month and date blank") << material << QStringList{s(u"入庫單號"), s(u"日期")}
                                                  << QStringList{"M1", ""} << s(u"請款年月") << "";
    QTest::newRow("receipt month given")
        << material << QStringList{s(u"入庫單號"), s(u"日期"), s(u"請款年月")}
        << QStringList{"M1", "1040315", " 10405 "} << s(u"請款年月") << "10405";
}

void ConversionTest::paperAndReceiptRules() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, values);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    QVariantList row;
    for (const QString& v : values)
        row << v;
    copy(table, ::table(columns, {row}));
    QCOMPARE(text(table, column), expected);
}

void ConversionTest::markedOrdersAndInvoiceLinesStayBehind() {
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("0")}});
    src.add(s(u"訂單作業"), table({s(u"訂單單號")}, {{QStringLiteral("A#12")}, {QStringLiteral("A12")}}));
    src.add(s(u"訂單收項"),
            table({s(u"訂單單號"), s(u"小計")}, {{QStringLiteral("A#12"), QStringLiteral("5")},
                                                 {QStringLiteral("A12"), QStringLiteral("7")}}));
    src.add(s(u"發票明細表"), table({s(u"訂單單號")}, {{QStringLiteral("A12")}}));
    const ConversionResult r = ConvertOldDatabase(src, options(), {});
    QVERIFY2(r.done, qPrintable(r.error));
    QCOMPARE(rows(s(u"訂單作業")), 1);
    QCOMPARE(text(s(u"訂單作業"), s(u"訂單單號")), QStringLiteral("A12"));
    QCOMPARE(rows(s(u"訂單收項")), 1);
    // the older tables are as they were
    QCOMPARE(src.table(s(u"訂單作業"))->rows.size(), 2);
}

void ConversionTest::missingTableEmptiedKeptTablesKept() {
    insert(s(u"訂單耗時"), {s(u"訂單單號")}, {QStringLiteral("OLD")});
    insert(s(u"科目分類預設值"), {s(u"分類代號")}, {QStringLiteral("9")});
    const int classes = rows(s(u"科目分類預設值"));
    insert(QStringLiteral("SYSUSER"), {QStringLiteral("ID"), QStringLiteral("USER")},
           {core::CurrentStationId(), QStringLiteral("me")});
    const int kept = rows(s(u"會計科目預設值"));
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
    const ConversionResult r = ConvertOldDatabase(src, options(), {});
    QVERIFY2(r.done, qPrintable(r.error));
    QCOMPARE(rows(s(u"訂單耗時")), 0);
    QCOMPARE(rows(s(u"科目分類預設值")), classes);
    QCOMPARE(rows(s(u"會計科目預設值")), kept);
    QCOMPARE(rows(QStringLiteral("SYSUSER")), 1);
}

// A row its table's key refuses is counted and named, the key by its columns on both
// backends (never by one engine's constraint), a key of an expression too.
void ConversionTest::refusedRowsAreCounted() {
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")},
                   {QStringLiteral("Boss"), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("1")}});
    src.add(s(u"紙品資料"),
            table({s(u"紙品代號"), s(u"紙品名稱")}, {{QStringLiteral("P1"), QStringLiteral("a")},
                                                     {QStringLiteral("P1"), QStringLiteral("b")},
                                                     {QStringLiteral("P2"), QStringLiteral("c")}}));
    const ConversionResult r = ConvertOldDatabase(src, options(), {});
    QVERIFY2(r.done, qPrintable(r.error));
    QCOMPARE(rows(s(u"紙品資料")), 2);
    QCOMPARE(int(r.refused.size()), 2);
    for (const auto& [table, key] :
         {std::pair{u"紙品資料", u"紙品資料.紙品代號"}, std::pair{u"使用者資料", u"使用者資料.使用者"}}) {
        const RefusedRows& refused = refusedIn(r, s(table));
        QCOMPARE(refused.rows, 1);
        QCOMPARE(refused.rowReasons.size(), 1);
        QVERIFY2(refused.firstReason.startsWith(s(u"第 2 筆：")), qPrintable(refused.firstReason));
        QVERIFY2(refused.firstReason.contains(s(u"資料重複：「%1」已有相同的資料。").arg(s(key))),
                 qPrintable(refused.firstReason));
    }
}

// An older row whose texts hold control characters their columns refuse arrives, each of them
// a space (a column of lines keeps its Tab and line breaks, not a CR alone), and each such
// field is named by the row's place; the rows around it arrive as they were.
void ConversionTest::controlCharactersArriveAsSpaces() {
    const RefusedRows r =
        copy(s(u"訂單收項"),
             table({s(u"品名"), s(u"單位"), s(u"訂單單號")},
                   {{QStringLiteral("紙"), QStringLiteral("張"), QStringLiteral("A1")},
                    {QStringLiteral("前\x1b後\u0085尾"), QStringLiteral("張"), QStringLiteral("A2")},
                    {QStringLiteral("紙"), QStringLiteral("張\t張"), QStringLiteral("A3")},
                    {QStringLiteral("紙"), QStringLiteral("張"), QStringLiteral("A4")}}));
    QCOMPARE(r.rows, 0);
    QCOMPARE(r.fields, 2);
    QCOMPARE(r.fieldReasons, (QStringList{s(u"第 2 筆：「品名」的控制字元改為空白"),
                                          s(u"第 3 筆：「單位」的控制字元改為空白")}));
    QCOMPARE(r.firstReason, r.fieldReasons.first());
    QCOMPARE(rows(s(u"訂單收項")), 4);
    QCOMPARE(::text(s(u"訂單收項"), s(u"品名"), QStringLiteral(R"("訂單單號" = 'A2')")), s(u"前 後 尾"));
    QCOMPARE(::text(s(u"訂單收項"), s(u"單位"), QStringLiteral(R"("訂單單號" = 'A3')")), s(u"張 張"));
    QCOMPARE(::text(s(u"訂單收項"), s(u"品名"), QStringLiteral(R"("訂單單號" = 'A4')")), s(u"紙"));

    const RefusedRows memo = copy(s(u"備忘錄"), table({s(u"代號"), s(u"對象"), s(u"摘要")},
                                                      {{QStringLiteral("M1"), QStringLiteral("王\t李"),
                                                        QStringLiteral("一\r\n\t二\n三\r四\x01五")}}));
    QCOMPARE(memo.fieldReasons, (QStringList{s(u"第 1 筆：「對象」的控制字元改為空白"),
                                             s(u"第 1 筆：「摘要」的控制字元改為空白")}));
    QCOMPARE(::text(s(u"備忘錄"), s(u"對象")), s(u"王 李"));
    QCOMPARE(::text(s(u"備忘錄"), s(u"摘要")), s(u"一\r\n\t二\n三 四 五"));

    // A row refused for another reason is named as refused, not its fields.
    const RefusedRows paper = copy(s(u"紙品資料"), table({s(u"紙品代號"), s(u"紙品名稱")},
                                                         {{QStringLiteral("P1"), QStringLiteral("a\tb")},
                                                          {QStringLiteral("P1"), QStringLiteral("c\td")}}));
    QCOMPARE(paper.rows, 1);
    QCOMPARE(paper.fieldReasons, QStringList{s(u"第 1 筆：「紙品名稱」的控制字元改為空白")});
    QCOMPARE(paper.fields, 1);
    QVERIFY2(paper.firstReason.startsWith(s(u"第 2 筆：")), qPrintable(paper.firstReason));
}

// A customer whose short name holds a Tab arrives, the Tab a space, and its order under its
// code: the shop types nothing again, and the outcome names the customer's row and field.
void ConversionTest::customerWithATabArrivesWithItsOrder() {
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
    src.add(s(u"客戶資料"),
            table({s(u"客戶代號"), s(u"客戶簡稱"), s(u"客戶全銜")},
                  {{QStringLiteral("C0"), QStringLiteral("大同"), QStringLiteral("大同印刷")},
                   {QStringLiteral("C1"), QStringLiteral("大\t成"), QStringLiteral("大成印刷")}}));
    src.add(s(u"訂單作業"), table({s(u"訂單單號"), s(u"客戶代號"), s(u"印件名稱1")},
                                  {{QStringLiteral("A1"), QStringLiteral("C1"), QStringLiteral("型錄")}}));
    const ConversionResult r = ConvertOldDatabase(src, options(), {});
    QVERIFY2(r.done, qPrintable(r.error));
    QCOMPARE(rows(s(u"客戶資料")), 2);
    QCOMPARE(::text(s(u"客戶資料"), s(u"客戶簡稱"), QStringLiteral(R"("客戶代號" = 'C1')")), s(u"大 成"));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT c."客戶簡稱" FROM "訂單作業" o
                                          JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                                          WHERE o."訂單單號" = 'A1')"))
                 .toString(),
             s(u"大 成"));
    QCOMPARE(int(r.refused.size()), 1);
    const RefusedRows& customers = r.refused[0];
    QCOMPARE(customers.table, s(u"客戶資料"));
    QCOMPARE(customers.rows, 0);
    QCOMPARE(customers.fields, 1);
    QCOMPARE(customers.fieldReasons, QStringList{s(u"第 2 筆：「客戶簡稱」的控制字元改為空白")});
}

// The older 客戶資料 holds codes that read as one once their control characters are spaces:
// the first keeps the code, each later one is refused by name with every row that carries
// its code, and a row of a master carrying a refused code takes its own carriers along. An
// order under a code no customer had never lands under the customer whose code it reads as.
void ConversionTest::codesReadAsOneAreNeverMadeOne() {
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
    src.add(s(u"客戶資料"), table({s(u"客戶代號"), s(u"客戶簡稱")}, {{s(u"C\u0001"), s(u"一號")},
                                                                     {s(u"C\u000b"), s(u"垂直")},
                                                                     {s(u"C\u0085"), s(u"下行")},
                                                                     {s(u"D\u0001"), s(u"重一")},
                                                                     {s(u"D\u0002"), s(u"重二")},
                                                                     {s(u"C6\t"), s(u"六號")}}));
    src.add(s(u"訂單作業"), table({s(u"訂單單號"), s(u"客戶代號")}, {{s(u"A1"), s(u"C\u0001")},
                                                                     {s(u"A3"), s(u"C\u000b")},
                                                                     {s(u"A4"), s(u"C\u0085")},
                                                                     {s(u"A5"), s(u"D\u0002")},
                                                                     {s(u"A8"), s(u"C6\t")},
                                                                     {s(u"A9"), s(u"C\u0002")}}));
    src.add(s(u"客戶銀行資料"), table({s(u"客戶代號"), s(u"銀行名稱")},
                                      {{s(u"C\u000b"), s(u"一銀")}, {s(u"D\u0001"), s(u"二銀")}}));
    src.add(s(u"廠商資料"),
            table({s(u"廠商代號"), s(u"廠商簡稱")}, {{s(u"V\u0001"), s(u"甲")}, {s(u"V\u000b"), s(u"乙")}}));
    src.add(s(u"材料資料"),
            table({s(u"材料代號"), s(u"材料名稱"), s(u"廠商代號")},
                  {{s(u"M1"), s(u"紙盒"), s(u"V\u000b")}, {s(u"M2"), s(u"膠帶"), s(u"V\u0001")}}));
    src.add(s(u"材料入庫明細"),
            table({s(u"入庫單號"), s(u"材料代號")}, {{s(u"R1"), s(u"M1")}, {s(u"R2"), s(u"M2")}}));
    const ConversionResult r = ConvertOldDatabase(src, options(), {});
    QVERIFY2(r.done, qPrintable(r.error));

    const auto customerOf = [](const QString& order) {
        return db::scalar(QStringLiteral(R"(SELECT c."客戶簡稱" FROM "訂單作業" o
                                            JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                                            WHERE o."訂單單號" = ?)"),
                          {order})
            .toString();
    };
    QCOMPARE(rows(s(u"客戶資料")), 3);
    QCOMPARE(rows(s(u"訂單作業")), 2);
    QCOMPARE(customerOf(s(u"A1")), s(u"一號"));
    QCOMPARE(customerOf(s(u"A8")), s(u"六號"));
    QCOMPARE(::text(s(u"訂單作業"), s(u"客戶代號"), QStringLiteral(R"("訂單單號" = 'A8')")), s(u"C6"));
    QCOMPARE(::text(s(u"客戶銀行資料"), s(u"客戶代號")), s(u"D"));
    QCOMPARE(::text(s(u"材料資料"), s(u"材料代號")), s(u"M2"));
    QCOMPARE(::text(s(u"材料入庫明細"), s(u"入庫單號")), s(u"R2"));

    const RefusedRows& customers = refusedIn(r, s(u"客戶資料"));
    QCOMPARE(customers.rowReasons, (QStringList{s(u"第 2 筆：「客戶代號」轉入後為「C」，與第 1 筆相同"),
                                                s(u"第 3 筆：「客戶代號」轉入後為「C」，與第 1 筆相同"),
                                                s(u"第 5 筆：「客戶代號」轉入後為「D」，與第 4 筆相同")}));
    QCOMPARE(customers.fieldReasons, (QStringList{s(u"第 1 筆：「客戶代號」的控制字元改為空白"),
                                                  s(u"第 4 筆：「客戶代號」的控制字元改為空白"),
                                                  s(u"第 6 筆：「客戶代號」的控制字元改為空白")}));
    const RefusedRows& orders = refusedIn(r, s(u"訂單作業"));
    QCOMPARE(orders.rowReasons,
             (QStringList{s(u"第 2 筆：「客戶代號」所指的客戶（客戶資料第 2 筆）未轉入"),
                          s(u"第 3 筆：「客戶代號」所指的客戶（客戶資料第 3 筆）未轉入"),
                          s(u"第 4 筆：「客戶代號」所指的客戶（客戶資料第 5 筆）未轉入"),
                          s(u"第 6 筆：「客戶代號」轉入後為「C」，是另一客戶（客戶資料第 1 筆）的代號")}));
    QCOMPARE(orders.fieldReasons, (QStringList{s(u"第 1 筆：「客戶代號」的控制字元改為空白"),
                                               s(u"第 5 筆：「客戶代號」的控制字元改為空白")}));
    QCOMPARE(refusedIn(r, s(u"客戶銀行資料")).rowReasons,
             QStringList{s(u"第 1 筆：「客戶代號」所指的客戶（客戶資料第 2 筆）未轉入")});
    QCOMPARE(refusedIn(r, s(u"廠商資料")).rowReasons,
             QStringList{s(u"第 2 筆：「廠商代號」轉入後為「V」，與第 1 筆相同")});
    QCOMPARE(refusedIn(r, s(u"材料資料")).rowReasons,
             QStringList{s(u"第 1 筆：「廠商代號」所指的廠商（廠商資料第 2 筆）未轉入")});
    QCOMPARE(refusedIn(r, s(u"材料入庫明細")).rowReasons,
             QStringList{s(u"第 1 筆：「材料代號」所指的材料（材料資料第 1 筆）未轉入")});
    QCOMPARE(testsupport::codesNamingNoMasterMessage(), QString());
}

// An order's number is a key: read in the order as in its lines, so each line arrives under its
// own order; two older numbers that read as one are never made one, and the lines and the later
// order naming the refused one are refused by name with it; the check after the copy deletes no
// line it does not name.
void ConversionTest::documentNumbersAreKeys() {
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
    src.add(s(u"客戶資料"), table({s(u"客戶代號"), s(u"客戶簡稱")}, {{s(u"C1"), s(u"大同")}}));
    const QStringList numbers{s(u"B1 "),       s(u"B2\u000b"), s(u"B4\u3000"), s(u" B7"),
                              s(u"B8\u0085"),  s(u"B5\u0001"), s(u"B5\u0002"), s(u"B6"),
                              s(u"B6\t"),      s(u"B10"),      s(u"B11")};
    const QStringList previous{{}, {}, {}, {}, {}, {}, {}, {}, {}, s(u"B5\u0002"), s(u"B5\u0001")};
    QVector<QVariantList> orders, items, extras;
    for (int i = 0; i < numbers.size(); ++i) {
        orders << QVariantList{numbers[i], s(u"C1"), s(u"件%1").arg(i + 1), previous[i]};
        items << QVariantList{numbers[i], s(u"件%1").arg(i + 1), QString::number(i + 1)};
        if (i < 9) extras << QVariantList{numbers[i], s(u"件%1").arg(i + 1), QString::number(100 * (i + 1))};
    }
    items << QVariantList{s(u"B9"), s(u"無單"), s(u"1")}; // named no order in the older data either
    src.add(s(u"訂單作業"), table({s(u"訂單單號"), s(u"客戶代號"), s(u"印件名稱1"), s(u"前單單號")}, orders));
    src.add(s(u"訂單收項"), table({s(u"訂單單號"), s(u"品名"), s(u"小計")}, items));
    src.add(s(u"訂單另收"), table({s(u"訂單單號"), s(u"內容"), s(u"小計")}, extras));
    const ConversionResult r = ConvertOldDatabase(src, options(), {});
    QVERIFY2(r.done, qPrintable(r.error));

    // Each line under the order whose job it names, and the order's totals its own lines'.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT o."訂單單號", o."印件名稱1", o."另收小計1", o."另收小計2",
               (SELECT COUNT(*) FROM "訂單收項" i WHERE i."訂單單號" = o."訂單單號" AND i."品名" = o."印件名稱1"),
               (SELECT COUNT(*) FROM "訂單另收" e WHERE e."訂單單號" = o."訂單單號" AND e."內容" = o."印件名稱1"),
               o."前單單號"
        FROM "訂單作業" o ORDER BY o."訂單單號")"));
    QStringList stored;
    while (q.next()) {
        const int place = q.value(1).toString().mid(1).toInt();
        stored << q.value(0).toString() + u':' + q.value(6).toString();
        QCOMPARE(q.value(2).toDouble(), double(place));
        QCOMPARE(q.value(3).toDouble(), place <= 9 ? 100.0 * place : 0.0);
        QCOMPARE(q.value(4).toInt(), 1);
        QCOMPARE(q.value(5).toInt(), place <= 9 ? 1 : 0);
    }
    QCOMPARE(stored, (QStringList{s(u"B1:"), s(u"B11:B5"), s(u"B2:"), s(u"B4:"), s(u"B5:"), s(u"B6:"),
                                  s(u"B7:"), s(u"B8:")}));
    QCOMPARE(rows(s(u"訂單收項")), 8);
    QCOMPARE(rows(s(u"訂單另收")), 7);

    QCOMPARE(refusedIn(r, s(u"訂單作業")).rowReasons,
             (QStringList{s(u"第 7 筆：「訂單單號」轉入後為「B5」，與第 6 筆相同"),
                          s(u"第 9 筆：「訂單單號」轉入後為「B6」，與第 8 筆相同"),
                          s(u"第 10 筆：「前單單號」所指的訂單（訂單作業第 7 筆）未轉入")}));
    const auto lineOf = [](int place, int order) {
        return s(u"第 %1 筆：「訂單單號」所指的訂單（訂單作業第 %2 筆）未轉入").arg(place).arg(order);
    };
    QCOMPARE(refusedIn(r, s(u"訂單收項")).rowReasons,
             (QStringList{lineOf(7, 7), lineOf(9, 9), lineOf(10, 10),
                          s(u"「訂單單號」為「B9」：沒有此訂單，檢核訂單資料時刪除")}));
    QCOMPARE(refusedIn(r, s(u"訂單另收")).rowReasons, (QStringList{lineOf(7, 7), lineOf(9, 9)}));
    for (const QString& t : {s(u"訂單作業"), s(u"訂單收項"), s(u"訂單另收")})
        QCOMPARE(rows(t) + refusedIn(r, t).rows, int(src.table(t)->rows.size()));
    QCOMPARE(testsupport::numbersNamingNoDocument(), QStringList());
}

namespace {

// The older keys of the whole-run test, in every keyed table alike: blanks and control
// characters around them, two pairs that read as one, byte-order marks in front of a code, and
// keys that read as nothing.
QStringList olderKeys() {
    return {s(u"K1 "),     s(u"K2\u000b"),  s(u"K4\u3000"), s(u" K7"),      s(u"K8\u0085"),  s(u"K5\u0001"),
            s(u"K5\u0002"), s(u"K6"),       s(u"K6\t"),     s(u"CS7"),      raw(u"\ufeffCS7"), raw(u"\ufffeCS7"),
            s(u"\u0001"),   s(u"\u0002"),   s(u"\u3000"),   s(u"\u000b\u000b")};
}

// An older table of the whole-run test: each row named by its `marker` column, some columns
// holding a key of a keyed table: the older key at `named` (an index of olderKeys(), -1 blank).
struct OlderTable {
    QString table, marker;
    struct Link {
        QString column, master, masterMarker;
    };
    QVector<Link> links;
    QStringList columns; // marker first, then the links' columns, then fixed columns
    QVector<QVariantList> rows;
    QVector<QVector<int>> named; // per row, per link
};

} // namespace

// The older data of every master and of orders with their lines, each keyed table holding the
// keys of olderKeys() and carriers naming each of them, blank ones too: after the conversion
// every older row is under the row it named there or refused by name, the refused rows the
// outcome counts are the older rows that did not arrive, and no code names nothing.
void ConversionTest::everyOlderRowIsUnderItsRowOrNamed() {
    const QStringList keys = olderKeys();
    const QStringList carried = keys + QStringList{QString(), s(u"  ")};
    std::vector<OlderTable> older;
    // A keyed table: one row per older key, the fixed columns naming key 0 of their masters.
    const auto keyed = [&](const QString& table, const QString& key, const QString& marker,
                           QVector<OlderTable::Link> links = {}) {
        OlderTable o{table, marker, {{key, table, marker}}, {marker, key}, {}, {}};
        for (const OlderTable::Link& l : links) {
            o.links << l;
            o.columns << l.column;
        }
        for (int i = 0; i < keys.size(); ++i) {
            QVariantList row{s(u"%1%2").arg(table).arg(i + 1), keys[i]};
            QVector<int> named{i};
            for (int l = 0; l < links.size(); ++l) {
                row << keys[0];
                named << 0;
            }
            o.rows << row;
            o.named << named;
        }
        older.push_back(o);
    };
    // A carrier: one row per carried key in `column`, fixed texts (and keys naming key 0) besides.
    const auto carrier = [&](const QString& table, const QString& marker, const OlderTable::Link& link,
                             QVector<OlderTable::Link> fixedLinks = {}, QStringList fixed = {},
                             QStringList fixedValues = {}) {
        OlderTable o{table, marker, {link}, {marker, link.column}, {}, {}};
        for (const OlderTable::Link& l : fixedLinks) {
            o.links << l;
            o.columns << l.column;
        }
        o.columns += fixed;
        for (int i = 0; i < carried.size(); ++i) {
            QVariantList row{s(u"%1:%2").arg(table).arg(i + 1), carried[i]};
            QVector<int> named{i < keys.size() ? i : -1};
            for (int l = 0; l < fixedLinks.size(); ++l) {
                row << keys[0];
                named << 0;
            }
            for (const QString& v : fixedValues)
                row << v.arg(i + 1);
            o.rows << row;
            o.named << named;
        }
        older.push_back(o);
    };
    const OlderTable::Link customer{s(u"客戶代號"), s(u"客戶資料"), s(u"客戶簡稱")},
        order{s(u"訂單單號"), s(u"訂單作業"), s(u"印件名稱1")},
        account{s(u"會計科目"), s(u"會計科目資料"), s(u"科目名稱")};
    keyed(s(u"客戶資料"), s(u"客戶代號"), s(u"客戶簡稱"));
    keyed(s(u"廠商資料"), s(u"廠商代號"), s(u"廠商簡稱"));
    keyed(s(u"業務資料"), s(u"業務員代號"), s(u"業務員名稱"));
    keyed(s(u"會計科目資料"), s(u"會計科目"), s(u"科目名稱"));
    keyed(s(u"科目分類資料"), s(u"分類代號"), s(u"分類說明"));
    keyed(s(u"材料資料"), s(u"材料代號"), s(u"材料名稱"));
    keyed(s(u"員工資料"), s(u"員工代號"), s(u"員工姓名"));
    keyed(s(u"訂單作業"), s(u"訂單單號"), s(u"印件名稱1"), {customer});
    // Orders under every customer key, each of a number of its own.
    carrier(s(u"訂單作業"), s(u"印件名稱1"), customer, {}, {s(u"訂單單號")}, {s(u"C%1")});
    carrier(s(u"客戶銀行資料"), s(u"銀行名稱"), customer);
    carrier(s(u"訂單明細"), s(u"內容"), {s(u"廠商代號"), s(u"廠商資料"), s(u"廠商簡稱")}, {order});
    carrier(s(u"訂單頭手"), s(u"備註"), {s(u"業務員代號"), s(u"業務資料"), s(u"業務員名稱")}, {order});
    carrier(s(u"收款銷帳資料"), s(u"備註"), {s(u"會計科目代號"), s(u"會計科目資料"), s(u"科目名稱")}, {customer},
            {s(u"銷帳單號")}, {s(u"R%1")});
    carrier(s(u"現金支出明細"), s(u"說明"), {s(u"分類代號"), s(u"科目分類資料"), s(u"分類說明")}, {account},
            {s(u"傳票單號")}, {s(u"V1")});
    carrier(s(u"材料出庫明細"), s(u"材料名稱"), {s(u"材料代號"), s(u"材料資料"), s(u"材料名稱")}, {},
            {s(u"出庫單號")}, {s(u"M1")});
    carrier(s(u"加班資料"), s(u"備註"), {s(u"員工代號"), s(u"員工資料"), s(u"員工姓名")}, {}, {s(u"加班單號")},
            {s(u"E%1")});
    carrier(s(u"訂單收項"), s(u"品名"), order);
    carrier(s(u"訂單另收"), s(u"內容"), order);

    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
    std::map<QString, SourceTable> tables;
    for (const OlderTable& o : older) { // two sets of rows of one table: its columns by name
        SourceTable& st = tables[o.table];
        for (const QString& c : o.columns)
            if (!st.columns.contains(c)) st.columns << c;
        for (const QVariantList& row : o.rows) {
            QVariantList values;
            for (const QString& c : st.columns)
                values << (o.columns.contains(c) ? row.at(o.columns.indexOf(c)) : QVariant(QString()));
            st.rows << values;
        }
    }
    for (auto& [name, st] : tables)
        for (QVariantList& row : st.rows)
            while (row.size() < st.columns.size())
                row << QString();
    // A text that is no key holding a byte-order mark becomes a space, and is named.
    tables[s(u"客戶資料")].columns << s(u"客戶全銜");
    for (int i = 0; i < keys.size(); ++i)
        tables[s(u"客戶資料")].rows[i] << (i == 1 ? raw(u"\ufeff大同印刷") : i == 2 ? raw(u"\ufffe乙") : s(u"全銜"));
    src.add(s(u"現金支出資料"), table({s(u"傳票單號")}, {{s(u"V1")}}));
    src.add(s(u"材料出庫資料"), table({s(u"出庫單號")}, {{s(u"M1")}}));
    for (const auto& [name, st] : tables)
        src.add(name, st);
    const ConversionResult r = ConvertOldDatabase(src, options(), {});
    QVERIFY2(r.done, qPrintable(r.error));

    // Every older row arrived under the row it named, or is missing and counted.
    for (const OlderTable& o : older) {
        for (int k = 0; k < o.rows.size(); ++k) {
            const QString marker = o.rows[k][0].toString();
            for (int l = 0; l < o.links.size(); ++l) {
                const OlderTable::Link& link = o.links[l];
                const QVariant stored = db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                       .arg(db::ident(link.column), db::ident(o.table),
                                                            db::ident(o.marker)),
                                                   {marker});
                if (!stored.isValid()) continue; // refused: counted below
                const int named = o.named[k][l];
                const QString what = o.table + u' ' + marker + u' ' + link.column;
                if (named < 0 || db::CodeFromOutside(keys[named]).isEmpty()) { // names nobody
                    QVERIFY2(stored.toString().isEmpty(), qPrintable(what));
                    continue;
                }
                const QString key = db::registry().keyColumnOf(link.master);
                const QVariant under = db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                      .arg(db::ident(link.masterMarker), db::ident(link.master),
                                                           db::ident(key)),
                                                  {stored});
                QVERIFY2(under.toString() == s(u"%1%2").arg(link.master).arg(named + 1),
                         qPrintable(what + s(u" → ") + stored.toString() + u' ' + under.toString()));
            }
        }
    }
    for (const auto& [name, st] : tables) {
        const RefusedRows& refused = refusedIn(r, name);
        QVERIFY2(rows(name) + refused.rows == int(st.rows.size()), qPrintable(name));
        QCOMPARE(refused.rowReasons.size(), refused.rows);
    }
    // Of the sixteen keys of every keyed table, eight arrive; none reads empty.
    for (const QString& t : {s(u"客戶資料"), s(u"廠商資料"), s(u"業務資料"), s(u"會計科目資料"),
                             s(u"科目分類資料"), s(u"材料資料"), s(u"員工資料")}) {
        QVERIFY2(rows(t) == 8, qPrintable(t));
        QCOMPARE(rows(t, db::ident(db::registry().keyColumnOf(t)) + QStringLiteral(" = ''")), 0);
    }
    QCOMPARE(rows(s(u"訂單作業"), QStringLiteral(R"("訂單單號" IN ('K1', 'K2', 'K4', 'K5', 'K6', 'K7', 'K8', 'CS7'))")),
             8);
    // and the orders of the eight customers and the six whose customer reads empty
    QCOMPARE(rows(s(u"訂單作業")), 8 + 14);
    QCOMPARE(rows(s(u"訂單作業"), QStringLiteral(R"("客戶代號" = '')")), 6);
    QCOMPARE(::text(s(u"客戶資料"), s(u"客戶全銜"), QStringLiteral(R"("客戶代號" = 'K2')")), s(u" 大同印刷"));
    QCOMPARE(::text(s(u"客戶資料"), s(u"客戶全銜"), QStringLiteral(R"("客戶代號" = 'K4')")), s(u" 乙"));
    QVERIFY(refusedIn(r, s(u"客戶資料")).fieldReasons.contains(s(u"第 2 筆：「客戶全銜」的控制字元改為空白")));
    QVERIFY(refusedIn(r, s(u"客戶資料")).fieldReasons.contains(s(u"第 3 筆：「客戶全銜」的控制字元改為空白")));
    const auto same = [](int place, const QString& code, int first) {
        return s(u"第 %1 筆：「客戶代號」轉入後為「%2」，與第 %3 筆相同").arg(place).arg(code).arg(first);
    };
    const QString blank = s(u"筆：「客戶代號」轉入後為空白，不可為空白");
    QCOMPARE(refusedIn(r, s(u"客戶資料")).rowReasons,
             (QStringList{same(7, s(u"K5"), 6), same(9, s(u"K6"), 8), same(11, s(u"CS7"), 10),
                          same(12, s(u"CS7"), 10), s(u"第 13 ") + blank, s(u"第 14 ") + blank,
                          s(u"第 15 ") + blank, s(u"第 16 ") + blank}));
    QCOMPARE(testsupport::codesNamingNoMasterMessage(), QString());
    QCOMPARE(testsupport::numbersNamingNoDocument(), QStringList());
}

// Every column named as a document's number is declared: a carrier of that document or of
// another keyed by a column of that name, that table's own key, or a column that follows none.
void ConversionTest::everyNumberColumnIsDeclared() {
    const db::SchemaRegistry& r = db::registry();
    QHash<QString, QStringList> columns;
    for (const QString& t : r.tableNames())
        columns.insert(t, testsupport::columnsOf(t));
    QStringList wrong;
    for (const auto& [document, number] : r.documentKeys()) {
        if (!columns.value(document).contains(number)) wrong << document + u'.' + number;
        for (const QString& t : r.tableNames()) {
            if (t == document || !columns.value(t).contains(number) || r.keyColumnOf(t) == number) continue;
            bool carried = false;
            for (const db::CodeCarrier& c : r.keyCarriers())
                carried |= c.table == t && c.codeColumn == number;
            if (!carried && !r.excusedFrom(document, t, number)) wrong << document + u' ' + t + u'.' + number;
        }
    }
    for (const db::CodeCarrier& c : r.keyCarriers())
        if (!columns.value(c.table).contains(c.codeColumn)) wrong << c.table + u'.' + c.codeColumn;
    QCOMPARE(wrong, QStringList());
}

// Every carrier of every master and document reads the key as the row it names does: the row
// under the first of two older keys that read as one arrives under it; the rows under the
// second, and under a key no row had that reads as theirs, are refused by name; a carrier whose
// key reads empty names nobody and arrives, though rows of the master whose keys read empty were
// refused.
void ConversionTest::everyCarrierReadsItsKey_data() {
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("carrier");
    QTest::addColumn<QString>("column");
    const db::SchemaRegistry& r = db::registry();
    for (const auto& [master, code] : r.keyedTables())
        for (const db::CodeCarrier& c : r.carriersOf(master))
            if (c.table != master) // an order naming its previous one: documentNumbersAreKeys
                QTest::newRow(qPrintable(master + u' ' + c.table + u'.' + c.codeColumn))
                    << master << c.table << c.codeColumn;
}

void ConversionTest::everyCarrierReadsItsKey() {
    QFETCH(QString, master);
    QFETCH(QString, carrier);
    QFETCH(QString, column);
    const db::SchemaRegistry& registry = db::registry();
    const QString code = registry.keyColumnOf(master), noun = registry.nounOf(master);
    const QString word = registry.codeColumnOf(master).isEmpty() ? s(u"單號") : s(u"代號");
    MemorySource src;
    src.add(master, olderRows(master, code,
                              {s(u"X\u0001"), s(u"X\u000b"), s(u"\u0001"), s(u"\u3000"), s(u"\u000b\u000b"),
                               s(u"Y"), raw(u"\ufeffY"), raw(u"\ufffeY")}));
    src.add(carrier, olderRows(carrier, column,
                               {s(u"X\u0001"), s(u"X\u000b"), s(u"X\u0002"), s(u"\u0001"), s(u"\u3000"),
                                s(u"\u000b\u000b"), s(u""), s(u"  "), s(u"Y"), raw(u"\ufeffY"), raw(u"\ufffeY")}));
    const OlderCodes codes(src);
    db::Transaction tx;
    QStringList emptied{master}; // with what a fresh database holds under its keys
    for (const db::CodeCarrier& c : registry.carriersOf(master))
        emptied << c.table;
    for (const QString& t : emptied)
        db::exec(QStringLiteral("DELETE FROM ") + db::ident(t));
    const RefusedRows masters = CopyTable(master, src, codes);
    const RefusedRows carriers = CopyTable(carrier, src, codes);
    tx.commit();
    const QString blank = s(u"「%1」轉入後為空白，不可為空白").arg(code);
    QCOMPARE(masters.rowReasons, (QStringList{s(u"第 2 筆：「%1」轉入後為「X」，與第 1 筆相同").arg(code),
                                              s(u"第 3 筆：") + blank, s(u"第 4 筆：") + blank,
                                              s(u"第 5 筆：") + blank,
                                              s(u"第 7 筆：「%1」轉入後為「Y」，與第 6 筆相同").arg(code),
                                              s(u"第 8 筆：「%1」轉入後為「Y」，與第 6 筆相同").arg(code)}));
    QCOMPARE(rows(master), 2);
    const auto named = [&](int place, int older) {
        return s(u"第 %1 筆：「%2」所指的%3（%4第 %5 筆）未轉入").arg(place).arg(column, noun, master).arg(older);
    };
    const QStringList expected{
        named(2, 2),
        s(u"第 3 筆：「%1」轉入後為「X」，是另一%2（%3第 1 筆）的%4").arg(column, noun, master, word),
        named(10, 7), named(11, 8)};
    // Where the column is its table's own key, the empty keys after the first are its duplicates.
    QStringList refused, duplicates;
    for (const QString& why : carriers.rowReasons)
        (why.contains(s(u"資料重複")) ? duplicates : refused) << why;
    QCOMPARE(refused, expected);
    if (!duplicates.isEmpty()) {
        QCOMPARE(duplicates.size(), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(duplicates[i].startsWith(s(u"第 %1 筆：").arg(i + 5)), qPrintable(duplicates[i]));
    }
    const int blanks = 5 - int(duplicates.size()); // of 11 rows X, Y and the blanks arrive
    QCOMPARE(rows(carrier), blanks + 2);
    QCOMPARE(rows(carrier, db::ident(column) + QStringLiteral(" = 'X'")), 1);
    QCOMPARE(rows(carrier, db::ident(column) + QStringLiteral(" = 'Y'")), 1);
    QCOMPARE(rows(carrier, db::ident(column) + QStringLiteral(" = ''")), blanks);
    QCOMPARE(rows(master, db::ident(code) + QStringLiteral(" = ''")), 0);
    QCOMPARE(testsupport::codesNamingNoMasterMessage(), QString());
    QCOMPARE(testsupport::numbersNamingNoDocument(), QStringList());
}

// The older orders of the fault: B1, whose 前單單號 is empty, or the blank order's very text, or
// whose table has no such column, and an order numbered with blanks; a line of B1. Only the blank
// order is refused; B1 arrives with its line, and nothing names the blank one.
void ConversionTest::aBlankKeyRefusesOnlyItself_data() {
    QTest::addColumn<bool>("previousColumn");
    QTest::addColumn<QString>("blank");    // the second order's number
    QTest::addColumn<QString>("previous"); // B1's 前單單號
    QTest::newRow("an empty 前單單號") << true << s(u"   ") << QString();
    QTest::newRow("no 前單單號 column") << false << s(u"   ") << QString();
    QTest::newRow("naming a control character") << true << s(u"\u0001") << s(u"\u0001");
    QTest::newRow("naming an ideographic space") << true << s(u"\u3000") << s(u"\u3000");
    QTest::newRow("an ideographic space, no column") << false << s(u"\u3000") << QString();
}

void ConversionTest::aBlankKeyRefusesOnlyItself() {
    QFETCH(bool, previousColumn);
    QFETCH(QString, blank);
    QFETCH(QString, previous);
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
    src.add(s(u"客戶資料"), table({s(u"客戶代號"), s(u"客戶簡稱")}, {{s(u"C1"), s(u"大同")}}));
    QStringList columns{s(u"訂單單號"), s(u"客戶代號"), s(u"印件名稱1")};
    QVector<QVariantList> orders{{s(u"B1"), s(u"C1"), s(u"一")}, {blank, s(u"C1"), s(u"二")}};
    if (previousColumn) {
        columns << s(u"前單單號");
        orders[0] << previous;
        orders[1] << QString();
    }
    src.add(s(u"訂單作業"), table(columns, orders));
    src.add(s(u"訂單收項"), table({s(u"訂單單號"), s(u"品名"), s(u"小計")}, {{s(u"B1"), s(u"一"), s(u"5")}}));
    const ConversionResult r = ConvertOldDatabase(src, options(), {});
    QVERIFY2(r.done, qPrintable(r.error));
    QCOMPARE(rows(s(u"訂單作業")), 1);
    QCOMPARE(::text(s(u"訂單作業"), s(u"訂單單號")), s(u"B1"));
    QCOMPARE(::text(s(u"訂單作業"), s(u"前單單號")), QString());
    QCOMPARE(rows(s(u"訂單收項"), QStringLiteral(R"("訂單單號" = 'B1')")), 1);
    QCOMPARE(refusedIn(r, s(u"訂單作業")).rowReasons,
             QStringList{s(u"第 2 筆：「訂單單號」轉入後為空白，不可為空白")});
    QCOMPARE(refusedIn(r, s(u"訂單收項")).rows, 0);
    QCOMPARE(testsupport::numbersNamingNoDocument(), QStringList());
}

// One row whose key reads empty in every master and every document table, beside rows whose
// carriers are all empty and rows naming the keys that arrive, copied table by table as the run
// copies them: only the blank rows are refused, each by name; every other row arrives, its empty
// carriers empty; and no code or number names nothing afterwards.
void ConversionTest::aBlankKeyBesideEveryEmptyCarrier() {
    const db::SchemaRegistry& registry = db::registry();
    MemorySource src;
    QHash<QString, int> olderRowsOf;
    QSet<QString> keyed;
    for (const auto& [table, key] : registry.keyedTables()) {
        keyed.insert(table);
        QHash<QString, QString> naming{{key, s(u"G2")}};
        for (const QString& c : carrierColumns(table))
            naming.insert(c, s(u"G1"));
        // G1 with every carrier empty, G2 naming the G1 of each, and a key of blanks only.
        const SourceTable t = olderTable(table, {{{key, s(u"G1")}}, naming, {{key, s(u"   ")}}});
        src.add(table, t);
        olderRowsOf.insert(table, int(t.rows.size()));
    }
    for (const db::CodeCarrier& c : registry.keyCarriers()) {
        if (keyed.contains(c.table) || olderRowsOf.contains(c.table)) continue;
        QHash<QString, QString> naming;
        for (const QString& column : carrierColumns(c.table))
            naming.insert(column, s(u"G1"));
        const SourceTable t = olderTable(c.table, {{}, naming});
        src.add(c.table, t);
        olderRowsOf.insert(c.table, int(t.rows.size()));
    }
    const OlderCodes codes(src);
    QStringList wrong;
    for (const QString& table : ConvertedTables()) {
        db::Transaction tx;
        db::exec(QStringLiteral("DELETE FROM ") + db::ident(table));
        const RefusedRows refused = CopyTable(table, src, codes);
        tx.commit();
        if (!olderRowsOf.contains(table)) continue;
        const QStringList expected =
            keyed.contains(table)
                ? QStringList{s(u"第 3 筆：「%1」轉入後為空白，不可為空白").arg(registry.keyColumnOf(table))}
                : QStringList{};
        if (refused.rowReasons != expected) wrong << table + u' ' + refused.rowReasons.join(u'|');
        if (rows(table) + refused.rows != olderRowsOf.value(table)) wrong << table + s(u" 筆數不符");
    }
    QCOMPARE(wrong, QStringList());
    QCOMPARE(testsupport::codesNamingNoMasterMessage(), QString());
    QCOMPARE(testsupport::numbersNamingNoDocument(), QStringList());
}

// An order the run leaves behind (its number holds "#") takes with it a row of every table that
// carries its number, each named and counted; the rows of an ordinary order beside it arrive, and a
// row carrying the key of a row left behind is refused by name with it.
void ConversionTest::aMarkedOrderTakesEveryRowOfItsNumber() {
    const db::SchemaRegistry& registry = db::registry();
    const QString order = s(u"訂單作業");
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
    QHash<QString, QVector<QHash<QString, QString>>> older;
    older[order] << QHash<QString, QString>{{s(u"訂單單號"), s(u"Q1")}}
                 << QHash<QString, QString>{{s(u"訂單單號"), s(u"Q#1")}}
                 << QHash<QString, QString>{{s(u"訂單單號"), s(u"Q2")}, {s(u"前單單號"), s(u"Q#1")}};
    QStringList carriers; // table.column of every carrier of the order's number but 前單單號
    for (const db::CodeCarrier& c : registry.carriersOf(order)) {
        if (c.table == order) continue;
        carriers << c.table + u'.' + c.codeColumn;
        QHash<QString, QString> ordinary{{c.codeColumn, s(u"Q1")}}, marked{{c.codeColumn, s(u"Q#1")}};
        if (const QString key = registry.keyColumnOf(c.table); !key.isEmpty() && key != c.codeColumn) {
            ordinary.insert(key, s(u"D1"));
            marked.insert(key, s(u"D2"));
        }
        older[c.table] << ordinary << marked;
    }
    QVERIFY(carriers.size() >= 15);
    for (auto it = older.cbegin(); it != older.cend(); ++it)
        src.add(it.key(), olderTable(it.key(), it.value()));
    const ConversionResult r = ConvertOldDatabase(src, options(), {});
    QVERIFY2(r.done, qPrintable(r.error));

    const auto behind = [](int place, const QString& column) {
        return s(u"第 %1 筆：「%2」為「Q#1」：單號含 #，不轉入").arg(place).arg(column);
    };
    QCOMPARE(refusedIn(r, order).rowReasons,
             (QStringList{behind(2, s(u"訂單單號")), behind(3, s(u"前單單號"))}));
    QCOMPARE(rows(order), 1);
    QStringList wrong;
    for (const QString& carrier : carriers) {
        const QString table = carrier.section(u'.', 0, 0), column = carrier.section(u'.', 1);
        const RefusedRows& refused = refusedIn(r, table);
        if (refused.rowReasons != QStringList{behind(2, column)})
            wrong << carrier + u' ' + refused.rowReasons.join(u'|');
        if (rows(table, db::ident(column) + QStringLiteral(" = 'Q1'")) != 1) wrong << carrier + s(u" 未轉入");
        if (rows(table) + refused.rows != int(older.value(table).size())) wrong << carrier + s(u" 筆數不符");
    }
    QCOMPARE(wrong, QStringList());
    QCOMPARE(testsupport::codesNamingNoMasterMessage(), QString());
    QCOMPARE(testsupport::numbersNamingNoDocument(), QStringList());
}

void ConversionTest::users_data() {
    QTest::addColumn<bool>("groupRights");
    QTest::addColumn<QStringList>("users"); // name:admin flag
    QTest::addColumn<QString>("admin");     // AdminUserName afterwards
    QTest::addColumn<QStringList>("full");  // users holding every group right afterwards
    QTest::addColumn<int>("userRows");
    QTest::newRow("no group-rights field")
        << false << QStringList{"amy:N", "bob:Y"} << "admin" << QStringList{"admin"} << 1;
    QTest::newRow("no users at all") << true << QStringList{} << "admin" << QStringList{"admin"} << 1;
    QTest::newRow("one administrator")
        << true << QStringList{"amy:N", "bob:Y"} << "bob" << QStringList{"bob"} << 2;
    QTest::newRow("two administrators and admin")
        << true << QStringList{"amy:Y", "bob:Y", "admin:N"} << "admin" << QStringList{"admin"} << 3;
    QTest::newRow("two administrators without admin")
        << true << QStringList{"amy:Y", "bob:Y"} << "" << QStringList{} << 2;
}

void ConversionTest::users() {
    QFETCH(bool, groupRights);
    QFETCH(QStringList, users);
    QFETCH(QString, admin);
    QFETCH(QStringList, full);
    QFETCH(int, userRows);
    MemorySource src;
    QVector<QVariantList> userRowsIn;
    for (const QString& u : users)
        userRowsIn << QVariantList{u.section(u':', 0, 0), u.section(u':', 1, 1), QStringLiteral("0"),
                                   QStringLiteral("0")};
    if (groupRights)
        addUsers(src, userRowsIn);
    else
        src.add(s(u"使用者資料"), table({s(u"使用者"), s(u"管理者")}, [&] {
                    QVector<QVariantList> out;
                    for (const QVariantList& r : userRowsIn)
                        out << QVariantList{r[0], r[1]};
                    return out;
                }()));
    const ConversionResult r = ConvertOldDatabase(src, options(QStringLiteral(" pw1 ")), {});
    QVERIFY2(r.done, qPrintable(r.error));
    QCOMPARE(r.adminUserName, admin);
    QCOMPARE(rows(s(u"使用者資料")), userRows);
    QCOMPARE(rows(s(u"使用者資料"),
                  QStringLiteral(R"("訂單作業權限" = '1' AND "會計權限" = '1' AND "維護權限" = '1')")),
             int(full.size()));
    for (const QString& u : full)
        QCOMPARE(text(s(u"使用者資料"), s(u"管理者"), QStringLiteral(R"("使用者" = ?)"), {u}),
                 QStringLiteral("Y"));
    if (admin == QLatin1String("admin") && userRows == 1)
        QVERIFY(admin::PasswordMatches(QStringLiteral("pw1"), text(s(u"使用者資料"), s(u"密碼"))));
    // the detail rights were empty in every case: one row for the administrator
    QVERIFY(r.rightsReset);
    QCOMPARE(rows(s(u"使用者資料明細")), 1);
    QCOMPARE(text(s(u"使用者資料明細"), s(u"使用者")), admin.isEmpty() ? QStringLiteral("boss") : admin);
    QCOMPARE(text(s(u"使用者資料明細"), s(u"維護細部")), QString(20, u'1'));
}

void ConversionTest::emptyAdminPasswordRefusesBeforeAnything() {
    insert(s(u"訂單耗時"), {s(u"訂單單號")}, {QStringLiteral("OLD")});
    MemorySource src;
    const ConversionResult r = ConvertOldDatabase(src, options(QStringLiteral("  ")), {});
    QVERIFY(!r.done);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(rows(s(u"訂單耗時")), 1);
}

void ConversionTest::profile_data() {
    QTest::addColumn<QVariant>("marker"); // invalid: no profile in the older database
    QTest::addColumn<bool>("recomputed");
    QTest::newRow("absent") << QVariant() << true;
    QTest::newRow("Y") << QVariant(QStringLiteral(" Y ")) << false;
    QTest::newRow("N") << QVariant(QStringLiteral("N")) << true;
    QTest::newRow("blank") << QVariant(QStringLiteral("")) << true;
}

void ConversionTest::profile() {
    QFETCH(QVariant, marker);
    QFETCH(bool, recomputed);
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
    if (marker.isValid())
        src.add(s(u"公司基本資料"),
                table({s(u"公司名稱"), s(u"重整")}, {{QStringLiteral(" 大發印刷 "), marker}}));
    ConversionOptions o = options();
    o.profile.companyName = QStringLiteral("預設公司");
    o.profile.billingLine = QStringLiteral("請款");
    const ConversionResult r = ConvertOldDatabase(src, o, QStringLiteral("舊名"));
    QVERIFY2(r.done, qPrintable(r.error));
    QCOMPARE(r.recomputed, recomputed);
    QCOMPARE(rows(s(u"公司基本資料")), 1);
    QCOMPARE(text(s(u"公司基本資料"), s(u"重整")), QStringLiteral("Y"));
    if (marker.isValid()) {
        QCOMPARE(r.companyName, QStringLiteral("大發印刷"));
    } else {
        QCOMPARE(text(s(u"公司基本資料"), s(u"請款名稱")), QStringLiteral("預設公司"));
        QCOMPARE(text(s(u"公司基本資料"), s(u"系統設定")), QStringLiteral("請款"));
    }
}

void ConversionTest::closingDefaultsAndBlankFixes() {
    // No rows in the older database: the defaults.
    {
        MemorySource src;
        addUsers(src,
                 {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
        const ConversionResult r = ConvertOldDatabase(src, options(), {});
        QVERIFY2(r.done, qPrintable(r.error));
        QCOMPARE(r.settings.value(s(u"設定4_1")), QStringLiteral("1"));
        QCOMPARE(r.settings.value(s(u"月數")), QStringLiteral("2"));
        QCOMPARE(r.settings.value(s(u"設定12")), QStringLiteral("0"));
        QCOMPARE(r.decimalFormat, QStringLiteral("0.00"));
        QCOMPARE(rows(s(u"表尾備註預設")), 1);
        QCOMPARE(text(s(u"請款單設定"), s(u"設定")), QStringLiteral("1"));
        QCOMPARE(text(s(u"請款單設定"), s(u"設定1")), QStringLiteral("0"));
        QCOMPARE(text(s(u"支票種類"), s(u"支票種類")), QStringLiteral("1"));
    }
    // Rows with blanks: only 設定11 (with 月數) and 設定16 are filled; existing rows stay.
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
    src.add(s(u"系統設定"),
            table({s(u"設定11"), s(u"月數"), s(u"設定16"), s(u"設定12"), s(u"設定20")},
                  {{QStringLiteral(" "), QStringLiteral("6"), QVariant(), QString(), QStringLiteral("1")}}));
    src.add(s(u"支票種類"),
            table({s(u"數字型態"), s(u"支票種類")}, {{QStringLiteral("2"), QStringLiteral("2")}}));
    src.add(s(u"請款單設定"), table({s(u"設定")}, {{QStringLiteral("3")}}));
    const ConversionResult r = ConvertOldDatabase(src, options(), {});
    QVERIFY2(r.done, qPrintable(r.error));
    QCOMPARE(r.settings.value(s(u"設定11")), QStringLiteral("1"));
    QCOMPARE(r.settings.value(s(u"月數")), QStringLiteral("2"));
    QCOMPARE(r.settings.value(s(u"設定16")), QStringLiteral("1"));
    QCOMPARE(r.settings.value(s(u"設定12")), QString());
    QCOMPARE(r.decimalFormat, QStringLiteral("0.000"));
    QCOMPARE(text(s(u"支票種類"), s(u"支票種類")), QStringLiteral("2"));
    QCOMPARE(text(s(u"請款單設定"), s(u"設定")), QStringLiteral("3"));
}

void ConversionTest::siteKeyA_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("chequeKind");
    QTest::newRow("set and matching") << s(u"大發") << "3";
    QTest::newRow("set, other company") << s(u"小林") << "1";
    QTest::newRow("unset") << ""
                           << "1";
}

void ConversionTest::siteKeyA() {
    QFETCH(QString, key);
    QFETCH(QString, chequeKind);
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
    src.add(s(u"公司基本資料"), table({s(u"公司名稱"), s(u"重整")}, {{s(u"大發印刷"), QStringLiteral("Y")}}));
    src.add(s(u"支票設定"),
            table({s(u"上邊界"), s(u"左邊界")}, {{QStringLiteral("1"), QStringLiteral("1")}}));
    ConversionOptions o = options();
    o.siteKeys.a = key;
    const ConversionResult r = ConvertOldDatabase(src, o, {});
    QVERIFY2(r.done, qPrintable(r.error));
    QCOMPARE(text(s(u"支票種類"), s(u"支票種類")), chequeKind);
    QCOMPARE(text(s(u"支票設定"), s(u"左邊界")),
             chequeKind == QLatin1String("3") ? QStringLiteral("200") : QStringLiteral("1"));
}

void ConversionTest::recompute() {
    insert(s(u"訂單作業"), {s(u"訂單單號"), s(u"另收小計1"), s(u"另收小計2")}, {QStringLiteral("A1"), 9, 9});
    insert(s(u"訂單作業"), {s(u"訂單單號"), s(u"另收小計1"), s(u"另收小計2")},
           {QStringLiteral(" B2 "), 9, 9});
    insert(s(u"訂單收項"), {s(u"訂單單號"), s(u"小計")}, {QStringLiteral("A1"), 100});
    insert(s(u"訂單收項"), {s(u"訂單單號"), s(u"小計")}, {QStringLiteral("A1"), 250});
    insert(s(u"訂單另收"), {s(u"訂單單號"), s(u"小計")}, {QStringLiteral("B2"), 40});
    insert(s(u"公司基本資料"), {s(u"公司名稱"), s(u"重整")}, {QStringLiteral("x"), QStringLiteral("N")});
    QStringList seen;
    ConversionProgress p;
    p.tableName = [&](const QString& t) { seen << t; };
    p.rows = [&](int percent) { seen << QString::number(percent); };
    RecomputeExtraChargeTotals(p);
    auto total = [](const QString& order, const QString& column) {
        return db::scalar(
                   QStringLiteral(R"(SELECT %1 FROM "訂單作業" WHERE "訂單單號" = ?)").arg(db::ident(column)),
                   {order})
            .toDouble();
    };
    QCOMPARE(total(QStringLiteral("A1"), s(u"另收小計1")), 350.0);
    QCOMPARE(total(QStringLiteral("A1"), s(u"另收小計2")), 0.0); // no lines: agrees with them
    QCOMPARE(total(QStringLiteral(" B2 "), s(u"另收小計2")), 40.0);
    QCOMPARE(total(QStringLiteral(" B2 "), s(u"另收小計1")), 0.0);
    QCOMPARE(text(s(u"公司基本資料"), s(u"重整")), QStringLiteral("Y"));
    QCOMPARE(seen, (QStringList{s(u"訂單作業-另收金額"), QStringLiteral("100")}));
}

void ConversionTest::progressSequence() {
    MemorySource src;
    addUsers(src, {{QStringLiteral("a"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")},
                   {QStringLiteral("b"), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("1")},
                   {QStringLiteral("c"), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("1")}});
    QStringList events;
    QList<int> positions;
    int count = 0;
    ConversionProgress p;
    p.table = [&](int position, int n) {
        positions << position;
        count = n;
    };
    p.tableName = [&](const QString& t) { events << t; };
    p.rows = [&](int percent) { events << QString::number(percent) + QStringLiteral(" %"); };
    const ConversionResult r = ConvertOldDatabase(src, options(), {}, p);
    QVERIFY2(r.done, qPrintable(r.error));
    const QStringList tables = ConvertedTables();
    QCOMPARE(count, int(tables.size()));
    QCOMPARE(positions.size(), count);
    QCOMPARE(positions.first(), 1);
    QCOMPARE(positions.last(), count);
    const qsizetype at = events.indexOf(s(u"使用者資料"));
    QVERIFY(at >= 0);
    QCOMPARE(events.mid(at, 4), (QStringList{s(u"使用者資料"), "33 %", "67 %", "100 %"}));
}

void ConversionTest::failureInTheMiddleOfATable() {
    const QStringList tables = ConvertedTables();
    const QString earlier = s(u"使用者資料"), failing = s(u"紙品資料");
    QVERIFY(tables.indexOf(earlier) < tables.indexOf(failing));
    insert(failing, {s(u"紙品代號")}, {QStringLiteral("KEEP")});
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
    src.add(failing, table({s(u"紙品代號")},
                           {{QStringLiteral("N1")}, {QStringLiteral("N2")}, {QStringLiteral("N3")}}));
    SetConversionFaultForTests([&](const QString& t, int row) {
        if (t == failing && row == 2) throw db::Error(QStringLiteral("injected"));
    });
    const ConversionResult r = ConvertOldDatabase(src, options(), {});
    SetConversionFaultForTests({});
    QVERIFY(!r.done);
    QVERIFY(r.error.contains(QStringLiteral("injected")));
    QCOMPARE(rows(failing), 1);
    QCOMPARE(text(failing, s(u"紙品代號")), QStringLiteral("KEEP"));
    QCOMPARE(rows(earlier), 1);
    QCOMPARE(text(earlier, s(u"使用者")), QStringLiteral("boss"));
    QCOMPARE(rows(s(u"系統設定")), 0); // no closing step ran
    QCOMPARE(rows(s(u"使用者資料明細")), 0);
}

void ConversionTest::otherStationRefusesTheRun() {
    insert(s(u"訂單耗時"), {s(u"訂單單號")}, {QStringLiteral("OLD")});
    const QString failure = testsupport::onOtherStation([] {
        insert(QStringLiteral("SYSUSER"), {QStringLiteral("ID"), QStringLiteral("USER")},
               {QStringLiteral("other-pc\\clerk"), QStringLiteral("amy")});
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    MemorySource src;
    addUsers(src, {{QStringLiteral("boss"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1")}});
    const ConversionResult r = ConvertOldDatabase(src, options(), {});
    QVERIFY(!r.done);
    QVERIFY(r.error.contains(QStringLiteral("other-pc")));
    QCOMPARE(rows(s(u"訂單耗時")), 1);
}

void ConversionTest::accessFilesThroughTheReader() {
    const QString withPassword =
        testsupport::accessFixture(QStringLiteral("jet4-access2000-with-password.mdb"));
    ZANTHE_NEED_FIXTURE(withPassword);
    const QString password = legacy::MdbReader::storedPassword(withPassword);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             OpenAccessSource(withPassword, password + QStringLiteral("x")));
    QFile file(withPassword);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    file.close();

    insert(s(u"訂單耗時"), {s(u"訂單單號")}, {QStringLiteral("OLD")});
    insert(s(u"使用者資料"), {s(u"使用者"), s(u"管理者")}, {QStringLiteral("amy"), QStringLiteral("Y")});
    const auto source = OpenAccessSource(withPassword, password);
    QVERIFY(source->table(QStringLiteral("Table1")).has_value());
    int asked = 0;
    ConversionOptions o = options(QStringLiteral("new-pw"));
    o.askAdminPassword = [&] {
        ++asked;
        return QStringLiteral("new-pw");
    };
    const ConversionResult r = ConvertOldDatabase(*source, o, {});
    QVERIFY2(r.done, qPrintable(r.error));
    QCOMPARE(asked, 1);
    QCOMPARE(rows(s(u"訂單耗時")), 0);
    QCOMPARE(rows(s(u"使用者資料")), 1);
    QVERIFY(admin::PasswordMatches(QStringLiteral("new-pw"), text(s(u"使用者資料"), s(u"密碼"))));
    QVERIFY(r.rightsReset);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), before);
}

void ConversionTest::damagedAccessFilesAreRefused() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    ZANTHE_NEED_FIXTURE(testsupport::accessFixture(file));
    QTemporaryDir dir;
    const QString path = damaged_access::writeCopy(file, kind, dir.path());
    QVERIFY(!path.isEmpty());
    insert(s(u"訂單耗時"), {s(u"訂單單號")}, {QStringLiteral("OLD")});
    // Either the whole file reads, or it is refused with a message before the run starts.
    try {
        const auto source = OpenAccessSource(path, legacy::MdbReader::storedPassword(path));
        QVERIFY(source != nullptr);
    } catch (const std::runtime_error& e) {
        QVERIFY(!QString::fromUtf8(e.what()).isEmpty());
    }
    QCOMPARE(rows(s(u"訂單耗時")), 1);
}

ZANTHE_TEST_CLASS(ConversionTest)
#include "conversion_test.moc"
