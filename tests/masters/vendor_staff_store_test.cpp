// The vendor and staff stores: one table of cases for the rules they share.

#include "db/db.h"
#include "masters/staff_store.h"
#include "masters/vendor_store.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using masters::MasterDescription;
using masters::MasterRecord;

namespace {

// Maps the name used in the data rows to a description. Anything other than "vendor" gives the
// staff master, so a misspelled name would test staff without notice.
const MasterDescription& master(const QString& which) {
    return which == u"vendor" ? masters::vendorMaster() : masters::staffMaster();
}

// A record with every required field filled.
MasterRecord complete(const MasterDescription& d, const QString& code,
                      const QString& name = QStringLiteral("名稱")) {
    MasterRecord r;
    // Each column of the description is present, though empty, before code and name are set. Tests
    // that need a column to be missing have to remove it again.
    for (const masters::MasterField& f : d.fields)
        r.insert(f.column, QString());
    r[d.keyColumn] = code;
    r[d.nameColumn] = name;
    // Only vendors have a full name, and it is required there; for staff the column does not
    // exist.
    if (d.table == u"廠商資料")
        r[QStringLiteral("廠商全銜")] = name + QStringLiteral("有限公司");
    return r;
}

// Saves a new record and reports the store's own message if it is refused. The default name suits
// one vendor only: a second vendor with the same short name would be refused on add, so tests with
// several vendors pass different names. Staff names may repeat.
void add(const MasterDescription& d, const QString& code, const QString& name = QStringLiteral("名稱")) {
    const auto problem = masters::saveMaster(d, complete(d, code, name), QString());
    QVERIFY2(!problem, qPrintable(problem ? problem->message : QString()));
}

// Carrier tables with a key of their own need a value there.
QString keyColumnOf(const QString& table) {
    // Gives an empty string for a table that is not listed, which tells insertCarrierRow to add no
    // key column.
    static const QHash<QString, QString> keys{{"材料入庫資料", "入庫單號"},   {"材料資料", "材料代號"},
                                              {"廠商發票登錄", "發票號碼"},   {"付款銷帳資料", "付款單號"},
                                              {"折讓證明單資料", "流水單號"}, {"工作日報資料", "工作單號"}};
    return keys.value(table);
}

// Adds one row that refers to the given code, with 舊名 as its name where the carrier stores one.
// The caller raises n for each row, so generated keys such as K1 and K2 stay distinct even if a
// table appears among the carriers more than once.
void insertCarrierRow(const db::CodeCarrier& c, const QString& code, int n) {
    QStringList columns{c.codeColumn};
    QStringList values{code};
    const QString table = c.table;
    if (const QString key = keyColumnOf(table); !key.isEmpty())
        columns << key, values << QStringLiteral("K%1").arg(n);
    if (!c.nameColumn.isEmpty()) columns << c.nameColumn, values << QStringLiteral("舊名");
    testsupport::insertRow(table, columns, values);
}

// Lists the rows that carry a code as "table:code/name", so that two states can be compared as
// plain string lists. A carrier without a name column selects an empty literal instead, which
// keeps the form the same. The queries set no order, so a comparison with a list built in another
// way needs sorting first.
QStringList carrierState(const MasterDescription& d) {
    QStringList out;
    for (const db::CodeCarrier& c : masters::CarriersOf(d.table)) {
        const QString name = c.nameColumn.isEmpty() ? QStringLiteral("''") : db::ident(c.nameColumn);
        // A table carrying the code in two columns (a certificate's parties) has rows for each.
        QSqlQuery q = db::exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE COALESCE(%1, '') <> ''")
                                   .arg(db::ident(c.codeColumn), name, db::ident(c.table)));
        while (q.next())
            out << QStringLiteral("%1:%2/%3")
                       .arg(c.table, q.value(0).toString(), q.value(1).toString());
    }
    return out;
}

QString readName(const MasterDescription& d, const QString& code) {
    const auto r = masters::readMaster(d, code);
    return r ? r->value(d.nameColumn) : QStringLiteral("<none>");
}

} // namespace

