// Quotation records: numbering, saves with their renumbering and copies, deletes, the
// entry rules and totals, the query list, the print rows and the won / not-won lists.

#include "byte_order_marks.h"
#include "core/rocdate.h"
#include "db/numbering.h"
#include "masters/customer_lock.h"
#include "masters/customer_store.h"
#include "quote_fixture.h"
#include "stations.h"
#include "testmain.h"

#include <QTest>

using namespace quotetest;
using quotes::Quote;
using quotes::SaveRequest;

namespace {
// The cells of column c in row order, trimmed so that padding in a stored code does not matter.
// The caller must pass a column that exists, since no bounds are checked.
QStringList column(const db::ListRows& rows, int c) {
    QStringList out;
    for (const QVariantList& r : rows.rows)
        out << r[c].toString().trimmed();
    return out;
}
} // namespace

// The save requests below are written as brace lists, so the order of their fields matters: the
// quotation, the number of the stored record being edited, the number that was proposed, and the
// record as it was loaded. An empty second field means a new quotation. Each test stores the
// customers it needs, and the print tests add the company row, because no init() here does it for
// them.
class QuoteStoreTest : public quotetest::QuoteTestCase {
    Q_OBJECT
private Q_SLOTS:
    void numbering_data();
    void numbering();
    void untouchedProposalIsDrawnAgain();
    void typedNumberIsKeptAndDuplicateRefused();
    void twoStationsSaveConsecutiveNumbers();
    void editReplacesLines();
    void renumberMovesLines();
    void renumberToTakenNumberChangesNothing();
    void staleEditIsRefused();
    void copyLeavesSourceUnchanged();
    void deleteTakesLinesAndPrintRows();
    void missingCustomerCannotBeRead();
    void quoteUnderMissingCustomer_data();
    void quoteUnderMissingCustomer();
    void totals_data();
    void totals();
    void lockedTotalsFollowLines_data();
    void lockedTotalsFollowLines();
    void dealUnitPrice_data();
    void dealUnitPrice();
    void cellRules_data();
    void cellRules();
    void cutCellKeepsAByteOrderMark_data();
    void cutCellKeepsAByteOrderMark();
    void newQuoteHasNoRateAndDefaultRemark();
    void customerChangeRecomputesTax();
    void query_data();
    void query();
    void printPadding_data();
    void printPadding();
    void printColumnsAndOrder();
    void printWithoutCompanyFails();
    void printRowsPerStation();
    void lists_data();
    void lists();
};

void QuoteStoreTest::numbering_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("next"); // empty: refused
    // Serials start again each month: last month's 0007 has no effect on December's first number.
    QTest::newRow("first of the month") << QStringList{"115110007"} << "115120001";
    QTest::newRow("next serial") << QStringList{"115120001", "115120007", "115110099"} << "115120008";
    QTest::newRow("after 0999") << QStringList{"115120999"} << "115121000";
    // A hand-typed number whose last four places are not digits has no serial, so the highest
    // numeric one, 0003, decides.
    QTest::newRow("typed letters ignored") << QStringList{"11512ABCD", "115120003"} << "115120004";
    QTest::newRow("only letters: 0001") << QStringList{"11512ABCD"} << "115120001";
    QTest::newRow("month's last serial") << QStringList{"115129998"} << "115129999";
    // The serial has four digits. After 9999 the next number would need a tenth place, so drawing
    // one throws instead of wrapping round.
    QTest::newRow("refused after 9999") << QStringList{"115129999"} << "";
}

void QuoteStoreTest::numbering() {
    QFETCH(QStringList, existing);
    QFETCH(QString, next);
    customer("C1", "甲");
    // Written straight into the table, so a number with letters or a full month can be set up
    // without going through the numbering under test.
    for (const QString& n : existing)
        testsupport::insertRow(QStringLiteral("報價作業"), QStringList{"報價單號", "客戶代號"},
                               QStringList{n, "C1"});
    // Year 115 and month 12 of the pinned day; the serial follows these five digits.
    QCOMPARE(quotes::QuoteMonthPrefix(), QStringLiteral("11512"));
    if (next.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, quotes::NewQuoteNumber());
        // A save that would need the number stops; nothing is stored.
        Quote q;
        q.報價單號 = QStringLiteral("115129999");
        q.客戶代號 = QStringLiteral("C1");
        // Number and proposal are equal, which marks the number as untouched and makes the save
        // draw one itself. That draw overflows, and the count of numbers afterwards proves that no
        // record was left behind.
        QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, quotes::SaveQuote({q, {}, q.報價單號}));
        QCOMPARE(quotes::quoteNumbers().size(), existing.size());
    } else {
        QCOMPARE(quotes::NewQuoteNumber(), next);
    }
}

void QuoteStoreTest::untouchedProposalIsDrawnAgain() {
    customer("C1", "甲");
    // A proposal reserves nothing. It is only the next number at this moment, and another station
    // can store it before this one saves.
    Quote q = quotes::NewQuote();
    QCOMPARE(q.報價單號, QStringLiteral("115120001"));
    q.客戶代號 = QStringLiteral("C1");
    const QString proposal = q.報價單號;
    // Another station stores the proposed number first.
    QCOMPARE(
        testsupport::onOtherStation([] { storeQuote(QStringLiteral("115120001"), QStringLiteral("C1")); }),
        QString());
    // The proposal is passed along with the quotation. As the two still agree, the save is free to
    // move on to 0002; the other station's 0001 stays as it is.
    const Quote stored = quotes::SaveQuote({q, {}, proposal});
    QCOMPARE(stored.報價單號, QStringLiteral("115120002"));
    QCOMPARE(quotes::quoteNumbers(), (QStringList{"115120001", "115120002"}));
}

