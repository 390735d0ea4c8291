// Invoice tax and totals, number ranges and allocation, the save's checks and
// rules, navigation and the query page's list.

#include "core/money.h"
#include "db/record_order.h"
#include "invoice_fixture.h"
#include "invoices/invoice_numbers.h"
#include "invoices/invoice_store.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace invoices;
using namespace invoicetest;

namespace {

// Trims the value so that blanks stored around a text do not decide a comparison.
QString storedValue(const QString& sql, const QVariantList& args = {}) {
    return db::scalar(sql, args).toString().trimmed();
}

// Serves both the invoice table and the lines table, as both carry the invoice number. A table
// name cannot be bound as a parameter, so it is quoted by db::ident and put into the text, while
// the number is bound.
int countRows(const QString& table, const QString& number) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"發票號碼\" = ?").arg(db::ident(table)),
                      {number})
        .toInt();
}

// Numbers that are not two letters and eight digits, by name.
QList<std::pair<QString, QString>> malformedNumbers() {
    // Each entry is one a loose check would let through. The full-width digits are eight and count
    // as digits in Unicode. Without its control character the third would read AB00000012, and the
    // fourth cut to ten characters would be a correct number. The same list feeds both the check
    // before saving and the save itself.
    return {{QStringLiteral("ABC"), QStringLiteral("ABC")},
            {QStringLiteral("full-width digits"), QStringLiteral("AB００００００１２")},
            {QStringLiteral("control character"), QStringLiteral("AB0000") + QChar(1) + QStringLiteral("0012")},
            {QStringLiteral("nine digits"), QStringLiteral("AB000000012")},
            {QStringLiteral("5000 characters"), QString(5000, u'A')}};
}

// Keeps the checks in the order they were raised, so comparing the lists also tests that order.
QStringList messagesOf(const QVector<SaveCheck>& checks) {
    QStringList out;
    for (const SaveCheck& c : checks)
        out << c.message;
    return out;
}

} // namespace

// The slots go from pure arithmetic and checks to the stored rows: totals, number proposals,
// ranges, saving, updating, deleting, then moving and listing. The saving tests follow one
// pattern: read or propose, change the database as another station would, then save and look at
// the tables themselves. Refusals come as db::Error, and after each of them a count shows that
// nothing was left half written.
class InvoiceStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void totals_data();
    void totals();
    void taxRoutine_data();
    void taxRoutine();
    void nextNumber_data();
    void nextNumber();
    void rangeEditor_data();
    void rangeEditor();
    void rangeLookup();
    void checks_data();
    void checks();
    void linesFilled();
    void saveNewDrawsAgainWhenTaken();
    void saveTypedNumberAndDuplicate();
    void saveWithoutRangeOrExhausted();
    void malformedNumberNotStored_data();
    void malformedNumberNotStored();
    void updateRenumbersWithLines();
    void updateRefusesDuplicateAndStale();
    void printedInvoiceOnlyVoids();
    void deleteRules();
    void navigation();
    void query_data();
    void query();
    void queryListPlacesMissingValuesAsTheMovesDo();
    void lookupsAndBillingMonth();
    void twoStationsGetConsecutiveNumbers();
};

void InvoiceStoreTest::totals_data() {
    QTest::addColumn<QString>("taxClass");
    QTest::addColumn<bool>("included");
    QTest::addColumn<double>("sum");
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("stillIncluded");
    // 5% of 1010 is 50.5, which goes up to 51.
    QTest::newRow("taxable, half rounds up")
        << "應稅" << false << 1010.0 << 1010.0 << 51.0 << 1061.0 << false;
    QTest::newRow("taxable, whole") << "應稅" << false << 1000.0 << 1000.0 << 50.0 << 1050.0 << false;
    // Only the tax is rounded to a whole number: 5% of 10.1 is 0.505 and becomes 1, while the net
    // keeps its fraction and gives 11.1.
    QTest::newRow("taxable, fractional net") << "應稅" << false << 10.1 << 10.1 << 1.0 << 11.1 << false;
    QTest::newRow("taxable, just under a half") << "應稅" << false << 9.8 << 9.8 << 0.0 << 9.8 << false;
    // With tax included the total stays fixed and the net is worked back from it: 1000 / 1.05 is
    // 952.38, rounded to 952, and the tax is the remaining 48.
    QTest::newRow("included 1000") << "應稅" << true << 1000.0 << 952.0 << 48.0 << 1000.0 << true;
    QTest::newRow("included 1001") << "應稅" << true << 1001.0 << 953.0 << 48.0 << 1001.0 << true;
    // 10 / 1.05 is 9.52 and rounds to 10, so a small amount can end up with no tax at all.
    QTest::newRow("included 10") << "應稅" << true << 10.0 << 10.0 << 0.0 << 10.0 << true;
    // A class without tax has nothing to take out of the sum, so the whole of it becomes the net
    // and the included flag comes back cleared. Callers have to take the flag from the result.
    QTest::newRow("zero-rated unticks included")
        << "零稅率" << true << 1000.0 << 1000.0 << 0.0 << 1000.0 << false;
    QTest::newRow("exempt") << "免稅" << false << 2500.0 << 2500.0 << 0.0 << 2500.0 << false;
    QTest::newRow("no lines") << "應稅" << false << 0.0 << 0.0 << 0.0 << 0.0 << false;
}