// Runs the vendor and staff descriptions through the same store functions: proposing a code,
// checking, saving, renaming, deleting, searching and selecting. Most cases name their master in
// the data row and master() turns that into a description. Saving has two ways of saying no, and
// the tests keep them apart: broken rules come back as a problem with field and message, while a
// taken code, a vanished record or an outdated screen is thrown as an exception. Where a save or
// delete fails, the tests also look at what is still stored.
class VendorStaffStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void proposedCode_data();
    void proposedCode();
    void checks_data();
    void checks();
    void shortNameUniqueOnAddOnly();
    void duplicateCodeIsTheEnginesKey_data();
    void duplicateCodeIsTheEnginesKey();
    void changeReachesEveryCarrier_data();
    void changeReachesEveryCarrier();
    void changeToTakenCodeRollsBack_data();
    void changeToTakenCodeRollsBack();
    void editOfVanishedRecordFails();
    void editFromAnOlderScreenRefused_data();
    void editFromAnOlderScreenRefused();
    void deleteRefused_data();
    void deleteRefused();
    void vendorPaymentLedgerGoesWithVendor();
    void numberAndDatesStored();
    void queryPanel_data();
    void queryPanel();
    void vendorSelection_data();
    void vendorSelection();
    void staffSelection_data();
    void staffSelection();
};

void VendorStaffStoreTest::proposedCode_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("expected");
    for (const char* which : {"vendor", "staff"}) {
        const QString w = QString::fromLatin1(which);
        QTest::addRow("%s empty table", which) << w << QStringList{} << QString();
        // The width of the number is kept while it fits, so V0099 is followed by V0100; in the
        // digits-only case 0999 gives 1000.
        QTest::addRow("%s padded", which) << w << QStringList{"V0098", "V0099"} << "V0100";
        QTest::addRow("%s three digits", which) << w << QStringList{"S009"} << "S010";
        // As text A99 sorts after A100, which would propose A100 again. The number has to be
        // compared as a number, and that gives A101.
        QTest::addRow("%s by number", which) << w << QStringList{"A99", "A100"} << "A101";
        QTest::addRow("%s digits only", which) << w << QStringList{"0999"} << "1000";
        QTest::addRow("%s 9 and 10", which) << w << QStringList{"9", "10"} << "11";
        // The prefix decides before the number does: B001 is followed by B002, although A500 has
        // the larger number.
        QTest::addRow("%s other prefix below", which) << w << QStringList{"A500", "B001"} << "B002";
        // A code without digits gets a 1 appended.
        QTest::addRow("%s no digit", which) << w << QStringList{"XYZ"} << "XYZ1";
    }
}

void VendorStaffStoreTest::proposedCode() {
    QFETCH(QString, which);
    QFETCH(QStringList, codes);
    QFETCH(QString, expected);
    const MasterDescription& d = master(which);
    // The code also serves as the name, which keeps vendor short names different from each other.
    for (const QString& c : codes)
        add(d, c, c);
    const QString proposed = masters::proposeMasterCode(d);
    QCOMPARE(proposed, expected);
    // Saving the proposal proves that it is really free. An empty table gives an empty proposal,
    // and that could not be saved.
    if (!proposed.isEmpty()) add(d, proposed, proposed); // never a code in use
}

