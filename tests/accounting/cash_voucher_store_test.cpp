// Cash vouchers: numbers, the save checks in their order, lines and totals, edit,
// copy and delete, the audit lock, stale saves, two stations, navigation and query.

#include "accounting/cash_voucher_store.h"
#include "accounting/journal_runs.h"
#include "accounting/ledger_store.h"
#include "books_scan.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "db/numbering.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace accounting;

namespace {

// A line of an account of the new database's chart, under its class (6201 under 61).
CashLineCells line(const QString& code, const QString& amount, const QString& text = QStringLiteral("說明")) {
    // The class is the first digit followed by 1: 6201 gives 61, 5201 gives 51 and 1102 gives 11.
    // The save looks up both the account and the class, so a code used here needs both in the test
    // chart. An empty code gets an empty class.
    const QString classCode = code.isEmpty() ? QString() : code.left(1) + u'1';
    return {code, QStringLiteral("科目") + code, amount, classCode, QStringLiteral("分類") + classCode, text};
}

CashVoucherSave add(const QString& number = {}, const QString& date = QStringLiteral("1151217")) {
    // The plain valid voucher the tests start from: 150 and 250 on two accounts, total 400. An
    // empty number lets the save draw the serial. Tests that append a bad line therefore expect it
    // to be reported as row 3.
    CashVoucherSave s;
    s.number = number;
    s.date = date;
    s.lines = {line(QStringLiteral("6201"), QStringLiteral("150")),
               line(QStringLiteral("5201"), QStringLiteral("250"))};
    return s;
}

// An edit of the stored voucher as a window holding `loaded` would send it.
CashVoucherSave edit(const CashVoucher& loaded) {
    // `shownNumber` stays the number the voucher was loaded under, so a test that changes `number`
    // afterwards asks for a renumbering. `asLoaded` is not set here: callers that want the stale
    // check point it at their loaded voucher, which must live until the save is done.
    CashVoucherSave s;
    s.kind = CashSaveKind::Edit;
    s.number = loaded.number;
    s.shownNumber = loaded.number;
    s.date = loaded.date;
    s.audited = loaded.audited;
    s.lines = loaded.lines;
    return s;
}

void header(CashKind kind, const QString& number, const QString& date, const QString& mark = {}) {
    // Stores a header with no lines and none of the save's checks, which is how a test puts chosen
    // numbers in place. Without a mark the 審單 column is NULL, the state of an unaudited voucher.
    testsupport::insertRow(
        CashVoucherTables(kind).header, {"傳票單號", "異動日期", "合計", "審單"},
        QVariantList{number, date, QStringLiteral("0"), mark.isEmpty() ? QVariant() : QVariant(mark)});
}

int rows(const QString& table) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(table))).toInt();
}
int expenseRows() {
    // Packs both counts into one number, so a single comparison shows a change in either table:
    // one voucher of two lines gives 1002. It holds as long as there are fewer than 1000 lines.
    return rows(QStringLiteral("現金支出資料")) * 1000 + rows(QStringLiteral("現金支出明細"));
}

// Reads the table directly, so a test sees what was stored and not what ReadCashVoucher makes of
// it. The seven columns are joined by slashes and an empty or NULL one leaves nothing between
// them, as in "3/6201//7///".
QStringList storedLines(const QString& number, CashKind kind = CashKind::Expense) {
    QStringList out;
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "序", "會計科目", "科目名稱", "金額", "分類代號", "科目分類", "說明"
        FROM %1 WHERE "傳票單號" = ? ORDER BY "序")")
                     .arg(db::ident(CashVoucherTables(kind).lines)),
                 {number});
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < 7; ++i)
            c << q.value(i).toString();
        out << c.join(u'/');
    }
    return out;
}

QString storedMark(const QString& number) {
    // COALESCE makes a NULL mark and an empty one read the same, so a test need not know which of
    // the two a cleared mark leaves.
    return db::scalar(
               QStringLiteral(R"(SELECT COALESCE("審單", '') FROM "現金支出資料" WHERE "傳票單號" = ?)"),
               {number})
        .toString();
}

} // namespace

// Most tests here share one pattern: store a voucher, try something that must be refused, then
// show with the row counts and a fresh read that the stored data did not move.
class CashVoucherStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void numbers_data();
    void numbers();
    void serialLimitStopsTheSave();
    void checks_data();
    void checks();
    void amountsReadStrictly_data();
    void amountsReadStrictly();
    void blankRowsAreNoLines();
    void typedDuplicateIsRefused();
    void linesAndTotal();
    void editRenumbers();
    void renumberOntoAnotherVoucher();
    void copyIsStoredUnaudited();
    void copyKeepingTheProposalDrawsAgain();
    void deletes();
    void auditLock();
    void staleSave_data();
    void staleSave();
    void twoStationsSaveOneDate();
    void codesOffTheChartRefused_data();
    void codesOffTheChartRefused();
    void everyLineBooksAnAccount_data();
    void everyLineBooksAnAccount();
    void accountChangedMeanwhile_data();
    void accountChangedMeanwhile();
    void deleteWaitsForASave_data();
    void deleteWaitsForASave();
    void navigation();
    void query_data();
    void query();
};

// Today is set to the date that add() uses by default, so a number drawn for an empty date and one
// drawn for the default date share the prefix 1151217.
void CashVoucherStoreTest::init() {
    DbTestCase::init();
    testsupport::loadTestChart();
    core::setTodayForTests(QDate(2026, 12, 17)); // ROC 1151217
}

void CashVoucherStoreTest::cleanup() {
    // Qt calls cleanup after a failed test too, so the changed day does not carry over into the
    // tests that run next.
    testsupport::pinTestDay();
    DbTestCase::cleanup();
}

