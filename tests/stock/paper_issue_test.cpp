// Paper issued to orders: give back what the stored issue took, take the new
// quantity, refuse a take the stock cannot bear, all on locked rows.

#include "db/bulk_insert.h"
#include "db/db.h"
#include "figure_pairs.h"
#include "reams_by_hand.h"
#include "stations.h"
#include "stock/paper_issue.h"
#include "testdb.h"
#include "testmain.h"

#include <QHash>
#include <QSqlQuery>
#include <QTest>

using stock::PaperIssue;
using stock::PaperKind;
using stock::PaperStockRefused;

namespace {

// The kinds of the fixture, by short key; "X" has no stock row.
PaperKind paperIssueKind(const QString& key) {
    // The five texts stand for category, paper name, size, weight and customer code. P1 and P1b
    // differ only in the customer, and so do C1 and C2, which lets the tests show that the
    // customer separates customer paper but not company paper. Q is P1's paper under another
    // category.
    if (key == QLatin1String("P1")) return {"公司紙", "道林紙", "全開", "80", ""};
    if (key == QLatin1String("P1b")) return {"公司紙", "道林紙", "全開", "80", "B"}; // customer plays no part
    if (key == QLatin1String("P2")) return {"公司紙", "銅版紙", "全開", "100", ""};
    if (key == QLatin1String("C1")) return {"客戶紙", "道林紙", "全開", "80", "A"};
    if (key == QLatin1String("C2")) return {"客戶紙", "道林紙", "全開", "80", "B"};
    if (key == QLatin1String("Q")) return {"其他", "道林紙", "全開", "80", ""};
    // Every other key ends here, "X" among them, so a mistyped key in a data row becomes a paper
    // without stock instead of an error.
    return {"公司紙", "模造紙", "菊全", "60", ""};
}

// Writes the quantity only. The reams and sheets columns are left out and get their values from
// the first movement of the paper.
void storePaper(const QString& code, const PaperKind& k, const QString& quantity) {
    testsupport::insertRow(
        QStringLiteral("紙品資料"),
        {"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "庫存數量"},
        QStringList{code, k.category, k.paperName, k.paperSize, k.weight, k.customerCode, quantity});
}

// Quantity, reams and sheets in one text, such as "749.5/1/250". In PostgreSQL a NULL part makes
// the whole text NULL, so use it on a paper that a movement has already written; quantityOf() does
// for the others.
QString stockOf(const QString& code) {
    return db::scalar(QStringLiteral(R"(SELECT "庫存數量" || '/' || "庫存令數" || '/' || "庫存張數"
        FROM "紙品資料" WHERE "紙品代號" = ?)"),
                      {code})
        .toString();
}

QString quantityOf(const QString& code) {
    return db::scalar(QStringLiteral(R"(SELECT "庫存數量" FROM "紙品資料" WHERE "紙品代號" = ?)"), {code})
        .toString();
}

// Every call uses the same issue number, so a later Reissue() in a test replaces the earlier issue
// instead of adding a second one. A test that needs two issues side by side must change the number
// itself.
PaperIssue issueOf(const QString& key, double quantity) {
    PaperIssue i;
    i.issueNumber = QStringLiteral("11408"
                                   "0001");
    i.date = QStringLiteral("1140801");
    i.kind = paperIssueKind(key);
    i.quantity = core::Exact(quantity);
    i.orderNumber = QStringLiteral("A1140801001");
    return i;
}

// Runs one step in its own transaction; the refusal's message, empty when it committed.
template <class Step> QString committed(Step step) {
    try {
        // Declared inside the try, so a refusal destroys it before the handler runs and without a
        // commit. The refused rows of reissue() depend on this: what was given back before the
        // refusal must not stay.
        db::Transaction tx;
        step();
        tx.commit();
    } catch (const PaperStockRefused& e) {
        // Only a stock refusal becomes a text. A database error passes through to the caller,
        // which reissueWhileAnotherSaveMovesBothPapers() relies on when it catches db::Error
        // around this helper.
        return e.message();
    }
    return {};
}

// Compared in full with the thrown message, so changing the wording in the stock code means
// changing it here as well. This one is for a take above the stock, the next for a kind that finds
// no stock row.
const QString kShort = QStringLiteral("此筆紙品的出庫數量大於庫存數！故無法儲存！");
const QString kUnknown = QStringLiteral("查無此紙品，請先到紙品基本資料新增資料或修改內容後再行儲存！");

} // namespace

// The tests insert the same paper codes and the same issue number again for each data row, so they
// count on the base class to start each run with empty tables.
class PaperIssueTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // A ream is 500 sheets. The figure is first rounded to whole sheets, a half going to the even
    // neighbour, and then split: 1501.5 becomes 1502, which is 3 reams and 2 sheets.
    void reams_data() {
        QTest::addColumn<double>("sheets");
        QTest::addColumn<int>("wholeReams");
        QTest::addColumn<int>("leftSheets");
        QTest::newRow("exact reams") << 1500.0 << 3 << 0;
        QTest::newRow("half goes to even, down") << 1500.5 << 3 << 0;
        QTest::newRow("half goes to even, up") << 1501.5 << 3 << 2;
        QTest::newRow("under a ream") << 100.0 << 0 << 100;
        // The division goes toward zero and both parts keep the sign: -700 is -1 ream and -200
        // sheets, not -2 reams and 300 sheets.
        QTest::newRow("negative stock") << -700.0 << -1 << -200;
    }
    void reams() {
        QFETCH(double, sheets);
        const stock::Reams r = stock::ReamsOf(sheets);
        QFETCH(int, wholeReams);
        QFETCH(int, leftSheets);
        // QCOMPARE wants the same type on both sides, hence the casts from the int columns.
        QCOMPARE(r.reams, static_cast<long long>(wholeReams));
        QCOMPARE(r.sheets, static_cast<long long>(leftSheets));
    }