// Each row changes a complete record and names the field and message expected back; empty values
// for both mean that the record passes.
void VendorStaffStoreTest::checks_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("fieldsAndValues"); // name, value, name, value …
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // The message lists all required fields, whichever one is blank. Which one is meant is told
    // only by the field, so both are compared.
    const QString vendorRequired = QStringLiteral("「廠商代號」、「廠商簡稱」、「廠商全銜」欄位不可為空白!");
    const QString staffRequired = QStringLiteral("「業務員代號」、「業務員名稱」欄位不可為空白!");
    QTest::newRow("vendor complete") << "vendor" << QStringList{} << ""
                                     << "";
    // A code made of blanks counts as empty.
    QTest::newRow("vendor no code") << "vendor" << QStringList{"廠商代號", "  "} << "廠商代號"
                                    << vendorRequired;
    QTest::newRow("vendor no short name")
        << "vendor" << QStringList{"廠商簡稱", ""} << "廠商簡稱" << vendorRequired;
    QTest::newRow("vendor no full name")
        << "vendor" << QStringList{"廠商全銜", " "} << "廠商全銜" << vendorRequired;
    QTest::newRow("vendor 31 Feb") << "vendor" << QStringList{"建檔日期", "1040231"} << "建檔日期"
                                   << "「建檔日期」日期輸入錯誤!";
    QTest::newRow("vendor empty date") << "vendor" << QStringList{"建檔日期", ""} << ""
                                       << "";
    QTest::newRow("staff complete") << "staff" << QStringList{} << ""
                                    << "";
    QTest::newRow("staff no code") << "staff" << QStringList{"業務員代號", ""} << "業務員代號"
                                   << staffRequired;
    QTest::newRow("staff no name") << "staff" << QStringList{"業務員名稱", " "} << "業務員名稱"
                                   << staffRequired;
    // Name and date are both wrong here, and the required field is the one reported.
    QTest::newRow("staff required before dates")
        << "staff" << QStringList{"業務員名稱", "", "出生日期", "x"} << "業務員名稱" << staffRequired;
    QTest::newRow("staff 30 Feb") << "staff" << QStringList{"到職日期", "1040230"} << "到職日期"
                                  << "「到職日期」日期輸入錯誤!";
    // Five digits are not completed to a date, whereas the six digits 990101 further down are
    // padded and accepted.
    QTest::newRow("staff five digits") << "staff" << QStringList{"加保日期", "10481"} << "加保日期"
                                       << "「加保日期」日期輸入錯誤!";
    // Both dates are wrong and 離職日期 is reported although it comes second in this row. The order of
    // checking belongs to the store and not to the order in which values were filled in. The next
    // row shows the same for birth and joining dates.
    QTest::newRow("staff first of two in order")
        << "staff" << QStringList{"退保日期", "1", "離職日期", "1041301"} << "離職日期"
        << "「離職日期」日期輸入錯誤!";
    QTest::newRow("staff birth before joining")
        << "staff" << QStringList{"到職日期", "1", "出生日期", "2"} << "出生日期"
        << "「出生日期」日期輸入錯誤!";
    QTest::newRow("staff six digits padded") << "staff" << QStringList{"出生日期", "990101"} << ""
                                             << "";
}

void VendorStaffStoreTest::checks() {
    QFETCH(QString, which);
    QFETCH(QStringList, fieldsAndValues);
    QFETCH(QString, field);
    QFETCH(QString, message);
    const MasterDescription& d = master(which);
    MasterRecord r = complete(d, QStringLiteral("X01"));
    // The list holds name and value in turn, so the loop moves in steps of two and needs both
    // members of a pair.
    for (int i = 0; i + 1 < fieldsAndValues.size(); i += 2)
        r[fieldsAndValues[i]] = fieldsAndValues[i + 1];
    // Padding comes before the check, as it comes before the save in numberAndDatesStored. It
    // changes the record in place: 990101 becomes 0990101.
    masters::padMasterDates(d, r);
    const auto problem = masters::checkMaster(d, r);
    QCOMPARE(problem ? problem->field : QString(), field);
    QCOMPARE(problem ? problem->message : QString(), message);
    // Date problems are marked as warnings and missing required fields are not, so a caller can
    // tell the two apart.
    if (problem) QCOMPARE(problem->warning, field.endsWith(QStringLiteral("日期")));
}

void VendorStaffStoreTest::shortNameUniqueOnAddOnly() {
    const MasterDescription& d = masters::vendorMaster();
    add(d, QStringLiteral("V01"), QStringLiteral("大成"));
    add(d, QStringLiteral("V02"), QStringLiteral("大同"));
    // The name is given with blanks around it and must still collide with the stored 大成. The
    // refusal comes back as a value, and the check below confirms that V03 was not stored.
    const auto refused =
        masters::saveMaster(d, complete(d, QStringLiteral("V03"), QStringLiteral(" 大成 ")), {});
    QVERIFY(refused);
    QCOMPARE(refused->message, QStringLiteral("「廠商簡稱」重覆，請修改再行儲存！"));
    QCOMPARE(refused->field, QStringLiteral("廠商簡稱"));
    QVERIFY(!masters::readMaster(d, QStringLiteral("V03")));
    // Editing to a name in use is no add: accepted.
    QVERIFY(!masters::saveMaster(d, complete(d, QStringLiteral("V02"), QStringLiteral("大成")),
                                 QStringLiteral("V02")));
    QCOMPARE(readName(d, QStringLiteral("V02")), QStringLiteral("大成"));
    // Staff names may repeat.
    add(masters::staffMaster(), QStringLiteral("S01"), QStringLiteral("王小明"));
    add(masters::staffMaster(), QStringLiteral("S02"), QStringLiteral("王小明"));
}

void VendorStaffStoreTest::duplicateCodeIsTheEnginesKey_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("vendor") << "vendor";
    QTest::newRow("staff") << "staff";
}

