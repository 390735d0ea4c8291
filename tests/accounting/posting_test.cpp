// Automatic vouchers: post, replace, unpost and rekey the voucher of one
// document key, and what the journal refuses.

#include "accounting/posting.h"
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

// Builds one side of a voucher line from code, amount and description. The last member stays
// empty, so the account names in the expected journals (應收帳款 for 1201) are filled in by the
// posting.
VoucherSide side(const char* code, double amount,
                 const QString& description = QStringLiteral("A001,甲,印工")) {
    return {QString::fromUtf8(code), amount, description, {}};
}

// The sales voucher of an order: 1001 at 5 %.
Posting sale(const QString& key = QStringLiteral("銷A001"), double net = 1001, double tax = 50) {
    Posting p{key, QStringLiteral("1151217"), {}};
    // The debit is net + tax and the two credits are net and tax, so the voucher balances by
    // construction: 1051 against 1001 + 50. The second line has an empty debit side.
    p.lines << VoucherLine{side("1201", net + tax), side("4101", net)};
    p.lines << VoucherLine{{}, side("2301", tax)};
    return p;
}

// Headers "ID DATE 單號 審單" and lines "ID NO | ten columns", in key order.
QStringList journal() {
    QStringList out;
    // COALESCE turns NULL into an empty string, so the header of an unaudited voucher ends in a
    // space after its key.
    QSqlQuery h = db::exec(QStringLiteral(
        R"(SELECT "ID", COALESCE("DATE", ''), COALESCE("單號", ''), COALESCE("審單", '') FROM "轉帳傳票作業" ORDER BY "ID")"));
    while (h.next())
        out << QStringList{h.value(0).toString(), h.value(1).toString(), h.value(2).toString(),
                           h.value(3).toString()}
                   .join(u' ');
    // Lines are read without joining the headers, so lines whose header is gone show up here too.
    QSqlQuery l =
        db::exec(QStringLiteral(R"(SELECT "ID", "NO", "借方代號", "借方科目", "借方金額", "借方單號", "說明",
        "貸方代號", "貸方科目", "貸方金額", "貸方單號", "貸方說明" FROM "轉帳傳票作業明細" ORDER BY "ID", "NO")"));
    while (l.next()) {
        QStringList cells;
        // The cells start after ID and NO. NULL becomes an empty cell, so a line with an empty
        // debit side begins with five slashes, as in "/////2301/...".
        for (int i = 2; i < 12; ++i)
            cells << l.value(i).toString();
        out << l.value(0).toString() + u' ' + l.value(1).toString() + QStringLiteral(" | ") +
                   cells.join(u'/');
    }
    return out;
}

// Sets the mark directly in the table, bypassing the posting functions, as there is no call for it
// among those tested here.
void audit(const QString& id) {
    db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V' WHERE "ID" = ?)"), {id});
}

} // namespace

// The tests expect literal IDs such as 11512170001, so each one relies on init() handing it a
// journal without vouchers.
class PostingTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void postWritesHeaderAndLines();
    void repostReplacesKeepingTheId();
    void renumberedDocumentKeepsItsVoucher();
    void unpostRemovesAndSweepsOrphans();
    void rekeyRewritesKeyDateAndDescriptions();
    void refused_data();
    void refused();
    void unchangedRepostOfAuditedVoucherPasses();
    void newVoucherIds();
    void twoConnectionsPostOnOneDate();
};

// This slot hides the base class's init(), so the base must be called explicitly, and before the
// chart is loaded into the database. Without the chart the account codes used by sale() would be
// refused.
void PostingTest::init() {
    DbTestCase::init();
    testsupport::loadTestChart();
}

void PostingTest::postWritesHeaderAndLines() {
    Posting p = sale();
    p.lines << VoucherLine{side("1301", 0), {}}; // a side without amount is left out, and so is its line
    // An ID is the seven-digit date followed by a four-digit serial: 1151217 + 0001.
    QCOMPARE(PostVoucher(p), QStringLiteral("11512170001"));
    QCOMPARE(
        journal(),
        (QStringList{
            "11512170001 1151217 銷A001 ",
            "11512170001 1 | 1201/應收帳款/1051/銷A001/A001,甲,印工/4101/銷貨收入/1001/銷A001/A001,甲,印工",
            "11512170001 2 | /////2301/銷項稅額/50/銷A001/A001,甲,印工",
        }));
    const auto stored = ReadPostedVoucher(QStringLiteral("銷A001"));
    QVERIFY(stored);
    // Three lines went in and two come back, since the 1301 line had no amount on either side.
    QCOMPARE(stored->lines.size(), 2);
    QCOMPARE(stored->lines[0].debit.name, QStringLiteral("應收帳款"));
    QCOMPARE(stored->lines[1].credit.amount, 50.0);
    QVERIFY(!stored->audited);
}