void QuoteStoreTest::typedNumberIsKeptAndDuplicateRefused() {
    customer("C1", "甲");
    storeQuote(QStringLiteral("115120005"), QStringLiteral("C1"));
    Quote q = quotes::NewQuote();
    q.客戶代號 = QStringLiteral("C1");
    const QString proposal = q.報價單號;
    // The number now differs from the proposal, so it counts as typed: the save keeps 0003
    // although 0005 is the highest stored. A typed number that is taken is not replaced by a free
    // one but refused.
    q.報價單號 = QStringLiteral("115120003");
    QCOMPARE(quotes::SaveQuote({q, {}, proposal}).報價單號, QStringLiteral("115120003"));
    q.報價單號 = QStringLiteral("115120005");
    q.lines << line(QStringLiteral("新"), 1, 1);
    try {
        quotes::SaveQuote({q, {}, proposal});
        QFAIL("a taken number was stored");
    } catch (const db::Error& e) {
        QVERIFY(db::isDuplicateKey(e));
    }
    // The stored quotation has two lines and the refused one had a single line. Two means that the
    // refused save neither replaced the lines nor added its own.
    QCOMPARE(rowsOf("報價明細", QStringLiteral("115120005")), 2);
}

void QuoteStoreTest::twoStationsSaveConsecutiveNumbers() {
    customer("C1", "甲");
    // Both stations may be offered 0001, as neither sees the other's unsaved quotation. The one
    // that saves second has to draw 0002 instead of failing on the taken number.
    const QStringList saved = testsupport::runTwoStations([](int which) {
        Quote q = quotes::NewQuote();
        q.客戶代號 = QStringLiteral("C1");
        q.lines << line(QStringLiteral("站%1").arg(which), 1, 100);
        return QStringList{quotes::SaveQuote({q, {}, q.報價單號}).報價單號};
    });
    QCOMPARE(saved.size(), 2);
    // Which station gets the lower number depends on timing, so only the sorted pair can be
    // compared.
    QStringList sorted = saved;
    sorted.sort();
    QCOMPARE(sorted, (QStringList{"115120001", "115120002"}));
    QCOMPARE(quotes::quoteNumbers(), sorted);
    // One line under the second number shows that the lines followed the number really given, not
    // the one proposed.
    QCOMPARE(rowsOf("報價明細", QStringLiteral("115120002")), 1);
}

void QuoteStoreTest::editReplacesLines() {
    customer("C1", "甲");
    Quote q = storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 3);
    // The copy must be taken before the changes. The save compares it with what is stored to see
    // whether another station has been there in between.
    const Quote loaded = q;
    // Takes out the middle line, leaving the first and third. The third must then be stored as
    // number 2.
    q.lines.removeAt(1);
    q.印件名稱 = QStringLiteral("海報");
    q.數量 = 0;
    const Quote stored = quotes::SaveQuote({q, q.報價單號, {}, &loaded});
    QCOMPARE(stored.印件名稱, QStringLiteral("海報"));
    QCOMPARE(stored.lines.size(), 2);
    QCOMPARE(stored.lines[1].內容, QStringLiteral("內容3"));
    // The line numbers close up after a removal: a highest number of 3 would mean a gap or an old
    // line left over.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT MAX("序") FROM "報價明細")")).toInt(), 2);
    QCOMPARE(stored.數量, 0.0);
    QCOMPARE(stored.客戶簡稱, QStringLiteral("甲"));
}

void QuoteStoreTest::renumberMovesLines() {
    customer("C1", "甲");
    Quote q = storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 2);
    q.報價單號 = QStringLiteral("115120050");
    // The record carries the new number and the second field the old one. Together they turn the
    // save into a move: nothing may remain under the old number, neither head nor lines.
    const Quote stored = quotes::SaveQuote({q, QStringLiteral("115120001")});
    QCOMPARE(stored.報價單號, QStringLiteral("115120050"));
    QCOMPARE(quotes::quoteNumbers(), QStringList{"115120050"});
    QCOMPARE(rowsOf("報價明細", QStringLiteral("115120001")), 0);
    QCOMPARE(rowsOf("報價明細", QStringLiteral("115120050")), 2);
}

void QuoteStoreTest::renumberToTakenNumberChangesNothing() {
    customer("C1", "甲");
    Quote a = storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 2);
    storeQuote(QStringLiteral("115120002"), QStringLiteral("C1"), 3);
    a.報價單號 = QStringLiteral("115120002");
    // Emptied so that a save which touched the lines before it met the taken number would be
    // noticed: the count under 0001 would fall from 2 to 0.
    a.lines.clear();
    try {
        quotes::SaveQuote({a, QStringLiteral("115120001")});
        QFAIL("renumbered onto another quotation");
    } catch (const db::Error& e) {
        QVERIFY(db::isDuplicateKey(e));
    }
    QCOMPARE(rowsOf("報價明細", QStringLiteral("115120001")), 2);
    QCOMPARE(rowsOf("報價明細", QStringLiteral("115120002")), 3);
}