void InvoiceStoreTest::totals() {
    QFETCH(QString, taxClass);
    QFETCH(bool, included);
    QFETCH(double, sum);
    const InvoiceTotals t = ComputeInvoiceTotals(taxClass, included, core::Exact(sum));
    QTEST(t.net.toDouble(), "net");
    QTEST(t.tax.toDouble(), "tax");
    QTEST(t.total.toDouble(), "total");
    QTEST(t.taxIncluded, "stillIncluded");
    // Compared on the results themselves, before any conversion to double, so a binary rounding
    // error cannot hide or fake a difference between the parts and the total.
    QVERIFY(t.net + t.tax == t.total);
}

// The one tax routine the invoice totals rest on, at other rates too.
void InvoiceStoreTest::taxRoutine_data() {
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("tax");
    // 524.45 goes down to 524, the case beside the exact halves of the next rows.
    QTest::newRow("5% of 10489") << 10489.0 << 5.0 << 524.0;
    QTest::newRow("5% half away") << 1010.0 << 5.0 << 51.0;
    // -50.5 becomes -51: a half goes away from zero on both sides, so a credit cancels the
    // matching charge exactly.
    QTest::newRow("negative mirrors") << -1010.0 << 5.0 << -51.0;
    QTest::newRow("10%") << 1235.0 << 10.0 << 124.0;
    QTest::newRow("zero rate") << 1000.0 << 0.0 << 0.0;
    QTest::newRow("line amount 3 x 12.5") << 37.5 << 0.0 << 0.0;
}

void InvoiceStoreTest::taxRoutine() {
    QFETCH(double, net);
    QFETCH(double, rate);
    QTEST(core::TaxOf(net, rate), "tax");
    // 37.5 rounds to 38. A line amount is thus a whole number even where the unit price is not.
    QCOMPARE(LineAmount(3, 12.5).toDouble(), 38.0);
    QCOMPARE(LineAmount(1.5, 3).toDouble(), 5.0); // 4.5 rounds away from zero
}

// ranges: "period first 序"; used: "number[ period][ V]" (V = void).
void InvoiceStoreTest::nextNumber_data() {
    QTest::addColumn<QStringList>("ranges");
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<bool>("problem");
    // The lowest 序 decides where a period begins, so ZZ00000001 is proposed although AB00000001
    // sorts before it.
    QTest::newRow("period start: first stored range, not the lowest")
        << QStringList{"1150708 ZZ00000001 1", "1150708 AB00000001 2"} << QStringList{} << "ZZ00000001"
        << false;
    QTest::newRow("after the highest") << QStringList{"1150708 AB00000001 1"}
                                       << QStringList{"AB00000001", "AB00000002"} << "AB00000003" << false;
    // AB1000 is taken as serial 1000, above 999, and the proposal is padded back to eight digits.
    QTest::newRow("serials compare as numbers")
        << QStringList{} << QStringList{"AB00000999", "AB1000"} << "AB00001001" << false;
    QTest::newRow("a void number stays used") << QStringList{"1150708 AB00000001 1"}
                                              << QStringList{"AB00000001 1150708 V"} << "AB00000002" << false;
    // Serials are compared within a prefix: AB has reached 10 and CD only 4, yet CD is the later
    // prefix and the next number is CD00000005.
    QTest::newRow("two prefixes: the later prefix decides")
        << QStringList{"1150708 AB00000001 1", "1150708 CD00000001 2"}
        << QStringList{"AB00000010", "CD00000004"} << "CD00000005" << false;
    // AB00000100 belongs to another period, so this period still starts at the beginning of its
    // range.
    QTest::newRow("other periods do not count")
        << QStringList{"1150708 AB00000001 1"} << QStringList{"AB00000100 1150506"} << "AB00000001" << false;
    // A range holds 250 numbers, so AB00000250 is the last of the first row. The row from 1001 is
    // passed over because a number in it is used, even though in another period, and the row from
    // 251 is taken.
    QTest::newRow("range end moves to the next unused row")
        << QStringList{"1150708 AB00000001 1", "1150708 AB00001001 2", "1150708 AB00000251 3"}
        << QStringList{"AB00000250", "AB00001001 1150506"} << "AB00000251" << false;
    // AB00000500 ends the row that starts at 251. The other row counts as used because of
    // AB00000005, although its own first number is still free.
    QTest::newRow("range end, all used") << QStringList{"1150708 AB00000251 1", "1150708 AB00000001 2"}
                                         << QStringList{"AB00000005", "AB00000500"} << "" << true;
    QTest::newRow("range end, no further row")
        << QStringList{"1150708 AB00000001 1"} << QStringList{"AB00000250"} << "" << true;
    // No number and no problem either: with nothing to go on the proposal is simply blank. The
    // exhausted cases above are blank too but carry a problem, so a caller has to look at both
    // fields.
    QTest::newRow("no range, no invoice") << QStringList{} << QStringList{} << "" << false;
    QTest::newRow("no range continues")
        << QStringList{} << QStringList{"AB00000999"} << "AB00001000" << false;
    // 5000 lies past the row that ends at 250. It is not treated as the end of a range, and
    // counting goes on from there.
    QTest::newRow("outside the ranges continues")
        << QStringList{"1150708 AB00000001 1"} << QStringList{"AB00005000"} << "AB00005001" << false;
    // One more would need nine digits, so a problem is reported instead of a longer number or a
    // return to zero.
    QTest::newRow("overflow refused") << QStringList{} << QStringList{"AB99999999"} << "" << true;
}

