// The invoice register store: every case runs for the customer and the vendor register
// through the one description.

#include "core/money.h"
#include "db/db.h"
#include "invoices/register_store.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using invoices::RegisterEntry;
using invoices::RegisterKind;

namespace {

const RegisterKind& registerNamed(const QString& which) {
    return which == u"vendor" ? invoices::vendorRegister() : invoices::customerRegister();
}

// The rate is a QVariant so that a row can pass an empty one and get a party without a rate, which
// the tax test expects to count as 0.
void addParty(const RegisterKind& k, const QString& code, const QString& name, const QVariant& rate) {
    testsupport::insertRow(k.partyTable, QStringList{k.partyCode, k.partyName, QStringLiteral("發票稅率")},
                           QVariantList{code, name, rate});
}

// The parties the entries name, in the register's master: a customer entry is kept only
// under a customer that is there.
void addParties(const RegisterKind& k, const QStringList& codes) {
    // Names are the code with 名 added, the rule registerEntry() follows too, so P1 reads P1名 in
    // the master and in an entry. The rate of 5 also matches the tax registerEntry() works out.
    for (const QString& code : codes)
        addParty(k, code, code + QStringLiteral("名"), 5.0);
}

// Builds an entry in memory without saving it. Tax is taken at 5, so an amount of 300 gets tax 15
// and total 315. Without a party, code and name both stay empty, which the store accepts for both
// registers.
RegisterEntry registerEntry(const QString& number, const QString& date, const QString& party = {},
                            double amount = 0) {
    RegisterEntry e;
    e.number = number;
    e.date = date;
    e.partyCode = party;
    e.partyName = party.isEmpty() ? QString() : party + QStringLiteral("名");
    e.amount = amount;
    e.tax = core::TaxOf(amount, 5);
    e.total = amount + e.tax;
    e.remark = QStringLiteral("備註");
    return e;
}

// number:date of every stored entry, by number.
QStringList storedRegister(const RegisterKind& k) {
    // Reads the table by plain SQL, not through the store's own readers, so a save is checked
    // against what the table holds. Each line is number, date, amount and remark, as in
    // A1:1130101:100:備註, and the order is by number, not the register's date order.
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "發票號碼", "發票日期", "金額", "說明" FROM %1 ORDER BY "發票號碼")")
            .arg(db::ident(k.table)));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(db::text(q, 0), db::text(q, 1), q.value(2).toString(), db::text(q, 3));
    return out;
}

// Every case of a table for both registers.
template <typename Rows> void forBothRegisters(Rows rows) {
    // The callback has to put the register's name in the row's title as well as in its first
    // column, or two rows would share a title and a failure would not show which register it came
    // from.
    for (const char* which : {"customer", "vendor"})
        rows(QString::fromLatin1(which));
}

} // namespace

// The slots pair up by name: Qt Test calls X_data() first, then X() once for each row it added.
// Each test body adds the parties and entries it needs, and the checks on whole tables count on
// starting from an empty register.
class RegisterStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void taxAndTotalAtTheChosenPartysRate_data();
    void taxAndTotalAtTheChosenPartysRate();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void addRenumberAndDuplicates_data();
    void addRenumberAndDuplicates();
    void editOfAnEntryChangedElsewhere_data();
    void editOfAnEntryChangedElsewhere();
    void loadShowsThePartyAsTheMasterHoldsIt_data();
    void loadShowsThePartyAsTheMasterHoldsIt();
    void navigationInRegisterOrder_data();
    void navigationInRegisterOrder();
    void queryByConditionAndDates_data();
    void queryByConditionAndDates();
    void printSelection_data();
    void printSelection();
};