// The number box: kept as typed, else the next serial of the date in the kind's own table.
void CashVoucherStoreTest::numbers_data() {
    QTest::addColumn<QStringList>("expense");
    QTest::addColumn<QStringList>("receipt");
    QTest::addColumn<CashKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("number");
    QTest::newRow("first of a date") << QStringList{} << QStringList{} << CashKind::Expense << ""
                                     << "1151217"
                                     << "11512170001";
    // The higher number is stored first, so the next serial must come from the highest one and not
    // from the row added last. Going from 0009 to 0010 also shows that the four digits keep their
    // width.
    QTest::newRow("after 0009 comes 0010")
        << QStringList{"11512170009", "11512170002"} << QStringList{} << CashKind::Expense << ""
        << "1151217"
        << "11512170010";
    QTest::newRow("other dates do not count")
        << QStringList{"11512160007", "11512180003"} << QStringList{} << CashKind::Expense << ""
        << "1151217"
        << "11512170001";
    // 1151217X belongs to the date but does not end in a serial, so it neither counts nor gets in
    // the way: 0003 is followed by 0004.
    QTest::newRow("a typed number of the date counts")
        << QStringList{"11512170003", "1151217X"} << QStringList{} << CashKind::Expense << ""
        << "1151217"
        << "11512170004";
    QTest::newRow("receipts count apart")
        << QStringList{"11512170005"} << QStringList{"11512170001"} << CashKind::Receipt << ""
        << "1151217"
        << "11512170002";
    // The date part of a number has seven digits, so 991231 becomes 0991231 before the serial 0001
    // is added.
    QTest::newRow("six-digit date padded") << QStringList{} << QStringList{} << CashKind::Receipt << ""
                                           << "991231"
                                           << "09912310001";
    // The blanks around the typed number are removed as well, and the serials already stored for
    // the date play no part.
    QTest::newRow("typed, kept upper-cased")
        << QStringList{"11512170001"} << QStringList{} << CashKind::Expense << " a123 "
        << "1151217"
        << "A123";
}

void CashVoucherStoreTest::numbers() {
    QFETCH(QStringList, expense);
    QFETCH(QStringList, receipt);
    QFETCH(CashKind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, date);
    QFETCH(QString, number);
    // The first seven characters of a number serve as its date, which gives the headers for other
    // dates a date that matches their number.
    for (const QString& n : expense)
        header(CashKind::Expense, n, n.left(7));
    for (const QString& n : receipt)
        header(CashKind::Receipt, n, n.left(7));
    const CashVoucher v = SaveCashVoucher(kind, add(typed, date));
    QCOMPARE(v.number, number);
    QVERIFY(ReadCashVoucher(kind, number));
    // An empty date draws on today.
    QCOMPARE(NextCashVoucherNumber(CashKind::Expense, {}).left(7), QStringLiteral("1151217"));
}

void CashVoucherStoreTest::serialLimitStopsTheSave() {
    // 9999 is the last serial that four digits can hold, so the next voucher of this date has no
    // number left.
    header(CashKind::Expense, QStringLiteral("11512179999"), QStringLiteral("1151217"));
    const int before = expenseRows();
    try {
        SaveCashVoucher(CashKind::Expense, add());
        QFAIL("a tenth thousand voucher of one date was numbered");
    } catch (const db::SerialOverflow& e) {
        // The error must name the column whose serial ran out, and the save must leave no header
        // or line behind.
        QVERIFY2(e.text().contains(QStringLiteral("傳票單號")), qPrintable(e.text()));
    }
    QCOMPARE(expenseRows(), before);
    // Another date still numbers.
    QCOMPARE(SaveCashVoucher(CashKind::Expense, add({}, QStringLiteral("1151218"))).number,
             QStringLiteral("11512180001"));
}

// The checks in the window's order, each writing nothing.
void CashVoucherStoreTest::checks_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("focus");
    // The bad line is appended to the two of add(), hence row 3 in the message.
    const QString zero = QStringLiteral("第3列金額不可為零!"), date = QStringLiteral("「日期」輸入錯誤!"),
                  empty = QStringLiteral("「傳票單號」欄位不可為空白!");
    // A new voucher may leave its number empty, since the save draws one; the first thing wrong
    // here is the amount.
    QTest::newRow("zero amount") << false << ""
                                 << "1151217"
                                 << "0" << zero << "警告" << true << "";
    QTest::newRow("empty amount") << false << ""
                                  << "1151217"
                                  << "" << zero << "警告" << true << "";
    // Month 13 and day 32 make the date invalid, and the amount is zero too. The date must be
    // reported, which fixes the order of those two checks.
    QTest::newRow("bad date before the amount") << false << ""
                                                << "1151332"
                                                << "0" << date << "錯誤" << true << "txt日期";
    QTest::newRow("empty date") << false << ""
                                << ""
                                << "10" << date << "錯誤" << true << "txt日期";
    QTest::newRow("letters in the date") << false << ""
                                         << "11512AB"
                                         << "10" << date << "錯誤" << true << "txt日期";
    // Number, date and amount are all wrong here and the number is reported first. A blank alone
    // counts as empty. An edit draws no number, so it cannot do without one.
    QTest::newRow("empty number in edit, before the date") << true << " "
                                                           << "1151332"
                                                           << "0" << empty << "錯誤" << false << "";
    QTest::newRow("zero amount in edit") << true << "11512170001"
                                         << "1151217"
                                         << "0" << zero << "警告" << true << "";
}

// Grid rows that hold nothing are no lines: skipped by the checks and the save, the lines
// numbered without them.
void CashVoucherStoreTest::blankRowsAreNoLines() {
    CashVoucherSave s = add();
    s.lines.insert(1, CashLineCells(CashLineColumns));
    s.lines << CashLineCells{QString(), QString(), QStringLiteral(" "), QString(), QString(), QString()};
    const CashVoucher v = SaveCashVoucher(CashKind::Expense, s);
    // What comes back equals the two lines of add(), with no trace of the empty rows.
    QCOMPARE(v.lines, (QVector<CashLineCells>{add().lines[0], add().lines[1]}));
    // The highest 序 is 2, so the lines were numbered after the empty rows had been dropped.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT MAX("序") FROM "現金支出明細")")).toInt(), 2);
    QCOMPARE(v.total, QStringLiteral("400"));
}

