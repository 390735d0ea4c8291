// Vouchers entered by hand: numbers, the save and delete checks in their order,
// copy, and the query list.

#include "accounting/voucher_store.h"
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

// The names are deliberately arbitrary, so a test can see them replaced from the chart. The
// reference 銷X is set on both sides, even on one without a code.
VoucherLineCells line(const QString& dCode, const QString& dAmount, const QString& cCode,
                      const QString& cAmount, const QString& text = QStringLiteral("說明")) {
    return {dCode, QStringLiteral("任意"), dAmount, QStringLiteral("銷X"), text,
            cCode, QStringLiteral("任意"), cAmount, QStringLiteral("銷X"), text};
}

// A balanced voucher: 500 debit on the first line, 500 credit on the second. With an empty id the
// save draws a number from the date, 11512170001 for the first one.
VoucherSave twoLines(const QString& id = {}, const QString& date = QStringLiteral("1151217")) {
    VoucherSave s;
    s.id = id;
    s.date = date;
    s.lines = {line(QStringLiteral("1101"), QStringLiteral("500"), {}, QStringLiteral("0")),
               line({}, QStringLiteral("0"), QStringLiteral("4101"), QStringLiteral("500"))};
    return s;
}

// Joins nine columns of each line with slashes, so an empty side shows as 2///0/銷X. The line texts
// are not part of it.
QStringList storedLines(const QString& id) {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "NO", "借方代號", "借方科目", "借方金額", "借方單號",
        "貸方代號", "貸方科目", "貸方金額", "貸方單號" FROM "轉帳傳票作業明細" WHERE "ID" = ? ORDER BY "NO")"),
                           {id});
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < 9; ++i)
            c << q.value(i).toString();
        out << c.join(u'/');
    }
    return out;
}

} // namespace

// Most tests save through SaveHandVoucher and then look at the tables, because a refused save must
// also leave the stored vouchers as they were.
class VoucherStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void numbers_data();
    void numbers();
    void serialLimit();
    void refusals_data();
    void refusals();
    void negativeAmountsStored();
    void namesComeFromTheChart();
    void editRekeysAndKeepsReferences();
    void editOfDeletedVoucherWritesNothing();
    void duplicateNumberLeavesOldVoucher();
    void auditedVoucher();
    void copyDropsKeyReferencesAndMark();
    void copyKeepingTheProposalDrawsAgain();
    void query_data();
    void query();
    void defaultDates();
    void twoStationsSaveOneDate();
};

void VoucherStoreTest::init() {
    DbTestCase::init();
    testsupport::loadTestChart();
}

// The number field: kept as typed, else the next numeric serial of the date.
void VoucherStoreTest::numbers_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Seven digits of date and four of serial make 11 characters.
    QTest::newRow("first of a date") << QStringList{} << ""
                                     << "11512170001";
    // The serial is counted as a number and padded again: 0009 is followed by 0010.
    QTest::newRow("after 0009") << QStringList{"11512170009"} << ""
                                << "11512170010";
    QTest::newRow("typed kept upper-cased") << QStringList{} << "x12"
                                            << "X12";
    // A number typed by hand in the usual form moves the series on like a drawn one.
    QTest::newRow("typed serial counts on") << QStringList{"11512170005"} << ""
                                            << "11512170006";
    // As text 1151217ABCD sorts behind 11512170003, so a plain text maximum would pick it and have
    // no serial to count from.
    QTest::newRow("typed non-numeric tail ignored") << QStringList{"11512170003", "1151217ABCD"} << ""
                                                    << "11512170004";
    // Each date has its own series, which starts at 0001.
    QTest::newRow("other dates ignored") << QStringList{"11512180007"} << ""
                                         << "11512170001";
}

void VoucherStoreTest::numbers() {
    QFETCH(QStringList, before);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // The earlier vouchers go through the normal save, so these are numbers the program itself
    // would have stored.
    for (const QString& id : before)
        SaveHandVoucher(twoLines(id));
    QCOMPARE(SaveHandVoucher(twoLines(typed)), stored);
    QVERIFY(ReadVoucher(stored));
    // An empty number field must be replaced before the write, never stored as an empty key.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業" WHERE "ID" = '')")).toInt(), 0);
}

// Four digits end at 9999. The next draw has to throw instead of making a number of 12 characters,
// and it must write nothing.
void VoucherStoreTest::serialLimit() {
    SaveHandVoucher(twoLines(QStringLiteral("11512179999")));
    try {
        SaveHandVoucher(twoLines());
        QFAIL("a serial past 9999 was drawn");
    } catch (const db::SerialOverflow&) {
    }
    QCOMPARE(VoucherIds(), QStringList{"11512179999"});
}