void RegisterStoreTest::taxAndTotalAtTheChosenPartysRate_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QVariant>("rate");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("total");
    // At a rate of 5, 1234 gives 61.7, rounded to 62; 10 gives 0.5 and must become 1, where
    // rounding halves to even would give 0; 30 gives 1.5 and becomes 2.
    forBothRegisters([](const QString& w) {
        // Returns a pointer because newRow() hands out a reference to a QTestData, which can't be
        // copied, and a plain auto return would drop the reference. Each row is then reached
        // through *row(...).
        auto row = [&](const char* name) {
            return &QTest::newRow(qPrintable(w + QStringLiteral(": ") + QLatin1String(name)));
        };
        *row("typical") << w << QVariant(5.0) << "1234" << 62.0 << 1296.0;
        *row("a half rounds up") << w << QVariant(5.0) << "10" << 1.0 << 11.0;
        *row("one and a half") << w << QVariant(5.0) << "30" << 2.0 << 32.0;
        *row("zero amount") << w << QVariant(5.0) << "0" << 0.0 << 0.0;
        *row("empty amount") << w << QVariant(5.0) << "" << 0.0 << 0.0;
        *row("zero rate") << w << QVariant(0.0) << "1000" << 0.0 << 1000.0;
        *row("party without a rate") << w << QVariant() << "1000" << 0.0 << 1000.0;
    });
}

void RegisterStoreTest::taxAndTotalAtTheChosenPartysRate() {
    QFETCH(QString, which);
    QFETCH(QVariant, rate);
    QFETCH(QString, amount);
    QFETCH(double, tax);
    QFETCH(double, total);
    const RegisterKind& k = registerNamed(which);
    addParty(k, QStringLiteral("P1"), QStringLiteral("大成"), rate);
    // The other master holds the same code at another rate: the register reads its own.
    const RegisterKind& other =
        registerNamed(which == u"vendor" ? QStringLiteral("customer") : QStringLiteral("vendor"));
    // At 10 the amount 1234 would be taxed 123 instead of 62, so a lookup in the wrong master
    // shows up in the figures.
    addParty(other, QStringLiteral("P1"), QStringLiteral("大成"), 10.0);

    // A party is found by its whole name or by its code, with blanks around the code ignored. Part
    // of a name (大 for 大成) or an empty text finds nothing.
    const auto byName = invoices::findParty(k, QStringLiteral("大成"));
    QVERIFY(byName);
    QCOMPARE(byName->code, QStringLiteral("P1"));
    const auto byCode = invoices::findParty(k, QStringLiteral(" P1 "));
    QVERIFY(byCode);
    const auto t = invoices::TaxAndTotalOf(core::Exact::leading(amount), byCode->rate);
    QCOMPARE(t.tax.toDouble(), tax);
    QCOMPARE(t.total.toDouble(), total);
    QVERIFY(!invoices::findParty(k, QStringLiteral("大")));
    QVERIFY(!invoices::findParty(k, QString()));
}

void RegisterStoreTest::saveChecksInOrder_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("savedDate");
    const QString dateMessage = QStringLiteral("「發票日期」日期輸入錯誤!");
    const QString blankMessage = QStringLiteral("「發票號碼」、「發票日期」欄位不可為空白!");
    QTest::newRow("30 February") << "A1"
                                 << "1130230" << dateMessage << true << "發票日期"
                                 << "";
    QTest::newRow("five digits") << "A1"
                                 << "11302" << dateMessage << true << "發票日期"
                                 << "";
    QTest::newRow("date checked before the blank number") << ""
                                                          << "1131301" << dateMessage << true << "發票日期"
                                                          << "";
    QTest::newRow("blank number") << " "
                                  << "1130228" << blankMessage << false << "發票號碼"
                                  << "";
    QTest::newRow("blank date passes the date check") << "A1"
                                                      << "" << blankMessage << false << "發票日期"
                                                      << "";
    QTest::newRow("28 February") << "A1"
                                 << "1130228"
                                 << "" << false << ""
                                 << "1130228";
    // 990228 is accepted as a date and becomes 0990228. Seven digits keep text order equal to date
    // order: unpadded, 990228 would sort after 1000101.
    QTest::newRow("six digits saved padded") << "A1"
                                             << "990228"
                                             << "" << false << ""
                                             << "0990228";
}

