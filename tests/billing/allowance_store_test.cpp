// Allowance certificates: numbering by the PC's day, the save's checks in order, whole
// saves (renumbering, stale edits, rollback), the cell rules, the query list and the
// print rows the form reads.

#include "billing/allowance_store.h"
#include "byte_order_marks.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "db/numbering.h"
#include "master_changes.h"
#include "masters/customer_lock.h"
#include "masters/customer_store.h"
#include "masters/master_table.h"
#include "masters/vendor_store.h"
#include "receipt_fixtures.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

using billing::Certificate;
using billing::CertificateLine;
using testsupport::insertRow;

namespace {
const QDate kToday(2026, 12, 17); // ROC 1151217
// Must stay the ROC form of kToday (2026 - 1911 = 115, then month and day): the tests expect drawn
// numbers to begin with it.
const QString kStoreDay = QStringLiteral("1151217");

// The class word sets the mark of one of the three tax columns; any other word leaves all three
// blank. With quantity 1 the price equals the amount, and only "應稅" brings a tax: 100 gives 5.
CertificateLine line(const char* item, double amount, const char* cls = "應稅") {
    CertificateLine l;
    l.聯式 = QStringLiteral("3");
    l.品名 = QString::fromUtf8(item);
    l.數量 = 1;
    l.單價 = amount;
    l.金額 = amount;
    const QString c = QString::fromUtf8(cls);
    l.應稅 = c == u"應稅" ? QStringLiteral("V") : QString();
    l.零稅率 = c == u"零稅率" ? QStringLiteral("V") : QString();
    l.免稅 = c == u"免稅" ? QStringLiteral("V") : QString();
    l.稅額 = billing::CertificateLineTax(core::Exact(amount), l.應稅).toDouble();
    return l;
}

// Line i (from 0) has the amount 100 * (i + 1), so three lines make 100, 200 and 300, total 600,
// tax 30. An empty number asks the save to draw one.
Certificate certificate(const QString& number, int lines = 1) {
    Certificate c;
    c.流水單號 = number;
    c.日期 = kStoreDay;
    c.party[0] = {"S1", "賣方甲", "賣方甲股份有限公司", "台北市", "12345678"};
    c.party[1] = {"B1", "買方乙", "買方乙有限公司", "新北市", "87654321"};
    c.作業人員代號 = QStringLiteral("E1");
    c.作業人員 = QStringLiteral("王小明");
    for (int i = 0; i < lines; ++i)
        c.lines << line("紙張", 100 * (i + 1));
    return c;
}

// Used with the header table and the line table alike, as both carry 流水單號. The table name is
// quoted as an identifier because it cannot be bound; the number is bound.
int rows(const char* table, const QString& number) {
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM %1 WHERE "流水單號" = ?)")
                          .arg(db::ident(QString::fromUtf8(table))),
                      {number})
        .toInt();
}

// A header alone, written past saveCertificate: no lines, parties or totals, and the number is
// neither trimmed, upper-cased nor drawn. This lets a test place numbers the save itself would not
// give.
void storeRaw(const QString& number) {
    insertRow("折讓證明單資料", QStringList{"流水單號", "日期"}, QStringList{number, kStoreDay});
}
} // namespace

class AllowanceStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        // The numbers are drawn by this day, so it has to be set before a test saves.
        core::setTodayForTests(kToday);
        // The seller and buyer the certificates name.
        receiptfixtures::customer(QStringLiteral("S1"), QStringLiteral("賣方甲"));
        receiptfixtures::customer(QStringLiteral("B1"), QStringLiteral("買方乙"));
        // And the clerk who issues them.
        insertRow("業務資料", QStringList{"業務員代號", "業務員名稱"}, QStringList{"E1", "王小明"});
    }
    void cleanup() {
        // Puts the pinned day back, so that kToday does not reach beyond this test.
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }
    void numbering_data();
    void numbering();
    void typedNumberIsKeptAndCounts();
    void lastSerialOfTheDayThenRefusal();
    void duplicateTypedNumberWritesNothing();
    void concurrentNewCertificatesGetConsecutiveNumbers();
    void drawnNumberTakenMeanwhileIsDrawnAgain();
    void checksInOrder_data();
    void checksInOrder();
    void partyKeepsWhatWasGiven();
    void partiesMustBeThere_data();
    void partiesMustBeThere();
    void partiesFollowTheirMaster_data();
    void partiesFollowTheirMaster();
    void buyerChangedMeanwhile_data();
    void buyerChangedMeanwhile();
    void saveRecomputesTotalsAndKeepsLineOrder();
    void saveWithoutLines();
    void figuresRefused_data();
    void figuresRefused();
    void renumberInEditMovesHeaderAndLines();
    void renumberOntoTakenNumberRollsBackBoth();
    void staleEdit_data();
    void staleEdit();
    void deleteTakesTheLines();
    void navigationOrder();
    void cellRules_data();
    void cellRules();
    void cutNameKeepsAByteOrderMark_data();
    void cutNameKeepsAByteOrderMark();
    void lineTax_data();
    void lineTax();
    void customerAndStaffLookups();
    void query_data();
    void query();
    void printSlots_data();
    void printSlots();
    void printRenumbersGaps();
    void printRangeAndEmptyChoice();
    void twoStationsPrintTheirOwnRows();
};

void AllowanceStoreTest::numbering_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first of the day") << QStringList{} << kStoreDay + "001";
    QTest::newRow("after the day's highest")
        << QStringList{kStoreDay + "001", kStoreDay + "009"} << kStoreDay + "010";
    // Three digits are one serial: after 099 and 100 comes 101.
    QTest::newRow("past 099") << QStringList{kStoreDay + "099", kStoreDay + "100"} << kStoreDay + "101";
    QTest::newRow("other days ignored") << QStringList{"1151216999", "1151218005"} << kStoreDay + "001";
    // Only a tail of exactly three digits counts. Were "0077" read as 77, the next number would be
    // 078 instead of 005.
    QTest::newRow("typed tails that are no serial ignored")
        << QStringList{kStoreDay + "AB1", kStoreDay + "0077", kStoreDay + "004"} << kStoreDay + "005";
}