void VendorStaffStoreTest::duplicateCodeIsTheEnginesKey() {
    QFETCH(QString, which);
    const MasterDescription& d = master(which);
    // The two records have different names, 甲 and 乙. With equal names the vendor case would stop
    // at the short-name rule and never reach the key.
    add(d, QStringLiteral("ABC"), QStringLiteral("甲"));
    try {
        masters::saveMaster(d, complete(d, QStringLiteral("ABC"), QStringLiteral("乙")), {});
        QFAIL("a second record with the code was saved");
    } catch (const db::Error& e) {
        // A taken code is not returned as a problem: the database refuses the row and the error is
        // thrown. The first record must keep its name.
        QVERIFY(db::isDuplicateKey(e));
    }
    QCOMPARE(readName(d, QStringLiteral("ABC")), QStringLiteral("甲"));
}

// The record starts as V01 in each case. A new code of V01 therefore changes the name alone, and
// V09 changes code and name together.
void VendorStaffStoreTest::changeReachesEveryCarrier_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("newCode");
    QTest::newRow("vendor name only") << "vendor"
                                      << "V01";
    QTest::newRow("vendor code and name") << "vendor"
                                          << "V09";
    QTest::newRow("staff name only") << "staff"
                                     << "V01";
    QTest::newRow("staff code and name") << "staff"
                                         << "V09";
}

void VendorStaffStoreTest::changeReachesEveryCarrier() {
    QFETCH(QString, which);
    QFETCH(QString, newCode);
    const MasterDescription& d = master(which);
    add(d, QStringLiteral("V01"), QStringLiteral("舊名"));
    int n = 0;
    // Each carrier gets a row for V01 and one for V02. The second shows that the update is limited
    // to the code being changed.
    for (const db::CodeCarrier& c : masters::CarriersOf(d.table)) {
        insertCarrierRow(c, QStringLiteral("V01"), ++n);
        insertCarrierRow(c, QStringLiteral("V02"), ++n); // another record's rows stay
    }
    QVERIFY(!masters::saveMaster(d, complete(d, newCode, QStringLiteral("新名")), QStringLiteral("V01")));

    QStringList expected;
    for (const db::CodeCarrier& c : masters::CarriersOf(d.table)) {
        const QString t = c.table;
        // A carrier without a name column is expected with an empty name, matching the empty
        // literal that carrierState selects.
        expected
            << QStringLiteral("%1:%2/%3").arg(t, newCode, !c.nameColumn.isEmpty() ? QStringLiteral("新名") : QString())
            << QStringLiteral("%1:V02/%2").arg(t, !c.nameColumn.isEmpty() ? QStringLiteral("舊名") : QString());
    }
    // The expected list alternates between the two codes and the state comes in whatever order the
    // queries return, so both are sorted before they are compared.
    QStringList state = carrierState(d);
    state.sort();
    expected.sort();
    QCOMPARE(state, expected);
    QCOMPARE(readName(d, newCode), QStringLiteral("新名"));
    // Just one code may remain. If the rename had added a record instead of changing the old one,
    // V01 would still be listed next to V09.
    QCOMPARE(masters::masterCodes(d), QStringList{newCode});
}

void VendorStaffStoreTest::changeToTakenCodeRollsBack_data() {
    changeReachesEveryCarrier_data();
}

void VendorStaffStoreTest::changeToTakenCodeRollsBack() {
    QFETCH(QString, which);
    const MasterDescription& d = master(which);
    add(d, QStringLiteral("V01"), QStringLiteral("舊名"));
    add(d, QStringLiteral("V02"), QStringLiteral("別人"));
    int n = 0;
    for (const db::CodeCarrier& c : masters::CarriersOf(d.table))
        insertCarrierRow(c, QStringLiteral("V01"), ++n);
    // Taken after the carrier rows are in and before the failing save, so any carrier row changed
    // by that save would show up as a difference.
    const QStringList before = carrierState(d);
    try {
        masters::saveMaster(d, complete(d, QStringLiteral("V02"), QStringLiteral("新名")),
                            QStringLiteral("V01"));
        QFAIL("the code of another record was taken");
    } catch (const db::Error& e) {
        QVERIFY(db::isDuplicateKey(e));
    }
    // The save fails because V02 belongs to another record, and it must leave nothing half done:
    // carriers still say V01 and 舊名, and both masters keep their names.
    QCOMPARE(carrierState(d), before);
    QCOMPARE(readName(d, QStringLiteral("V01")), QStringLiteral("舊名"));
    QCOMPARE(readName(d, QStringLiteral("V02")), QStringLiteral("別人"));
}

