// Paper receipts and issues saved and deleted by hand: postings through the stock
// routine, the checks in their order, numbers, two stations at once, and the
// stock agreeing with its movements after a long mixed run.

#include "core/rocdate.h"
#include "db/bulk_insert.h"
#include "db/db.h"
#include "db/numbering.h"
#include "figure_pairs.h"
#include "reams_by_hand.h"
#include "stations.h"
#include "stock/paper_movement_store.h"
#include "stock/paper_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

using stock::Movement;
using stock::PaperKind;
using stock::PaperMovement;

namespace {

// The five fields are category, paper name, size, weight and customer code, in the order
// checksInOrder fills them from its values. Company paper carries an empty customer code, while
// customer paper is told apart by it. No test gives kNone a stock row, so it stands for a kind the
// stock does not know.
const PaperKind kA{"公司紙", "道林紙", "全開", "80", ""};
const PaperKind kB{"客戶紙", "銅版紙", "菊全", "100", "C1"};
const PaperKind kNone{"公司紙", "模造紙", "菊全", "60", ""};
// Compared letter for letter with the refusal's message, so a change of wording in the stock
// routine has to be made here too.
const QString kShortForIssue = QStringLiteral("此筆紙品的出庫數量大於庫存數！請更改出庫數量！");

// Any key other than A or B, such as the "X" of the postings rows, gives the kind without a stock
// row.
PaperKind kindNamed(const QString& key) {
    return key == u"A" ? kA : key == u"B" ? kB : kNone;
}

// Reams and sheets are worked out from the total, so a row starts with its three stock columns in
// agreement: 1000 sheets go in as 1000, 2 and 0. QString::number without a precision keeps six
// significant digits, which is enough for the totals used here.
void stockRow(const QString& code, const PaperKind& k, double sheets) {
    const stock::Reams r = stock::ReamsOf(sheets);
    testsupport::insertRow(QStringLiteral("紙品資料"),
                           QStringList{"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "庫存數量",
                                       "庫存令數", "庫存張數"},
                           QStringList{code, k.category, k.paperName, k.paperSize, k.weight, k.customerCode,
                                       QString::number(sheets), QString::number(r.reams), QString::number(r.sheets)});
}

// Total, reams and sheets are joined as the stored text, so a comparison also covers how the
// figures are written: 1250.5 sheets read back as "1250.5/2/250".
QString movementStock(const QString& code) {
    return db::scalar(QStringLiteral(R"(SELECT "庫存數量" || '/' || "庫存令數" || '/' || "庫存張數"
        FROM "紙品資料" WHERE "紙品代號" = ?)"),
                      {code})
        .toString();
}

// The total as a number, for tests where the written form and the split into reams do not matter.
double sheetsOf(const QString& code) {
    return db::val(db::scalar(QStringLiteral(R"(SELECT "庫存數量" FROM "紙品資料" WHERE "紙品代號" = ?)"), {code}));
}

// Only the total is filled in; reams and sheets stay empty. An empty code asks the save to number
// the movement. The date is 17 December of ROC year 115 (2026 − 1911), the day the class sets as
// today, so expected codes start with 11512. Fifteen digits keep a total such as 1250.5 exact.
PaperMovement movementOf(const QString& code, const PaperKind& k, double sheets) {
    PaperMovement r;
    r.code = code;
    r.date = QStringLiteral("1151217");
    r.kind = k;
    r.quantity.total = QString::number(sheets, 'g', 15);
    return r;
}

// Saves; the refusal's message, "" when saved.
QString save(Movement m, const PaperMovement& r, const QString& oldCode = {}) {
    // A refusal comes back as a value, but database errors such as a taken code, an overflowing
    // serial or a stale record are thrown and pass straight through this helper. Tests that expect
    // those have to catch them.
    const auto refusal = stock::SaveMovement(m, r, oldCode);
    return refusal ? refusal->message : QString();
}

} // namespace