void AllowanceStoreTest::numbering() {
    QFETCH(QStringList, stored);
    QFETCH(QString, expected);
    for (const QString& n : stored)
        storeRaw(n);
    // A certificate dated yesterday saved today still takes today's prefix.
    Certificate c = certificate({});
    // The number follows the PC's day and the date stays as entered, so the two differ here.
    c.日期 = QStringLiteral("1151216");
    const Certificate saved = billing::saveCertificate(c);
    QCOMPARE(saved.流水單號, expected);
    QCOMPARE(saved.日期, QStringLiteral("1151216"));
    // The line must stand under the drawn number, which the certificate did not have when it was
    // handed in.
    QCOMPARE(rows("折讓證明單明細", expected), 1);
}

void AllowanceStoreTest::typedNumberIsKeptAndCounts() {
    // The blanks around a typed number are trimmed before it is stored; the next drawn number then
    // goes on from it, 050 to 051.
    const Certificate typed = billing::saveCertificate(certificate(" " + kStoreDay + "050 "));
    QCOMPARE(typed.流水單號, kStoreDay + "050");
    QCOMPARE(billing::saveCertificate(certificate({})).流水單號, kStoreDay + "051");
    // A typed number is upper-cased.
    QCOMPARE(billing::saveCertificate(certificate("ab12")).流水單號, QStringLiteral("AB12"));
}

// 998 is followed by 999, the last serial three digits can hold; the next save must throw instead
// of going on to a fourth digit.
void AllowanceStoreTest::lastSerialOfTheDayThenRefusal() {
    storeRaw(kStoreDay + "998");
    QCOMPARE(billing::saveCertificate(certificate({})).流水單號, kStoreDay + "999");
    try {
        billing::saveCertificate(certificate({}));
        QFAIL("a thousandth number of the day was given");
    } catch (const db::SerialOverflow& e) {
        QVERIFY2(e.text().contains(kStoreDay), qPrintable(e.text()));
    }
    // Two headers, the raw 998 and the saved 999, and one line, that of 999: the refused save left
    // neither a header nor a line.
    QCOMPARE(billing::certificateNumbers().size(), 2);
    QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "折讓證明單明細")").toInt(), 1);
}

void AllowanceStoreTest::duplicateTypedNumberWritesNothing() {
    billing::saveCertificate(certificate(kStoreDay + "001", 2));
    // The second certificate has three lines against the stored two, so the count below would show
    // 5 or 3 if any of its lines had been added or put in place of the old ones.
    const auto outcome =
        testsupport::tryWrite([] { billing::saveCertificate(certificate(kStoreDay + "001", 3)); });
    QVERIFY(outcome.duplicateKey);
    QCOMPARE(rows("折讓證明單明細", kStoreDay + "001"), 2);
}

void AllowanceStoreTest::concurrentNewCertificatesGetConsecutiveNumbers() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two writers at once: PostgreSQL");
    for (int round = 0; round < 5; ++round) {
        const QStringList got = testsupport::runTwoStations([](int) {
            // Each station sets the day for itself before it draws a number.
            core::setTodayForTests(kToday);
            return QStringList{billing::saveCertificate(certificate({}, 2)).流水單號};
        });
        QCOMPARE(got.size(), 2);
        // Which station comes first is left open; together they must have two neighbouring
        // numbers.
        QStringList sorted = got;
        sorted.sort();
        // Each round uses up two serials: round 0 gives 001 and 002, round 4 gives 009 and 010.
        const int first = round * 2 + 1;
        QCOMPARE(sorted, (QStringList{kStoreDay + QString::number(first).rightJustified(3, u'0'),
                                      kStoreDay + QString::number(first + 1).rightJustified(3, u'0')}));
    }
    // 5 rounds x 2 stations x 2 lines.
    QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "折讓證明單明細")").toInt(), 20);
}

void AllowanceStoreTest::drawnNumberTakenMeanwhileIsDrawnAgain() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL)
        QSKIP("a row another station has not committed yet: PostgreSQL");
    // Another station holds 001 uncommitted: this save draws 001 too, waits on the key,
    // fails on it once the other commits, and draws again.
    QSemaphore inserted;
    QAtomicInt done{0};
    // Taken on this thread, as it is this connection that the other station will watch for being
    // blocked.
    const int saving = testsupport::serverProcess();
    QThread* other = QThread::create([&] {
        {
            // The inner block ends the transaction before the thread closes its connection.
            db::Transaction tx;
            storeRaw(kStoreDay + "001");
            inserted.release();
            // The commit is held back until the save is really waiting on the key. The flag ends
            // the wait as well, so a save that returns without ever waiting does not leave this
            // thread hanging.
            testsupport::waitUntilBlocking(saving, [&] { return done.loadAcquire() == 1; });
            tx.commit();
        }
        db::closeConnection();
    });
    other->start();
    // Without this the save could run before 001 is inserted, draw it unopposed and never meet the
    // taken key.
    inserted.acquire();
    const Certificate saved = billing::saveCertificate(certificate({}, 2));
    done = 1;
    other->wait();
    delete other;
    QCOMPARE(saved.流水單號, kStoreDay + "002");
    // Both lines under 002 and none under 001: the failed first try left nothing behind.
    QCOMPARE(rows("折讓證明單明細", kStoreDay + "002"), 2);
    QCOMPARE(rows("折讓證明單明細", kStoreDay + "001"), 0);
}