void PostingTest::repostReplacesKeepingTheId() {
    PostVoucher(sale());
    PostVoucher(sale(QStringLiteral("銷A002")));
    Posting changed = sale(QStringLiteral("銷A001"), 2000.5, 100);
    changed.date = QStringLiteral("1151220");
    // The ID stays as first drawn even though the date moves to 1151220, so the date inside an ID
    // can differ from the header's.
    QCOMPARE(PostVoucher(changed), QStringLiteral("11512170001"));
    const QStringList j = journal();
    // Three matches are one header and two lines. Lines left over from the first posting would
    // raise the count to five.
    QCOMPARE(j.filter(QStringLiteral("11512170001")).size(), 3);
    QVERIFY(j.contains(QStringLiteral("11512170001 1151220 銷A001 ")));
    QVERIFY(j.contains(
        QStringLiteral("11512170001 1 | "
                       "1201/應收帳款/2100.5/銷A001/A001,甲,印工/4101/銷貨收入/2000.5/銷A001/A001,甲,印工")));
    QCOMPARE(j.filter(QStringLiteral("11512170002")).size(), 3); // the other document's voucher untouched

    // Its header deleted elsewhere: the next posting draws a new ID from the document's date.
    db::exec(QStringLiteral(R"(DELETE FROM "轉帳傳票作業" WHERE "ID" = '11512170001')"));
    QCOMPARE(PostVoucher(changed), QStringLiteral("11512200001"));
    // When the date's serial comes round to the orphaned ID again, the old lines do not join the new voucher.
    UnpostVoucher(QStringLiteral("銷A002"));
    // With 銷A002 unposted, no header dated 1151217 is left and the serial starts again at 0001,
    // the ID whose header was deleted by hand above.
    QCOMPARE(PostVoucher(sale(QStringLiteral("銷A003"))), QStringLiteral("11512170001"));
    QCOMPARE(journal().filter(QStringLiteral("11512170001")).size(), 3);
    QCOMPARE(journal().filter(QStringLiteral("2100.5")).size(), 1); // only the voucher now under 11512200001
}

void PostingTest::renumberedDocumentKeepsItsVoucher() {
    Posting receipt{QStringLiteral("收R001"), QStringLiteral("1151217"), {}};
    receipt.lines << VoucherLine{side("1101", 1000, "甲,R001"), side("1201", 1000, "甲,R001")};
    const QString id = PostVoucher(receipt);
    receipt.key = QStringLiteral("收R002");
    // The second argument is the key the voucher was stored under. The voucher is found by it and
    // rewritten under the new key, so no second voucher appears for the same document.
    QCOMPARE(PostVoucher(receipt, QStringLiteral("收R001")), id);
    QVERIFY(!ReadPostedVoucher(QStringLiteral("收R001")));
    QCOMPARE(ReadPostedVoucher(QStringLiteral("收R002"))->id, id);
}

void PostingTest::unpostRemovesAndSweepsOrphans() {
    PostVoucher(sale());
    PostVoucher(sale(QStringLiteral("銷A002")));
    // A detail line inserted without any header, to tell what unposting removes from what the
    // sweep removes.
    db::exec(QStringLiteral(
        R"(INSERT INTO "轉帳傳票作業明細" ("ID", "NO", "借方代號") VALUES ('孤兒', 1, '1101'))"));
    UnpostVoucher(QStringLiteral("銷A001"));
    QStringList j = journal();
    // Four rows remain: the header and two lines of 銷A002 plus the orphan, which unposting another
    // document leaves alone.
    QCOMPARE(j.size(), 4);
    QCOMPARE(j.filter(QStringLiteral("銷A002")).size(), 3);
    SweepOrphanLines();
    j = journal();
    QCOMPARE(j.size(), 3);
    QCOMPARE(j.filter(QStringLiteral("孤兒")).size(), 0);
    UnpostVoucher(QStringLiteral("銷A999")); // a document without voucher is no error
    // A posting that carries nothing removes the voucher as well.
    QCOMPARE(PostVoucher(sale(QStringLiteral("銷A002"), 0, 0)), QString());
    QCOMPARE(journal(), QStringList());
}