// Qt Test runs init before each test function and before each data row, so a row never counts on
// stock left by the one before it. Tests mostly insert stock rows directly, post through
// stock::SaveMovement and stock::DeleteMovement, and then read the stock table back with
// movementStock or sheetsOf.
class PaperMovementTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { core::setTodayForTests(QDate(2026, 12, 17)); }
    void cleanupTestCase() { testsupport::pinTestDay(); }
    // The customers of customer paper.
    void init() {
        DbTestCase::init();
        // C1 is the customer of kB; C2 is the customer of the third kind in the mixed run.
        for (const char* code : {"C1", "C2"})
            testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱"},
                                   QStringList{QString::fromUtf8(code), QStringLiteral("客戶")});
    }

    // Stock when the save runs: A as the row says, B 500. A stored movement (if any)
    // has posted already.
    void postings_data() {
        QTest::addColumn<int>("movement"); // 0 receipt, 1 issue
        // Empty means there is no stored movement and the save is an add; otherwise the save is an
        // edit of that movement.
        QTest::addColumn<QString>("storedKind");
        QTest::addColumn<double>("storedQty");
        // The stock with the stored movement already counted in, so an edit starts from here and
        // not from the stock before that movement.
        QTest::addColumn<double>("stockNow");
        QTest::addColumn<QString>("newKind");
        QTest::addColumn<double>("newQty");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stockA");
        QTest::addColumn<QString>("stockB");
        // 1000 + 1250 = 2250 sheets, which is 4 reams of 500 and 250 sheets over.
        QTest::newRow("receipt adds") << 0 << "" << 0.0 << 1000.0 << "A" << 1250.0 << "" << "2250/4/250" << "500/1/0";
        // Lowering the receipt from 1500 to 0 takes 1500 from a stock of 1000. Receipts are not
        // held to the stock, so −500 is stored, as −1 ream and 0 sheets.
        QTest::newRow("receipt lowered may go negative")
            << 0 << "A" << 1500.0 << 1000.0 << "A" << 0.0 << "" << "-500/-1/0" << "500/1/0";
        // Both kinds move in one save: A loses the stored 300 and keeps 700, B gains 300 and
        // reaches 800.
        QTest::newRow("receipt moved to another kind")
            << 0 << "A" << 300.0 << 1000.0 << "B" << 300.0 << "" << "700/1/200" << "800/1/300";
        // The limit is inclusive: an issue may take the stock down to exactly zero.
        QTest::newRow("issue of exactly the stock")
            << 1 << "" << 0.0 << 1000.0 << "A" << 1000.0 << "" << "0/0/0" << "500/1/0";
        // 1001 is more than 1000, and a refused save leaves the stock as it was.
        QTest::newRow("issue one sheet over")
            << 1 << "" << 0.0 << 1000.0 << "A" << 1001.0 << kShortForIssue << "1000/2/0" << "500/1/0";
        // An edit within one kind needs stock only for the difference: 2000 − 1000 = 1000 more,
        // which is just what is left.
        QTest::newRow("issue raised by the stock")
            << 1 << "A" << 1000.0 << 1000.0 << "A" << 2000.0 << "" << "0/0/0" << "500/1/0";
        // The difference is 1001 against a stock of 1000, one sheet too many.
        QTest::newRow("issue raised one over")
            << 1 << "A" << 1000.0 << 1000.0 << "A" << 2001.0 << kShortForIssue << "1000/2/0" << "500/1/0";
        // Lowering from 3000 to 1500 gives back 1500, so −2000 becomes −500. The stock is still
        // negative afterwards, yet the save goes through because the edit takes nothing more out.
        QTest::newRow("issue lowered on a negative stock")
            << 1 << "A" << 3000.0 << -2000.0 << "A" << 1500.0 << "" << "-500/-1/0" << "500/1/0";
        // The stored 600 came out of A and do not count towards B, so the whole 600 is held
        // against B's 500. The refusal must also leave A without its 600 back, or the stored issue
        // would no longer be covered by a posting.
        QTest::newRow("issue moved needs the whole quantity")
            << 1 << "A" << 600.0 << 1000.0 << "B" << 600.0 << kShortForIssue << "1000/2/0" << "500/1/0";
        // A gets its 600 back and reaches 1600, or 3 reams and 100 sheets; B gives exactly its
        // 500.
        QTest::newRow("issue moved within the stock")
            << 1 << "A" << 600.0 << 1000.0 << "B" << 500.0 << "" << "1600/3/100" << "0/0/0";
        // The total keeps its fraction, 1250.5, while the sheets beyond 2 reams, 250.5, are
        // rounded to the even 250 and not up to 251.
        QTest::newRow("fractional sheets split half to even")
            << 0 << "" << 0.0 << 1000.0 << "A" << 250.5 << "" << "1250.5/2/250" << "500/1/0";
        // Even a receipt needs an existing stock row; the save does not create one. The message
        // ends with the word for receipts here and with the word for issues in the next row.
        QTest::newRow("kind without a stock row")
            << 0 << "" << 0.0 << 1000.0 << "X" << 10.0
            << "查無此紙品，請先到紙品基本資料新增資料或修改內容後再行入庫！" << "1000/2/0" << "500/1/0";
        QTest::newRow("issue of a kind without a stock row")
            << 1 << "" << 0.0 << 1000.0 << "X" << 10.0
            << "查無此紙品，請先到紙品基本資料新增資料或修改內容後再行出庫！" << "1000/2/0" << "500/1/0";
    }
    void postings() {
        QFETCH(int, movement);
        QFETCH(QString, storedKind);
        QFETCH(double, storedQty);
        QFETCH(double, stockNow);
        QFETCH(QString, newKind);
        QFETCH(double, newQty);
        const Movement m = movement == 0 ? Movement::Receipt : Movement::Issue;
        stockRow(QStringLiteral("P-A"), kA, stockNow);
        stockRow(QStringLiteral("P-B"), kB, 500);
        QString oldCode;
        // The stored movement goes into its table directly, without passing through SaveMovement,
        // because stockNow already includes it. Saving it here would post it twice.
        if (!storedKind.isEmpty()) {
            oldCode = QStringLiteral("115120009");
            const PaperKind k = kindNamed(storedKind);
            // The code and quantity columns of the two tables differ only by this prefix.
            const QString w = m == Movement::Receipt ? QStringLiteral("入庫") : QStringLiteral("出庫");
            testsupport::insertRow(stock::MovementTable(m),
                                   QStringList{w + "代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號",
                                               w + "數量"},
                                   QStringList{oldCode, "1151201", k.category, k.paperName, k.paperSize, k.weight,
                                               k.customerCode, QString::number(storedQty)});
        }
        QFETCH(QString, refusal);
        // For an edit the same code is passed as the record's own and as the old one, so the
        // number stays; for an add both are empty.
        QCOMPARE(save(m, movementOf(oldCode, kindNamed(newKind), newQty), oldCode), refusal);
        // Checked after refusals as well, where both stocks must still be what they were.
        QTEST(movementStock(QStringLiteral("P-A")), "stockA");
        QTEST(movementStock(QStringLiteral("P-B")), "stockB");
    }

    void deleteGivesBackTheStoredPosting() {
        stockRow(QStringLiteral("P-A"), kA, 0);
        stockRow(QStringLiteral("P-B"), kB, 0);
        // Receipts and issues are numbered separately, so this receipt and the issue after it both
        // become 115120001. The stock is then 1200 − 1000 = 200.
        QCOMPARE(save(Movement::Receipt, movementOf({}, kA, 1200)), QString());
        QCOMPARE(save(Movement::Issue, movementOf({}, kA, 1000)), QString());
        // Deleting the receipt whose sheets were issued leaves a negative stock.
        stock::DeleteMovement(Movement::Receipt, QStringLiteral("115120001"));
        // 200 − 1200 = −1000: the delete takes back the full receipt and is not stopped by the
        // issue that used its sheets.
        QCOMPARE(movementStock(QStringLiteral("P-A")), QStringLiteral("-1000/-2/0"));
        stock::DeleteMovement(Movement::Issue, QStringLiteral("115120001"));
        QCOMPARE(movementStock(QStringLiteral("P-A")), QStringLiteral("0/0/0"));
        // Gone meanwhile: nothing moves, and the user is told.
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, stock::DeleteMovement(Movement::Issue, QStringLiteral("115120001")));
        // The failed delete must not give the 1000 back a second time.
        QCOMPARE(movementStock(QStringLiteral("P-A")), QStringLiteral("0/0/0"));
    }

    void anOrdersIssueKeepsItsOrder() {
        stockRow(QStringLiteral("P-A"), kA, 5000);
        PaperMovement r = movementOf({}, kA, 1000);
        r.orderNumber = QStringLiteral("A11512001");
        QString code;
        QVERIFY(!stock::SaveMovement(Movement::Issue, r, {}, &code));
        // Written straight into the table, so the row belongs to the order whatever the save above
        // did with the number it was given.
        db::exec(QStringLiteral(R"(UPDATE "紙品出庫" SET "訂單單號" = 'A11512001')"));
        PaperMovement edited = *stock::ReadMovement(Movement::Issue, code);
        // The edit arrives without an order number, and the stored one has to survive it.
        edited.orderNumber.clear();
        // Reams, sheets and total in that order: 1 × 500 + 300 = 800. The first save left 4000,
        // and the edit from 1000 down to 800 returns 200, hence 4200.
        edited.quantity = {QStringLiteral("1"), QStringLiteral("300"), QStringLiteral("800")};
        QCOMPARE(save(Movement::Issue, edited, code), QString());
        QCOMPARE(stock::ReadMovement(Movement::Issue, code)->orderNumber, QStringLiteral("A11512001"));
        QCOMPARE(sheetsOf(QStringLiteral("P-A")), 4200.0);
    }

    // Several rows break more than one rule at once, so the message shows which check comes first.
    // An empty message means the movement passes.
    void checksInOrder_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("values"); // code, date, category, name, size, weight, customer
        QTest::addColumn<QString>("message");
        // Everything is empty, yet the code is reported first. The same blanks on an add are
        // reported as a missing date, since the code is checked only when editing.
        QTest::newRow("edit without a code")
            << true << QStringList{"", "", "", "", "", "", ""} << "「出庫代號」欄位不可為空白!";
        QTest::newRow("add without a code is numbered")
            << false << QStringList{"", "1151217", "公司紙", "道", "全", "80", ""} << "";
        QTest::newRow("empty date") << false << QStringList{"", "", "", "", "", "", ""} << "「日期」欄位不可為空白!";
        // 30 February has the right number of digits but is no day of the calendar. The empty kind
        // fields are not reached.
        QTest::newRow("no such date") << false << QStringList{"", "1150230", "", "", "", "", ""}
                                      << "「日期」日期輸入錯誤!";
        // Only the customer is missing, and the message names it. For company paper in the next
        // row the message leaves the customer out of its list.
        QTest::newRow("customer paper needs the customer")
            << false << QStringList{"", "1151217", "客戶紙", "道", "全", "80", ""}
            << "「類別」、「紙品名稱」、「紙品尺寸」、\n「磅數」、「客戶」欄位不可為空白!";
        QTest::newRow("company paper needs the weight")
            << false << QStringList{"", "1151217", "公司紙", "道", "全", "", ""}
            << "「類別」、「紙品名稱」、「紙品尺寸」、\n「磅數」欄位不可為空白!";
    }
    void checksInOrder() {
        QFETCH(bool, editing);
        QFETCH(QStringList, values);
        PaperMovement r;
        r.code = values[0];
        r.date = values[1];
        r.kind = {values[2], values[3], values[4], values[5], values[6]};
        // The check is called without a save. The passing row has no stock row inserted for its
        // kind, so a missing kind is not this check's business; SaveMovement reports that.
        const auto refusal = stock::CheckMovement(Movement::Issue, r, editing);
        QTEST(refusal ? refusal->message : QString(), "message");
    }

    void numbers_data() {
        QTest::addColumn<int>("movement");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        // A code of November does not count for December, so the serial starts again at 0001.
        QTest::newRow("first receipt of the month") << 0 << QStringList{"115110003"} << "115120001";
        // The next number is the highest serial plus one, 0050 + 1; the gap between 0002 and 0050
        // is not filled.
        QTest::newRow("after a hand-typed code") << 0 << QStringList{"115120002", "115120050"} << "115120051";
        // A code with letters in its serial part is passed over, which leaves no usable code in
        // the month and gives 0001.
        QTest::newRow("tail without digits") << 0 << QStringList{"11512AB01"} << "115120001";
        QTest::newRow("issues count the orders' issues") << 1 << QStringList{"115120007"} << "115120008";
    }
    void numbers() {
        QFETCH(int, movement);
        QFETCH(QStringList, stored);
        const Movement m = movement == 0 ? Movement::Receipt : Movement::Issue;
        // Column names and values are cut to the same length: an issue gets its code and an order
        // number, a receipt only its code.
        for (const QString& code : stored)
            testsupport::insertRow(stock::MovementTable(m), QStringList{stock::MovementCodeColumn(m), "訂單單號"}.mid(
                                                                0, m == Movement::Issue ? 2 : 1),
                                   QStringList{code, "A11512001"}.mid(0, m == Movement::Issue ? 2 : 1));
        // Enough stock that the issue of 10 cannot be refused and the test sees only the
        // numbering.
        stockRow(QStringLiteral("P-A"), kA, 10000);
        QString code;
        QVERIFY(!stock::SaveMovement(m, movementOf({}, kA, 10), {}, &code));
        QTEST(code, "next");
    }

    void typedCodeTakenAndFullMonth() {
        stockRow(QStringLiteral("P-A"), kA, 10000);
        // A code typed on an add is taken as it stands. With 9999 as its serial it also uses up
        // the month for the numbering further down.
        QCOMPARE(save(Movement::Receipt, movementOf(QStringLiteral("115129999"), kA, 10)), QString());
        try {
            save(Movement::Receipt, movementOf(QStringLiteral("115129999"), kA, 10));
            QFAIL("a taken code was saved");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("入庫代號重複!"));
        }
        // The highest serial is 9999 and the next would need a fifth digit, so the numbering
        // throws instead of giving a longer code.
        QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, save(Movement::Receipt, movementOf({}, kA, 10)));
        // Only the first receipt of 10 may have been posted; the duplicate and the one without a
        // number leave nothing behind.
        QCOMPARE(sheetsOf(QStringLiteral("P-A")), 10010.0);
    }

    // Two stations issue the last stock of one kind at once: one lands.
    void twoIssuesForTheLastStock() {
        stockRow(QStringLiteral("P-A"), kA, 1000);
        // Either issue of 700 fits into 1000 alone, but not both. Whichever comes second has to
        // see the 300 that are left, so the stock must be read and lowered as one step. An empty
        // string stands for the save that landed.
        const QStringList results = testsupport::runTwoStations(
            [](int) { return QStringList{save(Movement::Issue, movementOf({}, kA, 700))}; });
        QCOMPARE(results.count(kShortForIssue), 1);
        QCOMPARE(results.count(QString()), 1);
        QCOMPARE(sheetsOf(QStringLiteral("P-A")), 300.0);
    }

    // An edit racing a delete of the same issue: the stock gets it back once.
    void editRacesDelete() {
        stockRow(QStringLiteral("P-A"), kA, 2000);
        QString code;
        QVERIFY(!stock::SaveMovement(Movement::Issue, movementOf({}, kA, 1000), {}, &code));
        // Which station comes first is left open, and the result must be the same. Delete first
        // gives 1000 + 1000 = 2000, and the edit finds nothing to change. Edit first gives 1500,
        // and the delete then returns the edited 500, again 2000. Giving back the old 1000 after
        // the edit would show as 2500.
        const QStringList results = testsupport::runTwoStations([&](int which) {
            if (which == 0) {
                stock::DeleteMovement(Movement::Issue, code);
                return QStringList{"deleted"};
            }
            PaperMovement r = movementOf(code, kA, 500);
            return QStringList{save(Movement::Issue, r, code)};
        });
        const bool editFirst = results.contains(QString());
        QCOMPARE(sheetsOf(QStringLiteral("P-A")), 2000.0);
        QCOMPARE(stock::ReadMovement(Movement::Issue, code).has_value(), false);
        Q_UNUSED(editFirst);
    }

    // Receipts, issues, edits, kind moves and deletes, with order issues in between:
    // every kind's stock equals its recount.
    void stockAgreesWithItsMovements() {
        // The third kind differs from kB only in its customer, so a recount that ignored the
        // customer would mix the two.
        const PaperKind kinds[] = {kA, kB, {"客戶紙", "銅版紙", "菊全", "100", "C2"}};
        const QString codes[] = {"P-A", "P-B", "P-C"};
        for (int i = 0; i < 3; ++i)
            stockRow(codes[i], kinds[i], 0);
        // The fixed seed repeats the same run each time. The draws depend on each other's order,
        // so an added or removed draw changes the steps after it.
        QRandomGenerator dice(7);
        QStringList receipts, issues;
        for (int step = 0; step < 150; ++step) {
            const PaperKind& k = kinds[dice.bounded(3)];
            // The upper bound is exclusive, so quantities run from 50 to 1950 in steps of 50.
            const double sheets = 50.0 * dice.bounded(1, 40);
            // Two of the six outcomes are receipts, so the issues find some stock; the others are
            // an issue, an edit of an issue, an edit of a receipt, and a delete.
            switch (dice.bounded(6)) {
            case 0: case 1: {
                QString code;
                QVERIFY(!stock::SaveMovement(Movement::Receipt, movementOf({}, k, sheets), {}, &code));
                receipts << code;
                break;
            }
            case 2: {
                QString code;
                PaperMovement r = movementOf({}, k, sheets);
                if (dice.bounded(2)) r.orderNumber = QStringLiteral("A%1").arg(step);
                // A refusal for lack of stock is a normal outcome here; only codes of saved issues
                // are kept for later steps.
                if (!stock::SaveMovement(Movement::Issue, r, {}, &code)) issues << code;
                break;
            }
            case 3:
                if (!issues.isEmpty()) {
                    const QString code = issues[dice.bounded(int(issues.size()))];
                    // The kind is drawn afresh, so the edit may also move the issue to another
                    // paper. Its refusal is ignored on purpose: a refused edit must leave stock
                    // and movement agreeing too.
                    stock::SaveMovement(Movement::Issue, movementOf(code, k, sheets), code);
                }
                break;
            case 4:
                if (!receipts.isEmpty()) {
                    const QString code = receipts[dice.bounded(int(receipts.size()))];
                    // Receipt edits may push a stock below zero and still have to succeed.
                    QVERIFY(!stock::SaveMovement(Movement::Receipt, movementOf(code, k, sheets), code));
                }
                break;
            default:
                // The code is taken out of the list as it is deleted, so no later step edits or
                // deletes it again.
                if (!issues.isEmpty()) stock::DeleteMovement(Movement::Issue, issues.takeAt(dice.bounded(int(issues.size()))));
                else if (!receipts.isEmpty()) stock::DeleteMovement(Movement::Receipt, receipts.takeLast());
            }
        }
        // Without an issue left at the end, the recount would be compared over receipts alone.
        QVERIFY(!issues.isEmpty());
        for (const QString& code : codes)
            QCOMPARE(stock::RecountPaperStock(code), sheetsOf(code));
        // The texts of the three stock columns are kept, the columns are zeroed, and the rebuild
        // has to bring back the same texts from the movements alone.
        const QString before = movementStock(codes[0]) + movementStock(codes[1]) + movementStock(codes[2]);
        db::exec(QStringLiteral(R"(UPDATE "紙品資料" SET "庫存數量" = '0', "庫存令數" = '0', "庫存張數" = '0')"));
        stock::RebuildPaperStock();
        QCOMPARE(movementStock(codes[0]) + movementStock(codes[1]) + movementStock(codes[2]), before);
    }

    // The recount is worked out in decimal from the movements' digits: over pairs of figures of
    // every split, a kind with a receipt of a and an issue of b is rebuilt to a − b, with its reams
    // and sheets, in one pass.
    void recountInDecimal() {
        const auto pairs = testsupport::figurePairs();
        // The same name serves as paper code and as paper name, so each pair has a kind of its own
        // and its index can be read back from the code.
        const auto name = [](size_t i) { return QStringLiteral("R%1").arg(i); };
        {
            db::Transaction tx;
            const QStringList kind{"類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號"};
            // Seven columns: the code, five for the kind and the quantity. As TEXT the figures
            // reach the table with the digits they were written with.
            const QStringList texts(7, QStringLiteral("TEXT"));
            db::RowInserter papers(QStringLiteral("紙品資料"), QStringList{"紙品代號"} + kind + QStringList{"庫存數量"},
                                   texts);
            db::RowInserter receipts(QStringLiteral("紙品入庫"), QStringList{"入庫代號"} + kind + QStringList{"入庫數量"},
                                     texts);
            db::RowInserter issues(QStringLiteral("紙品出庫"), QStringList{"出庫代號"} + kind + QStringList{"出庫數量"},
                                   texts);
            for (size_t i = 0; i < pairs.size(); ++i) {
                const QVariantList k{QStringLiteral("公司紙"), name(i), QStringLiteral("全開"), QStringLiteral("80"),
                                     QStringLiteral("")};
                papers.add(QVariantList{name(i)} + k + QVariantList{QStringLiteral("0")});
                receipts.add(QVariantList{name(i)} + k + QVariantList{pairs[i].first});
                issues.add(QVariantList{name(i)} + k + QVariantList{pairs[i].second});
            }
            // The inserters finish before the commit, so rows they may still hold belong to the
            // transaction, and the rebuild below starts from committed data.
            papers.finish();
            receipts.finish();
            issues.finish();
            tx.commit();
        }
        stock::RebuildPaperStock();
        QStringList wrong;
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "紙品代號", "庫存數量", "庫存令數", "庫存張數" FROM "紙品資料")"));
        while (q.next()) {
            // The number after the R finds the pair, so the order in which the rows come back does
            // not matter.
            const auto& [a, b] = pairs[size_t(q.value(0).toString().mid(1).toInt())];
            const QString want = testsupport::figureDifference(a, b);
            const QString got = testsupport::plainFigure(q.value(1).toString()) + u'/' + q.value(2).toString() + u'/' +
                                q.value(3).toString();
            // The expected total, reams and sheets come from the test helpers and not from the
            // stock routine, so an error there cannot hide in both sides.
            if (got != want + u'/' + testsupport::reamsByHand(want))
                wrong << QStringLiteral("(%1, %2): %3").arg(a, b, got);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 wrong, e.g. %3")
                                                 .arg(wrong.size())
                                                 .arg(pairs.size())
                                                 .arg(wrong.mid(0, 5).join(QStringLiteral("; ")))));
        // One kind rebuilt alone, and the recount of one row, read the same digits.
        db::exec(QStringLiteral(R"(UPDATE "紙品資料" SET "庫存數量" = '0' WHERE "紙品代號" = 'R24')"));
        // The result 1 is the single stock row of this kind. Its total was set to 0 just before,
        // so the right figure below can only come from the rebuild.
        QCOMPARE(stock::RebuildPaperStockOfKind({QStringLiteral("公司紙"), QStringLiteral("R24"), QStringLiteral("全開"),
                                                 QStringLiteral("80"), QString()}),
                 1);
        // The first part of "total/reams/sheets" is the total.
        QCOMPARE(testsupport::plainFigure(movementStock(QStringLiteral("R24")).section(u'/', 0, 0)),
                 testsupport::figureDifference(pairs[24].first, pairs[24].second));
        // The recount is a double, so the expected value is subtracted in decimal and converted
        // only once, at the end.
        QCOMPARE(stock::RecountPaperStock(QStringLiteral("R24")),
                 core::Exact::leading(testsupport::figureDifference(pairs[24].first, pairs[24].second)).toDouble());
    }
};

ZANTHE_TEST_CLASS(PaperMovementTest)
#include "paper_movement_test.moc"
