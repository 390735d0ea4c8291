// Paper of an order issued from stock: first issue, re-issue, kind and size
// changes, withdrawal, refusals, numbering, and two stations on the last stock.

#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/bulk_insert.h"
#include "db/db.h"
#include "figure_pairs.h"
#include "orders/order_locks.h"
#include "orders/order_paper_stock_store.h"
#include "stations.h"
#include "stock/paper_issue.h"
#include "stock/paper_movement_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace orders;
using testsupport::insertRow;

namespace {

// The paper name 道林 and weight 80 are fixed because storeIssueOrder orders that same paper, so
// category, size and customer decide which row matches. The ream and sheet columns are left unset,
// which lets a test see whether a save wrote them. QString::number keeps six significant digits,
// so larger stocks need another way in, as issuedInDecimal shows.
void storeStockPaper(const QString& code, const QString& category, const QString& size, double stock,
                     const QString& customer = {}) {
    insertRow(QStringLiteral("紙品資料"),
              {"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "庫存數量", "客戶代號"},
              QVariantList{code, category, "道林", size, "80", QString::number(stock), customer});
}

// The default quantities add up to 1234 sheets, which is 2 reams of 500 and 234 loose sheets; the
// expected stock figures below rest on that sum. The date 1040819 is the day init() pins, written
// in ROC years (2015 - 1911 = 104).
void storeIssueOrder(const QString& no, double sheets1 = 1000, double sheets2 = 234) {
    insertRow(
        QStringLiteral("訂單作業"),
        {"訂單單號", "接單日期", "客戶代號", "用紙種類1", "用紙種類2", "用紙數量1", "用紙數量2", "來紙尺寸"},
        QVariantList{no, "1040819", "C001", "80", "道林", sheets1, sheets2, "菊全"});
}

// Reads a stock row as quantity/reams/sheets. COALESCE keeps an unset ream or sheet column from
// turning the whole concatenation into NULL, so "5000//" means the split was not yet written,
// while "0/0/0" means it was written as zero.
QString paperStockOf(const QString& code) {
    return db::scalar(
               R"(SELECT "庫存數量" || '/' || COALESCE("庫存令數", '') || '/' || COALESCE("庫存張數", '')
                         FROM "紙品資料" WHERE "紙品代號" = ?)",
               {code})
        .toString();
}

// Gives category/size/issue number as the order row holds them. An order without issued paper
// reads "//", whether its columns are NULL or empty.
QString issuedOrderPaper(const QString& no = QStringLiteral("104080001")) {
    return db::scalar(R"(SELECT COALESCE("紙品類別", '') || '/' || COALESCE("紙品尺寸", '') || '/' ||
                         COALESCE("出庫代號", '') FROM "訂單作業" WHERE "訂單單號" = ?)",
                      {no})
        .toString();
}