void CashVoucherStoreTest::checks() {
    QFETCH(bool, editing);
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(bool, warning);
    QFETCH(QString, focus);
    // A voucher is stored first in the new case too, so the final comparison always has something
    // that a refused save could have damaged.
    const CashVoucher stored = SaveCashVoucher(CashKind::Expense, add());
    CashVoucherSave s = editing ? edit(stored) : add();
    s.number = editing ? number : s.number;
    s.date = date;
    s.lines << line(QStringLiteral("6201"), amount);
    // The pointer is set for an edit only; a new voucher has no loaded state to compare with.
    s.asLoaded = editing ? &stored : nullptr;
    const int before = expenseRows();
    // The check the window calls and the save itself must refuse with the same message, title,
    // kind and focus. The save cannot rely on the check having been called first.
    for (bool onlyCheck : {true, false}) {
        try {
            if (onlyCheck)
                CheckCashVoucher(CashKind::Expense, s);
            else
                SaveCashVoucher(CashKind::Expense, s);
            QFAIL("the voucher passed");
        } catch (const VoucherRefused& r) {
            QCOMPARE(r.message(), message);
            QCOMPARE(r.title(), title);
            QCOMPARE(r.warning(), warning);
            QCOMPARE(r.focus(), focus);
        }
    }
    QCOMPARE(expenseRows(), before);
    QCOMPARE(*ReadCashVoucher(CashKind::Expense, stored.number), stored);
}

// An amount that is not only a number, or below zero (the cells take digits only), is
// refused by the check and the save alike; the stored voucher stays as it was.
void CashVoucherStoreTest::amountsReadStrictly_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    const QString notNumber = QStringLiteral("「第 3 列的金額」不是正確的數字, 無法儲存!");
    QTest::newRow("no leading number") << "元" << notNumber;
    QTest::newRow("a unit after") << "12元" << notNumber;
    // 1e309 is above the largest double, about 1.8e308, and so cannot be held as a finite number.
    QTest::newRow("beyond a double") << "1e309" << notNumber;
    // Qt's own conversion to double accepts "nan", so this text has to be turned away separately.
    QTest::newRow("nan") << "nan" << notNumber;
    // A negative amount is a number, so it gets a message of its own.
    QTest::newRow("below zero") << "-500" << QStringLiteral("「第 3 列的金額」不可為負數, 無法儲存!");
}

void CashVoucherStoreTest::amountsReadStrictly() {
    QFETCH(QString, amount);
    QFETCH(QString, message);
    const CashVoucher stored = SaveCashVoucher(CashKind::Expense, add());
    const int before = expenseRows();
    // Four attempts for each amount: new and edit, each through the check and then through the
    // save. The type caught is AmountRefused, not the VoucherRefused of the other checks.
    for (const bool editing : {false, true}) {
        CashVoucherSave s = editing ? edit(stored) : add();
        s.asLoaded = editing ? &stored : nullptr;
        s.lines << line(QStringLiteral("6201"), amount);
        for (const bool onlyCheck : {true, false}) {
            try {
                if (onlyCheck)
                    CheckCashVoucher(CashKind::Expense, s);
                else
                    SaveCashVoucher(CashKind::Expense, s);
                QFAIL("the voucher passed");
            } catch (const core::AmountRefused& e) {
                QCOMPARE(e.message(), message);
            }
        }
    }
    QCOMPARE(expenseRows(), before);
    QCOMPARE(*ReadCashVoucher(CashKind::Expense, stored.number), stored);
}

void CashVoucherStoreTest::typedDuplicateIsRefused() {
    SaveCashVoucher(CashKind::Expense, add());
    const int before = expenseRows();
    try {
        // A typed number that is taken is not replaced by the next free serial. The insert runs
        // into the key, and the caller gets the database's duplicate error.
        SaveCashVoucher(CashKind::Expense, add(QStringLiteral("11512170001")));
        QFAIL("a second voucher 11512170001");
    } catch (const db::Error& e) {
        QVERIFY2(db::isDuplicateKey(e), qPrintable(e.text()));
    }
    QCOMPARE(expenseRows(), before);
    // The same number in the other table is another voucher.
    QCOMPARE(SaveCashVoucher(CashKind::Receipt, add(QStringLiteral("11512170001"))).number,
             QStringLiteral("11512170001"));
}

void CashVoucherStoreTest::linesAndTotal() {
    CashVoucherSave s = add();
    s.audited = true;
    // Leading zeros, a thousands comma and surrounding blanks are removed before storing: "00150"
    // becomes 150 and " 1,250 " becomes 1250. The third line shows that the code and the amount
    // are enough; its name, class and description stay empty.
    s.lines = {line(QStringLiteral("6201"), QStringLiteral("00150"), QStringLiteral("  文具 ")),
               line(QStringLiteral("5201"), QStringLiteral(" 1,250 ")),
               {QStringLiteral("6201"), QString(), QStringLiteral("7"), QString(), QString(), QString()}};
    const CashVoucher v = SaveCashVoucher(CashKind::Expense, s);
    QCOMPARE(storedLines(v.number), (QStringList{"1/6201/科目6201/150/61/分類61/文具",
                                                 "2/5201/科目5201/1250/51/分類51/說明", "3/6201//7///"}));
    // 150 + 1250 + 7, added from the amounts as they were read.
    QCOMPARE(v.total, QStringLiteral("1407"));
    QCOMPARE(storedMark(v.number), QStringLiteral("V"));
}