void InvoiceStoreTest::nextNumber() {
    QFETCH(QStringList, ranges);
    QFETCH(QStringList, used);
    for (const QString& r : ranges) {
        const QStringList f = r.split(u' ');
        addRange(f[0], f[1], f[2].toInt());
    }
    for (const QString& u : used) {
        const QStringList f = u.split(u' ');
        // value() fills in what the short notation leaves out: the usual period, and no V for an
        // invoice that is not void. A void entry has to name its period, since V is looked for in
        // third place.
        addInvoice(f[0], f.value(1, QStringLiteral("1150708")),
                   f.value(2) == u"V" ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    const NumberProposal got = NextInvoiceNumber(QStringLiteral("1150708"));
    QTEST(got.number, "proposal");
    QTEST(!got.problem.isEmpty(), "problem");
}

// A period is a three-digit year and two months of two digits each, the first odd and the second
// the one after it: 1150708 is July and August of 115.
void InvoiceStoreTest::rangeEditor_data() {
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("valid") << "1150708"
                           << "AB00000001" << true;
    QTest::newRow("November and December") << "1151112"
                                           << "ZZ12345678" << true;
    // The months do follow each other, so this row fails on the even first month alone.
    QTest::newRow("even first month") << "1150809"
                                      << "AB00000001" << false;
    QTest::newRow("second month not the next") << "1150710"
                                               << "AB00000001" << false;
    QTest::newRow("six digits") << "115078"
                                << "AB00000001" << false;
    // 13 is odd and 14 follows it, so only a limit on the month itself can refuse this one.
    QTest::newRow("thirteenth month") << "1151314"
                                      << "AB00000001" << false;
    // Stricter than the invoice save, which takes lower-case letters and stores them as capitals.
    QTest::newRow("lower-case letters") << "1150708"
                                        << "ab00000001" << false;
    QTest::newRow("seven digits") << "1150708"
                                  << "AB0000001" << false;
    QTest::newRow("nine digits") << "1150708"
                                 << "AB000000001" << false;
}

void InvoiceStoreTest::rangeEditor() {
    QFETCH(QString, period);
    QFETCH(QString, first);
    QFETCH(bool, accepted);
    // A row already stored, to show both outcomes: an accepted save replaces it, a refused one
    // leaves it in place.
    addRange(QStringLiteral("1150506"), QStringLiteral("XY00000001"), 1);
    // The first row is valid in each case, so a refusal is due to the second, and a refused save
    // must not store the good row either.
    const QVector<InvoiceRange> rows{{QStringLiteral("1150910"), QStringLiteral("QQ00000001")},
                                     {period, first}};
    // The second argument is the row's number as the user sees it, counted from 1. It comes back
    // at the head of the message, as 第2列.
    QCOMPARE(RangeProblem(rows[1], 2).isEmpty(), accepted);
    if (accepted) {
        SaveRanges(rows);
        const QVector<InvoiceRange> back = LoadRanges(); // stored order, not sorted
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[0].first, QStringLiteral("QQ00000001"));
        QCOMPARE(back[1].first, first);
    } else {
        try {
            SaveRanges(rows);
            // Reached only if SaveRanges did not throw. QFAIL leaves the function here, so the
            // count after the block is not reached in that case.
            QFAIL("an invalid range was stored");
        } catch (const db::Error& e) {
            QVERIFY(e.message().startsWith(QStringLiteral("第2列")));
        }
        QCOMPARE(LoadRanges().size(), 1); // nothing replaced
    }
}

void InvoiceStoreTest::rangeLookup() {
    addRange(QStringLiteral("1150506"), QStringLiteral("AB00000001"), 1);
    addRange(QStringLiteral("1150708"), QStringLiteral("CD00000001"), 2);
    addRange(QStringLiteral("1150708"), QStringLiteral("CD00000251"), 3);
    db::ListRows all = RangeLookupRows({}, {});
    QCOMPARE(all.rows.size(), 3);
    QCOMPARE(all.rows[0][0].toString(), QStringLiteral("1150708")); // newest period first
    QCOMPARE(all.rows[0][1].toString(), QStringLiteral("CD00000001"));
    // Both texts are parts of the stored values, and a row has to match both: two rows have the
    // period, one of them the number.
    QCOMPARE(RangeLookupRows(QStringLiteral("0708"), QStringLiteral("0251")).rows.size(), 1);
    // A number matching nothing falls back to the period alone.
    QCOMPARE(RangeLookupRows(QStringLiteral("0708"), QStringLiteral("ZZ")).rows.size(), 2);
    // The percent sign is looked for as a character. As a wildcard it would list all three rows.
    QCOMPARE(RangeLookupRows(QStringLiteral("%"), {}).rows.size(), 0);
}

// Each row starts from values that pass and spoils one of them. The expected list is complete, so
// a row also proves that no further message is raised.
void InvoiceStoreTest::checks_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("taxId");
    QTest::addColumn<QString>("taxClass");
    QTest::addColumn<bool>("customer");
    QTest::addColumn<bool>("linesFilled");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QStringList>("messages");
    // One message covers the missing fields and the missing lines together, so a blank number and
    // a missing customer lead to the same text.
    const QString required =
        QStringLiteral("(1)「發票號碼」、「建檔日期」、「發票月份」、「客戶」欄位不可為空白!\n"
                       "(2)「發票明細」需至少有一筆資料!");
    const QString ok = QStringLiteral("115-07-15"), p = QStringLiteral("1150708"),
                  id = QStringLiteral("12345678");
    QTest::newRow("new taxable: nothing asked")
        << "AB00000001" << ok << p << id << "應稅" << true << true << false << QStringList{};
    QTest::newRow("no customer") << "AB00000001" << ok << p << id << "應稅" << false << true << false
                                 << QStringList{required};
    QTest::newRow("blank number") << "" << ok << p << id << "應稅" << true << true << false
                                  << QStringList{required};
    QTest::newRow("eight-character date") << "AB00000001"
                                          << "115-7-15" << p << id << "應稅" << true << true << false
                                          << QStringList{"建檔日期不是9碼,請修改! 格式參考( 999-99-99 ) "};
    // Nine characters, so the length check lets it through and the calendar refuses it. The period
    // is January and February, so that it could not be the cause.
    QTest::newRow("30 February") << "AB00000001"
                                 << "115-02-30"
                                 << "1150102" << id << "應稅" << true << true << false
                                 << QStringList{"「建檔日期」輸入錯誤!"};
    QTest::newRow("slashes are separators")
        << "AB00000001"
        << "115/07/15" << p << id << "應稅" << true << true << false << QStringList{};
    // September is outside July and August. This one ends in a question, as do the ones on the tax
    // number and the tax class: they leave the decision to the user.
    QTest::newRow("period does not fit") << "AB00000001"
                                         << "115-09-01" << p << id << "應稅" << true << true << false
                                         << QStringList{"建檔日期與發票月份不符,是否繼續?"};
    QTest::newRow("seven-character tax id")
        << "AB00000001" << ok << p << "1234567"
        << "應稅" << true << true << false << QStringList{"統一編號不是8碼,是否繼續?"};
    QTest::newRow("blank tax id not asked") << "AB00000001" << ok << p << ""
                                            << "應稅" << true << true << false << QStringList{};
    QTest::newRow("a line with a blank")
        << "AB00000001" << ok << p << id << "應稅" << true << false << false
        << QStringList{"發票明細中不可有空白欄位, 請補輸入空白欄位或刪除有空白欄位的明細資料!"};
    // A class other than 應稅 is allowed but asked about, for a new invoice as well as for a changed
    // one.
    QTest::newRow("new exempt asks the class") << "AB00000001" << ok << p << id << "免稅" << true << true
                                               << false << QStringList{"課稅別不是「應稅」確定儲存資料?"};
    QTest::newRow("update taxable asks to update") << "AB00000001" << ok << p << id << "應稅" << true << true
                                                   << true << QStringList{"確定更新此筆資料?"};
    const QString malformed = QStringLiteral("「發票號碼」不是正確的發票號碼 (兩個英文字母及八位數字)!");
    // One message each: a malformed number is reported once and does not also count as a blank
    // field.
    for (const auto& [name, bad] : malformedNumbers())
        QTest::newRow(qPrintable(QStringLiteral("number ") + name))
            << bad << ok << p << id << "應稅" << true << true << false << QStringList{malformed};
    QTest::newRow("lower-case letters pass") << "ab00000001" << ok << p << id << "應稅" << true << true << false
                                             << QStringList{};
    // The question on the class takes the place of the general question before an update, so the
    // user answers once and not twice.
    QTest::newRow("update zero-rated asks the class only")
        << "AB00000001" << ok << p << id << "零稅率" << true << true << true
        << QStringList{"課稅別不是「應稅」確定儲存資料?"};
}

