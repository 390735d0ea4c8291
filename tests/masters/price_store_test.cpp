// Price lists: the line rules, pricing by bands with the standard list behind it,
// whole-list saves, the standard list's protection, the query and the roster rows.

#include "byte_order_marks.h"
#include "db/db.h"
#include "masters/price_store.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using masters::PriceLine;
using masters::PriceList;
using testsupport::onOtherStation;
// Test columns travel inside a QVariant, so PriceList has to be a registered metatype before
// staleSaveIsRefused_data can declare a column of it. The macro belongs at global scope, outside
// the namespaces.
Q_DECLARE_METATYPE(masters::PriceList)

namespace {
// Writes the customer row straight into 客戶資料, naming just the code and the short name.
void customer(const QString& code, const QString& name) {
    testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱"}, QStringList{code, name});
}
// The braces fill PriceLine by position and its fields here are all QString, so a change in their
// order would swap values without a compile error. The order is size, unit, from, to, price,
// remark.
PriceLine line(const char* size, const char* unit, const char* from, const char* to, const char* price,
               const char* remark = "") {
    return {QString::fromUtf8(size), QString::fromUtf8(unit), QString::fromUtf8(from), QString::fromUtf8(to),
            QString::fromUtf8(price), QString::fromUtf8(remark)};
}
// A table name cannot be bound, so db::ident quotes it into the statement, while the customer code
// goes in as a bound value. An empty code counts the whole table.
int count(const char* table, const QString& code = {}) {
    const QString t = QString::fromUtf8(table);
    return code.isEmpty() ? db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::ident(t)).toInt()
                          : db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM %1 WHERE "客戶代號" = ?)").arg(db::ident(t)),
                                       {code})
                                .toInt();
}
} // namespace

// Calls the store functions directly on a prepared database and checks them twice where it
// matters: through readPriceList, which gives display order, and through plain SQL, which gives
// what the tables hold. QtTest runs init before each test function and each data row, so no list
// carries over in the expectations.
class PriceStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // The customers the price lists belong to.
    void init() {
        // This slot hides the base one, so the base setup has to be called by hand, and before the
        // rows below are inserted.
        DbTestCase::init();
        // Wrapping the literal in QByteArray compares the characters; two bare char pointers would
        // compare addresses. C9 is left out on purpose, for the lookup of a customer without a
        // list.
        for (const char* code : {"C1", "C2", "C3", "C4", "C100", "C200"})
            customer(QString::fromUtf8(code),
                     code == QByteArray("C1") ? QStringLiteral("甲公司") : QStringLiteral("客戶"));
    }
    void numberText_data();
    void numberText();
    void cellRules_data();
    void cellRules();
    void cutRemarkKeepsAByteOrderMark_data();
    void cutRemarkKeepsAByteOrderMark();
    void unitPrice_data();
    void unitPrice();
    void saveRewritesWholeList();
    void secondListForCodeIsDuplicate();
    void failedSaveChangesNothing();
    void staleSaveIsRefused_data();
    void staleSaveIsRefused();
    void concurrentEditsOneWins();
    void standardListCannotBeDeleted();
    void deleteRemovesHeaderAndLines();
    void customerFoundByCodeOrName();
    void queryListsHeadersWithoutLines();
    void queryOrdersBandsByNumber();
    void rosterRowsByRange_data();
    void rosterRowsByRange();
};

// The text form of a number: at most three decimals, no trailing or leading zeros, and 0 where
// there is nothing to read.
void PriceStoreTest::numberText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The fourth decimal decides: 12.3456 goes up to 12.346.
    QTest::newRow("rounded to three") << "12.3456" << "12.346";
    QTest::newRow("long tail") << "12.34567" << "12.346";
    QTest::newRow("trailing zeros") << "1.50" << "1.5";
    QTest::newRow("whole") << "1000" << "1000";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("not a number") << "abc" << "0";
    // 1.0005 has no exact double, so rounding a converted value could end at 1 instead. The row
    // pins the tie going up to 1.001.
    QTest::newRow("half away from zero") << "1.0005" << "1.001";
    // The last 5 rounds up and the carry runs through all the nines to 10.000, which then loses
    // its zeros and its point.
    QTest::newRow("carry through nines") << "9.9995" << "10";
    QTest::newRow("leading point") << ".5" << "0.5";
    // Conversion is lenient and keeps what stands before the second point. CheckPriceCell refuses
    // the same text, as a row of cellRules_data shows.
    QTest::newRow("second point stops") << "1.2.3" << "1.2";
    QTest::newRow("leading zeros") << "007" << "7";
    QTest::newRow("blanks") << " 42 " << "42";
}

