// Serial proposals, the carriers every master registers, and carrying a changed
// code into them.

#include "code_scan.h"
#include "db/db.h"
#include "db/numbering.h"
#include "db/schema.h"
#include "masters/codes.h"
#include "testdb.h"
#include "testmain.h"

#include <QHash>
#include <QTest>
#include <algorithm>

// Three concerns share this class: which code is proposed next, whether the registry knows every
// column that holds a master's code, and whether a changed code reaches the registered carriers in
// one piece. The registry checks matter to the last, since a code change can only follow the
// carriers it is given.
class MasterCodesTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void nextSerial_data();
    void nextSerial();
    void nextSerialReadsOnlyItsPrefix();
    void everyCodeColumnIsACarrier();
    void codeColumnsFoundByName_data();
    void codeColumnsFoundByName();
    void codeColumnsFoundByLookup_data();
    void codeColumnsFoundByLookup();
    void codeChangeReachesEveryCarrier();
    void codeChangeRollsBackOnFailure();
};

void MasterCodesTest::nextSerial_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("expected");
    // The highest serial is 99, and the next one keeps the four digits of the existing codes:
    // C0100.
    QTest::newRow("padded") << QStringList{"C0098", "C0099"} << "C"
                            << "C0100";
    QTest::newRow("no prefix") << QStringList{"0150", "0001"} << ""
                               << "0151";
    // Three digits are used up at 999, so the serial takes a fourth one and does not wrap or fail.
    QTest::newRow("grows") << QStringList{"999"} << ""
                           << "1000";
    // As text C999 sorts after C1000, and taking the last one by text would propose C1000 again.
    // Comparing 999 with 1000 as numbers gives C1001.
    QTest::newRow("numeric not text order") << QStringList{"C999", "C1000"} << "C"
                                            << "C1001";
    // With no code to copy the width from, the serial starts at 1 in four digits.
    QTest::newRow("empty table") << QStringList{} << ""
                                 << "0001";
    // S0500 has another prefix, and V12A has a letter after the V, so it is no serial. Only V0099
    // counts, which gives V0100.
    QTest::newRow("other prefixes ignored") << QStringList{"V0099", "S0500", "V12A"} << "V"
                                            << "V0100";
    // The dash belongs to the prefix, so what follows it is read as the number 9 and not as a
    // negative one. The width of three comes from the stored code.
    QTest::newRow("dash prefix") << QStringList{"J-009", "A-100"} << "J-"
                                 << "J-010";
}

// The masters' proposals count on with the shared allocator: serials grow past their width.
void MasterCodesTest::nextSerial() {
    QFETCH(QStringList, codes);
    QFETCH(QString, prefix);
    QFETCH(QString, expected);
    // All the codes of a row go into the same column, whatever their prefix, so the rule has to
    // pick out its own.
    for (const QString& c : codes)
        testsupport::insertRow(QStringLiteral("廠商資料"), QStringList{"廠商代號"}, QStringList{c});
    db::SerialRule rule;
    rule.table = QStringLiteral("廠商資料");
    rule.column = QStringLiteral("廠商代號");
    rule.prefix = prefix;
    // The row that expects 1000 after 999 relies on this.
    rule.grows = true;
    QCOMPARE(db::NextSerial(rule), expected);
}

void MasterCodesTest::nextSerialReadsOnlyItsPrefix() {
    // X9999 is the largest serial in the table. If it were counted, the proposal for V would jump
    // past V0101.
    for (const char* code : {"V0099", "V0100", "X9999"})
        testsupport::insertRow(QStringLiteral("廠商資料"), QStringList{"廠商代號"},
                               QStringList{QString::fromUtf8(code)});
    const auto next = [](const char* prefix) {
        return masters::ProposeCode(QStringLiteral("廠商資料"), QStringLiteral("廠商代號"),
                                    {.prefixWidth = 4}, QString::fromUtf8(prefix));
    };
    QCOMPARE(next("V"), QStringLiteral("V0101"));
    // No code starts with Q, so its serial begins at 1 with four digits and owes nothing to the V
    // or X codes.
    QCOMPARE(next("Q"), QStringLiteral("Q0001"));
}

