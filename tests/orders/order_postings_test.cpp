// The order's automatic vouchers: built from the stored order and customer,
// balanced in cents, replaced per key, refused where audited.

#include "accounting/posting.h"
#include "db/db.h"
#include "orders/order_postings.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QRegularExpression>
#include <QTest>

using testsupport::insertRow;

namespace {

const QString kPostedOrder = QStringLiteral("11301001");

// 印工小計, 另收小計1, 另收小計2, 頭手小計, 明細合計, 明細稅額, 明細總計
using OrderAmounts = QList<double>;

// The seven amounts are read by position, in the order given at OrderAmounts, so a shorter list
// would be read past its end. Customer C1 is inserted once: in a test that stores a second order,
// the rate passed first stays in force.
void storePostingOrder(const QString& no, const OrderAmounts& a, double rate) {
    if (!db::scalar(QStringLiteral(R"(SELECT 1 FROM "客戶資料" WHERE "客戶代號" = 'C1')")).isValid())
        insertRow(QStringLiteral("客戶資料"), {"客戶代號", "客戶簡稱", "發票稅率"},
                  QVariantList{"C1", "ABC", rate});
    insertRow(QStringLiteral("訂單作業"),
              {"訂單單號", "客戶代號", "印工小計", "另收小計1", "另收小計2", "頭手小計", "明細合計",
               "明細稅額", "明細總計"},
              QVariantList{no, "C1", a[0], a[1], a[2], a[3], a[4], a[5], a[6]});
}

// Every voucher of the journal: "ID 單號: debit code amount | credit code amount; …".
QStringList journal() {
    // Headers read whole first: a second query on the connection ends the first one's rows.
    QList<QStringList> headers;
    QSqlQuery h = db::exec(QStringLiteral(R"(SELECT "ID", "單號" FROM "轉帳傳票作業" ORDER BY "ID")"));
    while (h.next())
        headers << QStringList{db::text(h, 0), db::text(h, 1)};
    QStringList out;
    for (const QStringList& header : headers) {
        QStringList lines;
        // Lines are read in NO order, so the text compared also fixes which line of a voucher
        // comes first.
        QSqlQuery l = db::exec(QStringLiteral(R"(SELECT "借方代號", "借方金額", "貸方代號", "貸方金額"
            FROM "轉帳傳票作業明細" WHERE "ID" = ? ORDER BY "NO")"),
                               {header[0]});
        while (l.next()) {
            // Takes the column of an account code and finds the amount in the column after it. A
            // side without a code becomes "-", which tells a one-sided tax line from one with an
            // amount of zero.
            auto side = [&](int c) {
                return db::text(l, c).isEmpty() ? QStringLiteral("-")
                                                : db::text(l, c) + u' ' + db::text(l, c + 1);
            };
            lines << side(0) + QStringLiteral(" | ") + side(2);
        }
        out << header[0] + u' ' + header[1] + QStringLiteral(": ") + lines.join(QStringLiteral("; "));
    }
    return out;
}

// Runs a step in its own transaction and gives the refusal text, or an empty string on success. A
// refusal leaves the block before commit(), so nothing the step wrote is kept. Other exceptions
// pass through and fail the test.
QString refusalOf(const std::function<void()>& step) {
    try {
        db::Transaction tx;
        step();
        tx.commit();
    } catch (const accounting::PostingRefused& e) {
        return e.message();
    }
    return {};
}

} // namespace