void PriceStoreTest::numberText() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(masters::PriceNumberText(typed), stored);
}

// The heading selects the rule. Text columns are limited in bytes, a Chinese character counting
// two, and are cut to fit; number columns are limited in characters and are refused instead.
void PriceStoreTest::cellRules_data() {
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("refused"); // the cell keeps nothing of it, the clerk stays in it
    const QString ten = QString(10, QChar(0x5b57));  // 字 × 10: 20 bytes
    const QString eleven = QString(11, QChar(0x5b57));
    QTest::newRow("size 20 bytes fit") << "印刷尺寸" << ten << ten << "" << false;
    // Eleven characters make 22 bytes; dropping the last whole one leaves exactly 20.
    QTest::newRow("size cut at 20") << "印刷尺寸" << eleven << ten << "最多只可輸入20個字元!" << false;
    QTest::newRow("unit five chinese fit") << "種類" << QString(5, QChar(0x5b57)) << QString(5, QChar(0x5b57)) << ""
                                           << false;
    // One letter and five characters make 11 bytes. A cut at byte 10 would halve the fifth
    // character, so it goes entirely and 9 bytes stay.
    QTest::newRow("unit cut not splitting") << "種類" << QStringLiteral("A") + QString(5, QChar(0x5b57))
                                            << QStringLiteral("A") + QString(4, QChar(0x5b57)) << "最多只可輸入10個字元!"
                                            << false;
    // A number cut would be another number.
    QTest::newRow("number twelve chars refused, not cut") << "數量_起" << "123456789012" << "123456789012"
                                                          << "最多只可輸入10個字!" << true;
    QTest::newRow("number normalised") << "數量_迄" << "12.3456" << "12.346" << "" << false;
    // Grouping commas are accepted and removed, so 1,000.5 is not mistaken for a malformed number.
    QTest::newRow("number grouped") << "數量_迄" << "1,000.5" << "1000.5" << "" << false;
    QTest::newRow("empty number is 0") << "客戶排價" << "" << "0" << "" << false;
    // The message quotes row 3 because cellRules passes 3 as the row.
    const QString notANumber = QStringLiteral("「第 3 列的客戶排價」不是正確的數字, 無法儲存!");
    QTest::newRow("number with two points") << "客戶排價" << "1.2.3" << "1.2.3" << notANumber << true;
    QTest::newRow("number a lone point") << "客戶排價" << "." << "." << notANumber << true;
    QTest::newRow("number then letters") << "客戶排價" << "12abc" << "12abc" << notANumber << true;
    // 26 characters are 52 bytes, one character over the limit; 25 are exactly 50.
    QTest::newRow("remark 50 bytes") << "說明" << QString(26, QChar(0x5b57)) << QString(25, QChar(0x5b57))
                                     << "最多只可輸入50個字!" << false;
    // The cell check leaves the blanks alone. They are trimmed at the save, as
    // saveRewritesWholeList shows with its remark.
    QTest::newRow("remark kept as typed") << "說明" << " 備註 " << " 備註 " << "" << false;
}

void PriceStoreTest::cellRules() {
    QFETCH(QString, heading);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(QString, message);
    QFETCH(bool, refused);
    // The last argument is the row number, used for the wording of the message.
    const masters::PriceCellResult r = masters::CheckPriceCell(heading, typed, 3);
    QCOMPARE(r.text, cell);
    QCOMPARE(r.message, message);
    QCOMPARE(r.refused, refused);
}

// A remark cut to its cell keeps what it keeps as typed: a byte-order mark in it is refused by
// the save naming the field, and nothing is stored.
void PriceStoreTest::cutRemarkKeepsAByteOrderMark_data() {
    // The shared rows are asked for with 50, the byte limit of the 說明 column.
    testsupport::addByteOrderMarkCuts(50);
}