void RegisterStoreTest::saveChecksInOrder() {
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(QString, message);
    QFETCH(bool, warning);
    QFETCH(QString, focus);
    QFETCH(QString, savedDate);
    // checkEntry() may rewrite the entry it is given: a short date is padded in place. So it has
    // to run before saveEntry(), and on the same object that is saved.
    RegisterEntry e = registerEntry(number, date);
    const auto refusal = invoices::checkEntry(e);
    if (message.isEmpty()) {
        QVERIFY(!refusal);
        QCOMPARE(e.date, savedDate);
        invoices::saveEntry(invoices::customerRegister(), e);
        QCOMPARE(storedRegister(invoices::customerRegister()), QStringList{"A1:" + savedDate + ":0:備註"});
        return;
    }
    QVERIFY(refusal);
    QCOMPARE(refusal->message, message);
    QCOMPARE(refusal->warning, warning);
    QCOMPARE(refusal->field, focus);
}

void RegisterStoreTest::addRenumberAndDuplicates_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("oldNumber"); // empty: add
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QStringList>("stored");
    // Two entries, A1 and B2, are there before each case. In the expected lists the remark 新 marks
    // what the case saved and 備註 what was there before, so a row overwritten by mistake can be
    // told from one left alone.
    forBothRegisters([](const QString& w) {
        auto row = [&](const char* name) {
            return &QTest::newRow(qPrintable(w + QStringLiteral(": ") + QLatin1String(name)));
        };
        *row("add") << w << ""
                    << "C3" << false
                    << QStringList{"A1:1130101:100:備註", "B2:1130102:200:備註", "C3:1130301:300:新"};
        *row("add a number in use") << w << ""
                                    << "A1" << true
                                    << QStringList{"A1:1130101:100:備註", "B2:1130102:200:備註"};
        *row("edit in place") << w << "B2"
                              << "B2" << false << QStringList{"A1:1130101:100:備註", "B2:1130301:300:新"};
        *row("renumber") << w << "B2"
                         << "C3" << false << QStringList{"A1:1130101:100:備註", "C3:1130301:300:新"};
        *row("renumber onto another entry")
            << w << "B2"
            << "A1" << true << QStringList{"A1:1130101:100:備註", "B2:1130102:200:備註"};
    });
}

void RegisterStoreTest::addRenumberAndDuplicates() {
    QFETCH(QString, which);
    QFETCH(QString, oldNumber);
    QFETCH(QString, number);
    QFETCH(bool, duplicate);
    QFETCH(QStringList, stored);
    const RegisterKind& k = registerNamed(which);
    addParties(k, {"P1", "P2"});
    invoices::saveEntry(k, registerEntry("A1", "1130101", "P1", 100));
    invoices::saveEntry(k, registerEntry("B2", "1130102", "P1", 200));
    // An add has no loaded entry and passes a null pointer below. An edit hands over the row as it
    // was read, so that the store can tell whether the row changed in between.
    const auto loaded = oldNumber.isEmpty() ? std::nullopt : invoices::readEntry(k, oldNumber);

    RegisterEntry e = registerEntry(number, "1130301", "P2", 300);
    e.remark = QStringLiteral("新");
    try {
        invoices::saveEntry(k, e, oldNumber, loaded ? &loaded->entry : nullptr);
        QVERIFY(!duplicate);
    } catch (const db::Error& error) {
        QVERIFY2(duplicate && db::isDuplicateKey(error), qPrintable(error.text()));
    }
    // Checked after a refused save too: renumbering B2 onto A1 has to leave both rows as they
    // were, with B2 still under its old number.
    QCOMPARE(storedRegister(k), stored);
    if (!duplicate) {
        const auto back = invoices::readEntry(k, number);
        QVERIFY(back);
        QCOMPARE(back->entry.partyName, QStringLiteral("P2名"));
        QCOMPARE(back->entry.tax, 15.0);
        QCOMPARE(back->entry.total, 315.0);
    }

    // Delete leaves the other entry.
    invoices::deleteEntry(k, QStringLiteral("A1"));
    QVERIFY(!invoices::readEntry(k, QStringLiteral("A1")));
    QCOMPARE(storedRegister(k).size(), stored.size() - 1);
}