    // Stock before: P1 and P2 1000 sheets each, C1 and C2 500 each. The stored
    // issue (if any) was taken already, so its sheets are outside that stock.
    void reissue_data() {
        // An empty storedKind means no issue was stored before, and an empty refusal means the
        // step must commit.
        QTest::addColumn<QString>("storedKind");
        QTest::addColumn<double>("storedQty");
        QTest::addColumn<QString>("newKind");
        QTest::addColumn<double>("newQty");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("stockAfter"); // P1, P2, C1, C2

        const QStringList untouched{"1000", "1000", "500", "500"};
        QTest::newRow("first issue takes")
            << "" << 0.0 << "P1" << 300.0 << "" << QStringList{"700", "1000", "500", "500"};
        // 1500 is more than the 1000 in stock but passes, because the 600 of the stored issue come
        // back first: 1000 + 600 - 1500 = 100.
        QTest::newRow("same paper raised, net of what it gives back")
            << "P1" << 600.0 << "P1" << 1500.0 << "" << QStringList{"100", "1000", "500", "500"};
        // One step past the limit: 1000 + 600 bears 1600, and 1700 is asked. The stock stays at
        // 1000, so the 600 given back are undone too.
        QTest::newRow("same paper beyond stock") << "P1" << 600.0 << "P1" << 1700.0 << kShort << untouched;
        // The limit itself is allowed: 1000 + 1000 - 2000 leaves exactly 0.
        QTest::newRow("unchanged re-save on empty stock")
            << "P1" << 1000.0 << "P1" << 2000.0 << "" << QStringList{"0", "1000", "500", "500"};
        // P1 gets its 600 back and stands at 1600, P2 gives 800 and stands at 200.
        QTest::newRow("other paper moves the quantity")
            << "P1" << 600.0 << "P2" << 800.0 << "" << QStringList{"1600", "200", "500", "500"};
        // The sheets returned to P1 do not help P2: 1100 is checked against P2's 1000, although
        // the issue grows by only 500.
        QTest::newRow("other paper checked against the whole quantity")
            << "P1" << 600.0 << "P2" << 1100.0 << kShort << untouched;
        // C1 gets 300 back, 500 to 800, and C2 gives 300, 500 to 200. If the customer were ignored
        // here, the two would be taken for one paper.
        QTest::newRow("another customer's paper is another paper")
            << "C1" << 300.0 << "C2" << 300.0 << "" << QStringList{"1000", "1000", "800", "200"};
        // P1b carries customer B but finds P1's stock row: 1000 + 200 - 300 = 900.
        QTest::newRow("company paper ignores the customer")
            << "P1" << 200.0 << "P1b" << 300.0 << "" << QStringList{"900", "1000", "500", "500"};
        QTest::newRow("paper without stock row") << "" << 0.0 << "X" << 10.0 << kUnknown << untouched;
        // Name, size and weight match P1, which has stock, yet the category alone makes the kind
        // unknown. The 10 sheets of the stored issue are not given back either.
        QTest::newRow("category that names no stock") << "P1" << 10.0 << "Q" << 10.0 << kUnknown << untouched;
        // The stored issue names a paper without a stock row. Giving back to it is no refusal,
        // otherwise an order whose old paper was deleted could never be saved again; P1 simply
        // goes from 1000 to 700.
        QTest::newRow("stored paper gone: nothing given back")
            << "X" << 300.0 << "P1" << 300.0 << "" << QStringList{"700", "1000", "500", "500"};
        QTest::newRow("fractional sheets")
            << "" << 0.0 << "P1" << 0.5 << "" << QStringList{"999.5", "1000", "500", "500"};
    }
    void reissue() {
        QFETCH(QString, storedKind);
        QFETCH(double, storedQty);
        QFETCH(QString, newKind);
        QFETCH(double, newQty);
        QFETCH(QString, refusal);
        QFETCH(QStringList, stockAfter);

        storePaper("P1", paperIssueKind("P1"), "1000");
        storePaper("P2", paperIssueKind("P2"), "1000");
        storePaper("C1", paperIssueKind("C1"), "500");
        storePaper("C2", paperIssueKind("C2"), "500");
        // WriteIssue() stores the issue row and leaves the stock alone, so the quantities above
        // stay as the stock after the stored issue was taken. Reissue() here would take the sheets
        // a second time.
        if (!storedKind.isEmpty())
            QCOMPARE(committed([&] { stock::WriteIssue(issueOf(storedKind, storedQty)); }), QString());

        QCOMPARE(committed([&] { stock::Reissue(issueOf(newKind, newQty)); }), refusal);
        QCOMPARE((QStringList{quantityOf("P1"), quantityOf("P2"), quantityOf("C1"), quantityOf("C2")}),
                 stockAfter);

        // A refusal leaves the stored issue as it was.
        const auto stored = stock::ReadIssue(issueOf(newKind, newQty).issueNumber);
        if (!refusal.isEmpty()) {
            // After a refused first issue there must be no row at all, and after a refused change
            // the old row must still hold its old quantity.
            QCOMPARE(stored.has_value(), !storedKind.isEmpty());
            if (stored) QCOMPARE(stored->quantity, core::Exact(storedQty));
        } else {
            QVERIFY(stored);
            QCOMPARE(stored->quantity, core::Exact(newQty));
            QCOMPARE(stored->kind.paperName, paperIssueKind(newKind).paperName);
        }
    }