void InvoiceStoreTest::checks() {
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(QString, period);
    QFETCH(QString, taxId);
    QFETCH(QString, taxClass);
    QFETCH(bool, customer);
    QFETCH(bool, linesFilled);
    QFETCH(bool, editing);
    // Begins with the fixture's valid invoice and overwrites the fields the row names. Customer,
    // lines and editing go in as flags, so neither a customer nor a stored invoice is needed here.
    Invoice inv = typedInvoice(number);
    inv.date = date, inv.period = period, inv.taxId = taxId, inv.taxClass = taxClass;
    QTEST(messagesOf(CheckInvoice(inv, customer, linesFilled, editing)), "messages");
}

void InvoiceStoreTest::linesFilled() {
    // The cells are code, name, quantity, unit price and amount. The first line lacks only its
    // code, the second its price and amount.
    const QVector<QStringList> lines{{"", "印刷品", "1", "500", "500"}, {"P2", "名片", "2", "", ""}};
    // The second argument says how many lines are to be looked at. With 1 the unfinished second
    // line is not seen.
    QVERIFY(AreLinesFilled(lines, 1));  // code and amount are not needed
    QVERIFY(!AreLinesFilled(lines, 2)); // a blank unit price
    QVERIFY(!AreLinesFilled(lines, 3)); // a line missing from the block
    // No lines means no blanks, so this passes. That an invoice needs a line at all is a different
    // rule, which has its own message in the checks above.
    QVERIFY(AreLinesFilled({}, 0));
}