// The checks in the form's order: the first that fails names the message.
void VoucherStoreTest::refusals_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("cells"); // one line
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // One line with both sides filled and balanced. The cases below change one thing each, so that
    // a single check fails.
    const QStringList good{"1101", "", "500", "", "", "4101", "", "500", "", ""};
    // The number is a blank and the date is empty as well. The message about the number proves
    // that it is checked before the date.
    QTest::newRow("edit with empty number") << int(VoucherSaveKind::Edit) << " "
                                            << "" << good << "「單號」欄位不可為空白!"
                                            << "錯誤";
    QTest::newRow("empty date") << int(VoucherSaveKind::Add) << ""
                                << "" << good << "「日期」日期輸入錯誤!"
                                << "錯誤";
    // Month 13 and day 32: seven digits alone do not make a date.
    QTest::newRow("bad date") << int(VoucherSaveKind::Add) << ""
                              << "1151332" << good << "「日期」日期輸入錯誤!"
                              << "錯誤";
    // 500 against 400. Codes and amounts are otherwise good, so the balance is what fails.
    QStringList unbalanced = good;
    unbalanced[CreditAmount] = "400";
    QTest::newRow("unbalanced") << int(VoucherSaveKind::Add) << ""
                                << "1151217" << unbalanced << "借貸不合不能儲存!"
                                << "警告";
    // Both sides sum to 0 and so balance, which lets the voucher reach the check of the single
    // line.
    QTest::newRow("debit code no amount")
        << int(VoucherSaveKind::Add) << ""
        << "1151217" << QStringList{"1101", "", "0", "", "", "", "", "0", "", ""}
        << "序「1」「借方金額」欄位不可為零!"
        << "警告";
    // Here the credit amount is an empty text, which counts as zero just like a typed 0.
    QTest::newRow("credit code no amount")
        << int(VoucherSaveKind::Add) << ""
        << "1151217" << QStringList{"", "", "0", "", "", "4101", "", "", "", ""}
        << "序「1」「貸方金額」欄位不可為零!"
        << "警告";
    // The amounts still balance at 500, so the missing debit code is what gets refused.
    QStringList noCode = good;
    noCode[DebitCode] = "";
    noCode[CreditAmount] = "500";
    QTest::newRow("debit amount no code") << int(VoucherSaveKind::Add) << ""
                                          << "1151217" << noCode << "序「1」「借方科目」欄位不可為空白!"
                                          << "警告";
    // 9999 is not in the chart. Everything else on the line is good, so the lookup is what refuses
    // it.
    QStringList unknown = good;
    unknown[CreditCode] = "9999";
    // The window refuses a code naming nothing in its cell: one the save meets is gone since.
    QTest::newRow("unknown code")
        << int(VoucherSaveKind::Add) << ""
        << "1151217" << unknown
        << "第1列會計科目「9999」已不存在, 可能已被其他使用者更改會計科目代號或刪除, 傳票沒有儲存, "
           "請重新讀取會計科目!"
        << "警告";
    // Amounts not only numbers, though val() would read some of them: nothing is written.
    QTest::newRow("amounts with an exponent")
        << int(VoucherSaveKind::Add) << ""
        << "1151217" << QStringList{"1101", "", "1e3", "", "", "4101", "", "1e3", "", ""}
        << "「第 1 列的借方金額」不是正確的數字, 無法儲存!" << QString();
    // The digits in front would read as 500 and balance. The cell is refused as a whole instead of
    // being cut at the unit.
    QTest::newRow("amount with a unit")
        << int(VoucherSaveKind::Add) << ""
        << "1151217" << QStringList{"1101", "", "500", "", "", "4101", "", "500元", "", ""}
        << "「第 1 列的貸方金額」不是正確的數字, 無法儲存!" << QString();
    // The empty id is replaced by the stored voucher's number in refusals(), so this row is an
    // edit that fails on the amount, not on the number.
    QTest::newRow("edit to nan") << int(VoucherSaveKind::Edit) << ""
                                 << "1151217"
                                 << QStringList{"1101", "", "nan", "", "", "4101", "", "nan", "", ""}
                                 << "「第 1 列的借方金額」不是正確的數字, 無法儲存!" << QString();
}