// The refusal of a save: "" when it went through.
QString issueRefusal(const QString& category, const QString& size,
                     const QString& no = QStringLiteral("104080001")) {
    // A stock refusal goes through PaperRefusalText and a database error gives its own message, so
    // tests can compare either outcome as plain text. SavePaperIssue's result is dropped here;
    // tests that need the number or the stock left call it directly.
    try {
        SavePaperIssue(no, category, size);
    } catch (const stock::PaperStockRefused& e) {
        return PaperRefusalText(e);
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

// Expected when a matching stock row exists but holds fewer sheets than the issue would take.
const QString kIssueShort = QStringLiteral("此筆紙品的出庫數量大於庫存數！故無法儲存！");
// Expected when no stock row matches the category, size and customer asked for, however much other
// paper is in stock.
const QString kIssueUnknown = QStringLiteral("查無此紙品，請先到紙品基本資料新增資料或修改內容後再行出庫！");

} // namespace

// Runs SavePaperIssue against a real test database and checks the three places an issue touches:
// the stock row in 紙品資料, the issue row in 紙品出庫 and the paper fields of the order in 訂單作業. init()
// gives the tests the same four stock rows and one order. A refused save has to leave all three
// places as they were, which is why refusals are followed by reads of the stock or the order.
class OrderPaperStockTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        DbTestCase::init();
        // Issue numbers begin with the ROC year and month, so the pinned day makes the first
        // number of the month 104080001. Without it the expected numbers would change with the
        // calendar.
        core::setTodayForTests(QDate(2015, 8, 19));
        for (const char* code : {"C001", "C002"})
            testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱"},
                                   QStringList{QString::fromUtf8(code), QStringLiteral("客戶")});
        // The order belongs to C001. P1 and P2 differ in size, so an issue can move between them;
        // P3 and P4 differ in stock and customer, so taking the wrong customer's row would show as
        // a save that succeeds on P4's 9999 sheets.
        storeStockPaper("P1", "公司紙", "菊全", 5000);
        storeStockPaper("P2", "公司紙", "菊半", 1000);
        storeStockPaper("P3", "客戶紙", "菊全", 100, "C001");
        storeStockPaper("P4", "客戶紙", "菊全", 9999, "C002");
        storeIssueOrder("104080001");
    }
    void cleanup() {
        // The day and the application state are shared by the whole process, so both are put back
        // before the base cleanup. lockStoredAfterOpening sets Setting1, which would otherwise
        // carry over into the next test.
        testsupport::pinTestDay();
        app::state() = {};
        DbTestCase::cleanup();
    }

    // An order with no paper issued yet opens on customer paper in the size of its 來紙尺寸, with an
    // empty issue number.
    void openingDefaultsToCustomerPaper() {
        const PaperIssueChoice c = LoadPaperIssue("104080001");
        QCOMPARE(c.category + '/' + c.size + '/' + c.issueNumber, QStringLiteral("客戶紙/菊全/"));
    }

    // The steps build on one another: each starts from the stock and issue row the one before it
    // left, so moving or dropping a step changes the figures expected after it.
    void issueReissueChangeAndWithdraw() {
        // First issue of the month: 1234 sheets of company paper.
        PaperIssueResult r = SavePaperIssue("104080001", "公司紙", "菊全");
        QCOMPARE(r.issueNumber, QStringLiteral("104080001"));
        // 5000 - 1234 leaves 3766 sheets, which is 7 reams of 500 and 266 sheets. The result
        // returned and the columns stored must give the same split.
        QCOMPARE(*r.stockLeft, std::make_pair(7LL, 266LL));
        QCOMPARE(paperStockOf("P1"), QStringLiteral("3766/7/266"));
        // The issue row holds 1234 as 2 reams and 234 sheets. Its customer is empty because
        // company paper belongs to no customer.
        QCOMPARE(db::scalar(R"(SELECT "出庫令數" || '/' || "出庫張數" || '/' || "出庫數量" || '/' ||
                               COALESCE("客戶代號", '') || '/' || "日期" FROM "紙品出庫")")
                     .toString(),
                 QStringLiteral("2/234/1234//1040819"));
        QCOMPARE(issuedOrderPaper(), QStringLiteral("公司紙/菊全/104080001"));

        // The same kind again moves nothing and keeps the number.
        r = SavePaperIssue("104080001", "公司紙", "菊全");
        QCOMPARE(r.issueNumber, QStringLiteral("104080001"));
        QCOMPARE(paperStockOf("P1"), QStringLiteral("3766/7/266"));

        // Another size with too little stock: refused, nothing changes.
        QCOMPARE(issueRefusal("公司紙", "菊半"), kIssueShort);
        QCOMPARE(paperStockOf("P1"), QStringLiteral("3766/7/266"));
        QCOMPARE(paperStockOf("P2"), QStringLiteral("1000//"));

        // With enough: the quantity goes back to the old row and comes off the new one.
        db::exec(R"(UPDATE "紙品資料" SET "庫存數量" = '2000' WHERE "紙品代號" = 'P2')");
        QCOMPARE(issueRefusal("公司紙", "菊半"), QString());
        // P1 gets its 1234 sheets back (3766 + 1234 = 5000, 10 full reams) and P2 gives them (2000
        // - 1234 = 766, 1 ream and 266). The issue keeps its number although its size changed.
        QCOMPARE(paperStockOf("P1"), QStringLiteral("5000/10/0"));
        QCOMPARE(paperStockOf("P2"), QStringLiteral("766/1/266"));
        QCOMPARE(issuedOrderPaper(), QStringLiteral("公司紙/菊半/104080001"));

        // The order's quantity grew: only the difference is taken, and checked.
        db::exec(R"(UPDATE "訂單作業" SET "用紙數量2" = 1234)");
        // The order now needs 1000 + 1234 = 2234 sheets, 1000 more than the 1234 already issued,
        // and P2 has 766 left. The check is on the increase, not on the whole quantity.
        QCOMPARE(issueRefusal("公司紙", "菊半"), kIssueShort);
        // Now 1500 sheets are needed, an increase of 266, which takes P2 from 766 to 500. The
        // refused attempt before must not have altered the issued 1234, or this difference would
        // come out wrong.
        db::exec(R"(UPDATE "訂單作業" SET "用紙數量2" = 500)");
        QCOMPARE(issueRefusal("公司紙", "菊半"), QString());
        QCOMPARE(paperStockOf("P2"), QStringLiteral("500/1/0"));

        // Withdrawn: the row gets it back, the issue row goes, the order's fields empty.
        r = SavePaperIssue("104080001", "", "");
        QVERIFY(!r.stockLeft);
        // The 1500 sheets last issued come back, not the 1234 of the first issue: 500 + 1500 =
        // 2000, or 4 reams.
        QCOMPARE(paperStockOf("P2"), QStringLiteral("2000/4/0"));
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "紙品出庫")").toInt(), 0);
        QCOMPARE(issuedOrderPaper(), QStringLiteral("//"));
    }

    void refusals_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("message");
        // The default kind is checked too: the customer's row holds 100 sheets.
        QTest::newRow("first issue of the default kind") << "客戶紙"
                                                         << "菊全" << kIssueShort;
        // Needs the P5 row that refusals() adds: customer paper in this size with ample stock, but
        // owned by C002. The order's customer C001 has no such row, so the answer is "not found"
        // and not "too little".
        QTest::newRow("another customer's paper is not found") << "客戶紙"
                                                               << "菊半" << kIssueUnknown;
        QTest::newRow("no such category") << "其他"
                                          << "菊全" << kIssueUnknown;
        // An empty size with a category given is looked up like any other size. It is not a
        // withdrawal, which needs both to be empty.
        QTest::newRow("a size without a row") << "公司紙"
                                              << "" << kIssueUnknown;
    }
    void refusals() {
        QFETCH(QString, category);
        QFETCH(QString, size);
        QFETCH(QString, message);
        insertRow(QStringLiteral("紙品資料"),
                  {"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "庫存數量", "客戶代號"},
                  QVariantList{"P5", "客戶紙", "道林", "菊半", "80", "9999", "C002"});
        QCOMPARE(issueRefusal(category, size), message);
        // The empty ream and sheet parts show that a refused save does not even write the split of
        // the unchanged stock.
        QCOMPARE(paperStockOf("P3"), QStringLiteral("100//"));
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "紙品出庫")").toInt(), 0);
        QCOMPARE(issuedOrderPaper(), QStringLiteral("//"));
    }

    void negativeStockSplitsTowardZero() {
        // Stock that older data left below zero: confirming the same issue still passes.
        insertRow(QStringLiteral("紙品出庫"),
                  {"出庫代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "出庫數量", "訂單單號"},
                  QVariantList{"104070001", "公司紙", "道林", "菊全", "80", "1234", "104080001"});
        db::exec(
            R"(UPDATE "訂單作業" SET "出庫代號" = '104070001', "紙品類別" = '公司紙', "紙品尺寸" = '菊全')");
        db::exec(R"(UPDATE "紙品資料" SET "庫存數量" = '-750' WHERE "紙品代號" = 'P1')");
        const PaperIssueResult r = SavePaperIssue("104080001", "公司紙", "菊全");
        // The number from the seventh month is kept although the pinned day lies in the eighth; a
        // new number is drawn just for a new issue.
        QCOMPARE(r.issueNumber, QStringLiteral("104070001"));
        // -750 splits into -1 ream and -250 sheets, both parts carrying the sign. Rounding down
        // would give -2 reams and 250 sheets instead.
        QCOMPARE(*r.stockLeft, std::make_pair(-1LL, -250LL));
        QCOMPARE(paperStockOf("P1"), QStringLiteral("-750/-1/-250"));
    }

    void failedNumberingMovesNothing() {
        // 9999 is the last serial that four digits hold, so no further number can be formed for
        // this month. The save has to fail as a whole: no stock taken and nothing written to the
        // order.
        insertRow(QStringLiteral("紙品出庫"), {"出庫代號", "類別"}, QVariantList{"104089999", "公司紙"});
        QVERIFY(!issueRefusal("公司紙", "菊全").isEmpty());
        QCOMPARE(paperStockOf("P1"), QStringLiteral("5000//"));
        QCOMPARE(issuedOrderPaper(), QStringLiteral("//"));
    }

    void lockStoredAfterOpening() {
        app::state().SystemSettings.Setting1 = QStringLiteral("1");
        db::exec(R"(UPDATE "訂單作業" SET "印工小計" = 300)"); // priced by another station meanwhile
        // The price went straight into the database, so the lock has to be found in the stored
        // order at the time of saving. The exception type is checked here because issueRefusal
        // would reduce it to text.
        QVERIFY_THROWS_EXCEPTION(OrderLocked, SavePaperIssue("104080001", "公司紙", "菊全"));
        QCOMPARE(paperStockOf("P1"), QStringLiteral("5000//"));
    }

    // An order's paper is issued in decimal: over pairs of figures of every split as its 用紙數量1
    // and 用紙數量2 (sheets, so without their sign), the issue is their exact sum and the stock of
    // 10^16 sheets less it; issued again after 用紙數量1 becomes the second figure and 用紙數量2
    // 0, the stock is 10^16 less that figure, all in one transaction.
    void issuedInDecimal() {
        // 10^16 lies above 2^53, where neighbouring doubles are 2 apart. Subtracting in binary
        // would lose single sheets and fractions, so the stock is kept and compared as text.
        const QString stockBefore = QStringLiteral("10000000000000000");
        const auto unsigned_ = [](const QString& f) { return f.startsWith(u'-') ? f.mid(1) : f; };
        std::vector<std::pair<QString, QString>> pairs;
        for (const auto& [a, b] : testsupport::figurePairs())
            if (!core::PastNumberColumn(a) && !core::PastNumberColumn(b)) // what 用紙數量 holds
                pairs.emplace_back(unsigned_(a), unsigned_(b));
        // One text serves as order number, paper code and paper name. The order's 用紙種類2 thus
        // matches exactly one stock row, and no pair can draw on another pair's stock.
        const auto orderNo = [](size_t i) { return QStringLiteral("F%1").arg(i); };
        {
            db::Transaction tx;
            db::RowInserter papers(QStringLiteral("紙品資料"),
                                   {"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "庫存數量", "客戶代號"},
                                   QStringList(7, QStringLiteral("TEXT")));
            db::RowInserter orders(QStringLiteral("訂單作業"),
                                   {"訂單單號", "接單日期", "客戶代號", "用紙種類1", "用紙種類2", "用紙數量1",
                                    "用紙數量2", "來紙尺寸"},
                                   {"TEXT", "TEXT", "TEXT", "TEXT", "TEXT", "DOUBLE PRECISION", "DOUBLE PRECISION",
                                    "TEXT"});
            for (size_t i = 0; i < pairs.size(); ++i) {
                papers.add({orderNo(i), QStringLiteral("公司紙"), orderNo(i), QStringLiteral("菊全"),
                            QStringLiteral("80"), stockBefore, QStringLiteral("")});
                // The quantity columns are DOUBLE PRECISION, so a figure is stored as its nearest
                // double. The issue must get back the decimal figure meant: 0.1 and 0.2 have to
                // give 0.3, not 0.30000000000000004.
                orders.add({orderNo(i), QStringLiteral("1040819"), QStringLiteral("C001"), QStringLiteral("80"),
                            orderNo(i), core::Exact::leading(pairs[i].first).toDouble(),
                            core::Exact::leading(pairs[i].second).toDouble(), QStringLiteral("菊全")});
            }
            papers.finish();
            orders.finish();
            tx.commit();
        }
        // Maps a key to its figure, with plainFigure applied so that a different notation of the
        // same number does not count as a mismatch. A missing row later reads as an empty string
        // and fails the comparison.
        const auto figures = [](const char* sql) {
            QHash<QString, QString> out;
            QSqlQuery q = db::exec(QString::fromUtf8(sql));
            while (q.next())
                out.insert(q.value(0).toString(), testsupport::plainFigure(q.value(1).toString()));
            return out;
        };
        // Mismatches from both steps are gathered here and judged once at the end, so one bad pair
        // does not hide the others.
        QStringList wrong;
        const auto check = [&](const char* step, const std::function<QString(size_t)>& issued) {
            const QHash<QString, QString> issues = figures(R"(SELECT "訂單單號", "出庫數量" FROM "紙品出庫")");
            const QHash<QString, QString> stocks = figures(R"(SELECT "紙品代號", "庫存數量" FROM "紙品資料")");
            for (size_t i = 0; i < pairs.size(); ++i) {
                const QString want = issued(i), left = testsupport::figureDifference(stockBefore, want);
                if (issues.value(orderNo(i)) != want || stocks.value(orderNo(i)) != left)
                    wrong << QStringLiteral("%1 (%2, %3): issued %4, left %5")
                                 .arg(QString::fromLatin1(step), pairs[i].first, pairs[i].second,
                                      issues.value(orderNo(i)), stocks.value(orderNo(i)));
            }
        };
        {
            db::Transaction tx;
            for (size_t i = 0; i < pairs.size(); ++i)
                SavePaperIssue(orderNo(i), QStringLiteral("公司紙"), QStringLiteral("菊全"));
            tx.commit();
        }
        check("issued", [&](size_t i) { return testsupport::figureSum(pairs[i].first, pairs[i].second); });
        {
            db::Transaction tx;
            for (size_t i = 0; i < pairs.size(); ++i) {
                db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "用紙數量1" = ?, "用紙數量2" = 0 WHERE "訂單單號" = ?)"),
                         {core::Exact::leading(pairs[i].second).toDouble(), orderNo(i)});
                // The first issue has to be given back before the new figure is taken. For a pair
                // 0.1 and 0.2 the stock goes from 9999999999999999.7 to 9999999999999999.8;
                // subtracting both issues would leave 9999999999999999.5.
                SavePaperIssue(orderNo(i), QStringLiteral("公司紙"), QStringLiteral("菊全"));
            }
            tx.commit();
        }
        check("issued again", [&](size_t i) { return testsupport::plainFigure(pairs[i].second); });
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 wrong, e.g. %3")
                                                 .arg(wrong.size())
                                                 .arg(pairs.size() * 2)
                                                 .arg(wrong.mid(0, 5).join(QStringLiteral("; ")))));
    }

    void twoStationsOnTheLastSheets() {
        if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("row locks are PostgreSQL's");
        storeIssueOrder("104080002");
        // Both orders need 1234 sheets and the stock is exactly that, so one save can succeed and
        // the other must see the stock already gone.
        db::exec(R"(UPDATE "紙品資料" SET "庫存數量" = '1234' WHERE "紙品代號" = 'P1')");
        const QStringList results = testsupport::runTwoStations([](int which) {
            const QString no = which == 0 ? QStringLiteral("104080001") : QStringLiteral("104080002");
            return QStringList{issueRefusal("公司紙", "菊全", no)};
        });
        // Which station wins is not fixed, so the outcomes are counted: one empty string for the
        // success and one shortage message.
        QCOMPARE(results.count(QString()), 1);
        QCOMPARE(results.count(kIssueShort), 1);
        QCOMPARE(paperStockOf("P1"), QStringLiteral("0/0/0"));
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "紙品出庫")").toInt(), 1);
    }
    // An issue typed in the issue window and an order's paper issue drawn from the
    // one series at once, round after round: distinct numbers, no issue lost.
    void windowAndOrderIssuesNumberedAtOnce() {
        // Names the same kind as row P1, so both stations compete for one stock row as well as for
        // the number series.
        const stock::PaperKind p1{"公司紙", "道林", "菊全", "80", ""};
        QStringList drawn;
        for (int round = 0; round < 4; ++round) {
            const QString no = QStringLiteral("10408010%1").arg(round);
            storeIssueOrder(no, 100, 0);
            drawn << testsupport::runTwoStations([&](int which) {
                if (which == 1) {
                    // A refusal is returned in place of the number. It then fails the "10408"
                    // prefix check below and its text shows up in the test output.
                    const QString refused = issueRefusal("公司紙", "菊全", no);
                    if (!refused.isEmpty()) return QStringList{refused};
                    return QStringList{db::scalar(R"(SELECT "出庫代號" FROM "訂單作業" WHERE "訂單單號" = ?)", {no})
                                           .toString()};
                }
                stock::PaperMovement r;
                r.date = QStringLiteral("1040819");
                r.kind = p1;
                r.quantity.total = QStringLiteral("50");
                QString code;
                if (const auto refusal = stock::SaveMovement(stock::Movement::Issue, r, {}, &code))
                    return QStringList{refusal->message};
                return QStringList{code};
            });
        }
        QCOMPARE(drawn.size(), 8);
        QCOMPARE(QSet<QString>(drawn.begin(), drawn.end()).size(), 8);
        for (const QString& code : drawn)
            QVERIFY2(code.startsWith(QStringLiteral("10408")), qPrintable(code));
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "紙品出庫")").toInt(), 8);
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "紙品出庫" WHERE "訂單單號" <> '')").toInt(), 4);
        // Four orders of 100 sheets and four window issues of 50 take 600 from 5000, leaving 4400,
        // or 8 reams and 400 sheets. A lost update would leave more.
        QCOMPARE(paperStockOf("P1"), QStringLiteral("4400/8/400"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc file has to be included after it
// for its meta-object code to be built.
ZANTHE_TEST_CLASS(OrderPaperStockTest)
#include "order_paper_stock_test.moc"