void AllowanceStoreTest::checksInOrder_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QStringList>("change");   // field=value
    QTest::addColumn<QStringList>("expected"); // kind|message|title|field
    // The digit is the check's kind as a number: 0 and 1 refuse, 2 asks whether to go on.
    const QString stop = QStringLiteral("0|"), warn = QStringLiteral("1|"), ask = QStringLiteral("2|");
    QTest::newRow("complete") << false << QStringList{} << QStringList{};
    // The date is empty too, yet only the number is named: a refusal ends the list.
    QTest::newRow("edit without number")
        << true << QStringList{"流水單號=", "日期="}
        << QStringList{stop + "「流水單號」欄位不可為空白!|錯誤|txt流水單號"};
    QTest::newRow("new without number is fine") << false << QStringList{"流水單號="} << QStringList{};
    // An empty date and an empty clerk share one message, and both send the clerk's user to the
    // same box, txt作業人員代號.
    QTest::newRow("no date") << false << QStringList{"日期="}
                             << QStringList{stop +
                                            "「日期」、「開票人員」欄位不可為空白!|錯誤|txt作業人員代號"};
    QTest::newRow("no clerk") << false << QStringList{"作業人員代號="}
                              << QStringList{stop +
                                             "「日期」、「開票人員」欄位不可為空白!|錯誤|txt作業人員代號"};
    QTest::newRow("five digits") << false << QStringList{"日期=99010"}
                                 << QStringList{warn + "「日期」日期輸入錯誤!|錯誤|txt日期"};
    QTest::newRow("month 13") << false << QStringList{"日期=1041319"}
                              << QStringList{warn + "「日期」日期輸入錯誤!|錯誤|txt日期"};
    // Six digits are taken as a year below 100: 990101 passes and becomes 0990101. Five digits
    // cannot be read that way and are refused.
    QTest::newRow("six digits padded") << false << QStringList{"日期=990101"} << QStringList{};
    // A question does not end the checks, so both come, seller before buyer. Seven digits and nine
    // are both "not 8".
    QTest::newRow("both tax numbers short, seller first")
        << false << QStringList{"賣方統編=1234567", "買方統編=123456789"}
        << QStringList{ask + "賣方統一編號不是8碼,是否繼續?|詢問|txt統一編號(0)",
                       ask + "買方統一編號不是8碼,是否繼續?|詢問|txt統一編號(1)"};
    QTest::newRow("blank tax number not asked") << false << QStringList{"買方統編=   "} << QStringList{};
    // The seller's short number would bring a question, but the refused date comes first and ends
    // the list.
    QTest::newRow("date refusal before the questions")
        << false << QStringList{"日期=1041319", "賣方統編=1"}
        << QStringList{warn + "「日期」日期輸入錯誤!|錯誤|txt日期"};
}

void AllowanceStoreTest::checksInOrder() {
    QFETCH(bool, editing);
    QFETCH(QStringList, change);
    QFETCH(QStringList, expected);
    Certificate c = certificate(kStoreDay + "001");
    for (const QString& ch : change) {
        // Split at the first equals sign; everything after it is the value, and nothing after it
        // empties the field.
        const QString field = ch.section(u'=', 0, 0), value = ch.section(u'=', 1);
        if (field == u"流水單號") c.流水單號 = value;
        if (field == u"日期") c.日期 = value;
        if (field == u"作業人員代號") c.作業人員代號 = value;
        if (field == u"賣方統編") c.party[0].taxId = value;
        if (field == u"買方統編") c.party[1].taxId = value;
    }
    QStringList got;
    // PrepareCertificate also works on c itself, which is why the padded date can be read from c
    // below.
    for (const billing::CertificateCheck& k : billing::PrepareCertificate(c, editing))
        got << QStringLiteral("%1|%2|%3|%4").arg(int(k.kind)).arg(k.message, k.title, k.field);
    QCOMPARE(got, expected);
    if (change.contains(QStringLiteral("日期=990101"))) QCOMPARE(c.日期, QStringLiteral("0990101"));
}

// A code is kept as given (the window looked it up before, the save requires it); a party
// typed by hand without a code keeps what was typed.
void AllowanceStoreTest::partyKeepsWhatWasGiven() {
    Certificate c = certificate({});
    const billing::CertificateParty seller = c.party[0];
    c.party[1] = {QString(), QString(), "手打全銜", "手打地址", "11112222"};
    // The returned checks do not matter here; what counts is that the call leaves both parties as
    // they were, without filling them from the customer master.
    billing::PrepareCertificate(c, false);
    QCOMPARE(c.party[0], seller);
    QCOMPARE(c.party[1], (billing::CertificateParty{{}, {}, "手打全銜", "手打地址", "11112222"}));
}

// A seller or buyer is a customer, a vendor picked in the lookup, or typed by hand
// without a code; a code that names neither is refused, new or edited, and nothing moves.
void AllowanceStoreTest::partiesMustBeThere_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("seller");
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<QString>("missing");
    // Each case runs as a new certificate and as an edit. An empty `missing` means the save must
    // pass.
    for (const bool editing : {false, true}) {
        const char* how = editing ? "edited" : "new";
        QTest::addRow("%s, customers", how) << editing << "S1"
                                            << "B1"
                                            << "";
        QTest::addRow("%s, a vendor as the seller", how) << editing << "V1"
                                                         << "B1"
                                                         << "";
        QTest::addRow("%s, a buyer typed by hand", how) << editing << "S1"
                                                        << ""
                                                        << "";
        QTest::addRow("%s, an unknown seller", how) << editing << "NOPE"
                                                    << "B1"
                                                    << "NOPE";
        // The seller changes to V1 as well, which is valid. After the refusal an edited
        // certificate must still show S1, so half of an edit cannot have been stored.
        QTest::addRow("%s, an unknown buyer", how) << editing << "V1"
                                                   << "GONE"
                                                   << "GONE";
    }
}

void AllowanceStoreTest::partiesMustBeThere() {
    QFETCH(bool, editing);
    QFETCH(QString, seller);
    QFETCH(QString, buyer);
    QFETCH(QString, missing);
    // V1 is a code of the vendor master only, so it passes just if the save looks there as well as
    // among the customers.
    insertRow("廠商資料", QStringList{"廠商代號", "廠商簡稱"}, QStringList{"V1", "甲廠"});
    const QString number = kStoreDay + "001";
    const std::optional<Certificate> stored =
        editing ? std::optional(billing::saveCertificate(certificate(number))) : std::nullopt;
    // Built anew with the same number; for an edit, the stored state goes to the save beside it.
    Certificate c = certificate(number);
    c.party[0].code = seller;
    c.party[1].code = buyer;
    try {
        // The second argument is the certificate as it was loaded; null makes the save a new one.
        billing::saveCertificate(c, stored ? &*stored : nullptr);
        QVERIFY2(missing.isEmpty(), "saved under a code that names no one");
    } catch (const masters::CustomerMissing& e) {
        QCOMPARE(e.code(), missing);
        QVERIFY2(e.message().contains(QStringLiteral("折讓單沒有儲存")), qPrintable(e.message()));
    }
    const std::optional<Certificate> now = billing::readCertificate(number);
    // A refused new certificate is not there at all; a refused edit leaves the stored one with its
    // old S1 and B1.
    QCOMPARE(now.has_value(), editing || missing.isEmpty());
    if (now) QCOMPARE(now->party[0].code, missing.isEmpty() ? seller : QStringLiteral("S1"));
    if (now) QCOMPARE(now->party[1].code, missing.isEmpty() ? buyer : QStringLiteral("B1"));
}