void VoucherStoreTest::refusals() {
    QFETCH(int, kind);
    QFETCH(QString, id);
    QFETCH(QString, date);
    QFETCH(QStringList, cells);
    QFETCH(QString, message);
    QFETCH(QString, title);
    // A stored voucher exists in each case, so the checks at the end can show that a refusal
    // neither adds a voucher nor touches this one.
    const QString shown = SaveHandVoucher(twoLines());
    VoucherSave s;
    s.kind = VoucherSaveKind(kind);
    s.id = id;
    s.shownId = shown;
    s.date = date;
    s.lines = {cells};
    // An empty id in an edit row stands for the voucher's own number. The row with a blank is not
    // empty in this sense and keeps its blank.
    if (s.kind == VoucherSaveKind::Edit && id.isEmpty()) s.id = shown;
    const QStringList before = storedLines(shown);
    try {
        SaveHandVoucher(s);
        QFAIL("saved");
    } catch (const VoucherRefused& e) {
        QCOMPARE(e.message(), message);
        // The refusal has a window title of its own, which an unreadable amount does not have;
        // those rows expect an empty title.
        QCOMPARE(e.title(), title);
    } catch (const core::AmountRefused& e) {
        QCOMPARE(e.message(), message);
        QVERIFY(title.isEmpty());
    }
    // The list still holds the one voucher saved at the start, and the next check compares its
    // lines with those read before the attempt.
    QCOMPARE(VoucherIds(), QStringList{shown});
    QCOMPARE(storedLines(shown), before);
}

// The form shows the vouchers documents post too: a reversal's minus goes back as it is.
void VoucherStoreTest::negativeAmountsStored() {
    VoucherSave s = twoLines();
    // The thousands comma and the outer blanks are accepted and dropped. Both cells are stored as
    // -1050, so the voucher balances.
    s.lines = {line(QStringLiteral("1101"), QStringLiteral("-1,050"), QStringLiteral("4101"),
                    QStringLiteral(" -1050 "))};
    const QString id = SaveHandVoucher(s);
    QCOMPARE(storedLines(id), QStringList{QStringLiteral("1/1101/現金/-1050/銷X/4101/銷貨收入/-1050/銷X")});
}

void VoucherStoreTest::namesComeFromTheChart() {
    VoucherSave s = twoLines();
    // Amounts left empty are stored as 0. The line keeps its place as number 3.
    s.lines << line({}, QStringLiteral(""), {}, QStringLiteral("")); // both sides empty: stored
    const QString id = SaveHandVoucher(s);
    // 任意 has given way to the chart's names, and a side without a code gets an empty name. The
    // reference stays on both sides.
    QCOMPARE(storedLines(id), (QStringList{"1/1101/現金/500/銷X///0/銷X", "2///0/銷X/4101/銷貨收入/500/銷X",
                                           "3///0/銷X///0/銷X"}));
}

void VoucherStoreTest::editRekeysAndKeepsReferences() {
    const QString id = SaveHandVoucher(twoLines());
    VoucherSave e = twoLines(QStringLiteral("A1"));
    e.kind = VoucherSaveKind::Edit;
    e.shownId = id;
    // The second line goes and its credit moves onto the first, so the voucher still balances at
    // 500.
    e.lines.removeLast();
    e.lines[0][CreditCode] = QStringLiteral("4101");
    e.lines[0][CreditAmount] = QStringLiteral("500");
    QCOMPARE(SaveHandVoucher(e), QStringLiteral("A1"));
    // The edit moves the voucher to its new number: the old one is gone together with its lines,
    // and no copy remains.
    QCOMPARE(VoucherIds(), QStringList{"A1"});
    QCOMPARE(storedLines(id), QStringList());
    QCOMPARE(storedLines(QStringLiteral("A1")), QStringList{"1/1101/現金/500/銷X/4101/銷貨收入/500/銷X"});
}

void VoucherStoreTest::editOfDeletedVoucherWritesNothing() {
    const QString id = SaveHandVoucher(twoLines());
    // Stands for another user who deletes the voucher while the form still shows it.
    DeleteHandVoucher(id);
    VoucherSave e = twoLines(id);
    e.kind = VoucherSaveKind::Edit;
    e.shownId = id;
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, SaveHandVoucher(e));
    // No lines at all: the deletion took those of the voucher, and the failed edit added none that
    // would belong to no voucher.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細")")).toInt(), 0);
}

