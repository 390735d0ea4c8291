// Daily press reports: numbering by the PC's month, whole saves (number forms,
// renumbering, stale edits), the save's checks, the operator a staff member's (its code
// changed or deleted, by this station or another), moving by number, the order,
// operator and unit-price look-ups, the query list and the order picker.

#include "byte_order_marks.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "db/numbering.h"
#include "figure_pairs.h"
#include "master_changes.h"
#include "masters/staff_store.h"
#include "production/press_report_rules.h"
#include "production/press_report_store.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using production::PressReport;
using testsupport::insertRow;

namespace {
// Stores, edits, moves, deletes and queries press reports in a test database, and checks the rows
// left behind as well as the errors thrown. Before each test the day is pinned and staff member E1
// is added, since report() names E1 as operator and a save needs that code to exist. Other
// masters, orders and price bands are inserted straight into their tables by the small helpers. An
// edit hands savePressReport the new report together with the copy it started from, which the save
// uses to detect a stale edit. Tests with two stations run competing writes and then look for
// codes that no master has.
const QDate kToday(2026, 12, 17); // ROC 11512
// This prefix has to follow kToday. A drawn number is the prefix and a four-digit serial, as in
// 115120001.
const QString kMonth = QStringLiteral("11512");

// Builds one line with all its cells. The numbers list alternates column and text, with columns
// counted from 1: {"15", "100"} puts 100 into cells[14]. A column text must read as a number from
// 1 to kPressColumns, because toInt gives 0 on failure and the index would then be -1. A last
// entry without a partner is ignored.
QStringList line(const QString& order, const QStringList& numbers = {}) {
    QStringList cells(production::kPressColumns);
    cells[production::kCol訂單單號 - 1] = order;
    for (int i = 0; i + 1 < numbers.size(); i += 2)
        cells[numbers[i].toInt() - 1] = numbers[i + 1];
    return cells;
}

// An empty number makes the save draw one. The lines name orders A1, A2 and so on, which need not
// exist for the report to be stored, and their 小計 is 100, 200, 300 by position, so a lost or
// shifted line shows up in the values.
PressReport report(const QString& number, int lines = 1) {
    PressReport r;
    r.工作單號 = number;
    r.日期 = QStringLiteral("1151201");
    r.車別 = QStringLiteral("一號機");
    r.班別 = QStringLiteral("早班");
    r.機長代號 = QStringLiteral("E1");
    r.機長 = QStringLiteral("王小明");
    r.機器保養3 = QStringLiteral("換滾筒");
    for (int i = 0; i < lines; ++i)
        r.lines << line(QStringLiteral("A%1").arg(i + 1), {"15", QString::number(100 * (i + 1)), "22", "1.5"});
    return r;
}

int count(const char* table, const QString& number) {
    // A table name can't be a bound parameter, so it is quoted through db::ident and put into the
    // text, while the number is bound.
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"工作單號\" = ?")
                          .arg(db::ident(QString::fromUtf8(table))),
                      {number})
        .toInt();
}

void staff(const QString& code, const QString& name) {
    insertRow(QStringLiteral("業務資料"), QStringList{"業務員代號", "業務員名稱"}, QStringList{code, name});
}

// The staff member's code changed to `newCode` as the staff window changes it, or with an
// empty one the member deleted; a delete refused throws masters::MasterInUse.
void changeStaff(const QString& code, const QString& newCode) {
    // The last argument is the new name, 改名 followed by the code. staffCodeFollowsIntoReports
    // looks for that same text in the reports.
    testsupport::changeMasterCode(masters::staffMaster(), code, newCode, QStringLiteral("改名") + newCode);
}

// Writes a header without lines directly into the table, bypassing the save and its numbering, so
// a test can put numbers of any form in place.
void storeNumber(const QString& number) {
    insertRow(QStringLiteral("工作日報資料"), QStringList{"工作單號", "日期"}, QStringList{number, "1151201"});
}

void customer(const QString& code, const QString& name, const QString& rate) {
    insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱", "現金折扣率"},
              QStringList{code, name, rate});
}

// Columns and values are matched by position, so both lists must be changed together. 另收小計2 is
// left NULL beside the 120 in 另收小計1, and FetchOrder is still expected to answer 120.
void order(const QString& no, const QString& date, const QString& cust, const QString& job) {
    insertRow(QStringLiteral("訂單作業"),
              QStringList{"訂單單號", "接單日期", "客戶代號", "印件名稱1", "開數1", "開數2", "用紙數量1", "色數正",
                          "色數反", "台數", "完工數量2", "完工數量1", "另收小計1", "另收小計2"},
              QVariantList{no, date, cust, job, "菊全", "4", 3000, "4", "1", "2", 5, QStringLiteral("令　數"), 120,
                           QVariant()});
}

void band(const QString& cust, const QString& from, const QString& to, const QString& price, int seq) {
    insertRow(QStringLiteral("客戶單價明細"), QStringList{"客戶代號", "印刷尺寸", "種類", "數量1", "數量2", "單價", "序"},
              QVariantList{cust, "菊全", QStringLiteral("令　數"), from, to, price, seq});
}
} // namespace

