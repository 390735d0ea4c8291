// Saving pay records with their salary vouchers, the defaults of a new record, the
// accounts it starts with, the custom item names, and two stations at once.

#include "accounting/posting.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "db/numbering.h"
#include "leave_fixture.h"
#include "masters/codes.h"
#include "payroll/pay_item_store.h"
#include "payroll/pay_rules.h"
#include "payroll/pay_store.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace payroll;

namespace {

// A pay record as the window hands it over: every field, amounts as typed.
PayRecord record(const QString& payDate, const QString& code, const QString& net) {
    // Every field is filled first, numbers with 0 and texts with nothing, so a test only sets what
    // it is about and the save still gets a complete record.
    PayRecord r;
    for (const QString& f : PayRecordFields())
        r.insert(f, IsPayNumberField(f) ? QStringLiteral("0") : QString());
    r[QStringLiteral("薪資月份")] = payDate;
    r[QStringLiteral("員工代號")] = code;
    r[QStringLiteral("日月薪")] = QStringLiteral("月薪");
    // A net below zero: deductions beyond the additions, as the window works it out.
    const bool below = net.startsWith(u'-');
    // The three figures are kept consistent with the net: 30641 becomes base pay and additions of
    // 30641 with no deductions, while -500 becomes additions of 0 and deductions of 500, the minus
    // sign cut off by mid(1).
    r[QStringLiteral("本薪")] = below ? QStringLiteral("0") : net;
    r[QStringLiteral("加項合計")] = below ? QStringLiteral("0") : net;
    r[QStringLiteral("減項合計")] = below ? net.mid(1) : QStringLiteral("0");
    r[QStringLiteral("實發金額")] = net;
    // The covered month is dereferenced without a check, so payDate must be one CoveredMonth
    // accepts. Tests of a missing pay date therefore clear the field after the record is built.
    r[QStringLiteral("傳票日期")] = CoveredMonth(payDate)->voucherDate;
    r[QStringLiteral("借方會計科目")] = QStringLiteral("6201");
    r[QStringLiteral("借方科目名稱")] = QStringLiteral("薪資");
    r[QStringLiteral("貸方會計科目")] = QStringLiteral("1102");
    r[QStringLiteral("貸方科目名稱")] = QStringLiteral("銀行存款");
    return r;
}

// Counts come back through a single scalar, with args bound to the question marks of the query in
// order.
int rowCount(const QString& sql, const QVariantList& args = {}) {
    return db::scalar(sql, args).toInt();
}

int payRowCount() {
    return rowCount(QStringLiteral(R"(SELECT COUNT(*) FROM "發薪資料")"));
}

// Headers and lines of the whole journal, to see that a refusal wrote nothing.
QString journal() {
    // Both queries are ordered by their keys, so two snapshots of an unchanged journal are equal
    // as text. Lines are read on their own and not joined to the headers, so a line left without a
    // header would show up too. The audit mark is part of the header text.
    QStringList out;
    QSqlQuery h = db::exec(QStringLiteral(R"(SELECT "ID", "DATE", "單號", "審單" FROM "轉帳傳票作業" ORDER BY "ID")"));
    while (h.next())
        out << QStringLiteral("%1 %2 %3 %4").arg(db::text(h, 0), db::text(h, 1), db::text(h, 2), db::text(h, 3));
    QSqlQuery l = db::exec(QStringLiteral(
        R"(SELECT "ID", "NO", "借方代號", "借方金額", "貸方代號", "說明" FROM "轉帳傳票作業明細" ORDER BY "ID", "NO")"));
    while (l.next())
        out << QStringLiteral("%1/%2 %3 %4 %5 %6")
                   .arg(db::text(l, 0), db::text(l, 1), db::text(l, 2), db::text(l, 3), db::text(l, 4), db::text(l, 5));
    return out.join(u'\n');
}

// One line for each pay record, ordered by its number, with the net pay and the debit account: a
// row added, removed, renumbered or paid differently changes the text.
QString payTable() {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "薪資單號", "實發金額", "借方會計科目" FROM "發薪資料" ORDER BY 1)"));
    while (q.next())
        out << db::text(q, 0) + u' ' + QString::number(db::val(q.value(1))) + u' ' + db::text(q, 2);
    return out.join(u'\n');
}

} // namespace