void RegisterStoreTest::editOfAnEntryChangedElsewhere_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("stored");
    // A renumbered row counts as gone, since no row is left under A1, the number the edit was
    // loaded by. A row still under A1 with another amount gets the other message.
    forBothRegisters([](const QString& w) {
        auto row = [&](const char* name) {
            return &QTest::newRow(qPrintable(w + QStringLiteral(": ") + QLatin1String(name)));
        };
        *row("deleted") << w << QStringLiteral(R"(DELETE FROM %1)") << invoices::EntryGoneMessage()
                        << QStringList{};
        *row("renumbered") << w << QStringLiteral(R"(UPDATE %1 SET "發票號碼" = 'Z9')")
                           << invoices::EntryGoneMessage() << QStringList{"Z9:1130101:100:備註"};
        *row("changed") << w << QStringLiteral(R"(UPDATE %1 SET "金額" = 999)")
                        << db::StaleRecord::changedMessage() << QStringList{"A1:1130101:999:備註"};
    });
}

void RegisterStoreTest::editOfAnEntryChangedElsewhere() {
    QFETCH(QString, which);
    QFETCH(QString, elsewhere);
    QFETCH(QString, message);
    QFETCH(QStringList, stored);
    const RegisterKind& k = registerNamed(which);
    addParties(k, {"P1"});
    invoices::saveEntry(k, registerEntry("A1", "1130101", "P1", 100));
    const auto loaded = invoices::readEntry(k, QStringLiteral("A1"));
    QVERIFY(loaded);
    // The change is made after the entry was read and before it is saved. The answer must be
    // empty, or the test stops here instead of going on to save over an unchanged row.
    QCOMPARE(testsupport::onOtherStation([&] { db::exec(elsewhere.arg(db::ident(k.table))); }), QString());

    RegisterEntry e = loaded->entry;
    e.amount = 500;
    // The cast gives both items of the list one type, which the loop needs to deduce its element
    // type; a bare nullptr would not compile.
    for (const RegisterEntry* asLoaded : {&loaded->entry, static_cast<const RegisterEntry*>(nullptr)}) {
        // Without the loaded row to compare, only a row that is gone is caught.
        if (!asLoaded && message == db::StaleRecord::changedMessage()) continue;
        try {
            invoices::saveEntry(k, e, QStringLiteral("A1"), asLoaded);
            QFAIL("saved over a row that changed meanwhile");
        } catch (const db::StaleRecord& stale) {
            QCOMPARE(stale.message(), message);
        }
        QCOMPARE(storedRegister(k), stored);
    }
}

void RegisterStoreTest::loadShowsThePartyAsTheMasterHoldsIt_data() {
    QTest::addColumn<QString>("which");
    forBothRegisters([](const QString& w) { QTest::newRow(qPrintable(w)) << w; });
}