// The proposal is only a suggestion and reserves nothing. When the number to save still equals the
// proposal, the user did not choose it, so a taken one is replaced by the next free number instead
// of being refused.
void InvoiceStoreTest::saveNewDrawsAgainWhenTaken() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000001"), 1);
    const QString proposal = NextInvoiceNumber(QStringLiteral("1150708")).number;
    QCOMPARE(proposal, QStringLiteral("AB00000001"));
    // Must come after the proposal and before the save, because that is the moment the test is
    // about.
    addInvoice(QStringLiteral("AB00000001")); // another station saved first
    Invoice inv = typedInvoice(proposal);
    inv.date = QStringLiteral("115/07/15");
    // The number actually stored is the return value. A caller that went on with the proposal
    // would show or load the other station's invoice.
    const QString saved = SaveNewInvoice(inv, proposal);
    QCOMPARE(saved, QStringLiteral("AB00000002"));
    // The date typed with slashes is stored with dashes, the form in which the list compares and
    // orders dates.
    QCOMPARE(
        storedValue(QStringLiteral(R"(SELECT "建檔日期" FROM "發票列印作業" WHERE "發票號碼" = ?)"), {saved}),
        QStringLiteral("115-07-15"));
    QCOMPARE(
        storedValue(QStringLiteral(R"(SELECT "列印" FROM "發票列印作業" WHERE "發票號碼" = ?)"), {saved}),
        QStringLiteral("N"));
    Invoice back;
    QVERIFY(LoadInvoice(saved, back));
    QCOMPARE(back.lines.size(), 1);
    QCOMPARE(back.total, 1050.0);
    QCOMPARE(back.customerShortName, QStringLiteral("甲公司"));
}

// The other half of the rule: a number that differs from the proposal was typed on purpose, so it
// is stored as given, in capitals, and refused if it is in use.
void InvoiceStoreTest::saveTypedNumberAndDuplicate() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000001"), 1);
    QCOMPARE(SaveNewInvoice(typedInvoice(QStringLiteral("xy00000123")), QStringLiteral("AB00000001")),
             QStringLiteral("XY00000123"));
    try {
        SaveNewInvoice(typedInvoice(QStringLiteral("XY00000123"), 77), QStringLiteral("AB00000001"));
        QFAIL("a duplicate number was stored");
    } catch (const db::Error& e) {
        QCOMPARE(e.message(), QStringLiteral("發票號碼重複!"));
    }
    // One line, the one of the first save: the second invoice's lines were not left under the
    // number they share.
    QCOMPARE(countRows(QStringLiteral("發票明細"), QStringLiteral("XY00000123")),
             1); // the refused lines are gone
}

void InvoiceStoreTest::malformedNumberNotStored_data() {
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("number");
    for (const auto& [name, bad] : malformedNumbers()) {
        QTest::newRow(qPrintable(QStringLiteral("new, ") + name)) << false << bad;
        QTest::newRow(qPrintable(QStringLiteral("renumbered, ") + name)) << true << bad;
    }
}

// The check before saving can be passed by, so the save refuses malformed numbers on its own, for
// a new invoice and for a renumbered one, with the same message.
void InvoiceStoreTest::malformedNumberNotStored() {
    QFETCH(bool, update);
    QFETCH(QString, number);
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000001"), 1);
    const QString stored = QStringLiteral("AB00000001");
    // An update needs an invoice to start from. The proposal is empty here, so the number counts
    // as typed and has to come back unchanged.
    if (update) QCOMPARE(SaveNewInvoice(typedInvoice(stored), QString()), stored);
    Invoice loaded;
    if (update) QVERIFY(LoadInvoice(stored, loaded));
    try {
        if (update)
            UpdateInvoice(loaded, typedInvoice(number));
        else
            SaveNewInvoice(typedInvoice(number), QStringLiteral("AB00000001"));
        QFAIL("a malformed number was stored");
    } catch (const db::Error& e) {
        QCOMPARE(e.message(), QStringLiteral("「發票號碼」不是正確的發票號碼 (兩個英文字母及八位數字)!"));
    }
    // Counts the whole tables and not one number, so a row stored under a shortened or altered
    // number would show as well.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發票列印作業")")).toInt(), update ? 1 : 0);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發票明細")")).toInt(), update ? 1 : 0);
    // The query has no condition and relies on the single row that the count above has just
    // confirmed.
    if (update)
        QCOMPARE(storedValue(QStringLiteral(R"(SELECT "發票號碼" FROM "發票列印作業")")), stored);
}

void InvoiceStoreTest::saveWithoutRangeOrExhausted() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000001"), 1);
    // With 249 used the proposal is 250, the last number of a row that starts at 1.
    addInvoice(QStringLiteral("AB00000249"));
    const QString proposal = NextInvoiceNumber(QStringLiteral("1150708")).number;
    QCOMPARE(proposal, QStringLiteral("AB00000250"));
    // The save finds its proposal taken and draws again, but the row is used up and there is no
    // other, so the second draw has to end in an error and not in number 251.
    addInvoice(QStringLiteral("AB00000250")); // the last one went elsewhere meanwhile
    try {
        SaveNewInvoice(typedInvoice(proposal), proposal);
        QFAIL("saved past the ranges");
    } catch (const db::Error& e) {
        QVERIFY(e.message().contains(QStringLiteral("已全部用完")));
    }
    // The two invoices the test added itself, and no third.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發票列印作業")")).toInt(), 2);
}

void InvoiceStoreTest::updateRenumbersWithLines() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    Row r;
    r.number = QStringLiteral("AB00000001");
    r.lines = 3;
    addInvoice(r);
    Invoice loaded;
    QVERIFY(LoadInvoice(r.number, loaded));
    // Two copies are needed: the one as it was read says which stored invoice is meant and what it
    // looked like, the other carries the changes.
    Invoice edited = loaded;
    edited.number = QStringLiteral("AB00000009");
    edited.remark2 = QStringLiteral("改號");
    UpdateInvoice(loaded, edited);
    // The old number must be gone from both tables. Lines left behind under it would belong to no
    // invoice, or to the next one that gets the number.
    QCOMPARE(countRows(QStringLiteral("發票列印作業"), r.number), 0);
    QCOMPARE(countRows(QStringLiteral("發票明細"), r.number), 0);
    Invoice back;
    QVERIFY(LoadInvoice(edited.number, back));
    QCOMPARE(back.lines.size(), 3);
    QCOMPARE(back.remark2, QStringLiteral("改號"));
}