// Qt Test calls init and cleanup around each data row too, not just around each function. Several
// tests count a whole table, so they depend on starting without any reports.
class PressReportStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // The base class goes first, because staff() below already writes to the database.
        testsupport::DbTestCase::init();
        core::setTodayForTests(kToday);
        staff(QStringLiteral("E1"), QStringLiteral("王小明"));
    }
    void cleanup() {
        // The day set in init lives outside this object, so it is set again here and not left for
        // whatever runs next.
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }
    void numbering_data();
    void numbering();
    void overflowIsRefused();
    void roundTripOfNumberForms();
    void totalsInDecimal();
    void cellsReadStrictly_data();
    void cellsReadStrictly();
    void cutRemarkKeepsAByteOrderMark_data();
    void cutRemarkKeepsAByteOrderMark();
    void emptyRowsKeepTheirPlace();
    void checks_data();
    void checks();
    void renumberToTakenNumberChangesNothing();
    void renumberMovesTheLines();
    void staleEditIsRefused();
    void operatorMustBeStaff_data();
    void operatorMustBeStaff();
    void staffCodeFollowsIntoReports_data();
    void staffCodeFollowsIntoReports();
    void staffChangedByAnotherStation_data();
    void staffChangedByAnotherStation();
    void racingRenamesLeaveNoOrphan();
    void moving();
    void deleteRemovesHeaderAndLines();
    void fetchOrderFallsBackPerValue();
    void fetchOrderNeedsItsCustomer();
    void fetchOperatorByCodeOrName();
    void unitPriceBands_data();
    void unitPriceBands();
    void phraseLists();
    void queryMatchesLiterally_data();
    void queryMatchesLiterally();
    void queryListsReportsWithoutLines();
    void pickerFallsBackToTheDateRange();
    void twoStationsNumberApart();
};

// A remark cut to its cell keeps what it keeps as typed: a byte-order mark in it is refused by
// the save naming the field, and nothing is stored.
void PressReportStoreTest::cutRemarkKeepsAByteOrderMark_data() {
    // 50 is the byte limit of the remark cell; the helper supplies the rows with their typed and
    // cell texts.
    testsupport::addByteOrderMarkCuts(50);
}

void PressReportStoreTest::cutRemarkKeepsAByteOrderMark() {
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    // The cell rule only shortens the text and lets the mark through; it is the save that turns it
    // away. Both halves are checked so that the cut text reaches the save unchanged.
    const production::PressCellResult c = production::CheckPressCell(QStringLiteral("備註"), typed, 2);
    QCOMPARE(c.text, cell);
    QVERIFY(!c.refused);
    PressReport r = report(QString(), 2);
    r.lines[1][production::kCol備註 - 1] = c.text;
    try {
        production::savePressReport(r);
        QFAIL("stored");
    } catch (const db::Error& e) {
        QCOMPARE(e.text(), QStringLiteral("「備註」含有控制字元, 無法儲存!"));
    }
    // The whole tables are counted, since the report had no number of its own to search for.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "工作日報資料")")).toInt(), 0);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "工作日報明細")")).toInt(), 0);
}

// The expected number is one more than the highest stored serial of the current month that has the
// full form. Gaps are not filled: after 0001 and 0500 comes 0501.
void PressReportStoreTest::numbering_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("expected");

    QTest::newRow("first of the month") << QStringList{} << kMonth + "0001";
    QTest::newRow("next") << QStringList{kMonth + "0001", kMonth + "0002"} << kMonth + "0003";
    QTest::newRow("typed number of the form counts") << QStringList{kMonth + "0001", kMonth + "0500"}
                                                     << kMonth + "0501";
    QTest::newRow("other months ignored") << QStringList{"115110099", "116010001"} << kMonth + "0001";
    // A9 is not all digits and 12 is too short for a serial. Had 12 been counted, the answer would
    // be 0013.
    QTest::newRow("typed numbers not of the form ignored") << QStringList{kMonth + "A9", kMonth + "12", "X"}
                                                           << kMonth + "0001";
    // The higher number is stored first, so taking the most recently inserted row would give 0101
    // instead of 1000.
    QTest::newRow("serials compare as numbers") << QStringList{kMonth + "0999", kMonth + "0100"}
                                                << kMonth + "1000";
}

void PressReportStoreTest::numbering() {
    QFETCH(QStringList, stored);
    QFETCH(QString, expected);
    for (const QString& n : stored)
        storeNumber(n);
    // The report's own date plays no part: a November report saved in December.
    PressReport r = report(QString());
    r.日期 = QStringLiteral("1151105");
    const PressReport saved = production::savePressReport(r);
    QCOMPARE(saved.工作單號, expected);
    // Confirms that the line was written under the drawn number, not under the empty one the
    // report came with.
    QCOMPARE(count("工作日報明細", expected), 1);
}

// 9999 is the last serial with four digits. The next save must throw instead of drawing a fifth
// digit or starting over, and the header table still holds just the one row put there beforehand.
void PressReportStoreTest::overflowIsRefused() {
    storeNumber(kMonth + "9999");
    bool refused = false;
    try {
        production::savePressReport(report(QString()));
    } catch (const db::SerialOverflow&) {
        refused = true;
    }
    QVERIFY(refused);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "工作日報資料")")).toInt(), 1);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "工作日報明細")")).toInt(), 0);
    // A failed save leaves no number behind: the next save draws again.
    db::exec(QStringLiteral(R"(DELETE FROM "工作日報資料")"));
    QCOMPARE(production::savePressReport(report(QString())).工作單號, kMonth + "0001");
}