void QuoteStoreTest::staleEditIsRefused() {
    customer("C1", "甲");
    const Quote loaded = storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"));
    // This save passes no loaded record and goes through. It changes the stored job name behind
    // the back of the copy held here.
    QCOMPARE(testsupport::onOtherStation([&] {
                 Quote other = loaded;
                 other.印件名稱 = QStringLiteral("別站改過");
                 quotes::SaveQuote({other, loaded.報價單號});
             }),
             QString());
    Quote mine = loaded;
    mine.印件名稱 = QStringLiteral("我的");
    // The fourth field is the record as first loaded. It no longer matches what is stored, so the
    // save throws, and the other station's job name must survive.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, quotes::SaveQuote({mine, loaded.報價單號, {}, &loaded}));
    QCOMPARE(quotes::readQuote(loaded.報價單號)->印件名稱, QStringLiteral("別站改過"));
}

void QuoteStoreTest::copyLeavesSourceUnchanged() {
    customer("C1", "甲");
    const Quote source = storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 4,
                                    QStringLiteral("1151201"), QStringLiteral("Y"));
    // The copy is made from what the window shows, unsaved changes included. The job name is
    // altered here so that the copy and its source can be told apart.
    Quote shown = source;
    shown.印件名稱 = QStringLiteral("改過未存");
    const QString proposal = quotes::NewQuoteNumber();
    // The number is passed twice, as the one to use and as the one proposed, so it counts as
    // untouched. The date is the day given, and the copy starts as not won although its source was
    // won.
    const Quote copy = quotes::CopyQuote(shown, proposal, QStringLiteral("1151217"), proposal);
    QCOMPARE(copy.報價單號, QStringLiteral("115120002"));
    QCOMPARE(copy.報價日期, QStringLiteral("1151217"));
    QCOMPARE(copy.成交, QStringLiteral("N"));
    QCOMPARE(copy.印件名稱, QStringLiteral("改過未存"));
    QCOMPARE(copy.lines, source.lines);
    // The whole record is compared, lines included, so the unsaved job name must not have reached
    // the source.
    QCOMPARE(*quotes::readQuote(source.報價單號), source);
}

void QuoteStoreTest::deleteTakesLinesAndPrintRows() {
    customer("C1", "甲");
    company();
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 3);
    storeQuote(QStringLiteral("115120002"), QStringLiteral("C1"), 1);
    // Printing writes fifteen rows for each quotation into this station's work table. They have to
    // exist before the delete, or the check that it removes them would prove nothing.
    quotes::PrepareQuotePrint({quotes::PrintChoice::All});
    QCOMPARE(rowsOf("報價單", QStringLiteral("115120001")), 15);
    quotes::DeleteQuote(QStringLiteral("115120001"));
    QCOMPARE(quotes::quoteNumbers(), QStringList{"115120002"});
    QCOMPARE(rowsOf("報價明細", QStringLiteral("115120001")), 0);
    QCOMPARE(rowsOf("報價單", QStringLiteral("115120001")), 0);
    // The other quotation's print rows stay, so the delete goes by number and does not empty the
    // table.
    QCOMPARE(rowsOf("報價單", QStringLiteral("115120002")), 15);
}

void QuoteStoreTest::missingCustomerCannotBeRead() {
    // Inserted directly because SaveQuote refuses a code that has no customer.
    testsupport::insertRow(QStringLiteral("報價作業"), QStringList{"報價單號", "客戶代號"},
                           QStringList{"115120001", "NONE"});
    QVERIFY(!quotes::readQuote(QStringLiteral("115120001")));
    // The record order still counts the number although the record cannot be read, so a caller
    // that steps to the last key must be ready for readQuote to return nothing.
    QCOMPARE(db::lastKey(quotes::QuoteRecordOrder()), QStringLiteral("115120001"));
}

void QuoteStoreTest::quoteUnderMissingCustomer_data() {
    QTest::addColumn<QString>("change"); // what another station holds open while this one saves
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("code");
    QTest::newRow("new, its customer renamed meanwhile") << "rename" << false << "C1";
    QTest::newRow("edited, its customer renamed meanwhile") << "rename" << true << "C1";
    QTest::newRow("new, its customer deleted meanwhile") << "delete" << false << "C3";
    QTest::newRow("new, a code no customer ever had") << "" << false << "NOPE";
}