void VendorStaffStoreTest::editOfVanishedRecordFails() {
    const MasterDescription& d = masters::staffMaster();
    // Only the referring row exists and there is no staff record S01. The save below passes S01 as
    // the old code, so it is an edit of something that is gone.
    insertCarrierRow(masters::CarriersOf(d.table)[1], QStringLiteral("S01"), 1);
    QVERIFY_THROWS_EXCEPTION(
        db::Error, masters::saveMaster(d, complete(d, QStringLiteral("S01"), QStringLiteral("新名")),
                                       QStringLiteral("S01")));
    QVERIFY(!masters::readMaster(d, QStringLiteral("S01")));
    // The edit must not turn into an add, and the carrier row must not take the new name either.
    QCOMPARE(carrierState(d), QStringList{QStringLiteral("間接費用明細:S01/舊名")});
}

void VendorStaffStoreTest::editFromAnOlderScreenRefused_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("vendor") << "vendor";
    QTest::newRow("staff") << "staff";
}

// Another station saved the record after this screen read it: nothing is written, not
// even into the carriers; read again, the save goes through.
void VendorStaffStoreTest::editFromAnOlderScreenRefused() {
    QFETCH(QString, which);
    const MasterDescription& d = master(which);
    add(d, QStringLiteral("V01"), QStringLiteral("舊名"));
    insertCarrierRow(masters::CarriersOf(d.table)[1], QStringLiteral("V01"), 1);
    // This is the state the screen was loaded with. It has to be read before the other station
    // saves, because that save is what makes it outdated.
    const MasterRecord screen = *masters::readMaster(d, QStringLiteral("V01"));
    QCOMPARE(testsupport::onOtherStation([&d] {
                 const MasterRecord loaded = *masters::readMaster(d, QStringLiteral("V01"));
                 MasterRecord r = loaded;
                 r[QStringLiteral("電話1")] = QStringLiteral("02-1234");
                 // The options carry the record as it was loaded, which lets the save notice a
                 // change made in between. Here nothing has changed since the read, so it goes
                 // through.
                 masters::saveMaster(d, r, QStringLiteral("V01"), {&loaded});
             }),
             QString());
    const QStringList carriers = carrierState(d);
    MasterRecord mine = screen;
    mine[d.nameColumn] = QStringLiteral("新名");
    mine[d.keyColumn] = QStringLiteral("V09");
    // The other station changed the phone and this one changes name and code. The save is refused
    // even though the fields do not overlap, because the stored record no longer equals the one
    // passed as loaded.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, masters::saveMaster(d, mine, QStringLiteral("V01"), {&screen}));
    QCOMPARE(carrierState(d), carriers);
    MasterRecord stored = *masters::readMaster(d, QStringLiteral("V01"));
    // The other station's phone number is kept and this screen's name has not arrived.
    QCOMPARE(stored.value(QStringLiteral("電話1")), QStringLiteral("02-1234"));
    QCOMPARE(stored.value(d.nameColumn), QStringLiteral("舊名"));

    // Starting again from the stored record brings the new phone number along, so the second save
    // does not undo the other station's work.
    mine = stored;
    mine[d.nameColumn] = QStringLiteral("新名");
    MasterRecord saved;
    // The last option receives the record as saved. It must hold this station's name together with
    // the other station's phone.
    QVERIFY(!masters::saveMaster(d, mine, QStringLiteral("V01"), {&stored, false, &saved}));
    QCOMPARE(saved.value(d.nameColumn), QStringLiteral("新名"));
    QCOMPARE(saved.value(QStringLiteral("電話1")), QStringLiteral("02-1234"));
}

