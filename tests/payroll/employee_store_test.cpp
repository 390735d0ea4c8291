// The employee store: written forms, refusals, next codes, the code cascade into
// sub-records, attendance, pay numbers and their vouchers, delete, two stations.

#include "accounting/posting.h"
#include "db/db.h"
#include "masters/master_table.h"
#include "payroll/employee_store.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using payroll::EmployeeRecord;

namespace {

// These tables follow an employee through a change of code and are deleted together with the
// employee.
const QStringList kSubTables{"員工學歷", "員工經歷", "員工特休", "員工家庭", "員工調薪"};
// These tables hold the employee's name beside the code, so a change of name has to reach them
// too. A row in one of them blocks deletion.
const QStringList kAttendance{"加班資料", "遲到資料", "請假資料"};

// The smallest record the tests save. Columns missing from the map are left to SaveEmployee, and a
// test adds just the column it is about.
EmployeeRecord employee(const QString& code, const QString& name = QStringLiteral("王小明")) {
    return {{"員工代號", code}, {"員工姓名", name}, {"日月薪", "月薪"}};
}

// The column name becomes part of the SQL text and is therefore quoted by db::ident; the code is
// bound as a value. The QVariant is returned as it is, so callers can tell NULL from an empty
// string.
QVariant stored(const QString& column, const QString& code) {
    return db::scalar(QStringLiteral(R"(SELECT %1 FROM "員工資料" WHERE "員工代號" = ?)").arg(db::ident(column)),
                      {code});
}

// The where text goes into the statement unchanged, so column names in it need their own double
// quotes.
int count(const QString& table, const QString& where, const QVariantList& args = {}) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(db::ident(table), where), args)
        .toInt();
}

// One row in each sub-table, overtime, lateness and leave record, two pay records
// with their salary vouchers.
void employeeWithRecords(const QString& code, const QString& name) {
    payroll::SaveEmployee(employee(code, name), {});
    for (const QString& t : kSubTables)
        testsupport::insertRow(t, QStringList{"員工代號"}, QStringList{code});
    int n = 0;
    for (const QString& t : kAttendance)
        testsupport::insertRow(t, QStringList{t.left(2) + QStringLiteral("單號"), "員工代號", "員工姓名"},
                               QStringList{code + QString::number(++n), code, name});
    // The vouchers below post to accounts 6201 and 1101, so a chart has to be in place first.
    testsupport::loadTestChart();
    for (const QString& month : {QStringLiteral("1040805"), QStringLiteral("1040905")}) {
        // The pay number is month plus code, such as 1040805E001, and the voucher key puts 薪 in
        // front of it. A new employee code therefore changes both. The month column is stored with
        // a trailing blank that the number lacks, so code that builds the number from this column
        // has to trim it.
        testsupport::insertRow(QStringLiteral("發薪資料"), QStringList{"薪資單號", "薪資月份", "員工代號"},
                               QStringList{month + code, month + QStringLiteral(" "), code});
        accounting::Posting p;
        p.key = QStringLiteral("薪") + month + code;
        p.date = month;
        accounting::VoucherLine line;
        line.debit.code = QStringLiteral("6201");
        line.credit.code = QStringLiteral("1101");
        // Debit and credit carry the same amount, which keeps the voucher balanced.
        line.debit.amount = line.credit.amount = 30000;
        p.lines = {line};
        accounting::PostVoucher(p);
    }
}

// Each entry reads number/code, for example 1040805E001/E001, so one comparison covers the pay
// number and the employee column together. Sorting by number gives the list a fixed order.
QStringList payNumbers() {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "薪資單號", "員工代號" FROM "發薪資料" ORDER BY 1)"));
    while (q.next())
        out << q.value(0).toString() + u'/' + q.value(1).toString();
    return out;
}

// The ID is part of each entry and sets the order. A voucher that was deleted and posted again
// under a new ID would show up as a difference, not just one with another number.
QStringList voucherKeys() {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "ID", "DATE", "單號" FROM "轉帳傳票作業" ORDER BY 1)"));
    while (q.next())
        out << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out;
}

// The table name is put before each code, so a row missing from one table cannot be made up for by
// a row in another. Within a table no order is requested.
QStringList codesIn(const QStringList& tables) {
    QStringList out;
    for (const QString& t : tables) {
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "員工代號" FROM %1)").arg(db::ident(t)));
        while (q.next())
            out << t + u':' + q.value(0).toString();
    }
    return out;
}