void PriceStoreTest::cutRemarkKeepsAByteOrderMark() {
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    const masters::PriceCellResult r = masters::CheckPriceCell(QStringLiteral("說明"), typed, 2);
    QCOMPARE(r.text, cell);
    // Cutting is not refusing: the cell accepts the shortened text, and the mark inside it is
    // caught later, by the save.
    QVERIFY(!r.refused);
    PriceLine remarked = line("4K", "車", "1", "9", "4");
    remarked.說明 = r.text;
    try {
        // The faulty remark sits on the second line, behind a good one. A save that wrote lines
        // one by one and stopped there would leave the header and the 8K line, which the two
        // counts of zero rule out.
        masters::savePriceList({"C1", "甲", {line("8K", "車", "1", "9", "3"), remarked}});
        QFAIL("stored");
    } catch (const db::Error& e) {
        QCOMPARE(e.text(), QStringLiteral("「說明」含有控制字元, 無法儲存!"));
    }
    QCOMPARE(count("客戶單價資料"), 0);
    QCOMPARE(count("客戶單價明細"), 0);
}

// The rows ask against the two lists that unitPrice saves: C1 with bands of its own and 0000 as
// the fallback.
void PriceStoreTest::unitPrice_data() {
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("price");
    // 700 lies in the band 500 to 999 of C1, so its 2.5 wins over the 3 of the standard list,
    // which covers 700 too.
    QTest::newRow("own band") << "C1" << "8K" << "令　數" << 700.0 << 2.5;
    QTest::newRow("lower end included") << "C1" << "8K" << "令　數" << 500.0 << 2.5;
    QTest::newRow("upper end included") << "C1" << "8K" << "令　數" << 999.0 << 2.5;
    QTest::newRow("numeric not text") << "C1" << "8K" << "令　數" << 1000.0 << 2.0;
    // Compared as text, 20000 would fall between 1000 and 4999 and cost 2. As a number it is
    // beyond both bands of C1, so the standard band 1 to 99999 gives 3.
    QTest::newRow("no own band: standard") << "C1" << "8K" << "令　數" << 20000.0 << 3.0;
    // The fallback works per lookup, not per list: C1 has a list, but none of its lines has this
    // unit.
    QTest::newRow("other unit: standard") << "C1" << "8K" << "車" << 3.0 << 300.0;
    QTest::newRow("no list: standard") << "C9" << "8K" << "令　數" << 700.0 << 3.0;
    // No line for the size in either list gives 0, not an error.
    QTest::newRow("nowhere") << "C1" << "16K" << "令　數" << 700.0 << 0.0;
    // The price was saved as 12.3456 and comes back as stored, rounded to 12.346. Band ends may be
    // fractions, here 0.1 to 0.9.
    QTest::newRow("fractional band") << "C1" << "8K" << "千車計" << 0.5 << 12.346;
}

void PriceStoreTest::unitPrice() {
    QFETCH(QString, customer);
    QFETCH(QString, size);
    QFETCH(QString, unit);
    QFETCH(double, quantity);
    QFETCH(double, price);
    // Without a third argument the save adds a new list, which works because the database starts
    // without one for C1.
    masters::savePriceList({"C1", "甲", {line("8K", "令　數", "500", "999", "2.5"), line("8K", "令　數", "1000", "4999", "2"),
                                         line("8K", "千車計", "0.1", "0.9", "12.3456")}});
    masters::savePriceList({"0000", "標準", {line("8K", "令　數", "1", "99999", "3"), line("8K", "車", "1", "9", "300")}});
    // QCOMPARE compares doubles with a tolerance, so 12.346 need not match to the last bit.
    QCOMPARE(masters::UnitPrice(customer, size, unit, quantity), price);
}

void PriceStoreTest::saveRewritesWholeList() {
    masters::savePriceList({"C1", "甲", {line("8K", "車", "1", "9", "3"), line("4K", "車", "1", "9", "4")}});
    // The third argument names the stored list to replace; without it this would be an add and be
    // refused as a duplicate. The values also show the clean-up on saving: an empty quantity
    // becomes 0, 10.50 becomes 10.5, 1.2345 becomes 1.235.
    masters::savePriceList({"C1", "甲公司", {line("16K", "令　數", "", "10.50", "1.2345", " 注 ")}}, "C1");
    const auto list = masters::readPriceList("C1");
    QVERIFY(list);
    QCOMPARE(list->客戶簡稱, QStringLiteral("甲公司"));
    QCOMPARE(list->lines.size(), 1);
    const PriceLine& l = list->lines[0];
    QCOMPARE((QStringList{l.印刷尺寸, l.種類, l.數量1, l.數量2, l.單價, l.說明}),
             (QStringList{"16K", "令　數", "0", "10.5", "1.235", "注"}));
    // The numbering starts again at 1 when the lines are rewritten.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "序" FROM "客戶單價明細" WHERE "客戶代號" = 'C1')")).toInt(), 1);

    // Typed order is stored (序), shown sorted by bands in numeric order.
    masters::savePriceList({"C1", "甲", {line("8K", "車", "10", "20", "1"), line("8K", "車", "9", "9", "2")}}, "C1");
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "數量1" FROM "客戶單價明細" WHERE "客戶代號" = 'C1' AND "序" = 1)")).toString(),
             QStringLiteral("10"));
    // As text 10 sorts before 9, so finding 9 first shows that the band is ordered as a number.
    QCOMPARE(masters::readPriceList("C1")->lines[0].數量1, QStringLiteral("9"));

    // Saving without lines empties the list but keeps its header: the customer still has a list,
    // unlike after deletePriceList.
    masters::savePriceList({"C1", "甲", {}}, "C1");
    QCOMPARE(count("客戶單價明細", "C1"), 0);
    QCOMPARE(count("客戶單價資料", "C1"), 1);
}