void CashVoucherStoreTest::editRenumbers() {
    const CashVoucher v = SaveCashVoucher(CashKind::Expense, add());
    // Lines a deleted header left behind under the new number.
    testsupport::insertRow(
        QStringLiteral("現金支出明細"), {"會計科目", "金額", "傳票單號", "序"},
        QVariantList{QStringLiteral("9999"), QStringLiteral("1"), QStringLiteral("X1"), 1});
    CashVoucherSave s = edit(v);
    // A number typed in an edit is stored in upper case, as in a new voucher, so the voucher ends
    // up as X1.
    s.number = QStringLiteral("x1");
    s.date = QStringLiteral("1151220");
    s.lines = {line(QStringLiteral("6201"), QStringLiteral("90"))};
    s.asLoaded = &v;
    const CashVoucher after = SaveCashVoucher(CashKind::Expense, s);
    QCOMPARE(after.number, QStringLiteral("X1"));
    // The header and the lines have both moved: nothing may remain under the old number, and X1
    // holds only the one line of this edit.
    QVERIFY(!ReadCashVoucher(CashKind::Expense, v.number));
    QVERIFY(storedLines(v.number).isEmpty());
    QCOMPARE(storedLines(QStringLiteral("X1")), QStringList{"1/6201/科目6201/90/61/分類61/說明"});
    QCOMPARE(after.date, QStringLiteral("1151220"));
    QCOMPARE(after.total, QStringLiteral("90"));
}

void CashVoucherStoreTest::renumberOntoAnotherVoucher() {
    const CashVoucher a = SaveCashVoucher(CashKind::Expense, add());
    const CashVoucher b = SaveCashVoucher(CashKind::Expense, add());
    CashVoucherSave s = edit(a);
    // The target number is in use. The save must fail as a whole, since a half-done move could
    // lose the lines of either voucher.
    s.number = b.number;
    s.asLoaded = &a;
    try {
        SaveCashVoucher(CashKind::Expense, s);
        QFAIL("renumbered onto another voucher");
    } catch (const db::Error& e) {
        QVERIFY2(db::isDuplicateKey(e), qPrintable(e.text()));
    }
    QCOMPARE(*ReadCashVoucher(CashKind::Expense, a.number), a);
    QCOMPARE(*ReadCashVoucher(CashKind::Expense, b.number), b);
}

void CashVoucherStoreTest::copyIsStoredUnaudited() {
    CashVoucherSave source = add();
    source.audited = true;
    const CashVoucher v = SaveCashVoucher(CashKind::Expense, source);
    // edit() carries over the ticked box of the audited source, so the copy arrives marked as
    // audited and the save itself has to drop the mark.
    CashVoucherSave c = edit(v);
    c.kind = CashSaveKind::Copy;
    c.number = QStringLiteral("11512200001");
    c.date = QStringLiteral("1151220");
    // A copy is not tied to a stored voucher, so it names none as shown. The last check confirms
    // that the source kept its mark and its lines.
    c.shownNumber.clear();
    const CashVoucher copy = SaveCashVoucher(CashKind::Expense, c);
    QCOMPARE(copy.number, QStringLiteral("11512200001"));
    QCOMPARE(copy.date, QStringLiteral("1151220"));
    QVERIFY(!copy.audited);
    QCOMPARE(copy.lines, v.lines);
    QCOMPARE(*ReadCashVoucher(CashKind::Expense, v.number), v);
}

void CashVoucherStoreTest::copyKeepingTheProposalDrawsAgain() {
    const CashVoucher v = SaveCashVoucher(CashKind::Expense, add());
    // The proposal is only a look at the next serial and reserves nothing, so another station can
    // still take it.
    const QString proposal = NextCashVoucherNumber(CashKind::Expense, core::TodayRoc());
    QCOMPARE(proposal, QStringLiteral("11512170002"));
    // Another station stores a voucher under the proposed number meanwhile.
    QCOMPARE(testsupport::onOtherStation([] { SaveCashVoucher(CashKind::Expense, add()); }), QString());
    CashVoucherSave c = edit(v);
    c.kind = CashSaveKind::Copy;
    // A number equal to the proposal counts as untouched, so the save draws afresh and gets 0003.
    // Had it kept 0002, the user would be refused for a number he never typed.
    c.number = proposal;
    c.proposal = proposal;
    c.date = QStringLiteral("1151217");
    QCOMPARE(SaveCashVoucher(CashKind::Expense, c).number, QStringLiteral("11512170003"));
    // A number typed over the proposal is kept, or refused when taken.
    c.number = QStringLiteral("11512170002");
    c.proposal = QStringLiteral("11512170004");
    try {
        SaveCashVoucher(CashKind::Expense, c);
        QFAIL("the typed number of the copy was drawn again");
    } catch (const db::Error& e) {
        QVERIFY(db::isDuplicateKey(e));
    }
}

void CashVoucherStoreTest::deletes() {
    const CashVoucher v = SaveCashVoucher(CashKind::Expense, add());
    // The receipt gets the same number as the expense, so a delete that reached into the wrong
    // table would show in the check below.
    const CashVoucher other = SaveCashVoucher(CashKind::Receipt, add());
    QCOMPARE(other.number, v.number);
    // The last argument says whether the audit box is ticked; auditLock() shows what a ticked box
    // does.
    DeleteCashVoucher(CashKind::Expense, v.number, false);
    QVERIFY(!ReadCashVoucher(CashKind::Expense, v.number));
    QVERIFY(storedLines(v.number).isEmpty());
    QCOMPARE(*ReadCashVoucher(CashKind::Receipt, other.number), other);
    // A voucher another station deleted already is told, not deleted again.
    try {
        DeleteCashVoucher(CashKind::Expense, v.number, false);
        QFAIL("a voucher gone was reported deleted");
    } catch (const db::StaleRecord& e) {
        QCOMPARE(e.message(), DeletedVoucherMessage());
    }
}