// db::scalar yields one value per table, so this suits tests in which each attendance table holds
// a single row.
QStringList attendanceNames() {
    QStringList out;
    for (const QString& t : kAttendance)
        out << db::scalar(QStringLiteral(R"(SELECT "員工代號" || '/' || "員工姓名" FROM %1)").arg(db::ident(t)))
                   .toString();
    return out;
}

// Only a pointer is kept, so the record passed in must live until the save has finished.
// SaveEmployee compares it with the stored row to notice a change made by another station.
masters::SaveOptions asLoaded(const EmployeeRecord& r) {
    masters::SaveOptions o;
    o.asLoaded = &r;
    return o;
}

// Marks the code as proposed, not typed: if it has been taken meanwhile, the save may move on to
// the next free one. The record as stored, with its final code, goes to saved when a target is
// given.
masters::SaveOptions drawn(masters::MasterRecord* saved = nullptr) {
    masters::SaveOptions o;
    o.drawCode = true;
    o.saved = saved;
    return o;
}

} // namespace

class EmployeeStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void writtenForms_data();
    void writtenForms();
    void insuranceEmptyOnCreateUntouchedOnUpdate();
    void refusals_data();
    void refusals();
    void nextCode_data();
    void nextCode();
    void codeChangeReachesEveryCarrier();
    void nameChangeReachesOnlyAttendance();
    void takenCodeChangesNothing();
    void auditedSalaryVoucherStopsCodeChange();
    void deleteRefusedByEachCarrier_data();
    void deleteRefusedByEachCarrier();
    void marks();
    void insuranceWritten_data();
    void insuranceWritten();
    void insuranceRefusals_data();
    void insuranceRefusals();
    void insuranceSavedElsewhereIsStale();
    void twoStationsAddOnOneProposal();
    void typedCodeTakenByOtherStation();
    void editAfterOtherStationIsStale();
};

// Each row gives a column, the text typed into it and the text the database must hold afterwards.
// Amounts are normalised as text: commas, leading zeros and trailing decimal zeros go, and an
// empty amount becomes 0.
void EmployeeStoreTest::writtenForms_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("empty amount") << "月薪"
                                  << ""
                                  << "0";
    QTest::newRow("leading zeros") << "全勤獎金"
                                   << "0030000"
                                   << "30000";
    QTest::newRow("decimals") << "加班費1"
                              << "150.50"
                              << "150.5";
    QTest::newRow("grouping commas") << "事假"
                                     << "1,200"
                                     << "1200";
    // A value below zero is accepted here, whereas refusals_data() has a negative 日薪 turned down.
    // The rule against negative numbers does not cover this column.
    QTest::newRow("hidden days, below zero as stored") << "已休天數"
                                                       << "-1"
                                                       << "-1";
    QTest::newRow("hidden leave days, new employee") << "特休天數"
                                                     << ""
                                                     << "0";
    QTest::newRow("hidden days taken") << "已休天數"
                                       << "3.5"
                                       << "3.5";
    QTest::newRow("custom deduction as loaded") << "其他減項2"
                                                << "120"
                                                << "120";
    // Dates are seven digits with a three-digit ROC year, so year 99 gains a zero in front: 990101
    // becomes 0990101.
    QTest::newRow("six-digit date gains its zero") << "到職日期"
                                                   << "990101"
                                                   << "0990101";
    QTest::newRow("empty date") << "離職日期"
                                << ""
                                << "";
    QTest::newRow("text trimmed") << "通訊地址"
                                  << "  台北市  "
                                  << "台北市";
    QTest::newRow("unit choice") << "遲到扣款2"
                                 << "次"
                                 << "次";
}

void EmployeeStoreTest::writtenForms() {
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    EmployeeRecord r = employee(QStringLiteral("E001"));
    r[column] = typed;
    QVERIFY(!payroll::CheckEmployee(r));
    payroll::SaveEmployee(r, {});
    QCOMPARE(stored(column, QStringLiteral("E001")).toString(), written);
    // Empty input must be stored as an empty string or 0. An empty string and NULL both read as ""
    // through toString(), so NULL needs a check of its own.
    QVERIFY(!stored(column, QStringLiteral("E001")).isNull());
}