void VoucherStoreTest::duplicateNumberLeavesOldVoucher() {
    const QString a = SaveHandVoucher(twoLines());
    const QString b = SaveHandVoucher(twoLines());
    // b is edited to take the number of a, which is in use.
    VoucherSave e = twoLines(a);
    e.kind = VoucherSaveKind::Edit;
    e.shownId = b;
    // One line without debit or credit remains. It sums to 0 on both sides and passes the checks,
    // so the taken number is what stops the save.
    e.lines.removeLast();
    e.lines[0][DebitAmount] = QStringLiteral("0");
    e.lines[0][DebitCode] = QString();
    try {
        SaveHandVoucher(e);
        QFAIL("saved under a taken number");
    } catch (const db::Error& err) {
        // The database's own error is turned into the message the user sees.
        QCOMPARE(VoucherSaveErrorText(err), QStringLiteral("單號重複!"));
    }
    // b keeps both lines although the edit carried one, so nothing of the failed save stayed
    // behind.
    QCOMPARE(storedLines(b).size(), 2);
    VoucherSave typed = twoLines(a);
    // A new voucher under a taken number fails too and does not overwrite the old one.
    QVERIFY_THROWS_EXCEPTION(db::Error, SaveHandVoucher(typed));
}

// The refusal is judged from the stored mark: a form showing the box unticked
// cannot change an audited voucher, and clearing the mark is a save of its own.
void VoucherStoreTest::auditedVoucher() {
    VoucherSave s = twoLines();
    s.audited = true;
    const QString id = SaveHandVoucher(s);
    // The tick is stored as the letter V. There is one voucher in the table, so the query needs no
    // number.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "審單" FROM "轉帳傳票作業")")).toString(),
             QStringLiteral("V"));
    try {
        DeleteHandVoucher(id);
        QFAIL("deleted");
    } catch (const VoucherRefused& e) {
        QCOMPARE(e.message(), AuditedVoucherMessage());
    }
    VoucherSave e = twoLines(id);
    e.kind = VoucherSaveKind::Edit;
    e.shownId = id;
    // With the mark still set the edit is refused, even though it would change nothing.
    e.audited = true;
    QVERIFY_THROWS_EXCEPTION(VoucherRefused, SaveHandVoucher(e));
    e.audited = false; // the box cleared: stored without the mark
    // The lines equal the stored ones, so the mark is all that this save changes. After it the
    // voucher can be deleted again.
    SaveHandVoucher(e);
    QVERIFY(!ReadVoucher(id)->audited);
    DeleteHandVoucher(id);
    QVERIFY(VoucherIds().isEmpty());
}

void VoucherStoreTest::copyDropsKeyReferencesAndMark() {
    db::exec(QStringLiteral(R"(INSERT INTO "轉帳傳票作業" VALUES ('11512010001', '1151201', '收R1', 'V'))"));
    VoucherSave c = twoLines(QStringLiteral("11512200001"), QStringLiteral("1151220"));
    c.kind = VoucherSaveKind::Copy;
    // The copy is handed over with the tick set and with 銷X on its lines, to show that the save
    // itself drops them and does not rely on the caller.
    c.audited = true;
    QCOMPARE(SaveHandVoucher(c), QStringLiteral("11512200001"));
    const HandVoucher v = *ReadVoucher(QStringLiteral("11512200001"));
    QCOMPARE(v.date, QStringLiteral("1151220"));
    QVERIFY(v.key.isEmpty());
    QVERIFY(!v.audited);
    for (const VoucherLineCells& l : v.lines)
        QVERIFY(l[DebitRef].isEmpty() && l[CreditRef].isEmpty());
}

// The copy dialog's proposal, taken by another station meanwhile: drawn anew, not refused;
// a number typed over the proposal is stored as typed.
void VoucherStoreTest::copyKeepingTheProposalDrawsAgain() {
    // Asking for a number reserves nothing: it is 11512170001, and the save on the next line draws
    // the same one.
    const QString proposal = NewVoucherId(QStringLiteral("1151217"));
    SaveHandVoucher(twoLines()); // another station took it
    VoucherSave c = twoLines(proposal, QStringLiteral("1151220"));
    c.kind = VoucherSaveKind::Copy;
    c.proposal = proposal;
    // The id still equals the proposal, so a fresh number is drawn. It continues the series of the
    // proposal's date, 1151217, although the copy is dated 1151220.
    QCOMPARE(SaveHandVoucher(c), QStringLiteral("11512170002"));
    // This number differs from the proposal and so counts as typed. The copy just saved holds it,
    // and a typed number is not exchanged for another.
    c.id = QStringLiteral("11512170002");
    QVERIFY_THROWS_EXCEPTION(db::Error, SaveHandVoucher(c)); // typed over the proposal: refused as taken
    c.id = QStringLiteral("11512200001");
    QCOMPARE(SaveHandVoucher(c), QStringLiteral("11512200001"));
}