// For vendors the message names the area that still uses the code, so the expected text changes
// with the table. Staff get one general message for all seven tables. Rows without tables expect
// an empty message and a successful delete.
void VendorStaffStoreTest::deleteRefused_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("message");
    const QString tail = QStringLiteral("中\n包含此筆相關資料, 故無法刪除資料!");
    QTest::newRow("vendor finishing lines")
        << "vendor" << QStringList{"訂單明細"} << "『印刷作業系統-加工』" + tail;
    // With two tables in use only one is named. It is 訂單明細, although the row lists 排程明細 first, so
    // the order of the store's own checks decides.
    QTest::newRow("vendor first table named")
        << "vendor" << QStringList{"排程明細", "訂單明細"} << "『印刷作業系統-加工』" + tail;
    QTest::newRow("vendor purchases") << "vendor" << QStringList{"材料入庫資料"} << "『採購作業系統』" + tail;
    QTest::newRow("vendor materials") << "vendor" << QStringList{"材料資料"} << "『材料基本資料』" + tail;
    QTest::newRow("vendor invoices") << "vendor" << QStringList{"廠商發票登錄"} << "『廠商發票登錄』" + tail;
    QTest::newRow("vendor payments") << "vendor" << QStringList{"付款銷帳資料"} << "『付款銷帳作業』" + tail;
    QTest::newRow("vendor schedule") << "vendor" << QStringList{"排程明細"} << "『印刷排程作業』" + tail;
    const QString staff = QStringLiteral("因為此筆業務資料包含相關其它資料紀錄, 故無法刪除紀錄!");
    for (const char* t : {"訂單頭手", "間接費用明細", "其它收入明細", "材料入庫資料", "折讓證明單資料",
                          "訂單耗時", "工作日報資料"})
        QTest::addRow("staff %s", t) << "staff" << QStringList{QString::fromUtf8(t)} << staff;
    QTest::newRow("vendor unused") << "vendor" << QStringList{} << "";
    QTest::newRow("staff unused") << "staff" << QStringList{} << "";
}

void VendorStaffStoreTest::deleteRefused() {
    QFETCH(QString, which);
    QFETCH(QStringList, tables);
    QFETCH(QString, message);
    const MasterDescription& d = master(which);
    add(d, QStringLiteral("V01"));
    int n = 0;
    // Rows are added for each carrier entry that matches the table name. A table that carries the
    // code in two columns gets one row per column, each with its own n.
    for (const QString& t : tables)
        for (const db::CodeCarrier& c : masters::CarriersOf(d.table))
            if (c.table == t) insertCarrierRow(c, QStringLiteral("V01"), ++n);
    // An empty answer means that the record may be deleted.
    QCOMPARE(masters::masterInUse(d, QStringLiteral("V01")), message);
    if (message.isEmpty()) {
        masters::removeMaster(d, QStringLiteral("V01"));
        QVERIFY(!masters::readMaster(d, QStringLiteral("V01")));
    } else {
        // removeMaster makes the same check itself and throws the same text, so a caller that did
        // not ask masterInUse first cannot delete a record in use. The record must still be there
        // afterwards.
        try {
            masters::removeMaster(d, QStringLiteral("V01"));
            QFAIL("a record in use was deleted");
        } catch (const masters::MasterInUse& e) {
            QCOMPARE(e.text(), message);
        }
        QVERIFY(masters::readMaster(d, QStringLiteral("V01")));
    }
}

// The rows in 付款銷帳單 do not count as use of the vendor: masterInUse stays empty and removing the
// vendor takes its rows along. This differs from 付款銷帳資料, which blocks the delete. The row of V02
// shows that only the removed vendor's rows go.
void VendorStaffStoreTest::vendorPaymentLedgerGoesWithVendor() {
    const MasterDescription& d = masters::vendorMaster();
    add(d, QStringLiteral("V01"));
    add(d, QStringLiteral("V02"), QStringLiteral("別家"));
    for (const char* code : {"V01", "V02"})
        testsupport::insertRow(QStringLiteral("付款銷帳單"), QStringList{"廠商代號", "請款年月"},
                               QStringList{QString::fromUtf8(code), QStringLiteral("11301")});
    QCOMPARE(masters::masterInUse(d, QStringLiteral("V01")), QString());
    masters::removeMaster(d, QStringLiteral("V01"));
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"付款銷帳單\"")).toInt(), 1);
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"廠商代號\" FROM \"付款銷帳單\"")).toString(),
             QStringLiteral("V02"));
}