// Most tests build a record, hand it to SavePayRecord and then look at both places it writes: the
// pay row under pay date plus employee code, and the voucher posted under 薪 plus that number. The
// last two arguments of the save tell new from edit: an empty number and nullptr for a new record,
// the number on screen and the record as it was read for an edit. The refusal and station tests
// use that pair to provoke conflicts.
class PaySaveTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row as well as each test. The save refuses an employee no master has,
    // so the codes the tests use are created here; E009 is left out on purpose for the refusal
    // that needs an unknown one.
    void init() {
        DbTestCase::init();
        testsupport::employees({"E001", "E002", "E003", "E004"});
    }
    // newRecordDefaults moves today's date, so it is pinned again after each row; otherwise later
    // tests would run on the day of the last row.
    void cleanup() {
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    // Without a remembered pay date the 5th of the current month is proposed: 12 August 2015 gives
    // 1040805. A remembered one is kept as it was written, five digits included, whatever today
    // is. Days and voucher date follow from the covered month: 10403 counts from 1 March, 30 days
    // earlier is 30 January, hence 31 days and 1040131.
    void newRecordDefaults_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("lastPayDate");
        QTest::addColumn<QString>("payDate");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("voucherDate");
        QTest::newRow("none remembered: the 5th, July covered") << QDate(2015, 8, 12) << "" << "1040805" << 31 << "1040731";
        QTest::newRow("remembered 7 digits") << QDate(2015, 8, 12) << "1040305" << "1040305" << 28 << "1040228";
        QTest::newRow("remembered 5-digit month") << QDate(2015, 8, 12) << "10403" << "10403" << 31 << "1040131";
        QTest::newRow("leap February") << QDate(2016, 3, 1) << "" << "1050305" << 29 << "1050229";
        QTest::newRow("January covers December") << QDate(2016, 1, 20) << "" << "1050105" << 31 << "1041231";
    }
    void newRecordDefaults() {
        QFETCH(QDate, today);
        QFETCH(QString, lastPayDate);
        // Today has to be set before the defaults are asked for, because they are worked out from
        // it.
        core::setTodayForTests(today);
        const NewPayDefaults d = NewPayRecordDefaults(lastPayDate);
        QTEST(d.payDate, "payDate");
        QTEST(d.days, "days");
        QTEST(d.voucherDate, "voucherDate");
    }

    // A round trip through the database: what is typed, what the save returns and what a fresh
    // read gives are compared field by field.
    void writesEveryField() {
        testsupport::loadTestChart();
        // The blanks around the code must be gone before the number is formed, or the key would
        // not be 1040805E001.
        PayRecord r = record(QStringLiteral("1040805"), QStringLiteral(" E001 "), QStringLiteral("30641"));
        int n = 1;
        // Each number field gets a value of its own, 1.5, 2.5, 3.5 and so on, so two columns
        // swapped in the insert or the read would be noticed. The net pay keeps its 30641, which
        // the sum further down relies on.
        for (const QString& f : PayRecordFields())
            if (IsPayNumberField(f) && f != u"實發金額") r[f] = QStringLiteral("%1.5").arg(n++);
        r[QStringLiteral("加項1")] = QStringLiteral("交通費");
        r[QStringLiteral("減項2")] = QStringLiteral("伙食");
        r[QStringLiteral("加班費1單")] = QStringLiteral(" 時 ");
        r[QStringLiteral("備註")] = QStringLiteral(" 補發 ");
        // The number in the record handed over has no effect; the save derives it from the pay
        // date and the employee.
        r[QStringLiteral("薪資單號")] = QStringLiteral("ignored");
        r[QStringLiteral("本薪")] = QStringLiteral(" 30,000 "); // grouping and blanks
        // The empty number and the null pointer mark this as a new record.
        const PayRecord saved = SavePayRecord(r, QStringLiteral("王大明"), QString(), nullptr);
        // Compares the whole returned record with the stored row, so the caller can show the
        // result of a save without reading it again.
        QCOMPARE(saved, *ReadPayRecord(QStringLiteral("1040805E001")));
        QCOMPARE(saved.value("薪資單號"), QStringLiteral("1040805E001"));
        QCOMPARE(saved.value("員工代號"), QStringLiteral("E001"));
        QCOMPARE(saved.value("本薪"), QStringLiteral("30000"));
        QCOMPARE(saved.value("特休"), r.value("特休"));
        QCOMPARE(saved.value("加項1"), QStringLiteral("交通費"));
        QCOMPARE(saved.value("減項2"), QStringLiteral("伙食"));
        QCOMPARE(saved.value("加班費1單"), QStringLiteral("時"));
        QCOMPARE(saved.value("備註"), QStringLiteral("補發"));
        QCOMPARE(saved.value("貸方科目名稱"), QStringLiteral("銀行存款"));
        // Base pay is left out because it was typed as " 30,000 " and comes back as 30000; the
        // other number fields must return exactly the text that went in.
        for (const QString& f : PayRecordFields())
            if (IsPayNumberField(f) && f != u"本薪") QCOMPARE(saved.value(f), r.value(f));
        // Stored as numbers: the database sums them without val().
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT SUM("特休" + "實發金額") FROM "發薪資料")")).toDouble(),
                 NumberOf(r.value("特休")) + 30641);
    }

    // The sign of the net does not decide whether a voucher is posted, only whether it is zero.
    void voucher_data() {
        QTest::addColumn<QString>("net");
        QTest::addColumn<bool>("posted");
        QTest::newRow("positive") << "30641" << true;
        QTest::newRow("negative posted as it is") << "-500" << true;
        QTest::newRow("zero: none") << "0" << false;
    }
    // Checks the posted voucher in full, among other entries of the journal that the save must
    // neither reuse nor remove.
    void voucher() {
        QFETCH(QString, net);
        QFETCH(bool, posted);
        testsupport::loadTestChart();
        // Another document's voucher on the same date, and a header-less line that stays.
        accounting::Posting other{QStringLiteral("收R1"), QStringLiteral("1040731"), {}};
        // This voucher takes the first serial of 1040731, so the pay voucher has to become
        // 10407310002: the date followed by a four-digit serial.
        other.lines << accounting::VoucherLine{{"1101", 10, "x", {}}, {"4101", 10, "x", {}}};
        accounting::PostVoucher(other);
        testsupport::insertRow(QStringLiteral("轉帳傳票作業明細"), QStringList{"ID", "NO", "借方單號"},
                               QVariantList{"ORPHAN", 1, "X"});
        SavePayRecord(record(QStringLiteral("1040805"), QStringLiteral("E001"), net), QStringLiteral(" 王大明 "),
                      QString(), nullptr);
        const auto v = accounting::ReadPostedVoucher(QStringLiteral("薪1040805E001"));
        QCOMPARE(bool(v), posted);
        // Checked before the early return, so the stray line must also survive the row where no
        // voucher is posted.
        QCOMPARE(rowCount(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細" WHERE "ID" = 'ORPHAN')")), 1);
        if (!posted) return;
        QCOMPARE(v->id, QStringLiteral("10407310002"));
        QCOMPARE(v->date, QStringLiteral("1040731"));
        QVERIFY(!v->audited);
        // One line carries both sides, the salary account as debit and the bank account as credit.
        QCOMPARE(v->lines.size(), 1);
        const accounting::VoucherLine& l = v->lines.first();
        QCOMPARE(l.debit.code, QStringLiteral("6201"));
        QCOMPARE(l.credit.code, QStringLiteral("1102"));
        // A net of -500 stands as -500 on both sides; the accounts are not swapped to make it
        // positive.
        QCOMPARE(l.debit.amount, NumberOf(net));
        QCOMPARE(l.credit.amount, NumberOf(net));
        // The description joins pay date and employee name with a comma. The name was passed with
        // blanks around it, so this also shows that it is trimmed.
        QCOMPARE(l.debit.description, QStringLiteral("1040805,王大明"));
        QCOMPARE(l.credit.description, QStringLiteral("1040805,王大明"));
        // The document number has to be on both the debit and the credit half of the line, which
        // ReadPostedVoucher's result does not show here.
        QCOMPARE(rowCount(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細" WHERE "借方單號" = ? AND "貸方單號" = ?)"),
                       {QStringLiteral("薪1040805E001"), QStringLiteral("薪1040805E001")}),
                 1);
    }

    // Edits: the net to 0 drops the voucher; the pay date or the employee changed moves
    // row and voucher to the new number, the voucher keeping its ID.
    void edit_data() {
        // 1040806 is chosen so that only the number changes: it still covers July, and the voucher
        // date stays 1040731.
        QTest::addColumn<QString>("payDate");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("net");
        QTest::newRow("same number, new net") << "1040805" << "E001" << "31000";
        QTest::newRow("net to 0 removes the voucher") << "1040805" << "E001" << "0";
        QTest::newRow("pay date changed") << "1040806" << "E001" << "30641";
        QTest::newRow("employee changed") << "1040805" << "E002" << "30641";
    }
    // Saves a first version, edits it and checks that one pay row is left, with one voucher or
    // none.
    void edit() {
        QFETCH(QString, payDate);
        QFETCH(QString, code);
        QFETCH(QString, net);
        testsupport::loadTestChart();
        const PayRecord first =
            SavePayRecord(record(QStringLiteral("1040805"), QStringLiteral("E001"), QStringLiteral("30641")),
                          QStringLiteral("王大明"), QString(), nullptr);
        // Remembered before the edit, since an edited voucher must keep this ID even when its
        // document number changes.
        const QString id = accounting::ReadPostedVoucher(QStringLiteral("薪1040805E001"))->id;
        PayRecord r = record(payDate, code, net);
        // The old number says which row to replace, and the first record is what the stored row is
        // expected to still hold. The new number comes from r, which may differ.
        const PayRecord saved = SavePayRecord(r, QStringLiteral("李小華"), QStringLiteral("1040805E001"), &first);
        const QString number = payDate + code;
        QCOMPARE(saved.value("薪資單號"), number);
        QCOMPARE(payRowCount(), 1);
        QVERIFY(ReadPayRecord(number));
        // After a renumbering nothing may stay posted under the old number, or the salary would be
        // booked twice.
        if (number != u"1040805E001") QVERIFY(!accounting::ReadPostedVoucher(QStringLiteral("薪1040805E001")));
        const auto v = accounting::ReadPostedVoucher(QStringLiteral("薪") + number);
        QCOMPARE(bool(v), net != u"0");
        // Counts every header of the journal, so a voucher left over under some other number would
        // be found as well.
        QCOMPARE(rowCount(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")), net != u"0" ? 1 : 0);
        if (!v) return;
        QCOMPARE(v->id, id);
        QCOMPARE(v->lines.first().debit.amount, NumberOf(net));
        QCOMPARE(v->lines.first().debit.description, payDate + QStringLiteral(",李小華"));
    }

    // Every refusal leaves the pay records and the journal as they were.
    void refusals_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("new on a stored number") << "duplicate" << "薪資月份、員工重複!";
        QTest::newRow("edit renumbered onto a stored number") << "renumbered" << "薪資月份、員工重複!";
        QTest::newRow("audited voucher") << "audited" << "1040731";
        QTest::newRow("account missing from the chart") << "account"
                                                        << "會計科目「9999」已不存在";
        QTest::newRow("an employee no master has") << "employee"
                                                   << "員工「E009」已不存在";
        // With a net of 0 nothing is posted, yet the accounts of the record are still checked
        // against the chart.
        QTest::newRow("account missing from the chart, no voucher") << "account unbooked"
                                                                    << "會計科目「9999」已不存在";
        QTest::newRow("edit of a changed row") << "changed" << db::StaleRecord::changedMessage();
        QTest::newRow("edit of a deleted row") << "deleted" << PayRecordGoneMessage();
        QTest::newRow("voucher serial used up") << "overflow"
                                                << "傳票單號";
        QTest::newRow("no employee: no number") << "員工代號= "
                                                << "「薪資月份」、「員工」欄位不可為空白!";
        QTest::newRow("no pay date: no number") << "薪資月份="
                                                << "「薪資月份」、「員工」欄位不可為空白!";
        QTest::newRow("base pay with letters") << "本薪=31000abc"
                                               << "「本薪」不是正確的數字, 無法儲存!";
        // 1e309 is written like a number but lies beyond the largest double, about 1.8e308, so it
        // must be refused and not stored as infinity.
        QTest::newRow("net pay beyond a double") << "實發金額=1e309"
                                                 << "「實發金額」不是正確的數字, 無法儲存!";
        QTest::newRow("overtime hours nan") << "加班費1時=nan"
                                            << "「加班費1時」不是正確的數字, 無法儲存!";
        QTest::newRow("negative deduction") << "借支=-500"
                                            << "「借支」不可為負數, 無法儲存!";
        QTest::newRow("full-width digits") << "全勤獎金=\uFF11\uFF10\uFF10"
                                           << "「全勤獎金」不是正確的數字, 無法儲存!";
    }
    // Starts from two stored records, E001 and E002, and tries to save an edit of E001; each kind
    // changes one thing about that attempt.
    void refusals() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        testsupport::loadTestChart();
        const PayRecord e1 =
            SavePayRecord(record(QStringLiteral("1040805"), QStringLiteral("E001"), QStringLiteral("30000")),
                          QStringLiteral("王大明"), QString(), nullptr);
        SavePayRecord(record(QStringLiteral("1040805"), QStringLiteral("E002"), QStringLiteral("28000")),
                      QStringLiteral("李小華"), QString(), nullptr);
        PayRecord r = record(QStringLiteral("1040805"), QStringLiteral("E001"), QStringLiteral("31000"));
        QString shown = QStringLiteral("1040805E001");
        // Without a number on screen the save counts as new, and 1040805E001 is already stored.
        if (kind == u"duplicate") shown.clear();
        // The edit would move the row to 1040805E002, the number of the second record.
        if (kind == u"renumbered") r[QStringLiteral("員工代號")] = QStringLiteral("E002");
        if (kind == u"audited") db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V' WHERE "單號" = '薪1040805E001')"));
        // Matches both account kinds; the unbooked one also gets a net of 0 in the next step.
        if (kind.startsWith(u"account")) r[QStringLiteral("貸方會計科目")] = QStringLiteral("9999");
        if (kind == u"account unbooked") r[QStringLiteral("實發金額")] = QStringLiteral("0");
        if (kind == u"employee") r[QStringLiteral("員工代號")] = QStringLiteral("E009");
        // Applied after the record is complete, so the field can be emptied without disturbing the
        // voucher date worked out from it. The text after the sign is kept as it is, a lone blank
        // included.
        if (kind.contains(u'=')) r[kind.section(u'=', 0, 0)] = kind.section(u'=', 1);
        // Alters the stored row behind the screen's back, so it no longer matches e1, the version
        // the edit is based on.
        if (kind == u"changed")
            db::exec(
                QStringLiteral(R"(UPDATE "發薪資料" SET "備註" = 'x' WHERE "薪資單號" = '1040805E001')"));
        if (kind == u"deleted") {
            DeletePayRecord(QStringLiteral("1040805E001"));
        }
        // A new record for E003 needs the next voucher number of 1040731. The header inserted here
        // already holds serial 9999, and the one after it would not fit in four digits.
        if (kind == u"overflow") {
            shown.clear();
            r[QStringLiteral("員工代號")] = QStringLiteral("E003");
            testsupport::insertRow(QStringLiteral("轉帳傳票作業"), QStringList{"ID", "DATE", "單號"},
                                   QStringList{"10407319999", "1040731", "X"});
        }
        // Taken after the set-up, so that the changes made above to provoke the refusal are not
        // counted as writes of the save.
        const QString pays = payTable(), vouchers = journal();
        try {
            SavePayRecord(r, QStringLiteral("王大明"), shown, &e1);
            QFAIL("the save went through");
        } catch (const db::Error& e) {
            QVERIFY2(e.text().contains(message), qPrintable(e.text()));
            // Besides the text, the type of the error is pinned, so that callers can tell a taken
            // number, a stale record, an audited voucher and a missing code apart without reading
            // the message.
            if (kind == u"duplicate" || kind == u"renumbered") QVERIFY(dynamic_cast<const PayNumberTaken*>(&e));
            if (kind == u"changed" || kind == u"deleted") QVERIFY(dynamic_cast<const db::StaleRecord*>(&e));
            if (kind == u"audited") QVERIFY(dynamic_cast<const accounting::PostingRefused*>(&e));
            if (kind == u"overflow") QVERIFY(dynamic_cast<const db::SerialOverflow*>(&e));
            if (kind == u"employee" || kind.startsWith(u"account"))
                QVERIFY(dynamic_cast<const masters::CodeMissing*>(&e));
            // The two rows with an empty key also have an equals sign in their kind, but they are
            // not refused as amounts. Their message names two fields joined by 、, which none of
            // the amount messages contains.
            if (kind.contains(u'=') && !message.contains(u'、'))
                QVERIFY(dynamic_cast<const core::AmountRefused*>(&e));
        }
        // Pay row and voucher stand or fall together: a refusal that comes from the journal, such
        // as the audited voucher or the used-up serial, must not leave the pay row changed either.
        QCOMPARE(payTable(), pays);
        QCOMPARE(journal(), vouchers);
    }

    // Each record is five strings in a row. The record with the highest pay date as text supplies
    // the accounts, and its names are used as stored, not looked up in the chart. In the third row
    // 1041005 stands between two lower dates, so neither the first nor the last one inserted would
    // pass. In the fourth, 10409 beats 1040805 because the comparison is decided at the fifth
    // character, 9 against 8.
    void previousAccounts_data() {
        QTest::addColumn<QStringList>("records"); // pay date, debit, debit name, credit, credit name …
        QTest::addColumn<bool>("chartHas1102");
        QTest::addColumn<QStringList>("accounts");
        QTest::newRow("no records: defaults, 1102 named by the chart")
            << QStringList{} << true << QStringList{"6201", "薪資", "1102", "銀行存款"};
        // 1102 stays the default credit account even when the chart lacks it; only its name then
        // comes from a fixed text.
        QTest::newRow("no records, no 1102 in the chart")
            << QStringList{} << false << QStringList{"6201", "薪資", "1102", "銀行存款-交銀甲存"};
        QTest::newRow("highest pay date text, names as stored")
            << QStringList{"1040905", "6201", "舊薪資", "1101", "舊現金", "1041005", "5201", "進貨", "2201", "應付",
                           "1040805", "6201", "薪資", "1102", "銀行存款"}
            << true << QStringList{"5201", "進貨", "2201", "應付"};
        QTest::newRow("text order: a month above a date of the year before")
            << QStringList{"1040805", "6201", "薪資", "1102", "銀行存款", "10409", "6201", "月", "1101", "現金"}
            << true << QStringList{"6201", "月", "1101", "現金"};
    }
    void previousAccounts() {
        QFETCH(QStringList, records);
        QFETCH(bool, chartHas1102);
        QFETCH(QStringList, accounts);
        testsupport::loadTestChart();
        if (!chartHas1102) db::exec(QStringLiteral(R"(DELETE FROM "會計科目資料" WHERE "會計科目" = '1102')"));
        // Steps through whole groups of five and inserts the rows directly. The pay number is the
        // pay date plus E001, so the dates within one row of test data have to differ.
        for (int i = 0; i + 4 < records.size(); i += 5)
            testsupport::insertRow(QStringLiteral("發薪資料"),
                                   QStringList{"薪資單號", "薪資月份", "借方會計科目", "借方科目名稱", "貸方會計科目",
                                               "貸方科目名稱"},
                                   QStringList{records[i] + "E001", records[i], records[i + 1], records[i + 2],
                                               records[i + 3], records[i + 4]});
        const PayAccounts a = LoadPreviousAccounts();
        QCOMPARE((QStringList{a.debitCode, a.debitName, a.creditCode, a.creditName}), accounts);
    }

    // The third argument of the save is the pair the station last read. It must match what is
    // stored, as the stale save at the end shows, and an empty pair stands for names never saved.
    void itemNames() {
        QCOMPARE(LoadPayItemNames(PayItemSide::Additions), PayItemPair{});
        // Names are trimmed and one of blanks only becomes empty; the next save of this side
        // relies on that when it gives 交通費 and an empty name as the pair it read.
        SavePayItemNames(PayItemSide::Additions, {QStringLiteral(" 交通費 "), QStringLiteral("   ")}, {});
        SavePayItemNames(PayItemSide::Deductions, {QString(), QStringLiteral("伙食費")}, {});
        // Saving again leaves one row with the last names.
        SavePayItemNames(PayItemSide::Additions, {QStringLiteral("交通"), QStringLiteral("獎金")},
                         {QStringLiteral("交通費"), QString()});
        QCOMPARE(rowCount(QStringLiteral(R"(SELECT COUNT(*) FROM "自訂加項")")), 1);
        QCOMPARE(LoadPayItemNames(PayItemSide::Additions), (PayItemPair{QStringLiteral("交通"), QStringLiteral("獎金")}));
        // Brings both sides together, with an empty text where a name was not set.
        const PayItemNames t = PayItemTitles();
        QCOMPARE((QStringList{t.addition1, t.addition2, t.deduction1, t.deduction2}),
                 (QStringList{"交通", "獎金", "", "伙食費"}));
        // Saved meanwhile by another station: refused, the other's names stay.
        QCOMPARE(testsupport::onOtherStation([] {
                     SavePayItemNames(PayItemSide::Deductions, {QStringLiteral("借支"), QString()},
                                      {QString(), QStringLiteral("伙食費")});
                 }),
                 QString());
        try {
            // Still claims to have read 伙食費, but the stored pair is now 借支 and nothing, so the
            // save must be refused.
            SavePayItemNames(PayItemSide::Deductions, {QStringLiteral("罰款"), QString()}, {QString(), QStringLiteral("伙食費")});
            QFAIL("a stale save went through");
        } catch (const db::StaleRecord&) {
        }
        QCOMPARE(LoadPayItemNames(PayItemSide::Deductions), (PayItemPair{QStringLiteral("借支"), QString()}));
    }

    // Two stations at once on PostgreSQL.
    void twoStations_data() {
        // The first row makes the stations compete for a voucher serial of the same date, the
        // second for the same pay number.
        QTest::addColumn<QString>("secondCode");
        QTest::newRow("different employees, same voucher date") << "E002";
        QTest::newRow("same employee and pay date") << "E001";
    }
    void twoStations() {
        if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once need PostgreSQL");
        QFETCH(QString, secondCode);
        testsupport::loadTestChart();
        // The same function runs for both stations, and the station number decides the employee.
        // Each returns the number it saved; a station that is refused is expected to leave its
        // error text in the results instead.
        const QStringList results = testsupport::runTwoStations([&](int station) {
            const QString code = station == 0 ? QStringLiteral("E001") : secondCode;
            const PayRecord saved =
                SavePayRecord(record(QStringLiteral("1040805"), code, QStringLiteral("30000")), code, QString(), nullptr);
            return QStringList{saved.value(QStringLiteral("薪資單號"))};
        });
        if (secondCode == u"E002") {
            QCOMPARE(payRowCount(), 2);
            const QString a = accounting::ReadPostedVoucher(QStringLiteral("薪1040805E001"))->id;
            const QString b = accounting::ReadPostedVoucher(QStringLiteral("薪1040805E002"))->id;
            // Which station comes first is not fixed, so both orders are accepted, but the serials
            // have to be 0001 and 0002, without a duplicate or a gap.
            QCOMPARE((QStringList{a, b}.join(u',') == u"10407310001,10407310002" ||
                      QStringList{a, b}.join(u',') == u"10407310002,10407310001"),
                     true);
        } else {
            // Exactly one station wins: one row, one saved number, one refusal as a duplicate, and
            // one voucher header, so the loser has left nothing in the journal.
            QCOMPARE(payRowCount(), 1);
            QCOMPARE(results.count(QStringLiteral("1040805E001")), 1);
            QCOMPARE(results.count(QStringLiteral("薪資月份、員工重複!")), 1);
            QCOMPARE(rowCount(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")), 1);
        }
    }

    // Station 2 saves the record station 1 shows; station 1's save from its older screen is refused.
    void editFromAnOlderScreen() {
        testsupport::loadTestChart();
        // Both stations later pass this same record as the one they read, which is true for the
        // first to save and out of date for the second.
        const PayRecord shown =
            SavePayRecord(record(QStringLiteral("1040805"), QStringLiteral("E001"), QStringLiteral("30000")),
                          QStringLiteral("王大明"), QString(), nullptr);
        // Goes through because the stored row still equals shown. From here on the net is 29000.
        QCOMPARE(testsupport::onOtherStation([&] {
                     SavePayRecord(record(QStringLiteral("1040805"), QStringLiteral("E001"), QStringLiteral("29000")),
                                   QStringLiteral("王大明"), QStringLiteral("1040805E001"), &shown);
                 }),
                 QString());
        try {
            SavePayRecord(record(QStringLiteral("1040805"), QStringLiteral("E001"), QStringLiteral("31000")),
                          QStringLiteral("王大明"), QStringLiteral("1040805E001"), &shown);
            QFAIL("a stale save went through");
        } catch (const db::StaleRecord& e) {
            // The message has to be the one for a changed record, not the one for a record that is
            // gone.
            QCOMPARE(e.message(), db::StaleRecord::changedMessage());
        }
        // The other station's 29000 stays in the pay row and in its voucher alike, so the refused
        // 31000 reached neither.
        QCOMPARE(ReadPayRecord(QStringLiteral("1040805E001"))->value("實發金額"), QStringLiteral("29000"));
        QCOMPARE(accounting::ReadPostedVoucher(QStringLiteral("薪1040805E001"))->lines.first().debit.amount, 29000.0);
    }
};

ZANTHE_TEST_CLASS(PaySaveTest)
#include "pay_save_test.moc"