// SaveEmployee leaves the thirteen insurance columns alone: six pairs of date and amount, and the
// transfer-out date. They stay NULL on a new employee, and an update must not overwrite what is
// stored in them.
void EmployeeStoreTest::insuranceEmptyOnCreateUntouchedOnUpdate() {
    QStringList insurance{"勞健保轉出日"};
    for (int i = 1; i <= 6; ++i)
        insurance << QStringLiteral("加保日期%1").arg(i) << QStringLiteral("加保金額%1").arg(i);
    payroll::SaveEmployee(employee(QStringLiteral("E001")), {});
    for (const QString& c : insurance)
        QVERIFY2(stored(c, QStringLiteral("E001")).isNull(), qPrintable(c));
    QVERIFY(!payroll::ReadEmployeeMarks(QStringLiteral("E001")).insurance);

    // There is one employee, so the statement needs no WHERE. Date and amount are written past
    // SaveEmployee, and the record is read only afterwards, which keeps it current for the
    // comparison at save time.
    db::exec(QStringLiteral(R"(UPDATE "員工資料" SET "加保日期3" = '1040101', "加保金額3" = '25200')"));
    auto loaded = payroll::ReadEmployee(QStringLiteral("E001"));
    QVERIFY(loaded);
    EmployeeRecord changed = *loaded;
    changed[QStringLiteral("月薪")] = QStringLiteral("31000");
    payroll::SaveEmployee(changed, QStringLiteral("E001"), asLoaded(*loaded));
    QCOMPARE(stored(QStringLiteral("月薪"), QStringLiteral("E001")).toString(), QStringLiteral("31000"));
    QCOMPARE(stored(QStringLiteral("加保日期3"), QStringLiteral("E001")).toString(), QStringLiteral("1040101"));
    QCOMPARE(stored(QStringLiteral("加保金額3"), QStringLiteral("E001")).toString(), QStringLiteral("25200"));
    QVERIFY(payroll::ReadEmployeeMarks(QStringLiteral("E001")).insurance);
}

// Rows with two bad values fix the order of the checks: blank code or name first, then the hiring
// date, the leaving date and the birth date. Only the first problem is reported.
void EmployeeStoreTest::refusals_data() {
    QTest::addColumn<QStringList>("changes"); // column=value
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    const QString blank = QStringLiteral("「員工代號」、「員工姓名」欄位不可為空白!");
    QTest::newRow("blank code") << QStringList{"員工代號=  "} << blank << "員工代號";
    QTest::newRow("name of blanks, before a bad date")
        << QStringList{"員工姓名=   ", "到職日期=1041301"} << blank << "員工姓名";
    QTest::newRow("month 13") << QStringList{"到職日期=1041301"} << "「到職日期」輸入錯誤!"
                              << "到職日期";
    QTest::newRow("hiring before leaving")
        << QStringList{"離職日期=1040230", "到職日期=10401"} << "「到職日期」輸入錯誤!" << "到職日期";
    QTest::newRow("leaving before birth")
        << QStringList{"離職日期=1040230", "出生日期=9"} << "「離職日期」輸入錯誤!"
        << "離職日期";
    QTest::newRow("birth") << QStringList{"出生日期=0991232"} << "「出生日期」輸入錯誤!"
                           << "出生日期";
    QTest::newRow("amount beyond a second point")
        << QStringList{"事假=1.2.3"} << "「事假」不是正確的數字, 無法儲存!"
        << "事假";
    QTest::newRow("amount with an exponent") << QStringList{"月薪=3e4"} << "「月薪」不是正確的數字, 無法儲存!"
                                             << "月薪";
    QTest::newRow("negative amount") << QStringList{"日薪=-500"} << "「日薪」不可為負數, 無法儲存!"
                                     << "日薪";
}

void EmployeeStoreTest::refusals() {
    QFETCH(QStringList, changes);
    QFETCH(QString, message);
    QFETCH(QString, field);
    EmployeeRecord r = employee(QStringLiteral("E001"));
    // The text is split at the first equals sign, and the whole rest is the value, blanks
    // included. "員工姓名=   " thus sets a name made of blanks.
    for (const QString& c : changes)
        r[c.section(u'=', 0, 0)] = c.section(u'=', 1);
    const std::optional<masters::Refusal> refusal = payroll::CheckEmployee(r);
    QVERIFY(refusal);
    QCOMPARE(refusal->message, message);
    QCOMPARE(refusal->field, field);
    // Only the date refusals are marked as warnings; blank fields and bad amounts are not.
    QCOMPARE(refusal->warning, field.endsWith(QStringLiteral("日期")));
    // A caller that skips the check is refused alike, and nothing is stored.
    if (field != u"員工代號" && field != u"員工姓名" && !field.endsWith(QStringLiteral("日期"))) {
        QVERIFY_THROWS_EXCEPTION(db::Error, payroll::SaveEmployee(r, {}));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "員工資料")")).toInt(), 0);
    }
}