void VendorStaffStoreTest::numberAndDatesStored() {
    const MasterDescription& v = masters::vendorMaster();
    MasterRecord r = complete(v, QStringLiteral("V01"));
    r[QStringLiteral("發票稅率")] = QStringLiteral("5.5");
    r[QStringLiteral("建檔日期")] = QStringLiteral("990101");
    masters::padMasterDates(v, r);
    QVERIFY(!masters::saveMaster(v, r, {}));
    // The second vendor leaves the rate empty. It needs another name, since the short name of the
    // first one is taken.
    r = complete(v, QStringLiteral("V02"), QStringLiteral("乙"));
    QVERIFY(!masters::saveMaster(v, r, {}));
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"發票稅率\" FROM \"廠商資料\" WHERE \"廠商代號\" = 'V01'"))
                 .toDouble(),
             5.5);
    // An empty rate is read back as the number 0.
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"發票稅率\" FROM \"廠商資料\" WHERE \"廠商代號\" = 'V02'"))
                 .toDouble(),
             0.0);
    QCOMPARE(masters::readMaster(v, QStringLiteral("V01"))->value(QStringLiteral("建檔日期")),
             QStringLiteral("0990101"));
    // The rate comes back as the text that was entered, 5.5, without added digits.
    QCOMPARE(masters::readMaster(v, QStringLiteral("V01"))->value(QStringLiteral("發票稅率")),
             QStringLiteral("5.5"));
}

// The condition number chooses what the text is compared with; 0 lists everything, 1 looks in the
// name, 2 in the phone and 5 at the start of the closing day. The expected codes follow the four
// records stored by the slot, V01 to V04.
void VendorStaffStoreTest::queryPanel_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("vendor all") << "vendor" << 0 << "" << QStringList{"V01", "V02", "V03", "V04"};
    QTest::newRow("vendor name anywhere") << "vendor" << 1 << "成" << QStringList{"V01", "V03"};
    // The closing day is matched from its beginning: 2 finds 25 but not 12, which would match if
    // the text could stand anywhere.
    QTest::newRow("vendor closing day prefix") << "vendor" << 5 << "2" << QStringList{"V02"};
    QTest::newRow("vendor missing phone counts empty")
        << "vendor" << 2 << "" << QStringList{"V01", "V02", "V03", "V04"};
    // The apostrophe must reach the query as part of the text and find O'Neil, not end a string in
    // the SQL.
    QTest::newRow("vendor quote") << "vendor" << 1 << "O'" << QStringList{"V04"};
    // As a wildcard the percent sign would match all four names. Taken literally it matches none.
    QTest::newRow("vendor percent literal") << "vendor" << 1 << "%" << QStringList{};
    QTest::newRow("staff all") << "staff" << 0 << "" << QStringList{"V01", "V02", "V03", "V04"};
    // The stored number is 02-0912345, so a phone is also found by a part from its middle.
    QTest::newRow("staff phone") << "staff" << 2 << "0912" << QStringList{"V02"};
    QTest::newRow("staff missing phone counts empty")
        << "staff" << 2 << "" << QStringList{"V01", "V02", "V03", "V04"};
}

void VendorStaffStoreTest::queryPanel() {
    QFETCH(QString, which);
    QFETCH(int, condition);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    const MasterDescription& d = master(which);
    const QStringList names{"大成", "永豐", "成功", "O'Neil"};
    for (int i = 0; i < 4; ++i) {
        MasterRecord r = complete(d, QStringLiteral("V0%1").arg(i + 1), names[i]);
        if (i == 0) r.remove(QStringLiteral("電話1")); // stays missing
        if (i == 1) r[QStringLiteral("電話1")] = QStringLiteral("02-0912345");
        // Only set where the description has this field, because the same loop also stores staff.
        if (d.field(QStringLiteral("結帳日")))
            r[QStringLiteral("結帳日")] = i == 1 ? QStringLiteral("25") : QStringLiteral("12");
        QVERIFY(!masters::saveMaster(d, r, {}));
    }
    // Sets the phone to NULL directly, whatever the save wrote for the missing field. A plain
    // comparison with NULL is never true in SQL, so without special treatment V01 would drop out
    // of the search with an empty text.
    db::exec(QStringLiteral("UPDATE %1 SET \"電話1\" = NULL WHERE %2 = 'V01'")
                 .arg(db::ident(d.table), db::ident(d.keyColumn)));
    const db::ListRows rows = masters::queryMasters(d, condition, text);
    QStringList got;
    // The last column of a result row holds the code, which is how a row leads back to its record.
    // Its heading is the key column with an H in front, as checked below.
    for (const QVariantList& row : rows.rows)
        got << row.last().toString();
    QCOMPARE(got, codes);
    QCOMPARE(rows.columns.size(), qsizetype(d.listColumns.size()));
    QCOMPARE(rows.columns.last(), QStringLiteral("H") + d.keyColumn);
}