namespace {

// A vendor as the lookup offers it, with what its master's save needs.
void vendor(const QString& code, const QString& name) {
    insertRow("廠商資料", QStringList{"廠商代號", "廠商簡稱", "廠商全銜"},
              QStringList{code, name, name + QStringLiteral("有限公司")});
}

// Another station's change of a customer's or vendor's code, or its delete.
void changeParty(bool isVendor, const QString& code, const QString& newCode) {
    if (isVendor) return testsupport::changeMasterCode(masters::vendorMaster(), code, newCode);
    // For a customer, an empty new code stands for the delete. For a vendor it is handed on to
    // changeMasterCode.
    if (newCode.isEmpty()) return masters::DeleteCustomer(code);
    masters::Customer c;
    masters::ReadCustomer(code, c);
    c.客戶代號 = newCode;
    // The second argument is the old code, under which the record was read; c already carries the
    // new one.
    masters::SaveCustomer(c, code);
}

} // namespace

void AllowanceStoreTest::partiesFollowTheirMaster_data() {
    QTest::addColumn<bool>("isVendor");
    QTest::addColumn<int>("side"); // 0 seller, 1 buyer
    for (const bool isVendor : {false, true})
        for (const int side : {0, 1})
            QTest::addRow("%s as the %s", isVendor ? "a vendor" : "a customer", side ? "buyer" : "seller")
                << isVendor << side;
}

// A party's code change reaches the certificate, seller and buyer alike, whether the party
// is a customer or a vendor; its delete is refused while a certificate names it.
void AllowanceStoreTest::partiesFollowTheirMaster() {
    QFETCH(bool, isVendor);
    QFETCH(int, side);
    vendor(QStringLiteral("V1"), QStringLiteral("甲廠"));
    const QString code = isVendor ? QStringLiteral("V1") : QStringLiteral("B1");
    Certificate c = certificate(kStoreDay + "001");
    c.party[side].code = code;
    // The other side is S1, so the tried code stands on one side only, even when B1 or V1 is the
    // seller.
    c.party[1 - side].code = QStringLiteral("S1");
    billing::saveCertificate(c);
    // The delete is tried before the change of code, while the certificate names the party by the
    // code asked for.
    try {
        changeParty(isVendor, code, {});
        QFAIL("a party a certificate names was deleted");
    } catch (const db::Error& e) {
        QVERIFY2(e.text().startsWith(QStringLiteral("『折讓證明單』中")), qPrintable(e.text()));
    }
    // B1 becomes B19 and V1 becomes V19; both are free.
    changeParty(isVendor, code, code + u'9');
    const Certificate now = *billing::readCertificate(kStoreDay + "001");
    QCOMPARE(now.party[side].code, code + u'9');
    QCOMPARE(now.party[side].shortName, c.party[side].shortName); // the copies stay as entered
    QCOMPARE(now.party[1 - side].code, c.party[1 - side].code);
    // Empty when no stored code is left without its master record, so this also covers codes
    // beyond the two compared above.
    const QString codes = testsupport::codesNamingNoMasterMessage();
    QVERIFY2(codes.isEmpty(), qPrintable(codes));
}

void AllowanceStoreTest::buyerChangedMeanwhile_data() {
    QTest::addColumn<bool>("isVendor");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("newCode"); // empty: deleted
    QTest::addColumn<bool>("editing");
    QTest::newRow("a renamed customer") << false << "B1"
                                        << "B9" << false;
    QTest::newRow("a renamed customer, edited") << false << "B1"
                                                << "B9" << true;
    QTest::newRow("a renamed vendor") << true << "V1"
                                      << "V9" << false;
    QTest::newRow("a renamed vendor, edited") << true << "V1"
                                              << "V9" << true;
    // The deletes are tried with new certificates only: a party that a stored certificate names
    // cannot be deleted, so the other station's act would itself be refused.
    QTest::newRow("a deleted customer") << false << "B3"
                                        << "" << false;
    QTest::newRow("a deleted vendor") << true << "V3"
                                      << "" << false;
}

// Station B changes or deletes the buyer and holds its transaction open while station A
// saves a certificate naming the buyer by its old code: A waits for B, then is refused
// naming the code, and nothing stands under a code nobody has.
void AllowanceStoreTest::buyerChangedMeanwhile() {
    QFETCH(bool, isVendor);
    QFETCH(QString, code);
    QFETCH(QString, newCode);
    QFETCH(bool, editing);
    vendor(QStringLiteral("V1"), QStringLiteral("甲廠"));
    vendor(QStringLiteral("V3"), QStringLiteral("丙廠")); // no certificate: it can be deleted
    receiptfixtures::customer(QStringLiteral("B3"), QStringLiteral("買方丙"));
    const QString number = kStoreDay + "001";
    Certificate c = certificate(number);
    c.party[1].code = code;
    // An edit starts from a certificate stored under the old code, so the other station's rename
    // changes that certificate too.
    const std::optional<Certificate> stored =
        editing ? std::optional(billing::saveCertificate(c)) : std::nullopt;
    // One more line than stored, so that an edit that got through would show as two lines.
    if (stored) c.lines << line("紙張", 50);
    QString refusal;
    // The first function runs on the other station and is held uncommitted; the second is the save
    // that meets it.
    const testsupport::HeldOpen held =
        testsupport::actWhileOtherHolds([&] { changeParty(isVendor, code, newCode); },
                                        [&] {
                                            try {
                                                // Only the refusal for a code without a master is
                                                // caught. In an edit the rename has changed the
                                                // stored certificate as well, yet the code must be
                                                // what the save names, not the changed record.
                                                billing::saveCertificate(c, stored ? &*stored : nullptr);
                                            } catch (const masters::CustomerMissing& e) {
                                                refusal = e.code();
                                            }
                                        });
    QCOMPARE(held.heldFailure, QString());
    // The wait itself is checked on PostgreSQL alone; the outcome must be the same on each
    // backend.
    if (testsupport::testBackend() == db::Backend::PostgreSQL) QVERIFY(held.waited);
    QCOMPARE(refusal, code);
    const std::optional<Certificate> now = billing::readCertificate(number);
    QCOMPARE(now.has_value(), editing);
    if (now) QCOMPARE(now->lines.size(), 1);
    // The stored certificate followed the rename, so it shows the new code although the save was
    // refused.
    if (now) QCOMPARE(now->party[1].code, newCode);
    const QString codes = testsupport::codesNamingNoMasterMessage();
    QVERIFY2(codes.isEmpty(), qPrintable(codes));
}