// A quotation is read with its customer: one saved under a code another station changed
// or deleted meanwhile (the save waits for that station), or one no customer ever had,
// would be stored and never found again. It is refused naming the code; nothing is written.
void QuoteStoreTest::quoteUnderMissingCustomer() {
    QFETCH(QString, change);
    QFETCH(bool, editing);
    QFETCH(QString, code);
    customer("C1", "甲");
    customer("C3", "丙"); // no documents: it can be deleted
    // Only an edit has a stored quotation to begin with. It also explains the use of C3 for the
    // delete: that customer must have no documents.
    const std::optional<Quote> loaded =
        editing ? std::optional(storeQuote(QStringLiteral("115120001"), code)) : std::nullopt;
    Quote q = loaded ? *loaded : quotes::NewQuote();
    q.客戶代號 = code;
    q.印件名稱 = QStringLiteral("型錄");
    const QStringList before = quotes::quoteNumbers();
    QString refusal;
    // A save that succeeds leaves refusal empty, and the comparison with the code below then
    // fails. Only the missing customer is caught here, so any other error is not taken for the
    // expected refusal.
    const auto save = [&] {
        try {
            // An edit passes its stored number and the loaded record; a new quotation passes its
            // proposal instead. The pointer refers to the optional above, which outlives the call.
            quotes::SaveQuote({q, loaded ? loaded->報價單號 : QString(), loaded ? QString() : q.報價單號,
                               loaded ? &*loaded : nullptr});
        } catch (const masters::CustomerMissing& e) {
            refusal = e.code();
        }
    };
    if (change.isEmpty()) {
        save();
    } else {
        // The first callable is the other station's change, held open while the second, the save,
        // runs here. The save therefore meets a customer that is there when it starts and gone
        // once the other station is done.
        const testsupport::HeldOpen held = testsupport::actWhileOtherHolds(
            [&] {
                if (change == u"delete") {
                    masters::DeleteCustomer(code);
                    return;
                }
                masters::Customer c;
                masters::ReadCustomer(code, c);
                // Saving under the old code with a new one inside is a rename: C1 becomes C9, and
                // the quotation in hand still says C1.
                c.客戶代號 = QStringLiteral("C9");
                masters::SaveCustomer(c, code);
            },
            save);
        QCOMPARE(held.heldFailure, QString());
        // The wait itself is asserted for PostgreSQL only; the refusal is expected on every
        // backend.
        if (testsupport::testBackend() == db::Backend::PostgreSQL) QVERIFY(held.waited);
    }
    QCOMPARE(refusal, code);
    QCOMPARE(quotes::quoteNumbers(), before);
    // The stored job name ends in the last two digits of the number, 型錄01, while the refused edit
    // said 型錄, so a partial write would be seen.
    if (loaded) QCOMPARE(quotes::readQuote(loaded->報價單號)->印件名稱, loaded->印件名稱);
    const QString codes = testsupport::codesNamingNoMasterMessage();
    QVERIFY2(codes.isEmpty(), qPrintable(codes));
}

void QuoteStoreTest::totals_data() {
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("total");
    // 5 percent of 1,010 is 50.5, which rounds to 51; the next row's 1,009 gives 50.45 and stays
    // at 50.
    QTest::newRow("half rounds up") << QList<double>{1000, 10} << 5.0 << 51.0 << 1061.0;
    QTest::newRow("below half") << QList<double>{1009} << 5.0 << 50.0 << 1059.0;
    QTest::newRow("no lines") << QList<double>{} << 5.0 << 0.0 << 0.0;
    QTest::newRow("rate 0") << QList<double>{1010} << 0.0 << 0.0 << 1010.0;
    // Halves round away from zero: -50.5 becomes -51, so a credit is the exact opposite of the
    // same charge.
    QTest::newRow("negative mirrors") << QList<double>{-1010} << 5.0 << -51.0 << -1061.0;
    // The sum is 199,999,998 and its tax 9,999,999.9, which rounds up to 10,000,000.
    QTest::newRow("large sum") << QList<double>{99999999, 99999999} << 5.0 << 10000000.0 << 209999998.0;
}

void QuoteStoreTest::totals() {
    QFETCH(QList<double>, amounts);
    QFETCH(double, rate);
    QFETCH(double, tax);
    QFETCH(double, total);
    QVector<quotes::QuoteLine> lines;
    double sum = 0;
    for (double a : amounts) {
        // Only the amount is filled, with quantity and price at 0. The subtotal must therefore add
        // the stored amounts and not multiply them out again.
        lines << quotes::QuoteLine{{}, {}, 0, {}, 0, a};
        sum += a;
    }
    const quotes::QuoteTotals t = quotes::TotalsFromLines(lines, rate);
    QCOMPARE(t.合計.toDouble(), sum);
    QCOMPARE(t.稅額.toDouble(), tax);
    QCOMPARE(t.總計.toDouble(), total);
    // A typed subtotal of the same amount gives the same tax.
    QCOMPARE(quotes::TotalsFromSubtotal(core::Exact(sum), rate).稅額.toDouble(), tax);
}

void QuoteStoreTest::lockedTotalsFollowLines_data() {
    QTest::addColumn<bool>("locked");
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("total");
    QTest::newRow("設定17 on: from the lines") << true << 1010.0 << 51.0 << 1061.0;
    QTest::newRow("設定17 off: as typed") << false << 999.0 << 50.0 << 1049.0;
}

void QuoteStoreTest::lockedTotalsFollowLines() {
    QFETCH(bool, locked);
    QFETCH(double, subtotal);
    QFETCH(double, tax);
    QFETCH(double, total);
    customer("C1", "甲", 5);
    Quote q;
    q.報價單號 = QStringLiteral("115120001");
    q.客戶代號 = QStringLiteral("C1");
    q.稅率 = 5;
    // The lines add up to 1,010 while the head below says 999. The two disagree on purpose, so the
    // result tells which of them the save believed.
    q.lines << quotes::QuoteLine{QStringLiteral("a"), {}, 1, {}, 1000, 1000}
            << quotes::QuoteLine{QStringLiteral("b"), {}, 1, {}, 10, 10};
    q.合計 = 999;
    q.稅額 = 50;
    q.總計 = 1049;
    SaveRequest r{q};
    // Locked, the save works the head out again: 1,010, tax 51, total 1,061. Unlocked, the typed
    // 999, 50 and 1,049 are stored untouched.
    r.totalsLocked = locked;
    const Quote stored = quotes::SaveQuote(r);
    QCOMPARE(stored.合計, subtotal);
    QCOMPARE(stored.稅額, tax);
    QCOMPARE(stored.總計, total);
}