void VendorStaffStoreTest::vendorSelection_data() {
    QTest::addColumn<QStringList>("filter"); // from, to, short name, address, closing day
    QTest::addColumn<QStringList>("codes");
    const QString z10(10, u'z');
    QTest::newRow("everything") << QStringList{"-9", "", "", "", ""} << QStringList{"B1", "B25", "B3", "C1"};
    QTest::newRow("one") << QStringList{"-8", "B3", "", "", ""} << QStringList{"B3"};
    QTest::newRow("full range") << QStringList{"", z10, "", "", ""} << QStringList{"B1", "B25", "B3", "C1"};
    // Codes are compared as text, so B25 lies between B1 and B3. The padded bound B2zzzzzzzz takes
    // in codes that begin with B2 and stops before B3.
    QTest::newRow("padded upper bound")
        << QStringList{"", "B2zzzzzzzz", "", "", ""} << QStringList{"B1", "B25"};
    // The short name is matched anywhere: 成 ends 大成 and begins 成功.
    QTest::newRow("short name") << QStringList{"", z10, "成", "", ""} << QStringList{"B1", "B3"};
    QTest::newRow("address") << QStringList{"", z10, "", "高雄", ""} << QStringList{"B25"};
    // Of the days 12, 25, 31 and 5 only 25 begins with 2.
    QTest::newRow("closing day begins") << QStringList{"", z10, "", "", "2"} << QStringList{"B25"};
    // Both ends of the range belong to it.
    QTest::newRow("range") << QStringList{"B25", "B3", "", "", ""} << QStringList{"B25", "B3"};
}

void VendorStaffStoreTest::vendorSelection() {
    QFETCH(QStringList, filter);
    QFETCH(QStringList, codes);
    const MasterDescription& d = masters::vendorMaster();
    struct V {
        const char *code, *name, *address, *day;
    };
    for (const V& v : {V{"B1", "大成", "台北市", "12"}, V{"B25", "永豐", "高雄市", "25"},
                       V{"B3", "成功", nullptr, "31"}, V{"C1", "和平", "台中市", "5"}}) {
        MasterRecord r = complete(d, QString::fromUtf8(v.code), v.name);
        r[QStringLiteral("通訊地址")] = QString::fromUtf8(v.address);
        r[QStringLiteral("結帳日")] = QString::fromUtf8(v.day);
        QVERIFY(!masters::saveMaster(d, r, {}));
    }
    // Gives B3 a real NULL as address. The rows with an empty address filter must still return it,
    // so an empty filter may not turn into a comparison that NULL fails.
    db::exec(QStringLiteral("UPDATE \"廠商資料\" SET \"通訊地址\" = NULL WHERE \"廠商代號\" = 'B3'"));
    const masters::SelectionQuery q =
        masters::vendorSelectionQuery({filter[0], filter[1], filter[2], filter[3], filter[4]});
    QSqlQuery rows = db::exec(q.sql, q.args);
    QStringList got;
    while (rows.next())
        got << rows.value(QStringLiteral("廠商代號")).toString();
    QCOMPARE(got, codes);
    // The count is made from the same query object and must agree with the rows it returned.
    QCOMPARE(masters::countSelected(q), int(codes.size()));
}

void VendorStaffStoreTest::staffSelection_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("one") << "-8"
                         << "S002" << QStringList{"S002"};
    // A single code that does not exist gives an empty result, not an error.
    QTest::newRow("one missing") << "-8"
                                 << "S009" << QStringList{};
    QTest::newRow("all") << "-9"
                         << "" << QStringList{"S001", "S002", "T001"};
    QTest::newRow("range") << "S001"
                           << "S002" << QStringList{"S001", "S002"};
    // Equal bounds are an ordinary range of one code, with the same effect as "-8" and that code.
    QTest::newRow("equal bounds") << "T001"
                                  << "T001" << QStringList{"T001"};
}

void VendorStaffStoreTest::staffSelection() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, codes);
    // Stored in descending order, so the ascending lists expected above show that the query sorts
    // by code. The names are all the same, which staff records allow.
    for (const char* c : {"T001", "S002", "S001"})
        add(masters::staffMaster(), QString::fromUtf8(c));
    const masters::SelectionQuery q = masters::staffSelectionQuery(from, to);
    QSqlQuery rows = db::exec(q.sql, q.args);
    QStringList got;
    while (rows.next())
        got << rows.value(QStringLiteral("業務員代號")).toString();
    QCOMPARE(got, codes);
}

ZANTHE_TEST_CLASS(VendorStaffStoreTest)
#include "vendor_staff_store_test.moc"