    // What no window may send: refused before anything is written (a decimal figure is
    // never infinite or NaN).
    void badQuantityRefused_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<double>("sheets");
        // Four entry points with two figures each. The tiny one shows that the sign is tested on
        // the exact figure: rounded to whole sheets it would be zero and pass.
        for (const char* step : {"take", "give back", "reissue", "write"}) {
            QTest::addRow("%s -500", step) << step << -500.0;
            QTest::addRow("%s -0.000000001", step) << step << -0.000000001;
        }
    }
    void badQuantityRefused() {
        QFETCH(QString, step);
        QFETCH(double, sheets);
        storePaper("P1", paperIssueKind("P1"), "1000");
        // Exactly one branch runs for a data row, since each step name matches one condition.
        const QString refusal = committed([&] {
            if (step == u"take") stock::TakePaper(paperIssueKind("P1"), core::Exact(sheets));
            if (step == u"give back") stock::GiveBackPaper(paperIssueKind("P1"), core::Exact(sheets));
            if (step == u"reissue") stock::Reissue(issueOf("P1", sheets));
            if (step == u"write") stock::WriteIssue(issueOf("P1", sheets));
        });
        QCOMPARE(refusal, PaperStockRefused(PaperStockRefused::Reason::BadQuantity).message());
        QCOMPARE(quantityOf("P1"), QStringLiteral("1000"));
        // The issue table must stay empty as well, which matters for "reissue" and "write", the
        // two steps that would store a row.
        QVERIFY(!db::scalar(QStringLiteral(R"(SELECT 1 FROM "紙品出庫")")).isValid());
    }

    // An issue stored negative by older data is undone as it stands when its order is saved again.
    void storedNegativeIssueUndone() {
        storePaper("P1", paperIssueKind("P1"), "1000");
        const PaperKind k = paperIssueKind("P1");
        // Inserted directly, because WriteIssue() refuses a negative quantity.
        testsupport::insertRow(QStringLiteral("紙品出庫"),
                               {"出庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "出庫數量", "訂單單號"},
                               QStringList{issueOf("P1", 0).issueNumber, "1140801", k.category, k.paperName,
                                           k.paperSize, k.weight, "-500", "A1140801001"});
        QCOMPARE(committed([&] { stock::Reissue(issueOf("P1", 100)); }), QString());
        // Giving back -500 lowers the stock to 500, and the new 100 leave 400. The check against
        // negative figures must therefore apply to the new quantity and not to the stored one.
        QCOMPARE(quantityOf("P1"), QStringLiteral("400"));
    }

    void issueRowAndStockTexts() {
        storePaper("P1", paperIssueKind("P1"), "2000");
        storePaper("C1", paperIssueKind("C1"), "500");
        QCOMPARE(committed([&] { stock::Reissue(issueOf("P1b", 1250.5)); }), QString());
        // 2000 - 1250.5 = 749.5. For the reams the half goes to the even 750, so 1 ream and 250
        // sheets, while the quantity keeps its fraction.
        QCOMPARE(stockOf("P1"), QStringLiteral("749.5/1/250"));
        QSqlQuery q = db::exec(
            QStringLiteral(R"(SELECT "出庫令數", "出庫張數", "出庫數量", "客戶代號", "訂單單號", "日期"
            FROM "紙品出庫")"));
        QVERIFY(q.next());
        // 1250.5 sheets: 1250 whole (half to even), 2 reams 250 sheets; company paper keeps no customer.
        QCOMPARE(db::text(q, 0), QStringLiteral("2"));
        QCOMPARE(db::text(q, 1), QStringLiteral("250"));
        QCOMPARE(db::text(q, 2), QStringLiteral("1250.5"));
        // NULL is asked for, not an empty text, even though the issue was passed in with customer
        // B.
        QVERIFY(q.value(3).isNull());
        QCOMPARE(db::text(q, 4), QStringLiteral("A1140801001"));
        QCOMPARE(db::text(q, 5), QStringLiteral("1140801"));
        QVERIFY(!q.next());

        // The same issue number moves from company to customer paper: P1 gets its 1250.5 back and
        // reads "2000" again without a decimal part, C1 falls from 500 to 400, and the row now
        // keeps the customer.
        QCOMPARE(committed([&] { stock::Reissue(issueOf("C1", 100)); }), QString());
        QCOMPARE(quantityOf("P1"), QStringLiteral("2000"));
        QCOMPARE(quantityOf("C1"), QStringLiteral("400"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "客戶代號" FROM "紙品出庫")")).toString(),
                 QStringLiteral("A"));
    }

    void cancelGivesBackToItsOwnKind() {
        storePaper("P1", paperIssueKind("P1"), "1000");
        storePaper("P2", paperIssueKind("P2"), "1000");
        QCOMPARE(committed([&] { stock::Reissue(issueOf("P2", 300)); }), QString());
        bool cancelled = false;
        // Only the issue number goes in, so the paper and the 300 sheets to give back must come
        // from the stored row; the 0 passed to issueOf() has no effect.
        QCOMPARE(committed([&] { cancelled = stock::CancelIssue(issueOf("P2", 0).issueNumber); }), QString());
        QVERIFY(cancelled);
        QCOMPARE(quantityOf("P1"), QStringLiteral("1000"));
        QCOMPARE(stockOf("P2"), QStringLiteral("1000/2/0"));
        QVERIFY(!db::scalar(QStringLiteral(R"(SELECT 1 FROM "紙品出庫")")).isValid());
        // A number without an issue is reported by the return value and is not a refusal.
        QCOMPARE(committed([&] { cancelled = stock::CancelIssue(QStringLiteral("none")); }), QString());
        QVERIFY(!cancelled);
    }

    // An issue moved between two papers while another save holds the lower-coded
    // one and goes on to the other, as every save moving two papers locks them: the
    // move waits holding neither, so nobody deadlocks, and both papers end exact.
    void reissueWhileAnotherSaveMovesBothPapers_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("stockAfter"); // P1, P2
        // The other save gives back 50 sheets of P1, then 70 of P2.
        QTest::newRow("moved to the paper the other holds") << "P2"
                                                            << "P1" << QStringList{"850", "1370"};
        // First row: P1 1000 + 50 - 200 = 850, P2 1000 + 70 + 300 = 1370. Second row: P1 1000 + 50
        // + 300 = 1350, P2 1000 + 70 - 200 = 870.
        QTest::newRow("moved from the paper the other holds") << "P1"
                                                              << "P2" << QStringList{"1350", "870"};
    }
    void reissueWhileAnotherSaveMovesBothPapers() {
        if (testsupport::testBackend() != db::Backend::PostgreSQL)
            QSKIP("a lock held between two steps: PostgreSQL");
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, stockAfter);
        storePaper("P1", paperIssueKind("P1"), "1000");
        storePaper("P2", paperIssueKind("P2"), "1000");
        QCOMPARE(committed([&] { stock::WriteIssue(issueOf(from, 300)); }), QString());
        QString failure;
        // The first step belongs to the other save and leaves P1 locked, the second is the move
        // under test, and the third lets the other save go on to P2. If the move held P2 while
        // waiting for P1, that third step would close the circle.
        const testsupport::HeldOpen run = testsupport::actWhileOtherHolds(
            [] { stock::GiveBackPaper(paperIssueKind("P1"), core::Exact(50.0)); },
            [&] {
                // A deadlock or lock error arrives as db::Error; its text is kept so that it can
                // be compared after both sides have ended.
                try {
                    QCOMPARE(committed([&] { stock::Reissue(issueOf(to, 200)); }), QString());
                } catch (const db::Error& e) {
                    failure = e.text();
                }
            },
            [] { stock::GiveBackPaper(paperIssueKind("P2"), core::Exact(70.0)); });
        QCOMPARE(run.heldFailure, QString());
        QCOMPARE(failure, QString());
        // Without this the stock figures could also come out right in a run where the two saves
        // never met.
        QVERIFY(run.waited);
        QCOMPARE((QStringList{quantityOf("P1"), quantityOf("P2")}), stockAfter);
    }

    // The stock a movement leaves is worked out in decimal from the stored stock's digits, its
    // reams and sheets from that: over pairs of figures of every split, a stock of a and b
    // sheets (its size) withdrawn, given back and taken in one transaction; each stored text is
    // the exact result, and a take past the stock is refused leaving it as it was.
    void stockMovedInDecimal() {
        const auto pairs = testsupport::figurePairs();
        const auto kindOf = [](const char* move, size_t i) {
            // The move letter and the pair's index form the name, such as "W0", which also serves
            // as paper code and as key into the expected texts. Each move has its own paper, so
            // all three start from the same stock.
            return PaperKind{QStringLiteral("公司紙"), QStringLiteral("%1%2").arg(QString::fromLatin1(move)).arg(i),
                             QStringLiteral("全開"), QStringLiteral("80"), QString()};
        };
        // The second figure of a pair may be negative, and a movement refuses that, so only its
        // size is used.
        const auto sheetsOf = [](const QString& b) { return b.startsWith(u'-') ? b.mid(1) : b; };
        const char* const moves[] = {"W", "G", "T"};
        {
            db::Transaction tx;
            db::RowInserter rows(QStringLiteral("紙品資料"),
                                 {"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "庫存數量"},
                                 {"TEXT", "TEXT", "TEXT", "TEXT", "TEXT", "TEXT", "TEXT"});
            for (size_t i = 0; i < pairs.size(); ++i)
                for (const char* move : moves) {
                    const PaperKind k = kindOf(move, i);
                    rows.add({k.paperName, k.category, k.paperName, k.paperSize, k.weight, QStringLiteral(""),
                              pairs[i].first});
                }
            rows.finish();
            tx.commit();
        }
        QHash<QString, QString> expected;
        {
            db::Transaction tx;
            for (size_t i = 0; i < pairs.size(); ++i) {
                const QString a = pairs[i].first, sheets = sheetsOf(pairs[i].second);
                // Read from the text and not through a double, which could not hold every decimal
                // figure exactly.
                const core::Exact taken = core::Exact::leading(sheets);
                const QString left = testsupport::figureDifference(a, sheets);
                // Unlike TakePaper(), a withdrawal has no lower limit: the expected text is what
                // is left, even below zero.
                QVERIFY(stock::WithdrawPaper(kindOf("W", i), taken));
                const auto written = [](const QString& figure) { return figure + u'/' + testsupport::reamsByHand(figure); };
                expected.insert(kindOf("W", i).paperName, written(left));
                QVERIFY(stock::GiveBackPaper(kindOf("G", i), taken));
                expected.insert(kindOf("G", i).paperName, written(testsupport::figureSum(a, sheets)));
                // A difference of zero has no minus sign, so taking the whole stock must succeed.
                const bool short_ = left.startsWith(u'-');
                // The refusal is caught inside the open transaction and the loop goes on in it. It
                // must therefore come without a failed SQL statement, after which PostgreSQL would
                // reject everything up to the rollback.
                try {
                    stock::TakePaper(kindOf("T", i), taken);
                    QVERIFY2(!short_, qPrintable(a + QStringLiteral(" less ") + sheets + QStringLiteral(" taken")));
                } catch (const PaperStockRefused& e) {
                    QVERIFY2(short_, qPrintable(a + QStringLiteral(" less ") + sheets + QStringLiteral(": ") + e.message()));
                }
                // A refused take writes nothing: the stock stays as stored, without reams.
                expected.insert(kindOf("T", i).paperName, short_ ? testsupport::plainFigure(a) + QStringLiteral("//")
                                                                 : written(left));
            }
            tx.commit();
        }
        QStringList wrong;
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "紙品名稱", "庫存數量", "庫存令數", "庫存張數" FROM "紙品資料")"));
        while (q.next()) {
            const QString want = expected.value(q.value(0).toString());
            // A refused paper keeps the spelling it was inserted with, so the quantity is brought
            // to the plain form before comparing, as the expected text was.
            const QString got = testsupport::plainFigure(q.value(1).toString()) + u'/' + q.value(2).toString() + u'/' +
                                q.value(3).toString();
            // Mismatches are collected instead of stopping at the first, and the message shows up
            // to five of them.
            if (got != want) wrong << q.value(0).toString() + u' ' + got + QStringLiteral(", not ") + want;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 wrong, e.g. %3")
                                                 .arg(wrong.size())
                                                 .arg(expected.size())
                                                 .arg(wrong.mid(0, 5).join(QStringLiteral("; ")))));
    }

    // Two stations take the last stock of one paper at once: one lands, the
    // other is refused, and the stock is exact.
    void twoStationsTakeTheLastStock() {
        storePaper("P1", paperIssueKind("P1"), "1000");
        db::closeConnection();
        const QStringList results = testsupport::runTwoStations([](int which) {
            PaperIssue i = issueOf("P1", 600);
            // Different numbers make these two separate first issues. With one number the later
            // save would give back the earlier 600 and succeed.
            i.issueNumber += QString::number(which);
            return QStringList{committed([&] { stock::Reissue(i); })};
        });
        // Both ask for 600 of 1000. Whichever comes second finds 400 and must be refused, so the
        // results are counted without regard to which station won.
        QCOMPARE(results.count(QString()), 1);
        QCOMPARE(results.count(kShort), 1);
        QCOMPARE(quantityOf("P1"), QStringLiteral("400"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "紙品出庫")")).toInt(), 1);
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class, as the
// next line does.
ZANTHE_TEST_CLASS(PaperIssueTest)
#include "paper_issue_test.moc"