void InvoiceStoreTest::updateRefusesDuplicateAndStale() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addInvoice(QStringLiteral("AB00000001"));
    addInvoice(QStringLiteral("AB00000002"));
    Invoice loaded;
    QVERIFY(LoadInvoice(QStringLiteral("AB00000001"), loaded));
    Invoice edited = loaded;
    // Renumbering draws no other number: one in use is refused, as for a number typed into a new
    // invoice.
    edited.number = QStringLiteral("AB00000002");
    try {
        UpdateInvoice(loaded, edited);
        QFAIL("renumbered onto a number in use");
    } catch (const db::Error& e) {
        QCOMPARE(e.message(), QStringLiteral("發票號碼重複!"));
    }
    QCOMPARE(countRows(QStringLiteral("發票明細"), QStringLiteral("AB00000001")), 1);

    // Changes the row behind the copy in loaded, as another station would, so that copy no longer
    // matches what is stored.
    db::exec(
        QStringLiteral(R"(UPDATE "發票列印作業" SET "備註1" = '別台改的' WHERE "發票號碼" = 'AB00000001')"));
    // The number goes back to its own, so that the stale copy is the only reason left for a
    // refusal.
    edited.number = loaded.number;
    edited.remark1 = QStringLiteral("我改的");
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, UpdateInvoice(loaded, edited));
    // The other station's text is still there: the later save does not overwrite a change its user
    // has not seen.
    QCOMPARE(
        storedValue(QStringLiteral(R"(SELECT "備註1" FROM "發票列印作業" WHERE "發票號碼" = 'AB00000001')")),
        QStringLiteral("別台改的"));
}

void InvoiceStoreTest::printedInvoiceOnlyVoids() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addInvoice(QStringLiteral("AB00000001"));
    Invoice loaded;
    QVERIFY(LoadInvoice(QStringLiteral("AB00000001"), loaded));
    // Printed by another station after this window read it: the stored row decides.
    db::exec(QStringLiteral(R"(UPDATE "發票列印作業" SET "列印" = 'Y' WHERE "發票號碼" = 'AB00000001')"));
    // Asks for three things at once: the void mark, another remark and no lines. The copy it is
    // made from still says unprinted, so going by that copy would store all three.
    Invoice edited = loaded;
    edited.voided = QStringLiteral("Y");
    edited.remark1 = QStringLiteral("不該寫入");
    edited.lines.clear();
    // Goes through without an error, although the row has changed since it was read. Of the three
    // changes only the void mark is stored.
    UpdateInvoice(loaded, edited);
    Invoice back;
    QVERIFY(LoadInvoice(loaded.number, back));
    QCOMPARE(back.voided, QStringLiteral("Y"));
    QCOMPARE(back.remark1, loaded.remark1);
    QCOMPARE(back.lines.size(), 1);

    edited.number = QStringLiteral("AB00000099");
    try {
        // Uses the fresh copy, so the refusal is due to the new number on a printed invoice and
        // not to an outdated copy. The message points to voiding as the way out.
        UpdateInvoice(back, edited);
        QFAIL("a printed invoice was renumbered");
    } catch (const db::Error& e) {
        QVERIFY(e.message().contains(QStringLiteral("作廢")));
    }
    QCOMPARE(countRows(QStringLiteral("發票列印作業"), loaded.number), 1);
}

// An unprinted invoice goes together with its lines, a printed one stays and can only be voided.
// The lines of the refused one are counted too, since they might be removed before the refusal.
void InvoiceStoreTest::deleteRules() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addInvoice(QStringLiteral("AB00000001"));
    Row printed;
    printed.number = QStringLiteral("AB00000002");
    printed.printed = QStringLiteral("Y");
    addInvoice(printed);
    DeleteInvoice(QStringLiteral("AB00000001"));
    QCOMPARE(countRows(QStringLiteral("發票列印作業"), QStringLiteral("AB00000001")), 0);
    QCOMPARE(countRows(QStringLiteral("發票明細"), QStringLiteral("AB00000001")), 0);
    try {
        DeleteInvoice(printed.number);
        QFAIL("a printed invoice was deleted");
    } catch (const db::Error& e) {
        QVERIFY(e.message().contains(QStringLiteral("作廢")));
    }
    QCOMPARE(countRows(QStringLiteral("發票明細"), printed.number), 1);
}