// The lock is the stored mark while the box stays ticked.
void CashVoucherStoreTest::auditLock() {
    const CashVoucher loaded = SaveCashVoucher(CashKind::Expense, add());
    // The mark is set in the table only, so `loaded` still says unaudited. The lock therefore has
    // to read the stored mark, not the state the window remembers.
    AuditMonths(QStringLiteral("11512"), QStringLiteral("11512")); // after the window loaded it
    const int before = expenseRows();
    CashVoucherSave ticked = edit(loaded);
    ticked.audited = true;
    ticked.asLoaded = &loaded;
    // The refusal must be the audit message and not the stale one, although the mark has changed
    // since the voucher was loaded.
    for (bool onlyCheck : {true, false})
        try {
            onlyCheck ? CheckCashVoucher(CashKind::Expense, ticked)
                      : void(SaveCashVoucher(CashKind::Expense, ticked));
            QFAIL("an audited voucher was saved with the box ticked");
        } catch (const VoucherRefused& r) {
            QCOMPARE(r.message(), AuditedVoucherMessage());
            QCOMPARE(r.title(), QStringLiteral("錯誤"));
        }
    try {
        DeleteCashVoucher(CashKind::Expense, loaded.number, true);
        QFAIL("an audited voucher was deleted with the box ticked");
    } catch (const VoucherRefused& r) {
        QCOMPARE(r.message(), AuditedVoucherMessage());
    }
    QCOMPARE(expenseRows(), before);
    QCOMPARE(storedMark(loaded.number), QStringLiteral("V"));

    // Unticked, the save goes through and clears the mark.
    CashVoucherSave unticked = edit(loaded);
    // `loaded` is still the state from before the audit, yet this save succeeds. A mark set in the
    // meantime does not count as a change by another station.
    unticked.asLoaded = &loaded;
    unticked.lines[0][CashText] = QStringLiteral("改");
    const CashVoucher saved = SaveCashVoucher(CashKind::Expense, unticked);
    QVERIFY(!saved.audited);
    QCOMPARE(storedMark(loaded.number), QString());

    // Ticking the box of an unaudited voucher stores "V", and locks it from then on.
    CashVoucherSave tick = edit(saved);
    // The stored mark is empty at this point, so a ticked box does not lock yet; this save is the
    // one that writes the mark.
    tick.audited = true;
    tick.asLoaded = &saved;
    const CashVoucher marked = SaveCashVoucher(CashKind::Expense, tick);
    QCOMPARE(storedMark(loaded.number), QStringLiteral("V"));
    CashVoucherSave again = edit(marked);
    again.asLoaded = &marked;
    // `again` takes its ticked box from `marked`, and now the stored mark is there too, so both
    // halves of the lock are met.
    QVERIFY_THROWS_EXCEPTION(VoucherRefused, SaveCashVoucher(CashKind::Expense, again));
    // Unticked, the delete goes through.
    DeleteCashVoucher(CashKind::Expense, loaded.number, false);
    QVERIFY(!ReadCashVoucher(CashKind::Expense, loaded.number));
}

// Each row is a list of statements run as the other station. They name no voucher in their WHERE
// because the test has stored only one.
void CashVoucherStoreTest::staleSave_data() {
    QTest::addColumn<QStringList>("otherStation"); // its save, the total kept the lines' sum
    QTest::addColumn<QString>("message");
    // The second line goes from 250 to 999, so the total becomes 150 + 999 = 1149.
    QTest::newRow("a line changed")
        << QStringList{R"(UPDATE "現金支出明細" SET "金額" = '999' WHERE "序" = 2)",
                       R"(UPDATE "現金支出資料" SET "合計" = '1149')"}
        << db::StaleRecord::changedMessage();
    // Only the header changes here, so comparing the lines alone would miss it.
    QTest::newRow("the date changed") << QStringList{R"(UPDATE "現金支出資料" SET "異動日期" = '1151201')"}
                                      << db::StaleRecord::changedMessage();
    // The two lines this window knows are unchanged; only the extra one, and the total it brings
    // to 405, give the change away.
    QTest::newRow("a line added")
        << QStringList{R"(INSERT INTO "現金支出明細" ("傳票單號", "序", "會計科目", "金額")
                          VALUES ('11512170001', 3, '6201', '5'))",
                       R"(UPDATE "現金支出資料" SET "合計" = '405')"}
        << db::StaleRecord::changedMessage();
    // A voucher that is gone gets a message different from that of a changed one.
    QTest::newRow("deleted") << QStringList{R"(DELETE FROM "現金支出資料")", R"(DELETE FROM "現金支出明細")"}
                             << DeletedVoucherMessage();
}

void CashVoucherStoreTest::staleSave() {
    QFETCH(QStringList, otherStation);
    QFETCH(QString, message);
    const CashVoucher loaded = SaveCashVoucher(CashKind::Expense, add());
    // The other station is finished before this save begins, so the stale check has to find its
    // work by reading the voucher again.
    QCOMPARE(testsupport::onOtherStation([&] {
                 for (const QString& sql : otherStation)
                     db::exec(sql);
             }),
             QString());
    // Counted after the other station wrote: what must survive is its version, not the one loaded
    // here.
    const int before = expenseRows();
    const QStringList lines = storedLines(loaded.number);
    CashVoucherSave s = edit(loaded);
    // The window has a change of its own, which would overwrite the other station's work if the
    // save went through.
    s.lines[0][CashAmount] = QStringLiteral("1");
    s.asLoaded = &loaded;
    try {
        SaveCashVoucher(CashKind::Expense, s);
        QFAIL("a stale voucher was saved");
    } catch (const db::StaleRecord& e) {
        QCOMPARE(e.message(), message);
    }
    QCOMPARE(expenseRows(), before);
    QCOMPARE(storedLines(loaded.number), lines);
}

void CashVoucherStoreTest::twoStationsSaveOneDate() {
    // The test needs two connections writing at the same moment, so it is skipped on other
    // backends.
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    // Being constexpr, the count can be used inside the lambda below without a capture.
    constexpr int kEach = 12;
    const QStringList numbers = testsupport::runTwoStations([](int) {
        QStringList drawn;
        for (int i = 0; i < kEach; ++i)
            drawn << SaveCashVoucher(CashKind::Expense, add()).number;
        return drawn;
    });
    // A set drops equal numbers, so its size reaches 24 only if no serial was handed out twice.
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * kEach);
    // Seven digits of the date and four of the serial make 11.
    for (const QString& n : numbers)
        QVERIFY2(n.startsWith(QLatin1String("1151217")) && n.size() == 11, qPrintable(n));
    // A receipt of the date may carry an expense voucher's number.
    QCOMPARE(SaveCashVoucher(CashKind::Receipt, add()).number, QStringLiteral("11512170001"));
}