void PressReportStoreTest::roundTripOfNumberForms() {
    PressReport r = report(QStringLiteral("r1"), 0);
    using namespace production;
    // The cells are handed over as a clerk might type them, without passing through
    // CheckPressCell, so the save has to normalise them itself: " 1,250.5 " becomes 1250.5, "0012"
    // becomes 12 and the empty 反色 becomes 0.
    r.lines << line(
        QStringLiteral(" A1 "),
        {QString::number(kCol正色),     "4.50",      QString::number(kCol反色),     "",
         QString::number(kCol數量),     " 1,250.5 ", QString::number(kCol單位),     " 令 ",
         QString::number(kCol單價),     "0.125",     QString::number(kCol小計),     "0012",
         QString::number(kCol另收金額), "30",        QString::number(kCol上機時間), "104/08/15-08:30",
         QString::number(kCol耗時),     "1.67",      QString::number(kCol下機車數), "2.5",
         QString::number(kCol客戶),     "ignored"});
    const PressReport saved = production::savePressReport(r);
    QCOMPARE(saved.工作單號, QStringLiteral("R1")); // typed numbers in capitals
    QCOMPARE(saved.lines.size(), 1);
    const QStringList& l = saved.lines[0];
    QCOMPARE(l[kCol訂單單號 - 1], QStringLiteral("A1"));
    QCOMPARE(l[kCol正色 - 1], QStringLiteral("4.5"));
    QCOMPARE(l[kCol反色 - 1], QStringLiteral("0"));
    QCOMPARE(l[kCol數量 - 1], QStringLiteral("1250.5"));
    QCOMPARE(l[kCol單位 - 1], QStringLiteral("令"));
    QCOMPARE(l[kCol單價 - 1], QStringLiteral("0.125"));
    QCOMPARE(l[kCol小計 - 1], QStringLiteral("12"));
    QCOMPARE(l[kCol另收金額 - 1], QStringLiteral("30"));
    QCOMPARE(l[kCol上機時間 - 1], QStringLiteral("104/08/15-08:30"));
    QCOMPARE(l[kCol下機時間 - 1], QString());
    QCOMPARE(l[kCol客戶 - 1], QString()); // the order does not exist
    // Totals come from the lines written, not from what the window showed.
    r.金額 = 999;
    QCOMPARE(saved.金額, 12.0);
    QCOMPARE(saved.另收金額, 30.0);
    QCOMPARE(saved.下車數, 2.5);
    QCOMPARE(saved.機器保養3, QStringLiteral("換滾筒"));
}

// A report's totals are its cells summed in decimal: over pairs of figures of every split (the
// cells take no minus), two lines' 小計, 另收金額 and 下機車數 total their exact sums, each as
// the number column keeps it (the double nearest the sum).
void PressReportStoreTest::totalsInDecimal() {
    using namespace production;
    // The shared pairs include negative figures, which these cells refuse, so only the digits are
    // used.
    const auto unsigned_ = [](const QString& f) { return f.startsWith(u'-') ? f.mid(1) : f; };
    QStringList wrong;
    for (const auto& [x, y] : testsupport::figurePairs()) {
        const QString a = unsigned_(x), b = unsigned_(y);
        // The second line holds the same two figures swapped. 小計 and 下機車數 therefore add a + b
        // while 另收金額 adds b + a, and all three must agree.
        const QStringList first = line(QStringLiteral("A1"), {QString::number(kCol小計), a, QString::number(kCol另收金額),
                                                              b, QString::number(kCol下機車數), a});
        const QStringList second = line(QStringLiteral("A2"), {QString::number(kCol小計), b, QString::number(kCol另收金額),
                                                               a, QString::number(kCol下機車數), b});
        const PressReportTotals t = totalsOfLines({first, second});
        // The sum is formed in decimal and converted once. Adding doubles can miss it: 0.1 + 0.2
        // gives 0.30000000000000004, not the double nearest 0.3. For that reason the comparison
        // below is exact, without tolerance.
        const double sum = testsupport::figureSum(a, b).toDouble();
        if (t.金額 != sum || t.另收金額 != sum || t.下車數 != sum)
            wrong << QStringLiteral("(%1, %2): %3 %4 %5")
                         .arg(a, b, core::AmountText(t.金額), core::AmountText(t.另收金額), core::AmountText(t.下車數));
    }
    // Failing pairs are collected and not stopped at, so the message can give their number and the
    // first five.
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 wrong, e.g. %2")
                                             .arg(wrong.size())
                                             .arg(wrong.mid(0, 5).join(QStringLiteral("; ")))));
}

// A number cell that is not only a number, or below zero where the cell takes no minus,
// and a run time that does not read store nothing: neither a new report nor the edit of a
// stored one.
void PressReportStoreTest::cellsReadStrictly_data() {
    // Columns count from 1. The messages speak of row 1 because cellsReadStrictly puts the text
    // into the first line.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    using namespace production;
    QTest::newRow("letters") << int(kCol反色) << "abc"
                             << "「第 1 列的反色」不是正確的數字, 無法儲存!";
    // "1,250.5" alone is accepted, as roundTripOfNumberForms shows, so it is the letters after it
    // that cause the refusal.
    QTest::newRow("a unit after") << int(kCol數量) << "1,250.5kg"
                                  << "「第 1 列的數量」不是正確的數字, 無法儲存!";
    QTest::newRow("negative money") << int(kCol另收金額) << "-30"
                                    << "「第 1 列的另收金額」不可為負數, 無法儲存!";
    QTest::newRow("exponent") << int(kCol小計) << "1e309"
                              << "「第 1 列的小計」不是正確的數字, 無法儲存!";
    QTest::newRow("start time without its date") << int(kCol上機時間) << "0800"
                                                 << "「第 1 列的上機時間」不是正確的時間, 無法儲存!";
    QTest::newRow("end time past midnight") << int(kCol下機時間) << "104/08/15-25:00"
                                            << "「第 1 列的下機時間」不是正確的時間, 無法儲存!";
    QTest::newRow("start time in no month") << int(kCol上機時間) << "104/13/15-08:00"
                                            << "「第 1 列的上機時間」不是正確的時間, 無法儲存!";
}

void PressReportStoreTest::cellsReadStrictly() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const PressReport stored = production::savePressReport(report(QStringLiteral("R1"), 1));
    // The same bad cell is tried on a new report R2 and on an edit of R1. A null second argument
    // marks a new report; otherwise it points at the copy the edit started from.
    for (const bool editing : {false, true}) {
        PressReport r = report(editing ? QStringLiteral("R1") : QStringLiteral("R2"), 1);
        r.lines[0][column - 1] = typed;
        try {
            production::savePressReport(r, editing ? &stored : nullptr);
            QFAIL("the report was saved");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), message);
        }
    }
    QCOMPARE(count("工作日報資料", QStringLiteral("R2")), 0);
    // Compares the complete report, header and lines, so a refused edit that had changed anything
    // would be noticed.
    QCOMPARE(*production::readPressReport(QStringLiteral("R1")), stored);
}