void PostingTest::rekeyRewritesKeyDateAndDescriptions() {
    const QString id = PostVoucher(sale());
    RekeyVoucher(QStringLiteral("銷A001"), QStringLiteral("銷B001"), QStringLiteral("1151218"),
                 QStringLiteral("B001,乙,印工"));
    QCOMPARE(journal(),
             (QStringList{
                 id + " 1151218 銷B001 ",
                 id + " 1 | 1201/應收帳款/1051/銷B001/B001,乙,印工/4101/銷貨收入/1001/銷B001/B001,乙,印工",
                 id + " 2 | /////2301/銷項稅額/50/銷B001/B001,乙,印工",
             }));
    // Without a description only the key and date move.
    RekeyVoucher(QStringLiteral("銷B001"), QStringLiteral("銷C001"), QStringLiteral("1151219"));
    QVERIFY(journal().contains(id + " 2 | /////2301/銷項稅額/50/銷C001/B001,乙,印工"));
}

void PostingTest::refused_data() {
    // The action selects the branch taken in refused(), and the message is compared in full,
    // including the amounts and the line number.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::newRow("unbalanced") << "unbalanced"
                                << "傳票「銷A001」借貸不合 (借方 1051, 貸方 1050), 不能儲存!";
    QTest::newRow("account missing from the chart")
        << "missing account"
        << "會計科目「9999」不在會計科目資料中, 傳票「銷A001」無法過帳!";
    QTest::newRow("amount without account") << "no account"
                                            << "傳票「銷A001」第 2 行的貸方金額沒有會計科目!";
    QTest::newRow("audited voucher changed")
        << "audited change"
        << "傳票「11512170001」(銷A001) 已審單, 故無法「修改」或「刪除」!";
    // The message names the stored key 銷A001, not the 銷A002 the document is being renumbered to.
    QTest::newRow("audited voucher renumbered")
        << "audited renumber"
        << "傳票「11512170001」(銷A001) 已審單, 故無法「修改」或「刪除」!";
    QTest::newRow("audited voucher removed")
        << "audited unpost"
        << "傳票「11512170001」(銷A001) 已審單, 故無法「修改」或「刪除」!";
    QTest::newRow("audited voucher rekeyed")
        << "audited rekey"
        << "傳票「11512170001」(銷A001) 已審單, 故無法「修改」或「刪除」!";
    QTest::newRow("date not a date") << "bad date"
                                     << "傳票日期「1151340」錯誤, 無法取得傳票單號!";
    // Both sides infinite would compare equal as text.
    QTest::newRow("infinite amounts") << "infinite"
                                      << "傳票「銷A001」第 1 行的借方金額不是正確的數字!";
    // Past any decimal sum both sides would compare as their first line, the tax unseen.
    QTest::newRow("amounts past any sum") << "too large"
                                          << "傳票「銷A001」第 1 行的借方金額不是正確的數字!";
}

// Each row starts from one stored voucher, attempts a change inside a caller's transaction, and
// then checks the message, the untouched journal and the rollback of the caller's own work.
void PostingTest::refused() {
    QFETCH(QString, action);
    QFETCH(QString, message);
    audit(PostVoucher(sale()));
    // The mark is kept for actions starting with "audited" and cleared for the others, so that
    // those are refused for their own reason. A new row about audited vouchers needs that prefix.
    if (!action.startsWith(QLatin1String("audited")))
        db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = NULL)"));
    const QStringList before = journal();
    try {
        db::Transaction tx; // the caller's save
        db::exec(
            QStringLiteral(R"(INSERT INTO "科目分類資料" ("分類代號", "分類說明") VALUES ('99', '儲存中'))"));
        Posting p = sale();
        if (action == QLatin1String("unbalanced")) {
            // The credits become 1001 + 49 = 1050 against a debit of 1051.
            p.lines[1].credit.amount = 49;
        } else if (action == QLatin1String("missing account")) {
            p.lines[1].credit.code = QStringLiteral("9999");
        } else if (action == QLatin1String("no account")) {
            p.lines[1].credit.code.clear();
        } else if (action == QLatin1String("audited change")) {
            // Both descriptions change while amounts and accounts stay valid, which leaves the
            // audit mark as the reason for the refusal.
            p.lines[0].debit.description = QStringLiteral("改過");
            p.lines[0].credit.description = QStringLiteral("改過");
        } else if (action == QLatin1String("audited renumber")) {
            p.key = QStringLiteral("銷A002");
            // This call is expected to throw, as are the unpost and rekey below, so the common
            // PostVoucher after the branches is not reached for these rows.
            PostVoucher(p, QStringLiteral("銷A001"));
        } else if (action == QLatin1String("audited unpost")) {
            UnpostVoucher(QStringLiteral("銷A001"));
        } else if (action == QLatin1String("audited rekey")) {
            // The key stays the same; the date moving from 1151217 to 1151218 is enough of a
            // change to be refused.
            RekeyVoucher(QStringLiteral("銷A001"), QStringLiteral("銷A001"), QStringLiteral("1151218"));
        } else if (action == QLatin1String("infinite")) {
            p.lines[0].debit.amount = qInf();
            p.lines[0].credit.amount = qInf();
        } else if (action == QLatin1String("too large")) {
            // At 1e20 neighbouring doubles lie thousands apart, so 1e20 + 50 equals 1e20 and the
            // balance check could not see the extra tax.
            p.lines[0].debit.amount = 1e20;
            p.lines[0].credit.amount = 1e20;
        } else if (action == QLatin1String("bad date")) {
            // A key without a voucher is needed here: a repost keeps its ID, while a new document
            // must draw one from the date, and month 13 with day 40 is no date.
            p = sale(QStringLiteral("銷A009"));
            p.date = QStringLiteral("1151340");
        }
        PostVoucher(p);
        tx.commit();
        QFAIL("not refused");
    } catch (const PostingRefused& e) {
        QCOMPARE(e.message(), message);
    }
    QCOMPARE(journal(), before);
    // The row with 99 was inserted before the refusal. Its absence shows that the exception rolled
    // back the caller's whole transaction as it left the block.
    QVERIFY(!db::scalar(QStringLiteral(R"(SELECT 1 FROM "科目分類資料" WHERE "分類代號" = '99')")).isValid());
}