// The next code counts on from the highest one, and these rows pin down what "highest" means and
// how wide the result is.
void EmployeeStoreTest::nextCode_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("next");
    QTest::newRow("empty table") << QStringList{} << "";
    QTest::newRow("prefix and width") << QStringList{"E0099"} << "E0100";
    QTest::newRow("digits only") << QStringList{"0009"} << "0010";
    QTest::newRow("one digit grows") << QStringList{"A9"} << "A10";
    // The width is that of the whole old code, tail included: B12X has four characters, so 13 is
    // padded to B013.
    QTest::newRow("letter tail dropped, width kept") << QStringList{"B12X"} << "B013";
    // As text, "9" sorts after "10" and would lead to 10, which is taken. Compared as numbers, 10
    // is the highest and 11 follows.
    QTest::newRow("9 and 10: by number, not text") << QStringList{"9", "10"} << "11";
    // The prefix outranks the number: E0099 wins over A0500 although 500 is greater than 99.
    QTest::newRow("highest prefix counts on") << QStringList{"A0500", "E0099"} << "E0100";
    QTest::newRow("serials of different widths") << QStringList{"E0099", "E100"} << "E101";
    QTest::newRow("no digit: as it is") << QStringList{"ABC"} << "ABC";
    // One more would need eleven characters. An empty proposal is returned, the same as for an
    // empty table.
    QTest::newRow("ten characters full") << QStringList{"Z999999999"} << "";
}

void EmployeeStoreTest::nextCode() {
    QFETCH(QStringList, codes);
    QFETCH(QString, next);
    for (const QString& c : codes)
        payroll::SaveEmployee(employee(c), {});
    QCOMPARE(payroll::NextEmployeeCode(), next);
}

// The second employee has the same set of records and must come through untouched. Code and name
// are changed in one save, so both kinds of cascade run together.
void EmployeeStoreTest::codeChangeReachesEveryCarrier() {
    employeeWithRecords(QStringLiteral("E001"), QStringLiteral("王小明"));
    employeeWithRecords(QStringLiteral("E002"), QStringLiteral("李大華"));
    const QStringList vouchersBefore = voucherKeys();
    auto loaded = payroll::ReadEmployee(QStringLiteral("E001"));
    EmployeeRecord r = *loaded;
    r[QStringLiteral("員工代號")] = QStringLiteral("E101");
    r[QStringLiteral("員工姓名")] = QStringLiteral("王大明");
    // The record holds the new code E101; the second argument names the row to change by its old
    // code E001. An empty second argument adds an employee instead.
    payroll::SaveEmployee(r, QStringLiteral("E001"), asLoaded(*loaded));

    QCOMPARE(payroll::EmployeeCodes(), (QStringList{"E002", "E101"}));
    for (const QString& t : kSubTables + kAttendance) {
        QCOMPARE(count(t, QStringLiteral(R"("員工代號" = 'E101')")), 1);
        QCOMPARE(count(t, QStringLiteral(R"("員工代號" = 'E001')")), 0);
    }
    QCOMPARE(count(QStringLiteral("加班資料"), QStringLiteral(R"("員工姓名" = '王大明')")), 1);
    QCOMPARE(count(QStringLiteral("請假資料"), QStringLiteral(R"("員工姓名" = '李大華')")), 1);
    // Sorted by number, E002 comes before E101 within each month; before the change E001 came
    // first.
    QCOMPARE(payNumbers(), (QStringList{"1040805E002/E002", "1040805E101/E101", "1040905E002/E002",
                                        "1040905E101/E101"}));
    // Same voucher IDs and dates, the numbers of the renumbered pay records.
    QStringList expected = vouchersBefore;
    // Turns 薪1040805E001 into 薪1040805E101 in the list taken earlier. voucherKeys() sorts by ID,
    // so the order still matches when the IDs have been kept.
    expected.replaceInStrings(QStringLiteral("E001"), QStringLiteral("E101"));
    QCOMPARE(voucherKeys(), expected);
    // The voucher must also be found by its new key through the accounting code, not just appear
    // in the table.
    QVERIFY(accounting::ReadPostedVoucher(QStringLiteral("薪1040905E101")));
}