void QuoteStoreTest::dealUnitPrice_data() {
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("price"); // empty: nothing changes
    QTest::addColumn<double>("total");
    // 1,000 / 3 is cut to 333.33, and three times that is 999.99, which rounds back to 1,000.
    QTest::newRow("thirds") << 1000.0 << 3.0 << "333.33" << 1000.0;
    QTest::newRow("whole") << 1000.0 << 4.0 << "250.00" << 1000.0;
    // 1,000 / 7 rounds up to 142.86, and seven times that is 1,000.02; the total is a whole number
    // again, 1,000.
    QTest::newRow("rounded price, total from it") << 1000.0 << 7.0 << "142.86" << 1000.0;
    // 0.125 rounds up to 0.13, and eight times that is 1.04, total 1.
    QTest::newRow("half cent up") << 1.0 << 8.0 << "0.13" << 1.0;
    // No price comes back when either figure is 0, which also keeps the division from a zero
    // quantity.
    QTest::newRow("zero quantity") << 1000.0 << 0.0 << "" << 0.0;
    QTest::newRow("zero subtotal") << 0.0 << 3.0 << "" << 0.0;
}

void QuoteStoreTest::dealUnitPrice() {
    QFETCH(double, subtotal);
    QFETCH(double, quantity);
    QFETCH(QString, price);
    QFETCH(double, total);
    const std::optional<QString> p = quotes::DealUnitPrice(subtotal, quantity);
    QCOMPARE(p.value_or(QString()), price);
    // The total is worked out from the rounded price, not from the subtotal. The rows without a
    // price skip this check, so their total column is only a filler.
    if (p) QCOMPARE(quotes::DealTotal(quantity, p->toDouble()).toDouble(), total);
}

void QuoteStoreTest::cellRules_data() {
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("decimals"); // how the window reads a number column's entry
    // A Chinese character counts as two bytes against a cell's limit, an ASCII letter as one.
    const QChar zi(0x5b57);
    QTest::newRow("description 31 bytes")
        << "內容" << QString(31, u'a') << QString(30, u'a') << "最多只可輸入30個字!" << -1;
    QTest::newRow("description 16 chinese")
        << "內容" << QString(16, zi) << QString(15, zi) << "最多只可輸入30個字!" << -1;
    // One letter and fifteen characters make 31 bytes. Cutting at 30 would halve the last
    // character, so it goes as a whole and 29 bytes stay.
    QTest::newRow("cut never splits") << "內容" << QStringLiteral("a") + QString(15, zi)
                                      << QStringLiteral("a") + QString(14, zi) << "最多只可輸入30個字!" << -1;
    QTest::newRow("unit two chinese") << "單位" << QString(2, zi) << QString(2, zi) << "" << -1;
    QTest::newRow("unit five bytes") << "單位" << QStringLiteral("a") + QString(2, zi)
                                     << QStringLiteral("a") + QString(1, zi) << "最多只可輸入4個字!" << -1;
    // The text comes back as typed; the rule only reports the number of decimals, and rounding is
    // left to the window.
    QTest::newRow("quantity to two decimals") << "數量"
                                              << "12.3456"
                                              << "12.3456"
                                              << "" << 2;
    // Nine characters against a limit of eight: the last digit falls away, giving 123456.7 and not
    // a rounded value.
    QTest::newRow("quantity nine chars cut, unformatted") << "數量"
                                                          << "123456.78"
                                                          << "123456.7"
                                                          << "最多只可輸入8個字!" << 2;
    QTest::newRow("unit price to three decimals") << "單價"
                                                  << "1.23456"
                                                  << "1.23456"
                                                  << "" << 3;
    QTest::newRow("amount whole") << "金額"
                                  << "15.5"
                                  << "15.5"
                                  << "" << 0;
    QTest::newRow("成品規格 as typed") << "規格"
                                       << " A4 "
                                       << " A4 "
                                       << "" << -1;
}

void QuoteStoreTest::cellRules() {
    QFETCH(QString, heading);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(QString, message);
    QFETCH(int, decimals);
    const quotes::CellResult r = quotes::CheckQuoteCell(heading, typed);
    QCOMPARE(r.text, cell);
    QCOMPARE(r.message, message);
    QCOMPARE(r.decimals, decimals);
    // The amount is rounded to a whole number after multiplying, so 15.25225 becomes 15.
    if (heading == u"數量" && message.isEmpty() && typed == u"12.3456")
        QCOMPARE(quotes::LineAmount(12.35, 1.235).toDouble(), 15.0); // 15.25225
}

// A description cut to its cell keeps what it keeps as typed: a byte-order mark in it is
// refused by the save naming the field, and nothing is stored.
void QuoteStoreTest::cutCellKeepsAByteOrderMark_data() {
    // The 30 is the byte limit of the description cell, the same one that cellRules checks.
    testsupport::addByteOrderMarkCuts(30);
}