void PostingTest::unchangedRepostOfAuditedVoucherPasses() {
    const QString id = PostVoucher(sale());
    audit(id);
    const QStringList before = journal();
    // The audit mark blocks changes, not calls: a posting with identical content returns the
    // existing ID. Saving a document again without changing its voucher therefore succeeds.
    QCOMPARE(PostVoucher(sale()), id);
    RekeyVoucher(QStringLiteral("銷A001"), QStringLiteral("銷A001"), QStringLiteral("1151217"),
                 QStringLiteral("A001,甲,印工"));
    QCOMPARE(journal(), before);
    QVERIFY(ReadPostedVoucher(QStringLiteral("銷A001"))->audited);
}

void PostingTest::newVoucherIds() {
    for (const char* id : {"11512170009", "11512170010", "1151217ABCD", "11512180001"})
        db::exec(QStringLiteral(R"(INSERT INTO "轉帳傳票作業" ("ID") VALUES (?))"), {QString::fromUtf8(id)});
    // The highest numeric serial of the date is 0010, so 0011 follows. The suffix ABCD is passed
    // over although it sorts after the digits as text, and the ID of 1151218 does not count.
    QCOMPARE(NewVoucherId(QStringLiteral("1151217")), QStringLiteral("11512170011"));
    QCOMPARE(NewVoucherId(QStringLiteral("1151216")), QStringLiteral("11512160001"));
    // 9999 is the last serial four digits can hold, so the next draw for this date must be refused
    // instead of growing a fifth digit.
    db::exec(QStringLiteral(R"(INSERT INTO "轉帳傳票作業" ("ID") VALUES ('11512169999'))"));
    try {
        NewVoucherId(QStringLiteral("1151216"));
        QFAIL("no refusal");
    } catch (const db::SerialOverflow& e) {
        QCOMPARE(e.message(), QStringLiteral("「傳票單號」1151216 的流水號已用完, 無法再編號!"));
    }
}

void PostingTest::twoConnectionsPostOnOneDate() {
    constexpr int kEach = 15;
    // Each station uses its own key prefix, so the documents are distinct and the two compete for
    // serials of the same date.
    const QStringList ids = testsupport::runTwoStations([](int which) {
        QStringList drawn;
        const QString prefix = which ? QStringLiteral("銷B") : QStringLiteral("銷A");
        for (int i = 0; i < kEach; ++i)
            drawn << db::retryOnCollision(
                [&] {
                    // The transaction begins inside the retried function, so an attempt that
                    // collides is rolled back whole and the next one draws a fresh ID.
                    db::Transaction tx; // the document's save
                    const QString id = PostVoucher(sale(prefix + QString::number(i)));
                    tx.commit();
                    return id;
                },
                50);
        return drawn;
    });
    // Fewer than 30 distinct IDs would mean that both stations were given the same one.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 2 * kEach);
    for (const QString& id : ids)
        QVERIFY2(id.startsWith(QLatin1String("1151217")) && id.size() == 11, qPrintable(id));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")).toInt(), 2 * kEach);
    // Two lines for each of the 2 * kEach vouchers makes 60. With 30 distinct IDs among them, no
    // voucher is without lines.
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細")")).toInt(), 4 * kEach);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(DISTINCT "ID") FROM "轉帳傳票作業明細")")).toInt(),
             2 * kEach);
}

// The class is declared with Q_OBJECT in a .cpp file, so the generated moc file has to be included
// below it.
ZANTHE_TEST_CLASS(PostingTest)
#include "posting_test.moc"