void CashVoucherStoreTest::codesOffTheChartRefused_data() {
    QTest::addColumn<CashKind>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // The messages name the kind of voucher that was not saved, so both kinds are run with their
    // own wording.
    for (const CashKind kind : {CashKind::Expense, CashKind::Receipt}) {
        const char* k = kind == CashKind::Expense ? "expense" : "receipt";
        // The window refuses a code naming nothing in its cell: one the save meets is gone since.
        const QString voucher =
            kind == CashKind::Expense ? QStringLiteral("現金支出傳票") : QStringLiteral("現金收入傳票");
        // The code begins with 6201, which is on the chart, so a lookup by the beginning of the
        // code would wrongly let it pass.
        QTest::addRow("%s, an account gone from the chart", k)
            << kind << int(CashCode) << "6201ABCDEF"
            << "第2列會計科目「6201ABCDEF」已不存在, 可能已被其他使用者更改會計科目代號或刪除, " + voucher +
                   "沒有儲存, 請重新讀取會計科目!";
        QTest::addRow("%s, a class gone from the chart", k)
            << kind << int(CashClassCode) << "69"
            << "第2列科目分類「69」已不存在, 可能已被其他使用者更改科目分類代號或刪除, " + voucher +
                   "沒有儲存, 請重新讀取科目分類!";
    }
}

// A line books an account of the chart, under a class the chart has: another code is
// refused naming its row, and nothing is written.
void CashVoucherStoreTest::codesOffTheChartRefused() {
    QFETCH(CashKind, kind);
    QFETCH(int, column);
    QFETCH(QString, code);
    QFETCH(QString, message);
    CashVoucherSave s = add();
    // Only the second line is spoiled. The first stays valid and must not be left behind when the
    // save is refused.
    s.lines[1][column] = code;
    try {
        SaveCashVoucher(kind, s);
        QFAIL("a line off the chart was stored");
    } catch (const VoucherRefused& e) {
        QCOMPARE(e.message(), message);
        QCOMPARE(e.title(), QStringLiteral("警告"));
    }
    // No voucher was stored before, so an empty last key shows that not even a header was written.
    QCOMPARE(db::lastKey(CashVoucherRecordOrder(kind)), QString());
    // The helper returns a description of what it finds, so an empty text means that no stored
    // code lacks its master record.
    const QString codes = testsupport::codesNamingNoMasterMessage();
    QVERIFY2(codes.isEmpty(), qPrintable(codes));
}

void CashVoucherStoreTest::everyLineBooksAnAccount_data() {
    QTest::addColumn<CashKind>("kind");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QVector<CashLineCells>>("lines");
    QTest::addColumn<QString>("message");
    const CashLineCells blank(CashLineColumns);
    const QString noLine = QStringLiteral("至少要有一筆明細資料才可儲存!");
    for (const CashKind kind : {CashKind::Expense, CashKind::Receipt}) {
        const char* k = kind == CashKind::Expense ? "expense" : "receipt";
        // The two lines of add() are valid; the third has an amount but no code and is reported
        // under its row number, 3.
        QTest::addRow("%s, an amount without an account under two lines", k)
            << kind << false << (add().lines << line(QString(), QStringLiteral("15")))
            << "第3列會計科目不可為空白!";
        QTest::addRow("%s, a lone amount without an account", k)
            << kind << false << QVector<CashLineCells>{line(QString(), QStringLiteral("100"), QString())}
            << "第1列會計科目不可為空白!";
        QTest::addRow("%s, no line", k) << kind << false << QVector<CashLineCells>{} << noLine;
        // Empty rows are dropped before the lines are counted, so two of them give the same
        // refusal as no row at all.
        QTest::addRow("%s, blank rows only", k)
            << kind << false << QVector<CashLineCells>{blank, blank} << noLine;
        // Taking out all the lines of a stored voucher is refused as well; it does not act as a
        // delete.
        QTest::addRow("%s, every line taken out in edit", k)
            << kind << true << QVector<CashLineCells>{} << noLine;
        QTest::addRow("%s, an account emptied in edit", k)
            << kind << true << QVector<CashLineCells>{line(QString(), QStringLiteral("5"))}
            << "第1列會計科目不可為空白!";
    }
}

// A line with an amount books an account, and a voucher has a line: the check and the save
// (which imports and other stations call too) refuse the rest naming the row, nothing is written
// and the books still balance.
void CashVoucherStoreTest::everyLineBooksAnAccount() {
    QFETCH(CashKind, kind);
    QFETCH(bool, editing);
    QFETCH(QVector<CashLineCells>, lines);
    QFETCH(QString, message);
    const CashVoucher stored = SaveCashVoucher(kind, add());
    CashVoucherSave s = editing ? edit(stored) : add();
    s.lines = lines;
    s.asLoaded = editing ? &stored : nullptr;
    const CashTables t = CashVoucherTables(kind);
    // The same packing as in expenseRows(), here with the tables of the kind under test.
    const int before = rows(t.header) * 1000 + rows(t.lines);
    for (bool onlyCheck : {true, false}) {
        try {
            if (onlyCheck)
                CheckCashVoucher(kind, s);
            else
                SaveCashVoucher(kind, s);
            QFAIL("the voucher passed");
        } catch (const VoucherRefused& r) {
            QCOMPARE(r.message(), message);
            QCOMPARE(r.title(), QStringLiteral("警告"));
        }
    }
    QCOMPARE(rows(t.header) * 1000 + rows(t.lines), before);
    // In the edit rows this is the voucher that was being changed, so it must still have its first
    // two lines.
    QCOMPARE(*ReadCashVoucher(kind, stored.number), stored);
    const QString books = testsupport::booksOutOfBalanceMessage();
    QVERIFY2(books.isEmpty(), qPrintable(books));
}

