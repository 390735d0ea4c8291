// The queries of the pick lists: what each finds, leaves out, falls back to and how it orders.

#include "fixtures.h"
#include "lookups/lookup_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace lookups;
using fixtures::column;
using fixtures::split;

// Checks the list queries without windows: each test inserts a few rows, calls one query and
// compares the codes in order. Much of it concerns fallback, since many searches that find nothing
// return a wider list instead of an empty one. Customer 0000 is present without being inserted
// here; some lists show it and others must not.
class LookupStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void customers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("codes");
        const char* all = "C001,C002,C010,D100,E200";
        QTest::newRow("empty lists all but 0000") << "" << all;
        // C010 is the row left out: it holds 01 and 10 but no 00.
        QTest::newRow("code contains") << "00"
                                       << "C001,C002,D100,E200";
        QTest::newRow("code part") << "C00"
                                   << "C001,C002";
        QTest::newRow("short name, any case") << "ABC"
                                              << "C002";
        QTest::newRow("short name inside") << "華"
                                           << "C001";
        QTest::newRow("no match falls back to all") << "zzz" << all;
        // The text matches 0000 alone, which is excluded, so this counts as no match and the whole
        // list comes back.
        QTest::newRow("0000's own name still leaves it out") << "標準" << all;
        QTest::newRow("0000's code still leaves it out") << "0000" << all;
        // As a LIKE wildcard, % would match each customer; escaped, it finds just the name 50%折扣.
        QTest::newRow("percent is literal") << "%"
                                            << "D100";
        // Unescaped, _ stands for any character and a_ would also find abc公司, so C002's absence
        // proves the escaping.
        QTest::newRow("underscore is literal") << "a_"
                                               << "E200";
        // Pasted into the SQL, the quote would end the string literal and break the statement.
        QTest::newRow("quote is plain text") << "o'k"
                                             << "E200";
    }
    void customers() {
        QFETCH(QString, text);
        QFETCH(QString, codes);
        // Inserted out of code order, so the expected lists also prove the sorting.
        fixtures::customer(QStringLiteral("C010"), QStringLiteral("小明"));
        fixtures::customer(QStringLiteral("C002"), QStringLiteral("abc公司"));
        fixtures::customer(QStringLiteral("C001"), QStringLiteral("大華印刷"));
        fixtures::customer(QStringLiteral("D100"), QStringLiteral("50%折扣"));
        fixtures::customer(QStringLiteral("E200"), QStringLiteral("a_b o'k"));
        QCOMPARE(column(findCustomers(text)), split(codes.toUtf8()));
    }

    void customerColumnsInProtocolOrder() {
        fixtures::customer(QStringLiteral("C001"), QStringLiteral("大華"));
        const db::ListRows rows = findCustomers(QString());
        // Callers read the picked row by index, so this order is a contract: moving a column would
        // silently hand them another value. The closing day at index 8, for example, is what the
        // dialog test reads from FoundRow[8].
        QCOMPARE(rows.columns,
                 QString::fromUtf8("客戶代號,客戶簡稱,聯絡電話,傳真號碼,聯絡人,發票稅率,統一編號,送貨地址1,"
                                   "結帳日,通訊地址,送貨地址2,送貨地址3,現金折扣率")
                     .split(u','));
        QCOMPARE(rows.rows[0][2].toString(), QStringLiteral("02-C001"));
        QCOMPARE(db::val(rows.rows[0][5]), 5.0);
        QCOMPARE(rows.rows[0][8].toString(), QStringLiteral("25"));
    }

    // A long list comes page by page, in code order, each customer once.
    void longCustomerListReadsOnInPages_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("all") << "" << 450;
        // With three padded digits, C1 occurs just in the codes from C100 to C199, hence 100.
        QTest::newRow("matching") << "C1" << 100; // C100 … C199
        // The later pages must continue the fallback list and not return to the search that found
        // nothing.
        QTest::newRow("no match falls back to all, paged") << "zzz" << 450;
    }
    void longCustomerListReadsOnInPages() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        // Inserted from C449 down to C000, so insertion order cannot pass for code order. Zero
        // padding makes text order equal to number order.
        for (int i = 449; i >= 0; --i) fixtures::customer(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("客"));
        db::ListRows rows = findCustomers(text);
        // The first read must stop short of the full 450 and leave the rest to more().
        QVERIFY(rows.rows.size() < 450);
        int calls = 0;
        // more is a callable that may be unset when nothing is left to read; an empty page ends
        // the list as well. Each call moves on to the next page, so the result must be appended
        // before calling again.
        while (rows.more) {
            const QVector<QVariantList> page = rows.more();
            if (page.isEmpty()) break;
            rows.rows += page;
            // Stops a reader that keeps returning pages: the tenth non-empty page fails the test
            // instead of looping forever.
            QVERIFY(++calls < 10);
        }
        QStringList codes = column(rows);
        QCOMPARE(codes.size(), expected);
        QStringList sorted = codes;
        sorted.sort();
        sorted.removeDuplicates();
        // One comparison covers two rules: a wrong order gives a different sequence, and a
        // customer repeated at a page border makes the cleaned list shorter.
        QCOMPARE(codes, sorted);
    }

    // Only 0000 exists here, and the fallback leaves it out too, so falling back cannot fill the
    // list.
    void onlyStandardListGivesEmpty() { QVERIFY(findCustomers(QStringLiteral("x")).rows.isEmpty()); }

    void customersToMark_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("picked");
        QTest::addColumn<QString>("codes");
        QTest::newRow("empty caller list") << "" << QStringList{} << "C001,C002,C003";
        QTest::newRow("listed codes left out, trimmed") << "" << QStringList{" C002 "} << "C001,C003";
        // C002 matches but is already on the caller's list, so no match is left and the fallback
        // offers the remaining customers, still without C002.
        QTest::newRow("matching but listed") << "C002" << QStringList{"C002"} << "C001,C003";
        QTest::newRow("text narrows") << "C00" << QStringList{"C001"} << "C002,C003";
        // The fallback obeys the caller's list as well, so nothing is offered rather than
        // everybody again.
        QTest::newRow("all listed") << "" << QStringList{"C001", "C002", "C003"} << "";
        QTest::newRow("0000 never offered") << "0000" << QStringList{} << "C001,C002,C003";
    }
    void customersToMark() {
        QFETCH(QString, text);
        QFETCH(QStringList, picked);
        QFETCH(QString, codes);
        for (const char* c : {"C003", "C001", "C002"})
            fixtures::customer(QString::fromUtf8(c), QStringLiteral("客") + QString::fromUtf8(c));
        const db::ListRows rows = findCustomersToMark(text, picked);
        // Column 0 is the mark, so the codes are in column 1 and the 13 customer columns make 14.
        // The mark must start blank in each row, because the window fills it on a click.
        QCOMPARE(column(rows, 1), split(codes.toUtf8()));
        QCOMPARE(rows.columns.size(), 14);
        QCOMPARE(rows.columns[0], QStringLiteral("選"));
        for (const QVariantList& r : rows.rows)
            QCOMPARE(r[0].toString(), QString());
    }

    void vendorsToMark() {
        fixtures::vendor(QStringLiteral("0000"), QStringLiteral("零"));
        fixtures::vendor(QStringLiteral("V01"), QStringLiteral("紙行"));
        fixtures::vendor(QStringLiteral("V02"), QStringLiteral("裝訂"));
        // Here 0000 is a vendor the test inserts itself. Unlike customer 0000, it may be offered,
        // as the fallback below shows.
        const db::ListRows rows = findVendorsToMark(QStringLiteral("紙"), {QStringLiteral("V02")});
        QCOMPARE(column(rows, 1), QStringList{QStringLiteral("V01")});
        QCOMPARE(rows.columns.size(), 7);
        // 裝 finds V02 alone, which is already listed, so the other two vendors are offered.
        QCOMPARE(column(findVendorsToMark(QStringLiteral("裝"), {QStringLiteral("V02")}), 1),
                 (QStringList{QStringLiteral("0000"), QStringLiteral("V01")}));
    }

    // The rows walk down the fallback steps: nature and text together, then the nature group, then
    // the text alone, then everyone. The first step that finds a vendor decides the list.
    void vendors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nature");
        QTest::addColumn<QString>("codes");
        QTest::newRow("nature and text") << "紙"
                                         << "印"
                                         << "V1";
        // 裝 would find V4 by name, but vendors with nature 印刷 exist, so the group wins over the
        // text.
        QTest::newRow("nature group when text misses it") << "裝"
                                                          << "印"
                                                          << "V1,V2";
        // V4 has a NULL nature, which even an empty nature text does not match.
        QTest::newRow("empty nature keeps rows with a nature") << ""
                                                               << ""
                                                               << "V1,V2,V3";
        // No vendor has the nature 燙金, so the search goes on with the text alone and finds 裝訂.
        QTest::newRow("text alone when nature has nobody") << "裝"
                                                           << "燙金"
                                                           << "V4";
        QTest::newRow("everyone when nothing matches") << "zz"
                                                       << "燙金"
                                                       << "V1,V2,V3,V4";
        QTest::newRow("nature case-insensitive") << ""
                                                 << "uv"
                                                 << "V3";
    }
    void vendors() {
        QFETCH(QString, text);
        QFETCH(QString, nature);
        QFETCH(QString, codes);
        fixtures::vendor(QStringLiteral("V1"), QStringLiteral("紙行"), QStringLiteral("印刷"));
        fixtures::vendor(QStringLiteral("V2"), QStringLiteral("大印"), QStringLiteral("印刷"));
        fixtures::vendor(QStringLiteral("V3"), QStringLiteral("上光"), QStringLiteral("UV"));
        fixtures::vendor(QStringLiteral("V4"), QStringLiteral("裝訂"));
        QCOMPARE(column(findVendors(text, nature)), split(codes.toUtf8()));
    }

    void staff_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("codes");
        QTest::newRow("code begins") << "S0"
                                     << "S01,S02";
        QTest::newRow("name begins") << "王"
                                     << "S01";
        // Staff match at the start of code or name, unlike customers. 明 is inside 王小明 but does not
        // begin it, so nothing matches and the full list returns.
        QTest::newRow("inside only falls back") << "明"
                                                << "S01,S02";
        QTest::newRow("empty") << ""
                               << "S01,S02";
        // S03 matches exactly but has a leaving date; it is excluded and the fallback must not
        // bring it back.
        QTest::newRow("left never listed") << "S03"
                                           << "S01,S02";
    }
    void staff() {
        QFETCH(QString, text);
        QFETCH(QString, codes);
        // An empty leaving date and a NULL one, as S01 has, both mean still employed.
        fixtures::staff(QStringLiteral("S02"), QStringLiteral("李四"), QStringLiteral(""));
        fixtures::staff(QStringLiteral("S01"), QStringLiteral("王小明"));
        fixtures::staff(QStringLiteral("S03"), QStringLiteral("王離"), QStringLiteral("1130101"));
        const db::ListRows rows = findStaff(text);
        QCOMPARE(column(rows), split(codes.toUtf8()));
        QCOMPARE(rows.columns, (QStringList{QStringLiteral("業務代號"), QStringLiteral("業務名稱")}));
    }

    void productsPhrasesBanks() {
        db::exec(QStringLiteral(
            R"(INSERT INTO "品名資料" ("品名代號", "發票品名", "單價") VALUES ('P2', '印刷品', 10), ('P1', '名片', 2))"));
        // The text is trimmed first, then matched at the start of the name: 印 begins 印刷品. 刷 is
        // only inside it, so the next check gets both products, P1 first.
        QCOMPARE(column(findProducts(QStringLiteral("  印 "))), QStringList{QStringLiteral("P2")});
        QCOMPARE(column(findProducts(QStringLiteral("刷"))),
                 (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));

        db::exec(QStringLiteral(R"(INSERT INTO "片語資料" ("代號", "類別", "內容", "備註")
                                   VALUES ('02', 'K-項目', '上光', ''), ('01', 'G-單位', '張', ''), ('03', 'K-項目', '裁切', ''))"));
        QCOMPARE(column(findPhrases(QStringLiteral("K-項目"))),
                 (QStringList{QStringLiteral("上光"), QStringLiteral("裁切")}));
        // The start of a category is enough, in either case: k finds the two K-項目 phrases.
        QCOMPARE(column(findPhrases(QStringLiteral("k"))),
                 (QStringList{QStringLiteral("上光"), QStringLiteral("裁切")}));
        // An unknown category lists all three phrases, beginning with 張, whose code 01 comes first
        // although it was inserted second.
        QCOMPARE(column(findPhrases(QStringLiteral("X-無"))).size(), 3);
        QCOMPARE(column(findPhrases(QStringLiteral("X-無"))).first(), QStringLiteral("張"));

        db::exec(QStringLiteral(R"(INSERT INTO "銀行資料" VALUES ('B2', '土銀', '2'), ('B1', '台銀', '1'))"));
        const db::ListRows banks = listBanks();
        QCOMPARE(column(banks, 1), (QStringList{QStringLiteral("台銀"), QStringLiteral("土銀")}));
    }

    void customerBanks() {
        db::exec(QStringLiteral(R"(INSERT INTO "客戶銀行資料" VALUES ('C1', '郵局', 2), ('C1', '台銀', 1),
                                   ('C10', '土銀', 1), ('C1', '郵局', 3))"));
        // The customer code must match exactly: C10 is not drawn in by C1, and C alone finds
        // nothing. Rows follow the number in the last column, and the two 郵局 entries with 2 and 3
        // are both kept.
        QCOMPARE(column(listCustomerBanks(QStringLiteral("C1"))),
                 (QStringList{QStringLiteral("台銀"), QStringLiteral("郵局"), QStringLiteral("郵局")}));
        QVERIFY(listCustomerBanks(QString()).rows.isEmpty());
        QVERIFY(listCustomerBanks(QStringLiteral("C")).rows.isEmpty());
    }

    // The search tries the customer's own matching lines, then all their lines, then the matching
    // lines of list 0000. It stops there: the whole standard list is not a fallback for a text
    // that misses.
    void unitPrices_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bands");
        // Bands sort as numbers although they are stored as text; as text, 10 would come before 2.
        QTest::newRow("own matching lines") << "C1"
                                            << "a4"
                                            << "2 ～ 5,10 ～ 20,10 ～ 20";
        QTest::newRow("all own lines when none match") << "C1"
                                                       << "B5"
                                                       << "1 ～ 1,2 ～ 5,10 ～ 20,10 ～ 20";
        QTest::newRow("standard list's matching lines") << "C9"
                                                        << "A3"
                                                        << "1 ～ 9";
        QTest::newRow("empty key: whole standard list") << ""
                                                        << ""
                                                        << "1 ～ 9,1 ～ 9";
        // C9 does have a B5 line, but no header row for its price list, so the line does not
        // count, and list 0000 holds just A3 and B4.
        QTest::newRow("nothing anywhere") << "C9"
                                          << "B5"
                                          << "";
    }
    void unitPrices() {
        QFETCH(QString, customer);
        QFETCH(QString, text);
        QFETCH(QString, bands);
        // Headers for C1 and 0000 only, which is what makes C9 a customer without a price list.
        db::exec(QStringLiteral(R"(INSERT INTO "客戶單價資料" VALUES ('C1', '客一'), ('0000', '標準'))"));
        const QString line = QStringLiteral(
            R"(INSERT INTO "客戶單價明細" ("客戶代號", "序", "印刷尺寸", "種類", "數量1", "數量2", "單價", "說明")
                                               VALUES (?, ?, ?, '張', ?, ?, ?, ''))");
        db::exec(line, {QStringLiteral("C1"), 1, QStringLiteral("A4"), QStringLiteral("10"),
                        QStringLiteral("20"), QStringLiteral("3")});
        db::exec(line, {QStringLiteral("C1"), 2, QStringLiteral("A4"), QStringLiteral("2"),
                        QStringLiteral("5"), QStringLiteral("4")});
        // Has the same band as the first line but a lower 序, and is inserted later, so the tie
        // must be settled by 序: prices 4, 1, 3 and not 4, 3, 1.
        db::exec(line, {QStringLiteral("C1"), 0, QStringLiteral("A4"), QStringLiteral("10"),
                        QStringLiteral("20"), QStringLiteral("1")});
        db::exec(line, {QStringLiteral("C1"), 3, QStringLiteral("A1"), QStringLiteral("1"),
                        QStringLiteral("1"), QStringLiteral("9")});
        db::exec(line, {QStringLiteral("0000"), 1, QStringLiteral("A3"), QStringLiteral("1"),
                        QStringLiteral("9"), QStringLiteral("7")});
        db::exec(line, {QStringLiteral("0000"), 2, QStringLiteral("B4"), QStringLiteral("1"),
                        QStringLiteral("9"), QStringLiteral("8")});
        // Lines without a price-list header are not offered.
        db::exec(line, {QStringLiteral("C9"), 1, QStringLiteral("B5"), QStringLiteral("1"),
                        QStringLiteral("1"), QStringLiteral("1")});
        const db::ListRows rows = findUnitPrices(customer, text);
        QCOMPARE(column(rows, 2), split(bands.toUtf8()));
        if (customer == QStringLiteral("C1") && text == QStringLiteral("a4")) {
            // Equal bands follow 序; the price is column 3 and the customer's name column 4.
            QCOMPARE(column(rows, 3),
                     (QStringList{QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("3")}));
            QCOMPARE(rows.rows[0][4].toString(), QStringLiteral("客一"));
            QCOMPARE(rows.columns, QString::fromUtf8("印刷尺寸,種類,數量,客戶排價,客戶,說明").split(u','));
        }
    }

    void textMessageLookups() {
        fixtures::customer(QStringLiteral("AB1"), QStringLiteral("甲"), QStringLiteral("0911"));
        // The code holds AB but does not start with it, so this customer is found through its
        // short name.
        fixtures::customer(QStringLiteral("XAB"), QStringLiteral("乙ab"));
        // Customer codes match at their start, short names anywhere; 0000 is listed.
        QCOMPARE(column(filterCustomers(QStringLiteral("ab"))),
                 (QStringList{QStringLiteral("AB1"), QStringLiteral("XAB")}));
        // B1 is inside AB1, not at its start, so there is no match and the full list appears, 0000
        // included.
        QCOMPARE(column(filterCustomers(QStringLiteral("B1"))),
                 (QStringList{QStringLiteral("0000"), QStringLiteral("AB1"), QStringLiteral("XAB")}));
        QCOMPARE(filterCustomers(QString()).columns.last(), QStringLiteral("客戶全銜"));
        fixtures::vendor(QStringLiteral("VAB"), QStringLiteral("丙"), {}, QStringLiteral("0922"));
        fixtures::vendor(QStringLiteral("V2"), QStringLiteral("丁"));
        // Vendor codes match anywhere: VAB is found although ab is not at its start.
        QCOMPARE(column(filterVendors(QStringLiteral("ab"))), QStringList{QStringLiteral("VAB")});
        QCOMPARE(filterVendors(QString()).columns.size(), 10);

        fixtures::staff(QStringLiteral("S1"), QStringLiteral("王明"));
        // The mobile number is emptied explicitly, because the fixture would otherwise give 0912
        // and S2 would count as reachable.
        fixtures::staff(QStringLiteral("S2"), QStringLiteral("李明"), {}, QString());
        fixtures::staff(QStringLiteral("S3"), QStringLiteral("王離"), QStringLiteral("1130101"));
        // The first argument chooses the source: 0 customers, 1 vendors, 2 staff. Contacts need a
        // mobile number, so XAB and 0000 are missing here.
        QCOMPARE(column(filterContacts(0, QString())), QStringList{QStringLiteral("AB1")});
        // zz matches no vendor and the list falls back, but still without V2, which has no mobile
        // number.
        QCOMPARE(column(filterContacts(1, QStringLiteral("zz"))), QStringList{QStringLiteral("VAB")});
        // S3 also begins with 王 but has left, so just S1 remains.
        QCOMPARE(column(filterContacts(2, QStringLiteral("王"))), QStringList{QStringLiteral("S1")});
        QCOMPARE(column(filterContacts(2, QStringLiteral("明"))), QStringList{QStringLiteral("S1")});
        QCOMPARE(filterContacts(2, QString()).columns,
                 QString::fromUtf8("業務代號,業務名稱,行動電話,EMAIL").split(u','));
    }

    void counterparties() {
        fixtures::customer(QStringLiteral("C1"), QStringLiteral("大華"));
        fixtures::vendor(QStringLiteral("V1"), QStringLiteral("大華紙行"));
        // 0 asks for customers and 1 for vendors; customer 0000 is a valid counterparty and is
        // listed.
        QCOMPARE(column(findCounterparties(0, QString())),
                 (QStringList{QStringLiteral("0000"), QStringLiteral("C1")}));
        QCOMPARE(column(findCounterparties(1, QStringLiteral("華"))), QStringList{QStringLiteral("V1")});
        // 紙 occurs in the vendor's name only. This search has no fallback, so a miss gives an
        // empty list.
        QVERIFY(findCounterparties(0, QStringLiteral("紙")).rows.isEmpty());
        QCOMPARE(findCounterparties(1, QString()).columns,
                 QString::fromUtf8("廠商代號,廠商簡稱,廠商全銜,電話,統一編號,郵遞區號,通訊地址").split(u','));
    }
};

ZANTHE_TEST_CLASS(LookupStoreTest)
#include "store_test.moc"