// The name is copied only into the attendance tables. Pay records and vouchers are tied to the
// code, so their lists have to stay exactly as they were.
void EmployeeStoreTest::nameChangeReachesOnlyAttendance() {
    employeeWithRecords(QStringLiteral("E001"), QStringLiteral("王小明"));
    const QStringList pays = payNumbers(), vouchers = voucherKeys();
    auto loaded = payroll::ReadEmployee(QStringLiteral("E001"));
    EmployeeRecord r = *loaded;
    r[QStringLiteral("員工姓名")] = QStringLiteral("王大明");
    payroll::SaveEmployee(r, QStringLiteral("E001"), asLoaded(*loaded));
    QCOMPARE(attendanceNames(), QStringList(3, QStringLiteral("E001/王大明")));
    QCOMPARE(payNumbers(), pays);
    QCOMPARE(voucherKeys(), vouchers);
    QCOMPARE(codesIn(kSubTables).count(), 5);
}

// The save asks for a taken code and a new name at once. It has to fail as a whole: if the cascade
// into the other tables had run without being undone, one of the lists taken here would differ.
void EmployeeStoreTest::takenCodeChangesNothing() {
    employeeWithRecords(QStringLiteral("E001"), QStringLiteral("王小明"));
    payroll::SaveEmployee(employee(QStringLiteral("E002"), QStringLiteral("李大華")), {});
    const QStringList codes = codesIn(kSubTables + kAttendance), pays = payNumbers(), vouchers = voucherKeys();
    const QStringList names = attendanceNames();
    EmployeeRecord r = *payroll::ReadEmployee(QStringLiteral("E001"));
    r[QStringLiteral("員工代號")] = QStringLiteral("E002");
    r[QStringLiteral("員工姓名")] = QStringLiteral("王大明");
    try {
        payroll::SaveEmployee(r, QStringLiteral("E001"));
        QFAIL("saved under a taken code");
    } catch (const db::Error& e) {
        // The test checks the kind of error too, since db::Error by itself could stand for some
        // other database failure.
        QVERIFY2(db::isDuplicateKey(e), qPrintable(e.text()));
    }
    QCOMPARE(codesIn(kSubTables + kAttendance), codes);
    QCOMPARE(attendanceNames(), names);
    QCOMPARE(payNumbers(), pays);
    QCOMPARE(voucherKeys(), vouchers);
    // The new name was part of the refused save and must not have been stored on its own.
    QCOMPARE(stored(QStringLiteral("員工姓名"), QStringLiteral("E001")).toString(), QStringLiteral("王小明"));
}

// Only the September voucher is audited. The August one could be renumbered, so the unchanged
// lists at the end prove that one audited voucher stops the whole change and that no month is left
// half done.
void EmployeeStoreTest::auditedSalaryVoucherStopsCodeChange() {
    employeeWithRecords(QStringLiteral("E001"), QStringLiteral("王小明"));
    db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V' WHERE "單號" = ?)"),
             {QStringLiteral("薪1040905E001")});
    const QStringList codes = codesIn(kSubTables + kAttendance), pays = payNumbers(), vouchers = voucherKeys();
    EmployeeRecord r = *payroll::ReadEmployee(QStringLiteral("E001"));
    r[QStringLiteral("員工代號")] = QStringLiteral("E101");
    try {
        payroll::SaveEmployee(r, QStringLiteral("E001"));
        QFAIL("renumbered over an audited voucher");
    } catch (const accounting::PostingRefused& e) {
        // The refusal has to name the month concerned, so that the user can find the voucher.
        QVERIFY2(e.text().contains(QStringLiteral("1040905")), qPrintable(e.text()));
    }
    QCOMPARE(payroll::EmployeeCodes(), QStringList{"E001"});
    QCOMPARE(codesIn(kSubTables + kAttendance), codes);
    QCOMPARE(payNumbers(), pays);
    QCOMPARE(voucherKeys(), vouchers);
}

// The last row has no table and is the counter-case: with nothing but sub-records the deletion
// goes through.
void EmployeeStoreTest::deleteRefusedByEachCarrier_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("numberColumn");
    QTest::newRow("pay record") << "發薪資料" << "薪資單號";
    QTest::newRow("overtime") << "加班資料" << "加班單號";
    QTest::newRow("lateness") << "遲到資料" << "遲到單號";
    QTest::newRow("leave") << "請假資料" << "請假單號";
    QTest::newRow("none: deleted with sub-records") << "" << "";
}