void QuoteStoreTest::cutCellKeepsAByteOrderMark() {
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    customer("C1", "甲");
    // The cut is checked first, because the text that goes into the quotation below is the cut
    // one, not the typed one.
    const quotes::CellResult r = quotes::CheckQuoteCell(QStringLiteral("內容"), typed);
    QCOMPARE(r.text, cell);
    Quote q = quotes::NewQuote();
    q.客戶代號 = QStringLiteral("C1");
    // The faulty line comes second, after one that could be stored. If lines were written one by
    // one without being undone, the first would remain and the count at the end would be 1.
    q.lines << line(QStringLiteral("紙張"), 1, 1) << line(r.text, 1, 1);
    try {
        quotes::SaveQuote({q, {}, q.報價單號});
        QFAIL("stored");
    } catch (const db::Error& e) {
        QCOMPARE(e.text(), QStringLiteral("「內容」含有控制字元, 無法儲存!"));
    }
    QVERIFY(quotes::quoteNumbers().isEmpty());
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "報價明細")")).toInt(), 0);
}

void QuoteStoreTest::newQuoteHasNoRateAndDefaultRemark() {
    // The remark of a new quotation is read from this table, so the row has to be there before
    // NewQuote is called.
    testsupport::insertRow(QStringLiteral("備註預設值"), QStringList{"備註"}, QStringList{"本報價含運費"});
    const Quote q = quotes::NewQuote();
    QCOMPARE(q.報價單號, QStringLiteral("115120001"));
    QCOMPARE(q.報價日期, QStringLiteral("1151217"));
    QCOMPARE(q.成交, QStringLiteral("N"));
    // No customer has been chosen yet, and the rate comes from the customer.
    QCOMPARE(q.稅率, 0.0);
    QCOMPARE(q.備註, QStringLiteral("本報價含運費"));
}

void QuoteStoreTest::customerChangeRecomputesTax() {
    customer("C1", "甲", 5);
    customer("C2", "乙", 0);
    Quote q = quotes::NewQuote();
    // Set by hand without lines: changing the customer has to work the tax out from the subtotal
    // already in the head.
    q.合計 = 1010;
    // Found by short name here and by code further down; the lookup accepts both. At rate 5 the
    // subtotal of 1,010 gives 50.5, so tax 51 and total 1,061.
    q = quotes::WithCustomer(q, quotes::findCustomer(QStringLiteral("甲")));
    QCOMPARE(q.客戶代號, QStringLiteral("C1"));
    QCOMPARE(q.聯絡人, QStringLiteral("王先生"));
    QCOMPARE(q.稅率, 5.0);
    QCOMPARE(q.稅額, 51.0);
    QCOMPARE(q.總計, 1061.0);
    // The new customer's rate of 0 replaces the earlier 5, so the tax must drop to 0 and not keep
    // its old value.
    q = quotes::WithCustomer(q, quotes::findCustomer(QStringLiteral("C2")));
    QCOMPARE(q.稅額, 0.0);
    QCOMPARE(q.總計, 1010.0);
    // Nothing found: the customer fields empty and no rate.
    q = quotes::WithCustomer(q, quotes::findCustomer(QStringLiteral("無此")));
    QCOMPARE(q.客戶代號, QString());
    QCOMPARE(q.稅率, 0.0);
}

void QuoteStoreTest::query_data() {
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("deal");
    QTest::addColumn<QStringList>("found");
    // The condition number picks the field: 0 number, 1 customer name or code, 2 job, 3
    // specification, 4 won or not. Matches come with the highest number first.
    QTest::newRow("number contains month") << 0 << "11512"
                                           << "" << QStringList{"115120003", "115120002", "115120001"};
    QTest::newRow("number part") << 0 << "0002"
                                 << "" << QStringList{"115120002"};
    QTest::newRow("customer name contains") << 1 << "光"
                                            << "" << QStringList{"115120002"};
    QTest::newRow("customer code contains, any case") << 1 << "c1"
                                                      << "" << QStringList{"115120003", "115120001"};
    QTest::newRow("job contains") << 2 << "型錄0"
                                  << "" << QStringList{"115120003", "115120002", "115120001"};
    // As a wildcard it would match every job name; none contains the character itself, so nothing
    // is found.
    QTest::newRow("typed % is literal") << 2 << "%"
                                        << "" << QStringList{};
    QTest::newRow("成品規格 begins with") << 3 << "A4"
                                               << "" << QStringList{"115120003", "115120002", "115120001"};
    // The stored specification is "A4 彩色". This condition matches from the start only, so the
    // second word alone finds nothing.
    QTest::newRow("成品規格 not contained") << 3 << "彩色"
                                                 << "" << QStringList{};
    QTest::newRow("won") << 4 << ""
                         << "Y" << QStringList{"115120002"};
    QTest::newRow("not won") << 4 << ""
                             << "N" << QStringList{"115120003", "115120001"};
}