void AllowanceStoreTest::saveRecomputesTotalsAndKeepsLineOrder() {
    Certificate c = certificate({}, 3);
    // An exempt line in the middle: it adds to the total but not to the tax, and its place shows
    // whether the order is kept.
    c.lines[1] = line("免稅品", 1234.5, "免稅");
    c.合計 = 999999; // what the boxes showed does not count
    const Certificate saved = billing::saveCertificate(c);
    // Tax is worked out line by line: 5 for 100, 0 for the exempt 1234.5 and 15 for 300. The total
    // is 1634.5.
    QCOMPARE(saved.合計, 100 + 1234.5 + 300);
    QCOMPARE(saved.稅額合計, 5.0 + 0 + 15);
    QCOMPARE(saved.lines.size(), 3);
    QCOMPARE(saved.lines[1].品名, QStringLiteral("免稅品"));
    QCOMPARE(saved.lines[1].免稅, QStringLiteral("V"));
    QCOMPARE(saved.party, c.party);
    // The lines are numbered from 1 without gaps, so three lines end at 3.
    QCOMPARE(db::scalar(R"(SELECT MAX("序") FROM "折讓證明單明細")").toInt(), 3);
}

// Having no lines is no ground for refusal: the header is stored with a total of 0.
void AllowanceStoreTest::saveWithoutLines() {
    const Certificate saved = billing::saveCertificate(certificate({}, 0));
    QCOMPARE(saved.lines.size(), 0);
    QCOMPARE(saved.合計, 0.0);
    QVERIFY(billing::readCertificate(saved.流水單號));
}

// The figure cells take digits (a point for the price): a figure below zero or not a
// finite number stores nothing, new or edited.
void AllowanceStoreTest::figuresRefused_data() {
    QTest::addColumn<QString>("figure");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("message");
    // The bad figure goes into lines[1], and the message counts lines from 1, hence "第 2 列".
    // Figures below zero and figures that are no finite number have different messages.
    QTest::newRow("negative amount") << "金額" << -100.0 << "「第 2 列的金額」不可為負數, 無法儲存!";
    QTest::newRow("negative quantity") << "數量" << -1.0 << "「第 2 列的數量」不可為負數, 無法儲存!";
    QTest::newRow("price nan") << "單價" << qQNaN() << "「第 2 列的單價」不是正確的金額, 無法儲存!";
    QTest::newRow("tax infinite") << "營業稅額" << qInf() << "「第 2 列的營業稅額」不是正確的金額, 無法儲存!";
}

void AllowanceStoreTest::figuresRefused() {
    QFETCH(QString, figure);
    QFETCH(double, value);
    QFETCH(QString, message);
    const Certificate loaded = billing::saveCertificate(certificate(kStoreDay + "001", 2));
    for (const bool editing : {false, true}) {
        Certificate c = editing ? loaded : certificate(kStoreDay + "002", 2);
        // The non-const access gives c its own copy of the lines, so writing the bad figure does
        // not touch `loaded`, which is compared at the end.
        CertificateLine& l = c.lines[1];
        // The pointers stand in the same order as the names below; the index of the one picks the
        // other.
        double* figures[] = {&l.數量, &l.單價, &l.金額, &l.稅額};
        const QStringList names{"數量", "單價", "金額", "營業稅額"};
        *figures[names.indexOf(figure)] = value;
        try {
            billing::saveCertificate(c, editing ? &loaded : nullptr);
            QFAIL("the certificate was saved");
        } catch (const core::AmountRefused& e) {
            QCOMPARE(e.message(), message);
        }
    }
    // Neither round may store anything: no header under 002, and 001 still equal in all its fields
    // to what was first saved.
    QCOMPARE(rows("折讓證明單資料", kStoreDay + "002"), 0);
    QCOMPARE(*billing::readCertificate(kStoreDay + "001"), loaded);
}

void AllowanceStoreTest::renumberInEditMovesHeaderAndLines() {
    const Certificate loaded = billing::saveCertificate(certificate(kStoreDay + "001", 3));
    Certificate edited = loaded;
    edited.流水單號 = kStoreDay + "500";
    edited.lines.removeAt(0);
    // `loaded` still holds the old number, by which the save finds the record to move; `edited`
    // holds the new one.
    const Certificate saved = billing::saveCertificate(edited, &loaded);
    QCOMPARE(saved.流水單號, kStoreDay + "500");
    QVERIFY(!billing::readCertificate(kStoreDay + "001"));
    QCOMPARE(rows("折讓證明單明細", kStoreDay + "001"), 0);
    QCOMPARE(rows("折讓證明單明細", kStoreDay + "500"), 2);
    // The total is worked out again from the lines that are left: 200 + 300.
    QCOMPARE(saved.合計, 500.0);
}

void AllowanceStoreTest::renumberOntoTakenNumberRollsBackBoth() {
    const Certificate a = billing::saveCertificate(certificate(kStoreDay + "001", 2));
    billing::saveCertificate(certificate(kStoreDay + "002", 1));
    Certificate edited = a;
    edited.流水單號 = kStoreDay + "002";
    // The lines are cleared as well, so a save that dropped them before it met the taken number
    // would show in the comparison with `a`.
    edited.lines.clear();
    const auto outcome = testsupport::tryWrite([&] { billing::saveCertificate(edited, &a); });
    QVERIFY(outcome.duplicateKey);
    QCOMPARE(billing::readCertificate(kStoreDay + "001"), std::optional<Certificate>(a));
    QCOMPARE(rows("折讓證明單明細", kStoreDay + "002"), 1);
}

// Both ways an edit can be out of date, each with its own message: the record is gone, or it is
// there but changed.
void AllowanceStoreTest::staleEdit_data() {
    QTest::addColumn<bool>("deleted");
    QTest::newRow("deleted by another station") << true;
    QTest::newRow("changed by another station") << false;
}