void RegisterStoreTest::loadShowsThePartyAsTheMasterHoldsIt() {
    QFETCH(QString, which);
    const RegisterKind& k = registerNamed(which);
    // The master calls P1 新名 while the entry is saved with P1名. Reading gives both: the entry
    // keeps the name it was saved with, and party holds the master's present name and rate.
    addParty(k, QStringLiteral("P1"), QStringLiteral("新名"), 5.0);
    RegisterEntry withParty = registerEntry("A1", "1130101", "P1", 100);
    withParty.total = 777; // a stored total that is not amount + tax stays as stored
    // The entry's own total would be 100 + 5 = 105, so 777 coming back shows that neither saving
    // nor reading works it out again.
    invoices::saveEntry(k, withParty);
    // An entry kept from before its party was deleted.
    testsupport::insertRow(k.table, {"發票號碼", "發票日期", k.partyCode, k.partyName},
                           QStringList{"A2", "1130101", "GONE", "GONE名"});
    invoices::saveEntry(k, registerEntry("A3", "1130101"));

    const auto a1 = invoices::readEntry(k, QStringLiteral(" A1"));
    QVERIFY(a1 && a1->party);
    QCOMPARE(a1->entry.partyName, QStringLiteral("P1名"));
    QCOMPARE(a1->party->name, QStringLiteral("新名"));
    QCOMPARE(a1->party->rate, 5.0);
    QCOMPARE(a1->entry.total, 777.0);
    // A2 names a code the master does not hold: party comes back empty, yet the entry still reads
    // and keeps its code. A3 names no party at all, and A4 is no entry, so there the whole result
    // is empty.
    const auto a2 = invoices::readEntry(k, QStringLiteral("A2"));
    QVERIFY(a2 && !a2->party);
    QCOMPARE(a2->entry.partyCode, QStringLiteral("GONE"));
    const auto a3 = invoices::readEntry(k, QStringLiteral("A3"));
    QVERIFY(a3 && !a3->party);
    QVERIFY(!invoices::readEntry(k, QStringLiteral("A4")));
}

void RegisterStoreTest::navigationInRegisterOrder_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("from");
    // The date at which a number that is gone should be looked for. A null text, which just the
    // "never loaded" row passes, is told apart from an empty one and leads to a default
    // RecordPlace.
    QTest::addColumn<QString>("dateHint");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    // The register runs Z9, A1, B2, A0: by date, then by number. A5 with the hint 1130105 falls
    // between A1 and B2 though it is not stored; Z0 with 1131231 falls after A0, so nothing
    // follows it. A1 is stored at 1130105, so the hint 1130110 is passed over; by the hint its
    // previous entry would be A0, not Z9.
    forBothRegisters([](const QString& w) {
        auto row = [&](const char* name) {
            return &QTest::newRow(qPrintable(w + QStringLiteral(": ") + QLatin1String(name)));
        };
        *row("first") << w << "Z9"
                      << ""
                      << ""
                      << "A1";
        *row("same date, by number") << w << "A1"
                                     << ""
                                     << "Z9"
                                     << "B2";
        *row("highest number of a date to the next date") << w << "B2"
                                                          << ""
                                                          << "A1"
                                                          << "A0";
        *row("last") << w << "A0"
                     << ""
                     << "B2"
                     << "";
        *row("a vanished number steps from its place") << w << "A5"
                                                       << "1130105"
                                                       << "A1"
                                                       << "B2";
        *row("the stored date counts over the hint") << w << "A1"
                                                     << "1130110"
                                                     << "Z9"
                                                     << "B2";
        *row("never loaded") << w << "" << QString() << ""
                             << "Z9";
        *row("a vanished number after the last") << w << "Z0"
                                                 << "1131231"
                                                 << "A0"
                                                 << "";
    });
}

void RegisterStoreTest::navigationInRegisterOrder() {
    QFETCH(QString, which);
    QFETCH(QString, from);
    QFETCH(QString, dateHint);
    QFETCH(QString, previous);
    QFETCH(QString, next);
    const RegisterKind& k = registerNamed(which);
    QCOMPARE(db::lastKey(invoices::RegisterRecordOrder(k)), QString());
    // Saved out of order, and with numbers whose own order (A0, A1, B2, Z9) differs from the date
    // order, so neither the saving order nor the number order could pass for the right one.
    for (const auto& [number, date] :
         {std::pair{"B2", "1130105"}, {"A1", "1130105"}, {"Z9", "1130101"}, {"A0", "1130110"}})
        invoices::saveEntry(k, registerEntry(number, date));
    QCOMPARE(invoices::entryNumbers(k), (QStringList{"Z9", "A1", "B2", "A0"}));
    QCOMPARE(db::lastKey(invoices::RegisterRecordOrder(k)), QStringLiteral("A0"));
    // A number gone stands where its date put it (none known: as a date of none).
    const db::RecordPlace stood = dateHint.isNull() ? db::RecordPlace{} : db::RecordPlace{dateHint};
    QCOMPARE(db::keyBefore(invoices::RegisterRecordOrder(k), from, stood), previous);
    QCOMPARE(db::keyAfter(invoices::RegisterRecordOrder(k), from, stood), next);
}