void QuoteStoreTest::query() {
    QFETCH(int, condition);
    QFETCH(QString, text);
    QFETCH(QString, deal);
    QFETCH(QStringList, found);
    customer("C1", "甲");
    customer("X2", "光華");
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"));
    storeQuote(QStringLiteral("115120002"), QStringLiteral("X2"), 2, QStringLiteral("1151210"),
               QStringLiteral("Y"));
    storeQuote(QStringLiteral("115120003"), QStringLiteral("C1"));
    // Its number and customer would match several conditions; only the date, before the start of
    // the range, keeps it out.
    storeQuote(QStringLiteral("115090001"), QStringLiteral("C1"), 1,
               QStringLiteral("1150901")); // out of the dates
    // Dated inside the range, so the lack of a customer row is the one thing that can keep it off
    // the list.
    testsupport::insertRow(QStringLiteral("報價作業"), QStringList{"報價單號", "客戶代號", "報價日期"},
                           QStringList{"115120009", "NONE", "1151217"}); // no customer row: never listed
    const db::ListRows rows =
        quotes::QueryQuotes({condition, text, QStringLiteral("1151001"), QStringLiteral("1151231"), deal});
    QCOMPARE(rows.columns,
             (QStringList{"報價單號", "報價日期", "客戶", "印件名稱", "合計", "稅額", "總計", "H報價單號"}));
    // Read from the last column, which repeats the number shown in the first.
    QCOMPARE(column(rows, 7), found);
    // The first row found has two lines at 1.5 in every case: 15 + 30 = 45.
    if (!found.isEmpty()) QCOMPARE(rows.rows[0][4].toString(), QStringLiteral("45"));
}

void QuoteStoreTest::printPadding_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("rows");
    // Rows are filled up to the next multiple of fifteen, with one page as the minimum: 0 gives
    // 15, and 16 gives 30.
    QTest::newRow("no lines: one empty page") << 0 << 15;
    QTest::newRow("3 lines") << 3 << 15;
    QTest::newRow("full page") << 15 << 15;
    QTest::newRow("overflowing page") << 16 << 30;
    QTest::newRow("two full pages") << 30 << 30;
}

void QuoteStoreTest::printPadding() {
    QFETCH(int, lines);
    QFETCH(int, rows);
    customer("C1", "甲");
    company();
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), lines);
    const db::ListRows r =
        quotes::PrepareQuotePrint({quotes::PrintChoice::Single, QStringLiteral("115120001")});
    QCOMPARE(r.rows.size(), rows);
    // The rows returned and those in the work table must agree in number.
    QCOMPARE(rowsOf("報價單", QStringLiteral("115120001")), rows);
    for (int i = 0; i < rows; ++i) {
        // The row number runs on through the filler rows and across pages, starting at 1. The
        // description is empty exactly from the first filler row, index `lines`, onward.
        QCOMPARE(r.rows[i][24].toInt(), i + 1);
        QCOMPARE(r.rows[i][13].toString().isEmpty(), i >= lines);
    }
}

void QuoteStoreTest::printColumnsAndOrder() {
    customer("C1", "甲", 5, QStringLiteral("甲乙丙有限公司"));
    company();
    // Stored before 0001, so that the order of the print rows cannot come from the order of entry.
    // Sixteen lines make it take two pages.
    storeQuote(QStringLiteral("115120002"), QStringLiteral("C1"), 16);
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 1);
    storeQuote(QStringLiteral("115120003"), QStringLiteral("C1"), 1);
    const db::ListRows r = quotes::PrepareQuotePrint(
        {quotes::PrintChoice::Range, {}, QStringLiteral("115120001"), QStringLiteral("115120002")});
    // Reports and tests read these rows by position, so a column that is moved or added in the
    // middle shifts the indexes used below.
    QCOMPARE(r.columns,
             (QStringList{"公司名稱", "公司地址", "電話",     "傳真",     "客戶全銜", "報價單號", "報價日期",
                          "印件名稱", "訂購數量", "成品規格", "成交單價", "聯絡電話", "傳真電話", "內容",
                          "規格",     "數量",     "單位",     "單價",     "金額",     "備註",     "合計",
                          "稅額",     "總計",     "聯絡人",   "序"}));
    // 15 rows for 0001 and 30 for 0002; 0003 lies past the end of the range. The second quotation
    // therefore starts at index 15.
    QCOMPARE(r.rows.size(), 45);
    QCOMPARE(r.rows[0][5].toString(), QStringLiteral("115120001"));
    QCOMPARE(r.rows[15][5].toString(), QStringLiteral("115120002"));
    QCOMPARE(r.rows[0][0].toString(), QStringLiteral("山河印刷"));
    QCOMPARE(r.rows[0][4].toString(), QStringLiteral("甲乙丙有限公司"));
    // Figures leave here without grouping or fixed decimals; the sheet's display formats are
    // applied later.
    QCOMPARE(r.rows[0][8].toString(), QStringLiteral("1000"));
    QCOMPARE(r.rows[0][15].toString(), QStringLiteral("10"));
    QCOMPARE(r.rows[0][17].toString(), QStringLiteral("1.5"));
    QCOMPARE(r.rows[0][18].toString(), QStringLiteral("15"));
    // A range whose ends are crossed finds nothing.
    QVERIFY(
        quotes::PrepareQuotePrint({quotes::PrintChoice::Range, {}, QStringLiteral("9"), QStringLiteral("1")})
            .rows.isEmpty());
}

void QuoteStoreTest::printWithoutCompanyFails() {
    customer("C1", "甲");
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"));
    // The company row is left out on purpose. Its name and address stand in every print row, so
    // preparing the print throws instead of giving an empty heading.
    QVERIFY_THROWS_EXCEPTION(db::Error, quotes::PrepareQuotePrint({quotes::PrintChoice::All}));
}