void PriceStoreTest::secondListForCodeIsDuplicate() {
    masters::savePriceList({"C1", "甲", {line("8K", "車", "1", "9", "3")}});
    // Adding a list, or copying onto a customer that has one, is refused by the key.
    try {
        // The refused list has two lines and other sizes, so a count of one with size 8K shows
        // that nothing was added and the old line was not removed.
        masters::savePriceList({"C1", "甲", {line("4K", "車", "1", "9", "5"), line("2K", "車", "1", "9", "6")}});
        QFAIL("a second list was written");
    } catch (const db::Error& e) {
        QVERIFY(db::isDuplicateKey(e));
    }
    QCOMPARE(count("客戶單價明細", "C1"), 1);
    QCOMPARE(masters::readPriceList("C1")->lines[0].印刷尺寸, QStringLiteral("8K"));
}

// An update either happens whole or not at all, even when the header it should change is gone.
void PriceStoreTest::failedSaveChangesNothing() {
    masters::savePriceList({"C1", "甲", {line("8K", "車", "1", "9", "3")}});
    // The header vanished at another station: the update must not leave lines behind.
    db::exec(QStringLiteral(R"(DELETE FROM "客戶單價資料")"));
    // With the header missing there is no list C1 to update, so the save throws. Finding the 8K
    // line afterwards shows that replacing the lines did not take effect either.
    QVERIFY_THROWS_EXCEPTION(db::Error, masters::savePriceList({"C1", "甲", {line("4K", "車", "1", "9", "5")}}, "C1"));
    QCOMPARE(count("客戶單價明細", "C1"), 1);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "印刷尺寸" FROM "客戶單價明細")")).toString(), QStringLiteral("8K"));
}

// Each row differs from the saved baseline in one respect, so the comparison with the loaded list
// has to cover the header, the line contents and the number of lines.
void PriceStoreTest::staleSaveIsRefused_data() {
    QTest::addColumn<PriceList>("other"); // what another station stored meanwhile
    QTest::newRow("header") << PriceList{"C1", "甲公司", {line("8K", "車", "1", "9", "3")}};
    QTest::newRow("line changed") << PriceList{"C1", "甲", {line("8K", "車", "1", "9", "4")}};
    // 4K stands first because the test compares this list with readPriceList, which returns
    // display order.
    QTest::newRow("line added") << PriceList{"C1", "甲", {line("4K", "車", "1", "9", "3"), line("8K", "車", "1", "9", "3")}};
    // The header is as before; just the missing lines tell the change.
    QTest::newRow("lines emptied") << PriceList{"C1", "甲", {}};
}

void PriceStoreTest::staleSaveIsRefused() {
    QFETCH(PriceList, other);
    masters::savePriceList({"C1", "甲", {line("8K", "車", "1", "9", "3")}});
    const PriceList loaded = *masters::readPriceList("C1");
    // The helper waits for its thread, so the other save is finished before ours begins. It
    // returns the error text, and an empty string means that save went through.
    QCOMPARE(onOtherStation([&] { masters::savePriceList(other, "C1", &loaded); }), QString());
    const PriceList mine{"C1", "甲", {line("8K", "車", "1", "9", "5")}};
    try {
        // The base passed here is still the list as first loaded, which no longer matches what is
        // stored.
        masters::savePriceList(mine, "C1", &loaded);
        QFAIL("the older screen overwrote the other station's save");
    } catch (const db::StaleRecord& e) {
        QCOMPARE(e.message(), db::StaleRecord::changedMessage());
    }
    QCOMPARE(*masters::readPriceList("C1"), other);
    // Loaded again, the same edit goes through; its result is the next save's base.
    const PriceList reloaded = *masters::readPriceList("C1");
    // The save returns the list as it now stands in the database, so a caller can use it as the
    // base for the next save without reading again.
    const PriceList stored = masters::savePriceList(mine, "C1", &reloaded);
    QCOMPARE(stored, *masters::readPriceList("C1"));
    const PriceList again{"C1", "甲", {line("8K", "車", "1", "9", "6")}};
    masters::savePriceList(again, "C1", &stored);
    QCOMPARE(masters::readPriceList("C1")->lines, again.lines);
}