void AllowanceStoreTest::staleEdit() {
    QFETCH(bool, deleted);
    const Certificate loaded = billing::saveCertificate(certificate(kStoreDay + "001", 2));
    // The other station acts on the same loaded state and comes first, so its own save or delete
    // passes.
    const QString failure = testsupport::onOtherStation([&] {
        if (deleted) {
            billing::deleteCertificate(kStoreDay + "001");
        } else {
            Certificate other = loaded;
            other.lines[0].品名 = QStringLiteral("別人改的");
            billing::saveCertificate(other, &loaded);
        }
    });
    QCOMPARE(failure, QString());
    Certificate mine = loaded;
    // An edit without lines: had it been written over the other station's, the count below would
    // be 0 instead of 2.
    mine.lines.clear();
    try {
        billing::saveCertificate(mine, &loaded);
        QFAIL("a stale edit was written");
    } catch (const db::StaleRecord& e) {
        QCOMPARE(e.message(),
                 deleted ? billing::CertificateGoneMessage() : db::StaleRecord::changedMessage());
    }
    QCOMPARE(rows("折讓證明單明細", kStoreDay + "001"), deleted ? 0 : 2);
    QCOMPARE(rows("折讓證明單資料", kStoreDay + "001"), deleted ? 0 : 1);
}

void AllowanceStoreTest::deleteTakesTheLines() {
    billing::saveCertificate(certificate(kStoreDay + "001", 3));
    billing::saveCertificate(certificate(kStoreDay + "002", 2));
    // The lines go with their header, and only those of that number.
    billing::deleteCertificate(kStoreDay + "001");
    QCOMPARE(rows("折讓證明單明細", kStoreDay + "001"), 0);
    QCOMPARE(rows("折讓證明單明細", kStoreDay + "002"), 2);
    QCOMPARE(billing::certificateNumbers(), QStringList{kStoreDay + "002"});
}

void AllowanceStoreTest::navigationOrder() {
    // With no certificates stored the last key is an empty text, not an error.
    QCOMPARE(db::lastKey(billing::CertificateRecordOrder()), QString());
    // Stored out of order, so that the sorted list cannot come from the order of entry.
    for (const char* n : {"1151217002", "1151216009", "1151217010"})
        storeRaw(QString::fromUtf8(n));
    QCOMPARE(billing::certificateNumbers(), (QStringList{"1151216009", "1151217002", "1151217010"}));
    QCOMPARE(db::lastKey(billing::CertificateRecordOrder()), QStringLiteral("1151217010"));
    // A header without lines or totals reads back empty.
    const auto c = billing::readCertificate(QStringLiteral("1151216009"));
    QVERIFY(c);
    QCOMPARE(c->合計, 0.0);
    QVERIFY(c->lines.isEmpty());
}

void AllowanceStoreTest::cellRules_data() {
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("refused"); // the cell keeps nothing of it, the clerk stays in it
    QTest::newRow("聯式 fits") << "聯式"
                               << "3"
                               << "3"
                               << "" << false;
    // A code or a number cut would be another one.
    QTest::newRow("年 too long") << "年"
                                 << "1150"
                                 << "1150"
                                 << "最多只可輸入3個字元!" << true;
    QTest::newRow("月 too long") << "月"
                                 << "123"
                                 << "123"
                                 << "最多只可輸入2個字元!" << true;
    QTest::newRow("號碼 nine") << "號碼"
                               << "123456789"
                               << "123456789"
                               << "最多只可輸入8個字!" << true;
    // The limit of 20 counts a Chinese character as two, so ten fit and the eleventh is cut. A
    // shortened name is still a name, so the cell keeps it and only tells the clerk, unlike the
    // codes above.
    QTest::newRow("品名 eleven Chinese cut") << "品名"
                                             << "一二三四五六七八九十甲"
                                             << "一二三四五六七八九十"
                                             << "最多只可輸入20個字元!" << false;
    QTest::newRow("品名 twenty bytes") << "品名"
                                       << "一二三四五六七八九十"
                                       << "一二三四五六七八九十"
                                       << "" << false;
    // Quantities are whole, and a half rounds away from zero.
    QTest::newRow("數量 rounded whole") << "數量"
                                        << "2.5"
                                        << "3"
                                        << "" << false;
    // Blanks around the number and the grouping comma are taken out before it is read.
    QTest::newRow("數量 grouped") << "數量"
                                  << " 1,200 "
                                  << "1200"
                                  << "" << false;
    QTest::newRow("單價 two places") << "單價"
                                     << "12.346"
                                     << "12.35"
                                     << "" << false;
    // As a binary double 1.005 lies slightly below the half and would round to 1.00. Expecting
    // 1.01 holds the rule to the decimal digits as typed.
    QTest::newRow("單價 half away") << "單價"
                                    << "1.005"
                                    << "1.01"
                                    << "" << false;
    // The row in the message is the third argument that cellRules passes, 2.
    const QString notANumber = QStringLiteral("「第 2 列的單價」不是正確的數字, 無法儲存!");
    QTest::newRow("單價 two points") << "單價"
                                     << "1.2.3"
                                     << "1.2.3" << notANumber << true;
    QTest::newRow("單價 letters after digits") << "單價"
                                               << "12abc"
                                               << "12abc" << notANumber << true;
    // A double parser would read this as 100000; the cell takes digits and a point only.
    QTest::newRow("單價 exponent") << "單價"
                                   << "1e5"
                                   << "1e5" << notANumber << true;
    // An empty figure cell becomes an explicit 0 and is not refused.
    QTest::newRow("金額 empty is 0") << "金額"
                                     << ""
                                     << "0"
                                     << "" << false;
    // Eleven digits against ten. A figure is refused whole, never cut, since the digits left would
    // be a different amount.
    QTest::newRow("營業稅額 too long") << "營業稅額"
                                       << "12345678901"
                                       << "12345678901"
                                       << "最多只可輸入10個字元!" << true;
    // A heading without a rule hands the text back as it came.
    QTest::newRow("other column untouched") << "應稅"
                                            << "V"
                                            << "V"
                                            << "" << false;
}

void AllowanceStoreTest::cellRules() {
    QFETCH(QString, heading);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, refused);
    // One call gives all three results: the text for the cell, the message to show and whether the
    // clerk must stay in the cell.
    const billing::CertificateCellResult r = billing::CheckCertificateCell(heading, typed, 2);
    QCOMPARE(r.text, text);
    QCOMPARE(r.message, message);
    QCOMPARE(r.refused, refused);
}

// A name cut to its cell keeps what it keeps as typed: a byte-order mark in it is refused by the
// save naming the field, and nothing is stored.
void AllowanceStoreTest::cutNameKeepsAByteOrderMark_data() {
    // Adds the rows with the typed name and the cell text expected of it, for a cell 20 wide.
    testsupport::addByteOrderMarkCuts(20);
}