// Stores an order and its customer, calls the voucher functions through refusalOf and compares the
// whole journal as text. journal() shows ID, key, accounts and amounts but not DATE or the
// descriptions, so the test of refreshing reads those columns itself.
class OrderPostingsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        testsupport::loadTestChart();
    }

    void kinds_data() {
        QTest::addColumn<OrderAmounts>("amounts");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QStringList>("vouchers");
        const QString n = kPostedOrder;
        // A voucher ID is the seven-digit date followed by a four-digit serial, here 1130105 and
        // 0001. The tax of 50 is added to the debit of 1201 and credited on a second line that has
        // no debit side.
        QTest::newRow("printing at 5 %")
            << OrderAmounts{1000, 0, 0, 0, 0, 0, 0} << 5.0
            << QStringList{"11301050001 銷" + n + ": 1201 1050 | 4101 1000; - | 2301 50"};
        QTest::newRow("rate 0: one line") << OrderAmounts{1000, 0, 0, 0, 0, 0, 0} << 0.0
                                          << QStringList{"11301050001 銷" + n + ": 1201 1000 | 4101 1000"};
        // 5 % of 1010 is 50.5, which becomes 51, so the debit is 1010 + 51 = 1061.
        QTest::newRow("tax rounded half away")
            << OrderAmounts{1010, 0, 0, 0, 0, 0, 0} << 5.0
            << QStringList{"11301050001 銷" + n + ": 1201 1061 | 4101 1010; - | 2301 51"};
        // The debit is the amount plus its tax, so a fractional amount still balances.
        QTest::newRow("fractional amount balanced")
            << OrderAmounts{100.4, 0, 0, 0, 0, 0, 0} << 5.0
            << QStringList{"11301050001 銷" + n + ": 1201 105.4 | 4101 100.4; - | 2301 5"};
        // 5 % of 5 is 0.25, which rounds to 0. The tax line depends on the rounded tax, not on the
        // rate being above zero.
        QTest::newRow("tax of 0 adds no line") << OrderAmounts{5, 0, 0, 0, 0, 0, 0} << 5.0
                                               << QStringList{"11301050001 銷" + n + ": 1201 5 | 4101 5"};
        QTest::newRow("negative mirrors positive")
            << OrderAmounts{-1000, 0, 0, 0, 0, 0, 0} << 5.0
            << QStringList{"11301050001 銷" + n + ": 1201 -1050 | 4101 -1000; - | 2301 -50"};
        // Each of the five kinds with an amount gets a voucher of its own. The last one is built
        // from three stored figures: 200 net and 10 tax are debited, and the gross of 210 is
        // credited.
        QTest::newRow("every kind, consecutive serials")
            << OrderAmounts{1000, 200, 100, 300, 200, 10, 210} << 0.0
            << QStringList{"11301050001 銷" + n + ": 1201 1000 | 4101 1000",
                           "11301050002 另收" + n + ": 1201 200 | 4101 200",
                           "11301050003 輪轉" + n + ": 1201 100 | 4101 100",
                           "11301050004 頭手" + n + ": 1201 300 | 4101 300",
                           "11301050005 加工" + n + ": 5201 200 | 2201 210; 1301 10 | -"};
        // The customer's rate is 5 here, yet no tax line appears: bought work takes its tax from
        // the order's 明細稅額, which is 0.
        QTest::newRow("bought without tax: one line")
            << OrderAmounts{0, 0, 0, 0, 200, 0, 200} << 5.0
            << QStringList{"11301050001 加工" + n + ": 5201 200 | 2201 200"};
        // The gross amount decides whether bought work is posted at all; with 0 there, the net of
        // 200 and the tax of 10 are ignored.
        QTest::newRow("bought with gross 0: none")
            << OrderAmounts{0, 0, 0, 0, 200, 10, 0} << 5.0 << QStringList{};
    }
    void kinds() {
        QFETCH(OrderAmounts, amounts);
        QFETCH(double, rate);
        QFETCH(QStringList, vouchers);
        storePostingOrder(kPostedOrder, amounts, rate);
        QCOMPARE(refusalOf([] { orders::PostOrderVouchers(kPostedOrder, "1130105"); }), QString());
        QCOMPARE(journal(), vouchers);
    }

    void serialsFollowTheDatesHighest() {
        // The existing header has serial 5 and no lines. Numbering goes on from the highest serial
        // of the date, so the three kinds stored here get 6, 7 and 8 and not the free numbers 1 to
        // 4.
        insertRow(QStringLiteral("轉帳傳票作業"), {"ID", "DATE", "單號"},
                  QStringList{"11301050005", "1130105", "x"});
        storePostingOrder(kPostedOrder, {1000, 0, 0, 300, 200, 10, 210}, 0);
        QCOMPARE(refusalOf([] { orders::PostOrderVouchers(kPostedOrder, "1130105"); }), QString());
        const QStringList ids = journal().replaceInStrings(QRegularExpression(" .*"), QString());
        QCOMPARE(ids, (QStringList{"11301050005", "11301050006", "11301050007", "11301050008"}));
    }

    void repostingKeepsIdsAndFollowsAmounts() {
        storePostingOrder(kPostedOrder, {1000, 0, 0, 300, 0, 0, 0}, 5);
        QCOMPARE(refusalOf([] { orders::PostOrderVouchers(kPostedOrder, "1130105"); }), QString());
        const QStringList first = journal();
        // Posting again with a later date must find the existing vouchers by their key. The first
        // one keeps the ID 11301050001, which still begins with the earlier date.
        QCOMPARE(refusalOf([] { orders::PostOrderVouchers(kPostedOrder, "1130106"); }), QString());
        QCOMPARE(journal().size(), first.size());
        QCOMPARE(journal().first(), first.first());
        // A kind whose amount went to 0 loses its voucher; the other keeps its ID.
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "頭手小計" = 0, "印工小計" = 2000)"));
        QCOMPARE(refusalOf([] { orders::PostOrderVouchers(kPostedOrder, "1130105"); }), QString());
        QCOMPARE(journal(),
                 QStringList{"11301050001 銷" + kPostedOrder + ": 1201 2100 | 4101 2000; - | 2301 100"});
    }

    void removalTakesOnlyTheOrdersLines() {
        storePostingOrder(kPostedOrder, {1000, 0, 0, 300, 0, 0, 0}, 5);
        storePostingOrder(QStringLiteral("11301002"), {500, 0, 0, 0, 0, 0, 0}, 5);
        QCOMPARE(refusalOf([] {
                     orders::PostOrderVouchers(kPostedOrder, "1130105");
                     orders::PostOrderVouchers("11301002", "1130105");
                 }),
                 QString());
        QCOMPARE(refusalOf([] { orders::RemoveOrderVouchers(kPostedOrder); }), QString());
        // The first order used serials 1 and 2 for its two kinds. Removing them does not renumber
        // the other order's voucher, which stays at 3.
        QCOMPARE(journal(), QStringList{"11301050003 銷11301002: 1201 525 | 4101 500; - | 2301 25"});
        // The two lines left are those of the remaining voucher, so the removed vouchers' detail
        // lines went with their headers.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細")")).toInt(), 2);
    }

    void refreshRewritesKeysDatesAndTexts() {
        storePostingOrder(kPostedOrder, {1000, 0, 0, 0, 200, 10, 210}, 5);
        QCOMPARE(refusalOf([] { orders::PostOrderVouchers(kPostedOrder, "1130105"); }), QString());
        // Changes the order number to N2, the date and the customer's short name without posting
        // again, so the amounts stay as they were.
        QCOMPARE(refusalOf([] { orders::RefreshOrderVouchers(kPostedOrder, "N2", "1130220", "C1", "XYZ"); }),
                 QString());
        QSqlQuery q =
            db::exec(QStringLiteral(R"(SELECT h."ID", h."DATE", h."單號", l."NO", l."借方單號", l."說明",
                l."貸方單號", l."貸方說明", l."借方金額"
            FROM "轉帳傳票作業" h JOIN "轉帳傳票作業明細" l ON l."ID" = h."ID" ORDER BY h."ID", l."NO")"));
        QStringList rows;
        while (q.next()) {
            QStringList r;
            for (int c = 0; c < 9; ++c)
                r << db::text(q, c);
            rows << r.join(u'/');
        }
        // The IDs keep the old date while DATE moves to 1130220. Key and description are filled
        // just on a side that has an account: the tax line of 銷 has no debit side and that of 加工
        // no credit side. The customer's name enters the 銷 text but not the 加工 text.
        QCOMPARE(rows, (QStringList{
                           "11301050001/1130220/銷N2/1/銷N2/N2,XYZ,印工/銷N2/N2,XYZ,印工/1050",
                           "11301050001/1130220/銷N2/2///銷N2/N2,XYZ,印工/",
                           "11301050002/1130220/加工N2/1/加工N2/N2,加工/加工N2/N2,加工/200",
                           "11301050002/1130220/加工N2/2/加工N2/N2,加工///10",
                       }));
    }

    void auditedVoucherStaysAsAudited() {
        storePostingOrder(kPostedOrder, {1000, 0, 0, 0, 0, 0, 0}, 5);
        QCOMPARE(refusalOf([] { orders::PostOrderVouchers(kPostedOrder, "1130105"); }), QString());
        // Marks the stored voucher as audited. From here on a call may succeed only if it would
        // leave the voucher exactly as it is.
        db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V')"));
        const QStringList before = journal();

        // Nothing changes: passes.
        QCOMPARE(refusalOf([] { orders::PostOrderVouchers(kPostedOrder, "1130105"); }), QString());
        QCOMPARE(refusalOf([] {
                     orders::RefreshOrderVouchers(kPostedOrder, kPostedOrder, "1130105", "C1", "ABC");
                 }),
                 QString());
        // Any change is refused, naming the voucher.
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "印工小計" = 2000)"));
        QVERIFY(
            refusalOf([] { orders::PostOrderVouchers(kPostedOrder, "1130105"); }).contains("11301050001"));
        QVERIFY(refusalOf([] { orders::RemoveOrderVouchers(kPostedOrder); }).contains("已審單"));
        // The new order number alone would rewrite the voucher's key, and the empty date in the
        // next call alone its DATE; either is enough for a refusal.
        QVERIFY(!refusalOf([] {
                     orders::RefreshOrderVouchers(kPostedOrder, "N2", "1130105", "C1", "ABC");
                 }).isEmpty());
        QVERIFY(!refusalOf([] {
                     orders::RefreshOrderVouchers(kPostedOrder, kPostedOrder, "", "C1", "ABC");
                 }).isEmpty());
        QCOMPARE(journal(), before);
    }
};

ZANTHE_TEST_CLASS(OrderPostingsTest)
#include "order_postings_test.moc"