namespace {
// AB1, an account of class 61 the tests add to the chart.
void addAccountAB1() {
    // The account is added for these tests and add() does not use it, so only the line of
    // lineOfAB1() can stand in the way of deleting it.
    db::exec(
        QStringLiteral(R"(INSERT INTO "會計科目資料" ("會計科目", "科目名稱", "分類代號", "科目分類", "借貸")
        VALUES ('AB1', '雜費', '61', '營業費用', '借方'))"));
}
CashLineCells lineOfAB1() {
    // The cells are spelled out because line() would derive the class A1 from this code, while the
    // account belongs to class 61.
    return {QStringLiteral("AB1"), QStringLiteral("雜費"),     QStringLiteral("80"),
            QStringLiteral("61"),  QStringLiteral("營業費用"), QStringLiteral("說明")};
}
} // namespace

void CashVoucherStoreTest::accountChangedMeanwhile_data() {
    QTest::addColumn<CashKind>("kind");
    QTest::addColumn<QString>("newCode"); // empty: deleted
    QTest::addColumn<bool>("editing");
    for (const CashKind kind : {CashKind::Expense, CashKind::Receipt}) {
        const char* k = kind == CashKind::Expense ? "expense" : "receipt";
        QTest::addRow("%s, deleted", k) << kind << "" << false;
        QTest::addRow("%s, deleted, edited", k) << kind << "" << true;
        QTest::addRow("%s, renumbered", k) << kind << "AB9" << false;
    }
}

// Station B deletes or renumbers the account a line names and holds its transaction open
// while station A saves the voucher: A waits for B, then is refused naming the row, and
// no line stands under a code the chart has not.
void CashVoucherStoreTest::accountChangedMeanwhile() {
    QFETCH(CashKind, kind);
    QFETCH(QString, newCode);
    QFETCH(bool, editing);
    addAccountAB1();
    // Only an edit has a voucher stored beforehand. Its two lines do not name AB1, so the later
    // change to that account cannot be refused on its account.
    const std::optional<CashVoucher> stored =
        editing ? std::optional(SaveCashVoucher(kind, add())) : std::nullopt;
    CashVoucherSave s = stored ? edit(*stored) : add();
    s.lines << lineOfAB1();
    QString refusal;
    // The first function runs on the station that keeps its transaction open, the second on the
    // one that comes up against it.
    const testsupport::HeldOpen held = testsupport::actWhileOtherHolds(
        [&] {
            if (newCode.isEmpty()) return RemoveAccount(QStringLiteral("AB1"));
            // Renumbering means saving the record with a new code while passing the old one as its
            // key. From then on AB1 names nothing, just as after a delete.
            masters::MasterRecord r = *masters::readMaster(AccountTable(), QStringLiteral("AB1"));
            r[QStringLiteral("會計科目")] = newCode;
            SaveAccount(r, QStringLiteral("AB1"));
        },
        [&] {
            // The refusal is caught inside the function and handed out through `refusal`, so it
            // can be compared once both stations are done.
            try {
                SaveCashVoucher(kind, s);
            } catch (const VoucherRefused& e) {
                refusal = e.message();
            }
        });
    // An empty text means the other station's change itself worked; without it the refusal below
    // would prove nothing.
    QCOMPARE(held.heldFailure, QString());
    // `waited` shows that the save was held up by the open transaction instead of reading past it.
    // It is asked of PostgreSQL only.
    if (testsupport::testBackend() == db::Backend::PostgreSQL) QVERIFY(held.waited);
    QCOMPARE(
        refusal,
        QStringLiteral("第3列會計科目「AB1」已不存在, 可能已被其他使用者更改會計科目代號或刪除, ") +
            (kind == CashKind::Expense ? QStringLiteral("現金支出傳票") : QStringLiteral("現金收入傳票")) +
            QStringLiteral("沒有儲存, 請重新讀取會計科目!"));
    // For a new voucher the table must still be empty; for an edit the only number is that of the
    // stored one.
    QCOMPARE(db::lastKey(CashVoucherRecordOrder(kind)), stored ? stored->number : QString());
    if (stored) QCOMPARE(*ReadCashVoucher(kind, stored->number), *stored);
}

void CashVoucherStoreTest::deleteWaitsForASave_data() {
    // The refusal is expected to begin with the kind of voucher that uses the account.
    QTest::addColumn<CashKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("expense") << CashKind::Expense << "『現金支出傳票』";
    QTest::newRow("receipt") << CashKind::Receipt << "『現金收入傳票』";
}

// The other way round: station B's voucher naming AB1 held open while station A deletes
// AB1. The delete waits for the save, then finds the account in use and is refused.
void CashVoucherStoreTest::deleteWaitsForASave() {
    QFETCH(CashKind, kind);
    QFETCH(QString, caption);
    addAccountAB1();
    CashVoucherSave s = add();
    s.lines << lineOfAB1();
    QString refusal;
    // The failure is kept as text. Were the delete to go through, `refusal` would stay empty and
    // the check on its beginning would fail.
    const auto deleteAB1 = [&] {
        try {
            RemoveAccount(QStringLiteral("AB1"));
        } catch (const db::Error& e) {
            refusal = e.text();
        }
    };
    // The roles of accountChangedMeanwhile() are swapped: the save is the one held open and the
    // delete the one that waits.
    const testsupport::HeldOpen held =
        testsupport::actWhileOtherHolds([&] { SaveCashVoucher(kind, s); }, deleteAB1);
    QCOMPARE(held.heldFailure, QString());
    if (testsupport::testBackend() == db::Backend::PostgreSQL) QVERIFY(held.waited);
    QVERIFY2(refusal.startsWith(caption), qPrintable(refusal));
    // Two lines of add() and the one of AB1: the save that came first is stored whole.
    QCOMPARE(storedLines(db::lastKey(CashVoucherRecordOrder(kind)), kind).size(), 3);
}

void CashVoucherStoreTest::navigation() {
    // An empty table gives an empty key from either end and no error.
    QCOMPARE(db::firstKey(CashVoucherRecordOrder(CashKind::Expense)), QString());
    QCOMPARE(db::lastKey(CashVoucherRecordOrder(CashKind::Expense)), QString());
    for (const char* n : {"11512170001", "11512170002", "11512180001"})
        header(CashKind::Expense, QString::fromUtf8(n), QString::fromUtf8(n).left(7));
    // This number is higher than any of the expenses, so it would show up as their last one if the
    // two kinds shared an order.
    header(CashKind::Receipt, QStringLiteral("11512190001"), QStringLiteral("1151219"));
    QCOMPARE(db::firstKey(CashVoucherRecordOrder(CashKind::Expense)), QStringLiteral("11512170001"));
    QCOMPARE(db::lastKey(CashVoucherRecordOrder(CashKind::Expense)), QStringLiteral("11512180001"));
    // There is no wrapping round: before the first and after the last voucher the key is empty.
    QCOMPARE(db::keyBefore(CashVoucherRecordOrder(CashKind::Expense), QStringLiteral("11512170001")), QString());
    QCOMPARE(db::keyAfter(CashVoucherRecordOrder(CashKind::Expense), QStringLiteral("11512180001")), QString());
    QCOMPARE(db::keyAfter(CashVoucherRecordOrder(CashKind::Expense), QStringLiteral("11512170001")),
             QStringLiteral("11512170002"));
    // The shown voucher deleted elsewhere: the nearest below and above it.
    QCOMPARE(db::keyBefore(CashVoucherRecordOrder(CashKind::Expense), QStringLiteral("11512170009")),
             QStringLiteral("11512170002"));
    QCOMPARE(db::keyAfter(CashVoucherRecordOrder(CashKind::Expense), QStringLiteral("11512170009")),
             QStringLiteral("11512180001"));
    QCOMPARE(db::lastKey(CashVoucherRecordOrder(CashKind::Receipt)), QStringLiteral("11512190001"));
}

// The condition picks the column searched: 0 the voucher number, 1 the account code, 2 the account
// name, 3 the description. An empty text filters nothing out.
void CashVoucherStoreTest::query_data() {
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("listed"); // 傳票單號/代號 per row
    // Within one date the higher number comes first, while the lines inside a voucher keep their
    // order: 6201 before 5201. The voucher without lines appears once with an empty code.
    QTest::newRow("every voucher, newest date first, lines in order")
        << 0 << ""
        << "1151201"
        << "1151231"
        << QStringList{"11512200001/", "11512180001/6201", "11512170002/6201", "11512170002/5201",
                       "11512170001/1102"};
    QTest::newRow("number contains") << 0 << "170002"
                                     << "1151201"
                                     << "1151231" << QStringList{"11512170002/6201", "11512170002/5201"};
    // 20 occurs in 6201 and 5201 but not in 1102. The voucher without lines has no code to match
    // and drops out.
    QTest::newRow("code contains, voucher without lines left out")
        << 1 << "20"
        << "1151201"
        << "1151231" << QStringList{"11512180001/6201", "11512170002/6201", "11512170002/5201"};
    // line() names the account 科目1102, so 目11 matches in the middle of the name.
    QTest::newRow("account name") << 2 << "目11"
                                  << ""
                                  << "9999999" << QStringList{"11512170001/1102"};
    QTest::newRow("description, % literal") << 3 << "10%"
                                            << ""
                                            << "9999999" << QStringList{"11512180001/6201"};
    // The fixture also holds "axb", which would be listed if the underscore stood for any one
    // character.
    QTest::newRow("description, _ literal") << 3 << "a_b"
                                            << ""
                                            << "9999999" << QStringList{"11512170001/1102"};
    // The quote must reach the database as part of the text and not end the string.
    QTest::newRow("description, quote") << 3 << "O'Neil"
                                        << ""
                                        << "9999999" << QStringList{"11512170002/5201"};
    QTest::newRow("dates inclusive") << 0 << ""
                                     << "1151218"
                                     << "1151220" << QStringList{"11512200001/", "11512180001/6201"};
    // The empty end is not read as open: no date lies at or below an empty text. An empty start,
    // used in the rows above, sets no lower limit.
    QTest::newRow("empty end date lists nothing") << 0 << ""
                                                  << "1151201"
                                                  << "" << QStringList{};
}

void CashVoucherStoreTest::query() {
    QFETCH(int, condition);
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, listed);
    // The number is left to the save, so the order of the calls below decides the numbers: the
    // first voucher of 1151217 becomes 0001 and the second 0002.
    auto save = [](const QString& date, QVector<CashLineCells> lines, CashKind kind = CashKind::Expense) {
        CashVoucherSave s = add({}, date);
        s.lines = lines;
        SaveCashVoucher(kind, s);
    };
    save(QStringLiteral("1151217"),
         {line(QStringLiteral("1102"), QStringLiteral("5"), QStringLiteral("a_b"))});
    save(QStringLiteral("1151217"),
         {line(QStringLiteral("6201"), QStringLiteral("5"), QStringLiteral("axb")),
          line(QStringLiteral("5201"), QStringLiteral("5"), QStringLiteral("O'Neil"))});
    save(QStringLiteral("1151218"),
         {line(QStringLiteral("6201"), QStringLiteral("5"), QStringLiteral("10%"))});
    header(CashKind::Expense, QStringLiteral("11512200001"),
           QStringLiteral("1151220")); // as older data left one
    // Its date lies inside the ranges searched, so a query that also read the receipts would list
    // it.
    save(QStringLiteral("1151219"), {line(QStringLiteral("6201"), QStringLiteral("5"), QStringLiteral("收"))},
         CashKind::Receipt);
    const db::ListRows r = QueryCashVouchers(CashKind::Expense, condition, text, from, to);
    QCOMPARE(r.columns,
             (QStringList{"傳票單號", "日期", "代號", "科目", "金額", "分類", "說明", "審", "H傳票單號"}));
    QStringList got;
    for (const QVariantList& row : r.rows) {
        got << row[0].toString() + u'/' + row[2].toString();
        // The last column repeats the voucher number of the first in each row, also for the
        // voucher without lines.
        QCOMPARE(row[8], row[0]);
    }
    QCOMPARE(got, listed);
}

ZANTHE_TEST_CLASS(CashVoucherStoreTest)
#include "cash_voucher_store_test.moc"