void AllowanceStoreTest::cutNameKeepsAByteOrderMark() {
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    const billing::CertificateCellResult r = billing::CheckCertificateCell(QStringLiteral("品名"), typed, 2);
    QCOMPARE(r.text, cell);
    // The cell check lets the mark through; it is the save that refuses it, so the two must be
    // tried one after the other.
    QVERIFY(!r.refused);
    Certificate c = certificate({}, 2);
    c.lines[1].品名 = r.text;
    try {
        billing::saveCertificate(c);
        QFAIL("stored");
    } catch (const db::Error& e) {
        QCOMPARE(e.text(), QStringLiteral("「品名」含有控制字元, 無法儲存!"));
    }
    // The bad name is on the second line, and still neither the header nor the first line may be
    // left behind.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "折讓證明單資料")")).toInt(), 0);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "折讓證明單明細")")).toInt(), 0);
}

void AllowanceStoreTest::lineTax_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("taxable");
    QTest::addColumn<double>("tax");
    // The tax is 5% rounded to a whole figure, halves away from zero: 0.5 gives 1, 0.45 gives 0,
    // 1.8525 gives 2 and -1.5 gives -2. Without the mark it is 0.
    QTest::newRow("10 taxed: half away") << 10.0 << "V" << 1.0;
    QTest::newRow("9 taxed") << 9.0 << "V" << 0.0;
    QTest::newRow("37.05 taxed") << 37.05 << "V" << 2.0;
    QTest::newRow("-30 taxed mirrors") << -30.0 << "V" << -2.0;
    QTest::newRow("not taxed") << 1000.0 << "" << 0.0;
}

void AllowanceStoreTest::lineTax() {
    QFETCH(double, amount);
    QFETCH(QString, taxable);
    QFETCH(double, tax);
    QCOMPARE(billing::CertificateLineTax(core::Exact(amount), taxable).toDouble(), tax);
}

void AllowanceStoreTest::customerAndStaffLookups() {
    insertRow(
        "客戶資料",
        QStringList{"客戶代號", "客戶簡稱", "客戶全銜", "電話1", "統一編號", "郵遞區號", "通訊地址"},
        QStringList{"C01", "甲印刷", "甲印刷有限公司", "02-1234", "12345678", "100", "台北市中正路1號"});
    // A clerk with a leaving date is still found by the lookup below, so older certificates can
    // name them.
    insertRow("業務資料", QStringList{"業務員代號", "業務員名稱", "離職日期"},
              QStringList{"E9", "離職者", "1100101"});
    const QStringList byName = billing::LookupCustomer(QStringLiteral("甲印刷"));
    QCOMPARE(byName.value(0), QStringLiteral("C01"));
    // The address is the postal code, a blank and the street.
    QCOMPARE(billing::partyFromRow(byName), (billing::CertificateParty{"C01", "甲印刷", "甲印刷有限公司",
                                                                       "100 台北市中正路1號", "12345678"}));
    // The name must match whole; a part of it finds nothing.
    QVERIFY(billing::LookupCustomer(QStringLiteral("甲")).isEmpty());
    QCOMPARE(billing::LookupStaff(QStringLiteral("離職者")), (QStringList{"E9", "離職者"}));
    // Without a postal code the address starts right away, with no blank before it.
    QCOMPARE(billing::partyFromRow({"V1", "廠", "", "", "", "", "地址"}).address, QStringLiteral("地址"));
}

void AllowanceStoreTest::query_data() {
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected"); // 流水單號/品名 per row
    // The condition numbers below pick the field searched: 0 the number, 1 the buyer, 2 the
    // seller, 3 the item.
    const QString a = kStoreDay + "001", b = kStoreDay + "002";
    QTest::newRow("number contains, newest first")
        << 0 << "00"
        << "1151201"
        << "1151231" << QStringList{b + "/膠片", a + "/紙張", a + "/百分之50_折"};
    QTest::newRow("buyer by short name") << 1 << "丙"
                                         << ""
                                         << "1151231" << QStringList{b + "/膠片"};
    // The buyer is found by code as well as by short name, and b1 matches B1.
    QTest::newRow("buyer by code, any case") << 1 << "b1"
                                             << ""
                                             << "1151231" << QStringList{a + "/紙張", a + "/百分之50_折"};
    QTest::newRow("seller") << 2 << "賣方甲"
                            << ""
                            << "1151231" << QStringList{b + "/膠片", a + "/紙張", a + "/百分之50_折"};
    QTest::newRow("item: % and _ literal") << 3 << "50_"
                                           << ""
                                           << "1151231" << QStringList{a + "/百分之50_折"};
    // No item contains a percent sign, so nothing is listed; taken as a pattern it would match all
    // lines. An empty start date, as here, sets no lower bound.
    QTest::newRow("item: % matches only itself") << 3 << "%"
                                                 << ""
                                                 << "1151231" << QStringList{};
    // The certificates are dated 1151217, one day before the range begins.
    QTest::newRow("date range excludes") << 0 << ""
                                         << "1151218"
                                         << "1151231" << QStringList{};
    // An empty end date is not "no limit", unlike an empty start date.
    QTest::newRow("empty end date lists nothing") << 0 << ""
                                                  << ""
                                                  << "" << QStringList{};
}

void AllowanceStoreTest::query() {
    QFETCH(int, condition);
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    Certificate a = certificate(kStoreDay + "001", 2);
    a.lines[1].品名 = QStringLiteral("百分之50_折");
    billing::saveCertificate(a);
    Certificate b = certificate(kStoreDay + "002", 1);
    b.lines[0].品名 = QStringLiteral("膠片");
    b.party[1] = {"B2", "丙公司", "", "", ""};
    // The buyer must exist before the save below, which would otherwise refuse code B2.
    receiptfixtures::customer(QStringLiteral("B2"), QStringLiteral("丙公司"));
    billing::saveCertificate(b);
    billing::saveCertificate(certificate(kStoreDay + "003", 0)); // no lines: never listed
    const db::ListRows r = billing::queryCertificateLines(condition, text, from, to);
    QCOMPARE(r.columns, (QStringList{"流水單號", "日期", "賣方", "買方", "聯式", "年", "月", "日", "品名",
                                     "金額", "營業稅", "應稅", "零稅率", "免稅", "H單號"}));
    QStringList got;
    for (const QVariantList& row : r.rows)
        got << row[14].toString() + "/" + row[8].toString();
    // Both lists are sorted, so the order of lines within a certificate is not checked here. That
    // the newest comes first is checked separately: after the sort the last expected entry has the
    // highest number, which the first row must carry.
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);
    if (!r.rows.isEmpty()) QCOMPARE(r.rows.first()[14].toString(), expected.last().section(u'/', 0, 0));
}