void QuoteStoreTest::printRowsPerStation() {
    customer("C1", "甲");
    company();
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 2);
    storeQuote(QStringLiteral("115120002"), QStringLiteral("C1"), 20);
    // This station prints first, so it has rows of its own that the two others could disturb.
    quotes::PrepareQuotePrint({quotes::PrintChoice::Single, QStringLiteral("115120001")});
    // Two stations print at the same moment: each sees its own rows only.
    const QStringList counts = testsupport::runTwoStations([](int which) {
        const QString n = which == 0 ? QStringLiteral("115120001") : QStringLiteral("115120002");
        QStringList seen;
        // Several rounds make it likelier that the two prints overlap. Each one also has to
        // replace the rows of the round before, or the row count would grow.
        for (int i = 0; i < 5; ++i) {
            const db::ListRows r = quotes::PrepareQuotePrint({quotes::PrintChoice::Single, n});
            QSet<QString> numbers;
            for (const QVariantList& row : r.rows)
                numbers << row[5].toString();
            // Distinct quotations, then rows: "1:15" means fifteen rows that all belong to one
            // number. A row from the other station would raise the first figure.
            seen << QStringLiteral("%1:%2").arg(numbers.size()).arg(r.rows.size());
        }
        // Equal rounds shrink to one entry, so a single differing round leaves an extra text and
        // fails the comparison.
        seen.removeDuplicates();
        return seen;
    });
    // 20 lines are padded to 30 rows.
    QCOMPARE(counts, (QStringList{"1:15", "1:30"}));
    // Counted in this station's own work table: its earlier print is still complete, and nothing
    // from the others has come in.
    QCOMPARE(rowsOf("報價單", QStringLiteral("115120001")), 15);
    QCOMPARE(rowsOf("報價單", QStringLiteral("115120002")), 0);
}

void QuoteStoreTest::lists_data() {
    QTest::addColumn<bool>("won");
    QTest::addColumn<QString>("dateFrom");
    QTest::addColumn<QString>("dateTo");
    QTest::addColumn<QString>("codeFrom");
    QTest::addColumn<QString>("codeTo");
    QTest::addColumn<QStringList>("found");
    // Both ends count: 0004 is dated on the last day and belongs to the last code.
    QTest::newRow("won in the month") << true << "1151201"
                                      << "1151231"
                                      << "C1"
                                      << "C2" << QStringList{"115120002", "115120004"};
    QTest::newRow("not won, ordered by number") << false << "1151201"
                                                << "1151231"
                                                << "C1"
                                                << "C2" << QStringList{"115120001", "115120003"};
    QTest::newRow("one customer") << false << "1151201"
                                  << "1151231"
                                  << "C2"
                                  << "C2" << QStringList{"115120003"};
    // An empty end leaves that side open, so the quotation of the following January is listed too.
    QTest::newRow("empty end date: to the end") << true << "1151201"
                                                << ""
                                                << "C1"
                                                << "" << QStringList{"115120002", "115120004", "116010001"};
    // With no start date, 0006 without a date is included, and with no codes so is 0005 under the
    // standard price list. The range from C1 to C2 leaves that one out.
    QTest::newRow("empty start: undated too")
        << false << ""
        << "1151231"
        << ""
        << "" << QStringList{"115120001", "115120003", "115120005", "115120006"};
}

void QuoteStoreTest::lists() {
    QFETCH(bool, won);
    QFETCH(QString, dateFrom);
    QFETCH(QString, dateTo);
    QFETCH(QString, codeFrom);
    QFETCH(QString, codeTo);
    QFETCH(QStringList, found);
    // "0000", the standard price list, is in every new database.
    customer("C1", "甲");
    customer("C2", "乙");
    // Stored out of number order, with won and not won mixed, so both the sorting and the split
    // have to come from the list itself.
    storeQuote(QStringLiteral("115120003"), QStringLiteral("C2"), 1, QStringLiteral("1151203"),
               QStringLiteral("N"));
    storeQuote(QStringLiteral("115120001"), QStringLiteral("C1"), 1, QStringLiteral("1151201"),
               QStringLiteral("N"));
    storeQuote(QStringLiteral("115120004"), QStringLiteral("C2"), 1, QStringLiteral("1151231"),
               QStringLiteral("Y"));
    storeQuote(QStringLiteral("115120002"), QStringLiteral("C1"), 1, QStringLiteral("1151202"),
               QStringLiteral("Y"));
    storeQuote(QStringLiteral("116010001"), QStringLiteral("C1"), 1, QStringLiteral("1160105"),
               QStringLiteral("Y"));
    storeQuote(QStringLiteral("115120005"), QStringLiteral("0000"), 1, QStringLiteral("1151205"),
               QStringLiteral("N"));
    storeQuote(QStringLiteral("115120006"), QStringLiteral("C1"), 1, QString(), QStringLiteral("N"));
    // An empty mark is neither won nor not won. The "not won" list must therefore look for its own
    // mark and not for everything that lacks the other.
    storeQuote(QStringLiteral("115120007"), QStringLiteral("C1"), 1, QStringLiteral("1151207"),
               QString()); // neither list
    const db::ListRows rows = quotes::QuoteListRows({won, dateFrom, dateTo, codeFrom, codeTo});
    QCOMPARE(column(rows, 0), found);
    // The customers offered for the range leave out "0000", although a quotation stands under it.
    QCOMPARE(column(quotes::QuoteListCustomers(), 0), (QStringList{"C1", "C2"}));
}

ZANTHE_TEST_CLASS(QuoteStoreTest)
#include "quote_store_test.moc"