void RegisterStoreTest::queryByConditionAndDates_data() {
    QTest::addColumn<QString>("which");
    // 0 searches in the number, 1 in the party code and 2 in the party name, as the rows below use
    // them.
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("numbers");
    // Results run from the latest date back, and by number downwards within a date: N2, N1, M1,
    // OLD. Dates hold seven digits, so 0991231 lies between 0991201 and 1000131 also as text,
    // which 991231 would not. Case does not count, so p2 finds P2, and both end dates belong to
    // the range.
    forBothRegisters([](const QString& w) {
        auto row = [&](const char* name) {
            return &QTest::newRow(qPrintable(w + QStringLiteral(": ") + QLatin1String(name)));
        };
        *row("empty text lists the range, newest first") << w << 0 << ""
                                                         << "0990101"
                                                         << "1131231" << QStringList{"N2", "N1", "M1", "OLD"};
        *row("across the turn of a year") << w << 0 << ""
                                          << "0991201"
                                          << "1000131" << QStringList{"OLD"};
        *row("number contains") << w << 0 << "1"
                                << "0990101"
                                << "1131231" << QStringList{"N1", "M1"};
        *row("party code") << w << 1 << "p2"
                           << "0990101"
                           << "1131231" << QStringList{"N2"};
        *row("party name") << w << 2 << "三"
                           << "0990101"
                           << "1131231" << QStringList{"N2", "M1"};
        *row("% typed matches itself") << w << 2 << "%"
                                       << "0990101"
                                       << "1131231" << QStringList{};
        *row("dates bound both ends") << w << 0 << ""
                                      << "1130105"
                                      << "1130105" << QStringList{"N2", "N1"};
        *row("nothing") << w << 1 << "P9"
                        << "0990101"
                        << "1131231" << QStringList{};
    });
}

void RegisterStoreTest::queryByConditionAndDates() {
    QFETCH(QString, which);
    QFETCH(int, condition);
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, numbers);
    const RegisterKind& k = registerNamed(which);
    addParties(k, {"P1", "P2"});
    // The names hold 三 at the start in one entry and at the end in the other, so a search from the
    // start alone would miss N2. No name holds a %, so a typed % must find nothing, where a
    // wildcard would match these names.
    RegisterEntry m1 = registerEntry("M1", "1130101", "P1", 10);
    m1.partyName = QStringLiteral("三元");
    RegisterEntry n2 = registerEntry("N2", "1130105", "P2", 20);
    n2.partyName = QStringLiteral("大三");
    for (const RegisterEntry& e : {m1, registerEntry("N1", "1130105"), n2, registerEntry("OLD", "0991231")})
        invoices::saveEntry(k, e);

    const db::ListRows rows = invoices::queryEntries(k, {condition, text, from, to});
    QCOMPARE(rows.columns, (QStringList{"發票號碼", "發票日期", k.party, "金額", "發票稅額", "發票總額",
                                        "說明", "H發票號碼"}));
    QStringList got;
    for (const QVariantList& r : rows.rows)
        got << r[7].toString().trimmed();
    QCOMPARE(got, numbers);
}