void AllowanceStoreTest::printSlots_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("slotCount");
    // Slots come in fives, the rows of one form: none still gives 5 and six give 10.
    QTest::newRow("none") << 0 << 5;
    QTest::newRow("three") << 3 << 5;
    QTest::newRow("five") << 5 << 5;
    QTest::newRow("six (stored elsewhere)") << 6 << 10;
}

void AllowanceStoreTest::printSlots() {
    QFETCH(int, lines);
    QFETCH(int, slotCount);
    // Rows are written past the save, so that a count of six can be tried.
    storeRaw(kStoreDay + "001");
    const QStringList cols{"聯式", "品名", "數量", "金額", "應稅", "流水單號", "序"};
    for (int i = 1; i <= lines; ++i)
        insertRow("折讓證明單明細", cols,
                  QVariantList{"3", QStringLiteral("品%1").arg(i), 2, 10 * i, "V", kStoreDay + "001", i});
    // The fill returns the number of slots it wrote, blank ones included.
    QCOMPARE(billing::fillCertificatePrintRows({"-8", kStoreDay + "001"}), slotCount);
    const billing::CertificatePrintQuery pq = billing::certificatePrintQuery({"-8", kStoreDay + "001"});
    QSqlQuery q = db::exec(pq.sql, pq.args);
    int n = 0;
    while (q.next()) {
        ++n;
        // The second column counts the slots from 1 without gaps, and the rows come in that order.
        QCOMPARE(q.value(1).toInt(), n);
        QCOMPARE(q.value(0).toString(), kStoreDay + "001");
        QCOMPARE(q.value(16).toString(), kStoreDay); // the header's 日期 beside every slot
        if (n <= lines) {
            QCOMPARE(q.value(8).toString(), QStringLiteral("品%1").arg(n));
            QCOMPARE(q.value(11).toDouble(), 10.0 * n);
        } else {
            QCOMPARE(q.value(8).toString(), QString());
            QCOMPARE(q.value(2).toString(), QString());
            // A blank slot holds an empty text and not NULL, so the reader needs no case of its
            // own for it; its amount is 0.
            QVERIFY(!q.value(2).isNull());
            QCOMPARE(q.value(11).toDouble(), 0.0);
        }
    }
    QCOMPARE(n, slotCount);
    QCOMPARE(billing::certificatePrintLines(kStoreDay + "001").size(), slotCount);
}

void AllowanceStoreTest::printRenumbersGaps() {
    storeRaw(kStoreDay + "001");
    // Entered out of order and with gaps. The fill sorts by 序 and closes up, giving 2, 7, 9 in
    // slots 1 to 3 and blanks in 4 and 5.
    for (int seq : {9, 2, 7})
        insertRow("折讓證明單明細", QStringList{"品名", "流水單號", "序"},
                  QVariantList{QStringLiteral("序%1").arg(seq), kStoreDay + "001", seq});
    billing::fillCertificatePrintRows({"-9", {}});
    const QVector<CertificateLine> got = billing::certificatePrintLines(kStoreDay + "001");
    QCOMPARE(got.size(), 5);
    QCOMPARE(got[0].品名, QStringLiteral("序2"));
    QCOMPARE(got[1].品名, QStringLiteral("序7"));
    QCOMPARE(got[2].品名, QStringLiteral("序9"));
    QCOMPARE(got[3].品名, QString());
}

void AllowanceStoreTest::printRangeAndEmptyChoice() {
    for (const char* n : {"1151217001", "1151217002", "1151217003"})
        billing::saveCertificate(certificate(QString::fromUtf8(n), 1));
    // From 002 upward, that number included: two certificates of five slots each. The fill for all
    // three then gives 15.
    QCOMPARE(billing::fillCertificatePrintRows({kStoreDay + "002", "zzzzzzzzzz"}), 10);
    QCOMPARE(billing::fillCertificatePrintRows({"-9", {}}), 15);
    QCOMPARE(billing::fillCertificatePrintRows({kStoreDay + "003", kStoreDay + "001"}),
             0);                                                // first above last
    QCOMPARE(billing::fillCertificatePrintRows({"-8", {}}), 0); // nothing on screen
    // A number with quote and pattern characters selects exactly itself.
    billing::saveCertificate(certificate(QStringLiteral("A'%_"), 2));
    // Four certificates are stored by now, and five slots mean that one was taken. Its two lines
    // fit in a single set of five.
    QCOMPARE(billing::fillCertificatePrintRows({"-8", QStringLiteral("A'%_")}), 5);
}

void AllowanceStoreTest::twoStationsPrintTheirOwnRows() {
    billing::saveCertificate(certificate(kStoreDay + "001", 1));
    billing::saveCertificate(certificate(kStoreDay + "002", 2));
    const QStringList got = testsupport::runTwoStations([](int which) {
        const QString number = which == 0 ? kStoreDay + "001" : kStoreDay + "002";
        QStringList seen;
        // Repeated so that the fills and reads of the two stations have many chances to fall
        // between each other.
        for (int round = 0; round < 20; ++round) {
            // The first fill takes both certificates, the second only this station's own. Each
            // fill must replace what the station filled before, or the other number would still be
            // there.
            billing::fillCertificatePrintRows({"-9", {}});
            billing::fillCertificatePrintRows({"-8", number});
            // Read with the widest range on purpose: a narrower one would hide rows of the other
            // station or left from the first fill.
            const billing::CertificatePrintQuery pq = billing::certificatePrintQuery({"-9", {}});
            QSqlQuery q = db::exec(pq.sql, pq.args);
            while (q.next())
                if (q.value(0).toString() != number) seen << q.value(0).toString();
        }
        return seen;
    });
    // What the stations return are the foreign numbers they saw, so an empty list is the pass.
    QCOMPARE(got, QStringList{});
}

ZANTHE_TEST_CLASS(AllowanceStoreTest)
#include "allowance_store_test.moc"
