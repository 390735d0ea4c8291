// Purchases: numbers, accounts, checks, and what save, edit, copy and delete leave in
// stock, the paid ledger and the journal.

#include "accounting/posting.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "db/numbering.h"
#include "masters/codes.h"
#include "masters/master_table.h"
#include "masters/vendor_store.h"
#include "master_changes.h"
#include "stations.h"
#include "stock/purchase_store.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace p = stock::purchases;
using p::Purchase;
using p::PurchaseLine;
using p::PurchaseSave;
using p::SaveKind;

namespace {

// Materials A and B with 100 each, C with an empty stock; vendors V1 (5 %, closing
// on the 25th) and V2 (no tax, calendar month).
void storePurchaseMasters() {
    // C's stock is empty text, not "0", so the tests can tell a stock that was not touched ("")
    // from one that went up and came back ("0"). The codes sort as A, B, C, which gives the
    // positions in the list purchaseStocks returns.
    const char* stocks[][2] = {{"A", "100"}, {"B", "100"}, {"C", ""}};
    for (auto& s : stocks)
        testsupport::insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "庫存數量"},
                               QStringList{QString::fromUtf8(s[0]), QStringLiteral("紙"), QString::fromUtf8(s[1])});
    // V1 carries the two settings the amounts and months below depend on: 5 % on 30 gives 1.5,
    // rounded to 2, and the closing day 25 puts a copy dated 1151226 into the payable month 11601.
    testsupport::insertRow(QStringLiteral("廠商資料"), {"廠商代號", "廠商簡稱", "電話1", "發票稅率", "結帳日"},
                           QVariantList{"V1", "甲廠", "02-1234", 5.0, "25"});
    // The tax rate is a null value here, not 0. A purchase from V2 must still come out with tax 0
    // and a voucher of one line.
    testsupport::insertRow(QStringLiteral("廠商資料"), {"廠商代號", "廠商簡稱", "電話1", "發票稅率", "結帳日"},
                           QVariantList{"V2", "乙廠", "", QVariant(), ""});
    testsupport::loadTestChart();
}

// Returns the stocks as stored text, in code order: index 0 is A, 1 is B, 2 is C. Comparing text
// instead of numbers is deliberate, since "" and "0" would be equal as figures.
QStringList purchaseStocks() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "庫存數量" FROM "材料資料" ORDER BY "材料代號")"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// "A:2:10,B:1.5:4" -> lines of code:quantity:unit price, 小計 their product.
Purchase testPurchase(const QString& number, const QString& lines, const QString& vendor = QStringLiteral("V1")) {
    // Only the number, the vendor and the lines vary; the rest is a fixed, valid purchase, so a
    // test that spoils one field knows that field is the cause of a refusal.
    Purchase pu;
    pu.number = number;
    // Year 115 of the Republic calendar is 2026, so this is 17 December 2026, the day init() sets
    // as today. Numbers drawn by the tests therefore start with 11512.
    pu.date = QStringLiteral("1151217");
    pu.vendor = vendor;
    // Any vendor but V1 gets the second name, also codes the master lacks. That does no harm to
    // the checks, as the save reads the vendor's name from the master itself.
    pu.vendorName = vendor == u"V1" ? QStringLiteral("甲廠") : QStringLiteral("乙廠");
    pu.billingMonth = QStringLiteral("11601");
    pu.invoiceNo = QStringLiteral("AB123");
    pu.debitCode = QStringLiteral("5201");
    pu.debitName = QStringLiteral("進貨");
    pu.creditCode = QStringLiteral("2201");
    pu.creditName = QStringLiteral("應付帳款");
    // Empty parts are skipped, so an empty text gives a purchase without lines rather than one
    // blank line. The random run relies on this when it draws no lines.
    for (const QString& part : lines.split(u',', Qt::SkipEmptyParts)) {
        const QStringList f = part.split(u':');
        // A missing or unreadable figure counts as 0 here. "B:1.5:4" gives 6. Tests that need a
        // bad figure put it into the finished line afterwards, as linesReadStrictly does.
        const double amount = f.value(1).toDouble() * f.value(2).toDouble();
        // "=墨水" a name typed without its code; a line without a code has no name either.
        const QString code = f.value(0).startsWith(u'=') ? QString() : f.value(0);
        // Three cases: "=墨水:2:10" gives an empty code with the name 墨水, ":0:0" gives neither code
        // nor name, and "A:2:10" gives code A with the name 紙.
        const QString name = f.value(0).startsWith(u'=') ? f.value(0).mid(1)
                             : code.isEmpty()            ? QString()
                                                         : QStringLiteral("紙");
        // The order is code, name, quantity, unit, unit price, amount. Fifteen digits are asked
        // for because the default of six would write 1234567 as 1.23457e+06.
        pu.lines.push_back(
            {code, name, f.value(1), QStringLiteral("張"), f.value(2), QString::number(amount, 'g', 15)});
    }
    return pu;
}

// Returns the purchase as stored. With an empty number the save draws the next one, so callers
// read the number from the result; a number already filled in is kept.
Purchase saveNew(const Purchase& pu) {
    PurchaseSave how;
    how.kind = SaveKind::New;
    return p::SavePurchase(pu, how);
}

// Loads the stored purchase just before saving and hands it over as the state the clerk started
// from, so this helper does not meet a stale record unless something changes in between. A test of
// a stale record has to build its own PurchaseSave with an older copy. The number in pu may differ
// from oldNumber, which makes the edit a renumbering.
Purchase saveEdit(const Purchase& pu, const QString& oldNumber, bool lockBilled = false) {
    const std::optional<Purchase> loaded = p::LoadPurchase(oldNumber);
    PurchaseSave how;
    how.kind = SaveKind::Edit;
    how.oldNumber = oldNumber;
    // The save gets a pointer into the local optional, which stays alive until SavePurchase
    // returns. If there is no purchase under oldNumber the pointer is null.
    how.asLoaded = loaded ? &*loaded : nullptr;
    how.lockBilled = lockBilled;
    return p::SavePurchase(pu, how);
}

// The condition goes into the SQL as it stands, so values belong in args, bound to the question
// marks. An empty condition counts the whole table.
int countOf(const char* table, const QString& where = {}, const QVariantList& args = {}) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(db::ident(QString::fromUtf8(table)), where), args)
        .toInt();
}

// "debit code amount / credit code amount" per voucher line.
QStringList voucherShape(const QString& number) {
    // A purchase without a voucher gives an empty list, which is what the tests compare with when
    // nothing may be posted. A side without an account is left blank: a tax line that has a debit
    // of 2 and no credit reads "1301 2 /" once trimmed.
    const auto v = accounting::ReadPostedVoucher(p::VoucherKey(number));
    QStringList out;
    if (!v) return out;
    for (const auto& l : v->lines)
        out << QStringLiteral("%1 %2 / %3 %4")
                   .arg(l.debit.code, l.debit.code.isEmpty() ? QString() : QString::number(l.debit.amount),
                        l.credit.code, l.credit.code.isEmpty() ? QString() : QString::number(l.credit.amount))
                   .trimmed();
    return out;
}