void EmployeeStoreTest::deleteRefusedByEachCarrier() {
    QFETCH(QString, table);
    QFETCH(QString, numberColumn);
    payroll::SaveEmployee(employee(QStringLiteral("E001")), {});
    payroll::SaveEmployee(employee(QStringLiteral("E002")), {});
    // Both employees get a row in each sub-table, which shows whether a deletion keeps to the code
    // it was given.
    for (const QString& t : kSubTables)
        for (const char* code : {"E001", "E002"})
            testsupport::insertRow(t, QStringList{"員工代號"}, QStringList{QString::fromUtf8(code)});
    if (!table.isEmpty())
        testsupport::insertRow(table, QStringList{numberColumn, "員工代號"}, QStringList{"N1", "E001"});
    const QStringList before = codesIn(kSubTables);
    try {
        payroll::DeleteEmployee(QStringLiteral("E001"));
        // Reached only when DeleteEmployee did not throw, which is right just for the row without
        // a table. The handler below checks the opposite.
        QVERIFY(table.isEmpty());
    } catch (const masters::MasterInUse& e) {
        QVERIFY(!table.isEmpty());
        QCOMPARE(e.text(), QStringLiteral("因為此筆員工資料包含相關其它資料紀錄, 故無法刪除紀錄!"));
    }
    if (table.isEmpty()) {
        QCOMPARE(payroll::EmployeeCodes(), QStringList{"E002"});
        QCOMPARE(codesIn(kSubTables).filter(QStringLiteral("E001")), QStringList());
        // The five rows that remain are those of E002, one per sub-table.
        QCOMPARE(codesIn(kSubTables).size(), 5);
    } else {
        QCOMPARE(payroll::EmployeeCodes(), (QStringList{"E001", "E002"}));
        // A refused deletion must not have removed sub-records before it noticed the blocking row.
        QCOMPARE(codesIn(kSubTables), before);
    }
}

void EmployeeStoreTest::marks() {
    payroll::SaveEmployee(employee(QStringLiteral("E001")), {});
    testsupport::insertRow(QStringLiteral("員工特休"), QStringList{"員工代號", "年度"}, QStringList{"E001", "104"});
    // Blanks around a date do not hide it, and an amount made only of blanks counts as empty. The
    // insurance mark asserted below therefore comes from the transfer-out date alone.
    db::exec(QStringLiteral(R"(UPDATE "員工資料" SET "勞健保轉出日" = ' 1040101 ', "加保金額1" = '  ')"));
    // The code is passed with blanks around it and still has to find E001.
    payroll::EmployeeMarks m = payroll::ReadEmployeeMarks(QStringLiteral(" E001 "));
    QVERIFY(m.annualLeave && m.insurance);
    QVERIFY(!m.education && !m.experience && !m.family && !m.salaryChanges);
    db::exec(QStringLiteral(R"(UPDATE "員工資料" SET "勞健保轉出日" = '  ')"));
    QVERIFY(!payroll::ReadEmployeeMarks(QStringLiteral("E001")).insurance);
}

namespace {
// The thirteen insurance values from "column=value" items, the rest empty.
QStringList insuranceValues(const QStringList& items) {
    const QStringList columns = payroll::InsuranceColumns();
    QStringList values(columns.size());
    for (const QString& item : items)
        values[columns.indexOf(item.section(u'=', 0, 0))] = item.section(u'=', 1);
    return values;
}
} // namespace

void EmployeeStoreTest::insuranceWritten_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("stored"); // column=value; "column=NULL" for no value
    QTest::addColumn<bool>("marked");
    // Empty dates are written as an empty string, empty amounts as NULL.
    QTest::newRow("all empty") << QStringList{}
                               << QStringList{"加保日期1=", "加保金額1=NULL", "加保金額6=NULL", "勞健保轉出日="}
                               << false;
    QTest::newRow("one amount") << QStringList{"加保金額3=5000"} << QStringList{"加保金額3=5000", "加保金額2=NULL"}
                                << true;
    // Zero counts as no amount here and is stored as NULL, whereas SaveEmployee writes an empty
    // amount as 0. Such a record does not get the insurance mark.
    QTest::newRow("zero amounts are no value")
        << QStringList{"加保金額1=0", "加保金額2=000"} << QStringList{"加保金額1=NULL", "加保金額2=NULL"} << false;
    QTest::newRow("leading zeros drop") << QStringList{"加保金額4=00120"} << QStringList{"加保金額4=120"} << true;
    QTest::newRow("six-digit date padded") << QStringList{"加保日期2=990101"} << QStringList{"加保日期2=0990101"}
                                           << true;
    QTest::newRow("transfer-out date alone") << QStringList{"勞健保轉出日=1040101"}
                                             << QStringList{"勞健保轉出日=1040101"} << true;
}