void InvoiceStoreTest::navigation() {
    const db::RecordOrder order = InvoiceRecordOrder();
    // With no invoices the ends are empty strings and not errors, so a caller has to test for that
    // before loading.
    QVERIFY(db::firstKey(order).isEmpty()); // none at all
    QVERIFY(db::lastKey(order).isEmpty());
    // Creation order, not number order.
    for (const auto& [n, d, t] :
         {std::tuple{"AB00000003", "115-07-01", "08:00"}, std::tuple{"AB00000001", "115-07-01", "09:00"},
          std::tuple{"AB00000002", "115-07-02", "07:00"}}) {
        Row r;
        r.number = QString::fromUtf8(n);
        r.date = QString::fromUtf8(d);
        r.time = QString::fromUtf8(t);
        // Stored so that date and time give 3, 1, 2, which neither the numbers nor the times alone
        // would give.
        addInvoice(r);
    }
    QCOMPARE(db::lastKey(order), QStringLiteral("AB00000002"));
    QCOMPARE(db::firstKey(order), QStringLiteral("AB00000003"));
    // Stepping past either end gives an empty key and does not go round to the other end.
    QCOMPARE(db::keyBefore(order, QStringLiteral("AB00000003")), QString());
    QCOMPARE(db::keyAfter(order, QStringLiteral("AB00000003")), QStringLiteral("AB00000001"));
    QCOMPARE(db::keyAfter(order, QStringLiteral("AB00000002")), QString());
    // Deleted meanwhile where it stood between the first two: the step goes on from there.
    const db::RecordPlace stood{QStringLiteral("115-07-01"), QStringLiteral("08:30")};
    QCOMPARE(db::keyBefore(order, QStringLiteral("AB00000078"), stood), QStringLiteral("AB00000003"));
    QCOMPARE(db::keyAfter(order, QStringLiteral("AB00000078"), stood), QStringLiteral("AB00000001"));
}

void InvoiceStoreTest::query_data() {
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("voidOnly");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("numbers");
    // All five numbers contain this text. The fourth is left out by its date and the fifth because
    // its customer is not stored.
    QTest::newRow("number contains, newest first")
        << 0 << "0000" << false << 1 << QStringList{"AB00000003", "AB00000002", "AB00000001"};
    QTest::newRow("customer by short name") << 1 << "乙" << false << 0 << QStringList{"AB00000003"};
    // A lower-case code finds C001, and the same condition searches the short name in the row
    // above.
    QTest::newRow("customer by code") << 1 << "c001" << false << 0 << QStringList{"AB00000002", "AB00000001"};
    // The invoice is dated in May, before the range set below, and is still found: when searching
    // by period the dates are not applied.
    QTest::newRow("period ignores dates") << 3 << "1150506" << false << 0 << QStringList{"AB00000004"};
    QTest::newRow("tax class") << 4 << "免稅" << false << 0 << QStringList{"AB00000002"};
    QTest::newRow("void only") << 0 << "" << true << 0 << QStringList{"AB00000001"};
    // Smallest first: 1000, 2000, 3000, which is the numbers in reverse.
    QTest::newRow("by total") << 0 << "" << false << 3
                              << QStringList{"AB00000003", "AB00000002", "AB00000001"};
    QTest::newRow("a quote matches literally") << 0 << "'" << false << 0 << QStringList{};
    // No number contains a percent sign. Taken as a wildcard it would list them all.
    QTest::newRow("percent matches literally") << 0 << "%" << false << 0 << QStringList{};
}

void InvoiceStoreTest::query() {
    QFETCH(int, condition);
    QFETCH(QString, text);
    QFETCH(bool, voidOnly);
    QFETCH(int, order);
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addCustomer(QStringLiteral("C002"), QStringLiteral("乙公司"));
    Row a;
    a.number = QStringLiteral("AB00000001"), a.voided = QStringLiteral("Y"), a.total = 3000,
    a.date = "115-07-01";
    Row b;
    b.number = QStringLiteral("AB00000002"), b.taxClass = QStringLiteral("免稅"), b.total = 2000,
    b.date = "115-07-02";
    Row c;
    c.number = QStringLiteral("AB00000003"), c.customer = QStringLiteral("C002"), c.total = 1000,
    c.date = "115-07-03";
    Row old; // outside the date range
    old.number = QStringLiteral("AB00000004"), old.period = QStringLiteral("1150506"), old.date = "115-05-03";
    Row orphan; // its customer is not stored
    orphan.number = QStringLiteral("AB00000005"), orphan.customer = QStringLiteral("C999");
    for (const Row& r : {a, b, c, old, orphan})
        addInvoice(r);
    InvoiceQuery q;
    q.condition = condition, q.text = text, q.voidOnly = voidOnly, q.order = order;
    q.dateFrom = QStringLiteral("115-06-01"), q.dateTo = QStringLiteral("115-07-31");
    const db::ListRows rows = QueryInvoices(q);
    // The names fix the order of the columns, which the cells below are read by. The last one
    // repeats the number, and the test takes it from there.
    QCOMPARE(rows.columns, (QStringList{"發票號碼", "建檔日期", "發票月份", "客戶", "課稅別", "作廢", "合計",
                                        "稅額", "總計", "建檔時間", "H發票號碼"}));
    QStringList numbers;
    for (const QVariantList& r : rows.rows) {
        numbers << r[10].toString();
        // The list shows Y for the void invoice and leaves the cell blank for the others, where
        // the table holds N.
        QCOMPARE(r[5].toString(), r[0].toString() == u"AB00000001" ? QStringLiteral("Y") : QString());
    }
    QTEST(numbers, "numbers");
}