// Empty when no voucher is posted under the purchase's key. The tests use this to see that a
// renumbered purchase took its voucher along and left none under the old number.
QString voucherId(const QString& number) {
    const auto v = accounting::ReadPostedVoucher(p::VoucherKey(number));
    return v ? v->id : QString();
}

} // namespace

// Each test works on freshly stored masters, saves through the helpers above, and then reads the
// tables back. A refusal is tested from two sides: the exception with its text, and the stocks,
// vouchers and payable rows, which must be as they were before the attempt.
class PurchaseStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // This hides the base class's init, so it has to call it, and first, since the masters go into
    // the database. The day is fixed because drawn numbers begin with the current year and month:
    // on another day 115120001 would not be the first number.
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2026, 12, 17));
        storePurchaseMasters();
    }
    // Sets the day back before the base class ends the test, so the date chosen in init() does not
    // carry over into other test classes.
    void cleanup() {
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }

    // A number is five digits of year and month and a serial of four digits. The next number is
    // one above the highest serial of the month, not the first gap: with 0002 and 0050 stored,
    // 0051 follows.
    void numbers_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next"); // empty: refused as used up
        // Numbers of December 114 and November 115 do not count for December 115, so the serial
        // starts at 0001.
        QTest::newRow("first of the month") << QStringList{"114120007", "115110003"} << "115120001";
        QTest::newRow("after the highest numeric serial") << QStringList{"115120009", "115120010"} << "115120011";
        QTest::newRow("typed numbers count") << QStringList{"115120002", "115120050"} << "115120051";
        // As text, "ABCD" sorts after any digits, so taking the highest text would find a tail
        // that cannot be counted on from. The row with digits decides: 0004, then 0005.
        QTest::newRow("non-digit tail passed over") << QStringList{"11512ABCD", "115120004"} << "115120005";
        QTest::newRow("only a non-digit tail") << QStringList{"11512ABCD"} << "115120001";
        // 9999 is the last serial that fits four digits. One more would make the number longer, so
        // the month is refused as used up.
        QTest::newRow("overflow refused") << QStringList{"115129999"} << "";
    }
    void numbers() {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        // Every row gets the same date in December 115, also those numbered for other months. It
        // is thus the number's own prefix that decides which month it counts for, not the date
        // column.
        for (const QString& n : stored)
            testsupport::insertRow(QStringLiteral("材料入庫資料"), {"入庫單號", "日期"}, QStringList{n, "1151201"});
        if (next.isEmpty()) {
            // Asking for the number and saving without one must both fail the same way, as the
            // save draws its number itself.
            QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, p::NextPurchaseNo());
            // A save that would need the number stops, and nothing is written.
            QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, saveNew(testPurchase({}, "A:1:10")));
            QCOMPARE(countOf("材料入庫資料"), stored.size());
            QCOMPARE(purchaseStocks(), (QStringList{"100", "100", ""}));
        } else {
            // Asking for the next number does not use it up: the save that follows gets the same
            // one.
            QCOMPARE(p::NextPurchaseNo(), next);
            QCOMPARE(saveNew(testPurchase({}, "A:1:10")).number, next);
        }
    }

    void previousAccounts_data() {
        QTest::addColumn<QVariantList>("rows"); // number, date, debit code, debit name (credit the same)
        QTest::addColumn<QStringList>("accounts");
        // With no purchase stored yet the accounts fall back to fixed defaults, 5201 and 2201 with
        // their names.
        QTest::newRow("none") << QVariantList{} << QStringList{"5201", "進貨", "2201", "應付帳款"};
        // The date goes before the number. 115120009 is the highest number but dated 1151201, so
        // it loses to the three rows of 1151210, and among those 115120005 is the highest.
        QTest::newRow("latest date, then highest number")
            << QVariantList{QStringList{"115120001", "1151210", "5202", "甲"},
                            QStringList{"115110009", "1151210", "5203", "乙"},
                            QStringList{"115120005", "1151210", "5204", "丙"},
                            QStringList{"115120009", "1151201", "5205", "丁"}}
            << QStringList{"5204", "丙", "5204", "丙"};
        // Defaults are for the case without any purchase. If the last purchase has empty accounts,
        // empty is what it hands on.
        QTest::newRow("empty stays empty")
            << QVariantList{QStringList{"115120001", "1151210", "", ""}} << QStringList{"", "", "", ""};
    }
    void previousAccounts() {
        QFETCH(QVariantList, rows);
        QFETCH(QStringList, accounts);
        for (const QVariant& r : rows) {
            // The one account is written to both the debit and the credit columns, which is why
            // the expected lists name it twice.
            const QStringList f = r.toStringList();
            testsupport::insertRow(QStringLiteral("材料入庫資料"),
                                   {"入庫單號", "日期", "借方會計科目", "借方科目名稱", "貸方會計科目", "貸方科目名稱"},
                                   QStringList{f[0], f[1], f[2], f[3], f[2], f[3]});
        }
        const p::PurchaseAccounts a = p::LoadPreviousAccounts();
        QCOMPARE((QStringList{a.debitCode, a.debitName, a.creditCode, a.creditName}), accounts);
    }

    // The checks in order; nothing is written by a refused save.
    void checks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        // The kind is passed as a plain int, because a Qt test column of an enum type would need
        // that type declared to the meta-type system.
        const int nw = int(SaveKind::New), ed = int(SaveKind::Edit);
        QTest::newRow("edit without number") << "number" << "" << ed << "「採購單號」欄位不可為空白!" << "錯誤" << "txt入庫單號";
        // The number is empty too in a new purchase, yet the refusal names the vendor: an empty
        // number counts as a mistake in an edit, while a new purchase gets one drawn.
        QTest::newRow("new without number passes the first check") << "vendor"
                                                                   << "" << nw << "「廠商」欄位不可為空白!"
                                                                   << "錯誤"
                                                                   << "txt廠商代號";
        QTest::newRow("no vendor") << "vendor"
                                   << "" << ed << "「廠商」欄位不可為空白!"
                                   << "錯誤"
                                   << "txt廠商代號";
        // A vendor the window read and another station renamed or deleted since: the message
        // every store gives of a missing master (no title or box of the purchase's own checks).
        QTest::newRow("vendor gone from the master")
            << "vendor"
            << "V9" << nw
            << "廠商「V9」已不存在, 可能已被其他使用者更改廠商代號或刪除, 採購單沒有儲存, 請重新讀取廠商!"
            << ""
            << "";
        // An empty message in the row means the save must succeed.
        QTest::newRow("vendor named but without its name") << "vendorName"
                                                           << "" << nw << ""
                                                           << ""
                                                           << "";
        QTest::newRow("staff member gone from the master")
            << "staffCode"
            << "S9" << nw
            << "業務員「S9」已不存在, 可能已被其他使用者更改業務員代號或刪除, 採購單沒有儲存, "
               "請重新讀取業務員!"
            << ""
            << "";
        // The first line, ":0:0", has neither code nor name and is passed over; the second has a
        // name without a code and is refused. The row number in the message counts the blank line,
        // so it says 2.
        QTest::newRow("a line without its material")
            << "lines"
            << ":0:0,=墨水:2:10" << nw << "第2列沒有材料代號, 採購單沒有儲存!"
            << ""
            << "";
        // Month 13 has the right length but is no date. The payable month below is tested the same
        // way with 11513, and once more with a digit too few.
        QTest::newRow("bad date") << "date" << "1151332" << nw << "「日期」日期輸入錯誤!" << "錯誤" << "txt日期";
        QTest::newRow("empty date") << "date" << "" << nw << "「日期」日期輸入錯誤!" << "錯誤" << "txt日期";
        QTest::newRow("bad payable month") << "billingMonth" << "11513" << nw << "「請款年月」日期輸入錯誤!" << "錯誤"
                                           << "txt請款年月";
        QTest::newRow("short payable month") << "billingMonth" << "1151" << nw << "「請款年月」日期輸入錯誤!" << "錯誤"
                                             << "txt請款年月";
    }
    void checks() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        // One purchase is stored beforehand, for the edits to work on and as the state a refused
        // save must leave. It raises the stock of A to 101.
        saveNew(testPurchase(QStringLiteral("115120001"), "A:1:10"));
        const QStringList stocksBefore = purchaseStocks();
        // The quantity differs from the stored one (5 against 1), so a refused save that wrote
        // anything would show in the stock.
        Purchase pu = testPurchase(kind == int(SaveKind::Edit) ? QStringLiteral("115120001") : QString(), "A:5:10");
        if (field == u"number") pu.number = value;
        if (field == u"vendorName") pu.vendorName = value;
        if (field == u"vendor") pu.vendor = value;
        if (field == u"staffCode") pu.staffCode = value;
        // The value is read by the same small notation as everywhere else, and only the lines of
        // that purchase are taken over.
        if (field == u"lines") pu.lines = testPurchase({}, value).lines;
        if (field == u"date") pu.date = value;
        if (field == u"billingMonth") pu.billingMonth = value;
        // A refusal comes in one of two forms. The purchase's own checks throw PurchaseRefused
        // with a message, a title and the box to focus; a master that is gone, or a line without
        // its material, comes as a database error with a text alone. For the second form the row
        // must therefore have an empty title.
        try {
            if (kind == int(SaveKind::Edit))
                saveEdit(pu, QStringLiteral("115120001"));
            else
                saveNew(pu);
            // The vendor's name is the master's, read by the save itself.
            if (message.isEmpty()) {
                // The purchase stored beforehand and the new one.
                QCOMPARE(countOf("材料入庫資料"), 2);
                return;
            }
            QFAIL("saved");
        } catch (const p::PurchaseRefused& e) {
            QCOMPARE(e.check.message, message);
            QCOMPARE(e.check.title, title);
            QCOMPARE(e.check.focus, focus);
        } catch (const db::Error& e) {
            QCOMPARE(e.text(), message);
            QVERIFY(title.isEmpty());
        }
        QCOMPARE(countOf("材料入庫資料"), 1);
        QCOMPARE(purchaseStocks(), stocksBefore);
        // The voucher is still that of the first save: 10 with 5 % tax is 0.5, rounded up to 1, so
        // the credit is 11 and the tax has a line of its own.
        QCOMPARE(voucherShape(QStringLiteral("115120001")), (QStringList{"5201 10 / 2201 11", "1301 1 /"}));
    }

    // Stock of A, B, C (100, 100, empty) after the stored purchase and then the save.
    void stockFollowsTheLines_data() {
        QTest::addColumn<QString>("stored"); // empty: a new purchase
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("stocks");
        // Both lines of A count: 100 + 2 + 3 = 105. Working from one line for each material would
        // lose one of them.
        QTest::newRow("new, a material twice") << "" << "A:2:1,A:3:1" << QStringList{"105", "100", ""};
        // The old lines are taken back before the new ones count, also for a material the edit no
        // longer names: A returns to 100 and B rises to 102.
        QTest::newRow("another material") << "A:2:1" << "B:2:1" << QStringList{"100", "102", ""};
        QTest::newRow("fewer lines") << "A:2:1,B:3:1" << "A:1:1" << QStringList{"101", "100", ""};
        // Saving the same lines again must not add them a second time.
        QTest::newRow("unchanged") << "A:2:1,B:3:1"
                                   << "A:2:1,B:3:1" << QStringList{"102", "103", ""};
        QTest::newRow("empty stock counts 0") << "" << "C:4:1" << QStringList{"100", "100", "4"};
        // The quantity may be negative. The edit takes back the stored 2 and then adds -3, so A
        // ends at 100 - 3 = 97.
        QTest::newRow("a return") << "A:2:1" << "A:-3:1" << QStringList{"97", "100", ""};
    }
    void stockFollowsTheLines() {
        QFETCH(QString, stored);
        QFETCH(QString, saved);
        QFETCH(QStringList, stocks);
        const QString number = QStringLiteral("115120001");
        if (stored.isEmpty()) {
            saveNew(testPurchase(number, saved));
        } else {
            saveNew(testPurchase(number, stored));
            saveEdit(testPurchase(number, saved), number);
        }
        QCOMPARE(purchaseStocks(), stocks);
        const Purchase back = *p::LoadPurchase(number);
        // The line count and the highest 序 must agree. After an edit from two lines to one the
        // highest is 1, which shows that the old detail rows are gone and the lines are numbered
        // from 1 without a gap.
        QCOMPARE(back.lines.size(), saved.split(u',').size());
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT MAX("序") FROM "材料入庫明細")")).toInt(),
                 back.lines.size());
    }

    // A line of a material no master row has, or a staff member or account gone, is refused
    // naming it: nothing is stored, the stock stays, new or edited.
    void unknownCodeRefused_data() {
        // The two loops give eight rows: a material, a staff member, a debit and a credit account,
        // each once for a new purchase and once for an edit.
        QTest::addColumn<QString>("stored"); // empty: adding
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("code");
        for (const char* stored : {"", "A:2:1"})
            for (const auto& [field, code] : {std::pair{"material", "X"}, std::pair{"staff", "S9"},
                                              std::pair{"debit", "9999"}, std::pair{"credit", "9998"}})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(*stored ? "edit" : "new", field)))
                    << QString::fromUtf8(stored) << QString::fromUtf8(field) << QString::fromUtf8(code);
    }
    void unknownCodeRefused() {
        QFETCH(QString, stored);
        QFETCH(QString, field);
        QFETCH(QString, code);
        const QString number = QStringLiteral("115120001");
        if (!stored.isEmpty()) saveNew(testPurchase(number, stored));
        const QStringList stocks = purchaseStocks();
        const std::optional<Purchase> before = p::LoadPurchase(number);
        // For the material the bad line comes second, after a good one of A, so a save that wrote
        // line by line would leave A's stock changed. The other cases have a price of 0, hence a
        // total of 0 and no voucher to post: the accounts must be refused even when nothing would
        // be posted to them.
        Purchase pu = testPurchase(number, field == u"material" ? QStringLiteral("A:1:1,X:5:1")
                                                                : QStringLiteral("B:1:0"));
        if (field == u"staff") {
            pu.staffCode = code;
            pu.staffName = QStringLiteral("走了");
        }
        if (field == u"debit") pu.debitCode = code;
        if (field == u"credit") pu.creditCode = code;
        try {
            if (stored.isEmpty())
                saveNew(pu);
            else
                saveEdit(pu, number);
            QFAIL("saved under a code no master has");
        } catch (const masters::CodeMissing& e) {
            QCOMPARE(e.code(), code);
        }
        QCOMPARE(purchaseStocks(), stocks);
        const std::optional<Purchase> after = p::LoadPurchase(number);
        // For a new purchase both are empty: the refused number must not exist. For an edit the
        // stored purchase must be there with the same contents.
        QCOMPARE(bool(after), bool(before));
        if (before) QVERIFY(after->sameStored(*before));
    }

    // A line's number that is not only a number stores nothing: stock, voucher and the
    // payable row stay as they were, new or edited.
    void linesReadStrictly_data() {
        // The index picks one of three cells of the second line through the pointer array in the
        // test. All of these texts must be refused outright, not read up to the first bad
        // character: "12abc" may not become 12.
        QTest::addColumn<int>("cell"); // 0 quantity, 1 price, 2 小計
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("quantity with letters") << 0 << "12abc"
                                               << "「第 2 列的數量」不是正確的數字, 無法儲存!";
        QTest::newRow("quantity beyond a double") << 0 << "1e309"
                                                  << "「第 2 列的數量」不是正確的數字, 無法儲存!";
        QTest::newRow("price nan") << 1 << "nan"
                                   << "「第 2 列的單價」不是正確的數字, 無法儲存!";
        QTest::newRow("amount in full-width digits") << 2 << "\uFF15\uFF10"
                                                     << "「第 2 列的小計」不是正確的數字, 無法儲存!";
    }
    void linesReadStrictly() {
        QFETCH(int, cell);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const QString number = QStringLiteral("115120001");
        saveNew(testPurchase(number, "A:2:10"));
        const QStringList stocks = purchaseStocks();
        const Purchase stored = *p::LoadPurchase(number);
        // Counted after the valid purchase is stored, so its own voucher lines and payable row are
        // part of the numbers compared at the end.
        const int vouchers = countOf("轉帳傳票作業明細"), payables = countOf("付款銷帳單");
        for (const bool editing : {false, true}) {
            // The first line is valid and the second holds the bad text, so the message has to
            // name row 2. The new purchase gets a number of its own, which must not exist
            // afterwards.
            Purchase pu = testPurchase(editing ? number : QStringLiteral("115120002"), "A:2:10,B:1:4");
            QString* cells[] = {&pu.lines[1].quantity, &pu.lines[1].unitPrice, &pu.lines[1].amount};
            *cells[cell] = typed;
            try {
                editing ? saveEdit(pu, number) : saveNew(pu);
                QFAIL("the purchase was saved");
            } catch (const core::AmountRefused& e) {
                QCOMPARE(e.message(), message);
            }
        }
        QCOMPARE(purchaseStocks(), stocks);
        QVERIFY(p::LoadPurchase(number)->sameStored(stored));
        QVERIFY(!p::LoadPurchase(QStringLiteral("115120002")));
        QCOMPARE(countOf("轉帳傳票作業明細"), vouchers);
        QCOMPARE(countOf("付款銷帳單"), payables);
    }

    void voucherShapes_data() {
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("totals"); // 合計, 稅額, 總計
        QTest::addColumn<QStringList>("shape");
        // 3 × 10.5 + 1 × 2 = 33.5. Five per cent of that is 1.675, rounded to 2, so the total is
        // 35.5. The first voucher line sets the goods against the full credit and the second holds
        // the tax on the debit side, so both sides come to 35.5.
        QTest::newRow("with tax") << "V1" << "A:3:10.5,B:1:2" << QStringList{"33.5", "2", "35.5"}
                                  << QStringList{"5201 33.5 / 2201 35.5", "1301 2 /"};
        QTest::newRow("no tax: one line") << "V2" << "A:3:10" << QStringList{"30", "0", "30"}
                                          << QStringList{"5201 30 / 2201 30"};
        QTest::newRow("total 0: no voucher") << "V1" << "A:3:0" << QStringList{"0", "0", "0"} << QStringList{};
        // Five per cent of -1230 is -61.5, which becomes -62: a half is rounded away from zero, so
        // a return takes back exactly the tax that a purchase of 1230 had (62). The sides do not
        // swap; the amounts turn negative.
        QTest::newRow("negative total: mirrored tax") << "V1" << "A:-1:1230" << QStringList{"-1230", "-62", "-1292"}
                                                      << QStringList{"5201 -1230 / 2201 -1292", "1301 -62 /"};
    }
    void voucherShapes() {
        QFETCH(QString, vendor);
        QFETCH(QString, lines);
        QFETCH(QStringList, totals);
        QFETCH(QStringList, shape);
        const Purchase s = saveNew(testPurchase(QString(), lines, vendor));
        const Purchase back = *p::LoadPurchase(s.number);
        QCOMPARE((QStringList{QString::number(back.total), QString::number(back.tax), QString::number(back.grandTotal)}),
                 totals);
        QCOMPARE(voucherShape(s.number), shape);
        if (!shape.isEmpty()) {
            const auto v = accounting::ReadPostedVoucher(p::VoucherKey(s.number));
            // The voucher ID is the purchase's date followed by a serial of four digits, counted
            // for each date. This is the first voucher of 1151217.
            QCOMPARE(v->id, QStringLiteral("11512170001"));
            QCOMPARE(v->lines[0].debit.description, s.number + QStringLiteral(",") + back.vendorName + QStringLiteral(",1151217"));
        }
    }

    // Edit, renumber and copy: the voucher ID each keeps or gets, what the copy stores.
    void editRenumberCopy() {
        const QString first = saveNew(testPurchase(QString(), "A:2:10")).number;
        QCOMPARE(first, QStringLiteral("115120001"));
        const QString id = voucherId(first);
        // Another document posts on the same date meanwhile.
        {
            // The other voucher takes the next ID of the same date. If an edit deleted its voucher
            // and drew a new ID, it would now get a different one, and the comparison after the
            // edit would show it.
            db::Transaction tx;
            accounting::Posting other{QStringLiteral("收X1"), QStringLiteral("1151217"), {}};
            accounting::VoucherLine l;
            l.debit = {QStringLiteral("1101"), 5, {}, {}};
            l.credit = {QStringLiteral("1201"), 5, {}, {}};
            other.lines << l;
            accounting::PostVoucher(other);
            tx.commit();
        }
        // The lines now come to 20 + 10 = 30 and the tax to 1.5, rounded to 2, so the credit is
        // 32. The amounts change while the voucher ID stays.
        Purchase edited = testPurchase(first, "A:2:10,B:1:10");
        saveEdit(edited, first);
        QCOMPARE(voucherId(first), id);
        QCOMPARE(voucherShape(first), (QStringList{"5201 30 / 2201 32", "1301 2 /"}));

        // The new number is in the purchase and the old one goes to saveEdit separately. Purchase,
        // detail lines and voucher must all move, with nothing left under the first number.
        edited.number = QStringLiteral("115120077");
        saveEdit(edited, first);
        QVERIFY(!p::LoadPurchase(first));
        QCOMPARE(voucherId(QStringLiteral("115120077")), id);
        QCOMPARE(voucherId(first), QString());
        QCOMPARE(countOf("材料入庫明細", QStringLiteral(R"(WHERE "入庫單號" = ?)"), {QStringLiteral("115120077")}), 2);

        Purchase copy = *p::LoadPurchase(QStringLiteral("115120077"));
        copy.number = QStringLiteral("115120078");
        copy.date = QStringLiteral("1151226");
        PurchaseSave how;
        how.kind = SaveKind::Copy;
        // The number equals the proposal, which tells the save that the clerk did not type one.
        // This decides what happens when the number is already in use, as the end of this test
        // shows.
        how.proposedNumber = QStringLiteral("115120078");
        const Purchase c = p::SavePurchase(copy, how);
        QCOMPARE(c.number, QStringLiteral("115120078"));
        const Purchase back = *p::LoadPurchase(c.number);
        // The copy loses the invoice number, while the purchase it was made from keeps AB123. The
        // date is kept as given, and the voucher gets the first ID of that new date.
        QCOMPARE(back.invoiceNo, QString());
        QCOMPARE(back.billingMonth, QStringLiteral("11601")); // after the 25th: next month
        QCOMPARE(back.date, QStringLiteral("1151226"));
        QCOMPARE(voucherId(c.number), QStringLiteral("11512260001"));
        QCOMPARE(p::LoadPurchase(QStringLiteral("115120077"))->invoiceNo, QStringLiteral("AB123"));
        // The purchase and its copy both count: A is 100 + 2 + 2 and B is 100 + 1 + 1.
        QCOMPARE(purchaseStocks(), (QStringList{"104", "102", ""}));

        // A typed number in use is refused, and the proposal taken meanwhile drawn anew.
        copy.number = QStringLiteral("115120077");
        how.proposedNumber = QStringLiteral("115120002");
        try {
            p::SavePurchase(copy, how);
            QFAIL("saved");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("採購單號重複!"));
        }
        // Number and proposal are the same and in use, so the save moves on to the next one,
        // 115120079, instead of refusing. Above, the number differed from the proposal, was
        // therefore taken as typed, and was refused.
        copy.number = how.proposedNumber = QStringLiteral("115120078");
        QCOMPARE(p::SavePurchase(copy, how).number, QStringLiteral("115120079"));
        // 115120079 now belongs to the copy just saved, so renumbering 115120078 to it must fail
        // as well.
        copy.number = QStringLiteral("115120079");
        copy.lines.clear();
        try {
            saveEdit(copy, QStringLiteral("115120078"));
            QFAIL("renamed onto a taken number");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("採購單號重複!"));
        }
    }

    void deleteTakesStockBack() {
        const QString n = saveNew(testPurchase(QString(), "A:2:10,C:1:3")).number;
        // Marks the payable row as partly paid. The delete must leave the row standing, as the
        // count further down shows.
        db::exec(QStringLiteral(R"(UPDATE "付款銷帳單" SET "已付金額" = 7)"));
        QVERIFY(p::DeletePurchase(n, false));
        QVERIFY(!p::LoadPurchase(n));
        QCOMPARE(countOf("材料入庫明細"), 0);
        // C began empty, went to 1 and came back as "0". The empty text is not restored, unlike
        // for a material that no purchase touched.
        QCOMPARE(purchaseStocks(), (QStringList{"100", "100", "0"}));
        QCOMPARE(voucherShape(n), QStringList{});
        QCOMPARE(countOf("轉帳傳票作業明細"), 0);
        QCOMPARE(countOf("付款銷帳單"), 1);
        // Deleting a purchase that no longer exists is reported by the return value, not by an
        // exception.
        QVERIFY(!p::DeletePurchase(n, false));
    }

    void payableRow() {
        const QString n = saveNew(testPurchase(QString(), "A:1:10")).number;
        QCOMPARE(countOf("付款銷帳單", QStringLiteral(R"(WHERE "廠商代號" = 'V1' AND "請款年月" = '11601')")), 1);
        // The 7 is a mark. The next save has the same vendor and month, and must find this row and
        // leave its paid amount rather than add a second row or reset it.
        db::exec(QStringLiteral(R"(UPDATE "付款銷帳單" SET "已付金額" = 7)"));
        saveNew(testPurchase(QString(), "A:1:10"));
        // The edit moves the purchase to another vendor and month. This opens a row for V2 with
        // nothing paid, while V1's row stays with its 7, as another purchase still belongs to it.
        Purchase moved = testPurchase(n, "A:1:10", QStringLiteral("V2"));
        moved.billingMonth = QStringLiteral("11512");
        saveEdit(moved, n);
        moved.billingMonth.clear();
        moved.number.clear();
        saveNew(moved); // no month: no row
        QSqlQuery q = db::exec(
            QStringLiteral(R"(SELECT "廠商代號", "請款年月", "已付金額" FROM "付款銷帳單" ORDER BY "廠商代號")"));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3").arg(db::text(q, 0), db::text(q, 1)).arg(db::val(q.value(2)));
        QCOMPARE(rows, (QStringList{"V1 11601 7", "V2 11512 0"}));
    }

    // Setting7 on: what is stored decides, not the box on screen.
    void billedLock_data() {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QString>("storedMonth");
        QTest::addColumn<QString>("boxMonth");
        QTest::addColumn<bool>("refused");
        QTest::newRow("off") << false << "11601" << "11601" << false;
        QTest::newRow("on, stored filled") << true << "11601" << "11601" << true;
        QTest::newRow("on, box emptied") << true << "11601" << "" << true;
        // The month in the box does not lock the purchase: the stored one is empty, so this edit
        // passes and stores 11601. The later steps of the same test then meet a filled month.
        QTest::newRow("on, stored empty") << true << "" << "11601" << false;
    }
    void billedLock() {
        QFETCH(bool, lock);
        QFETCH(QString, storedMonth);
        QFETCH(QString, boxMonth);
        QFETCH(bool, refused);
        Purchase pu = testPurchase(QStringLiteral("115120001"), "A:1:10");
        pu.billingMonth = storedMonth;
        saveNew(pu);
        pu.billingMonth = boxMonth;
        // From 1 to 3, so the stock of A tells whether the edit went through: 101 if refused, 103
        // if saved.
        pu.lines[0].quantity = QStringLiteral("3");
        bool wasRefused = false;
        try {
            saveEdit(pu, pu.number, lock);
        } catch (const p::PurchaseRefused& e) {
            wasRefused = true;
            QCOMPARE(e.check.message, QStringLiteral("此筆資料已填付款年月, 故無法「修改」或「刪除」!"));
            QCOMPARE(e.check.title, QStringLiteral("警告"));
        }
        QCOMPARE(wasRefused, refused);
        QCOMPARE(purchaseStocks()[0], refused ? QStringLiteral("101") : QStringLiteral("103"));
        // The store judges the stored month even when the window's copy says otherwise.
        if (lock) {
            // Here the purchase handed in has an empty month and no loaded copy comes with it, so
            // the save can learn of the month only from the database. In the row "on, stored
            // empty" the month was filled by the edit above, so this second edit is refused.
            Purchase stale = *p::LoadPurchase(pu.number);
            const bool storedFilled = !stale.billingMonth.isEmpty();
            stale.billingMonth.clear();
            PurchaseSave how{SaveKind::Edit, pu.number, nullptr, {}, true};
            bool editRefused = false;
            try {
                p::SavePurchase(stale, how);
            } catch (const p::PurchaseRefused&) {
                editRefused = true;
            }
            QCOMPARE(editRefused, storedFilled);
        }
        // Read again, since the edits above may have changed the stored month. The delete follows
        // the same rule as the edit, and the purchase must still exist exactly when it was
        // refused.
        const bool storedFilled = !p::LoadPurchase(pu.number)->billingMonth.isEmpty();
        bool deleteRefused = false;
        try {
            p::DeletePurchase(pu.number, lock);
        } catch (const p::PurchaseRefused&) {
            deleteRefused = true;
        }
        QCOMPARE(deleteRefused, lock && storedFilled);
        QCOMPARE(p::LoadPurchase(pu.number).has_value(), deleteRefused);
    }

    void unchangedResaveKeepsItsTax() {
        const QString n = saveNew(testPurchase(QString(), "A:1:1230")).number;
        // 5 % of 1230 is 61.5, rounded to 62.
        QCOMPARE(p::LoadPurchase(n)->tax, 62.0);
        db::exec(QStringLiteral(R"(UPDATE "廠商資料" SET "發票稅率" = 10 WHERE "廠商代號" = 'V1')"));
        Purchase pu = *p::LoadPurchase(n);
        // The invoice number has no part in the amounts. The tax stays at 62 although the vendor's
        // rate is now 10 %, which would give 123, and the voucher keeps its amounts too.
        pu.invoiceNo = QStringLiteral("ZZ999");
        saveEdit(pu, n);
        QCOMPARE(p::LoadPurchase(n)->tax, 62.0);
        QCOMPARE(voucherShape(n), (QStringList{"5201 1230 / 2201 1292", "1301 62 /"}));
        // A changed line makes the save work out the tax anew at the current rate: 10 % of 2460 is
        // 246.
        pu.lines[0].quantity = QStringLiteral("2");
        pu.lines[0].amount = QStringLiteral("2460");
        saveEdit(pu, n);
        QCOMPARE(p::LoadPurchase(n)->tax, 246.0);
    }

    // Another station changes or deletes the purchase between load and save.
    void otherStationMeanwhile_data() {
        QTest::addColumn<bool>("deletes");
        QTest::newRow("changed") << false;
        QTest::newRow("deleted") << true;
    }
    void otherStationMeanwhile() {
        QFETCH(bool, deletes);
        const QString n = saveNew(testPurchase(QString(), "A:2:10")).number;
        const Purchase loaded = *p::LoadPurchase(n);
        // The helper gives back the failure text of the other station, so an empty text means its
        // change went through.
        QCOMPARE(testsupport::onOtherStation([&] {
                     if (deletes) {
                         p::DeletePurchase(n, false);
                     } else {
                         Purchase other = loaded;
                         other.lines[0].quantity = QStringLiteral("5");
                         // Without a loaded copy there is nothing to compare with, so the other
                         // station's save goes through.
                         PurchaseSave how{SaveKind::Edit, n, nullptr, {}, false};
                         p::SavePurchase(other, how);
                     }
                 }),
                 QString());
        // Taken after the other station's change: A stands at 105 if it changed the quantity to 5,
        // or at 100 if it deleted the purchase. The refused save must leave that, and not bring
        // back the state this station loaded.
        const QStringList stocks = purchaseStocks();
        Purchase mine = loaded;
        mine.lines[0].quantity = QStringLiteral("9");
        // The copy loaded before the change goes along, and since it no longer matches what is
        // stored the save must stop with StaleRecord.
        PurchaseSave how{SaveKind::Edit, n, &loaded, {}, false};
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, p::SavePurchase(mine, how));
        QCOMPARE(purchaseStocks(), stocks);
    }

    void auditedVoucher() {
        const QString n = saveNew(testPurchase(QString(), "A:2:10")).number;
        // Marks each voucher header as audited, here the one of this purchase.
        db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V')"));
        Purchase pu = *p::LoadPurchase(n);
        // An audited voucher blocks changes, not saving as such: a save that leaves the purchase
        // as it is must still pass. Changing the amount or deleting the purchase is refused below,
        // and the stock stays at 100 + 2.
        saveEdit(pu, n); // unchanged: passes
        pu.lines[0].quantity = QStringLiteral("3");
        pu.lines[0].amount = QStringLiteral("30");
        QVERIFY_THROWS_EXCEPTION(accounting::PostingRefused, saveEdit(pu, n));
        QVERIFY_THROWS_EXCEPTION(accounting::PostingRefused, p::DeletePurchase(n, false));
        QCOMPARE(purchaseStocks()[0], QStringLiteral("102"));
        QVERIFY(p::LoadPurchase(n));
    }

    // Station B renames or deletes the vendor and holds its transaction open while station A
    // saves a purchase under the vendor's old code: A waits for B (PostgreSQL), then is refused
    // with the message every store gives of a master's code gone, nothing written.
    void vendorChangedMeanwhile_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("newCode"); // empty: deleted
        QTest::addColumn<bool>("editing");
        QTest::newRow("renamed") << "V2"
                                 << "V9" << false;
        QTest::newRow("renamed, edited") << "V1"
                                         << "V9" << true;
        QTest::newRow("deleted") << "V2"
                                 << "" << false;
    }
    void vendorChangedMeanwhile() {
        QFETCH(QString, code);
        QFETCH(QString, newCode);
        QFETCH(bool, editing);
        const QString number = QStringLiteral("115120001");
        std::optional<Purchase> stored;
        // For an edit the purchase is stored before the other station begins, so the vendor's
        // rename has a stored purchase to carry along.
        if (editing) stored = saveNew(testPurchase(number, "A:2:10", code));
        const QStringList stocks = purchaseStocks();
        Purchase pu = testPurchase(editing ? number : QString(), "A:5:10", code);
        QString refusal;
        // The first function runs on the station that holds its transaction open, the second on
        // the one that wants to save. The error is caught inside the second, so the helper ends
        // normally and the text can be compared afterwards.
        const testsupport::HeldOpen held = testsupport::actWhileOtherHolds(
            [&] { testsupport::changeMasterCode(masters::vendorMaster(), code, newCode); },
            [&] {
                try {
                    editing ? saveEdit(pu, number) : saveNew(pu);
                } catch (const db::Error& e) {
                    refusal = e.text();
                }
            });
        QCOMPARE(held.heldFailure, QString());
        // Whether the save had to wait is checked for PostgreSQL alone; the refusal and the
        // unchanged tables are checked for every backend.
        if (testsupport::testBackend() == db::Backend::PostgreSQL) QVERIFY(held.waited);
        QCOMPARE(refusal,
                 QStringLiteral("廠商「%1」已不存在, 可能已被其他使用者更改廠商代號或刪除, 採購單沒有儲存, "
                                "請重新讀取廠商!")
                     .arg(code));
        QCOMPARE(countOf("材料入庫資料"), editing ? 1 : 0);
        // The rename reaches the stored purchase, which now names V9. The refused edit must not
        // put the old code V1 back.
        if (stored) QCOMPARE(p::LoadPurchase(number)->vendor, newCode);
        QCOMPARE(purchaseStocks(), stocks);
    }

    void vendorGoneStillLoads() {
        const QString n = saveNew(testPurchase(QString(), "A:2:10")).number;
        // Removed directly in the table, so the purchase is left naming a vendor that is gone. It
        // still loads, but without a name, since that is read from the vendor master. Saving it
        // back, even unchanged, is refused for the missing code.
        db::exec(QStringLiteral(R"(DELETE FROM "廠商資料" WHERE "廠商代號" = 'V1')"));
        const std::optional<Purchase> back = p::LoadPurchase(n);
        QVERIFY(back);
        QCOMPARE(back->vendor, QStringLiteral("V1"));
        QCOMPARE(back->vendorName, QString());
        try {
            saveEdit(*back, n);
            QFAIL("saved");
        } catch (const masters::CodeMissing& e) {
            QCOMPARE(e.code(), QStringLiteral("V1"));
        }
    }

    void navigation() {
        for (const char* n : {"115120001", "115120002", "115120010"})
            testsupport::insertRow(QStringLiteral("材料入庫資料"), {"入庫單號", "日期"},
                                   QStringList{QString::fromUtf8(n), "1151201"});
        QCOMPARE(db::firstKey(p::PurchaseRecordOrder()), QStringLiteral("115120001"));
        QCOMPARE(db::lastKey(p::PurchaseRecordOrder()), QStringLiteral("115120010"));
        QCOMPARE(db::keyBefore(p::PurchaseRecordOrder(), "115120002"), QStringLiteral("115120001"));
        // An empty key means there is no record before the first.
        QCOMPARE(db::keyBefore(p::PurchaseRecordOrder(), "115120001"), QString());
        // The key asked from need not exist: from 115120005 the next higher number is found, so
        // paging goes on after another station deleted the record on screen.
        QCOMPARE(db::keyAfter(p::PurchaseRecordOrder(), "115120005"), QStringLiteral("115120010")); // gone meanwhile
    }

    // A generated run of saves, edits, renumberings, copies and deletes.
    void invariantAfterARun() {
        // The fixed seed repeats the same run each time, so a failure can be followed step by
        // step.
        QRandomGenerator rng(47);
        const QStringList codes{"A", "B", "C", "X"};
        QStringList numbers;
        // Gives none to three lines, with quantities from -2 to 8 and prices from 0 to 49. That
        // covers empty purchases, returns and totals of 0, for which no voucher is posted.
        auto randomLines = [&] {
            QStringList parts;
            const int n = rng.bounded(0, 4);
            for (int i = 0; i < n; ++i)
                parts << QStringLiteral("%1:%2:%3").arg(codes[rng.bounded(4)]).arg(rng.bounded(-2, 9)).arg(rng.bounded(0, 50));
            return parts.join(u',');
        };
        for (int step = 0; step < 60; ++step) {
            // Operations: 0 adds, 1 edits, 2 edits under a new number, 3 copies, 4 deletes. With
            // no purchase left, adding is the one choice.
            const int op = numbers.isEmpty() ? 0 : rng.bounded(5);
            const QString target = numbers.isEmpty() ? QString() : numbers[rng.bounded(int(numbers.size()))];
            const QString vendor = rng.bounded(2) ? QStringLiteral("V1") : QStringLiteral("V2");
            // X is no material: a save naming it is refused and changes nothing.
            const QString lines = op <= 2 ? randomLines() : QString();
            // The list of numbers is left alone here: the refused save must neither create a
            // purchase nor renumber one.
            if (op <= 2 && lines.contains(u'X')) {
                QVERIFY_THROWS_EXCEPTION(masters::CodeMissing,
                                         op == 0 ? saveNew(testPurchase(QString(), lines, vendor))
                                                 : saveEdit(testPurchase(target, lines, vendor), target));
            } else if (op == 0) {
                numbers << saveNew(testPurchase(QString(), lines, vendor)).number;
            } else if (op == 1 || op == 2) {
                Purchase pu = testPurchase(target, lines, vendor);
                // Drawn numbers begin with 11512, these with 11511, and the step makes each of
                // them different, so a renumbering cannot hit a number in use. Step 7 gives
                // 115119007.
                if (op == 2) pu.number = QStringLiteral("1151190%1").arg(step, 2, 10, QLatin1Char('0'));
                numbers[numbers.indexOf(target)] = saveEdit(pu, target).number;
            } else if (op == 3) {
                Purchase pu = *p::LoadPurchase(target);
                pu.number = p::NextPurchaseNo();
                PurchaseSave how{SaveKind::Copy, {}, nullptr, pu.number, false};
                numbers << p::SavePurchase(pu, how).number;
            } else {
                QVERIFY(p::DeletePurchase(target, false));
                numbers.removeAll(target);
            }
        }
        // Each material's stock is its start plus its stored lines.
        const double start[] = {100, 100, 0};
        for (int i = 0; i < 3; ++i) {
            const double lines = db::val(db::scalar(
                QStringLiteral(R"(SELECT SUM(val("數量")) FROM "材料入庫明細" WHERE "材料代號" = ?)"), {codes[i]}));
            QCOMPARE(db::val(purchaseStocks()[i]), start[i] + lines);
        }
        // Every "進" voucher balances and equals its purchase's totals.
        QSqlQuery h = db::exec(QStringLiteral(R"(SELECT "入庫單號", "合計", "總計" FROM "材料入庫資料")"));
        QVector<std::tuple<QString, double, double>> headers;
        while (h.next())
            headers.push_back({db::text(h, 0), db::val(h.value(1)), db::val(h.value(2))});
        int posted = 0;
        for (const auto& [n, total, grandTotal] : headers) {
            const auto v = accounting::ReadPostedVoucher(p::VoucherKey(n));
            // A voucher exists exactly when the grand total is not 0. Totals of 0 do occur in the
            // run, from purchases without lines or with a price of 0.
            QCOMPARE(v.has_value(), grandTotal != 0);
            if (!v) continue;
            ++posted;
            double debit = 0, credit = 0;
            for (const auto& l : v->lines) {
                debit += l.debit.amount;
                credit += l.credit.amount;
            }
            QCOMPARE(debit, credit);
            QCOMPARE(credit, grandTotal);
            QCOMPARE(v->lines[0].debit.amount, total);
        }
        // Each purchase has had its voucher counted above. If the table held more under this
        // prefix, a delete or a renumbering would have left one behind.
        QCOMPARE(countOf("轉帳傳票作業", QStringLiteral(R"(WHERE "單號" LIKE '進%')")), posted);
    }

    // The query page's rows: "number/code" each.
    void query_data() {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("rows");
        // 115120003 appears in no row: its vendor V9 is not in the master, and the query leaves
        // such purchases out. 115120002 has no lines but is listed once, with an empty material
        // code.
        const QStringList all{"115120004/X1", "115120002/", "115120001/A1", "115120001/B1"};
        QTest::newRow("all, newest first, lines by 序") << 0 << "" << "1150101" << "1151231" << all;
        QTest::newRow("number") << 0 << "0002" << "1150101" << "1151231" << QStringList{"115120002/"};
        QTest::newRow("vendor by short name") << 1 << "乙" << "1150101" << "1151231" << QStringList{"115120002/"};
        // The vendor is found by code as well as by short name, and a small v finds V1.
        QTest::newRow("vendor by code") << 1 << "v1" << "1150101" << "1151231"
                                        << QStringList{"115120004/X1", "115120001/A1", "115120001/B1"};
        QTest::newRow("material code") << 2 << "A" << "1150101" << "1151231" << QStringList{"115120001/A1"};
        // Typed % and _ are searched as characters. As SQL wildcards they would match any name,
        // but just the purchase with the material 50%_off may come back.
        QTest::newRow("typed % literal") << 3 << "%" << "1150101" << "1151231" << QStringList{"115120004/X1"};
        QTest::newRow("typed _ literal") << 3 << "_" << "1150101" << "1151231" << QStringList{"115120004/X1"};
        QTest::newRow("empty box lists lines and purchases without") << 3 << "" << "1150101" << "1151231" << all;
        QTest::newRow("invoice ignores dates") << 4 << "ab" << "" << "" << QStringList{"115120001/A1", "115120001/B1"};
        QTest::newRow("empty invoice box lists NULL too") << 4 << "" << "" << "" << all;
        QTest::newRow("staff by name") << 5 << "王" << "1150101" << "1151231"
                                       << QStringList{"115120001/A1", "115120001/B1"};
        // 115120001 lies on the first day itself and is found. 115120004 of 1151215 is one day too
        // late, and 115120002 of November too early.
        QTest::newRow("date bounds included") << 0 << "" << "1151201" << "1151214"
                                              << QStringList{"115120001/A1", "115120001/B1"};
        QTest::newRow("empty end date finds nothing") << 0 << "" << "1150101" << "" << QStringList{};
        QTest::newRow("a quote is text") << 0 << "1'" << "1150101" << "1151231" << QStringList{};
    }
    void query() {
        QFETCH(int, condition);
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, rows);
        const QStringList head{"入庫單號", "日期", "廠商代號", "業務員代號", "業務員名稱", "發票號碼"};
        testsupport::insertRow(QStringLiteral("材料入庫資料"), head,
                               QVariantList{"115120001", "1151201", "V1", "S1", "王小明", "AB123"});
        testsupport::insertRow(QStringLiteral("材料入庫資料"), head,
                               QVariantList{"115120002", "1151110", "V2", QVariant(), QVariant(), ""});
        testsupport::insertRow(QStringLiteral("材料入庫資料"), head,
                               QVariantList{"115120003", "1151201", "V9", "", "", ""});
        testsupport::insertRow(QStringLiteral("材料入庫資料"), head,
                               QVariantList{"115120004", "1151215", "V1", "", "", QVariant()});
        const QStringList line{"材料代號", "材料名稱", "序", "入庫單號"};
        testsupport::insertRow(QStringLiteral("材料入庫明細"), line, QVariantList{"B1", "紙", 2, "115120001"});
        // Stored after the line with 序 2, so the expected order, A1 before B1, has to come from
        // the sorting and not from the order of insertion.
        testsupport::insertRow(QStringLiteral("材料入庫明細"), line, QVariantList{"A1", "紙", 1, "115120001"});
        testsupport::insertRow(QStringLiteral("材料入庫明細"), line, QVariantList{"X1", "50%_off", 1, "115120004"});
        testsupport::insertRow(QStringLiteral("材料入庫明細"), line, QVariantList{"Z1", "紙", 1, "115120003"});
        const p::PurchaseSelection sel = p::PurchaseQuerySelect(p::PurchaseCondition(condition), text, from, to);
        QSqlQuery q = db::exec(sel.sql, sel.args);
        QStringList got;
        while (q.next())
            got << db::text(q, 0) + u'/' + db::text(q, 3);
        QCOMPARE(got, rows);
        // The page reads its columns by position. The eleventh is the purchase number once more
        // under a name of its own.
        QCOMPARE(q.record().count(), 11);
        QCOMPARE(q.record().fieldName(10), QStringLiteral("H入庫單號"));
        // A page at a time: the same rows in the same order, the count of all.
        p::PurchaseQueryPage page = p::PurchaseQueryRows(p::PurchaseCondition(condition), text, from, to, 1);
        QCOMPARE(page.count, rows.size());
        QVector<QVariantList> all = page.rows.rows;
        QVERIFY(all.size() <= 1);
        // The end shows in two ways: there is no function for further rows, or it returns none.
        // Both have to stop the loop.
        while (page.rows.more) {
            const QVector<QVariantList> next = page.rows.more();
            if (next.isEmpty()) break;
            all += next;
        }
        QStringList paged;
        for (const QVariantList& r : all)
            paged << r[0].toString().trimmed() + u'/' + r[3].toString().trimmed();
        QCOMPARE(paged, rows);
    }

    void twoStationsAtOnce() {
        if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
        const QStringList numbers = testsupport::runTwoStations([](int which) {
            QStringList out;
            for (int i = 0; i < 8; ++i) {
                // The two stations name A and B in opposite order. If each locked the materials in
                // the order of its lines, one could hold A and wait for B while the other held B
                // and waited for A.
                Purchase pu = testPurchase(QString(), which ? "A:1:10,B:2:1" : "B:1:1,A:2:10");
                out << p::SavePurchase(pu, {SaveKind::New, {}, nullptr, {}, false}).number;
            }
            return out;
        });
        // Eight purchases from each station. If one of them failed the list would be shorter, and
        // its contents are printed.
        QVERIFY2(numbers.size() == 16, qPrintable(numbers.join(u' ')));
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 16);
        // One purchase from each station adds 1 + 2 to A and 2 + 1 to B. Eight of each make 24, so
        // 124; a lost update would leave less.
        QCOMPARE(purchaseStocks(), (QStringList{"124", "124", ""}));
        // All sixteen have the same vendor and month and so share one payable row, even when both
        // stations want to create it at the same moment. Voucher IDs, in contrast, must all
        // differ.
        QCOMPARE(countOf("付款銷帳單"), 1);
        QCOMPARE(countOf("轉帳傳票作業"), 16);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(DISTINCT "ID") FROM "轉帳傳票作業")")).toInt(), 16);
    }
};

ZANTHE_TEST_CLASS(PurchaseStoreTest)
#include "purchase_store_test.moc"