// Both threads pass the same loaded list as their base. It is const and read by reference, so they
// can share it.
void PriceStoreTest::concurrentEditsOneWins() {
    masters::savePriceList({"C1", "甲", {line("8K", "車", "1", "9", "3")}});
    const PriceList loaded = *masters::readPriceList("C1");
    // Two stations save from the same screen at once: one is stored, the other refused.
    QString failures[2];
    QThread* stations[2];
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value because the loop moves on before the thread runs. Each
        // thread writes its own slot of failures, so no lock is needed.
        stations[i] = QThread::create([&, i] {
            try {
                masters::savePriceList({"C1", "甲", {line("8K", "車", "1", "9", i ? "7" : "8")}}, "C1", &loaded);
            } catch (const db::Error& e) {
                // The error has to be caught inside the thread; an exception leaving it would end
                // the program.
                failures[i] = e.message();
            }
            // A connection belongs to the thread that opened it, so it is closed there before the
            // thread ends.
            db::closeConnection();
        });
    }
    // Starting them in a second loop, once both exist, brings the two saves closer together.
    for (QThread* t : stations)
        t->start();
    for (QThread* t : stations) {
        // The failures may be read only after both threads have ended. The limit of 30 seconds
        // turns a deadlock into a failed test.
        QVERIFY(t->wait(30000));
        delete t;
    }
    // Just the message for a changed record counts; a loser stopped by some other database error
    // would fail here.
    QCOMPARE(QStringList({failures[0], failures[1]}).filter(db::StaleRecord::changedMessage()).size(), 1);
    // An empty failure marks the winner. Thread 0 saved price 8 and thread 1 price 7.
    const int winner = failures[0].isEmpty() ? 0 : 1;
    QVERIFY(failures[winner].isEmpty());
    QCOMPARE(masters::readPriceList("C1")->lines.value(0).單價, QString(winner ? "7" : "8"));
}

void PriceStoreTest::standardListCannotBeDeleted() {
    masters::savePriceList({"0000", "標準", {line("8K", "車", "1", "9", "3")}});
    // Blanks around the code do not hide the standard list.
    QVERIFY(!masters::mayDeletePriceList(" 0000 "));
    // The deletion refuses by itself, so the rule holds even for a caller that did not ask
    // mayDeletePriceList first.
    QVERIFY_THROWS_EXCEPTION(db::Error, masters::deletePriceList("0000"));
    QCOMPARE(count("客戶單價明細", "0000"), 1);
}

void PriceStoreTest::deleteRemovesHeaderAndLines() {
    masters::savePriceList({"C1", "甲", {line("8K", "車", "1", "9", "3")}});
    masters::savePriceList({"C2", "乙", {line("8K", "車", "1", "9", "4")}});
    // C2 is there to show that the deletion stays within one customer.
    masters::deletePriceList("C1");
    QCOMPARE(masters::priceListCodes(), QStringList{"C2"});
    QCOMPARE(count("客戶單價明細"), 1);
}

void PriceStoreTest::customerFoundByCodeOrName() {
    // The result is a list of fields, code first and short name second. value() gives an empty
    // string when nothing was found, so the comparison fails instead of crashing.
    QCOMPARE(masters::findCustomerByCodeOrName("甲公司").value(0), QStringLiteral("C1"));
    QCOMPARE(masters::findCustomerByCodeOrName("0000").value(1), QStringLiteral("標準")); // a fresh database's
    QCOMPARE(masters::findCustomerByCodeOrName("C1").size(), 13);
    // The quote is matched as part of the text, so no customer is found.
    QVERIFY(masters::findCustomerByCodeOrName("x' OR '1'='1").isEmpty());
}