void PressReportStoreTest::emptyRowsKeepTheirPlace() {
    PressReport r = report(QStringLiteral("R2"), 3);
    // The middle line is blank but keeps its 序. If blank lines were skipped, A3 would be stored as
    // 2 and move up when the report is next opened.
    r.lines[1] = QStringList(production::kPressColumns);
    production::savePressReport(r);
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "序", "訂單單號", "小計" FROM "工作日報明細"
                                             WHERE "工作單號" = ? ORDER BY "序")"),
                           {QStringLiteral("R2")});
    QStringList got;
    while (q.next())
        got << QStringLiteral("%1:%2:%3").arg(q.value(0).toInt()).arg(q.value(1).toString()).arg(q.value(2).toDouble());
    QCOMPARE(got, (QStringList{"1:A1:100", "2::0", "3:A3:300"}));
    // No lines at all is a report too.
    production::savePressReport(report(QStringLiteral("R3"), 0));
    QCOMPARE(production::readPressReport(QStringLiteral("R3"))->lines.size(), 0);
}

void PressReportStoreTest::checks_data() {
    // paddedDate is what the date field holds after the check, also when the check fails: a blank
    // is trimmed away and an impossible date stays as typed.
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("paddedDate");

    // A new report may come without a number because the save draws one. An edit must have it, and
    // the next row shows that a blank doesn't count as one.
    QTest::newRow("new without number passes") << false << "" << "1151201" << "" << "1151201";
    QTest::newRow("edit without number") << true << " " << "1151201" << "「工作單號」欄位不可為空白!" << "1151201";
    QTest::newRow("empty date") << false << "" << " " << "「日期」欄位不可為空白!" << "";
    // Six digits mean a two-digit ROC year. Padding 991231 to 0991231 keeps stored dates equally
    // long, so that they sort correctly as text.
    QTest::newRow("six digits padded") << false << "" << "991231" << "" << "0991231";
    QTest::newRow("month 13") << false << "" << "1151301" << "「日期」輸入錯誤!" << "1151301";
    QTest::newRow("day 32") << false << "" << "1151232" << "「日期」輸入錯誤!" << "1151232";
    // ROC 115 is 2026. Day 30 is within the usual limit for a day, so only a real calendar check
    // catches it.
    QTest::newRow("30 February") << false << "" << "1150230" << "「日期」輸入錯誤!" << "1150230";
}

void PressReportStoreTest::checks() {
    QFETCH(bool, editing);
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(QString, message);
    QFETCH(QString, paddedDate);
    PressReport r = report(number);
    r.日期 = date;
    r.機長 = QStringLiteral(" ");
    // The check changes the report it is given. With a blank operator name the code E1 is cleared
    // as well, and the last comparison expects that in each row, including those where the date is
    // refused.
    const auto check = production::CheckPressReport(r, editing);
    QCOMPARE(check ? check->message : QString(), message);
    QCOMPARE(r.日期, paddedDate);
    QCOMPARE(r.機長代號, QString()); // a code without a name is not kept
}

void PressReportStoreTest::renumberToTakenNumberChangesNothing() {
    const PressReport a = production::savePressReport(report(QStringLiteral("A"), 2));
    production::savePressReport(report(QStringLiteral("B"), 1));
    PressReport changed = a;
    changed.工作單號 = QStringLiteral("B");
    // One line fewer than stored makes a partial write visible: if the lines had been replaced
    // before the taken number was noticed and then kept, A would have one line instead of two.
    changed.lines.removeLast();
    const auto outcome = testsupport::tryWrite([&] { production::savePressReport(changed, &a); });
    QVERIFY(outcome.refused);
    // Tells a number already in use apart from other reasons for a refusal.
    QVERIFY(outcome.duplicateKey);
    QCOMPARE(count("工作日報資料", "A"), 1);
    QCOMPARE(count("工作日報明細", "A"), 2);
    QCOMPARE(count("工作日報明細", "B"), 1);
}

// A new number on an edit moves the report; it doesn't copy it. Nothing may stay under A, and both
// lines must turn up under C.
void PressReportStoreTest::renumberMovesTheLines() {
    const PressReport a = production::savePressReport(report(QStringLiteral("A"), 2));
    PressReport changed = a;
    changed.工作單號 = QStringLiteral("C");
    production::savePressReport(changed, &a);
    QCOMPARE(count("工作日報資料", "A"), 0);
    QCOMPARE(count("工作日報明細", "A"), 0);
    QCOMPARE(count("工作日報明細", "C"), 2);
}