void EmployeeStoreTest::insuranceWritten() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, stored);
    QFETCH(bool, marked);
    payroll::SaveEmployee(employee(QStringLiteral("E001")), {});
    // An amount and a date are already stored, so the rows that leave them empty prove that
    // SaveInsurance clears old values. ReadInsurance has to come after this statement, or the save
    // would find the record changed.
    db::exec(QStringLiteral(R"(UPDATE "員工資料" SET "加保金額2" = '9', "加保日期1" = '1030101')"));
    const std::optional<QStringList> loaded = payroll::ReadInsurance(QStringLiteral("E001"));
    QStringList values = insuranceValues(typed);
    QVERIFY(!payroll::CheckInsurance(values));
    payroll::SaveInsurance(QStringLiteral("E001"), values, loaded);
    for (const QString& s : stored) {
        // The local variable fetched above hides the function of the same name, hence the leading
        // ::.
        const QVariant v = ::stored(s.section(u'=', 0, 0), QStringLiteral("E001"));
        if (s.section(u'=', 1) == u"NULL")
            QVERIFY2(v.isNull(), qPrintable(s));
        else
            QCOMPARE(v.toString(), s.section(u'=', 1));
    }
    QCOMPARE(payroll::InsuranceMarked(values), marked);
    // The mark is worked out twice, from the values in memory and from the stored row, and both
    // must agree.
    QCOMPARE(payroll::ReadEmployeeMarks(QStringLiteral("E001")).insurance, marked);
}

// A bad date is reported as 加保日期 without its number, and only the field tells which of the six it
// is. Amount messages do carry the number.
void EmployeeStoreTest::insuranceRefusals_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("31st of February") << QStringList{"加保日期2=1040231"} << "加保日期2" << "「加保日期」輸入錯誤!";
    // Both dates are bad, and the one earlier in the column order is reported.
    QTest::newRow("only the first bad date")
        << QStringList{"加保日期4=1041301", "勞健保轉出日=1"} << "加保日期4"
        << "「加保日期」輸入錯誤!";
    QTest::newRow("five digits") << QStringList{"勞健保轉出日=10401"} << "勞健保轉出日"
                                 << "「勞健保轉出日」輸入錯誤!";
    QTest::newRow("amount with letters") << QStringList{"加保金額2=25200元"} << "加保金額2"
                                         << "「加保金額2」不是正確的數字, 無法儲存!";
    QTest::newRow("negative amount") << QStringList{"加保金額5=-1"} << "加保金額5"
                                     << "「加保金額5」不可為負數, 無法儲存!";
}

void EmployeeStoreTest::insuranceRefusals() {
    QFETCH(QStringList, typed);
    QFETCH(QString, field);
    QFETCH(QString, message);
    QStringList values = insuranceValues(typed);
    const std::optional<masters::Refusal> refusal = payroll::CheckInsurance(values);
    QVERIFY(refusal);
    QCOMPARE(refusal->field, field);
    QCOMPARE(refusal->message, message);
}

void EmployeeStoreTest::insuranceSavedElsewhereIsStale() {
    payroll::SaveEmployee(employee(QStringLiteral("E001")), {});
    const std::optional<QStringList> loaded = payroll::ReadInsurance(QStringLiteral("E001"));
    // onOtherStation returns the text of an error raised inside it, so an empty string means that
    // the other station's save succeeded.
    QCOMPARE(testsupport::onOtherStation([&] {
                 payroll::SaveInsurance(QStringLiteral("E001"), insuranceValues({"加保金額1=30000"}), loaded);
             }),
             QString());
    // Both stations started from the same loaded values. The first save made them out of date, so
    // the second is refused and 30000 stays.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, payroll::SaveInsurance(QStringLiteral("E001"),
                                                                     insuranceValues({"加保金額1=20000"}), loaded));
    QCOMPARE(stored(QStringLiteral("加保金額1"), QStringLiteral("E001")).toString(), QStringLiteral("30000"));

    // No employee when the dialog opened: nothing written; deleted since: said so.
    payroll::SaveInsurance(QStringLiteral("E999"), insuranceValues({"加保金額1=1"}), std::nullopt);
    QVERIFY(payroll::EmployeeCodes() == QStringList{"E001"});
    const std::optional<QStringList> again = payroll::ReadInsurance(QStringLiteral("E001"));
    payroll::DeleteEmployee(QStringLiteral("E001"));
    try {
        // Here values had been loaded, so the missing row means the employee was deleted in
        // between, and the save reports it.
        payroll::SaveInsurance(QStringLiteral("E001"), insuranceValues({}), again);
        QFAIL("saved over a deleted employee");
    } catch (const db::StaleRecord& e) {
        QCOMPARE(e.text(), masters::RowGoneMessage());
    }
}