void PriceStoreTest::queryListsHeadersWithoutLines() {
    masters::savePriceList({"C100", "甲", {line("8K", "車", "1", "9", "3"), line("4K", "車", "1", "9", "4")}});
    masters::savePriceList({"C200", "乙", {}});
    // Inserted directly to get a header that has no short name at all.
    testsupport::insertRow(QStringLiteral("客戶單價資料"), QStringList{"客戶代號"}, QStringList{"C300"});
    // The first argument picks the column to search, 0 for the code and 1 for the name. The text
    // may stand anywhere in it: 00 finds C100, C200 and C300, giving two lines and two rows for
    // headers without lines.
    db::ListRows r = masters::queryPriceLines(0, "00", 0);
    QCOMPARE(r.columns, (QStringList{"客戶", "印刷尺寸", "種類", "數量", "單價", "說明", "H客戶代號"}));
    QCOMPARE(r.rows.size(), 4);
    QCOMPARE(r.rows[0][1].toString(), QStringLiteral("4K"));
    QCOMPARE(r.rows[0][3].toString(), QStringLiteral("1 ～ 9"));
    QCOMPARE(r.rows[2][6].toString(), QStringLiteral("C200"));
    // A header without lines shows an empty quantity, not a lone separator.
    QVERIFY(r.rows[2][3].toString().isEmpty());
    // By name with an empty text: a header without a short name is not listed.
    r = masters::queryPriceLines(1, "", 0);
    QCOMPARE(r.rows.size(), 3);
    QCOMPARE(masters::queryPriceLines(1, "乙", 0).rows.size(), 1);
    // A percent sign is searched for literally; as a wildcard it would list all four rows.
    QCOMPARE(masters::queryPriceLines(0, "%", 0).rows.size(), 0);
}

void PriceStoreTest::queryOrdersBandsByNumber() {
    masters::savePriceList({"C1", "甲", {line("8K", "令　數", "1000", "4999", "2"), line("8K", "令　數", "500", "999", "3"),
                                         line("4K", "車", "1", "9", "4")}});
    db::ListRows r = masters::queryPriceLines(0, "", 0);
    QCOMPARE(r.rows[0][1].toString(), QStringLiteral("4K"));
    // 500 comes before 1000 although it was typed later and would sort after it as text.
    QCOMPARE(r.rows[1][3].toString(), QStringLiteral("500 ～ 999"));
    QCOMPARE(r.rows[2][3].toString(), QStringLiteral("1000 ～ 4999"));
    r = masters::queryPriceLines(0, "", 1); // by unit first: 令　數 before 車
    QCOMPARE(r.rows[0][2].toString(), QStringLiteral("令　數"));
    QCOMPARE(r.rows[2][2].toString(), QStringLiteral("車"));
}

// The first value is either a code or a marker: -8 takes just the list named in the second value,
// -9 takes all of them.
void PriceStoreTest::rosterRowsByRange_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("this list") << "-8" << "C2" << QStringList{"C2"};
    // There is one row per price line, so C1 appears twice and C4, saved without lines, does not
    // appear.
    QTest::newRow("all") << "-9" << "" << QStringList{"C1", "C1", "C2", "C3"};
    QTest::newRow("range") << "C2" << "C3" << QStringList{"C2", "C3"};
    // The ends are not swapped; a reversed range finds nothing.
    QTest::newRow("reversed range") << "C3" << "C1" << QStringList{};
}

void PriceStoreTest::rosterRowsByRange() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, codes);
    masters::savePriceList({"C1", "甲", {line("8K", "車", "10", "20", "1"), line("8K", "車", "9", "9", "2")}});
    masters::savePriceList({"C2", "乙", {line("8K", "車", "1", "9", "3")}});
    masters::savePriceList({"C3", "丙", {line("8K", "車", "1", "9", "4")}});
    masters::savePriceList({"C4", "丁", {}});
    const db::ListRows r = masters::priceRosterRows(from, to);
    QCOMPARE(r.columns, (QStringList{"客戶代號", "客戶簡稱", "印刷尺寸", "種類", "數量1", "數量2", "單價", "說明", "序"}));
    QStringList got;
    for (const auto& row : r.rows)
        got << row[0].toString();
    QCOMPARE(got, codes);
    // Within C1 the band starting at 9 precedes the one at 10, though it was typed second.
    if (from == "-9") QCOMPARE(r.rows[0][4].toString(), QStringLiteral("9"));
}

ZANTHE_TEST_CLASS(PriceStoreTest)
#include "price_store_test.moc"