namespace {

// The columns of `columns` (table → its columns) named like a master's code of `r`, or
// holding the name with something before or after it, that are neither a carrier of
// that master nor excused from it: "master: table.column".
QStringList unregisteredCodeColumns(const db::SchemaRegistry& r, const QHash<QString, QStringList>& columns) {
    // Compares each master with each column of each other table. A column whose name contains the
    // code names of two masters is judged once for each and can be listed twice.
    QStringList out;
    for (const auto& [master, codeColumn] : r.codeMasters()) {
        const std::vector<db::CodeCarrier> carriers = r.carriersOf(master);
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            // In the master's own table the column is the code itself and not a copy to be
            // carried.
            if (it.key() == master) continue;
            for (const QString& column : it.value()) {
                if (!column.contains(codeColumn)) continue;
                // Table and column must both match exactly. Carrying 帳單.客戶代號 therefore does not
                // cover 帳單.客戶代號1, which is reported on its own.
                const bool carried =
                    std::any_of(carriers.cbegin(), carriers.cend(), [&](const db::CodeCarrier& c) {
                        return c.table == it.key() && c.codeColumn == column;
                    });
                if (!carried && !r.excusedFrom(master, it.key(), column))
                    out << QStringLiteral("%1: %2.%3").arg(master, it.key(), column);
            }
        }
    }
    // QHash gives its keys in no fixed order; sorting keeps the result comparable with an expected
    // list and steady from run to run.
    out.sort();
    return out;
}

} // namespace