void PressReportStoreTest::staleEditIsRefused() {
    const PressReport a = production::savePressReport(report(QStringLiteral("A"), 2));
    // Another station saved the report meanwhile.
    PressReport other = a;
    // The other station changes just one cell of a line, while the edit below changes a header
    // field. The two don't overlap, yet the save must be refused, so the comparison with the
    // stored copy has to cover the lines as well as the header.
    other.lines[0][production::kCol小計 - 1] = QStringLiteral("555");
    // The helper returns the failure text of the other station's save, empty when it went through.
    const QString failure = testsupport::onOtherStation([&] { production::savePressReport(other, &a); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    PressReport mine = a;
    mine.車別 = QStringLiteral("二號機");
    bool stale = false;
    try {
        production::savePressReport(mine, &a);
    } catch (const db::StaleRecord&) {
        stale = true;
    }
    QVERIFY(stale);
    QCOMPARE(production::readPressReport("A")->車別, QStringLiteral("一號機"));
    // A report deleted meanwhile is refused as well, and nothing is written.
    production::deletePressReport(QStringLiteral("A"));
    // Reset, because the flag is still true from the first half and would hide a save that goes
    // through.
    stale = false;
    try {
        production::savePressReport(mine, &a);
    } catch (const db::StaleRecord& e) {
        // A deleted report raises the same exception type as a changed one, so the message is what
        // tells the two apart.
        stale = e.message() == production::ReportGoneMessage();
    }
    QVERIFY(stale);
    QCOMPARE(count("工作日報明細", "A"), 0);
}

void PressReportStoreTest::operatorMustBeStaff_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("code");
    QTest::newRow("a new report of a code nobody has") << false << "NOPE";
    QTest::newRow("an edited report of a code nobody has") << true << "NOPE";
    // The code must come back in the error as it was typed, in small letters, because the test
    // compares it with the input.
    QTest::newRow("typed in small letters") << false << "e1x";
}

// A report names its operator by a staff member's code: one that no staff member has is
// refused naming the code, and nothing is written.
void PressReportStoreTest::operatorMustBeStaff() {
    QFETCH(bool, editing);
    QFETCH(QString, code);
    // For an edit, a valid report with two lines is stored first. For a new one the empty optional
    // leads to a null original further down.
    const std::optional<PressReport> stored =
        editing ? std::optional(production::savePressReport(report(QStringLiteral("A"), 2))) : std::nullopt;
    PressReport r = stored ? *stored : report(QStringLiteral("A"), 2);
    r.機長代號 = code;
    // Leaves one line, so an edit that was refused too late would show as a count of 1 where 2 is
    // expected.
    r.lines.removeLast();
    QString refused;
    try {
        production::savePressReport(r, stored ? &*stored : nullptr);
    } catch (const masters::CodeMissing& e) {
        refused = e.code();
        QVERIFY2(e.text().contains(QStringLiteral("業務員「%1」").arg(code)), qPrintable(e.text()));
        QVERIFY2(e.text().contains(QStringLiteral("工作日報")), qPrintable(e.text()));
    }
    // If nothing is thrown, refused stays empty and this comparison fails, so the test needs no
    // flag of its own.
    QCOMPARE(refused, code);
    QCOMPARE(count("工作日報資料", "A"), editing ? 1 : 0);
    QCOMPARE(count("工作日報明細", "A"), editing ? 2 : 0);
    if (stored) QCOMPARE(production::readPressReport("A")->機長代號, QStringLiteral("E1"));
}

void PressReportStoreTest::staffCodeFollowsIntoReports_data() {
    QTest::addColumn<QString>("newCode"); // empty: deleted
    QTest::newRow("renamed") << "E1X";
    QTest::newRow("deleted") << "";
}

// The staff window's code change carries into every report of the code, and its delete is
// refused while a report names it.
void PressReportStoreTest::staffCodeFollowsIntoReports() {
    QFETCH(QString, newCode);
    staff(QStringLiteral("E2"), QStringLiteral("李大同"));
    production::savePressReport(report(QStringLiteral("A")));
    production::savePressReport(report(QStringLiteral("B")));
    PressReport other = report(QStringLiteral("C"));
    // Report C belongs to E2 and serves as the control: a change of E1 must leave it alone.
    other.機長代號 = QStringLiteral("E2");
    production::savePressReport(other);
    QString refusal;
    try {
        changeStaff(QStringLiteral("E1"), newCode);
    } catch (const masters::MasterInUse& e) {
        refusal = e.text();
    }
    // A rename must succeed and a delete must be refused, so the refusal is empty exactly when a
    // new code was given.
    QCOMPARE(refusal.isEmpty(), !newCode.isEmpty());
    const QString now = newCode.isEmpty() ? QStringLiteral("E1") : newCode;
    for (const char* n : {"A", "B"}) {
        // After a rename the reports carry the new code and the new name; after a refused delete
        // they still carry E1.
        QCOMPARE(production::readPressReport(QString::fromUtf8(n))->機長代號, now);
        if (!newCode.isEmpty())
            QCOMPARE(production::readPressReport(QString::fromUtf8(n))->機長,
                     QStringLiteral("改名") + newCode);
    }
    QCOMPARE(production::readPressReport("C")->機長代號, QStringLiteral("E2"));
    QVERIFY(masters::readMaster(masters::staffMaster(), now));
    // A wider check than the reports above: the helper returns a description of codes that name no
    // master, and an empty text means it found none.
    const QString codes = testsupport::codesNamingNoMasterMessage();
    QVERIFY2(codes.isEmpty(), qPrintable(codes));
}

void PressReportStoreTest::staffChangedByAnotherStation_data() {
    QTest::addColumn<QString>("newCode");  // empty: deleted
    QTest::addColumn<bool>("changeFirst"); // the other station's change holds, else the save
    QTest::addColumn<bool>("editing");
    QTest::newRow("renamed meanwhile") << "E1X" << true << false;
    QTest::newRow("renamed meanwhile, edited") << "E1X" << true << true;
    QTest::newRow("deleted meanwhile") << "" << true << false;
    QTest::newRow("renamed while the save holds") << "E1X" << false << false;
    QTest::newRow("deleted while the save holds") << "" << false << false;
}

// One station changes or deletes the operator while another saves a report under the old
// code. The one that came second waits for the first, then the save is refused naming the
// code, or the change carries into what the save stored, or the delete is refused: no
// report stands under a code nobody has.
void PressReportStoreTest::staffChangedByAnotherStation() {
    QFETCH(QString, newCode);
    QFETCH(bool, changeFirst);
    QFETCH(bool, editing);
    // The report to edit names another member, so that only the save brings E1 in.
    staff(QStringLiteral("E2"), QStringLiteral("李大同"));
    PressReport r = report(QStringLiteral("A"), 2);
    std::optional<PressReport> stored;
    if (editing) {
        PressReport first = r;
        // Stored under E2 first and switched to E1 only in memory. While the other station changes
        // E1, the database holds no report naming it, so nothing but the pending save can bring
        // the code in.
        first.機長代號 = QStringLiteral("E2");
        stored = production::savePressReport(first);
        r = *stored;
        r.機長代號 = QStringLiteral("E1");
    }
    QString saveRefused, changeRefused;
    // The expected refusals are caught inside the two lambdas and noted in variables, so they can
    // be judged after both stations are done. An empty text means the action went through.
    const auto save = [&] {
        try {
            production::savePressReport(r, stored ? &*stored : nullptr);
        } catch (const masters::CodeMissing& e) {
            saveRefused = e.code();
        }
    };
    const auto change = [&] {
        try {
            changeStaff(QStringLiteral("E1"), newCode);
        } catch (const masters::MasterInUse& e) {
            changeRefused = e.text();
        }
    };
    // The first action is carried out and held open while the second one is attempted; changeFirst
    // only swaps the roles.
    const testsupport::HeldOpen held = changeFirst ? testsupport::actWhileOtherHolds(change, save)
                                                   : testsupport::actWhileOtherHolds(save, change);
    QCOMPARE(held.heldFailure, QString());
    // That the second station really waited is asserted for PostgreSQL alone; the results below
    // are checked on any backend.
    if (testsupport::testBackend() == db::Backend::PostgreSQL) QVERIFY(held.waited);
    const std::optional<PressReport> now = production::readPressReport("A");
    if (changeFirst) {
        QCOMPARE(saveRefused, QStringLiteral("E1"));
        // With the save refused, a new report must not exist at all, while an edited one must
        // still be there under its earlier operator E2.
        QCOMPARE(now.has_value(), editing);
        if (now) QCOMPARE(now->機長代號, QStringLiteral("E2"));
    } else {
        QCOMPARE(saveRefused, QString());
        // Once the save is in place, a rename goes through and carries into the report, but a
        // delete is refused because the report now names E1.
        QCOMPARE(changeRefused.isEmpty(), !newCode.isEmpty());
        QVERIFY(now);
        QCOMPARE(now->機長代號, newCode.isEmpty() ? QStringLiteral("E1") : newCode);
    }
    const QString codes = testsupport::codesNamingNoMasterMessage();
    QVERIFY2(codes.isEmpty(), qPrintable(codes));
}

// One station saves reports of E1 while another renames E1 back and forth: each save is
// stored under a code a staff member has, or refused naming the code, never blocked for
// good, and no report is left under a code nobody has.
void PressReportStoreTest::racingRenamesLeaveNoOrphan() {
    constexpr int kRounds = 40;
    const QStringList got = testsupport::runTwoStations([](int which) {
        QStringList out;
        for (int i = 0; i < kRounds; ++i) {
            try {
                if (which == 0) {
                    // Each round uses its own number, R0 to R39, so a duplicate number can't be
                    // mistaken for a clash over the operator.
                    production::savePressReport(report(QStringLiteral("R%1").arg(i)));
                } else {
                    db::retryOnCollision([i] {
                        // Even rounds rename E1 to E1X and odd rounds rename it back. Each step
                        // needs the one before it to have succeeded, so a collision is retried and
                        // not skipped. Forty rounds end on E1.
                        changeStaff(i % 2 ? QStringLiteral("E1X") : QStringLiteral("E1"),
                                    i % 2 ? QStringLiteral("E1") : QStringLiteral("E1X"));
                    });
                }
            } catch (const masters::CodeMissing& e) {
                // While the member is called E1X, a save under E1 is rightly refused and not
                // counted. A refusal naming some other code is reported.
                if (e.code() != QStringLiteral("E1")) out << e.text();
            }
        }
        return out;
    });
    QVERIFY2(got.isEmpty(), qPrintable(got.join(u'\n')));
    const QString codes = testsupport::codesNamingNoMasterMessage();
    QVERIFY2(codes.isEmpty(), qPrintable(codes));
}

void PressReportStoreTest::moving() {
    QCOMPARE(db::lastKey(production::PressReportRecordOrder()), QString());
    // As text, 11512010 sorts after 115120002, because the seventh character is 1 against 0. As a
    // number it would be the smallest of the three.
    for (const char* n : {"11512010", "115120002", "115120001"})
        storeNumber(QString::fromUtf8(n));
    // Text order, not numeric order.
    QCOMPARE(db::firstKey(production::PressReportRecordOrder()), QStringLiteral("115120001"));
    QCOMPARE(db::lastKey(production::PressReportRecordOrder()), QStringLiteral("11512010"));
    QCOMPARE(db::keyAfter(production::PressReportRecordOrder(), QStringLiteral("115120002")), QStringLiteral("11512010"));
    // Past either end there is no neighbour, and the answer is an empty key, not a jump to the
    // other end.
    QCOMPARE(db::keyBefore(production::PressReportRecordOrder(), QStringLiteral("115120001")), QString());
    QCOMPARE(db::keyAfter(production::PressReportRecordOrder(), QStringLiteral("11512010")), QString());
    // A number no longer stored still has neighbours.
    QCOMPARE(db::keyBefore(production::PressReportRecordOrder(), QStringLiteral("115120001x")), QStringLiteral("115120001"));
}

void PressReportStoreTest::deleteRemovesHeaderAndLines() {
    production::savePressReport(report(QStringLiteral("A"), 3));
    // The blanks around the number must be trimmed, or nothing would match and the counts below
    // would stay above 0.
    production::deletePressReport(QStringLiteral(" A "));
    QCOMPARE(count("工作日報資料", "A"), 0);
    QCOMPARE(count("工作日報明細", "A"), 0);
    QCOMPARE(db::lastKey(production::PressReportRecordOrder()), QString());
    production::deletePressReport(QStringLiteral("none")); // nothing there: no failure
}

void PressReportStoreTest::fetchOrderFallsBackPerValue() {
    customer("C1", "甲公司", "95");
    order("O1", "1151201", "C1", "月曆");
    // No pricing row: the order's own values, 單價 and 小計 empty.
    QStringList v = production::FetchOrder(QStringLiteral("O1")).value_or(QStringList{});
    QCOMPARE(v.size(), 17);
    QCOMPARE(v.mid(0, 5), (QStringList{"O1", "1151201", "C1", "甲公司", "月曆"}));
    QCOMPARE(v.mid(5, 3), (QStringList{"菊全", "4", "3000"}));
    QCOMPARE(v.mid(8, 5), (QStringList{"4", "1", "2", "5", "令　數"}));
    QCOMPARE(v[13], QString());
    QCOMPARE(v[14], QString());
    QCOMPARE(v[15], QStringLiteral("95"));
    QCOMPARE(v[16], QStringLiteral("120"));

    // A pricing row with an empty 計價數量2: only that value comes from the order.
    insertRow(QStringLiteral("訂單印工"),
              QStringList{"訂單單號", "正色", "反色", "台數", "計價數量1", "計價數量2", "單價", "印工小計"},
              QVariantList{"O1", 2, QVariant(), 1, "7.5", " ", "30", 450});
    v = production::FetchOrder(QStringLiteral("O1")).value_or(QStringList{});
    QCOMPARE(v.mid(8, 7), (QStringList{"2", "1", "1", "7.5", "令　數", "30", "450"}));

    // A second pricing row: the same one is taken every time.
    insertRow(QStringLiteral("訂單印工"), QStringList{"訂單單號", "計價數量2", "單價"},
              QVariantList{"O1", QStringLiteral("車"), "1"});
    // The test doesn't say which of the two rows wins, only that repeated calls agree. A query
    // without a definite order could switch between them.
    const QStringList first = production::FetchOrder(QStringLiteral("O1")).value_or(QStringList{});
    for (int i = 0; i < 3; ++i)
        QCOMPARE(production::FetchOrder(QStringLiteral("O1")).value_or(QStringList{}), first);

    // Exact match only: part of a number, or blanks around it, finds nothing.
    QVERIFY(!production::FetchOrder(QStringLiteral("O")));
    QVERIFY(!production::FetchOrder(QStringLiteral(" O1")));
}

// The order itself exists, but its customer code GONE is in no customer row. The look-up then
// finds nothing, rather than an order with an empty name.
void PressReportStoreTest::fetchOrderNeedsItsCustomer() {
    order("O2", "1151201", "GONE", "卡片");
    QVERIFY(!production::FetchOrder(QStringLiteral("O2")));
}

void PressReportStoreTest::fetchOperatorByCodeOrName() {
    // E1 王小明 is every test's staff member.
    QCOMPARE(production::FetchOperator(QStringLiteral("E1")).value_or(QStringList{}),
             (QStringList{"E1", "王小明"}));
    QCOMPARE(production::FetchOperator(QStringLiteral("王小明")).value_or(QStringList{}),
             (QStringList{"E1", "王小明"}));
    // A name has to match in full. The next line passes a text with quotes, which must be compared
    // as plain text and match nobody.
    QVERIFY(!production::FetchOperator(QStringLiteral("王")));
    QVERIFY(!production::FetchOperator(QStringLiteral("E1' OR '1'='1")));
}

void PressReportStoreTest::unitPriceBands_data() {
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("price");

    QTest::newRow("lower band end") << 1.0 << 10.0;
    QTest::newRow("upper band end included") << 4999.0 << 10.0;
    QTest::newRow("next band starts") << 5000.0 << 8.0;
    // As text, "600" lies between "5000" and "9999" and would pick the price 8. As a number it
    // belongs to the band 1 to 4999, priced 10.
    QTest::newRow("compared as number, not text") << 600.0 << 10.0;
    // A band that matches ends the search even at price 0. The standard list has 7 for the same
    // quantity, and that must not be used.
    QTest::newRow("customer band priced 0 gives 0") << 20000.0 << 0.0;
    // No band of C1 reaches 40000, so the standard list is asked and answers 5.
    QTest::newRow("standard list when the customer has none") << 40000.0 << 5.0;
    QTest::newRow("neither list") << 90000.0 << 0.0;
}

void PressReportStoreTest::unitPriceBands() {
    QFETCH(double, quantity);
    QFETCH(double, price);
    band("C1", "1", "4999", "10", 1);
    band("C1", "5000", "9999", "8", 2);
    band("C1", "10000", "29999", "0", 3);
    // Customer code 0000 holds the standard list. Its first band deliberately covers the same
    // range as the customer's band priced 0.
    band("0000", "10000", "29999", "7", 1);
    band("0000", "30000", "49999", "5", 2);
    QCOMPARE(production::LookupUnitPrice(QStringLiteral("C1"), QStringLiteral("令　數"), quantity,
                                         QStringLiteral("菊全")),
             price);
}

void PressReportStoreTest::phraseLists() {
    // Entry 02 goes in before 01, so the expected list can't come from insertion order. The
    // category decides the list, and a phrase of category X appears in neither.
    insertRow(QStringLiteral("片語資料"), QStringList{"代號", "類別", "內容"}, QStringList{"02", "J-車別", "二號機"});
    insertRow(QStringLiteral("片語資料"), QStringList{"代號", "類別", "內容"}, QStringList{"01", "J-車別", "一號機"});
    insertRow(QStringLiteral("片語資料"), QStringList{"代號", "類別", "內容"}, QStringList{"03", "L-班別", "夜班"});
    insertRow(QStringLiteral("片語資料"), QStringList{"代號", "類別", "內容"}, QStringList{"04", "X", "其他"});
    const production::PressPhraseLists lists = production::LoadPhraseLists();
    QCOMPARE(lists.presses, (QStringList{"一號機", "二號機"}));
    QCOMPARE(lists.shifts, QStringList{"夜班"});
}

void PressReportStoreTest::queryMatchesLiterally_data() {
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers");

    // Unescaped in a LIKE pattern, % would match every report and _ any number with at least one
    // character.
    QTest::newRow("percent is literal") << 0 << "%" << QStringList{"P%1"};
    QTest::newRow("underscore is literal") << 0 << "_" << QStringList{"P_2"};
    QTest::newRow("quote is literal") << 0 << "'" << QStringList{"P'3"};
    // The numbers come in descending order: after the common P, the character codes are 0x5F for
    // _, 0x27 for ' and 0x25 for %. OLD is missing because its date is outside the range.
    QTest::newRow("empty matches all in range") << 0 << "" << QStringList{"P_2", "P'3", "P%1"};
    QTest::newRow("operator by name") << 3 << "小明" << QStringList{"P_2", "P'3", "P%1"};
    QTest::newRow("order ignores dates") << 4 << "O9" << QStringList{"OLD"};
    // The report OLD does belong to this customer, but condition 5 respects the date range, unlike
    // condition 4 in the row above.
    QTest::newRow("customer, dated outside the range") << 5 << "甲公" << QStringList{};
}

void PressReportStoreTest::queryMatchesLiterally() {
    QFETCH(int, condition);
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    for (const char* n : {"P%1", "P_2", "P'3"})
        production::savePressReport(report(QString::fromUtf8(n), 1));
    customer("C1", "甲公司", "100");
    order("O9", "1100101", "C1", "舊件");
    PressReport old = report(QStringLiteral("OLD"), 0);
    old.日期 = QStringLiteral("1100101");
    old.lines << line(QStringLiteral("O9"));
    production::savePressReport(old);
    const db::ListRows rows =
        production::queryPressReportLines(condition, text, QStringLiteral("1151101"), QStringLiteral("1151231"));
    QStringList got;
    // The last column carries the report's number, from which a row can be traced back to its
    // report.
    for (const QVariantList& r : rows.rows)
        got << r.last().toString();
    QCOMPARE(got, numbers);
    QCOMPARE(rows.columns.size(), 19);
    QCOMPARE(rows.columns.last(), QStringLiteral("H工作單號"));
}

void PressReportStoreTest::queryListsReportsWithoutLines() {
    production::savePressReport(report(QStringLiteral("E"), 0));
    PressReport two = report(QStringLiteral("F"), 2);
    two.lines[0][production::kCol上機時間 - 1] = QStringLiteral("115/12/01-08:30");
    production::savePressReport(two);
    const db::ListRows rows =
        production::queryPressReportLines(0, {}, QStringLiteral("1151201"), QStringLiteral("1151201"));
    // Two rows for the lines of F and one for E, which has none. Joining only reports that have
    // lines would drop E from the list.
    QCOMPARE(rows.rows.size(), 3);
    QCOMPARE(rows.rows[0][0].toString(), QStringLiteral("F"));
    QCOMPARE(rows.rows[0][5].toString(), QStringLiteral("A1"));
    // The list shows a run time without its year: 115/12/01-08:30 becomes 12/01-08:30.
    QCOMPARE(rows.rows[0][15].toString(), QStringLiteral("12/01-08:30"));
    QCOMPARE(rows.rows[1][5].toString(), QStringLiteral("A2"));
    QCOMPARE(rows.rows[2][0].toString(), QStringLiteral("E"));
    QVERIFY(rows.rows[2][5].toString().isEmpty());
}

void PressReportStoreTest::pickerFallsBackToTheDateRange() {
    customer("C1", "甲公司", "100");
    order("O1", "1151201", "C1", "月曆100%");
    order("O2", "1151205", "C1", "卡片");
    order("O3", "1150101", "C1", "月曆");
    order("O4", "1151206", "NONE", "月曆");
    // Starts as true, so the check after the first call proves that the function sets it to false
    // itself.
    bool fellBack = true;
    db::ListRows rows = production::pickerOrders(QStringLiteral("0%"), "1151101", "1151231", &fellBack);
    QVERIFY(!fellBack);
    QCOMPARE(rows.rows.size(), 1);
    QCOMPARE(rows.rows[0][0].toString(), QStringLiteral("O1"));
    QCOMPARE(rows.columns[3], QStringLiteral("客戶"));
    rows = production::pickerOrders(QStringLiteral("無此"), "1151101", "1151231", &fellBack);
    // Nothing matches the text, so the orders of the date range are listed instead and the caller
    // is told. Of the four, O3 is dated too early and O4 has no customer row, which leaves O1 and
    // O2. The heading of the fourth column differs between the two lists.
    QVERIFY(fellBack);
    QCOMPARE(rows.columns[3], QStringLiteral("客戶簡稱"));
    QCOMPARE(rows.rows.size(), 2);
    QCOMPARE(rows.rows[0][0].toString(), QStringLiteral("O2")); // newest order date first
    // As many values as FetchOrder returns for an order.
    QCOMPARE(rows.rows[0].size(), 17);
    // Empty dates list nothing.
    QCOMPARE(production::pickerOrders(QString(), QString(), QString()).rows.size(), 0);
}

void PressReportStoreTest::twoStationsNumberApart() {
    // Both stations save five reports without a number at the same time, so they compete for the
    // same next serial.
    const QStringList got = testsupport::runTwoStations([](int) {
        QStringList numbers;
        for (int i = 0; i < 5; ++i)
            numbers << production::savePressReport(report(QString())).工作單號;
        return numbers;
    });
    QCOMPARE(got.size(), 10);
    QStringList sorted = got;
    sorted.sort();
    // A number drawn twice would collapse here and leave fewer than ten. Ten different numbers
    // that start at 0001 and end at 0010 also prove that none was skipped. Sorting as text is
    // enough, since they all have the same length.
    sorted.removeDuplicates();
    QCOMPARE(sorted.size(), 10);
    QCOMPARE(sorted.first(), kMonth + "0001");
    QCOMPARE(sorted.last(), kMonth + "0010");
}

ZANTHE_TEST_CLASS(PressReportStoreTest)
#include "press_report_store_test.moc"