// Both stations are offered E0008. The other one saves first, so this one must end up with E0009
// and not fail or overwrite 乙.
void EmployeeStoreTest::twoStationsAddOnOneProposal() {
    payroll::SaveEmployee(employee(QStringLiteral("E0007")), {});
    const QString proposal = payroll::NextEmployeeCode();
    QCOMPARE(proposal, QStringLiteral("E0008"));
    QCOMPARE(testsupport::onOtherStation([&] {
                 // Thrown so that a different proposal comes back as the error text and fails the
                 // comparison with an empty string.
                 if (payroll::NextEmployeeCode() != proposal) throw db::Error(QStringLiteral("another proposal"));
                 payroll::SaveEmployee(employee(proposal, QStringLiteral("乙")), {}, drawn());
             }),
             QString());
    masters::MasterRecord saved;
    payroll::SaveEmployee(employee(proposal, QStringLiteral("甲")), {}, drawn(&saved));
    // The caller learns the code actually used from saved; the record it passed in still says
    // E0008.
    QCOMPARE(saved.value(QStringLiteral("員工代號")), QStringLiteral("E0009"));
    QCOMPARE(stored(QStringLiteral("員工姓名"), QStringLiteral("E0008")).toString(), QStringLiteral("乙"));
    QCOMPARE(stored(QStringLiteral("員工姓名"), QStringLiteral("E0009")).toString(), QStringLiteral("甲"));
}

// Without the drawn() option a code counts as typed by the user. It is then not replaced by the
// next free one, and the save fails on the duplicate key.
void EmployeeStoreTest::typedCodeTakenByOtherStation() {
    QCOMPARE(testsupport::onOtherStation(
                 [] { payroll::SaveEmployee(employee(QStringLiteral("E005"), QStringLiteral("乙")), {}); }),
             QString());
    try {
        payroll::SaveEmployee(employee(QStringLiteral("E005"), QStringLiteral("甲")), {});
        QFAIL("a typed code taken meanwhile was saved");
    } catch (const db::Error& e) {
        QVERIFY(db::isDuplicateKey(e));
    }
    QCOMPARE(stored(QStringLiteral("員工姓名"), QStringLiteral("E005")).toString(), QStringLiteral("乙"));
}

// The record loaded here is out of date once the other station has stored 40000. The save of 35000
// must be refused and not silently undo that change.
void EmployeeStoreTest::editAfterOtherStationIsStale() {
    payroll::SaveEmployee(employee(QStringLiteral("E001")), {});
    auto loaded = payroll::ReadEmployee(QStringLiteral("E001"));
    QCOMPARE(testsupport::onOtherStation([&] {
                 EmployeeRecord r = *payroll::ReadEmployee(QStringLiteral("E001"));
                 r[QStringLiteral("月薪")] = QStringLiteral("40000");
                 payroll::SaveEmployee(r, QStringLiteral("E001"), asLoaded(*loaded));
             }),
             QString());
    EmployeeRecord mine = *loaded;
    mine[QStringLiteral("月薪")] = QStringLiteral("35000");
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord,
                             payroll::SaveEmployee(mine, QStringLiteral("E001"), asLoaded(*loaded)));
    QCOMPARE(stored(QStringLiteral("月薪"), QStringLiteral("E001")).toString(), QStringLiteral("40000"));

    // Deleted meanwhile: nothing written, and said so.
    QCOMPARE(testsupport::onOtherStation([] { payroll::DeleteEmployee(QStringLiteral("E001")); }), QString());
    try {
        // No loaded record is passed this time, so there is nothing to compare. The save still has
        // to notice that the row to update is gone, and must not add the employee again.
        payroll::SaveEmployee(mine, QStringLiteral("E001"));
        QFAIL("saved over a deleted employee");
    } catch (const db::StaleRecord& e) {
        QCOMPARE(e.text(), masters::RowGoneMessage());
    }
    QVERIFY(payroll::EmployeeCodes().isEmpty());
}

ZANTHE_TEST_CLASS(EmployeeStoreTest)
#include "employee_store_test.moc"