// Invoices another program left without a time or a total: the list by date puts them where the moves
// step to them (in reverse, newest first), and the list by total counts a missing one as none, alike
// on both databases.
void InvoiceStoreTest::queryListPlacesMissingValuesAsTheMovesDo() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    const std::pair<const char*, double> invoices[] = {
        {"AB00000001", 2000}, {"AB00000002", 0}, {"AB00000003", 1000}};
    int hour = 9;
    for (const auto& [number, total] : invoices) {
        Row r;
        // The hours run 09:00, 10:00, 11:00 in the order of the numbers, so before the update
        // AB00000002 stands in the middle by time.
        r.number = QString::fromLatin1(number), r.total = total,
        r.time = QStringLiteral("%1:00").arg(hour++, 2, 10, QLatin1Char('0'));
        addInvoice(r);
    }
    db::exec(QStringLiteral(
        R"(UPDATE "發票列印作業" SET "建檔時間" = NULL, "總計" = NULL WHERE "發票號碼" = 'AB00000002')"));
    QStringList moves;
    const db::RecordOrder o = InvoiceRecordOrder();
    // The limit of four is one more than there are invoices. Should a missing time make the steps
    // go round in a circle, the loop ends and the comparison fails instead of hanging.
    for (QString k = db::firstKey(o); !k.isEmpty() && moves.size() < 4; k = db::keyAfter(o, k))
        moves.prepend(k);
    // Without a time AB00000002 comes before the others of its day, so it is last in this reversed
    // order and no longer in the middle.
    QCOMPARE(moves, (QStringList{"AB00000003", "AB00000001", "AB00000002"}));
    const auto listed = [](int order) {
        InvoiceQuery q;
        q.condition = 0, q.order = order;
        q.dateFrom = QStringLiteral("115-01-01"), q.dateTo = QStringLiteral("115-12-31");
        QStringList numbers;
        for (const QVariantList& r : QueryInvoices(q).rows)
            numbers << r[0].toString();
        return numbers;
    };
    QCOMPARE(listed(1), moves);
    // The missing total counts as zero and comes first, then 1000 and 2000.
    QCOMPARE(listed(3), (QStringList{"AB00000002", "AB00000003", "AB00000001"}));
}

void InvoiceStoreTest::lookupsAndBillingMonth() {
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"), QStringLiteral("87654321"));
    addProduct(QStringLiteral("P01"), QStringLiteral("名片"), 120);
    CustomerHit c;
    // Searched by the short name, while the hit brings the code and tax number that the invoice
    // needs.
    QVERIFY(FindCustomer(QStringLiteral("甲公司"), c));
    QCOMPARE(c.code, QStringLiteral("C001"));
    QCOMPARE(c.taxId, QStringLiteral("87654321"));
    QVERIFY(!FindCustomer(QStringLiteral("甲"), c)); // exact matches only
    ProductHit p;
    QVERIFY(FindProduct(QStringLiteral("名片"), p));
    QCOMPARE(p.code, QStringLiteral("P01"));
    QCOMPARE(p.unitPrice, 120.0);

    // A month billed through contract jobs: the receivables view totals it per customer.
    const auto billJob = [](const QString& order, const QString& customer, double amount) {
        testsupport::insertRow(QStringLiteral("訂單作業"), {"訂單單號", "客戶代號"}, QVariantList{order, customer});
        testsupport::insertRow(QStringLiteral("訂單頭手"), {"訂單單號", "小計", "請款年月"},
                               QVariantList{order, amount, "11507"});
    };
    billJob(QStringLiteral("115070001"), QStringLiteral("C001"), 5000.0);
    billJob(QStringLiteral("115070002"), QStringLiteral("C001"), 230.0);
    billJob(QStringLiteral("115070003"), QStringLiteral("C002"), 99.0);
    const QVector<InvoiceLine> lines = BillingMonthLines(QStringLiteral("C001"), QStringLiteral("11507"));
    QCOMPARE(lines.size(), 1);
    // The month becomes a single line with no product code and quantity 1, so price and amount are
    // both 5000 + 230 = 5230. The 99 belongs to the other customer and stays out.
    QCOMPARE(lines[0], (InvoiceLine{QString(), QStringLiteral("印刷品"), 1, 5230, 5230}));
    // A month without jobs gives no line at all, and not a line of zero.
    QVERIFY(BillingMonthLines(QStringLiteral("C001"), QStringLiteral("11508")).isEmpty());
}

// Two stations propose and save at the same time. Both may be offered the same number, so the
// result rests on the save drawing again when it finds its proposal taken.
void InvoiceStoreTest::twoStationsGetConsecutiveNumbers() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two writers at once need PostgreSQL");
    addCustomer(QStringLiteral("C001"), QStringLiteral("甲公司"));
    addRange(QStringLiteral("1150708"), QStringLiteral("AB00000001"), 1);
    constexpr int kEach = 6;
    const QStringList saved = testsupport::runTwoStations([](int) {
        QStringList out;
        for (int i = 0; i < kEach; ++i) {
            const QString proposal = NextInvoiceNumber(QStringLiteral("1150708")).number;
            // Collects what was stored and not what was proposed, as the two can differ here.
            out << SaveNewInvoice(typedInvoice(proposal), proposal);
        }
        return out;
    });
    QStringList expected;
    // Twelve numbers from AB00000001 to AB00000012, well inside the one range, so that running out
    // plays no part.
    for (int i = 1; i <= 2 * kEach; ++i)
        expected << QStringLiteral("AB%1").arg(i, 8, 10, QLatin1Char('0'));
    // How the two stations take turns is not fixed, so the numbers are sorted first. With eight
    // digits each, the order as text is also the order by number.
    QStringList sorted = saved;
    sorted.sort();
    // Equal lists mean no number twice and none left out between the first and the last.
    QCOMPARE(sorted, expected);
}

ZANTHE_TEST_CLASS(InvoiceStoreTest)
#include "invoice_store_test.moc"