// Every permanent table holding a column named like a master's code (客戶代號, and
// 客戶代號1 or 借方會計科目 alike) is registered as its carrier, or as not one, or a change
// of code would leave its rows behind and a store writing it would check nothing. Work
// tables are per station and refilled.
void MasterCodesTest::everyCodeColumnIsACarrier() {
    // Checks in both directions: each registered carrier must exist in the database, and each
    // column that looks like a code must be registered or excused.
    const db::SchemaRegistry& r = db::registry();
    QHash<QString, QStringList> columns;
    for (const QString& t : r.tableNames())
        columns.insert(t, testsupport::columnsOf(t));
    // With no masters registered the loops below would have nothing to check and the test would
    // pass, so a minimum is asked for first.
    QVERIFY(r.codeMasters().size() >= 3);
    for (const auto& [master, codeColumn] : r.codeMasters()) {
        QVERIFY2(!r.nounOf(master).isEmpty(), qPrintable(master));
        for (const db::CodeCarrier& c : r.carriersOf(master)) {
            const QString at = c.table + u'.' + c.codeColumn;
            // value() gives an empty list for an unknown table, so a carrier in a table that does
            // not exist fails here as well as one with a misspelt column.
            QVERIFY2(columns.value(c.table).contains(c.codeColumn), qPrintable(at));
            // A carrier may hold the code alone. Only one that also keeps a copy of the name has a
            // name column to look for.
            if (!c.nameColumn.isEmpty())
                QVERIFY2(columns.value(c.table).contains(c.nameColumn),
                         qPrintable(c.table + u'.' + c.nameColumn));
            if (c.orMaster.isEmpty()) continue;
            // A column of two masters' codes follows both.
            const std::vector<db::CodeCarrier> twins = r.carriersOf(c.orMaster);
            // The pair must be registered from both sides. If master A's carrier names B as the
            // other master, B needs a carrier on the same table and column that names A; with one
            // side missing, a change of B's codes would pass the column by.
            QVERIFY2(std::any_of(twins.cbegin(), twins.cend(),
                                 [&](const db::CodeCarrier& t) {
                                     return t.table == c.table && t.codeColumn == c.codeColumn &&
                                            t.orMaster == master;
                                 }),
                     qPrintable(at + QStringLiteral(" not carried by ") + c.orMaster));
        }
    }
    // The misses are gathered first and shown together, one to a line, so a single run names them
    // all.
    const QStringList missing = unregisteredCodeColumns(r, columns);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

void MasterCodesTest::codeColumnsFoundByName_data() {
    QTest::addColumn<QStringList>("columns"); // of the table 帳單
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("the code itself, carried") << QStringList{"客戶代號"} << QStringList{};
    QTest::newRow("a suffix") << QStringList{"客戶代號", "客戶代號1"}
                              << QStringList{"客戶資料: 帳單.客戶代號1"};
    QTest::newRow("a prefix") << QStringList{"借方會計科目"}
                              << QStringList{"會計科目資料: 帳單.借方會計科目"};
    // The excuse is for this one column. 借方會計科目 in the same table is still reported, as the row
    // before shows.
    QTest::newRow("excused by its column") << QStringList{"貸方會計科目"} << QStringList{};
    // Both names are near a code's name, but neither contains 客戶代號 or 會計科目 as a whole, and the
    // whole name is what is searched for.
    QTest::newRow("no code") << QStringList{"客戶簡稱", "科目名稱"} << QStringList{};
}

// The guard sees a code column by its name with anything around it.
void MasterCodesTest::codeColumnsFoundByName() {
    QFETCH(QStringList, columns);
    QFETCH(QStringList, expected);
    // A registry of its own keeps these cases independent of what the system registers: one
    // carrier, and one excuse limited to a single column.
    db::SchemaRegistry r;
    r.codeMaster(QStringLiteral("客戶資料"), QStringLiteral("客戶代號"), QStringLiteral("客戶"));
    r.codeMaster(QStringLiteral("會計科目資料"), QStringLiteral("會計科目"), QStringLiteral("會計科目"));
    r.carrier({QStringLiteral("客戶資料"), QStringLiteral("帳單"), QStringLiteral("客戶代號")});
    r.notCarrier(QStringLiteral("會計科目資料"), QStringLiteral("帳單"), QStringLiteral("a copy"),
                 QStringLiteral("貸方會計科目"));
    QCOMPARE(unregisteredCodeColumns(r, {{QStringLiteral("帳單"), columns}}), expected);
}

void MasterCodesTest::codeColumnsFoundByLookup_data() {
    QTest::addColumn<bool>("system");    // the system's registry, else a small one
    QTest::addColumn<QString>("master"); // whose lookup filled the column
    QTest::addColumn<QString>("column"); // table.column the save wrote the picked code into
    QTest::addColumn<QString>("expected");
    QTest::newRow("a carrier") << false << "客戶資料"
                               << "帳單.客戶代號"
                               << "";
    // The same column as in the row before, now filled from the staff lookup. It is registered for
    // customers only, so it must be reported: being a carrier holds for one master at a time.
    QTest::newRow("another master's carrier") << false << "業務資料"
                                              << "帳單.客戶代號"
                                              << "帳單.客戶代號";
    // 機長代號 does not contain 業務員代號, so a search by name would pass it over. Knowing which lookup
    // filled it is what brings it to light.
    QTest::newRow("named otherwise") << false << "業務資料"
                                     << "日報.機長代號"
                                     << "日報.機長代號";
    QTest::newRow("excused") << false << "會計科目資料"
                             << "帳單.貸方會計科目"
                             << "";
    QTest::newRow("the master's own rows") << false << "客戶資料"
                                           << "客戶資料.客戶代號"
                                           << "";
    // What the stored-as-shown walk finds the staff and customer lookups fill.
    QTest::newRow("the press report's operator") << true << "業務資料"
                                                 << "工作日報資料.機長代號"
                                                 << "";
    QTest::newRow("an order's press runs") << true << "業務資料"
                                           << "訂單耗時.經辦代號"
                                           << "";
    QTest::newRow("a delivery note's target") << true << "客戶資料"
                                              << "訂單印工.送貨代號"
                                              << "";
}

// The walk's guard judges a column by the lookup that filled it, whatever its name.
void MasterCodesTest::codeColumnsFoundByLookup() {
    QFETCH(bool, system);
    QFETCH(QString, master);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    // Built for each row, though the rows marked true do not use it.
    db::SchemaRegistry small;
    small.codeMaster(QStringLiteral("客戶資料"), QStringLiteral("客戶代號"), QStringLiteral("客戶"));
    small.codeMaster(QStringLiteral("業務資料"), QStringLiteral("業務員代號"), QStringLiteral("業務員"));
    small.codeMaster(QStringLiteral("會計科目資料"), QStringLiteral("會計科目"), QStringLiteral("會計科目"));
    small.carrier({QStringLiteral("客戶資料"), QStringLiteral("帳單"), QStringLiteral("客戶代號")});
    small.notCarrier(QStringLiteral("會計科目資料"), QStringLiteral("帳單"), QStringLiteral("a copy"),
                     QStringLiteral("貸方會計科目"));
    // Splits at the first dot: 帳單.客戶代號 becomes the table 帳單 and the column 客戶代號.
    const int dot = int(column.indexOf(u'.'));
    QCOMPARE(testsupport::unregisteredLanding(system ? db::registry() : small, master, column.left(dot),
                                              column.mid(dot + 1)),
             expected);
}

namespace {
// Builds carriers of the customer master that all hold the code in 客戶代號. A null second entry means
// that the table keeps no copy of the name, and it becomes an empty name column.
masters::Carriers carriers(std::initializer_list<std::pair<const char*, const char*>> codeAndName) {
    masters::Carriers out;
    for (const auto& [table, name] : codeAndName)
        out.push_back({QStringLiteral("客戶資料"), QString::fromUtf8(table), QStringLiteral("客戶代號"),
                       name ? QString::fromUtf8(name) : QString()});
    return out;
}
} // namespace

void MasterCodesTest::codeChangeReachesEveryCarrier() {
    // One carrier without a name copy and one with it, so both kinds of update run in the same
    // change.
    const masters::Carriers kCarriers = carriers({{"報價作業", nullptr}, {"客戶發票登錄", "客戶簡稱"}});
    testsupport::insertRow(QStringLiteral("報價作業"), QStringList{"報價單號", "客戶代號"},
                           QStringList{"Q1", "C1"});
    testsupport::insertRow(QStringLiteral("客戶發票登錄"), QStringList{"發票號碼", "客戶代號"},
                           QStringList{"AB12345678", "C1"});
    // Both tables hold C1 at this point. The answer is the one listed first, so the order of the
    // carriers decides which is named.
    QCOMPARE(masters::FirstCarrierUsing(kCarriers, QStringLiteral("C1"))->table, QStringLiteral("報價作業"));
    masters::CarryCodeChange(kCarriers, QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("新名"));
    // Nothing found means that neither table still holds C1, which covers the invoice row whose
    // code is not read back below.
    QVERIFY(!masters::FirstCarrierUsing(kCarriers, QStringLiteral("C1")));
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"客戶代號\" FROM \"報價作業\"")).toString(),
             QStringLiteral("C2"));
    // The row was inserted without a short name, so this text can only have been written by the
    // change of code.
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"客戶簡稱\" FROM \"客戶發票登錄\"")).toString(),
             QStringLiteral("新名"));
}

void MasterCodesTest::codeChangeRollsBackOnFailure() {
    testsupport::insertRow(QStringLiteral("報價作業"), QStringList{"報價單號", "客戶代號"},
                           QStringList{"Q1", "C1"});
    // The order matters: the sound carrier comes first and is updated before the second one fails.
    // With the broken one in front there would be nothing to undo, and the last check would prove
    // nothing.
    masters::Carriers broken = carriers({{"報價作業", nullptr}, {"報價作業", nullptr}});
    broken[1].codeColumn = QStringLiteral("沒有這欄");
    QVERIFY_THROWS_EXCEPTION(db::Error,
                             masters::CarryCodeChange(broken, QStringLiteral("C1"), QStringLiteral("C2")));
    // The quotation still has C1, so the update already made in the first step was taken back
    // together with the failed one.
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"客戶代號\" FROM \"報價作業\"")).toString(),
             QStringLiteral("C1"));
}

ZANTHE_TEST_CLASS(MasterCodesTest)
#include "codes_test.moc"