void RegisterStoreTest::printSelection_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("boxes"); // date from, to, number from, to, party
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("headingTo");
    // AB0100 comes last wherever it is listed, since the order is by date, then number. The end
    // number counts as a prefix: as plain text AB0001 is greater than AB, yet AB as the end lets
    // through AB0001, AB0002 and AB0100. The party box matches within the code without regard to
    // case, so c1 finds C1, C12 and XC1.
    forBothRegisters([](const QString& w) {
        auto row = [&](const char* name) {
            return &QTest::newRow(qPrintable(w + QStringLiteral(": ") + QLatin1String(name)));
        };
        // Boxes filled so tightly that with option 2 they leave just AB0001. Options 0 and 1 get
        // the same boxes and must pay them no heed, in the entries and in the end date alike.
        const QStringList narrow{"1130101", "1130131", "AB0001", "AB0001", "C1"};
        *row("the entry on screen") << w << 0 << narrow << QStringList{"CD0001"} << "9999999";
        *row("everything") << w << 1 << narrow
                           << QStringList{"AA0009", "AB0001", "AB0002", "CD0001", "AB0100"} << "9999999";
        *row("range by the boxes") << w << 2 << narrow << QStringList{"AB0001"} << "1130131";
        *row("open end date") << w << 2 << QStringList{"1130102", "", "", "zzzzzzzzzz", ""}
                              << QStringList{"AB0002", "CD0001", "AB0100"} << "9999999";
        *row("open start date") << w << 2 << QStringList{"", "1130101", "", "", ""}
                                << QStringList{"AA0009", "AB0001"} << "1130101";
        *row("end number as a prefix") << w << 2 << QStringList{"", "", "AB0", "AB", ""}
                                       << QStringList{"AB0001", "AB0002", "AB0100"} << "9999999";
        *row("party code anywhere") << w << 2 << QStringList{"", "", "", "", "c1"}
                                    << QStringList{"AB0001", "AB0002", "CD0001"} << "9999999";
        *row("party short name") << w << 2 << QStringList{"", "", "", "", "永"} << QStringList{"AA0009"}
                                 << "9999999";
        // Boxes nobody typed in hold null texts: they bind as empty bounds, not as NULL.
        *row("boxes never typed in") << w << 2 << QStringList(5, QString())
                                     << QStringList{"AA0009", "AB0001", "AB0002", "CD0001", "AB0100"}
                                     << "9999999";
        *row("nothing matching") << w << 2 << QStringList{"1140101", "", "", "", ""} << QStringList{}
                                 << "9999999";
    });
}

void RegisterStoreTest::printSelection() {
    QFETCH(QString, which);
    QFETCH(int, option);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, numbers);
    QFETCH(QString, headingTo);
    const RegisterKind& k = registerNamed(which);
    addParties(k, {"Y1", "C1", "C12", "XC1"});
    // Y1 gets a name of its own here, so the search for 永 can succeed only on the name stored in
    // the entry: the master has Y1名.
    RegisterEntry yong = registerEntry("AA0009", "1130101", "Y1", 1);
    yong.partyName = QStringLiteral("永豐");
    for (const RegisterEntry& e :
         {yong, registerEntry("AB0001", "1130101", "C1", 2), registerEntry("AB0002", "1130102", "C12", 3),
          registerEntry("CD0001", "1130103", "XC1", 4), registerEntry("AB0100", "1130201")})
        invoices::saveEntry(k, e);

    // Filled by position: the option, the number on screen, then the five boxes in the order of
    // the data column. The number and the boxes are all texts, so the compiler would not notice
    // two of them swapped after a change to the struct's field order.
    invoices::RegisterPrintChoice c{option,  QStringLiteral("CD0001"), boxes[0], boxes[1], boxes[2], boxes[3],
                            boxes[4]};
    const invoices::RegisterFilter f = invoices::printFilter(c);
    QCOMPARE(f.dateTo, headingTo);
    const invoices::RegisterSelect s = invoices::registerSelection(k, f);
    QSqlQuery q = db::exec(s.sql, s.args);
    QStringList got;
    while (q.next())
        got << db::text(q, 0);
    QCOMPARE(got, numbers);
    // The count takes the same selection as the rows, so the two have to agree, down to 0 when
    // nothing matches.
    QCOMPARE(invoices::countSelected(s), numbers.size());
}

ZANTHE_TEST_CLASS(RegisterStoreTest)
#include "register_store_test.moc"