void VoucherStoreTest::query_data() {
    // The choice picks the field searched: 0 the number, 1 the account by code or name, 2 the line
    // text.
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows"); // ID and debit code, in list order
    // C and B share a date, so the higher number comes first. C has no lines and still gets a row,
    // with an empty debit code.
    QTest::newRow("all, newest first, lines in order")
        << 0 << "" << QStringList{"C/", "B/1101", "B/", "A/1101", "A/"};
    // A small b finds B, so case does not matter. AB contains the letter too, but its date is
    // outside the range.
    QTest::newRow("by ID") << 0 << "b" << QStringList{"B/1101", "B/"};
    // Just the matching lines are listed, not whole vouchers. 4101 stands on the credit lines,
    // which have no debit code.
    QTest::newRow("by account, no line-less voucher") << 1 << "4101" << QStringList{"B/", "A/"};
    QTest::newRow("by account name") << 1 << "現金" << QStringList{"B/1101", "A/1101"};
    // Both lines of A match, one by its debit text and one by its credit text. 第5期 in B would show
    // up if the percent sign worked as a wildcard.
    QTest::newRow("percent is literal") << 2 << "5%" << QStringList{"A/1101", "A/"};
    QTest::newRow("underscore is literal") << 2 << "a_b" << QStringList{"B/1101"};
    // The quote must reach the query as data; placed in the statement as it is, it would end the
    // text early.
    QTest::newRow("apostrophe") << 2 << "O'Neil" << QStringList{"B/1101"};
    QTest::newRow("nothing") << 2 << "zz" << QStringList{};
}

void VoucherStoreTest::query() {
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    VoucherSave a = twoLines(QStringLiteral("A"), QStringLiteral("1151201"));
    a.lines[0][DebitText] = a.lines[1][CreditText] = QStringLiteral("折扣5%");
    a.lines[1][DebitText] = QStringLiteral("a-b"); // matches a_b only as a wildcard
    SaveHandVoucher(a);
    VoucherSave b = twoLines(QStringLiteral("B"), QStringLiteral("1151202"));
    b.lines[0][DebitText] = QStringLiteral("a_b O'Neil");
    b.lines[1][CreditText] = QStringLiteral("第5期"); // matches 5% only as a wildcard
    SaveHandVoucher(b);
    VoucherSave c = twoLines(QStringLiteral("C"), QStringLiteral("1151202"));
    c.lines.clear();
    SaveHandVoucher(c);
    // D and AB lie one day outside the range on either side, while B and C on the last day are
    // expected: both bounds are inclusive.
    SaveHandVoucher(twoLines(QStringLiteral("D"), QStringLiteral("1151130"))); // before the range
    VoucherSave ab = twoLines(QStringLiteral("AB"), QStringLiteral("1151203"));
    ab.lines[0][DebitText] = QStringLiteral("a-b 5");
    SaveHandVoucher(ab); // after the range
    const db::ListRows list =
        QueryVouchers(choice, text, QStringLiteral("1151201"), QStringLiteral("1151202"));
    QCOMPARE(list.columns, (QStringList{"傳票單號", "日期", "借方代號", "借方科目", "借方金額", "借方說明",
                                        "貸方代號", "貸方科目", "貸方金額", "貸方說明", "H傳票單號"}));
    QStringList got;
    // Column 10 is H傳票單號 and column 2 the debit code, so a credit line shows as the number and a
    // bare slash.
    for (const QVariantList& r : list.rows)
        got << r[10].toString() + u'/' + r[2].toString();
    QCOMPARE(got, rows);
}

void VoucherStoreTest::defaultDates() {
    // August 2015 is year 104. The range opens on the first day two months earlier and ends on the
    // last day of the current month.
    core::setTodayForTests(QDate(2015, 8, 15));
    QCOMPARE(DefaultQueryFrom(), QStringLiteral("1040601"));
    QCOMPARE(DefaultQueryTo(), QStringLiteral("1040831"));
    // The date set above holds for the whole program, so the usual test day is put back for the
    // tests that follow.
    testsupport::pinTestDay();
}

void VoucherStoreTest::twoStationsSaveOneDate() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
    constexpr int kEach = 12;
    // The same function runs for both stations, and the numbers each one drew come back in one
    // list.
    const QStringList ids = testsupport::runTwoStations([](int) {
        QStringList drawn;
        for (int i = 0; i < kEach; ++i)
            drawn << SaveHandVoucher(twoLines());
        return drawn;
    });
    // 2 × 12 saves must give 24 different numbers. Two stations drawing the same serial would make
    // the set smaller.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 2 * kEach);
    // Gaps in the series are not checked, just that each number has the date in front and a length
    // of 11.
    for (const QString& id : ids)
        QVERIFY2(id.startsWith(QLatin1String("1151217")) && id.size() == 11, qPrintable(id));
}

ZANTHE_TEST_CLASS(VoucherStoreTest)
#include "voucher_store_test.moc"
